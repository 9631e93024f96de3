/*
 * Turns mouse and keyboard input on a form under design into selection changes and new control
 * bounds, and snaps the frames of drags and resizes. Snapping is plain arithmetic on one axis at a
 * time; the surface supplies the sibling bounds and draws the guides that come back. Replaced
 * window procedures let a press on empty ground start a band, whose release ends in SelectObjects.
 * Guides and band are drawn and erased by the same toggle call, so a drawn frame must be toggled
 * again with the same rectangle before its state changes. Free notifications clear the stored
 * control pointers when a control goes.
 */
#include "selection/untSurface.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "selection/untHistory.h"
#include "selection/untPGData.h"

namespace zedra {

// ---- 1. TPGSnapper -----------------------------------------------------------------------------

namespace {

// The nearest multiple of AStep, halves away from zero rounded up.
int32_t NearestGridLine(int32_t AValue, int32_t AStep) {
  // Floor, unlike integer division, also finds the line below a negative value. A tie takes the
  // greater line: with step 8, 12 becomes 16 and -12 becomes -8.
  const int32_t below = int32_t(std::floor(double(AValue) / AStep)) * AStep;
  return AValue - below < AStep - (AValue - below) ? below : below + AStep;
}

// One axis of a rectangle: its two edges, as the snapper moves them.
struct TSpan {
  int32_t Low;
  int32_t High;
  bool MovesLow;
  bool MovesHigh;
};

// What one axis snaps to: the offset of the moving edges and the sibling line that it met.
struct TAxisSnap {
  int32_t Offset = 0;
  std::optional<int32_t> Guide;
};

// Compares each moving edge with both edges and the centre of each sibling and keeps the smallest
// distance. Moving 103..153 beside a sibling at 100..160 with distance 5: the low edges are 3
// apart, the centres 128 and 130 only 2, so the offset is 2 and the guide is 130.
TAxisSnap SnapAxis(const TSpan& ASpan, const std::vector<TSpan>& ASiblings, int32_t AGrid, int32_t ADistance) {
  std::vector<int32_t> sources;
  const bool move = ASpan.MovesLow && ASpan.MovesHigh;
  if (ASpan.MovesLow) sources.push_back(ASpan.Low);
  if (ASpan.MovesHigh) sources.push_back(ASpan.High);
  // The centre counts only in a move. In a resize the offset goes to one edge, which would shift
  // the centre by just half of it and miss the line.
  if (move) sources.push_back((ASpan.Low + ASpan.High) / 2);
  TAxisSnap best;
  // One more than the limit, so that a line exactly ADistance away still snaps. The strict
  // comparison below leaves a tie to the candidate met first.
  int32_t bestDistance = ADistance + 1;
  for (const TSpan& sibling : ASiblings) {
    for (int32_t target : {sibling.Low, (sibling.Low + sibling.High) / 2, sibling.High}) {
      for (int32_t source : sources) {
        const int32_t distance = std::abs(target - source);
        if (distance >= bestDistance) continue;
        bestDistance = distance;
        best = {target - source, target};
      }
    }
  }
  // An edge already on a sibling's line has offset 0 but still a guide, so it stays there instead
  // of going to the grid. An axis without moving edges ends here too, which keeps sources.front()
  // valid below.
  if (best.Guide || sources.empty()) return best;
  // No sibling is near: the first moving edge goes to the grid.
  return {NearestGridLine(sources.front(), AGrid) - sources.front(), std::nullopt};
}

}  // namespace

void TPGSnapper::SetGridSize(int32_t Value) {
  // NearestGridLine divides by the step, so zero must never be stored.
  if (Value < 1) throw EInvalidOperation("The grid step must be at least 1 pixel, not " + std::to_string(Value));
  gridSize_ = Value;
}

void TPGSnapper::SetSnapDistance(int32_t Value) {
  // Zero is allowed: then only edges exactly on a sibling's line meet it, and the others go to the
  // grid.
  if (Value < 0) throw EInvalidOperation("The snap distance cannot be negative: " + std::to_string(Value));
  snapDistance_ = Value;
}

TPGSnap TPGSnapper::Snap(const TRect& ARect, TPGEdges AMoving, const std::vector<TRect>& ASiblings,
                         const TRect& AArea) const {
  std::vector<TSpan> across;
  std::vector<TSpan> down;
  across.reserve(ASiblings.size());
  down.reserve(ASiblings.size());
  for (const TRect& r : ASiblings) {
    // The two flags mean nothing for a sibling, as SnapAxis reads only its Low and High.
    across.push_back({r.Left, r.Right, false, false});
    down.push_back({r.Top, r.Bottom, false, false});
  }
  const TAxisSnap x = SnapAxis({ARect.Left, ARect.Right, AMoving.Contains(peLeft), AMoving.Contains(peRight)},
                               across, gridSize_, snapDistance_);
  const TAxisSnap y = SnapAxis({ARect.Top, ARect.Bottom, AMoving.Contains(peTop), AMoving.Contains(peBottom)},
                               down, gridSize_, snapDistance_);
  TPGSnap snap{ARect, {}};
  // Both edges of a moved axis get the same offset, so a move keeps the size; an edge outside
  // AMoving stays where it was.
  if (AMoving.Contains(peLeft)) snap.Rect.Left += x.Offset;
  if (AMoving.Contains(peRight)) snap.Rect.Right += x.Offset;
  if (AMoving.Contains(peTop)) snap.Rect.Top += y.Offset;
  if (AMoving.Contains(peBottom)) snap.Rect.Bottom += y.Offset;
  // A guide is a strip one pixel wide that spans the whole of AArea.
  if (x.Guide) snap.Guides.push_back(Rect(*x.Guide, AArea.Top, *x.Guide + 1, AArea.Bottom));
  if (y.Guide) snap.Guides.push_back(Rect(AArea.Left, *y.Guide, AArea.Right, *y.Guide + 1));
  return snap;
}

// ---- 2. TPGDesignSurface -----------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TPGDesignSurface, "untSurface")

TPGDesignSurface::TPGDesignSurface(TComponent* AOwner, TWinControl* ADesign, TPGDataList* AList)
    : TComponent(AOwner), design_(ADesign), list_(AList) {
  assert(ADesign != nullptr && AList != nullptr && "a design surface needs its form and its selection");
  design_->FreeNotification(this);
  list_->SetFrameSnap(this);
  HookContainers();
}

// Band and guides are erased first, while their controls are still known. The list must still
// exist at this point, as it is asked for its frame snap.
TPGDesignSurface::~TPGDesignSurface() {
  CancelBand();
  EndSnap();
  // A procedure that something else has replaced since then is left alone, as restoring the old
  // one would cut off the newer hook. Ours then stays in the chain and, with alive_ gone, just
  // passes messages to the old procedure.
  for (const THook& hook : hooks_)
    if (hook.Control->WindowProc == hook.Mine) hook.Control->WindowProc = hook.Old;
  if (list_->GetFrameSnap() == this) list_->SetFrameSnap(nullptr);
}

void TPGDesignSurface::HookContainers() {
  if (design_ == nullptr) return;
  std::vector<TWinControl*> containers{design_};
  for (TControl* control : DesignControls())
    if (auto* container = As<TWinControl>(control)) containers.push_back(container);
  for (TWinControl* container : containers) {
    // Containers already hooked are skipped, so a repeated call takes in only new ones and never
    // wraps its own procedure.
    if (std::any_of(hooks_.begin(), hooks_.end(), [container](const THook& h) { return h.Control == container; }))
      continue;
    const TWndMethod old = container->WindowProc;
    const std::weak_ptr<int> alive = alive_;
    // The old procedure is captured by value, so passing a message on needs nothing from the
    // surface, and alive is tested before any member is reached.
    const TWndMethod mine = TWndMethod::Of(this, [this, container, old, alive](TMessage& Message) {
      if (!alive.expired() && BandMessage(container, Message)) return;
      old(Message);
    });
    container->WindowProc = mine;
    container->FreeNotification(this);
    hooks_.push_back({container, old, mine});
  }
}

// Returns true when the message is used up and must not reach the container's old procedure. The
// position is in the client coordinates of the container that received it, so a band reacts only
// to messages of the container it began in.
bool TPGDesignSurface::BandMessage(TWinControl* AContainer, const TMessage& AMessage) {
  const TPoint at = LParamPoint(AMessage.LParam);
  const TShiftState shift = MouseFlagsToShiftState(AMessage.WParam);
  switch (AMessage.Msg) {
    case WM_LBUTTONDOWN:
      if (AContainer->ControlAtPos(at, true) != nullptr) return false;
      // On a nested container a plain press keeps its usual effect; a band there needs Ctrl. On
      // the form itself no key is needed.
      if (AContainer != design_ && !shift.Contains(ssCtrl)) return false;
      BeginBand(AContainer, at, shift.Contains(ssShift));
      return true;
    case WM_MOUSEMOVE:
      if (bandParent_ != AContainer) return false;
      MoveBand(at);
      return true;
    case WM_LBUTTONUP:
      if (bandParent_ != AContainer) return false;
      EndBand();
      return true;
    case WM_CANCELMODE:
      if (bandParent_ == AContainer) CancelBand();
      return false;
    default:
      return false;
  }
}

void TPGDesignSurface::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Whatever goes takes its overlay along: nothing is left to erase there.
  if (AComponent == guideParent_) {
    guideParent_ = nullptr;
    guides_.clear();
  }
  if (AComponent == bandParent_) bandParent_ = nullptr;
  // The window procedure is not put back, as the control is going; dropping the entry keeps the
  // destructor from touching it.
  std::erase_if(hooks_, [AComponent](const THook& h) { return h.Control == AComponent; });
  if (AComponent == design_) design_ = nullptr;
}

