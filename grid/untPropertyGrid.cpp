#include "grid/untPropertyGrid.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "dialogs/modPicEdit.h"
#include "dialogs/untPGClsForms.h"
#include "grid/untInplace.h"
#include "grid/untPGCells.h"
#include "grid/untPGExpand.h"
#include "grid/untPGFilter.h"
#include "grid/untPGRows.h"
#include "model/untConst.h"
#include "model/untProp.h"
#include "platform/rtl/db.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/messages.h"
#include "platform/ui/palette.h"
#include "selection/untBlocks.h"
#include "selection/untHistory.h"
#include "selection/untPGData.h"

namespace zedra {

namespace {

constexpr int kDefaultColWidth = 100;
constexpr int kDefaultRowHeight = 18;
constexpr int kMinCount = 2;
constexpr int kValueCol = 1;
constexpr int kTextIndent = 2;
constexpr int kHeaderStripHeight = 22;
constexpr int kViewBoxWidth = 96;
constexpr int kExpanderSize = 9;

// A class value that the editor offers components for: one that holds a component, or nothing.
bool IsComponentReference(const TClassPropertyValue* APV) {
  if (APV == nullptr) return false;
  TObject* object = APV->GetClassObject();
  return object == nullptr || Is<TComponent>(object);
}

// The platform has no pictures, list views or tree views; such sub-objects are known by the name
// of their class or of an ancestor.
bool InheritsFromClassNamed(const TObject* AObject, std::string_view Name) {
  for (TClass c = AObject->ClassType(); c != nullptr; c = c->ClassParent())
    if (c->ClassName() == Name) return true;
  return false;
}

// The editor of a sub-object, tested in this order; a plain text box for those without a dialog.
struct TSubObjectEditor {
  TMyEditStyle Style;
  TSetFunc Routine;
};

TSubObjectEditor SubObjectEditor(TCustomPropertyGrid* Grid, const TObject* AObject) {
  using G = TCustomPropertyGrid;
  if (Is<TStrings>(AObject)) return {esSetList, TSetFunc::Of<&G::DoTStringsDialogBox>(Grid)};
  if (Is<TFont>(AObject)) return {esSetList, TSetFunc::Of<&G::DoTFontDialogBox>(Grid)};
  if (Is<TCollection>(AObject)) return {esSetList, TSetFunc::Of<&G::DoCollectionDialogBox>(Grid)};
  if (InheritsFromClassNamed(AObject, "TBitmap") || InheritsFromClassNamed(AObject, "TPicture"))
    return {esSetList, TSetFunc::Of<&G::DoTBitmapDialogBox>(Grid)};
  for (std::string_view plain : {"TListItems", "TTreeNodes", "TGraphic", "TIconOptions"})
    if (InheritsFromClassNamed(AObject, plain)) return {esSimple, nullptr};
  return {esSetList, TSetFunc::Of<&G::DoStandardClassDialogBox>(Grid)};
}

// Unit start-up: object-reference properties of these types resolve their class by name.
[[maybe_unused]] const bool kCommonClassesRegistered = [] {
  RegisterClasses({TComponent::StaticClass(), TControl::StaticClass(), TWinControl::StaticClass(),
                   TDataSet::StaticClass(), TDataSource::StaticClass()});
  return true;
}();

// Makes a part of the grid when it is wanted and missing, frees it when it is there unwanted.
template <class T, class F>
void KeepPart(T*& APart, bool AWanted, F&& AMake) {
  if (AWanted && APart == nullptr) {
    APart = AMake();
  } else if (!AWanted && APart != nullptr) {
    delete APart;
    APart = nullptr;
  }
}

// An enumeration's names are its type's own, shared and never changed: copied, not assigned from.
void CopyNames(const TStringList& Names, TStrings& Into) {
  Into.BeginUpdate();
  Into.Clear();
  Into.AddStrings(Names);
  Into.EndUpdate();
}

}  // namespace

// ---- 1. object lists ----------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TCustomObjectList, "untPropertyGrid")

TCustomObjectList::TCustomObjectList(bool AOwnsObjects) : ownsObjects_(AOwnsObjects) {}

TCustomObjectList::~TCustomObjectList() {
  if (!ownsObjects_) return;
  for (int i = 0; i < Count(); ++i) delete static_cast<TObject*>(Get(i));
}

ZEDRA_REGISTER_CLASS(TCompList, "untPropertyGrid")

TCompList::TCompList() : TCustomObjectList(false) {}

int TCompList::Add(TComponent* AComponent) { return TList::Add(static_cast<TObject*>(AComponent)); }

TComponent* TCompList::GetItems(int Index) const {
  return static_cast<TComponent*>(static_cast<TObject*>(Get(Index)));
}

void TCompList::SetItems(int Index, TComponent* AComponent) {
  Put(Index, static_cast<TObject*>(AComponent));
}

// ---- 3. TICustomPropertyGrid and TCustomPropertyGrid --------------------------------------------

ZEDRA_REGISTER_CLASS(TICustomPropertyGrid, "untPropertyGrid")
ZEDRA_REGISTER_CLASS(TCustomPropertyGrid, "untPropertyGrid")

TCustomPropertyGrid::TCustomPropertyGrid(TComponent* AOwner)
    : TICustomPropertyGrid(AOwner), DataList(std::make_unique<TPGDataList>()) {
  DataList->OnGridUpdate = TNotifyEvent::Of<&TCustomPropertyGrid::ListOnGridUpdate>(this);
  SetRowCount(kMinCount);
  SetColCount(kMinCount);
  SetFixedRows(1);
  SetFixedCols(1);
  SetOptions(GetOptions() + TGridOptions{goColSizing, goEditing, goTabs, goAlwaysShowEditor} -
             TGridOptions{goRangeSelect});
  SetDefaultColWidth(kDefaultColWidth);
  SetDefaultRowHeight(kDefaultRowHeight);
}

TCustomPropertyGrid::~TCustomPropertyGrid() {
  // The editor commits on focus loss and reads the selection, so it goes before the selection.
  DestroyComponents();
  DataList.reset();
}

TInplaceEdit* TCustomPropertyGrid::CreateEditor() {
  auto* editor = new TPGEditor(this);
  if (pgOptions_.Contains(pgoHighDpi)) editor->SetButtonWidth(Scaled(editor->GetButtonWidth()));
  editor->SetAlignment(TextAlignment());
  return editor;
}

TPGEditor* TCustomPropertyGrid::Editor() const {
  return static_cast<TPGEditor*>(TCustomGrid::GetInplaceEditor());
}

TPGEditor* TCustomPropertyGrid::GetInplaceEditor() {
  ReloadIfPending();
  return Editor();
}

namespace {
// Keys go to the focused editor, which must show the current selection. A mouse press does not
// reload: reloading moves the focus, which would end the press's capture; the press loads the cell
// it lands on, and the grid hands no text of an editor loaded for an older selection over.
bool IsKey(const TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
      return true;
    default:
      return false;
  }
}
}  // namespace

void TCustomPropertyGrid::ReloadBeforeKey(const TMessage& Message) {
  if (IsKey(Message)) ReloadIfPending();
}

void TCustomPropertyGrid::WndProc(TMessage& Message) {
  ReloadBeforeKey(Message);
  inherited::WndProc(Message);
}

// --- selection

void TCustomPropertyGrid::SetCurrentObject(TObject* AObject) {
  ChangeSelection([&] { DataList->AddObject(AObject); });
  ReloadEditorSoon();
}

void TCustomPropertyGrid::SetAllSelectedObjects(TList* AList) {
  ChangeSelection([&] { DataList->SetAllSelectedObjects(AList); });
  ReloadEditor();
}

