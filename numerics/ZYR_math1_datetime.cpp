// ScanDateTime: the format-driven date/time scanner of ZYR_math1.
#include <cstring>

#include "base/ZYR_stringl.h"
#include "numerics/ZYR_math1.h"

namespace zyr {

namespace {

// The window of two-digit years: yy stands for the year of the 100 years
// starting this many years before the current one.
constexpr int kTwoDigitYearWindow = 50;

bool isFormatLetter(char c) { return c != '\0' && std::strchr("HMdhmsty", c) != nullptr; }

// Bytes taken by the first n characters of a UTF-8 text (a byte that starts
// no valid sequence counts as one character).
size_t bytesOfChars(const std::string &s, size_t n) {
  size_t p = 0;
  while (n > 0 && p < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[p]);
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 1;
    if (p + len > s.size())
      len = 1;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[p + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    p += len;
    --n;
  }
  return p;
}

// Whether the input begins with name, without regard to case.
bool beginsWithName(const std::string &input, const char *name) {
  const size_t n = std::strlen(name);
  return n > 0 && input.size() >= n && EqualAnsiStrings(input.substr(0, n), name);
}

// A field of exactly `width` characters holding a decimal number (blanks in
// front and a sign allowed). Takes the field off the input.
bool readFixedNumber(std::string &input, size_t width, int32_t &value) {
  if (input.size() < width)
    return false;
  size_t p = 0;
  while (p < width && input[p] == ' ')
    ++p;
  bool negative = false;
  if (p < width && (input[p] == '+' || input[p] == '-')) {
    negative = input[p] == '-';
    ++p;
  }
  if (p == width)
    return false;
  int32_t v = 0;
  for (; p < width; ++p) {
    const char c = input[p];
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  value = negative ? -v : v;
  input.erase(0, width);
  return true;
}

// A number of any length (ScanDecimal from the first character); takes off
// everything the scanner consumed.
int32_t readFreeNumber(std::string &input) {
  int32_t ix = 1;
  const int32_t v = ScanDecimal(input, ix);
  input.erase(0, std::min(input.size(), size_t(ix > 1 ? ix - 1 : 0)));
  return v;
}

// The next token of the format: a literal (returned with its quotes removed,
// isLiteral set) or a run of one format letter.
std::string nextToken(std::string &format, bool &isLiteral) {
  std::string token;
  size_t p = 0;
  if (format[0] == '\'') {
    isLiteral = true;
    p = 1;
    while (p < format.size()) {
      if (format[p] == '\'') {
        if (p + 1 < format.size() && format[p + 1] == '\'') {
          token += '\'';
          p += 2;
          continue;
        }
        ++p; // the closing quote
        break;
      }
      token += format[p++];
    }
  } else if (isFormatLetter(format[0])) {
    isLiteral = false;
    while (p < format.size() && format[p] == format[0])
      ++p;
    token = format.substr(0, p);
  } else {
    isLiteral = true;
    while (p < format.size() && format[p] != '\'' && !isFormatLetter(format[p]))
      ++p;
    token = format.substr(0, p);
  }
  format.erase(0, p);
  return token;
}

// The encoders take 16-bit values; anything outside goes in as a value they
// reject, never wrapped into a valid one.
uint16_t encoderArg(int32_t v) { return v < 0 || v > 65535 ? uint16_t(65535) : uint16_t(v); }

} // namespace

TDateTime ScanDateTime(const std::string &InString, const std::string &Format, TLanguage Language,
                       int32_t &ErrCode) {
  ErrCode = 0;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool afterNoon = false;
  bool twelveHour = false;
  std::string input = InString;
  std::string format = Format;

  auto fixedOrFree = [&](const std::string &token, int32_t &into) {
    if (token.size() == 2) {
      if (!readFixedNumber(input, 2, into))
        ErrCode = -3;
    } else {
      into = readFreeNumber(input);
    }
  };

  while (!format.empty() && ErrCode == 0) {
    bool isLiteral = false;
    const std::string token = nextToken(format, isLiteral);
    if (isLiteral) {
      if (input.compare(0, token.size(), token) != 0)
        ErrCode = -1;
      else
        input.erase(0, token.size());
      continue;
    }
    const char letter = token[0];
    const size_t n = token.size();
    if (letter == 'y' && n == 4) {
      if (!readFixedNumber(input, 4, year))
        ErrCode = -3;
    } else if (letter == 'y' && n == 2) {
      int32_t yy = 0;
      if (!readFixedNumber(input, 2, yy)) {
        ErrCode = -3;
      } else {
        uint16_t cy, cm, cd;
        DecodeDate(Date(), cy, cm, cd);
        const int32_t start = int32_t(cy) - kTwoDigitYearWindow;
        year = start / 100 * 100 + yy;
        if (kTwoDigitYearWindow != 0 && year < start)
          year += 100;
      }
    } else if (letter == 'M' && (n == 4 || n == 3)) {
      // Long names: the one the input begins with. Short names: the first
      // three characters of the input.
      const std::string head = n == 3 ? input.substr(0, bytesOfChars(input, 3)) : input;
      int found = 0;
      for (int i = 1; i <= 12 && found == 0; ++i) {
        const char *name = n == 4 ? MonthLong[Language][i] : MonthShort[Language][i];
        if (n == 4 ? beginsWithName(head, name) : (name[0] != '\0' && EqualAnsiStrings(head, name)))
          found = i;
      }
      if (found == 0) {
        ErrCode = -3;
      } else {
        month = found;
        input.erase(0, n == 4 ? std::strlen(MonthLong[Language][found]) : head.size());
      }
    } else if (letter == 'M' && n <= 2) {
      fixedOrFree(token, month);
    } else if (letter == 'd' && (n == 4 || n == 3)) {
      int found = 0;
      for (int i = 1; i <= 7 && found == 0; ++i)
        if (beginsWithName(input, n == 4 ? WeekDayLong[Language][i] : WeekDayShort[Language][i]))
          found = i;
      if (found == 0)
        ErrCode = -3;
      else
        input.erase(
            0, std::strlen(n == 4 ? WeekDayLong[Language][found] : WeekDayShort[Language][found]));
    } else if (letter == 'd' && n <= 2) {
      fixedOrFree(token, day);
    } else if (letter == 'H' && n <= 2) {
      fixedOrFree(token, hour);
    } else if (letter == 'h' && n <= 2) {
      fixedOrFree(token, hour);
      twelveHour = true;
    } else if (letter == 'm' && n <= 2) {
      fixedOrFree(token, minute);
    } else if (letter == 's' && n <= 2) {
      fixedOrFree(token, second);
    } else if (letter == 't' && n == 1) {
      afterNoon = !(!input.empty() && (input[0] == 'a' || input[0] == 'A'));
      input.erase(0, std::min<size_t>(1, input.size()));
    } else if (letter == 't' && n == 2) {
      afterNoon = !(input.size() >= 2 && EqualAnsiStrings(input.substr(0, 2), "am"));
      input.erase(0, std::min<size_t>(2, input.size()));
    } else {
      ErrCode = -2;
    }
  }

  if (twelveHour) {
    // A negative or huge hour stays out of range for the encoder.
    if (afterNoon && hour != 12 && hour >= 0 && hour <= 65535)
      hour += 12;
    else if (!afterNoon && hour == 12)
      hour = 0;
  }
  if (ErrCode != 0)
    return 0;
  TDateTime date = 0;
  if (year != 0 || month != 0 || day != 0)
    date = EncodeDate(encoderArg(year), encoderArg(month), encoderArg(day));
  return date + EncodeTime(encoderArg(hour), encoderArg(minute), encoderArg(second), 0);
}

} // namespace zyr
