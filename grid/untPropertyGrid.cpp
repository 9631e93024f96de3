#include "grid/untPropertyGrid.h"

#include <functional>

#include "dialogs/modPicEdit.h"
#include "dialogs/untPGClsForms.h"
#include "grid/untInplace.h"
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
#include "selection/untHistory.h"
#include "selection/untPGData.h"

namespace zedra {

namespace {

constexpr int kDefaultColWidth = 100;
constexpr int kDefaultRowHeight = 18;
constexpr int kMinCount = 2;
constexpr int kValueCol = 1;
constexpr int kTextIndent = 2;

// Sets a flag for its own lifetime.
class TFlagScope {
 public:
  explicit TFlagScope(bool& Flag) : flag_(Flag) { flag_ = true; }
  ~TFlagScope() { flag_ = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& flag_;
};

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

TCustomObjectList::TCustomObjectList(bool AOwnsObjects) : OwnsObjects(AOwnsObjects) {}

TCustomObjectList::~TCustomObjectList() {
  if (!OwnsObjects) return;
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

TInplaceEdit* TCustomPropertyGrid::CreateEditor() { return new TPGEditor(this); }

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
  SetRowCount(DataList->GetPropertyCount() + 1);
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
  SetRowCount(DataList->GetPropertyCount() + 1);
  KeepRowOf(current);
  ReloadEditor();
}

void TCustomPropertyGrid::KeepRowOf(const std::string& AKeptName) {
  // Most selection changes keep the names, and the current row its name.
  if (NameOfRow(GetRow()) == AKeptName) return;
  const int index = AKeptName.empty() ? -1 : DataList->GetCommonProperties()->IndexOf(AKeptName);
  if (index < 0 || index + 1 == GetRow()) return;
  // Hidden first, so that leaving the old row hands over no text (a press may be under way).
  HideEditor();
  SetRow(index + 1);
}

void TCustomPropertyGrid::Resize() {
  inherited::Resize();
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
  const TFlagScope fitting(fittingColumns_);
  const int32_t lines = 2 * GetGridLineWidth();
  const int32_t area = GetCellArea().Width() - lines;
  const int32_t minValue = 2 * GetSystemMetrics(SM_CXVSCROLL);
  if (area <= minValue) return;
  if (GetColWidths(0) > area - minValue) SetColWidths(0, area - minValue);
  SetColWidths(kValueCol, area - GetColWidths(0));
}

// --- cells

std::string TCustomPropertyGrid::NameOfRow(int ARow) const {
  const TStringList& names = *DataList->GetCommonProperties();
  if (ARow < 1 || ARow > names.Count()) return {};
  return names.Get(ARow - 1);
}

TPropertyValue* TCustomPropertyGrid::GetCurrentPV(int ARow, int) {
  const std::string name = NameOfRow(ARow);
  return name.empty() ? nullptr : DataList->PVAsObject(name);
}

std::optional<std::string> TCustomPropertyGrid::GetCellText(int ACol, int ARow) const {
  if (ARow == 0) {
    if (ACol == 0) return GetMultiSelect() ? "Multi select" : "Property Name";
    if (ACol == kValueCol) return "Property Value";
    return std::nullopt;
  }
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
  TBrush* brush = GetCanvas()->GetBrush();
  const TBrushStyle style = brush->GetStyle();
  brush->SetStyle(bsClear);
  GetCanvas()->TextRect(ARect, ARect.Left + kTextIndent, ARect.Top + kTextIndent, *text);
  brush->SetStyle(style);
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
  if (InMouseDown && GetEditorMode() && !reloadPending_ && editor != nullptr && editor->GetValueChanged())
    InternalSetPVValue(Value);
}

void TCustomPropertyGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TFlagScope scope(InMouseDown);
  inherited::MouseDown(Button, Shift, X, Y);
}

// --- the write path

void TCustomPropertyGrid::InternalSetPVValue(const std::string& Value) {
  const std::string name = NameOfRow(GetRow());
  if (name.empty()) return;
  if (PGCBPersistentNotComponent) {
    PGCBPersistentNotComponent(this, ClassPropertyName, name, Value);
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
  if (PVIsCustomEnumPropertyValue(APV)) {
    const bool set = Is<TSetPropertyValue>(APV);
    Editor.SetEditStyle(set ? esSetList : esPickList);
    CopyNames(*static_cast<TCustomEnumPropertyValue*>(APV)->GetEnumNames(), *Editor.GetItems());
    if (set) Editor.SetFunc = TSetFunc::Of<&TCustomPropertyGrid::DoSetValueDialogBox>(this);
  } else if (PVIsOrdPropertyValue(APV)) {
    ChooseOrdinalEditor(Editor, APV);
  } else if (PVIsClassPropertyValue(APV)) {
    TObject* object = static_cast<TClassPropertyValue*>(APV)->GetClassObject();
    if (object != nullptr && !Is<TComponent>(object)) BetweenTPersistentAndTComponent(object);
    else IsNotBetweenTPersistentAndTComponent(GetClass(APV->GetTypeName()));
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
  const auto step = DataList->RecordDialog(pv->GetPropName());
  const auto form = std::make_unique<TfrmTStringsPropList>(this, 0);
  form->SetLines(lines);
  form->SetCaption(pv->GetPropName() + ": " + pv->GetTypeName());
  if (form->ShowModal() != mrOk) return;
  lines->Assign(form->GetLines());
  DataList->ChangeClassProperty(pv->GetPropName());
}

void TCustomPropertyGrid::DoTFontDialogBox(std::string&, TModalResult&) {
  TClassPropertyValue* pv = CurrentClassValue();
  auto* font = pv != nullptr ? As<TFont>(pv->GetClassObject()) : nullptr;
  if (font == nullptr) return;
  const auto step = DataList->RecordDialog(pv->GetPropName());
  const auto dialog = std::make_unique<TFontDialog>(this);
  dialog->SetFont(font);
  if (!dialog->Execute()) return;
  font->Assign(dialog->GetFont());
  DataList->ChangeClassProperty(pv->GetPropName());
}

void TCustomPropertyGrid::DoTBitmapDialogBox(std::string&, TModalResult&) {
  TClassPropertyValue* pv = CurrentClassValue();
  auto* object = pv != nullptr ? As<TPersistent>(pv->GetClassObject()) : nullptr;
  if (object == nullptr) return;
  const auto step = DataList->RecordDialog(pv->GetPropName());
  const auto editor = std::make_unique<TPictureEditor>(nullptr);
  editor->SetPicture(object);
  if (!editor->Execute()) return;
  if (Is<TPicture>(object)) pv->SetClassObject(editor->Picture.get());
  else if (Is<TGraphic>(object)) pv->SetClassObject(editor->Picture->GetGraphic());
  else return;
  DataList->ChangeClassProperty(pv->GetPropName());
}

void TCustomPropertyGrid::DoCollectionDialogBox(std::string&, TModalResult&) {
  TClassPropertyValue* pv = CurrentClassValue();
  auto* collection = pv != nullptr ? As<TCollection>(pv->GetClassObject()) : nullptr;
  if (collection == nullptr) return;
  const auto step = DataList->RecordDialog(pv->GetPropName());
  const auto form = std::make_unique<TfrmCollectionPropList>(this, 0);
  form->SetCaption("Property " + pv->GetPropName() + ":" + pv->GetTypeName() + " ");
  form->SetCollection(collection);
  form->ShowModal();
}

void TCustomPropertyGrid::DoStandardClassDialogBox(std::string&, TModalResult&) {
  TClassPropertyValue* pv = CurrentClassValue();
  auto* object = pv != nullptr ? As<TPersistent>(pv->GetClassObject()) : nullptr;
  if (object == nullptr) return;
  const auto step = DataList->RecordDialog(pv->GetPropName());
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
    form->Grid->SetClassPropertyName(pv->GetPropName());
  }
  form->ShowModal();
}

void TCustomPropertyGrid::CallBackFuncForStandardClassDialogBox(TObject*,
                                                                const std::string& AClassPropertyName,
                                                                const std::string& AProperty,
                                                                const std::string& AValue) {
  DataList->ChangeClassWithNameProperty(AClassPropertyName, AProperty, AValue);
}

// ---- 4. TPropertyGrid ---------------------------------------------------------------------------

ZEDRA_PUBLISH(TPropertyGrid, "untPropertyGrid") {
  p.Prop("PGGetCompInstances", &TPropertyGrid::PGGetCompInstances, &TPropertyGrid::PGGetCompInstances);
  p.Prop("PGGetStringsForProp", &TPropertyGrid::PGGetStringsForProp, &TPropertyGrid::PGGetStringsForProp);
}

// ---- 5. registration ----------------------------------------------------------------------------

void Register() { RegisterComponents("PropertyGrid", {TPropertyGrid::StaticClass()}); }

}  // namespace zedra
