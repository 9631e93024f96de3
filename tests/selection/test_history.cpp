// The selection's change history: one step per write however many objects it reached, undone
// and redone exactly, bounded, and never replaying a change whose object the host has freed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/typinfo.h"
#include "selection/untHistory.h"
#include "selection/untPGData.h"
#include "tests/selection/selection_fixtures.h"

namespace zedra::test {

// A component with a position, a caption, an owned sub-object and a reference that it drops
// when the component referred to is freed, as the class library's references do.
class TPart : public TComponent {
  ZEDRA_CLASS(TPart, TComponent)

  explicit TPart(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

  int32_t GetLeft() const { return Left; }
  void SetLeft(int32_t Value) { Left = Value; }
  const std::string& GetCaption() const { return Caption; }
  void SetCaption(const std::string& Value) { Caption = Value; }
  TSub* GetSub() const { return Sub.get(); }
  // Copies the contents of Value into the owned Sub. The object behind GetSub stays the same one,
  // and the caller keeps its own.
  void SetSub(TSub* Value) { Sub->Assign(Value); }
  TPart* GetLink() const { return Link; }
  void SetLink(TPart* Value) {
    // The old target has to forget this part before the link moves on, or its destruction would
    // still be reported here for a link that no longer exists. Null as Value just clears the link.
    if (Link != nullptr) Link->RemoveFreeNotification(this);
    Link = Value;
    if (Link != nullptr) Link->FreeNotification(this);
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    // Removals of components other than the link can arrive here too, hence the comparison. The
    // deletion tests build on this: freeing a sets b's Link to null, and Undo has to bring it
    // back.
    if (Operation == opRemove && AComponent == Link) Link = nullptr;
  }

 private:
  int32_t Left = 0;
  std::string Caption;
  std::unique_ptr<TSub> Sub = std::make_unique<TSub>();
  TPart* Link = nullptr;
};

ZEDRA_PUBLISH(TPart, "test_history") {
  p.Prop("Left", &TPart::GetLeft, &TPart::SetLeft)
      .Prop("Caption", &TPart::GetCaption, &TPart::SetCaption)
      .Prop("Sub", &TPart::GetSub, &TPart::SetSub)
      .Prop("Link", &TPart::GetLink, &TPart::SetLink);
}

namespace {

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A list's history starts switched off, so nothing would be recorded without this call.
    History()->SetActive(true);
    for (const char* name : {"a", "b", "c"}) {
      auto* part = new TPart(&owner);
      part->SetName(name);
    }
  }

  TPGHistory* History() { return list.GetHistory(); }
  // Looks the part up by name on each call, so a test gets null while the part is deleted and the
  // new object once an undo has made it again. The cast is unchecked: use it only for names given
  // to a TPart.
  TPart* Part(const std::string& AName) const { return static_cast<TPart*>(owner.FindComponent(AName)); }
  void Select(std::initializer_list<const char*> ANames) {
    list.SetMultiSelect(true);
    // Null empties the selection first. Adding an object that is already selected would take it
    // out, so Select({"a"}) followed by Select({"a", "b"}) would otherwise end with b alone.
    list.AddObject(nullptr);
    for (const char* name : ANames) list.AddObject(Part(name));
  }

