#include "platform/qt/QtFormWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/Captions.h"
#include "platform/FittedStrips.h"
#include "platform/KeyChord.h"
#include "platform/StringGrid.h"
#include "platform/TabStops.h"
#include "platform/WindowPlacement.h"
#include "platform/qt/QtGridView.h"
#include "platform/qt/QtGuard.h"
#include "platform/qt/QtIcon.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

// The form's font height is in pixels at 96 dots per inch, negative for the character height.
int PointSize(int fontHeight) {
  return static_cast<int>(std::lround(std::abs(fontHeight) * 72.0 / 96.0));
}

// The designed face where it is installed, else the system's sans-serif face, at the designed
// size. Points are converted at the screen's logical resolution while the layout is in pixels
// at 96 dots per inch, so the size is corrected for a resolution other than 96: the text keeps
// its proportion to the controls.
QFont FormFont(const TForm& form, int logicalDpi) {
  const QString designed = ToQString(form.FontName);
  QFont font;
  if (QFontDatabase::families().contains(designed, Qt::CaseInsensitive)) {
    font = QFont(designed);
  } else {
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
  }
  const double dpi = logicalDpi > 0 ? logicalDpi : 96.0;
  font.setPointSizeF(PointSize(form.FontHeight) * 96.0 / dpi);
  return font;
}

// The text a caption shows: an '&' marks the next character, "&&" is one '&'.
QString ShownText(const QString& caption) {
  QString shown;
  for (qsizetype at = 0; at < caption.size(); ++at) {
    if (caption[at] == QLatin1Char('&') && at + 1 < caption.size()) ++at;
    shown += caption[at];
  }
  return shown;
}

// The width a button's or check box's caption needs to show whole in the widget's own font.
int CaptionWidth(const QAbstractButton& button) {
  if (qobject_cast<const QPushButton*>(&button) == nullptr) return button.sizeHint().width();
  // A push button's size hint has a floor and padding of its own; its text is drawn inside the
  // frame, and one pixel each side keeps it off the frame.
  const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  return button.fontMetrics().horizontalAdvance(ShownText(button.text())) + 2 * (frame + 1);
}

// No caption is ever cut: a control whose caption is wider than designed grows into the free
// space to its right (FreeWidth), and where that is too little its text gets smaller, half a
// point at a time, down to kSmallestPoints.
constexpr double kSmallestPoints = 6.0;

void FitCaption(QAbstractButton& button, const TControl& control) {
  if (button.testAttribute(Qt::WA_SetFont)) button.setFont(QFont());  // the form's font again
  int width = control.Width;
  if (CaptionWidth(button) > width) width = std::min(CaptionWidth(button), FreeWidth(control));
  button.setGeometry(control.Left, control.Top, width, control.Height);
  QFont font = button.font();
  while (CaptionWidth(button) > width && font.pointSizeF() - 0.5 >= kSmallestPoints) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    button.setFont(font);
  }
}

