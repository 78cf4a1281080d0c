// Map landmarks: the list and its event, the display state, the drawing of
// the symbols and captions, and the landmark pass of rendering.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "geo/ZYR_geomap.h"
#include "geomap_test_access.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kFg = 0x0000FF; // red
constexpr TColor kBg = 0xFF0000; // blue

// A fixed 24-bit format and a white fill give each test the same blank start, and InkBox treats
// every non-white pixel as drawn.
std::unique_ptr<TBitmap> WhiteBitmap(int32_t w, int32_t h) {
  auto b = std::make_unique<TBitmap>(w, h);
  b->SetPixelFormat(pf24bit);
  b->Canvas()->Brush()->SetColor(kWhite);
  b->Canvas()->FillRect(TRect(0, 0, w, h));
  return b;
}

// Writes the bitmap to $ZYR_SNAPSHOT_DIR/<name>.png when set.
void Snapshot(TBitmap &b, const std::string &name) {
  // Does nothing when the variable is unset, so ordinary runs write no images.
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    b.SaveToFile(std::string(dir) + "/" + name + ".png");
}

// A white BMP map of 1000 x 800 pixels, written once.
const std::string &MapFile() {
  // The function-local static writes the file on the first call and deletes it when the program
  // exits; every Calibrate reuses it.
  struct File {
    std::string name =
        testing::TempDir() + "zyr_geomap_lm_" + std::to_string(::getpid()) + ".bmp";
    File() { WhiteBitmap(1000, 800)->SaveToFile(name); }
    ~File() { std::remove(name.c_str()); }
  };
  static File f;
  return f.name;
}

class Landmarks : public testing::Test {
protected:
  Landmarks() { map->SetName("GM"); }

  // Shows the white map under a linear calibration: longitude 10 + x/1000,
  // latitude 50 - y/800 at image pixel (x, y).
  void Calibrate() {
    map->LoadMapImage(MapFile());
    map->SetCalibModel(cmEquiRect);
    ASSERT_TRUE(map->AddCalibPoint(0, 0, 50.0, 10.0));
    ASSERT_TRUE(map->AddCalibPoint(1000, 0, 50.0, 11.0));
    ASSERT_TRUE(map->AddCalibPoint(0, 800, 49.0, 10.0));
  }
  // LatOf and LongOf convert image pixels to the coordinates of Calibrate, so Add can place
  // landmarks by pixel. Example: LatOf(400) = 49.5.
  static double LatOf(int32_t y) { return 50.0 - y / 800.0; }
  static double LongOf(int32_t x) { return 10.0 + x / 1000.0; }

  // A landmark at image pixel (x, y).
  void Add(uint8_t element, int32_t x, int32_t y, uint8_t cls = 0, int32_t size = 5,
           bool transp = false) {
    // The arguments go to AddLandmark as element, class, lat, long, altitude, id, date, user tag,
    // outline colour, fill colour, size, transparency, direction and length, in the order the
    // first list test checks.
    map->AddLandmark(element, cls, LatOf(y), LongOf(x), 0, "id", 0, 0, kFg, kBg, size, transp,
                     0, 0);
  }
  void Add(uint8_t cls, double lat, double lng, const std::string &id) {
    // Places by latitude and longitude with element 0, for the list tests that need no image.
    map->AddLandmark(0, cls, lat, lng, 0, id, 0, 0, kFg, kBg, 5, false, 0, 0);
  }
  std::vector<std::string> Ids() const {
    // IDs in list order, which shows where a removal moves the last landmark.
    std::vector<std::string> ids;
    for (const TLandMark &l : map->LandMarks())
      ids.push_back(l.ID);
    return ids;
  }

  TComponent owner{nullptr};
  TGeoMap *map = new TGeoMap(&owner);
};

// ---- the list ----

