// Chart control: pixels of the frame pass (window colour, shadow, outline,
// caption, axes) read from the control bitmap and from the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// A painting chart with plain colours: white window, blue shadow on yellow.
std::unique_ptr<TKartex> plainChart(ChartForm &f) {
  auto k = f.Add();
  k->SetAutoRedraw(false);
  k->SetWindColor(clWhite);
  k->SetShadowColor(clBlue);
  k->SetShadowBakColor(clYellow);
  k->Font()->SetColor(clRed);
  k->SetAutoRedraw(true);
  return k;
}

TSize textSize(TKartex &k, const std::string &Text) {
  TBitmap m(10, 10);
  m.Canvas()->Font()->Assign(k.Font());
  return m.Canvas()->TextExtent(Text);
}

// Writes the control bitmap as PNG into the folder named by
// ZYR_SNAPSHOT_DIR, when set, to look at it.
void snapshot(TKartex &k, const std::string &Name) {
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    k.ControlBitmap()->SaveToFile(std::string(dir) + "/" + Name + ".png");
}

} // namespace

TEST(KartexFrame, NoShadowNoOutline) {
  ChartForm f;
  auto k = plainChart(f);
  k->SetShadowWidth(0);
  Reader px(*k->ControlBitmap());
  const int W = k->Width(), H = k->Height();
  ASSERT_EQ(k->ControlBitmap()->Width(), W);
  for (int x = 0; x < W; ++x) {
    ASSERT_EQ(px(x, 0), clWhite) << x;
    ASSERT_EQ(px(x, H - 1), clWhite) << x;
  }
  for (int y = 0; y < H; ++y) {
    ASSERT_EQ(px(0, y), clWhite) << y;
    ASSERT_EQ(px(W - 1, y), clWhite) << y;
  }
  // The screen shows the control bitmap.
  EXPECT_EQ(ControlPixel(k.get(), W - 1, H - 1), clWhite);
  EXPECT_EQ(ControlPixel(k.get(), 50, 160), clBlack); // axes corner
}

TEST(KartexFrame, ShadowStyles) {
  struct Spot {
    int X, Y; // from the right (X < 0) or bottom (Y < 0) edge when negative
    TColor Flying, Box;
  };
  const Spot spots[] = {
      {100, 0, clBlack, clBlack},                               // outline, top
      {0, 50, clBlack, clBlack},                                // outline, left
      {-10, 50, clBlack, clBlack},                              // outline, right (W - SW)
      {100, -10, clBlack, clBlack},                             // outline, bottom (H - SW)
      {-3, 3, clYellow, clYellow},                              // corner beside the right band
      {3, -3, clYellow, clYellow},                              // corner beside the bottom band
      {-5, 7, clYellow, clBlue},                                // the box band starts at the corner
      {7, -5, clYellow, clBlue},    {100, -5, clBlue, clBlue},  // inside both bands
      {-5, 100, clBlue, clBlue},    {-1, 100, clBlue, clBlack}, // band edge: pen of the style
      {100, -1, clBlue, clBlack},   {-12, 100, clWhite, clWhite}, // inside the frame
  };
  for (TShadowStyle style : {ssFlying, ssBox}) {
    ChartForm f;
    auto k = plainChart(f);
    k->SetShadowWidth(10);
    k->SetShadowStyle(style);
    snapshot(*k, style == ssBox ? "kartex_shadow_box" : "kartex_shadow_flying");
    const int W = k->Width(), H = k->Height();
    Reader px(*k->ControlBitmap());
    for (const Spot &s : spots) {
      const int cx = s.X < 0 ? W + s.X : s.X;
      const int cy = s.Y < 0 ? H + s.Y : s.Y;
      EXPECT_EQ(px(cx, cy), style == ssFlying ? s.Flying : s.Box)
          << (style == ssFlying ? "flying " : "box ") << cx << "," << cy;
    }
  }
}

