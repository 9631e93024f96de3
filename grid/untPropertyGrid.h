// The property grid: a two-column grid of the properties that the selected objects share, the
// choice of in-place editor per property, deletion of the selection and the unit's registration.
//
// Sections: 1. object lists  2. events  3. TICustomPropertyGrid and TCustomPropertyGrid
//           4. TPropertyGrid  5. registration
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/untPGCategories.h"
#include "grid/untPGDescription.h"
#include "grid/untPGOptions.h"
#include "model/untProp.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/grids.h"

namespace zedra {

class TPGDataList;
class TPGDataInstance;
class TPGEditor;
class TPGFilterBox;
class TPGRows;
struct TPGRow;

// For hosts that show a property that an object lacks; the package itself never reads it.
inline constexpr std::string_view PROPERTY_NOT_FOUND = "(Property not found)";

// ---- 1. object lists ----------------------------------------------------------------------------

// A pointer list of objects that, when it owns them, destroys every item (in index order) with itself.
class TCustomObjectList : public TList {
  ZEDRA_CLASS(TCustomObjectList, TList)

  explicit TCustomObjectList(bool AOwnsObjects);
  ~TCustomObjectList() override;

  bool GetOwnsObjects() const { return ownsObjects_; }

 private:
  bool ownsObjects_;
};

// The containers whose owned components the grid offers for object-reference properties.
class TCompList : public TCustomObjectList {
  ZEDRA_CLASS(TCompList, TCustomObjectList)

  TCompList();

  int Add(TComponent* AComponent);
  // Raise EListError for a position outside 0..Count-1.
  TComponent* GetItems(int Index) const;
  void SetItems(int Index, TComponent* AComponent);
};

// ---- 2. events ----------------------------------------------------------------------------------

// (Sender, AList): the handler adds the containers whose owned components may be referenced.
using TPGGetCompInstances = TEvent<TObject*, TCompList*>;
// (Sender, APV, AStrings): the handler adds suggested texts for a string property.
using TPGGetStringsForProp = TEvent<TObject*, TCustomStringPropertyValue*, TStrings*>;
// (Sender, AClassPropertyName, AProperty, AValue): receives every write of a grid that has it.
using TPGCBPersistentNotComponent =
    TEvent<TObject*, const std::string&, const std::string&, const std::string&>;

// ---- 3. TICustomPropertyGrid and TCustomPropertyGrid --------------------------------------------

// The common ancestor of the property grids; adds nothing to the base grid.
class TICustomPropertyGrid : public TCustomGrid {
  ZEDRA_CLASS(TICustomPropertyGrid, TCustomGrid)

  using TCustomGrid::TCustomGrid;
};

// All of the grid's logic. Row r >= 1 shows the r-th name of the selection's CommonProperties;
// column 0 holds the names, column 1 the value text common to all selected objects.
class TCustomPropertyGrid : public TICustomPropertyGrid, public TPropertyHolderGrid {
  ZEDRA_CLASS(TCustomPropertyGrid, TICustomPropertyGrid)

  explicit TCustomPropertyGrid(TComponent* AOwner);
  ~TCustomPropertyGrid() override;

  // The selection: created and destroyed with the grid.
  std::unique_ptr<TPGDataList> DataList;
  TPGGetCompInstances PGGetCompInstances;
  TPGCBPersistentNotComponent PGCBPersistentNotComponent;
  TPGGetStringsForProp PGGetStringsForProp;
  // Fired after each write made through InternalSetPVValue.
  TNotifyEvent PGCurrentObjectChange;
  // Fired before each deletion attempt of DeleteSelectedObjects.
  TNotifyEvent PGBeforeDelete;
  // Asked for the description of the current property that the pane of pgoDescription shows.
  TPGGetDescription PGGetDescription;