TEST_F(Landmarks, NewLandmarksTakeTheDefaultCaptionAndAShortenedId) {
  const TLMTextProperties &d = map->DefaultCaption();
  EXPECT_EQ(d.CapText, "");
  EXPECT_EQ(d.CapSize, 8);
  EXPECT_EQ(d.CapFontName, "MS Sans Serif");
  EXPECT_TRUE(d.CapFontStyle.Empty());
  EXPECT_EQ(d.CapFgColor, 0);
  EXPECT_EQ(d.CapBgColor, TColor(0xFFFFFF));
  EXPECT_TRUE(d.CapTransp);
  EXPECT_EQ(d.CapDx, 0);
  EXPECT_EQ(d.CapDy, 8);
  EXPECT_EQ(d.CapDir, 0);
  EXPECT_EQ(d.CapHAlign, 2);
  EXPECT_EQ(d.CapVAlign, 0);
  EXPECT_EQ(map->LandmarkThinningLimit(), 20000);
  EXPECT_EQ(map->EmphasizedLandmark(), 0);
  EXPECT_EQ(map->EmphasisColorFg(), TColor(0xFF0000));
  EXPECT_EQ(map->EmphasisColorBg(), TColor(0x00FFFF));
  EXPECT_FALSE(map->EmphasisTransp());
  EXPECT_TRUE(map->LandmarkClassVisible(0) && map->LandmarkClassVisible(255));
  EXPECT_FALSE(map->LandmarkClassVisible(256));
  EXPECT_FALSE(map->LandmarkClassVisible(-1));
  // The list starts with room for 1000 landmarks before any is added.
  EXPECT_EQ(TGeoMapTestAccess::LandmarkCapacity(*map), 1000u);

  TLMTextProperties caption = d;
  caption.CapText = "Summit";
  caption.CapDir = 45;
  map->SetDefaultCaption(caption);
  // The 19-character ID is cut to its first 15 characters. CapText and CapDir come from the
  // default caption set just before.
  map->AddLandmark(3, 7, 47.5, 8.25, 1200, "ABCDEFGHIJKLMNOPQRS", 45000.5, -3, kFg, kBg, 6,
                   true, 30, 12);
  ASSERT_EQ(map->NumLandmarks(), 1);
  const TLandMark &l = map->LandMarks()[0];
  EXPECT_EQ(l.ID, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(l.TextProps.CapText, "Summit");
  EXPECT_EQ(l.TextProps.CapDir, 45);
  EXPECT_EQ(l.Element, 3);
  EXPECT_EQ(l.Class, 7);
  EXPECT_EQ(l.Alti, 1200.0);
  EXPECT_EQ(l.Date, 45000.5);
  EXPECT_EQ(l.UserTag, -3);
  EXPECT_TRUE(l.Transp);
  EXPECT_EQ(l.Dir, 30);
  EXPECT_EQ(l.Leng, 12);
}

TEST_F(Landmarks, ARefusingHandlerKeepsAddAndRemoveFromHappening) {
  Add(0, 47.0, 8.0, "kept");
  std::vector<std::pair<TLandMarkAction, std::string>> seen;
  bool allow = false;
  // The handler always receives allowed as true and overwrites it with allow. Action 0 is the add
  // and action 1 the removal, so both refused calls leave the list as it was.
  map->OnLandMarkAction = [&](TObject *sender, bool &allowed, TLandMarkAction action,
                              const TLandMark &l) {
    EXPECT_EQ(sender, map);
    EXPECT_TRUE(allowed);
    seen.emplace_back(action, l.ID);
    allowed = allow;
  };
  Add(0, 46.0, 7.0, "refused");
  map->RemoveLandmark(-1, 47.0, 8.0);
  EXPECT_EQ(Ids(), std::vector<std::string>{"kept"});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(TLandMarkAction(0), std::string("refused")));
  EXPECT_EQ(seen[1], std::make_pair(TLandMarkAction(1), std::string("kept")));

  allow = true;
  map->RemoveLandmark(-1, 47.0, 8.0);
  EXPECT_EQ(map->NumLandmarks(), 0);
}

