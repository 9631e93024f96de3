#include "demo/mainform.h"

#include <algorithm>
#include <optional>

#include "demo/componentsview.h"
#include "demo/designform.h"
#include "demo/suggestions.h"
#include "design/untDesignFile.h"
#include "grid/untPropertyGrid.h"
#include "model/untProp.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "selection/untBlocks.h"
#include "selection/untHistory.h"
#include "selection/untPGData.h"
#include "selection/untSurface.h"

#include <filesystem>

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

constexpr const char* kDesignFilter = "Zedra designs (*.json)|*.json|All files|*";

TPopupMenu* MakeMenu(TComponent* AOwner, const char* AName,
                     std::initializer_list<std::pair<const char*, TNotifyEvent>> AItems) {
  auto* menu = new TPopupMenu(AOwner);
  menu->SetName(AName);
  menu->SetAutoPopup(false);
  for (const auto& [caption, onClick] : AItems) {
    auto* item = new TMenuItem(nullptr);
    item->SetCaption(caption);
    item->OnClick = onClick;
    menu->GetItems()->Add(item);
  }
  return menu;
}

// Opens AMenu below AButton, as a menu bar's menu opens.
void DropDown(TPopupMenu* AMenu, const TButton* AButton) {
  const TPoint at = AButton->ClientToScreen(Point(0, AButton->GetHeight()));
  AMenu->Popup(at.X, at.Y);
}

TRect UnionOf(const TRect& A, const TRect& B) {
  return Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
              std::max(A.Bottom, B.Bottom));
}

// "Left 96, Top 56, Width 260, Height 23".
std::string BoundsText(const TRect& R) {
  return "Left " + std::to_string(R.Left) + ", Top " + std::to_string(R.Top) + ", Width " +
         std::to_string(R.Width()) + ", Height " + std::to_string(R.Height());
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
  // The design form is a design surface: its controls draw but leave the mouse to the handles.
  DesignForm->SetDesigning(true);
  TPGDataList* selection = grdProperties->DataList.get();
  gridUpdate_ = selection->OnGridUpdate;
  selection->OnGridUpdate = TNotifyEvent::Of<&TfrmMain::SelectionUpdated>(this);
  selection->OnFramesChanged = TNotifyEvent::Of<&TfrmMain::FramesChanged>(this);
  lstComponents->SetRoot(DesignForm);
  MakeSurface();
  GetHistory()->SetActive(true);
  GetHistory()->OnChange = TNotifyEvent::Of<&TfrmMain::HistoryChanged>(this);
  HistoryChanged(this);
  UpdateCaption();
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
  GetHistory()->OnChange = {};
  grdProperties->DataList->OnGridUpdate = gridUpdate_;
  grdProperties->DataList->OnFramesChanged = {};
  grdProperties->SetCurrentObject(nullptr);
}

TPGHistory* TfrmMain::GetHistory() const { return grdProperties->DataList->GetHistory(); }

const std::string& TfrmMain::GetStatusText() const { return lblStatus->GetCaption(); }
const std::string& TfrmMain::GetNoteText() const { return lblProtected->GetCaption(); }

const std::string& TfrmMain::GetBoundsText() const { return lblBounds->GetCaption(); }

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
  btnUndo = AddCommand("btnUndo", "&Undo", TNotifyEvent::Of<&TfrmMain::UndoClick>(this));
  btnRedo = AddCommand("btnRedo", "Red&o", TNotifyEvent::Of<&TfrmMain::RedoClick>(this));
  btnFile = AddCommand("btnFile", "&File", TNotifyEvent::Of<&TfrmMain::FileClick>(this));
  btnEdit = AddCommand("btnEdit", "&Edit", TNotifyEvent::Of<&TfrmMain::EditClick>(this));
  pmFile = MakeMenu(this, "pmFileMenu",
                    {{"New", TNotifyEvent::Of<&TfrmMain::NewClick>(this)},
                     {"Open...", TNotifyEvent::Of<&TfrmMain::OpenClick>(this)},
                     {"Save", TNotifyEvent::Of<&TfrmMain::SaveClick>(this)},
                     {"Save As...", TNotifyEvent::Of<&TfrmMain::SaveAsClick>(this)}});
  pmEdit = MakeMenu(this, "pmEditMenu",
                    {{"Copy", TNotifyEvent::Of<&TfrmMain::CopyClick>(this)},
                     {"Cut", TNotifyEvent::Of<&TfrmMain::CutClick>(this)},
                     {"Paste", TNotifyEvent::Of<&TfrmMain::PasteClick>(this)}});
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
  DesignForm->CreateSample();
  PlaceDesignForm();
}

