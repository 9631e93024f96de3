/*
 * Reads a stored value back as text, Int64, Double or Boolean, whichever type it was stored as.
 * The two numeric conversions visit the held alternative and yield an empty optional when it has
 * no such form, which then becomes an EVariantError naming the held type and the wanted one.
 * AsBoolean builds on AsString and AsDouble, so numeric text is parsed the same way there. An
 * empty variant converts to "", 0 and False, while Null raises in all four.
 */
#include "platform/rtl/variants.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/typinfo.h"

namespace zedra {

Variant Variant::Null() {
  Variant v;
  // A default-constructed variant is empty, which is a different state from Null, so the tag has
  // to be set explicitly.
  v.value_ = NullTag{};
  return v;
}

TVarType Variant::VarType() const {
  // Indexed by the position of the held alternative, so the entries must keep the order of the
  // std::variant declaration of value_. Adding or moving an alternative there without changing
  // this table gives wrong types or reads past its end.
  static constexpr TVarType kByIndex[] = {varEmpty, varNull, varInteger, varInt64,
                                         varDouble, varBoolean, varString, varOleStr};
  return kByIndex[value_.index()];
}

std::string VarTypeName(TVarType type) {
  switch (type) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varSmallint: return "Smallint";
    case varInteger: return "Integer";
    case varSingle: return "Single";
    case varDouble: return "Double";
    case varBoolean: return "Boolean";
    case varByte: return "Byte";
    case varInt64: return "Int64";
    case varString: return "String";
    case varOleStr: return "OleStr";
  }
  return "Unknown";
}

namespace {
// Being noreturn lets callers with a result type, such as the Null case of AsString, end in this
// call without a return.
[[noreturn]] void ThrowCannotConvert(TVarType from, TVarType to) {
  throw EVariantError("Could not convert variant of type (" + VarTypeName(from) + ") into type (" +
                      VarTypeName(to) + ")");
}

// The class library's Boolean in numbers: True is -1.
constexpr int64_t kTrueOrdinal = -1;
}  // namespace

std::string Variant::AsString() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(NullTag) const { ThrowCannotConvert(varNull, varString); }
    std::string operator()(int32_t v) const { return IntToStr(v); }
    std::string operator()(int64_t v) const { return IntToStr(v); }
    std::string operator()(double v) const { return FloatToStr(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const std::u16string& v) const { return detail::WideToUtf8(v); }
  };
  return std::visit(Visitor{}, value_);
}

int64_t Variant::AsInt64() const {
  const TVarType type = VarType();
  struct Visitor {
    std::optional<int64_t> operator()(std::monostate) const { return 0; }
    std::optional<int64_t> operator()(NullTag) const { return std::nullopt; }
    std::optional<int64_t> operator()(int32_t v) const { return v; }
    std::optional<int64_t> operator()(int64_t v) const { return v; }
    // For example, in the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    std::optional<int64_t> operator()(double v) const {
      // Rounds half to even, as the class library does; nothing outside Int64's range.
      const double r = std::nearbyint(v);
      // The bounds are -2^63 and 2^63. The upper one is exclusive because 2^63 - 1 has no exact
      // double and casting 2^63 itself would overflow. The test is negated so that NaN, which
      // fails both comparisons, is refused too.
      if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return std::nullopt;
      return int64_t(r);
    }
    std::optional<int64_t> operator()(bool v) const { return v ? kTrueOrdinal : 0; }
    std::optional<int64_t> operator()(const std::string& v) const { return FromText(v); }
    std::optional<int64_t> operator()(const std::u16string& v) const { return FromText(detail::WideToUtf8(v)); }
    // A parse failure becomes an empty result, so callers see EVariantError with the variant's own
    // type instead of EConvertError.
    static std::optional<int64_t> FromText(const std::string& text) {
      try {
        return StrToInt64(text);
      } catch (const EConvertError&) {
        return std::nullopt;
      }
    }
  };
  auto value = std::visit(Visitor{}, value_);
  if (!value) ThrowCannotConvert(type, varInt64);
  return *value;
}

double Variant::AsDouble() const {
  const TVarType type = VarType();
  struct Visitor {
    std::optional<double> operator()(std::monostate) const { return 0.0; }
    std::optional<double> operator()(NullTag) const { return std::nullopt; }
    std::optional<double> operator()(int32_t v) const { return v; }
    // Above 2^53 neighbouring integers can share a double: 9007199254740993 gives
    // 9007199254740992.
    std::optional<double> operator()(int64_t v) const { return double(v); }
    std::optional<double> operator()(double v) const { return v; }
    std::optional<double> operator()(bool v) const { return v ? double(kTrueOrdinal) : 0.0; }
    std::optional<double> operator()(const std::string& v) const { return FromText(v); }
    std::optional<double> operator()(const std::u16string& v) const { return FromText(detail::WideToUtf8(v)); }
    static std::optional<double> FromText(const std::string& text) {
      try {
        const long double value = StrToFloat(text);
        // The parsed long double can lie beyond Double's range where that type is wider; such text
        // is refused instead of becoming infinity.
        if (std::fabs(value) > std::numeric_limits<double>::max()) return std::nullopt;
        return double(value);
      } catch (const EConvertError&) {
        return std::nullopt;
      }
    }
  };
  auto value = std::visit(Visitor{}, value_);
  if (!value) ThrowCannotConvert(type, varDouble);
  return *value;
}

// Text is matched against the two names first and read as a number only after that, so "0" is
// False and "2" is True. Other types go straight to the comparison with zero.
bool Variant::AsBoolean() const {
  const TVarType type = VarType();
  if (type == varBoolean) return std::get<bool>(value_);
  if (type == varString || type == varOleStr) {
    const std::string text = AsString();
    if (SameText(text, "True")) return true;
    if (SameText(text, "False")) return false;
  }
  if (type == varNull) ThrowCannotConvert(varNull, varBoolean);
  try {
    return AsDouble() != 0;
  } catch (const EVariantError&) {
    // AsDouble's error names Double as the target, so it is replaced by one that names Boolean.
    ThrowCannotConvert(type, varBoolean);
  }
}

std::string VarToStr(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

}  // namespace zedra
