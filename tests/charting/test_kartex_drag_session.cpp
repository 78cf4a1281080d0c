// Chart drags and their presses: a drag starts at the press of the present
// mouse action, follows the whole displacement since the press however
// many moves carry it, and ends with its release; a scripted session mixes
// every mouse action with presses, releases and moves in many orders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// A chart whose mouse handlers a test may also call without the platform
// (a move with the button flag but no press, a release without a press).
class HandKartex : public TKartex {
public:
  using TKartex::TKartex;
  using TCustomKartex::MouseDown;
  using TCustomKartex::MouseMove;
  using TCustomKartex::MouseUp;
};

// A painting chart of W x H whose layer 1 runs 0..100 both ways.
struct Chart {
  ChartForm f;
  std::unique_ptr<HandKartex> k = std::make_unique<HandKartex>(nullptr);
  Chart(int W, int H, TMouseActMode Mode) { SetUpMouseChart(f, *k, W, H, Mode); }
  // Width and height of the chart area in the pan's pixel scale.
  int AreaW() const { return k->Width() - k->MarginLeft() - k->MarginRight() - k->ShadowWidth(); }
  int AreaH() const {
    return k->Height() - k->MarginTop() - k->MarginBottom() - k->ShadowWidth();
  }
  TPoint Pixel(double X, double Y) const { return Layer1Pixel(*k, X, Y); }
  TCrossHair &CrossHair(int N, TCrossHMode Mode, int PX, int PY) {
    return PlaceCrossHair(*k, N, Mode, PX, PY);
  }
  TTextLabel &Label(int N, int PX, int PY) {
    TTextLabel &l = *k->TextLabel(N);
    l.SetAttachToData(tlamNone);
    l.SetPosX(PX);
    l.SetPosY(PY);
    l.SetCaption("L" + std::to_string(N));
    l.SetMode(tlBox);
    l.SetVisible(true);
    return l;
  }
  double LoX() const { return k->LayerScalePropsX(1)->RangeLow(); }
  double HiX() const { return k->LayerScalePropsX(1)->RangeHigh(); }
  double LoY() const { return k->LayerScalePropsY(1)->RangeLow(); }
  double HiY() const { return k->LayerScalePropsY(1)->RangeHigh(); }
};

} // namespace

// The fault: a pan left its drag flag set after the release, and the next
// press in crosshair or label mode went on with that drag, with no
// crosshair or label chosen (index 0: memory before the first one).
TEST(KartexDragPress, ADragEndsWithItsRelease) {
  for (TMouseActMode next : {maDragCrossH, maDragLabel}) {
    Chart d(500, 400, maPan);
    SendMouseDown(d.k.get(), mbLeft, {}, 200, 200);
    SendMouseMove(d.k.get(), {}, 260, 200);
    SendMouseUp(d.k.get(), mbLeft, {}, 260, 200);
    EXPECT_NEAR(d.LoX(), -100.0 * 60 / d.AreaW(), 1e-9);
    d.k->SetMouseAction(next);
    TCrossHair &one = d.CrossHair(1, chBoth, 300, 250);
    TTextLabel &label = d.Label(1, 100, 100);
    int moved = 0;
    d.k->OnCrossHairMove = [&](TObject *, TCrossHair *c) { moved += c == &one; };
    d.k->OnTextLabelMove = [&](TObject *, TTextLabel *l) { moved += l == &label; };
    SendMouseDown(d.k.get(), mbLeft, {}, 260, 200);
    SendMouseMove(d.k.get(), {}, 270, 210);
    SendMouseUp(d.k.get(), mbLeft, {}, 270, 210);
    EXPECT_EQ(moved, 1) << int(next);
    if (next == maDragCrossH) {
      EXPECT_EQ(d.Pixel(one.PosX(), one.PosY()), TPoint(270, 210));
      EXPECT_EQ(label.PosX(), 100);
    } else {
      EXPECT_EQ(label.PosX(), 270);
      EXPECT_EQ(label.PosY(), 210);
      EXPECT_EQ(d.Pixel(one.PosX(), one.PosY()), TPoint(300, 250));
    }
    // The pan did not go on either.
    EXPECT_NEAR(d.LoX(), -100.0 * 60 / d.AreaW(), 1e-9);
  }
}

