/*
 * Implements edits, memos, buttons, check boxes, labels, group boxes and list boxes on top of the
 * seam functions, which reach the real window. Settings live in fields and are pushed through the
 * seam, while text, selection and list rows are read back from the window on demand, so the window
 * is the one that holds them. User actions come back through CNCommand, WMChar or DefaultHandler
 * and end in Change or Click. Labels and group boxes draw themselves on their canvas instead.
 */
#include "platform/ui/stdctrls.h"

#include <algorithm>

#include "platform/ui/forms.h"
#include "platform/ui/publish_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

namespace {
[[noreturn]] void IndexError(int Index) {
  throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}
// A double click counts as a press: its message takes the place of the second button-down, so a
// test for the plain codes alone would miss that press. Moves and releases give false.
bool IsButtonPress(uint32_t Msg) {
  switch (Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}
}  // namespace

// ---- TCustomEdit -------------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TCustomEdit, "StdCtrls")
ZEDRA_PUBLISH(TEdit, "StdCtrls") {
  publish::WinControl(p);
  p.Prop<TBorderStyle>("BorderStyle", &TEdit::GetBorderStyle, &TEdit::SetBorderStyle, bsSingle)
      .Prop("MaxLength", &TEdit::GetMaxLength, &TEdit::SetMaxLength, 0)
      .Prop("ReadOnly", &TEdit::GetReadOnly, &TEdit::SetReadOnly, false)
      .Prop("Text", &TEdit::GetText, &TEdit::SetText)
      .Prop("OnChange", &TEdit::OnChange, &TEdit::OnChange);
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner, "EDIT") {}

TCustomEdit::TCustomEdit(TComponent* AOwner, std::string_view WindowClass) : TWinControl(AOwner, WindowClass) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
  // MaxLength 0 holds any text.
  seam::SetEditMaxLength(this, 0);
  seam::ConnectChange(this);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::Change() { OnChange(this); }

void TCustomEdit::CNCommand(TMessage&) { Change(); }

// The text is fetched afresh on each call and kept in text_ so that a reference can be returned.
// The next call overwrites it, so a caller that needs the old text must copy it first.
const std::string& TCustomEdit::GetTextBuf() const {
  text_ = seam::EditText(this);
  return text_;
}

void TCustomEdit::SetTextBuf(const std::string& Value) {
  if (Value != GetTextBuf()) seam::SetEditText(this, Value);
}

int32_t TCustomEdit::GetSelStart() const { return seam::EditSelStart(this); }

void TCustomEdit::SetSelStart(int32_t Value) { seam::SetEditSelStart(this, std::max(0, Value)); }

int32_t TCustomEdit::GetSelLength() const { return seam::EditSelLength(this); }

// The seam takes start and length together, so the present start is read back and passed along. A
// negative length becomes 0.
void TCustomEdit::SetSelLength(int32_t Value) { seam::SetEditSelLength(this, GetSelStart(), std::max(0, Value)); }

std::string TCustomEdit::GetSelText() const { return seam::EditSelText(this); }

void TCustomEdit::SelectAll() { seam::EditSelectAll(this); }

void TCustomEdit::ClearSelection() { seam::EditClearSelection(this); }

void TCustomEdit::SetReadOnly(bool Value) {
  readOnly_ = Value;
  seam::SetEditReadOnly(this, Value);
}

void TCustomEdit::SetMaxLength(int32_t Value) {
  if (Value < 0) throw EInvalidOperation("MaxLength must not be negative (" + IntToStr(Value) + ")");
  maxLength_ = Value;
  seam::SetEditMaxLength(this, Value);
}

bool TCustomEdit::GetModified() const { return seam::EditModified(this); }

void TCustomEdit::SetModified(bool Value) { seam::SetEditModified(this, Value); }

void TCustomEdit::SetBorderStyle(TFormBorderStyle Value) {
  // The form's border styles include ones an edit cannot show. The check comes before the store,
  // so a refused value leaves field and frame in step.
  if (Value != bsNone && Value != bsSingle) throw EInvalidOperation("An edit's border style is bsNone or bsSingle");
  borderStyle_ = Value;
  seam::SetEditFrame(this, Value == bsSingle);
}

void TCustomEdit::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  seam::SetEditAlignment(this, Value);
}