QWidget* MakePanel(const TPanel& panel, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(panel.BevelOuter ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
  return frame;
}

QString CaptionText(const TControl& control) {
  return ToQString(ShownCaption(control.Caption));
}

QWidget* MakeButton(TButton& button, QWidget* parent) {
  auto* widget = new QPushButton(CaptionText(button), parent);
  widget->setAutoDefault(false);
  widget->setAccessibleName(ToQString(button.Caption));
  return widget;
}

QWidget* MakeCheckBox(TCheckBox& checkBox, QWidget* parent) {
  auto* widget = new QCheckBox(CaptionText(checkBox), parent);
  widget->setAccessibleName(ToQString(checkBox.Caption));
  widget->setChecked(checkBox.Checked);
  widget->setEnabled(checkBox.Enabled);
  checkBox.OnInvalidate = [widget, &checkBox] {
    widget->setChecked(checkBox.Checked);
    widget->setEnabled(checkBox.Enabled);
  };
  QObject::connect(widget, &QObject::destroyed, widget,
                   [&checkBox] { checkBox.OnInvalidate = nullptr; });
  // Only the user's click, Space or letter: the program's own changes come back through
  // OnInvalidate.
  QObject::connect(widget, &QCheckBox::clicked, widget,
                   [&checkBox](bool checked) { checkBox.Choose(checked); });
  return widget;
}

// Text that follows the label's caption whenever the label is invalidated; a text longer than
// the label has room for is shown whole in its tool tip, which wraps as rich text does instead
// of running across the screen in one line.
QWidget* MakeLabel(TLabel& label, QWidget* parent) {
  auto* widget = new QLabel(parent);
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  widget->setWordWrap(label.WordWrap);
  auto show = [widget, &label] {
    const QString text = ToQString(label.Caption);
    widget->setText(text);
    widget->setToolTip(text.isEmpty() ? QString() : "<p>" + text.toHtmlEscaped() + "</p>");
    // A screen reader reads a verdict out as it appears: the name changes with the text.
    widget->setAccessibleName(text);
    QAccessibleEvent changed(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  };
  show();
  label.OnInvalidate = show;
  QObject::connect(widget, &QObject::destroyed, widget, [&label] { label.OnInvalidate = nullptr; });
  return widget;
}

QWidget* MakeWidget(TControl& control, QWidget* parent) {
  if (auto* label = dynamic_cast<TLabel*>(&control)) return MakeLabel(*label, parent);
  if (auto* grid = dynamic_cast<TStringGrid*>(&control)) return new QtGridView(*grid, parent);
  if (auto* button = dynamic_cast<TButton*>(&control)) return MakeButton(*button, parent);
  if (auto* checkBox = dynamic_cast<TCheckBox*>(&control)) return MakeCheckBox(*checkBox, parent);
  if (auto* panel = dynamic_cast<TPanel*>(&control)) return MakePanel(*panel, parent);
  return new QWidget(parent);
}

}  // namespace

QtFormWindow::QtFormWindow(TForm& form) : form_(form) {
  setObjectName(ToQString(form.Name));
  setWindowTitle(ToQString(form.Caption));
  setWindowIcon(ProgramIcon());
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  setFont(FormFont(form, logicalDpiY()));
  ApplyMinimumSize();
  for (TControl* child : form.Children()) Mirror(*child, this);
  ApplyTabOrder();
  resize(form.ClientWidth, form.ClientHeight);
  PlaceOnScreen();
  LayOut(width(), height());
}

QtFormWindow::~QtFormWindow() = default;

QWidget* QtFormWindow::WidgetOf(const TControl* control) const {
  for (const auto& [mirrored, widget] : widgets_) {
    if (mirrored == control) return widget;
  }
  return nullptr;
}

bool QtFormWindow::BindKey(std::string_view keys, KeyScope scope, std::function<void()> action) {
  const QKeySequence sequence(QString::fromLatin1(keys.data(), static_cast<qsizetype>(keys.size())),
                              QKeySequence::PortableText);
  if (!ParseKeyChord(keys) || sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
    return false;
  }
  auto* shortcut = new QShortcut(sequence, this);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, [this, scope, action = std::move(action)] {
    if (IsEditingCell()) {
      if (scope == KeyScope::kOutsideCellEditors) return;
      CommitEdits();
    }
    RunGuarded([&] { action(); });
  });
  return true;
}

void QtFormWindow::SetRole(CommandRole role, std::function<void()> action) {
  roles_.Set(role, std::move(action));
}

bool QtFormWindow::SetMnemonic(const TControl& control, std::string_view letter) {
  auto* button = qobject_cast<QAbstractButton*>(WidgetOf(&control));
  const std::optional<std::string> marked = MarkMnemonic(control.Caption, letter);
  if (button == nullptr || !marked) return false;
  button->setText(ToQString(*marked));
  return true;
}

void QtFormWindow::SetToolTip(const TControl& control, std::string_view text) {
  if (QWidget* widget = WidgetOf(&control)) widget->setToolTip(ToQString(text));
}

void QtFormWindow::SetAccessibleName(const TControl& control, std::string_view name) {
  if (QWidget* widget = WidgetOf(&control)) widget->setAccessibleName(ToQString(name));
}

void QtFormWindow::CommitEdits() {
  for (const auto& entry : widgets_) {
    if (auto* view = qobject_cast<QtGridView*>(entry.second)) view->CommitEdit();
  }
}

bool QtFormWindow::IsEditingCell() const {
  for (const auto& entry : widgets_) {
    auto* view = qobject_cast<QtGridView*>(entry.second);
    if (view != nullptr && view->IsEditing()) return true;
  }
  return false;
}

void QtFormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RunGuarded([&] { LayOut(event->size().width(), event->size().height()); });
}

void QtFormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  for (const auto& entry : widgets_) {
    if (auto* view = qobject_cast<QtGridView*>(entry.second)) {
      view->setFocus(Qt::OtherFocusReason);
      break;
    }
  }
  // Without a window manager nobody gives a new window the keyboard; ask for it once mapped.
  activateWindow();
}

void QtFormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  QWidget* target = WidgetOf(FocusOnActivation(form_, ControlOf(focusWidget())));
  const QWidget* focus = QApplication::focusWidget();
  if (target != nullptr && focus != target && !target->isAncestorOf(focus)) {
    target->setFocus(Qt::ActiveWindowFocusReason);
  }
}

bool QtFormWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* checkBox = qobject_cast<QCheckBox*>(watched);
  if (checkBox == nullptr || event->type() != QEvent::Shortcut) {
    return QWidget::eventFilter(watched, event);
  }
  if (!checkBox->isEnabled()) return true;
  RunGuarded([this] { CommitEdits(); });
  checkBox->click();
  return true;
}

