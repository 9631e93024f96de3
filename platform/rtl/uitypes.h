// Colours, cursors and modal results: their named integer types, identifiers and conversions.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/rtl/typinfo.h"

namespace zedra {

// An identifier table entry, as IntToIdent and IdentToInt take it.
struct TIdentMapEntry {
  int32_t Value;
  const char* Name;
};

// The name of Value in Map; false when none.
bool IntToIdent(int32_t Value, std::string& Ident, const TIdentMapEntry* Map, int Count);
// The value named Ident in Map, ignoring case; false when none.
bool IdentToInt(std::string_view Ident, int32_t& Value, const TIdentMapEntry* Map, int Count);

// ---- colours -----------------------------------------------------------------------------------

ZEDRA_INTEGER_TYPE(TColor, int32_t, otSLong, std::numeric_limits<int32_t>::min(),
                   std::numeric_limits<int32_t>::max())

// Red in the low byte, green, then blue: $00BBGGRR. A system colour has the top bit set and the
// system colour index in the low byte.
constexpr TColor clBlack = TColor(0x000000);
constexpr TColor clMaroon = TColor(0x000080);
constexpr TColor clGreen = TColor(0x008000);
constexpr TColor clOlive = TColor(0x008080);
constexpr TColor clNavy = TColor(0x800000);
constexpr TColor clPurple = TColor(0x800080);
constexpr TColor clTeal = TColor(0x808000);
constexpr TColor clGray = TColor(0x808080);
constexpr TColor clSilver = TColor(0xC0C0C0);
constexpr TColor clRed = TColor(0x0000FF);
constexpr TColor clLime = TColor(0x00FF00);
constexpr TColor clYellow = TColor(0x00FFFF);
constexpr TColor clBlue = TColor(0xFF0000);
constexpr TColor clFuchsia = TColor(0xFF00FF);
constexpr TColor clAqua = TColor(0xFFFF00);
constexpr TColor clLtGray = TColor(0xC0C0C0);
constexpr TColor clDkGray = TColor(0x808080);
constexpr TColor clWhite = TColor(0xFFFFFF);
constexpr TColor clNone = TColor(0x1FFFFFFF);
constexpr TColor clDefault = TColor(0x20000000);

constexpr int32_t clSystemColor = int32_t(0x80000000);
constexpr TColor SystemColor(int index) { return TColor(clSystemColor | index); }
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr int SystemColorCount = 25;

// The identifier of a named colour ("clRed", "clBtnFace"), else "$" and eight hexadecimal digits.
std::string ColorToString(TColor Color);
// An identifier (ignoring case), else a number in StrToInt's forms; raises EConvertError naming
// the identifiers and numbers that a colour takes.
TColor StringToColor(std::string_view S);
bool ColorToIdent(int32_t Color, std::string& Ident);
bool IdentToColor(std::string_view Ident, int32_t& Color);
// A system colour becomes its current red-green-blue value from the palette; others stay.
TColor ColorToRGB(TColor Color);
// Every colour identifier, standard colours first, then the system colours.
void GetColorValues(const TGetStrProc& Proc);
// The palette that ColorToRGB reads; the windowed layer sets it from the desktop's colours.
void SetSystemColorPalette(const std::vector<TColor>& RgbByIndex);

// ---- cursors -----------------------------------------------------------------------------------

ZEDRA_INTEGER_TYPE(TCursor, int16_t, otSWord, -32768, 32767)

constexpr TCursor crDefault = TCursor(0);
constexpr TCursor crNone = TCursor(-1);
constexpr TCursor crArrow = TCursor(-2);
constexpr TCursor crCross = TCursor(-3);
constexpr TCursor crIBeam = TCursor(-4);
constexpr TCursor crSize = TCursor(-22);
constexpr TCursor crSizeNESW = TCursor(-6);
constexpr TCursor crSizeNS = TCursor(-7);
constexpr TCursor crSizeNWSE = TCursor(-8);
constexpr TCursor crSizeWE = TCursor(-9);
constexpr TCursor crUpArrow = TCursor(-10);
constexpr TCursor crHourGlass = TCursor(-11);
constexpr TCursor crDrag = TCursor(-12);
constexpr TCursor crNoDrop = TCursor(-13);
constexpr TCursor crHSplit = TCursor(-14);
constexpr TCursor crVSplit = TCursor(-15);
constexpr TCursor crMultiDrag = TCursor(-16);
constexpr TCursor crSQLWait = TCursor(-17);
constexpr TCursor crNo = TCursor(-18);
constexpr TCursor crAppStart = TCursor(-19);
constexpr TCursor crHelp = TCursor(-20);
constexpr TCursor crHandPoint = TCursor(-21);
constexpr TCursor crSizeAll = TCursor(-22);

// The identifier ("crSizeNWSE"), else the number in decimal.
std::string CursorToString(TCursor Cursor);
// An identifier (ignoring case), else a number of 16 bits; raises EConvertError naming the
// identifiers and numbers that a cursor takes.
TCursor StringToCursor(std::string_view S);
bool CursorToIdent(int32_t Cursor, std::string& Ident);
bool IdentToCursor(std::string_view Ident, int32_t& Cursor);
void GetCursorValues(const TGetStrProc& Proc);

// ---- modal results -----------------------------------------------------------------------------

ZEDRA_INTEGER_TYPE(TModalResult, int32_t, otSLong, std::numeric_limits<int32_t>::min(),
                   std::numeric_limits<int32_t>::max())

constexpr TModalResult mrNone = TModalResult(0);
constexpr TModalResult mrOk = TModalResult(1);
constexpr TModalResult mrCancel = TModalResult(2);
constexpr TModalResult mrAbort = TModalResult(3);
constexpr TModalResult mrRetry = TModalResult(4);
constexpr TModalResult mrIgnore = TModalResult(5);
constexpr TModalResult mrYes = TModalResult(6);
constexpr TModalResult mrNo = TModalResult(7);
constexpr TModalResult mrAll = TModalResult(8);
constexpr TModalResult mrNoToAll = TModalResult(9);
constexpr TModalResult mrYesToAll = TModalResult(10);

}  // namespace zedra
