// The base grid and its in-place editor.
//
// Sections: 1. helpers  2. the in-place editor  3. one axis of the grid  4. the scroll bars
//           5. the grid: size and options  6. the current cell and scrolling  7. the editor
//           8. moving lines  9. painting  10. keyboard  11. mouse
#include "platform/ui/grids.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <utility>

#include "platform/ui/messages.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TInplaceEdit, "Grids")
ZEDRA_REGISTER_CLASS(TCustomGrid, "Grids")

// ---- 1. helpers ---------------------------------------------------------------------------------

namespace {

// Runs a step on every way out of a scope, also when an exception leaves it.
template <class F>
class TFinally {
 public:
  explicit TFinally(F f) : f_(std::move(f)) {}
  ~TFinally() { f_(); }
  TFinally(const TFinally&) = delete;
  TFinally& operator=(const TFinally&) = delete;

 private:
  F f_;
};

// How close to a line's end a press starts sizing it.
constexpr int32_t SizingMargin = 3;
constexpr int32_t MinLineSize = 1;
constexpr int32_t MinThumbSize = 8;

bool Has(TShiftState Shift, TShiftStateElement E) { return Shift.Contains(E); }

// The length of UTF-8 text in the UTF-16 units in which an edit counts its caret positions.
int32_t EditLength(const std::string& Text) {
  int32_t n = 0;
  for (unsigned char c : Text) {
    if ((c & 0xC0) != 0x80) ++n;   // each character's first byte
    if ((c & 0xF8) == 0xF0) ++n;   // characters beyond 16 bits take two units
  }
  return n;
}

// The dotted outline of the focused cell.
void DrawFocusRect(TCanvas* Canvas, const TRect& R) {
  TPen* pen = Canvas->GetPen();
  TBrush* brush = Canvas->GetBrush();
  const TPenStyle oldPen = pen->GetStyle();
  const TBrushStyle oldBrush = brush->GetStyle();
  pen->SetColor(clWindowText);
  pen->SetStyle(psDot);
  brush->SetStyle(bsClear);
  Canvas->Rectangle(R);
  pen->SetStyle(oldPen);
  brush->SetStyle(oldBrush);
}

}  // namespace

// ---- 2. the in-place editor ---------------------------------------------------------------------

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  SetVisible(false);
  SetTabStop(false);
  // The cell's grid lines frame the editor; the edit draws no border of its own.
  SetBorderStyle(bsNone);
}

void TInplaceEdit::Move(const TRect& Loc) {
  SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
  SetVisible(true);
  BoundsChanged();
  if (grid_ != nullptr && grid_->Focused()) SetFocus();
}

void TInplaceEdit::Hide() {
  if (!GetVisible()) return;
  // The grid takes the focus first, so that hiding does not send it elsewhere.
  if (Focused() && grid_ != nullptr && grid_->CanFocus()) grid_->SetFocus();
  SetVisible(false);
}

void TInplaceEdit::SetFocus() {
  if (CanFocus()) inherited::SetFocus();
}

void TInplaceEdit::Deselect() {
  SetSelStart(EditLength(GetText()));
  SetSelLength(0);
}

bool TInplaceEdit::EditCanModify() { return grid_ != nullptr && grid_->CanEditModify(); }

void TInplaceEdit::UpdateContents() {
  if (grid_ == nullptr) return;
  SetText(grid_->GetEditText(grid_->GetCol(), grid_->GetRow()));
}

void TInplaceEdit::BoundsChanged() {
  SetTextRect(Rect(2, 2, GetWidth() - 2, GetHeight()));
  ScrollCaret();
}

bool TInplaceEdit::AtTextStart() const {
  const int32_t length = EditLength(GetText());
  return GetSelStart() == 0 && (GetSelLength() == 0 || GetSelLength() == length);
}

bool TInplaceEdit::AtTextEnd() const {
  const int32_t length = EditLength(GetText());
  return (GetSelStart() == 0 || GetSelLength() == 0) && GetSelStart() + GetSelLength() == length;
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (grid_ == nullptr) {
    inherited::KeyDown(Key, Shift);
    return;
  }
  const bool forward = grid_->GetOptions().Contains(goAlwaysShowEditor);
  bool toGrid = false;
  switch (Key) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_RETURN:
      toGrid = true;
      break;
    case VK_TAB:
      toGrid = !Has(Shift, ssAlt);
      break;
    case VK_LEFT: case VK_HOME:
      toGrid = forward && AtTextStart();
      break;
    case VK_RIGHT: case VK_END:
      toGrid = forward && AtTextEnd();
      break;
    case VK_DELETE:
      if (!EditCanModify()) Key = 0;
      break;
    case VK_F2:
      Deselect();
      Key = 0;
      break;
    default:
      break;
  }
  if (toGrid) {
    const Word sent = Key;
    grid_->KeyDown(Key, Shift);
    Key = 0;
    // Enter on an editor that stays shown selects the text that it took.
    if (sent == VK_RETURN && GetVisible()) SelectAll();
    return;
  }
  if (Key != 0) inherited::KeyDown(Key, Shift);
}

