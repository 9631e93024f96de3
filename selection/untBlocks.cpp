/*
 * Eight small shapes are laid around one bound control, whose events, popup menu and window
 * procedure are swapped for handlers here and kept in the Old fields until it is unbound. The
 * field gesture_ decides what the mouse handlers and a cancel do. A resize runs through the
 * handles' events and only toggles a frame on the parent's window, so the control gets its new
 * bounds once, at the release. A drag runs through the control's own events and merely reports
 * pointer steps to the listeners. The control must be given back before the handles and the menu
 * are destroyed, because until then it points into this object.
 */
#include "selection/untBlocks.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/sysutils.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "selection/untHistory.h"
#include "selection/untPGData.h"
#include "selection/untSurface.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TBlocks, "untBlocks")

namespace {

constexpr int kHandleCount = 8;
// Drawing and erasing must pass the same width, since erasing is a second inversion of the same
// band.
constexpr int32_t kFramePenWidth = 2;

// Per handle, clockwise from the top-left corner: its cursor and the edges that it moves.
struct THandleKind {
  TCursor Cursor;
  bool Left, Top, Right, Bottom;
};
constexpr THandleKind kHandles[kHandleCount] = {
    {crSizeNWSE, true, true, false, false},  {crSizeNS, false, true, false, false},
    {crSizeNESW, false, true, true, false},  {crSizeWE, false, false, true, false},
    {crSizeNWSE, false, false, true, true},  {crSizeNS, false, false, false, true},
    {crSizeNESW, true, false, false, true},  {crSizeWE, true, false, false, false},
};

// The tag given in CreateBasicShape is the index into kHandles: tag 4 finds the bottom-right
// corner, which moves Right and Bottom. A tag outside 0..7 yields nullptr, which the callers test
// before they place or drag.
const THandleKind* HandleKind(const TShape* AShape) {
  const int32_t tag = AShape->GetTag();
  return tag >= 0 && tag < kHandleCount ? &kHandles[tag] : nullptr;
}

// Exchanges crossed edges: Left 100 with Right 90 becomes 90..100. Each axis is treated on its
// own.
TRect Normalised(TRect R) {
  if (R.Left > R.Right) std::swap(R.Left, R.Right);
  if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
  return R;
}

}  // namespace

TBlocks::TBlocks(TComponent* AOwner) : TComponent(AOwner) {}

void TBlocks::CreateBlocks() {
  // Made with the first window: every selected object has a TBlocks, but only handles on a window
  // can be seen, and a selection of many objects would otherwise pay for them all.
  if (HasHandles()) return;
  for (int i = 0; i < kHandleCount; ++i) CreateBasicShape(i);
  // New handles are hidden, so they stay unseen when nothing or a form is bound. A control bound
  // before the first parent came is caught up with here, since the ShowBlocks of SetCurrentObject
  // found no handles then.
  if (CurrentObject == nullptr || Is<TCustomForm>(CurrentObject)) return;
  DoPositioning();
  ShowBlocks();
}

// Looks for the type instead of counting, because the handle menu and its items are components of
// this object too and may exist before any handle.
bool TBlocks::HasHandles() const {
  for (int i = 0; i < ComponentCount(); ++i)
    if (Is<TShape>(Components(i))) return true;
  return false;
}

TBlocks::~TBlocks() {
  // The frame is an inversion on the parent's window, so it has to be toggled off while
  // frameParent_ and frameRect_ still exist.
  ClearRect();
  if (CurrentObject != nullptr) {
    // Comes before DestroyComponents: the control's popup menu is the owned BlocksMenu, and its
    // events and window procedure lead to this object.
    AssignOldValues(CurrentObject);
    CurrentObject->RemoveFreeNotification(this);
  }
  // The handles and the menu go with the owned components.
  DestroyComponents();
}

