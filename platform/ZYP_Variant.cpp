/*
 * Holds one value tagged by FType. Integers and booleans sit in FInt, floats and dates in FFloat,
 * currency in FInt scaled by 10000, and strings in FStr. The As* conversions switch on the tag,
 * parse strings with the SysUtils helpers, and throw EVariantError through castError when a value
 * does not convert. Equality compares strings only with strings, Null and Empty by their tag,
 * ordinals by integer and the rest as doubles.
 */
#include "platform/ZYP_Variant.h"

#include <cmath>

#include "platform/ZYP_SysUtils.h"

namespace zyr {

EVariantError::~EVariantError() = default;

// Stored as 1 or 0, so booleans take part in the ordinal paths.
TVariant::TVariant(bool v) : FType(varBoolean), FInt(v ? 1 : 0) {}
TVariant::TVariant(int8_t v) : FType(varShortInt), FInt(v) {}
TVariant::TVariant(uint8_t v) : FType(varByte), FInt(v) {}
TVariant::TVariant(int16_t v) : FType(varSmallint), FInt(v) {}
TVariant::TVariant(uint16_t v) : FType(varWord), FInt(v) {}
TVariant::TVariant(int32_t v) : FType(varInteger), FInt(v) {}
TVariant::TVariant(uint32_t v) : FType(varLongWord), FInt(v) {}
TVariant::TVariant(int64_t v) : FType(varInt64), FInt(v) {}
TVariant::TVariant(float v) : FType(varSingle), FFloat(v) {}
TVariant::TVariant(double v) : FType(varDouble), FFloat(v) {}
// A null pointer gives an empty string.
TVariant::TVariant(const char *s) : FType(varString), FStr(s ? s : "") {}
TVariant::TVariant(const std::string &s) : FType(varString), FStr(s) {}

TVariant TVariant::Null() {
  TVariant v;
  v.FType = varNull;
  return v;
}

// Keeps four decimal places: 1.23456 gives 12345.6, which llround makes 12346.
TVariant TVariant::FromCurrency(double c) {
  TVariant v;
  v.FType = varCurrency;
  v.FInt = int64_t(std::llround(c * 10000.0));
  return v;
}

TVariant TVariant::FromDate(double dt) {
  TVariant v;
  v.FType = varDate;
  v.FFloat = dt;
  return v;
}

bool TVariant::IsInteger() const {
  switch (FType) {
  case varSmallint:
  case varInteger:
  case varShortInt:
  case varByte:
  case varWord:
  case varLongWord:
  case varInt64: return true;
  default: return false;
  }
}

bool TVariant::IsOrdinal() const { return IsInteger() || FType == varBoolean; }

bool TVariant::IsFloat() const {
  return FType == varSingle || FType == varDouble || FType == varCurrency || FType == varDate;
}

// Booleans and dates are excluded here, although IsFloat includes dates.
bool TVariant::IsNumeric() const {
  return (IsOrdinal() && FType != varBoolean) || FType == varSingle || FType == varDouble ||
         FType == varCurrency;
}

std::string TVariant::TypeName(uint16_t vt) {
  switch (vt) {
  case varEmpty: return "Empty";
  case varNull: return "Null";
  case varSmallint: return "SmallInt";
  case varInteger: return "Integer";
  case varSingle: return "Single";
  case varDouble: return "Double";
  case varCurrency: return "Currency";
  case varDate: return "Date";
  case varBoolean: return "Boolean";
  case varShortInt: return "ShortInt";
  case varByte: return "Byte";
  case varWord: return "Word";
  case varLongWord: return "LongWord";
  case varInt64: return "Int64";
  case varString: return "String";
  default: return "Unknown";
  }
}

namespace {
[[noreturn]] void castError(uint16_t from, uint16_t to) {
  throw EVariantError("Could not convert variant of type (" + TVariant::TypeName(from) +
                      ") into type (" + TVariant::TypeName(to) + ")");
}
} // namespace

// Empty gives 0, while Null and unparsable strings throw. Currency 12346 gives 1.2346.
double TVariant::AsDouble() const {
  if (IsOrdinal())
    return double(FInt);
  switch (FType) {
  case varEmpty: return 0;
  case varSingle:
  case varDouble:
  case varDate: return FFloat;
  case varCurrency: return double(FInt) / 10000.0;
  case varString: {
    double d;
    if (TryStrToFloat(FStr, d))
      return d;
    break;
  }
  default: break;
  }
  castError(FType, varDouble);
}

// The 9.2e18 bound keeps the rounded value inside int64's range; larger values, NaN and infinities
// throw. A string is tried as an integer first, then as a float, so "2.5" goes through Round.
int64_t TVariant::AsInt64() const {
  if (IsOrdinal())
    return FInt;
  switch (FType) {
  case varEmpty: return 0;
  case varSingle:
  case varDouble:
  case varDate:
  case varCurrency: {
    const double d = AsDouble();
    if (std::isfinite(d) && std::fabs(d) < 9.2e18)
      return Round(d);
    break;
  }
  case varString: {
    int64_t i;
    if (TryStrToInt64(FStr, i))
      return i;
    double d;
    if (TryStrToFloat(FStr, d) && std::isfinite(d) && std::fabs(d) < 9.2e18)
      return Round(d);
    break;
  }
  default: break;
  }
  castError(FType, varInt64);
}

// The error names the variant's own type, not Int64.
int32_t TVariant::AsInteger() const {
  const int64_t v = AsInt64();
  if (v < INT32_MIN || v > INT32_MAX)
    castError(FType, varInteger);
  return int32_t(v);
}

// "True" and "False" match in any case; other strings must parse as a number. Empty gives false
// through AsDouble, and Null throws.
bool TVariant::AsBoolean() const {
  if (FType == varString) {
    if (SameText(FStr, "True"))
      return true;
    if (SameText(FStr, "False"))
      return false;
    double d;
    if (TryStrToFloat(FStr, d))
      return d != 0;
    castError(FType, varBoolean);
  }
  if (FType == varNull)
    castError(FType, varBoolean);
  return AsDouble() != 0;
}

std::string TVariant::AsString() const {
  if (FType == varString)
    return FStr;
  // Null and Empty both give an empty string.
  if (FType == varEmpty || FType == varNull)
    return std::string();
  if (FType == varBoolean)
    return FInt ? "True" : "False";
  if (IsOrdinal())
    return IntToStr(FInt);
  if (FType == varSingle)
    return FloatToStr(double(float(FFloat)));
  return FloatToStr(AsDouble());
}

// A string never equals a number, so "1" differs from 1. Empty equals only Empty, and Null only
// Null. Ordinals compare FInt, so true equals 1. Mixed numbers compare as doubles, so 1 equals
// 1.0.
bool TVariant::operator==(const TVariant &o) const {
  if (FType == varString || o.FType == varString)
    return FType == o.FType && FStr == o.FStr;
  if (FType == varNull || o.FType == varNull || FType == varEmpty || o.FType == varEmpty)
    return FType == o.FType;
  if (IsOrdinal() && o.IsOrdinal())
    return FInt == o.FInt;
  return AsDouble() == o.AsDouble();
}

std::string VarToStr(const TVariant &v) { return v.AsString(); }

} // namespace zyr
