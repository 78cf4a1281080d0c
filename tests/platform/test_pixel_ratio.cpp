// Self-drawn controls and bitmaps on a screen of a device pixel ratio other
// than 1 (the program's QT_SCALE_FACTOR: CTest runs these tests at 1, 1.5
// and 2): the control's image is made at the screen's ratio and shown
// device pixel for device pixel, text and slanted lines have single device
// pixel detail, and every coordinate (drawing, Pixels, mouse positions)
// stays in the control's pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/pixel_ratio.h"

using namespace zyr;
using zyr::pixel_ratio::DeviceSize;
using zyr::pixel_ratio::MixedBlocks;
using zyr::pixel_ratio::ScreenRatio;

namespace {

// Draws what the hook gives it; records mouse presses.
class TDrawn : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  std::function<void(TCanvas &)> Draw;
  std::vector<TPoint> Presses;

protected:
  void Paint() override {
    if (Draw)
      Draw(*Canvas());
  }
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
    Presses.emplace_back(x, y);
    TCustomControl::MouseDown(b, s, x, y);
  }
};

struct PixelRatioFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TDrawn *C = nullptr;
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 200, 150);
    C = new TDrawn(Form.get());
    C->SetParent(Form.get());
    C->SetBounds(10, 10, 120, 80);
    C->SetColor(clWhite);
  }
  QImage Shown() {
    Form->Show();
    C->Invalidate();
    ProcessPendingEvents();
    return C->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The device pixel at the centre of control pixel (X, Y).
  static QRgb At(const QImage &G, int X, int Y) {
    const double r = ScreenRatio();
    return G.pixel(int(std::floor((X + 0.5) * r)), int(std::floor((Y + 0.5) * r))) & 0xFFFFFFu;
  }
  // Text, a slanted and a level line, an ellipse and a red fill of
  // columns 104..113, rows 4..13.
  static void DrawSample(TCanvas &c) {
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetColor(clBlack);
    c.TextOut(4, 4, "Ag 12 xy");
    c.Pen()->SetColor(clBlack);
    c.MoveTo(4, 30);
    c.LineTo(100, 60);
    c.MoveTo(4, 70);
    c.LineTo(100, 70);
    c.Ellipse(64, 2, 98, 28);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clRed);
    c.FillRect(TRect(104, 4, 114, 14));
  }
};

constexpr QRgb kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0x000000;

} // namespace

// The image is at the device size; text, a slanted line and an ellipse
// drawn through the canvas have detail of single device pixels at ratio 2 (an enlarged
// 96-dpi picture has none); level lines and fills cover whole pixels of
// the control.
TEST_F(PixelRatioFixture, ImageAtTheScreenRatioWithDeviceDetail) {
  C->Draw = DrawSample;
  const QImage g = Shown();
  const double r = ScreenRatio();
  EXPECT_EQ(g.size(), QSize(DeviceSize(120, r), DeviceSize(80, r)));
  if (r == 2) {
    EXPECT_GT(MixedBlocks(g.copy(0, 0, 240, 40)), 10) << "text enlarged";
    EXPECT_GT(MixedBlocks(g.copy(0, 56, 240, 70)), 10) << "slanted line enlarged";
    EXPECT_GT(MixedBlocks(g.copy(128, 4, 68, 52)), 10) << "ellipse enlarged";
  }
  // The level line covers row 70 from column 4 to 99 (end left out), as
  // whole pixels of the control.
  const int top = int(std::floor(70 * r)), bottom = int(std::ceil(71 * r)) - 1;
  for (int x : {4, 50, 99}) {
    EXPECT_EQ(At(g, x, 70), kBlack) << x;
    EXPECT_EQ(g.pixel(int(std::floor((x + 0.5) * r)), top) & 0xFFFFFFu, kBlack) << x;
    EXPECT_EQ(g.pixel(int(std::floor((x + 0.5) * r)), bottom) & 0xFFFFFFu, kBlack) << x;
  }
  EXPECT_EQ(At(g, 100, 70), kWhite);
  EXPECT_EQ(At(g, 50, 69), kWhite);
  EXPECT_EQ(At(g, 50, 71), kWhite);
  // The fill: columns 104..113, rows 4..13.
  EXPECT_EQ(At(g, 104, 4), kRed);
  EXPECT_EQ(At(g, 113, 13), kRed);
  EXPECT_EQ(At(g, 114, 13), kWhite);
  EXPECT_EQ(At(g, 103, 4), kWhite);
}