TShape* TBlocks::CreateBasicShape(int AIndex) {
  auto* shape = new TShape(this);
  shape->SetWidth(handleSize_);
  shape->SetHeight(handleSize_);
  shape->SetTag(AIndex);
  shape->SetVisible(false);
  shape->OnMouseDown = TMouseEvent::Of<&TBlocks::ShapeMouseDown>(this);
  shape->OnMouseMove = TMouseMoveEvent::Of<&TBlocks::ShapeMouseMove>(this);
  shape->OnMouseUp = TMouseEvent::Of<&TBlocks::ShapeMouseUp>(this);
  HookShape(shape);
  return shape;
}

void TBlocks::CheckHandleSize(int32_t Value) {
  if (Value < 1) throw EInvalidOperation("A grab handle needs a size of at least 1 pixel, not " + IntToStr(Value));
}

void TBlocks::SetHandleSize(int32_t Value) {
  // Tested before anything changes, so a refused size leaves the handles as they were.
  CheckHandleSize(Value);
  if (Value == handleSize_) return;
  handleSize_ = Value;
  // Not DoPositioning: a resize under way keeps its drag rectangle.
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* shape = As<TShape>(Components(i))) {
      // Sets the size first, because SetShapePosition centres by the shape's current width and
      // height. Without a control that call does nothing, but the new size still holds.
      shape->SetBounds(shape->GetLeft(), shape->GetTop(), Value, Value);
      SetShapePosition(shape);
    }
  }
}

// Puts a filter in front of the handle's own WndProc, which still gets every message. The cancel
// runs first, so the frame is gone by the time the handle acts on the message.
void TBlocks::HookShape(TShape* AShape) {
  AShape->WindowProc = TWndMethod::Of(this, [this, AShape](TMessage& Message) {
    if (Message.Msg == WM_CANCELMODE && gesture_ == TGesture::Resize) CancelGesture();
    AShape->WndProc(Message);
  });
}

void TBlocks::SetCurrentObject(TControl* AControl) {
  // Binding the same control again must stop here: the Old fields would otherwise save the
  // handlers of this object, and ControlWindowProc would then call itself.
  if (AControl == CurrentObject) return;
  // Runs while the old control is still bound, since ending a resize places the handles around it
  // again and ending a drag tells the listeners.
  CancelGesture();
  if (AControl == nullptr) {
    HideBlocks();
    AssignOldValues(CurrentObject);
    CurrentObject->RemoveFreeNotification(this);
    CurrentObject = nullptr;
    return;
  }
  // The previous control takes its values back before the Old fields are overwritten with those of
  // the new one.
  if (CurrentObject != nullptr) {
    AssignOldValues(CurrentObject);
    CurrentObject->RemoveFreeNotification(this);
  }
  CurrentObject = AControl;
  AControl->FreeNotification(this);
  DoPositioning();
  if (Is<TCustomForm>(AControl)) return;
  // Must come before SetPopupMenu below, which needs the menu to exist; its items can wait.
  CreatePopupMenu();
  OldOnMouseDown = AControl->OnMouseDown;
  OldOnMouseMove = AControl->OnMouseMove;
  OldOnMouseUp = AControl->OnMouseUp;
  OldPopupMenu = AControl->GetPopupMenu();
  // The host may free that menu while the handles keep it (deleting it with the selection).
  if (OldPopupMenu != nullptr) OldPopupMenu->FreeNotification(this);
  OldOnClick = AControl->OnClick;
  OldWindowProc = AControl->WindowProc;
  AControl->OnMouseDown = TMouseEvent::Of<&TBlocks::ControlMouseDown>(this);
  AControl->OnMouseMove = TMouseMoveEvent::Of<&TBlocks::ControlMouseMove>(this);
  AControl->OnMouseUp = TMouseEvent::Of<&TBlocks::ControlMouseUp>(this);
  AControl->SetPopupMenu(BlocksMenu);
  AControl->OnClick = TNotifyEvent::Of<&TBlocks::ControlClick>(this);
  AControl->WindowProc = TWndMethod::Of<&TBlocks::ControlWindowProc>(this);
  TakeControlBounds();
  ShowBlocks();
}

