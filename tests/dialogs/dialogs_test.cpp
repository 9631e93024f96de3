// The value dialogs through the grid's button, as a person uses them: each window answered inside
// its modal loop, and what reaches the selected objects afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/modPicEdit.h"
#include "dialogs/untPGClsForms.h"
#include "tests/dialogs/dialog_fixtures.h"
#include "tests/support/rtl.h"

namespace zedra::test {
namespace {

using Strings = std::vector<std::string>;

// A grid form with Count samples selected (multi-select for more than one).
class DialogTest : public ::testing::Test {
 protected:
  void Select(int Count) {
    // Set before the loop, so that each SetCurrentObject adds to the selection. Samples[0] comes
    // first, and the dialogs show its values when several are selected.
    F.GetGrid()->SetMultiSelect(Count > 1);
    for (int i = 0; i < Count; ++i) F.GetGrid()->SetCurrentObject(&Samples[i]);
  }
  // The check box of a row of the set form's list.
  static void ClickCheckBox(TfrmSetPropList* Form, int Index) {
    const TRect r = Form->CheckList->ItemRect(Index);
    // Eight pixels from the left edge lies on the check mark and not on the item's text.
    Click(Form->CheckList, r.Left + 8, r.Top + r.Height() / 2);
  }

  TDialogSample Samples[3];
  // Declared after the samples so that it is destroyed before them: the grid never outlives the
  // objects it has selected.
  TGridForm F;
};

// ---- sets -------------------------------------------------------------------------------------------

TEST_F(DialogTest, AnAcceptedSetReachesEverySelectedObjectThroughTheEditor) {
  Select(2);
  F.ClickValue("Options");
  // The answer has to be set up before the button is pressed, because the press returns only after
  // the modal window has closed. For the same reason the lambda may capture locals by reference.
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmSetPropList>(f);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCaption(), "Property: Options");
    EXPECT_EQ(Lines(*form->GetStringList()), (Strings{"soBold", "soWide"}));
    EXPECT_FALSE(form->CheckList->GetChecked(0));
    EXPECT_TRUE(form->CheckList->GetChecked(1));
    // The sample starts as {soWide}, so ticking row 0, soBold, gives both members.
    ClickCheckBox(form, 0);
    Click(form->BtnOk, 10, 10);
  });
  PressEditorButton(F);
  const TSampleOptions both{soBold, soWide};
  EXPECT_EQ(Samples[0].Options, both);
  EXPECT_EQ(Samples[1].Options, both);
  // One commit raises one change event, however many objects it reaches.
  EXPECT_EQ(F.Changes, 1);
  // Only the grid's own form is left, so the dialog was freed and not just hidden.
  EXPECT_EQ(Screen->GetFormCount(), 1);
}

TEST_F(DialogTest, ACancelledSetLeavesTheTextAndTheObjects) {
  Select(1);
  F.ClickValue("Options");
  const std::string before = F.GetEditor()->GetText();
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmSetPropList>(f);
    ClickCheckBox(form, 0);
    Click(form->BtnCancel, 10, 10);
  });
  PressEditorButton(F);
  EXPECT_EQ(Samples[0].Options, TSampleOptions{soWide});
  EXPECT_EQ(F.GetEditor()->GetText(), before);
  // The box was ticked in the dialog, but Cancel must not even mark the editor as changed, or a
  // later commit would write the value.
  EXPECT_FALSE(F.GetEditor()->GetValueChanged());
  EXPECT_EQ(F.Changes, 0);
}

TEST_F(DialogTest, WithoutAValueObjectNoWindowOpens) {
  std::string text = "kept";
  TModalResult result = mrNone;
  // No property is selected here, so the dialog methods are called directly. Each must return
  // without touching the result and without opening a window that nothing would answer.
  F.GetGrid()->DoSetValueDialogBox(text, result);
  F.GetGrid()->DoStandardClassDialogBox(text, result);
  F.GetGrid()->DoTStringsDialogBox(text, result);
  F.GetGrid()->DoCollectionDialogBox(text, result);
  EXPECT_EQ(result, mrNone);
  EXPECT_EQ(Screen->GetFormCount(), 1);
}

