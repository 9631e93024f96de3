// Private to platform/ui: what the control classes ask of the window system. Not installed.
//
// Qt-free: the control classes include only this header; the functions live in the seam*.cpp
// files and take the control whose window they work on.
//
// Sections: 1. the guard and the application  2. windows  3. forms  4. standard controls
//           5. painting  6. menus  7. pictures  8. standard dialogs
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/graphics.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

class TBitBtn;
class TMenuItem;
class TPopupMenu;

// ---- 1. the guard and the application ----------------------------------------------------------

void HandleCurrentException(TObject* Sender) noexcept;

// Every entry from the window system into our code runs through here: no exception reaches Qt.
template <class F>
void Guard(TObject* Sender, F&& Body) noexcept {
  try {
    Body();
  } catch (...) {
    HandleCurrentException(Sender);
  }
}

// Before a modal window shows: ends the mouse capture of a control beneath it.
void CancelCaptureForModal();

// Gives the keyboard back, when a modal loop ends, to the control that had it before.
class TFocusReturn {
 public:
  TFocusReturn() : control_(Screen->GetActiveControl()), life_(control_ ? control_->GetLife() : std::weak_ptr<char>()) {}
  ~TFocusReturn() {
    if (life_.expired()) return;
    Guard(control_, [this] {
      if (control_->CanFocus()) control_->SetFocus();
    });
  }
  TFocusReturn(const TFocusReturn&) = delete;
  TFocusReturn& operator=(const TFocusReturn&) = delete;

 private:
  TWinControl* control_;
  std::weak_ptr<char> life_;
};

namespace seam {

// Starts the window system's application object when none exists yet, with the program's
// arguments when given (they must live as long as the program).
void EnsureApplication(int* argc = nullptr, char** argv = nullptr);
void RunEventLoop();
void ProcessEvents();
void QuitEventLoop();
// Runs Call once the current message has been handled, after the events posted before it (repaints
// included).
void Post(std::function<void()> Call);
// A message box where someone can see it; stderr on a platform without a screen.
void ShowErrorBox(const std::string& Title, const std::string& Message);
// The primary screen's area that windows may take.
TRect WorkArea();
// The whole application's pointer shape; crDefault gives the windows their own again.
void SetScreenCursor(TCursor Old, TCursor New);
// The control that has the keyboard, or nullptr.
TWinControl* FocusedControl();
int ScrollBarExtent();
// The UTF-8 text of one character.
std::string CharText(char32_t Ch);
int WheelScrollLines();
// The clipboard's text as UTF-8; needs the application object.
std::string ClipboardText();
void SetClipboardText(const std::string& Text);
bool ClipboardHasText();

// A nested event loop, run until Quit.
class TEventLoop {
 public:
  TEventLoop();
  ~TEventLoop();
  TEventLoop(const TEventLoop&) = delete;
  TEventLoop& operator=(const TEventLoop&) = delete;
  void Exec();
  void Quit();