// A one-pixel line is equally wide wherever it falls: the nearest whole
// number of device pixels (two at 1.5, where a line one and a half device
// pixels wide would be one or two by its position), level, upright or
// steep, and the same for a polyline going up and down within a pixel
// column (a dense curve).
TEST_F(PixelRatioFixture, OnePixelLinesEquallyWideAtEveryPosition) {
  // Six lines each, at canvas pixels of odd and even number.
  const std::vector<int> at = {4, 7, 10, 13, 16, 19};
  C->Draw = [&at](TCanvas &c) {
    c.Pen()->SetColor(clBlack);
    for (int v : at) {
      c.MoveTo(v, 4); // upright
      c.LineTo(v, 40);
      c.MoveTo(4, 40 + v); // level
      c.LineTo(40, 40 + v);
    }
    c.MoveTo(60, 4); // steep
    c.LineTo(70, 76);
    // Up and down in each column: the spans of a dense curve.
    std::vector<TPoint> zig;
    for (int x = 80; x < 100; ++x)
      for (int y : {10, 40, 20})
        zig.emplace_back(x, y + x % 3);
    c.Polyline(zig.data(), int(zig.size()));
  };
  const QImage g = Shown();
  const double r = ScreenRatio();
  const int wide = std::max(1, int(std::lround(r)));
  // The lengths of the black runs along device row (or column) At, from
  // canvas pixel From to To.
  const auto runs = [&](bool AlongRow, int At, int From, int To) {
    std::vector<int> n;
    int run = 0;
    for (int i = int(std::floor(From * r)); i <= int(std::ceil(To * r)); ++i) {
      if (((AlongRow ? g.pixel(i, At) : g.pixel(At, i)) & 0xFFFFFFu) == kBlack) {
        ++run;
      } else if (run > 0) {
        n.push_back(run);
        run = 0;
      }
    }
    return n;
  };
  for (int v : {8, 20, 33}) {
    SCOPED_TRACE("canvas row or column " + std::to_string(v));
    EXPECT_EQ(runs(true, int((v + 0.5) * r), 2, 22), std::vector<int>(6, wide)) << "upright";
    EXPECT_EQ(runs(false, int((v + 0.5) * r), 42, 62), std::vector<int>(6, wide)) << "level";
  }
  for (int y = int(10 * r); y < int(70 * r); ++y)
    ASSERT_EQ(runs(true, y, 58, 72), std::vector<int>(1, wide)) << "steep, device row " << y;
  // The dense curve covers every device column of its canvas columns,
  // the last one's as wide as a line.
  const auto dev = [r](int v) { return int(std::ceil(v * r - 0.5)); };
  EXPECT_EQ(runs(true, int(25 * r), 78, 101), std::vector<int>(1, dev(99) + wide - dev(80)));
}

