// Date/time picker: a window control over the toolkit's date-time edit,
// whose display format is written in the picker's own tokens, and the
// tokenizer and formatter of those tokens, which the date readers of the
// library share so that a date written by a format reads back by it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_SysUtils.h"

class QDateTimeEdit;

namespace zyr {

// ---- picker formats ------------------------------------------------------------------------
// A format is a sequence of tokens:
// - a run of one of the letters H, M, d, h, m, s, t, y (yyyy, MM, d, tt ...);
// - a quoted literal: from a single quote to the next, two quotes in a row
//   inside it standing for one quote character;
// - any other characters: a literal up to the next quote or token letter.
// Meaning of the runs: yyyy/yy year, M/MM month (MM two digits), MMM/MMMM
// month name, d/dd day, ddd/dddd weekday name, H/HH hour 0..23, h/hh hour
// 1..12, m/mm minute, s/ss second, t/tt "A"/"P" and "AM"/"PM". Runs of
// other lengths (yyy, ddddd) mean nothing.
struct TPickerFormatToken {
  bool Literal = true;
  char Letter = 0;   // the token letter of a run
  int32_t Count = 0; // the length of a run
  std::string Text;  // the characters of a literal (quotes resolved)
};

ZYRPLATFORM_EXPORT std::vector<TPickerFormatToken> SplitPickerFormat(const std::string &Format);

// True for the runs listed above.
ZYRPLATFORM_EXPORT bool IsPickerFormatRun(char Letter, int32_t Count);

// The date/time as text by a picker format, English month and weekday
// names; runs without meaning are written as they stand.
ZYRPLATFORM_EXPORT std::string FormatPickerDateTime(const std::string &Format, TDateTime DT);

// ---- the picker ------------------------------------------------------------------------------

// Dates from 1 January 100 to 31 December 9999. An empty Format shows the
// date as yyyy-MM-dd. The toolkit shows an h or hh run on a twelve-hour
// clock only when the format also holds a t run; without one it counts
// 0..23.
class ZYRPLATFORM_EXPORT TDateTimePicker : public TWinControl {
  Q_OBJECT
  ZYR_PROP_DEF(STR, Format, std::string())
  ZYR_PROP(DOUBLE, DateTime)

public:
  explicit TDateTimePicker(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TDateTimePicker)
  ~TDateTimePicker() override;

  const std::string &Format() const { return FFormat; }
  void SetFormat(const std::string &Value);
  TDateTime DateTime() const;
  // Values outside the picker's dates are clamped to them; the time is
  // kept to the second.
  void SetDateTime(TDateTime Value);
  TDateTime Date() const;
  TDateTime Time() const;
  // Set by every change of the date or time, by the user or in code.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  TNotifyEvent OnChange;

protected:
  virtual void Change();

private:
  QDateTimeEdit *FEdit;
  std::string FFormat;
  bool FModified = false;
};

} // namespace zyr