void TCustomEdit::SetTextRect(const TRect& Rect) { seam::SetEditTextRect(this, Rect); }

TRect TCustomEdit::GetTextRect() const { return seam::EditTextRect(this); }

void TCustomEdit::ScrollCaret() { seam::EditScrollCaret(this); }

// Claims arrows and characters, which dialog navigation would otherwise take. DLGC_WANTALLKEYS is
// left out, so Enter and Escape can still reach the form's buttons through CMDialogKey.
void TCustomEdit::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomEdit::ColorChanged() {
  seam::SetWindowBase(this, GetColor());
  TWinControl::ColorChanged();
}

// ---- TCustomMemo -------------------------------------------------------------------------------

// The memo's lines over the window's text.
class TMemoStrings : public TStrings {
  // Holds no lines itself: a read splits the memo's whole text, and a change other than Clear
  // splits, edits and joins it again. Filling a large memo line by line therefore costs more with
  // every line; setting the joined text once is cheaper.
  ZEDRA_CLASS(TMemoStrings, TStrings)

  explicit TMemoStrings(TCustomMemo* memo) : memo_(memo) {}

  int Count() const override { return int(Lines().size()); }
  std::string Get(int Index) const override {
    auto lines = Lines();
    if (Index < 0 || Index >= int(lines.size())) IndexError(Index);
    return lines[size_t(Index)];
  }
  TObject* GetObject(int Index) const override {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return nullptr;
  }
  void Put(int Index, const std::string& S) override {
    auto lines = Lines();
    if (Index < 0 || Index >= int(lines.size())) IndexError(Index);
    // A newline within S splits the row when the text is next read: "x", a newline and "y" put at
    // row 1 of three rows leave four.
    lines[size_t(Index)] = S;
    Store(lines);
  }
  // A memo keeps no objects.
  void PutObject(int Index, TObject*) override {
    if (Index < 0 || Index >= Count()) IndexError(Index);
  }
  void Insert(int Index, const std::string& S) override {
    auto lines = Lines();
    if (Index < 0 || Index > int(lines.size())) IndexError(Index);
    lines.insert(lines.begin() + Index, S);
    Store(lines);
  }
  void Delete(int Index) override {
    auto lines = Lines();
    if (Index < 0 || Index >= int(lines.size())) IndexError(Index);
    lines.erase(lines.begin() + Index);
    Store(lines);
  }
  void Clear() override { memo_->SetText(""); }

 private:
  // Cuts the text at newlines, which are not part of the lines. Empty text gives no lines, and a
  // newline at the very end opens no further one: "a", newline, newline, "b", newline gives "a",
  // "" and "b".
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    const std::string& text = memo_->GetText();
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  void Store(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += '\n';
      text += lines[i];
    }
    memo_->SetText(text);
  }

  TCustomMemo* memo_;
};

ZEDRA_REGISTER_CLASS(TMemoStrings, "StdCtrls")
ZEDRA_REGISTER_CLASS(TCustomMemo, "StdCtrls")
ZEDRA_PUBLISH(TMemo, "StdCtrls") {
  publish::WinControl(p);
  p.Prop<TBorderStyle>("BorderStyle", &TMemo::GetBorderStyle, &TMemo::SetBorderStyle, bsSingle)
      .Prop("Lines", &TMemo::GetLines, &TMemo::SetLines)
      .Prop("ReadOnly", &TMemo::GetReadOnly, &TMemo::SetReadOnly, false)
      .Prop("ScrollBars", &TMemo::GetScrollBars, &TMemo::SetScrollBars, ssNone)
      .Prop("WantReturns", &TMemo::GetWantReturns, &TMemo::SetWantReturns, true)
      .Prop("WordWrap", &TMemo::GetWordWrap, &TMemo::SetWordWrap, true)
      .Prop("OnChange", &TMemo::OnChange, &TMemo::OnChange);
}

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner, "MEMO"), lines_(std::make_unique<TMemoStrings>(this)) {
  SetBounds(0, 0, 185, 89);
  // No setter has run yet, so the fields' initial values must be passed to the window here.
  ApplyWrapping();
}

