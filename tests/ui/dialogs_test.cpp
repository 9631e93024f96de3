// The standard dialogs answered as a person would (a file name typed, a colour or a font chosen,
// Cancel pressed, a message dialog's button pressed), and the controls that show pictures: TImage, a bitmap button's glyph, a
// canvas drawing graphics.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ui/buttons.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/extdlgs.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

using test::WhenStandardDialog;

// A shown form that owns the dialogs, as a host's form does.
class StandardDialogTest : public ::testing::Test {
 protected:
  // The form is shown and its events handled before any dialog opens. Dialogs made with it as
  // owner are freed with it, which is why the tests create them with new and do not delete them.
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(80, 80, 320, 200);
    form->Show();
    test::ProcessEvents();
  }

  std::unique_ptr<TForm> form;
  // Gives the file tests a place for their files, so that the names they type do not depend on the
  // current directory.
  test::TTempFolder folder;
};

TEST_F(StandardDialogTest, TheColourDialogReturnsTheChosenColour) {
  auto* dialog = new TColorDialog(form.get());
  EXPECT_EQ(dialog->GetColor(), clBlack);
  // The answer is set up before Execute, which does not return until the dialog has been answered.
  // The colour has three different bytes, so mixing up red and blue would give 0xCC6633 and fail.
  WhenStandardDialog([] { test::PickColor(TColor(0x3366CC)); });
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->GetColor(), TColor(0x3366CC));
}

TEST_F(StandardDialogTest, ACancelledColourDialogChangesNothing) {
  auto* dialog = new TColorDialog(form.get());
  // A colour other than the initial black is set first, so a cancel that reset the dialog would be
  // noticed.
  dialog->SetColor(clGreen);
  WhenStandardDialog([] { test::CancelStandardDialog(); });
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->GetColor(), clGreen);
}

TEST_F(StandardDialogTest, TheFontDialogReturnsTheChosenFontAndKeepsItsColour) {
  auto* dialog = new TFontDialog(form.get());
  // The answer picks a name, a size and styles but no colour, so maroon can survive only if the
  // dialog carries the old colour over to the chosen font.
  dialog->GetFont()->SetColor(clMaroon);
  WhenStandardDialog([] { test::PickFont("DejaVu Sans", 14, TFontStyles{fsBold, fsItalic}); });
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->GetFont()->GetName(), "DejaVu Sans");
  EXPECT_EQ(dialog->GetFont()->GetSize(), 14);
  EXPECT_EQ(dialog->GetFont()->GetStyle(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(dialog->GetFont()->GetColor(), clMaroon);
}

TEST_F(StandardDialogTest, ACancelledFontDialogChangesNothing) {
  auto* dialog = new TFontDialog(form.get());
  TFont before;
  before.Assign(dialog->GetFont());
  int changes = 0;
  // The handler is attached after the copy is taken. It catches a dialog that changes the font and
  // then puts the old values back, which the comparison alone would miss.
  dialog->GetFont()->OnChange = TNotifyEvent::Of(nullptr, [&](TObject*) { ++changes; });
  WhenStandardDialog([] { test::CancelStandardDialog(); });
  EXPECT_FALSE(dialog->Execute());
  EXPECT_TRUE(*dialog->GetFont() == before);
  EXPECT_EQ(changes, 0);
}

TEST_F(StandardDialogTest, TheOpenDialogReturnsTheTypedFileAndShowsItsSettings) {
  // The file must be there before the dialog opens, because ofFileMustExist is set and the typed
  // name has to be accepted.
  test::WriteTestPicture(folder.File("one.png"), 8, 8);
  auto* dialog = new TOpenPictureDialog(form.get());
  dialog->SetTitle("Open Graphic");
  dialog->SetFilter("Bitmaps (*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png");
  // Filter positions count from one: the string holds pairs of description and pattern, so 2 means
  // the PNG pair.
  dialog->SetFilterIndex(2);
  dialog->SetInitialDir(folder.Path());
  dialog->SetOptions(TOpenOptions{ofFileMustExist});
  std::string title;
  std::vector<std::string> filters;
  // Title and filters can be read only while the dialog is open, so the answer stores them in
  // locals, which are checked after Execute returns.
  WhenStandardDialog([&] {
    title = test::StandardDialogTitle();
    filters = test::FileDialogFilters();
    test::PickFileName(folder.File("one.png"));
  });
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->GetFileName(), folder.File("one.png"));
  EXPECT_EQ(dialog->GetFilterIndex(), 2);
  EXPECT_EQ(title, "Open Graphic");
  // The pattern appears twice in each entry because the description already contains it and the
  // dialog adds it again.
  EXPECT_EQ(filters, (std::vector<std::string>{"Bitmaps (*.bmp) (*.bmp)",
                                               "Portable Network Graphics (*.png) (*.png)"}));
}

