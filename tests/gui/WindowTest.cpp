/*
 * Runs each test against the program's main form in a real Qt window, with message boxes recorded
 * and the locale fixed. The backends go in before the units start and come out after they stop.
 * Lookups search the form's control tree, then ask the window for the matching widget, which Qt
 * test events drive.
 */
#include "tests/gui/WindowTest.h"

#include <QApplication>
#include <QTest>

#include "Unit1/Startup.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"

namespace {
// Depth-first, a control before its children, so the first match wins when names repeat.
TControl* FindByName(TControl& control, const std::string& name) {
  if (control.Name == name) return &control;
  for (TControl* child : control.Children()) {
    if (TControl* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void WindowTest::SetUp() {
  previous_ = platform::CurrentBackends();
  // Starting from the current set leaves the backends not replaced below as they were.
  platform::Backends backends = previous_;
  backends.messageBox = &boxes_;
  backends.locale = &locale_;
  platform::InstallBackends(backends);
  StartUnits();
  Application->Title = cp1251::FromUtf8("Tavrel").str();
  Application->CreateForm(frmTavrel);
  window = std::make_unique<platform::QtFormWindow>(*frmTavrel);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void WindowTest::TearDown() {
  // The window was built on the form, so it goes first.
  window.reset();
  Application->DestroyForms();
  StopUnits();
  platform::InstallBackends(previous_);
  // Read after the shutdown, so a box shown while forms or units close also fails the test.
  for (const auto& box : TakeBoxes()) {
    ADD_FAILURE() << "unexpected box " << cp1251::ToUtf8(box.caption) << ": "
                  << cp1251::ToUtf8(box.text);
  }
}

TControl* WindowTest::Control(const std::string& name) const {
  return FindByName(Form(), name);
}

QWidget* WindowTest::WidgetOf(const std::string& name) const {
  return window->WidgetOf(Control(name));
}

QPushButton* WindowTest::ButtonOf(const TButton* button) const {
  return qobject_cast<QPushButton*>(window->WidgetOf(button));
}

platform::QtGridView& WindowTest::GridView() const {
  return *qobject_cast<platform::QtGridView*>(window->WidgetOf(Form().gdSistema));
}

void WindowTest::Click(const TButton* button) const {
  QPushButton* widget = ButtonOf(button);
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
}

void WindowTest::Focus(QWidget* widget) const {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  widget->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), widget);
}

std::vector<platform::RecordingMessageBox::Box> WindowTest::TakeBoxes() {
  auto boxes = std::move(boxes_.boxes);
  // A moved-from vector has no promised contents; clearing it makes the next call start empty.
  boxes_.boxes.clear();
  return boxes;
}
