/*
 * Presents the published properties of a bound object as a list of values that read and write them
 * as text. Binding an object to a holder rebuilds the list: a switch on the type kind picks the
 * value class, the list is sorted by name, and a hash index is built at the first lookup by name.
 * Values read and write through the object the holder currently has, and a completed write ends by
 * refreshing the holder's grid. Object properties get a sub-holder on demand; all holders of a
 * tree share the root's count of bound objects, which helps to stop cycles.
 */
#include "model/untProp.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "model/untConst.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/uitypes.h"
#include "platform/rtl/variants.h"

namespace zedra {

// ---- 1. value base and holder ------------------------------------------------------------------

std::string PathText(const TPropertyPath& APath) {
  std::string text;
  for (const std::string& name : APath) text += (text.empty() ? "" : ".") + name;
  return text;
}

TPropertyPath PathOfText(const std::string& AText) {
  TPropertyPath path;
  // The bound includes AText.size() so that a trailing dot still gives a last, empty name: "A."
  // yields "A" and then "". "Font.Size" gives "Font" from 0 to 4, then "Size" from 5 to 9. An
  // empty text gives an empty path.
  for (size_t at = 0; at <= AText.size() && !AText.empty();) {
    const size_t dot = std::min(AText.find('.', at), AText.size());
    path.push_back(AText.substr(at, dot - at));
    at = dot + 1;
  }
  return path;
}

ZEDRA_REGISTER_CLASS(TPropertyValue, "untProp")

TPropertyValue::TPropertyValue(PPropInfo PropInfo, const TTypeData*, TPropertyHolder* Holder)
    : record_(PropInfo), holder_(Holder) {
  PropInfo->PropType();  // resolved once, so that GetTypeName is a plain read
}

// The base setter stores nothing. Derived setters call it last, so a conversion that throws leaves
// the grid without a refresh.
void TPropertyValue::SetPropertyValue(const std::string&) { holder_->Refresh(); }

std::string TPropertyValue::GetAsStringShort() const { return GetPropName() + ": " + GetTypeName(); }

TObject* TPropertyValue::GetCurrentObject() const { return holder_->GetCurrentObject(); }

TPropertyValue::TBoundProperty TPropertyValue::FindProperty() const {
  // The holder's inline getter: every read and write passes here.
  TObject* instance = holder_->GetCurrentObject();
  if (instance == nullptr) throw EPropertyError("No object is bound for property " + GetPropName());
  const TClass cls = instance->ClassType();
  // The record is looked up again just when the class of the bound object changes. foundClass_ is
  // set after the lookup, so one that throws is tried again next time.
  if (cls != foundClass_) {
    foundProp_ = FindPropInfo(instance, GetPropName());
    foundClass_ = cls;
  }
  return {instance, foundProp_};
}

// The default for kinds whose value has no integer standing for it; the set and 64-bit values
// override it.
int64_t TPropertyValue::StoredKey(const TBoundProperty&) const {
  throw EInvalidOperation("Property " + GetPropName() + " has no stored key; compare its texts");
}

ZEDRA_REGISTER_CLASS(TPropertyHolder, "untProp")

TPropertyHolder::TPropertyHolder(TComponent* AOwner) : TComponent(AOwner) {}

TPropertyHolder::~TPropertyHolder() {
  // Sub-holders go first: their destructors take their objects off the count kept by the root
  // holder, which must still exist at that point.
  DestroyList();
  CountHeld(currentObject_, -1);
}

void TPropertyHolder::SetCurrentObject(TObject* Value) {
  // Counts even when the same object is bound again, because the values are rebuilt then too.
  // DestroyList raises it as well, so compare the number for change, not for how far it moved.
  ++changeCount_;
  if (Value != currentObject_) {
    CountHeld(currentObject_, -1);
    CountHeld(Value, +1);
  }
  currentObject_ = Value;
  // Unbinding leaves the value list in place. The values can still be listed, but reading one
  // raises through FindProperty until an object is bound again.
  if (Value == nullptr) return;
  try {
    currentClass_ = Value->ClassType();
    DoGetProperties();
  } catch (...) {
    // The values built before the failure stay, in build order; the caller is not told.
  }
}

void TPropertyHolder::DoGetProperties() {
  DestroyList();
  if (currentObject_ != nullptr) GetProperties();
  // If GetProperties throws, this step is skipped; lookups by name still work because AddValue has
  // already marked the index stale.
  Sort();
}

void TPropertyHolder::GetProperties() {
  // A holder that was never bound has no class, so nothing to list.
  if (currentClass_ == nullptr) return;
  const PTypeInfo info = currentClass_->ClassInfo();
  const int count = GetTypeData(info)->PropCount;
  if (count <= 0) return;
  // GetPropInfos writes one pointer per published property, so the buffer needs its full length
  // before the call.
  std::vector<PPropInfo> records(count);
  GetPropInfos(info, records.data());
  valueList_.SetCapacity(count);
  for (PPropInfo record : records)
    if (auto value = MakeTheObjects(record, GetTypeData(record->PropType()))) AddValue(std::move(value));
}

namespace {
template <class V>
std::unique_ptr<TPropertyValue> Make(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder) {
  return std::make_unique<V>(PropInfo, TypeData, Holder);
}
}  // namespace

std::unique_ptr<TPropertyValue> TPropertyHolder::MakeTheObjects(PPropInfo PropInfo, const TTypeData* TypeData) {
  switch (PropInfo->PropType()->Kind) {
    case tkInteger: return Make<TIntegerPropertyValue>(PropInfo, TypeData, this);
    case tkChar: return Make<TCharPropertyValue>(PropInfo, TypeData, this);
    case tkEnumeration: return Make<TEnumPropertyValue>(PropInfo, TypeData, this);
    case tkFloat: return Make<TFloatPropertyValue>(PropInfo, TypeData, this);
    case tkString: return Make<TShortStringPropertyValue>(PropInfo, TypeData, this);
    case tkSet: return Make<TSetPropertyValue>(PropInfo, TypeData, this);
    case tkClass: return Make<TClassPropertyValue>(PropInfo, TypeData, this);
    case tkWChar: return Make<TWCharPropertyValue>(PropInfo, TypeData, this);
    case tkLString: return Make<TLongStringPropertyValue>(PropInfo, TypeData, this);
    case tkWString: return Make<TWideStringPropertyValue>(PropInfo, TypeData, this);
    case tkVariant: return Make<TVariantPropertyValue>(PropInfo, TypeData, this);
    case tkInt64: return Make<TInt64PropertyValue>(PropInfo, TypeData, this);
    // A kind without a case gives null, and GetProperties then leaves the property out, so the
    // list can be shorter than PropCount.
    default: return nullptr;
  }
}

void TPropertyHolder::Sort() {
  // std::string compares as unsigned bytes, the shorter of a prefix pair first.
  std::vector<TPropertyValue*> values(GetPropertyCount());
  for (int i = 0; i < GetPropertyCount(); ++i) values[i] = GetItems(i);
  // Upper case sorts before lower case, so "Top" comes before "left". The sort is stable: values
  // of equal name keep their build order, and that decides which of them a lookup finds.
  std::stable_sort(values.begin(), values.end(), [](const TPropertyValue* a, const TPropertyValue* b) {
    return a->GetPropName() < b->GetPropName();
  });
  for (int i = 0; i < GetPropertyCount(); ++i) valueList_.Put(i, values[i]);
  // The index stores list positions, which the reordering has just changed.
  indexStale_ = true;
}

namespace {
// FNV-1a: short names hash in a few cycles.
uint64_t HashOfName(std::string_view Name) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : Name) h = (h ^ c) * 1099511628211ull;
  return h;
}
}  // namespace

