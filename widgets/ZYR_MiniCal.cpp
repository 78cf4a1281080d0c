/*
 * Implements a month calendar on an 8 x 8 draw grid. The selected date is held in FDate. SetDate,
 * the part setters and the holiday, language, first-weekday and day-colour setters all end in
 * UpdateCal, which works out where day 1 falls, moves the grid's current cell to the selected day
 * and refreshes the holiday hint. Holidays are rows of day, month and year in a matrix, with a
 * caption list kept parallel to it. CheckHoliday searches those rows first and then the feasts
 * computed from Easter Sunday. Date parts read from a form are held until Loaded joins them, and
 * date changes fire OnChange through Changed.
 */
#include "widgets/ZYR_MiniCal.h"

#include <algorithm>

#include "numerics/ZYR_matrix.h"
#include "platform/ZYP_DateUtils.h"
#include "widgets/ZYR_MiniCal_p.h"

namespace zyr {

namespace minical {

namespace {

// The fixed holidays as (day, month), in the order of the list's rows 1..8.
constexpr int32_t kFixedHolidays[8][2] = {{25, 12}, {26, 12}, {1, 1},  {6, 1},
                                          {15, 8},  {1, 11},  {8, 12}, {1, 5}};

// Names in blocks of English, German, French, Spanish.
const char *const kFixedNames[4][8] = {
    {"Christmas Day", "Boxing Day", "New Year's Day", "Epiphany", "Assumption of Mary",
     "All Saints", "Immaculate Conception", "Labor Day"},
    {"Christtag", "Stefanitag", "Neujahr", "Heilige Drei Könige", "Mariä Himmelfahrt",
     "Allerheiligen", "Mariä Empfängnis", "Tag der Arbeit"},
    {"Noël", "Saint-Étienne", "Jour de l'An", "Épiphanie", "Assomption", "Toussaint",
     "Immaculée Conception", "Fête du Travail"},
    {"Navidad", "San Esteban", "Año Nuevo", "Epifanía del Señor", "Asunción de la Virgen",
     "Todos los Santos", "Inmaculada Concepción", "Día del Trabajo"}};

// Days after Easter Sunday of the feasts that move with it.
constexpr int32_t kMovableOffsets[6] = {0, 1, 39, 49, 50, 60};

// Names of the movable feasts, in the order of kMovableOffsets and in the same language blocks as
// kFixedNames.
const char *const kMovableNames[4][6] = {
    {"Easter Day", "Easter Monday", "Ascension Day", "Pentecost", "Whit Monday", "Corpus Christi"},
    {"Ostersonntag", "Ostermontag", "Christi Himmelfahrt", "Pfingstsonntag", "Pfingstmontag",
     "Fronleichnam"},
    {"Pâques", "Lundi de Pâques", "Ascension", "Pentecôte", "Lundi de Pentecôte", "Fête-Dieu"},
    {"Domingo de Pascua", "Lunes de Pascua", "Ascensión", "Pentecostés", "Lunes de Pentecostés",
     "Corpus Christi"}};

// The block of the name tables; languages without a block of their own
// (lgUnknown) are named in English.
int nameBlock(TLanguage Language) {
  switch (Language) {
  case lgGerman: return 1;
  case lgFrench: return 2;
  case lgSpanish: return 3;
  default: return 0;
  }
}

} // namespace

// Length of Month in Year, or 0 for a month outside 1..12. Year is first folded into 400..799,
// e.g. 2024 becomes 424 (leap, so February gives 29) and -1 becomes 799.
int32_t DaysOfMonth(int32_t Year, int32_t Month) {
  if (Month < 1 || Month > 12)
    return 0;
  // Leap years repeat every 400 years; this keeps any year in uint16_t.
  const int32_t y = ((Year % 400) + 400) % 400 + 400;
  return DaysInAMonth(uint16_t(y), uint16_t(Month));
}

// The range check comes before TryEncodeDate so the uint16_t casts never wrap. Combinations
// TryEncodeDate refuses, such as 31 April, throw the same EConvertError.
TDateTime EncodeParts(int32_t Year, int32_t Month, int32_t Day) {
  TDateTime dt = 0;
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > 31 ||
      !TryEncodeDate(uint16_t(Year), uint16_t(Month), uint16_t(Day), dt))
    throw EConvertError("Invalid argument to date encode");
  return dt;
}

// No check here; SetDate treats a decoded year of 0 as an invalid value.
TDateParts DecodeParts(TDateTime Value) {
  uint16_t y = 0, m = 0, d = 0;
  DecodeDate(Value, y, m, d);
  return {y, m, d};
}

} // namespace minical

