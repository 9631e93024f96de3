/*
 * Builds and serves run-time type information: a record for each type, a hashed table of published
 * properties for each class, and checked reads and writes of properties through them. A class's
 * record is made on the first ClassInfo call, parents first, by copying the parent's table and
 * letting the class's publish function add to it. The typed accessors then follow one path: check
 * the object, the property and its kind through CheckedType, adjust or refuse the value by the
 * type record, and hand it to the property's TPropAccess. Type records and finished tables live
 * until the process ends, so plain pointers to them, shared between classes and callers, stay
 * valid.
 */
#include "platform/rtl/typinfo.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace zedra {

// ---- records -----------------------------------------------------------------------------------

const TTypeData* GetTypeData(PTypeInfo info) { return info != nullptr ? &info->Data : nullptr; }

long double MaxFloatValue(TFloatType type) {
  switch (type) {
    case ftSingle: return std::numeric_limits<float>::max();
    case ftDouble: return std::numeric_limits<double>::max();
    case ftComp: return std::numeric_limits<int64_t>::max();
    // The value is held as a 64-bit integer scaled by 10000, so the largest number is the integer
    // limit divided by that scale.
    case ftCurr: return std::numeric_limits<int64_t>::max() / 10000.0L;
    // Leaves the switch for the long double limit below, which also serves a value outside the
    // enumeration.
    case ftExtended: break;
  }
  return std::numeric_limits<long double>::max();
}

// ---- class references --------------------------------------------------------------------------

TMetaClass::TMetaClass(const Definition& definition)
    : name_(definition.Name),
      parent_(definition.Parent),
      unit_(definition.UnitName),
      publish_(definition.Publish),
      createDefault_(definition.CreateDefault),
      createComponent_(definition.CreateComponent),
      createItem_(definition.CreateItem) {}

TMetaClass::~TMetaClass() = default;

// Walks from this class up the parent links and compares addresses, so a class inherits from
// itself and a null ancestor gives false.
bool TMetaClass::InheritsFrom(TClass ancestor) const {
  for (TClass c = this; c != nullptr; c = c->parent_)
    if (c == ancestor) return true;
  return false;
}

PTypeInfo TMetaClass::BuildClassInfo() const {
  // Asking the parent for its information builds it first if need be, so the whole chain of
  // ancestors is complete before this class copies from it.
  PTypeInfo parentInfo = parent_ != nullptr ? parent_->ClassInfo() : nullptr;
  auto props = std::make_unique<TPropTable>();
  if (parentInfo != nullptr) {
    // Only the pointers are copied. The records stay owned by the ancestor's table, which is never
    // freed, so a descendant can share them. Both lists must be copied together, since Find reads
    // slots_ while enumeration reads all_.
    props->all_ = parentInfo->Props->all_;
    props->slots_ = parentInfo->Props->slots_;
  }
  if (publish_ != nullptr) {
    TPublisherBase publisher(*props);
    // Runs after the inherited entries are in place, so that a property published again is found
    // and replaced rather than listed twice. Publishing stores only a function for each property's
    // type, so a property of this very class does not call back into this unfinished build.
    publish_(publisher);
  }
  TTypeInfo* info = detail::NewTypeInfo(tkClass, name_);
  info->Data.ClassType = this;
  info->Data.ParentInfo = parentInfo;
  info->Data.UnitName = unit_;
  info->Data.PropCount = int16_t(props->all_.size());
  // The record takes the table over as a plain pointer and nothing deletes it, because
  // descendants' tables point at the records it owns.
  info->Props = props.release();
  // Set last, when the record is complete: from here on ClassInfo returns it without building
  // again.
  info_ = info;
  return info;
}

// ---- the published-property table --------------------------------------------------------------

[[gnu::always_inline]] inline TPropTable::NameKey TPropTable::KeyOf(std::string_view name) {
  const char* p = name.data();
  const size_t n = name.size();
  NameKey key;
  key.Size = n;
  if (n >= 8) {
    // memcpy reads the bytes whatever their alignment, which a cast to a wider pointer would not
    // allow.
    std::memcpy(&key.First, p, 8);
    std::memcpy(&key.Last, p + n - 8, 8);
  } else if (n >= 4) {
    uint32_t first, last;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + n - 4, 4);
    key.First = first;
    key.Last = last;
  } else if (n > 0) {
    // First, middle and last byte cover any name of one to three bytes. "a", "aa" and "aaa" all
    // pack to the same word here, and only Size tells them apart. An empty name skips this branch,
    // so its data pointer is never read.
    key.First = uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16;
  }
  return key;
}

