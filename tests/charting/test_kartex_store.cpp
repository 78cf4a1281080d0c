// Chart item list storage: lists kept compact (alike line-to items and
// marks as points) and kept as records agree item by item and pixel by
// pixel through every way a host changes a list; points without a
// position break a series.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "charting/ZYR_kartex_p.h"
#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Field by field, doubles bit for bit; "" when equal.
std::string Differs(const TkxChartItem &a, const TkxChartItem &b) {
  std::string d;
  const auto f = [&](bool eq, const char *name) {
    if (!eq)
      d += std::string(" ") + name;
  };
  f(sameBits(a.X1, b.X1), "X1");
  f(sameBits(a.Y1, b.Y1), "Y1");
  f(sameBits(a.X2, b.X2), "X2");
  f(sameBits(a.Y2, b.Y2), "Y2");
  f(a.Color == b.Color, "Color");
  f(a.FillColor == b.FillColor, "FillColor");
  f(a.FrameDarkColor == b.FrameDarkColor && a.FrameLightColor == b.FrameLightColor, "Frame");
  f(a.PenStyle == b.PenStyle, "PenStyle");
  f(a.Tag == b.Tag, "Tag");
  f(a.LineWidth == b.LineWidth, "LineWidth");
  f(a.ItemClass == b.ItemClass, "ItemClass");
  f(a.Kind == b.Kind, "Kind");
  f(a.Layer == b.Layer, "Layer");
  f(a.Transparent == b.Transparent && a.FrameStyle == b.FrameStyle, "Transparent/FrameStyle");
  f(a.Text.Str() == b.Text.Str(), "Text");
  f(a.ParamA == b.ParamA && a.ParamB == b.ParamB, "Params");
  f(a.MarkType == b.MarkType, "MarkType");
  f(a.CoordMode == b.CoordMode, "CoordMode");
  return d;
}

// One side of the comparison: a chart, a chart sharing its list and the
// chart Assign copies from, all storing in one form.
struct Side {
  bool Compact;
  AreaChart Main, Viewer, Source;
  explicit Side(bool C) : Compact(C) {
    for (AreaChart *a : {&Main, &Viewer, &Source}) {
      a->k->SetAutoRedraw(false);
      a->k->SetRange(2, -10, -20, 230, 160);
      a->k->SetAllocSize(500);
    }
  }
  // Runs F with this side's storage form.
  void Do(const std::function<void(Side &)> &F) {
    SetKartexCompactItems(Compact);
    F(*this);
    SetKartexCompactItems(true);
  }
};

// A long series (more items than one block holds) of line-to items with
// points without a position, colour and class changes and other kinds in
// between, then marks; Shift moves every y.
void AddSeries(TKartex &k, double Shift, int N) {
  k.SetClassDefault(0);
  k.SetDataColor(0x0000FF);
  k.SetFillColor(0xFFFFFF);
  k.AddMoveToItem(0.0, 20 + Shift);
  for (int i = 1; i < N; ++i) {
    const double x = i * 200.0 / N;
    double y = 60 + Shift + 40 * std::sin(i * 0.0007) + (i % 13) * 0.9;
    if (i % 9001 == 0 || i % 9001 == 2)
      y = NaN;
    if (i % 20011 == 5)
      k.AddLineToItem(NaN, 50.0);
    if (i == N / 3)
      k.SetDataColor(0x00AA00);
    if (i == N / 2)
      k.SetClassDefault(5);
    if (i == N / 2 + 300)
      k.SetClassDefault(0);
    if (i % 17000 == 0)
      k.AddRectItem(x, 10, x + 5, 15);
    if (i % 23000 == 7)
      k.AddLineToItem(int32_t(x), y); // x in pixels
    k.AddLineToItem(x, y);
  }
  k.SetDataColor(0xAA00AA);
  for (int i = 0; i < 600; ++i) {
    k.SetItemTag(i / 400);
    // Six marks a column at three overlapping heights, repeated in an order
    // that ends with another one on top than the first three leave.
    const int height[6] = {0, 1, 0, 2, 0, 1};
    k.AddMarkItem(uint8_t(i < 300 ? 2 : 24), 5 + (i / 6) % 200, 100 + Shift + height[i % 6] * 2);
  }
  // Just outside the ranges (on the edge pixels if drawn): not drawn.
  for (int i = 0; i < 40; ++i)
    k.AddMarkItem(2, i % 2 ? -0.3 : 20.0 + i, i % 2 ? 50.0 + i : 140.3);
  k.SetItemTag(0);
  k.AddMarkItem(2, NaN, 90);
  k.AddMarkItem(2, 50, NaN);
}