// A drag of (60, 30) pixels from the press, carried by 1, 2 or 60 moves,
// ends where the pointer is: the first move already moves.
TEST(KartexDragPress, DragsFollowTheWholeDisplacement) {
  constexpr int X0 = 200, Y0 = 150, DX = 60, DY = 30;
  for (TMouseActMode mode : {maPan, maPanHoriz, maPanVert, maZoomDrag, maDragCrossH,
                             maDragLabel, maZoomWind, maZoomWindPos, maRubberBand}) {
    for (int n : {1, 2, 60}) {
      Chart d(500, 400, mode);
      TCrossHair &one = d.CrossHair(1, chBoth, X0 + 3, Y0 - 2);
      TTextLabel &label = d.Label(1, X0 + 3, Y0 - 2);
      double band[4] = {0, 0, 0, 0};
      d.k->OnRubberBand = [&](TObject *, int32_t, double X1, double Y1, double X2, double Y2) {
        band[0] = X1, band[1] = Y1, band[2] = X2, band[3] = Y2;
      };
      double wx0, wy0, wx1, wy1;
      d.k->PixelToWorld(1, X0, Y0, wx0, wy0);
      d.k->PixelToWorld(1, X0 + DX, Y0 + DY, wx1, wy1);
      SendMouseDown(d.k.get(), mbLeft, {}, X0, Y0);
      for (int i = 1; i <= n; ++i)
        SendMouseMove(d.k.get(), {}, X0 + DX * i / n, Y0 + DY * i / n);
      const std::string what = std::to_string(int(mode)) + " in " + std::to_string(n);
      const double sx = 100.0 * DX / d.AreaW(), sy = 100.0 * DY / d.AreaH();
      switch (mode) {
      case maPan:
      case maPanHoriz:
      case maPanVert:
        EXPECT_NEAR(d.LoX(), mode == maPanVert ? 0 : -sx, 1e-9) << what;
        EXPECT_NEAR(d.LoY(), mode == maPanHoriz ? 0 : sy, 1e-9) << what;
        break;
      case maZoomDrag: {
        const double fx = 1.0 - double(DX) / d.k->Width(), fy = 1.0 + double(DY) / d.k->Height();
        EXPECT_NEAR(d.LoX(), 50 - 50 * fx, 1e-9) << what;
        EXPECT_NEAR(d.HiY(), 50 + 50 * fy, 1e-9) << what;
        break;
      }
      case maDragCrossH:
        EXPECT_EQ(d.Pixel(one.PosX(), one.PosY()), TPoint(X0 + DX, Y0 + DY)) << what;
        break;
      case maDragLabel:
        EXPECT_EQ(label.PosX(), X0 + DX) << what;
        EXPECT_EQ(label.PosY(), Y0 + DY) << what;
        break;
      default: break;
      }
      SendMouseUp(d.k.get(), mbLeft, {}, X0 + DX, Y0 + DY);
      if (mode == maZoomWind || mode == maZoomWindPos) {
        EXPECT_NEAR(d.LoX(), wx0, 1e-9) << what;
        EXPECT_NEAR(d.HiX(), wx1, 1e-9) << what;
        EXPECT_NEAR(std::min(d.LoY(), d.HiY()), wy1, 1e-9) << what;
        EXPECT_NEAR(std::max(d.LoY(), d.HiY()), wy0, 1e-9) << what;
      }
      if (mode == maRubberBand) {
        EXPECT_NEAR(band[0], wx0, 1e-9) << what;
        EXPECT_NEAR(band[3], wy1, 1e-9) << what;
      }
    }
  }
}

