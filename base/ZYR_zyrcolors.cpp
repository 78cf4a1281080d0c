/*
 * Implements the colour routines declared in ZYR_zyrcolors.h. The helpers below split a TColor
 * into red, green and blue bytes and pack them back, and the conversions, interpolations and
 * random colours build their results through them, which leaves the high byte zero. Model
 * conversions clamp their inputs through unit, channel or clampChannel before scaling. The only
 * outside state is the platform's random generator and the AllZYRColors/AllZYRColorNames tables
 * read by ObtainColorName.
 */
#include "base/ZYR_zyrcolors.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_stringl.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Each extractor masks only its byte, so a colour with a set high byte still yields channels in
// 0..255.
inline int32_t red(TColor c) { return int32_t(uint32_t(c) & 0xFFu); }
inline int32_t green(TColor c) { return int32_t((uint32_t(c) >> 8) & 0xFFu); }
inline int32_t blue(TColor c) { return int32_t((uint32_t(c) >> 16) & 0xFFu); }

// Expects each channel in 0..255; a larger value would spill into the neighbouring channel, which
// is why callers clamp first.
inline TColor rgb(int32_t r, int32_t g, int32_t b) {
  return TColor(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
}

// Clamps to 0..1; not a number counts as 0.
inline double unit(double v) {
  // A NaN fails every comparison, so it needs its own test before the range checks.
  if (std::isnan(v) || v < 0.0)
    return 0.0;
  return v > 1.0 ? 1.0 : v;
}

// A fraction 0..1 of full intensity as a channel value 0..255.
inline int32_t channel(double fraction) { return int32_t(Round(unit(fraction) * 255.0)); }

inline int32_t clampChannel(int32_t v) { return std::clamp(v, 0, 255); }

} // namespace

TColor ReverseRGBColor(TColor Color) { return rgb(blue(Color), green(Color), red(Color)); }

TColor InvertColor(TColor Color) {
  return rgb(255 - red(Color), 255 - green(Color), 255 - blue(Color));
}

TColor MeanColor(TColor Color1, TColor Color2) { return InterpolateColor(Color1, Color2, 0.5); }

std::string ColorToHexStr(TColor Color) { return FormatHexDigits(uint32_t(Color), 8); }

TColor HexStrToColor(const std::string &Text) {
  const std::string s = StripLTBlanks(Text);
  if (s.empty())
    return 0;
  int pos = 1;
  return TColor(ScanHexInString(s, pos));
}

int32_t RGBtoGray(int32_t R, int32_t G, int32_t B) {
  // The weights sum to 1.0, so white (255, 255, 255) gives 255; channels above 255 can exceed it,
  // which RGBtoGrayColor clamps.
  return int32_t(Round(0.3 * R + 0.59 * G + 0.11 * B));
}

TColor RGBtoGrayColor(int32_t R, int32_t G, int32_t B) {
  const int32_t g = clampChannel(RGBtoGray(R, G, B));
  return rgb(g, g, g);
}

int32_t ColorToGray(TColor Color) { return RGBtoGray(red(Color), green(Color), blue(Color)); }

TColor ColorToGrayColor(TColor Color) {
  return RGBtoGrayColor(red(Color), green(Color), blue(Color));
}

double RGBColorDistance(TColor Color1, TColor Color2) {
  const double dr = red(Color1) - red(Color2);
  const double dg = green(Color1) - green(Color2);
  const double db = blue(Color1) - blue(Color2);
  // Red against black: sqrt(65025 / 195075) = sqrt(1/3), about 0.577.
  return std::sqrt((dr * dr + dg * dg + db * db) / 195075.0); // 3 * 255^2
}