  // --- virtual operations that the collection grids override
  // The value object behind a cell: the first selected object's value of row ARow's name, or
  // nullptr for the header row and rows without a name. ACol plays no part here.
  virtual TPropertyValue* GetCurrentPV(int ARow, int ACol);
  // Writes a committed editor text for the current cell (the editor calls it for every commit);
  // a reference stores the editor's SelectedObject, none for an empty text. Conversion failures
  // propagate; nothing is caught here.
  virtual void InternalSetPVValue(const std::string& Value);

  // --- selection
  // AObject joins (or, in multi-select mode, leaves) the selection; nullptr clears it. The editor
  // reloads once a burst of such calls ends (see GetInplaceEditor).
  void SetCurrentObject(TObject* AObject);
  // The selection becomes the objects of AList in their order, an object listed twice once,
  // whatever the multi-select mode: one recompute of the shared names, one reload of the editor.
  // A nil item raises EInvalidOperation and changes nothing.
  void SetAllSelectedObjects(TList* AList);
  // The first selected entry, or nullptr when nothing is selected.
  TPGDataInstance* GetCurrentObject() const;
  bool GetMultiSelect() const;
  void SetMultiSelect(bool Value);
  // The selection's shared names themselves (not a copy).
  TStringList* GetVisibleProperties() const;
  // The number of selected objects.
  int GetPropertyCount() const;
  // Every selected object stores AValue in the named property; no repaint, no event.
  void ChangeProperty(const std::string& APropertyName, const std::string& AValue);
  // Empties AList, then appends every selected object in selection order.
  void GetAllSelectedObjects(TList* AList) const;
  // Destroys every selected object that the selection lets go (Tag 1 protects a component).
  void DeleteSelectedObjects();
  void DoBeforeDelete();

  // --- rows and columns: counts below 2 are raised to 2 (the editor is hidden first)
  int GetRowCount() const { return TCustomGrid::GetRowCount(); }
  int GetColCount() const { return TCustomGrid::GetColCount(); }
  void SetRowCount(int Value);
  void SetColCount(int Value);
  // The editor, or nullptr before the base grid has made it. A reload that selection changes have
  // put off happens first, so the editor always shows the current selection.
  TPGEditor* GetInplaceEditor();
  // Carries out a put-off reload of the editor when Message is a key, so that no key reaches an
  // editor loaded for an older selection; the editor calls it too.
  void ReloadBeforeKey(const TMessage& Message);
  // The text that a cell shows: the headers, a row's name, or the value text common to all
  // selected objects (empty when they differ or a read fails); nothing beyond the shared names.
  std::optional<std::string> GetCellText(int ACol, int ARow) const;

  // Hides the editor, repaints and shows the editor again, reloading it from the current value.
  void Refresh() override;
  // Bound to DataList's OnGridUpdate: resizes the rows to the shared names and reloads the editor.
  void ListOnGridUpdate(TObject* Sender);

  // --- the editor's configuration for a cell
  // Sets the editor's style, choices and dialog routine for APV and returns APV's text; any failure
  // on the way gives the empty text. The collection grids call it from their own GetEditText.
  std::string GetInlplaceEditorReady(TPropertyValue* APV);
  bool PVIsCustomEnumPropertyValue(TPropertyValue* APV) const;
  bool PVIsOrdPropertyValue(TPropertyValue* APV) const;
  bool PVIsClassPropertyValue(TPropertyValue* APV) const;
  bool PVIsCustomStringPropertyValue(TPropertyValue* APV) const;
  // The editor for a sub-object that is a TPersistent but not a TComponent.
  void BetweenTPersistentAndTComponent(TObject* AObject);
  // The editor for an object reference of class AClass (nullptr offers nothing): the named
  // components that the host's containers own.
  void IsNotBetweenTPersistentAndTComponent(TClass AClass);
  // Appends S to the editor's choices.
  void StringCallBackFunc(const std::string& S);

