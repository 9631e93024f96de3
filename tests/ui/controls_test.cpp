// The control core as a person meets it: the mouse captured by the pressed control, the popup
// menu of a right-click, the overlay's inverted frames, the layout of aligned and anchored
// children, keys passing through WndProc.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

// A shown form of 400 by 300 client pixels.
class FormTest : public ::testing::Test {
 protected:
  // SetBounds gives the outer size, frame included. Setting the client size afterwards makes the
  // inside exactly 400 by 300, which the layout tests calculate with.
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(50, 50, 400, 300);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    form->Show();
  }
  // Frees the form, and with it the controls that it owns, before the test main counts the forms
  // and windows left behind.
  void TearDown() override { form.reset(); }

  // The form is both owner and parent, so a test need not delete the control. The form is already
  // shown, so the control joins a live window.
  template <class T>
  T* Add(int left, int top, int width, int height) {
    auto* c = new T(form.get());
    c->SetParent(form.get());
    c->SetBounds(left, top, width, height);
    return c;
  }

  std::unique_ptr<TForm> form;
};

// What reaches a control's mouse events.
struct TMouseLog {
  std::vector<std::string> Events;
  // The handlers hold a pointer to this log, so it must not be moved or copied while events can
  // still reach the control.
  void Attach(TControl* c) {
    c->OnMouseDown = TMouseEvent::Of(this, [this](TObject*, TMouseButton, TShiftState s, int x, int y) {
      Events.push_back("down " + Pos(x, y, s));
    });
    c->OnMouseMove = TMouseMoveEvent::Of(this, [this](TObject*, TShiftState s, int x, int y) {
      Events.push_back("move " + Pos(x, y, s));
    });
    c->OnMouseUp = TMouseEvent::Of(this, [this](TObject*, TMouseButton, TShiftState s, int x, int y) {
      Events.push_back("up " + Pos(x, y, s));
    });
  }
  // Marks whether the left button is held: a press gives "5,5 L", while the release that ends it
  // gives no " L" because the button is up by then.
  static std::string Pos(int x, int y, TShiftState s) {
    return std::to_string(x) + "," + std::to_string(y) + (s.Contains(ssLeft) ? " L" : "");
  }
};

// A panel has a window of its own, while a shape is drawn by its parent. Capture has to work for
// both, so the test runs once with each.
struct CaptureCase {
  const char* Name;
  bool Windowed;
};

class CaptureTest : public FormTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureTest, MovesAndTheReleaseGoToThePressedControlAfterThePointerLeftIt) {
  TControl* pressed = GetParam().Windowed ? static_cast<TControl*>(Add<TPanel>(20, 20, 60, 40))
                                          : static_cast<TControl*>(Add<TShape>(20, 20, 60, 40));
  TPanel* other = Add<TPanel>(200, 150, 100, 100);
  TMouseLog log, otherLog;
  // The pointer is brought onto the control before the log is attached, so the way there adds no
  // move to the expected list.
  test::Move(pressed, 5, 5);
  log.Attach(pressed);
  otherLog.Attach(other);
  test::Press(pressed, 5, 5);
  EXPECT_TRUE(pressed->GetMouseCapture());
  // The control starts at (20, 20), so (230, 180) is (250, 200) on the form, inside the other
  // panel. The next point is (520, -10), outside the 400 by 300 client area. Both are still
  // reported in the pressed control's coordinates.
  test::Move(pressed, 230, 180);  // over the other panel
  test::Move(pressed, 500, -30);  // outside the form
  test::Release(pressed, 500, -30);
  EXPECT_EQ(log.Events, (std::vector<std::string>{"down 5,5 L", "move 230,180 L", "move 500,-30 L", "up 500,-30"}));
  EXPECT_TRUE(otherLog.Events.empty());
  EXPECT_FALSE(pressed->GetMouseCapture());
  // With the capture released, the same panel that heard nothing before gets the moves over it
  // again.
  test::Move(other, 10, 10);
  EXPECT_EQ(otherLog.Events, std::vector<std::string>{"move 10,10"});
}

