#include "numerics/ZYR_math1.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "base/ZYR_stringl.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Cache of GaussRandom: the second value of the last pair.
bool gGaussCached = false;
double gGaussValue = 0.0;

// Loading the numerics library drops any feedback procedure and abort
// request left from before, so a host assigns its feedback afterwards.
struct TMath1Init {
  TMath1Init() {
    MathFeedBackProc = nullptr;
    AbortMathProc = false;
    gGaussCached = false;
  }
};
const TMath1Init gMath1Init;

// Prefix letters of the decimal exponents -18, -15, ..., 12.
constexpr char kSIPrefixes[] = "afpnum kMGT";

// 10^n, exact for the powers that fit; negative powers by division so that
// 0.1, 0.01, ... are the nearest representable values.
double pow10d(int n) { return n >= 0 ? std::pow(10.0, n) : 1.0 / std::pow(10.0, -n); }
long double pow10l(long double n) {
  return n >= 0 ? std::pow(10.0L, n) : 1.0L / std::pow(10.0L, -n);
}

// X x 10^e with the power exact where it can be (|e| <= 22): a negative
// power is applied as a division by 10^-e, which 10^e itself would not be;
// for an integer X the result is then the double nearest to X x 10^e.
// Exponents below -300 go in two steps so that 10^-e does not overflow.
double timesPow10(double X, int e) {
  if (e >= 0)
    return X * std::pow(10.0, e);
  if (e < -300)
    return X / std::pow(10.0, -e - 100) / 1e100;
  return X / std::pow(10.0, -e);
}

[[noreturn]] void invalidOp() { throw EMathError("Invalid floating point operation"); }

} // namespace

// ---- numbers to text ----------------------------------------------------------

std::string SIPrefixStr(double Value, int32_t Digits) {
  Digits = std::clamp(Digits, -9, 9);
  const int absDigits = std::abs(Digits);
  const int d0 = absDigits >= 2 ? absDigits - 1 : 0;
  const bool replaceMode = Digits <= -2;
  if (Value == 0)
    return strff(0.0L, 1, d0);
  if (!std::isfinite(Value))
    return strff(Value, 1, d0);

  const double a = std::fabs(Value);
  const double lg = Log10(a);
  const int e = IntNeg(lg);
  const int g = std::clamp(IntNeg(lg / 3), -6, 4);
  const int d = std::max(0, d0 + 3 * g - e);
  // Scale by an exact power of ten: multiply for negative groups.
  const double scaled = g >= 0 ? a / pow10d(3 * g) : a * pow10d(-3 * g);
  std::string s = strff(scaled, 1, d);
  if (g != 0) {
    const char letter = kSIPrefixes[g + 6];
    const size_t point = s.find('.');
    if (replaceMode && point != std::string::npos)
      s[point] = letter;
    else
      s += letter;
  }
  if (Value < 0)
    s.insert(s.begin(), '-');
  return s;
}

// ---- elementary functions ---------------------------------------------------------

double Log10(double X) {
  if (!(X > 0))
    throw EMathError("logarithm: invalid argument");
  // std::log10 is exact at the powers of ten, which ln X / ln 10 is not in
  // double precision (ln 1000 / ln 10 = 2.9999999999999996).
  return std::log10(X);
}

int32_t IntNeg(double X) {
  if (std::isnan(X))
    return 0;
  if (X >= 2147483647.0)
    return std::numeric_limits<int32_t>::max();
  if (X < -2147483648.0)
    return std::numeric_limits<int32_t>::min();
  int64_t r = Round(X);
  if (double(r) > X)
    --r;
  return int32_t(r);
}

int32_t SignOf(double X) { return X >= 0 ? 1 : -1; }

// ---- nice numbers and ticks -----------------------------------------------------

double RoundToNiceNumber(double X) {
  if (X == 0 || !std::isfinite(X))
    return X;
  const double ax = std::fabs(X);
  double b = Log10(ax);
  const double nearest = std::round(b);
  if (std::fabs(b - nearest) < 1e-14)
    b = nearest;
  const int e = int(std::floor(b));
  // |X| against the thresholds 1.5, 3 and 8 x 10^e, each the double nearest
  // to its decimal value: the mantissa 10^(b - e) lands just below 8 for X =
  // 8 (b = log10 8 is rounded), and |X| / 10^e just below 1.5 for X = 1.5e-8
  // (the double below the decimal), which would both round down. When the
  // logarithm puts X just below a power of ten into the decade above, or
  // the power itself into the decade below, both give that power.
  double factor = 10;
  if (ax < timesPow10(15, e - 1))
    factor = 1;
  else if (ax < timesPow10(3, e))
    factor = 2;
  else if (ax < timesPow10(8, e))
    factor = 5;
  const double r = timesPow10(factor, e);
  return X >= 0 ? r : -r;
}

