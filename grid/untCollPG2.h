// The two collection grids: items as columns (TVertCollPropertyGrid) or as rows
// (THorzCollPropertyGrid). Dragging an item line moves the item's content; header texts count
// grid lines, so after a move or a deletion they still read 1, 2, 3 in order.
#pragma once

#include <optional>
#include <string>

#include "grid/untCollPG.h"

namespace zedra {

// Each item a column headed "Item n", each property a row named in column 0.
class TVertCollPropertyGrid : public TCustomCollectionPropertyGrid {
  ZEDRA_CLASS(TVertCollPropertyGrid, TCustomCollectionPropertyGrid)

  // The base grid with goColMoving: item columns can be dragged.
  explicit TVertCollPropertyGrid(TComponent* AOwner);

  // The value of property line ARow in the holder of item column ACol; nullptr for the header
  // lines, an empty collection or a holder without that property.
  TPropertyValue* GetCurrentPV(int ARow, int ACol) override;
  std::optional<std::string> CellText(int ACol, int ARow) override;

 protected:
  void SetItemLineCount(int Items) override;
  void SetNameLineCount(int Names) override;
  int CurrentItemLine() const override { return GetCol(); }
};

// Each item a row headed "Items n", each property a column named in row 0.
class THorzCollPropertyGrid : public TCustomCollectionPropertyGrid {
  ZEDRA_CLASS(THorzCollPropertyGrid, TCustomCollectionPropertyGrid)

  // The base grid with goRowMoving: item rows can be dragged.
  explicit THorzCollPropertyGrid(TComponent* AOwner);

  // The value of property column ACol in the holder of item row ARow; nullptr as above.
  TPropertyValue* GetCurrentPV(int ARow, int ACol) override;
  std::optional<std::string> CellText(int ACol, int ARow) override;

 protected:
  void SetItemLineCount(int Items) override;
  void SetNameLineCount(int Names) override;
  int CurrentItemLine() const override { return GetRow(); }
};

}  // namespace zedra
