// Selections as a host makes them in bulk: one call for a whole selection, bursts of
// SetCurrentObject, and cells that show what the objects hold after the host changed them directly.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model/untProp.h"
#include "selection/untPGData.h"
#include "tests/grid/grid_fixtures.h"
#include "tests/grid/grid_form.h"

namespace zedra::test {
namespace {

class WholeSelectionTest : public ::testing::Test {
 protected:
  TGridForm F;
  TPropertyGrid* Grid = F.GetGrid();
  TPGEditor* Editor() const { return F.GetEditor(); }
  std::string Cell(const std::string& Name) const {
    return Grid->GetCellText(1, F.RowOf(Name)).value_or("<none>");
  }
  // Selects the objects with one call.
  void SelectAll(std::initializer_list<TObject*> Objects) {
    TList list;
    for (TObject* object : Objects) list.Add(object);
    Grid->SetAllSelectedObjects(&list);
  }
};

TEST_F(WholeSelectionTest, OneCallShowsTheWholeSelection) {
  TSample a, b, c;
  b.Count = 9;
  SelectAll({&a, &b, &a, &c});
  EXPECT_EQ(Grid->GetPropertyCount(), 3);
  EXPECT_EQ(Grid->GetCurrentObject()->GetCurrentObject(), &a);
  EXPECT_EQ(Grid->GetRowCount(), Grid->GetVisibleProperties()->Count() + 1);
  EXPECT_EQ(Cell("Count"), "");
  EXPECT_EQ(Cell("Caption"), "Hello");
  EXPECT_FALSE(Grid->GetMultiSelect());
  F.ClickValue("Count");
  EXPECT_EQ(Editor()->GetText(), "3");  // the first object's value
  F.Retype("5");
  F.Press(VK_RETURN);
  for (const TSample* s : {&a, &b, &c}) EXPECT_EQ(s->Count, 5);
}

TEST_F(WholeSelectionTest, ANilObjectIsReportedAndTheSelectionStays) {
  TSample a, b;
  Grid->SetCurrentObject(&a);
  EXPECT_THROW(SelectAll({&b, nullptr}), EInvalidOperation);
  EXPECT_EQ(Grid->GetPropertyCount(), 1);
  EXPECT_EQ(Grid->GetCurrentObject()->GetCurrentObject(), &a);
}

TEST_F(WholeSelectionTest, AnEmptyListClearsTheSelectionAndTheEditor) {
  TSample a;
  Grid->SetCurrentObject(&a);
  F.ClickValue("Caption");
  SelectAll({});
  EXPECT_EQ(Grid->GetPropertyCount(), 0);
  EXPECT_EQ(Grid->GetRowCount(), 2);
  EXPECT_EQ(Editor()->GetText(), "");
}

// The editor reloads once a burst of selections ends; whoever looks at it or types into it sees
// the last selection, and typed text is discarded as with every selection change.
TEST_F(WholeSelectionTest, AfterABurstOfSelectionsTheEditorShowsTheLast) {
  TSample a, b, c;
  b.Caption = "Bee";
  c.Caption = "Sea";
  Grid->SetCurrentObject(&a);
  F.ClickValue("Caption");
  F.Retype("Typed");
  for (TSample* s : {&b, &c, &b}) Grid->SetCurrentObject(s);
  EXPECT_EQ(Editor()->GetText(), "Bee");
  ProcessEvents();
  EXPECT_EQ(Editor()->GetText(), "Bee");
  EXPECT_EQ(a.Caption, "Hello");
  EXPECT_EQ(F.Changes, 0);
}

TEST_F(WholeSelectionTest, KeysAfterABurstGoToTheEditorOfTheLastSelection) {
  TSample a, b;
  Grid->SetCurrentObject(&a);
  F.ClickValue("Caption");
  Grid->SetCurrentObject(&b);
  F.Type("Z");  // the whole reloaded text is selected, so the key replaces it
  F.Press(VK_RETURN);
  EXPECT_EQ(b.Caption, "Z");
  EXPECT_EQ(a.Caption, "Hello");
}

// A press within a burst loads the cell it lands on from the last selection and hands the text
// typed for the old one to nobody.
TEST_F(WholeSelectionTest, APressAfterABurstWritesNoTextOfTheOldSelection) {
  TSample a, b;
  b.Count = 8;
  Grid->SetCurrentObject(&a);
  F.ClickValue("Caption");
  F.Retype("Typed");
  Grid->SetCurrentObject(&b);
  F.ClickValue("Count");
  EXPECT_EQ(Editor()->GetText(), "8");
  EXPECT_EQ(a.Caption, "Hello");
  EXPECT_EQ(b.Caption, "Hello");
  F.Retype("9");
  ProcessEvents();
  F.Press(VK_RETURN);
  EXPECT_EQ(b.Count, 9);
  EXPECT_EQ(F.Changes, 1);
}

TEST_F(WholeSelectionTest, ARefreshShowsWhatTheHostWroteDirectly) {
  TSample a, b, c;
  SelectAll({&a, &b, &c});
  EXPECT_EQ(Cell("Count"), "3");
  EXPECT_EQ(Cell("Kind"), "skSecond");
  b.Count = 4;
  b.Kind = skThird;
  Grid->Refresh();
  EXPECT_EQ(Cell("Count"), "");
  EXPECT_EQ(Cell("Kind"), "");
  a.Count = c.Count = 4;
  a.Kind = c.Kind = skThird;
  Grid->Refresh();
  EXPECT_EQ(Cell("Count"), "4");
  EXPECT_EQ(Cell("Kind"), "skThird");
  F.ClickValue("Count");
  EXPECT_EQ(Editor()->GetText(), "4");
}

}  // namespace
}  // namespace zedra::test
