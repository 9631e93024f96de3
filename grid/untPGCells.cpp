/*
 * Lays out and draws the pieces of a cell. Squares are worked out from the left edge first and
 * then go through PlaceInCell, which mirrors them for a right-to-left flow; text gets its x from
 * TextStart instead. The functions that change the canvas's brush or font put the former values
 * back, so that the caller can go on drawing with the same canvas.
 */
#include "grid/untPGCells.h"

#include <algorithm>

#include "platform/rtl/uitypes.h"

namespace zedra {

namespace {

constexpr int32_t kBoxMargin = 2;
constexpr int32_t kLargestBox = 13;
constexpr int32_t kDesignRowHeight = 18;
constexpr int32_t kSwatchGap = 4;

// The square at the cell's left that a check box or a swatch fills.
TRect LeftSquare(const TRect& ACell, int32_t ALargest) {
  // At least 1 pixel, so that a very low cell still gives a square. A height of 18 leaves 14: a
  // check box takes 13 of them, a swatch all 14.
  const int32_t side = std::max(1, std::min(ALargest, ACell.Height() - 2 * kBoxMargin));
  const int32_t top = ACell.Top + (ACell.Height() - side) / 2;
  return Bounds(ACell.Left + kBoxMargin, top, side, side);
}

}  // namespace

TCellFlow CellFlowOf(const TControl& AControl) {
  return AControl.UseRightToLeftAlignment() ? TCellFlow::RightToLeft : TCellFlow::LeftToRight;
}

TRect PlaceInCell(const TRect& ACell, const TRect& R, TCellFlow AFlow) {
  if (AFlow == TCellFlow::LeftToRight) return R;
  // The edges swap roles and the width stays: in a cell from 10 to 110, a box from 12 to 25 moves
  // to 95 to 108.
  return Rect(ACell.Left + ACell.Right - R.Right, R.Top, ACell.Left + ACell.Right - R.Left, R.Bottom);
}

int32_t TextStart(TCanvas& ACanvas, const TRect& ACell, int32_t AIndent, const std::string& AText,
                  TCellFlow AFlow) {
  if (AFlow == TCellFlow::LeftToRight) return ACell.Left + AIndent;
  return ACell.Right - AIndent - ACanvas.TextWidth(AText);
}

TRect CheckBoxRect(const TRect& ACell, TCellFlow AFlow) {
  // 13 pixels in a row of 18, and in that proportion in taller rows.
  const int32_t largest = std::max(kLargestBox, ACell.Height() * kLargestBox / kDesignRowHeight);
  // A row of 36 gives a box of 26. Rows below 18 keep 13 as the limit and leave the shrinking to
  // LeftSquare: a row of 12 gives 8.
  return PlaceInCell(ACell, LeftSquare(ACell, largest), AFlow);
}

void DrawCheckBox(TCanvas& ACanvas, const TRect& ACell, const std::string& AText, TCellFlow AFlow) {
  uint32_t state = DFCS_BUTTONCHECK;
  if (AText == "True") state |= DFCS_CHECKED;
  else if (AText != "False") state |= DFCS_CHECKED | DFCS_INACTIVE;
  DrawFrameControl(&ACanvas, CheckBoxRect(ACell, AFlow), DFC_BUTTON, state);
}

int32_t SwatchWidth(const TRect& ACell) {
  // Measures the same square that DrawSwatch fills; if the two differed, the text beside it would
  // overlap the swatch or stand off from it.
  return LeftSquare(ACell, ACell.Height()).Width() + kSwatchGap;
}

bool DrawSwatch(TCanvas& ACanvas, const TRect& ACell, const std::string& AText, TCellFlow AFlow) {
  if (AText.empty()) return false;
  TColor color;
  try {
    // The text is converted before the brush is touched, so the failing return has no canvas state
    // to restore.
    color = StringToColor(AText);
  } catch (const EConvertError&) {
    return false;
  }
  TBrush* brush = ACanvas.GetBrush();
  const TColor oldColor = brush->GetColor();
  const TBrushStyle oldStyle = brush->GetStyle();
  const TRect square = PlaceInCell(ACell, LeftSquare(ACell, ACell.Height()), AFlow);
  brush->SetStyle(bsSolid);
  brush->SetColor(color);
  ACanvas.FillRect(square);
  brush->SetColor(clWindowText);
  ACanvas.FrameRect(square);
  brush->SetColor(oldColor);
  brush->SetStyle(oldStyle);
  return true;
}

void DrawHighlightedText(TCanvas& ACanvas, const TRect& ACell, int32_t X, int32_t Y,
                         const std::string& AText, size_t AStart, size_t ALength) {
  ACanvas.TextRect(ACell, X, Y, AText);
  // The whole text is drawn by now, so an empty match or one that runs past the text's end just
  // leaves it plain.
  if (ALength == 0 || AStart + ALength > AText.size()) return;
  const std::string before = AText.substr(0, AStart);
  const std::string match = AText.substr(AStart, ALength);
  const int32_t left = X + ACanvas.TextWidth(before);
  TRect band = Rect(left, ACell.Top, left + ACanvas.TextWidth(match), ACell.Bottom);
  // A right-aligned text that does not fit starts left of its cell.
  band.Left = std::max(band.Left, ACell.Left);
  band.Right = std::min(band.Right, ACell.Right);
  if (band.Right <= band.Left) return;
  TBrush* brush = ACanvas.GetBrush();
  TFont* font = ACanvas.GetFont();
  const TColor oldBrush = brush->GetColor();
  const TBrushStyle oldStyle = brush->GetStyle();
  const TColor oldFont = font->GetColor();
  brush->SetStyle(bsSolid);
  brush->SetColor(clHighlight);
  font->SetColor(clHighlightText);
  // Draws the match a second time over the plain text, at the x where the text before it ends. The
  // band clips it, so its neighbours keep their colours.
  ACanvas.TextRect(band, left, Y, match);
  brush->SetColor(oldBrush);
  brush->SetStyle(oldStyle);
  font->SetColor(oldFont);
}

}  // namespace zedra
