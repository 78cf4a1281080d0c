// Date and time: encoding and decoding TDateTime, the clock, FormatDateTime.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/ZYP_DateUtils.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

// Index 0 is January; FormatDateTime converts DayOfWeek into Monday = 0 before it indexes the
// weekday tables.
const char *const EnglishMonthShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const EnglishMonthLong[12] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};
const char *const EnglishWeekDayShort[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const EnglishWeekDayLong[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};

bool IsLeapYear(uint16_t y) { return (y % 4 == 0) && (y % 100 != 0 || y % 400 == 0); }

uint16_t DaysInAMonth(uint16_t y, uint16_t m) {
  static const uint16_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12)
    return 0;
  // February gains a day in leap years. A month outside 1..12 gives 0, so TryEncodeDate rejects
  // every day of it.
  return uint16_t(days[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0));
}

bool TryEncodeDate(uint16_t y, uint16_t m, uint16_t d, TDateTime &dt) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInAMonth(y, m))
    return false;
  // cum[m - 1] is the number of days before month m in a common year. The leap day counts only for
  // months after February.
  static const int cum[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int64_t dayNo = cum[m - 1] + d + (m > 2 && IsLeapYear(y) ? 1 : 0);
  const int64_t py = y - 1;
  // dayNo becomes a Gregorian day number with 0001-01-01 = 1. For 1900-01-01: 1 + 1899 * 365 + 474
  // - 18 + 4 = 693596, and 693596 - 693594 gives 2.
  dayNo += py * 365 + py / 4 - py / 100 + py / 400;
  dt = double(dayNo - 693594); // 0001-01-01 is day 1; 1899-12-30 is day 693594
  return true;
}

TDateTime EncodeDate(uint16_t y, uint16_t m, uint16_t d) {
  TDateTime dt;
  if (!TryEncodeDate(y, m, d, dt))
    throw EConvertError("Invalid argument to date encode");
  return dt;
}

