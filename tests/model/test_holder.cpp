// The holder: listing, the factory by kind, the two orders, look-up, binding and the guarded build.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/untProp.h"
#include "tests/model/kinds.h"
#include "tests/support/rtl.h"

namespace zedra::test {
namespace {

std::vector<std::string> ValueNames(const TPropertyHolder& holder) {
  std::vector<std::string> names;
  for (int i = 0; i < holder.GetPropertyCount(); ++i) names.push_back(holder.GetItems(i)->GetPropName());
  return names;
}

TEST(Holder, NewHolderIsEmptyAndUnbound) {
  TPropertyHolder holder;
  EXPECT_EQ(holder.GetPropertyCount(), 0);
  EXPECT_EQ(holder.GetCurrentObject(), nullptr);
  EXPECT_EQ(holder.GetCurrentClass(), nullptr);
  EXPECT_EQ(holder.GetGrid(), nullptr);
  holder.SetCurrentObject(nullptr);
  EXPECT_EQ(holder.GetPropertyCount(), 0);
  // Listing and rebuilding a holder that was never bound find no class and list nothing.
  holder.GetProperties();
  holder.DoGetProperties();
  EXPECT_EQ(holder.GetPropertyCount(), 0);
}

TEST(Holder, ClassWithoutPublishedPropertiesGivesAnEmptyHolder) {
  TNothing nothing;
  TPropertyHolder holder;
  holder.SetCurrentObject(&nothing);
  EXPECT_EQ(holder.GetCurrentClass(), TNothing::StaticClass());
  EXPECT_EQ(holder.GetPropertyCount(), 0);
  TStringList list;
  // Left in on purpose: the list must be emptied even when there is nothing to put in.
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
    // The class is compared for identity, so a value of a base or descendant class does not pass
    // for the expected one.
    EXPECT_EQ(value->ClassType(), c.valueClass);
    EXPECT_EQ(value->GetTypeName(), c.typeName);
    EXPECT_EQ(value->GetHolder(), &holder);
  }
  // Events have no value class; the variant is no string value.
  EXPECT_EQ(holder.PropertyValueByName("OnChange"), nullptr);
  EXPECT_FALSE(Is<TCustomStringPropertyValue>(holder.PropertyValueByName("Any")));
  EXPECT_TRUE(Is<TCustomStringPropertyValue>(holder.PropertyValueByName("Wide")));
  // TKinds publishes 24 properties and OnChange is the one not listed. The table above names 18 of
  // the other 23; the total covers the rest.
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

// Another case, a shortened name and an empty one all miss: nothing falls back to a near match.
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
  // Binding nullptr clears the object and leaves the class and the values as they were; the list
  // is not rebuilt.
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
  // The counter is shared by all instances and outlives them, so a test has to reset it before it
  // counts.
  ~TTrackedValue() override { ++Freed; }
  static inline int Freed = 0;
};

// Replaces the normal listing with a single tracked value for Id. The bound object must publish
// Id, and it has to be set before GetProperties runs because the record is looked up through it.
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
  // The same object again is no shortcut: the value from the first binding is freed and a new one
  // built, which brings the count to 1. Binding b makes it 2.
  holder.SetCurrentObject(&a);
  EXPECT_EQ(TTrackedValue::Freed, 1);
  // A new value may land at the address of the freed one, so comparing the pointers would prove
  // nothing.
  EXPECT_NE(holder.GetItems(0), nullptr);
  holder.SetCurrentObject(&b);
  EXPECT_EQ(TTrackedValue::Freed, 2);
  EXPECT_EQ(holder.GetPropertyCount(), 1);
}

// Bad throws after Zed and Alpha were added. The exception stays inside the holder, More is never
// reached, and the names keep the order of publication, where a sorted list would start with
// Alpha.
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
  // Declared before the holder that will point to it, so it is destroyed after it.
  TCountingGrid grid;
  TPropertyHolder holder;
  holder.SetCurrentObject(&kinds);
  // No grid is set yet, so the value has to be written without a refresh; the later write must
  // bring exactly one.
  holder.PropertyValueByName("Count")->SetPropertyValue("5");
  EXPECT_EQ(kinds.Count, 5);
  holder.SetGrid(&grid);
  holder.PropertyValueByName("Count")->SetPropertyValue("6");
  EXPECT_EQ(kinds.Count, 6);
  EXPECT_EQ(grid.Refreshes, 1);
}

