/*
 * Takes Escape before the inherited key handling and zeroes the key; Tab is added to the keys the
 * edit already wants.
 */
#include "grid/untPGFilter.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TPGFilterBox, "untPGFilter")

void TPGFilterBox::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) {
    Clear();
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TPGFilterBox::WMGetDlgCode(TMessage& Message) {
  inherited::WMGetDlgCode(Message);
  if (wantTabs_) Message.Result |= DLGC_WANTTAB;
}

}  // namespace zedra