TEST_F(Landmarks, RemovalFindsTheNearestOfTheClassAndTheLastTakesItsSlot) {
  Add(1, 47.0, 8.0, "a");
  Add(2, 47.0, 8.2, "b");
  Add(1, 47.0, 8.1, "c");
  Add(3, 10.0, 10.0, "d");
  // Removing "b" at index 1 moves the last landmark "d" into its slot, giving a, d, c.
  map->RemoveLandmark(2, 47.0, 8.0); // class 2: "b", though "a" is nearer
  EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "d", "c"}));
  map->RemoveLandmark(1, 47.0, 8.16); // class 1: "c"
  EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "d"}));
  map->RemoveLandmark(5, 47.0, 8.0); // no landmark of class 5
  EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "d"}));

  // Any class for values outside 0..255; the first of equally near ones.
  for (int32_t cls : {300, -5}) {
    map->RemoveLandmark(-1, 0, 0);
    map->RemoveLandmark(-1, 0, 0);
    Add(1, 47.0, 8.0, "e");
    Add(2, 47.0, 8.5, "f"); // as near to (47, 8.25) as "e"
    Add(3, 50.0, 9.0, "g");
    map->RemoveLandmark(cls, 47.0, 8.25);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"g", "f"})) << cls;
    map->RemoveLandmark(-1, 0, 0);
  }
}

TEST_F(Landmarks, TheListGrowsInThousandsAndShrinksWhenEmptied) {
  // 1000 landmarks still fit the first 1000 slots, and the 1001st doubles the room to 2000.
  // Emptying the list brings it back to 1000.
  for (int i = 0; i < 1000; ++i)
    Add(0, 47.0, 8.0 + i * 1e-4, "x");
  EXPECT_EQ(TGeoMapTestAccess::LandmarkCapacity(*map), 1000u);
  Add(0, 47.0, 9.0, "1001st");
  EXPECT_EQ(map->NumLandmarks(), 1001);
  EXPECT_EQ(TGeoMapTestAccess::LandmarkCapacity(*map), 2000u);
  while (map->NumLandmarks() > 0)
    map->RemoveLandmark(-1, 47.0, 8.0);
  EXPECT_EQ(TGeoMapTestAccess::LandmarkCapacity(*map), 1000u);
}

TEST_F(Landmarks, TheListGrowsGeometricallyInWholeThousands) {
  // Room doubles when full: 50000 landmarks take six enlargements, not 49.
  map->SetSuppressPaint(true);
  // rooms records each new capacity. 50000 first fits at 64000, after six doublings from 1000.
  std::vector<size_t> rooms;
  for (int i = 0; i < 50000; ++i) {
    Add(0, 47.0, 8.0, "x");
    const size_t room = TGeoMapTestAccess::LandmarkCapacity(*map);
    if (rooms.empty() || rooms.back() != room)
      rooms.push_back(room);
  }
  EXPECT_EQ(rooms, (std::vector<size_t>{1000, 2000, 4000, 8000, 16000, 32000, 64000}));
}

// ---- symbols ----

struct SymbolCase {
  // element is the symbol kind, transp selects the transparent drawing, and dir is the angle that
  // orients the triangle and the arrows.
  uint8_t element;
  bool transp;
  int32_t dir;
  // Pixels relative to the position (50, 50) and the colour each shows.
  std::vector<std::pair<TPoint, TColor>> pixels;
};