INSTANTIATE_TEST_SUITE_P(Controls, CaptureTest,
                         ::testing::Values(CaptureCase{"Windowed", true}, CaptureCase{"Graphic", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormTest, AClickFiresOnClickOnlyWhenReleasedInside) {
  TPanel* panel = Add<TPanel>(10, 10, 50, 50);
  int clicks = 0;
  panel->OnClick = TNotifyEvent::Of(nullptr, [&](TObject*) { ++clicks; });
  // This click counts. The press after it is released at (80, 80), outside the 50 by 50 panel, and
  // must not, which leaves a total of 1.
  test::Click(panel, 10, 10);
  test::Press(panel, 10, 10);
  test::Release(panel, 80, 80);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormTest, ARightClickOpensThePopupMenuAndTheChosenItemFires) {
  TShape* shape = Add<TShape>(30, 30, 50, 50);
  auto* menu = new TPopupMenu(form.get());
  std::vector<std::string> chosen;
  for (const char* caption : {"Bring to front", "-", "Send to back"}) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(caption);
    item->OnClick = TNotifyEvent::Of(nullptr, [&chosen, item](TObject* sender) {
      EXPECT_EQ(sender, item);
      chosen.push_back(item->GetCaption());
    });
    menu->GetItems()->Add(item);
  }
  shape->SetPopupMenu(menu);
  std::vector<std::string> shown;
  // The action must be scheduled before the right-click, because the open menu runs its own loop
  // and the choice has to be made from inside it.
  test::WhenPopup([&] {
    shown = test::OpenMenuCaptions();
    test::ChooseMenuItem("Send to back");
  });
  test::RightClick(shape, 10, 10);
  EXPECT_EQ(shown, (std::vector<std::string>{"Bring to front", "-", "Send to back"}));
  EXPECT_EQ(chosen, std::vector<std::string>{"Send to back"});
  // The menu remembers the control that it was opened for, also after it has closed.
  EXPECT_EQ(menu->GetPopupComponent(), shape);
  EXPECT_FALSE(menu->IsOpen());
}

TEST_F(FormTest, AFreedPopupMenuIsForgottenByItsControl) {
  TPanel* panel = Add<TPanel>(10, 10, 50, 50);
  auto* menu = new TPopupMenu(form.get());
  panel->SetPopupMenu(menu);
  // The panel holds a pointer to the menu without owning it. Deleting the menu must clear that
  // pointer, or the right-click below would reach a freed object.
  delete menu;
  EXPECT_EQ(panel->GetPopupMenu(), nullptr);
  test::RightClick(panel, 5, 5);  // nothing opens
}

TEST_F(FormTest, AnOverlayFrameDrawnTwiceIsGone) {
  form->SetColor(clWhite);
  test::ProcessEvents();
  TRect frame = Rect(40, 40, 120, 100);
  EXPECT_EQ(test::PixelAt(form.get(), 40, 40), 0xFFFFFFu);
  form->ToggleOverlayFrame(frame, 2);
  test::ProcessEvents();
  EXPECT_EQ(form->OverlayFrames(), (std::vector<TOverlayFrame>{{frame, 2}}));
  EXPECT_EQ(test::PixelAt(form.get(), 40, 40), 0x000000u) << "the frame inverts the white pixels";
  // The frame is 2 pixels wide, so its left edge covers x = 40 and 41; at x = 80 the point is well
  // inside it and stays white.
  EXPECT_EQ(test::PixelAt(form.get(), 41, 70), 0x000000u);
  EXPECT_EQ(test::PixelAt(form.get(), 80, 70), 0xFFFFFFu) << "the inside stays as it was";
  // The same rectangle and width again take the frame off the list, just as inverting a pixel
  // twice gives back its colour.
  form->ToggleOverlayFrame(frame, 2);
  test::ProcessEvents();
  EXPECT_TRUE(form->OverlayFrames().empty());
  EXPECT_EQ(test::PixelAt(form.get(), 40, 40), 0xFFFFFFu);
}

TEST_F(FormTest, AlignedChildrenShareTheClientArea) {
  TPanel* top = Add<TPanel>(0, 0, 10, 30);
  top->SetAlign(alTop);
  TPanel* bottom = Add<TPanel>(0, 0, 10, 40);
  bottom->SetAlign(alBottom);
  TPanel* left = Add<TPanel>(0, 0, 50, 10);
  left->SetAlign(alLeft);
  TPanel* client = Add<TPanel>(0, 0, 10, 10);
  client->SetAlign(alClient);
  // Top and bottom take the full width first: 30 pixels above, and 300 - 40 = 260 for the lower
  // edge. The left panel gets 50 pixels of what remains between them, and the client panel fills
  // the rest.
  EXPECT_EQ(top->GetBoundsRect(), Rect(0, 0, 400, 30));
  EXPECT_EQ(bottom->GetBoundsRect(), Rect(0, 260, 400, 300));
  EXPECT_EQ(left->GetBoundsRect(), Rect(0, 30, 50, 260));
  EXPECT_EQ(client->GetBoundsRect(), Rect(50, 30, 400, 260));
  form->SetClientWidth(500);
  form->SetClientHeight(200);
  EXPECT_EQ(bottom->GetBoundsRect(), Rect(0, 160, 500, 200));
  EXPECT_EQ(client->GetBoundsRect(), Rect(50, 30, 500, 160));
  // A hidden control gives up its share: the client panel's lower edge moves from 160 down to the
  // form's 200.
  bottom->Hide();
  EXPECT_EQ(client->GetBoundsRect(), Rect(50, 30, 500, 200));
}

TEST_F(FormTest, AnchorsKeepTheDistancesToTheirEdges) {
  TPanel* panel = Add<TPanel>(0, 0, 400, 41);
  panel->SetAlign(alBottom);
  auto* button = new TButton(form.get());
  button->SetParent(panel);
  button->SetBounds(95, 8, 75, 25);
  // Without a left anchor the button moves and keeps its width. Its right edge is at 95 + 75 =
  // 170, which is 230 from the panel's edge at 400. At a width of 800 the right edge goes to 570
  // and the left to 495.
  button->SetAnchors({akRight, akBottom});
  auto* stretched = new TEdit(form.get());
  stretched->SetParent(form.get());
  stretched->SetBounds(10, 10, 380, 21);
  // Anchored on both sides, the edit keeps 10 pixels left and right and grows instead: 800 - 20 =
  // 780.
  stretched->SetAnchors({akLeft, akTop, akRight});
  form->SetClientWidth(800);
  EXPECT_EQ(button->GetBoundsRect(), Bounds(495, 8, 75, 25));
  EXPECT_EQ(stretched->GetBoundsRect(), Bounds(10, 10, 780, 21));
}

// Bounds far beyond any screen, as typed into the property grid, are cut to the window system's
// limit, so that the edges summed from them stay in range.
TEST_F(FormTest, BoundsBeyondTheWindowSystemsLimitAreCutToIt) {
  constexpr int32_t kMax = TControl::MaxExtent;
  constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
  constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
  TPanel* panel = Add<TPanel>(10, 10, 100, 80);
  // Left is cut to kMax and top to -kMax, and both sizes to kMax. The right edge is then 2 * kMax
  // and the bottom -kMax + kMax = 0, with no overflow.
  panel->SetBounds(kHighest, kLowest, kHighest, kHighest);
  EXPECT_EQ(panel->GetBoundsRect(), Rect(kMax, -kMax, 2 * kMax, 0));
  // Positions may go down to -kMax, but a negative size becomes 0, so the right and bottom edges
  // equal the left and top.
  panel->SetBounds(kLowest, kHighest, kLowest, kLowest);
  EXPECT_EQ(panel->GetBoundsRect(), Rect(-kMax, kMax, -kMax, kMax));
  panel->SetBounds(10, 10, 100, 80);
  panel->SetClientHeight(kHighest);
  EXPECT_EQ(panel->GetHeight(), kMax);
  // A list of whole rows keeps at least one.
  auto* list = Add<TListBox>(10, 100, 100, 80);
  list->SetIntegralHeight(true);
  // One pixel is less than a row, so the height is raised to that of one row. The lowest possible
  // height below must end at the same value.
  list->SetHeight(1);
  const int32_t oneRow = list->GetHeight();
  EXPECT_GE(oneRow, list->GetItemHeight());
  list->SetHeight(kLowest);
  EXPECT_EQ(list->GetHeight(), oneRow);

  // A form's client size has its frame added.
  TForm hidden(nullptr);
  // Measured before the size changes. The limit holds for the outer height, so the client height
  // ends short of kMax by just this frame.
  const int32_t frame = hidden.GetHeight() - hidden.GetClientHeight();
  hidden.SetClientHeight(kHighest);
  EXPECT_EQ(hidden.GetHeight(), kMax);
  EXPECT_EQ(hidden.GetClientHeight(), kMax - frame);

  // Frames wider than any panel leave its aligned child no room.
  panel->SetBounds(10, 10, 100, 80);
  auto* inner = new TPanel(form.get());
  inner->SetParent(panel);
  inner->SetAlign(alClient);
  // Border and bevel together would take far more than the panel's 100 by 80 pixels. The child's
  // size must stop at 0 and not turn negative or overflow, and the panel itself must keep its
  // bounds.
  panel->SetBorderWidth(kHighest);
  panel->SetBevelWidth(kHighest);
  test::ProcessEvents();
  EXPECT_EQ(inner->GetWidth(), 0);
  EXPECT_EQ(inner->GetHeight(), 0);
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(10, 10, 100, 80));
}

