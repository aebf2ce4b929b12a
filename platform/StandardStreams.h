// The standard streams as byte streams: what a program reads and writes there is exactly what
// the file or pipe holds.
#pragma once

namespace platform {

// Called at a program's start, before anything is read or written. Windows opens the streams
// in text mode, which writes LF as CR LF and drops the CR of CR LF on the way in; elsewhere
// they carry bytes already.
void UseBinaryStandardStreams();

// Called at a program's start: a write to a pipe whose reader has gone fails with an error the
// program reports, instead of a signal that ends it without a word.
void ReportBrokenPipes();

}  // namespace platform
