// TMiniCal: a small month calendar on an owner-drawn grid of 8 x 8 cells.
//
//   row 0      "#" (covering rows 0 and 1 of column 0), "<<", "<",
//              the month caption across columns 3..5, ">", ">>"
//   row 1      the short weekday names, starting with FirstDayOfWeek
//   rows 2..7  the ISO week number in column 0, then seven day numbers
//
// Days of the neighbouring months fill the first and last rows in grey. The
// selected day, today and holidays are marked; holidays are eight fixed
// feasts, six feasts that move with Easter and any dates the host program
// adds. Month, weekday and holiday names follow Language.
//
// Column c (1..7) of row r (2..7) shows day d = 7 (r - 2) + MonOfs + c - 1
// of the shown month, where MonOfs (-5..1) is the day in column 1 of row 2:
// d < 1 belongs to the previous month, d beyond the month's length to the
// next one. The shown month is always the month of Date.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

class TIntMatrix;

inline namespace minical_enums {
Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)

enum TDayOfWeek : uint8_t { dwMon, dwTue, dwWed, dwThu, dwFri, dwSat, dwSun };
Q_ENUM_NS(TDayOfWeek)

} // namespace minical_enums
// Background colours of the day cells, indexed by TDayOfWeek.
using TDayColors = std::array<TColor, 7>;

// Easter Sunday of the Gregorian calendar in Year: Month is 3 or 4.
ZYRWIDGETS_EXPORT void CalcEasterSunday(int32_t Year, int32_t &Day, int32_t &Month);

class ZYRWIDGETS_EXPORT TMiniCal : public TCustomDrawGrid {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, AutoSwitch, true)
  ZYR_PROP_DEF(COLOR, ColorActiveMonth, 0x000000)
  ZYR_PROP_DEF(COLOR, ColorInactiveMonth, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorWeekNoBg, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorWeekNoFg, 0x000000)
  ZYR_PROP_DEF(COLOR, ColorDayIdBg, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorDayIdFg, 0x000000)
  ZYR_PROP_DEF(COLOR, ColorSelectedBg, 0xD0A040)
  ZYR_PROP_DEF(COLOR, ColorSelectedFg, 0xFFFFFF)
  ZYR_PROP_DEF(COLOR, ColorHolidayBg, 0x9BD8F1)
  ZYR_PROP_DEF(COLOR, ColorHolidayFg, 0x0000C0)
  ZYR_PROP_DEF(COLOR, ColorToday, 0x0000FF)
  // Day, Month and Year are always stored; read from a form they are
  // joined into the date once all are read (Loaded).
  ZYR_PROP(INT, Day)
  ZYR_PROP_ENUM_DEF(FirstDayOfWeek, zyr::minical_enums::TDayOfWeek, dwMon)
  ZYR_PROP_DEF(BOOL, IndicateHolidays, true)
  ZYR_PROP_ENUM_DEF(Language, zyr::zyrbase_enums::TLanguage, lgEnglish)
  ZYR_PROP_DEF(BOOL, MarkToday, true)
  ZYR_PROP(INT, Month)
  ZYR_PROP_DEF(BOOL, ShowHolidayHint, true)
  ZYR_PROP_DEF(BOOL, ShowMonthShort, true)
  ZYR_PROP_DEF(BOOL, ShowMovableHolidays, true)
  ZYR_PROP(INT, Year)
  ZYR_PROP_DEF(BOOL, Ctl3D, true)