TCustomMemo::~TCustomMemo() = default;

TStrings* TCustomMemo::GetLines() const { return lines_.get(); }

void TCustomMemo::SetLines(TStrings* Value) { lines_->Assign(Value); }

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  scrollBars_ = Value;
  ApplyWrapping();
}

void TCustomMemo::SetWordWrap(bool Value) {
  wordWrap_ = Value;
  ApplyWrapping();
}

void TCustomMemo::ApplyWrapping() {
  const bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
  const bool horizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
  seam::SetMemoWrapping(this, vertical, horizontal, wordWrap_);
}

// With WantReturns on, the memo claims all keys, so Enter reaches the memo instead of pressing the
// form's default button.
void TCustomMemo::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (wantReturns_ ? DLGC_WANTALLKEYS : 0);
}

// ---- TButton -----------------------------------------------------------------------------------

ZEDRA_PUBLISH(TButton, "StdCtrls") {
  publish::WinControl(p);
  publish::Caption(p);
  p.Prop("Cancel", &TButton::GetCancel, &TButton::SetCancel, false)
      .Prop("Default", &TButton::GetDefault, &TButton::SetDefault, false)
      .Prop<TModalResult>("ModalResult", &TButton::GetModalResult, &TButton::SetModalResult, mrNone);
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, "BUTTON") {
  SetControlStyle({csCaptureMouse, csDoubleClicks, csSetCaption});
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
  seam::ConnectButton(this);
}

void TButton::CNCommand(TMessage&) { Click(); }

