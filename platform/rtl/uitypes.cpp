/*
 * Turns colour and cursor numbers into text and back, and resolves system colours to
 * red-green-blue values. Both types follow one path: a constant array of value and name pairs is
 * wrapped in a TIdentTable, which the conversion functions search first, falling back to a plain
 * number when no entry matches. Text that is neither ends in an EConvertError built from the same
 * table. The only state that changes is the palette, which starts from the default scheme, is read
 * by ColorToRGB and is replaced as a whole by SetSystemColorPalette.
 */
#include "platform/rtl/uitypes.h"

#include <array>

namespace zedra {

// Scans from the front, so the first entry wins if two share a value. Ident is written only on a
// match; on false it keeps what the caller had in it.
bool IntToIdent(int32_t Value, std::string& Ident, const TIdentMapEntry* Map, int Count) {
  for (int i = 0; i < Count; ++i) {
    if (Map[i].Value == Value) {
      Ident = Map[i].Name;
      return true;
    }
  }
  return false;
}

// Value is written only on a match, so a caller may pass an uninitialised variable as long as it
// reads it only after true.
bool IdentToInt(std::string_view Ident, int32_t& Value, const TIdentMapEntry* Map, int Count) {
  for (int i = 0; i < Count; ++i) {
    if (SameText(Map[i].Name, Ident)) {
      Value = Map[i].Value;
      return true;
    }
  }
  return false;
}

namespace {

// The identifiers of one integer type, and the numbers that it takes besides them.
class TIdentTable {
 public:
  // N is deduced from the array, so the count can't drift from the table. Only a pointer and views
  // are kept: the array and both texts must outlive this object.
  template <size_t N>
  constexpr TIdentTable(const TIdentMapEntry (&Map)[N], std::string_view TypeName, std::string_view Numbers)
      : map_(Map), count_(int(N)), typeName_(TypeName), numbers_(Numbers) {}

  bool ToIdent(int32_t Value, std::string& Ident) const { return IntToIdent(Value, Ident, map_, count_); }
  bool ToInt(std::string_view Ident, int32_t& Value) const { return IdentToInt(Ident, Value, map_, count_); }
  // Names go out in array order, so reordering a table changes the order that callers of
  // GetColorValues or GetCursorValues see.
  void Each(const TGetStrProc& Proc) const {
    for (int i = 0; i < count_; ++i) Proc(map_[i].Name);
  }
  // "'<text>' is not a valid <type> value: it takes the identifiers a, b, ... or <numbers>".
  [[noreturn]] void ThrowNotIdentOrNumber(std::string_view Text) const {
    std::string message =
        "'" + std::string(Text) + "' is not a valid " + std::string(typeName_) + " value: it takes the identifiers ";
    for (int i = 0; i < count_; ++i) message += std::string(map_[i].Name) + ", ";
    // Drops the ", " after the last name. An array has at least one entry, so there is always one
    // to drop.
    message.resize(message.size() - 2);
    throw EConvertError(message + " or " + std::string(numbers_));
  }

 private:
  const TIdentMapEntry* map_;
  int count_;
  std::string_view typeName_;
  std::string_view numbers_;
};

// ---- colours -----------------------------------------------------------------------------------

const TIdentMapEntry kColors[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"}, {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"}, {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"}, {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"}, {clNone, "clNone"}, {clDefault, "clDefault"},
};

constexpr TIdentTable colorIdents(kColors, "TColor",
                                  "a number from -2147483648 to 2147483647 or from $00000000 to $FFFFFFFF");

// The classic desktop scheme, by system colour index, until the windowed layer sets the real one.
constexpr std::array<TColor, SystemColorCount> kDefaultPalette = {
    TColor(0xC0C0C0),  // scroll bar
    TColor(0x808000),  // desktop background
    TColor(0x800000),  // active caption
    TColor(0x808080),  // inactive caption
    TColor(0xC0C0C0),  // menu
    TColor(0xFFFFFF),  // window
    TColor(0x000000),  // window frame
    TColor(0x000000),  // menu text
    TColor(0x000000),  // window text
    TColor(0xFFFFFF),  // caption text
    TColor(0xC0C0C0),  // active border
    TColor(0xC0C0C0),  // inactive border
    TColor(0x808080),  // application work space
    TColor(0x800000),  // highlight
    TColor(0xFFFFFF),  // highlight text
    TColor(0xC0C0C0),  // button face
    TColor(0x808080),  // button shadow
    TColor(0x808080),  // grey text
    TColor(0x000000),  // button text
    TColor(0xC0C0C0),  // inactive caption text
    TColor(0xFFFFFF),  // button highlight
    TColor(0x000000),  // 3D dark shadow
    TColor(0xDFDFDF),  // 3D light
    TColor(0x000000),  // info text
    TColor(0xE1FFFF),  // info background
};

// Built from the defaults on first use. The reference lets SetSystemColorPalette overwrite the
// same array that ColorToRGB reads.
std::array<TColor, SystemColorCount>& Palette() {
  static std::array<TColor, SystemColorCount> palette = kDefaultPalette;
  return palette;
}

}  // namespace

