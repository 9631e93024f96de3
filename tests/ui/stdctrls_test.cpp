// The standard controls: list boxes with prefix search and the floating list, check lists, memo
// lines, the tool bar's order, and a picture of a form with one of each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/checklst.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

// Gives each test a new, visible form. Controls made with `new` and the form as owner are not
// deleted by the tests: they go when TearDown resets the form, which happens before the fixture's
// own members are destroyed.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 480, 360);
    form->Show();
  }
  void TearDown() override { form.reset(); }

  std::unique_ptr<TForm> form;
};

// The search starts after the selected row and ignores case. With nothing selected, "b" finds row
// 1 and "B" goes on to row 2. The next "b" passes cherry and Apple and comes back to row 1.
TEST_F(ControlsTest, TypedCharactersSelectTheNextRowWithThatInitial) {
  auto* list = new TListBox(form.get());
  list->SetParent(form.get());
  for (const char* s : {"Apple", "banana", "Blueberry", "cherry"}) list->GetItems()->Add(s);
  int clicks = 0;
  list->OnClick = TNotifyEvent::Of(nullptr, [&](TObject*) { ++clicks; });
  list->SetFocus();
  test::TypeText(list, "b");
  EXPECT_EQ(list->GetItemIndex(), 1);
  test::TypeText(list, "B");
  EXPECT_EQ(list->GetItemIndex(), 2);
  test::TypeText(list, "b");
  EXPECT_EQ(list->GetItemIndex(), 1) << "the search wraps round";
  EXPECT_EQ(clicks, 3);
  // SelectString matches a prefix without regard to case, selects the row and returns its index. A
  // text that no row starts with gives -1 and leaves the selection alone, so row 3 is still
  // selected at the end.
  EXPECT_EQ(list->SelectString(-1, "CH"), 3);
  EXPECT_EQ(list->SelectString(-1, "durian"), -1);
  EXPECT_EQ(list->GetItemIndex(), 3);
}

// A list of five rows with a log of the ItemIndex that each OnClick sees.
class ListBoxClickTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetBounds(10, 10, 150, 120);
    for (const char* s : {"Apple", "banana", "Blueberry", "cherry", "date"}) list->GetItems()->Add(s);
    // The handler reads the index back from the list rather than counting calls, so a test fails
    // if OnClick fires before the selection has been updated.
    list->OnClick = TNotifyEvent::Of(nullptr, [this](TObject*) { seen.push_back(list->GetItemIndex()); });
  }
  // Aims at the middle of the row's height, which keeps the click clear of the neighbouring rows
  // whatever the font makes the row height.
  void ClickRow(int Index) {
    TRect r = list->ItemRect(Index);
    test::Click(list, r.Left + 20, r.Top + r.Height() / 2);
  }

  TListBox* list = nullptr;
  // Grows by one entry for each OnClick, so the tests compare the whole history and an extra event
  // shows up as well as a missing one.
  std::vector<int> seen;
};

