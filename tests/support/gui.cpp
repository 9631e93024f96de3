#include "tests/support/gui.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <deque>

#include "platform/ui/seam_p.h"

QT_BEGIN_NAMESPACE
// Qt's entry for input from the window system, which its own test library uses as well.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace zedra::test {

namespace {

Qt::MouseButtons held;
int timestamp = 1000;

Qt::MouseButton QtButton(TMouseButton b) {
  return b == mbRight ? Qt::RightButton : b == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

Qt::KeyboardModifiers QtModifiers(TShiftState s) {
  Qt::KeyboardModifiers m;
  if (s.Contains(ssShift)) m |= Qt::ShiftModifier;
  if (s.Contains(ssCtrl)) m |= Qt::ControlModifier;
  if (s.Contains(ssAlt)) m |= Qt::AltModifier;
  return m;
}

// The window that shows the control: its own, or its parent's for a graphic control.
QWidget* WindowWidgetOf(const TControl* c) {
  const TWinControl* w = As<TWinControl>(c);
  if (w == nullptr) w = c->GetParent();
  QWidget* widget = WidgetOf(w);
  return widget != nullptr ? widget->window() : nullptr;
}

// The shown window of the control; nullptr, failing the test, when it is not shown.
QWidget* ShownWindowOf(const TControl* c) {
  QWidget* top = WindowWidgetOf(c);
  if (top == nullptr || top->windowHandle() == nullptr || !top->isVisible()) {
    ADD_FAILURE() << "the window of " << c->ClassName() << " is not shown";
    return nullptr;
  }
  return top;
}

QPointF ScreenPoint(const TControl* c, int x, int y) {
  const TPoint screen = c->ClientToScreen({x, y});
  return QPointF(screen.X, screen.Y);
}

void SendMouse(TControl* c, int x, int y, Qt::MouseButton button, QEvent::Type type, TShiftState shift) {
  QWidget* top = ShownWindowOf(c);
  if (top == nullptr) return;
  QWindow* window = top->windowHandle();
  QPointF global = ScreenPoint(c, x, y);
  QPointF local = window->mapFromGlobal(global);
  if (type == QEvent::MouseButtonPress) held |= button;
  if (type == QEvent::MouseButtonRelease) held &= ~Qt::MouseButtons(button);
  qt_handleMouseEvent(window, local, global, held, button, type, QtModifiers(shift), timestamp);
  QApplication::processEvents();
}

}  // namespace

void Press(TControl* Control, int X, int Y, TMouseButton Button, TShiftState Shift) {
  timestamp += 1000;
  SendMouse(Control, X, Y, QtButton(Button), QEvent::MouseButtonPress, Shift);
}

void Move(TControl* Control, int X, int Y, TShiftState Shift) {
  timestamp += 10;
  SendMouse(Control, X, Y, Qt::NoButton, QEvent::MouseMove, Shift);
}

void Release(TControl* Control, int X, int Y, TMouseButton Button, TShiftState Shift) {
  timestamp += 10;
  SendMouse(Control, X, Y, QtButton(Button), QEvent::MouseButtonRelease, Shift);
}

void Click(TControl* Control, int X, int Y, TMouseButton Button, TShiftState Shift) {
  Press(Control, X, Y, Button, Shift);
  Release(Control, X, Y, Button, Shift);
}

void DoubleClick(TControl* Control, int X, int Y, TShiftState Shift) {
  Click(Control, X, Y, mbLeft, Shift);
  // Within the double-click time: the window system reports a double-click.
  timestamp += 10;
  SendMouse(Control, X, Y, Qt::LeftButton, QEvent::MouseButtonPress, Shift);
  Release(Control, X, Y, mbLeft, Shift);
}

void RightClick(TControl* Control, int X, int Y, TShiftState Shift) { Click(Control, X, Y, mbRight, Shift); }

void Wheel(TControl* Control, int X, int Y, int Delta, TShiftState Shift) {
  QWidget* top = ShownWindowOf(Control);
  if (top == nullptr) return;
  QPointF global = ScreenPoint(Control, X, Y);
  // The window system's delivery: the innermost widget under the pointer, then up its parents.
  QWidget* target = top->childAt(top->mapFromGlobal(global.toPoint()));
  if (target == nullptr) target = top;
  QWheelEvent wheel(target->mapFromGlobal(global), global, QPoint(), QPoint(0, Delta), held, QtModifiers(Shift),
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
  QApplication::processEvents();
}

// ---- keyboard ----------------------------------------------------------------------------------

TWinControl* FocusedControl() { return ControlOfWidget(QApplication::focusWidget()); }

namespace {

QString TextOfKey(Word key, TShiftState shift) {
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return {};
  switch (key) {
    case VK_BACK: return QStringLiteral("\b");
    case VK_TAB: return QStringLiteral("\t");
    case VK_RETURN: return QStringLiteral("\r");
    case VK_ESCAPE: return QStringLiteral("\x1b");
    case VK_SPACE: return QStringLiteral(" ");
    default: break;
  }
  if (key >= '0' && key <= '9') return QString(QChar(key));
  if (key >= 'A' && key <= 'Z') return QString(QChar(shift.Contains(ssShift) ? key : key + 32));
  return {};
}

void SendKey(TWinControl* control, int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
  QWidget* target = control != nullptr ? WidgetOf(control) : QApplication::focusWidget();
  if (target == nullptr) {
    ADD_FAILURE() << "no control has the keyboard focus";
    return;
  }
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
  QApplication::sendEvent(target, &press);
  QApplication::processEvents();
  // The press may have freed the control.
  target = control != nullptr ? WidgetOf(control) : QApplication::focusWidget();
  if (target == nullptr) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
  QApplication::sendEvent(target, &release);
  QApplication::processEvents();
}

}  // namespace

void KeyPress(TWinControl* Control, Word Key, TShiftState Shift) {
  std::weak_ptr<char> life = Control != nullptr ? TControlSeam::Life(Control) : std::weak_ptr<char>();
  SendKey(Control, QtKeyOfVk(Key), QtModifiers(Shift), TextOfKey(Key, Shift));
  (void)life;
}

void TypeText(TWinControl* Control, const std::string& Text) {
  for (char ch : Text) {
    QChar c = QChar::fromLatin1(ch);
    int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
    Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    SendKey(Control, key, mods, QString(c));
  }
}

// ---- modal windows and menus -------------------------------------------------------------------

namespace {

struct TPending {
  bool Modal;
  std::function<void(TCustomForm*)> Action;
};

std::deque<TPending> pending;
bool scheduled = false;
bool running = false;
QTimer* watchdog = nullptr;

TCustomForm* InnermostModal() {
  for (int i = Screen->GetFormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->GetForms(i);
    if (f->GetModal() && f->GetVisible()) return f;
  }
  return nullptr;
}

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void Tick();

void Schedule() {
  if (scheduled) return;
  scheduled = true;
  QTimer::singleShot(0, qApp, &Tick);
}

void Tick() {
  scheduled = false;
  // An action's own events may run this timer; the next action waits for the loop it starts.
  if (pending.empty() || running) {
    if (!pending.empty()) Schedule();
    return;
  }
  TPending& next = pending.front();
  TCustomForm* form = next.Modal ? InnermostModal() : nullptr;
  bool ready = next.Modal ? form != nullptr : OpenMenu() != nullptr && OpenMenu()->isVisible();
  if (ready) {
    auto action = std::move(next.Action);
    pending.pop_front();
    running = true;
    try {
      action(form);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the scheduled action failed: " << e.what();
    }
    running = false;
  }
  if (!pending.empty()) Schedule();
}

// Ends modal loops and menus that nothing ends, so that a failing test does not hang.
void Watchdog() {
  if (watchdog == nullptr) {
    watchdog = new QTimer(qApp);
    watchdog->setSingleShot(true);
    QObject::connect(watchdog, &QTimer::timeout, [] {
    if (TCustomForm* f = InnermostModal()) {
      ADD_FAILURE() << "a modal form was still shown after 8 seconds";
      pending.clear();
      f->SetModalResult(mrAbort);
    }
    if (QMenu* m = OpenMenu()) {
      ADD_FAILURE() << "a popup menu was still open after 8 seconds";
      pending.clear();
      m->close();
    }
    });
  }
  watchdog->start(8000);
}

}  // namespace

void ForgetScheduled() {
  pending.clear();
  if (watchdog != nullptr) watchdog->stop();
}

void WhenModal(std::function<void(TCustomForm*)> Action) {
  pending.push_back({true, std::move(Action)});
  Schedule();
  Watchdog();
}

void WhenPopup(std::function<void()> Action) {
  pending.push_back({false, [a = std::move(Action)](TCustomForm*) { a(); }});
  Schedule();
  Watchdog();
}

void ChooseMenuItem(const std::string& Caption) {
  QMenu* menu = OpenMenu();
  if (menu == nullptr) {
    ADD_FAILURE() << "no popup menu is open";
    return;
  }
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || a->text() != ToQString(Caption)) continue;
    QPoint at = menu->actionGeometry(a).center();
    QWindow* window = menu->windowHandle();
    QPointF global = menu->mapToGlobal(at);
    timestamp += 1000;
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, timestamp);
    timestamp += 10;
    qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, timestamp);
    return;
  }
  ADD_FAILURE() << "the open menu has no entry \"" << Caption << "\"";
}