void TPGDesignSurface::SetSnapping(bool Value) {
  snapping_ = Value;
  if (!snapping_) EndSnap();
}

// AFrame is in the parent's client coordinates, like the sibling bounds. Without a parent, with
// snapping off or while Alt is held, the frame comes back unchanged and old guides vanish.
TRect TPGDesignSurface::SnapFrame(const TControl* AControl, const TRect& AFrame, TPGEdges AMoving) {
  TWinControl* parent = AControl != nullptr ? AControl->GetParent() : nullptr;
  if (!snapping_ || parent == nullptr || GetKeyState(VK_MENU) < 0) {
    EndSnap();
    return AFrame;
  }
  std::vector<TRect> siblings;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const TControl* sibling = parent->Controls(i);
    // Selected siblings are left out because their frames move along in a drag, so their present
    // bounds are no fixed lines to align with.
    if (sibling != AControl && IsDesignControl(sibling) && sibling->GetVisible() && list_->IsObjectInList(sibling) == -1)
      siblings.push_back(sibling->GetBoundsRect());
  }
  TPGSnap snap = snapper_.Snap(AFrame, AMoving, siblings, parent->GetClientRect());
  ShowGuides(parent, std::move(snap.Guides));
  return snap.Rect;
}

void TPGDesignSurface::EndSnap() { ShowGuides(nullptr, {}); }