namespace {
constexpr size_t kKeyedNameLength = 16;   // names up to this length are told apart by their key

[[gnu::always_inline]] inline size_t HashKey(uint64_t first, uint64_t last, size_t size) {
  uint64_t h = (first ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
  h ^= (last + size) * 0x94D049BB133111EBull;
  // The callers keep only the low bits of the hash, so the high bits are folded down into them
  // first.
  return size_t(h ^ (h >> 31));
}
}  // namespace

PPropInfo TPropTable::Find(std::string_view name) const {
  // A table without slots has no usable mask: size minus one would wrap round and the probe would
  // read outside the vector.
  if (slots_.empty()) return nullptr;
  const NameKey key = KeyOf(name);
  const size_t mask = slots_.size() - 1;
  // Linear probing from the hashed slot, wrapping at the end through the mask. The loop needs no
  // counter, because Index keeps at least half the slots empty and an empty slot ends the search.
  for (size_t i = HashKey(key.First, key.Last, key.Size) & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.Prop == nullptr) return nullptr;
    // For names of up to 16 bytes equal keys mean equal names, so the record is read only for
    // longer ones.
    if (slot.Key == key && (key.Size <= kKeyedNameLength || slot.Prop->Name == name)) return slot.Prop;
  }
}

void TPropTable::Index(PPropInfo prop) {
  // Probes to the first slot that is empty or already holds this name, then writes there. It reads
  // slots_ afresh on each call, so during growth it works on the new table.
  const auto place = [this](PPropInfo p) {
    const NameKey key = KeyOf(p->Name);
    const size_t mask = slots_.size() - 1;
    size_t i = HashKey(key.First, key.Last, key.Size) & mask;
    while (slots_[i].Prop != nullptr && slots_[i].Prop->Name != p->Name) i = (i + 1) & mask;
    slots_[i] = Slot{key, p};
  };
  // Counts on Add having put a new record into all_ already. With 3 properties and 8 slots, 4 * 2
  // is not above 8 and the table stays; the fourth gives 10, and the size doubles from 8 until it
  // reaches at least 20, which is 32. It must remain a power of two for the masks to work.
  if ((all_.size() + 1) * 2 > slots_.size()) {
    size_t size = 8;
    while (size < (all_.size() + 1) * 4) size *= 2;
    // Slot positions depend on the table size, so the old entries cannot be moved over as they
    // are; each is hashed again into the new table.
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    for (const Slot& slot : old)
      if (slot.Prop != nullptr) place(slot.Prop);
  }
  place(prop);
}

void TPublisherBase::Add(std::string_view name, PTypeInfo (*typeRef)(),
                         std::unique_ptr<TPropAccess> access, int32_t defaultValue) {
  auto prop = std::make_unique<TPropInfo>();
  prop->Name = std::string(name);
  prop->Default = defaultValue;
  prop->TypeRef = typeRef;
  prop->Access = std::move(access);
  prop->Writable = prop->Access->IsWritable();
  // Taken before the move below. The record itself stays where it is on the heap, so this pointer
  // remains good when own_ grows.
  PPropInfo added = prop.get();
  table_.own_.push_back(std::move(prop));

  // A name published again replaces the earlier record at its position.
  if (PPropInfo earlier = table_.Find(name)) {
    // Keeps the property's position and the length of the list. An inherited earlier record is
    // only dropped from this class's table; the ancestor still lists and owns it.
    std::replace(table_.all_.begin(), table_.all_.end(), earlier, added);
  } else {
    table_.all_.push_back(added);
  }
  // Must follow the look-up above: indexed sooner, the new record would find itself and never
  // enter all_.
  table_.Index(added);
}

namespace {
[[noreturn]] void ThrowWrongAccess() {
  throw EPropertyConvertError("Invalid property type for this access");
}
}  // namespace

