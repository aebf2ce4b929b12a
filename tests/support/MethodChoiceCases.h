// The method's check boxes as one choice of three, letter by letter: one table that the memory,
// Qt and Windows windows each run through a driver of their own, checking after every letter
// which boxes are ticked and whether «Дроби» is offered.
#pragma once

#include <string>
#include <vector>

namespace method_choice {

struct Boxes {
  bool pivoting, exact, fractions;
  bool fractionsEnabled;
};

struct Step {
  char16_t letter;  // a capital, pressed with Alt
  Boxes after;
};

// The letter in UTF-8, for a driver that takes texts.
inline std::string Utf8(char16_t letter) {
  return {static_cast<char>(0xC0 | (letter >> 6)), static_cast<char>(0x80 | (letter & 0x3F))};
}

// From the form's first state: nothing ticked, «Дроби» not offered.
inline const std::vector<Step>& MethodSteps() {
  static const std::vector<Step> steps = {
      {u'Д', {false, false, false, false}},  // not offered: its letter does nothing
      {u'Т', {false, true, false, true}},   {u'Д', {false, true, true, true}},
      {u'Г', {true, false, true, false}},  // the other method goes; «Дроби» keeps its tick
      {u'Д', {true, false, true, false}},   {u'Т', {false, true, true, true}},
      {u'Т', {false, false, true, false}},  // neither: the default method
      {u'Г', {true, false, true, false}},   {u'Г', {false, false, true, false}},
      {u'Т', {false, true, true, true}},    {u'Д', {false, true, false, true}},
  };
  return steps;
}

}  // namespace method_choice