TEST(KartexFrame, CaptionAnchors) {
  const std::string block = "\xE2\x96\x88\xE2\x96\x88"; // two full blocks
  struct Case {
    TCaptionAnchorHoriz H;
    TCaptionAnchorVert V;
    TAlignment Align;
    int32_t PosX, PosY, Shadow;
    int32_t X, Y; // the anchor point
  };
  const Case cases[] = {
      {cahControlLeft, cavControlTop, taLeftJustify, 5, 5, 0, 5, 5},
      {cahChartLeft, cavChartTop, taLeftJustify, 0, -16, 0, 50, 4},
      {cahChartCenter, cavChartCenter, taCenter, 0, 0, 0, 155, 90},
      {cahChartRight, cavChartBottom, taRightJustify, 0, 2, 0, 260, 162},
      {cahControlRight, cavControlBottom, taRightJustify, 0, -20, 0, 280, 180},
      // The shadow narrows the chart area but not its bottom anchor.
      {cahChartRight, cavChartBottom, taRightJustify, -3, 0, 10, 247, 160},
      {cahChartCenter, cavChartCenter, taLeftJustify, 0, 0, 10, 150, 85},
  };
  for (const Case &c : cases) {
    ChartForm f;
    auto k = plainChart(f);
    k->SetShadowWidth(c.Shadow);
    k->SetCaptionAnchorHoriz(c.H);
    k->SetCaptionAnchorVert(c.V);
    k->SetCaptionAlignment(c.Align);
    k->SetCaptionPosX(c.PosX);
    k->SetCaptionPosY(c.PosY);
    k->SetCaption(block);
    // The frame pass alone: the chart area covers captions inside it.
    k->RenderFrame(k->ControlBitmap()->Canvas());
    const TSize ts = textSize(*k, block);
    const TRect r = BoundsOf(*k->ControlBitmap(), clRed);
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    ASSERT_LT(r.Left, r.Right);
    const int left = c.Align == taLeftJustify    ? c.X
                     : c.Align == taRightJustify ? c.X - ts.cx
                                                 : c.X - ts.cx / 2;
    EXPECT_NEAR(r.Left, left, 1);
    EXPECT_NEAR(r.Right, left + ts.cx, 1);
    EXPECT_GE(r.Top, c.Y);
    EXPECT_LE(r.Bottom, c.Y + ts.cy);
  }
}

TEST(KartexFrame, CaptionTrimCutsLongCaptions) {
  ChartForm f;
  auto k = plainChart(f);
  std::string caption;
  while (textSize(*k, caption).cx < 200)
    caption += "xo";
  const int32_t w = textSize(*k, caption).cx;
  ASSERT_LT(w, 210); // fits the chart width (210 pixels)

  k->SetCaption(caption);
  TRect r = BoundsOf(*k->ControlBitmap(), clRed);
  EXPECT_NEAR(r.Right, 260, 1);
  EXPECT_NEAR(r.Left, 260 - w, 1);

  // At 50 % the limit is 105 pixels: about half the characters minus two,
  // then "...".
  k->SetCaptionTrim(50);
  const size_t keep = size_t(Round(double(caption.size()) * 105 / w)) - 2;
  const std::string cut = caption.substr(0, keep) + "...";
  const int32_t wc = textSize(*k, cut).cx;
  EXPECT_LE(wc, 110);
  r = BoundsOf(*k->ControlBitmap(), clRed);
  EXPECT_NEAR(r.Right, 260, 4); // the dots keep some space on their right
  EXPECT_NEAR(r.Left, 260 - wc, 1);

  // A limit narrower than "..." leaves the dots alone.
  k->SetCaptionTrim(5);
  r = BoundsOf(*k->ControlBitmap(), clRed);
  EXPECT_NEAR(r.Left, 260 - textSize(*k, "...").cx, 1);
  k->SetCaptionTrim(0);
  r = BoundsOf(*k->ControlBitmap(), clRed);
  EXPECT_NEAR(r.Left, 260 - w, 1);
}

TEST(KartexFrame, LayoutPlacesTheAxesOfLayerTwo) {
  ChartForm f;
  auto k = plainChart(f);
  k->SetBounds(0, 0, 400, 300);
  k->SetShadowWidth(8);
  k->SetShadowStyle(ssBox);
  k->SetCaption("Two layers");
  k->Scale1X()->SetCaption("x1");
  k->Scale2X()->SetCaption("x2");
  k->Scale1Y()->SetCaption("y1");
  k->Scale2Y()->SetCaption("y2");
  k->Scale2Y()->SetRangeHigh(50);
  k->SetStandardLayout(kxl_X2Both_Y2Both);
  snapshot(*k, "kartex_x2both_y2both");
  // The frame pass alone: the chart area's frame covers the axis lines on
  // its edges.
  k->RenderFrame(k->ControlBitmap()->Canvas());
  Reader px(*k->ControlBitmap());
  const int W = 400, H = 300, SW = 8;
  // Layer 1 (black): x below, y left of the chart area.
  EXPECT_EQ(px(150, H - 40 - SW), clBlack);
  EXPECT_EQ(px(50, 150), clBlack);
  // Layer 2 (maroon): x above, y right of it.
  EXPECT_EQ(px(150, 64), clMaroon);
  EXPECT_EQ(px(W - 50 - SW, 150), clMaroon);
  // Layers 3 and 4 (green, olive) stay hidden.
  EXPECT_EQ(BoundsOf(*k->ControlBitmap(), clGreen).Width(), -W);
  EXPECT_EQ(BoundsOf(*k->ControlBitmap(), clOlive).Width(), -W);
  // Hiding layer 2's y axis removes its line.
  k->Scale2Y()->SetVisible(false);
  k->RenderFrame(k->ControlBitmap()->Canvas());
  Reader px2(*k->ControlBitmap());
  EXPECT_EQ(px2(W - 50 - SW, 150), clWhite);
}

