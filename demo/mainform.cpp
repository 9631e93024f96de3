#include "demo/mainform.h"

#include "demo/componentsview.h"
#include "demo/designform.h"
#include "demo/suggestions.h"
#include "grid/untPropertyGrid.h"
#include "model/untProp.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TfrmMain, "mainform")

namespace {

constexpr int32_t kInspectorWidth = 380;
constexpr int32_t kMoveStep = 8;
constexpr int32_t kCommandWidth = 92;

TPanel* MakeBar(TComponent* AOwner, TWinControl* AParent, const char* AName, TAlign AAlign,
                int32_t ASize) {
  auto* panel = new TPanel(AOwner);
  panel->SetName(AName);
  panel->SetParent(AParent);
  panel->SetBevelOuter(bvNone);
  panel->SetCaption("");
  if (AAlign == alLeft || AAlign == alRight) panel->SetWidth(ASize);
  else panel->SetHeight(ASize);
  panel->SetAlign(AAlign);
  return panel;
}

// A bold heading aligned to the top; ATop orders it among the other top-aligned controls.
TPanel* MakeTitle(TComponent* AOwner, TWinControl* AParent, const char* AName, const char* ACaption,
                  int32_t ATop) {
  TPanel* title = MakeBar(AOwner, AParent, AName, alTop, 24);
  title->SetTop(ATop);
  title->SetAlignment(taLeftJustify);
  title->SetCaption(ACaption);
  title->GetFont()->SetStyle(TFontStyles{fsBold});
  return title;
}

std::string SelectionText(const std::vector<TObject*>& ASelected) {
  switch (ASelected.size()) {
    case 0:
      return "Nothing selected";
    case 1: {
      const TObject* object = ASelected.front();
      const auto* component = As<TComponent>(object);
      const std::string name = component != nullptr ? component->GetName() + " " : std::string();
      return "1 object selected: " + name + "(" + object->ClassName() + ")";
    }
    default:
      return std::to_string(ASelected.size()) + " objects selected";
  }
}

std::string JoinNames(const std::vector<std::string>& ANames) {
  std::string text;
  for (const std::string& name : ANames) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "(none)" : text;
}

}  // namespace

TfrmMain::TfrmMain(TComponent* AOwner) : TForm(AOwner) {
  SetName("frmMain");
  SetCaption("Zedra demo: a design form and its property grid");
  SetPosition(poScreenCenter);
  SetClientWidth(1000);
  SetClientHeight(600);
  DisableAlign();
  CreateCommands();
  CreateStatusLine();
  CreateInspector();
  CreateDesignArea();
  EnableAlign();
  BindDesignClicks();
  RegisterDesignClasses();
  lstComponents->SetRoot(DesignForm);
  SetKeyPreview(true);
  OnKeyDown = TKeyEvent::Of<&TfrmMain::HostKeyDown>(this);
  // Start with a selection, so that the grid shows properties from the first moment on.
  SelectObject(DesignForm->FindComponent("edtName"));
}

TfrmMain::~TfrmMain() {
  // The selection and the grid's ties to this window go first, while every control still exists.
  grdProperties->PGGetCompInstances = {};
  grdProperties->PGGetStringsForProp = {};
  grdProperties->PGCurrentObjectChange = {};
  grdProperties->SetCurrentObject(nullptr);
}

const std::string& TfrmMain::GetStatusText() const { return lblStatus->GetCaption(); }
const std::string& TfrmMain::GetNoteText() const { return lblProtected->GetCaption(); }

TButton* TfrmMain::AddCommand(const std::string& Name, const std::string& Caption,
                              TNotifyEvent OnClick) {
  auto* button = new TButton(this);
  button->SetName(Name);
  button->SetParent(pnlCommands);
  button->SetCaption(Caption);
  button->SetBounds(nextCommandLeft, 8, kCommandWidth, 25);
  button->OnClick = OnClick;
  nextCommandLeft += kCommandWidth + 6;
  return button;
}

void TfrmMain::SelectObject(TObject* AObject) {
  grdProperties->SetCurrentObject(AObject);
  SelectionChanged();
}

void TfrmMain::CreateCommands() {
  pnlCommands = MakeBar(this, this, "pnlCommands", alTop, 41);
  chkMultiSelect = new TCheckBox(this);
  chkMultiSelect->SetName("chkMultiSelect");
  chkMultiSelect->SetParent(pnlCommands);
  chkMultiSelect->SetCaption("&Multi select");
  chkMultiSelect->SetBounds(nextCommandLeft + 4, 10, 104, 20);
  chkMultiSelect->OnClick = TNotifyEvent::Of<&TfrmMain::MultiSelectClick>(this);
  nextCommandLeft += 116;
  btnSelectNone = AddCommand("btnSelectNone", "&Select none",
                             TNotifyEvent::Of<&TfrmMain::SelectNoneClick>(this));
  btnDelete = AddCommand("btnDelete", "&Delete", TNotifyEvent::Of<&TfrmMain::DeleteClick>(this));
  btnMoveRight = AddCommand("btnMoveRight", "Move &right",
                            TNotifyEvent::Of<&TfrmMain::MoveRightClick>(this));
}

