#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "tests/support/scratch_file.h"
#include "widgets/ZYR_Meter.h"

using namespace zyr;
using zyr::testing_support::ScratchFile;
using zyr::widget_testing::WriteSnapshot;

namespace {

constexpr TColor kGreen = 0x00FF00, kWhite = 0xFFFFFF, kGrey = 0x808080, kBlack = 0x000000;
constexpr TColor kNavy = 0x800000, kRed = 0x0000FF, kOrange = 0x0080FF, kBlue = 0xFF0000;

struct MeterFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TMeter *Meter = nullptr;
  std::vector<std::string> Events;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 340, 260);
    Form->SetColor(kGreen);
    Meter = new TMeter(Form.get());
    Meter->SetName("Meter");
    Meter->SetParent(Form.get());
    Meter->SetLeft(10);
    Meter->SetTop(10);
    Meter->Font()->SetColor(kBlack);
    Meter->OnOverFlow = [this](TObject *) { Events.push_back("over"); };
    Meter->OnUnderFlow = [this](TObject *) { Events.push_back("under"); };
    Meter->OnNormalRange = [this](TObject *) { Events.push_back("normal"); };
  }

  TColor px(int32_t x, int32_t y) { return ControlPixel(Meter, x, y); }

  // Pixels of Color in the square of half-width Half around (x, y).
  int32_t countNear(TColor Color, int32_t x, int32_t y, int32_t Half = 1) {
    int32_t n = 0;
    for (int32_t j = y - Half; j <= y + Half; ++j)
      for (int32_t i = x - Half; i <= x + Half; ++i)
        n += px(i, j) == Color;
    return n;
  }

  int32_t countAll(TColor Color) {
    return countNear(Color, Meter->Width() / 2, Meter->Height() / 2,
                     std::max(Meter->Width(), Meter->Height()) / 2 + 1);
  }

  // Samples on the radial at angle Theta (degrees, counter-clockwise from
  // the right), one per pixel of radius from r0 to r1, that find Color
  // within Half pixels.
  int32_t onRadial(TColor Color, double Theta, double r0, double r1, int32_t Half = 0) {
    const double t = Theta * M_PI / 180;
    int32_t n = 0;
    for (double r = r0; r <= r1; r += 1) {
      const int32_t x = int32_t(std::lround(Meter->OriginX() + r * std::cos(t)));
      const int32_t y = int32_t(std::lround(Meter->OriginY() - r * std::sin(t)));
      n += countNear(Color, x, y, Half) > 0;
    }
    return n;
  }

  // The scale value of a client point, by the point's direction.
  static double valueAt(int32_t X, int32_t Y) {
    const double theta = std::atan2(191.0 - Y, X - 148.0) * 180 / M_PI;
    return (135 - theta) / 90;
  }
};

// ---- layout -------------------------------------------------------------------------------

TEST_F(MeterFixture, LayoutTable) {
  const struct {
    TMeterLayout Layout;
    int32_t W, H, RimTop;
    int32_t Sweep;
    double R;
    int32_t CX, CY;
  } cases[] = {
      {mlCirc90, 297, 209, 8, 90, 175, 148, 191},
      {mlCirc90, 297, 209, 20, 90, 163, 148, 191},
      // 90: where the height would carry the quarter circle past the sides,
      // the width decides ((129 - 18) * sqrt 2 and (100 - 18) * sqrt 2)
      {mlCirc90, 258, 230, 8, 90, 156.97770, 129, 212},
      {mlCirc90, 200, 370, 8, 90, 115.96551, 100, 352},
      {mlCirc90, 640, 150, 8, 90, 116, 320, 132},
      // 120: the width branch ((148.5 - 18) * 1.1547) and the height branch
      {mlCirc120, 297, 209, 8, 120, 150.68835, 148, 191},
      {mlCirc120, 600, 209, 8, 120, 175, 300, 191},
      // 300: the height branch (175 / 1.866) and the width branch (100 - 18)
      {mlCirc300, 297, 209, 8, 300, 93.783494, 148, 110},
      {mlCirc300, 200, 400, 8, 300, 82, 100, 98},
      // 180: a half circle standing on the centre
      {mlCirc180, 297, 209, 8, 180, 130.5, 148, 191},
      {mlCirc180, 501, 150, 8, 180, 116, 250, 132},
      // 270 and 360 centred like 300: 175 / (1 + sin 45) and 175 / 2, whose
      // centre row 103.5 rounds to the even 104
      {mlCirc270, 297, 209, 8, 270, 102.51262, 148, 119},
      {mlCirc360, 297, 209, 8, 360, 87.5, 148, 104},
      {mlCirc360, 150, 400, 8, 360, 57, 75, 73},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Layout) << " " << c.W << "x" << c.H);
    Meter->SetRimTop(c.RimTop);
    Meter->SetMeterLayout(c.Layout);
    Meter->SetBounds(10, 10, c.W, c.H);
    EXPECT_EQ(Meter->ScaleSweep(), c.Sweep);
    EXPECT_NEAR(Meter->ScaleRadius(), c.R, 1e-4);
    EXPECT_EQ(Meter->OriginX(), c.CX);
    EXPECT_EQ(Meter->OriginY(), c.CY);
  }
}

// A meter that a Qt layout sizes keeps its scale in step with every resize
// of the window, and draws it there.
TEST_F(MeterFixture, LayoutFollowsSizesTheToolkitMakes) {
  PlaceInBoxLayout(Form.get(), {Meter});
  ShowAndActivate(Form.get());
  for (const int32_t w : {500, 260}) {
    SCOPED_TRACE(w);
    ResizeAsWindowSystem(Form.get(), w, 320);
    ASSERT_EQ(Meter->Width(), w - 2 * Meter->Left());
    const int32_t W = Meter->Width(), H = Meter->Height();
    EXPECT_EQ(Meter->OriginX(), W / 2);
    EXPECT_EQ(Meter->OriginY(), H - 18);
    EXPECT_DOUBLE_EQ(Meter->ScaleRadius(),
                     std::min<double>(H - 34, (W / 2.0 - 18) * std::sqrt(2.0)));
    // The needle at Min runs up and left from the new centre.
    EXPECT_GE(onRadial(kBlack, 135, 40, 100), 55);
  }
}

