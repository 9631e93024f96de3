// The base grid.
//
// Sections: 1. helpers  2. size and options  3. the current cell and scrolling  4. the editor
//           5. moving lines  6. painting  7. keyboard  8. mouse
#include "platform/ui/grids.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <utility>

#include "platform/ui/grids_p.h"
#include "platform/ui/messages.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TCustomGrid, "Grids")

// ---- 1. helpers ---------------------------------------------------------------------------------

namespace {

// How close to a line's end a press starts sizing it.
constexpr int32_t SizingMargin = 3;
// The least size that dragging can give a line, so the mouse can't make it vanish. Code may still
// set 0 through SetColWidths or SetRowHeights.
constexpr int32_t MinLineSize = 1;

// The dotted outline of the focused cell.
void DrawFocusRect(TCanvas* Canvas, const TRect& R) {
  // Puts the pen and brush back on return, so the dotted pen and the clear brush don't reach the
  // next cell.
  const TCanvasState state(Canvas);
  Canvas->GetPen()->SetColor(clWindowText);
  Canvas->GetPen()->SetStyle(psDot);
  // Rectangle also fills its inside; a clear brush keeps the text that is already drawn in the
  // cell.
  Canvas->GetBrush()->SetStyle(bsClear);
  Canvas->Rectangle(R);
}

}  // namespace

// ---- 2. size and options ------------------------------------------------------------------------

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner), scrollBars_(std::make_unique<TScrollBars>(*this)) {
  cols_.Count = 5;
  rows_.Count = 5;
  cols_.Fixed = rows_.Fixed = 1;
  // First is the first scrolled line and must not lie among the fixed ones, so it starts equal to
  // Fixed. The current cell starts at (1, 1) for the same reason.
  cols_.First = rows_.First = 1;
  cols_.DefaultSize = 64;
  rows_.DefaultSize = 24;
  current_ = anchor_ = TGridCoord{1, 1};
  options_ = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(GetLeft(), GetTop(), 320, 120);
  // Paint covers the whole client area, so the window's own background fill would be lost work.
  TControlStyle style = GetControlStyle();
  style.Include(csOpaque);
  SetControlStyle(style);
}

TCustomGrid::~TCustomGrid() {
  // The editor is an owned component that still knows this grid; it goes first.
  DestroyComponents();
  // The pointer does not own the editor, so it is cleared by hand for the null tests that guard
  // its use.
  editor_ = nullptr;
}

namespace {
// Zero passes: a line may have no size at all.
void CheckLineSize(int32_t Value, const std::string& What) {
  if (Value < 0) throw EInvalidGridOperation(What + " must not be negative (" + IntToStr(Value) + ")");
}
// Valid indexes run from 0 to Count - 1, fixed lines included.
void CheckLineIndex(const TGridAxis& Axis, int32_t Index) {
  if (Index < 0 || Index >= Axis.Count)
    throw EInvalidGridOperation("Grid index out of range (" + IntToStr(Index) + ")");
}
}  // namespace

// Compares addresses, so Axis must be a reference to cols_ or rows_ themselves; a copy of rows_
// would be taken for columns.
bool TCustomGrid::IsRows(const TGridAxis& Axis) const { return &Axis == &rows_; }

std::string TCustomGrid::LineName(const TGridAxis& Axis) const { return IsRows(Axis) ? "row" : "column"; }

std::string TCustomGrid::SizeName(const TGridAxis& Axis) const {
  return IsRows(Axis) ? "Row height" : "Column width";
}

void TCustomGrid::LineSizesChanged(const TGridAxis& Axis) {
  if (IsRows(Axis)) RowHeightsChanged();
  else ColWidthsChanged();
}

// Shared by rows and columns. The new count is applied first to the fixed lines, then to the
// current cell, the anchor and the scroll position, so that the hook and the repaint see a grid
// that fits together.
void TCustomGrid::ChangeCount(TGridAxis& Axis, int32_t Value) {
  if (Value < 1) {
    std::string what = LineName(Axis);
    // LineName is in lower case and starts the sentence here: "Row count must be at least 1 (0)".
    what[0] = char(std::toupper(uint8_t(what[0])));
    throw EInvalidGridOperation(what + " count must be at least 1 (" + IntToStr(Value) + ")");
  }
  if (Value == Axis.Count) return;
  // SizeChanged reports the old counts, which are gone once SetCount has run.
  const int32_t oldCols = cols_.Count, oldRows = rows_.Count;
  const bool rows = IsRows(Axis);
  // An editor whose cell goes away drops its text: that cell no longer exists to take it.
  if (EditorOnCell() && (rows ? editorCell_.Y : editorCell_.X) >= Value) DetachEditor();
  // Leaves at least one line that is not fixed: a count of 2 with 2 fixed lines leaves 1 fixed.
  // The clamps below rely on it, since their lower bound must not exceed Value - 1.
  if (Axis.Fixed >= Value) Axis.Fixed = Value - 1;
  Axis.SetCount(Value);
  int32_t& cur = rows ? current_.Y : current_.X;
  int32_t& anc = rows ? anchor_.Y : anchor_.X;
  // Set directly, without asking SelectCell, because the old cell may be gone. With one fixed row,
  // current row 7 becomes 4 when the count drops to 5.
  cur = std::clamp(cur, Axis.Fixed, Value - 1);
  anc = std::clamp(anc, Axis.Fixed, Value - 1);
  Axis.First = std::clamp(Axis.First, Axis.Fixed, Value - 1);
  ClampTopLeft();
  SizeChanged(oldCols, oldRows);
  Invalidate();
  // Comes last, since the current cell may have changed and the editor then has to load another
  // text.
  UpdateEdit();
}

