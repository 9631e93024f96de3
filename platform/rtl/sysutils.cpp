#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

namespace zedra {

// ---- integers ----------------------------------------------------------------------------------

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToHex(int64_t value, int digits) {
  char buffer[17];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, uint64_t(value), 16);
  std::string hex(buffer, end);
  std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return char(std::toupper(uint8_t(c))); });
  if (int(hex.size()) < digits) hex.insert(0, size_t(digits) - hex.size(), '0');
  return hex;
}

namespace {

// Decimal within [min, max]; hexadecimal as a bit pattern of `bits` bits (so "$FFFFFFFF" is -1 for
// 32 bits, the form that the hexadecimal writers produce).
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max, int bits) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (bits < 64 && magnitude >> bits != 0) return std::nullopt;
    uint64_t pattern = negative ? 0 - magnitude : magnitude;
    if (bits < 64) pattern &= (uint64_t(1) << bits) - 1;
    // Reinterpret the low `bits` bits as a signed number.
    const int shift = 64 - bits;
    return int64_t(pattern << shift) >> shift;
  }
  if (negative) {
    if (magnitude > uint64_t(-(min + 1)) + 1) return std::nullopt;
    return magnitude == 0 ? 0 : -int64_t(magnitude - 1) - 1;
  }
  if (magnitude > uint64_t(max)) return std::nullopt;
  return int64_t(magnitude);
}

[[noreturn]] void ThrowInvalidInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

int32_t StrToInt(std::string_view text) {
  auto value = ParseInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 32);
  if (!value) ThrowInvalidInteger(text);
  return int32_t(*value);
}

int64_t StrToInt64(std::string_view text) {
  auto value = ParseInteger(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 64);
  if (!value) ThrowInvalidInteger(text);
  return *value;
}

int32_t StrToIntDef(std::string_view text, int32_t fallback) {
  auto value = ParseInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 32);
  return value ? int32_t(*value) : fallback;
}

// ---- floats ------------------------------------------------------------------------------------