void TCustomPropertyGrid::ChangeSelection(const std::function<void()>& Change) {
  const std::string current = NameOfRow(GetRow());
  Change();
  SetRowsFromNames();
  KeepRowOf(current);
}

TPGDataInstance* TCustomPropertyGrid::GetCurrentObject() const {
  return DataList->Count() > 0 ? DataList->GetItems(0) : nullptr;
}

bool TCustomPropertyGrid::GetMultiSelect() const { return DataList->GetMultiSelect(); }

void TCustomPropertyGrid::SetMultiSelect(bool Value) {
  DataList->SetMultiSelect(Value);
  Invalidate();
}

TStringList* TCustomPropertyGrid::GetVisibleProperties() const { return DataList->GetCommonProperties(); }

int TCustomPropertyGrid::GetPropertyCount() const { return DataList->Count(); }

void TCustomPropertyGrid::ChangeProperty(const std::string& APropertyName, const std::string& AValue) {
  DataList->ChangeProperty(APropertyName, AValue);
}

void TCustomPropertyGrid::GetAllSelectedObjects(TList* AList) const {
  DataList->GetAllSelectedObjects(AList);
}

void TCustomPropertyGrid::DeleteSelectedObjects() {
  bool destroyed = false;
  int i = 0;
  while (i < DataList->Count()) {
    DoBeforeDelete();
    // A handler of PGBeforeDelete may have changed the selection.
    if (i >= DataList->Count()) break;
    TPGDataInstance* entry = DataList->GetItems(i);
    TObject* object = entry->GetCurrentObject();
    if (DataList->DeleteThisObject(entry)) {
      delete object;  // the following entries have moved up
      destroyed = true;
    } else {
      ++i;
    }
  }
  // The selection's notice reloaded the editor while the object still lived, and a reference
  // row may offer it among its choices.
  if (destroyed) ReloadEditor();
}

void TCustomPropertyGrid::DoBeforeDelete() {
  if (PGBeforeDelete) PGBeforeDelete(this);
}

// --- rows and columns

void TCustomPropertyGrid::SetRowCount(int Value) {
  if (Value < kMinCount) {
    HideEditor();
    Value = kMinCount;
  }
  TCustomGrid::SetRowCount(Value);
}

void TCustomPropertyGrid::SetColCount(int Value) {
  if (Value < kMinCount) {
    HideEditor();
    Value = kMinCount;
  }
  TCustomGrid::SetColCount(Value);
}

// --- refreshing

void TCustomPropertyGrid::ReloadEditor() {
  reloadPending_ = false;
  HideEditor();
  Invalidate();
  ShowEditor();
}

void TCustomPropertyGrid::ReloadEditorSoon() {
  // A grid that is not on the screen costs the window system nothing to reload.
  if (!IsShowing()) {
    ReloadEditor();
    return;
  }
  // The burst's first call has repainted and queued the reload, which repaints again.
  if (reloadPending_) return;
  reloadPending_ = true;
  Application->QueueCall(this, [this] { ReloadIfPending(); });
  Invalidate();
}

void TCustomPropertyGrid::ReloadIfPending() {
  if (reloadPending_) ReloadEditor();
}

void TCustomPropertyGrid::Refresh() { ReloadEditor(); }

void TCustomPropertyGrid::ListOnGridUpdate(TObject*) {
  const std::string current = loadedName_;
  HideEditor();
  SetRowsFromNames();
  KeepRowOf(current);
  ReloadEditor();
}

void TCustomPropertyGrid::ShowSharedNames(const std::string& AKeptName) {
  KeepRowOf(AKeptName);
  ReloadEditor();
}

void TCustomPropertyGrid::KeepRowOf(const std::string& AKeptName) {
  // Most selection changes keep the names, and the current row its name.
  if (NameOfRow(GetRow()) == AKeptName) return;
  const int row = AKeptName.empty() ? -1 : RowOfProperty(AKeptName);
  if (row < 1 || row == GetRow()) return;
  // Hidden first, so that leaving the old row hands over no text (a press may be under way).
  HideEditor();
  SetRow(row);
}

void TCustomPropertyGrid::BiDiModeChanged() {
  inherited::BiDiModeChanged();
  MirrorParts();
}

TAlignment TCustomPropertyGrid::TextAlignment() const {
  const bool fromRight = !pgOptions_.Empty() && CellFlowOf(*this) == TCellFlow::RightToLeft;
  return fromRight ? taRightJustify : taLeftJustify;
}

void TCustomPropertyGrid::MirrorParts() {
  if (TPGEditor* editor = Editor()) editor->SetAlignment(TextAlignment());
  if (filterBox_ != nullptr) filterBox_->SetAlignment(TextAlignment());
  if (descriptionPane_ != nullptr) descriptionPane_->SetBiDiMode(GetBiDiMode());
  if (viewBox_ != nullptr) viewBox_->SetBiDiMode(GetBiDiMode());
  PlaceHeaderControls();
}

void TCustomPropertyGrid::Resize() {
  inherited::Resize();
  PlaceHeaderControls();
  PlaceDescriptionPane();
  FitValueColumn();
  ReloadEditor();
}

void TCustomPropertyGrid::ColWidthsChanged() {
  inherited::ColWidthsChanged();
  FitValueColumn();
}

void TCustomPropertyGrid::SizeChanged(int32_t OldColCount, int32_t OldRowCount) {
  inherited::SizeChanged(OldColCount, OldRowCount);
  // More rows may bring the scroll bar, which narrows the cells.
  FitValueColumn();
}

void TCustomPropertyGrid::FitValueColumn() {
  // Grids with more columns (the collection grids) size their columns themselves.
  if (fittingColumns_ || GetColCount() != kMinCount || !FitsValueColumn()) return;
  fittingColumns_ = true;
  const TScopeGuard fitted([this] { fittingColumns_ = false; });
  const int32_t lines = 2 * GetGridLineWidth();
  const int32_t area = GetCellArea().Width() - lines;
  const int32_t minValue = 2 * GetSystemMetrics(SM_CXVSCROLL);
  if (area <= minValue) return;
  if (GetColWidths(0) > area - minValue) SetColWidths(0, area - minValue);
  SetColWidths(kValueCol, area - GetColWidths(0));
}

// --- cells

std::string TCustomPropertyGrid::NameOfRow(int ARow) const {
  if (rows_ != nullptr) {
    const TPGRow* row = RowAt(ARow);
    return row != nullptr && row->Kind != TPGRowKind::Category ? row->Path() : std::string();
  }
  const TStringList& names = *DataList->GetCommonProperties();
  if (ARow < 1 || ARow > names.Count()) return {};
  return names.Get(ARow - 1);
}

TPropertyValue* TCustomPropertyGrid::GetCurrentPV(int ARow, int) {
  if (const TPGRow* row = RowAt(ARow); row != nullptr && !row->Parent.empty()) return ChildPV(*row);
  const std::string name = NameOfRow(ARow);
  return name.empty() ? nullptr : DataList->PVAsObject(name);
}

std::optional<std::string> TCustomPropertyGrid::GetCellText(int ACol, int ARow) const {
  if (ARow == 0) {
    if (ACol == 0) return GetMultiSelect() ? "Multi select" : "Property Name";
    if (ACol == kValueCol) return "Property Value";
    return std::nullopt;
  }
  if (ARow == 1 && ShowsNoMatch())
    return ACol == kValueCol ? "No property name contains \"" + GetFilterText() + "\"" : std::string();
  if (IsCategoryRow(ARow)) return ACol == 0 ? RowAt(ARow)->Name : std::string();
  if (const TPGRow* row = RowAt(ARow); row != nullptr && !row->Parent.empty())
    return ACol == 0 ? row->Name : ChildText(*row);
  std::string name = NameOfRow(ARow);
  if (name.empty()) return std::nullopt;
  if (ACol == 0) return name;
  // A getter that fails shows an empty cell; reporting it from every repaint would never end.
  try {
    return DataList->PropertyValueByName(name);
  } catch (const std::exception&) {
    return std::string();
  }
}

void TCustomPropertyGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState) {
  const std::optional<std::string> text = GetCellText(ACol, ARow);
  if (!text) return;
  // The base grid has just filled the cell with this brush; filling it again costs a cell of pixels.
  const TCanvasState state(GetCanvas());
  GetCanvas()->GetBrush()->SetStyle(bsClear);
  if (pgOptions_.Empty()) GetCanvas()->TextRect(ARect, ARect.Left + kTextIndent, ARect.Top + kTextIndent, *text);
  else DrawOptionCell(ACol, ARow, ARect, *text);
}

std::string TCustomPropertyGrid::GetEditText(int ACol, int ARow) {
  TPGEditor* editor = Editor();
  if (editor != nullptr) editor->SetFunc = nullptr;
  if (ACol != kValueCol) return {};
  // The editor is loading from the current selection now: a put-off reload would load it again.
  reloadPending_ = false;
  loadedName_ = NameOfRow(ARow);
  if (editor != nullptr) editor->SetEditStyle(esSimple);
  if (GetCurrentObject() == nullptr) return {};
  return GetInlplaceEditorReady(GetCurrentPV(ARow, GetCol()));
}

void TCustomPropertyGrid::SetEditText(int, int, const std::string& Value) {
  TPGEditor* editor = Editor();
  // The base grid leaves editor mode before it hands the text of a hidden editor over; an editor
  // whose reload is put off holds the text of an older selection.
  if (inMouseDown_ && GetEditorMode() && !reloadPending_ && editor != nullptr && editor->GetValueChanged())
    InternalSetPVValue(Value);
}

void TCustomPropertyGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A press ends a hint, as it ends a tool tip.
  if (valueHint_ != nullptr) valueHint_->ReleaseHint();
  {
    inMouseDown_ = true;
    const TScopeGuard released([this] { inMouseDown_ = false; });
    inherited::MouseDown(Button, Shift, X, Y);
  }
  if (Button != mbLeft || GetGridState() != gsNormal) return;
  const TGridCoord cell = MouseCoord(X, Y);
  if (cell.X == 0 && IsExpandableRow(cell.Y) &&
      ExpanderRect(IndentedNameCell(CellRect(0, cell.Y), *RowAt(cell.Y))).Contains(TPoint{X, Y})) {
    const std::string path = RowAt(cell.Y)->Path();
    SetPropertyExpanded(path, !rows_->IsExpanded(path));
  } else if (IsCategoryRow(cell.Y)) {
    // A header's name cell is fixed, so the press itself did not make the header current.
    if (cell.Y != GetRow()) SetRow(cell.Y);
    ToggleCategory(cell.Y);
    // The keyboard goes to the headers, where Left and Right collapse and expand.
    SetFocus();
  } else if (cell.X == 0 && cell.Y >= GetFixedRows() && pgOptions_.Contains(pgoKeyboard)) {
    // A press on a name puts the keyboard on the names, where a letter jumps to a property.
    SetRow(cell.Y);
    SetFocus();
  } else if (IsCheckBoxRow(GetRow()) &&
             CheckBoxRect(CellRect(kValueCol, GetRow()), CellFlowOf(*this)).Contains(TPoint{X, Y})) {
    ToggleCheckBox();
  }
}

// --- the write path

void TCustomPropertyGrid::InternalSetPVValue(const std::string& Value) {
  if (const TPGRow* row = RowAt(GetRow()); row != nullptr && row->Kind == TPGRowKind::SubProperty) {
    WriteChildRow(*row, Value);
    return;
  }
  const std::string name = NameOfRow(GetRow());
  if (name.empty()) return;
  if (PGCBPersistentNotComponent) {
    PGCBPersistentNotComponent(this, classPropertyName_, name, Value);
    return;
  }
  TPGEditor* editor = Editor();
  if (!PVIsClassPropertyValue(DataList->PVAsObject(name))) {
    DataList->ChangeProperty(name, Value);
    if (editor != nullptr) editor->SetValueChanged(true);
    Invalidate();
    DoPGCurrentObjectChange();
  } else {
    TObject* chosen = ObjectOfText(*static_cast<TClassPropertyValue*>(DataList->PVAsObject(name)), Value);
    DataList->ChangeTComponentProperty(name, chosen);
    Invalidate();
    DoPGCurrentObjectChange();
    if (editor != nullptr) editor->SetValueChanged(true);
  }
}

TObject* TCustomPropertyGrid::ObjectOfText(TClassPropertyValue& APV, const std::string& Value) const {
  if (Value.empty()) return nullptr;
  // A sub-object's own text, or the name of the component held, stores what is there.
  if (Value == APV.GetPropertyValue()) return APV.GetClassObject();
  if (const TPGEditor* editor = Editor())
    if (const std::optional<TObject*> entry = editor->ObjectOfEntry(Value)) return *entry;
  throw EConvertError("'" + Value + "' names no component that " + APV.GetPropName() + " can refer to");
}

void TCustomPropertyGrid::DoPGCurrentObjectChange() {
  if (PGCurrentObjectChange) PGCurrentObjectChange(this);
}

// --- the editor's configuration for a cell

bool TCustomPropertyGrid::PVIsCustomEnumPropertyValue(TPropertyValue* APV) const {
  return Is<TCustomEnumPropertyValue>(APV);
}

bool TCustomPropertyGrid::PVIsOrdPropertyValue(TPropertyValue* APV) const {
  return Is<TOrdPropertyValue>(APV);
}

bool TCustomPropertyGrid::PVIsClassPropertyValue(TPropertyValue* APV) const {
  return Is<TClassPropertyValue>(APV);
}

bool TCustomPropertyGrid::PVIsCustomStringPropertyValue(TPropertyValue* APV) const {
  return Is<TCustomStringPropertyValue>(APV);
}

std::string TCustomPropertyGrid::GetInlplaceEditorReady(TPropertyValue* APV) {
  if (APV == nullptr) return {};
  try {
    if (TPGEditor* editor = Editor()) ChooseEditor(*editor, APV);
    return APV->GetPropertyValue();
  } catch (const std::exception&) {
    return {};
  }
}

void TCustomPropertyGrid::ChooseEditor(TPGEditor& Editor, TPropertyValue* APV) {
  if (!pgOptions_.Empty()) ChooseListDrawing(Editor, APV);
  if (PVIsCustomEnumPropertyValue(APV)) {
    const bool set = Is<TSetPropertyValue>(APV);
    Editor.SetEditStyle(set ? esSetList : esPickList);
    CopyNames(*static_cast<TCustomEnumPropertyValue*>(APV)->GetEnumNames(), *Editor.GetItems());
    if (set) Editor.SetFunc = TSetFunc::Of<&TCustomPropertyGrid::DoSetValueDialogBox>(this);
  } else if (PVIsOrdPropertyValue(APV)) {
    ChooseOrdinalEditor(Editor, APV);
  } else if (PVIsClassPropertyValue(APV)) {
    auto* pv = static_cast<TClassPropertyValue*>(APV);
    if (IsComponentReference(pv)) IsNotBetweenTPersistentAndTComponent(GetClass(APV->GetTypeName()));
    else BetweenTPersistentAndTComponent(pv->GetClassObject());
  } else if (PVIsCustomStringPropertyValue(APV)) {
    ChooseStringEditor(Editor, static_cast<TCustomStringPropertyValue*>(APV));
  }
}

