#include <gtest/gtest.h>

#include <string>

#include "cli/InputText.h"

namespace {

using namespace std::string_literals;

// How the input is read and the output written back: every form, and what counts as UTF-8.
TEST(InputText, FormsAndTheirRoundTrip) {
  const struct {
    const char* name;
    std::string bytes;
    TextForm form;
    std::string text;  // for the clipboard
  } cases[] = {
      {"ASCII", "1 2 3\n", TextForm::kBytes, "1 2 3\n"},
      {"Windows-1251 letters", "\xC8\xF2\xEE\xE3\xEE 1", TextForm::kBytes,
       "\xC8\xF2\xEE\xE3\xEE 1"},
      {"UTF-8 letters", "Итого 1", TextForm::kUtf8, "\xC8\xF2\xEE\xE3\xEE 1"},
      {"UTF-8 minus signs", "1 −2 ﹣3 －4", TextForm::kUtf8, "1 -2 -3 -4"},
      {"UTF-8 arrow", "1→2", TextForm::kUtf8,
       "1\x98\xC0\xC2\xC6\xD2"
       "2"},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF"
       "1 2",
       TextForm::kUtf8, "1 2"},
      {"overlong UTF-8 is bytes", "\xC0\xAF", TextForm::kBytes, "\xC0\xAF"},
      {"an encoded surrogate is bytes", "\xED\xA0\x80", TextForm::kBytes, "\xED\xA0\x80"},
      {"beyond U+10FFFF is bytes", "\xF4\x90\x80\x80", TextForm::kBytes, "\xF4\x90\x80\x80"},
      {"a cut sequence is bytes", "1 \xE2\x88", TextForm::kBytes, "1 \xE2\x88"},
      {"UTF-16 LE",
       "\xFF\xFE"
       "1\0\x12\x22"
       "2\0"s,
       TextForm::kUtf16Le, "1-2"},
      {"UTF-16 BE",
       "\xFE\xFF\0"
       "1\x04\x10\x04\x30"s,
       TextForm::kUtf16Be, "1\xC0\xE0"},
      {"UTF-16 surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, TextForm::kUtf16Le,
       "\x98\xC0\xDF\xD8\xC0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const InputText input = ReadInputText(c.bytes);
    EXPECT_EQ(input.form, c.form);
    EXPECT_FALSE(input.malformed);
    EXPECT_EQ(input.text, c.text);
    // What comes in goes out as it came, the minus signs as '-'.
    const bool minus = c.text.find('-') != std::string::npos && c.form != TextForm::kBytes;
    if (!minus) {
      EXPECT_EQ(WriteOutputText(input, input.text), c.bytes);
    }
  }
}

TEST(InputText, MalformedUtf16IsSaidSo) {
  for (const std::string& bytes :
       {"\xFF\xFE"
        "1"s,
        "\xFF\xFE\x00\xDC"s, "\xFE\xFF\xD8\x00\x00\x31"s, "\xFF\xFE\x3D\xD8"s}) {
    EXPECT_TRUE(ReadInputText(bytes).malformed) << bytes.size();
  }
}

}  // namespace
