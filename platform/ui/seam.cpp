// The seam between Qt's events and our message model.
//
// Sections: 1. the guard, the application object and conversions  2. widgets
//           3. the events being dispatched  4. mouse, keys, focus, paint  5. native processing
//           6. windows
#include "platform/ui/seam_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <cstdio>
#include <utility>

namespace zedra {

// ---- 1. the guard, the application object and conversions -------------------------------------

void HandleCurrentException(TObject* Sender) noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Application->HandleException(Sender, e);
  } catch (...) {
    Application->HandleException(Sender, Exception("Unknown failure"));
  }
}

namespace {

// The desktop's colours become the system colours of the class library.
void TakeSystemColors() {
  QPalette pal = QApplication::palette();
  auto rgb = [](const QColor& c) { return TColor(c.red() | (c.green() << 8) | (c.blue() << 16)); };
  std::vector<TColor> colors(SystemColorCount, clBlack);
  for (int i = 0; i < SystemColorCount; ++i) colors[size_t(i)] = ColorToRGB(SystemColor(i));
  colors[5] = rgb(pal.color(QPalette::Base));            // clWindow
  colors[8] = rgb(pal.color(QPalette::Text));            // clWindowText
  colors[13] = rgb(pal.color(QPalette::Highlight));      // clHighlight
  colors[14] = rgb(pal.color(QPalette::HighlightedText));
  colors[15] = rgb(pal.color(QPalette::Button));         // clBtnFace
  colors[16] = rgb(pal.color(QPalette::Dark));           // clBtnShadow
  colors[17] = rgb(pal.color(QPalette::Disabled, QPalette::Text));
  colors[18] = rgb(pal.color(QPalette::ButtonText));
  colors[20] = rgb(pal.color(QPalette::Light));          // clBtnHighlight
  colors[21] = rgb(pal.color(QPalette::Shadow));         // cl3DDkShadow
  colors[22] = rgb(pal.color(QPalette::Midlight));       // cl3DLight
  colors[23] = rgb(pal.color(QPalette::ToolTipText));
  colors[24] = rgb(pal.color(QPalette::ToolTipBase));
  SetSystemColorPalette(colors);
}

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

void InstallPressFilter() { qApp->installEventFilter(new TPressFilter(qApp)); }

}  // namespace

void EnsureQtApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char arg0[] = "zedra";
  static char* argv[] = {arg0, nullptr};
  new QApplication(argc, argv);
  TakeSystemColors();
  InstallPressFilter();
}

void StartQtApplication(int& argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) return;
  new QApplication(argc, argv);
  TakeSystemColors();
  InstallPressFilter();
}