TEST_F(MeterFixture, TooSmallDrawsNothingAtAll) {
  int32_t rendered = 0;
  Meter->OnMeterRendered = [&](TObject *, TCanvas *) { ++rendered; };
  Meter->SetBounds(10, 10, 30, 30);
  EXPECT_LE(Meter->ScaleRadius(), 0);
  Meter->SetValue(0.5);
  Meter->SetCaption("V");
  EXPECT_EQ(countAll(kGreen), 30 * 30);
  EXPECT_EQ(rendered, 0);
}

// ---- angles and pixels -------------------------------------------------------------------

TEST_F(MeterFixture, NeedleAngles) {
  const struct {
    double Min, Max;
    bool Log;
    double Value, Angle;
  } cases[] = {
      {0, 1, false, 0, 135},      {0, 1, false, 1, 225},
      {0, 1, false, 0.5, 180},    {0, 1, false, -3, 135},
      {0, 1, false, 7, 225},      {1, 1000, true, 10, 165},
      {1, 1000, true, 0.01, 135}, {1, 1000, true, std::sqrt(1000.0), 180},
  };
  for (const auto &c : cases) {
    Meter->SetLogarithmic(false);
    Meter->SetMeterMaxValue(c.Max);
    Meter->SetMeterMinValue(c.Min);
    Meter->SetLogarithmic(c.Log);
    ASSERT_EQ(Meter->Logarithmic(), c.Log);
    EXPECT_NEAR(Meter->CalcNeedleAngle(c.Value), c.Angle, 1e-9) << c.Value;
  }
}

TEST_F(MeterFixture, PixelRoundTrip) {
  for (const TMeterLayout layout : {mlCirc90, mlCirc300}) {
    for (const bool log : {false, true}) {
      Meter->SetMeterLayout(layout);
      Meter->SetLogarithmic(false);
      Meter->SetMeterMaxValue(log ? 1000 : 50);
      Meter->SetMeterMinValue(log ? 1 : -20);
      Meter->SetLogarithmic(log);
      const double span = log ? std::log(1000.0) : 70;
      // Inside the range: a rounded pixel on an end's radial may lie just
      // outside the sweep.
      const std::vector<double> values = log ? std::vector<double>{1.5, 2.5, 17, 40, 123, 900}
                                             : std::vector<double>{-19, -3.5, 2.5, 17, 40, 49};
      for (const double v : values) {
        for (const double pct : {40.0, 75.0, 100.0, 130.0}) {
          int32_t x = 0, y = 0;
          Meter->ConvertToPixelCoords(v, pct, x, y);
          double back = -1;
          ASSERT_TRUE(Meter->ConvertPixelToValue(x, y, back)) << v << " " << pct;
          // Rounding moves the point by at most 0.71 pixels across the
          // radial.
          const double r = pct / 100 * Meter->ScaleRadius();
          const double tol = span * (0.71 / r) / (Meter->ScaleSweep() * M_PI / 180);
          if (log)
            EXPECT_NEAR(std::log(back), std::log(v), tol) << v << " " << pct;
          else
            EXPECT_NEAR(back, v, tol) << v << " " << pct;
        }
      }
    }
  }
}

TEST_F(MeterFixture, PixelToValueAtCentreAndBelow) {
  double v = -1;
  EXPECT_TRUE(Meter->ConvertPixelToValue(148, 191, v));
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_FALSE(Meter->ConvertPixelToValue(148, 250, v));
  EXPECT_EQ(v, 0);
  // Left of the sweep (below the Min radial).
  EXPECT_FALSE(Meter->ConvertPixelToValue(40, 180, v));
  EXPECT_TRUE(Meter->ConvertPixelToValue(49, 91, v));
  EXPECT_NEAR(v, valueAt(49, 91), 1e-12);
  EXPECT_LT(v, 0.01);
}

TEST_F(MeterFixture, MouseMoveReportsTheScaleValue) {
  std::vector<std::string> seen;
  Meter->OnMouseMove = [&](TObject *, TShiftState, int32_t X, int32_t Y) {
    seen.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
  };
  struct Report {
    bool Within;
    bool Shift;
    double Value;
  };
  std::vector<Report> reports;
  Meter->OnMouseMoveInMeter = [&](TObject *Sender, bool Within, TShiftState Shift, double V) {
    EXPECT_EQ(Sender, Meter);
    reports.push_back({Within, Shift.Contains(ssShift), V});
  };
  SendMouseMove(Meter, {ssShift}, 148, 191);
  SendMouseMove(Meter, {}, 247, 91); // up and right, near Max
  SendMouseMove(Meter, {}, 148, 205);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(reports[0].Within);
  EXPECT_TRUE(reports[0].Shift);
  EXPECT_DOUBLE_EQ(reports[0].Value, 0.5);
  EXPECT_TRUE(reports[1].Within);
  EXPECT_NEAR(reports[1].Value, valueAt(247, 91), 1e-12);
  EXPECT_GT(reports[1].Value, 0.99);
  EXPECT_FALSE(reports[2].Within);
  EXPECT_EQ(reports[2].Value, 0);
}

// ---- ticks ------------------------------------------------------------------------------------

std::vector<double> majorValues(const TMeterTicks &t) {
  std::vector<double> v;
  for (const TMeterTick &m : t.Major)
    v.push_back(m.Value);
  return v;
}

void expectValues(const std::vector<double> &Got, const std::vector<double> &Want) {
  ASSERT_EQ(Got.size(), Want.size());
  for (size_t i = 0; i < Got.size(); ++i)
    EXPECT_NEAR(Got[i], Want[i], 1e-9 * std::max(1.0, std::fabs(Want[i]))) << i;
}

