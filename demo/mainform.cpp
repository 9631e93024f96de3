/*
 * Builds a main window that shows a design form beside a property grid and keeps both in step with
 * a component list and a status line. The grid's DataList holds the selection and the undo history
 * that the window's commands share. Clicks, keys and commands change the selection or the design,
 * and SelectionChanged then rewrites the status line and the list. The design can be replaced
 * while the window lives: selection, history and surface let go of the old form before it is
 * deleted, and the new one is then bound and hooked in the same way.
 */
#include "demo/mainform.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "demo/componentsview.h"
#include "demo/designform.h"
#include "demo/gridoptions.h"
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
  // ASize is the width of a bar at the side and the height of any other. An alClient bar can pass
  // 0, since its size comes from the space that is left.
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

// A single component shows its name and class, as in "1 object selected: btnOk (TButton)"; an
// object that is no component has no name to show, so only its class follows.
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
  // The menu opens only through DropDown, not by itself on a right click.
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

// The smallest rectangle that holds both: (50, 65, 150, 90) and (20, 70, 60, 120) give (20, 65,
// 150, 120).
TRect UnionOf(const TRect& A, const TRect& B) {
  return Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
              std::max(A.Bottom, B.Bottom));
}

// "Left 96, Top 56, Width 260, Height 23".
std::string BoundsText(const TRect& R) {
  return "Left " + std::to_string(R.Left) + ", Top " + std::to_string(R.Top) + ", Width " +
         std::to_string(R.Width()) + ", Height " + std::to_string(R.Height());
}

// The separator goes before each name but the first, so two names give "a, b"; an empty list gives
// "(none)".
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
  SetClientHeight(680);
  // Alignment waits until every bar exists, so that the bars are laid out together and not once
  // for each new control.
  DisableAlign();
  CreateCommands();
  CreateStatusLine();
  CreateInspector();
  CreateDesignArea();
  EnableAlign();
  // Runs before the first selection, because the events of a selected control belong to its
  // handles.
  BindDesignClicks();
  RegisterDesignClasses();
  MapDemoCategories(designForm_);
  // The design form is a design surface: its controls draw but leave the mouse to the handles.
  designForm_->SetDesigning(true);
  TPGDataList* selection = grdProperties_->DataList.get();
  // The handler found here is kept before it is replaced: SelectionUpdated calls it first, and the
  // destructor puts it back.
  gridUpdate_ = selection->OnGridUpdate;
  selection->OnGridUpdate = TNotifyEvent::Of<&TfrmMain::SelectionUpdated>(this);
  selection->OnFramesChanged = TNotifyEvent::Of<&TfrmMain::FramesChanged>(this);
  lstComponents_->SetRoot(designForm_);
  MakeSurface();
  GetHistory()->SetActive(true);
  GetHistory()->OnChange = TNotifyEvent::Of<&TfrmMain::HistoryChanged>(this);
  // Called by hand once, so that the Undo and Redo buttons start in the right state. It needs the
  // surface and the design form, which exist by now.
  HistoryChanged(this);
  UpdateCaption();
  SetKeyPreview(true);
  OnKeyDown = TKeyEvent::Of<&TfrmMain::HostKeyDown>(this);
  // Start with a selection, so that the grid shows properties from the first moment on.
  SelectObject(designForm_->FindComponent("edtName"));
  // The first view shows what the options add: a sub-object's rows and a described property.
  grdProperties_->SetPropertyExpanded("Font", true);
  grdProperties_->SetRow(grdProperties_->RowOfProperty("Text"));
}

TfrmMain::~TfrmMain() {
  // The selection and the grid's ties to this window go first, while every control still exists.
  grdProperties_->PGGetCompInstances = {};
  grdProperties_->PGGetStringsForProp = {};
  grdProperties_->PGCurrentObjectChange = {};
  grdProperties_->PGGetDescription = {};
  GetHistory()->OnChange = {};
  // The earlier handler returns instead of an empty one, so that the grid still follows the
  // deselection below while this window no longer hears of it.
  grdProperties_->DataList->OnGridUpdate = gridUpdate_;
  grdProperties_->DataList->OnFramesChanged = {};
  grdProperties_->SetCurrentObject(nullptr);
  delete std::exchange(surface_, nullptr);
}

