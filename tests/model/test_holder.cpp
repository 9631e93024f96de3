// The holder: listing, the factory by kind, the two orders, look-up, binding and the guarded build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/untProp.h"
#include "tests/model/kinds.h"

namespace zedra::test {
namespace {

std::vector<std::string> ValueNames(const TPropertyHolder& holder) {
  std::vector<std::string> names;
  for (int i = 0; i < holder.GetPropertyCount(); ++i) names.push_back(holder.GetItems(i)->GetPropName());
  return names;
}

std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
  return lines;
}

TEST(Holder, NewHolderIsEmptyAndUnbound) {
  TPropertyHolder holder;
  EXPECT_EQ(holder.GetPropertyCount(), 0);
  EXPECT_EQ(holder.GetCurrentObject(), nullptr);
  EXPECT_EQ(holder.GetCurrentClass(), nullptr);
  EXPECT_EQ(holder.GetGrid(), nullptr);
  holder.SetCurrentObject(nullptr);
  EXPECT_EQ(holder.GetPropertyCount(), 0);
}

TEST(Holder, ClassWithoutPublishedPropertiesGivesAnEmptyHolder) {
  TNothing nothing;
  TPropertyHolder holder;
  holder.SetCurrentObject(&nothing);
  EXPECT_EQ(holder.GetCurrentClass(), TNothing::StaticClass());
  EXPECT_EQ(holder.GetPropertyCount(), 0);
  TStringList list;
  list.Add("stale");
  holder.GetAllProperties(list);
  EXPECT_EQ(list.Count(), 0);
}

TEST(Holder, FactoryPicksTheValueClassByKind) {
  TKinds kinds;
  TPropertyHolder holder;
  holder.SetCurrentObject(&kinds);
  struct Case {
    const char* prop;
    TClass valueClass;
    const char* typeName;
  };
  const Case cases[] = {
      {"Count", TIntegerPropertyValue::StaticClass(), "Integer"},
      {"Color", TIntegerPropertyValue::StaticClass(), "TColor"},
      {"Cursor", TIntegerPropertyValue::StaticClass(), "TCursor"},
      {"ModalResult", TIntegerPropertyValue::StaticClass(), "TModalResult"},
      {"Letter", TCharPropertyValue::StaticClass(), "Char"},
      {"WideLetter", TWCharPropertyValue::StaticClass(), "WideChar"},
      {"Flag", TEnumPropertyValue::StaticClass(), "Boolean"},
      {"Align", TEnumPropertyValue::StaticClass(), "TTestAlign"},
      {"Side", TEnumPropertyValue::StaticClass(), "TTestSide"},
      {"Letters", TSetPropertyValue::StaticClass(), "TLetters"},
      {"Ratio", TFloatPropertyValue::StaticClass(), "Double"},
      {"Short", TShortStringPropertyValue::StaticClass(), "TShort10"},
      {"Text", TLongStringPropertyValue::StaticClass(), "string"},
      {"FileName", TLongStringPropertyValue::StaticClass(), "TFileName"},
      {"Wide", TWideStringPropertyValue::StaticClass(), "WideString"},
      {"Any", TVariantPropertyValue::StaticClass(), "Variant"},
      {"Big", TInt64PropertyValue::StaticClass(), "Int64"},
      {"Font", TClassPropertyValue::StaticClass(), "TFont"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    TPropertyValue* value = holder.PropertyValueByName(c.prop);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->ClassType(), c.valueClass);
    EXPECT_EQ(value->GetTypeName(), c.typeName);
    EXPECT_EQ(value->GetHolder(), &holder);
  }
  // Events have no value class; the variant is no string value.
  EXPECT_EQ(holder.PropertyValueByName("OnChange"), nullptr);
  EXPECT_FALSE(Is<TCustomStringPropertyValue>(holder.PropertyValueByName("Any")));
  EXPECT_TRUE(Is<TCustomStringPropertyValue>(holder.PropertyValueByName("Wide")));
  EXPECT_EQ(holder.GetPropertyCount(), 23);
}

TEST(Holder, ValueListIsInByteOrderWhileGetAllPropertiesIgnoresCase) {
  TTwoNames two;
  TPropertyHolder holder;
  holder.SetCurrentObject(&two);
  EXPECT_EQ(ValueNames(holder), (std::vector<std::string>{"Zeta", "alpha"}));
  TStringList list;
  holder.GetAllProperties(list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"alpha", "Zeta"}));
  EXPECT_EQ(list.GetObject(0), holder.GetItems(1));
}