// Pixels reads and SetPixels writes pixels of the control (SetPixels the
// whole block of device pixels); a dotted line's dots, xor drawing and the
// pen position are counted in pixels of the control.
TEST_F(PixelRatioFixture, PixelOperationsKeepTheirMeaningInControlPixels) {
  C->Draw = [](TCanvas &c) {
    c.SetPixels(5, 5, clRed);
    c.Pen()->SetColor(clBlack);
    c.Pen()->SetStyle(psDot);
    c.Brush()->SetStyle(bsClear);
    c.MoveTo(0, 20);
    c.LineTo(30, 20);
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetMode(pmXor);
    c.Pen()->SetColor(clWhite);
    // Twice over the same pixels: nothing remains.
    c.MoveTo(0, 40);
    c.LineTo(50, 47);
    c.MoveTo(0, 40);
    c.LineTo(50, 47);
    // Once: white becomes black.
    c.MoveTo(0, 50);
    c.LineTo(20, 50);
    c.Pen()->SetMode(pmCopy);
  };
  const QImage g = Shown();
  const double r = ScreenRatio();
  TCanvas &c = *C->Canvas();
  EXPECT_EQ(c.Pixels(5, 5), clRed);
  EXPECT_EQ(c.Pixels(4, 5), clWhite);
  EXPECT_EQ(c.Pixels(6, 5), clWhite);
  EXPECT_EQ(c.Pixels(120, 5), CLR_INVALID);
  EXPECT_EQ(c.Pixels(119, 79), clWhite);
  // The whole block of pixel (5, 5): the device pixels whose centres lie
  // inside it, and its neighbours' not.
  const auto inside = [r](int d) { return d + 0.5 > 5 * r && d + 0.5 < 6 * r; };
  for (int y = int(std::floor(5 * r)) - 1; y <= int(std::ceil(6 * r)); ++y)
    for (int x = int(std::floor(5 * r)) - 1; x <= int(std::ceil(6 * r)); ++x)
      if (inside(x) && inside(y)) {
        EXPECT_EQ(g.pixel(x, y) & 0xFFFFFFu, kRed) << x << "," << y;
      } else if (!inside(x) && !inside(y) && x + 0.5 != 5 * r && x + 0.5 != 6 * r) {
        EXPECT_EQ(g.pixel(x, y) & 0xFFFFFFu, kWhite) << x << "," << y;
      }
  // Dots of three pixels, gaps of three.
  for (int x = 0; x < 30; ++x)
    EXPECT_EQ(c.Pixels(x, 20), (x / 3) % 2 == 0 ? clBlack : clWhite) << x;
  for (int x = 0; x < 50; ++x)
    for (int y = 39; y <= 48; ++y)
      ASSERT_EQ(c.Pixels(x, y), clWhite) << x << "," << y;
  for (int x = 0; x < 20; ++x)
    EXPECT_EQ(c.Pixels(x, 50), clBlack) << x;
  EXPECT_EQ(c.Pixels(20, 50), clWhite);
  // Drawing outside Paint (a crosshair) at control pixels.
  c.Pen()->SetColor(clBlack);
  c.MoveTo(60, 0);
  c.LineTo(60, 80);
  EXPECT_EQ(c.Pixels(60, 33), clBlack);
  EXPECT_EQ(c.Pixels(61, 33), clWhite);
  EXPECT_EQ(c.Pixels(59, 33), clWhite);
}

// Mouse positions reach the control in its own pixels whatever the ratio.
TEST_F(PixelRatioFixture, MousePositionsInControlPixels) {
  Shown();
  for (const TPoint &p : {TPoint(0, 0), TPoint(30, 20), TPoint(119, 79)})
    SendMouseDown(C, mbLeft, {}, p.X, p.Y);
  ASSERT_EQ(C->Presses.size(), 3u);
  EXPECT_EQ(C->Presses[1], TPoint(30, 20));
  EXPECT_EQ(C->Presses[2], TPoint(119, 79));
}

// A window dragged to a screen of another ratio: the control's image is
// made anew at that ratio (text and slanted lines with device detail),
// its pixels and the mouse stay in control pixels, and back on the first
// screen its picture is the one it had there.
struct TwoScreens : PixelRatioFixture {};