// The history belongs to the grid's selection list, so the commands here and the grid work on the
// same steps.
TPGHistory* TfrmMain::GetHistory() const { return grdProperties_->DataList->GetHistory(); }

const std::string& TfrmMain::GetStatusText() const { return lblStatus_->GetCaption(); }
const std::string& TfrmMain::GetNoteText() const { return lblProtected_->GetCaption(); }

const std::string& TfrmMain::GetBoundsText() const { return lblBounds_->GetCaption(); }

TButton* TfrmMain::AddCommand(const std::string& Name, const std::string& Caption,
                              TNotifyEvent OnClick) {
  auto* button = new TButton(this);
  button->SetName(Name);
  button->SetParent(pnlCommands_);
  button->SetCaption(Caption);
  button->SetBounds(nextCommandLeft_, 8, kCommandWidth, 25);
  button->OnClick = OnClick;
  // nextCommandLeft_ is the running left edge of the bar, so the order of the calls is the order
  // of the buttons. Each takes 92 and a gap of 6: after a button at 132 the next one starts at
  // 230.
  nextCommandLeft_ += kCommandWidth + 6;
  return button;
}

// The one way in which the window itself selects; null clears the selection. The labels and the
// list are refreshed here, whether or not the grid reports the change.
void TfrmMain::SelectObject(TObject* AObject) {
  grdProperties_->SetCurrentObject(AObject);
  SelectionChanged();
}

void TfrmMain::CreateCommands() {
  pnlCommands_ = MakeBar(this, this, "pnlCommands", alTop, 41);
  chkMultiSelect_ = new TCheckBox(this);
  chkMultiSelect_->SetName("chkMultiSelect");
  chkMultiSelect_->SetParent(pnlCommands_);
  // The letters marked by & on this bar are M, S, D, R, U, O, F and E. They differ, so that each
  // Alt shortcut means one command; a new caption needs a free letter.
  chkMultiSelect_->SetCaption("&Multi select");
  chkMultiSelect_->SetBounds(nextCommandLeft_ + 4, 10, 104, 20);
  chkMultiSelect_->OnClick = TNotifyEvent::Of<&TfrmMain::MultiSelectClick>(this);
  // The box starts 4 in and is 104 wide, so a step of 116 leaves a gap of 8 before the first
  // button.
  nextCommandLeft_ += 116;
  btnSelectNone_ = AddCommand("btnSelectNone", "&Select none",
                             TNotifyEvent::Of<&TfrmMain::SelectNoneClick>(this));
  btnDelete_ = AddCommand("btnDelete", "&Delete", TNotifyEvent::Of<&TfrmMain::DeleteClick>(this));
  btnMoveRight_ = AddCommand("btnMoveRight", "Move &right",
                            TNotifyEvent::Of<&TfrmMain::MoveRightClick>(this));
  btnUndo_ = AddCommand("btnUndo", "&Undo", TNotifyEvent::Of<&TfrmMain::UndoClick>(this));
  btnRedo_ = AddCommand("btnRedo", "Red&o", TNotifyEvent::Of<&TfrmMain::RedoClick>(this));
  btnFile_ = AddCommand("btnFile", "&File", TNotifyEvent::Of<&TfrmMain::FileClick>(this));
  btnEdit_ = AddCommand("btnEdit", "&Edit", TNotifyEvent::Of<&TfrmMain::EditClick>(this));
  pmFile_ = MakeMenu(this, "pmFileMenu",
                    {{"New", TNotifyEvent::Of<&TfrmMain::NewClick>(this)},
                     {"Open...", TNotifyEvent::Of<&TfrmMain::OpenClick>(this)},
                     {"Save", TNotifyEvent::Of<&TfrmMain::SaveClick>(this)},
                     {"Save As...", TNotifyEvent::Of<&TfrmMain::SaveAsClick>(this)}});
  pmEdit_ = MakeMenu(this, "pmEditMenu",
                    {{"Copy", TNotifyEvent::Of<&TfrmMain::CopyClick>(this)},
                     {"Cut", TNotifyEvent::Of<&TfrmMain::CutClick>(this)},
                     {"Paste", TNotifyEvent::Of<&TfrmMain::PasteClick>(this)}});
}

