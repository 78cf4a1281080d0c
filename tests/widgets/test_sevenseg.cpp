#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_sevenseg.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

constexpr TColor kBack = 0x333333;
constexpr TColor kInk = 0x0000FF;

// Counts the rebuilds of the image cache.
class CountingSevenSeg : public TSevenSeg {
public:
  using TSevenSeg::TSevenSeg;
  void CreateImageCache() override {
    ++Builds;
    TSevenSeg::CreateImageCache();
  }
  int Builds = 0;
};

// Centres of the places in the design cell (312 x 432): the seven
// segments (top, upper left, upper right, middle, lower left, lower right,
// bottom) and the decimal point.
struct TDesignPoint {
  int32_t X, Y;
};
constexpr TDesignPoint kCentres[8] = {{194, 19},  {71, 118},  {278, 118}, {157, 216},
                                      {34, 315},  {241, 315}, {120, 413}, {288, 413}};

bool near(TColor a, TColor b, int tolerance) {
  return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tolerance &&
         std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tolerance &&
         std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tolerance;
}

struct SevenSegFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  CountingSevenSeg *Seg = nullptr;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 520, 420);
    Seg = new CountingSevenSeg(Form.get());
    Seg->SetParent(Form.get());
    // Large cells, so that the smoothing leaves segment centres untouched.
    Seg->SetBounds(10, 10, 416, 156);
  }

  int32_t cellWidth() const {
    return (Seg->Width() - 2 * Seg->Margin()) / Seg->NumDigits() - Seg->InterDigDist();
  }

  // The control pixel showing design point P of digit J (1-based).
  TColor at(int32_t J, TDesignPoint P) const {
    const int32_t cw = cellWidth();
    const int32_t ch = Seg->Height() - 2 * Seg->Margin();
    const int32_t x0 = (J - 1) * (Seg->InterDigDist() + cw) + Seg->Margin();
    return ControlPixel(Seg, x0 + P.X * cw / 312, Seg->Margin() + P.Y * ch / 432);
  }

  // The lit places of digit J as a string of place numbers ("8" the point);
  // a centre in neither colour is reported as "?".
  std::string lit(int32_t J, TColor Ink = kInk, TColor Back = kBack) const {
    std::string s;
    for (int i = 0; i < 8; ++i) {
      const TColor p = at(J, kCentres[i]);
      if (near(p, Ink, 24))
        s += char('1' + i);
      else if (!near(p, Back, 24))
        s += '?';
    }
    return s;
  }
};

// ---- captions ---------------------------------------------------------------------------------

TEST_F(SevenSegFixture, CaptionTable) {
  const struct {
    const char *Caption;
    const char *Digits[4];
  } cases[] = {
      {"8.8.8.8.", {"12345678", "12345678", "12345678", "12345678"}},
      {"1.5", {"368", "12467", "", ""}},
      {".5", {"8", "12467", "", ""}},
      {"a", {"123456", "", "", ""}},
      {"A", {"123456", "", "", ""}},
      {"Bb", {"24567", "24567", "", ""}},
      {"Dd", {"34567", "34567", "", ""}},
      {"cEf", {"1257", "12457", "1245", ""}},
      {" 7x-", {"", "136", "", "4"}},
      {"3,4", {"134678", "2346", "", ""}},
      {"0123456789", {"123567", "36", "13457", "13467"}},
      {"..", {"8", "8", "", ""}},
      {"\xB0" "1", {"", "36", "", ""}}, // a stray byte is no degree sign
  };
  for (const auto &c : cases) {
    Seg->SetCaption(c.Caption);
    for (int32_t j = 1; j <= 4; ++j)
      EXPECT_EQ(lit(j), c.Digits[j - 1]) << '"' << c.Caption << "\" digit " << j;
  }
}

