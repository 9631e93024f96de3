// The window messages of the class library's message model, the virtual key codes and the few
// window-system services that controls ask for (tick count, system metrics, cursor position).
//
// Sections: 1. the message record  2. message numbers  3. key codes and key data
//           4. window-system services
#pragma once

#include <cstdint>
#include <functional>

#include "platform/rtl/classes.h"

namespace zedra {

using Word = uint16_t;

// Handles of the window system, opaque to the class library: a window, a drawing context and the
// pixels of a graphic.
class TWindowHandle;
class TCanvasHandle;
class TBitmapHandle;
using HWND = TWindowHandle*;
using HDC = TCanvasHandle*;
using HBITMAP = TBitmapHandle*;

// ---- 1. the message record ---------------------------------------------------------------------

// One message as a control's WndProc sees it. Handlers may change WParam (a key code set to 0 is
// swallowed) and set Result.
struct TMessage {
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

// A point packed into LParam as two signed 16-bit halves, X low.
constexpr intptr_t MakeLParam(int32_t X, int32_t Y) {
  return intptr_t((uint32_t(uint16_t(int16_t(X)))) | (uint32_t(uint16_t(int16_t(Y))) << 16));
}
constexpr int32_t LParamX(intptr_t LParam) { return int16_t(uint16_t(uint32_t(LParam) & 0xFFFF)); }
constexpr int32_t LParamY(intptr_t LParam) { return int16_t(uint16_t(uint32_t(LParam) >> 16)); }
constexpr TPoint LParamPoint(intptr_t LParam) { return {LParamX(LParam), LParamY(LParam)}; }

// The WParam of WM_MOUSEWHEEL and its two halves.
constexpr uintptr_t MakeWheelWParam(int32_t Delta, uintptr_t Flags) {
  return (uintptr_t(uint16_t(int16_t(Delta))) << 16) | (Flags & 0xFFFF);
}
constexpr int32_t WheelDeltaOf(uintptr_t WParam) { return int16_t(uint16_t(WParam >> 16)); }
constexpr uintptr_t WheelFlagsOf(uintptr_t WParam) { return WParam & 0xFFFF; }

// ---- 2. message numbers ------------------------------------------------------------------------

constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_SETFOCUS = 0x0007;      // WParam: the control that lost the focus, or 0
constexpr uint32_t WM_KILLFOCUS = 0x0008;     // WParam: the control that gets the focus, or 0
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_CANCELMODE = 0x001F;
constexpr uint32_t WM_SETCURSOR = 0x0020;     // LParam: the pointer in screen coordinates
constexpr uint32_t WM_GETDLGCODE = 0x0087;
constexpr uint32_t WM_KEYDOWN = 0x0100;       // WParam: key code; LParam: key data
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;          // WParam: the character's code point
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;    // a key pressed with Alt held
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_CONTEXTMENU = 0x007B;   // LParam: the pointer in screen coordinates
// Mouse messages: WParam holds the MK_ flags, LParam the point in the receiver's client coordinates.
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
// WParam: the wheel's turn in its high half (signed, WHEEL_DELTA per notch, positive away from the
// user) and the MK_ flags in its low half; LParam: the pointer in screen coordinates. Result 1
// when handled; otherwise the window system hands the turn on to the parent.
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr int32_t WHEEL_DELTA = 120;

// The class library's own notices.
constexpr uint32_t CM_BASE = 0xB000;
constexpr uint32_t CM_CANCELMODE = CM_BASE + 4;   // LParam: the control that was pressed (TControl*)
constexpr uint32_t CM_DIALOGKEY = CM_BASE + 5;    // WParam: key code; Result 1 when handled
constexpr uint32_t CM_DIALOGCHAR = CM_BASE + 6;   // WParam: key code of Alt's letter; Result 1 when handled
constexpr uint32_t CM_MOUSEENTER = CM_BASE + 19;
constexpr uint32_t CM_MOUSELEAVE = CM_BASE + 20;

// Notices of a window to its own control.
constexpr uint32_t CN_BASE = 0xBC00;
constexpr uint32_t CN_DRAWITEM = CN_BASE + 0x002B;  // LParam: the row to draw (TDrawItemStruct*)
constexpr uint32_t CN_COMMAND = CN_BASE + 0x0111;   // an edit's text changed, a button was clicked, a
                                                    // check box toggled

// A row of a list to draw, in the list's client coordinates.
struct TDrawItemStruct {
  int32_t ItemID = 0;
  TRect ItemRect;
  bool Selected = false;
};

constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;

// What a control wants of the keys that otherwise move the focus or press a dialog's buttons.
constexpr int32_t DLGC_WANTARROWS = 0x0001;
constexpr int32_t DLGC_WANTTAB = 0x0002;
constexpr int32_t DLGC_WANTALLKEYS = 0x0004;
constexpr int32_t DLGC_WANTCHARS = 0x0080;

// ---- 3. key codes and key data -----------------------------------------------------------------

constexpr Word VK_LBUTTON = 0x01;
constexpr Word VK_RBUTTON = 0x02;
constexpr Word VK_MBUTTON = 0x04;
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F2 = 0x71;
constexpr Word VK_F3 = 0x72;
constexpr Word VK_F4 = 0x73;
constexpr Word VK_F5 = 0x74;
constexpr Word VK_F6 = 0x75;
constexpr Word VK_F7 = 0x76;
constexpr Word VK_F8 = 0x77;
constexpr Word VK_F9 = 0x78;
constexpr Word VK_F10 = 0x79;
constexpr Word VK_F11 = 0x7A;
constexpr Word VK_F12 = 0x7B;

// Key data (LParam of key messages): bit 29 is set while Alt is held, as the window system sets
// it; bits 30 and 31 carry Shift and Ctrl.
constexpr intptr_t KF_ALTDOWN = intptr_t(1) << 29;
constexpr intptr_t KF_SHIFTDOWN = intptr_t(1) << 30;
constexpr intptr_t KF_CTRLDOWN = intptr_t(1) << 31;

TShiftState KeyDataToShiftState(intptr_t KeyData);
intptr_t ShiftStateToKeyData(TShiftState Shift);
// The shift state of MK_ flags of a mouse message.
TShiftState MouseFlagsToShiftState(uintptr_t Flags);

// ---- 4. window-system services -----------------------------------------------------------------

// Milliseconds since an arbitrary start, wrapping at 2^32. Tests set a source so that no test
// waits; an empty source restores the clock.
uint32_t GetTickCount();
void SetTickCountSource(std::function<uint32_t()> Source);

constexpr int SM_CXVSCROLL = 2;   // width of a vertical scroll bar
constexpr int SM_CYHSCROLL = 3;   // height of a horizontal scroll bar
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
int GetSystemMetrics(int Index);
// The lines that one notch of the mouse wheel scrolls, as the desktop sets it.
int GetWheelScrollLines();

// The pointer's last known position in screen coordinates.
TPoint GetCursorPos();
// Negative while the key is held, as of the input being handled: VK_SHIFT, VK_CONTROL, VK_MENU
// (Alt) and the mouse buttons; 0 for every other key.
int16_t GetKeyState(int VirtKey);

}  // namespace zedra
