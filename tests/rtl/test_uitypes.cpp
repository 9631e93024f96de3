// Colour, cursor and modal-result identifiers and their conversions.
#include <gtest/gtest.h>

#include "platform/rtl/uitypes.h"

namespace zedra {
namespace {

// Both enumerators report their names one at a time through a callback, and each call appends to
// the local vector. Index i is therefore the i-th name reported, which the position checks below
// rely on.
std::vector<std::string> Collect(void (*values)(const TGetStrProc&)) {
  std::vector<std::string> names;
  values(TGetStrProc::Of(&names, [&names](const std::string& s) { names.push_back(s); }));
  return names;
}

TEST(Colors, EveryIdentifierRoundTrips) {
  const std::vector<std::string> names = Collect(GetColorValues);
  // The list has three runs: 16 plain colours at 0 to 15, 25 system colours at 16 to 40, then
  // clNone and clDefault at 41 and 42. The count is asserted because indexing a shorter vector at
  // 40 would be undefined.
  ASSERT_EQ(names.size(), 43u);
  EXPECT_EQ(names.front(), "clBlack");
  EXPECT_EQ(names[15], "clWhite");
  EXPECT_EQ(names[16], "clScrollBar");
  EXPECT_EQ(names[40], "clInfoBk");
  for (const std::string& name : names) {
    const TColor color = StringToColor(name);
    // The name comes back only if no other listed identifier with the same value wins the reverse
    // lookup. An alias such as clLtGray, which turns into clSilver, therefore cannot stand in this
    // list.
    EXPECT_EQ(ColorToString(color), name);
    EXPECT_EQ(StringToColor(UpperCase(name)), color) << name;
  }
  EXPECT_EQ(StringToColor("clBtnFace"), clBtnFace);
}

TEST(Colors, UnnamedColoursUseTheHexadecimalForm) {
  // A value without a name is written as its 32-bit pattern in eight hexadecimal digits: 0x123456
  // gains two leading zeros, and -2 becomes FFFFFFFE in two's complement.
  const struct {
    TColor Color;
    const char* Text;
  } cases[] = {
      {TColor(0x123456), "$00123456"},
      {TColor(0x80000019), "$80000019"},   // a system colour index without a name
      {TColor(-2), "$FFFFFFFE"},
      {clLtGray, "clSilver"},               // same value as a named colour
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToString(c.Color), c.Text);
    // Just the hexadecimal rows are read back here, since the identifiers have their own round
    // trip above.
    if (c.Text[0] == '$') {
      EXPECT_EQ(StringToColor(c.Text), c.Color) << c.Text;
    }
  }
  // Decimal text is accepted too. 255 is 0x0000FF, and red sits in the lowest byte of a colour.
  EXPECT_EQ(StringToColor("255"), clRed);
}

// The message says what a colour takes: every identifier and the numbers.
TEST(Colors, TextThatIsNoColourNamesTheIdentifiersAndNumbers) {
  // The four texts fail in different ways: nothing at all, an unknown identifier, a colour name
  // without its prefix, and ten hexadecimal digits where 32 bits hold eight.
  for (const char* text : {"", "clNoSuchColour", "red", "$1234567890"}) {
    try {
      StringToColor(text);
      // ADD_FAILURE records the failure and lets the loop go on to the next text, where FAIL would
      // leave the test.
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(text) +
                                 "' is not a valid TColor value: it takes the identifiers clBlack, clMaroon, "
                                 "clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime, "
                                 "clYellow, clBlue, clFuchsia, clAqua, clWhite, clScrollBar, clBackground, "
                                 "clActiveCaption, clInactiveCaption, clMenu, clWindow, clWindowFrame, clMenuText, "
                                 "clWindowText, clCaptionText, clActiveBorder, clInactiveBorder, clAppWorkSpace, "
                                 "clHighlight, clHighlightText, clBtnFace, clBtnShadow, clGrayText, clBtnText, "
                                 "clInactiveCaptionText, clBtnHighlight, cl3DDkShadow, cl3DLight, clInfoText, "
                                 "clInfoBk, clNone, clDefault or a number from -2147483648 to 2147483647 or from "
                                 "$00000000 to $FFFFFFFF");
    }
  }
}