void HSItoRGB(double H, double S, double I, int32_t &R, int32_t &G, int32_t &B) {
  S = unit(S);
  I = unit(I);
  if (!(H >= 0.0 && H < 360.0)) // also catches not-a-number
    H = 0.0;
  if (S == 0.0) {
    R = G = B = channel(I);
    return;
  }
  // h is the hue in 60-degree sectors, k the sector and f the position within it: H = 90 gives h =
  // 1.5, k = 1, f = 0.5, so with S = I = 1 red is q = 0.5, green full, blue 0.
  const double h = H / 60.0;
  const int k = int(h);
  const double f = h - k;
  const double p = I * (1.0 - S);
  const double q = I * (1.0 - S * f);
  const double t = I * (1.0 - S * (1.0 - f));
  double r, g, b;
  switch (k) {
  case 0: r = I, g = t, b = p; break;
  case 1: r = q, g = I, b = p; break;
  case 2: r = p, g = I, b = t; break;
  case 3: r = p, g = q, b = I; break;
  case 4: r = t, g = p, b = I; break;
  // Covers k = 5 only, since the check above keeps H below 360 and so k at most 5.
  default: r = I, g = p, b = q; break;
  }
  R = channel(r);
  G = channel(g);
  B = channel(b);
}

void RGBtoHSI(int32_t R, int32_t G, int32_t B, double &H, double &S, double &I) {
  R = clampChannel(R);
  G = clampChannel(G);
  B = clampChannel(B);
  const int32_t mx = std::max({R, G, B});
  const int32_t mn = std::min({R, G, B});
  I = mx / 255.0;
  if (mx == 0) {
    S = 0.0;
    H = 0.0;
    return;
  }
  // Zero exactly when all three channels are equal.
  S = double(mx - mn) / mx;
  if (S == 0.0) {
    H = -1.0;
    return;
  }
  const double d = mx - mn;
  // Ties with red take this branch; a tie between green and blue takes the last one: R = 0, G = B
  // = 255 gives (255 - 0) / 255 + 2 = 3, so H = 180.
  if (R >= G && R >= B)
    H = (G - B) / d;
  else if (B > std::max(R, G))
    H = (R - G) / d + 4.0;
  else
    H = (B - R) / d + 2.0;
  H *= 60.0;
  // Red maximum with blue above green goes negative: R = 255, G = 0, B = 128 gives about -0.5, so
  // -30 becomes 330.
  if (H < 0.0)
    H += 360.0;
}

void CMYtoRGB(double C, double M, double Y, uint8_t &R, uint8_t &G, uint8_t &B) {
  R = uint8_t(channel(1.0 - unit(C)));
  G = uint8_t(channel(1.0 - unit(M)));
  B = uint8_t(channel(1.0 - unit(Y)));
}

void RGBtoCMY(uint8_t R, uint8_t G, uint8_t B, double &C, double &M, double &Y) {
  C = 1.0 - R / 255.0;
  M = 1.0 - G / 255.0;
  Y = 1.0 - B / 255.0;
}

void CMYKtoCMY(double &C, double &M, double &Y, double K) {
  C = unit(C + K);
  M = unit(M + K);
  Y = unit(Y + K);
}

void CMYtoCMYK(double &C, double &M, double &Y, double &K) {
  C = unit(C);
  M = unit(M);
  Y = unit(Y);
  // C = 0.2, M = 0.5, Y = 0.7 gives K = 0.2 and C = 0, M = 0.3, Y = 0.5.
  K = std::min({C, M, Y});
  C -= K;
  M -= K;
  Y -= K;
}

TColor RandomColor() {
  // Drawn into separate locals so the order of draws is fixed; argument evaluation order inside
  // one rgb call would not be.
  const int32_t b = Random(256);
  const int32_t g = Random(256);
  const int32_t r = Random(256);
  return rgb(r, g, b);
}

namespace {
int32_t randomIn(uint8_t Low, uint8_t High) {
  if (Low > High)
    std::swap(Low, High);
  // The span is computed in int32_t, so the range 0..255 yields 256 without wrapping a uint8_t.
  return Low + Random(int32_t(High) - Low + 1);
}
} // namespace

