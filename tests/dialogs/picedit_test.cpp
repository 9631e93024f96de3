// The picture editor as a person uses it: Load, Save and Clear pressed, the file dialogs answered,
// the dialog ended by OK, Cancel, Escape or its close box; the preview checked in pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/modPicEdit.h"
#include "platform/ui/messages.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

using test::WhenModal;
using test::WhenStandardDialog;

// Pixels are compared as numbers with red in the lowest byte, so pure red is 0x0000FF and not
// 0xFF0000.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;


// Each test gets a new editor and a new temporary folder, so no picture or file carries over from
// one test to the next. The preview and cancel tests derive from this class to use the same
// helpers.
class PictureEditorTest : public ::testing::Test {
 protected:
  // The dialog already exists before Execute, so a test can look at its controls without showing
  // it. Run checks that the form shown is this same object.
  TPictureEditorDlg* Dlg() const { return editor.Dialog; }

  // Presses the button as a person does.
  static void Press(TButton* Button) { test::Click(Button, 10, 10); }

  // Runs Execute; Inside acts in the shown dialog and ends it.
  bool Run(std::function<void(TPictureEditorDlg*)> Inside) {
    // Set before Execute, which does not return until the dialog ends. Inside must therefore end
    // it by a button, a key or the close box. It is captured by value, so the handler holds its
    // own copy.
    WhenModal([this, Inside](TCustomForm* f) {
      EXPECT_EQ(f, Dlg());
      Inside(Dlg());
    });
    return editor.Execute();
  }

  // Presses Load and picks the file in the open dialog.
  void LoadThroughTheDialog(const std::string& FileName) {
    // The answer is prepared before the button is pressed, because the press does not come back
    // while the file dialog is open. The file name is copied into the handler for the same reason
    // as Inside in Run.
    WhenStandardDialog([FileName] {
      EXPECT_EQ(test::StandardDialogTitle(), "Open Graphic");
      test::PickFileName(FileName);
    });
    Press(Dlg()->Load);
  }

  TPictureEditor editor{nullptr};
  test::TTempFolder folder;
};

TEST_F(PictureEditorTest, TheDialogIsBuiltWithItsControlsCaptionsAndTabOrder) {
  TPictureEditorDlg* d = Dlg();
  EXPECT_EQ(d->GetCaption(), "Picture Editor");
  EXPECT_EQ(d->GetClientWidth(), 357);
  EXPECT_EQ(d->GetClientHeight(), 306);
  EXPECT_EQ(d->GetBorderStyle(), bsDialog);
  EXPECT_EQ(d->GetBorderIcons(), TBorderIcons{biSystemMenu});
  EXPECT_EQ(d->GetPosition(), poScreenCenter);
  EXPECT_EQ(d->GetColor(), clBtnFace);
  // A table row for one control. Bounds is relative to the parent, so the buttons in the group box
  // count from its corner and not from the dialog's.
  struct TPlaced {
    TControl* Control;
    TWinControl* Parent;
    TRect Bounds;
    std::string Caption;
    int TabOrder;
  };
  // Bounds takes left, top, width and height, unlike Rect in the preview cases, which takes right
  // and bottom. The paint box follows from the panel: 5 + 2 = 7 on each side leaves 235 - 14 =
  // 221.
  for (const TPlaced& c : std::vector<TPlaced>{
           {d->OKButton, d, Bounds(274, 12, 75, 25), "OK", 0},
           {d->CancelButton, d, Bounds(274, 41, 75, 25), "Cancel", 1},
           {d->GroupBox1, d, Bounds(10, 7, 255, 288), "", 2},
           {d->ImagePanel, d->GroupBox1, Bounds(10, 16, 235, 235), "", 0},
           {d->Load, d->GroupBox1, Bounds(10, 257, 75, 23), "&Load...", 1},
           {d->Save, d->GroupBox1, Bounds(90, 257, 75, 23), "&Save...", 2},
           {d->Clear, d->GroupBox1, Bounds(170, 257, 75, 23), "&Clear", 3},
           // Inside the panel's border width of 5 and its single border, which takes 2 pixels of
           // the panel's client area here.
           {d->ImagePaintBox, d->ImagePanel, Bounds(7, 7, 221, 221), "", -1},
       }) {
    // The control's name is added to each message, since a failure in this loop would not show
    // which row it belongs to.
    EXPECT_EQ(c.Control->GetParent(), c.Parent) << c.Control->GetName();
    EXPECT_EQ(c.Control->GetBoundsRect(), c.Bounds) << c.Control->GetName();
    EXPECT_EQ(c.Control->GetCaption(), c.Caption) << c.Control->GetName();
    // The paint box is no TWinControl and has no tab order, so the cast gives null and its -1 is
    // never compared.
    if (auto* w = As<TWinControl>(c.Control)) EXPECT_EQ(w->GetTabOrder(), c.TabOrder) << c.Control->GetName();
  }
  EXPECT_TRUE(d->OKButton->GetDefault());
  EXPECT_EQ(d->OKButton->GetModalResult(), mrOk);
  EXPECT_TRUE(d->CancelButton->GetCancel());
  EXPECT_EQ(d->CancelButton->GetModalResult(), mrCancel);
  EXPECT_EQ(d->ImagePaintBox->GetAlign(), alClient);
  EXPECT_EQ(d->ImagePanel->GetColor(), clWindow);
  const std::string filter =
      "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
      "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
  EXPECT_EQ(d->OpenDialog->GetFilter(), filter);
  EXPECT_EQ(d->SaveDialog->GetFilter(), filter);
  EXPECT_EQ(d->SaveDialog->GetOptions(), (TOpenOptions{ofOverwritePrompt, ofEnableSizing}));
  EXPECT_TRUE(d->Load->GetEnabled());
  EXPECT_FALSE(d->Save->GetEnabled());
  // With the most general graphic class the filters above list every format the dialog offers.
  EXPECT_EQ(editor.GraphicClass, TGraphic::StaticClass());
}

