// The mini calendar: Easter dates, the month's layout, holidays, input by
// mouse and the navigation buttons, and what the cells show, read back from
// the pixels. A test clock fixes "today" at 15 May 2024, noon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_DateUtils.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "tests/support/qt_host.h"
#include "widgets/ZYR_MiniCal.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Text colours that no other part of the calendar uses.
constexpr TColor kActive = 0xFF0000;   // blue
constexpr TColor kInactive = 0x00FF00; // green

TDateTime date(int y, int m, int d) { return EncodeDate(uint16_t(y), uint16_t(m), uint16_t(d)); }

std::string ymd(TDateTime dt) {
  uint16_t y, m, d;
  DecodeDate(dt, y, m, d);
  return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

struct MiniCalFixture : ::testing::Test {
  const TDateTime Today = date(2024, 5, 15) + 0.5;
  std::unique_ptr<TTestClock> Clock = std::make_unique<TTestClock>(Today);
  std::unique_ptr<TForm> Form;
  TMiniCal *Cal = nullptr;
  int Changes = 0;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Cal = new TMiniCal(Form.get());
    Cal->SetParent(Form.get());
    Cal->SetLeft(10);
    Cal->SetTop(10);
    Cal->OnChange = [this](TObject *Sender) {
      EXPECT_EQ(Sender, Cal);
      ++Changes;
    };
  }
  void TearDown() override { Form.reset(); }

  // Shows the day and forgets the change it caused.
  void show(int y, int m, int d, double time = 0) {
    Cal->SetDate(date(y, m, d) + time);
    Changes = 0;
  }
  // The cell's rectangle on the control: its client rectangle moved by the
  // border (two lines with Ctl3D, else one).
  TRect cellRect(int c, int r) const {
    const int b = Cal->Ctl3D() ? 2 : 1;
    TRect R = Cal->CellRect(c, r);
    return TRect(R.Left + b, R.Top + b, R.Right + b, R.Bottom + b);
  }
  TPoint centre(int c, int r) const {
    const TRect R = cellRect(c, r);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  void click(int c, int r) {
    const TPoint p = centre(c, r);
    SendClick(Cal, p.X, p.Y);
  }
  // The pixels of the calendar.
  TColor px(TBitmap &shot, int x, int y) { return shot.Canvas()->Pixels(x, y); }
  // What the calendar shows now; each picture lives until the test ends.
  TBitmap *snap() {
    Shots.push_back(std::make_unique<TBitmap>());
    ControlImage(Cal, *Shots.back());
    return Shots.back().get();
  }
  // Whether any pixel inside R has the colour.
  bool has(const TRect &R, TColor c) {
    TBitmap *s = snap();
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x)
        if (px(*s, x, y) == c)
          return true;
    return false;
  }
  // Background of a cell: its top-left pixel inside the grid lines.
  TColor background(int c, int r) {
    const TRect R = cellRect(c, r);
    return px(*snap(), R.Left + 1, R.Top + 1);
  }
  // Whether R (less a margin of Margin pixels) shows exactly Text centred
  // in R, as the canvas writes it in the calendar's font.
  bool shows(const TRect &R, const std::string &Text, TColor Bg, TColor Fg, int Margin = 2) {
    TBitmap *s = snap();
    TBitmap ref;
    ref.SetSize(R.Width(), R.Height());
    TCanvas *k = ref.Canvas();
    k->SetFont(Cal->Font());
    k->Font()->SetColor(Fg);
    k->Brush()->SetStyle(bsSolid);
    k->Brush()->SetColor(Bg);
    const int w = R.Width(), h = R.Height();
    k->TextRect(TRect(0, 0, w, h), (w - k->TextWidth(Text)) / 2, (h - k->TextHeight(Text)) / 2,
                Text);
    for (int y = Margin; y < h - Margin; ++y)
      for (int x = Margin; x < w - Margin; ++x)
        if (px(*s, R.Left + x, R.Top + y) != k->Pixels(x, y))
          return false;
    return true;
  }
  bool showsCell(int c, int r, const std::string &Text, TColor Bg, TColor Fg) {
    return shows(cellRect(c, r), Text, Bg, Fg);
  }
  std::vector<std::unique_ptr<TBitmap>> Shots;
};

// ---- Easter ----------------------------------------------------------------------------

// Anonymous Gregorian computus (Meeus/Jones/Butcher), written apart from the
// library's routine.
void referenceEaster(int y, int &day, int &month) {
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  month = (h + l - 7 * m + 114) / 31;
  day = (h + l - 7 * m + 114) % 31 + 1;
}

TEST(CalcEasterSunday, KnownYears) {
  const struct {
    int Year, Day, Month;
  } cases[] = {{1818, 22, 3}, {2008, 23, 3}, {2024, 31, 3}, {2000, 23, 4}, {2025, 20, 4},
               {2038, 25, 4}, {1954, 18, 4}, {1981, 19, 4}, {2049, 18, 4}};
  for (const auto &c : cases) {
    int32_t d = 0, m = 0;
    CalcEasterSunday(c.Year, d, m);
    EXPECT_EQ(d, c.Day) << c.Year;
    EXPECT_EQ(m, c.Month) << c.Year;
  }
}

