// The grab handles as a person meets them: eight handles around a selected control, resizing by a
// handle through an inverted frame, the control's own events out of action while it is selected
// and back afterwards, the handle menu, and a click in multi-select mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "tests/selection/blocks_fixture.h"

namespace zedra::test {
namespace {

// The handles' cursors, clockwise from the top-left corner.
constexpr TCursor kHandleCursors[8] = {crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE,
                                       crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE};

// The index i counts clockwise from the top-left corner and picks both the place and the cursor.
// Each 5 by 5 handle is centred by taking off 5 / 2 = 2 pixels, so the corner at (120, 80) gives
// (118, 78) and the middle of the top edge gives 20 + 50 - 2 = 68.
TEST_F(BlocksTest, EightHandlesSurroundTheControlWithTheirCursors) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  Select({panel});
  const TPoint expected[8] = {{18, 28}, {68, 28}, {118, 28}, {118, 53}, {118, 78}, {68, 78}, {18, 78}, {18, 53}};
  for (int i = 0; i < 8; ++i) {
    TShape* handle = Handle(panel, i);
    ASSERT_NE(handle, nullptr) << i;
    EXPECT_EQ(handle->GetParent(), surface) << i;
    EXPECT_EQ(handle->GetBoundsRect(), Bounds(expected[i].X, expected[i].Y, 5, 5)) << i;
    EXPECT_TRUE(handle->IsShowing()) << i;
    Move(handle, OnHandle(i).X, OnHandle(i).Y);
    EXPECT_EQ(ShownCursor(surface), kHandleCursors[i]) << "over handle " << i;
  }
}

// Halving drops the fraction: 7 / 2 is 3, so the top middle handle starts at 20 + 3 - 2 = 21, and
// 9 / 2 is 4, so the left middle one starts at 30 + 4 - 2 = 32. Rounding up would put them at 22
// and 33.
TEST_F(BlocksTest, TheMiddleHandlesOfANarrowControlSitAtItsHalfWidth) {
  TPanel* panel = AddPanel(20, 30, 7, 9);
  Select({panel});
  EXPECT_EQ(Handle(panel, 1)->GetLeft(), 21);
  EXPECT_EQ(Handle(panel, 7)->GetTop(), 32);
}

struct TResizeCase {
  const char* Name;
  int Handle;
  int DX, DY;
  TRect FrameBeforeRelease;  // as the drag rectangle holds it
  // Filled with Rect in the table, yet Right holds a width and Bottom a height, so it has to be
  // unpacked through Bounds and not compared with a bounds rectangle directly.
  TRect BoundsAfter;         // left, top, width, height
};

class ResizeByHandle : public BlocksTest, public ::testing::WithParamInterface<TResizeCase> {};

// Press, drag and release are separate steps so that the state in between can be checked. Only the
// release writes the new bounds, shows the handles again and sends the one update.
TEST_P(ResizeByHandle, GivesTheControlTheFramesBoundsAtTheRelease) {
  const TResizeCase& c = GetParam();
  TPanel* panel = AddPanel(20, 30, 100, 50);
  Select({panel});
  TShape* handle = Handle(panel, c.Handle);
  const TPoint p = OnHandle(c.Handle);
  Press(handle, p.X, p.Y);
  EXPECT_TRUE(HandlesHidden(panel));
  // Both moves are measured from the press, so the frame must follow the latest position and not
  // add the two up: for the bottom right case the right edge goes to 120 + 5 and then to 120 + 10,
  // not to 135.
  Move(handle, p.X + c.DX / 2, p.Y + c.DY / 2);
  Move(handle, p.X + c.DX, p.Y + c.DY);
  EXPECT_EQ(BlocksOf(panel)->GetDragRect(), c.FrameBeforeRelease);
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(20, 30, 100, 50)) << "nothing moves before the release";
  ASSERT_EQ(surface->OverlayFrames().size(), 1u);
  Release(handle, p.X + c.DX, p.Y + c.DY);
  const TRect& b = c.BoundsAfter;
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(b.Left, b.Top, b.Right, b.Bottom));
  EXPECT_TRUE(surface->OverlayFrames().empty());
  EXPECT_TRUE(HandlesShown(panel));
  EXPECT_EQ(Handle(panel, 0)->GetLeft(), b.Left - 2) << "the handles follow";
  EXPECT_EQ(gridUpdates, 1) << "the grid is refreshed once";
}