TEST_F(PictureEditorTest, AnEmptyPictureOpensWithSaveAndClearDisabledAndOkLeavesItEmpty) {
  bool ok = Run([](TPictureEditorDlg* d) {
    EXPECT_TRUE(d->Load->GetEnabled());
    EXPECT_FALSE(d->Save->GetEnabled());
    EXPECT_FALSE(d->Clear->GetEnabled());
    EXPECT_EQ(d->OpenDialog->GetOptions(), (TOpenOptions{ofHideReadOnly, ofFileMustExist}));
    EXPECT_EQ(d->OpenDialog->GetFilter(), GraphicFilter(TGraphic::StaticClass()));
    EXPECT_EQ(d->OpenDialog->GetDefaultExt(), "bmp");
    Press(d->OKButton);
  });
  EXPECT_TRUE(ok);
  // OK on an empty picture must leave no graphic at all, not an empty bitmap.
  EXPECT_EQ(editor.Picture->GetGraphic(), nullptr);
}

TEST_F(PictureEditorTest, LoadThenOkHandsTheLoadedPictureBack) {
  // The sides differ, so swapped width and height would show. The extension png is not in the
  // dialog's filter, but a file picked by name is loaded all the same.
  test::WriteTestPicture(folder.File("photo.png"), 48, 32);
  bool ok = Run([this](TPictureEditorDlg* d) {
    LoadThroughTheDialog(folder.File("photo.png"));
    EXPECT_TRUE(d->Save->GetEnabled());
    EXPECT_TRUE(d->Clear->GetEnabled());
    Press(d->OKButton);
  });
  EXPECT_TRUE(ok);
  ASSERT_NE(editor.Picture->GetGraphic(), nullptr);
  // A png is held as a TWICImage, while the bitmaps of the other tests stay TBitmap. The cancel
  // test uses this difference to tell the old picture from the loaded one.
  EXPECT_EQ(editor.Picture->GetGraphic()->ClassType(), TWICImage::StaticClass());
  EXPECT_EQ(editor.Picture->GetWidth(), 48);
  EXPECT_EQ(editor.Picture->GetHeight(), 32);
}

// How the dialog is ended without OK, and what was done in it before.
struct TEndCase {
  const char* Name;
  bool Load;  // Load a file first, otherwise Clear
  // A plain function pointer, which the lambdas in kEnds convert to because they capture nothing.
  // The function must end the dialog, or Execute would not return.
  void (*End)(TPictureEditorDlg* Dialog);
};

// Takes Run, Press and the editor from the fixture and adds only the parameter, so the plain tests
// of PictureEditorTest stay without one.
class PictureEditorCancelTest : public PictureEditorTest, public ::testing::WithParamInterface<TEndCase> {};