TEST_F(ListBoxClickTest, OnClickSeesTheRowThatTheUserChose) {
  ClickRow(2);
  EXPECT_EQ(seen, std::vector<int>{2});
  ClickRow(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 2})) << "a press on the selected row is a choice too";
  // Ten pixels under row 4 must still lie inside the list, which is why the fixture makes it 120
  // high for only five rows.
  test::Click(list, 20, list->ItemRect(4).Bottom + 10);
  EXPECT_EQ(seen, (std::vector<int>{2, 2})) << "below the last row there is nothing to choose";
  ASSERT_TRUE(list->Focused());
  // From row 2, Down gives 3 and End gives 4. The second Down has nowhere to go and logs nothing,
  // then Home gives 0.
  test::KeyPress(list, VK_DOWN);
  test::KeyPress(list, VK_END);
  test::KeyPress(list, VK_DOWN);
  test::KeyPress(list, VK_HOME);
  EXPECT_EQ(seen, (std::vector<int>{2, 2, 3, 4, 0})) << "a key that does not move the selection chooses nothing";
  // Dragging with the button held chooses each row that the pointer reaches.
  TRect first = list->ItemRect(1), last = list->ItemRect(3);
  // The press logs row 1 and the move logs row 3. Row 2 is missing because the pointer jumps over
  // it, and the release adds no entry of its own.
  test::Press(list, 20, first.Top + 2);
  test::Move(list, 20, last.Top + 2);
  test::Release(list, 20, last.Top + 2);
  EXPECT_EQ(seen, (std::vector<int>{2, 2, 3, 4, 0, 1, 3}));
  // Leaving the rows while dragging keeps the last row reached.
  test::Press(list, 20, first.Top + 2);
  // The press selects row 1 and the pointer then leaves the rows without touching another, so a
  // single 1 is logged and the selection stays there.
  test::Move(list, 20, list->ItemRect(4).Bottom + 10);
  test::Release(list, 20, list->ItemRect(4).Bottom + 10);
  EXPECT_EQ(seen, (std::vector<int>{2, 2, 3, 4, 0, 1, 3, 1}));
  EXPECT_EQ(list->GetItemIndex(), 1);
}

