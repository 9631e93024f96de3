#include "selection/untPGData.h"

#include <cassert>
#include <vector>

#include "model/untProp.h"

namespace zedra {

namespace {
// The component's name: unique among its owner's components, so never shared by a selection.
constexpr std::string_view kNameProperty = "Name";
}  // namespace

// Hears of the destruction of every selected component and hands it to the list, so that no entry
// outlives its object.
class TPGSelectionWatcher final : public TComponent {
  ZEDRA_CLASS(TPGSelectionWatcher, TComponent)

  explicit TPGSelectionWatcher(TPGDataList* AList) : List(AList) {}

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove) List->ComponentDestroyed(AComponent);
  }

 private:
  TPGDataList* List;
};

ZEDRA_REGISTER_CLASS(TPGSelectionWatcher, "untPGData")

// ---- 1. TPGDataInstance ------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TPGDataInstance, "untPGData")

TPGDataInstance::TPGDataInstance(TObject* AObject, TPGDataList* AList)
    : CurrentObject(AObject), Holder(std::make_unique<TPropertyHolder>(nullptr)), DataList(AList) {
  assert(AList != nullptr && "a selection entry needs its list");
  Holder->SetCurrentObject(AObject);
  // The holder is filled before the list recomputes the shared names.
  DataList->Add(this);
  // The place where the grab handles are created and, for a control, bound to it and to this entry.
}

TPGDataInstance::~TPGDataInstance() {
  Holder->SetCurrentObject(nullptr);
  Holder.reset();
  // The place where the grab handles are released, giving a control back its events and popup menu.
}

int TPGDataInstance::GetPropertyCount() const { return Holder->GetPropertyCount(); }

bool TPGDataInstance::GetMultiSelect() const { return DataList->Count() > 1; }

bool TPGDataInstance::GetBusyAddingControl() const { return DataList->GetBusyAddingControl(); }

void TPGDataInstance::DeleteMySelf() { DataList->DeleteThisObject(this); }

// ---- 2. TPGDataList ----------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TPGDataList, "untPGData")

TPGDataList::TPGDataList()
    : CommonProperties(std::make_unique<TStringList>()),
      Watcher(std::make_unique<TPGSelectionWatcher>(this)) {}

TPGDataList::~TPGDataList() { FreeAllEntries(); }

int TPGDataList::Add(TPGDataInstance* AInstance) {
  const int index = TList::Add(AInstance);
  Track(AInstance);
  try {
    // Adding one object can only narrow the shared names, so the old ones are filtered.
    if (index > 0 && CommonPropertiesUpToDate) KeepNamesOf(AInstance);
    else FindAllProperties();
  } catch (...) {
    CommonPropertiesUpToDate = false;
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
    // The place where the remaining entries' grab handles are shown and placed again.
    FindAllProperties();
  }
}

void TPGDataList::ClearAll() {
  FreeAllEntries();
  sharedNames_.Clear();
  CommonProperties->Clear();
  CommonPropertiesUpToDate = true;
}

void TPGDataList::Clear() { ClearAll(); }

void TPGDataList::FindAllProperties() {
  TStringList result;
  if (Count() > 0) {
    TStringList candidates;
    GetItems(0)->GetHolder()->GetAllProperties(candidates);
    for (int i = 0; i < candidates.Count(); ++i) {
      const std::string name = candidates.Get(i);
      bool shared = true;
      for (int j = 1; j < Count() && shared; ++j)
        shared = EntryValue(j, name) != nullptr;
      if (shared) result.Add(name);
    }
  }
  sharedNames_.Assign(&result);
  PublishSharedNames();
  CommonPropertiesUpToDate = true;
}

void TPGDataList::PublishSharedNames() {
  CommonProperties->Assign(&sharedNames_);
  if (selectedComponents_ < 2) return;
  for (int i = CommonProperties->Count() - 1; i >= 0; --i)
    if (CommonProperties->Get(i) == kNameProperty) CommonProperties->Delete(i);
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
  CommonPropertiesUpToDate = false;
}

int TPGDataList::GetPropertyCount() const { return CommonProperties->Count(); }

int TPGDataList::IsObjectInList(const TObject* AObject) const {
  if (!SelectedCount.contains(AObject)) return -1;
  for (int i = 0; i < Count(); ++i)
    if (GetItems(i)->GetCurrentObject() == AObject) return i;
  return -1;
}

std::string TPGDataList::PropertyValueByName(const std::string& APropertyName) const {
  if (Count() <= 0) return {};
  TPropertyValue* pv = EntryValue(0, APropertyName);
  if (pv == nullptr) return {};
  std::string result = pv->GetPropertyValue();
  for (int j = 1; j < Count(); ++j) {
    pv = EntryValue(j, APropertyName);
    // Any entry without the property, or with another text, makes the cell mixed.
    if (pv == nullptr || pv->GetPropertyValue() != result) return {};
  }
  return result;
}

