// The in-place editor. Sections follow the header: 1. helpers  2. the drop-down list  3. the editor
#include "grid/untInplace.h"

#include <algorithm>
#include <cassert>

#include "grid/untPGCells.h"
#include "grid/untPropertyGrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/messages.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TEnumPopupListbox, "untInplace")
ZEDRA_REGISTER_CLASS(TPGEditor, "untInplace")

// ---- 1. helpers --------------------------------------------------------------------------------

namespace {

enum class TMatch : uint8_t { Exact, IgnoreCase };

// A row of the list: its text 2 pixels from either edge, 1 pixel above and below the font.
constexpr int32_t kTextMargin = 2;
constexpr int32_t kRowPadding = 1;

// The first entry of AList equal to S, or -1.
int FirstIndexOf(const TStrings& AList, std::string_view S, TMatch Match) {
  for (int i = 0; i < AList.Count(); ++i) {
    const std::string entry = AList.Get(i);
    if (Match == TMatch::Exact ? entry == S : SameText(entry, S)) return i;
  }
  return -1;
}

}  // namespace

// ---- 2. the drop-down list ---------------------------------------------------------------------

TEnumPopupListbox::TEnumPopupListbox(TComponent* AOwner) : TCustomListBox(AOwner) {
  // Rows of a fixed height drawn by the list; the window floats above all others, off its
  // parent's window, and never takes the activation, so the editor keeps the keyboard.
  SetStyle(lbOwnerDrawFixed);
  SetFloating(true);
}

void TEnumPopupListbox::KeyPress(char& Key) {
  const auto code = uint8_t(Key);
  if (code == VK_BACK || code == VK_ESCAPE) {
    searchText_.clear();
  } else if (code >= 32) {
    const uint32_t now = GetTickCount();
    // Unsigned difference, so the tick count's wrap-around does not stall the reset.
    if (now - lastKeyTime_ > SearchResetTicks) searchText_.clear();
    lastKeyTime_ = now;
    if (int(searchText_.size()) < MaxSearchText) searchText_ += Key;
    SelectByPrefix();
    Key = 0;
  }
  inherited::KeyPress(Key);
}

void TEnumPopupListbox::SelectByPrefix() { SelectString(-1, searchText_); }

void TEnumPopupListbox::SizeToEntries(int32_t MinWidth) {
  TCanvas* canvas = GetCanvas();
  canvas->SetFont(GetFont());
  SetItemHeight(canvas->TextHeight("Wg") + 2 * kRowPadding);
  int32_t longest = 0;
  for (int i = 0; i < GetCount(); ++i) longest = std::max(longest, canvas->TextWidth(GetItems()->Get(i)));
  const bool scrolls = GetCount() > MaxRows;
  const int32_t width = longest + 2 * kTextMargin + BorderSize() + (scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  const int rows = std::clamp(GetCount(), 1, MaxRows);
  SetBounds(GetLeft(), GetTop(), std::max(MinWidth, width), rows * GetItemHeight() + BorderSize());
}

void TEnumPopupListbox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  // A release outside the list (it holds the mouse after a press) closes it without a choice.
  if (auto* editor = As<TPGEditor>(GetOwner()))
    editor->CloseUp(X >= 0 && X < GetWidth() && Y >= 0 && Y < GetHeight());
}

// ---- 3. the editor -----------------------------------------------------------------------------

TPGEditor::TPGEditor(TComponent* AOwner)
    : TInplaceEdit(AOwner),
      buttonWidth_(GetSystemMetrics(SM_CXVSCROLL)),
      items_(std::make_unique<TStringList>()) {
  // The list exists from the start, so that a cell that turns into a pick list can drop down.
  MakePickList();
}

TPGEditor::~TPGEditor() {
  // The list's mouse-up handler points here; it goes before this object's state does.
  DestroyComponents();
  pickList_ = nullptr;
}

void TPGEditor::MakePickList() {
  pickList_ = new TEnumPopupListbox(this);
  pickList_->SetVisible(false);
  pickList_->SetParent(this);
  pickList_->OnMouseUp = TMouseEvent::Of<&TPGEditor::ListMouseUp>(this);
  pickList_->SetIntegralHeight(true);
  pickList_->SetItemHeight(ListItemHeight);
}

void TPGEditor::SetEditStyle(TMyEditStyle Value) {
  if (Value == editStyle_) return;
  editStyle_ = Value;
  if (editStyle_ != esSimple && pickList_ == nullptr) MakePickList();
  // The button takes or gives back room, also when the editor keeps its place.
  BoundsChanged();
  Invalidate();
}

