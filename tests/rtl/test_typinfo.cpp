// The run-time type information, exercised by a class that publishes one property of every kind.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <functional>

#include "platform/rtl/classes.h"
#include "platform/rtl/db.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/typinfo.h"
#include "platform/rtl/uitypes.h"

namespace zedra {
namespace {

// The enumerations have 5, 10 and 20 members so that their sets need one, two and four bytes.
// TTestPrimary covers only ordinals 1 and 2 of TTestColour, which lets the tests tell the bounds
// of a subrange from those of its base.
ZEDRA_ENUM(TTestColour, tcRed, tcGreen, tcBlue, tcCyan, tcMagenta)
ZEDRA_SUBRANGE(TTestPrimary, TTestColour, tcGreen, tcBlue)
ZEDRA_SET(TTestColours, TTestColour)
ZEDRA_ENUM(TTen, t0, t1, t2, t3, t4, t5, t6, t7, t8, t9)
ZEDRA_SET(TTens, TTen)
ZEDRA_ENUM(TTwenty, w0, w1, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w12, w13, w14, w15, w16, w17,
           w18, w19)
ZEDRA_SET(TTwenties, TTwenty)
ZEDRA_SHORTSTRING(TShort8, 8)

// One published property of every kind, and the named types.
class TAllKinds : public TPersistent {
  ZEDRA_CLASS(TAllKinds, TPersistent)

  TAllKinds() = default;

  // Integer is published through a getter and a setter, while most of the other properties name
  // their field directly, so both kinds of access are exercised.
  int32_t GetInteger() const { return integer; }
  void SetInteger(const int32_t& v) { integer = v; }

  int32_t integer = 0;
  char character = 'a';
  TTestColour enumeration = tcRed;
  // The field has the base type; the narrower range exists only in the published type. It starts
  // at tcGreen because tcRed lies outside that range.
  TTestColour primary = tcGreen;
  double floating = 0;
  float single = 0;
  // A plain string without a limit of its own. The maximum of 8 bytes comes from the TShort8 named
  // when the property is published.
  std::string shortText;
  TTestColours colours;
  TTens tens;
  TTwenties twenties;
  TFont font;
  // A class property is read and written as a pointer, so this one points at the font held inside
  // the same object. Reading Font therefore gives the address of that member.
  TFont* fontRef = &font;
  TComponent* link = nullptr;
  TAllKinds* self = nullptr;
  TNotifyEvent OnTest;
  char16_t wideChar = u'x';
  std::string longText;
  std::u16string wideText;
  Variant variant;
  int64_t int64 = 0;
  TColor color = clBlack;
  TCursor cursor = crDefault;
  TModalResult modalResult = mrNone;
  std::string fileName;
  uint32_t cardinal = 0;
  bool flag = false;
  int16_t smallInt = 0;

  // Published without a setter, which is what makes the Fixed property read-only.
  const std::string& GetFixed() const { return fixed_; }

 private:
  std::string fixed_ = "fixed";
};

// Prop takes the name, the way to read and the way to write; a field pointer can serve as both. A
// type argument is given where the field's C++ type would not lead to the wanted type information:
// shortText, longText and fileName are all std::string but publish as TShort8, string and
// TFileName. A property added here also changes kAllKindsCount, and the first position is relied
// on by the TRepublisher test.
ZEDRA_PUBLISH(TAllKinds, "TestUnit") {
  p.Prop("Integer", &TAllKinds::GetInteger, &TAllKinds::SetInteger)
   .Prop("Char", &TAllKinds::character, &TAllKinds::character)
   .Prop("Enum", &TAllKinds::enumeration, &TAllKinds::enumeration)
   .Prop<TTestPrimary>("Primary", &TAllKinds::primary, &TAllKinds::primary)
   .Prop("Float", &TAllKinds::floating, &TAllKinds::floating)
   .Prop("Single", &TAllKinds::single, &TAllKinds::single)
   .Prop<TShort8>("Short", &TAllKinds::shortText, &TAllKinds::shortText)
   .Prop("Colours", &TAllKinds::colours, &TAllKinds::colours)
   .Prop("Tens", &TAllKinds::tens, &TAllKinds::tens)
   .Prop("Twenties", &TAllKinds::twenties, &TAllKinds::twenties)
   .Prop("Font", &TAllKinds::fontRef, &TAllKinds::fontRef)
   .Prop("Link", &TAllKinds::link, &TAllKinds::link)
   .Prop("Self", &TAllKinds::self, &TAllKinds::self)
   .Prop("OnTest", &TAllKinds::OnTest)
   .Prop("WideChar", &TAllKinds::wideChar, &TAllKinds::wideChar)
   .Prop("Long", &TAllKinds::longText, &TAllKinds::longText)
   .Prop("Wide", &TAllKinds::wideText, &TAllKinds::wideText)
   .Prop("Variant", &TAllKinds::variant, &TAllKinds::variant)
   .Prop("Int64", &TAllKinds::int64, &TAllKinds::int64)
   .Prop("Color", &TAllKinds::color, &TAllKinds::color)
   .Prop("Cursor", &TAllKinds::cursor, &TAllKinds::cursor)
   .Prop("ModalResult", &TAllKinds::modalResult, &TAllKinds::modalResult)
   .Prop<TFileName>("FileName", &TAllKinds::fileName, &TAllKinds::fileName)
   .Prop("Cardinal", &TAllKinds::cardinal, &TAllKinds::cardinal)
   .Prop("Flag", &TAllKinds::flag, &TAllKinds::flag)
   .Prop("SmallInt", &TAllKinds::smallInt, &TAllKinds::smallInt)
   .Prop("Fixed", &TAllKinds::GetFixed);
}

// Publishes Integer again with accessors of its own, and one new property.
class TRepublisher : public TAllKinds {
  ZEDRA_CLASS(TRepublisher, TAllKinds)

