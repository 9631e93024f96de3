// The base of the collection grids: one property holder per item of a collection, the names of
// the properties shown, adding items, and moving an item's content when the user drags its line.
//
// Sections: 1. TPVHOlderList  2. TCustomCollectionPropertyGrid
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "grid/untPropertyGrid.h"
#include "model/untProp.h"
#include "platform/rtl/classes.h"

namespace zedra {

// ---- 1. TPVHOlderList ---------------------------------------------------------------------------

// The holders of a collection grid, in item order. Destroying the list frees every holder, index 0
// upward; Delete only takes an entry out (the caller frees its holder first).
class TPVHOlderList : public TList {
  ZEDRA_CLASS(TPVHOlderList, TList)

  TPVHOlderList() = default;
  ~TPVHOlderList() override;

  int Add(TPropertyHolder* Holder);
  // Raise EListError outside 0..Count-1.
  TPropertyHolder* GetItems(int Index) const;
  void SetItems(int Index, TPropertyHolder* Holder);
};

// ---- 2. TCustomCollectionPropertyGrid -----------------------------------------------------------

// A property grid over every item of one collection at once. Item k sits on item line k + 1, the
// name at index p of GetVisibleProperties on property line p + 1; which axis carries the items is
// the descendant's. The selection (DataList) stays empty: every value comes from Holders, and
// holder i is bound to item i whenever the grid is not inside one of its own operations. The
// collection is changed only through the grid while the grid shows it.
class TCustomCollectionPropertyGrid : public TCustomPropertyGrid {
  ZEDRA_CLASS(TCustomCollectionPropertyGrid, TCustomPropertyGrid)

  explicit TCustomCollectionPropertyGrid(TComponent* AOwner);
  ~TCustomCollectionPropertyGrid() override;

  // A holder that refreshes the grid after each write through one of its values; Holders frees it.
  TPropertyHolder* CreatePropertyHolder();
  TCollection* GetCollection() const { return Collection; }
  TPVHOlderList* GetHolders() const { return Holders.get(); }

  // Binds the grid once to an existing collection: one holder per item, the names from item 0;
  // then one property line per name and one item line per item.
  virtual void SetCollection(TCollection* Value);
  // The names of the first item's property values, sorted ignoring case; each name carries its
  // value object. With no item left the list keeps the names it had, without objects.
  TStringList* GetVisibleProperties();
  // Appends an item and its holder and an item line; the first item also gives the property lines.
  // A collection whose item class cannot be created raises, and nothing changes. The current cell
  // stays. Bound to a button as its OnClick.
  virtual void OnAdd(TObject* Sender);
  // Deletes the item of the current item line with its holder and hides the editor; an empty
  // collection keeps the minimum of two lines each way. Nothing but a repaint on an empty
  // collection. Bound to a button as its OnClick.
  virtual void OnDelete(TObject* Sender);
  // Converts Value and stores it into the current cell's item only; a reference stores the object
  // that the text names, as the property grid's own write path does. A text that does not convert
  // raises before anything is stored. Nothing for a cell without a value.
  void InternalSetPVValue(const std::string& Value) override;
  // Moves the content of the item on grid line FromIndex to line ToIndex, the items between
  // shifting by one; the items keep their identity. All or nothing: when an item's Assign fails the
  // collection is as it was, without an extra item, and the failure propagates.
  void DoMoving(int FromIndex, int ToIndex);
  // The text that a cell shows, or nothing: the descendant's header texts and guards.
  virtual std::optional<std::string> CellText(int ACol, int ARow) = 0;

 protected:
  // The axes: SetItemLineCount gives one line per item and SetNameLineCount one per property
  // name, each after the header line; CurrentItemLine is the item line of the current cell.
  virtual void SetItemLineCount(int Items) = 0;
  virtual void SetNameLineCount(int Names) = 0;
  virtual int CurrentItemLine() const = 0;
  // The display text of a cell's value; empty when there is none or it cannot be read, since a
  // report from every repaint would never end.
  std::string ValueText(int ACol, int ARow);

  void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) override;
  bool FitsValueColumn() const override { return false; }
  // Every column from 1 on edits its own cell; column 0 gives the empty text and leaves the style.
  std::string GetEditText(int ACol, int ARow) override;
  void ColumnMoved(int32_t FromIndex, int32_t ToIndex) override;
  void RowMoved(int32_t FromIndex, int32_t ToIndex) override;
  // The value on a cell: holder HolderIndex, the name at NameIndex; nullptr outside them or when
  // that holder lacks the name.
  TPropertyValue* ValueAt(int HolderIndex, int NameIndex);
  // Frees holder Index and item Index together (later items move up); nothing outside the items.
  void DeleteItem(int Index);
  // Marks the names for a refill from the first holder at the next GetVisibleProperties.
  void NamesChanged() { namesStale_ = true; }

  std::unique_ptr<TPVHOlderList> Holders;
  TCollection* Collection = nullptr;
  std::unique_ptr<TStringList> PropertyNames;

 private:
  // Binds every holder to the item of its index again, rebuilding its values.
  void RebindHolders();

  bool namesStale_ = false;
};

}  // namespace zedra
