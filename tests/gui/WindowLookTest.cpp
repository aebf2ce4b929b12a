// What makes the window the program's own: its icon, Qt's own texts in the user's language,
// and boxes that belong to the window.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "platform/WinApi.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtTranslations.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/TestSupport.h"

namespace {

using WindowLookTest = WindowTest;

TEST_F(WindowLookTest, WindowHasTheProgramsIcon) {
  for (const QIcon& icon : {window->windowIcon(), QApplication::windowIcon()}) {
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    ASSERT_FALSE(image.isNull()) << "the drawing was not rendered";
    // The drawing's frame colour in its corner area, not an empty or default image.
    EXPECT_NE(image.pixelColor(16, 16).alpha(), 0);
  }
}

// The box is owned by the window and opens centred on it, wherever the window is.
TEST_F(WindowLookTest, MessageBoxIsCentredOnTheWindow) {
  window->move(40, 30);
  struct Seen {
    QWidget* owner = nullptr;
    QPoint centre;
  } seen;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    closer.stop();
    seen = {box->parentWidget(), box->frameGeometry().center()};
    box->accept();
  });
  closer.start(10);
  platform::QtMessageBox().Show(Cp("Нет данных"), Cp("Ошибка"), MB_ICONERROR);
  EXPECT_EQ(seen.owner, window.get());
  const QPoint centre = window->frameGeometry().center();
  EXPECT_LE((seen.centre - centre).manhattanLength(), 4)
      << seen.centre.x() << "," << seen.centre.y() << " against " << centre.x() << ","
      << centre.y();
}

// The cell editor's menu is in Russian where Qt's Russian texts are installed.
TEST_F(WindowLookTest, EditorMenuInTheUsersLanguage) {
  QTranslator russian;
  if (!platform::LoadToolkitTranslations(russian, QLocale(QLocale::Russian, QLocale::Russia))) {
    GTEST_SKIP() << "Qt's Russian texts are not installed";
  }
  QCoreApplication::installTranslator(&russian);
  Focus(&GridView());
  QTest::keyClick(&GridView(), Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  const QPoint at(2, 2);
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, editor->mapToGlobal(at));
  QApplication::sendEvent(editor, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  int named = 0;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    ++named;
    const QString text = action->text();
    const bool cyrillic = std::any_of(
        text.begin(), text.end(), [](QChar ch) { return ch.script() == QChar::Script_Cyrillic; });
    EXPECT_TRUE(cyrillic) << text.toStdString();
  }
  EXPECT_GE(named, 6);  // undo, redo, cut, copy, paste, delete, select all
  // The paste of the menu is still found in Russian, to take a block as Ctrl+V does.
  EXPECT_NE(menu->findChild<QAction*>(QStringLiteral("edit-paste")), nullptr);
  menu->close();
  QCoreApplication::removeTranslator(&russian);
  QTest::keyClick(editor, Qt::Key_Escape);
}

TEST(ToolkitTranslationsTest, NoCatalogueForALanguageWithoutOne) {
  QTranslator none;
  EXPECT_FALSE(platform::LoadToolkitTranslations(none, QLocale::c()));
}

}  // namespace
