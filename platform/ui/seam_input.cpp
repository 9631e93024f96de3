// Qt's input and focus events become our messages; our default processing of a message hands
// the event back to Qt, or one made from the message.
//
// Sections: 1. the pointer  2. presses that move the focus  3. the events being dispatched
//           4. mouse, keys, focus  5. native processing
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

#include <memory>
#include <vector>

#include "platform/ui/seam_events_p.h"

namespace zedra {

// ---- 1. the pointer ----------------------------------------------------------------------------

namespace {
TPoint lastCursorPos;
TWinControl* cursorTarget = nullptr;
}  // namespace

TPoint GetCursorPos() { return lastCursorPos; }

int16_t GetKeyState(int VirtKey) {
  const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  bool held = false;
  switch (VirtKey) {
    case VK_SHIFT: held = keys.testFlag(Qt::ShiftModifier); break;
    case VK_CONTROL: held = keys.testFlag(Qt::ControlModifier); break;
    case VK_MENU: held = keys.testFlag(Qt::AltModifier); break;
    case VK_LBUTTON: held = buttons.testFlag(Qt::LeftButton); break;
    case VK_RBUTTON: held = buttons.testFlag(Qt::RightButton); break;
    case VK_MBUTTON: held = buttons.testFlag(Qt::MiddleButton); break;
    default: break;
  }
  return held ? int16_t(-0x8000) : int16_t(0);
}

void SetCursorShape(TCursor Cursor) {
  if (cursorTarget == nullptr) return;
  TWindowHandle* h = cursorTarget->GetHandle();
  h->Control->InputWidget()->setCursor(Cursor == crDefault ? h->NativeCursor : ToQtCursor(Cursor));
}

// ---- 2. presses that move the focus ------------------------------------------------------------

namespace {

// The widget that a press at Local in Window lands on.
QWidget* WidgetUnderPress(QWindow* Window, QPointF Local) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() != Window) continue;
    QWidget* child = top->childAt(Local.toPoint());
    return child != nullptr ? child : top;
  }
  return nullptr;
}

// The widget that Qt gives the focus to for a press on W, as its click-focus rule finds it.
QWidget* ClickFocusTaker(QWidget* W) {
  for (; W != nullptr; W = W->parentWidget()) {
    if (W->isEnabled() && (W->focusPolicy() & Qt::ClickFocus)) return W;
    if (W->isWindow()) break;
  }
  return nullptr;
}

// Qt moves the focus for a press before the pressed control hears of it; the focused control
// gets its cancel-mode notice first, so that it leaves its mode while it still has the focus.
class TPressFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    const bool press = Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick;
    if (press && Event->spontaneous() && Watched->isWindowType()) {
      auto* e = static_cast<QMouseEvent*>(Event);
      NotifyFocused(WidgetUnderPress(static_cast<QWindow*>(Watched), e->position()));
    }
    return false;
  }

 private:
  static void NotifyFocused(QWidget* Pressed) {
    QWidget* taker = ClickFocusTaker(Pressed);
    QWidget* focus = QApplication::focusWidget();
    if (taker == nullptr || focus == nullptr || taker == focus || taker->focusProxy() == focus) return;
    TWinControl* focused = ControlOfWidget(focus);
    TWinControl* pressed = ControlOfWidget(Pressed);
    if (focused == nullptr || focused == pressed) return;
    Guard(focused, [&] { focused->Perform(CM_CANCELMODE, 0, reinterpret_cast<intptr_t>(pressed)); });
  }
};

}  // namespace

void InstallPressFilter() { qApp->installEventFilter(new TPressFilter(qApp)); }

// ---- 3. the events being dispatched ------------------------------------------------------------

namespace {
std::vector<TNativeContext*> contexts;
}  // namespace

TContextScope::TContextScope(TNativeContext* c) { contexts.push_back(c); }
TContextScope::~TContextScope() { contexts.pop_back(); }

TNativeContext* FindContext(const TWinControl* control, const TMessage* message) {
  for (auto it = contexts.rbegin(); it != contexts.rend(); ++it)
    if ((*it)->Control == control && (message == nullptr || (*it)->Message == message)) return *it;
  return nullptr;
}