void TCustomPropertyGrid::ChooseOrdinalEditor(TPGEditor& Editor, TPropertyValue* APV) {
  // Named integer types offer their names; colours also open the colour dialog on a double-click.
  static constexpr struct {
    std::string_view Type;
    void (*Names)(const TGetStrProc&);
    bool DialogOnDoubleClick;
  } kNamedTypes[] = {{"TColor", &GetColorValues, true},
                     {"TCursor", &GetCursorValues, false},
                     {"TModalResult", &GetModalValues, false}};
  for (const auto& named : kNamedTypes) {
    if (APV->GetTypeName() != named.Type) continue;
    Editor.SetEditStyle(esPickList);
    Editor.GetItems()->Clear();
    named.Names(TGetStrProc::Of<&TCustomPropertyGrid::StringCallBackFunc>(this));
    Editor.SetDialogOnDoubleClick(named.DialogOnDoubleClick);
    if (named.DialogOnDoubleClick)
      Editor.SetFunc = TSetFunc::Of<&TCustomPropertyGrid::DoColorDialogBox>(this);
    return;
  }
  Editor.SetEditStyle(esSimple);
  Editor.SetDialogOnDoubleClick(false);
}

void TCustomPropertyGrid::ChooseStringEditor(TPGEditor& Editor, TCustomStringPropertyValue* APV) {
  if (APV->GetTypeName() != "TFileName" && PGGetStringsForProp) {
    TStringList suggestions;
    PGGetStringsForProp(this, APV, &suggestions);
    if (suggestions.Count() > 0) {
      Editor.SetEditStyle(esPickList);
      Editor.GetItems()->Assign(&suggestions);
      return;
    }
  }
  Editor.SetEditStyle(esSimple);
}

void TCustomPropertyGrid::BetweenTPersistentAndTComponent(TObject* AObject) {
  TPGEditor* editor = Editor();
  if (editor == nullptr) return;
  const TSubObjectEditor choice = SubObjectEditor(this, AObject);
  editor->SetEditStyle(choice.Style);
  editor->SetFunc = choice.Routine;
}

void TCustomPropertyGrid::IsNotBetweenTPersistentAndTComponent(TClass AClass) {
  TPGEditor* editor = Editor();
  if (editor == nullptr) return;
  editor->GetItems()->Clear();
  editor->SetEditStyle(esPickList);
  if (!PGGetCompInstances) return;
  TCompList containers;
  PGGetCompInstances(this, &containers);
  TStringList offered;
  for (int i = 0; i < containers.Count(); ++i) {
    TComponent* container = containers.GetItems(i);
    if (container == nullptr || AClass == nullptr) continue;
    for (int j = 0; j < container->ComponentCount(); ++j) {
      TComponent* owned = container->Components(j);
      if (owned->InheritsFrom(AClass) && !owned->GetName().empty())
        offered.AddObject(owned->GetName(), owned);
    }
  }
  editor->GetItems()->Assign(&offered);
  editor->WatchItemComponents();
}

void TCustomPropertyGrid::StringCallBackFunc(const std::string& S) {
  if (TPGEditor* editor = Editor()) editor->GetItems()->Add(S);
}

// ---- the value dialogs

TClassPropertyValue* TCustomPropertyGrid::CurrentClassValue() {
  auto* pv = As<TClassPropertyValue>(GetCurrentPV(GetRow(), GetCol()));
  return pv != nullptr && pv->GetClassObject() != nullptr ? pv : nullptr;
}

void TCustomPropertyGrid::DoSetValueDialogBox(std::string& AText, TModalResult& AResult) {
  TPGEditor* editor = GetInplaceEditor();
  auto* pv = As<TCustomEnumPropertyValue>(GetCurrentPV(GetRow(), GetCol()));
  if (pv == nullptr || editor == nullptr) return;
  const auto form = std::make_unique<TfrmSetPropList>(this, 0);
  form->SetCaption("Property: " + pv->GetPropName());
  CopyNames(*pv->GetEnumNames(), *form->GetStringList());
  form->SetValue(editor->GetText());
  if (form->ShowModal() == mrOk) {
    AText = form->GetValue();
    AResult = mrOk;
  } else {
    editor->SetValueChanged(false);
  }
}

void TCustomPropertyGrid::DoColorDialogBox(std::string& AText, TModalResult& AResult) {
  const auto dialog = std::make_unique<TColorDialog>(this);
  // The dialog opens on the cell's colour, not on a colour of its own.
  if (TPropertyValue* pv = GetCurrentPV(GetRow(), GetCol()))
    dialog->SetColor(StringToColor(pv->GetPropertyValue()));
  if (!dialog->Execute()) return;
  AText = ColorToString(dialog->GetColor());
  AResult = mrOk;
}

void TCustomPropertyGrid::DoTStringsDialogBox(std::string&, TModalResult&) {
  TClassPropertyValue* pv = CurrentClassValue();
  auto* lines = pv != nullptr ? As<TStrings>(pv->GetClassObject()) : nullptr;
  if (lines == nullptr) return;
  const auto step = DataList->RecordDialog(CurrentPath(*pv));
  const auto form = std::make_unique<TfrmTStringsPropList>(this, 0);
  form->SetLines(lines);
  form->SetCaption(pv->GetPropName() + ": " + pv->GetTypeName());
  if (form->ShowModal() != mrOk) return;
  lines->Assign(form->GetLines());
  DataList->ChangeClassPropertyAtPath(CurrentPath(*pv));
}

void TCustomPropertyGrid::DoTFontDialogBox(std::string&, TModalResult&) {
  TClassPropertyValue* pv = CurrentClassValue();
  auto* font = pv != nullptr ? As<TFont>(pv->GetClassObject()) : nullptr;
  if (font == nullptr) return;
  const auto step = DataList->RecordDialog(CurrentPath(*pv));
  const auto dialog = std::make_unique<TFontDialog>(this);
  dialog->SetFont(font);
  if (!dialog->Execute()) return;
  font->Assign(dialog->GetFont());
  DataList->ChangeClassPropertyAtPath(CurrentPath(*pv));
}

void TCustomPropertyGrid::DoTBitmapDialogBox(std::string&, TModalResult&) {
  TClassPropertyValue* pv = CurrentClassValue();
  auto* object = pv != nullptr ? As<TPersistent>(pv->GetClassObject()) : nullptr;
  if (object == nullptr) return;
  const auto step = DataList->RecordDialog(CurrentPath(*pv));
  const auto editor = std::make_unique<TPictureEditor>(nullptr);
  editor->SetPicture(object);
  if (!editor->Execute()) return;
  if (Is<TPicture>(object)) pv->SetClassObject(editor->Picture.get());
  else if (Is<TGraphic>(object)) pv->SetClassObject(editor->Picture->GetGraphic());
  else return;
  DataList->ChangeClassPropertyAtPath(CurrentPath(*pv));
}

void TCustomPropertyGrid::DoCollectionDialogBox(std::string&, TModalResult&) {
  TClassPropertyValue* pv = CurrentClassValue();
  auto* collection = pv != nullptr ? As<TCollection>(pv->GetClassObject()) : nullptr;
  if (collection == nullptr) return;
  const auto step = DataList->RecordDialog(CurrentPath(*pv));
  const auto form = std::make_unique<TfrmCollectionPropList>(this, 0);
  form->SetCaption("Property " + pv->GetPropName() + ":" + pv->GetTypeName() + " ");
  form->SetCollection(collection);
  form->ShowModal();
}

