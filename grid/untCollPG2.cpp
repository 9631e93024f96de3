/*
 * Maps the shared collection grid onto two orientations, items across or items down. Both classes
 * only translate between cell coordinates and the holder and name indexes that ValueAt takes, and
 * set line counts to match. The base calls these overrides, so each class must use the same axis
 * in all of them.
 */
#include "grid/untCollPG2.h"

#include <string>

namespace zedra {

// ---- TVertCollPropertyGrid ----------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TVertCollPropertyGrid, "untCollPG2")

TVertCollPropertyGrid::TVertCollPropertyGrid(TComponent* AOwner) : TCustomCollectionPropertyGrid(AOwner) {
  // Adds to the options the base constructor set, rather than replacing them.
  SetOptions(GetOptions() + TGridOptions{goColMoving});
}

TPropertyValue* TVertCollPropertyGrid::GetCurrentPV(int ARow, int ACol) {
  // The row comes first in the parameters, the holder first in ValueAt: column 3, row 2 reads
  // holder 2, name 1. A header line gives -1, which ValueAt answers with nullptr.
  return ValueAt(ACol - 1, ARow - 1);
}

std::optional<std::string> TVertCollPropertyGrid::CellText(int ACol, int ARow) {
  if (ACol == 0 && ARow == 0) return "Property Name";
  if (Collection == nullptr || Collection->Count() == 0) return std::nullopt;
  if (ARow == 0) return "Item " + std::to_string(ACol);
  if (ACol == 0) {
    TStringList* names = GetVisibleProperties();
    // With two names, row 2 reads index 1 and row 3 has no text.
    if (names->Count() < ARow) return std::nullopt;
    return names->Get(ARow - 1);
  }
  return ValueText(ACol, ARow);
}

void TVertCollPropertyGrid::SetItemLineCount(int Items) { SetColCount(Items + 1); }

void TVertCollPropertyGrid::SetNameLineCount(int Names) { SetRowCount(Names + 1); }

// ---- THorzCollPropertyGrid ----------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(THorzCollPropertyGrid, "untCollPG2")

THorzCollPropertyGrid::THorzCollPropertyGrid(TComponent* AOwner) : TCustomCollectionPropertyGrid(AOwner) {
  SetOptions(GetOptions() + TGridOptions{goRowMoving});
}

TPropertyValue* THorzCollPropertyGrid::GetCurrentPV(int ARow, int ACol) {
  return ValueAt(ARow - 1, ACol - 1);
}

std::optional<std::string> THorzCollPropertyGrid::CellText(int ACol, int ARow) {
  if (ACol == 0 && ARow == 0) return "Items";
  // Tested before the empty-collection guard, so the names kept after the last deletion still head
  // their columns; the vertical grid blanks them.
  if (ARow == 0) {
    TStringList* names = GetVisibleProperties();
    if (names->Count() < ACol) return std::nullopt;
    return names->Get(ACol - 1);
  }
  if (Collection == nullptr || Collection->Count() == 0) return std::nullopt;
  if (ACol == 0) return "Items " + std::to_string(ARow);
  return ValueText(ACol, ARow);
}

// One extra line for the header: three items make four rows.
void THorzCollPropertyGrid::SetItemLineCount(int Items) { SetRowCount(Items + 1); }

void THorzCollPropertyGrid::SetNameLineCount(int Names) { SetColCount(Names + 1); }

}  // namespace zedra
