/*
 * Exercises the calls the program makes on its platform layer: error boxes, event dispatch, number
 * storage, locale, clipboard, code page and start-up. The fixture's backends record boxes and
 * clipboard contents in memory, so a test makes a call and then reads back what reached them.
 * Taking the boxes also empties the record, which lets one test check several calls in turn. The
 * code page test needs no backend and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/WinMain.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/FloatingPoint.h"
#include "platform/ShowError.h"
#include "platform/WinApi.h"
#include "tests/support/TestSupport.h"

namespace {

class PlatformTest : public NumberTextTest {
 protected:
  void SetUp() override {
    NumberTextTest::SetUp();
    Application->Title = "Tavrel";
  }
};

// A null or empty caption falls back to the Russian word for an error, and a null message is shown
// as an empty text.
TEST_F(PlatformTest, ShowErrorCaptions) {
  const std::string error = Cp("Ошибка");
  ShowError("a", nullptr);
  ShowError("b", "");
  ShowError("c", error.c_str());
  ShowError(nullptr, "X");
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(boxes[i].caption, error);
    EXPECT_EQ(boxes[i].type, MB_ICONERROR);
  }
  EXPECT_EQ(boxes[0].text, "a");
  EXPECT_EQ(boxes[3].text, "");
  EXPECT_EQ(boxes[3].caption, "X");
}

// A full stop is added when the message ends in a character that sorts above it.
TEST_F(PlatformTest, ShowExceptionAppendsAFullStop) {
  // The full stop is 0x2E: '!' (0x21) and '-' (0x2D) sort below it and stay bare, '1' (0x31) sorts
  // above. The Cyrillic ending lies above 0x7F, so it gets its stop only if bytes are compared as
  // unsigned.
  const struct {
    std::string message, shown;
  } cases[] = {
      {"", ""},
      {"Bad", "Bad."},
      {"Bad.", "Bad."},
      {"Bad!", "Bad!"},
      {"Bad-", "Bad-"},
      {"1", "1."},
      {Cp("Ошибка"), Cp("Ошибка.")},
  };
  for (const auto& c : cases) {
    Application->ShowException(Exception(c.message));
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Tavrel");
    EXPECT_EQ(boxes[0].text, c.shown);
  }
}

// Four of the five handlers throw and the last returns normally, hence 4 boxes against 5
// invalidations. The "x" of the runtime_error is dropped, so its box is as empty as the one for
// the int.
TEST_F(PlatformTest, DispatchShowsWhateverEscapesAHandler) {
  TForm form;
  TButton* button = form.Make<TButton>(&form);
  int invalidated = 0;
  TStringGrid* grid = form.Make<TStringGrid>(&form);
  grid->OnInvalidate = [&] { ++invalidated; };

  button->OnClick = [](TObject*) { throw EOverflow(); };
  button->Click();
  button->OnClick = [](TObject*) { throw std::runtime_error("x"); };
  button->Click();
  button->OnClick = [](TObject*) { throw 42; };
  button->Click();
  button->OnClick = [](TObject*) { throw Exception("Bad"); };
  button->Click();
  button->OnClick = [](TObject*) {};
  button->Click();
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, Cp("Переполнение при вычислении с плавающей точкой."));
  EXPECT_EQ(boxes[1].text, "");
  EXPECT_EQ(boxes[2].text, "");
  EXPECT_EQ(boxes[3].text, "Bad.");  // as ShowException writes it
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, "Tavrel");
    EXPECT_EQ(box.type, MB_ICONERROR);
  }
  EXPECT_EQ(invalidated, 5);  // the view is told once per click, also after a failure
}

TEST_F(PlatformTest, StoreDoubleRaisesOnOverflowOnly) {
  EXPECT_EQ(StoreDouble(1.5L), 1.5);
  EXPECT_EQ(StoreDouble(1e-4000L), 0.0);  // underflow is silent
  // 1e400 fits an 80-bit long double but exceeds the largest double, about 1.8e308, so it is the
  // narrowing that raises. A NaN raises a different exception.
  EXPECT_THROW(StoreDouble(1e400L), EOverflow);
  EXPECT_THROW(StoreDouble(-1e400L), EOverflow);
  EXPECT_THROW(StoreDouble(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
}

TEST_F(PlatformTest, LocaleQuery) {
  char buffer[16];
  UseLocale(",");
  // The count includes the terminating NUL: one comma and the NUL make 2.
  EXPECT_EQ(GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SDECIMAL, buffer, 16), 2);
  EXPECT_STREQ(buffer, ",");
  UseLocale(".", false);
  EXPECT_EQ(GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SDECIMAL, buffer, 16), 0);
}

TEST_F(PlatformTest, ClipboardOpensAreCounted) {
  auto& memory = platform_.clipboard;
  TClipboard* clipboard = Clipboard();
  clipboard->Open();
  clipboard->Open();
  // The nested open does not reach the backend; only the close that matches the first open
  // releases it.
  EXPECT_EQ(memory.openCount, 1);
  clipboard->Close();
  EXPECT_EQ(memory.openCount, 1);
  clipboard->Close();
  EXPECT_EQ(memory.openCount, 0);
  clipboard->Close();  // an unmatched close does nothing
  EXPECT_EQ(memory.openCount, 0);
}

TEST_F(PlatformTest, ClipboardFormatsAndText) {
  auto& memory = platform_.clipboard;
  TClipboard* clipboard = Clipboard();
  memory.SetEmpty();
  EXPECT_EQ(clipboard->FormatCount(), 0);
  EXPECT_FALSE(clipboard->HasFormat(CF_TEXT));
  memory.SetPicture();
  EXPECT_EQ(clipboard->FormatCount(), 1);
  EXPECT_FALSE(clipboard->HasFormat(CF_TEXT));
  // The explicit length keeps the bytes after the NUL in the clipboard, so that AsText has
  // something to cut off.
  memory.SetBytes(std::string("1 2\0 3", 6));
  EXPECT_TRUE(clipboard->HasFormat(CF_TEXT));
  EXPECT_EQ(clipboard->AsText(), "1 2");
  clipboard->SetTextBuf("x\ty");
  EXPECT_EQ(memory.bytes, "x\ty");
  // Writing without an Open before it must leave the clipboard closed again.
  EXPECT_EQ(memory.openCount, 0);
  // A text given away ends at its first NUL too.
  clipboard->SetText(std::string("a\tb\0c", 5));
  EXPECT_EQ(memory.bytes, "a\tb");
  EXPECT_EQ(memory.openCount, 0);
  memory.failOpen = true;
  EXPECT_THROW(clipboard->Open(), Exception);
}

TEST(Cp1251, ConvertsBothWays) {
  constexpr auto kText = cp1251::FromUtf8("Ёж ё №");
  EXPECT_EQ(kText.view(), std::string_view("\xA8\xE6 \xB8 \xB9"));
  EXPECT_EQ(cp1251::ToUtf8("\xC0\xFF"), "Ая");
  // A character without a byte becomes one question mark, not one for each of its three UTF-8
  // bytes.
  EXPECT_EQ(cp1251::FromUtf8Text("日本"), "??");
  // Includes 0x98, to which Windows-1251 assigns no character, and 0, which the length constructor
  // keeps as a one-byte string.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(cp1251::FromUtf8Text(cp1251::ToUtf8(one)), one) << byte;
  }
}

class ThrowingLoop : public platform::EventLoopBackend {
 public:
  void Run(TForm&) override { throw 42; }
};

// Whatever escapes start-up or the loop is shown captioned with the title, and the entry
// still returns 0; a thrown value that is no exception shows an empty text.
TEST_F(PlatformTest, WinMainShowsWhatEscapesAndReturnsZero) {
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
  ExpectNoBoxes();
  Application->DestroyForms();

  ThrowingLoop loop;
  // Starts from a copy of the installed backends, so only the loop changes and boxes are still
  // recorded.
  auto backends = platform::CurrentBackends();
  backends.eventLoop = &loop;
  platform::InstallBackends(backends);
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Tavrel");
  EXPECT_EQ(boxes[0].text, "");
  Application->DestroyForms();
}

}  // namespace