// Radius 10, arrow length 30, outline red, fill blue.
const std::vector<SymbolCase> &SymbolCases() {
  // Each case is drawn at (50, 50) with length 30 and size 10. For the arrows, dir 90 points
  // right, so a head 30 pixels along lies at (80, 50).
  static const std::vector<SymbolCase> cases = {
      // plus: the cross in the outline colour over a halo of the fill colour
      {0, false, 0, {{{0, -10}, kFg}, {{0, 10}, kFg}, {{10, 0}, kFg}, {{-10, 0}, kFg},
                     {{1, -5}, kBg}, {{-1, -5}, kBg}, {{0, 11}, kBg}, {{2, -5}, kWhite}}},
      {0, true, 0, {{{0, -10}, kFg}, {{10, 0}, kFg}, {{1, -5}, kWhite}, {{0, 11}, kWhite}}},
      // square: the outer ring in the fill colour, the rectangle inside it
      {1, false, 0, {{{-10, -5}, kBg}, {{10, -5}, kBg}, {{-9, -5}, kFg}, {{9, -5}, kFg},
                     {{0, -9}, kFg}, {{0, 0}, kBg}, {{11, 0}, kWhite}}},
      {1, true, 0, {{{-10, -5}, kFg}, {{10, -5}, kFg}, {{0, 10}, kFg}, {{0, 0}, kWhite},
                    {{-9, -5}, kWhite}}},
      // triangle pointing right (direction 90)
      {2, false, 90, {{{10, 0}, kFg}, {{11, 0}, kWhite}, {{0, 0}, kBg}, {{-5, 8}, kFg}}},
      {2, true, 90, {{{10, 0}, kFg}, {{0, 0}, kWhite}, {{-5, 0}, kFg}}},
      {3, false, 0, {{{-10, 0}, kFg}, {{0, -10}, kFg}, {{0, 0}, kBg}, {{-11, 0}, kWhite}}},
      {3, true, 0, {{{-10, 0}, kFg}, {{0, 0}, kWhite}}},
      // arrow from the position to the right, its head at (80, 50)
      {4, false, 90, {{{15, 0}, kFg}, {{30, 0}, kFg}, {{23, -1}, kBg}, {{23, 1}, kBg},
                      {{31, 0}, kWhite}, {{23, -4}, kWhite}}},
      {4, true, 90, {{{15, 0}, kFg}, {{30, 0}, kFg}, {{23, -1}, kWhite}, {{31, 0}, kWhite}}},
      // arrow from (80, 50) to the position, its head at the position
      {5, false, 90, {{{15, 0}, kFg}, {{0, 0}, kFg}, {{6, -1}, kBg}, {{6, 1}, kBg},
                      {{-1, 0}, kWhite}}},
      {5, true, 90, {{{15, 0}, kFg}, {{0, 0}, kFg}, {{6, -1}, kWhite}, {{-1, 0}, kWhite}}},
      {6, false, 0, {{{-10, -5}, kBg}, {{-9, -5}, kFg}, {{-5, -5}, kFg}, {{0, 0}, kFg},
                     {{0, -5}, kBg}, {{11, 0}, kWhite}}},
      {6, true, 0, {{{-10, -5}, kFg}, {{-5, -5}, kFg}, {{5, -5}, kFg}, {{0, -5}, kWhite}}},
      // spade: a diamond
      {7, false, 0, {{{10, 0}, kFg}, {{0, -10}, kFg}, {{0, 0}, kBg}, {{3, 3}, kBg},
                     {{11, 0}, kWhite}, {{7, 7}, kWhite}}},
      {7, true, 0, {{{10, 0}, kFg}, {{0, -10}, kFg}, {{5, -5}, kFg}, {{0, 0}, kWhite}}},
      // cross: an X over a halo
      {8, false, 0, {{{-5, -5}, kFg}, {{5, -5}, kFg}, {{0, 0}, kFg}, {{-4, -5}, kBg},
                     {{0, -5}, kWhite}, {{10, 10}, kFg}}},
      {8, true, 0, {{{-5, -5}, kFg}, {{5, -5}, kFg}, {{-4, -5}, kWhite}}},
      // kind 9 draws nothing
      {9, false, 0, {{{0, 0}, kWhite}, {{0, -10}, kWhite}, {{10, 0}, kWhite}}},
      // anything else: a small plus in the outline colour
      {12, false, 0, {{{-4, 0}, kFg}, {{4, 0}, kFg}, {{0, 4}, kFg}, {{5, 0}, kWhite},
                      {{1, 1}, kWhite}}},
  };
  return cases;
}

TEST(LandmarkSymbols, EachKindCoversThePixelsItsGeometryGives) {
  for (const SymbolCase &k : SymbolCases()) {
    // A fresh bitmap for each case keeps ink from earlier cases out of the pixel checks.
    auto b = WhiteBitmap(100, 100);
    DrawLandmarkSymbol(b->Canvas(), 50, 50, k.transp, 30, k.dir, 10, kBg, kFg, k.element);
    for (const auto &[d, colour] : k.pixels)
      EXPECT_EQ(b->Canvas()->Pixels(50 + d.X, 50 + d.Y), colour)
          << "kind " << int(k.element) << (k.transp ? " transparent" : " opaque") << " at "
          << d.X << "," << d.Y;
  }
}

TEST(LandmarkSymbols, AFilledShapeAfterATransparentOneIsFilled) {
  auto b = WhiteBitmap(100, 60);
  // A transparent circle comes first, then an opaque square. The square's centre must show the
  // fill colour, so transparency does not carry over on the canvas.
  DrawLandmarkSymbol(b->Canvas(), 20, 30, true, 0, 0, 10, kBg, kFg, 3);
  DrawLandmarkSymbol(b->Canvas(), 60, 30, false, 0, 0, 10, kBg, kFg, 1);
  EXPECT_EQ(b->Canvas()->Pixels(20, 30), kWhite);
  EXPECT_EQ(b->Canvas()->Pixels(60, 30), kBg);
}

