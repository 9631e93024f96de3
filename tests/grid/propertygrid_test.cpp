// The property grid as a person uses it: rows of shared names, the write path and when it writes,
// failures, the object-reference choice, deletion and the selection-wide operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/untProp.h"
#include "platform/rtl/db.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "selection/untPGData.h"
#include "tests/grid/grid_fixtures.h"
#include "tests/grid/grid_form.h"

namespace zedra::test {
namespace {

// Gives each test a fresh form with a grid and works it through F as a user would: click a value
// cell, retype, press a key. Most expectations then check three things together: the object's
// field, the text in the editor, and F.Changes, which tells a write from a mere display change.
class PropertyGridTest : public ::testing::Test {
 protected:
  // Must stay declared before Grid, whose initializer calls F.GetGrid(); members are initialised
  // in declaration order.
  TGridForm F;
  TPropertyGrid* Grid = F.GetGrid();
  TPGEditor* Editor() const { return F.GetEditor(); }
  std::string Cell(int ACol, int ARow) const { return Grid->GetCellText(ACol, ARow).value_or("<none>"); }
};

TEST_F(PropertyGridTest, EmptySelectionShowsTheHeaderAndOneEmptyRow) {
  EXPECT_EQ(Grid->GetRowCount(), 2);
  EXPECT_EQ(Grid->GetColCount(), 2);
  EXPECT_EQ(Cell(0, 0), "Property Name");
  EXPECT_EQ(Cell(1, 0), "Property Value");
  EXPECT_EQ(Cell(0, 1), "<none>");
  EXPECT_EQ(Grid->GetCurrentObject(), nullptr);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->GetText(), "");
  EXPECT_EQ(Editor()->GetEditStyle(), esSimple);
}

// Two is the floor for both counts: asking for 0 or 1 rows gives 2, while 7 stays 7.
TEST_F(PropertyGridTest, CountsBelowTwoAreRaisedToTwo) {
  const struct {
    int asked, rows;
  } cases[] = {{0, 2}, {1, 2}, {2, 2}, {7, 7}};
  for (const auto& c : cases) {
    Grid->SetRowCount(c.asked);
    EXPECT_EQ(Grid->GetRowCount(), c.rows) << c.asked;
  }
  Grid->SetColCount(1);
  EXPECT_EQ(Grid->GetColCount(), 2);
  TSample sample;
  Grid->SetCurrentObject(&sample);  // the selection sets the rows again
  // One row for each visible property plus the header, so the 7 asked for above does not survive a
  // selection.
  EXPECT_EQ(Grid->GetRowCount(), Grid->GetVisibleProperties()->Count() + 1);
}

TEST_F(PropertyGridTest, HeaderNamesTheMultiSelectMode) {
  Grid->SetMultiSelect(true);
  EXPECT_EQ(Cell(0, 0), "Multi select");
  Grid->SetMultiSelect(false);
  EXPECT_EQ(Cell(0, 0), "Property Name");
}

TEST_F(PropertyGridTest, RowsShowTheSharedNamesAndTheFirstObjectsValues) {
  TSample a, b;
  b.Count = 9;
  Grid->SetMultiSelect(true);
  Grid->SetCurrentObject(&a);
  Grid->SetCurrentObject(&b);
  EXPECT_EQ(Grid->GetPropertyCount(), 2);
  // Looked up by name, because the row number depends on which properties the selected objects
  // share.
  const int row = F.RowOf("Count");
  EXPECT_EQ(Cell(0, row), "Count");
  EXPECT_EQ(Cell(1, row), "");  // the texts differ
  EXPECT_EQ(Cell(1, F.RowOf("Caption")), "Hello");
  // The grid's current object is the selection as a whole; its holder owns the property values the
  // rows point to.
  EXPECT_EQ(Grid->GetCurrentPV(row, 1), Grid->GetCurrentObject()->GetHolder()->PropertyValueByName("Count"));
  EXPECT_EQ(Grid->GetCurrentPV(0, 1), nullptr);
  // Row 0 is the header and GetRowCount() is one past the last row; neither has a property value
  // behind it.
  EXPECT_EQ(Grid->GetCurrentPV(Grid->GetRowCount(), 1), nullptr);

  F.ClickValue("Count");
  EXPECT_EQ(Editor()->GetText(), "3");  // the first object's value
  F.Retype("5");
  F.Press(VK_RETURN);
  EXPECT_EQ(a.Count, 5);
  EXPECT_EQ(b.Count, 5);
  EXPECT_EQ(Cell(1, row), "5");
  // One commit counts as one change, although it wrote to two objects.
  EXPECT_EQ(F.Changes, 1);
}

// GetPropertyCount() counts the selected objects, not the properties. The row count is required to
// differ from 3 so that the two numbers cannot be confused here.
TEST_F(PropertyGridTest, ThreeSelectedObjectsCountThreeWhateverTheRows) {
  TSample a, b, c;
  Grid->SetMultiSelect(true);
  for (TSample* s : {&a, &b, &c}) Grid->SetCurrentObject(s);
  EXPECT_EQ(Grid->GetPropertyCount(), 3);
  EXPECT_NE(Grid->GetRowCount(), 3);
  // The outer call gives the selection, the inner one the first object added to it.
  EXPECT_EQ(Grid->GetCurrentObject()->GetCurrentObject(), &a);
}

// The commit has to happen before the grid moves to the new row. If it came after, "12" would land
// in Caption instead of Count.
TEST_F(PropertyGridTest, ClickingAnotherRowWritesTheTypedValueToTheRowLeft) {
  TSample sample;
  Grid->SetCurrentObject(&sample);
  F.ClickValue("Count");
  F.Retype("12");
  F.ClickValue("Caption");
  EXPECT_EQ(sample.Count, 12);
  EXPECT_EQ(sample.Caption, "Hello");
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Caption"));
  EXPECT_EQ(F.Changes, 1);

  F.ClickValue("Count");  // nothing typed: nothing written
  EXPECT_EQ(F.Changes, 1);
}

TEST_F(PropertyGridTest, ClickingAnotherRowWithTheListOpenClosesItWithoutTakingItsEntry) {
  TSample sample;
  Grid->SetCurrentObject(&sample);
  F.ClickValue("Kind");
  F.Press(VK_DOWN, {ssAlt});
  ASSERT_TRUE(Editor()->GetListVisible());
  // Moves the choice in the open list to another entry without taking it; the click that follows
  // must not take it either.
  F.Press(VK_DOWN);
  F.ClickValue("Caption");
  EXPECT_FALSE(Editor()->GetListVisible());
  EXPECT_EQ(sample.Kind, skSecond);
  EXPECT_EQ(F.Changes, 1);  // closing the list commits the text it kept
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Caption"));
  EXPECT_EQ(Editor()->GetText(), "Hello");
}

// Enter commits unconditionally, unlike leaving the row, which writes only when something was
// typed. The value stays the same, so the change count is the only trace of the write.
TEST_F(PropertyGridTest, EnterWritesEvenAnUnchangedText) {
  TSample sample;
  Grid->SetCurrentObject(&sample);
  F.ClickValue("Caption");
  F.Press(VK_RETURN);
  EXPECT_EQ(F.Changes, 1);
  EXPECT_EQ(sample.Caption, "Hello");
}

TEST_F(PropertyGridTest, EscapeRestoresTheBaselineAndWritesNothing) {
  TSample sample;
  Grid->SetCurrentObject(&sample);
  F.ClickValue("Caption");
  F.Retype("Changed");
  F.Press(VK_ESCAPE);
  EXPECT_EQ(Editor()->GetText(), "Hello");
  // Leaving the row is the real check: Escape must also have cleared the changed state, or this
  // click would still commit.
  F.ClickValue("Count");
  EXPECT_EQ(sample.Caption, "Hello");
  EXPECT_EQ(F.Changes, 0);
}

TEST_F(PropertyGridTest, RefreshAndResizeDiscardTheTypedText) {
  TSample sample;
  Grid->SetCurrentObject(&sample);
  F.ClickValue("Caption");
  F.Retype("Typed");
  Grid->Refresh();
  EXPECT_EQ(Editor()->GetText(), "Hello");
  F.Retype("Typed again");
  // A new width lays the grid out again and reloads the editor from the object, just as Refresh()
  // does.
  Grid->SetWidth(Grid->GetWidth() - 10);
  EXPECT_EQ(Editor()->GetText(), "Hello");
  EXPECT_EQ(sample.Caption, "Hello");
  EXPECT_EQ(F.Changes, 0);
}

// Every hiding of the editor that is not a commit writes nothing, also while its list is open
// with another entry chosen.
TEST_F(PropertyGridTest, RegressionReloadingTheEditorWithItsListOpenWritesNothing) {
  TSample sample, other;
  const struct {
    const char* name;
    // The lambdas capture by reference and run only in the loop below, each after the list has
    // been opened on the Kind row.
    std::function<void()> reload;
  } cases[] = {
      {"refresh", [&] { Grid->Refresh(); }},
      {"resize", [&] { Grid->SetWidth(Grid->GetWidth() - 10); }},
      {"notice of the selection", [&] { Grid->ListOnGridUpdate(Grid->DataList.get()); }},
      {"selection change", [&] { Grid->SetCurrentObject(&other); }},
      {"scrolled out of view by the program", [&] { Grid->SetTopRow(1); }},
  };
  F.GetForm()->SetHeight(200);  // the rows scroll
  ProcessEvents();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both objects get the same value, so the editor must read "skSecond" after every case,
    // including the one that moves the selection to other.
    sample.Kind = other.Kind = skSecond;
    F.Changes = 0;
    // Needed in every round, since the case that changes the selection leaves other selected.
    Grid->SetCurrentObject(&sample);
    F.ClickValue("Kind");
    F.Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(Editor()->GetListVisible());
    F.Press(VK_DOWN);  // skThird chosen, not taken
    c.reload();
    EXPECT_FALSE(Editor()->GetListVisible());
    EXPECT_EQ(sample.Kind, skSecond);
    EXPECT_EQ(other.Kind, skSecond);
    EXPECT_EQ(Editor()->GetText(), "skSecond");
    EXPECT_EQ(F.Changes, 0);
    EXPECT_TRUE(F.Errors().empty());
  }
}

