#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/Cp1251.h"
#include "platform/InputText.h"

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

namespace {

// UTF-16 of a text of UTF-8 characters, little or big endian, after its mark.
std::string Utf16Of(const std::u32string& text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (const char32_t c : text) {
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

std::string Utf8Of(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) cp1251::AppendUtf8(out, c);
  return out;
}

}  // namespace

// Long texts where runs of plain ASCII of every length meet other characters: read as UTF-8 and
// as UTF-16 they give the text the clipboard's own conversion gives, and written back they read
// the same; UTF-8 is written as the clipboard's conversion writes it.
TEST(InputText, AsciiRunsBetweenOtherCharacters) {
  const std::u32string others[] = {U"Ж", U"\u2212", U"\u2192", U"\U0001F600", U"\u00A0\u0410"};
  std::u32string text = U"Итого:";
  for (int run = 0; run < 40; ++run) {
    for (int k = 0; k < run; ++k) text += static_cast<char32_t>(U'0' + (k + run) % 10);
    text += others[run % std::size(others)];
    text += U"\t1,5\r\n";
  }
  const std::string utf8 = Utf8Of(text);
  const std::string inner = cp1251::InnerFromUtf8(utf8);
  for (const std::string& bytes :
       {utf8, "\xEF\xBB\xBF" + utf8, Utf16Of(text, false), Utf16Of(text, true)}) {
    SCOPED_TRACE(bytes.substr(0, 3));
    const InputText input = ReadInputText(bytes);
    EXPECT_FALSE(input.malformed);
    EXPECT_TRUE(input.text == inner);
    // Written back and read again, the text is the same.
    const std::string written = WriteOutputText(input, input.text);
    EXPECT_EQ(written.substr(0, 2), bytes.substr(0, 2));
    EXPECT_TRUE(ReadInputText(written).text == inner);
  }
  EXPECT_TRUE(WriteOutputText(ReadInputText(utf8), inner) == cp1251::InnerToUtf8(inner));
}
