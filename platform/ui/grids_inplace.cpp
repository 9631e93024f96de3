// The grid's in-place editor.
#include <cstdint>
#include <string>

#include "platform/ui/grids.h"
#include "platform/ui/messages.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TInplaceEdit, "Grids")

namespace {

// The length of UTF-8 text in the UTF-16 units in which an edit counts its caret positions.
int32_t EditLength(const std::string& Text) {
  int32_t n = 0;
  for (unsigned char c : Text) {
    if ((c & 0xC0) != 0x80) ++n;   // each character's first byte
    if ((c & 0xF8) == 0xF0) ++n;   // characters beyond 16 bits take two units
  }
  return n;
}

}  // namespace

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
      toGrid = !Shift.Contains(ssAlt);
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

}  // namespace zedra