public:
  // The year of a holiday that recurs every year.
  static constexpr int32_t RepeatYear = -99999;

  // 300 x 180 pixels showing the current month; the eight fixed holidays
  // in English.
  explicit TMiniCal(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TMiniCal)
  ~TMiniCal() override;
  // Inherited, then the date from the Year, Month and Day read (a day
  // beyond the month's length becomes its last day).
  void Loaded() override;

  // ---- date ----
  // The selected date (its time of day is kept until a part is set). A
  // value outside 0001-01-01 .. 9999-12-31 raises EConvertError and
  // changes nothing.
  TDateTime Date() const { return FDate; }
  void SetDate(TDateTime Value);
  // Each setter takes a year of at least 1, a month 1..12, a day 1..length
  // of the shown month; another value keeps the old part. The date is then
  // built again from year, month and day (time of day 0), the calendar
  // updated and OnChange fired, also when the value was refused. A date
  // that does not exist (31 April, 29 February of a common year, a year
  // above 9999) raises EConvertError and changes nothing.
  int32_t Year() const;
  void SetYear(int32_t Value);
  int32_t Month() const;
  void SetMonth(int32_t Value);
  int32_t Day() const;
  void SetDay(int32_t Value);

  // ---- layout and look ----
  TDayOfWeek FirstDayOfWeek() const { return F1stDayWeek; }
  void SetFirstDayOfWeek(TDayOfWeek Value);
  TLanguage Language() const { return FLanguage; }
  // Also replaces the holiday list by the eight fixed holidays named in the
  // new language (English for lgUnknown); holidays added before are lost.
  void SetLanguage(TLanguage Value);
  // Short (default) or long month name in the caption.
  bool ShowMonthShort() const { return FMonthShort; }
  void SetShowMonthShort(bool Value);
  bool MarkToday() const { return FMarkToday; }
  void SetMarkToday(bool Value);
  // False: no holiday is marked and no holiday hint is set.
  bool IndicateHolidays() const { return FIndicateHolid; }
  void SetIndicateHolidays(bool Value);
  bool ShowMovableHolidays() const { return FShowMovHdays; }
  void SetShowMovableHolidays(bool Value);
  // True: Hint shows the caption of the selected holiday (and ShowHint is
  // switched on). Setting it clears Hint.
  bool ShowHolidayHint() const { return FShowHDayHint; }
  void SetShowHolidayHint(bool Value);
  // True: a click on a grey day of a neighbouring month selects that day.
  bool AutoSwitch() const { return FAutoSwitch; }
  void SetAutoSwitch(bool Value) { FAutoSwitch = Value; }
  // Raised 3D frames around the navigation buttons and the caption.
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);

  // ---- colours ----
  TColor ColorActiveMonth() const { return FColorActMon; }
  void SetColorActiveMonth(TColor Value);
  TColor ColorInactiveMonth() const { return FColorInactMon; }
  void SetColorInactiveMonth(TColor Value);
  TColor ColorWeekNoBg() const { return FColorWknBg; }
  void SetColorWeekNoBg(TColor Value);
  TColor ColorWeekNoFg() const { return FColorWknFg; }
  void SetColorWeekNoFg(TColor Value);
  TColor ColorDayIdBg() const { return FColorDayIdBg; }
  void SetColorDayIdBg(TColor Value);
  TColor ColorDayIdFg() const { return FColorDayIdFg; }
  void SetColorDayIdFg(TColor Value);
  TColor ColorSelectedBg() const { return FColorSelBg; }
  void SetColorSelectedBg(TColor Value);
  TColor ColorSelectedFg() const { return FColorSelFg; }
  void SetColorSelectedFg(TColor Value);
  TColor ColorHolidayBg() const { return FColorHdayBg; }
  void SetColorHolidayBg(TColor Value);
  TColor ColorHolidayFg() const { return FColorHdayFg; }
  void SetColorHolidayFg(TColor Value);
  TColor ColorToday() const { return FColorToday; }
  void SetColorToday(TColor Value);
  // Background of the day cells per weekday; 0 for a value outside
  // dwMon..dwSun, where setting is ignored.
  TColor DayColors(TDayOfWeek Index) const { return GetDayColors(Index); }
  TColor GetDayColors(TDayOfWeek Index) const;
  void SetDayColors(TDayOfWeek Index, TColor Value);

  // ---- holidays ----
  // Rows of the holiday list.
  int32_t NumHolidays() const;
  // Appends a holiday; no check of the values (a row that names no real
  // date never matches).
  void AddHoliday(int32_t ADay, int32_t AMonth, int32_t AYear, const std::string &Caption);
  // A holiday on that day of every year.
  void AddRepeatHoliday(int32_t ADay, int32_t AMonth, const std::string &Caption);
  // Empties the list, the fixed holidays included.
  void ClearHolidayList();
  // Holiday HDIndex (1..NumHolidays); AYear is RepeatYear for a yearly
  // one. False, leaving the outputs alone, outside that range.
  bool RetrieveHoliday(int32_t HDIndex, int32_t &ADay, int32_t &AMonth, int32_t &AYear,
                       bool &IsRepeatHDay, std::string &Description) const;
  // Whether the date is a holiday: the first matching row of the list, else
  // (with ShowMovableHolidays, March to June only) a feast that moves with
  // Easter. Caption gets its name ("" when none).
  bool CheckHoliday(int32_t AYear, int32_t AMonth, int32_t ADay, std::string &Caption) const;

  // ---- navigation ----
  // The same day N days after the first (N <= 0) or last (N > 0) day of
  // the shown month, or that month's last day when it is shorter: N = -1
  // and 1 step by one month.
  void MonthStep(int32_t N);
  void PrevMonth() { MonthStep(-1); }
  void NextMonth() { MonthStep(1); }
  // 29 February first becomes 28 February; each of the two steps fires
  // OnChange.
  void PrevYear();
  void NextYear();
  // Selects the last day of the shown month.
  void LastDayOfMonth();

  // Recomputes the layout of the month, moves the grid's current cell to the
  // selected day (neither scrolling nor extending a selection), sets the
  // holiday hint and repaints.
  void UpdateCal();
  // Fires OnChange.
  virtual void Changed();

  // The calendar has a single border: with Ctl3D a sunken edge of two
  // lines, else one dark line. The cells lie inside it, and the client
  // area with them (its (0, 0) is the first pixel inside the border).
  TRect ClientRect() const override;

  // Raised frame inside Rect (Right and Bottom are drawn on) when Ctl3D is
  // on.
  void DrawBtnFrame(TCanvas *ACanvas, const TRect &Rect);

  TNotifyEvent OnChange;

