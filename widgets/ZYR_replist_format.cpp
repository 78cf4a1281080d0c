// The column formats of the report list: their grammar and the default text
// of a cell.
#include <algorithm>

#include "base/ZYR_dstruct.h"
#include "base/ZYR_filesys_paths.h"
#include "base/ZYR_stringl.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_replist.h"

namespace zyr {

namespace {

// The width used whenever the width text is not a valid positive number.
constexpr int32_t kDefaultFieldWidth = 200;

// A field width: decimal digits (blanks around allowed) giving 1 or more.
int32_t fieldWidth(const std::string &Text) {
  // " 12 " gives 12; "0", "-3" and "x" give the default 200.
  const std::string t = StripLTBlanks(Text);
  int32_t v = 0;
  if (IsDecimalIntString(t) && TryStrToInt(t, v) && v >= 1)
    return v;
  return kDefaultFieldWidth;
}

// The decimal number from the 1-based position Pos of Text on.
int32_t numberFrom(const std::string &Text, int32_t Pos) { return ScanDecimalInString(Text, Pos); }

bool containsNoCase(const std::string &Text, const std::string &LowerSub) {
  return LowerCase(Text).find(LowerSub) != std::string::npos;
}

} // namespace

// The count is written as ":N" at the start of TypeParams: ":8" gives 8, a negative number 0, any
// other start 0.
int32_t TRLColumnFormat::DropDownCount() const {
  if (TypeParams.empty() || TypeParams[0] != ':')
    return 0;
  return std::max(numberFrom(TypeParams, 2), 0);
}

std::vector<std::string> TRLColumnFormat::Items() const {
  std::vector<std::string> items;
  // The loop emits only text before a bar, so the trailing bar is what lets the last item through;
  // "a|b" gives a and b.
  const std::string t = EnsureTrailingChar('|', DefaultPart);
  size_t from = 0;
  for (size_t bar = t.find('|'); bar != std::string::npos; bar = t.find('|', from)) {
    items.push_back(t.substr(from, bar - from));
    from = bar + 1;
  }
  return items;
}

// The grammar is "[#TParams][Width]Default". "[#i:3][50]rix5" gives ReadOnly, TypeLetter 'i',
// TypeParams ":3", Width 50 and DefaultPart "rix5"; without a '[' followed by a later ']' the
// whole text is the default part.
TRLColumnFormat ParseColumnFormat(const std::string &Format) {
  TRLColumnFormat f;
  const size_t open = Format.find('[');
  const size_t close = Format.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    f.DefaultPart = Format;
    return f;
  }
  f.HasTypePart = true;
  std::string type = Format.substr(open + 1, close - open - 1);
  if (!type.empty() && type[0] == '#') {
    f.ReadOnly = true;
    type.erase(0, 1);
  }
  f.TypeLetter = type.empty() ? char(0) : type[0];
  f.TypeParams = type.empty() ? std::string() : type.substr(1);
  size_t rest = close + 1;
  // The width bracket must follow the type bracket at once; if it is unclosed it stays in the
  // default part.
  if (rest < Format.size() && Format[rest] == '[') {
    const size_t close2 = Format.find(']', rest + 1);
    if (close2 != std::string::npos) {
      f.Width = fieldWidth(Format.substr(rest + 1, close2 - rest - 1));
      rest = close2 + 1;
    }
  }
  f.DefaultPart = Format.substr(std::min(rest, Format.size()));
  return f;
}

// Digits are clamped to 1..255; a longer number keeps only its last digits, so (1234, 2) gives
// "34" and (-7, 3) gives "-007".
std::string ZeroPaddedIntString(int64_t Value, int32_t Digits) {
  const size_t n = size_t(std::clamp(Digits, 1, 255));
  // The magnitude without overflow at the most negative value.
  const uint64_t mag = Value < 0 ? uint64_t(0) - uint64_t(Value) : uint64_t(Value);
  std::string d = std::to_string(mag);
  if (d.size() > n)
    d.erase(0, d.size() - n);
  else
    d.insert(0, n - d.size(), '0');
  return Value < 0 ? "-" + d : d;
}

std::string ColumnFormatDefaultValue(const std::string &Format, int32_t Row) {
  if (Format.empty())
    return std::string();
  const TRLColumnFormat f = ParseColumnFormat(Format);
  const std::string &dp = f.DefaultPart;
  if (dp.empty())
    return std::string();
  switch (f.TypeLetter) {
  case 'c':
  case 'l':
    return dp.substr(0, dp.find('|'));
  case 'd':
    return dp;
  case 'e':
  case 'f':
  case 'h':
  case 'i': {
    // Only a default part containing "rix" in any case is replaced by the row number, with the
    // digit count read from the fourth character on: "rix3" for row 7 of an 'i' column gives
    // "007".
    if (!containsNoCase(dp, "rix"))
      return dp;
    const int32_t n = numberFrom(dp, 4);
    // Hex output is held to 1..8 digits, the most a 32-bit value needs.
    if (f.TypeLetter == 'h')
      return FormatHexDigits(uint32_t(Row), uint8_t(std::clamp(n, 1, 8)));
    if (f.TypeLetter == 'i')
      return ZeroPaddedIntString(Row, n);
    return strff(Row, 1, n);
  }
  case 's':
    // "$pwd$12" asks for an invented password of length 12, the number read right after the
    // five-character marker.
    if (!containsNoCase(dp, "$pwd$"))
      return dp;
    return InventPassword(numberFrom(dp, 6));
  // Any other type letter gives an empty text even when a default part is present.
  default:
    return std::string();
  }
}

} // namespace zyr
