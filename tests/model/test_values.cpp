// Float, string, variant, 64-bit and object values; bad input of every kind; sub-holders and cycles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/untProp.h"
#include "tests/model/kinds.h"

namespace zedra::test {
namespace {

// Checks property values that do not fit the plain ordinal pattern: floats, strings, variants,
// 64-bit integers and object references, along with bad input across the kinds. The fixture tests
// set fields of kinds, read or write through Value, and use grid.Refreshes to tell whether a write
// got as far as redrawing. The tests on sub-holders and cycles mostly build a holder of their own:
// they link the objects first, then call SetCurrentObject, and then walk down through
// GetSubHolder. Those objects are declared before the holder, so they outlive it.
class ValuesTest : public KindsTest {};

TEST_F(ValuesTest, FloatReadsFixedWithTwoDigits) {
  kinds.Ratio = 1.0 / 3.0;
  EXPECT_EQ(Value("Ratio").GetPropertyValue(), "0.33");
  kinds.Ratio = -2.005;
  // Computed rather than written out, because -2.005 has no exact binary form and its last digit
  // depends on rounding.
  EXPECT_EQ(Value("Ratio").GetPropertyValue(), FloatToStrF(-2.005, ffFixed, 10, 2));
  kinds.Ratio = 12345678901.0;  // an integer part of 11 digits
  EXPECT_EQ(Value("Ratio").GetPropertyValue(), FloatToStrF(12345678901.0, ffFixed, 10, 2));
  // With a precision of ten digits, an integer part of eleven does not fit the fixed form, so the
  // text changes to an exponent.
  EXPECT_NE(Value("Ratio").GetPropertyValue().find('E'), std::string::npos);
}

TEST_F(ValuesTest, FloatWritesInThePropertysOwnType) {
  Value("Ratio").SetPropertyValue("2.5");
  EXPECT_EQ(kinds.Ratio, 2.5);
  Value("Single").SetPropertyValue("0.1");
  // The f suffix matters: the nearest float to 0.1 differs from the nearest double, so a
  // comparison with 0.1 would fail.
  EXPECT_EQ(kinds.Single, 0.1f);
  Value("Extended").SetPropertyValue("-1e300");
  // Compared with a long double literal, as parsing through double first would lose digits where
  // long double is wider.
  EXPECT_EQ(kinds.Extended, -1e300L);
  EXPECT_EQ(grid.Refreshes, 3);
  EXPECT_EQ(static_cast<TFloatPropertyValue&>(Value("Single")).GetFloatTypeName(), "Single");
  EXPECT_EQ(static_cast<TFloatPropertyValue&>(Value("Ratio")).GetFloatTypeName(), "Double");
  EXPECT_EQ(static_cast<TFloatPropertyValue&>(Value("Extended")).GetFloatTypeName(), "Extended");
}

// The float type's name comes from the code in the type data, whatever type the property has.
TEST_F(ValuesTest, FloatTypeNameFollowsTheFloatTypeCode) {
  // The last two codes stand for no float type and must give an empty name instead of an error or
  // a neighbour's name.
  const struct {
    TFloatType code;
    const char* name;
  } cases[] = {{ftSingle, "Single"}, {ftDouble, "Double"},   {ftExtended, "Extended"},
               {ftComp, "Comp"},     {ftCurr, "Currency"},   {TFloatType(5), ""},
               {TFloatType(255), ""}};
  const PPropInfo ratio = GetPropInfo(&kinds, "Ratio");
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.code));
    // The value is built directly on hand-made type data over the Double property Ratio. If the
    // name came from the property, every row would say "Double".
    TTypeData data;
    data.FloatType = c.code;
    EXPECT_EQ(TFloatPropertyValue(ratio, &data, &holder).GetFloatTypeName(), c.name);
  }
}

