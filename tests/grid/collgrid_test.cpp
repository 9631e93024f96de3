// The collection grids as a person uses them: items as columns or rows, headers, adding,
// deleting, dragging item lines and typing into cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/untCollPG2.h"
#include "platform/ui/extctrls.h"
#include "tests/grid/coll_fixtures.h"
#include "tests/support/rtl.h"

namespace zedra::test {
namespace {

using Strings = std::vector<std::string>;
using TVertForm = TCollGridForm<TVertCollPropertyGrid>;
using THorzForm = TCollGridForm<THorzCollPropertyGrid>;
const Strings kFiveNames{"Caption", "Color", "Count", "Enabled", "Kind"};

// ---- sizes and headers ----------------------------------------------------------------------------

TEST(CollectionGrid, AnEmptyVerticalGridIsTwoByTwoWithOnlyItsCorner) {
  auto items = FiveItems({});
  // The form is declared after the collection here and in the tests below, so it is destroyed
  // first and its grid does not outlive the collection bound to it.
  TVertForm f(items.get());
  EXPECT_EQ(f.GetGrid()->GetRowCount(), 2);
  EXPECT_EQ(f.GetGrid()->GetColCount(), 2);
  EXPECT_EQ(f.Shown(0, 0), "Property Name");
  // A grid without items still has one item line and one property line, both blank. "-" stands for
  // a cell that shows nothing, which is not the same as a cell showing an empty text.
  EXPECT_EQ((Strings{f.Shown(1, 0), f.Shown(0, 1), f.Shown(1, 1)}), (Strings{"-", "-", "-"}));
  EXPECT_EQ(f.GetGrid()->GetHolders()->Count(), 0);
  EXPECT_EQ(f.GetGrid()->GetVisibleProperties()->Count(), 0);
}

TEST(CollectionGrid, AnEmptyHorizontalGridIsTwoByTwoWithOnlyItsCorner) {
  auto items = FiveItems({});
  THorzForm f(items.get());
  EXPECT_EQ(f.GetGrid()->GetRowCount(), 2);
  EXPECT_EQ(f.GetGrid()->GetColCount(), 2);
  EXPECT_EQ(f.Shown(0, 0), "Items");
  EXPECT_EQ((Strings{f.Shown(1, 0), f.Shown(0, 1), f.Shown(1, 1)}), (Strings{"-", "-", "-"}));
}

TEST(CollectionGrid, ThreeItemsOfFivePropertiesStandAsColumnsInTheVerticalGrid) {
  auto items = FiveItems({"A", "B", "C"});
  TVertForm f(items.get());
  // Five property lines and a header row make 6 rows; three item lines and a header column make 4
  // columns.
  EXPECT_EQ(f.GetGrid()->GetRowCount(), 6);
  EXPECT_EQ(f.GetGrid()->GetColCount(), 4);
  EXPECT_EQ((Strings{f.Shown(1, 0), f.Shown(2, 0), f.Shown(3, 0)}), (Strings{"Item 1", "Item 2", "Item 3"}));
  Strings names;
  for (int r = 1; r <= 5; ++r) names.push_back(f.Shown(0, r));
  EXPECT_EQ(names, kFiveNames);
  EXPECT_EQ((Strings{f.Shown(1, 1), f.Shown(2, 1), f.Shown(3, 1)}), (Strings{"A", "B", "C"}));
  // Column 3 is the third item and rows 3 to 5 are Count, Enabled and Kind. FiveItems numbers the
  // counts from 1, hence "3"; the other two are the defaults of TFiveItem.
  EXPECT_EQ((Strings{f.Shown(3, 3), f.Shown(3, 4), f.Shown(3, 5)}), (Strings{"3", "True", "skFirst"}));
}

TEST(CollectionGrid, ThreeItemsOfFivePropertiesStandAsRowsInTheHorizontalGrid) {
  auto items = FiveItems({"A", "B", "C"});
  THorzForm f(items.get());
  EXPECT_EQ(f.GetGrid()->GetRowCount(), 4);
  EXPECT_EQ(f.GetGrid()->GetColCount(), 6);
  // The horizontal grid swaps the axes, so the item headers run down column 0, and their text
  // begins with "Items" where the vertical grid has "Item".
  EXPECT_EQ((Strings{f.Shown(0, 1), f.Shown(0, 2), f.Shown(0, 3)}), (Strings{"Items 1", "Items 2", "Items 3"}));
  Strings names;
  for (int c = 1; c <= 5; ++c) names.push_back(f.Shown(c, 0));
  EXPECT_EQ(names, kFiveNames);
  // The last of these cells, column 3 in row 2, is Count of the second item, hence "2".
  EXPECT_EQ((Strings{f.Shown(1, 1), f.Shown(1, 2), f.Shown(1, 3), f.Shown(3, 2)}), (Strings{"A", "B", "C", "2"}));
}

TEST(CollectionGrid, OnlyTheFirstItemsPropertiesAreShown) {
  TCollection items(TFiveItem::StaticClass());
  items.Add();
  TVertForm f(&items);
  EXPECT_EQ(Lines(*f.GetGrid()->GetVisibleProperties()), kFiveNames);
  // Every name carries the first holder's value object of that name.
  TStringList* names = f.GetGrid()->GetVisibleProperties();
  // The comparison is of pointers: a name has to refer to the very value object in the first
  // holder, and an equal one would not do.
  for (int i = 0; i < names->Count(); ++i)
    EXPECT_EQ(names->GetObject(i), f.GetGrid()->GetHolders()->GetItems(0)->PropertyValueByName(names->Get(i)));
}

// ---- adding and deleting --------------------------------------------------------------------------

TEST(CollectionGrid, AddingToAnEmptyCollectionFillsThePropertyLinesFromTheNewItem) {
  auto items = FiveItems({});
  TVertForm f(items.get());
  f.GetGrid()->OnAdd(nullptr);
  EXPECT_EQ(items->Count(), 1);
  EXPECT_EQ(f.GetGrid()->GetRowCount(), 6);
  // The column count stays at 2 because the new item takes over the blank item line that the empty
  // grid already had. Only the rows grow, from 2 to 6, as the first item brings the property
  // names.
  EXPECT_EQ(f.GetGrid()->GetColCount(), 2);
  EXPECT_EQ(f.Shown(1, 0), "Item 1");
  EXPECT_EQ(f.Shown(0, 3), "Count");
  // The item comes from OnAdd and not from FiveItems, so Count has the default 0 instead of a
  // number from 1 up.
  EXPECT_EQ(f.Shown(1, 3), "0");
}

TEST(CollectionGrid, AddingToAFilledCollectionAddsOneItemLineAtTheEndAndKeepsTheCurrentCell) {
  auto items = FiveItems({"A", "B"});
  THorzForm f(items.get());
  // Row 2 is the second item. Starting away from the first value cell makes a jump of the current
  // cell visible after the add.
  f.ClickCell(1, 2);
  f.GetGrid()->OnAdd(nullptr);
  EXPECT_EQ(f.GetGrid()->GetRowCount(), 4);
  EXPECT_EQ(f.GetGrid()->GetColCount(), 6);
  EXPECT_EQ(f.Shown(0, 3), "Items 3");
  // The new item's Caption is an empty string, so the cell shows "" and not "-": there is a value
  // behind it.
  EXPECT_EQ(f.Shown(1, 3), "");
  EXPECT_EQ(f.GetGrid()->GetRow(), 2);
  EXPECT_EQ(f.GetGrid()->GetCol(), 1);
}

TEST(CollectionGrid, DeletingTheMiddleItemLeavesTheFirstAndTheThird) {
  auto items = FiveItems({"A", "B", "C"});
  TVertForm f(items.get());
  // OnDelete takes the item from the current cell, so this click chooses the victim: column 2 is
  // the item at index 1.
  f.ClickCell(2, 1);
  f.GetGrid()->OnDelete(nullptr);
  EXPECT_EQ(CaptionsOf(*items), (Strings{"A", "C"}));
  EXPECT_EQ(f.GetGrid()->GetColCount(), 3);
  // Headers count lines and do not follow items: column 2 is still "Item 2" although it now shows
  // C, which stood in column 3.
  EXPECT_EQ((Strings{f.Shown(2, 0), f.Shown(1, 1), f.Shown(2, 1)}), (Strings{"Item 2", "A", "C"}));
  // The holders have to shrink in step with the collection. Index 1 must now lead to C; a holder
  // left over from B would point to a deleted item.
  EXPECT_EQ(f.GetGrid()->GetHolders()->GetItems(1)->GetCurrentObject(), items->Items(1));
}

TEST(CollectionGrid, DeletingTheLastItemBringsTheVerticalGridBackToTwoByTwoWithABlankRowHeader) {
  auto items = FiveItems({"A"});
  TVertForm f(items.get());
  f.ClickCell(1, 2);
  f.GetGrid()->OnDelete(nullptr);
  EXPECT_EQ(items->Count(), 0);
  EXPECT_EQ(f.GetGrid()->GetRowCount(), 2);
  EXPECT_EQ(f.GetGrid()->GetColCount(), 2);
  EXPECT_EQ(f.Shown(0, 1), "-");
  EXPECT_EQ(f.Shown(1, 0), "-");
  // The names stay until an item comes again.
  EXPECT_EQ(Lines(*f.GetGrid()->GetVisibleProperties()), kFiveNames);
  // With no first holder left, a name has no value object to refer to, so its object must be null
  // while the text stays.
  EXPECT_EQ(f.GetGrid()->GetVisibleProperties()->GetObject(0), nullptr);
}

TEST(CollectionGrid, DeletingTheLastItemLeavesTheHorizontalGridShowingTheFirstName) {
  auto items = FiveItems({"A"});
  THorzForm f(items.get());
  // Items are rows in this grid, so row 1 selects the only item; the column plays no part in what
  // is deleted.
  f.ClickCell(2, 1);
  f.GetGrid()->OnDelete(nullptr);
  EXPECT_EQ(f.GetGrid()->GetRowCount(), 2);
  EXPECT_EQ(f.GetGrid()->GetColCount(), 2);
  // The two grids differ here: the horizontal one goes on showing the first kept name in its
  // header, where the vertical one blanks it.
  EXPECT_EQ(f.Shown(1, 0), "Caption");
  EXPECT_EQ(f.Shown(0, 1), "-");
  EXPECT_EQ(f.Shown(1, 1), "-");
}

TEST(CollectionGrid, DeletingOnAnEmptyCollectionChangesNothing) {
  auto items = FiveItems({});
  TVertForm f(items.get());
  f.GetGrid()->OnDelete(nullptr);
  EXPECT_EQ(items->Count(), 0);
  EXPECT_EQ(f.GetGrid()->GetColCount(), 2);
  EXPECT_TRUE(f.Errors().empty());
}

TEST(CollectionGrid, AddingAnItemThatCannotBeCreatedRaisesAndChangesNothing) {
  TCollection items(TRefusedItem::StaticClass());
  TVertForm f(&items);
  // OnAdd is called directly and not through a key or mouse message, so the exception reaches the
  // test instead of the application's handler. The checks after it make sure that no item, holder
  // or column is left half added.
  EXPECT_THROW(f.GetGrid()->OnAdd(nullptr), EInvalidOperation);
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(f.GetGrid()->GetHolders()->Count(), 0);
  EXPECT_EQ(f.GetGrid()->GetColCount(), 2);
}

// ---- dragging item lines --------------------------------------------------------------------------

struct DragCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* Name;
  // Chooses the grid, and with it whether From and To count columns (true) or rows (false).
  bool Vertical;
  int From;
  int To;
  // The captions in collection order after the drag.
  Strings Expected;
};

class DragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTest, DraggingAnItemLineMovesItsContent) {
  const DragCase& c = GetParam();
  auto items = FiveItems({"A", "B", "C"});
  // Taken before the drag, to show later that index 1 still holds the same object whatever content
  // has moved into it.
  TCollectionItem* second = items->Items(1);
  // The two form types are unrelated instances of a template, so the shared checks take the form
  // as a generic parameter.
  auto drag = [&](auto& f) {
    f.DragLine(c.From, c.To);
    EXPECT_EQ(CaptionsOf(*items), c.Expected);
    EXPECT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Items(1), second);  // the items keep their identity
    // After a move each holder must still lead to the item of its own index, or an edit in one
    // line would change another item.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.GetGrid()->GetHolders()->GetItems(i)->GetCurrentObject(), items->Items(i));
    // The headers still count lines; the contents moved under them.
    const bool v = c.Vertical;
    EXPECT_EQ(v ? f.Shown(1, 0) : f.Shown(0, 1), v ? "Item 1" : "Items 1");
    // Cell (1, 1) is Caption of the first item in both grids, so the expected text does not depend
    // on the direction.
    EXPECT_EQ(v ? f.Shown(1, 1) : f.Shown(1, 1), c.Expected[0]);
    EXPECT_TRUE(f.Errors().empty());
  };
  // Each branch builds its own form, so only one grid is bound to the collection during the drag.
  if (c.Vertical) {
    TVertForm f(items.get());
    drag(f);
  } else {
    THorzForm f(items.get());
    drag(f);
  }
}

