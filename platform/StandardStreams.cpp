#include "platform/StandardStreams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>
#else
#include <csignal>
#endif

namespace platform {

void UseBinaryStandardStreams() {
#ifdef _WIN32
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
#endif
}

}  // namespace platform

namespace platform {

void ReportBrokenPipes() {
#ifndef _WIN32
  // Windows has no such signal: a write there fails with an error already.
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace platform
