// What escapes a handler reaches the error box and the program goes on; the box itself.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <new>

#include "platform/WinApi.h"
#include "platform/qt/QtMessageBox.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/TestSupport.h"

namespace {

using ErrorBoxTest = WindowTest;

// Checks error reporting from both ends: handlers that throw behind a real button, with the
// resulting boxes fetched by TakeBoxes, and a real QtMessageBox that a timer inspects and closes.
// The first test then runs Clear to show that the window still works.
TEST_F(ErrorBoxTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  const struct {
    const char* name;
    std::function<void()> fail;
    // The message gains a full stop, and a thrown int still brings up a box, with an empty text.
    std::string text;
  } cases[] = {
      {"exception", [] { throw Exception(Cp("Сбой")); }, Cp("Сбой.")},
      {"not an exception", [] { throw 42; }, ""},
      {"out of memory", [] { throw std::bad_alloc(); }, Cp("Недостаточно памяти.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler holds a reference into the table, which outlives every click on this button.
    Form().bnVstavit->OnClick = [&c](TObject*) { c.fail(); };
    Click(Form().bnVstavit);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Tavrel");
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].type, MB_ICONERROR);
  }
  EXPECT_TRUE(window->isVisible());
  Form().gdSistema->At(1, 1) = "1";
  Click(Form().bnOchistit);
  EXPECT_EQ(Form().gdSistema->At(1, 1), "");
  EXPECT_TRUE(TakeBoxes().empty());
}

// The box on the screen, closed by the test as soon as it is up.
TEST(QtMessageBoxTest, ShowsAModalErrorBox) {
  // Filled while the box is up and compared after Show has returned.
  struct Seen {
    bool shown = false;
    bool modal = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    QList<QAbstractButton*> buttons;
  } seen;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The box may not be up yet; the next tick looks again.
    if (box == nullptr) return;
    closer.stop();
    seen = {true, box->isModal(), box->icon(), box->windowTitle(), box->text(), box->buttons()};
    ASSERT_EQ(seen.buttons.size(), 1);
    EXPECT_EQ(box->standardButton(seen.buttons[0]), QMessageBox::Ok);
    box->accept();
  });
  // Has to start before Show, which returns only once the box is closed.
  closer.start(10);
  platform::QtMessageBox().Show(Cp("Нет <b>данных</b>"), Cp("Ошибка"), MB_ICONERROR);
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.modal);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.title, QString::fromUtf8("Ошибка"));
  EXPECT_EQ(seen.text, QString::fromUtf8("Нет <b>данных</b>"));
}

}  // namespace
