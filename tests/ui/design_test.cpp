// Controls in the design state, as a person meets them on a design surface: they draw as usual
// but take no typed text, do not click, toggle or choose, and leave Enter and Escape alone; each
// press and release only reports a click to whoever designs them. Also the hook before a control's
// messages and the ends of a mouse mode that no release brings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

// A shown form with a designed panel on it and an edit outside the panel that has the keyboard.
class DesignTest : public ::testing::Test {
 protected:
  // The order matters: the edit for the keyboard is made while surface is still null, so the form
  // owns it and it stays out of the design. The controls made after the panel belong to the panel,
  // and one SetDesigning call on it reaches them all.
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(50, 50, 420, 340);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    keyboard = Add<TEdit>(form.get(), 300, 260, 90, 22);
    surface = Add<TPanel>(form.get(), 0, 0, 290, 300);
    edit = Add<TEdit>(surface, 10, 10, 120, 22);
    edit->SetText("typed before");
    button = Add<TButton>(surface, 10, 50, 75, 25);
    box = Add<TCheckBox>(surface, 10, 90, 120, 20);
    list = Add<TListBox>(surface, 10, 120, 120, 60);
    list->GetItems()->Add("one");
    list->GetItems()->Add("two");
    // A choice made before the design state begins gives the click test a known index to find
    // unchanged.
    list->SetItemIndex(0);
    for (TControl* c : std::vector<TControl*>{surface, edit, button, box, list})
      c->OnClick = TNotifyEvent::Of(this, [this](TObject* Sender) { clicked.push_back(Sender); });
    form->Show();
    surface->SetDesigning(true);
    keyboard->SetFocus();
    test::ProcessEvents();
  }
  // Destroys the form while clicked still exists. Left to the members' own destruction, clicked
  // would go first, being declared last, and the handlers that write to it would outlive it.
  void TearDown() override { form.reset(); }

  // Owner and parent are separate here. The parent decides where the control appears, while the
  // owner is the panel once there is one and the form before that, and it is through the owner
  // that a control joins the design. The owner also frees it, so tests do not delete what they
  // add.
  template <class T>
  T* Add(TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new T(surface != nullptr ? static_cast<TComponent*>(surface) : form.get());
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
  }

  std::unique_ptr<TForm> form;
  TPanel* surface = nullptr;
  TEdit* keyboard = nullptr;
  TEdit* edit = nullptr;
  TButton* button = nullptr;
  TCheckBox* box = nullptr;
  TListBox* list = nullptr;
  std::vector<TObject*> clicked;
};

// Checks the state in both directions: it reaches controls owned before the call and one added
// after it, and clearing it on the panel clears it on the edit too. The edit owned by the form
// stays outside throughout.
TEST_F(DesignTest, TheSurfaceAndWhatItOwnsAreDesigned) {
  for (TComponent* c : std::vector<TComponent*>{surface, edit, button, box, list})
    EXPECT_TRUE(c->GetComponentState().Contains(csDesigning)) << c->ClassName();
  EXPECT_FALSE(keyboard->IsDesigning());
  auto* added = Add<TEdit>(surface, 10, 200, 120, 22);
  EXPECT_TRUE(added->IsDesigning()) << "what joins the design is designed";
  test::TypeText(added, "abc");
  EXPECT_EQ(added->GetText(), "");
  surface->SetDesigning(false);
  EXPECT_FALSE(edit->IsDesigning());
}

// Comparing the whole list checks order and number as well: four clicks must give exactly four
// reports, so a control that reported twice would fail.
TEST_F(DesignTest, APressOnADesignedControlOnlyReportsItsClick) {
  test::Click(edit, 5, 5);
  test::Click(button, 5, 5);
  test::Click(box, 5, 5);
  test::Click(list, 5, 20);
  EXPECT_EQ(clicked, (std::vector<TObject*>{edit, button, box, list}));
  EXPECT_FALSE(box->GetChecked()) << "the box does not toggle";
  EXPECT_EQ(list->GetItemIndex(), 0) << "the list chooses nothing";
  EXPECT_EQ(test::FocusedControl(), keyboard) << "no designed control takes the focus";
}

// On a running button a click would hand mrOk to the form and so end a modal form. The design
// state has to stop that even though the click itself is still reported.
TEST_F(DesignTest, ADesignedButtonSetsNoModalResult) {
  button->SetModalResult(mrOk);
  test::Click(button, 5, 5);
  EXPECT_EQ(form->GetModalResult(), mrNone);
}

TEST_F(DesignTest, ADesignedEditTakesNoTypedText) {
  // The edit has to leave the design for a moment to take the focus, so that entering it again can
  // be seen to give the focus up.
  surface->SetDesigning(false);
  edit->SetFocus();
  surface->SetDesigning(true);
  EXPECT_NE(test::FocusedControl(), edit) << "it gives up the focus it had";
  test::TypeText(edit, "abc");
  // Backspace is tried as well as letters, because it would change the text by removing its last
  // character.
  test::KeyPress(edit, VK_BACK);
  EXPECT_EQ(edit->GetText(), "typed before");
}