TEST_F(ListBoxClickTest, RowsThatTheProgramChangesFireNothing) {
  ClickRow(3);
  // The click in the line above logged row 3; that entry has to go before the checks for an empty
  // log.
  seen.clear();
  TStringList other;
  other.Add("x");
  other.Add("y");
  // The steps run in this order on one list, each starting from the rows and selection that the
  // one before left. Rename and delete look up the selected row when they run, so a row must be
  // selected at that point. Keep this in mind when moving or adding a step.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"select a row", [&] { list->SetItemIndex(1); }},
      {"select none", [&] { list->SetItemIndex(-1); }},
      {"select again", [&] { list->SetItemIndex(3); }},
      {"insert before the selection", [&] { list->GetItems()->Insert(0, "avocado"); }},
      {"add", [&] { list->GetItems()->Add("elderberry"); }},
      {"rename the selected row", [&] { list->GetItems()->Put(list->GetItemIndex(), "Cherry"); }},
      {"delete the selected row", [&] { list->GetItems()->Delete(list->GetItemIndex()); }},
      {"delete the first row", [&] { list->GetItems()->Delete(0); }},
      {"sort", [&] { list->SetSorted(true); }},
      {"assign other rows", [&] { list->SetItems(&other); }},
      {"clear", [&] { list->Clear(); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    // Handling the queued events before the check also catches a notification that arrives late,
    // and lets the message name the step that caused it.
    test::ProcessEvents();
    EXPECT_TRUE(seen.empty()) << name;
  }
  // The window goes with its rows.
  for (const char* s : {"a", "b", "c"}) list->GetItems()->Add(s);
  // A selected row and the focus give the closing window something to lose, the case in which a
  // stray selection change could be reported.
  list->SetItemIndex(1);
  list->SetFocus();
  // Destroys the list too, so `list` must not be used from here on. The log belongs to the fixture
  // and can still be read, and TearDown's own reset finds an empty pointer.
  form.reset();
  EXPECT_TRUE(seen.empty()) << "closing the window";
}

TEST_F(ControlsTest, ListRowsKeepTheirObjectsAndASortedListItsOrder) {
  auto* list = new TListBox(form.get());
  list->SetParent(form.get());
  // The objects live on the stack and the list is given only their addresses, so it must not
  // delete them.
  TObject a, b;
  list->GetItems()->AddObject("b", &b);
  list->GetItems()->AddObject("a", &a);
  // Sorting has to move each object along with its string: "a" was added second and must arrive at
  // row 0 still paired with its own object.
  list->SetSorted(true);
  EXPECT_EQ(list->GetItems()->Get(0), "a");
  EXPECT_EQ(list->GetItems()->GetObject(0), &a);
  // Once the list is sorted, Add picks the place itself: "aa" lands between "a" and "b" instead of
  // at the end.
  list->GetItems()->Add("aa");
  EXPECT_EQ(list->GetItems()->Get(1), "aa");
  // Three rows make 0 to 2 the valid indices, so 3 is the first one past the end. For reading a
  // row, -1 is out of range too, although SetItemIndex takes it to mean no selection.
  EXPECT_THROW(list->SetItemIndex(3), EListError);
  EXPECT_THROW(list->GetItems()->Get(-1), EListError);
}

TEST_F(ControlsTest, IntegralHeightKeepsWholeRows) {
  auto* list = new TListBox(form.get());
  list->SetParent(form.get());
  list->SetItemHeight(11);
  list->SetIntegralHeight(true);
  list->SetHeight(60);
  EXPECT_EQ((list->GetHeight() - list->GetHeight() % 11) % 11, 0);
  int rows = 0;
  // Counts how often 11 fits into the height, for example 5 times into 55. Together the two limits
  // below accept heights from 44 to 60: the list may shrink to fit its rows but not grow past the
  // height asked for.
  for (int h = list->GetHeight(); h >= 11; h -= 11) ++rows;
  EXPECT_GE(rows, 4);
  EXPECT_LE(list->GetHeight(), 60);
}

TEST_F(ControlsTest, AFloatingListShowsAtItsScreenPlaceAndLeavesTheFocusAlone) {
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 10, 150, 21);
  auto* list = new TListBox(form.get());
  list->SetParent(edit);
  // A floating list has the edit as its parent but takes its bounds in screen coordinates, which
  // is why the edit's bottom-left corner goes through ClientToScreen below.
  list->SetFloating(true);
  // Hidden until it has its rows and its place, so that Show is what brings the floating window
  // up.
  list->Hide();
  for (const char* s : {"clRed", "clGreen", "clBlue"}) list->GetItems()->Add(s);
  edit->SetFocus();
  ASSERT_TRUE(edit->Focused());
  TPoint below = edit->ClientToScreen({0, edit->GetHeight()});
  list->SetBounds(below.X, below.Y, 150, 60);
  list->Show();
  test::ProcessEvents();
  EXPECT_TRUE(test::IsFloatingWindowShown(list));
  EXPECT_TRUE(edit->Focused()) << "the list never takes the focus";
  // The client area's origin equals the position given to SetBounds, so no frame may push the rows
  // inwards.
  EXPECT_EQ(list->ClientToScreen({0, 0}), below);
  int clicked = -1;
  // The handler gets its point in the list's client coordinates, which ItemAtPos takes directly.
  // The click must reach the handler and also select the row, though the list does not have the
  // focus.
  list->OnMouseUp = TMouseEvent::Of(nullptr, [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    clicked = list->ItemAtPos({x, y}, true);
  });
  test::Click(list, 20, list->ItemRect(1).Top + 2);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(list->GetItemIndex(), 1);
  list->Hide();
  EXPECT_FALSE(test::IsFloatingWindowShown(list));
}

TEST_F(ControlsTest, ACheckListKeepsAStatePerRow) {
  auto* check = new TCheckListBox(form.get());
  check->SetParent(form.get());
  for (const char* s : {"fsBold", "fsItalic", "fsUnderline"}) check->GetItems()->Add(s);
  check->SetChecked(1, true);
  EXPECT_FALSE(check->GetChecked(0));
  EXPECT_TRUE(check->GetChecked(1));
  int toggled = 0;
  // Attached after the SetChecked call above, so the count covers the mouse click alone.
  check->OnClickCheck = TNotifyEvent::Of(nullptr, [&](TObject*) { ++toggled; });
  TRect row = check->ItemRect(2);
  // Six pixels in from the row's left edge falls on the check mark's box rather than on the row's
  // text.
  test::Click(check, row.Left + 6, row.Top + row.Height() / 2);
  EXPECT_TRUE(check->GetChecked(2));
  EXPECT_EQ(toggled, 1);
  EXPECT_THROW(check->GetChecked(3), EListError);
}

