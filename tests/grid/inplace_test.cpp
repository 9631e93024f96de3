// The property grid's in-place editor as a person uses it: keys, the drop-down list and its
// search, the button, double-clicks, focus loss, cancel mode and the right-to-left layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "grid/untInplace.h"
#include "grid/untPropertyGrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "tests/grid/grid_fixtures.h"
#include "tests/grid/grid_form.h"
#include "tests/support/gui.h"

namespace zedra::test {
namespace {

// A property grid whose rows are set up by the test: each row gives the editor its style,
// choices and dialog, and every commit is recorded as "row=text".
class TEditorGrid : public TCustomPropertyGrid {
  ZEDRA_CLASS(TEditorGrid, TCustomPropertyGrid)

  struct TRow {
    std::string Name;
    TMyEditStyle Style = esSimple;
    std::vector<std::string> Choices;
    std::string Text;
    bool HasDialog = false;
    bool DialogOnDoubleClick = false;
  };

  explicit TEditorGrid(TComponent* AOwner) : TCustomPropertyGrid(AOwner) {}

  std::vector<TRow> Rows;  // grid row r shows Rows[r - 1]
  std::vector<std::string> Commits;
  // A text that the write path refuses, as a property refuses a text it cannot convert.
  std::string Refused;
  // What the dialog answers, and how often it ran.
  std::string DialogText;
  TModalResult DialogResult = mrOk;
  int DialogRuns = 0;

  void SetRows(std::vector<TRow> Value) {
    Rows = std::move(Value);
    // One row more than Rows has, as row 0 is the header: five rows give a row count of 6.
    SetRowCount(int(Rows.size()) + 1);
    Refresh();
  }

  // Stands in for a property write. A refused text throws before anything is recorded, so Commits
  // and the row's text keep their old contents.
  void InternalSetPVValue(const std::string& Value) override {
    // An empty Refused refuses nothing, so an empty text can still be committed.
    if (!Refused.empty() && Value == Refused)
      throw EConvertError("'" + Value + "' is not a valid value");
    // The row is taken from the grid at the moment of the write: World written on row 2 is
    // recorded as 2=World.
    Commits.push_back(std::to_string(GetRow()) + "=" + Value);
    Rows[size_t(GetRow() - 1)].Text = Value;
    GetInplaceEditor()->SetValueChanged(true);
    Invalidate();
  }

  // Answers at once, without a window. The text is handed over whatever the result is, so a test
  // can tell a text that is shown from one that is committed.
  void RunDialog(std::string& AText, TModalResult& AResult) {
    ++DialogRuns;
    AText = DialogText;
    AResult = DialogResult;
  }