TEST_F(FormTest, BringToFrontAndSendToBackReorderTheSiblings) {
  TShape* a = Add<TShape>(0, 0, 10, 10);
  TShape* b = Add<TShape>(0, 0, 10, 10);
  TPanel* windowed = Add<TPanel>(0, 0, 10, 10);
  // All three cover the same spot, and the one that is last in the order is on top.
  EXPECT_EQ(form->ControlAtPos({5, 5}, false), windowed);
  // Among the graphic controls the order changes from a, b to b, a, while the panel stays at index
  // 2.
  a->BringToFront();
  EXPECT_EQ(form->Controls(1), a) << "graphic controls stay below windowed ones";
  EXPECT_EQ(form->Controls(2), windowed);
  // The panel is the sole windowed child, so the back of its own group is still index 2, above
  // both shapes.
  windowed->SendToBack();
  EXPECT_EQ(form->Controls(2), windowed);
  a->SendToBack();
  EXPECT_EQ(form->Controls(0), a);
  EXPECT_EQ(form->Controls(1), b);
}

TEST_F(FormTest, ACursorShowsOverTheControlThatHasIt) {
  TPanel* panel = Add<TPanel>(10, 10, 100, 100);
  TShape* handle = new TShape(form.get());
  handle->SetParent(panel);
  // The shape covers 20 to 25 in the panel both ways, so the move to (22, 22) is over it and the
  // one to (50, 50) is not. The shape has no window, so the panel's window has to show the shape's
  // cursor.
  handle->SetBounds(20, 20, 5, 5);
  handle->SetCursor(crSizeNWSE);
  panel->SetCursor(crHandPoint);
  test::Move(panel, 50, 50);
  EXPECT_EQ(test::ShownCursor(panel), crHandPoint);
  test::Move(panel, 22, 22);
  EXPECT_EQ(test::ShownCursor(panel), crSizeNWSE);
}