// A middle handle moves one edge only, so the sideways drag of the top middle changes nothing.
// Dragging the top left by 150 puts Left at 170, beyond Right at 120; the release puts the sides
// in order, which gives a control from 120 to 170. Pulling the right edge back by 100 leaves a
// width of 0, accepted as it is.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ResizeByHandle,
    ::testing::Values(
        TResizeCase{"BottomRightCorner", 4, 10, 5, Rect(20, 30, 130, 85), Rect(20, 30, 110, 55)},
        TResizeCase{"TopLeftPastTheRightEdge", 0, 150, 0, Rect(170, 30, 120, 80), Rect(120, 30, 50, 50)},
        TResizeCase{"TopMiddleSideways", 1, 20, 0, Rect(20, 30, 120, 80), Rect(20, 30, 100, 50)},
        TResizeCase{"TopMiddleDown", 1, 0, 10, Rect(20, 40, 120, 80), Rect(20, 40, 100, 40)},
        TResizeCase{"RightEdgeOntoTheLeftEdge", 3, -100, 0, Rect(20, 30, 20, 80), Rect(20, 30, 0, 50)}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- the handles' size ------------------------------------------------------------------------

struct THandleSizeCase {
  const char* Name;
  int Size;
  bool BeforeSelecting;  // the list has the size before the control joins the selection
};

class HandlesOfASize : public BlocksTest, public ::testing::WithParamInterface<THandleSizeCase> {};

TEST_P(HandlesOfASize, CentreOnTheControlsCornersAndMidpointsAndTakeThePointerOverTheirSide) {
  const THandleSizeCase& c = GetParam();
  TPanel* panel = AddPanel(20, 30, 100, 50);
  if (c.BeforeSelecting) list.SetHandleSize(c.Size);
  Select({panel});
  if (!c.BeforeSelecting) list.SetHandleSize(c.Size);
  ProcessEvents();
  const TPoint centres[8] = {{20, 30}, {70, 30}, {120, 30}, {120, 55}, {120, 80}, {70, 80}, {20, 80}, {20, 55}};
  for (int i = 0; i < 8; ++i) {
    TShape* handle = Handle(panel, i);
    ASSERT_NE(handle, nullptr) << i;
    // The half is cut to a whole number: size 11 gives 5 and spans 15 to 25 around the corner at
    // 20, while size 10 also gives 5 and spans 15 to 24, one pixel short on the far side.
    const int half = c.Size / 2;
    EXPECT_EQ(handle->GetBoundsRect(), Bounds(centres[i].X - half, centres[i].Y - half, c.Size, c.Size)) << i;
    EXPECT_TRUE(handle->IsShowing()) << i;
    // The far corner of a large handle lies beyond a 5x5 one.
    Move(handle, OnHandle(i, c.Size).X, OnHandle(i, c.Size).Y);
    EXPECT_EQ(ShownCursor(surface), kHandleCursors[i]) << "over handle " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, HandlesOfASize,
                         ::testing::Values(THandleSizeCase{"FiveAsEver", 5, false},
                                           THandleSizeCase{"TenForTheShownHandles", 10, false},
                                           THandleSizeCase{"ElevenForTheHandlesToCome", 11, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BlocksTest, ASizeSetBeforeTheHandlesExistIsStoredAndTakenWhenTheyAreMade) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  TBlocks blocks(nullptr);
  blocks.SetCurrentObject(panel);
  blocks.SetHandleSize(10);
  const auto shapes = [&] {
    std::vector<TShape*> made;
    for (int i = 0; i < blocks.ComponentCount(); ++i)
      if (auto* shape = As<TShape>(blocks.Components(i))) made.push_back(shape);
    return made;
  };
  EXPECT_TRUE(shapes().empty()) << "the size alone makes no handle";
  blocks.SetParent(surface);
  ASSERT_EQ(shapes().size(), 8u);
  for (TShape* shape : shapes()) {
    if (shape->GetTag() != 4) continue;
    // Tag 4 is the bottom right handle: 120 - 10 / 2 = 115 and 80 - 5 = 75.
    EXPECT_EQ(shape->GetBoundsRect(), Bounds(115, 75, 10, 10));
  }
  blocks.SetParent(nullptr);
  blocks.SetCurrentObject(nullptr);
}

// The refusal has to come before any state changes, in the list and in the TBlocks alike. The
// second selection makes new handles from the stored size, which would show a refused value that
// had been kept.
TEST_F(BlocksTest, AHandleSizeBelowOnePixelIsRefusedAndChangesNothing) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  Select({panel});
  for (const int size : {0, -3}) {
    EXPECT_THROW(list.SetHandleSize(size), EInvalidOperation) << size;
    EXPECT_THROW(BlocksOf(panel)->SetHandleSize(size), EInvalidOperation) << size;
  }
  EXPECT_EQ(Handle(panel, 4)->GetBoundsRect(), Bounds(118, 78, 5, 5));
  list.AddObject(nullptr);
  EXPECT_THROW(list.SetHandleSize(0), EInvalidOperation) << "also with nothing selected";
  EXPECT_EQ(list.GetHandleSize(), 5);
  Select({panel});
  EXPECT_EQ(Handle(panel, 4)->GetBoundsRect(), Bounds(118, 78, 5, 5));
}

// Press and release do their work for the right button too. The frame stays where the press put
// it, at 20 + 100 = 120 and 30 + 50 = 80, so the release writes back the bounds that the control
// already had.
TEST_F(BlocksTest, ARightPressOnAHandleShowsTheFrameAndGivesBackTheSameBounds) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  Select({panel});
  TShape* handle = Handle(panel, 4);
  Press(handle, 2, 2, mbRight);
  EXPECT_TRUE(HandlesHidden(panel));
  EXPECT_EQ(surface->OverlayFrames(), (std::vector<TOverlayFrame>{{Rect(20, 30, 120, 80), 2}}));
  Move(handle, 30, 30);  // the left button is not held: nothing
  Release(handle, 30, 30, mbRight);
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(20, 30, 100, 50));
  EXPECT_TRUE(surface->OverlayFrames().empty());
  EXPECT_TRUE(HandlesShown(panel));
}