TEST(CalcEasterSunday, AgreesWithAnIndependentComputusAndFallsOnSunday) {
  for (int y = 1583; y <= 4999; ++y) {
    int32_t d = 0, m = 0;
    CalcEasterSunday(y, d, m);
    int rd = 0, rm = 0;
    referenceEaster(y, rd, rm);
    ASSERT_EQ(m, rm) << y;
    ASSERT_EQ(d, rd) << y;
    ASSERT_EQ(DayOfTheWeek(date(y, m, d)), 7) << y;
  }
}

// ---- construction and settings ----------------------------------------------------------

TEST_F(MiniCalFixture, DefaultsAndLayout) {
  EXPECT_EQ(Cal->Width(), 300);
  EXPECT_EQ(Cal->Height(), 180);
  EXPECT_EQ(Cal->ColCount(), 8);
  EXPECT_EQ(Cal->RowCount(), 8);
  EXPECT_EQ(Cal->FixedCols(), 1);
  EXPECT_EQ(Cal->FixedRows(), 2);
  EXPECT_FALSE(Cal->DefaultDrawing());
  EXPECT_FALSE(Cal->Options().Contains(goRangeSelect));
  EXPECT_TRUE(Cal->Options().Contains(goDrawFocusSelected));
  EXPECT_DOUBLE_EQ(Cal->Date(), Today);
  EXPECT_EQ(Cal->Language(), lgEnglish);
  EXPECT_EQ(Cal->FirstDayOfWeek(), dwMon);
  EXPECT_EQ(Cal->NumHolidays(), 8);
  EXPECT_EQ(Cal->ColorSelectedBg(), TColor(0xD0A040));
  EXPECT_EQ(Cal->ColorHolidayBg(), TColor(0x9BD8F1));
  EXPECT_EQ(Cal->ColorHolidayFg(), TColor(0x0000C0));
  EXPECT_EQ(Cal->ColorToday(), TColor(0x0000FF));
  EXPECT_EQ(Cal->DayColors(dwWed), TColor(0xF8F8F8));
  EXPECT_EQ(Cal->DayColors(dwSat), TColor(0xBBDDEE));
  EXPECT_EQ(Cal->DayColors(dwSun), TColor(0xCCEEFF));
  EXPECT_TRUE(Cal->AutoSwitch());

  // Seven equal columns and rows; column 0 and row 0 take what is left of
  // the client area inside the two-line border, so the cells fill it.
  for (const TSize size : {TSize{300, 180}, TSize{257, 203}, TSize{24, 14}}) {
    Cal->SetBounds(0, 0, size.cx, size.cy);
    int sumW = 0, sumH = 0;
    for (int i = 0; i < 8; ++i) {
      sumW += Cal->ColWidths(i) + Cal->GridLineWidth();
      sumH += Cal->RowHeights(i) + Cal->GridLineWidth();
      if (i >= 2) {
        EXPECT_EQ(Cal->ColWidths(i), Cal->ColWidths(1));
        EXPECT_EQ(Cal->RowHeights(i), Cal->RowHeights(1));
      }
    }
    EXPECT_EQ(Cal->ClientWidth(), size.cx - 4);
    EXPECT_EQ(Cal->ClientHeight(), size.cy - 4);
    EXPECT_EQ(Cal->ColWidths(1), (size.cx - 4 - 7) / 8);
    EXPECT_EQ(Cal->RowHeights(1), (size.cy - 4 - 7) / 8);
    EXPECT_EQ(sumW, size.cx - 4);
    EXPECT_EQ(sumH, size.cy - 4);
    EXPECT_EQ(Cal->LeftCol(), 1);
    EXPECT_EQ(Cal->TopRow(), 2);
  }
}

// ---- where day 1 goes ------------------------------------------------------------------

// The grid's current cell marks the selected day: on day 1 it tells the
// column of the month's first day.
TEST_F(MiniCalFixture, FirstDayColumnFollowsFirstDayOfWeek) {
  const struct {
    int Y, M;
    TDayOfWeek First;
    int Col; // column of day 1 in row 2
  } cases[] = {
      {2024, 1, dwMon, 1},  // starts on a Monday: no grey day before it
      {2023, 10, dwMon, 7}, // starts on a Sunday: six grey days before it
      {2023, 10, dwSun, 1}, {2024, 5, dwMon, 3}, {2024, 5, dwSun, 4},
      {2024, 5, dwWed, 1},  {2024, 5, dwThu, 7}, {2024, 2, dwSat, 6},
  };
  for (const auto &c : cases) {
    Cal->SetFirstDayOfWeek(c.First);
    show(c.Y, c.M, 1);
    EXPECT_EQ(Cal->Col(), c.Col) << c.Y << "-" << c.M << " first " << int(c.First);
    EXPECT_EQ(Cal->Row(), 2);
    // The last day lies where the layout puts it.
    Cal->LastDayOfMonth();
    const int k = Cal->Day() + c.Col - 2; // cells after column 1 of row 2
    EXPECT_EQ(Cal->Col(), k % 7 + 1);
    EXPECT_EQ(Cal->Row(), k / 7 + 2);
  }
}