TEST_F(PropertyGridTest, AConversionErrorIsShownAndChangesNothing) {
  TSample sample;
  Grid->SetCurrentObject(&sample);
  F.ClickValue("Count");
  F.Retype("abc");
  F.Press(VK_RETURN);
  const std::vector<std::string> errors = F.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'abc'"), std::string::npos) << errors[0];
  EXPECT_EQ(sample.Count, 3);
  EXPECT_EQ(F.Changes, 0);
  EXPECT_EQ(Editor()->GetText(), "abc");
  // The failed text stays marked as typed, so the user can correct it instead of starting again
  // from 3.
  EXPECT_TRUE(Editor()->GetValueChanged());
}

// A write goes through the objects in selection order and stops at the first failure, with no
// rollback. Here sample takes -1, then picky refuses it and keeps 3.
TEST_F(PropertyGridTest, AFailedWriteKeepsTheValuesOfTheObjectsHandledBefore) {
  TSample sample;
  TPicky picky;
  Grid->SetMultiSelect(true);
  Grid->SetCurrentObject(&sample);
  Grid->SetCurrentObject(&picky);
  F.ClickValue("Count");
  F.Retype("-1");
  F.Press(VK_RETURN);
  EXPECT_EQ(F.Errors(), (std::vector<std::string>{"Count cannot be negative"}));
  EXPECT_EQ(sample.Count, -1);
  EXPECT_EQ(picky.Count, 3);
  // No change is reported for a write that failed part of the way, even though sample already
  // holds the new value.
  EXPECT_EQ(F.Changes, 0);
  EXPECT_EQ(Editor()->GetText(), "-1");
}