TEST_F(StandardDialogTest, TheSaveDialogAddsTheDefaultExtension) {
  auto* dialog = new TSaveDialog(form.get());
  dialog->SetDefaultExt("bmp");
  // The typed name has no extension, so "new" with the default "bmp" becomes "new.bmp".
  WhenStandardDialog([&] { test::PickFileName(folder.File("new")); });
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->GetFileName(), folder.File("new.bmp"));
}

TEST_F(StandardDialogTest, ACancelledFileDialogChangesNothing) {
  auto* dialog = new TOpenDialog(form.get());
  dialog->SetFileName("kept.bmp");
  WhenStandardDialog([] { test::CancelStandardDialog(); });
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->GetFileName(), "kept.bmp");
}

TEST_F(StandardDialogTest, APictureDialogStartsWithTheGraphicFilter) {
  // These dialogs have no owner and live on the stack. They are not executed, so no answer is set
  // up.
  TOpenPictureDialog open(nullptr);
  TSavePictureDialog save(nullptr);
  EXPECT_EQ(open.GetFilter(), GraphicFilter(TGraphic::StaticClass()));
  EXPECT_EQ(save.GetFilter(), GraphicFilter(TGraphic::StaticClass()));
}

// ---- MessageDlg ------------------------------------------------------------------------------

struct TMessageCase {
  // One message dialog and its expected outcome: the first two fields go into the call, Pressed is
  // the caption of the button to press, and the rest is what must be seen or returned.
  TMsgDlgType Type;
  TMsgDlgButtons Buttons;
  std::vector<std::string> Captions;  // in alphabetical order
  std::string Pressed;
  TModalResult Result;
  std::string Title;
};

class MessageDlgTest : public StandardDialogTest, public ::testing::WithParamInterface<TMessageCase> {};

TEST_P(MessageDlgTest, ShowsTheTextAndButtonsAndReturnsThePressedButtonsResult) {
  const TMessageCase& c = GetParam();
  std::string text, title;
  std::vector<std::string> captions;
  WhenStandardDialog([&] {
    text = test::MessageDlgText();
    title = test::StandardDialogTitle();
    captions = test::MessageDlgButtons();
    // Sorting leaves the order on screen out of the comparison, so a case checks which buttons
    // appear and not how they are arranged.
    std::sort(captions.begin(), captions.end());
    test::PressMessageDlgButton(c.Pressed);
  });
  EXPECT_EQ(MessageDlg("Save changes to card.json?", c.Type, c.Buttons, 0), c.Result);
  EXPECT_EQ(text, "Save changes to card.json?");
  EXPECT_EQ(title, c.Title);
  EXPECT_EQ(captions, c.Captions);
}

// The same three buttons are answered with Yes, No and Cancel in turn, so a fixed result could not
// pass. The last case also covers captions of several words, where "Yes" sorts before "Yes to
// All".
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageDlgTest,
    ::testing::Values(
        TMessageCase{mtConfirmation, {mbYes, mbNo, mbCancel}, {"Cancel", "No", "Yes"}, "Yes", mrYes, "Confirm"},
        TMessageCase{mtConfirmation, {mbYes, mbNo, mbCancel}, {"Cancel", "No", "Yes"}, "No", mrNo, "Confirm"},
        TMessageCase{mtWarning, {mbCancel, mbYes, mbNo}, {"Cancel", "No", "Yes"}, "Cancel", mrCancel, "Warning"},
        TMessageCase{mtError, {mbOK}, {"OK"}, "OK", mrOk, "Error"},
        TMessageCase{mtInformation, {mbAbort, mbRetry, mbIgnore}, {"Abort", "Ignore", "Retry"}, "Retry", mrRetry,
                     "Information"},
        TMessageCase{mtCustom, {mbYes, mbAll, mbNoToAll, mbYesToAll}, {"All", "No to All", "Yes", "Yes to All"}, "All",
                     mrAll, "Zedra"}));