TEST(Colors, SystemColoursResolveThroughThePalette) {
  EXPECT_EQ(ColorToRGB(clBtnFace), TColor(0xC0C0C0));
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clHighlight), clNavy);
  // A colour that is no system colour passes through unchanged, and so does clNone.
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  EXPECT_EQ(ColorToRGB(TColor(0x800000FF)), clBlack);   // no such index

  std::vector<TColor> palette(SystemColorCount, clBlack);
  // The low byte of a system colour is its index in the palette; the mask drops the high bit that
  // marks it as a system colour.
  palette[size_t(int32_t(clBtnFace) & 0xFF)] = TColor(0x00F0F0F0);
  SetSystemColorPalette(palette);
  EXPECT_EQ(ColorToRGB(clBtnFace), TColor(0xF0F0F0));
  // One entry too many is refused, and so is a list of a single system colour. Both calls throw
  // before the palette in force is touched.
  EXPECT_THROW(SetSystemColorPalette(std::vector<TColor>(SystemColorCount + 1)), EInvalidOperation);
  EXPECT_THROW(SetSystemColorPalette({clWindow}), EInvalidOperation);
  EXPECT_EQ(ColorToRGB(clBtnFace), TColor(0xF0F0F0));   // a refused palette changes nothing
  // An empty list brings the default colours back. The palette is shared by all callers of
  // ColorToRGB, so leaving the test's own in place would change what later tests in the same
  // process see.
  SetSystemColorPalette({});
  EXPECT_EQ(ColorToRGB(clBtnFace), TColor(0xC0C0C0));
}

TEST(Cursors, EveryIdentifierRoundTrips) {
  const std::vector<std::string> names = Collect(GetCursorValues);
  ASSERT_EQ(names.size(), 22u);
  EXPECT_EQ(names.front(), "crDefault");
  EXPECT_EQ(names.back(), "crSizeAll");
  for (const std::string& name : names) EXPECT_EQ(CursorToString(StringToCursor(name)), name);
  EXPECT_EQ(StringToCursor("crsizenwse"), crSizeNWSE);
  // The numbers are pinned one by one because a round trip would still pass if two cursors had
  // swapped theirs.
  EXPECT_EQ(int(crSizeNWSE), -8);
  EXPECT_EQ(int(crSizeNS), -7);
  EXPECT_EQ(int(crSizeNESW), -6);
  EXPECT_EQ(int(crSizeWE), -9);
  EXPECT_EQ(CursorToString(crSize), "crSizeAll");   // the two share -22
}

TEST(Cursors, NumbersForCursorsWithoutAName) {
  // Unlike colours, cursors without a name are written as signed decimal numbers.
  EXPECT_EQ(CursorToString(TCursor(5)), "5");
  EXPECT_EQ(CursorToString(TCursor(-30)), "-30");
  EXPECT_EQ(StringToCursor("5"), TCursor(5));
  EXPECT_EQ(StringToCursor("-32768"), TCursor(-32768));
  // The message says what a cursor takes, for a text that is no number and one beyond 16 bits.
  for (const char* text : {"", "crPointer", "1.5", "40000", "-32769"}) {
    try {
      // 40000 and -32769 are whole numbers but lie outside the 16-bit range of -32768 to 32767;
      // 1.5 is refused because it is not whole.
      StringToCursor(text);
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(text) +
                                 "' is not a valid TCursor value: it takes the identifiers crDefault, crNone, "
                                 "crArrow, crCross, crIBeam, crSizeNESW, crSizeNS, crSizeNWSE, crSizeWE, crUpArrow, "
                                 "crHourGlass, crDrag, crNoDrop, crHSplit, crVSplit, crMultiDrag, crSQLWait, crNo, "
                                 "crAppStart, crHelp, crHandPoint, crSizeAll or a number from -32768 to 32767");
    }
  }
}

TEST(Identifiers, IntToIdentAndIdentToIntOverATable) {
  const TIdentMapEntry map[] = {{mrNone, "mrNone"}, {mrOk, "mrOk"}, {mrYesToAll, "mrYesToAll"}};
  std::string ident;
  // The table's length is passed separately, so it must match the three entries of the array.
  EXPECT_TRUE(IntToIdent(10, ident, map, 3));
  EXPECT_EQ(ident, "mrYesToAll");
  EXPECT_FALSE(IntToIdent(11, ident, map, 3));
  EXPECT_EQ(ident, "mrYesToAll");   // untouched
  int32_t value = -1;
  // The lookup ignores case. Starting from -1 makes the write of mrOk's value, 1, visible.
  EXPECT_TRUE(IdentToInt("MROK", value, map, 3));
  EXPECT_EQ(value, 1);
  // A failed lookup leaves the output as it was, here the 1 from the lookup before.
  EXPECT_FALSE(IdentToInt("mrAbort", value, map, 3));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(int(mrYesToAll), 10);
  EXPECT_EQ(TypeInfoOf<TModalResult>()->Name, "TModalResult");
}

}  // namespace
}  // namespace zedra