using namespace minical;

// ---- Easter ----------------------------------------------------------------------------

void CalcEasterSunday(int32_t Year, int32_t &Day, int32_t &Month) {
  // 64 bits: the sums below cannot overflow for any 32-bit year.
  const int64_t y = Year;
  // Century k gives the corrections m and s; a (year within the 19-year cycle) and d place the
  // paschal full moon as a day of March.
  const int64_t k = y / 100;
  const int64_t m = 15 + (3 * k + 3) / 4 - (8 * k + 13) / 25;
  const int64_t s = 2 - (3 * k + 3) / 4;
  const int64_t a = y % 19;
  const int64_t d = (19 * a + m) % 30;
  const int64_t r = (d + a / 11) / 29;
  const int64_t fullMoon = 21 + d - r;             // day of March
  const int64_t sunday = 7 - (y + y / 4 + s) % 7;  // first Sunday of March
  // The Sunday strictly after fullMoon: a full moon on a Sunday gives a remainder of 0 and so adds
  // 7. For 2024: m=24, s=-13, a=10, d=4, r=0, fullMoon=25, sunday=3, easter = 25 + 7 - 22 % 7 =
  // 31, i.e. 31 March.
  const int64_t easter = fullMoon + 7 - (fullMoon - sunday) % 7; // day of March
  // Day 32 of March is 1 April.
  if (easter >= 32) {
    Month = 4;
    Day = int32_t(easter - 31);
  } else {
    Month = 3;
    Day = int32_t(easter);
  }
}

// ---- construction ----------------------------------------------------------------------

TMiniCal::TMiniCal(TComponent *AOwner)
    : TCustomDrawGrid(AOwner), FHDayList(std::make_unique<TIntMatrix>(nullptr)),
      FHDayCaptions(std::make_unique<TStringList>()) {
  // Monday..Friday share one background; Saturday and Sunday get their own, in TDayOfWeek order.
  FDayColors = {0xF8F8F8, 0xF8F8F8, 0xF8F8F8, 0xF8F8F8, 0xF8F8F8, 0xBBDDEE, 0xCCEEFF};
  // One fixed column for week numbers and two fixed rows for the caption and weekday names leave 7
  // x 6 day cells.
  SetColCount(8);
  SetRowCount(8);
  SetFixedCols(1);
  SetFixedRows(2);
  SetGridLineWidth(1);
  SetScrollBars(ssNone);
  SetDefaultDrawing(false);
  SetDoubleBuffered(true);
  TGridOptions options = Options();
  options.Exclude(goRangeSelect);
  options.Include(goDrawFocusSelected);
  SetOptions(options);
  FDate = Now();
  // The holiday list must exist before UpdateCal below, which looks the selected day up in it for
  // the hint.
  fillFixedHolidays();
  SetBounds(Left(), Top(), 300, 180);
  SetMinimumDrawSize(160, 110);
  UpdateCal();
}

TMiniCal::~TMiniCal() = default;

void TMiniCal::fillFixedHolidays() {
  const int block = nameBlock(FLanguage);
  FHDayCaptions->Clear();
  // Rebuilt from scratch: three columns (day, month, year), one row per fixed holiday with
  // RepeatYear, and captions added in the same order so caption i-1 belongs to row i.
  FHDayList->Resize(3, 8);
  for (int32_t i = 0; i < 8; ++i) {
    FHDayList->SetVal(1, i + 1, kFixedHolidays[i][0]);
    FHDayList->SetVal(2, i + 1, kFixedHolidays[i][1]);
    FHDayList->SetVal(3, i + 1, RepeatYear);
    FHDayCaptions->Add(kFixedNames[block][i]);
  }
}

