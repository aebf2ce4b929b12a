// The fixed-point formatter's earlier three ways to the digits, for the agreement tests.
#pragma once

#include <cstdint>

namespace twin {

enum class Path {
  kAsChosen,    // plain whole numbers, else exact candidates where they fit, else the search
  kNoWholes,    // the same without the plain whole numbers
  kSearchOnly,  // every digit searched, whatever the value
};

// FormatFixed as it was, by the given way.
std::uint32_t FormatFixed(char* buffer, std::uint32_t size, double value, std::int32_t minIntDigits,
                          std::int32_t fracDigits, Path path);

}  // namespace twin