TEST_F(ValuesTest, FloatFollowsTheDecimalSeparator) {
  // The separator outlasts this test, so it has to be put back before other tests parse texts such
  // as "2.5".
  SetDecimalSeparator(',');
  kinds.Ratio = 0.5;
  // The results are kept in locals and compared after the separator is back to a point.
  const std::string shown = Value("Ratio").GetPropertyValue();
  // With a comma as separator, a point is no alternative spelling: the text is refused, and kept
  // shows that the old 0.5 stays.
  EXPECT_THROW(Value("Ratio").SetPropertyValue("2.5"), EConvertError);
  const double kept = kinds.Ratio;
  Value("Ratio").SetPropertyValue("2,5");
  SetDecimalSeparator('.');
  EXPECT_EQ(shown, "0,50");
  EXPECT_EQ(kept, 0.5);
  EXPECT_EQ(kinds.Ratio, 2.5);
}

TEST_F(ValuesTest, FloatBeyondTheTypesRangeIsRefusedNamingTextAndType) {
  // The largest Single is about 3.403e38 and the largest Double about 1.798e308, so "-3.5e38" and
  // "-2e308" lie just beyond them. The message gives the type, so a failure on Ratio says
  // "Double".
  const struct {
    const char* prop;
    std::string text;
    const char* type;
  } cases[] = {{"Single", "1e39", "Single"},    {"Single", "-3.5e38", "Single"}, {"Ratio", "1e309", "Double"},
               {"Ratio", "-2e308", "Double"},   {"Extended", "1e5000", "Extended"}};
  kinds.Single = 1.5f;
  kinds.Ratio = 2.5;
  kinds.Extended = 3.5L;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.prop) + " <- " + c.text);
    const std::string before = Value(c.prop).GetPropertyValue();
    try {
      Value(c.prop).SetPropertyValue(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + c.text + "' is out of the range of " + c.type);
    }
    // Compares the text before and after, which shows that no infinity or clamped limit was stored
    // in place of the refused number.
    EXPECT_EQ(Value(c.prop).GetPropertyValue(), before);
  }
  EXPECT_EQ(grid.Refreshes, 0);
}

// The text of every value, the largest and the special ones included, writes the same value into
// another object of the type.
TEST_F(ValuesTest, FloatTextOfEveryValueWritesBackIntoAnotherObject) {
  // The limits are the hard rows. Rounded to ten digits, the largest Double,
  // 1.7976931348623157e308, becomes 1.797693135e308, which is more than the type can hold, yet the
  // shown text has to be accepted when it is written back.
  const struct {
    const char* prop;
    // long double holds the values of all three property types without loss.
    long double value;
  } cases[] = {
      {"Single", std::numeric_limits<float>::max()},        {"Single", -std::numeric_limits<float>::max()},
      {"Ratio", std::numeric_limits<double>::max()},        {"Ratio", -std::numeric_limits<double>::max()},
      {"Extended", std::numeric_limits<long double>::max()}, {"Extended", -std::numeric_limits<long double>::max()},
      {"Ratio", INFINITY},  {"Ratio", -INFINITY},  {"Single", INFINITY},  {"Extended", -INFINITY},
      {"Ratio", NAN},       {"Ratio", 1e-310},     {"Extended", 1e-4940L}, {"Ratio", 0.125},
  };
  for (const auto& c : cases) {
    // Two new objects per row, because a value that is given its own current text stores nothing.
    // Writing back into the source would succeed without the text ever being parsed.
    TKinds source, target;
    TPropertyHolder sourceHolder, targetHolder;
    sourceHolder.SetCurrentObject(&source);
    targetHolder.SetCurrentObject(&target);
    SetFloatProp(&source, GetPropInfo(&source, c.prop), c.value);
    const std::string text = sourceHolder.PropertyValueByName(c.prop)->GetPropertyValue();
    SCOPED_TRACE(std::string(c.prop) + " " + text);
    targetHolder.PropertyValueByName(c.prop)->SetPropertyValue(text);
    const long double written = GetFloatProp(&target, GetPropInfo(&target, c.prop));
    // NaN is unequal even to itself, so the kind of number is compared instead of the value. The
    // isinf check also catches a largest value that turned into infinity on the way.
    EXPECT_EQ(std::isnan(written), std::isnan(c.value));
    EXPECT_EQ(std::isinf(written), std::isinf(c.value));
    // Texts are compared because the display rounds: 0.125 comes back with two decimals, so the
    // numbers themselves may differ.
    EXPECT_EQ(targetHolder.PropertyValueByName(c.prop)->GetPropertyValue(), text);
  }
}