void TfrmMain::CreateInspector() {
  pnlInspector_ = MakeBar(this, this, "pnlInspector", alRight, kInspectorWidth);
  pnlInspector_->SetBorderWidth(6);
  MakeTitle(this, pnlInspector_, "lblComponents", "Components of the design form", 0);
  lstComponents_ = new TComponentsView(this);
  lstComponents_->SetName("lstComponents");
  lstComponents_->SetParent(pnlInspector_);
  // The tops 0, 20 and 200 only set the order of the top-aligned controls: heading, list, second
  // heading. Alignment then gives them their real places.
  lstComponents_->SetBounds(0, 20, 0, 150);
  lstComponents_->SetAlign(alTop);
  lstComponents_->OnClick = TNotifyEvent::Of<&TfrmMain::ComponentListClick>(this);
  MakeTitle(this, pnlInspector_, "lblProperties", "Properties", 200);

  // The grid must exist before the options panel, whose constructor turns the options on in it.
  grdProperties_ = new TPropertyGrid(this);
  grdProperties_->SetName("grdProperties");
  grdProperties_->SetParent(pnlInspector_);
  grdProperties_->SetAlign(alClient);
  grdProperties_->SetColWidths(0, 140);
  // The second column gets 380 - 140 - 40 = 200, which leaves 40 of the inspector's width for what
  // surrounds the columns.
  grdProperties_->SetColWidths(1, kInspectorWidth - 140 - 40);
  grdProperties_->PGGetCompInstances = TPGGetCompInstances::Of<&TfrmMain::GridGetCompInstances>(this);
  grdProperties_->PGGetStringsForProp =
      TPGGetStringsForProp::Of<&TfrmMain::GridGetStringsForProp>(this);
  grdProperties_->PGCurrentObjectChange =
      TNotifyEvent::Of<&TfrmMain::GridCurrentObjectChange>(this);
  grdProperties_->PGGetDescription = TPGGetDescription::Of<&TfrmMain::GridGetDescription>(this);
  // Every option of the grid, each with a check box that turns it off and on.
  pnlGridOptions_ = new TGridOptionsPanel(this, grdProperties_);
  pnlGridOptions_->SetName("pnlGridOptions");
  pnlGridOptions_->SetParent(pnlInspector_);
  pnlGridOptions_->SetAlign(alBottom);

  // Placed left of the inspector, so that it sizes the inspector against the design area.
  splInspector_ = new TSplitter(this);
  splInspector_->SetName("splInspector");
  splInspector_->SetParent(this);
  // With a client width of 1000 this is 1000 - 380 - 6 = 614, just left of the inspector's edge at
  // 620, so the splitter docks on that side of it.
  splInspector_->SetLeft(GetClientWidth() - kInspectorWidth - 6);
  splInspector_->SetWidth(6);
  splInspector_->SetAlign(alRight);
}

void TfrmMain::CreateDesignArea() {
  pnlDesignArea_ = MakeBar(this, this, "pnlDesignArea", alClient, 0);
  pnlDesignArea_->SetColor(clAppWorkSpace);
  designForm_ = new TDesignForm(this);
  designForm_->CreateSample();
  PlaceDesignForm();
}

// The surface is tied to one design form, so each new form needs a new surface. Deleting a null
// pointer does nothing, which covers the first call.
void TfrmMain::MakeSurface() {
  delete surface_;
  surface_ = new TPGDesignSurface(this, designForm_, grdProperties_->DataList.get());
}

