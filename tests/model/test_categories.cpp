// The category names and the per-class category map.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/untConst.h"
#include "tests/support/rtl.h"

namespace zedra::test {
namespace {

class TGrand : public TComponent {
  ZEDRA_CLASS(TGrand, TComponent)
};
class TParent : public TGrand {
  ZEDRA_CLASS(TParent, TGrand)
};
class TChild : public TParent {
  ZEDRA_CLASS(TChild, TParent)
};

}  // namespace

ZEDRA_REGISTER_CLASS(TGrand, "categories")
ZEDRA_REGISTER_CLASS(TParent, "categories")
ZEDRA_REGISTER_CLASS(TChild, "categories")

namespace {

using Names = std::vector<std::string>;

// Each test gets a new fixture and with it an empty map of its own, so indexes start at 0 and the
// global map stays untouched.
class CategoryMapTest : public ::testing::Test {
 protected:
  Names NamesOf(TClass c, TPropertyOption o) const {
    const TPropertyMap* entry = map.FindMapList(c, o);
    return entry != nullptr ? Lines(*entry->GetProperties()) : Names{};
  }

  TClassPropertyMapList map;
};

// The ordinals are spelled out in the expected pairs, so an option put in between shifts the
// numbers after it and fails here.
TEST(PropertyOptions, DisplayTextsComeInOrdinalOrder) {
  std::vector<std::pair<std::string, int32_t>> pairs;
  GetConstPropertyOptions(
      TGetStrIntProc::Of(nullptr, [&](const std::string& s, int32_t i) { pairs.emplace_back(s, i); }));
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"Actions", 0}, {"Drag Drop Dock", 1}, {"Help and hints", 2}, {"Input", 3},        {"Legacy", 4},
      {"Linkage", 5}, {"Locale", 6},         {"Localizable", 7},    {"Miscellaneous", 8}, {"Visual", 9}};
  EXPECT_EQ(pairs, expected);
  std::string ident;
  EXPECT_TRUE(IntToIdent(poVisual, ident, ConstPropertyOptions, int(std::size(ConstPropertyOptions))));
  EXPECT_EQ(ident, "Visual");
}

// Ten options with ordinals 0 to 9 need ten bits: more than one byte holds, and within the sixteen
// of an unsigned word.
TEST(PropertyOptions, SetIsStoredInSixteenBits) {
  EXPECT_EQ(TypeInfoOf<TPropertyOptions>()->Kind, tkSet);
  EXPECT_EQ(GetTypeData(TypeInfoOf<TPropertyOptions>())->OrdType, otUWord);
}

// Add returns the index of an entry it creates and -1 when the class and category already have
// one, though the names are still appended. Color, given in both calls, is therefore stored twice.
TEST_F(CategoryMapTest, AddCreatesOnceAndKeepsEveryNameInCallOrder) {
  EXPECT_EQ(map.Add(TChild::StaticClass(), poVisual, false, {"Color", "Font"}), 0);
  EXPECT_EQ(map.Add(TChild::StaticClass(), poVisual, false, {"Align", "Color"}), -1);
  EXPECT_EQ(map.Add(TChild::StaticClass(), poInput, false, {"Enabled"}), 1);
  EXPECT_EQ(map.Count(), 2);
  EXPECT_EQ(NamesOf(TChild::StaticClass(), poVisual), (Names{"Color", "Font", "Align", "Color"}));
  EXPECT_EQ(map.GetItems(1)->GetOption(), poInput);
  EXPECT_EQ(map.GetItems(1)->GetMapClass(), TChild::StaticClass());
  EXPECT_THROW(map.GetItems(2), EListError);
}

// Passing true puts the ancestors' names ahead of the new ones: P from TParent, G from TGrand,
// then C. TComponent is an ancestor too, but its entry is for another category and adds nothing.
TEST_F(CategoryMapTest, InheritedNamesComeNearestAncestorFirst) {
  map.Add(TGrand::StaticClass(), poVisual, false, {"G"});
  map.Add(TParent::StaticClass(), poVisual, false, {"P"});
  map.Add(TComponent::StaticClass(), poInput, false, {"OtherCategory"});
  map.Add(TChild::StaticClass(), poVisual, true, {"C"});
  EXPECT_EQ(NamesOf(TChild::StaticClass(), poVisual), (Names{"P", "G", "C"}));
}

// The climb through the ancestors ends before TObject, so an entry made for the root class is not
// inherited.
TEST_F(CategoryMapTest, InheritedWithoutAncestorEntriesHasOnlyTheNewNames) {
  map.Add(TObject::StaticClass(), poVisual, false, {"NeverLookedUp"});
  map.Add(TChild::StaticClass(), poVisual, true, {"C"});
  EXPECT_EQ(NamesOf(TChild::StaticClass(), poVisual), (Names{"C"}));
}

// Ancestor names are copied when the entry is created. The third call also passes true, but it
// finds the entry there and appends just D, without P.
TEST_F(CategoryMapTest, AncestorNamesAddedLaterDoNotReachExistingEntries) {
  map.Add(TChild::StaticClass(), poVisual, true, {"C"});
  map.Add(TParent::StaticClass(), poVisual, false, {"P"});
  map.Add(TChild::StaticClass(), poVisual, true, {"D"});
  EXPECT_EQ(NamesOf(TChild::StaticClass(), poVisual), (Names{"C", "D"}));
}

