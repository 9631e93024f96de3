// The control core of the class library: controls, windowed controls, their message model, mouse
// capture, focus and the layout of aligned and anchored children.
//
// Sections: 1. types and events  2. TControl  3. TWinControl  4. TGraphicControl and TCustomControl
//           5. capture and helpers
//
// Input reaches a control as a message: WndProc sees it first, Dispatch hands it to the handler of
// its number (WMKeyDown, WMLButtonDown, CMCancelMode ...), whose base version runs the hooks
// (KeyDown, MouseDown ...) and then DefaultHandler, the window system's own processing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/graphics.h"
#include "platform/ui/messages.h"

namespace zedra {

class TWinControl;
class TPopupMenu;
class TCustomForm;

// ---- 1. types and events -----------------------------------------------------------------------

ZEDRA_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
ZEDRA_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
ZEDRA_SET(TAnchors, TAnchorKind)
ZEDRA_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)
ZEDRA_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
ZEDRA_ENUM(TControlStyleFlag, csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks,
           csOpaque, csSetCaption)
ZEDRA_SET(TControlStyle, TControlStyleFlag)

// The caption's own string type, so that it shows under its name.
struct TCaption { using ZedraStorage = std::string; };
PTypeInfo ZedraTypeInfo(TCaption*);

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, Word&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;
// The receiver of a control's messages: WndProc unless a component hooks in before it.
using TWndMethod = TEvent<TMessage&>;
// (Sender, Shift, WheelDelta, MousePos in screen coordinates, Handled).
using TMouseWheelEvent = TEvent<TObject*, TShiftState, int, TPoint, bool&>;

// One inverted frame of a window's overlay, in the window's client coordinates.
struct TOverlayFrame {
  TRect Rect;
  int32_t PenWidth = 1;
  bool operator==(const TOverlayFrame&) const = default;
};

// ---- 2. TControl -------------------------------------------------------------------------------

class TControl : public TComponent {
  ZEDRA_CLASS(TControl, TComponent)

  explicit TControl(TComponent* AOwner);
  // Leaves the parent and gives up the mouse capture.
  ~TControl() override;

  // The window system's largest size; bounds are cut to it (left and top to -MaxExtent..MaxExtent),
  // so that sums of them, such as a right edge, stay in range.
  static constexpr int32_t MaxExtent = 16777215;

