/*
 * Connects the picker's own format language to Qt's QDateTimeEdit and writes dates as text by the
 * same language. SplitPickerFormat breaks a format into runs and literals, and IsPickerFormatRun
 * decides which runs carry a meaning. FormatPickerDateTime and toolkitFormat walk the same token
 * list, so the formatter's text and the edit's display read a format one way. TDateTimePicker owns
 * an edit set to the C locale and to the range kFirstDate..kLastDate. toQt and fromQt convert the
 * value at every set and get, and the edit's dateTimeChanged signal marks the picker modified and
 * calls Change.
 */
#include "platform/ZYP_DateTimePicker.h"

#include <QDate>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ZYP_Forms.h"

namespace zyr {

namespace {

// The zero char is excluded on purpose, because strchr would find the string's terminator and
// report a match for it.
bool isTokenLetter(char c) { return c != 0 && std::strchr("HMdhmsty", c) != nullptr; }

// Left-pads the decimal text with zeros to Digits characters and never shortens it: padded(7, 2)
// gives "07", while padded(2024, 2) stays "2024".
std::string padded(int32_t Value, size_t Digits) {
  std::string s = std::to_string(Value);
  if (s.size() < Digits)
    s.insert(0, Digits - s.size(), '0');
  return s;
}

// The toolkit's display format of a picker format: every literal quoted
// (the toolkit reads letters such as a, p, t and z as its own tokens).
QString toolkitFormat(const std::string &Format) {
  // An empty format falls back to the picker's default, which shows the date only.
  const std::string fmt = Format.empty() ? std::string("yyyy-MM-dd") : Format;
  std::string out;
  // Wraps Text in single quotes and doubles any quote inside it, so it's becomes 'it''s'.
  auto quoted = [&](const std::string &Text) {
    out += '\'';
    for (char c : Text) {
      out += c;
      if (c == '\'')
        out += '\'';
    }
    out += '\'';
  };
  // Runs without meaning are quoted so the edit shows their letters as plain text, as
  // FormatPickerDateTime writes them. Both t and tt become the edit's AP token.
  for (const TPickerFormatToken &t : SplitPickerFormat(fmt)) {
    if (t.Literal)
      quoted(t.Text);
    else if (!IsPickerFormatRun(t.Letter, t.Count))
      quoted(std::string(size_t(t.Count), t.Letter));
    else if (t.Letter == 't')
      out += "AP";
    else
      out += std::string(size_t(t.Count), t.Letter);
  }
  return QString::fromStdString(out);
}

// The picker's limits: toQt clamps values into them and setFullRange applies them to the edit.
const QDate kFirstDate(100, 1, 1);
const QDate kLastDate(9999, 12, 31);

void setFullRange(QDateTimeEdit *Edit) {
  // The range runs from the first second of kFirstDate to the last second of kLastDate.
  Edit->setDateTimeRange(QDateTime(kFirstDate, QTime(0, 0)), QDateTime(kLastDate, QTime(23, 59, 59)));
}

// Milliseconds are dropped, so the edit always holds whole seconds. A value that DecodeDate cannot
// place goes by its sign to the nearer limit, at midnight.
QDateTime toQt(TDateTime DT) {
  uint16_t y, mo, d, h, mi, s, ms;
  DecodeDate(DT, y, mo, d);
  if (y == 0) // outside the dates a TDateTime holds
    return QDateTime(DT < 0 ? kFirstDate : kLastDate, QTime(0, 0));
  DecodeTime(DT, h, mi, s, ms);
  QDate date(y, mo, d);
  // A representable date before year 100 or after 9999 is clamped to a limit but keeps its own
  // time of day.
  date = std::clamp(date, kFirstDate, kLastDate);
  return QDateTime(date, QTime(h, mi, s));
}

TDateTime fromQt(const QDateTime &Q) {
  const QDate d = Q.date();
  const QTime t = Q.time();
  const TDateTime day = EncodeDate(uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.day()));
  // Milliseconds are always 0, because toQt dropped them. Example of the sign rule below: day -1
  // at 6:00 gives -1 - 0.25 = -1.25.
  const TDateTime time = EncodeTime(uint16_t(t.hour()), uint16_t(t.minute()), uint16_t(t.second()), 0);
  // Before 30 December 1899 the day counts down while the time still adds.
  return day < 0 ? day - time : day + time;
}

} // namespace