// With a Cancel button Escape gives mrCancel; with just Yes and No it falls to No and gives mrNo.
// Each dialog has its answer set up right before it.
TEST_F(StandardDialogTest, EscapeInAMessageDlgPressesCancelElseNo) {
  WhenStandardDialog([] { test::EscapeMessageDlg(); });
  EXPECT_EQ(MessageDlg("Go on?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0), mrCancel);
  WhenStandardDialog([] { test::EscapeMessageDlg(); });
  EXPECT_EQ(MessageDlg("Go on?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
}

TEST_F(StandardDialogTest, AMessageDlgGivesTheFocusBackToTheControlThatHadIt) {
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetFocus();
  // If the edit did not have the focus beforehand, finding it there at the end would prove
  // nothing, so the test stops here.
  ASSERT_EQ(test::FocusedControl(), edit);
  WhenStandardDialog([] { test::PressMessageDlgButton("OK"); });
  MessageDlg("Saved.", mtInformation, {mbOK}, 0);
  test::ProcessEvents();
  EXPECT_EQ(test::FocusedControl(), edit);
}

TEST_F(StandardDialogTest, AMessageDlgWithoutButtonsIsRefused) {
  // The inner catch checks the message text and throws again, because EXPECT_THROW needs to see
  // the exception leave the block. No answer is set up, since the refusal must come before a
  // dialog opens.
  EXPECT_THROW(
      {
        try {
          MessageDlg("Nobody can answer", mtWarning, {}, 0);
        } catch (const EInvalidOperation& e) {
          EXPECT_EQ(e.Message(), "A message dialog needs at least one button");
          throw;
        }
      },
      EInvalidOperation);
}

// ---- controls that show pictures ---------------------------------------------------------------


constexpr uint32_t kRed = 0x0000FF;

class PictureControlsTest : public StandardDialogTest {};

// The picture is 20 by 10 in an image of 100 by 60 placed at 10, 10. At the corner it covers x 10
// to 29 and y 10 to 19. Centred it moves by (100 - 20) / 2 = 40 and (60 - 10) / 2 = 25. Stretched
// it reaches 109, 69. Each stage tests the last red pixel and the one just past it.
TEST_F(PictureControlsTest, AnImageDrawsItsPictureAtItsCornerCentredOrStretched) {
  form->SetColor(clWhite);
  auto* image = new TImage(form.get());
  image->SetParent(form.get());
  image->SetBounds(10, 10, 100, 60);
  image->GetPicture()->Assign(test::SolidBitmap(20, 10, clRed).get());
  test::ProcessEvents();
  test::TScreenImage corner(form.get());
  EXPECT_EQ(corner.At(10, 10), kRed);
  EXPECT_EQ(corner.At(29, 19), kRed);
  EXPECT_NE(corner.At(30, 19), kRed);

  image->SetCenter(true);
  test::ProcessEvents();
  test::TScreenImage centred(form.get());
  EXPECT_NE(centred.At(10, 10), kRed);
  EXPECT_EQ(centred.At(10 + 40, 10 + 25), kRed);
  EXPECT_EQ(centred.At(10 + 59, 10 + 34), kRed);
  EXPECT_NE(centred.At(10 + 60, 10 + 34), kRed);

  // Center is still on here, so this also shows that stretching takes precedence over centring.
  image->SetStretch(true);
  test::ProcessEvents();
  test::TScreenImage stretched(form.get());
  EXPECT_EQ(stretched.At(10, 10), kRed);
  EXPECT_EQ(stretched.At(109, 69), kRed);
  EXPECT_NE(stretched.At(110, 69), kRed);
}

TEST_F(PictureControlsTest, ABitBtnPublishesItsGlyphAndShowsIt) {
  auto* button = new TBitBtn(form.get());
  button->SetParent(form.get());
  button->SetBounds(10, 10, 90, 30);
  // Stops the test if the property is missing, since the next line reads through the pointer.
  ASSERT_NE(GetPropInfo(button, "Glyph"), nullptr);
  EXPECT_EQ(GetPropInfo(button, "Glyph")->PropType()->Kind, tkClass);
  EXPECT_TRUE(button->GetGlyph()->GetEmpty());
  button->SetGlyph(test::SolidBitmap(12, 12, clRed).get());
  EXPECT_EQ(button->GetGlyph()->GetWidth(), 12);
  test::ProcessEvents();
  test::TScreenImage shown(form.get());
  int red = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 100; ++x) red += shown.At(x, y) == kRed;
  // The loops cover exactly the button's 90 by 30 pixels, and 12 times 12 is 144. A glyph that was
  // clipped, scaled or drawn twice side by side would give another count.
  EXPECT_EQ(red, 144);
}

// A canvas made on its own has no paint in progress to draw into, so both ways of drawing must
// throw rather than silently do nothing.
TEST_F(PictureControlsTest, DrawingAGraphicOutsideAPaintIsRefused) {
  TCanvas canvas;
  auto bitmap = test::SolidBitmap(2, 2, clRed);
  EXPECT_THROW(canvas.Draw(0, 0, bitmap.get()), EInvalidOperation);
  EXPECT_THROW(canvas.StretchDraw(Rect(0, 0, 4, 4), bitmap.get()), EInvalidOperation);
}

}  // namespace
}  // namespace zedra
