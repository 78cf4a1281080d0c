// Core run-time of the platform layer: exceptions, rounding, the shared
// pseudo-random generator and small sets.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/zyrplatform_export.h"

namespace zyr {

// Base of every exception thrown by the library and the platform layer.
class ZYRPLATFORM_EXPORT Exception : public std::runtime_error {
public:
  explicit Exception(const std::string &msg);
  ~Exception() override;
  const std::string &Message() const { return FMessage; }

private:
  std::string FMessage;
};

// Text that cannot be converted (numbers, dates, Assign between classes).
class ZYRPLATFORM_EXPORT EConvertError : public Exception {
public:
  using Exception::Exception;
  ~EConvertError() override;
};

// A file or stream operation failed. ErrorCode follows errno where one exists.
class ZYRPLATFORM_EXPORT EInOutError : public Exception {
public:
  explicit EInOutError(const std::string &msg, int errorCode = 0);
  ~EInOutError() override;
  int ErrorCode;
};

class ZYRPLATFORM_EXPORT ERangeError : public Exception {
public:
  using Exception::Exception;
  ~ERangeError() override;
};

// A real-valued setting that must be a number: not a number or an
// infinity raises ERangeError naming the property ("RangeHigh nan is not a
// finite number").
ZYRPLATFORM_EXPORT void CheckFinite(const char *Property, double Value);

// A size or place in pixels outside Low..High raises ERangeError naming the
// property and the range ("RimTop 40000 is out of range (-32767..32767
// pixels)"; with Low INT32_MIN, "(at most 32767 pixels)"). Callers bound
// such settings before any arithmetic on them.
ZYRPLATFORM_EXPORT void CheckPixels(const char *Property, int64_t Value, int64_t Low, int64_t High);

// The largest size or place in pixels a setting takes (a control's side,
// a font's height): twice that still fits an int.
constexpr int32_t MaxPixelExtent = 32767;

class ZYRPLATFORM_EXPORT EOutOfMemory : public Exception {
public:
  using Exception::Exception;
  ~EOutOfMemory() override;
};

// Floating-point domain errors of the platform's math routines.
class ZYRPLATFORM_EXPORT EMathError : public Exception {
public:
  using Exception::Exception;
  ~EMathError() override;
};

// Reading or writing a stream failed (short read, closed stream).
class ZYRPLATFORM_EXPORT EStreamError : public Exception {
public:
  using Exception::Exception;
  ~EStreamError() override;
};

class ZYRPLATFORM_EXPORT EFOpenError : public EStreamError {
public:
  using EStreamError::EStreamError;
  ~EFOpenError() override;
};

class ZYRPLATFORM_EXPORT EFCreateError : public EStreamError {
public:
  using EStreamError::EStreamError;
  ~EFCreateError() override;
};

// An index outside a list's bounds.
class ZYRPLATFORM_EXPORT EListError : public Exception {
public:
  using Exception::Exception;
  ~EListError() override;
};

// ---- rounding -------------------------------------------------------------
// Round: nearest integer, exact halves to the even neighbour. Values outside
// the int64 range raise ERangeError rather than being undefined.
ZYRPLATFORM_EXPORT int64_t Round(double x);
ZYRPLATFORM_EXPORT int64_t Round(long double x);
// Trunc: toward zero; out-of-range values raise ERangeError.
ZYRPLATFORM_EXPORT int64_t Trunc(double x);
ZYRPLATFORM_EXPORT int64_t Trunc(long double x);
// Frac/Int: fractional and integral parts, both with the sign of x.
ZYRPLATFORM_EXPORT double Frac(double x);
ZYRPLATFORM_EXPORT long double Frac(long double x);
ZYRPLATFORM_EXPORT double Int(double x);
ZYRPLATFORM_EXPORT long double Int(long double x);

// ---- the shared pseudo-random generator ------------------------------------
// One generator per process (a 32-bit linear congruential generator, state
// RandSeed), shared by every caller, so seeding it fixes every later draw.
ZYRPLATFORM_EXPORT extern uint32_t RandSeed;
// Uniform in [0, 1).
ZYRPLATFORM_EXPORT double Random();
// Uniform integer in [0, range); 0 when range <= 0.
ZYRPLATFORM_EXPORT int32_t Random(int32_t range);
// Seeds the generator from the clock.
ZYRPLATFORM_EXPORT void Randomize();

// ---- setters -------------------------------------------------------------
// Stores value in field; true when that changed it. Property setters read
// `if (AssignIfChanged(FColor, Value)) Changed();`.
template <typename T, typename V> bool AssignIfChanged(T &field, const V &value) {
  if (field == value)
    return false;
  field = value;
  return true;
}

// ---- sets -----------------------------------------------------------------
// A set over an unscoped enumeration with at most 64 values.
template <typename E> class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items)
      FBits |= bit(e);
  }
  constexpr bool Contains(E e) const { return (FBits & bit(e)) != 0; }
  constexpr TSet &Include(E e) {
    FBits |= bit(e);
    return *this;
  }
  constexpr TSet &Exclude(E e) {
    FBits &= ~bit(e);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint64_t Bits() const { return FBits; }
  static constexpr TSet FromBits(uint64_t b) {
    TSet s;
    s.FBits = b;
    return s;
  }
  constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
  constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
  constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
  constexpr TSet &operator+=(TSet o) {
    FBits |= o.FBits;
    return *this;
  }
  constexpr TSet &operator-=(TSet o) {
    FBits &= ~o.FBits;
    return *this;
  }
  constexpr bool operator==(TSet o) const { return FBits == o.FBits; }
  constexpr bool operator!=(TSet o) const { return FBits != o.FBits; }
  // Subset test: true when every member of this set is also in o.
  constexpr bool operator<=(TSet o) const { return (FBits & ~o.FBits) == 0; }

private:
  static constexpr uint64_t bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
  uint64_t FBits = 0;
};

} // namespace zyr