  // Bounds, in the parent's client coordinates (a form's and a floating window's in screen
  // coordinates). Width and height stay within 0..MaxExtent.
  int32_t GetLeft() const { return left_; }
  void SetLeft(int32_t Value) { SetBounds(Value, top_, width_, height_); }
  int32_t GetTop() const { return top_; }
  void SetTop(int32_t Value) { SetBounds(left_, Value, width_, height_); }
  int32_t GetWidth() const { return width_; }
  void SetWidth(int32_t Value) { SetBounds(left_, top_, Value, height_); }
  int32_t GetHeight() const { return height_; }
  void SetHeight(int32_t Value) { SetBounds(left_, top_, width_, Value); }
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  TRect GetBoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }

  // (0, 0, ClientWidth, ClientHeight).
  virtual TRect GetClientRect() const;
  int32_t GetClientWidth() const { return GetClientRect().Width(); }
  void SetClientWidth(int32_t Value);
  int32_t GetClientHeight() const { return GetClientRect().Height(); }
  void SetClientHeight(int32_t Value);
  // The screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint Point) const;
  TPoint ScreenToClient(TPoint Point) const;

  TWinControl* GetParent() const { return parent_; }
  // Moves the control into AParent's list of controls (nullptr: out of any).
  virtual void SetParent(TWinControl* AParent);

  bool GetVisible() const { return visible_; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents.
  bool IsShowing() const;
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool Value);

  TAlign GetAlign() const { return align_; }
  void SetAlign(TAlign Value);
  TAnchors GetAnchors() const { return anchors_; }
  void SetAnchors(TAnchors Value);

  TColor GetColor() const { return color_; }
  void SetColor(TColor Value);
  // Owned; assigning copies. With ParentFont the font follows the parent's.
  TFont* GetFont() const { return font_.get(); }
  void SetFont(TFont* Value);
  bool GetParentFont() const { return parentFont_; }
  void SetParentFont(bool Value);
  TCursor GetCursor() const { return cursor_; }
  void SetCursor(TCursor Value) { cursor_ = Value; }
  const std::string& GetHint() const { return hint_; }
  void SetHint(const std::string& Value) { hint_ = Value; }
  bool GetShowHint() const { return showHint_; }
  void SetShowHint(bool Value) { showHint_ = Value; }
  // Not owned; the control forgets a menu that is freed.
  TPopupMenu* GetPopupMenu() const { return popupMenu_; }
  virtual void SetPopupMenu(TPopupMenu* Value);
  TBiDiMode GetBiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode Value);
  // True when the control lays out right to left (bdRightToLeft).
  bool UseRightToLeftAlignment() const { return biDiMode_ == bdRightToLeft; }

  const std::string& GetCaption() const { return caption_; }
  void SetCaption(const std::string& Value);
  const std::string& GetText() const { return GetTextBuf(); }
  void SetText(const std::string& Value) { SetTextBuf(Value); }

  TControlStyle GetControlStyle() const { return controlStyle_; }
  // csOpaque also tells the window system that nothing beneath a windowed control needs painting.
  void SetControlStyle(TControlStyle Value);

  // Z-order among the siblings; windowed siblings always lie above graphic ones.
  void BringToFront();
  void SendToBack();
  // Marks the control for repainting.
  virtual void Invalidate();
  // Paints what is invalid now.
  virtual void Update();
  void Repaint();
  virtual void Refresh() { Repaint(); }

  // Sends a message through WindowProc and returns its Result.
  intptr_t Perform(uint32_t Msg, uintptr_t WParam, intptr_t LParam);
  // Every message reaches the control through here: WndProc, or a hook that another component
  // puts in front of it and that hands the messages on to the method it replaced.
  TWndMethod WindowProc;
  // Sees every message first; descendants that override it call inherited::WndProc for the rest.
  virtual void WndProc(TMessage& Message);
  // The window system's processing of a message that no handler took over.
  virtual void DefaultHandler(TMessage& Message);

  bool GetMouseCapture() const;
  void SetMouseCapture(bool Value);

  // Expires when the control is freed: code that may outlive it keeps a weak copy.
  std::weak_ptr<char> GetLife() const { return life_; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnResize;

 protected:
  // Hooks; the base versions fire the matching events.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // The wheel turned by WheelDelta (WHEEL_DELTA per notch, positive away from the user) with the
  // pointer at MousePos (screen coordinates). True when the control took the turn; the base fires
  // OnMouseWheel and returns its Handled.
  virtual bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos);
  virtual void Resize();

  // Notices of changed state, for the descendants that show it.
  virtual void TextChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void ColorChanged() { Invalidate(); }
  virtual void EnabledChanged() { Invalidate(); }
  virtual void VisibleChanged();
  virtual void BiDiModeChanged() { Invalidate(); }
  virtual void BoundsApplied(bool Resized);

  // The caption as the window holds it; edits keep their text in the window.
  virtual const std::string& GetTextBuf() const { return caption_; }
  virtual void SetTextBuf(const std::string& Value);

  // Hands the message to its handler.
  virtual void Dispatch(TMessage& Message);
  virtual void WMMouseMove(TMessage& Message);
  virtual void WMLButtonDown(TMessage& Message);
  virtual void WMLButtonUp(TMessage& Message);
  virtual void WMLButtonDblClk(TMessage& Message);
  virtual void WMRButtonDown(TMessage& Message);
  virtual void WMRButtonUp(TMessage& Message);
  virtual void WMRButtonDblClk(TMessage& Message);
  virtual void WMMButtonDown(TMessage& Message);
  virtual void WMMButtonUp(TMessage& Message);
  virtual void WMMButtonDblClk(TMessage& Message);
  // Runs DoMouseWheel; a turn that it does not take goes to DefaultHandler.
  virtual void WMMouseWheel(TMessage& Message);
  virtual void WMContextMenu(TMessage& Message);
  virtual void WMCancelMode(TMessage& Message);
  virtual void CMCancelMode(TMessage& Message);
  // The pointer has left the control's window; nothing by default.
  virtual void CMMouseLeave(TMessage&) {}

  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Records the distances that the anchors keep while the parent resizes.
  void UpdateAnchorRules();
  // The parent lays out its children again.
  void RequestAlign();

 private:
  friend class TWinControl;
  void ButtonDown(TMessage& Message, TMouseButton Button, bool Double);
  void ButtonUp(TMessage& Message, TMouseButton Button);
  void ParentFontChanged();
  void FontChange(TObject* Sender);

  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  TColor color_ = clBtnFace;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  TCursor cursor_ = crDefault;
  std::string hint_;
  bool showHint_ = false;
  TPopupMenu* popupMenu_ = nullptr;
  TBiDiMode biDiMode_ = bdLeftToRight;
  std::string caption_;
  TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csDoubleClicks, csSetCaption};
  bool clicked_ = false;
  bool leftDown_ = false;
  bool fontFromParent_ = false;
  // The bounds and the parent's client size when the anchors last took their distances.
  TRect anchorBounds_;
  TPoint anchorParentSize_;
  // Expires with the control, so that code holding a weak reference sees that it is gone.
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