// All ten kinds, opaque above and transparent below, for looking at.
TEST(LandmarkSymbols, ExtremeSizesLengthsAndPositionsDrawWithoutOverflow) {
  // Every int32 argument is taken (the sanitizer build checks the sums); a
  // circle of the largest size, clamped, still covers the bitmap with its
  // fill, and one far off the bitmap leaves it white.
  for (int32_t size : {INT32_MAX, INT32_MIN, 0}) {
    // Kinds 0..10 include 10, which takes the fallback small plus. These calls check nothing but
    // that drawing at the int32 extremes completes.
    for (uint8_t kind = 0; kind <= 10; ++kind) {
      auto b = WhiteBitmap(60, 60);
      DrawLandmarkSymbol(b->Canvas(), 30, 30, false, INT32_MAX, INT32_MIN, size, kBg, kFg, kind);
      DrawLandmarkSymbol(b->Canvas(), INT32_MIN, INT32_MAX, true, INT32_MIN, INT32_MAX, size, kBg,
                         kFg, kind);
    }
  }
  auto b = WhiteBitmap(60, 60);
  // An opaque circle of size INT32_MAX must fill the corners and the centre alike.
  DrawLandmarkSymbol(b->Canvas(), 30, 30, false, 0, 0, INT32_MAX, kBg, kFg, 3);
  for (const TPoint &p : {TPoint(0, 0), TPoint(59, 59), TPoint(30, 30), TPoint(0, 59)})
    EXPECT_EQ(b->Canvas()->Pixels(p.X, p.Y), kBg) << p.X << "," << p.Y;
  b = WhiteBitmap(60, 60);
  // Drawn at x INT32_MAX, the circle must leave the right edge column white.
  DrawLandmarkSymbol(b->Canvas(), INT32_MAX, 30, false, 0, 0, 20, kBg, kFg, 3);
  EXPECT_EQ(b->Canvas()->Pixels(59, 30), kWhite);
  // Captions: offsets and angles at the ends of int32.
  TLMTextProperties t;
  t.CapText = "far";
  t.CapSize = INT32_MAX;
  t.CapFontName = "DejaVu Sans";
  for (int32_t v : {INT32_MAX, INT32_MIN}) {
    // Offsets and angle take the same extreme value in each round. Drawing at (INT32_MAX,
    // INT32_MIN) must leave pixel (10, 10) white.
    t.CapDx = t.CapDy = t.CapDir = v;
    t.CapHAlign = t.CapVAlign = 2;
    DrawLandmarkCaption(b->Canvas(), TPoint(INT32_MAX, INT32_MIN), t);
  }
  EXPECT_EQ(b->Canvas()->Pixels(10, 10), kWhite);
}

TEST(LandmarkSymbols, SnapshotOfAllKinds) {
  auto b = WhiteBitmap(560, 130);
  // Columns are 55 pixels apart from x 30. Row 0 at y 35 is opaque and row 1 at y 95 transparent.
  // The check only confirms that the first symbol left ink at its centre.
  for (uint8_t k = 0; k < 10; ++k)
    for (int row = 0; row < 2; ++row)
      DrawLandmarkSymbol(b->Canvas(), 30 + 55 * k, 35 + 60 * row, row == 1, 20, 45, 12,
                         0x00C0FF, 0x800000, k);
  Snapshot(*b, "landmark_kinds");
  EXPECT_NE(b->Canvas()->Pixels(30, 35), kWhite);
}

// ---- captions ----

// The box of the pixels that are not white.
TRect InkBox(TBitmap &b) {
  // The box starts inverted, with Right at -1, so a blank bitmap returns Right -1, which the
  // alignment 3 check relies on. Right and Bottom are exclusive (x + 1).
  TRect r(b.Width(), b.Height(), -1, -1);
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x)
      if (b.Canvas()->Pixels(x, y) != kWhite) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r;
}

