/*
 * Implements the base behaviour of visual controls: bounds, layout, parenting, painting requests,
 * focus order, and mouse and keyboard input. A message enters through WindowProc, passes WndProc
 * and Dispatch to a handler that raises the events, and otherwise ends in DefaultHandler, which
 * for a windowed control hands it to the window system through the seam functions. Bounds changes
 * funnel into SetBounds, which can make the parent lay out its children, guarded by aligning_
 * against re-entry. One capture pointer is shared by all controls, and message handlers watch
 * life_ because an event handler may free the control they run on.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/publish_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

// The unnamed pointer parameter carries no value; its type picks the overload. The local static
// builds the description on the first call and later calls reuse it.
PTypeInfo ZedraTypeInfo(TCaption*) {
  static const PTypeInfo info = detail::MakeSimpleInfo(tkLString, "TCaption");
  return info;
}

ZEDRA_PUBLISH(TControl, "Controls") {
  p.Prop("Left", &TControl::GetLeft, &TControl::SetLeft)
      .Prop("Top", &TControl::GetTop, &TControl::SetTop)
      .Prop("Width", &TControl::GetWidth, &TControl::SetWidth)
      .Prop("Height", &TControl::GetHeight, &TControl::SetHeight)
      .Prop<TCursor>("Cursor", &TControl::GetCursor, &TControl::SetCursor, crDefault)
      .Prop("Hint", &TControl::GetHint, &TControl::SetHint);
}
ZEDRA_REGISTER_CLASS(TWinControl, "Controls")
ZEDRA_REGISTER_CLASS(TGraphicControl, "Controls")
ZEDRA_REGISTER_CLASS(TCustomControl, "Controls")

namespace {
// At most one control holds the capture. The pointer does not own it, so it is cleared when that
// control is destroyed or leaves its parent, directly or inside a container.
TControl* captureControl = nullptr;
}  // namespace

TControl* GetCaptureControl() { return captureControl; }
void SetCaptureControl(TControl* Control) { captureControl = Control; }

// Climbs to the topmost parent, so for a control on a form embedded in another form this gives the
// outer form. The result is null when the topmost control is no form.
TCustomForm* GetParentForm(const TControl* Control) {
  const TControl* c = Control;
  while (c != nullptr && c->GetParent() != nullptr) c = c->GetParent();
  return const_cast<TCustomForm*>(As<TCustomForm>(c));
}

// Stops at the first form on the way up, which may be Control itself; for an embedded form this
// differs from GetParentForm.
TCustomForm* GetNearestForm(const TControl* Control) {
  const TControl* c = Control;
  while (c != nullptr && !Is<TCustomForm>(c)) c = c->GetParent();
  return const_cast<TCustomForm*>(As<TCustomForm>(c));
}

// Only the first marked character counts. In "A && &B" the scan steps over the pair, then finds
// 'B' and compares it with VK. VK has to be the upper-case code, since only the caption's side is
// converted.
bool IsAccel(Word VK, const std::string& Caption) {
  // Testing i + 1 keeps a trailing '&' from reading past the end, and an empty caption never
  // enters the loop.
  for (size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != '&') continue;
    const char marked = Caption[++i];
    // "&&" shows one ampersand and marks nothing.
    if (marked != '&') return std::toupper(static_cast<unsigned char>(marked)) == VK;
  }
  return false;
}

// ---- TControl ----------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), font_(std::make_unique<TFont>()) {
  // A change made directly on the font object reaches the control through this event, so
  // FontChange can tell an own font from an inherited one.
  font_->OnChange = TNotifyEvent::Of<&TControl::FontChange>(this);
  // WindowProc is the replaceable entry for messages: Perform calls it, not WndProc, so a
  // substitute sees the messages first.
  WindowProc = TWndMethod::Of<&TControl::WndProc>(this);
}

TControl::~TControl() {
  // Goes first: handlers still on the call stack hold weak references to life_ and stop touching
  // the control once it has expired.
  life_.reset();
  if (captureControl == this) captureControl = nullptr;
  // The parent paints the area again: a graphic control's picture lives only on the parent.
  TControl::Invalidate();
  if (parent_ != nullptr) parent_->RemoveControl(this);
  font_->OnChange = nullptr;
}

void TControl::SetControlStyle(TControlStyle Value) {
  controlStyle_ = Value;
  // Only a windowed control has a window whose opacity must follow the style.
  if (auto* windowed = As<TWinControl>(this)) seam::SetWindowOpaque(windowed, Value.Contains(csOpaque));
}

// Positions are held within -MaxExtent to MaxExtent and sizes within 0 to MaxExtent, so a negative
// width becomes 0. Unchanged bounds return early, with no repaint, layout or event.
void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  ALeft = std::clamp(ALeft, -MaxExtent, MaxExtent);
  ATop = std::clamp(ATop, -MaxExtent, MaxExtent);
  AWidth = std::clamp(AWidth, 0, MaxExtent);
  AHeight = std::clamp(AHeight, 0, MaxExtent);
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  bool resized = AWidth != width_ || AHeight != height_;
  // Marks the old area while the fields still describe it; the second call below marks the new
  // one.
  Invalidate();
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  BoundsApplied(resized);
  Invalidate();
  // Bounds given by the parent's own layout must not become the new anchor reference, because
  // AlignAnchored computes from the reference taken before the parent changed size.
  if (parent_ != nullptr && !parent_->aligning_) UpdateAnchorRules();
  if (align_ != alNone) RequestAlign();
  // The event comes last, when bounds, window and layout are settled, and nothing here touches the
  // control after it.
  if (resized) Resize();
}

// A graphic control has no window to move; TWinControl overrides this to pass the bounds on and
// lay out its children.
void TControl::BoundsApplied(bool) {}

TRect TControl::GetClientRect() const { return Rect(0, 0, width_, height_); }

namespace {
// A client size with the frame around it, cut to the largest extent before the sum can overflow.
int32_t WithFrame(int32_t ClientSize, int32_t Frame) {
  // The sum is formed in 64 bits and a negative one becomes 0. A client size of 100 with a frame
  // of 4 gives 104.
  return int32_t(std::clamp<int64_t>(int64_t(ClientSize) + Frame, 0, TControl::MaxExtent));
}
}  // namespace

// The frame is what the present width has beyond the client width: with 104 and 100 it is 4, so
// asking for a client width of 200 sets the width to 204.
void TControl::SetClientWidth(int32_t Value) { SetWidth(WithFrame(Value, width_ - GetClientWidth())); }
void TControl::SetClientHeight(int32_t Value) { SetHeight(WithFrame(Value, height_ - GetClientHeight())); }

// Sums the offsets up the parent chain. A control at (5, 5) in a panel at (10, 20) on a floating
// window at (100, 100) starts at (115, 125); the floating window's override ends the climb.
TPoint TControl::ClientOrigin() const {
  TPoint origin = parent_ != nullptr ? parent_->ClientOrigin() : TPoint{};
  return {origin.X + left_, origin.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint Point) const {
  TPoint o = ClientOrigin();
  return {Point.X + o.X, Point.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint Point) const {
  TPoint o = ClientOrigin();
  return {Point.X - o.X, Point.Y - o.Y};
}

// The cycle test runs before anything changes, so a refused parent leaves the control where it
// was. A null parent just takes it out of its present one.
void TControl::SetParent(TWinControl* AParent) {
  if (AParent == parent_) return;
  for (TWinControl* p = AParent; p != nullptr; p = p->GetParent())
    if (p == this) throw EInvalidOperation("A control cannot have itself or a child as its parent");
  if (parent_ != nullptr) {
    // Has to come before the removal, because Invalidate needs parent_ to know where the old
    // picture is.
    Invalidate();
    parent_->RemoveControl(this);
  }
  if (AParent != nullptr) AParent->InsertControl(this);
  // From here on parent_ is the new parent: the control takes over its font if it follows the
  // parent's, and then measures its anchors against the new client size.
  ParentFontChanged();
  UpdateAnchorRules();
  // Only an aligned control changes the layout of its new siblings.
  if (align_ != alNone) RequestAlign();
  Invalidate();
}

void TControl::SetVisible(bool Value) {
  if (Value == visible_) return;
  // Invalidate ignores a hidden control, so the area is marked while visible_ is still true. When
  // showing, VisibleChanged marks it afterwards.
  if (!Value) Invalidate();
  visible_ = Value;
  VisibleChanged();
  if (align_ != alNone) RequestAlign();
}

void TControl::VisibleChanged() { Invalidate(); }

// The control and its ancestors must be visible up to the first form or floating window, where the
// climb ends. Without such an end the answer is false, even if visible_ is set.
bool TControl::IsShowing() const {
  if (!visible_) return false;
  if (const auto* w = As<TWinControl>(this); w != nullptr && (w->GetFloating() || Is<TCustomForm>(w)))
    return true;
  return parent_ != nullptr && parent_->IsShowing();
}

void TControl::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  enabled_ = Value;
  EnabledChanged();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == align_) return;
  align_ = Value;
  // Also needed when the value becomes alNone, since the aligned siblings may then take the space
  // it gave up.
  RequestAlign();
}

// Moves nothing now: the present bounds become the reference, and the new anchors take effect when
// the parent lays out its children.
void TControl::SetAnchors(TAnchors Value) {
  anchors_ = Value;
  UpdateAnchorRules();
}

void TControl::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  ColorChanged();
}

void TControl::SetFont(TFont* Value) {
  // The control keeps its own font object and takes over the value, so the caller's font is not
  // held; null is ignored.
  if (Value != nullptr) font_->Assign(Value);
}

void TControl::SetParentFont(bool Value) {
  parentFont_ = Value;
  ParentFontChanged();
}

// Copies the parent's font if the control follows it. Equal fonts return early, which also ends
// the spread down a branch that already matches.
void TControl::ParentFontChanged() {
  if (!parentFont_ || parent_ == nullptr || *font_ == *parent_->font_) return;
  // While the flag is set FontChange ignores the event raised by the copy; otherwise it would
  // clear parentFont_ and cut the tie to the parent. FontChanged is therefore called by hand
  // below.
  fontFromParent_ = true;
  font_->Assign(parent_->font_.get());
  fontFromParent_ = false;
  FontChanged();
}

void TControl::FontChange(TObject*) {
  if (fontFromParent_) return;
  // A change that did not come from the parent gives the control a font of its own, so later
  // changes of the parent's font pass it by.
  parentFont_ = false;
  FontChanged();
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == popupMenu_) return;
  if (popupMenu_ != nullptr) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = Value;
  // Asks to be told when the menu is freed; Notification then clears popupMenu_, so no dangling
  // pointer remains.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (Value == biDiMode_) return;
  biDiMode_ = Value;
  BiDiModeChanged();
}

void TControl::SetCaption(const std::string& Value) { SetTextBuf(Value); }

void TControl::SetTextBuf(const std::string& Value) {
  if (Value == caption_) return;
  caption_ = Value;
  TextChanged();
}

// The list runs from back to front, with the first graphicCount_ places held by graphic controls.
// A control moves only within its own group, because that boundary tells the kinds apart.
void TControl::BringToFront() {
  if (parent_ == nullptr) return;
  auto& list = parent_->controls_;
  bool windowed = Is<TWinControl>(this);
  // Windowed controls follow the graphic ones.
  auto pos = windowed ? list.end() - 1 : list.begin() + parent_->graphicCount_ - 1;
  auto it = std::find(list.begin(), list.end(), this);
  // Shifts the controls in between down by one and keeps their order: with graphic controls A, B,
  // C, bringing A to the front gives B, C, A.
  std::rotate(it, it + 1, pos + 1);
  if (windowed) seam::RaiseWindow(static_cast<TWinControl*>(this));
  Invalidate();
}

void TControl::SendToBack() {
  if (parent_ == nullptr) return;
  auto& list = parent_->controls_;
  bool windowed = Is<TWinControl>(this);
  auto pos = windowed ? list.begin() + parent_->graphicCount_ : list.begin();
  auto it = std::find(list.begin(), list.end(), this);
  // The mirror of BringToFront: the control lands on the first place of its group and those before
  // it move up, so A, B, C becomes C, A, B when C is sent back.
  std::rotate(pos, it, it + 1);
  if (windowed) seam::LowerWindow(static_cast<TWinControl*>(this));
  Invalidate();
}

// A graphic control is drawn on its parent, so its bounds, which are in the parent's client
// coordinates, are marked there. TWinControl marks its own window instead.
void TControl::Invalidate() {
  if (parent_ == nullptr || !visible_) return;
  seam::InvalidateRect(parent_, GetBoundsRect());
}

void TControl::Update() {
  if (parent_ != nullptr) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// Runs the handler at once and returns its result, which stays 0 if nobody sets it.
intptr_t TControl::Perform(uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
  TMessage m{Msg, WParam, LParam, 0};
  WindowProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE: WMMouseMove(Message); break;
    case WM_LBUTTONDOWN: WMLButtonDown(Message); break;
    case WM_LBUTTONUP: WMLButtonUp(Message); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); break;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); break;
    case WM_RBUTTONUP: WMRButtonUp(Message); break;
    case WM_RBUTTONDBLCLK: WMRButtonDblClk(Message); break;
    case WM_MBUTTONDOWN: WMMButtonDown(Message); break;
    case WM_MBUTTONUP: WMMButtonUp(Message); break;
    case WM_MBUTTONDBLCLK: WMMButtonDblClk(Message); break;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); break;
    case WM_CONTEXTMENU: WMContextMenu(Message); break;
    case WM_CANCELMODE: WMCancelMode(Message); break;
    case CM_CANCELMODE: CMCancelMode(Message); break;
    case CM_MOUSELEAVE: CMMouseLeave(Message); break;
    default: DefaultHandler(Message); break;
  }
}

void TControl::DefaultHandler(TMessage& Message) {
  // The window system ends a capture on cancel mode; the pressed control hears the release, away
  // from itself, so that a drag ends and nothing is clicked.
  if (Message.Msg == WM_CANCELMODE && captureControl == this) {
    captureControl = nullptr;
    // Cleared before the release is sent, so ButtonUp finds no pending click. The zero WParam
    // reports no button as held, and the position (-1, -1) lies outside the client area.
    clicked_ = false;
    if (leftDown_) Perform(WM_LBUTTONUP, 0, MakeLParam(-1, -1));
  }
}

bool TControl::GetMouseCapture() const { return captureControl == this; }

void TControl::SetMouseCapture(bool Value) {
  // Setting takes the capture from any holder, but clearing releases it only if this control has
  // it.
  if (Value) captureControl = this;
  else if (captureControl == this) captureControl = nullptr;
}

// Runs the default processing, sets the press state, then raises the events. A left double-click
// arrives as press, release with Click, second press with DblClick and then MouseDown with
// ssDouble, and a release without a click.
void TControl::ButtonDown(TMessage& Message, TMouseButton Button, bool Double) {
  // Each step may free the control (a handler closing its form); the rest then does not run.
  std::weak_ptr<char> life = life_;
  // A press anywhere on a form tells its focused control to leave any mode it is in.
  if (TCustomForm* form = GetParentForm(this)) {
    if (TWinControl* active = form->GetActiveControl())
      active->Perform(CM_CANCELMODE, 0, reinterpret_cast<intptr_t>(this));
  }
  if (life.expired()) return;
  DefaultHandler(Message);
  if (life.expired()) return;
  // Taken before the events, so the control also gets the release when the pointer has left it by
  // then.
  if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
  // Remembers the press apart from clicked_, so that DefaultHandler can deliver a release if the
  // capture is cancelled.
  if (Button == mbLeft) leftDown_ = true;
  // The second press of a double-click makes no second click. A designed control reports its
  // clicks to the designer, whatever its window does with them.
  if (Button == mbLeft && !Double && (controlStyle_.Contains(csClickEvents) || IsDesigning())) clicked_ = true;
  TShiftState shift = MouseFlagsToShiftState(Message.WParam);
  if (Double) {
    shift.Include(ssDouble);
    if (Button == mbLeft) DblClick();
    if (life.expired()) return;
  }
  MouseDown(Button, shift, LParamX(Message.LParam), LParamY(Message.LParam));
}

// A click needs both a counted left press and a release inside the client area. Click comes before
// MouseUp, and freeing the control in Click suppresses MouseUp.
void TControl::ButtonUp(TMessage& Message, TMouseButton Button) {
  std::weak_ptr<char> life = life_;
  if (Button == mbLeft) leftDown_ = false;
  DefaultHandler(Message);
  if (life.expired()) return;
  // The capture lasts until the last button is up: releasing the left one while the right is held
  // leaves MK_RBUTTON in WParam and keeps it.
  if (controlStyle_.Contains(csCaptureMouse) && (Message.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
    SetMouseCapture(false);
  TPoint p = LParamPoint(Message.LParam);
  if (Button == mbLeft && clicked_) {
    // Reset before the handler runs, so messages processed inside it cannot click a second time.
    clicked_ = false;
    if (GetClientRect().Contains(p)) {
      // A designed control does not act: its click only tells whoever listens.
      if (IsDesigning()) OnClick(this);
      else Click();
    }
    if (life.expired()) return;
  }
  MouseUp(Button, MouseFlagsToShiftState(Message.WParam), p.X, p.Y);
}

void TControl::WMMouseMove(TMessage& Message) {
  std::weak_ptr<char> life = life_;
  DefaultHandler(Message);
  if (life.expired()) return;
  MouseMove(MouseFlagsToShiftState(Message.WParam), LParamX(Message.LParam), LParamY(Message.LParam));
}

void TControl::WMLButtonDown(TMessage& Message) { ButtonDown(Message, mbLeft, false); }
void TControl::WMLButtonUp(TMessage& Message) { ButtonUp(Message, mbLeft); }
void TControl::WMLButtonDblClk(TMessage& Message) { ButtonDown(Message, mbLeft, true); }
void TControl::WMRButtonDown(TMessage& Message) { ButtonDown(Message, mbRight, false); }
void TControl::WMRButtonUp(TMessage& Message) { ButtonUp(Message, mbRight); }
void TControl::WMRButtonDblClk(TMessage& Message) { ButtonDown(Message, mbRight, true); }
void TControl::WMMButtonDown(TMessage& Message) { ButtonDown(Message, mbMiddle, false); }
void TControl::WMMButtonUp(TMessage& Message) { ButtonUp(Message, mbMiddle); }
void TControl::WMMButtonDblClk(TMessage& Message) { ButtonDown(Message, mbMiddle, true); }

void TControl::WMMouseWheel(TMessage& Message) {
  std::weak_ptr<char> life = life_;
  const TShiftState shift = MouseFlagsToShiftState(WheelFlagsOf(Message.WParam));
  // A handled wheel returns without touching the control again, as the handler may have freed it.
  // Otherwise the default processing runs if the control is still alive.
  if (DoMouseWheel(shift, WheelDeltaOf(Message.WParam), LParamPoint(Message.LParam))) {
    Message.Result = 1;
    return;
  }
  if (!life.expired()) DefaultHandler(Message);
}

void TControl::WMContextMenu(TMessage& Message) {
  // A menu that is designed itself is part of the design, not a command of the designer.
  if (popupMenu_ != nullptr && popupMenu_->GetAutoPopup() && !popupMenu_->IsDesigning()) {
    TPoint at = LParamPoint(Message.LParam);
    // Set before the menu opens, so that its commands can find out which control it was opened
    // for.
    popupMenu_->SetPopupComponent(this);
    popupMenu_->Popup(at.X, at.Y);
    Message.Result = 1;
    return;
  }
  // Without a menu of its own the control's parent may offer one.
  if (parent_ != nullptr) Message.Result = parent_->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
}

void TControl::WMCancelMode(TMessage& Message) { DefaultHandler(Message); }
void TControl::CMCancelMode(TMessage& Message) { DefaultHandler(Message); }

void TControl::Click() { OnClick(this); }
void TControl::DblClick() { OnDblClick(this); }
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) { OnMouseDown(this, Button, Shift, X, Y); }
void TControl::MouseMove(TShiftState Shift, int X, int Y) { OnMouseMove(this, Shift, X, Y); }
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) { OnMouseUp(this, Button, Shift, X, Y); }
bool TControl::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  bool handled = false;
  // Without a handler the flag stays false, and WMMouseWheel goes on to the default processing.
  OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  return handled;
}
void TControl::Resize() { OnResize(this); }

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == popupMenu_) popupMenu_ = nullptr;
}

// Takes the reference for AlignAnchored: the bounds together with the parent's client size at the
// same moment. The two must be renewed together, or the next layout shifts the control by a wrong
// difference.
void TControl::UpdateAnchorRules() {
  anchorBounds_ = GetBoundsRect();
  anchorParentSize_ = parent_ != nullptr ? TPoint{parent_->GetClientWidth(), parent_->GetClientHeight()} : TPoint{};
}

void TControl::RequestAlign() {
  // The bounds set by a running layout end up here too; asking again would only re-enter it.
  if (parent_ != nullptr && !parent_->aligning_) parent_->AlignAll(this);
}

// ---- TWinControl -------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TWinControl(AOwner, "") {}

TWinControl::TWinControl(TComponent* AOwner, std::string_view WindowClass) : TControl(AOwner) {
  handle_ = seam::CreateWindowHandle(this, WindowClass);
  ApplyFocusPolicy();
}

// The loop over the children ends because each deleted child takes itself off controls_ through
// ~TControl and RemoveControl.
TWinControl::~TWinControl() {
  // ~TControl no longer sees a windowed control: its place in the Tab order goes here.
  if (TWinControl* parent = GetParent()) std::erase(parent->tabList_, this);
  // Owned components may still reach this control's state; child controls go before the window.
  DestroyComponents();
  while (!controls_.empty()) delete controls_.back();
  seam::DestroyWindowHandle(handle_);
  handle_ = nullptr;
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return controls_[size_t(Index)];
}

// Searches from front to back, so the topmost match wins. Pos is in client coordinates; a floating
// child is skipped because its bounds are not relative to this control.
TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (c->GetVisible() && (AllowDisabled || c->GetEnabled()) && c->GetBoundsRect().Contains(Pos)) {
      if (const auto* w = As<TWinControl>(c); w != nullptr && w->GetFloating()) continue;
      return c;
    }
  }
  return nullptr;
}

// A control counts as containing itself, and null is contained nowhere.
bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* c = Control; c != nullptr; c = c->GetParent())
    if (c == this) return true;
  return false;
}

// Expects a control without a parent, as SetParent leaves it. New controls come to the front of
// their group: windowed ones at the end, graphic ones at graphicCount_, just before the first
// windowed one.
void TWinControl::InsertControl(TControl* Control) {
  Control->parent_ = this;
  if (auto* w = As<TWinControl>(Control)) {
    controls_.push_back(Control);
    tabList_.push_back(w);
    if (!w->floating_) seam::AttachWindow(this, w);
    ApplyTabOrder();
  } else {
    controls_.insert(controls_.begin() + graphicCount_, Control);
    ++graphicCount_;
  }
}

void TWinControl::RemoveControl(TControl* Control) {
  // A capture inside the leaving control ends with it.
  if (captureControl == Control ||
      (Is<TWinControl>(Control) && static_cast<TWinControl*>(Control)->ContainsControl(captureControl)))
    captureControl = nullptr;
  // Its place tells its kind, also while a windowed control's destructor has already run.
  if (auto it = std::find(controls_.begin(), controls_.end(), Control); it != controls_.end()) {
    if (size_t(it - controls_.begin()) < graphicCount_) --graphicCount_;
    controls_.erase(it);
  }
  // During destruction the control is no longer a TWinControl here; its destructor has already
  // taken it off the Tab list and destroyed the window.
  if (auto* w = As<TWinControl>(Control)) {
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
    if (!w->floating_ && w->handle_ != nullptr) seam::DetachWindow(w);
  }
  Control->parent_ = nullptr;
  // The remaining controls may fill the space of an aligned one. A parent that is being destroyed
  // skips this work.
  if (Control->align_ != alNone && !IsDestroying()) AlignAll(nullptr);
}

void TWinControl::SetParent(TWinControl* AParent) {
  TControl::SetParent(AParent);
  ApplyFocusPolicy();
}

TPoint TWinControl::ClientOrigin() const {
  // The position of a floating window is already in screen coordinates, so the parents' offsets
  // must not be added.
  if (floating_) return {GetLeft(), GetTop()};
  return TControl::ClientOrigin();
}

// One disabled ancestor is enough to refuse the focus, whatever the control's own state.
bool TWinControl::CanFocus() const {
  if (floating_ || !IsShowing()) return false;
  for (const TControl* c = this; c != nullptr; c = c->GetParent())
    if (!c->GetEnabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return seam::HasFocus(this); }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  seam::FocusWindow(this);
}

void TWinControl::SetTabStop(bool Value) {
  tabStop_ = Value;
  ApplyFocusPolicy();
}

void TWinControl::ApplyFocusPolicy() { seam::ApplyFocusPolicy(this); }

int32_t TWinControl::GetTabOrder() const {
  if (GetParent() == nullptr) return -1;
  const auto& list = GetParent()->tabList_;
  return int32_t(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int32_t Value) {
  if (GetParent() == nullptr) return;
  auto& list = GetParent()->tabList_;
  // Taken out first, so Value counts places among the others. With A, B, C, moving A to 2 leaves
  // B, C and inserts at the end, giving B, C, A; any larger value is cut to 2.
  list.erase(std::find(list.begin(), list.end(), this));
  Value = std::clamp<int32_t>(Value, 0, int32_t(list.size()));
  list.insert(list.begin() + Value, this);
  GetParent()->ApplyTabOrder();
}

// Lists each control right before its own descendants, so Tab enters a container before moving to
// its next sibling. Nothing is filtered here; FindNextControl does that.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* w : tabList_) {
    List.push_back(w);
    w->GetTabOrderList(List);
  }
}

// Searches the flattened list in a circle and returns null if no other control fits. CheckParent
// admits only direct children of this control.
TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  const auto count = int(list.size());
  if (count == 0) return nullptr;
  const int at = int(std::find(list.begin(), list.end(), CurControl) - list.begin());
  // From outside the list the search starts at its first (or last) control.
  int i = at < count ? at : (GoForward ? count - 1 : 0);
  for (int step = 0; step < count; ++step) {
    // Adding count - 1 steps back by one without going negative: with four controls, 0 becomes (0
    // + 3) % 4 = 3. From outside the list, a forward search starts at 3 and steps to 0.
    i = (i + (GoForward ? 1 : count - 1)) % count;
    TWinControl* w = list[size_t(i)];
    if (w == CurControl) return nullptr;
    if (w->CanFocus() && (!CheckTabStop || w->GetTabStop()) && (!CheckParent || w->GetParent() == this)) return w;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, false)) next->SetFocus();
}

// Passes the order on as neighbouring pairs: A, B, C gives A before B, then B before C. Floating
// windows take no part.
void TWinControl::ApplyTabOrder() {
  for (size_t i = 1; i < tabList_.size(); ++i)
    if (!tabList_[i - 1]->floating_ && !tabList_[i]->floating_)
      seam::SetTabOrder(tabList_[i - 1], tabList_[i]);
}

void TWinControl::EnableAlign() {
  // Disabling is counted, so only the call that brings the count back to 0 lays out, and only if a
  // layout was asked for meanwhile. A surplus call does nothing.
  if (alignDisabled_ > 0 && --alignDisabled_ == 0 && alignPending_) AlignAll(nullptr);
}

void TWinControl::Realign() { AlignAll(nullptr); }

// A request is remembered while layout is disabled but dropped while one is running, because the
// running layout causes such requests itself.
void TWinControl::AlignAll(TControl* AControl) {
  if (alignDisabled_ > 0) {
    alignPending_ = true;
    return;
  }
  if (aligning_) return;
  alignPending_ = false;
  aligning_ = true;
  TRect r = GetClientRect();
  AdjustClientRect(r);
  try {
    AlignControls(AControl, r);
  } catch (...) {
    // Without this an exception from a handler would leave the flag set and block every later
    // layout of this control.
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void TWinControl::AdjustClientRect(TRect&) const {}

// Hands out Rect from the outside in. In a 200 by 100 area a top control 20 high gets the full
// width, a left one 50 wide then gets the remaining height of 80, and a client one gets 150 by 80
// at (50, 20).
void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  (void)AControl;
  // Orders controls of one alignment by their outer edge, nearest to the border first, so moving a
  // control past its neighbour swaps their places. Equal edges keep the list order, as the sort is
  // stable.
  auto order = [](TAlign a, const TControl* x, const TControl* y) {
    switch (a) {
      case alTop: return x->GetTop() < y->GetTop();
      case alBottom: return x->GetTop() + x->GetHeight() > y->GetTop() + y->GetHeight();
      case alLeft: return x->GetLeft() < y->GetLeft();
      case alRight: return x->GetLeft() + x->GetWidth() > y->GetLeft() + y->GetWidth();
      default: return false;
    }
  };
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
      if (c->align_ == a && c->visible_) list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [&](TControl* x, TControl* y) { return order(a, x, y); });
    for (TControl* c : list) {
      int w = c->width_, h = c->height_;
      switch (a) {
        case alTop:
          c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), h);
          // Reads the height anew instead of using h, since SetBounds clamps it and a resize
          // handler may have changed it.
          Rect.Top += c->height_;
          break;
        case alBottom:
          c->SetBounds(Rect.Left, Rect.Bottom - h, Rect.Width(), h);
          Rect.Bottom -= c->height_;
          break;
        case alLeft:
          c->SetBounds(Rect.Left, Rect.Top, w, Rect.Height());
          Rect.Left += c->width_;
          break;
        case alRight:
          c->SetBounds(Rect.Right - w, Rect.Top, w, Rect.Height());
          Rect.Right -= c->width_;
          break;
        default:
          // Rect is not reduced here, so several client-aligned controls get the same area and lie
          // on top of each other.
          c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
          break;
      }
    }
  }
  AlignAnchored();
}

// Computes from the stored reference, not from the present bounds, so rounding does not add up,
// and a control squeezed to size 0 regains its size when the parent grows again.
void TWinControl::AlignAnchored() {
  int cw = GetClientWidth(), ch = GetClientHeight();
  for (TControl* c : controls_) {
    TAnchors an = c->anchors_;
    if (c->align_ != alNone || an == TAnchors{akLeft, akTop}) continue;
    int dx = cw - c->anchorParentSize_.X, dy = ch - c->anchorParentSize_.Y;
    TRect b = c->anchorBounds_;
    int l = b.Left, w = b.Width(), t = b.Top, h = b.Height();
    // With a reference of left 10 and width 100 and a parent grown from 200 to 260, dx is 60: both
    // anchors give width 160, right alone gives left 70, and neither gives left 40.
    if (an.Contains(akRight)) {
      if (an.Contains(akLeft)) w += dx;
      else l += dx;
    } else if (!an.Contains(akLeft)) {
      l += dx / 2;
    }
    if (an.Contains(akBottom)) {
      if (an.Contains(akTop)) h += dy;
      else t += dy;
    } else if (!an.Contains(akTop)) {
      t += dy / 2;
    }
    c->SetBounds(l, t, w, h);
  }
}

void TWinControl::BoundsApplied(bool Resized) {
  seam::SetWindowBounds(this, Resized);
  // The window has its new size by now, so the children are laid out in the new client area. A
  // mere move leaves them as they are.
  if (Resized) AlignAll(nullptr);
}

void TWinControl::VisibleChanged() {
  // A control without a parent window stays hidden: the window system would show it as a window of
  // its own.
  if (floating_ || GetParent() != nullptr) seam::ShowWindow(this, GetVisible());
  TControl::VisibleChanged();
}

void TWinControl::EnabledChanged() {
  seam::EnableWindow(this, GetEnabled());
  TControl::EnabledChanged();
}

void TWinControl::FontChanged() {
  seam::SetWindowFont(this);
  // Children that follow this font copy it and run their own FontChanged, which carries the change
  // down the tree.
  for (TControl* c : controls_) c->ParentFontChanged();
  TControl::FontChanged();
}

void TWinControl::Invalidate() { seam::InvalidateWindow(this); }

void TWinControl::Update() { seam::UpdateWindow(this); }

void TWinControl::ColorChanged() { seam::InvalidateWindow(this, true); }

// A second call with the same rectangle and width takes the frame away again. Widths below 1 count
// as 1, so a frame set with 0 can be removed with 1.
void TWinControl::ToggleOverlayFrame(const TRect& Rect, int32_t PenWidth) {
  TOverlayFrame f{Rect, std::max(1, PenWidth)};
  auto it = std::find(overlay_.begin(), overlay_.end(), f);
  if (it != overlay_.end()) overlay_.erase(it);
  else overlay_.push_back(f);
  seam::OverlayFrameToggled(this, f);
}

void TWinControl::SetFloating(bool Value) {
  if (Value == floating_) return;
  floating_ = Value;
  seam::ApplyFloating(this);
  ApplyFocusPolicy();
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) { OnKeyDown(this, Key, Shift); }
void TWinControl::KeyUp(Word& Key, TShiftState Shift) { OnKeyUp(this, Key, Shift); }
void TWinControl::KeyPress(char& Key) { OnKeyPress(this, Key); }
void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

namespace {
// The form that previews the keys of its controls, when it is another control than this one.
TCustomForm* PreviewForm(TWinControl* control) {
  TCustomForm* form = GetParentForm(control);
  // Leaving out the control itself matters: a previewing form would otherwise call its own key
  // hook without end.
  return form != nullptr && form != control && form->GetKeyPreview() ? form : nullptr;
}
}  // namespace

// Returns true when the key was swallowed, which a handler does by setting it to 0. The previewing
// form goes first, and a key it changes is what the control sees, because it is written back to
// the message.
bool TWinControl::DoKeyDown(TMessage& Message) {
  if (TCustomForm* form = PreviewForm(this); form != nullptr && form->DoKeyDown(Message)) return true;
  Word key = Word(Message.WParam);
  KeyDown(key, KeyDataToShiftState(Message.LParam));
  Message.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
  if (TCustomForm* form = PreviewForm(this); form != nullptr && form->DoKeyUp(Message)) return true;
  Word key = Word(Message.WParam);
  KeyUp(key, KeyDataToShiftState(Message.LParam));
  Message.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
  if (TCustomForm* form = PreviewForm(this); form != nullptr && form->DoKeyPress(Message)) return true;
  // A character is one byte: the hook sees ASCII; other characters go on to the window untouched.
  if (Message.WParam >= 128) return false;
  char ch = char(Message.WParam);
  KeyPress(ch);
  // The cast through unsigned char keeps a character above 127 from being sign-extended to a huge
  // value where char is signed.
  Message.WParam = static_cast<unsigned char>(ch);
  return ch == 0;
}

void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); break;
    case WM_KEYDOWN: WMKeyDown(Message); break;
    case WM_SYSKEYDOWN: WMSysKeyDown(Message); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(Message); break;
    case WM_CHAR: WMChar(Message); break;
    case WM_SETFOCUS: WMSetFocus(Message); break;
    case WM_KILLFOCUS: WMKillFocus(Message); break;
    case WM_SETCURSOR: WMSetCursor(Message); break;
    case WM_GETDLGCODE: WMGetDlgCode(Message); break;
    case CM_DIALOGKEY: CMDialogKey(Message); break;
    case CM_DIALOGCHAR: CMDialogChar(Message); break;
    case CN_COMMAND: CNCommand(Message); break;
    default: TControl::Dispatch(Message); break;
  }
}

void TWinControl::WMPaint(TMessage& Message) {
  // WParam carries the canvas as a pointer; without one there is nothing to paint on.
  if (Message.WParam != 0) PaintWindow(reinterpret_cast<TCanvas*>(Message.WParam));
}

void TWinControl::PaintWindow(TCanvas* Canvas) {
  TMessage m{WM_PAINT, reinterpret_cast<uintptr_t>(Canvas), 0, 0};
  DefaultHandler(m);
}

namespace {
// Runs the hooks, then the window's own processing unless they swallowed the key or freed the
// control.
template <class Hooks, class Native>
void KeyMessage(const std::shared_ptr<char>& life, Hooks hooks, Native native) {
  // The argument refers to a member of the control, which may be gone after the hooks, so a weak
  // reference is taken beforehand.
  std::weak_ptr<char> alive = life;
  if (!hooks() && !alive.expired()) native();
}
}  // namespace

void TWinControl::WMKeyDown(TMessage& Message) {
  KeyMessage(life_, [&] { return DoKeyDown(Message); }, [&] { DefaultHandler(Message); });
}
void TWinControl::WMSysKeyDown(TMessage& Message) {
  KeyMessage(life_, [&] { return DoKeyDown(Message); }, [&] { DefaultHandler(Message); });
}
void TWinControl::WMKeyUp(TMessage& Message) {
  KeyMessage(life_, [&] { return DoKeyUp(Message); }, [&] { DefaultHandler(Message); });
}
void TWinControl::WMChar(TMessage& Message) {
  KeyMessage(life_, [&] { return DoKeyPress(Message); }, [&] { DefaultHandler(Message); });
}

void TWinControl::WMSetFocus(TMessage& Message) {
  // The hook returns false because the focus change cannot be swallowed; the default processing
  // follows unless the control was freed.
  KeyMessage(life_, [&] { DoEnter(); return false; }, [&] { DefaultHandler(Message); });
}

void TWinControl::WMKillFocus(TMessage& Message) {
  KeyMessage(life_, [&] { DoExit(); return false; }, [&] { DefaultHandler(Message); });
}

// The screen's cursor wins, then that of an enabled graphic child under the pointer, then the
// control's own. If the choice is still crDefault, the window system decides.
void TWinControl::WMSetCursor(TMessage& Message) {
  TCursor cursor = Screen->GetCursor();
  if (cursor == crDefault) {
    TControl* c = ControlAtPos(ScreenToClient(LParamPoint(Message.LParam)), false);
    cursor = (c != nullptr && !Is<TWinControl>(c)) ? c->GetCursor() : GetCursor();
  }
  if (cursor == crDefault) {
    DefaultHandler(Message);
    return;
  }
  SetCursorShape(cursor);
  Message.Result = 1;
}

void TWinControl::WMGetDlgCode(TMessage& Message) { DefaultHandler(Message); }

// Stops at the first child that sets a result. A child without its own handling passes the message
// on to its children, so the search goes depth first. The size is read at each step because a
// handler may change the list.
void TWinControl::BroadcastToChildren(TMessage& Message) {
  // An embedded form answers only for the focus within it.
  for (size_t i = 0; i < controls_.size() && Message.Result == 0; ++i)
    if (auto* w = As<TWinControl>(controls_[i]); w != nullptr && !w->floating_ && !Is<TCustomForm>(w))
      w->WindowProc(Message);
}

void TWinControl::CMDialogKey(TMessage& Message) { BroadcastToChildren(Message); }
void TWinControl::CMDialogChar(TMessage& Message) { BroadcastToChildren(Message); }

void TWinControl::CNCommand(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::DefaultHandler(TMessage& Message) {
  const uint32_t msg = Message.Msg;
  // The range test relies on the move and button messages having consecutive numbers; key messages
  // are named one by one. A designed control keeps this input from its window.
  const bool input = (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) || msg == WM_KEYDOWN ||
                     msg == WM_SYSKEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYUP || msg == WM_CHAR;
  if (input && IsDesigning()) return;
  seam::DefWindowProc(this, Message);
}

void TWinControl::DesigningChanged() {
  // A control that becomes designed gives up the focus, since its window no longer receives the
  // keys.
  if (IsDesigning() && seam::HasFocus(this)) seam::ClearFocus(this);
  ApplyFocusPolicy();
}

// ---- TGraphicControl and TCustomControl --------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), canvas_(std::make_unique<TCanvas>()) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& Message) {
  // With no window of its own, the control is painted when this message is sent to it.
  if (Message.Msg == WM_PAINT) Paint();
  else TControl::Dispatch(Message);
}

TCustomControl::TCustomControl(TComponent* AOwner) : TCustomControl(AOwner, "") {}
TCustomControl::TCustomControl(TComponent* AOwner, std::string_view WindowClass)
    : TWinControl(AOwner, WindowClass), canvas_(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

// Replaces the window's default painting altogether, so Paint has to draw the whole content.
void TCustomControl::PaintWindow(TCanvas*) { Paint(); }

// ---- THintWindow

namespace {
constexpr int32_t kHintMargin = 3;
}  // namespace

ZEDRA_REGISTER_CLASS(THintWindow, "Controls")

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  // Hidden from the start, so that nothing appears before ActivateHint has set a text and bounds.
  SetVisible(false);
  SetColor(clInfoBk);
  GetFont()->SetColor(clInfoText);
  SetFloating(true);
}

TRect THintWindow::CalcHintRect(const std::string& AHint) const {
  const TSize extent = GetCanvas()->TextExtent(AHint);
  // A text of 50 by 13 gives 58 by 19. Paint starts it at (4, 3), which leaves 4 on the left and
  // right and 3 above and below.
  return Rect(0, 0, extent.cx + 2 * kHintMargin + 2, extent.cy + 2 * kHintMargin);
}

// Rect is in screen coordinates, as the window floats. Text and bounds are set before showing, and
// the final Invalidate covers a hint already visible whose text changed.
void THintWindow::ActivateHint(const TRect& Rect, const std::string& AHint) {
  SetCaption(AHint);
  SetBoundsRect(Rect);
  Show();
  Invalidate();
}

void THintWindow::ReleaseHint() { Hide(); }

void THintWindow::Paint() {
  TCanvas* canvas = GetCanvas();
  const TRect r = GetClientRect();
  canvas->GetBrush()->SetColor(GetColor());
  canvas->FillRect(r);
  canvas->GetBrush()->SetColor(clInfoText);
  canvas->FrameRect(r);
  // Lets the text be drawn without filling its background.
  canvas->GetBrush()->SetStyle(bsClear);
  canvas->GetFont()->Assign(GetFont());
  canvas->TextOut(kHintMargin + 1, kHintMargin, GetCaption());
  // The brush keeps its style between calls, and the fill at the start of the next Paint needs a
  // solid one.
  canvas->GetBrush()->SetStyle(bsSolid);
}

}  // namespace zedra
