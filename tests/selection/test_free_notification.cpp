// A selected component that the host destroys by other means must leave the selection at once:
// an entry left behind would point at a freed object at the next repaint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "selection/untPGData.h"
#include "tests/selection/selection_fixtures.h"

namespace zedra::test {
namespace {

// Repaints as the grid does on every update notice: the text of each shared name.
class TRepaintingView {
 public:
  explicit TRepaintingView(TPGDataList& list) : List(list) {
    list.OnGridUpdate = TNotifyEvent::Of(this, [this](TObject*) { Repaint(); });
  }

  void Repaint() {
    ++Updates;
    Texts.clear();
    for (int i = 0; i < List.GetPropertyCount(); ++i)
      Texts.push_back(List.PropertyValueByName(List.GetCommonProperties()->Get(i)));
  }

  TPGDataList& List;
  int Updates = 0;
  std::vector<std::string> Texts;
};

std::vector<TObject*> Selected(const TPGDataList& list) {
  std::vector<TObject*> objects;
  for (int i = 0; i < list.Count(); ++i) objects.push_back(list.Items(i)->GetCurrentObject());
  return objects;
}

struct TDestroyedCase {
  const char* Name;
  int32_t Tag;
  bool MultiSelect;
};

class DestroyedComponent : public testing::TestWithParam<TDestroyedCase> {};

TEST_P(DestroyedComponent, LeavesTheSelection) {
  TWidget first, last;
  auto doomed = std::make_unique<TRefuser>();
  doomed->SetTag(GetParam().Tag);
  TPGDataList list;
  TRepaintingView view(list);
  list.SetMultiSelect(true);
  for (TObject* object : std::vector<TObject*>{&first, doomed.get(), &last}) list.AddObject(object);
  list.SetMultiSelect(GetParam().MultiSelect);
  ASSERT_EQ(list.GetCommonProperties()->IndexOf("Top"), -1);  // the refuser has no Top

  doomed.reset();

  EXPECT_EQ(Selected(list), (std::vector<TObject*>{&first, &last}));
  EXPECT_NE(list.GetCommonProperties()->IndexOf("Top"), -1);
  EXPECT_EQ(view.Updates, 1);
  EXPECT_EQ(view.Texts.size(), size_t(list.GetPropertyCount()));
}

INSTANTIATE_TEST_SUITE_P(
    Selection, DestroyedComponent,
    testing::Values(TDestroyedCase{"Plain", 0, true}, TDestroyedCase{"Protected", 1, true},
                    TDestroyedCase{"AfterMultiSelectWasSwitchedOff", 0, false}),
    [](const testing::TestParamInfo<TDestroyedCase>& info) { return std::string(info.param.Name); });

TEST(FreeNotification, LastSelectedComponentDestroyedEmptiesTheSelection) {
  auto only = std::make_unique<TWidget>();
  TPGDataList list;
  TRepaintingView view(list);
  list.AddObject(only.get());

  only.reset();

  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetPropertyCount(), 0);
  EXPECT_EQ(view.Updates, 1);
}

// Destroying an owner destroys its components too; every repaint on the way reads live objects only.
TEST(FreeNotification, DestroyedOwnerTakesItsSelectedComponentsAlong) {
  TWidget bystander;
  auto owner = std::make_unique<TWidget>();
  auto* child = new TWidget(owner.get());
  TPGDataList list;
  TRepaintingView view(list);
  list.SetMultiSelect(true);
  list.AddObject(owner.get());
  list.AddObject(&bystander);
  list.AddObject(child);

  owner.reset();

  EXPECT_EQ(Selected(list), std::vector<TObject*>{&bystander});
  EXPECT_GE(view.Updates, 1);
}

TEST(FreeNotification, DeselectedComponentsAreForgotten) {
  TWidget stays;
  auto toggled = std::make_unique<TWidget>();
  auto deleted = std::make_unique<TWidget>();
  TPGDataList list;
  TRepaintingView view(list);
  list.SetMultiSelect(true);
  for (TObject* object : std::vector<TObject*>{&stays, toggled.get(), deleted.get()}) list.AddObject(object);
  list.AddObject(toggled.get());
  ASSERT_TRUE(list.DeleteThisObject(list.Items(1)));
  ASSERT_EQ(view.Updates, 1);

  toggled.reset();
  deleted.reset();

  EXPECT_EQ(view.Updates, 1);
  EXPECT_EQ(Selected(list), std::vector<TObject*>{&stays});
}

TEST(FreeNotification, ComponentOutlivesTheList) {
  TWidget widget;
  {
    TPGDataList list;
    list.AddObject(&widget);
  }
  auto later = std::make_unique<TPGDataList>();
  later->AddObject(&widget);
  later.reset();
  SUCCEED();  // the widget's destruction at the end must not reach either freed list
}

TEST(FreeNotification, ComponentSelectedInTwoLists) {
  auto widget = std::make_unique<TWidget>();
  TPGDataList one, two;
  TRepaintingView viewOne(one), viewTwo(two);
  one.AddObject(widget.get());
  two.AddObject(widget.get());

  widget.reset();

  EXPECT_EQ(one.Count(), 0);
  EXPECT_EQ(two.Count(), 0);
  EXPECT_EQ(viewOne.Updates, 1);
  EXPECT_EQ(viewTwo.Updates, 1);
}

}  // namespace
}  // namespace zedra::test
