// The program's own start on the Windows backends, the layout of its window, and the error box:
// what escapes a handler reaches it and the program goes on; the system's box itself.
#include <functional>
#include <new>

#include "Unit1/Startup.h"
#include "app/DesktopEventLoop.h"
#include "app/WinMain.h"
#include "platform/Application.h"
#include "platform/WinApi.h"
#include "platform/win32/Win32MessageBox.h"
#include "tests/support/TestSupport.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

// WinMain shows the main window titled "Tavrel" at its designed size with the desktop's event
// loop, runs until the user closes it and returns 0.
TEST(Win32ProgramTest, RunsUntilTheWindowIsClosed) {
  platform::RecordingMessageBox boxes;
  platform::FixedLocale locale(",");
  DesktopEventLoop desktop;
  const platform::Backends previous = platform::CurrentBackends();
  platform::Backends backends = previous;
  backends.messageBox = &boxes;
  backends.locale = &locale;
  backends.eventLoop = &desktop;
  platform::InstallBackends(backends);
  StartUnits();

  int result = -1;
  const driver::Shown seen =
      driver::CloseFormShownBy([&] { result = WinMain(nullptr, nullptr, nullptr, 0); });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(seen.closed);
  EXPECT_EQ(seen.title, L"Tavrel");
  EXPECT_EQ(seen.client, (driver::Rect{0, 0, 561, 317}));

  Application->DestroyForms();
  StopUnits();
  platform::InstallBackends(previous);
  EXPECT_TRUE(boxes.boxes.empty());
}

using Win32LayoutTest = Win32WindowTest;

// Every control's window is where the form puts it, at first and after a resize; the window
// cannot be made smaller than the designed minimum.
TEST_F(Win32LayoutTest, WindowsFollowTheForm) {
  ASSERT_DOUBLE_EQ(window->Scale(), 1.0) << "the tests expect 96 dots per inch";
  for (const auto& size : {std::pair{561, 317}, std::pair{800, 500}}) {
    SCOPED_TRACE(size.first);
    driver::SetClientSize(window->Handle(), size.first, size.second);
    EXPECT_EQ(driver::ClientRect(window->Handle()), (driver::Rect{0, 0, size.first, size.second}));
    EXPECT_EQ(Form().ClientWidth, size.first);
    const TControl* const controls[] = {Form().pnUpravlenie, Form().pnKnopki,  Form().bnKopirovat,
                                        Form().ckSortirovat, Form().gdSistema, Form().pnSostoyanie,
                                        Form().ckGlavnyi,    Form().lbItog};
    for (const TControl* control : controls) {
      SCOPED_TRACE(control->Name);
      const TRect r = control->BoundsRect();
      EXPECT_EQ(driver::BoundsInParent(Handle(control)),
                (driver::Rect{r.left, r.top, r.width, r.height}));
    }
  }
  EXPECT_EQ(Form().bnKopirovat->Left, 240);
  const driver::Rect least = driver::MinimumSize(window->Handle());
  EXPECT_GE(least.width, Form().MinWidth - platform::Win32FormWindow::kDesignedFrameWidth);
  EXPECT_GE(least.height, Form().MinHeight - platform::Win32FormWindow::kDesignedFrameHeight);
}

// Captions with their mnemonics, tool tips that name the keys, accessible names.
TEST_F(Win32LayoutTest, CaptionsTipsAndNames) {
  EXPECT_EQ(driver::Text(Handle(Form().bnVstavit)),
            L"&\u0412\u0441\u0442\u0430\u0432\u0438\u0442\u044C");
  EXPECT_EQ(driver::Text(Handle(Form().ckSortirovat)).substr(0, 2), L"&\u0421");
  EXPECT_EQ(window->ToolTipOf(*Form().bnReshit), Cp("Решить систему (Ctrl+Enter, Alt+Р)"));
  EXPECT_EQ(window->AccessibleNameOf(*Form().bnVstavit), Cp("Вставить"));
  EXPECT_EQ(window->AccessibleNameOf(*Form().gdSistema), Cp("Система уравнений"));
  EXPECT_EQ(window->AccessibleNameOf(*Form().pnKnopki), Cp("Кнопки"));
  EXPECT_FALSE(window->SetMnemonic(*Form().bnVstavit, "Z"));
  EXPECT_FALSE(window->SetMnemonic(*Form().pnKnopki, "K"));
}

using Win32ErrorBoxTest = Win32WindowTest;

TEST_F(Win32ErrorBoxTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  const struct {
    const char* name;
    std::function<void()> fail;
    std::string text;
  } cases[] = {
      {"exception", [] { throw Exception(Cp("Сбой")); }, Cp("Сбой.")},
      {"not an exception", [] { throw 42; }, ""},
      {"out of memory", [] { throw std::bad_alloc(); }, Cp("Недостаточно памяти.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form().bnVstavit->OnClick = [&c](TObject*) { c.fail(); };
    Click(Form().bnVstavit);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Tavrel");
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].type, MB_ICONERROR);
  }
  EXPECT_TRUE(driver::IsVisible(window->Handle()));
  Grid().At(1, 1) = "1";
  Click(Form().bnOchistit);
  EXPECT_EQ(Grid().At(1, 1), "");
}

// The box of the system, modal to the active window, with its text as it stands.
TEST_F(Win32ErrorBoxTest, SystemBoxIsModal) {
  driver::Focus(Handle(Form().bnOchistit));
  const driver::Box seen = driver::CloseBoxShownBy([] {
    platform::Win32MessageBox().Show(Cp("Нет <b>данных</b> & «чисел»"), Cp("Ошибка"), MB_ICONERROR);
  });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, L"\u041E\u0448\u0438\u0431\u043A\u0430");
  EXPECT_EQ(seen.text,
            L"\u041D\u0435\u0442 <b>\u0434\u0430\u043D\u043D\u044B\u0445</b> & "
            L"\u00AB\u0447\u0438\u0441\u0435\u043B\u00BB");
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_TRUE(seen.ownerDisabled);
}

}  // namespace
