// Colour functions and colour tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_System.h"

using namespace zyr;

namespace {
// Quiet NaN inputs probe what HSItoRGB and the interpolators return for undefined parameters.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}

// ReverseRGBColor swaps the low and third bytes and drops the high byte, so clBtnFace, 0x8000000F,
// becomes 0x0F0000. InvertColor flips only the low 24 bits. MeanColor truncates each halved sum:
// (0 + 255) / 2 = 127 = 0x7F.
TEST(ColorFunctions, ReverseInvertMeanAndHexTexts) {
  EXPECT_EQ(ReverseRGBColor(0x123456), 0x563412);
  EXPECT_EQ(ReverseRGBColor(clBtnFace), 0x0F0000); // high byte dropped
  EXPECT_EQ(InvertColor(0x00FF00), 0xFF00FF);
  EXPECT_EQ(InvertColor(clBtnFace), 0xFFFFF0); // only the low bytes $00000F
  EXPECT_EQ(MeanColor(clBlack, clWhite), 0x7F7F7F);

  // The output is always eight upper-case digits with the high byte included, so system colours
  // such as clBtnFace keep it.
  EXPECT_EQ(ColorToHexStr(0x123456), "00123456");
  EXPECT_EQ(ColorToHexStr(clBtnFace), "8000000F");
  struct {
    const char *text;
    TColor color;
  } hex[] = {{"  $00FF00  ", 0x00FF00}, {"", 0}, {"   ", 0}, {"ff", 0xFF}, {"12zz", 0x12}, {"$", 0},
             {"8000000F", clBtnFace}};
  // HexStrToColor trims blanks, skips an optional '$', accepts lower-case digits and stops at the
  // first non-hex character, so "12zz" gives 0x12. An empty string, a blank string or a lone '$'
  // gives 0.
  for (const auto &h : hex)
    EXPECT_EQ(HexStrToColor(h.text), h.color) << '"' << h.text << '"';
  // Every colour listed survives the round trip, including clNone and system colours.
  for (TColor c : {TColor(0), TColor(0x123456), clNone, clBtnFace, clWindowText})
    EXPECT_EQ(HexStrToColor(ColorToHexStr(c)), c);
}

// The weights are 0.30, 0.59 and 0.11 for red, green and blue. Red 100 plus green 100 gives 30 +
// 59 = 89, which is 0x59 in all three channels of the grey colour.
TEST(ColorFunctions, GreyValuesAndDistance) {
  EXPECT_EQ(RGBtoGray(255, 255, 255), 255);
  EXPECT_EQ(RGBtoGray(100, 0, 0), 30);
  EXPECT_EQ(RGBtoGray(0, 100, 0), 59);
  EXPECT_EQ(RGBtoGray(0, 0, 100), 11);
  EXPECT_EQ(RGBtoGrayColor(100, 100, 0), 0x595959); // 89
  // TColor keeps red in the low byte, so 0x640000 is blue 100 and 0x000064 is red 100.
  EXPECT_EQ(ColorToGray(0x640000), 11);             // blue 100
  EXPECT_EQ(ColorToGrayColor(0x000064), 0x1E1E1E);  // red 100 -> 30
  // Distances are scaled so that black to white is 1. Black to red, one full channel out of three,
  // is sqrt(1/3). The high byte of clBtnFace is ignored.
  EXPECT_DOUBLE_EQ(RGBColorDistance(clBlack, clWhite), 1.0);
  EXPECT_DOUBLE_EQ(RGBColorDistance(0x123456, 0x123456), 0.0);
  EXPECT_DOUBLE_EQ(RGBColorDistance(clBlack, clRed), std::sqrt(1.0 / 3.0));
  EXPECT_DOUBLE_EQ(RGBColorDistance(clBlack, clBtnFace), RGBColorDistance(clBlack, 0x0F));
}

// Hue is in degrees and saturation and intensity run 0..1; channels come out 0..255. Hues of 400
// and -10 give pure red, like hue 0, and values above 1 act as 1. A NaN saturation gives the grey
// 0.2 * 255 = 51, a NaN hue gives red, and a NaN intensity gives black.
TEST(ColorFunctions, HsiToRgb) {
  struct {
    double h, s, i;
    int r, g, b;
  } cases[] = {
      {0, 1, 1, 255, 0, 0},           {120, 1, 1, 0, 255, 0},   {240, 1, 1, 0, 0, 255},
      {400, 1, 1, 255, 0, 0},         {-10, 1, 1, 255, 0, 0},   {0, 0, 0.5, 128, 128, 128},
      {60, 1, 1, 255, 255, 0},        {300, 1, 1, 255, 0, 255}, {30, 1, 1, 255, 128, 0},
      {200, 0.5, 0.8, 102, 170, 204}, {0, 2, 2, 255, 0, 0},     {90, kNaN, 0.2, 51, 51, 51},
      {kNaN, 1, 1, 255, 0, 0},        {180, 1, kNaN, 0, 0, 0},
  };
  for (const auto &c : cases) {
    // Starting each channel at -1 makes one left unwritten fail.
    int32_t r = -1, g = -1, b = -1;
    HSItoRGB(c.h, c.s, c.i, r, g, b);
    EXPECT_EQ(r, c.r) << c.h << " " << c.s << " " << c.i;
    EXPECT_EQ(g, c.g) << c.h << " " << c.s << " " << c.i;
    EXPECT_EQ(b, c.b) << c.h << " " << c.s << " " << c.i;
  }
}

// Intensity here matches the largest channel over 255, and saturation is 1 in each case with a
// zero channel. Greys get hue -1, but black gets hue 0. For 255,0,128 the hue is 360 - 128 * 60 /
// 255, about 329.9.
TEST(ColorFunctions, RgbToHsi) {
  struct {
    int r, g, b;
    double h, s, i;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {128, 128, 128, -1, 0, 128 / 255.0},
      {0, 0, 255, 240, 1, 1},
      {255, 0, 0, 0, 1, 1},
      {0, 255, 0, 120, 1, 1},
      {255, 0, 255, 300, 1, 1}, // red wins the tie
      {255, 255, 0, 60, 1, 1},
      {0, 255, 255, 180, 1, 1}, // green wins over blue
      {255, 0, 128, 360 - 128 * 60 / 255.0, 1, 1},
  };
  for (const auto &c : cases) {
    double h, s, i;
    RGBtoHSI(c.r, c.g, c.b, h, s, i);
    EXPECT_NEAR(h, c.h, 1e-9) << c.r << " " << c.g << " " << c.b;
    EXPECT_NEAR(s, c.s, 1e-12);
    EXPECT_NEAR(i, c.i, 1e-12);
  }
  // Every chromatic colour survives the round trip.
  for (TColor col : {0x123456, 0x00FF7F, 0x8B3D48, 0x0A0B0C, 0xFFFFFE}) {
    double h, s, i;
    // GetRValue reads the low byte, so 0x123456 enters as red 0x56.
    RGBtoHSI(GetRValue(col), GetGValue(col), GetBValue(col), h, s, i);
    int32_t r, g, b;
    HSItoRGB(h, s, i, r, g, b);
    EXPECT_EQ(RGB(uint8_t(r), uint8_t(g), uint8_t(b)), col);
  }
}

TEST(ColorFunctions, CmyAndCmyk) {
  uint8_t r, g, b;
  // Each value is clamped to 0..1, then the channel is 255 * (1 - value): -1 gives 255, 2 gives 0
  // and 0.2 gives 204.
  CMYtoRGB(0, 0.5, 1, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128); // 127.5 to even
  EXPECT_EQ(b, 0);
  CMYtoRGB(-1, 2, 0.2, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 204);

  double c, m, y, k;
  // RGBtoCMY takes 1 - channel / 255, so 51 gives 0.8.
  RGBtoCMY(255, 0, 51, c, m, y);
  EXPECT_DOUBLE_EQ(c, 0);
  EXPECT_DOUBLE_EQ(m, 1);
  EXPECT_DOUBLE_EQ(y, 0.8);

  // CMYtoCMYK moves the smallest of the three into k and subtracts it: 0.2, 0.5, 0.3 give k = 0.2
  // and 0, 0.3, 0.1. CMYKtoCMY adds k back.
  c = 0.2, m = 0.5, y = 0.3;
  CMYtoCMYK(c, m, y, k);
  EXPECT_NEAR(c, 0, 1e-12);
  EXPECT_NEAR(m, 0.3, 1e-12);
  EXPECT_NEAR(y, 0.1, 1e-12);
  EXPECT_NEAR(k, 0.2, 1e-12);
  CMYKtoCMY(c, m, y, k);
  EXPECT_NEAR(c, 0.2, 1e-12);
  EXPECT_NEAR(m, 0.5, 1e-12);
  EXPECT_NEAR(y, 0.3, 1e-12);

  // Values are clamped to 0..1 before k is taken, so k is 0 here. Adding k = 0.7 back clamps at 1.
  c = 1.5, m = -0.2, y = 0.5;
  CMYtoCMYK(c, m, y, k);
  EXPECT_DOUBLE_EQ(c, 1);
  EXPECT_DOUBLE_EQ(m, 0);
  EXPECT_DOUBLE_EQ(y, 0.5);
  EXPECT_DOUBLE_EQ(k, 0);
  CMYKtoCMY(c, m, y, 0.7);
  EXPECT_DOUBLE_EQ(c, 1);
  EXPECT_DOUBLE_EQ(m, 0.7);
  EXPECT_DOUBLE_EQ(y, 1);
}

TEST(ColorFunctions, RandomColorsDrawBlueGreenRed) {
  // RandomColor draws blue, then green, then red, one Random(256) each, so resetting RandSeed
  // replays the same three draws.
  RandSeed = 4711;
  const int32_t b = Random(256), g = Random(256), r = Random(256);
  RandSeed = 4711;
  EXPECT_EQ(RandomColor(), RGB(uint8_t(r), uint8_t(g), uint8_t(b)));

  // Bounds are inclusive, as red low and high, then green, then blue; equal bounds fix a channel.
  EXPECT_EQ(RandomColor(10, 10, 20, 20, 30, 30), RGB(10, 20, 30));
  std::set<int> reds;
  for (int n = 0; n < 400; ++n) {
    const TColor c = RandomColor(100, 103, 0, 255, 7, 7);
    EXPECT_GE(GetRValue(c), 100);
    EXPECT_LE(GetRValue(c), 103);
    EXPECT_EQ(GetBValue(c), 7);
    reds.insert(GetRValue(c));
    // bounds given high to low are taken the other way round
    const TColor d = RandomColor(200, 190, 5, 0, 255, 254);
    EXPECT_TRUE(GetRValue(d) >= 190 && GetRValue(d) <= 200);
    EXPECT_LE(GetGValue(d), 5);
    EXPECT_GE(GetBValue(d), 254);
  }
  // 400 draws over four possible reds hit every one, so both bounds can come back.
  EXPECT_EQ(reds.size(), 4u); // both ends reached
}

TEST(ColorFunctions, WavelengthToColor) {
  // The second argument acts as an exponent on each channel fraction, shown here by (40 / 70) ^
  // 0.8. Wavelengths 379 and 780 give black. At 1.0, 450 gives green 0.2 * 255 = 51.
  EXPECT_EQ(WavelengthToColor(550, 0.8),
            RGB(uint8_t(Round(255 * std::pow(40.0 / 70, 0.8))), 255, 0));
  EXPECT_EQ(WavelengthToColor(379, 0.8), 0);
  EXPECT_EQ(WavelengthToColor(780, 0.8), 0);
  EXPECT_EQ(WavelengthToColor(450, 1.0), RGB(0, 51, 255));
  EXPECT_EQ(WavelengthToColor(500, 1.0), RGB(0, 255, 128));  // 127.5 to even
  EXPECT_EQ(WavelengthToColor(600, 1.0), RGB(255, 177, 0));  // 176.54
  EXPECT_EQ(WavelengthToColor(750, 1.0), RGB(143, 0, 0));    // dimmed to 0.5625
  EXPECT_EQ(WavelengthToColor(390, 1.0), RGB(101, 0, 121));  // factor 0.475
  EXPECT_EQ(WavelengthToColor(600, -1.0), RGB(255, 255, 0)); // brighter than full is full
}

TEST(ColorFunctions, ObtainColorName) {
  // Where names share a value the basic name wins. Colours with no name, and system colours, come
  // back as ColorToHexStr's eight digits.
  EXPECT_EQ(ObtainColorName(0x00FF00), "Lime"); // not Green1
  EXPECT_EQ(ObtainColorName(0xFFFF00), "Aqua"); // not Cyan
  EXPECT_EQ(ObtainColorName(0x800000), "Navy"); // not NavyBlue
  EXPECT_EQ(ObtainColorName(0xF0CAA6), "SkyBlue");
  EXPECT_EQ(ObtainColorName(0x778899), "Bronze");
  EXPECT_EQ(ObtainColorName(0x123456), "00123456");
  EXPECT_EQ(ObtainColorName(clBtnFace), "8000000F");
}

TEST(ColorInterpolation, ClampsAndTruncates) {
  // Each channel is first + (second - first) * t, truncated, with t clamped to 0..1 and NaN taken
  // as 1: 255 * 0.25 = 63.75 gives 0x3F. The high byte is dropped.
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, 0.25), 0x3F3F3F);
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, -3), clBlack);
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, 7), clWhite);
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, kNaN), clWhite);
  EXPECT_EQ(InterpolateColor(clWhite, clBlack, 0.3), 0xB2B2B2); // 255 - 76.5 = 178.5
  EXPECT_EQ(InterpolateColor(clBtnFace, clBtnFace, 0.5), 0x00000F);

  // The first half of t blends the first two colours and the second half the last two, each at
  // twice the local fraction. So 0.25 is halfway from red to lime, giving 0x007F7F; NaN gives the
  // third colour.
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, 0), clRed);
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, 0.5), clLime);
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, 1), clBlue);
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, 0.25), 0x007F7F);
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, 0.75), 0x7F7F00);
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, kNaN), clBlue);
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, -1), clRed);
}