// The saved values are those of the control bound last, whichever control is passed in.
// OldPopupMenu is handed over first and then cleared with its notification, so a later freeing of
// that menu no longer concerns this object.
void TBlocks::AssignOldValues(TControl* AControl) {
  if (AControl == nullptr || Is<TCustomForm>(AControl)) return;
  AControl->OnMouseDown = OldOnMouseDown;
  AControl->OnMouseMove = OldOnMouseMove;
  AControl->OnMouseUp = OldOnMouseUp;
  AControl->SetPopupMenu(OldPopupMenu);
  if (OldPopupMenu != nullptr) std::exchange(OldPopupMenu, nullptr)->RemoveFreeNotification(this);
  AControl->OnClick = OldOnClick;
  AControl->WindowProc = OldWindowProc;
}

void TBlocks::DoPositioning() {
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* shape = As<TShape>(Components(i))) SetShapePosition(shape);
  if (CurrentObject != nullptr) TakeControlBounds();
}

// Centres the handle on its point using whole-number halves. For a control with Left 100 and Width
// 80 and a handle of 5 pixels, the top midpoint is x = 140 and the handle's left is 140 - 2 = 138;
// for the right edge it is 180 - 2 = 178.
void TBlocks::SetShapePosition(TShape* AShape) {
  const THandleKind* kind = HandleKind(AShape);
  if (CurrentObject == nullptr || kind == nullptr) return;
  const int32_t l = CurrentObject->GetLeft(), t = CurrentObject->GetTop();
  const int32_t w = CurrentObject->GetWidth(), h = CurrentObject->GetHeight();
  const int32_t halfWidth = AShape->GetWidth() / 2, halfHeight = AShape->GetHeight() / 2;
  const int32_t x = kind->Left ? l : kind->Right ? l + w : l + w / 2;
  const int32_t y = kind->Top ? t : kind->Bottom ? t + h : t + h / 2;
  AShape->SetBounds(x - halfWidth, y - halfHeight, AShape->GetWidth(), AShape->GetHeight());
  AShape->SetCursor(kind->Cursor);
}

void TBlocks::SetVisible(bool AVisible) {
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* shape = As<TShape>(Components(i))) shape->SetVisible(AVisible);
}

void TBlocks::SetParent(TWinControl* AParent) {
  // The handles have to exist before the loop gives them their parent. Taking them off a window
  // makes none.
  if (AParent != nullptr) CreateBlocks();
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* shape = As<TShape>(Components(i))) shape->SetParent(AParent);
}

void TBlocks::SetBounds() {
  if (CurrentObject != nullptr) CurrentObject->SetBounds(BoundsLeft, BoundsTop, BoundsWidth, BoundsHeight);
}

void TBlocks::SetLeftTop(const TPoint& APoint) {
  DragRect.Left = APoint.X;
  DragRect.Top = APoint.Y;
  TakeBoundsFromDragRect();
}

void TBlocks::SetBottomRight(const TPoint& APoint) {
  DragRect.Right = APoint.X;
  DragRect.Bottom = APoint.Y;
  TakeBoundsFromDragRect();
}

// frameParent_ doubles as the mark that a frame is shown. The window and rectangle are kept from
// the drawing, so the erasing call hits the same pixels even if DragRect has changed since.
void TBlocks::DrawRect() {
  if (IsRectShown()) {
    ClearRect();
    return;
  }
  if (CurrentObject == nullptr || CurrentObject->GetParent() == nullptr) return;
  frameParent_ = CurrentObject->GetParent();
  // The overlay inverts a band inside the rectangle, so one dragged past its opposite edge is
  // drawn with its edges exchanged, as the window system draws a rectangle.
  frameRect_ = Normalised(DragRect);
  frameParent_->ToggleOverlayFrame(frameRect_, kFramePenWidth);
}

void TBlocks::ClearRect() {
  if (!IsRectShown()) return;
  // Emptied before the toggle, so the frame already counts as erased during that call.
  TWinControl* parent = std::exchange(frameParent_, nullptr);
  parent->ToggleOverlayFrame(frameRect_, kFramePenWidth);
}

