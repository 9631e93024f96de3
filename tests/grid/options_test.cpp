// The grid's options as a person uses them: the filter box, check boxes, colour swatches, the hint
// of a cut-off value and the keyboard; and that without options the grid stays as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/untPGClsForms.h"

#include "grid/untPGCategories.h"
#include "grid/untPGCells.h"
#include "grid/untPGFilter.h"
#include "grid/untPGRows.h"
#include "model/untConst.h"
#include "selection/untBlocks.h"
#include "selection/untPGData.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "tests/grid/grid_fixtures.h"
#include "tests/grid/grid_form.h"

namespace zedra::test {
namespace {

constexpr Word kKeySpace = 0x20;

// Whether any pixel of the control's rectangle shows the colour.
bool ControlShows(const TWinControl* Control, const TRect& R, TColor Colour) {
  const TScreenImage image(Control);
  // ColorToRGB turns a system colour such as clHighlight into a real one first. The mask keeps the
  // 24 colour bits for the comparison with a pixel.
  const uint32_t wanted = uint32_t(ColorToRGB(Colour)) & 0xFFFFFF;
  // Right and Bottom are exclusive, so an empty rectangle shows no colour at all.
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x)
      if (image.At(x, y) == wanted) return true;
  return false;
}

// The pixels of the control's rectangle that do not show the colour.
int PixelsOtherThan(const TWinControl* Control, const TRect& R, TColor Colour) {
  const TScreenImage image(Control);
  const uint32_t background = uint32_t(ColorToRGB(Colour)) & 0xFFFFFF;
  int other = 0;
  // A comparison counts as 0 or 1, so the sum is the number of differing pixels; 0 means that the
  // rectangle is filled evenly with the colour.
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) other += image.At(x, y) != background;
  return other;
}

class GridOptionsTest : public ::testing::Test {
 protected:
  // Declared before Grid, which is initialised from it: members are built in the order of their
  // declaration. The samples come later and so are destroyed before the form.
  TGridForm F;
  TPropertyGrid* Grid = F.GetGrid();
  TSample Sample;
  TSample Other;

  void SetUp() override { Grid->SetCurrentObject(&Sample); }
  // Replaces the whole set instead of adding to it: options that are left out go off, and an empty
  // set turns all of them off. Events are processed so that layout and painting are done before a
  // test reads pixels.
  void TurnOn(TPGOptions Options) {
    Grid->SetPGOptions(Options);
    ProcessEvents();
  }
  std::vector<std::string> ShownNames() const {
    // Starts below the header. A row whose name is missing or empty is left out, such as the row
    // that tells of a filter without matches.
    std::vector<std::string> names;
    for (int r = 1; r < Grid->GetRowCount(); ++r)
      if (auto text = Grid->GetCellText(0, r); text && !text->empty()) names.push_back(*text);
    return names;
  }
  std::string CurrentName() const { return Grid->GetCellText(0, Grid->GetRow()).value_or(""); }
  void TypeInFilter(const std::string& Text) {
    // Adds to the text already in the box instead of replacing it: zz typed after vis gives viszz.
    TEdit* box = Grid->GetFilterBox();
    Click(box, box->GetWidth() / 2, box->GetHeight() / 2);
    TypeText(nullptr, Text);
  }
  // No editor and a hidden editor both count as not shown.
  bool EditorShown() const { return F.GetEditor() != nullptr && F.GetEditor()->IsShowing(); }
  // The centre of a row's check box, in the grid's client coordinates.
  TPoint CheckBoxCentre(const std::string& Name) const {
    // Counts from the cell's left edge, so it fits the left-to-right layout; the mirrored tests
    // work out their own points from the right edge.
    const TRect cell = Grid->CellRect(1, F.RowOf(Name));
    const TRect box = CheckBoxRect(cell, TCellFlow::LeftToRight);
    return {box.Left + box.Width() / 2, box.Top + box.Height() / 2};
  }
  // The dark pixels of a rectangle: the text's ink.
  int InkOf(const TRect& R) const {
    const TScreenImage image(Grid);
    int ink = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) {
        const uint32_t p = image.At(x, y);
        // Dark means that the three channels add up to less than 288, an average below 96. Black
        // gives 0 and white 765. Pure red gives 255 and so counts as ink too.
        if ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 96) ++ink;
      }
    return ink;
  }
  bool ShowsColour(const TRect& R, TColor Colour) const { return ControlShows(Grid, R, Colour); }
  // Drops the Color row's list with AEntry scrolled to its top; the entry's rectangle in the list.
  TRect DropColourListAt(const std::string& AEntry) {
    // The click puts the editor on the Color row, which Alt+Down needs to open that row's list.
    F.ClickValue("Color");
    KeyPress(nullptr, VK_DOWN, {ssAlt});
    TEnumPopupListbox* list = F.GetEditor()->GetPickList();
    EXPECT_TRUE(list->GetVisible());
    const int index = list->GetItems()->IndexOf(AEntry);
    // Scrolled first and asked for last: ItemRect gives the entry's place in the list as it is now
    // scrolled.
    list->SetTopIndex(index);
    ProcessEvents();
    return list->ItemRect(index);
  }
  // The pixels that change when every option goes on and off again.
  int PixelsChangedByEveryOptionOnAndOff() {
    // Count is made current before the first picture, so that the current row and the editor look
    // the same in both.
    F.ClickValue("Count");
    ProcessEvents();
    const TScreenImage before(Grid);
    TPGOptions all;
    // Covers the options from 0 up to pgoHighDpi. One that is placed after pgoHighDpi would be
    // left out.
    for (int option = 0; option <= int(pgoHighDpi); ++option) all.Include(TPGOption(option));
    TurnOn(all);
    // Opened while the options are on, so turning them off also has to take the rows below Font
    // away again.
    Grid->SetPropertyExpanded("Font", true);
    TurnOn({});
    const TScreenImage after(Grid);
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_EQ(after.Height(), before.Height());
    int differing = 0;
    // The smaller of the two sizes keeps the loops inside both images when a size check above has
    // failed.
    for (int y = 0; y < std::min(before.Height(), after.Height()); ++y)
      for (int x = 0; x < std::min(before.Width(), after.Width()); ++x) differing += before.At(x, y) != after.At(x, y);
    return differing;
  }
};

// ---- none -------------------------------------------------------------------------------------

TEST_F(GridOptionsTest, WithoutOptionsTheGridHasNoFilterBoxHintOrChangedRows) {
  EXPECT_TRUE(Grid->GetPGOptions().Empty());
  EXPECT_EQ(Grid->GetFilterBox(), nullptr);
  EXPECT_EQ(Grid->GetValueHint(), nullptr);
  // One row for each visible property and one for the header.
  EXPECT_EQ(Grid->GetRowCount(), Grid->GetVisibleProperties()->Count() + 1);
  EXPECT_EQ(Grid->GetRowHeights(0), Grid->GetDefaultRowHeight());
  F.ClickValue("Visible");
  EXPECT_TRUE(EditorShown()) << "a Boolean keeps its pick list";
  // Without pgoFilter a filter text is an error and is not silently kept.
  EXPECT_THROW(Grid->SetFilterText("x"), EInvalidOperation);
}

TEST_F(GridOptionsTest, EveryOptionOnAndOffAgainLeavesTheGridDrawnAsBefore) {
  EXPECT_EQ(PixelsChangedByEveryOptionOnAndOff(), 0);
  // The current row has to survive the change of rows, not just the picture.
  EXPECT_EQ(CurrentName(), "Count");
}

TEST_F(GridOptionsTest, EveryOptionOnAndOffAgainLeavesARightToLeftGridDrawnAsBefore) {
  // Set before the first picture is taken, so both pictures show the mirrored grid.
  Grid->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(PixelsChangedByEveryOptionOnAndOff(), 0);
}

TEST_F(GridOptionsTest, OptionsArePublishedAndTurnOffAgain) {
  // Goes through the published property by its name, which takes the set as an integer mask.
  SetOrdProp(Grid, "PGOptions", int32_t(TPGOptions{pgoFilter, pgoValueHints}.Mask()));
  EXPECT_EQ(Grid->GetPGOptions(), (TPGOptions{pgoFilter, pgoValueHints}));
  EXPECT_NE(Grid->GetFilterBox(), nullptr);
  EXPECT_NE(Grid->GetValueHint(), nullptr);
  Grid->SetPGOptions({});
  EXPECT_EQ(Grid->GetFilterBox(), nullptr);
  EXPECT_EQ(Grid->GetValueHint(), nullptr);
  // The header loses the extra height that the filter box needed, and the row count returns to the
  // plain one.
  EXPECT_EQ(Grid->GetRowHeights(0), Grid->GetDefaultRowHeight());
  EXPECT_EQ(Grid->GetRowCount(), Grid->GetVisibleProperties()->Count() + 1);
}

// ---- filter -----------------------------------------------------------------------------------

