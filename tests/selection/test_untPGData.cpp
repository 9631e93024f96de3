/*
 * Exercises a selection list from outside: objects go in through AddObject, each becomes an entry
 * with a holder for its properties, and the list keeps the names that its entries share. Reads and
 * writes by name then pass through those holders, and writes step over entries that lack the
 * property. FindAllProperties serves as the yardstick for the names that additions and removals
 * keep up to date. Objects are declared ahead of the lists that select them, so that the lists are
 * destroyed first.
 */
#include "selection/untPGData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/untProp.h"
#include "tests/selection/selection_fixtures.h"
#include "tests/support/rtl.h"

namespace zedra::test {
namespace {

// The selected objects, in order.
std::vector<TObject*> Selected(const TPGDataList& list) {
  std::vector<TObject*> objects;
  for (int i = 0; i < list.Count(); ++i) objects.push_back(list.Items(i)->GetCurrentObject());
  return objects;
}

std::string SharedNames(const TPGDataList& list) { return list.GetCommonProperties()->GetCommaText(); }

// Selects every object of `objects` in multi-select mode, then leaves the mode at `multiSelect`.
void SelectAll(TPGDataList& list, const std::vector<TObject*>& objects, bool multiSelect = true) {
  // Single mode would keep only the last object, so the mode is switched on first. An object given
  // twice would be toggled out again, so the vector must not repeat one.
  list.SetMultiSelect(true);
  for (TObject* object : objects) list.AddObject(object);
  list.SetMultiSelect(multiSelect);
}

// Counts the list's update notices and checks that each comes from the list.
struct TUpdateCounter {
  explicit TUpdateCounter(TPGDataList& list) {
    list.OnGridUpdate = TNotifyEvent::Of(this, [this, &list](TObject* Sender) {
      EXPECT_EQ(Sender, &list);
      ++Count;
    });
  }
  int Count = 0;
};

// ---- AddObject ---------------------------------------------------------------------------------

struct TAddObjectCase {
  const char* Name;
  std::vector<int> Before;  // positions in the pool
  // The mode at the moment of the tested addition; the selection before it is built in
  // multi-select mode whatever this says.
  bool MultiSelect;
  int Added;                // a position in the pool, or -1 for nil
  std::vector<int> After;
};

class AddObjectRules : public testing::TestWithParam<TAddObjectCase> {};

TEST_P(AddObjectRules, FollowTheSelectionTable) {
  const TAddObjectCase& c = GetParam();
  TWidget pool[3];
  auto objects = [&](const std::vector<int>& positions) {
    std::vector<TObject*> result;
    for (int p : positions) result.push_back(&pool[p]);
    return result;
  };
  TPGDataList list;
  SelectAll(list, objects(c.Before), c.MultiSelect);

  list.AddObject(c.Added < 0 ? nullptr : &pool[c.Added]);

  EXPECT_EQ(Selected(list), objects(c.After));
  EXPECT_EQ(list.GetPropertyCount() > 0, !c.After.empty());
}

// In single mode, adding an object that is already selected keeps the whole selection and does not
// narrow it to that object: {0, 1} plus 0 stays {0, 1}. In multi mode the same addition removes it
// and the others keep their order: {0, 1, 2} without 1 is {0, 2}.
INSTANTIATE_TEST_SUITE_P(
    Selection, AddObjectRules,
    testing::Values(TAddObjectCase{"NilEmptiesAFullSelection", {0, 1}, true, -1, {}},
                    TAddObjectCase{"NilOnAnEmptySelection", {}, false, -1, {}},
                    TAddObjectCase{"NewObjectReplacesAllInSingleMode", {0, 1}, false, 2, {2}},
                    TAddObjectCase{"NewObjectIsAppendedInMultiMode", {0, 1}, true, 2, {0, 1, 2}},
                    TAddObjectCase{"SelectedObjectIsToggledOut", {0, 1, 2}, true, 1, {0, 2}},
                    TAddObjectCase{"SelectedObjectInSingleModeChangesNothing", {0, 1}, false, 0, {0, 1}},
                    TAddObjectCase{"FirstObjectOnAnEmptySelection", {}, false, 0, {0}}),
    [](const testing::TestParamInfo<TAddObjectCase>& info) { return std::string(info.param.Name); });

// The probe registers with the holder and logs what is destroyed. After the replacement the holder
// pointer is only compared, since what it points to is gone.
TEST(SelectionList, ReplacedEntryFreesItsHolder) {
  TWidget first, second;
  TPGDataList list;
  list.AddObject(&first);
  TDestructionProbe probe;
  TPropertyHolder* holder = list.Items(0)->GetHolder();
  holder->FreeNotification(&probe);

  list.AddObject(&second);

  EXPECT_EQ(probe.Destroyed, std::vector<TComponent*>{holder});
  EXPECT_EQ(Selected(list), std::vector<TObject*>{&second});
}

// Taking an object out can widen the shared names, which the narrowed list cannot show: with c in,
// just alpha is left, and Beta and Zed have to be found again from a and b.
TEST(SelectionList, ToggleOutRecomputesTheSharedNames) {
  TRecordA a;
  TRecordC c;
  TRecordB b;
  TPGDataList list;
  SelectAll(list, {&a, &c, &b});
  EXPECT_EQ(SharedNames(list), "alpha");

  list.AddObject(&c);

  EXPECT_EQ(Selected(list), (std::vector<TObject*>{&a, &b}));
  EXPECT_EQ(SharedNames(list), "alpha,Beta,Zed");
}

TEST(SelectionList, AddObjectFiresNothing) {
  TWidget a, b;
  TPGDataList list;
  TUpdateCounter updates(list);
  SelectAll(list, {&a, &b});
  list.AddObject(&a);
  list.AddObject(nullptr);
  EXPECT_EQ(updates.Count, 0);
}

// ---- FindAllProperties ---------------------------------------------------------------------------

struct TSharedNamesCase {
  const char* Name;
  std::vector<char> Classes;  // 'A', 'B' or 'C', in the order of selection
  const char* Expected;
};

class SharedNamesOf : public testing::TestWithParam<TSharedNamesCase> {};

TEST_P(SharedNamesOf, AreTheFirstObjectsNamesThatAllHave) {
  TRecordA a;
  TRecordB b;
  TRecordC c;
  std::vector<TObject*> objects;
  for (char k : GetParam().Classes) {
    if (k == 'A') objects.push_back(&a);
    else if (k == 'B') objects.push_back(&b);
    else objects.push_back(&c);
  }
  TPGDataList list;
  SelectAll(list, objects);

  EXPECT_EQ(SharedNames(list), GetParam().Expected);
  list.FindAllProperties();
  EXPECT_EQ(SharedNames(list), GetParam().Expected);
}

// Sorting ignores case, while matching does not: in plain character order Beta, Delta and Zed
// would stand before alpha and gamma. The names start from the first object and are cut down by
// the others, so {B, C} shares Extra and {C, A} keeps alpha alone.
INSTANTIATE_TEST_SUITE_P(
    Selection, SharedNamesOf,
    testing::Values(TSharedNamesCase{"OneObjectSharesAllInCaseInsensitiveOrder", {'A'}, "alpha,Beta,Delta,gamma,Zed"},
                    TSharedNamesCase{"SameNameOfAnotherKindIsShared", {'A', 'B'}, "alpha,Beta,Zed"},
                    TSharedNamesCase{"NameInAnotherCaseIsNotShared", {'B', 'A'}, "alpha,Beta,Zed"},
                    TSharedNamesCase{"NameTheFirstLacksIsNeverShared", {'C', 'A'}, "alpha"},
                    TSharedNamesCase{"NamesOfTheFirstThatTheSecondHas", {'B', 'C'}, "alpha,Extra"},
                    TSharedNamesCase{"ThreeObjects", {'A', 'B', 'C'}, "alpha"}),
    [](const testing::TestParamInfo<TSharedNamesCase>& info) { return std::string(info.param.Name); });

TEST(SelectionList, SharedNamesCarryNoObjects) {
  TRecordA a;
  TPGDataList list;
  list.AddObject(&a);
  for (int i = 0; i < list.GetPropertyCount(); ++i) EXPECT_EQ(list.GetCommonProperties()->GetObject(i), nullptr);
}

// Additions narrow the old shared names; removals and full recomputes must always agree with them.
TEST(SelectionList, AdditionsAgreeWithTheFullRecompute) {
  TRecordA a1, a2;
  TRecordB b1, b2;
  TRecordC c1;
  TWidget w1, w2;
  std::vector<TObject*> pool{&a1, &a2, &b1, &b2, &c1, &w1, &w2};
  // A fixed seed makes a failure repeatable, and the raw generator output taken modulo the pool
  // size gives the same picks with any standard library.
  std::mt19937 random(6);
  TPGDataList list;
  list.SetMultiSelect(true);
  for (int step = 0; step < 300; ++step) {
    // The mode flips at steps 49, 99 and so on, so replacement in single mode is covered as well
    // as adding and toggling.
    if (step % 50 == 49) list.SetMultiSelect(!list.GetMultiSelect());
    list.AddObject(pool[random() % pool.size()]);
    const std::string incremental = SharedNames(list);
    list.FindAllProperties();
    ASSERT_EQ(incremental, SharedNames(list)) << "after step " << step;
  }
}

// A host may change the shared names that it reads (they are the list itself); the next addition
// still gives what a full recompute gives.
TEST(SelectionList, RegressionAnAdditionAfterTheHostChangedTheSharedNamesAgreesWithTheFullRecompute) {
  const struct {
    const char* name;
    void (*change)(TStringList&);
  } cases[] = {{"a name deleted", [](TStringList& l) { l.Delete(0); }},
               {"a name added", [](TStringList& l) { l.Add("Bogus"); }},
               {"emptied", [](TStringList& l) { l.Clear(); }},
               {"reordered", [](TStringList& l) { l.Move(0, l.Count() - 1); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordA a;
    TRecordB b;
    TRecordC rc;
    TPGDataList list;
    list.SetMultiSelect(true);
    list.AddObject(&a);
    // Narrowing the changed list would carry the damage on: with alpha deleted, adding b would
    // leave only Beta,Zed, and an emptied list would stay empty. The addition has to start again
    // from the entries.
    c.change(*list.GetCommonProperties());
    list.AddObject(&b);
    const std::string incremental = SharedNames(list);
    list.FindAllProperties();
    EXPECT_EQ(incremental, SharedNames(list));
    EXPECT_EQ(incremental, "alpha,Beta,Zed");
    c.change(*list.GetCommonProperties());
    list.AddObject(&rc);
    EXPECT_EQ(SharedNames(list), "alpha");
  }
}

// Name drops out as soon as two components are selected, by addition and by full recompute alike,
// and returns when one is left. Tag stays shared until the record joins, which has neither.
TEST(SelectionList, RegressionNameIsNotSharedByTwoComponents) {
  TComponent first, second;
  TRecordA record;
  TPGDataList list;
  list.SetMultiSelect(true);
  list.AddObject(&first);
  EXPECT_EQ(SharedNames(list), "Name,Tag");
  list.AddObject(&second);
  EXPECT_EQ(SharedNames(list), "Tag") << "renaming both would give two components one name";
  list.FindAllProperties();
  EXPECT_EQ(SharedNames(list), "Tag");
  list.AddObject(&first);  // toggled out: one component again
  EXPECT_EQ(SharedNames(list), "Name,Tag");
  list.AddObject(&record);
  EXPECT_EQ(SharedNames(list), "");
}

// ---- PropertyValueByName and PVAsObject ----------------------------------------------------------

struct TValueTextCase {
  const char* Name;
  std::vector<int32_t> Lefts;  // one widget per value, in the order of selection
  const char* Property;
  const char* Expected;
};

class ValueText : public testing::TestWithParam<TValueTextCase> {};

TEST_P(ValueText, IsSharedOrEmpty) {
  const TValueTextCase& c = GetParam();
  // The list works on the widgets' addresses. Holding each widget through a pointer keeps its
  // address fixed while the vector grows.
  std::vector<std::unique_ptr<TWidget>> widgets;
  TPGDataList list;
  list.SetMultiSelect(true);
  for (int32_t left : c.Lefts) {
    widgets.push_back(std::make_unique<TWidget>());
    widgets.back()->SetLeft(left);
    list.AddObject(widgets.back().get());
  }
  EXPECT_EQ(list.PropertyValueByName(c.Property), c.Expected);
}

// An empty text answers for differing values, an unknown name, a name in another case and an empty
// selection, so a caller cannot tell these apart from the text alone.
INSTANTIATE_TEST_SUITE_P(
    Selection, ValueText,
    testing::Values(TValueTextCase{"EqualTexts", {10, 10}, "Left", "10"},
                    TValueTextCase{"DifferentTexts", {10, 20}, "Left", ""},
                    TValueTextCase{"LastDiffers", {10, 10, 20}, "Left", ""},
                    TValueTextCase{"OneObject", {-5}, "Left", "-5"},
                    TValueTextCase{"EmptySelection", {}, "Left", ""},
                    TValueTextCase{"UnknownName", {10, 10}, "NoSuch", ""},
                    TValueTextCase{"NameInAnotherCase", {10, 10}, "left", ""}),
    [](const testing::TestParamInfo<TValueTextCase>& info) { return std::string(info.param.Name); });

TEST(SelectionList, ValueTextIsEmptyWhenAnEntryLacksTheProperty) {
  TWidget w;
  TRecordA a;
  TPGDataList list;
  SelectAll(list, {&w, &a});
  EXPECT_EQ(list.PropertyValueByName("Left"), "");
}

TEST(SelectionList, ValueTextsCompareExactly) {
  TWidget a, b;
  a.SetCaption("abc");
  b.SetCaption("ABC");
  TPGDataList list;
  SelectAll(list, {&a, &b});
  EXPECT_EQ(list.PropertyValueByName("Caption"), "");
  b.SetCaption("abc");
  EXPECT_EQ(list.PropertyValueByName("Caption"), "abc");
}

// The value comes from the first entry's holder as the same pointer, not a copy, so it speaks for
// a and not for the whole selection.
TEST(SelectionList, PVAsObjectIsTheFirstEntrysValue) {
  TWidget a, b;
  TPGDataList list;
  EXPECT_EQ(list.PVAsObject("Left"), nullptr);
  SelectAll(list, {&a, &b});

  TPropertyValue* pv = list.PVAsObject("Left");
  ASSERT_NE(pv, nullptr);
  EXPECT_EQ(pv->GetCurrentObject(), &a);
  EXPECT_EQ(pv, list.Items(0)->GetHolder()->PropertyValueByName("Left"));
  EXPECT_EQ(list.PVAsObject("NoSuch"), nullptr);
}

// ---- the four change operations ------------------------------------------------------------------

TEST(SelectionList, ChangePropertyReachesEveryEntryThatHasIt) {
  TWidget a, b;
  TRecordA record;
  TPGDataList list;
  TUpdateCounter updates(list);
  SelectAll(list, {&a, &record, &b});

  // The record has no Left and is stepped over without an error, so b behind it is still reached.
  list.ChangeProperty("Left", "30");

  EXPECT_EQ(a.GetLeft(), 30);
  EXPECT_EQ(b.GetLeft(), 30);
  EXPECT_EQ(updates.Count, 0);
}

// Entries are written in order and the first exception ends the walk with nothing rolled back:
// first already holds 30, the refuser throws, and last keeps 3.
TEST(SelectionList, ChangePropertyFailureKeepsEarlierEntriesChanged) {
  TWidget first, last;
  TRefuser refuser;
  first.SetLeft(1);
  last.SetLeft(3);
  TPGDataList list;
  SelectAll(list, {&first, &refuser, &last});

  EXPECT_THROW(list.ChangeProperty("Left", "30"), EInvalidOperation);

  EXPECT_EQ(first.GetLeft(), 30);
  EXPECT_EQ(last.GetLeft(), 3);
}

// The text is converted before the value is written, so a keeps 1, and the error on a stops the
// walk before b.
TEST(SelectionList, ChangePropertyConversionErrorWritesNothing) {
  TWidget a, b;
  a.SetLeft(1);
  b.SetLeft(2);
  TPGDataList list;
  SelectAll(list, {&a, &b});

  EXPECT_THROW(list.ChangeProperty("Left", "abc"), EConvertError);

  EXPECT_EQ(a.GetLeft(), 1);
  EXPECT_EQ(b.GetLeft(), 2);
}

TEST(SelectionList, ChangeClassPropertyCopiesTheFirstSubObject) {
  TWidget a, b;
  TRecordA record;
  a.GetSub()->SetSize(5);
  a.GetSub()->SetCaption("x");
  b.GetSub()->SetSize(1);
  TSub* bSub = b.GetSub();
  TPGDataList list;
  SelectAll(list, {&a, &record, &b});

  list.ChangeClassProperty("Sub");

  EXPECT_EQ(b.GetSub(), bSub);
  EXPECT_EQ(bSub->GetSize(), 5);
  EXPECT_EQ(bSub->GetCaption(), "x");
}

// Covers three ways to have no source: an empty list, a first entry without the property, and a
// property that holds no object.
TEST(SelectionList, ChangeClassPropertyWithoutASourceDoesNothing) {
  TWidget a, b;
  TRecordA record;
  a.GetSub()->SetSize(5);
  TPGDataList empty;
  empty.ChangeClassProperty("Sub");

  TPGDataList list;
  SelectAll(list, {&record, &b});
  list.ChangeClassProperty("Sub");
  EXPECT_EQ(b.GetSub()->GetSize(), 0);

  // Without this, SelectAll would meet b still selected and toggle it out.
  list.AddObject(nullptr);
  SelectAll(list, {&a, &b});
  list.ChangeClassProperty("Left");
  EXPECT_EQ(b.GetSub()->GetSize(), 0);
}

// Two selected objects may hold the same sub-object; copying it onto itself must not empty it.
TEST(SelectionList, SharedSubObjectIsNotAssignedToItself) {
  TStringList shared;
  shared.SetCommaText("one,two");
  TWidget a, b;
  a.ShareLines(&shared);
  b.ShareLines(&shared);
  TPGDataList list;
  SelectAll(list, {&a, &b});

  // An assignment normally clears the target before it copies, so with source and target the same
  // the text would be gone before it was read.
  list.ChangeClassProperty("Lines");

  EXPECT_EQ(shared.GetCommaText(), "one,two");
}

// The first name picks the sub-object and the second a property in it. A missing inner name, or an
// outer property that holds no object, is passed over silently, while a text that does not convert
// throws and leaves 7 in place.
TEST(SelectionList, ChangeClassWithNamePropertySetsEverySubObject) {
  TWidget a, b;
  TRecordA record;
  TPGDataList list;
  SelectAll(list, {&a, &record, &b});

  list.ChangeClassWithNameProperty("Sub", "Size", "7");
  list.ChangeClassWithNameProperty("Sub", "NoSuch", "8");
  list.ChangeClassWithNameProperty("Left", "Size", "9");

  EXPECT_EQ(a.GetSub()->GetSize(), 7);
  EXPECT_EQ(b.GetSub()->GetSize(), 7);
  EXPECT_THROW(list.ChangeClassWithNameProperty("Sub", "Size", "x"), EConvertError);
  EXPECT_EQ(a.GetSub()->GetSize(), 7);
}

// A path names sub-objects from the outside in and ends with the property. Reading a text needs
// every entry to have the path, so the record makes it empty, while PVAtPath still answers from
// the first entry.
TEST(SelectionList, APathOfNamesReachesTheSubObjectsOfEveryEntry) {
  TNested a, b;
  TRecordA record;
  TPGDataList list;
  SelectAll(list, {&a, &record, &b});
  const TPropertyPath size{"Nest", "Sub", "Size"};

  list.ChangePropertyAtPath(size, "7");
  list.ChangePropertyAtPath({"Nest", "NoSuch", "Size"}, "8");

  EXPECT_EQ(a.GetNest()->GetSub()->GetSize(), 7);
  EXPECT_EQ(b.GetNest()->GetSub()->GetSize(), 7);
  EXPECT_EQ(list.PVAtPath(size)->GetPropertyValue(), "7");
  EXPECT_EQ(list.PVAtPath({}), nullptr);
  EXPECT_EQ(list.PropertyValueAtPath(size), "") << "the record lacks the path";
  list.AddObject(&record);
  EXPECT_EQ(list.PropertyValueAtPath(size), "7");
  b.GetNest()->GetSub()->SetCaption("b");
  EXPECT_EQ(list.PropertyValueAtPath({"Nest", "Sub", "Caption"}), "");

  a.GetNest()->GetSub()->SetCaption("a");
  list.ChangeClassPropertyAtPath({"Nest", "Sub"});
  EXPECT_EQ(b.GetNest()->GetSub()->GetCaption(), "a");
  EXPECT_THROW(list.ChangePropertyAtPath(size, "x"), EConvertError);
  EXPECT_EQ(b.GetNest()->GetSub()->GetSize(), 7);
}

TEST(SelectionList, ChangeTComponentPropertySetsAndClearsReferences) {
  TWidget a, b, target;
  TRecordA record;
  TPGDataList list;
  SelectAll(list, {&a, &record, &b});

  list.ChangeTComponentProperty("Buddy", &target);
  EXPECT_EQ(a.GetBuddy(), &target);
  EXPECT_EQ(b.GetBuddy(), &target);

  // Null is a value like any other here: it clears the reference and does not mean "no change".
  list.ChangeTComponentProperty("Buddy", nullptr);
  EXPECT_EQ(a.GetBuddy(), nullptr);
  EXPECT_EQ(b.GetBuddy(), nullptr);
}

// ---- removal and the selection-wide operations ---------------------------------------------------

TEST(SelectionList, DeleteThisObjectRemovesAndNotifies) {
  TWidget a;
  TRecordA record;
  TPGDataList list;
  TUpdateCounter updates(list);
  SelectAll(list, {&a, &record});
  // A widget and a record share no names. Starting from zero makes the count above zero further
  // down proof that the removal recomputed them.
  ASSERT_EQ(list.GetPropertyCount(), 0);

  EXPECT_TRUE(list.DeleteThisObject(list.Items(1)));

  EXPECT_EQ(Selected(list), std::vector<TObject*>{&a});
  EXPECT_EQ(list.PropertyValueByName("Left"), "0");
  EXPECT_GT(list.GetPropertyCount(), 0);
  EXPECT_EQ(updates.Count, 1);
}

// A Tag of 1 protects a component, whether the removal is asked of the list or of the entry
// itself; the list then returns false and sends no notice.
TEST(SelectionList, DeleteThisObjectSparesAProtectedComponent) {
  TWidget a, b;
  b.SetTag(1);
  TPGDataList list;
  TUpdateCounter updates(list);
  SelectAll(list, {&a, &b});

  EXPECT_FALSE(list.DeleteThisObject(list.Items(1)));
  list.Items(1)->DeleteMySelf();

  EXPECT_EQ(Selected(list), (std::vector<TObject*>{&a, &b}));
  EXPECT_EQ(updates.Count, 0);
}

// True means that nothing stood against the removal, not that an entry was removed: one from
// another list gives true too, without a notice.
TEST(SelectionList, DeleteThisObjectOfAnUnselectedObjectChangesNothing) {
  TWidget a, other;
  TPGDataList list, elsewhere;
  TUpdateCounter updates(list);
  list.AddObject(&a);
  elsewhere.AddObject(&other);

  EXPECT_TRUE(list.DeleteThisObject(elsewhere.Items(0)));

  EXPECT_EQ(Selected(list), std::vector<TObject*>{&a});
  EXPECT_EQ(updates.Count, 0);
}

TEST(SelectionList, DeleteMySelfLeavesTheSelection) {
  TWidget a, b;
  TPGDataList list;
  SelectAll(list, {&a, &b});
  list.Items(0)->DeleteMySelf();
  EXPECT_EQ(Selected(list), std::vector<TObject*>{&b});
}

TEST(SelectionList, GetAllSelectedObjectsEmptiesTheListFirst) {
  TWidget a, b, stale;
  TPGDataList list;
  SelectAll(list, {&b, &a});
  TList objects;
  objects.Add(&stale);

  list.GetAllSelectedObjects(&objects);

  ASSERT_EQ(objects.Count(), 2);
  EXPECT_EQ(objects.Get(0), &b);
  EXPECT_EQ(objects.Get(1), &a);
}

TEST(SelectionList, SetMultiSelectChangesOnlyTheMode) {
  TWidget a, b;
  TPGDataList list;
  EXPECT_FALSE(list.GetMultiSelect());
  EXPECT_FALSE(list.GetBusyAddingControl());
  list.SetMultiSelect(true);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.GetBusyAddingControl());

  list.AddObject(&a);
  list.AddObject(&b);
  list.SetMultiSelect(false);

  EXPECT_EQ(Selected(list), (std::vector<TObject*>{&a, &b}));
  EXPECT_FALSE(list.GetBusyAddingControl());
  // An entry's GetMultiSelect asks whether several entries are selected, and its
  // GetBusyAddingControl follows the mode, so with two entries and the mode off they answer true
  // and false.
  EXPECT_TRUE(list.Items(0)->GetMultiSelect());
  EXPECT_FALSE(list.Items(0)->GetBusyAddingControl());
}

TEST(SelectionList, EntryMultiSelectCountsEntriesNotTheMode) {
  TWidget a;
  TPGDataList list;
  list.SetMultiSelect(true);
  list.AddObject(&a);
  EXPECT_FALSE(list.Items(0)->GetMultiSelect());
  EXPECT_TRUE(list.Items(0)->GetBusyAddingControl());
  EXPECT_EQ(list.Items(0)->GetPropertyCount(), list.Items(0)->GetHolder()->GetPropertyCount());
}

TEST(SelectionList, ItemsOutsideTheListRaiseTheIndexError) {
  TWidget a;
  TPGDataList list;
  EXPECT_THROW(list.Items(0), EListError);
  list.AddObject(&a);
  EXPECT_THROW(list.Items(1), EListError);
  EXPECT_THROW(list.Items(-1), EListError);
}

TEST(SelectionList, ClearFreesTheEntries) {
  TWidget a, b;
  TPGDataList list;
  SelectAll(list, {&a, &b});
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetPropertyCount(), 0);
  // The cleared object counts as new again: in multi-select mode it is added, not toggled out.
  list.AddObject(&a);
  EXPECT_EQ(Selected(list), std::vector<TObject*>{&a});
}

// ---- SetItems ------------------------------------------------------------------------------------

TEST(SelectionList, SetItemsReplacesWithoutRecomputing) {
  // Every record outlives the lists: a persistent gives them no word of its destruction.
  TRecordA a, a2;
  TRecordB b;
  TRecordC c;
  TPGDataList list, source;
  SelectAll(list, {&a, &b});
  source.AddObject(&c);
  TPGDataInstance* moved = source.Items(0);
  TPGDataInstance* old = list.Items(1);
  // SetItems does not free the entry it replaces, or moved would be dead before the next call uses
  // it. For a moment old stands in both lists; the second call ends that, so each entry has one
  // list again.
  source.SetItems(0, old);  // the two lists swap entries

  list.SetItems(1, moved);

  EXPECT_EQ(Selected(list), (std::vector<TObject*>{&a, &c}));
  // Still the names shared by a and b, though a and c share only alpha: SetItems leaves them stale
  // until the next addition or full recompute.
  EXPECT_EQ(SharedNames(list), "alpha,Beta,Zed");
  EXPECT_EQ(list.IsObjectInList(&c), 1);
  EXPECT_EQ(list.IsObjectInList(&b), -1);
  // The next addition recomputes from scratch.
  SelectAll(list, {&a2});
  // Narrowing the stale names by a2 would have kept Beta and Zed.
  const std::string afterAdd = SharedNames(list);
  list.FindAllProperties();
  EXPECT_EQ(afterAdd, SharedNames(list));
  EXPECT_EQ(afterAdd, "alpha");
}

// A duplicate would put one entry at two positions. The index is checked first: position 2 with an
// entry already in the list gives the index error, not the refusal. Putting an entry back on its
// own position is allowed.
TEST(SelectionList, SetItemsRefusesNilAndDuplicates) {
  TWidget a, b;
  TPGDataList list;
  SelectAll(list, {&a, &b});
  EXPECT_THROW(list.SetItems(0, nullptr), EInvalidOperation);
  EXPECT_THROW(list.SetItems(0, list.Items(1)), EInvalidOperation);
  EXPECT_THROW(list.SetItems(2, list.Items(1)), EListError);
  list.SetItems(1, list.Items(1));
  EXPECT_EQ(Selected(list), (std::vector<TObject*>{&a, &b}));
}

}  // namespace
}  // namespace zedra::test