// A press starts the drag of the action it was made in: a press under
// another action, a right press between, or a press that completes a
// double click leaves the moves that follow without effect.
TEST(KartexDragPress, OnlyAPressOfThePresentActionDrags) {
  Chart d(500, 400, maZoomWind);
  SendMouseDown(d.k.get(), mbLeft, {}, 200, 150);
  SendMouseMove(d.k.get(), {}, 250, 200);
  d.k->SetMouseAction(maPan);
  SendMouseMove(d.k.get(), {}, 300, 250);
  SendMouseUp(d.k.get(), mbLeft, {}, 300, 250);
  EXPECT_EQ(d.LoX(), 0);
  EXPECT_EQ(d.k->ZoomState(), zsNormal);

  // A right press ends the left drag.
  SendMouseDown(d.k.get(), mbLeft, {}, 200, 150);
  SendMouseMove(d.k.get(), {}, 230, 150);
  const double lo = d.LoX();
  EXPECT_LT(lo, 0);
  SendMouseDown(d.k.get(), mbRight, {}, 230, 150);
  SendMouseMove(d.k.get(), {}, 300, 150);
  SendMouseUp(d.k.get(), mbRight, {}, 300, 150);
  SendMouseUp(d.k.get(), mbLeft, {}, 300, 150);
  EXPECT_EQ(d.LoX(), lo);

  // The press of a double click starts nothing.
  SendDblClick(d.k.get(), 200, 150);
  d.k->MouseMove(TShiftState{ssLeft}, 260, 150);
  EXPECT_EQ(d.LoX(), lo);
}

namespace {

// One scripted run: Ops separated by blanks, each a letter and for most a
// position "x,y". D/U left press/release, d/u right press/release, M move
// (with whatever buttons are held), K double click, A switch to the second
// mouse action, B arm the mouse box, R refuse crosshair moves from now on;
// m and r call the handlers without the platform: a move with the left
// button flag though no press came, a left release though none was held.
const char *const kSessions[] = {
    "D100,80 M160,110 U160,110 A D160,110 M170,120 U170,120",
    "D100,80 M160,110 A M170,120 U170,120 M175,120",
    "D100,80 A D110,90 M150,100 U150,100",
    "D100,80 M130,90 d130,90 M140,95 u140,95 A M150,100 U150,100",
    "U100,80 A M120,90 D120,90 U120,90",
    "K100,80 M140,100 A M150,110 U150,110",
    "m100,80 m160,110 A m170,120 r170,120",
    "B D100,80 M160,110 A U160,110 M170,120",
    "R D100,80 M160,110 A M170,120 U170,120 D90,60 M95,65 U95,65",
    "D100,80 M300,250 M-20,-20 A D-20,-20 M100,80 U100,80",
    "D100,80 U100,80 A D100,80 M100,80 U100,80 M101,80",
    "D100,80 A U100,80 M150,100 D150,100 M200,120 u200,120 U200,120",
    "d60,40 D100,80 M120,90 U120,90 A M130,95 u130,95 M140,100",
    "D100,80 M110,85 A K110,85 M130,95 U130,95",
};

constexpr TMouseActMode kAllActions[] = {
    maNone,     maPan,         maPanHoriz,   maPanVert,  maPanGrid,      maRubberBand, maZoom,
    maZoomWind, maZoomWindPos, maZoomDrag,   maDragCrossH, maDragLabel,  maRotate,     maRotAndZoom,
    maRotXOnly, maRotZOnly,    maSelectRect, maDrawMTrace, maZoomPanColors};

struct Session {
  Chart d{240, 180, maNone};
  bool refuse = false, left = false, right = false;
  TCrossHair *one = nullptr;