void TCustomGrid::SetColCount(int32_t Value) { ChangeCount(cols_, Value); }
void TCustomGrid::SetRowCount(int32_t Value) { ChangeCount(rows_, Value); }

void TCustomGrid::ChangeFixed(TGridAxis& Axis, int32_t Value) {
  if (Value < 0 || Value >= Axis.Count)
    throw EInvalidGridOperation("Fixed " + LineName(Axis) + " count must be less than " +
                                LineName(Axis) + " count (" + IntToStr(Value) + ")");
  Axis.Fixed = Value;
  // Raising the fixed count pushes the first scrolled line along; lowering it leaves the line
  // where it is.
  Axis.First = std::max(Axis.First, Value);
  const TGridCoord first{std::max(current_.X, cols_.Fixed), std::max(current_.Y, rows_.Fixed)};
  // A current cell that has become fixed moves out by way of FocusCell, so SelectCell is asked and
  // the editor hands over its text before it leaves.
  if (!(first == current_)) FocusCell(first.X, first.Y, true);
  ClampTopLeft();
  Invalidate();
  UpdateEdit();
}

void TCustomGrid::SetFixedCols(int32_t Value) { ChangeFixed(cols_, Value); }
void TCustomGrid::SetFixedRows(int32_t Value) { ChangeFixed(rows_, Value); }

void TCustomGrid::ChangeDefaultSize(TGridAxis& Axis, int32_t Value) {
  CheckLineSize(Value, SizeName(Axis));
  Axis.DefaultSize = Value;
  // Sizes given to single lines are forgotten, even when the default stays the same.
  Axis.Sizes.clear();
  LineSizesChanged(Axis);
}

void TCustomGrid::SetDefaultColWidth(int32_t Value) { ChangeDefaultSize(cols_, Value); }
void TCustomGrid::SetDefaultRowHeight(int32_t Value) { ChangeDefaultSize(rows_, Value); }

void TCustomGrid::ChangeLineSize(TGridAxis& Axis, int32_t Index, int32_t Value) {
  CheckLineIndex(Axis, Index);
  CheckLineSize(Value, SizeName(Axis));
  // Dragging a line calls this at every mouse move; an unchanged size then costs neither the hook
  // nor a repaint.
  if (Axis.Size(Index) == Value) return;
  Axis.SetSize(Index, Value);
  LineSizesChanged(Axis);
}

int32_t TCustomGrid::GetColWidths(int32_t Index) const {
  CheckLineIndex(cols_, Index);
  return cols_.Size(Index);
}

void TCustomGrid::SetColWidths(int32_t Index, int32_t Value) { ChangeLineSize(cols_, Index, Value); }

int32_t TCustomGrid::GetRowHeights(int32_t Index) const {
  CheckLineIndex(rows_, Index);
  return rows_.Size(Index);
}

void TCustomGrid::SetRowHeights(int32_t Index, int32_t Value) { ChangeLineSize(rows_, Index, Value); }

void TCustomGrid::SetGridLineWidth(int32_t Value) {
  CheckLineSize(Value, "Grid line width");
  lineWidth_ = Value;
  // One hook serves both axes here, because ClampTopLeft checks rows and columns together.
  ColWidthsChanged();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  fixedColor_ = Value;
  Invalidate();
}

// The editor follows the new options: goAlwaysShowEditor starts editor mode, and a shown editor
// that the options no longer allow is closed.
void TCustomGrid::SetOptions(TGridOptions Value) {
  // CanEditShow refuses the editor under goRowSelect, so the two options can't work together.
  // Removing one before the comparison means that setting the same pair again changes nothing.
  if (Value.Contains(goRowSelect)) Value.Exclude(goAlwaysShowEditor);
  if (Value == options_) return;
  options_ = Value;
  if (!editorMode_) {
    if (options_.Contains(goAlwaysShowEditor)) ShowEditor();
    else HideEditor();
  } else if (!CanEditShow()) {
    HideEditor();
  }
  // With row selection the current cell stays in the first column that is not fixed, as in
  // MoveCurrent.
  if (options_.Contains(goRowSelect)) current_.X = cols_.Fixed;
  Invalidate();
}

// ---- 3. the current cell and scrolling ---------------------------------------------------------

void TCustomGrid::SetCol(int32_t Value) {
  CheckLineIndex(cols_, Value);
  FocusCell(Value, current_.Y, true);
}

void TCustomGrid::SetRow(int32_t Value) {
  CheckLineIndex(rows_, Value);
  FocusCell(current_.X, Value, true);
}

// The anchor and the current cell may be any two opposite corners: anchor (4, 6) and current (2,
// 3) give columns 2 to 4 and rows 3 to 6. Row selection widens that to all columns that are not
// fixed.
TGridRect TCustomGrid::GetSelection() const {
  TGridRect r{std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y),
              std::max(anchor_.X, current_.X), std::max(anchor_.Y, current_.Y)};
  if (options_.Contains(goRowSelect)) {
    r.Left = cols_.Fixed;
    r.Right = cols_.Count - 1;
  }
  return r;
}

// Returns false, with nothing changed, when SelectCell refuses. It does not bring up the editor
// for the new cell; FocusCell adds that step.
bool TCustomGrid::MoveCurrent(int32_t ACol, int32_t ARow, bool MoveAnchor) {
  if (!SelectCell(ACol, ARow)) return false;
  const TGridCoord target{options_.Contains(goRowSelect) ? cols_.Fixed : ACol, ARow};
  // The text leaves for the cell that the editor stands on while that cell is still current.
  if (EditorOnCell() && !(editorCell_ == target)) {
    // Hands the text over before detaching, because HandOverText does nothing once the editor
    // stands on no cell.
    HandOverText();
    DetachEditor();
  }
  current_ = target;
  // With MoveAnchor false the anchor stays and the selection stretches from it, which needs
  // goRangeSelect; without that option the anchor follows each move.
  if (MoveAnchor || !options_.Contains(goRangeSelect)) {
    anchor_ = current_;
    if (options_.Contains(goRowSelect)) anchor_.X = cols_.Count - 1;
  }
  // Moving to another cell ends editor mode unless the editor is always shown.
  if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
  ClampInView(current_);
  Invalidate();
  return true;
}