void TPGEditor::SetButtonWidth(int Value) {
  if (Value == buttonWidth_) return;
  buttonWidth_ = Value;
  BoundsChanged();
  Invalidate();
}

void TPGEditor::SetSwatch(bool Value) {
  if (Value == swatch_) return;
  swatch_ = Value;
  BoundsChanged();
  Invalidate();
}

void TPGEditor::Change() {
  inherited::Change();
  if (swatch_) Invalidate();
}

void TPGEditor::SetItems(std::unique_ptr<TStrings> Value) {
  assert(Value != nullptr && "TPGEditor needs a list of choices");
  items_ = std::move(Value);
}

void TPGEditor::SetListBoxitems(std::unique_ptr<TStrings> Value) { SetItems(std::move(Value)); }

bool TPGEditor::GetValueChanged() const { return GetText() != baselineText_; }

void TPGEditor::SetValueChanged(bool Value) {
  if (Value) baselineText_ = GetText();
  else SetText(baselineText_);
}

TCustomPropertyGrid* TPGEditor::GetGrid() const {
  return As<TCustomPropertyGrid>(TInplaceEdit::GetGrid());
}

void TPGEditor::FollowGridBiDiMode() {
  const TCustomGrid* grid = TInplaceEdit::GetGrid();
  pickList_->SetBiDiMode(grid != nullptr ? grid->GetBiDiMode() : GetBiDiMode());
}

TCellFlow TPGEditor::Flow() const {
  const TCustomGrid* grid = TInplaceEdit::GetGrid();
  return grid != nullptr ? CellFlowOf(*grid) : CellFlowOf(*this);
}

TRect TPGEditor::SwatchRoom() const {
  const TRect cell = GetClientRect();
  return PlaceInCell(cell, Rect(cell.Left, cell.Top, cell.Left + SwatchWidth(cell), cell.Bottom), Flow());
}

TRect TPGEditor::ButtonRect() const {
  if (Flow() == TCellFlow::RightToLeft) return Rect(0, 0, buttonWidth_, GetHeight());
  return Rect(GetWidth() - buttonWidth_, 0, GetWidth(), GetHeight());
}

bool TPGEditor::OverButton(TPoint P) const { return PtInRect(ButtonRect(), P); }

int TPGEditor::IndexOfText() const { return FirstIndexOf(*items_, GetText(), TMatch::IgnoreCase); }

void TPGEditor::UpdateItemIndex() { itemIndex_ = IndexOfText(); }

TObject* TPGEditor::GetSelectedObject() const { return ObjectOfEntry(GetText()).value_or(nullptr); }

std::optional<TObject*> TPGEditor::ObjectOfEntry(const std::string& AText) const {
  const int index = FirstIndexOf(*items_, AText, TMatch::IgnoreCase);
  if (index < 0) return std::nullopt;
  return items_->GetObject(index);
}

void TPGEditor::WatchItemComponents() {
  for (int i = 0; i < items_->Count(); ++i)
    if (auto* component = As<TComponent>(items_->GetObject(i))) component->FreeNotification(this);
}

void TPGEditor::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == pickList_) {
    pickList_ = nullptr;
    return;
  }
  const auto dropEntriesOf = [AComponent](TStrings& AList) {
    for (int i = AList.Count() - 1; i >= 0; --i)
      if (AList.GetObject(i) == AComponent) AList.Delete(i);
  };
  dropEntriesOf(*items_);
  if (pickList_ != nullptr) dropEntriesOf(*pickList_->GetItems());
}

bool TPGEditor::GridHidesEditor(const TMessage& KillFocus) const {
  const TCustomPropertyGrid* grid = GetGrid();
  if (grid == nullptr) return false;
  // A hidden editor hands the focus to its grid; otherwise only a press moves it there.
  const auto* focused = reinterpret_cast<const TWinControl*>(KillFocus.WParam);
  return !grid->GetEditorMode() || (focused == grid && !grid->GetInMouseDown());
}

void TPGEditor::Commit() {
  if (TCustomPropertyGrid* grid = GetGrid()) grid->InternalSetPVValue(GetText());
}

// --- the list