// Used for the first form and for each replacement, so an opened design shows at 24, 24 whatever
// position it was saved with.
void TfrmMain::PlaceDesignForm() {
  designForm_->SetParent(pnlDesignArea_);
  designForm_->SetLeft(24);
  designForm_->SetTop(24);
  // The design surface takes the keyboard (Ctrl+Tab, a click), so that Delete can reach it.
  designForm_->SetTabStop(true);
}

void TfrmMain::ReplaceDesign(std::unique_ptr<TComponent> ADesign) {
  // Checked before anything is touched: on a clash the exception leaves the present design as it
  // was, and ADesign frees the new one. The present form's own name is no clash, since that form
  // is about to go.
  if (TComponent* other = FindComponent(ADesign->GetName()); other != nullptr && other != designForm_)
    throw EDesignError("The design's name " + ADesign->GetName() + " belongs to a part of this window");
  SelectObject(nullptr);
  // Another design: nothing of the old one can be undone, and no step may hear its components go.
  GetHistory()->Clear();
  lstComponents_->SetRoot(nullptr);
  // The surface's hooks lie on the old form's containers: it goes before them.
  delete std::exchange(surface_, nullptr);
  // The old form goes first: the new one takes its name among this window's components. While it
  // goes, nothing may take it for a design form any more.
  delete std::exchange(designForm_, nullptr);
  // From here the window owns the form, through InsertComponent, and no longer the unique pointer.
  // The cast needs ADesign to be a TDesignForm, which NewClick creates and OpenClick asks the
  // loader for.
  designForm_ = static_cast<TDesignForm*>(ADesign.release());
  InsertComponent(designForm_);
  PlaceDesignForm();
  BindDesignClicks();
  // A design surface, as the old form was: its controls leave the mouse to the handles.
  designForm_->SetDesigning(true);
  MakeSurface();
  lstComponents_->SetRoot(designForm_);
  SelectObject(designForm_);
}

void TfrmMain::SetModified(bool Value) {
  modified_ = Value;
  UpdateCaption();
}

std::string TfrmMain::ShortFileName() const { return std::filesystem::path(fileName_).filename().string(); }

// A changed design in /tmp/card.json shows as "Zedra demo: card.json *"; without a file the name
// is "untitled design".
void TfrmMain::UpdateCaption() {
  const std::string name = fileName_.empty() ? "untitled design" : ShortFileName();
  SetCaption("Zedra demo: " + name + (modified_ ? " *" : ""));
}

void TfrmMain::CreateStatusLine() {
  pnlStatus_ = MakeBar(this, this, "pnlStatus", alBottom, 24);
  pnlStatus_->SetBevelOuter(bvLowered);
  pnlStatus_->SetBorderWidth(4);
  lblStatus_ = new TLabel(this);
  lblStatus_->SetName("lblStatus");
  lblStatus_->SetParent(pnlStatus_);
  lblStatus_->SetLeft(8);
  lblStatus_->SetTop(4);
  lblBounds_ = new TLabel(this);
  lblBounds_->SetName("lblBounds");
  lblBounds_->SetParent(pnlStatus_);
  lblBounds_->SetLeft(250);
  lblBounds_->SetTop(4);
  lblProtected_ = new TLabel(this);
  lblProtected_->SetName("lblProtected");
  lblProtected_->SetParent(pnlStatus_);
  // Right alignment needs a fixed width to align in, so the label must not shrink to its text.
  lblProtected_->SetAutoSize(false);
  lblProtected_->SetAlignment(taRightJustify);
  lblProtected_->SetBounds(0, 4, 500, 15);
  lblProtected_->SetAlign(alRight);
}

// May run again at any time, and does after a paste, an undo or a redo: only controls without a
// click handler are bound. The form itself is in the list too, so a click on its empty area
// selects it.
void TfrmMain::BindDesignClicks() {
  const TNotifyEvent select = TNotifyEvent::Of<&TfrmMain::DesignControlClick>(this);
  const TMouseEvent press = TMouseEvent::Of<&TfrmMain::DesignControlMouseDown>(this);
  std::vector<TControl*> controls{designForm_};
  for (int i = 0; i < designForm_->ComponentCount(); ++i)
    if (auto* control = As<TControl>(designForm_->Components(i))) controls.push_back(control);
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
  // Runs on the sample card, so the classes of its components are the ones registered for designs
  // that are opened later.
  for (int i = 0; i < designForm_->ComponentCount(); ++i) RegisterClass(designForm_->Components(i)->ClassType());
}

