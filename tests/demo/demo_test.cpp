// The demo host's main window, shown offscreen and used the way a person uses it: clicks on the
// design form, the component list and the commands, and values typed into the property grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "demo/componentsview.h"
#include "dialogs/modPicEdit.h"
#include "dialogs/untPGClsForms.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/extctrls.h"
#include "demo/designform.h"
#include "demo/gridoptions.h"
#include "demo/mainform.h"
#include "design/untDesignFile.h"
#include "grid/untInplace.h"
#include "grid/untPGCells.h"
#include "grid/untPropertyGrid.h"
#include "platform/rtl/db.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/stdctrls.h"
#include "selection/untPGData.h"
#include "tests/demo/host_fixture.h"
#include "tests/support/gui.h"

namespace zedra::test {
namespace {

// These tests drive the demo host's main window through simulated clicks and key presses, then
// compare the design's components with what the grid, the component list, the status line, the
// note and the title show. DemoHostTest holds the shared steps: a click makes the selection, a
// value goes in through the grid's in-place editor, and the result is read back from the objects.
// Key presses mostly name no control, so the click before them decides who receives them. A dialog
// or menu runs inside the click or key that opens it, so its answer has to be scheduled
// beforehand. The parameterised fixtures derive from DemoHostTest and run one body over several
// cases.
constexpr Word kKeyA = 0x41;

class DemoHostTest : public HostTest {
 protected:
  // A click on the component list's row of that component, scrolled into view first.
  void ClickRowOf(const TComponent* AComponent) {
    TComponentsView* view = Main->GetComponentsView();
    const int index = view->GetItems()->IndexOfObject(AComponent);
    // An ASSERT in a helper returns from the helper alone: the calling test goes on with the
    // failure recorded. Here it keeps an index of -1 from reaching SetTopIndex and ItemRect.
    ASSERT_GE(index, 0) << "the component list lacks " << AComponent->GetName();
    // Scrolling comes before ItemRect, because the row's rectangle depends on which row is at the
    // top.
    view->SetTopIndex(index);
    const TRect r = view->ItemRect(index);
    Click(view, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
  }

  // Row 0 is the grid's header, so a property's row is at least 1. The check is an EXPECT because
  // googletest's ASSERT macros need a function that returns void; after a failure the caller still
  // gets the bad row.
  int RowOf(const std::string& PropName) const {
    const int row = Grid()->RowOfProperty(PropName);
    EXPECT_GE(row, 1) << "the grid does not show " << PropName;
    return row;
  }
  void ClickValue(const std::string& PropName) {
    const int row = RowOf(PropName);
    // The visible rows are the half-open range from the top row up to top row plus visible count.
    // With top row 5 and 10 visible rows, rows 5 to 14 stay where they are, while 4 or 15 becomes
    // the new top row.
    if (row < Grid()->GetTopRow() || row >= Grid()->GetTopRow() + Grid()->GetVisibleRowCount())
      Grid()->SetTopRow(row);
    // Read after the scrolling, which moves the cell. Column 1 holds the values, column 0 the
    // property names.
    const TRect r = Grid()->CellRect(1, row);
    ASSERT_FALSE(r.IsEmpty()) << PropName << "'s value cell is not shown";
    Click(Grid(), r.Left + r.Width() / 2, r.Top + r.Height() / 2);
  }
  // Clicks the value cell, types Text over its whole text and presses Enter. A Boolean's check
  // box takes a click on it instead, when the text differs.
  void EnterValue(const std::string& PropName, const std::string& Text) {
    // The option and the text decide here, not the property's type: while pgoCheckBoxes is on, the
    // words True and False are never typed.
    if (Grid()->GetPGOptions().Contains(pgoCheckBoxes) && (Text == "True" || Text == "False")) {
      // A click on the box toggles it, so clicking when the wanted value already shows would turn
      // it to the opposite.
      if (Shown(PropName) == Text) return;
      // This first click brings the row into view, so the cell rectangle that places the check box
      // is taken where the row then stands.
      ClickValue(PropName);
      const TRect box = CheckBoxRect(Grid()->CellRect(1, RowOf(PropName)), TCellFlow::LeftToRight);
      Click(Grid(), box.Left + box.Width() / 2, box.Top + box.Height() / 2);
      return;
    }
    ClickValue(PropName);
    // Ctrl+A selects the old text so that typing replaces it. For an empty Text there is nothing
    // to type, which would leave the old value in place, so Backspace removes the selected text
    // instead.
    KeyPress(nullptr, kKeyA, {ssCtrl});
    if (Text.empty()) KeyPress(nullptr, VK_BACK);
    else TypeText(nullptr, Text);
    KeyPress(nullptr, VK_RETURN);
  }
  // The text that the grid shows in the value cell: common to all selected objects.
  std::string Shown(const std::string& PropName) const {
    return Grid()->DataList->PropertyValueByName(PropName);
  }
  // Returns the selected objects in the order in which they were selected; the tests compare that
  // order too. The pointers are a snapshot and own nothing, so call it again after a deletion, an
  // undo or an opened file.
  std::vector<TObject*> Selected() const {
    TList list;
    Grid()->GetAllSelectedObjects(&list);
    std::vector<TObject*> objects;
    for (int i = 0; i < list.Count(); ++i) objects.push_back(static_cast<TObject*>(list.Get(i)));
    return objects;
  }
  TPGEditor* Editor() const { return Grid()->GetInplaceEditor(); }
  // A press on the dialog button of the property's value cell.
  void PressDialogButton(const std::string& PropName) {
    ClickValue(PropName);
    // Checked after the click, since the editor takes its style from the property it stands on. A
    // property without the dialog style fails here, before a press on a button that means
    // something else.
    ASSERT_EQ(Editor()->GetEditStyle(), esSetList) << PropName << " has no dialog";
    const TRect b = Editor()->ButtonRect();
    // ButtonRect is in the editor's own coordinates, so the click goes to the editor and not to
    // the grid.
    Click(Editor(), b.Left + b.Width() / 2, b.Top + b.Height() / 2);
  }
  // Opens the value cell's window; Answer runs in it.
  void OpenDialog(const std::string& PropName, std::function<void(TCustomForm*)> Answer) {
    // Scheduled before the press: the modal window runs inside the click, which does not return
    // until the window closes, so an answer set up afterwards would come too late.
    WhenModal(std::move(Answer));
    PressDialogButton(PropName);
  }
  // Opens the value cell's standard dialog (a font); Answer answers it.
  void OpenStandardDialog(const std::string& PropName, std::function<void()> Answer) {
    WhenStandardDialog(std::move(Answer));
    PressDialogButton(PropName);
  }
  // Types Text into a cell of a grid in a dialog and presses Enter.
  static void TypeIntoCell(TCustomGrid* AGrid, int ACol, int ARow, const std::string& Text) {
    // Unlike ClickValue this does not scroll, so the cell must already be in view. Unlike
    // EnterValue it has no branch for an empty Text, so pass some text to replace the old one.
    const TRect r = AGrid->CellRect(ACol, ARow);
    Click(AGrid, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    KeyPress(nullptr, kKeyA, {ssCtrl});
    TypeText(nullptr, Text);
    KeyPress(nullptr, VK_RETURN);
  }
  static bool HasItem(const TStrings* AItems, const std::string& Text) { return AItems->IndexOf(Text) >= 0; }

};

TEST_F(DemoHostTest, StartsWithAnObjectSelectedSoThatTheGridShowsProperties) {
  ASSERT_EQ(Selected().size(), 1u);
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: edtName (TEdit)");
  // With nothing selected the grid keeps two rows, the header and an empty one, so more than 10
  // rows means that properties are really listed.
  EXPECT_GT(Grid()->GetRowCount(), 10);
  EXPECT_EQ(Shown("Name"), "edtName");
}

TEST_F(DemoHostTest, ClickedButtonIsSelectedAndItsCaptionAndLeftFollowTheGrid) {
  auto* cancel = Design()->GetCancelButton();
  ClickOn(cancel);
  // The selection is checked in three places that are updated separately: the grid's objects, the
  // status line and the component list.
  EXPECT_EQ(Selected(), std::vector<TObject*>{cancel});
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: btnCancel (TButton)");
  EXPECT_EQ(Main->GetComponentsView()->GetSelectedComponent(), cancel);

  // Caption covers a string and Left a number. The number is checked on the control and again in
  // the grid, which has to show the value as it was stored.
  EnterValue("Caption", "Close");
  EXPECT_EQ(cancel->GetCaption(), "Close");
  EnterValue("Left", "120");
  EXPECT_EQ(cancel->GetLeft(), 120);
  EXPECT_EQ(Shown("Left"), "120");
}

TEST_F(DemoHostTest, ThePortraitImageShowsItsPictureInTheGrid) {
  auto* portrait = As<TImage>(Control("imgPortrait"));
  ASSERT_NE(portrait, nullptr);
  ASSERT_NE(portrait->GetPicture()->GetGraphic(), nullptr);
  // This is the picture's own width, not the control's.
  // ThePictureEditorOnThePortraitLoadsAPictureIntoTheImage loads one 40 pixels wide, so the two
  // pictures can be told apart.
  EXPECT_EQ(portrait->GetPicture()->GetWidth(), 64);
  ClickOn(portrait);
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: imgPortrait (TImage)");
  EXPECT_EQ(Shown("Picture"), "(TPicture)");
  EXPECT_EQ(Shown("Center"), "True");
  EXPECT_EQ(Shown("Stretch"), "False");
}

TEST_F(DemoHostTest, MultiSelectGivesTwoControlsTheSameWidth) {
  Click(Main->GetMultiSelectBox(), 8, 8);
  ASSERT_TRUE(Grid()->GetMultiSelect());
  ClickOn("edtName");  // selected at start-up: this click takes it out
  ClickOn("edtEmail");
  ClickOn("btnCancel");
  // The clicks toggle: the selection starts as edtName, becomes empty, then gains edtEmail and
  // btnCancel in that order.
  EXPECT_EQ(Selected(), (std::vector<TObject*>{Control("edtEmail"), Control("btnCancel")}));
  EXPECT_EQ(Main->GetStatusText(), "2 objects selected");
  EXPECT_EQ(Shown("Width"), "") << "the widths differ, so the cell stays empty";

  // One entry writes to both controls. The cell was empty because their widths differed; once both
  // are 150 it has a common value to show again.
  EnterValue("Width", "150");
  EXPECT_EQ(Control("edtEmail")->GetWidth(), 150);
  EXPECT_EQ(Control("btnCancel")->GetWidth(), 150);
  EXPECT_EQ(Shown("Width"), "150");
}

TEST_F(DemoHostTest, DeleteSparesProtectedComponentsAndDestroysTheRest) {
  Click(Main->GetMultiSelectBox(), 8, 8);
  ClickOn("edtName");
  ClickOn("btnSave");  // Tag 1
  ClickOn("btnCancel");
  ClickOn("shpBadge");
  // The click on edtName took the start-up selection out, so three of the four clicked components
  // are left: the protected btnSave and two that may go.
  ASSERT_EQ(Selected().size(), 3u);
  const int before = Design()->ComponentCount();

  ClickOn(Main->GetDeleteButton());
  EXPECT_EQ(Design()->FindComponent("btnCancel"), nullptr);
  EXPECT_EQ(Design()->FindComponent("shpBadge"), nullptr);
  EXPECT_EQ(Design()->ComponentCount(), before - 2);
  // What was spared stays selected, and the destroyed components must have left the selection, or
  // the grid would hold pointers to freed objects.
  EXPECT_EQ(Selected(), std::vector<TObject*>{Design()->GetSaveButton()});
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: btnSave (TButton)");
  EXPECT_EQ(Main->GetComponentsView()->GetCount(), Design()->ComponentCount() + 1)
      << "the list holds the design form and every component it still owns";
}

TEST_F(DemoHostTest, DeletingAGroupBoxTakesItsSelectedContentsAlong) {
  Click(Main->GetMultiSelectBox(), 8, 8);
  ClickOn("edtName");
  ClickOn("chkVip");
  // The list's row stands for the box itself, whereas a click on the design form could land on one
  // of the box's children.
  ClickRowOf(Design()->FindComponent("gbxOptions"));
  ASSERT_EQ(Selected().size(), 2u);
  // chkVip is selected and also sits in the selected box, so the deletion must cope with a
  // component that goes along with its container. chkNewsletter was never selected and goes as the
  // box's child.
  ClickOn(Main->GetDeleteButton());
  EXPECT_EQ(Design()->FindComponent("gbxOptions"), nullptr);
  EXPECT_EQ(Design()->FindComponent("chkVip"), nullptr);
  EXPECT_EQ(Design()->FindComponent("chkNewsletter"), nullptr);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(Main->GetStatusText(), "Nothing selected");
}

TEST_F(DemoHostTest, AContainerOfAProtectedComponentIsSparedWithItsContents) {
  Click(Main->GetMultiSelectBox(), 8, 8);
  ClickOn("edtName");
  // Destroying the panel would destroy btnSave with it, so the panel is spared although it carries
  // no protection of its own. The unprotected btnCancel and lblName in the same selection still
  // go.
  ClickRowOf(Design()->FindComponent("pnlButtons"));  // holds btnSave, Tag 1
  ClickOn("btnCancel");
  ClickOn("lblName");
  ClickOn(Main->GetDeleteButton());
  EXPECT_EQ(Design()->FindComponent("btnCancel"), nullptr);
  EXPECT_EQ(Design()->FindComponent("lblName"), nullptr);
  ASSERT_NE(Design()->GetSaveButton(), nullptr);
  EXPECT_EQ(Selected(), std::vector<TObject*>{Control("pnlButtons")});
  EXPECT_TRUE(Grid()->GetMultiSelect()) << "the mode stays as the user set it";
}

TEST_F(DemoHostTest, DeleteWithNothingSelectedDoesNothing) {
  // Clears the start-up selection of edtName; otherwise the Delete command would have something to
  // destroy.
  ClickOn(Main->GetSelectNoneButton());
  ASSERT_TRUE(Selected().empty());
  EXPECT_EQ(Main->GetStatusText(), "Nothing selected");
  const int before = Design()->ComponentCount();
  ClickOn(Main->GetDeleteButton());
  EXPECT_EQ(Design()->ComponentCount(), before);
  EXPECT_EQ(Grid()->GetRowCount(), 2) << "the header and one empty row";
}

TEST_F(DemoHostTest, TheDesignFormItselfIsSelectableButNeverDeleted) {
  // A spot 8 pixels in from the right edge and 60 down belongs to the form itself and to no
  // control on it. A control placed there later would take the click and break this test.
  Click(Design(), Design()->GetWidth() - 8, 60);
  EXPECT_EQ(Selected(), std::vector<TObject*>{Design()});
  ClickOn(Main->GetDeleteButton());
  EXPECT_EQ(Selected(), std::vector<TObject*>{Design()});
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: DesignForm (TDesignForm)");
}

// One text that the grid must refuse for btnCancel. Name becomes the end of the googletest name,
// so it has to be unique and made of letters, digits and underscores.
struct TBadValue {
  const char* Name;  // of the case: what is wrong with the text
  const char* PropName;
  const char* Text;
};

class DemoHostBadValueTest : public DemoHostTest, public ::testing::WithParamInterface<TBadValue> {};

TEST_P(DemoHostBadValueTest, ShowsTheMessageAndLeavesObjectAndFormAsTheyWere) {
  const TBadValue& bad = GetParam();
  auto* cancel = Design()->GetCancelButton();
  ClickOn(cancel);
  const std::string before = Shown(bad.PropName);
  const TRect bounds = cancel->GetBoundsRect();

  // Created before the value goes in, so that the message raised by Enter is recorded.
  TExceptionLog log;
  EnterValue(bad.PropName, bad.Text);
  // An ASSERT, because the next line reads entry 0 and an empty log would put that out of range.
  ASSERT_EQ(log.Entries().size(), 1u) << "one message box";
  EXPECT_FALSE(log.Entries()[0].Message.empty());
  EXPECT_EQ(Shown(bad.PropName), before);
  // Bounds, name and caption are compared in each case, whichever property was edited, so a
  // refused value cannot slip into a neighbouring property unnoticed.
  EXPECT_EQ(cancel->GetBoundsRect(), bounds);
  EXPECT_EQ(cancel->GetName(), "btnCancel");
  EXPECT_EQ(cancel->GetCaption(), "Cancel");
  EXPECT_EQ(Selected(), std::vector<TObject*>{cancel});
  // The user gives up on the value; the editor shows the object's value again.
  KeyPress(nullptr, VK_ESCAPE);
}

// Several texts are nearly right: 12x starts with a valid number, btnSave is a proper identifier
// but already taken, and 1.5 is a number but not a whole one. A check that stopped at the valid
// beginning would let 12x through as 12.
INSTANTIATE_TEST_SUITE_P(Values, DemoHostBadValueTest,
                         ::testing::Values(TBadValue{"LeftOfLetters", "Left", "abc"},
                                           TBadValue{"WidthEndingInALetter", "Width", "12x"},
                                           TBadValue{"NameThatIsNoIdentifier", "Name", "2nd button"},
                                           TBadValue{"NameOfAnotherComponent", "Name", "btnSave"},
                                           TBadValue{"ColorWithoutThatName", "Color", "clNoSuchColour"},
                                           TBadValue{"TagWithAFraction", "Tag", "1.5"}),
                         [](const ::testing::TestParamInfo<TBadValue>& info) { return std::string(info.param.Name); });

TEST_F(DemoHostTest, ComponentListSelectsNonVisualComponentsAndReferencesOfferThem) {
  TDataSource* source = Design()->GetDataSource();
  // The data source is not a control on the design form, so the component list is the way to
  // select it.
  ClickRowOf(source);
  EXPECT_EQ(Selected(), std::vector<TObject*>{source});
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: dsrCustomers (TDataSource)");
  EXPECT_EQ(Shown("DataSet"), "tblCustomers");
  ClickValue("DataSet");
  EXPECT_EQ(Editor()->GetEditStyle(), esPickList);
  EXPECT_TRUE(HasItem(Editor()->GetItems(), "tblCustomers"));

  ClickOn("edtEmail");
  ClickValue("PopupMenu");
  EXPECT_TRUE(HasItem(Editor()->GetItems(), "pmEdit"));
  // An empty text clears the reference to null, and the name of a component sets it again. The
  // pair shows that the lookup works in both directions, from text to object and from object to
  // nothing.
  EnterValue("PopupMenu", "");
  EXPECT_EQ(Control("edtEmail")->GetPopupMenu(), nullptr);
  EnterValue("PopupMenu", "pmEdit");
  EXPECT_EQ(Control("edtEmail")->GetPopupMenu(), Design()->GetEditMenu());
}

TEST_F(DemoHostTest, ArrowKeysInTheComponentListSelectTheNeighbouringComponent) {
  TComponentsView* view = Main->GetComponentsView();
  TDataSource* source = Design()->GetDataSource();
  ClickRowOf(source);
  const int row = view->GetItemIndex();
  // The test later reads row - 1, so the data source must not stand in the first row.
  ASSERT_GT(row, 0);
  auto componentOfRow = [&](int Index) { return static_cast<TObject*>(view->GetItems()->GetObject(Index)); };
  KeyPress(view, VK_UP);
  EXPECT_EQ(Selected(), std::vector<TObject*>{componentOfRow(row - 1)});
  // Home goes to row 0, which is the design form's. Up from there has nowhere to go and must leave
  // the selection alone instead of clearing it.
  KeyPress(view, VK_HOME);
  EXPECT_EQ(Selected(), std::vector<TObject*>{Design()});
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: DesignForm (TDesignForm)");
  KeyPress(view, VK_UP);
  EXPECT_EQ(Selected(), std::vector<TObject*>{Design()}) << "above the first row nothing changes";
}

TEST_F(DemoHostTest, InMultiSelectASecondClickOnARowTakesItsComponentOut) {
  Click(Main->GetMultiSelectBox(), 8, 8);
  TDataSource* source = Design()->GetDataSource();
  ClickRowOf(source);
  // Multi-select keeps the start-up selection, so the first click adds the data source behind
  // edtName and the second takes it out again.
  EXPECT_EQ(Selected(), (std::vector<TObject*>{Control("edtName"), source}));
  ClickRowOf(source);
  EXPECT_EQ(Selected(), std::vector<TObject*>{Control("edtName")});
}

TEST_F(DemoHostTest, HintAndCaptionOfferSuggestions) {
  ClickOn("edtName");
  ClickValue("Hint");
  EXPECT_EQ(Editor()->GetEditStyle(), esPickList);
  EXPECT_TRUE(HasItem(Editor()->GetItems(), "The customer's full name"));
  ClickOn("btnCancel");
  ClickValue("Caption");
  EXPECT_TRUE(HasItem(Editor()->GetItems(), "Close"));
  // The counterexample: Name is a string too, but gets the plain editor without a list.
  ClickValue("Name");
  EXPECT_EQ(Editor()->GetEditStyle(), esSimple) << "other strings have no suggestions";
}

TEST_F(DemoHostTest, MoveRightShowsInTheGridAfterItsRefresh) {
  auto* cancel = Design()->GetCancelButton();
  ClickOn(cancel);
  const int32_t left = cancel->GetLeft();
  // Puts the editor on Left before the command changes it from outside. The editor holds its own
  // copy of the text, so it could go on showing the old number while the cell is already right.
  ClickValue("Left");
  ClickOn(Main->GetMoveRightButton());
  EXPECT_EQ(cancel->GetLeft(), left + 8);
  EXPECT_EQ(Shown("Left"), std::to_string(left + 8));
  EXPECT_EQ(Editor()->GetText(), std::to_string(left + 8)) << "the editor was loaded again";
}

// An edit through the grid and the check that the control took it. Shows is a plain function
// pointer, so its lambda cannot capture anything and has to find its answer in the control it is
// given.
struct TVisibleEdit {
  const char* Control;
  const char* PropName;
  const char* Text;
  bool (*Shows)(const TControl*);
};

class DemoHostEditTest : public DemoHostTest, public ::testing::WithParamInterface<TVisibleEdit> {};

TEST_P(DemoHostEditTest, ChangeShowsOnTheDesignFormAtOnce) {
  const TVisibleEdit& edit = GetParam();
  TControl* control = Control(edit.Control);
  ClickOn(control);
  EnterValue(edit.PropName, edit.Text);
  EXPECT_TRUE(edit.Shows(control));
}

// The cases cover numbers, a colour, a caption, a text and a Boolean. While pgoCheckBoxes is on,
// False goes through EnterValue's check box branch instead of being typed.
INSTANTIATE_TEST_SUITE_P(
    Edits, DemoHostEditTest,
    ::testing::Values(
        TVisibleEdit{"btnCancel", "Top", "4", [](const TControl* c) { return c->GetTop() == 4; }},
        TVisibleEdit{"memNotes", "Height", "60", [](const TControl* c) { return c->GetHeight() == 60; }},
        TVisibleEdit{"lblName", "Color", "clYellow", [](const TControl* c) { return c->GetColor() == clYellow; }},
        TVisibleEdit{"chkVip", "Caption", "Gold customer",
                     [](const TControl* c) { return c->GetCaption() == "Gold customer"; }},
        TVisibleEdit{"edtEmail", "Text", "ada@analytical.org",
                     [](const TControl* c) { return c->GetText() == "ada@analytical.org"; }},
        TVisibleEdit{"pnlButtons", "Visible", "False", [](const TControl* c) { return !c->GetVisible(); }}),
    [](const ::testing::TestParamInfo<TVisibleEdit>& info) {
      // Builds names such as btnCancel_Top. A second case for the same control and property would
      // give a duplicate name, which googletest rejects.
      return std::string(info.param.Control) + "_" + info.param.PropName;
    });

TEST_F(DemoHostTest, RenamingShowsInTheComponentListAndTheStatusLine) {
  ClickOn("edtEmail");
  EnterValue("Name", "edtMail");
  // Both sides look up the new name, so this holds only if the owner finds the component under it
  // and it is a control.
  EXPECT_EQ(Design()->FindComponent("edtMail"), Control("edtMail"));
  TComponentsView* view = Main->GetComponentsView();
  // A row's text is the name, a colon and the class. The selected row must still be the renamed
  // component's, which shows that the list changed the text without losing its place.
  EXPECT_EQ(view->GetItems()->Get(view->GetItemIndex()), "edtMail: TEdit");
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: edtMail (TEdit)");
}

TEST_F(DemoHostTest, ProtectionNoteNamesTheComponentsWithTagOne) {
  EXPECT_EQ(Design()->ProtectedNames(), (std::vector<std::string>{"DesignForm", "btnSave"}));
  ClickOn("btnCancel");
  // Protection is read from the Tag as it is now, not as it was at start-up: setting 1 puts
  // btnCancel on the list, and the Delete command then spares it.
  EnterValue("Tag", "1");
  EXPECT_EQ(Design()->ProtectedNames(), (std::vector<std::string>{"DesignForm", "btnSave", "btnCancel"}));
  ClickOn(Main->GetDeleteButton());
  EXPECT_NE(Design()->FindComponent("btnCancel"), nullptr);
}

TEST_F(DemoHostTest, PictureOfTheWindowIsAPngFile) {
  const std::string file = "demo_test_window.png";
  SaveControlImage(Main.get(), file);
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being read as the
  // declaration of a function.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the substr below and rules out a file with little more than a header in it.
  ASSERT_GT(bytes.size(), 1000u);
  // The eight bytes are the signature that opens a PNG file. The length is given explicitly so
  // that the comparison covers exactly these bytes.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(DemoHostTest, PictureToAPlaceThatCannotBeWrittenRaisesNamingTheFile) {
  const std::string file = "no-such-folder/window.png";
  try {
    SaveControlImage(Main.get(), file);
    // FAIL returns from the test and throws nothing, so it cannot end up in the catch below. An
    // exception of another type passes the catch and fails the test as well.
    FAIL() << "no failure";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file " + file);
  }
}

TEST_F(DemoHostTest, ATabOrderSetAfterADeletionReadsNoFreedControl) {
  ClickOn("btnCancel");
  // The deletion has to come before the TabOrder edit: an entry for the destroyed button that was
  // left behind in the tab order would be met when the order is changed.
  ClickOn(Main->GetDeleteButton());
  ASSERT_EQ(Design()->FindComponent("btnCancel"), nullptr);
  ClickOn("btnSave");
  EnterValue("TabOrder", "0");
  EXPECT_EQ(As<TWinControl>(Control("btnSave"))->GetTabOrder(), 0);
  EXPECT_EQ(Shown("TabOrder"), "0");
}

TEST_F(DemoHostTest, TheDesignFormIsNeverDeletedWhateverItsTag) {
  Click(Design(), Design()->GetWidth() - 8, 60);
  // Takes away the protection by Tag, so that what spares the form below can only be that it is
  // the design form. The note gives that as its reason.
  EnterValue("Tag", "0");
  ASSERT_EQ(Design()->GetTag(), 0);
  ClickOn(Main->GetDeleteButton());
  // An ASSERT, because the lines after it use the form, which would be gone if the lookup failed.
  ASSERT_EQ(Main->FindComponent("DesignForm"), Design());
  EXPECT_EQ(Selected(), std::vector<TObject*>{Design()});
  EXPECT_EQ(Main->GetNoteText(), "Not deleted: DesignForm (the design form itself)");
}

TEST_F(DemoHostTest, DeletingOnlyProtectedComponentsSaysWhatWasSparedAndWhy) {
  // Clears the selection before multi-select is switched on; otherwise edtName would stay in it
  // and be deleted, and the component count would change.
  ClickOn(Main->GetSelectNoneButton());
  Click(Main->GetMultiSelectBox(), 8, 8);
  ClickOn("btnSave");
  ClickRowOf(Design()->FindComponent("pnlButtons"));
  const int before = Design()->ComponentCount();
  ClickOn(Main->GetDeleteButton());
  EXPECT_EQ(Design()->ComponentCount(), before);
  // Each spared component is named with its own reason, in the order of selection: btnSave for its
  // Tag, the panel for what it holds.
  EXPECT_EQ(Main->GetNoteText(),
            "Not deleted: btnSave (protected by Tag 1), pnlButtons (holds a protected component)");
  ClickOn("edtName");
  // rfind with position 0 tries a match at the start alone, so 0 means that the note begins with
  // this text; the names after it are left open.
  EXPECT_EQ(Main->GetNoteText().rfind("Protected by Tag 1", 0), 0u) << "the next selection shows the note again";
}

enum class TKeyboardAt { DesignSurface, ComponentList, GridEditor };

// Where the keyboard is when Delete is pressed, and whether that press should delete the selected
// component.
struct TDeleteKeyCase {
  const char* Name;
  TKeyboardAt At;
  bool Deletes;
};

class DemoHostDeleteKeyTest : public DemoHostTest, public ::testing::WithParamInterface<TDeleteKeyCase> {};

TEST_P(DemoHostDeleteKeyTest, DeleteDeletesTheSelectionOnlyFromTheDesignSurfaceAndTheList) {
  switch (GetParam().At) {
    case TKeyboardAt::DesignSurface: ClickOn("edtEmail"); break;
    case TKeyboardAt::ComponentList: ClickRowOf(Control("edtEmail")); break;
    // The editor needs Delete for its own text, so the component must survive a press made there.
    case TKeyboardAt::GridEditor:
      ClickOn("edtEmail");
      ClickValue("Hint");
      break;
  }
  // The selection is the same in the three cases; they differ just in who has the keyboard.
  ASSERT_EQ(Selected(), std::vector<TObject*>{Control("edtEmail")});
  KeyPress(nullptr, VK_DELETE);
  EXPECT_EQ(Design()->FindComponent("edtEmail") == nullptr, GetParam().Deletes);
}

INSTANTIATE_TEST_SUITE_P(Focus, DemoHostDeleteKeyTest,
                         ::testing::Values(TDeleteKeyCase{"DesignSurface", TKeyboardAt::DesignSurface, true},
                                           TDeleteKeyCase{"ComponentList", TKeyboardAt::ComponentList, true},
                                           TDeleteKeyCase{"GridEditor", TKeyboardAt::GridEditor, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DemoHostTest, EnterAndEscapeInTheInspectorPressNoButtonOfTheDesignForm) {
  ClickOn("edtName");
  ClickValue("Hint");
  KeyPress(nullptr, VK_ESCAPE);
  KeyPress(nullptr, VK_RETURN);
  ClickRowOf(Control("edtEmail"));
  KeyPress(nullptr, VK_RETURN);
  KeyPress(nullptr, VK_ESCAPE);
  // The design form's Save and Cancel would select themselves when pressed.
  EXPECT_EQ(Selected(), std::vector<TObject*>{Control("edtEmail")});
}

TEST_F(DemoHostTest, TabOnTheGridsLastRowLeavesItForTheOptionsBelow) {
  ClickOn("edtName");
  // Without categories the last row is a property's, so the name in its first column can be handed
  // to ClickValue. The last row is the row count less one because the header is counted as row 0.
  Grid()->SetCategorized(false);
  const int last = Grid()->GetRowCount() - 1;
  ClickValue(Grid()->GetCellText(0, last).value_or(""));
  KeyPress(nullptr, VK_TAB);
  // From the last row a plain Tab goes on to the first option box, where on the rows before it the
  // key stays within the grid.
  EXPECT_EQ(FocusedControl(), Main->GetGridOptions()->GetOptionBox(0));
  KeyPress(nullptr, VK_TAB, {ssShift});
  EXPECT_TRUE(Grid()->ContainsControl(FocusedControl())) << "Shift+Tab comes back to the grid";
}

TEST_F(DemoHostTest, TabMovesThroughTheGridAndCtrlTabMovesBetweenTheHostsControls) {
  ClickOn("edtName");
  ClickValue("Hint");
  for (int i = 0; i < 40; ++i) {
    // Two steps forward, then one back. Of the 40 presses 27 go forward and 13 back, so the walk
    // never gets more than 14 steps past its start. That keeps it away from the last row, from
    // which Tab would leave the grid.
    KeyPress(nullptr, VK_TAB, i % 3 == 2 ? TShiftState{ssShift} : TShiftState{});
    ASSERT_TRUE(Grid()->ContainsControl(FocusedControl())) << "Tab number " << i;
  }
  KeyPress(nullptr, VK_TAB, {ssCtrl});
  TWinControl* next = FocusedControl();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(Grid()->ContainsControl(next));
  KeyPress(nullptr, VK_TAB, {ssCtrl, ssShift});
  EXPECT_TRUE(Grid()->ContainsControl(FocusedControl()));
}

TEST_F(DemoHostTest, CtrlTabVisitsEachPartOfTheHostOnceAndTheDesignFormAsOneStop) {
  ClickRowOf(Control("edtEmail"));
  std::vector<TWinControl*> visited;
  // The limit of 24 ends the loop if the focus never comes back to the list. A full round takes
  // one stop for the grid, one for each option box and eight for the rest, so the limit has room
  // for 15 options.
  for (int i = 0; i < 24 && (visited.empty() || visited.back() != Main->GetComponentsView()); ++i) {
    KeyPress(nullptr, VK_TAB, {ssCtrl});
    visited.push_back(FocusedControl());
  }
  ASSERT_EQ(visited.back(), Main->GetComponentsView()) << "Ctrl+Tab came round to the component list";
  // The option boxes come next, from 0 to pgoHighDpi inclusive. An option placed after pgoHighDpi
  // in the enumeration needs this upper bound moved, or the expected round will lack its box.
  std::vector<TWinControl*> expected = {Grid()};
  // The check boxes of the grid's options follow the grid.
  for (int option = 0; option <= int(pgoHighDpi); ++option) expected.push_back(Main->GetGridOptions()->GetOptionBox(option));
  // The order of this list is the expected Ctrl+Tab order. The casts give the elements one common
  // type, which a braced list in a range-for needs.
  for (TWinControl* c : {static_cast<TWinControl*>(Design()), static_cast<TWinControl*>(Main->GetMultiSelectBox()),
                         static_cast<TWinControl*>(Main->GetSelectNoneButton()),
                         static_cast<TWinControl*>(Main->GetDeleteButton()),
                         static_cast<TWinControl*>(Main->GetMoveRightButton()),
                         static_cast<TWinControl*>(Main->GetFileButton()),
                         static_cast<TWinControl*>(Main->GetEditButton()),
                         static_cast<TWinControl*>(Main->GetComponentsView())})
    expected.push_back(c);
  // Taken by reference so that the entries are changed in place.
  for (TWinControl*& c : visited)
    if (Grid()->ContainsControl(c)) c = Grid();  // the grid's editor has the grid's keyboard
  EXPECT_EQ(visited, expected);
  // The round ended on the component list, so one step back has to give the Edit button, the stop
  // before it.
  KeyPress(nullptr, VK_TAB, {ssCtrl, ssShift});
  EXPECT_EQ(FocusedControl(), Main->GetEditButton());
}

TEST_F(DemoHostTest, TheCommandsHaveAltShortcuts) {
  ClickOn("edtName");
  ClickValue("Hint");
  // The keyboard is in the grid's text editor here, so the shortcut has to reach the command from
  // there and not be taken as typing.
  KeyPress(nullptr, 'M', {ssAlt});
  EXPECT_TRUE(Main->GetMultiSelectBox()->GetChecked());
  ClickOn("edtEmail");
  ASSERT_EQ(Selected().size(), 2u);
  const int left = Control("edtEmail")->GetLeft();
  KeyPress(nullptr, 'R', {ssAlt});
  EXPECT_EQ(Control("edtEmail")->GetLeft(), left + 8);
  KeyPress(nullptr, 'D', {ssAlt});
  EXPECT_EQ(Design()->FindComponent("edtEmail"), nullptr);
  // The selection was just deleted; this gives Alt+S something to clear.
  ClickOn("lblName");
  KeyPress(nullptr, 'S', {ssAlt});
  EXPECT_TRUE(Selected().empty());
}

// ---- the File and Edit commands --------------------------------------------------------------

// Opens the command's menu with a click and chooses the entry, as a person does; InDialog then
// answers the file dialog that the entry opens.
void Choose(TButton* ACommand, const std::string& ACaption, std::function<void()> InDialog = {}) {
  // Scheduled before the click that opens the menu. The caption is copied into the lambda, which
  // the menu runs later.
  WhenPopup([ACaption] { ChooseMenuItem(ACaption); });
  // An empty InDialog means that the entry should open no dialog; none is scheduled then, so no
  // answer is left over for a later one.
  if (InDialog) WhenStandardDialog(std::move(InDialog));
  Click(ACommand, ACommand->GetWidth() / 2, ACommand->GetHeight() / 2);
}

TEST_F(DemoHostTest, SaveAsThenOpenBringsTheDesignBackAndTheTitleFollows) {
  TTempFolder folder;
  const std::string file = folder.File("card.json");
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: untitled design");
  // The design as text is the yardstick: equal texts after the round trip mean that the file
  // brought back what was saved.
  const std::string saved = DesignToText(Design());
  Choose(Main->GetFileButton(), "Save As...", [&] { PickFileName(file); });
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: card.json");
  ClickOn("edtEmail");
  KeyPress(nullptr, VK_DELETE);
  ASSERT_EQ(Design()->FindComponent("edtEmail"), nullptr);
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: card.json *");

  Choose(Main->GetFileButton(), "Open...", [&] {
    // Two dialogs follow each other: first the question about the unsaved deletion, then the file
    // dialog. The second answer is scheduled from within the first, so that it meets the dialog
    // that comes next.
    PressMessageDlgButton("No");  // the deletion goes
    WhenStandardDialog([&] { PickFileName(file); });
  });
  EXPECT_EQ(DesignToText(Design()), saved);
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: card.json");
  // Opening makes new controls, so a click has to select them just as it did those of the design
  // before.
  ClickOn("edtEmail");
  EXPECT_EQ(Selected(), std::vector<TObject*>{Control("edtEmail")}) << "the opened controls select themselves";
}

TEST_F(DemoHostTest, AnEditInTheGridMarksTheDesignChangedAndSaveClearsTheMark) {
  TTempFolder folder;
  const std::string file = folder.File("card.json");
  Choose(Main->GetFileButton(), "Save As...", [&] { PickFileName(file); });
  ClickOn("edtName");
  EnterValue("Hint", "A new hint");
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: card.json *");
  Choose(Main->GetFileButton(), "Save");
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: card.json");
  // Loads the file into a separate design, so the hint is read from what was written and not from
  // the form on screen.
  std::unique_ptr<TComponent> saved = LoadDesignFromFile(file, TDesignForm::StaticClass());
  EXPECT_EQ(As<TEdit>(saved->FindComponent("edtName"))->GetHint(), "A new hint");
}

TEST_F(DemoHostTest, AnOpenedDesignAndAPastedControlAreDesignedAndDragLikeTheOthers) {
  TTempFolder folder;
  const std::string file = folder.File("card.json");
  Choose(Main->GetFileButton(), "Save As...", [&] { PickFileName(file); });
  Choose(Main->GetFileButton(), "Open...", [&] { PickFileName(file); });
  TControl* list = Control("lstCountry");
  ASSERT_TRUE(list->IsDesigning());
  // Alt held: the drags follow the pointer exactly, unsnapped.
  Drag(list, 20, 20, 5, 10, 3, mbLeft, {ssAlt});
  // The drag by (5, 10) starts from (96, 120). Neither 101 nor 130 is a multiple of the snapper's
  // 8 pixel grid, so a snapped drag would end somewhere else.
  EXPECT_EQ(list->GetBoundsRect(), Bounds(101, 130, 260, 74));

  KeyPress(nullptr, 'C', {ssCtrl});
  KeyPress(nullptr, 'V', {ssCtrl});
  auto* copy = As<TListBox>(Design()->FindComponent("ListBox1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsDesigning());
  // The copy lands 8 pixels right of and below the original: 101 + 8 = 109 and 130 + 8 = 138. The
  // drag by 8 that follows takes its left edge to 117.
  EXPECT_EQ(copy->GetBoundsRect(), Bounds(109, 138, 260, 74));
  Drag(copy, 20, 20, 8, 0, 3, mbLeft, {ssAlt});
  EXPECT_EQ(copy->GetLeft(), 117);
}

TEST_F(DemoHostTest, OpeningABadFileSaysWhyAndKeepsTheDesign) {
  TTempFolder folder;
  const std::string file = folder.File("bad.json");
  // The stream is a temporary, destroyed at the end of the statement, so the text is written out
  // and the file closed before the command opens it.
  std::ofstream(file) << R"({"format": "zedra-design", "version": 7, "root": {}})";
  TDesignForm* design = Design();
  const std::string before = DesignToText(design);
  TExceptionLog log;
  Choose(Main->GetFileButton(), "Open...", [&] { PickFileName(file); });
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Message, file + ": The text has format version 7, newer than this program's 1 at /version");
  // The same pointer means that the form was not replaced by an equal one; the text below shows
  // that its contents were not touched either.
  EXPECT_EQ(Design(), design);
  EXPECT_EQ(DesignToText(Design()), before);
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: untitled design");
}

TEST_F(DemoHostTest, NewStartsAnEmptyDesignAndSaveAsksForItsName) {
  // The design is unchanged at start-up, so New goes ahead without a question and no answer is
  // scheduled.
  Choose(Main->GetFileButton(), "New");
  EXPECT_EQ(Design()->ComponentCount(), 0);
  EXPECT_EQ(Main->GetComponentsView()->GetItems()->Count(), 1) << "the design form alone";
  bool asked = false;
  Choose(Main->GetFileButton(), "Save", [&] {
    asked = true;
    CancelStandardDialog();
  });
  // Without the flag a Save that opened no dialog would pass, because the title looks the same as
  // after a cancelled one.
  EXPECT_TRUE(asked);
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: untitled design");
}

// ---- unsaved changes -------------------------------------------------------------------------

enum class TGoing { New, Open, Close };

// One way for the design to go, combined with one answer to the question whether to save it.
struct TUnsavedCase {
  TGoing Going;
  std::string Answer;  // the question's button that the person presses
};

// The shared steps for a design that is about to go while it has changes. Change makes the
// difference, Go sets off the command and answers the question, and HoldsTheChange reads a file to
// see whether the change was saved.
class DemoHostUnsavedTest : public DemoHostTest {
 protected:
  // Makes the design go by the command, the question answered with Answer; InDialog then answers
  // what follows the answer.
  void Go(TGoing Going, const std::string& Answer, std::function<void()> InDialog = {}) {
    // Answer and InDialog are copied because the lambda runs later, from the dialog. The
    // question's text is read before the button is pressed, since the press closes the dialog, and
    // what follows is scheduled last for the next one.
    auto answer = [this, Answer, InDialog] {
      question = MessageDlgText();
      PressMessageDlgButton(Answer);
      if (InDialog) WhenStandardDialog(InDialog);
    };
    switch (Going) {
      case TGoing::New: Choose(Main->GetFileButton(), "New", answer); break;
      case TGoing::Open: Choose(Main->GetFileButton(), "Open...", answer); break;
      case TGoing::Close:
        // Closing goes through no menu, so the answer is scheduled directly instead of through
        // Choose.
        WhenStandardDialog(answer);
        CloseByFrame(Main.get());
        break;
    }
  }
  // Deletes edtEmail, as a person changes the design.
  void Change() {
    ClickOn("edtEmail");
    KeyPress(nullptr, VK_DELETE);
    ASSERT_EQ(Main->GetCaption().back(), '*');
  }
  // Whether the file holds the changed design.
  static bool HoldsTheChange(const std::string& AFileName) {
    // The loaded design lives until the end of this expression, which is long enough to compare
    // the lookup with null; do not keep the pointer.
    return LoadDesignFromFile(AFileName, TDesignForm::StaticClass())->FindComponent("edtEmail") == nullptr;
  }

  // Declared before the two file names, because members are initialised in the order of
  // declaration and both names come from the folder.
  TTempFolder folder;
  const std::string file = folder.File("card.json");
  const std::string other = folder.File("other.json");
  std::string question;
};

class DemoHostAnswerTest : public DemoHostUnsavedTest, public ::testing::WithParamInterface<TUnsavedCase> {};
class DemoHostGoingTest : public DemoHostUnsavedTest, public ::testing::WithParamInterface<TGoing> {};

TEST_P(DemoHostAnswerTest, AChangedDesignAsksAndYesSavesNoDiscardsCancelKeepsIt) {
  const TUnsavedCase& c = GetParam();
  Choose(Main->GetFileButton(), "Save As...", [&] { PickFileName(file); });
  // Written before the change, so this file still has edtEmail. Its presence later proves that the
  // other file was really opened.
  SaveDesignToFile(Design(), other);
  Change();
  const std::string changed = DesignToText(Design());
  const bool goes = c.Answer != "Cancel";
  // The file dialog appears just for Open, and then only if the answer let the command go on. In
  // the other cases nullptr makes an empty function and Go schedules nothing more.
  Go(c.Going, c.Answer, goes && c.Going == TGoing::Open ? std::function<void()>([&] { PickFileName(other); }) : nullptr);

  EXPECT_EQ(question, "Save changes to card.json?");
  // The file was saved with edtEmail in it, so it lacks the component only if the answer caused a
  // second save.
  EXPECT_EQ(HoldsTheChange(file), c.Answer == "Yes") << "only Yes saves";
  if (!goes) {
    EXPECT_EQ(DesignToText(Design()), changed);
    EXPECT_EQ(Main->GetCaption(), "Zedra demo: card.json *");
    EXPECT_TRUE(Main->GetVisible());
    return;
  }
  switch (c.Going) {
    case TGoing::New:
      EXPECT_EQ(Design()->ComponentCount(), 0);
      EXPECT_EQ(Main->GetCaption(), "Zedra demo: untitled design");
      break;
    case TGoing::Open:
      EXPECT_NE(Design()->FindComponent("edtEmail"), nullptr);
      EXPECT_EQ(Main->GetCaption(), "Zedra demo: other.json");
      break;
    case TGoing::Close: EXPECT_FALSE(Main->GetVisible()); break;
  }
}

// The full product of three ways to go and three answers, nine cases. Without a naming function
// googletest numbers them.
INSTANTIATE_TEST_SUITE_P(Answers, DemoHostAnswerTest,
                         ::testing::Values(TUnsavedCase{TGoing::New, "Yes"}, TUnsavedCase{TGoing::New, "No"},
                                           TUnsavedCase{TGoing::New, "Cancel"}, TUnsavedCase{TGoing::Open, "Yes"},
                                           TUnsavedCase{TGoing::Open, "No"}, TUnsavedCase{TGoing::Open, "Cancel"},
                                           TUnsavedCase{TGoing::Close, "Yes"}, TUnsavedCase{TGoing::Close, "No"},
                                           TUnsavedCase{TGoing::Close, "Cancel"}));

TEST_P(DemoHostGoingTest, YesOnAnUntitledDesignAsksForANameAndCancellingThatKeepsTheDesign) {
  const TGoing going = GetParam();
  Change();
  const std::string changed = DesignToText(Design());
  // Yes needs a file name, which an untitled design does not have yet. Cancelling that dialog must
  // stop the whole command, not just the saving.
  Go(going, "Yes", [] { CancelStandardDialog(); });
  EXPECT_EQ(question, "Save changes to the design?");
  EXPECT_EQ(DesignToText(Design()), changed);
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: untitled design *");
  EXPECT_TRUE(Main->GetVisible());

  // The second try names a file, so the save succeeds and the command goes on. Open then asks
  // which file to open, and that dialog is cancelled by the nested answer.
  Go(going, "Yes", [this, going] {
    PickFileName(file);
    if (going == TGoing::Open) WhenStandardDialog([] { CancelStandardDialog(); });
  });
  EXPECT_TRUE(HoldsTheChange(file));
  EXPECT_EQ(Main->GetVisible(), going != TGoing::Close);
}

TEST_P(DemoHostGoingTest, ASaveThatFailsSaysWhyAndKeepsTheDesign) {
  const TGoing going = GetParam();
  Choose(Main->GetFileButton(), "Save As...", [&] { PickFileName(file); });
  Change();
  // A folder now stands where the file was: the file cannot be written.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  const std::string changed = DesignToText(Design());
  TExceptionLog log;
  // No further answer is given: the design already has a file name, and the failed save must end
  // the command before Open could show its file dialog.
  Go(going, "Yes");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].Message.find(file), std::string::npos) << log.Entries()[0].Message;
  EXPECT_EQ(DesignToText(Design()), changed);
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: card.json *");
  EXPECT_TRUE(Main->GetVisible());
}

TEST_P(DemoHostGoingTest, AnUnchangedDesignGoesWithoutAQuestion) {
  const TGoing going = GetParam();
  Choose(Main->GetFileButton(), "Save As...", [&] { PickFileName(file); });
  bool asked = false;
  std::function<void()> inDialog = [&] {
    // An empty text means that the dialog is not a message box, so for Open it is the expected
    // file dialog. A question is answered too, so that a failing test does not hang in it.
    asked = !MessageDlgText().empty();
    if (asked) PressMessageDlgButton("Cancel");
    else CancelStandardDialog();  // the file dialog of Open
  };
  if (going == TGoing::Close) {
    // Scheduled only in case a question appears; when none does, the answer stays unused and is
    // dropped by ForgetScheduled below.
    WhenStandardDialog(inDialog);
    CloseByFrame(Main.get());
  } else {
    Choose(Main->GetFileButton(), going == TGoing::New ? "New" : "Open...", inDialog);
  }
  ForgetScheduled();  // New shows nothing to answer
  EXPECT_FALSE(asked);
  EXPECT_EQ(Main->GetVisible(), going != TGoing::Close);
}

INSTANTIATE_TEST_SUITE_P(Commands, DemoHostGoingTest, ::testing::Values(TGoing::New, TGoing::Open, TGoing::Close));

TEST_F(DemoHostTest, CtrlCAndCtrlVOnTheDesignSurfacePasteACopyBesideTheOriginal) {
  ClickOn("btnCancel");
  KeyPress(nullptr, 'C', {ssCtrl});
  KeyPress(nullptr, 'V', {ssCtrl});
  // The name btnCancel is still taken, so the copy gets a new one made from its class and a
  // number.
  auto* copy = As<TButton>(Design()->FindComponent("Button1"));
  ASSERT_NE(copy, nullptr);
  const TControl* original = Control("btnCancel");
  EXPECT_EQ(copy->GetCaption(), "Cancel");
  EXPECT_EQ(copy->GetParent(), original->GetParent());
  // While the original is in its place the copy is moved 8 pixels each way so as not to cover it.
  // After a cut the place is free, and
  // CutTakesAContainerAlongWithItsChildrenAndPasteBringsThemBack expects no shift.
  EXPECT_EQ(copy->GetLeft(), original->GetLeft() + 8);
  EXPECT_EQ(copy->GetTop(), original->GetTop() + 8);
  EXPECT_EQ(Selected(), std::vector<TObject*>{copy});
  EXPECT_EQ(Main->GetCaption(), "Zedra demo: untitled design *");
  // Moves the selection away first; otherwise the copy would be selected already and the click on
  // it would prove nothing.
  ClickOn("btnSave");
  ClickOn(copy);
  EXPECT_EQ(Selected(), std::vector<TObject*>{copy}) << "a pasted control selects itself when clicked";
}

TEST_F(DemoHostTest, CutTakesAContainerAlongWithItsChildrenAndPasteBringsThemBack) {
  Click(Control("gbxOptions"), 190, 96);  // beside its children
  ASSERT_EQ(Selected(), std::vector<TObject*>{Control("gbxOptions")});
  Choose(Main->GetEditButton(), "Cut");
  EXPECT_EQ(Design()->FindComponent("gbxOptions"), nullptr);
  EXPECT_EQ(Design()->FindComponent("chkVip"), nullptr);
  Choose(Main->GetEditButton(), "Paste");
  // After the cut the names are free again, so the box and its children come back under their old
  // names.
  auto* box = As<TGroupBox>(Design()->FindComponent("gbxOptions"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Control("chkVip")->GetParent(), box);
  EXPECT_EQ(box->GetLeft(), 16) << "the original's place, which it left";
}

TEST_F(DemoHostTest, AltFOpensTheFileMenuAndAltETheEditMenu) {
  ClickOn("edtName");
  std::vector<std::string> file;
  std::vector<std::string> edit;
  // The captions are copied while the menu is open, and an entry is then chosen so that the menu
  // closes and the key press can return.
  WhenPopup([&] {
    edit = OpenMenuCaptions();
    ChooseMenuItem("Copy");
  });
  KeyPress(nullptr, 'E', {ssAlt});
  ClickOn("edtEmail");  // the closed menu leaves the keyboard to no control
  WhenPopup([&] {
    file = OpenMenuCaptions();
    ChooseMenuItem("Save As...");
  });
  // The save dialog opens once the menu entry is chosen, still within the key press below, so its
  // answer has to be ready now.
  WhenStandardDialog([] { CancelStandardDialog(); });
  KeyPress(nullptr, 'F', {ssAlt});
  EXPECT_EQ(file, (std::vector<std::string>{"New", "Open...", "Save", "Save As..."}));
  EXPECT_EQ(edit, (std::vector<std::string>{"Copy", "Cut", "Paste"}));
}

TEST_F(DemoHostTest, CutSparesAProtectedComponentAndSaysSo) {
  ClickOn("btnSave");
  KeyPress(nullptr, 'X', {ssCtrl});
  EXPECT_NE(Design()->FindComponent("btnSave"), nullptr);
  EXPECT_EQ(Main->GetNoteText(), "Not cut: btnSave (protected by Tag 1)");
}

// ---- the value dialogs on the design form's controls ------------------------------------------------

TEST_F(DemoHostTest, TheSetEditorOnAButtonsAnchorsAddsTheTickedAnchor) {
  ClickOn("btnCancel");
  OpenDialog("Anchors", [](TCustomForm* f) {
    auto* form = As<TfrmSetPropList>(f);
    ASSERT_NE(form, nullptr);
    // Found by name, so the test does not depend on the order of the anchors in the list. The
    // click 8 pixels from the row's left edge is meant for the check box, not the text.
    const int right = form->GetStringList()->IndexOf("akRight");
    const TRect r = form->CheckList->ItemRect(right);
    Click(form->CheckList, r.Left + 8, r.Top + r.Height() / 2);
    Click(form->BtnOk, 10, 10);
  });
  EXPECT_EQ(Control("btnCancel")->GetAnchors(), (TAnchors{akLeft, akTop, akRight}));
  EXPECT_EQ(Shown("Anchors"), "[akLeft,akTop,akRight]");
}

TEST_F(DemoHostTest, TheStringListEditorOnAListBoxsItemsAddsALine) {
  ClickRowOf(Control("lstCountry"));
  OpenDialog("Items", [](TCustomForm* f) {
    auto* form = As<TfrmTStringsPropList>(f);
    ASSERT_NE(form, nullptr);
    form->Memo->SetFocus();
    // Ctrl+End goes behind the last line and Enter starts a new one, so Sweden becomes an item of
    // its own: six items grow to seven.
    KeyPress(nullptr, VK_END, {ssCtrl});
    KeyPress(nullptr, VK_RETURN);
    TypeText(nullptr, "Sweden");
    Click(form->BtnOk, 10, 10);
  });
  const TStrings* items = static_cast<TListBox*>(Control("lstCountry"))->GetItems();
  EXPECT_EQ(items->Count(), 7);
  EXPECT_TRUE(HasItem(items, "Sweden"));
}

TEST_F(DemoHostTest, TheCollectionEditorOnTheStatusBarsPanelsAddsANamedPanel) {
  auto* status = static_cast<TStatusBar*>(Control("sbrCard"));
  ClickRowOf(status);
  OpenDialog("Panels", [](TCustomForm* f) {
    auto* form = As<TfrmCollectionPropList>(f);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCaption(), "Property Panels:TStatusPanels ");
    Click(form->BtnAdd, 5, 5);
    // The list of properties counts from 0 and the grid's row 0 is its header, hence the + 1.
    const int text = form->Grid->GetVisibleProperties()->IndexOf("Text") + 1;
    // Column 0 holds the names and each panel has a column after it, so the three panels there at
    // first take 1 to 3 and the added one takes 4.
    TypeIntoCell(form->Grid, 4, text, "VIP");
    // This button just closes the window: the checks below find the added panel and its text still
    // there.
    Click(form->BtnCancel, 10, 10);
  });
  ASSERT_EQ(status->GetPanels()->Count(), 4);
  EXPECT_EQ(status->GetPanels()->Items(3)->GetText(), "VIP");
}

TEST_F(DemoHostTest, TheSubObjectEditorOnTheShapesBrushColoursIt) {
  ClickRowOf(Design()->FindComponent("shpBadge"));
  OpenDialog("Brush", [](TCustomForm* f) {
    auto* form = As<TfrmClassPropList>(f);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCaption(), "Property Brush: TBrush");
    const int color = form->Grid->GetVisibleProperties()->IndexOf("Color") + 1;
    TypeIntoCell(form->Grid, 1, color, "clRed");
    Click(form->BtnCancel, 10, 10);
  });
  // The dialog was closed with its Cancel button, and the colour is red all the same: the edit
  // reached the shape's brush when Enter was pressed.
  EXPECT_EQ(static_cast<TShape*>(Control("shpBadge"))->GetBrush()->GetColor(), clRed);
}

TEST_F(DemoHostTest, TheColourDialogOnAnEditsColourOpensOnItAndColoursTheEdit) {
  ClickOn("edtName");
  ClickValue("Color");
  WhenStandardDialog([] {
    // clWindow stands for a system colour, so it is resolved to its RGB value before it is
    // compared with what the dialog shows.
    EXPECT_EQ(ShownColor(), ColorToRGB(clWindow));
    PickColor(clYellow);
  });
  // The double click lands 5 pixels from the editor's left edge, on the text and away from a
  // button at the right.
  DoubleClick(Editor(), 5, Editor()->GetHeight() / 2);
  EXPECT_EQ(Control("edtName")->GetColor(), clYellow);
  EXPECT_EQ(Shown("Color"), "clYellow");
}

TEST_F(DemoHostTest, TheFontDialogOnABannersFontChangesItsFont) {
  ClickRowOf(Design()->FindComponent("pnlBanner"));
  OpenStandardDialog("Font", [] { PickFont("DejaVu Sans", 16, TFontStyles{fsItalic}); });
  const TFont* font = Control("pnlBanner")->GetFont();
  EXPECT_EQ(font->GetSize(), 16);
  EXPECT_EQ(font->GetStyle(), TFontStyles{fsItalic});
  // The test picks a face, a size and a style but no colour, so the banner's white must survive
  // the change.
  EXPECT_EQ(font->GetColor(), clWhite);
}

TEST_F(DemoHostTest, ThePictureEditorOnThePortraitLoadsAPictureIntoTheImage) {
  TTempFolder folder;
  WriteTestPicture(folder.File("portrait.png"), 40, 30);
  ClickRowOf(Design()->FindComponent("imgPortrait"));
  const std::string file = folder.File("portrait.png");
  OpenDialog("Picture", [file](TCustomForm* f) {
    auto* dialog = As<TPictureEditorDlg>(f);
    ASSERT_NE(dialog, nullptr);
    // Load opens a file dialog on top of this window, so its answer is scheduled here, just before
    // the click on Load.
    WhenStandardDialog([file] { PickFileName(file); });
    Click(dialog->Load, 10, 10);
    Click(dialog->OKButton, 10, 10);
  });
  const TPicture* picture = static_cast<TImage*>(Control("imgPortrait"))->GetPicture();
  EXPECT_EQ(picture->GetWidth(), 40);
  EXPECT_EQ(picture->GetHeight(), 30);
}

// ---- the designer's history and keys -------------------------------------------------------------

TEST_F(DemoHostTest, CtrlZUndoesAGridEditOfTwoControlsAndCtrlYOrCtrlShiftZRedoesIt) {
  Click(Main->GetMultiSelectBox(), 8, 8);
  ClickOn("edtName");
  ClickOn("edtEmail");
  ClickOn("btnCancel");
  const int32_t email = Control("edtEmail")->GetWidth();
  const int32_t cancel = Control("btnCancel")->GetWidth();
  EnterValue("Width", "150");
  ASSERT_EQ(Control("btnCancel")->GetWidth(), 150);

  KeyPress(nullptr, 'Z', {ssCtrl});
  // One undo brings back both widths, because one entry in the grid is one step however many
  // controls it wrote to.
  EXPECT_EQ(Control("edtEmail")->GetWidth(), email);
  EXPECT_EQ(Control("btnCancel")->GetWidth(), cancel);
  EXPECT_EQ(Shown("Width"), "") << "the grid shows the widths as they are again";
  EXPECT_TRUE(Main->GetRedoButton()->GetEnabled());

  KeyPress(nullptr, 'Y', {ssCtrl});
  EXPECT_EQ(Control("edtEmail")->GetWidth(), 150);
  EXPECT_EQ(Shown("Width"), "150");
  ClickOn(Main->GetUndoButton());
  KeyPress(nullptr, 'Z', {ssCtrl, ssShift});
  EXPECT_EQ(Control("btnCancel")->GetWidth(), 150);
  // The last redo used up what there was to redo, so the button goes off again.
  EXPECT_FALSE(Main->GetRedoButton()->GetEnabled());
}

TEST_F(DemoHostTest, UndoOfADeletionBringsTheComponentsBackWithTheReferencesToThem) {
  auto* menu = Design()->GetEditMenu();
  ClickRowOf(menu);
  ASSERT_EQ(static_cast<TEdit*>(Control("edtName"))->GetPopupMenu(), menu);
  ClickOn(Main->GetDeleteButton());
  ASSERT_EQ(Design()->FindComponent("pmEdit"), nullptr);
  // The deletion must clear the references of the edits, which would otherwise point at a freed
  // menu. From here on the local menu is no longer valid either.
  ASSERT_EQ(static_cast<TEdit*>(Control("edtName"))->GetPopupMenu(), nullptr);

  ClickOn(Main->GetUndoButton());
  // Looked up by name again: undo makes a new object, and the edits have to refer to that one.
  auto* restored = As<TPopupMenu>(Design()->FindComponent("pmEdit"));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(static_cast<TEdit*>(Control("edtName"))->GetPopupMenu(), restored);
  EXPECT_EQ(static_cast<TEdit*>(Control("edtEmail"))->GetPopupMenu(), restored);
  EXPECT_GE(Main->GetComponentsView()->GetItems()->IndexOfObject(restored), 0) << "listed again";

  ClickOn(Main->GetRedoButton());
  EXPECT_EQ(Design()->FindComponent("pmEdit"), nullptr);
  EXPECT_EQ(static_cast<TEdit*>(Control("edtName"))->GetPopupMenu(), nullptr);
}

TEST_F(DemoHostTest, UndoOfAGroupBoxDeletionBringsItsChildrenBackInItAndClickable) {
  const TRect bounds = Control("gbxOptions")->GetBoundsRect();
  const TRect vip = Control("chkVip")->GetBoundsRect();
  ClickRowOf(Design()->FindComponent("gbxOptions"));
  // Sent to the design form by name, because the click on the row left the keyboard in the
  // component list.
  KeyPress(Design(), VK_DELETE);
  ASSERT_EQ(Design()->FindComponent("chkVip"), nullptr);

  KeyPress(nullptr, 'Z', {ssCtrl});
  ASSERT_NE(Design()->FindComponent("gbxOptions"), nullptr);
  EXPECT_EQ(Control("gbxOptions")->GetBoundsRect(), bounds);
  ASSERT_NE(Design()->FindComponent("chkVip"), nullptr);
  EXPECT_EQ(Control("chkVip")->GetParent(), Control("gbxOptions"));
  EXPECT_EQ(Control("chkVip")->GetBoundsRect(), vip);
  // The box and its children were made anew by the undo, so this checks that they take part in
  // selecting again, and not just that they exist.
  ClickOn("chkVip");
  EXPECT_EQ(Selected(), std::vector<TObject*>{Control("chkVip")}) << "a click selects what came back";
}

TEST_F(DemoHostTest, ArrowsMoveAndShiftArrowsSizeTheSelectionOnTheDesignSurface) {
  ClickOn("btnCancel");
  const TRect start = Control("btnCancel")->GetBoundsRect();
  KeyPress(nullptr, VK_RIGHT);
  KeyPress(nullptr, VK_DOWN, {ssCtrl});
  KeyPress(nullptr, VK_LEFT, {ssShift});
  // Right moves by one pixel, Ctrl+Down by the grid step of 8, and Shift+Left makes the control
  // one pixel narrower while its left edge stays.
  EXPECT_EQ(Control("btnCancel")->GetBoundsRect(),
            Bounds(start.Left + 1, start.Top + 8, start.Width() - 1, start.Height()));
  EXPECT_EQ(Shown("Left"), std::to_string(start.Left + 1)) << "the grid follows";
  // Three undos for three key presses, since each press is a step of its own.
  KeyPress(nullptr, 'Z', {ssCtrl});
  KeyPress(nullptr, 'Z', {ssCtrl});
  KeyPress(nullptr, 'Z', {ssCtrl});
  EXPECT_EQ(Control("btnCancel")->GetBoundsRect(), start);
}

TEST_F(DemoHostTest, TabCyclesTheSelectionAndEscapeSelectsTheContainer) {
  ClickOn("chkNewsletter");
  // Tab goes on to the next design control in ownership order, here the other check box. Escape
  // then climbs to the container of the selected control.
  KeyPress(nullptr, VK_TAB);
  EXPECT_EQ(Selected(), std::vector<TObject*>{Control("chkVip")});
  KeyPress(nullptr, VK_ESCAPE);
  EXPECT_EQ(Selected(), std::vector<TObject*>{Control("gbxOptions")});
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: gbxOptions (TGroupBox)");
}

TEST_F(DemoHostTest, AGroupDragIsUndoneAndRedoneAsOneStep) {
  Click(Main->GetMultiSelectBox(), 8, 8);
  ClickOn("edtName");
  ClickOn("edtEmail");
  ClickOn("btnCancel");
  // Multi-select is switched off again and the two controls stay selected, so the drag of one of
  // them has to take the other along.
  Click(Main->GetMultiSelectBox(), 8, 8);
  const TRect email = Control("edtEmail")->GetBoundsRect();
  const TRect cancel = Control("btnCancel")->GetBoundsRect();
  // Alt held: no snapping, the controls move by the pointer's way exactly.
  Drag(Control("btnCancel"), 10, 10, 12, 20, 3, mbLeft, {ssAlt});
  ASSERT_EQ(Control("edtEmail")->GetLeft(), email.Left + 12);
  KeyPress(nullptr, 'Z', {ssCtrl});
  EXPECT_EQ(Control("edtEmail")->GetBoundsRect(), email);
  EXPECT_EQ(Control("btnCancel")->GetBoundsRect(), cancel);
  KeyPress(nullptr, 'Y', {ssCtrl});
  EXPECT_EQ(Control("btnCancel")->GetTop(), cancel.Top + 20);
  // The outlines drawn during the drag must be gone, also after the undo and redo.
  EXPECT_TRUE(Design()->OverlayFrames().empty());
}

TEST_F(DemoHostTest, ARubberBandOnTheDesignFormSelectsTheOptionsAndTheNotes) {
  const TRect box = Control("gbxOptions")->GetBoundsRect();
  // Starts 4 pixels outside the box's lower left corner, on the bare form, where a press begins a
  // band and does not drag a control.
  Press(Design(), box.Left - 4, box.Bottom + 4);
  Move(Design(), box.Left + 10, box.Bottom - 10, {ssLeft});
  // The band reaches just 10 pixels into the box. Touching is enough to select it, and its
  // children stay out because the band takes controls that stand directly on the form.
  Release(Design(), box.Left + 10, box.Bottom - 10);
  EXPECT_EQ(Selected(), std::vector<TObject*>{Control("gbxOptions")});
  EXPECT_EQ(Main->GetStatusText(), "1 object selected: gbxOptions (TGroupBox)");
  EXPECT_TRUE(Design()->OverlayFrames().empty());
}

TEST_F(DemoHostTest, APasteIsUndoneAndRedoneAsOneStep) {
  ClickOn("lstCountry");
  KeyPress(nullptr, 'C', {ssCtrl});
  KeyPress(nullptr, 'V', {ssCtrl});
  ASSERT_NE(Design()->FindComponent("ListBox1"), nullptr);
  KeyPress(nullptr, 'Z', {ssCtrl});
  EXPECT_EQ(Design()->FindComponent("ListBox1"), nullptr);
  KeyPress(nullptr, 'Y', {ssCtrl});
  auto* copy = As<TListBox>(Design()->FindComponent("ListBox1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsDesigning());
  // The redo must bring back the copy's contents too, so its items are counted against the
  // original's.
  EXPECT_EQ(copy->GetItems()->Count(), static_cast<TListBox*>(Control("lstCountry"))->GetItems()->Count());
}

TEST_F(DemoHostTest, ACutIsUndoneWithTheReferencesToWhatWent) {
  ClickRowOf(Design()->GetEditMenu());
  Choose(Main->GetEditButton(), "Cut");
  ASSERT_EQ(Design()->FindComponent("pmEdit"), nullptr);
  ClickOn(Main->GetUndoButton());
  auto* menu = As<TPopupMenu>(Design()->FindComponent("pmEdit"));
  ASSERT_NE(menu, nullptr);
  // The edit refers to the menu that the undo made, so a cut restores references just as a
  // deletion does.
  EXPECT_EQ(static_cast<TEdit*>(Control("edtName"))->GetPopupMenu(), menu);
}

}  // namespace
}  // namespace zedra::test