// ---- 3. TWinControl ----------------------------------------------------------------------------

class TWinControl : public TControl {
  ZEDRA_CLASS(TWinControl, TControl)

  explicit TWinControl(TComponent* AOwner);
  // Frees its owned components, then the child controls that remain, then its window.
  ~TWinControl() override;

  int ControlCount() const { return int(controls_.size()); }
  // Children in z-order, bottom first; raises EListError outside 0..ControlCount-1.
  TControl* Controls(int Index) const;
  // The topmost visible child at Pos (client coordinates); disabled children only when asked.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled) const;
  bool ContainsControl(const TControl* Control) const;

  // Whether the control can take the focus: it and its parents are showing and enabled.
  virtual bool CanFocus() const;
  bool Focused() const;
  // Raises EInvalidOperation "Cannot focus a disabled or invisible window" when it cannot.
  virtual void SetFocus();
  bool GetTabStop() const { return tabStop_; }
  void SetTabStop(bool Value);
  // Position among the windowed siblings in the Tab order.
  int32_t GetTabOrder() const;
  void SetTabOrder(int32_t Value);
  // Appends the windowed controls inside this one in Tab order, each followed by its own.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  // The control after (or before) CurControl in the Tab order list that can take the focus, with
  // TabStop when CheckTabStop and a child of this one when CheckParent; wraps round; nullptr for none.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
  // Focuses FindNextControl(CurControl, GoForward, CheckTabStop, false) when there is one.
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  // Layout of aligned and anchored children; DisableAlign/EnableAlign bracket many changes.
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  void Realign();

  // The overlay of inverted frames: toggling a frame that is shown removes it.
  void ToggleOverlayFrame(const TRect& Rect, int32_t PenWidth);
  const std::vector<TOverlayFrame>& OverlayFrames() const { return overlay_; }

  // A floating window lies above all windows, outside its parent's window, never takes the
  // activation, and its bounds are in screen coordinates. Its Parent stays its owner of record.
  bool GetFloating() const { return floating_; }
  void SetFloating(bool Value);

  void SetParent(TWinControl* AParent) override;
  TPoint ClientOrigin() const override;
  // Marks the window's own area: child windows repaint themselves when they change.
  void Invalidate() override;
  // Paints what is marked now.
  void Update() override;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // The window system's window of the control.
  HWND GetHandle() const { return handle_; }
  // The canvas that the window system binds while the window paints; nullptr for a temporary one.
  virtual TCanvas* WindowCanvas() const { return nullptr; }

 protected:
  // A control whose window is the window system's own control of that class ("EDIT", "BUTTON" ...);
  // the public constructor's window is one that our code paints.
  TWinControl(TComponent* AOwner, std::string_view WindowClass);
  // A designed control takes no focus.
  void DesigningChanged() override;
  // The new colour shows behind the child windows that do not fill their background.
  void ColorChanged() override;

  // Hooks; the base versions fire OnKeyDown, OnKeyUp and OnKeyPress. A key set to 0 is swallowed.
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void DoEnter();
  virtual void DoExit();