void TCustomGrid::FocusCell(int32_t ACol, int32_t ARow, bool MoveAnchor) {
  if (MoveCurrent(ACol, ARow, MoveAnchor)) UpdateEdit();
}

// Works out both axes first and scrolls once, so a diagonal move gives one TopLeftChanged at most.
void TCustomGrid::ClampInView(TGridCoord Cell) {
  SetTopLeft(cols_.FirstToShow(Cell.X, CellAreaWidth(), lineWidth_),
             rows_.FirstToShow(Cell.Y, CellAreaHeight(), lineWidth_));
}

// Scrolling passes through here, which keeps both first lines between the fixed count and
// MaxFirst. A request beyond the end is cut to the limit, and one that changes nothing returns
// before the hook.
void TCustomGrid::SetTopLeft(int32_t ALeftCol, int32_t ATopRow) {
  const int32_t left = std::clamp(ALeftCol, cols_.Fixed, cols_.MaxFirst(CellAreaWidth(), lineWidth_));
  const int32_t top = std::clamp(ATopRow, rows_.Fixed, rows_.MaxFirst(CellAreaHeight(), lineWidth_));
  if (left == cols_.First && top == rows_.First) return;
  cols_.First = left;
  rows_.First = top;
  Invalidate();
  TopLeftChanged();
  // The current cell has moved on the screen, so the editor has to move, hide or show again.
  UpdateEdit();
}

// Applies the limits anew to the present position, for use after counts, line sizes or the client
// area have changed.
void TCustomGrid::ClampTopLeft() { SetTopLeft(cols_.First, rows_.First); }

void TCustomGrid::SetTopRow(int32_t Value) {
  // Checks only that the row exists; SetTopLeft then limits it, so the resulting top row can
  // differ from Value.
  CheckLineIndex(rows_, Value);
  SetTopLeft(cols_.First, Value);
}

void TCustomGrid::SetLeftCol(int32_t Value) {
  CheckLineIndex(cols_, Value);
  SetTopLeft(Value, rows_.First);
}

int32_t TCustomGrid::GetVisibleRowCount() const {
  return rows_.FullyVisible(CellAreaHeight(), lineWidth_);
}

int32_t TCustomGrid::GetVisibleColCount() const {
  return cols_.FullyVisible(CellAreaWidth(), lineWidth_);
}

// The part of the client area that scroll bars leave over. In a window 10 pixels wide with a
// 16-pixel bar it is 0, not -6.
int32_t TCustomGrid::CellAreaWidth() const {
  return std::max(0, GetClientWidth() - (scrollBars_->HasVert() ? scrollBars_->Size() : 0));
}

int32_t TCustomGrid::CellAreaHeight() const {
  return std::max(0, GetClientHeight() - (scrollBars_->HasHorz() ? scrollBars_->Size() : 0));
}

TRect TCustomGrid::GetCellArea() const {
  return MirrorRect(Rect(0, 0, CellAreaWidth(), CellAreaHeight()));
}

// Layout is worked out from left to right; this turns a mouse position into that order. Pixels run
// from 0 to width - 1, so with a width of 100 X = 0 becomes 99.
int32_t TCustomGrid::AxisX(int32_t X) const {
  return UseRightToLeftAlignment() ? GetClientWidth() - 1 - X : X;
}

// The way back, from layout to screen. Right is already an outer edge, so no 1 is taken off: with
// a width of 100, columns 0..64 become 36..100.
TRect TCustomGrid::MirrorRect(const TRect& R) const {
  if (!UseRightToLeftAlignment()) return R;
  const int32_t w = GetClientWidth();
  return Rect(w - R.Right, R.Top, w - R.Left, R.Bottom);
}

// Gives an empty rectangle for a cell that is scrolled away or starts beyond the cell area;
// UpdateEdit hides the editor on that. A cell shown in part gets its full rectangle, which can
// reach past the area.
TRect TCustomGrid::CellRect(int32_t ACol, int32_t ARow) const {
  const int32_t x = cols_.Start(ACol, lineWidth_);
  const int32_t y = rows_.Start(ARow, lineWidth_);
  if (x < 0 || y < 0 || x >= CellAreaWidth() || y >= CellAreaHeight()) return TRect{};
  return MirrorRect(Rect(x, y, x + cols_.Size(ACol), y + rows_.Size(ARow)));
}

// Either both coordinates are valid or both are -1, so callers need to test only one. Space after
// the last line counts as outside too.
TGridCoord TCustomGrid::MouseCoord(int32_t X, int32_t Y) const {
  const int32_t ax = AxisX(X);
  if (ax < 0 || ax >= CellAreaWidth() || Y < 0 || Y >= CellAreaHeight()) return {-1, -1};
  const int32_t col = cols_.LineAt(ax, lineWidth_);
  const int32_t row = rows_.LineAt(Y, lineWidth_);
  if (col < 0 || row < 0) return {-1, -1};
  return {col, row};
}

// ---- 4. the editor ------------------------------------------------------------------------------

TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

// The base grid stores no cell text: reading gives an empty string and text handed over by the
// editor is dropped.
std::string TCustomGrid::GetEditText(int32_t, int32_t) { return {}; }
void TCustomGrid::SetEditText(int32_t, int32_t, const std::string&) {}