void TPGDesignSurface::ShowGuides(TWinControl* AParent, std::vector<TRect> AGuides) {
  if (AParent == guideParent_ && AGuides == guides_) return;
  if (guideParent_ != nullptr) {
    for (const TRect& guide : guides_) guideParent_->ToggleOverlayFrame(guide, 1);
    // Must run while guideParent_ is still set, since the test for both roles compares it with
    // bandParent_.
    ForgetUnlessHooked(guideParent_);
  }
  // Without guides no parent is kept, so guideParent_ is set only while something is drawn.
  guideParent_ = AGuides.empty() ? nullptr : AParent;
  guides_ = guideParent_ != nullptr ? std::move(AGuides) : std::vector<TRect>{};
  if (guideParent_ == nullptr) return;
  guideParent_->FreeNotification(this);
  for (const TRect& guide : guides_) guideParent_->ToggleOverlayFrame(guide, 1);
}

void TPGDesignSurface::BeginBand(TWinControl* AContainer, TPoint AAt, bool AAdd) {
  // Erases a band whose release never came. Nothing is drawn yet, so a press without movement
  // stays a click.
  CancelBand();
  bandParent_ = AContainer;
  bandParent_->FreeNotification(this);
  bandStart_ = bandEnd_ = AAt;
  bandAdds_ = AAdd;
  bandMoved_ = false;
}