void TBlocks::DoControlChanged() {
  if (CurrentObject != nullptr) CurrentObject->Repaint();
  OnControlChanged(this);
}

bool TBlocks::GetMultiSelect() const { return DataInstance != nullptr && DataInstance->GetMultiSelect(); }

// Needs a bound control; the callers make sure of it.
void TBlocks::TakeControlBounds() {
  DragRect = CurrentObject->GetBoundsRect();
  BoundsTop = CurrentObject->GetTop();
  BoundsLeft = CurrentObject->GetLeft();
  BoundsWidth = CurrentObject->GetWidth();
  BoundsHeight = CurrentObject->GetHeight();
}

// Right and Bottom lie just past the area: Left 10 and Right 50 give a width of 40.
void TBlocks::TakeBoundsFromDragRect() {
  BoundsLeft = DragRect.Left;
  BoundsTop = DragRect.Top;
  BoundsWidth = DragRect.Right - DragRect.Left;
  BoundsHeight = DragRect.Bottom - DragRect.Top;
}

// ---- the resize gesture ------------------------------------------------------------------------

void TBlocks::ShapeMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  HideBlocks();
  // With several objects selected a press hides the handles but starts no gesture; ShapeMouseUp
  // shows them again.
  if (GetMultiSelect() || CurrentObject == nullptr) return;
  LastPoint = {X, Y};
  TakeControlBounds();
  // Starts equal to DragRect, then follows the pointer alone, while DragRect takes the snapped
  // result.
  pointerRect_ = DragRect;
  DrawRect();
  gesture_ = TGesture::Resize;
}

void TBlocks::ShapeMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  const auto* shape = As<TShape>(Sender);
  const THandleKind* kind = shape != nullptr ? HandleKind(shape) : nullptr;
  if (gesture_ != TGesture::Resize || !Shift.Contains(ssLeft) || kind == nullptr) return;
  // Erases the frame at its old place; the second DrawRect below draws it at the new one. The two
  // calls must stay paired around the change of DragRect.
  DrawRect();
  // Previous minus current, hence the subtraction below: a move from X 10 to X 14 gives -4, and a
  // Right of 180 becomes 184.
  MoveDelta = {LastPoint.X - X, LastPoint.Y - Y};
  LastPoint = {X, Y};
  if (kind->Left) pointerRect_.Left -= MoveDelta.X;
  if (kind->Right) pointerRect_.Right -= MoveDelta.X;
  if (kind->Top) pointerRect_.Top -= MoveDelta.Y;
  if (kind->Bottom) pointerRect_.Bottom -= MoveDelta.Y;
  // Snaps afresh from the unsnapped frame each time. Adding steps to an already snapped frame
  // could let small moves be swallowed one after another.
  DragRect = Snapped(pointerRect_, kind->Left, kind->Top, kind->Right, kind->Bottom);
  DrawRect();
  OnFrameMoved(this);
}

void TBlocks::ShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  if (CurrentObject == nullptr) return;
  if (gesture_ == TGesture::Resize) {
    // Cleared first, so a cancel mode arriving during the steps below finds no resize to end.
    gesture_ = TGesture::None;
    // The frame goes before the control changes, because a second inversion over freshly painted
    // pixels would leave marks instead of removing them.
    ClearRect();
    EndSnap();
    // Lives until the end of this block, so the change of bounds falls inside the step, while
    // placing the handles and OnControlChanged fall outside it. Without a list it gets no history.
    TPGHistoryRecord step(List() != nullptr ? List()->GetHistory() : nullptr, "Size");
    step.WatchBounds(CurrentObject);
    // A handle may be dragged past the opposite edge: Left 100 with Right pulled to 90 gives Left
    // 90 and width 10.
    const TRect r = Normalised(DragRect);
    CurrentObject->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  // Reached without a resize too, to bring back handles that a press in a multiple selection has
  // hidden.
  ShowBlocks();
  DoPositioning();
  DoControlChanged();
}

// ---- the control's events while it is selected -------------------------------------------------