void TCustomPropertyGrid::DoStandardClassDialogBox(std::string&, TModalResult&) {
  TClassPropertyValue* pv = CurrentClassValue();
  auto* object = pv != nullptr ? As<TPersistent>(pv->GetClassObject()) : nullptr;
  if (object == nullptr) return;
  const auto step = DataList->RecordDialog(CurrentPath(*pv));
  const auto form = std::make_unique<TfrmClassPropList>(this, 0);
  form->SetCurrentObject(object);
  form->SetCaption("Property " + pv->GetPropName() + ": " + pv->GetTypeName());
  // With nothing selected here (a collection grid's cell), the form's grid edits the cell's own
  // sub-object through its own selection.
  // The callback goes before the form, also on failure: the form's editor may commit as it goes.
  struct TCallbackScope {
    TCustomPropertyGrid* Grid;
    ~TCallbackScope() { Grid->PGCBPersistentNotComponent = nullptr; }
  } scope{form->Grid};
  if (DataList->Count() > 0) {
    form->Grid->PGCBPersistentNotComponent =
        TPGCBPersistentNotComponent::Of<&TCustomPropertyGrid::CallBackFuncForStandardClassDialogBox>(this);
    form->Grid->SetClassPropertyName(PathText(CurrentPath(*pv)));
  }
  form->ShowModal();
}

void TCustomPropertyGrid::CallBackFuncForStandardClassDialogBox(TObject*,
                                                                const std::string& AClassPropertyName,
                                                                const std::string& AProperty,
                                                                const std::string& AValue) {
  // The name is a path ("Outer.Inner") when the dialog opened on a nested row.
  TPropertyPath path = PathOfText(AClassPropertyName);
  path.push_back(AProperty);
  DataList->ChangePropertyAtPath(path, AValue);
}

// --- the options

void TCustomPropertyGrid::SetPGOptions(TPGOptions Value) {
  if (Value == pgOptions_) return;
  const std::string current = NameOfRow(GetRow());
  HideEditor();
  pgOptions_ = Value;
  ApplyOptions();
  SetRowsFromNames();
  ShowSharedNames(current);
}

void TCustomPropertyGrid::ApplyOptions() {
  KeepPart(filterBox_, pgOptions_.Contains(pgoFilter), [this] {
    auto* box = new TPGFilterBox(this);
    box->SetParent(this);
    box->OnChange = TNotifyEvent::Of<&TCustomPropertyGrid::FilterChanged>(this);
    box->OnKeyDown = TKeyEvent::Of<&TCustomPropertyGrid::FilterKeyDown>(this);
    // The grid's own Tab cycle reaches the box; the form's treats the grid as one stop.
    box->SetTabStop(false);
    return box;
  });
  if (filterBox_ != nullptr) filterBox_->SetWantTabs(pgOptions_.Contains(pgoKeyboard));
  KeepPart(viewBox_, pgOptions_.Contains(pgoCategories), [this] {
    auto* box = new TCheckBox(this);
    box->SetParent(this);
    box->SetCaption("By category");
    box->SetChecked(categorized_);
    box->OnClick = TNotifyEvent::Of<&TCustomPropertyGrid::ViewBoxClick>(this);
    box->SetTabStop(false);
    return box;
  });
  KeepPart(descriptionPane_, pgOptions_.Contains(pgoDescription), [this] {
    auto* pane = new TPGDescriptionPane(this);
    pane->SetParent(this);
    pane->OnSplit = TNotifyEvent::Of<&TCustomPropertyGrid::DescriptionPaneSplit>(this);
    return pane;
  });
  KeepPart(valueHint_, pgOptions_.Contains(pgoValueHints), [this] {
    auto* hint = new THintWindow(this);
    hint->SetParent(this);
    return hint;
  });

  const bool rowsChosen = filterBox_ != nullptr || viewBox_ != nullptr || pgOptions_.Contains(pgoExpandable);
  if (rowsChosen && rows_ == nullptr) rows_ = std::make_unique<TPGRows>();
  else if (!rowsChosen) rows_.reset();
  SetDefaultRowHeight(Scaled(kDefaultRowHeight));
  SetRowHeights(0, GetDefaultRowHeight() + HeaderInset());
  DataList->SetHandleSize(Scaled(TBlocks::DefaultHandleSize));
  if (TPGEditor* editor = GetInplaceEditor()) {
    editor->SetButtonWidth(Scaled(GetSystemMetrics(SM_CXVSCROLL)));
    // Without options the editor choice leaves the drawing alone; the swatches go here.
    if (!pgOptions_.Contains(pgoColorSwatches)) ChooseListDrawing(*editor, nullptr);
  }
  MirrorParts();
  // The header's strip and the rows' area change with the parts.
  Resize();
}

int32_t TCustomPropertyGrid::Scaled(int32_t ASize) const {
  if (!pgOptions_.Contains(pgoHighDpi)) return ASize;
  // The sizes were made for a line of text of this height; a larger font scales them, never down.
  constexpr int32_t kDesignLine = 13;
  const int32_t line = GetCanvas()->TextHeight("Ag");
  return line > kDesignLine ? (ASize * line + kDesignLine / 2) / kDesignLine : ASize;
}

void TCustomPropertyGrid::FontChanged() {
  inherited::FontChanged();
  if (!pgOptions_.Contains(pgoHighDpi)) return;
  GetCanvas()->SetFont(GetFont());
  ApplyOptions();
}

int32_t TCustomPropertyGrid::HeaderInset() const {
  return filterBox_ != nullptr || viewBox_ != nullptr ? Scaled(kHeaderStripHeight) : 0;
}

void TCustomPropertyGrid::PlaceHeaderControls() {
  // The header's strip over the cells: the filter box, and the view's check box at its end
  // (the left end right to left, where the scroll bar is too).
  const TRect area = GetCellArea();
  const int32_t width = area.Width();
  const int32_t boxWidth = viewBox_ != nullptr ? std::min(kViewBoxWidth, width / 2) : 0;
  const auto place = [&](TControl* AControl, int32_t ALeft, int32_t AWidth) {
    const TRect r = PlaceInCell(area, Bounds(area.Left + ALeft, 0, AWidth, HeaderInset()), CellFlowOf(*this));
    AControl->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  };
  if (viewBox_ != nullptr) place(viewBox_, width - boxWidth, boxWidth);
  if (filterBox_ != nullptr) place(filterBox_, 0, width - boxWidth);
}

void TCustomPropertyGrid::SetRowsFromNames() {
  describedPath_.clear();
  if (rows_ == nullptr) {
    SetRowCount(DataList->GetPropertyCount() + 1);
    return;
  }
  groups_.clear();
  if (viewBox_ != nullptr && categorized_) {
    std::vector<TClass> classes;
    for (int i = 0; i < DataList->Count(); ++i) {
      const TClass cls = DataList->GetItems(i)->GetCurrentObject()->ClassType();
      if (std::find(classes.begin(), classes.end(), cls) == classes.end()) classes.push_back(cls);
    }
    groups_ = GroupByCategory(*DataList->GetCommonProperties(), classes);
  }
  RebuildRows();
}

void TCustomPropertyGrid::RebuildRows() {
  const bool grouped = viewBox_ != nullptr && categorized_;
  TPGChildRows children;
  if (pgOptions_.Contains(pgoExpandable))
    children = [this](const std::string& APath) { return ChildRowsOf(APath, DataList->PVAtPath(PathOfText(APath))); };
  rows_->Rebuild(*DataList->GetCommonProperties(), GetFilterText(), grouped ? &groups_ : nullptr, children);
  SetRowCount(rows_->Count() + 1);
}

const TPGRow* TCustomPropertyGrid::RowAt(int ARow) const {
  return rows_ != nullptr && ARow >= 1 && ARow <= rows_->Count() ? &rows_->At(ARow - 1) : nullptr;
}

bool TCustomPropertyGrid::IsCategoryRow(int ARow) const {
  const TPGRow* row = RowAt(ARow);
  return row != nullptr && row->Kind == TPGRowKind::Category;
}