TEST_P(PictureEditorCancelTest, LeavesThePictureAsItWas) {
  // The bitmap is destroyed at the end of this statement, so the test relies on SetPicture making
  // a copy.
  editor.SetPicture(test::SolidBitmap(30, 20, clRed).get());
  // At 8 by 8 the file cannot be mistaken for the 30 by 20 bitmap if it reached the editor's
  // picture. The cases that press Clear leave it unused.
  test::WriteTestPicture(folder.File("other.png"), 8, 8);
  bool ok = Run([this](TPictureEditorDlg* d) {
    EXPECT_TRUE(d->Save->GetEnabled());
    EXPECT_TRUE(d->Clear->GetEnabled());
    if (GetParam().Load) {
      LoadThroughTheDialog(folder.File("other.png"));
    } else {
      Press(d->Clear);
      // With the picture gone there is nothing to save or clear, so both buttons go off at once,
      // before the dialog ends.
      EXPECT_FALSE(d->Save->GetEnabled());
      EXPECT_FALSE(d->Clear->GetEnabled());
    }
    GetParam().End(d);
  });
  EXPECT_FALSE(ok);
  ASSERT_NE(editor.Picture->GetGraphic(), nullptr);
  // Class and size together rule out both the loaded png and an emptied picture.
  EXPECT_EQ(editor.Picture->GetGraphic()->ClassType(), TBitmap::StaticClass());
  EXPECT_EQ(editor.Picture->GetWidth(), 30);
  EXPECT_EQ(editor.Picture->GetHeight(), 20);
}

// Each of the three ways out is tried after a load and after a clear, since the two change the
// dialog's picture in different ways.
const TEndCase kEnds[] = {
    {"CancelAfterLoad", true, [](TPictureEditorDlg* d) { test::Click(d->CancelButton, 10, 10); }},
    {"EscapeAfterLoad", true, [](TPictureEditorDlg*) { test::KeyPress(nullptr, VK_ESCAPE); }},
    {"CloseBoxAfterLoad", true, [](TPictureEditorDlg* d) { test::CloseByFrame(d); }},
    {"CancelAfterClear", false, [](TPictureEditorDlg* d) { test::Click(d->CancelButton, 10, 10); }},
    {"EscapeAfterClear", false, [](TPictureEditorDlg*) { test::KeyPress(nullptr, VK_ESCAPE); }},
    {"CloseBoxAfterClear", false, [](TPictureEditorDlg* d) { test::CloseByFrame(d); }},
};