  // Declared before the list, so it is destroyed after it: the list goes while the parts it
  // selected still exist.
  TComponent owner;
  TPGDataList list;
};

TEST_F(HistoryTest, IsOffUntilTheHostTurnsItOn) {
  TPGDataList fresh;
  EXPECT_FALSE(fresh.GetHistory()->GetActive());
  TPart part;
  fresh.AddObject(&part);
  fresh.ChangeProperty("Left", "5");
  EXPECT_FALSE(fresh.GetHistory()->CanUndo());
}

TEST_F(HistoryTest, OneEditOfThreeObjectsIsOneStepUndoneAndRedoneForAll) {
  Part("a")->SetLeft(1);
  Part("b")->SetLeft(2);
  Part("c")->SetLeft(3);
  Select({"a", "b", "c"});
  int updates = 0;
  // Counts from before the edit. The edit itself raises no update, so the count is 1 after Undo
  // and 2 after Redo.
  list.OnGridUpdate = TNotifyEvent::Of(this, [&updates](TObject*) { ++updates; });

  list.ChangeProperty("Left", "40");
  ASSERT_EQ(History()->UndoCount(), 1);
  EXPECT_EQ(History()->UndoCaption(), "Change Left");

  History()->Undo();
  EXPECT_EQ(Part("a")->GetLeft(), 1);
  EXPECT_EQ(Part("b")->GetLeft(), 2);
  EXPECT_EQ(Part("c")->GetLeft(), 3);
  EXPECT_EQ(updates, 1) << "the grid follows the step";
  EXPECT_FALSE(History()->CanUndo());
  ASSERT_TRUE(History()->CanRedo());

  History()->Redo();
  for (const char* name : {"a", "b", "c"}) EXPECT_EQ(Part(name)->GetLeft(), 40) << name;
  EXPECT_EQ(updates, 2);
}

TEST_F(HistoryTest, AnEditThatChangesNothingLeavesNoStep) {
  // Written directly on the part, not through the list, so it leaves no step of its own and the
  // history is still empty before the edit.
  Part("a")->SetCaption("same");
  Select({"a"});
  list.ChangeProperty("Caption", "same");
  EXPECT_FALSE(History()->CanUndo());
}

TEST_F(HistoryTest, AWriteThroughTwoSubObjectsIsOneStepThatComesBack) {
  auto* a = new TNested(&owner);
  auto* b = new TNested(&owner);
  list.SetMultiSelect(true);
  list.AddObject(a);
  list.AddObject(b);
  list.ChangePropertyAtPath({"Nest", "Sub", "Size"}, "12");
  ASSERT_EQ(History()->UndoCount(), 1);

  History()->Undo();
  EXPECT_EQ(a->GetNest()->GetSub()->GetSize(), 0);
  EXPECT_EQ(b->GetNest()->GetSub()->GetSize(), 0);
  History()->Redo();
  EXPECT_EQ(a->GetNest()->GetSub()->GetSize(), 12);
  EXPECT_EQ(b->GetNest()->GetSub()->GetSize(), 12);
}

TEST_F(HistoryTest, SubPropertiesSubObjectsAndReferencesComeBack) {
  Select({"a", "b"});
  // Gives the two objects different old sizes, 7 and 0, so the undo must restore each object's own
  // value and not one shared value.
  Part("a")->GetSub()->SetSize(7);
  list.ChangeClassWithNameProperty("Sub", "Size", "12");
  list.ChangeTComponentProperty("Link", Part("c"));
  Part("a")->GetSub()->SetCaption("copied");
  // Copies the first object's Sub to the others, which is how b gets the caption that was written
  // directly on a.
  list.ChangeClassProperty("Sub");
  ASSERT_EQ(History()->UndoCount(), 3);
  EXPECT_EQ(Part("b")->GetSub()->GetCaption(), "copied");

  // Steps come back newest first: the copied Sub, then the link, then the size.
  History()->Undo();
  EXPECT_EQ(Part("b")->GetSub()->GetCaption(), "");
  History()->Undo();
  EXPECT_EQ(Part("a")->GetLink(), nullptr);
  EXPECT_EQ(Part("b")->GetLink(), nullptr);
  History()->Undo();
  EXPECT_EQ(Part("a")->GetSub()->GetSize(), 7);
  EXPECT_EQ(Part("b")->GetSub()->GetSize(), 0);

  History()->Redo();
  History()->Redo();
  EXPECT_EQ(Part("b")->GetSub()->GetSize(), 12);
  EXPECT_EQ(Part("b")->GetLink(), Part("c"));
}

TEST_F(HistoryTest, AWriteThatFailsHalfWayKeepsTheObjectsItChanged) {
  TRefuser refuser(&owner);
  Part("a")->SetLeft(1);
  list.SetMultiSelect(true);
  // The order matters: a is written before the refuser throws, so a already holds 9 and the step
  // must cover it although the call failed.
  list.AddObject(Part("a"));
  list.AddObject(&refuser);
  EXPECT_THROW(list.ChangeProperty("Left", "9"), EInvalidOperation);
  ASSERT_TRUE(History()->CanUndo());
  History()->Undo();
  EXPECT_EQ(Part("a")->GetLeft(), 1);
}

TEST_F(HistoryTest, AnObjectThatIsNoComponentLeavesTheActionOutOfTheHistory) {
  // Nothing tells the history when such an object is freed.
  TRecordC record;
  list.AddObject(&record);
  list.ChangeProperty("alpha", "4");
  EXPECT_FALSE(History()->CanUndo());
  // The record is a local and dies before the fixture's list, which would be left with a pointer
  // to it.
  list.AddObject(nullptr);
}

TEST_F(HistoryTest, TheDepthBoundsTheStepsAndTheOldestGoFirst) {
  Select({"a"});
  History()->SetDepth(2);
  // Three writes make the steps 0 to 1, 1 to 2 and 2 to 3. With a depth of 2 the first is dropped,
  // so two undos end at 1 and not at 0.
  for (const char* left : {"1", "2", "3"}) list.ChangeProperty("Left", left);
  EXPECT_EQ(History()->UndoCount(), 2);
  History()->Undo();
  History()->Undo();
  EXPECT_EQ(Part("a")->GetLeft(), 1);
  EXPECT_FALSE(History()->CanUndo());
  // Both steps are undone by now, and lowering the depth does not cut them: RedoCount stays 2. A
  // refused depth of 0 leaves the 1 in place.
  History()->SetDepth(1);
  EXPECT_EQ(History()->RedoCount(), 2);
  EXPECT_THROW(History()->SetDepth(0), EInvalidOperation);
  EXPECT_EQ(History()->GetDepth(), 1);
}

TEST_F(HistoryTest, ANewStepAfterAnUndoForgetsTheUndoneOnes) {
  Select({"a"});
  list.ChangeProperty("Left", "1");
  History()->Undo();
  list.ChangeProperty("Caption", "new");
  EXPECT_FALSE(History()->CanRedo());
  EXPECT_EQ(History()->UndoCount(), 1);
}

TEST_F(HistoryTest, AStepWhoseObjectTheHostFreesIsDroppedNotReplayed) {
  Select({"a"});
  list.ChangeProperty("Left", "5");
  Select({"a", "b"});
  list.ChangeProperty("Caption", "both");
  Select({"b"});
  list.ChangeProperty("Left", "6");
  // Moves b's Left step to the redo side, so that freeing b has to clear a step from each side:
  // the shared Caption step and this one. OnChange still fires just once for both.
  History()->Undo();
  ASSERT_EQ(History()->RedoCount(), 1);
  int changes = 0;
  History()->OnChange = TNotifyEvent::Of(this, [&changes](TObject*) { ++changes; });

  delete Part("b");
  EXPECT_EQ(History()->UndoCount(), 1) << "only the step of a alone stays";
  EXPECT_FALSE(History()->CanRedo());
  EXPECT_EQ(changes, 1);
  History()->Undo();
  EXPECT_EQ(Part("a")->GetLeft(), 0);
}

TEST_F(HistoryTest, ReferencesToAFreedObjectDropTheStepToo) {
  Select({"a"});
  // The part c is not the object changed here, only the new value of a's Link, yet a redo would
  // need it.
  list.ChangeTComponentProperty("Link", Part("c"));
  delete Part("c");
  EXPECT_FALSE(History()->CanUndo());
}

TEST_F(HistoryTest, OnlyTheOutermostRecordMakesAStep) {
  Select({"a", "b"});
  {
    // Each ChangeProperty inside the block joins this open record. The step is complete when the
    // record leaves the scope, and it carries this caption instead of "Change Left".
    TPGHistoryRecord action(History(), "Arrange");
    list.ChangeProperty("Left", "10");
    list.ChangeProperty("Caption", "x");
  }
  ASSERT_EQ(History()->UndoCount(), 1);
  EXPECT_EQ(History()->UndoCaption(), "Arrange");
  History()->Undo();
  EXPECT_EQ(Part("b")->GetLeft(), 0);
  EXPECT_EQ(Part("b")->GetCaption(), "");
}

// A deletion as a host does it: recorded around freeing the objects.
class DeletionTest : public HistoryTest {
 protected:
  void SetUp() override {
    // The base must run first, since it makes the parts. Then a gets one of each thing to restore:
    // plain values, a sub-object, a reference to it from b, and an owned child that refers to c.
    HistoryTest::SetUp();
    Part("a")->SetCaption("first");
    Part("a")->SetLeft(12);
    Part("a")->GetSub()->SetCaption("inner");
    Part("b")->SetLink(Part("a"));
    child = new TPart(Part("a"));
    child->SetName("child");
    child->SetLink(Part("c"));
  }
  void Delete(TComponent* AComponent) {
    TPGHistoryRecord record(History(), "Delete");
    // Must come before the delete, while the component is still alive. The record closes on
    // return, after the component has gone.
    record.WatchDeletion({AComponent});
    delete AComponent;
  }