int TCustomPropertyGrid::RowOfCategory(const std::string& ACaption) const {
  const int index = rows_ != nullptr ? rows_->IndexOfCategory(ACaption) : -1;
  return index < 0 ? -1 : index + 1;
}

void TCustomPropertyGrid::SetCategorized(bool Value) {
  if (Value == categorized_) return;
  categorized_ = Value;
  if (viewBox_ != nullptr) viewBox_->SetChecked(Value);
  if (rows_ == nullptr) return;
  const std::string current = loadedName_;
  HideEditor();
  SetRowsFromNames();
  ShowSharedNames(current);
}

void TCustomPropertyGrid::ViewBoxClick(TObject*) { SetCategorized(viewBox_->GetChecked()); }

void TCustomPropertyGrid::SetCategoryExpanded(const std::string& ACaption, bool Value) {
  if (rows_ == nullptr || rows_->IsCollapsed(ACaption) == !Value) return;
  const bool onHeader = IsCategoryRow(GetRow()) && RowAt(GetRow())->Name == ACaption;
  const std::string current = loadedName_;
  HideEditor();
  rows_->SetCollapsed(ACaption, !Value);
  RebuildRows();
  const int header = RowOfCategory(ACaption);
  // A collapse that hides the current property leaves the current row on its header.
  if ((onHeader || RowOfProperty(current) < 0) && header > 0) SetRow(header);
  ShowSharedNames(onHeader ? std::string() : current);
}

void TCustomPropertyGrid::ToggleCategory(int ARow) {
  if (!IsCategoryRow(ARow)) return;
  const std::string caption = RowAt(ARow)->Name;
  SetCategoryExpanded(caption, rows_->IsCollapsed(caption));
}

int TCustomPropertyGrid::RowOfProperty(const std::string& AName) const {
  const int index = rows_ != nullptr ? rows_->IndexOf(AName) : DataList->GetCommonProperties()->IndexOf(AName);
  return index < 0 ? -1 : index + 1;
}

std::string TCustomPropertyGrid::GetFilterText() const {
  return filterBox_ != nullptr ? filterBox_->GetText() : std::string();
}

void TCustomPropertyGrid::SetFilterText(const std::string& Value) {
  if (filterBox_ == nullptr) throw EInvalidOperation("The grid has no filter box: PGOptions lacks pgoFilter");
  filterBox_->SetText(Value);
}

void TCustomPropertyGrid::FilterChanged(TObject*) {
  const std::string current = loadedName_;
  HideEditor();
  RebuildRows();
  ShowSharedNames(current);
}

void TCustomPropertyGrid::FilterKeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_TAB && filterBox_->GetWantTabs()) {
    if (Shift.Contains(ssShift)) LeaveGrid(false);
    else if (TInplaceEdit* editor = GetInplaceEditor(); editor != nullptr && editor->GetVisible())
      editor->SetFocus();
    else SetFocus();
    Key = 0;
  }
}

bool TCustomPropertyGrid::ShowsNoMatch() const { return rows_ != nullptr && rows_->MatchesNothing(); }

bool TCustomPropertyGrid::IsCheckBoxRow(int ARow) { return ShowsCheckBox(RowAt(ARow), GetCurrentPV(ARow, kValueCol)); }

bool TCustomPropertyGrid::ShowsCheckBox(const TPGRow* ARow, const TPropertyValue* APV) const {
  if (ARow != nullptr && ARow->Kind == TPGRowKind::Member) return true;
  return pgOptions_.Contains(pgoCheckBoxes) && Is<TEnumPropertyValue>(APV) && APV->GetTypeName() == "Boolean";
}

void TCustomPropertyGrid::ToggleCheckBox() {
  if (!IsCheckBoxRow(GetRow())) return;
  const TPGRow* row = RowAt(GetRow());
  if (row != nullptr && row->Kind == TPGRowKind::Member) {
    WriteChildRow(*row, ChildText(*row) == "True" ? "False" : "True");
    return;
  }
  InternalSetPVValue(GetCurrentPV(GetRow(), kValueCol)->GetPropertyValue() == "True" ? "False" : "True");
}

// --- expanded rows

TPropertyValue* TCustomPropertyGrid::ChildPV(const TPGRow& ARow) const {
  return ARow.Kind == TPGRowKind::SubProperty ? DataList->PVAtPath(PathOfText(ARow.Path())) : nullptr;
}

std::string TCustomPropertyGrid::ChildText(const TPGRow& ARow) const {
  // As a row's own text: empty when the selected objects differ or a getter fails.
  try {
    if (ARow.Kind != TPGRowKind::Member) return DataList->PropertyValueAtPath(PathOfText(ARow.Path()));
    const std::string set = DataList->PropertyValueAtPath(PathOfText(ARow.Parent));
    return set.empty() ? std::string() : SetTextHas(set, ARow.Name) ? "True" : "False";
  } catch (const std::exception&) {
    return {};
  }
}

void TCustomPropertyGrid::WriteChildRow(const TPGRow& ARow, const std::string& Value) {
  if (ARow.Kind == TPGRowKind::Member) {
    // The first object's set with the member in or out, for every object, as the set dialog writes.
    const TPropertyPath setPath = PathOfText(ARow.Parent);
    auto* set = As<TSetPropertyValue>(DataList->PVAtPath(setPath));
    if (set == nullptr) return;
    DataList->ChangePropertyAtPath(setPath, SetTextWith(*set->GetEnumNames(), set->GetPropertyValue(), ARow.Name,
                                                        Value == "True"));
  } else if (auto* reference = As<TClassPropertyValue>(ChildPV(ARow)); IsComponentReference(reference)) {
    // A reference takes the component that the text names, as at the top level.
    DataList->ChangeTComponentPropertyAtPath(PathOfText(ARow.Path()), ObjectOfText(*reference, Value));
  } else {
    // As the sub-object dialog's commits: every selected object's sub-object takes the text.
    DataList->ChangePropertyAtPath(PathOfText(ARow.Path()), Value);
  }
  if (TPGEditor* editor = GetInplaceEditor()) editor->SetValueChanged(true);
  Invalidate();
  DoPGCurrentObjectChange();
}

TPropertyPath TCustomPropertyGrid::CurrentPath(const TPropertyValue& APV) const {
  const TPGRow* row = RowAt(GetRow());
  return row != nullptr && row->Kind == TPGRowKind::SubProperty ? PathOfText(row->Path())
                                                                  : TPropertyPath{APV.GetPropName()};
}

bool TCustomPropertyGrid::IsExpandableRow(int ARow) const {
  const TPGRow* row = RowAt(ARow);
  if (!pgOptions_.Contains(pgoExpandable) || row == nullptr) return false;
  if (row->Kind == TPGRowKind::Property) return IsExpandable(DataList->PVAsObject(row->Name));
  return row->Kind == TPGRowKind::SubProperty && IsExpandable(ChildPV(*row));
}

bool TCustomPropertyGrid::GetPropertyExpanded(const std::string& APath) const {
  return rows_ != nullptr && rows_->IsExpanded(APath);
}

void TCustomPropertyGrid::SetPropertyExpanded(const std::string& APath, bool Value) {
  if (rows_ == nullptr || rows_->IsExpanded(APath) == Value) return;
  // The current row itself: the editor's last load may lie behind a check-box row.
  const std::string current = NameOfRow(GetRow());
  HideEditor();
  rows_->SetExpanded(APath, Value);
  RebuildRows();
  // Collapsing a row above the current one leaves the current row on the collapsed row.
  ShowSharedNames(RowOfProperty(current) > 0 ? current : APath);
}