// The defaults for value domains that a property does not have. TPropAccessOf overrides the whole
// set but falls back to these whenever its storage type does not fit the call.
int64_t TPropAccess::GetOrd(TObject*) const { ThrowWrongAccess(); }
void TPropAccess::SetOrd(TObject*, int64_t) const { ThrowWrongAccess(); }
long double TPropAccess::GetFloat(TObject*) const { ThrowWrongAccess(); }
void TPropAccess::SetFloat(TObject*, long double) const { ThrowWrongAccess(); }
std::string TPropAccess::GetStr(TObject*) const { ThrowWrongAccess(); }
void TPropAccess::SetStr(TObject*, const std::string&) const { ThrowWrongAccess(); }
std::u16string TPropAccess::GetWideStr(TObject*) const { ThrowWrongAccess(); }
void TPropAccess::SetWideStr(TObject*, const std::u16string&) const { ThrowWrongAccess(); }
Variant TPropAccess::GetVariant(TObject*) const { ThrowWrongAccess(); }
void TPropAccess::SetVariant(TObject*, const Variant&) const { ThrowWrongAccess(); }
TObject* TPropAccess::GetObject(TObject*) const { ThrowWrongAccess(); }
void TPropAccess::SetObject(TObject*, TObject*) const { ThrowWrongAccess(); }
TMethod TPropAccess::GetMethod(TObject*) const { ThrowWrongAccess(); }
void TPropAccess::SetMethod(TObject*, const TMethod&) const { ThrowWrongAccess(); }

// ---- type information of C++ types -------------------------------------------------------------

