// Chart control: the background settings, the background drawn from them
// (coloured areas, pictures) and the grid, read at the pixels the world
// coordinates give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "kartex_support.h"
#include "platform/ZYP_Classes.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

constexpr TColor White = AreaChart::Chart, Blue = AreaChart::Frame, Red = 0x0000FF,
                 Green = 0x00FF00, Gray = 0xDDDDDD;

// A file in the test's temporary folder, removed afterwards.
struct TempFile {
  std::string Path;
  explicit TempFile(const std::string &Name)
      : Path(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
             "/zyr_kartex_" + std::to_string(::getpid()) + "_" + Name) {}
  ~TempFile() { std::remove(Path.c_str()); }
};

// A 10 x 10 green picture with one red pixel at its top left corner.
void writePicture(const std::string &Path) {
  TBitmap b(10, 10);
  b.Canvas()->Brush()->SetColor(Green);
  b.Canvas()->FillRect(TRect(0, 0, 10, 10));
  b.Canvas()->SetPixels(0, 0, Red);
  b.SaveToFile(Path);
}

void snapshot(TBitmap &b, const std::string &Name) {
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    b.SaveToFile(std::string(dir) + "/" + Name + ".png");
}

} // namespace

// ---- settings -------------------------------------------------------------------------------

TEST(KartexBackground, DefaultsAndEverySetterNotifies) {
  TBakGndImg b;
  EXPECT_EQ(b.Name(), "");
  EXPECT_FALSE(b.IncludePath());
  EXPECT_EQ(b.FillMode(), bfStretch);
  EXPECT_EQ(b.AreaMode(), bamNone);
  EXPECT_EQ(b.AreaColor(), Gray);
  EXPECT_EQ(b.AreaLeft(), -1.0);
  EXPECT_EQ(b.AreaRight(), 1.0);
  EXPECT_EQ(b.AreaTop(), 1.0);
  EXPECT_EQ(b.AreaBottom(), -1.0);

  int changes = 0;
  b.OnChange = [&](TObject *Sender) {
    EXPECT_EQ(Sender, &b);
    ++changes;
  };
  b.SetName("a.bmp");
  b.SetIncludePath(true);
  b.SetFillMode(bfTile);
  b.SetAreaMode(bamRectInv);
  b.SetAreaColor(Red);
  b.SetAreaLeft(-2);
  b.SetAreaRight(3);
  b.SetAreaTop(4);
  b.SetAreaBottom(-5);
  EXPECT_EQ(changes, 9);
  EXPECT_EQ(b.FillMode(), bfTile);
  EXPECT_EQ(b.AreaMode(), bamRectInv);
  EXPECT_EQ(b.AreaColor(), Red);
  EXPECT_EQ(b.AreaLeft(), -2.0);
  EXPECT_EQ(b.AreaRight(), 3.0);
  EXPECT_EQ(b.AreaTop(), 4.0);
  EXPECT_EQ(b.AreaBottom(), -5.0);
}

TEST(KartexBackground, NameKeepsItsPathOnlyWithIncludePath) {
  const struct {
    const char *Given;
    bool IncludePath;
    const char *Stored;
  } cases[] = {
      {"/data/pics/sky.png", false, "sky.png"},
      {"C:\\pics\\sky.bmp", false, "sky.bmp"},
      {"pics/sub\\sky.bmp", false, "sky.bmp"},
      {"sky.bmp", false, "sky.bmp"},
      {"/data/pics/sky.png", true, "/data/pics/sky.png"},
      {"", false, ""},
  };
  for (const auto &c : cases) {
    TBakGndImg b;
    b.SetIncludePath(c.IncludePath);
    b.SetName(c.Given);
    EXPECT_EQ(b.Name(), c.Stored) << c.Given;
  }
  // Switching IncludePath off cuts the path; on again does not restore it.
  TBakGndImg b;
  b.SetIncludePath(true);
  b.SetName("/data/pics/sky.png");
  b.SetIncludePath(false);
  EXPECT_EQ(b.Name(), "sky.png");
  b.SetIncludePath(true);
  EXPECT_EQ(b.Name(), "sky.png");
}