TEST_F(GridOptionsTest, TypingInTheFilterKeepsTheRowsWhoseNameContainsItIgnoringCase) {
  TurnOn({pgoFilter});
  TypeInFilter("cO");
  // The match may lie anywhere in the name and in either case: Icon is kept because co starts at
  // its second letter.
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Color", "Count", "Icon", "IconOptions"}));
  // Typing goes on in the same box, so the filter is now cOu and leaves Count alone.
  TypeText(nullptr, "u");
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Count"}));
  EXPECT_EQ(FocusedControl(), Grid->GetFilterBox()) << "typing stays in the box";
}

TEST_F(GridOptionsTest, TheCurrentPropertyStaysCurrentWhileTheFilterShowsIt) {
  TurnOn({pgoFilter});
  F.ClickValue("Count");
  // The filter n keeps Count among its rows, so both the current row and the editor's text have to
  // stay on it.
  TypeInFilter("n");
  EXPECT_EQ(CurrentName(), "Count");
  EXPECT_EQ(F.GetEditor()->GetText(), "3");
  // Escape in the box empties the filter, which brings all the rows back.
  KeyPress(nullptr, VK_ESCAPE);
  EXPECT_EQ(Grid->GetFilterText(), "");
  EXPECT_EQ(ShownNames().size(), size_t(Grid->GetVisibleProperties()->Count()));
  EXPECT_EQ(CurrentName(), "Count");
}

TEST_F(GridOptionsTest, AFilterThatMatchesNothingShowsAnEmptyGridWithALineSayingSo) {
  TurnOn({pgoFilter});
  TypeInFilter("zz");
  // The header and one row for the message. The message stands in the value column, so ShownNames
  // finds no name.
  EXPECT_EQ(Grid->GetRowCount(), 2);
  EXPECT_TRUE(ShownNames().empty());
  EXPECT_EQ(Grid->GetCellText(1, 1), "No property name contains \"zz\"");
  EXPECT_FALSE(EditorShown());
  // Two Backspaces delete zz letter by letter. With the filter empty the properties return, and
  // the editor with them.
  KeyPress(nullptr, VK_BACK);
  KeyPress(nullptr, VK_BACK);
  EXPECT_TRUE(EditorShown());
}

TEST_F(GridOptionsTest, TheMatchIsHighlightedInTheName) {
  TurnOn({pgoFilter});
  F.ClickValue("Caption");
  TypeInFilter("ount");
  ProcessEvents();
  const TRect name = Grid->CellRect(0, F.RowOf("Count"));
  // Names are drawn 2 pixels in from the cell's edge. The match ount follows the C, so the
  // highlight starts after the width of that one letter.
  const int32_t matchLeft = name.Left + 2 + Grid->GetCanvas()->TextWidth("C");
  // One pixel is left out on each side of the boundary and at the top and bottom, so that
  // neighbouring pixels do not decide the check.
  EXPECT_TRUE(ShowsColour(Rect(matchLeft + 1, name.Top + 1, name.Right, name.Bottom - 1), clHighlight));
  EXPECT_FALSE(ShowsColour(Rect(name.Left, name.Top + 1, matchLeft - 1, name.Bottom - 1), clHighlight));
}

TEST_F(GridOptionsTest, RowsFollowTheSelectionWhileFiltered) {
  TurnOn({pgoFilter});
  TypeInFilter("e");
  TFaulty faulty;
  Grid->SetCurrentObject(&faulty);
  // The filter stays set and is applied to the names of the new object: Broken, Fine and Name each
  // hold an e.
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Broken", "Fine", "Name"}));
}

TEST(PGRowsTest, KeepsTheNamesThatContainTheFilterAndWhereItLies) {
  TStringList names;
  for (const char* n : {"Caption", "Color", "Font", "Tag"}) names.Add(n);
  TPGRows rows;
  // The last number is where the match starts in the first name kept, counted from 0: the o in
  // Caption is at 5, and ta in Tag at 0.
  const struct {
    const char* filter;
    std::vector<std::string> kept;
    size_t firstMatch;
  } cases[] = {{"", {"Caption", "Color", "Font", "Tag"}, 0},
               {"O", {"Caption", "Color", "Font"}, 5},
               {"ta", {"Tag"}, 0},
               {"x", {}, 0}};
  for (const auto& c : cases) {
    // The same rows object serves all cases, so each Rebuild has to drop what the filter before it
    // had kept.
    rows.Rebuild(names, c.filter);
    std::vector<std::string> kept;
    for (int i = 0; i < rows.Count(); ++i) kept.push_back(rows.At(i).Name);
    EXPECT_EQ(kept, c.kept) << c.filter;
    if (!c.kept.empty()) EXPECT_EQ(rows.At(0).MatchStart, c.firstMatch) << c.filter;
  }
  // The last filter, x, kept nothing, so row 0 does not exist and a known name such as Tag is not
  // found either.
  EXPECT_THROW(rows.At(0), EListError);
  EXPECT_EQ(rows.IndexOf("Tag"), -1);
}

// ---- categories -------------------------------------------------------------------------------

class GridCategoriesTest : public GridOptionsTest {
 protected:
  void SetUp() override {
    // Registered before the base class selects the sample. Color stands in both categories on
    // purpose, and font is written in lower case to show that names are matched without regard to
    // case.
    ClassPropertyMapList->Add(TSample::StaticClass(), poVisual, false, {"Color", "Visible", "font"});
    ClassPropertyMapList->Add(TSample::StaticClass(), poInput, false, {"Count", "Caption", "Color"});
    GridOptionsTest::SetUp();
    // Comes after the base SetUp, so the groups are built for an object that is already selected.
    TurnOn({pgoCategories});
  }
  // The map list is shared beyond the fixture, so entries left in it would turn up in later tests.
  void TearDown() override { ClassPropertyMapList->Clear(); }
  // The rows from the first, categories as "[caption]".
  std::vector<std::string> Rows(int ACount) const {
    std::vector<std::string> rows;
    // Stops at the last row of the grid, so a short grid gives fewer than ACount entries.
    for (int r = 1; r <= ACount && r < Grid->GetRowCount(); ++r) {
      const std::string name = Grid->GetCellText(0, r).value_or("");
      // A row is a header if RowOfCategory leads from its text back to that same row. Other rows
      // are listed by their bare name.
      rows.push_back(Grid->RowOfCategory(name) == r ? "[" + name + "]" : name);
    }
    return rows;
  }
};

TEST_F(GridCategoriesTest, RowsGroupUnderTheCategoriesOfTheSelectedClassesAndALastGroup) {
  // Input leads although Visual was registered first. Other comes last and takes the names that no
  // category lists, starting with Anything on row 10.
  EXPECT_EQ(Rows(9), (std::vector<std::string>{"[Input]", "Caption", "Color", "Count", "[Visual]", "Color",
                                               "Font", "Visible", "[Other]"}));
  EXPECT_EQ(Grid->GetCellText(0, 10), "Anything");
  EXPECT_EQ(Grid->GetRowCount(), Grid->GetVisibleProperties()->Count() + 1 + 3 + 1)
      << "the header row, three groups and Color twice";
}

TEST_F(GridCategoriesTest, AClickOnAHeaderCollapsesItAndTheKeysOpenAndCloseIt) {
  F.ClickCell(0, Grid->RowOfCategory("Input"));
  // With Input closed its three properties are gone, and Visual follows directly on the next row.
  EXPECT_EQ(Rows(3), (std::vector<std::string>{"[Input]", "[Visual]", "Color"}));
  EXPECT_FALSE(EditorShown()) << "a header has no editor";
  EXPECT_EQ(FocusedControl(), Grid);
  // The current row stays on the header throughout, so Right, Left and the plus sign all act on
  // Input.
  KeyPress(nullptr, VK_RIGHT);
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"[Input]", "Caption"}));
  KeyPress(nullptr, VK_LEFT);
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"[Input]", "[Visual]"}));
  TypeText(nullptr, "+");
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"[Input]", "Caption"}));
  EXPECT_EQ(Grid->GetRow(), 1);
}

TEST_F(GridCategoriesTest, ACollapsedGroupStaysCollapsedAcrossASelectionChange) {
  F.ClickValue("Count");
  // Closed by a call while Count, one of its rows, is current; a row that is hidden cannot stay
  // current.
  Grid->SetCategoryExpanded("Input", false);
  EXPECT_EQ(Grid->GetRow(), Grid->RowOfCategory("Input")) << "the hidden current property leaves its header current";
  // The state belongs to the category and not to the object, so the second sample starts with
  // Input closed as well.
  Grid->SetCurrentObject(&Other);
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"[Input]", "[Visual]"}));
}