TEST_F(Landmarks, TheDefaultCaptionIsCentredWithItsTopEightPixelsBelow) {
  TLMTextProperties p = map->DefaultCaption();
  p.CapText = "Lighthouse";
  p.CapTransp = false; // the text cell shows in the background colour
  p.CapBgColor = 0x00FFFF;
  auto b = WhiteBitmap(200, 100);
  DrawLandmarkCaption(b->Canvas(), TPoint(100, 30), p);
  const TRect box = InkBox(*b);
  const int32_t width = b->Canvas()->TextWidth("Lighthouse");
  // With the default CapDy 8 and centred alignment 2, the top is 30 + 8 = 38 and the left edge is
  // 100 - width/2, while row 37 stays white.
  EXPECT_EQ(box.Top, 38);
  EXPECT_EQ(box.Left, 100 - width / 2);
  EXPECT_NEAR(box.Right, 100 + width / 2, 1);
  EXPECT_EQ(b->Canvas()->Pixels(100, 37), kWhite);

  // Left-aligned (0) and bottom (2) with an offset.
  auto c = WhiteBitmap(200, 100);
  p.CapHAlign = 0;
  p.CapVAlign = 2;
  p.CapDx = 5;
  p.CapDy = -3;
  DrawLandmarkCaption(c->Canvas(), TPoint(100, 60), p);
  const int32_t height = c->Canvas()->TextHeight("Lighthouse");
  const TRect box2 = InkBox(*c);
  // Alignment 0 puts the left edge at 100 + 5. With alignment 2 the top is 57 - 2*(height/2), so
  // for a height of 13 it is 57 - 12 = 45.
  EXPECT_EQ(box2.Left, 105);
  EXPECT_EQ(box2.Top, 57 - height / 2 * 2);

  // An alignment above 2 writes nothing.
  auto e = WhiteBitmap(200, 100);
  p.CapVAlign = 3;
  DrawLandmarkCaption(e->Canvas(), TPoint(100, 60), p);
  EXPECT_EQ(InkBox(*e).Right, -1);
}

TEST_F(Landmarks, ARotatedCaptionRunsUpwardCentredOnItsPlace) {
  TLMTextProperties p = map->DefaultCaption();
  p.CapText = "Lighthouse";
  p.CapTransp = false;
  p.CapBgColor = 0x00FFFF;
  p.CapDir = 90;
  p.CapDy = 0;
  auto b = WhiteBitmap(100, 200);
  DrawLandmarkCaption(b->Canvas(), TPoint(50, 100), p);
  Snapshot(*b, "landmark_caption_rotated");
  const TRect box = InkBox(*b);
  // Turned by 90, the ink box is more than twice as tall as it is wide, its left edge within 1 of
  // x 50 and its middle within 2 of y 100, since CapDy is 0.
  EXPECT_GT(box.Bottom - box.Top, 2 * (box.Right - box.Left)); // runs vertically
  EXPECT_NEAR(box.Left, 50, 1);
  EXPECT_NEAR((box.Top + box.Bottom) / 2.0, 100, 2);
  // An upright caption after it is upright again.
  auto c = WhiteBitmap(200, 100);
  p.CapDir = 0;
  // The upright caption drawn next checks that the rotation does not stay on the canvas.
  DrawLandmarkCaption(c->Canvas(), TPoint(100, 30), p);
  const TRect box2 = InkBox(*c);
  EXPECT_GT(box2.Right - box2.Left, 2 * (box2.Bottom - box2.Top));
}

// ---- quadrilateral ----

TEST(LandmarkGeometry, PointInQuadrilateralIsStrictAndTakesEitherWinding) {
  // A square with corners (0,0), (0,10), (10,10) and (10,0). Points on edges or corners count as
  // outside, and the reversed order d, c, b, a must give the same answers.
  const TLatLong a{0, 0}, b{0, 10}, c{10, 10}, d{10, 0};
  struct {
    TLatLong p;
    bool inside;
  } cases[] = {{{5, 5}, true}, {{0.1, 9.9}, true}, {{0, 5}, false}, {{5, 10}, false},
               {{-1, 5}, false}, {{11, 11}, false}, {{10, 10}, false}};
  for (const auto &k : cases) {
    EXPECT_EQ(PointInQuadrilateral(a, b, c, d, k.p), k.inside) << k.p.Lat << "," << k.p.Long;
    EXPECT_EQ(PointInQuadrilateral(d, c, b, a, k.p), k.inside) << k.p.Lat << "," << k.p.Long;
  }
  // A degenerate quadrilateral holds nothing.
  EXPECT_FALSE(PointInQuadrilateral(a, a, a, a, TLatLong{0, 0}));
}