// The frame is switched on and off by the same toggle, so a release whose press drew nothing must
// not toggle either, or a frame would be left on the surface.
TEST_F(BlocksTest, WithTwoSelectedAHandleResizesNothingAndLeavesNoFrame) {
  TPanel* first = AddPanel(20, 30, 100, 50);
  TPanel* second = AddPanel(200, 30, 60, 40);
  Select({first, second});
  TShape* handle = Handle(first, 4);
  Press(handle, 2, 2);
  EXPECT_TRUE(surface->OverlayFrames().empty());
  Move(handle, 12, 7);
  EXPECT_TRUE(surface->OverlayFrames().empty());
  Release(handle, 12, 7);
  EXPECT_EQ(first->GetBoundsRect(), Bounds(20, 30, 100, 50));
  EXPECT_EQ(second->GetBoundsRect(), Bounds(200, 30, 60, 40));
  EXPECT_TRUE(surface->OverlayFrames().empty()) << "regression: the release toggled a frame on";
  EXPECT_TRUE(HandlesShown(first));
}

// The update notice runs while the handle's release is still on the call stack, and the host's
// answer frees the TBlocks with its handles. Code that runs after the notice must touch neither.
TEST_F(BlocksTest, AHostThatEmptiesTheSelectionAtTheReleaseFreesTheHandlesSafely) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  Select({panel});
  list.OnGridUpdate = TNotifyEvent::Of(this, [this](TObject*) { list.AddObject(nullptr); });
  Drag(Handle(panel, 4), OnHandle(4).X, OnHandle(4).Y, 10, 5);  // the handle goes inside its release
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(20, 30, 110, 55));
  EXPECT_EQ(HandlesOn(surface), 0);
  Select({panel});
  Drag(panel, 10, 10, 5, 5);  // the control's own hook is left inside its release
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(panel->GetLeft(), 25);
}

