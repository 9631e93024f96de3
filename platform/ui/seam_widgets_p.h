// Private to platform/ui: our controls' Qt widgets and the entry of Qt's events. Not installed.
//
// Sections: 1. widgets  2. the window of a control  3. the event entry
#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/seam_convert_p.h"
#include "platform/ui/seam_p.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace zedra {

// ---- 1. widgets --------------------------------------------------------------------------------

// Calls the Qt base class's handling of an event that our control did not take over.
struct TNative {
  void* Self = nullptr;
  bool (*Fn)(void*, QEvent*) = nullptr;
  bool operator()(QEvent* e) const { return Fn(Self, e); }
};

// What every widget of ours offers the seam.
class IControlWidget {
 public:
  virtual ~IControlWidget() = default;
  // Cleared before the control goes, so that late events find no control.
  TWinControl* Control = nullptr;
  virtual QWidget* Widget() = 0;
  // The widget that mouse and paint events reach (a scroll area's viewport).
  virtual QWidget* InputWidget() { return Widget(); }
  // The Qt base class's processing, bypassing our message model.
  virtual bool NativeEvent(QEvent* e) = 0;
  virtual bool NativeInputEvent(QEvent* e) { return NativeEvent(e); }
  virtual void NativeKey(QKeyEvent* e) = 0;
};

template <class Base>
class TControlWidget : public Base, public IControlWidget {
 public:
  template <class... A>
  explicit TControlWidget(A&&... args) : Base(std::forward<A>(args)...) {}
  QWidget* Widget() override { return this; }
  bool NativeEvent(QEvent* e) override { return Base::event(e); }
  void NativeKey(QKeyEvent* e) override { Base::keyPressEvent(e); }

 protected:
  bool event(QEvent* e) override;
};

// A scroll area's mouse and paint events arrive at its viewport.
template <class Base>
class TScrollControlWidget : public TControlWidget<Base> {
 public:
  using TControlWidget<Base>::TControlWidget;
  QWidget* InputWidget() override { return this->viewport(); }
  bool NativeInputEvent(QEvent* e) override { return Base::viewportEvent(e); }

 protected:
  bool viewportEvent(QEvent* e) override;
};

// The layer above a window's children on which the inverted frames are drawn. While frames are
// shown it covers the window with the picture that the window showed when the first frame came,
// so that toggling a frame repaints no control beneath it.
class TOverlayWidget : public QWidget {
 public:
  TOverlayWidget(QWidget* parent, const TWinControl* owner);
  // The owner's frame F was toggled (shown or removed).
  void FrameToggled(const TOverlayFrame& F);
  // The window beneath changed its size.
  void HostResized();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  // Takes the window's picture without this layer in it.
  void TakeSnapshot();

  const TWinControl* owner_;
  QPixmap snapshot_;
  QPoint snapshotOrigin_;  // where the snapshot lies in the window it covers
  int pendingBands_ = 0;  // bands marked for repainting since the last paint
};

// ---- 2. the window of a control ----------------------------------------------------------------

class TWindowHandle {
 public:
  TWindowHandle(TWinControl* control, std::string_view windowClass);
  ~TWindowHandle();

  // Our code paints the whole window; else it is the window system's own control.
  bool PaintedByUs = true;
  IControlWidget* Control = nullptr;   // the widget, owned (deleted in the destructor)
  QWidget* Widget = nullptr;
  TOverlayWidget* Overlay = nullptr;   // a child of Widget
  int DispatchDepth = 0;               // > 0 while one of its events is being handled
  QRegion Pending;                     // what is marked for repainting since the last paint
  // The shape that crDefault restores: the Qt control's own.
  Qt::CursorShape NativeCursor = Qt::ArrowCursor;
};

// The widget of a control, for the seam and the test support.
inline QWidget* WidgetOf(const TWinControl* control) {
  return control && control->GetHandle() ? control->GetHandle()->Widget : nullptr;
}
// The widget that the control's mouse and paint events reach.
inline QWidget* InputWidgetOf(const TWinControl* control) { return control->GetHandle()->Control->InputWidget(); }
// Our control that a widget belongs to (the widget or one of its parents), or nullptr.
TWinControl* ControlOfWidget(QWidget* widget);
// Qt moves the focus for a press before the pressed control hears of it: the application's filter
// tells the focused control first.
void InstallPressFilter();

// ---- 3. the event entry ------------------------------------------------------------------------

// Turns Qt's events into our messages and our default processing back into Qt's.
class TControlSeam {
 public:
  static bool Event(IControlWidget* w, QEvent* e, TNative native, bool input);
  // A form takes the bounds that the window system gave its window.
  static void AdoptTopLevelGeometry(TCustomForm* form);
  // Paints the graphic children of a windowed control over its own painting.
  static void PaintControls(TWinControl* control, QPainter& painter);
  static void PaintGraphic(TGraphicControl* control, QPainter& painter);

 private:
  static void Mouse(TWinControl* c, QMouseEvent* e, TNative native);
  static void Key(TWinControl* c, QKeyEvent* e, TNative native);
  static void Wheel(TWinControl* c, QWheelEvent* e, TNative native);
  static void Paint(TWinControl* c, QEvent* e, TNative native, bool input);
  static void Focus(TWinControl* c, QEvent* e, TNative native);
};

template <class Base>
bool TControlWidget<Base>::event(QEvent* e) {
  return TControlSeam::Event(this, e,
                             TNative{this, [](void* self, QEvent* ev) {
                                       return static_cast<TControlWidget*>(self)->Base::event(ev);
                                     }},
                             false);
}

template <class Base>
bool TScrollControlWidget<Base>::viewportEvent(QEvent* e) {
  return TControlSeam::Event(this, e,
                             TNative{this, [](void* self, QEvent* ev) {
                                       return static_cast<TScrollControlWidget*>(self)->Base::viewportEvent(ev);
                                     }},
                             true);
}

}  // namespace zedra