TEST_F(ValuesTest, FloatTakesTinyNumbersAsTheirNearestValue) {
  kinds.Ratio = 5;
  // Too small for the type is not an error, unlike too large: the text is accepted and gives zero.
  // Ratio starts at 5 so that the store is visible.
  Value("Ratio").SetPropertyValue("1e-5000");
  EXPECT_EQ(kinds.Ratio, 0);
  // The smallest 80-bit extended number is about 3.645e-4951. This text lies slightly below it and
  // has to round up to it, not down to zero.
  Value("Extended").SetPropertyValue("3.6e-4951");
  EXPECT_GT(kinds.Extended, 0);
}

// Enter on an unchanged text keeps the digits that the display rounds away.
TEST_F(ValuesTest, FloatOwnTextStoresNothing) {
  // None of these survives its own display exactly. 1.0 / 3 is shown as "0.33", and storing that
  // text would replace the third by 0.33.
  const struct {
    const char* prop;
    long double value;
  } cases[] = {{"Ratio", 1234567890.5}, {"Ratio", 1.0 / 3}, {"Ratio", 12345678901.25}, {"Single", 0.1f},
               {"Extended", 2.0L / 3}, {"Ratio", std::numeric_limits<double>::max()}};
  for (const auto& c : cases) {
    const PPropInfo info = GetPropInfo(&kinds, c.prop);
    SetFloatProp(&kinds, info, c.value);
    // Read back from the property, so the comparison uses what its type really holds after any
    // rounding on the way in.
    const long double exact = GetFloatProp(&kinds, info);
    SCOPED_TRACE(Value(c.prop).GetPropertyValue());
    Value(c.prop).SetPropertyValue(Value(c.prop).GetPropertyValue());
    EXPECT_EQ(GetFloatProp(&kinds, info), exact);
  }
  // One refresh for each of the six rows: an unchanged text skips the store but not the redraw.
  EXPECT_EQ(grid.Refreshes, 6);
  kinds.Ratio = 1234567890.5;
  // The rule compares texts, not numbers. The display shows this number with decimals, so the same
  // number typed without them counts as an edit and replaces 1234567890.5.
  Value("Ratio").SetPropertyValue("1234567891");  // another text of the shown number is a new value
  EXPECT_EQ(kinds.Ratio, 1234567891);
}

TEST_F(ValuesTest, StringsPassTheTextUnchanged) {
  for (const char* prop : {"Short", "Text", "FileName", "Wide"}) {
    SCOPED_TRACE(prop);
    // The two accented letters take two bytes each in UTF-8, so the text is 7 bytes long and fits
    // the 10 that Short allows.
    Value(prop).SetPropertyValue("Gr\u00FC\u00DFe");
    EXPECT_EQ(Value(prop).GetPropertyValue(), "Gr\u00FC\u00DFe");
    Value(prop).SetPropertyValue("");
    EXPECT_EQ(Value(prop).GetPropertyValue(), "");
  }
  Value("Wide").SetPropertyValue("\u20AC1");
  // The euro sign is three bytes in the text but one unit in the wide string, so this checks a
  // real conversion and not a copy of bytes.
  EXPECT_EQ(kinds.Wide, u"\u20AC1");
  EXPECT_EQ(static_cast<TShortStringPropertyValue&>(Value("Short")).GetMaxLength(), 10);
}

TEST_F(ValuesTest, VariantWritesAlwaysStoreAString) {
  kinds.Any = Variant(int32_t(5));
  EXPECT_EQ(Value("Any").GetPropertyValue(), "5");
  Value("Any").SetPropertyValue("");
  // Empty text gives a string of length zero, which is different from a variant that holds
  // nothing.
  EXPECT_EQ(kinds.Any.VarType(), varString);
  EXPECT_FALSE(kinds.Any.IsEmpty());
  Value("Any").SetPropertyValue("12");
  EXPECT_EQ(kinds.Any, Variant("12"));
  kinds.Any = Variant::Null();
  // Null has no text form, so reading raises instead of showing an empty text that would look like
  // an empty string.
  EXPECT_THROW(Value("Any").GetPropertyValue(), EVariantError);
}

