// Private to platform/ui: the Qt events whose messages are being dispatched. Not installed.
#pragma once

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/seam_widgets_p.h"

namespace zedra {

// The Qt event whose messages are being dispatched, so that the default processing of exactly
// those messages can hand the event back to Qt.
struct TNativeContext {
  TWinControl* Control = nullptr;
  QEvent* Event = nullptr;
  TNative Native;
  const TMessage* Message = nullptr;
  // Keys: the character that the key types, 0 when none.
  char32_t Char = 0;
  Word Vk = 0;
  // Paint of a window that the window system paints itself.
  QWidget* Target = nullptr;
  QImage* Layer = nullptr;
  QPoint LayerOrigin{};  // where the layer lies in the target
  QPainter* LayerPainter = nullptr;
};

// Makes the context findable while it lives.
class TContextScope {
 public:
  explicit TContextScope(TNativeContext* c);
  ~TContextScope();
  TContextScope(const TContextScope&) = delete;
  TContextScope& operator=(const TContextScope&) = delete;
};

// The innermost context of the control, for the message when one is given.
TNativeContext* FindContext(const TWinControl* control, const TMessage* message);

// Counts the events of a control in progress, so that a control freed meanwhile keeps its widget
// until they have returned.
class TDispatchScope {
 public:
  explicit TDispatchScope(TWinControl* c) : control_(c), life_(c->GetLife()) {
    ++c->GetHandle()->DispatchDepth;
  }
  ~TDispatchScope() {
    if (!life_.expired()) --control_->GetHandle()->DispatchDepth;
  }
  TDispatchScope(const TDispatchScope&) = delete;
  TDispatchScope& operator=(const TDispatchScope&) = delete;

 private:
  TWinControl* control_;
  std::weak_ptr<char> life_;
};

// Runs an event's handling for the control, counted and guarded.
template <class F>
void Dispatch(TWinControl* c, F&& Body) {
  TDispatchScope scope(c);
  Guard(c, std::forward<F>(Body));
}

// The window system's own painting of a window that paints itself (the context has a layer).
void NativePaint(TNativeContext& ctx, IControlWidget* w, const TMessage& message);

}  // namespace zedra
