// The standard controls: edits, memos, buttons, check boxes, labels, group boxes and list boxes.
//
// Sections: 1. TCustomEdit and TEdit  2. TCustomMemo and TMemo  3. TButton and TCheckBox
//           4. TLabel and TGroupBox  5. TCustomListBox and TListBox
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace zedra {

ZEDRA_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)

// ---- 1. TCustomEdit and TEdit ------------------------------------------------------------------

// A text box. Its keys and characters pass through WndProc (WM_KEYDOWN, WM_CHAR), then KeyDown
// and KeyPress, then the window system's editing, so a descendant can swallow a key by setting it
// to 0. Positions count characters.
class TCustomEdit : public TWinControl {
  ZEDRA_CLASS(TCustomEdit, TWinControl)

  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  int32_t GetSelStart() const;
  void SetSelStart(int32_t Value);
  int32_t GetSelLength() const;
  void SetSelLength(int32_t Value);
  std::string GetSelText() const;
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(""); }

  bool GetReadOnly() const { return readOnly_; }
  void SetReadOnly(bool Value);
  // 0: no limit.
  int32_t GetMaxLength() const { return maxLength_; }
  void SetMaxLength(int32_t Value);
  // Set by the user's edits; setting Text clears it.
  bool GetModified() const;
  void SetModified(bool Value);
  // bsSingle (the default) draws the window system's frame around the text, bsNone no frame.
  TFormBorderStyle GetBorderStyle() const { return borderStyle_; }
  // Raises EInvalidOperation for any other style.
  void SetBorderStyle(TFormBorderStyle Value);

  // Where the text's lines lie in the text rectangle; taLeftJustify by default.
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);
  // The rectangle, in client coordinates, in which the text is laid out.
  void SetTextRect(const TRect& Rect);
  TRect GetTextRect() const;
  // Scrolls the text so that the caret is visible.
  void ScrollCaret();

  TNotifyEvent OnChange;

 protected:
  TCustomEdit(TComponent* AOwner, std::string_view WindowClass);
  virtual void Change();
  // The window's text changed.
  void CNCommand(TMessage& Message) override;
  const std::string& GetTextBuf() const override;
  void SetTextBuf(const std::string& Value) override;
  void WMGetDlgCode(TMessage& Message) override;
  void ColorChanged() override;

 private:
  bool readOnly_ = false;
  int32_t maxLength_ = 0;
  TFormBorderStyle borderStyle_ = bsSingle;
  TAlignment alignment_ = taLeftJustify;
  mutable std::string text_;
};

class TEdit : public TCustomEdit {
  ZEDRA_CLASS(TEdit, TCustomEdit)

  using TCustomEdit::TCustomEdit;
};

// ---- 2. TCustomMemo and TMemo ------------------------------------------------------------------

ZEDRA_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

class TMemoStrings;

class TCustomMemo : public TCustomEdit {
  ZEDRA_CLASS(TCustomMemo, TCustomEdit)

  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  // The memo's lines, read from and written to the window; a trailing line break adds no line.
  TStrings* GetLines() const;
  void SetLines(TStrings* Value);
  TScrollStyle GetScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle Value);
  bool GetWordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value);
  bool GetWantReturns() const { return wantReturns_; }
  void SetWantReturns(bool Value) { wantReturns_ = Value; }

 protected:
  void WMGetDlgCode(TMessage& Message) override;

 private:
  void ApplyWrapping();

  std::unique_ptr<TMemoStrings> lines_;
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = true;
  bool wantReturns_ = true;
};

class TMemo : public TCustomMemo {
  ZEDRA_CLASS(TMemo, TCustomMemo)

  using TCustomMemo::TCustomMemo;
};

// ---- 3. TButton and TCheckBox ------------------------------------------------------------------

class TButton : public TWinControl {
  ZEDRA_CLASS(TButton, TWinControl)

  // 75 by 25 pixels, the default button size.
  explicit TButton(TComponent* AOwner);

  // Enter presses a default button unless another button has the focus.
  bool GetDefault() const { return default_; }
  void SetDefault(bool Value) { default_ = Value; }
  // Escape presses a cancel button.
  bool GetCancel() const { return cancel_; }
  void SetCancel(bool Value) { cancel_ = Value; }
  // A click sets this result on the button's form, which ends a modal loop.
  TModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult Value) { modalResult_ = Value; }

  // As a click by the user.
  void Click() override;

 protected:
  void CMDialogKey(TMessage& Message) override;
  // Alt and the caption's marked letter click the button.
  void CMDialogChar(TMessage& Message) override;
  // The window was clicked.
  void CNCommand(TMessage& Message) override;
  void TextChanged() override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

ZEDRA_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

class TCheckBox : public TWinControl {
  ZEDRA_CLASS(TCheckBox, TWinControl)

  explicit TCheckBox(TComponent* AOwner);

  TCheckBoxState GetState() const { return state_; }
  // A change fires OnClick.
  void SetState(TCheckBoxState Value);
  bool GetChecked() const { return state_ == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  bool GetAllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool Value) { allowGrayed_ = Value; }

