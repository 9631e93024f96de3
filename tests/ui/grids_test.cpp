// The base grid and its in-place editor, driven the way a person uses them: presses, drags and
// keys on a real grid on a shown form.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/forms.h"
#include "platform/ui/grids.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

using test::Click;
using test::Move;
using test::Press;
using test::Release;

// A grid that keeps one text per cell and records every exchange with its editor, together with
// the current cell at the moment of the call.
class TRecordingGrid : public TCustomGrid {
  ZEDRA_CLASS(TRecordingGrid, TCustomGrid)

  explicit TRecordingGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

  // The keys are column first, then row, as in the grid's own calls.
  std::map<std::pair<int, int>, std::string> Cells;
  // An entry such as "set 1,1=new @1,1" names the call, its cell and value, and after the @ the
  // cell that was current at that moment.
  std::vector<std::string> Log;
  // The background and font colour that DrawCell found prepared, per cell.
  std::map<std::pair<int, int>, std::pair<TColor, TColor>> Prepared;
  std::map<std::pair<int, int>, TGridDrawState> States;
  bool FailWrites = false;
  bool FailReads = false;
  // Columns that SelectCell refuses.
  std::vector<int> RefusedCols;
  int TopLeftChanges = 0;
  std::vector<std::pair<int, int>> SizeChanges;  // the counts before each change

  // Looks the cell up with find, so that reading an absent cell gives an empty text without adding
  // an entry to the map.
  std::string Text(int ACol, int ARow) const {
    auto it = Cells.find({ACol, ARow});
    return it == Cells.end() ? std::string() : it->second;
  }

  // The centre of a cell, where a person clicks it.
  TPoint Centre(int ACol, int ARow) const {
    // The point is in the grid's client coordinates and holds for the present layout, so it has to
    // be taken after any change of sizes or scrolling.
    const TRect r = CellRect(ACol, ARow);
    return Point(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
  }

 protected:
  // This suffix makes the order visible: a text handed out too late would be logged as "set
  // 1,1=new @3,4" and not as "set 1,1=new @1,1".
  std::string Now() const { return " @" + std::to_string(GetCol()) + "," + std::to_string(GetRow()); }

  std::string GetEditText(int32_t ACol, int32_t ARow) override {
    // Logged before the possible throw, so a failed read still shows up in the log.
    Log.push_back("get " + std::to_string(ACol) + "," + std::to_string(ARow) + Now());
    if (FailReads) throw EConvertError("cell " + std::to_string(ACol) + "," + std::to_string(ARow) + " cannot be read");
    return Text(ACol, ARow);
  }
  void SetEditText(int32_t ACol, int32_t ARow, const std::string& Value) override {
    Log.push_back("set " + std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Value + Now());
    // Throws after logging but before storing, so the attempt is recorded while the cell keeps its
    // old text.
    if (FailWrites) throw EConvertError("'" + Value + "' is not a valid value");
    Cells[{ACol, ARow}] = Value;
  }
  void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) override {
    // The colours are read before anything is drawn, so they are those the grid itself has set up
    // for this cell. A later paint of the same cell overwrites the entry.
    TCanvas* canvas = GetCanvas();
    Prepared[{ACol, ARow}] = {canvas->GetBrush()->GetColor(), canvas->GetFont()->GetColor()};
    States[{ACol, ARow}] = AState;
    canvas->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Text(ACol, ARow));
  }
  bool SelectCell(int32_t ACol, int32_t) override {
    // The row plays no part: a refused column is refused in each of its rows.
    return std::find(RefusedCols.begin(), RefusedCols.end(), ACol) == RefusedCols.end();
  }
  void TopLeftChanged() override { ++TopLeftChanges; }
  void SizeChanged(int32_t OldColCount, int32_t OldRowCount) override {
    SizeChanges.push_back({OldColCount, OldRowCount});
  }
  void RowMoved(int32_t FromIndex, int32_t ToIndex) override {
    // Row and column moves carry no current cell, unlike the editor's entries.
    Log.push_back("row moved " + std::to_string(FromIndex) + ">" + std::to_string(ToIndex));
  }
  void ColumnMoved(int32_t FromIndex, int32_t ToIndex) override {
    Log.push_back("column moved " + std::to_string(FromIndex) + ">" + std::to_string(ToIndex));
  }
};

ZEDRA_REGISTER_CLASS(TRecordingGrid, "grids_test")

// A shown form with a 5 by 6 grid of default-sized cells (64 by 24), one fixed row and column.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetClientWidth(400);
    form->SetClientHeight(240);
    grid = new TRecordingGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 400, 240);
    // Only the row count is set; the five columns are the grid's default. At 5 x 64 by 6 x 24
    // pixels plus lines the cells fit into 400 by 240, so a test that needs scrolling raises the
    // row count first.
    grid->SetRowCount(6);
    // Each text names its own cell by column letter and row number: cell 1,1 holds "B1" and cell
    // 3,4 holds "D4".
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 6; ++r) grid->Cells[{c, r}] = std::string(1, char('A' + c)) + std::to_string(r);
    form->Show();
    // Typing and key helpers address the focused control, so without this the keys would not reach
    // the grid.
    grid->SetFocus();
    test::ProcessEvents();
  }
  void TearDown() override { form.reset(); }

  // Adds to the options already set and takes none away.
  void Options(TGridOptions Add) { grid->SetOptions(grid->GetOptions() + Add); }
  void ClickCell(int ACol, int ARow, TShiftState Shift = {}) {
    const TPoint p = grid->Centre(ACol, ARow);
    Click(grid, p.X, p.Y, mbLeft, Shift);
  }
  // Keys go where a person's keys go: to the focused control.
  void Key(Word K, TShiftState Shift = {}) { test::KeyPress(nullptr, K, Shift); }
  void Type(const std::string& Text) { test::TypeText(nullptr, Text); }
  TInplaceEdit* Editor() const { return grid->GetInplaceEditor(); }
  // The editor pointer may still be null when no editing has taken place, so it is tested first.
  bool EditorShown() const { return Editor() != nullptr && Editor()->IsShowing(); }
  // Empties the log as it returns it, so each expectation covers just the calls made since the
  // previous one.
  std::vector<std::string> TakeLog() { return std::exchange(grid->Log, {}); }

  std::unique_ptr<TForm> form;
  TRecordingGrid* grid = nullptr;
};

