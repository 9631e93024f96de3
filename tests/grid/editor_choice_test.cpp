// The editor that each kind of property gets when a person enters its value cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/untConst.h"
#include "platform/rtl/uitypes.h"
#include "tests/grid/grid_fixtures.h"
#include "tests/grid/grid_form.h"
#include "tests/support/rtl.h"

namespace zedra::test {
namespace {

// Collects what a platform enumeration reports through its callback, in the order reported. The
// lambda refers to a local vector, which is sound only because Enumerate makes its calls before it
// returns.
std::vector<std::string> NamesOf(void (*Enumerate)(const TGetStrProc&)) {
  std::vector<std::string> names;
  Enumerate(TGetStrProc::Of(nullptr, [&](const std::string& S) { names.push_back(S); }));
  return names;
}

// The dialog routine that a row installs, bound to the grid.
using RoutineOf = TSetFunc (*)(TCustomPropertyGrid*);
// The expectation for rows without a dialog: an empty routine, so one left over from another cell
// would fail the comparison.
TSetFunc NoRoutine(TCustomPropertyGrid*) { return nullptr; }
// The method is a template argument, so each instance is a plain function that fits RoutineOf. The
// binding waits until the test runs, because the grid does not exist yet when the table of rows is
// written.
template <auto Routine>
TSetFunc Dialog(TCustomPropertyGrid* Grid) {
  return TSetFunc::Of<Routine>(Grid);
}
using G = TCustomPropertyGrid;

// What a row of the choice leaves in the editor. An empty Items expectation with KeepsItems means
// "the choices of the cell loaded before"; DoubleClick -1 means "left as it was".
struct Choice {
  const char* Property;
  TMyEditStyle Style;
  std::vector<std::string> Items;
  // When true, Items is not looked at, and the editor must still hold the names of Kind.
  bool KeepsItems;
  // 1 expects the flag on and 0 expects it off.
  int DoubleClick;
  RoutineOf Routine = &NoRoutine;
};

class EditorChoiceTest : public ::testing::TestWithParam<Choice> {
 protected:
  TGridForm F;
  TSample Sample;
};

// Loads the Kind cell first, so that rows which keep the previous choices show Kind's names, and
// leaves a marked double-click flag where a row does not touch it.
TEST_P(EditorChoiceTest, EnteringTheCellConfiguresTheEditor) {
  const Choice& c = GetParam();
  F.GetGrid()->SetCurrentObject(&Sample);
  F.ClickValue("Kind");
  TPGEditor* editor = F.GetEditor();
  const bool marked = c.DoubleClick < 0;
  // Set after the Kind click and before the tested one, so only the tested cell can change it.
  // Count (0) has to switch it off, while Ratio (-1) has to leave it on.
  editor->SetDialogOnDoubleClick(true);

  F.ClickValue(c.Property);
  EXPECT_EQ(editor->GetEditStyle(), c.Style);
  if (c.KeepsItems) EXPECT_EQ(Lines(*editor->GetItems()), (std::vector<std::string>{"skFirst", "skSecond", "skThird"}));
  else EXPECT_EQ(Lines(*editor->GetItems()), c.Items);
  if (marked) EXPECT_TRUE(editor->GetDialogOnDoubleClick());
  else EXPECT_EQ(editor->GetDialogOnDoubleClick(), c.DoubleClick == 1);
  // Equal only when both the method and the grid it is bound to agree.
  EXPECT_TRUE(editor->SetFunc == c.Routine(F.GetGrid()));
}

const std::vector<std::string> kKinds{"skFirst", "skSecond", "skThird"};
// Where KeepsItems is true this only fills the field; for Link it is the real expectation, an
// empty list.
const std::vector<std::string> kNone{};

// Color alone joins a pick list with a dialog routine. Bitmap and Picture share one dialog, and
// Margins gets the general one for classes. Icon, ListItems, Nodes and IconOptions are sub-objects
// too, yet they expect a plain box without a routine.
INSTANTIATE_TEST_SUITE_P(
    EveryRowOfTheChoice, EditorChoiceTest,
    ::testing::Values(
        Choice{"Visible", esPickList, {"False", "True"}, false, -1},
        Choice{"Kind", esPickList, kKinds, false, -1},
        Choice{"Options", esSetList, {"soBold", "soWide"}, false, -1, &Dialog<&G::DoSetValueDialogBox>},
        Choice{"Color", esPickList, NamesOf(&GetColorValues), false, 1, &Dialog<&G::DoColorDialogBox>},
        Choice{"Cursor", esPickList, NamesOf(&GetCursorValues), false, 0},
        Choice{"ModalResult", esPickList, NamesOf(&GetModalValues), false, 0},
        Choice{"Count", esSimple, kNone, true, 0},
        Choice{"Letter", esSimple, kNone, true, 0},
        Choice{"Ratio", esSimple, kNone, true, -1},
        Choice{"Anything", esSimple, kNone, true, -1},
        Choice{"Big", esSimple, kNone, true, -1},
        Choice{"Caption", esSimple, kNone, true, -1},
        Choice{"FileName", esSimple, kNone, true, -1},
        Choice{"Font", esSetList, kNone, true, -1, &Dialog<&G::DoTFontDialogBox>},
        Choice{"Lines", esSetList, kNone, true, -1, &Dialog<&G::DoTStringsDialogBox>},
        Choice{"Items", esSetList, kNone, true, -1, &Dialog<&G::DoCollectionDialogBox>},
        Choice{"Bitmap", esSetList, kNone, true, -1, &Dialog<&G::DoTBitmapDialogBox>},
        Choice{"Picture", esSetList, kNone, true, -1, &Dialog<&G::DoTBitmapDialogBox>},
        Choice{"Margins", esSetList, kNone, true, -1, &Dialog<&G::DoStandardClassDialogBox>},
        Choice{"Icon", esSimple, kNone, true, -1},
        Choice{"ListItems", esSimple, kNone, true, -1},
        Choice{"Nodes", esSimple, kNone, true, -1},
        Choice{"IconOptions", esSimple, kNone, true, -1},
        // No container offered: an empty list of components.
        Choice{"Link", esPickList, kNone, false, -1}),
    [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.Property); });

// The ModalResult row above takes its expectation from this same enumeration, so the fixed count
// and first name here are what pin its content.
TEST(EditorChoice, ModalResultsOfferTheElevenNamesInTableOrder) {
  const std::vector<std::string> names = NamesOf(&GetModalValues);
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names.front(), "mrNone");
}