// A value that cannot be read is shown as empty text and raises no message, and the other rows are
// still filled.
TEST_F(PropertyGridTest, AFailingReadShowsAnEmptyCellAndEditor) {
  TFaulty faulty;
  Grid->SetCurrentObject(&faulty);
  EXPECT_EQ(Cell(1, F.RowOf("Broken")), "");
  EXPECT_EQ(Cell(1, F.RowOf("Fine")), "7");
  F.ClickValue("Broken");
  EXPECT_EQ(Editor()->GetText(), "");
  EXPECT_TRUE(F.Errors().empty());
}

// With the callback assigned, the grid hands the text over instead of writing it itself. That is
// why sample.Count remains 3 and no change is counted.
TEST_F(PropertyGridTest, TheCallbackForSubObjectsReceivesEveryWrite) {
  TSample sample;
  Grid->SetCurrentObject(&sample);
  // This name is passed as the callback's ClassProperty argument, which gives the "Margins" in
  // front of "Count=8".
  Grid->SetClassPropertyName("Margins");
  std::vector<std::string> calls;
  Grid->PGCBPersistentNotComponent = TPGCBPersistentNotComponent::Of(
      this, [&](TObject* Sender, const std::string& ClassProperty, const std::string& Property,
                const std::string& Value) {
        EXPECT_EQ(Sender, Grid);
        calls.push_back(ClassProperty + "." + Property + "=" + Value);
      });
  F.ClickValue("Count");
  F.Retype("8");
  F.Press(VK_RETURN);
  EXPECT_EQ(calls, (std::vector<std::string>{"Margins.Count=8"}));
  EXPECT_EQ(sample.Count, 3);
  EXPECT_EQ(F.Changes, 0);
  EXPECT_TRUE(Editor()->GetValueChanged());  // the baseline stays
}

// With nothing selected, the single empty row has no property to write to, so the call must return
// without a change event.
TEST_F(PropertyGridTest, ACommitWithoutSharedNamesWritesNothing) {
  Grid->InternalSetPVValue("anything");
  EXPECT_EQ(F.Changes, 0);
}

// A component with a reference to a windowed control.
class TLinked : public TComponent {
  ZEDRA_CLASS(TLinked, TComponent)
  using TComponent::TComponent;
  // The declared class of a reference decides what its row offers: windowed controls for this one,
  // data sources for the next.
  TWinControl* Target = nullptr;
  TDataSource* Source = nullptr;
};

