/*
 * Builds a panel of check boxes that switch a property grid's options, and supplies property
 * categories and descriptions from fixed tables. An option's ordinal ties the panel together: it
 * gives a box its place and caption and is kept in its Tag, from which the click handler gets the
 * option back. The two free functions work apart from the panel: one fills the shared
 * ClassPropertyMapList, the other only looks up a text.
 */
#include "demo/gridoptions.h"

#include <algorithm>
#include <vector>

#include "grid/untPropertyGrid.h"
#include "model/untConst.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

namespace {

constexpr int32_t kBoxWidth = 122;
constexpr int32_t kBoxHeight = 20;
constexpr int kColumns = 3;
// Ordinals run from 0 to pgoHighDpi, so an option declared after that one would get no box and
// would not be turned on.
constexpr int kOptionCount = int(pgoHighDpi) + 1;

// The option's name without its prefix: "pgoFilter" shows as "Filter".
std::string OptionCaption(int AOption) {
  return GetEnumName(TypeInfoOf<TPGOption>(), AOption).substr(3);
}

struct TCategoryNames {
  TPropertyOption Category;
  std::vector<std::string> Names;
};

// A name may stand under more than one category: Hint is in both poHelpHints and poLocalizable.
const TCategoryNames kDemoCategories[] = {
    {poVisual, {"Align", "Color", "Font", "Height", "Left", "Top", "Visible", "Width", "BorderStyle",
                "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth", "Shape", "Brush", "Pen", "Picture",
                "Stretch", "Center", "Transparent", "AutoSize", "Alignment"}},
    {poInput, {"Enabled", "ReadOnly", "MaxLength", "Checked", "State", "AllowGrayed", "Default", "Cancel",
               "ModalResult", "TabStop", "WantReturns"}},
    {poHelpHints, {"Hint", "ShowHint"}},
    {poLocalizable, {"Caption", "Text", "Hint", "Lines", "Items"}},
    {poMiscellaneous, {"Name", "Tag", "Cursor"}},
};

struct TDescription {
  const char* Name;
  const char* Text;
};

const TDescription kDescriptions[] = {
    {"Caption", "The text that the control shows; an & marks the letter of its Alt shortcut."},
    {"Color", "The control's background colour."},
    {"Font", "The font of the control's text. Expand it to change one of its parts for every selected control."},
    {"Hint", "The text of the tool tip that the control shows under the mouse."},
    {"Name", "The component's name, unique on its form; the grid hides it while several are selected."},
    {"Text", "The text that the edit holds; typing in the design form changes it too."},
    {"Tag", "A number for the host's own use; the demo host never deletes a component whose Tag is 1."},
    {"Visible", "Whether the control shows on the design form."},
};

}  // namespace

ZEDRA_REGISTER_CLASS(TGridOptionsPanel, "gridoptions")

TGridOptionsPanel::TGridOptionsPanel(TComponent* AOwner, TPropertyGrid* AGrid) : TPanel(AOwner), grid_(AGrid) {
  SetBevelOuter(bvNone);
  SetCaption("");
  // Rounds up, so that a partly filled last row still counts: 7 boxes make (7 + 2) / 3 = 3 rows
  // and a height of 64.
  const int rows = (kOptionCount + kColumns - 1) / kColumns;
  SetHeight(rows * kBoxHeight + 4);
  TPGOptions all;
  for (int option = 0; option < kOptionCount; ++option) {
    all.Include(TPGOption(option));
    auto* box = new TCheckBox(AOwner);
    box->SetName("chkOption" + OptionCaption(option));
    box->SetParent(this);
    box->SetCaption(OptionCaption(option));
    box->SetTag(option);
    // Fills row by row: option 4 goes to column 1 of row 1, at left 122 and top 22.
    box->SetBounds((option % kColumns) * kBoxWidth, 2 + (option / kColumns) * kBoxHeight, kBoxWidth - 4, kBoxHeight);
    box->SetChecked(true);
    // Bound after SetChecked, so that checking the box here cannot reach OptionClick; the grid
    // gets the whole set once, after the loop.
    box->OnClick = TNotifyEvent::Of<&TGridOptionsPanel::OptionClick>(this);
  }
  grid_->SetPGOptions(all);
}

TCheckBox* TGridOptionsPanel::GetOptionBox(int AOption) const {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* box = As<TCheckBox>(Controls(i)); box != nullptr && box->GetTag() == AOption) return box;
  return nullptr;
}

void TGridOptionsPanel::OptionClick(TObject* Sender) {
  auto* box = static_cast<TCheckBox*>(Sender);
  // Starts from the grid's present set, so that a click changes one option and leaves the others.
  TPGOptions options = grid_->GetPGOptions();
  if (box->GetChecked()) options.Include(TPGOption(box->GetTag()));
  else options.Exclude(TPGOption(box->GetTag()));
  grid_->SetPGOptions(options);
}

void MapDemoCategories(TComponent* ARoot) {
  // The root's class is put in first, because the loop sees only what the root owns. A class is
  // kept once, however many components share it.
  std::vector<TClass> classes{ARoot->ClassType()};
  for (int i = 0; i < ARoot->ComponentCount(); ++i) {
    const TClass cls = ARoot->Components(i)->ClassType();
    if (std::find(classes.begin(), classes.end(), cls) == classes.end()) classes.push_back(cls);
  }
  // A class and category that already have a list are passed over, so a second call adds no
  // duplicates.
  for (TClass cls : classes)
    for (const TCategoryNames& category : kDemoCategories)
      if (ClassPropertyMapList->FindMapList(cls, category.Category) == nullptr)
        ClassPropertyMapList->Add(cls, category.Category, false, category.Names);
}

std::string DemoDescription(const TPropertyValue& APV) {
  for (const TDescription& d : kDescriptions)
    if (APV.GetPropName() == d.Name) return d.Text;
  return {};
}

}  // namespace zedra