// Records a host fills: alike but for one field, or only bit for bit
// different (-0.0), so that no such item joins a compact block.
void AddRecords(TKartex &k) {
  TkxChartItem it;
  it.Kind = kxi_LineTo;
  it.Layer = 2;
  it.Color = 0x0000FF;
  it.LineWidth = 1;
  for (int i = 0; i < 80; ++i) {
    it.X1 = i * 2.5;
    it.Y1 = 30 + (i % 5) * 3;
    it.X2 = i >= 40 && i < 60 ? -0.0 : 0.0;
    it.ParamA = i >= 70 ? 1 : 0;
    it.Text.Assign(i >= 75 ? "t" : "");
    k.AddItem(it);
  }
  it.Kind = kxi_Mark;
  it.MarkType = 5;
  for (int i = 0; i < 40; ++i) {
    it.X1 = 10 + i * 4;
    it.Y1 = 120;
    it.CoordMode = 1; // pixels are taken as world coordinates in the data list
    k.AddItem(it);
  }
}

// Compares the two sides' main charts (and their sharing charts): counts,
// every item, queries and the pictures of three paints, drawn as the paint
// draws and item by item through a host handler.
void ExpectAgree(Side &c, Side &r, const std::string &What) {
  for (int which = 0; which < 2; ++which) {
    PaintableKartex &a = which == 0 ? *c.Main.k : *c.Viewer.k;
    PaintableKartex &b = which == 0 ? *r.Main.k : *r.Viewer.k;
    const std::string w = What + (which == 0 ? "" : ", sharing chart");
    ASSERT_EQ(a.ItemCount(), b.ItemCount()) << w;
    EXPECT_EQ(a.ItemCapacity(), b.ItemCapacity()) << w;
    ASSERT_EQ(a.AnnotationCount(), b.AnnotationCount()) << w;
    for (int kind = 0; kind <= 24; ++kind)
      EXPECT_EQ(a.KindCount(kind), b.KindCount(kind)) << w << ", kind " << kind;
    for (int32_t i = -1; i <= a.ItemCount(); ++i) {
      TkxChartItem x, y;
      a.GetItem(i, x);
      b.GetItem(i, y);
      const std::string d = Differs(x, y);
      ASSERT_EQ(d, "") << w << ", item " << i;
    }
    for (int32_t i = -1; i <= a.AnnotationCount(); ++i) {
      TkxChartItem x, y;
      a.GetAnnotationItem(i, x);
      b.GetAnnotationItem(i, y);
      ASSERT_EQ(Differs(x, y), "") << w << ", annotation " << i;
    }
    for (uint8_t kind : {kxi_AnyKind, kxi_AnyButMoveTo, kxi_LineTo, kxi_Mark})
      for (uint8_t cls : {uint8_t(0), uint8_t(5), uint8_t(255)})
        for (double x : {3.0, 100.0, 190.0}) {
          double da = 0, db = 0;
          EXPECT_EQ(a.FindClosestItem(kind, cls, x, 60, true, da),
                    b.FindClosestItem(kind, cls, x, 60, true, db))
              << w << ", closest " << int(kind) << " " << int(cls) << " " << x;
          EXPECT_EQ(da, db) << w;
        }
    for (int layer = 1; layer <= 2; ++layer) {
      double e[2][4];
      a.GetLayerExtent(layer, 5, 0, e[0][0], e[0][1], e[0][2], e[0][3]);
      b.GetLayerExtent(layer, 5, 0, e[1][0], e[1][1], e[1][2], e[1][3]);
      for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(sameBits(e[0][j], e[1][j])) << w << ", extent of layer " << layer;
    }
    std::vector<TColor> want;
    b.OnBeforeRenderChartItem = [](TObject *, TkxChartItem &, int32_t, bool) {};
    b.Paint();
    want = Pixels(*b.ChartAreaBitmap());
    b.OnBeforeRenderChartItem = nullptr;
    // The same polylines handed to the canvas, point for point.
    std::vector<std::vector<TPoint>> lines[2];
    for (int paint = 1; paint <= 3; ++paint) {
      for (int side = 0; side < 2; ++side) {
        lines[side].clear();
        SetKartexPolylineHook(
            [&, side](const TPoint *P, int N) { lines[side].emplace_back(P, P + N); });
        PaintableKartex &k = side == 0 ? a : b;
        k.Paint();
        SetKartexPolylineHook(nullptr);
        ASSERT_EQ(Pixels(*k.ChartAreaBitmap()), want)
            << w << (side == 0 ? "" : ", records") << ", paint " << paint;
      }
      ASSERT_EQ(lines[0].size(), lines[1].size()) << w;
      for (size_t l = 0; l < lines[0].size(); ++l) {
        ASSERT_EQ(lines[0][l].size(), lines[1][l].size()) << w << ", polyline " << l;
        for (size_t q = 0; q < lines[0][l].size(); ++q)
          ASSERT_TRUE(lines[0][l][q] == lines[1][l][q])
              << w << ", polyline " << l << " point " << q;
      }
    }
    a.OnBeforeRenderChartItem = [](TObject *, TkxChartItem &, int32_t, bool) {};
    a.Paint();
    a.OnBeforeRenderChartItem = nullptr;
    EXPECT_EQ(Pixels(*a.ChartAreaBitmap()), want) << w << ", item by item";
    TBitmap bwA(211, 141), bwB(211, 141);
    a.RenderDataToBitmap(&bwA, 0, 0, true, false);
    b.RenderDataToBitmap(&bwB, 0, 0, true, false);
    EXPECT_EQ(Pixels(bwA), Pixels(bwB)) << w << ", black and white";
  }
}

