// The meter in plain Qt programs: the shapes Qt layouts, splitters and docks
// give it, and light and dark palettes. Pixels come from QWidget::grab.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QGridLayout>
#include <QMainWindow>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/qt_host.h"
#include "widgets/ZYR_Meter.h"

#ifndef ZYR_SNAPSHOT_DIR
#define ZYR_SNAPSHOT_DIR ""
#endif

using namespace zyr;
using namespace zyr::qt_host;

namespace {

constexpr TColor kLabelRed = 0x0000FF;

TColor At(const QImage &Img, int X, int Y) {
  if (X < 0 || Y < 0 || X >= Img.width() || Y >= Img.height())
    return TColor(-1);
  const QRgb c = Img.pixel(X, Y);
  return TColor(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16);
}

// The best contrast against Face among the pixels within one pixel of (X, Y):
// a one-pixel line drawn there is found even where rounding put it beside.
double BestContrastNear(const QImage &Img, int X, int Y, TColor Face) {
  double best = 1;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const TColor c = At(Img, X + i, Y + j);
      if (c != TColor(-1))
        best = std::max(best, ContrastRatio(c, Face));
    }
  return best;
}

TMeter *MakeMeter() {
  auto *m = new TMeter(nullptr);
  m->SetMeterMinValue(0);
  m->SetMeterMaxValue(100);
  m->SetValue(70);
  return m;
}

// A host program holding the meter; Shape() is the meter's size afterwards.
struct Host {
  const char *Name;
  // Places the meter (given without parent) in a shown main window.
  std::function<void(QMainWindow &, TMeter *)> Place;
  // True where the host asks the meter's height for its width.
  bool AsksHeightForWidth = false;
};

void Show(QMainWindow &W, int Width, int Height) {
  W.resize(Width, Height);
  W.show();
  ProcessPendingEvents();
}

// The meter as the first pane of a splitter that gives it exactly W x H.
std::function<void(QMainWindow &, TMeter *)> InSplitter(int W, int H) {
  return [W, H](QMainWindow &Win, TMeter *M) {
    auto *s = new QSplitter(Qt::Horizontal);
    s->setHandleWidth(4);
    s->addWidget(M);
    s->addWidget(new QWidget);
    s->setChildrenCollapsible(false);
    Win.setCentralWidget(s);
    Show(Win, W + 4 + 200, H);
    s->setSizes({W, 200});
    ProcessPendingEvents();
  };
}

const Host kHosts[] = {
    // A column of a box layout with room below: the layout gives the
    // meter the height it asks for its width.
    {"box column",
     [](QMainWindow &Win, TMeter *M) {
       auto *w = new QWidget;
       auto *v = new QVBoxLayout(w);
       v->addWidget(M);
       v->addStretch(1);
       Win.setCentralWidget(w);
       Show(Win, 420, 700);
     },
     true},
    // A grid whose second row takes the spare height.
    {"grid row",
     [](QMainWindow &Win, TMeter *M) {
       auto *w = new QWidget;
       auto *g = new QGridLayout(w);
       g->addWidget(M, 0, 0);
       g->addWidget(new QWidget, 1, 0);
       g->setRowStretch(1, 1);
       Win.setCentralWidget(w);
       Show(Win, 300, 800);
     },
     true},
    {"splitter 258x230", InSplitter(258, 230)},
    {"splitter 200x370", InSplitter(200, 370)},
    {"splitter 640x150", InSplitter(640, 150)},
    {"dock",
     [](QMainWindow &Win, TMeter *M) {
       auto *d = new QDockWidget("Meter");
       d->setWidget(M);
       Win.setCentralWidget(new QWidget);
       Win.addDockWidget(Qt::LeftDockWidgetArea, d);
       Show(Win, 900, 600);
     }},
};

std::string HostName(const ::testing::TestParamInfo<size_t> &I) {
  std::string n = kHosts[I.param].Name;
  for (char &c : n)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return n;
}

class MeterInQtHosts : public ::testing::TestWithParam<size_t> {};

// Whatever shape the host gives, the scale's two ends lie in the inner area
// with the scale's colour drawn there, and the labels (the only ink in
// the label colour) keep clear of the rims: none is cut.
TEST_P(MeterInQtHosts, ScaleAndLabelsStayInside) {
  const Host &h = kHosts[GetParam()];
  PaletteGuard guard;
  QApplication::setPalette(LightPalette());
  QMainWindow win;
  TMeter *m = MakeMeter();
  m->Font()->SetColor(kLabelRed);
  h.Place(win, m);
  const int32_t W = m->Width(), H = m->Height();
  SCOPED_TRACE(testing::Message() << W << "x" << H);
  ASSERT_GT(W, 100);
  ASSERT_GT(H, 100);
  if (h.AsksHeightForWidth) {
    EXPECT_EQ(H, m->heightForWidth(W));
    // The shape the layout was made for: the radius the height gives, to
    // within the pixel the height is rounded up to, spans the width.
    EXPECT_NEAR(m->ScaleRadius(), H - m->RimTop() - m->RimBottom() - 16, 1.0);
    EXPECT_DOUBLE_EQ(m->ScaleRadius(), (W / 2.0 - m->RimSide() - 8) * std::sqrt(2.0));
  }
  const QImage img = Grab(m);
  const int32_t left = m->RimSide(), right = W - m->RimSide(), top = m->RimTop(),
                bottom = H - m->RimBottom();
  const TMeterGeometry &geo = m->Geometry();
  for (double v : {geo.Min, geo.Max}) {
    SCOPED_TRACE(v);
    const TPoint p = geo.ArcPoint(geo.Theta(v), geo.Layout.Radius);
    EXPECT_GE(p.X, left);
    EXPECT_LT(p.X, right);
    EXPECT_GE(p.Y, top);
    EXPECT_LT(p.Y, bottom);
    EXPECT_GE(BestContrastNear(img, p.X, p.Y, 0xFFFFFF), 10) << "no scale at its end";
  }
  // Label ink: its extent on either side of the centre.
  int minX = W, maxX = -1, minY = H, leftInk = 0, rightInk = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (At(img, x, y) == kLabelRed) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        (x < m->OriginX() ? leftInk : rightInk)++;
      }
  EXPECT_GT(leftInk, 20) << "no label left of the centre";
  EXPECT_GT(rightInk, 20) << "no label right of the centre";
  EXPECT_GT(minX, left) << "a label reaches the left rim";
  EXPECT_LT(maxX, right - 1) << "a label reaches the right rim";
  EXPECT_GT(minY, top) << "a label reaches the top rim";
  m->setParent(nullptr);
  delete m;
}

