// The demo's design form as a design surface, used the way a new user tries it: clicks select
// controls and show their handles, drags move and resize them, the status line follows the
// bounds, the grid shows them at the release, and typing into a designed edit changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo/designform.h"
#include "demo/mainform.h"
#include "grid/untPropertyGrid.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "selection/untBlocks.h"
#include "tests/demo/host_fixture.h"
#include "selection/untPGData.h"
#include "tests/support/gui.h"

namespace zedra::test {
namespace {

// Adds to the host fixture the means to read a selection's outcome: the grid's text, the TBlocks
// of a selected object and the handles on screen. SetUp makes a new main window for every test, so
// each one begins with edtName selected and the form's initial bounds.
class DesignSurfaceTest : public HostTest {
 protected:
  // What the grid draws in the value cell of the property.
  std::string Cell(const std::string& PropName) const {
    const int row = Grid()->RowOfProperty(PropName);
    // A cell without text reads as "(none)", so a comparison fails with a readable value.
    return Grid()->GetCellText(1, row).value_or("(none)");
  }
  // Looks the object up in the grid's list of selected objects and gives null when it is not
  // there, so a test must select the control before it uses the result.
  TBlocks* BlocksOf(const TObject* Object) const {
    const int index = Grid()->DataList->IsObjectInList(Object);
    return index < 0 ? nullptr : Grid()->DataList->Items(index)->GetBlocks();
  }
  // The handles shown on the control's parent.
  int ShownHandles(const TControl* AControl) const {
    // Handles are children of the control's parent but owned by a TBlocks, which is how they are
    // told from designed controls. The count covers the whole parent, whichever control the
    // handles belong to: two selected siblings give 16.
    int count = 0;
    const TWinControl* parent = AControl->GetParent();
    for (int i = 0; i < parent->ControlCount(); ++i) {
      const TControl* c = parent->Controls(i);
      if (Is<TBlocks>(c->GetOwner()) && c->IsShowing()) ++count;
    }
    return count;
  }

};

TEST_F(DesignSurfaceTest, AClickedControlShowsItsHandles) {
  EXPECT_EQ(ShownHandles(Control("edtName")), 8) << "the start-up selection";
  ClickOn("btnCancel");
  EXPECT_EQ(ShownHandles(Control("btnCancel")), 8);
  // The button has another parent than the edit, so its eight handles are not counted here.
  EXPECT_EQ(ShownHandles(Control("edtName")), 0);
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: btnCancel (TButton)");
  // In the design form's coordinates, though the button lies on the button bar.
  const TPoint at = Design()->ScreenToClient(Control("btnCancel")->ClientToScreen({0, 0}));
  EXPECT_EQ(Main->GetBoundsText(),
            "Left " + std::to_string(at.X) + ", Top " + std::to_string(at.Y) + ", Width 75, Height 25");
  // Top is relative to the button bar; the difference proves that the bounds line converts to form
  // coordinates rather than copying the property.
  EXPECT_NE(at.Y, Control("btnCancel")->GetTop());
}

TEST_F(DesignSurfaceTest, DraggingAControlMovesItAtTheReleaseAndTheGridShowsIt) {
  TControl* edit = Control("edtEmail");
  ClickOn("edtEmail");
  // Alt held: the frame follows the pointer exactly, unsnapped.
  Press(edit, 20, 10);
  Move(edit, 30, 14, {ssAlt});
  Move(edit, 40, 18, {ssAlt});
  EXPECT_EQ(edit->GetLeft(), 96) << "nothing moves while the button is held";
  // The pointer went from (20, 10) to (40, 18), so the frame lies 20 right and 8 down of the
  // edit's 96, 88. The grid reads the control itself and keeps 96 until the release.
  EXPECT_EQ(Main->GetBoundsText(), "Left 116, Top 96, Width 260, Height 23") << "the line follows the frame";
  EXPECT_EQ(Cell("Left"), "96");
  Release(edit, 40, 18, mbLeft, {ssAlt});
  EXPECT_EQ(edit->GetBoundsRect(), Bounds(116, 96, 260, 23));
  EXPECT_EQ(Cell("Left"), "116");
  EXPECT_EQ(Cell("Top"), "96");
  EXPECT_EQ(Main->GetBoundsText(), "Left 116, Top 96, Width 260, Height 23");
  EXPECT_TRUE(Design()->OverlayFrames().empty());
}

TEST_F(DesignSurfaceTest, APressOnAnUnselectedControlSelectsAndDragsItAtOnce) {
  TControl* list = Control("lstCountry");
  Press(list, 20, 20);
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: lstCountry (TListBox)");
  EXPECT_EQ(Design()->OverlayFrames().size(), 1u) << "the drag began with the press";
  Move(list, 25, 30, {ssAlt});
  Release(list, 25, 30, mbLeft, {ssAlt});
  // No click comes first: the press both selects and starts the drag. The pointer moved by 5 and
  // 10, which takes the list from 96, 120 to 101, 130 at an unchanged size.
  EXPECT_EQ(list->GetBoundsRect(), Bounds(101, 130, 260, 74));
  EXPECT_EQ(Cell("Left"), "101");
  EXPECT_EQ(ShownHandles(list), 8);
  EXPECT_TRUE(Design()->OverlayFrames().empty());
}

TEST_F(DesignSurfaceTest, DraggingAHandleResizesTheControl) {
  TControl* memo = Control("memNotes");
  ClickOn("memNotes");
  TShape* corner = nullptr;
  // This has to follow the click, as BlocksOf gives null for an unselected control. The handles
  // are components of the blocks, and their Tag tells them apart.
  TBlocks* blocks = BlocksOf(memo);
  for (int i = 0; i < blocks->ComponentCount(); ++i)
    if (auto* s = As<TShape>(blocks->Components(i)); s != nullptr && s->GetTag() == 4) corner = s;
  ASSERT_NE(corner, nullptr);
  Drag(corner, 4, 4, -28, 12, 3, mbLeft, {ssAlt});
  EXPECT_EQ(memo->GetBoundsRect(), Bounds(228, 212, 200, 110));
  EXPECT_EQ(Cell("Width"), "200");
  EXPECT_EQ(Cell("Height"), "110");
}

TEST_F(DesignSurfaceTest, MultiSelectClicksAddAndRemove) {
  Click(Main->GetMultiSelectBox(), 8, 8);
  ClickOn("edtEmail");
  ClickOn("lstCountry");
  EXPECT_EQ(Main->GetStatusText(), "3 objects selected");
  ClickOn("edtEmail");
  EXPECT_EQ(Main->GetStatusText(), "2 objects selected");
  // The selection grew from edtName to three, and the second click on edtEmail took it out again.
  // Two siblings remain, with eight handles each on the shared parent.
  EXPECT_EQ(ShownHandles(Control("edtEmail")), 16) << "those of edtName and lstCountry";
  // For edtEmail a second click meant removal; here the button must still be in the list after
  // two.
  ClickOn("btnSave");
  ClickOn("btnSave");
  EXPECT_NE(Grid()->DataList->IsObjectInList(Control("btnSave")), -1) << "Tag 1 spares it";
}

TEST_F(DesignSurfaceTest, TheHandleMenuAlignsTheSelection) {
  // Multi-select is on just long enough to add edtEmail to the start-up selection, leaving two
  // controls to align.
  Click(Main->GetMultiSelectBox(), 8, 8);
  ClickOn("edtEmail");
  Click(Main->GetMultiSelectBox(), 8, 8);
  TControl* email = Control("edtEmail");
  // The menu choice is set up before the right-click that opens the menu, once for each menu.
  WhenPopup([] { ChooseMenuItem("All same Left"); });
  RightClick(email, 10, 10);
  WhenPopup([] { ChooseMenuItem("All same Top"); });
  RightClick(email, 10, 10);
  // edtName, selected first, is the reference. Both edits already share Left 96 and their size, so
  // the visible change is Top, from 88 to 56.
  EXPECT_EQ(email->GetBoundsRect(), Control("edtName")->GetBoundsRect());
  EXPECT_EQ(Cell("Top"), "56") << "the grid shows the aligned bounds";
}

TEST_F(DesignSurfaceTest, TypingIntoADesignedEditChangesNothing) {
  auto* edit = As<TEdit>(Control("edtName"));
  ClickOn("edtName");
  TypeText(edit, "xyz");
  EXPECT_EQ(edit->GetText(), "Ada Lovelace");
  auto* box = As<TCheckBox>(Control("chkVip"));
  ClickOn("chkVip");
  EXPECT_FALSE(box->GetChecked()) << "a designed box does not toggle";
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: chkVip (TCheckBox)");
}

TEST_F(DesignSurfaceTest, MoveRightTakesTheHandlesAlong) {
  Click(Main->GetMoveRightButton(), 10, 10);
  TBlocks* blocks = BlocksOf(Control("edtName"));
  // The button shifts the start-up selection by 8, from 96 to 104. The blocks keep a rectangle of
  // their own, which has to follow the control.
  EXPECT_EQ(blocks->GetDragRect(), Bounds(104, 56, 260, 23));
  EXPECT_EQ(Main->GetBoundsText(), "Left 104, Top 56, Width 260, Height 23");
}

TEST_F(DesignSurfaceTest, EscapeDuringADragPutsEverythingBack) {
  TControl* edit = Control("edtName");
  Press(edit, 20, 10);
  Move(edit, 60, 40);
  // Escape comes while the button is still down, so the later release must not apply the pending
  // move of 40 and 30. Alt is not needed, since the expected bounds are the starting ones whatever
  // the snapping.
  KeyPress(nullptr, VK_ESCAPE);
  Release(edit, 60, 40);
  EXPECT_EQ(edit->GetBoundsRect(), Bounds(96, 56, 260, 23));
  EXPECT_TRUE(Design()->OverlayFrames().empty());
  EXPECT_EQ(ShownHandles(edit), 8);
  EXPECT_EQ(Main->GetBoundsText(), "Left 96, Top 56, Width 260, Height 23");
}

}  // namespace
}  // namespace zedra::test