void CloseMenu() {
  QMenu* menu = OpenMenu();
  if (menu == nullptr) {
    ADD_FAILURE() << "no popup menu is open";
    return;
  }
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(menu, &press);
  QApplication::processEvents();
}

std::vector<std::string> OpenMenuCaptions() {
  std::vector<std::string> captions;
  if (QMenu* menu = OpenMenu())
    for (QAction* a : menu->actions()) captions.push_back(a->isSeparator() ? "-" : FromQString(a->text()));
  return captions;
}

// ---- windows -----------------------------------------------------------------------------------

void CloseByFrame(TCustomForm* Form) {
  WidgetOf(Form)->close();
  QApplication::processEvents();
}

void ProcessEvents() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

bool SaveImage(const TWinControl* Control, const std::string& FileName) {
  QWidget* w = WidgetOf(Control);
  return w != nullptr && w->grab().save(ToQString(FileName), "PNG");
}

uint32_t PixelAt(const TWinControl* Control, int X, int Y) {
  QImage image = WidgetOf(Control)->grab().toImage();
  QColor c = image.pixelColor(X * image.width() / std::max(1, WidgetOf(Control)->width()),
                              Y * image.height() / std::max(1, WidgetOf(Control)->height()));
  return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

uint32_t ShownPixelAt(const TWinControl* Control, int X, int Y) {
  QWidget* top = ShownWindowOf(Control);
  if (top == nullptr) return 0;
  const QPoint at = top->mapFromGlobal(ScreenPoint(Control, X, Y).toPoint());
  const QImage image = top->screen()->grabWindow(top->winId(), at.x(), at.y(), 1, 1).toImage();
  if (image.isNull()) {
    ADD_FAILURE() << "the screen shows no pixel at " << X << "," << Y;
    return 0;
  }
  const QColor c = image.pixelColor(0, 0);
  return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

TScreenImage::TScreenImage(const TWinControl* Control) {
  QWidget* w = WidgetOf(Control);
  QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  width_ = w->width();
  height_ = w->height();
  scale_ = std::max(1, image.width() / std::max(1, width_));
  stride_ = image.width();
  pixels_.reserve(size_t(image.width()) * size_t(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      pixels_.push_back(uint32_t(qRed(line[x])) | (uint32_t(qGreen(line[x])) << 8) | (uint32_t(qBlue(line[x])) << 16));
  }
}

uint32_t TScreenImage::At(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= width_ || Y >= height_) {
    ADD_FAILURE() << "pixel " << X << "," << Y << " lies outside the " << width_ << " by " << height_ << " window";
    return 0;
  }
  return pixels_[size_t(Y * scale_) * size_t(stride_) + size_t(X * scale_)];
}

TCursor ShownCursor(const TWinControl* Control) {
  Qt::CursorShape shape = Control->Private()->Control->InputWidget()->cursor().shape();
  for (TCursor c : {crArrow, crCross, crIBeam, crSizeNESW, crSizeNS, crSizeNWSE, crSizeWE, crHSplit, crVSplit,
                    crHandPoint, crSizeAll, crHourGlass})
    if (ToQtCursor(c) == shape) return c;
  return crDefault;
}

bool IsFloatingWindowShown(const TWinControl* Control) {
  QWidget* w = WidgetOf(Control);
  return w != nullptr && w->isWindow() && w->isVisible();
}

// ---- time and failures -------------------------------------------------------------------------

TFakeTicks::TFakeTicks(uint32_t Start) : now_(Start) {
  SetTickCountSource([this] { return now_; });
}

TFakeTicks::~TFakeTicks() { SetTickCountSource(nullptr); }

TExceptionLog::TExceptionLog() : previous_(Application->OnException) {
  Application->OnException = TExceptionEvent::Of<&TExceptionLog::Record>(this);
}

TExceptionLog::~TExceptionLog() { Application->OnException = previous_; }

}  // namespace zedra::test