bool TryEncodeTime(uint16_t h, uint16_t mi, uint16_t s, uint16_t ms, TDateTime &dt) {
  if (h > 23 || mi > 59 || s > 59 || ms > 999)
    return false;
  // The time is the fraction of a day: 12:00 is 43200000 / 86400000 = 0.5.
  dt = (double(h) * 3600000.0 + double(mi) * 60000.0 + double(s) * 1000.0 + ms) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(uint16_t h, uint16_t mi, uint16_t s, uint16_t ms) {
  TDateTime dt;
  if (!TryEncodeTime(h, mi, s, ms, dt))
    throw EConvertError("Invalid argument to time encode");
  return dt;
}

void DecodeDate(TDateTime dt, uint16_t &year, uint16_t &month, uint16_t &day) {
  year = month = day = 0;
  if (!std::isfinite(dt))
    return;
  // trunc rounds toward zero, so -1.25 gives day -1; DecodeTime takes the fraction separately.
  const double whole = std::trunc(dt);
  // day number since 0001-01-01 (day 1)
  if (whole < -693593.0 || whole > 2958465.0)
    return;
  // n counts days from 0001-01-01 starting at 0. The range check above keeps it in 0..3652058,
  // which is 0001-01-01 to 9999-12-31.
  int64_t n = int64_t(whole) + 693594 - 1; // days since 0001-01-01 (0-based)
  // Peels off whole 400-year cycles (146097 days), centuries (36524), four-year groups (1461) and
  // years (365).
  int64_t y400 = n / 146097;
  n %= 146097;
  int64_t y100 = n / 36524;
  if (y100 == 4)
    y100 = 3;
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n %= 1461;
  int64_t y1 = n / 365;
  if (y1 == 4)
    y1 = 3;
  n -= y1 * 365;
  const uint16_t y = uint16_t(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  uint16_t m = 1;
  // Subtracts month lengths until n falls inside a month; n is then the 0-based day of that month.
  while (n >= DaysInAMonth(y, m)) {
    n -= DaysInAMonth(y, m);
    ++m;
  }
  year = y;
  month = m;
  day = uint16_t(n + 1);
}

void DecodeTime(TDateTime dt, uint16_t &hour, uint16_t &min, uint16_t &sec, uint16_t &msec) {
  hour = min = sec = msec = 0;
  if (!std::isfinite(dt))
    return;
  // Milliseconds of the day, rounded; the time part of negative dates is
  // the absolute fraction.
  int64_t ms = int64_t(std::llround(std::fabs(dt - std::trunc(dt)) * MSecsPerDay));
  // Rounding a fraction just under 1 can reach a full day; the clamp gives 23:59:59.999 instead of
  // an hour 24.
  if (ms >= int64_t(MSecsPerDay))
    ms = int64_t(MSecsPerDay) - 1;
  // For example, 0.75 of a day is 64800000 ms, which gives hour 18.
  hour = uint16_t(ms / 3600000);
  ms %= 3600000;
  min = uint16_t(ms / 60000);
  ms %= 60000;
  sec = uint16_t(ms / 1000);
  msec = uint16_t(ms % 1000);
}

int DayOfWeek(TDateTime dt) {
  // 1899-12-30 was a Saturday (7).
  int64_t d = int64_t(std::trunc(dt));
  // Day 0 gives (0 - 1) % 7 = -1, because C++ truncates negative remainders toward zero. The
  // fix-up makes r = 6, so the result is 7 (Saturday).
  int r = int((d - 1) % 7);
  if (r < 0)
    r += 7;
  return r + 1;
}

TDateTime Now() {
  // When TTestClock::Current returns a clock, its value replaces the system time.
  if (const TTestClock *clock = TTestClock::Current())
    return clock->Value();
  const auto now = std::chrono::system_clock::now();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // Whole seconds go through localtime_r for the local calendar fields; the milliseconds come from
  // ms % 1000.
  std::time_t secs = std::time_t(ms / 1000);
  std::tm lt{};
  localtime_r(&secs, &lt);
  TDateTime d =
      EncodeDate(uint16_t(lt.tm_year + 1900), uint16_t(lt.tm_mon + 1), uint16_t(lt.tm_mday));
  // A leap second of 60 would make EncodeTime throw, so it is held at 59.
  return d + EncodeTime(uint16_t(lt.tm_hour), uint16_t(lt.tm_min),
                        uint16_t(std::min(lt.tm_sec, 59)), uint16_t(ms % 1000));
}

TDateTime Date() { return std::trunc(Now()); }
TDateTime Time() {
  TDateTime n = Now();
  return n - std::trunc(n);
}

namespace {

std::string twoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

bool matchesAt(const std::string &s, size_t i, const char *word) {
  const size_t len = std::strlen(word);
  // Checks the length first, so the whole word must fit. The comparison ignores case, so "AM/PM"
  // matches as well.
  return i + len <= s.size() && SameText(s.substr(i, len), word);
}

} // namespace

std::string FormatDateTime(const std::string &Fmt, TDateTime DateTime) {
  uint16_t year, month, day, hour, minute, sec, msec;
  DecodeDate(DateTime, year, month, day);
  DecodeTime(DateTime, hour, minute, sec, msec);
  // Monday = 0 .. Sunday = 6.
  const int weekday = (DayOfWeek(DateTime) + 5) % 7;
  bool twelveHour = false;
  // A first pass only decides the clock. An am/pm or a/p anywhere outside quotes switches the
  // hours to 12-hour form, even for an h that comes before it. An unclosed quote ends this scan.
  for (size_t i = 0; i < Fmt.size(); ++i) {
    if (Fmt[i] == '"' || Fmt[i] == '\'') {
      const size_t close = Fmt.find(Fmt[i], i + 1);
      if (close == std::string::npos)
        break;
      i = close;
    } else if (matchesAt(Fmt, i, "am/pm") || matchesAt(Fmt, i, "a/p")) {
      twelveHour = true;
    }
  }
  std::string out;
  bool afterHour = false; // an m right after h/hh means minutes
  size_t i = 0;
  const size_t n = Fmt.size();
  while (i < n) {
    const char c = Fmt[i];
    const char u = char(std::toupper(static_cast<unsigned char>(c)));
    size_t run = 1;
    // run counts the repeats of the same letter in either case, so "dddd" and "dDdD" both give 4.
    while (i + run < n && std::toupper(static_cast<unsigned char>(Fmt[i + run])) == u)
      ++run;
    if (c == '"' || c == '\'') {
      const size_t close = Fmt.find(c, i + 1);
      const size_t end = close == std::string::npos ? n : close;
      out.append(Fmt, i + 1, end - i - 1);
      // An unclosed quote copies the rest of the format as literal text.
      i = end == n ? n : end + 1;
      continue;
    }
    if (u == 'A' && (matchesAt(Fmt, i, "am/pm") || matchesAt(Fmt, i, "a/p"))) {
      const bool full = matchesAt(Fmt, i, "am/pm");
      // Only the case of the first letter counts: "Am/pm" writes "AM" or "PM", and "aM/PM" writes
      // lowercase.
      const bool upper = c == 'A';
      std::string text = full ? (hour < 12 ? "am" : "pm") : (hour < 12 ? "a" : "p");
      if (upper)
        text = UpperCase(text);
      out += text;
      i += full ? 5 : 3;
      afterHour = false;
      continue;
    }
    bool token = true;
    switch (u) {
    case 'D':
      // Longer runs are consumed four at a time: "ddddd" gives the long weekday name followed by
      // the day number.
      run = std::min<size_t>(run, 4);
      if (run <= 2)
        out += run == 1 ? std::to_string(day) : twoDigits(day);
      else
        out += run == 3 ? EnglishWeekDayShort[weekday] : EnglishWeekDayLong[weekday];
      break;
    case 'M':
      run = std::min<size_t>(run, 4);
      // Separators and literal characters leave afterHour unchanged, so "hh:mm" gives minutes; the
      // next letter token clears it.
      if (afterHour && run <= 2)
        out += run == 1 ? std::to_string(minute) : twoDigits(minute);
      else if (run <= 2)
        out += run == 1 ? std::to_string(month) : twoDigits(month);
      else if (month >= 1 && month <= 12)
        out += run == 3 ? EnglishMonthShort[month - 1] : EnglishMonthLong[month - 1];
      break;
    case 'Y':
      // The year run is not clamped: one or two letters give two digits, and any longer run gives
      // a single full year.
      out += run <= 2 ? twoDigits(year % 100) : std::to_string(year);
      break;
    case 'H': {
      run = std::min<size_t>(run, 2);
      int h = hour;
      if (twelveHour) {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        h %= 12;
        if (h == 0)
          h = 12;
      }
      out += run == 1 ? std::to_string(h) : twoDigits(h);
      break;
    }
    case 'N':
      run = std::min<size_t>(run, 2);
      out += run == 1 ? std::to_string(minute) : twoDigits(minute);
      break;
    case 'S':
      run = std::min<size_t>(run, 2);
      out += run == 1 ? std::to_string(sec) : twoDigits(sec);
      break;
    case 'Z': {
      run = std::min<size_t>(run, 3);
      std::string ms = std::to_string(msec);
      // Only "zzz" pads, so 5 ms gives "005"; a single "z" gives "5".
      if (run == 3 && ms.size() < 3)
        ms.insert(0, 3 - ms.size(), '0');
      out += ms;
      break;
    }
    case '/':
      run = 1;
      out += FormatSettings.DateSeparator;
      token = false;
      break;
    case ':':
      run = 1;
      out += FormatSettings.TimeSeparator;
      token = false;
      break;
    default:
      run = 1;
      out += c;
      token = false;
    }
    if (token)
      afterHour = u == 'H';
    i += run;
  }
  return out;
}

uint32_t GetTickCount() {
  const auto t = std::chrono::steady_clock::now().time_since_epoch();
  return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
}

} // namespace zyr