// The same field is given for reading and for writing, so a write from the grid lands directly in
// it and the tests can compare the pointer.
ZEDRA_PUBLISH(TLinked, "propertygrid_test") {
  p.Prop("Target", &TLinked::Target, &TLinked::Target);
  p.Prop("Source", &TLinked::Source, &TLinked::Source);
}

// Selects two TLinked objects together and plays the host that supplies the components a reference
// may point to. Container owns the candidates, some of which are there only to be filtered out.
class ComponentReferenceTest : public PropertyGridTest {
 protected:
  void SetUp() override {
    // Stays without a name. References are chosen by name, so this panel must not be offered
    // although its class fits.
    Unnamed = new TPanel(&Container);
    Named = new TPanel(&Container);
    Named->SetName("Panel1");
    // The opposite case: it has a name but is not a windowed control.
    Other = new TComponent(&Container);
    Other->SetName("NotAControl");
    (new TDataSet(&Container))->SetName("Table1");
    (new TDataSource(&Container))->SetName("DataSource1");
    Grid->PGGetCompInstances = TPGGetCompInstances::Of(this, [this](TObject*, TCompList* List) {
      ++Asked;
      List->Add(nullptr);  // a careless host: skipped
      // Only the container is handed over; the candidates are the components it owns.
      List->Add(&Container);
    });
    Grid->SetMultiSelect(true);
    Grid->SetCurrentObject(&A);
    Grid->SetCurrentObject(&B);
  }

  TComponent Container;
  TPanel* Unnamed = nullptr;
  TPanel* Named = nullptr;
  TComponent* Other = nullptr;
  // Destroyed before Container, and both before the base fixture's form, so the grid still exists
  // when its selected objects go.
  TLinked A, B;
  int Asked = 0;
};

// Five components are in the container and one passes both tests. The unnamed panel has no name to
// show, and the other three are not of the referenced class.
TEST_F(ComponentReferenceTest, OffersTheNamedComponentsOfTheReferencedClass) {
  F.ClickValue("Target");
  // Only a lower bound, since how often the grid asks the host is not part of the promise.
  EXPECT_GE(Asked, 1);
  EXPECT_EQ(Editor()->GetEditStyle(), esPickList);
  ASSERT_EQ(Editor()->GetItems()->Count(), 1);
  EXPECT_EQ(Editor()->GetItems()->Get(0), "Panel1");
  // The entry carries the component itself beside its name, so an entry that outlives its
  // component would hold a dangling pointer.
  EXPECT_EQ(Editor()->GetItems()->GetObject(0), Named);
}

TEST_F(ComponentReferenceTest, ADataSourcePropertyOffersTheDataSources) {
  F.ClickValue("Source");
  ASSERT_EQ(Editor()->GetItems()->Count(), 1);
  EXPECT_EQ(Editor()->GetItems()->Get(0), "DataSource1");
}

TEST_F(ComponentReferenceTest, IsChosenFromTheListByName) {
  F.ClickValue("Target");
  F.Press(VK_DOWN, {ssAlt});
  ASSERT_TRUE(Editor()->GetListVisible());
  // Nothing is referenced yet, so this moves to the first entry, the only one; Enter then takes it
  // and writes it to both objects.
  F.Press(VK_DOWN);
  F.Press(VK_RETURN);
  EXPECT_EQ(A.Target, Named);
  EXPECT_EQ(B.Target, Named);
  EXPECT_EQ(Cell(1, F.RowOf("Target")), "Panel1");
  EXPECT_EQ(F.Changes, 1);
}

TEST_F(ComponentReferenceTest, IsTypedIgnoringCaseAndClearedByAnEmptyName) {
  const struct {
    const char* typed;
    // The order matters: the empty name comes after a successful write, so it really clears a
    // reference, and the last case sets it again from null.
    TWinControl* stored;
  } cases[] = {{"panel1", Named}, {"", nullptr}, {"Panel1", Named}};
  F.ClickValue("Target");
  int changes = 0;
  for (const auto& c : cases) {
    // The cell is not clicked again between the cases, so each commit has to leave the editor
    // ready for the next text.
    F.Retype(c.typed);
    F.Press(VK_RETURN);
    EXPECT_EQ(A.Target, c.stored) << c.typed;
    EXPECT_EQ(B.Target, c.stored) << c.typed;
    EXPECT_EQ(F.Changes, ++changes) << c.typed;
    EXPECT_FALSE(Editor()->GetValueChanged()) << c.typed;  // the committed text is the baseline
  }
}

