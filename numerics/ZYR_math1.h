// Small numeric routines shared by the library: engineering notation with
// SI prefixes, a base-10 logarithm, floor and sign, nice numbers and axis
// tick planning, Gaussian and Boolean random numbers, sorting and sorted
// insertion, exchange helpers, a decimal-integer test and scanner, and a
// format-driven date/time scanner.
//
// Arrays are passed either as a vector or as (pointer, element count);
// positions in them are 0-based.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/ZYR_zyrbase.h"
#include "numerics/zyrnumerics_export.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

// ---- numbers to text ----------------------------------------------------------

// The symbols of Roman numerals in ascending order of value, the
// subtractive pairs among them (1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500,
// 900, 1000): what a host needs to write a number in Roman numerals.
inline constexpr const char *RomanNumeralSymbols[13] = {"I",  "IV", "V",  "IX", "X",
                                                        "XL", "L",  "XC", "C",  "CD",
                                                        "D",  "CM", "M"};

// Value in engineering form with an SI prefix letter of "afpnum kMGT"
// (exponents -18 .. 12 in steps of 3; micro is "u"; no letter for 10^0).
// Digits (clamped to -9..9): 2 or more gives that many significant digits
// ("1.23k" for 1234 and 3); -1, 0 and 1 the prefixed integer part ("1k");
// -2 or less the significant digits with the letter in place of the decimal
// point ("1k23" for 1234 and -3). Values beyond the prefixes keep the extreme
// letters ("100000000T" for 1e20 and 3). NaN and infinities give the text of
// strff ("Nan", "+Inf", "-Inf").
ZYRNUMERICS_EXPORT std::string SIPrefixStr(double Value, int32_t Digits);
// Guards against the order (Digits, Value), which would otherwise compile
// with the count taken as the value and the value truncated to a count.
// Integer values stay accepted.
template <typename D, typename V,
          std::enable_if_t<std::is_integral_v<D> && std::is_floating_point_v<V>, int> = 0>
std::string SIPrefixStr(D Digits, V Value) = delete;

// ---- elementary functions ---------------------------------------------------------

// Base-10 logarithm. X <= 0 (and NaN) raise EMathError
// "logarithm: invalid argument".
ZYRNUMERICS_EXPORT double Log10(double X);
// The largest integer not above X (floor), clamped to the 32-bit range; NaN
// gives 0.
ZYRNUMERICS_EXPORT int32_t IntNeg(double X);
// 1 for X >= 0, -1 otherwise.
ZYRNUMERICS_EXPORT int32_t SignOf(double X);

// ---- nice numbers and ticks -----------------------------------------------------

// |X| rounded to 1, 2, 5 or 10 times a power of ten (mantissa thresholds 1.5,
// 3 and 8) with the sign of X; 0 stays 0, NaN and infinities are returned
// unchanged.
ZYRNUMERICS_EXPORT double RoundToNiceNumber(double X);

// Plans the ticks of a linear axis from Low to High with about MinTicks
// intervals: Distance is 1, 2 or 5 times a power of ten, signed like
// High - Low; FirstTick is the first multiple of Distance at Low or beyond it
// in the axis direction (with a tolerance of 0.1 % of Distance);
// NrShortTicks is the number of short-tick intervals per Distance (5 for a
// 1 or 5 spacing, 4 for a 2 spacing).
// MinTicks = 0 asks for unit spacing: Distance 1 whatever the direction
// (FirstTick on a falling axis: the integer below Low's integer part),
// NrShortTicks 1 for a range above 10, else 5. Low = High gives FirstTick = Low, Distance 0,
// NrShortTicks 1. A negative MinTicks or a bound that is not finite raises
// EMathError "Invalid floating point operation".
ZYRNUMERICS_EXPORT void CalcNiceTicks(long double Low, long double High, int32_t MinTicks,
                                      long double &FirstTick, long double &Distance,
                                      uint16_t &NrShortTicks);
// Guards against the order (MinTicks, FirstTick, Distance, Low, High,
// NrShortTicks), which would otherwise compile with the bounds as outputs.
void CalcNiceTicks(int32_t MinTicks, long double &FirstTick, long double &Distance,
                   long double Low, long double High, uint16_t &NrShortTicks) = delete;

// ---- random numbers -----------------------------------------------------------