// ---- date ------------------------------------------------------------------------------

int32_t TMiniCal::Year() const { return DecodeParts(FDate).Year; }
int32_t TMiniCal::Month() const { return DecodeParts(FDate).Month; }
int32_t TMiniCal::Day() const { return DecodeParts(FDate).Day; }

int32_t TMiniCal::monthLength() const {
  const TDateParts p = DecodeParts(FDate);
  return DaysOfMonth(p.Year, p.Month);
}

void TMiniCal::SetDate(TDateTime Value) {
  if (DecodeParts(Value).Year == 0) // not a number, or outside 0001..9999
    throw EConvertError("Invalid argument to date encode");
  FDate = Value;
  UpdateCal();
  Changed();
}

void TMiniCal::setDateParts(int32_t AYear, int32_t AMonth, int32_t ADay) {
  FDate = EncodeParts(AYear, AMonth, ADay);
  UpdateCal();
  Changed();
}

void TMiniCal::Loaded() {
  TCustomDrawGrid::Loaded();
  if (FLoadYear == 0 && FLoadMonth == 0 && FLoadDay == 0)
    return;
  auto [y, m, d] = DecodeParts(FDate);
  if (FLoadYear != 0)
    y = FLoadYear;
  if (FLoadMonth != 0)
    m = FLoadMonth;
  if (FLoadDay != 0)
    d = FLoadDay;
  // Cleared before setDateParts, which can throw, so the held parts are never applied a second
  // time.
  FLoadYear = FLoadMonth = FLoadDay = 0;
  // Example: stored year 2023, month 2, day 31 gives min(31, 28) = 28, i.e. 28 February 2023.
  setDateParts(y, m, std::min(d, DaysOfMonth(y, m)));
}

void TMiniCal::SetYear(int32_t Value) {
  if (loading()) {
    if (Value >= 1 && Value <= 9999)
      FLoadYear = Value;
    return;
  }
  auto [y, m, d] = DecodeParts(FDate);
  setDateParts(Value >= 1 ? Value : y, m, d);
}

void TMiniCal::SetMonth(int32_t Value) {
  if (loading()) {
    if (Value >= 1 && Value <= 12)
      FLoadMonth = Value;
    return;
  }
  auto [y, m, d] = DecodeParts(FDate);
  setDateParts(y, Value >= 1 && Value <= 12 ? Value : m, d);
}

void TMiniCal::SetDay(int32_t Value) {
  if (loading()) {
    if (Value >= 1 && Value <= 31)
      FLoadDay = Value;
    return;
  }
  auto [y, m, d] = DecodeParts(FDate);
  // The day is checked against the shown month, so SetDay(31) while April is shown keeps the old
  // day.
  setDateParts(y, m, Value >= 1 && Value <= DaysOfMonth(y, m) ? Value : d);
}

// ---- settings --------------------------------------------------------------------------

void TMiniCal::SetFirstDayOfWeek(TDayOfWeek Value) {
  // Out-of-range values and the current value return without an update or OnChange.
  if (Value > dwSun || Value == F1stDayWeek)
    return;
  F1stDayWeek = Value;
  UpdateCal();
  Changed();
}

void TMiniCal::SetLanguage(TLanguage Value) {
  FLanguage = Value;
  // Refilled because the fixed captions depend on the language; UpdateCal then renews the hint in
  // that language.
  fillFixedHolidays();
  UpdateCal();
}

void TMiniCal::SetShowMonthShort(bool Value) {
  FMonthShort = Value;
  Invalidate();
}

void TMiniCal::SetMarkToday(bool Value) {
  FMarkToday = Value;
  Invalidate();
}

void TMiniCal::SetIndicateHolidays(bool Value) {
  FIndicateHolid = Value;
  UpdateCal();
}

void TMiniCal::SetShowMovableHolidays(bool Value) {
  FShowMovHdays = Value;
  UpdateCal();
}

void TMiniCal::SetShowHolidayHint(bool Value) {
  FShowHDayHint = Value;
  // Cleared so no hint from the previous setting remains; UpdateCal sets it again only while the
  // flag is true.
  SetHint(std::string());
  if (Value)
    SetShowHint(true);
  UpdateCal();
}