TEST_F(ComponentReferenceTest, RegressionANameThatMatchesNoComponentIsRefusedAndKeepsTheReference) {
  F.ClickValue("Target");
  F.Retype("Panel1");
  F.Press(VK_RETURN);
  // A reference has to be in place first, otherwise the refusal below would have nothing to keep.
  ASSERT_EQ(A.Target, Named);
  // Ends in a letter l instead of the digit 1. Only the empty name clears a reference; an unknown
  // one is an error.
  F.Retype("Panell");
  F.Press(VK_RETURN);
  EXPECT_EQ(A.Target, Named);
  EXPECT_EQ(B.Target, Named);
  EXPECT_EQ(F.Errors(), std::vector<std::string>{"'Panell' names no component that Target can refer to"});
  // The one change comes from the first, successful write.
  EXPECT_EQ(F.Changes, 1);
  EXPECT_TRUE(Editor()->GetValueChanged()) << "the typed text stays for mending";
}

// The name passed in is what gets resolved. The editor holds "Pan" at that moment, so a lookup
// through its text or its chosen entry would fail.
TEST_F(ComponentReferenceTest, RegressionAWriteByNameStoresTheComponentOfThatName) {
  F.ClickValue("Target");
  F.Retype("Pan");  // the editor's own text names nothing
  Grid->InternalSetPVValue("Panel1");
  EXPECT_EQ(A.Target, Named);
  EXPECT_EQ(B.Target, Named);
}

TEST_F(ComponentReferenceTest, RegressionAComponentThatTheHostDestroysIsNoLongerOffered) {
  auto* doomed = new TPanel(&Container);
  doomed->SetName("Doomed");
  F.ClickValue("Target");
  F.Press(VK_DOWN, {ssAlt});
  ASSERT_TRUE(Editor()->GetListVisible());
  // The open list and the editor keep their entries in separate string lists, and both must drop
  // the component when it is destroyed.
  TStrings* shown = Editor()->GetPickList()->GetItems();
  ASSERT_NE(shown->IndexOf("Doomed"), -1);
  delete doomed;
  EXPECT_EQ(shown->IndexOf("Doomed"), -1);
  EXPECT_EQ(Editor()->GetItems()->IndexOf("Doomed"), -1);
  // Closes the list, so that the name is typed into the editor itself.
  F.Press(VK_ESCAPE);
  F.Retype("Doomed");
  F.Press(VK_RETURN);
  // No reference was ever set in this test, so a refused name leaves null.
  EXPECT_EQ(A.Target, nullptr);
  EXPECT_EQ(B.Target, nullptr);
  EXPECT_EQ(F.Errors(), std::vector<std::string>{"'Doomed' names no component that Target can refer to"});
}

// Leaving the cell resolves the name in the same way as Enter does, ignoring case, and writes it
// to both objects once.
TEST_F(ComponentReferenceTest, ATypedNameReachesTheObjectsWhenAClickLeavesTheCell) {
  F.ClickValue("Target");
  F.Retype("panel1");
  F.ClickValue("Source");
  EXPECT_EQ(A.Target, Named);
  EXPECT_EQ(B.Target, Named);
  EXPECT_EQ(F.Changes, 1);
}

// A host that refreshes the grid on every change, while a click leaves a reference cell.
TEST_F(ComponentReferenceTest, RegressionAHostRefreshingOnEachChangeGetsOneWriteFromAClick) {
  int changes = 0;
  Grid->PGCurrentObjectChange = TNotifyEvent::Of(this, [&](TObject*) {
    ++changes;
    // A fatal assertion returns from the lambda, so it also skips the Refresh() below and breaks
    // an endless chain of writes at the fifth one.
    ASSERT_LT(changes, 5) << "the refresh wrote again";
    // Runs while the commit is still in progress. The typed text must no longer count as pending
    // by then, or the reload would commit it a second time.
    Grid->Refresh();
  });
  F.ClickValue("Target");
  F.Retype("Panel1");
  F.ClickValue("Source");
  EXPECT_EQ(A.Target, Named);
  EXPECT_EQ(changes, 1);
  // The click still has to reach its target row after the refresh in the middle of it.
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Source"));
}

// Records its own destruction.
class TDoomed : public TComponent {
  ZEDRA_CLASS(TDoomed, TComponent)
  TDoomed(std::vector<std::string>& Log, const std::string& AName) : TComponent(nullptr), log(Log) {
    SetName(AName);
  }
  // The name can still be read here because the TComponent part is destroyed after this body has
  // run.
  ~TDoomed() override { log.push_back(GetName()); }
  // Only a reference: the log must be declared before the objects that write to it, so that it
  // outlives them.
  std::vector<std::string>& log;
};

ZEDRA_REGISTER_CLASS(TDoomed, "propertygrid_test")

