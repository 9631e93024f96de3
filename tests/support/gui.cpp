/*
 * Drives the program's windows in tests as a person would, with mouse, wheel, key, dialog and menu
 * input, and reads back what the windows then show. Control coordinates become screen points, and
 * presses, moves and releases enter through Qt's window-system input, sharing one set of held
 * buttons and one artificial clock. Because a modal loop blocks its caller, answers to modal
 * windows and menus are queued beforehand; a zero-delay timer polls from inside the loop and runs
 * the front action once its window is there, while a watchdog ends loops left open. The rest
 * captures pixels, replaces the tick source and exception handler, and makes files for tests.
 */
#include "tests/support/gui.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <deque>

#include "platform/ui/seam_widgets_p.h"
#include "platform/ui/stdctrls.h"

QT_BEGIN_NAMESPACE
// Qt's entry for input from the window system, which its own test library uses as well.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace zedra::test {

namespace {

// The buttons that are down between calls. Moves and wheel turns report them, so a Move after a
// Press is seen as a drag.
Qt::MouseButtons held;
// The time stamped on mouse events, in milliseconds. It only grows, and the gap between two
// presses decides whether Qt reports a double-click.
int timestamp = 1000;

Qt::MouseButton QtButton(TMouseButton b) {
  return b == mbRight ? Qt::RightButton : b == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

// The window that shows the control: its own, or its parent's for a graphic control.
QWidget* WindowWidgetOf(const TControl* c) {
  // A graphic control has no widget of its own, so the cast gives nullptr and the parent's widget
  // is taken instead.
  const TWinControl* w = As<TWinControl>(c);
  if (w == nullptr) w = c->GetParent();
  QWidget* widget = WidgetOf(w);
  return widget != nullptr ? widget->window() : nullptr;
}

// The shown window of the control; nullptr, failing the test, when it is not shown.
QWidget* ShownWindowOf(const TControl* c) {
  // The native window is checked as well as visibility: mouse events are addressed to a QWindow,
  // and a widget has none until it has been created on the platform.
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

// A mouse event at a screen point of a window.
void SendMouseAt(QWindow* window, QPointF global, Qt::MouseButton button, QEvent::Type type, TShiftState shift) {
  QPointF local = window->mapFromGlobal(global);
  // Qt expects the state after the event, so held changes before sending: a left press reports the
  // left button as down, and its release reports it as up.
  if (type == QEvent::MouseButtonPress) held |= button;
  if (type == QEvent::MouseButtonRelease) held &= ~Qt::MouseButtons(button);
  qt_handleMouseEvent(window, local, global, held, button, type, ModifiersOf(shift), timestamp);
  QApplication::processEvents();
}

// Hears when its control is freed (a press on a selection's grab handle may free the handle).
class TFreeWatch : public TComponent {
 public:
  explicit TFreeWatch(TControl* Control) : TComponent(nullptr), control_(Control) { Control->FreeNotification(this); }
  ~TFreeWatch() override {
    // A control that is already gone must not be touched; Notification has cleared the pointer by
    // then.
    if (control_ != nullptr) control_->RemoveFreeNotification(this);
  }
  bool Gone() const { return control_ == nullptr; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    // The control announces its own removal here. From now on its pointer is never used again, and
    // Gone answers true.
    if (Operation == opRemove && AComponent == control_) control_ = nullptr;
    TComponent::Notification(AComponent, Operation);
  }

 private:
  TControl* control_;
};

// The last press: where it went, and whether its control is still there.
struct TPressed {
  // Owns the registration with the pressed control. Assigning a fresh TPressed destroys the watch,
  // which unregisters it if the control still lives.
  std::unique_ptr<TFreeWatch> Watch;
  // May point at a freed control, so it is only compared by address and never followed.
  const TControl* Control = nullptr;
  // Becomes nullptr by itself when the window is destroyed, in which case later events of the
  // gesture are dropped.
  QPointer<QWindow> Window;
  QPointF Global;
  // The press point in the control's coordinates, matching Global on the screen. With a press at
  // 5,5 that lay at 105,205, a later move to 25,5 goes to 125,205 even though the control can no
  // longer convert it.
  int X = 0, Y = 0;
};
// Holds an entry from a press until the release that ends it; a default value means that no press
// is open.
TPressed pressed;
// Above 0 while the presses of one gesture (a double-click) follow each other: their releases end no press.
int pressesToFollow = 0;

// Every control-based press, move and release passes through here. The order matters: the freed
// case comes first because c must not be followed then, and only afterwards is the window looked
// up.
void SendMouse(TControl* c, int x, int y, Qt::MouseButton button, QEvent::Type type, TShiftState shift) {
  if (c == pressed.Control && pressed.Watch->Gone()) {
    // The press freed the control: what follows goes where the press went, as a person's does.
    if (pressed.Window != nullptr)
      SendMouseAt(pressed.Window, pressed.Global + QPointF(x - pressed.X, y - pressed.Y), button, type, shift);
    // The release closes the record in this branch too, or a new control at the same address would
    // be mistaken for the freed one.
    if (type == QEvent::MouseButtonRelease && pressesToFollow == 0) pressed = TPressed();
    return;
  }
  // A press ends with its release: a later control at the freed one's address is a control of its own.
  if (type == QEvent::MouseButtonRelease && pressesToFollow == 0) pressed = TPressed();
  QWidget* top = ShownWindowOf(c);
  if (top == nullptr) return;
  const QPointF global = ScreenPoint(c, x, y);
  // The record is made before the event is sent, since handling the event may already free the
  // control.
  if (type == QEvent::MouseButtonPress) {
    pressed.Watch = std::make_unique<TFreeWatch>(c);
    pressed.Control = c;
    pressed.Window = top->windowHandle();
    pressed.Global = global;
    pressed.X = x;
    pressed.Y = y;
  }
  SendMouseAt(top->windowHandle(), global, button, type, shift);
}

}  // namespace

void Press(TControl* Control, int X, int Y, TMouseButton Button, TShiftState Shift) {
  // A full second since the last event keeps this press from joining an earlier one into a
  // double-click.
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

void Drag(TControl* Control, int X, int Y, int DX, int DY, int Steps, TMouseButton Button, TShiftState Shift) {
  Press(Control, X, Y, Button, Shift);
  // Integer steps from the start point: DX 10 in 4 steps gives offsets 2, 5, 7 and 10, so the last
  // move always lands on the release point. With Steps 0 there are no moves, only the press and
  // the release.
  for (int i = 1; i <= Steps; ++i) Move(Control, X + DX * i / Steps, Y + DY * i / Steps, Shift);
  Release(Control, X + DX, Y + DY, Button, Shift);
}

void DoubleClick(TControl* Control, int X, int Y, TShiftState Shift) {
  // Keeps the record of the first press alive over its release. If that click frees the control,
  // the second press is still sent to the place of the first.
  ++pressesToFollow;
  Click(Control, X, Y, mbLeft, Shift);
  // Within the double-click time: the window system reports a double-click.
  timestamp += 10;
  // This press comes 20 ms after the first one: 10 to the release and 10 more here. Press would
  // add a second and turn it into two single clicks.
  SendMouse(Control, X, Y, Qt::LeftButton, QEvent::MouseButtonPress, Shift);
  // Lowered before the last release, so that this one does end the record.
  --pressesToFollow;
  Release(Control, X, Y, mbLeft, Shift);
}

void RightClick(TControl* Control, int X, int Y, TShiftState Shift) { Click(Control, X, Y, mbRight, Shift); }

void Wheel(TControl* Control, int X, int Y, int Delta, TShiftState Shift) {
  QWidget* top = ShownWindowOf(Control);
  if (top == nullptr) return;
  // The point is turned into screen coordinates first, because the widget that takes the wheel may
  // be another than the control's own, with its own origin.
  QPointF global = ScreenPoint(Control, X, Y);
  // The window system's delivery: the innermost widget under the pointer, then up its parents.
  QWidget* target = top->childAt(top->mapFromGlobal(global.toPoint()));
  if (target == nullptr) target = top;
  // Delta goes into the angle, where Qt counts 120 for one notch of a common wheel; the pixel
  // distance stays empty. Sending through QApplication lets a widget that ignores the event pass
  // it to its parent.
  QWheelEvent wheel(target->mapFromGlobal(global), global, QPoint(), QPoint(0, Delta), held, ModifiersOf(Shift),
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
  QApplication::processEvents();
}

// ---- keyboard ----------------------------------------------------------------------------------

TWinControl* FocusedControl() { return ControlOfWidget(QApplication::focusWidget()); }

namespace {

QString TextOfKey(Word key, TShiftState shift) {
  // Key combinations with Ctrl or Alt carry no text, so an edit does not insert a letter for a
  // shortcut.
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
  // The key codes of letters are their capitals in ASCII, and small letters lie 32 higher: 65 for
  // A becomes 97 for a. Digits give the digit even with Shift.
  if (key >= 'A' && key <= 'Z') return QString(QChar(shift.Contains(ssShift) ? key : key + 32));
  return {};
}

// Key events go straight to the widget, not through the window system, so the window need not be
// active. Without a control, the release goes to whichever widget has the focus after the press,
// which may be a different one.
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
  std::weak_ptr<char> life = Control != nullptr ? Control->GetLife() : std::weak_ptr<char>();
  SendKey(Control, QtKeyOfVk(Key), ModifiersOf(Shift), TextOfKey(Key, Shift));
  (void)life;
}

void TypeText(TWinControl* Control, const std::string& Text) {
  // Each byte is one Latin-1 character, so text beyond ASCII in UTF-8 would arrive as several
  // characters.
  for (char ch : Text) {
    QChar c = QChar::fromLatin1(ch);
    // Qt numbers letter keys from Key_A whatever their case, so c gives Key_A + 2, and the case
    // travels in the modifier and the text. Other characters use their own code, which is also
    // Qt's key code for printable ASCII.
    int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
    Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    SendKey(Control, key, mods, QString(c));
  }
}

// ---- modal windows and menus -------------------------------------------------------------------

namespace {

// What a scheduled action waits for.
enum class TWaitFor { ModalForm, Popup, StandardDialog, ModalWindow };

// Action gets the modal form it waited for, or nullptr where the window is a dialog or a menu.
struct TPending {
  TWaitFor WaitFor;
  std::function<void(TCustomForm*)> Action;
};

// Only the front entry is looked at. Actions therefore run in the order they were scheduled, even
// when the window of a later one is already open.
std::deque<TPending> pending;
// True while a Tick is queued, so that there is one timer at a time however often Schedule is
// called.
bool scheduled = false;
// True while an action runs. Its own event processing can enter Tick again, which must then not
// start the next action too early.
bool running = false;
// The modal window that was active when the running action started.
QWidget* runningOn = nullptr;
// Made at first use and owned by qApp; nullptr until something has been scheduled.
QTimer* watchdog = nullptr;

TCustomForm* InnermostModal() {
  // Searched from the end of the screen's list, so that of several modal forms the one listed last
  // is answered.
  for (int i = Screen->GetFormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->GetForms(i);
    if (f->GetModal() && f->GetVisible()) return f;
  }
  return nullptr;
}

// Gives nullptr for other popups as well, such as the list of a combo box.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// MessageDlg's box when it is shown modally, else nullptr.
QMessageBox* OpenMessageDlg() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // The object name tells this box apart from a message box that a file dialog raises.
  return box != nullptr && box->objectName() == "messageDlg" && box->isVisible() ? box : nullptr;
}

// MessageDlg's box; fails the test when none is open.
QMessageBox* RequiredMessageDlg() {
  QMessageBox* box = OpenMessageDlg();
  if (box == nullptr) ADD_FAILURE() << "no message dialog is open";
  return box;
}

// The file, colour or font dialog that is shown modally, MessageDlg's box, or a message box that
// a file dialog asks with; nullptr for none.
QDialog* OpenStandardDialog() {
  QWidget* w = QApplication::activeModalWidget();
  // The casts give nullptr for nullptr, so w is known to exist wherever it is followed. All
  // accepted classes derive from QDialog, which makes the static_cast below valid.
  bool standard = qobject_cast<QFileDialog*>(w) || qobject_cast<QColorDialog*>(w) || qobject_cast<QFontDialog*>(w) ||
                  OpenMessageDlg() != nullptr ||
                  (qobject_cast<QMessageBox*>(w) && qobject_cast<QFileDialog*>(w->parentWidget()));
  return standard && w->isVisible() ? static_cast<QDialog*>(w) : nullptr;
}

// A left click at a point of a window, through the window system's input path.
void ClickInWindow(QWindow* window, QPointF local, QPointF global) {
  // Leaves held alone and does not process events afterwards, unlike SendMouseAt: each click is
  // complete in itself, with its own press and release states.
  timestamp += 1000;
  qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, timestamp);
  timestamp += 10;
  qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, timestamp);
}

void ClickWidget(QWidget* w) {
  // The centre is given both in window and in screen coordinates. For a button of 80 by 24 it is
  // 39,11 in the button.
  QPoint center = w->rect().center();
  ClickInWindow(w->window()->windowHandle(), w->mapTo(w->window(), center), w->mapToGlobal(center));
}

// The open standard dialog of that class; fails the test when there is none.
template <class D>
D* StandardDialog(const char* what) {
  // An open dialog of another class counts as none, so a test that expects the wrong kind fails
  // here.
  auto* d = qobject_cast<D*>(OpenStandardDialog());
  if (d == nullptr) ADD_FAILURE() << "no " << what << " dialog is open";
  return d;
}

// Clicks a button of the dialog's button box, as a person ends it.
void ClickDialogButton(QDialog* dialog, QDialogButtonBox::StandardButton which) {
  // The search goes through all descendants and finds the box only in dialogs that Qt draws
  // itself, as a native one has no child widgets.
  auto* box = dialog->findChild<QDialogButtonBox*>();
  QPushButton* button = box != nullptr ? box->button(which) : nullptr;
  if (button == nullptr) {
    ADD_FAILURE() << "the dialog has no such button";
    return;
  }
  ClickWidget(button);
}

void Tick();

void Schedule() {
  if (scheduled) return;
  scheduled = true;
  // A zero delay fires at the next turn of whichever event loop is running, so it also fires
  // inside a modal loop that the test enters after scheduling.
  QTimer::singleShot(0, qApp, &Tick);
}

void Tick() {
  // Cleared first, because every Schedule below would otherwise do nothing and the polling would
  // stop.
  scheduled = false;
  if (pending.empty()) return;
  // An action's own events may run this timer; the next action waits until a modal window that
  // the running action opens is active, and then runs inside its loop.
  if (running && QApplication::activeModalWidget() == runningOn) {
    Schedule();
    return;
  }
  TPending& next = pending.front();
  // A standard dialog over a modal form is the window that a person answers first.
  const bool dialogOnTop =
      next.WaitFor == TWaitFor::ModalWindow && (OpenStandardDialog() != nullptr || OpenMenu() != nullptr);
  const bool formWanted = next.WaitFor == TWaitFor::ModalForm || next.WaitFor == TWaitFor::ModalWindow;
  // Stays nullptr when a dialog or menu lies on top, so the action is not handed the form beneath
  // it.
  TCustomForm* form = formWanted && !dialogOnTop ? InnermostModal() : nullptr;
  bool ready = false;
  switch (next.WaitFor) {
    case TWaitFor::ModalForm: ready = form != nullptr; break;
    case TWaitFor::Popup: ready = OpenMenu() != nullptr && OpenMenu()->isVisible(); break;
    case TWaitFor::StandardDialog: ready = OpenStandardDialog() != nullptr; break;
    case TWaitFor::ModalWindow:
      ready = form != nullptr || dialogOnTop || (OpenMenu() != nullptr && OpenMenu()->isVisible());
      break;
  }
  if (ready) {
    // Taken out of the queue before it runs. The action may schedule more, the watchdog may clear
    // the queue, and a nested Tick must find the next entry in front, not this one again. The
    // reference next is not valid after the pop.
    auto action = std::move(next.Action);
    pending.pop_front();
    // The next action may wait for a modal window that this one opens.
    if (!pending.empty()) Schedule();
    // Tick nests when an action opens a modal window: say action A runs on a form and opens a
    // message box, whose loop runs action B. Afterwards the outer values come back, so A again
    // counts as running on its form.
    bool outerRunning = running;
    QWidget* outerOn = runningOn;
    running = true;
    runningOn = QApplication::activeModalWidget();
    // An exception must not travel through Qt's event loop, and running has to be restored, so it
    // becomes a test failure here.
    try {
      action(form);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the scheduled action failed: " << e.what();
    }
    running = outerRunning;
    runningOn = outerOn;
  }
  // Reached also when the window was not there yet; this is what keeps the polling going until it
  // appears or the queue is cleared.
  if (!pending.empty()) Schedule();
}

// Ends modal loops and menus that nothing ends, so that a failing test does not hang.
void Watchdog() {
  if (watchdog == nullptr) {
    watchdog = new QTimer(qApp);
    watchdog->setSingleShot(true);
    QObject::connect(watchdog, &QTimer::timeout, [] {
    // All three kinds are looked at in one firing, since a dialog or a menu may lie over a modal
    // form. The queue is cleared each time, so that leftover actions do not run on some later
    // window.
    if (TCustomForm* f = InnermostModal()) {
      ADD_FAILURE() << "a modal form was still shown after 8 seconds";
      pending.clear();
      f->SetModalResult(mrAbort);
    }
    if (QDialog* d = OpenStandardDialog()) {
      ADD_FAILURE() << "a standard dialog was still shown after 8 seconds";
      pending.clear();
      d->reject();
    }
    if (QMenu* m = OpenMenu()) {
      ADD_FAILURE() << "a popup menu was still open after 8 seconds";
      pending.clear();
      m->close();
    }
    });
  }
  // Starting a running timer restarts it, so the 8 seconds count from the latest scheduling.
  watchdog->start(8000);
}

}  // namespace

void ForgetScheduled() {
  // A Tick may still be queued; it finds the queue empty and returns.
  pending.clear();
  if (watchdog != nullptr) watchdog->stop();
}

void WhenModal(std::function<void(TCustomForm*)> Action) {
  // Must be called before the code that shows the form, because that call does not return until
  // the form is closed.
  pending.push_back({TWaitFor::ModalForm, std::move(Action)});
  Schedule();
  Watchdog();
}

void WhenModalWindow(std::function<void(TCustomForm*)> Action) {
  // The action has to expect nullptr: that is what it gets when a standard dialog or a menu is
  // open rather than a form.
  pending.push_back({TWaitFor::ModalWindow, std::move(Action)});
  Schedule();
  Watchdog();
}

void WhenPopup(std::function<void()> Action) {
  // The wrapper drops the form argument, which is nullptr for this kind of wait.
  pending.push_back({TWaitFor::Popup, [a = std::move(Action)](TCustomForm*) { a(); }});
  Schedule();
  Watchdog();
}

void WhenStandardDialog(std::function<void()> Action) {
  pending.push_back({TWaitFor::StandardDialog, [a = std::move(Action)](TCustomForm*) { a(); }});
  Schedule();
  Watchdog();
}

std::string StandardDialogTitle() {
  QDialog* d = OpenStandardDialog();
  // Having no dialog is not a failure here, so a test can use the empty title to check that none
  // is open.
  return d != nullptr ? FromQString(d->windowTitle()) : "";
}

std::vector<std::string> FileDialogFilters() {
  std::vector<std::string> filters;
  if (auto* d = StandardDialog<QFileDialog>("file"))
    for (const QString& f : d->nameFilters()) filters.push_back(FromQString(f));
  return filters;
}

void PickFileName(const std::string& FileName) {
  auto* d = StandardDialog<QFileDialog>("file");
  if (d == nullptr) return;
  // This is the object name of the name box in Qt's own file dialog.
  auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
  if (edit == nullptr) {
    ADD_FAILURE() << "the file dialog has no file name box";
    return;
  }
  edit->setFocus();
  edit->setText(ToQString(FileName));
  // The box holds Save or Open depending on the dialog's mode, and asking it for the other one
  // would find no button.
  ClickDialogButton(d, d->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
}

void PickColor(TColor Color) {
  auto* d = StandardDialog<QColorDialog>("colour");
  if (d == nullptr) return;
  d->setCurrentColor(ToQColor(Color));
  ClickDialogButton(d, QDialogButtonBox::Ok);
}

TColor ShownColor() {
  auto* d = StandardDialog<QColorDialog>("colour");
  if (d == nullptr) return clNone;
  return FromQColor(d->currentColor());
}

void PickFont(const std::string& Name, int32_t Size, TFontStyles Style) {
  auto* d = StandardDialog<QFontDialog>("font");
  if (d == nullptr) return;
  // Size is taken as points, not pixels.
  QFont font(ToQString(Name), Size);
  font.setBold(Style.Contains(fsBold));
  font.setItalic(Style.Contains(fsItalic));
  font.setUnderline(Style.Contains(fsUnderline));
  font.setStrikeOut(Style.Contains(fsStrikeOut));
  d->setCurrentFont(font);
  ClickDialogButton(d, QDialogButtonBox::Ok);
}

void AnswerFileDialogQuestion(bool Yes) {
  auto* box = StandardDialog<QMessageBox>("file dialog's question");
  if (box != nullptr) ClickDialogButton(box, Yes ? QDialogButtonBox::Yes : QDialogButtonBox::No);
}

std::string FileDialogQuestion() {
  auto* box = qobject_cast<QMessageBox*>(OpenStandardDialog());
  return box != nullptr ? FromQString(box->text()) : "";
}

std::string MessageDlgText() {
  QMessageBox* box = OpenMessageDlg();
  return box != nullptr ? FromQString(box->text()) : "";
}

std::vector<std::string> MessageDlgButtons() {
  std::vector<std::string> captions;
  // The & that marks a shortcut letter is removed, so &Yes is reported as Yes.
  // PressMessageDlgButton compares in the same form.
  if (QMessageBox* box = OpenMessageDlg())
    for (QAbstractButton* b : box->buttons())
      captions.push_back(FromQString(QString(b->text()).remove('&')));
  return captions;
}

void PressMessageDlgButton(const std::string& Caption) {
  QMessageBox* box = RequiredMessageDlg();
  if (box == nullptr) return;
  for (QAbstractButton* b : box->buttons()) {
    if (QString(b->text()).remove('&') != ToQString(Caption)) continue;
    ClickWidget(b);
    return;
  }
  ADD_FAILURE() << "the message dialog has no button " << Caption;
}

void EscapeMessageDlg() {
  QMessageBox* box = RequiredMessageDlg();
  if (box == nullptr) return;
  // The box may not have taken the keyboard yet; the key reaches it through its focused button.
  QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
  // Only the press is sent: it is what closes the dialog, and the target may be gone once the
  // events have been processed.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QApplication::processEvents();
}

void CancelStandardDialog() {
  if (QDialog* d = OpenStandardDialog()) ClickDialogButton(d, QDialogButtonBox::Cancel);
  else ADD_FAILURE() << "no standard dialog is open";
}

void ChooseMenuItem(const std::string& Caption) {
  QMenu* menu = OpenMenu();
  if (menu == nullptr) {
    ADD_FAILURE() << "no popup menu is open";
    return;
  }
  for (QAction* a : menu->actions()) {
    // The caption is compared as it stands, so a & for the shortcut letter must be given too. The
    // first entry that matches is taken.
    if (a->isSeparator() || a->text() != ToQString(Caption)) continue;
    QPoint at = menu->actionGeometry(a).center();
    ClickInWindow(menu->windowHandle(), at, menu->mapToGlobal(at));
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
  // Sends the close event that the frame's button would send, so the form can still react to it or
  // refuse.
  WidgetOf(Form)->close();
  QApplication::processEvents();
}

void ProcessEvents() {
  QApplication::processEvents();
  // processEvents leaves out objects waiting from deleteLater, so their deletion is sent
  // explicitly. The second round handles what those deletions posted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

void ActivateAnotherWindow() {
  // Lives only inside this function: the other window takes the activation, the events of the
  // change are processed, and then the form is destroyed with its edit.
  TForm other(nullptr);
  other.SetBounds(500, 40, 200, 100);
  auto* edit = new TEdit(&other);
  edit->SetParent(&other);
  other.Show();
  edit->SetFocus();
  ProcessEvents();
}

bool SaveImage(const TWinControl* Control, const std::string& FileName) {
  return WidgetOf(Control) != nullptr && seam::SaveWindowImage(Control, FileName);
}

uint32_t PixelAt(const TWinControl* Control, int X, int Y) {
  QImage image = WidgetOf(Control)->grab().toImage();
  // On a scaled display the image has more pixels than the widget has units: with a width of 100
  // and an image of 200, X 30 reads column 60. The lower limit of 1 prevents a division by zero.
  return uint32_t(FromQColor(image.pixelColor(X * image.width() / std::max(1, WidgetOf(Control)->width()),
                                              Y * image.height() / std::max(1, WidgetOf(Control)->height()))));
}

uint32_t ShownPixelAt(const TWinControl* Control, int X, int Y) {
  QWidget* top = ShownWindowOf(Control);
  if (top == nullptr) return 0;
  const QPoint at = top->mapFromGlobal(ScreenPoint(Control, X, Y).toPoint());
  // Reads one pixel from the screen itself, whereas PixelAt lets the widget paint again into an
  // image.
  const QImage image = top->screen()->grabWindow(top->winId(), at.x(), at.y(), 1, 1).toImage();
  if (image.isNull()) {
    ADD_FAILURE() << "the screen shows no pixel at " << X << "," << Y;
    return 0;
  }
  return uint32_t(FromQColor(image.pixelColor(0, 0)));
}

TScreenImage::TScreenImage(const TWinControl* Control) {
  QWidget* w = WidgetOf(Control);
  // The fixed format has 32 bits for each pixel, which is what allows the rows to be read as QRgb
  // below.
  QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  width_ = w->width();
  height_ = w->height();
  scale_ = std::max(1, image.width() / std::max(1, width_));
  // Counted in pixels, not bytes: the rows are copied one after the other without padding.
  stride_ = image.width();
  pixels_.reserve(size_t(image.width()) * size_t(image.height()));
  // Colours are packed with red in the lowest byte, so red 1, green 2, blue 3 becomes 0x030201.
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
  // X and Y are in widget units. With scale 2 and stride 200, the point 3,4 is found at 8 * 200 +
  // 6 = 1606.
  return pixels_[size_t(Y * scale_) * size_t(stride_) + size_t(X * scale_)];
}

TCursor ShownCursor(const TWinControl* Control) {
  Qt::CursorShape shape = InputWidgetOf(Control)->cursor().shape();
  // Turns the shape back into a cursor by trying each one; where two map to the same Qt shape, the
  // earlier in this list is reported.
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
  // The source refers to this object, which is why the destructor has to take it away again.
  SetTickCountSource([this] { return now_; });
}

TFakeTicks::~TFakeTicks() { SetTickCountSource(nullptr); }

TExceptionLog::TExceptionLog() : previous_(Application->OnException) {
  // The handler is replaced for the lifetime of the log. Nested logs must end in reverse order, or
  // an ended one would be put back as the handler.
  Application->OnException = TExceptionEvent::Of<&TExceptionLog::Record>(this);
}

TExceptionLog::~TExceptionLog() { Application->OnException = previous_; }

// ---- picture files -----------------------------------------------------------------------------

TTempFolder::TTempFolder() {
  QTemporaryDir dir(QDir::tempPath() + "/zedra-test-XXXXXX");
  // The folder has to outlive this local object, so its removal is left to the destructor of
  // TTempFolder.
  dir.setAutoRemove(false);
  path_ = FromQString(dir.path());
}

TTempFolder::~TTempFolder() {
  // A test may have taken the rights away.
  QFile::setPermissions(ToQString(path_), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QDir(ToQString(path_)).removeRecursively();
}

uint32_t TestPatternColor(int X, int Y) {
  // Blocks of 8 by 8 pixels, each in one colour. For the point 20,9 the block is 2,1, which gives
  // red 80, green 60 and blue 200, together 0xC83C50. Red and green wrap at 256: block column 7
  // has red 280 - 256 = 24.
  uint32_t r = uint32_t(X / 8 * 40 % 256), g = uint32_t(Y / 8 * 60 % 256), b = uint32_t((X / 8 + Y / 8) % 2 * 200);
  return r | g << 8 | b << 16;
}

void WriteTestPicture(const std::string& FileName, int Width, int Height) {
  QImage image(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      uint32_t c = TestPatternColor(x, y);
      image.setPixel(x, y, qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
    }
  // Without a format name Qt chooses it by the file's extension. Quality 100 keeps the loss small
  // in formats that compress with loss, though their pixels may still differ slightly from the
  // pattern.
  if (!image.save(ToQString(FileName), nullptr, 100)) ADD_FAILURE() << "cannot write the test picture " << FileName;
}

std::unique_ptr<TBitmap> SolidBitmap(int Width, int Height, TColor Color) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(Width, Height);
  bitmap->GetCanvas()->GetBrush()->SetColor(Color);
  bitmap->GetCanvas()->FillRect(Rect(0, 0, Width, Height));
  return bitmap;
}

uint32_t GraphicPixel(const TGraphic* Graphic, int X, int Y) { return seam::ImagePixel(*Graphic->GetHandle(), X, Y); }

std::string FileBytes(const std::string& FileName) {
  QFile file(ToQString(FileName));
  // A file that cannot be opened and an empty one both give an empty string.
  if (!file.open(QIODevice::ReadOnly)) return "";
  return file.readAll().toStdString();
}

void WriteFileBytes(const std::string& FileName, const std::string& Bytes) {
  QFile file(ToQString(FileName));
  // Opening for writing empties an existing file first, so its old content is replaced and not
  // extended. Writing fewer bytes than given counts as a failure.
  if (!file.open(QIODevice::WriteOnly) || file.write(Bytes.data(), qint64(Bytes.size())) != qint64(Bytes.size()))
    ADD_FAILURE() << "cannot write " << FileName;
}

}  // namespace zedra::test
