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

#include <string>
#include <string_view>

namespace platform {

enum class StandardStream { kInput, kOutput, kError };

// How the bytes handed to WriteConsoleText encode their characters.
enum class StreamText { kUtf8, kCp1251, kUtf16Le, kUtf16Be };

// Whether the stream is a console or terminal that a person types into or reads.
bool IsConsole(StandardStream stream);

// A Windows console shows bytes in its own code page (866 or 437 mostly), so text for one is
// written to it as characters: true when stream is such a console, with written false when the
// write failed. Elsewhere, and for a stream that is no console, false: nothing was written and
// the bytes go as they are.
bool WriteConsoleText(StandardStream stream, std::string_view text, StreamText form, bool& written);

// Reads what is typed on a Windows console that is standard input, as UTF-8, up to a line
// that begins with Ctrl+Z (what ends typed input there); true when standard input is such a
// console. The console's own code page would give its bytes for other characters than
// Windows-1251's. Elsewhere false, and standard input is read as bytes.
bool ReadConsoleText(std::string& utf8);

// The keys that end typed input on this system's console: "Ctrl+Z и Enter" on Windows,
// "Ctrl+D" elsewhere (UTF-8 text).
std::string_view EndOfInputKeys();

// Whether the console was made for this process alone, as when it was started by a double
// click: it closes with the process. Always false outside Windows.
bool ConsoleOfItsOwn();

// Waits until Enter is pressed on the process's console (or the console goes).
void WaitForEnter();

}  // namespace platform