void TMiniCal::SetCtl3D(bool Value) {
  if (Value == FCtl3D)
    return;
  FCtl3D = Value;
  layoutCells(); // the border's width changes the client area
  Invalidate();
}

namespace {
// Colours only change painting, so a repaint suffices: no UpdateCal and no OnChange, unlike
// SetDayColors.
void setColor(TMiniCal *Cal, TColor &Field, TColor Value) {
  Field = Value;
  Cal->Invalidate();
}
} // namespace

void TMiniCal::SetColorActiveMonth(TColor Value) { setColor(this, FColorActMon, Value); }
void TMiniCal::SetColorInactiveMonth(TColor Value) { setColor(this, FColorInactMon, Value); }
void TMiniCal::SetColorWeekNoBg(TColor Value) { setColor(this, FColorWknBg, Value); }
void TMiniCal::SetColorWeekNoFg(TColor Value) { setColor(this, FColorWknFg, Value); }
void TMiniCal::SetColorDayIdBg(TColor Value) { setColor(this, FColorDayIdBg, Value); }
void TMiniCal::SetColorDayIdFg(TColor Value) { setColor(this, FColorDayIdFg, Value); }
void TMiniCal::SetColorSelectedBg(TColor Value) { setColor(this, FColorSelBg, Value); }
void TMiniCal::SetColorSelectedFg(TColor Value) { setColor(this, FColorSelFg, Value); }
void TMiniCal::SetColorHolidayBg(TColor Value) { setColor(this, FColorHdayBg, Value); }
void TMiniCal::SetColorHolidayFg(TColor Value) { setColor(this, FColorHdayFg, Value); }
void TMiniCal::SetColorToday(TColor Value) { setColor(this, FColorToday, Value); }

TColor TMiniCal::GetDayColors(TDayOfWeek Index) const {
  // TDayOfWeek is unsigned, so this single upper check rejects every index outside dwMon..dwSun.
  return Index <= dwSun ? FDayColors[Index] : 0;
}

void TMiniCal::SetDayColors(TDayOfWeek Index, TColor Value) {
  if (Index > dwSun)
    return;
  FDayColors[Index] = Value;
  UpdateCal();
  Changed();
}

// ---- holidays --------------------------------------------------------------------------

int32_t TMiniCal::NumHolidays() const { return FHDayList->NrOfRows(); }

void TMiniCal::AddHoliday(int32_t ADay, int32_t AMonth, int32_t AYear, const std::string &Caption) {
  // Grows the matrix by one row and appends the caption in the same step, keeping row i paired
  // with caption i-1.
  const int32_t row = NumHolidays() + 1;
  FHDayList->Resize(3, row);
  FHDayCaptions->Add(Caption);
  FHDayList->SetVal(1, row, ADay);
  FHDayList->SetVal(2, row, AMonth);
  FHDayList->SetVal(3, row, AYear);
  UpdateCal();
}

void TMiniCal::AddRepeatHoliday(int32_t ADay, int32_t AMonth, const std::string &Caption) {
  AddHoliday(ADay, AMonth, RepeatYear, Caption);
}

void TMiniCal::ClearHolidayList() {
  FHDayCaptions->Clear();
  FHDayList->SetNRows(0);
  UpdateCal();
}

bool TMiniCal::RetrieveHoliday(int32_t HDIndex, int32_t &ADay, int32_t &AMonth, int32_t &AYear,
                               bool &IsRepeatHDay, std::string &Description) const {
  if (HDIndex < 1 || HDIndex > NumHolidays())
    return false;
  ADay = FHDayList->GetVal(1, HDIndex);
  AMonth = FHDayList->GetVal(2, HDIndex);
  AYear = FHDayList->GetVal(3, HDIndex);
  IsRepeatHDay = AYear == RepeatYear;
  // The caption list can be shorter than the matrix; such rows read as an empty description.
  Description = HDIndex <= FHDayCaptions->Count() ? FHDayCaptions->Strings(HDIndex - 1) : "";
  return true;
}