// ---- string lists -----------------------------------------------------------------------------------

TEST_F(DialogTest, AStringListReachesBothSelectedObjectsWithoutAChangeEvent) {
  // The two lists differ at the start, so equal lists at the end show that the second object was
  // overwritten as well.
  Samples[0].Lines->SetText("one\n");
  Samples[1].Lines->SetText("other\n");
  Select(2);
  F.ClickValue("Lines");
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmTStringsPropList>(f);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCaption(), "Lines: TStrings");
    EXPECT_EQ(Lines(*form->GetLines()), (Strings{"one"}));
    form->Memo->SetFocus();
    // Keys sent to nullptr go to the focused control, which is why the memo takes the focus first.
    // Ctrl+End puts the caret behind "one", so the new line is appended.
    KeyPress(nullptr, VK_END, {ssCtrl});
    KeyPress(nullptr, VK_RETURN);
    TypeText(nullptr, "two");
    Click(form->BtnOk, 10, 10);
  });
  PressEditorButton(F);
  EXPECT_EQ(Lines(*Samples[0].Lines), (Strings{"one", "two"}));
  EXPECT_EQ(Lines(*Samples[1].Lines), (Strings{"one", "two"}));
  // The lines were assigned to the list objects themselves and no text was committed by the
  // editor, so no change event is raised.
  EXPECT_EQ(F.Changes, 0);
}

TEST_F(DialogTest, ACancelledStringListChangesNothing) {
  Samples[0].Lines->SetText("one\n");
  Select(1);
  F.ClickValue("Lines");
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmTStringsPropList>(f);
    form->Memo->SetFocus();
    TypeText(nullptr, "typed");
    Click(form->BtnCancel, 10, 10);
  });
  PressEditorButton(F);
  EXPECT_EQ(Lines(*Samples[0].Lines), (Strings{"one"}));
}

TEST_F(DialogTest, ALineThatTheListRefusesReachesTheApplicationAndTheFormIsFreed) {
  Samples[0].Picky->SetText("fine\n");
  Select(1);
  F.ClickValue("Picky");
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmTStringsPropList>(f);
    // Set on the form's own lines without typing. The refusal comes later, when OK assigns them to
    // the sample's list and TRefusingStrings throws.
    form->GetLines()->SetText("bad\n");
    Click(form->BtnOk, 10, 10);
  });
  PressEditorButton(F);
  // The exception leaves the dialog and ends at the application's handler, where the form fixture
  // records it.
  EXPECT_EQ(F.Errors(), (Strings{"The line \"bad\" is refused"}));
  EXPECT_EQ(Lines(*Samples[0].Picky), (Strings{"fine"}));
  EXPECT_EQ(Screen->GetFormCount(), 1);
}

// ---- collections ------------------------------------------------------------------------------------

TEST_F(DialogTest, ACollectionWithTwoObjectsSelectedChangesOnlyTheFirstOnesCollection) {
  Select(2);
  F.ClickValue("Items");
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmCollectionPropList>(f);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCaption(), "Property Items:TCollection ");
    Click(form->BtnAdd, 5, 5);
    Click(form->BtnAdd, 5, 5);
    // Cancel undoes nothing here: the Add button works on the collection itself, so both items
    // stay.
    Click(form->BtnCancel, 10, 10);
  });
  PressEditorButton(F);
  EXPECT_EQ(Samples[0].Items->Count(), 2);
  // Unlike string lists, a collection is not copied to the other selected objects.
  EXPECT_EQ(Samples[1].Items->Count(), 0);
  EXPECT_EQ(F.Changes, 0);
}