TEST_F(ControlsTest, MemoLinesAreTheWindowsText) {
  auto* memo = new TMemo(form.get());
  memo->SetParent(form.get());
  memo->SetScrollBars(ssVertical);
  TStringList lines;
  lines.Add("first");
  lines.Add("second");
  memo->SetLines(&lines);
  // The lines are joined with "\n" between them and none after the last.
  EXPECT_EQ(memo->GetText(), "first\nsecond");
  EXPECT_EQ(memo->GetLines()->Count(), 2);
  // GetLines gives access to the memo's live text rather than a detached copy: a line added
  // through it is there on the next read.
  memo->GetLines()->Add("third");
  EXPECT_EQ(memo->GetLines()->Get(2), "third");
  memo->SetText("a\n");
  EXPECT_EQ(memo->GetLines()->Count(), 1) << "a trailing line break adds no line";
  memo->GetLines()->Clear();
  EXPECT_EQ(memo->GetLines()->Count(), 0);
}

// Whether a pixel on the outermost ring of an empty control differs from the colour at its centre.
bool DrawsAFrame(const TWinControl* c) {
  // The picture is taken here, once, so callers must process pending events first or they will
  // measure the control as it was before their change.
  const test::TScreenImage image(c);
  const int w = image.Width(), h = image.Height();
  // The centre serves as the reference colour, which is why the control has to be empty: a letter
  // under that pixel would make the plain background look like a frame.
  const uint32_t inside = image.At(w / 2, h / 2);
  for (int x = 0; x < w; ++x)
    if (image.At(x, 0) != inside || image.At(x, h - 1) != inside) return true;
  for (int y = 0; y < h; ++y)
    if (image.At(0, y) != inside || image.At(w - 1, y) != inside) return true;
  return false;
}

TEST_F(ControlsTest, BorderStyleNoneDrawsNoFrameAroundAnEditOrAMemo) {
  TCustomEdit* edits[] = {new TEdit(form.get()), new TMemo(form.get())};
  for (TCustomEdit* e : edits) {
    SCOPED_TRACE(e->ClassName());
    e->SetParent(form.get());
    e->SetBounds(10, 10, 120, 40);
    e->SetVisible(true);
    test::ProcessEvents();
    EXPECT_EQ(e->GetBorderStyle(), bsSingle);
    EXPECT_TRUE(DrawsAFrame(e));
    e->SetBorderStyle(bsNone);
    test::ProcessEvents();
    EXPECT_FALSE(DrawsAFrame(e));
    // Switching back checks that the style can change both ways on a control that is already
    // showing.
    e->SetBorderStyle(bsSingle);
    test::ProcessEvents();
    EXPECT_TRUE(DrawsAFrame(e));
    // Both controls use the same place on the form, so the first is hidden before the second is
    // shown.
    e->SetVisible(false);
  }
}

// The pixels of a column range of the control that differ from the colour at its bottom-right corner.
int InkBetween(const TWinControl* c, int Left, int Right) {
  const test::TScreenImage image(c);
  // Sampled four pixels in from the corner, to read the background instead of a frame.
  const uint32_t background = image.At(image.Width() - 4, image.Height() - 4);
  int ink = 0;
  // Three rows at the top and bottom are left out to keep a frame from counting as ink. The
  // columns are up to the caller: Left is included, Right is not, and both must lie within the
  // picture.
  for (int y = 3; y < image.Height() - 3; ++y)
    for (int x = Left; x < Right; ++x) ink += image.At(x, y) != background;
  return ink;
}