void TBlocks::ControlMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  if (DataInstance != nullptr && DataInstance->GetBusyAddingControl()) return;
  // No test for nullptr is made: this handler is installed on the bound control and taken off when
  // it is unbound.
  DragRect = CurrentObject->GetBoundsRect();
  LastPoint = {X, Y};
  gesture_ = TGesture::Drag;
  OnControlMouseDown(this);
}

void TBlocks::ControlMouseMove(TObject*, TShiftState Shift, int X, int Y) {
  if (gesture_ != TGesture::Drag || !Shift.Contains(ssLeft) || !OnControlMouseMove) return;
  if (DataInstance != nullptr && DataInstance->GetBusyAddingControl()) return;
  // Only the step since the last report is passed on: from (10, 10) to (13, 8) it is (-3, 2). The
  // control is not moved here; that is left to the listener.
  MoveDelta = {LastPoint.X - X, LastPoint.Y - Y};
  LastPoint = {X, Y};
  OnControlMouseMove(this, MoveDelta);
}

void TBlocks::ControlMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  if (gesture_ != TGesture::Drag) return;
  // Cleared before the listeners run, so a cancel mode that they cause does not report a cancelled
  // drag after its release.
  gesture_ = TGesture::None;
  OnControlMouseUp(this);
  DoControlChanged();
}

// The control's own click handler is not called while it is selected; OldOnClick is only kept to
// be given back, unlike OldWindowProc, which still receives the messages.
void TBlocks::ControlClick(TObject*) {
  if (DataInstance != nullptr && DataInstance->GetBusyAddingControl()) DataInstance->DeleteMySelf();
  // This TBlocks may be gone now.
}

void TBlocks::ControlWindowProc(TMessage& Message) {
  if (Message.Msg == WM_CANCELMODE && gesture_ == TGesture::Drag) CancelGesture();
  // The message may free this TBlocks (a click that deselects): the method it replaced runs from
  // a copy, and nothing of this object is touched afterwards.
  const TWndMethod old = OldWindowProc;
  old(Message);
}

void TBlocks::CancelGesture() {
  // Taken and cleared in one step, so a cancel that arrives again from the calls below does
  // nothing and the listeners hear of it once.
  const TGesture gesture = std::exchange(gesture_, TGesture::None);
  if (gesture == TGesture::Resize) {
    ClearRect();
    EndSnap();
    ShowBlocks();
    // Reads the bounds from the control again, which a resize leaves alone until its release, and
    // so discards the dragged rectangle.
    DoPositioning();
  } else if (gesture == TGesture::Drag) {
    OnControlMouseCancel(this);
  }
}

void TBlocks::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Forgotten here so that AssignOldValues cannot hand a freed menu back to the control.
  if (Operation == opRemove && AComponent == OldPopupMenu) OldPopupMenu = nullptr;
  if (Operation != opRemove || AComponent != CurrentObject || CurrentObject == nullptr) return;
  // The control is in its destructor: its events are not given back; its handles and frame go,
  // and a drag that it led ends without a change.
  CurrentObject = nullptr;
  // Works without the control, since the frame's window was remembered when it was drawn.
  ClearRect();
  if (gesture_ == TGesture::Resize) EndSnap();
  HideBlocks();
  // Ends either gesture, but only a drag has listeners to tell; the resize had its snapping ended
  // above.
  if (std::exchange(gesture_, TGesture::None) == TGesture::Drag) OnControlMouseCancel(this);
}

// ---- the handle menu ---------------------------------------------------------------------------

void TBlocks::CreatePopupMenu() {
  if (BlocksMenu != nullptr) return;
  BlocksMenu = new TPopupMenu(this);
  BlocksMenu->SetAutoPopup(true);
  // The menu is attached to the control while still empty and fills itself just before it opens.
  BlocksMenu->OnPopup = TNotifyEvent::Of(this, [this](TObject*) { CreateMenuItems(); });
}

TPopupMenu* TBlocks::GetBlocksMenu() {
  CreateMenuItems();
  return BlocksMenu;
}