TEST_F(DialogTest, AValueTypedInTheCollectionFormReachesThatItem) {
  // The cast holds because the sample creates its collection with TFiveItem as the item class.
  static_cast<TFiveItem*>(Samples[0].Items->Add())->Caption = "A";
  static_cast<TFiveItem*>(Samples[0].Items->Add())->Caption = "B";
  Select(1);
  F.ClickValue("Items");
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmCollectionPropList>(f);
    const TRect r = form->Grid->CellRect(2, 1);  // Caption of the second item
    Click(form->Grid, r.Left + 5, r.Top + 5);
    // Ctrl+A selects the old "B", so the typed text replaces it and is not added to it.
    KeyPress(nullptr, 'A', {ssCtrl});
    TypeText(nullptr, "Bee");
    // Enter commits the cell before the form closes; the Cancel button below only closes it.
    KeyPress(nullptr, VK_RETURN);
    Click(form->BtnCancel, 10, 10);
  });
  PressEditorButton(F);
  EXPECT_EQ(CaptionsOf(*Samples[0].Items), (Strings{"A", "Bee"}));
}

// ---- sub-objects ------------------------------------------------------------------------------------

// Types Text into the value cell of a property of the sub-object form's grid and presses Enter.
void TypeIntoSubObjectForm(TfrmClassPropList* Form, const std::string& Name, const std::string& Text) {
  // The first property stands in row 1, hence the added one. An unknown name gives -1 + 1 = 0,
  // which the check below catches before a wrong cell is clicked.
  const int row = Form->Grid->GetVisibleProperties()->IndexOf(Name) + 1;
  ASSERT_GT(row, 0) << Name;
  const TRect r = Form->Grid->CellRect(1, row);
  Click(Form->Grid, r.Left + 5, r.Top + 5);
  KeyPress(nullptr, 'A', {ssCtrl});
  TypeText(nullptr, Text);
  KeyPress(nullptr, VK_RETURN);
}

TEST_F(DialogTest, ASubObjectEditedWithThreeObjectsSelectedReachesAllThree) {
  Select(3);
  F.ClickValue("Insets");
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmClassPropList>(f);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCaption(), "Property Insets: TInsets");
    EXPECT_EQ(form->Grid->GetClassPropertyName(), "Insets");
    TypeIntoSubObjectForm(form, "Left", "7");
    for (const TDialogSample& s : Samples) EXPECT_EQ(s.Insets->Left, 7);  // at once, before Close
    Click(form->BtnCancel, 10, 10);
  });
  PressEditorButton(F);
  // The value is still there after the form was closed with its cancel button, so closing does not
  // roll the objects back.
  for (const TDialogSample& s : Samples) EXPECT_EQ(s.Insets->Left, 7);
  EXPECT_EQ(Screen->GetFormCount(), 1);
}

TEST_F(DialogTest, ASubObjectValueThatTheSetterRefusesReachesTheApplicationAndTheFormStaysUsable) {
  Select(2);
  F.ClickValue("Insets");
  WhenModal([&](TCustomForm* f) {
    auto* form = As<TfrmClassPropList>(f);
    // The setter throws for -1. The second entry, in the same window, shows that the grid still
    // accepts input after the error.
    TypeIntoSubObjectForm(form, "Top", "-1");
    TypeIntoSubObjectForm(form, "Top", "4");
    Click(form->BtnCancel, 10, 10);
  });
  PressEditorButton(F);
  // Exactly one message is expected: the refused value must not be reported once per selected
  // object or again when the form closes.
  EXPECT_EQ(F.Errors(), (Strings{"Top cannot be negative"}));
  EXPECT_EQ(Samples[0].Insets->Top, 4);
  EXPECT_EQ(Samples[1].Insets->Top, 4);
}

