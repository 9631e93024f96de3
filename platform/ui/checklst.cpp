/*
 * Adds a check box to each row of an owner-drawn list and lets the user toggle it by mouse or
 * space bar. The check states are kept behind the seam functions, not in this class. CheckRect is
 * the one source of the box's position, shared by drawing and hit testing, so the two stay in
 * step. User input goes through Toggle, which sets the state and then raises OnClickCheck; setting
 * a state from code raises no event.
 */
#include "platform/ui/checklst.h"

#include "platform/ui/publish_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_PUBLISH(TCheckListBox, "CheckLst") {
  publish::WinControl(p);
  p.Prop("IntegralHeight", &TCheckListBox::GetIntegralHeight, &TCheckListBox::SetIntegralHeight, false)
      .Prop("ItemHeight", &TCheckListBox::GetItemHeight, &TCheckListBox::SetItemHeight)
      .Prop("Items", &TCheckListBox::GetItems, &TCheckListBox::SetItems)
      .Prop("Sorted", &TCheckListBox::GetSorted, &TCheckListBox::SetSorted, false)
      .Prop("OnClickCheck", &TCheckListBox::OnClickCheck, &TCheckListBox::OnClickCheck);
}

namespace {
// Returns the index unchanged when it is valid, so the check can sit inside the argument list and
// run before the seam is reached.
int CheckIndex(const TCheckListBox* box, int Index) {
  if (Index < 0 || Index >= box->GetCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return Index;
}
}  // namespace

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) { SetItemHeight(16); }

TCheckBoxState TCheckListBox::GetState(int Index) const {
  return TCheckBoxState(seam::ListState(this, CheckIndex(this, Index)));
}

void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
  seam::SetListState(this, CheckIndex(this, Index), int(Value));
  Invalidate();
}

// At most 13 pixels square, less in low rows, and centred vertically. In a row 16 high the size is
// min(13, 14) = 13 and the top offset (16 - 13) / 2 = 1.
TRect TCheckListBox::CheckRect(const TRect& ItemRect) const {
  int size = std::min(13, ItemRect.Height() - 2);
  int top = ItemRect.Top + (ItemRect.Height() - size) / 2;
  int left = UseRightToLeftAlignment() ? ItemRect.Right - 2 - size : ItemRect.Left + 2;
  return Bounds(left, top, size, size);
}

void TCheckListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* c = GetCanvas();
  TRect box = CheckRect(Rect);
  TRect margin = UseRightToLeftAlignment() ? zedra::Rect(box.Left - 2, Rect.Top, Rect.Right, Rect.Bottom)
                                           : zedra::Rect(Rect.Left, Rect.Top, box.Right + 2, Rect.Bottom);
  {
    // The box sits on the list's colour, outside the selection.
    const TCanvasState state(c);
    c->GetBrush()->SetColor(GetColor());
    c->FillRect(margin);
    TCheckBoxState s = GetState(Index);
    // The grayed state is drawn as a checked box in the inactive look.
    uint32_t flags = DFCS_BUTTONCHECK | (s == cbChecked ? DFCS_CHECKED : 0) | (s == cbGrayed ? DFCS_INACTIVE | DFCS_CHECKED : 0);
    DrawFrameControl(c, box, DFC_BUTTON, flags);
  }
  TRect text = UseRightToLeftAlignment() ? zedra::Rect(Rect.Left, Rect.Top, margin.Left, Rect.Bottom)
                                         : zedra::Rect(margin.Right, Rect.Top, Rect.Right, Rect.Bottom);
  // The base draws only the part beside the margin, so its text starts clear of the box.
  TCustomListBox::DrawItem(Index, text, State);
}

void TCheckListBox::Toggle(int Index) {
  // A grayed row becomes checked, since only a checked one is cleared.
  SetState(Index, GetState(Index) == cbChecked ? cbUnchecked : cbChecked);
  OnClickCheck(this);
}

void TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    int index = ItemAtPos({X, Y}, true);
    if (index >= 0) {
      TRect r = ItemRect(index);
      TRect box = CheckRect(r);
      // Only X is tested, so the whole height of the row counts. The band is the margin that
      // DrawItem fills: 17 pixels for a 13-pixel box.
      if (X >= box.Left - 2 && X < box.Right + 2) Toggle(index);
    }
  }
  TCustomListBox::MouseDown(Button, Shift, X, Y);
}

void TCheckListBox::KeyPress(char& Key) {
  if (Key == ' ' && GetItemIndex() >= 0) {
    Toggle(GetItemIndex());
    // Clears the key so that the base class does not handle the space as well.
    Key = 0;
  }
  TCustomListBox::KeyPress(Key);
}

}  // namespace zedra