bool TMiniCal::CheckHoliday(int32_t AYear, int32_t AMonth, int32_t ADay,
                            std::string &Caption) const {
  Caption.clear();
  const int32_t n = NumHolidays();
  // Linear search in list order, so when two rows share a date the first one's caption is
  // returned.
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t y = FHDayList->GetVal(3, i);
    if (FHDayList->GetVal(1, i) == ADay && FHDayList->GetVal(2, i) == AMonth &&
        (y == RepeatYear || y == AYear)) {
      if (i <= FHDayCaptions->Count())
        Caption = FHDayCaptions->Strings(i - 1);
      return true;
    }
  }
  // Easter Sunday falls between 22 March and 25 April, and the latest feast is 60 days later, so
  // no movable feast lies outside March..June.
  if (!FShowMovHdays || AMonth < 3 || AMonth > 6)
    return false;
  // Both dates as days after the end of February.
  static constexpr int32_t kMonthStart[4] = {0, 31, 61, 92}; // March .. June
  int32_t easterDay = 0, easterMonth = 0;
  CalcEasterSunday(AYear, easterDay, easterMonth);
  // Example 2024: Easter is 31 March, so easter = 31. Whit Monday (offset 50) is 81, and 20 May
  // gives 20 + 61 = 81, so it matches.
  const int64_t easter = easterMonth == 4 ? easterDay + 31 : easterDay;
  const int64_t asked = int64_t(ADay) + kMonthStart[AMonth - 3];
  for (int i = 0; i < 6; ++i)
    if (asked == easter + kMovableOffsets[i]) {
      Caption = kMovableNames[nameBlock(FLanguage)][i];
      return true;
    }
  return false;
}

// ---- navigation ------------------------------------------------------------------------

void TMiniCal::MonthStep(int32_t N) {
  auto [y, m, d] = DecodeParts(FDate);
  // Example: from 31 January 2023 with N = 1, the last day 31 January + 1 is 1 February, and
  // min(31, 28) gives 28 February. With N = -1, 1 January - 1 is 31 December 2022, and the day
  // stays 31.
  const TDateTime moved = EncodeParts(y, m, N <= 0 ? 1 : DaysOfMonth(y, m)) + double(N);
  auto [ny, nm, nd] = DecodeParts(moved);
  SetDate(EncodeParts(ny, nm, std::min(d, DaysOfMonth(ny, nm))));
}

void TMiniCal::PrevYear() { yearStep(-1); }
void TMiniCal::NextYear() { yearStep(1); }

void TMiniCal::yearStep(int32_t N) {
  // 29 February exists only in leap years.
  auto [y, m, d] = DecodeParts(FDate);
  // Done before SetYear, which would otherwise encode 29 February in the neighbouring common year
  // and throw.
  if (m == 2 && d == 29)
    SetDay(28);
  SetYear(y + N);
}

void TMiniCal::LastDayOfMonth() { SetDay(monthLength()); }

void TMiniCal::UpdateCal() {
  auto [y, m, d] = DecodeParts(FDate);
  // Column of day 1 is w (w = 0: column 7).
  const int32_t w = (DayOfTheWeek(EncodeParts(y, m, 1)) - int32_t(F1stDayWeek) + 7) % 7;
  // Day 1 lands in column 2 - FMonOfs: w = 3 gives FMonOfs = -1, and w = 0 gives -5, placing day 1
  // in column 7 of row 2.
  FMonOfs = w == 0 ? -5 : 2 - w;
  // k counts cells from column 1 of row 2 and is never negative, since FMonOfs is at most 1.
  // Example: March 2024 with Monday first has w = 5 and FMonOfs = -3, so day 31 gives k = 34,
  // column 7, row 6.
  const int32_t k = d - FMonOfs;
  FocusCell(k % 7 + 1, k / 7 + 2, false, false);
  if (FShowHDayHint) {
    std::string caption;
    // With IndicateHolidays off, the hint stays empty even on a holiday.
    if (FIndicateHolid && CheckHoliday(y, m, d, caption))
      SetHint(caption);
    else
      SetHint(std::string());
  }
  Invalidate();
}

void TMiniCal::Changed() {
  if (OnChange)
    OnChange(this);
}

} // namespace zyr