void CalcNiceTicks(long double Low, long double High, int32_t MinTicks, long double &FirstTick,
                   long double &Distance, uint16_t &NrShortTicks) {
  if (!std::isfinite(Low) || !std::isfinite(High) || MinTicks < 0)
    invalidOp();
  if (Low == High) {
    FirstTick = Low;
    Distance = 0;
    NrShortTicks = 1;
    return;
  }
  const long double dir = Low < High ? 1 : -1;
  const long double range = std::fabs(High - Low);

  long double spacing = 1;
  if (MinTicks == 0) {
    // Unit spacing: Distance is 1 in either direction, so on a falling
    // axis FirstTick stays at the integer below Low's integer part (callers
    // that step along a falling axis turn the distance).
    NrShortTicks = range > 10 ? 1 : 5;
  } else {
    static const long double L2 = std::log10(2.0L);
    static const long double L5 = std::log10(5.0L);
    long double g = std::log10(range / MinTicks);
    long double h = g - std::trunc(g);
    if (std::fabs(h) < 1e-10L || std::fabs(h) > 0.9999999999L) {
      g = std::nearbyint(g);
      h = 0;
    }
    if (g < 0 && h != 0)
      g = g - 1;
    if (h < 0)
      h = h + 1;
    const long double k = std::trunc(g);
    if (h < L2 + 1e-10L) {
      spacing = pow10l(k);
      NrShortTicks = 5;
    } else if (h < L5 + 1e-10L) {
      spacing = 2 * pow10l(k);
      NrShortTicks = 4;
    } else {
      spacing = 5 * pow10l(k);
      NrShortTicks = 5;
    }
  }
  Distance = MinTicks == 0 ? 1 : dir * spacing;

  FirstTick = (std::trunc(Low / Distance) - 1) * Distance;
  const long double tolerance = 0.001L * std::fabs(Distance);
  while (dir * (Low - FirstTick) > tolerance) {
    const long double next = FirstTick + Distance;
    if (next == FirstTick) // Distance below the resolution of Low
      break;
    FirstTick = next;
  }
}

// ---- random numbers -----------------------------------------------------------

double GaussRandom() {
  if (gGaussCached) {
    gGaussCached = false;
    return gGaussValue;
  }
  double u, v, s;
  do {
    u = 2 * Random() - 1;
    v = 2 * Random() - 1;
    s = u * u + v * v;
  } while (!(s > 0 && s < 1));
  const double f = std::sqrt(-2 * std::log(s) / s);
  gGaussValue = u * f;
  gGaussCached = true;
  return v * f;
}

bool RandomBoolean(double P) {
  if (P >= 1)
    return true;
  return P > Random();
}

// ---- sorting and sorted arrays ------------------------------------------------------

void SortArray(double *Arr, size_t Count, bool Ascending) {
  if (Arr == nullptr || Count <= 1)
    return;
  size_t gap = Count;
  bool exchanged;
  do {
    gap = size_t(double(gap) / 1.3);
    if (gap == 0)
      gap = 1;
    exchanged = false;
    for (size_t i = 0; i + gap < Count; ++i) {
      const bool outOfOrder = Ascending ? Arr[i] > Arr[i + gap] : Arr[i] < Arr[i + gap];
      if (outOfOrder) {
        std::swap(Arr[i], Arr[i + gap]);
        exchanged = true;
      }
    }
    ProcStat += 1;
    if (MathFeedBackProc != nullptr)
      MathFeedBackProc(ProcStat);
  } while (gap > 1 || exchanged);
}

void SortArray(TDoubleArray &Arr, bool Ascending) { SortArray(Arr.data(), Arr.size(), Ascending); }

void SortArray(int32_t *Arr, size_t Count, bool Ascending) {
  if (Arr == nullptr)
    return;
  if (Ascending)
    std::sort(Arr, Arr + Count);
  else
    std::sort(Arr, Arr + Count, std::greater<int32_t>());
}

void SortArray(TIntArray &Arr, bool Ascending) { SortArray(Arr.data(), Arr.size(), Ascending); }

int32_t SortIntoArray(double *Arr, size_t Count, double Value, bool Ascending,
                      bool AllowDuplicates) {
  if (Arr == nullptr || Count == 0)
    return -1;
  auto atOrAfter = [&](double x) { return Ascending ? x >= Value : x <= Value; };
  const size_t high = Count - 1;
  size_t i = 0;
  while (i < high && !atOrAfter(Arr[i]))
    ++i;
  if (!atOrAfter(Arr[i]))
    return -1;
  if (Arr[i] == Value && !AllowDuplicates)
    return -1;
  std::copy_backward(Arr + i, Arr + high, Arr + high + 1);
  Arr[i] = Value;
  return int32_t(i);
}

int32_t SortIntoArray(TDoubleArray &Arr, double Value, bool Ascending, bool AllowDuplicates) {
  return SortIntoArray(Arr.data(), Arr.size(), Value, Ascending, AllowDuplicates);
}

void InsertIntoArray(int32_t *Arr, size_t Count, int32_t Value, int32_t Index) {
  if (Arr == nullptr || Index < 0 || size_t(Index) >= Count)
    return;
  const size_t i = size_t(Index);
  std::copy_backward(Arr + i, Arr + Count - 1, Arr + Count);
  Arr[i] = Value;
}

void InsertIntoArray(TIntArray &Arr, int32_t Value, int32_t Index) {
  InsertIntoArray(Arr.data(), Arr.size(), Value, Index);
}

void ExchangeInts(int32_t &A, int32_t &B) { std::swap(A, B); }
void ExchangeDoubles(double &A, double &B) { std::swap(A, B); }
void ExchangeExtendeds(long double &A, long double &B) { std::swap(A, B); }

// ---- scanning ------------------------------------------------------------------

bool IsValidDecInt(const std::string &S) {
  if (S.empty())
    return false;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (S.size() == 1)
    return digit(S[0]);
  if (!digit(S[0]) && S[0] != '+' && S[0] != '-')
    return false;
  return std::all_of(S.begin() + 1, S.end(), digit);
}

int32_t ScanDecimal(const std::string &InString, int32_t &Ix) {
  return ScanDecimalInString(InString, Ix);
}

} // namespace zyr