QColor ToQColor(TColor Color) {
  if (Color == clNone) return QColor(0, 0, 0, 0);
  int32_t c = ColorToRGB(Color == clDefault ? clWindow : Color);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont ToQFont(const TFont& Font) {
  QFont f = QApplication::font();
  // The class library's default face is not on this system; the desktop's sans face stands in.
  if (Font.GetName() != "MS Sans Serif") f.setFamily(ToQString(Font.GetName()));
  f.setPixelSize(std::max(1, std::abs(Font.GetHeight())));
  TFontStyles s = Font.GetStyle();
  f.setBold(s.Contains(fsBold));
  f.setItalic(s.Contains(fsItalic));
  f.setUnderline(s.Contains(fsUnderline));
  f.setStrikeOut(s.Contains(fsStrikeOut));
  if (Font.GetPitch() == fpFixed) f.setFixedPitch(true);
  return f;
}

Qt::CursorShape ToQtCursor(TCursor Cursor) {
  switch (Cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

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
  TWinControlPrivate* d = cursorTarget->Private();
  d->Control->InputWidget()->setCursor(Cursor == crDefault ? d->NativeCursor : ToQtCursor(Cursor));
}

// ---- 2. widgets --------------------------------------------------------------------------------

TWinControlPrivate::TWinControlPrivate(TWinControl* control, TWidgetKind kind) : Kind(kind) {
  switch (kind) {
    case TWidgetKind::Form: Control = new TControlWidget<QWidget>(nullptr, Qt::Window); break;
    case TWidgetKind::Edit: Control = new TControlWidget<QLineEdit>(); break;
    case TWidgetKind::Memo: Control = new TScrollControlWidget<QPlainTextEdit>(); break;
    case TWidgetKind::ListBox: Control = new TScrollControlWidget<QListWidget>(); break;
    case TWidgetKind::Button: Control = new TControlWidget<QPushButton>(); break;
    case TWidgetKind::CheckBox: Control = new TControlWidget<QCheckBox>(); break;
    default: Control = new TControlWidget<QWidget>(); break;
  }
  Widget = Control->Widget();
  Control->Control = control;
  Widget->setMouseTracking(true);
  Control->InputWidget()->setMouseTracking(true);
  NativeCursor = Control->InputWidget()->cursor().shape();
  Widget->setAttribute(Qt::WA_DeleteOnClose, false);
  Widget->hide();
}

TWinControlPrivate::~TWinControlPrivate() {
  Control->Control = nullptr;
  if (DispatchDepth > 0) {
    // Its own event is still running: the widget goes once that has returned.
    Widget->hide();
    Widget->setParent(nullptr);
    Widget->deleteLater();
  } else {
    delete Widget;
  }
}

namespace {
// The pixels that a frame inverts: a band of its pen's width inside its rectangle.
QRegion FrameBand(const TOverlayFrame& f) {
  QRect outer = ToQRect(f.Rect);
  return QRegion(outer).subtracted(QRegion(outer.adjusted(f.PenWidth, f.PenWidth, -f.PenWidth, -f.PenWidth)));
}
}  // namespace

TOverlayWidget::TOverlayWidget(QWidget* parent, const TWinControl* owner) : QWidget(parent), owner_(owner) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void TOverlayWidget::FrameToggled(const TOverlayFrame& F) {
  if (owner_->OverlayFrames().empty()) {
    // The layer goes once the running event is over: a frame erased and drawn again at once (a
    // move) would otherwise take a new picture of the window each time.
    update(FrameBand(F));
    QTimer::singleShot(0, this, [this] {
      if (!owner_->OverlayFrames().empty()) return;
      hide();
      snapshot_ = QPixmap();
    });
    return;
  }
  raise();
  if (isHidden()) {
    TakeSnapshot();
    show();
    return;
  }
  // As for the controls: many bands are marked as the whole layer.
  constexpr int kMostBands = 32;
  if (++pendingBands_ > kMostBands) update();
  else update(FrameBand(F));
}

void TOverlayWidget::HostResized() {
  if (isHidden()) return;
  TakeSnapshot();
  show();
  update();
}

void TOverlayWidget::TakeSnapshot() {
  hide();
  setGeometry(parentWidget()->rect());
  snapshot_ = parentWidget()->grab();
}

void TOverlayWidget::paintEvent(QPaintEvent*) {
  pendingBands_ = 0;
  QPainter p(this);
  p.drawPixmap(0, 0, snapshot_);
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  for (const TOverlayFrame& f : owner_->OverlayFrames()) {
    p.setClipRegion(FrameBand(f));
    p.fillRect(ToQRect(f.Rect), Qt::black);
  }
}

TWinControl* ControlOfWidget(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget())
    if (auto* cw = dynamic_cast<IControlWidget*>(w); cw != nullptr && cw->Control != nullptr) return cw->Control;
  return nullptr;
}

// ---- 3. the events being dispatched ------------------------------------------------------------

namespace {

// The Qt event whose messages are being dispatched, so that the default processing of exactly
// those messages can hand the event back to Qt.
struct TNativeContext {
  TWinControl* Control = nullptr;
  QEvent* Event = nullptr;
  TNative Native;
  const TMessage* Message = nullptr;
  // Keys: the character that the key types, 0 when none.
  char32_t Char = 0;
  Word Vk = 0;
  // Paint of a window that the window system paints itself.
  QWidget* Target = nullptr;
  QImage* Layer = nullptr;
  QPoint LayerOrigin{};  // where the layer lies in the target
  QPainter* LayerPainter = nullptr;
};

std::vector<TNativeContext*> contexts;

class TContextScope {
 public:
  explicit TContextScope(TNativeContext* c) { contexts.push_back(c); }
  ~TContextScope() { contexts.pop_back(); }
};

TNativeContext* FindContext(const TWinControl* control, const TMessage* message) {
  for (auto it = contexts.rbegin(); it != contexts.rend(); ++it)
    if ((*it)->Control == control && (message == nullptr || (*it)->Message == message)) return *it;
  return nullptr;
}

// Counts the events of a control in progress, so that a control freed meanwhile keeps its widget
// until they have returned.
class TDispatchScope {
 public:
  explicit TDispatchScope(TWinControl* c) : control_(c), life_(TControlSeam::Life(c)) { ++c->Private()->DispatchDepth; }
  ~TDispatchScope() {
    if (!life_.expired()) --control_->Private()->DispatchDepth;
  }

 private:
  TWinControl* control_;
  std::weak_ptr<char> life_;
};

// Runs an event's handling for the control, counted and guarded.
template <class F>
void Dispatch(TWinControl* c, F&& Body) {
  TDispatchScope scope(c);
  Guard(c, std::forward<F>(Body));
}

TShiftState ShiftOf(Qt::KeyboardModifiers m) {
  TShiftState s;
  if (m & Qt::ShiftModifier) s.Include(ssShift);
  if (m & Qt::ControlModifier) s.Include(ssCtrl);
  if (m & Qt::AltModifier) s.Include(ssAlt);
  return s;
}

Qt::KeyboardModifiers ModifiersOf(TShiftState s) {
  Qt::KeyboardModifiers m;
  if (s.Contains(ssShift)) m |= Qt::ShiftModifier;
  if (s.Contains(ssCtrl)) m |= Qt::ControlModifier;
  if (s.Contains(ssAlt)) m |= Qt::AltModifier;
  return m;
}

struct TKeyPair {
  int Qt;
  Word Vk;
};

constexpr TKeyPair keyTable[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Equal, 0xBB},        {Qt::Key_Plus, 0xBB},          {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Period, 0xBE},        {Qt::Key_Slash, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},    {Qt::Key_BracketLeft, 0xDB},   {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};

Word VkOfQtKey(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return Word('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return Word('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return Word(VK_F1 + (key - Qt::Key_F1));
  for (const TKeyPair& k : keyTable)
    if (k.Qt == key) return k.Vk;
  return 0;
}

int QtKeyOfChar(char32_t ch) {
  switch (ch) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: return int(QChar::toUpper(ch));
  }
}

// The character that a key event types, as the window system would send it; 0 for none.
char32_t CharOf(const QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  QList<uint> text = e->text().toUcs4();
  if (text.isEmpty()) return 0;
  char32_t ch = text.front();
  if (ch == 8 || ch == 9 || ch == 13 || ch == 27 || (ch >= 32 && ch != 127)) return ch;
  return 0;
}

uintptr_t MouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  uintptr_t f = 0;
  if (b & Qt::LeftButton) f |= MK_LBUTTON;
  if (b & Qt::RightButton) f |= MK_RBUTTON;
  if (b & Qt::MiddleButton) f |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) f |= MK_SHIFT;
  if (m & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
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

int QtKeyOfVk(Word vk) {
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
  for (const TKeyPair& k : keyTable)
    if (k.Vk == vk) return k.Qt;
  return Qt::Key_unknown;
}

// ---- 4. mouse, keys, focus, paint --------------------------------------------------------------

bool TControlSeam::Event(IControlWidget* w, QEvent* e, TNative native, bool input) {
  TWinControl* c = w->Control;
  if (c == nullptr) return native(e);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      Dispatch(c, [&] { Mouse(c, static_cast<QMouseEvent*>(e), native, input); });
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

void TControlSeam::Mouse(TWinControl* c, QMouseEvent* e, TNative native, bool input) {
  TPoint screen = FromQPoint(e->globalPosition().toPoint());
  lastCursorPos = screen;
  TControl* target = GetCaptureControl();
  if (target == nullptr) {
    TControl* child = c->ControlAtPos(c->ScreenToClient(screen), false);
    target = child != nullptr && !Is<TWinControl>(child) ? child : c;
  }
  std::weak_ptr<char> life = Life(target);
  TNativeContext ctx{target == c ? c : nullptr, e, native};
  TContextScope scope(&ctx);
  (void)input;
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
  std::weak_ptr<char> life = Life(c);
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
    life_ = TControlSeam::Life(lost);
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

void TControlSeam::InvalidateRect(QWidget* widget, TWinControlPrivate* d, const TRect& rect) {
  constexpr int kMostRectangles = 32;
  if (++d->PendingUpdates > kMostRectangles) widget->update();
  else widget->update(ToQRect(rect));
}

void TControlSeam::Paint(TWinControl* c, QEvent* e, TNative native, bool input) {
  c->Private()->PendingUpdates = 0;
  IControlWidget* w = c->Private()->Control;
  QWidget* target = input ? w->InputWidget() : w->Widget();
  QPoint offset = input ? w->InputWidget()->mapTo(w->Widget(), QPoint(0, 0)) : QPoint(0, 0);
  std::unique_ptr<TCanvas> temporary;
  TCanvas* canvas = c->WindowCanvas();
  if (canvas == nullptr) {
    temporary = std::make_unique<TCanvas>();
    canvas = temporary.get();
  }
  TNativeContext ctx{c, e, native};
  ctx.Target = target;
  TContextScope scope(&ctx);
  TWidgetKind kind = c->Private()->Kind;
  if (kind == TWidgetKind::Custom || kind == TWidgetKind::Form) {
    QPainter p(target);
    if (!c->GetControlStyle().Contains(csOpaque)) p.fillRect(target->rect(), ToQColor(c->GetColor()));
    {
      TCanvasBinding binding(canvas, &p);
      TMessage m{WM_PAINT, reinterpret_cast<uintptr_t>(canvas), 0, 0};
      ctx.Message = &m;
      c->WindowProc(m);
    }
    PaintControls(c, p);
    return;
  }
  // The window system paints its own control; what our code draws collects on a layer that goes
  // over it: before its painting only where the canvas excluded the clip, afterwards everywhere.
  // The layer covers only the area being painted, so a huge control costs what the screen shows.
  const QRect area = static_cast<QPaintEvent*>(e)->rect();
  QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter lp(&layer);
  lp.translate(-offset - area.topLeft());
  ctx.Layer = &layer;
  ctx.LayerOrigin = area.topLeft();
  ctx.LayerPainter = &lp;
  {
    TCanvasBinding binding(canvas, &lp);
    TMessage m{WM_PAINT, reinterpret_cast<uintptr_t>(canvas), 0, 0};
    ctx.Message = &m;
    c->WindowProc(m);
  }
  lp.end();
  QPainter p(target);
  p.drawImage(area.topLeft(), layer);
}

void TControlSeam::PaintControls(TWinControl* control, QPainter& painter) {
  for (TControl* child : control->controls_) {
    auto* g = As<TGraphicControl>(child);
    if (g == nullptr || !g->GetVisible() || g->GetBoundsRect().IsEmpty()) continue;
    PaintGraphic(g, painter);
  }
}

void TControlSeam::PaintGraphic(TGraphicControl* control, QPainter& painter) {
  painter.save();
  painter.translate(control->GetLeft(), control->GetTop());
  painter.setClipRect(QRect(0, 0, control->GetWidth(), control->GetHeight()), Qt::IntersectClip);
  {
    TCanvasBinding binding(control->GetCanvas(), &painter);
    Guard(control, [&] { control->Paint(); });
  }
  painter.restore();
}

// ---- 5. native processing ----------------------------------------------------------------------

namespace {

// The window system's own painting of a window that paints itself (the context has a layer):
// what the control drew so far shows only where its clip was excluded.
void NativePaint(TNativeContext& ctx, IControlWidget* w, const TMessage& message) {
  if (ctx.LayerPainter == nullptr) return;
  auto* canvas = reinterpret_cast<TCanvas*>(message.WParam);
  QRegion excluded = canvas != nullptr ? canvas->Private()->Excluded : QRegion();
  ctx.Native(ctx.Event);
  if (!excluded.isEmpty()) {
    QPainter p(ctx.Target);
    p.setClipRegion(excluded.translated(-ctx.Target->mapTo(w->Widget(), QPoint(0, 0))));
    p.drawImage(ctx.LayerOrigin, *ctx.Layer);
  }
  // The layer starts afresh.
  ctx.LayerPainter->save();
  ctx.LayerPainter->resetTransform();
  ctx.LayerPainter->setClipping(false);
  ctx.LayerPainter->setCompositionMode(QPainter::CompositionMode_Source);
  ctx.LayerPainter->fillRect(ctx.Layer->rect(), Qt::transparent);
  ctx.LayerPainter->restore();
}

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
  Qt::MouseButtons buttons;
  if (message.WParam & MK_LBUTTON) buttons |= Qt::LeftButton;
  if (message.WParam & MK_RBUTTON) buttons |= Qt::RightButton;
  if (message.WParam & MK_MBUTTON) buttons |= Qt::MiddleButton;
  Qt::KeyboardModifiers mods;
  if (message.WParam & MK_SHIFT) mods |= Qt::ShiftModifier;
  if (message.WParam & MK_CONTROL) mods |= Qt::ControlModifier;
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

void TControlSeam::Native(TWinControl* control, TMessage& message) {
  IControlWidget* w = control->Private()->Control;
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
    w->InputWidget()->setCursor(control->Private()->NativeCursor);
  } else {
    control->TControl::DefaultHandler(message);
  }
}

// ---- 6. windows --------------------------------------------------------------------------------

void TControlSeam::ApplyTopLevelGeometry(TWinControl* control) {
  auto* form = As<TCustomForm>(control);
  if (form == nullptr) return;
  TPoint origin = form->ClientOrigin();
  TRect client = form->GetClientRect();
  QWidget* w = WidgetOf(form);
  QRect g(origin.X, origin.Y, client.Width(), client.Height());
  if (w->geometry() != g) w->setGeometry(g);
}

void TControlSeam::AdoptTopLevelGeometry(TCustomForm* form) {
  QWidget* w = WidgetOf(form);
  if (!w->isVisible()) return;
  QRect g = w->geometry();
  int fw = form->FrameWidth(), ch = form->CaptionHeight();
  TRect outer = Bounds(g.x() - fw, g.y() - fw - ch, g.width() + 2 * fw, g.height() + 2 * fw + ch);
  if (outer != form->GetBoundsRect()) form->SetBoundsRect(outer);
}

void TControlSeam::ApplyFloating(TWinControl* control) {
  QWidget* w = WidgetOf(control);
  bool visible = control->GetVisible();
  w->hide();
  if (control->GetFloating()) {
    // The tool-tip kind: some window systems (the offscreen one among them) activate every other
    // window that shows, which would take the keyboard from the control that opened it.
    w->setParent(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setGeometry(ToQRect(control->GetBoundsRect()));
    w->setVisible(visible);
  } else {
    TWinControl* parent = control->GetParent();
    w->setParent(parent != nullptr ? WidgetOf(parent) : nullptr, Qt::Widget);
    w->setGeometry(ToQRect(control->GetBoundsRect()));
    if (parent != nullptr) w->setVisible(visible);
  }
}

}  // namespace zedra