TEST_F(ValuesTest, Int64ReadsAndWritesDecimal) {
  // 2^40 needs more than 32 bits, as does -9000000000 below, so a cut to 32 bits on either path
  // would show.
  kinds.Big = int64_t(1) << 40;
  EXPECT_EQ(Value("Big").GetPropertyValue(), "1099511627776");
  Value("Big").SetPropertyValue("-9000000000");
  EXPECT_EQ(kinds.Big, -9000000000);
  auto& big = static_cast<TInt64PropertyValue&>(Value("Big"));
  EXPECT_EQ(big.GetMaxValue(), INT64_MAX);
  EXPECT_EQ(big.GetMinValue(), INT64_MIN);
}

struct BadCase {
  const char* prop;
  std::string text;
};

// A text that a kind cannot convert raises before anything is written or refreshed.
TEST_F(ValuesTest, BadTextRaisesTheConversionErrorAndChangesNothing) {
  // Valid starting values, so that a store of zero or of a partly parsed text would change what is
  // read back.
  kinds.Count = 3;
  kinds.Color = clRed;
  kinds.Letter = 'x';
  kinds.Flag = true;
  kinds.Side = taLeft;
  kinds.Ratio = 1.5;
  kinds.Big = 77;
  // Empty text is refused here for Color, ModalResult, Ratio and Big, although Count and Cursor
  // take it as 0. The WideLetter rows are a character above U+FFFF, which needs two UTF-16 units,
  // a byte that never occurs in UTF-8, and a lead byte without its continuation. "taTop" is a name
  // of the enumeration but lies below the range of Side.
  const BadCase cases[] = {
      {"Count", "abc"},        {"Count", "1.5"},       {"Count", "99999999999"}, {"Color", ""},
      {"Color", "clNoSuch"},   {"Cursor", "crNoSuch"}, {"ModalResult", ""},     {"ModalResult", "mrMaybe"},
      {"Letter", "#"},         {"Letter", "#x"},       {"WideLetter", "\xF0\x9F\x98\x80"},
      {"WideLetter", "\xFF"},  {"WideLetter", "\xC3"}, {"Flag", "maybe"},       {"Align", "taNowhere"},
      {"Side", "taTop"},       {"Ratio", ""},          {"Ratio", "1.5x"},       {"Big", ""},
      {"Big", "12x"},          {"Big", "99999999999999999999"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(std::string(c.prop) + " <- '" + c.text + "'");
    const std::string before = Value(c.prop).GetPropertyValue();
    EXPECT_THROW(Value(c.prop).SetPropertyValue(c.text), EConvertError);
    EXPECT_EQ(Value(c.prop).GetPropertyValue(), before);
  }
  // Checked once after all the rows: the error has to leave SetPropertyValue before the grid is
  // told to redraw.
  EXPECT_EQ(grid.Refreshes, 0);
}

TEST_F(ValuesTest, IntegerBeyond32BitsNamesTheRangeWhileANonNumberSaysSo) {
  // A whole number that does not fit gets the range, even when it is far beyond 32 bits. Text that
  // is no number gets the shorter message without a range.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"99999999999", "'99999999999' is not a valid Integer value: it takes a number from -2147483648 to 2147483647"},
      {"-2147483649", "'-2147483649' is not a valid Integer value: it takes a number from -2147483648 to 2147483647"},
      {"12a", "'12a' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    try {
      Value("Count").SetPropertyValue(c.text);
      ADD_FAILURE() << c.text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST_F(ValuesTest, UnknownEnumerationNameIsNamedInTheMessage) {
  try {
    Value("Align").SetPropertyValue("taNowhere");
    // Fatal is enough here, as there is only one case and nothing is left to check without the
    // exception.
    FAIL() << "no conversion error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'taNowhere' is not a valid TTestAlign value");
  }
}

TEST_F(ValuesTest, ObjectValueReadsByTheReferencedObject) {
  TComponent button;
  button.SetName("Button1");
  TComponent unnamed;
  kinds.Link = &button;
  // A referenced component shows its Name. An unnamed one and a null reference both show as empty,
  // so the text alone cannot tell them apart.
  EXPECT_EQ(Value("Link").GetPropertyValue(), "Button1");
  kinds.Link = &unnamed;
  EXPECT_EQ(Value("Link").GetPropertyValue(), "");
  kinds.Link = nullptr;
  EXPECT_EQ(Value("Link").GetPropertyValue(), "");
  // An object without a component name shows its type in parentheses.
  EXPECT_EQ(Value("Font").GetPropertyValue(), "(TFont)");
  // The declared type names the value, not the object's own class.
  TFont font;
  kinds.Base = &font;
  EXPECT_EQ(Value("Base").GetPropertyValue(), "(TPersistent)");
  // A referenced object that is no TPersistent counts as none.
  TList list;
  kinds.Raw = &list;
  EXPECT_EQ(Value("Raw").GetPropertyValue(), "");
  // The accessor agrees with the text: the reference is set, but the value reports no object.
  EXPECT_EQ(static_cast<TClassPropertyValue&>(Value("Raw")).GetClassObject(), nullptr);
}

TEST_F(ValuesTest, ObjectValueKnowsItsDeclaredClass) {
  auto& font = static_cast<TClassPropertyValue&>(Value("Font"));
  EXPECT_EQ(font.GetPropClass(), TFont::StaticClass());
  EXPECT_EQ(font.GetPropClassName(), "TFont");
  // Count and unit come from the type data of the declared class, so they do not depend on the
  // object that is currently assigned.
  EXPECT_EQ(font.GetPropCount(), GetTypeData(TFont::StaticClass()->ClassInfo())->PropCount);
  EXPECT_EQ(font.GetPropUnitName(), GetTypeData(TFont::StaticClass()->ClassInfo())->UnitName);
}

TEST_F(ValuesTest, SetClassObjectChecksTheDeclaredClassAndAlwaysRefreshes) {
  auto& link = static_cast<TClassPropertyValue&>(Value("Link"));
  TComponent first, second;
  // A holder is itself a component, which makes it a handy object of a derived class.
  TPropertyHolder holderIsAComponent;
  TFont notAComponent;

  link.SetClassObject(&first);
  EXPECT_EQ(kinds.Link, &first);
  link.SetClassObject(&notAComponent);  // unrelated class: silently kept
  EXPECT_EQ(kinds.Link, &first);
  link.SetClassObject(&holderIsAComponent);  // a descendant of the declared class
  EXPECT_EQ(kinds.Link, &holderIsAComponent);
  link.SetClassObject(nullptr);
  EXPECT_EQ(kinds.Link, nullptr);
  // Four calls, four refreshes, counting the one that was refused and the one that cleared the
  // reference.
  EXPECT_EQ(grid.Refreshes, 4);
  // The sub-holder stays as it was built.
  EXPECT_EQ(link.GetSubHolder(), nullptr);
}

TEST_F(ValuesTest, ObjectValueTakesNoTextButRefreshes) {
  TComponent button;
  kinds.Link = &button;
  // A reference cannot be typed in: the text is dropped without an error, even though it is no
  // name of a known object, and the grid still redraws.
  Value("Link").SetPropertyValue("Other");
  Value("Font").SetPropertyValue("");
  EXPECT_EQ(kinds.Link, &button);
  EXPECT_EQ(kinds.Font, &kinds.OwnedFont);
  EXPECT_EQ(grid.Refreshes, 2);
}

TEST_F(ValuesTest, SubHolderEditsTheSubObjectAtOnceWithoutRedraw) {
  auto& font = static_cast<TClassPropertyValue&>(Value("Font"));
  // Link is null, so there is no object to edit and no sub-holder.
  EXPECT_EQ(static_cast<TClassPropertyValue&>(Value("Link")).GetSubHolder(), nullptr);
  TPropertyHolder* sub = font.GetSubHolder();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetCurrentObject(), &kinds.OwnedFont);
  // The sub-holder does not inherit the grid of its parent, which is why the write below leaves
  // grid.Refreshes at 0.
  EXPECT_EQ(sub->GetGrid(), nullptr);
  // It has no component owner either, so its lifetime is not managed through the outer holder's
  // component list.
  EXPECT_EQ(sub->GetOwner(), nullptr);
  ASSERT_NE(sub->PropertyValueByName("Color"), nullptr);
  sub->PropertyValueByName("Color")->SetPropertyValue("clRed");
  // The write goes straight to the font that kinds owns; no copy has to be assigned back to the
  // Font property.
  EXPECT_EQ(kinds.OwnedFont.GetColor(), clRed);
  EXPECT_EQ(grid.Refreshes, 0);
}

TEST(SubHolders, ComponentReferencesGetSubHoldersToo) {
  TKinds kinds;
  TComponent button;
  button.SetTag(9);
  // Linked before SetCurrentObject, so the holder sees the reference when it is given the object.
  kinds.Link = &button;
  TPropertyHolder holder;
  holder.SetCurrentObject(&kinds);
  auto* link = static_cast<TClassPropertyValue*>(holder.PropertyValueByName("Link"));
  ASSERT_NE(link->GetSubHolder(), nullptr);
  EXPECT_EQ(link->GetSubHolder()->PropertyValueByName("Tag")->GetPropertyValue(), "9");
}

TEST(SubHolders, ReadFailureInsideASubHolderLeavesItPartial) {
  TBrokenOwner owner;
  TPropertyHolder holder;
  holder.SetCurrentObject(&owner);
  auto* child = static_cast<TClassPropertyValue*>(holder.PropertyValueByName("Child"));
  ASSERT_NE(child, nullptr);
  ASSERT_NE(child->GetSubHolder(), nullptr);
  // The sub-holder keeps the two properties that could be read instead of being thrown away as a
  // whole.
  EXPECT_EQ(child->GetSubHolder()->GetPropertyCount(), 2);
  // The outer holder still has its other property, so the failure inside the child did not stop
  // it.
  EXPECT_NE(holder.PropertyValueByName("Id"), nullptr);
}

TClassPropertyValue* NextOf(TPropertyHolder* holder) {
  // The cast is unchecked and suits only holders over an object whose Next property is a
  // reference, such as TNode.
  return static_cast<TClassPropertyValue*>(holder->PropertyValueByName("Next"));
}

TEST(Cycles, ObjectThatRefersToItselfHasNoSubHolder) {
  TNode a;
  a.Next = &a;
  TPropertyHolder holder;
  holder.SetCurrentObject(&a);
  ASSERT_NE(NextOf(&holder), nullptr);
  // The root object counts as part of the path, so a reference to itself closes the path at the
  // first step.
  EXPECT_EQ(NextOf(&holder)->GetSubHolder(), nullptr);
  // Only the sub-holder is withheld; the reference itself stays readable.
  EXPECT_EQ(NextOf(&holder)->GetClassObject(), &a);
}

TEST(Cycles, PairThatRefersToEachOtherStopsWhereThePathCloses) {
  TNode a, b;
  a.Next = &b;
  b.Next = &a;
  TPropertyHolder holder;
  holder.SetCurrentObject(&a);
  TPropertyHolder* overB = NextOf(&holder)->GetSubHolder();
  ASSERT_NE(overB, nullptr);
  EXPECT_EQ(overB->GetCurrentObject(), &b);
  // The path is a, then b, and b.Next leads back to a, which is already on it.
  EXPECT_EQ(NextOf(overB)->GetSubHolder(), nullptr);
  // Writes through the sub-holder still reach b.
  overB->PropertyValueByName("Id")->SetPropertyValue("4");
  EXPECT_EQ(b.Id, 4);
}

TEST(Cycles, ChainWithoutACycleIsBuiltToItsEnd) {
  TNode a, b, c;
  a.Next = &b;
  b.Next = &c;
  // The search has to cover the whole path a, b, c. A check against the root alone would miss b
  // and go round for ever.
  c.Next = &b;  // closes on b, not on the root
  TPropertyHolder holder;
  holder.SetCurrentObject(&a);
  TPropertyHolder* overB = NextOf(&holder)->GetSubHolder();
  ASSERT_NE(overB, nullptr);
  TPropertyHolder* overC = NextOf(overB)->GetSubHolder();
  ASSERT_NE(overC, nullptr);
  EXPECT_EQ(overC->GetCurrentObject(), &c);
  EXPECT_EQ(NextOf(overC)->GetSubHolder(), nullptr);
}

// Eager building overflowed the stack on a chain this long, both building and freeing it.
TEST(SubHolders, LongChainIsBuiltAndFreedWithoutDeepRecursion) {
  constexpr int kLength = 50000;
  // Sized once and never resized, so the pointers between the nodes stay valid.
  std::vector<TNode> nodes(kLength);
  for (int i = 0; i + 1 < kLength; ++i) nodes[i].Next = &nodes[i + 1];
  nodes.back().Id = 42;
  {
    // The inner block frees this holder and the 49999 sub-holders below it before the chain is
    // changed, so freeing is tested apart from the second walk.
    TPropertyHolder holder;
    holder.SetCurrentObject(&nodes[0]);
    TPropertyHolder* at = &holder;
    for (int i = 1; i < kLength; ++i) {
      // Moves down one level per call, so the test itself does not recurse either.
      at = NextOf(at)->GetSubHolder();
      ASSERT_NE(at, nullptr) << i;
    }
    EXPECT_EQ(at->GetCurrentObject(), &nodes.back());
    EXPECT_EQ(at->PropertyValueByName("Id")->GetPropertyValue(), "42");
    EXPECT_EQ(NextOf(at)->GetSubHolder(), nullptr);
  }
  // The last node now refers to the root, so the check there has to find an object at the other
  // end of a path of 50000 nodes.
  nodes.back().Next = &nodes[0];  // closes the chain into a cycle at its far end
  TPropertyHolder holder;
  holder.SetCurrentObject(&nodes[0]);
  TPropertyHolder* at = &holder;
  for (int i = 1; i < kLength; ++i) at = NextOf(at)->GetSubHolder();
  EXPECT_EQ(NextOf(at)->GetSubHolder(), nullptr);
}

// Forks whose two references share the next fork: 2^60 paths, each a holder of its own when reached.
TEST(SubHolders, SharedSubObjectsCostOnlyWhatIsReached) {
  constexpr int kLength = 60;
  std::vector<TFork> forks(kLength);
  // Both references of a fork lead to the same next fork, so the number of paths doubles with each
  // level while the objects stay at 60.
  for (int i = 0; i + 1 < kLength; ++i) forks[i].Left = forks[i].Right = &forks[i + 1];
  TPropertyHolder holder;
  holder.SetCurrentObject(&forks[0]);
  TPropertyHolder* left = &holder;
  TPropertyHolder* right = &holder;
  // Follows two of the paths only, one all to the left and one all to the right. Building every
  // branch in advance would never finish.
  for (int i = 1; i < kLength; ++i) {
    left = static_cast<TClassPropertyValue*>(left->PropertyValueByName("Left"))->GetSubHolder();
    right = static_cast<TClassPropertyValue*>(right->PropertyValueByName("Right"))->GetSubHolder();
    ASSERT_NE(left, nullptr);
    // Each path gets its own holder even over the same object, as the object check below confirms.
    // One shared holder could not tell which path led to it.
    ASSERT_NE(left, right);
    EXPECT_EQ(left->GetCurrentObject(), right->GetCurrentObject());
  }
  EXPECT_EQ(left->GetCurrentObject(), &forks.back());
}

TEST(Cycles, SharedObjectOffTheCurrentPathGetsItsOwnSubHolder) {
  TKinds kinds;
  TFont shared;
  kinds.Font = &shared;
  // Font and Base lead to the same object side by side, not one below the other. Being met twice
  // is no cycle: only an object on the way down from the root to the current one ends the descent.
  kinds.Base = &shared;
  TPropertyHolder holder;
  holder.SetCurrentObject(&kinds);
  EXPECT_NE(static_cast<TClassPropertyValue*>(holder.PropertyValueByName("Font"))->GetSubHolder(), nullptr);
  EXPECT_NE(static_cast<TClassPropertyValue*>(holder.PropertyValueByName("Base"))->GetSubHolder(), nullptr);
}

}  // namespace
}  // namespace zedra::test