using Log = std::vector<std::string>;

int ScrollBarSize() { return GetSystemMetrics(SM_CXVSCROLL); }

// ---- the editor's calls in their order ----------------------------------------------------------

TEST_F(GridTest, ShowEditorAsksForTheCurrentCellAndHideHandsTheTextBack) {
  Options({goEditing});
  grid->ShowEditor();
  EXPECT_EQ(TakeLog(), (Log{"get 1,1 @1,1"}));
  ASSERT_TRUE(EditorShown());
  EXPECT_EQ(Editor()->GetText(), "B1");
  EXPECT_EQ(Editor()->GetBoundsRect(), grid->CellRect(1, 1));

  // The typed text replaces the loaded "B1" instead of joining it, which is why the write below
  // carries "xy" alone.
  Type("xy");
  grid->HideEditor();
  EXPECT_EQ(TakeLog(), (Log{"set 1,1=xy @1,1"}));
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(grid->Text(1, 1), "xy");
}

TEST_F(GridTest, ShowingAShownEditorAgainKeepsItsText) {
  Options({goEditing, goAlwaysShowEditor});
  // Turning on goAlwaysShowEditor opens the editor at once and logs a read of cell 1,1. Taking the
  // log here drops that entry.
  TakeLog();
  Type("typed");
  grid->ShowEditor();
  EXPECT_EQ(TakeLog(), Log{});
  EXPECT_EQ(Editor()->GetText(), "typed");
}

TEST_F(GridTest, PressOnAnotherCellHandsTheTextOutBeforeTheCurrentCellMoves) {
  Options({goEditing, goAlwaysShowEditor});
  EXPECT_EQ(TakeLog(), (Log{"get 1,1 @1,1"}));
  Type("new");
  ClickCell(3, 4);
  // The old cell gets its text while it is still current, and the new cell is read once it has
  // become current. Were the order reversed, the typed text could end up in the wrong cell.
  EXPECT_EQ(TakeLog(), (Log{"set 1,1=new @1,1", "get 3,4 @3,4"}));
  EXPECT_EQ(grid->GetCol(), 3);
  EXPECT_EQ(grid->GetRow(), 4);
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(Editor()->GetText(), "D4");
  EXPECT_EQ(Editor()->GetBoundsRect(), grid->CellRect(3, 4));
}

TEST_F(GridTest, PressOnTheCurrentCellKeepsTheEditorAndItsText) {
  Options({goEditing, goAlwaysShowEditor});
  TakeLog();
  Type("kept");
  // The editor covers the current cell; a press on its border strip reaches the grid.
  const TRect r = grid->CellRect(1, 1);
  // With a line width of 1 this is y = r.Bottom, the first pixel below the cell's rectangle and so
  // outside the editor.
  Click(grid, r.Left + r.Width() / 2, r.Bottom - 1 + grid->GetGridLineWidth());
  EXPECT_EQ(TakeLog(), Log{});
  EXPECT_EQ(Editor()->GetText(), "kept");
}

TEST_F(GridTest, WithoutAlwaysShowEditorAPressLeavesTheEditorClosedUntilTheCellIsPressedAgain) {
  Options({goEditing});
  grid->ShowEditor();
  TakeLog();
  ClickCell(2, 3);
  // The text is handed back even though nobody changed it: "B1" was loaded and "B1" is written.
  EXPECT_EQ(TakeLog(), (Log{"set 1,1=B1 @1,1"}));
  EXPECT_FALSE(EditorShown());
  EXPECT_FALSE(grid->GetEditorMode());
  // The first press made 2,3 the current cell without opening the editor; this second press on the
  // cell that is now current does open it.
  ClickCell(2, 3);
  EXPECT_EQ(TakeLog(), (Log{"get 2,3 @2,3"}));
  EXPECT_TRUE(EditorShown());
}

struct KeyCase {
  const char* Name;
  // Added to goEditing, which the test sets in every case.
  TGridOptions Options;
  Word Key;
  TShiftState Shift;
  // The calls from the typed character onwards; what opening the editor logged is taken away
  // before.
  Log Expected;
  TGridCoord Current;
  bool Shown;
};

class GridKeyTest : public GridTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GridKeyTest, KeysInTheEditorMoveTheCurrentCellAndTheEditorInTheStatedOrder) {
  const KeyCase& c = GetParam();
  Options(c.Options + TGridOptions{goEditing});
  // With goAlwaysShowEditor the editor is open already and this changes nothing; the cases without
  // that option need it.
  grid->ShowEditor();
  TakeLog();
  // Replaces the loaded text and leaves the caret behind the "v". That is why the writes expect
  // "v", and why the Right key stands at the end of the text and goes on to the next cell.
  Type("v");
  Key(c.Key, c.Shift);
  EXPECT_EQ(TakeLog(), c.Expected);
  EXPECT_EQ(grid->GetCol(), c.Current.X);
  EXPECT_EQ(grid->GetRow(), c.Current.Y);
  EXPECT_EQ(EditorShown(), c.Shown);
}

