/*
 * Checks the fast Fourier component: its start state, the 1-based point indices with reads outside
 * 1..N giving 0, resizing that clears the data and rejects sizes that are not powers of 2 below
 * 2^24, and the forward and inverse transforms. The transforms are compared with a direct long
 * double DFT up to 1024 points, with exact three-line spectra up to 2^20 and with a plain radix-2
 * transform up to 2^23. By those checks the forward direction is unscaled and uses exp(+2 pi i j k
 * / N), while the inverse uses the opposite sign and divides by N. The weighting windows are
 * tested on their own, since a transform never applies them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <complex>
#include <random>
#include <vector>

#include "numerics/ZYR_fourier.h"

using namespace zyr;

namespace {

const double kPi = 3.14159265358979323846;

struct FourierFixture : ::testing::Test {
  // The name shows up in the error text that the size test compares.
  FourierFixture() : fft(nullptr) { fft.SetName("FFT1"); }
  TFastFourier fft;
};

// X[k] = sum_j x[j] exp(+2 pi i s j k / N) in long double, divided by N for s < 0.
std::vector<std::complex<long double>> DirectDft(const std::vector<std::complex<long double>> &x,
                                                 int s) {
  const size_t n = x.size();
  const long double pi = 3.141592653589793238462643383279502884L;
  std::vector<std::complex<long double>> out(n);
  for (size_t k = 0; k < n; ++k) {
    std::complex<long double> sum = 0;
    for (size_t j = 0; j < n; ++j) {
      // Taking j*k modulo n keeps the angle in [0, 2 pi), which keeps cos and sin accurate for
      // large products; for n = 8, j = 3 and k = 5 it uses 15 % 8 = 7, so the angle is 2 pi 7/8.
      const long double a = 2 * pi * s * (long double)((j * k) % n) / n;
      sum += x[j] * std::complex<long double>(std::cos(a), std::sin(a));
    }
    // Dividing by N only for s < 0 mirrors the component, whose forward output is unscaled.
    out[k] = s < 0 ? sum / (long double)n : sum;
  }
  return out;
}

} // namespace

TEST_F(FourierFixture, StartsWith256ZeroPointsAndRectangle) {
  EXPECT_EQ(fft.SpectrumSize(), 256u);
  EXPECT_EQ(fft.WeightingWindow(), fwRectangle);
  for (int i = 1; i <= 256; ++i) {
    ASSERT_EQ(fft.GetReal(i), 0.0);
    ASSERT_EQ(fft.GetImag(i), 0.0);
    ASSERT_EQ(fft.Weight(i), 1.0);
  }
}

// A set call outside 1..N is dropped and a read there returns 0; the magnitude at point 4 is
// sqrt(3^2 + 4^2) = 5.
TEST_F(FourierFixture, IndicesOutsideTheSpectrumAreIgnored) {
  fft.SetSpectrumSize(4);
  for (int i : {0, 5, -1}) {
    fft.SetReal(i, 7);
    fft.SetImag(i, 7);
    fft.SetWeight(i, 7);
    EXPECT_EQ(fft.GetReal(i), 0.0);
    EXPECT_EQ(fft.GetImag(i), 0.0);
    EXPECT_EQ(fft.GetMagnitude(i), 0.0);
    EXPECT_EQ(fft.Weight(i), 0.0);
  }
  fft.SetReal(4, 3);
  fft.SetImag(4, -4);
  EXPECT_EQ(fft.GetReal(4), 3.0);
  EXPECT_EQ(fft.GetImag(4), -4.0);
  EXPECT_DOUBLE_EQ(fft.GetMagnitude(4), 5.0);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(fft.GetReal(i), 0.0);
  EXPECT_EQ(fft.WeightingWindow(), fwRectangle);
}

TEST_F(FourierFixture, SettingTheSizeClearsTheData) {
  fft.SetReal(3, 1.5);
  fft.SetImag(256, 2.5);
  fft.SetSpectrumSize(1024);
  EXPECT_EQ(fft.SpectrumSize(), 1024u);
  for (int i = 1; i <= 1024; ++i)
    ASSERT_TRUE(fft.GetReal(i) == 0.0 && fft.GetImag(i) == 0.0) << i;
  fft.SetReal(1, 1);
  // Resizing clears the data even when the size stays the same.
  fft.SetSpectrumSize(1024); // the same size clears as well
  EXPECT_EQ(fft.GetReal(1), 0.0);
  fft.SetReal(1, 1);
  fft.ClearData();
  EXPECT_EQ(fft.GetReal(1), 0.0);
}

TEST_F(FourierFixture, SizesThatAreNoPowerOf2BelowTwoTo24Raise) {
  fft.SetSpectrumSize(16);
  fft.SetReal(2, 4.0);
  // Each rejected size, including 0 and 2^24, must raise and leave both the size and the data as
  // they were; 1 and 2^23 are the smallest and largest sizes accepted.
  for (uint32_t bad : {1000u, 0u, 1u << 24, 3u, 6u, (1u << 23) + 1, 1u << 31, 0xFFFFFFFFu}) {
    try {
      fft.SetSpectrumSize(bad);
      ADD_FAILURE() << bad << " accepted";
    } catch (const EZYRFourierError &e) {
      EXPECT_STREQ(e.what(), "Component \"FFT1\": data length must be power of 2");
    }
    EXPECT_EQ(fft.SpectrumSize(), 16u);
    EXPECT_EQ(fft.GetReal(2), 4.0);
  }
  EXPECT_NO_THROW(fft.SetSpectrumSize(1));
  EXPECT_NO_THROW(fft.SetSpectrumSize(1u << 23));
  EXPECT_EQ(fft.SpectrumSize(), 1u << 23);
}

TEST_F(FourierFixture, InverseOfAUnitAtPoint2IsACosineAndMinusSine) {
  fft.SetSpectrumSize(8);
  // Point 2 is frequency 1, so the inverse gives x[j] = exp(-2 pi i j/8)/8, which is cos/8 in the
  // real part and -sin/8 in the imaginary part.
  fft.SetReal(2, 1.0);
  fft.InverseTransform();
  for (int j = 0; j < 8; ++j) {
    EXPECT_NEAR(fft.GetReal(j + 1), std::cos(2 * kPi * j / 8) / 8, 1e-16) << j;
    EXPECT_NEAR(fft.GetImag(j + 1), -std::sin(2 * kPi * j / 8) / 8, 1e-16) << j;
  }
}

TEST_F(FourierFixture, MatchesTheDirectTransformForEverySizeUpTo1024) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  // The sizes run 1, 2, 4, ..., 1024. A size of 1 works as a plain copy.
  for (uint32_t n = 1; n <= 1024; n *= 2) {
    for (int s : {+1, -1}) {
      fft.SetSpectrumSize(n);
      std::vector<std::complex<long double>> x(n);
      for (uint32_t j = 0; j < n; ++j) {
        const double re = dist(rng), im = dist(rng);
        x[j] = {re, im};
        fft.SetReal(int(j + 1), re);
        fft.SetImag(int(j + 1), im);
      }
      const auto ref = DirectDft(x, s);
      fft.Transform(s);
      long double maxRef = 0, maxErr = 0;
      for (uint32_t k = 0; k < n; ++k) {
        maxRef = std::max(maxRef, std::abs(ref[k]));
        const std::complex<long double> got(fft.GetReal(int(k + 1)), fft.GetImag(int(k + 1)));
        maxErr = std::max(maxErr, std::abs(got - ref[k]));
      }
      // The error is taken relative to the largest reference value, so random data of any scale
      // meets the same bound.
      EXPECT_LT(double(maxErr / maxRef), 1e-12) << "N = " << n << ", direction " << s;
    }
  }
}

// Every size beyond the direct comparison up to 2^20, so every sequence of
// passes (radix 4 and 8) of the four-step form's sub-transforms: three
// complex exponentials whose exact spectrum is three lines. Forward: x[j] = sum of a exp(-2 pi i f j / N)
// gives N a at f; inverse: exp(+2 pi i f j / N) gives a at f.
TEST_F(FourierFixture, LargeSizesGiveTheLinesOfExponentials) {
  const long double pi = 3.141592653589793238462643383279502884L;
  for (uint32_t n = 1u << 11; n <= 1u << 20; n *= 2) {
    const struct {
      uint32_t f;
      double re, im;
    } lines[] = {{1, 1.0, 0.0}, {n / 3, -0.5, 2.0}, {n - 1, 0.25, -0.75}};
    for (int s : {+1, -1}) {
      fft.SetSpectrumSize(n);
      for (uint32_t j = 0; j < n; ++j) {
        std::complex<long double> x = 0;
        for (const auto &l : lines) {
          // The product is formed in 64 bits because f up to n-1 times j up to n-1 overflows 32
          // bits at n = 2^20.
          const long double a = -2 * pi * s * (long double)((uint64_t(l.f) * j) % n) / n;
          x += std::complex<long double>(l.re, l.im) * std::complex<long double>(cosl(a), sinl(a));
        }
        fft.SetReal(int(j + 1), double(x.real()));
        fft.SetImag(int(j + 1), double(x.imag()));
      }
      fft.Transform(s);
      // A forward transform yields N times the amplitude, so the error bound below grows by the
      // same gain.
      const double gain = s > 0 ? double(n) : 1.0;
      std::vector<std::complex<double>> expect(n);
      for (const auto &l : lines)
        expect[l.f] = std::complex<double>(l.re, l.im) * gain;
      double maxErr = 0;
      for (uint32_t k = 0; k < n; ++k)
        maxErr = std::max(maxErr, std::abs(std::complex<double>(fft.GetReal(int(k + 1)),
                                                                fft.GetImag(int(k + 1))) -
                                           expect[k]));
      EXPECT_LT(maxErr, 1e-11 * gain) << "N = " << n << ", direction " << s;
    }
  }
}

TEST_F(FourierFixture, ForwardThenInverseRestoresTheData) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> dist(-100.0, 100.0);
  // A forward pass followed by an inverse pass should give the input back within rounding, from 2
  // points up to 2^16.
  for (uint32_t n : {2u, 64u, 1u << 13, 1u << 16}) {
    fft.SetSpectrumSize(n);
    std::vector<double> orig(2 * n);
    for (uint32_t j = 0; j < n; ++j) {
      orig[2 * j] = dist(rng);
      orig[2 * j + 1] = dist(rng);
      fft.SetReal(int(j + 1), orig[2 * j]);
      fft.SetImag(int(j + 1), orig[2 * j + 1]);
    }
    fft.Transform(+1);
    fft.InverseTransform();
    double maxErr = 0;
    for (uint32_t j = 0; j < n; ++j)
      maxErr = std::max({maxErr, std::fabs(fft.GetReal(int(j + 1)) - orig[2 * j]),
                         std::fabs(fft.GetImag(int(j + 1)) - orig[2 * j + 1])});
    EXPECT_LT(maxErr, 1e-11) << n;
  }
}

// The sizes above those of the exponential lines, up to the largest
// allowed, against a plain radix-2 transform of random data (its twiddle
// factors from long double, its error a few units in the last place times
// the number of stages).
TEST_F(FourierFixture, LargestSizesMatchAPlainRadix2Transform) {
  for (uint32_t n = 1u << 21; n <= 1u << 23; n *= 2) {
    fft.SetSpectrumSize(n);
    for (int s : {+1, -1}) {
      // The seed depends on both the size and the direction, so each run gets its own data.
      std::mt19937_64 rng(n + 3 * s);
      std::uniform_real_distribution<double> dist(-1.0, 1.0);
      std::vector<std::complex<double>> x(n);
      for (uint32_t j = 0; j < n; ++j) {
        x[j] = {dist(rng), dist(rng)};
        fft.SetReal(int(j + 1), x[j].real());
        fft.SetImag(int(j + 1), x[j].imag());
      }
      fft.Transform(s);
      // x in bit-reversed order, then the stages of half-length h.
      for (uint32_t i = 1, j = 0; i < n; ++i) {
        uint32_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
          j ^= bit;
        j |= bit;
        if (i < j)
          std::swap(x[i], x[j]);
      }
      std::vector<std::complex<double>> w(n / 2); // exp(s 2 pi i k / n)
      for (uint32_t k = 0; k < n / 2; ++k) {
        const long double a = 2 * 3.141592653589793238462643383279502884L * s * k / n;
        w[k] = {double(cosl(a)), double(sinl(a))};
      }
      for (uint32_t h = 1; h < n; h *= 2)
        for (uint32_t b = 0; b < n; b += 2 * h)
          for (uint32_t k = 0; k < h; ++k) {
            // Index k*(n/(2h)) picks exp(s 2 pi i k/(2h)) out of the n-point table; for n = 8, h =
            // 2 and k = 1 it takes w[2] = exp(s pi i/2).
            const std::complex<double> t = x[b + h + k] * w[size_t(k) * (n / (2 * h))];
            x[b + h + k] = x[b + k] - t;
            x[b + k] += t;
          }
      // The reference is scaled by 1/n only for the inverse, to match the component.
      const double scale = s < 0 ? 1.0 / n : 1.0;
      double maxRef = 0, maxErr = 0;
      for (uint32_t k = 0; k < n; ++k) {
        const std::complex<double> ref = x[k] * scale;
        maxRef = std::max(maxRef, std::abs(ref));
        maxErr = std::max(maxErr, std::abs(std::complex<double>(fft.GetReal(int(k + 1)),
                                                               fft.GetImag(int(k + 1))) -
                                           ref));
      }
      EXPECT_LT(maxErr / maxRef, 1e-12) << "N = " << n << ", direction " << s;
    }
  }
}

TEST_F(FourierFixture, DirectionZeroCountsAsForward) {
  fft.SetSpectrumSize(8);
  TFastFourier other(nullptr);
  other.SetSpectrumSize(8);
  for (int j = 1; j <= 8; ++j) {
    fft.SetReal(j, j * 0.5);
    other.SetReal(j, j * 0.5);
  }
  // Direction 0 must give bit-identical results to +1, not merely close ones.
  fft.Transform(0);
  other.Transform(+1);
  for (int j = 1; j <= 8; ++j) {
    EXPECT_EQ(fft.GetReal(j), other.GetReal(j));
    EXPECT_EQ(fft.GetImag(j), other.GetImag(j));
  }
}

// With N = 1 both directions are the identity, because the inverse divides by 1, so the exact
// values come back.
TEST_F(FourierFixture, OnePointIsItsOwnTransform) {
  fft.SetSpectrumSize(1);
  fft.SetReal(1, 2.5);
  fft.SetImag(1, -1.5);
  fft.Transform(1);
  fft.InverseTransform();
  EXPECT_EQ(fft.GetReal(1), 2.5);
  EXPECT_EQ(fft.GetImag(1), -1.5);
}

// Periodic windows of N = 8 points: edge at point 1, peak 1 at point 5.
TEST_F(FourierFixture, StandardWindowsHaveTheirTextbookValues) {
  struct Case {
    TFastFourierWgtWin window;
    // Point 1 is j = 0, the edge of the periodic window.
    double edge;    // point 1
    // Point 3 is j = 2.
    double quarter; // point 3, halfway to the peak
  };
  const Case cases[] = {
      {fwRectangle, 1.0, 1.0},
      {fwTriangle, 0.0, 0.5},
      {fwCos2, 0.0, 0.5},
      {fwGauss, std::exp(-3.125), std::exp(-0.78125)},
      {fwHamming, 0.08, 0.54},
      {fwBlackman, 0.0, 0.34},
      {fwBlkmHarris, 0.00006, 0.21747},
      {fwBlkmNuttall, 0.0003628, 0.2269824},
  };
  fft.SetSpectrumSize(8);
  for (const Case &c : cases) {
    fft.SetWeightingWindow(c.window);
    EXPECT_EQ(fft.WeightingWindow(), c.window);
    EXPECT_NEAR(fft.Weight(1), c.edge, 1e-12) << int(c.window);
    EXPECT_NEAR(fft.Weight(3), c.quarter, 1e-12) << int(c.window);
    EXPECT_NEAR(fft.Weight(5), 1.0, 1e-12) << int(c.window);
    // A periodic window is symmetric about its peak, so the weight at point j equals the weight at
    // point N - j + 2 for j from 2 to N.
    for (int j = 2; j <= 8; ++j) // w[j] = w[N - j] (0-based)
      EXPECT_NEAR(fft.Weight(j), fft.Weight(8 - j + 2), 1e-15) << int(c.window) << " " << j;
  }
}

TEST_F(FourierFixture, WindowIsAppliedOnlyWhenAsked) {
  fft.SetSpectrumSize(4);
  fft.SetWeightingWindow(fwTriangle); // 0, 0.5, 1, 0.5
  for (int j = 1; j <= 4; ++j) {
    fft.SetReal(j, 2.0);
    fft.SetImag(j, -4.0);
  }
  fft.Transform(1);
  // The unweighted sum is 4 * 2 = 8. A triangle-weighted sum would be 2 * (0 + 0.5 + 1 + 0.5) = 4,
  // so 8 shows that no window was applied.
  EXPECT_EQ(fft.GetReal(1), 8.0); // the transform applies no window
  fft.ClearData();
  for (int j = 1; j <= 4; ++j) {
    fft.SetReal(j, 2.0);
    fft.SetImag(j, -4.0);
  }
  // Applying the window multiplies both the real and the imaginary parts by the weights, point by
  // point.
  fft.ApplyWeightingWindow();
  const double w[] = {0.0, 0.5, 1.0, 0.5};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_DOUBLE_EQ(fft.GetReal(j), 2.0 * w[j - 1]);
    EXPECT_DOUBLE_EQ(fft.GetImag(j), -4.0 * w[j - 1]);
  }
}

TEST_F(FourierFixture, UserWeightsStayUntilAStandardWindowIsChosen) {
  fft.SetSpectrumSize(4);
  fft.SetWeightingWindow(fwHamming);
  // Setting one weight switches the window to user-defined. The other weights keep the values of
  // the previous window, and choosing fwUserDef again keeps them too; only a standard window
  // recomputes every weight.
  fft.SetWeight(2, 3.0);
  EXPECT_EQ(fft.WeightingWindow(), fwUserDef);
  EXPECT_EQ(fft.Weight(2), 3.0);
  EXPECT_NEAR(fft.Weight(1), 0.08, 1e-12); // the rest starts from the Hamming window
  fft.SetWeightingWindow(fwUserDef);
  EXPECT_EQ(fft.Weight(2), 3.0);
  fft.SetWeightingWindow(fwRectangle);
  EXPECT_EQ(fft.Weight(2), 1.0);
}