// A move takes the content out and puts it in at the target, and the lines between shift by one.
// From 1 to 3, A B C becomes B C A; from 3 to 1 it becomes C A B. A swap of the two ends would
// give C B A in both cases.
INSTANTIATE_TEST_SUITE_P(
    ItemLines, DragTest,
    ::testing::Values(DragCase{"FirstColumnToTheLast", true, 1, 3, {"B", "C", "A"}},
                      DragCase{"LastColumnToTheFirst", true, 3, 1, {"C", "A", "B"}},
                      DragCase{"FirstRowToTheLast", false, 1, 3, {"B", "C", "A"}},
                      DragCase{"LastRowToTheFirst", false, 3, 1, {"C", "A", "B"}},
                      DragCase{"SecondRowToTheFirst", false, 2, 1, {"B", "A", "C"}},
                      DragCase{"AColumnOntoItself", true, 2, 2, {"A", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CollectionGrid, AfterAMoveTheNamesCarryTheRebuiltValuesOfTheFirstItem) {
  auto items = FiveItems({"A", "B"});
  TVertForm f(items.get());
  f.DragLine(2, 1);
  TStringList* names = f.GetGrid()->GetVisibleProperties();
  ASSERT_EQ(names->Count(), 5);
  // The move rebuilds the value objects, so a name still carrying the object from before it would
  // fail this comparison.
  EXPECT_EQ(names->GetObject(0), f.GetGrid()->GetHolders()->GetItems(0)->PropertyValueByName("Caption"));
}

TEST(CollectionGrid, AMoveOfItemsThatCannotCopyThemselvesReportsAndLeavesTheCollectionAsItWas) {
  TCollection items(TUncopiedItem::StaticClass());
  for (int v : {1, 2, 3}) static_cast<TUncopiedItem*>(items.Add())->Value = v;
  TVertForm f(&items);
  // The drag runs through mouse messages, so the conversion error ends in the application's
  // handler, where Errors finds it, and does not reach the test as an exception.
  f.DragLine(1, 3);
  ASSERT_EQ(f.Errors().size(), 1u);
  EXPECT_NE(f.Errors()[0].find("TUncopiedItem"), std::string::npos) << f.Errors()[0];
  ASSERT_EQ(items.Count(), 3);
  // The values were set to 1, 2, 3, so index i must still hold i + 1.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<TUncopiedItem*>(items.Items(i))->Value, i + 1);
}

TEST(CollectionGrid, AMoveThatFailsPartWayPutsEveryItemBackWithoutAStrayItem) {
  auto items = FiveItems({"A", "B", "C", "D"});
  TVertForm f(items.get());
  // The four copies made before the move succeed, then the second write into an item fails.
  TFiveItem::FailOnCopy = 6;
  f.DragLine(1, 4);
  // Zero shows that the sixth copy was reached: four copies beforehand, one successful write into
  // an item, then the failure, with the collection already partly changed. The failure happens
  // once, so the copies that restore the items succeed. The counter is static, and a rest left in
  // it would carry over into later tests.
  EXPECT_EQ(TFiveItem::FailOnCopy, 0);
  ASSERT_EQ(f.Errors().size(), 1u);
  EXPECT_EQ(CaptionsOf(*items), (Strings{"A", "B", "C", "D"}));
  EXPECT_EQ(f.Shown(1, 1), "A");
}

// ---- typing into cells ----------------------------------------------------------------------------

TEST(CollectionGrid, ACommittedTextChangesThatItemOnly) {
  auto items = FiveItems({"A", "B", "C"});
  THorzForm f(items.get());
  f.ClickCell(3, 2);  // Count of the second item
  // Selects the loaded text "2", so that the typing replaces it instead of adding to it.
  KeyPress(nullptr, 'A', {ssCtrl});
  TypeText(nullptr, "42");
  KeyPress(nullptr, VK_RETURN);
  EXPECT_EQ(static_cast<TFiveItem*>(items->Items(1))->Count, 42);
  EXPECT_EQ(static_cast<TFiveItem*>(items->Items(0))->Count, 1);
  EXPECT_EQ(static_cast<TFiveItem*>(items->Items(2))->Count, 3);
  EXPECT_EQ(f.Shown(3, 2), "42");
  // The commit also has to clear the editor's mark of a pending change.
  EXPECT_FALSE(f.GetEditor()->GetValueChanged());
}

TEST(CollectionGrid, ATextThatTheItemCannotTakeReportsTheConversionErrorAndKeepsTheValue) {
  auto items = FiveItems({"A", "B"});
  TVertForm f(items.get());
  f.ClickCell(2, 3);  // Count of the second item
  KeyPress(nullptr, 'A', {ssCtrl});
  TypeText(nullptr, "many");
  KeyPress(nullptr, VK_RETURN);
  ASSERT_EQ(f.Errors().size(), 1u);
  EXPECT_NE(f.Errors()[0].find("many"), std::string::npos) << f.Errors()[0];
  EXPECT_EQ(static_cast<TFiveItem*>(items->Items(1))->Count, 2);
  EXPECT_EQ(static_cast<TFiveItem*>(items->Items(0))->Count, 1);
  // The refused text stays in the editor for correction, while the item keeps its 2.
  EXPECT_EQ(f.GetEditor()->GetText(), "many");
}

TEST(CollectionGrid, APickListCellOffersItsNamesAndCommitsTheChosenOne) {
  auto items = FiveItems({"A"});
  TVertForm f(items.get());
  f.ClickCell(1, 5);  // Kind
  EXPECT_EQ(f.GetEditor()->GetEditStyle(), esPickList);
  EXPECT_EQ(Lines(*f.GetEditor()->GetItems()), (Strings{"skFirst", "skSecond", "skThird"}));
  // Alt+Down opens the list on the item's value, skFirst; Down moves to skSecond and Return
  // commits that.
  KeyPress(nullptr, VK_DOWN, {ssAlt});
  KeyPress(nullptr, VK_DOWN);
  KeyPress(nullptr, VK_RETURN);
  EXPECT_EQ(static_cast<TFiveItem*>(items->Items(0))->Kind, skSecond);
}

TEST(CollectionGrid, TheHeaderColumnGivesTheEditorNoTextAndLeavesItsStyle) {
  auto items = FiveItems({"A"});
  TVertForm f(items.get());
  f.ClickCell(1, 5);
  ASSERT_EQ(f.GetEditor()->GetEditStyle(), esPickList);
  // Without fixed columns the names in column 0 become ordinary cells that a click can enter.
  f.GetGrid()->SetFixedCols(0);
  f.ClickCell(0, 2);
  EXPECT_EQ(f.GetEditor()->GetText(), "");
  // Entering a name empties the text and the dialog routine but does not touch the style, so the
  // pick list of the Kind cell entered before remains.
  EXPECT_EQ(f.GetEditor()->GetEditStyle(), esPickList);
  EXPECT_FALSE(f.GetEditor()->SetFunc);
}

TEST(CollectionGrid, AComponentChosenInACellReachesThatItem) {
  TCollection items(TLinkItem::StaticClass());
  items.Add();
  items.Add();
  TPanel owner(nullptr);
  // Owned by the panel above, which frees it, so the test does not delete it.
  auto* target = new TPanel(&owner);
  target->SetName("pnlTarget");
  TVertForm f(&items);
  // Offers the owner as the container whose components the Link cell may list. It has to be set
  // before the click, because entering the cell loads the choices.
  f.GetGrid()->PGGetCompInstances = TPGGetCompInstances::Of(nullptr, [&](TObject*, TCompList* L) { L->Add(&owner); });
  RegisterClass(TPanel::StaticClass());
  f.ClickCell(2, 2);  // Link of the second item
  ASSERT_EQ(f.GetEditor()->GetEditStyle(), esPickList);
  EXPECT_EQ(Lines(*f.GetEditor()->GetItems()), (Strings{"pnlTarget"}));
  // Link is null, so the cell starts with an empty text and nothing has to be selected first; once
  // the name is committed, the clearing below does need Ctrl+A.
  TypeText(nullptr, "pnlTarget");
  KeyPress(nullptr, VK_RETURN);
  EXPECT_EQ(static_cast<TLinkItem*>(items.Items(1))->Link, target);
  EXPECT_EQ(static_cast<TLinkItem*>(items.Items(0))->Link, nullptr);
  EXPECT_EQ(f.Shown(2, 2), "pnlTarget");
  // An empty text clears it again.
  KeyPress(nullptr, 'A', {ssCtrl});
  KeyPress(nullptr, VK_BACK);
  KeyPress(nullptr, VK_RETURN);
  EXPECT_EQ(static_cast<TLinkItem*>(items.Items(1))->Link, nullptr);
}

}  // namespace
}  // namespace zedra::test