// Row 0 and column 0 are fixed, so the cells run from 1,1 to 4,5. Up from 1,1 has nowhere to go
// and writes nothing, PageDown stops at the last row, 5, and Shift+Tab from the first cell wraps
// to 4,5. Without goAlwaysShowEditor, Down still moves to row 2 but leaves the editor closed, so
// no read follows the write.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeyTest,
    ::testing::Values(
        KeyCase{"Down", {goAlwaysShowEditor}, VK_DOWN, {}, {"set 1,1=v @1,1", "get 1,2 @1,2"}, {1, 2}, true},
        KeyCase{"PageDown", {goAlwaysShowEditor}, VK_NEXT, {}, {"set 1,1=v @1,1", "get 1,5 @1,5"}, {1, 5}, true},
        KeyCase{"Up_AtTheTop", {goAlwaysShowEditor}, VK_UP, {}, {}, {1, 1}, true},
        KeyCase{"Tab", {goAlwaysShowEditor, goTabs}, VK_TAB, {}, {"set 1,1=v @1,1", "get 2,1 @2,1"}, {2, 1}, true},
        KeyCase{"ShiftTab_WrapsToTheLastCell", {goAlwaysShowEditor, goTabs}, VK_TAB, {ssShift},
                {"set 1,1=v @1,1", "get 4,5 @4,5"}, {4, 5}, true},
        KeyCase{"Right_AtTheTextEnd", {goAlwaysShowEditor}, VK_RIGHT, {}, {"set 1,1=v @1,1", "get 2,1 @2,1"}, {2, 1}, true},
        KeyCase{"Enter_AlwaysShown", {goAlwaysShowEditor}, VK_RETURN, {}, {}, {1, 1}, true},
        KeyCase{"Enter_ClosesTheEditor", {}, VK_RETURN, {}, {"set 1,1=v @1,1"}, {1, 1}, false},
        KeyCase{"Down_ClosesTheEditor", {}, VK_DOWN, {}, {"set 1,1=v @1,1"}, {1, 2}, false}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.Name); });

TEST_F(GridTest, EnterAndF2OpenTheEditorOnTheGrid) {
  Options({goEditing});
  Key(VK_RETURN);
  EXPECT_EQ(TakeLog(), (Log{"get 1,1 @1,1"}));
  EXPECT_TRUE(EditorShown());
  // This Enter goes to the editor, which has the focus by now, and closes it; the first one went
  // to the grid.
  Key(VK_RETURN);
  EXPECT_EQ(TakeLog(), (Log{"set 1,1=B1 @1,1"}));
  EXPECT_FALSE(EditorShown());
  Key(VK_F2);
  EXPECT_EQ(TakeLog(), (Log{"get 1,1 @1,1"}));
  EXPECT_TRUE(EditorShown());
}

TEST_F(GridTest, TypingOnTheGridOpensTheEditorWithTheCharacter) {
  Options({goEditing});
  Type("q");
  // The cell is still read on opening, but the typed character takes the place of the loaded "B1".
  EXPECT_EQ(TakeLog(), (Log{"get 1,1 @1,1"}));
  ASSERT_TRUE(EditorShown());
  EXPECT_EQ(Editor()->GetText(), "q");
}

TEST_F(GridTest, ARefusedCellTakesNothingAndKeepsTheEditorsText) {
  Options({goEditing, goAlwaysShowEditor});
  grid->RefusedCols = {3};
  TakeLog();
  Type("mine");
  // Column 3 refuses, so this press neither writes "mine" nor moves the current cell.
  ClickCell(3, 2);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  // The first Right leaves the text at its end, writes "mine" and moves to column 2. The second
  // does not get past column 2, since the next one is refused, and nothing more is logged.
  EXPECT_EQ(TakeLog(), (Log{"set 1,1=mine @1,1", "get 2,1 @2,1"}));
  EXPECT_EQ(grid->GetCol(), 2);
}

TEST_F(GridTest, SettingRowMovesTheEditorAfterHandingItsTextOut) {
  Options({goEditing, goAlwaysShowEditor});
  TakeLog();
  grid->SetRow(3);
  // Setting the row from code takes the same path as a press: write to the old cell, then move,
  // then read the new one.
  EXPECT_EQ(TakeLog(), (Log{"set 1,1=B1 @1,1", "get 1,3 @1,3"}));
  EXPECT_EQ(Editor()->GetBoundsRect(), grid->CellRect(1, 3));
}

TEST_F(GridTest, InvalidateEditorReloadsWithoutHandingTheTextOut) {
  Options({goEditing, goAlwaysShowEditor});
  TakeLog();
  Type("discarded");
  grid->InvalidateEditor();
  // A read with no write before it: the typed text is dropped and the cell's own text comes back.
  EXPECT_EQ(TakeLog(), (Log{"get 1,1 @1,1"}));
  EXPECT_EQ(Editor()->GetText(), "B1");
}

// ---- faults that the grid keeps away --------------------------------------------------------------

TEST_F(GridTest, AFailedWriteOnAPressKeepsTheCurrentCellAndTheTypedText) {
  Options({goEditing, goAlwaysShowEditor});
  // Has to exist before the press, because the exception is raised while the mouse message is
  // handled and arrives here and not in the test body.
  test::TExceptionLog errors;
  TakeLog();
  Type("bad");
  grid->FailWrites = true;
  ClickCell(3, 3);
  // There is no read of 3,3: the failed write stops the move before the current cell changes.
  EXPECT_EQ(TakeLog(), (Log{"set 1,1=bad @1,1"}));
  ASSERT_EQ(errors.Entries().size(), 1u);
  EXPECT_EQ(errors.Entries()[0].Message, "'bad' is not a valid value");
  EXPECT_EQ(grid->GetRow(), 1);
  EXPECT_EQ(Editor()->GetText(), "bad");
}

