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
      {"beyond the code page", QString::fromUtf8("a中b"), "a?b"},
      {"a surrogate pair is one character", QString::fromUtf8("1😀2"), "1?2"},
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

using ClipboardRoundTripTest = WindowTest;

// A block copied from a spreadsheet is pasted, solved and copied back in the same layout.
TEST_F(ClipboardRoundTripTest, PasteSolveCopy) {
  System().setText("2\t1\t5\r\n1\t-1,5\t0,5\r\n", QClipboard::Clipboard);
  Click(Form().bnVstavit);
  EXPECT_EQ(Form().gdSistema->Cell(2, 2), "-1,5");
  Click(Form().bnReshit);
  Click(Form().bnKopirovat);
  EXPECT_EQ(System().text(QClipboard::Clipboard), "1\t0\t2\r\n0\t1\t1\r\n");
}

}  // namespace