  // --- the value dialogs, installed as the editor's SetFunc by the editor choice. Each works on
  // GetCurrentPV of the current cell and does nothing without one; each frees its window when it
  // ends, also on failure. The set and colour dialogs answer through AText and AResult (mrOk
  // commits); the others write themselves and leave AResult alone.
  void DoSetValueDialogBox(std::string& AText, TModalResult& AResult);
  // Opens on the cell's colour; the chosen one comes back by name, or as a number without one.
  void DoColorDialogBox(std::string& AText, TModalResult& AResult);
  // The cell's string list takes the edited lines, then every other selected object's one.
  void DoTStringsDialogBox(std::string& AText, TModalResult& AResult);
  // The cell's font takes the chosen one, then every other selected object's font.
  void DoTFontDialogBox(std::string& AText, TModalResult& AResult);
  // The cell's picture or bitmap property stores the picture editor's result; the other selected
  // objects' ones take copies.
  void DoTBitmapDialogBox(std::string& AText, TModalResult& AResult);
  // Edits the first selected object's collection only.
  void DoCollectionDialogBox(std::string& AText, TModalResult& AResult);
  // Edits the sub-object in a property grid of its own; with a selection its commits reach the
  // sub-object of every selected object, through the callback below.
  void DoStandardClassDialogBox(std::string& AText, TModalResult& AResult);
  // Every selected object's sub-object AClassPropertyName stores AValue in its property AProperty.
  void CallBackFuncForStandardClassDialogBox(TObject* Sender, const std::string& AClassPropertyName,
                                             const std::string& AProperty, const std::string& AValue);
  // --- options beyond the two plain columns (none by default)
  TPGOptions GetPGOptions() const { return pgOptions_; }
  void SetPGOptions(TPGOptions Value);
  // The grid row that shows a property, or -1 when none does (the filter hides it).
  int RowOfProperty(const std::string& AName) const;
  // The text box above the rows with pgoFilter, else nullptr.
  TPGFilterBox* GetFilterBox() const { return filterBox_; }
  // The filter's text; setting it keeps the rows whose name contains it.
  std::string GetFilterText() const;
  void SetFilterText(const std::string& Value);
  // The window that shows a cut-off value whole with pgoValueHints, else nullptr.
  THintWindow* GetValueHint() const { return valueHint_; }
  // With pgoCategories: the view (categorized by default) and the header's check box that
  // switches it, else nullptr.
  bool GetCategorized() const { return categorized_; }
  void SetCategorized(bool Value);
  TCheckBox* GetViewBox() const { return viewBox_; }
  // The pane below the rows with pgoDescription, else nullptr.
  TPGDescriptionPane* GetDescriptionPane() const { return descriptionPane_; }
  // The rows end above the description pane.
  TRect GetClientRect() const override;
  // The grid row of a category's header, or -1.
  int RowOfCategory(const std::string& ACaption) const;
  // Collapses or expands a category; the current row stays on its header when it was in it.
  void SetCategoryExpanded(const std::string& ACaption, bool Value);
  // With pgoExpandable: whether the set or sub-object row at APath ("Font", "Font.Style") shows
  // its rows; the state stays across refreshes and selection changes, and while a row above is
  // collapsed.
  bool GetPropertyExpanded(const std::string& APath) const;
  void SetPropertyExpanded(const std::string& APath, bool Value);

  const std::string& GetClassPropertyName() const { return classPropertyName_; }
  void SetClassPropertyName(const std::string& Value) { classPropertyName_ = Value; }
  bool GetInMouseDown() const { return inMouseDown_; }
  void DoPGCurrentObjectChange();

