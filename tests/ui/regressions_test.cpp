// Faults of the windowed layer that random input and acceptance tests found, each acted out the way
// a person meets it: freed and huge controls, failing modal handlers, a drag cut short by a dialog,
// double-clicks, list boxes with frames, dialog keys and shortcuts on forms within forms.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

// A shown form of 400 by 300 client pixels.
class ShownFormTest : public ::testing::Test {
 protected:
  // The outer bounds come first and the client size after them, so a border or title bar takes
  // nothing from the 400 by 300. Events are processed so that the window is up before a test acts
  // on it.
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(60, 60, 400, 300);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    form->Show();
    test::ProcessEvents();
  }
  void TearDown() override { form.reset(); }

  // The form is passed as the owner even when the parent is another control, so the tests delete a
  // control only where its deletion is what they check.
  template <class T>
  T* Add(TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new T(form.get());
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
  }
  template <class T>
  T* Add(int left, int top, int width, int height) {
    return Add<T>(form.get(), left, top, width, height);
  }

  std::unique_ptr<TForm> form;
};

// Counts the events of one control.
struct TCounter {
  int Count = 0;
  void Hit(TObject*) { ++Count; }
  // The event is bound to this counter's address, so the counter must stay in place as long as its
  // control can still fire.
  TNotifyEvent Event() { return TNotifyEvent::Of<&TCounter::Hit>(this); }
};

// ---- freed and huge controls -------------------------------------------------------------------

TEST_F(ShownFormTest, AFreedButtonLeavesItsParentsTabOrder) {
  auto* first = Add<TButton>(10, 10, 75, 25);
  auto* freed = Add<TButton>(10, 40, 75, 25);
  auto* last = Add<TButton>(10, 70, 75, 25);
  delete freed;
  // The order was 0, 1, 2; with the middle button gone, the last one moves up from 2 to 1.
  EXPECT_EQ(last->GetTabOrder(), 1);
  // Moving a button renumbers its siblings, which would touch the deleted button if the parent
  // still listed it. The order is now last, first.
  last->SetTabOrder(0);
  EXPECT_EQ(last->GetTabOrder(), 0);
  EXPECT_EQ(first->GetTabOrder(), 1);
}

// The peak memory of the process, in KiB.
long PeakKilobytes() {
  // The value is a high-water mark that never falls. The tests therefore read it just before
  // painting and look only at the growth beyond that reading.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(ShownFormTest, AControlOfTheLargestWidthPaintsOnlyWhatTheScreenShows) {
  auto* edit = Add<TEdit>(10, 10, TControl::MaxExtent, 40);
  edit->SetText("wide");
  edit->Invalidate();
  // Read after the control exists and has its text, so that only the painting is measured. The
  // limit below is 256 MiB, while 400 by 300 pixels of 4 bytes need about 0.5 MB.
  const long before = PeakKilobytes();
  edit->Repaint();
  test::ProcessEvents();
  // A layer of the whole control would be 2.5 GiB; the window is 400 by 300 pixels.
  EXPECT_LT(PeakKilobytes() - before, 256L * 1024) << "KiB more at the peak";
}

// A control of each painting kind, made Height MaxExtent tall on the form.
struct THugeCase {
  const char* Name;
  // Returns a control that has an owner but no parent or bounds yet; the test sets those.
  TControl* (*Make)(TForm* Form);
};

// A stretched picture of 64 by 64 pixels.
TControl* StretchedImage(TForm* Form) {
  auto* image = new TImage(Form);
  // The local bitmap may go at the end of the function because Assign gives the picture a copy.
  TBitmap bitmap;
  bitmap.SetSize(64, 64);
  bitmap.GetCanvas()->GetBrush()->SetColor(clRed);
  bitmap.GetCanvas()->FillRect(Rect(0, 0, 64, 64));
  image->GetPicture()->Assign(&bitmap);
  // Stretching is what makes this case costly: scaled as a whole, the 64 by 64 source would grow
  // to 200 pixels by the control's full height.
  image->SetStretch(true);
  return image;
}

class HugeControlTest : public ShownFormTest, public ::testing::WithParamInterface<THugeCase> {};

TEST_P(HugeControlTest, RegressionATallControlPaintsOnlyWhatTheScreenShows) {
  TControl* control = GetParam().Make(form.get());
  control->SetParent(form.get());
  control->SetBounds(10, 10, 200, TControl::MaxExtent);
  test::ProcessEvents();
  const long before = PeakKilobytes();
  // Both routes are measured: painting the control as part of its form, and painting it on its own
  // request.
  form->Repaint();
  control->Repaint();
  test::ProcessEvents();
  // The window is 400 by 300 pixels; a picture of the whole control would be gigabytes.
  EXPECT_LT(PeakKilobytes() - before, 256L * 1024) << "KiB more at the peak";
}