int CompactBlocks(const TKxItemStore &S) {
  int n = 0;
  for (const TKxItemBlock &b : S.Blocks())
    n += b.Compact;
  return n;
}

} // namespace

TEST(KartexStore, CompactAndRecordListsAgreeThroughEveryChange) {
  Side c(true), r(false);
  for (Side *s : {&c, &r})
    s->Do([](Side &S) {
      AddSeries(*S.Source.k, 17, 3000);
      S.Source.k->SetAnnotationMode(true);
      AddSeries(*S.Source.k, -11, 500);
      S.Source.k->SetAnnotationMode(false);
      S.Viewer.k->SetUseDataOf(S.Main.k.get());
    });
  struct Change {
    const char *Name;
    std::function<void(Side &)> Apply;
  };
  const Change changes[] = {
      {"series", [](Side &S) { AddSeries(*S.Main.k, 0, 140000); }},
      {"records", [](Side &S) { AddRecords(*S.Main.k); }},
      {"annotations",
       [](Side &S) {
         S.Main.k->SetAnnotationMode(true);
         AddSeries(*S.Main.k, 9, 2000);
         AddRecords(*S.Main.k);
         S.Main.k->SetAnnotationMode(false);
       }},
      {"class removed", [](Side &S) { EXPECT_EQ(S.Main.k->RemoveItemsOfClass(5), 300); }},
      {"appended by the sharing chart", [](Side &S) { AddSeries(*S.Viewer.k, -7, 5000); }},
      {"class 0 removed", [](Side &S) { S.Main.k->RemoveItemsOfClass(0); }},
      {"refilled",
       [](Side &S) {
         S.Main.k->ClearItems();
         AddSeries(*S.Main.k, 4, 70000);
       }},
      {"class and layer hidden",
       [](Side &S) {
         S.Main.k->SetDataClassVisible(5, false);
         S.Viewer.k->SetDataClassVisible(5, false);
         S.Main.k->SetLayerVisible(2, false);
         S.Viewer.k->SetLayerVisible(2, false);
       }},
      {"assigned", [](Side &S) { S.Main.k->Assign(S.Source.k.get()); }},
      {"sharing chart left with a copy, then the owner cleared",
       [](Side &S) {
         S.Viewer.k->SetUseDataOf(nullptr);
         S.Main.k->ClearItems();
         AddSeries(*S.Main.k, -3, 1000);
       }},
      {"assigned into the former sharing chart",
       [](Side &S) { S.Viewer.k->Assign(S.Main.k.get()); }},
  };
  for (const Change &ch : changes) {
    c.Do(ch.Apply);
    r.Do(ch.Apply);
    ExpectAgree(c, r, ch.Name);
    if (HasFatalFailure())
      return;
    EXPECT_EQ(CompactBlocks(r.Main.k->Store()), 0) << ch.Name;
    if (c.Main.k->ItemCount() > 1000) {
      EXPECT_GT(CompactBlocks(c.Main.k->Store()), 0) << ch.Name;
    }
  }
}