// A panel that keeps at least 30 pixels of width, as a platform constraint would.
class TMinimumPanel : public TPanel {
 public:
  using TPanel::TPanel;
  // The floor is applied inside SetBounds, so the caller learns of it only by reading the bounds
  // back: a width of 10 becomes 30, while left, top and height pass through.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override {
    TPanel::SetBounds(ALeft, ATop, std::max(AWidth, 30), AHeight);
  }
};

// The drag asks for a width of 100 - 90 = 10 and the control takes 30. The drag rectangle and the
// handles must follow the control: Right is 20 + 30 = 50 and the right middle handle starts at 48,
// where the asked width would give 28.
TEST_F(BlocksTest, BoundsThatTheControlCutsAreReadBack) {
  auto* panel = new TMinimumPanel(form.get());
  panel->SetParent(surface);
  panel->SetBounds(20, 30, 100, 50);
  Select({panel});
  Drag(Handle(panel, 3), OnHandle(3).X, OnHandle(3).Y, -90, 0);
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(20, 30, 30, 50));
  EXPECT_EQ(BlocksOf(panel)->GetDragRect(), Rect(20, 30, 50, 80));
  EXPECT_EQ(BlocksOf(panel)->GetBoundsWidth(), 30);
  EXPECT_EQ(Handle(panel, 3)->GetLeft(), 48) << "the handles sit on the bounds that it took";
}

// What a control does with its own events, to show whether they run.
struct TOwnEvents {
  std::vector<std::string> Log;
  void Clear() { Log.clear(); }
  void Attach(TControl* c) {
    c->OnMouseDown = TMouseEvent::Of(this, [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("down"); });
    c->OnMouseMove = TMouseMoveEvent::Of(this, [this](TObject*, TShiftState, int, int) { Log.push_back("move"); });
    c->OnMouseUp = TMouseEvent::Of(this, [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("up"); });
    c->OnClick = TNotifyEvent::Of(this, [this](TObject*) { Log.push_back("click"); });
  }
};

bool Logged(const TOwnEvents& own, const std::string& entry) {
  return std::find(own.Log.begin(), own.Log.end(), entry) != own.Log.end();
}

// Copies of the handlers and the window procedure are taken before the selection and compared
// after it, so one left wrapped or lost shows up even when a click would still seem to work.
TEST_F(BlocksTest, TheControlsOwnEventsAndMenuRestAndComeBackExactly) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  TOwnEvents own;
  own.Attach(panel);
  auto* menu = new TPopupMenu(form.get());
  panel->SetPopupMenu(menu);
  const TMouseEvent down = panel->OnMouseDown;
  const TMouseMoveEvent move = panel->OnMouseMove;
  const TMouseEvent up = panel->OnMouseUp;
  const TNotifyEvent click = panel->OnClick;
  const TWndMethod windowProc = panel->WindowProc;
  Select({panel});
  EXPECT_EQ(panel->GetPopupMenu(), BlocksOf(panel)->GetBlocksMenu());
  Click(panel, 10, 10);
  Move(panel, 12, 12);
  EXPECT_TRUE(own.Log.empty()) << "the control's own handlers rest while it is selected";

  list.AddObject(nullptr);
  EXPECT_TRUE(panel->OnMouseDown == down);
  EXPECT_TRUE(panel->OnMouseMove == move);
  EXPECT_TRUE(panel->OnMouseUp == up);
  EXPECT_TRUE(panel->OnClick == click);
  EXPECT_TRUE(panel->WindowProc == windowProc);
  EXPECT_EQ(panel->GetPopupMenu(), menu);
  EXPECT_EQ(HandlesOn(surface), 0);
  Click(panel, 10, 10);
  EXPECT_TRUE(Logged(own, "down") && Logged(own, "click") && Logged(own, "up"));
}