void TfrmMain::MakeSurface() {
  delete Surface;
  Surface = new TPGDesignSurface(this, DesignForm, grdProperties->DataList.get());
}

void TfrmMain::PlaceDesignForm() {
  DesignForm->SetParent(pnlDesignArea);
  DesignForm->SetLeft(24);
  DesignForm->SetTop(24);
  // The design surface takes the keyboard (Ctrl+Tab, a click), so that Delete can reach it.
  DesignForm->SetTabStop(true);
}

void TfrmMain::ReplaceDesign(std::unique_ptr<TComponent> ADesign) {
  if (TComponent* other = FindComponent(ADesign->GetName()); other != nullptr && other != DesignForm)
    throw EDesignError("The design's name " + ADesign->GetName() + " belongs to a part of this window");
  SelectObject(nullptr);
  lstComponents->SetRoot(nullptr);
  // The old form goes first: the new one takes its name among this window's components.
  delete DesignForm;
  DesignForm = static_cast<TDesignForm*>(ADesign.release());
  InsertComponent(DesignForm);
  PlaceDesignForm();
  BindDesignClicks();
  // A design surface, as the old form was: its controls leave the mouse to the handles.
  DesignForm->SetDesigning(true);
  MakeSurface();
  // Another design: nothing of the old one can be undone.
  GetHistory()->Clear();
  lstComponents->SetRoot(DesignForm);
  SelectObject(DesignForm);
}

void TfrmMain::SetModified(bool Value) {
  modified_ = Value;
  UpdateCaption();
}

std::string TfrmMain::ShortFileName() const { return std::filesystem::path(fileName_).filename().string(); }

void TfrmMain::UpdateCaption() {
  const std::string name = fileName_.empty() ? "untitled design" : ShortFileName();
  SetCaption("Zedra demo: " + name + (modified_ ? " *" : ""));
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
  lblBounds = new TLabel(this);
  lblBounds->SetName("lblBounds");
  lblBounds->SetParent(pnlStatus);
  lblBounds->SetLeft(250);
  lblBounds->SetTop(4);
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
  const TMouseEvent press = TMouseEvent::Of<&TfrmMain::DesignControlMouseDown>(this);
  std::vector<TControl*> controls{DesignForm};
  for (int i = 0; i < DesignForm->ComponentCount(); ++i)
    if (auto* control = As<TControl>(DesignForm->Components(i))) controls.push_back(control);
  for (TControl* control : controls) {
    // A control bound already keeps its events: a selected one's belong to its handles now.
    if (control->OnClick) continue;
    control->OnClick = select;
    control->OnMouseDown = press;
  }
}

void TfrmMain::RegisterDesignClasses() {
  // An opened design's root is a design form.
  RegisterClass(TDesignForm::StaticClass());
  for (int i = 0; i < DesignForm->ComponentCount(); ++i) RegisterClass(DesignForm->Components(i)->ClassType());
}

void TfrmMain::DesignControlClick(TObject* Sender) {
  SelectObject(Sender);
  // The surface has the keyboard, not the control on it: the design controls are not used here.
  if (DesignForm->CanFocus()) DesignForm->SetFocus();
}

void TfrmMain::DesignControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  // In multi-select mode the click adds the control. Otherwise the press selects it and hands
  // itself on to the new handles, so that one press, move and release drags it, as in a designer.
  if (grdProperties->GetMultiSelect()) return;
  DesignControlClick(Sender);
  const int index = grdProperties->DataList->IsObjectInList(Sender);
  if (index >= 0) grdProperties->DataList->Items(index)->GetBlocks()->ControlMouseDown(Sender, Button, Shift, X, Y);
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
  if (SelectedObjects().empty()) return;
  const TSelectionSplit split = SplitSelection();
  // What is spared leaves the selection for the deletion and comes back afterwards.
  {
    // One step: undo makes them again, with their children and the references to them.
    TPGHistoryRecord step(GetHistory(), "Delete");
    grdProperties->DataList->WatchDeletion(step, split.Going);
    const bool multiSelect = grdProperties->GetMultiSelect();
    grdProperties->SetMultiSelect(true);
    for (TObject* object : split.Spared) grdProperties->SetCurrentObject(object);
    grdProperties->DeleteSelectedObjects();
    for (TObject* object : split.Spared) grdProperties->SetCurrentObject(object);
    grdProperties->SetMultiSelect(multiSelect);
  }
  if (!split.Going.empty()) SetModified(true);
  SelectionChanged();
  if (!split.Notes.empty()) lblProtected->SetCaption("Not deleted: " + JoinNames(split.Notes));
}

