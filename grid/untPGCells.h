// What the grid's options add to a cell's drawing: check boxes, colour swatches and the filter's
// highlighted match. Each function draws on a canvas that the grid has prepared for the cell.
//
// A cell's contents start from its left edge, or from its right edge in a control laid out right
// to left: the functions lay them out from the edge that their TCellFlow names, so that a drawer
// and its hit test share one layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace zedra {

enum class TCellFlow { LeftToRight, RightToLeft };

// RightToLeft for a control laid out right to left (bdRightToLeft), else LeftToRight.
TCellFlow CellFlowOf(const TControl& AControl);

// R, given as laid out from ACell's left edge, laid out from AFlow's starting edge: mirrored
// within ACell for RightToLeft.
TRect PlaceInCell(const TRect& ACell, const TRect& R, TCellFlow AFlow);

// The x at which AText starts when it keeps AIndent pixels from AFlow's starting edge of ACell:
// right-aligned for RightToLeft (the only flow that measures the text).
int32_t TextStart(TCanvas& ACanvas, const TRect& ACell, int32_t AIndent, const std::string& AText,
                  TCellFlow AFlow);

// The check box of a Boolean value cell: a square at the cell's starting edge, centred in its height.
TRect CheckBoxRect(const TRect& ACell, TCellFlow AFlow);
// A check box for a Boolean text: "True" checked, "False" clear, any other text (the selected
// objects differ) greyed.
void DrawCheckBox(TCanvas& ACanvas, const TRect& ACell, const std::string& AText,
                  TCellFlow AFlow);

// The room that a swatch takes at a cell's starting edge, its gap included.
int32_t SwatchWidth(const TRect& ACell);
// A swatch of the colour that AText names at the cell's starting edge; false, drawing nothing,
// when AText names no colour (the selected objects differ).
bool DrawSwatch(TCanvas& ACanvas, const TRect& ACell, const std::string& AText,
                TCellFlow AFlow);

// AText drawn from (X, Y) clipped to ACell, with AText's characters from AStart on, ALength of
// them, on the highlight colour.
void DrawHighlightedText(TCanvas& ACanvas, const TRect& ACell, int32_t X, int32_t Y,
                         const std::string& AText, size_t AStart, size_t ALength);

}  // namespace zedra
