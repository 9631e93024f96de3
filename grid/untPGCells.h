// What the grid's options add to a cell's drawing: check boxes, colour swatches and the filter's
// highlighted match. Each function draws on a canvas that the grid has prepared for the cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/classes.h"
#include "platform/ui/graphics.h"

namespace zedra {

// The check box of a Boolean value cell: a square at the cell's left, centred in its height.
TRect CheckBoxRect(const TRect& ACell);
// A check box for a Boolean text: "True" checked, "False" clear, any other text (the selected
// objects differ) greyed.
void DrawCheckBox(TCanvas& ACanvas, const TRect& ACell, const std::string& AText);

// The room that a swatch takes at a cell's left, its gap included.
int32_t SwatchWidth(const TRect& ACell);
// A swatch of the colour that AText names at the cell's left; false, drawing nothing, when AText
// names no colour (the selected objects differ).
bool DrawSwatch(TCanvas& ACanvas, const TRect& ACell, const std::string& AText);

// AText drawn from (X, Y) clipped to ACell, with AText's characters from AStart on, ALength of
// them, on the highlight colour.
void DrawHighlightedText(TCanvas& ACanvas, const TRect& ACell, int32_t X, int32_t Y,
                         const std::string& AText, size_t AStart, size_t ALength);

}  // namespace zedra