TEST_F(MiniCalFixture, GreyDaysFillTheRowsAroundTheMonth) {
  Cal->SetColorActiveMonth(kActive);
  Cal->SetColorInactiveMonth(kInactive);
  Cal->SetIndicateHolidays(false);
  // October 2023 starts on a Sunday: 25..30 September before day 1 in
  // column 7; 31 October in column 2 of row 7, then 1..5 November.
  show(2023, 10, 15);
  for (int c = 1; c <= 7; ++c) {
    const TRect R = cellRect(c, 2);
    EXPECT_EQ(has(R, kInactive), c <= 6) << c;
    EXPECT_EQ(has(R, kActive), c == 7) << c;
  }
  EXPECT_TRUE(showsCell(1, 2, "25", 0xF8F8F8, kInactive));
  EXPECT_TRUE(showsCell(6, 2, "30", 0xBBDDEE, kInactive));
  EXPECT_FALSE(showsCell(6, 2, "29", 0xBBDDEE, kInactive)); // the comparison can fail
  EXPECT_TRUE(showsCell(7, 2, "1", 0xCCEEFF, kActive));
  EXPECT_TRUE(showsCell(2, 7, "31", 0xF8F8F8, kActive));
  EXPECT_TRUE(showsCell(3, 7, "1", 0xF8F8F8, kInactive));
  EXPECT_TRUE(showsCell(7, 7, "5", 0xCCEEFF, kInactive));
  // The grey days before 1 January are December's.
  show(2021, 1, 20);
  EXPECT_TRUE(showsCell(1, 2, "28", 0xF8F8F8, kInactive));
  EXPECT_TRUE(showsCell(4, 2, "31", 0xF8F8F8, kInactive));
}

TEST_F(MiniCalFixture, WeekdayRowAndDayColoursFollowFirstDayOfWeek) {
  Cal->SetIndicateHolidays(false);
  show(2024, 5, 28);
  const TColor idBg = Cal->ColorDayIdBg(), idFg = Cal->ColorDayIdFg();
  const char *week[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int first : {int(dwMon), int(dwSun), int(dwThu)}) {
    Cal->SetFirstDayOfWeek(TDayOfWeek(first));
    for (int c = 1; c <= 7; ++c) {
      const int wd = (first + c - 1) % 7;
      EXPECT_TRUE(showsCell(c, 1, week[wd], idBg, idFg)) << first << " col " << c;
      // Row 3 holds no selected day and no holiday.
      EXPECT_EQ(background(c, 3), Cal->DayColors(TDayOfWeek(wd))) << first << " col " << c;
    }
  }
  EXPECT_FALSE(showsCell(1, 1, "Mon", idBg, idFg)); // Thursday first now
  Cal->SetDayColors(dwFri, 0x123456);
  Cal->SetFirstDayOfWeek(dwMon);
  EXPECT_EQ(background(5, 3), TColor(0x123456));
}

TEST_F(MiniCalFixture, WeekNumbersAreIsoWeeks) {
  // 1 January 2021 is a Friday in week 53 of 2020.
  show(2021, 1, 10);
  const int weeks[] = {53, 1, 2, 3, 4, 5};
  for (int r = 2; r <= 7; ++r)
    EXPECT_TRUE(showsCell(0, r, std::to_string(weeks[r - 2]), Cal->ColorWeekNoBg(),
                          Cal->ColorWeekNoFg()))
        << r;
  // The week of the first day of each row, also across the year's end.
  show(2024, 12, 10);
  const int dec[] = {48, 49, 50, 51, 52, 1};
  for (int r = 2; r <= 7; ++r)
    EXPECT_TRUE(showsCell(0, r, std::to_string(dec[r - 2]), Cal->ColorWeekNoBg(),
                          Cal->ColorWeekNoFg()))
        << r;
}

// ---- holidays --------------------------------------------------------------------------

TEST_F(MiniCalFixture, MovableFeastsOf2024) {
  // Easter 2024 is 31 March.
  const struct {
    int M, D;
    const char *Name;
  } feasts[] = {{3, 31, "Easter Day"}, {4, 1, "Easter Monday"}, {5, 9, "Ascension Day"},
                {5, 19, "Pentecost"},  {5, 20, "Whit Monday"},  {5, 30, "Corpus Christi"}};
  for (const auto &f : feasts) {
    std::string caption = "old";
    EXPECT_TRUE(Cal->CheckHoliday(2024, f.M, f.D, caption)) << f.Name;
    EXPECT_EQ(caption, f.Name);
  }
  std::string caption = "old";
  EXPECT_FALSE(Cal->CheckHoliday(2024, 4, 2, caption));
  EXPECT_EQ(caption, "");
  EXPECT_FALSE(Cal->CheckHoliday(2025, 4, 1, caption)); // Easter 2025 is 20 April
  EXPECT_TRUE(Cal->CheckHoliday(2025, 4, 21, caption));
  EXPECT_EQ(caption, "Easter Monday");
  Cal->SetShowMovableHolidays(false);
  EXPECT_FALSE(Cal->CheckHoliday(2024, 5, 20, caption));
  EXPECT_TRUE(Cal->CheckHoliday(2024, 5, 1, caption)); // the list still counts
  EXPECT_EQ(caption, "Labor Day");
}

TEST_F(MiniCalFixture, MovableFeastsOnlyFromMarchToJune) {
  Cal->ClearHolidayList();
  int found[13] = {};
  for (int y = 1900; y <= 2100; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= DaysInAMonth(uint16_t(y), uint16_t(m)); ++d) {
        std::string caption;
        if (Cal->CheckHoliday(y, m, d, caption))
          ++found[m];
      }
  EXPECT_EQ(found[3] + found[4] + found[5] + found[6], 6 * 201);
  for (int m : {1, 2, 7, 8, 9, 10, 11, 12})
    EXPECT_EQ(found[m], 0) << m;
}