TEST(KartexStore, PointsWithoutAPositionBreakTheSeries) {
  // A horizontal line at y 70 whose point at x 100 has no x or no y: the
  // line ends at x 99 and starts again at x 101; the single point between
  // two such points draws nothing; no mark for such a point. Compact,
  // records and item by item alike.
  for (bool compact : {true, false})
    for (bool handler : {false, true})
      for (int missing = 0; missing < 2; ++missing) {
        AreaChart t;
        t.k->SetAutoRedraw(false);
        SetKartexCompactItems(compact);
        t.k->SetDataColor(0x0000FF);
        t.k->AddMoveToItem(10.0, 70.0);
        for (int x = 11; x <= 200; ++x) {
          const bool gap = x == 100 || x == 150 || x == 152;
          t.k->AddLineToItem(gap && missing == 0 ? NaN : double(x),
                             gap && missing == 1 ? NaN : 70.0);
        }
        t.k->SetDataColor(0x00AA00);
        for (int x = 20; x <= 60; x += 20)
          t.k->AddMarkItem(2, missing == 0 ? NaN : double(x), missing == 1 ? NaN : 30.0);
        SetKartexCompactItems(true);
        if (handler)
          t.k->OnBeforeRenderChartItem = [](TObject *, TkxChartItem &, int32_t, bool) {};
        t.k->Paint();
        const std::string w = std::string(compact ? "compact" : "records") +
                              (handler ? ", item by item" : "") +
                              (missing == 0 ? ", no x" : ", no y");
        const auto on = [&](double x) {
          const TPoint p = t.AreaPoint(x, 70);
          return t.AreaPx(p.X, p.Y) == TColor(0x0000FF);
        };
        // A line leaves out its last pixel, as every polyline does.
        EXPECT_TRUE(on(98)) << w;
        EXPECT_TRUE(on(101)) << w;
        EXPECT_TRUE(on(148)) << w;
        EXPECT_TRUE(on(153)) << w;
        for (double x : {99.5, 100.0, 100.5, 149.5, 150.0, 150.5, 151.0, 151.5, 152.0, 152.5})
          EXPECT_FALSE(on(x)) << w << ", x " << x;
        // Nothing but the line (and the frame) in blue or green.
        const TPoint row = t.AreaPoint(0, 70);
        int blue = 0, stray = 0;
        Reader px(t.Area());
        for (int y = 1; y < t.Area().Height() - 1; ++y)
          for (int x = 1; x < t.Area().Width() - 1; ++x) {
            const TColor v = px(x, y);
            blue += v == TColor(0x0000FF);
            stray += (v == TColor(0x0000FF) && y != row.Y) || v == TColor(0x00AA00);
          }
        EXPECT_EQ(stray, 0) << w;
        EXPECT_GT(blue, 150) << w;
        // To look at: ZYR_SNAPSHOT_DIR names a folder for the picture.
        if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"); dir && compact && !handler)
          t.Area().SaveToFile(std::string(dir) + "/kartex_gaps_" + std::to_string(missing) +
                              ".png");
      }
}
