// Private to platform/ui: what the base grid's source files share. Not installed.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/ui/grids.h"

namespace zedra {

// The grid's own scroll bars, painted on its client area: a vertical one when the rows do not
// fit, a horizontal one when the columns do not. Geometry is kept in the axes' unmirrored
// coordinates; a right-to-left grid mirrors it like its cells.
class TCustomGrid::TScrollBars {
 public:
  explicit TScrollBars(TCustomGrid& Grid) : grid_(Grid) {}

  int32_t Size() const;

  // Which bars the client size needs; the vertical one first, since it narrows the cells.
  std::pair<bool, bool> Needed() const;
  bool HasVert() const;
  bool HasHorz() const;

  void Paint(TCanvas* Canvas) const;

  // A press on a bar: scrolls by a line or a page, or starts dragging the thumb. False when the
  // press missed both bars.
  bool MouseDown(int32_t X, int32_t Y);

  bool Dragging() const;

  void MouseMove(int32_t X, int32_t Y);

  void MouseUp();

  void Cancel();

 private:
  struct TThumb {
    int32_t Start;
    int32_t Length;
  };

  const TGridAxis& Axis(bool Vertical) const;
  int32_t Extent(bool Vertical) const;
  int32_t Fixed(bool Vertical) const;
  int32_t Max(bool Vertical) const;
  // The position shown: the thumb being dragged shows where it would scroll to.
  int32_t Pos(bool Vertical) const;
  int32_t Page(bool Vertical) const;
  TRect BarRect(bool Vertical) const;
  int32_t Length(bool Vertical) const;
  int32_t Arrow(bool Vertical) const;
  int32_t Along(bool Vertical, int32_t AX, int32_t Y) const;
  TThumb Thumb(bool Vertical) const;
  // A part of a bar from Start to End along it, as a client rectangle.
  TRect Part(bool Vertical, int32_t Start, int32_t End) const;

  void ScrollTo(bool Vertical, int32_t Value);

  void PaintBar(TCanvas* Canvas, bool Vertical) const;

  TCustomGrid& grid_;
  int dragging_ = 0;  // 0: none, 1: the vertical thumb, 2: the horizontal one
  int32_t grabOffset_ = 0;
  int32_t dragPos_ = 0;
};

}  // namespace zedra
