// Copy, cut and paste of a design's components through the system clipboard.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "design/untClipboard.h"
#include "design/untDesignFile.h"
#include "platform/rtl/db.h"
#include "platform/ui/clipbrd.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "tests/design/design_fixtures.h"

namespace zedra::test {
namespace {

// Each test gets its own design and its own TDesignClipboard, but the system clipboard under them
// is shared. Find gives null for an unknown name, which the cut test uses to show that components
// are gone.
class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any paste, since a paste creates components from class names in the text
    // and refuses a class it cannot find.
    RegisterSampleClasses();
    Design = MakeSampleDesign();
  }
  TComponent* Find(const std::string& Name) const { return Design->FindComponent(Name); }
  std::vector<std::string> Names(const std::vector<TComponent*>& Components) const {
    std::vector<std::string> names;
    for (const TComponent* c : Components) names.push_back(c->GetName());
    return names;
  }

  std::unique_ptr<TPanel> Design;
  TDesignClipboard Board;
};

TEST_F(ClipboardTest, PasteOntoTheSameParentGivesFreshNamesAndMovesByTheGridStep) {
  ASSERT_EQ(Board.Copy(Design.get(), {Find("btnOk"), Find("edtName")}), 2);
  EXPECT_TRUE(Board.CanPaste());
  const std::vector<TComponent*> pasted = Board.Paste(Design.get(), Design.get());
  EXPECT_EQ(Names(pasted), (std::vector<std::string>{"Button1", "Edit1"}));
  auto* button = As<TButton>(pasted[0]);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetCaption(), "&OK");
  EXPECT_EQ(button->GetBoundsRect(), Bounds(308, 258, 75, 25));
  EXPECT_EQ(button->GetParent(), Design.get());
  // A reference outside the copies keeps its component in the same design.
  EXPECT_EQ(As<TEdit>(pasted[1])->GetPopupMenu(), Find("pmEdit"));
  // The clipboard still holds the same copies, but Button1 and Edit1 are now taken by the first
  // paste, so the numbering moves on to 2.
  EXPECT_EQ(Names(Board.Paste(Design.get(), Design.get())), (std::vector<std::string>{"Button2", "Edit2"}));
}

TEST_F(ClipboardTest, AContainerTakesItsChildrenAlongAndAChosenChildIsNotCopiedTwice) {
  // The result counts outermost components: chkVip lies inside gbxOptions, which is chosen as
  // well, so the two names count as 1.
  ASSERT_EQ(Board.Copy(Design.get(), {Find("gbxOptions"), Find("chkVip")}), 1);
  const std::vector<TComponent*> pasted = Board.Paste(Design.get(), Design.get());
  ASSERT_EQ(Names(pasted), std::vector<std::string>{"GroupBox1"});
  // Paste returns only the outermost copies, so the child has to be looked up by its new name.
  auto* check = As<TCheckBox>(Find("CheckBox1"));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetParent(), pasted[0]);
  EXPECT_TRUE(check->GetChecked());
  EXPECT_EQ(check->GetBoundsRect(), Bounds(12, 22, 150, 20)) << "only the outermost copies move";
}

TEST_F(ClipboardTest, ReferencesAmongTheCopiesPointAtTheCopies) {
  // The data source comes before the data set it refers to, so its reference points at a copy that
  // stands later in the list.
  Board.Copy(Design.get(), {Find("dsrCustomers"), Find("tblCustomers")});
  const std::vector<TComponent*> pasted = Board.Paste(Design.get(), Design.get());
  ASSERT_EQ(Names(pasted), (std::vector<std::string>{"DataSource1", "DataSet1"}));
  EXPECT_EQ(As<TDataSource>(pasted[0])->GetDataSet(), pasted[1]);
}

TEST_F(ClipboardTest, IntoAnotherDesignNamesStayAndMissingReferencesAreDropped) {
  Board.Copy(Design.get(), {Find("edtName")});
  auto other = std::make_unique<TPanel>(nullptr);
  other->SetName("Other");
  const std::vector<TComponent*> pasted = Board.Paste(other.get(), other.get());
  // The name edtName is free in the other design, so it is not renumbered. A reference to pmEdit
  // finds nothing there and becomes null instead of failing the paste.
  ASSERT_EQ(Names(pasted), std::vector<std::string>{"edtName"});
  auto* edit = As<TEdit>(pasted[0]);
  EXPECT_EQ(edit->GetPopupMenu(), nullptr);
  EXPECT_EQ(edit->GetText(), "Ada \"Countess\" Lovelace");
  EXPECT_EQ(edit->GetLeft(), 16) << "no offset in another design";
}

TEST_F(ClipboardTest, CutRemovesAndPasteBringsBackUnderTheOldNames) {
  // The group box takes chkVip with it, so both names are free again when the paste asks for them.
  ASSERT_EQ(Board.Cut(Design.get(), {Find("gbxOptions")}), 1);
  EXPECT_EQ(Find("gbxOptions"), nullptr);
  EXPECT_EQ(Find("chkVip"), nullptr);
  const std::vector<TComponent*> pasted = Board.Paste(Design.get(), Design.get());
  EXPECT_EQ(Names(pasted), std::vector<std::string>{"gbxOptions"});
  EXPECT_NE(As<TCheckBox>(Find("chkVip")), nullptr);
}

TEST_F(ClipboardTest, TheDesignItselfIsNeverCopied) {
  // Text put there beforehand shows that a copy of nothing leaves the clipboard alone; being no
  // design, it also makes CanPaste false.
  Clipboard()->SetAsText("kept");
  EXPECT_EQ(Board.Copy(Design.get(), {Design.get()}), 0);
  EXPECT_EQ(Clipboard()->GetAsText(), "kept");
  EXPECT_FALSE(Board.CanPaste());
}

TEST_F(ClipboardTest, ABadTextLeavesTheDesignAsItWas) {
  Board.Copy(Design.get(), {Find("btnOk"), Find("gbxOptions")});
  std::string text = Clipboard()->GetAsText();
  // The second component's child names a class that does not exist.
  const size_t at = text.rfind("\"TCheckBox\"");
  ASSERT_NE(at, std::string::npos);
  // The 11 characters are the nine of TCheckBox and its two quotes.
  text.replace(at, 11, "\"TRocket\"");
  // The button at index 0 is valid and stands before the bad child, so a paste that added
  // components while reading would show up in this count.
  const int count = Design->ComponentCount();
  const auto before = DesignProperties(Design.get());
  try {
    Board.PasteText(text, Design.get(), Design.get());
    FAIL();
  } catch (const EDesignError& e) {
    EXPECT_EQ(e.Message(), "Unknown class \"TRocket\" at /components/1/children/0/class");
  }
  EXPECT_EQ(Design->ComponentCount(), count);
  EXPECT_EQ(DesignProperties(Design.get()), before);
  EXPECT_THROW(Board.PasteText("Dear diary", Design.get(), Design.get()), EDesignError);
}

}  // namespace
}  // namespace zedra::test