// Editor mode alone is not enough: the grid or its editor must have the focus, unless the editor
// is always shown. The editor's focus counts because the grid loses its own when the user types
// there.
bool TCustomGrid::CanEditShow() {
  if (!options_.Contains(goEditing) || options_.Contains(goRowSelect) || !editorMode_) return false;
  return options_.Contains(goAlwaysShowEditor) || Focused() ||
         (editor_ != nullptr && editor_->Focused());
}

bool TCustomGrid::CanEditModify() { return true; }
bool TCustomGrid::SelectCell(int32_t, int32_t) { return true; }
void TCustomGrid::RowMoved(int32_t, int32_t) {}
void TCustomGrid::ColumnMoved(int32_t, int32_t) {}
void TCustomGrid::TopLeftChanged() {}
void TCustomGrid::SizeChanged(int32_t, int32_t) {}

void TCustomGrid::ColWidthsChanged() {
  // Comes first because other line sizes change how far the grid can scroll. UpdateEdit is still
  // needed after it: the cell can move or grow while the top-left cell stays.
  ClampTopLeft();
  Invalidate();
  UpdateEdit();
}

void TCustomGrid::RowHeightsChanged() {
  ClampTopLeft();
  Invalidate();
  UpdateEdit();
}

void TCustomGrid::SetEditorMode(bool Value) {
  if (Value) ShowEditor();
  else HideEditor();
}

void TCustomGrid::ShowEditor() {
  // Set before UpdateEdit, since CanEditShow asks for it. The mode stays on even when the editor
  // can't be shown yet, so a later UpdateEdit can bring it up.
  editorMode_ = true;
  UpdateEdit();
}

void TCustomGrid::HideEditor() {
  // Cleared first, so an UpdateEdit that runs while the editor is being hidden can't bring it
  // back.
  editorMode_ = false;
  HideEdit();
}

// Throws away what was typed: without a cell the text is not handed over, and UpdateEdit loads the
// current cell afresh.
void TCustomGrid::InvalidateEditor() {
  DetachEditor();
  UpdateEdit();
}

// Leaves the editor on its cell, so a second call would hand the text over again; callers detach
// it right afterwards.
void TCustomGrid::HandOverText() {
  if (editor_ != nullptr && EditorOnCell())
    SetEditText(editorCell_.X, editorCell_.Y, editor_->GetText());
}

// The coordinates match no cell, so the next UpdateEdit that can show the editor loads its text
// again.
void TCustomGrid::DetachEditor() { editorCell_ = TGridCoord{-1, -1}; }

void TCustomGrid::HideEdit() {
  if (editor_ == nullptr) return;
  // The guard runs at the end of the method, after HandOverText, and also when SetEditText raises:
  // the editor then still leaves its cell and disappears.
  const TScopeGuard hide([this] {
    DetachEditor();
    editor_->Hide();
  });
  HandOverText();
}

// Brings the editor in line with the grid's state and may be called as often as needed: it creates
// the editor, loads the current cell's text and places it, each only where necessary.
void TCustomGrid::UpdateEdit() {
  if (!CanEditShow()) {
    // With goAlwaysShowEditor in editor mode, a refusal is the descendant's for this cell.
    if (editorMode_ && options_.Contains(goAlwaysShowEditor)) HideEdit();
    return;
  }
  // The editor is made when it is first to be shown, so a grid that is not edited has none.
  if (editor_ == nullptr) {
    editor_ = CreateEditor();
    assert(editor_ != nullptr && "CreateEditor must return an editor");
    editor_->SetGrid(this);
    editor_->SetBiDiMode(GetBiDiMode());
    editor_->SetParent(this);
  }
  // Text is loaded only when the editor changes cells. A call after scrolling or resizing just
  // moves it and keeps what was typed.
  if (!(editorCell_ == current_)) {
    // The cell is the editor's once its text is loaded: a failed load hands nothing back later.
    editor_->UpdateContents();
    editorCell_ = current_;
    editor_->SelectAll();
  }
  const TRect r = CellRect(current_.X, current_.Y);
  // A cell scrolled out of view hides the editor, which keeps its cell and text.
  if (r.IsEmpty()) editor_->Hide();
  else editor_->Move(r);
}

// ---- 5. moving lines ----------------------------------------------------------------------------

namespace {
// Where a line position ends up when line From moves to To.
int32_t Follow(int32_t Pos, int32_t From, int32_t To) {
  if (Pos == From) return To;
  if (From < To && Pos > From && Pos <= To) return Pos - 1;
  if (From > To && Pos >= To && Pos < From) return Pos + 1;
  return Pos;
}
}  // namespace

void TCustomGrid::MoveLine(TGridAxis& Axis, int32_t FromIndex, int32_t ToIndex) {
  CheckLineIndex(Axis, FromIndex);
  CheckLineIndex(Axis, ToIndex);
  if (FromIndex == ToIndex) return;
  const bool isRows = IsRows(Axis);
  // The editor's text reaches its cell before the lines' contents move.
  HandOverText();
  // The current cell may keep its coordinates while other contents move in. Without this,
  // UpdateEdit would see an unchanged cell and leave the old text in the editor.
  DetachEditor();
  Axis.MoveLine(FromIndex, ToIndex);
  // The current cell and the anchor move with their contents, so the same data stays selected,
  // though a range between them may cover other lines.
  auto follow = [&](TGridCoord& c) {
    int32_t& v = isRows ? c.Y : c.X;
    v = Follow(v, FromIndex, ToIndex);
  };
  follow(current_);
  follow(anchor_);
  // The hook runs when the sizes, the current cell and the anchor are already in their new order,
  // but before the editor reads its text again.
  if (isRows) RowMoved(FromIndex, ToIndex);
  else ColumnMoved(FromIndex, ToIndex);
  Invalidate();
  // The editor shows what the current cell holds after the move.
  UpdateEdit();
}

