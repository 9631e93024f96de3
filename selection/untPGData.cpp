#include "selection/untPGData.h"

#include <cassert>
#include <unordered_map>
#include <vector>

#include "model/untProp.h"
#include "platform/ui/controls.h"
#include "selection/untBlocks.h"
#include "selection/untSurface.h"
#include "selection/untHistory.h"
#include "platform/rtl/sysutils.h"

namespace zedra {

namespace {
// The component's name: unique among its owner's components, so never shared by a selection.
constexpr std::string_view kNameProperty = "Name";
}  // namespace

// The entries' value objects of each name asked for, found once per change of the entries or of
// any holder's values: a repaint or an edit then reaches N objects without N look-ups by name.
class TPGFoundValues {
 public:
  struct TNamed {
    // Per entry; nullptr where an entry lacks the name.
    std::vector<TPropertyValue*> Values;
    // Per entry, when every entry has a value of one class over one property type whose stored
    // values tell equal texts apart (Form); empty otherwise.
    std::vector<TPropertyValue::TBoundProperty> Bound;
    TPropertyValue::TStoredForm Form = TPropertyValue::sfText;

    // The text that every entry shows, or the empty text when one lacks the name or differs.
    std::string CommonText() const;
  };

  // Valid until the entries or a holder's values change, which Stamp tells.
  const TNamed& Of(const TPGDataList& AList, const std::string& AName);
  static uint64_t Stamp(const TPGDataList& AList) {
    return AList.selectionVersion_ + TPropertyHolder::GetChangeCount();
  }

 private:
  static TNamed Find(const TPGDataList& AList, const std::string& AName);

