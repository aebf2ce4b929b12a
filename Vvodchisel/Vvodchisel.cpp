#include "Vvodchisel/Vvodchisel.h"

#include "Preobrazovaniechisel/FormatScaled.h"

// TODO(number-text): replace these placeholders.
std::string IntToText(std::int32_t v) { return std::to_string(v); }

std::string NumberToText(double, std::int32_t, std::int32_t, bool, bool) { return {}; }

std::string FormatNumber(double, std::int32_t) { return {}; }