TEST(MeterTicks, LinearSpacingTable) {
  const struct {
    double Min, Max;
    int32_t NrTicks;
    double Step;
    uint16_t Short;
    std::vector<double> Major;
  } cases[] = {
      {0, 1, 3, 0.2, 4, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
      {0, 100, 3, 20, 4, {0, 20, 40, 60, 80, 100}},
      {0, 100, 10, 10, 5, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      // 20 / 4 is exactly 5: the step 2 wins over 5
      {-7, 13, 4, 2, 4, {-6, -4, -2, 0, 2, 4, 6, 8, 10, 12}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max << " / " << c.NrTicks);
    TMeterGeometry g;
    g.Min = c.Min;
    g.Max = c.Max;
    const TMeterTicks t = g.Ticks(c.NrTicks);
    EXPECT_NEAR(double(t.Step), c.Step, 1e-12);
    EXPECT_EQ(t.ShortIntervals, c.Short);
    expectValues(majorValues(t), c.Major);
    // Short ticks lie inside the range, never on a major position, and
    // fill every interval between neighbouring majors.
    const double s = c.Step / c.Short;
    for (double v : t.Short) {
      EXPECT_GE(v, c.Min);
      EXPECT_LE(v, c.Max + 1e-9);
      const double k = v / c.Step;
      EXPECT_GT(std::fabs(k - std::round(k)), 1e-6) << v;
    }
    const auto expected = size_t(std::floor((c.Max - c.Min) / s + 1e-9)) + 1 - c.Major.size();
    EXPECT_EQ(t.Short.size(), expected);
  }
}

TEST(MeterTicks, LogarithmicDecades) {
  TMeterGeometry g;
  g.Min = 1;
  g.Max = 1000;
  g.Logarithmic = true;
  const TMeterTicks t = g.Ticks(3);
  std::vector<double> want, labelled, gotLabelled;
  for (double decade : {1.0, 10.0, 100.0})
    for (int m = 1; m <= 9; ++m)
      want.push_back(m * decade);
  want.push_back(1000);
  expectValues(majorValues(t), want);
  for (const TMeterTick &m : t.Major)
    if (m.Labelled)
      gotLabelled.push_back(m.Value);
  expectValues(gotLabelled, {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000});
}

TEST(MeterTicks, LogarithmicBelowADecadeUsesTheLinearSpacing) {
  const struct {
    double Min, Max, Step;
    std::vector<double> Major;
  } cases[] = {
      {2, 9, 2, {2, 4, 6, 8}},
      // (8 - 2) / 3 is exactly 2: the smaller step wins
      {2, 8, 1, {2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto &c : cases) {
    TMeterGeometry g;
    g.Min = c.Min;
    g.Max = c.Max;
    g.Logarithmic = true;
    const TMeterTicks t = g.Ticks(3);
    EXPECT_NEAR(double(t.Step), c.Step, 1e-12);
    expectValues(majorValues(t), c.Major);
    for (const TMeterTick &m : t.Major)
      EXPECT_TRUE(m.Labelled);
    // Placed at logarithmic angles: 4 lies at ln(2)/ln(4.5) of a 9-range.
    g.Layout.Sweep = 90;
    EXPECT_NEAR(g.Theta(c.Min * 2), 135 - 90 * std::log(2.0) / std::log(c.Max / c.Min), 1e-9);
  }
}

TEST_F(MeterFixture, LabelsAsDrawn) {
  struct Label {
    std::string Text;
    int32_t X, Y;
  };
  std::vector<Label> labels;
  Meter->OnBeforeDrawScaleLabel = [&](TObject *, TCanvas *, std::string &Text, int32_t X,
                                      int32_t Y) {
    labels.push_back({Text, X, Y});
  };
  Meter->Repaint();
  FlushPaint(Meter);
  ASSERT_GE(labels.size(), 6u);
  std::vector<std::string> texts;
  for (size_t i = labels.size() - 6; i < labels.size(); ++i)
    texts.push_back(labels[i].Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
  // The middle label "0.4" sits left of the centre line, "0.6" right of it,
  // symmetric around x = 148.
  const Label &l04 = labels[labels.size() - 4], &l06 = labels[labels.size() - 3];
  EXPECT_EQ(l04.Y, l06.Y);
  EXPECT_LT(l04.X, 148);

  Meter->SetMeterDecPlaces(0);
  Meter->SetMeterMaxValue(1000);
  Meter->SetMeterMinValue(1);
  labels.clear();
  Meter->SetLogarithmic(true);
  ASSERT_TRUE(Meter->Logarithmic());
  texts.clear();
  for (const Label &l : labels)
    texts.push_back(l.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "5", "10", "20", "50", "100", "200", "500",
                                             "1000"}));
}

TEST_F(MeterFixture, EmptiedLabelKeepsItsTick) {
  // Label "1.0" lies on the Max radial (45 degrees), inside the tick.
  const double th = 45 * M_PI / 180;
  const int32_t lx = int32_t(std::lround(148 + (175 - 26) * std::cos(th)));
  const int32_t ly = int32_t(std::lround(191 - (175 - 22) * std::sin(th)));
  const int32_t inkWith = countNear(kBlack, lx, ly, 12);
  EXPECT_GT(inkWith, 5);
  Meter->OnBeforeDrawScaleLabel = [](TObject *, TCanvas *, std::string &Text, int32_t, int32_t) {
    if (Text == "1.0")
      Text.clear();
  };
  Meter->Repaint();
  EXPECT_EQ(countNear(kBlack, lx, ly, 12), 0);
  EXPECT_GE(onRadial(kNavy, 45, 168, 174), 4);
}

// ---- setters ------------------------------------------------------------------------------------

TEST_F(MeterFixture, Defaults) {
  EXPECT_EQ(Meter->Width(), 297);
  EXPECT_EQ(Meter->Height(), 209);
  EXPECT_EQ(Meter->MeterMinValue(), 0);
  EXPECT_EQ(Meter->MeterMaxValue(), 1);
  EXPECT_EQ(Meter->ThresholdLow(), 0);
  EXPECT_EQ(Meter->ThresholdHigh(), 1);
  EXPECT_EQ(Meter->Value(), 0);
  EXPECT_EQ(Meter->ColorCover(), clBtnFace);
  EXPECT_EQ(Meter->FrameStyle(), fsRaised);
  EXPECT_TRUE(Meter->NeedleLayout()->Visible());
  EXPECT_FALSE(Meter->NeedleLayoutSec()->Visible());
  EXPECT_EQ(Meter->NeedleLayout()->HeadSize(), 20);
  EXPECT_EQ(Meter->FontCaption()->Name(), Meter->Font()->Name());
}

TEST_F(MeterFixture, LogarithmicNeedsPositiveEnds) {
  const struct {
    double Min, Max;
    bool Taken;
  } cases[] = {{0, 1, false}, {1e-100, 1, false}, {2e-100, 1, true}, {-5, -1, false}, {3, 7, true}};
  for (const auto &c : cases) {
    Meter->SetLogarithmic(false);
    Meter->SetMeterMaxValue(c.Max);
    Meter->SetMeterMinValue(c.Min);
    Meter->SetLogarithmic(true);
    EXPECT_EQ(Meter->Logarithmic(), c.Taken) << c.Min << ".." << c.Max;
  }
  // On a logarithmic scale ends below 1e-100 are refused.
  ASSERT_TRUE(Meter->Logarithmic());
  Meter->SetMeterMinValue(1e-101);
  Meter->SetMeterMaxValue(0);
  EXPECT_EQ(Meter->MeterMinValue(), 3);
  EXPECT_EQ(Meter->MeterMaxValue(), 7);
  // Max at or below Min: Min - 1 is not above 0, so Min becomes Max / 10.
  Meter->SetMeterMinValue(1);
  Meter->SetMeterMaxValue(0.5);
  EXPECT_DOUBLE_EQ(Meter->MeterMinValue(), 0.05);
}

TEST_F(MeterFixture, RangeMovesTheOtherEndAndTheValues) {
  Meter->SetValue(0.5);
  Meter->SetMeterMinValue(2);
  EXPECT_EQ(Meter->MeterMaxValue(), 3);
  EXPECT_EQ(Meter->Value(), 2);
  EXPECT_EQ(Meter->ValueSec(), 2);
  EXPECT_EQ(Meter->ThresholdLow(), 2);
  EXPECT_EQ(Meter->ThresholdHigh(), 2);
  Meter->SetMeterMaxValue(-5);
  EXPECT_EQ(Meter->MeterMinValue(), -6);
  EXPECT_EQ(Meter->Value(), -5);
  EXPECT_EQ(Meter->ThresholdLow(), -5);
  // Range changes fire no limit events.
  EXPECT_EQ(Events, std::vector<std::string>{"normal"});
  // Far from 0, Min + 1 is Min itself: Max still ends up above Min.
  Meter->SetMeterMinValue(1e17);
  EXPECT_GT(Meter->MeterMaxValue(), Meter->MeterMinValue());
  Meter->SetMeterMaxValue(-1e17);
  EXPECT_LT(Meter->MeterMinValue(), Meter->MeterMaxValue());
  // Not a number and infinities are refused, and so is an end that leaves
  // no finite number for the other end beyond it.
  const double min = Meter->MeterMinValue();
  EXPECT_THROW(Meter->SetMeterMinValue(std::numeric_limits<double>::quiet_NaN()), ERangeError);
  EXPECT_THROW(Meter->SetMeterMaxValue(std::numeric_limits<double>::infinity()), ERangeError);
  EXPECT_THROW(Meter->SetMeterMinValue(std::numeric_limits<double>::max()), ERangeError);
  EXPECT_THROW(Meter->SetMeterMaxValue(-std::numeric_limits<double>::max()), ERangeError);
  EXPECT_EQ(Meter->MeterMaxValue(), -1e17);
  EXPECT_EQ(Meter->MeterMinValue(), min);
}

TEST_F(MeterFixture, ValueEventsAndStates) {
  const struct {
    double Set, Stored;
    const char *Event; // nullptr: none
    bool Over, Under;
  } steps[] = {
      {0.5, 0.5, "normal", false, false},
      {1, 1, "over", true, false},
      {1, 1, nullptr, true, false},
      {0, 0, "under", false, true},
      {5, 1, "over", true, false},
      {-2, 0, "under", false, true},
      {std::numeric_limits<double>::quiet_NaN(), 0, "under", false, true},
  };
  for (const auto &s : steps) {
    Events.clear();
    Meter->SetValue(s.Set);
    SCOPED_TRACE(s.Set);
    EXPECT_EQ(Meter->Value(), s.Stored);
    EXPECT_EQ(Events, s.Event ? std::vector<std::string>{s.Event} : std::vector<std::string>{});
    EXPECT_EQ(Meter->OverFlow(), s.Over);
    EXPECT_EQ(Meter->UnderFlow(), s.Under);
  }
}

TEST_F(MeterFixture, ThresholdsClampAndJudge) {
  Meter->SetValue(0.5);
  Events.clear();
  Meter->SetThresholdHigh(0.4);
  EXPECT_EQ(Meter->ThresholdHigh(), 0.4);
  EXPECT_TRUE(Meter->OverFlow());
  EXPECT_EQ(Events, std::vector<std::string>{"over"});
  // ThresholdLow above ThresholdHigh pulls it up; overflow is left alone.
  Meter->SetThresholdLow(0.6);
  EXPECT_EQ(Meter->ThresholdHigh(), 0.6);
  EXPECT_TRUE(Meter->UnderFlow());
  EXPECT_TRUE(Meter->OverFlow());
  EXPECT_EQ(Events, (std::vector<std::string>{"over", "under"}));
  // ThresholdHigh below ThresholdLow pulls it down; both clamp into range.
  Meter->SetThresholdHigh(-3);
  EXPECT_EQ(Meter->ThresholdHigh(), 0);
  EXPECT_EQ(Meter->ThresholdLow(), 0);
  EXPECT_TRUE(Meter->OverFlow()); // 0 <= Value
  Meter->SetThresholdLow(9);
  EXPECT_EQ(Meter->ThresholdLow(), 1);
  EXPECT_EQ(Meter->ThresholdHigh(), 1);
  EXPECT_TRUE(Meter->UnderFlow()); // 1 >= Value
  Events.clear();
  Meter->SetThresholdHigh(1); // unchanged: nothing happens
  Meter->SetThresholdLow(0.7);
  EXPECT_EQ(Events, std::vector<std::string>{"under"});
  Meter->SetThresholdLow(0.2);
  EXPECT_FALSE(Meter->UnderFlow());
  EXPECT_EQ(Events.size(), 1u);
}

TEST_F(MeterFixture, HiddenNeedleJudgesNothing) {
  Meter->NeedleLayout()->SetVisible(false);
  for (double v : {1.0, 0.0, 0.5})
    Meter->SetValue(v);
  EXPECT_TRUE(Events.empty());
  EXPECT_FALSE(Meter->OverFlow());
  EXPECT_FALSE(Meter->UnderFlow());
  // The second needle judges while it is visible.
  Meter->SetValueSec(7);
  EXPECT_EQ(Meter->ValueSec(), 1);
  EXPECT_TRUE(Events.empty());
  Meter->NeedleLayoutSec()->SetVisible(true);
  Meter->SetValueSec(0);
  EXPECT_EQ(Events, std::vector<std::string>{"under"});
  EXPECT_TRUE(Meter->UnderFlow());
}

TEST_F(MeterFixture, ClampedSettings) {
  const struct {
    const char *Name;
    std::function<void(double)> Set;
    std::function<double()> Get;
    double In, Out;
  } cases[] = {
      {"MeterDecPlaces", [&](double v) { Meter->SetMeterDecPlaces(int32_t(v)); },
       [&] { return double(Meter->MeterDecPlaces()); }, 7, 4},
      {"MeterDecPlaces", [&](double v) { Meter->SetMeterDecPlaces(int32_t(v)); },
       [&] { return double(Meter->MeterDecPlaces()); }, -1, 0},
      {"MeterNrTicks", [&](double v) { Meter->SetMeterNrTicks(int32_t(v)); },
       [&] { return double(Meter->MeterNrTicks()); }, 1, 2},
      {"MeterNrTicks", [&](double v) { Meter->SetMeterNrTicks(int32_t(v)); },
       [&] { return double(Meter->MeterNrTicks()); }, 30, 21},
      {"ScaleBkWidth", [&](double v) { Meter->SetScaleBkWidth(v); },
       [&] { return Meter->ScaleBkWidth(); }, 150, 100},
      {"ScaleBkWidth", [&](double v) { Meter->SetScaleBkWidth(v); },
       [&] { return Meter->ScaleBkWidth(); }, std::numeric_limits<double>::quiet_NaN(), 0},
      {"HeadAngle", [&](double v) { Meter->NeedleLayout()->SetHeadAngle(int32_t(v)); },
       [&] { return double(Meter->NeedleLayout()->HeadAngle()); }, 200, 180},
      {"PercentNeedleLength",
       [&](double v) { Meter->NeedleLayout()->SetPercentNeedleLength(int32_t(v)); },
       [&] { return double(Meter->NeedleLayout()->PercentNeedleLength()); }, -5, 0},
  };
  for (const auto &c : cases) {
    c.Set(50); // a value in range first, so that the clamped one differs
    c.Set(c.In);
    EXPECT_EQ(c.Get(), c.Out) << c.Name << " " << c.In;
  }
}

TEST_F(MeterFixture, LoadingStoresUncheckedAndLoadedClamps) {
  Meter->SetLoading(true);
  Meter->SetValue(50);
  Meter->SetMeterMinValue(5);
  EXPECT_EQ(Meter->MeterMaxValue(), 1); // stored alone
  Meter->SetMeterMaxValue(10);
  Meter->SetThresholdLow(-4);
  EXPECT_EQ(Meter->Value(), 50);
  EXPECT_EQ(Meter->ThresholdLow(), -4);
  EXPECT_TRUE(Events.empty());
  Meter->Loaded();
  EXPECT_EQ(Meter->Value(), 10);
  EXPECT_EQ(Meter->ThresholdLow(), -4); // only Value is clamped
  EXPECT_GT(countAll(kNavy), 100);
}

TEST_F(MeterFixture, LoadedLogarithmicFlagOnANonPositiveRangePaintsLinearly) {
  // A form may store the flag with a range that would have refused it.
  Meter->SetLoading(true);
  Meter->SetLogarithmic(true);
  Meter->SetMeterMinValue(0);
  Meter->SetMeterMaxValue(100);
  Meter->SetValue(50);
  std::vector<std::string> texts;
  Meter->OnBeforeDrawScaleLabel = [&](TObject *, TCanvas *, std::string &T, int32_t, int32_t) {
    texts.push_back(T);
  };
  Meter->Loaded();
  EXPECT_TRUE(Meter->Logarithmic());
  EXPECT_NEAR(Meter->CalcNeedleAngle(50), 180, 1e-9);
  double v = 0;
  EXPECT_TRUE(Meter->ConvertPixelToValue(148, 100, v));
  EXPECT_DOUBLE_EQ(v, 50);
  EXPECT_EQ(texts.front(), "0.0");
  EXPECT_EQ(texts.back(), "100.0");
}

// ---- pictures from files --------------------------------------------------------------------

// A 21 x 21 cover: black with a red 9 x 9 square in the middle.
void writeCover(const std::string &File, TBitmapFileFormat Format, TPixelFormat Pixels) {
  TBitmap b(21, 21);
  b.SetPixelFormat(Pixels);
  TCanvas *c = b.Canvas();
  c->Brush()->SetColor(kBlack);
  c->FillRect(TRect(0, 0, 21, 21));
  c->Brush()->SetColor(kRed);
  c->FillRect(TRect(6, 6, 15, 15));
  TFileStream f(File, fmCreate);
  b.SaveToStream(f, Format);
}

TEST_F(MeterFixture, AnchorCoverAndMask) {
  const struct {
    const char *Tag;
    TBitmapFileFormat Format;
    TPixelFormat Pixels;
  } files[] = {{"bmp24", bffBMP, pf24bit}, {"bmp32", bffBMP, pf32bit}, {"png", bffPNG, pf32bit}};
  for (const auto &f : files) {
    SCOPED_TRACE(f.Tag);
    ScratchFile file(std::string("meter_cover_") + f.Tag);
    writeCover(file.name, f.Format, f.Pixels);
    Meter->SetAnchorImage("");
    // The half disc of the default anchor first.
    EXPECT_EQ(px(160, 185), ColorToRGB(clBtnFace));
    Meter->SetAnchorImage(file.name);
    ASSERT_EQ(Meter->AnchorImage(), file.name);
    EXPECT_EQ(px(148, 191), kRed);
    EXPECT_EQ(px(144, 195), kRed);
    // Black pixels of the cover show the ground beneath; no half disc.
    EXPECT_EQ(px(157, 183), kWhite);
    EXPECT_EQ(px(160, 185), kWhite);
    EXPECT_EQ(px(148, 205), ColorToRGB(clBtnFace)); // bottom rim
  }
}

TEST_F(MeterFixture, PictureFilesThatFail) {
  ScratchFile junk("meter_junk");
  junk.SetBytes("not a picture at all");
  Meter->SetAnchorImage("/nonexistent/cover.bmp");
  EXPECT_EQ(Meter->AnchorImage(), "");
  Meter->SetAnchorImage(junk.name);
  EXPECT_EQ(Meter->AnchorImage(), "");
  Meter->SetBackGroundImg("/nonexistent/ground.png");
  EXPECT_EQ(Meter->BackGroundImg(), "");
  EXPECT_THROW(Meter->SetBackGroundImg(junk.name), EInvalidGraphic);
  EXPECT_EQ(Meter->BackGroundImg(), junk.name);
  // A folder is no picture file.
  Meter->SetBackGroundImg(::testing::TempDir());
  EXPECT_EQ(Meter->BackGroundImg(), "");

  // While loading, Loaded catches the failure and clears the name.
  Meter->SetLoading(true);
  EXPECT_THROW(Meter->SetBackGroundImg(junk.name), EInvalidGraphic);
  Meter->Loaded();
  EXPECT_EQ(Meter->BackGroundImg(), "");
}

TEST_F(MeterFixture, BackgroundPictureModes) {
  ScratchFile file("meter_ground");
  {
    TBitmap b(40, 30);
    b.Canvas()->Brush()->SetColor(kBlue);
    b.Canvas()->FillRect(TRect(0, 0, 40, 30));
    b.SaveToFile(file.name);
  }
  Meter->SetScaleVisible(false);
  Meter->SetBackGroundImg(file.name);
  // bfSimple: the picture at the top left on white with a black outline;
  // the rims cover the edges.
  EXPECT_EQ(px(35, 20), kBlue);
  EXPECT_EQ(px(35, 31), kWhite);
  EXPECT_EQ(px(60, 60), kWhite);
  Meter->SetBkgndFillMode(bfStretch);
  EXPECT_EQ(px(60, 60), kBlue);
  EXPECT_EQ(px(250, 150), kBlue);
  Meter->SetBkgndFillMode(bfTile);
  EXPECT_EQ(px(260, 170), kBlue);
}

// ---- rendering -------------------------------------------------------------------------------

TEST_F(MeterFixture, DefaultPicture) {
  const TColor cover = ColorToRGB(clBtnFace);
  const struct {
    int32_t X, Y;
    TColor Color;
  } points[] = {
      {60, 150, kWhite}, {235, 141, kWhite}, // ground on both sides of the needle
      {3, 100, cover},   {293, 100, cover},  // side rims
      {150, 4, cover},   {150, 204, cover},  // top and bottom rims
      {9, 100, kGrey},   {287, 100, kWhite}, // the inner frame: grey left
      {60, 199, kWhite}, {60, 8, kGrey},     // ... white bottom, grey top
      {148, 180, cover}, {148, 196, cover},  // half disc and its column
      {171, 196, kGrey}, {124, 196, kWhite}, // the column's sides
      {23, 21, kGrey},   {274, 21, kGrey},   // both lamps passive
      {18, 16, kBlack},  {269, 16, kBlack},  // lamp outlines
      {0, 100, kWhite},  {100, 0, kWhite},   // raised frame: white top/left
      {296, 100, kGrey}, {100, 208, kGrey},  // ... grey bottom/right
  };
  for (const auto &p : points)
    EXPECT_EQ(px(p.X, p.Y), p.Color) << p.X << "," << p.Y;
  // The arc in the scale colour at 60 and 120 degrees, off the ticks.
  EXPECT_GT(onRadial(kNavy, 95, 173, 177, 1), 0);
  EXPECT_GT(onRadial(kNavy, 60, 173, 177, 1), 0);
  EXPECT_EQ(onRadial(kNavy, 95, 150, 166, 1), 0);
  // Major ticks (8 pixels) at 0.2 and short ticks (4 pixels) between.
  EXPECT_GE(onRadial(kNavy, 135 - 18, 166, 169, 1), 3);
  EXPECT_GE(onRadial(kNavy, 135 - 9, 172, 174, 1), 3);
  EXPECT_EQ(onRadial(kNavy, 135 - 9, 166, 169, 1), 0);
  // The needle points to 135 degrees; nothing on the 45 degree radial.
  EXPECT_GE(onRadial(kBlack, 135, 40, 120), 70);
  EXPECT_EQ(onRadial(kBlack, 45, 40, 120), 0);
  Form->SetBounds(0, 0, 317, 229);
  WriteSnapshot(Form.get(), "meter_default", 2);
}

TEST_F(MeterFixture, LampsFollowTheStatesAndSwitches) {
  Meter->SetValue(1);
  EXPECT_EQ(px(274, 21), kRed);
  EXPECT_EQ(px(23, 21), kGrey);
  Meter->SetValue(0);
  EXPECT_EQ(px(274, 21), kGrey);
  EXPECT_EQ(px(23, 21), kRed);
  Meter->SetLimWatchLowOn(false);
  EXPECT_EQ(px(23, 21), kWhite);
  EXPECT_TRUE(Meter->UnderFlow());
}

TEST_F(MeterFixture, HookDrawsTheNeedle) {
  int32_t calls = 0;
  Meter->OnBeforeDrawNeedle = [&](TObject *Sender, TCanvas *Canvas, bool &NeedleDrawn) {
    EXPECT_EQ(Sender, Meter);
    ++calls;
    Canvas->Pen()->SetColor(kBlue);
    Canvas->MoveTo(148, 191);
    Canvas->LineTo(148, 100);
    NeedleDrawn = true;
  };
  Meter->SetValue(0.25);
  EXPECT_GE(calls, 1);
  EXPECT_EQ(onRadial(kBlack, 112.5, 40, 120), 0);
  EXPECT_GE(onRadial(kBlue, 90, 30, 90), 55);
  // Rims, anchor and lamps as usual.
  EXPECT_EQ(px(148, 180), ColorToRGB(clBtnFace));
  EXPECT_EQ(px(3, 100), ColorToRGB(clBtnFace));
  EXPECT_EQ(px(23, 21), kGrey);
}

TEST_F(MeterFixture, HiddenNeedleLayoutStillDrawsTheNeedle) {
  Meter->NeedleLayout()->SetVisible(false);
  Meter->SetValue(1);
  EXPECT_GE(onRadial(kBlack, 45, 40, 120), 70);
  EXPECT_EQ(px(274, 21), kGrey); // not judged: passive
}

TEST_F(MeterFixture, SecondNeedle) {
  Meter->NeedleLayoutSec()->SetColorOutline(kBlue);
  Meter->SetValueSec(1);
  EXPECT_EQ(onRadial(kBlue, 45, 40, 120), 0); // invisible
  Meter->NeedleLayoutSec()->SetVisible(true);
  EXPECT_GE(onRadial(kBlue, 45, 40, 120), 70);
  EXPECT_GE(onRadial(kBlack, 135, 40, 120), 70);
}

TEST_F(MeterFixture, NeedleShapeAndShadow) {
  TNeedleLayout n;
  n.SetThickness(8);
  n.SetColorBody(kOrange);
  n.SetShadowDx(-6);
  n.SetShadowDy(0);
  n.SetShadowColor(kBlue);
  int32_t copyChanges = 0;
  n.OnChange = [&](TObject *) { ++copyChanges; };
  Meter->SetNeedleLayout(&n);
  EXPECT_EQ(Meter->NeedleLayout()->Thickness(), 8);
  Meter->SetValue(0.5); // straight up
  // A body 8 pixels wide, the shadow 6 pixels right of it.
  EXPECT_EQ(px(148, 120), kOrange);
  EXPECT_EQ(px(146, 120), kOrange);
  EXPECT_EQ(px(155, 120), kBlue);
  EXPECT_EQ(px(140, 120), kWhite);
  // The copy took the settings, not the source's OnChange: the meter's own
  // layout still repaints it.
  Meter->NeedleLayout()->SetColorBody(kGreen);
  EXPECT_EQ(px(148, 120), kGreen);
  EXPECT_EQ(copyChanges, 0);
}

TEST_F(MeterFixture, AnchorKinds) {
  const TColor cover = ColorToRGB(clBtnFace);
  const struct {
    TMeterLayout Layout;
    bool Covered;
    int32_t DX, DY; // from the centre
    TColor Color;
  } cases[] = {
      // half disc on a column with a grey right and white left side
      {mlCirc90, true, 0, -12, cover},
      {mlCirc90, true, 0, 5, cover},
      {mlCirc90, true, 23, 5, kGrey},
      {mlCirc90, true, -24, 5, kWhite},
      {mlCirc120, true, 0, -12, cover},
      {mlCirc180, true, 0, 5, cover},
      // a raised disc: white arc top left, grey arc bottom right
      {mlCirc300, true, 0, 0, cover},
      {mlCirc300, true, 0, 12, cover},
      {mlCirc300, true, -17, -17, kWhite},
      {mlCirc300, true, 16, 16, kGrey},
      {mlCirc270, true, 0, 12, cover},
      {mlCirc360, true, 0, 12, cover},
      {mlCirc300, true, 0, 30, kWhite},
      // no anchor at all
      {mlCirc90, false, 0, -12, kWhite},
      {mlCirc90, false, 10, 5, kWhite},
      {mlCirc300, false, 0, 12, kWhite},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int(c.Layout) << " " << c.Covered << " " << c.DX << "," << c.DY);
    Meter->SetMeterLayout(c.Layout);
    Meter->SetAnchorCovered(c.Covered);
    Meter->SetValue(c.Layout == mlCirc360 ? 0.3 : 0.9); // the needle out of the way
    EXPECT_EQ(px(Meter->OriginX() + c.DX, Meter->OriginY() + c.DY), c.Color);
  }
}

TEST_F(MeterFixture, HandlersThatChangeTheMeterWhileItPaints) {
  int32_t calls = 0;
  Meter->OnBeforeDrawNeedle = [&](TObject *, TCanvas *, bool &) {
    ++calls;
    Meter->SetValue(Meter->Value() == 0 ? 1 : 0);
  };
  Meter->SetCaption("x");
  EXPECT_EQ(calls, 1);
  // The change shows with the next paint.
  Meter->OnBeforeDrawNeedle = nullptr;
  Meter->Repaint();
  EXPECT_GE(onRadial(kBlack, 45, 40, 120), 70);
}

TEST_F(MeterFixture, BandsFullSectorOfTheHighBand) {
  Meter->SetScaleBkVisible(true);
  Meter->SetScaleBkWidth(100);
  Meter->SetThresholdHigh(0);
  ASSERT_EQ(Meter->ThresholdLow(), 0);
  EXPECT_EQ(px(148, 91), kRed);    // inside the sweep, half way out
  EXPECT_EQ(px(148, 14), kRed);    // between the arc and R + 4
  EXPECT_EQ(px(235, 141), kWhite); // right of the Max radial
  EXPECT_EQ(px(60, 141), kWhite);  // left of the Min radial
  EXPECT_EQ(countAll(kGreen), 0);
  EXPECT_EQ(countAll(kOrange), 0);
  // Three bands as a ring 30 % wide.
  Meter->SetScaleBkWidth(30);
  Meter->SetThresholdHigh(0.7);
  Meter->SetThresholdLow(0.3);
  const auto band = [&](double v) {
    const double t = (135 - 90 * v) * M_PI / 180, r = 175 * 0.78;
    return px(int32_t(std::lround(148 + r * std::cos(t))),
              int32_t(std::lround(191 - r * std::sin(t))));
  };
  EXPECT_EQ(band(0.15), kGreen);
  EXPECT_EQ(band(0.55), kOrange);
  EXPECT_EQ(band(0.85), kRed);
  EXPECT_EQ(px(148, 91), kWhite); // inside the ring
}

TEST_F(MeterFixture, ScaleHiddenLeavesCaptionNeedleAnchorLamps) {
  EXPECT_GT(countAll(kNavy), 200);
  Meter->FontCaption()->SetColor(kBlue);
  Meter->SetCaption("mV");
  EXPECT_GT(countNear(kBlue, 148, 133, 12), 5);
  Meter->SetScaleVisible(false);
  EXPECT_EQ(countAll(kNavy), 0);
  EXPECT_GT(countNear(kBlue, 148, 133, 12), 5);
  EXPECT_GE(onRadial(kBlack, 135, 40, 120), 70);
  EXPECT_EQ(px(148, 180), ColorToRGB(clBtnFace));
  EXPECT_EQ(px(23, 21), kGrey);
}

// A caption far wider than the meter is drawn centred like a short one:
// its middle covers the caption's row from edge to edge without a gap.
TEST_F(MeterFixture, CaptionOfMillionsOfCharactersIsDrawnWhole) {
  Meter->FontCaption()->SetColor(kBlue);
  std::string caption;
  for (int i = 0; i < 400000; ++i)
    caption += "x y-z";
  Meter->SetCaption(caption);
  WriteSnapshot(Form.get(), "meter_long_caption");
  EXPECT_EQ(Meter->Caption().size(), caption.size());
  // The caption's row: 133 is its middle (CY - R / 3).
  for (int32_t x0 = 12; x0 + 16 < Meter->Width() - 12; x0 += 16) {
    int32_t ink = 0;
    for (int32_t x = x0; x < x0 + 16; ++x)
      for (int32_t y = 126; y <= 140; ++y)
        ink += px(x, y) == kBlue;
    EXPECT_GT(ink, 0) << "no caption at x " << x0;
  }
}

TEST_F(MeterFixture, FrameStyles) {
  const TColor bak = 0xE0F0FF;
  Meter->SetColorBakG(bak);
  const struct {
    TFrameStyle Style;
    TColor Left, Top, Right, Bottom, InnerLeft;
  } cases[] = {
      {fsSimple, bak, bak, bak, bak, ColorToRGB(clBtnFace)},
      {fsLowered, kGrey, kGrey, kWhite, kWhite, ColorToRGB(clBtnFace)},
      {fsRaised, kWhite, kWhite, kGrey, kGrey, ColorToRGB(clBtnFace)},
      {fsEmbossed, kWhite, kWhite, kGrey, kGrey, kGrey},
      {fsEngraved, kGrey, kGrey, kWhite, kWhite, kWhite},
      {fsNone, ColorToRGB(clBtnFace), ColorToRGB(clBtnFace), ColorToRGB(clBtnFace),
       ColorToRGB(clBtnFace), ColorToRGB(clBtnFace)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.Style));
    Meter->SetFrameStyle(c.Style);
    EXPECT_EQ(px(0, 100), c.Left);
    EXPECT_EQ(px(100, 0), c.Top);
    EXPECT_EQ(px(296, 100), c.Right);
    EXPECT_EQ(px(100, 208), c.Bottom);
    EXPECT_EQ(px(1, 100), c.InnerLeft);
  }
  Meter->SetColorScheme(csSystem);
  Meter->SetFrameStyle(fsLowered);
  EXPECT_EQ(px(0, 100), ColorToRGB(SystemColor(16)));
  EXPECT_EQ(px(296, 100), ColorToRGB(SystemColor(20)));
}

TEST_F(MeterFixture, RenderedHookDrawsUnderTheFrame) {
  Meter->OnMeterRendered = [](TObject *, TCanvas *C) {
    C->Brush()->SetColor(kBlue);
    C->FillRect(TRect(0, 0, 40, 40));
  };
  Meter->Repaint();
  EXPECT_EQ(px(20, 20), kBlue);
  EXPECT_EQ(px(0, 20), kWhite); // the frame comes last
}

TEST_F(MeterFixture, LayoutsSnapshot) {
  // Six meters side by side on a larger form, for a person to look at.
  Form->SetBounds(0, 0, 3 * 240, 2 * 230);
  Meter->SetVisible(false);
  const TMeterLayout layouts[] = {mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360};
  for (int i = 0; i < 6; ++i) {
    auto *m = new TMeter(Form.get());
    m->SetParent(Form.get());
    m->SetBounds(240 * (i % 3), 230 * (i / 3), 236, 226);
    m->Font()->SetColor(kBlack);
    m->SetMeterLayout(layouts[i]);
    m->SetValue(0.3 + 0.1 * i);
    m->SetCaption("bar");
    m->SetScaleBkVisible(true);
    m->SetScaleBkWidth(12);
    m->SetThresholdLow(0.25);
    m->SetThresholdHigh(0.8);
    EXPECT_GT(m->ScaleRadius(), 40) << i;
    if (layouts[i] != mlCirc180 && layouts[i] != mlCirc270 && layouts[i] != mlCirc360)
      continue;
    // The whole scale stays inside the rims: its ends and its top.
    int32_t x = 0, y = 0;
    for (double v : {0.0, 1.0}) {
      m->ConvertToPixelCoords(v, 100, x, y);
      EXPECT_GE(x, m->RimSide()) << i;
      EXPECT_LT(x, m->Width() - m->RimSide()) << i;
      EXPECT_GE(y, m->RimTop()) << i;
      EXPECT_LT(y, m->Height() - m->RimBottom()) << i;
    }
    EXPECT_GE(m->OriginY() - m->ScaleRadius(), m->RimTop() + 8) << i;
    EXPECT_LE(m->OriginX() + m->ScaleRadius(), m->Width() - m->RimSide() - 8) << i;
  }
  WriteSnapshot(Form.get(), "meter_layouts");
}

TEST_F(MeterFixture, BandedLogarithmicSnapshot) {
  Meter->SetBounds(10, 10, 320, 240);
  Meter->SetMeterLayout(mlCirc300);
  Meter->SetMeterMaxValue(1000);
  Meter->SetMeterMinValue(1);
  Meter->SetLogarithmic(true);
  Meter->SetMeterDecPlaces(0);
  Meter->SetThresholdHigh(300);
  Meter->SetThresholdLow(5);
  Meter->SetScaleBkVisible(true);
  Meter->SetScaleBkWidth(15);
  Meter->SetCaption("mbar");
  TNeedleLayout n;
  n.SetThickness(4);
  n.SetShadowDx(-3);
  n.SetShadowDy(-3);
  Meter->SetNeedleLayout(&n);
  Meter->SetValue(42);
  // The needle at 42 on the logarithmic scale: (ln 42) / (ln 1000) of 300
  // degrees from Min's 240.
  const double theta = 240 - 300 * std::log(42.0) / std::log(1000.0);
  EXPECT_GE(onRadial(0xC0C0C0, theta, 30, 60), 20);
  EXPECT_GT(countAll(kRed), 100);
  EXPECT_GT(countAll(kOrange), 100);
  EXPECT_GT(countAll(kGreen), 20);
  WriteSnapshot(Form.get(), "meter_log_banded", 2);
}

} // namespace
