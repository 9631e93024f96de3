// The selection list: the selected objects in the order of selection, the property names that they
// all share, and the propagation of one edit to every selected object. The first entry is the
// reference for the shared names and for the values that the grid edits.
//
// Sections: 1. TSomeConst  2. TPGDataInstance  3. TPGDataList
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/untProp.h"
#include "platform/rtl/classes.h"

namespace zedra {

class TBlocks;
class TControl;
class TPGFrameSnap;
class TPGHistory;
class TPGHistoryRecord;
class TPropertyHolder;
class TPropertyValue;
class TPGDataList;
class TPGFoundValues;
class TPGFreeWatcher;

// ---- 1. TSomeConst -----------------------------------------------------------------------------

// The alignment commands of the handle menu: what every selected control takes from the
// first-selected one (scRight: its right side, keeping the control's own width).
ZEDRA_ENUM(TSomeConst, scLeft, scTop, scRight, scWidth, scHeight)

// ---- 2. TPGDataInstance ------------------------------------------------------------------------

// One selected object, the property values of that object and its grab handles.
class TPGDataInstance : public TPersistent {
  ZEDRA_CLASS(TPGDataInstance, TPersistent)

  // Builds a holder over AObject, then appends itself to AList, which owns it from then on; a
  // control gets its grab handles bound to it.
  TPGDataInstance(TObject* AObject, TPGDataList* AList);
  // Releases the holder and the handles, which give a control back its events and popup menu; the
  // selected object itself is never freed here.
  ~TPGDataInstance() override;

  // The grab handles: created for every object, bound only to a control.
  TBlocks* GetBlocks() const { return Blocks.get(); }
  TObject* GetCurrentObject() const { return CurrentObject; }
  TPropertyHolder* GetHolder() const { return Holder.get(); }
  TPGDataList* GetDataList() const { return DataList; }

  int GetPropertyCount() const;
  // True when the owning list holds more than one entry, whatever its multi-select mode.
  bool GetMultiSelect() const;
  bool GetBusyAddingControl() const;
  // Asks the owning list to let this entry go; a protected component stays selected.
  void DeleteMySelf();

  // The handles' events, each for the whole selection.
  void ControlMouseMove(TObject* Sender, const TPoint& ADPoint);
  void ControlMouseDown(TObject* Sender);
  void ControlMouseUp(TObject* Sender);
  void ControlMouseCancel(TObject* Sender);
  void ControlsAllTop(TObject* Sender);
  void ControlsAllLeft(TObject* Sender);
  void ControlsAllWidth(TObject* Sender);
  void ControlsAllHeight(TObject* Sender);
  void ControlsAllRight(TObject* Sender);
  void BlocksFrameMoved(TObject* Sender);
  // The control changed its bounds by the mouse: its handles follow and the grid refreshes.
  void BlocksChanged(TObject* Sender);

 private:
  // An alignment command of the handle menu, followed by a grid refresh.
  void Align(TSomeConst AConst);

  std::unique_ptr<TBlocks> Blocks;
  TObject* CurrentObject;
  std::unique_ptr<TPropertyHolder> Holder;
  TPGDataList* DataList;
};

// ---- 3. TPGDataList ----------------------------------------------------------------------------

// The selection. It owns its entries; a selected component that is destroyed elsewhere leaves the
// selection by itself (through the component's free notification).
class TPGDataList : public TList {
  ZEDRA_CLASS(TPGDataList, TList)

  TPGDataList();
  // Frees every entry in index order; fires nothing.
  ~TPGDataList() override;

  // Appends an entry and brings the shared names up to date; returns the entry's position.
  // Only TPGDataInstance's constructor calls it.
  int Add(TPGDataInstance* AInstance);
  // nullptr empties the selection. A new object joins it (alone unless MultiSelect is on); one
  // already selected leaves it in multi-select mode and otherwise changes nothing. Fires nothing.
  void AddObject(TObject* AObject);
  // The selection becomes the objects of AList in their order (an object listed twice joins once),
  // whatever the multi-select mode, with one recompute of the shared names; an empty list empties
  // it. A nil item raises EInvalidOperation before anything changes. Fires nothing.
  void SetAllSelectedObjects(const TList* AList);
  // Frees every entry in index order and empties the shared names; fires nothing.
  void ClearAll();
  // The list owns its entries, so clearing it frees them (as ClearAll).
  void Clear() override;
  // Recomputes the shared names from scratch: the reference entry's names, in its holder's sorted
  // order, that every other entry has too. Name is not shared by two components or more, since
  // no two components can have the same name.
  void FindAllProperties();

  // Raises EListError for a position outside 0..Count-1.
  TPGDataInstance* GetItems(int AIndex) const;
  TPGDataInstance* Items(int AIndex) const { return GetItems(AIndex); }
  // Stores AInstance in place of the entry at AIndex; the old entry is not freed (it passes to the
  // caller) and the shared names are left as they are. Raises EListError for a bad position and
  // EInvalidOperation for nullptr or an instance that the list holds at another position.
  void SetItems(int AIndex, TPGDataInstance* AInstance);