  int32_t GetDoubled() const { return integer * 2; }
  // The inverse of GetDoubled, so an even number written through the property reads back the same:
  // 10 is stored as 5 and read as 10. The field shows which accessors were used.
  void SetHalved(const int32_t& v) { integer = v / 2; }
  int32_t extra = 7;
};

// Integer reuses an inherited name and replaces that entry, so only Extra adds to the number of
// properties.
ZEDRA_PUBLISH(TRepublisher, "TestUnit") {
  p.Prop("Integer", &TRepublisher::GetDoubled, &TRepublisher::SetHalved)
   .Prop("Extra", &TRepublisher::extra, &TRepublisher::extra);
}

// Equals the number of Prop calls for TAllKinds. TPersistent adds nothing to it; if it published a
// property, this number would have to grow as well.
constexpr int kAllKindsCount = 27;

// A missing name is recorded as a failure but does not stop the test, and the null pointer is
// still returned. A caller that dereferences the result directly would then crash, so a loop over
// many names should check it first.
PPropInfo Prop(const TObject& o, std::string_view name) {
  PPropInfo p = GetPropInfo(&o, name);
  EXPECT_NE(p, nullptr) << name;
  return p;
}

// TypeName is the name the type information reports, which can differ from the C++ type: int32_t
// is Integer and std::string is string.
struct KindCase {
  const char* Property;
  TTypeKind Kind;
  const char* TypeName;
};

TEST(TypeInfo, EveryPublishedPropertyHasItsKindAndTypeName) {
  const KindCase cases[] = {
      {"Integer", tkInteger, "Integer"},     {"Char", tkChar, "Char"},
      {"Enum", tkEnumeration, "TTestColour"}, {"Primary", tkEnumeration, "TTestPrimary"},
      {"Float", tkFloat, "Double"},          {"Single", tkFloat, "Single"},
      {"Short", tkString, "TShort8"},        {"Colours", tkSet, "TTestColours"},
      {"Font", tkClass, "TFont"},            {"Link", tkClass, "TComponent"},
      {"Self", tkClass, "TAllKinds"},        {"OnTest", tkMethod, "TMethod"},
      {"WideChar", tkWChar, "WideChar"},     {"Long", tkLString, "string"},
      {"Wide", tkWString, "WideString"},     {"Variant", tkVariant, "Variant"},
      {"Int64", tkInt64, "Int64"},           {"Color", tkInteger, "TColor"},
      {"Cursor", tkInteger, "TCursor"},      {"ModalResult", tkInteger, "TModalResult"},
      {"FileName", tkLString, "TFileName"},  {"Cardinal", tkInteger, "Cardinal"},
      {"Flag", tkEnumeration, "Boolean"},    {"SmallInt", tkInteger, "SmallInt"},
  };
  TAllKinds o;
  for (const KindCase& c : cases) {
    PPropInfo p = Prop(o, c.Property);
    // The test has to stop here, since the next lines dereference the record.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PropType()->Kind, c.Kind) << c.Property;
    EXPECT_EQ(p->PropType()->Name, c.TypeName) << c.Property;
  }
  // The kinds keep the class library's ordinal numbers.
  EXPECT_EQ(int(tkClass), 7);
  // These numbers follow from the position of each kind in the enumeration, so inserting a kind in
  // front of them would shift both.
  EXPECT_EQ(int(tkInt64), 16);
}

TEST(TypeInfo, ClassDataNamesClassParentUnitAndCountsInheritedProperties) {
  PTypeInfo info = TAllKinds::StaticClass()->ClassInfo();
  const TTypeData* data = GetTypeData(info);
  EXPECT_EQ(info->Kind, tkClass);
  EXPECT_EQ(info->Name, "TAllKinds");
  EXPECT_EQ(data->ClassType, TAllKinds::StaticClass());
  // ParentInfo leads to the direct parent and ends in null at TObject, so following it visits the
  // whole ancestry.
  EXPECT_EQ(data->ParentInfo, TPersistent::StaticClass()->ClassInfo());
  EXPECT_EQ(data->UnitName, "TestUnit");
  // The count covers inherited properties too, which is why it is the right size for the list
  // given to GetPropInfos.
  EXPECT_EQ(data->PropCount, kAllKindsCount);

  const TTypeData* component = GetTypeData(TComponent::StaticClass()->ClassInfo());
  EXPECT_EQ(component->PropCount, 2);
  EXPECT_EQ(component->UnitName, "Classes");
  EXPECT_EQ(GetTypeData(TObject::StaticClass()->ClassInfo())->UnitName, "System");
  EXPECT_EQ(GetTypeData(TObject::StaticClass()->ClassInfo())->ParentInfo, nullptr);
}

TEST(TypeInfo, GetPropInfosListsEveryRecordOnceInDeclarationOrder) {
  PTypeInfo info = TDataSource::StaticClass()->ClassInfo();
  std::vector<PPropInfo> list(size_t(GetTypeData(info)->PropCount));
  GetPropInfos(info, list.data());
  std::vector<std::string> names;
  for (PPropInfo p : list) names.push_back(p->Name);
  // The complete list is compared, so a record that is missing, repeated or out of place fails the
  // test.
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "DataSet", "Enabled"}));
}