namespace detail {

// Type records are never freed: they are reached through plain pointers from everywhere.
TTypeInfo* NewTypeInfo(TTypeKind kind, std::string_view name) {
  auto* info = new TTypeInfo();
  info->Kind = kind;
  info->Name = std::string(name);
  return info;
}

PTypeInfo MakeOrdinalInfo(TTypeKind kind, std::string_view name, TOrdType ord, int32_t min, int32_t max) {
  TTypeInfo* info = NewTypeInfo(kind, name);
  info->Data.OrdType = ord;
  info->Data.MinValue = min;
  info->Data.MaxValue = max;
  return info;
}

// Splits the list at commas, and a name's position becomes its value: "False, True" gives False =
// 0 and True = 1, with the blank trimmed off. The text must therefore be plain names in order from
// 0. A comma at the end adds no empty name, and an empty list leaves the maximum at -1, so no
// value is in range.
PTypeInfo MakeEnumInfo(std::string_view name, std::string_view commaSeparatedNames) {
  TTypeInfo* info = NewTypeInfo(tkEnumeration, name);
  std::vector<std::string>& names = info->Data.NameList;
  while (!commaSeparatedNames.empty()) {
    size_t comma = commaSeparatedNames.find(',');
    names.push_back(Trim(commaSeparatedNames.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    commaSeparatedNames.remove_prefix(comma + 1);
  }
  // 256 names still fit one byte, as their values end at 255.
  info->Data.OrdType = names.size() <= 256 ? otUByte : otUWord;
  info->Data.MinValue = 0;
  info->Data.MaxValue = int32_t(names.size()) - 1;
  // An enumeration is its own base, which is how a subrange and the name look-ups reach the list
  // of names.
  info->Data.BaseType = info;
  return info;
}

PTypeInfo MakeSubrangeInfo(std::string_view name, PTypeInfo base, int32_t min, int32_t max) {
  TTypeInfo* info = NewTypeInfo(tkEnumeration, name);
  info->Data.OrdType = base->Data.OrdType;
  info->Data.MinValue = min;
  info->Data.MaxValue = max;
  // Goes straight to the enumeration that holds the names, even when the base is itself a
  // subrange, so one step always suffices. The subrange's own NameList stays empty.
  info->Data.BaseType = base->Data.BaseType != nullptr ? base->Data.BaseType : base;
  return info;
}

PTypeInfo MakeSetInfo(std::string_view name, PTypeInfo element) {
  TTypeInfo* info = NewTypeInfo(tkSet, name);
  // A member's bit sits at its ordinal, so the width follows the highest ordinal and not the
  // number of members in use: a subrange 3..5 counts as 6 and takes one byte, while a highest
  // ordinal of 8 counts as 9 and takes two.
  const int32_t members = element->Data.MaxValue + 1;
  info->Data.OrdType = members <= 8 ? otUByte : members <= 16 ? otUWord : otULong;
  info->Data.MinValue = 0;
  info->Data.MaxValue = element->Data.MaxValue;
  info->Data.CompType = element;
  return info;
}

PTypeInfo MakeFloatInfo(std::string_view name, TFloatType type) {
  TTypeInfo* info = NewTypeInfo(tkFloat, name);
  info->Data.FloatType = type;
  return info;
}

PTypeInfo MakeShortStringInfo(std::string_view name, uint8_t maxLength) {
  TTypeInfo* info = NewTypeInfo(tkString, name);
  info->Data.MaxLength = maxLength;
  return info;
}

PTypeInfo MakeSimpleInfo(TTypeKind kind, std::string_view name) { return NewTypeInfo(kind, name); }

// The bounds go into the 64-bit fields, and OrdType keeps its default. GetInt64Prop and
// SetInt64Prop never cut to that width, so it has no effect on the value.
PTypeInfo MakeInt64Info(std::string_view name, int64_t min, int64_t max) {
  TTypeInfo* info = NewTypeInfo(tkInt64, name);
  info->Data.MinInt64Value = min;
  info->Data.MaxInt64Value = max;
  return info;
}

// ---- UTF-8 and UTF-16 --------------------------------------------------------------------------

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Writes one code point in one to four bytes; U+20AC becomes E2 82 AC. Expects a value up to
// U+10FFFF that is not a surrogate, which WideToUtf8 sees to beforehand.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += char16_t(c);
  } else {
    // Leaves at most 20 bits, ten for each half of the pair. U+1F600 becomes F600, whose halves 3D
    // and 200 give D83D DE00.
    c -= 0x10000;
    out += char16_t(0xD800 | (c >> 10));
    out += char16_t(0xDC00 | (c & 0x3FF));
  }
}

// Decodes one code point at s[i], advancing i. An ill-formed sequence gives U+FFFD and consumes
// its longest valid prefix (at least one byte), so decoding always moves on.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
  // The caller must make sure that i is inside the string. The lead byte is consumed at once, so
  // even a bad one moves the position on.
  const auto lead = uint8_t(s[i++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t c;
  uint8_t lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  // C0 and C1 are left out because they could only begin an overlong form of a character below
  // 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; c = lead & 0x1F; }
  else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2; c = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;        // no overlong forms
    if (lead == 0xED) hi = 0x9F;        // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3; c = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;        // nothing above U+10FFFF
  } else {
    return kReplacement;
  }
  // The narrowed range applies to the second byte alone; the step expression puts the full 80..BF
  // range back for the rest.
  for (int k = 0; k < extra; ++k, lo = 0x80, hi = 0xBF) {
    if (i >= s.size()) return kReplacement;
    const auto next = uint8_t(s[i]);
    // The offending byte is not consumed, so it is read next as a lead of its own: E2 82 41 gives
    // one U+FFFD and then "A".
    if (next < lo || next > hi) return kReplacement;
    c = (c << 6) | (next & 0x3F);
    ++i;
  }
  return c;
}
}  // namespace

std::string WideToUtf8(const std::u16string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Joins the two halves again: D83D and DE00 give 10000 + F400 + 200 = 1F600, all in hex. The
      // extra step of i then passes over the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;  // an unpaired surrogate
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Utf8ToWide(const std::string& s) {
  std::u16string out;
  // Enough for the whole result: a byte of input never yields more than one UTF-16 unit, not even
  // a malformed byte.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) AppendUtf16(out, DecodeUtf8(s, i));
  return out;
}

// Reached from TPropAccessOf when a property has no setter. The Set...Prop functions test Writable
// earlier and raise an error that names the property.
void ThrowReadOnly() { throw EPropertyError("Property is read-only"); }

void ThrowWrongClass(TObject* value, TClass expected) {
  throw EPropertyConvertError("Invalid property value: a " + value->ClassName() + " is not a " +
                              expected->ClassName());
}

}  // namespace detail

// ---- built-in types ----------------------------------------------------------------------------

using detail::MakeOrdinalInfo;