TEST_F(GridCategoriesTest, TheViewBoxSwitchesToTheAlphabeticalViewAndBack) {
  F.ClickValue("Count");
  TCheckBox* box = Grid->GetViewBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->GetChecked());
  Click(box, 8, box->GetHeight() / 2);
  EXPECT_FALSE(Grid->GetCategorized());
  // The alphabetical view has no group headers and lists Color once, so the plain count of
  // properties and header holds again.
  EXPECT_EQ(Grid->GetRowCount(), Grid->GetVisibleProperties()->Count() + 1);
  EXPECT_EQ(CurrentName(), "Count");
  Click(box, 8, box->GetHeight() / 2);
  EXPECT_TRUE(Grid->GetCategorized());
  // Count moves to another row number with each switch of the view, so the check goes by name.
  EXPECT_EQ(CurrentName(), "Count");
  EXPECT_EQ(F.GetEditor()->GetText(), "3");
}

TEST_F(GridCategoriesTest, TheFilterKeepsTheGroupsThatHoldAMatch) {
  TurnOn({pgoCategories, pgoFilter});
  TypeInFilter("vis");
  // Three rows are asked for and two come back: Input and Other hold no match, so their headers
  // are hidden too.
  EXPECT_EQ(Rows(3), (std::vector<std::string>{"[Visual]", "Visible"}));
  TypeInFilter("zz");
  EXPECT_EQ(Grid->GetCellText(1, 1), "No property name contains \"viszz\"");
}

TEST(PGCategoriesTest, AClassWithoutEntriesPutsEveryNameInTheLastGroup) {
  TStringList names;
  names.Add("A");
  names.Add("B");
  // Names in a group holds indexes into the list passed in, here 0 and 1, not the texts
  // themselves.
  const std::vector<TPGGroup> groups = GroupByCategory(names, {TSample::StaticClass()});
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].Caption, kOtherCategory);
  EXPECT_EQ(groups[0].Names, (std::vector<int>{0, 1}));
  // Without names there is no group at all, not an empty last one.
  EXPECT_TRUE(GroupByCategory(TStringList(), {}).empty());
}

// ---- description pane -------------------------------------------------------------------------

class GridDescriptionTest : public GridOptionsTest {
 protected:
  void SetUp() override {
    GridOptionsTest::SetUp();
    TurnOn({pgoDescription});
  }
  TPGDescriptionPane* Pane() const { return Grid->GetDescriptionPane(); }
};

TEST_F(GridDescriptionTest, ThePaneDescribesTheCurrentPropertyWithTheHostsText) {
  // The handler answers for Count and leaves the text empty for other properties, which is how
  // Kind comes to show the text of its type.
  Grid->PGGetDescription = TPGGetDescription::Of(this, [](TObject*, TPropertyValue* APV, std::string& Text) {
    if (APV->GetPropName() == "Count") Text = "How many there are.";
  });
  F.ClickValue("Count");
  ProcessEvents();
  EXPECT_EQ(Pane()->GetTitle(), "Count");
  EXPECT_EQ(Pane()->GetTypeLine(), "Integer");
  EXPECT_EQ(Pane()->GetDescription(), "How many there are.");
  F.ClickValue("Kind");
  ProcessEvents();
  EXPECT_EQ(Pane()->GetDescription(), "One of skFirst, skSecond, skThird.") << "the type's text";
  const TRect pane = Pane()->GetBoundsRect();
  // The pane ends at the grid's lower edge, and the rows give up the room it takes.
  EXPECT_EQ(pane.Bottom, Grid->GetHeight());
  EXPECT_LE(Grid->GetCellArea().Bottom, pane.Top) << "the rows end above the pane";
}

TEST_F(GridDescriptionTest, TheHostIsAskedOncePerRowNotPerRepaint) {
  int asked = 0;
  Grid->PGGetDescription = TPGGetDescription::Of(this, [&asked](TObject*, TPropertyValue*, std::string&) { ++asked; });
  F.ClickValue("Count");
  ProcessEvents();
  // Remembered as the base for the checks below, so the test does not fix how often selecting a
  // row asks the host.
  const int once = asked;
  Grid->Repaint();
  Grid->Repaint();
  EXPECT_EQ(asked, once);
  Grid->SetCurrentObject(&Other);
  ProcessEvents();
  EXPECT_EQ(asked, once + 1) << "a new selection asks again";
}

TEST_F(GridDescriptionTest, AHostDescriptionThatFailsShowsTheDefaultText) {
  Grid->PGGetDescription = TPGGetDescription::Of(this, [](TObject*, TPropertyValue*, std::string& Text) {
    // The text is changed before the exception is thrown, so the test also shows that a
    // half-written description is dropped.
    Text = "half";
    throw Exception("no description");
  });
  F.ClickValue("Caption");
  ProcessEvents();
  EXPECT_EQ(Pane()->GetDescription(), "A text.");
  // The failure is dealt with in the grid and does not reach the application's handler.
  EXPECT_TRUE(F.Errors().empty());
}

TEST_F(GridDescriptionTest, DraggingThePanesEdgeResizesItAndTheRows) {
  const int before = Pane()->GetHeight();
  const int rowsBefore = Grid->GetClientHeight();
  // Pressed at y 1 on the edge and moved to y -40, the pointer goes up by 41 pixels. The pane
  // grows by 41 and the rows lose as much, while the lower edge stays in place.
  Press(Pane(), 20, 1);
  Move(Pane(), 20, -40);
  Release(Pane(), 20, -40);
  EXPECT_EQ(Pane()->GetHeight(), before + 41);
  EXPECT_EQ(Grid->GetClientHeight(), rowsBefore - 41);
  EXPECT_EQ(Pane()->GetBoundsRect().Bottom, Grid->GetHeight());
  // At y 10 the press is inside the pane and off its edge, so the same movement changes nothing.
  Press(Pane(), 20, 10);
  Move(Pane(), 20, -40);
  Release(Pane(), 20, -40);
  EXPECT_EQ(Pane()->GetHeight(), before + 41) << "only the edge drags";
}

// ---- expandable rows --------------------------------------------------------------------------

class GridExpandTest : public GridOptionsTest {
 protected:
  void SetUp() override {
    GridOptionsTest::SetUp();
    TurnOn({pgoExpandable});
  }
  // Where a row's expander is drawn: one step (its size and the text's indent) further in per
  // level of its path.
  TRect ExpanderBox(const std::string& Path) const {
    const TRect cell = Grid->CellRect(0, F.RowOf(Path));
    const int depth = int(std::count(Path.begin(), Path.end(), '.'));
    // The number of dots in the path is the depth. Font has none and starts 2 pixels in, while
    // Font.Style has one and starts 2 + 11 = 13 pixels in. The box is 9 by 9 and centred in the
    // height of the row.
    return Bounds(cell.Left + 2 + depth * (9 + 2), cell.Top + (cell.Height() - 9) / 2, 9, 9);
  }
  void ClickExpander(const std::string& Path) {
    const TRect box = ExpanderBox(Path);
    // Four pixels in from the corner is the middle of a 9-pixel box.
    Click(Grid, box.Left + 4, box.Top + 4);
  }
  void ClickCheckBox(const std::string& Path) {
    const TPoint centre = CheckBoxCentre(Path);
    Click(Grid, centre.X, centre.Y);
  }
  std::vector<std::string> RowsAfter(const std::string& Name, int ACount) const {
    std::vector<std::string> rows;
    // A missing cell gives an empty string, so the result has ACount entries even when the grid
    // ends earlier.
    for (int r = F.RowOf(Name) + 1; r <= F.RowOf(Name) + ACount; ++r) rows.push_back(Grid->GetCellText(0, r).value_or(""));
    return rows;
  }
};

TEST_F(GridExpandTest, ExpandingFontAndChangingItsSizeReachesBothSelectedObjects) {
  // Turned on before the second selection, so that Other joins Sample instead of replacing it.
  Grid->SetMultiSelect(true);
  Grid->SetCurrentObject(&Other);
  ClickExpander("Font");
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font"));
  EXPECT_EQ(RowsAfter("Font", 6), (std::vector<std::string>{"Color", "Height", "Name", "Pitch", "Size", "Style"}));
  // The row number is kept for the whole test, which holds because no row is opened or closed
  // after this.
  const int size = F.RowOf("Font.Size");
  EXPECT_EQ(Grid->GetCellText(1, size), std::to_string(Sample.Font->GetSize()));
  F.ClickCell(1, size);
  EXPECT_EQ(F.GetEditor()->GetText(), std::to_string(Sample.Font->GetSize()));
  F.Retype("14");
  F.Press(VK_RETURN);
  EXPECT_EQ(Sample.Font->GetSize(), 14);
  EXPECT_EQ(Other.Font->GetSize(), 14);
  EXPECT_EQ(Grid->GetCellText(1, size), "14");
  // Two objects are written, but the edit gives a single change notice.
  EXPECT_EQ(F.Changes, 1);
  // Changed behind the grid's back, so the grid needs a Refresh to see that the sizes now differ.
  Other.Font->SetSize(9);
  Grid->Refresh();
  EXPECT_EQ(Grid->GetCellText(1, size), "") << "differing sizes show no text";
}

