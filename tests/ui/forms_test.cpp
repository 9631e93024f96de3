// Forms shown modally and ended by a person: a button with a modal result, Escape on a Cancel
// button, Enter on a Default button, the window's frame; a form freed while it is shown; failures
// of handlers reaching the application.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

using test::WhenModal;

// A dialog with an edit, an OK button (Default, mrOk) and a Cancel button (Cancel, mrCancel).
class DialogTest : public ::testing::Test {
 protected:
  // The controls are created with the form as their owner, so the plain pointers kept in the
  // fixture are valid just as long as the form lives.
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 300, 200);
    form->SetBorderStyle(bsDialog);
    edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 150, 21);
    ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->SetCaption("OK");
    ok->SetBounds(10, 100, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel = new TButton(form.get());
    cancel->SetParent(form.get());
    cancel->SetCaption("Cancel");
    cancel->SetBounds(95, 100, 75, 25);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
  }

  std::unique_ptr<TForm> form;
  TEdit* edit = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
};

TEST_F(DialogTest, AClickOnAButtonEndsTheLoopWithItsResult) {
  // Set inside the callback and checked at the end, because the expectations in the callback would
  // count for nothing if it never ran.
  bool ran = false;
  // The callback has to be handed over before ShowModal, which does not return until the modal
  // loop has ended.
  WhenModal([&](TCustomForm* f) {
    ran = true;
    EXPECT_EQ(f, form.get());
    EXPECT_TRUE(f->GetVisible());
    test::Click(ok, 30, 12);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(form->GetVisible());
  EXPECT_FALSE(form->GetModal());
}

struct DialogKeyCase {
  const char* Name;
  Word Key;
  TModalResult Expected;
};

class DialogKeyTest : public DialogTest, public ::testing::WithParamInterface<DialogKeyCase> {};

TEST_P(DialogKeyTest, AKeyInTheEditPressesTheButtonThatTakesIt) {
  WhenModal([&](TCustomForm*) {
    // A key sent to nullptr goes to the focused control, so focusing the edit makes the key start
    // there and not on one of the buttons.
    edit->SetFocus();
    test::KeyPress(nullptr, GetParam().Key);
  });
  EXPECT_EQ(form->ShowModal(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTest,
                         ::testing::Values(DialogKeyCase{"EscapePressesCancel", VK_ESCAPE, mrCancel},
                                           DialogKeyCase{"EnterPressesDefault", VK_RETURN, mrOk}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Escape and the later click would both end in mrCancel, so the result cannot tell them apart. The
// GetModal check between them is what shows that Escape did nothing.
TEST_F(DialogTest, EscapeWithoutACancelButtonLeavesTheDialogOpen) {
  cancel->SetCancel(false);
  WhenModal([&](TCustomForm* f) {
    edit->SetFocus();
    test::KeyPress(nullptr, VK_ESCAPE);
    EXPECT_TRUE(f->GetModal());
    test::Click(cancel, 5, 5);
  });
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(DialogTest, ClosingByTheFrameIsACancel) {
  WhenModal([&](TCustomForm* f) { test::CloseByFrame(f); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_FALSE(form->GetVisible());
}

TEST_F(DialogTest, OnCloseQueryCanKeepTheDialogOpen) {
  int asked = 0;
  // The first question gives 1 > 1, false, and the form stays open; the second gives 2 > 1, true.
  // The result is therefore that of the Cancel click, and nothing remains of the refused mrOk.
  form->OnCloseQuery = TCloseQueryEvent::Of(nullptr, [&](TObject*, bool& canClose) { canClose = ++asked > 1; });
  WhenModal([&](TCustomForm*) { test::Click(ok, 5, 5); });
  WhenModal([&](TCustomForm*) { test::Click(cancel, 5, 5); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST_F(DialogTest, AFormFreedByItsOwnButtonWhileModalEndsItsLoop) {
  bool destroyed = false;
  form->OnDestroy = TNotifyEvent::Of(nullptr, [&](TObject*) { destroyed = true; });
  ok->OnClick = TNotifyEvent::Of(nullptr, [&](TObject*) { form.reset(); });
  WhenModal([&](TCustomForm*) { test::Click(ok, 5, 5); });
  // The handler resets the unique_ptr while ShowModal is still running, so the call goes through a
  // plain pointer. It dangles once the loop ends, and after that only the returned value and the
  // locals are looked at.
  TForm* shown = form.get();
  // The button carries mrOk, but its form is gone before that could become the result, and the
  // loop reports mrCancel.
  EXPECT_EQ(shown->ShowModal(), mrCancel);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Screen->GetFormCount(), 0);
}

TEST_F(DialogTest, AVisibleFormCannotBeShownModally) {
  form->Show();
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST_F(DialogTest, AFailureInAHandlerReachesTheApplication) {
  test::TExceptionLog log;
  // With mrNone the button cannot end the loop by itself. The callback ends it with mrIgnore, a
  // result that no button here carries.
  ok->SetModalResult(mrNone);
  ok->OnClick = TNotifyEvent::Of(nullptr, [](TObject*) { throw EConvertError("'x' is not a valid integer value"); });
  WhenModal([&](TCustomForm* f) {
    test::Click(ok, 5, 5);
    EXPECT_TRUE(f->GetModal()) << "a failing handler leaves the dialog open";
    f->SetModalResult(mrIgnore);
  });
  EXPECT_EQ(form->ShowModal(), mrIgnore);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Sender, ok);
  EXPECT_EQ(log.Entries()[0].Message, "'x' is not a valid integer value");
}

TEST(FormPlacementTest, ScreenCenterPlacesTheFormInTheMiddleOfTheWorkArea) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 226, 256);
  form.SetPosition(poScreenCenter);
  form.Show();
  // Half of the space left over, in whole pixels: on a screen 1024 wide the form starts at (1024 -
  // 226) / 2 = 399.
  EXPECT_EQ(form.GetLeft(), (Screen->GetWidth() - 226) / 2);
  EXPECT_EQ(form.GetTop(), (Screen->GetHeight() - 256) / 2);
  EXPECT_EQ(form.GetWidth(), 226);
  EXPECT_EQ(form.GetHeight(), 256);
  form.Hide();
}

TEST(FormPlacementTest, TheClientAreaLiesInsideTheFrame) {
  TForm form(nullptr);
  form.SetBounds(10, 20, 226, 256);
  TRect client = form.GetClientRect();
  // The frame counts twice in each direction, while the caption is taken off the height alone.
  // SetClientWidth goes the other way and adds the frame to the width asked for.
  EXPECT_EQ(client.Width(), 226 - 2 * form.FrameWidth());
  EXPECT_EQ(client.Height(), 256 - 2 * form.FrameWidth() - form.CaptionHeight());
  form.SetClientWidth(300);
  EXPECT_EQ(form.GetClientWidth(), 300);
  EXPECT_EQ(form.GetWidth(), 300 + 2 * form.FrameWidth());
}

// A form of its own whose OnDestroy reads a member that only the descendant has.
class TFormWithMember : public TForm {
 public:
  struct TMember {
    // Points to a local of the test, which outlives the form, so the flag can still be read after
    // the form is gone.
    bool* Gone;
    ~TMember() { *Gone = true; }
  };
  TFormWithMember(bool* Gone, bool* GoneAtDestroy) : TForm(nullptr), member_{Gone} {
    // Members of a descendant are destroyed before the destructor of its base runs. If OnDestroy
    // were raised from there, member_ would already have set its flag and this would copy true.
    OnDestroy = TNotifyEvent::Of(this, [this, GoneAtDestroy](TObject*) { *GoneAtDestroy = *member_.Gone; });
  }

 private:
  TMember member_;
};

TEST(FormDestroyTest, OnDestroyRunsWhileTheDescendantsMembersStillExist) {
  for (bool byOwner : {false, true}) {
    // goneAtDestroy starts as true, so the test also fails when OnDestroy never runs.
    bool gone = false, goneAtDestroy = true;
    auto* form = new TFormWithMember(&gone, &goneAtDestroy);
    if (byOwner) {
      // The owner is a local of this block and frees the inserted form at the closing brace,
      // before the checks below.
      TComponent owner(nullptr);
      owner.InsertComponent(form);
    } else {
      delete form;
    }
    EXPECT_TRUE(gone) << byOwner;
    EXPECT_FALSE(goneAtDestroy) << "freed by " << (byOwner ? "its owner" : "delete");
  }
}

}  // namespace
}  // namespace zedra