namespace {
// An integer type of the class library with T's range. Cardinal's bounds come out as the class
// library keeps them, as signed 32-bit values: 0 and -1.
template <class T>
PTypeInfo IntegerInfo(std::string_view Name, TOrdType Ord) {
  // One record for each T, made on the first call and kept; the name and width passed by later
  // calls are not looked at.
  static const PTypeInfo info = MakeOrdinalInfo(tkInteger, Name, Ord, int32_t(std::numeric_limits<T>::min()),
                                                int32_t(std::numeric_limits<T>::max()));
  return info;
}
}  // namespace

// The pointer argument only selects the overload and is never read; TypeInfoOf passes a null
// pointer of the wanted type.
PTypeInfo ZedraTypeInfo(int32_t*) { return IntegerInfo<int32_t>("Integer", otSLong); }
PTypeInfo ZedraTypeInfo(uint32_t*) { return IntegerInfo<uint32_t>("Cardinal", otULong); }
PTypeInfo ZedraTypeInfo(int16_t*) { return IntegerInfo<int16_t>("SmallInt", otSWord); }
PTypeInfo ZedraTypeInfo(uint16_t*) { return IntegerInfo<uint16_t>("Word", otUWord); }
PTypeInfo ZedraTypeInfo(int8_t*) { return IntegerInfo<int8_t>("ShortInt", otSByte); }
PTypeInfo ZedraTypeInfo(uint8_t*) { return IntegerInfo<uint8_t>("Byte", otUByte); }
PTypeInfo ZedraTypeInfo(bool*) {
  // Boolean is an enumeration here, so GetEnumName and GetEnumValue work on it and SetOrdProp
  // accepts only 0 and 1.
  static const PTypeInfo info = detail::MakeEnumInfo("Boolean", "False, True");
  return info;
}
PTypeInfo ZedraTypeInfo(char*) {
  static const PTypeInfo info = MakeOrdinalInfo(tkChar, "Char", otUByte, 0, 255);
  return info;
}
PTypeInfo ZedraTypeInfo(char16_t*) {
  static const PTypeInfo info = MakeOrdinalInfo(tkWChar, "WideChar", otUWord, 0, 65535);
  return info;
}
PTypeInfo ZedraTypeInfo(float*) {
  static const PTypeInfo info = detail::MakeFloatInfo("Single", ftSingle);
  return info;
}
PTypeInfo ZedraTypeInfo(double*) {
  static const PTypeInfo info = detail::MakeFloatInfo("Double", ftDouble);
  return info;
}
PTypeInfo ZedraTypeInfo(long double*) {
  static const PTypeInfo info = detail::MakeFloatInfo("Extended", ftExtended);
  return info;
}
PTypeInfo ZedraTypeInfo(std::string*) {
  static const PTypeInfo info = detail::MakeSimpleInfo(tkLString, "string");
  return info;
}
PTypeInfo ZedraTypeInfo(std::u16string*) {
  static const PTypeInfo info = detail::MakeSimpleInfo(tkWString, "WideString");
  return info;
}
PTypeInfo ZedraTypeInfo(Variant*) {
  static const PTypeInfo info = detail::MakeSimpleInfo(tkVariant, "Variant");
  return info;
}
PTypeInfo ZedraTypeInfo(int64_t*) {
  static const PTypeInfo info = detail::MakeInt64Info("Int64", std::numeric_limits<int64_t>::min(),
                                                      std::numeric_limits<int64_t>::max());
  return info;
}
PTypeInfo ZedraTypeInfo(TFileName*) {
  // Has its own name but the long string kind, so no length limit applies.
  static const PTypeInfo info = detail::MakeSimpleInfo(tkLString, "TFileName");
  return info;
}
PTypeInfo ZedraTypeInfo(ShortString*) {
  static const PTypeInfo info = detail::MakeShortStringInfo("ShortString", 255);
  return info;
}

// ---- typed access ------------------------------------------------------------------------------