// A panel with TLinked's references, so that both share the same rows.
class TLinkedPanel : public TPanel {
  // Being a panel, it can itself be offered as a Target, and it can also be selected together with
  // a TLinked. The deletion test needs both at once.
  ZEDRA_CLASS(TLinkedPanel, TPanel)
  using TPanel::TPanel;
  TWinControl* Target = nullptr;
  TDataSource* Source = nullptr;
};

// The names must match those published for TLinked, because the grid shows only the rows that all
// selected objects share.
ZEDRA_PUBLISH(TLinkedPanel, "propertygrid_test") {
  p.Prop("Target", &TLinkedPanel::Target, &TLinkedPanel::Target);
  p.Prop("Source", &TLinkedPanel::Source, &TLinkedPanel::Source);
}

// The reference list of the row under the editor offered the destroyed panel while it was still
// alive; taking that entry would store a freed object.
TEST_F(ComponentReferenceTest, RegressionADeletedComponentIsNoLongerOffered) {
  auto* doomed = new TLinkedPanel(&Container);
  doomed->SetName("Doomed");
  // A tag of 1 protects a component from DeleteSelectedObjects(), so A survives and keeps the grid
  // on a Target row.
  A.SetTag(1);
  Grid->SetCurrentObject(&B);  // out: the selection is A and the panel
  Grid->SetCurrentObject(doomed);
  // Puts the editor on the reference row while the panel is still alive and can be offered.
  F.ClickValue("Target");
  Grid->DeleteSelectedObjects();
  ASSERT_EQ(Grid->GetPropertyCount(), 1);
  // The row does not change through the deletion, so no move to another row can be what renews the
  // list.
  ASSERT_EQ(Grid->GetRow(), F.RowOf("Target"));
  F.Press(VK_DOWN, {ssAlt});
  ASSERT_TRUE(Editor()->GetListVisible());
  TStrings* offered = Editor()->GetPickList()->GetItems();
  EXPECT_EQ(offered->IndexOf("Doomed"), -1);
  // With the destroyed panel gone, the named panel from the fixture is the first entry.
  EXPECT_EQ(offered->IndexOf("Panel1"), 0);
  F.Press(VK_ESCAPE);
}

TEST_F(PropertyGridTest, RegressionEnterOnAnUntouchedLongTextKeepsItWhole) {
  TSample sample;
  // 40000 characters plus the three of "end" make 40003; the ending would be the first part lost
  // if the text were cut. Since Enter writes even untouched text, any cut in the editor would
  // reach the object.
  sample.Caption = std::string(40000, 'x') + "end";
  Grid->SetCurrentObject(&sample);
  F.ClickValue("Caption");
  F.Press(VK_RETURN);
  EXPECT_EQ(sample.Caption.size(), 40003u);
  EXPECT_EQ(Editor()->GetText().size(), 40003u);
}

// The host changes the selection from the edited object's own change event, during the write.
TEST_F(PropertyGridTest, RegressionAHostChangingTheSelectionDuringAWriteEndsItCleanly) {
  for (const bool toAnother : {false, true}) {
    SCOPED_TRACE(toAnother ? "another object" : "nothing");
    auto* edit = new TEdit(F.GetForm());
    TSample other;
    // Fires when the grid's write sets the text, so the selection is replaced while the grid is
    // still working through it.
    edit->OnChange = TNotifyEvent::Of(this, [&](TObject*) { Grid->SetCurrentObject(toAnother ? &other : nullptr); });
    Grid->SetCurrentObject(edit);
    F.ClickValue("Text");
    F.Retype("typed");
    F.Press(VK_RETURN);
    EXPECT_EQ(edit->GetText(), "typed");
    // With multi-select off, the new object replaces the edited one, so the count is one or zero.
    EXPECT_EQ(Grid->GetPropertyCount(), toAnother ? 1 : 0);
    EXPECT_TRUE(F.Errors().empty());
    // Lets go of other before it leaves the scope at the end of this round.
    Grid->SetCurrentObject(nullptr);
    delete edit;
  }
}

TEST_F(PropertyGridTest, RegressionSelectingAnotherObjectKeepsThePropertyByName) {
  TSample sample;
  TLinked linked;
  TStringList other;  // shares no property with the others
  Grid->SetCurrentObject(&sample);
  // Tag is published by both component classes but can stand in a different row for each, so the
  // grid has to find it by name.
  F.ClickValue("Tag");
  Grid->SetCurrentObject(&linked);
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Tag"));
  EXPECT_EQ(Editor()->GetText(), "0");
  const int row = Grid->GetRow();
  Grid->SetCurrentObject(&other);
  // The string list has no Tag, so the old row number is kept, limited to the last row. An old row
  // 9 in a grid of 5 rows would become 4.
  EXPECT_EQ(Grid->GetRow(), std::min(row, Grid->GetRowCount() - 1)) << "the row number, when the name is gone";
  Grid->SetCurrentObject(nullptr);  // the string list hears of no destruction
}

