// The system clipboard as the logic sees it through the Qt backend, and a round trip through
// the window's buttons.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/Clipboard.h"
#include "platform/WinApi.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/TestSupport.h"

namespace {

QClipboard& System() {
  return *QGuiApplication::clipboard();
}

TEST(QtClipboardTest, TextComesInAsWindows1251) {
  const struct {
    const char* name;
    QString offered;
    std::string read;
  } cases[] = {
      {"numbers", "1\t2,5\r\n", "1\t2,5\r\n"},
      {"cyrillic and signs", QString::fromUtf8("Ёж №5 €"), Cp("Ёж №5 €")},
      {"beyond the code page: kept as an escape", QString::fromUtf8("a中b"),
       "a\x98\xC0\xC4\xF8\xED"
       "b"},
      {"a surrogate pair is one character", QString::fromUtf8("1😀2"),
       "1\x98\xC0\xDF\xD8\xC0"
       "2"},
      {"the one code point without a byte of its own", QString(QChar(0x98)),
       "\x98\xC0\xC0\xC2\xD8"},
      {"minus signs", QString::fromUtf8("1\t−1\t﹣2\t－3"), "1\t-1\t-2\t-3"},
      {"up to the first NUL", QString("12") + QChar(0) + "34", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    System().setText(c.offered, QClipboard::Clipboard);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_GE(Clipboard()->FormatCount(), 1);
    EXPECT_EQ(Clipboard()->AsText(), c.read);
  }
}

TEST(QtClipboardTest, TextGoesOutAsUnicode) {
  const std::string text = Cp("X1\tX2\r\n-0,5\t№ё\r\n");
  Clipboard()->SetTextBuf(text.c_str());
  EXPECT_EQ(System().text(QClipboard::Clipboard), QString::fromUtf8("X1\tX2\r\n-0,5\t№ё\r\n"));
  Clipboard()->SetTextBuf("");
  EXPECT_EQ(System().text(QClipboard::Clipboard), QString());
}

TEST(QtClipboardTest, NoTextOnOffer) {
  System().clear(QClipboard::Clipboard);
  EXPECT_EQ(Clipboard()->FormatCount(), 0);
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->AsText(), "");

  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  System().setImage(picture, QClipboard::Clipboard);
  EXPECT_GE(Clipboard()->FormatCount(), 1);
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->AsText(), "");
}

// Every text the backend reads comes back as it was, foreign characters included.
TEST(QtClipboardTest, ForeignCharactersComeBack) {
  for (const char* utf8 : {"1 → 2", "a中b😀c", "\xC2\x98 ;\xC2\x98", "№ € ‰ • …", ""}) {
    SCOPED_TRACE(utf8);
    System().setText(QString::fromUtf8(utf8), QClipboard::Clipboard);
    const std::string inner = Clipboard()->AsText();
    EXPECT_EQ(inner.find('?'), std::string::npos);
    Clipboard()->SetTextBuf(inner.c_str());
    EXPECT_EQ(System().text(QClipboard::Clipboard), QString::fromUtf8(utf8));
  }
}

using ClipboardRoundTripTest = WindowTest;

// A block copied from a spreadsheet is pasted, solved and copied back in the same layout.
TEST_F(ClipboardRoundTripTest, PasteSolveCopy) {
  System().setText("2\t1\t5\r\n1\t-1,5\t0,5\r\n", QClipboard::Clipboard);
  Click(Form().bnVstavit);
  EXPECT_EQ(Form().gdSistema->At(2, 2), "-1,5");
  Click(Form().bnReshit);
  Click(Form().bnKopirovat);
  EXPECT_EQ(System().text(QClipboard::Clipboard), "1\t0\t2\r\n0\t1\t1\r\n");
}

// Separators with characters that Windows-1251 lacks are copied back as they came, and a minus
// sign of a word processor keeps the value negative.
TEST_F(ClipboardRoundTripTest, SeparatorsKeepTheirCharacters) {
  const struct {
    const char* name;
    const char* pasted;
    const char* copied;
  } cases[] = {
      {"arrows", "2 → 1 → 5\n1 → −1,5 → 0,5\n", "1 → 0 → 2\n0 → 1 → 1\n"},
      {"box drawing and a narrow space", "2│1│5\u202F\n1│-1,5│0,5\u202F\n",
       "1│0│2\u202F\n0│1│1\u202F\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    System().setText(QString::fromUtf8(c.pasted), QClipboard::Clipboard);
    Click(Form().bnVstavit);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Form().gdSistema->At(2, 2), "-1,5");
    Click(Form().bnReshit);
    Click(Form().bnKopirovat);
    EXPECT_EQ(System().text(QClipboard::Clipboard), QString::fromUtf8(c.copied));
  }
}

}  // namespace
