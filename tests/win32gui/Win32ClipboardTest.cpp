// The system clipboard as the logic sees it through the Windows backend, and a round trip
// through the window's buttons.
#include "platform/Clipboard.h"
#include "platform/WinApi.h"
#include "tests/support/TestSupport.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

TEST(Win32ClipboardTest, TextComesInAsWindows1251) {
  const struct {
    const char* name;
    std::wstring offered;
    std::string read;
  } cases[] = {
      {"numbers", L"1\t2,5\r\n", "1\t2,5\r\n"},
      {"cyrillic and signs", L"\u0401\u0436 \u21165 \u20AC", Cp("Ёж №5 €")},
      {"beyond the code page: kept as an escape", L"a\u4E2Db",
       "a\x98\xC0\xC4\xF8\xED"
       "b"},
      {"a surrogate pair is one character", L"1\U0001F6002",
       "1\x98\xC0\xDF\xD8\xC0"
       "2"},
      {"minus signs", L"1\t\u22121\t\uFE632\t\uFF0D3", "1\t-1\t-2\t-3"},
      {"up to the first NUL",
       std::wstring(L"12\0"
                    L"34",
                    5),
       "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver::SetClipboardUnicode(c.offered);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_GE(Clipboard()->FormatCount(), 1);
    EXPECT_EQ(Clipboard()->AsText(), c.read);
  }
}

// A program that offers only the text of its code page is read too.
TEST(Win32ClipboardTest, CodePageTextOnly) {
  driver::SetClipboardAnsi("1;2\r\n3;4\r\n");
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->AsText(), "1;2\r\n3;4\r\n");
}

TEST(Win32ClipboardTest, TextGoesOutAsUnicode) {
  const std::string text = Cp("X1\tX2\r\n-0,5\t№ё\r\n");
  Clipboard()->SetTextBuf(text.c_str());
  EXPECT_EQ(driver::ClipboardUnicode(), L"X1\tX2\r\n-0,5\t\u2116\u0451\r\n");
  Clipboard()->SetTextBuf("");
  EXPECT_EQ(driver::ClipboardUnicode(), L"");
  EXPECT_EQ(driver::ClipboardFormats(), 0);
}

// "No format at all" and "no text" are told apart, as Paste's messages are.
TEST(Win32ClipboardTest, NoTextOnOffer) {
  driver::ClearClipboard();
  EXPECT_EQ(Clipboard()->FormatCount(), 0);
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->AsText(), "");

  driver::SetClipboardPicture();
  EXPECT_GE(Clipboard()->FormatCount(), 1);
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->AsText(), "");
}

// Every text the backend reads comes back as it was, foreign characters included.
TEST(Win32ClipboardTest, ForeignCharactersComeBack) {
  for (const wchar_t* text :
       {L"1 \u2192 2", L"a\u4E2Db\U0001F600c", L"\u0098 ;\u0098", L"\u2116 \u20AC \u2030 \u2026"}) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(text)));
    driver::SetClipboardUnicode(text);
    const std::string inner = Clipboard()->AsText();
    EXPECT_EQ(inner.find('?'), std::string::npos);
    Clipboard()->SetTextBuf(inner.c_str());
    EXPECT_EQ(driver::ClipboardUnicode(), text);
  }
}

using Win32RoundTripTest = Win32WindowTest;

// A block copied from a spreadsheet is pasted, solved and copied back in the same layout, by
// clicks on the buttons; separators that Windows-1251 lacks come back as they were.
TEST_F(Win32RoundTripTest, PasteSolveCopy) {
  const struct {
    const char* name;
    const wchar_t* pasted;
    const wchar_t* copied;
  } cases[] = {
      {"spreadsheet", L"2\t1\t5\r\n1\t-1,5\t0,5\r\n", L"1\t0\t2\r\n0\t1\t1\r\n"},
      {"arrows and a word processor's minus",
       L"2 \u2192 1 \u2192 5\n1 \u2192 \u22121,5 \u2192 0,5\n",
       L"1 \u2192 0 \u2192 2\n0 \u2192 1 \u2192 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver::SetClipboardUnicode(c.pasted);
    Click(Form().bnVstavit);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Grid().At(2, 2), "-1,5");
    Click(Form().bnReshit);
    Click(Form().bnKopirovat);
    EXPECT_EQ(driver::ClipboardUnicode(), c.copied);
  }
}

// Paste's two messages: nothing on the clipboard, and something that is not text.
TEST_F(Win32RoundTripTest, PasteSaysWhatIsMissing) {
  driver::ClearClipboard();
  Click(Form().bnVstavit);
  const auto empty = TakeBoxes();
  driver::SetClipboardPicture();
  Click(Form().bnVstavit);
  const auto picture = TakeBoxes();
  ASSERT_EQ(empty.size(), 1u);
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_NE(empty[0].text, picture[0].text);
  EXPECT_EQ(Grid().At(1, 1), "");
}

}  // namespace