// An edit that swallows 'x' as a character and Delete as a key, and records its messages.
class TFilterEdit : public TEdit {
 public:
  using TEdit::TEdit;
  std::vector<uint32_t> Seen;

 protected:
  void WndProc(TMessage& Message) override {
    // Noted before the edit handles the message, so keys that the hooks below swallow are recorded
    // too.
    if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR) Seen.push_back(Message.Msg);
    TEdit::WndProc(Message);
  }
  void KeyDown(Word& Key, TShiftState Shift) override {
    // The key is taken by reference. Setting it to 0 tells the code after this hook that there is
    // nothing left to handle.
    if (Key == VK_DELETE) Key = 0;
    TEdit::KeyDown(Key, Shift);
  }
  void KeyPress(char& Key) override {
    if (Key == 'x') Key = 0;
    TEdit::KeyPress(Key);
  }
};

TEST_F(FormTest, KeysPassThroughWndProcAndTheHooksBeforeTheEditing) {
  auto* edit = new TFilterEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 10, 200, 21);
  edit->SetFocus();
  test::TypeText(edit, "axb");
  EXPECT_EQ(edit->GetText(), "ab");
  // With the caret before "ab", an unswallowed Delete would leave "b". Right then puts the caret
  // behind the "a", and Backspace removes it, which shows that other keys still edit.
  edit->SetSelStart(0);
  test::KeyPress(edit, VK_DELETE);
  EXPECT_EQ(edit->GetText(), "ab") << "a swallowed Delete does not edit";
  test::KeyPress(edit, VK_RIGHT);
  test::KeyPress(edit, VK_BACK);
  EXPECT_EQ(edit->GetText(), "b");
  // The first typed letter gives the first two entries: the key message comes before its character
  // message.
  EXPECT_EQ(edit->Seen.front(), WM_KEYDOWN);
  EXPECT_EQ(edit->Seen[1], WM_CHAR);
}