 protected:
  // Reading the text also sets the editor up: style, choices and dialog of the row are loaded here
  // before its text is returned.
  std::string GetEditText(int ACol, int ARow) override {
    TPGEditor* editor = GetInplaceEditor();
    // Reset before the range check, so that the header or a row without a dialog does not keep the
    // dialog and style of the cell loaded before it.
    editor->SetFunc = nullptr;
    editor->SetEditStyle(esSimple);
    // Column 1 holds the values. ARow - 1 is a valid index only for rows 1 to Rows.size().
    if (ACol != 1 || ARow < 1 || ARow > int(Rows.size())) return {};
    const TRow& row = Rows[size_t(ARow - 1)];
    editor->SetEditStyle(row.Style);
    // The item list is reused from row to row, so the choices of the previous row have to go
    // first.
    editor->GetItems()->Clear();
    for (const std::string& choice : row.Choices) editor->GetItems()->Add(choice);
    if (row.HasDialog) editor->SetFunc = TSetFunc::Of<&TEditorGrid::RunDialog>(this);
    editor->SetDialogOnDoubleClick(row.DialogOnDoubleClick);
    return row.Text;
  }

  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override {
    // The header and rows past the end have no entry in Rows, so they go to the base class before
    // Rows is indexed.
    if (ARow == 0 || ARow > int(Rows.size())) {
      inherited::DrawCell(ACol, ARow, ARect, AState);
      return;
    }
    const TRow& row = Rows[size_t(ARow - 1)];
    GetCanvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, ACol == 0 ? row.Name : row.Text);
  }
};

ZEDRA_REGISTER_CLASS(TEditorGrid, "inplace_test")

const std::vector<std::string> kKinds = {"skFirst", "skSecond", "skThird"};

// Rows: 1 a pick list of kinds, 2 plain text, 3 a dialog button, 4 a pick list with a dialog on
// double-click (a colour), 5 a pick list of many entries.
std::vector<TEditorGrid::TRow> StandardRows() {
  // The search tests rely on this order: Gamma, Gazelle and Gate stand at 2, 3 and 4, Epsilon at 6
  // and Theta at 9.
  std::vector<std::string> many;
  for (const char* name : {"Alpha", "Beta", "Gamma", "Gazelle", "Gate", "Delta", "Epsilon", "Zeta",
                           "Eta", "Theta", "Iota", "Kappa", "Lambda", "Mu"})
    many.push_back(name);
  // The two flags at the end of a row are HasDialog and DialogOnDoubleClick. Font sets the first
  // and Color sets both, which is what the button and double-click tests tell apart.
  return {
      {"Kind", esPickList, kKinds, "skSecond", false, false},
      {"Caption", esSimple, {}, "Hello", false, false},
      {"Font", esSetList, {}, "(TFont)", true, false},
      {"Color", esPickList, {"clBlack", "clRed", "clBlue"}, "clRed", true, true},
      {"Greek", esPickList, many, "Beta", false, false},
  };
}

class InplaceEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(40, 40, 340, 240);
    Grid = new TEditorGrid(Form.get());
    Grid->SetParent(Form.get());
    // The grid ends at y 208, which leaves room for the edit that OpenListBesideAnotherEdit puts
    // at y 212.
    Grid->SetBounds(8, 8, 320, 200);
    Grid->SetColWidths(1, 160);
    Form->Show();
    Grid->SetRows(StandardRows());
    ProcessEvents();
  }

  TPGEditor* Editor() const { return Grid->GetInplaceEditor(); }
  TEnumPopupListbox* List() const { return Editor()->GetPickList(); }
  // The editor's flag and the window on the screen have to agree, so a list that is merely marked
  // visible does not pass.
  bool ListShown() const { return Editor()->GetListVisible() && IsFloatingWindowShown(List()); }

  // A click on the value cell of a row, which puts the editor there with its text selected.
  void Enter(int ARow) {
    const TRect r = Grid->CellRect(1, ARow);
    Click(Grid, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    // A failed ASSERT returns from Enter only; the test that called it goes on.
    ASSERT_EQ(Grid->GetRow(), ARow);
    ASSERT_TRUE(Editor()->GetVisible());
  }
  // A fresh load of a row: the editor comes from another row, with its text selected.
  void Reenter(int ARow) {
    // Going by way of another row makes the grid load the cell anew. Row 2 is the usual stopover,
    // so row 2 itself is reached from row 1.
    Enter(ARow == 2 ? 1 : 2);
    Enter(ARow);
  }
  void Key(Word AKey, TShiftState Shift = {}) { KeyPress(nullptr, AKey, Shift); }
  void Type(const std::string& Text) { TypeText(nullptr, Text); }
  // Selects the whole text with the keyboard and types Text over it.
  void Retype(const std::string& Text) {
    Key('A', {ssCtrl});
    // Typing an empty text would leave the selection standing, so Backspace deletes it.
    if (Text.empty()) Key(VK_BACK);
    else Type(Text);
  }
  TPoint ButtonCentre() const {
    // The rectangle is asked for on each call, because the button changes ends with the layout
    // direction. The point is in the editor's own coordinates, as Click expects for the editor.
    const TRect b = Editor()->ButtonRect();
    return Point(b.Left + b.Width() / 2, b.Top + b.Height() / 2);
  }
  void ClickButton() { Click(Editor(), ButtonCentre().X, ButtonCentre().Y); }
  // An edit below the grid, and row 1's list open with its next entry chosen but not taken.
  TEdit* OpenListBesideAnotherEdit() {
    auto* other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(8, 212, 100, 20);
    Reenter(1);
    // Alt+Down opens the list on skSecond, the text of row 1, and the plain Down after it moves
    // the selection to skThird. Nothing is taken yet, so the editor still reads skSecond.
    Key(VK_DOWN, {ssAlt});
    Key(VK_DOWN);
    // Dropped last, so that Commits holds just what closing the list writes.
    Grid->Commits.clear();
    return other;
  }

  std::unique_ptr<TForm> Form;
  TEditorGrid* Grid = nullptr;  // owned by the form
};

// ---- loading a cell ----------------------------------------------------------------------------

