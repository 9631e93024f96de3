// Run-time type information: type records, published-property tables and typed property access.
//
// Sections: 1. kinds and records  2. class references  3. type information of C++ types
//           4. the published-property table  5. typed access
//
// A class takes part by writing ZEDRA_CLASS(Self, Parent) first in its body and, in one source
// file, ZEDRA_PUBLISH(Self, "unit") { p.Prop("Name", &Self::GetName, &Self::SetName); ... }
// (or ZEDRA_REGISTER_CLASS(Self, "unit") when it publishes nothing). The compiler checks that each
// getter, setter and declared type agree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/rtl/system.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/variants.h"

namespace zedra {

class TComponent;
class TCollection;
class TCollectionItem;

// ---- 1. kinds and records -------------------------------------------------------------------

enum TTypeKind : uint8_t {
  tkUnknown = 0, tkInteger = 1, tkChar = 2, tkEnumeration = 3, tkFloat = 4, tkString = 5,
  tkSet = 6, tkClass = 7, tkMethod = 8, tkWChar = 9, tkLString = 10, tkWString = 11,
  tkVariant = 12, tkArray = 13, tkRecord = 14, tkInterface = 15, tkInt64 = 16, tkDynArray = 17
};

enum TOrdType : uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

struct TPropInfo;
using PPropInfo = const TPropInfo*;

// The data of one type; which fields mean something depends on the kind.
struct TTypeData {
  // tkInteger, tkChar, tkWChar, tkEnumeration, tkSet (for a set: the element's storage)
  TOrdType OrdType = otSLong;
  int32_t MinValue = 0;
  int32_t MaxValue = 0;
  PTypeInfo BaseType = nullptr;        // tkEnumeration: the enumeration whose names it uses
  std::vector<std::string> NameList;   // tkEnumeration, on the base type: names of 0, 1, ...
  PTypeInfo CompType = nullptr;        // tkSet: the element type
  TFloatType FloatType = ftDouble;     // tkFloat
  uint8_t MaxLength = 0;               // tkString
  int64_t MinInt64Value = 0;           // tkInt64
  int64_t MaxInt64Value = 0;
  TClass ClassType = nullptr;          // tkClass
  PTypeInfo ParentInfo = nullptr;      // tkClass: the parent class's information
  int16_t PropCount = 0;               // tkClass: published properties, inherited ones included
  std::string UnitName;                // tkClass
};

class TPropTable;

struct TTypeInfo {
  TTypeKind Kind = tkUnknown;
  std::string Name;
  TTypeData Data;
  const TPropTable* Props = nullptr;   // tkClass only
};

const TTypeData* GetTypeData(PTypeInfo info);

// The bounds of an ordinal type as numbers. An unsigned 32-bit type (otULong) keeps its bounds as
// signed bit patterns, Cardinal's highest as -1; these read them as unsigned.
// An ordinal value as GetOrdProp gives it, read as a number of the type: unsigned for otULong.
inline int64_t OrdNumber(const TTypeData& data, int32_t value) {
  return data.OrdType == otULong ? int64_t(uint32_t(value)) : int64_t(value);
}
inline int64_t OrdMinNumber(const TTypeData& data) { return OrdNumber(data, data.MinValue); }
inline int64_t OrdMaxNumber(const TTypeData& data) { return OrdNumber(data, data.MaxValue); }
// The largest finite value that a float type keeps.
long double MaxFloatValue(TFloatType type);

// ---- 2. class references ---------------------------------------------------------------------

// The class reference: name, parent, unit, type information and the virtual constructors that the
// class library calls through class references.
class TMetaClass {
 public:
  using PublishFn = void (*)(class TPublisherBase&);
  using CreateDefaultFn = TObject* (*)();
  using CreateComponentFn = TComponent* (*)(TComponent* owner);
  using CreateItemFn = TCollectionItem* (*)(TCollection* collection);