TEST_F(FormTest, KeyPreviewShowsTheFormTheKeysFirst) {
  auto* edit = Add<TEdit>(10, 10, 100, 21);
  form->SetKeyPreview(true);
  std::vector<Word> previewed;
  // The handler runs for both keys although the edit has the focus, and it may swallow one by
  // setting it to 0, as it does with Q.
  form->OnKeyDown = TKeyEvent::Of(nullptr, [&](TObject*, Word& key, TShiftState) {
    previewed.push_back(key);
    if (key == 'Q') key = 0;
  });
  edit->SetFocus();
  test::KeyPress(edit, 'Q');
  test::KeyPress(edit, VK_HOME);
  EXPECT_EQ(previewed, (std::vector<Word>{'Q', VK_HOME}));
}

// An edit that notes the other control that each of its focus messages names.
class TFocusLogEdit : public TEdit {
 public:
  TFocusLogEdit(TComponent* AOwner, std::vector<std::string>& Log) : TEdit(AOwner), log_(Log) {}

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) {
      // The message carries the other control's object pointer, which is null when the focus comes
      // from or goes to no control.
      const auto* other = reinterpret_cast<const TComponent*>(Message.WParam);
      log_.push_back(GetName() + (Message.Msg == WM_SETFOCUS ? " from " : " to ") +
                     (other != nullptr ? other->GetName() : "none"));
    }
    TEdit::WndProc(Message);
  }

 private:
  std::vector<std::string>& log_;
};

class FocusMessageTest : public FormTest {
 protected:
  TFocusLogEdit* AddEdit(const std::string& Name, TWinControl* Parent, int Top) {
    // The parent is also the owner, so an edit on the second form of a test is freed together with
    // that form.
    auto* e = new TFocusLogEdit(Parent, log);
    e->SetName(Name);
    e->SetParent(Parent);
    e->SetBounds(10, Top, 120, 21);
    return e;
  }
  // Hands over the entries and leaves the log empty, so each comparison covers just the messages
  // since the one before.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  // TearDown frees the form before this member is destroyed, so edits on it can still write here
  // while they go.
  std::vector<std::string> log;
};

TEST_F(FocusMessageTest, EachSideNamesTheOtherControl) {
  TFocusLogEdit* first = AddEdit("First", form.get(), 10);
  TFocusLogEdit* second = AddEdit("Second", form.get(), 40);
  test::Click(first, 5, 5);
  ASSERT_TRUE(first->Focused());
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"First from none"})) << "the focus came from no control";
  test::Click(second, 5, 5);
  // The losing side hears first, and at that moment both controls must be known already for each
  // to name the other.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"First to Second", "Second from First"}));
  // With nullptr the key goes to the focused control, Second. Tab from the last edit wraps round
  // to the first.
  test::KeyPress(nullptr, VK_TAB);
  ASSERT_TRUE(first->Focused());
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Second to First", "First from Second"}));
  // Another window's control: the focus moves between the windows and both sides are named.
  TForm other(nullptr);
  other.SetBounds(500, 50, 200, 100);
  other.Show();
  TFocusLogEdit* third = AddEdit("Third", &other, 10);
  third->SetFocus();
  test::ProcessEvents();
  ASSERT_TRUE(third->Focused());
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"First to Third", "Third from First"}));
  other.Hide();
}

TEST_F(FocusMessageTest, AControlFreedWhileLosingTheFocusIsNotNamed) {
  TFocusLogEdit* first = AddEdit("First", form.get(), 10);
  TFocusLogEdit* second = AddEdit("Second", form.get(), 40);
  first->SetFocus();
  test::ProcessEvents();
  // The edit frees itself in the middle of the focus change, after it has named Second in its own
  // message. Second must then be told of no control, since the pointer to First would be dangling.
  first->OnExit = TNotifyEvent::Of(nullptr, [first](TObject*) { delete first; });
  // Throws away the entry from First getting the focus above.
  TakeLog();
  test::Click(second, 5, 5);
  ASSERT_TRUE(second->Focused());
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"First to Second", "Second from none"}));
}