void TBlocks::CreateMenuItems() {
  // Made when the menu is first opened or asked for: most selected controls never open it.
  if (BlocksMenu == nullptr || BlocksMenu->GetItems()->Count() > 0) return;
  CreateMenuItem("Bring to front", 0, TNotifyEvent::Of<&TBlocks::miBringToFront>(this));
  CreateMenuItem("Send to back", 0, TNotifyEvent::Of<&TBlocks::miSendToBack>(this));
  CreateMenuItem("-", 0, nullptr);
  CreateMenuItem("All same Top", 0, TNotifyEvent::Of<&TBlocks::miAllTop>(this));
  CreateMenuItem("All same Left", 0, TNotifyEvent::Of<&TBlocks::miAllLeft>(this));
  CreateMenuItem("All same Width", 0, TNotifyEvent::Of<&TBlocks::miAllWidth>(this));
  CreateMenuItem("All same Height", 0, TNotifyEvent::Of<&TBlocks::miAllHeight>(this));
  CreateMenuItem("Align right sides", 0, TNotifyEvent::Of<&TBlocks::miAllRight>(this));
}

void TBlocks::CreateMenuItem(const std::string& ACaption, int32_t ATag, TNotifyEvent AOnClick) {
  // Owned by this object, like the handles, which is why the loops over the components pick out
  // shapes by type.
  auto* item = new TMenuItem(this);
  item->SetCaption(ACaption);
  item->SetTag(ATag);
  item->OnClick = AOnClick;
  BlocksMenu->GetItems()->Add(item);
}

void TBlocks::miBringToFront(TObject*) { Reorder(true); }

void TBlocks::Reorder(bool AToFront) {
  if (CurrentObject == nullptr) return;
  {
    // The inner block ends the step before RaiseBlocks, so the handles' own reordering stays out
    // of it.
    TPGHistoryRecord step(List() != nullptr ? List()->GetHistory() : nullptr, AToFront ? "Bring to front" : "Send to back");
    step.WatchOrder(CurrentObject);
    if (AToFront) CurrentObject->BringToFront();
    else CurrentObject->SendToBack();
  }
  // A graphic control would now lie above its own handles.
  if (AToFront) RaiseBlocks();
}

TPGDataList* TBlocks::List() const { return DataInstance != nullptr ? DataInstance->GetDataList() : nullptr; }

TRect TBlocks::Snapped(const TRect& AFrame, bool ALeft, bool ATop, bool ARight, bool ABottom) const {
  TPGFrameSnap* snap = List() != nullptr ? List()->GetFrameSnap() : nullptr;
  if (snap == nullptr) return AFrame;
  // Names just the edges that the dragged handle moves: the top-left corner passes peLeft and
  // peTop, the right midpoint only peRight.
  TPGEdges edges;
  if (ALeft) edges.Include(peLeft);
  if (ATop) edges.Include(peTop);
  if (ARight) edges.Include(peRight);
  if (ABottom) edges.Include(peBottom);
  return snap->SnapFrame(CurrentObject, AFrame, edges);
}

// Every way out of a resize calls this: the release, a cancel, and the freeing of the control.
void TBlocks::EndSnap() const {
  if (TPGFrameSnap* snap = List() != nullptr ? List()->GetFrameSnap() : nullptr) snap->EndSnap();
}

void TBlocks::RaiseBlocks() {
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* shape = As<TShape>(Components(i))) shape->BringToFront();
}

void TBlocks::miSendToBack(TObject*) { Reorder(false); }

// These commands concern the whole selection, while this object knows one control, so they are
// passed on with this TBlocks, not the menu item, as the sender.
void TBlocks::miAllTop(TObject*) { OnAllTop(this); }
void TBlocks::miAllLeft(TObject*) { OnAllLeft(this); }
void TBlocks::miAllWidth(TObject*) { OnAllWidth(this); }
void TBlocks::miAllHeight(TObject*) { OnAllHeight(this); }
void TBlocks::miAllRight(TObject*) { OnAllRight(this); }

}  // namespace zedra