TEST(TypeInfo, PropertyPublishedAgainIsListedOnceWithTheDescendantsAccessors) {
  PTypeInfo info = TRepublisher::StaticClass()->ClassInfo();
  // The test stops if the count is wrong, because the list below is sized with the expected number
  // and GetPropInfos cannot know its length. Republishing Integer adds no entry; the one extra is
  // Extra.
  ASSERT_EQ(GetTypeData(info)->PropCount, kAllKindsCount + 1);
  std::vector<PPropInfo> list(size_t(kAllKindsCount + 1));
  GetPropInfos(info, list.data());
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](PPropInfo p) { return p->Name == "Integer"; }), 1);
  EXPECT_EQ(list[0]->Name, "Integer");   // the ancestor's position
  EXPECT_EQ(list.back()->Name, "Extra");

  TRepublisher child;
  child.integer = 21;
  // The field holds 21 and the descendant's getter doubles it, so 42 proves that its accessor is
  // used. The ancestor's getter would give 21.
  EXPECT_EQ(GetOrdProp(&child, "Integer"), 42);
  SetOrdProp(&child, "Integer", 10);
  EXPECT_EQ(child.integer, 5);
  // The ancestor's own table is untouched.
  TAllKinds parent;
  parent.integer = 21;
  // The same stored value read through the ancestor gives 21, so replacing the entry for the
  // descendant must not write into the table of TAllKinds.
  EXPECT_EQ(GetOrdProp(&parent, "Integer"), 21);
  EXPECT_EQ(GetPropInfo(&parent, "Extra"), nullptr);
}

TEST(TypeInfo, LookupIsExactAndUnknownNamesAreReported) {
  TAllKinds o;
  // Property names are matched with their case, unlike the names of enumeration members in
  // GetEnumValue.
  EXPECT_EQ(GetPropInfo(&o, "integer"), nullptr);
  EXPECT_EQ(GetPropInfo(&o, ""), nullptr);
  // The cast makes the null pointer an object argument. A null object yields no record instead of
  // an exception.
  EXPECT_EQ(GetPropInfo(static_cast<const TObject*>(nullptr), "Integer"), nullptr);
  try {
    // FindPropInfo throws for an unknown name where GetPropInfo returns null, and its message
    // names both the property and the class.
    FindPropInfo(&o, "Missing");
    FAIL();
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), "Property Missing does not exist in TAllKinds");
  }
}