// Looks the name up, case-sensitively, in an open-addressing table. The low bits of the hash
// choose the first slot, and the upper 32 bits are stored to reject most other names without
// touching the value. Position is the list index plus one, so that 0 can mark a free slot.
TPropertyValue* TPropertyHolder::PropertyValueByName(std::string_view AName) const {
  if (indexStale_) IndexAll();
  // FreeValues leaves the table empty and not stale. Without this test the mask would wrap round
  // to the largest size_t.
  if (byName_.empty()) return nullptr;
  const uint64_t hash = HashOfName(AName);
  const size_t mask = byName_.size() - 1;
  // The loop ends because IndexAll fills at most half of the slots, so a free one is always
  // reached.
  for (size_t i = hash & mask; byName_[i].Position != 0; i = (i + 1) & mask) {
    if (byName_[i].Hash != uint32_t(hash >> 32)) continue;
    TPropertyValue* value = GetItems(int(byName_[i].Position - 1));
    // The stored hash part can be equal for different names, so the full name decides.
    if (value->GetPropName() == AName) return value;
  }
  return nullptr;
}

// Follows the names from holder to holder: for "Font" then "Size", the first is found here and the
// second in the sub-holder of Font's value. The result is null for an empty path, an unknown name,
// a step through a value that is not an object, or an object property that is currently null.
TPropertyValue* TPropertyHolder::ValueAtPath(const TPropertyPath& APath) const {
  const TPropertyHolder* holder = this;
  TPropertyValue* value = nullptr;
  for (const std::string& name : APath) {
    if (value != nullptr) {
      auto* owner = As<TClassPropertyValue>(value);
      holder = owner != nullptr && owner->GetClassObject() != nullptr ? owner->GetSubHolder() : nullptr;
      // GetSubHolder also gives null when the object is already bound higher up on this path.
      if (holder == nullptr) return nullptr;
    }
    value = holder->PropertyValueByName(name);
    if (value == nullptr) return nullptr;
  }
  return value;
}