  // The number of shared names.
  int GetPropertyCount() const;
  // The position of the entry whose object is AObject itself, or -1.
  int IsObjectInList(const TObject* AObject) const;
  // The value text that every entry shows for the property, or the empty text when an entry lacks
  // it or the texts differ (exact comparison). The entries' values of a name are found once per
  // change of the selection; their stored values are read on every call, and compared without
  // texts where the kind allows it, so the text is made once.
  std::string PropertyValueByName(const std::string& APropertyName) const;
  // The reference entry's value object of that name, or nullptr.
  TPropertyValue* PVAsObject(const std::string& APropertyName) const;
  // As the two above for the property at a path through sub-objects (TPropertyHolder::ValueAtPath).
  std::string PropertyValueAtPath(const TPropertyPath& APath) const;
  TPropertyValue* PVAtPath(const TPropertyPath& APath) const;

  // Every entry whose property of that name is not object-valued converts and stores AValue, in
  // order. A failure propagates at once: the entries before it keep the new value.
  void ChangeProperty(const std::string& APropertyName, const std::string& AValue);
  // Every other entry's sub-object takes over the contents of the reference entry's sub-object.
  void ChangeClassProperty(const std::string& APropertyName) { ChangeClassPropertyAtPath({APropertyName}); }
  void ChangeClassPropertyAtPath(const TPropertyPath& APath);
  // Every entry stores AValue in the property AProperty of its sub-object AClassPropertyName.
  void ChangeClassWithNameProperty(const std::string& AClassPropertyName, const std::string& AProperty,
                                   const std::string& AValue);
  // Every entry stores AValue in its property at APath, in order: ChangeProperty for one name,
  // else the property of the sub-object that the names before it reach. An entry that lacks the
  // path is skipped; a failure propagates at once.
  void ChangePropertyAtPath(const TPropertyPath& APath, const std::string& AValue);
  // Every entry's object-valued property takes AObject (nullptr clears it) where its class fits.
  void ChangeTComponentProperty(const std::string& APropertyName, TObject* AObject) {
    ChangeTComponentPropertyAtPath({APropertyName}, AObject);
  }
  void ChangeTComponentPropertyAtPath(const TPropertyPath& APath, TObject* AObject);

  // Empties AList, then appends every selected object in selection order.
  void GetAllSelectedObjects(TList* AList) const;
  // The shared names: the grid's rows, read directly. The list keeps its own copy, so a host that
  // changes this one does not change what the next addition narrows.
  TStringList* GetCommonProperties() const { return CommonProperties.get(); }
  bool GetMultiSelect() const { return MultiSelect; }
  // Sets the mode (and busyAddingControl_ with it); the entries stay as they are.
  void SetMultiSelect(bool Value);
  bool GetBusyAddingControl() const { return busyAddingControl_; }
  // Fires OnGridUpdate with the list as Sender.
  void GridUpdate();
  // Removes the entry of AInstance's object, recomputes the shared names and fires GridUpdate;
  // returns true, also when the object is not selected. A component whose Tag is 1 is protected:
  // the result is false and nothing changes. The object itself is not freed.
  bool DeleteThisObject(TPGDataInstance* AInstance);

  // Shifts every selected control's drag frame by ADPoint (previous minus current pointer
  // position); the controls stay where they are.
  void MoveObjectBy(const TPoint& ADPoint);
  // Released false, at the press of a drag: every entry's handles hide and its frame shows.
  // Released true: every control takes its frame's bounds, its handles show around the bounds
  // that it really took, and no frame stays.
  void MouseDown(bool Released);
  // Ends a drag without its release: no frame stays, every control keeps its bounds.
  void CancelDrag();
  // Shows every control's handles around its bounds as they are now, for a host that moved the
  // selected controls by code.
  void PlaceBlocks();
  // The side of every entry's grab handles, present and future (TBlocks::SetHandleSize).
  int32_t GetHandleSize() const { return handleSize_; }
  void SetHandleSize(int32_t Value);
  // Every selected control takes AConst's value from the first entry's control; nothing when the
  // first entry is no control. The list must not be empty.
  void ControlTheSameCoord(TSomeConst AConst);
  // Fires OnFramesChanged with the list as Sender.
  void FramesChanged();
  // A drag ended, however: no guide stays and the next drag starts afresh.
  void EndSnap();

  // What snaps the frames of the drags and resizes and shows their guides (a design surface);
  // nullptr: the frames follow the pointer exactly.
  TPGFrameSnap* GetFrameSnap() const { return frameSnap_; }
  void SetFrameSnap(TPGFrameSnap* Value) { frameSnap_ = Value; }
  // The control that a drag began on: its frame snaps, the others keep their distance.
  void SetDragLead(TControl* ALead) { dragLead_ = ALead; }