TEST_F(PropertyGridTest, RegressionARemovalFromTheSelectionKeepsThePropertyByName) {
  TSample sample;
  // Created on the heap without an owner, so that the test can destroy it while it is selected.
  auto* linked = new TLinked(nullptr);
  Grid->SetMultiSelect(true);
  Grid->SetCurrentObject(linked);
  Grid->SetCurrentObject(&sample);
  F.ClickValue("Tag");
  // Afterwards sample no longer shares its rows with anything and shows all of its own, so the row
  // number of Tag may change.
  delete linked;  // the host destroys it: the selection lets it go
  ASSERT_EQ(Grid->GetPropertyCount(), 1);
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Tag"));
}

// A grid with a scroll bar, whose name column the user widens by its header line.
TEST_F(PropertyGridTest, RegressionTheValueColumnEndsAtTheClientEdgeWhateverTheNameColumn) {
  TSample sample;
  // Low enough that the rows do not fit, which brings up the scroll bar the value column must not
  // run under.
  F.GetForm()->SetHeight(240);
  Grid->SetCurrentObject(&sample);
  ProcessEvents();
  const int line = Grid->GetGridLineWidth();
  // The rounds build on each other: the second drag starts from the width the first one left. The
  // large step tests the limit that keeps the value column usable.
  for (const int widenBy : {40, 400}) {
    SCOPED_TRACE(widenBy);
    const int x = Grid->GetColWidths(0);
    // The right edge of the name column lies at its width, and y = 5 is inside the header line,
    // where the columns can be dragged.
    Press(Grid, x, 5);
    Move(Grid, x + widenBy, 5);
    Release(Grid, x + widenBy, 5);
    F.ClickValue("Caption");
    const TRect area = Grid->GetCellArea();
    EXPECT_LT(area.Right, Grid->GetClientWidth()) << "the rows' scroll bar is shown";
    // Both columns and the grid line after each fill the cell area exactly, so what one column
    // gains the other loses.
    EXPECT_EQ(Grid->GetColWidths(0) + Grid->GetColWidths(1) + 2 * line, area.Width());
    const TRect cell = Grid->CellRect(1, Grid->GetRow());
    EXPECT_EQ(cell.Right + line, area.Right);
    EXPECT_LE(Editor()->GetLeft() + Editor()->GetWidth(), area.Right) << "the editor stays off the scroll bar";
    EXPECT_GE(Grid->GetColWidths(1), 2 * Editor()->GetButtonWidth()) << "room for the button";
  }
}

TEST_F(PropertyGridTest, RegressionTheNameRowIsNotOfferedForSeveralComponents) {
  TSample first, second;
  first.SetName("First");
  Grid->SetMultiSelect(true);
  Grid->SetCurrentObject(&first);
  F.ClickValue("Name");
  Grid->SetCurrentObject(&second);
  // A component name belongs to one component, so the row must vanish as soon as a second one is
  // selected, even with the editor on it.
  EXPECT_EQ(Grid->GetVisibleProperties()->IndexOf("Name"), -1);
  const std::string current = Cell(0, Grid->GetRow());
  EXPECT_NE(current, "Name");
  // In multi-select mode, selecting an object that is already selected takes it out.
  Grid->SetCurrentObject(&second);  // out again: one component, which may be renamed
  EXPECT_NE(Grid->GetVisibleProperties()->IndexOf("Name"), -1);
  // The return of the Name row may shift the others, yet the grid stays on the property it had
  // moved to.
  EXPECT_EQ(Cell(0, Grid->GetRow()), current);
  F.ClickValue("Name");
  F.Retype("Renamed");
  F.Press(VK_RETURN);
  EXPECT_EQ(first.GetName(), "Renamed");
}

TEST_F(PropertyGridTest, DeletingNothingRaisesNoEvent) {
  int before = 0;
  Grid->PGBeforeDelete = TNotifyEvent::Of(this, [&](TObject*) { ++before; });
  Grid->DeleteSelectedObjects();
  EXPECT_EQ(before, 0);
}

