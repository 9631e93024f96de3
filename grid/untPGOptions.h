// The grid's options beyond its two plain columns; each member turns on one feature and is
// independent of the others. An empty set leaves the grid as it behaves and draws without them.
#pragma once

#include "platform/rtl/typinfo.h"

namespace zedra {

// pgoFilter: a text box above the rows keeps the rows whose name contains its text.
// pgoCheckBoxes: Boolean values are check boxes that a click or Space toggles.
// pgoColorSwatches: colour values show a swatch left of their text.
// pgoValueHints: a value cut off by its cell shows whole in a hint window under the pointer.
// pgoKeyboard: Tab and Shift+Tab leave the grid at its ends; a letter typed on the names jumps
//   to the next property starting with it.
// pgoBoldChanged: a value that differs from its property's published default is bold.
// pgoCategories: the rows group under collapsible category headers; a check box in the header
//   switches between the categorized and the alphabetical view.
// pgoDescription: a pane below the rows describes the current property; its top edge resizes it.
// pgoExpandable: a set opens into a check-box row per member, a sub-object into its properties, at
//   every depth.
// pgoHighDpi: the row height, the header's strip, check boxes, swatches, expanders and the grab
//   handles grow with the grid's font, as a host sets it for a screen of more pixels per inch.
ZEDRA_ENUM(TPGOption, pgoFilter, pgoCheckBoxes, pgoColorSwatches, pgoValueHints, pgoKeyboard,
           pgoBoldChanged, pgoCategories, pgoDescription, pgoExpandable, pgoHighDpi)
ZEDRA_SET(TPGOptions, TPGOption)

}  // namespace zedra
