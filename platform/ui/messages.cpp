/*
 * Translates message bits to and from shift states by walking constant tables. The key data table
 * serves both directions, so the two cannot drift apart. Tick counts come from a replaceable
 * source or else the steady clock, scroll bar size and wheel lines from the seam.
 */
#include "platform/ui/messages.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <utility>

#include "platform/ui/seam_p.h"

namespace zedra {

namespace {
// A shift state element and the bit of a message that carries it.
struct TShiftBit {
  TShiftStateElement Element;
  uintptr_t Bit;
};

constexpr TShiftBit KeyDataBits[] = {{ssAlt, KF_ALTDOWN}, {ssShift, KF_SHIFTDOWN}, {ssCtrl, KF_CTRLDOWN}};
constexpr TShiftBit MouseFlagBits[] = {
    {ssLeft, MK_LBUTTON}, {ssRight, MK_RBUTTON}, {ssMiddle, MK_MBUTTON}, {ssShift, MK_SHIFT}, {ssCtrl, MK_CONTROL}};

// Bits without a table entry are ignored: with the mouse table, 0x0005 gives ssLeft and ssShift.
TShiftState BitsToShiftState(uintptr_t Bits, std::span<const TShiftBit> Table) {
  TShiftState s;
  for (const TShiftBit& b : Table)
    if (Bits & b.Bit) s.Include(b.Element);
  return s;
}

// Elements missing from the table are dropped: ssLeft adds nothing to key data, while ssAlt with
// ssCtrl gives 0xA0000000.
uintptr_t ShiftStateToBits(TShiftState Shift, std::span<const TShiftBit> Table) {
  uintptr_t bits = 0;
  for (const TShiftBit& b : Table)
    if (Shift.Contains(b.Element)) bits |= b.Bit;
  return bits;
}
}  // namespace

TShiftState KeyDataToShiftState(intptr_t KeyData) { return BitsToShiftState(uintptr_t(KeyData), KeyDataBits); }

intptr_t ShiftStateToKeyData(TShiftState Shift) { return intptr_t(ShiftStateToBits(Shift, KeyDataBits)); }

// The mouse table has no entry for Alt, so ssAlt is never in the result.
TShiftState MouseFlagsToShiftState(uintptr_t Flags) { return BitsToShiftState(Flags, MouseFlagBits); }

namespace {
std::function<uint32_t()>& TickSource() {
  static std::function<uint32_t()> source;
  return source;
}
}  // namespace

uint32_t GetTickCount() {
  // An empty std::function tests false, so the clock serves until a source is set.
  if (TickSource()) return TickSource()();
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetTickCountSource(std::function<uint32_t()> Source) { TickSource() = std::move(Source); }

int GetSystemMetrics(int Index) {
  switch (Index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return seam::ScrollBarExtent();
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    default:
      return 0;
  }
}

int GetWheelScrollLines() { return seam::WheelScrollLines(); }

}  // namespace zedra