TEST_F(MiniCalFixture, TheListComesBeforeMovableFeastsAndRepeatsYearly) {
  Cal->AddHoliday(1, 4, 2024, "Spring Fair");
  Cal->AddRepeatHoliday(3, 10, "Unity Day");
  EXPECT_EQ(Cal->NumHolidays(), 10);
  std::string caption;
  EXPECT_TRUE(Cal->CheckHoliday(2024, 4, 1, caption));
  EXPECT_EQ(caption, "Spring Fair"); // not "Easter Monday"
  EXPECT_FALSE(Cal->CheckHoliday(2023, 4, 1, caption));
  for (int y : {1, 1990, 2024, 9999}) {
    EXPECT_TRUE(Cal->CheckHoliday(y, 10, 3, caption)) << y;
    EXPECT_EQ(caption, "Unity Day");
  }
  // The first matching row wins.
  Cal->AddRepeatHoliday(25, 12, "Second Christmas entry");
  EXPECT_TRUE(Cal->CheckHoliday(2030, 12, 25, caption));
  EXPECT_EQ(caption, "Christmas Day");
  // Rows naming no real date are kept and never match.
  Cal->AddHoliday(31, 2, 2024, "Nowhere");
  Cal->AddHoliday(-7, 99, 2024, "Nowhere either");
  EXPECT_EQ(Cal->NumHolidays(), 13);
  Cal->ClearHolidayList();
  EXPECT_EQ(Cal->NumHolidays(), 0);
  EXPECT_FALSE(Cal->CheckHoliday(2024, 12, 25, caption));
  EXPECT_TRUE(Cal->CheckHoliday(2024, 3, 31, caption)); // Easter still moves
  Cal->AddRepeatHoliday(24, 12, "Eve");
  EXPECT_EQ(Cal->NumHolidays(), 1);
  EXPECT_TRUE(Cal->CheckHoliday(2024, 12, 24, caption));
  EXPECT_EQ(caption, "Eve");
}

TEST_F(MiniCalFixture, RetrieveHoliday) {
  Cal->AddHoliday(14, 7, 2025, "Fireworks");
  int32_t d = -1, m = -1, y = -1;
  bool repeat = false;
  std::string text;
  ASSERT_TRUE(Cal->RetrieveHoliday(1, d, m, y, repeat, text));
  EXPECT_EQ(d, 25);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(y, TMiniCal::RepeatYear);
  EXPECT_TRUE(repeat);
  EXPECT_EQ(text, "Christmas Day");
  ASSERT_TRUE(Cal->RetrieveHoliday(9, d, m, y, repeat, text));
  EXPECT_EQ(d, 14);
  EXPECT_EQ(m, 7);
  EXPECT_EQ(y, 2025);
  EXPECT_FALSE(repeat);
  EXPECT_EQ(text, "Fireworks");
  for (int bad : {0, -1, 10, 1000}) {
    int32_t bd = -5, bm = -6, by = -7;
    bool br = true;
    std::string bt = "untouched";
    EXPECT_FALSE(Cal->RetrieveHoliday(bad, bd, bm, by, br, bt)) << bad;
    EXPECT_EQ(bd, -5);
    EXPECT_EQ(bm, -6);
    EXPECT_EQ(by, -7);
    EXPECT_TRUE(br);
    EXPECT_EQ(bt, "untouched");
  }
}

TEST_F(MiniCalFixture, LanguageGivesTheEightFixedHolidaysInThatLanguage) {
  const struct {
    TLanguage Lang;
    const char *NewYear, *Assumption, *WhitMonday;
  } cases[] = {
      {lgGerman, "Neujahr", "Mariä Himmelfahrt", "Pfingstmontag"},
      {lgFrench, "Jour de l'An", "Assomption", "Lundi de Pentecôte"},
      {lgSpanish, "Año Nuevo", "Asunción de la Virgen", "Lunes de Pentecostés"},
      {lgUnknown, "New Year's Day", "Assumption of Mary", "Whit Monday"},
      {lgEnglish, "New Year's Day", "Assumption of Mary", "Whit Monday"},
  };
  for (const auto &c : cases) {
    Cal->AddRepeatHoliday(2, 2, "Host holiday");
    Cal->SetLanguage(c.Lang);
    EXPECT_EQ(Cal->NumHolidays(), 8) << int(c.Lang);
    std::string caption;
    EXPECT_FALSE(Cal->CheckHoliday(2024, 2, 2, caption)); // dropped
    EXPECT_TRUE(Cal->CheckHoliday(2024, 1, 1, caption));
    EXPECT_EQ(caption, c.NewYear);
    EXPECT_TRUE(Cal->CheckHoliday(2024, 8, 15, caption));
    EXPECT_EQ(caption, c.Assumption);
    EXPECT_TRUE(Cal->CheckHoliday(2024, 5, 20, caption));
    EXPECT_EQ(caption, c.WhitMonday);
    // Same dates in the same rows in every language.
    int32_t d, m, y;
    bool repeat;
    std::string text;
    ASSERT_TRUE(Cal->RetrieveHoliday(8, d, m, y, repeat, text));
    EXPECT_EQ(d, 1);
    EXPECT_EQ(m, 5);
    EXPECT_TRUE(repeat);
  }
}

