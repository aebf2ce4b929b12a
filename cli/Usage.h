// tavrel-solve's help, built from a table of its options: an option is one row.
#pragma once

#include <string>

// The text --help, -h and /? print (UTF-8).
std::string UsageText();