TEST(ColorTables, SizesAndSpotValues) {
  EXPECT_EQ(AllZYRColors.size(), 466u);
  EXPECT_EQ(AllZYRColorNames.size(), 466u);
  EXPECT_EQ(X11Colors.size(), 145u);
  EXPECT_EQ(PredefinedColors.size(), 47u);
  EXPECT_EQ(ColorArray_Rainbow.size(), 11u);
  EXPECT_EQ(ColorArray_Geo1.size(), 11u);
  EXPECT_EQ(ColorArray_Geo2.size(), 11u);
  EXPECT_EQ(ColorArray_Geo3.size(), 11u);
  EXPECT_EQ(ColorArray_Circle.size(), 7u);
  EXPECT_EQ(ColorArray_MorgenStemning.size(), 7u);
  EXPECT_EQ(ColorArray_Contrast.size(), 16u);

  // Names and colours are parallel arrays, so a name's index gives its colour. An absent name
  // records a failure and yields -1.
  const auto named = [](const std::string &n) -> TColor {
    for (size_t i = 0; i < AllZYRColorNames.size(); ++i)
      if (n == AllZYRColorNames[i])
        return AllZYRColors[i];
    ADD_FAILURE() << n;
    return -1;
  };
  std::set<std::string> names(AllZYRColorNames.begin(), AllZYRColorNames.end());
  EXPECT_EQ(names.size(), 466u);
  EXPECT_STREQ(AllZYRColorNames[0], "Black");
  EXPECT_STREQ(AllZYRColorNames[18], "MedGray");
  EXPECT_STREQ(AllZYRColorNames[19], "AliceBlue");
  EXPECT_STREQ(AllZYRColorNames[465], "YellowGreen");
  // The first 16 entries are the basic colours in this order. MedGray sits at 18, and AliceBlue at
  // 19 begins the run that ends with YellowGreen at 465.
  const TColor basic[16] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                            clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                            clBlue,  clFuchsia, clAqua,   clWhite};
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(AllZYRColors[size_t(i)], basic[i]) << i;
  struct {
    const char *name;
    TColor value;
  } spots[] = {{"MoneyGreen", 0xC0DCC0}, {"Cream", 0xF0FBFF},         {"MedGray", 0xA4A0A0},
               {"Bronze", 0x778899},     {"Carbon", 0x222222},        {"SkyBlue", 0xF0CAA6},
               {"SkyBlue1", 0xEBCE87},   {"SkyBlue2", 0xEEC07E},      {"Green1", 0x00FF00},
               {"Cyan", 0xFFFF00},       {"NavyBlue", 0x800000},      {"AliceBlue", 0xFFF8F0},
               {"Crimson", 0x3C14DC},    {"RebeccaPurple", 0x993366}, {"WebGray", 0x808080},
               {"Maroon1", 0xB334FF},    {"VioletRed", 0x9020D0},     {"YellowGreen", 0x32CD9A}};
  for (const auto &s : spots)
    EXPECT_EQ(named(s.name), s.value) << s.name;

  // X11Colors runs from AliceBlue to YellowGreen, and every entry also appears in AllZYRColors.
  EXPECT_EQ(X11Colors[0], named("AliceBlue"));
  EXPECT_EQ(X11Colors[1], named("AntiqueWhite"));
  EXPECT_EQ(X11Colors[2], clAqua);
  EXPECT_EQ(X11Colors[143], clYellow);
  EXPECT_EQ(X11Colors[144], named("YellowGreen"));
  for (TColor c : X11Colors)
    EXPECT_NE(std::find(AllZYRColors.begin(), AllZYRColors.end(), c), AllZYRColors.end());

  // PredefinedColors mixes basic colours, named ones such as clSkyBlue, system colours and the
  // special values clDefault and clNone.
  EXPECT_EQ(PredefinedColors[0], clBlack);
  EXPECT_EQ(PredefinedColors[15], clWhite);
  EXPECT_EQ(PredefinedColors[17], clSkyBlue);
  EXPECT_EQ(PredefinedColors[20], clActiveBorder);
  EXPECT_EQ(PredefinedColors[29], clDefault);
  EXPECT_EQ(PredefinedColors[40], clNone);
  EXPECT_EQ(PredefinedColors[46], clWindowText);
}
