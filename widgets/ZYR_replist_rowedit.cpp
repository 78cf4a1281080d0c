// The row editor of the report list view: a dialog of one labelled input
// field per column, built from the column formats, and the reader of dates
// by a picker format that its date fields use.
#include <algorithm>
#include <vector>

#include "base/ZYR_zyrbase_names.h"
#include "platform/ZYP_DateTimePicker.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_replist_p.h"

namespace zyr {

// ---- ParseDateTimeByFormat -----------------------------------------------------------------

namespace {

// Latin-1 lower case of a Latin-1 text.
std::string lowerLatin1(const std::string &Text) {
  // Lowers case one byte at a time, so the text must already be Latin-1.
  std::string s = Text;
  for (char &c : s)
    c = char(LowerLatin1Char((unsigned char)c));
  return s;
}

// The value of exactly Count decimal digits at the front of Text; false
// when Text is shorter or holds another character there.
bool fixedDigits(const std::string &Text, size_t Count, int32_t &Value) {
  // For example, "2024-" with Count 4 gives 2024. On failure Value may hold a partial number.
  if (Text.size() < Count)
    return false;
  Value = 0;
  for (size_t i = 0; i < Count; ++i) {
    if (Text[i] < '0' || Text[i] > '9')
      return false;
    Value = Value * 10 + (Text[i] - '0');
  }
  return true;
}

// The index (0-based) of the first name that Text begins with, compared in
// Latin-1 lower case, and the bytes it takes; -1 when none.
template <typename Row> int32_t leadingName(const std::string &Text, Row Names, int Count, size_t &Length) {
  // Names[Row::Low + i] reads the table from its lower bound. The first match wins, so a name that
  // is a prefix of a later one hides it. Length is counted in Latin-1 bytes, matching the caller's
  // text.
  const std::string text = lowerLatin1(Text);
  for (int i = 0; i < Count; ++i) {
    const std::string name = lowerLatin1(Utf8ToLatin1(Names[Row::Low + i]));
    if (!name.empty() && text.compare(0, name.size(), name) == 0) {
      Length = name.size();
      return i;
    }
  }
  return -1;
}

[[noreturn]] void badDate() { throw EConvertError("Invalid argument to date encode"); }

uint16_t dateField(int32_t Value) {
  // Only range-checks to 0 to 9999. A month or day of 0 passes here and reaches EncodeDate.
  if (Value < 0 || Value > 9999)
    badDate();
  return uint16_t(Value);
}

} // namespace

TDateTime ParseDateTimeByFormat(const std::string &Text, const std::string &Format,
                                TLanguage Language, int32_t &Error) {
  // Error 0 means parsed. -1 means a literal did not match, -2 means an invalid run of letters,
  // and -3 means a name or fixed digits were not found. On any error the result is 0.
  Error = 0;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool twelveHours = false, am = true;
  // Names are compared byte by byte in Latin-1, as the tables hold them.
  std::string text = Utf8ToLatin1(Text);
  const std::vector<TPickerFormatToken> tokens = SplitPickerFormat(Utf8ToLatin1(Format));
  // Tokens consume the front of text in order, each removing the bytes it used. The loop stops at
  // the first error.
  for (size_t k = 0; k < tokens.size() && Error == 0; ++k) {
    const TPickerFormatToken &t = tokens[k];
    size_t used = 0;
    if (t.Literal) {
      if (text.compare(0, t.Text.size(), t.Text) != 0)
        Error = -1;
      used = t.Text.size();
    } else if (!IsPickerFormatRun(t.Letter, t.Count)) {
      Error = -2;
    } else if (t.Letter == 't') {
      used = size_t(t.Count);
      const std::string half = lowerLatin1(text.substr(0, used));
      // Only "a" or "am", in any case, mean morning. Any other text of that length sets afternoon.
      am = t.Count == 1 ? half == "a" : half == "am";
    } else if (t.Letter == 'M' && t.Count >= 3) {
      int32_t m = -1;
      if (t.Count == 4) {
        m = leadingName(text, MonthLong[Language], 12, used);
      } else {
        // Three-letter month names are compared over exactly three bytes. The short-name table is
        // read from index 1.
        used = 3;
        const std::string three = lowerLatin1(text.substr(0, 3));
        for (int i = 0; i < 12 && m < 0; ++i)
          if (lowerLatin1(Utf8ToLatin1(MonthShort[Language][i + 1])) == three)
            m = i;
      }
      if (m < 0)
        Error = -3;
      month = m + 1;
    } else if (t.Letter == 'd' && t.Count >= 3) {
      // A weekday name is consumed and checked, but its value is not used.
      const int32_t w = leadingName(text, t.Count == 4 ? WeekDayLong[Language] : WeekDayShort[Language],
                                    7, used);
      if (w < 0)
        Error = -3;
    } else {
      int32_t value = 0;
      // A single letter reads as many digits as follow, and used is how far the 1-based scan
      // moved. Two or more letters need exactly that many digits.
      if (t.Count == 1) {
        int32_t pos = 1;
        value = ScanDecimalInString(text, pos);
        used = size_t(std::max(pos - 1, 0));
      } else {
        used = size_t(t.Count);
        if (!fixedDigits(text, used, value))
          Error = -3;
      }
      switch (t.Letter) {
      case 'y':
        if (t.Count == 2) {
          uint16_t thisYear, m, d;
          DecodeDate(Now(), thisYear, m, d);
          // A two-digit year gets the century of start, the current year minus the window. It is
          // moved up 100 when it would fall before start, so it lands in start to start + 99. With
          // a window of 0, only the current century is added.
          const int32_t window = FormatSettings.TwoDigitYearCenturyWindow;
          const int32_t start = int32_t(thisYear) - window;
          value += start / 100 * 100;
          if (window != 0 && value < start)
            value += 100;
        }
        year = value;
        break;
      case 'M': month = value; break;
      case 'd': day = value; break;
      case 'H': hour = value; break;
      case 'h':
        hour = value;
        twelveHours = true;
        break;
      case 'm': minute = value; break;
      case 's': second = value; break;
      default: break;
      }
    }
    text.erase(0, std::min(used, text.size()));
  }
  if (Error != 0)
    return 0;
  // On a 12-hour clock, 12 in the morning becomes 0, and afternoon hours from 1 to 11 gain 12.
  if (twelveHours) {
    if (am && hour == 12)
      hour = 0;
    else if (!am && hour != 12)
      hour += 12;
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw EConvertError("Invalid argument to time encode");
  const TDateTime time = EncodeTime(uint16_t(hour), uint16_t(minute), uint16_t(second), 0);
  // With no date field read, the result is the time alone.
  if (year == 0 && month == 0 && day == 0)
    return time;
  const TDateTime date = EncodeDate(dateField(year), dateField(month), dateField(day));
  // For a negative date value the time is subtracted, since TDateTime counts the time of such days
  // away from zero.
  return date < 0 ? date - time : date + time;
}

// ---- the row editor ---------------------------------------------------------------------------

namespace {

// Every component the editor makes carries this prefix. The cleanup and the write-back find them
// by it, so any component of a caller's form whose name holds it is freed too.
constexpr const char *kFieldPrefix = "runtime_rlre_";
constexpr int32_t kLinePitch = 25;
constexpr TColor kReadOnlyColor = 0xE0E0E0;
constexpr TColor kReadOnlyTextColor = 0x808080;
// Texts written back are cut to this many characters.
constexpr size_t kMaxCellText = 255;

bool nameHas(const TComponent *C, const char *Part) {
  return C->Name().find(Part) != std::string::npos;
}

} // namespace

int32_t TReportListView::EditRowEntries(int32_t Row, int32_t Left, int32_t Top) {
  return EditRowEntriesIntern(Row, nullptr, Left, Top, "Editing Row " + std::to_string(Row), "OK",
                              "Cancel");
}

int32_t TReportListView::EditRowEntries(int32_t Row, int32_t Left, int32_t Top,
                                        const std::string &Caption, const std::string &OKCaption,
                                        const std::string &CancelCaption) {
  return EditRowEntriesIntern(Row, nullptr, Left, Top, Caption, OKCaption, CancelCaption);
}

// With a caller's form no buttons are made and the caption is set empty. Enter in an editable
// field still closes it with result 1.
int32_t TReportListView::EditRowEntries(int32_t Row, TCustomForm *Container, int32_t Left,
                                        int32_t Top) {
  return EditRowEntriesIntern(Row, Container, Left, Top, std::string(), std::string(),
                              std::string());
}

// Modal result 1 is OK and 2 is Cancel. Both do nothing when no editor is open.
void TReportListView::EdRowOKClick(TObject *) {
  if (FContainerForm != nullptr)
    FContainerForm->SetModalResult(1);
}

void TReportListView::EdRowCancelClick(TObject *) {
  if (FContainerForm != nullptr)
    FContainerForm->SetModalResult(2);
}

void TReportListView::EdRowKeyPress(TObject *Sender, char &Key) {
  if (Key == 13)
    EdRowOKClick(Sender);
}

int32_t TReportListView::EditRowEntriesIntern(int32_t Row, TCustomForm *Container, int32_t Left,
                                              int32_t Top, const std::string &Caption,
                                              const std::string &OKCaption,
                                              const std::string &CancelCaption) {
  // Returns 0 for a row outside the data or while an editor is already open, so editors never
  // nest.
  if (!inRow(Row) || FContainerForm != nullptr)
    return 0;
  std::unique_ptr<TForm> own;
  TCustomForm *form = Container;
  int32_t x0 = Left, y0 = Top, m = 0;
  if (form == nullptr) {
    // The view owns the new dialog. m leaves 45 pixels above the fields for the buttons at y 4, 29
    // pixels high. The fields then start at the dialog's origin, while Left and Top offset them
    // inside a caller's form.
    own = std::make_unique<TForm>(this);
    own->SetBorderStyle(bsDialog);
    own->SetLeft(Left);
    own->SetTop(Top);
    form = own.get();
    x0 = y0 = 0;
    m = 45;
  }
  FContainerForm = form;
  // Frees every field of this dialog, last to first, on every way out.
  auto freeFields = [&] {
    for (int i = form->ComponentCount() - 1; i >= 0; --i) {
      TComponent *c = form->Components(i);
      if (nameHas(c, kFieldPrefix))
        delete c;
    }
    FSBERCancel = nullptr;
    FContainerForm = nullptr;
  };

  int32_t result = 0;
  try {
    const int32_t nc = NrOfColumns();
    int32_t labelWidth = 0;
    // The label column is as wide as the widest header on the form's canvas, plus 8.
    for (int32_t c = 1; c <= nc; ++c)
      labelWidth = std::max(labelWidth, form->Canvas()->TextWidth(Header(c)));
    labelWidth += 8;

    int32_t widest = 0;
    // Fields that could not show their cell (a date field whose cell gave no
    // date, a list that holds no item equal to the cell): written back only
    // when the user changed them, so that OK alone never loses a cell.
    std::vector<TDateTimePicker *> undated;
    std::vector<TComboBox *> unlisted;
    for (int32_t c = 1; c <= nc; ++c) {
      std::string format = ColumnFormat(c);
      // The handler may give this cell its own format, which drives the field type and its
      // default.
      if (OnRequestEditFormat)
        OnRequestEditFormat(this, c, Row, format);
      const TRLColumnFormat f = ParseColumnFormat(format);
      const std::string cell = Elem(c, Row);
      const std::string tag = std::to_string(c);
      const int32_t top = y0 + m + (c - 1) * kLinePitch;

      // Every column gets a label, but a type letter not handled below gets no field.
      auto *label = new TLabel(form);
      label->SetName(kFieldPrefix + std::string("Label") + tag);
      label->SetAutoSize(false);
      label->SetAlignment(taRightJustify);
      label->SetBounds(x0 + 8, top + 3, labelWidth, label->Height());
      label->SetCaption(Header(c) + ":");
      label->SetParent(form);

      TWinControl *field = nullptr;
      switch (f.TypeLetter) {
      case 'c':
      case 'l': {
        auto *box = new TComboBox(form);
        box->SetName(kFieldPrefix + std::string("CBox") + tag);
        // 'c' is an editable drop-down that takes the cell text as it is. 'l' is a fixed list that
        // selects the item exactly equal to the cell.
        box->SetStyle(f.TypeLetter == 'c' ? csDropDown : csDropDownList);
        const std::vector<std::string> items = f.Items();
        for (const std::string &item : items)
          box->Items()->Add(item);
        if (f.DropDownCount() > 0)
          box->SetDropDownCount(f.DropDownCount());
        if (f.TypeLetter == 'c') {
          box->SetText(cell);
        } else {
          const auto hit = std::find(items.begin(), items.end(), cell);
          box->SetItemIndex(hit == items.end() ? -1 : int32_t(hit - items.begin()));
          if (hit == items.end() && !cell.empty())
            unlisted.push_back(box);
        }
        field = box;
        break;
      }
      case 'd': {
        auto *picker = new TDateTimePicker(form);
        picker->SetName(kFieldPrefix + std::string("DtPick") + tag);
        picker->SetFormat(f.TypeParams);
        const std::string text = !cell.empty() ? cell : f.DefaultPart;
        // error starts at -1, so a date field with no text to parse also counts as undated. A
        // parse that throws reaches the catch below.
        int32_t error = -1;
        const TDateTime dt =
            text.empty() ? 0 : ParseDateTimeByFormat(text, f.TypeParams, lgEnglish, error);
        picker->SetDateTime(dt);
        // Cleared after setting the value, so Modified later means only a change made by the user.
        picker->SetModified(false);
        if (error != 0)
          undated.push_back(picker);
        field = picker;
        break;
      }
      case 'e':
      case 'f':
      case 'h':
      case 'i': {
        auto *num = new TNumIO(form);
        num->SetName(kFieldPrefix + std::string("NumIO") + tag);
        num->SetInputFormat(f.TypeLetter == 'e'   ? itDynamic
                            : f.TypeLetter == 'f' ? itFloat
                            : f.TypeLetter == 'h' ? itHex
                                                  : itInt);
        // The range is left practically unbounded; the cell's own text decides what is shown.
        num->SetRangeLow(-1.7e308);
        num->SetRangeHigh(1.7e308);
        // Shown as it stands: a cell that is no number is kept on OK.
        num->SetEditText(!cell.empty() ? cell : ColumnFormatDefaultValue(format, Row));
        field = num;
        break;
      }
      case 's': {
        auto *edit = new TEdit(form);
        edit->SetName(kFieldPrefix + std::string("Edit") + tag);
        edit->SetText(!cell.empty() ? cell : ColumnFormatDefaultValue(format, Row));
        field = edit;
        break;
      }
      default: break;
      }
      if (field == nullptr)
        continue;
      // The width comes from the column format, which a file may bring: a
      // field wider than any screen would only cost the memory of its
      // picture (159581390 pixels once asked for 16 GB).
      const int32_t fieldW = std::min(f.Width, MaxRowEditFieldWidth);
      widest = std::max(widest, fieldW);
      // The tag holds the column number. The write-back uses it to find the cell.
      field->SetTag(c);
      field->SetBounds(x0 + labelWidth + 12, top, fieldW, field->Height());
      // A read-only field is disabled, gets no Enter handler and is still written back on OK with
      // what it shows.
      if (f.ReadOnly) {
        field->SetEnabled(false);
        field->SetColor(kReadOnlyColor);
        field->Font()->SetColor(kReadOnlyTextColor);
      } else {
        field->OnKeyPress = [this](TObject *Sender, char &Key) { EdRowKeyPress(Sender, Key); };
      }
      field->SetParent(form);
    }

    // The dialog is as wide as the widest field plus the labels and margins, and 25 pixels taller
    // per column plus 83.
    const int32_t width = widest + labelWidth + 28;
    const int32_t height = nc * kLinePitch + 45 + 38;
    if (own) {
      own->SetWidth(width);
      own->SetHeight(height);
      auto button = [&](const char *Name, int32_t X, const std::string &Text,
                        void (TReportListView::*Click)(TObject *)) {
        auto *b = new TSpeedButton(form);
        b->SetName(kFieldPrefix + std::string(Name));
        b->SetBounds(X, 4, 81, 29);
        b->SetCaption(Text);
        b->OnClick = [this, Click](TObject *Sender) { (this->*Click)(Sender); };
        b->SetParent(form);
        return b;
      };
      // Cancel's right edge, widest + labelWidth - 69 + 81, lines up with the right edge of the
      // widest field. OK sits 85 pixels to its left.
      FSBERCancel = button("Cancel", widest + labelWidth - 69, CancelCaption,
                           &TReportListView::EdRowCancelClick);
      button("OK", widest + labelWidth - 154, OKCaption, &TReportListView::EdRowOKClick);
    } else {
      // A caller's form only grows, never shrinks.
      if (form->Width() < width)
        form->SetWidth(width);
      if (form->Height() < height)
        form->SetHeight(height);
    }
    form->SetCaption(Caption);
    result = form->ShowModal();

    // Only OK writes back. Painting is held while every field writes its cell.
    if (result == 1) {
      SetSuppressPaint(true);
      // Fields are told apart by name. Labels and buttons reach the final else and are skipped.
      for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent *c = form->Components(i);
        std::string text;
        if (nameHas(c, "runtime_rlre_CBox")) {
          auto *box = static_cast<TComboBox *>(c);
          if (box->ItemIndex() < 0 &&
              std::find(unlisted.begin(), unlisted.end(), box) != unlisted.end())
            continue; // no item chosen: the cell keeps its own text
          text = box->Text();
        } else if (nameHas(c, "runtime_rlre_Edit") || nameHas(c, "runtime_rlre_NumIO")) {
          text = static_cast<TControl *>(c)->Text();
        } else if (nameHas(c, "runtime_rlre_DtPick")) {
          auto *picker = static_cast<TDateTimePicker *>(c);
          if (!picker->Modified() &&
              std::find(undated.begin(), undated.end(), picker) != undated.end())
            continue; // the cell keeps a text that held no date
          // The date is written in the picker's own format, not in the text that was read.
          text = FormatPickerDateTime(picker->Format(), picker->DateTime());
        } else {
          continue;
        }
        SetElem(c->Tag(), Row, replist::CutToChars(text, kMaxCellText));
      }
      SetSuppressPaint(false);
    }
  } catch (...) {
    // Frees the fields and resets FContainerForm before the exception leaves, so a caller's form
    // is left without them.
    freeFields();
    throw;
  }
  freeFields();
  return result;
}

} // namespace zyr