// ---- the look-up by name -------------------------------------------------------------------------

// A Color of another type than TKinds's.
class TPlainColor : public TPersistent {
  ZEDRA_CLASS(TPlainColor, TPersistent)

  int32_t Color = 0;
};

}  // namespace

// The same name as the Color of TKinds but a plain integer type, so the type name tells two values
// called Color apart.
ZEDRA_PUBLISH(TPlainColor, "test_holder") { p.Prop("Color", &TPlainColor::Color, &TPlainColor::Color); }

namespace {

// The records of several classes: names that repeat across classes ("Color", "Name", "Id"), names
// that differ only in case ("Zeta" and "alpha" against none), and more than enough to make the
// index grow several times.
std::vector<PPropInfo> RecordsOf(std::initializer_list<TClass> classes) {
  std::vector<PPropInfo> records;
  for (TClass c : classes)
    for (PPropInfo record : c->ClassInfo()->Props->All()) records.push_back(record);
  return records;
}

// Builds one value per record in the given order, as a descendant may; a nullptr record makes the
// build fail at that point.
class TRecordsHolder : public TPropertyHolder {
 public:
  std::vector<PPropInfo> Records;

  void GetProperties() override {
    // Every record gets an integer value with these shared defaults, whatever its real kind. That
    // is enough here because the look-up tests use names and never read a value. Being static, the
    // data outlives the values built from it.
    static const TTypeData integerData;
    for (PPropInfo record : Records) {
      if (record == nullptr) throw EInvalidOperation("the build fails here");
      AddValue(std::make_unique<TIntegerPropertyValue>(record, &integerData, this));
    }
  }
};

// What a scan of ValueList from the front finds.
TPropertyValue* ScanFor(const TPropertyHolder& holder, std::string_view name) {
  // Slow but plain, this is the reference for the indexed look-up. Starting at the front matters
  // when a name repeats, since the first one counts.
  for (int i = 0; i < holder.GetPropertyCount(); ++i)
    if (holder.GetItems(i)->GetPropName() == name) return holder.GetItems(i);
  return nullptr;
}

// Every name of the records, in its own spelling, other cases, cut short and lengthened.
std::vector<std::string> QueriesFor(const std::vector<PPropInfo>& records) {
  std::vector<std::string> queries{"", "NoSuch"};
  for (PPropInfo record : records) {
    if (record == nullptr) continue;
    const std::string& name = record->Name;
    queries.push_back(name);
    queries.push_back(LowerCase(name));
    queries.push_back(UpperCase(name));
    // For Letters this gives Letter, which TKinds publishes as well. An altered name may thus be a
    // real one, so results are compared with a scan and not with nullptr.
    queries.push_back(name.substr(0, name.size() - 1));
    queries.push_back(name + "X");
  }
  return queries;
}

void ExpectLookUpAgreesWithAScan(const TPropertyHolder& holder, const std::vector<std::string>& queries) {
  for (const std::string& query : queries) {
    SCOPED_TRACE("'" + query + "'");
    // Compares the pointers, not the names, so finding the second of two equally named values is
    // an error too.
    EXPECT_EQ(holder.PropertyValueByName(query), ScanFor(holder, query));
  }
}

// One holder goes through the full list, a failed build, a shorter list, unbinding and
// DestroyList. The queries come from the largest list throughout, so a name left in the index from
// an earlier stage would show up.
TEST(HolderLookUp, AgreesWithAScanAfterEveryChangeOfTheList) {
  const std::vector<PPropInfo> kinds = RecordsOf({TKinds::StaticClass(), TTwoNames::StaticClass()});
  const std::vector<PPropInfo> others =
      RecordsOf({TFont::StaticClass(), TComponent::StaticClass(), TNode::StaticClass(), TBroken::StaticClass()});
  std::vector<PPropInfo> all = kinds;
  all.insert(all.end(), others.begin(), others.end());
  all.insert(all.end(), kinds.begin(), kinds.end());  // every name of kinds a second time
  const std::vector<std::string> queries = QueriesFor(all);
  // Publishes nothing of its own; it is bound merely to set off the build from Records.
  TNothing object;
  TRecordsHolder holder;

  holder.Records = all;
  holder.SetCurrentObject(&object);
  ASSERT_EQ(holder.GetPropertyCount(), int(all.size()));
  ExpectLookUpAgreesWithAScan(holder, queries);

  // A build that fails keeps the values before the failure, and only those are found.
  holder.Records = others;
  // The null at position 5 lets the values 0 to 4 be added before the build throws.
  holder.Records.insert(holder.Records.begin() + 5, nullptr);
  holder.SetCurrentObject(&object);
  ASSERT_EQ(holder.GetPropertyCount(), 5);
  ExpectLookUpAgreesWithAScan(holder, queries);

  holder.Records = kinds;
  holder.SetCurrentObject(&object);
  ExpectLookUpAgreesWithAScan(holder, queries);

  // Unbinding keeps the values, and they are still found.
  holder.SetCurrentObject(nullptr);
  ExpectLookUpAgreesWithAScan(holder, queries);

  holder.DestroyList();
  ASSERT_EQ(holder.GetPropertyCount(), 0);
  for (const std::string& query : queries) EXPECT_EQ(holder.PropertyValueByName(query), nullptr) << query;
}

// Both orders are tried, so a look-up that favoured one type or the last value would fail in one
// of them. The type name also shows that equal names stay in the order they were built.
TEST(HolderLookUp, FirstValueOfARepeatedNameWins) {
  const PPropInfo typed = GetPropInfo(TKinds::StaticClass()->ClassInfo(), "Color");
  const PPropInfo plain = GetPropInfo(TPlainColor::StaticClass()->ClassInfo(), "Color");
  TNothing object;
  TRecordsHolder holder;
  for (const auto& [first, second] : {std::pair{typed, plain}, std::pair{plain, typed}}) {
    SCOPED_TRACE(first->PropType()->Name + " first");
    holder.Records = {first, second};
    holder.SetCurrentObject(&object);
    ASSERT_EQ(holder.GetPropertyCount(), 2);
    EXPECT_EQ(holder.PropertyValueByName("Color"), holder.GetItems(0));
    EXPECT_EQ(holder.PropertyValueByName("Color")->GetTypeName(), first->PropType()->Name);
  }
}

TEST(Holder, BindingAgainFreesTheSubHoldersOfTheOldValues) {
  TKinds kinds;
  TComponent button;
  // Link is null by default; with an object behind it, its value has a sub-holder to follow.
  kinds.Link = &button;
  TPropertyHolder holder;
  holder.SetCurrentObject(&kinds);
  TDestructionProbe probe;
  std::vector<TComponent*> subHolders;
  for (const char* name : {"Font", "Link"}) {
    // The cast is not checked at run time and relies on both names being class properties.
    TPropertyHolder* sub = static_cast<TClassPropertyValue*>(holder.PropertyValueByName(name))->GetSubHolder();
    ASSERT_NE(sub, nullptr) << name;
    sub->FreeNotification(&probe);
    subHolders.push_back(sub);
  }

  holder.SetCurrentObject(&kinds);

  EXPECT_EQ(probe.Destroyed.size(), 2u);
  // These pointers now refer to freed holders; they are compared as addresses and not followed.
  for (TComponent* sub : subHolders)
    EXPECT_NE(std::find(probe.Destroyed.begin(), probe.Destroyed.end(), sub), probe.Destroyed.end());
}

TEST(Holder, OwnerComponentFreesTheHolder) {
  auto owner = std::make_unique<TComponent>();
  // Passing the owner hands over the holder's lifetime, so the test must not delete it itself.
  auto* holder = new TPropertyHolder(owner.get());
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), holder);
  owner.reset();  // frees the holder with its values; a leak checker would see otherwise
}

}  // namespace
}  // namespace zedra::test