namespace {

// The character that a key event types, as the window system would send it; 0 for none.
char32_t CharOf(const QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  QList<uint> text = e->text().toUcs4();
  if (text.isEmpty()) return 0;
  char32_t ch = text.front();
  if (ch == 8 || ch == 9 || ch == 13 || ch == 27 || (ch >= 32 && ch != 127)) return ch;
  return 0;
}

uint32_t ButtonMessage(Qt::MouseButton b, QEvent::Type type, bool doubles) {
  int base;
  switch (b) {
    case Qt::LeftButton: base = WM_LBUTTONDOWN; break;
    case Qt::RightButton: base = WM_RBUTTONDOWN; break;
    case Qt::MiddleButton: base = WM_MBUTTONDOWN; break;
    default: return 0;
  }
  if (type == QEvent::MouseButtonRelease) return uint32_t(base + 1);
  if (type == QEvent::MouseButtonDblClick && doubles) return uint32_t(base + 2);
  return uint32_t(base);
}

bool IsKeyMessage(uint32_t msg) {
  return msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_CHAR || msg == WM_KEYUP || msg == WM_SYSKEYUP;
}

bool IsMouseMessage(uint32_t msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }

}  // namespace

// ---- 4. mouse, keys, focus ---------------------------------------------------------------------

bool TControlSeam::Event(IControlWidget* w, QEvent* e, TNative native, bool input) {
  TWinControl* c = w->Control;
  if (c == nullptr) return native(e);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      Dispatch(c, [&] { Mouse(c, static_cast<QMouseEvent*>(e), native); });
      e->accept();
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      Dispatch(c, [&] { Key(c, static_cast<QKeyEvent*>(e), native); });
      e->accept();
      return true;
    }
    case QEvent::Wheel: {
      // A sideways turn has no message: the widget's own handling, or Qt hands it to the parent.
      if (static_cast<QWheelEvent*>(e)->angleDelta().y() == 0) return native(e);
      Dispatch(c, [&] { Wheel(c, static_cast<QWheelEvent*>(e), native); });
      // The message model has handed the turn on to the parents already.
      e->accept();
      return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      Dispatch(c, [&] { Focus(c, e, native); });
      return true;
    case QEvent::Paint:
      Dispatch(c, [&] { Paint(c, e, native, input); });
      return true;
    case QEvent::Leave:
      Dispatch(c, [&] { c->Perform(CM_MOUSELEAVE, 0, 0); });
      return native(e);
    case QEvent::WindowDeactivate:
      // A window that loses the activation takes the mouse mode of its controls along.
      if (TControl* captured = GetCaptureControl(); captured != nullptr && GetParentForm(captured) == c) {
        Dispatch(c, [&] {
          captured->Perform(WM_CANCELMODE, 0, 0);
          SetCaptureControl(nullptr);
        });
      }
      return native(e);
    case QEvent::ContextMenu:
      // The menu opens on the right button's release, through WM_CONTEXTMENU.
      e->accept();
      return true;
    case QEvent::Resize:
    case QEvent::Move: {
      bool result = native(e);
      if (auto* form = As<TCustomForm>(c); form != nullptr && !input)
        Dispatch(c, [&] { AdoptTopLevelGeometry(form); });
      return result;
    }
    case QEvent::Close:
      if (auto* form = As<TCustomForm>(c)) {
        e->ignore();
        Dispatch(c, [&] { form->Close(); });
        return true;
      }
      return native(e);
    default:
      return native(e);
  }
}

void TControlSeam::Mouse(TWinControl* c, QMouseEvent* e, TNative native) {
  TPoint screen = FromQPoint(e->globalPosition().toPoint());
  lastCursorPos = screen;
  TControl* target = GetCaptureControl();
  if (target == nullptr) {
    TControl* child = c->ControlAtPos(c->ScreenToClient(screen), false);
    target = child != nullptr && !Is<TWinControl>(child) ? child : c;
  }
  std::weak_ptr<char> life = target->GetLife();
  TNativeContext ctx{target == c ? c : nullptr, e, native};
  TContextScope scope(&ctx);
  uint32_t msg;
  if (e->type() == QEvent::MouseMove) {
    if (GetCaptureControl() == nullptr) {
      TMessage sc{WM_SETCURSOR, 0, MakeLParam(screen.X, screen.Y), 0};
      TWinControl* previous = cursorTarget;
      cursorTarget = c;
      c->WindowProc(sc);
      cursorTarget = previous;
      if (life.expired()) return;
    }
    msg = WM_MOUSEMOVE;
  } else {
    msg = ButtonMessage(e->button(), e->type(), target->GetControlStyle().Contains(csDoubleClicks));
    if (msg == 0) return;
  }
  TPoint p = target->ScreenToClient(screen);
  TMessage m{msg, MouseFlags(e->buttons(), e->modifiers()), MakeLParam(p.X, p.Y), 0};
  ctx.Message = &m;
  target->WindowProc(m);
  if (msg == WM_RBUTTONUP && !life.expired()) target->Perform(WM_CONTEXTMENU, 0, MakeLParam(screen.X, screen.Y));
}

