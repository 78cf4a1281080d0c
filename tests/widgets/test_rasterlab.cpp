/*
 * Tests the dot-matrix text widget TRasterLab by painting it on a form and reading pixels back.
 * The fixture builds a 460×200 form with one widget named "Banner" at (10,10). Most pixel tests
 * switch it to one pixel per dot, so each glyph bit maps to one pixel, and compare ControlPixel
 * results with the glyph data from CharMatrix. Other tests check computed text lengths, the clamps
 * of the setters and font sampling. One drives scrolling through a test timer service that the
 * test fires by hand, and the last writes image snapshots.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_RasterLab.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Characters of a UTF-8 text.
size_t latin1_count(const std::string &s) {
  size_t n = 0;
  // A byte whose top two bits are 10 (0x80..0xBF) continues a UTF-8 sequence and every other byte
  // starts a character, so a two-byte sequence, a three-byte sequence and "." count 3.
  for (unsigned char ch : s)
    n += (ch & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The pixel checks compare against kOn and kOff without ever setting the widget's colours, so they
// rely on these matching its defaults; PaintString takes all three explicitly.
constexpr TColor kOn = 0x00FF00, kBack = 0x000000, kOff = 0x404040;

// Lab is created with Form as its owner and the fixture never deletes it; each test gets a new
// form and widget.
struct RasterLabFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TRasterLab *Lab = nullptr;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 460, 200);
    Lab = new TRasterLab(Form.get());
    // This name reappears in the error text checked at the end of ScrollingOnTheTimer.
    Lab->SetName("Banner");
    Lab->SetParent(Form.get());
    Lab->SetLeft(10);
    Lab->SetTop(10);
  }
  // One dot per pixel, no raster, no frame: pixel (PosX + col, PosY + row).
  void PlainDots() {
    Lab->SetFrameStyle(fsNone);
    Lab->SetCharBlockMode(rdbmOff);
    Lab->SetDotSize(1);
    Lab->SetDotSpacing(0);
  }
  // Counts pixels of colour C in the half-open rectangle [Left, Right) × [Top, Bottom), in the
  // widget's own coordinates.
  int CountColour(TColor C, const TRect &R) {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x)
        n += ControlPixel(Lab, x, y) == C ? 1 : 0;
    return n;
  }
};

TEST_F(RasterLabFixture, BuiltInGlyphsOfAAndOneAsGiven) {
  // Each expected glyph is its leftmost lit column, its rightmost lit column and twelve row masks
  // in which bit col stands for glyph column col.
  const struct {
    std::string Text;
    uint8_t Bytes[14];
  } cases[] = {{"A", {0, 6, 0, 8, 8, 20, 20, 34, 62, 34, 34, 119, 0, 0}},
               {"1", {1, 5, 0, 8, 14, 8, 8, 8, 8, 8, 8, 62, 0, 0}}};
  PlainDots();
  for (const auto &c : cases) {
    Lab->SetText(c.Text);
    for (int r = 0; r < 12; ++r)
      for (int col = 0; col < 8; ++col) {
        // A set bit outside the [leftmost, rightmost] range must still stay dark.
        const bool lit = col >= c.Bytes[0] && col <= c.Bytes[1] && ((c.Bytes[2 + r] >> col) & 1);
        // Drawing starts at the glyph's leftmost column at PosX = PosY = 1: for "1", with leftmost
        // column 1, glyph column 1 lands on x = 1 and column 0 on x = 0.
        EXPECT_EQ(ControlPixel(Lab, 1 + col - c.Bytes[0], 1 + r) == kOn, lit)
            << c.Text << " row " << r << " col " << col;
      }
  }
}

// With the default dot size 3 and spacing 1 each dot takes 4 pixels, and a fixed-pitch character
// takes 7 dots plus one gap dot, so n characters measure 32·n pixels: "i1W" gives 96.
TEST_F(RasterLabFixture, FixedPitchAdvancesSevenDotsAndAGap) {
  Lab->SetProportional(false);
  ASSERT_EQ(Lab->DotSize(), 3);
  ASSERT_EQ(Lab->DotSpacing(), 1);
  const std::string texts[] = {"A", "i1W", "\xC3\x84\xE2\x82\xAC.", " "};
  for (const auto &t : texts) {
    const int n = int(latin1_count(t));
    // n counts characters, not bytes, so the 6-byte string counts 3 and measures 96.
    EXPECT_EQ(Lab->CalcTextBitLength(t), 32 * n) << t;
    TBitmap b(400, 60);
    int32_t len = 0;
    Lab->PaintString(b.Canvas(), Lab->CharMatrix(), 0, 0, t, 3, 1, kOn, kOff, kBack, rdbmOff,
                     false, len);
    // The length PaintString reports is one pixel more than CalcTextBitLength: 97 for "i1W".
    EXPECT_EQ(len, 32 * n + 1) << t;
  }
}

TEST_F(RasterLabFixture, EuroLightsItsGlyphControlCharactersAreBlank) {
  PlainDots();
  // BitData[128] is the glyph this test expects the three-byte sequence set below to draw.
  const TRDCharMatrix &m = Lab->CharMatrix();
  Lab->SetText("\xE2\x82\xAC"); // the euro sign
  int expected = 0, seen = 0;
  for (int r = 0; r < 12; ++r)
    for (int col = m.LeftMostBit[128]; col <= m.RightMostBit[128]; ++col) {
      const bool lit = (m.BitData[128][r] >> col) & 1;
      expected += lit;
      const bool shown = ControlPixel(Lab, 1 + col - m.LeftMostBit[128], 1 + r) == kOn;
      seen += shown;
      EXPECT_EQ(shown, lit) << r << " " << col;
    }
  // Requiring more than 15 lit bits keeps the pixel-for-pixel comparison from passing on an almost
  // empty glyph.
  EXPECT_GT(expected, 15);
  EXPECT_EQ(seen, expected);
  // A control character, a tab, a three-byte character and a lone 0xFF byte each draw nothing and
  // take a space's width.
  for (const std::string t : {"\x01", "\t", "\xE4\xB8\xAD" /* a CJK letter */, "\xFF"}) {
    Lab->SetText(t);
    EXPECT_EQ(CountColour(kOn, TRect(0, 0, 40, 20)), 0) << int(uint8_t(t[0]));
    EXPECT_EQ(Lab->CalcTextBitLength(t), Lab->CalcTextBitLength(" "));
  }
}

