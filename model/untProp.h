// The property value model: a holder bound to one object keeps one value object per published
// property, and each value converts between the property's current value and display text.
// Values cache nothing: every read and write finds the property again by name on the holder's
// current object.
//
// Sections: 1. value base and holder  2. ordinal values  3. float, string, variant, 64-bit and
//           object values
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/rtl/typinfo.h"

namespace zedra {

// ---- 1. value base and holder ------------------------------------------------------------------

class TPropertyHolder;

// The names from an object's property down through the sub-objects that it holds: {"Font"},
// {"Font", "Style"}.
using TPropertyPath = std::vector<std::string>;
// "Font.Style"; property names hold no dot, so the text names the path alone.
std::string PathText(const TPropertyPath& APath);
TPropertyPath PathOfText(const std::string& AText);

// What a holder refreshes after a write; the grid implements it, so the model needs no grid.
class TPropertyHolderGrid {
 public:
  // Hides the grid's editor, repaints and shows the editor again.
  virtual void Refresh() = 0;

 protected:
  ~TPropertyHolderGrid() = default;
};

// One published property of the holder's current object.
class TPropertyValue : public TPersistent {
  ZEDRA_CLASS(TPropertyValue, TPersistent)

  // Keeps PropInfo, whose name and type name are the value's (type information lives for the
  // process); TypeData (of the property's type) is read here, not kept. Holder must be given.
  TPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder);

  // The property's current value as display text. Failures of the read propagate.
  virtual std::string GetPropertyValue() const = 0;
  // Converts Value, writes the property, then refreshes the holder. A text that does not convert
  // raises before anything is written or refreshed. The base only refreshes.
  virtual void SetPropertyValue(const std::string& Value);

  const std::string& GetPropName() const { return record_->Name; }
  const std::string& GetTypeName() const { return record_->PropType()->Name; }
  TPropertyHolder* GetHolder() const { return holder_; }
  // "Name: TypeName".
  std::string GetAsStringShort() const;
  TObject* GetCurrentObject() const;

  struct TBoundProperty {
    TObject* Instance;
    PPropInfo Info;
  };
  // The property found again by name on the current object; raises EPropertyError when the holder
  // has no object or the object no property of that name.
  TBoundProperty FindProperty() const;

  // How two objects' values of a property can be told apart without making their texts.
  enum TStoredForm {
    sfText,     // only by their texts (floats round, variants and references have no exact key)
    sfOrdinal,  // by GetOrdProp: equal numbers exactly when the texts are equal
    sfKey,      // by StoredKey: equal keys exactly when the texts are equal
    sfString,   // by the stored strings themselves, which are the texts
  };
  virtual TStoredForm GetStoredForm() const { return sfText; }
  // For sfKey: the key of the value that Bound (this property on some object) holds.
  virtual int64_t StoredKey(const TBoundProperty& Bound) const;

 private:
  PPropInfo record_;
  TPropertyHolder* holder_;
  // The look-up is a pure function of (class, name), so the record found for the last class is
  // reused while the current object is of that class; the value itself is never cached.
  mutable TClass foundClass_ = nullptr;
  mutable PPropInfo foundProp_ = nullptr;
};

// The values of one object, in byte order of their names.
class TPropertyHolder : public TComponent {
  ZEDRA_CLASS(TPropertyHolder, TComponent)

  explicit TPropertyHolder(TComponent* AOwner = nullptr);
  ~TPropertyHolder() override;

  TObject* GetCurrentObject() const { return currentObject_; }
  TClass GetCurrentClass() const { return currentClass_; }
  TPropertyHolderGrid* GetGrid() const { return grid_; }
  void SetGrid(TPropertyHolderGrid* Value) { grid_ = Value; }