TColor RandomColor(uint8_t RLow, uint8_t RHigh, uint8_t GLow, uint8_t GHigh, uint8_t BLow,
                   uint8_t BHigh) {
  const int32_t b = randomIn(BLow, BHigh);
  const int32_t g = randomIn(GLow, GHigh);
  const int32_t r = randomIn(RLow, RHigh);
  return rgb(r, g, b);
}

TColor WavelengthToColor(int32_t Wavelength, double Gamma) {
  const double w = Wavelength;
  double r = 0, g = 0, b = 0;
  if (w >= 380 && w < 440) {
    r = (440 - w) / 60;
    b = 1;
  } else if (w >= 440 && w < 490) {
    g = (w - 440) / 50;
    b = 1;
  } else if (w >= 490 && w < 510) {
    g = 1;
    b = (510 - w) / 20;
  } else if (w >= 510 && w < 580) {
    r = (w - 510) / 70;
    g = 1;
  } else if (w >= 580 && w < 645) {
    r = 1;
    g = (645 - w) / 65;
  } else if (w >= 645 && w < 780) {
    r = 1;
  }
  // Intensity falls off towards the limits of vision.
  double factor;
  // At 750 nm the factor is 0.3 + 0.7 * 30 / 80 = 0.5625.
  if (w > 700)
    factor = 0.3 + 0.7 * (780 - w) / 80;
  else if (w >= 420)
    factor = 1.0;
  else
    factor = 0.3 + 0.7 * (w - 380) / 40;
  // Wavelengths below 380 or above 780 would make the factor negative.
  if (factor < 0)
    factor = 0;
  const auto adjust = [&](double fraction) -> int32_t {
    if (fraction == 0 || factor == 0)
      return 0;
    const double v = 255.0 * std::pow(fraction * factor, Gamma);
    if (std::isnan(v))
      return 0;
    return v >= 255.0 ? 255 : int32_t(Round(v)); // a negative gamma brightens beyond full
  };
  return rgb(adjust(r), adjust(g), adjust(b));
}

std::string ObtainColorName(TColor Color) {
  // Linear scan; when a colour appears twice, the earlier name wins.
  for (size_t i = 0; i < AllZYRColors.size(); ++i)
    if (AllZYRColors[i] == Color)
      return AllZYRColorNames[i];
  return ColorToHexStr(Color);
}

namespace {
// Not a number counts as 1.
inline double fractionOf(double f) {
  if (std::isnan(f))
    return 1.0;
  return f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f);
}
// Truncates toward zero: black to white at 0.5 gives 127.5, hence 127, so MeanColor of the two is
// 0x7F7F7F.
inline int32_t mix(int32_t a, int32_t b, double f) { return int32_t(a + (b - a) * f); }
} // namespace

TColor InterpolateColor(TColor Color1, TColor Color2, double Fraction) {
  const double f = fractionOf(Fraction);
  return rgb(mix(red(Color1), red(Color2), f), mix(green(Color1), green(Color2), f),
             mix(blue(Color1), blue(Color2), f));
}

TColor Interpolate3Colors(TColor Color1, TColor Color2, TColor Color3, double Fraction) {
  const double f = fractionOf(Fraction);
  // Fraction 0.5 lands here with d = 1, giving Color2 exactly; 0.75 gives d = 0.5, halfway from
  // Color2 to Color3.
  if (f <= 0.5) {
    const double d = 2.0 * f;
    return rgb(mix(red(Color1), red(Color2), d), mix(green(Color1), green(Color2), d),
               mix(blue(Color1), blue(Color2), d));
  }
  const double d = 2.0 * (f - 0.5);
  return rgb(mix(red(Color2), red(Color3), d), mix(green(Color2), green(Color3), d),
             mix(blue(Color2), blue(Color3), d));
}

} // namespace zyr