// Scans left to right and makes one token for each quoted literal, each run of a repeated token
// letter, and each stretch of other characters. An unclosed quote takes the rest of the string.
// Example: "dd 'at' HH" gives run d×2, literal " ", literal "at", literal " ", run H×2.
std::vector<TPickerFormatToken> SplitPickerFormat(const std::string &Format) {
  std::vector<TPickerFormatToken> tokens;
  size_t i = 0;
  const size_t n = Format.size();
  while (i < n) {
    TPickerFormatToken t;
    const char c = Format[i];
    if (c == '\'') {
      ++i;
      while (i < n) {
        if (Format[i] == '\'') {
          if (i + 1 < n && Format[i + 1] == '\'') {
            t.Text += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        t.Text += Format[i++];
      }
    } else if (isTokenLetter(c)) {
      t.Literal = false;
      t.Letter = c;
      // Runs are case-sensitive and single-letter, so "Mmm" splits into M×1 and m×2.
      while (i < n && Format[i] == c) {
        ++t.Count;
        ++i;
      }
    } else {
      while (i < n && Format[i] != '\'' && !isTokenLetter(Format[i]))
        t.Text += Format[i++];
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}

// False for any other letter, and for unlisted lengths such as yyy or hhh.
bool IsPickerFormatRun(char Letter, int32_t Count) {
  switch (Letter) {
  case 'y': return Count == 2 || Count == 4;
  case 'M':
  case 'd': return Count >= 1 && Count <= 4;
  case 'H':
  case 'h':
  case 'm':
  case 's':
  case 't': return Count == 1 || Count == 2;
  default: return false;
  }
}

std::string FormatPickerDateTime(const std::string &Format, TDateTime DT) {
  uint16_t y, mo, d, h, mi, s, ms;
  DecodeDate(DT, y, mo, d);
  DecodeTime(DT, h, mi, s, ms);
  // Maps DayOfWeek's Sunday = 1 to an index counted from Monday: Sunday gives (1+5)%7 = 6, and
  // Monday gives (2+5)%7 = 0.
  const int weekday = (DayOfWeek(DT) + 5) % 7; // 0 = Monday
  std::string out;
  for (const TPickerFormatToken &t : SplitPickerFormat(Format)) {
    if (t.Literal) {
      out += t.Text;
      continue;
    }
    // The minimum digit count: 1 for a single letter, 2 for a doubled one. padded never truncates,
    // so d on the 25th still gives 25.
    const size_t two = t.Count >= 2 ? 2 : 1;
    // Hours 0 and 12 both show as 12, and hour 13 shows as 1.
    const int32_t h12 = h % 12 == 0 ? 12 : h % 12;
    if (!IsPickerFormatRun(t.Letter, t.Count)) {
      out += std::string(size_t(t.Count), t.Letter);
      continue;
    }
    switch (t.Letter) {
    // yy keeps only the last two digits, so the year 2024 gives 24.
    case 'y': out += t.Count == 4 ? padded(y, 4) : padded(y % 100, 2); break;
    case 'M':
      out += t.Count <= 2 ? padded(mo, two)
                          : std::string((t.Count == 3 ? EnglishMonthShort : EnglishMonthLong)[mo - 1]);
      break;
    case 'd':
      out += t.Count <= 2
                 ? padded(d, two)
                 : std::string((t.Count == 3 ? EnglishWeekDayShort : EnglishWeekDayLong)[weekday]);
      break;
    case 'H': out += padded(h, two); break;
    case 'h': out += padded(h12, two); break;
    case 'm': out += padded(mi, two); break;
    case 's': out += padded(s, two); break;
    case 't': out += h < 12 ? (t.Count == 1 ? "A" : "AM") : (t.Count == 1 ? "P" : "PM"); break;
    default: break;
    }
  }
  return out;
}

// ---- TDateTimePicker -------------------------------------------------------------------------

TDateTimePicker::TDateTimePicker(TComponent *AOwner)
    : TWinControl(AOwner), FEdit(new QDateTimeEdit()) {
  FEdit->setLocale(QLocale::c()); // English names, as the formatter writes them
  // The default empty FFormat gives the edit yyyy-MM-dd.
  FEdit->setDisplayFormat(toolkitFormat(FFormat));
  setFullRange(FEdit);
  FEdit->setDateTime(toQt(Now()));
  SetInnerWidget(FEdit);
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 186, 21);
  // The connection's context object is FEdit, so it ends with the edit. Exceptions from Change are
  // caught here and go to the application's handler instead of leaving the slot.
  QObject::connect(FEdit, &QDateTimeEdit::dateTimeChanged, FEdit, [this](const QDateTime &) {
    FModified = true;
    try {
      Change();
    } catch (...) {
      Application()->HandleException(this);
    }
  });
}

// Cuts the slot before members go, so a late dateTimeChanged cannot run the lambda, which captures
// this, on a picker being destroyed.
TDateTimePicker::~TDateTimePicker() { QObject::disconnect(FEdit, nullptr, FEdit, nullptr); }

void TDateTimePicker::SetFormat(const std::string &Value) {
  // An equal format returns early and leaves the edit untouched.
  if (Value == FFormat)
    return;
  FFormat = Value;
  // The toolkit narrows the range to the shown date when a format shows no
  // date, or only a part of it: the full range and the value are restored.
  const QDateTime keep = FEdit->dateTime();
  // The blocker keeps the reformat and the restore from emitting dateTimeChanged, so changing
  // Format neither sets Modified nor calls OnChange.
  const QSignalBlocker quiet(FEdit);
  FEdit->setDisplayFormat(toolkitFormat(FFormat));
  setFullRange(FEdit);
  FEdit->setDateTime(keep);
}

TDateTime TDateTimePicker::DateTime() const { return fromQt(FEdit->dateTime()); }

void TDateTimePicker::SetDateTime(TDateTime Value) { FEdit->setDateTime(toQt(Value)); }

// Truncating toward zero keeps the day part for dates before the epoch too, where the time is
// subtracted.
TDateTime TDateTimePicker::Date() const { return std::trunc(DateTime()); }

TDateTime TDateTimePicker::Time() const {
  const TDateTime dt = DateTime();
  // fabs gives a positive fraction for negative values: -1.25 gives 0.25, the 6:00 that fromQt
  // subtracted.
  return std::fabs(dt - std::trunc(dt));
}

void TDateTimePicker::Change() {
  if (OnChange)
    OnChange(this);
}

} // namespace zyr
