/*
 * Builds a family of modal editor forms in code. Each constructor runs its base's first, then
 * fills the space above the shared button panel with its own control. The set and string-list
 * forms hold the edited value in that control: the caller fills it before showing the form and
 * reads it back afterwards. The sub-object and collection forms put a property grid there and turn
 * the pair of buttons into a single closing one.
 */
#include "dialogs/untPGClsForms.h"

#include "platform/ui/extctrls.h"

namespace zedra {

namespace {

constexpr int kBaseWidth = 226;
constexpr int kBaseHeight = 256;
constexpr int kButtonPanelHeight = 41;
constexpr int kButtonTop = 8;
constexpr int kOkLeft = 10;
constexpr int kCancelLeft = 95;

// Compares against ASCII ranges, so the locale has no say. An underscore is not a word character:
// "a_b" reads as the two words "a" and "b".
bool IsWordCharacter(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9');
}

}  // namespace

// ---- 1. TfrmCustomPropList ----------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TfrmCustomPropList, "untPGClsForms")

TfrmCustomPropList::TfrmCustomPropList(TComponent* AOwner, int Dummy) : TForm(AOwner, Dummy) {
  SetWidth(kBaseWidth);
  SetHeight(kBaseHeight);
  SetPosition(poDesktopCenter);
  auto* panel = new TPanel(this);
  panel->SetParent(this);
  panel->SetAlign(alBottom);
  panel->SetBevelInner(bvNone);
  panel->SetBevelOuter(bvNone);
  panel->SetCaption("");
  panel->SetHeight(kButtonPanelHeight);
  BtnOk = new TButton(this);
  BtnOk->SetParent(panel);
  BtnOk->SetCaption("Ok");
  BtnOk->SetDefault(true);
  // The modal result closes the form on a click, so neither button needs a handler.
  BtnOk->SetModalResult(mrOk);
  BtnOk->SetTop(kButtonTop);
  BtnCancel = new TButton(this);
  BtnCancel->SetParent(panel);
  BtnCancel->SetCaption("Cancel");
  BtnCancel->SetModalResult(mrCancel);
  BtnCancel->SetTop(kButtonTop);
  BtnOk->SetLeft(kOkLeft);
  BtnCancel->SetLeft(kCancelLeft);
  // Anchored right and bottom after being placed, so the buttons keep their distance from those
  // edges when a derived constructor widens the form.
  BtnOk->SetAnchors({akRight, akBottom});
  BtnCancel->SetAnchors({akRight, akBottom});
}

// ---- 2. TfrmSetPropList -------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TfrmSetPropList, "untPGClsForms")

TfrmSetPropList::TfrmSetPropList(TComponent* AOwner, int Dummy)
    : TfrmCustomPropList(AOwner, Dummy), CheckList(new TCheckListBox(this)) {
  CheckList->SetParent(this);
  CheckList->SetAlign(alClient);
  SetBorderStyle(bsDialog);
}

void TfrmSetPropList::SetValue(const std::string& Value) {
  // The padding gives every word a space on both sides, so the loop finds the first and last word
  // without special cases. "[a,b]" becomes "   a b   ": "a" starts at 3 and ends before 4, "b"
  // starts at 5 and ends before 6.
  std::string s = "  " + Value + "  ";
  for (char& c : s)
    if (!IsWordCharacter(c)) c = ' ';
  TStrings& items = *CheckList->GetItems();
  size_t start = 0;
  for (size_t j = 1; j < s.size(); ++j) {
    if (s[j - 1] == ' ' && s[j] != ' ') start = j;
    if (s[j - 1] != ' ' && s[j] == ' ') {
      const std::string word = s.substr(start, j - start);
      // A word that matches no row is skipped silently.
      for (int i = 0; i < items.Count(); ++i) {
        if (items.Get(i) != word) continue;
        CheckList->SetChecked(i, true);
        break;
      }
    }
  }
}

std::string TfrmSetPropList::GetValue() const {
  std::string result;
  const TStrings& items = *CheckList->GetItems();
  for (int i = 0; i < items.Count(); ++i) {
    if (!CheckList->GetChecked(i)) continue;
    if (!result.empty()) result += ',';
    result += items.Get(i);
  }
  // SetValue finds no word in "[]" and so checks nothing when it is read back.
  return result.empty() ? "[]" : result;
}

// ---- 3. TfrmTStringsPropList --------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TfrmTStringsPropList, "untPGClsForms")

TfrmTStringsPropList::TfrmTStringsPropList(TComponent* AOwner, int Dummy)
    : TfrmCustomPropList(AOwner, Dummy) {
  // Doubles the width the base constructor has set: 226 becomes 452.
  SetWidth(GetWidth() * 2);
  Memo = new TMemo(this);
  Memo->SetParent(this);
  Memo->SetAlign(alClient);
  Memo->SetScrollBars(ssVertical);
  Memo->GetLines()->Clear();
  SetBorderStyle(bsDialog);
}

// Edits stay in the memo, so after a cancel the caller has nothing to undo.
void TfrmTStringsPropList::SetLines(TStrings* Value) { Memo->GetLines()->Assign(Value); }

// ---- 4. TfrmCustomClassPropList and TfrmClassPropList -------------------------------------------

ZEDRA_REGISTER_CLASS(TfrmCustomClassPropList, "untPGClsForms")

TfrmCustomClassPropList::TfrmCustomClassPropList(TComponent* AOwner, int Dummy)
    : TfrmCustomPropList(AOwner, Dummy) {
  // Hidden rather than deleted, so BtnOk remains a valid pointer.
  BtnOk->SetVisible(false);
  BtnCancel->SetCaption("Close");
  BtnCancel->SetDefault(true);
  // Closing counts as acceptance to callers that test for mrOk.
  BtnCancel->SetModalResult(mrOk);
}

ZEDRA_REGISTER_CLASS(TfrmClassPropList, "untPGClsForms")

TfrmClassPropList::TfrmClassPropList(TComponent* AOwner, int Dummy)
    : TfrmCustomClassPropList(AOwner, Dummy), Grid(new TCustomPropertyGrid(this)) {
  Grid->SetParent(this);
  Grid->SetAlign(alClient);
  SetBorderStyle(bsDialog);
}

// ---- 5. TfrmCollectionPropList ------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TfrmCollectionPropList, "untPGClsForms")

TfrmCollectionPropList::TfrmCollectionPropList(TComponent* AOwner, int Dummy)
    : TfrmCustomClassPropList(AOwner, Dummy) {
  auto* bar = new TToolBar(this);
  bar->SetParent(this);
  bar->SetAlign(alTop);
  bar->SetEdgeBorders({ebLeft, ebTop, ebRight, ebBottom});
  bar->SetFlat(true);
  bar->SetShowCaptions(true);
  // Created before the buttons, because their click handlers bind to this pointer.
  Grid = new TVertCollPropertyGrid(this);
  Grid->SetParent(this);
  Grid->SetAlign(alClient);
  // A new button at the bar's left edge goes first, so "Add" ends up left of "Delete".
  BtnDelete = new TToolButton(bar);
  BtnDelete->SetParent(bar);
  BtnDelete->SetCaption("Delete");
  BtnDelete->OnClick = TNotifyEvent::Of<&TCustomCollectionPropertyGrid::OnDelete>(Grid);
  BtnAdd = new TToolButton(bar);
  BtnAdd->SetParent(bar);
  BtnAdd->SetCaption("Add");
  BtnAdd->OnClick = TNotifyEvent::Of<&TCustomCollectionPropertyGrid::OnAdd>(Grid);
  bar->SetAutoSize(true);
  SetBorderStyle(bsSizeable);
  SetWidth(GetWidth() * 3);
  // These setters dereference the buttons and the grid, so they must come after all three exist.
  SetAddButtonEnabled(true);
  SetDeleteButtonEnabled(true);
  SetCanEditGrid(true);
}

void TfrmCollectionPropList::SetCanEditGrid(bool Value) {
  const TGridOptions options = Grid->GetOptions();
  Grid->SetOptions(Value ? options + TGridOptions{goEditing} : options - TGridOptions{goEditing});
}

}  // namespace zedra