 protected:
  void WndProc(TMessage& Message) override;
  TInplaceEdit* CreateEditor() override;
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
  // The editor's text for a cell; configures the editor for the cell's property on the way.
  std::string GetEditText(int ACol, int ARow) override;
  // Writes only while a mouse press leaves a cell whose text was changed; the hiding of the
  // editor (a refresh, also one that a handler starts during the press) writes nothing.
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Resize() override;
  void BiDiModeChanged() override;
  // The value column follows the name column's width and the rows' scroll bar.
  void ColWidthsChanged() override;
  void SizeChanged(int32_t OldColCount, int32_t OldRowCount) override;
  // Whether the value column is fitted to the client edge; the collection grids size their
  // columns themselves.
  virtual bool FitsValueColumn() const { return true; }
  // The object that a committed text names for a reference: none for the empty text, the
  // property's own object while the text is its own, or the offered entry of that text. Any other
  // text raises EConvertError naming it.
  TObject* ObjectOfText(TClassPropertyValue& APV, const std::string& Value) const;
  // A check-box row (pgoCheckBoxes) and the line of an empty filter result show no editor.
  bool CanEditShow() override;
  // With pgoKeyboard, Tab and Shift+Tab leave the grid at its ends.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // Space toggles a check-box row; with pgoKeyboard a letter jumps to the next name with it.
  void KeyPress(char& Key) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void CMMouseLeave(TMessage& Message) override;
  // The description pane follows the current row.
  void Paint() override;
  // With pgoHighDpi the rows and their parts follow the font's size.
  void FontChanged() override;

 private:
  // Hides the editor, repaints and shows it again; every reload of the view goes through here.
  void ReloadEditor();
  // Repaints, and reloads the editor once the current burst of calls ends: when the event loop
  // next runs, or earlier when something reaches for the editor. Hiding and showing the editor
  // costs the window system a round trip, once per burst instead of once per call; so does the
  // repaint's invalidation, which the reload repeats.
  void ReloadEditorSoon();
  void ReloadIfPending();
  // The editor as the base grid holds it, without a put-off reload.
  TPGEditor* Editor() const;
  // Runs Change on the selection, then sizes the rows and keeps the current property by name.
  void ChangeSelection(const std::function<void()>& Change);
  // After the shared names changed, the current row moves to AKeptName's row when the names still
  // hold it, else it keeps its number; the editor's reload is the caller's.
  void KeepRowOf(const std::string& AKeptName);
  // The rows after they changed: KeepRowOf, then the editor reloads.
  void ShowSharedNames(const std::string& AKeptName);
  // The value column ends at the client edge, beside the rows' scroll bar, and keeps room for the
  // editor's button: the name column gives way when it is too wide.
  void FitValueColumn();
  // The shared name of a grid row; empty for the header row and rows beyond the names.
  std::string NameOfRow(int ARow) const;
  // The branches of the editor choice, for an editor that exists.
  void ChooseEditor(TPGEditor& Editor, TPropertyValue* APV);
  void ChooseOrdinalEditor(TPGEditor& Editor, TPropertyValue* APV);
  void ChooseStringEditor(TPGEditor& Editor, TCustomStringPropertyValue* APV);
  // The sub-object that the current cell holds, with its value; nullptr when there is none.
  TClassPropertyValue* CurrentClassValue();

