// The commands that act on every selected control, as a person drives them: dragging the whole
// selection by one of its controls, the alignment commands of the handle menu, the refresh after
// a toggle-out, and drags that end without their release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "tests/selection/blocks_fixture.h"

namespace zedra::test {
namespace {

// Copies the rectangles, so a later comparison still has the old bounds after the controls have
// moved or been freed.
std::vector<TRect> BoundsOf(const std::vector<TControl*>& controls) {
  std::vector<TRect> bounds;
  for (const TControl* c : controls) bounds.push_back(c->GetBoundsRect());
  return bounds;
}

// The expected overlay: one frame per rectangle, 2 pixels thick, in the same order as the
// selection.
std::vector<TOverlayFrame> FramesAt(const std::vector<TRect>& rects) {
  std::vector<TOverlayFrame> frames;
  for (const TRect& r : rects) frames.push_back({r, 2});
  return frames;
}

// Moves opposite edges by the same amount, so the size stays; a negative dy moves the rectangle
// up.
TRect Shifted(TRect r, int dx, int dy) { return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy); }

class GroupDragTest : public BlocksTest {
 public:
  void SetUp() override {
    // The base set-up comes first because AddPanel needs the form and the surface it creates.
    BlocksTest::SetUp();
    a = AddPanel(20, 30, 100, 50);
    b = AddPanel(150, 40, 60, 30);
    c = AddPanel(40, 150, 80, 40);
    // The order matters: a is the first selected control and so the reference for alignment, and
    // frames are listed as a, b, c. Multi-select mode is off afterwards.
    Select({a, b, c});
  }
  std::vector<TControl*> All() const { return {a, b, c}; }
  TPanel* a = nullptr;
  TPanel* b = nullptr;
  TPanel* c = nullptr;
};

TEST_F(GroupDragTest, ThreeControlsMoveTogetherOnlyAtTheRelease) {
  const std::vector<TRect> before = BoundsOf(All());
  Press(b, 10, 10);
  EXPECT_TRUE(HandlesHidden(a) && HandlesHidden(b) && HandlesHidden(c));
  EXPECT_EQ(surface->OverlayFrames(), FramesAt(before));
  Move(b, 18, 7);
  Move(b, 25, 5);
  std::vector<TRect> moved;
  // The shift is the last pointer position less the press position: 25 - 10 = 15 across and 5 - 10
  // = -5 down. The stop at (18, 7) adds nothing, because b itself has not moved and its
  // coordinates still count from the same corner.
  for (const TRect& r : before) moved.push_back(Shifted(r, 15, -5));
  EXPECT_EQ(surface->OverlayFrames(), FramesAt(moved)) << "the frames follow the pointer";
  EXPECT_EQ(BoundsOf(All()), before) << "nothing moves while the button is held";
  EXPECT_EQ(gridUpdates, 0);
  Release(b, 25, 5);
  EXPECT_EQ(BoundsOf(All()), moved);
  EXPECT_EQ(gridUpdates, 1);
  EXPECT_TRUE(surface->OverlayFrames().empty());
  EXPECT_TRUE(HandlesShown(a) && HandlesShown(b) && HandlesShown(c));
  // Panel c went from (40, 150) to (55, 145). Handle 0 is 5 pixels wide and centred on that
  // corner, so it starts 2 pixels before it, at (53, 143).
  EXPECT_EQ(Handle(c, 0)->GetBoundsRect(), Bounds(53, 143, 5, 5));
}

TEST_F(GroupDragTest, APressAndReleaseWithoutAMoveKeepsTheBoundsAndRefreshesTheGrid) {
  const std::vector<TRect> before = BoundsOf(All());
  Click(a, 10, 10);
  EXPECT_EQ(BoundsOf(All()), before);
  // A press and release counts as a finished drag even without movement, hence one grid update.
  EXPECT_EQ(gridUpdates, 1);
  EXPECT_TRUE(surface->OverlayFrames().empty());
}

TEST_F(GroupDragTest, AMoveWithoutTheButtonDoesNothing) {
  Move(a, 10, 10);
  Move(a, 40, 20);
  EXPECT_TRUE(surface->OverlayFrames().empty());
  EXPECT_TRUE(HandlesShown(a));
  EXPECT_EQ(gridUpdates, 0);
}

TEST_F(GroupDragTest, ARightClickGivesTheSameBoundsAndOpensTheMenu) {
  const std::vector<TRect> before = BoundsOf(All());
  bool opened = false;
  // The handler is set before the click because the menu opens and is answered while RightClick
  // runs.
  WhenPopup([&] {
    opened = true;
    EXPECT_TRUE(surface->OverlayFrames().empty()) << "no frame stays under the menu";
    ChooseMenuItem("All same Top");
  });
  RightClick(c, 10, 10);
  EXPECT_TRUE(opened);
  // All same Top takes the top of a, the first selected control, although the menu was opened on
  // c: b goes from 40 to 30 and c from 150 to 30.
  EXPECT_EQ(b->GetTop(), 30);
  EXPECT_EQ(c->GetTop(), 30);
  EXPECT_EQ(a->GetBoundsRect(), before[0]);
  EXPECT_EQ(Handle(c, 0)->GetTop(), 28) << "the handles follow the alignment";
}

// The frames are inverted pixels on the surface, above the windows of its child controls too.
TEST_F(GroupDragTest, TheFramesPixelsShowDuringTheDragAndGoAfterIt) {
  // Pixels hold red in the lowest byte. Inverting red gives 0xFFFF00, and inverting white gives 0,
  // the black expected at the right edge below.
  const uint32_t red = 0x0000FF, inverted = 0xFFFF00, white = 0xFFFFFF;
  ASSERT_EQ(TScreenImage(surface).At(20, 60), red);
  Press(a, 10, 10);
  Move(a, 20, 10);
  {
    TScreenImage shown(surface);
    // Panel a starts at 20 and the pointer moved 10, so the frame covers columns 30 and 31. Its
    // right edge ends at 30 + 100 = 130, exclusive, which makes 129 its last column; the panel,
    // still in place, ends before 120.
    EXPECT_EQ(shown.At(30, 60), inverted) << "the moved frame's left edge, over panel a";
    EXPECT_EQ(shown.At(31, 60), inverted);
    EXPECT_EQ(shown.At(32, 60), red) << "the inside stays";
    EXPECT_EQ(shown.At(129, 60), 0x000000u) << "its right edge, over the white surface";
    EXPECT_EQ(shown.At(20, 60), red) << "the frame left the control's own outline";
  }
  Release(a, 20, 10);
  TScreenImage after(surface);
  EXPECT_EQ(after.At(30, 60), red);
  EXPECT_EQ(after.At(129, 60), red) << "the panel itself moved there";
  // The panel now starts at column 30, so column 25 shows the bare surface again.
  EXPECT_EQ(after.At(25, 60), white);
}

TEST_F(GroupDragTest, NoControlIsRepaintedWhileTheFramesMove) {
  auto* watched = new TCountingPanel(form.get());
  watched->SetParent(surface);
  watched->SetBounds(10, 10, 380, 280);
  // Behind the three panels but as large as nearly the whole surface, this panel lies under all
  // the frames, so a repaint caused by moving them would show in its count.
  watched->SendToBack();
  ProcessEvents();
  Press(a, 10, 10);
  // Paints caused by the press, such as those from hiding the handles, must be done before the
  // count is taken as the baseline.
  ProcessEvents();
  const int paints = watched->Paints;
  for (int i = 1; i <= 10; ++i) Move(a, 10 + i, 10 + i);
  ProcessEvents();
  EXPECT_EQ(watched->Paints, paints);
  Release(a, 20, 20);
}

// End is a plain function pointer, so the lambdas below can't capture and get the running fixture
// as an argument. Name becomes part of the test's name.
struct TCancelCase {
  const char* Name;
  void (*End)(GroupDragTest&);
};

class DragEndedWithoutRelease : public GroupDragTest, public ::testing::WithParamInterface<TCancelCase> {};

TEST_P(DragEndedWithoutRelease, ErasesEveryFrameAndMovesNothing) {
  const std::vector<TRect> before = BoundsOf(All());
  Press(b, 10, 10);
  Move(b, 30, 20);
  ASSERT_EQ(surface->OverlayFrames().size(), 3u);
  GetParam().End(*this);
  EXPECT_TRUE(surface->OverlayFrames().empty());
  EXPECT_EQ(TScreenImage(surface).At(20, 60), 0x0000FFu) << "no inverted pixel stays";
  // The button comes up where the pointer was: b starts at (150, 40) and was dragged to its own
  // (30, 20), giving (180, 60). The release goes to the surface because b may be gone, and it must
  // not complete the cancelled move.
  Release(surface, 180, 60);
  EXPECT_TRUE(surface->OverlayFrames().empty());
  for (int i = 0; i < 3; ++i) {
    // In the case that frees b, its entry in All() is null and has to be skipped. The loop goes by
    // index so that the others still pair with their old bounds.
    if (list.IsObjectInList(All()[size_t(i)]) == -1) continue;
    EXPECT_EQ(All()[size_t(i)]->GetBoundsRect(), before[size_t(i)]) << i;
    EXPECT_TRUE(HandlesShown(All()[size_t(i)])) << i;
  }
}

// Escape is sent to the edit because it holds the keyboard focus. The last case sets the fixture's
// pointer to null as it deletes the control, so All() does not return a dangling one.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DragEndedWithoutRelease,
    ::testing::Values(
        TCancelCase{"Escape", [](GroupDragTest& t) { KeyPress(t.keyboard, VK_ESCAPE); }},
        TCancelCase{"CaptureTakenAway", [](GroupDragTest& t) { t.b->Perform(WM_CANCELMODE, 0, 0); }},
        TCancelCase{"ADialogShows",
                    [](GroupDragTest&) {
                      TForm dialog(nullptr);
                      // ShowModal does not return until the dialog has a result, so the handler
                      // that sets one must be in place first.
                      WhenModal([](TCustomForm* f) { f->SetModalResult(mrCancel); });
                      dialog.ShowModal();
                    }},
        TCancelCase{"TheWindowIsDeactivated", [](GroupDragTest&) { ActivateAnotherWindow(); }},
        TCancelCase{"ThePressedControlIsFreed", [](GroupDragTest& t) { delete std::exchange(t.b, nullptr); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GroupDragTest, AnotherControlFreedDuringTheDragTakesItsFrameAndTheRestMoves) {
  const TRect aBefore = a->GetBoundsRect();
  Press(b, 10, 10);
  Move(b, 20, 20);
  delete std::exchange(c, nullptr);
  // The frame of c goes at once, without waiting for the release. Two controls remain selected,
  // which makes 2 x 8 = 16 handles at the end.
  EXPECT_EQ(surface->OverlayFrames().size(), 2u);
  Release(b, 20, 20);
  EXPECT_EQ(a->GetBoundsRect(), Shifted(aBefore, 10, 10));
  EXPECT_TRUE(surface->OverlayFrames().empty());
  EXPECT_EQ(HandlesOn(surface), 16);
}

TEST_F(BlocksTest, AFreedParentTakesTheDragAndItsHandlesAlong) {
  TPanel* box = AddPanel(10, 10, 300, 200);
  TPanel* a = AddPanel(20, 30, 100, 50, box);
  TPanel* b = AddPanel(150, 30, 60, 40, box);
  Select({a, b});
  Press(a, 10, 10);
  Move(a, 20, 20);
  // The form owns a and b, but the box is their parent, so freeing it takes both out of the
  // selection in the middle of their drag.
  delete box;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(surface->OverlayFrames().empty());
  EXPECT_EQ(HandlesOn(surface), 0);
  // The late release finds no drag to finish and no control to move.
  Release(surface, 40, 40);
}

TEST_F(BlocksTest, AFreedSelectedControlTakesItsHandlesWithIt) {
  TPanel* a = AddPanel(20, 30, 100, 50);
  TPanel* b = AddPanel(150, 30, 60, 40);
  Select({a, b});
  delete a;
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(HandlesOn(surface), 8);
  EXPECT_TRUE(HandlesShown(b));
}

TEST_F(BlocksTest, AToggleOutShowsTheOtherHandlesWithoutLeavingAFrame) {
  TPanel* a = AddPanel(20, 30, 100, 50);
  TPanel* b = AddPanel(150, 30, 60, 40);
  TPanel* c = AddPanel(40, 150, 80, 40);
  Select({a, b, c}, true);
  // With multi-select mode on, adding a control that is already selected takes it out again.
  list.AddObject(b);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(surface->OverlayFrames().empty()) << "regression: the refresh drew a frame per control";
  EXPECT_TRUE(HandlesShown(a) && HandlesShown(c));
  EXPECT_EQ(HandlesOn(surface), 16);
}

TEST_F(GroupDragTest, ControlsMovedByCodeDragFromWhereTheyAre) {
  c->SetLeft(60);
  Press(a, 10, 10);
  // The third frame belongs to c and starts from its present left of 60, not from the 40 it had
  // when it was selected.
  EXPECT_EQ(surface->OverlayFrames()[2], (TOverlayFrame{Rect(60, 150, 140, 190), 2}));
  Move(a, 15, 10);
  Release(a, 15, 10);
  // 60 plus the drag of 15 - 10 = 5 gives 65; from the old position it would be 45.
  EXPECT_EQ(c->GetLeft(), 65) << "regression: it jumped back to where it was selected";
}

TEST_F(GroupDragTest, AToggleOutKeepsTheOthersWhereTheCodeMovedThem) {
  // The fixture leaves multi-select mode off, and the toggle-out of b needs it on.
  list.SetMultiSelect(true);
  c->SetLeft(60);
  list.AddObject(b);
  EXPECT_EQ(c->GetLeft(), 60) << "regression: the refresh gave it its old bounds back";
  EXPECT_EQ(Handle(c, 0)->GetLeft(), 58);
}

struct TAlignCase {
  const char* Caption;
  TRect Second;  // left, top, width, height after the command
};

class AlignFromTheSecondMenu : public BlocksTest, public ::testing::WithParamInterface<TAlignCase> {};

TEST_P(AlignFromTheSecondMenu, TakesTheFirstSelectedControlAsReference) {
  TPanel* first = AddPanel(10, 20, 100, 50);
  TPanel* second = AddPanel(150, 90, 30, 40);
  Select({first, second});
  WhenPopup([] { ChooseMenuItem(GetParam().Caption); });
  RightClick(second, 5, 5);
  const TRect& r = GetParam().Second;
  // The expected rectangle carries width and height in Right and Bottom, so Bounds has to turn it
  // into real edges first.
  EXPECT_EQ(second->GetBoundsRect(), Bounds(r.Left, r.Top, r.Right, r.Bottom));
  EXPECT_EQ(first->GetBoundsRect(), Bounds(10, 20, 100, 50));
  // The stored drag rectangle has to follow the command too, as it must match where the control
  // now stands.
  EXPECT_EQ(BlocksOf(second)->GetDragRect(), second->GetBoundsRect());
}

// The expected values come from the first panel at (10, 20), sized 100 by 50. For the right sides,
// its edge is 10 + 100 = 110, and the second panel is 30 wide, so its left becomes 110 - 30 = 80.
INSTANTIATE_TEST_SUITE_P(Blocks, AlignFromTheSecondMenu,
                         ::testing::Values(TAlignCase{"All same Top", Rect(150, 20, 30, 40)},
                                           TAlignCase{"All same Left", Rect(10, 90, 30, 40)},
                                           TAlignCase{"Align right sides", Rect(80, 90, 30, 40)},
                                           TAlignCase{"All same Width", Rect(150, 90, 100, 40)},
                                           TAlignCase{"All same Height", Rect(150, 90, 30, 50)}),
                         [](const auto& info) {
                           std::string name;
                           // Test names may not contain spaces, so "All same Top" becomes
                           // AllsameTop.
                           for (const char ch : std::string(info.param.Caption))
                             if (ch != ' ') name += ch;
                           return name;
                         });

TEST_F(BlocksTest, AlignmentWithANonVisualFirstEntryLeavesTheLayout) {
  TComponent nonVisual(nullptr);
  TPanel* a = AddPanel(20, 30, 100, 50);
  TPanel* b = AddPanel(150, 30, 60, 40);
  Select({&nonVisual, a, b});
  // The first entry is the reference, and a plain component has no position or size to give, so
  // each of the five commands leaves the panels alone.
  for (TSomeConst command : {scLeft, scTop, scRight, scWidth, scHeight}) list.ControlTheSameCoord(command);
  EXPECT_EQ(a->GetBoundsRect(), Bounds(20, 30, 100, 50));
  EXPECT_EQ(b->GetBoundsRect(), Bounds(150, 30, 60, 40));
  // The local component is destroyed when this body ends, before TearDown clears the list, so the
  // selection is dropped while the component still exists.
  list.ClearAll();
}

TEST_F(BlocksTest, EditsOfTheBoundsPlaceTheHandlesAgain) {
  TPanel* a = AddPanel(20, 30, 100, 50);
  TPanel* b = AddPanel(150, 30, 60, 40);
  Select({a, b});
  // The one write reaches both panels. Their handles land at 30 - 2 = 28, and b, 60 wide and 40
  // high, gets a drag rectangle that ends at 90 and 70.
  list.ChangeProperty("Left", "30");
  EXPECT_EQ(Handle(a, 0)->GetLeft(), 28);
  EXPECT_EQ(Handle(b, 0)->GetLeft(), 28);
  EXPECT_EQ(BlocksOf(b)->GetDragRect(), Rect(30, 30, 90, 70));
}

TEST_F(BlocksTest, SelectingASecondControlGivesTheFirstItsEventsBack) {
  TPanel* a = AddPanel(20, 30, 100, 50);
  TPanel* b = AddPanel(150, 30, 60, 40);
  const TNotifyEvent click = TNotifyEvent::Of(this, [](TObject*) {});
  a->OnClick = click;
  Select({a});
  // Multi-select mode is off, so b replaces a in the selection instead of joining it; the 8
  // handles left are those of b.
  list.AddObject(b);
  // A selected control's events are taken over for the time of the selection, so its own OnClick
  // must be back once it is deselected.
  EXPECT_TRUE(a->OnClick == click);
  EXPECT_EQ(HandlesOn(surface), 8);
  EXPECT_TRUE(HandlesShown(b));
}

}  // namespace
}  // namespace zedra::test