TEST(KartexBackground, AssignCopiesSettingsAndKeepsOwnOnChange) {
  TBakGndImg src;
  src.SetIncludePath(true);
  src.SetName("/x/y.png");
  src.SetFillMode(bfSimple);
  src.SetAreaMode(bamHStripe);
  src.SetAreaColor(Green);
  src.SetAreaLeft(-7);
  src.SetAreaRight(8);
  src.SetAreaTop(9);
  src.SetAreaBottom(-10);
  TBakGndImg dst;
  int changes = 0;
  dst.OnChange = [&](TObject *) { ++changes; };
  dst.Assign(&src);
  EXPECT_EQ(dst.Name(), "/x/y.png");
  EXPECT_TRUE(dst.IncludePath());
  EXPECT_EQ(dst.FillMode(), bfSimple);
  EXPECT_EQ(dst.AreaMode(), bamHStripe);
  EXPECT_EQ(dst.AreaColor(), Green);
  EXPECT_EQ(dst.AreaLeft(), -7.0);
  EXPECT_EQ(dst.AreaRight(), 8.0);
  EXPECT_EQ(dst.AreaTop(), 9.0);
  EXPECT_EQ(dst.AreaBottom(), -10.0);
  dst.SetAreaColor(Red);
  EXPECT_EQ(changes, 1); // the copy notifies through its own handler only
  EXPECT_THROW(dst.Assign(static_cast<const TPersistent *>(nullptr)), EConvertError);
  TFont font;
  EXPECT_THROW(dst.Assign(&font), EConvertError);
}

TEST(KartexBackground, ChartOwnsCopiesAndRepaintsOnChange) {
  AreaChart t;
  TBakGndImg given;
  given.SetAreaMode(bamRect);
  given.SetAreaColor(Green);
  int before = t.paints[t.k.get()];
  t.k->SetBackGroundImg(&given);
  EXPECT_NE(t.k->BackGroundImg(), &given);
  EXPECT_EQ(t.k->BackGroundImg()->AreaMode(), bamRect);
  EXPECT_EQ(t.paints[t.k.get()], before + 1);
  // Its own changes repaint the chart.
  t.k->BackGroundImg()->SetAreaColor(Red);
  EXPECT_EQ(t.paints[t.k.get()], before + 2);

  // A copied chart takes the settings; its own object keeps notifying it.
  AreaChart u;
  u.k->Assign(t.k.get());
  u.paints.Watch(*u.k); // Assign took the source's handlers
  EXPECT_NE(u.k->BackGroundImg(), t.k->BackGroundImg());
  EXPECT_EQ(u.k->BackGroundImg()->AreaColor(), Red);
  before = u.paints[u.k.get()];
  u.k->BackGroundImg()->SetAreaMode(bamNone);
  EXPECT_EQ(u.paints[u.k.get()], before + 1);
  EXPECT_EQ(t.k->BackGroundImg()->AreaMode(), bamRect);
}

// ---- coloured areas ----------------------------------------------------------------------------

TEST(KartexBackground, AreaModesPaintTheirRegions) {
  // Sample points (world) in the nine regions the default area (-1..1 in x
  // and y) cuts the range -2..2 into, and which of them each mode paints.
  enum { Centre, LeftMid, RightMid, TopMid, BottomMid, TopLeft, BottomRight, N };
  const double at[N][2] = {{0, 0},    {-1.5, 0},   {1.5, 0},   {0, 1.5},
                           {0, -1.5}, {-1.5, 1.5}, {1.5, -1.5}};
  const struct {
    TBGAreaMode Mode;
    const char *Painted; // one character per sample: '#' area colour
  } cases[] = {
      {bamNone, "......."},       {bamLeft, ".#...#."},       {bamRight, "..#...#"},
      {bamTop, "...#.#."},        {bamBottom, "....#.#"},     {bamVStripe, "#..##.."},
      {bamHStripe, "###...."},    {bamRect, "#......"},       {bamRectInv, ".######"},
      {bamVStripeInv, ".##..##"}, {bamHStripeInv, "...####"},
  };
  for (const auto &c : cases) {
    AreaChart t;
    t.k->SetRange(1, -2, -2, 2, 2);
    t.k->BackGroundImg()->SetAreaMode(c.Mode);
    std::string painted;
    for (const auto &p : at) {
      const TPoint q = t.AreaPoint(p[0], p[1]);
      const TColor px = t.AreaPx(q.X, q.Y);
      painted += px == Gray ? '#' : px == White ? '.' : '?';
    }
    EXPECT_EQ(painted, c.Painted) << int(c.Mode);
    if (c.Mode == bamRect) {
      snapshot(t.Area(), "kartex_background_rect");
      // Exactly the square between the transformed corners.
      const TPoint a = t.AreaPoint(-1, 1), b = t.AreaPoint(1, -1);
      const TRect r = BoundsOf(t.Area(), Gray);
      EXPECT_EQ(r.Left, a.X);
      EXPECT_EQ(r.Top, a.Y);
      EXPECT_EQ(r.Right, b.X);
      EXPECT_EQ(r.Bottom, b.Y);
    }
  }
}