TEST_F(GridExpandTest, ASetOpensIntoACheckBoxPerMember) {
  ClickExpander("Options");
  EXPECT_EQ(RowsAfter("Options", 2), (std::vector<std::string>{"soBold", "soWide"}));
  const int bold = F.RowOf("Options.soBold");
  EXPECT_EQ(Grid->GetCellText(1, bold), "False");
  const TRect box = CheckBoxRect(Grid->CellRect(1, bold), TCellFlow::LeftToRight);
  Click(Grid, box.Left + box.Width() / 2, box.Top + box.Height() / 2);
  // Ticking one member leaves the others alone: the sample already had soWide, and soBold is added
  // to it.
  EXPECT_EQ(Sample.Options, (TSampleOptions{soBold, soWide}));
  EXPECT_FALSE(EditorShown());
  // The click left no editor open, so the space goes to the grid and toggles the member of the
  // current row, taking soBold out again.
  KeyPress(nullptr, kKeySpace);
  EXPECT_EQ(Sample.Options, (TSampleOptions{soWide}));
  EXPECT_EQ(Grid->GetCellText(1, F.RowOf("Options")), "[soWide]");
}

TEST_F(GridExpandTest, TheExpandedStateSurvivesARefreshAndASelectionChange) {
  ClickExpander("Font");
  F.ClickCell(1, F.RowOf("Font.Size"));
  Grid->Refresh();
  // The name column holds a row's own name and not its path, so the row of Font.Size reads Size.
  EXPECT_EQ(CurrentName(), "Size");
  Grid->SetCurrentObject(&Other);
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font"));
  EXPECT_EQ(CurrentName(), "Size") << "the current sub-property stays current";
  // The current row lies inside Font, so closing Font has to move the grid to a row that is still
  // there.
  ClickExpander("Font");
  EXPECT_FALSE(Grid->GetPropertyExpanded("Font"));
  EXPECT_EQ(CurrentName(), "Font") << "its parent takes over";
}

TEST_F(GridExpandTest, ANilSubObjectOrAComponentShowsNoExpander) {
  TSample bare;
  bare.Font.reset();
  // Font is marked as open while it still has an object. The selection of bare then meets an open
  // row with nothing behind it.
  Grid->SetPropertyExpanded("Font", true);
  Grid->SetCurrentObject(&bare);
  EXPECT_EQ(Grid->GetCellText(0, F.RowOf("Font") + 1), "Icon") << "a nil Font has no rows";
  const int rows = Grid->GetRowCount();
  // Both clicks land where an expander would be drawn. The unchanged row count shows that neither
  // row opens.
  ClickExpander("Link");
  ClickExpander("Font");
  EXPECT_EQ(Grid->GetRowCount(), rows);
}

TEST_F(GridExpandTest, RightAndLeftExpandAndCollapseOnTheNames) {
  // TurnOn replaces the set, so pgoExpandable has to be named again beside pgoKeyboard.
  TurnOn({pgoExpandable, pgoKeyboard});
  // A click on the name leaves the keyboard with the grid, so the arrows act on the row and not on
  // an editor's text.
  F.ClickCell(0, F.RowOf("Font"));
  KeyPress(nullptr, VK_RIGHT);
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font"));
  KeyPress(nullptr, VK_LEFT);
  EXPECT_FALSE(Grid->GetPropertyExpanded("Font"));
  TypeText(nullptr, "+");
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font"));
}

TEST_F(GridExpandTest, FontStyleOpensIntoItsMembersAndACheckBoxMakesBothFontsBold) {
  Grid->SetMultiSelect(true);
  Grid->SetCurrentObject(&Other);
  ClickExpander("Font");
  ClickExpander("Font.Style");
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font.Style"));
  EXPECT_EQ(RowsAfter("Font.Style", 4), (std::vector<std::string>{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));
  const int bold = F.RowOf("Font.Style.fsBold");
  EXPECT_EQ(Grid->GetCellText(1, bold), "False");
  ClickCheckBox("Font.Style.fsBold");
  // The click writes a set two levels down, in Style of Font of the sample, and in the same way
  // for Other.
  EXPECT_EQ(Sample.Font->GetStyle(), TFontStyles{fsBold});
  EXPECT_EQ(Other.Font->GetStyle(), TFontStyles{fsBold});
  EXPECT_EQ(Grid->GetCellText(1, bold), "True");
  EXPECT_EQ(Grid->GetCellText(1, F.RowOf("Font.Style")), "[fsBold]");
  // One click gives one notice, however many objects and levels it goes through.
  EXPECT_EQ(F.Changes, 1);
}

TEST_F(GridExpandTest, EveryLevelIsIndentedOneStepMoreAndShowsItsExpander) {
  ClickExpander("Font");
  ClickExpander("Font.Style");
  // The first ink of a name: the same text one level down starts one step further in.
  auto inkStart = [&](int ARow) {
    // Looks at strips one pixel wide from the left and returns the offset of the first one with
    // dark pixels, or -1 if the cell has none.
    const TRect cell = Grid->CellRect(0, ARow);
    for (int x = cell.Left; x < cell.Right; ++x)
      if (InkOf(TRect{x, cell.Top + 2, x + 1, cell.Bottom - 2}) > 0) return x - cell.Left;
    return -1;
  };
  const int top = inkStart(F.RowOf("Color"));
  // Both rows read Color, so the letters cannot cause the difference. It is one step: 9 for the
  // expander and 2 for the indent.
  EXPECT_EQ(inkStart(F.RowOf("Font.Color")), top + 9 + 2);
  EXPECT_GT(InkOf(ExpanderBox("Font")), 0);
  EXPECT_GT(InkOf(ExpanderBox("Font.Style")), 0);
  EXPECT_EQ(InkOf(ExpanderBox("Font.Size")), 0) << "a number opens into nothing";
}

TEST_F(GridExpandTest, FontStyleStaysOpenAcrossARefreshASelectionChangeAndACollapseOfFont) {
  ClickExpander("Font");
  ClickExpander("Font.Style");
  // A row at the third level is made current, so the following steps check the path of the row as
  // well as its open state.
  F.ClickCell(1, F.RowOf("Font.Style.fsItalic"));
  Grid->Refresh();
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font.Style"));
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Font.Style.fsItalic"));
  Grid->SetCurrentObject(&Other);
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Font.Style.fsItalic")) << "the current row stays on its path";
  ClickExpander("Font");
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Font")) << "the collapsed row takes over";
  // Only Font was closed, yet the rows of Font.Style have to go too, which leaves the properties
  // and the header.
  EXPECT_EQ(Grid->GetRowCount(), Grid->GetVisibleProperties()->Count() + 1) << "the whole subtree hides";
  ClickExpander("Font");
  // The open state of Font.Style outlives the time its row was hidden, so opening Font brings its
  // members back without another click.
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font.Style"));
  EXPECT_EQ(RowsAfter("Font.Style", 1), (std::vector<std::string>{"fsBold"}));
}

TEST_F(GridExpandTest, LeftCollapsesAnOpenRowAndGoesUpFromAClosedOne) {
  TurnOn({pgoExpandable, pgoKeyboard});
  // Left closes an open row and otherwise goes to the parent row. Closing Font leaves Font.Style
  // marked as open, and Caption, closed and without a parent, stays where it is.
  const struct {
    const char* From;
    bool StyleOpen;
    const char* Current;  // after Left
    bool FontOpenAfter;
    bool StyleOpenAfter;
  } kCases[] = {
      {"Font.Style", true, "Font.Style", true, false},
      {"Font.Style", false, "Font", true, false},
      {"Font.Style.fsBold", true, "Font.Style", true, true},
      {"Font.Size", false, "Font", true, false},
      {"Font", true, "Font", false, true},
      {"Caption", false, "Caption", true, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.From) + (c.StyleOpen ? " with Font.Style open" : ""));
    // Set again for each case, as the one before may have closed either row. Font comes first,
    // since the rows of the nested paths are there only while it is open.
    Grid->SetPropertyExpanded("Font", true);
    Grid->SetPropertyExpanded("Font.Style", c.StyleOpen);
    F.ClickCell(0, F.RowOf(c.From));
    KeyPress(nullptr, VK_LEFT);
    EXPECT_EQ(Grid->GetRow(), F.RowOf(c.Current));
    EXPECT_EQ(Grid->GetPropertyExpanded("Font"), c.FontOpenAfter);
    EXPECT_EQ(Grid->GetPropertyExpanded("Font.Style"), c.StyleOpenAfter);
  }
}

TEST_F(GridExpandTest, ALetterJumpsToANestedRowByItsOwnName) {
  TurnOn({pgoExpandable, pgoKeyboard});
  ClickExpander("Font");
  F.ClickCell(0, F.RowOf("Font"));
  // The search starts below the current row and compares the row's own name: s finds Size and the
  // next s finds Style, although both paths begin with Font.
  TypeText(nullptr, "s");
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Font.Size"));
  TypeText(nullptr, "s");
  EXPECT_EQ(Grid->GetRow(), F.RowOf("Font.Style"));
}

class GridDeepTest : public GridExpandTest {
 protected:
  TDeep Deep;
  TDeep Twin;