  Session() {
    d.k->OnBeforeCrossHairMove = [this](TObject *, TCrossHair *, int32_t, int32_t, bool &Allow) {
      Allow = !refuse;
    };
    Reset();
  }
  void Reset() {
    d.k->SetRange(1, 0, 0, 100, 100);
    one = &d.CrossHair(1, chBoth, 120, 90);
    d.CrossHair(2, chVert, 80, 60);
    d.CrossHair(3, chHoriz, 150, 120);
    d.CrossHair(4, chBox, 60, 130);
    d.Label(1, 100, 60);
    d.Label(2, 170, 130);
  }
  void Run(const char *Script, TMouseActMode First, TMouseActMode Second) {
    d.k->SetMouseAction(First);
    std::istringstream in(Script);
    std::string op;
    while (in >> op) {
      int x = 0, y = 0;
      if (op.size() > 1)
        std::sscanf(op.c_str() + 1, "%d,%d", &x, &y);
      HandKartex *k = d.k.get();
      switch (op[0]) {
      case 'D': SendMouseDown(k, mbLeft, {}, x, y), left = true; break;
      case 'U': SendMouseUp(k, mbLeft, {}, x, y), left = false; break;
      case 'd': SendMouseDown(k, mbRight, {}, x, y), right = true; break;
      case 'u': SendMouseUp(k, mbRight, {}, x, y), right = false; break;
      case 'M': SendMouseMove(k, {}, x, y); break;
      case 'K': SendDblClick(k, x, y), left = false; break;
      case 'A': k->SetMouseAction(Second); break;
      case 'B': k->SetMouseBoxState(msFirstCorner); break;
      case 'R': refuse = true; break;
      case 'm': k->MouseMove(TShiftState{ssLeft}, x, y); break;
      case 'r': k->MouseUp(mbLeft, {}, x, y); break;
      default: FAIL() << op;
      }
    }
    // The user lets go of everything.
    if (left)
      SendMouseUp(d.k.get(), mbLeft, {}, 10, 10);
    if (right)
      SendMouseUp(d.k.get(), mbRight, {}, 10, 10);
    left = right = false;
    SendMouseMove(d.k.get(), {}, 12, 10);
    d.k->SetMouseBoxState(msNormal);
    refuse = false;
  }
  // After any session the chart is idle and a pan and a crosshair drag do
  // what they do on a fresh chart.
  void Probe(const std::string &What) {
    EXPECT_EQ(d.k->ZoomState(), zsNormal) << What;
    EXPECT_TRUE(std::isfinite(d.LoX()) && std::isfinite(d.HiY())) << What;
    Reset();
    d.k->SetMouseAction(maPan);
    SendMouseDown(d.k.get(), mbLeft, {}, 120, 90);
    SendMouseMove(d.k.get(), {}, 150, 90);
    SendMouseUp(d.k.get(), mbLeft, {}, 150, 90);
    EXPECT_NEAR(d.LoX(), -100.0 * 30 / d.AreaW(), 1e-9) << What;
    EXPECT_NEAR(d.LoY(), 0, 1e-9) << What;
    Reset();
    d.k->SetMouseAction(maDragCrossH);
    SendMouseDown(d.k.get(), mbLeft, {}, 121, 91);
    SendMouseMove(d.k.get(), {}, 140, 100);
    SendMouseUp(d.k.get(), mbLeft, {}, 140, 100);
    EXPECT_EQ(d.Pixel(one->PosX(), one->PosY()), TPoint(140, 100)) << What;
    Reset();
  }
};

} // namespace

TEST(KartexDragSession, EveryActionInEveryOrder) {
  Session s;
  int runs = 0;
  for (const char *script : kSessions)
    for (TMouseActMode first : kAllActions)
      for (TMouseActMode second : kAllActions) {
        // Every pair for the first script (the crash), the rest against
        // the actions that drag or draw.
        const bool drags = second == maPan || second == maZoomDrag || second == maDragCrossH ||
                           second == maDragLabel || second == maZoomWind ||
                           second == maRubberBand || second == maDrawMTrace;
        if (script != kSessions[0] && !drags && second != first)
          continue;
        s.Run(script, first, second);
        ++runs;
        if (runs % 7 == 0 || script == kSessions[0])
          s.Probe(std::string(script) + " / " + std::to_string(int(first)) + " -> " +
                  std::to_string(int(second)));
      }
  s.Probe("end");
}