void TPropertyHolder::IndexAll() const {
  indexStale_ = false;
  // The size stays a power of two so that masking with slots - 1 replaces a division. It is at
  // least twice the value count: 20 values need 40, so 16 grows to 32 and then to 64.
  size_t slots = 16;
  while (slots < size_t(GetPropertyCount()) * 2) slots *= 2;
  std::vector<TNameSlot>(slots).swap(byName_);
  const size_t mask = slots - 1;
  // In list order, so that the first value of a name is the one found, as a scan would find it.
  for (int position = 0; position < GetPropertyCount(); ++position) {
    const std::string& name = GetItems(position)->GetPropName();
    const uint64_t hash = HashOfName(name);
    size_t i = hash & mask;
    // Probing moves past slots of other names and stops at a free slot or at one that already
    // holds this name. In the second case nothing is written, so the earlier position stays.
    while (byName_[i].Position != 0 &&
           !(byName_[i].Hash == uint32_t(hash >> 32) && GetItems(int(byName_[i].Position - 1))->GetPropName() == name))
      i = (i + 1) & mask;
    if (byName_[i].Position == 0) byName_[i] = {uint32_t(hash >> 32), uint32_t(position + 1)};
  }
}

void TPropertyHolder::GetAllProperties(TStringList& AList) const {
  AList.Clear();
  // The attached objects are borrowed pointers to the holder's values and become invalid when the
  // list is next rebuilt or destroyed.
  for (int i = 0; i < GetPropertyCount(); ++i) AList.AddObject(GetItems(i)->GetPropName(), GetItems(i));
  AList.Sort();
}

TPropertyValue* TPropertyHolder::GetItems(int Index) const {
  return static_cast<TPropertyValue*>(valueList_.Get(Index));
}

void TPropertyHolder::Refresh() {
  if (grid_ != nullptr) grid_->Refresh();
}

// Frees the whole tree with a work list instead of nested destructors, so a long chain of
// sub-holders costs entries in a vector and not stack depth.
void TPropertyHolder::DestroyList() {
  ++changeCount_;
  TSubHolders subHolders;
  FreeValues(subHolders);
  while (!subHolders.empty()) {
    const std::unique_ptr<TPropertyHolder> sub = std::move(subHolders.back());
    subHolders.pop_back();
    // Moves the next level of sub-holders into the same work list. When sub is destroyed at the
    // end of this pass, its own DestroyList finds nothing left to free.
    sub->FreeValues(subHolders);
  }
}

void TPropertyHolder::FreeValues(TSubHolders& SubHolders) {
  // The next object may have few properties; a large table would stay with the holder.
  std::vector<TNameSlot>().swap(byName_);
  // An empty table that is not stale makes PropertyValueByName return null straight away.
  indexStale_ = false;
  for (int i = 0; i < GetPropertyCount(); ++i) {
    TPropertyValue* value = GetItems(i);
    // The sub-holder has to be taken out before the value is deleted; otherwise the value's
    // destructor would destroy it, and everything below it, recursively.
    if (auto* classValue = As<TClassPropertyValue>(value))
      if (auto sub = classValue->TakeSubHolder()) SubHolders.push_back(std::move(sub));
    delete value;
  }
  valueList_.Clear();
}

void TPropertyHolder::AddValue(std::unique_ptr<TPropertyValue> Value) {
  // From here on the list owns the value, and FreeValues is what deletes it.
  valueList_.Add(Value.release());
  indexStale_ = true;
}

std::unique_ptr<TPropertyHolder> TPropertyHolder::NewSubHolder(TObject* Obj) {
  // An object already bound on the way up gets no sub-holder. Two objects that refer to each other
  // would otherwise expand without end.
  if (IsOnPath(Obj)) return nullptr;
  auto sub = std::make_unique<TPropertyHolder>(nullptr);
  // Parent and root must be set before the object is bound, because SetCurrentObject counts the
  // object in the root's table.
  sub->parentHolder_ = this;
  sub->root_ = root_;
  sub->SetCurrentObject(Obj);
  return sub;
}