  // Freed along with a. After a deletion, find the child by name through the new a, as the undo
  // makes another object.
  TPart* child = nullptr;
};

TEST_F(DeletionTest, UndoMakesTheComponentsAgainWithTheirPropertiesChildrenAndReferences) {
  Delete(Part("a"));
  ASSERT_EQ(Part("a"), nullptr);
  ASSERT_EQ(Part("b")->GetLink(), nullptr);
  ASSERT_EQ(History()->UndoCaption(), "Delete");

  History()->Undo();
  TPart* a = Part("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetCaption(), "first");
  EXPECT_EQ(a->GetLeft(), 12);
  EXPECT_EQ(a->GetSub()->GetCaption(), "inner");
  EXPECT_EQ(Part("b")->GetLink(), a) << "the reference to it is back";
  auto* restoredChild = static_cast<TPart*>(a->FindComponent("child"));
  ASSERT_NE(restoredChild, nullptr);
  EXPECT_EQ(restoredChild->GetLink(), Part("c"));

  History()->Redo();
  EXPECT_EQ(Part("a"), nullptr);
  EXPECT_EQ(Part("b")->GetLink(), nullptr);
  History()->Undo();
  EXPECT_EQ(Part("b")->GetLink(), Part("a"));
}

TEST_F(DeletionTest, EarlierStepsReachTheComponentThatTheUndoMadeAgain) {
  Select({"a"});
  list.ChangeProperty("Left", "30");
  list.AddObject(nullptr);
  Delete(Part("a"));
  ASSERT_EQ(History()->UndoCount(), 2) << "the deletion drops no step of what it deleted";

  // The first undo makes a again with Left 30, the second takes the new object back to 12.
  History()->Undo();
  History()->Undo();
  EXPECT_EQ(Part("a")->GetLeft(), 12);
  History()->Redo();
  EXPECT_EQ(Part("a")->GetLeft(), 30);
}

TEST_F(DeletionTest, AComponentThatTheHostSparesStaysOutOfTheStep) {
  {
    TPGHistoryRecord record(History(), "Delete");
    // Both are watched but only c is freed. Undo must make just c again, so the owner has three
    // components and no second a; child belongs to a and is not counted.
    record.WatchDeletion({Part("a"), Part("c")});
    delete Part("c");
  }
  History()->Undo();
  EXPECT_EQ(owner.ComponentCount(), 3);
  EXPECT_NE(Part("c"), nullptr);
  EXPECT_EQ(child->GetLink(), Part("c"));
}

TEST_F(DeletionTest, AnUndoneDeletionWhoseReferrerTheHostFreesIsDropped) {
  Delete(Part("a"));
  // Undoing the deletion would have to set b's Link again, so the step cannot outlive b.
  delete Part("b");
  EXPECT_FALSE(History()->CanUndo());
}

}  // namespace
}  // namespace zedra::test
