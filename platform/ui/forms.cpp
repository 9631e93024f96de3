/*
 * Runs the life of top-level windows: creation, placement, showing, modal loops, closing and
 * destruction, along with the screen and application objects they report to. A form enters
 * Screen's list when constructed and leaves it when destroyed. Showing and hiding pass through
 * VisibleChanged, and closing passes through OnCloseQuery and then OnClose. Event handlers may
 * free the form they belong to, so code that goes on after one checks a life token or the modal
 * loop's Freed flag before touching members. The window system itself is reached through the seam
 * functions.
 */
#include "platform/ui/forms.h"

#include <cstdio>

#include "platform/ui/publish_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_PUBLISH(TCustomForm, "Forms") {
  publish::Layout(p);
  publish::Caption(p);
  publish::Look(p);
  publish::Common(p);
  // Where a fourth argument is given it equals the member's initial value in the header, so the
  // two should change together.
  p.Prop("BorderIcons", &TCustomForm::GetBorderIcons, &TCustomForm::SetBorderIcons, TBorderIcons{biSystemMenu, biMinimize, biMaximize})
      .Prop("BorderStyle", &TCustomForm::GetBorderStyle, &TCustomForm::SetBorderStyle, bsSizeable)
      .Prop("ClientHeight", &TCustomForm::GetClientHeight, &TCustomForm::SetClientHeight)
      .Prop("ClientWidth", &TCustomForm::GetClientWidth, &TCustomForm::SetClientWidth)
      .Prop("KeyPreview", &TCustomForm::GetKeyPreview, &TCustomForm::SetKeyPreview, false)
      .Prop("Position", &TCustomForm::GetPosition, &TCustomForm::SetPosition, poDesigned);
  publish::MouseEvents(p);
  publish::KeyEvents(p);
  p.Prop("OnClose", &TCustomForm::OnClose, &TCustomForm::OnClose)
      .Prop("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::OnCloseQuery)
      .Prop("OnCreate", &TCustomForm::OnCreate, &TCustomForm::OnCreate)
      .Prop("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::OnDestroy)
      .Prop("OnHide", &TCustomForm::OnHide, &TCustomForm::OnHide)
      .Prop("OnResize", &TCustomForm::OnResize, &TCustomForm::OnResize)
      .Prop("OnShow", &TCustomForm::OnShow, &TCustomForm::OnShow);
}
ZEDRA_REGISTER_CLASS(TForm, "Forms")
ZEDRA_REGISTER_CLASS(TScreen, "Forms")
ZEDRA_REGISTER_CLASS(TApplication, "Forms")

TApplication* Application = new TApplication(nullptr);
// The form constructor writes to Screen->forms_, so no form may be created before this pointer is
// set.
TScreen* Screen = new TScreen(nullptr);

// ---- TCustomForm -------------------------------------------------------------------------------

void CancelCaptureForModal() {
  // A capture from before the dialog would keep the mouse away from it.
  if (TControl* captured = GetCaptureControl()) {
    // The control is told first, while it still holds the capture, and can end its drag in good
    // order.
    captured->Perform(WM_CANCELMODE, 0, 0);
    SetCaptureControl(nullptr);
  }
}

// Lives on ShowModal's stack, not in the form, so that Freed can still be read after the form is
// gone.
class TCustomForm::TModalLoop {
 public:
  seam::TEventLoop Loop;
  // Set by the destructor of a form freed while it is shown modally.
  bool Freed = false;
};


TCustomForm::TCustomForm(TComponent* AOwner, int) : TWinControl(AOwner, "FORM") {
  Screen->forms_.push_back(this);
  SetVisible(false);
  seam::ApplyFormFlags(this);
  SetBounds(0, 0, 320, 240);
}

// With a destroying delete the language leaves both destruction and release to this function.
// OnDestroy comes first, since derived members are gone once the destructor has run. The start of
// the whole object is also taken beforehand, because dynamic_cast needs a living object.
void TCustomForm::operator delete(TCustomForm* Form, std::destroying_delete_t) {
  Form->DoDestroy();
  void* memory = dynamic_cast<void*>(Form);
  Form->~TCustomForm();
  ::operator delete(memory);
}

void TCustomForm::DoDestroy() {
  if (destroyFired_) return;
  // Set before the handler runs, so neither a nested call nor the later one from the destructor
  // fires OnDestroy again.
  destroyFired_ = true;
  Guard(this, [this] { OnDestroy(this); });
}

TCustomForm::~TCustomForm() {
  DoDestroy();
  // Wakes a ShowModal still running for this form. It sees Freed and returns mrCancel without
  // reading a member.
  if (modalLoop_ != nullptr) {
    modalLoop_->Freed = true;
    modalLoop_->Loop.Quit();
    modalLoop_ = nullptr;
  }
  auto& forms = Screen->forms_;
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (Application->GetMainForm() == this) Application->SetMainForm(nullptr);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == borderStyle_) return;
  // The outer size stays; the client area follows the frame.
  borderStyle_ = Value;
  seam::ApplyFormFlags(this);
  seam::ApplyTopLevelGeometry(this);
  Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  borderIcons_ = Value;
  seam::ApplyFormFlags(this);
}