TEST(KartexFrame, ScaleEventsCarryTheChart) {
  ChartForm f;
  auto k = plainChart(f);
  int ticks = 0, labels = 0;
  k->OnScaleTickDrawn = [&](TObject *Sender, TCanvas *Canvas, TScaleType, double, int32_t,
                            int32_t) {
    EXPECT_EQ(Sender, k.get());
    EXPECT_EQ(Canvas, k->ControlBitmap()->Canvas());
    ++ticks;
  };
  k->OnBeforeTickLabel = [&](TObject *Sender, TScaleType Type, double Pos, std::string &Label) {
    EXPECT_EQ(Sender, k.get());
    if (Type == sctXT && std::fabs(Pos - 0.4) < 1e-9)
      Label = "half";
    ++labels;
  };
  k->SetCaption("events");
  EXPECT_GT(ticks, 0);
  EXPECT_GT(labels, 0);
  // The changed label is drawn: "half" stood where "0.40" stands now.
  TBitmap before;
  before.Assign(k->ControlBitmap());
  k->OnBeforeTickLabel = nullptr;
  k->SetCaption("events again");
  Reader a(before), b(*k->ControlBitmap());
  int differ = 0;
  for (int y = 162; y < 180; ++y)
    for (int x = 110; x < 160; ++x)
      differ += a(x, y) != b(x, y);
  EXPECT_GT(differ, 10);
}

// A full paint leaves the chart area's pixels of the control bitmap to the
// area's copy: the result equals the frame pass drawn in full with the
// chart area on top, whatever the control bitmap held before, also with a
// shadow and when a handler of the frame pass moves the margins.
TEST(KartexFrame, PaintEqualsTheFullFrameWithTheAreaOnTop) {
  for (int variant = 0; variant < 3; ++variant) {
    ChartForm f;
    auto k = plainChart(f);
    k->SetAutoRedraw(false);
    k->SetChartColor(clLime);
    if (variant >= 1) {
      k->SetShadowWidth(10);
      k->SetShadowStyle(ssBox);
    }
    k->SetAutoRedraw(true);
    bool moved = false;
    if (variant == 2)
      k->OnScalesRendered = [&](TObject *, TCanvas *, int32_t, int32_t) {
        if (!moved) {
          moved = true;
          k->SetAutoRedraw(false); // no second paint puts it right
          k->SetMarginLeft(k->MarginLeft() + 17);
          k->SetMarginBottom(k->MarginBottom() - 5);
        }
      };
    // Stale pixels a missed strip would show.
    TBitmap &ctrl = *k->ControlBitmap();
    ctrl.Canvas()->Brush()->SetColor(clFuchsia);
    ctrl.Canvas()->FillRect(TRect(0, 0, ctrl.Width(), ctrl.Height()));
    k->SetCaption("painted"); // a full paint
    ASSERT_EQ(ctrl.Width(), k->Width());
    if (variant == 2) {
      EXPECT_TRUE(moved);
    }
    TBitmap painted;
    painted.Assign(&ctrl);
    k->OnScalesRendered = nullptr;
    k->RenderFrame(ctrl.Canvas());
    ctrl.Canvas()->Draw(k->MarginLeft(), k->MarginTop(), k->ChartAreaBitmap());
    Reader a(painted), b(ctrl);
    int differ = 0, lime = 0;
    for (int y = 0; y < ctrl.Height(); ++y)
      for (int x = 0; x < ctrl.Width(); ++x) {
        differ += a(x, y) != b(x, y);
        lime += a(x, y) == clLime;
      }
    EXPECT_EQ(differ, 0) << "variant " << variant;
    EXPECT_EQ(CountColor(painted, clFuchsia), 0) << "variant " << variant;
    EXPECT_GT(lime, 1000) << "variant " << variant;
  }
}