TEST(Holder, EveryValueOfAComponentIsListedInByteOrder) {
  TComponent component;
  component.SetName("Button1");
  component.SetTag(7);
  TPropertyHolder holder;
  holder.SetCurrentObject(&component);
  EXPECT_EQ(ValueNames(holder), (std::vector<std::string>{"Name", "Tag"}));
  EXPECT_EQ(holder.GetItems(0)->GetPropertyValue(), "Button1");
  EXPECT_EQ(holder.GetItems(1)->GetPropertyValue(), "7");
}

TEST(Holder, LookUpIsExact) {
  TKinds kinds;
  TPropertyHolder holder;
  holder.SetCurrentObject(&kinds);
  EXPECT_NE(holder.PropertyValueByName("Color"), nullptr);
  EXPECT_EQ(holder.PropertyValueByName("color"), nullptr);
  EXPECT_EQ(holder.PropertyValueByName("Colo"), nullptr);
  EXPECT_EQ(holder.PropertyValueByName(""), nullptr);
}

TEST(Holder, GetItemsOutsideTheListRaisesTheIndexError) {
  TTwoNames two;
  TPropertyHolder holder;
  holder.SetCurrentObject(&two);
  EXPECT_THROW(holder.GetItems(2), EListError);
  EXPECT_THROW(holder.GetItems(-1), EListError);
}

TEST(Holder, UnbindingKeepsTheOldValues) {
  TKinds kinds;
  TPropertyHolder holder;
  holder.SetCurrentObject(&kinds);
  const int count = holder.GetPropertyCount();
  holder.SetCurrentObject(nullptr);
  EXPECT_EQ(holder.GetPropertyCount(), count);
  EXPECT_EQ(holder.GetCurrentObject(), nullptr);
  EXPECT_EQ(holder.GetCurrentClass(), TKinds::StaticClass());
  // A value of an unbound holder reports the misuse instead of reaching into nothing.
  EXPECT_THROW(holder.PropertyValueByName("Count")->GetPropertyValue(), EPropertyError);
}

// Records every value it builds, to see when a rebind frees them.
class TTrackedValue : public TIntegerPropertyValue {
 public:
  using TIntegerPropertyValue::TIntegerPropertyValue;
  ~TTrackedValue() override { ++Freed; }
  static inline int Freed = 0;
};

class TTrackingHolder : public TPropertyHolder {
 public:
  void GetProperties() override {
    PPropInfo info = GetPropInfo(GetCurrentObject(), "Id");
    AddValue(std::make_unique<TTrackedValue>(info, GetTypeData(info->PropType()), this));
  }
};

TEST(Holder, BindingAgainFreesEveryValueAndBuildsNewOnes) {
  TNode a, b;
  TTrackingHolder holder;
  TTrackedValue::Freed = 0;
  holder.SetCurrentObject(&a);
  holder.SetCurrentObject(&a);
  EXPECT_EQ(TTrackedValue::Freed, 1);
  EXPECT_NE(holder.GetItems(0), nullptr);
  holder.SetCurrentObject(&b);
  EXPECT_EQ(TTrackedValue::Freed, 2);
  EXPECT_EQ(holder.GetPropertyCount(), 1);
}

TEST(Holder, FailedBuildKeepsThePartialUnsortedList) {
  TBroken broken;
  TPropertyHolder holder;
  EXPECT_NO_THROW(holder.SetCurrentObject(&broken));
  EXPECT_EQ(ValueNames(holder), (std::vector<std::string>{"Zed", "Alpha"}));
}

TEST(Holder, AsStringShortIsNameColonTypeName) {
  TKinds kinds;
  TPropertyHolder holder;
  holder.SetCurrentObject(&kinds);
  EXPECT_EQ(holder.PropertyValueByName("Color")->GetAsStringShort(), "Color: TColor");
}

TEST(Holder, WritesRefreshTheGridOnlyWhenOneIsSet) {
  TKinds kinds;
  TCountingGrid grid;
  TPropertyHolder holder;
  holder.SetCurrentObject(&kinds);
  holder.PropertyValueByName("Count")->SetPropertyValue("5");
  EXPECT_EQ(kinds.Count, 5);
  holder.SetGrid(&grid);
  holder.PropertyValueByName("Count")->SetPropertyValue("6");
  EXPECT_EQ(kinds.Count, 6);
  EXPECT_EQ(grid.Refreshes, 1);
}

TEST(Holder, OwnerComponentFreesTheHolder) {
  auto owner = std::make_unique<TComponent>();
  auto* holder = new TPropertyHolder(owner.get());
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), holder);
  owner.reset();  // frees the holder with its values; a leak checker would see otherwise
}

}  // namespace
}  // namespace zedra::test