// ---- the landmark pass ----

TEST_F(Landmarks, LandmarksOnTheLeftEdgeAreSkippedOneColumnInTheyAreDrawn) {
  // OnDrawLandmark fires for both landmarks with handled starting false. Only the one at x 1 shows
  // ink at x 2, where the size 3 plus reaches from 1 to 4.
  Calibrate();
  std::vector<TPoint> events;
  map->OnDrawLandmark = [&](TObject *, bool &handled, TCanvas *, TPoint p, const TLandMark &) {
    EXPECT_FALSE(handled);
    events.push_back(p);
  };
  Add(0, 0, 200, 0, 3); // client x = 0
  EXPECT_TRUE(Near(ControlPixel(map, 2, 200), kWhite));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], TPoint(0, 200));

  map->RemoveLandmark(-1, 0, 0);
  Add(0, 1, 200, 0, 3); // client x = 1
  EXPECT_TRUE(Near(ControlPixel(map, 2, 200), kFg));
  EXPECT_EQ(events.back(), TPoint(1, 200));
}

TEST_F(Landmarks, UserDefinedKindShowsOnlyThroughTheHandler) {
  Calibrate();
  // Kind 9 draws nothing by itself. The handler fills a 5 x 5 green square around the position and
  // sets handled, and Invalidate repaints with it.
  Add(9, 100, 100, 0, 6);
  EXPECT_TRUE(Near(ControlPixel(map, 100, 100), kWhite));
  map->OnDrawLandmark = [](TObject *, bool &handled, TCanvas *c, TPoint p, const TLandMark &) {
    c->Brush()->SetColor(0x00FF00);
    c->FillRect(TRect(p.X - 2, p.Y - 2, p.X + 3, p.Y + 3));
    handled = true;
  };
  map->Invalidate();
  EXPECT_TRUE(Near(ControlPixel(map, 100, 100), 0x00FF00));
  // Handled suppresses the built-in symbol of the other kinds too.
  Add(1, 200, 100, 0, 6);
  EXPECT_TRUE(Near(ControlPixel(map, 200, 100), 0x00FF00));
  EXPECT_TRUE(Near(ControlPixel(map, 205, 100), kWhite));
}

TEST_F(Landmarks, HiddenClassesAreNotDrawnAndCaptionsFollowTheirSymbol) {
  Calibrate();
  Add(3, 100, 100, 4, 6);
  Add(3, 300, 100, 5, 6);
  TLMTextProperties caption = map->DefaultCaption();
  caption.CapText = "WWW";
  caption.CapFgColor = 0x008000;
  map->SetDefaultCaption(caption);
  // Only this landmark was added after the default caption changed, so only it carries "WWW". With
  // CapDy 8 its caption starts near y 208, inside the searched window; the third argument to Near
  // loosens the match.
  Add(1, 200, 200, 4, 4);
  map->SetLandmarkClassVisible(5, false);
  map->Invalidate();
  EXPECT_TRUE(Near(ControlPixel(map, 100, 100), kBg));
  EXPECT_TRUE(Near(ControlPixel(map, 300, 100), kWhite));
  TBitmap shot;
  ControlImage(map, shot);
  Snapshot(shot, "landmark_map");
  bool captionInk = false;
  for (int32_t y = 208; y < 230; ++y)
    for (int32_t x = 185; x < 215; ++x)
      captionInk = captionInk || Near(shot.Canvas()->Pixels(x, y), 0x008000, 60);
  EXPECT_TRUE(captionInk);
}

TEST_F(Landmarks, CaptionsLeaveTheViewsFontAsItWas) {
  Calibrate();
  TLMTextProperties caption = map->DefaultCaption();
  caption.CapText = "Tower";
  caption.CapDir = 90;
  caption.CapSize = 20;
  map->SetDefaultCaption(caption);
  Add(1, 100, 100);
  TCanvas *c = TGeoMapTestAccess::WorkCanvas(*map);
  // After rendering a caption rotated 90 at size 20, the work canvas must be back at orientation 0
  // and its earlier size.
  const int32_t size = c->Font()->Size();
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(c->Font()->Orientation(), 0);
  EXPECT_EQ(c->Font()->Size(), size);
}