  // --- the options
  // The row count after the shared names changed: one row per shown property.
  void SetRowsFromNames();
  // The rows again from the names and their groups (after the filter or a collapse changed).
  void RebuildRows();
  // The row's entry while an option chooses the rows, else nullptr.
  const TPGRow* RowAt(int ARow) const;
  bool IsCategoryRow(int ARow) const;
  void ToggleCategory(int ARow);
  void ViewBoxClick(TObject* Sender);
  void DrawCategoryCell(int ACol, const TRect& ARect, const std::string& AText);
  void PlaceDescriptionPane();
  // The pane's height as placed: the one asked for, at most half the grid.
  int32_t DescriptionHeight() const;
  void DescriptionPaneSplit(TObject* Sender);
  // The pane's content for the current row: the host's description, else the type's.
  void UpdateDescription();
  // The filter box, the hint window and the row list that the options need, and no others.
  void ApplyOptions();
  void PlaceHeaderControls();
  // The texts of the editor and the filter box lie where the cells draw theirs: right-aligned
  // in a grid with options laid out right to left.
  TAlignment TextAlignment() const;
  // The options' parts follow the grid's layout: the editor's and the filter's alignment, the
  // description pane's direction, the header's strip.
  void MirrorParts();
  int32_t HeaderInset() const;
  // A size of the grid's parts: as given, or with pgoHighDpi grown with the font's line height.
  int32_t Scaled(int32_t ASize) const;
  void FilterChanged(TObject* Sender);
  void FilterKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  // The filter matches no name: row 1 shows a line saying so.
  bool ShowsNoMatch() const;
  // A Boolean with pgoCheckBoxes, or a set's member row.
  bool IsCheckBoxRow(int ARow);
  bool ShowsCheckBox(const TPGRow* ARow, const TPropertyValue* APV) const;
  void ToggleCheckBox();
  // The rows under an expanded row, at any depth: the first selected object's value of a
  // sub-property, the text common to the selection ("True"/"False" for a member), and the write
  // that reaches the sub-object at the row's path of every selected object.
  TPropertyValue* ChildPV(const TPGRow& ARow) const;
  std::string ChildText(const TPGRow& ARow) const;
  void WriteChildRow(const TPGRow& ARow, const std::string& Value);
  // The path of the current row's value for the dialogs' writes: a nested row's, else APV's name.
  TPropertyPath CurrentPath(const TPropertyValue& APV) const;
  bool IsExpandableRow(int ARow) const;
  // Right and + expand the current row, Left and - collapse it; on a closed row under another,
  // Left and - go to that row. False when the key does nothing here.
  bool ExpandCurrent(bool AExpand);
  // The room that a row's depth takes at its name cell's starting edge, and the name cell past
  // it, where its expander and text begin.
  int32_t DepthIndent(const TPGRow& ARow) const;
  TRect IndentedNameCell(const TRect& ANameCell, const TPGRow& ARow) const;
  TRect ExpanderRect(const TRect& ANameCell) const;
  void DrawExpander(const TRect& ABox, bool AExpanded);
  void DrawOptionCell(int ACol, int ARow, const TRect& ARect, const std::string& AText);
  // Whether the first selected object's value of APV's property differs from its published default.
  bool DiffersFromDefault(const TPropertyValue* APV) const;
  // The pick list of a colour draws swatches with pgoColorSwatches; other lists draw plain text.
  void ChooseListDrawing(TPGEditor& Editor, TPropertyValue* APV);
  void DrawColorItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);
  void UpdateValueHint(int X, int Y);
  // Focuses the control before (after) the grid in its form's Tab order.
  void LeaveGrid(bool AForward);
  void JumpToLetter(char ALetter);

  bool inMouseDown_ = false;
  std::string classPropertyName_;
  bool reloadPending_ = false;
  // The name of the row whose value the editor loaded last.
  std::string loadedName_;
  bool fittingColumns_ = false;
  TPGOptions pgOptions_;
  // The shown rows while an option chooses them (the filter); else each shared name is a row.
  std::unique_ptr<TPGRows> rows_;
  TPGFilterBox* filterBox_ = nullptr;  // owned as a component
  TCheckBox* viewBox_ = nullptr;       // owned as a component
  bool categorized_ = true;
  TPGDescriptionPane* descriptionPane_ = nullptr;  // owned as a component
  int32_t descriptionHeight_ = 72;
  // The row that the pane describes; cleared when the selection changes.
  std::string describedPath_;
  // The shared names' categories, found again when the names change.
  std::vector<TPGGroup> groups_;
  THintWindow* valueHint_ = nullptr;   // owned as a component
};

// ---- 4. TPropertyGrid ---------------------------------------------------------------------------

// The component that hosts place on their forms; publishes the two events of the editor choice
// and the options.
class TPropertyGrid : public TCustomPropertyGrid {
  ZEDRA_CLASS(TPropertyGrid, TCustomPropertyGrid)

  using TCustomPropertyGrid::TCustomPropertyGrid;
};

// ---- 5. registration ----------------------------------------------------------------------------

// Puts TPropertyGrid on the palette page "PropertyGrid"; the form designer calls it.
void Register();

}  // namespace zedra