TEST(KartexBackground, AreaFollowsTheActiveLayer) {
  AreaChart t;
  t.k->SetRange(2, -2, -2, 2, 2);
  t.k->BackGroundImg()->SetAreaMode(bamRect);
  // Layer 1 (0..210): the area is a sliver at the bottom left.
  EXPECT_EQ(t.AreaPx(105, 70), White);
  t.k->SetActiveLayer(2);
  EXPECT_EQ(t.AreaPx(105, 70), Gray);
}

// ---- pictures ----------------------------------------------------------------------------------------

TEST(KartexBackground, PictureFillModes) {
  TempFile png("pic.png");
  writePicture(png.Path);
  AreaChart t;
  t.k->BackGroundImg()->SetIncludePath(true);
  t.k->BackGroundImg()->SetName(png.Path);
  TBitmap b(40, 30);
  // The picture at its own size on ChartColor.
  t.k->BackGroundImg()->SetFillMode(bfSimple);
  t.k->RenderBackground(b.Canvas(), 0, 0, 40, 30);
  EXPECT_EQ(Reader(b)(0, 0), Red);
  EXPECT_EQ(CountColor(b, Green), 99);
  EXPECT_EQ(Reader(b)(20, 20), White);
  // Stretched over the whole rectangle.
  t.k->BackGroundImg()->SetFillMode(bfStretch);
  t.k->RenderBackground(b.Canvas(), 0, 0, 40, 30);
  EXPECT_EQ(CountColor(b, White), 0);
  EXPECT_EQ(Reader(b)(1, 1), Red);
  EXPECT_EQ(Reader(b)(39, 29), Green);
  EXPECT_EQ(t.k->BackGroundImg()->Name(), png.Path);
}

TEST(KartexBackground, TilingCountsCopies) {
  TempFile bmp("tile.bmp");
  writePicture(bmp.Path);
  AreaChart t;
  t.k->BackGroundImg()->SetIncludePath(true);
  t.k->BackGroundImg()->SetName(bmp.Path);
  t.k->BackGroundImg()->SetFillMode(bfTile);
  // (Width - 1) div 10 + 1 columns and (Height - 1) div 10 + 1 rows.
  const struct {
    int W, H, Copies;
  } cases[] = {{30, 20, 6}, {31, 20, 8}, {31, 21, 12}, {1, 1, 1}, {10, 9, 1}, {11, 11, 4}};
  for (const auto &c : cases) {
    TBitmap b(c.W + 10, c.H + 10);
    t.k->RenderBackground(b.Canvas(), 0, 0, c.W, c.H);
    EXPECT_EQ(CountColor(b, Red), c.Copies) << c.W << " x " << c.H;
  }
  // The whole chart area is covered in a paint.
  t.k->Paint();
  snapshot(t.Area(), "kartex_background_tile");
  EXPECT_EQ(CountColor(t.Area(), White), 0);
}

TEST(KartexBackground, PictureThatCannotBeLoadedGivesChartColorAndClearsName) {
  TempFile text("notapicture.png");
  {
    TFileStream f(text.Path, fmCreate);
    f.WriteBuffer("hello", 5);
  }
  TempFile cut("cut.png");
  {
    // A PNG cut after its first 40 bytes.
    TempFile whole("whole.png");
    writePicture(whole.Path);
    TMemoryStream m;
    m.LoadFromFile(whole.Path);
    TFileStream f(cut.Path, fmCreate);
    f.WriteBuffer(m.Memory(), 40);
  }
  for (const std::string &name :
       {std::string("/nonexistent-zyr-dir/none.bmp"), text.Path, cut.Path}) {
    AreaChart t;
    t.k->SetAutoRedraw(false);
    t.k->BackGroundImg()->SetIncludePath(true);
    t.k->BackGroundImg()->SetName(name);
    t.k->SetAutoRedraw(true);
    int changes = 0;
    t.k->BackGroundImg()->OnChange = [&](TObject *) { ++changes; };
    const int before = t.paints[t.k.get()];
    EXPECT_NO_THROW(t.k->Paint()) << name;
    EXPECT_EQ(t.k->BackGroundImg()->Name(), "") << name;
    EXPECT_EQ(changes, 1) << name;
    // The repaint the cleared Name asks for runs after the failed paint.
    EXPECT_EQ(t.paints[t.k.get()], before + 2) << name;
    EXPECT_EQ(t.AreaPx(100, 70), White) << name;
  }
}