void TCustomGrid::MoveRow(int32_t FromIndex, int32_t ToIndex) { MoveLine(rows_, FromIndex, ToIndex); }
void TCustomGrid::MoveColumn(int32_t FromIndex, int32_t ToIndex) { MoveLine(cols_, FromIndex, ToIndex); }

// ---- 6. painting --------------------------------------------------------------------------------

void TCustomGrid::Paint() {
  // Later layers cover earlier ones: grid lines go over the cells and the move mark over both. The
  // scroll bars come last because a cell shown in part can be painted beyond the cell area.
  TCanvas* canvas = GetCanvas();
  canvas->GetBrush()->SetColor(GetColor());
  canvas->FillRect(GetClientRect());
  DrawCells(canvas);
  DrawGridLines(canvas);
  if (state_ == gsRowMoving || state_ == gsColMoving) DrawMoveMark(canvas);
  scrollBars_->Paint(canvas);
}

void TCustomGrid::DrawCells(TCanvas* Canvas) {
  const TGridRect sel = GetSelection();
  // Typing in the editor counts as focus in the grid.
  const bool focused = Focused() || (editor_ != nullptr && editor_->Focused());
  const int32_t right = CellAreaWidth(), bottom = CellAreaHeight();
  for (int32_t row = 0; row < rows_.Count; ++row) {
    const int32_t y = rows_.Start(row, lineWidth_);
    // A negative start marks a line hidden between the fixed and the scrolled ones. Shown lines
    // may still follow, so the loop goes on; past the bottom edge none can, so it stops there.
    if (y < 0) continue;
    if (y >= bottom) break;
    for (int32_t col = 0; col < cols_.Count; ++col) {
      const int32_t x = cols_.Start(col, lineWidth_);
      if (x < 0) continue;
      if (x >= right) break;
      // CellRect's rectangle from the start already found; asking CellRect would measure the
      // cell area again for every cell.
      const TRect where = MirrorRect(Rect(x, y, x + cols_.Size(col), y + rows_.Size(row)));
      TGridDrawState state;
      // Font and brush are set again for each cell, because the highlight or DrawCell may have
      // changed them for the one before.
      Canvas->GetFont()->Assign(GetFont());
      Canvas->GetBrush()->SetStyle(bsSolid);
      if (col < cols_.Fixed || row < rows_.Fixed) {
        state.Include(gdFixed);
        Canvas->GetBrush()->SetColor(fixedColor_);
      } else {
        if (sel.Contains(col, row)) state.Include(gdSelected);
        if (focused && col == current_.X && row == current_.Y) state.Include(gdFocused);
        // The focused cell keeps the normal colours inside a selection, so that it stands out,
        // unless goDrawFocusSelected or row selection asks for the highlight.
        const bool highlight = state.Contains(gdSelected) &&
                               (!state.Contains(gdFocused) ||
                                options_.Contains(goDrawFocusSelected) ||
                                options_.Contains(goRowSelect));
        if (highlight) {
          Canvas->GetBrush()->SetColor(clHighlight);
          Canvas->GetFont()->SetColor(clHighlightText);
        } else {
          Canvas->GetBrush()->SetColor(GetColor());
        }
      }
      // The background is ready before DrawCell, which needs to draw only the contents.
      Canvas->FillRect(where);
      DrawCell(col, row, where, state);
      if (state.Contains(gdFixed) &&
          (options_.Contains(goFixedVertLine) || options_.Contains(goFixedHorzLine))) {
        // DrawEdge takes a rectangle that it may change, so it gets a copy; the focus outline
        // below still needs the cell's own.
        TRect edge = where;
        DrawEdge(Canvas, edge, BDR_RAISEDINNER, BF_RECT);
      }
      if (state.Contains(gdFocused) && !options_.Contains(goRowSelect)) DrawFocusRect(Canvas, where);
    }
  }
}

void TCustomGrid::DrawGridLines(TCanvas* Canvas) {
  if (lineWidth_ <= 0) return;
  // Lines stop at the last column or at the edge of the cell area, whichever comes first: columns
  // that take 300 pixels in an area of 250 give 250.
  const int32_t right = std::min(CellAreaWidth(), cols_.TotalExtent(lineWidth_));
  const int32_t bottom = std::min(CellAreaHeight(), rows_.TotalExtent(lineWidth_));
  const int32_t fixedRight = std::min(right, cols_.FixedExtent(lineWidth_));
  const int32_t fixedBottom = std::min(bottom, rows_.FixedExtent(lineWidth_));
  // Takes a rectangle in left-to-right layout and mirrors it only for painting; empty ones, such
  // as those of a grid without fixed rows, are skipped.
  auto fill = [&](TColor color, const TRect& r) {
    if (r.IsEmpty()) return;
    Canvas->GetBrush()->SetColor(color);
    Canvas->FillRect(MirrorRect(r));
  };
  // The lines after each shown column and row: across the fixed part, then across the cells.
  for (int32_t col = 0; col < cols_.Count; ++col) {
    const int32_t x = cols_.Start(col, lineWidth_);
    if (x < 0) continue;
    if (x >= right) break;
    // The line lies behind the column's own pixels: a column at 0 that is 64 wide has a one-pixel
    // line at 64..65.
    const int32_t lx = x + cols_.Size(col);
    const bool fixedCol = col < cols_.Fixed;
    // Across the fixed rows each column's line is black and depends on goFixedVertLine. Below
    // them, only fixed columns keep to that option; the others use goVertLine and silver.
    if (options_.Contains(goFixedVertLine)) fill(clBlack, Rect(lx, 0, lx + lineWidth_, fixedBottom));
    if (options_.Contains(fixedCol ? goFixedVertLine : goVertLine))
      fill(fixedCol ? clBlack : clSilver, Rect(lx, fixedBottom, lx + lineWidth_, bottom));
  }
  for (int32_t row = 0; row < rows_.Count; ++row) {
    const int32_t y = rows_.Start(row, lineWidth_);
    if (y < 0) continue;
    if (y >= bottom) break;
    const int32_t ly = y + rows_.Size(row);
    const bool fixedRow = row < rows_.Fixed;
    // The same rule turned round: the part across the fixed columns first, then the part across
    // the remaining ones.
    if (options_.Contains(goFixedHorzLine)) fill(clBlack, Rect(0, ly, fixedRight, ly + lineWidth_));
    if (options_.Contains(fixedRow ? goFixedHorzLine : goHorzLine))
      fill(fixedRow ? clBlack : clSilver, Rect(fixedRight, ly, right, ly + lineWidth_));
  }
}

