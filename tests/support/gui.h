// Acting on controls the way a person does, for the GUI tests: presses, moves and keys go through
// Qt's event system to the windows that show the controls, so capture, focus and the message
// model run as in a session.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/graphics.h"
#include "platform/ui/controls.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/menus.h"

namespace zedra::test {

// ---- mouse, at the control's own client coordinates (a point outside it is fine) -------------

void Press(TControl* Control, int X, int Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
// Moves with the buttons that are held since the last presses.
void Move(TControl* Control, int X, int Y, TShiftState Shift = {});
void Release(TControl* Control, int X, int Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
void Click(TControl* Control, int X, int Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
// Presses at (X, Y), moves by (DX, DY) in Steps equal moves and releases there; Shift is held
// throughout.
void Drag(TControl* Control, int X, int Y, int DX, int DY, int Steps = 3, TMouseButton Button = mbLeft,
          TShiftState Shift = {});
// Press, release, the window system's double-click, release.
void DoubleClick(TControl* Control, int X, int Y, TShiftState Shift = {});
void RightClick(TControl* Control, int X, int Y, TShiftState Shift = {});
// Turns the wheel with the pointer at the point: Delta in WHEEL_DELTA per notch, positive away
// from the user. The turn reaches the window under the pointer, as Qt delivers it.
void Wheel(TControl* Control, int X, int Y, int Delta = WHEEL_DELTA, TShiftState Shift = {});

// ---- keyboard ----------------------------------------------------------------------------------

// A key press and release at the control, or at the focused control when it is nullptr.
void KeyPress(TWinControl* Control, Word Key, TShiftState Shift = {});
// Types each character (ASCII) as a key press and release.
void TypeText(TWinControl* Control, const std::string& Text);
// The control that has the keyboard focus, or nullptr.
TWinControl* FocusedControl();

// ---- modal windows and menus -------------------------------------------------------------------

// Runs Action once inside the next modal loop, when its form shows. A watchdog ends a modal loop
// that is still running after several seconds with mrAbort and fails the test.
void WhenModal(std::function<void(TCustomForm*)> Action);
// Runs Action once inside the next modal loop, of a form, a standard dialog or a popup menu
// (Action then gets nullptr), for input that may open any of them.
void WhenModalWindow(std::function<void(TCustomForm*)> Action);
// Runs Action once while the next popup menu is open.
void WhenPopup(std::function<void()> Action);
// Runs Action once inside the next standard dialog (file, colour or font, MessageDlg's box, or the
// question that a file dialog asks) when it shows; the action answers it with one of the helpers below. The
// watchdog cancels one still shown.
void WhenStandardDialog(std::function<void()> Action);
// The open standard dialog's caption, "" without one.
std::string StandardDialogTitle();
// The open file dialog's name filters, as Qt lists them ("Bitmaps (*.bmp) (*.bmp)").
std::vector<std::string> FileDialogFilters();
// Types the name into the open file dialog and presses its Open or Save button.
void PickFileName(const std::string& FileName);
// Sets the colour in the open colour dialog and presses OK.
void PickColor(TColor Color);
// The colour that the open colour dialog shows, as a red-green-blue value.
TColor ShownColor();
// Chooses the font in the open font dialog and presses OK.
void PickFont(const std::string& Name, int32_t Size, TFontStyles Style = {});
// The question that the file dialog asks (whether to replace a file), "" when it asks none.
std::string FileDialogQuestion();
// Answers the file dialog's question with Yes or No.
void AnswerFileDialogQuestion(bool Yes);
// The text of the open MessageDlg box, "" when none is open.
std::string MessageDlgText();
// The captions of the open MessageDlg box's buttons, without their "&" ("Yes", "No"), in the order
// that the box arranges them.
std::vector<std::string> MessageDlgButtons();
// Clicks the open MessageDlg box's button with that caption; fails the test when there is none.
void PressMessageDlgButton(const std::string& Caption);
// Presses Escape in the open MessageDlg box.
void EscapeMessageDlg();
// Presses the open standard dialog's Cancel button.
void CancelStandardDialog();
// Drops the actions that did not run (the test main does it after each test).
void ForgetScheduled();
// Clicks the entry with that caption in the open popup menu; fails the test when there is none.
void ChooseMenuItem(const std::string& Caption);
// Presses Escape in the open popup menu, which closes it without a choice; fails the test when
// none is open.
void CloseMenu();
// The captions of the open popup menu's entries ("-" for a separator).
std::vector<std::string> OpenMenuCaptions();

// ---- windows -----------------------------------------------------------------------------------

// Closes the form by its window frame, as the window system does when the user clicks the cross.
void CloseByFrame(TCustomForm* Form);
// Handles the pending events.
void ProcessEvents();
// Shows another window and gives its edit the keyboard, which deactivates the active window; the
// other window goes again afterwards.
void ActivateAnotherWindow();
// Writes the control's window as the screen would show it to a PNG file; false when it cannot.
bool SaveImage(const TWinControl* Control, const std::string& FileName);
// The colour of one pixel of the control's window, as red | green << 8 | blue << 16.
uint32_t PixelAt(const TWinControl* Control, int X, int Y);
// The colour of one pixel as the screen shows it now, at the control's client coordinates: what the
// window last painted, without painting it again.
uint32_t ShownPixelAt(const TWinControl* Control, int X, int Y);
// The control's window as the screen would show it, taken once for many pixels.
class TScreenImage {
 public:
  explicit TScreenImage(const TWinControl* Control);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // As PixelAt, at the control's client coordinates.
  uint32_t At(int X, int Y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;   // device pixels per client pixel
  int stride_ = 0;
  std::vector<uint32_t> pixels_;
};
// The pointer shape that the control's window shows now.
TCursor ShownCursor(const TWinControl* Control);
// Whether the widget of the control is a visible window of its own.
bool IsFloatingWindowShown(const TWinControl* Control);

// ---- picture files -----------------------------------------------------------------------------

// A new folder in the system's temporary folder, removed with its contents.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  const std::string& Path() const { return path_; }
  // The path of a file in the folder.
  std::string File(const std::string& Name) const { return path_ + "/" + Name; }

 private:
  std::string path_;
};

// Writes a picture file with Qt's own codec for the extension: blocks of 8 by 8 pixels whose colour
// is TestPatternColor. Fails the test when it cannot.
void WriteTestPicture(const std::string& FileName, int Width, int Height);
// The pattern's colour at a pixel (red | green << 8 | blue << 16).
uint32_t TestPatternColor(int X, int Y);
// A bitmap of that size filled with the colour, drawn on its canvas. (The platform's classes go
// by their full names here: a test may have stand-ins of the same names.)
std::unique_ptr<::zedra::TBitmap> SolidBitmap(int Width, int Height, TColor Color);
// The colour of a graphic's pixel, as TestPatternColor gives it; alpha is dropped.
uint32_t GraphicPixel(const ::zedra::TGraphic* Graphic, int X, int Y);
// A panel that counts its paintings.
class TCountingPanel : public TPanel {
 public:
  using TPanel::TPanel;
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    TPanel::Paint();
  }
};

// The file's bytes, "" when it cannot be read.
std::string FileBytes(const std::string& FileName);
void WriteFileBytes(const std::string& FileName, const std::string& Bytes);

// ---- time and failures -------------------------------------------------------------------------

// The tick count under the test's control for its lifetime.
class TFakeTicks {
 public:
  explicit TFakeTicks(uint32_t Start = 100000);
  ~TFakeTicks();
  TFakeTicks(const TFakeTicks&) = delete;
  TFakeTicks& operator=(const TFakeTicks&) = delete;
  void Advance(uint32_t Milliseconds) { now_ += Milliseconds; }
  uint32_t Now() const { return now_; }

 private:
  uint32_t now_;
};

// Collects what reaches Application->HandleException for its lifetime (the test main otherwise
// fails the test on each one).
class TExceptionLog {
 public:
  TExceptionLog();
  ~TExceptionLog();
  TExceptionLog(const TExceptionLog&) = delete;
  TExceptionLog& operator=(const TExceptionLog&) = delete;
  struct TEntry {
    TObject* Sender;
    std::string Message;
  };
  const std::vector<TEntry>& Entries() const { return entries_; }

 private:
  void Record(TObject* Sender, const Exception& E) { entries_.push_back({Sender, E.Message()}); }
  TExceptionEvent previous_;
  std::vector<TEntry> entries_;
};

}  // namespace zedra::test