// ---- grid ---------------------------------------------------------------------------------------------

namespace {

// Columns (chart-area x) of the vertical grid lines in the middle row.
std::vector<int> gridColumns(AreaChart &t) {
  std::vector<int> xs;
  Reader px(t.Area());
  for (int x = 0; x < t.Area().Width(); ++x)
    if (px(x, 70) == Red)
      xs.push_back(x);
  return xs;
}

// Columns of world x values (those on the frame columns are covered).
std::vector<int> columnsOf(AreaChart &t, const std::vector<double> &Values) {
  std::vector<int> xs;
  for (double v : Values) {
    const int x = t.AreaPoint(v, 70).X;
    if (x > 0 && x < t.Area().Width() - 1)
      xs.push_back(x);
  }
  return xs;
}

void gridChart(AreaChart &t, double Low, double High, bool Log, double Dx) {
  t.k->SetAutoRedraw(false);
  t.k->SetGridColor(Red);
  t.k->SetGridStyle(gsVertLines);
  t.k->SetRange(1, Low, 0, High, 140);
  t.k->Scale1X()->SetLogarithmic(Log);
  t.k->SetGridDx(Dx);
  t.k->SetAutoRedraw(true);
  t.k->Paint();
}

} // namespace

TEST(KartexGrid, VerticalLinesBySpacing) {
  const struct {
    const char *Name;
    double Low, High;
    bool Log;
    double Dx;
    std::vector<double> At;
  } cases[] = {
      {"linear 30", 0, 210, false, 30, {0, 30, 60, 90, 120, 150, 180}},
      {"linear 25 from 10", 10, 210, false, 25, {25, 50, 75, 100, 125, 150, 175, 200}},
      {"log -2", 1, 1000, true, -2, {2, 5, 10, 20, 50, 100, 200, 500}},
      {"log -1", 0.5, 500, true, -1, {1, 10, 100}},
      {"log -3", 1, 100, true, -3, {2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {"log -3 from 0.3", 0.3, 3, true, -3, {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 2}},
      {"log -2 from 3", 3, 3000, true, -2, {5, 10, 20, 50, 100, 200, 500, 1000, 2000}},
      {"positive on a log axis", 1, 1000, true, 250, {250, 500, 750}},
  };
  for (const auto &c : cases) {
    AreaChart t;
    gridChart(t, c.Low, c.High, c.Log, c.Dx);
    EXPECT_EQ(gridColumns(t), columnsOf(t, c.At)) << c.Name;
  }
}

TEST(KartexGrid, SpacingZeroFollowsTheTicks) {
  AreaChart t;
  std::vector<double> ticks;
  t.k->OnScaleTickDrawn = [&](TObject *, TCanvas *, TScaleType Type, double Pos, int32_t,
                              int32_t) {
    if (Type == sctXT)
      ticks.push_back(Pos);
  };
  gridChart(t, 0, 210, false, 0);
  ticks.clear();
  t.k->Paint();
  ASSERT_GE(ticks.size(), 3u);
  // Each tick once, in order (short ticks included).
  std::sort(ticks.begin(), ticks.end());
  ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
  std::vector<double> below;
  for (double v : ticks)
    if (v < 210)
      below.push_back(v);
  EXPECT_EQ(gridColumns(t), columnsOf(t, below));
}

// A hidden axis draws no ticks; the grid still stands where it would draw
// them, whether it was hidden before the range was set or after (the chart
// first painted its axis over 0..210).
TEST(KartexGrid, SpacingZeroOfAHiddenAxisFollowsItsTicks) {
  AreaChart shown;
  gridChart(shown, 0, 420, false, 0);
  const std::vector<int> expected = gridColumns(shown);
  ASSERT_GE(expected.size(), 3u);
  for (const bool hideFirst : {true, false}) {
    AreaChart t;
    if (hideFirst)
      t.k->Scale1X()->SetVisible(false);
    gridChart(t, 0, 420, false, 0);
    t.k->Scale1X()->SetVisible(false);
    t.k->Paint();
    EXPECT_EQ(gridColumns(t), expected) << (hideFirst ? "hidden first" : "hidden after");
  }
}

TEST(KartexGrid, AtMostAThousandLines) {
  AreaChart t;
  gridChart(t, 0, 1000, false, 0.1);
  // The lines stop at the 1000th value, 99.9, far left of the right edge.
  const std::vector<int> xs = gridColumns(t);
  ASSERT_FALSE(xs.empty());
  EXPECT_EQ(xs.back(), t.AreaPoint(99.9, 0).X);
  // A step too small to make progress ends too (on one line).
  gridChart(t, 1e17, 1e17 + 1000, false, 1);
  EXPECT_LE(gridColumns(t).size(), 1u);
}

TEST(KartexGrid, PointsAtMostAThousand) {
  AreaChart t;
  t.k->SetAutoRedraw(false);
  t.k->SetGridColor(Red);
  t.k->SetGridStyle(gsPoints);
  t.k->SetGridDx(1);
  t.k->SetGridDy(10);
  t.k->SetAutoRedraw(true);
  t.k->Paint();
  snapshot(t.Area(), "kartex_grid_points");
  // 14 points (y 0, 10, ..., 130) per x; the 1000 points end at x = 71, the
  // points on the frame's column and row are covered.
  EXPECT_EQ(CountColor(t.Area(), Red), 70 * 13 + 5);
  const TRect r = BoundsOf(t.Area(), Red);
  EXPECT_EQ(r.Right - 1, t.AreaPoint(71, 0).X);
  EXPECT_EQ(Reader(t.Area())(10, t.AreaPoint(0, 10).Y), Red);
  EXPECT_EQ(Reader(t.Area())(10, t.AreaPoint(0, 15).Y), White);
}

TEST(KartexGrid, Styles) {
  // Vertical lines every 30, horizontal every 20; which rows and columns
  // show grid pixels, and whether the lines are whole or dotted.
  const struct {
    GridStyleType Style;
    bool Vert, Horiz, Dotted;
  } cases[] = {
      {gsNone, false, false, false},        {gsVertLines, true, false, false},
      {gsHorizLines, false, true, false},   {gsLines, true, true, false},
      {gsVertDotLines, true, false, true},  {gsHorizDotLines, false, true, true},
      {gsDotLines, true, true, true},
  };
  for (const auto &c : cases) {
    AreaChart t;
    t.k->SetAutoRedraw(false);
    t.k->SetGridColor(Red);
    t.k->SetGridStyle(c.Style);
    t.k->SetGridDx(30);
    t.k->SetGridDy(20);
    t.k->SetAutoRedraw(true);
    t.k->Paint();
    if (c.Style == gsDotLines)
      snapshot(t.Area(), "kartex_grid_dotlines");
    Reader px(t.Area());
    // Pixels of the line at x 30 between the frame lines, away from the
    // horizontal lines (rows 20, 40, ..., 120), and of the line at y 20
    // (row 120) away from the vertical lines (columns 30, 60, ..., 180).
    int vert = 0, horiz = 0;
    for (int y = 1; y < 140; ++y)
      vert += y % 20 != 0 && px(30, y) == Red;
    for (int x = 1; x < 210; ++x)
      horiz += x % 30 != 0 && px(x, 120) == Red;
    const int fullV = 139 - 6, fullH = 209 - 6;
    if (!c.Vert || !c.Dotted)
      EXPECT_EQ(vert, c.Vert ? fullV : 0) << int(c.Style);
    else
      EXPECT_TRUE(vert > 20 && vert < fullV) << int(c.Style) << " " << vert;
    if (!c.Horiz || !c.Dotted)
      EXPECT_EQ(horiz, c.Horiz ? fullH : 0) << int(c.Style);
    else
      EXPECT_TRUE(horiz > 20 && horiz < fullH) << int(c.Style) << " " << horiz;
    // The frame is whole after dotted lines.
    for (int x = 0; x < 211; ++x)
      ASSERT_EQ(px(x, 0), Blue) << int(c.Style) << " " << x;
  }
}

TEST(KartexGrid, NegativeSpacingOnALinearAxisStartsInsideTheRange) {
  AreaChart t;
  // Lines every 2 units (one pixel per unit) from the first even value at
  // or above 11.
  gridChart(t, 11, 221, false, -2);
  // Drawn onto a control-sized canvas: nothing left of the chart area.
  TBitmap b(280, 200);
  t.k->RenderData(b.Canvas(), 50, 20, false, false);
  Reader px(b);
  int first = -1;
  for (int x = 0; x < 280 && first < 0; ++x)
    if (px(x, 90) == Red)
      first = x;
  EXPECT_EQ(first, 50 + t.AreaPoint(12, 0).X);
}
