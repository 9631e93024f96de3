// Integer and float conversions with their error cases, and the text helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "platform/rtl/sysutils.h"

namespace zedra {
namespace {

// Each text is refused with a conversion error that quotes it: "'<text>' <Reason>".
template <typename Convert, size_t N>
void ExpectEachRefused(Convert Conversion, const char* const (&Texts)[N], const std::string& Reason) {
  // A text that is wrongly accepted is recorded without leaving the loop, so the remaining texts
  // are still tried. An exception of another type is not caught here and fails the whole test.
  for (const char* text : Texts) {
    try {
      Conversion(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(text) + "' " + Reason);
    }
  }
}

// The value is 64 bits wide so that the same table type serves both StrToInt and StrToInt64.
struct IntCase {
  const char* Text;
  int64_t Value;
};

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
  // Decimal texts must lie in the signed range, while hexadecimal texts may fill all 32 bits and
  // are taken as a bit pattern: $FFFFFFFF becomes -1 and $80000005 a negative number. A sign may
  // stand before the hexadecimal prefix, as in -$10.
  const IntCase cases[] = {
      {"0", 0},           {"42", 42},           {"-42", -42},        {"+7", 7},
      {"$1F", 31},        {"$ff", 255},         {"0x10", 16},        {"0X10", 16},
      {"-$10", -16},      {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},  {"$80000005", int32_t(0x80000005)},  {"007", 7},
  };
  for (const IntCase& c : cases) EXPECT_EQ(StrToInt(c.Text), c.Value) << c.Text;
}

TEST(StrToInt, RefusesMalformedTextsQuotingThem) {
  // The refused numbers lie one step past each limit: 2147483648 and -2147483649 in decimal, and
  // $100000000, which needs a 33rd bit. Blanks are not trimmed, and a lone sign or prefix without
  // digits is no number.
  const char* cases[] = {"", " 1", "1 ", "abc", "1a", "--1", "+", "$", "0x", "$G",
                         "2147483648", "-2147483649", "$100000000", "1.5", "1e3"};
  ExpectEachRefused(StrToInt, cases, "is not a valid integer value");
}

TEST(StrToInt64, CoversTheFullRange) {
  const IntCase cases[] = {
      {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
      {"$FFFFFFFFFFFFFFFF", -1},          {"4294967296", 4294967296LL},
  };
  for (const IntCase& c : cases) EXPECT_EQ(StrToInt64(c.Text), c.Value) << c.Text;
  for (const char* text : {"9223372036854775808", "-9223372036854775809", "", "x"})
    EXPECT_THROW(StrToInt64(text), EConvertError) << text;
  // StrToIntDef gives the default back for a malformed text where StrToInt would throw.
  EXPECT_EQ(StrToIntDef("x", -3), -3);
  EXPECT_EQ(StrToIntDef("12", -3), 12);
}

TEST(IntToText, DecimalAndHexadecimal) {
  EXPECT_EQ(IntToStr(-12), "-12");
  // The lowest value has no positive counterpart in 64 bits, so a conversion that negates first
  // and then writes the digits would overflow on it.
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(IntToHex(0x123456, 8), "00123456");
  // The second argument is a minimum width: short numbers are padded with zeros, longer ones are
  // never cut. A negative number is written as its 64-bit pattern, which is why -1 gives sixteen
  // digits although four were asked for.
  EXPECT_EQ(IntToHex(0xABC, 2), "ABC");
  EXPECT_EQ(IntToHex(-1, 4), "FFFFFFFFFFFFFFFF");
}

// Restores the default separator after each test.
class FloatText : public ::testing::Test {
 protected:
  // The separator is shared by all conversions, so a test that sets a comma would otherwise change
  // the results of the tests after it.
  void TearDown() override { SetDecimalSeparator('.'); }
};

struct FloatCase {
  long double Value;
  int Precision;
  int Digits;
  const char* Text;
};

TEST_F(FloatText, FixedFormatRoundsToItsDigitsAndFallsBackToScientific) {
  // Precision counts significant digits and Digits those after the separator. The scientific form
  // takes over when the whole part needs more digits than Precision: 1234567890 has ten and stays
  // fixed, 12345678901 has eleven and becomes 1.23456789E+10 with its trailing zero dropped.
  // Halves round away from zero, so 1234.5 gives 1235.
  const FloatCase cases[] = {
      {1.0L / 3, 10, 2, "0.33"},
      {2.0L / 3, 10, 2, "0.67"},
      {0, 10, 2, "0.00"},
      {-1.005L, 10, 2, "-1.00"},          // 1.005 is a little below in binary
      {-0.001L, 10, 2, "0.00"},           // no negative zero
      {1234.5L, 10, 0, "1235"},
      {99.999L, 10, 2, "100.00"},
      {1234567890, 10, 2, "1234567890.00"},
      {12345678901.0L, 10, 2, "1.23456789E+10"},
      {-12345678901.0L, 10, 2, "-1.23456789E+10"},
      {1234567890123456.0L, 10, 2, "1.23456789E+15"},
      {9999999999.999L, 10, 2, "1E+10"},  // rounding carries into an eleventh digit
      {123456.789L, 4, 2, "1.235E+5"},
      {1.5L, 10, 4, "1.5000"},
  };
  for (const FloatCase& c : cases)
    EXPECT_EQ(FloatToStrF(c.Value, ffFixed, c.Precision, c.Digits), c.Text) << double(c.Value);
}

TEST_F(FloatText, GeneralFormatIsTheShortestForm) {
  // Small numbers stay in plain notation down to 0.00001, and the next power of ten switches to
  // 1E-6. At the upper end 123456789012345 just fills the 15 digits, while 1e20 needs more and
  // turns scientific.
  const FloatCase cases[] = {
      {0, 15, 0, "0"},           {1.5L, 15, 0, "1.5"},        {-2, 15, 0, "-2"},
      {0.1L, 15, 0, "0.1"},      {1e20L, 15, 0, "1E+20"},      {0.00001L, 15, 0, "0.00001"},
      {0.000001L, 15, 0, "1E-6"}, {123456789012345.0L, 15, 0, "123456789012345"},
      {1.0L / 3, 15, 0, "0.333333333333333"}, {1e-300L, 15, 0, "1E-300"},
      {-2.5e-4000L, 15, 0, "-2.5E-4000"},     {1e300L, 15, 0, "1E+300"},
  };
  // The cast to double serves only the failure message; -2.5e-4000 is too small for a double and
  // would be shown there as a zero.
  for (const FloatCase& c : cases)
    EXPECT_EQ(FloatToStrF(c.Value, ffGeneral, c.Precision, c.Digits), c.Text) << double(c.Value);
  EXPECT_EQ(FloatToStr(2.5L), "2.5");
  EXPECT_EQ(FloatToStrF(NAN, ffFixed, 10, 2), "NAN");
  EXPECT_EQ(FloatToStrF(-INFINITY, ffGeneral, 15, 0), "-INF");
  // In this format the last argument sets the least number of exponent digits, hence E+03, and the
  // precision of 4 rounds 1.2345 to 1.235.
  EXPECT_EQ(FloatToStrF(1234.5L, ffExponent, 4, 2), "1.235E+03");
}

TEST_F(FloatText, StrToFloatReadsWhatTheWritersProduce) {
  const struct {
    const char* Text;
    long double Value;
  } cases[] = {
      {"0", 0}, {"1.5", 1.5L}, {"-2.25", -2.25L}, {"+3", 3}, {".5", 0.5L}, {"5.", 5},
      {"1.23456789E+10", 12345678900.0L}, {"1e-3", 0.001L}, {"1E3", 1000},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToFloat(c.Text), c.Value) << c.Text;
  const long double third = StrToFloat(FloatToStrF(1.0L / 3, ffGeneral, 18, 0));
  // Doubles near one third lie about 5.5e-17 apart, so this tolerance admits only the same double.
  EXPECT_NEAR(double(third), 1.0 / 3, 1e-17);
}

TEST_F(FloatText, StrToFloatRefusesMalformedTextsQuotingThem) {
  // The comma is refused because the separator is a point here. Of the signed special forms -INF
  // is read, but +INF and -NAN are not.
  const char* cases[] = {"", "abc", "1,5", " 1", "1 ", "1.2.3", "e5", "1e", "1e+", "+INF", "-NAN",
                         "INFINITY", "inf ", "--1", ".", "1e+-5"};
  // StrToFloat can also take a limit and a type name, so the lambda fixes the call that passes the
  // text alone.
  ExpectEachRefused([](std::string_view t) { return StrToFloat(t); }, cases, "is not a valid floating point value");
}

// What FloatToStrF writes for infinities and NaN reads back.
TEST_F(FloatText, StrToFloatReadsTheSpecialForms) {
  EXPECT_EQ(StrToFloat("INF"), INFINITY);
  EXPECT_EQ(StrToFloat("inf"), INFINITY);
  EXPECT_EQ(StrToFloat("-Inf"), -INFINITY);
  // NaN compares unequal even to itself, so equality cannot be used here.
  EXPECT_TRUE(std::isnan(StrToFloat("NAN")));
  EXPECT_TRUE(std::isnan(StrToFloat("nan")));
  for (long double special : {(long double)INFINITY, -(long double)INFINITY})
    EXPECT_EQ(StrToFloat(FloatToStrF(special, ffFixed, 10, 2)), special);
}

TEST_F(FloatText, StrToFloatTakesTinyNumbersAsTheirNearestValue) {
  // Underflow is no error: the nearest value to such a number is zero. Minus zero equals zero, so
  // the comparison leaves the sign of the second result open.
  EXPECT_EQ(StrToFloat("1e-5000"), 0);
  EXPECT_EQ(StrToFloat("-1e-5000"), 0);
  const long double denormal = StrToFloat("3.6e-4951");
  EXPECT_GT(denormal, 0);
  EXPECT_LT(denormal, std::numeric_limits<long double>::min());
  EXPECT_EQ(StrToFloat(FloatToStrF(denormal, ffGeneral, 18, 0)), denormal);
}

TEST_F(FloatText, StrToFloatRefusesNumbersBeyondTheRangeNamingTheType) {
  // The largest extended value is about 1.19e4932, so -1.2e4932 lies just outside; for Single the
  // limit is about 3.4e38 and -3.5e38 plays that part.
  const char* beyondExtended[] = {"1e99999", "-1.2e4932", "1e5000"};
  ExpectEachRefused([](std::string_view t) { return StrToFloat(t); }, beyondExtended,
                    "is out of the range of Extended");
  const char* beyondSingle[] = {"1e39", "-3.5e38"};
  ExpectEachRefused([](std::string_view t) { return StrToFloat(t, std::numeric_limits<float>::max(), "Single"); },
                    beyondSingle, "is out of the range of Single");
  // The limit only bounds the number and does not round it to float, otherwise it would no longer
  // equal 3e38L.
  EXPECT_EQ(StrToFloat("3e38", std::numeric_limits<float>::max(), "Single"), 3e38L);
}

// Rounding up at a low precision would pass the largest value; the text rounds towards zero then.
TEST_F(FloatText, RoundingNeverPassesTheLimitSoEveryTextReadsBack) {
  const long double extendedMax = std::numeric_limits<long double>::max();
  for (int precision : {1, 2, 5, 10, 18}) {
    for (TFloatFormat format : {ffFixed, ffGeneral, ffExponent}) {
      for (long double v : {extendedMax, -extendedMax}) {
        const std::string text = FloatToStrF(v, format, precision, 2);
        SCOPED_TRACE(text);
        // A text rounded past the limit would make StrToFloat throw. At precision 2, for example,
        // the nearest text 1.2E+4932 is already too large, so it has to be 1.1E+4932.
        EXPECT_LE(std::fabs(StrToFloat(text)), extendedMax);
      }
    }
  }
  EXPECT_EQ(FloatToStrF(extendedMax, ffFixed, 1, 0), "1E+4932");
  const long double doubleMax = std::numeric_limits<double>::max();
  // The largest double begins 1.79769313486, so ten digits round up to ...135, which is more than
  // a double can hold. Without a limit argument that is fine; with doubleMax as the limit the last
  // digit stays at 4.
  EXPECT_EQ(FloatToStrF(doubleMax, ffFixed, 10, 2), "1.797693135E+308");
  EXPECT_EQ(FloatToStrF(doubleMax, ffFixed, 10, 2, doubleMax), "1.797693134E+308");
  EXPECT_EQ(FloatToStrF(-doubleMax, ffFixed, 10, 2, doubleMax), "-1.797693134E+308");
  EXPECT_EQ(FloatToStrF(1.5L, ffFixed, 10, 2, doubleMax), "1.50");
}

TEST_F(FloatText, BothDirectionsFollowTheDecimalSeparator) {
  SetDecimalSeparator(',');
  EXPECT_EQ(DecimalSeparator(), ',');
  EXPECT_EQ(FloatToStrF(1.0L / 3, ffFixed, 10, 2), "0,33");
  EXPECT_EQ(FloatToStrF(12345678901.0L, ffFixed, 10, 2), "1,23456789E+10");
  EXPECT_EQ(FloatToStr(2.5L), "2,5");
  EXPECT_EQ(StrToFloat("2,5"), 2.5L);
  EXPECT_THROW(StrToFloat("2.5"), EConvertError);   // the other separator
}

TEST(TextHelpers, TrimCaseAndComparison) {
  EXPECT_EQ(Trim("  a b \t\n"), "a b");
  EXPECT_EQ(Trim("   "), "");
  // The last two bytes are one UTF-8 letter, and they pass through unchanged.
  EXPECT_EQ(UpperCase("abC1\xC3\xA9"), "ABC1\xC3\xA9");   // ASCII only
  EXPECT_EQ(LowerCase("ABc"), "abc");
  EXPECT_EQ(CompareText("abc", "ABC"), 0);
  EXPECT_LT(CompareText("abc", "abd"), 0);
  // A text that is a prefix of the other sorts first, whatever the case of the letters.
  EXPECT_LT(CompareText("ab", "ABC"), 0);
  EXPECT_GT(CompareText("b", "A"), 0);
  EXPECT_TRUE(SameText("Name", "NAME"));
  EXPECT_FALSE(SameText("Name", "Names"));
}

TEST(ScopeGuard, RunsItsStepOnceOnEveryWayOut) {
  for (const bool fails : {false, true}) {
    int runs = 0;
    try {
      // The guard needs a name to live until the end of the block. It is destroyed when the try
      // block ends or while the exception unwinds, so the count is complete before the check
      // below. The counter is declared outside because the step refers to it.
      const TScopeGuard count([&] { ++runs; });
      if (fails) throw EConvertError("the scope failed");
    } catch (const EConvertError&) {
      EXPECT_TRUE(fails);
    }
    EXPECT_EQ(runs, 1);
  }
}

}  // namespace
}  // namespace zedra