// Installs a handler that notes each property asked about in Asked and replies with Answer. The
// handler reads Answer through the fixture when it is called, so a test can change the reply after
// SetUp.
class StringSuggestionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    F.GetGrid()->PGGetStringsForProp = TPGGetStringsForProp::Of(
        this, [this](TObject*, TCustomStringPropertyValue* APV, TStrings* AStrings) {
          Asked.push_back(APV->GetPropName());
          for (const std::string& s : Answer) AStrings->Add(s);
        });
    F.GetGrid()->SetCurrentObject(&Sample);
  }
  TGridForm F;
  TSample Sample;
  std::vector<std::string> Asked;
  std::vector<std::string> Answer{"Hello", "World"};
};

TEST_F(StringSuggestionTest, AStringCellAsksEveryTimeItIsLoaded) {
  F.ClickValue("Caption");
  EXPECT_EQ(F.GetEditor()->GetEditStyle(), esPickList);
  EXPECT_EQ(Lines(*F.GetEditor()->GetItems()), Answer);
  EXPECT_EQ(F.GetEditor()->GetItemIndex(), 0);  // the loaded text equals the first entry
  // Leaves the cell so that Caption is entered a second time. Count is not a string property and
  // adds nothing to Asked.
  F.ClickValue("Count");
  F.ClickValue("Caption");
  EXPECT_EQ(Asked, (std::vector<std::string>{"Caption", "Caption"}));
}

// FileName is a std::string field but published as TFileName, and that declared type is what keeps
// the handler from being called.
TEST_F(StringSuggestionTest, AFileNameNeverAsks) {
  F.ClickValue("FileName");
  EXPECT_TRUE(Asked.empty());
  EXPECT_EQ(F.GetEditor()->GetEditStyle(), esSimple);
}

TEST_F(StringSuggestionTest, AnEmptyAnswerGivesAPlainTextBox) {
  Answer.clear();
  F.ClickValue("Caption");
  // The handler was asked, so the plain box comes from its empty reply and not from skipping the
  // question.
  EXPECT_EQ(Asked.size(), 1u);
  EXPECT_EQ(F.GetEditor()->GetEditStyle(), esSimple);
}

TEST_F(StringSuggestionTest, AFailingHandlerLeavesAnEmptyCell) {
  // Replaces the handler from SetUp with one that throws while the cell is being loaded.
  F.GetGrid()->PGGetStringsForProp = TPGGetStringsForProp::Of(
      this, [](TObject*, TCustomStringPropertyValue*, TStrings*) { throw EInvalidOperation("no"); });
  F.ClickValue("Caption");
  // Caption holds "Hello", so the empty text comes from the failed load. The exception is
  // swallowed there and does not reach the application's handler either.
  EXPECT_EQ(F.GetEditor()->GetText(), "");
  EXPECT_TRUE(F.Errors().empty());
}

TEST_F(StringSuggestionTest, AltDownOpensTheListOnTheMatchingEntry) {
  F.ClickValue("Kind");
  F.Press(VK_DOWN, {ssAlt});
  ASSERT_TRUE(F.GetEditor()->GetListVisible());
  EXPECT_EQ(F.GetEditor()->GetPickList()->GetItemIndex(), 1);  // skSecond
  F.Press(VK_DOWN);
  // The list opened at index 1, Down moved it to index 2, and Return writes that entry, skThird,
  // to the sample.
  F.Press(VK_RETURN);
  EXPECT_EQ(Sample.Kind, skThird);
}

}  // namespace
}  // namespace zedra::test
