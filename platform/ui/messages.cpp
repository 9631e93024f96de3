#include "platform/ui/messages.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/ui/seam_p.h"

namespace zedra {

TShiftState KeyDataToShiftState(intptr_t KeyData) {
  TShiftState s;
  if (KeyData & KF_ALTDOWN) s.Include(ssAlt);
  if (KeyData & KF_SHIFTDOWN) s.Include(ssShift);
  if (KeyData & KF_CTRLDOWN) s.Include(ssCtrl);
  return s;
}

intptr_t ShiftStateToKeyData(TShiftState Shift) {
  intptr_t d = 0;
  if (Shift.Contains(ssAlt)) d |= KF_ALTDOWN;
  if (Shift.Contains(ssShift)) d |= KF_SHIFTDOWN;
  if (Shift.Contains(ssCtrl)) d |= KF_CTRLDOWN;
  return d;
}

TShiftState MouseFlagsToShiftState(uintptr_t Flags) {
  TShiftState s;
  if (Flags & MK_LBUTTON) s.Include(ssLeft);
  if (Flags & MK_RBUTTON) s.Include(ssRight);
  if (Flags & MK_MBUTTON) s.Include(ssMiddle);
  if (Flags & MK_SHIFT) s.Include(ssShift);
  if (Flags & MK_CONTROL) s.Include(ssCtrl);
  return s;
}

uintptr_t ShiftStateToMouseFlags(TShiftState Shift) {
  uintptr_t f = 0;
  if (Shift.Contains(ssLeft)) f |= MK_LBUTTON;
  if (Shift.Contains(ssRight)) f |= MK_RBUTTON;
  if (Shift.Contains(ssMiddle)) f |= MK_MBUTTON;
  if (Shift.Contains(ssShift)) f |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) f |= MK_CONTROL;
  return f;
}

namespace {
std::function<uint32_t()>& TickSource() {
  static std::function<uint32_t()> source;
  return source;
}
}  // namespace

uint32_t GetTickCount() {
  if (TickSource()) return TickSource()();
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetTickCountSource(std::function<uint32_t()> Source) { TickSource() = std::move(Source); }

int GetSystemMetrics(int Index) {
  EnsureQtApplication();
  QStyle* style = QApplication::style();
  switch (Index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return style->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    default:
      return 0;
  }
}

int GetWheelScrollLines() {
  EnsureQtApplication();
  return std::max(1, QApplication::wheelScrollLines());
}

}  // namespace zedra