bool TCustomPropertyGrid::ExpandCurrent(bool AExpand) {
  if (IsCategoryRow(GetRow())) {
    SetCategoryExpanded(RowAt(GetRow())->Name, AExpand);
    return true;
  }
  const TPGRow* row = RowAt(GetRow());
  if (row == nullptr) return false;
  const bool expandable = IsExpandableRow(GetRow());
  const std::string path = row->Path();
  const std::string parent = row->Parent;
  // As in a tree: collapsing a row that is closed goes up to the row that it lies under.
  const bool toParent = !AExpand && !parent.empty() && !(expandable && rows_->IsExpanded(path));
  if (!expandable && !toParent) return false;
  // The editor takes the focus when it shows again; keys on the names stay there.
  const bool onNames = Focused();
  if (toParent) SetRow(RowOfProperty(parent));
  else SetPropertyExpanded(path, AExpand);
  if (onNames) SetFocus();
  return true;
}

int32_t TCustomPropertyGrid::DepthIndent(const TPGRow& ARow) const {
  const int depth = ARow.Depth();
  // Scaled measures the font's line; the many rows at the top need no indent.
  return depth > 0 ? depth * (Scaled(kExpanderSize) + kTextIndent) : 0;
}

TRect TCustomPropertyGrid::IndentedNameCell(const TRect& ANameCell, const TPGRow& ARow) const {
  const int32_t indent = DepthIndent(ARow);
  if (indent == 0) return ANameCell;
  const TRect rest = Bounds(ANameCell.Left + indent, ANameCell.Top, ANameCell.Width() - indent, ANameCell.Height());
  return PlaceInCell(ANameCell, rest, CellFlowOf(*this));
}

TRect TCustomPropertyGrid::ExpanderRect(const TRect& ANameCell) const {
  const int32_t size = Scaled(kExpanderSize);
  const int32_t top = ANameCell.Top + (ANameCell.Height() - size) / 2;
  return PlaceInCell(ANameCell, Bounds(ANameCell.Left + kTextIndent, top, size, size), CellFlowOf(*this));
}

void TCustomPropertyGrid::DrawExpander(const TRect& ABox, bool AExpanded) {
  TCanvas& canvas = *GetCanvas();
  TBrush* brush = canvas.GetBrush();
  const TColor color = brush->GetColor();
  const TBrushStyle style = brush->GetStyle();
  brush->SetStyle(bsSolid);
  brush->SetColor(clWindowText);
  canvas.FrameRect(ABox);
  // A minus, and a plus while collapsed.
  const int32_t midX = ABox.Left + ABox.Width() / 2;
  const int32_t midY = ABox.Top + ABox.Height() / 2;
  canvas.GetPen()->SetColor(clWindowText);
  canvas.MoveTo(ABox.Left + 2, midY);
  canvas.LineTo(ABox.Right - 2, midY);
  if (!AExpanded) {
    canvas.MoveTo(midX, ABox.Top + 2);
    canvas.LineTo(midX, ABox.Bottom - 2);
  }
  brush->SetColor(color);
  brush->SetStyle(style);
}

bool TCustomPropertyGrid::CanEditShow() {
  if (!inherited::CanEditShow()) return false;
  if (pgOptions_.Empty()) return true;
  return !ShowsNoMatch() && !IsCategoryRow(GetRow()) && !IsCheckBoxRow(GetRow());
}

void TCustomPropertyGrid::DrawOptionCell(int ACol, int ARow, const TRect& ARect, const std::string& AText) {
  TCanvas& canvas = *GetCanvas();
  const TCellFlow flow = CellFlowOf(*this);
  // The room that the cell's parts take before the text, from the cell's starting edge.
  int32_t indent = kTextIndent;
  const int32_t y = ARect.Top + kTextIndent + (ARow == 0 ? HeaderInset() : 0);
  if (IsCategoryRow(ARow)) {
    DrawCategoryCell(ACol, ARect, AText);
    return;
  }
  const TPGRow* row = RowAt(ARow);
  if (ACol == 0 && row != nullptr) {
    if (pgOptions_.Contains(pgoExpandable)) {
      // Every name leaves room for an expander, one step further in per depth.
      if (IsExpandableRow(ARow))
        DrawExpander(ExpanderRect(IndentedNameCell(ARect, *row)), rows_->IsExpanded(row->Path()));
      indent += DepthIndent(*row) + Scaled(kExpanderSize) + kTextIndent;
    }
    if (row->Parent.empty() && !rows_->GetFilter().empty()) {
      DrawHighlightedText(canvas, ARect, TextStart(canvas, ARect, indent, AText, flow), y, AText,
                          row->MatchStart, rows_->GetFilter().size());
      return;
    }
  }
  if (ARow > 0 && ACol == kValueCol) {
    const TPropertyValue* pv = GetCurrentPV(ARow, ACol);
    if (ShowsCheckBox(row, pv)) {
      DrawCheckBox(canvas, ARect, AText, flow);
      return;
    }
    if (pgOptions_.Contains(pgoColorSwatches) && pv != nullptr && pv->GetTypeName() == "TColor" &&
        DrawSwatch(canvas, ARect, AText, flow))
      indent += SwatchWidth(ARect);
    if (pgOptions_.Contains(pgoBoldChanged) && DiffersFromDefault(pv)) {
      TFont* font = canvas.GetFont();
      const TFontStyles style = font->GetStyle();
      font->SetStyle(style + TFontStyles{fsBold});
      canvas.TextRect(ARect, TextStart(canvas, ARect, indent, AText, flow), y, AText);
      font->SetStyle(style);
      return;
    }
  }
  canvas.TextRect(ARect, TextStart(canvas, ARect, indent, AText, flow), y, AText);
}

void TCustomPropertyGrid::DrawCategoryCell(int ACol, const TRect& ARect, const std::string& AText) {
  TCanvas& canvas = *GetCanvas();
  TBrush* brush = canvas.GetBrush();
  const TColor color = brush->GetColor();
  const TBrushStyle style = brush->GetStyle();
  brush->SetStyle(bsSolid);
  brush->SetColor(clBtnFace);
  canvas.FillRect(ARect);
  if (ACol == 0) {
    const TRect box = ExpanderRect(ARect);
    DrawExpander(box, !rows_->IsCollapsed(AText));
    brush->SetStyle(bsClear);
    TFont* font = canvas.GetFont();
    const TFontStyles fontStyle = font->GetStyle();
    font->SetStyle(fontStyle + TFontStyles{fsBold});
    // The caption follows the expander, a little apart from it.
    const int32_t indent = kTextIndent + box.Width() + kTextIndent + 2;
    canvas.TextRect(ARect, TextStart(canvas, ARect, indent, AText, CellFlowOf(*this)), ARect.Top + kTextIndent, AText);
    font->SetStyle(fontStyle);
  }
  brush->SetColor(color);
  brush->SetStyle(style);
}

TRect TCustomPropertyGrid::GetClientRect() const {
  TRect r = inherited::GetClientRect();
  if (descriptionPane_ != nullptr) r.Bottom = std::max(r.Top, r.Bottom - DescriptionHeight());
  return r;
}

int32_t TCustomPropertyGrid::DescriptionHeight() const {
  // No more than half the grid, so that rows stay.
  return std::min(descriptionHeight_, GetHeight() / 2);
}

void TCustomPropertyGrid::PlaceDescriptionPane() {
  if (descriptionPane_ == nullptr) return;
  descriptionPane_->SetBounds(0, GetHeight() - DescriptionHeight(), GetWidth(), DescriptionHeight());
}

void TCustomPropertyGrid::DescriptionPaneSplit(TObject*) {
  descriptionHeight_ = std::min(descriptionPane_->GetWantedHeight(), GetHeight() / 2);
  Resize();
}