  std::unordered_map<std::string, TNamed> named_;
  uint64_t stamp_ = 0;
};

const TPGFoundValues::TNamed& TPGFoundValues::Of(const TPGDataList& AList, const std::string& AName) {
  if (stamp_ != Stamp(AList)) {
    named_.clear();
    stamp_ = Stamp(AList);
  }
  auto it = named_.find(AName);
  if (it == named_.end()) it = named_.emplace(AName, Find(AList, AName)).first;
  return it->second;
}

TPGFoundValues::TNamed TPGFoundValues::Find(const TPGDataList& AList, const std::string& AName) {
  TNamed named;
  named.Values.reserve(AList.Count());
  for (int i = 0; i < AList.Count(); ++i)
    named.Values.push_back(AList.GetItems(i)->GetHolder()->PropertyValueByName(AName));
  const TPropertyValue* first = named.Values.front();
  if (first == nullptr || first->GetStoredForm() == TPropertyValue::sfText) return named;
  try {
    for (const TPropertyValue* value : named.Values) {
      if (value == nullptr || value->ClassType() != first->ClassType()) return named;
      named.Bound.push_back(value->FindProperty());
      if (named.Bound.back().Info->PropType() != named.Bound.front().Info->PropType()) {
        named.Bound.clear();
        return named;
      }
    }
  } catch (const std::exception&) {
    // A value that cannot find its property raises from its text as well.
    named.Bound.clear();
    return named;
  }
  named.Form = first->GetStoredForm();
  return named;
}

std::string TPGFoundValues::TNamed::CommonText() const {
  TPropertyValue* first = Values.front();
  if (first == nullptr) return {};
  switch (Form) {
    case TPropertyValue::sfOrdinal: {
      const int32_t stored = GetOrdProp(Bound.front().Instance, Bound.front().Info);
      for (size_t j = 1; j < Bound.size(); ++j)
        if (GetOrdProp(Bound[j].Instance, Bound[j].Info) != stored) return {};
      break;
    }
    case TPropertyValue::sfKey: {
      const int64_t key = first->StoredKey(Bound.front());
      for (size_t j = 1; j < Bound.size(); ++j)
        if (first->StoredKey(Bound[j]) != key) return {};
      break;
    }
    case TPropertyValue::sfString: {
      const std::string stored = GetStrProp(Bound.front().Instance, Bound.front().Info);
      for (size_t j = 1; j < Bound.size(); ++j)
        if (GetStrProp(Bound[j].Instance, Bound[j].Info) != stored) return {};
      break;
    }
    case TPropertyValue::sfText: {
      const std::string text = first->GetPropertyValue();
      for (size_t j = 1; j < Values.size(); ++j)
        if (Values[j] == nullptr || Values[j]->GetPropertyValue() != text) return {};
      return text;
    }
  }
  return first->GetPropertyValue();
}

// ---- 2. TPGDataInstance ------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TPGDataInstance, "untPGData")

TPGDataInstance::TPGDataInstance(TObject* AObject, TPGDataList* AList)
    : CurrentObject(AObject), Holder(std::make_unique<TPropertyHolder>(nullptr)), DataList(AList) {
  assert(AList != nullptr && "a selection entry needs its list");
  Holder->SetCurrentObject(AObject);
  // The holder is filled before the list recomputes the shared names.
  DataList->Add(this);
  Blocks = std::make_unique<TBlocks>(nullptr);
  // Before the parent: the handles are made with it, at this size.
  Blocks->SetHandleSize(AList->GetHandleSize());
  Blocks->OnControlChanged = TNotifyEvent::Of<&TPGDataInstance::BlocksChanged>(this);
  auto* control = As<TControl>(AObject);
  if (control == nullptr) return;
  Blocks->SetDataInstance(this);
  Blocks->SetParent(control->GetParent());
  Blocks->SetCurrentObject(control);
  Blocks->OnControlMouseMove = TControlMouseMove::Of<&TPGDataInstance::ControlMouseMove>(this);
  Blocks->OnControlMouseDown = TNotifyEvent::Of<&TPGDataInstance::ControlMouseDown>(this);
  Blocks->OnControlMouseUp = TNotifyEvent::Of<&TPGDataInstance::ControlMouseUp>(this);
  Blocks->OnControlMouseCancel = TNotifyEvent::Of<&TPGDataInstance::ControlMouseCancel>(this);
  Blocks->OnFrameMoved = TNotifyEvent::Of<&TPGDataInstance::BlocksFrameMoved>(this);
  Blocks->OnAllTop = TNotifyEvent::Of<&TPGDataInstance::ControlsAllTop>(this);
  Blocks->OnAllLeft = TNotifyEvent::Of<&TPGDataInstance::ControlsAllLeft>(this);
  Blocks->OnAllWidth = TNotifyEvent::Of<&TPGDataInstance::ControlsAllWidth>(this);
  Blocks->OnAllHeight = TNotifyEvent::Of<&TPGDataInstance::ControlsAllHeight>(this);
  Blocks->OnAllRight = TNotifyEvent::Of<&TPGDataInstance::ControlsAllRight>(this);
}

TPGDataInstance::~TPGDataInstance() {
  Holder->SetCurrentObject(nullptr);
  Holder.reset();
  if (Blocks != nullptr) {
    Blocks->SetParent(nullptr);
    Blocks->SetCurrentObject(nullptr);
    Blocks.reset();
  }
}

int TPGDataInstance::GetPropertyCount() const { return Holder->GetPropertyCount(); }

bool TPGDataInstance::GetMultiSelect() const { return DataList->Count() > 1; }

bool TPGDataInstance::GetBusyAddingControl() const { return DataList->GetBusyAddingControl(); }

void TPGDataInstance::DeleteMySelf() { DataList->DeleteThisObject(this); }

void TPGDataInstance::ControlMouseMove(TObject*, const TPoint& ADPoint) { DataList->MoveObjectBy(ADPoint); }
void TPGDataInstance::ControlMouseDown(TObject*) {
  DataList->SetDragLead(Blocks->GetCurrentObject());
  DataList->MouseDown(false);
}
void TPGDataInstance::ControlMouseUp(TObject*) { DataList->MouseDown(true); }
void TPGDataInstance::ControlMouseCancel(TObject*) { DataList->CancelDrag(); }
void TPGDataInstance::ControlsAllTop(TObject*) { Align(scTop); }
void TPGDataInstance::ControlsAllLeft(TObject*) { Align(scLeft); }
void TPGDataInstance::ControlsAllWidth(TObject*) { Align(scWidth); }
void TPGDataInstance::ControlsAllHeight(TObject*) { Align(scHeight); }
void TPGDataInstance::ControlsAllRight(TObject*) { Align(scRight); }

void TPGDataInstance::Align(TSomeConst AConst) {
  TPGDataList* list = DataList;
  list->ControlTheSameCoord(AConst);
  // The grid would show the old bounds until something else repainted it.
  list->GridUpdate();
}

void TPGDataInstance::BlocksFrameMoved(TObject*) { DataList->FramesChanged(); }

void TPGDataInstance::BlocksChanged(TObject*) {
  Blocks->DoPositioning();
  // The hosts' handlers may free this entry: nothing of it is touched after them.
  TPGDataList* list = DataList;
  list->FramesChanged();
  list->GridUpdate();
}

// ---- 3. TPGDataList ----------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TPGDataList, "untPGData")

TPGDataList::TPGDataList()
    : CommonProperties(std::make_unique<TStringList>()),
      watcher_(MakeWatcher()),
      history_(std::make_unique<TPGHistory>(this)),
      handleSize_(TBlocks::DefaultHandleSize),
      found_(std::make_unique<TPGFoundValues>()) {}

TPGDataList::~TPGDataList() {
  // The steps go first: nothing of the selection follows them any more.
  history_.reset();
  FreeAllEntries();
}

int TPGDataList::Add(TPGDataInstance* AInstance) {
  const int index = TList::Add(AInstance);
  Track(AInstance);
  try {
    // Adding one object can only narrow the shared names, so the old ones are filtered.
    if (addingAll_) {
      // AddAll recomputes once at the end.
    } else if (index > 0 && commonPropertiesUpToDate_) {
      KeepNamesOf(AInstance);
    } else {
      FindAllProperties();
    }
  } catch (...) {
    commonPropertiesUpToDate_ = false;
    Untrack(AInstance);
    TList::Delete(index);
    throw;
  }
  return index;
}

void TPGDataList::AddObject(TObject* AObject) {
  if (AObject == nullptr) {
    ClearAll();
    return;
  }
  const int index = IsObjectInList(AObject);
  if (index == -1) {
    if (!MultiSelect) ClearAll();
    new TPGDataInstance(AObject, this);  // appends itself; the list owns it
  } else if (MultiSelect) {
    FreeEntry(index);
    // The remaining handles show again around their controls, where they are now: neither a
    // frame nor bounds from before are applied.
    PlaceBlocks();
    FindAllProperties();
  }
}

void TPGDataList::SetAllSelectedObjects(const TList* AList) {
  assert(AList != nullptr && "SetAllSelectedObjects needs a list of objects");
  std::vector<TObject*> objects;
  objects.reserve(AList->Count());
  for (int i = 0; i < AList->Count(); ++i) {
    auto* object = static_cast<TObject*>(AList->Get(i));
    if (object == nullptr) throw EInvalidOperation("A selection cannot hold nil (item " + IntToStr(i) + " of the list)");
    objects.push_back(object);
  }
  ClearAll();
  AddAll(objects);
}

void TPGDataList::AddAll(const std::vector<TObject*>& AObjects) {
  addingAll_ = true;
  try {
    for (TObject* object : AObjects)
      if (IsObjectInList(object) == -1) new TPGDataInstance(object, this);  // appends itself
  } catch (...) {
    addingAll_ = false;
    FindAllProperties();
    throw;
  }
  addingAll_ = false;
  FindAllProperties();
}

void TPGDataList::ClearAll() {
  FreeAllEntries();
  std::vector<const std::string*>().swap(sharedNames_);
  CommonProperties->Clear();
  commonPropertiesUpToDate_ = true;
}

void TPGDataList::Clear() { ClearAll(); }

void TPGDataList::FindAllProperties() {
  std::vector<const std::string*> result;
  if (Count() > 0) {
    TStringList candidates;
    GetItems(0)->GetHolder()->GetAllProperties(candidates);
    for (int i = 0; i < candidates.Count(); ++i) {
      // The value's own name, which lives as long as the type information.
      const std::string& name = static_cast<TPropertyValue*>(candidates.GetObject(i))->GetPropName();
      bool shared = true;
      for (int j = 1; j < Count() && shared; ++j)
        shared = EntryValue(j, name) != nullptr;
      if (shared) result.push_back(&name);
    }
  }
  sharedNames_ = std::move(result);
  sharedNames_.shrink_to_fit();
  PublishSharedNames();
  commonPropertiesUpToDate_ = true;
}

void TPGDataList::PublishSharedNames() {
  const bool hideName = selectedComponents_ >= 2;
  const auto shown = [&](const std::string* name) { return !hideName || *name != kNameProperty; };
  // An addition that narrows nothing leaves the list as it is; comparing costs less than copying.
  int same = 0;
  for (const std::string* name : sharedNames_) {
    if (!shown(name)) continue;
    if (same == CommonProperties->Count() || CommonProperties->Get(same) != *name) {
      same = -1;
      break;
    }
    ++same;
  }
  if (same == CommonProperties->Count()) return;
  TStringList published;
  published.SetCapacity(int(sharedNames_.size()));
  for (const std::string* name : sharedNames_)
    if (shown(name)) published.Add(*name);
  CommonProperties->Assign(&published);
  // The list keeps the room of the names alone: with many properties it is a row's largest part.
  CommonProperties->SetCapacity(CommonProperties->Count());
}

TPGDataInstance* TPGDataList::GetItems(int AIndex) const {
  return static_cast<TPGDataInstance*>(Get(AIndex));
}

void TPGDataList::SetItems(int AIndex, TPGDataInstance* AInstance) {
  TPGDataInstance* old = GetItems(AIndex);
  if (AInstance == old) return;
  if (AInstance == nullptr) throw EInvalidOperation("A selection entry cannot be nil");
  if (IndexOf(AInstance) != -1)
    throw EInvalidOperation("The selection entry is already at position " + IntToStr(IndexOf(AInstance)));
  Untrack(old);
  TList::Put(AIndex, AInstance);
  Track(AInstance);
  commonPropertiesUpToDate_ = false;
}

int TPGDataList::GetPropertyCount() const { return CommonProperties->Count(); }

int TPGDataList::IsObjectInList(const TObject* AObject) const {
  if (!selectedCount_.contains(AObject)) return -1;
  for (int i = 0; i < Count(); ++i)
    if (GetItems(i)->GetCurrentObject() == AObject) return i;
  return -1;
}

std::string TPGDataList::PropertyValueByName(const std::string& APropertyName) const {
  if (Count() <= 0) return {};
  // Any entry without the property, or with another value, makes the cell mixed.
  return found_->Of(*this, APropertyName).CommonText();
}

TPropertyValue* TPGDataList::PVAsObject(const std::string& APropertyName) const {
  if (Count() <= 0) return nullptr;
  return EntryValue(0, APropertyName);
}

std::string TPGDataList::PropertyValueAtPath(const TPropertyPath& APath) const {
  if (APath.size() == 1) return PropertyValueByName(APath.front());
  std::string common;
  for (int i = 0; i < Count(); ++i) {
    const TPropertyValue* pv = EntryValueAtPath(i, APath);
    if (pv == nullptr) return {};
    std::string text = pv->GetPropertyValue();
    if (i > 0 && text != common) return {};
    common = std::move(text);
  }
  return common;
}

TPropertyValue* TPGDataList::PVAtPath(const TPropertyPath& APath) const {
  return Count() > 0 ? EntryValueAtPath(0, APath) : nullptr;
}

template <class F>
void TPGDataList::ForEachEntryWriting(F&& Write) {
  struct TWriteScope {
    TPGDataList& list;
    explicit TWriteScope(TPGDataList& l) : list(l) { ++list.writeDepth_; }
    ~TWriteScope() {
      if (--list.writeDepth_ == 0) list.retired_.clear();
    }
  } scope(*this);
  const uint64_t version = selectionVersion_;
  for (int i = 0; i < Count() && version == selectionVersion_; ++i) Write(i);
}

std::unique_ptr<TPGHistoryRecord> TPGDataList::RecordDialog(const TPropertyPath& APath) {
  auto record = std::make_unique<TPGHistoryRecord>(history_.get(), "Change " + PathText(APath));
  WatchEntries(*record, APath, 0);
  return record;
}

void TPGDataList::WatchDeletion(TPGHistoryRecord& ARecord, const std::vector<TComponent*>& AComponents) {
  if (!ARecord.IsRecording()) return;
  TList selected;
  GetAllSelectedObjects(&selected);
  const bool multiSelect = MultiSelect;
  ClearAll();
  ARecord.WatchDeletion(AComponents);
  SetMultiSelect(true);
  for (int i = 0; i < selected.Count(); ++i) AddObject(static_cast<TObject*>(selected.Get(i)));
  SetMultiSelect(multiSelect);
  GridUpdate();
}

void TPGDataList::WatchEntries(TPGHistoryRecord& ARecord, const TPropertyPath& APath, int AFirst) const {
  for (int i = AFirst; ARecord.IsRecording() && i < Count(); ++i)
    ARecord.WatchProperty(GetItems(i)->GetCurrentObject(), APath);
}

template <class F>
void TPGDataList::RecordedWriting(const TPropertyPath& APath, int AFirst, F&& Write) {
  TPGHistoryRecord record(history_.get(), "Change " + PathText(APath));
  WatchEntries(record, APath, AFirst);
  ForEachEntryWriting(std::forward<F>(Write));
}

void TPGDataList::ChangeProperty(const std::string& APropertyName, const std::string& AValue) {
  // Found once; a write that rebinds a holder has them found again for the entries after it.
  const TPGFoundValues::TNamed* named = nullptr;
  uint64_t stamp = 0;
  RecordedWriting({APropertyName}, 0, [&](int i) {
    TPGDataInstance* entry = GetItems(i);
    if (named == nullptr || stamp != TPGFoundValues::Stamp(*this)) {
      named = &found_->Of(*this, APropertyName);
      stamp = TPGFoundValues::Stamp(*this);
    }
    TPropertyValue* pv = named->Values[i];
    // Object-valued properties are set by the three operations below.
    if (pv == nullptr || Is<TClassPropertyValue>(pv)) return;
    pv->SetPropertyValue(AValue);
    // The handles follow a changed position or size at once; an entry that left the selection
    // meanwhile lives until the write ends.
    entry->GetBlocks()->DoPositioning();
  });
}

void TPGDataList::ChangeClassPropertyAtPath(const TPropertyPath& APath) {
  if (Count() <= 0) return;
  auto* src = As<TClassPropertyValue>(EntryValueAtPath(0, APath));
  if (src == nullptr) return;
  auto* source = As<TPersistent>(src->GetClassObject());
  if (source == nullptr) return;
  // The reference entry's sub-object took its new contents before this call.
  RecordedWriting(APath, 1, [&](int j) {
    auto* pv = j > 0 ? As<TClassPropertyValue>(EntryValueAtPath(j, APath)) : nullptr;
    if (pv == nullptr) return;
    auto* target = As<TPersistent>(pv->GetClassObject());
    // A sub-object shared with the reference entry already has the contents; assigning a string
    // list to itself would empty it.
    if (target != nullptr && target != source) target->Assign(source);
  });
}

void TPGDataList::ChangeClassWithNameProperty(const std::string& AClassPropertyName,
                                              const std::string& AProperty, const std::string& AValue) {
  ChangePropertyAtPath({AClassPropertyName, AProperty}, AValue);
}

void TPGDataList::ChangePropertyAtPath(const TPropertyPath& APath, const std::string& AValue) {
  if (APath.size() == 1) {
    ChangeProperty(APath.front(), AValue);
    return;
  }
  RecordedWriting(APath, 0, [&](int i) {
    TPGDataInstance* entry = GetItems(i);
    if (TPropertyValue* pv = EntryValueAtPath(i, APath)) pv->SetPropertyValue(AValue);
    entry->GetBlocks()->DoPositioning();
  });
}

void TPGDataList::ChangeTComponentPropertyAtPath(const TPropertyPath& APath, TObject* AObject) {
  RecordedWriting(APath, 0, [&](int i) {
    if (auto* pv = As<TClassPropertyValue>(EntryValueAtPath(i, APath))) pv->SetClassObject(AObject);
  });
}

void TPGDataList::GetAllSelectedObjects(TList* AList) const {
  assert(AList != nullptr && "GetAllSelectedObjects needs a list to fill");
  AList->Clear();
  for (int i = 0; i < Count(); ++i) AList->Add(GetItems(i)->GetCurrentObject());
}

void TPGDataList::SetMultiSelect(bool Value) {
  MultiSelect = Value;
  busyAddingControl_ = Value;
}

void TPGDataList::GridUpdate() {
  if (OnGridUpdate) OnGridUpdate(this);
}

void TPGDataList::ObjectsChanged() {
  PlaceBlocks();
  GridUpdate();
}

bool TPGDataList::DeleteThisObject(TPGDataInstance* AInstance) {
  assert(AInstance != nullptr && "DeleteThisObject needs an entry");
  TObject* obj = AInstance->GetCurrentObject();
  const int index = IsObjectInList(obj);
  if (index == -1) return true;
  if (const auto* component = As<TComponent>(obj); component != nullptr && component->GetTag() == 1)
    return false;
  FreeEntry(index);
  FindAllProperties();
  GridUpdate();
  return true;
}

void TPGDataList::MoveObjectBy(const TPoint& APointerDelta) {
  // The lead's frame goes where the pointer puts it, snapped; every frame moves by as much.
  pointerOffset_ = {pointerOffset_.X - APointerDelta.X, pointerOffset_.Y - APointerDelta.Y};
  TPoint offset = pointerOffset_;
  if (frameSnap_ != nullptr && dragLead_ != nullptr && IsObjectInList(dragLead_) != -1) {
    const TRect moved = Bounds(leadStart_.Left + offset.X, leadStart_.Top + offset.Y, leadStart_.Width(),
                               leadStart_.Height());
    const TRect snapped = frameSnap_->SnapFrame(dragLead_, moved, {peLeft, peTop, peRight, peBottom});
    offset = {snapped.Left - leadStart_.Left, snapped.Top - leadStart_.Top};
  }
  const TPoint ADPoint{frameOffset_.X - offset.X, frameOffset_.Y - offset.Y};
  frameOffset_ = offset;
  for (int i = 0; i < Count(); ++i) {
    if (!Is<TControl>(GetItems(i)->GetCurrentObject())) continue;
    TBlocks* b = GetItems(i)->GetBlocks();
    const TRect r = b->GetDragRect();
    b->DrawRect();
    b->SetLeftTop({r.Left - ADPoint.X, r.Top - ADPoint.Y});
    b->SetBottomRight({r.Right - ADPoint.X, r.Bottom - ADPoint.Y});
    b->DrawRect();
  }
  FramesChanged();
}

void TPGDataList::MouseDown(bool Released) {
  if (!Released) pointerOffset_ = frameOffset_ = {0, 0};
  // The release moves every control at once: one step of the history.
  TPGHistoryRecord step(Released ? history_.get() : nullptr, "Move");
  for (int i = 0; Released && i < Count(); ++i) step.WatchBounds(As<TControl>(GetItems(i)->GetCurrentObject()));
  if (Released) EndSnap();
  for (int i = 0; i < Count(); ++i) {
    TBlocks* b = GetItems(i)->GetBlocks();
    if (!Released) {
      b->HideBlocks();
      // The frame starts at the control's bounds as they are, also after the host moved it by code.
      b->DoPositioning();
      b->DrawRect();
      if (b->GetCurrentObject() == dragLead_) leadStart_ = b->GetDragRect();
      continue;
    }
    b->ShowBlocks();
    b->SetBounds();
    b->DoPositioning();
    // Only a frame that the press drew is erased: a refresh without a press leaves none behind.
    b->ClearRect();
  }
}

void TPGDataList::PlaceBlocks() {
  for (int i = 0; i < Count(); ++i) {
    TBlocks* b = GetItems(i)->GetBlocks();
    if (b->GetCurrentObject() == nullptr) continue;
    b->ShowBlocks();
    b->DoPositioning();
  }
}

void TPGDataList::SetHandleSize(int32_t Value) {
  TBlocks::CheckHandleSize(Value);
  for (int i = 0; i < Count(); ++i) GetItems(i)->GetBlocks()->SetHandleSize(Value);
  handleSize_ = Value;
}

void TPGDataList::CancelDrag() {
  EndSnap();
  for (int i = 0; i < Count(); ++i) GetItems(i)->GetBlocks()->ClearRect();
  PlaceBlocks();
  FramesChanged();
}

void TPGDataList::ControlTheSameCoord(TSomeConst AConst) {
  const auto* reference = As<TControl>(GetItems(0)->GetCurrentObject());
  // Without a control to measure, every control would be set to 0: the layout stays instead.
  if (reference == nullptr) return;
  TPGHistoryRecord step(history_.get(), "Align");
  for (int i = 0; i < Count(); ++i) step.WatchBounds(As<TControl>(GetItems(i)->GetCurrentObject()));
  const int32_t v = AConst == scLeft    ? reference->GetLeft()
                    : AConst == scTop   ? reference->GetTop()
                    : AConst == scRight ? reference->GetLeft() + reference->GetWidth()
                    : AConst == scWidth ? reference->GetWidth()
                                        : reference->GetHeight();
  for (int i = 0; i < Count(); ++i) {
    if (auto* control = As<TControl>(GetItems(i)->GetCurrentObject())) {
      switch (AConst) {
        case scLeft: control->SetLeft(v); break;
        case scTop: control->SetTop(v); break;
        case scRight: control->SetLeft(v - control->GetWidth()); break;
        case scWidth: control->SetWidth(v); break;
        case scHeight: control->SetHeight(v); break;
      }
    }
    GetItems(i)->GetBlocks()->DoPositioning();
  }
}

void TPGDataList::EndSnap() {
  pointerOffset_ = frameOffset_ = {0, 0};
  if (frameSnap_ != nullptr) frameSnap_->EndSnap();
}

void TPGDataList::FramesChanged() {
  if (OnFramesChanged) OnFramesChanged(this);
}

TPropertyValue* TPGDataList::EntryValue(int AIndex, const std::string& APropertyName) const {
  return GetItems(AIndex)->GetHolder()->PropertyValueByName(APropertyName);
}

TPropertyValue* TPGDataList::EntryValueAtPath(int AIndex, const TPropertyPath& APath) const {
  return GetItems(AIndex)->GetHolder()->ValueAtPath(APath);
}

void TPGDataList::FreeEntry(int AIndex) {
  TPGDataInstance* instance = GetItems(AIndex);
  // Out of the list first, so that nothing reached while it is freed sees it.
  TList::Delete(AIndex);
  Untrack(instance);
  Dispose(instance);
}

void TPGDataList::FreeAllEntries() {
  std::vector<TPGDataInstance*> entries;
  entries.reserve(Count());
  for (int i = 0; i < Count(); ++i) entries.push_back(GetItems(i));
  TList::Clear();
  if (!entries.empty()) {
    // A new watcher: taking N objects off the old one's notification list one by one would scan
    // that list N times.
    ++selectionVersion_;
    selectedCount_.clear();
    selectedComponents_ = 0;
    watcher_ = MakeWatcher();
  }
  for (TPGDataInstance* instance : entries) Dispose(instance);
}

std::unique_ptr<TPGFreeWatcher> TPGDataList::MakeWatcher() {
  // A selected component that is freed elsewhere leaves the selection at once.
  return std::make_unique<TPGFreeWatcher>([this](TComponent* AComponent) { ComponentDestroyed(AComponent); });
}

void TPGDataList::Dispose(TPGDataInstance* AInstance) {
  if (writeDepth_ > 0) retired_.emplace_back(AInstance);
  else delete AInstance;
}

void TPGDataList::KeepNamesOf(const TPGDataInstance* AInstance) {
  const TPropertyHolder* holder = AInstance->GetHolder();
  std::erase_if(sharedNames_, [&](const std::string* name) { return holder->PropertyValueByName(*name) == nullptr; });
  PublishSharedNames();
}

void TPGDataList::Track(const TPGDataInstance* AInstance) {
  ++selectionVersion_;
  TObject* obj = AInstance->GetCurrentObject();
  if (++selectedCount_[obj] > 1) return;
  if (auto* component = As<TComponent>(obj)) {
    ++selectedComponents_;
    component->FreeNotification(watcher_.get());
  }
}

void TPGDataList::Untrack(const TPGDataInstance* AInstance) {
  ++selectionVersion_;
  TObject* obj = AInstance->GetCurrentObject();
  const auto it = selectedCount_.find(obj);
  if (it == selectedCount_.end()) return;
  if (--it->second > 0) return;
  selectedCount_.erase(it);
  if (auto* component = As<TComponent>(obj)) {
    --selectedComponents_;
    component->RemoveFreeNotification(watcher_.get());
  }
}

void TPGDataList::ComponentDestroyed(const TComponent* AComponent) {
  int index = IsObjectInList(AComponent);
  if (index == -1) return;
  // Also a protected component: the object is gone.
  for (; index != -1; index = IsObjectInList(AComponent)) FreeEntry(index);
  FindAllProperties();
  GridUpdate();
}

}  // namespace zedra
