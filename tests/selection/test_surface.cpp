// The design surface's keys and snapping, on a shown form whose host hands its keys to the surface
// as the demo host does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "selection/untBlocks.h"
#include "selection/untHistory.h"
#include "selection/untPGData.h"
#include "selection/untSurface.h"
#include "tests/support/gui.h"

namespace zedra::test {
namespace {

// ---- snapping, as a table of gestures --------------------------------------------------------

struct TSnapCase {
  const char* Name;
  TRect Moving;
  // The edges the gesture moves: all four for a move, only the dragged ones for a resize.
  TPGEdges Edges;
  TRect Expected;
  // One for each axis that met a sibling's line. An axis that lands on the grid adds none.
  int Guides;
};

// With all four edges moving, a snap shifts the whole rectangle and keeps its size.
constexpr TPGEdges kMove{peLeft, peTop, peRight, peBottom};

class SnapperTest : public ::testing::TestWithParam<TSnapCase> {};

TEST_P(SnapperTest, SnapsToTheNearestSiblingLineElseToTheGrid) {
  const TSnapCase& c = GetParam();
  // A sibling at (100, 100)-(160, 140): its centre lines are x 130 and y 120.
  const std::vector<TRect> siblings{Rect(100, 100, 160, 140)};
  // The snapper keeps its default settings, and the expected values follow from a grid of 8
  // pixels: 13 lies 3 from 16 and 5 from 8, so it becomes 16.
  const TPGSnap snap = TPGSnapper().Snap(c.Moving, c.Edges, siblings, Rect(0, 0, 400, 300));
  EXPECT_EQ(snap.Rect, c.Expected);
  EXPECT_EQ(int(snap.Guides.size()), c.Guides);
}

// The last argument turns Name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Gestures, SnapperTest,
    ::testing::Values(
        // Far from the sibling both axes go to the grid: 13 -> 16, 27 -> 24.
        TSnapCase{"FarAwayToTheGrid", Rect(13, 27, 53, 47), kMove, Rect(16, 24, 56, 44), 0},
        // Left 163 is 3 from the sibling's right side 160; top 203 goes to the grid.
        TSnapCase{"LeftToTheSiblingsRight", Rect(163, 203, 203, 223), kMove, Rect(160, 200, 200, 220), 1},
        // Its centre x (162 + 68) / 2 = 115... a 30 wide control at 113 has centre 128, 2 from 130.
        TSnapCase{"CentreToTheSiblingsCentre", Rect(113, 203, 143, 223), kMove, Rect(115, 200, 145, 220), 1},
        // Both axes meet the sibling: right 98 to its left 100, bottom 139 to its bottom 140.
        TSnapCase{"BothAxes", Rect(58, 119, 98, 139), kMove, Rect(60, 120, 100, 140), 2},
        // A resize moves only the dragged edge: right 157 to 160, the left stays where it was.
        TSnapCase{"ResizedEdge", Rect(13, 203, 157, 223), TPGEdges{peRight}, Rect(13, 203, 160, 223), 1},
        // A resize far from every sibling puts the dragged edge on the grid.
        TSnapCase{"ResizedEdgeToTheGrid", Rect(13, 203, 45, 221), TPGEdges{peRight, peBottom},
                  Rect(13, 203, 48, 224), 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SnapperSettingsTest, RefusesAGridBelowOnePixel) {
  TPGSnapper snapper;
  snapper.SetGridSize(5);
  // No siblings are given, so only the grid counts: 12 is 2 from 10 and 3 from 15, hence 10. The
  // far side follows from 20 to 18, which keeps the size of 8.
  EXPECT_EQ(snapper.Snap(Rect(12, 12, 20, 20), kMove, {}, Rect(0, 0, 100, 100)).Rect, Rect(10, 10, 18, 18));
  EXPECT_THROW(snapper.SetGridSize(0), EInvalidOperation);
  EXPECT_THROW(snapper.SetSnapDistance(-1), EInvalidOperation);
  // The refused 0 did not replace the 5 set before.
  EXPECT_EQ(snapper.GetGridSize(), 5);
}

// ---- keys on a shown design form --------------------------------------------------------------

// A design form that keeps Tab and the arrows when it has the keyboard, as a designer's does.
class TKeyedPanel : public TPanel {
  ZEDRA_CLASS(TKeyedPanel, TPanel)

  using TPanel::TPanel;

 protected:
  // Without these flags the form's own key navigation would use Tab and the arrows to move the
  // focus, and the surface would not get them.
  void WMGetDlgCode(TMessage& Message) override { Message.Result = DLGC_WANTTAB | DLGC_WANTARROWS; }
};

ZEDRA_REGISTER_CLASS(TKeyedPanel, "test_surface")

class SurfaceKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 420, 340);
    design = new TKeyedPanel(form.get());
    design->SetParent(form.get());
    // The panel has to hold the keyboard itself, because the key tests send their keys to it.
    design->SetTabStop(true);
    design->SetBounds(0, 0, 400, 260);
    for (const char* name : {"btnOne", "btnTwo"}) {
      auto* button = new TButton(design);
      button->SetName(name);
      button->SetParent(design);
    }
    Button("btnOne")->SetBounds(10, 20, 80, 25);
    Button("btnTwo")->SetBounds(10, 60, 80, 25);
    // The box and its button are both owned by the design form, but the button's parent is the
    // box. Lookup by name goes by owner, while Escape climbs by parent.
    box = new TPanel(design);
    box->SetName("pnlBox");
    box->SetParent(design);
    box->SetBounds(150, 20, 200, 150);
    inner = new TButton(design);
    inner->SetName("btnInner");
    inner->SetParent(box);
    inner->SetBounds(8, 8, 60, 25);
    // Owned by the form and given a pointer to the list, so the form has to go before the list
    // does.
    surface = new TPGDesignSurface(form.get(), design, &list);
    // The host previews the keys and hands them to the surface, as the demo host does.
    form->SetKeyPreview(true);
    form->OnKeyDown = TKeyEvent::Of(this, [this](TObject*, Word& Key, TShiftState Shift) {
      // A zero Key marks it as used, so a key the surface took gets no further handling.
      if (surface->KeyDown(Key, Shift)) Key = 0;
    });
    // Selecting objects raises no update, so a test that selects and then presses one key can
    // expect exactly 1.
    list.OnGridUpdate = TNotifyEvent::Of(this, [this](TObject*) { ++gridUpdates; });
    form->Show();
    // Needs the shown form, as a hidden control cannot take the focus.
    design->SetFocus();
    ProcessEvents();
  }
  void TearDown() override {
    // Empties the selection while its controls still exist. The form then takes the design
    // controls and the surface with it, before the list member is destroyed.
    list.ClearAll();
    form.reset();
  }

