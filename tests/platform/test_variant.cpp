/*
 * Checks that TVariant takes its kind from the C++ type it is built from, how each kind reads as
 * text, and how values convert and compare across kinds. Conversions that cannot succeed raise
 * EVariantError.
 */
#include <gtest/gtest.h>

#include "platform/ZYP_Variant.h"

using namespace zyr;

// Currency keeps four decimals, so 12.34567 reads as 12.3457. Boolean text is "True", and both
// Null and Empty read as "".
TEST(Variant, KindsAndTextForms) {
  struct Case {
    TVariant v;
    uint16_t type;
    const char *text;
  } cases[] = {
      {TVariant(int16_t(-3)), varSmallint, "-3"},
      {TVariant(int32_t(70000)), varInteger, "70000"},
      {TVariant(int8_t(-8)), varShortInt, "-8"},
      {TVariant(uint8_t(200)), varByte, "200"},
      {TVariant(uint16_t(60000)), varWord, "60000"},
      {TVariant(uint32_t(4000000000u)), varLongWord, "4000000000"},
      {TVariant(int64_t(-5000000000LL)), varInt64, "-5000000000"},
      {TVariant(1.5f), varSingle, "1.5"},
      {TVariant(2.25), varDouble, "2.25"},
      {TVariant::FromCurrency(12.34567), varCurrency, "12.3457"},
      {TVariant(true), varBoolean, "True"},
      {TVariant("abc"), varString, "abc"},
      {TVariant::Null(), varNull, ""},
      {TVariant(), varEmpty, ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.v.VarType(), c.type);
    EXPECT_EQ(VarToStr(c.v), c.text) << TVariant::TypeName(c.type);
  }
}

// A value of 2 to the 40th does not fit AsInteger's range and raises rather than being cut down.
// Equality compares numbers across kinds, so int 3 equals 3.0, but the string "3" differs from the
// number 3.
TEST(Variant, ConversionsAndFailures) {
  EXPECT_EQ(TVariant("42").AsInteger(), 42);
  EXPECT_DOUBLE_EQ(TVariant("2.5").AsDouble(), 2.5);
  EXPECT_EQ(TVariant(2.5).AsInteger(), 2); // halves to even
  EXPECT_TRUE(TVariant("true").AsBoolean());
  EXPECT_THROW(TVariant("abc").AsDouble(), EVariantError);
  EXPECT_THROW(TVariant::Null().AsInteger(), EVariantError);
  EXPECT_THROW(TVariant(int64_t(1) << 40).AsInteger(), EVariantError);
  try {
    TVariant("x").AsDouble();
  } catch (const EVariantError &e) {
    EXPECT_EQ(e.Message(), "Could not convert variant of type (String) into type (Double)");
  }
  EXPECT_EQ(TVariant(int32_t(3)), TVariant(3.0));
  EXPECT_NE(TVariant("3"), TVariant(int32_t(3)));
}
