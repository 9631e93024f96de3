// The base grid and its in-place cell editor.
//
// Sections: 1. options, states and coordinates  2. the in-place editor  3. one axis of the grid
//           4. the grid
//
// The editor protocol: the editor's text leaves through SetEditText, for the cell that the editor
// stood on, before the current cell moves or the editor hides; the editor is loaded through
// GetEditText for the cell that it is put on before it records its text (UpdateContents).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

class TCustomGrid;

// ---- 1. options, states and coordinates --------------------------------------------------------

ZEDRA_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
           goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing,
           goTabs, goRowSelect, goAlwaysShowEditor, goThumbTracking)
ZEDRA_SET(TGridOptions, TGridOption)

ZEDRA_ENUM(TGridDrawStateItem, gdSelected, gdFocused, gdFixed)
ZEDRA_SET(TGridDrawState, TGridDrawStateItem)

// What a press on the grid has started and its moves and release continue.
ZEDRA_ENUM(TGridState, gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving)

struct TGridCoord {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TGridCoord&) const = default;
};

// A block of cells, both corners included.
struct TGridRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool Contains(int32_t ACol, int32_t ARow) const {
    return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom;
  }
  bool operator==(const TGridRect&) const = default;
};

// A grid operation that its settings do not allow ("Fixed row count must be less than row count").
class EInvalidGridOperation : public Exception { using Exception::Exception; };

// ---- 2. the in-place editor ---------------------------------------------------------------------

// The one-line editor that the grid places over its current cell. It is a child window of the
// grid; the grid creates it through CreateEditor, loads it and moves it from cell to cell.
class TInplaceEdit : public TCustomEdit {
  ZEDRA_CLASS(TInplaceEdit, TCustomEdit)

  explicit TInplaceEdit(TComponent* AOwner);

  // The grid that the editor serves; nullptr until the grid has taken it.
  TCustomGrid* GetGrid() const { return grid_; }

  // Places the editor over Loc (grid client coordinates), shows it and, when the grid has the
  // focus, gives the focus to the editor.
  void Move(const TRect& Loc);
  // Hides the editor; a focused editor hands the focus back to the grid.
  void Hide();
  // Focuses the editor when it is shown.
  void SetFocus() override;
  // Moves the caret to the end of the text, selecting nothing.
  void Deselect();

 protected:
  // Whether the grid lets the editor change the text (the grid's CanEditModify).
  virtual bool EditCanModify();
  // Reloads the text from the grid's GetEditText for the grid's current cell.
  virtual void UpdateContents();
  // After every change of the editor's size or place: lays the text out in (2, 2, width - 2,
  // height) and scrolls the caret into view. A descendant that reserves room (a button) gives
  // SetTextRect its own rectangle.
  virtual void BoundsChanged();

  // Up, Down, PageUp, PageDown, Tab and Enter go to the grid; with goAlwaysShowEditor also Left and
  // Home at the text's start and Right and End at its end. Delete is dropped when the grid does
  // not allow changes.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // Tab, Esc and Enter never reach the text; typing is dropped when the grid does not allow changes.
  void KeyPress(char& Key) override;
  void DblClick() override;
  // Arrows, characters and Enter always; Tab with goTabs.
  void WMGetDlgCode(TMessage& Message) override;

 private:
  friend class TCustomGrid;
  void SetGrid(TCustomGrid* Value) { grid_ = Value; }
  // The caret or selection touches the text's start (end).
  bool AtTextStart() const;
  bool AtTextEnd() const;

  TCustomGrid* grid_ = nullptr;
};

// ---- 3. one axis of the grid --------------------------------------------------------------------

// The columns or the rows: line sizes, fixed lines and the first scrolled line. Positions are in
// the grid's client coordinates, before any right-to-left mirroring; each line is followed by a
// grid line of LineWidth pixels.
struct TGridAxis {
  int32_t Count = 0;
  int32_t Fixed = 0;
  int32_t DefaultSize = 0;
  std::vector<int32_t> Sizes;  // empty while every line has DefaultSize
  int32_t First = 0;           // the first scrolled line shown after the fixed lines

  int32_t Size(int32_t Index) const;
  void SetSize(int32_t Index, int32_t Value);
  void SetCount(int32_t Value);
  // Moves line FromIndex's size to ToIndex, shifting the lines between.
  void MoveLine(int32_t FromIndex, int32_t ToIndex);

  int32_t FixedExtent(int32_t LineWidth) const;
  // The start of Index when shown (fixed, or scrolled into view), else -1.
  int32_t Start(int32_t Index, int32_t LineWidth) const;
  // The line under a position, or -1 beyond the last line.
  int32_t LineAt(int32_t Pos, int32_t LineWidth) const;
  // The number of scrolled lines from First that fit whole into Extent (at least 1 if any exist).
  int32_t FullyVisible(int32_t Extent, int32_t LineWidth) const;
  // The smallest First that shows Index whole as the last line within Extent (Index itself when
  // it alone does not fit).
  int32_t FirstShowing(int32_t Index, int32_t Extent, int32_t LineWidth) const;
  // The First that shows Index whole with the least scrolling (First itself for a fixed line).
  int32_t FirstToShow(int32_t Index, int32_t Extent, int32_t LineWidth) const;
  // The largest useful First: the one that shows the last line whole.
  int32_t MaxFirst(int32_t Extent, int32_t LineWidth) const;
  // The extent of every line with its grid line.
  int32_t TotalExtent(int32_t LineWidth) const;
};