void TPGEditor::DropDown() {
  if (listVisible_ || pickList_ == nullptr) return;
  pickList_->SetColor(GetColor());
  pickList_->SetFont(GetFont());
  FollowGridBiDiMode();
  pickList_->SetItems(items_.get());
  // At least as wide as the editor, wider for a longer entry.
  pickList_->SizeToEntries(GetWidth());
  pickList_->SetItemIndex(GetText().empty() ? -1 : IndexOfText());

  // Below the editor, or above it when the screen ends first.
  const TPoint P = GetParent() != nullptr ? GetParent()->ClientToScreen(Point(GetLeft(), GetTop()))
                                          : ClientOrigin();
  int32_t y = P.Y + GetHeight();
  if (Screen->GetHeight() < y + pickList_->GetHeight()) y = P.Y - pickList_->GetHeight();
  pickList_->SetBounds(P.X, y, pickList_->GetWidth(), pickList_->GetHeight());
  pickList_->Show();
  listVisible_ = true;
  Invalidate();
  SetFocus();
}

std::optional<std::string> TPGEditor::HideList() {
  if (TControl* capture = GetCaptureControl()) capture->Perform(WM_CANCELMODE, 0, 0);
  // The button's pressed look ends with the list, also when the mouse was released already.
  StopTracking();
  const int selected = pickList_->GetItemIndex();
  std::optional<std::string> entry;
  if (selected >= 0) entry = pickList_->GetItems()->Get(selected);
  pickList_->Hide();
  listVisible_ = false;
  Invalidate();
  return entry;
}

void TPGEditor::CloseUp(bool Accept) {
  if (!listVisible_) return;
  const std::optional<std::string> entry = HideList();
  if (Accept && entry && EditCanModify()) SetText(*entry);
  UpdateItemIndex();
  // Closing always writes the current text, taken from the list or not.
  Commit();
}

void TPGEditor::ListMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button == mbLeft) CloseUp(PtInRect(pickList_->GetClientRect(), Point(X, Y)));
  pressed_ = false;
}

// --- the button

void TPGEditor::ButtonClicked(int X, int Y) {
  if (listVisible_) {
    CloseUp(false);
    return;
  }
  SetMouseCapture(true);
  tracking_ = true;
  TrackButton(X, Y);
  if (pickList_ != nullptr) DropDown();
}

void TPGEditor::TrackButton(int X, int Y) {
  const bool over = OverButton(Point(X, Y));
  if (over == pressed_) return;
  pressed_ = over;
  Invalidate();
}

void TPGEditor::StopTracking() {
  if (!tracking_) return;
  TrackButton(-1, -1);
  tracking_ = false;
  SetMouseCapture(false);
}

void TPGEditor::DoTheDialog() {
  if (!SetFunc) return;
  std::string text = GetText();
  TModalResult result = mrNone;
  SetFunc(text, result);
  SetText(text);
  if (result == mrOk) {
    UpdateItemIndex();
    Commit();
  }
}

// --- keys

void TPGEditor::DoDropDownKeys(Word& Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  switch (Key) {
    case VK_RETURN:
    case VK_ESCAPE:
      if (listVisible_ && !alt) {
        CloseUp(Key == VK_RETURN);
        Key = 0;
      }
      break;
    case VK_UP:
    case VK_DOWN:
      if (alt) {
        if (listVisible_) CloseUp(true);
        else DropDown();
        Key = 0;
      }
      break;
    default:
      break;
  }
}

void TPGEditor::WndProc(TMessage& Message) {
  // Keys go to the editor of the current selection, also within a burst of selection changes.
  if (TCustomPropertyGrid* grid = GetGrid()) grid->ReloadBeforeKey(Message);
  const bool keyMessage =
      Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN || Message.Msg == WM_CHAR;
  if (keyMessage && editStyle_ == esPickList) {
    Word key = Word(Message.WParam);
    DoDropDownKeys(key, KeyDataToShiftState(Message.LParam));
    // While the list is shown it takes the arrows and feeds its search with the characters.
    if (key != 0 && listVisible_) {
      Message.Result = pickList_->Perform(Message.Msg, Message.WParam, Message.LParam);
      return;
    }
    Message.WParam = key;
  }
  inherited::WndProc(Message);
}

void TPGEditor::KeyDown(Word& Key, TShiftState Shift) {
  switch (Key) {
    case VK_TAB: case VK_RETURN: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      // Enter writes even an unchanged text; the others only a changed one.
      if (Key == VK_RETURN || GetValueChanged()) {
        UpdateItemIndex();
        Commit();
      }
      break;
    case VK_ESCAPE:
      SetText(baselineText_);
      SelectAll();
      break;
    default:
      break;
  }
  inherited::KeyDown(Key, Shift);
}

// --- mouse, cursor, focus and cancel mode