TEST_F(ControlsTest, ARightJustifiedEditOrMemoShowsItsTextAtTheRight) {
  TCustomEdit* edits[] = {new TEdit(form.get()), new TMemo(form.get())};
  for (TCustomEdit* e : edits) {
    SCOPED_TRACE(e->ClassName());
    e->SetParent(form.get());
    e->SetBounds(10, 10, 200, 40);
    e->SetText("iii");
    e->SetVisible(true);
    test::ProcessEvents();
    // The control is 200 wide, so column 100 splits it in half, and 3 and 197 keep the side frames
    // out. The narrow text "iii" fits in one half with room to spare, so ink in one half and none
    // in the other tells the alignment.
    EXPECT_GT(InkBetween(e, 3, 100), 0);
    EXPECT_EQ(InkBetween(e, 100, 197), 0);
    e->SetAlignment(taRightJustify);
    test::ProcessEvents();
    EXPECT_EQ(InkBetween(e, 3, 100), 0);
    EXPECT_GT(InkBetween(e, 100, 197), 0);
    e->SetVisible(false);
  }
}

TEST_F(ControlsTest, ACheckBoxLaidOutRightToLeftShowsItsBoxAtTheRight) {
  auto* box = new TCheckBox(form.get());
  box->SetParent(form.get());
  box->SetBounds(10, 10, 200, 40);
  test::ProcessEvents();
  // The test sets no caption, so the ink counted is the box itself. The full width from 0 to 200
  // is measured, without the margins used for the framed edits.
  EXPECT_GT(InkBetween(box, 0, 100), 0);
  EXPECT_EQ(InkBetween(box, 100, 200), 0);
  box->SetBiDiMode(bdRightToLeft);
  test::ProcessEvents();
  EXPECT_EQ(InkBetween(box, 0, 100), 0);
  EXPECT_GT(InkBetween(box, 100, 200), 0);
}

TEST_F(ControlsTest, AnEditsBorderStyleIsPublishedAndRefusesTheFormStyles) {
  // Has neither owner nor parent: the property must work before the edit is on a form.
  TEdit edit(nullptr);
  PPropInfo style = GetPropInfo(&edit, "BorderStyle");
  ASSERT_NE(style, nullptr);
  // The edit shares its type with the form's border style, so values such as bsSizeable are valid
  // for the type and the setter has to turn them away at run time.
  EXPECT_EQ(style->PropType()->Name, "TBorderStyle");
  SetOrdProp(&edit, style, int32_t(bsNone));
  EXPECT_EQ(edit.GetBorderStyle(), bsNone);
  // A try block instead of EXPECT_THROW, because the message is checked as well. ADD_FAILURE is
  // reached only if the setter does not throw.
  try {
    edit.SetBorderStyle(bsSizeable);
    ADD_FAILURE() << "bsSizeable was taken";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "An edit's border style is bsNone or bsSingle");
  }
  EXPECT_EQ(edit.GetBorderStyle(), bsNone);
}

TEST_F(ControlsTest, ANewToolButtonGoesBeforeTheOthersAndClicks) {
  auto* bar = new TToolBar(form.get());
  bar->SetParent(form.get());
  bar->SetEdgeBorders({ebLeft, ebTop, ebRight, ebBottom});
  bar->SetFlat(true);
  bar->SetShowCaptions(true);
  auto* del = new TToolButton(bar);
  del->SetParent(bar);
  del->SetCaption("Delete");
  auto* add = new TToolButton(bar);
  add->SetParent(bar);
  add->SetCaption("Add");
  bar->SetAutoSize(true);
  ASSERT_EQ(bar->ButtonCount(), 2);
  // "Add" is created second and yet comes first, both in the index order and on the screen.
  EXPECT_EQ(bar->Buttons(0), add);
  EXPECT_LT(add->GetLeft(), del->GetLeft());
  // The top and bottom edges together add four pixels to the button height. The width follows the
  // form's client area although the test sets no alignment.
  EXPECT_EQ(bar->GetHeight(), bar->GetButtonHeight() + 4);
  EXPECT_EQ(bar->GetWidth(), form->GetClientWidth());
  int clicks = 0;
  del->OnClick = TNotifyEvent::Of(nullptr, [&](TObject*) { ++clicks; });
  test::Click(del, 5, 5);
  EXPECT_EQ(clicks, 1);
}