  void SetUp() override {
    GridExpandTest::SetUp();
    // Replaces the sample that the base SetUp selected, as only one object can be selected until
    // the next line.
    Grid->SetCurrentObject(&Deep);
    // Turned on between the two selections, so Twin joins Deep.
    Grid->SetMultiSelect(true);
    Grid->SetCurrentObject(&Twin);
    // Both objects are selected before Outer is opened, so its rows stand for the pair.
    ClickExpander("Outer");
  }
};

TEST_F(GridDeepTest, TypingAndTickingAtTheThirdLevelReachBothObjects) {
  ClickExpander("Outer.Inner");
  EXPECT_EQ(RowsAfter("Outer.Inner", 3), (std::vector<std::string>{"Flags", "Link", "Width"}));
  // The click puts the editor on the nested row; the typed 42 then has to travel down the path in
  // each of the two objects.
  F.ClickValue("Outer.Inner.Width");
  F.Retype("42");
  F.Press(VK_RETURN);
  EXPECT_EQ(Deep.Outer->Inner->Width, 42);
  EXPECT_EQ(Twin.Outer->Inner->Width, 42);
  EXPECT_EQ(Grid->GetCellText(1, F.RowOf("Outer.Inner.Width")), "42");
  EXPECT_GT(InkOf(ExpanderBox("Outer.Inner.Flags")), 0);
  ClickExpander("Outer.Inner.Flags");
  // Flags is a set at the third level, so its members form a fourth one, each with its own check
  // box.
  ClickCheckBox("Outer.Inner.Flags.soBold");
  EXPECT_EQ(Deep.Outer->Inner->Flags, TSampleOptions{soBold});
  EXPECT_EQ(Twin.Outer->Inner->Flags, TSampleOptions{soBold});
}

TEST_F(GridDeepTest, RegressionANestedReferenceTakesTheNamedComponentInEveryObject) {
  TComponent container;
  // Owned by container, so target is freed together with it and needs no delete.
  auto* target = new TComponent(&container);
  target->SetName("Target");
  // Offers container as a place to look for components, so that a typed name can be turned into a
  // reference.
  Grid->PGGetCompInstances =
      TPGGetCompInstances::Of(nullptr, [&](TObject*, TCompList* List) { List->Add(&container); });
  ClickExpander("Outer.Inner");
  F.ClickValue("Outer.Inner.Link");
  // Typed in lower case and still matched with the component named Target.
  F.Retype("target");
  F.Press(VK_RETURN);
  EXPECT_EQ(Deep.Outer->Inner->Link, target);
  EXPECT_EQ(Twin.Outer->Inner->Link, target);
  // An empty text clears the reference in both objects.
  F.Retype("");
  F.Press(VK_RETURN);
  EXPECT_EQ(Deep.Outer->Inner->Link, nullptr);
  EXPECT_EQ(Twin.Outer->Inner->Link, nullptr);
  // The handler refers to the local container, so it is taken off before container goes out of
  // scope.
  Grid->PGGetCompInstances = nullptr;
}

TEST_F(GridDeepTest, ASubObjectThatHoldsItselfShowsNoExpanderAndNoEndlessRows) {
  EXPECT_EQ(RowsAfter("Outer", 2), (std::vector<std::string>{"Inner", "Self"}));
  EXPECT_EQ(InkOf(ExpanderBox("Outer.Self")), 0);
  const int rows = Grid->GetRowCount();
  ClickExpander("Outer.Self");
  EXPECT_FALSE(Grid->GetPropertyExpanded("Outer.Self"));
  // Opened by a call this time, which does not depend on an expander. The unchanged row count
  // shows that the reference back to itself ends there.
  Grid->SetPropertyExpanded("Outer.Self", true);
  EXPECT_EQ(Grid->GetRowCount(), rows) << "asked to open, it has no rows";
}

TEST_F(GridDeepTest, TheSubObjectDialogOfANestedRowWritesAtItsPathForEveryObject) {
  F.ClickValue("Outer.Inner");
  // Prepared before the click below: a modal dialog holds up the caller until it closes, so the
  // steps have to be in place first.
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmClassPropList>(f);
    ASSERT_NE(form, nullptr);
    // The names are counted from 0 and the header is row 0, so the row is the index plus 1.
    const TRect r = form->Grid->CellRect(1, form->Grid->GetVisibleProperties()->IndexOf("Width") + 1);
    Click(form->Grid, r.Left + 5, r.Top + 5);
    KeyPress(nullptr, 'A', {ssCtrl});
    TypeText(nullptr, "7");
    KeyPress(nullptr, VK_RETURN);
    // Cancel merely closes the dialog here. Return has already written the 7 by then, so it stays
    // in both objects.
    Click(form->BtnCancel, 10, 10);
  });
  const TRect b = F.GetEditor()->ButtonRect();
  Click(F.GetEditor(), b.Left + b.Width() / 2, b.Top + b.Height() / 2);
  EXPECT_EQ(Deep.Outer->Inner->Width, 7);
  EXPECT_EQ(Twin.Outer->Inner->Width, 7);
}

// ---- check boxes ------------------------------------------------------------------------------

TEST_F(GridOptionsTest, ACheckBoxTogglesWithTheMouseAndSpaceForEverySelectedObject) {
  TurnOn({pgoCheckBoxes});
  // Turned on before Other is selected, so that one click has both samples to write to.
  Grid->SetMultiSelect(true);
  Grid->SetCurrentObject(&Other);
  const TPoint box = CheckBoxCentre("Visible");
  Click(Grid, box.X, box.Y);
  EXPECT_FALSE(Sample.Visible);
  EXPECT_FALSE(Other.Visible);
  EXPECT_EQ(CurrentName(), "Visible");
  EXPECT_FALSE(EditorShown()) << "the check box is the editor";
  EXPECT_EQ(FocusedControl(), Grid);
  // The grid kept the focus and the current row after the click, so the space toggles the same
  // check box back.
  KeyPress(nullptr, kKeySpace);
  EXPECT_TRUE(Sample.Visible);
  EXPECT_TRUE(Other.Visible);
  // The click and the space give one notice each, although two objects change every time.
  EXPECT_EQ(F.Changes, 2);
}

TEST_F(GridOptionsTest, APressBesideTheCheckBoxOnlySelectsTheRow) {
  TurnOn({pgoCheckBoxes});
  const TRect cell = Grid->CellRect(1, F.RowOf("Visible"));
  // Five pixels from the right end is beside the box, which stands at the left of the cell.
  Click(Grid, cell.Right - 5, cell.Top + cell.Height() / 2);
  EXPECT_TRUE(Sample.Visible);
  EXPECT_EQ(CurrentName(), "Visible");
  F.ClickValue("Count");
  EXPECT_TRUE(EditorShown()) << "other rows keep their editor";
}

TEST_F(GridOptionsTest, ACheckBoxIsDrawnCheckedForTrue) {
  TurnOn({pgoCheckBoxes});
  // Moves the current row away, so that Visible is drawn as an ordinary row.
  F.ClickValue("Count");
  ProcessEvents();
  const TRect box = CheckBoxRect(Grid->CellRect(1, F.RowOf("Visible")), TCellFlow::LeftToRight);
  EXPECT_TRUE(ShowsColour(box, clWindowText)) << "the check mark";
  // Set in the object directly, so the grid has to be refreshed to read it again.
  Sample.Visible = false;
  Grid->Refresh();
  ProcessEvents();
  // Two pixels are taken off each side to leave out the frame of the box, so only a check mark
  // could show the colour.
  const TRect inner = Rect(box.Left + 2, box.Top + 2, box.Right - 2, box.Bottom - 2);
  EXPECT_FALSE(ShowsColour(inner, clWindowText));
  EXPECT_EQ(Grid->GetCellText(1, F.RowOf("Visible")), "False") << "the text stays the value's";
}

// ---- swatches ---------------------------------------------------------------------------------

TEST_F(GridOptionsTest, AColourShowsASwatchLeftOfItsText) {
  F.ClickValue("Count");
  ProcessEvents();
  const TRect cell = Grid->CellRect(1, F.RowOf("Color"));
  // The same rectangle is looked at without the option, with it and with two objects. Red has to
  // be absent, then present, then absent again.
  const TRect swatch = Rect(cell.Left, cell.Top + 3, cell.Left + SwatchWidth(cell), cell.Bottom - 3);
  EXPECT_FALSE(ShowsColour(swatch, clRed));
  TurnOn({pgoColorSwatches});
  EXPECT_TRUE(ShowsColour(swatch, clRed));
  Grid->SetMultiSelect(true);
  // Given its colour before it joins the selection, so the two samples differ from the start.
  Other.Color = clBlue;
  Grid->SetCurrentObject(&Other);
  ProcessEvents();
  EXPECT_FALSE(ShowsColour(swatch, clRed)) << "differing colours show no swatch";
  EXPECT_FALSE(ShowsColour(swatch, clBlue));
}

