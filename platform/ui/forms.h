// Forms, modal showing, the application and the screen.
//
// Sections: 1. TCustomForm and TForm  2. TScreen  3. TApplication
#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/controls.h"

namespace zedra {

// ---- 1. TCustomForm and TForm ------------------------------------------------------------------

ZEDRA_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
// The border of panels and similar controls: none or a single line.
ZEDRA_SUBRANGE(TBorderStyle, TFormBorderStyle, bsNone, bsSingle)
ZEDRA_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
ZEDRA_SET(TBorderIcons, TBorderIcon)
ZEDRA_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
           poDesktopCenter, poMainFormCenter, poOwnerFormCenter)
ZEDRA_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

// A top-level window. Left, Top, Width and Height are its outer bounds in screen coordinates; the
// client area lies inside a frame whose size follows the border style.
class TCustomForm : public TWinControl {
  ZEDRA_CLASS(TCustomForm, TWinControl)

  // The class library's CreateNew: a form without a stored layout.
  explicit TCustomForm(TComponent* AOwner, int Dummy = 0);
  // Ends a modal loop that shows it.
  ~TCustomForm() override;
  // A form freed by delete runs OnDestroy first, while the whole form and every descendant's own
  // members still exist; then it is destroyed. (A form that is not freed by delete runs OnDestroy
  // from this class's destructor.)
  void operator delete(TCustomForm* Form, std::destroying_delete_t);

  TFormBorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons GetBorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons Value);
  TPosition GetPosition() const { return position_; }
  void SetPosition(TPosition Value) { position_ = Value; }
  bool GetKeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool Value) { keyPreview_ = Value; }

  TModalResult GetModalResult() const { return modalResult_; }
  // While the form is shown modally, a result other than mrNone ends the modal loop.
  void SetModalResult(TModalResult Value);
  // Shows the form and runs a nested event loop until ModalResult is set, the form is closed or
  // freed; returns the result (mrCancel for a form freed meanwhile). Raises EInvalidOperation
  // "Cannot make a visible window modal" for a form that is visible already.
  virtual TModalResult ShowModal();
  bool GetModal() const { return modalLoop_ != nullptr; }
  // Asks OnCloseQuery, then OnClose; a modal form gets mrCancel unless it has a result already,
  // a modeless one hides (or frees itself with caFree, after the current message).
  void Close();

  // The focused control of the form, or nullptr.
  TWinControl* GetActiveControl() const;
  void SetActiveControl(TWinControl* Control);

  TRect GetClientRect() const override;
  TPoint ClientOrigin() const override;

  // The frame's thickness and the caption's height for the current border style.
  int32_t FrameWidth() const;
  int32_t CaptionHeight() const;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  virtual void DoShow();
  virtual void DoHide();
  virtual bool CloseQuery();
  // Ctrl+Tab and Ctrl+Shift+Tab move the focus to the next or previous control with TabStop.
  void CMDialogKey(TMessage& Message) override;
  void VisibleChanged() override;
  void TextChanged() override;

 private:
  class TModalLoop;
  void PlaceByPosition();
  // Fires OnDestroy once.
  void DoDestroy();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDesigned;
  bool keyPreview_ = false;
  TModalResult modalResult_ = mrNone;
  TModalLoop* modalLoop_ = nullptr;
  bool destroyFired_ = false;
};

class TForm : public TCustomForm {
  ZEDRA_CLASS(TForm, TCustomForm)

  using TCustomForm::TCustomForm;
};

// ---- 2. TScreen --------------------------------------------------------------------------------

// The desktop: its work area, the global cursor and the forms that exist.
class TScreen : public TComponent {
  ZEDRA_CLASS(TScreen, TComponent)

  explicit TScreen(TComponent* AOwner);

  // The work area of the primary screen.
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  // A cursor other than crDefault overrides every control's own.
  TCursor GetCursor() const { return cursor_; }
  void SetCursor(TCursor Value);

  int GetFormCount() const { return int(forms_.size()); }
  TCustomForm* GetForms(int Index) const;
  TCustomForm* GetActiveForm() const;
  TWinControl* GetActiveControl() const;

 private:
  friend class TCustomForm;
  std::vector<TCustomForm*> forms_;
  TCursor cursor_ = crDefault;
};

// ---- 3. TApplication ---------------------------------------------------------------------------

using TExceptionEvent = TEvent<TObject*, const Exception&>;

class TApplication : public TComponent {
  ZEDRA_CLASS(TApplication, TComponent)

  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Starts the window system with the program's arguments; the first window does it otherwise.
  void Initialize(int& argc, char** argv);
  // Creates a form owned by the application; the first one becomes the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    if (mainForm_ == nullptr) mainForm_ = Reference;
  }
  TCustomForm* GetMainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* Value) { mainForm_ = Value; }
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& Value) { title_ = Value; }

  // Shows the main form and runs the event loop until Terminate or the main form closes.
  void Run();
  // Handles the pending events, then returns.
  void ProcessMessages();
  // Runs Call once the events already queued have been handled, unless Control has been freed by
  // then; a failure goes to HandleException.
  void QueueCall(TControl* Control, std::function<void()> Call);
  void Terminate();
  bool GetTerminated() const { return terminated_; }

  // The end of every failure that reaches the event loop: OnException when assigned, otherwise
  // ShowException. Never throws.
  void HandleException(TObject* Sender, const std::exception& E);
  // Shows the message in a message box.
  void ShowException(const Exception& E);

  TExceptionEvent OnException;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TCustomForm* mainForm_ = nullptr;
  std::string title_ = "Zedra";
  bool terminated_ = false;
};

// The application and the screen, alive for the whole program.
extern TApplication* Application;
extern TScreen* Screen;

}  // namespace zedra