void TCustomGrid::DrawMoveMark(TCanvas* Canvas) {
  // A bar on the edge where the dragged line would land.
  const bool rows = state_ == gsRowMoving;
  const TGridAxis& axis = rows ? rows_ : cols_;
  const int32_t start = axis.Start(movePos_, lineWidth_);
  if (start < 0) return;
  // Dragged forward, the line lands behind the one under the mouse, so the bar goes to that line's
  // far edge; dragged backward, it lands before it.
  const int32_t edge = movePos_ > moveIndex_ ? start + axis.Size(movePos_) : start;
  Canvas->GetBrush()->SetColor(clHighlight);
  // Two pixels thick, one on each side of the edge.
  const TRect mark = rows ? Rect(0, edge - 1, CellAreaWidth(), edge + 1)
                          : Rect(edge - 1, 0, edge + 1, CellAreaHeight());
  Canvas->FillRect(MirrorRect(mark));
}

// ---- 7. keyboard --------------------------------------------------------------------------------

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited call comes first so that it can use up the key; it does that by setting Key to
  // 0.
  inherited::KeyDown(Key, Shift);
  if (Key == 0) return;
  switch (Key) {
    case VK_F2:
      if (options_.Contains(goEditing)) ShowEditor();
      return;
    case VK_RETURN:
      // Enter opens and closes the editor, unless the editor is always shown.
      if (options_.Contains(goEditing) && !options_.Contains(goAlwaysShowEditor)) {
        if (editorMode_) HideEditor();
        else ShowEditor();
      }
      return;
    case VK_TAB:
      // Tab moves between cells only with goTabs; a combination with Alt is left alone.
      if (!options_.Contains(goTabs) || Shift.Contains(ssAlt)) return;
      break;
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
      break;
    default:
      return;
  }
  KeyMove(Key, Shift);
}

// In a right-to-left grid column numbers grow towards the left, so the Left key has to go to the
// next higher column.
Word TCustomGrid::ColumnOrderKey(Word Key) const {
  if (!UseRightToLeftAlignment()) return Key;
  if (Key == VK_LEFT) return VK_RIGHT;
  if (Key == VK_RIGHT) return VK_LEFT;
  return Key;
}

// First works out where the key leads, without regard to the limits, then limits the cell,
// scrolls, and moves there.
void TCustomGrid::KeyMove(Word Key, TShiftState Shift) {
  Key = ColumnOrderKey(Key);
  const int32_t firstCol = cols_.Fixed, lastCol = cols_.Count - 1;
  const int32_t firstRow = rows_.Fixed, lastRow = rows_.Count - 1;
  const bool ctrl = Shift.Contains(ssCtrl);
  TGridCoord to = current_;
  int32_t top = rows_.First;
  const int32_t page = GetVisibleRowCount();
  switch (Key) {
    case VK_UP: --to.Y; break;
    case VK_DOWN: ++to.Y; break;
    case VK_LEFT: --to.X; break;
    case VK_RIGHT: ++to.X; break;
    // The cell and the top row move by the same number of rows, so the cell keeps its place on the
    // screen: with 8 rows shown, top row 10 and cell row 12 become 18 and 20.
    case VK_PRIOR: to.Y -= page; top -= page; break;
    case VK_NEXT: to.Y += page; top += page; break;
    case VK_HOME:
      // With row selection there is no column to move to, so Home goes to the first row, just as
      // it does with Ctrl.
      if (ctrl || options_.Contains(goRowSelect)) to.Y = firstRow;
      to.X = firstCol;
      break;
    case VK_END:
      if (ctrl || options_.Contains(goRowSelect)) to.Y = lastRow;
      to.X = lastCol;
      break;
    case VK_TAB:
      // Tab runs through the cells row by row and wraps around at the grid's ends.
      if (Shift.Contains(ssShift)) {
        // Going back from the first cell of a row leads to the last cell of the row above, and
        // from the first row to the last.
        if (--to.X < firstCol) {
          to.X = lastCol;
          if (--to.Y < firstRow) to.Y = lastRow;
        }
      } else if (++to.X > lastCol) {
        to.X = firstCol;
        if (++to.Y > lastRow) to.Y = firstRow;
      }
      // Shift meant the direction here. Left in place, it would make FocusCell stretch the
      // selection.
      Shift = TShiftState{};
      break;
    default:
      return;
  }
  // Stops arrow and page keys at the grid's edge. Tab has already wrapped, so it is not affected.
  to.X = std::clamp(to.X, firstCol, lastCol);
  to.Y = std::clamp(to.Y, firstRow, lastRow);
  // Comes before the test for an unchanged cell, so a page key can still scroll when the current
  // cell is already at the end.
  if (top != rows_.First) SetTopLeft(cols_.First, top);
  if (to == current_) return;
  FocusCell(to.X, to.Y, !(Shift.Contains(ssShift) && options_.Contains(goRangeSelect)));
}