// ---- 4. the grid --------------------------------------------------------------------------------

class TCustomGrid : public TCustomControl {
  ZEDRA_CLASS(TCustomGrid, TCustomControl)

  explicit TCustomGrid(TComponent* AOwner);
  ~TCustomGrid() override;

  // --- size
  int32_t GetColCount() const { return cols_.Count; }
  void SetColCount(int32_t Value);
  int32_t GetRowCount() const { return rows_.Count; }
  void SetRowCount(int32_t Value);
  int32_t GetFixedCols() const { return cols_.Fixed; }
  // Raises EInvalidGridOperation unless 0 <= Value < ColCount.
  void SetFixedCols(int32_t Value);
  int32_t GetFixedRows() const { return rows_.Fixed; }
  void SetFixedRows(int32_t Value);
  int32_t GetDefaultColWidth() const { return cols_.DefaultSize; }
  // Resets every column to Value.
  void SetDefaultColWidth(int32_t Value);
  int32_t GetDefaultRowHeight() const { return rows_.DefaultSize; }
  void SetDefaultRowHeight(int32_t Value);
  int32_t GetColWidths(int32_t Index) const;
  void SetColWidths(int32_t Index, int32_t Value);
  int32_t GetRowHeights(int32_t Index) const;
  void SetRowHeights(int32_t Index, int32_t Value);
  int32_t GetGridLineWidth() const { return lineWidth_; }
  void SetGridLineWidth(int32_t Value);
  TColor GetFixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor Value);

  TGridOptions GetOptions() const { return options_; }
  // goRowSelect drops goAlwaysShowEditor; adding goAlwaysShowEditor shows the editor.
  void SetOptions(TGridOptions Value);

  // --- the current cell; setting it moves the editor
  int32_t GetCol() const { return current_.X; }
  void SetCol(int32_t Value);
  int32_t GetRow() const { return current_.Y; }
  void SetRow(int32_t Value);
  TGridRect GetSelection() const;

  // --- scrolling
  int32_t GetTopRow() const { return rows_.First; }
  void SetTopRow(int32_t Value);
  int32_t GetLeftCol() const { return cols_.First; }
  void SetLeftCol(int32_t Value);
  // Scrolled rows (columns) that fit whole below (beside) the fixed ones.
  int32_t GetVisibleRowCount() const;
  int32_t GetVisibleColCount() const;

  // --- geometry, in client coordinates (mirrored when the grid lays out right to left)
  // The cell's rectangle without its grid lines; empty when the cell is not shown.
  TRect CellRect(int32_t ACol, int32_t ARow) const;
  // The cell under a point, or (-1, -1).
  TGridCoord MouseCoord(int32_t X, int32_t Y) const;
  // The area left to the cells: the client area without the scroll bars.
  TRect GetCellArea() const;

  // --- the editor
  bool GetEditorMode() const { return editorMode_; }
  void SetEditorMode(bool Value);
  // Loads the editor for the current cell (GetEditText) and shows it, when CanEditShow allows.
  // An editor that stands on the current cell already keeps its text.
  void ShowEditor();
  // Hands the editor's text to SetEditText for the cell that it stood on, then hides it.
  void HideEditor();
  // Reloads a shown editor from the current cell without handing its text over.
  void InvalidateEditor();
  // The editor, or nullptr before the grid has made it.
  TInplaceEdit* GetInplaceEditor() const { return editor_; }

  // --- moving lines (sizes, the current cell and the editor follow; then RowMoved / ColumnMoved)
  void MoveRow(int32_t FromIndex, int32_t ToIndex);
  void MoveColumn(int32_t FromIndex, int32_t ToIndex);

  TGridState GetGridState() const { return state_; }

 protected:
  // --- hooks for descendants
  // Called once, when the grid first needs an editor; the grid becomes its owner and parent.
  virtual TInplaceEdit* CreateEditor();
  // Paints one cell into ARect. The canvas is prepared: font, and a background already filled
  // with clBtnFace for fixed cells, Color for normal cells, clHighlight (with clHighlightText)
  // for selected ones.
  virtual void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) = 0;
  // The text that the editor shows for a cell; empty by default.
  virtual std::string GetEditText(int32_t ACol, int32_t ARow);
  // Receives the editor's text for the cell that it stood on; ignored by default.
  virtual void SetEditText(int32_t ACol, int32_t ARow, const std::string& Value);
  // Whether the editor may be shown now: goEditing without goRowSelect, in editor mode, and
  // with goAlwaysShowEditor or the focus in the grid.
  virtual bool CanEditShow();
  // Whether the editor may change the text; true by default.
  virtual bool CanEditModify();
  // Whether the cell may become the current cell; true by default.
  virtual bool SelectCell(int32_t ACol, int32_t ARow);
  // After the user or MoveRow / MoveColumn moved a line; the sizes have moved already.
  virtual void RowMoved(int32_t FromIndex, int32_t ToIndex);
  virtual void ColumnMoved(int32_t FromIndex, int32_t ToIndex);
  // After TopRow or LeftCol changed.
  virtual void TopLeftChanged();
  // After ColCount or RowCount changed, with the counts before the change.
  virtual void SizeChanged(int32_t OldColCount, int32_t OldRowCount);
  // After a column width (a row height) changed, also by the user's sizing.
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();

  // Left and Right in the order of the columns: swapped while the grid lays out right to left,
  // so that VK_RIGHT goes towards the last column; any other key as it is.
  Word ColumnOrderKey(Word Key) const;

  // --- control hooks
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Unless OnMouseWheel takes it, the wheel scrolls the rows, GetWheelScrollLines per notch.
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) override;
  void Resize() override;
  void BiDiModeChanged() override;
  void WMSetCursor(TMessage& Message) override;
  void WMCancelMode(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;

 private:
  friend class TInplaceEdit;
  class TScrollBars;

  // The line of an axis that a press at Pos would size: the line whose end lies within a few
  // pixels of Pos, or -1.
  int32_t SizingLineAt(const TGridAxis& Axis, int32_t Pos) const;
  // X as the unmirrored position that the axes count in.
  int32_t AxisX(int32_t X) const;
  TRect MirrorRect(const TRect& R) const;
  int32_t CellAreaWidth() const;
  int32_t CellAreaHeight() const;

  // The one way the current cell moves: asks SelectCell (false when it refuses), hands the
  // editor's text out while the current cell is still the old one, moves and scrolls into view.
  bool MoveCurrent(int32_t ACol, int32_t ARow, bool MoveAnchor);
  // MoveCurrent, then the editor comes along to the new cell.
  void FocusCell(int32_t ACol, int32_t ARow, bool MoveAnchor);
  void ClampInView(TGridCoord Cell);
  void SetTopLeft(int32_t ALeftCol, int32_t ATopRow);
  void ClampTopLeft();

  // The editor: UpdateEdit is the one place where it is put on a cell and shown, HideEdit the
  // one place where it is hidden. HandOverText sends its text to SetEditText for its cell.
  void UpdateEdit();
  void HideEdit();
  void HandOverText();
  void DetachEditor();
  bool EditorOnCell() const { return editorCell_.X >= 0 && editorCell_.Y >= 0; }

  void KeyMove(Word Key, TShiftState Shift);
  // A left press: a scroll bar, a line to size, a cell to select or edit, a line to drag.
  void PressCell(TShiftState Shift, int32_t X, int32_t Y);
  TGridState SizingStateAt(int32_t X, int32_t Y, int32_t& Index) const;
  // The cell under a point, the nearest one (one line further, to scroll) when it lies outside.
  TGridCoord ClampedCoord(int32_t X, int32_t Y) const;
  // Rows and columns share their logic; these name the axis and tell its descendants' hooks.
  bool IsRows(const TGridAxis& Axis) const;
  std::string LineName(const TGridAxis& Axis) const;
  std::string SizeName(const TGridAxis& Axis) const;
  void LineSizesChanged(const TGridAxis& Axis);
  void ChangeCount(TGridAxis& Axis, int32_t Value);
  void ChangeFixed(TGridAxis& Axis, int32_t Value);
  void ChangeDefaultSize(TGridAxis& Axis, int32_t Value);
  void ChangeLineSize(TGridAxis& Axis, int32_t Index, int32_t Value);
  void MoveLine(TGridAxis& Axis, int32_t FromIndex, int32_t ToIndex);
  void DrawCells(TCanvas* Canvas);
  void DrawGridLines(TCanvas* Canvas);
  void DrawMoveMark(TCanvas* Canvas);
  void FinishMove();

  TGridAxis cols_;
  TGridAxis rows_;
  int32_t lineWidth_ = 1;
  TColor fixedColor_ = clBtnFace;
  TGridOptions options_;
  TGridCoord current_;
  TGridCoord anchor_;
  TGridState state_ = gsNormal;
  int32_t sizingIndex_ = -1;   // the line being sized
  int32_t sizingOrigin_ = 0;   // where that line starts
  int32_t moveIndex_ = -1;     // the line being dragged
  int32_t movePos_ = -1;       // where it would land
  bool editorMode_ = false;
  TInplaceEdit* editor_ = nullptr;  // owned as a component
  TGridCoord editorCell_{-1, -1};   // the cell the editor stands for
  int32_t wheelRest_ = 0;           // the wheel's turn short of a row, in WHEEL_DELTA per row
  std::unique_ptr<TScrollBars> scrollBars_;
};

}  // namespace zedra