TEST_F(MiniCalFixture, HintFollowsTheSelectedHoliday) {
  show(2024, 12, 25);
  EXPECT_EQ(Cal->Hint(), "Christmas Day");
  Cal->SetDay(27);
  EXPECT_EQ(Cal->Hint(), "");
  Cal->SetDate(date(2024, 5, 9));
  EXPECT_EQ(Cal->Hint(), "Ascension Day");
  Cal->SetLanguage(lgGerman);
  EXPECT_EQ(Cal->Hint(), "Christi Himmelfahrt");
  Cal->SetIndicateHolidays(false);
  EXPECT_EQ(Cal->Hint(), "");
  Cal->SetIndicateHolidays(true);
  EXPECT_EQ(Cal->Hint(), "Christi Himmelfahrt");
  // Without holiday hints the hint is the host's.
  Cal->SetShowHolidayHint(false);
  EXPECT_EQ(Cal->Hint(), "");
  Cal->SetHint("host text");
  Cal->SetDate(date(2024, 12, 25));
  EXPECT_EQ(Cal->Hint(), "host text");
  Cal->SetShowHint(false);
  Cal->SetShowHolidayHint(true);
  EXPECT_TRUE(Cal->ShowHint());
  EXPECT_EQ(Cal->Hint(), "Christtag");
}

// ---- dates and navigation ---------------------------------------------------------------

TEST_F(MiniCalFixture, RefusedPartsKeepTheDateAndStillFireOnChange) {
  const struct {
    const char *What;
    void (TMiniCal::*Set)(int32_t);
    int32_t Value;
  } cases[] = {{"month 0", &TMiniCal::SetMonth, 0},  {"month 13", &TMiniCal::SetMonth, 13},
               {"day 0", &TMiniCal::SetDay, 0},      {"day 30 of February", &TMiniCal::SetDay, 30},
               {"day -1", &TMiniCal::SetDay, -1},    {"year 0", &TMiniCal::SetYear, 0},
               {"year -3", &TMiniCal::SetYear, -3}};
  for (const auto &c : cases) {
    show(2024, 2, 10, 0.25);
    (Cal->*c.Set)(c.Value);
    EXPECT_EQ(ymd(Cal->Date()), "2024-2-10") << c.What;
    EXPECT_DOUBLE_EQ(Cal->Date(), date(2024, 2, 10)) << c.What; // time of day dropped
    EXPECT_EQ(Changes, 1) << c.What;
  }
  show(2024, 2, 10);
  Cal->SetMonth(7);
  Cal->SetDay(31);
  Cal->SetYear(1999);
  EXPECT_EQ(ymd(Cal->Date()), "1999-7-31");
  EXPECT_EQ(Changes, 3);
}

TEST_F(MiniCalFixture, DatesThatDoNotExistRaiseAndChangeNothing) {
  const struct {
    int Y, M, D;
    void (TMiniCal::*Set)(int32_t);
    int32_t Value;
  } cases[] = {{2024, 3, 31, &TMiniCal::SetMonth, 4},
               {2024, 2, 29, &TMiniCal::SetYear, 2023},
               {2024, 5, 15, &TMiniCal::SetYear, 10000},
               {2024, 5, 15, &TMiniCal::SetYear, 65537}};
  for (const auto &c : cases) {
    show(c.Y, c.M, c.D);
    const TDateTime before = Cal->Date();
    EXPECT_THROW((Cal->*c.Set)(c.Value), EConvertError) << c.Value;
    EXPECT_DOUBLE_EQ(Cal->Date(), before);
    EXPECT_EQ(Changes, 0);
  }
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), date(9999, 12, 31) + 1.0,
                     date(1, 1, 1) - 1.0, 1e300}) {
    EXPECT_THROW(Cal->SetDate(bad), EConvertError);
    EXPECT_EQ(Changes, 0);
  }
  show(1, 1, 10);
  EXPECT_THROW(Cal->PrevMonth(), EConvertError);
  EXPECT_EQ(ymd(Cal->Date()), "1-1-10");
}

TEST_F(MiniCalFixture, MonthStepKeepsTheDayOrTakesTheMonthsLast) {
  const struct {
    int Y, M, D, N;
    const char *Expected;
  } cases[] = {{2024, 1, 31, 1, "2024-2-29"},  {2024, 3, 31, -1, "2024-2-29"},
               {2023, 3, 31, -1, "2023-2-28"}, {2024, 12, 15, 1, "2025-1-15"},
               {2024, 1, 15, -1, "2023-12-15"}, {2024, 5, 15, 0, "2024-5-15"},
               {2024, 5, 15, 40, "2024-7-15"},  {2024, 5, 15, -40, "2024-3-15"},
               {2024, 5, 31, 1, "2024-6-30"}};
  for (const auto &c : cases) {
    show(c.Y, c.M, c.D);
    Cal->MonthStep(c.N);
    EXPECT_EQ(ymd(Cal->Date()), c.Expected) << c.Y << "-" << c.M << "-" << c.D << " " << c.N;
    EXPECT_EQ(Changes, 1);
  }
}