TPropertyValue* TPGDataList::PVAsObject(const std::string& APropertyName) const {
  if (Count() <= 0) return nullptr;
  return EntryValue(0, APropertyName);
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

void TPGDataList::ChangeProperty(const std::string& APropertyName, const std::string& AValue) {
  ForEachEntryWriting([&](int i) {
    TPropertyValue* pv = EntryValue(i, APropertyName);
    // Object-valued properties are set by the three operations below.
    if (pv == nullptr || Is<TClassPropertyValue>(pv)) return;
    pv->SetPropertyValue(AValue);
    // The place where the entry's grab handles follow a changed position or size.
  });
}

void TPGDataList::ChangeClassProperty(const std::string& APropertyName) {
  if (Count() <= 0) return;
  auto* src = As<TClassPropertyValue>(EntryValue(0, APropertyName));
  if (src == nullptr) return;
  auto* source = As<TPersistent>(src->GetClassObject());
  if (source == nullptr) return;
  ForEachEntryWriting([&](int j) {
    auto* pv = j > 0 ? As<TClassPropertyValue>(EntryValue(j, APropertyName)) : nullptr;
    if (pv == nullptr) return;
    auto* target = As<TPersistent>(pv->GetClassObject());
    // A sub-object shared with the reference entry already has the contents; assigning a string
    // list to itself would empty it.
    if (target != nullptr && target != source) target->Assign(source);
  });
}

void TPGDataList::ChangeClassWithNameProperty(const std::string& AClassPropertyName,
                                              const std::string& AProperty, const std::string& AValue) {
  ForEachEntryWriting([&](int i) {
    auto* pv = As<TClassPropertyValue>(EntryValue(i, AClassPropertyName));
    if (pv != nullptr && pv->GetSubHolder() != nullptr) {
      if (TPropertyValue* sub = pv->GetSubHolder()->PropertyValueByName(AProperty))
        sub->SetPropertyValue(AValue);
    }
    // The place where the entry's grab handles are placed again, changed or not.
  });
}

void TPGDataList::ChangeTComponentProperty(const std::string& APropertyName, TObject* AObject) {
  ForEachEntryWriting([&](int i) {
    if (auto* pv = As<TClassPropertyValue>(EntryValue(i, APropertyName))) pv->SetClassObject(AObject);
  });
}

void TPGDataList::GetAllSelectedObjects(TList* AList) const {
  assert(AList != nullptr && "GetAllSelectedObjects needs a list to fill");
  AList->Clear();
  for (int i = 0; i < Count(); ++i) AList->Add(GetItems(i)->GetCurrentObject());
}

void TPGDataList::SetMultiSelect(bool Value) {
  MultiSelect = Value;
  BusyAddingControl = Value;
}

void TPGDataList::GridUpdate() {
  if (OnGridUpdate) OnGridUpdate(this);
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

TPropertyValue* TPGDataList::EntryValue(int AIndex, const std::string& APropertyName) const {
  return GetItems(AIndex)->GetHolder()->PropertyValueByName(APropertyName);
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
  for (TPGDataInstance* instance : entries) {
    Untrack(instance);
    Dispose(instance);
  }
}

void TPGDataList::Dispose(TPGDataInstance* AInstance) {
  if (writeDepth_ > 0) retired_.emplace_back(AInstance);
  else delete AInstance;
}

void TPGDataList::KeepNamesOf(const TPGDataInstance* AInstance) {
  const TPropertyHolder* holder = AInstance->GetHolder();
  for (int i = sharedNames_.Count() - 1; i >= 0; --i)
    if (holder->PropertyValueByName(sharedNames_.Get(i)) == nullptr) sharedNames_.Delete(i);
  PublishSharedNames();
}

void TPGDataList::Track(const TPGDataInstance* AInstance) {
  ++selectionVersion_;
  TObject* obj = AInstance->GetCurrentObject();
  if (++SelectedCount[obj] > 1) return;
  if (auto* component = As<TComponent>(obj)) {
    ++selectedComponents_;
    component->FreeNotification(Watcher.get());
  }
}

void TPGDataList::Untrack(const TPGDataInstance* AInstance) {
  ++selectionVersion_;
  TObject* obj = AInstance->GetCurrentObject();
  const auto it = SelectedCount.find(obj);
  if (it == SelectedCount.end()) return;
  if (--it->second > 0) return;
  SelectedCount.erase(it);
  if (auto* component = As<TComponent>(obj)) {
    --selectedComponents_;
    component->RemoveFreeNotification(Watcher.get());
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