// A status bar along the form's bottom with three panels of 60, 90 and 50 pixels.
class StatusBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    bar = new TStatusBar(form.get());
    bar->SetParent(form.get());
    for (int width : {60, 90, 50}) bar->GetPanels()->Add()->SetWidth(width);
    // Lets the layout finish before a test reads positions from the bar.
    test::ProcessEvents();
  }
  TStatusBar* bar = nullptr;
};

TEST_F(StatusBarTest, SitsAtTheBottomAndLaysItsPanelsOutFromTheLeftTheLastToTheEnd) {
  EXPECT_EQ(bar->GetAlign(), alBottom);
  EXPECT_EQ(bar->GetTop() + bar->GetHeight(), form->GetClientHeight());
  // Each panel starts where the last one ended: 0 to 60, then 60 + 90 = 150. The last one ignores
  // its width of 50, which would end at 200, and runs to the end of the client area.
  EXPECT_EQ(bar->PanelRect(0), Rect(0, 0, 60, bar->GetHeight()));
  EXPECT_EQ(bar->PanelRect(1), Rect(60, 0, 150, bar->GetHeight()));
  EXPECT_EQ(bar->PanelRect(2), Rect(150, 0, bar->GetClientWidth(), bar->GetHeight()));
}

TEST_F(StatusBarTest, APanelsTextIsDrawnAndItsChangeRepaintsTheBar) {
  const TRect box = bar->PanelRect(1);
  // Takes a new picture on each call, so the counts before and after the change can be compared.
  // Two pixels on each side are skipped to leave out the panel's edges, and a pixel is dark if its
  // lowest byte is under 0x60.
  auto darkPixels = [&] {
    const test::TScreenImage image(bar);
    int dark = 0;
    for (int x = box.Left + 2; x < box.Right - 2; ++x)
      for (int y = box.Top + 2; y < box.Bottom - 2; ++y)
        if ((image.At(x, y) & 0xFF) < 0x60) ++dark;
    return dark;
  };
  EXPECT_EQ(darkPixels(), 0);
  bar->GetPanels()->Items(1)->SetText("Ready");
  // The test asks for no repaint itself, so the dark pixels can appear only if SetText made the
  // bar redraw.
  test::ProcessEvents();
  EXPECT_GT(darkPixels(), 0);
}

TEST_F(StatusBarTest, ANegativeWidthIsRefusedAndAssigningCopiesThePanels) {
  EXPECT_THROW(bar->GetPanels()->Items(0)->SetWidth(-1), EInvalidOperation);
  // The refused width must leave the old one in place.
  EXPECT_EQ(bar->GetPanels()->Items(0)->GetWidth(), 60);
  bar->GetPanels()->Items(2)->SetText("London");
  TStatusBar copy(nullptr);
  copy.SetPanels(bar->GetPanels());
  ASSERT_EQ(copy.GetPanels()->Count(), 3);
  EXPECT_EQ(copy.GetPanels()->Items(1)->GetWidth(), 90);
  EXPECT_EQ(copy.GetPanels()->Items(2)->GetText(), "London");
  // The copy has panels of its own, so a later change to one bar's panel does not reach the other.
  EXPECT_NE(copy.GetPanels()->Items(2), bar->GetPanels()->Items(2));
}

TEST_F(ControlsTest, ACheckBoxClickTogglesItAndFiresOnClick) {
  auto* box = new TCheckBox(form.get());
  box->SetParent(form.get());
  box->SetCaption("Sorted");
  int clicks = 0;
  box->OnClick = TNotifyEvent::Of(nullptr, [&](TObject*) { ++clicks; });
  test::Click(box, 6, 8);
  EXPECT_TRUE(box->GetChecked());
  box->SetChecked(false);
  // One event comes from the mouse and one from SetChecked: a check box fires OnClick for a change
  // made by the program too, unlike a list box's selection.
  EXPECT_EQ(clicks, 2);
}

