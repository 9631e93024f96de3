// The text box above the grid's rows whose text filters them (pgoFilter).
#pragma once

#include "platform/ui/stdctrls.h"

namespace zedra {

// Escape clears the text. With WantTabs, Tab and Shift+Tab reach OnKeyDown instead of moving the
// focus, so that the grid can make the box a stop of its own Tab cycle.
class TPGFilterBox : public TEdit {
  ZEDRA_CLASS(TPGFilterBox, TEdit)

  using TEdit::TEdit;
  bool GetWantTabs() const { return wantTabs_; }
  void SetWantTabs(bool Value) { wantTabs_ = Value; }

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void WMGetDlgCode(TMessage& Message) override;

 private:
  bool wantTabs_ = false;
};

}  // namespace zedra