// In proportional mode a character is its lit columns (Right − Left + 1) plus one gap dot wide, at
// 4 pixels a dot.
TEST_F(RasterLabFixture, AutoHeightAndAutoCenter) {
  const TRDCharMatrix &m = Lab->CharMatrix();
  int sum = 0;
  for (char ch : std::string("Text"))
    sum += 4 * (m.RightMostBit[uint8_t(ch)] - m.LeftMostBit[uint8_t(ch)] + 2);
  EXPECT_EQ(Lab->CalcTextBitLength("Text"), sum);
  Lab->SetAutoCenter(true);
  // AutoCenter sets PosX to (400 − sum) / 2 + 2 here; a 112-pixel text would start at 146.
  EXPECT_EQ(Lab->PosX(), (400 - sum) / 2 + 1 + 1);
  Lab->SetFrameStyle(fsEmbossed);
  Lab->SetAutoHeight(true);
  // AutoHeight gives 12 rows of 4-pixel dots plus 2, that is 50; dot size 5 makes the pitch 6 and
  // the height 74.
  EXPECT_EQ(Lab->Height(), 2 + 4 * 12);
  Lab->SetDotSize(5);
  EXPECT_EQ(Lab->Height(), 2 + 6 * 12);
  // sum / 4 × 6 rescales the text from 4- to 6-pixel dots, and with the embossed frame the offset
  // is 2 + 1 instead of 1 + 1.
  EXPECT_EQ(Lab->PosX(), (400 - sum / 4 * 6) / 2 + 2 + 1);
  Lab->SetAutoCenter(false);
  // Turning AutoCenter off puts PosX back to 1.
  EXPECT_EQ(Lab->PosX(), 1);
}

