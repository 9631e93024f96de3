// The windows of our controls: their Qt widgets, bounds, visibility, focus, z-order, overlay,
// and the windows of forms.
//
// Sections: 1. the window of a control  2. windows  3. forms
#include "platform/ui/seam_widgets_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <string_view>

namespace zedra {

// ---- 1. the window of a control ----------------------------------------------------------------

namespace {

// The window classes: the window system's own controls, and the windows that our code paints.
// A new kind of native control adds its line here.
struct TWindowClass {
  // Compared exactly, including case. The empty name is a class of its own, the plain window that
  // our code paints.
  std::string_view Name;
  // Makes a new widget that the caller owns; TWindowHandle deletes it.
  IControlWidget* (*Create)();
  // Copied into the handle, where ApplyFocusPolicy uses it to decide whether a click gives the
  // window the focus.
  bool PaintedByUs;
};

const TWindowClass windowClasses[] = {
    {"", []() -> IControlWidget* { return new TControlWidget<QWidget>(); }, true},
    {"FORM", []() -> IControlWidget* { return new TControlWidget<QWidget>(nullptr, Qt::Window); }, true},
    {"EDIT", []() -> IControlWidget* { return new TControlWidget<QLineEdit>(); }, false},
    {"MEMO", []() -> IControlWidget* { return new TScrollControlWidget<QPlainTextEdit>(); }, false},
    {"LISTBOX", []() -> IControlWidget* { return new TScrollControlWidget<QListWidget>(); }, false},
    {"BUTTON", []() -> IControlWidget* { return new TControlWidget<QPushButton>(); }, false},
    {"CHECKBOX", []() -> IControlWidget* { return new TControlWidget<QCheckBox>(); }, false},
};

const TWindowClass& FindWindowClass(std::string_view name) {
  for (const TWindowClass& c : windowClasses)
    if (c.Name == name) return c;
  // Thrown before the constructor below has created anything, so an unknown name leaves no widget
  // behind.
  throw EInvalidOperation("Unknown window class \"" + std::string(name) + "\"");
}

}  // namespace

TWindowHandle::TWindowHandle(TWinControl* control, std::string_view windowClass) {
  const TWindowClass& kind = FindWindowClass(windowClass);
  // Qt cannot construct a widget without an application object, so this has to come before Create.
  seam::EnsureApplication();
  PaintedByUs = kind.PaintedByUs;
  Control = kind.Create();
  Widget = Control->Widget();
  // The way back from widget to control, on which ControlOfWidget relies.
  Control->Control = control;
  // Without tracking, Qt reports mouse moves only while a button is held. The input widget may be
  // a different one, so it is switched on as well.
  Widget->setMouseTracking(true);
  Control->InputWidget()->setMouseTracking(true);
  // Taken while the widget is new, so it is the shape that Qt chose, such as the text beam of a
  // line edit.
  NativeCursor = Control->InputWidget()->cursor().shape();
  // Closing must not free the widget, which belongs to the handle.
  Widget->setAttribute(Qt::WA_DeleteOnClose, false);
  // An explicit hide also keeps the window from appearing along with its parent; AttachWindow and
  // ShowWindow decide about that.
  Widget->hide();
}

TWindowHandle::~TWindowHandle() {
  // Cut first, so that ControlOfWidget no longer finds the control through a widget that is being
  // destroyed or waits for it.
  Control->Control = nullptr;
  if (DispatchDepth > 0) {
    // Its own event is still running: the widget goes once that has returned.
    Widget->hide();
    // Without a parent the widget cannot be destroyed along with one while its event is still on
    // the stack.
    Widget->setParent(nullptr);
    Widget->deleteLater();
  } else {
    // The overlay is a Qt child of the widget and is deleted with it.
    delete Widget;
  }
}

TOverlayWidget::TOverlayWidget(QWidget* parent, const TWinControl* owner) : QWidget(parent), owner_(owner) {
  // Mouse events pass through to the window underneath, although the overlay lies above it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

// Climbs from any widget to the nearest control, so an inner part such as a list's viewport leads
// to its list box. Widgets whose control has been cut off are passed over. The result is null when
// no control is found, or for a null widget.
TWinControl* ControlOfWidget(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget())
    if (auto* cw = dynamic_cast<IControlWidget*>(w); cw != nullptr && cw->Control != nullptr) return cw->Control;
  return nullptr;
}

HWND seam::CreateWindowHandle(TWinControl* Control, std::string_view WindowClass) {
  auto* handle = new TWindowHandle(Control, WindowClass);
  handle->Widget->setFont(ToQFont(*Control->GetFont()));
  return handle;
}

void seam::DestroyWindowHandle(HWND Handle) { delete Handle; }

// ---- 2. windows --------------------------------------------------------------------------------

namespace seam {

void SetWindowOpaque(TWinControl* Control, bool Opaque) {
  // With the attribute set, Qt no longer clears the background before painting, so the window must
  // fill its whole area itself.
  if (QWidget* w = WidgetOf(Control)) w->setAttribute(Qt::WA_OpaquePaintEvent, Opaque);
}

void SetWindowFont(TWinControl* Control) { WidgetOf(Control)->setFont(ToQFont(*Control->GetFont())); }

void SetWindowBounds(TWinControl* Control, bool Resized) {
  TWindowHandle* h = Control->GetHandle();
  // A form's bounds include its frame and caption, while Qt's geometry does not, so forms take
  // their own path.
  if (auto* form = As<TCustomForm>(Control)) ApplyTopLevelGeometry(form);
  else h->Widget->setGeometry(ToQRect(Control->GetBoundsRect()));
  // As a child of the window the overlay moves along with it, so only a new size concerns it.
  if (h->Overlay != nullptr && Resized) h->Overlay->HostResized();
}

void ShowWindow(TWinControl* Control, bool Visible) { WidgetOf(Control)->setVisible(Visible); }

void EnableWindow(TWinControl* Control, bool Enabled) { WidgetOf(Control)->setEnabled(Enabled); }

void SetWindowRightToLeft(TWinControl* Control, bool RightToLeft) {
  WidgetOf(Control)->setLayoutDirection(RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void AttachWindow(TWinControl* Parent, TWinControl* Child) {
  TWindowHandle* parent = Parent->GetHandle();
  QWidget* child = WidgetOf(Child);
  // Qt hides a widget that gets a new parent, so its visibility has to be set again afterwards.
  child->setParent(parent->Widget);
  child->setGeometry(ToQRect(Child->GetBoundsRect()));
  child->setVisible(Child->GetVisible());
  // The new child was placed on top of its siblings, the overlay included.
  if (parent->Overlay != nullptr) parent->Overlay->raise();
}

void DetachWindow(TWinControl* Child) {
  QWidget* child = WidgetOf(Child);
  // Hidden first, because a widget without a parent is a top-level window.
  child->hide();
  child->setParent(nullptr);
}

void RaiseWindow(TWinControl* Control) {
  if (QWidget* w = WidgetOf(Control)) w->raise();
  // The frames stay above every child.
  if (TWinControl* parent = Control->GetParent(); parent != nullptr && parent->GetHandle()->Overlay != nullptr)
    parent->GetHandle()->Overlay->raise();
}

void LowerWindow(TWinControl* Control) {
  if (QWidget* w = WidgetOf(Control)) w->lower();
}

void InvalidateRect(TWinControl* Control, const TRect& Rect) {
  QWidget* w = WidgetOf(Control);
  if (w == nullptr) return;
  TWindowHandle* h = Control->GetHandle();
  // Qt unites the rectangles into one region whose cost grows with their number, so beyond a few
  // the whole window is marked at once.
  constexpr int kMostRectangles = 32;
  const QRegion marked = h->Pending.rectCount() >= kMostRectangles ? QRegion(w->rect()) : QRegion(ToQRect(Rect));
  // update only schedules a paint. Pending records the same area for UpdateWindow, which may have
  // to paint it at once.
  w->update(marked);
  h->Pending += marked;
}

namespace {

// The part of a window that its own painting covers. Child windows paint themselves, as clipped
// children do in the class library, so a window's repaint leaves them alone; beyond a few children
// the region costs more than repainting them with it.
QRegion OwnArea(TWinControl* Control, QWidget* Widget) {
  constexpr int kMostChildren = 32;
  QRegion area(Widget->rect());
  int children = 0;
  // The windowed children come last.
  for (int i = Control->ControlCount() - 1; i >= 0; --i) {
    auto* child = As<TWinControl>(Control->Controls(i));
    // Going backwards, the first child without a window ends the search, as those before it have
    // none either.
    if (child == nullptr) break;
    if (++children > kMostChildren) return QRegion(Widget->rect());
    const QWidget* childWidget = WidgetOf(child);
    // A hidden child covers nothing, and a floating one has no place inside this widget, so
    // neither is cut out.
    if (childWidget != nullptr && childWidget->parentWidget() == Widget && !childWidget->isHidden())
      area -= childWidget->geometry();
  }
  return area;
}

}  // namespace

void InvalidateWindow(TWinControl* Control, bool AndChildren) {
  TWindowHandle* h = Control->GetHandle();
  QWidget* input = h->Control->InputWidget();
  // A scrolling control shows its contents in a separate input widget, which the outer widget's
  // update does not reach, so both are marked. In this case the whole window becomes pending and
  // replaces what was collected before.
  if (input != h->Widget || AndChildren) {
    input->update();
    if (input != h->Widget) h->Widget->update();
    h->Pending = QRegion(h->Widget->rect());
    return;
  }
  const QRegion area = OwnArea(Control, h->Widget);
  h->Widget->update(area);
  h->Pending += area;
}

void UpdateWindow(TWinControl* Control) {
  TWindowHandle* h = Control->GetHandle();
  QWidget* input = h->Control->InputWidget();
  // repaint paints before it returns. Pending is in the window's coordinates, so it is used only
  // when the window is its own input widget; another input widget is repainted whole. With nothing
  // pending, a plain window is not painted.
  if (input != h->Widget) input->repaint();
  else if (!h->Pending.isEmpty()) input->repaint(h->Pending);
}

bool HasFocus(const TWinControl* Control) { return WidgetOf(Control)->hasFocus(); }

void FocusWindow(TWinControl* Control) {
  QWidget* w = WidgetOf(Control);
  if (!w->isActiveWindow()) {
    // The class library's focus moves at once; the window system's activation may come later.
    w->window()->activateWindow();
    QApplication::setActiveWindow(w->window());
  }
  // Comes after the activation, because in an inactive window Qt would only remember the widget
  // and give it the focus later.
  w->setFocus(Qt::OtherFocusReason);
}

void ClearFocus(TWinControl* Control) { WidgetOf(Control)->clearFocus(); }

void ApplyFocusPolicy(TWinControl* Control) {
  TWindowHandle* h = Control->GetHandle();
  // A floating control must not take the keyboard from the one that opened it, and a control being
  // designed does not take it at all.
  if (Control->GetFloating() || Control->IsDesigning()) {
    h->Widget->setFocusPolicy(Qt::NoFocus);
    return;
  }
  const bool tabStop = Control->GetTabStop();
  // Native controls take the focus on a click even when Tab skips them. For windows that we paint,
  // Qt gives no focus on a click in either case.
  if (!h->PaintedByUs) h->Widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  else h->Widget->setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

void SetTabOrder(TWinControl* Before, TWinControl* After) { QWidget::setTabOrder(WidgetOf(Before), WidgetOf(After)); }

void OverlayFrameToggled(TWinControl* Control, const TOverlayFrame& Frame) {
  TWindowHandle* h = Control->GetHandle();
  // Created with the first frame, so windows that never show one do without an overlay.
  if (h->Overlay == nullptr) h->Overlay = new TOverlayWidget(h->Widget, Control);
  h->Overlay->FrameToggled(Frame);
}

}  // namespace seam

// ---- 3. forms ----------------------------------------------------------------------------------

void seam::ApplyFormFlags(TCustomForm* Form) {
  QWidget* w = WidgetOf(Form);
  const TFormBorderStyle style = Form->GetBorderStyle();
  const TBorderIcons icons = Form->GetBorderIcons();
  Qt::WindowFlags flags = Qt::Window;
  switch (style) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog | Qt::WindowTitleHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool | Qt::WindowTitleHint; break;
    default: flags |= Qt::WindowTitleHint; break;
  }
  if (style != bsNone) {
    // Switches off Qt's default title bar buttons, so only those added below appear. A bsDialog
    // form with biSystemMenu and biMinimize gets a close button but no minimize button.
    flags |= Qt::CustomizeWindowHint;
    if (icons.Contains(biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style != bsDialog && icons.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
    if (style != bsDialog && icons.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
  }
  // setWindowFlags hides the window, so its visibility is read before and restored after.
  bool shown = w->isVisible();
  w->setWindowFlags(flags);
  if (shown) w->show();
}

void seam::SetWindowModal(TCustomForm* Form, bool Modal) {
  // Qt ignores a change of modality while the window is visible, so this belongs before ShowForm.
  WidgetOf(Form)->setWindowModality(Modal ? Qt::ApplicationModal : Qt::NonModal);
}

void seam::SetWindowCaption(TWinControl* Control, const std::string& Caption) {
  WidgetOf(Control)->setWindowTitle(ToQString(Caption));
}

void seam::ShowForm(TCustomForm* Form) {
  // Placed before it is shown, so that it does not appear elsewhere first and then jump.
  ApplyTopLevelGeometry(Form);
  QWidget* w = WidgetOf(Form);
  w->show();
  w->activateWindow();
}

void seam::MinimizeForm(TCustomForm* Form) { WidgetOf(Form)->showMinimized(); }

bool seam::IsActiveWindow(const TCustomForm* Form) { return WidgetOf(Form)->isActiveWindow(); }

// Qt remembers a focus widget for each window, so this gives an answer even while the form is
// inactive, and null if there is none.
TWinControl* seam::FocusedControlIn(const TCustomForm* Form) { return ControlOfWidget(WidgetOf(Form)->focusWidget()); }

void seam::ApplyTopLevelGeometry(TCustomForm* form) {
  TPoint origin = form->ClientOrigin();
  TRect client = form->GetClientRect();
  QWidget* w = WidgetOf(form);
  QRect g(origin.X, origin.Y, client.Width(), client.Height());
  // Skipping an equal geometry keeps a position that AdoptTopLevelGeometry has just taken over
  // from being sent back to Qt.
  if (w->geometry() != g) w->setGeometry(g);
}

void TControlSeam::AdoptTopLevelGeometry(TCustomForm* form) {
  QWidget* w = WidgetOf(form);
  // Until the window is shown, the form's own bounds decide and Qt's geometry is not adopted.
  if (!w->isVisible()) return;
  QRect g = w->geometry();
  int fw = form->FrameWidth(), ch = form->CaptionHeight();
  // Adds the frame on all sides and the caption on top. With a frame of 4 and a caption of 22, a
  // geometry of (104, 130) sized 300 by 200 becomes (100, 104) sized 308 by 230.
  TRect outer = Bounds(g.x() - fw, g.y() - fw - ch, g.width() + 2 * fw, g.height() + 2 * fw + ch);
  if (outer != form->GetBoundsRect()) form->SetBoundsRect(outer);
}

void seam::ApplyFloating(TWinControl* control) {
  QWidget* w = WidgetOf(control);
  bool visible = control->GetVisible();
  w->hide();
  if (control->GetFloating()) {
    // The tool-tip kind: some window systems (the offscreen one among them) activate every other
    // window that shows, which would take the keyboard from the control that opened it.
    w->setParent(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    // Without a parent, the bounds are taken as screen coordinates.
    w->setGeometry(ToQRect(control->GetBoundsRect()));
    w->setVisible(visible);
  } else {
    TWinControl* parent = control->GetParent();
    // Qt::Widget drops the top-level flags, so the control becomes an ordinary child again.
    w->setParent(parent != nullptr ? WidgetOf(parent) : nullptr, Qt::Widget);
    w->setGeometry(ToQRect(control->GetBoundsRect()));
    // Without a parent it would open as a window of its own, so it stays hidden until
    // AttachWindow.
    if (parent != nullptr) w->setVisible(visible);
  }
}

}  // namespace zedra