bool TPropertyHolder::IsOnPath(const TObject* Obj) const {
  // A quick way out: an object that no holder of the tree has bound cannot be on this path. Being
  // bound elsewhere is no obstacle, so two sibling branches may both show the same object; the
  // walk up the parents tells the cases apart.
  if (!root_->heldInTree_.contains(Obj)) return false;
  for (const TPropertyHolder* h = this; h != nullptr; h = h->parentHolder_)
    if (h->currentObject_ == Obj) return true;
  return false;
}

// Obj serves purely as a key here and is not dereferenced.
void TPropertyHolder::CountHeld(const TObject* Obj, int Delta) {
  if (Obj == nullptr) return;
  const auto held = root_->heldInTree_.try_emplace(Obj, 0).first;
  // Entries are removed at zero because IsOnPath tests for presence, not for the number. An object
  // bound in two branches goes from 1 to 2, back to 1, and disappears with the second release.
  if ((held->second += Delta) == 0) root_->heldInTree_.erase(held);
}

// ---- 2. ordinal values -------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TOrdPropertyValue, "untProp")

TOrdPropertyValue::TOrdPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder)
    : TPropertyValue(PropInfo, TypeData, Holder), maxValue_(TypeData->MaxValue), minValue_(TypeData->MinValue) {}

ZEDRA_REGISTER_CLASS(TIntegerPropertyValue, "untProp")

// The text form of one named integer type; the last form, with no type name, is every other's.
struct TIntegerPropertyValue::TTextForm {
  std::string_view TypeName;
  std::string (*Read)(int32_t, const TTypeInfo&);
  int32_t (*Write)(const std::string&, const TTypeInfo&);
};

namespace {

// An empty text counts as zero where the form allows it.
std::string_view ZeroIfEmpty(const std::string& text) { return text.empty() ? std::string_view("0") : text; }

std::string ReadColor(int32_t v, const TTypeInfo&) { return ColorToString(TColor(v)); }
// A symbolic system colour is resolved to its RGB value before it is stored, so the text read back
// can differ from the text written.
int32_t WriteColor(const std::string& text, const TTypeInfo&) { return ColorToRGB(StringToColor(text)); }

std::string ReadCursor(int32_t v, const TTypeInfo&) { return CursorToString(TCursor(v)); }
int32_t WriteCursor(const std::string& text, const TTypeInfo&) { return StringToCursor(ZeroIfEmpty(text)); }

std::string ReadModalResult(int32_t v, const TTypeInfo&) {
  std::string name;
  // A value that is not in the table reads as its number, and WriteModalResult takes such a number
  // back after trying the names.
  return IntToIdent(v, name, ModalResults, int(std::size(ModalResults))) ? name : IntToStr(v);
}
int32_t WriteModalResult(const std::string& text, const TTypeInfo&) {
  int32_t value = 0;
  return IdentToInt(text, value, ModalResults, int(std::size(ModalResults))) ? value : StrToInt(text);
}

// Unsigned 32-bit types read and write as unsigned; narrower types keep to their range.
std::string ReadInteger(int32_t v, const TTypeInfo& type) { return IntToStr(OrdNumber(type.Data, v)); }
[[noreturn]] void ThrowOutOfRange(const std::string& text, const TTypeInfo& type) {
  throw EConvertError("'" + text + "' is not a valid " + type.Name + " value: it takes a number from " +
                      IntToStr(OrdMinNumber(type.Data)) + " to " + IntToStr(OrdMaxNumber(type.Data)));
}

int32_t WriteInteger(const std::string& text, const TTypeInfo& type) {
  const std::string_view number = ZeroIfEmpty(text);
  int64_t value;
  try {
    // Unsigned 32-bit numbers need the wider conversion, since 4294967295 does not fit in int32_t.
    // For other types, "3000000000" fails in StrToInt, passes StrToInt64 in the handler and is
    // then reported as out of range.
    value = type.Data.OrdType == otULong ? StrToInt64(number) : StrToInt(number);
  } catch (const EConvertError&) {
    StrToInt64(number);  // a text that is no number at all keeps the integer conversion's message
    ThrowOutOfRange(text, type);
  }
  // Catches numbers that convert but do not fit a narrower type, such as 300 for a type that ends
  // at 255.
  if (value < OrdMinNumber(type.Data) || value > OrdMaxNumber(type.Data)) ThrowOutOfRange(text, type);
  // Keeps the bit pattern: 4294967295 is stored as -1, and ReadInteger turns it back into the
  // unsigned number.
  return int32_t(value);
}

}  // namespace

