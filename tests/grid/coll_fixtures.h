// Collection items for the collection grid and dialog tests, and a shown form holding one
// collection grid, with the acts of a person on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/untCollPG2.h"
#include "grid/untInplace.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/forms.h"
#include "tests/grid/grid_fixtures.h"
#include "tests/support/gui.h"

namespace zedra::test {

// Five published properties; Assign copies all of them, and one chosen copy fails, so that a
// move can fail part-way.
class TFiveItem : public TCollectionItem {
  ZEDRA_CLASS(TFiveItem, TCollectionItem)

  explicit TFiveItem(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(TPersistent* Source) override;

  std::string Caption;
  TColor Color = clBlack;
  int32_t Count = 0;
  bool Enabled = true;
  TSampleKind Kind = skFirst;

  // The copy, counted from now, that fails (once); 0: none does.
  static int FailOnCopy;
};

// A sub-object with two published properties; Top refuses a negative value.
class TInsets : public TPersistent {
  ZEDRA_CLASS(TInsets, TPersistent)

  void Assign(TPersistent* Source) override;
  int32_t GetTop() const { return Top; }
  void SetTop(const int32_t& Value);

  int32_t Left = 0;
  int32_t Top = 0;
};

// A component reference and a sub-object of its own.
class TLinkItem : public TCollectionItem {
  ZEDRA_CLASS(TLinkItem, TCollectionItem)

  explicit TLinkItem(TCollection* Collection);
  ~TLinkItem() override;

  TComponent* Link = nullptr;
  TComponent* GetLink() const { return Link; }
  void SetLink(TComponent* Value) { Link = Value; }
  std::unique_ptr<TInsets> Insets;
  TInsets* GetInsets() const { return Insets.get(); }
};

// An item class whose items cannot be created.
class TRefusedItem : public TCollectionItem {
  ZEDRA_CLASS(TRefusedItem, TCollectionItem)

  explicit TRefusedItem(TCollection* Collection);
  int32_t Value = 0;
};

// Items with a property but without a copy of their own: Assign raises the conversion error.
class TUncopiedItem : public TCollectionItem {
  ZEDRA_CLASS(TUncopiedItem, TCollectionItem)

  using TCollectionItem::TCollectionItem;
  int32_t Value = 0;
};

// A collection of five-property items whose captions are Captions, counts 1, 2, 3 ...
std::unique_ptr<TCollection> FiveItems(const std::vector<std::string>& Captions);
// The captions of the items, in order.
std::vector<std::string> CaptionsOf(const TCollection& Collection);

// A shown form with a collection grid filling it, the grid bound to Collection.
template <class TGrid>
class TCollGridForm {
 public:
  explicit TCollGridForm(TCollection* Collection);
  ~TCollGridForm();

  TGrid* GetGrid() const { return Grid; }
  TPGEditor* GetEditor() const { return Grid->GetInplaceEditor(); }
  // The text that a cell shows, or "-" when it shows nothing.
  std::string Shown(int ACol, int ARow) const;
  // A click at the centre of a cell.
  void ClickCell(int ACol, int ARow);
  // A press on the header cell of line From, moves to line To, a release there: columns for the
  // vertical grid, rows for the horizontal one.
  void DragLine(int From, int To);
  // The messages that reached the application's handler.
  std::vector<std::string> Errors() const;

 private:
  TExceptionLog Log;
  std::unique_ptr<TForm> Form;
  TGrid* Grid;  // owned by the form
};

}  // namespace zedra::test