TEST_F(GridOptionsTest, TheEditorShowsTheSwatchOfTheTypedColour) {
  TurnOn({pgoColorSwatches});
  F.ClickValue("Color");
  TPGEditor* editor = F.GetEditor();
  ASSERT_TRUE(editor->GetSwatch());
  ProcessEvents();
  // In the editor's own coordinates, where the swatch begins at x 0. Three pixels are left out at
  // the top and bottom.
  const TRect swatch = Rect(0, 3, SwatchWidth(editor->GetClientRect()), editor->GetHeight() - 3);
  auto editorShows = [&](TColor Colour) { return ControlShows(editor, swatch, Colour); };
  EXPECT_TRUE(editorShows(clRed));
  // Typed and not committed: the swatch has to follow the text in the editor, not the colour in
  // the object.
  F.Retype("clBlue");
  ProcessEvents();
  EXPECT_TRUE(editorShows(clBlue)) << "the swatch follows the typing";
  // Escape takes the typed clBlue back before the editor moves on to another row.
  F.Press(VK_ESCAPE);
  F.ClickValue("Count");
  EXPECT_FALSE(editor->GetSwatch());
  // The editor returns to the Color row, so that the option is turned off while the swatch is in
  // use.
  F.ClickValue("Color");
  TurnOn({});
  EXPECT_FALSE(editor->GetSwatch()) << "turning the option off takes the swatch away";
}

TEST_F(GridOptionsTest, TheColourListShowsASwatchBesideEachName) {
  TurnOn({pgoColorSwatches});
  const TRect item = DropColourListAt("clLime");
  TEnumPopupListbox* list = F.GetEditor()->GetPickList();
  const TScreenImage image(list);
  bool lime = false;
  // One line of pixels across the left end of the entry at half its height is enough to meet a
  // filled swatch.
  for (int x = item.Left; x < item.Left + SwatchWidth(item); ++x)
    lime = lime || image.At(x, item.Top + item.Height() / 2) == (uint32_t(clLime) & 0xFFFFFF);
  EXPECT_TRUE(lime);
  KeyPress(nullptr, VK_ESCAPE);
  F.ClickValue("Kind");
  // The rows share one list, so the drawing set up for colours must not stay on when Kind loads
  // its entries.
  EXPECT_FALSE(list->OnDrawItem) << "other lists draw their plain names";
}

// ---- bold changed values ----------------------------------------------------------------------

TEST_F(GridOptionsTest, AValueChangedFromItsDefaultIsBold) {
  // BevelWidth of a new panel reads 1, and BorderWidth is set to 1 below. The texts are then equal
  // and only one of them differs from its default, so the ink can differ through the weight alone.
  auto* panel = new TPanel(F.GetForm());
  Grid->SetCurrentObject(panel);
  TurnOn({pgoBoldChanged});
  F.ClickValue("BorderWidth");
  F.Retype("1");
  F.Press(VK_RETURN);
  // Makes sure that the edit was accepted before the two cells are compared.
  ASSERT_EQ(F.Errors(), std::vector<std::string>{});
  // Takes the editor off BorderWidth, so the grid itself draws both cells.
  F.ClickValue("Alignment");
  ProcessEvents();
  // Both cells read "1"; the changed one has more ink.
  const TRect changed = Grid->CellRect(1, F.RowOf("BorderWidth"));
  const TRect untouched = Grid->CellRect(1, F.RowOf("BevelWidth"));
  EXPECT_EQ(Grid->GetCellText(1, F.RowOf("BorderWidth")), "1");
  EXPECT_EQ(Grid->GetCellText(1, F.RowOf("BevelWidth")), "1");
  // Bold strokes are wider, so the same digit covers more dark pixels.
  EXPECT_GT(InkOf(changed), InkOf(untouched));
  Grid->SetPGOptions({});
  ProcessEvents();
  EXPECT_EQ(InkOf(changed), InkOf(untouched)) << "without the option nothing is bold";
}

// ---- hints ------------------------------------------------------------------------------------

TEST_F(GridOptionsTest, ALongHintShowsWholeUnderThePointer) {
  TurnOn({pgoValueHints});
  auto* button = new TButton(F.GetForm());
  // A text this long does not fit into the column, which is the condition for the hint. The end
  // mark shows that the caption is not cut off.
  const std::string hint(120, 'h');
  button->SetHint(hint + " end");
  Grid->SetCurrentObject(button);
  F.ClickValue("Left");
  const TRect cell = Grid->CellRect(1, F.RowOf("Hint"));
  Move(Grid, cell.Left + 10, cell.Top + cell.Height() / 2);
  THintWindow* window = Grid->GetValueHint();
  ASSERT_TRUE(window->GetVisible());
  EXPECT_EQ(window->GetCaption(), hint + " end");
  EXPECT_TRUE(IsFloatingWindowShown(window));
  // Compared with the width of the 120 letters alone, which leaves the exact margins of the window
  // open.
  EXPECT_GE(window->GetWidth(), Grid->GetCanvas()->TextWidth(hint));
  const TRect shortCell = Grid->CellRect(1, F.RowOf("Top"));
  // Top holds a short number, so moving there has to hide the window again.
  Move(Grid, shortCell.Left + 10, shortCell.Top + shortCell.Height() / 2);
  EXPECT_FALSE(window->GetVisible()) << "a value that fits needs no hint";
}

// ---- high DPI ---------------------------------------------------------------------------------

TEST_F(GridOptionsTest, WithHighDpiTheRowsAndTheirPartsGrowWithTheFont) {
  Grid->GetFont()->SetHeight(-26);
  // The change of font is let through before the height is read, so the next line really tests a
  // grid that knows the larger font.
  ProcessEvents();
  EXPECT_EQ(Grid->GetDefaultRowHeight(), 18) << "without the option the rows keep their height";
  TurnOn({pgoHighDpi, pgoCheckBoxes, pgoFilter});
  const int row = Grid->GetDefaultRowHeight();
  EXPECT_GE(row, 30);
  // Parts grow in proportion to the row: a row of 30 asks for at least 22 * 30 / 18 - 1 = 35
  // pixels here. The 1 allows for rounding.
  EXPECT_GE(Grid->GetFilterBox()->GetHeight(), 22 * row / 18 - 1);
  // The taller rows may push Visible out of view, and a cell that is not shown has no rectangle to
  // measure.
  Grid->SetTopRow(F.RowOf("Visible"));
  const TRect box = CheckBoxRect(Grid->CellRect(1, F.RowOf("Visible")), TCellFlow::LeftToRight);
  // The same proportion for the check box of 13 pixels: a row of 30 asks for at least 20.
  EXPECT_GE(box.Width(), 13 * row / 18 - 1);
  EXPECT_GT(F.GetEditor()->GetButtonWidth(), GetSystemMetrics(SM_CXVSCROLL)) << "the editor's button too";
  // With the option still on, a small font returns to the base sizes: 18 is the lower limit of the
  // row height.
  Grid->GetFont()->SetHeight(-11);
  ProcessEvents();
  EXPECT_EQ(Grid->GetDefaultRowHeight(), 18) << "a small font never shrinks them";
  EXPECT_EQ(F.GetEditor()->GetButtonWidth(), GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(GridOptionsTest, WithHighDpiTheGrabHandlesGrowWithTheFontAndResizeAsTheSmallOnes) {
  TForm design(nullptr);
  design.SetBounds(400, 40, 300, 200);
  auto* panel = new TPanel(&design);
  panel->SetParent(&design);
  panel->SetCaption("");
  panel->SetBounds(20, 30, 100, 50);
  design.Show();
  TurnOn({pgoHighDpi});
  Grid->SetCurrentObject(panel);
  ProcessEvents();
  // Finds a handle by its tag. The tags 0 to 7 run clockwise from the top left corner, so 4 is the
  // bottom right one. It is looked up on each call, so the test holds no pointer to a shape across
  // a change.
  const auto handle = [&](int Tag) {
    TBlocks* blocks = Grid->DataList->Items(0)->GetBlocks();
    for (int i = 0; i < blocks->ComponentCount(); ++i)
      if (auto* shape = As<TShape>(blocks->Components(i)); shape != nullptr && shape->GetTag() == Tag) return shape;
    // The cast gives both return statements the same type, which the deduced return type of the
    // lambda requires.
    return static_cast<TShape*>(nullptr);
  };
  // The panel from 20, 30 with a size of 100 by 50 ends at 120, 80. A 5x5 handle centred there
  // starts 2 pixels before, at 118, 78.
  ASSERT_EQ(handle(4)->GetBoundsRect(), Bounds(118, 78, 5, 5)) << "the grid's own font keeps them small";

  // Measured before the font changes, as the base for the doubling checked below.
  const int line = Grid->GetCanvas()->TextHeight("Ag");
  Grid->GetFont()->SetHeight(-23);
  ProcessEvents();
  // The sizes of 10 below rest on a factor of exactly 2, so the test stops here if the font does
  // not give it.
  ASSERT_EQ(Grid->GetCanvas()->TextHeight("Ag"), 2 * line) << "the font doubles the line";
  // Each centred where its 5x5 one is centred: on the panel's corners and edge midpoints.
  const TPoint centres[8] = {{20, 30}, {70, 30}, {120, 30}, {120, 55}, {120, 80}, {70, 80}, {20, 80}, {20, 55}};
  // A handle of 10 pixels starts 5 before its centre: the one at 120, 80 is at 115, 75.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(handle(i)->GetBoundsRect(), Bounds(centres[i].X - 5, centres[i].Y - 5, 10, 10)) << i;

  // The far corner of the bottom-right handle, which lies beyond a 5x5 one.
  Drag(handle(4), 9, 9, 10, 5);
  // The drag of 10 to the right and 5 down turns 100 by 50 into 110 by 55, with the top left
  // corner in place.
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(20, 30, 110, 55));
  // The panel's corner is now at 130, 85, and the large handle starts 5 pixels before it.
  EXPECT_EQ(handle(4)->GetBoundsRect(), Bounds(125, 80, 10, 10));
  TurnOn({});
  // Without the option the handle is small again but stays on the same corner: 130 - 2 and 85 - 2.
  EXPECT_EQ(handle(4)->GetBoundsRect(), Bounds(128, 83, 5, 5));
}

// ---- right to left ----------------------------------------------------------------------------

// A grid laid out right to left, its editor on a row that the tests leave alone.
class GridRightToLeftTest : public GridOptionsTest {
 protected:
  // Wide enough for a check box, a swatch or an expander, narrower than the room before a text.
  static constexpr int kEdge = 12;

  void SetUp() override {
    GridOptionsTest::SetUp();
    // Set after the base SetUp, so the grid is mirrored while it already shows an object.
    Grid->SetBiDiMode(bdRightToLeft);
    F.ClickValue("Count");
  }
  // Both short of the bevel of a fixed cell.
  static TRect LeftEdge(const TRect& Cell) { return Rect(Cell.Left + 2, Cell.Top + 2, Cell.Left + kEdge, Cell.Bottom - 2); }
  // Both strips are 10 pixels wide: they start 2 pixels in from the edge and end at kEdge.
  static TRect RightEdge(const TRect& Cell) { return Rect(Cell.Right - kEdge, Cell.Top + 2, Cell.Right - 2, Cell.Bottom - 2); }
  static int MiddleOf(const TRect& Cell) { return Cell.Top + Cell.Height() / 2; }
};

TEST_F(GridRightToLeftTest, CheckBoxesSwatchesAndExpandersStartFromTheCellsRightEdge) {
  const struct {
    const char* part;
    int col;
    const char* row;
    TColor colour;
  } parts[] = {{"check box", 1, "Visible", clWindowText}, {"swatch", 1, "Color", clRed}, {"expander", 0, "Font", clWindowText}};
  // Left to right comes first although SetUp has mirrored the grid, so each part is seen at both
  // ends and the switch between them is tested too.
  for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    Grid->SetBiDiMode(mode);
    TurnOn({pgoCheckBoxes, pgoColorSwatches, pgoExpandable});
    for (const auto& c : parts) {
      const TRect cell = Grid->CellRect(c.col, F.RowOf(c.row));
      const bool fromRight = mode == bdRightToLeft;
      // Each part has to show at its own end and be absent at the other, so a part drawn at both
      // ends fails.
      EXPECT_TRUE(ShowsColour(fromRight ? RightEdge(cell) : LeftEdge(cell), c.colour)) << c.part << " " << mode;
      EXPECT_FALSE(ShowsColour(fromRight ? LeftEdge(cell) : RightEdge(cell), c.colour)) << c.part << " " << mode;
    }
  }
}

