// Tick planning of the axis scale: numeric (linear and logarithmic), time
// and date/time ticks with their label texts. Nothing here draws or fires
// events, so a plan can be made at any time.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "base/ZYR_stringl.h"
#include "charting/ZYR_Scale.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// Relative tolerance of the range ends on logarithmic and time axes.
constexpr double Near1 = 0.999999999;
// Bound of every tick loop: far above what any setting plans, so it only
// ends loops that floating-point resolution would otherwise stretch.
constexpr int MaxLoop = 20000;

// Short and long tick lengths in pixels.
constexpr int32_t ShortLen = 4;
constexpr int32_t LongLenVert = 6;
constexpr int32_t LongLenHoriz = 7;

// The time axis: step in seconds and short-tick intervals per step, index
// 1..28 (index 0: below the table).
constexpr std::array<double, 29> TimeStep{
    0,  0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1,  0.2,  0.5,  1,     2,     5,     10,   20,
    30, 60,    120,   180,   300,  600,  1200, 1800, 3600, 7200, 14400, 21600, 43200, 86400};
constexpr std::array<int, 29> TimeShort{0, 5, 4, 5, 5, 4, 5, 5, 4, 5, 5, 4, 5, 5, 6,
                                        6, 6, 6, 6, 5, 5, 6, 6, 6, 4, 4, 6, 6, 6};

// Date/time step rows (long and short steps in the row's unit).
struct TStepRow {
  std::array<int, 6> Long;
  std::array<int, 6> Short;
};
constexpr TStepRow RowHours{{1, 2, 3, 6, 8, 12}, {1, 1, 1, 2, 2, 3}};
constexpr TStepRow RowMinSec{{1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}};
constexpr TStepRow RowDays{{1, 2, 3, 7, 14, 28}, {1, 1, 1, 1, 7, 7}};
constexpr TStepRow RowHundredths{{1, 2, 5, 10, 20, 50}, {1, 1, 1, 5, 10, 10}};

// The last day a date label can show: 9999-12-31.
constexpr double LastDay = 2958465;

enum TClockUnit : uint8_t { cuHours, cuMinutes, cuSeconds, cuHundredths };

std::string cut14(std::string s) {
  if (s.size() > 14)
    s.resize(14);
  return s;
}

// decimals >= 0: fixed form without leading blanks; otherwise two
// significant digits with a two-digit exponent.
std::string formatNumber(double v, int32_t decimals) {
  return decimals >= 0 ? strff(v, 1, decimals) : strff(v, 1, -2);
}