void TPGDesignSurface::MoveBand(TPoint AAt) {
  if (!IsBanding() || AAt == bandEnd_) return;
  // The old band is erased before bandEnd_ changes, because BandRect computes the rectangle from
  // it.
  if (bandMoved_) ToggleBand();
  bandEnd_ = AAt;
  bandMoved_ = true;
  ToggleBand();
}

void TPGDesignSurface::EndBand() {
  if (!IsBanding()) return;
  // Copied first, since CancelBand clears bandParent_. An unmoved press chooses the container
  // itself; a band that touches nothing empties the selection unless it adds.
  TWinControl* container = bandParent_;
  const TRect band = BandRect();
  const bool moved = bandMoved_;
  CancelBand();
  std::vector<TObject*> chosen;
  if (!moved) chosen.push_back(container);
  else
    for (TControl* control : ControlsTouching(container, band)) chosen.push_back(control);
  SelectObjects(chosen, bandAdds_);
}

void TPGDesignSurface::CancelBand() {
  if (!IsBanding()) return;
  // Toggling a band that was never drawn would leave a frame on the screen.
  if (bandMoved_) ToggleBand();
  ForgetUnlessHooked(bandParent_);
  bandParent_ = nullptr;
}

void TPGDesignSurface::ForgetUnlessHooked(TWinControl* AControl) {
  // One free-notification link serves every role a control has here: a hooked container keeps it.
  const bool hooked = std::any_of(hooks_.begin(), hooks_.end(), [AControl](const THook& h) { return h.Control == AControl; });
  // Callers still hold the role they are giving up, so both pointers being equal means that the
  // other role needs the link.
  const bool bothRoles = guideParent_ == AControl && bandParent_ == AControl;
  if (!hooked && !bothRoles && AControl != design_) AControl->RemoveFreeNotification(this);
}

void TPGDesignSurface::ToggleBand() { bandParent_->ToggleOverlayFrame(BandRect(), 1); }

// The pixels from the press to the pointer, both included: a band of no width still touches what
// it crosses.
TRect TPGDesignSurface::BandRect() const {
  // A press at (10, 10) with the pointer at (30, 5) gives left 10, top 5, right 31, bottom 11.
  return Rect(std::min(bandStart_.X, bandEnd_.X), std::min(bandStart_.Y, bandEnd_.Y),
              std::max(bandStart_.X, bandEnd_.X) + 1, std::max(bandStart_.Y, bandEnd_.Y) + 1);
}

// Returns true when the key is used up, for arrows even with nothing selected. Ctrl makes the step
// one grid size without aligning: with grid 8 a control at 13 goes to 21. Shift resizes with the
// arrows and reverses Tab.
bool TPGDesignSurface::KeyDown(Word AKey, TShiftState AShift) {
  if (design_ == nullptr) return false;
  const bool ctrl = AShift.Contains(ssCtrl);
  const int32_t step = ctrl ? snapper_.GetGridSize() : 1;
  const bool resize = AShift.Contains(ssShift);
  switch (AKey) {
    case VK_LEFT: Nudge({-step, 0}, resize); return true;
    case VK_RIGHT: Nudge({step, 0}, resize); return true;
    case VK_UP: Nudge({0, -step}, resize); return true;
    case VK_DOWN: Nudge({0, step}, resize); return true;
    case VK_TAB:
      if (ctrl) return false;
      SelectNext(!resize);
      return true;
    case VK_ESCAPE:
      if (IsBanding()) CancelBand();
      else if (GetCaptureControl() != nullptr) return false;
      else SelectContainer();
      return true;
    default: return false;
  }
}

// Gives the controls that the form owns and contains at any depth, hidden ones too, in component
// order, which is also the order SelectNext follows.
std::vector<TControl*> TPGDesignSurface::DesignControls() const {
  std::vector<TControl*> controls;
  if (design_ == nullptr) return controls;
  for (int i = 0; i < design_->ComponentCount(); ++i) {
    auto* control = As<TControl>(design_->Components(i));
    if (control != nullptr && control != design_ && design_->ContainsControl(control)) controls.push_back(control);
  }
  return controls;
}