TEST(TypeInfo, BuiltInTypesCarryTheirOrdinalData) {
  struct Case {
    PTypeInfo Info;
    TTypeKind Kind;
    TOrdType Ord;
    // Both bounds are kept in signed 32-bit fields, so the upper bound of uint32_t, 4294967295,
    // appears as -1. OrdMaxNumber gives the real number.
    int32_t Min, Max;
  };
  const Case cases[] = {
      {TypeInfoOf<int32_t>(), tkInteger, otSLong, INT32_MIN, INT32_MAX},
      {TypeInfoOf<uint32_t>(), tkInteger, otULong, 0, -1},
      {TypeInfoOf<int16_t>(), tkInteger, otSWord, -32768, 32767},
      {TypeInfoOf<uint16_t>(), tkInteger, otUWord, 0, 65535},
      {TypeInfoOf<int8_t>(), tkInteger, otSByte, -128, 127},
      {TypeInfoOf<uint8_t>(), tkInteger, otUByte, 0, 255},
      {TypeInfoOf<char>(), tkChar, otUByte, 0, 255},
      {TypeInfoOf<char16_t>(), tkWChar, otUWord, 0, 65535},
      {TypeInfoOf<bool>(), tkEnumeration, otUByte, 0, 1},
      {TypeInfoOf<TCursor>(), tkInteger, otSWord, -32768, 32767},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Info->Kind, c.Kind) << c.Info->Name;
    EXPECT_EQ(c.Info->Data.OrdType, c.Ord) << c.Info->Name;
    EXPECT_EQ(c.Info->Data.MinValue, c.Min) << c.Info->Name;
    EXPECT_EQ(c.Info->Data.MaxValue, c.Max) << c.Info->Name;
  }
  EXPECT_EQ(TypeInfoOf<bool>()->Data.NameList, (std::vector<std::string>{"False", "True"}));
  EXPECT_EQ(TypeInfoOf<float>()->Data.FloatType, ftSingle);
  EXPECT_EQ(TypeInfoOf<long double>()->Data.FloatType, ftExtended);
  EXPECT_EQ(TypeInfoOf<ShortString>()->Data.MaxLength, 255);
  // Bounds of this width do not fit the 32-bit fields, so Int64 has a pair of its own.
  EXPECT_EQ(TypeInfoOf<int64_t>()->Data.MinInt64Value, INT64_MIN);
  EXPECT_EQ(TypeInfoOf<int64_t>()->Data.MaxInt64Value, INT64_MAX);
  EXPECT_EQ(TypeInfoOf<TShort8>()->Data.MaxLength, 8);
}

TEST(TypeInfo, EnumerationsAndSubRangesShareTheBaseNames) {
  PTypeInfo colour = TypeInfoOf<TTestColour>();
  PTypeInfo primary = TypeInfoOf<TTestPrimary>();
  // A full enumeration is its own base type, while a subrange points to the enumeration it was cut
  // from. Code that needs the member names can therefore follow BaseType in either case.
  EXPECT_EQ(colour->Data.BaseType, colour);
  EXPECT_EQ(colour->Data.NameList.size(), 5u);
  EXPECT_EQ(colour->Data.MaxValue, 4);
  EXPECT_EQ(primary->Data.BaseType, colour);
  EXPECT_EQ(primary->Data.MinValue, 1);
  EXPECT_EQ(primary->Data.MaxValue, 2);
  // The ordinal counts from the start of the base enumeration and not from the start of the
  // subrange: 2 is tcBlue, where an offset from tcGreen would have given tcCyan.
  EXPECT_EQ(GetEnumName(primary, 2), "tcBlue");
  // There are five names with ordinals 0 to 4, so 5 and -1 fall just outside. The answer is an
  // empty text and no exception.
  EXPECT_EQ(GetEnumName(colour, 5), "");
  EXPECT_EQ(GetEnumName(colour, -1), "");
  // The name is looked up in the base enumeration without regard to case. The result may lie
  // outside the subrange: 4 is returned although TTestPrimary ends at 2, so the range check is
  // left to the write.
  EXPECT_EQ(GetEnumValue(primary, "TCMAGENTA"), 4);
  EXPECT_EQ(GetEnumValue(colour, "tcOrange"), -1);
  EXPECT_EQ(GetEnumValue(TypeInfoOf<bool>(), "true"), 1);
}

TEST(TypeInfo, SetsTakeTheStorageWidthOfTheirElementCount) {
  // Each member takes one bit, and the width is the next of 8, 16 or 32 bits that holds them all:
  // 5 members fit a byte, 10 need a word and 20 need four bytes.
  EXPECT_EQ(TypeInfoOf<TTestColours>()->Data.OrdType, otUByte);
  EXPECT_EQ(TypeInfoOf<TTens>()->Data.OrdType, otUWord);
  EXPECT_EQ(TypeInfoOf<TTwenties>()->Data.OrdType, otULong);
  EXPECT_EQ(TypeInfoOf<TTestColours>()->Data.CompType, TypeInfoOf<TTestColour>());
}

