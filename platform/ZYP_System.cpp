/*
 * Out-of-line members of the core run-time: the exceptions' constructors and destructors, two
 * range checks that throw ERangeError with a readable message, float-to-int64 conversions that
 * throw instead of overflowing, and the shared pseudo-random generator. Both Random overloads
 * advance RandSeed by one step per call, so each seed, whether set directly or by Randomize, fixes
 * every later draw.
 */
#include "platform/ZYP_System.h"
#include "platform/ZYP_MathErrors.h"

#include <chrono>
#include <cmath>

namespace zyr {

Exception::Exception(const std::string &msg) : std::runtime_error(msg), FMessage(msg) {}
Exception::~Exception() = default;
EConvertError::~EConvertError() = default;
EInOutError::EInOutError(const std::string &msg, int errorCode)
    : Exception(msg), ErrorCode(errorCode) {}
EInOutError::~EInOutError() = default;
ERangeError::~ERangeError() = default;

void CheckFinite(const char *Property, double Value) {
  if (!std::isfinite(Value))
    throw ERangeError(std::string(Property) + " " +
                      (std::isnan(Value) ? "nan" : Value > 0 ? "inf" : "-inf") +
                      " is not a finite number");
}

void CheckPixels(const char *Property, int64_t Value, int64_t Low, int64_t High) {
  if (Value < Low || Value > High)
    throw ERangeError(std::string(Property) + " " + std::to_string(Value) + " is out of range (" +
                      (Low <= INT32_MIN ? "at most " : std::to_string(Low) + "..") +
                      std::to_string(High) + " pixels)");
}
EOutOfMemory::~EOutOfMemory() = default;
EMathError::~EMathError() = default;
EZeroDivide::~EZeroDivide() = default;
EStreamError::~EStreamError() = default;
EFOpenError::~EFOpenError() = default;
EFCreateError::~EFCreateError() = default;
EListError::~EListError() = default;

namespace {
// A NaN fails both comparisons, so it raises too; -2^63 passes, 2^63 does not.
template <typename F> int64_t toInt64(F v) {
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  const F lim = F(9223372036854775808.0L);
  if (!(v < lim && v >= -lim))
    throw ERangeError("Invalid floating point operation: value out of integer range");
  return static_cast<int64_t>(v);
}
} // namespace

// nearbyint rounds in the current floating-point mode, which by default sends halves to even.
int64_t Round(double x) { return toInt64(std::nearbyint(x)); }
int64_t Round(long double x) { return toInt64(std::nearbyintl(x)); }
int64_t Trunc(double x) { return toInt64(std::trunc(x)); }
int64_t Trunc(long double x) { return toInt64(std::truncl(x)); }
double Frac(double x) { return x - std::trunc(x); }
long double Frac(long double x) { return x - std::truncl(x); }
double Int(double x) { return std::trunc(x); }
long double Int(long double x) { return std::truncl(x); }

uint32_t RandSeed = 0;

namespace {
inline uint32_t nextRand() {
  // Unsigned arithmetic wraps, so the step is taken modulo 2^32.
  RandSeed = RandSeed * 134775813u + 1u;
  return RandSeed;
}
} // namespace

double Random() { return double(nextRand()) * (1.0 / 4294967296.0); }

int32_t Random(int32_t range) {
  uint32_t r = nextRand();
  // The state advances even when range <= 0, so such calls still use up a draw.
  if (range <= 0)
    return 0;
  // Multiply and shift map the 32-bit draw onto 0..range-1: a draw of 2^31 with range 10 gives 5.
  return int32_t((uint64_t(r) * uint64_t(uint32_t(range))) >> 32);
}

void Randomize() {
  auto t = std::chrono::steady_clock::now().time_since_epoch().count() ^
           std::chrono::system_clock::now().time_since_epoch().count();
  // Both halves of the 64-bit clock mix are folded into the 32-bit seed.
  RandSeed = uint32_t(t) ^ uint32_t(uint64_t(t) >> 32);
}

} // namespace zyr