  // Binds Value and rebuilds every value. Absent Value only unbinds: the old values stay, and must
  // not be used until the next bind. Never raises: a failure while building keeps the values built
  // before it, unsorted.
  void SetCurrentObject(TObject* Value);
  void DoGetProperties();
  // Appends one value per listed property of CurrentClass. Descendants may build another list.
  virtual void GetProperties();
  // The value for the property's kind, or nullptr for kinds that have none (events among them).
  std::unique_ptr<TPropertyValue> MakeTheObjects(PPropInfo PropInfo, const TTypeData* TypeData);
  // Ascending byte order of PropName: every upper-case initial before every lower-case one.
  void Sort();
  // Exact match, case counts; nullptr when none.
  TPropertyValue* PropertyValueByName(std::string_view AName) const;
  // The value at APath: this holder's property of the first name, then the property of the next
  // name of the sub-object that it holds, and so on. nullptr when a name is missing, a sub-object
  // is nil or held nearer the root (a cycle), or APath is empty.
  TPropertyValue* ValueAtPath(const TPropertyPath& APath) const;
  // Clears AList, adds (PropName, value) per value, then sorts it by AList's own case-insensitive
  // order. The values stay owned by the holder.
  void GetAllProperties(TStringList& AList) const;
  // Raises the list's index error outside 0..GetPropertyCount()-1.
  TPropertyValue* GetItems(int Index) const;
  int GetPropertyCount() const { return valueList_.Count(); }
  void Refresh();
  void DestroyList();
  // Grows whenever any holder binds, unbinds or frees its values; whoever keeps value objects or
  // their objects found through holders finds them again once it has changed.
  static uint64_t GetChangeCount() { return changeCount_; }

 protected:
  // Appends Value, which the holder then owns.
  void AddValue(std::unique_ptr<TPropertyValue> Value);

 private:
  friend class TClassPropertyValue;
  using TSubHolders = std::vector<std::unique_ptr<TPropertyHolder>>;
  // A holder over Obj for one of this holder's class values; nullptr when Obj is already held on
  // the path from the root holder to this one, which would build without end.
  std::unique_ptr<TPropertyHolder> NewSubHolder(TObject* Obj);
  bool IsOnPath(const TObject* Obj) const;
  // Frees the values and hands their sub-holders to SubHolders, so that a chain of them is freed
  // one after another instead of recursively.
  void FreeValues(TSubHolders& SubHolders);
  // Counts Obj as held Delta more times in this holder's tree.
  void CountHeld(const TObject* Obj, int Delta);

  static inline uint64_t changeCount_ = 0;
  TObject* currentObject_ = nullptr;
  TClass currentClass_ = nullptr;
  TPropertyHolderGrid* grid_ = nullptr;
  // The holder whose class value owns this one; nullptr for a root holder.
  const TPropertyHolder* parentHolder_ = nullptr;
  // The holder at the top of the tree, this one for a root holder.
  TPropertyHolder* root_ = this;
  // Root only: how many holders of the tree hold each object, so that a path is searched only for
  // an object held somewhere in the tree.
  std::unordered_map<const TObject*, int> heldInTree_;
  TList valueList_;
  // PropName to the first value of that name, so that a look-up costs the same for any count:
  // open addressing over a power-of-two table, at most half full. A slot keeps part of the name's
  // hash and the value's position in ValueList (plus one; 0 is a free slot), eight bytes a value.
  // Built on the first look-up after values were added or sorted, so a build indexes once.
  struct TNameSlot {
    uint32_t Hash = 0;
    uint32_t Position = 0;
  };
  void IndexAll() const;
  mutable std::vector<TNameSlot> byName_;
  mutable bool indexStale_ = false;
};

// ---- 2. ordinal values -------------------------------------------------------------------------

// Read and written through GetOrdProp and SetOrdProp as 32-bit values.
class TOrdPropertyValue : public TPropertyValue {
  ZEDRA_CLASS(TOrdPropertyValue, TPropertyValue)

  TOrdPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder);

  // The bounds of the type; nothing checks values against them.
  int32_t GetMaxValue() const { return maxValue_; }
  int32_t GetMinValue() const { return minValue_; }

  // Every ordinal text is a one-to-one picture of the stored number.
  TStoredForm GetStoredForm() const override { return sfOrdinal; }

 private:
  int32_t maxValue_;
  int32_t minValue_;
};

// Plain integers in decimal; TColor, TCursor and TModalResult by their identifiers.
class TIntegerPropertyValue : public TOrdPropertyValue {
  ZEDRA_CLASS(TIntegerPropertyValue, TOrdPropertyValue)

  TIntegerPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder);

  std::string GetPropertyValue() const override;
  void SetPropertyValue(const std::string& Value) override;

 private:
  struct TTextForm;
  // Chosen once by TypeName, which never changes.
  const TTextForm* form_;
};

// "#65" for the letter A; writes "#<code>", or the first byte of any other text.
class TCharPropertyValue : public TOrdPropertyValue {
  ZEDRA_CLASS(TCharPropertyValue, TOrdPropertyValue)

  using TOrdPropertyValue::TOrdPropertyValue;

  std::string GetPropertyValue() const override;
  void SetPropertyValue(const std::string& Value) override;
};

// The character as UTF-8 (code 0 as the empty text); writes the first character of the text, which
// must fit in 16 bits.
class TWCharPropertyValue : public TOrdPropertyValue {
  ZEDRA_CLASS(TWCharPropertyValue, TOrdPropertyValue)

  using TOrdPropertyValue::TOrdPropertyValue;

  std::string GetPropertyValue() const override;
  void SetPropertyValue(const std::string& Value) override;
};

// The base of enumerations and sets: the names of the values MinValue..MaxValue.
class TCustomEnumPropertyValue : public TOrdPropertyValue {
  ZEDRA_CLASS(TCustomEnumPropertyValue, TOrdPropertyValue)

  TCustomEnumPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder);

  // Position k holds the name of value MinValue + k. Every value of the same type shares the one
  // list, made on first use and never changed.
  const TStringList* GetEnumNames() const { return enumNames_; }

 private:
  const TStringList* enumNames_;
};

class TEnumPropertyValue : public TCustomEnumPropertyValue {
  ZEDRA_CLASS(TEnumPropertyValue, TCustomEnumPropertyValue)

  using TCustomEnumPropertyValue::TCustomEnumPropertyValue;

  // Raises the string list's index error for a value outside MinValue..MaxValue.
  std::string GetPropertyValue() const override;
  // Raises EConvertError, storing nothing, for a text that names no value of the type.
  void SetPropertyValue(const std::string& Value) override;
};

// "[a,b]". MinValue, MaxValue and EnumNames describe the element type; TypeName is the set's.
class TSetPropertyValue : public TCustomEnumPropertyValue {
  ZEDRA_CLASS(TSetPropertyValue, TCustomEnumPropertyValue)

  TSetPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder);

  std::string GetPropertyValue() const override;
  // Raises EConvertError, storing nothing, for a name that is no member of the element type.
  void SetPropertyValue(const std::string& Value) override;
  // The bits of the element's range: those that the text shows.
  TStoredForm GetStoredForm() const override { return sfKey; }
  int64_t StoredKey(const TBoundProperty& Bound) const override;

  // "[", the names of the members in Mask joined by "," (lowest ordinal first), "]"; bits of
  // ordinals outside the element type have no name and are skipped.
  static std::string SetToText(uint32_t Mask, PTypeInfo Element);
  // The members that a text such as "[a,b]" or "[ a, b ]" names, as a mask over Element's ordinals;
  // names are separated by commas and blanks. A name that is no member raises EConvertError.
  static uint32_t ParseSetText(std::string_view Text, PTypeInfo Element);

 private:
  // The bits of the element's range, MinValue..MaxValue within 0..31.
  uint32_t memberBits_ = 0;
};

// ---- 3. float, string, variant, 64-bit and object values ----------------------------------------

// Fixed format, precision 10, two digits, with the platform's decimal separator; a text never
// rounds past the largest value of the property's float type.
class TFloatPropertyValue : public TPropertyValue {
  ZEDRA_CLASS(TFloatPropertyValue, TPropertyValue)

  TFloatPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder);

  std::string GetPropertyValue() const override;
  // Raises EConvertError for a text beyond the type's range. The value's own current text stores
  // nothing, so an unchanged text keeps the digits that the display rounds away.
  void SetPropertyValue(const std::string& Value) override;

  // "Single", "Double", "Extended", "Comp" or "Currency"; empty for another float type code.
  const std::string& GetFloatTypeName() const;

 private:
  std::string TextOf(long double Number) const;

  TFloatType floatType_;
};