protected:
  void DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Does nothing: the grid's own release handling does not run.
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Seven equal columns (rows); column 0 (row 0) takes what is left.
  void Resize() override;
  void Paint() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

private:
  void fillFixedHolidays();
  void setDateParts(int32_t AYear, int32_t AMonth, int32_t ADay);
  // While a form is read: the parts given so far (0: not given). One by
  // one, a stored 31 January or 29 February 2024 could meet a shown month
  // that cannot hold it.
  bool loading() const { return ComponentState().Contains(csLoading); }
  int32_t FLoadYear = 0;
  int32_t FLoadMonth = 0;
  int32_t FLoadDay = 0;
  void yearStep(int32_t N);
  void drawCentred(const TRect &R, const std::string &Text);
  void drawButton(TRect R, const std::string &Text);
  int32_t monthLength() const;
  int32_t borderWidth() const { return FCtl3D ? 2 : 1; }
  void layoutCells();
  void drawBorder(TCanvas *C);

  TDateTime FDate = 0;
  TLanguage FLanguage = lgEnglish;
  TDayOfWeek F1stDayWeek = dwMon;
  TDayColors FDayColors{};
  int32_t FMonOfs = 1;
  std::unique_ptr<TIntMatrix> FHDayList;
  std::unique_ptr<TStringList> FHDayCaptions;
  bool FAutoSwitch = true;
  TColor FColorActMon = 0x000000;
  TColor FColorInactMon = 0xC0C0C0;
  TColor FColorWknBg = 0xC0C0C0;
  TColor FColorWknFg = 0x000000;
  TColor FColorDayIdBg = 0xC0C0C0;
  TColor FColorDayIdFg = 0x000000;
  TColor FColorSelBg = 0xD0A040;
  TColor FColorSelFg = 0xFFFFFF;
  TColor FColorHdayBg = 0x9BD8F1;
  TColor FColorHdayFg = 0x0000C0;
  TColor FColorToday = 0x0000FF;
  bool FShowHDayHint = true;
  bool FIndicateHolid = true;
  bool FShowMovHdays = true;
  bool FMarkToday = true;
  bool FMonthShort = true;
  bool FCtl3D = true;
};

} // namespace zyr