TEST_F(MiniCalFixture, YearStepsFromLeapDay) {
  show(2024, 2, 29);
  Cal->NextYear();
  EXPECT_EQ(ymd(Cal->Date()), "2025-2-28");
  EXPECT_EQ(Changes, 2);
  show(2024, 2, 29);
  Cal->PrevYear();
  EXPECT_EQ(ymd(Cal->Date()), "2023-2-28");
  EXPECT_EQ(Changes, 2);
  show(2024, 2, 28);
  Cal->NextYear();
  EXPECT_EQ(ymd(Cal->Date()), "2025-2-28");
  EXPECT_EQ(Changes, 1);
  show(2024, 4, 10);
  Cal->LastDayOfMonth();
  EXPECT_EQ(ymd(Cal->Date()), "2024-4-30");
}

TEST_F(MiniCalFixture, FirstDayOfWeekAndDayColorsEvents) {
  Cal->SetFirstDayOfWeek(dwMon); // unchanged
  EXPECT_EQ(Changes, 0);
  Cal->SetFirstDayOfWeek(dwSun);
  EXPECT_EQ(Changes, 1);
  Cal->SetFirstDayOfWeek(TDayOfWeek(9)); // not a weekday
  EXPECT_EQ(Cal->FirstDayOfWeek(), dwSun);
  EXPECT_EQ(Cal->GetDayColors(dwSat), TColor(0xBBDDEE));
  EXPECT_EQ(Cal->DayColors(TDayOfWeek(7)), TColor(0));
  EXPECT_EQ(Changes, 1);
  Cal->SetDayColors(dwSat, 0x00AA00);
  EXPECT_EQ(Cal->DayColors(dwSat), TColor(0x00AA00));
  EXPECT_EQ(Changes, 2);
  Cal->SetDayColors(TDayOfWeek(7), 0x00AA00);
  EXPECT_EQ(Changes, 2);
}

// ---- mouse -----------------------------------------------------------------------------

TEST_F(MiniCalFixture, ClickOnAGreyDaySwitchesMonthOnlyWithAutoSwitch) {
  // January 2024 starts on a Monday: the 31st is in column 3 of row 6,
  // followed by the grey 1, 2 and 3 February.
  show(2024, 1, 31);
  ASSERT_EQ(Cal->Col(), 3);
  ASSERT_EQ(Cal->Row(), 6);
  Cal->SetAutoSwitch(false);
  click(6, 6);
  EXPECT_EQ(ymd(Cal->Date()), "2024-1-31");
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Cal->Col(), 3); // back on the selected day
  EXPECT_EQ(Cal->Row(), 6);

  Cal->SetAutoSwitch(true);
  click(6, 6);
  EXPECT_EQ(ymd(Cal->Date()), "2024-2-3");
  EXPECT_EQ(Changes, 1);
  // February 2024 starts on a Thursday.
  EXPECT_EQ(Cal->Col(), 6);
  EXPECT_EQ(Cal->Row(), 2);

  // A grey day of the previous month, across the year's start.
  show(2024, 1, 10);
  Cal->SetFirstDayOfWeek(dwTue); // 1 January in column 7: 26..31 December before
  Changes = 0;
  click(1, 2);
  EXPECT_EQ(ymd(Cal->Date()), "2023-12-26");
  EXPECT_EQ(Changes, 1);

  // A day of the shown month.
  Cal->SetFirstDayOfWeek(dwMon);
  show(2024, 5, 15);
  click(5, 5); // May 2024 starts on a Wednesday: row 5, column 5 is the 24th
  EXPECT_EQ(ymd(Cal->Date()), "2024-5-24");
  EXPECT_EQ(Changes, 1);
  // The right button selects nothing.
  const TPoint p = centre(2, 3);
  SendClick(Cal, p.X, p.Y, mbRight);
  EXPECT_EQ(ymd(Cal->Date()), "2024-5-24");
}

TEST_F(MiniCalFixture, NavigationButtons) {
  const struct {
    int Col, Row;
    const char *Expected;
  } cases[] = {{1, 0, "2023-3-31"}, // "<<"
               {2, 0, "2024-2-29"}, // "<"
               {6, 0, "2024-4-30"}, // ">"
               {7, 0, "2025-3-31"}, // ">>"
               {0, 1, "2024-5-15"}, // "#"
               {0, 0, "2024-5-15"}, // the upper half of "#"
               {3, 0, "2024-3-31"}, // the caption
               {4, 0, "2024-3-31"},
               {5, 0, "2024-3-31"}};
  for (const auto &c : cases) {
    show(2024, 3, 31);
    click(c.Col, c.Row);
    EXPECT_EQ(ymd(Cal->Date()), c.Expected) << c.Col << "," << c.Row;
    EXPECT_EQ(Changes, c.Expected == std::string("2024-3-31") ? 0 : 1) << c.Col << "," << c.Row;
  }
  // "#" takes today's date and time.
  show(2024, 3, 31);
  click(0, 1);
  EXPECT_DOUBLE_EQ(Cal->Date(), Today);
  // Weekday names select nothing.
  show(2024, 3, 31);
  click(3, 1);
  EXPECT_EQ(ymd(Cal->Date()), "2024-3-31");
  EXPECT_EQ(Changes, 0);
}

TEST_F(MiniCalFixture, MouseUpEventIsNotFired) {
  int ups = 0, downs = 0;
  Cal->OnMouseUp = [&](TObject *, TMouseButton, TShiftState, int32_t, int32_t) { ++ups; };
  Cal->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int32_t, int32_t) { ++downs; };
  click(3, 4);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
}

// ---- pixels ----------------------------------------------------------------------------