TEST(SubObjectFromACollectionCell, EditsInTheFormReachThatCellsOwnItem) {
  TCollection items(TLinkItem::StaticClass());
  items.Add();
  items.Add();
  // The grid shows the items of the collection itself, so the sub-object form has to find the item
  // behind the clicked cell and not a selected component.
  TCollGridForm<TVertCollPropertyGrid> f(&items);
  f.ClickCell(2, 1);  // Insets of the second item
  TPGEditor* editor = f.GetEditor();
  ASSERT_EQ(editor->GetEditStyle(), esSetList);
  WhenModal([&](TCustomForm* form) {
    TypeIntoSubObjectForm(As<TfrmClassPropList>(form), "Left", "5");
    Click(As<TfrmClassPropList>(form)->BtnCancel, 10, 10);
  });
  // PressEditorButton takes a TGridForm, so the click on the middle of the button is worked out
  // here for the collection's form.
  const TRect b = editor->ButtonRect();
  Click(editor, b.Left + b.Width() / 2, b.Top + b.Height() / 2);
  EXPECT_EQ(static_cast<TLinkItem*>(items.Items(1))->Insets->Left, 5);
  // The first item keeps its 0, which shows that the edit did not spread to other items of the
  // collection.
  EXPECT_EQ(static_cast<TLinkItem*>(items.Items(0))->Insets->Left, 0);
  EXPECT_TRUE(f.Errors().empty());
}

// ---- colours, fonts, pictures and bitmaps -------------------------------------------------------------

TEST_F(DialogTest, TheColourDialogOpensOnTheCellsColourAndANamedColourIsCommittedByName) {
  Samples[0].Color = clTeal;
  Select(2);
  F.ClickValue("Color");
  // The standard dialogs are answered through their own hook, which is likewise set before the
  // action that opens the dialog.
  WhenStandardDialog([] {
    EXPECT_EQ(ShownColor(), clTeal);
    PickColor(clMaroon);
  });
  // A double-click opens the colour dialog; the button of a colour cell drops down the list of
  // colours instead.
  DoubleClickEditor(F);
  EXPECT_EQ(Samples[0].Color, clMaroon);
  EXPECT_EQ(Samples[1].Color, clMaroon);
  EXPECT_EQ(F.GetEditor()->GetText(), "clMaroon");
  EXPECT_EQ(F.Changes, 1);
}

TEST_F(DialogTest, AColourWithoutANameIsCommittedAsItsNumber) {
  Select(1);
  F.ClickValue("Color");
  WhenStandardDialog([] { PickColor(TColor(0x3366CC)); });
  DoubleClickEditor(F);
  EXPECT_EQ(Samples[0].Color, TColor(0x3366CC));
  // A colour without a name is shown as a dollar sign and eight hexadecimal digits, so 3366CC is
  // padded with two zeros.
  EXPECT_EQ(F.GetEditor()->GetText(), "$003366CC");
}

TEST_F(DialogTest, ACancelledColourDialogChangesNothingAndTheButtonOpensTheList) {
  Select(1);
  F.ClickValue("Color");
  WhenStandardDialog([] { CancelStandardDialog(); });
  DoubleClickEditor(F);
  EXPECT_EQ(Samples[0].Color, clRed);
  EXPECT_EQ(F.Changes, 0);
  PressEditorButton(F);
  EXPECT_TRUE(F.GetEditor()->GetListVisible());
  // Closes the dropped-down list, so that it is not left open when the fixture is torn down.
  KeyPress(nullptr, VK_ESCAPE);
}

TEST_F(DialogTest, AFontReachesBothSelectedObjectsWithoutAChangeEvent) {
  // Only the first sample gets this colour, so finding it in the second one later shows that the
  // whole font was copied across.
  Samples[0].Font->SetColor(clNavy);
  Select(2);
  F.ClickValue("Font");
  WhenStandardDialog([] { PickFont("DejaVu Sans", 14, TFontStyles{fsBold}); });
  PressEditorButton(F);
  for (int i : {0, 1}) {
    EXPECT_EQ(Samples[i].Font->GetName(), "DejaVu Sans");
    EXPECT_EQ(Samples[i].Font->GetSize(), 14);
    EXPECT_EQ(Samples[i].Font->GetStyle(), TFontStyles{fsBold});
    EXPECT_EQ(Samples[i].Font->GetColor(), clNavy);  // the dialog keeps the first font's colour
  }
  EXPECT_EQ(F.Changes, 0);
}