TEST_F(SevenSegFixture, PlusColonAndDegreeUseTheirPictures) {
  Seg->SetCaption("+:\xC2\xB0");
  // Plus: its bar through the middle, no segment above or below.
  EXPECT_EQ(lit(1), "4");
  EXPECT_TRUE(near(at(1, {164, 175}), kInk, 24)); // its upright bar
  // Colon: two dots, upper right and lower left.
  EXPECT_EQ(lit(2), "");
  EXPECT_TRUE(near(at(2, {171, 140}), kInk, 24));
  EXPECT_TRUE(near(at(2, {141, 292}), kInk, 24));
  // Degree: a ring in the upper right with the background inside.
  EXPECT_TRUE(near(at(3, {185, 69}), kInk, 24));
  EXPECT_TRUE(near(at(3, {275, 69}), kInk, 24));
  EXPECT_TRUE(near(at(3, {230, 69}), kBack, 24));
  for (int i = 3; i < 8; ++i) // nothing in the lower part
    EXPECT_TRUE(near(at(3, kCentres[i]), kBack, 24)) << i;
}

TEST_F(SevenSegFixture, DigitsSitInTheirCells) {
  Seg->SetCaption("8888");
  const int32_t cw = cellWidth();
  // Between two cells (the inter-digit gap) and in the margin only the
  // background shows.
  for (int32_t j = 1; j < 4; ++j) {
    const int32_t gap = j * (Seg->InterDigDist() + cw) + Seg->Margin() - 1;
    for (int32_t y = Seg->Margin(); y < Seg->Height() - Seg->Margin(); y += 3)
      EXPECT_EQ(ControlPixel(Seg, gap, y), kBack) << j << " " << y;
  }
  for (int32_t x = Seg->Margin(); x < Seg->Width() - Seg->Margin(); x += 5)
    EXPECT_EQ(ControlPixel(Seg, x, Seg->Margin() - 1), kBack) << x;
}

// ---- settings ---------------------------------------------------------------------------------

TEST_F(SevenSegFixture, SettingsAreLimited) {
  Seg->SetNumDigits(0);
  EXPECT_EQ(Seg->NumDigits(), 4);
  Seg->SetNumDigits(33);
  EXPECT_EQ(Seg->NumDigits(), 4);
  Seg->SetNumDigits(32);
  EXPECT_EQ(Seg->NumDigits(), 32);
  Seg->SetInterDigDist(300);
  EXPECT_EQ(Seg->InterDigDist(), 255);
  Seg->SetInterDigDist(-4);
  EXPECT_EQ(Seg->InterDigDist(), 0);
  Seg->SetBounds(10, 10, 216, 76);
  Seg->SetMargin(50);
  EXPECT_EQ(Seg->Margin(), 37);
  Seg->SetMargin(-10);
  EXPECT_EQ(Seg->Margin(), 0);
}

TEST_F(SevenSegFixture, WhiteSegmentsAreDrawnOffWhite) {
  Seg->SetCaption("8");
  Seg->SetColorText(0xFFFFFF);
  EXPECT_EQ(at(1, kCentres[3]), TColor(0xFEFEFE));
  EXPECT_EQ(at(1, kCentres[1]), TColor(0xFEFEFE));
  Seg->SetColorBackGnd(0xFFFFFF);
  EXPECT_EQ(at(1, kCentres[3]), TColor(0xFEFEFE));
  EXPECT_EQ(at(1, {156, 160}), TColor(0xFFFFFF)); // inside the upper loop
  Seg->SetColorText(0x00C000);
  EXPECT_TRUE(near(at(1, kCentres[6]), 0x00C000, 8));
}

TEST_F(SevenSegFixture, CacheIsRebuiltForSizeAndColoursOnly) {
  Seg->Builds = 0;
  Seg->SetCaption("1.2");
  Seg->SetFrameStyle(fsRaised);
  Seg->SetColorScheme(csSystem);
  FlushPaint(Seg);
  EXPECT_EQ(Seg->Builds, 0);
  Seg->SetColorText(0x00FF00);
  EXPECT_EQ(Seg->Builds, 1);
  Seg->SetColorText(0x00FF00); // unchanged
  Seg->SetColorBackGnd(0x000000);
  EXPECT_EQ(Seg->Builds, 2);
  Seg->SetBounds(10, 10, 300, 100);
  EXPECT_EQ(Seg->Builds, 3);
  Seg->SetBounds(20, 30, 300, 100); // moved only
  EXPECT_EQ(Seg->Builds, 3);
  Seg->SetNumDigits(5);
  Seg->SetMargin(4);
  Seg->SetInterDigDist(6);
  EXPECT_EQ(Seg->Builds, 6);
  FlushPaint(Seg);
  EXPECT_EQ(Seg->Builds, 6);
  EXPECT_EQ(lit(1, 0x00FF00, 0x000000), "368");
}