TEST_F(PropertyGridTest, DeletionSparesTheProtectedComponent) {
  std::vector<std::string> destroyed;
  // On the heap because the grid destroys it, while kept lives on the stack and must never be
  // deleted by the grid.
  auto* first = new TDoomed(destroyed, "First");
  TDoomed kept(destroyed, "Kept");
  // The tag value that marks a component as protected.
  kept.SetTag(1);
  auto* third = new TDoomed(destroyed, "Third");
  int before = 0;
  Grid->PGBeforeDelete = TNotifyEvent::Of(this, [&](TObject* Sender) {
    EXPECT_EQ(Sender, Grid);
    ++before;
  });
  Grid->SetMultiSelect(true);
  for (TDoomed* d : {first, &kept, third}) Grid->SetCurrentObject(d);

  Grid->DeleteSelectedObjects();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"First", "Third"}));
  // The event comes once for each selected object, the spared one included: three events for two
  // deletions.
  EXPECT_EQ(before, 3);
  ASSERT_EQ(Grid->GetPropertyCount(), 1);
  EXPECT_EQ(Grid->GetCurrentObject()->GetCurrentObject(), &kept);
  EXPECT_EQ(Grid->GetRowCount(), Grid->GetVisibleProperties()->Count() + 1);
  Grid->SetCurrentObject(nullptr);
}

TEST_F(PropertyGridTest, RegressionAHandlerThatClearsTheSelectionBeforeADeletionEndsIt) {
  std::vector<std::string> destroyed;
  TDoomed a(destroyed, "A"), b(destroyed, "B");
  Grid->SetMultiSelect(true);
  Grid->SetCurrentObject(&a);
  Grid->SetCurrentObject(&b);
  // Empties the selection from inside the deletion, so the grid must look at it again after each
  // event. Both objects are on the stack, and deleting either would be an error.
  Grid->PGBeforeDelete = TNotifyEvent::Of(this, [&](TObject*) { Grid->SetCurrentObject(nullptr); });
  Grid->DeleteSelectedObjects();
  EXPECT_TRUE(destroyed.empty());
  EXPECT_EQ(Grid->GetPropertyCount(), 0);
}

TEST_F(PropertyGridTest, ListingTheSelectionEmptiesTheListFirst) {
  TSample a, b;
  Grid->SetMultiSelect(true);
  Grid->SetCurrentObject(&a);
  Grid->SetCurrentObject(&b);
  TList list;
  // A foreign entry put in beforehand; if the list were not emptied, the count would be 3.
  list.Add(&list);
  Grid->GetAllSelectedObjects(&list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(0), static_cast<TObject*>(&a));
  EXPECT_EQ(list.Get(1), static_cast<TObject*>(&b));
}

// Builds its own form instead of using the fixture, because the grid has to be destroyed in the
// middle of the test. The sample is declared before the form, so it outlives both.
TEST(PropertyGridLifetime, RegressionAGridFreedWhileItsEditorHoldsTypedTextWritesNothing) {
  for (const bool listOpen : {false, true}) {
    SCOPED_TRACE(listOpen ? "another entry chosen in the open list" : "typed text");
    TSample sample;
    TForm form(nullptr);
    form.SetBounds(40, 40, 320, 400);
    auto* grid = new TPropertyGrid(&form);
    grid->SetParent(&form);
    grid->SetAlign(alClient);
    form.Show();
    grid->SetCurrentObject(&sample);
    const char* name = listOpen ? "Kind" : "Caption";
    // The header takes row 0, so a property at index i is shown in row i + 1.
    const TRect r = grid->CellRect(1, grid->GetVisibleProperties()->IndexOf(name) + 1);
    Click(grid, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    if (listOpen) {
      KeyPress(nullptr, VK_DOWN, {ssAlt});
      ASSERT_TRUE(grid->GetInplaceEditor()->GetListVisible());
      KeyPress(nullptr, VK_DOWN);
    } else {
      TypeText(nullptr, "Typed");
      ASSERT_TRUE(grid->GetInplaceEditor()->GetValueChanged());
    }
    delete grid;  // the editor loses the focus while the grid goes
    // Both values are checked in both rounds: neither the typed text nor the entry chosen in the
    // list may reach the object.
    EXPECT_EQ(sample.Caption, "Hello");
    EXPECT_EQ(sample.Kind, skSecond);
  }
}

// A picture to look at: a control with many properties, the editor on a colour row.
TEST(PropertyGridPicture, RendersAFormWithTheGrid) {
  TGridForm F;
  TButton button(nullptr);
  button.SetName("OkButton");
  button.SetCaption("OK");
  F.GetGrid()->SetCurrentObject(&button);
  F.ClickValue("Color");
  EXPECT_TRUE(SaveImage(F.GetForm(), "propertygrid_form.png"));
  // This row has a list to open, which is what the second picture shows; it must still be open
  // when the image is saved.
  F.ClickValue("Cursor");
  F.Press(VK_DOWN, {ssAlt});
  ASSERT_TRUE(F.GetEditor()->GetListVisible());
  EXPECT_TRUE(SaveImage(F.GetEditor()->GetPickList(), "propertygrid_dropdown.png"));
  F.Press(VK_ESCAPE);
  // The button is declared after F and therefore destroyed first, so the grid lets go of it here.
  F.GetGrid()->SetCurrentObject(nullptr);
}

}  // namespace
}  // namespace zedra::test
