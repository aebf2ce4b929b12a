#include "platform/qt/QtFormWindow.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "platform/StringGrid.h"
#include "platform/qt/QtGridView.h"
#include "platform/qt/QtGuard.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

// The form's font height is in pixels at 96 dots per inch, negative for the character height.
int PointSize(int fontHeight) {
  return static_cast<int>(std::lround(std::abs(fontHeight) * 72.0 / 96.0));
}

// The designed face where it is installed, else the system's sans-serif face, at the designed
// size.
QFont FormFont(const TForm& form) {
  const QString designed = ToQString(form.FontName);
  QFont font;
  if (QFontDatabase::families().contains(designed, Qt::CaseInsensitive)) {
    font = QFont(designed);
  } else {
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
  }
  font.setPointSize(PointSize(form.FontHeight));
  return font;
}

QWidget* MakePanel(const TPanel& panel, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(panel.BevelOuter ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
  return frame;
}

QWidget* MakeButton(TButton& button, QWidget* parent) {
  auto* widget = new QPushButton(ToQString(button.Caption), parent);
  widget->setAutoDefault(false);
  // Click dispatches the handler and shows what escapes it.
  QObject::connect(widget, &QPushButton::clicked, widget, [&button] { button.Click(); });
  return widget;
}

QWidget* MakeCheckBox(TCheckBox& checkBox, QWidget* parent) {
  auto* widget = new QCheckBox(ToQString(checkBox.Caption), parent);
  widget->setChecked(checkBox.Checked);
  QObject::connect(widget, &QCheckBox::toggled, widget,
                   [&checkBox](bool checked) { checkBox.Checked = checked; });
  return widget;
}

QWidget* MakeWidget(TControl& control, QWidget* parent) {
  if (auto* grid = dynamic_cast<TStringGrid*>(&control)) return new QtGridView(*grid, parent);
  if (auto* button = dynamic_cast<TButton*>(&control)) return MakeButton(*button, parent);
  if (auto* checkBox = dynamic_cast<TCheckBox*>(&control)) return MakeCheckBox(*checkBox, parent);
  if (auto* panel = dynamic_cast<TPanel*>(&control)) return MakePanel(*panel, parent);
  return new QWidget(parent);
}

// The widgets the Tab key visits under control, each parent's children by their tab order.
void CollectTabStops(const TControl& control, const QtFormWindow& window,
                     std::vector<QWidget*>& stops) {
  std::vector<TControl*> children = control.Children();
  std::stable_sort(children.begin(), children.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
  for (TControl* child : children) {
    QWidget* widget = window.WidgetOf(child);
    if (widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0) stops.push_back(widget);
    CollectTabStops(*child, window, stops);
  }
}

}  // namespace

QtFormWindow::QtFormWindow(TForm& form) : form_(form) {
  setObjectName(ToQString(form.Name));
  setWindowTitle(ToQString(form.Caption));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  setFont(FormFont(form));
  setMinimumSize(std::max(0, form.MinWidth - kDesignedFrameWidth),
                 std::max(0, form.MinHeight - kDesignedFrameHeight));
  for (TControl* child : form.Children()) Mirror(*child, this);
  ApplyTabOrder();
  move(form.Left, form.Top);
  resize(form.ClientWidth, form.ClientHeight);
  LayOut(width(), height());
}

QtFormWindow::~QtFormWindow() = default;

QWidget* QtFormWindow::WidgetOf(const TControl* control) const {
  for (const auto& [mirrored, widget] : widgets_) {
    if (mirrored == control) return widget;
  }
  return nullptr;
}

void QtFormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RunGuarded([&] { LayOut(event->size().width(), event->size().height()); });
}

void QtFormWindow::Mirror(TControl& control, QWidget* parent) {
  QWidget* widget = MakeWidget(control, parent);
  widget->setObjectName(ToQString(control.Name));
  widgets_.emplace_back(&control, widget);
  for (TControl* child : control.Children()) Mirror(*child, widget);
}

void QtFormWindow::ApplyTabOrder() {
  std::vector<QWidget*> stops;
  CollectTabStops(form_, *this, stops);
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void QtFormWindow::LayOut(int clientWidth, int clientHeight) {
  form_.SetClientSize(clientWidth, clientHeight);
  for (const auto& [control, widget] : widgets_) {
    widget->setGeometry(control->Left, control->Top, control->Width, control->Height);
  }
}

}  // namespace platform