void TInplaceEdit::KeyPress(char& Key) {
  switch (Key) {
    case '\t': case '\x1b': case '\r':
      Key = 0;
      break;
    default:
      if ((uint8_t(Key) >= 32 || Key == '\b' || Key == 0x16 || Key == 0x18) && !EditCanModify())
        Key = 0;
      break;
  }
  if (Key != 0) inherited::KeyPress(Key);
}

void TInplaceEdit::WMGetDlgCode(TMessage& Message) {
  inherited::WMGetDlgCode(Message);
  Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (grid_ == nullptr) return;
  if (grid_->GetOptions().Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
  // Enter commits the cell rather than pressing a dialog's default button.
  if (Message.WParam == VK_RETURN) Message.Result |= DLGC_WANTALLKEYS;
}

void TInplaceEdit::DblClick() {
  inherited::DblClick();
  if (grid_ != nullptr) grid_->DblClick();
}
// ---- 3. one axis of the grid --------------------------------------------------------------------

int32_t TGridAxis::Size(int32_t Index) const {
  return Sizes.empty() ? DefaultSize : Sizes[size_t(Index)];
}

void TGridAxis::SetSize(int32_t Index, int32_t Value) {
  if (Sizes.empty()) Sizes.assign(size_t(Count), DefaultSize);
  Sizes[size_t(Index)] = Value;
}

void TGridAxis::SetCount(int32_t Value) {
  if (!Sizes.empty()) Sizes.resize(size_t(Value), DefaultSize);
  Count = Value;
}

void TGridAxis::MoveLine(int32_t FromIndex, int32_t ToIndex) {
  if (Sizes.empty()) return;
  auto from = Sizes.begin() + FromIndex;
  auto to = Sizes.begin() + ToIndex;
  if (FromIndex < ToIndex) std::rotate(from, from + 1, to + 1);
  else std::rotate(to, from, from + 1);
}

int32_t TGridAxis::FixedExtent(int32_t LineWidth) const {
  int32_t extent = 0;
  for (int32_t i = 0; i < Fixed; ++i) extent += Size(i) + LineWidth;
  return extent;
}

int32_t TGridAxis::Start(int32_t Index, int32_t LineWidth) const {
  if (Index < 0 || Index >= Count) return -1;
  if (Index < Fixed) {
    int32_t pos = 0;
    for (int32_t i = 0; i < Index; ++i) pos += Size(i) + LineWidth;
    return pos;
  }
  if (Index < First) return -1;
  int32_t pos = FixedExtent(LineWidth);
  for (int32_t i = First; i < Index; ++i) pos += Size(i) + LineWidth;
  return pos;
}

int32_t TGridAxis::LineAt(int32_t Pos, int32_t LineWidth) const {
  if (Pos < 0) return -1;
  int32_t end = 0;
  for (int32_t i = 0; i < Fixed; ++i) {
    end += Size(i) + LineWidth;
    if (Pos < end) return i;
  }
  for (int32_t i = First; i < Count; ++i) {
    end += Size(i) + LineWidth;
    if (Pos < end) return i;
  }
  return -1;
}

int32_t TGridAxis::FullyVisible(int32_t Extent, int32_t LineWidth) const {
  int32_t end = FixedExtent(LineWidth);
  int32_t n = 0;
  for (int32_t i = First; i < Count; ++i) {
    end += Size(i);
    if (end > Extent) break;
    end += LineWidth;
    ++n;
  }
  return (n == 0 && First < Count) ? 1 : n;
}

int32_t TGridAxis::FirstShowing(int32_t Index, int32_t Extent, int32_t LineWidth) const {
  int32_t room = Extent - FixedExtent(LineWidth);
  int32_t first = Index + 1;
  while (first > Fixed) {
    const int32_t need = Size(first - 1);
    if (room < need) break;
    room -= need + LineWidth;
    --first;
  }
  return std::max(Fixed, std::min(first, Index));
}

int32_t TGridAxis::FirstToShow(int32_t Index, int32_t Extent, int32_t LineWidth) const {
  if (Index < Fixed) return First;
  if (Index < First) return Index;
  if (Index - First >= FullyVisible(Extent, LineWidth)) return FirstShowing(Index, Extent, LineWidth);
  return First;
}

int32_t TGridAxis::MaxFirst(int32_t Extent, int32_t LineWidth) const {
  return FirstShowing(Count - 1, Extent, LineWidth);
}

int32_t TGridAxis::TotalExtent(int32_t LineWidth) const {
  int32_t extent = 0;
  for (int32_t i = 0; i < Count; ++i) extent += Size(i) + LineWidth;
  return extent;
}

// ---- 4. the scroll bars -------------------------------------------------------------------------

// The grid's own scroll bars, painted on its client area: a vertical one when the rows do not
// fit, a horizontal one when the columns do not. Geometry is kept in the axes' unmirrored
// coordinates; a right-to-left grid mirrors it like its cells.
class TCustomGrid::TScrollBars {
 public:
  explicit TScrollBars(TCustomGrid& Grid) : grid_(Grid) {}

  int32_t Size() const { return GetSystemMetrics(SM_CXVSCROLL); }

  // Which bars the client size needs; the vertical one first, since it narrows the cells.
  std::pair<bool, bool> Needed() const {
    const int32_t w = grid_.GetClientWidth(), h = grid_.GetClientHeight();
    const int32_t lw = grid_.lineWidth_;
    const TGridAxis& rows = grid_.rows_;
    const TGridAxis& cols = grid_.cols_;
    bool vert = rows.MaxFirst(h, lw) > rows.Fixed;
    const bool horz = cols.MaxFirst(w - (vert ? Size() : 0), lw) > cols.Fixed;
    if (horz && !vert) vert = rows.MaxFirst(h - Size(), lw) > rows.Fixed;
    return {vert, horz};
  }
  bool HasVert() const { return Needed().first; }
  bool HasHorz() const { return Needed().second; }

  void Paint(TCanvas* Canvas) const {
    const auto [vert, horz] = Needed();
    if (vert) PaintBar(Canvas, true);
    if (horz) PaintBar(Canvas, false);
    if (vert && horz) {
      Canvas->GetBrush()->SetColor(clBtnFace);
      Canvas->FillRect(grid_.MirrorRect(Rect(grid_.CellAreaWidth(), grid_.CellAreaHeight(),
                                             grid_.GetClientWidth(), grid_.GetClientHeight())));
    }
  }

  // A press on a bar: scrolls by a line or a page, or starts dragging the thumb. False when the
  // press missed both bars.
  bool MouseDown(int32_t X, int32_t Y) {
    const auto [vert, horz] = Needed();
    const int32_t ax = grid_.AxisX(X);
    for (bool vertical : {true, false}) {
      if (!(vertical ? vert : horz) || !BarRect(vertical).Contains(Point(ax, Y))) continue;
      const int32_t p = Along(vertical, ax, Y);
      const TThumb t = Thumb(vertical);
      const int32_t arrow = Arrow(vertical);
      if (p < arrow) ScrollTo(vertical, Pos(vertical) - 1);
      else if (p >= Length(vertical) - arrow) ScrollTo(vertical, Pos(vertical) + 1);
      else if (p < t.Start) ScrollTo(vertical, Pos(vertical) - Page(vertical));
      else if (p >= t.Start + t.Length) ScrollTo(vertical, Pos(vertical) + Page(vertical));
      else {
        dragging_ = vertical ? 1 : 2;
        grabOffset_ = p - t.Start;
        dragPos_ = Pos(vertical);
      }
      return true;
    }
    return false;
  }

  bool Dragging() const { return dragging_ != 0; }

  void MouseMove(int32_t X, int32_t Y) {
    if (!Dragging()) return;
    const bool vertical = dragging_ == 1;
    const int32_t p = Along(vertical, grid_.AxisX(X), Y);
    const TThumb t = Thumb(vertical);
    const int32_t arrow = Arrow(vertical);
    const int32_t room = Length(vertical) - 2 * arrow - t.Length;
    const int32_t start = std::clamp(p - grabOffset_, arrow, arrow + std::max(room, 0));
    const int32_t range = Max(vertical) - Fixed(vertical);
    dragPos_ = room <= 0 ? Fixed(vertical)
                         : Fixed(vertical) + ((start - arrow) * range + room / 2) / room;
    if (grid_.options_.Contains(goThumbTracking)) ScrollTo(vertical, dragPos_);
    else grid_.Invalidate();
  }

  void MouseUp() {
    if (!Dragging()) return;
    const bool vertical = dragging_ == 1;
    dragging_ = 0;
    ScrollTo(vertical, dragPos_);
    grid_.Invalidate();
  }

  void Cancel() { dragging_ = 0; }

 private:
  struct TThumb {
    int32_t Start;
    int32_t Length;
  };

  const TGridAxis& Axis(bool Vertical) const { return Vertical ? grid_.rows_ : grid_.cols_; }
  int32_t Extent(bool Vertical) const {
    return Vertical ? grid_.CellAreaHeight() : grid_.CellAreaWidth();
  }
  int32_t Fixed(bool Vertical) const { return Axis(Vertical).Fixed; }
  int32_t Max(bool Vertical) const {
    return Axis(Vertical).MaxFirst(Extent(Vertical), grid_.lineWidth_);
  }
  // The position shown: the thumb being dragged shows where it would scroll to.
  int32_t Pos(bool Vertical) const {
    if (dragging_ == (Vertical ? 1 : 2)) return dragPos_;
    return Axis(Vertical).First;
  }
  int32_t Page(bool Vertical) const {
    return Axis(Vertical).FullyVisible(Extent(Vertical), grid_.lineWidth_);
  }
  TRect BarRect(bool Vertical) const {
    if (Vertical)
      return Rect(grid_.CellAreaWidth(), 0, grid_.GetClientWidth(), grid_.CellAreaHeight());
    return Rect(0, grid_.CellAreaHeight(), grid_.CellAreaWidth(), grid_.GetClientHeight());
  }
  int32_t Length(bool Vertical) const {
    const TRect r = BarRect(Vertical);
    return Vertical ? r.Height() : r.Width();
  }
  int32_t Arrow(bool Vertical) const { return std::min(Size(), Length(Vertical) / 2); }
  int32_t Along(bool Vertical, int32_t AX, int32_t Y) const {
    const TRect r = BarRect(Vertical);
    return Vertical ? Y - r.Top : AX - r.Left;
  }
  TThumb Thumb(bool Vertical) const {
    const int32_t arrow = Arrow(Vertical);
    const int32_t track = Length(Vertical) - 2 * arrow;
    const int32_t range = Max(Vertical) - Fixed(Vertical);
    const int32_t page = Page(Vertical);
    int32_t length = range + page > 0 ? track * page / (range + page) : track;
    length = std::min(track, std::max(length, MinThumbSize));
    const int32_t start =
        arrow + (range > 0 ? (track - length) * (Pos(Vertical) - Fixed(Vertical)) / range : 0);
    return {start, length};
  }
  // A part of a bar from Start to End along it, as a client rectangle.
  TRect Part(bool Vertical, int32_t Start, int32_t End) const {
    const TRect r = BarRect(Vertical);
    const TRect part = Vertical ? Rect(r.Left, r.Top + Start, r.Right, r.Top + End)
                                : Rect(r.Left + Start, r.Top, r.Left + End, r.Bottom);
    return grid_.MirrorRect(part);
  }

  void ScrollTo(bool Vertical, int32_t Value) {
    const int32_t v = std::clamp(Value, Fixed(Vertical), Max(Vertical));
    if (Vertical) grid_.SetTopLeft(grid_.cols_.First, v);
    else grid_.SetTopLeft(v, grid_.rows_.First);
  }

  void PaintBar(TCanvas* Canvas, bool Vertical) const {
    const int32_t length = Length(Vertical);
    const int32_t arrow = Arrow(Vertical);
    Canvas->GetBrush()->SetColor(cl3DLight);
    Canvas->FillRect(Part(Vertical, 0, length));
    // In a right-to-left grid the horizontal bar runs from the right.
    const bool mirrored = !Vertical && grid_.UseRightToLeftAlignment();
    const uint32_t back = Vertical ? DFCS_SCROLLUP : (mirrored ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
    const uint32_t ahead =
        Vertical ? DFCS_SCROLLDOWN : (mirrored ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
    DrawFrameControl(Canvas, Part(Vertical, 0, arrow), DFC_SCROLL, back);
    DrawFrameControl(Canvas, Part(Vertical, length - arrow, length), DFC_SCROLL, ahead);
    const TThumb t = Thumb(Vertical);
    TRect thumb = Part(Vertical, t.Start, t.Start + t.Length);
    DrawEdge(Canvas, thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }

  TCustomGrid& grid_;
  int dragging_ = 0;  // 0: none, 1: the vertical thumb, 2: the horizontal one
  int32_t grabOffset_ = 0;
  int32_t dragPos_ = 0;
};

// ---- 5. the grid: size and options -------------------------------------------------------------

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner), scrollBars_(std::make_unique<TScrollBars>(*this)) {
  cols_.Count = 5;
  rows_.Count = 5;
  cols_.Fixed = rows_.Fixed = 1;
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
  editor_ = nullptr;
}

namespace {
void CheckLineSize(int32_t Value, const std::string& What) {
  if (Value < 0) throw EInvalidGridOperation(What + " must not be negative (" + IntToStr(Value) + ")");
}
void CheckLineIndex(const TGridAxis& Axis, int32_t Index) {
  if (Index < 0 || Index >= Axis.Count)
    throw EInvalidGridOperation("Grid index out of range (" + IntToStr(Index) + ")");
}
}  // namespace

bool TCustomGrid::IsRows(const TGridAxis& Axis) const { return &Axis == &rows_; }

std::string TCustomGrid::LineName(const TGridAxis& Axis) const { return IsRows(Axis) ? "row" : "column"; }

std::string TCustomGrid::SizeName(const TGridAxis& Axis) const {
  return IsRows(Axis) ? "Row height" : "Column width";
}

void TCustomGrid::LineSizesChanged(const TGridAxis& Axis) {
  if (IsRows(Axis)) RowHeightsChanged();
  else ColWidthsChanged();
}

void TCustomGrid::ChangeCount(TGridAxis& Axis, int32_t Value) {
  if (Value < 1) {
    std::string what = LineName(Axis);
    what[0] = char(std::toupper(uint8_t(what[0])));
    throw EInvalidGridOperation(what + " count must be at least 1 (" + IntToStr(Value) + ")");
  }
  if (Value == Axis.Count) return;
  const int32_t oldCols = cols_.Count, oldRows = rows_.Count;
  const bool rows = IsRows(Axis);
  // An editor whose cell goes away drops its text: that cell no longer exists to take it.
  if (EditorOnCell() && (rows ? editorCell_.Y : editorCell_.X) >= Value) DetachEditor();
  if (Axis.Fixed >= Value) Axis.Fixed = Value - 1;
  Axis.SetCount(Value);
  int32_t& cur = rows ? current_.Y : current_.X;
  int32_t& anc = rows ? anchor_.Y : anchor_.X;
  cur = std::clamp(cur, Axis.Fixed, Value - 1);
  anc = std::clamp(anc, Axis.Fixed, Value - 1);
  Axis.First = std::clamp(Axis.First, Axis.Fixed, Value - 1);
  ClampTopLeft();
  SizeChanged(oldCols, oldRows);
  Invalidate();
  UpdateEdit();
}

void TCustomGrid::SetColCount(int32_t Value) { ChangeCount(cols_, Value); }
void TCustomGrid::SetRowCount(int32_t Value) { ChangeCount(rows_, Value); }

void TCustomGrid::ChangeFixed(TGridAxis& Axis, int32_t Value) {
  if (Value < 0 || Value >= Axis.Count)
    throw EInvalidGridOperation("Fixed " + LineName(Axis) + " count must be less than " +
                                LineName(Axis) + " count (" + IntToStr(Value) + ")");
  Axis.Fixed = Value;
  Axis.First = std::max(Axis.First, Value);
  const TGridCoord first{std::max(current_.X, cols_.Fixed), std::max(current_.Y, rows_.Fixed)};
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
  Axis.Sizes.clear();
  LineSizesChanged(Axis);
}

void TCustomGrid::SetDefaultColWidth(int32_t Value) { ChangeDefaultSize(cols_, Value); }
void TCustomGrid::SetDefaultRowHeight(int32_t Value) { ChangeDefaultSize(rows_, Value); }

void TCustomGrid::ChangeLineSize(TGridAxis& Axis, int32_t Index, int32_t Value) {
  CheckLineIndex(Axis, Index);
  CheckLineSize(Value, SizeName(Axis));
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
  ColWidthsChanged();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  fixedColor_ = Value;
  Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value.Contains(goRowSelect)) Value.Exclude(goAlwaysShowEditor);
  if (Value == options_) return;
  options_ = Value;
  if (!editorMode_) {
    if (options_.Contains(goAlwaysShowEditor)) ShowEditor();
    else HideEditor();
  } else if (!CanEditShow()) {
    HideEditor();
  }
  if (options_.Contains(goRowSelect)) current_.X = cols_.Fixed;
  Invalidate();
}

// ---- 6. the current cell and scrolling ---------------------------------------------------------

void TCustomGrid::SetCol(int32_t Value) {
  CheckLineIndex(cols_, Value);
  FocusCell(Value, current_.Y, true);
}

void TCustomGrid::SetRow(int32_t Value) {
  CheckLineIndex(rows_, Value);
  FocusCell(current_.X, Value, true);
}

TGridRect TCustomGrid::GetSelection() const {
  TGridRect r{std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y),
              std::max(anchor_.X, current_.X), std::max(anchor_.Y, current_.Y)};
  if (options_.Contains(goRowSelect)) {
    r.Left = cols_.Fixed;
    r.Right = cols_.Count - 1;
  }
  return r;
}

bool TCustomGrid::MoveCurrent(int32_t ACol, int32_t ARow, bool MoveAnchor) {
  if (!SelectCell(ACol, ARow)) return false;
  const TGridCoord target{options_.Contains(goRowSelect) ? cols_.Fixed : ACol, ARow};
  // The text leaves for the cell that the editor stands on while that cell is still current.
  if (EditorOnCell() && !(editorCell_ == target)) {
    HandOverText();
    DetachEditor();
  }
  current_ = target;
  if (MoveAnchor || !options_.Contains(goRangeSelect)) {
    anchor_ = current_;
    if (options_.Contains(goRowSelect)) anchor_.X = cols_.Count - 1;
  }
  if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
  ClampInView(current_);
  Invalidate();
  return true;
}

void TCustomGrid::FocusCell(int32_t ACol, int32_t ARow, bool MoveAnchor) {
  if (MoveCurrent(ACol, ARow, MoveAnchor)) UpdateEdit();
}

void TCustomGrid::ClampInView(TGridCoord Cell) {
  SetTopLeft(cols_.FirstToShow(Cell.X, CellAreaWidth(), lineWidth_),
             rows_.FirstToShow(Cell.Y, CellAreaHeight(), lineWidth_));
}

void TCustomGrid::SetTopLeft(int32_t ALeftCol, int32_t ATopRow) {
  const int32_t left = std::clamp(ALeftCol, cols_.Fixed, cols_.MaxFirst(CellAreaWidth(), lineWidth_));
  const int32_t top = std::clamp(ATopRow, rows_.Fixed, rows_.MaxFirst(CellAreaHeight(), lineWidth_));
  if (left == cols_.First && top == rows_.First) return;
  cols_.First = left;
  rows_.First = top;
  Invalidate();
  TopLeftChanged();
  UpdateEdit();
}

void TCustomGrid::ClampTopLeft() { SetTopLeft(cols_.First, rows_.First); }

void TCustomGrid::SetTopRow(int32_t Value) {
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

int32_t TCustomGrid::CellAreaWidth() const {
  return std::max(0, GetClientWidth() - (scrollBars_->HasVert() ? scrollBars_->Size() : 0));
}

int32_t TCustomGrid::CellAreaHeight() const {
  return std::max(0, GetClientHeight() - (scrollBars_->HasHorz() ? scrollBars_->Size() : 0));
}

TRect TCustomGrid::GetCellArea() const {
  return MirrorRect(Rect(0, 0, CellAreaWidth(), CellAreaHeight()));
}

int32_t TCustomGrid::AxisX(int32_t X) const {
  return UseRightToLeftAlignment() ? GetClientWidth() - 1 - X : X;
}

TRect TCustomGrid::MirrorRect(const TRect& R) const {
  if (!UseRightToLeftAlignment()) return R;
  const int32_t w = GetClientWidth();
  return Rect(w - R.Right, R.Top, w - R.Left, R.Bottom);
}

TRect TCustomGrid::CellRect(int32_t ACol, int32_t ARow) const {
  const int32_t x = cols_.Start(ACol, lineWidth_);
  const int32_t y = rows_.Start(ARow, lineWidth_);
  if (x < 0 || y < 0 || x >= CellAreaWidth() || y >= CellAreaHeight()) return TRect{};
  return MirrorRect(Rect(x, y, x + cols_.Size(ACol), y + rows_.Size(ARow)));
}

TGridCoord TCustomGrid::MouseCoord(int32_t X, int32_t Y) const {
  const int32_t ax = AxisX(X);
  if (ax < 0 || ax >= CellAreaWidth() || Y < 0 || Y >= CellAreaHeight()) return {-1, -1};
  const int32_t col = cols_.LineAt(ax, lineWidth_);
  const int32_t row = rows_.LineAt(Y, lineWidth_);
  if (col < 0 || row < 0) return {-1, -1};
  return {col, row};
}

void TCustomGrid::MouseToCell(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) const {
  const TGridCoord c = MouseCoord(X, Y);
  ACol = c.X;
  ARow = c.Y;
}

// The window repaints as a whole; a cell, row or column that is not shown asks for nothing.
void TCustomGrid::InvalidateCell(int32_t ACol, int32_t ARow) {
  if (!CellRect(ACol, ARow).IsEmpty()) Invalidate();
}

void TCustomGrid::InvalidateRow(int32_t ARow) {
  if (rows_.Start(ARow, lineWidth_) >= 0) Invalidate();
}

void TCustomGrid::InvalidateCol(int32_t ACol) {
  if (cols_.Start(ACol, lineWidth_) >= 0) Invalidate();
}

// ---- 7. the editor ------------------------------------------------------------------------------

TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

std::string TCustomGrid::GetEditText(int32_t, int32_t) { return {}; }
void TCustomGrid::SetEditText(int32_t, int32_t, const std::string&) {}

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
  editorMode_ = true;
  UpdateEdit();
}

void TCustomGrid::HideEditor() {
  editorMode_ = false;
  HideEdit();
}

void TCustomGrid::InvalidateEditor() {
  DetachEditor();
  UpdateEdit();
}

void TCustomGrid::HandOverText() {
  if (editor_ != nullptr && EditorOnCell())
    SetEditText(editorCell_.X, editorCell_.Y, editor_->GetText());
}

void TCustomGrid::DetachEditor() { editorCell_ = TGridCoord{-1, -1}; }

void TCustomGrid::HideEdit() {
  if (editor_ == nullptr) return;
  TFinally hide([this] {
    DetachEditor();
    editor_->Hide();
  });
  HandOverText();
}

void TCustomGrid::UpdateEdit() {
  if (!CanEditShow()) {
    // With goAlwaysShowEditor in editor mode, a refusal is the descendant's for this cell.
    if (editorMode_ && options_.Contains(goAlwaysShowEditor)) HideEdit();
    return;
  }
  if (editor_ == nullptr) {
    editor_ = CreateEditor();
    assert(editor_ != nullptr && "CreateEditor must return an editor");
    editor_->SetGrid(this);
    editor_->SetBiDiMode(GetBiDiMode());
    editor_->SetParent(this);
  }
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

// ---- 8. moving lines ----------------------------------------------------------------------------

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
  DetachEditor();
  Axis.MoveLine(FromIndex, ToIndex);
  auto follow = [&](TGridCoord& c) {
    int32_t& v = isRows ? c.Y : c.X;
    v = Follow(v, FromIndex, ToIndex);
  };
  follow(current_);
  follow(anchor_);
  if (isRows) RowMoved(FromIndex, ToIndex);
  else ColumnMoved(FromIndex, ToIndex);
  Invalidate();
  // The editor shows what the current cell holds after the move.
  UpdateEdit();
}

void TCustomGrid::MoveRow(int32_t FromIndex, int32_t ToIndex) { MoveLine(rows_, FromIndex, ToIndex); }
void TCustomGrid::MoveColumn(int32_t FromIndex, int32_t ToIndex) { MoveLine(cols_, FromIndex, ToIndex); }

// ---- 9. painting --------------------------------------------------------------------------------

void TCustomGrid::Paint() {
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
  const bool focused = Focused() || (editor_ != nullptr && editor_->Focused());
  const int32_t right = CellAreaWidth(), bottom = CellAreaHeight();
  for (int32_t row = 0; row < rows_.Count; ++row) {
    const int32_t y = rows_.Start(row, lineWidth_);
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
      Canvas->GetFont()->Assign(GetFont());
      Canvas->GetBrush()->SetStyle(bsSolid);
      if (col < cols_.Fixed || row < rows_.Fixed) {
        state.Include(gdFixed);
        Canvas->GetBrush()->SetColor(fixedColor_);
      } else {
        if (sel.Contains(col, row)) state.Include(gdSelected);
        if (focused && col == current_.X && row == current_.Y) state.Include(gdFocused);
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
      Canvas->FillRect(where);
      DrawCell(col, row, where, state);
      if (state.Contains(gdFixed) &&
          (options_.Contains(goFixedVertLine) || options_.Contains(goFixedHorzLine))) {
        TRect edge = where;
        DrawEdge(Canvas, edge, BDR_RAISEDINNER, BF_RECT);
      }
      if (state.Contains(gdFocused) && !options_.Contains(goRowSelect)) DrawFocusRect(Canvas, where);
    }
  }
}

void TCustomGrid::DrawGridLines(TCanvas* Canvas) {
  if (lineWidth_ <= 0) return;
  const int32_t right = std::min(CellAreaWidth(), cols_.TotalExtent(lineWidth_));
  const int32_t bottom = std::min(CellAreaHeight(), rows_.TotalExtent(lineWidth_));
  const int32_t fixedRight = std::min(right, cols_.FixedExtent(lineWidth_));
  const int32_t fixedBottom = std::min(bottom, rows_.FixedExtent(lineWidth_));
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
    const int32_t lx = x + cols_.Size(col);
    const bool fixedCol = col < cols_.Fixed;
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
  const int32_t edge = movePos_ > moveIndex_ ? start + axis.Size(movePos_) : start;
  Canvas->GetBrush()->SetColor(clHighlight);
  const TRect mark = rows ? Rect(0, edge - 1, CellAreaWidth(), edge + 1)
                          : Rect(edge - 1, 0, edge + 1, CellAreaHeight());
  Canvas->FillRect(MirrorRect(mark));
}

// ---- 10. keyboard -------------------------------------------------------------------------------

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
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
      if (!options_.Contains(goTabs) || Has(Shift, ssAlt)) return;
      break;
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
      break;
    default:
      return;
  }
  KeyMove(Key, Shift);
}