// Where each OnMouseWheel that fires reports the turn, and whether it takes it.
struct TWheelLog {
  std::vector<std::string> Seen;
  void Attach(TControl* c, const std::string& Name, bool Takes) {
    c->OnMouseWheel = TMouseWheelEvent::Of(this, [this, Name, Takes](TObject*, TShiftState s, int delta, TPoint at,
                                                                     bool& handled) {
      Seen.push_back(Name + " " + std::to_string(delta) + " at " + std::to_string(at.X) + "," +
                     std::to_string(at.Y) + (s.Contains(ssShift) ? " shift" : ""));
      // The answer decides the route: false passes the turn on to the parent, true ends it here.
      handled = Takes;
    });
  }
};

TEST_F(FormTest, AWheelTurnThatAControlLeavesGoesOnToItsParent) {
  auto* outer = Add<TPanel>(20, 20, 200, 150);
  auto* inner = new TPanel(form.get());
  inner->SetParent(outer);
  inner->SetBounds(10, 10, 100, 80);
  // The event reports screen coordinates, so the same point is expected at every level, although
  // the inner panel, the outer one and the form each have their own origin.
  const TPoint at = inner->ClientToScreen(Point(5, 6));
  const std::string where = " at " + std::to_string(at.X) + "," + std::to_string(at.Y);
  // Two notches towards the user with WHEEL_DELTA at 120 give -240. In the last case the outer
  // panel would take the turn as well, but it must not even be asked.
  const struct {
    const char* What;
    bool InnerTakes;
    bool OuterTakes;
    std::vector<std::string> Seen;
  } cases[] = {
      {"nobody takes it", false, false, {"inner -240" + where + " shift", "outer -240" + where + " shift",
                                         "form -240" + where + " shift"}},
      {"the parent takes it", false, true, {"inner -240" + where + " shift", "outer -240" + where + " shift"}},
      {"the control takes it", true, true, {"inner -240" + where + " shift"}},
  };
  for (const auto& c : cases) {
    TWheelLog log;
    log.Attach(inner, "inner", c.InnerTakes);
    log.Attach(outer, "outer", c.OuterTakes);
    log.Attach(form.get(), "form", false);
    test::Wheel(inner, 5, 6, -2 * WHEEL_DELTA, {ssShift});
    EXPECT_EQ(log.Seen, c.Seen) << c.What;
  }
}

TEST_F(FormTest, AListBoxScrollsItselfWithTheWheel) {
  auto* list = Add<TListBox>(10, 10, 150, 100);
  // Forty rows are far more than 100 pixels can show, so the list has something to scroll.
  for (int i = 0; i < 40; ++i) list->GetItems()->Add("row " + std::to_string(i));
  test::ProcessEvents();
  TWheelLog log;
  log.Attach(form.get(), "form", false);
  // A negative turn scrolls down, so the top row's index must rise, and the form's log must stay
  // empty.
  test::Wheel(list, 20, 20, -WHEEL_DELTA);
  EXPECT_GT(list->GetTopIndex(), 0);
  EXPECT_EQ(log.Seen, std::vector<std::string>{}) << "the list took the turn";
  // At its top the list has nothing left to scroll, and the turn goes on to the form.
  list->SetTopIndex(0);
  test::Wheel(list, 20, 20, WHEEL_DELTA);
  EXPECT_EQ(list->GetTopIndex(), 0);
  EXPECT_EQ(log.Seen.size(), 1u);
}

TEST(TickCountTest, ATestSourceReplacesTheClockUntilItGoes) {
  {
    // The replacement lasts as long as this object: 5000 + 2001 = 7001 inside the block, and the
    // real clock again after it.
    test::TFakeTicks ticks(5000);
    EXPECT_EQ(GetTickCount(), 5000u);
    ticks.Advance(2001);
    EXPECT_EQ(GetTickCount(), 7001u);
  }
  EXPECT_NE(GetTickCount(), 7001u);
  EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 0);
}