TEST_F(MiniCalFixture, ButtonsCaptionAndFrames) {
  show(2024, 5, 20);
  const TColor face = ColorToRGB(clBtnFace);
  // The caption spans columns 3..5 of row 0.
  const TRect c3 = cellRect(3, 0), c5 = cellRect(5, 0);
  const TRect caption(c3.Left, c3.Top, c5.Right, c5.Bottom);
  EXPECT_TRUE(shows(caption, "May 2024", face, clBlack));
  Cal->SetShowMonthShort(false);
  Cal->SetLanguage(lgGerman);
  Cal->SetMonth(1);
  EXPECT_TRUE(shows(caption, "Jänner 2024", face, clBlack));
  EXPECT_FALSE(shows(caption, "Jan 2024", face, clBlack));
  // No grid line between the caption's columns.
  TBitmap *s = snap();
  EXPECT_EQ(px(*s, c3.Right, c3.Top + 3), face);
  EXPECT_EQ(px(*s, cellRect(4, 0).Right, c3.Top + 3), face);

  // "#" covers column 0 of rows 0 and 1.
  const TRect h0 = cellRect(0, 0), h1 = cellRect(0, 1);
  EXPECT_TRUE(shows(TRect(h1.Left, h0.Top, h1.Right, h1.Bottom), "#", face, clBlack));
  EXPECT_EQ(px(*s, h0.Left + 3, h0.Bottom), face);

  // The raised frame of "<": white and light grey inside at the top left,
  // grey and dark grey at the bottom right (on the grid lines).
  const TRect b = cellRect(2, 0);
  const int my = (b.Top + b.Bottom) / 2, mx = (b.Left + b.Right) / 2 + 8;
  EXPECT_EQ(px(*s, b.Left, my), TColor(0xFFFFFF));
  EXPECT_EQ(px(*s, mx, b.Top), TColor(0xFFFFFF));
  EXPECT_EQ(px(*s, b.Left + 1, my), TColor(0xE6E2E2));
  EXPECT_EQ(px(*s, mx, b.Top + 1), TColor(0xE6E2E2));
  EXPECT_EQ(px(*s, b.Right - 1, my), TColor(0x9CA0A5));
  EXPECT_EQ(px(*s, mx, b.Bottom - 1), TColor(0x9CA0A5));
  EXPECT_EQ(px(*s, b.Right, my), TColor(0x686868));
  EXPECT_EQ(px(*s, mx, b.Bottom), TColor(0x686868));
  EXPECT_EQ(px(*s, b.Left + 2, b.Top + 2), face);
  // Without Ctl3D the border is one line: the cell moves with it.
  Cal->SetCtl3D(false);
  s = snap();
  const TRect f = cellRect(2, 0);
  const int fy = (f.Top + f.Bottom) / 2;
  EXPECT_EQ(px(*s, f.Left, fy), face);
  EXPECT_EQ(px(*s, f.Right - 1, fy), face);
  EXPECT_TRUE(shows(f, "<", face, clBlack, 0));
}

TEST_F(MiniCalFixture, DayCellColours) {
  Cal->SetColorActiveMonth(kActive);
  Cal->SetColorInactiveMonth(kInactive);
  // May 2024 starts on a Wednesday. Selected: Whit Monday, the 20th
  // (column 1, row 5). Other holidays: Labour Day on the 1st (3, 2),
  // Ascension on the 9th (4, 3), Pentecost on the 19th (7, 4).
  show(2024, 5, 20);
  const TColor sel = Cal->ColorSelectedBg(), hol = Cal->ColorHolidayBg();
  const TColor mean = MeanColor(sel, hol);
  ASSERT_NE(mean, sel);
  ASSERT_NE(mean, hol);
  EXPECT_EQ(background(1, 5), mean);
  EXPECT_TRUE(showsCell(1, 5, "20", mean, Cal->ColorSelectedFg()));
  EXPECT_TRUE(showsCell(3, 2, "1", hol, Cal->ColorHolidayFg()));
  EXPECT_TRUE(showsCell(4, 3, "9", hol, Cal->ColorHolidayFg()));
  EXPECT_TRUE(showsCell(7, 4, "19", hol, Cal->ColorHolidayFg()));
  // Ordinary days in their weekday colours.
  EXPECT_TRUE(showsCell(2, 4, "14", 0xF8F8F8, kActive));
  EXPECT_TRUE(showsCell(6, 3, "11", 0xBBDDEE, kActive));
  EXPECT_TRUE(showsCell(7, 3, "12", 0xCCEEFF, kActive));
  // A selected ordinary day.
  Cal->SetDay(21);
  EXPECT_TRUE(showsCell(2, 5, "21", sel, Cal->ColorSelectedFg()));
  EXPECT_TRUE(showsCell(1, 5, "20", hol, Cal->ColorHolidayFg()));
  // Without holiday marks.
  Cal->SetIndicateHolidays(false);
  EXPECT_TRUE(showsCell(1, 5, "20", 0xF8F8F8, kActive));
  EXPECT_TRUE(showsCell(3, 2, "1", 0xF8F8F8, kActive));
}

