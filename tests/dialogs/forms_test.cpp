// The property list forms on their own: the set form's scan and join, sizes and borders, the one
// "Close" button of the object editors, and the collection form's tool bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/untPGClsForms.h"
#include "tests/grid/coll_fixtures.h"
#include "tests/support/gui.h"
#include "tests/support/rtl.h"

namespace zedra::test {
namespace {

using Strings = std::vector<std::string>;

// ---- the set form -----------------------------------------------------------------------------------

struct SetValueCase {
  const char* Name;
  // The list's entries in order; the test adds them to the form before it calls SetValue.
  Strings Items;
  std::string Value;
  // One flag for each entry of Items, in the same order. The test compares whole vectors, so a
  // case with too few or too many flags fails as well.
  std::vector<bool> Checked;
};

class SetValueTest : public ::testing::TestWithParam<SetValueCase> {};

TEST_P(SetValueTest, ChecksTheItemsThatTheTextNames) {
  const SetValueCase& c = GetParam();
  TfrmSetPropList form(nullptr, 0);
  for (const std::string& item : c.Items) form.GetStringList()->Add(item);
  form.SetValue(c.Value);
  std::vector<bool> checked;
  for (int i = 0; i < form.CheckList->GetCount(); ++i) checked.push_back(form.CheckList->GetChecked(i));
  EXPECT_EQ(checked, c.Checked);
}

const Strings kStyles{"fsBold", "fsItalic", "fsUnderline"};

// Matching is by whole word and by exact case, so "FSBOLD" checks nothing. An underscore ends a
// word: "fs_Bold" is read as "fs" and "Bold", which checks those two items but not the item
// "fs_Bold" itself. Of two equal items only the first is checked.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetValueTest,
    ::testing::Values(SetValueCase{"Bracketed", kStyles, "[fsBold,fsItalic]", {true, true, false}},
                      SetValueCase{"Empty", kStyles, "", {false, false, false}},
                      SetValueCase{"EmptyBrackets", kStyles, "[]", {false, false, false}},
                      SetValueCase{"OtherCase", kStyles, "[FSBOLD,fsitalic]", {false, false, false}},
                      SetValueCase{"UnknownWordsIgnored", kStyles, "fsStrike, fsUnderline", {false, false, true}},
                      SetValueCase{"UnderscoreSplits", {"fs_Bold", "fs", "Bold"}, "fs_Bold", {false, true, true}},
                      SetValueCase{"EqualItemsOnlyTheFirst", {"A", "B", "A"}, "A", {true, false, false}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Item 2 is checked by hand and is not named in the text, yet stays checked. SetValue only adds
// checks, so a caller that wants exactly the items of a text has to start from an unchecked list.
TEST(SetForm, SetValueNeverUnchecks) {
  TfrmSetPropList form(nullptr, 0);
  for (const std::string& item : kStyles) form.GetStringList()->Add(item);
  form.CheckList->SetChecked(2, true);
  form.SetValue("fsBold");
  EXPECT_TRUE(form.CheckList->GetChecked(0));
  EXPECT_TRUE(form.CheckList->GetChecked(2));
}

// With items 1 and 3 of A to D checked the result is "B,D", in list order and without brackets.
// Brackets come back only as "[]", when nothing is checked.
TEST(SetForm, GetValueJoinsTheCheckedItemsWithCommasAndGivesBracketsOnlyForNone) {
  TfrmSetPropList form(nullptr, 0);
  for (const char* item : {"A", "B", "C", "D"}) form.GetStringList()->Add(item);
  EXPECT_EQ(form.GetValue(), "[]");
  form.CheckList->SetChecked(1, true);
  form.CheckList->SetChecked(3, true);
  EXPECT_EQ(form.GetValue(), "B,D");
}

TEST(SetForm, SetStringListCopiesTheItems) {
  TfrmSetPropList form(nullptr, 0);
  TStringList names;
  names.Add("x");
  names.Add("y");
  form.SetStringList(&names);
  // Emptying the source before the comparison shows that the form holds its own strings; a shared
  // list would be empty here.
  names.Clear();
  EXPECT_EQ(Lines(*form.GetStringList()), (Strings{"x", "y"}));
}

// ---- sizes, borders and buttons ---------------------------------------------------------------------

struct SizeCase {
  const char* Name;
  // A function instead of a finished form, so that the table holds no windows and each test makes
  // its own.
  std::unique_ptr<TfrmCustomPropList> (*Make)();
  int Width;
  TFormBorderStyle Border;
};

// Gives all form types one signature, so that they fit the Make field. The form is later deleted
// through the base pointer, which needs a virtual destructor in TfrmCustomPropList.
template <class T>
std::unique_ptr<TfrmCustomPropList> Make() {
  return std::make_unique<T>(nullptr, 0);
}

class FormSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FormSizeTest, HasItsWidthHeightAndBorder) {
  const auto form = GetParam().Make();
  EXPECT_EQ(form->GetWidth(), GetParam().Width);
  // The height is the same for all the forms in the table, so it is no field of SizeCase.
  EXPECT_EQ(form->GetHeight(), 256);
  EXPECT_EQ(form->GetBorderStyle(), GetParam().Border);
  EXPECT_EQ(form->GetPosition(), poDesktopCenter);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FormSizeTest,
    ::testing::Values(SizeCase{"Set", &Make<TfrmSetPropList>, 226, bsDialog},
                      SizeCase{"StringList", &Make<TfrmTStringsPropList>, 452, bsDialog},
                      SizeCase{"SubObject", &Make<TfrmClassPropList>, 226, bsDialog},
                      SizeCase{"Collection", &Make<TfrmCollectionPropList>, 678, bsSizeable}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PropListForms, OkIsTheDefaultButtonAndCancelIsNotPressedByEscape) {
  TfrmCustomPropList form(nullptr, 0);
  EXPECT_EQ(form.BtnOk->GetCaption(), "Ok");
  EXPECT_TRUE(form.BtnOk->GetDefault());
  EXPECT_EQ(form.BtnOk->GetModalResult(), mrOk);
  EXPECT_EQ(form.BtnCancel->GetCaption(), "Cancel");
  EXPECT_EQ(form.BtnCancel->GetModalResult(), mrCancel);
  // Without the Cancel flag the button does not answer to Escape, although it returns mrCancel
  // when pressed.
  EXPECT_FALSE(form.BtnCancel->GetCancel());
  EXPECT_EQ((std::vector<int>{form.BtnOk->GetLeft(), form.BtnCancel->GetLeft(), form.BtnOk->GetTop()}),
            (std::vector<int>{10, 95, 8}));
  // Anchored to the right and bottom edges, the button keeps its distance from that corner when
  // the form is resized.
  EXPECT_EQ(form.BtnOk->GetAnchors(), (TAnchors{akRight, akBottom}));
}

TEST(PropListForms, TheStringFormShowsACopyOfTheLines) {
  TfrmTStringsPropList form(nullptr, 0);
  TStringList lines;
  // The line break at the end adds no empty third line: two lines are expected below.
  lines.SetText("one\ntwo\n");
  form.SetLines(&lines);
  lines.Clear();
  EXPECT_EQ(Lines(*form.GetLines()), (Strings{"one", "two"}));
  EXPECT_EQ(form.Memo->GetScrollBars(), ssVertical);
}

// Reuses SizeCase for its Name and Make; Width and Border are not read by this test.
class ObjectFormTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ObjectFormTest, ShowsOnlyACloseButtonThatReturnsOk) {
  const auto form = GetParam().Make();
  EXPECT_FALSE(form->BtnOk->GetVisible());
  EXPECT_TRUE(form->BtnCancel->GetVisible());
  EXPECT_EQ(form->BtnCancel->GetCaption(), "Close");
  EXPECT_TRUE(form->BtnCancel->GetDefault());
  // The handler has to be set before ShowModal, which returns only once the form is ended. The
  // click in the handler is what ends it.
  WhenModal([&](TCustomForm*) { Click(form->BtnCancel, 10, 10); });
  // The button is still BtnCancel, which returns mrCancel in the base form; as the "Close" button
  // it must give mrOk.
  EXPECT_EQ(form->ShowModal(), mrOk);
}

INSTANTIATE_TEST_SUITE_P(Forms, ObjectFormTest,
                         ::testing::Values(SizeCase{"SubObject", &Make<TfrmClassPropList>, 226, bsDialog},
                                           SizeCase{"Collection", &Make<TfrmCollectionPropList>, 678, bsSizeable}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PropListForms, EnterPressesTheSetFormsOk) {
  TfrmSetPropList form(nullptr, 0);
  form.GetStringList()->Add("A");
  WhenModal([&](TCustomForm*) {
    // With the focus on the list, Enter does not press a focused button but has to reach Ok as the
    // default one.
    form.CheckList->SetFocus();
    KeyPress(nullptr, VK_RETURN);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
}

TEST(PropListForms, ClosingByTheFrameIsACancel) {
  TfrmTStringsPropList form(nullptr, 0);
  WhenModal([&](TCustomForm* f) { CloseByFrame(f); });
  EXPECT_NE(form.ShowModal(), mrOk);
}

// ---- the collection form ----------------------------------------------------------------------------

TEST(CollectionForm, TheToolBarShowsAddThenDeleteAndTheyActOnTheCollectionAtOnce) {
  auto items = FiveItems({"A", "B"});
  TfrmCollectionPropList form(nullptr, 0);
  form.SetCollection(items.get());
  EXPECT_EQ(form.BtnAdd->GetCaption(), "Add");
  EXPECT_EQ(form.BtnDelete->GetCaption(), "Delete");
  EXPECT_LT(form.BtnAdd->GetLeft(), form.BtnDelete->GetLeft());
  // One column for each item and one more: two items give 3 columns, and after Add three items
  // give 4.
  EXPECT_EQ(form.Grid->GetColCount(), 3);
  WhenModal([&](TCustomForm*) {
    Click(form.BtnAdd, 5, 5);
    EXPECT_EQ(items->Count(), 3);
    EXPECT_EQ(form.Grid->GetColCount(), 4);
    // Column 1 is the first item, since column 0 is not one. Deleting it removes "A" and leaves
    // "B" and the new item, whose caption is empty.
    form.Grid->SetCol(1);
    Click(form.BtnDelete, 5, 5);
    EXPECT_EQ(CaptionsOf(*items), (Strings{"B", ""}));
    Click(form.BtnCancel, 10, 10);
  });
  form.ShowModal();
}

TEST(CollectionForm, AddingAnItemThatCannotBeCreatedReachesTheApplicationAndChangesNothing) {
  // Made before the click, so that it is in place when the item's constructor throws.
  TExceptionLog log;
  TCollection items(TRefusedItem::StaticClass());
  TfrmCollectionPropList form(nullptr, 0);
  form.SetCollection(&items);
  WhenModal([&](TCustomForm*) {
    Click(form.BtnAdd, 5, 5);
    Click(form.BtnCancel, 10, 10);
  });
  // The error stays inside the click: the form goes on running, and the second click still closes
  // it with mrOk.
  EXPECT_EQ(form.ShowModal(), mrOk);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Message, "TRefusedItem cannot be created");
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(form.Grid->GetHolders()->Count(), 0);
}

TEST(CollectionForm, TheSettersEnableTheButtonsAndTurnEditingOffAndOnAgain) {
  TfrmCollectionPropList form(nullptr, 0);
  EXPECT_TRUE(form.BtnAdd->GetEnabled());
  EXPECT_TRUE(form.BtnDelete->GetEnabled());
  form.SetAddButtonEnabled(false);
  form.SetDeleteButtonEnabled(false);
  EXPECT_FALSE(form.BtnAdd->GetEnabled());
  EXPECT_FALSE(form.BtnDelete->GetEnabled());
  const TGridOptions before = form.Grid->GetOptions();
  // If goEditing were not set at first, taking it away would change nothing and the next check
  // would prove nothing.
  ASSERT_TRUE(before.Contains(goEditing));
  form.SetCanEditGrid(false);
  EXPECT_EQ(form.Grid->GetOptions(), before - TGridOptions{goEditing});
  form.SetCanEditGrid(true);
  // Comparing the whole set shows that the setter touches no other option on the way off and back
  // on.
  EXPECT_EQ(form.Grid->GetOptions(), before);
}

}  // namespace
}  // namespace zedra::test