// The form's modal result is set before the inherited Click, so a handler run by it can still
// change the result, for instance to keep a dialog open when the input is wrong. Keyboard and
// window clicks both come through here.
void TButton::Click() {
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

void TButton::CMDialogKey(TMessage& Message) {
  // A designed button answers no key.
  if (IsDesigning()) return;
  auto key = Word(Message.WParam);
  // Enter goes to the focused button, else to the default one.
  auto* focused = As<TButton>(Screen->GetActiveControl());
  // A focused button takes Enter even when another one is the default. With the focus in an edit,
  // focused is null and default_ decides. Escape looks at cancel_ alone, whichever control has the
  // focus.
  bool active = focused != nullptr ? focused == this : default_;
  // A held Shift, Ctrl or Alt leaves the key alone, as does a button that cannot take the focus.
  // Result 1 tells the sender that the key is used up.
  if (((key == VK_RETURN && active) || (key == VK_ESCAPE && cancel_)) &&
      KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  TWinControl::CMDialogKey(Message);
}

void TButton::CMDialogChar(TMessage& Message) {
  // The accelerator is the character marked in the caption, so with "&Save" the key S clicks the
  // button.
  if (IsAccel(Word(Message.WParam), GetCaption()) && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  TWinControl::CMDialogChar(Message);
}

void TButton::TextChanged() { seam::SetButtonCaption(this, GetCaption()); }

// ---- TCheckBox ---------------------------------------------------------------------------------

ZEDRA_PUBLISH(TCheckBox, "StdCtrls") {
  publish::WinControl(p);
  publish::Caption(p);
  p.Prop("AllowGrayed", &TCheckBox::GetAllowGrayed, &TCheckBox::SetAllowGrayed, false)
      .Prop("Checked", &TCheckBox::GetChecked, &TCheckBox::SetChecked, false)
      .Prop("State", &TCheckBox::GetState, &TCheckBox::SetState, cbUnchecked);
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner, "CHECKBOX") {
  SetControlStyle({csCaptureMouse, csSetCaption, csDoubleClicks});
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
  seam::ConnectCheckBox(this);
}

// Setting the state from code also raises Click, but not when the value is unchanged. state_ is
// stored before the window is told, so if the window reports the change back, CNCommand finds both
// equal and Click runs once.
void TCheckBox::SetState(TCheckBoxState Value) {
  if (Value == state_) return;
  state_ = Value;
  seam::SetCheckBoxState(this, Value);
  // A designed box does not act; its OnClick belongs to the designer.
  if (!IsDesigning()) Click();
}

void TCheckBox::CNCommand(TMessage&) {
  TCheckBoxState s = seam::CheckBoxState(this);
  if (s == state_) return;
  state_ = s;
  Click();
}

void TCheckBox::CMDialogChar(TMessage& Message) {
  if (IsAccel(Word(Message.WParam), GetCaption()) && CanFocus()) {
    // Unlike TButton's accelerator, this one moves the focus to the control before it acts.
    SetFocus();
    SetChecked(!GetChecked());
    Message.Result = 1;
    return;
  }
  TWinControl::CMDialogChar(Message);
}

void TCheckBox::TextChanged() { seam::SetButtonCaption(this, GetCaption()); }

void TCheckBox::BiDiModeChanged() {
  TWinControl::BiDiModeChanged();
  seam::SetWindowRightToLeft(this, UseRightToLeftAlignment());
}

// ---- TLabel ------------------------------------------------------------------------------------

ZEDRA_PUBLISH(TLabel, "StdCtrls") {
  publish::Layout(p);
  publish::Caption(p);
  publish::Look(p);
  publish::Common(p);
  p.Prop("Alignment", &TLabel::GetAlignment, &TLabel::SetAlignment, taLeftJustify)
      .Prop("AutoSize", &TLabel::GetAutoSize, &TLabel::SetAutoSize, true)
      .Prop("Transparent", &TLabel::GetTransparent, &TLabel::SetTransparent, false);
  publish::MouseEvents(p);
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
  autoSize_ = Value;
  AdjustBounds();
}

void TLabel::SetTransparent(bool Value) {
  transparent_ = Value;
  Invalidate();
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  GetCanvas()->SetFont(GetFont());
  // An empty caption is measured as one space, so the label keeps the height of a text line
  // instead of shrinking to nothing.
  TSize size = GetCanvas()->TextExtent(GetCaption().empty() ? std::string(" ") : GetCaption());
  // For a right-aligned label at left 100 and width 65, a new text 40 wide moves left to 125, and
  // the right edge stays at 165.
  int left = GetLeft();
  // A right-aligned label keeps its right edge.
  if (alignment_ == taRightJustify) left += GetWidth() - size.cx;
  SetBounds(left, GetTop(), size.cx, size.cy);
}

void TLabel::Paint() {
  TCanvas* c = GetCanvas();
  c->SetFont(GetFont());
  TRect r = GetClientRect();
  if (!transparent_) {
    c->GetBrush()->SetColor(GetColor());
    c->GetBrush()->SetStyle(bsSolid);
    c->FillRect(r);
  }
  c->GetBrush()->SetStyle(bsClear);
  int w = c->TextWidth(GetCaption());
  // A centred text 50 wide in a label 120 wide starts at 35. A text wider than the label gets a
  // negative start and sticks out equally on both sides.
  int x = alignment_ == taLeftJustify ? 0 : alignment_ == taRightJustify ? r.Right - w : (r.Width() - w) / 2;
  // Must follow SetFont above, which would otherwise put the label's own color back over the gray.
  if (!GetEnabled()) c->GetFont()->SetColor(clGrayText);
  c->TextOut(x, 0, GetCaption());
}

void TLabel::TextChanged() {
  // Invalidate follows because a new text of the same size leaves the bounds alone yet must be
  // redrawn.
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

// ---- TGroupBox ---------------------------------------------------------------------------------

ZEDRA_PUBLISH(TGroupBox, "StdCtrls") {
  publish::WinControl(p);
  publish::Caption(p);
}

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csSetCaption});
  SetBounds(0, 0, 185, 105);
}

// Keeps child controls clear of caption and frame. The digit is measured instead of the caption,
// so the room at the top is the same with an empty one: a text height of 13 moves Top by 15, while
// the other sides move by 2.
void TGroupBox::AdjustClientRect(TRect& Rect) const {
  GetCanvas()->SetFont(GetFont());
  Rect.Top += GetCanvas()->TextHeight("0");
  Rect.Left += 2;
  Rect.Top += 2;
  Rect.Right -= 2;
  Rect.Bottom -= 2;
}

void TGroupBox::Paint() {
  TCanvas* c = GetCanvas();
  c->SetFont(GetFont());
  int h = c->TextHeight("0");
  // The top edge runs through the middle of the caption line: a text height of 13 puts it at 5.
  TRect frame = Rect(0, h / 2 - 1, GetWidth(), GetHeight());
  DrawEdge(c, frame, EDGE_ETCHED, BF_RECT);
  if (GetCaption().empty()) return;
  // The solid brush in the box's own color lets the caption cover the edge behind it, so the frame
  // must be drawn first.
  c->GetBrush()->SetColor(GetColor());
  c->GetBrush()->SetStyle(bsSolid);
  int x = UseRightToLeftAlignment() ? GetWidth() - 8 - c->TextWidth(GetCaption()) : 8;
  c->TextOut(x, 0, GetCaption());
}

// ---- TCustomListBox ----------------------------------------------------------------------------

// The rows of a list box, held by its window; each row carries its object.
class TListBoxStrings : public TStrings {
  // Keeps no copy of the rows: every call goes to the list's window. CheckIndex refuses a bad
  // index before the window sees it.
  ZEDRA_CLASS(TListBoxStrings, TStrings)

  explicit TListBoxStrings(TCustomListBox* box) : box_(box) {}

  int Count() const override { return seam::ListCount(box_); }
  std::string Get(int Index) const override { return seam::ListText(box_, CheckIndex(Index)); }
  TObject* GetObject(int Index) const override { return seam::ListObject(box_, CheckIndex(Index)); }
  void Put(int Index, const std::string& S) override { seam::SetListText(box_, CheckIndex(Index), S); }
  void PutObject(int Index, TObject* AObject) override { seam::SetListObject(box_, CheckIndex(Index), AObject); }
  // Puts the row just where it is told, even in a sorted box; Add is what looks for the sorted
  // place.
  void Insert(int Index, const std::string& S) override {
    if (Index < 0 || Index > Count()) IndexError(Index);
    seam::ListInsert(box_, Index, S);
  }
  void Delete(int Index) override { seam::ListDelete(box_, CheckIndex(Index)); }
  void Clear() override { seam::ListClear(box_); }
  // A sorted list box puts the row at its place, ignoring case.
  int Add(const std::string& S) override {
    int at = Count();
    if (box_->GetSorted()) {
      // Walks past rows that compare equal, so a duplicate lands after those already there. With
      // "Apple" and "cherry", adding "banana" stops at "cherry" and returns 1.
      at = 0;
      while (at < Count() && CompareText(Get(at), S) <= 0) ++at;
    }
    Insert(at, S);
    return at;
  }

 private:
  int CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return Index;
  }

  TCustomListBox* box_;
};

