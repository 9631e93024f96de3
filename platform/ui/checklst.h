// A list box with a check box in each row.
#pragma once

#include "platform/ui/stdctrls.h"

namespace zedra {

class TCheckListBox : public TCustomListBox {
  ZEDRA_CLASS(TCheckListBox, TCustomListBox)

  explicit TCheckListBox(TComponent* AOwner);

  // Raise EListError outside 0..Count-1.
  bool GetChecked(int Index) const { return GetState(Index) == cbChecked; }
  void SetChecked(int Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }
  TCheckBoxState GetState(int Index) const;
  void SetState(int Index, TCheckBoxState Value);

  // After the user toggled a row's box.
  TNotifyEvent OnClickCheck;

 protected:
  void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyPress(char& Key) override;

 private:
  // The row's box, in client coordinates.
  TRect CheckRect(const TRect& ItemRect) const;
  void Toggle(int Index);
};

}  // namespace zedra
