/*
 * Builds the library's error texts, holds the shared processing-hook variables, formats hex digits
 * and scans decimal and floating-point numbers at 1-based positions in text. ScanFloatInString
 * hands the text to floatscan::Run, which feeds it character by character into a TMachine that
 * walks the kNext table and collects the accepted characters. Only a Done end is converted, by
 * Convert, which parses without the locale and clamps to plus or minus uc_MaxDouble.
 */
#include "base/ZYR_zyrbase.h"

#include "base/ZYR_floatscan_p.h"
#include "base/ZYR_univconst.h"
#include "platform/ZYP_SysUtils.h"

#include <cmath>

namespace zyr {

EZYRError::~EZYRError() = default;

std::string ComponentErrorText(const TComponent &c, const std::string &problem) {
  return "Component \"" + c.Name() + "\": " + problem;
}

std::string ClassErrorText(const std::string &className, const std::string &problem) {
  return "Class " + className + ": " + problem;
}

std::string ErrorText(const TObject *Sender, const std::string &problem) {
  if (Sender == nullptr)
    return problem;
  // A TComponent sender is named by its Name, any other object by its class name.
  if (auto *c = dynamic_cast<const TComponent *>(Sender))
    return ComponentErrorText(*c, problem);
  return ClassErrorText(Sender->ClassName(), problem);
}

// Constant-initialised, so they hold these values as soon as the library is
// loaded, before any other initialiser runs.
double ProcStat = 0.0;
double LastProcStat = 0.0;
bool AbortMathProc = false;
FeedBackProcType MathFeedBackProc = nullptr;

// Fills from the last character backwards, one nibble each, so higher digits drop out: 0x1A3 with
// 2 digits gives "A3".
std::string FormatHexDigits(uint32_t Value, uint8_t Digits) {
  static const char hex[] = "0123456789ABCDEF";
  int n = Digits;
  if (n < 1)
    n = 1;
  if (n > 8)
    n = 8;
  std::string s(size_t(n), '0');
  for (int i = n - 1; i >= 0; --i) {
    s[size_t(i)] = hex[Value & 0xF];
    Value >>= 4;
  }
  return s;
}

int32_t ScanDecimalInString(const std::string &Text, int32_t &Pos) {
  // Empty text returns 0 and leaves Pos untouched.
  if (Text.empty())
    return 0;
  const int64_t len = int64_t(Text.size());
  // Example: "  -42x" from Pos 1 skips to the '-' at 3, reads 4 and 2, and ends with Pos 6 on 'x',
  // returning -42.
  int64_t p = Pos < 1 ? 1 : Pos;
  // A blank in the last position is not skipped.
  while (p < len && Text[size_t(p - 1)] == ' ')
    ++p;
  bool negative = false;
  if (p <= len) {
    if (Text[size_t(p - 1)] == '-') {
      negative = true;
      ++p;
    } else if (Text[size_t(p - 1)] == '+') {
      ++p;
    }
  }
  // No overflow test: the value wraps in 32 bits.
  uint32_t value = 0;
  while (p <= len) {
    const char c = Text[size_t(p - 1)];
    if (c < '0' || c > '9')
      break;
    value = value * 10u + uint32_t(c - '0');
    ++p;
  }
  Pos = int32_t(p);
  // Negation in unsigned arithmetic is defined for every value.
  return int32_t(negative ? 0u - value : value);
}

namespace floatscan {

namespace {
enum TCharClass : uint8_t { ccSep, ccBlank, ccSign, ccDigit, ccE, ccOther };
constexpr int8_t kDone = 0;
constexpr int8_t kError = -1;
constexpr int8_t kExp = 9; // 6 when an exponent is allowed, else done

// Next state by state (1..8) and character class.
constexpr int8_t kNext[8][6] = {
    //  sep    blank   sign    digit E       other
    {4, 1, 2, 3, kError, kError},               // 1 start
    {4, kError, kError, 3, kError, kError},     // 2 after sign
    {4, kDone, kDone, 3, kExp, kDone},          // 3 integer digits
    {kError, kDone, kDone, 5, kExp, kDone},     // 4 after separator
    {kError, kDone, kDone, 5, kExp, kDone},     // 5 fraction digits
    {kError, kError, 7, 8, kError, kDone},      // 6 after E
    {kError, kError, kError, 8, kError, kDone}, // 7 after exponent sign
    {kDone, kDone, kDone, 8, kDone, kDone},     // 8 exponent digits
};
} // namespace

TMachine::TMachine(bool ExpAllowed, int32_t SepMode, bool StreamRules)
    : FExpAllowed(ExpAllowed), FPointIsSep(SepMode == 1 || SepMode == 3),
      FCommaIsSep(SepMode == 2 || SepMode == 3), FStreamRules(StreamRules) {}

// Returns true when c ends the scan, with End saying how. Lower case is folded first, so 'e' is
// the exponent mark.
bool TMachine::Feed(char c, bool StopOnLargeExp, TScanEnd &End) {
  if (c >= 'a' && c <= 'z')
    c = char(c - 'a' + 'A');
  TCharClass cls;
  if ((c == '.' && FPointIsSep) || (c == ',' && FCommaIsSep))
    cls = ccSep;
  else if (c == ' ' || (FStreamRules && FState == 1 && (c == '\t' || c == '\n' || c == '\r')))
    cls = ccBlank;
  else if (c == '+' || c == '-')
    cls = ccSign;
  else if (c >= '0' && c <= '9')
    cls = ccDigit;
  else if (c == 'E')
    cls = ccE;
  else
    cls = ccOther;
  // FState runs 1..8; e.g. state 3 meeting ',' when only '.' separates is ccOther and gives kDone.
  int next = kNext[FState - 1][cls];
  if (next == kExp)
    next = FExpAllowed ? 6 : kDone;
  // Stream rules reject a number whose exponent mark or exponent sign has no digit after it.
  if (FStreamRules && next == kDone && (FState == 6 || FState == 7))
    next = kError;
  if (next == kDone || next == kError) {
    End = next == kDone ? TScanEnd::Done : TScanEnd::Error;
    return true;
  }
  if (next == 8) {
    const int32_t d = c - '0';
    FExponent = FState == 8 ? FExponent * 10 + d : d;
    if (FExponent > 1000000) // far beyond any limit; keeps the sum in range
      FExponent = 1000000;
  }
  // Leading blanks skipped under stream rules are not collected; otherwise convertText strips
  // them.
  const bool skippedBlank = FStreamRules && FState == 1 && next == 1;
  FState = next;
  // Past MaxExponentText further exponent digits are not collected; the scan stops here only if
  // StopOnLargeExp.
  if (FExponent > MaxExponentText) {
    if (StopOnLargeExp) {
      End = TScanEnd::ExpTooLarge;
      return true;
    }
  } else if (!skippedBlank) {
    // Storing a comma as a point keeps NumText in one form for Val.
    FNumText += c == ',' ? '.' : c;
  }
  return false;
}

TScanEnd Run(const std::string &Text, bool ExpAllowed, int32_t SepMode, int64_t &Pos,
             std::string *NumText, bool StopOnLargeExp) {
  const int64_t len = int64_t(Text.size());
  TMachine machine(ExpAllowed, SepMode);
  TScanEnd end = TScanEnd::Done;
  for (;;) {
    // Every state's ccOther entry is kDone or kError, so the 'Z' read past the end always stops
    // the loop.
    const char c = (Pos >= 1 && Pos <= len) ? Text[size_t(Pos - 1)] : 'Z';
    ++Pos;
    if (machine.Feed(c, StopOnLargeExp, end))
      break;
  }
  // Leaves Pos on the character that ended the scan.
  --Pos;
  if (NumText != nullptr)
    *NumText = machine.NumText();
  return end;
}

namespace {
// Converts what the machine read: blanks, sign, mantissa, exponent. A
// mantissa without digits is 0; an exponent mark without digits is ignored.
double convertText(const std::string &t) {
  // Example: "  12.E" becomes "12.0" with the bare exponent mark dropped, and Val reads 12.
  size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos)
    return 0.0;
  std::string s = t.substr(i);
  std::string mantissa = s, exponent;
  const size_t e = s.find('E');
  if (e != std::string::npos) {
    mantissa = s.substr(0, e);
    exponent = s.substr(e);
  }
  if (mantissa.find_first_of("0123456789") == std::string::npos)
    return 0.0;
  if (mantissa.back() == '.')
    mantissa += '0';
  if (exponent.find_first_of("0123456789") == std::string::npos)
    exponent.clear();
  double v = 0.0;
  int code = 0;
  Val(mantissa + exponent, v, code); // locale-free; overflow gives infinity
  return code == 0 ? v : 0.0;
}
} // namespace

double Convert(const std::string &NumText) {
  const double v = convertText(NumText);
  const double maxD = double(uc_MaxDouble);
  // NaN and overflow infinity clamp to +uc_MaxDouble.
  if (std::isnan(v) || v > maxD)
    return maxD;
  return v < -maxD ? -maxD : v;
}

} // namespace floatscan

double ScanFloatInString(const std::string &Text, bool ExpAllowed, int32_t DecPMode, int32_t &Pos) {
  // With StopOnLargeExp false an over-long exponent is read to its end, only its leading digits
  // kept in the text.
  int64_t p = Pos < 1 ? 1 : Pos;
  std::string numText;
  const floatscan::TScanEnd end =
      floatscan::Run(Text, ExpAllowed, DecPMode, p, &numText, /*StopOnLargeExp=*/false);
  Pos = int32_t(p);
  return end == floatscan::TScanEnd::Done ? floatscan::Convert(numText) : 0.0;
}

} // namespace zyr