TfrmMain::TSelectionSplit TfrmMain::SplitSelection() const {
  TSelectionSplit split;
  for (TObject* object : SelectedObjects()) {
    const std::string reason = SpareReason(object);
    auto* component = As<TComponent>(object);
    if (reason.empty()) {
      if (component != nullptr) split.Going.push_back(component);
      continue;
    }
    split.Spared.push_back(object);
    split.Notes.push_back((component != nullptr ? component->GetName() : object->ClassName()) + " (" + reason + ")");
  }
  return split;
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
  if (Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) && (Key == 'Z' || Key == 'Y')) {
    const bool redo = Key == 'Y' || Shift.Contains(ssShift);
    Key = 0;
    if (redo) RedoClick(this);
    else UndoClick(this);
    return;
  }
  const TWinControl* focused = GetActiveControl();
  const bool onSurface = focused != nullptr && DesignForm->ContainsControl(focused);
  if (Key == VK_DELETE && Shift.Empty() && (onSurface || (focused != nullptr && focused == lstComponents))) {
    Key = 0;
    DeleteClick(this);
    return;
  }
  if (onSurface && Surface->KeyDown(Key, Shift)) {
    Key = 0;
    return;
  }
  if (!onSurface || Shift != TShiftState{ssCtrl}) return;
  const Word key = Key;
  if (key == 'C' || key == 'X' || key == 'V') Key = 0;
  if (key == 'C') CopyClick(this);
  else if (key == 'X') CutClick(this);
  else if (key == 'V') PasteClick(this);
}

void TfrmMain::FileClick(TObject*) { DropDown(pmFile, btnFile); }
void TfrmMain::EditClick(TObject*) { DropDown(pmEdit, btnEdit); }

void TfrmMain::NewClick(TObject*) {
  if (!ChangesSettled()) return;
  ReplaceDesign(std::make_unique<TDesignForm>(nullptr));
  fileName_.clear();
  SetModified(false);
}

void TfrmMain::OpenClick(TObject*) {
  if (!ChangesSettled()) return;
  TOpenDialog dialog(nullptr);
  dialog.SetFilter(kDesignFilter);
  dialog.SetDefaultExt("json");
  dialog.SetOptions(dialog.GetOptions() + TOpenOptions{ofFileMustExist});
  if (!dialog.Execute()) return;
  // The design on screen stays until the file's design is whole.
  ReplaceDesign(LoadDesignFromFile(dialog.GetFileName(), TDesignForm::StaticClass()));
  fileName_ = dialog.GetFileName();
  SetModified(false);
}

void TfrmMain::SaveClick(TObject* Sender) {
  if (fileName_.empty()) SaveAsClick(Sender);
  else SaveTo(fileName_);
}

void TfrmMain::SaveAsClick(TObject*) {
  TSaveDialog dialog(nullptr);
  dialog.SetFilter(kDesignFilter);
  dialog.SetDefaultExt("json");
  dialog.SetFileName(fileName_);
  dialog.SetOptions(dialog.GetOptions() + TOpenOptions{ofOverwritePrompt});
  if (dialog.Execute()) SaveTo(dialog.GetFileName());
}

void TfrmMain::SaveTo(const std::string& AFileName) {
  SaveDesignToFile(DesignForm, AFileName);
  fileName_ = AFileName;
  SetModified(false);
}