  // Runs the key-preview of the form and the hook; true when the key was swallowed.
  bool DoKeyDown(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  bool DoKeyPress(TMessage& Message);

  // Places the aligned children in Rect (the client rectangle less AdjustClientRect), then the
  // anchored ones. AControl is the child whose change asked for it, or nullptr.
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // The part of the client area that aligned children fill.
  virtual void AdjustClientRect(TRect& Rect) const;
  // Paints the window: the base lets the window system paint its own control. Canvas draws in
  // client coordinates; what is excluded from its clip region stays as this paint left it.
  virtual void PaintWindow(TCanvas* Canvas);

  void Dispatch(TMessage& Message) override;
  virtual void WMPaint(TMessage& Message);
  virtual void WMKeyDown(TMessage& Message);
  virtual void WMSysKeyDown(TMessage& Message);
  virtual void WMKeyUp(TMessage& Message);
  virtual void WMChar(TMessage& Message);
  virtual void WMSetFocus(TMessage& Message);
  virtual void WMKillFocus(TMessage& Message);
  virtual void WMSetCursor(TMessage& Message);
  // Result: the DLGC_ flags of the keys the control handles itself.
  virtual void WMGetDlgCode(TMessage& Message);
  // The base hands the key to each child until one sets Result.
  virtual void CMDialogKey(TMessage& Message);
  // Alt and a letter or digit (WParam: its key code); the base hands it on as CMDialogKey does.
  virtual void CMDialogChar(TMessage& Message);
  // The window's notice of a change that the user made; the base hands it to DefaultHandler.
  virtual void CNCommand(TMessage& Message);
  // The window's own processing; for a designed control it leaves out the mouse and the keys.
  void DefaultHandler(TMessage& Message) override;

  void BoundsApplied(bool Resized) override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void FontChanged() override;

 private:
  friend class TControl;
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  void AlignAll(TControl* AControl);
  void AlignAnchored();
  void ApplyTabOrder();
  void ApplyFocusPolicy();
  // Hands the message to each windowed child, embedded forms aside, until one sets Result.
  void BroadcastToChildren(TMessage& Message);

  std::vector<TControl*> controls_;
  // The graphic controls come first in controls_.
  size_t graphicCount_ = 0;
  std::vector<TWinControl*> tabList_;
  std::vector<TOverlayFrame> overlay_;
  HWND handle_ = nullptr;
  int alignDisabled_ = 0;
  bool alignPending_ = false;
  bool aligning_ = false;
  bool tabStop_ = false;
  bool floating_ = false;
  TPoint alignedSize_;
};

// ---- 4. TGraphicControl and TCustomControl -----------------------------------------------------

// A control without a window of its own, painted by its parent.
class TGraphicControl : public TControl {
  ZEDRA_CLASS(TGraphicControl, TControl)

  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

  TCanvas* GetCanvas() const { return canvas_.get(); }

 protected:
  virtual void Paint() {}
  // WM_PAINT (WParam: the canvas, bound) paints the control.
  void Dispatch(TMessage& Message) override;

 private:
  std::unique_ptr<TCanvas> canvas_;
};

// A windowed control that paints itself on its Canvas.
class TCustomControl : public TWinControl {
  ZEDRA_CLASS(TCustomControl, TWinControl)

  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  TCanvas* GetCanvas() const { return canvas_.get(); }
  TCanvas* WindowCanvas() const override { return canvas_.get(); }

 protected:
  TCustomControl(TComponent* AOwner, std::string_view WindowClass);
  virtual void Paint() {}
  void PaintWindow(TCanvas* Canvas) override;

 private:
  std::unique_ptr<TCanvas> canvas_;
};

// A floating window that shows one hint text above every other window, never taking the
// activation or the keyboard.
class THintWindow : public TCustomControl {
  ZEDRA_CLASS(THintWindow, TCustomControl)

  explicit THintWindow(TComponent* AOwner);

  // The window's rectangle for AHint with its top-left corner at (0, 0): the text's extent with
  // a frame and a small margin.
  TRect CalcHintRect(const std::string& AHint) const;
  // Shows AHint in Rect, in screen coordinates.
  void ActivateHint(const TRect& Rect, const std::string& AHint);
  // Hides the window.
  void ReleaseHint();

 protected:
  void Paint() override;
};

// ---- 5. capture and helpers --------------------------------------------------------------------

// The control that receives the mouse's moves and releases, wherever the pointer is.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// The form that the control lies on (the control itself when it is one), or nullptr.
TCustomForm* GetParentForm(const TControl* Control);
// The innermost form that holds the control (the control itself when it is one), or nullptr.
TCustomForm* GetNearestForm(const TControl* Control);
// Whether Caption marks the key's letter or digit with "&" (VK: the key code, 'A'..'Z', '0'..'9').
bool IsAccel(Word VK, const std::string& Caption);
// Sets the pointer's shape while a control handles WM_SETCURSOR.
void SetCursorShape(TCursor Cursor);

}  // namespace zedra