TEST_F(InplaceEditorTest, StartsPlainWithAHiddenListAndNoChoice) {
  // Built without an owner or a grid, so the checks see what the constructor alone sets up.
  const TPGEditor fresh(nullptr);
  EXPECT_EQ(fresh.GetEditStyle(), esSimple);
  ASSERT_NE(fresh.GetPickList(), nullptr);
  EXPECT_FALSE(fresh.GetPickList()->GetVisible());
  EXPECT_EQ(fresh.GetItems()->Count(), 0);
  EXPECT_EQ(fresh.GetItemIndex(), -1);
  EXPECT_FALSE(fresh.SetFunc);
  EXPECT_EQ(fresh.GetSelectedObject(), nullptr);
  EXPECT_EQ(fresh.GetButtonWidth(), GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(InplaceEditorTest, LoadingMatchesTheTextExactlyAndClosingTheListIgnoresCase) {
  // SKTHIRD differs from the entry skThird in case alone. Loading finds no entry for it (-1),
  // while closing the list finds entry 2. A text equal to an entry gives 1 both times, and an
  // unknown one -1 both times.
  const struct {
    std::string text;
    int loaded, closed;
  } cases[] = {{"skSecond", 1, 1}, {"SKTHIRD", -1, 2}, {"other", -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Put into the row instead of typed, so that the text reaches the editor through a load.
    Grid->Rows[0].Text = c.text;
    Reenter(1);
    EXPECT_EQ(Editor()->GetItemIndex(), c.loaded);
    EXPECT_EQ(Editor()->GetBaselineText(), c.text);
    Key(VK_DOWN, {ssAlt});
    // Escape takes no entry, so the index checked next comes from the text the editor still holds.
    Key(VK_ESCAPE);
    EXPECT_EQ(Editor()->GetItemIndex(), c.closed);
  }
}

// ---- the second key stage: commits and Escape --------------------------------------------------

TEST_F(InplaceEditorTest, EnterWritesAlwaysTheOtherKeysOnlyAChangedText) {
  // Return writes even an unchanged text. Tab, Page Up, Page Down and the arrows write once the
  // text has changed, while Home and End leave even a changed text unwritten.
  const struct {
    Word key;
    bool changed, writes;
  } cases[] = {
      {VK_RETURN, false, true}, {VK_RETURN, true, true},  {VK_TAB, false, false},
      {VK_TAB, true, true},     {VK_PRIOR, false, false}, {VK_NEXT, true, true},
      {VK_UP, false, false},    {VK_DOWN, true, true},    {VK_LEFT, true, true},
      {VK_RIGHT, true, true},   {VK_HOME, true, false},   {VK_END, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << (c.changed ? " changed" : " unchanged"));
    // A case that commits leaves World in the row, so each case starts by putting Hello back.
    Grid->Rows[1].Text = "Hello";
    Reenter(2);
    // Cleared after the clicks of Reenter, so that only a write caused by the key counts.
    Grid->Commits.clear();
    // The loaded text is selected, so typing replaces it and gives World, not HelloWorld.
    if (c.changed) Type("World");
    Key(c.key);
    if (c.writes) {
      // ASSERT guards the index: with no commit recorded, the next line would read past the end.
      ASSERT_EQ(Grid->Commits.size(), 1u);
      EXPECT_EQ(Grid->Commits[0], c.changed ? "2=World" : "2=Hello");
    } else {
      EXPECT_TRUE(Grid->Commits.empty());
    }
  }
}

TEST_F(InplaceEditorTest, EscapeRestoresTheBaselineAndWritesNothing) {
  Reenter(2);
  Type("Typed");
  EXPECT_TRUE(Editor()->GetValueChanged());
  Key(VK_ESCAPE);
  EXPECT_EQ(Editor()->GetText(), "Hello");
  // Hello has 5 characters, so the restored text is selected as a whole again and the next typing
  // would replace it.
  EXPECT_EQ(Editor()->GetSelLength(), 5);
  EXPECT_FALSE(Editor()->GetValueChanged());
  // Commits is not cleared in this test, so the clicks of Reenter have to be free of writes as
  // well.
  EXPECT_TRUE(Grid->Commits.empty());
}

TEST_F(InplaceEditorTest, ACommittedTextBecomesTheBaseline) {
  Reenter(2);
  Type("World");
  Key(VK_RETURN);
  EXPECT_EQ(Editor()->GetBaselineText(), "World");
  // After the commit Escape goes back to World, the text last written, and not to Hello, the text
  // first loaded.
  Type("x");
  Key(VK_ESCAPE);
  EXPECT_EQ(Editor()->GetText(), "World");
}

TEST_F(InplaceEditorTest, SettingValueChangedFalseUndoesTheTyping) {
  Reenter(2);
  Type("Typed");
  // The flag works as an undo: set to false, it brings back the loaded text along with the
  // unchanged state.
  Editor()->SetValueChanged(false);
  EXPECT_EQ(Editor()->GetText(), "Hello");
  EXPECT_FALSE(Editor()->GetValueChanged());
}

TEST_F(InplaceEditorTest, ARefusedCommitKeepsTheTextAndTheBaseline) {
  // Collects the exception that the write path throws. Key returns normally, so the checks after
  // it still run.
  TExceptionLog errors;
  Grid->Refused = "Bad";
  Reenter(2);
  Type("Bad");
  Key(VK_RETURN);
  ASSERT_EQ(errors.Entries().size(), 1u);
  EXPECT_EQ(errors.Entries()[0].Message, "'Bad' is not a valid value");
  EXPECT_EQ(Editor()->GetText(), "Bad");
  EXPECT_EQ(Editor()->GetBaselineText(), "Hello");
  // The refused text still counts as an unsaved change, and Hello stays the text that Escape would
  // bring back.
  EXPECT_TRUE(Editor()->GetValueChanged());
  EXPECT_EQ(Grid->GetRow(), 2);
}

// ---- the drop-down list ------------------------------------------------------------------------

TEST_F(InplaceEditorTest, AltDownOpensTheListWithTheEntryEqualToTheText) {
  // Opening ignores case, so skfirst selects skFirst at 0. An empty or unknown text opens the list
  // with nothing selected, not with the entry chosen in the case before.
  const struct {
    std::string typed;
    int selected;
  } cases[] = {{"", -1}, {"skThird", 2}, {"skfirst", 0}, {"nothing", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Reenter(1);
    Retype(c.typed);
    Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List()->GetItemIndex(), c.selected);
    EXPECT_EQ(List()->GetCount(), 3);
    EXPECT_EQ(FocusedControl(), Editor()) << "the list never takes the keyboard";
    // Alt+Up closes the list again, so that the next case starts from a closed one.
    Key(VK_UP, {ssAlt});
    EXPECT_FALSE(ListShown());
  }
}

TEST_F(InplaceEditorTest, ClosingTheListCommitsTheTextTakenOrKept) {
  // The keys go to a list opened on skSecond, so one Down selects skThird. The text odd matches no
  // entry, so Return finds nothing to take there.
  const struct {
    const char* name;
    std::string typed;
    std::vector<Word> keys;
    std::string text;
  } cases[] = {
      {"Enter takes the entry", "", {VK_DOWN, VK_RETURN}, "skThird"},
      {"Alt+Up takes the entry", "", {VK_DOWN}, "skThird"},
      {"Escape keeps the text", "", {VK_DOWN, VK_ESCAPE}, "skSecond"},
      {"Enter without an entry keeps the text", "odd", {VK_RETURN}, "odd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Grid->Rows[0].Text = "skSecond";
    Reenter(1);
    // An empty typed text means that the loaded skSecond stays as it is.
    if (!c.typed.empty()) Type(c.typed);
    Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(ListShown());
    Grid->Commits.clear();
    for (Word k : c.keys) Key(k);
    // Return and Escape have closed the list by now. The case without a closing key still has it
    // open and ends with Alt+Up.
    if (ListShown()) Key(VK_UP, {ssAlt});
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(Editor()->GetText(), c.text);
    // Each way of closing writes exactly once. Escape is no exception: it commits the text that
    // was kept, 1=skSecond.
    EXPECT_EQ(Grid->Commits, std::vector<std::string>{"1=" + c.text});
    EXPECT_EQ(Grid->GetRow(), 1) << "keys for the list do not move the grid";
  }
}

TEST_F(InplaceEditorTest, TheSelectedObjectBelongsToTheCommittedText) {
  TComponent first(nullptr), second(nullptr);
  Reenter(1);
  // Replaced after the load, because a load fills the items from the row's Choices. The commits
  // below are then matched against these two.
  Editor()->GetItems()->Clear();
  Editor()->GetItems()->AddObject("First", &first);
  Editor()->GetItems()->AddObject("Second", &second);
  // Matched without regard to case: second finds Second at index 1 and with it the second object.
  Retype("second");
  Key(VK_RETURN);
  EXPECT_EQ(Editor()->GetItemIndex(), 1);
  EXPECT_EQ(Editor()->GetSelectedObject(), &second);
  // A text without an entry has to drop the object of the commit before it, not keep a stale one.
  Retype("none");
  Key(VK_RETURN);
  EXPECT_EQ(Editor()->GetItemIndex(), -1);
  EXPECT_EQ(Editor()->GetSelectedObject(), nullptr);
}

TEST_F(InplaceEditorTest, TheListOpensBelowTheEditorOrAboveItNearTheScreensBottom) {
  for (const bool nearBottom : {false, true}) {
    SCOPED_TRACE(nearBottom ? "near the bottom" : "at the top");
    // Row 1 then lies about 60 pixels above the screen's bottom, less than the list's height.
    if (nearBottom) Form->SetTop(Screen->GetHeight() - 100);
    ProcessEvents();
    Reenter(1);
    Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(ListShown());
    // The list is placed in screen coordinates and the editor in those of the grid, so the
    // editor's corner is converted before the two are compared.
    const TPoint origin = Grid->ClientToScreen(Point(Editor()->GetLeft(), Editor()->GetTop()));
    EXPECT_EQ(List()->GetLeft(), origin.X);
    // Above the editor, the list's bottom edge meets the editor's top edge; below it, the list's
    // top meets the editor's bottom.
    if (nearBottom) EXPECT_EQ(List()->GetTop(), origin.Y - List()->GetHeight());
    else EXPECT_EQ(List()->GetTop(), origin.Y + Editor()->GetHeight());
    Key(VK_ESCAPE);
  }
}

TEST_F(InplaceEditorTest, RegressionTheListIsSizedToItsEntriesAndItsFont) {
  // Sixty wide letters, meant to need more room than the value column of 160 pixels.
  const std::string longest(60, 'W');
  const std::vector<std::string> two = {"skFirst", "skSecond"};
  const std::vector<std::string> withLong = {"skFirst", longest};
  // The rows field is the number of entries visible at once. Fourteen entries are cut to MaxRows,
  // and a long entry widens the list without adding rows.
  const struct {
    const char* name;
    int row;
    std::vector<std::string> choices;  // empty: the row's own
    int rows;
    bool widened;
  } cases[] = {{"two entries", 1, two, 2, false},
               {"fourteen entries scroll", 5, {}, TEnumPopupListbox::MaxRows, false},
               {"a long entry", 1, withLong, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.choices.empty()) Grid->Rows[size_t(c.row - 1)].Choices = c.choices;
    Reenter(c.row);
    Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(ListShown());
    TCanvas* canvas = List()->GetCanvas();
    // The canvas measures with its own font, so it needs the list's font before TextHeight and
    // TextWidth mean anything for the list.
    canvas->SetFont(List()->GetFont());
    // Descenders fit: a row is taller than the font's line.
    EXPECT_GT(List()->GetItemHeight(), canvas->TextHeight("Wg"));
    // What remains of the height after the visible rows belongs to the frame. It has to stay below
    // one row's height, or an empty row would fit in.
    const int frame = List()->GetHeight() - c.rows * List()->GetItemHeight();
    EXPECT_GE(frame, 0);
    EXPECT_LT(frame, List()->GetItemHeight()) << "no empty rows below the entries";
    if (c.widened) {
      EXPECT_GT(List()->GetWidth(), Editor()->GetWidth());
      // The whole entry shows on its row, inside the frame and any scroll bar.
      EXPECT_GE(List()->ItemRect(1).Width(), canvas->TextWidth(longest) + 4);
    } else {
      EXPECT_EQ(List()->GetWidth(), Editor()->GetWidth());
    }
    Key(VK_ESCAPE);
  }
}

// The leftmost dark pixel of the list's first row, or -1.
int FirstRowTextStart(TEnumPopupListbox* List) {
  const TScreenImage image(List);
  const TRect row = List->ItemRect(0);
  // Columns form the outer loop, so the first dark pixel met is the leftmost one. Only the low
  // byte is tested: black gives 0, white 0xFF, and the limit is 0x60.
  for (int x = row.Left; x < row.Right; ++x)
    for (int y = row.Top; y < row.Bottom; ++y)
      if ((image.At(x, y) & 0xFF) < 0x60) return x;
  return -1;
}

TEST_F(InplaceEditorTest, TheListFollowsTheGridsRightToLeftLayout) {
  // Right to left comes first, so the second turn also checks that the list returns to the normal
  // layout.
  for (const TBiDiMode mode : {bdRightToLeft, bdLeftToRight}) {
    SCOPED_TRACE(mode == bdRightToLeft ? "right to left" : "left to right");
    Grid->SetBiDiMode(mode);
    Reenter(1);
    Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(ListShown());
    // The list has to be painted before its picture is taken.
    ProcessEvents();
    EXPECT_EQ(List()->GetBiDiMode(), mode);
    const int start = FirstRowTextStart(List());
    ASSERT_GE(start, 0) << "the first entry is drawn";
    // The list's middle tells the two layouts apart: a text aligned to the right starts beyond it,
    // one aligned to the left before it.
    if (mode == bdRightToLeft) EXPECT_GT(start, List()->GetWidth() / 2) << "the text ends at the right";
    else EXPECT_LT(start, List()->GetWidth() / 2);
    Key(VK_ESCAPE);
  }
}

TEST_F(InplaceEditorTest, AClickOnAnEntryTakesItAndAReleaseOutsideTakesNone) {
  for (const bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "inside" : "outside");
    Grid->Rows[0].Text = "skFirst";
    Reenter(1);
    Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(ListShown());
    Grid->Commits.clear();
    // Entry 2 is skThird. The point is in the list's own coordinates, as the presses go to the
    // list and not to the grid.
    const TRect item = List()->ItemRect(2);
    const TPoint at = Point(item.Left + 5, item.Top + item.Height() / 2);
    Press(List(), at.X, at.Y);
    if (inside) {
      Release(List(), at.X, at.Y);
    } else {
      List()->SetItemIndex(-1);  // the press chose a row; dragging out of the list leaves none
      // Twenty pixels below the list's bottom edge, so the release finds no entry under the
      // pointer.
      Move(List(), at.X, List()->GetHeight() + 20);
      Release(List(), at.X, List()->GetHeight() + 20);
    }
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(Editor()->GetText(), inside ? "skThird" : "skFirst");
    // Both releases close the list with one write. Outside, it is the text the editor held,
    // skFirst.
    EXPECT_EQ(Grid->Commits, std::vector<std::string>{inside ? "1=skThird" : "1=skFirst"});
    EXPECT_FALSE(Editor()->GetPressed());
  }
}

TEST_F(InplaceEditorTest, ARightButtonReleaseInTheListTakesTheEntryUnderIt) {
  Grid->Rows[0].Text = "skFirst";
  Reenter(1);
  Key(VK_DOWN, {ssAlt});
  const TRect item = List()->ItemRect(1);
  Click(List(), item.Left + 5, item.Top + item.Height() / 2, mbRight);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Editor()->GetText(), "skSecond");
}

// ---- incremental search ------------------------------------------------------------------------

TEST_F(InplaceEditorTest, TypedCharactersSearchByPrefixAndAPauseStartsANewPrefix) {
  // A pause of exactly 2000 still continues the prefix: ga and t make gat, which finds Gate at 4.
  // With 2001 the t starts anew and finds Theta at 9.
  const struct {
    const char* name;
    uint32_t pause;
    int selected;
    std::string search;
  } cases[] = {
      {"within two seconds", 2000, 4, "gat"},  // "Gate"
      {"after two seconds", 2001, 9, "t"},     // "Theta"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With a clock that moves by Advance, the case hits the limit to the tick and does not wait
    // for it.
    TFakeTicks ticks;
    Reenter(5);
    Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(ListShown());
    Type("ga");
    // Gamma, Gazelle and Gate all start with ga, and the first of them is selected.
    EXPECT_EQ(List()->GetItemIndex(), 2) << "Gamma";
    ticks.Advance(c.pause);
    Type("t");
    EXPECT_EQ(List()->GetItemIndex(), c.selected);
    EXPECT_EQ(List()->GetSearchText(), c.search);
    EXPECT_EQ(Editor()->GetText(), "Beta") << "the search does not type into the editor";
    Key(VK_ESCAPE);
  }
}

TEST_F(InplaceEditorTest, BackspaceClearsTheSearchAndTheSearchKeepsAtMost32Characters) {
  TFakeTicks ticks;
  Reenter(5);
  Key(VK_DOWN, {ssAlt});
  Type("gaz");
  EXPECT_EQ(List()->GetItemIndex(), 3) << "Gazelle";
  // Backspace empties the whole prefix instead of leaving ga. Otherwise the e typed next would
  // search for gae and find nothing.
  Key(VK_BACK);
  EXPECT_EQ(List()->GetSearchText(), "");
  Type("e");
  EXPECT_EQ(List()->GetItemIndex(), 6) << "Epsilon";
  // With the e before them the forty letters make 41 characters, of which the search keeps 32.
  Type(std::string(40, 'p'));
  EXPECT_EQ(List()->GetSearchText().size(), 32u);
  EXPECT_EQ(List()->GetItemIndex(), 6) << "no entry matches: the selection stays";
  Key(VK_ESCAPE);
}

// ---- the button --------------------------------------------------------------------------------

TEST_F(InplaceEditorTest, TheDropDownButtonOpensAndClosesTheList) {
  Reenter(1);
  ClickButton();
  EXPECT_TRUE(ListShown());
  EXPECT_TRUE(Editor()->GetPressed());
  Grid->Commits.clear();
  // The second click closes the list and commits like any other closing, here the unchanged
  // skSecond.
  ClickButton();
  EXPECT_FALSE(ListShown());
  EXPECT_FALSE(Editor()->GetPressed());
  EXPECT_EQ(Grid->Commits, std::vector<std::string>{"1=skSecond"});
}

TEST_F(InplaceEditorTest, RegressionThePressedLookEndsWhenTheKeyboardClosesTheList) {
  Reenter(1);
  ClickButton();
  // The pressed look has to be there first, or its absence after Return would prove nothing.
  ASSERT_TRUE(Editor()->GetPressed());
  Key(VK_RETURN);
  EXPECT_FALSE(ListShown());
  EXPECT_FALSE(Editor()->GetPressed());
  EXPECT_FALSE(Editor()->GetTracking());
}

TEST_F(InplaceEditorTest, TheColourButtonOpensTheListNotTheDialog) {
  Reenter(4);
  // Color has a dialog too, but its button belongs to the list; the dialog of such a row is
  // reached by double-click.
  ClickButton();
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(Grid->DialogRuns, 0);
  Key(VK_ESCAPE);
}

TEST_F(InplaceEditorTest, TheDialogButtonCommitsOnlyWhenTheDialogSaysOk) {
  // The result alone decides about the write. The dialog's text goes into the editor in all three
  // cases.
  const struct {
    TModalResult result;
    bool writes;
  } cases[] = {{mrOk, true}, {mrNone, false}, {mrCancel, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.result));
    // The OK case writes Arial into the row, so each case starts from the original text.
    Grid->Rows[2].Text = "(TFont)";
    Reenter(3);
    Grid->Commits.clear();
    Grid->DialogRuns = 0;
    Grid->DialogText = "Arial";
    Grid->DialogResult = c.result;
    ClickButton();
    EXPECT_EQ(Grid->DialogRuns, 1);
    EXPECT_EQ(Editor()->GetText(), "Arial") << "the dialog's text is shown either way";
    EXPECT_EQ(Grid->Commits, c.writes ? std::vector<std::string>{"3=Arial"} : std::vector<std::string>{});
  }
}

TEST_F(InplaceEditorTest, APressOnTheTextDoesNotRunTheButton) {
  Reenter(3);
  // An x of 4 lies on the text, which starts at 2, while the button is at the far end.
  Click(Editor(), 4, Editor()->GetHeight() / 2);
  EXPECT_EQ(Grid->DialogRuns, 0);
  Reenter(1);
  Click(Editor(), 4, Editor()->GetHeight() / 2);
  EXPECT_FALSE(ListShown());
}

// Pixels of the painted buttons: the drop-down arrow's face, the three black squares.
TEST_F(InplaceEditorTest, TheDialogButtonShowsThreeBlackSquares) {
  Reenter(3);
  // The editor has to be painted before its pixels are read.
  ProcessEvents();
  const TRect b = Editor()->ButtonRect();
  // An eighth of the button's width, but at least 1, so that a narrow button still has a step. A
  // 17-pixel button gives 2, which puts the squares at x0 - 4, x0 and x0 + 4, with x0 - 2 in the
  // gap.
  const int d = std::max(1, Editor()->GetButtonWidth() / 8);
  const int x0 = b.Left + b.Width() / 2 - 1;
  const int y0 = b.Top + b.Height() / 2 - 1;
  for (const int x : {x0 - 2 * d, x0, x0 + 2 * d}) EXPECT_EQ(PixelAt(Editor(), x, y0), 0u) << x;
  EXPECT_NE(PixelAt(Editor(), x0 - d, y0), 0u) << "a gap between the squares";
  EXPECT_NE(PixelAt(Editor(), b.Left + 3, b.Top + 3), 0xFFFFFFu) << "the face, not the text's white";
}

TEST_F(InplaceEditorTest, OnlyPickAndDialogStylesReserveTheButton) {
  const struct {
    int row;
    bool button;
  } cases[] = {{1, true}, {2, false}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Reenter(c.row);
    const TRect text = Editor()->GetTextRect();
    EXPECT_EQ(text.Left, 2);
    // The text keeps 2 pixels free at the end and gives up the button's width where there is a
    // button. An editor 160 wide with a 17-pixel button ends its text at 141, without one at 158.
    EXPECT_EQ(text.Right, Editor()->GetWidth() - 2 - (c.button ? Editor()->GetButtonWidth() : 0));
  }
}

TEST_F(InplaceEditorTest, ThePointerIsAnArrowOverTheButtonOnly) {
  Reenter(1);
  Move(Editor(), ButtonCentre().X, ButtonCentre().Y);
  EXPECT_EQ(ShownCursor(Editor()), crArrow);
  Move(Editor(), 4, ButtonCentre().Y);
  EXPECT_NE(ShownCursor(Editor()), crArrow);
  Reenter(2);
  // Three pixels from the right end would be on the button in a pick or dialog style.
  Move(Editor(), Editor()->GetWidth() - 3, ButtonCentre().Y);
  EXPECT_NE(ShownCursor(Editor()), crArrow) << "no button in the plain style";
}

// ---- double-click --------------------------------------------------------------------------------

TEST_F(InplaceEditorTest, ADoubleClickRunsTheDialogWhereTheCellHasOneAndSelectsTheText) {
  // Font and Color have a dialog and run it once. Kind is a pick list and Caption plain text, so
  // there the double-click just selects.
  const struct {
    int row;
    bool runs;
  } cases[] = {{3, true}, {4, true}, {1, false}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Reenter(c.row);
    Grid->DialogRuns = 0;
    Grid->DialogResult = mrNone;
    // The dialog hands back the text that is already there, so running it does not change the
    // length compared below.
    Grid->DialogText = Editor()->GetText();
    DoubleClick(Editor(), 4, Editor()->GetHeight() / 2);
    EXPECT_EQ(Grid->DialogRuns, c.runs ? 1 : 0);
    EXPECT_EQ(Editor()->GetSelLength(), int(Editor()->GetText().size()));
    EXPECT_FALSE(ListShown());
  }
}

// ---- focus loss and cancel mode ------------------------------------------------------------------

TEST_F(InplaceEditorTest, LosingTheFocusClosesTheListTakingItsEntry) {
  TEdit* other = OpenListBesideAnotherEdit();
  other->SetFocus();  // the window system moves the focus, no press involved
  ProcessEvents();
  EXPECT_FALSE(ListShown());
  // Focus moved without a press takes the entry selected in the list, so skThird is written
  // although the editor read skSecond.
  EXPECT_EQ(Grid->Commits, std::vector<std::string>{"1=skThird"});
}

TEST_F(InplaceEditorTest, APressOnAnotherControlClosesTheListWithoutTakingItsEntry) {
  TEdit* other = OpenListBesideAnotherEdit();
  // The same open list as for the loss of focus, but closed by a press elsewhere: the selected
  // skThird is dropped and skSecond is written.
  Click(other, 5, 5);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Editor()->GetText(), "skSecond");
  EXPECT_EQ(Grid->Commits, std::vector<std::string>{"1=skSecond"});
}