bool TfrmMain::ChangesSettled() {
  if (!modified_) return true;
  const std::string name = fileName_.empty() ? "the design" : ShortFileName();
  switch (MessageDlg("Save changes to " + name + "?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0)) {
    case mrYes:
      SaveClick(this);
      return !modified_;
    case mrNo: return true;
    default: return false;
  }
}

bool TfrmMain::CloseQuery() { return TForm::CloseQuery() && ChangesSettled(); }

void TfrmMain::CopyClick(TObject*) {
  std::vector<TComponent*> components;
  for (TObject* object : SelectedObjects())
    if (auto* component = As<TComponent>(object)) components.push_back(component);
  clipboard_.Copy(DesignForm, components);
}

void TfrmMain::CutClick(TObject*) {
  const TSelectionSplit split = SplitSelection();
  {
    // One step, as a deletion: undo puts back what went to the clipboard.
    TPGHistoryRecord step(GetHistory(), "Cut");
    grdProperties->DataList->WatchDeletion(step, split.Going);
    if (clipboard_.Cut(DesignForm, split.Going) > 0) SetModified(true);
  }
  SelectionChanged();
  if (!split.Notes.empty()) lblProtected->SetCaption("Not cut: " + JoinNames(split.Notes));
}

void TfrmMain::PasteClick(TObject*) {
  const std::vector<TComponent*> pasted = clipboard_.Paste(DesignForm, PasteParent());
  if (pasted.empty()) return;
  {
    TPGHistoryRecord step(GetHistory(), "Paste");
    step.WatchCreation(pasted);
  }
  BindDesignClicks();
  lstComponents->SetRoot(DesignForm);
  SetModified(true);
  SelectObject(pasted.front());
}

TWinControl* TfrmMain::PasteParent() const {
  const std::vector<TObject*> selected = SelectedObjects();
  auto* control = selected.empty() ? nullptr : As<TControl>(selected.front());
  if (control == nullptr || (control != DesignForm && control->GetOwner() != DesignForm)) return DesignForm;
  auto* container = As<TWinControl>(control);
  if (container != nullptr && container->GetControlStyle().Contains(csAcceptsControls)) return container;
  return control == DesignForm ? DesignForm : control->GetParent();
}

void TfrmMain::UndoClick(TObject*) { GetHistory()->Undo(); }
void TfrmMain::RedoClick(TObject*) { GetHistory()->Redo(); }

void TfrmMain::HistoryChanged(TObject*) {
  BindDesignClicks();
  Surface->HookContainers();
  lstComponents->SetRoot(DesignForm);
  SelectionChanged();
  btnUndo->SetEnabled(GetHistory()->CanUndo());
  btnRedo->SetEnabled(GetHistory()->CanRedo());
}

bool TfrmMain::HoldsProtected(const TWinControl* AContainer) const {
  if (AContainer == nullptr) return false;
  for (int i = 0; i < AContainer->ControlCount(); ++i) {
    const TControl* child = AContainer->Controls(i);
    // Grab handles lie among the children too; their Tag is their number.
    if (child->GetOwner() != DesignForm) continue;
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
  SetModified(true);
  grdProperties->DataList->PlaceBlocks();
  UpdateBoundsText();
  // The grid reads the objects again only when it refreshes.
  grdProperties->Refresh();
}

void TfrmMain::GridGetCompInstances(TObject*, TCompList* AList) { AList->Add(DesignForm); }

void TfrmMain::GridGetStringsForProp(TObject*, TCustomStringPropertyValue* APV, TStrings* AStrings) {
  AddSuggestions(APV->GetPropName(), AStrings);
}

void TfrmMain::GridCurrentObjectChange(TObject*) {
  SetModified(true);
  SelectionChanged();
}

void TfrmMain::SelectionUpdated(TObject* Sender) {
  gridUpdate_(Sender);
  SelectionChanged();
}

void TfrmMain::FramesChanged(TObject*) { UpdateBoundsText(); }

void TfrmMain::UpdateBoundsText() {
  const TPGDataList* selection = grdProperties->DataList.get();
  std::optional<TRect> all;
  for (int i = 0; i < selection->Count(); ++i) {
    const TBlocks* blocks = selection->Items(i)->GetBlocks();
    const TControl* control = blocks->GetCurrentObject();
    if (control == nullptr || control->GetParent() == nullptr) continue;
    // Each frame lies in its control's parent; the line speaks in the design form's coordinates.
    const TRect r = blocks->GetDragRect();
    const TPoint topLeft = DesignForm->ScreenToClient(control->GetParent()->ClientToScreen({r.Left, r.Top}));
    const TRect here = Bounds(topLeft.X, topLeft.Y, r.Right - r.Left, r.Bottom - r.Top);
    all = all ? UnionOf(*all, here) : here;
  }
  lblBounds->SetCaption(all ? BoundsText(*all) : std::string());
}

void TfrmMain::SelectionChanged() {
  const std::vector<TObject*> selected = SelectedObjects();
  lblStatus->SetCaption(SelectionText(selected));
  UpdateBoundsText();
  lstComponents->UpdateNames();
  lstComponents->SelectComponent(selected.empty() ? nullptr : As<TComponent>(selected.front()));
  lblProtected->SetCaption("Protected by Tag 1, never deleted: " +
                           JoinNames(DesignForm->ProtectedNames()));
}

}  // namespace zedra