int32_t TCustomForm::FrameWidth() const {
  switch (borderStyle_) {
    case bsNone: return 0;
    case bsSizeable:
    case bsSizeToolWin: return 4;
    default: return 3;
  }
}

int32_t TCustomForm::CaptionHeight() const {
  switch (borderStyle_) {
    case bsNone: return 0;
    case bsToolWindow:
    case bsSizeToolWin: return 17;
    default: return 23;
  }
}

TRect TCustomForm::GetClientRect() const {
  int fw = FrameWidth();
  // A sizeable form of 320 by 240 has a frame of 4 and a caption of 23, which leaves 312 by 240 -
  // 8 - 23 = 209. Forms smaller than their frame get 0, not a negative size.
  return Rect(0, 0, std::max(0, GetWidth() - 2 * fw), std::max(0, GetHeight() - 2 * fw - CaptionHeight()));
}

TPoint TCustomForm::ClientOrigin() const {
  return {GetLeft() + FrameWidth(), GetTop() + FrameWidth() + CaptionHeight()};
}

void TCustomForm::SetModalResult(TModalResult Value) {
  modalResult_ = Value;
  if (modalLoop_ != nullptr && Value != mrNone) modalLoop_->Loop.Quit();
}

TModalResult TCustomForm::ShowModal() {
  if (GetVisible() || GetModal()) throw EInvalidOperation("Cannot make a visible window modal");
  CancelCaptureForModal();
  TFocusReturn focusReturn;
  TModalLoop loop;
  // Set before Show, so that a Close or a modal result from OnShow already counts as modal.
  modalLoop_ = &loop;
  modalResult_ = mrNone;
  seam::SetWindowModal(this, true);
  try {
    Show();
  } catch (...) {
    if (!loop.Freed) {
      modalLoop_ = nullptr;
      seam::SetWindowModal(this, false);
    }
    throw;
  }
  for (;;) {
    // Freed is tested first because modalResult_ belongs to the form. The result is tested too,
    // since OnShow may have set one already, and then the loop must not start.
    if (!loop.Freed && modalResult_ == mrNone && !Application->GetTerminated()) loop.Loop.Exec();
    if (loop.Freed) return mrCancel;
    if (modalResult_ == mrNone) modalResult_ = mrCancel;  // the application ends
    // The result closes the form unless OnCloseQuery or OnClose keeps it open; one that fails
    // is reported and keeps it open too.
    bool closing = false;
    TCloseAction action = caHide;
    Guard(this, [&] {
      const bool query = CloseQuery();
      // OnCloseQuery may itself free the form, hence the second test. The variable closing is set
      // last, so an exception from either handler leaves it false and the form open.
      if (query && !loop.Freed) OnClose(this, action);
      closing = query;
    });
    if (loop.Freed) return mrCancel;
    // Any action but caNone ends in Hide here, so caFree does not free a modal form. When the
    // application terminates, the form closes even if a handler refused.
    if ((closing && action != caNone) || Application->GetTerminated()) break;
    modalResult_ = mrNone;
  }
  modalLoop_ = nullptr;
  // Copied before Hide, because an OnHide handler could still change modalResult_.
  TModalResult result = modalResult_;
  Hide();
  seam::SetWindowModal(this, false);
  return result;
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (GetModal()) {
    // The modal loop asks OnCloseQuery and OnClose when it ends.
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  OnClose(this, action);
  // caNone and caMinimize return early, so the main form ends the application only when it is
  // hidden or freed.
  switch (action) {
    case caNone: return;
    case caMinimize: seam::MinimizeForm(this); return;
    case caFree: {
      Hide();
      // Freed after the current message, which may belong to one of its controls.
      std::weak_ptr<char> life = GetLife();
      seam::Post([this, life] {
        if (!life.expired()) Guard(this, [this] { delete this; });
      });
      break;
    }
    default: Hide(); break;
  }
  if (Application->GetMainForm() == this) Application->Terminate();
}

TWinControl* TCustomForm::GetActiveControl() const {
  TWinControl* c = seam::FocusedControlIn(this);
  // Leaves out the form itself and a control whose nearest form is another one.
  return c != nullptr && c != this && GetParentForm(c) == this ? c : nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (Control != nullptr && Control->CanFocus()) Control->SetFocus();
}

void TCustomForm::PlaceByPosition() {
  TRect within = seam::WorkArea();
  TCustomForm* center = nullptr;
  if (position_ == poMainFormCenter) center = Application->GetMainForm();
  if (position_ == poOwnerFormCenter) center = As<TCustomForm>(GetOwner());
  // A main or owner form that is missing, hidden or this form itself falls back to the work area;
  // positions that do not centre keep their bounds. Over an owner at Left 100 and 600 wide, a form
  // 320 wide lands at 100 + 140 = 240.
  if (center != nullptr && center != this && center->GetVisible()) within = center->GetBoundsRect();
  else if (position_ != poScreenCenter && position_ != poDesktopCenter && position_ != poMainFormCenter &&
           position_ != poOwnerFormCenter)
    return;
  SetBounds(within.Left + (within.Width() - GetWidth()) / 2, within.Top + (within.Height() - GetHeight()) / 2,
            GetWidth(), GetHeight());
}

void TCustomForm::VisibleChanged() {
  if (GetVisible()) {
    PlaceByPosition();
    // A failing OnShow is reported; the form shows all the same.
    std::weak_ptr<char> life = GetLife();
    Guard(this, [this] { DoShow(); });
    // OnShow runs before the window appears and may free or hide the form, in which case there is
    // nothing left to show.
    if (life.expired() || !GetVisible()) return;
    seam::ShowForm(this);
  } else {
    seam::ShowWindow(this, false);
    DoHide();
  }
}

void TCustomForm::CMDialogKey(TMessage& Message) {
  const TShiftState shift = KeyDataToShiftState(Message.LParam);
  if (Message.WParam == VK_TAB && shift.Contains(ssCtrl)) {
    SelectNext(GetActiveControl(), !shift.Contains(ssShift), true);
    Message.Result = 1;
    return;
  }
  TWinControl::CMDialogKey(Message);
}

void TCustomForm::DoShow() { OnShow(this); }
void TCustomForm::DoHide() { OnHide(this); }

void TCustomForm::TextChanged() { seam::SetWindowCaption(this, GetCaption()); }

// ---- TScreen -----------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

int32_t TScreen::GetWidth() const { return seam::WorkArea().Width(); }

int32_t TScreen::GetHeight() const { return seam::WorkArea().Height(); }

void TScreen::SetCursor(TCursor Value) {
  if (Value == cursor_) return;
  // Needs the old cursor as well as the new one, so cursor_ is updated afterwards.
  seam::SetScreenCursor(cursor_, Value);
  cursor_ = Value;
}

TCustomForm* TScreen::GetForms(int Index) const {
  if (Index < 0 || Index >= GetFormCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return forms_[size_t(Index)];
}

TCustomForm* TScreen::GetActiveForm() const {
  for (TCustomForm* f : forms_)
    if (seam::IsActiveWindow(f)) return f;
  return nullptr;
}

TWinControl* TScreen::GetActiveControl() const { return seam::FocusedControl(); }

// ---- TApplication ------------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}
TApplication::~TApplication() = default;

void TApplication::Initialize(int& argc, char** argv) { seam::EnsureApplication(&argc, argv); }

void TApplication::Run() {
  seam::EnsureApplication();
  if (mainForm_ != nullptr) mainForm_->Show();
  // Showing the main form may already have led to Terminate, and the loop must not start after
  // that.
  if (!terminated_) seam::RunEventLoop();
}

void TApplication::ProcessMessages() { seam::ProcessEvents(); }

void TApplication::QueueCall(TControl* Control, std::function<void()> Call) {
  std::weak_ptr<char> life = Control->GetLife();
  seam::Post([Control, life, call = std::move(Call)] {
    // If the control was freed while the call waited, the call is dropped silently.
    if (!life.expired()) Guard(Control, call);
  });
}

void TApplication::Terminate() {
  // The flag is not reset here, so a later ShowModal skips its event loop and returns.
  terminated_ = true;
  seam::QuitEventLoop();
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
  try {
    const auto* ex = dynamic_cast<const Exception*>(&E);
    // Gives an exception from outside the class library the type the handlers expect. It is
    // declared at this level because ex may point to it until the report is done.
    Exception copy(E.what());
    if (ex == nullptr) ex = &copy;
    if (OnException) OnException(Sender, *ex);
    else ShowException(*ex);
  } catch (const std::exception& inner) {
    std::fprintf(stderr, "zedra: failure while reporting a failure: %s\n", inner.what());
  } catch (...) {
    std::fprintf(stderr, "zedra: failure while reporting a failure\n");
  }
}

void TApplication::ShowException(const Exception& E) { seam::ShowErrorBox(title_, E.Message()); }

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Keeps mainForm_ from pointing at a component that is being removed.
  if (Operation == opRemove && AComponent == mainForm_) mainForm_ = nullptr;
}

}  // namespace zedra