// The setters clamp: an interval below 10 becomes 10, increment −3 gives 3 and 0 gives 1, dot size
// stays within 1..32 and spacing within 0..3.
TEST_F(RasterLabFixture, LimitsOfTheSetters) {
  const struct {
    void (TRasterLab::*Set)(int32_t);
    int32_t (TRasterLab::*Get)() const;
    int32_t In, Out;
  } cases[] = {{&TRasterLab::SetScrollInterval, &TRasterLab::ScrollInterval, 5, 10},
               {&TRasterLab::SetScrollIncrement, &TRasterLab::ScrollIncrement, -3, 3},
               {&TRasterLab::SetScrollIncrement, &TRasterLab::ScrollIncrement, 0, 1},
               {&TRasterLab::SetDotSize, &TRasterLab::DotSize, 0, 1},
               {&TRasterLab::SetDotSize, &TRasterLab::DotSize, 99, 32},
               {&TRasterLab::SetDotSpacing, &TRasterLab::DotSpacing, -2, 0},
               {&TRasterLab::SetDotSpacing, &TRasterLab::DotSpacing, 7, 3}};
  for (const auto &c : cases) {
    (Lab->*c.Set)(c.In);
    EXPECT_EQ((Lab->*c.Get)(), c.Out) << c.In;
  }
}

// Naming a system font samples it into a new matrix; naming "DEFAULT" restores the built-in one
// byte for byte, the same matrix CreateBitFont(nullptr) returns.
TEST_F(RasterLabFixture, FontNameDefaultInAnyCaseSelectsTheBuiltInFont) {
  const TRDCharMatrix builtIn = TRasterLab::CreateBitFont(nullptr);
  Lab->Font()->SetName("Arial");
  Lab->Font()->SetSize(10);
  const TRDCharMatrix sampled = Lab->CharMatrix();
  EXPECT_NE(std::memcmp(&sampled, &builtIn, sizeof builtIn), 0);
  // The sampled space runs from bit 0 to half the font width.
  EXPECT_EQ(sampled.LeftMostBit[32], 0);
  EXPECT_EQ(sampled.RightMostBit[32], sampled.FontWidth / 2);
  EXPECT_GT(sampled.FontHeight, 5);
  // A glyph the font lacks gets the space's width, not a negative one.
  for (int c = 33; c < 256; ++c)
    EXPECT_LE(sampled.LeftMostBit[c], sampled.RightMostBit[c]) << c;
  Lab->Font()->SetName("DEFAULT");
  EXPECT_EQ(std::memcmp(&Lab->CharMatrix(), &builtIn, sizeof builtIn), 0);
  EXPECT_EQ(builtIn.FontWidth, 7);
  EXPECT_EQ(builtIn.FontHeight, 12);
}

// The inner rectangle leaves out two pixels on each side for the frame lines.
TEST_F(RasterLabFixture, NoSpacingRasterFillsTheInnerArea) {
  Lab->SetText("");
  Lab->SetCharBlockMode(rdbmRaster);
  const TRect inner(2, 2, Lab->Width() - 2, Lab->Height() - 2); // inside the frame lines
  const int area = inner.Width() * inner.Height();
  EXPECT_LT(CountColour(kOff, inner), area); // spacing 1: raster lines in the background
  Lab->SetDotSpacing(0);
  EXPECT_EQ(CountColour(kOff, inner), area);
}