namespace {

char decimalSeparator = '.';

constexpr int kMaxPrecision = 18;

// A finite value as decimal digits: value = d1.d2d3... * 10^exponent, no leading or trailing
// zeros, digits empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The exact decimal expansion (every binary fraction has one); rounding then works on decimal
// digits, so that a value exactly halfway rounds away from zero as the class library does.
Decimal Exact(long double value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  int binaryExponent;
  std::frexp(value, &binaryExponent);
  constexpr int kMantissaBits = std::numeric_limits<long double>::digits;
  // Enough fraction digits for the smallest denormal, so that even tiny values keep their digits.
  const int fraction = std::clamp(kMantissaBits - binaryExponent, 0, 16600);
  std::string text(size_t(std::max(binaryExponent, 0) * 0.302 + fraction + 8), '\0');
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                 std::chars_format::fixed, fraction);
  text.resize(size_t(end - text.data()));
  const size_t point = std::min(text.find('.'), text.size());
  const size_t first = text.find_first_not_of("0.");
  if (first == std::string::npos) return d;   // below the digits kept
  d.exponent = first < point ? int(point - first) - 1 : -int(first - point);
  for (size_t i = first; i < text.size(); ++i)
    if (text[i] != '.') d.digits += text[i];
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps `keep` significant digits, rounding half away from zero, or towards zero when asked;
// keep <= 0 may leave zero.
enum class TRounding : uint8_t { HalfAway, TowardZero };
void Round(Decimal& d, int keep, TRounding rounding) {
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  if (d.digits.size() <= size_t(keep)) return;
  const bool up = rounding == TRounding::HalfAway && d.digits[size_t(keep)] >= '5';
  d.digits.resize(size_t(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
    if (i >= 0) {
      ++d.digits[size_t(i)];
    } else {
      d.digits.insert(0, 1, '1');
      ++d.exponent;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Texts in the C locale's form convert here, whatever locale the host has set.
// An overflow gives an infinity, an underflow the nearest denormal or zero.
long double ParseCNumber(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return strtold_l(text.c_str(), nullptr, cLocale);
}

// The magnitude of d, infinite beyond the long double range.
long double Magnitude(const Decimal& d) {
  if (d.digits.empty()) return 0;
  return ParseCNumber("0." + d.digits + "e" + std::to_string(d.exponent + 1));
}

// Rounds half away from zero, unless that passes `limit`: then towards zero, which never does for
// a value within it.
Decimal Rounded(Decimal d, int keep, long double limit) {
  Decimal away = d;
  Round(away, keep, TRounding::HalfAway);
  // Only a value of the limit's decimal exponent or above can pass it.
  if (away.exponent < int(std::floor(std::log10(limit))) || Magnitude(away) <= limit) return away;
  Round(d, keep, TRounding::TowardZero);
  return d;
}

std::string Special(long double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// "d.ddd" followed by "E", the exponent's sign and at least `exponentDigits` digits.
std::string Scientific(const Decimal& d, size_t minMantissaDigits, int exponentDigits) {
  std::string digits = d.digits.empty() ? "0" : d.digits;
  if (digits.size() < minMantissaDigits) digits.append(minMantissaDigits - digits.size(), '0');
  std::string out = d.negative && !d.digits.empty() ? "-" : "";
  out += digits[0];
  if (digits.size() > 1) {
    out += decimalSeparator;
    out.append(digits, 1);
  }
  std::string exponent = std::to_string(std::abs(d.exponent));
  if (int(exponent.size()) < exponentDigits) exponent.insert(0, size_t(exponentDigits) - exponent.size(), '0');
  out += 'E';
  out += d.exponent < 0 ? '-' : '+';
  return out + exponent;
}

// The digits of d in positional form with exactly `fraction` digits after the separator.
std::string Positional(const Decimal& d, int fraction) {
  std::string integer, frac;
  for (int pos = d.exponent; pos >= 0; --pos) {
    size_t index = size_t(d.exponent - pos);
    integer += index < d.digits.size() ? d.digits[index] : '0';
  }
  if (integer.empty()) integer = "0";
  for (int pos = -1; pos >= -fraction; --pos) {
    const int index = d.exponent - pos;
    frac += index >= 0 && size_t(index) < d.digits.size() ? d.digits[size_t(index)] : '0';
  }
  std::string out = d.negative && !d.digits.empty() ? "-" : "";
  out += integer;
  if (fraction > 0) out += decimalSeparator + frac;
  return out;
}

std::string FixedFormat(long double value, int precision, int digits, long double limit) {
  // Round once, at the last position that both the precision and the digits allow.
  const Decimal exact = Exact(value);
  const Decimal d = Rounded(exact, std::min(precision, exact.exponent + 1 + digits), limit);
  if (d.exponent + 1 > precision) return Scientific(d, 0, 0);
  return Positional(d, digits);
}

std::string GeneralFormat(long double value, int precision, long double limit) {
  const Decimal d = Rounded(Exact(value), precision, limit);
  if (d.digits.empty()) return "0";
  if (d.exponent >= precision || d.exponent < -5) return Scientific(d, 0, 0);
  return Positional(d, std::max(int(d.digits.size()) - d.exponent - 1, 0));
}

}  // namespace

std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits, long double limit) {
  if (!std::isfinite(value)) return Special(value);
  precision = std::clamp(precision, 1, kMaxPrecision);
  digits = std::clamp(digits, 0, kMaxPrecision);
  switch (format) {
    case ffFixed: return FixedFormat(value, precision, digits, limit);
    case ffExponent: return Scientific(Rounded(Exact(value), precision, limit), size_t(precision), std::min(digits, 4));
    case ffGeneral: break;
  }
  return GeneralFormat(value, precision, limit);
}

std::string FloatToStr(long double value) { return FloatToStrF(value, ffGeneral, 15, 0); }

namespace {
// The forms that FloatToStrF writes for infinities and NaN.
bool SpecialValue(std::string_view text, long double& value) {
  if (SameText(text, "INF")) value = std::numeric_limits<long double>::infinity();
  else if (SameText(text, "-INF")) value = -std::numeric_limits<long double>::infinity();
  else if (SameText(text, "NAN")) value = std::numeric_limits<long double>::quiet_NaN();
  else return false;
  return true;
}
}  // namespace

long double StrToFloat(std::string_view text, long double limit, std::string_view typeName) {
  const auto fail = [&]() -> long double {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  };
  long double value = 0;
  if (SpecialValue(text, value)) return value;
  // [sign] digits [separator digits] [E [sign] digits], at least one mantissa digit.
  std::string normal;
  size_t i = 0;
  const auto digitsAt = [&](size_t& pos) {
    size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') normal += text[pos++];
    return pos - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
  size_t mantissa = digitsAt(i);
  if (i < text.size() && text[i] == decimalSeparator) {
    normal += '.';
    ++i;
    mantissa += digitsAt(i);
  }
  if (mantissa == 0) return fail();
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    if (digitsAt(i) == 0) return fail();
  }
  if (i != text.size()) return fail();
  value = ParseCNumber(normal);
  // An underflow gives the nearest denormal or zero, which stands; an overflow is out of range.
  if (std::isinf(value) || std::fabs(value) > limit)
    throw EConvertError("'" + std::string(text) + "' is out of the range of " + std::string(typeName));
  return value;
}

char DecimalSeparator() { return decimalSeparator; }

void SetDecimalSeparator(char separator) {
  assert(!(separator >= '0' && separator <= '9') && separator != '+' && separator != '-' &&
         separator != 'e' && separator != 'E' && uint8_t(separator) > ' ' &&
         "a decimal separator must not be readable as part of a number");
  decimalSeparator = separator;
}

// ---- texts -------------------------------------------------------------------------------------

std::string Trim(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && uint8_t(text[first]) <= ' ') ++first;
  while (last > first && uint8_t(text[last - 1]) <= ' ') --last;
  return std::string(text.substr(first, last - first));
}

namespace {
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
}  // namespace

std::string UpperCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), AsciiUpper);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
  return out;
}

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = uint8_t(AsciiUpper(a[i])), cb = uint8_t(AsciiUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

}  // namespace zedra