// The menu put aside at the selection must be forgotten when it dies first, or the deselection
// would hand the panel a freed menu.
TEST_F(BlocksTest, RegressionTheControlsMenuFreedWhileItIsSelectedIsNotGivenBack) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  auto* menu = new TPopupMenu(form.get());
  panel->SetPopupMenu(menu);
  Select({panel});
  delete menu;  // deleted with the selection, before the panel
  list.AddObject(nullptr);
  EXPECT_EQ(panel->GetPopupMenu(), nullptr);
}

// The control is set before the window, so SetParent has to do what SetCurrentObject could not do
// yet: make, place and show the handles.
TEST_F(BlocksTest, HandlesGivenTheirWindowAfterTheControlSurroundItAndTheMenuHasItsItems) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  TBlocks blocks(nullptr);
  blocks.SetCurrentObject(panel);
  blocks.SetParent(surface);
  int shown = 0;
  for (int i = 0; i < blocks.ComponentCount(); ++i)
    if (auto* shape = As<TShape>(blocks.Components(i))) {
      if (shape->GetTag() == 4) EXPECT_EQ(shape->GetBoundsRect(), Bounds(118, 78, 5, 5));
      if (shape->IsShowing()) ++shown;
    }
  EXPECT_EQ(shown, 8) << "placed and shown as if they had had their window first";
  EXPECT_EQ(panel->GetPopupMenu(), blocks.GetBlocksMenu());
  EXPECT_EQ(blocks.GetBlocksMenu()->GetItems()->Count(), 8);
  blocks.SetParent(nullptr);
  blocks.SetCurrentObject(nullptr);
  EXPECT_EQ(panel->GetPopupMenu(), nullptr);
}

// A form is only recorded as the current object: the drag rectangle takes its bounds, but its
// events and menu stay its own. The loop accepts shapes that exist as long as none of them shows.
TEST_F(BlocksTest, AFormIsBoundWithoutHandlesAndKeepsItsEvents) {
  TOwnEvents own;
  own.Attach(form.get());
  const TNotifyEvent click = form->OnClick;
  TBlocks blocks(nullptr);
  blocks.SetParent(form->GetParent());
  blocks.SetCurrentObject(form.get());
  EXPECT_EQ(blocks.GetCurrentObject(), form.get());
  EXPECT_EQ(blocks.GetDragRect(), form->GetBoundsRect());
  EXPECT_TRUE(form->OnClick == click);
  EXPECT_EQ(form->GetPopupMenu(), nullptr);
  for (int i = 0; i < blocks.ComponentCount(); ++i)
    if (auto* shape = As<TShape>(blocks.Components(i))) {
      EXPECT_FALSE(shape->IsShowing());
    }
  blocks.SetCurrentObject(nullptr);
  EXPECT_TRUE(form->OnClick == click);
}

// The reaction is registered before the right click because it has to run while the menu is open.
// The separator counts as an entry, so the eight are seven commands and one line.
TEST_F(BlocksTest, TheHandleMenuHasItsEightEntriesInOrder) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  Select({panel});
  std::vector<std::string> captions;
  WhenPopup([&] {
    captions = OpenMenuCaptions();
    ChooseMenuItem("Send to back");
  });
  RightClick(panel, 10, 10);
  EXPECT_EQ(captions, (std::vector<std::string>{"Bring to front", "Send to back", "-", "All same Top", "All same Left",
                                                "All same Width", "All same Height", "Align right sides"}));
  EXPECT_EQ(WindowedOn(surface).front(), panel) << "sent behind its windowed siblings";
  EXPECT_TRUE(surface->OverlayFrames().empty());
}

