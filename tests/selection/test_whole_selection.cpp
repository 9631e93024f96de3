// A whole selection set at once, and the value texts that the selection finds its values for once:
// they show what the objects hold at every call, whichever kind compares them.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/untProp.h"
#include "platform/rtl/typinfo.h"
#include "selection/untPGData.h"
#include "tests/selection/selection_fixtures.h"

namespace zedra::test {
namespace {

ZEDRA_ENUM(TShade, shLight, shDark)
ZEDRA_SET(TShades, TShade)

// One property of each way the selection compares values: integers, Booleans, enumerations, sets
// (a set's storage holds bits that no element names), strings, and floats by their texts.
class TMixed : public TPersistent {
  ZEDRA_CLASS(TMixed, TPersistent)

 public:
  int32_t Count = 1;
  bool Flag = true;
  TShade Shade = shDark;
  TShades Shades{shLight};
  std::string Caption = "same";
  double Ratio = 0.5;
};

}  // namespace

ZEDRA_PUBLISH(TMixed, "test_whole_selection") {
  p.Prop("Count", &TMixed::Count, &TMixed::Count);
  p.Prop("Flag", &TMixed::Flag, &TMixed::Flag);
  p.Prop("Shade", &TMixed::Shade, &TMixed::Shade);
  p.Prop("Shades", &TMixed::Shades, &TMixed::Shades);
  p.Prop("Caption", &TMixed::Caption, &TMixed::Caption);
  p.Prop("Ratio", &TMixed::Ratio, &TMixed::Ratio);
}

namespace {

std::vector<TObject*> Selected(const TPGDataList& list) {
  std::vector<TObject*> objects;
  for (int i = 0; i < list.Count(); ++i) objects.push_back(list.Items(i)->GetCurrentObject());
  return objects;
}

// A host's list of objects.
struct TObjects {
  TObjects(std::initializer_list<TObject*> objects) {
    for (TObject* object : objects) List.Add(object);
  }
  TList List;
};

// ---- SetAllSelectedObjects ---------------------------------------------------------------------

TEST(WholeSelection, TakesTheObjectsInOrderEachOnce) {
  TRecordA a;
  TRecordB b;
  TRecordC c;
  TPGDataList list;
  list.AddObject(&c);
  int notices = 0;
  list.OnGridUpdate = TNotifyEvent::Of(&list, [&](TObject*) { ++notices; });
  const TObjects objects{&a, &b, &a, &c, &b};
  list.SetAllSelectedObjects(&objects.List);
  EXPECT_EQ(Selected(list), (std::vector<TObject*>{&a, &b, &c}));
  EXPECT_EQ(list.GetCommonProperties()->GetCommaText(), "alpha");
  EXPECT_FALSE(list.GetMultiSelect());
  EXPECT_EQ(notices, 0);
}

TEST(WholeSelection, SharedNamesAgreeWithTheFullRecompute) {
  TRecordA a1, a2;
  TRecordB b;
  TPGDataList list;
  const TObjects objects{&a1, &b, &a2};
  list.SetAllSelectedObjects(&objects.List);
  const std::string names = list.GetCommonProperties()->GetCommaText();
  list.FindAllProperties();
  EXPECT_EQ(names, list.GetCommonProperties()->GetCommaText());
  EXPECT_EQ(names, "alpha,Beta,Zed");
}

TEST(WholeSelection, AnEmptyListEmptiesTheSelection) {
  TRecordA a;
  TPGDataList list;
  list.AddObject(&a);
  const TObjects none{};
  list.SetAllSelectedObjects(&none.List);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetPropertyCount(), 0);
}

TEST(WholeSelection, ANilItemIsRefusedAndChangesNothing) {
  TRecordA a, b;
  TPGDataList list;
  list.AddObject(&a);
  const TObjects objects{&b, nullptr};
  try {
    list.SetAllSelectedObjects(&objects.List);
    FAIL() << "a nil item was taken";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.what()).find("item 1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Selected(list), (std::vector<TObject*>{&a}));
  EXPECT_EQ(list.GetPropertyCount(), 5);
}

TEST(WholeSelection, ModeStaysAndAdditionsFollowIt) {
  TRecordA a, b, c;
  TPGDataList list;
  list.SetMultiSelect(true);
  const TObjects objects{&a, &b};
  list.SetAllSelectedObjects(&objects.List);
  list.AddObject(&c);
  list.AddObject(&a);  // toggles out
  EXPECT_TRUE(list.GetMultiSelect());
  EXPECT_EQ(Selected(list), (std::vector<TObject*>{&b, &c}));
}

// ---- value texts of found values ---------------------------------------------------------------

class FoundValues : public testing::Test {
 protected:
  TMixed Objects[3];
  TPGDataList List;

  void SetUp() override {
    const TObjects objects{&Objects[0], &Objects[1], &Objects[2]};
    List.SetAllSelectedObjects(&objects.List);
  }
  std::string Text(const char* name) const { return List.PropertyValueByName(name); }
};

TEST_F(FoundValues, FollowEveryDirectChangeOfTheObjects) {
  const struct {
    const char* Name;
    const char* Shared;
    void (*ChangeOne)(TMixed&);
    const char* AllChanged;
  } cases[] = {
      {"Count", "1", [](TMixed& o) { o.Count = 2; }, "2"},
      {"Flag", "True", [](TMixed& o) { o.Flag = false; }, "False"},
      {"Shade", "shDark", [](TMixed& o) { o.Shade = shLight; }, "shLight"},
      {"Shades", "[shLight]", [](TMixed& o) { o.Shades = TShades{shDark}; }, "[shDark]"},
      {"Caption", "same", [](TMixed& o) { o.Caption = "other"; }, "other"},
      {"Ratio", "0.50", [](TMixed& o) { o.Ratio = 0.25; }, "0.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Text(c.Name), c.Shared);
    c.ChangeOne(Objects[1]);
    EXPECT_EQ(Text(c.Name), "");
    c.ChangeOne(Objects[0]);
    c.ChangeOne(Objects[2]);
    EXPECT_EQ(Text(c.Name), c.AllChanged);
  }
}

// Floats compare by their texts, which round: values that differ beyond two digits show as one.
TEST_F(FoundValues, FloatsThatShowTheSameTextAreShared) {
  Objects[1].Ratio = 0.501;
  EXPECT_EQ(Text("Ratio"), "0.50");
}

// A set's text names the members of its element's range; bits beyond them, which its storage can
// hold, do not show, so masks that differ only there show one text.
TEST_F(FoundValues, SetsCompareAsTheirTextsDo) {
  const struct {
    uint32_t Masks[3];
    const char* Text;
  } cases[] = {
      {{0b001, 0b001, 0b001}, "[shLight]"},
      {{0b101, 0b1001, 0b10001}, "[shLight]"},
      {{0b000, 0b100, 0b1000}, "[]"},
      {{0b011, 0b111, 0b011}, "[shLight,shDark]"},
      {{0b001, 0b011, 0b001}, ""},
      {{0b010, 0b010, 0b000}, ""},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i) Objects[i].Shades = TShades::FromMask(c.Masks[i]);
    std::string texts[3];
    for (int i = 0; i < 3; ++i) texts[i] = List.Items(i)->GetHolder()->PropertyValueByName("Shades")->GetPropertyValue();
    SCOPED_TRACE(texts[0] + " " + texts[1] + " " + texts[2]);
    EXPECT_EQ(Text("Shades"), texts[0] == texts[1] && texts[1] == texts[2] ? texts[0] : "");
    EXPECT_EQ(Text("Shades"), c.Text);
  }
}

// An entry's holder that the host binds anew is read anew: its old values are gone.
TEST_F(FoundValues, AHolderBoundAnewShowsItsNewObject) {
  EXPECT_EQ(Text("Count"), "1");
  TMixed other;
  other.Count = 1;
  other.Caption = "other";
  List.Items(1)->GetHolder()->SetCurrentObject(&other);
  EXPECT_EQ(Text("Caption"), "");
  other.Caption = "same";
  EXPECT_EQ(Text("Caption"), "same");
  List.Items(1)->GetHolder()->SetCurrentObject(&Objects[1]);
}

TEST_F(FoundValues, AnEditReachesEveryEntryAndIsShown) {
  List.ChangeProperty("Count", "7");
  for (const TMixed& o : Objects) EXPECT_EQ(o.Count, 7);
  EXPECT_EQ(Text("Count"), "7");
  List.AddObject(nullptr);
  EXPECT_EQ(Text("Count"), "");
}

}  // namespace
}  // namespace zedra::test