void TCustomPropertyGrid::Paint() {
  inherited::Paint();
  if (descriptionPane_ != nullptr) UpdateDescription();
}

void TCustomPropertyGrid::UpdateDescription() {
  // The host is asked once per current row and selection, not on every repaint.
  const std::string path = IsCategoryRow(GetRow()) ? "[" + RowAt(GetRow())->Name + "]" : NameOfRow(GetRow());
  if (path == describedPath_) return;
  describedPath_ = path;
  TPropertyValue* pv = GetCurrentPV(GetRow(), kValueCol);
  if (pv == nullptr) {
    descriptionPane_->SetContent(IsCategoryRow(GetRow()) ? RowAt(GetRow())->Name : std::string(), {}, {});
    return;
  }
  std::string description;
  if (PGGetDescription) {
    // A handler that fails leaves the type's text; a message box per repaint would never end.
    try {
      PGGetDescription(this, pv, description);
    } catch (const std::exception&) {
      description.clear();
    }
  }
  if (description.empty()) description = DefaultDescription(*pv);
  descriptionPane_->SetContent(pv->GetPropName(), pv->GetTypeName(), description);
}

bool TCustomPropertyGrid::DiffersFromDefault(const TPropertyValue* APV) const {
  if (APV == nullptr) return false;
  TObject* object = APV->GetCurrentObject();
  PPropInfo info = object != nullptr ? GetPropInfo(object, APV->GetPropName()) : nullptr;
  if (info == nullptr || !info->HasDefault()) return false;
  // A getter that fails draws its empty cell plain, as the cell's text does.
  try {
    return GetOrdProp(object, info) != info->Default;
  } catch (const std::exception&) {
    return false;
  }
}

void TCustomPropertyGrid::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_TAB && pgOptions_.Contains(pgoKeyboard) && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl)) {
    const bool forward = !Shift.Contains(ssShift);
    if (forward && GetRow() >= GetRowCount() - 1) {
      LeaveGrid(true);
      Key = 0;
      return;
    }
    if (!forward && GetRow() <= GetFixedRows()) {
      if (filterBox_ != nullptr) filterBox_->SetFocus();
      else LeaveGrid(false);
      Key = 0;
      return;
    }
  }
  // Right expands and Left collapses as they move along the columns: mirrored right to left.
  if ((Key == VK_LEFT || Key == VK_RIGHT) && ExpandCurrent(ColumnOrderKey(Key) == VK_RIGHT)) {
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TCustomPropertyGrid::KeyPress(char& Key) {
  if ((Key == '+' || Key == '-') && ExpandCurrent(Key == '+')) {
    Key = 0;
    return;
  }
  if (Key == ' ' && IsCheckBoxRow(GetRow())) {
    ToggleCheckBox();
    Key = 0;
    return;
  }
  if (pgOptions_.Contains(pgoKeyboard) && std::isalpha(static_cast<unsigned char>(Key))) {
    JumpToLetter(Key);
    Key = 0;
    return;
  }
  inherited::KeyPress(Key);
}

void TCustomPropertyGrid::JumpToLetter(char ALetter) {
  const int count = GetRowCount() - 1;
  const char wanted = char(std::tolower(static_cast<unsigned char>(ALetter)));
  for (int step = 1; step <= count; ++step) {
    const int row = (GetRow() - 1 + step) % count + 1;
    // A nested row answers to its own name, as shown, not to its path's first.
    const TPGRow* shown = RowAt(row);
    const std::string name = shown != nullptr && !shown->Parent.empty() ? shown->Name : NameOfRow(row);
    if (!name.empty() && std::tolower(static_cast<unsigned char>(name[0])) == wanted) {
      SetRow(row);
      // The editor takes the focus when it moves; the keyboard stays on the names.
      SetFocus();
      return;
    }
  }
}

void TCustomPropertyGrid::LeaveGrid(bool AForward) {
  TCustomForm* form = GetParentForm(this);
  if (form == nullptr) return;
  // Forward, the search starts after the grid's own children (the editor, the filter box).
  std::vector<TWinControl*> own;
  GetTabOrderList(own);
  TWinControl* from = AForward && !own.empty() ? own.back() : this;
  form->SelectNext(from, AForward, true);
}

void TCustomPropertyGrid::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (valueHint_ != nullptr) UpdateValueHint(X, Y);
}

void TCustomPropertyGrid::CMMouseLeave(TMessage& Message) {
  inherited::CMMouseLeave(Message);
  if (valueHint_ != nullptr) valueHint_->ReleaseHint();
}

void TCustomPropertyGrid::ChooseListDrawing(TPGEditor& Editor, TPropertyValue* APV) {
  TEnumPopupListbox* list = Editor.GetPickList();
  if (list == nullptr) return;
  const bool swatches = pgOptions_.Contains(pgoColorSwatches) && APV != nullptr && APV->GetTypeName() == "TColor";
  list->OnDrawItem = swatches ? TDrawItemEvent::Of<&TCustomPropertyGrid::DrawColorItem>(this) : TDrawItemEvent();
  Editor.SetSwatch(swatches);
}

void TCustomPropertyGrid::DrawColorItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState) {
  auto* list = static_cast<TCustomListBox*>(Control);
  TCanvas& canvas = *list->GetCanvas();
  canvas.FillRect(Rect);
  if (Index >= list->GetItems()->Count()) return;
  const std::string text = list->GetItems()->Get(Index);
  const TCellFlow flow = CellFlowOf(*list);
  const int32_t indent = kTextIndent + (DrawSwatch(canvas, Rect, text, flow) ? SwatchWidth(Rect) : 0);
  canvas.TextOut(TextStart(canvas, Rect, indent, text, flow), Rect.Top, text);
}

void TCustomPropertyGrid::UpdateValueHint(int X, int Y) {
  const TGridCoord cell = MouseCoord(X, Y);
  const std::optional<std::string> text =
      cell.Y >= GetFixedRows() && cell.X >= 0 ? GetCellText(cell.X, cell.Y) : std::nullopt;
  const TRect r = text ? CellRect(cell.X, cell.Y) : TRect{};
  if (!text || r.IsEmpty() || !IsShowing() || GetCanvas()->TextWidth(*text) <= r.Width() - 2 * kTextIndent) {
    valueHint_->ReleaseHint();
    return;
  }
  const TRect size = valueHint_->CalcHintRect(*text);
  // The hint covers the cell from the edge that its text starts from.
  const TRect shown = PlaceInCell(r, Bounds(r.Left, r.Top, size.Width(), size.Height()), CellFlowOf(*this));
  const TPoint origin = ClientToScreen(TPoint{shown.Left, shown.Top});
  if (valueHint_->GetVisible() && valueHint_->GetCaption() == *text) return;
  valueHint_->ActivateHint(Bounds(origin.X, origin.Y, size.Width(), size.Height()), *text);
}

// ---- 4. TPropertyGrid ---------------------------------------------------------------------------

ZEDRA_PUBLISH(TPropertyGrid, "untPropertyGrid") {
  p.Prop("PGGetCompInstances", &TPropertyGrid::PGGetCompInstances, &TPropertyGrid::PGGetCompInstances);
  p.Prop("PGGetStringsForProp", &TPropertyGrid::PGGetStringsForProp, &TPropertyGrid::PGGetStringsForProp);
  p.Prop("PGOptions", &TPropertyGrid::GetPGOptions, &TPropertyGrid::SetPGOptions);
  p.Prop("PGGetDescription", &TPropertyGrid::PGGetDescription, &TPropertyGrid::PGGetDescription);
}

// ---- 5. registration ----------------------------------------------------------------------------

void Register() { RegisterComponents("PropertyGrid", {TPropertyGrid::StaticClass()}); }

}  // namespace zedra