bool TPGDesignSurface::IsDesignControl(const TControl* AControl) const {
  return AControl != nullptr && design_ != nullptr && AControl->GetOwner() == design_ && AControl != design_ &&
         design_->ContainsControl(AControl);
}

std::vector<TControl*> TPGDesignSurface::ControlsTouching(const TWinControl* AContainer, const TRect& ARect) const {
  std::vector<TControl*> touched;
  for (int i = 0; i < AContainer->ControlCount(); ++i) {
    TControl* child = AContainer->Controls(i);
    if (child->GetOwner() != design_ || !child->GetVisible()) continue;
    const TRect r = child->GetBoundsRect();
    // Edges that only meet do not touch: a control ending at 10 is missed by a band starting at
    // 10.
    if (r.Left < ARect.Right && ARect.Left < r.Right && r.Top < ARect.Bottom && ARect.Top < r.Bottom)
      touched.push_back(child);
  }
  return touched;
}

void TPGDesignSurface::SelectObjects(const std::vector<TObject*>& AObjects, bool AAdd) {
  const bool multiSelect = list_->GetMultiSelect();
  // Emptying comes before the additions, and multi-select mode is then forced so that each object
  // joins the others. The user's mode returns afterwards, and the grid is told once because
  // AddObject fires nothing.
  if (!AAdd) list_->AddObject(nullptr);
  list_->SetMultiSelect(true);
  for (TObject* object : AObjects)
    if (list_->IsObjectInList(object) == -1) list_->AddObject(object);
  list_->SetMultiSelect(multiSelect);
  list_->GridUpdate();
}

std::vector<TControl*> TPGDesignSurface::SelectedControls() const {
  std::vector<TControl*> controls;
  for (int i = 0; i < list_->Count(); ++i) {
    auto* control = As<TControl>(list_->Items(i)->GetCurrentObject());
    if (IsDesignControl(control)) controls.push_back(control);
  }
  return controls;
}

void TPGDesignSurface::Nudge(TPoint ADelta, bool AResize) {
  const std::vector<TControl*> controls = SelectedControls();
  if (controls.empty()) return;
  {
    // One record covers all the controls, so the whole nudge is a single history step. The block
    // closes it before the grid refreshes.
    TPGHistoryRecord record(list_->GetHistory(), AResize ? "Size" : "Move");
    for (TControl* control : controls) {
      // The bounds must be watched before they change.
      record.WatchBounds(control);
      TRect r = control->GetBoundsRect();
      if (AResize) {
        // The size stops at zero: with left 10 and right 15, a step of -8 gives right 10, not 7.
        r.Right = std::max(r.Left, r.Right + ADelta.X);
        r.Bottom = std::max(r.Top, r.Bottom + ADelta.Y);
      } else {
        r = Bounds(r.Left + ADelta.X, r.Top + ADelta.Y, r.Width(), r.Height());
      }
      control->SetBoundsRect(r);
    }
  }
  list_->ObjectsChanged();
}

void TPGDesignSurface::SelectNext(bool AForward) {
  const std::vector<TControl*> controls = DesignControls();
  if (controls.empty()) return;
  const std::vector<TControl*> selected = SelectedControls();
  auto at = selected.empty() ? controls.end() : std::find(controls.begin(), controls.end(), selected.front());
  const auto count = std::ptrdiff_t(controls.size());
  // With nothing selected, these starts make forward reach the first control and backward the
  // last.
  std::ptrdiff_t index = at == controls.end() ? (AForward ? -1 : 0) : at - controls.begin();
  // The remainder can be negative, hence the added count: among 4 controls, going back from 0
  // gives -1, then 3.
  index = ((index + (AForward ? 1 : -1)) % count + count) % count;
  SelectObjects({controls[size_t(index)]}, false);
}

// Goes one level up from the first selected entry and replaces the whole selection with that
// parent. It stops at the form, and does nothing when the first entry is no control.
void TPGDesignSurface::SelectContainer() {
  if (list_->Count() == 0) return;
  auto* control = As<TControl>(list_->Items(0)->GetCurrentObject());
  if (control == nullptr || control == design_) return;
  TWinControl* parent = control->GetParent();
  if (parent == design_ || IsDesignControl(parent)) SelectObjects({parent}, false);
}

}  // namespace zedra