void TfrmMain::DesignControlClick(TObject* Sender) {
  SelectObject(Sender);
  // The surface has the keyboard, not the control on it: the design controls are not used here.
  if (designForm_->CanFocus()) designForm_->SetFocus();
}

void TfrmMain::DesignControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  // In multi-select mode the click adds the control. Otherwise the press selects it and hands
  // itself on to the new handles, so that one press, move and release drags it, as in a designer.
  if (grdProperties_->GetMultiSelect()) return;
  DesignControlClick(Sender);
  // SelectObject has just made the handles, and they are found through the selection list; without
  // an entry there is nothing to pass the press to.
  const int index = grdProperties_->DataList->IsObjectInList(Sender);
  if (index >= 0) grdProperties_->DataList->Items(index)->GetBlocks()->ControlMouseDown(Sender, Button, Shift, X, Y);
}

// A click that hits no component leaves the selection alone.
void TfrmMain::ComponentListClick(TObject*) {
  if (TComponent* component = lstComponents_->GetSelectedComponent()) SelectObject(component);
}

void TfrmMain::MultiSelectClick(TObject*) {
  grdProperties_->SetMultiSelect(chkMultiSelect_->GetChecked());
  SelectionChanged();
}

void TfrmMain::SelectNoneClick(TObject*) { SelectObject(nullptr); }

void TfrmMain::DeleteClick(TObject*) {
  // With nothing selected, no empty "Delete" step gets into the history.
  if (SelectedObjects().empty()) return;
  const TSelectionSplit split = SplitSelection();
  // What is spared leaves the selection for the deletion and comes back afterwards.
  {
    // One step: undo makes them again, with their children and the references to them.
    TPGHistoryRecord step(GetHistory(), "Delete");
    // The step is told what will go while the components still exist; after the deletion there
    // would be nothing left to record.
    grdProperties_->DataList->WatchDeletion(step, split.Going);
    const bool multiSelect = grdProperties_->GetMultiSelect();
    // In multi-select mode SetCurrentObject takes out an object that is selected and adds one that
    // is not. The same loop therefore drops the spared objects before the deletion and restores
    // them after it, and the user's own mode comes back last.
    grdProperties_->SetMultiSelect(true);
    for (TObject* object : split.Spared) grdProperties_->SetCurrentObject(object);
    grdProperties_->DeleteSelectedObjects();
    for (TObject* object : split.Spared) grdProperties_->SetCurrentObject(object);
    grdProperties_->SetMultiSelect(multiSelect);
  }
  if (!split.Going.empty()) SetModified(true);
  SelectionChanged();
  // Comes after SelectionChanged, which writes its own text to this label and would wipe the note.
  if (!split.Notes.empty()) lblProtected_->SetCaption("Not deleted: " + JoinNames(split.Notes));
}

// Delete and Cut share this split. For a panel with Tag 0 around a button with Tag 1, the panel
// goes to Spared with the note "pnlCard (holds a protected component)", if pnlCard is its name.
TfrmMain::TSelectionSplit TfrmMain::SplitSelection() const {
  TSelectionSplit split;
  for (TObject* object : SelectedObjects()) {
    const std::string reason = SpareReason(object);
    auto* component = As<TComponent>(object);
    if (reason.empty()) {
      // Going takes components only, because the history and the clipboard work on those.
      if (component != nullptr) split.Going.push_back(component);
      continue;
    }
    split.Spared.push_back(object);
    split.Notes.push_back((component != nullptr ? component->GetName() : object->ClassName()) + " (" + reason + ")");
  }
  return split;
}