void TfrmMain::CreateInspector() {
  pnlInspector = MakeBar(this, this, "pnlInspector", alRight, kInspectorWidth);
  pnlInspector->SetBorderWidth(6);
  MakeTitle(this, pnlInspector, "lblComponents", "Components of the design form", 0);
  lstComponents = new TComponentsView(this);
  lstComponents->SetName("lstComponents");
  lstComponents->SetParent(pnlInspector);
  lstComponents->SetBounds(0, 20, 0, 150);
  lstComponents->SetAlign(alTop);
  lstComponents->OnClick = TNotifyEvent::Of<&TfrmMain::ComponentListClick>(this);
  MakeTitle(this, pnlInspector, "lblProperties", "Properties", 200);

  grdProperties = new TPropertyGrid(this);
  grdProperties->SetName("grdProperties");
  grdProperties->SetParent(pnlInspector);
  grdProperties->SetAlign(alClient);
  grdProperties->SetColWidths(0, 140);
  grdProperties->SetColWidths(1, kInspectorWidth - 140 - 40);
  grdProperties->PGGetCompInstances = TPGGetCompInstances::Of<&TfrmMain::GridGetCompInstances>(this);
  grdProperties->PGGetStringsForProp =
      TPGGetStringsForProp::Of<&TfrmMain::GridGetStringsForProp>(this);
  grdProperties->PGCurrentObjectChange =
      TNotifyEvent::Of<&TfrmMain::GridCurrentObjectChange>(this);

  // Placed left of the inspector, so that it sizes the inspector against the design area.
  splInspector = new TSplitter(this);
  splInspector->SetName("splInspector");
  splInspector->SetParent(this);
  splInspector->SetLeft(GetClientWidth() - kInspectorWidth - 6);
  splInspector->SetWidth(6);
  splInspector->SetAlign(alRight);
}

void TfrmMain::CreateDesignArea() {
  pnlDesignArea = MakeBar(this, this, "pnlDesignArea", alClient, 0);
  pnlDesignArea->SetColor(clAppWorkSpace);
  DesignForm = new TDesignForm(this);
  DesignForm->SetParent(pnlDesignArea);
  DesignForm->SetLeft(24);
  DesignForm->SetTop(24);
  // The design surface takes the keyboard (Ctrl+Tab, a click), so that Delete can reach it.
  DesignForm->SetTabStop(true);
}

void TfrmMain::CreateStatusLine() {
  pnlStatus = MakeBar(this, this, "pnlStatus", alBottom, 24);
  pnlStatus->SetBevelOuter(bvLowered);
  pnlStatus->SetBorderWidth(4);
  lblStatus = new TLabel(this);
  lblStatus->SetName("lblStatus");
  lblStatus->SetParent(pnlStatus);
  lblStatus->SetLeft(8);
  lblStatus->SetTop(4);
  lblProtected = new TLabel(this);
  lblProtected->SetName("lblProtected");
  lblProtected->SetParent(pnlStatus);
  lblProtected->SetAutoSize(false);
  lblProtected->SetAlignment(taRightJustify);
  lblProtected->SetBounds(0, 4, 500, 15);
  lblProtected->SetAlign(alRight);
}

void TfrmMain::BindDesignClicks() {
  const TNotifyEvent select = TNotifyEvent::Of<&TfrmMain::DesignControlClick>(this);
  DesignForm->OnClick = select;
  for (int i = 0; i < DesignForm->ComponentCount(); ++i) {
    if (auto* control = As<TControl>(DesignForm->Components(i))) control->OnClick = select;
  }
}

void TfrmMain::RegisterDesignClasses() {
  for (int i = 0; i < DesignForm->ComponentCount(); ++i) RegisterClass(DesignForm->Components(i)->ClassType());
}

void TfrmMain::DesignControlClick(TObject* Sender) {
  SelectObject(Sender);
  // The surface has the keyboard, not the control on it: the design controls are not used here.
  if (DesignForm->CanFocus()) DesignForm->SetFocus();
}

void TfrmMain::ComponentListClick(TObject*) {
  if (TComponent* component = lstComponents->GetSelectedComponent()) SelectObject(component);
}