TEST_F(GridTest, AnEditorThatFailedToLoadHandsNoStaleTextBack) {
  Options({goEditing, goAlwaysShowEditor});
  test::TExceptionLog errors;
  TakeLog();
  grid->FailReads = true;
  ClickCell(2, 2);
  ASSERT_EQ(errors.Entries().size(), 1u);
  EXPECT_EQ(errors.Entries()[0].Message, "cell 2,2 cannot be read");
  grid->FailReads = false;
  grid->HideEditor();
  grid->ShowEditor();
  // The write of "B1" and the first read of 2,2 come from the press. Hiding the editor then logs
  // no write; otherwise the "B1" left over from cell 1,1 would land in cell 2,2. Showing it again
  // simply repeats the read.
  EXPECT_EQ(TakeLog(), (Log{"set 1,1=B1 @1,1", "get 2,2 @2,2", "get 2,2 @2,2"}));
  EXPECT_EQ(Editor()->GetText(), "C2");
}

TEST_F(GridTest, ACellThatGoesAwayTakesNoText) {
  Options({goEditing, goAlwaysShowEditor});
  grid->SetRow(5);
  TakeLog();
  Type("lost");
  grid->SetRowCount(3);
  // Rows 0 to 2 remain, so the current row goes from 5 to 2. The text typed for row 5 has no cell
  // left and is not written into row 2, which is just read.
  EXPECT_EQ(TakeLog(), (Log{"get 1,2 @1,2"}));
  EXPECT_EQ(grid->GetRow(), 2);
}