TEST_F(GridRightToLeftTest, TextsEndAtTheRightBesideTheirPartsWithTheMatchHighlightedThere) {
  TurnOn({pgoColorSwatches, pgoFilter});
  TypeInFilter("o");
  ProcessEvents();
  const TRect value = Grid->CellRect(1, F.RowOf("Color"));
  // Counted from the right edge: the swatch comes first, then a gap of 2 pixels, and the text ends
  // there.
  const int textRight = value.Right - 2 - SwatchWidth(value);
  const int textWidth = Grid->GetCanvas()->TextWidth("clRed");
  EXPECT_GT(PixelsOtherThan(Grid, Rect(textRight - textWidth, value.Top, textRight, value.Bottom), clWindow), 0);
  // Checks that nothing is drawn left of the text. One pixel is left out, so the edge of the first
  // letter does not count.
  EXPECT_EQ(PixelsOtherThan(Grid, Rect(value.Left, value.Top, textRight - textWidth - 1, value.Bottom), clWindow), 0);
  EXPECT_EQ(PixelsOtherThan(Grid, Rect(textRight + 1, value.Top, value.Right - SwatchWidth(value), value.Bottom), clWindow), 0)
      << "the text ends left of the swatch";

  // Typed on in the same box, which makes the filter ount and leaves Count.
  TypeText(nullptr, "unt");
  ProcessEvents();
  const TRect name = Grid->CellRect(0, F.RowOf("Count"));
  // The match is the end of the name, so its left side is found by going back its width from the
  // right margin.
  const int matchLeft = name.Right - 2 - Grid->GetCanvas()->TextWidth("ount");
  EXPECT_TRUE(ShowsColour(Rect(matchLeft + 1, name.Top + 1, name.Right - 2, name.Bottom - 1), clHighlight));
  EXPECT_FALSE(ShowsColour(Rect(name.Left, name.Top + 1, matchLeft - 1, name.Bottom - 1), clHighlight));
}

TEST_F(GridRightToLeftTest, AClickOnTheMirroredCheckBoxTogglesAndCommits) {
  TurnOn({pgoCheckBoxes});
  const TRect cell = Grid->CellRect(1, F.RowOf("Visible"));
  // Left to right the check box would be near this point. Mirrored, the click just makes the row
  // current.
  Click(Grid, cell.Left + 8, MiddleOf(cell));
  EXPECT_TRUE(Sample.Visible) << "the left end holds no check box right to left";
  EXPECT_EQ(CurrentName(), "Visible");
  Click(Grid, cell.Right - 8, MiddleOf(cell));
  EXPECT_FALSE(Sample.Visible);
  // Two clicks but one notice: the one that missed the box changed nothing.
  EXPECT_EQ(F.Changes, 1);
}

TEST_F(GridRightToLeftTest, AClickOnTheMirroredExpanderOpensAndClosesIt) {
  TurnOn({pgoExpandable});
  const TRect cell = Grid->CellRect(0, F.RowOf("Font"));
  // Both clicks are 6 pixels in from an edge. The left one, where the expander stands in the
  // normal layout, must do nothing.
  Click(Grid, cell.Left + 6, MiddleOf(cell));
  EXPECT_FALSE(Grid->GetPropertyExpanded("Font"));
  Click(Grid, cell.Right - 6, MiddleOf(cell));
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font"));
  const TRect child = Grid->CellRect(0, F.RowOf("Font.Size"));
  // The strip at the right is the empty indent of the child row, so it shows plain button face.
  EXPECT_EQ(PixelsOtherThan(Grid, RightEdge(child), clBtnFace), 0) << "a child row is indented from the right";
  Click(Grid, cell.Right - 6, MiddleOf(cell));
  EXPECT_FALSE(Grid->GetPropertyExpanded("Font"));
}

TEST_F(GridRightToLeftTest, ANestedExpanderIsIndentedOneStepFromTheRight) {
  TurnOn({pgoExpandable});
  Grid->SetPropertyExpanded("Font", true);
  const TRect cell = Grid->CellRect(0, F.RowOf("Font.Style"));
  Click(Grid, cell.Right - 6, MiddleOf(cell));
  EXPECT_FALSE(Grid->GetPropertyExpanded("Font.Style")) << "the step of its depth holds no expander";
  // From the right: 2 for the margin, 9 + 2 for the step of one level and 4 to the middle of the
  // expander. The click before this one, 6 pixels in, ended in that step.
  Click(Grid, cell.Right - 2 - (9 + 2) - 4, MiddleOf(cell));
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font.Style"));
}

TEST_F(GridRightToLeftTest, LeftExpandsAndRightCollapsesAsTheyMoveAlongTheColumns) {
  TurnOn({pgoExpandable, pgoKeyboard});
  F.ClickCell(0, F.RowOf("Font"));
  // Mirrored, the child rows are indented to the left, so Left is the key that goes in and Right
  // the one that comes out.
  KeyPress(nullptr, VK_LEFT);
  EXPECT_TRUE(Grid->GetPropertyExpanded("Font"));
  KeyPress(nullptr, VK_RIGHT);
  EXPECT_FALSE(Grid->GetPropertyExpanded("Font"));
}

TEST_F(GridRightToLeftTest, ACategoryHeaderShowsItsExpanderAndCaptionFromTheRight) {
  TurnOn({pgoCategories});
  const TRect header = Grid->CellRect(0, Grid->RowOfCategory("Other"));
  EXPECT_TRUE(ShowsColour(RightEdge(header), clWindowText));
  // The caption is short, so the left end of the header has to be plain button face.
  EXPECT_EQ(PixelsOtherThan(Grid, LeftEdge(header), clBtnFace), 0);
}