// The three string kinds alike: the text unchanged, both ways.
class TCustomStringPropertyValue : public TPropertyValue {
  ZEDRA_CLASS(TCustomStringPropertyValue, TPropertyValue)

  std::string GetPropertyValue() const override;
  void SetPropertyValue(const std::string& Value) override;
  TStoredForm GetStoredForm() const override { return sfString; }

 protected:
  TCustomStringPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder)
      : TPropertyValue(PropInfo, TypeData, Holder) {}
};

class TShortStringPropertyValue : public TCustomStringPropertyValue {
  ZEDRA_CLASS(TShortStringPropertyValue, TCustomStringPropertyValue)

  TShortStringPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder);

  uint8_t GetMaxLength() const { return maxLength_; }

 private:
  uint8_t maxLength_;
};

class TLongStringPropertyValue : public TCustomStringPropertyValue {
  ZEDRA_CLASS(TLongStringPropertyValue, TCustomStringPropertyValue)

  TLongStringPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder)
      : TCustomStringPropertyValue(PropInfo, TypeData, Holder) {}
};

class TWideStringPropertyValue : public TCustomStringPropertyValue {
  ZEDRA_CLASS(TWideStringPropertyValue, TCustomStringPropertyValue)

  TWideStringPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder)
      : TCustomStringPropertyValue(PropInfo, TypeData, Holder) {}
};

// Read through the platform's variant-to-text conversion; a write always stores a string variant.
class TVariantPropertyValue : public TPropertyValue {
  ZEDRA_CLASS(TVariantPropertyValue, TPropertyValue)

  using TPropertyValue::TPropertyValue;

  std::string GetPropertyValue() const override;
  void SetPropertyValue(const std::string& Value) override;
};

class TInt64PropertyValue : public TPropertyValue {
  ZEDRA_CLASS(TInt64PropertyValue, TPropertyValue)

  TInt64PropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder);

  std::string GetPropertyValue() const override;
  void SetPropertyValue(const std::string& Value) override;
  TStoredForm GetStoredForm() const override { return sfKey; }
  int64_t StoredKey(const TBoundProperty& Bound) const override;

  int64_t GetMaxValue() const { return maxValue_; }
  int64_t GetMinValue() const { return minValue_; }

 private:
  int64_t maxValue_;
  int64_t minValue_;
};

// An object reference, read and written as a pointer. The TPersistent referred to when the value is
// built gets a SubHolder, unless it is already held on the holder's path (a cycle). The SubHolder
// is built when first asked for, so a holder's build costs the same whatever it reaches.
class TClassPropertyValue : public TPropertyValue {
  ZEDRA_CLASS(TClassPropertyValue, TPropertyValue)

  TClassPropertyValue(PPropInfo PropInfo, const TTypeData* TypeData, TPropertyHolder* Holder);
  ~TClassPropertyValue() override;

  // A component's Name, "(TypeName)" for another TPersistent, else the empty text.
  std::string GetPropertyValue() const override;
  // References are never set from text: SetPropertyValue is the base's, which only refreshes.

  // Instance's reference, or nullptr when it is absent or, with MinClass given, not of MinClass.
  TObject* GetObjectProp(TObject* Instance, PPropInfo PropInfo, TClass MinClass) const;
  // The referenced object if it is a TPersistent.
  TObject* GetClassObject() const;
  // Stores Value (or clears the reference) when it is of the property's declared class; otherwise
  // stores nothing, silently. Refreshes the holder either way.
  void SetClassObject(TObject* Value);

  // Over the object referred to when this value was built; not rebuilt when the reference changes.
  TPropertyHolder* GetSubHolder() const;
  // The declared class of the property, its name, unit and published-property count.
  TClass GetPropClass() const { return propClass_; }
  const std::string& GetPropClassName() const;
  const std::string& GetPropUnitName() const;
  int16_t GetPropCount() const;

 private:
  friend class TPropertyHolder;
  std::unique_ptr<TPropertyHolder> TakeSubHolder() { return std::move(subHolder_); }

  TClass propClass_;
  // The object to hold until the SubHolder is built; nullptr afterwards.
  mutable TObject* subObject_ = nullptr;
  mutable std::unique_ptr<TPropertyHolder> subHolder_;
};

}  // namespace zedra
