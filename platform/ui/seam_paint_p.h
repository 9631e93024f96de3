// Private to platform/ui: the painter behind a canvas. Not installed.
#pragma once

#include <QPainter>
#include <QRegion>

#include <memory>

#include "platform/ui/graphics.h"

namespace zedra {

class TCanvasText;

// A canvas draws with the painter of the paint that it is bound to.
class TCanvasHandle {
 public:
  TCanvasHandle();
  ~TCanvasHandle();

  // Binds the canvas to a painter whose current clip is the paint's clip.
  void Begin(QPainter* painter);
  void End();
  // Later drawing of this paint leaves Rect untouched.
  void Exclude(const QRect& rect);

  QPainter* Painter = nullptr;
  QRegion Excluded;
  // The font as Qt draws it and the texts shaped with it.
  std::unique_ptr<TCanvasText> Text;

 private:
  QRegion base_;
  bool hadClip_ = false;
};

// Binds a canvas for the time of one paint.
class TCanvasBinding {
 public:
  TCanvasBinding(TCanvas* canvas, QPainter* painter) : canvas_(canvas) { canvas->GetHandle()->Begin(painter); }
  ~TCanvasBinding() { canvas_->GetHandle()->End(); }
  TCanvasBinding(const TCanvasBinding&) = delete;
  TCanvasBinding& operator=(const TCanvasBinding&) = delete;

 private:
  TCanvas* canvas_;
};

}  // namespace zedra
