// Constants of the package for hosts: the modal-result names, the property categories and the
// per-class category map.
//
// Sections: 1. modal results  2. categories  3. the category map
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/rtl/typinfo.h"
#include "platform/rtl/uitypes.h"

namespace zedra {

// ---- 1. modal results --------------------------------------------------------------------------

// The names of the eleven modal results, in the shape that IntToIdent and IdentToInt take.
inline constexpr TIdentMapEntry ModalResults[] = {
    {mrNone, "mrNone"},   {mrOk, "mrOk"},       {mrCancel, "mrCancel"}, {mrAbort, "mrAbort"},
    {mrRetry, "mrRetry"}, {mrIgnore, "mrIgnore"}, {mrYes, "mrYes"},     {mrNo, "mrNo"},
    {mrAll, "mrAll"},     {mrNoToAll, "mrNoToAll"}, {mrYesToAll, "mrYesToAll"}};

// Calls Proc with each name of ModalResults, in table order.
void GetModalValues(const TGetStrProc& Proc);

// ---- 2. categories -----------------------------------------------------------------------------

ZEDRA_ENUM(TPropertyOption, poAction, poDragDropDock, poHelpHints, poInput, poLegacy, poLinkage,
           poLocale, poLocalizable, poMiscellaneous, poVisual)
// Ten members, so the type information gives it the class library's 16-bit storage.
ZEDRA_SET(TPropertyOptions, TPropertyOption)

// The display texts of the categories, value = ordinal.
inline constexpr TIdentMapEntry ConstPropertyOptions[] = {
    {poAction, "Actions"},         {poDragDropDock, "Drag Drop Dock"},
    {poHelpHints, "Help and hints"}, {poInput, "Input"},
    {poLegacy, "Legacy"},          {poLinkage, "Linkage"},
    {poLocale, "Locale"},          {poLocalizable, "Localizable"},
    {poMiscellaneous, "Miscellaneous"}, {poVisual, "Visual"}};

using TGetStrIntProc = TEvent<const std::string&, int32_t>;

// Calls Proc with (display text, ordinal) of each entry of ConstPropertyOptions, in table order.
void GetConstPropertyOptions(const TGetStrIntProc& Proc);

// ---- 3. the category map -----------------------------------------------------------------------

// The property names of one class in one category. Names keep the order in which they were added,
// repeats included: the list is not sorted, so its duplicate mode does not apply.
class TPropertyMap : public TObject {
  ZEDRA_CLASS(TPropertyMap, TObject)

  TPropertyMap();

  TClass GetMapClass() const { return mapClass_; }
  void SetMapClass(TClass Value) { mapClass_ = Value; }
  TPropertyOption GetOption() const { return option_; }
  void SetOption(TPropertyOption Value) { option_ = Value; }
  TStringList* GetProperties() { return &properties_; }
  const TStringList* GetProperties() const { return &properties_; }

 private:
  TClass mapClass_ = nullptr;
  TPropertyOption option_ = poAction;
  TStringList properties_;
};

// The entries of the map, owned, in the order created; at most one per (class, category). Classes
// match by identity everywhere, never by inheritance.
class TClassPropertyMapList : public TList {
  ZEDRA_CLASS(TClassPropertyMapList, TList)

  TClassPropertyMapList() = default;
  ~TClassPropertyMapList() override;

  // Raises the list's index error outside 0..Count-1.
  TPropertyMap* GetItems(int Index) const;
  TPropertyMap* FindMapList(TClass AClass, TPropertyOption AOption) const;
  // Appends to AMap the names of the entries for AOption of AClass and of its ancestors, nearest
  // first; TObject is never looked up.
  void AddInheritedProperties(TClass AClass, TPropertyOption AOption, TPropertyMap* AMap) const;
  // Appends ANames to the entry for (AClass, AOption). A new entry (with its ancestors' names first
  // when AInherited) returns its position; an existing one returns -1.
  int Add(TClass AClass, TPropertyOption AOption, bool AInherited, const std::vector<std::string>& ANames);
  // Names compare ignoring case.
  bool IsPropertyValid(TClass AClass, TPropertyOption AOption, std::string_view AProperty) const;
  bool IsPropertyValid(TClass AClass, TPropertyOptions AOptions, std::string_view AProperty) const;
  // Clears AList and fills it with the names of AClass's entries in AOptions, sorted by AList's own
  // Sort. A list in sorted mode keeps each name once; any other keeps every repeat.
  void GetAllProperties(TClass AClass, TPropertyOptions AOptions, TStringList& AList) const;
  // The number of names GetAllProperties gathers into a list of its own, repeats included.
  int GetPropertyCount(TClass AClass, TPropertyOptions AOptions) const;
  bool DoesClassExist(TClass AClass) const;

  // Frees every entry.
  void Clear() override;
};

// The global map, reached like a pointer: ClassPropertyMapList->Add(...).
class TClassPropertyMapListRef {
 public:
  TClassPropertyMapList* operator->() const { return Get(); }
  TClassPropertyMapList& operator*() const { return *Get(); }
  operator TClassPropertyMapList*() const { return Get(); }

 private:
  static TClassPropertyMapList* Get();
};

inline constexpr TClassPropertyMapListRef ClassPropertyMapList{};

// The unit's start and stop: every source file that includes this header holds one of these, made
// before its own statics and destroyed after them, so the map exists before any host code can use
// it and is freed after the last user is gone, whatever the order of static initialisation.
class TClassPropertyMapListLifetime {
 public:
  TClassPropertyMapListLifetime();
  ~TClassPropertyMapListLifetime();
  TClassPropertyMapListLifetime(const TClassPropertyMapListLifetime&) = delete;
  TClassPropertyMapListLifetime& operator=(const TClassPropertyMapListLifetime&) = delete;
};

static const TClassPropertyMapListLifetime ClassPropertyMapListLifetime;

}  // namespace zedra