void TControlSeam::Key(TWinControl* c, QKeyEvent* e, TNative native) {
  std::weak_ptr<char> life = c->GetLife();
  TShiftState shift = ShiftOf(e->modifiers());
  intptr_t keyData = ShiftStateToKeyData(shift);
  Word vk = VkOfQtKey(e->key());
  TNativeContext ctx{c, e, native};
  ctx.Vk = vk;
  TContextScope scope(&ctx);
  if (e->type() == QEvent::KeyRelease) {
    if (vk == 0) {
      native(e);
      return;
    }
    TMessage m{shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, vk, keyData, 0};
    ctx.Message = &m;
    c->WindowProc(m);
    return;
  }
  // Escape ends the mouse mode of a held button, as the window system's own drag loops do.
  if (vk == VK_ESCAPE) {
    if (TControl* captured = GetCaptureControl()) {
      captured->Perform(WM_CANCELMODE, 0, 0);
      SetCaptureControl(nullptr);
      return;
    }
  }
  char32_t ch = CharOf(e);
  ctx.Char = ch;
  if (vk == 0 && ch == 0) {
    native(e);
    return;
  }
  bool tab = vk == VK_TAB;
  bool arrow = vk >= VK_LEFT && vk <= VK_DOWN;
  bool dialogKey = vk == VK_RETURN || vk == VK_ESCAPE;
  if (tab && shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    // Ctrl+Tab is the window's, also in a control that keeps Tab for itself.
    if (TCustomForm* form = GetParentForm(c)) form->Perform(CM_DIALOGKEY, vk, keyData);
    return;
  }
  if (tab || arrow || dialogKey) {
    intptr_t code = c->Perform(WM_GETDLGCODE, vk, 0);
    bool wanted = (code & DLGC_WANTALLKEYS) || (tab && (code & DLGC_WANTTAB)) || (arrow && (code & DLGC_WANTARROWS));
    if (!wanted) {
      if (dialogKey && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
        if (TCustomForm* form = GetNearestForm(c); form != nullptr && form->Perform(CM_DIALOGKEY, vk, keyData) != 0)
          return;
        if (life.expired()) return;
      }
      if (tab) {
        // The window system moves the focus.
        native(e);
        return;
      }
    }
  }
  if (vk != 0) {
    TMessage m{shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, keyData, 0};
    ctx.Message = &m;
    c->WindowProc(m);
    if (life.expired()) return;
    // Alt and a letter or digit that the control left: the control whose caption marks it.
    const bool accelKey = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    if (m.WParam != 0 && accelKey && shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
      if (TCustomForm* form = GetNearestForm(c)) form->Perform(CM_DIALOGCHAR, vk, keyData);
      return;
    }
  }
  if (ch != 0) {
    TMessage m{WM_CHAR, ch, keyData, 0};
    ctx.Message = &m;
    c->WindowProc(m);
  }
}

void TControlSeam::Wheel(TWinControl* c, QWheelEvent* e, TNative native) {
  lastCursorPos = FromQPoint(e->globalPosition().toPoint());
  TNativeContext ctx{c, e, native};
  TContextScope scope(&ctx);
  TMessage m{WM_MOUSEWHEEL, MakeWheelWParam(e->angleDelta().y(), MouseFlags(e->buttons(), e->modifiers())),
             MakeLParam(lastCursorPos.X, lastCursorPos.Y), 0};
  ctx.Message = &m;
  c->WindowProc(m);
}

namespace {

// Qt names only the widget that gets the focus, at the moment the old one loses it: the loss is
// kept until the focus-in that follows at that widget, which then names the control that lost it.
class TFocusLoss {
 public:
  void Record(TWinControl* lost, QWidget* gainer) {
    lost_ = lost;
    life_ = lost->GetLife();
    gainer_ = gainer;
  }
  // The control that lost the focus to gainer, or nullptr when the focus came from elsewhere.
  TWinControl* TakeFor(const QWidget* gainer) {
    TWinControl* lost = gainer_ != nullptr && gainer_ == gainer && !life_.expired() ? lost_ : nullptr;
    *this = TFocusLoss();
    return lost;
  }

 private:
  TWinControl* lost_ = nullptr;
  std::weak_ptr<char> life_;
  QPointer<QWidget> gainer_;
};

TFocusLoss focusLoss;

}  // namespace

void TControlSeam::Focus(TWinControl* c, QEvent* e, TNative native) {
  TNativeContext ctx{c, e, native};
  TContextScope scope(&ctx);
  QWidget* now = QApplication::focusWidget();
  TWinControl* other;
  if (e->type() == QEvent::FocusOut) {
    other = ControlOfWidget(now);
    focusLoss.Record(c, now);
  } else {
    other = focusLoss.TakeFor(now);
  }
  if (other == c) other = nullptr;
  TMessage m{e->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS, reinterpret_cast<uintptr_t>(other), 0, 0};
  ctx.Message = &m;
  c->WindowProc(m);
}