  struct Definition {
    std::string_view Name;
    TClass Parent = nullptr;
    std::string_view UnitName;
    PublishFn Publish = nullptr;
    CreateDefaultFn CreateDefault = nullptr;
    CreateComponentFn CreateComponent = nullptr;
    CreateItemFn CreateItem = nullptr;
  };

  explicit TMetaClass(const Definition& definition);
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;
  ~TMetaClass();

  const std::string& ClassName() const { return name_; }
  TClass ClassParent() const { return parent_; }
  const std::string& UnitName() const { return unit_; }
  bool InheritsFrom(TClass ancestor) const;
  // Built on first use, so tables never depend on the order of static initialisation.
  PTypeInfo ClassInfo() const { return info_ != nullptr ? info_ : BuildClassInfo(); }

  // Virtual constructors; nullptr when the class cannot be made that way (abstract, or other
  // constructor arguments).
  CreateDefaultFn CreateDefault() const { return createDefault_; }
  CreateComponentFn CreateComponent() const { return createComponent_; }
  CreateItemFn CreateItem() const { return createItem_; }

 private:
  std::string name_;
  TClass parent_;
  std::string unit_;
  PublishFn publish_;
  CreateDefaultFn createDefault_;
  CreateComponentFn createComponent_;
  CreateItemFn createItem_;
  PTypeInfo BuildClassInfo() const;

