// The chart's grid: lines or points at the axis ticks, at multiples of a
// spacing, or at 1-2-5 / decade / 1..9 steps on logarithmic axes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

namespace {

// Lines per direction and points in all.
constexpr int32_t kxMaxGridSteps = 1000;

// The run of grid values along one axis: First, then Next until a value is
// not below High.
class GridRun {
public:
  // Step: GridDx or GridDy (>= -3); Ticks: the axis scale, whose ticks
  // serve for step 0.
  GridRun(const TScaleProps &Axis, const TScale &Ticks, double Step)
      : FTicks(Step == 0 ? tickValues(Axis, Ticks) : std::vector<double>()), FStep(Step),
        FLog(Axis.Logarithmic()) {
    FLow = std::min(Axis.RangeLow(), Axis.RangeHigh());
    FHigh = std::max(Axis.RangeLow(), Axis.RangeHigh());
  }
  double High() const { return FHigh; }

  double First() {
    FTick = 1;
    if (FStep == 0)
      return !FTicks.empty() ? FTicks[0] : FLow;
    if (FStep > 0 || !FLog) {
      // The first multiple of the spacing at or above the low end.
      const double s = std::fabs(FStep);
      return std::ceil(FLow / s) * s;
    }
    if (!(FLow > 0))
      return FLow; // not a logarithmic range: the run ends after it
    const double lg = std::log10(FLow);
    const double m = std::floor(lg);
    const double t = double(Round(std::pow(10.0, lg - m)));
    if (FStep == -1)
      return std::pow(10.0, std::ceil(lg));
    if (FStep == -2)
      return (t <= 2 ? 2 : t <= 5 ? 5 : 10) * std::pow(10.0, m);
    if (FStep == -3)
      return t * std::pow(10.0, m);
    return FLow;
  }

  double Next(double v) {
    if (FStep == 0) {
      ++FTick;
      return FTick <= int32_t(FTicks.size()) ? FTicks[size_t(FTick - 1)] : FHigh;
    }
    if (FStep > 0 || !FLog)
      return v + std::fabs(FStep);
    if (!(v > 0) || !std::isfinite(v))
      return FHigh;
    double g = std::log10(v);
    if (std::fabs(g - std::round(g)) < 1e-14)
      g = std::round(g);
    const double l = std::floor(g);
    const int64_t d = Round(std::pow(10.0, g - l));
    const double decade = std::pow(10.0, l);
    if (FStep == -1)
      return 10 * v;
    if (FStep == -2)
      return decade * (d == 1 ? 2 : d == 2 ? 5 : 10);
    return decade * double(d + 1);
  }

private:
  // The ticks the scale drew last; a hidden scale draws none, so the grid
  // takes the ticks it would draw with its settings of this rendering.
  static std::vector<double> tickValues(const TScaleProps &Axis, const TScale &Ticks) {
    std::vector<double> v;
    if (Axis.Visible()) {
      for (int32_t i = 1; i <= Ticks.NumTicks(); ++i)
        v.push_back(Ticks.GetTickPos(i));
      return v;
    }
    for (const TScaleTick &t : Ticks.PlanTicks().Ticks)
      if (t.Recorded && v.size() < size_t(MaxRecordedTicks))
        v.push_back(t.Value);
    return v;
  }

  std::vector<double> FTicks;
  double FStep;
  bool FLog;
  double FLow = 0, FHigh = 0;
  int32_t FTick = 1;
};

} // namespace

void TCustomKartex::RenderGrid(TCanvas *ACanvas, int32_t Left, int32_t Top) {
  TCanvas &c = *ACanvas;
  const size_t k = size_t(FActiveLayer - 1);
  const TScaleProps &ax = *FScalePropsX[k];
  const TScaleProps &ay = *FScalePropsY[k];
  GridRun xs(ax, *FScaleX[k], FGridDx);
  GridRun ys(ay, *FScaleY[k], FGridDy);
  // The renderer's applied settings are not known after the grid.
  FDraw.Canvas = nullptr;
  c.Pen()->SetColor(FGridColor);
  c.Pen()->SetMode(pmCopy);
  c.Pen()->SetWidth(1);

  const bool dotted =
      FGridStyle == gsVertDotLines || FGridStyle == gsHorizDotLines || FGridStyle == gsDotLines;
  const bool vert = FGridStyle == gsVertLines || FGridStyle == gsVertDotLines ||
                    FGridStyle == gsLines || FGridStyle == gsDotLines;
  const bool horiz = FGridStyle == gsHorizLines || FGridStyle == gsHorizDotLines ||
                     FGridStyle == gsLines || FGridStyle == gsDotLines;

  if (FGridStyle == gsPoints) {
    int32_t points = 0;
    double x = xs.First();
    for (int32_t i = 0; i < kxMaxGridSteps && x < xs.High() && points < kxMaxGridSteps; ++i) {
      double y = ys.First();
      for (int32_t j = 0; j < kxMaxGridSteps && y < ys.High() && points < kxMaxGridSteps; ++j) {
        const TPoint p = worldToCanvas(x, y, Left, Top);
        c.SetPixels(p.X, p.Y, FGridColor);
        ++points;
        y = ys.Next(y);
      }
      x = xs.Next(x);
    }
    return;
  }

  c.Pen()->SetStyle(dotted ? psDot : psSolid);
  if (vert) {
    double x = xs.First();
    for (int32_t i = 0; i < kxMaxGridSteps && x < xs.High(); ++i) {
      const TPoint a = worldToCanvas(x, ay.RangeLow(), Left, Top);
      const TPoint b = worldToCanvas(x, ay.RangeHigh(), Left, Top);
      c.MoveTo(a.X, a.Y);
      c.LineTo(b.X, b.Y);
      x = xs.Next(x);
    }
  }
  if (horiz) {
    double y = ys.First();
    for (int32_t j = 0; j < kxMaxGridSteps && y < ys.High(); ++j) {
      const TPoint a = worldToCanvas(ax.RangeLow(), y, Left, Top);
      const TPoint b = worldToCanvas(ax.RangeHigh(), y, Left, Top);
      c.MoveTo(a.X, a.Y);
      c.LineTo(b.X, b.Y);
      y = ys.Next(y);
    }
  }
  if (dotted)
    c.Pen()->SetStyle(psSolid);
}

} // namespace zyr
