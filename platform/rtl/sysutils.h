// Exceptions and the text conversions of the class library.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace zedra {

// The root of every failure the class library and the package raise; carries the message shown
// to the user.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A text or value that cannot be converted ("'abc' is not a valid integer value").
class EConvertError : public Exception { using Exception::Exception; };
// A position outside a list ("List index out of bounds (5)").
class EListError : public Exception { using Exception::Exception; };
// A string list refused an operation (a duplicate in a sorted list that does not accept them).
class EStringListError : public Exception { using Exception::Exception; };
// An operation that the object's state does not allow.
class EInvalidOperation : public Exception { using Exception::Exception; };
// A property that does not exist or cannot be written.
class EPropertyError : public Exception { using Exception::Exception; };
// A property accessed as a kind it is not, or given a value of the wrong class.
class EPropertyConvertError : public Exception { using Exception::Exception; };
// A variant that cannot be converted to the type asked for.
class EVariantError : public Exception { using Exception::Exception; };

std::string IntToStr(int64_t value);
// The hexadecimal form with at least `digits` digits, upper case, no prefix.
std::string IntToHex(int64_t value, int digits);
// Decimal, or hexadecimal after "$" (also "0x"); optional sign; no blanks. Raises EConvertError
// "'<text>' is not a valid integer value" for an empty, malformed or out-of-range text.
int32_t StrToInt(std::string_view text);
int64_t StrToInt64(std::string_view text);
// As StrToInt, returning `fallback` instead of raising.
int32_t StrToIntDef(std::string_view text, int32_t fallback);

enum TFloatFormat : uint8_t { ffGeneral, ffExponent, ffFixed };
// ffFixed: `digits` digits after the decimal separator, rounded; the scientific form when the
// integer part needs more than `precision` digits. ffGeneral: the shortest exact form up to
// `precision` significant digits. Infinities and NaN give "INF", "-INF" and "NAN". The text never
// exceeds `limit` (the largest value of the type that keeps the number): a rounding that would pass
// it rounds towards zero instead, so that the text reads back into that type.
std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                        long double limit = std::numeric_limits<long double>::max());
std::string FloatToStr(long double value);
// Accepts the current decimal separator only, and "INF", "-INF" and "NAN" in any case; a number too
// small for a long double gives its nearest value (a denormal or zero). Raises EConvertError
// "'<text>' is not a valid floating point value" for a malformed text and "'<text>' is out of the
// range of <typeName>" for a number beyond `limit` in magnitude.
long double StrToFloat(std::string_view text, long double limit = std::numeric_limits<long double>::max(),
                       std::string_view typeName = "Extended");

// The decimal separator that FloatToStrF and StrToFloat follow ('.' by default).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

std::string Trim(std::string_view text);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// ASCII case-insensitive comparison: <0, 0, >0.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// Runs a step on every way out of a scope, also when an exception leaves it.
template <class F>
class TScopeGuard {
 public:
  explicit TScopeGuard(F Step) : step_(std::move(Step)) {}
  ~TScopeGuard() { step_(); }
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;

 private:
  F step_;
};

}  // namespace zedra
