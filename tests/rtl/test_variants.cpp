// The variant and its text conversions.
#include <gtest/gtest.h>

#include "platform/rtl/variants.h"

namespace zedra {
namespace {

// AsString and VarToStr agree on all these values, an empty variant included; they part ways on
// Null, tested next. The 1 shifted by 40 needs more than 32 bits, and U+00E9 turns into its two
// UTF-8 bytes.
TEST(Variant, TextFormsOfEveryType) {
  const struct {
    Variant Value;
    TVarType Type;
    const char* Text;
  } cases[] = {
      {Variant(), varEmpty, ""},
      {Variant(int32_t(-5)), varInteger, "-5"},
      {Variant(int64_t(1) << 40), varInt64, "1099511627776"},
      {Variant(2.5), varDouble, "2.5"},
      {Variant(true), varBoolean, "True"},
      {Variant(false), varBoolean, "False"},
      {Variant("text"), varString, "text"},
      {Variant(std::u16string(u"\u00E9")), varOleStr, "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Value.VarType(), c.Type) << c.Text;
    EXPECT_EQ(c.Value.AsString(), c.Text);
    EXPECT_EQ(VarToStr(c.Value), c.Text);
  }
}

TEST(Variant, NullHasNoTextForm) {
  const Variant null = Variant::Null();
  EXPECT_TRUE(null.IsNull());
  try {
    (void)null.AsString();
    FAIL();
  } catch (const EVariantError& e) {
    EXPECT_EQ(e.Message(), "Could not convert variant of type (Null) into type (String)");
  }
  // VarToStr turns Null into an empty text where AsString throws.
  EXPECT_EQ(VarToStr(null), "");
}

TEST(Variant, NumbersFromOtherTypes) {
  EXPECT_EQ(Variant("42").AsInt64(), 42);
  // The pair tells the rounding rules apart: rounding halves up would give 3 for 2.5, and
  // truncation would give 3 for 3.5.
  EXPECT_EQ(Variant(2.5).AsInt64(), 2);    // half to even
  EXPECT_EQ(Variant(3.5).AsInt64(), 4);
  // True converts to -1, not 1, while in the other direction any non-zero number such as 3 counts
  // as true.
  EXPECT_EQ(Variant(true).AsInt64(), -1);
  EXPECT_EQ(Variant("1.5").AsDouble(), 1.5);
  EXPECT_TRUE(Variant("true").AsBoolean());
  EXPECT_TRUE(Variant(int32_t(3)).AsBoolean());
  EXPECT_FALSE(Variant().AsBoolean());
  try {
    (void)Variant("abc").AsInt64();
    FAIL();
  } catch (const EVariantError& e) {
    EXPECT_EQ(e.Message(), "Could not convert variant of type (String) into type (Int64)");
  }
  // 1e300 is far beyond the 64-bit limit of about 9.2e18, so the conversion throws instead of
  // wrapping.
  EXPECT_THROW((void)Variant(1e300).AsInt64(), EVariantError);
  EXPECT_THROW((void)Variant::Null().AsDouble(), EVariantError);
  EXPECT_THROW((void)Variant("maybe").AsBoolean(), EVariantError);
}

TEST(Variant, EqualityComparesTypeAndValue) {
  EXPECT_EQ(Variant("a"), Variant(std::string("a")));
  // Equal numbers of different integer types stay unequal, since no widening takes place.
  EXPECT_FALSE(Variant(int32_t(1)) == Variant(int64_t(1)));
  EXPECT_EQ(Variant::Null(), Variant::Null());
}

}  // namespace
}  // namespace zedra