  // The change history of the writes above and of the design-surface commands; inactive until
  // a host turns it on.
  TPGHistory* GetHistory() const { return history_.get(); }
  // Opens one history step for a value dialog over the property APropertyName: it watches every
  // entry's value before the dialog changes the reference entry's sub-object, and what the dialog
  // and the writes that it makes change becomes one step when the record goes.
  std::unique_ptr<TPGHistoryRecord> RecordDialog(const TPropertyPath& APath);
  // Watches AComponents in ARecord for their deletion, as they are outside the selection: the grab
  // handles hold a selected control's mouse events and menu meanwhile. The selection comes back
  // as it was and the grid follows.
  void WatchDeletion(TPGHistoryRecord& ARecord, const std::vector<TComponent*>& AComponents);
  // The selected objects changed outside the writes above (an undo, a redo, a key of the design
  // surface): the grid shows them as they are now.
  void ObjectsChanged();

  TNotifyEvent OnGridUpdate;
  // Fired when drag frames moved with the pointer and when a drag or a resize ended, for a host
  // that shows the bounds being dragged.
  TNotifyEvent OnFramesChanged;

 private:
  friend class TPGFoundValues;

  // Entries enter only through Add and SetItems, which keep the membership index.
  using TList::Insert;
  using TList::Put;

  // The value named APropertyName of the entry at AIndex, or nullptr when it has none.
  TPropertyValue* EntryValue(int AIndex, const std::string& APropertyName) const;
  TPropertyValue* EntryValueAtPath(int AIndex, const TPropertyPath& APath) const;
  // Takes the entry at AIndex out of the list, then frees it.
  void FreeEntry(int AIndex);
  // The watcher of the selected components, which hands each freed one to ComponentDestroyed.
  std::unique_ptr<TPGFreeWatcher> MakeWatcher();
  // Takes every entry out of the list and out of the watch, then frees them in index order.
  void FreeAllEntries();
  // Appends an entry for every object of AObjects that is not selected yet, then recomputes the
  // shared names once.
  void AddAll(const std::vector<TObject*>& AObjects);
  // Frees an entry that is out of the list; during a write it waits until the write has ended,
  // since the value being written belongs to its holder.
  void Dispose(TPGDataInstance* AInstance);
  // Runs Write(i) for every entry in order, and stops when the selection changes under it (an
  // object's own change event may select something else).
  template <class F>
  void ForEachEntryWriting(F&& Write);
  // ForEachEntryWriting as one history step, over the property at APath of every entry from
  // AFirst on.
  void WatchEntries(TPGHistoryRecord& ARecord, const TPropertyPath& APath, int AFirst) const;
  template <class F>
  void RecordedWriting(const TPropertyPath& APath, int AFirst, F&& Write);
  // The shared names after AInstance joined: the old ones that its holder has too.
  void KeepNamesOf(const TPGDataInstance* AInstance);
  // CommonProperties := the shared names, without Name while two components or more are selected.
  void PublishSharedNames();
  // The membership index and the free notification of an entry's object.
  void Track(const TPGDataInstance* AInstance);
  void Untrack(const TPGDataInstance* AInstance);
  // Drops the entries of a selected component that is being destroyed.
  void ComponentDestroyed(const TComponent* AComponent);

  std::unique_ptr<TStringList> CommonProperties;
  // The names that every entry has, as the last recompute or addition left them: the reference
  // entry's values' own names.
  std::vector<const std::string*> sharedNames_;
  // Selected objects that are components.
  int selectedComponents_ = 0;
  bool MultiSelect = false;
  bool busyAddingControl_ = false;
  // False once SetItems has changed an entry without recomputing: the next addition recomputes.
  bool commonPropertiesUpToDate_ = true;
  // True while AddAll appends entries: the shared names are recomputed once at the end.
  bool addingAll_ = false;
  // How many entries hold each object; lets IsObjectInList answer "not selected" without a scan.
  std::unordered_map<const TObject*, int> selectedCount_;
  std::unique_ptr<TPGFreeWatcher> watcher_;
  std::unique_ptr<TPGHistory> history_;
  TPGFrameSnap* frameSnap_ = nullptr;
  int32_t handleSize_;
  // The running drag: the control it began on (compared, never reached unless selected), its
  // frame at the press, how far the pointer and the frames have moved since.
  const TControl* dragLead_ = nullptr;
  TRect leadStart_;
  TPoint pointerOffset_;
  TPoint frameOffset_;
  // The entries' values of each name asked for since the last change of the entries.
  std::unique_ptr<TPGFoundValues> found_;
  // Counts every change of the entries, so that a write notices a selection changed under it.
  uint64_t selectionVersion_ = 0;
  int writeDepth_ = 0;
  // Entries that left the selection during a write, freed when it ends.
  std::vector<std::unique_ptr<TPGDataInstance>> retired_;
};

}  // namespace zedra