  TButton* Button(const std::string& AName) const { return static_cast<TButton*>(design->FindComponent(AName)); }
  void Select(std::initializer_list<TObject*> AObjects) {
    // Multi-select is on only while the objects are added. Switching it off again keeps the
    // entries, so the gestures start from a group in the ordinary mode. The null empties the old
    // selection, as re-adding a selected object would remove it.
    list.SetMultiSelect(true);
    list.AddObject(nullptr);
    for (TObject* object : AObjects) list.AddObject(object);
    list.SetMultiSelect(false);
  }
  TObject* FirstSelected() const { return list.Count() > 0 ? list.Items(0)->GetCurrentObject() : nullptr; }

  std::unique_ptr<TForm> form;
  // The form owns this panel, and the panel owns the controls below, so these plain pointers are
  // valid only until TearDown.
  TKeyedPanel* design = nullptr;
  TPanel* box = nullptr;
  TButton* inner = nullptr;
  TPGDesignSurface* surface = nullptr;
  TPGDataList list;
  int gridUpdates = 0;
};

struct TKeyCase {
  const char* Name;
  Word Key;
  TShiftState Shift;
  TRect One;  // btnOne's bounds afterwards; btnTwo changes alike
};

// The fixture has no parameter of its own, so the parameter interface is mixed in beside it.
class SurfaceArrowsTest : public SurfaceKeysTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(SurfaceArrowsTest, ArrowsMoveTheSelectionShiftSizesItCtrlUsesTheGridStep) {
  const TKeyCase& c = GetParam();
  Select({Button("btnOne"), Button("btnTwo")});
  KeyPress(design, c.Key, c.Shift);
  EXPECT_EQ(Button("btnOne")->GetBoundsRect(), c.One);
  const TRect two = Button("btnTwo")->GetBoundsRect();
  // SetUp places btnTwo 40 below btnOne with the same size, so the same change on both keeps that
  // distance.
  EXPECT_EQ(two, Bounds(c.One.Left, c.One.Top + 40, c.One.Width(), c.One.Height()));
  EXPECT_EQ(gridUpdates, 1) << "the grid shows the new bounds";
}