void TCustomGrid::KeyMove(Word Key, TShiftState Shift) {
  if (UseRightToLeftAlignment()) {
    if (Key == VK_LEFT) Key = VK_RIGHT;
    else if (Key == VK_RIGHT) Key = VK_LEFT;
  }
  const int32_t firstCol = cols_.Fixed, lastCol = cols_.Count - 1;
  const int32_t firstRow = rows_.Fixed, lastRow = rows_.Count - 1;
  const bool ctrl = Has(Shift, ssCtrl);
  TGridCoord to = current_;
  int32_t top = rows_.First;
  const int32_t page = GetVisibleRowCount();
  switch (Key) {
    case VK_UP: --to.Y; break;
    case VK_DOWN: ++to.Y; break;
    case VK_LEFT: --to.X; break;
    case VK_RIGHT: ++to.X; break;
    case VK_PRIOR: to.Y -= page; top -= page; break;
    case VK_NEXT: to.Y += page; top += page; break;
    case VK_HOME:
      if (ctrl || options_.Contains(goRowSelect)) to.Y = firstRow;
      to.X = firstCol;
      break;
    case VK_END:
      if (ctrl || options_.Contains(goRowSelect)) to.Y = lastRow;
      to.X = lastCol;
      break;
    case VK_TAB:
      // Tab runs through the cells row by row and wraps around at the grid's ends.
      if (Has(Shift, ssShift)) {
        if (--to.X < firstCol) {
          to.X = lastCol;
          if (--to.Y < firstRow) to.Y = lastRow;
        }
      } else if (++to.X > lastCol) {
        to.X = firstCol;
        if (++to.Y > lastRow) to.Y = firstRow;
      }
      Shift = TShiftState{};
      break;
    default:
      return;
  }
  to.X = std::clamp(to.X, firstCol, lastCol);
  to.Y = std::clamp(to.Y, firstRow, lastRow);
  if (top != rows_.First) SetTopLeft(cols_.First, top);
  if (to == current_) return;
  FocusCell(to.X, to.Y, !(Has(Shift, ssShift) && options_.Contains(goRangeSelect)));
}