TEST_F(DesignTest, DesignedDefaultAndCancelButtonsLeaveEnterAndEscapeAlone) {
  button->SetDefault(true);
  auto* cancel = Add<TButton>(surface, 100, 50, 75, 25);
  cancel->SetCancel(true);
  cancel->SetDesigning(true);
  // Both buttons share the recording handler, so a click on either one, from Enter or from Escape,
  // would show up in the list. The keys go to the edit outside the design, where the form's
  // default and cancel buttons would normally answer them.
  cancel->OnClick = button->OnClick;
  test::KeyPress(keyboard, VK_RETURN);
  test::KeyPress(keyboard, VK_ESCAPE);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(DesignTest, ADesignedPopupMenuDoesNotOpen) {
  auto* menu = new TPopupMenu(surface);
  auto* item = new TMenuItem(menu);
  item->SetCaption("Cut");
  menu->GetItems()->Add(item);
  menu->SetDesigning(true);
  int opened = 0;
  // The count rises if the menu starts to open, so zero after the right click shows that it was
  // stopped before its popup event.
  menu->OnPopup = TNotifyEvent::Of(this, [&](TObject*) { ++opened; });
  edit->SetPopupMenu(menu);
  test::RightClick(edit, 5, 5);
  EXPECT_EQ(opened, 0);
}

// The design state blocks the user's toggle but not the program's: the new value is kept, and no
// click is reported for it.
TEST_F(DesignTest, ADesignedCheckBoxSetByTheProgramFiresNoClick) {
  box->SetChecked(true);
  EXPECT_TRUE(box->GetChecked());
  EXPECT_TRUE(clicked.empty());
}

TEST_F(DesignTest, ADesignedControlStillDraws) {
  box->SetCaption("Sends the newsletter");
  test::ProcessEvents();
  surface->SetDesigning(false);
  const test::TScreenImage running(surface);
  surface->SetDesigning(true);
  test::ProcessEvents();
  const test::TScreenImage designed(surface);
  int differing = 0;
  for (int y = 0; y < running.Height(); ++y)
    for (int x = 0; x < running.Width(); ++x) differing += running.At(x, y) != designed.At(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(DesignTest, AHookBeforeTheMessagesSeesThemAndHandsThemOn) {
  surface->SetDesigning(false);
  std::vector<uint32_t> seen;
  // The box's own procedure is kept by value before it is replaced. The hook must call it, or the
  // click would be recorded but the box would not toggle.
  const TWndMethod own = box->WindowProc;
  box->WindowProc = TWndMethod::Of(this, [&](TMessage& Message) {
    seen.push_back(Message.Msg);
    own(Message);
  });
  test::Click(box, 5, 5);
  EXPECT_TRUE(box->GetChecked()) << "the box's own processing ran";
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_LBUTTONDOWN), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_LBUTTONUP), seen.end());
  // Perform runs the message through the hook before it returns, so the last entry can be checked
  // at once.
  box->Perform(WM_CANCELMODE, 0, 0);
  EXPECT_EQ(seen.back(), WM_CANCELMODE);
  // The hook refers to locals of this test, while the box lives on until TearDown. Putting the old
  // procedure back keeps later messages from reaching variables that are gone.
  box->WindowProc = own;
}

struct TModeEndCase {
  const char* Name;
  // A plain function pointer, which lambdas without captures convert to. It takes the base fixture
  // because the derived one is declared further down.
  void (*End)(DesignTest&);
};

class MouseModeEnd : public DesignTest, public ::testing::WithParamInterface<TModeEndCase> {
 public:
  // Opens the protected edit to the case functions, which are not members of the fixture.
  TEdit* Keyboard() const { return keyboard; }
};

TEST_P(MouseModeEnd, SendsTheCapturedControlACancelMode) {
  auto* target = Add<TPanel>(surface, 150, 10, 100, 100);
  // Being owned by the designed surface, the new panel joins the design, so it is taken out again
  // to be pressed as a running control.
  target->SetDesigning(false);
  int cancels = 0;
  const TWndMethod own = target->WindowProc;
  target->WindowProc = TWndMethod::Of(this, [&](TMessage& Message) {
    if (Message.Msg == WM_CANCELMODE) ++cancels;
    own(Message);
  });
  test::Press(target, 10, 10);
  // Without the capture there would be no mouse mode to end, and the counts below would say
  // nothing, so the test stops here if it is missing.
  ASSERT_TRUE(target->GetMouseCapture());
  GetParam().End(*this);
  // Exactly one message is expected: none would leave the control waiting for a release, and a
  // second would end the same mode twice. The release sent afterwards comes when the capture is
  // already gone.
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  test::Release(target, 10, 10);
  target->WindowProc = own;
}

INSTANTIATE_TEST_SUITE_P(
    Design, MouseModeEnd,
    ::testing::Values(TModeEndCase{"Escape", [](DesignTest& t) {
                                     // The cast holds because the test passes itself, and it is a
                                     // MouseModeEnd. Escape goes to the edit with the keyboard,
                                     // not to the panel holding the mouse.
                                     test::KeyPress(static_cast<MouseModeEnd&>(t).Keyboard(), VK_ESCAPE);
                                   }},
                      TModeEndCase{"Deactivation", [](DesignTest&) { test::ActivateAnotherWindow(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zedra