 private:
  class TLoop;
  std::unique_ptr<TLoop> loop_;
};

// ---- 2. windows --------------------------------------------------------------------------------

// The window of a windowed control, made with its control and freed with it (or, while one of its
// events is still being handled, once that has returned). WindowClass names the window system's
// control ("EDIT", "FORM" ...); "" is a window that our code paints. An unknown class raises
// EInvalidOperation.
HWND CreateWindowHandle(TWinControl* Control, std::string_view WindowClass);
void DestroyWindowHandle(HWND Handle);
// The window system's own processing of a message (the base of TWinControl::DefaultHandler).
void DefWindowProc(TWinControl* Control, TMessage& Message);

void SetWindowOpaque(TWinControl* Control, bool Opaque);
void SetWindowFont(TWinControl* Control);
// A resized window's overlay takes the window's new picture.
void SetWindowBounds(TWinControl* Control, bool Resized);
void ShowWindow(TWinControl* Control, bool Visible);
void EnableWindow(TWinControl* Control, bool Enabled);
void SetWindowRightToLeft(TWinControl* Control, bool RightToLeft);
// Places the child's window in the parent's, or takes it out of any.
void AttachWindow(TWinControl* Parent, TWinControl* Child);
void DetachWindow(TWinControl* Child);
void RaiseWindow(TWinControl* Control);
void LowerWindow(TWinControl* Control);
// Marks Rect of the window (client coordinates) or the whole window for painting: the window's
// own area, without its child windows unless AndChildren; UpdateWindow paints what is marked at once.
void InvalidateRect(TWinControl* Control, const TRect& Rect);
void InvalidateWindow(TWinControl* Control, bool AndChildren = false);
void UpdateWindow(TWinControl* Control);
bool HasFocus(const TWinControl* Control);
void FocusWindow(TWinControl* Control);
void ClearFocus(TWinControl* Control);
// Native controls take the focus by click too; our own only by Tab, when they are Tab stops; a
// floating or designed control takes none.
void ApplyFocusPolicy(TWinControl* Control);
void SetTabOrder(TWinControl* Before, TWinControl* After);
// The overlay shows the control's OverlayFrames after Frame was toggled; it goes once none is left.
void OverlayFrameToggled(TWinControl* Control, const TOverlayFrame& Frame);
void ApplyFloating(TWinControl* Control);

// ---- 3. forms ----------------------------------------------------------------------------------

void ApplyFormFlags(TCustomForm* Form);
// The form's window takes its client area in screen coordinates.
void ApplyTopLevelGeometry(TCustomForm* Form);
void SetWindowModal(TCustomForm* Form, bool Modal);
void SetWindowCaption(TWinControl* Control, const std::string& Caption);
void ShowForm(TCustomForm* Form);
void MinimizeForm(TCustomForm* Form);
bool IsActiveWindow(const TCustomForm* Form);
// The control with the keyboard in the form's window, or nullptr.
TWinControl* FocusedControlIn(const TCustomForm* Form);

// ---- 4. standard controls ----------------------------------------------------------------------

// Edits and memos: the window holds the text; positions count characters.
void ConnectChange(TCustomEdit* Edit);
std::string EditText(const TCustomEdit* Edit);
void SetEditText(TCustomEdit* Edit, const std::string& Text);
int32_t EditSelStart(const TCustomEdit* Edit);
void SetEditSelStart(TCustomEdit* Edit, int32_t Start);
int32_t EditSelLength(const TCustomEdit* Edit);
void SetEditSelLength(TCustomEdit* Edit, int32_t Start, int32_t Length);
std::string EditSelText(const TCustomEdit* Edit);
void EditSelectAll(TCustomEdit* Edit);
void EditClearSelection(TCustomEdit* Edit);
void SetEditReadOnly(TCustomEdit* Edit, bool ReadOnly);
// 0: no limit.
void SetEditMaxLength(TCustomEdit* Edit, int32_t MaxLength);
bool EditModified(const TCustomEdit* Edit);
void SetEditModified(TCustomEdit* Edit, bool Modified);
void SetEditFrame(TCustomEdit* Edit, bool Frame);
void SetEditAlignment(TCustomEdit* Edit, TAlignment Alignment);
void SetEditTextRect(TCustomEdit* Edit, const TRect& Rect);
TRect EditTextRect(const TCustomEdit* Edit);
void EditScrollCaret(TCustomEdit* Edit);
void SetMemoWrapping(TCustomMemo* Memo, bool Vertical, bool Horizontal, bool WordWrap);
// The window's background (edits, memos, list boxes).
void SetWindowBase(TWinControl* Control, TColor Color);

// Buttons and check boxes: the window reports its clicks and state changes to the control.
void ConnectButton(TButton* Button);
void ConnectCheckBox(TCheckBox* CheckBox);
// The caption underlines its marked letter; the window's own shortcut for it is dropped.
void SetButtonCaption(TWinControl* Control, const std::string& Caption);
void SetCheckBoxState(TCheckBox* CheckBox, TCheckBoxState State);
TCheckBoxState CheckBoxState(const TCheckBox* CheckBox);

// List boxes: the window holds the rows, each with its object and a state.
void SetUpListBox(TCustomListBox* Box);
int ListCount(const TCustomListBox* Box);
std::string ListText(const TCustomListBox* Box, int Index);
void SetListText(TCustomListBox* Box, int Index, const std::string& Text);
TObject* ListObject(const TCustomListBox* Box, int Index);
void SetListObject(TCustomListBox* Box, int Index, TObject* Object);
int ListState(const TCustomListBox* Box, int Index);
void SetListState(TCustomListBox* Box, int Index, int State);
void ListInsert(TCustomListBox* Box, int Index, const std::string& Text);
void ListDelete(TCustomListBox* Box, int Index);
void ListClear(TCustomListBox* Box);
int ListItemIndex(const TCustomListBox* Box);
void SetListItemIndex(TCustomListBox* Box, int Index);
int ListTopIndex(const TCustomListBox* Box);
void SetListTopIndex(TCustomListBox* Box, int Index);
// Lays the rows out again at the box's ItemHeight.
void ListRelayout(TCustomListBox* Box);
int32_t ListFrameWidth(const TCustomListBox* Box);
int32_t ListScrollBarExtent(const TCustomListBox* Box);
// The row at Pos (client coordinates), -1 for none.
int ListItemAtPos(const TCustomListBox* Box, TPoint Pos);
TRect ListItemRect(const TCustomListBox* Box, int Index);

// ---- 5. painting -------------------------------------------------------------------------------

HDC CreateCanvasHandle();
void DestroyCanvasHandle(HDC Handle);
bool CanDraw(const TCanvas* Canvas);
// The canvas's drawing, while it draws (CanDraw): fills and frames in one colour or a brush,
// figures with the pen and brush, lines with the pen, texts in the font.
void FillRect(TCanvas* Canvas, const TRect& Rect, const TBrush& Brush);
void FillColor(TCanvas* Canvas, const TRect& Rect, TColor Color);
void Rectangle(TCanvas* Canvas, const TRect& Rect, const TPen& Pen, const TBrush& Brush);
void RoundRect(TCanvas* Canvas, const TRect& Rect, int32_t CornerWidth, int32_t CornerHeight, const TPen& Pen,
               const TBrush& Brush);
void Ellipse(TCanvas* Canvas, const TRect& Rect, const TPen& Pen, const TBrush& Brush);
// The end point is not drawn.
void Line(TCanvas* Canvas, TPoint From, TPoint To, const TPen& Pen);
// The text's cell has its top-left corner at (X, Y); with a clip, nothing is drawn outside it.
void DrawText(TCanvas* Canvas, int32_t X, int32_t Y, std::string_view Text, const TFont& Font);
void DrawTextIn(TCanvas* Canvas, const TRect& Clip, int32_t X, int32_t Y, std::string_view Text, const TFont& Font,
                const TBrush& Brush);
// A tick from the lower left to the upper right.
void CheckMark(TCanvas* Canvas, const TRect& Rect, TColor Color);
void ExcludeClipRect(TCanvas* Canvas, const TRect& Rect);
// Measures at any time.
TSize TextExtent(const TCanvas* Canvas, std::string_view Text, const TFont& Font);
// False when the file cannot be written.
bool SaveWindowImage(const TWinControl* Control, const std::string& FileName);

// ---- 6. menus ----------------------------------------------------------------------------------

// Shows the menu's visible items at the screen point until it closes; the item chosen, or nullptr.
TMenuItem* TrackPopupMenu(TPopupMenu* Menu, int X, int Y);
bool IsPopupOpen(const TPopupMenu* Menu);
// Closes the menu of a TPopupMenu being freed; none of its items is chosen.
void ClosePopupMenu(TPopupMenu* Menu);

// ---- 7. pictures -------------------------------------------------------------------------------

// The pixels of a graphic, read, written, scaled and drawn with Qt's image codecs.
// No pixels.
HBITMAP CreateBitmapHandle();
void DestroyBitmapHandle(HBITMAP Handle);
int32_t ImageWidth(const TBitmapHandle& Image);
int32_t ImageHeight(const TBitmapHandle& Image);
bool ImageEmpty(const TBitmapHandle& Image);
// Shares Source's pixels (they are copied on the next change).
void CopyImage(TBitmapHandle& Dest, const TBitmapHandle& Source);
// Empties it.
void ClearImage(TBitmapHandle& Image);
// White pixels of that size.
void ResizeImage(TBitmapHandle& Image, int32_t Width, int32_t Height, const std::string& What);

// Reads the pixels of the file into Image; on failure raises EInvalidGraphic and leaves Image as
// it was.
void ReadImageFile(TBitmapHandle& Image, const std::string& FileName);
// Writes Image to the file in Format (an extension); on failure raises EInvalidGraphic and leaves
// the file as it was.
void WriteImageFile(const TBitmapHandle& Image, const std::string& FileName, const std::string& Format);
// Whether the platform can read, or write, the format of that extension (in lower case).
bool CanReadFormat(const std::string& Extension);
bool CanWriteFormat(const std::string& Extension);

// Draws Image scaled to Rect on a canvas that allows drawing.
void DrawImage(TCanvas& Canvas, const TRect& Rect, const TBitmapHandle& Image);
// Binds Canvas to Image's pixels until the pixels change or Canvas goes; false for no pixels.
bool BindCanvasToImage(TCanvas& Canvas, TBitmapHandle& Image);
// Ends the binding of a canvas that goes.
void UnbindCanvas(TBitmapHandle& Image);

// Shows the glyph on the button's face; an empty glyph shows none.
void ShowButtonGlyph(TBitBtn& Button, const TGraphic& Glyph);

// The colour of one pixel as the class library's TColor (red | green << 8 | blue << 16), alpha
// dropped; for the tests.
uint32_t ImagePixel(const TBitmapHandle& Image, int32_t X, int32_t Y);

// ---- 8. standard dialogs -----------------------------------------------------------------------

// Qt's own file, colour and font dialogs, shown modally.
// Each returns true and stores the choice in the dialog when the user accepts.
bool ExecuteFileDialog(TOpenDialog& Dialog, TFileDialogKind Kind);
bool ExecuteColorDialog(TColorDialog& Dialog);
bool ExecuteFontDialog(TFontDialog& Dialog);
// Shows the message box with the buttons, which are not empty; returns the pressed one's result.
TModalResult ExecuteMessageDlg(const std::string& Caption, const std::string& Msg, TMsgDlgType DlgType,
                               TMsgDlgButtons Buttons);

}  // namespace seam

}  // namespace zedra