ZEDRA_REGISTER_CLASS(TListBoxStrings, "StdCtrls")
ZEDRA_REGISTER_CLASS(TCustomListBox, "StdCtrls")
ZEDRA_PUBLISH(TListBox, "StdCtrls") {
  publish::WinControl(p);
  p.Prop("IntegralHeight", &TListBox::GetIntegralHeight, &TListBox::SetIntegralHeight, false)
      .Prop("ItemHeight", &TListBox::GetItemHeight, &TListBox::SetItemHeight)
      .Prop("Items", &TListBox::GetItems, &TListBox::SetItems)
      .Prop("Sorted", &TListBox::GetSorted, &TListBox::SetSorted, false)
      .Prop("Style", &TListBox::GetStyle, &TListBox::SetStyle, lbStandard)
      .Prop("OnDrawItem", &TListBox::OnDrawItem, &TListBox::OnDrawItem);
}

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner, "LISTBOX"),
      items_(std::make_unique<TListBoxStrings>(this)),
      canvas_(std::make_unique<TCanvas>()) {
  SetControlStyle({csCaptureMouse, csSetCaption, csDoubleClicks});
  SetTabStop(true);
  SetColor(clWindow);
  seam::SetUpListBox(this);
  SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() = default;

TStrings* TCustomListBox::GetItems() const { return items_.get(); }
void TCustomListBox::SetItems(TStrings* Value) { items_->Assign(Value); }
int TCustomListBox::GetCount() const { return items_->Count(); }
void TCustomListBox::Clear() { items_->Clear(); }

int TCustomListBox::GetItemIndex() const { return seam::ListItemIndex(this); }

// -1 is accepted and stands for no selection. This method raises no Click itself; user input does
// that through SelectionChanged.
void TCustomListBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= GetCount()) IndexError(Value);
  seam::SetListItemIndex(this, Value);
}

