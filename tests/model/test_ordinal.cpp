// Ordinal values: integers with their named forms, characters, enumerations and sets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/untConst.h"
#include "model/untProp.h"
#include "tests/model/kinds.h"

namespace zedra::test {
namespace {

// Checks how ordinal properties turn into text and back, through the property values that a holder
// provides for a test object. Many of the tests walk a table: a row sets the field directly or
// passes a text to SetPropertyValue, and the outcome is compared with the stored ordinal, the text
// read back or the message of the EConvertError. The rows of a test share one object, so a row
// starts from what earlier rows left unless the loop resets the field first. Where redraws matter,
// grid.Refreshes is compared around a write or expected to stay zero after refusals.
struct ReadCase {
  const char* prop;
  std::function<void(TKinds&)> set;
  std::string text;
};

class OrdinalReadTest : public KindsTest {};

TEST_F(OrdinalReadTest, ShowsEveryOrdinalKindAsItsText) {
  // Colours, cursors and modal results show a name where the number has one, otherwise "$" with
  // eight hex digits or a plain decimal. Letter shows "#" and its code even for printable
  // characters, and the code is unsigned: char(0xE9) gives 233, not -23. WideLetter shows the
  // character itself, and code 0 gives an empty text. Set members come out in the order of the
  // enumeration, so {lc, la} reads "[la,lc]".
  const ReadCase cases[] = {
      {"Count", [](TKinds& k) { k.Count = -7; }, "-7"},
      {"Color", [](TKinds& k) { k.Color = clRed; }, "clRed"},
      {"Color", [](TKinds& k) { k.Color = TColor(0x123456); }, "$00123456"},
      {"Color", [](TKinds& k) { k.Color = clBtnFace; }, "clBtnFace"},
      {"Cursor", [](TKinds& k) { k.Cursor = crSizeNWSE; }, "crSizeNWSE"},
      {"Cursor", [](TKinds& k) { k.Cursor = TCursor(5); }, "5"},
      {"ModalResult", [](TKinds& k) { k.ModalResult = mrCancel; }, "mrCancel"},
      {"ModalResult", [](TKinds& k) { k.ModalResult = mrYesToAll; }, "mrYesToAll"},
      {"ModalResult", [](TKinds& k) { k.ModalResult = TModalResult(11); }, "11"},
      {"Letter", [](TKinds& k) { k.Letter = ' '; }, "#32"},
      {"Letter", [](TKinds& k) { k.Letter = 'A'; }, "#65"},
      {"Letter", [](TKinds& k) { k.Letter = char(0xE9); }, "#233"},
      {"WideLetter", [](TKinds& k) { k.WideLetter = u'A'; }, "A"},
      {"WideLetter", [](TKinds& k) { k.WideLetter = u'\u00E9'; }, "\u00E9"},
      {"WideLetter", [](TKinds& k) { k.WideLetter = u'\u20AC'; }, "\u20AC"},
      {"WideLetter", [](TKinds& k) { k.WideLetter = 0; }, ""},
      {"Flag", [](TKinds& k) { k.Flag = false; }, "False"},
      {"Flag", [](TKinds& k) { k.Flag = true; }, "True"},
      {"Align", [](TKinds& k) { k.Align = taRight; }, "taRight"},
      {"Letters", [](TKinds& k) { k.Letters = {}; }, "[]"},
      {"Letters", [](TKinds& k) { k.Letters = {lc, la}; }, "[la,lc]"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string(c.prop) + " -> " + c.text);
    // Writes the field without going through SetPropertyValue, so a failure here can only concern
    // reading.
    c.set(kinds);
    EXPECT_EQ(Value(c.prop).GetPropertyValue(), c.text);
  }
}

TEST_F(OrdinalReadTest, SubRangeReadsTheNameOfEveryValue) {
  auto& side = static_cast<TEnumPropertyValue&>(Value("Side"));
  EXPECT_EQ(side.GetMinValue(), taBottom);
  EXPECT_EQ(side.GetMaxValue(), taRight);
  // Fatal on purpose: the loop below indexes this list by position.
  ASSERT_EQ(side.GetEnumNames()->Count(), 3);
  for (TTestAlign v : {taBottom, taLeft, taRight}) {
    kinds.Side = v;
    EXPECT_EQ(side.GetPropertyValue(), GetEnumName(TypeInfoOf<TTestAlign>(), v));
    // Names are indexed from the lowest value of the sub-range, not from zero. taBottom is 2 and
    // taLeft is 3, so taLeft is found at index 1.
    EXPECT_EQ(side.GetEnumNames()->Get(v - taBottom), side.GetPropertyValue());
  }
  kinds.Side = taNone;  // outside the type: the names list has no such line
  // taNone is 0, which lies two places before the first name, so the read raises instead of
  // showing a wrong name.
  EXPECT_THROW(side.GetPropertyValue(), EListError);
}

TEST_F(OrdinalReadTest, SetNamesDescribeTheElementTypeWhileTypeNameIsTheSets) {
  auto& letters = static_cast<TSetPropertyValue&>(Value("Letters"));
  EXPECT_EQ(letters.GetTypeName(), "TLetters");
  // The limits are the ordinals of la and lc, the elements, and not limits of the set's mask.
  EXPECT_EQ(letters.GetMinValue(), 0);
  EXPECT_EQ(letters.GetMaxValue(), 2);
  EXPECT_EQ(letters.GetEnumNames()->GetCommaText(), "la,lb,lc");
  // A Boolean is handled as an enumeration of two names, False at 0 and True at 1.
  EXPECT_EQ(static_cast<TEnumPropertyValue&>(Value("Flag")).GetEnumNames()->GetCommaText(), "False,True");
}

struct WriteCase {
  const char* prop;
  std::string text;
  int32_t stored;
};

class OrdinalWriteTest : public KindsTest {};

TEST_F(OrdinalWriteTest, StoresWhatTheTextMeansAndRefreshes) {
  // Empty text means 0 for Count, Cursor and both letters. Names match without regard to case, as
  // "mryestoall" shows. Letter reads "#" as the start of a code, so '#' itself has to be written
  // "#35"; any other text gives its first character. A code above 255 keeps its low byte: 300 &
  // 0xFF is 44. WideLetter takes the first character of the text, not its first byte.
  const WriteCase cases[] = {
      {"Count", "123", 123},
      {"Count", "-5", -5},
      {"Count", "", 0},
      {"Color", "clRed", clRed},
      {"Color", "$00123456", 0x123456},
      {"Color", "clBtnFace", ColorToRGB(clBtnFace)},
      {"Cursor", "crHandPoint", crHandPoint},
      {"Cursor", "-3", crCross},
      {"Cursor", "", 0},
      {"ModalResult", "mrCancel", mrCancel},
      {"ModalResult", "mryestoall", mrYesToAll},
      {"ModalResult", "7", 7},
      {"ModalResult", "42", 42},
      {"Letter", "#65", 'A'},
      {"Letter", "AB", 'A'},
      {"Letter", "#35", '#'},
      {"Letter", "", 0},
      {"Letter", "#300", 300 & 0xFF},
      {"WideLetter", "A", u'A'},
      {"WideLetter", "\u03A9mega", u'\u03A9'},
      {"WideLetter", "\u20AC", u'\u20AC'},
      {"WideLetter", "", 0},
      {"Flag", "True", 1},
      {"Flag", "false", 0},
      {"Align", "taLeft", taLeft},
      {"Side", "taRight", taRight},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(std::string(c.prop) + " <- '" + c.text + "'");
    // The counter runs on over the rows, so the check is for exactly one more refresh per write.
    const int before = grid.Refreshes;
    Value(c.prop).SetPropertyValue(c.text);
    // Reads the ordinal through the property's type information, so a mistake in GetPropertyValue
    // cannot hide one in SetPropertyValue.
    EXPECT_EQ(GetOrdProp(&kinds, c.prop), c.stored);
    EXPECT_EQ(grid.Refreshes, before + 1);
  }
}

TEST_F(OrdinalWriteTest, SystemColourIsStoredAsItsPlainColour) {
  Value("Color").SetPropertyValue("clWindow");
  // No bit of the system colour marker may remain: the write resolves the name first and stores
  // the result.
  EXPECT_EQ(int32_t(kinds.Color) & clSystemColor, 0);
  // The expected text is computed, so the test does not depend on which colour clWindow resolves
  // to. The name "clWindow" itself does not come back.
  EXPECT_EQ(Value("Color").GetPropertyValue(), ColorToString(ColorToRGB(clWindow)));
}

// Every text a read produces writes the same value back.
TEST_F(OrdinalWriteTest, EveryReadTextWritesBackTheSameValue) {
  // The hard case for Letter: a bare "#" would be refused as a code without digits, so the round
  // trip works only because the read gives "#35".
  kinds.Letter = '#';
  // A lone surrogate has no valid UTF-8 form, so the text has to carry it in a way that the write
  // can undo.
  kinds.WideLetter = char16_t(0xD800);  // a lone surrogate too
  kinds.Cursor = crSizeAll;
  // Outside the named results 0 to 10, so it has to survive as a number.
  kinds.ModalResult = TModalResult(-4);
  kinds.Letters = {lb, lc};
  kinds.Side = taLeft;
  for (const char* prop : {"Count", "Color", "Cursor", "ModalResult", "Letter", "WideLetter", "Flag", "Align",
                           "Side", "Letters"}) {
    SCOPED_TRACE(prop);
    // Color keeps its initial value here. A system colour such as clBtnFace would not come through
    // unchanged, because writing its name stores the plain colour.
    const int32_t before = GetOrdProp(&kinds, prop);
    Value(prop).SetPropertyValue(Value(prop).GetPropertyValue());
    EXPECT_EQ(GetOrdProp(&kinds, prop), before);
  }
}

struct SetCase {
  std::string text;
  TLetters stored;
};

TEST_F(OrdinalWriteTest, SetParserTakesTheNamesItKnows) {
  // Either bracket may be missing, spaces and tabs around names are dropped, empty items are
  // skipped, and case and order do not matter. A text without names, even a single bracket, gives
  // the empty set.
  const SetCase cases[] = {
      {"[la,lb]", {la, lb}}, {"la,lb", {la, lb}},   {"[la, lb]", {la, lb}}, {"[lb,la]", {la, lb}},
      {"[LA,Lc]", {la, lc}}, {"[]", {}},            {"", {}},               {"[ la, lb ]", {la, lb}},
      {"[la, ]", {la}},      {"[ la]", {la}},       {",la", {la}},          {"[la,,lb]", {la, lb}},
      {"lc]", {lc}},         {"[la", {la}},         {"[", {}},              {"]", {}},
      {"[\tlb ,  lc\t]", {lb, lc}}, {"[ ]", {}},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    // Starting from {lb} shows that a write replaces the set: "[la]" must leave {la}, not {la,
    // lb}.
    kinds.Letters = {lb};
    Value("Letters").SetPropertyValue(c.text);
    EXPECT_EQ(kinds.Letters.Mask(), c.stored.Mask());
  }
}

// A name that is no member is named in the error, and the set keeps its members.
TEST_F(OrdinalWriteTest, SetNameThatIsNoMemberIsRefusedNamingIt) {
  // Only one bracket is taken from each end, so "[[la]]" leaves "[la]" as the name to look up. In
  // "lb,la,taTop" the bad name comes last, which shows that nothing is stored until the whole text
  // has been parsed.
  const struct {
    std::string text;
    std::string member;
  } cases[] = {{"[la,x]", "x"}, {"[ la, lx ]", "lx"}, {"lb,la,taTop", "taTop"}, {"[[la]]", "[la]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    kinds.Letters = {lb};
    try {
      Value("Letters").SetPropertyValue(c.text);
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      // The message names the element type TLetter, not the set type TLetters.
      EXPECT_EQ(e.Message(), "'" + c.member + "' is not a member of TLetter");
    }
    EXPECT_EQ(kinds.Letters, TLetters{lb});
  }
  EXPECT_EQ(grid.Refreshes, 0);
}

TEST_F(OrdinalReadTest, SetTextSkipsOrdinalsWithoutAName) {
  // Bits 0 to 2 are la, lb and lc; bit 3 has no name and is left out of the text. The second mask
  // has bits 1 and 31, of which only lb shows.
  kinds.Letters = TLetters::FromMask(0xF);
  EXPECT_EQ(Value("Letters").GetPropertyValue(), "[la,lb,lc]");
  kinds.Letters = TLetters::FromMask(0x80000002);
  EXPECT_EQ(Value("Letters").GetPropertyValue(), "[lb]");
}

// Integers narrower than 32 bits refuse what they cannot hold; Cardinal reads and writes unsigned.
class NarrowIntegerTest : public ::testing::Test {
 protected:
  NarrowIntegerTest() { holder.SetCurrentObject(&narrow); }
  TPropertyValue& Value(const char* name) { return *holder.PropertyValueByName(name); }
  // Declared before the holder and therefore destroyed after it, so the holder never outlives the
  // object it was given.
  TNarrow narrow;
  TPropertyHolder holder;
};

TEST_F(NarrowIntegerTest, TextOutsideTheRangeIsRefusedNamingIt) {
  // Several texts would look valid if cut to the width of the type: 65536 becomes 0 in 16 bits and
  // 4294967296 becomes 0 in 32. "$100" is 256, one above the limit of Byte. A number beyond 32
  // bits still gets the range of the property's own type.
  const struct {
    const char* prop;
    std::string text;
    const char* range;
  } cases[] = {
      {"Byte", "300", "Byte value: it takes a number from 0 to 255"},
      {"Byte", "-1", "Byte value: it takes a number from 0 to 255"},
      {"Byte", "$100", "Byte value: it takes a number from 0 to 255"},
      {"ShortInt", "128", "ShortInt value: it takes a number from -128 to 127"},
      {"ShortInt", "-129", "ShortInt value: it takes a number from -128 to 127"},
      {"Word", "65536", "Word value: it takes a number from 0 to 65535"},
      {"SmallInt", "-32769", "SmallInt value: it takes a number from -32768 to 32767"},
      {"SmallInt", "40000", "SmallInt value: it takes a number from -32768 to 32767"},
      {"Percent", "101", "TPercent value: it takes a number from 0 to 100"},
      {"Cardinal", "-1", "Cardinal value: it takes a number from 0 to 4294967295"},
      {"Cardinal", "4294967296", "Cardinal value: it takes a number from 0 to 4294967295"},
      {"Byte", "99999999999", "Byte value: it takes a number from 0 to 255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.prop) + " <- " + c.text);
    // 7 lies within the range of every type in the table, so any change by a refused write shows
    // up below.
    SetOrdProp(&narrow, c.prop, 7);
    try {
      Value(c.prop).SetPropertyValue(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + c.text + "' is not a valid " + c.range);
    }
    EXPECT_EQ(GetOrdProp(&narrow, c.prop), 7);
  }
}

TEST_F(NarrowIntegerTest, EveryValueInTheRangeWritesAndReadsBack) {
  const struct {
    const char* prop;
    std::string text;
    std::string shown;
  } cases[] = {
      {"Byte", "255", "255"},          {"Byte", "0", "0"},           {"ShortInt", "-128", "-128"},
      {"Word", "65535", "65535"},      {"SmallInt", "-32768", "-32768"}, {"Percent", "100", "100"},
      {"Cardinal", "4294967295", "4294967295"}, {"Cardinal", "$FFFFFFFE", "4294967294"},
      {"Cardinal", "2147483648", "2147483648"}, {"Byte", "", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.prop) + " <- " + c.text);
    Value(c.prop).SetPropertyValue(c.text);
    EXPECT_EQ(Value(c.prop).GetPropertyValue(), c.shown);
    // Writes the shown text back, since it can differ from the text typed: "$FFFFFFFE" is shown as
    // "4294967294", and empty text as "0".
    Value(c.prop).SetPropertyValue(c.shown);
    EXPECT_EQ(Value(c.prop).GetPropertyValue(), c.shown);
  }
  // Checks the field itself against 2^31, the first value that a signed 32-bit reading would turn
  // negative. It relies on "2147483648" staying the last Cardinal row.
  EXPECT_EQ(narrow.Cardinal, 2147483648u);
}

// A colour or a cursor that is neither an identifier nor a number says what the type takes.
TEST_F(OrdinalWriteTest, ColourAndCursorErrorsSayWhatTheTypeTakes) {
  // Only the start and the end of the message are compared, because the list of identifiers stands
  // between them. 70000 is a number, but beyond the 16-bit range of a cursor, so it gets the same
  // kind of message as an unknown word.
  const struct {
    const char* prop;
    const char* text;
    const char* start;
    const char* end;
  } cases[] = {
      {"Color", "red", "'red' is not a valid TColor value: it takes the identifiers clBlack, ",
       "clDefault or a number from -2147483648 to 2147483647 or from $00000000 to $FFFFFFFF"},
      {"Cursor", "hand", "'hand' is not a valid TCursor value: it takes the identifiers crDefault, ",
       "crSizeAll or a number from -32768 to 32767"},
      {"Cursor", "70000", "'70000' is not a valid TCursor value", "or a number from -32768 to 32767"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Value(c.prop).SetPropertyValue(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_TRUE(e.Message().starts_with(c.start)) << e.Message();
      EXPECT_TRUE(e.Message().ends_with(c.end)) << e.Message();
    }
  }
}

TEST(ModalResults, NamesTheElevenResultsInOrder) {
  std::vector<std::string> names;
  // The callback receives one name per call, and its order is kept for the comparison.
  GetModalValues(TGetStrProc::Of(nullptr, [&](const std::string& name) { names.push_back(name); }));
  EXPECT_EQ(names, (std::vector<std::string>{"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore",
                                              "mrYes", "mrNo", "mrAll", "mrNoToAll", "mrYesToAll"}));
  // A name's position must equal its value: mrCancel is at index 2 and has the value 2. This ties
  // the order of the names to the identifier table.
  for (const TIdentMapEntry& entry : ModalResults) EXPECT_EQ(names[entry.Value], entry.Name);
}

}  // namespace
}  // namespace zedra::test
