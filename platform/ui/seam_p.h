// Private to platform/ui: the thin seam between our controls and Qt's widgets. Not installed.
//
// Sections: 1. the guard and conversions  2. widgets  3. the window part of a control
//           4. the seam
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace zedra {

class TCustomListBox;

// ---- 1. the guard and conversions --------------------------------------------------------------

void HandleCurrentException(TObject* Sender) noexcept;

// Every entry from Qt into our code runs through here: no exception reaches Qt.
template <class F>
void Guard(TObject* Sender, F&& Body) noexcept {
  try {
    Body();
  } catch (...) {
    HandleCurrentException(Sender);
  }
}

// Starts Qt's application object when none exists yet.
void EnsureQtApplication();
void StartQtApplication(int& argc, char** argv);

inline QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string FromQString(const QString& s) { return s.toStdString(); }
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect FromQRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }
inline QPoint ToQPoint(TPoint p) { return QPoint(p.X, p.Y); }
inline TPoint FromQPoint(QPoint p) { return {p.x(), p.y()}; }
QColor ToQColor(TColor Color);
QFont ToQFont(const TFont& Font);
Qt::CursorShape ToQtCursor(TCursor Cursor);
// Qt's key for a virtual key code; Qt::Key_unknown for none.
int QtKeyOfVk(Word Vk);

// ---- 2. widgets --------------------------------------------------------------------------------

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

class TControlSeam;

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

// ---- 3. the window part of a control and of a canvas --------------------------------------------

// A canvas draws with the painter of the paint that it is bound to.
class TCanvasPrivate {
 public:
  // Binds the canvas to a painter whose current clip is the paint's clip.
  void Begin(QPainter* painter);
  void End();
  QPainter* Painter = nullptr;
  QRegion Excluded;

 private:
  QRegion base_;
  bool hadClip_ = false;
  friend class TCanvas;
  void ApplyClip();
};

// Binds a canvas for the time of one paint.
class TCanvasBinding {
 public:
  TCanvasBinding(TCanvas* canvas, QPainter* painter) : canvas_(canvas) { canvas->Private()->Begin(painter); }
  ~TCanvasBinding() { canvas_->Private()->End(); }
  TCanvasBinding(const TCanvasBinding&) = delete;
  TCanvasBinding& operator=(const TCanvasBinding&) = delete;

 private:
  TCanvas* canvas_;
};

class TWinControlPrivate {
 public:
  TWinControlPrivate(TWinControl* control, TWidgetKind kind);
  ~TWinControlPrivate();

  TWidgetKind Kind;
  IControlWidget* Control = nullptr;   // the widget, owned (deleted in the destructor)
  QWidget* Widget = nullptr;
  TOverlayWidget* Overlay = nullptr;   // a child of Widget
  int DispatchDepth = 0;               // > 0 while one of its events is being handled
  int PendingUpdates = 0;              // rectangles marked for repainting since the last paint
  // The shape that crDefault restores: the Qt control's own.
  Qt::CursorShape NativeCursor = Qt::ArrowCursor;
};

// ---- 4. the seam -------------------------------------------------------------------------------

// Turns Qt's events into our messages and our default processing back into Qt's.
class TControlSeam {
 public:
  static bool Event(IControlWidget* w, QEvent* e, TNative native, bool input);
  // The native processing of a message (the base of TWinControl::DefaultHandler).
  static void Native(TWinControl* control, TMessage& message);
  // Paints the graphic children of a windowed control over its own painting.
  static void PaintControls(TWinControl* control, QPainter& painter);
  static void PaintGraphic(TGraphicControl* control, QPainter& painter);
  static std::shared_ptr<char> Life(const TControl* control) { return control->life_; }
  // A form's window takes its client area in screen coordinates.
  static void ApplyTopLevelGeometry(TWinControl* control);
  // A form takes the bounds that the window system gave its window.
  static void AdoptTopLevelGeometry(TCustomForm* form);
  static void ApplyFloating(TWinControl* control);
  // Marks a rectangle of the widget for repainting. Qt unites the rectangles into one region
  // whose cost grows with their number, so beyond a few the whole widget is marked at once.
  static void InvalidateRect(QWidget* widget, TWinControlPrivate* d, const TRect& rect);
  // Paints one row of a list box through its DrawItem; rect in the list's client coordinates.
  static void PaintListItem(TCustomListBox* box, QPainter& painter, int index, const QRect& rect, bool selected);

 private:
  static void Mouse(TWinControl* c, QMouseEvent* e, TNative native, bool input);
  static void Key(TWinControl* c, QKeyEvent* e, TNative native);
  static void Wheel(TWinControl* c, QWheelEvent* e, TNative native);
  static void Paint(TWinControl* c, QEvent* e, TNative native, bool input);
  static void Focus(TWinControl* c, QEvent* e, TNative native);
};

// Before a modal window shows: ends the mouse capture of a control beneath it.
void CancelCaptureForModal();

// Gives the keyboard back, when a modal loop ends, to the control that had it before.
class TFocusReturn {
 public:
  TFocusReturn() : control_(Screen->GetActiveControl()), life_(control_ ? TControlSeam::Life(control_) : nullptr) {}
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

// Our control that a widget belongs to (the widget or one of its parents), or nullptr.
TWinControl* ControlOfWidget(QWidget* widget);

// The widget of a control, for the seam and the test support.
inline QWidget* WidgetOf(const TWinControl* control) {
  return control && control->Private() ? control->Private()->Widget : nullptr;
}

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