TEST_F(TwoScreens, ControlFollowsItsWindowToAScreenOfAnotherRatio) {
  if (!zyr::pixel_ratio::OnTwoScreens())
    GTEST_SKIP() << "run by the CTest entry test_platform.TwoScreens";
  C->Draw = DrawSample;
  Form->Show();
  ProcessPendingEvents();
  const auto grabbed = [this] {
    return C->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  ASSERT_TRUE(zyr::pixel_ratio::MoveToScreen(*Form, 0));
  const QImage one = grabbed();
  ASSERT_EQ(one.size(), QSize(120, 80));
  for (int screen : {1, 0, 1}) {
    SCOPED_TRACE("screen " + std::to_string(screen));
    ASSERT_TRUE(zyr::pixel_ratio::MoveToScreen(*Form, screen));
    const QImage g = grabbed();
    if (screen == 0) {
      EXPECT_EQ(g, one) << "back at ratio 1, another picture";
    } else {
      EXPECT_EQ(g.size(), QSize(240, 160));
      EXPECT_GT(MixedBlocks(g.copy(0, 0, 240, 40)), 10) << "text enlarged";
      EXPECT_GT(MixedBlocks(g.copy(0, 56, 200, 70)), 10) << "slanted line enlarged";
    }
    EXPECT_EQ(C->Canvas()->Pixels(104, 4), clRed);
    EXPECT_EQ(C->Canvas()->Pixels(114, 4), clWhite);
    C->Presses.clear();
    SendMouseDown(C, mbLeft, {}, 30, 20);
    ASSERT_EQ(C->Presses.size(), 1u);
    EXPECT_EQ(C->Presses[0], TPoint(30, 20));
  }
}

// A bitmap a program makes keeps ratio 1 (its scan lines are its pixels);
// one of another ratio keeps its size in pixels and has device rows.
TEST(PixelRatioBitmap, RatioOfBitmaps) {
  TBitmap user(10, 5);
  EXPECT_EQ(user.PixelRatio(), 1.0);
  EXPECT_EQ(user.Image()->size(), QSize(10, 5));
  EXPECT_EQ(user.BytesPerLine(), 40);

  TBitmap b(10, 5, 2);
  EXPECT_EQ(b.Width(), 10);
  EXPECT_EQ(b.Height(), 5);
  EXPECT_EQ(b.Image()->size(), QSize(20, 10));
  EXPECT_EQ(b.BytesPerLine(), 80);
  EXPECT_NO_THROW(b.ScanLine(9));
  EXPECT_THROW(b.ScanLine(10), EInvalidGraphicOperation);
  b.Canvas()->Brush()->SetColor(clRed);
  b.Canvas()->FillRect(TRect(2, 1, 4, 3));
  EXPECT_EQ(b.Canvas()->Pixels(2, 1), clRed);
  EXPECT_EQ(b.Canvas()->Pixels(3, 2), clRed);
  EXPECT_EQ(b.Canvas()->Pixels(4, 2), clWhite);
  EXPECT_EQ(b.Canvas()->Pixels(10, 2), CLR_INVALID);
  b.Canvas()->EndPaint();
  EXPECT_EQ(b.Image()->pixel(4, 2) & 0xFFFFFFu, kRed);
  EXPECT_EQ(b.Image()->pixel(7, 5) & 0xFFFFFFu, kRed);
  EXPECT_EQ(b.Image()->pixel(8, 5) & 0xFFFFFFu, kWhite);

  // Drawn on a canvas of ratio 1 it is scaled to its size in pixels; a
  // copy keeps its ratio; a ratio change keeps the size and the picture.
  TBitmap one(10, 5);
  one.Canvas()->Draw(0, 0, &b);
  EXPECT_EQ(one.Canvas()->Pixels(3, 2), clRed);
  EXPECT_EQ(one.Canvas()->Pixels(4, 2), clWhite);
  TBitmap copy;
  copy.Assign(&b);
  EXPECT_EQ(copy.PixelRatio(), 2.0);
  EXPECT_EQ(copy.Width(), 10);
  b.SetPixelRatio(1.5);
  EXPECT_EQ(b.Width(), 10);
  EXPECT_EQ(b.Image()->size(), QSize(15, 8));
  EXPECT_EQ(b.Canvas()->Pixels(3, 2), clRed);
  b.SetPixelRatio(-1); // refused: back to 1
  EXPECT_EQ(b.PixelRatio(), 1.0);
}

// Every control of the platform at the program's ratio.
TEST(PixelRatio, EveryPlatformControl) {
  zyr::pixel_ratio::CheckEveryControlAtScreenRatio("pixel_ratio_platform", {});
}