TEST_F(MiniCalFixture, RingAroundToday) {
  // Today (15 May 2024) is in column 3 of row 4.
  show(2024, 5, 20);
  const TColor ring = Cal->ColorToday();
  const TRect R = cellRect(3, 4);
  TBitmap *s = snap();
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, count = 0;
  for (int y = 0; y < Cal->Height(); ++y)
    for (int x = 0; x < Cal->Width(); ++x)
      if (px(*s, x, y) == ring) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ++count;
      }
  ASSERT_GT(count, 20);
  // Inside (Left + 2, Top + 2, Right - 2, Bottom - 2).
  EXPECT_GE(left, R.Left + 2);
  EXPECT_LE(left, R.Left + 3);
  EXPECT_LE(right, R.Right - 3);
  EXPECT_GE(right, R.Right - 4);
  EXPECT_GE(top, R.Top + 2);
  EXPECT_LE(top, R.Top + 3);
  EXPECT_LE(bottom, R.Bottom - 3);
  EXPECT_GE(bottom, R.Bottom - 4);
  // Not filled: the middle keeps the cell's colours.
  EXPECT_EQ(px(*s, R.Left + 4, (R.Top + R.Bottom) / 2), TColor(0xF8F8F8));

  Cal->SetMarkToday(false);
  EXPECT_FALSE(has(TRect(0, 0, Cal->Width(), Cal->Height()), ring));
  Cal->SetMarkToday(true);
  show(2023, 5, 20); // the same month of another year
  EXPECT_FALSE(has(TRect(0, 0, Cal->Width(), Cal->Height()), ring));
  show(2024, 6, 15);
  EXPECT_FALSE(has(TRect(0, 0, Cal->Width(), Cal->Height()), ring));
}

// The single border: with Ctl3D a sunken edge of two lines (shadow and a
// darker line above and left, highlight and a lighter line below and right),
// else one frame line; the cells start inside it. Under a dark palette the
// lines take the palette's frame colours.
TEST_F(MiniCalFixture, SingleBorderAroundTheGrid) {
  qt_host::PaletteGuard guard;
  struct Line {
    int Inset; // 0 outer, 1 inner
    bool UpperLeft;
    TColor System;
    TStyleColor Role;
  };
  const Line sunken[] = {{0, true, clBtnShadow, scBorder},
                         {0, false, clBtnHighlight, scBorderLight},
                         {1, true, cl3DDkShadow, scBorderDark},
                         {1, false, cl3DLight, scButton}};
  const Line single[] = {{0, true, clWindowFrame, scBorder}, {0, false, clWindowFrame, scBorder}};
  for (const bool dark : {false, true}) {
    QApplication::setPalette(dark ? qt_host::DarkPalette() : qt_host::LightPalette());
    ProcessPendingEvents();
    for (const bool ctl3D : {true, false}) {
      SCOPED_TRACE(testing::Message() << (dark ? "dark" : "light") << (ctl3D ? " 3D" : " flat"));
      Cal->SetCtl3D(ctl3D);
      const int W = Cal->Width(), H = Cal->Height(), b = ctl3D ? 2 : 1;
      EXPECT_EQ(Cal->ClientWidth(), W - 2 * b);
      EXPECT_EQ(Cal->ClientHeight(), H - 2 * b);
      TBitmap *s = snap();
      for (const Line &l : ctl3D ? std::vector<Line>(std::begin(sunken), std::end(sunken))
                                 : std::vector<Line>(std::begin(single), std::end(single))) {
        const TColor want = dark ? Cal->StyleColor(l.Role) : ColorToRGB(l.System);
        const int i = l.Inset;
        // Along the side and across the top (bottom) of the whole control.
        const int x = l.UpperLeft ? i : W - 1 - i, y = l.UpperLeft ? i : H - 1 - i;
        for (int t = i + 1; t < H - 1 - i; t += 7)
          EXPECT_EQ(px(*s, x, t), want) << "column " << x << " row " << t;
        for (int t = i + 1; t < W - 1 - i; t += 7)
          EXPECT_EQ(px(*s, t, y), want) << "row " << y << " column " << t;
      }
      // The first pixel inside the border belongs to the "#" button: white
      // at its top left with Ctl3D, its face without.
      const TColor face = dark ? Cal->StyleColor(scButton) : ColorToRGB(clBtnFace);
      EXPECT_EQ(px(*s, b, b + 5), ctl3D ? TColor(0xFFFFFF) : face);
      EXPECT_NE(px(*s, 0, H / 2), px(*s, b, H / 2));
    }
  }
  // The layout inside the border at the design size: row 0 and column 0
  // take what the seven equal rows and columns leave.
  Cal->SetCtl3D(true);
  Cal->SetBounds(0, 0, 300, 180);
  EXPECT_EQ(Cal->ColWidths(0), 36);
  EXPECT_EQ(Cal->ColWidths(1), 36);
  EXPECT_EQ(Cal->RowHeights(0), 21);
  EXPECT_EQ(Cal->RowHeights(1), 21);
}

TEST_F(MiniCalFixture, SnapshotOfOneMonth) {
  show(2024, 5, 20);
  Cal->AddHoliday(24, 5, 2024, "Company outing");
  const std::string path = WriteSnapshot(Cal, "minical_may2024", 2);
  EXPECT_FALSE(path.empty());
  Cal->SetLanguage(lgFrench);
  Cal->SetFirstDayOfWeek(dwSun);
  Cal->SetShowMonthShort(false);
  show(2024, 12, 25);
  EXPECT_FALSE(WriteSnapshot(Cal, "minical_dec2024_fr").empty());
}

} // namespace