void TCustomGrid::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  // Typing on a grid without a shown editor opens the editor with that character.
  if (uint8_t(Key) < 32 || !options_.Contains(goEditing) || editorMode_) return;
  // The editor may still stay hidden, for instance when its cell is out of view, so its visibility
  // is tested before the character goes in.
  ShowEditor();
  if (editor_ != nullptr && editor_->GetVisible() && editor_->EditCanModify()) {
    // The typed character replaces the cell's text in the editor.
    editor_->SetText(std::string(1, Key));
    // UpdateEdit selects the whole text; a selection left standing would let the next character
    // overwrite this one.
    editor_->Deselect();
  }
  // The key counts as used even when the editor did not take it.
  Key = 0;
}

// ---- 8. mouse -----------------------------------------------------------------------------------

int32_t TCustomGrid::SizingLineAt(const TGridAxis& Axis, int32_t Pos) const {
  for (int32_t i = 0; i < Axis.Count; ++i) {
    const int32_t start = Axis.Start(i, lineWidth_);
    if (start < 0) continue;
    const int32_t end = start + Axis.Size(i);
    // The grip reaches 3 pixels to each side of the line: a column at 0 that is 64 wide with a
    // one-pixel line can be gripped from 61 to 68. Where the grips of narrow lines overlap, the
    // first line wins.
    if (Pos > end + lineWidth_ + SizingMargin) continue;
    if (Pos >= end - SizingMargin) return i;
    if (Pos < start) break;
  }
  return -1;
}

// Index has a meaning only when the result is not gsNormal. In the corner where fixed rows and
// columns meet, column sizing is tried first.
TGridState TCustomGrid::SizingStateAt(int32_t X, int32_t Y, int32_t& Index) const {
  const int32_t ax = AxisX(X);
  if (ax < 0 || ax >= CellAreaWidth() || Y < 0 || Y >= CellAreaHeight()) return gsNormal;
  // Column lines size in the fixed rows, row lines in the fixed columns.
  if (options_.Contains(goColSizing) && Y < rows_.FixedExtent(lineWidth_)) {
    Index = SizingLineAt(cols_, ax);
    if (Index >= 0) return gsColSizing;
  }
  if (options_.Contains(goRowSizing) && ax < cols_.FixedExtent(lineWidth_)) {
    Index = SizingLineAt(rows_, Y);
    if (Index >= 0) return gsRowSizing;
  }
  return gsNormal;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The grid takes the focus from its editor too, so that the editor sees its focus loss first.
  if (!Focused() && CanFocus()) SetFocus();
  // The second press of a double click is not handled as a new press on the cell.
  if (Button == mbLeft && !Shift.Contains(ssDouble)) PressCell(Shift, X, Y);
  inherited::MouseDown(Button, Shift, X, Y);
}

// Decides what a press starts, in order of precedence: a scroll bar, sizing a line, then the cell
// itself. For a drag it records the state that MouseMove and MouseUp carry on with.
void TCustomGrid::PressCell(TShiftState Shift, int32_t X, int32_t Y) {
  if (scrollBars_->MouseDown(X, Y)) return;
  int32_t index = -1;
  const TGridState sizing = SizingStateAt(X, Y, index);
  if (sizing != gsNormal) {
    state_ = sizing;
    sizingIndex_ = index;
    const TGridAxis& axis = sizing == gsColSizing ? cols_ : rows_;
    // The start of the line, not the mouse position: MouseMove takes the new size as the distance
    // from here.
    sizingOrigin_ = axis.Start(index, lineWidth_);
    return;
  }
  const TGridCoord cell = MouseCoord(X, Y);
  if (cell.X < 0) return;
  const bool bodyCol = cell.X >= cols_.Fixed, bodyRow = cell.Y >= rows_.Fixed;
  if (bodyCol && bodyRow) {
    // In an editing grid the first press moves to a cell and another press on it opens the editor;
    // dragging does not select a range there.
    if (options_.Contains(goEditing)) {
      if (cell == current_) ShowEditor();
      else FocusCell(cell.X, cell.Y, true);
    } else {
      state_ = gsSelecting;
      FocusCell(cell.X, cell.Y, !(Shift.Contains(ssShift) && options_.Contains(goRangeSelect)));
    }
  } else if (options_.Contains(goRowMoving) && !bodyCol && bodyRow) {
    state_ = gsRowMoving;
    // Start and target are equal at first, so a press without a drag moves nothing. The line is
    // moved only in FinishMove.
    moveIndex_ = movePos_ = cell.Y;
    Invalidate();
  } else if (options_.Contains(goColMoving) && bodyCol && !bodyRow) {
    state_ = gsColMoving;
    moveIndex_ = movePos_ = cell.X;
    Invalidate();
  }
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  scrollBars_->MouseMove(X, Y);
  switch (state_) {
    case gsColSizing:
      // The size changes during the drag: with the column starting at 65, the mouse at 150 gives
      // 85. Left of the start the difference turns negative and the minimum applies.
      SetColWidths(sizingIndex_, std::max(MinLineSize, AxisX(X) - sizingOrigin_));
      break;
    case gsRowSizing:
      SetRowHeights(sizingIndex_, std::max(MinLineSize, Y - sizingOrigin_));
      break;
    case gsRowMoving: case gsColMoving: {
      const bool rows = state_ == gsRowMoving;
      // ClampedCoord gives no fixed lines, so a dragged line can't be dropped among them.
      const TGridCoord cell = ClampedCoord(X, Y);
      const int32_t pos = rows ? cell.Y : cell.X;
      if (pos != movePos_) {
        movePos_ = pos;
        Invalidate();
        // A drag beyond the shown lines scrolls towards them.
        if (rows) SetTopLeft(cols_.First, rows_.FirstToShow(pos, CellAreaHeight(), lineWidth_));
        else SetTopLeft(cols_.FirstToShow(pos, CellAreaWidth(), lineWidth_), rows_.First);
      }
      break;
    }
    case gsSelecting: {
      const TGridCoord cell = ClampedCoord(X, Y);
      // The anchor is asked to stay at the pressed cell, so the selection stretches to the mouse.
      if (!(cell == current_)) MoveCurrent(cell.X, cell.Y, false);
      break;
    }
    default:
      break;
  }
  inherited::MouseMove(Shift, X, Y);
}