void TfrmMain::MultiSelectClick(TObject*) {
  grdProperties->SetMultiSelect(chkMultiSelect->GetChecked());
  SelectionChanged();
}

void TfrmMain::SelectNoneClick(TObject*) { SelectObject(nullptr); }

void TfrmMain::DeleteClick(TObject*) {
  const std::vector<TObject*> selected = SelectedObjects();
  if (selected.empty()) return;
  // What is spared leaves the selection for the deletion and comes back afterwards.
  std::vector<TObject*> spared;
  std::vector<std::string> reasons;
  for (TObject* object : selected) {
    const std::string reason = SpareReason(object);
    if (reason.empty()) continue;
    spared.push_back(object);
    const auto* component = As<TComponent>(object);
    reasons.push_back((component != nullptr ? component->GetName() : object->ClassName()) + " (" + reason + ")");
  }
  const bool multiSelect = grdProperties->GetMultiSelect();
  grdProperties->SetMultiSelect(true);
  for (TObject* object : spared) grdProperties->SetCurrentObject(object);
  grdProperties->DeleteSelectedObjects();
  for (TObject* object : spared) grdProperties->SetCurrentObject(object);
  grdProperties->SetMultiSelect(multiSelect);
  SelectionChanged();
  if (!reasons.empty()) lblProtected->SetCaption("Not deleted: " + JoinNames(reasons));
}

std::string TfrmMain::SpareReason(const TObject* AObject) const {
  // The host's own surface stays whatever its Tag says.
  if (AObject == DesignForm) return "the design form itself";
  if (const auto* component = As<TComponent>(AObject); component != nullptr && component->GetTag() == 1)
    return "protected by Tag 1";
  // A container takes its children along, so one that holds a protected component stays as well.
  if (HoldsProtected(As<TWinControl>(AObject))) return "holds a protected component";
  return {};
}

void TfrmMain::CMDialogKey(TMessage& Message) {
  const TShiftState shift = KeyDataToShiftState(Message.LParam);
  if (Message.WParam != VK_TAB || !shift.Contains(ssCtrl)) {
    TForm::CMDialogKey(Message);
    return;
  }
  Message.Result = 1;
  TWinControl* from = GetActiveControl();
  if (DesignForm->ContainsControl(from)) from = DesignForm;
  TWinControl* next = from;
  do {
    next = FindNextControl(next, !shift.Contains(ssShift), true, false);
  } while (next != nullptr && next != DesignForm && next != from && DesignForm->ContainsControl(next));
  if (next != nullptr && next != from) next->SetFocus();
}

void TfrmMain::HostKeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key != VK_DELETE || !Shift.Empty()) return;
  const TWinControl* focused = GetActiveControl();
  if (focused == nullptr || (focused != lstComponents && !DesignForm->ContainsControl(focused))) return;
  Key = 0;
  DeleteClick(this);
}

bool TfrmMain::HoldsProtected(const TWinControl* AContainer) {
  if (AContainer == nullptr) return false;
  for (int i = 0; i < AContainer->ControlCount(); ++i) {
    const TControl* child = AContainer->Controls(i);
    if (child->GetTag() == 1 || HoldsProtected(As<TWinControl>(child))) return true;
  }
  return false;
}

std::vector<TObject*> TfrmMain::SelectedObjects() const {
  TList list;
  grdProperties->GetAllSelectedObjects(&list);
  std::vector<TObject*> objects;
  for (int i = 0; i < list.Count(); ++i) objects.push_back(static_cast<TObject*>(list.Get(i)));
  return objects;
}

void TfrmMain::MoveRightClick(TObject*) {
  for (TObject* object : SelectedObjects()) {
    if (auto* control = As<TControl>(object)) control->SetLeft(control->GetLeft() + kMoveStep);
  }
  // The grid reads the objects again only when it refreshes.
  grdProperties->Refresh();
}

void TfrmMain::GridGetCompInstances(TObject*, TCompList* AList) { AList->Add(DesignForm); }

void TfrmMain::GridGetStringsForProp(TObject*, TCustomStringPropertyValue* APV, TStrings* AStrings) {
  AddSuggestions(APV->GetPropName(), AStrings);
}

void TfrmMain::GridCurrentObjectChange(TObject*) { SelectionChanged(); }

void TfrmMain::SelectionChanged() {
  const std::vector<TObject*> selected = SelectedObjects();
  lblStatus->SetCaption(SelectionText(selected));
  lstComponents->UpdateNames();
  lstComponents->SelectComponent(selected.empty() ? nullptr : As<TComponent>(selected.front()));
  lblProtected->SetCaption("Protected by Tag 1, never deleted: " +
                           JoinNames(DesignForm->ProtectedNames()));
}

}  // namespace zedra