// Both a and b are selected, yet only a, whose menu was opened, changes its place. WindowedOn
// lists the controls from back to front, so a goes from the first place to the last.
TEST_F(BlocksTest, BringToFrontOrdersOnlyThatControl) {
  TPanel* a = AddPanel(10, 10, 50, 50);
  TPanel* b = AddPanel(30, 30, 50, 50);
  TPanel* c = AddPanel(50, 50, 50, 50);
  Select({a, b}, true);
  WhenPopup([] { ChooseMenuItem("Bring to front"); });
  RightClick(a, 5, 5);
  EXPECT_EQ(WindowedOn(surface), (std::vector<TControl*>{b, c, a}));
}

// Of the sixteen handles eight remain, those of the spared control. One update is counted for the
// one removal: neither the refused one nor the click on the control that is no longer selected
// adds another.
TEST_F(BlocksTest, AClickInMultiSelectTakesTheControlOutButSparesATagOneComponent) {
  TPanel* first = AddPanel(20, 30, 100, 50);
  TPanel* spared = AddPanel(200, 30, 60, 40);
  spared->SetTag(1);
  TOwnEvents own;
  own.Attach(first);
  Select({first, spared}, true);
  Click(first, 10, 10);  // its TBlocks is freed inside its own click handler
  EXPECT_EQ(list.IsObjectInList(first), -1);
  EXPECT_EQ(HandlesOn(surface), 8);
  EXPECT_FALSE(Logged(own, "click")) << "the deselecting click is the handles' own";
  Click(spared, 10, 10);
  EXPECT_NE(list.IsObjectInList(spared), -1);
  own.Clear();
  Click(first, 10, 10);
  EXPECT_TRUE(Logged(own, "down") && Logged(own, "click")) << "its own OnClick runs again";
  EXPECT_EQ(gridUpdates, 1);
}

// A press on a selected control may turn out to be a click that deselects it, so in this mode it
// starts no drag, and a release after the mode has ended finds no move to finish.
TEST_F(BlocksTest, InMultiSelectModeAPressAndDragMovesNothing) {
  TPanel* first = AddPanel(20, 30, 100, 50);
  TPanel* second = AddPanel(200, 30, 60, 40);
  Select({first, second}, true);
  Press(first, 10, 10);
  Move(first, 30, 30);
  EXPECT_TRUE(surface->OverlayFrames().empty());
  EXPECT_TRUE(HandlesShown(first));
  list.SetMultiSelect(false);  // the release then is no click that deselects
  Release(first, 30, 30);
  EXPECT_EQ(first->GetBoundsRect(), Bounds(20, 30, 100, 50));
  EXPECT_TRUE(surface->OverlayFrames().empty());
}

struct TCancelCase {
  const char* Name;
  void (*End)(BlocksTest&, TControl* pressed);
};

class ResizeEndedWithoutRelease : public BlocksTest, public ::testing::WithParamInterface<TCancelCase> {};

// The move has pulled the corner by 20 and 10, so a normal release would give 120 by 60. Ending
// the drag early must throw that away, and the release that still arrives must find no drag to
// finish.
TEST_P(ResizeEndedWithoutRelease, LeavesNoFrameAndTheBoundsAsTheyWere) {
  TPanel* panel = AddPanel(20, 30, 100, 50);
  Select({panel});
  TShape* handle = Handle(panel, 4);
  Press(handle, 2, 2);
  Move(handle, 22, 12);
  ASSERT_EQ(surface->OverlayFrames().size(), 1u);
  GetParam().End(*this, handle);
  EXPECT_TRUE(surface->OverlayFrames().empty());
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(20, 30, 100, 50));
  EXPECT_TRUE(HandlesShown(panel));
  Release(handle, 22, 12);
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(20, 30, 100, 50)) << "a late release changes nothing";
  EXPECT_TRUE(surface->OverlayFrames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ResizeEndedWithoutRelease,
    ::testing::Values(TCancelCase{"Escape", [](BlocksTest& t, TControl*) { KeyPress(t.keyboard, VK_ESCAPE); }},
                      TCancelCase{"CaptureTakenAway",
                                  [](BlocksTest&, TControl* pressed) { pressed->Perform(WM_CANCELMODE, 0, 0); }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zedra::test