TIntegerPropertyValue::TIntegerPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder)
    : TOrdPropertyValue(PropInfo, TypeData, Holder) {
  static constexpr TTextForm forms[] = {
      {"TColor", ReadColor, WriteColor},
      {"TCursor", ReadCursor, WriteCursor},
      {"TModalResult", ReadModalResult, WriteModalResult},
      {"", ReadInteger, WriteInteger},
  };
  // The search stops before the last form, so a type name without a match yields exactly that
  // element, the plain integer form. The table is static, which keeps form_ valid for the life of
  // the value.
  form_ = std::find_if(std::begin(forms), std::end(forms) - 1,
                       [&](const TTextForm& form) { return form.TypeName == GetTypeName(); });
}

std::string TIntegerPropertyValue::GetPropertyValue() const {
  const TBoundProperty p = FindProperty();
  return form_->Read(GetOrdProp(p.Instance, p.Info), *p.Info->PropType());
}

void TIntegerPropertyValue::SetPropertyValue(const std::string& Value) {
  const TBoundProperty p = FindProperty();
  // The text is converted before SetOrdProp runs, so a text that is refused leaves the property as
  // it was.
  SetOrdProp(p.Instance, p.Info, form_->Write(Value, *p.Info->PropType()));
  TOrdPropertyValue::SetPropertyValue(Value);
}

ZEDRA_REGISTER_CLASS(TCharPropertyValue, "untProp")

std::string TCharPropertyValue::GetPropertyValue() const {
  const TBoundProperty p = FindProperty();
  return "#" + IntToStr(GetOrdProp(p.Instance, p.Info));
}

void TCharPropertyValue::SetPropertyValue(const std::string& Value) {
  int32_t code = 0;
  // "#65" and "A" both give 65, and "AB" stores just the A. An empty text gives 0, and the
  // character # itself has to be written as "#35". The cast to uint8_t keeps bytes above 127 from
  // turning negative.
  if (!Value.empty()) code = Value[0] == '#' ? StrToInt(std::string_view(Value).substr(1, 30)) : uint8_t(Value[0]);
  const TBoundProperty p = FindProperty();
  SetOrdProp(p.Instance, p.Info, code);
  TOrdPropertyValue::SetPropertyValue(Value);
}

ZEDRA_REGISTER_CLASS(TWCharPropertyValue, "untProp")