bool ColorToIdent(int32_t Color, std::string& Ident) {
  return colorIdents.ToIdent(Color, Ident);
}

bool IdentToColor(std::string_view Ident, int32_t& Color) {
  return colorIdents.ToInt(Ident, Color);
}

// clLtGray and clDkGray have no entries of their own; they equal clSilver and clGray and come out
// under those names. An unnamed value such as 0x123456 gives "$00123456".
std::string ColorToString(TColor Color) {
  std::string ident;
  if (ColorToIdent(Color, ident)) return ident;
  return "$" + IntToHex(uint32_t(Color), 8);
}

TColor StringToColor(std::string_view S) {
  int32_t value;
  if (IdentToColor(S, value)) return TColor(value);
  try {
    return TColor(StrToInt(S));
  } catch (const EConvertError&) {
    // Replaces the general number error with one that lists the accepted names. It never returns,
    // so the handler needs no return value.
    colorIdents.ThrowNotIdentOrNumber(S);
  }
}

TColor ColorToRGB(TColor Color) {
  // Only the top bit marks a system colour, so clNone and clDefault pass through unchanged.
  // clBtnFace is $8000000F: its low byte gives index 15, which is $C0C0C0 in the default palette.
  if ((int32_t(Color) & clSystemColor) == 0) return Color;
  const uint32_t index = uint32_t(Color) & 0xFF;
  // An index the system does not know reads black, as the system's own colour query gives it.
  return index < Palette().size() ? Palette()[index] : clBlack;
}

void GetColorValues(const TGetStrProc& Proc) { colorIdents.Each(Proc); }

void SetSystemColorPalette(const std::vector<TColor>& RgbByIndex) {
  // Must come before the copy below, which would otherwise write past the end of the fixed array.
  if (RgbByIndex.size() > size_t(SystemColorCount))
    throw EInvalidOperation("A system colour palette has at most " + IntToStr(SystemColorCount) +
                            " colours, not " + IntToStr(int64_t(RgbByIndex.size())));
  // ColorToRGB looks up once and doesn't resolve the result again, so a system colour stored here
  // would come back unresolved.
  for (TColor c : RgbByIndex)
    if ((int32_t(c) & clSystemColor) != 0)
      throw EInvalidOperation("A system colour palette holds plain colours, not " + ColorToString(c));
  // Starts from the defaults, not the current palette: a list of three colours sets indexes 0 to 2
  // and resets the rest, and an empty list restores the whole default scheme.
  std::array<TColor, SystemColorCount> palette = kDefaultPalette;
  std::copy(RgbByIndex.begin(), RgbByIndex.end(), palette.begin());
  // Assigned last, so a rejected list leaves the old palette in place.
  Palette() = palette;
}

// ---- cursors -----------------------------------------------------------------------------------

namespace {
const TIdentMapEntry kCursors[] = {
    {crDefault, "crDefault"}, {crNone, "crNone"}, {crArrow, "crArrow"}, {crCross, "crCross"},
    {crIBeam, "crIBeam"}, {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"}, {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"}, {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"}, {crVSplit, "crVSplit"}, {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"}, {crNo, "crNo"}, {crAppStart, "crAppStart"}, {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
};

constexpr TIdentTable cursorIdents(kCursors, "TCursor", "a number from -32768 to 32767");
}  // namespace

bool CursorToIdent(int32_t Cursor, std::string& Ident) {
  return cursorIdents.ToIdent(Cursor, Ident);
}

bool IdentToCursor(std::string_view Ident, int32_t& Cursor) {
  return cursorIdents.ToInt(Ident, Cursor);
}

// crSize and crSizeAll are both -22 and only crSizeAll is in the table, so either gives
// "crSizeAll". A number without a name, such as 5, gives "5".
std::string CursorToString(TCursor Cursor) {
  std::string ident;
  if (CursorToIdent(Cursor, ident)) return ident;
  return IntToStr(Cursor);
}

TCursor StringToCursor(std::string_view S) {
  int32_t value;
  if (IdentToCursor(S, value)) return TCursor(value);
  // A number outside 16 bits would be stored as a different cursor.
  value = StrToIntDef(S, std::numeric_limits<int32_t>::min());
  // The fallback value lies below -32768, so unreadable text and numbers out of range are both
  // caught here. Unchecked, 40000 would become -25536 in 16 bits.
  if (value < -32768 || value > 32767) cursorIdents.ThrowNotIdentOrNumber(S);
  return TCursor(value);
}

void GetCursorValues(const TGetStrProc& Proc) { cursorIdents.Each(Proc); }

}  // namespace zedra
