// The tool's standard streams and files, read and written so that nothing is lost quietly.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/FileText.h"
#include "platform/StandardStreams.h"

// Writes all of text to stream and flushes it; false with the reason (UTF-8) when that fails,
// as on a full disk or a closed stream.
bool WriteAll(std::FILE* stream, std::string_view text, std::string& reason);

// WriteAll to a standard stream; a Windows console gets the text's characters instead of its
// bytes (form says how they are encoded).
bool WriteStream(platform::StandardStream stream, std::string_view text, platform::StreamText form,
                 std::string& reason);