TEST_F(SevenSegFixture, CellsWithoutWidthPaintOnlyBackgroundAndFrame) {
  Seg->SetCaption("8.8.8.8.8.8.8.8.");
  Seg->SetFrameStyle(fsNone);
  Seg->SetNumDigits(32);
  Seg->SetBounds(10, 10, 60, 40); // (60 - 16) div 32 - 2 < 0
  Seg->SetInterDigDist(0);        // still (60 - 16) div 32 - 0 = 1: one-pixel cells
  Seg->SetBounds(10, 10, 40, 40); // (40 - 16) div 32 = 0
  int other = 0;
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 40; ++x)
      other += ControlPixel(Seg, x, y) == kBack ? 0 : 1;
  EXPECT_EQ(other, 0);
  Seg->SetFrameStyle(fsSimple);
  EXPECT_EQ(ControlPixel(Seg, 0, 20), TColor(0x000000));
  EXPECT_EQ(ControlPixel(Seg, 20, 20), kBack);
  // Growing again brings the digits back.
  Seg->SetNumDigits(4);
  Seg->SetBounds(10, 10, 416, 156);
  Seg->SetFrameStyle(fsNone);
  EXPECT_EQ(lit(1), "12345678");
}

TEST_F(SevenSegFixture, AssignCopiesSettingsAndShowsTheSameDigits) {
  Seg->SetCaption("-4.2");
  Seg->SetColorText(0x00FFFF);
  Seg->SetInterDigDist(10);
  auto *copy = new TSevenSeg(Form.get());
  copy->SetParent(Form.get());
  copy->SetBounds(10, 200, 416, 156);
  copy->Assign(Seg);
  EXPECT_EQ(copy->Caption(), "-4.2");
  EXPECT_EQ(copy->ColorText(), TColor(0x00FFFF));
  EXPECT_EQ(copy->InterDigDist(), 10);
  TBitmap a, b;
  ControlImage(Seg, a);
  ControlImage(copy, b);
  int differ = 0;
  for (int32_t y = 0; y < 156; ++y)
    for (int32_t x = 0; x < 416; x += 2)
      differ += a.Canvas()->Pixels(x, y) == b.Canvas()->Pixels(x, y) ? 0 : 1;
  EXPECT_EQ(differ, 0);
  // A copy of another size builds its own cache: its digits are whole.
  auto *small = new TSevenSeg(Form.get());
  small->SetParent(Form.get());
  small->SetBounds(10, 360, 216, 56);
  small->Assign(Seg);
  EXPECT_EQ(small->Caption(), "-4.2");
  FlushPaint(small);
  const int32_t cw = (216 - 16) / 4 - 10, ch = 56 - 16;
  const TColor middle = ControlPixel(small, 8 + 157 * cw / 312, 8 + 216 * ch / 432);
  EXPECT_TRUE(near(middle, 0x00FFFF, 60)) << std::hex << middle;
}

TEST_F(SevenSegFixture, SnapshotOfDisplays) {
  Form->SetColor(clBtnFace);
  Seg->SetCaption("12.34");
  const struct {
    const char *Caption;
    int32_t Digits;
    TColor Ink, Back;
    TFrameStyle Frame;
  } rows[] = {
      {"-8.5\xC2\xB0", 4, 0x00FF40, 0x102010, fsLowered},
      {"12:45", 5, 0x00B0FF, 0x101010, fsRaised},
      {"AbCdEF", 6, 0xFFFFFF, 0x000000, fsEmbossed},
      {"+0.5", 4, 0xFF8000, 0x302010, fsSimple},
  };
  int32_t y = 172;
  for (const auto &r : rows) {
    auto *d = new TSevenSeg(Form.get());
    d->SetParent(Form.get());
    d->SetBounds(10, y, r.Digits * 52 + 8, 56);
    d->SetNumDigits(r.Digits);
    d->SetMargin(6);
    d->SetColorText(r.Ink);
    d->SetColorBackGnd(r.Back);
    d->SetFrameStyle(r.Frame);
    d->SetCaption(r.Caption);
    y += 60;
  }
  WriteSnapshot(Form.get(), "sevenseg_displays", 2);
}

} // namespace