// An edit that notes its cancel-mode notices (with the pressed control) and its focus losses.
class TCancelModeLogEdit : public TEdit {
 public:
  TCancelModeLogEdit(TComponent* AOwner, std::vector<std::string>& Log) : TEdit(AOwner), log_(Log) {}

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_CANCELMODE) {
      // The message names the pressed control by its object pointer, which lets the receiver tell
      // a press on itself from one elsewhere.
      const auto* pressed = reinterpret_cast<const TComponent*>(Message.LParam);
      log_.push_back(GetName() + " cancel mode for " + (pressed != nullptr ? pressed->GetName() : "none"));
    }
    if (Message.Msg == WM_KILLFOCUS) log_.push_back(GetName() + " loses the focus");
    TEdit::WndProc(Message);
  }

 private:
  std::vector<std::string>& log_;
};

TEST_F(FormTest, RegressionTheFocusedControlHearsCancelModeBeforeAPressTakesTheFocus) {
  std::vector<std::string> log;
  auto* first = new TCancelModeLogEdit(form.get(), log);
  first->SetName("First");
  first->SetParent(form.get());
  first->SetBounds(10, 10, 120, 21);
  auto* second = new TEdit(form.get());
  second->SetName("Second");
  second->SetParent(form.get());
  second->SetBounds(10, 40, 120, 21);
  first->SetFocus();
  test::ProcessEvents();
  test::Click(second, 5, 5);
  ASSERT_TRUE(second->Focused());
  ASSERT_FALSE(log.empty());
  // The first and last entries fix the order: the notice must arrive while First still has the
  // focus. Other messages between the two would not fail the test.
  EXPECT_EQ(log.front(), "First cancel mode for Second");
  EXPECT_EQ(log.back(), "First loses the focus");
}

// A windowed control whose window class the window system does not know.
class TUnknownWindowControl : public TWinControl {
 public:
  explicit TUnknownWindowControl(TComponent* AOwner) : TWinControl(AOwner, "NOSUCHCLASS") {}
};

TEST_F(FormTest, AWindowClassThatTheWindowSystemDoesNotKnowIsRefusedByName) {
  try {
    // The constructor is expected to throw, so the object never comes to life and the next line is
    // not reached.
    TUnknownWindowControl control(form.get());
    ADD_FAILURE() << "the unknown window class was taken";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Unknown window class \"NOSUCHCLASS\"");
  }
  // The control was given the form as its owner, so a failed construction must also take it off
  // the form's list, or a dangling pointer would stay there.
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(FormTest, ARepaintPaintsTheWindowAndItsGraphicControlsButNotItsChildWindows) {
  auto* parent = Add<test::TCountingPanel>(10, 10, 300, 200);
  auto* child = new test::TCountingPanel(form.get());
  child->SetParent(parent);
  child->SetBounds(20, 20, 100, 50);
  auto* shape = new TShape(form.get());
  shape->SetParent(parent);
  shape->SetBounds(150, 20, 40, 40);
  shape->GetBrush()->SetColor(clRed);
  // The paintings that come with showing new controls are done first and the counters cleared
  // after, so the checks count just the repaints asked for.
  test::ProcessEvents();
  parent->Paints = child->Paints = 0;

  // No events are handled before the counters are read, so Repaint has to paint at once. The child
  // has its own window and is left alone.
  parent->Repaint();
  EXPECT_EQ(parent->Paints, 1);
  EXPECT_EQ(child->Paints, 0);
  // The shape covers 150 to 190 across and 20 to 60 down, so (170, 40) is its middle. Red sits in
  // the lowest byte, hence 0x0000FF.
  EXPECT_EQ(test::ShownPixelAt(parent, 170, 40), 0x0000FFu) << "the shape is painted with its parent";
  child->Repaint();
  EXPECT_EQ(child->Paints, 1);
}

TEST_F(FormTest, ANewColourShowsBehindAChildWindowThatDoesNotFillItsBackground) {
  auto* box = Add<TCheckBox>(10, 10, 200, 24);
  box->SetCaption("x");
  test::ProcessEvents();
  form->SetColor(clRed);
  test::ProcessEvents();
  // The pixel lies far to the right of the one-letter caption, where the form's colour shows
  // through. It is read without painting again, so the colour change itself must have repainted
  // the check box.
  EXPECT_EQ(test::ShownPixelAt(box, 190, 12), 0x0000FFu);
}

}  // namespace
}  // namespace zedra
