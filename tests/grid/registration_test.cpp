// The object lists, the palette and the classes that the grid's unit registers at start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/untPropertyGrid.h"
#include "platform/rtl/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/palette.h"

namespace zedra::test {
namespace {

// Counts its destructions in the order they happen.
class TTracked : public TObject {
 public:
  // The log is held by reference, so the vector must be declared before the tracked objects and
  // outlive them.
  TTracked(std::vector<int>& log, int id) : log_(log), id_(id) {}
  ~TTracked() override { log_.push_back(id_); }

 private:
  std::vector<int>& log_;
  int id_;
};

// The log lives outside the inner scope, so it can still be read after the list has gone; deleting
// from the back would give 3, 2, 1 instead.
TEST(TCustomObjectList, OwningListDestroysItemsInIndexOrder) {
  std::vector<int> log;
  {
    TCustomObjectList list(true);
    for (int id = 1; id <= 3; ++id) list.Add(static_cast<TObject*>(new TTracked(log, id)));
    EXPECT_TRUE(list.GetOwnsObjects());
  }
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(TCustomObjectList, ListThatDoesNotOwnLeavesItemsAlone) {
  std::vector<int> log;
  // The object is on the stack: a list that deleted it would destroy it a second time at the end
  // of the test. The log is read while it is still alive, so an entry could come only from the
  // list.
  TTracked kept(log, 1);
  { TCustomObjectList list(false); list.Add(static_cast<TObject*>(&kept)); }
  EXPECT_TRUE(log.empty());
}

TEST(TCompList, HoldsComponentsWithoutOwningThem) {
  TComponent a, b;
  {
    TCompList list;
    EXPECT_FALSE(list.GetOwnsObjects());
    EXPECT_EQ(list.Add(&a), 0);
    // Adding a component again takes a new slot instead of returning the old index; SetItems then
    // replaces slot 1 in place, and index 2 is the first one out of range.
    EXPECT_EQ(list.Add(&a), 1);
    list.SetItems(1, &b);
    EXPECT_EQ(list.GetItems(0), &a);
    EXPECT_EQ(list.GetItems(1), &b);
    EXPECT_THROW(list.GetItems(2), EListError);
  }
  EXPECT_EQ(a.GetName(), "");  // both still alive
}

TEST(Registration, PutsOnlyThePropertyGridOnItsPalettePage) {
  Register();
  Register();  // a second registration keeps one entry
  const TPalettePage* page = FindPalettePage("PropertyGrid");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Classes, (std::vector<TComponentClass>{TPropertyGrid::StaticClass()}));
  bool listed = false;
  for (const TPalettePage& p : GetPalettePages()) listed = listed || p.Name == "PropertyGrid";
  EXPECT_TRUE(listed);
}

// Each bad call starts with a class that is accepted elsewhere. A page called Broken would
// therefore be left behind if classes were entered one by one before the whole list had been
// checked.
TEST(Registration, RefusesBadInputAndRegistersNothingThen) {
  EXPECT_THROW(RegisterComponents("", {TPropertyGrid::StaticClass()}), EComponentError);
  EXPECT_THROW(RegisterComponents("Broken", {TPropertyGrid::StaticClass(), nullptr}), EComponentError);
  EXPECT_THROW(RegisterComponents("Broken", {TPropertyGrid::StaticClass(), TStringList::StaticClass()}),
               EComponentError);
  EXPECT_EQ(FindPalettePage("Broken"), nullptr);
}

// Nothing is registered in this test, so the names must already be there when it starts.
TEST(Registration, StartUpRegistersTheCommonClassesByName) {
  const struct {
    const char* name;
    TClass expected;
  } cases[] = {{"TComponent", TComponent::StaticClass()}, {"TControl", TControl::StaticClass()},
               {"TWinControl", TWinControl::StaticClass()}, {"TDataSet", TDataSet::StaticClass()},
               {"TDataSource", TDataSource::StaticClass()}};
  for (const auto& c : cases) EXPECT_EQ(GetClass(c.name), c.expected) << c.name;
}

TEST(Registration, ThePropertyGridPublishesItsTwoEvents) {
  PTypeInfo info = TPropertyGrid::StaticClass()->ClassInfo();
  for (const char* name : {"PGGetCompInstances", "PGGetStringsForProp"}) {
    PPropInfo prop = GetPropInfo(info, name);
    ASSERT_NE(prop, nullptr) << name;
    EXPECT_EQ(prop->PropType()->Kind, tkMethod) << name;
  }
  EXPECT_EQ(PROPERTY_NOT_FOUND, "(Property not found)");
}

}  // namespace
}  // namespace zedra::test