const TControl* QtFormWindow::ControlOf(const QWidget* widget) const {
  for (; widget != nullptr && widget != this; widget = widget->parentWidget()) {
    for (const auto& [control, shown] : widgets_) {
      if (shown == widget) return control;
    }
  }
  return nullptr;
}

bool QtFormWindow::PlayRole(CommandRole role) {
  const std::function<void()>& action = roles_.Of(role);
  if (!action) return false;
  RunGuarded([this, &action] {
    CommitEdits();
    action();
  });
  return true;
}

void QtFormWindow::Mirror(TControl& control, QWidget* parent) {
  QWidget* widget = MakeWidget(control, parent);
  widget->setObjectName(ToQString(control.Name));
  if (auto* button = dynamic_cast<TButton*>(&control)) ConnectButton(*button, widget);
  if (dynamic_cast<TCheckBox*>(&control) != nullptr) widget->installEventFilter(this);
  if (auto* view = qobject_cast<QtGridView*>(widget)) {
    view->OnRole = [this](CommandRole role) { return PlayRole(role); };
    view->HasRole = [this](CommandRole role) { return static_cast<bool>(roles_.Of(role)); };
  }
  if (auto* label = dynamic_cast<TLabel*>(&control)) FitStripTo(*label, widget);
  widgets_.emplace_back(&control, widget);
  for (TControl* child : control.Children()) Mirror(*child, widget);
}

void QtFormWindow::ConnectButton(TButton& button, QWidget* widget) {
  widget->setEnabled(button.Enabled);
  button.OnInvalidate = [widget, &button] { widget->setEnabled(button.Enabled); };
  connect(widget, &QObject::destroyed, widget, [&button] { button.OnInvalidate = nullptr; });
  // A click by mouse, Space or mnemonic: an open cell editor hands its text over first, then the
  // handler is dispatched, which shows what escapes it.
  connect(qobject_cast<QPushButton*>(widget), &QPushButton::clicked, widget, [this, &button] {
    RunGuarded([this] { CommitEdits(); });
    button.Click();
  });
}

void QtFormWindow::PlaceOnScreen() {
  const TRect designed{form_.Left, form_.Top, width() + kDesignedFrameWidth,
                       height() + kDesignedFrameHeight};
  std::vector<TRect> areas;
  QList<QScreen*> screens = QGuiApplication::screens();
  // The primary screen's area first: a window that fits nowhere is centred on it.
  std::stable_partition(screens.begin(), screens.end(), [](const QScreen* screen) {
    return screen == QGuiApplication::primaryScreen();
  });
  for (const QScreen* screen : screens) {
    const QRect area = screen->availableGeometry();
    areas.push_back({area.left(), area.top(), area.width(), area.height()});
  }
  const WindowPosition at = PlaceWindow(designed, areas);
  move(at.left, at.top);
}

void QtFormWindow::ApplyTabOrder() {
  QWidget* previous = nullptr;
  for (const TControl* stop : TabStops(form_)) {
    QWidget* widget = WidgetOf(stop);
    if (widget == nullptr) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void QtFormWindow::ApplyMinimumSize() {
  setMinimumSize(std::max(0, form_.MinWidth - kDesignedFrameWidth),
                 std::max(0, form_.MinHeight - kDesignedFrameHeight));
}

void QtFormWindow::FitStripTo(TLabel& label, QWidget* widget) {
  TControl* strip = StripToFit(form_, label);
  if (qobject_cast<QLabel*>(widget) == nullptr || strip == nullptr) return;
  fitted_.push_back({&label, strip});
  // After the caption is shown: a text that needs more lines, or fewer, changes the window's
  // height instead of the other controls'.
  label.OnInvalidate = [this, show = std::move(label.OnInvalidate)] {
    if (show) show();
    RunGuarded([this] {
      // The height from before: a minimum that grows past it has made the window higher
      // already.
      const int before = height();
      if (const int grown = LayOut(width(), before); grown != 0) resize(width(), before + grown);
    });
  };
}

int QtFormWindow::FitStrips() {
  const int grown = platform::FitStrips(form_, fitted_, [this](const FittedStrip& fitted) {
    return WidgetOf(fitted.label)->heightForWidth(fitted.label->Width);
  });
  if (grown != 0) ApplyMinimumSize();
  return grown;
}

int QtFormWindow::LayOut(int clientWidth, int clientHeight) {
  form_.SetClientSize(clientWidth, clientHeight);
  const int grown = FitStrips();
  if (grown != 0) form_.SetClientSize(clientWidth, clientHeight);
  for (const auto& [control, widget] : widgets_) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      FitCaption(*button, *control);
    } else {
      widget->setGeometry(control->Left, control->Top, control->Width, control->Height);
    }
  }
  return grown;
}

}  // namespace platform
