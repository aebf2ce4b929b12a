#include "Preobrazovaniechisel/ParseNumber.h"

// TODO(number-syntax): replace this placeholder.
int ParseNumber(double&, const char*, std::uint32_t, bool) { return kParseNotANumber; }
