// The grab handles of one selected control: eight small squares on its corners and edge
// midpoints, siblings of the control. Dragging a handle resizes the control through an inverted
// frame on its parent's window; while the control is selected its mouse events, click event and
// popup menu belong to the handles, which drag the whole selection and open the handle menu.
//
// Sections: 1. types  2. TBlocks
#pragma once

#include <cstdint>

#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"

namespace zedra {

class TMenuItem;
class TPGDataList;
class TPGDataInstance;
class TPopupMenu;
class TShape;

// ---- 1. types ----------------------------------------------------------------------------------

// A move while the selection is dragged: ADPoint is the previous pointer position minus the
// current one.
using TControlMouseMove = TEvent<TObject*, const TPoint&>;

// ---- 2. TBlocks --------------------------------------------------------------------------------

class TBlocks : public TComponent {
  ZEDRA_CLASS(TBlocks, TComponent)

  // The eight handles come with the first parent, placed and shown if a control is bound; the
  // handle menu comes with the first control, its items when it is first opened.
  explicit TBlocks(TComponent* AOwner);
  // Erases a frame that is still shown and gives the control back what it had.
  ~TBlocks() override;

  // The handle AIndex (0..7, clockwise from the top-left corner), owned by this TBlocks.
  TShape* CreateBasicShape(int AIndex);

  // The side of every handle in pixels; each stays centred on its corner or edge midpoint.
  static constexpr int32_t DefaultHandleSize = 5;
  int32_t GetHandleSize() const { return handleSize_; }
  // Resizes and places the handles made so far; those made later take the size.
  void SetHandleSize(int32_t Value);
  // Raises EInvalidOperation for a size below 1 pixel.
  static void CheckHandleSize(int32_t Value);

  TControl* GetCurrentObject() const { return CurrentObject; }
  // Binds the handles to AControl, taking over its mouse events, click event and popup menu
  // (a form keeps its own and shows no handle); nullptr unbinds them and gives everything back.
  void SetCurrentObject(TControl* AControl);
  // Gives AControl back the events and popup menu saved from it; nothing for a form.
  void AssignOldValues(TControl* AControl);

  // Places every handle around the control and takes its bounds into DragRect and the bounds
  // fields.
  void DoPositioning();
  // Places one handle and sets its cursor. Handles join their window above its graphic controls
  // and are raised again only when their control is: raising on every placement would make a
  // release of N controls cost N times their siblings.
  void SetShapePosition(TShape* AShape);
  void RaiseBlocks();
  void HideBlocks() { SetVisible(false); }
  void ShowBlocks() { SetVisible(true); }
  void SetVisible(bool AVisible);
  // The window of the handles; nullptr takes them off any window.
  void SetParent(TWinControl* AParent);

  // Gives the control the bounds fields; nothing without a control.
  void SetBounds();
  // Moves a corner of DragRect and takes the bounds fields from it.
  void SetLeftTop(const TPoint& APoint);
  void SetBottomRight(const TPoint& APoint);
  // Toggles the drag frame: draws it at DragRect, or erases the frame that is shown.
  void DrawRect();
  // Erases the drag frame if one is shown.
  void ClearRect();
  bool IsRectShown() const { return frameParent_ != nullptr; }

  // Repaints the control and fires OnControlChanged.
  void DoControlChanged();
  // More than one object selected; false without a selection entry.
  bool GetMultiSelect() const;

  TRect GetDragRect() const { return DragRect; }
  int32_t GetBoundsLeft() const { return BoundsLeft; }
  int32_t GetBoundsTop() const { return BoundsTop; }
  int32_t GetBoundsWidth() const { return BoundsWidth; }
  int32_t GetBoundsHeight() const { return BoundsHeight; }
  // The handle menu with its items; nullptr before the first control (and for a form).
  TPopupMenu* GetBlocksMenu();
  TPGDataInstance* GetDataInstance() const { return DataInstance; }
  // The selection entry that owns these handles; set only for controls.
  void SetDataInstance(TPGDataInstance* Value) { DataInstance = Value; }

  // The handles' mouse events: the resize gesture.
  void ShapeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ShapeMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // The control's events while it is selected: a press, moves and a release drag the selection;
  // a click in multi-select mode takes the control out of the selection.
  void ControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ControlMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ControlMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // May free this TBlocks (its entry leaves the selection); nothing of it is touched afterwards.
  void ControlClick(TObject* Sender);

  // The handle menu's commands.
  void miBringToFront(TObject* Sender);
  void miSendToBack(TObject* Sender);
  void miAllTop(TObject* Sender);
  void miAllLeft(TObject* Sender);
  void miAllWidth(TObject* Sender);
  void miAllHeight(TObject* Sender);
  void miAllRight(TObject* Sender);

  TControlMouseMove OnControlMouseMove;
  TNotifyEvent OnControlChanged;
  TNotifyEvent OnControlMouseUp;
  TNotifyEvent OnControlMouseDown;
  // A drag of the control that ends without its release (the capture taken away, Escape, the
  // window deactivated, the control freed): nothing may move and no frame may stay.
  TNotifyEvent OnControlMouseCancel;
  // The resize frame moved with the pointer.
  TNotifyEvent OnFrameMoved;
  TNotifyEvent OnAllHeight;
  TNotifyEvent OnAllTop;
  TNotifyEvent OnAllLeft;
  TNotifyEvent OnAllWidth;
  TNotifyEvent OnAllRight;

 protected:
  // Forgets a control that is freed, erasing its frame without touching it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // What the mouse is doing with these handles.
  enum class TGesture : uint8_t { None, Resize, Drag };

  void CreateBlocks();
  bool HasHandles() const;
  void CreatePopupMenu();
  void CreateMenuItems();
  void CreateMenuItem(const std::string& ACaption, int32_t ATag, TNotifyEvent AOnClick);
  // DragRect and the bounds fields from the control's bounds.
  void TakeControlBounds();
  void TakeBoundsFromDragRect();
  // Sees the messages of the control and of the handles first: a cancel mode during a gesture
  // ends it without a change.
  void ControlWindowProc(TMessage& Message);
  void HookShape(TShape* AShape);
  void CancelGesture();
  // The list of the selection that these handles belong to, or nullptr.
  TPGDataList* List() const;
  // The frame where the pointer put it, snapped when the list has a snapper.
  TRect Snapped(const TRect& AFrame, bool ALeft, bool ATop, bool ARight, bool ABottom) const;
  void EndSnap() const;
  // Orders the control among its siblings as one step of the history.
  void Reorder(bool AToFront);

  int32_t BoundsTop = 0;
  int32_t BoundsLeft = 0;
  int32_t BoundsWidth = 0;
  int32_t BoundsHeight = 0;
  TPoint LastPoint;
  TPoint MoveDelta;
  TControl* CurrentObject = nullptr;
  TPopupMenu* BlocksMenu = nullptr;
  TMouseEvent OldOnMouseDown;
  TMouseMoveEvent OldOnMouseMove;
  TMouseEvent OldOnMouseUp;
  TPopupMenu* OldPopupMenu = nullptr;
  TNotifyEvent OldOnClick;
  TWndMethod OldWindowProc;
  TRect DragRect;
  TPGDataInstance* DataInstance = nullptr;

  TGesture gesture_ = TGesture::None;
  int32_t handleSize_ = DefaultHandleSize;
  // Where the drag frame is shown (nullptr: it is not) and the rectangle that it inverts.
  TWinControl* frameParent_ = nullptr;
  TRect frameRect_;
  // The resize frame as the pointer moved it, before snapping.
  TRect pointerRect_;
};

}  // namespace zedra