INSTANTIATE_TEST_SUITE_P(Ends, PictureEditorCancelTest, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PictureEditorTest, ClearThenOkEmptiesThePicture) {
  editor.SetPicture(test::SolidBitmap(30, 20, clRed).get());
  bool ok = Run([](TPictureEditorDlg* d) {
    Press(d->Clear);
    Press(d->OKButton);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(editor.Picture->GetGraphic(), nullptr);
  EXPECT_EQ(editor.Picture->GetWidth(), 0);
}

TEST_F(PictureEditorTest, EveryRunStartsFromAFreshCopyOfThePicture) {
  auto bitmap = test::SolidBitmap(30, 20, clRed);
  editor.SetPicture(bitmap.get());
  EXPECT_NE(editor.Picture->GetGraphic(), bitmap.get());  // the editor keeps no object of the caller's
  // The first run empties the dialog's own copy and is cancelled. If the next run went on with
  // that copy, it would open empty.
  EXPECT_FALSE(Run([](TPictureEditorDlg* d) {
    Press(d->Clear);
    Press(d->CancelButton);
  }));
  // Starts as false, so the check after the run also fails if the handler is never called.
  bool sawPicture = false;
  EXPECT_TRUE(Run([&](TPictureEditorDlg* d) {
    // Clear is enabled only when the dialog holds a picture, so its state at the start of the
    // second run tells whether the picture was copied in again.
    sawPicture = d->Clear->GetEnabled();
    Press(d->OKButton);
  }));
  EXPECT_TRUE(sawPicture);
  EXPECT_EQ(editor.Picture->GetWidth(), 30);
}

// A picture's size and the rectangle of the paint box that the preview fills.
struct TPreviewCase {
  const char* Name;
  int Width, Height;
  // Counted from the paint box's corner. Right and bottom lie just outside the picture, so its
  // last red pixel is at Right - 1, Bottom - 1.
  TRect Shown;
};

class PictureEditorPreviewTest : public PictureEditorTest, public ::testing::WithParamInterface<TPreviewCase> {};

TEST_P(PictureEditorPreviewTest, DrawsThePictureWhereItsSizeCallsFor) {
  const TPreviewCase& c = GetParam();
  editor.SetPicture(test::SolidBitmap(c.Width, c.Height, clRed).get());
  Run([&](TPictureEditorDlg* d) {
    // Lets the dialog paint before its pixels are read.
    test::ProcessEvents();
    TPaintBox* box = d->ImagePaintBox;
    ASSERT_EQ(box->GetClientRect(), Rect(0, 0, 221, 221));
    // The image is taken of the dialog, while the cases count from the paint box. The difference
    // of the two client origins is added to every point.
    TPoint origin = box->ClientOrigin(), form = d->ClientOrigin();
    int ox = origin.X - form.X, oy = origin.Y - form.Y;
    test::TScreenImage shown(d);
    auto at = [&](int x, int y) { return shown.At(ox + x, oy + y); };
    const TRect& r = c.Shown;
    EXPECT_EQ(at(r.Left, r.Top), kRed);
    EXPECT_EQ(at(r.Right - 1, r.Bottom - 1), kRed);
    EXPECT_EQ(at(r.Right - 1, r.Top), kRed);
    EXPECT_EQ(at(r.Left, r.Bottom - 1), kRed);
    // A neighbouring pixel is checked only where the picture stops short of the box. At 0 or 221
    // the next pixel would lie outside the paint box, where the background is not the preview's.
    if (r.Left > 0) EXPECT_EQ(at(r.Left - 1, r.Top), kWhite);
    if (r.Top > 0) EXPECT_EQ(at(r.Left, r.Top - 1), kWhite);
    if (r.Right < 221) EXPECT_EQ(at(r.Right, r.Bottom - 1), kWhite);
    if (r.Bottom < 221) EXPECT_EQ(at(r.Right - 1, r.Bottom), kWhite);
    Press(d->CancelButton);
  });
}

// A picture that fits keeps its size and is centred, with halves cut off: (221 - 100) / 2 gives 60
// and (221 - 50) / 2 gives 85. A larger one is scaled with its proportions kept and starts at the
// top left corner: 442 by 221 becomes 221 by 110.5, rounded to 111, and 100 by 300 becomes 73.7,
// rounded to 74, by 221.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureEditorPreviewTest,
    ::testing::Values(TPreviewCase{"SmallIsCentred", 100, 50, Rect(60, 85, 160, 135)},
                      TPreviewCase{"WideIsScaledToTheWidth", 442, 221, Rect(0, 0, 221, 111)},
                      TPreviewCase{"TallIsScaledToTheHeight", 100, 300, Rect(0, 0, 74, 221)},
                      TPreviewCase{"LargeSquareFillsTheHeight", 300, 300, Rect(0, 0, 221, 221)},
                      TPreviewCase{"ExactFitIsDrawnAtItsSize", 221, 221, Rect(0, 0, 221, 221)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PictureEditorTest, AFileThatCannotBeLoadedIsReportedAndTheDialogStaysOpen) {
  editor.SetPicture(test::SolidBitmap(30, 20, clRed).get());
  test::WriteFileBytes(folder.File("broken.png"), "no picture in here");
  test::TExceptionLog log;
  bool ok = Run([this](TPictureEditorDlg* d) {
    LoadThroughTheDialog(folder.File("broken.png"));
    // The error has been reported by now, and the dialog must still be running for the OK below to
    // work.
    EXPECT_TRUE(d->GetModal());
    // Save stays enabled because the failed load has not replaced the picture that was there.
    EXPECT_TRUE(d->Save->GetEnabled());
    Press(d->OKButton);
  });
  EXPECT_TRUE(ok);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Message, "Cannot read the picture \"" + folder.File("broken.png") +
                                          "\": its data is no picture in a format that can be read");
  EXPECT_EQ(editor.Picture->GetGraphic()->ClassType(), TBitmap::StaticClass());
  EXPECT_EQ(editor.Picture->GetWidth(), 30);
}

TEST_F(PictureEditorTest, CancellingTheOpenDialogChangesNothing) {
  bool ok = Run([](TPictureEditorDlg* d) {
    // Cancelling must leave the buttons as they were, so a picture is neither made nor marked as
    // present.
    WhenStandardDialog([] { test::CancelStandardDialog(); });
    Press(d->Load);
    EXPECT_FALSE(d->Save->GetEnabled());
    EXPECT_FALSE(d->Clear->GetEnabled());
    Press(d->OKButton);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(editor.Picture->GetGraphic(), nullptr);
}

TEST_F(PictureEditorTest, SaveOffersThePicturesOwnFormatAndWritesTheFile) {
  editor.SetPicture(test::SolidBitmap(30, 20, clRed).get());
  std::vector<std::string> filters;
  bool ok = Run([&](TPictureEditorDlg* d) {
    WhenStandardDialog([&] {
      EXPECT_EQ(test::StandardDialogTitle(), "Save Graphic");
      filters = test::FileDialogFilters();
      // Picked without an extension; the file read below is "saved.bmp", so the default extension
      // has been added.
      test::PickFileName(folder.File("saved"));
    });
    Press(d->Save);
    // The format follows the picture: for a bitmap both the extension and the filters offered are
    // bmp only, narrower than the list shown for loading.
    EXPECT_EQ(d->SaveDialog->GetDefaultExt(), "bmp");
    Press(d->CancelButton);  // the file is written at once, whatever ends the dialog
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(filters, (std::vector<std::string>{"All (*.bmp) (*.bmp)", "Bitmaps (*.bmp) (*.bmp)"}));
  TPicture saved;
  saved.LoadFromFile(folder.File("saved.bmp"));
  EXPECT_EQ(saved.GetWidth(), 30);
  // Point 29, 19 is the last pixel of a 30 by 20 picture, so the file has to be written to its
  // end.
  EXPECT_EQ(test::GraphicPixel(saved.GetGraphic(), 29, 19), kRed);
}

TEST_F(PictureEditorTest, SavingOverAFileAsksFirst) {
  editor.SetPicture(test::SolidBitmap(30, 20, clRed).get());
  const std::string file = folder.File("taken.bmp");
  test::WriteFileBytes(file, "old contents");
  std::string question;
  Run([&](TPictureEditorDlg* d) {
    // No: the file dialog stays open and is cancelled; the file is as it was.
    WhenStandardDialog([&] { test::PickFileName(file); });
    // One press of Save goes through three steps, answered in the order set here: the name, the
    // question, then the file dialog that is still open.
    WhenStandardDialog([&] {
      question = test::FileDialogQuestion();
      test::AnswerFileDialogQuestion(false);
    });
    WhenStandardDialog([] { test::CancelStandardDialog(); });
    Press(d->Save);
    // Checked inside the run, because the second save below replaces the contents.
    EXPECT_TRUE(test::FileBytes(file) == "old contents");
    // Yes: the picture replaces the file.
    WhenStandardDialog([&] { test::PickFileName(file); });
    WhenStandardDialog([] { test::AnswerFileDialogQuestion(true); });
    Press(d->Save);
    Press(d->CancelButton);
  });
  EXPECT_NE(question.find("already exists"), std::string::npos) << question;
  TPicture saved;
  saved.LoadFromFile(file);
  // The old contents were no picture, so loading one of width 30 proves that the file was
  // replaced.
  EXPECT_EQ(saved.GetWidth(), 30);
}

TEST_F(PictureEditorTest, AFailedSaveIsReportedAndChangesNothing) {
  editor.SetPicture(test::SolidBitmap(30, 20, clRed).get());
  // The folder "missing" is never created, so the name can be picked but the file cannot be
  // written.
  std::string file = folder.File("missing/saved.bmp");
  test::TExceptionLog log;
  bool ok = Run([&](TPictureEditorDlg* d) {
    WhenStandardDialog([&] { test::PickFileName(file); });
    Press(d->Save);
    EXPECT_TRUE(d->GetModal());
    // OK still works after the error and hands back the picture unchanged.
    Press(d->OKButton);
  });
  EXPECT_TRUE(ok);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Message, "Cannot write the picture \"" + file + "\": the folder does not exist");
  EXPECT_EQ(editor.Picture->GetWidth(), 30);
}

}  // namespace
}  // namespace zedra
