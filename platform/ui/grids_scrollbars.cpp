// The grid's own scroll bars.
#include <algorithm>

#include "platform/ui/grids_p.h"
#include "platform/ui/messages.h"

namespace zedra {

namespace {
// Keeps the thumb of a long axis large enough to grab; Thumb cuts it down again when the track is
// shorter.
constexpr int32_t MinThumbSize = 8;
}  // namespace

int32_t TCustomGrid::TScrollBars::Size() const { return GetSystemMetrics(SM_CXVSCROLL); }

std::pair<bool, bool> TCustomGrid::TScrollBars::Needed() const {
  const int32_t w = grid_.GetClientWidth(), h = grid_.GetClientHeight();
  const int32_t lw = grid_.lineWidth_;
  const TGridAxis& rows = grid_.rows_;
  const TGridAxis& cols = grid_.cols_;
  // A bar is needed when the last line cannot be shown with the first scrollable line still in
  // place, which is when MaxFirst exceeds Fixed.
  bool vert = rows.MaxFirst(h, lw) > rows.Fixed;
  const bool horz = cols.MaxFirst(w - (vert ? Size() : 0), lw) > cols.Fixed;
  // The horizontal bar takes height from the rows, which can make a vertical one necessary after
  // all. horz need not be computed again: it is already true, and less width cannot lower
  // MaxFirst.
  if (horz && !vert) vert = rows.MaxFirst(h - Size(), lw) > rows.Fixed;
  return {vert, horz};
}

bool TCustomGrid::TScrollBars::HasVert() const { return Needed().first; }

bool TCustomGrid::TScrollBars::HasHorz() const { return Needed().second; }

void TCustomGrid::TScrollBars::Paint(TCanvas* Canvas) const {
  const auto [vert, horz] = Needed();
  if (vert) PaintBar(Canvas, true);
  if (horz) PaintBar(Canvas, false);
  // Neither bar covers the corner where the two meet, so it is filled here.
  if (vert && horz) {
    Canvas->GetBrush()->SetColor(clBtnFace);
    Canvas->FillRect(grid_.MirrorRect(Rect(grid_.CellAreaWidth(), grid_.CellAreaHeight(),
                                           grid_.GetClientWidth(), grid_.GetClientHeight())));
  }
}

bool TCustomGrid::TScrollBars::MouseDown(int32_t X, int32_t Y) {
  const auto [vert, horz] = Needed();
  const int32_t ax = grid_.AxisX(X);
  for (bool vertical : {true, false}) {
    if (!(vertical ? vert : horz) || !BarRect(vertical).Contains(Point(ax, Y))) continue;
    const int32_t p = Along(vertical, ax, Y);
    const TThumb t = Thumb(vertical);
    const int32_t arrow = Arrow(vertical);
    // The tests run from the start of the bar to its end: arrow, track before the thumb, thumb,
    // track after it. ScrollTo clamps the target, so the steps need no limit here.
    if (p < arrow) ScrollTo(vertical, Pos(vertical) - 1);
    else if (p >= Length(vertical) - arrow) ScrollTo(vertical, Pos(vertical) + 1);
    else if (p < t.Start) ScrollTo(vertical, Pos(vertical) - Page(vertical));
    else if (p >= t.Start + t.Length) ScrollTo(vertical, Pos(vertical) + Page(vertical));
    else {
      dragging_ = vertical ? 1 : 2;
      grabOffset_ = p - t.Start;
      dragPos_ = Pos(vertical);
    }
    return true;
  }
  return false;
}

bool TCustomGrid::TScrollBars::Dragging() const { return dragging_ != 0; }

void TCustomGrid::TScrollBars::MouseMove(int32_t X, int32_t Y) {
  if (!Dragging()) return;
  const bool vertical = dragging_ == 1;
  const int32_t p = Along(vertical, grid_.AxisX(X), Y);
  const TThumb t = Thumb(vertical);
  const int32_t arrow = Arrow(vertical);
  const int32_t room = Length(vertical) - 2 * arrow - t.Length;
  // The grab offset keeps the thumb under the pointer at the point where it was taken. std::max
  // keeps the upper bound of the clamp from falling below the lower one on a bar too short for its
  // thumb.
  const int32_t start = std::clamp(p - grabOffset_, arrow, arrow + std::max(room, 0));
  const int32_t range = Max(vertical) - Fixed(vertical);
  // The inverse of the start computed in Thumb; half of room is added to round to the nearest
  // line. With arrow 16, room 120 and range 30, a start of 78 gives (62 * 30 + 60) / 120 = 16
  // lines past the fixed ones. Without room there is nothing to divide by.
  dragPos_ = room <= 0 ? Fixed(vertical)
                       : Fixed(vertical) + ((start - arrow) * range + room / 2) / room;
  // Without goThumbTracking the cells stay where they are during the drag; the repaint moves just
  // the thumb, which Pos places at dragPos_.
  if (grid_.options_.Contains(goThumbTracking)) ScrollTo(vertical, dragPos_);
  else grid_.Invalidate();
}

void TCustomGrid::TScrollBars::MouseUp() {
  if (!Dragging()) return;
  const bool vertical = dragging_ == 1;
  // The bar is determined before this, because clearing dragging_ loses it and makes Pos report
  // the axis's First again.
  dragging_ = 0;
  ScrollTo(vertical, dragPos_);
  grid_.Invalidate();
}

// Ends the drag without scrolling to dragPos_. Scrolling already done under goThumbTracking stays.
void TCustomGrid::TScrollBars::Cancel() { dragging_ = 0; }

const TGridAxis& TCustomGrid::TScrollBars::Axis(bool Vertical) const { return Vertical ? grid_.rows_ : grid_.cols_; }

int32_t TCustomGrid::TScrollBars::Extent(bool Vertical) const {
  return Vertical ? grid_.CellAreaHeight() : grid_.CellAreaWidth();
}

int32_t TCustomGrid::TScrollBars::Fixed(bool Vertical) const { return Axis(Vertical).Fixed; }

int32_t TCustomGrid::TScrollBars::Max(bool Vertical) const {
  return Axis(Vertical).MaxFirst(Extent(Vertical), grid_.lineWidth_);
}

int32_t TCustomGrid::TScrollBars::Pos(bool Vertical) const {
  if (dragging_ == (Vertical ? 1 : 2)) return dragPos_;
  return Axis(Vertical).First;
}

int32_t TCustomGrid::TScrollBars::Page(bool Vertical) const {
  // Counted from First, so with lines of uneven size the page, and the thumb's length with it, can
  // change as the grid scrolls.
  return Axis(Vertical).FullyVisible(Extent(Vertical), grid_.lineWidth_);
}

TRect TCustomGrid::TScrollBars::BarRect(bool Vertical) const {
  // Both bars end at the edge of the cell area, which leaves the corner free. The rectangle is
  // unmirrored, so hit tests compare it with AxisX positions and painting goes through Part.
  if (Vertical)
    return Rect(grid_.CellAreaWidth(), 0, grid_.GetClientWidth(), grid_.CellAreaHeight());
  return Rect(0, grid_.CellAreaHeight(), grid_.CellAreaWidth(), grid_.GetClientHeight());
}

int32_t TCustomGrid::TScrollBars::Length(bool Vertical) const {
  const TRect r = BarRect(Vertical);
  return Vertical ? r.Height() : r.Width();
}

// On a bar shorter than two arrows they share its length: with Size 16 and Length 20 each gets 10,
// and no track is left.
int32_t TCustomGrid::TScrollBars::Arrow(bool Vertical) const { return std::min(Size(), Length(Vertical) / 2); }

int32_t TCustomGrid::TScrollBars::Along(bool Vertical, int32_t AX, int32_t Y) const {
  const TRect r = BarRect(Vertical);
  return Vertical ? Y - r.Top : AX - r.Left;
}

TCustomGrid::TScrollBars::TThumb TCustomGrid::TScrollBars::Thumb(bool Vertical) const {
  const int32_t arrow = Arrow(Vertical);
  const int32_t track = Length(Vertical) - 2 * arrow;
  const int32_t range = Max(Vertical) - Fixed(Vertical);
  const int32_t page = Page(Vertical);
  // The thumb takes the share of the track that a page has of range + page. With a track of 168,
  // range 30 and page 12 it is 168 * 12 / 42 = 48 long.
  int32_t length = range + page > 0 ? track * page / (range + page) : track;
  length = std::min(track, std::max(length, MinThumbSize));
  // The thumb travels over what its own length leaves of the track. In that example, with arrow 16
  // and a position 15 lines past the fixed ones, it starts at 16 + 120 * 15 / 30 = 76.
  const int32_t start =
      arrow + (range > 0 ? (track - length) * (Pos(Vertical) - Fixed(Vertical)) / range : 0);
  return {start, length};
}

TRect TCustomGrid::TScrollBars::Part(bool Vertical, int32_t Start, int32_t End) const {
  const TRect r = BarRect(Vertical);
  const TRect part = Vertical ? Rect(r.Left, r.Top + Start, r.Right, r.Top + End)
                              : Rect(r.Left + Start, r.Top, r.Left + End, r.Bottom);
  return grid_.MirrorRect(part);
}

void TCustomGrid::TScrollBars::ScrollTo(bool Vertical, int32_t Value) {
  // Callers pass targets beyond either end. The bounds are in order for the clamp because MaxFirst
  // does not go below Fixed.
  const int32_t v = std::clamp(Value, Fixed(Vertical), Max(Vertical));
  if (Vertical) grid_.SetTopLeft(grid_.cols_.First, v);
  else grid_.SetTopLeft(v, grid_.rows_.First);
}

void TCustomGrid::TScrollBars::PaintBar(TCanvas* Canvas, bool Vertical) const {
  const int32_t length = Length(Vertical);
  const int32_t arrow = Arrow(Vertical);
  Canvas->GetBrush()->SetColor(cl3DLight);
  Canvas->FillRect(Part(Vertical, 0, length));
  // In a right-to-left grid the horizontal bar runs from the right.
  const bool mirrored = !Vertical && grid_.UseRightToLeftAlignment();
  // Part already mirrors where the arrows stand, so just their direction has to be swapped here.
  const uint32_t back = Vertical ? DFCS_SCROLLUP : (mirrored ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
  const uint32_t ahead =
      Vertical ? DFCS_SCROLLDOWN : (mirrored ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
  DrawFrameControl(Canvas, Part(Vertical, 0, arrow), DFC_SCROLL, back);
  DrawFrameControl(Canvas, Part(Vertical, length - arrow, length), DFC_SCROLL, ahead);
  const TThumb t = Thumb(Vertical);
  TRect thumb = Part(Vertical, t.Start, t.Start + t.Length);
  DrawEdge(Canvas, thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

}  // namespace zedra