 protected:
  // Alt and the caption's marked letter focus the box and toggle it.
  void CMDialogChar(TMessage& Message) override;
  // The box's window changed its state (the user clicked it).
  void CNCommand(TMessage& Message) override;
  void TextChanged() override;
  // Right to left, the box lies at the right of its caption.
  void BiDiModeChanged() override;

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
};

// ---- 4. TLabel and TGroupBox -------------------------------------------------------------------

class TLabel : public TGraphicControl {
  ZEDRA_CLASS(TLabel, TGraphicControl)

  explicit TLabel(TComponent* AOwner);

  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);
  // Keeps the bounds fitted to the caption.
  bool GetAutoSize() const { return autoSize_; }
  void SetAutoSize(bool Value);
  bool GetTransparent() const { return transparent_; }
  void SetTransparent(bool Value);

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;

 private:
  void AdjustBounds();

  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool transparent_ = false;
};

class TGroupBox : public TCustomControl {
  ZEDRA_CLASS(TGroupBox, TCustomControl)

  explicit TGroupBox(TComponent* AOwner);

 protected:
  void Paint() override;
  void AdjustClientRect(TRect& Rect) const override;
};

// ---- 5. TCustomListBox and TListBox ------------------------------------------------------------

ZEDRA_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed)
ZEDRA_ENUM(TOwnerDrawStateFlag, odSelected, odGrayed, odDisabled, odChecked, odFocused)
ZEDRA_SET(TOwnerDrawState, TOwnerDrawStateFlag)

using TDrawItemEvent = TEvent<TWinControl*, int, const TRect&, TOwnerDrawState>;

class TListBoxStrings;

// A list of texts with objects, one selected row, rows of a fixed height. A typed character
// selects the next row that begins with it (LB_SELECTSTRING-like SelectString does the search).
// OnClick fires when the user chooses a row with the mouse or the keyboard, once ItemIndex is that
// row; rows that the program adds, deletes, clears or selects fire nothing.
class TCustomListBox : public TWinControl {
  ZEDRA_CLASS(TCustomListBox, TWinControl)

  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  // The rows, held by the list; assigning copies texts and objects.
  TStrings* GetItems() const;
  void SetItems(TStrings* Value);
  int GetCount() const;
  // -1: no row selected. Raises EListError outside -1..Count-1.
  int GetItemIndex() const;
  void SetItemIndex(int Value);
  int GetTopIndex() const;
  void SetTopIndex(int Value);
  int32_t GetItemHeight() const { return itemHeight_; }
  void SetItemHeight(int32_t Value);
  // Keeps the height at a whole number of rows.
  bool GetIntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool Value);
  bool GetSorted() const { return sorted_; }
  void SetSorted(bool Value);
  TListBoxStyle GetStyle() const { return style_; }
  void SetStyle(TListBoxStyle Value);
  TCanvas* GetCanvas() const { return canvas_.get(); }

  // The first row after StartIndex (-1: from the top, wrapping round) whose text begins with
  // Prefix, ignoring case; selects it and scrolls it into view. -1 when none does.
  int SelectString(int StartIndex, std::string_view Prefix);
  // The row at Pos (client coordinates); with Existing, -1 below the last row, else Count.
  int ItemAtPos(TPoint Pos, bool Existing) const;
  TRect ItemRect(int Index) const;
  void Clear();

  // Paints one row; with lbOwnerDrawFixed the base asks OnDrawItem first.
  TDrawItemEvent OnDrawItem;

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  // The area that the rows show: the frame and a shown scroll bar lie outside it.
  TRect GetClientRect() const override;

 protected:
  void Dispatch(TMessage& Message) override;
  // A row to draw (LParam: TDrawItemStruct*): the canvas takes the font and the row's colours,
  // then DrawItem paints.
  void CNDrawItem(TMessage& Message);
  // The base fills Rect and writes the row's text 2 pixels from its left edge (right edge when
  // the list lays out right to left).
  virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
  void WMChar(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;
  // The window's own handling of the user's presses, moves and keys, then OnClick for a choice.
  void DefaultHandler(TMessage& Message) override;
  void ColorChanged() override;
  // Right to left puts the scroll bar at the left and the rows' texts at their right ends.
  void BiDiModeChanged() override;
  // The list's own scroll bar and border, in pixels, around the rows.
  int32_t BorderSize() const;

 private:
  // The user chose a row.
  void SelectionChanged();

  std::unique_ptr<TListBoxStrings> items_;
  std::unique_ptr<TCanvas> canvas_;
  int32_t itemHeight_ = 13;
  bool integralHeight_ = false;
  bool sorted_ = false;
  TListBoxStyle style_ = lbStandard;
};

class TListBox : public TCustomListBox {
  ZEDRA_CLASS(TListBox, TCustomListBox)

  using TCustomListBox::TCustomListBox;
};

}  // namespace zedra