std::string twoDigits(int64_t v) {
  std::string s = IntToStr(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string fourDigits(int64_t v) {
  std::string s = IntToStr(v);
  while (s.size() < 4)
    s.insert(s.begin(), '0');
  return s;
}

// A separator character of the date format; 0 stands for none.
std::string sep(char c) { return c == 0 ? std::string() : std::string(1, c); }

// A date/time value split into its day and its time of day in whole
// milliseconds. The axis is continuous: negative values count back from
// 1899-12-30 00:00, so the day is the floor and the time of day positive
// (the platform's convention for negative dates).
struct TDayTime {
  double Day = 0;
  int64_t MSec = 0; // 0 .. 86399999
  uint16_t Year = 0, Month = 0, DayOfMonth = 0;
};

TDayTime splitDateTime(double v) {
  if (std::fabs(v) < 1e-8)
    v = 0;
  TDayTime r;
  r.Day = std::floor(v);
  r.MSec = int64_t(std::nearbyint((v - r.Day) * MSecsPerDay));
  if (r.MSec >= int64_t(MSecsPerDay)) {
    r.MSec -= int64_t(MSecsPerDay);
    r.Day += 1;
  }
  DecodeDate(r.Day, r.Year, r.Month, r.DayOfMonth);
  return r;
}

} // namespace

// ---- helpers of the planner ------------------------------------------------------

int32_t TScale::effectiveMinTicks() const {
  // The time and date/time axes divide the range by MinTicks; 0 (unit
  // spacing of the numeric axis) means the default density there.
  return FMinTicks == 0 ? 3 : FMinTicks;
}

TScaleTick TScale::makeTick(double Value, bool Long) const {
  TScaleTick t;
  t.Value = Value;
  t.Pos = ValueToPixel(Value);
  t.Length = Long ? (horizontal() ? LongLenHoriz : LongLenVert) : ShortLen;
  t.Labelled = Long;
  t.Recorded = true;
  return t;
}

// User text or inscription of a numeric label; LabelNo counts the labelled
// ticks of the drawing from 1.
std::string TScale::finishNumericLabel(std::string Text, int32_t LabelNo) const {
  if (FLabelType == ftUserText) {
    // The LabelNo-th field of the "|"-separated texts, the last one beyond.
    size_t start = 0;
    for (int32_t n = 1; n < LabelNo; ++n) {
      const size_t bar = FUserTickText.find('|', start);
      if (bar == std::string::npos)
        break;
      start = bar + 1;
    }
    const size_t bar = FUserTickText.find('|', start);
    return FUserTickText.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
  }
  if (Text.empty() || FScaleInscript.empty())
    return Text;
  const size_t amp = FScaleInscript.find('&');
  if (amp == std::string::npos)
    return FScaleInscript + Text;
  return FScaleInscript.substr(0, amp) + Text + FScaleInscript.substr(amp + 1);
}

int32_t TScale::linearDecPlaces() const {
  if (FDecPlaces != -2 && FDecPlaces != -3)
    return FDecPlaces;
  const double r = std::fabs(FRangeHigh - FRangeLow);
  if (r >= 1e6 || r <= 1e-4)
    return -1;
  if (r >= 100)
    return 0;
  return int32_t(2 - Round(std::log(r) / 2.5));
}

int32_t TScale::logDecPlaces() const {
  if (FDecPlaces != -2)
    return FDecPlaces;
  const double lo = std::min(FRangeLow, FRangeHigh), hi = std::max(FRangeLow, FRangeHigh);
  if (hi - lo >= 1e6 || hi - lo <= 1e-4)
    return -1;
  if (lo >= 1)
    return 0;
  return int32_t(1 - Round(std::log10(std::fabs(lo))));
}

// Logarithmic ticks need a positive range spanning at least a decade.
bool TScale::logTicksApply() const {
  return FLogarithmic && FRangeLow > 0 && FRangeHigh > 0 &&
         std::fabs(std::log10(FRangeHigh / FRangeLow)) >= 1;
}

int32_t TScale::AutoDecPlaces() const {
  return logTicksApply() ? logDecPlaces() : linearDecPlaces();
}

// ---- the plan ------------------------------------------------------------------------

namespace {
bool sameBits(double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; }
} // namespace

bool TScale::PlanInputs::operator==(const PlanInputs &O) const {
  return sameBits(RangeLow, O.RangeLow) && sameBits(RangeHigh, O.RangeHigh) &&
         sameBits(AnchorValue, O.AnchorValue) && sameBits(AnchorPixel, O.AnchorPixel) &&
         sameBits(Extent, O.Extent) && sameBits(Span, O.Span) && SpanHalved == O.SpanHalved &&
         TransformLog == O.TransformLog && Logarithmic == O.Logarithmic &&
         ShortTicks == O.ShortTicks && MinTicks == O.MinTicks && DecPlaces == O.DecPlaces &&
         Width == O.Width && Height == O.Height && LabelType == O.LabelType &&
         ScaleType == O.ScaleType && UserTickText == O.UserTickText &&
         ScaleInscript == O.ScaleInscript;
}

TScale::PlanInputs TScale::planInputs() const {
  PlanInputs in;
  in.RangeLow = FRangeLow;
  in.RangeHigh = FRangeHigh;
  in.AnchorValue = FAnchorValue;
  in.AnchorPixel = FAnchorPixel;
  in.Extent = FExtent;
  in.Span = FSpan;
  in.SpanHalved = FSpanHalved;
  in.TransformLog = FTransformLog;
  in.Logarithmic = FLogarithmic;
  in.ShortTicks = FShortTicks;
  in.MinTicks = FMinTicks;
  in.DecPlaces = FDecPlaces;
  in.Width = Width();
  in.Height = Height();
  in.LabelType = FLabelType;
  in.ScaleType = FScaleType;
  in.UserTickText = FUserTickText;
  in.ScaleInscript = FScaleInscript;
  return in;
}

TScaleTickPlan TScale::PlanTicks() const {
  // Numeric and logarithmic plans follow from the inputs above alone; date
  // and time labels (formats, names) are made anew every time.
  const bool keepable = FLabelType != ftDateTime && FLabelType != ftTime;
  if (keepable) {
    PlanInputs in = planInputs();
    if (FPlanIsKept && in == FPlanInputs)
      return FPlanKept;
    FPlanIsKept = false;
    FPlanKept = planAnew();
    FPlanInputs = std::move(in);
    FPlanIsKept = true;
    return FPlanKept;
  }
  return planAnew();
}

TScaleTickPlan TScale::planAnew() const {
  TScaleTickPlan plan;
  if (FLabelType == ftDateTime) {
    planDateTime(plan);
  } else if (FLabelType == ftTime && planTime(plan)) {
    // the time axis took the range
  } else if (FLogarithmic) {
    planLog(plan);
  } else {
    planNumeric(plan);
  }
  return plan;
}

void TScale::planNumeric(TScaleTickPlan &Plan) const {
  Plan.Kind = tkNumeric;
  Plan.Decimals = linearDecPlaces();
  long double t0 = 0, d = 0;
  uint16_t k = 1;
  const long double low = FRangeLow, high = FRangeHigh;
  CalcNiceTicks(low, high, FMinTicks, t0, d, k);
  if (d == 0) {
    Plan.Kind = tkNone;
    return;
  }
  if ((d > 0) != (high > low)) {
    // Unit spacing is 1 in either direction: along a falling axis it falls,
    // from the first multiple at the low end or beyond it.
    d = -d;
    t0 = std::ceil(low / d - 0.001L) * d;
  }
  // Unit spacing (MinTicks 0) on a wide range would plan a tick per unit:
  // the distance grows along 1, 2, 5 x 10^n until a pass plans no more
  // ticks than the tick list holds.
  const long double range = std::fabs(high - low);
  if (range / std::fabs(d) * (FShortTicks ? k : 1) > MaxRecordedTicks) {
    while (range / std::fabs(d) * (FShortTicks ? k : 1) > MaxRecordedTicks) {
      const long double m = std::fabs(d) / std::pow(10.0L, std::floor(std::log10(std::fabs(d))));
      if (m < 1.5L) {
        d *= 2;
        k = 4;
      } else if (m < 3) {
        d *= 2.5L;
        k = 5;
      } else {
        d *= 2;
        k = 5;
      }
    }
    // The first multiple of the new distance at the low end or beyond it.
    t0 = std::ceil(low / d - 0.001L) * d;
  }

  const long double s = high > low ? 1 : -1;
  const bool vert = !horizontal();
  if (FShortTicks) {
    const long double sd = d / k;
    const long double tol = 0.001L * std::fabs(sd);
    for (int i = 0; i < MaxLoop; ++i) {
      const long double c = t0 - d + i * sd;
      if (s * (c - high) > tol)
        break;
      if (s * c >= s * low)
        Plan.Ticks.push_back(makeTick(double(c), false));
    }
  }
  // Half the width: the width itself overflows for -1e308 .. 1e308.
  const double halfSpan = std::fabs(FRangeHigh / 2 - FRangeLow / 2);
  const long double tol = 0.001L * std::fabs(d);
  int32_t labelNo = 0;
  for (int i = 0; i < MaxLoop; ++i) {
    const long double c = t0 + i * d;
    if (i > 0 && s * (c - high) > tol)
      break;
    double v = double(c);
    TScaleTick t = makeTick(v, true);
    t.Recorded = vert || !FShortTicks;
    if (FLabelType == ftNoFigs) {
      t.Labelled = false;
    } else {
      std::string text;
      if (std::fabs(v / 2) < 1e-14 * halfSpan) { // |v| below 1e-14 of the width
        v = 0;
        if (halfSpan <= 50000)
          text = formatNumber(0, Plan.Decimals);
        else
          text = Plan.Decimals != 0 ? "0.0" : "0";
      } else {
        text = formatNumber(v, Plan.Decimals);
      }
      text = cut14(text);
      if (FDecPlaces == 0 && std::fabs(v - std::nearbyint(v)) > 1e-6)
        text.clear();
      t.Text = finishNumericLabel(text, ++labelNo);
    }
    Plan.Ticks.push_back(std::move(t));
  }
}

void TScale::planLog(TScaleTickPlan &Plan) const {
  if (!(FRangeLow > 0 && FRangeHigh > 0)) {
    // A logarithmic axis cannot show a range reaching 0 or below.
    Plan.Kind = tkNone;
    return;
  }
  const double D = std::log10(FRangeHigh / FRangeLow);
  if (std::fabs(D) < 1) {
    planNumeric(Plan);
    return;
  }
  Plan.Kind = tkLog;
  Plan.Decimals = logDecPlaces();
  const double lo = std::min(FRangeLow, FRangeHigh), hi = std::max(FRangeLow, FRangeHigh);
  const bool more = FMinTicks > std::fabs(D) + 0.5;
  const bool horiz = horizontal();
  int32_t labelNo = 0;
  double e0 = std::floor(std::log10(lo * Near1));
  if (!std::isfinite(e0)) // lo * Near1 underflowed
    e0 = std::floor(std::log10(lo));
  for (int i = 0; i < MaxLoop; ++i) {
    const double e = e0 + i;
    const double decade = std::pow(10.0, e);
    if (!(hi >= Near1 * decade))
      break;
    for (int m = 1; m <= 9; ++m) {
      const bool labelled = m == 1 || m == 2 || m == 5;
      if (m != 1 && !more)
        continue;
      if (!labelled && !FShortTicks)
        continue;
      const double v = m * decade;
      if (!(v / Near1 > lo && Near1 * v < hi))
        continue;
      TScaleTick t = makeTick(v, labelled);
      t.Length = !horiz ? LongLenVert : labelled ? LongLenHoriz : ShortLen;
      if (labelled && FLabelType == ftNoFigs)
        t.Labelled = false;
      if (t.Labelled) {
        std::string text;
        if (Plan.Decimals == -3)
          text = m == 1 ? IntToStr(int64_t(e)) : std::string();
        else
          text = formatNumber(v, Plan.Decimals);
        text = cut14(text);
        if (FDecPlaces == -2 && text.find('.') != std::string::npos &&
            text.find_first_of("eE") == std::string::npos) {
          while (!text.empty() && text.back() == '0')
            text.pop_back();
          if (!text.empty() && text.back() == '.')
            text.pop_back();
        }
        t.Text = finishNumericLabel(text, ++labelNo);
      }
      Plan.Ticks.push_back(std::move(t));
    }
  }
}

// The time axis (values in seconds); false when the range needs a step
// outside the table (the numeric ticks are drawn then).
bool TScale::planTime(TScaleTickPlan &Plan) const {
  const double r = std::fabs(FRangeHigh - FRangeLow) / effectiveMinTicks();
  int idx = 0;
  for (int i = 28; i >= 1; --i)
    if (TimeStep[size_t(i)] <= r) {
      idx = i;
      break;
    }
  if (idx == 0 || idx == 28)
    return false;
  Plan.Kind = tkTime;
  Plan.Decimals = FDecPlaces;
  const double s = FRangeHigh > FRangeLow ? 1 : -1;
  const double L = s * TimeStep[size_t(idx)];
  const double sh = L / TimeShort[size_t(idx)];
  const double t0 = std::trunc(FRangeLow / L / Near1) * L;
  // The range ends pushed outward by the relative tolerance.
  const double lo = std::min(FRangeLow, FRangeHigh), hi = std::max(FRangeLow, FRangeHigh);
  const double lowLim = lo >= 0 ? lo * Near1 : lo / Near1;
  const double highLim = hi > 0 ? hi / Near1 : hi * Near1;
  const int n = int(std::min(double(MaxLoop), std::trunc((FRangeHigh - FRangeLow) / sh) + 5));
  const bool withMs = idx <= 9;
  const bool vert = !horizontal();

  if (FShortTicks)
    for (int j = 0; j <= n; ++j) {
      const double c = t0 + j * sh;
      if (c >= lowLim && c <= highLim)
        Plan.Ticks.push_back(makeTick(c, false));
    }
  for (int j = 0; j <= n; ++j) {
    const double c = t0 + j * sh;
    const double q = c / L;
    if (std::fabs(q - std::round(q)) > 0.01 || c < lowLim || c > highLim)
      continue;
    TScaleTick t = makeTick(c, true);
    t.Recorded = vert || !FShortTicks;
    // Whole milliseconds (or seconds), so that a tick computed a hair below
    // a whole value is labelled with that value.
    const double a = std::fabs(c);
    const double units = withMs ? std::nearbyint(a * 1000) : std::nearbyint(a) * 1000;
    const double totalSec = std::floor(units / 1000);
    const double ms = units - totalSec * 1000;
    const double hours = std::floor(totalSec / 3600);
    const double rest = totalSec - hours * 3600;
    const int64_t minutes = int64_t(rest / 60);
    const int64_t seconds = int64_t(rest) - minutes * 60;
    std::string text = c < 0 ? "-" : " ";
    if (hours < 1e15)
      text += twoDigits(int64_t(hours));
    else
      text += Trim(StrReal(hours, 0, 0));
    text += ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
    if (withMs) {
      std::string m3 = IntToStr(int64_t(ms));
      while (m3.size() < 3)
        m3.insert(m3.begin(), '0');
      text += "." + m3;
    }
    t.Text = text;
    Plan.Ticks.push_back(std::move(t));
  }
  return true;
}

// ---- the date/time axis ------------------------------------------------------------

namespace {

// Label texts of the date/time axis by the scale's date format.
struct TDateTexts {
  const TDTLabel &F;

  std::string month(uint16_t m) const {
    return F.MonthName() ? std::string(MonthShort[lgEnglish][m]) : twoDigits(m);
  }
  std::string year(uint16_t y) const {
    switch (F.YearLength()) {
    case ylYY: return twoDigits(y % 100);
    case ylYYYY: return fourDigits(y);
    default: return std::string();
    }
  }
  // Date of the days labelling; WithYear false leaves the year and its
  // separator out (date lines under time labels with ylNone).
  std::string date(const TDayTime &t, bool WithYear) const {
    const std::string D = sep(F.DateSeparator());
    const std::string dd = twoDigits(t.DayOfMonth), M = month(t.Month), Y = year(t.Year);
    switch (F.DateOrder()) {
    case doMMDDYY: return WithYear ? M + D + dd + D + Y : M + D + dd;
    case doDDMMYY: return WithYear ? dd + D + M + D + Y : dd + D + M;
    default: return WithYear ? Y + D + M + D + dd : M + D + dd;
    }
  }
  std::string monthLabel(const TDayTime &t) const {
    const std::string D = sep(F.DateSeparator());
    if (F.DateOrder() == doYYMMDD)
      return year(t.Year) + D + month(t.Month);
    return month(t.Month) + D + year(t.Year);
  }
  std::string yearLabel(uint16_t y) const {
    return F.YearLength() == ylYYYY ? IntToStr(y) : year(y);
  }
  std::string clock(const TDayTime &t, TClockUnit Unit) const {
    const std::string S = sep(F.TimeSeparator());
    const int64_t h = t.MSec / 3600000, n = t.MSec / 60000 % 60, s = t.MSec / 1000 % 60;
    const std::string zz = twoDigits(t.MSec % 1000 / 10); // hundredths of a second
    switch (F.TimeFormat()) {
    case tfHHhMM:
      switch (Unit) {
      case cuHours: return IntToStr(h) + "h";
      case cuMinutes: return IntToStr(h) + "h" + twoDigits(n);
      case cuSeconds: return IntToStr(h) + "h" + twoDigits(n) + S + twoDigits(s);
      default: return IntToStr(h) + "h" + twoDigits(n) + S + twoDigits(s) + "." + zz;
      }
    case tfAMPM: {
      const std::string ampm = h < 12 ? "am" : "pm";
      const int64_t h12 = h % 12 == 0 ? 12 : h % 12;
      switch (Unit) {
      case cuHours: return IntToStr(h12) + ampm;
      case cuMinutes: return IntToStr(h12) + S + twoDigits(n) + ampm;
      case cuSeconds: return IntToStr(h12) + S + twoDigits(n) + "." + twoDigits(s) + ampm;
      default: return IntToStr(h12) + S + twoDigits(n) + "." + twoDigits(s) + "." + zz + ampm;
      }
    }
    default:
      switch (Unit) {
      case cuHours:
      case cuMinutes: return twoDigits(h) + S + twoDigits(n);
      case cuSeconds: return twoDigits(h) + S + twoDigits(n) + S + twoDigits(s);
      default: return twoDigits(h) + S + twoDigits(n) + S + twoDigits(s) + "." + zz;
      }
    }
  }
};

} // namespace

void TScale::planDateTime(TScaleTickPlan &Plan) const {
  Plan.Kind = tkDateTime;
  const bool vert = !horizontal();
  const double RL = FRangeLow, RH = FRangeHigh;
  auto message = [&](std::vector<std::string> Lines, std::string Line) {
    Plan.Kind = tkMessage;
    Plan.Message = vert ? std::move(Lines) : std::vector<std::string>{std::move(Line)};
    Plan.MessagePos = ValueToPixel(RL + (RH - RL) / 2);
  };
  if (!(RH >= RL && RL >= -693593 && RH <= 3000000)) {
    message({"invalid", "DateTime", "scale"}, "invalid DateTime scale");
    return;
  }
  auto below1s = [&] {
    message({"DateTime", "range is", "below 1", "second"}, "DateTime range is below 1 second");
  };
  const double g = (RH - RL) / effectiveMinTicks();
  const TDateTexts texts{*FDateFormat};
  const bool shortTicks = FShortTicks;

  // Labels end at 9999-12-31; a range starting later has none.
  const TDayTime low = splitDateTime(RL);
  if (low.Year == 0)
    return;

  auto add = [&](double v, bool Long) -> TScaleTick & {
    Plan.Ticks.push_back(makeTick(v, Long));
    return Plan.Ticks.back();
  };

  auto clockTicks = [&](const TStepRow &Row, double u, TClockUnit Unit) {
    size_t at = 0;
    for (size_t i = 0; i < Row.Long.size(); ++i)
      if (Row.Long[i] <= u * g)
        at = i;
    const int64_t longU = Row.Long[at];
    const double L = longU / u, S = Row.Short[at] / u;
    const double day0 = std::floor(RL);
    // The time of day in units, rounded up (a millionth of a unit of
    // floating-point noise does not count), then the next multiple of the step.
    const double tod = std::ceil((RL - day0) * u - 1e-6);
    double start = day0 + std::ceil(tod / double(longU)) * double(longU) / u;
    if (shortTicks)
      for (int i = 0; i < MaxLoop && start > RL; ++i)
        start -= S;
    const double step = shortTicks ? S : L;
    const double skipTol = 1e-6 / u;
    bool first = true;
    int32_t lastDay = -1;
    for (int j = 0; j < MaxLoop; ++j) {
      const double t = start + j * step;
      if (!(t - RH < 1e-8))
        break;
      if (t < RL - skipTol)
        continue;
      const TDayTime dt = splitDateTime(t);
      if (dt.Day > LastDay)
        break;
      const double q = t / L;
      const bool isLong = !shortTicks || std::fabs(q - std::nearbyint(q)) <= 0.1;
      TScaleTick &tick = add(t, isLong);
      if (!isLong)
        continue;
      tick.Text = texts.clock(dt, Unit);
      bool dateLine = false;
      switch (FDateFormat->DateForTime()) {
      case dtOnePerChart: dateLine = first; break;
      case dtOnePerDay: dateLine = first || dt.DayOfMonth != lastDay; break;
      case dtAllTicks: dateLine = true; break;
      default: break;
      }
      first = false;
      if (dateLine) {
        tick.HasDateLine = true;
        tick.DateText = texts.date(dt, FDateFormat->YearLength() != ylNone);
        lastDay = dt.DayOfMonth;
      }
    }
  };

  if (g <= 1.1574074074074074e-7) {
    below1s();
  } else if (g <= (vert ? 1.1574074074074073e-5 : 1.1574e-5)) {
    if (vert)
      clockTicks(RowHundredths, 8640000, cuHundredths);
    else
      below1s();
  } else if (g <= (vert ? 6.944444444444445e-4 : 6.9444e-4)) {
    clockTicks(RowMinSec, 86400, cuSeconds);
  } else if (g <= 0.041667) {
    clockTicks(RowMinSec, 1440, cuMinutes);
  } else if (g <= 1) {
    clockTicks(RowHours, 24, cuHours);
  } else if (g <= 30) {
    // Days.
    size_t at = 0;
    for (size_t i = 0; i < RowDays.Long.size(); ++i)
      if (RowDays.Long[i] <= g)
        at = i;
    const int64_t step = RowDays.Long[at];
    const int64_t inc = shortTicks ? RowDays.Short[at] : step;
    const double jan1 = EncodeDate(low.Year, 1, 1);
    const double start = jan1 + std::floor((RL - jan1) / double(step)) * double(step);
    auto residue = [step](double day) {
      const int64_t r = int64_t(std::nearbyint(day)) % step;
      return r < 0 ? r + step : r;
    };
    const int64_t startResidue = residue(start);
    for (int j = 0; j < MaxLoop; ++j) {
      const double t = start + double(j * inc);
      if (!(t - RH < 1e-8) || t > LastDay)
        break;
      if (t < RL - 1e-8)
        continue;
      const bool isLong = !shortTicks || residue(t) == startResidue;
      TScaleTick &tick = add(t, isLong);
      if (isLong)
        tick.Text = texts.date(splitDateTime(t), true);
    }
  } else if (g > 366) {
    // Years.
    const int32_t mt = effectiveMinTicks();
    const double a = std::max(1.0, (RH - RL) / 365.25 / mt);
    const double lg = std::log10(a);
    const double ip = std::floor(lg);
    const double m = std::pow(10.0, lg - ip);
    const int64_t f = m >= 5 ? 5 : m >= 2 ? 2 : 1;
    const int64_t h = f * int64_t(std::nearbyint(std::pow(10.0, ip)));
    const int64_t ts = (!shortTicks || h <= 1) ? h : int64_t(Round(double(h) / (f == 5 ? 5 : 2)));
    int64_t y = (low.Year + ts - 1) / ts * ts;
    if (y == low.Year && (low.Month > 1 || low.DayOfMonth > 1))
      y += ts;
    for (int j = 0; j < MaxLoop; ++j) {
      const bool last = y > 9999;
      const int64_t year = last ? 9999 : y;
      const double t = last ? LastDay : EncodeDate(uint16_t(y), 1, 1);
      if (!(t - RH < 1e-8))
        break;
      const bool isLong = !(shortTicks && year % h != 0);
      TScaleTick &tick = add(t, isLong);
      if (isLong)
        tick.Text = texts.yearLabel(uint16_t(year));
      if (last)
        break;
      y += ts;
    }
  } else {
    // Months.
    const double mSteps[] = {6, 4, 3, 2};
    int64_t step = 1;
    for (double c : mSteps)
      if (c <= g / 30.4375) {
        step = int64_t(c);
        break;
      }
    int64_t y = low.Year, mo = low.Month;
    auto advance = [&](int64_t by) {
      mo += by;
      while (mo > 12) {
        mo -= 12;
        ++y;
      }
    };
    if (step > 1 && !shortTicks)
      do
        advance(1);
      while (mo % step != 1);
    const int64_t inc = shortTicks ? 1 : step;
    for (int j = 0; j < MaxLoop && y <= 9999; ++j, advance(inc)) {
      const double t = EncodeDate(uint16_t(y), uint16_t(mo), 1);
      if (!(t - RH < 1e-8))
        break;
      // The first of RangeLow's month lies before the axis.
      if (t < RL - 1e-8)
        continue;
      const bool isLong = !(shortTicks && step != 1 && mo % step != 1);
      TScaleTick &tick = add(t, isLong);
      if (isLong)
        tick.Text = texts.monthLabel(splitDateTime(t));
    }
  }
  if (Plan.Kind == tkMessage)
    Plan.Ticks.clear();
}

} // namespace zyr