TEST_F(GridRightToLeftTest, TheEditorShowsItsSwatchAtTheRightAndItsTextBesideIt) {
  TurnOn({pgoColorSwatches});
  F.ClickValue("Color");
  TPGEditor* editor = F.GetEditor();
  ProcessEvents();
  const TRect client = editor->GetClientRect();
  const int swatch = SwatchWidth(client);
  EXPECT_TRUE(ControlShows(editor, Rect(client.Right - swatch, 3, client.Right, client.Bottom - 3), clRed));
  // The text ends 2 pixels left of the swatch, the same gap that the cell leaves.
  const int textRight = client.Right - swatch - 2;
  const int textWidth = Grid->GetCanvas()->TextWidth("clRed");
  EXPECT_GT(PixelsOtherThan(editor, Rect(textRight - textWidth, 3, textRight, client.Bottom - 3), clWindow), 0);
  // Mirrored, the button is at the left end, so the stretch between it and the text has to be
  // empty. A text aligned to the left would show up there.
  const int buttonRight = editor->GetButtonWidth();
  EXPECT_EQ(PixelsOtherThan(editor, Rect(buttonRight + 2, 3, textRight - textWidth - 4, client.Bottom - 3), clWindow), 0)
      << "the text is right-aligned as the cell draws it";
}

TEST_F(GridRightToLeftTest, TheColourListShowsItsSwatchesAtTheRight) {
  TurnOn({pgoColorSwatches});
  const TRect item = DropColourListAt("clLime");
  const TEnumPopupListbox* list = F.GetEditor()->GetPickList();
  // The strip at the right has to show the colour and the one at the left must not, so a list that
  // was not mirrored fails both checks.
  EXPECT_TRUE(ControlShows(list, Rect(item.Right - SwatchWidth(item), item.Top, item.Right, item.Bottom), clLime));
  EXPECT_FALSE(ControlShows(list, Rect(item.Left, item.Top, item.Left + SwatchWidth(item), item.Bottom), clLime));
  KeyPress(nullptr, VK_ESCAPE);
}

TEST_F(GridRightToLeftTest, AHintCoversItsCellFromTheRightEdge) {
  TurnOn({pgoValueHints});
  auto* button = new TButton(F.GetForm());
  button->SetHint(std::string(120, 'h'));
  Grid->SetCurrentObject(button);
  F.ClickValue("Left");
  const TRect cell = Grid->CellRect(1, F.RowOf("Hint"));
  Move(Grid, cell.Right - 10, MiddleOf(cell));
  THintWindow* window = Grid->GetValueHint();
  ASSERT_TRUE(window->GetVisible());
  // The hint is a window of its own and placed on the screen, so the cell's right edge is
  // converted before the two are compared.
  EXPECT_EQ(window->GetLeft() + window->GetWidth(), Grid->ClientToScreen(TPoint{cell.Right, cell.Top}).X);
}

TEST_F(GridRightToLeftTest, TheDescriptionAndTheFilterWriteFromTheRight) {
  TurnOn({pgoDescription, pgoFilter});
  // Gives the box a single letter to draw, short enough to stay within one half of its width.
  TypeInFilter("o");
  ProcessEvents();
  const TWinControl* parts[] = {Grid->GetDescriptionPane(), Grid->GetFilterBox()};
  for (const TWinControl* part : parts) {
    const int w = part->GetClientWidth(), h = part->GetClientHeight();
    // The left half has to be empty and the right half must not be. The margins of 4 and 6 pixels
    // keep the borders and the pane's edge out of the count.
    EXPECT_EQ(PixelsOtherThan(part, Rect(4, 6, w / 2, h - 4), part->GetColor()), 0) << part->ClassName();
    EXPECT_GT(PixelsOtherThan(part, Rect(w / 2, 6, w - 4, h - 4), part->GetColor()), 0) << part->ClassName();
  }
}

TEST_F(GridRightToLeftTest, TheHeaderStripLeavesTheScrollBarOnTheLeftFree) {
  TurnOn({pgoFilter, pgoCategories});
  // A lower form no longer has room for all the rows, which brings up the scroll bar that this
  // test needs.
  F.GetForm()->SetHeight(300);
  ProcessEvents();
  const TRect area = Grid->GetCellArea();
  ASSERT_GT(area.Left, 0) << "the rows' scroll bar is at the left";
  TEdit* filter = Grid->GetFilterBox();
  EXPECT_EQ(filter->GetLeft() + filter->GetWidth(), area.Right) << "the filter box starts at the right";
  // From left to right the strip holds the view box and then the filter box, without a gap and
  // within the area of the cells.
  EXPECT_EQ(Grid->GetViewBox()->GetLeft(), area.Left) << "the view box ends the strip at the left";
  EXPECT_EQ(Grid->GetViewBox()->GetLeft() + Grid->GetViewBox()->GetWidth(), filter->GetLeft());
}

// ---- keyboard ---------------------------------------------------------------------------------

class GridKeyboardTest : public GridOptionsTest {
 protected:
  TButton* Before = nullptr;
  TButton* After = nullptr;
  void SetUp() override {
    GridOptionsTest::SetUp();
    Before = new TButton(F.GetForm());
    Before->SetParent(F.GetForm());
    // Before goes to the front of the tab order, and After, created last, comes behind the grid.
    // The tests rely on the order Before, grid, After.
    Before->SetTabOrder(0);
    After = new TButton(F.GetForm());
    After->SetParent(F.GetForm());
    // A grid that fills the form would cover the buttons, so it gets a fixed place between the
    // two.
    Grid->SetAlign(alNone);
    Grid->SetBounds(0, 30, 300, 400);
    Before->SetBounds(0, 0, 60, 25);
    After->SetBounds(0, 440, 60, 25);
    ProcessEvents();
  }
  int LastRow() const { return Grid->GetRowCount() - 1; }
};

TEST_F(GridKeyboardTest, WithoutTheOptionTabStaysInTheGrid) {
  // From the last row Tab goes round to row 1 and keeps the focus in the editor.
  Grid->SetRow(LastRow());
  F.GetEditor()->SetFocus();
  KeyPress(nullptr, VK_TAB);
  EXPECT_EQ(Grid->GetRow(), 1);
  EXPECT_EQ(FocusedControl(), F.GetEditor());
}

TEST_F(GridKeyboardTest, TabAndShiftTabLeaveTheGridAtItsEnds) {
  TurnOn({pgoKeyboard});
  // Starts one row before the end, so the first Tab still moves inside the grid and the second one
  // leaves it.
  Grid->SetRow(LastRow() - 1);
  F.GetEditor()->SetFocus();
  KeyPress(nullptr, VK_TAB);
  EXPECT_EQ(Grid->GetRow(), LastRow());
  KeyPress(nullptr, VK_TAB);
  EXPECT_EQ(FocusedControl(), After);
  // Shift+Tab is tried from the first row, where there is no row above to go to.
  Grid->SetRow(1);
  F.GetEditor()->SetFocus();
  KeyPress(nullptr, VK_TAB, {ssShift});
  EXPECT_EQ(FocusedControl(), Before);
}

TEST_F(GridKeyboardTest, TheFilterBoxIsPartOfTheCycle) {
  TurnOn({pgoKeyboard, pgoFilter});
  Grid->SetRow(1);
  F.GetEditor()->SetFocus();
  // Going backwards, the filter box comes between the first row and the control before the grid.
  KeyPress(nullptr, VK_TAB, {ssShift});
  EXPECT_EQ(FocusedControl(), Grid->GetFilterBox());
  KeyPress(nullptr, VK_TAB, {ssShift});
  EXPECT_EQ(FocusedControl(), Before);
  Grid->GetFilterBox()->SetFocus();
  KeyPress(nullptr, VK_TAB);
  // Going forwards from the box leads to the editor on the current row, which has stayed at 1.
  EXPECT_EQ(FocusedControl(), F.GetEditor());
  EXPECT_EQ(Grid->GetRow(), 1);
}

TEST_F(GridKeyboardTest, ALetterOnTheNamesJumpsToTheNextPropertyStartingWithIt) {
  TurnOn({pgoKeyboard});
  F.ClickCell(0, F.RowOf("Anything"));
  EXPECT_EQ(FocusedControl(), Grid);
  // The same letter goes on from the current row: Caption, Color and then Count. The capital C at
  // the end counts as the same letter.
  TypeText(nullptr, "c");
  EXPECT_EQ(CurrentName(), "Caption");
  TypeText(nullptr, "c");
  EXPECT_EQ(CurrentName(), "Color");
  TypeText(nullptr, "C");
  EXPECT_EQ(CurrentName(), "Count");
  EXPECT_EQ(FocusedControl(), Grid) << "the keyboard stays on the names";
  // The letters were taken as jumps and not typed into a value.
  EXPECT_EQ(Sample.Count, 3);
}

}  // namespace
}  // namespace zedra::test