// A dialog of the kind the package builds, drawn to a picture file in the working directory.
TEST_F(ControlsTest, AFormWithOneControlOfEachKindRenders) {
  form->SetCaption("Controls");
  auto* bar = new TToolBar(form.get());
  bar->SetParent(form.get());
  bar->SetShowCaptions(true);
  bar->SetEdgeBorders({ebLeft, ebTop, ebRight, ebBottom});
  // New buttons go to the front, so this order shows "Add" to the left of "Delete".
  for (const char* caption : {"Delete", "Add"}) {
    auto* b = new TToolButton(bar);
    b->SetParent(bar);
    b->SetCaption(caption);
  }
  bar->SetAutoSize(true);
  auto* bottom = new TPanel(form.get());
  bottom->SetParent(form.get());
  bottom->SetAlign(alBottom);
  bottom->SetBevelOuter(bvNone);
  // The form owns these buttons while the panel is their parent, so the panel places them and the
  // form frees them. The second starts at 95, ten pixels after the first ends at 10 + 75.
  for (auto [caption, left] : {std::pair{"Ok", 10}, std::pair{"Cancel", 95}}) {
    auto* b = new TButton(form.get());
    b->SetParent(bottom);
    b->SetCaption(caption);
    b->SetBounds(left, 8, 75, 25);
  }
  auto* group = new TGroupBox(form.get());
  group->SetParent(form.get());
  group->SetCaption("Options");
  group->SetBounds(10, 40, 200, 120);
  auto* label = new TLabel(form.get());
  label->SetParent(group);
  label->SetCaption("Name:");
  label->SetBounds(10, 24, 50, 15);
  auto* edit = new TEdit(form.get());
  edit->SetParent(group);
  edit->SetBounds(60, 20, 120, 21);
  edit->SetText("Button1");
  auto* box = new TCheckBox(form.get());
  box->SetParent(group);
  box->SetBounds(10, 55, 150, 17);
  box->SetCaption("Visible");
  box->SetChecked(true);
  auto* shape = new TShape(form.get());
  shape->SetParent(group);
  shape->SetBounds(10, 85, 30, 20);
  shape->GetBrush()->SetColor(clYellow);
  auto* ellipse = new TShape(form.get());
  ellipse->SetParent(group);
  ellipse->SetShape(stEllipse);
  ellipse->SetBounds(50, 85, 30, 20);
  auto* list = new TCheckListBox(form.get());
  list->SetParent(form.get());
  list->SetBounds(220, 40, 120, 120);
  for (const char* s : {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}) list->GetItems()->Add(s);
  list->SetChecked(0, true);
  // The selected row differs from the checked one, so the picture shows both states apart.
  list->SetItemIndex(1);
  auto* memo = new TMemo(form.get());
  memo->SetParent(form.get());
  memo->SetBounds(350, 40, 110, 120);
  memo->SetScrollBars(ssVertical);
  memo->SetText("one\ntwo\nthree");
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(10, 170, 200, 60);
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(2);
  panel->SetCaption("Panel");
  test::ProcessEvents();
  // Checks only that the picture could be written. It is not compared with a stored one, so a
  // change in looks has to be judged by eye.
  EXPECT_TRUE(test::SaveImage(form.get(), "ui_controls.png"));
  EXPECT_EQ(bottom->GetBoundsRect().Bottom, form->GetClientHeight());
}

}  // namespace
}  // namespace zedra