namespace {

// UTF-8 of one UTF-16 code unit; a lone surrogate takes the three-byte form, so that it reads back.
std::string Utf8OfCodeUnit(char16_t c) {
  std::string s;
  // Zero becomes the empty text, which FirstCodeUnit reads back as 0.
  if (c == 0) return s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    // Two bytes hold 5 and 6 bits: 0xE9 becomes C3 A9.
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else {
    // Three bytes hold 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

// The first character of UTF-8 text as one code unit; the empty text gives 0.
char16_t FirstCodeUnit(const std::string& text) {
  if (text.empty()) return 0;
  // Reading past the end gives 0, which is not a continuation byte, so a sequence that is cut
  // short falls through to the exception.
  const auto byte = [&](size_t i) { return i < text.size() ? uint8_t(text[i]) : uint8_t(0); };
  const auto continuation = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return lead;
  // Leads C0 and C1 are left out because they could encode just values below 0x80, which take one
  // byte. C3 A9 gives 3 << 6 plus 0x29, which is 0xE9.
  if (lead >= 0xC2 && lead < 0xE0 && continuation(1)) return char16_t(((lead & 0x1F) << 6) | (byte(1) & 0x3F));
  if (lead >= 0xE0 && lead < 0xF0 && continuation(1) && continuation(2)) {
    const char16_t c = char16_t(((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F));
    // A smaller result is an overlong form of a shorter sequence and is refused. Surrogates pass,
    // matching what Utf8OfCodeUnit writes. Leads from F0 up are refused because their characters
    // need two code units.
    if (c >= 0x800) return c;
  }
  throw EConvertError("'" + text + "' does not begin with a 16-bit character");
}

}  // namespace

std::string TWCharPropertyValue::GetPropertyValue() const {
  const TBoundProperty p = FindProperty();
  return Utf8OfCodeUnit(char16_t(GetOrdProp(p.Instance, p.Info)));
}

void TWCharPropertyValue::SetPropertyValue(const std::string& Value) {
  const char16_t code = FirstCodeUnit(Value);
  const TBoundProperty p = FindProperty();
  SetOrdProp(p.Instance, p.Info, code);
  TOrdPropertyValue::SetPropertyValue(Value);
}

ZEDRA_REGISTER_CLASS(TCustomEnumPropertyValue, "untProp")

namespace {

// The names of BaseType's values Min..Max, one list per range, made on first use; like the type
// information they describe, they live for the process.
const TStringList* SharedEnumNames(PTypeInfo BaseType, int32_t Min, int32_t Max) {
  using TRange = std::tuple<PTypeInfo, int32_t, int32_t>;
  // The range is part of the key because a sub-range shares its base type with other ranges but
  // needs a shorter list.
  static auto* const lists = new std::map<TRange, std::unique_ptr<const TStringList>>();
  auto [it, added] = lists->try_emplace(TRange{BaseType, Min, Max});
  if (added) {
    auto names = std::make_unique<TStringList>();
    // The 64-bit counter can step past the largest int32_t, so the loop ends even when Max is that
    // value.
    for (int64_t v = Min; v <= Max; ++v) names->Add(GetEnumName(BaseType, int32_t(v)));
    it->second = std::move(names);
  }
  return it->second.get();
}

}  // namespace

TCustomEnumPropertyValue::TCustomEnumPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData,
                                                   TPropertyHolder* Holder)
    : TOrdPropertyValue(PropInfo, TypeData, Holder),
      enumNames_(SharedEnumNames(TypeData->BaseType, GetMinValue(), GetMaxValue())) {}

ZEDRA_REGISTER_CLASS(TEnumPropertyValue, "untProp")

std::string TEnumPropertyValue::GetPropertyValue() const {
  const TBoundProperty p = FindProperty();
  // The shared list starts at the minimum of the range: for a range of 2 to 5, the value 3 is at
  // index 1.
  return GetEnumNames()->Get(GetOrdProp(p.Instance, p.Info) - GetMinValue());
}

void TEnumPropertyValue::SetPropertyValue(const std::string& Value) {
  const TBoundProperty p = FindProperty();
  const int32_t v = GetEnumValue(p.Info->PropType(), Value);
  // A name of the base type outside a sub-range is no value of the property's type either.
  if (v < GetMinValue() || v > GetMaxValue())
    throw EConvertError("'" + Value + "' is not a valid " + GetTypeName() + " value");
  SetOrdProp(p.Instance, p.Info, v);
  TCustomEnumPropertyValue::SetPropertyValue(Value);
}

ZEDRA_REGISTER_CLASS(TSetPropertyValue, "untProp")

namespace {
PTypeInfo ElementType(PPropInfo SetProp) { return GetTypeData(SetProp->PropType())->CompType; }
}  // namespace

// Hands the element type's data to the base class instead of the set's own, so that the limits and
// the names describe the members.
TSetPropertyValue::TSetPropertyValue(PPropInfo PropInfo, const TTypeData*, TPropertyHolder* Holder)
    : TCustomEnumPropertyValue(PropInfo, GetTypeData(ElementType(PropInfo)), Holder) {
  // Members are clamped to bits 0 to 31, the width of the stored ordinal. A range of 0 to 2 gives
  // the mask 7.
  for (int b = std::max(GetMinValue(), 0); b <= std::min(GetMaxValue(), 31); ++b) memberBits_ |= 1u << b;
}

std::string TSetPropertyValue::GetPropertyValue() const {
  const TBoundProperty p = FindProperty();
  return SetToText(uint32_t(GetOrdProp(p.Instance, p.Info)), ElementType(p.Info));
}

int64_t TSetPropertyValue::StoredKey(const TBoundProperty& Bound) const {
  // The text names the members of the element's range only; other bits do not show.
  return GetOrdProp(Bound.Instance, Bound.Info) & memberBits_;
}

std::string TSetPropertyValue::SetToText(uint32_t Mask, PTypeInfo Element) {
  const TTypeData& members = *GetTypeData(Element);
  std::string text = "[";
  for (int b = std::max(members.MinValue, 0); b <= std::min(members.MaxValue, 31); ++b) {
    if (((Mask >> b) & 1u) == 0) continue;
    // The text already holds the opening bracket, so a length above 1 means a member came before.
    // Mask 5 over members a, b and c gives "[a,c]", and mask 0 gives "[]".
    if (text.size() > 1) text += ',';
    text += GetEnumName(Element, b);
  }
  return text + "]";
}

// Reads what SetToText writes, and looser forms too: either bracket may be absent, and blanks,
// tabs and commas separate names in any mixture. "[a, c]" over members a, b and c gives 1 | 4 = 5;
// "[]" and an empty text give 0.
uint32_t TSetPropertyValue::ParseSetText(std::string_view Text, PTypeInfo Element) {
  const TTypeData& members = *GetTypeData(Element);
  std::string_view rest = Text;
  if (rest.starts_with('[')) rest.remove_prefix(1);
  if (rest.ends_with(']')) rest.remove_suffix(1);
  constexpr std::string_view separators = " \t,";
  uint32_t mask = 0;
  // When nothing but separators is left, the search returns npos; min turns that into the full
  // length, so rest becomes empty and the loop ends.
  for (rest.remove_prefix(std::min(rest.find_first_not_of(separators), rest.size())); !rest.empty();
       rest.remove_prefix(std::min(rest.find_first_not_of(separators), rest.size()))) {
    const size_t end = std::min(rest.find_first_of(separators), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    const int32_t e = GetEnumValue(Element, word);
    // Besides refusing names outside the element's range, this keeps the shift below within 32
    // bits.
    if (e < std::max(members.MinValue, 0) || e > std::min(members.MaxValue, 31))
      throw EConvertError("'" + std::string(word) + "' is not a member of " + Element->Name);
    mask |= 1u << e;
  }
  return mask;
}

void TSetPropertyValue::SetPropertyValue(const std::string& Value) {
  const TBoundProperty p = FindProperty();
  // One bad name throws before anything is stored. The mask replaces the whole stored value, so
  // bits outside the element's range become 0.
  SetOrdProp(p.Instance, p.Info, int32_t(ParseSetText(Value, ElementType(p.Info))));
  TCustomEnumPropertyValue::SetPropertyValue(Value);
}

// ---- 3. float, string, variant, 64-bit and object values ----------------------------------------

ZEDRA_REGISTER_CLASS(TFloatPropertyValue, "untProp")

TFloatPropertyValue::TFloatPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder)
    : TPropertyValue(PropInfo, TypeData, Holder), floatType_(TypeData->FloatType) {}

const std::string& TFloatPropertyValue::GetFloatTypeName() const {
  static const std::array<std::string, 6> names = {"Single", "Double", "Extended", "Comp", "Currency", ""};
  // A float type beyond the named ones is clamped to the last entry, the empty name.
  return names[std::min<size_t>(floatType_, names.size() - 1)];
}

std::string TFloatPropertyValue::GetPropertyValue() const {
  const TBoundProperty p = FindProperty();
  return TextOf(GetFloatProp(p.Instance, p.Info));
}

std::string TFloatPropertyValue::TextOf(long double Number) const {
  // Kept within the type's range, so that the text always writes back.
  return FloatToStrF(Number, ffFixed, 10, 2, MaxFloatValue(floatType_));
}

void TFloatPropertyValue::SetPropertyValue(const std::string& Value) {
  const long double number = StrToFloat(Value, MaxFloatValue(floatType_), GetTypeName());
  const TBoundProperty p = FindProperty();
  // With 1.23456 stored, the text is "1.23". Writing "1.23" back leaves 1.23456 alone, while
  // "1.230" is a different text and stores 1.23. The refresh below follows in both cases.
  const long double current = GetFloatProp(p.Instance, p.Info);
  // The value's own text stores nothing: its rounded digits would replace the exact value.
  if (number != current && Value != TextOf(current)) SetFloatProp(p.Instance, p.Info, number);
  TPropertyValue::SetPropertyValue(Value);
}

ZEDRA_REGISTER_CLASS(TCustomStringPropertyValue, "untProp")

std::string TCustomStringPropertyValue::GetPropertyValue() const {
  const TBoundProperty p = FindProperty();
  return GetStrProp(p.Instance, p.Info);
}

void TCustomStringPropertyValue::SetPropertyValue(const std::string& Value) {
  const TBoundProperty p = FindProperty();
  SetStrProp(p.Instance, p.Info, Value);
  TPropertyValue::SetPropertyValue(Value);
}

ZEDRA_REGISTER_CLASS(TShortStringPropertyValue, "untProp")

TShortStringPropertyValue::TShortStringPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData,
                                                     TPropertyHolder* Holder)
    : TCustomStringPropertyValue(PropInfo, TypeData, Holder), maxLength_(TypeData->MaxLength) {}

ZEDRA_REGISTER_CLASS(TLongStringPropertyValue, "untProp")
ZEDRA_REGISTER_CLASS(TWideStringPropertyValue, "untProp")

ZEDRA_REGISTER_CLASS(TVariantPropertyValue, "untProp")

std::string TVariantPropertyValue::GetPropertyValue() const {
  const TBoundProperty p = FindProperty();
  return GetVariantProp(p.Instance, p.Info).AsString();
}

void TVariantPropertyValue::SetPropertyValue(const std::string& Value) {
  const TBoundProperty p = FindProperty();
  // The property receives a text variant, whatever type the variant held before.
  SetVariantProp(p.Instance, p.Info, Variant(Value));
  TPropertyValue::SetPropertyValue(Value);
}

ZEDRA_REGISTER_CLASS(TInt64PropertyValue, "untProp")

TInt64PropertyValue::TInt64PropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder)
    : TPropertyValue(PropInfo, TypeData, Holder),
      maxValue_(TypeData->MaxInt64Value),
      minValue_(TypeData->MinInt64Value) {}