TGridCoord TCustomGrid::ClampedCoord(int32_t X, int32_t Y) const {
  // Before the scrolled lines, the one before them; after them, the first one not shown whole:
  // a drag there scrolls one line at a time.
  auto along = [this](const TGridAxis& axis, int32_t pos, int32_t extent) {
    const int32_t line = pos < 0 ? -1 : axis.LineAt(pos, lineWidth_);
    // Fixed lines count as lying before the scrolled ones. If the first scrolled line is 10, the
    // mouse there gives 9, which brings that line into view.
    if (pos < 0 || (line >= 0 && line < axis.Fixed)) return std::max(axis.Fixed, axis.First - 1);
    if (pos >= extent) return std::min(axis.Count - 1, axis.First + axis.FullyVisible(extent, lineWidth_));
    return line < 0 ? axis.Count - 1 : line;
  };
  return {along(cols_, AxisX(X), CellAreaWidth()), along(rows_, Y, CellAreaHeight())};
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  scrollBars_->MouseUp();
  // The lines are moved before the inherited call, so a handler run from there sees the new order.
  FinishMove();
  inherited::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::FinishMove() {
  // The state is reset before the move, so code that runs from its hooks finds no drag in
  // progress. For sizing and selecting this is all that remains to be done.
  const TGridState state = std::exchange(state_, gsNormal);
  if (state == gsRowMoving || state == gsColMoving) {
    // Also needed when the line returns to its own place, to remove the mark.
    Invalidate();
    if (moveIndex_ == movePos_) return;
    if (state == gsRowMoving) MoveRow(moveIndex_, movePos_);
    else MoveColumn(moveIndex_, movePos_);
  }
}

bool TCustomGrid::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Fine-grained wheels turn by parts of a notch: the parts add up to rows; a turn back starts afresh.
  if ((wheelRest_ < 0) != (WheelDelta < 0)) wheelRest_ = 0;
  // A notch is 120. At 3 lines per notch a turn of 30 adds 90, which is no row yet; the next 30
  // makes 180, which scrolls one row and leaves 60.
  wheelRest_ += WheelDelta * GetWheelScrollLines();
  const int32_t rows = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= rows * WHEEL_DELTA;
  // Away from the user shows the rows above.
  if (rows != 0) SetTopLeft(cols_.First, rows_.First - rows);
  // True even when no full row has been reached, because the part was used by adding it to the
  // rest.
  return true;
}

void TCustomGrid::BiDiModeChanged() {
  inherited::BiDiModeChanged();
  // The editor reads the text the grid's way and moves to its cell's mirrored place.
  if (editor_ != nullptr) editor_->SetBiDiMode(GetBiDiMode());
  UpdateEdit();
}

void TCustomGrid::Resize() {
  inherited::Resize();
  // A larger client area shows more lines, so the first line may have to move back to keep the
  // area filled.
  ClampTopLeft();
  Invalidate();
  UpdateEdit();
}

void TCustomGrid::WMSetCursor(TMessage& Message) {
  // The split cursor over a line that a press would size, and while one is being sized.
  const TPoint p = ScreenToClient(LParamPoint(Message.LParam));
  int32_t index = -1;
  // During a drag the mouse may leave the line's grip, so the running state decides, not the
  // position.
  const TGridState sizing = state_ != gsNormal ? state_ : SizingStateAt(p.X, p.Y, index);
  if (sizing == gsColSizing || sizing == gsRowSizing) {
    SetCursorShape(sizing == gsColSizing ? crHSplit : crVSplit);
    // A nonzero result tells the system that the cursor is set; otherwise it could be replaced.
    Message.Result = 1;
    return;
  }
  inherited::WMSetCursor(Message);
}

void TCustomGrid::WMCancelMode(TMessage& Message) {
  scrollBars_->Cancel();
  if (state_ != gsNormal) {
    // A line being moved stays where it was. Sizes and selections changed during the drag remain,
    // since MouseMove has already applied them.
    state_ = gsNormal;
    Invalidate();
  }
  inherited::WMCancelMode(Message);
}

// WParam is the window that loses the focus. If that is the editor, as when a mouse press takes
// the focus to the grid, the focus must stay here and not be passed back.
void TCustomGrid::WMSetFocus(TMessage& Message) {
  inherited::WMSetFocus(Message);
  // The focus that enters the grid from elsewhere goes on to the editor.
  if (editor_ == nullptr || Message.WParam != reinterpret_cast<uintptr_t>(editor_)) UpdateEdit();
}

void TCustomGrid::WMGetDlgCode(TMessage& Message) {
  // Asks for the arrow keys, which a dialog would otherwise use to move between its controls.
  Message.Result = DLGC_WANTARROWS;
  // Under row selection Tab is left to the dialog even with goTabs.
  if (options_.Contains(goTabs) && !options_.Contains(goRowSelect)) Message.Result |= DLGC_WANTTAB;
  if (options_.Contains(goEditing)) {
    Message.Result |= DLGC_WANTCHARS;
    // Enter opens and closes the editor rather than pressing a dialog's default button.
    if (Message.WParam == VK_RETURN) Message.Result |= DLGC_WANTALLKEYS;
  }
}

}  // namespace zedra