TEST_F(GridTest, BadSettingsRaiseNamingTheValueAndChangeNothing) {
  // Each value lies just past its limit or below zero: 6 fixed rows in a grid of 6, column 5 where
  // the last is 4, row 6 where the last is 5. The message ends with the value that was refused.
  const struct {
    std::function<void()> Change;
    std::string Message;
  } cases[] = {
      {[this] { grid->SetFixedRows(6); }, "Fixed row count must be less than row count (6)"},
      {[this] { grid->SetFixedCols(-1); }, "Fixed column count must be less than column count (-1)"},
      {[this] { grid->SetRowCount(0); }, "Row count must be at least 1 (0)"},
      {[this] { grid->SetColWidths(5, 10); }, "Grid index out of range (5)"},
      {[this] { grid->SetRowHeights(0, -3); }, "Row height must not be negative (-3)"},
      {[this] { grid->SetRow(6); }, "Grid index out of range (6)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      c.Change();
      // Reached when the change returns normally, so a setting that is silently accepted fails
      // here.
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidGridOperation& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  // Checked after all the cases, so a refused value that stuck in any of these properties shows
  // up.
  EXPECT_EQ(grid->GetRowCount(), 6);
  EXPECT_EQ(grid->GetFixedRows(), 1);
  EXPECT_EQ(grid->GetFixedCols(), 1);
  EXPECT_EQ(grid->GetRowHeights(0), 24);
  EXPECT_EQ(grid->GetRow(), 1);
}

// ---- moving and sizing lines by dragging ----------------------------------------------------------

TEST_F(GridTest, DraggingARowByItsFixedCellReportsRowMoved) {
  Options({goRowMoving});
  // The odd height marks the row. After the drag 30 must be found at index 4 and the default 24 at
  // index 1, which shows that the size travels with the line.
  grid->SetRowHeights(1, 30);
  TakeLog();
  const TPoint from = grid->Centre(0, 1);
  const TPoint to = grid->Centre(0, 4);
  Press(grid, from.X, from.Y);
  // Five pixels above the centre is still inside row 4, as half of its 24 pixels is 12. Both moves
  // therefore aim at the same row.
  Move(grid, to.X, to.Y - 5);
  Move(grid, to.X, to.Y);
  EXPECT_EQ(grid->GetGridState(), gsRowMoving);
  Release(grid, to.X, to.Y);
  EXPECT_EQ(TakeLog(), (Log{"row moved 1>4"}));
  EXPECT_EQ(grid->GetRowHeights(4), 30);
  EXPECT_EQ(grid->GetRowHeights(1), 24);
  EXPECT_EQ(grid->GetRow(), 4);  // the current row goes with its line
  EXPECT_EQ(grid->GetGridState(), gsNormal);
}

TEST_F(GridTest, DraggingAColumnHeaderReportsColumnMovedAndAReleaseInPlaceNothing) {
  Options({goColMoving});
  const TPoint from = grid->Centre(3, 0);
  const TPoint to = grid->Centre(1, 0);
  Press(grid, from.X, from.Y);
  Move(grid, to.X, to.Y);
  Release(grid, to.X, to.Y);
  EXPECT_EQ(TakeLog(), (Log{"column moved 3>1"}));
  // A press and release without a move between them must not be reported as a move from 1 to 1.
  Press(grid, to.X, to.Y);
  Release(grid, to.X, to.Y);
  EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(GridTest, AMovedRowTakesTheEditorsTextAlongAndTheEditorShowsTheMovedCell) {
  Options({goRowMoving, goEditing, goAlwaysShowEditor});
  grid->SetRow(2);
  TakeLog();
  Type("typed");
  const TPoint from = grid->Centre(0, 2);
  const TPoint to = grid->Centre(0, 4);
  Press(grid, from.X, from.Y);
  Move(grid, to.X, to.Y);
  Release(grid, to.X, to.Y);
  // The text is written while the row still has its old index 2. Written after the move, it would
  // go to whichever row had taken that place.
  EXPECT_EQ(TakeLog(), (Log{"set 1,2=typed @1,2", "row moved 2>4", "get 1,4 @1,4"}));
  EXPECT_EQ(Editor()->GetBoundsRect(), grid->CellRect(1, 4));
}

TEST_F(GridTest, DraggingARowBelowTheShownRowsScrollsTowardsThem) {
  Options({goRowMoving});
  grid->SetRowCount(40);
  // The last row in view before the drag. With 8 visible rows it is 1 + 8 - 1 = 8.
  const int last = grid->GetTopRow() + grid->GetVisibleRowCount() - 1;
  TakeLog();
  const TPoint from = grid->Centre(0, 2);
  const int below = grid->GetCellArea().Bottom + 10;
  Press(grid, from.X, from.Y);
  // Each move beyond the cells scrolls one row further.
  for (int i = 0; i < 3; ++i) Move(grid, from.X, below + i);
  Release(grid, from.X, below + 2);
  // Three moves take the top row from 1 to 4, and the last row in view goes down by the same
  // three. With 8 visible rows the dragged row lands on 8 + 3 = 11.
  EXPECT_EQ(grid->GetTopRow(), 4);
  EXPECT_EQ(TakeLog(), (Log{"row moved 2>" + std::to_string(last + 3)}));
}

TEST_F(GridTest, WithoutRowMovingAPressOnAFixedCellDragsNothing) {
  const TPoint from = grid->Centre(0, 1);
  Press(grid, from.X, from.Y);
  Move(grid, from.X, from.Y + 60);
  Release(grid, from.X, from.Y + 60);
  EXPECT_EQ(TakeLog(), Log{});
}

struct SizingCase {
  const char* Name;
  TGridOption Option;
  // True to size a column through the header row, false to size a row through the fixed column.
  bool Columns;
};

class GridSizingTest : public GridTest, public ::testing::WithParamInterface<SizingCase> {};

TEST_P(GridSizingTest, DraggingTheLineAfterAFixedCellSizesItsLine) {
  const SizingCase& c = GetParam();
  Options({c.Option});
  // The line after column 1 in the header row, or after row 1 in the fixed column.
  const TRect fixed = c.Columns ? grid->CellRect(1, 0) : grid->CellRect(0, 1);
  // Right and Bottom are the first pixels past the cell, so the point lies on the grid line; the 5
  // keeps it within the fixed cell in the other direction.
  const TPoint at = c.Columns ? Point(fixed.Right, fixed.Top + 5) : Point(fixed.Left + 5, fixed.Bottom);
  // A unit step along the sizing direction, which lets one set of moves serve both cases.
  const TPoint step = c.Columns ? Point(1, 0) : Point(0, 1);
  Press(grid, at.X, at.Y);
  EXPECT_EQ(grid->GetGridState(), c.Columns ? gsColSizing : gsRowSizing);
  // The drag leaves the grid and comes back: the mouse stays with the grid.
  Move(grid, at.X + 500 * step.X, at.Y + 500 * step.Y);
  // The size follows the last position and not the path: 20 pixels past the start give 64 + 20 =
  // 84 for the column or 24 + 20 = 44 for the row, whatever the trip of 500 did.
  Move(grid, at.X + 20 * step.X, at.Y + 20 * step.Y);
  Release(grid, at.X + 20 * step.X, at.Y + 20 * step.Y);
  EXPECT_EQ(grid->GetGridState(), gsNormal);
  if (c.Columns) {
    EXPECT_EQ(grid->GetColWidths(1), 84);
    EXPECT_EQ(grid->GetColWidths(2), 64);
    // The next column keeps its width and just shifts, starting one line width after the new right
    // edge.
    EXPECT_EQ(grid->CellRect(2, 0).Left, fixed.Right + 20 + grid->GetGridLineWidth());
  } else {
    EXPECT_EQ(grid->GetRowHeights(1), 44);
    EXPECT_EQ(grid->GetRowHeights(2), 24);
  }
  EXPECT_EQ(grid->GetRow(), 1);
  EXPECT_EQ(grid->GetCol(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, GridSizingTest,
                         ::testing::Values(SizingCase{"Column", goColSizing, true},
                                           SizingCase{"Row", goRowSizing, false}),
                         [](const ::testing::TestParamInfo<SizingCase>& i) {
                           return std::string(i.param.Name);
                         });

TEST_F(GridTest, TheSplitCursorShowsOverAHeaderLineThatCanBeSized) {
  Options({goColSizing});
  const TRect header = grid->CellRect(1, 0);
  // The cursor follows from the position alone; no button is pressed here.
  Move(grid, header.Right, header.Top + 5);
  EXPECT_EQ(test::ShownCursor(grid), crHSplit);
  const TPoint inside = grid->Centre(2, 2);
  Move(grid, inside.X, inside.Y);
  EXPECT_NE(test::ShownCursor(grid), crHSplit);
}

TEST_F(GridTest, AColumnLineOutsideTheHeadersSizesNothing) {
  Options({goColSizing});
  // The same vertical line as in the header, but at row 2, where a press must not begin sizing.
  const TRect cell = grid->CellRect(1, 2);
  Press(grid, cell.Right, cell.Top + 5);
  Move(grid, cell.Right + 20, cell.Top + 5);
  Release(grid, cell.Right + 20, cell.Top + 5);
  EXPECT_EQ(grid->GetColWidths(1), 64);
}

// ---- scrolling ------------------------------------------------------------------------------------

TEST_F(GridTest, TheCurrentCellStaysInViewWhileTheKeysScroll) {
  // Clears whatever SetUp recorded, so that the one change below is the only entry.
  grid->SizeChanges.clear();
  grid->SetRowCount(40);
  EXPECT_EQ(grid->SizeChanges, (std::vector<std::pair<int, int>>{{5, 6}}));
  EXPECT_LT(grid->GetCellArea().Width(), grid->GetClientWidth());  // a vertical scroll bar
  const int visible = grid->GetVisibleRowCount();
  for (int i = 0; i < 20; ++i) Key(VK_DOWN);
  EXPECT_EQ(grid->GetRow(), 21);
  // The current row is the last one in view, so the top row lies visible - 1 above it. With 8
  // visible rows that is 21 - 8 + 1 = 14, reached from 1 in 13 scrolls.
  EXPECT_EQ(grid->GetTopRow(), 21 - visible + 1);
  EXPECT_EQ(grid->TopLeftChanges, 21 - visible);  // one line per key once the bottom is reached
  const TRect r = grid->CellRect(1, 21);
  EXPECT_FALSE(r.IsEmpty());
  EXPECT_LE(r.Bottom, grid->GetCellArea().Bottom);
  Key(VK_NEXT);
  // A page is as many rows as are in view: with 8 of them the current row goes from 21 to 29.
  EXPECT_EQ(grid->GetRow(), 21 + visible);
  Key(VK_HOME, {ssCtrl});
  // Row 1, not 0, is the first that can be current, because row 0 is fixed.
  EXPECT_EQ(grid->GetRow(), 1);
  EXPECT_EQ(grid->GetTopRow(), 1);
  Key(VK_END, {ssCtrl});
  EXPECT_EQ(grid->GetRow(), 39);
  EXPECT_FALSE(grid->CellRect(4, 39).IsEmpty());
}

TEST_F(GridTest, TheScrollBarsArrowsAndTrackScroll) {
  grid->SetRowCount(40);
  const TRect area = grid->GetCellArea();
  // The middle of the strip between the cells and the client edge, which is where the vertical bar
  // lies.
  const int bar = (area.Right + grid->GetClientWidth()) / 2;
  Click(grid, bar, grid->GetClientHeight() - 3);  // the down arrow
  EXPECT_EQ(grid->GetTopRow(), 2);
  Click(grid, bar, 3);  // the up arrow
  EXPECT_EQ(grid->GetTopRow(), 1);
  Click(grid, bar, grid->GetClientHeight() - 30);  // the track below the thumb: a page
  // Paging by the track moves the top row on by the number of rows in view, so the first new row
  // is the one after the last that was shown.
  EXPECT_EQ(grid->GetTopRow(), 1 + grid->GetVisibleRowCount());
  EXPECT_EQ(grid->GetRow(), 1);  // scrolling leaves the current cell
}

TEST_F(GridTest, TheWheelScrollsTheRowsAndLeavesTheCurrentCell) {
  grid->SetRowCount(40);
  const int lines = GetWheelScrollLines();
  // The largest top row that still leaves the view full: with 8 visible rows it is 32, and rows 32
  // to 39 are shown.
  const int maxTop = 40 - grid->GetVisibleRowCount();
  const TPoint p = grid->Centre(2, 2);
  // Each turn from where the one before left the grid: the delta and the top row afterwards.
  const struct {
    const char* What;
    int Delta;
    int Top;
  } turns[] = {
      {"a notch towards the user", -WHEEL_DELTA, 1 + lines},
      {"two notches in one turn", -2 * WHEEL_DELTA, 1 + 3 * lines},
      {"a notch away from the user", WHEEL_DELTA, 1 + 2 * lines},
      {"far beyond the top", 40 * WHEEL_DELTA, 1},
      {"far beyond the bottom", -40 * WHEEL_DELTA, maxTop},
  };
  // The turns build on one another, so their order matters. With 3 lines to a notch the top row
  // goes 4, 10, 7, and then stops at either end.
  for (const auto& t : turns) {
    test::Wheel(grid, p.X, p.Y, t.Delta);
    EXPECT_EQ(grid->GetTopRow(), t.Top) << t.What;
  }
  EXPECT_EQ(grid->GetRow(), 1);
  EXPECT_EQ(grid->GetCol(), 1);
}

TEST_F(GridTest, PartsOfANotchAddUpToRows) {
  grid->SetRowCount(40);
  const int lines = GetWheelScrollLines();
  // With WHEEL_DELTA at 120 and 3 lines to a notch this is 120 / 6 = 20, while a row needs 40. One
  // part scrolls nothing and the second completes the row.
  const int part = WHEEL_DELTA / (2 * lines);  // half a row
  const TPoint p = grid->Centre(1, 1);
  test::Wheel(grid, p.X, p.Y, -part);
  EXPECT_EQ(grid->GetTopRow(), 1);
  test::Wheel(grid, p.X, p.Y, -part);
  EXPECT_EQ(grid->GetTopRow(), 2);
  test::Wheel(grid, p.X, p.Y, -part);
  test::Wheel(grid, p.X, p.Y, part);
  EXPECT_EQ(grid->GetTopRow(), 2) << "a turn back starts afresh instead of undoing half a row";
}

TEST_F(GridTest, TheWheelOverTheEditorScrollsTheGridAndOnMouseWheelCanTakeTheTurn) {
  Options({goEditing, goAlwaysShowEditor});
  grid->SetRowCount(40);
  ClickCell(1, 2);
  ASSERT_TRUE(EditorShown());
  Type("typed");
  TakeLog();
  test::Wheel(Editor(), 5, 5, -WHEEL_DELTA);
  // With 3 lines the top row becomes 4, so the edited row 2 lies above the view.
  EXPECT_EQ(grid->GetTopRow(), 1 + GetWheelScrollLines()) << "the editor passes the turn to its grid";
  EXPECT_FALSE(EditorShown()) << "its cell scrolled out of view";
  // Far more notches than needed; scrolling stops at the top and brings row 2 back into view.
  test::Wheel(grid, 20, 40, 40 * WHEEL_DELTA);
  ASSERT_TRUE(EditorShown());
  EXPECT_EQ(Editor()->GetText(), "typed");
  EXPECT_EQ(TakeLog(), Log{}) << "scrolling neither hands the text over nor reloads it";
  std::vector<int> seen;
  grid->OnMouseWheel = TMouseWheelEvent::Of(nullptr, [&](TObject*, TShiftState Shift, int Delta, TPoint At, bool& Handled) {
    seen.push_back(Delta);
    EXPECT_TRUE(Shift.Contains(ssCtrl));
    // The handler gets screen coordinates, while the wheel helper was given a point in the grid.
    EXPECT_EQ(At, grid->ClientToScreen(Point(20, 40)));
    Handled = true;
  });
  test::Wheel(grid, 20, 40, -WHEEL_DELTA, {ssCtrl});
  EXPECT_EQ(seen, std::vector<int>{-WHEEL_DELTA});
  EXPECT_EQ(grid->GetTopRow(), 1) << "a handled turn scrolls nothing";
}

class GridThumbTest : public GridTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GridThumbTest, DraggingTheThumbScrollsWhileDraggingOnlyWithThumbTracking) {
  const bool tracking = GetParam();
  if (tracking) Options({goThumbTracking});
  grid->SetRowCount(40);
  const int bar = (grid->GetCellArea().Right + grid->GetClientWidth()) / 2;
  // The up arrow is taken to be as high as the bar is wide. With the top row at 1 the thumb starts
  // right below it, so 4 pixels further down is on the thumb.
  const int thumbY = ScrollBarSize() + 4;
  Press(grid, bar, thumbY);
  Move(grid, bar, thumbY + 80);
  // Compares two flags: the rows have scrolled by now exactly when tracking is on. Without it they
  // wait for the release.
  EXPECT_EQ(grid->GetTopRow() > 1, tracking);
  Release(grid, bar, thumbY + 80);
  const int top = grid->GetTopRow();
  EXPECT_GT(top, 1);
  EXPECT_EQ(grid->GetRow(), 1);
  Move(grid, bar, thumbY + 160);
  EXPECT_EQ(grid->GetTopRow(), top);  // the release ended the drag
}

INSTANTIATE_TEST_SUITE_P(Tracking, GridThumbTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "ThumbTracking" : "OnRelease");
                         });

TEST_F(GridTest, AGridThatFitsHasNoScrollBar) {
  // With neither bar taking up room, the area for cells is the whole client area.
  EXPECT_EQ(grid->GetCellArea(), grid->GetClientRect());
}

// ---- right to left --------------------------------------------------------------------------------

TEST_F(GridTest, RightToLeftMirrorsTheColumns) {
  const TRect ltr = grid->CellRect(1, 1);
  grid->SetBiDiMode(bdRightToLeft);
  const TRect rtl = grid->CellRect(1, 1);
  const int w = grid->GetClientWidth();
  // Left and right change places: in a client 400 wide, a cell from 65 to 129 goes to 271 to 335.
  // Top and bottom stay.
  EXPECT_EQ(rtl, Rect(w - ltr.Right, ltr.Top, w - ltr.Left, ltr.Bottom));
  EXPECT_EQ(grid->CellRect(0, 0).Right, w);
  const TGridCoord hit = grid->MouseCoord(w - 5, 5);
  // The fixed column is now at the right edge, so a point 5 pixels from that edge hits cell 0,0.
  EXPECT_EQ(hit, (TGridCoord{0, 0}));
  ClickCell(3, 2);
  EXPECT_EQ(grid->GetCol(), 3);
  // The arrow towards the left goes on to the next column.
  Key(VK_LEFT);
  EXPECT_EQ(grid->GetCol(), 4);
}

TEST_F(GridTest, RightToLeftPutsTheScrollBarAndTheEditorOnTheMirroredSide) {
  Options({goEditing, goAlwaysShowEditor});
  grid->SetRowCount(40);
  grid->SetBiDiMode(bdRightToLeft);
  const TRect area = grid->GetCellArea();
  // The bar occupies the left strip, so the cells start one bar width in and reach the right edge.
  EXPECT_EQ(area.Left, ScrollBarSize());
  EXPECT_EQ(area.Right, grid->GetClientWidth());
  EXPECT_EQ(Editor()->GetBoundsRect(), grid->CellRect(1, 1));
  // The up arrow of the bar on the left scrolls back after a press on the down arrow.
  Click(grid, ScrollBarSize() / 2, grid->GetClientHeight() - 3);
  EXPECT_EQ(grid->GetTopRow(), 2);
  grid->Cells[{0, 0}] = "Name";
  EXPECT_TRUE(test::SaveImage(form.get(), "grids_form_rtl.png"));
}

// ---- selecting ------------------------------------------------------------------------------------

TEST_F(GridTest, DraggingOverCellsSelectsARangeOnlyWithRangeSelect) {
  const struct {
    bool Range;
    TGridRect Selection;
  } cases[] = {{true, {1, 1, 3, 3}}, {false, {3, 3, 3, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Range);
    // The grid keeps its options from one round to the next, so the flag is explicitly included or
    // excluded and the rounds do not depend on the default.
    TGridOptions options = grid->GetOptions();
    if (c.Range) options.Include(goRangeSelect);
    else options.Exclude(goRangeSelect);
    grid->SetOptions(options);
    const TPoint from = grid->Centre(1, 1);
    const TPoint to = grid->Centre(3, 3);
    Press(grid, from.X, from.Y);
    Move(grid, to.X, to.Y);
    Release(grid, to.X, to.Y);
    // Corners are left, top, right, bottom. Without range selection the selection shrinks to the
    // current cell, which follows the mouse in both rounds.
    EXPECT_EQ(grid->GetSelection(), c.Selection);
    EXPECT_EQ(grid->GetCol(), 3);
    EXPECT_EQ(grid->GetRow(), 3);
  }
}

TEST_F(GridTest, RowSelectSelectsWholeRowsAndShowsNoEditor) {
  Options({goRowSelect, goEditing, goAlwaysShowEditor});
  ClickCell(3, 2);
  // The row selection runs from column 1 to 4 and leaves the fixed column out.
  EXPECT_EQ(grid->GetSelection(), (TGridRect{1, 2, 4, 2}));
  // Row selection wins over the editor: the grid drops goAlwaysShowEditor although both were asked
  // for together, and F2 opens nothing either.
  EXPECT_FALSE(grid->GetOptions().Contains(goAlwaysShowEditor));
  Key(VK_F2);
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(TakeLog(), Log{});
}

// ---- painting -------------------------------------------------------------------------------------

TEST_F(GridTest, EachCellIsDrawnOnACanvasPreparedForItsState) {
  Options({goRangeSelect});
  ClickCell(1, 1);
  // Shift extends the selection from 1,1 to 2,2, so 1,2 is selected without having been clicked,
  // and 2,2 is the current cell.
  ClickCell(2, 2, {ssShift});
  // Forces a full paint in the final state, so the recorded colours and states do not stem from an
  // earlier one.
  grid->Repaint();
  const TColor normal = grid->GetColor();
  EXPECT_EQ(grid->Prepared[std::make_pair(0, 0)].first, clBtnFace);
  EXPECT_EQ(grid->Prepared[std::make_pair(0, 3)].first, clBtnFace);
  EXPECT_EQ(grid->Prepared[std::make_pair(3, 3)].first, normal);
  EXPECT_EQ(grid->Prepared[std::make_pair(1, 1)], std::make_pair(clHighlight, clHighlightText));
  EXPECT_TRUE(grid->States[std::make_pair(1, 2)].Contains(gdSelected));
  EXPECT_TRUE(grid->States[std::make_pair(0, 1)].Contains(gdFixed));
  EXPECT_TRUE(grid->States[std::make_pair(2, 2)].Contains(gdFocused));
  // The focused cell keeps the normal background unless goDrawFocusSelected asks otherwise.
  EXPECT_EQ(grid->Prepared[std::make_pair(2, 2)].first, normal);
}

// The top-left corner of the ink in a rectangle of a picture: the first row and the first column
// that hold a dark pixel, or (-1, -1) when none does.
TPoint InkCorner(const test::TScreenImage& Image, const TRect& R) {
  // Adds the three colour channels and calls a pixel dark when their average is below 96. Black
  // gives 0 < 288; a middle grey of 128 gives 384 and does not count.
  auto dark = [](uint32_t c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 96; };
  TPoint corner{-1, -1};
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x)
      if (dark(Image.At(x, y))) {
        // Rows are scanned from the top, so the first dark pixel settles Y. X needs the smallest
        // value over all rows, since a lower row may start further left. Both are relative to R,
        // so that cells in different places can be compared.
        if (corner.Y < 0) corner.Y = y - R.Top;
        if (corner.X < 0 || x - R.Left < corner.X) corner.X = x - R.Left;
      }
  return corner;
}

TEST_F(GridTest, TheEditorsTextLinesUpWithTheCellTextBesideIt) {
  Options({goEditing});
  // Both cells hold the same text, so any difference in where the ink starts comes from the
  // editor.
  grid->Cells[{1, 2}] = grid->Cells[{2, 2}] = "Eg";
  ClickCell(1, 2);
  Key(VK_F2);
  ASSERT_TRUE(EditorShown());
  // The caret goes to the end, with nothing selected; the ink is looked for left of it.
  Key(VK_END);
  ASSERT_EQ(Editor()->GetSelLength(), 0);
  ASSERT_EQ(grid->GetCol(), 1);
  // Lets pending paints finish before the screen is read.
  test::ProcessEvents();
  ASSERT_TRUE(test::SaveImage(form.get(), "grids_editor_text.png"));
  const test::TScreenImage image(grid);
  const TRect edited = grid->CellRect(1, 2), beside = grid->CellRect(2, 2);
  const int inkWidth = 10;   // within "E"
  const TPoint inEditor = InkCorner(image, Rect(edited.Left, edited.Top, edited.Left + inkWidth, edited.Bottom));
  const TPoint inCell = InkCorner(image, Rect(beside.Left, beside.Top, beside.Left + inkWidth, beside.Bottom));
  // Two cells without ink would both give -1 and compare as equal, so the ink has to be there
  // first.
  ASSERT_GE(inCell.Y, 0) << "the cell shows its text";
  EXPECT_EQ(inEditor.Y, inCell.Y) << "the editor's text starts on the cell text's first row";
  EXPECT_EQ(inEditor.X, inCell.X) << "and in its first column";
}

TEST_F(GridTest, AFormWithAGridRendersToAPicture) {
  Options({goEditing, goAlwaysShowEditor, goColSizing});
  grid->SetColWidths(0, 90);
  // Fourteen rows of 24 pixels need 336, more than the 240 there are, so the picture includes a
  // scroll bar.
  grid->SetRowCount(14);
  grid->Cells[{0, 0}] = "Name";
  grid->SetRow(2);
  // Checks that the picture could be rendered and saved; its content is not compared with
  // anything.
  EXPECT_TRUE(test::SaveImage(form.get(), "grids_form.png"));
}

}  // namespace
}  // namespace zedra