TEST_F(InplaceEditorTest, RegressionAPressOnAnotherGridClosesTheListWithoutTakingItsEntry) {
  auto* other = new TEditorGrid(Form.get());
  other->SetParent(Form.get());
  // The second grid starts at y 150, over the lower part of the first one, which leaves row 1 of
  // the first grid free to be clicked.
  other->SetBounds(8, 150, 300, 60);
  other->SetRows(StandardRows());
  Reenter(1);
  Key(VK_DOWN, {ssAlt});
  Key(VK_DOWN);
  Grid->Commits.clear();
  // The rectangle comes from the second grid, in whose coordinates the click is sent. Its commits
  // go to its own list, so the check below sees the first grid's alone.
  const TRect r = other->CellRect(1, 1);
  Click(other, r.Left + 5, r.Top + 5);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Grid->Commits, std::vector<std::string>{"1=skSecond"});
}

// ---- right to left -------------------------------------------------------------------------------

TEST_F(InplaceEditorTest, RightToLeftPutsTheButtonAtTheLeftEnd) {
  Grid->SetBiDiMode(bdRightToLeft);
  Reenter(1);
  // Mirrored, the button takes x 0 up to its width and the text runs from there to 2 pixels before
  // the right end.
  const int bw = Editor()->GetButtonWidth();
  EXPECT_EQ(Editor()->ButtonRect(), Rect(0, 0, bw, Editor()->GetHeight()));
  EXPECT_EQ(Editor()->GetTextRect().Left, bw);
  EXPECT_EQ(Editor()->GetTextRect().Right, Editor()->GetWidth() - 2);
  Click(Editor(), bw / 2, Editor()->GetHeight() / 2);
  EXPECT_TRUE(ListShown());
  Key(VK_ESCAPE);
  // Left to right this point would be on the button; mirrored it is on the text, so the list stays
  // closed.
  Click(Editor(), Editor()->GetWidth() - 4, Editor()->GetHeight() / 2);
  EXPECT_FALSE(ListShown());
}