// An empty text means that the object may go; otherwise the first reason that applies is given, in
// the order of the tests.
std::string TfrmMain::SpareReason(const TObject* AObject) const {
  // The host's own surface stays whatever its Tag says.
  if (AObject == designForm_) return "the design form itself";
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
  // The key counts as handled even when the focus finds no other place to go.
  Message.Result = 1;
  TWinControl* from = GetActiveControl();
  // With the focus anywhere inside the design form, the search starts from the form as a whole, so
  // that one Ctrl+Tab leaves it.
  if (designForm_->ContainsControl(from)) from = designForm_;
  TWinControl* next = from;
  // Controls on the design form are stepped over, while the form itself is a valid stop. The test
  // against the starting point ends the loop when the search has gone all the way round.
  do {
    next = FindNextControl(next, !shift.Contains(ssShift), true, false);
  } while (next != nullptr && next != designForm_ && next != from && designForm_->ContainsControl(next));
  if (next != nullptr && next != from) next->SetFocus();
}

void TfrmMain::HostKeyDown(TObject*, Word& Key, TShiftState Shift) {
  // Works wherever the focus lies in the window. Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo. With
  // Alt held as well the key is left alone.
  if (Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) && (Key == 'Z' || Key == 'Y')) {
    const bool redo = Key == 'Y' || Shift.Contains(ssShift);
    // Clearing Key consumes it, so that the focused control does not act on the same press.
    Key = 0;
    if (redo) RedoClick(this);
    else UndoClick(this);
    return;
  }
  const TWinControl* focused = GetActiveControl();
  const bool onSurface = focused != nullptr && designForm_->ContainsControl(focused);
  // Delete counts only on the design surface or in the component list. In the grid it must keep
  // its meaning for the text being edited.
  if (Key == VK_DELETE && Shift.Empty() && (onSurface || (focused != nullptr && focused == lstComponents_))) {
    Key = 0;
    DeleteClick(this);
    return;
  }
  // The surface gets its keys before the clipboard shortcuts are tried, and what it handles goes
  // no further.
  if (onSurface && surface_->KeyDown(Key, Shift)) {
    Key = 0;
    return;
  }
  // The clipboard keys need Ctrl alone and the focus on the surface, so that Ctrl+C in the grid
  // still copies text.
  if (!onSurface || Shift != TShiftState{ssCtrl}) return;
  // Kept in a copy, because Key is cleared before the letter is compared again.
  const Word key = Key;
  if (key == 'C' || key == 'X' || key == 'V') Key = 0;
  if (key == 'C') CopyClick(this);
  else if (key == 'X') CutClick(this);
  else if (key == 'V') PasteClick(this);
}

void TfrmMain::FileClick(TObject*) { DropDown(pmFile_, btnFile_); }
void TfrmMain::EditClick(TObject*) { DropDown(pmEdit_, btnEdit_); }

void TfrmMain::NewClick(TObject*) {
  if (!ChangesSettled()) return;
  ReplaceDesign(std::make_unique<TDesignForm>(nullptr));
  fileName_.clear();
  // Comes last, so that a change reported while the designs are swapped does not leave the new one
  // marked as modified.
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
  // Set only after ReplaceDesign has succeeded: if loading or the name check throws, the window
  // keeps the old design together with its file name.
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
  // If saving throws, the two lines below do not run, so the design stays modified and keeps its
  // former file name.
  SaveDesignToFile(designForm_, AFileName);
  fileName_ = AFileName;
  SetModified(false);
}

