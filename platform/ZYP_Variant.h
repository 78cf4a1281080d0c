// TVariant: a tagged value with the kinds the library stores in variants.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ZYP_System.h"

namespace zyr {

// Kind codes, numbered as the library's files and callers know them.
enum : uint16_t {
  varEmpty = 0x0000,
  varNull = 0x0001,
  varSmallint = 0x0002, // 16-bit signed
  varInteger = 0x0003,  // 32-bit signed
  varSingle = 0x0004,
  varDouble = 0x0005,
  varCurrency = 0x0006, // fixed point, 4 decimals
  varDate = 0x0007,     // TDateTime
  varBoolean = 0x000B,
  varShortInt = 0x0010, // 8-bit signed
  varByte = 0x0011,     // 8-bit unsigned
  varWord = 0x0012,     // 16-bit unsigned
  varLongWord = 0x0013, // 32-bit unsigned
  varInt64 = 0x0014,
  varString = 0x0100, // 8-bit text (held as UTF-8 in memory)
};

class ZYRPLATFORM_EXPORT EVariantError : public Exception {
public:
  using Exception::Exception;
  ~EVariantError() override;
};

class ZYRPLATFORM_EXPORT TVariant {
public:
  TVariant() = default; // empty
  TVariant(bool v);
  TVariant(int8_t v);
  TVariant(uint8_t v);
  TVariant(int16_t v);
  TVariant(uint16_t v);
  TVariant(int32_t v);
  TVariant(uint32_t v);
  TVariant(int64_t v);
  TVariant(float v);
  TVariant(double v);
  TVariant(const char *s);
  TVariant(const std::string &s);

  static TVariant Null();
  static TVariant FromCurrency(double v); // rounded to 4 decimals
  static TVariant FromDate(double dt);

  uint16_t VarType() const { return FType; }
  bool IsNull() const { return FType == varNull; }
  bool IsEmpty() const { return FType == varEmpty; }
  bool IsNumeric() const; // integer kinds, floating kinds, currency
  bool IsInteger() const; // the integer kinds
  bool IsOrdinal() const; // integer kinds and boolean
  bool IsFloat() const;   // single, double, currency, date
  bool IsString() const { return FType == varString; }

  // Conversions; EVariantError "Could not convert variant of type (A) into
  // type (B)" when the value does not convert.
  int64_t AsInt64() const;
  int32_t AsInteger() const;
  double AsDouble() const;
  bool AsBoolean() const;
  // Text form: empty for empty and null, decimal integers, floating values
  // as FloatToStr, booleans as "True"/"False".
  std::string AsString() const;

  bool operator==(const TVariant &o) const;
  bool operator!=(const TVariant &o) const { return !(*this == o); }

  // Name of a kind code ("Integer", "Double", "String", ...).
  static std::string TypeName(uint16_t vt);

private:
  uint16_t FType = varEmpty;
  int64_t FInt = 0;  // integer kinds, boolean, currency (scaled by 10^4)
  double FFloat = 0; // single, double, date
  std::string FStr;
};

// VarToStr: as AsString, never raising.
ZYRPLATFORM_EXPORT std::string VarToStr(const TVariant &v);

} // namespace zyr