TEST(InplaceEditorGeometry, OverButtonCountsTheLeftAndTopEdgesOnly) {
  TPGEditor editor(nullptr);
  // The button covers the last bw columns of an area of 100 by 18: x from 100 - bw to 99 and y
  // from 0 to 17. The points at x 100 and y 18 lie one pixel outside.
  editor.SetBounds(0, 0, 100, 18);
  const int bw = editor.GetButtonWidth();
  const struct {
    TPoint p;
    bool over;
  } cases[] = {{{100 - bw, 0}, true},  {{99, 17}, true},     {{100 - bw - 1, 5}, false},
               {{100, 5}, false},      {{50, 18}, false},    {{-1, -1}, false}};
  for (const auto& c : cases) EXPECT_EQ(editor.OverButton(c.p), c.over) << c.p.X << "," << c.p.Y;
}

// ---- on a property grid over a real object -----------------------------------------------------

TEST(InplaceEditorOnAPropertyGrid, AnEnumerationIsChosenFromTheListAndReachesTheObject) {
  TGridForm F;
  TSample sample;
  F.GetGrid()->SetCurrentObject(&sample);
  F.ClickValue("Kind");
  F.Press(VK_DOWN, {ssAlt});
  TEnumPopupListbox* list = F.GetEditor()->GetPickList();
  // Kind starts as skSecond at entry 1. Down selects skThird, and Return has to carry it through
  // the editor into the object with a single change notice.
  ASSERT_TRUE(F.GetEditor()->GetListVisible());
  EXPECT_EQ(list->GetItemIndex(), 1) << "skSecond, the object's value";
  F.Press(VK_DOWN);
  F.Press(VK_RETURN);
  EXPECT_FALSE(F.GetEditor()->GetListVisible());
  EXPECT_EQ(sample.Kind, skThird);
  EXPECT_EQ(F.Changes, 1);
  EXPECT_EQ(F.GetEditor()->GetBaselineText(), "skThird");
}

TEST(InplaceEditorOnAPropertyGrid, ABooleanIsFoundByItsFirstLetter) {
  TFakeTicks ticks;
  TGridForm F;
  TSample sample;
  F.GetGrid()->SetCurrentObject(&sample);
  F.ClickValue("Visible");
  F.Press(VK_DOWN, {ssAlt});
  // The open list takes the letter as a search and selects False. Return then writes it to an
  // object whose Visible was true.
  F.Type("f");
  F.Press(VK_RETURN);
  EXPECT_FALSE(sample.Visible);
  EXPECT_EQ(F.GetEditor()->GetText(), "False");
}

}  // namespace
}  // namespace zedra::test