// The lambdas state TControl* as their result because a function pointer needs that exact type,
// and a plain new TShape would make the lambda return TShape*.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HugeControlTest,
    ::testing::Values(THugeCase{"StretchedImage", StretchedImage},
                      THugeCase{"Shape", [](TForm* f) -> TControl* { return new TShape(f); }},
                      THugeCase{"Label", [](TForm* f) -> TControl* { return new TLabel(f); }},
                      THugeCase{"Panel", [](TForm* f) -> TControl* { return new TPanel(f); }},
                      THugeCase{"Memo", [](TForm* f) -> TControl* { return new TMemo(f); }},
                      THugeCase{"ListBox", [](TForm* f) -> TControl* { return new TListBox(f); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShownFormTest, RegressionAnInvertedFrameOnAHugeControlCostsOnlyTheScreenArea) {
  auto* panel = Add<TPanel>(10, 10, TControl::MaxExtent, 200);
  test::ProcessEvents();
  const long before = PeakKilobytes();
  // The same frame is toggled twice, on and then off, so both the drawing and the removal count
  // towards the peak.
  panel->ToggleOverlayFrame(Rect(20, 20, 120, 120), 2);
  test::ProcessEvents();
  panel->ToggleOverlayFrame(Rect(20, 20, 120, 120), 2);
  test::ProcessEvents();
  // A picture of the whole panel would be 12 GiB; the window is 400 by 300 pixels.
  EXPECT_LT(PeakKilobytes() - before, 256L * 1024) << "KiB more at the peak";
}

struct THiddenCase {
  const char* Name;
  // May delete the control, so the test must not use the pointer after this call.
  void (*Hide)(TControl*);
};

class GoneGraphicTest : public ShownFormTest, public ::testing::WithParamInterface<THiddenCase> {};

TEST_P(GoneGraphicTest, TheParentRepaintsTheAreaTheControlCovered) {
  form->SetColor(clWhite);
  auto* shape = Add<TShape>(40, 40, 60, 60);
  shape->GetBrush()->SetColor(clRed);
  test::ProcessEvents();
  // The shape covers 40 to 99 in both directions, so (70, 70) lies well inside it. Without seeing
  // red first, the white at the end would prove nothing.
  ASSERT_EQ(test::ShownPixelAt(form.get(), 70, 70), 0x0000FFu);
  GetParam().Hide(shape);
  test::ProcessEvents();
  // The form's own colour has to be back. Without a repaint by the parent, the red of the missing
  // shape would stay on the screen.
  EXPECT_EQ(test::ShownPixelAt(form.get(), 70, 70), 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneGraphicTest,
                         ::testing::Values(THiddenCase{"Freed", [](TControl* c) { delete c; }},
                                           THiddenCase{"Hidden", [](TControl* c) { c->Hide(); }}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- modal forms -------------------------------------------------------------------------------

// A dialog with an OK button (mrOk), shown modally from the shown form.
class ModalTest : public ShownFormTest {
 protected:
  // The dialog is only prepared here and stays hidden until a test calls ShowModal. The button's
  // modal result makes a click on it end that call with mrOk.
  void SetUp() override {
    ShownFormTest::SetUp();
    dialog = std::make_unique<TForm>(nullptr);
    dialog->SetBounds(120, 120, 240, 160);
    ok = new TButton(dialog.get());
    ok->SetParent(dialog.get());
    ok->SetBounds(10, 10, 75, 25);
    ok->SetModalResult(mrOk);
  }
  // Takes things down in the reverse order of SetUp: the dialog goes while the form behind it
  // still exists.
  void TearDown() override {
    dialog.reset();
    ShownFormTest::TearDown();
  }

  std::unique_ptr<TForm> dialog;
  // Owned by the dialog, so the pointer is valid only until TearDown resets it.
  TButton* ok = nullptr;
};

struct TFailingHandler {
  const char* Name;
  // The handler gets a pointer to the flag and not its value, so the test can stop the failures
  // while the dialog is open.
  void (*Install)(TForm*, bool* failing);
};

class ModalHandlerFailureTest : public ModalTest, public ::testing::WithParamInterface<TFailingHandler> {};

TEST_P(ModalHandlerFailureTest, TheFailureIsReportedAndTheFormStaysModal) {
  bool failing = true;
  GetParam().Install(dialog.get(), &failing);
  test::TExceptionLog log;
  bool stayed = false;
  // Both actions are registered beforehand because ShowModal does not return until the dialog
  // closes. The first click runs into the throwing handler and leaves the dialog open; the second
  // action checks that state, turns the failure off and clicks again, which closes it.
  test::WhenModal([&](TCustomForm*) { test::Click(ok, 30, 12); });
  test::WhenModal([&](TCustomForm* f) {
    stayed = f == dialog.get() && f->GetModal() && f->GetVisible();
    failing = false;
    test::Click(ok, 30, 12);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(stayed);
  // Exactly one entry: the first click failed and the second did not. The ASSERT also guards the
  // access to entry 0.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Message, "the handler failed");
  EXPECT_FALSE(dialog->GetModal());
  EXPECT_FALSE(dialog->GetVisible());
}

// The two handlers run at different points of closing: OnCloseQuery is asked whether the form may
// close, and OnClose is told that it is closing.
INSTANTIATE_TEST_SUITE_P(
    Handlers, ModalHandlerFailureTest,
    ::testing::Values(TFailingHandler{"OnCloseQuery",
                                      [](TForm* f, bool* failing) {
                                        f->OnCloseQuery = TCloseQueryEvent::Of(f, [failing](TObject*, bool&) {
                                          if (*failing) throw Exception("the handler failed");
                                        });
                                      }},
                      TFailingHandler{"OnClose", [](TForm* f, bool* failing) {
                                        f->OnClose = TCloseEvent::Of(f, [failing](TObject*, TCloseAction&) {
                                          if (*failing) throw Exception("the handler failed");
                                        });
                                      }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The exception comes while the form is being shown, before anyone can answer it. ShowModal must
// still carry on, or the click that ends it would never happen.
TEST_F(ModalTest, AFailingOnShowIsReportedAndTheFormIsShownAllTheSame) {
  dialog->OnShow = TNotifyEvent::Of(dialog.get(), [](TObject*) { throw Exception("no show"); });
  test::TExceptionLog log;
  bool shown = false;
  test::WhenModal([&](TCustomForm* f) {
    shown = f->GetVisible();
    test::Click(ok, 30, 12);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(shown);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Message, "no show");
}

TEST_F(ModalTest, TheControlThatHadTheKeyboardGetsItBackAfterTheDialog) {
  // An edit that comes first in the form, so that handing the focus to the first control instead
  // of the remembered one would be noticed.
  Add<TEdit>(10, 10, 100, 23);
  auto* typed = Add<TEdit>(10, 40, 100, 23);
  typed->SetFocus();
  ASSERT_EQ(test::FocusedControl(), typed);
  test::WhenModal([&](TCustomForm*) { test::Click(ok, 30, 12); });
  dialog->ShowModal();
  EXPECT_EQ(test::FocusedControl(), typed);
  // With no control named, the text goes wherever the keyboard is, which checks the real input
  // path besides the reported focus.
  test::TypeText(nullptr, "x");
  EXPECT_EQ(typed->GetText(), "x");
}

// ---- the mouse ---------------------------------------------------------------------------------

struct TPressedCase {
  const char* Name;
  // Chooses between a TPanel, which has a window of its own, and a TShape, which is drawn on its
  // parent.
  bool Windowed;
};

class InterruptedDragTest : public ModalTest, public ::testing::WithParamInterface<TPressedCase> {};

TEST_P(InterruptedDragTest, ADialogDuringAPressGivesThePressedControlItsReleaseAndNoClick) {
  // Both branches are cast to TControl* because the conditional operator finds no common type for
  // pointers to two sibling classes.
  TControl* pressed = GetParam().Windowed ? static_cast<TControl*>(Add<TPanel>(20, 20, 60, 40))
                                          : static_cast<TControl*>(Add<TShape>(20, 20, 60, 40));
  std::vector<std::string> events;
  pressed->OnMouseUp = TMouseEvent::Of(this, [&](TObject*, TMouseButton, TShiftState, int, int) {
    events.push_back("up");
  });
  pressed->OnClick = TNotifyEvent::Of(this, [&](TObject*) { events.push_back("click"); });
  test::Press(pressed, 10, 10);
  // The press is left open on purpose: the control holds the mouse when the dialog appears, and
  // that is the state under test.
  ASSERT_TRUE(pressed->GetMouseCapture());
  test::WhenModal([&](TCustomForm*) {
    EXPECT_EQ(events, std::vector<std::string>{"up"}) << "the release comes with the dialog";
    // The person lets go of the button while the dialog shows, then answers it.
    test::Release(pressed, 10, 10);
    test::Click(ok, 30, 12);
  });
  // The list of events is empty after the press, holds "up" once the dialog shows, and must not
  // grow when the button is really let go. A control that missed its release would go on holding
  // the mouse.
  dialog->ShowModal();
  EXPECT_FALSE(pressed->GetMouseCapture());
  EXPECT_EQ(events, std::vector<std::string>{"up"}) << "nothing was clicked";
}

INSTANTIATE_TEST_SUITE_P(Controls, InterruptedDragTest,
                         ::testing::Values(TPressedCase{"Windowed", true}, TPressedCase{"Graphic", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShownFormTest, ADoubleClickIsOneClickThenTheDoubleClick) {
  auto* panel = Add<TPanel>(20, 20, 80, 40);
  std::vector<std::string> events;
  panel->OnClick = TNotifyEvent::Of(this, [&](TObject*) { events.push_back("click"); });
  panel->OnDblClick = TNotifyEvent::Of(this, [&](TObject*) { events.push_back("double"); });
  test::DoubleClick(panel, 10, 10);
  // The second press gives only the double-click event; a second "click" in the list would run a
  // click handler twice.
  EXPECT_EQ(events, (std::vector<std::string>{"click", "double"}));
}

// ---- list boxes --------------------------------------------------------------------------------

struct TRowsCase {
  const char* Name;
  int Rows;
};

class ListBoxClientTest : public ShownFormTest, public ::testing::WithParamInterface<TRowsCase> {};

TEST_P(ListBoxClientTest, TheClientAreaIsWhereTheRowsShow) {
  auto* box = Add<TListBox>(20, 20, 150, 100);
  // Fits the height to whole rows, so that the lowest line of the client area belongs to a
  // complete row.
  box->SetIntegralHeight(true);
  // There must be enough rows to reach the bottom of the box, or the click on the last line would
  // meet empty space.
  for (int i = 0; i < GetParam().Rows; ++i) box->GetItems()->Add("row " + std::to_string(i));
  test::ProcessEvents();
  EXPECT_LT(box->GetClientWidth(), box->GetWidth());
  EXPECT_LT(box->GetClientHeight(), box->GetHeight());
  // The last column and the last line of the client area still choose a row.
  test::Click(box, box->GetClientWidth() - 1, 6);
  EXPECT_EQ(box->GetItemIndex(), 0);
  // Clears the choice, so that the next check can only be met by the second click.
  box->SetItemIndex(-1);
  test::Click(box, 6, box->GetClientHeight() - 1);
  EXPECT_EQ(box->GetItemIndex(), box->ItemAtPos({6, box->GetClientHeight() - 1}, true));
  // Works out the last row in view a second way. With a top row of 0, a client height of 91 and
  // rows of 13, say, it is 0 + 7 - 1 = 6.
  EXPECT_EQ(box->GetItemIndex(), box->GetTopIndex() + box->GetClientHeight() / box->GetItemHeight() - 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ListBoxClientTest,
                         ::testing::Values(TRowsCase{"Fitting", 7}, TRowsCase{"ScrollBar", 40}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShownFormTest, AListBoxWithAScrollBarShowsNarrowerRows) {
  auto* few = Add<TListBox>(20, 20, 150, 100);
  auto* many = Add<TListBox>(200, 20, 150, 100);
  few->GetItems()->Add("one");
  for (int i = 0; i < 40; ++i) many->GetItems()->Add("row");
  test::ProcessEvents();
  // The boxes have equal bounds and differ only in their number of rows, so the missing width is
  // what the scroll bar takes. The equal heights show that no bar appears along the bottom.
  EXPECT_LT(many->GetClientWidth(), few->GetClientWidth());
  EXPECT_EQ(many->GetClientHeight(), few->GetClientHeight());
}

// ---- keys on forms within forms ----------------------------------------------------------------

// The shown form holds an edit, a Default and a Cancel button, and an embedded form with its own.
class EmbeddedFormTest : public ShownFormTest {
 protected:
  // The order of creation matters, because it sets the order in which the children are offered a
  // key. The embedded form is shown last, when all its controls are in place.
  void SetUp() override {
    ShownFormTest::SetUp();
    hostEdit = Add<TEdit>(10, 10, 100, 23);
    // Before the host's buttons among the host's children, so that it hears a dialog key first.
    inner = new TForm(form.get());
    inner->SetBorderStyle(bsNone);
    inner->SetParent(form.get());
    inner->SetBounds(10, 100, 300, 150);
    // Its parent is the embedded form but its owner is the outer one, as with everything that Add
    // creates.
    innerEdit = Add<TEdit>(inner, 10, 10, 100, 23);
    innerDefault = Button(inner, 120, 10, true);
    innerDefault->OnClick = innerClicks.Event();
    innerCancel = Button(inner, 120, 40, false);
    innerCancel->OnClick = innerClicks.Event();
    hostDefault = Button(form.get(), 200, 10, true);
    hostDefault->OnClick = hostClicks.Event();
    hostCancel = Button(form.get(), 290, 10, false);
    hostCancel->OnClick = hostClicks.Event();
    inner->Show();
    test::ProcessEvents();
  }

  // Sets exactly one of the two roles: a Default button answers Enter and a Cancel button answers
  // Escape.
  TButton* Button(TWinControl* parent, int left, int top, bool isDefault) {
    auto* b = Add<TButton>(parent, left, top, 75, 25);
    if (isDefault) b->SetDefault(true);
    else b->SetCancel(true);
    return b;
  }

  TEdit* hostEdit = nullptr;
  TButton* hostDefault = nullptr;
  TButton* hostCancel = nullptr;
  TForm* inner = nullptr;
  TEdit* innerEdit = nullptr;
  TButton* innerDefault = nullptr;
  TButton* innerCancel = nullptr;
  // One counter per form, shared by its two buttons. As members of the fixture they outlive the
  // controls, which TearDown frees first.
  TCounter hostClicks;
  TCounter innerClicks;
};

TEST_F(EmbeddedFormTest, DialogKeysGoToTheButtonsOfTheFormThatHasTheFocus) {
  // Each pass sends one key to each form, so two passes give 2 and 2. If the embedded form also
  // took the host's keys, the counts would be 0 and 4.
  for (Word key : {Word(VK_RETURN), Word(VK_ESCAPE)}) {
    hostEdit->SetFocus();
    test::KeyPress(nullptr, key);
    innerEdit->SetFocus();
    test::KeyPress(nullptr, key);
  }
  EXPECT_EQ(hostClicks.Count, 2) << "Enter and Escape in the host's edit";
  EXPECT_EQ(innerClicks.Count, 2) << "Enter and Escape in the embedded form's edit";
}

// ---- shortcuts ---------------------------------------------------------------------------------

TEST_F(ShownFormTest, CtrlTabMovesTheFocusOutOfAControlThatKeepsTab) {
  auto* first = Add<TEdit>(10, 10, 100, 23);
  auto* memo = Add<TMemo>(10, 40, 100, 60);
  auto* last = Add<TEdit>(10, 110, 100, 23);
  memo->SetFocus();
  test::KeyPress(nullptr, VK_TAB, {ssCtrl});
  EXPECT_EQ(test::FocusedControl(), last);
  test::KeyPress(nullptr, VK_TAB, {ssCtrl, ssShift});
  EXPECT_EQ(test::FocusedControl(), memo);
  test::KeyPress(nullptr, VK_TAB, {ssCtrl, ssShift});
  EXPECT_EQ(test::FocusedControl(), first);
}

TEST_F(ShownFormTest, AltAndTheMarkedLetterOfACaptionPressesItsButton) {
  auto* edit = Add<TEdit>(10, 10, 100, 23);
  auto* save = Add<TButton>(10, 40, 75, 25);
  save->SetCaption("&Save");
  auto* check = Add<TCheckBox>(10, 80, 120, 20);
  // Claims the same letter as the Save button, in lower case, and comes after it in the form.
  check->SetCaption("Multi &select");
  auto* literal = Add<TButton>(100, 40, 75, 25);
  // A doubled ampersand stands for a plain "&" in the caption, so Alt+D must find nothing here.
  literal->SetCaption("R&&D");
  TCounter saves, literals;
  save->OnClick = saves.Event();
  literal->OnClick = literals.Event();
  edit->SetFocus();
  test::KeyPress(nullptr, 'S', {ssAlt});
  EXPECT_EQ(saves.Count, 1);
  EXPECT_FALSE(check->GetChecked()) << "the first control that claims the letter takes it";
  test::KeyPress(nullptr, 'D', {ssAlt});
  EXPECT_EQ(literals.Count, 0) << "a doubled ampersand marks no letter";
  // Without its ampersand the button gives up the letter, and the same key now reaches the check
  // box, which is both ticked and focused.
  save->SetCaption("Save");
  test::KeyPress(nullptr, 'S', {ssAlt});
  EXPECT_TRUE(check->GetChecked());
  EXPECT_EQ(test::FocusedControl(), check);
}

}  // namespace
}  // namespace zedra