std::string TInt64PropertyValue::GetPropertyValue() const {
  const TBoundProperty p = FindProperty();
  return IntToStr(GetInt64Prop(p.Instance, p.Info));
}

int64_t TInt64PropertyValue::StoredKey(const TBoundProperty& Bound) const {
  return GetInt64Prop(Bound.Instance, Bound.Info);
}

void TInt64PropertyValue::SetPropertyValue(const std::string& Value) {
  // Conversion comes first, so a text that is no number raises before the property is touched.
  const int64_t number = StrToInt64(Value);
  const TBoundProperty p = FindProperty();
  SetInt64Prop(p.Instance, p.Info, number);
  TPropertyValue::SetPropertyValue(Value);
}

ZEDRA_REGISTER_CLASS(TClassPropertyValue, "untProp")

TClassPropertyValue::TClassPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder)
    : TPropertyValue(PropInfo, TypeData, Holder),
      propClass_(TypeData->ClassType),
      subObject_(GetObjectProp(GetCurrentObject(), PropInfo, TPersistent::StaticClass())) {}

TClassPropertyValue::~TClassPropertyValue() = default;

TPropertyHolder* TClassPropertyValue::GetSubHolder() const {
  // subObject_ is the object found when this value was built, and it also marks that no sub-holder
  // has been tried yet. The exchange clears it before the attempt, so a refusal by NewSubHolder is
  // final for this value and later calls return null.
  if (subObject_ != nullptr) subHolder_ = GetHolder()->NewSubHolder(std::exchange(subObject_, nullptr));
  return subHolder_.get();
}

