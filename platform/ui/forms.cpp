#include "platform/ui/forms.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include "platform/ui/publish_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_PUBLISH(TCustomForm, "Forms") {
  publish::Layout(p);
  publish::Caption(p);
  publish::Look(p);
  publish::Common(p);
  p.Prop("BorderIcons", &TCustomForm::GetBorderIcons, &TCustomForm::SetBorderIcons)
      .Prop("BorderStyle", &TCustomForm::GetBorderStyle, &TCustomForm::SetBorderStyle)
      .Prop("ClientHeight", &TCustomForm::GetClientHeight, &TCustomForm::SetClientHeight)
      .Prop("ClientWidth", &TCustomForm::GetClientWidth, &TCustomForm::SetClientWidth)
      .Prop("KeyPreview", &TCustomForm::GetKeyPreview, &TCustomForm::SetKeyPreview)
      .Prop("Position", &TCustomForm::GetPosition, &TCustomForm::SetPosition);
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
TScreen* Screen = new TScreen(nullptr);

// ---- TCustomForm -------------------------------------------------------------------------------

void CancelCaptureForModal() {
  // A capture from before the dialog would keep the mouse away from it.
  if (TControl* captured = GetCaptureControl()) {
    captured->Perform(WM_CANCELMODE, 0, 0);
    SetCaptureControl(nullptr);
  }
}

class TCustomForm::TModalLoop {
 public:
  QEventLoop Loop;
  // Set by the destructor of a form freed while it is shown modally.
  bool Freed = false;
};


TCustomForm::TCustomForm(TComponent* AOwner, int) : TWinControl(AOwner, TWidgetKind::Form) {
  Screen->forms_.push_back(this);
  SetVisible(false);
  ApplyWindowFlags();
  SetBounds(0, 0, 320, 240);
}

void TCustomForm::operator delete(TCustomForm* Form, std::destroying_delete_t) {
  Form->DoDestroy();
  void* memory = dynamic_cast<void*>(Form);
  Form->~TCustomForm();
  ::operator delete(memory);
}

void TCustomForm::DoDestroy() {
  if (destroyFired_) return;
  destroyFired_ = true;
  Guard(this, [this] { OnDestroy(this); });
}

