// Private to platform/ui: the pixels of a graphic, for the seam files. Not installed.
#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/ui/graphics.h"
#include "platform/ui/seam_paint_p.h"
#include "platform/ui/seam_widgets_p.h"

namespace zedra {

class TBitmapHandle {
 public:
  QImage Pixels;
  // Pixels smoothly scaled to the size of the last stretched drawing, or null.
  mutable QImage Scaled;
  // Open while a bitmap's canvas draws on Pixels.
  std::unique_ptr<QPainter> CanvasPainter;
  TCanvas* BoundCanvas = nullptr;

  // Every change of the pixels goes through here: it ends a canvas's drawing and drops the
  // scaled copy.
  void Replace(QImage image) {
    EndCanvas();
    Pixels = std::move(image);
    Scaled = QImage();
  }
  void EndCanvas() {
    if (BoundCanvas != nullptr) BoundCanvas->GetHandle()->End();
    BoundCanvas = nullptr;
    CanvasPainter.reset();
  }
  ~TBitmapHandle() { EndCanvas(); }
};

}  // namespace zedra