// Written goes in through SetOrdProp, and Read is what GetOrdProp then gives; the two differ where
// the property is narrower than 32 bits or signed.
struct WidthCase {
  const char* Property;
  int32_t Written;
  int32_t Read;
};

TEST(TypeInfo, SetOrdPropStoresTheValueInThePropertysOwnWidth) {
  const WidthCase cases[] = {
      {"Char", 0x141, 0x41},            // a character keeps 8 bits
      {"Char", 0xFF, 0xFF},             // and reads unsigned
      {"Cursor", 0x12345, 0x2345},      // a 16-bit cursor keeps 16
      {"Cursor", 0xFFFF, -1},           // sign-extended
      {"WideChar", 0x1F600, 0xF600},
      {"SmallInt", 40000, 40000 - 65536},
      {"Colours", 0x1F, 0x1F},          // a one-byte set
      {"Tens", 0x3FF, 0x3FF},
      {"Twenties", 0xFFFFF, 0xFFFFF},
      {"Cardinal", -1, -1},             // 0xFFFFFFFF reads as -1
      {"Integer", INT32_MIN, INT32_MIN},
      {"Color", int32_t(clBtnFace), int32_t(clBtnFace)},
      {"Flag", 1, 1},
      {"Enum", 4, 4},
  };
  for (const WidthCase& c : cases) {
    // Each case starts with a new object, so no value left by an earlier case can hide a write
    // that did nothing.
    TAllKinds o;
    SetOrdProp(&o, c.Property, c.Written);
    EXPECT_EQ(GetOrdProp(&o, c.Property), c.Read) << c.Property << " " << c.Written;
  }
  TAllKinds o;
  SetOrdProp(&o, "Char", 0x141);
  EXPECT_EQ(o.character, 'A');
  // The low 16 bits are 0xFFF8, which is -8 as a signed number, and that is the value of
  // crSizeNWSE.
  SetOrdProp(&o, "Cursor", 0x1FFF8);
  EXPECT_EQ(o.cursor, crSizeNWSE);
}

TEST(TypeInfo, EnumerationRefusesAValueThatNamesNoMember) {
  TAllKinds o;
  o.enumeration = tcBlue;
  // The value 256 shows that the check must come before any narrowing: cut to one byte it would
  // become 0 and pass as tcRed. The old value has to survive each refusal.
  for (int32_t bad : {-1, 5, 256}) {
    EXPECT_THROW(SetOrdProp(&o, "Enum", bad), EPropertyConvertError) << bad;
    EXPECT_EQ(o.enumeration, tcBlue);
  }
  // Ordinal 3 is a valid member of the base enumeration, tcCyan, but lies beyond the end of the
  // subrange, so the bounds of the published type decide.
  EXPECT_THROW(SetOrdProp(&o, "Primary", 3), EPropertyConvertError);
  EXPECT_THROW(SetOrdProp(&o, "Flag", 2), EPropertyConvertError);
}

TEST(TypeInfo, SetRefusesMembersBeyondItsElementType) {
  const struct {
    const char* Property;
    // Colours has the bits 0 to 4, so 0x1F is its full mask and 0x3F sets one bit too many. 0x1FF
    // also reaches past the byte that stores the set. In the same way 0x7FF sets bit 10 of Tens
    // and 0x100000 sets bit 20 of Twenties, although both still fit the storage. The value -1 sets
    // every bit.
    int32_t Mask;
  } cases[] = {{"Colours", 0x3F}, {"Colours", 0x1FF}, {"Tens", 0x7FF}, {"Twenties", 0x100000}, {"Twenties", -1}};
  for (const auto& c : cases) {
    TAllKinds o;
    // A known value other than the empty set is stored first, so the last check can tell an
    // untouched property from one that was cleared.
    SetOrdProp(&o, c.Property, 0x3);
    EXPECT_THROW(SetOrdProp(&o, c.Property, c.Mask), EPropertyConvertError) << c.Property << " " << c.Mask;
    EXPECT_EQ(GetOrdProp(&o, c.Property), 0x3) << c.Property;
  }
}

TEST(TypeInfo, OrdinalBoundsReadUnsignedTypesAsUnsigned) {
  const TTypeData& cardinal = TypeInfoOf<uint32_t>()->Data;
  EXPECT_EQ(OrdMinNumber(cardinal), 0);
  // The field holds -1 here. The helper looks at the ordinal type and reads the same bits as
  // unsigned, which takes a result wider than 32 bits.
  EXPECT_EQ(OrdMaxNumber(cardinal), 4294967295);
  EXPECT_EQ(OrdNumber(cardinal, -1), 4294967295);
  const TTypeData& smallInt = TypeInfoOf<int16_t>()->Data;
  EXPECT_EQ(OrdMinNumber(smallInt), -32768);
  // For a signed type the stored number is already the real one, so -1 stays -1.
  EXPECT_EQ(OrdNumber(smallInt, -1), -1);
  EXPECT_EQ(MaxFloatValue(ftSingle), std::numeric_limits<float>::max());
  EXPECT_EQ(MaxFloatValue(ftDouble), std::numeric_limits<double>::max());
  EXPECT_EQ(MaxFloatValue(ftExtended), std::numeric_limits<long double>::max());
}