// Accepts the picture editor after loading File through its Load button.
void LoadInThePictureEditor(const std::string& File) {
  // File is captured by value because the lambda runs after this helper has returned, when the
  // reference it was given may no longer be valid.
  WhenModal([File](TCustomForm* f) {
    auto* dialog = As<TPictureEditorDlg>(f);
    ASSERT_NE(dialog, nullptr);
    // Prepared inside the modal answer and before the click, since clicking Load opens the file
    // dialog and waits for it.
    WhenStandardDialog([File] { PickFileName(File); });
    Click(dialog->Load, 10, 10);
    Click(dialog->OKButton, 10, 10);
  });
}

TEST_F(DialogTest, APictureLoadedInThePictureEditorReachesTheFirstObjectAndCopiesTheOthers) {
  TTempFolder folder;
  WriteTestPicture(folder.File("photo.png"), 48, 32);
  Select(2);
  F.ClickValue("Picture");
  LoadInThePictureEditor(folder.File("photo.png"));
  PressEditorButton(F);
  for (int i : {0, 1}) {
    ASSERT_NE(Samples[i].Picture->GetGraphic(), nullptr);
    EXPECT_EQ(Samples[i].Picture->GetWidth(), 48);
    EXPECT_EQ(GraphicPixel(Samples[i].Picture->GetGraphic(), 9, 1), TestPatternColor(9, 1));
  }
  // Different pointers show that each picture holds a graphic of its own, so freeing or changing
  // one cannot affect the other.
  EXPECT_NE(Samples[0].Picture->GetGraphic(), Samples[1].Picture->GetGraphic());
  EXPECT_EQ(Screen->GetFormCount(), 1);
}

TEST_F(DialogTest, ABitmapLoadedInThePictureEditorReachesTheFirstObjectAndCopiesTheOthers) {
  TTempFolder folder;
  WriteTestPicture(folder.File("tile.bmp"), 16, 24);
  // The old size of 30 by 20 differs from the file's 16 by 24, so the sizes checked below can only
  // come from the loaded picture.
  Samples[0].Bitmap->Assign(SolidBitmap(30, 20, clRed).get());
  Select(2);
  F.ClickValue("Bitmap");
  LoadInThePictureEditor(folder.File("tile.bmp"));
  PressEditorButton(F);
  for (int i : {0, 1}) {
    EXPECT_EQ(Samples[i].Bitmap->GetWidth(), 16);
    EXPECT_EQ(Samples[i].Bitmap->GetHeight(), 24);
    EXPECT_EQ(GraphicPixel(Samples[i].Bitmap.get(), 9, 1), TestPatternColor(9, 1));
  }
}

TEST_F(DialogTest, ACancelledPictureEditorLeavesTheBitmap) {
  Samples[0].Bitmap->Assign(SolidBitmap(30, 20, clRed).get());
  Select(1);
  F.ClickValue("Bitmap");
  WhenModal([](TCustomForm* f) {
    auto* dialog = As<TPictureEditorDlg>(f);
    // Clear empties only the picture shown in the editor; the sample's bitmap would change only on
    // acceptance.
    Click(dialog->Clear, 10, 10);
    Click(dialog->CancelButton, 10, 10);
  });
  PressEditorButton(F);
  EXPECT_EQ(Samples[0].Bitmap->GetWidth(), 30);
  // Red is in the lowest byte of a TColor, so clRed reads as 0x0000FF.
  EXPECT_EQ(GraphicPixel(Samples[0].Bitmap.get(), 1, 1), 0x0000FFu);
}

}  // namespace
}  // namespace zedra::test