void TPGEditor::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && editStyle_ != esSimple && OverButton(Point(X, Y))) {
    if (editStyle_ == esSetList) DoTheDialog();
    else ButtonClicked(X, Y);
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TPGEditor::WMLButtonDblClk(TMessage&) {
  if (editStyle_ == esSetList || (editStyle_ == esPickList && dialogOnDoubleClick_)) DoTheDialog();
  // The double-click ends here: no click and no press of its own.
  SelectAll();
}

void TPGEditor::WMSetCursor(TMessage& Message) {
  if (editStyle_ != esSimple && OverButton(ScreenToClient(GetCursorPos()))) {
    SetCursorShape(crArrow);
    Message.Result = 1;
    return;
  }
  inherited::WMSetCursor(Message);
}

void TPGEditor::WMKillFocus(TMessage& Message) {
  pressed_ = false;
  try {
    // Only the user's move of the focus commits; a hiding by the grid drops the list unwritten.
    if (!GridHidesEditor(Message)) CloseUp(true);
    else if (listVisible_) HideList();
  } catch (...) {
    // A failed commit still leaves the focus handling complete.
    inherited::WMKillFocus(Message);
    throw;
  }
  inherited::WMKillFocus(Message);
}

void TPGEditor::CMCancelMode(TMessage& Message) {
  const auto* sender = reinterpret_cast<const TControl*>(Message.LParam);
  if (sender != this && sender != pickList_) CloseUp(false);
}

void TPGEditor::WMCancelMode(TMessage& Message) {
  StopTracking();
  inherited::WMCancelMode(Message);
}

// --- layout and painting

void TPGEditor::BoundsChanged() {
  TRect R = Rect(2, 2, GetWidth() - 2, GetHeight());
  const bool rightToLeft = Flow() == TCellFlow::RightToLeft;
  if (editStyle_ != esSimple) {
    if (rightToLeft) R.Left += buttonWidth_ - 2;
    else R.Right -= buttonWidth_;
  }
  // The swatch takes the text's starting edge, the button its other one.
  if (swatch_) {
    if (rightToLeft) R.Right -= SwatchRoom().Width();
    else R.Left += SwatchRoom().Width();
  }
  SetTextRect(R);
  ScrollCaret();
}

void TPGEditor::UpdateContents() {
  inherited::UpdateContents();
  baselineText_ = GetText();
  // Loading matches exactly; commits match ignoring case.
  itemIndex_ = FirstIndexOf(*items_, baselineText_, TMatch::Exact);
}

void TPGEditor::PaintWindow(TCanvas* Canvas) {
  if (editStyle_ != esSimple) {
    const TRect R = ButtonRect();
    if (editStyle_ == esPickList) PaintPickListButton(Canvas, R);
    else PaintSetListButton(Canvas, R);
    // The text painting that follows must not cover the button.
    Canvas->ExcludeClipRect(R);
  }
  if (swatch_) {
    TBrush* brush = Canvas->GetBrush();
    brush->SetStyle(bsSolid);
    brush->SetColor(GetColor());
    const TRect room = SwatchRoom();
    Canvas->FillRect(room);
    DrawSwatch(*Canvas, GetClientRect(), GetText(), Flow());
    Canvas->ExcludeClipRect(room);
  }
  inherited::PaintWindow(Canvas);
}

void TPGEditor::PaintPickListButton(TCanvas* Canvas, const TRect& R) {
  uint32_t state = DFCS_SCROLLCOMBOBOX;
  if (pressed_) state |= DFCS_FLAT | DFCS_PUSHED;
  DrawFrameControl(Canvas, R, DFC_SCROLL, state);
}

void TPGEditor::PaintSetListButton(TCanvas* Canvas, const TRect& R) {
  TRect face = R;
  DrawEdge(Canvas, face, EDGE_RAISED, BF_RECT | BF_MIDDLE | (pressed_ ? BF_FLAT : 0));
  const int32_t d = std::max(1, buttonWidth_ / 8);
  const int32_t p = pressed_ ? 1 : 0;
  const int32_t x0 = R.Left + R.Width() / 2 - 1 + p;
  const int32_t y0 = R.Top + R.Height() / 2 - 1 + p;
  const TCanvasState state(Canvas);
  Canvas->GetBrush()->SetColor(clBlack);
  Canvas->GetBrush()->SetStyle(bsSolid);
  for (const int32_t x : {x0 - 2 * d, x0, x0 + 2 * d}) Canvas->FillRect(Bounds(x, y0, d, d));
}

}  // namespace zedra