  // Never freed: objects destroyed late at exit may still read it through plain pointers.
  mutable const TTypeInfo* info_ = nullptr;
};

// ---- 3. type information of C++ types ------------------------------------------------------
//
// TypeInfoOf<T>() finds `PTypeInfo ZedraTypeInfo(T*)` by argument-dependent lookup, so the macros
// below work in any namespace. A type may name a different storage type through a member
// `using ZedraStorage = ...;` (a tag such as TFileName stored as std::string).

namespace detail {
template <class T>
struct StorageOf { using type = T; };
template <class T>
  requires requires { typename T::ZedraStorage; }
struct StorageOf<T> { using type = typename T::ZedraStorage; };

TTypeInfo* NewTypeInfo(TTypeKind kind, std::string_view name);
PTypeInfo MakeOrdinalInfo(TTypeKind kind, std::string_view name, TOrdType ord, int32_t min, int32_t max);
PTypeInfo MakeEnumInfo(std::string_view name, std::string_view commaSeparatedNames);
PTypeInfo MakeSubrangeInfo(std::string_view name, PTypeInfo base, int32_t min, int32_t max);
PTypeInfo MakeSetInfo(std::string_view name, PTypeInfo element);
PTypeInfo MakeFloatInfo(std::string_view name, TFloatType type);
PTypeInfo MakeShortStringInfo(std::string_view name, uint8_t maxLength);
PTypeInfo MakeSimpleInfo(TTypeKind kind, std::string_view name);
PTypeInfo MakeInt64Info(std::string_view name, int64_t min, int64_t max);
}  // namespace detail

template <class T>
using StorageOf = typename detail::StorageOf<T>::type;

// Built-in types, declared before TypeInfoOf so that its unqualified call finds them.
PTypeInfo ZedraTypeInfo(int32_t*);
PTypeInfo ZedraTypeInfo(uint32_t*);
PTypeInfo ZedraTypeInfo(int16_t*);
PTypeInfo ZedraTypeInfo(uint16_t*);
PTypeInfo ZedraTypeInfo(int8_t*);
PTypeInfo ZedraTypeInfo(uint8_t*);
PTypeInfo ZedraTypeInfo(bool*);
PTypeInfo ZedraTypeInfo(char*);
PTypeInfo ZedraTypeInfo(char16_t*);
PTypeInfo ZedraTypeInfo(float*);
PTypeInfo ZedraTypeInfo(double*);
PTypeInfo ZedraTypeInfo(long double*);
PTypeInfo ZedraTypeInfo(std::string*);
PTypeInfo ZedraTypeInfo(std::u16string*);
PTypeInfo ZedraTypeInfo(Variant*);
PTypeInfo ZedraTypeInfo(int64_t*);

// A string type of its own name, stored as std::string.
struct TFileName { using ZedraStorage = std::string; };
PTypeInfo ZedraTypeInfo(TFileName*);
// The short string of at most 255 characters.
struct ShortString { using ZedraStorage = std::string; };
PTypeInfo ZedraTypeInfo(ShortString*);

template <class T>
PTypeInfo TypeInfoOf() {
  if constexpr (std::is_pointer_v<T>) {
    return std::remove_pointer_t<T>::StaticClass()->ClassInfo();
  } else {
    return ZedraTypeInfo(static_cast<T*>(nullptr));
  }
}

// A set of the members of enumeration E (ordinals 0..31). Its type information gives the storage
// width of the class library: 1, 2 or 4 bytes by the number of members.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (E e : members) Include(e);
  }
  static constexpr TSet FromMask(uint32_t mask) { TSet s; s.bits_ = mask; return s; }
  constexpr uint32_t Mask() const { return bits_; }
  constexpr bool Contains(E e) const { return (bits_ >> unsigned(e)) & 1u; }
  constexpr void Include(E e) { bits_ |= 1u << unsigned(e); }
  constexpr void Exclude(E e) { bits_ &= ~(1u << unsigned(e)); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TSet operator+(TSet o) const { return FromMask(bits_ | o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromMask(bits_ & ~o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromMask(bits_ & o.bits_); }
  constexpr bool operator==(const TSet&) const = default;

 private:
  uint32_t bits_ = 0;
};

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {};

// An enumeration with consecutive members from 0 and their names.
#define ZEDRA_ENUM(Name, ...)                                                        \
  enum Name : uint8_t { __VA_ARGS__ };                                               \
  inline ::zedra::PTypeInfo ZedraTypeInfo(Name*) {                                   \
    static const ::zedra::PTypeInfo info = ::zedra::detail::MakeEnumInfo(#Name, #__VA_ARGS__); \
    return info;                                                                     \
  }

// A sub-range of an enumeration, used as a declared type: Prop<Name>(...).
#define ZEDRA_SUBRANGE(Name, Base, First, Last)                                       \
  struct Name { using ZedraStorage = Base; };                                        \
  inline ::zedra::PTypeInfo ZedraTypeInfo(Name*) {                                   \
    static const ::zedra::PTypeInfo info = ::zedra::detail::MakeSubrangeInfo(       \
        #Name, ::zedra::TypeInfoOf<Base>(), int32_t(First), int32_t(Last));          \
    return info;                                                                     \
  }

// A named set type over an enumeration declared with ZEDRA_ENUM.
#define ZEDRA_SET(Name, Element)                                                      \
  using Name = ::zedra::TSet<Element>;                                               \
  inline ::zedra::PTypeInfo ZedraTypeInfo(Name*) {                                   \
    static const ::zedra::PTypeInfo info =                                           \
        ::zedra::detail::MakeSetInfo(#Name, ::zedra::TypeInfoOf<Element>());          \
    return info;                                                                     \
  }

// A named integer type stored as an enumeration-free integer `enum Name : Storage`, with its range.
#define ZEDRA_INTEGER_TYPE(Name, Storage, OrdType, Min, Max)                          \
  enum Name : Storage {};                                                            \
  inline ::zedra::PTypeInfo ZedraTypeInfo(Name*) {                                   \
    static const ::zedra::PTypeInfo info = ::zedra::detail::MakeOrdinalInfo(        \
        ::zedra::tkInteger, #Name, ::zedra::OrdType, int32_t(Min), int32_t(Max));    \
    return info;                                                                     \
  }

// A short string type with its maximum length, used as a declared type.
#define ZEDRA_SHORTSTRING(Name, MaxLength)                                            \
  struct Name { using ZedraStorage = std::string; };                                 \
  inline ::zedra::PTypeInfo ZedraTypeInfo(Name*) {                                   \
    static const ::zedra::PTypeInfo info =                                           \
        ::zedra::detail::MakeShortStringInfo(#Name, uint8_t(MaxLength));             \
    return info;                                                                     \
  }

// ---- 4. the published-property table ----------------------------------------------------------

// An event's identity: the object it runs on and the routine (see classes.h, TEvent).
struct TMethod {
  const void* Code = nullptr;
  void* Data = nullptr;
  bool operator==(const TMethod&) const = default;
};

// Typed access to one property; each kind uses the pair of its value domain. The other pairs
// raise EPropertyConvertError.
class TPropAccess {
 public:
  virtual ~TPropAccess() = default;
  virtual int64_t GetOrd(TObject* instance) const;
  virtual void SetOrd(TObject* instance, int64_t value) const;
  virtual long double GetFloat(TObject* instance) const;
  virtual void SetFloat(TObject* instance, long double value) const;
  virtual std::string GetStr(TObject* instance) const;
  virtual void SetStr(TObject* instance, const std::string& value) const;
  virtual std::u16string GetWideStr(TObject* instance) const;
  virtual void SetWideStr(TObject* instance, const std::u16string& value) const;
  virtual Variant GetVariant(TObject* instance) const;
  virtual void SetVariant(TObject* instance, const Variant& value) const;
  virtual TObject* GetObject(TObject* instance) const;
  virtual void SetObject(TObject* instance, TObject* value) const;
  virtual TMethod GetMethod(TObject* instance) const;
  virtual void SetMethod(TObject* instance, const TMethod& value) const;
  virtual bool IsWritable() const = 0;
};

struct TPropInfo {
  std::string Name;
  PTypeInfo (*TypeRef)() = nullptr;   // resolved on use: a class may publish a property of its own type
  std::unique_ptr<TPropAccess> Access;
  bool Writable = false;              // Access->IsWritable(), kept so that a write asks no virtual
  PTypeInfo PropType() const {
    if (type_ == nullptr) type_ = TypeRef();
    return type_;
  }

 private:
  mutable PTypeInfo type_ = nullptr;   // TypeRef's answer, kept after the first use
};

// The published properties of one class, inherited ones included, each name once: a property that
// a descendant publishes again replaces its ancestor's record in place.
class TPropTable {
 public:
  const std::vector<PPropInfo>& All() const { return all_; }
  // A hash look-up by exact name; nullptr when there is none.
  PPropInfo Find(std::string_view name) const;

 private:
  friend class TMetaClass;
  friend class TPublisherBase;
  // Puts prop in the slot of its name, replacing a record of the same name.
  void Index(PPropInfo prop);

  std::vector<std::unique_ptr<TPropInfo>> own_;
  std::vector<PPropInfo> all_;
  // Open addressing over a power-of-two table at most half full. A slot keeps its name's first
  // and last eight bytes and its length, which identify every name of up to 16 bytes, so a
  // look-up is a hash, a mask and a comparison of three words without following the record.
  struct NameKey {
    uint64_t First = 0;
    uint64_t Last = 0;
    size_t Size = 0;
    bool operator==(const NameKey&) const = default;
  };
  struct Slot {
    NameKey Key;
    PPropInfo Prop = nullptr;
  };
  static NameKey KeyOf(std::string_view name);
  std::vector<Slot> slots_;
};

class TPublisherBase {
 public:
  explicit TPublisherBase(TPropTable& table) : table_(table) {}

 protected:
  void Add(std::string_view name, PTypeInfo (*typeRef)(), std::unique_ptr<TPropAccess> access);

 private:
  TPropTable& table_;
};

namespace detail {

template <class M>
struct MemberTraits;
template <class C, class R>
struct MemberTraits<R (C::*)() const> { using Value = std::remove_cvref_t<R>; };
template <class C, class R>
struct MemberTraits<R C::*> { using Value = std::remove_cvref_t<R>; };

template <class C, class V, class G>
V Read(C* self, G getter) {
  if constexpr (std::is_member_function_pointer_v<G>) return (self->*getter)();
  else return self->*getter;
}

template <class C, class V, class S>
void Write(C* self, S setter, const V& value) {
  if constexpr (std::is_member_function_pointer_v<S>) (self->*setter)(value);
  else self->*setter = value;
}

// The value domain of a storage type, and the kind that goes with it.
template <class V>
constexpr bool IsOrdinalStorage = std::is_integral_v<V> || std::is_enum_v<V> || IsSet<V>::value;

template <class V>
int64_t ToOrd(const V& v) {
  if constexpr (IsSet<V>::value) return int64_t(v.Mask());
  else return int64_t(v);
}

template <class V>
V FromOrd(int64_t v) {
  if constexpr (IsSet<V>::value) return V::FromMask(uint32_t(v));
  else if constexpr (std::is_same_v<V, bool>) return v != 0;
  else return static_cast<V>(v);
}

std::string WideToUtf8(const std::u16string& s);
std::u16string Utf8ToWide(const std::string& s);
[[noreturn]] void ThrowReadOnly();
[[noreturn]] void ThrowWrongClass(TObject* value, TClass expected);

template <class C, class V, class G, class S>
class TPropAccessOf final : public TPropAccess {
 public:
  TPropAccessOf(G getter, S setter) : getter_(getter), setter_(setter) {}
  bool IsWritable() const override { return !std::is_same_v<S, std::nullptr_t>; }

  int64_t GetOrd(TObject* o) const override {
    if constexpr (IsOrdinalStorage<V>) return ToOrd(Get(o));
    else return TPropAccess::GetOrd(o);
  }
  void SetOrd(TObject* o, int64_t v) const override {
    if constexpr (IsOrdinalStorage<V>) Set(o, FromOrd<V>(v));
    else TPropAccess::SetOrd(o, v);
  }
  long double GetFloat(TObject* o) const override {
    if constexpr (std::is_floating_point_v<V>) return Get(o);
    else return TPropAccess::GetFloat(o);
  }
  void SetFloat(TObject* o, long double v) const override {
    if constexpr (std::is_floating_point_v<V>) Set(o, static_cast<V>(v));
    else TPropAccess::SetFloat(o, v);
  }
  std::string GetStr(TObject* o) const override {
    if constexpr (std::is_same_v<V, std::string>) return Get(o);
    else if constexpr (std::is_same_v<V, std::u16string>) return WideToUtf8(Get(o));
    else return TPropAccess::GetStr(o);
  }
  void SetStr(TObject* o, const std::string& v) const override {
    if constexpr (std::is_same_v<V, std::string>) Set(o, v);
    else if constexpr (std::is_same_v<V, std::u16string>) Set(o, Utf8ToWide(v));
    else TPropAccess::SetStr(o, v);
  }
  std::u16string GetWideStr(TObject* o) const override {
    if constexpr (std::is_same_v<V, std::u16string>) return Get(o);
    else if constexpr (std::is_same_v<V, std::string>) return Utf8ToWide(Get(o));
    else return TPropAccess::GetWideStr(o);
  }
  void SetWideStr(TObject* o, const std::u16string& v) const override {
    if constexpr (std::is_same_v<V, std::u16string>) Set(o, v);
    else if constexpr (std::is_same_v<V, std::string>) Set(o, WideToUtf8(v));
    else TPropAccess::SetWideStr(o, v);
  }
  Variant GetVariant(TObject* o) const override {
    if constexpr (std::is_same_v<V, Variant>) return Get(o);
    else return TPropAccess::GetVariant(o);
  }
  void SetVariant(TObject* o, const Variant& v) const override {
    if constexpr (std::is_same_v<V, Variant>) Set(o, v);
    else TPropAccess::SetVariant(o, v);
  }
  TObject* GetObject(TObject* o) const override {
    if constexpr (std::is_pointer_v<V>) return Get(o);
    else return TPropAccess::GetObject(o);
  }
  void SetObject(TObject* o, TObject* v) const override {
    if constexpr (std::is_pointer_v<V>) {
      using Target = std::remove_pointer_t<V>;
      // Never store an object of the wrong class behind a typed pointer.
      if (v != nullptr && !v->InheritsFrom(Target::StaticClass()))
        ThrowWrongClass(v, Target::StaticClass());
      Set(o, static_cast<V>(v));
    } else {
      TPropAccess::SetObject(o, v);
    }
  }
  TMethod GetMethod(TObject* o) const override {
    if constexpr (requires(const V& e) { e.AsMethod(); }) return Get(o).AsMethod();
    else return TPropAccess::GetMethod(o);
  }

 private:
  V Get(TObject* o) const { return Read<C, V>(static_cast<C*>(o), getter_); }
  void Set(TObject* o, const V& v) const {
    if constexpr (std::is_same_v<S, std::nullptr_t>) ThrowReadOnly();
    else Write<C, V>(static_cast<C*>(o), setter_, v);
  }

  G getter_;
  S setter_;
};

}  // namespace detail

// The builder that a class's ZEDRA_PUBLISH block fills, in declaration order.
//   p.Prop("Left", &TControl::GetLeft, &TControl::SetLeft);      // type from the getter
//   p.Prop<TColor>("Color", &TControl::GetColor, &TControl::SetColor);
//   p.Prop<TFileName>("FileName", &TDoc::fileName_, &TDoc::fileName_);
//   p.Prop("Count", &TList::GetCount);                           // read-only
template <class C>
class TPublisher : public TPublisherBase {
 public:
  explicit TPublisher(const TPublisherBase& base) : TPublisherBase(base) {}

  template <class Declared = void, class G, class S = std::nullptr_t>
  TPublisher& Prop(std::string_view name, G getter, S setter = nullptr) {
    using Value = typename detail::MemberTraits<G>::Value;
    using Type = std::conditional_t<std::is_void_v<Declared>, Value, Declared>;
    static_assert(std::is_same_v<StorageOf<Type>, Value>,
                  "the getter's type must be the declared type's storage");
    if constexpr (!std::is_same_v<S, std::nullptr_t> && std::is_member_function_pointer_v<S>)
      static_assert(std::is_invocable_v<S, C*, const Value&>, "the setter must take the getter's type");
    Add(name, &TypeInfoOf<Type>, std::make_unique<detail::TPropAccessOf<C, Value, G, S>>(getter, setter));
    return *this;
  }
};

// ---- 5. typed access ---------------------------------------------------------------------------

// The class's published properties, `GetTypeData(info)->PropCount` of them, into list[0..count-1].
void GetPropInfos(PTypeInfo classInfo, PPropInfo* list);
// A hash look-up; nullptr when the class publishes no property of that name (case counts).
PPropInfo GetPropInfo(PTypeInfo classInfo, std::string_view name);
PPropInfo GetPropInfo(const TObject* instance, std::string_view name);
// As GetPropInfo, but an unknown name raises EPropertyError naming it.
PPropInfo FindPropInfo(const TObject* instance, std::string_view name);

// Ordinal kinds (integer, character, enumeration, set): a 32-bit value, stored in the property's
// own width (a character keeps 8 bits, a 16-bit cursor keeps 16). An enumeration value outside the
// type and a set with members outside its element type raise EPropertyConvertError.
int32_t GetOrdProp(TObject* instance, PPropInfo prop);
void SetOrdProp(TObject* instance, PPropInfo prop, int32_t value);
long double GetFloatProp(TObject* instance, PPropInfo prop);
void SetFloatProp(TObject* instance, PPropInfo prop, long double value);
// Every string kind; wide strings are converted between UTF-16 and UTF-8.
std::string GetStrProp(TObject* instance, PPropInfo prop);
void SetStrProp(TObject* instance, PPropInfo prop, const std::string& value);
std::u16string GetWideStrProp(TObject* instance, PPropInfo prop);
void SetWideStrProp(TObject* instance, PPropInfo prop, const std::u16string& value);
Variant GetVariantProp(TObject* instance, PPropInfo prop);
void SetVariantProp(TObject* instance, PPropInfo prop, const Variant& value);
int64_t GetInt64Prop(TObject* instance, PPropInfo prop);
void SetInt64Prop(TObject* instance, PPropInfo prop, int64_t value);
// The object, or nullptr when it is absent or not of MinClass (when given).
TObject* GetObjectProp(TObject* instance, PPropInfo prop, TClass minClass = nullptr);
// Raises EPropertyConvertError for an object that is not of the property's declared class.
void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value);
TMethod GetMethodProp(TObject* instance, PPropInfo prop);

// By name; an unknown name raises EPropertyError.
int32_t GetOrdProp(TObject* instance, std::string_view name);
void SetOrdProp(TObject* instance, std::string_view name, int32_t value);
std::string GetStrProp(TObject* instance, std::string_view name);
void SetStrProp(TObject* instance, std::string_view name, const std::string& value);

// The name of an enumeration's value (from its base type); empty outside the range.
std::string GetEnumName(PTypeInfo enumInfo, int32_t value);
// The value of a name of the enumeration's base type, ignoring case; -1 when it names none.
int32_t GetEnumValue(PTypeInfo enumInfo, std::string_view name);

// ---- class declaration macros ----------------------------------------------------------------

namespace detail {
template <class Self>
TMetaClass::Definition DefinitionOf(std::string_view name, TClass parent, std::string_view unit,
                        TMetaClass::PublishFn publish) {
  TMetaClass::Definition definition{name, parent, unit, publish};
  if constexpr (!std::is_abstract_v<Self>) {
    if constexpr (std::is_default_constructible_v<Self>)
      definition.CreateDefault = [] { return static_cast<TObject*>(new Self()); };
    // Only true descendants: a pointer would also convert to, say, a Boolean parameter.
    if constexpr (std::is_base_of_v<TComponent, Self> && std::is_constructible_v<Self, TComponent*>)
      definition.CreateComponent = [](TComponent* owner) { return static_cast<TComponent*>(new Self(owner)); };
    if constexpr (std::is_base_of_v<TCollectionItem, Self> && std::is_constructible_v<Self, TCollection*>)
      definition.CreateItem = [](TCollection* c) { return static_cast<TCollectionItem*>(new Self(c)); };
  }
  return definition;
}
}  // namespace detail

#define ZEDRA_DEFINE_CLASS_(Self, Unit, PublishFn)                                     \
  ::zedra::TClass Self::StaticClass() {                                                \
    static const ::zedra::TMetaClass meta(::zedra::detail::DefinitionOf<Self>(               \
        #Self, Self::inherited::StaticClass(), Unit, PublishFn));                      \
    return &meta;                                                                      \
  }                                                                                    \
  ::zedra::TClass Self::ClassType() const { return Self::StaticClass(); }

// A class that publishes nothing of its own.
#define ZEDRA_REGISTER_CLASS(Self, Unit) ZEDRA_DEFINE_CLASS_(Self, Unit, nullptr)

// A class with its published-property table; the block that follows fills `p`.
#define ZEDRA_PUBLISH(Self, Unit)                                                      \
  ZEDRA_DEFINE_CLASS_(Self, Unit, [](::zedra::TPublisherBase& base) {                 \
    ::zedra::TPublisher<Self> p(base);                                                 \
    Self::PublishProperties(p);                                                        \
  })                                                                                   \
  void Self::PublishProperties([[maybe_unused]] ::zedra::TPublisher<Self>& p)


}  // namespace zedra