void TCustomGrid::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  // Typing on a grid without a shown editor opens the editor with that character.
  if (uint8_t(Key) < 32 || !options_.Contains(goEditing) || editorMode_) return;
  ShowEditor();
  if (editor_ != nullptr && editor_->GetVisible() && editor_->EditCanModify()) {
    editor_->SetText(std::string(1, Key));
    editor_->Deselect();
  }
  Key = 0;
}

// ---- 11. mouse ----------------------------------------------------------------------------------

int32_t TCustomGrid::SizingLineAt(const TGridAxis& Axis, int32_t Pos) const {
  for (int32_t i = 0; i < Axis.Count; ++i) {
    const int32_t start = Axis.Start(i, lineWidth_);
    if (start < 0) continue;
    const int32_t end = start + Axis.Size(i);
    if (Pos > end + lineWidth_ + SizingMargin) continue;
    if (Pos >= end - SizingMargin) return i;
    if (Pos < start) break;
  }
  return -1;
}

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
  if (Button == mbLeft && !Has(Shift, ssDouble)) PressCell(Shift, X, Y);
  inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::PressCell(TShiftState Shift, int32_t X, int32_t Y) {
  if (scrollBars_->MouseDown(X, Y)) return;
  int32_t index = -1;
  const TGridState sizing = SizingStateAt(X, Y, index);
  if (sizing != gsNormal) {
    state_ = sizing;
    sizingIndex_ = index;
    const TGridAxis& axis = sizing == gsColSizing ? cols_ : rows_;
    sizingOrigin_ = axis.Start(index, lineWidth_);
    return;
  }
  const TGridCoord cell = MouseCoord(X, Y);
  if (cell.X < 0) return;
  const bool bodyCol = cell.X >= cols_.Fixed, bodyRow = cell.Y >= rows_.Fixed;
  if (bodyCol && bodyRow) {
    if (options_.Contains(goEditing)) {
      if (cell == current_) ShowEditor();
      else FocusCell(cell.X, cell.Y, true);
    } else {
      state_ = gsSelecting;
      FocusCell(cell.X, cell.Y, !(Has(Shift, ssShift) && options_.Contains(goRangeSelect)));
    }
  } else if (options_.Contains(goRowMoving) && !bodyCol && bodyRow) {
    state_ = gsRowMoving;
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
      SetColWidths(sizingIndex_, std::max(MinLineSize, AxisX(X) - sizingOrigin_));
      break;
    case gsRowSizing:
      SetRowHeights(sizingIndex_, std::max(MinLineSize, Y - sizingOrigin_));
      break;
    case gsRowMoving: case gsColMoving: {
      const bool rows = state_ == gsRowMoving;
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
    if (pos < 0 || (line >= 0 && line < axis.Fixed)) return std::max(axis.Fixed, axis.First - 1);
    if (pos >= extent) return std::min(axis.Count - 1, axis.First + axis.FullyVisible(extent, lineWidth_));
    return line < 0 ? axis.Count - 1 : line;
  };
  return {along(cols_, AxisX(X), CellAreaWidth()), along(rows_, Y, CellAreaHeight())};
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  scrollBars_->MouseUp();
  FinishMove();
  inherited::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::FinishMove() {
  const TGridState state = std::exchange(state_, gsNormal);
  if (state == gsRowMoving || state == gsColMoving) {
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
  wheelRest_ += WheelDelta * GetWheelScrollLines();
  const int32_t rows = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= rows * WHEEL_DELTA;
  // Away from the user shows the rows above.
  if (rows != 0) SetTopLeft(cols_.First, rows_.First - rows);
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
  ClampTopLeft();
  Invalidate();
  UpdateEdit();
}

void TCustomGrid::WMSetCursor(TMessage& Message) {
  // The split cursor over a line that a press would size, and while one is being sized.
  const TPoint p = ScreenToClient(LParamPoint(Message.LParam));
  int32_t index = -1;
  const TGridState sizing = state_ != gsNormal ? state_ : SizingStateAt(p.X, p.Y, index);
  if (sizing == gsColSizing || sizing == gsRowSizing) {
    SetCursorShape(sizing == gsColSizing ? crHSplit : crVSplit);
    Message.Result = 1;
    return;
  }
  inherited::WMSetCursor(Message);
}

void TCustomGrid::WMCancelMode(TMessage& Message) {
  scrollBars_->Cancel();
  if (state_ != gsNormal) {
    state_ = gsNormal;
    Invalidate();
  }
  inherited::WMCancelMode(Message);
}

void TCustomGrid::WMSetFocus(TMessage& Message) {
  inherited::WMSetFocus(Message);
  // The focus that enters the grid from elsewhere goes on to the editor.
  if (editor_ == nullptr || Message.WParam != reinterpret_cast<uintptr_t>(editor_)) UpdateEdit();
}

void TCustomGrid::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS;
  if (options_.Contains(goTabs) && !options_.Contains(goRowSelect)) Message.Result |= DLGC_WANTTAB;
  if (options_.Contains(goEditing)) {
    Message.Result |= DLGC_WANTCHARS;
    // Enter opens and closes the editor rather than pressing a dialog's default button.
    if (Message.WParam == VK_RETURN) Message.Result |= DLGC_WANTALLKEYS;
  }
}

}  // namespace zedra