TCustomForm::~TCustomForm() {
  DoDestroy();
  if (modalLoop_ != nullptr) {
    modalLoop_->Freed = true;
    modalLoop_->Loop.quit();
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
  ApplyWindowFlags();
  TControlSeam::ApplyTopLevelGeometry(this);
  Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  borderIcons_ = Value;
  ApplyWindowFlags();
}

void TCustomForm::ApplyWindowFlags() {
  QWidget* w = WidgetOf(this);
  Qt::WindowFlags flags = Qt::Window;
  switch (borderStyle_) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog | Qt::WindowTitleHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool | Qt::WindowTitleHint; break;
    default: flags |= Qt::WindowTitleHint; break;
  }
  if (borderStyle_ != bsNone) {
    flags |= Qt::CustomizeWindowHint;
    if (borderIcons_.Contains(biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderStyle_ != bsDialog && borderIcons_.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
    if (borderStyle_ != bsDialog && borderIcons_.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
  }
  bool shown = w->isVisible();
  w->setWindowFlags(flags);
  if (shown) w->show();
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
  return Rect(0, 0, std::max(0, GetWidth() - 2 * fw), std::max(0, GetHeight() - 2 * fw - CaptionHeight()));
}

TPoint TCustomForm::ClientOrigin() const {
  return {GetLeft() + FrameWidth(), GetTop() + FrameWidth() + CaptionHeight()};
}

void TCustomForm::SetModalResult(TModalResult Value) {
  modalResult_ = Value;
  if (modalLoop_ != nullptr && Value != mrNone) modalLoop_->Loop.quit();
}

TModalResult TCustomForm::ShowModal() {
  if (GetVisible() || GetModal()) throw EInvalidOperation("Cannot make a visible window modal");
  CancelCaptureForModal();
  TFocusReturn focusReturn;
  TModalLoop loop;
  modalLoop_ = &loop;
  modalResult_ = mrNone;
  QWidget* w = WidgetOf(this);
  w->setWindowModality(Qt::ApplicationModal);
  try {
    Show();
  } catch (...) {
    if (!loop.Freed) {
      modalLoop_ = nullptr;
      w->setWindowModality(Qt::NonModal);
    }
    throw;
  }
  for (;;) {
    if (!loop.Freed && modalResult_ == mrNone && !Application->GetTerminated()) loop.Loop.exec();
    if (loop.Freed) return mrCancel;
    if (modalResult_ == mrNone) modalResult_ = mrCancel;  // the application ends
    // The result closes the form unless OnCloseQuery or OnClose keeps it open; one that fails
    // is reported and keeps it open too.
    bool closing = false;
    TCloseAction action = caHide;
    Guard(this, [&] {
      const bool query = CloseQuery();
      if (query && !loop.Freed) OnClose(this, action);
      closing = query;
    });
    if (loop.Freed) return mrCancel;
    if ((closing && action != caNone) || Application->GetTerminated()) break;
    modalResult_ = mrNone;
  }
  modalLoop_ = nullptr;
  TModalResult result = modalResult_;
  Hide();
  w->setWindowModality(Qt::NonModal);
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
  switch (action) {
    case caNone: return;
    case caMinimize: WidgetOf(this)->showMinimized(); return;
    case caFree: {
      Hide();
      // Freed after the current message, which may belong to one of its controls.
      std::weak_ptr<char> life = TControlSeam::Life(this);
      QTimer::singleShot(0, qApp, [this, life] {
        if (!life.expired()) Guard(this, [this] { delete this; });
      });
      break;
    }
    default: Hide(); break;
  }
  if (Application->GetMainForm() == this) Application->Terminate();
}

TWinControl* TCustomForm::GetActiveControl() const {
  QWidget* focus = WidgetOf(this)->focusWidget();
  TWinControl* c = ControlOfWidget(focus);
  return c != nullptr && c != this && GetParentForm(c) == this ? c : nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (Control != nullptr && Control->CanFocus()) Control->SetFocus();
}

void TCustomForm::PlaceByPosition() {
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  TRect within = FromQRect(area);
  TCustomForm* center = nullptr;
  if (position_ == poMainFormCenter) center = Application->GetMainForm();
  if (position_ == poOwnerFormCenter) center = As<TCustomForm>(GetOwner());
  if (center != nullptr && center != this && center->GetVisible()) within = center->GetBoundsRect();
  else if (position_ != poScreenCenter && position_ != poDesktopCenter && position_ != poMainFormCenter &&
           position_ != poOwnerFormCenter)
    return;
  SetBounds(within.Left + (within.Width() - GetWidth()) / 2, within.Top + (within.Height() - GetHeight()) / 2,
            GetWidth(), GetHeight());
}

void TCustomForm::VisibleChanged() {
  QWidget* w = WidgetOf(this);
  if (GetVisible()) {
    PlaceByPosition();
    // A failing OnShow is reported; the form shows all the same.
    std::weak_ptr<char> life = TControlSeam::Life(this);
    Guard(this, [this] { DoShow(); });
    if (life.expired() || !GetVisible()) return;
    TControlSeam::ApplyTopLevelGeometry(this);
    w->show();
    w->activateWindow();
  } else {
    w->hide();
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

void TCustomForm::TextChanged() { WidgetOf(this)->setWindowTitle(ToQString(GetCaption())); }

// ---- TScreen -----------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

int32_t TScreen::GetWidth() const {
  EnsureQtApplication();
  return QGuiApplication::primaryScreen()->availableGeometry().width();
}

int32_t TScreen::GetHeight() const {
  EnsureQtApplication();
  return QGuiApplication::primaryScreen()->availableGeometry().height();
}

void TScreen::SetCursor(TCursor Value) {
  if (Value == cursor_) return;
  EnsureQtApplication();
  if (cursor_ != crDefault) QApplication::restoreOverrideCursor();
  cursor_ = Value;
  if (Value != crDefault) QApplication::setOverrideCursor(QCursor(ToQtCursor(Value)));
}

TCustomForm* TScreen::GetForms(int Index) const {
  if (Index < 0 || Index >= GetFormCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return forms_[size_t(Index)];
}

TCustomForm* TScreen::GetActiveForm() const {
  for (TCustomForm* f : forms_)
    if (WidgetOf(f)->isActiveWindow()) return f;
  return nullptr;
}

TWinControl* TScreen::GetActiveControl() const {
  EnsureQtApplication();
  return ControlOfWidget(QApplication::focusWidget());
}

// ---- TApplication ------------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}
TApplication::~TApplication() = default;

void TApplication::Initialize(int& argc, char** argv) { StartQtApplication(argc, argv); }

void TApplication::Run() {
  EnsureQtApplication();
  if (mainForm_ != nullptr) mainForm_->Show();
  if (!terminated_) QApplication::exec();
}

void TApplication::ProcessMessages() {
  EnsureQtApplication();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::QueueCall(TControl* Control, std::function<void()> Call) {
  std::weak_ptr<char> life = TControlSeam::Life(Control);
  // A queued call is a posted event: it runs after the events posted before it, repaints included.
  EnsureQtApplication();
  QMetaObject::invokeMethod(
      qApp,
      [Control, life, call = std::move(Call)] {
        if (!life.expired()) Guard(Control, call);
      },
      Qt::QueuedConnection);
}

void TApplication::Terminate() {
  terminated_ = true;
  if (QCoreApplication::instance() != nullptr) QCoreApplication::quit();
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
  try {
    const auto* ex = dynamic_cast<const Exception*>(&E);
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

void TApplication::ShowException(const Exception& E) {
  QString platform = QCoreApplication::instance() != nullptr ? QGuiApplication::platformName() : QString();
  if (platform.isEmpty() || platform == "offscreen" || platform == "minimal") {
    // No one could see or close a message box there.
    std::fprintf(stderr, "%s\n", E.Message().c_str());
    return;
  }
  QMessageBox::critical(nullptr, ToQString(title_), ToQString(E.Message()));
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == mainForm_) mainForm_ = nullptr;
}

}  // namespace zedra