// Tells whether the present design may be given up; New, Open and closing the window ask here
// first. False means that the caller must stop.
bool TfrmMain::ChangesSettled() {
  if (!modified_) return true;
  const std::string name = fileName_.empty() ? "the design" : ShortFileName();
  switch (MessageDlg("Save changes to " + name + "?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0)) {
    case mrYes:
      SaveClick(this);
      // Yes is not enough by itself: for a design without a file, SaveClick opens the Save As
      // dialog, and cancelling that leaves modified_ set, which stops the caller too.
      return !modified_;
    case mrNo: return true;
    default: return false;
  }
}

// The base class is asked first, so the user gets no question about saving when the window would
// stay open anyway.
bool TfrmMain::CloseQuery() { return TForm::CloseQuery() && ChangesSettled(); }

// Takes the selection without SplitSelection, since Tag 1 guards against removal and not against
// copying.
void TfrmMain::CopyClick(TObject*) {
  std::vector<TComponent*> components;
  for (TObject* object : SelectedObjects())
    if (auto* component = As<TComponent>(object)) components.push_back(component);
  clipboard_.Copy(designForm_, components);
}

void TfrmMain::CutClick(TObject*) {
  const TSelectionSplit split = SplitSelection();
  {
    // One step, as a deletion: undo puts back what went to the clipboard.
    TPGHistoryRecord step(GetHistory(), "Cut");
    grdProperties_->DataList->WatchDeletion(step, split.Going);
    // The design counts as modified only if something was really cut.
    if (clipboard_.Cut(designForm_, split.Going) > 0) SetModified(true);
  }
  SelectionChanged();
  if (!split.Notes.empty()) lblProtected_->SetCaption("Not cut: " + JoinNames(split.Notes));
}

void TfrmMain::PasteClick(TObject*) {
  // An empty result returns before a step is opened, so a paste that makes nothing leaves no trace
  // in the history.
  const std::vector<TComponent*> pasted = clipboard_.Paste(designForm_, PasteParent());
  if (pasted.empty()) return;
  {
    TPGHistoryRecord step(GetHistory(), "Paste");
    step.WatchCreation(pasted);
  }
  // The new controls have no handlers yet, and they must get them before SelectObject gives the
  // first one its handles.
  BindDesignClicks();
  lstComponents_->SetRoot(designForm_);
  SetModified(true);
  SelectObject(pasted.front());
}

// Pastes into a selected container, or beside a selected control that cannot hold others: with an
// edit selected on a panel, the panel is the parent.
TWinControl* TfrmMain::PasteParent() const {
  const std::vector<TObject*> selected = SelectedObjects();
  auto* control = selected.empty() ? nullptr : As<TControl>(selected.front());
  // Falls back to the form when nothing is selected, when the first object is not a control, or
  // when it is a control that the form does not own.
  if (control == nullptr || (control != designForm_ && control->GetOwner() != designForm_)) return designForm_;
  auto* container = As<TWinControl>(control);
  if (container != nullptr && container->GetControlStyle().Contains(csAcceptsControls)) return container;
  // The form's own parent is the window's design area, which must never receive pasted components.
  return control == designForm_ ? designForm_ : control->GetParent();
}

void TfrmMain::UndoClick(TObject*) { GetHistory()->Undo(); }
void TfrmMain::RedoClick(TObject*) { GetHistory()->Redo(); }

void TfrmMain::HistoryChanged(TObject*) {
  btnUndo_->SetEnabled(GetHistory()->CanUndo());
  btnRedo_->SetEnabled(GetHistory()->CanRedo());
  if (designForm_ == nullptr) return;  // between two designs
  // Undo and redo can make components anew. These have no click handlers, their containers no
  // hooks, and the list must read the form's components again.
  BindDesignClicks();
  surface_->HookContainers();
  lstComponents_->SetRoot(designForm_);
  SelectionChanged();
}

// Looks through all levels, so a protected button two panels down still spares the outer panel.
// Null, as for a control that cannot hold others, counts as holding nothing.
bool TfrmMain::HoldsProtected(const TWinControl* AContainer) const {
  if (AContainer == nullptr) return false;
  for (int i = 0; i < AContainer->ControlCount(); ++i) {
    const TControl* child = AContainer->Controls(i);
    // Grab handles lie among the children too; their Tag is their number.
    if (child->GetOwner() != designForm_) continue;
    if (child->GetTag() == 1 || HoldsProtected(As<TWinControl>(child))) return true;
  }
  return false;
}

// Returns a copy, so that callers can change the selection while they walk through it.
std::vector<TObject*> TfrmMain::SelectedObjects() const {
  TList list;
  grdProperties_->GetAllSelectedObjects(&list);
  std::vector<TObject*> objects;
  for (int i = 0; i < list.Count(); ++i) objects.push_back(static_cast<TObject*>(list.Get(i)));
  return objects;
}

void TfrmMain::MoveRightClick(TObject*) {
  for (TObject* object : SelectedObjects()) {
    if (auto* control = As<TControl>(object)) control->SetLeft(control->GetLeft() + kMoveStep);
  }
  SetModified(true);
  // The controls were moved directly and not by their handles, so the handles must be put back
  // around them.
  grdProperties_->DataList->PlaceBlocks();
  UpdateBoundsText();
  // The grid reads the objects again only when it refreshes.
  grdProperties_->Refresh();
}

void TfrmMain::GridGetCompInstances(TObject*, TCompList* AList) { AList->Add(designForm_); }

void TfrmMain::GridGetStringsForProp(TObject*, TCustomStringPropertyValue* APV, TStrings* AStrings) {
  AddSuggestions(APV->GetPropName(), AStrings);
}

// An edit in the grid may have changed a name, a Tag or a position, each of which shows in the
// list or the status line.
void TfrmMain::GridCurrentObjectChange(TObject*) {
  SetModified(true);
  SelectionChanged();
}

void TfrmMain::GridGetDescription(TObject*, TPropertyValue* APV, std::string& ADescription) {
  ADescription = DemoDescription(*APV);
}

void TfrmMain::SelectionUpdated(TObject* Sender) {
  // The earlier handler runs first, so that the grid is up to date before the window reads the
  // selection from it.
  gridUpdate_(Sender);
  SelectionChanged();
}

void TfrmMain::FramesChanged(TObject*) { UpdateBoundsText(); }

void TfrmMain::UpdateBoundsText() {
  const TPGDataList* selection = grdProperties_->DataList.get();
  // Stays empty until the first frame is found. Starting from a zero rectangle would stretch the
  // union to the form's corner.
  std::optional<TRect> all;
  if (designForm_ == nullptr) {
    lblBounds_->SetCaption(std::string());
    return;
  }
  for (int i = 0; i < selection->Count(); ++i) {
    const TBlocks* blocks = selection->Items(i)->GetBlocks();
    const TControl* control = blocks->GetCurrentObject();
    // Entries without a control, or whose control has no parent, have no frame to measure and are
    // passed over.
    if (control == nullptr || control->GetParent() == nullptr) continue;
    // Each frame lies in its control's parent; the line speaks in the design form's coordinates.
    const TRect r = blocks->GetDragRect();
    const TPoint topLeft = designForm_->ScreenToClient(control->GetParent()->ClientToScreen({r.Left, r.Top}));
    // Only the corner is converted; the size stays. A frame (10, 5, 110, 30) in a panel whose
    // client area starts at 40, 60 on the form becomes "Left 50, Top 65, Width 100, Height 25".
    const TRect here = Bounds(topLeft.X, topLeft.Y, r.Right - r.Left, r.Bottom - r.Top);
    all = all ? UnionOf(*all, here) : here;
  }
  lblBounds_->SetCaption(all ? BoundsText(*all) : std::string());
}

// Reads everything afresh, so it may be called more often than needed. It needs a design form, and
// it replaces the text of lblProtected_, so a caller's own note must be written after it.
void TfrmMain::SelectionChanged() {
  const std::vector<TObject*> selected = SelectedObjects();
  lblStatus_->SetCaption(SelectionText(selected));
  UpdateBoundsText();
  lstComponents_->UpdateNames();
  // The list marks one component, the first of the selection, or none when that object is not a
  // component.
  lstComponents_->SelectComponent(selected.empty() ? nullptr : As<TComponent>(selected.front()));
  lblProtected_->SetCaption("Protected by Tag 1, never deleted: " +
                           JoinNames(designForm_->ProtectedNames()));
}

}  // namespace zedra