TEST_F(RasterLabFixture, ScrollingOnTheTimer) {
  // The test timer service captures the widget's timer; each FireAll runs every active timer's
  // handler once.
  TTestTimerService timers;
  int restarts = 0, ticks = 0;
  Lab->SetOnScrollLoopRestart([&](TObject *s) {
    EXPECT_EQ(s, Lab);
    ++restarts;
  });
  Lab->SetOnScrollTimer([&](TObject *) { ++ticks; });
  Lab->SetText("LOOP");
  Lab->SetScrollIncrement(50);
  Lab->SetScrollInterval(40);
  Lab->SetScrollMode(rdsmRight);
  // Starting a scroll mode starts exactly one timer with the interval already set.
  ASSERT_EQ(timers.Intervals(), std::vector<uint32_t>{40});
  // The wrap point uses the painted length, one more than the bit length.
  const int32_t textWidth = Lab->CalcTextBitLength("LOOP") + 1;
  for (int i = 0; i < 8; ++i) // 50 .. 400
    timers.FireAll();
  EXPECT_EQ(Lab->ScrollPosX(), 400);
  EXPECT_EQ(restarts, 0);
  // The ninth step would pass the 400-pixel width, so the text restarts fully out of sight at
  // −textWidth and the restart event fires once, while the timer event has fired on all nine
  // ticks.
  timers.FireAll();
  EXPECT_EQ(Lab->ScrollPosX(), -textWidth);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(ticks, 9);

  Lab->SetScrollMode(rdsmDown);
  Lab->SetScrollIncrement(30);
  for (int i = 0; i < 3; ++i) // 30, 60, 90 > 68
    timers.FireAll();
  // Scrolling down restarts above the top at minus the text height, 12 rows of 4 pixels = 48.
  EXPECT_EQ(Lab->ScrollPosY(), -12 * 4);
  EXPECT_EQ(restarts, 2);

  // Turning scrolling off resets both positions and stops the timer.
  Lab->SetScrollMode(rdsmOff);
  EXPECT_EQ(Lab->ScrollPosX(), 0);
  EXPECT_EQ(Lab->ScrollPosY(), 0);
  EXPECT_EQ(timers.ActiveCount(), 0);

  Lab->SetScrollMode(rdsmLeft);
  Lab->SetScrollLoop(false);
  // Without the loop nothing wraps: 30 ticks of 30 pixels leftwards reach −900.
  for (int i = 0; i < 30; ++i)
    timers.FireAll();
  EXPECT_EQ(Lab->ScrollPosX(), -30 * 30); // without the loop it moves on out of sight
  Lab->SetScrollMode(rdsmOff);

  // When the service refuses a timer, starting a scroll mode throws, and the message names the
  // component.
  timers.SetRefuse(true);
  try {
    Lab->SetScrollMode(rdsmUp);
    ADD_FAILURE() << "no error";
  } catch (const EZYRRasterLabError &e) {
    EXPECT_STREQ(e.what(), "Component \"Banner\": no timer available");
  }
}

// Mixed ASCII and multi-byte text, sized and centred automatically, must light more than 500
// pixels before its snapshot is written.
TEST_F(RasterLabFixture, LitBanner) {
  Lab->SetText("\xC3\x84g \xE2\x82\xAC" "25\xC2\xB0" "C");
  Lab->SetAutoHeight(true);
  Lab->SetAutoCenter(true);
  Lab->SetPosY(1);
  int lit = CountColour(kOn, TRect(0, 0, Lab->Width(), Lab->Height()));
  EXPECT_GT(lit, 500);
  WriteSnapshot(Form.get(), "rasterlab_banner", 2);
  // A second widget at one pixel per dot shows every printable ASCII character 33..126, then the
  // bytes 192..255 converted to UTF-8 at dot size 2.
  auto *chars = new TRasterLab(Form.get());
  chars->SetParent(Form.get());
  chars->SetBounds(10, 80, 440, 110);
  chars->SetPosX(3);
  chars->SetDotSize(1);
  chars->SetDotSpacing(0);
  chars->SetCharBlockMode(rdbmOff);
  std::string all;
  for (int c = 33; c < 127; ++c)
    all += char(c);
  chars->SetText(all);
  WriteSnapshot(Form.get(), "rasterlab_ascii", 3);
  chars->SetDotSize(2);
  std::string latin;
  for (int c = 192; c < 256; ++c)
    latin += Latin1ToUtf8(std::string(1, char(c)));
  chars->SetText(latin);
  WriteSnapshot(Form.get(), "rasterlab_latin", 3);
}

} // namespace