TEST_F(Landmarks, TheEmphasisedLandmarkIsDrawnAgainAfterDataRendered) {
  Calibrate();
  Add(1, 100, 100, 0, 6);
  Add(1, 200, 100, 0, 6);
  std::vector<std::string> order;
  map->OnDrawLandmark = [&](TObject *, bool &, TCanvas *, TPoint p, const TLandMark &) {
    order.push_back("lm" + std::to_string(p.X));
  };
  map->OnDataRendered = [&](TObject *, TCanvas *) { order.push_back("rendered"); };
  // Index 2 picks the second landmark, counting from 1, since 0 means none. It is drawn in
  // EmphasisColorBg (0x00FFFF by default) once more after OnDataRendered, as the recorded order
  // shows.
  map->SetEmphasizedLandmark(2);
  map->Invalidate();
  EXPECT_TRUE(Near(ControlPixel(map, 100, 100), kBg));
  EXPECT_TRUE(Near(ControlPixel(map, 200, 100), 0x00FFFF));
  EXPECT_EQ(order, (std::vector<std::string>{"lm100", "lm200", "rendered", "lm200"}));

  // Removing clears the emphasis.
  map->RemoveLandmark(-1, LatOf(100), LongOf(100));
  EXPECT_EQ(map->EmphasizedLandmark(), 0);
}

TEST_F(Landmarks, ThinningDrawsAboutLimitOverCountOfTheVisibleLandmarksInView) {
  Calibrate();
  // 3000 visible landmarks in view and 1000 of a hidden class.
  for (int i = 0; i < 4000; ++i)
    Add(0, 10 + i % 480, 10 + (i / 480) * 40, i < 3000 ? 0 : 7, 1);
  map->SetLandmarkClassVisible(7, false);
  int drawn = 0, hidden = 0;
  map->OnDrawLandmark = [&](TObject *, bool &, TCanvas *, TPoint, const TLandMark &l) {
    ++drawn;
    hidden += l.Class == 7;
  };
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(drawn, 3000); // below the limit of 20000: all

  map->SetLandmarkThinningLimit(1000);
  std::vector<int> counts;
  for (uint32_t seed : {1u, 2u}) {
    // Each seed should draw about 1000 of the 3000 visible landmarks, within 150. hidden adds up
    // over every render and must stay 0.
    RandSeed = seed;
    drawn = 0;
    TGeoMapTestAccess::Render(*map);
    counts.push_back(drawn);
    EXPECT_NEAR(drawn, 1000, 150) << "seed " << seed;
  }
  EXPECT_EQ(hidden, 0);
  // The same seed draws the same choice.
  RandSeed = 1;
  drawn = 0;
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(drawn, counts[0]);
}

TEST_F(Landmarks, AssignCopiesTheLandmarksAndTheirDisplayState) {
  Add(2, 47.0, 8.0, "a");
  map->SetLandmarkClassVisible(9, false);
  map->SetLandmarkThinningLimit(55);
  map->SetEmphasizedLandmark(1);
  map->SetEmphasisColorFg(0x123456);
  map->SetEmphasisTransp(true);
  TLMTextProperties caption = map->DefaultCaption();
  caption.CapSize = 14;
  map->SetDefaultCaption(caption);
  // The copy has no owner. Assign must carry over the list, the hidden classes, the thinning
  // limit, the emphasis state and the default caption.
  TGeoMap copy(nullptr);
  copy.Assign(map);
  EXPECT_EQ(copy.NumLandmarks(), 1);
  EXPECT_FALSE(copy.LandmarkClassVisible(9));
  EXPECT_EQ(copy.LandmarkThinningLimit(), 55);
  EXPECT_EQ(copy.EmphasizedLandmark(), 1);
  EXPECT_EQ(copy.EmphasisColorFg(), TColor(0x123456));
  EXPECT_TRUE(copy.EmphasisTransp());
  EXPECT_EQ(copy.DefaultCaption().CapSize, 14);
}

} // namespace