// A plain arrow changes one pixel and Ctrl makes it 8. Ctrl steps by the grid size but does not
// align to the grid: Left goes from 10 to 2, not to 8. With Shift the top left corner stays and
// the far side moves, so Ctrl+Shift+Down makes the height 25 + 8 = 33.
INSTANTIATE_TEST_SUITE_P(
    Keys, SurfaceArrowsTest,
    ::testing::Values(TKeyCase{"Right", VK_RIGHT, {}, Bounds(11, 20, 80, 25)},
                      TKeyCase{"Up", VK_UP, {}, Bounds(10, 19, 80, 25)},
                      TKeyCase{"CtrlLeft", VK_LEFT, TShiftState{ssCtrl}, Bounds(2, 20, 80, 25)},
                      TKeyCase{"ShiftRight", VK_RIGHT, TShiftState{ssShift}, Bounds(10, 20, 81, 25)},
                      TKeyCase{"ShiftUp", VK_UP, TShiftState{ssShift}, Bounds(10, 20, 80, 24)},
                      TKeyCase{"CtrlShiftDown", VK_DOWN, TShiftState{ssCtrl, ssShift}, Bounds(10, 20, 80, 33)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SurfaceKeysTest, AKeyMoveOfTwoControlsIsOneStepOfTheHistory) {
  list.GetHistory()->SetActive(true);
  Select({Button("btnOne"), Button("btnTwo")});
  // Moves btnTwo's top from 60 to 68. The next key widens it to 81, so the first undo has to show
  // 68 with the width back at 80.
  KeyPress(design, VK_DOWN, TShiftState{ssCtrl});
  KeyPress(design, VK_RIGHT, TShiftState{ssShift});
  ASSERT_EQ(list.GetHistory()->UndoCount(), 2);
  list.GetHistory()->Undo();
  EXPECT_EQ(Button("btnTwo")->GetBoundsRect(), Bounds(10, 68, 80, 25));
  list.GetHistory()->Undo();
  EXPECT_EQ(Button("btnOne")->GetBoundsRect(), Bounds(10, 20, 80, 25));
  EXPECT_EQ(Button("btnTwo")->GetBoundsRect(), Bounds(10, 60, 80, 25));
}

TEST_F(SurfaceKeysTest, TabCyclesTheSelectionThroughTheDesignControls) {
  // Starts with nothing selected, so the first Tab picks btnOne. The fifth wraps round from inner
  // to btnOne, from where Shift+Tab leads back to inner.
  const std::vector<TObject*> forward{Button("btnOne"), Button("btnTwo"), box, inner, Button("btnOne")};
  for (TObject* expected : forward) {
    KeyPress(design, VK_TAB);
    EXPECT_EQ(FirstSelected(), expected);
    EXPECT_EQ(list.Count(), 1);
  }
  KeyPress(design, VK_TAB, TShiftState{ssShift});
  EXPECT_EQ(FirstSelected(), inner) << "Shift+Tab goes back round";
}

TEST_F(SurfaceKeysTest, EscapeSelectsTheContainerUpToTheDesignForm) {
  // The two have different parents. The first selected object decides, so its parent box is chosen
  // and btnOne is dropped from the selection.
  Select({inner, Button("btnOne")});
  KeyPress(design, VK_ESCAPE);
  EXPECT_EQ(FirstSelected(), box);
  EXPECT_EQ(list.Count(), 1);
  KeyPress(design, VK_ESCAPE);
  EXPECT_EQ(FirstSelected(), design);
  KeyPress(design, VK_ESCAPE);
  EXPECT_EQ(FirstSelected(), design) << "nothing lies beyond the design form";
}

TEST_F(SurfaceKeysTest, TheDesignFormItselfDoesNotMove) {
  Select({design});
  const TRect before = design->GetBoundsRect();
  KeyPress(design, VK_RIGHT);
  EXPECT_EQ(design->GetBoundsRect(), before);
  EXPECT_EQ(FocusedControl(), design) << "the surface keeps the keyboard";
}

// ---- gestures with the mouse: the rubber band, snapping and guides, and their history -----------

// Five controls in a row on the design form, each 40 wide, 30 apart: (30..70), (100..140), ...
class SurfaceGestureTest : public SurfaceKeysTest {
 protected:
  void SetUp() override {
    SurfaceKeysTest::SetUp();
    for (int i = 0; i < 5; ++i) {
      auto* shape = new TPanel(design);
      shape->SetName("pnl" + std::to_string(i));
      shape->SetParent(design);
      // The lefts are 30, 100, 170, 240 and 310, all with top 200 and bottom 230. The gesture
      // tests take their coordinates from these numbers.
      shape->SetBounds(30 + 70 * i, 200, 40, 30);
      row.push_back(shape);
    }
    list.GetHistory()->SetActive(true);
    ProcessEvents();
  }
  std::vector<TObject*> Selected() const {
    std::vector<TObject*> objects;
    for (int i = 0; i < list.Count(); ++i) objects.push_back(list.Items(i)->GetCurrentObject());
    return objects;
  }
  // The one-pixel frames on the window: bands and guides.
  static std::vector<TRect> ThinFrames(const TWinControl* AWindow) {
    std::vector<TRect> frames;
    for (const TOverlayFrame& f : AWindow->OverlayFrames())
      if (f.PenWidth == 1) frames.push_back(f.Rect);
    return frames;
  }

  // Handle AIndex (its Tag) of a selected control.
  TShape* HandleOf(const TControl* AControl, int AIndex) const {
    // Gives a negative index for a control that is not selected. The result is then null, so tests
    // assert on it before they press the handle.
    const int index = list.IsObjectInList(AControl);
    TBlocks* blocks = index < 0 ? nullptr : list.Items(index)->GetBlocks();
    for (int i = 0; blocks != nullptr && i < blocks->ComponentCount(); ++i)
      if (auto* shape = As<TShape>(blocks->Components(i)); shape != nullptr && shape->GetTag() == AIndex) return shape;
    return nullptr;
  }

  // The design form owns these panels. A test that deletes one must also take it out of this
  // vector.
  std::vector<TPanel*> row;
};

TEST_F(SurfaceGestureTest, ARubberBandSelectsTheThreeControlsItTouches) {
  Select({Button("btnOne")});
  Press(design, 100, 190);
  Move(design, 200, 240, {ssLeft});
  Move(design, 250, 245, {ssLeft});
  // The pixel under the pointer belongs to the band, so its right and bottom are 250 + 1 and 245 +
  // 1. The second Move has replaced the first frame, not added to it.
  EXPECT_EQ(ThinFrames(design), std::vector<TRect>{Rect(100, 190, 251, 246)}) << "the band follows the pointer";
  EXPECT_EQ(Selected(), std::vector<TObject*>{Button("btnOne")}) << "nothing is chosen before the release";
  Release(design, 250, 245);
  // Touching is enough: row[3] spans 240 to 280 and the band ends at 251. row[0] ends at 70 and
  // row[4] starts at 310, so both stay out.
  EXPECT_EQ(Selected(), (std::vector<TObject*>{row[1], row[2], row[3]}));
  EXPECT_TRUE(ThinFrames(design).empty());
}

TEST_F(SurfaceGestureTest, ShiftAddsTheBandsControlsToTheSelection) {
  Select({Button("btnOne")});
  Press(design, 15, 195, mbLeft, {ssShift});
  // The band from (15, 195) to (70, 235) reaches only row[0], which joins btnOne instead of
  // replacing it.
  Move(design, 70, 235, {ssLeft, ssShift});
  Release(design, 70, 235, mbLeft, {ssShift});
  EXPECT_EQ(Selected(), (std::vector<TObject*>{Button("btnOne"), row[0]}));
}

TEST_F(SurfaceGestureTest, APressWithoutAMoveSelectsTheDesignForm) {
  // The point is inside the 400 by 260 panel but clear of its controls: the box and the row both
  // end at x 350.
  Click(design, 380, 250);
  EXPECT_EQ(Selected(), std::vector<TObject*>{design});
}

TEST_F(SurfaceGestureTest, ABandThatEscapeEndsSelectsNothingAndLeavesNoFrame) {
  Select({Button("btnOne")});
  Press(design, 100, 190);
  Move(design, 250, 245, {ssLeft});
  KeyPress(nullptr, VK_ESCAPE);
  // The button is still down when Escape ends the band. Its later release must not choose the
  // controls under the old band.
  Release(design, 250, 245);
  EXPECT_EQ(Selected(), std::vector<TObject*>{Button("btnOne")});
  EXPECT_TRUE(ThinFrames(design).empty());
}

TEST_F(SurfaceGestureTest, ADragSnapsToASiblingsEdgeWithAGuideThatGoesAtTheRelease) {
  Select({row[0]});
  // Dragged right by 27: its right side 97 comes 3 pixels from row[1]'s left side 100, and its
  // top stays on the row's top.
  Press(row[0], 10, 10);
  Move(row[0], 37, 10, {ssLeft});
  const TRect area = design->GetClientRect();
  // Each guide is one pixel thick and runs across the whole client area. The vertical one stands
  // at x 100, the horizontal one at the shared top 200.
  EXPECT_EQ(ThinFrames(design),
            (std::vector<TRect>{Rect(100, area.Top, 101, area.Bottom), Rect(area.Left, 200, area.Right, 201)}));
  Release(row[0], 37, 10);
  // Dragging by 27 gives left 57 and right 97. The snap adds 3, so the left ends at 60.
  EXPECT_EQ(row[0]->GetBoundsRect(), Bounds(60, 200, 40, 30));
  EXPECT_TRUE(ThinFrames(design).empty());
}

TEST_F(SurfaceGestureTest, AltHeldTurnsSnappingOff) {
  Select({row[0]});
  Press(row[0], 10, 10);
  // The same 27 to the right, plus 3 down. With snapping the right side 97 would go to 100 and the
  // top 203 to 200.
  Move(row[0], 37, 13, {ssLeft, ssAlt});
  EXPECT_TRUE(ThinFrames(design).empty());
  Release(row[0], 37, 13, mbLeft, {ssAlt});
  EXPECT_EQ(row[0]->GetBoundsRect(), Bounds(57, 203, 40, 30)) << "neither a sibling nor the grid";
}

TEST_F(SurfaceGestureTest, AResizeSnapsTheDraggedEdgesToTheGridAndASibling) {
  Select({row[0]});
  // The bottom-right handle of row[0] (30..70, 200..230) dragged by (+5, +3): the right side 75
  // goes to the grid line 72, the bottom 233 to row[1]'s bottom 230.
  TShape* handle = HandleOf(row[0], 4);
  ASSERT_NE(handle, nullptr);
  Press(handle, 4, 4);
  Move(handle, 9, 7, {ssLeft});
  Release(handle, 9, 7);
  // Left and top keep their 30 and 200, as this handle moves only the other two sides. The right
  // side 75 goes to 72, which is 3 away, and not to 80, which is 5 away.
  EXPECT_EQ(row[0]->GetBoundsRect(), Rect(30, 200, 72, 230));
  EXPECT_TRUE(ThinFrames(design).empty());
}

TEST_F(SurfaceGestureTest, AGroupDragIsOneStepOfTheHistory) {
  Select({row[0], row[2]});
  Press(row[2], 10, 10);
  // Alt keeps siblings and grid out of the sum, so the tops move by exactly 50 - 10 = 40. row[0]
  // is not under the pointer but follows as part of the selection.
  Move(row[2], 10, 50, {ssLeft, ssAlt});
  Release(row[2], 10, 50, mbLeft, {ssAlt});
  ASSERT_EQ(row[0]->GetTop(), 240);
  ASSERT_EQ(list.GetHistory()->UndoCount(), 1);
  list.GetHistory()->Undo();
  EXPECT_EQ(row[0]->GetTop(), 200);
  EXPECT_EQ(row[2]->GetTop(), 200);
}

TEST_F(SurfaceGestureTest, AnAlignmentFromTheHandleMenuIsOneStep) {
  // Set directly on the panel, so it adds no step, and the single undo below comes back to 180.
  row[2]->SetTop(180);
  Select({row[0], row[2]});
  // Set up before the click, because the choice has to be made while the menu that the click opens
  // is showing.
  WhenPopup([] { ChooseMenuItem("All same Top"); });
  RightClick(row[2], 5, 5);
  // The first selected control sets the value: row[2] takes the 200 of row[0].
  ASSERT_EQ(row[2]->GetTop(), 200);
  list.GetHistory()->Undo();
  EXPECT_EQ(row[2]->GetTop(), 180);
  // Handle 0 sits 2 pixels above its control's top, so 178 shows that it moved back with the
  // control.
  EXPECT_EQ(HandleOf(row[2], 0)->GetTop(), 178) << "the handles follow the step";
}

TEST_F(SurfaceGestureTest, SendToBackIsUndoneToTheOldOrder) {
  // The design controls in z-order; the handles come and go with the selection.
  const auto order = [this] {
    std::vector<TControl*> controls;
    for (int i = 0; i < design->ControlCount(); ++i)
      if (design->Controls(i)->GetOwner() == design) controls.push_back(design->Controls(i));
    return controls;
  };
  // Index among all children of the design form, handles included, or -1 if absent. Lower means
  // further back, so only comparisons between two places are meaningful.
  const auto place = [this](const TControl* AControl) {
    for (int i = 0; i < design->ControlCount(); ++i)
      if (design->Controls(i) == AControl) return i;
    return -1;
  };
  const std::vector<TControl*> before = order();
  Select({row[0]});
  WhenPopup([] { ChooseMenuItem("Send to back"); });
  RightClick(row[0], 5, 5);
  ASSERT_LT(place(row[0]), place(Button("btnOne")));
  list.GetHistory()->Undo();
  // Compares the full order, so the undo has to return row[0] to its exact old place and leave the
  // others in theirs.
  EXPECT_EQ(order(), before);
  list.GetHistory()->Redo();
  EXPECT_LT(place(row[0]), place(Button("btnOne")));
}

TEST_F(SurfaceGestureTest, NoGuideStaysWhenEscapeEndsADragOrAResize) {
  Select({row[0]});
  Press(row[0], 10, 10);
  Move(row[0], 37, 10, {ssLeft});
  ASSERT_FALSE(ThinFrames(design).empty());
  // Ends the drag while the button is down: the panel goes back to 30 and the guides vanish. The
  // release that follows must not apply the drag after all.
  KeyPress(nullptr, VK_ESCAPE);
  Release(row[0], 37, 10);
  EXPECT_TRUE(ThinFrames(design).empty());
  EXPECT_EQ(row[0]->GetBoundsRect(), Bounds(30, 200, 40, 30));
  EXPECT_EQ(Selected(), std::vector<TObject*>{row[0]}) << "Escape belonged to the drag";

  // The same check for a resize, which starts from a handle and not from the control itself.
  TShape* handle = HandleOf(row[0], 4);
  ASSERT_NE(handle, nullptr);
  Press(handle, 4, 4);
  Move(handle, 9, 7, {ssLeft});
  ASSERT_FALSE(ThinFrames(design).empty());
  KeyPress(nullptr, VK_ESCAPE);
  Release(handle, 9, 7);
  EXPECT_TRUE(ThinFrames(design).empty());
  EXPECT_EQ(row[0]->GetBoundsRect(), Bounds(30, 200, 40, 30));
}

TEST_F(SurfaceGestureTest, RegressionABandInAContainerKeepsTheContainersHookWhenTheContainerGoesLater) {
  // The row's panels are containers too, so row[0] is among the hooked ones.
  surface->HookContainers();
  // A plain press would drag the selected panel; with Ctrl the band starts inside it.
  Press(row[0], 2, 2, mbLeft, {ssCtrl});
  Move(row[0], 20, 20, {ssLeft, ssCtrl});
  Release(row[0], 20, 20, mbLeft, {ssCtrl});
  // The band's end must not drop the link that tells the surface when the hooked container goes.
  delete row[0];
  // The deleted panel's pointer must not stay in the row.
  row.erase(row.begin());
  // The order is the point of the test: row[0] is already freed when the surface restores its
  // hooks, so the surface must have dropped that panel. The exchange clears the fixture's pointer,
  // so nothing can reach the deleted surface through it.
  delete std::exchange(surface, nullptr);  // restores the hooks of the containers still there
  EXPECT_TRUE(ThinFrames(design).empty());
}

}  // namespace
}  // namespace zedra::test