int TCustomListBox::GetTopIndex() const { return seam::ListTopIndex(this); }

void TCustomListBox::SetTopIndex(int Value) {
  if (Value >= 0 && Value < GetCount()) seam::SetListTopIndex(this, Value);
}

void TCustomListBox::SetItemHeight(int32_t Value) {
  // Zero must not get through, since SetBounds divides by itemHeight_.
  if (Value <= 0) throw EInvalidOperation("ItemHeight must be positive (" + IntToStr(Value) + ")");
  itemHeight_ = Value;
  seam::ListRelayout(this);
  // Fits the present height to the new row height: 95 with a border of 4 holds seven rows of 13,
  // but with rows of 20 it becomes 84.
  if (integralHeight_) SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

void TCustomListBox::SetIntegralHeight(bool Value) {
  integralHeight_ = Value;
  SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

void TCustomListBox::SetSorted(bool Value) {
  if (Value == sorted_) return;
  sorted_ = Value;
  if (!Value) return;
  std::vector<std::pair<std::string, TObject*>> rows;
  for (int i = 0; i < GetCount(); ++i) rows.emplace_back(items_->Get(i), items_->GetObject(i));
  // Each row is sorted together with its object. Being stable, the sort keeps rows that differ
  // only in case in their old order: "b", "A", "a" becomes "A", "a", "b".
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return CompareText(a.first, b.first) < 0; });
  items_->Clear();
  for (auto& [text, object] : rows) items_->AddObject(text, object);
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  style_ = Value;
  Invalidate();
}

int32_t TCustomListBox::BorderSize() const { return 2 * seam::ListFrameWidth(this); }

TRect TCustomListBox::GetClientRect() const {
  // The rows' area: inside the frame, left of the scroll bar once the rows outgrow the height.
  const int32_t rowsHeight = std::max(0, GetHeight() - BorderSize());
  // The product is taken in 64 bits, as many tall rows could overflow 32. Ten rows of 13 need 130,
  // so with 95 available the bar's width is taken off.
  const bool scrolls = int64_t(GetCount()) * itemHeight_ > rowsHeight;
  const int32_t bar = scrolls ? seam::ListScrollBarExtent(this) : 0;
  return Rect(0, 0, std::max(0, GetWidth() - BorderSize() - bar), rowsHeight);
}

// With IntegralHeight the height is cut to whole rows, at least one: 97 with a border of 4 and
// rows of 13 gives seven rows and 95, while a height of 10 gives one row and 17.
void TCustomListBox::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (integralHeight_) {
    int border = BorderSize();
    int rows = std::max(1, (std::max(0, AHeight) - border) / itemHeight_);
    AHeight = rows * itemHeight_ + border;
  }
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// Searches from the row after StartIndex, wraps around at the end and tries StartIndex itself
// last: in five rows, 3 gives the order 4, 0, 1, 2, 3. A negative start begins at row 0. The match
// ignores case and is selected without a Click here; an empty list returns -1.
int TCustomListBox::SelectString(int StartIndex, std::string_view Prefix) {
  int n = GetCount();
  for (int k = 1; k <= n; ++k) {
    int i = ((StartIndex < 0 ? -1 : StartIndex) + k) % n;
    std::string text = items_->Get(i);
    if (text.size() >= Prefix.size() && SameText(std::string_view(text).substr(0, Prefix.size()), Prefix)) {
      SetItemIndex(i);
      return i;
    }
  }
  return -1;
}