// Counts the properties of the declared class, which can be fewer than those of the object
// actually stored.
int16_t TClassPropertyValue::GetPropCount() const { return GetTypeData(propClass_->ClassInfo())->PropCount; }

std::string TClassPropertyValue::GetPropertyValue() const {
  TObject* obj = GetClassObject();
  // A component reads as its name, so one without a name gives the same empty text as a null
  // reference. Another object reads as its type name in brackets, such as "(TFont)".
  if (const TComponent* component = As<TComponent>(obj)) return component->GetName();
  return obj != nullptr ? "(" + GetTypeName() + ")" : std::string();
}

TObject* TClassPropertyValue::GetObjectProp(TObject* Instance, PPropInfo PropInfo, TClass MinClass) const {
  // The qualifier is needed: without it the call would find this member function again and
  // recurse.
  return zedra::GetObjectProp(Instance, PropInfo, MinClass);
}

TObject* TClassPropertyValue::GetClassObject() const {
  const TBoundProperty p = FindProperty();
  return GetObjectProp(p.Instance, p.Info, TPersistent::StaticClass());
}

void TClassPropertyValue::SetClassObject(TObject* Value) {
  const TBoundProperty p = FindProperty();
  const TTypeData* data = GetTypeData(p.Info->PropType());
  // Without type data there is no declared class, and then null is the one value that can be
  // stored.
  const TClass declared = data != nullptr ? data->ClassType : nullptr;
  // The platform would raise for a wrong class; a reference of the wrong class is ignored instead.
  if (Value == nullptr || (declared != nullptr && Value->InheritsFrom(declared)))
    SetObjectProp(p.Instance, p.Info, Value);
  // Runs for an ignored reference too, so the grid goes back to showing what the property really
  // holds.
  GetHolder()->Refresh();
}

const std::string& TClassPropertyValue::GetPropClassName() const { return propClass_->ClassName(); }

const std::string& TClassPropertyValue::GetPropUnitName() const { return propClass_->UnitName(); }

}  // namespace zedra
