// One axis of the grid: the sizes and positions of its columns or rows.
#include <algorithm>

#include "platform/ui/grids.h"

namespace zedra {

int32_t TGridAxis::Size(int32_t Index) const {
  // Sizes stays empty while the lines share DefaultSize; once filled it holds Count entries. Index
  // is not checked.
  return Sizes.empty() ? DefaultSize : Sizes[size_t(Index)];
}

void TGridAxis::SetSize(int32_t Index, int32_t Value) {
  // The first individual size fills the list for the whole axis, so that positions in Sizes match
  // line indexes.
  if (Sizes.empty()) Sizes.assign(size_t(Count), DefaultSize);
  Sizes[size_t(Index)] = Value;
}

void TGridAxis::SetCount(int32_t Value) {
  if (!Sizes.empty()) Sizes.resize(size_t(Value), DefaultSize);
  Count = Value;
}

void TGridAxis::MoveLine(int32_t FromIndex, int32_t ToIndex) {
  if (Sizes.empty()) return;
  auto from = Sizes.begin() + FromIndex;
  auto to = Sizes.begin() + ToIndex;
  if (FromIndex < ToIndex) std::rotate(from, from + 1, to + 1);
  else std::rotate(to, from, from + 1);
}

int32_t TGridAxis::FixedExtent(int32_t LineWidth) const {
  int32_t extent = 0;
  for (int32_t i = 0; i < Fixed; ++i) extent += Size(i) + LineWidth;
  return extent;
}

int32_t TGridAxis::Start(int32_t Index, int32_t LineWidth) const {
  if (Index < 0 || Index >= Count) return -1;
  if (Index < Fixed) {
    int32_t pos = 0;
    for (int32_t i = 0; i < Index; ++i) pos += Size(i) + LineWidth;
    return pos;
  }
  // A line scrolled out between the fixed ones and First has no position.
  if (Index < First) return -1;
  int32_t pos = FixedExtent(LineWidth);
  for (int32_t i = First; i < Index; ++i) pos += Size(i) + LineWidth;
  return pos;
}

int32_t TGridAxis::LineAt(int32_t Pos, int32_t LineWidth) const {
  if (Pos < 0) return -1;
  int32_t end = 0;
  for (int32_t i = 0; i < Fixed; ++i) {
    end += Size(i) + LineWidth;
    if (Pos < end) return i;
  }
  // Positions past the fixed lines continue at First. A grid line counts with the cell before it:
  // with one fixed line, First 3, sizes of 20 and LineWidth 1, Pos 25 gives 3.
  for (int32_t i = First; i < Count; ++i) {
    end += Size(i) + LineWidth;
    if (Pos < end) return i;
  }
  return -1;
}

int32_t TGridAxis::FullyVisible(int32_t Extent, int32_t LineWidth) const {
  int32_t end = FixedExtent(LineWidth);
  int32_t n = 0;
  for (int32_t i = First; i < Count; ++i) {
    end += Size(i);
    // Tested before LineWidth is added, since a line fits even when the grid line after it does
    // not.
    if (end > Extent) break;
    end += LineWidth;
    ++n;
  }
  // A first line larger than the room still counts as one.
  return (n == 0 && First < Count) ? 1 : n;
}

int32_t TGridAxis::FirstShowing(int32_t Index, int32_t Extent, int32_t LineWidth) const {
  int32_t room = Extent - FixedExtent(LineWidth);
  int32_t first = Index + 1;
  // Walks back from Index while whole lines fit. With Extent 100, one fixed line, sizes of 20 and
  // LineWidth 1, Index 9 starts with room 79 and gives 7.
  while (first > Fixed) {
    const int32_t need = Size(first - 1);
    if (room < need) break;
    room -= need + LineWidth;
    --first;
  }
  // When Index itself does not fit, first is still Index + 1, hence the cap.
  return std::max(Fixed, std::min(first, Index));
}

int32_t TGridAxis::FirstToShow(int32_t Index, int32_t Extent, int32_t LineWidth) const {
  if (Index < Fixed) return First;
  if (Index < First) return Index;
  if (Index - First >= FullyVisible(Extent, LineWidth)) return FirstShowing(Index, Extent, LineWidth);
  return First;
}

int32_t TGridAxis::MaxFirst(int32_t Extent, int32_t LineWidth) const {
  return FirstShowing(Count - 1, Extent, LineWidth);
}

int32_t TGridAxis::TotalExtent(int32_t LineWidth) const {
  int32_t extent = 0;
  for (int32_t i = 0; i < Count; ++i) extent += Size(i) + LineWidth;
  return extent;
}

}  // namespace zedra