// With Existing false, a point off the rows gives the row count, one past the last index, so a
// caller must not use the result as a row unchecked.
int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  const int row = seam::ListItemAtPos(this, Pos);
  if (row >= 0) return row;
  return Existing ? -1 : GetCount();
}

TRect TCustomListBox::ItemRect(int Index) const {
  if (Index < 0 || Index >= GetCount()) IndexError(Index);
  return seam::ListItemRect(this, Index);
}

void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (style_ == lbOwnerDrawFixed && OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  canvas_->FillRect(Rect);
  if (Index >= GetCount()) return;
  const std::string text = items_->Get(Index);
  const int32_t x = UseRightToLeftAlignment() ? Rect.Right - 2 - canvas_->TextWidth(text) : Rect.Left + 2;
  canvas_->TextOut(x, Rect.Top, text);
}

void TCustomListBox::CNDrawItem(TMessage& Message) {
  const auto& item = *reinterpret_cast<const TDrawItemStruct*>(Message.LParam);
  // The canvas is set up anew for each row, because the row before may have left the highlight
  // colors in it. SetFont comes before the text color, which it would replace.
  canvas_->SetFont(GetFont());
  canvas_->GetBrush()->SetStyle(bsSolid);
  canvas_->GetBrush()->SetColor(item.Selected ? clHighlight : GetColor());
  if (item.Selected) canvas_->GetFont()->SetColor(clHighlightText);
  TOwnerDrawState state;
  if (item.Selected) state.Include(odSelected);
  if (!GetEnabled()) state.Include(odDisabled);
  DrawItem(item.ItemID, item.ItemRect, state);
}

void TCustomListBox::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_DRAWITEM) CNDrawItem(Message);
  else TWinControl::Dispatch(Message);
}

void TCustomListBox::SelectionChanged() { Click(); }

void TCustomListBox::WMChar(TMessage& Message) {
  if (DoKeyPress(Message)) return;
  // The window's own search: the next row that begins with the character.
  char32_t ch = char32_t(Message.WParam);
  if (ch < 32 || GetCount() == 0) return;
  // SelectString moves the selection itself, so the old row is noted first and Click follows only
  // if the row is another one. The search starts after the current row, so typing the same letter
  // again steps through its matches.
  int before = GetItemIndex();
  int found = SelectString(before, seam::CharText(ch));
  if (found >= 0 && found != before) SelectionChanged();
}

void TCustomListBox::DefaultHandler(TMessage& Message) {
  const uint32_t msg = Message.Msg;
  const bool mouse = msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK;
  // A designed list chooses nothing: its window's processing is left out as well.
  if ((!mouse && msg != WM_KEYDOWN) || IsDesigning()) {
    TWinControl::DefaultHandler(Message);
    return;
  }
  const bool onRow = mouse && ItemAtPos(LParamPoint(Message.LParam), true) >= 0;
  const bool leftPress = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
  // A single-selection list keeps its row when a press misses every row.
  if (IsButtonPress(msg) && !onRow) return;
  // The inherited processing can run handlers that delete this control. The weak pointer tells,
  // and no member may be touched once it has expired.
  std::weak_ptr<char> life = GetLife();
  const int before = GetItemIndex();
  TWinControl::DefaultHandler(Message);
  if (life.expired()) return;
  // A key counts only when the row changes, so an arrow key that leaves the selection at the last
  // row raises no Click.
  const int after = GetItemIndex();
  // A left press on a row is a choice even when that row was selected already.
  if (after != before || (leftPress && onRow && after >= 0)) SelectionChanged();
}

// Arrows move the selection and characters feed WMChar's search, so neither may go to dialog
// navigation.
void TCustomListBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListBox::BiDiModeChanged() {
  TWinControl::BiDiModeChanged();
  seam::SetWindowRightToLeft(this, UseRightToLeftAlignment());
}

void TCustomListBox::ColorChanged() {
  seam::SetWindowBase(this, GetColor());
  TWinControl::ColorChanged();
}

}  // namespace zedra
