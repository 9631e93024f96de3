// The design surface's gestures beyond the grab handles: moving and sizing the selection with the
// keyboard, cycling and widening the selection, the rubber band, and snapping with guide lines. A
// host makes one over its design form and its selection; without it nothing of this happens.
//
// Sections: 1. TPGSnapper  2. TPGDesignSurface
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

namespace zedra {

class TControl;
class TPGDataList;
class TWinControl;

// ---- 1. TPGSnapper -----------------------------------------------------------------------------

// The edges of a rectangle that a gesture moves: all four for a move, those of the handle for a
// resize.
ZEDRA_ENUM(TPGEdge, peLeft, peTop, peRight, peBottom)
ZEDRA_SET(TPGEdges, TPGEdge)

// Where a gesture's rectangle snaps, and the guide lines (one pixel wide, across the area) at
// the sibling edges or centres that it snapped to.
struct TPGSnap {
  TRect Rect;
  std::vector<TRect> Guides;
};

class TPGSnapper {
 public:
  // 8 after construction; raises EInvalidOperation below 1.
  int32_t GetGridSize() const { return gridSize_; }
  void SetGridSize(int32_t Value);
  // How near (in pixels) an edge must come to a sibling's edge or centre to snap to it; 4 after
  // construction; 0 snaps to siblings only when they meet exactly.
  int32_t GetSnapDistance() const { return snapDistance_; }
  void SetSnapDistance(int32_t Value);

  // Each axis separately: the nearest sibling edge or centre within the snap distance wins (for a
  // move any of the rectangle's edges or its centre may meet it, for a resize the moving edge),
  // else the moving edge goes to the nearest grid line. AArea is the parent's client rectangle,
  // which the guides cross.
  TPGSnap Snap(const TRect& ARect, TPGEdges AMoving, const std::vector<TRect>& ASiblings,
               const TRect& AArea) const;

 private:
  int32_t gridSize_ = 8;
  int32_t snapDistance_ = 4;
};

// What snaps the frames of a gesture and shows its guides; the selection's gestures ask it.
class TPGFrameSnap {
 public:
  virtual ~TPGFrameSnap() = default;
  // Where AFrame of AControl (in its parent's client coordinates) goes when the pointer put it
  // there; AMoving names the edges that the gesture moves. Shows the guides of the snap.
  virtual TRect SnapFrame(const TControl* AControl, const TRect& AFrame, TPGEdges AMoving) = 0;
  // The gesture ended, however it ended: no guide stays.
  virtual void EndSnap() = 0;
};

// ---- 2. TPGDesignSurface -----------------------------------------------------------------------

// The design controls are the controls that the design form owns; the design form itself is the
// outermost container.
class TPGDesignSurface : public TComponent, public TPGFrameSnap {
  ZEDRA_CLASS(TPGDesignSurface, TComponent)

  // Snaps the selection's gestures and hooks the rubber band into the design form and its
  // containers. It must not outlive AList.
  TPGDesignSurface(TComponent* AOwner, TWinControl* ADesign, TPGDataList* AList);
  // Ends a band and the guides, and takes its hooks out where nothing was hooked after them.
  ~TPGDesignSurface() override;

  TWinControl* GetDesign() const { return design_; }
  TPGSnapper& GetSnapper() { return snapper_; }

  // The keys of the surface: arrows move the selected controls by a pixel, with Shift they size
  // them, with Ctrl by the grid step; Tab and Shift+Tab select the next or previous design
  // control alone; Escape selects the first selected control's container. True when the key was
  // one of these (it is then used up), also when nothing was selected to act on. Escape ends a
  // rubber band instead, and belongs to a mouse gesture that holds the mouse.
  bool KeyDown(Word AKey, TShiftState AShift);

  // The design controls in their cycling order: the design form's owned controls in ownership
  // order, those on it at any depth.
  std::vector<TControl*> DesignControls() const;
  bool IsDesignControl(const TControl* AControl) const;
  // The design controls directly on AContainer that ARect (in its client coordinates) touches.
  std::vector<TControl*> ControlsTouching(const TWinControl* AContainer, const TRect& ARect) const;

  // Selects AObjects alone, or with AAdd adds those that are not selected yet; the grid follows.
  void SelectObjects(const std::vector<TObject*>& AObjects, bool AAdd);

  // Snapping of drags and resizes: on after construction; Alt held switches it off for a move.
  bool GetSnapping() const { return snapping_; }
  void SetSnapping(bool Value);
  // The siblings are AControl's fellow design controls that are not selected.
  TRect SnapFrame(const TControl* AControl, const TRect& AFrame, TPGEdges AMoving) override;
  void EndSnap() override;
  // The guides shown now, in their parent's client coordinates.
  const std::vector<TRect>& GetGuides() const { return guides_; }

  // The rubber band: pressed at AAt (client coordinates of AContainer, the design form or a
  // design container), it follows the pointer as an inverted rectangle. Its end selects the design
  // controls on AContainer that it touches (AAdd: adds them), or AContainer itself when the
  // pointer never moved; a cancelled band selects nothing.
  // A press reaches it on an empty spot of the design form, or of a design container with Ctrl
  // held (a plain press there is the container's own: it drags it).
  void BeginBand(TWinControl* AContainer, TPoint AAt, bool AAdd);
  void MoveBand(TPoint AAt);
  void EndBand();
  void CancelBand();
  bool IsBanding() const { return bandParent_ != nullptr; }
  // Puts the band's hook in front of the design form and every design container not hooked yet,
  // for a host that made containers (an undone deletion does).
  void HookContainers();

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // Drops the free-notification link with a control that the surface no longer needs for any role.
  void ForgetUnlessHooked(TWinControl* AControl);
  // Moves (AResize false) or sizes the selected design controls by ADelta, as one history step.
  void Nudge(TPoint ADelta, bool AResize);
  void SelectNext(bool AForward);
  void SelectContainer();
  std::vector<TControl*> SelectedControls() const;

  void ShowGuides(TWinControl* AParent, std::vector<TRect> AGuides);
  // The band's part of a hooked container's messages; true when it took the message.
  bool BandMessage(TWinControl* AContainer, const TMessage& AMessage);
  // Toggles the band's rectangle on its container's overlay.
  void ToggleBand();
  TRect BandRect() const;

  TWinControl* design_;
  TPGDataList* list_;
  TPGSnapper snapper_;
  bool snapping_ = true;
  TWinControl* guideParent_ = nullptr;
  std::vector<TRect> guides_;
  TWinControl* bandParent_ = nullptr;
  TPoint bandStart_;
  TPoint bandEnd_;
  bool bandAdds_ = false;
  bool bandMoved_ = false;
  struct THook {
    TWinControl* Control;
    TWndMethod Old;
    TWndMethod Mine;
  };
  std::vector<THook> hooks_;
  // Expires with the surface: a hook that outlives it hands every message on untouched.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zedra