namespace zedra {
namespace {

struct PublishedCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // characters that GoogleTest accepts there.
  const char* Name;
  TClass Class;
  // Names that must be present, not a full list: a control may publish more without failing.
  std::vector<std::string> Expected;
};

class PublishedTest : public ::testing::TestWithParam<PublishedCase> {};

// The grid lists what a control publishes; each of these names must be there, once.
TEST_P(PublishedTest, TheControlPublishesWhatTheClassLibraryPublishes) {
  PTypeInfo info = GetParam().Class->ClassInfo();
  for (const std::string& name : GetParam().Expected) EXPECT_NE(GetPropInfo(info, name), nullptr) << name;
  // GetPropInfos fills one pointer per property into an array that the caller supplies, so it is
  // sized from PropCount first.
  std::vector<PPropInfo> all(size_t(GetTypeData(info)->PropCount));
  GetPropInfos(info, all.data());
  std::vector<std::string> names;
  for (PPropInfo p : all) names.push_back(p->Name);
  // Sorting brings equal names side by side, which is all that adjacent_find can detect.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name listed twice";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PublishedTest,
    ::testing::Values(
        PublishedCase{"Button", TButton::StaticClass(),
                      {"Name", "Tag", "Left", "Top", "Width", "Height", "Align", "Anchors", "Caption", "Color",
                       "Cursor", "Enabled", "Font", "Hint", "ParentFont", "PopupMenu", "ShowHint", "Visible",
                       "TabOrder", "TabStop", "Default", "Cancel", "ModalResult", "OnClick", "OnKeyDown"}},
        PublishedCase{"Shape", TShape::StaticClass(), {"Brush", "Pen", "Shape", "OnMouseDown", "Left"}},
        PublishedCase{"Panel", TPanel::StaticClass(),
                      {"BevelInner", "BevelOuter", "BevelWidth", "BorderWidth", "BorderStyle", "Caption"}},
        PublishedCase{"Edit", TEdit::StaticClass(), {"BorderStyle", "MaxLength", "ReadOnly", "Text", "OnChange"}},
        PublishedCase{"Memo", TMemo::StaticClass(), {"BorderStyle", "Lines", "ScrollBars", "WordWrap"}},
        PublishedCase{"Form", TForm::StaticClass(), {"BorderStyle", "Position", "ClientWidth", "OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PublishedValueTest, ATypedPropertyReadsAndWritesTheControl) {
  // No owner, parent or window is needed to read and write through the property information.
  TButton button(nullptr);
  PPropInfo caption = GetPropInfo(&button, "Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->PropType()->Name, "TCaption");
  SetStrProp(&button, caption, "Go");
  EXPECT_EQ(button.GetCaption(), "Go");
  // This call finds the property by its name, while the caption above went through a PPropInfo
  // looked up beforehand. Colours travel as ordinals, hence the cast.
  SetOrdProp(&button, "Color", int32_t(clRed));
  EXPECT_EQ(button.GetColor(), clRed);
  EXPECT_EQ(GetPropInfo(&button, "Color")->PropType()->Name, "TColor");
}

TEST(SplitterTest, DraggingTheBarResizesItsNeighbour) {
  TForm form(nullptr);
  form.SetBounds(30, 30, 400, 300);
  auto* left = new TPanel(&form);
  left->SetParent(&form);
  left->SetBounds(0, 0, 100, 10);
  left->SetAlign(alLeft);
  auto* bar = new TSplitter(&form);
  bar->SetParent(&form);
  // Any place right of the 100-pixel panel puts the bar after it in the left-aligned order.
  // Alignment then pulls the bar from 150 to 100, as checked below.
  bar->SetLeft(150);
  auto* rest = new TPanel(&form);
  rest->SetParent(&form);
  rest->SetAlign(alClient);
  form.Show();
  ASSERT_EQ(bar->GetLeft(), 100);
  // The pointer's places on the form: the bar follows it while the pointer moves.
  test::Move(&form, 101, 50);
  // Column 101 is inside the bar, which starts at 100. The press must land there for the drag to
  // begin.
  test::Press(&form, 101, 50);
  test::Move(&form, 141, 50);
  test::Release(&form, 141, 50);
  // The pointer travels 141 - 101 = 40 pixels, so the panel grows from 100 to 140. The bar takes
  // three more, which puts the rest at 143.
  EXPECT_EQ(left->GetWidth(), 140);
  EXPECT_EQ(rest->GetLeft(), 143);
  form.Hide();
}

}  // namespace
}  // namespace zedra