TEST_F(CategoryMapTest, IsPropertyValidMatchesClassExactlyAndNamesIgnoringCase) {
  map.Add(TParent::StaticClass(), poVisual, false, {"Color"});
  map.Add(TParent::StaticClass(), poLegacy, false, {"Ctl3D"});
  struct Case {
    TClass cls;
    TPropertyOptions options;
    const char* name;
    bool valid;
  };
  // One matching category in the set is enough, so {poInput, poLegacy} finds Ctl3D, while an empty
  // set matches nothing. Neither the descendant TChild nor the ancestor TGrand shares TParent's
  // entry.
  const Case cases[] = {
      {TParent::StaticClass(), {poVisual}, "Color", true},
      {TParent::StaticClass(), {poVisual}, "COLOR", true},
      {TParent::StaticClass(), {poInput}, "Color", false},
      {TParent::StaticClass(), {poInput, poLegacy}, "ctl3d", true},
      {TParent::StaticClass(), {}, "Color", false},
      {TChild::StaticClass(), {poVisual}, "Color", false},
      {TGrand::StaticClass(), {poVisual}, "Color", false},
      {TParent::StaticClass(), {poVisual}, "Colour", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls->ClassName()) + "." + c.name);
    EXPECT_EQ(map.IsPropertyValid(c.cls, c.options, c.name), c.valid);
  }
  EXPECT_TRUE(map.IsPropertyValid(TParent::StaticClass(), poVisual, "color"));
}

TEST_F(CategoryMapTest, GetAllPropertiesKeepsRepeatsUnlessTheListIsSorted) {
  map.Add(TChild::StaticClass(), poVisual, false, {"Width", "Color"});
  map.Add(TChild::StaticClass(), poLocalizable, false, {"caption", "Width"});
  map.Add(TChild::StaticClass(), poInput, false, {"Enabled"});
  const TPropertyOptions chosen = {poVisual, poLocalizable};

  TStringList unsorted;
  map.GetAllProperties(TChild::StaticClass(), chosen, unsorted);
  // The result is ordered without regard to case; byte order would put Color before caption. Width
  // is listed under both chosen categories and appears twice, while Enabled belongs to a category
  // that was not chosen.
  EXPECT_EQ(Lines(unsorted), (Names{"caption", "Color", "Width", "Width"}));
  EXPECT_EQ(map.GetPropertyCount(TChild::StaticClass(), chosen), 4);

  TStringList sorted;
  sorted.SetSorted(true);
  // With dupError left in place the second Width would raise an error instead of being dropped.
  sorted.SetDuplicates(dupError);  // replaced by dupIgnore
  map.GetAllProperties(TChild::StaticClass(), chosen, sorted);
  EXPECT_EQ(Lines(sorted), (Names{"caption", "Color", "Width"}));
}

TEST_F(CategoryMapTest, GetAllPropertiesForAClassWithoutEntriesClearsTheList) {
  map.Add(TParent::StaticClass(), poVisual, false, {"Color"});
  TStringList list;
  list.Add("stale");
  map.GetAllProperties(TChild::StaticClass(), {poVisual}, list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(map.GetPropertyCount(TChild::StaticClass(), {poVisual}), 0);
}

TEST_F(CategoryMapTest, DoesClassExistByIdentity) {
  // An entry with no names still counts as the class being present.
  map.Add(TParent::StaticClass(), poHelpHints, false, {});
  EXPECT_TRUE(map.DoesClassExist(TParent::StaticClass()));
  EXPECT_FALSE(map.DoesClassExist(TChild::StaticClass()));
  EXPECT_FALSE(map.DoesClassExist(TGrand::StaticClass()));
}

// Host code may fill the map from its own static initialisers.
const int AddedDuringStaticInitialisation =
    ClassPropertyMapList->Add(TChild::StaticClass(), poLinkage, false, {"DataSource"});

TEST(GlobalCategoryMap, ExistsBeforeStaticInitialisersOfItsUsers) {
  // Add would give -1 had the entry existed; the exact index is left open because other code may
  // have filled the map first.
  EXPECT_GE(AddedDuringStaticInitialisation, 0);
  EXPECT_TRUE(ClassPropertyMapList->IsPropertyValid(TChild::StaticClass(), poLinkage, "DataSource"));
}

TEST(GlobalCategoryMap, IsOneMapUsableLikeAPointer) {
  TClassPropertyMapList* global = ClassPropertyMapList;
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(&*ClassPropertyMapList, global);
  // Without this check Add could extend an entry that was already there, and the clean-up below
  // would then delete it.
  ASSERT_EQ(global->FindMapList(TGrand::StaticClass(), poAction), nullptr);
  const int before = ClassPropertyMapList->Count();
  const int added = ClassPropertyMapList->Add(TGrand::StaticClass(), poAction, false, {"Action"});
  // The map outlives the test; the entry goes again so that a repeated run starts from the same map.
  const struct RemoveAdded {
    TClassPropertyMapList* map;
    TPropertyMap* entry;
    // Runs however the test ends from here on. The entry leaves the map before it is deleted, so
    // the map keeps no pointer to freed memory.
    ~RemoveAdded() {
      map->Remove(entry);
      delete entry;
    }
  } cleanup{global, global->FindMapList(TGrand::StaticClass(), poAction)};
  EXPECT_EQ(added, before);
  EXPECT_EQ(global->Count(), before + 1);
  EXPECT_TRUE(ClassPropertyMapList->IsPropertyValid(TGrand::StaticClass(), poAction, "action"));
}

}  // namespace
}  // namespace zedra::test
