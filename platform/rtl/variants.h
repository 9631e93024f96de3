// Variant: a value of one of several types with the class library's text conversions.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/rtl/sysutils.h"

namespace zedra {

enum TVarType : uint16_t {
  varEmpty = 0, varNull = 1, varSmallint = 2, varInteger = 3, varSingle = 4, varDouble = 5,
  varBoolean = 11, varByte = 17, varInt64 = 20, varString = 0x100, varOleStr = 8
};

class Variant {
 public:
  Variant() = default;                       // empty
  Variant(int32_t v) : value_(v) {}
  Variant(int64_t v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(bool v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(std::u16string v) : value_(std::move(v)) {}
  static Variant Null();

  TVarType VarType() const;
  bool IsEmpty() const { return VarType() == varEmpty; }
  bool IsNull() const { return VarType() == varNull; }

  // The class library's conversion to text: empty gives "", numbers in decimal (floats in the
  // general form with the current decimal separator), Booleans "False"/"True". Null has no text
  // form and raises EVariantError "Could not convert variant of type (Null) into type (String)".
  std::string AsString() const;
  // Raises EVariantError naming the variant's type when it has no integer form.
  int64_t AsInt64() const;
  double AsDouble() const;
  bool AsBoolean() const;

  bool operator==(const Variant&) const = default;

 private:
  struct NullTag { bool operator==(const NullTag&) const = default; };
  std::variant<std::monostate, NullTag, int32_t, int64_t, double, bool, std::string, std::u16string> value_;
};

// The name of a variant type as messages spell it ("Null", "String", "Integer" ...).
std::string VarTypeName(TVarType type);
std::string VarToStr(const Variant& v);   // as AsString, but Null gives ""

}  // namespace zedra
