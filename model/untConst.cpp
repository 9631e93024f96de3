/*
 * Passes the two name tables to callbacks and keeps the global map from a class and category to
 * property names. Add creates or extends an entry, the lookups scan the entries in order comparing
 * class and category, and queries over several categories walk the ordinals and reuse the
 * single-category lookup. The map sits in static storage: the first lifetime object constructs it
 * and the last one destroys it, so outside that span the global reference yields null.
 */
#include "model/untConst.h"

#include <memory>
#include <new>

namespace zedra {

// ---- 1. modal results --------------------------------------------------------------------------

void GetModalValues(const TGetStrProc& Proc) {
  for (const TIdentMapEntry& entry : ModalResults) Proc(entry.Name);
}

// ---- 2. categories -----------------------------------------------------------------------------

void GetConstPropertyOptions(const TGetStrIntProc& Proc) {
  for (const TIdentMapEntry& entry : ConstPropertyOptions) Proc(entry.Name, entry.Value);
}

// ---- 3. the category map -----------------------------------------------------------------------

namespace {
// Categories are tried in ordinal order.
constexpr int FirstPropertyOption = poAction;
constexpr int LastPropertyOption = poVisual;
}  // namespace

ZEDRA_REGISTER_CLASS(TPropertyMap, "untConst")

TPropertyMap::TPropertyMap() { properties_.SetDuplicates(dupIgnore); }

ZEDRA_REGISTER_CLASS(TClassPropertyMapList, "untConst")

TClassPropertyMapList::~TClassPropertyMapList() { Clear(); }

void TClassPropertyMapList::Clear() {
  // Entries must go before the base list drops their pointers, since the map has no other
  // reference to them afterwards.
  for (int i = 0; i < Count(); ++i) delete GetItems(i);
  TList::Clear();
}

TPropertyMap* TClassPropertyMapList::GetItems(int Index) const {
  return static_cast<TPropertyMap*>(Get(Index));
}

TPropertyMap* TClassPropertyMapList::FindMapList(TClass AClass, TPropertyOption AOption) const {
  for (int i = 0; i < Count(); ++i) {
    TPropertyMap* entry = GetItems(i);
    if (entry->GetMapClass() == AClass && entry->GetOption() == AOption) return entry;
  }
  return nullptr;
}

void TClassPropertyMapList::AddInheritedProperties(TClass AClass, TPropertyOption AOption,
                                                   TPropertyMap* AMap) const {
  for (TClass c = AClass; c != nullptr && c != TObject::StaticClass(); c = c->ClassParent()) {
    const TPropertyMap* entry = FindMapList(c, AOption);
    // AMap may itself be the entry found for this class and category; skipping it avoids appending
    // a list to itself while reading it. A null AClass ends the loop at once.
    if (entry != nullptr && entry != AMap) AMap->GetProperties()->AddStrings(*entry->GetProperties());
  }
}

int TClassPropertyMapList::Add(TClass AClass, TPropertyOption AOption, bool AInherited,
                               const std::vector<std::string>& ANames) {
  int result = -1;
  TPropertyMap* entry = FindMapList(AClass, AOption);
  if (entry == nullptr) {
    auto created = std::make_unique<TPropertyMap>();
    created->SetMapClass(AClass);
    created->SetOption(AOption);
    // Inherited names are copied once, when the entry is created. Names added to an ancestor later
    // do not reach it, so ancestors have to be filled first.
    if (AInherited && AClass != nullptr)
      AddInheritedProperties(AClass->ClassParent(), AOption, created.get());
    // The unique_ptr keeps ownership until the list has taken the pointer, so an exception in Add
    // still frees the new entry.
    result = TList::Add(created.get());
    entry = created.release();
  }
  for (const std::string& name : ANames) entry->GetProperties()->Add(name);
  return result;
}

bool TClassPropertyMapList::IsPropertyValid(TClass AClass, TPropertyOption AOption,
                                            std::string_view AProperty) const {
  const TPropertyMap* entry = FindMapList(AClass, AOption);
  return entry != nullptr && entry->GetProperties()->IndexOf(AProperty) >= 0;
}

bool TClassPropertyMapList::IsPropertyValid(TClass AClass, TPropertyOptions AOptions,
                                            std::string_view AProperty) const {
  for (int o = FirstPropertyOption; o <= LastPropertyOption; ++o) {
    const auto option = TPropertyOption(o);
    if (AOptions.Contains(option) && IsPropertyValid(AClass, option, AProperty)) return true;
  }
  return false;
}

void TClassPropertyMapList::GetAllProperties(TClass AClass, TPropertyOptions AOptions,
                                             TStringList& AList) const {
  AList.Clear();
  AList.SetDuplicates(dupIgnore);
  for (int o = FirstPropertyOption; o <= LastPropertyOption; ++o) {
    const auto option = TPropertyOption(o);
    if (!AOptions.Contains(option)) continue;
    if (const TPropertyMap* entry = FindMapList(AClass, option))
      for (int i = 0; i < entry->GetProperties()->Count(); ++i) AList.Add(entry->GetProperties()->Get(i));
  }
  AList.Sort();
}

int TClassPropertyMapList::GetPropertyCount(TClass AClass, TPropertyOptions AOptions) const {
  TStringList names;
  GetAllProperties(AClass, AOptions, names);
  return names.Count();
}

bool TClassPropertyMapList::DoesClassExist(TClass AClass) const {
  for (int i = 0; i < Count(); ++i)
    if (GetItems(i)->GetMapClass() == AClass) return true;
  return false;
}

namespace {
// Constant-initialised, so they hold before any dynamic initialisation runs.
int g_mapUsers = 0;
// Raw bytes have no constructor or destructor of their own, so the counter alone decides when the
// map lives.
alignas(TClassPropertyMapList) unsigned char g_mapStorage[sizeof(TClassPropertyMapList)];
TClassPropertyMapList* g_map = nullptr;
}  // namespace

TClassPropertyMapListLifetime::TClassPropertyMapListLifetime() {
  // With three including source files the counter reads 0, 1 and 2 here, and just the 0 constructs
  // the map.
  if (g_mapUsers++ == 0) g_map = new (g_mapStorage) TClassPropertyMapList();
}

TClassPropertyMapListLifetime::~TClassPropertyMapListLifetime() {
  if (--g_mapUsers == 0) {
    g_map->~TClassPropertyMapList();
    // After this, Get returns null instead of a pointer to a destroyed map.
    g_map = nullptr;
  }
}

TClassPropertyMapList* TClassPropertyMapListRef::Get() { return g_map; }

}  // namespace zedra