TEST(TypeInfo, AccessOfTheWrongKindNamesPropertyAndType) {
  TAllKinds o;
  struct Case {
    const char* Property;
    // Each entry wraps one accessor, so a single loop can check them all. The object is captured
    // by reference and the loop supplies only the property record.
    std::function<void(PPropInfo)> Access;
    const char* Message;
  };
  const Case cases[] = {
      {"Long", [&](PPropInfo p) { GetOrdProp(&o, p); },
       "Property Long of type string is not an ordinal property"},
      {"Int64", [&](PPropInfo p) { SetOrdProp(&o, p, 1); },
       "Property Int64 of type Int64 is not an ordinal property"},
      {"Font", [&](PPropInfo p) { GetOrdProp(&o, p); },
       "Property Font of type TFont is not an ordinal property"},
      {"Integer", [&](PPropInfo p) { GetFloatProp(&o, p); },
       "Property Integer of type Integer is not a float property"},
      {"Float", [&](PPropInfo p) { GetStrProp(&o, p); },
       "Property Float of type Double is not a string property"},
      {"Long", [&](PPropInfo p) { GetVariantProp(&o, p); },
       "Property Long of type string is not a variant property"},
      {"Integer", [&](PPropInfo p) { GetInt64Prop(&o, p); },
       "Property Integer of type Integer is not an Int64 property"},
      {"Color", [&](PPropInfo p) { GetObjectProp(&o, p); },
       "Property Color of type TColor is not an object property"},
      {"Font", [&](PPropInfo p) { GetMethodProp(&o, p); },
       "Property Font of type TFont is not an event property"},
  };
  for (const Case& c : cases) {
    try {
      // The accessor has to compare the kind before it touches the value and throw, with the names
      // of the property and its type in the message. Coming back from this call is itself the
      // failure.
      c.Access(Prop(o, c.Property));
      ADD_FAILURE() << c.Message;
    } catch (const EPropertyConvertError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST(TypeInfo, MissingRecordOrObjectIsAPropertyError) {
  TAllKinds o;
  // The explicit type picks the overload that takes a record, not the one that takes a name. A
  // null record is an error here, whereas the lookup by name merely returns null.
  EXPECT_THROW(GetOrdProp(&o, PPropInfo(nullptr)), EPropertyError);
  EXPECT_THROW(SetStrProp(&o, PPropInfo(nullptr), "x"), EPropertyError);
  // The record is valid in this call, so the exception can only come from the missing object.
  EXPECT_THROW(GetOrdProp(nullptr, Prop(o, "Integer")), EPropertyError);
}

TEST(TypeInfo, ReadOnlyPropertyRefusesWrites) {
  TAllKinds o;
  try {
    SetStrProp(&o, "Fixed", "other");
    FAIL();
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), "Property Fixed is read-only");
  }
  // The refused write left the text as it was, and reading still works.
  EXPECT_EQ(GetStrProp(&o, "Fixed"), "fixed");
  EXPECT_FALSE(Prop(o, "Fixed")->Access->IsWritable());
  EXPECT_TRUE(Prop(o, "Long")->Access->IsWritable());
  // The record states the same fact as its accessor, so the two must agree for both properties.
  EXPECT_FALSE(Prop(o, "Fixed")->Writable);
  EXPECT_TRUE(Prop(o, "Long")->Writable);
}

TEST(TypeInfo, FloatsArriveInTheirOwnFloatType) {
  TAllKinds o;
  // The value is rounded to float when it is stored. Reading widens that float again, so the
  // result equals 0.1f and not the more exact 0.1L that was written.
  SetFloatProp(&o, Prop(o, "Single"), 0.1L);
  EXPECT_EQ(o.single, 0.1f);
  EXPECT_EQ(GetFloatProp(&o, Prop(o, "Single")), static_cast<long double>(0.1f));
  SetFloatProp(&o, Prop(o, "Float"), 1.0L / 3);
  EXPECT_EQ(o.floating, 1.0 / 3);
}

TEST(TypeInfo, StringKindsConvertBetweenWideAndUtf8) {
  TAllKinds o;
  // The literal is split before the e because a hexadecimal escape takes in every hexadecimal
  // digit that follows, and \x9Fe would become a single escape.
  SetStrProp(&o, "Wide", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
  // The last character takes four bytes in UTF-8 and two units, a surrogate pair, in UTF-16, so
  // the conversion cannot work unit by unit.
  EXPECT_EQ(o.wideText, u"Gr\u00FC\u00DFe \U0001F600");
  EXPECT_EQ(GetStrProp(&o, "Wide"), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
  // The conversion follows the kind of the property and not the accessor called: a wide text
  // written to a narrow property is stored as UTF-8.
  SetWideStrProp(&o, Prop(o, "Long"), u"\u00E9t\u00E9");
  EXPECT_EQ(o.longText, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(GetWideStrProp(&o, Prop(o, "Long")), u"\u00E9t\u00E9");
  SetStrProp(&o, "FileName", "a.txt");
  EXPECT_EQ(o.fileName, "a.txt");
}

TEST(TypeInfo, ShortStringKeepsItsMaximumLengthAtACharacterBoundary) {
  TAllKinds o;
  // Ten bytes are cut to the maximum of 8 without an exception, unlike an ordinal or a set that is
  // out of range.
  SetStrProp(&o, "Short", "abcdefghij");
  EXPECT_EQ(o.shortText, "abcdefgh");
  SetStrProp(&o, "Short", "abcdefg\xC3\xA9");   // the 2-byte letter would be cut in half
  EXPECT_EQ(o.shortText, "abcdefg");
  SetStrProp(&o, "Short", "");
  EXPECT_EQ(o.shortText, "");
  SetStrProp(&o, "Short", "12345678");   // exactly the maximum stays whole
  EXPECT_EQ(o.shortText, "12345678");
  // The limit counts UTF-8 bytes after the conversion. These are 8 wide characters but 9 bytes, so
  // the last letter is dropped whole.
  SetWideStrProp(&o, Prop(o, "Short"), u"abcdefg\u00E9");
  EXPECT_EQ(o.shortText, "abcdefg");
}

TEST(TypeInfo, VariantAndInt64RoundTrip) {
  TAllKinds o;
  SetVariantProp(&o, Prop(o, "Variant"), Variant(std::string("")));
  // An empty string is still a string; it must not turn into a variant without a value.
  EXPECT_EQ(o.variant.VarType(), varString);
  SetVariantProp(&o, Prop(o, "Variant"), Variant(int32_t(5)));
  EXPECT_EQ(GetVariantProp(&o, Prop(o, "Variant")).AsString(), "5");
  SetInt64Prop(&o, Prop(o, "Int64"), INT64_MIN);
  EXPECT_EQ(GetInt64Prop(&o, Prop(o, "Int64")), INT64_MIN);
}

TEST(TypeInfo, ObjectPropertiesCheckTheClass) {
  TAllKinds o;
  PPropInfo link = Prop(o, "Link");
  TComponent component;
  TDataSet dataSet;
  TStringList strings;
  // TDataSet descends from TComponent, so it is accepted by a property declared with the ancestor.
  // The property only points at the object, which lives on in this test.
  SetObjectProp(&o, link, &dataSet);
  EXPECT_EQ(o.link, &dataSet);
  EXPECT_EQ(GetObjectProp(&o, link, TDataSet::StaticClass()), &dataSet);
  SetObjectProp(&o, link, &component);
  EXPECT_EQ(GetObjectProp(&o, link, TDataSet::StaticClass()), nullptr);  // not of MinClass
  EXPECT_EQ(GetObjectProp(&o, link), &component);
  try {
    // A TStringList is no TComponent, so storing it would leave a pointer of the wrong type in the
    // field. The check comes before the write, and the previous component stays linked.
    SetObjectProp(&o, link, &strings);
    FAIL();
  } catch (const EPropertyConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TStringList to property Link of type TComponent");
  }
  EXPECT_EQ(o.link, &component);
  // Null has no class to check and is accepted; it clears the link.
  SetObjectProp(&o, link, nullptr);
  EXPECT_EQ(o.link, nullptr);
  // A property of the class's own type.
  SetObjectProp(&o, Prop(o, "Self"), &o);
  EXPECT_EQ(GetObjectProp(&o, Prop(o, "Self")), &o);
  // The minimum class may be an ancestor of the actual one: a TFont is also a TPersistent, so the
  // object is returned.
  EXPECT_EQ(GetObjectProp(&o, Prop(o, "Font"), TPersistent::StaticClass()), &o.font);
}

TEST(TypeInfo, EventsReadAsTheirObjectAndRoutine) {
  TAllKinds o;
  PPropInfo event = Prop(o, "OnTest");
  // An event without a handler reads as an empty method, with neither object nor routine.
  EXPECT_EQ(GetMethodProp(&o, event), TMethod{});
  o.OnTest = TNotifyEvent::Of(&o, [](TObject*) {});
  EXPECT_EQ(GetMethodProp(&o, event), o.OnTest.AsMethod());
  // Data is the object passed to Of and Code the routine. Two reads of the same event compare
  // equal, so the pair can serve to recognise a handler.
  EXPECT_EQ(GetMethodProp(&o, event).Data, &o);
  EXPECT_NE(GetMethodProp(&o, event).Code, nullptr);
}

TEST(TypeInfo, ClassesKnowTheirAncestry) {
  TRepublisher child;
  // The checks go through a reference to the root class, so the answers must come from the object
  // itself and not from the declared type.
  const TObject& asObject = child;
  EXPECT_EQ(asObject.ClassName(), "TRepublisher");
  EXPECT_EQ(asObject.ClassType(), TRepublisher::StaticClass());
  EXPECT_EQ(asObject.ClassParent(), TAllKinds::StaticClass());
  EXPECT_TRUE(asObject.InheritsFrom(TPersistent::StaticClass()));
  EXPECT_TRUE(asObject.InheritsFrom(TObject::StaticClass()));
  EXPECT_FALSE(asObject.InheritsFrom(TComponent::StaticClass()));
  // No class is a valid question with the answer false, and a null object likewise is of no class,
  // so callers need no check of their own.
  EXPECT_FALSE(asObject.InheritsFrom(nullptr));
  EXPECT_TRUE(Is<TAllKinds>(&asObject));
  EXPECT_FALSE(Is<TAllKinds>(nullptr));
  // A failed cast gives null and does not throw, so the result has to be tested before use.
  EXPECT_EQ(As<TComponent>(&child), nullptr);
  EXPECT_EQ(asObject.ClassInfo()->Name, "TRepublisher");
  // Virtual constructors through the class reference.
  std::unique_ptr<TObject> made(TRepublisher::StaticClass()->CreateDefault()());
  // CreateDefault returns a function, or null for a class that cannot be built, so it must be
  // checked before it is called on an unknown class. The object it makes belongs to the caller,
  // here the unique_ptr.
  EXPECT_EQ(made->ClassType(), TRepublisher::StaticClass());
  EXPECT_EQ(TStrings::StaticClass()->CreateDefault(), nullptr);   // abstract
  EXPECT_NE(TComponent::StaticClass()->CreateComponent(), nullptr);
}

// A pointer converts to a Boolean: a class constructed from a flag is no component class.
class TFlagged : public TList {
  // The only constructor made for callers takes a bool. Since an owner pointer converts to bool,
  // asking whether the class can be built from such a pointer would wrongly say yes; descent from
  // the component class has to count as well.
  ZEDRA_CLASS(TFlagged, TList)
  explicit TFlagged(bool flag) : Flag(flag) {}
  bool Flag;
};
ZEDRA_REGISTER_CLASS(TFlagged, "TestUnit")

TEST(TypeInfo, OnlyComponentsGetTheComponentConstructor) {
  EXPECT_EQ(TFlagged::StaticClass()->CreateComponent(), nullptr);
  // The constructor for collection items is kept apart in the same way, and TCollectionItem shows
  // the case where it is present.
  EXPECT_EQ(TFlagged::StaticClass()->CreateItem(), nullptr);
  EXPECT_NE(TCollectionItem::StaticClass()->CreateItem(), nullptr);
}

struct Utf8Case {
  std::string Utf8;
  std::u16string Wide;
};

TEST(TypeInfo, Utf8DecodingReplacesIllFormedBytes) {
  // Each byte that cannot begin or continue a valid sequence becomes one U+FFFD, so the three
  // bytes of an encoded surrogate give three. A sequence that starts well but breaks off gives
  // only one for all its bytes: E2 82 is a single replacement, and the x after it is kept.
  const Utf8Case cases[] = {
      {"abc", u"abc"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},       // a surrogate pair
      {"\x80", u"\uFFFD"},                       // a lone continuation byte
      {"\xC3", u"\uFFFD"},                       // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},             // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},   // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},   // above U+10FFFF
      {"\xE2\x82x", u"\uFFFDx"},                 // a truncated sequence before a letter
      {"\xFF", u"\uFFFD"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(detail::Utf8ToWide(c.Utf8), c.Wide) << c.Utf8;
  EXPECT_EQ(detail::WideToUtf8(u"\U0001F600\u00E9"), "\xF0\x9F\x98\x80\xC3\xA9");
  EXPECT_EQ(detail::WideToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(detail::WideToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zedra