namespace {

constexpr uint32_t Kinds(std::initializer_list<TTypeKind> kinds) {
  uint32_t mask = 0;
  // One bit for each kind. The highest kind is 17, so all of them fit the 32-bit mask and
  // CheckedType can test a group of kinds with a single AND.
  for (TTypeKind k : kinds) mask |= 1u << k;
  return mask;
}
constexpr uint32_t kOrdinalKinds = Kinds({tkInteger, tkChar, tkEnumeration, tkSet, tkWChar});
constexpr uint32_t kStringKinds = Kinds({tkString, tkLString, tkWString});

[[noreturn, gnu::cold, gnu::noinline]] void ThrowMissing(PPropInfo prop) {
  // The property is tested first because the second message reads its name.
  if (prop == nullptr) throw EPropertyError("No property given");
  throw EPropertyError("No object given for property " + prop->Name);
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowKind(const TPropInfo& prop, const char* what) {
  throw EPropertyConvertError("Property " + prop.Name + " of type " + prop.PropType()->Name +
                              " is not " + what);
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowPropertyReadOnly(const TPropInfo& prop) {
  throw EPropertyError("Property " + prop.Name + " is read-only");
}

enum class TAccessMode : uint8_t { Read, Write };

// The property's type, checked to be of one of `kinds` and, for writes, writable.
inline const TTypeInfo& CheckedType(TObject* instance, PPropInfo prop, uint32_t kinds, const char* what,
                                    TAccessMode mode) {
  // Must come before the type is read, as both pointers are needed from here on. The kind is
  // tested before writability, so writing the wrong kind to a read-only property reports the kind.
  if (prop == nullptr || instance == nullptr) ThrowMissing(prop);
  const TTypeInfo& type = *prop->PropType();
  if (((1u << type.Kind) & kinds) == 0) ThrowKind(*prop, what);
  if (mode == TAccessMode::Write && !prop->Writable) ThrowPropertyReadOnly(*prop);
  return type;
}

// The value as the property's storage keeps it: the class library's ordinal widths.
int64_t CutToWidth(TOrdType ord, int64_t value) {
  switch (ord) {
    case otSByte: return int8_t(value);
    case otUByte: return uint8_t(value);
    case otSWord: return int16_t(value);
    case otUWord: return uint16_t(value);
    case otSLong: return int32_t(value);
    case otULong: return uint32_t(value);
  }
  return value;
}

// The mask of every member of a set over `element`.
uint32_t SetMembers(const TTypeInfo& element) {
  uint32_t mask = 0;
  // Clamped to 0..31, since a shift by 32 or more is undefined for a 32-bit mask. A subrange 3..5
  // gives 38 in hex.
  for (int32_t b = std::max(element.Data.MinValue, 0); b <= std::min(element.Data.MaxValue, 31); ++b) mask |= 1u << b;
  return mask;
}

}  // namespace

// The list must have room for PropCount entries. They come in table order, inherited properties
// before new ones; nothing is written for null or for a type that is not a class.
void GetPropInfos(PTypeInfo classInfo, PPropInfo* list) {
  if (classInfo == nullptr || classInfo->Props == nullptr) return;
  for (PPropInfo prop : classInfo->Props->All()) *list++ = prop;
}

PPropInfo GetPropInfo(PTypeInfo classInfo, std::string_view name) {
  if (classInfo == nullptr || classInfo->Props == nullptr) return nullptr;
  return classInfo->Props->Find(name);
}

PPropInfo GetPropInfo(const TObject* instance, std::string_view name) {
  // Uses the object's actual class, so properties published by a descendant are found through a
  // base pointer. Props needs no test, as BuildClassInfo sets it for every class.
  return instance != nullptr ? instance->ClassType()->ClassInfo()->Props->Find(name) : nullptr;
}

PPropInfo FindPropInfo(const TObject* instance, std::string_view name) {
  if (instance == nullptr) throw EPropertyError("No object given for property " + std::string(name));
  PPropInfo prop = GetPropInfo(instance, name);
  if (prop == nullptr)
    throw EPropertyError("Property " + std::string(name) + " does not exist in " + instance->ClassName());
  return prop;
}

int32_t GetOrdProp(TObject* instance, PPropInfo prop) {
  const TTypeInfo& type = CheckedType(instance, prop, kOrdinalKinds, "an ordinal property", TAccessMode::Read);
  // The cut brings a signed char back into range: -23 reads as 233. An unsigned 32-bit value above
  // the signed range comes out negative, 4294967295 as -1; OrdNumber turns it back.
  return int32_t(CutToWidth(type.Data.OrdType, prop->Access->GetOrd(instance)));
}

// Enumerations and sets are checked before the cut, so 256 for a one-byte enumeration raises
// instead of wrapping to 0. For a set over 0..2 the mask is 7: 5 passes and 8 raises. Integers and
// characters are not checked, only cut to their width.
void SetOrdProp(TObject* instance, PPropInfo prop, int32_t value) {
  const TTypeInfo& type = CheckedType(instance, prop, kOrdinalKinds, "an ordinal property", TAccessMode::Write);
  // An enumeration keeps only values that name a member; anything else would read as garbage.
  if ((type.Kind == tkEnumeration && (value < type.Data.MinValue || value > type.Data.MaxValue)) ||
      (type.Kind == tkSet && (uint32_t(value) & ~SetMembers(*type.Data.CompType)) != 0))
    throw EPropertyConvertError(IntToStr(value) + " is out of range for property " + prop->Name +
                                " of type " + type.Name);
  prop->Access->SetOrd(instance, CutToWidth(type.Data.OrdType, value));
}

long double GetFloatProp(TObject* instance, PPropInfo prop) {
  CheckedType(instance, prop, Kinds({tkFloat}), "a float property", TAccessMode::Read);
  return prop->Access->GetFloat(instance);
}

void SetFloatProp(TObject* instance, PPropInfo prop, long double value) {
  CheckedType(instance, prop, Kinds({tkFloat}), "a float property", TAccessMode::Write);
  prop->Access->SetFloat(instance, value);
}

std::string GetStrProp(TObject* instance, PPropInfo prop) {
  CheckedType(instance, prop, kStringKinds, "a string property", TAccessMode::Read);
  return prop->Access->GetStr(instance);
}

namespace {
// A short string keeps at most MaxLength bytes, cut at a character boundary.
[[gnu::noinline]] std::string CutShortString(const TTypeInfo& type, const std::string& value) {
  // The caller makes sure the value is longer than MaxLength, so value[n], the first byte to be
  // dropped, exists. While that byte continues a character the cut moves back: with a limit of 4,
  // "abc" followed by the bytes C3 A9 is cut to "abc", not to half a character.
  size_t n = type.Data.MaxLength;
  while (n > 0 && (uint8_t(value[n]) & 0xC0) == 0x80) --n;
  return value.substr(0, n);
}

// A value that fits goes through uncopied, as every long string does.
inline void SetFittingStr(TObject* instance, PPropInfo prop, const TTypeInfo& type, const std::string& value) {
  // The kind has to be tested as well, because MaxLength is 0 for the other string kinds and would
  // empty their values.
  if (type.Kind == tkString && value.size() > type.Data.MaxLength)
    prop->Access->SetStr(instance, CutShortString(type, value));
  else
    prop->Access->SetStr(instance, value);
}
}  // namespace

void SetStrProp(TObject* instance, PPropInfo prop, const std::string& value) {
  const TTypeInfo& type = CheckedType(instance, prop, kStringKinds, "a string property", TAccessMode::Write);
  SetFittingStr(instance, prop, type, value);
}

std::u16string GetWideStrProp(TObject* instance, PPropInfo prop) {
  CheckedType(instance, prop, kStringKinds, "a string property", TAccessMode::Read);
  return prop->Access->GetWideStr(instance);
}

void SetWideStrProp(TObject* instance, PPropInfo prop, const std::u16string& value) {
  const TTypeInfo& type = CheckedType(instance, prop, kStringKinds, "a string property", TAccessMode::Write);
  // The limit of a short string counts UTF-8 bytes, so the value is converted before it is
  // measured. Other kinds leave any conversion to the property's access object.
  if (type.Kind == tkString)
    SetFittingStr(instance, prop, type, detail::WideToUtf8(value));
  else
    prop->Access->SetWideStr(instance, value);
}

// Takes only properties declared as Variant; other kinds are refused, not wrapped in one.
Variant GetVariantProp(TObject* instance, PPropInfo prop) {
  CheckedType(instance, prop, Kinds({tkVariant}), "a variant property", TAccessMode::Read);
  return prop->Access->GetVariant(instance);
}

void SetVariantProp(TObject* instance, PPropInfo prop, const Variant& value) {
  CheckedType(instance, prop, Kinds({tkVariant}), "a variant property", TAccessMode::Write);
  prop->Access->SetVariant(instance, value);
}

int64_t GetInt64Prop(TObject* instance, PPropInfo prop) {
  CheckedType(instance, prop, Kinds({tkInt64}), "an Int64 property", TAccessMode::Read);
  // The full 64 bits are returned uncut. GetOrdProp refuses this kind, as its result has only 32.
  return prop->Access->GetOrd(instance);
}

void SetInt64Prop(TObject* instance, PPropInfo prop, int64_t value) {
  CheckedType(instance, prop, Kinds({tkInt64}), "an Int64 property", TAccessMode::Write);
  prop->Access->SetOrd(instance, value);
}

TObject* GetObjectProp(TObject* instance, PPropInfo prop, TClass minClass) {
  CheckedType(instance, prop, Kinds({tkClass}), "an object property", TAccessMode::Read);
  TObject* value = prop->Access->GetObject(instance);
  // An object of another class is reported as nullptr, just like an empty property; without
  // minClass there is no filter.
  if (value != nullptr && minClass != nullptr && !value->InheritsFrom(minClass)) return nullptr;
  return value;
}

void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value) {
  const TTypeInfo& type = CheckedType(instance, prop, Kinds({tkClass}), "an object property", TAccessMode::Write);
  TClass declared = type.Data.ClassType;
  // Null is accepted and passed on to the setter. Testing here lets the error name the property,
  // which the similar test in TPropAccessOf cannot do.
  if (value != nullptr && !value->InheritsFrom(declared))
    throw EPropertyConvertError("Cannot assign a " + value->ClassName() + " to property " + prop->Name +
                                " of type " + declared->ClassName());
  prop->Access->SetObject(instance, value);
}

TMethod GetMethodProp(TObject* instance, PPropInfo prop) {
  CheckedType(instance, prop, Kinds({tkMethod}), "an event property", TAccessMode::Read);
  return prop->Access->GetMethod(instance);
}

int32_t GetOrdProp(TObject* instance, std::string_view name) {
  // FindPropInfo raises for a null object or an unknown name, so the overload called here gets a
  // real property.
  return GetOrdProp(instance, FindPropInfo(instance, name));
}

void SetOrdProp(TObject* instance, std::string_view name, int32_t value) {
  SetOrdProp(instance, FindPropInfo(instance, name), value);
}

std::string GetStrProp(TObject* instance, std::string_view name) {
  return GetStrProp(instance, FindPropInfo(instance, name));
}

void SetStrProp(TObject* instance, std::string_view name, const std::string& value) {
  SetStrProp(instance, FindPropInfo(instance, name), value);
}

namespace {
// Returns the base type's list, since a subrange has no names of its own. The pointer stays good
// because type records are never freed; null means that the type is no enumeration.
const std::vector<std::string>* EnumNames(PTypeInfo enumInfo) {
  if (enumInfo == nullptr || enumInfo->Kind != tkEnumeration) return nullptr;
  PTypeInfo base = enumInfo->Data.BaseType != nullptr ? enumInfo->Data.BaseType : enumInfo;
  return &base->Data.NameList;
}
}  // namespace

std::string GetEnumName(PTypeInfo enumInfo, int32_t value) {
  const std::vector<std::string>* names = EnumNames(enumInfo);
  // The limits are those of the base enumeration: a value outside a subrange still gets its name.
  // Negative values are refused before the cast would make them huge.
  if (names == nullptr || value < 0 || size_t(value) >= names->size()) return {};
  return (*names)[size_t(value)];
}

// The position in the base list is the value, and the first match wins. For a subrange the result
// may lie outside its bounds, in which case SetOrdProp raises.
int32_t GetEnumValue(PTypeInfo enumInfo, std::string_view name) {
  const std::vector<std::string>* names = EnumNames(enumInfo);
  if (names == nullptr) return -1;
  for (size_t i = 0; i < names->size(); ++i)
    if (SameText((*names)[i], name)) return int32_t(i);
  return -1;
}

}  // namespace zedra