// ---- 5. native processing ---------------------------------------------------------------------

namespace {

// A key message: the key event under way when it is the one the message came from, else one
// made from the message.
void NativeKey(TNativeContext* ctx, IControlWidget* w, const TMessage& message) {
  const uint32_t msg = message.Msg;
  auto* original = ctx != nullptr ? dynamic_cast<QKeyEvent*>(ctx->Event) : nullptr;
  if (msg == WM_KEYUP || msg == WM_SYSKEYUP) {
    if (original != nullptr) ctx->Native(original);
    return;
  }
  if (msg == WM_CHAR) {
    auto ch = char32_t(message.WParam);
    if (original != nullptr && ch == ctx->Char) {
      w->NativeKey(original);
    } else {
      QKeyEvent synth(QEvent::KeyPress, QtKeyOfChar(ch), ModifiersOf(KeyDataToShiftState(message.LParam)),
                      QString::fromUcs4(&ch, 1));
      w->NativeKey(&synth);
    }
    return;
  }
  // Key down: a key that types a character is edited with its WM_CHAR.
  auto vk = Word(message.WParam);
  if (original != nullptr && vk == ctx->Vk) {
    if (ctx->Char == 0) w->NativeKey(original);
    return;
  }
  QKeyEvent synth(QEvent::KeyPress, QtKeyOfVk(vk), ModifiersOf(KeyDataToShiftState(message.LParam)));
  w->NativeKey(&synth);
}

// A mouse message: the event under way, or one made from the message.
void NativeMouse(TNativeContext* ctx, IControlWidget* w, const TWinControl* control, const TMessage& message) {
  if (ctx != nullptr) {
    ctx->Native(ctx->Event);
    return;
  }
  const uint32_t msg = message.Msg;
  QWidget* iw = w->InputWidget();
  TPoint p = LParamPoint(message.LParam);
  QPoint local = ToQPoint(p) - iw->mapTo(w->Widget(), QPoint(0, 0));
  QPoint global = ToQPoint(control->ClientToScreen(p));
  Qt::MouseButtons buttons = ButtonsOfMouseFlags(message.WParam);
  Qt::KeyboardModifiers mods = ModifiersOfMouseFlags(message.WParam);
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton button = Qt::NoButton;
  if (msg != WM_MOUSEMOVE) {
    int k = int(msg - WM_LBUTTONDOWN) % 3;
    int b = int(msg - WM_LBUTTONDOWN) / 3;
    button = b == 0 ? Qt::LeftButton : b == 1 ? Qt::RightButton : Qt::MiddleButton;
    type = k == 0 ? QEvent::MouseButtonPress : k == 1 ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
  }
  QMouseEvent synth(type, QPointF(local), QPointF(global), button, buttons, mods);
  w->NativeInputEvent(&synth);
}

// The window's own scrolling, if it has any; a turn that it leaves goes on to the parent window,
// as the window system does.
void NativeWheel(TNativeContext* ctx, TWinControl* control, TMessage& message) {
  if (ctx != nullptr) {
    ctx->Event->ignore();
    ctx->Native(ctx->Event);
    if (ctx->Event->isAccepted()) {
      message.Result = 1;
      return;
    }
  }
  TWinControl* parent = control->GetParent();
  if (parent != nullptr && !control->GetFloating())
    message.Result = parent->Perform(WM_MOUSEWHEEL, message.WParam, message.LParam);
}

}  // namespace

void seam::DefWindowProc(TWinControl* control, TMessage& message) {
  IControlWidget* w = control->GetHandle()->Control;
  const uint32_t msg = message.Msg;
  if (msg == WM_PAINT) {
    TNativeContext* ctx = FindContext(control, nullptr);
    if (ctx != nullptr && ctx->Event->type() == QEvent::Paint) NativePaint(*ctx, w, message);
    return;
  }
  TNativeContext* ctx = FindContext(control, &message);
  if (IsKeyMessage(msg)) {
    NativeKey(ctx, w, message);
  } else if (IsMouseMessage(msg)) {
    NativeMouse(ctx, w, control, message);
  } else if (msg == WM_MOUSEWHEEL) {
    NativeWheel(ctx, control, message);
  } else if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) {
    if (ctx != nullptr) ctx->Native(ctx->Event);
  } else if (msg == WM_SETCURSOR) {
    w->InputWidget()->setCursor(control->GetHandle()->NativeCursor);
  } else {
    control->TControl::DefaultHandler(message);
  }
}

}  // namespace zedra