INSTANTIATE_TEST_SUITE_P(Hosts, MeterInQtHosts, ::testing::Range<size_t>(0, std::size(kHosts)),
                         HostName);

// A layout asks again when the rims or the layout change the shape wanted.
TEST(MeterInQt, HeightForWidthFollowsLayoutAndRims) {
  std::unique_ptr<TMeter> m(MakeMeter());
  EXPECT_TRUE(m->hasHeightForWidth());
  const int h90 = m->heightForWidth(400);
  // (200 - 18) * sqrt 2 = 257.4 reached at 258 + 34.
  EXPECT_EQ(h90, 292);
  m->SetRimTop(20);
  EXPECT_EQ(m->heightForWidth(400), h90 + 12);
  m->SetRimTop(8);
  m->SetMeterLayout(mlCirc360);
  EXPECT_EQ(m->heightForWidth(400), 2 * (200 - 18) + 34);
  // Never below the smallest legible size.
  EXPECT_EQ(m->heightForWidth(10), m->minimumSizeHint().height());
}

// Under the light and the dark palette, at the design size and at shapes
// that hosts give, the needle's shaft and the scale arc keep a contrast of
// 3:1 at least against the face, measured on the grabbed pixels. The
// pictures go to the snapshot folder.
TEST(MeterInQt, NeedleAndScaleStandOutFromTheFaceUnderEitherPalette) {
  PaletteGuard guard;
  const struct {
    const char *Name;
    QPalette P;
  } pals[] = {{"light", LightPalette()}, {"dark", DarkPalette()}};
  const struct {
    int W, H;
  } sizes[] = {{297, 209}, {258, 230}, {200, 370}, {640, 150}};
  for (const auto &pal : pals) {
    SCOPED_TRACE(pal.Name);
    QApplication::setPalette(pal.P);
    for (const auto &sz : sizes) {
      SCOPED_TRACE(testing::Message() << sz.W << "x" << sz.H);
      QMainWindow win;
      TMeter *m = MakeMeter();
      m->SetCaption("kPa");
      win.setCentralWidget(m);
      win.resize(sz.W, sz.H);
      win.show();
      ProcessPendingEvents();
      ASSERT_EQ(m->Width(), sz.W);
      ASSERT_EQ(m->Height(), sz.H);
      const QImage img = Grab(m);
      const TMeterGeometry &geo = m->Geometry();
      const double R = geo.Layout.Radius;
      // The face between the Min end and the needle, inside the labels.
      const TPoint f = geo.Point(geo.Theta(15), 0.5 * R);
      const TColor face = At(img, f.X, f.Y);
      if (std::string(pal.Name) == "dark") {
        EXPECT_EQ(face, m->StyleColor(scBase)) << "the face takes the palette's base";
      }
      double needle = 21, scale = 21;
      // The shaft from outside the anchor to the start of the head.
      const double thv = geo.Theta(m->Value());
      for (double r = m->AnchorSize() + 4; r < R - 30; r += 3) {
        const TPoint p = geo.Point(thv, r);
        needle = std::min(needle, BestContrastNear(img, p.X, p.Y, face));
      }
      // The arc between the ticks.
      for (double v = 3; v < 100; v += 7) {
        const TPoint p = geo.Point(geo.Theta(v), R);
        scale = std::min(scale, BestContrastNear(img, p.X, p.Y, face));
      }
      std::printf("[ meter ] %s %dx%d: needle %.1f:1, scale %.1f:1\n", pal.Name, sz.W, sz.H,
                  needle, scale);
      EXPECT_GE(needle, 3.0);
      EXPECT_GE(scale, 3.0);
      if (std::string(ZYR_SNAPSHOT_DIR).size())
        img.save(QString::fromStdString(std::string(ZYR_SNAPSHOT_DIR) + "/meter_" + pal.Name +
                                        "_" + std::to_string(sz.W) + "x" +
                                        std::to_string(sz.H) + ".png"));
      m->setParent(nullptr);
      delete m;
    }
  }
}

} // namespace