// A standard normal deviate (mean 0, standard deviation 1) from the
// platform's shared generator (Random), by the polar method: each
// computation yields two values, the second of which is kept for the next
// call. The kept value is shared by every caller of the process.
ZYRNUMERICS_EXPORT double GaussRandom();
// True with probability P: always for P >= 1, never for P <= 0.
ZYRNUMERICS_EXPORT bool RandomBoolean(double P);

// ---- sorting and sorted arrays ------------------------------------------------------

// Comb sort in place. After each pass ProcStat grows by 1 and
// MathFeedBackProc, when assigned, is called with it; AbortMathProc is not
// tested, so a sort always completes.
ZYRNUMERICS_EXPORT void SortArray(double *Arr, size_t Count, bool Ascending);
ZYRNUMERICS_EXPORT void SortArray(TDoubleArray &Arr, bool Ascending);
// Sorts 32-bit integers in place; leaves ProcStat and the feedback hook
// alone.
ZYRNUMERICS_EXPORT void SortArray(int32_t *Arr, size_t Count, bool Ascending);
ZYRNUMERICS_EXPORT void SortArray(TIntArray &Arr, bool Ascending);

// Inserts Value into an array of fixed length that is sorted in the given
// order (say, the k best values so far): the elements from the first one at
// or after Value move up by one place, the last one dropping out, and the
// position of Value is returned. Nothing changes and the result is -1 when
// Value falls behind the last element, or when it equals an element already
// there and AllowDuplicates is false. With duplicates allowed a new value
// goes in front of equal ones.
ZYRNUMERICS_EXPORT int32_t SortIntoArray(double *Arr, size_t Count, double Value, bool Ascending,
                                         bool AllowDuplicates);
ZYRNUMERICS_EXPORT int32_t SortIntoArray(TDoubleArray &Arr, double Value, bool Ascending,
                                         bool AllowDuplicates);

// Moves the elements Index..Count-2 up by one place (the last one drops out)
// and stores Value at Index; an Index outside the array changes nothing.
// Keeps a parallel array of indices beside SortIntoArray.
ZYRNUMERICS_EXPORT void InsertIntoArray(int32_t *Arr, size_t Count, int32_t Value, int32_t Index);
ZYRNUMERICS_EXPORT void InsertIntoArray(TIntArray &Arr, int32_t Value, int32_t Index);

ZYRNUMERICS_EXPORT void ExchangeInts(int32_t &A, int32_t &B);
ZYRNUMERICS_EXPORT void ExchangeDoubles(double &A, double &B);
ZYRNUMERICS_EXPORT void ExchangeExtendeds(long double &A, long double &B);

// ---- scanning ------------------------------------------------------------------

// An optional "+" or "-" and decimal digits only, at least one digit; no
// blanks.
ZYRNUMERICS_EXPORT bool IsValidDecInt(const std::string &S);

// The optionally signed decimal integer at the 1-based position Ix (blanks
// before it skipped); Ix ends on the first character after it. No digits
// give 0, an empty text leaves Ix alone. More digits than fit wrap around in
// 32 bits.
ZYRNUMERICS_EXPORT int32_t ScanDecimal(const std::string &InString, int32_t &Ix);

// Parses a date and time out of InString as Format describes it, token by
// token from the front of both:
//   yyyy, yy          year (yy through a two-digit-year window of 50 years:
//                     the 100 years ending 49 years after the current one)
//   MMMM, MMM         month name, long or the first 3 characters of the
//                     input against the short names of Language (any case)
//   MM, M             month, 2 digits or a number of any length
//   dddd, ddd         weekday name, long or short (read and ignored)
//   dd, d             day
//   HH, H             hour, 0..23
//   hh, h             hour on a 12-hour clock
//   mm, m, ss, s      minute, second
//   t, tt             "a"/"am" (any case) before noon, anything else after
//   'text'            a literal ('' inside stands for one quote); any other
//                     run of characters is a literal too
// ErrCode: 0 success, -1 a literal not found at the front of the remaining
// input, -2 a letter run that is no token above (yyy, MMMMM, ...), -3 a
// number or name that cannot be read. The result is the encoded date plus
// time (the time alone when year, month and day are all 0), or 0 when
// ErrCode is not 0. An impossible date or time raises EConvertError.
ZYRNUMERICS_EXPORT TDateTime ScanDateTime(const std::string &InString, const std::string &Format,
                                          TLanguage Language, int32_t &ErrCode);

} // namespace zyr
