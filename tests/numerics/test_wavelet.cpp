#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "numerics/ZYR_wavelet.h"

using namespace zyr;

namespace {

struct WaveletFixture : ::testing::Test {
  WaveletFixture() : wl(nullptr) { wl.SetName("DWT1"); }
  void Fill(const std::vector<double> &v) {
    wl.SetSize(uint32_t(v.size()));
    for (size_t i = 0; i < v.size(); ++i)
      wl.SetElem(int(i + 1), v[i]);
  }
  std::vector<double> Values() const {
    std::vector<double> v(wl.Size());
    for (size_t i = 0; i < v.size(); ++i)
      v[i] = wl.GetElem(int(i + 1));
    return v;
  }
  TWavelet1D wl;
};

std::vector<double> RandomSignal(size_t n, std::mt19937_64 &rng) {
  std::uniform_real_distribution<double> dist(-10.0, 10.0);
  std::vector<double> v(n);
  for (double &x : v)
    x = dist(rng);
  return v;
}

int Log2(uint32_t n) {
  int l = 0;
  while ((1u << l) < n)
    ++l;
  return l;
}

} // namespace

TEST_F(WaveletFixture, StartsWith256ZerosOrder2AndWrap) {
  EXPECT_EQ(wl.Size(), 256u);
  EXPECT_EQ(wl.Order(), 2);
  EXPECT_EQ(wl.SignalExtMode(), wseWrap);
  EXPECT_EQ(wl.WaveletFamily(), wlfDaubechies);
  for (int i = 1; i <= 256; ++i)
    ASSERT_EQ(wl.GetElem(i), 0.0);
  wl.SetElem(0, 5);
  wl.SetElem(257, 5);
  EXPECT_EQ(wl.GetElem(0), 0.0);
  EXPECT_EQ(wl.GetElem(257), 0.0);
  wl.SetElem(256, 5);
  EXPECT_EQ(wl.GetElem(256), 5.0);
  wl.ClearData();
  EXPECT_EQ(wl.GetElem(256), 0.0);
}

TEST_F(WaveletFixture, BadSizesAndOrdersRaiseAndChangeNothing) {
  Fill({1, 2, 3, 4});
  for (uint32_t bad : {0u, 100u, 1u << 24, 3u, 0xFFFFFFFFu}) {
    try {
      wl.SetSize(bad);
      ADD_FAILURE() << bad << " accepted";
    } catch (const EZYRWaveletError &e) {
      EXPECT_STREQ(e.what(), "Component \"DWT1\": data length must be power of 2");
    }
    EXPECT_EQ(Values(), (std::vector<double>{1, 2, 3, 4}));
  }
  for (int32_t bad : {0, 31, -1}) {
    try {
      wl.SetOrder(bad);
      ADD_FAILURE() << bad << " accepted";
    } catch (const EZYRWaveletError &e) {
      EXPECT_STREQ(e.what(), "Component \"DWT1\": invalid order of Daubechies wavelet family");
    }
    EXPECT_EQ(wl.Order(), 2);
    EXPECT_NEAR(double(wl.LowPass(0)), 0.48296291314453414, 1e-16);
  }
  wl.SetSize(4); // the same size clears as well
  EXPECT_EQ(Values(), (std::vector<double>(4, 0.0)));
  EXPECT_NO_THROW(wl.SetSize(1));
  EXPECT_NO_THROW(wl.SetSize(1u << 23));
}

TEST_F(WaveletFixture, FiltersOfOrders1And2AreTheTabulatedOnes) {
  wl.SetOrder(1);
  EXPECT_NEAR(double(wl.LowPass(0)), 0.70710678118654752, 1e-17);
  EXPECT_NEAR(double(wl.LowPass(1)), 0.70710678118654752, 1e-17);
  EXPECT_EQ(wl.LowPass(2), 0.0L);
  wl.SetOrder(2);
  const double h2[] = {0.48296291314453414, 0.83651630373780791, 0.22414386804201338,
                       -0.12940952255126038};
  for (int j = 0; j < 4; ++j)
    EXPECT_NEAR(double(wl.LowPass(j)), h2[j], 1e-17) << j;
  EXPECT_EQ(wl.LowPass(-1), 0.0L);
  EXPECT_EQ(wl.LowPass(4), 0.0L);
}

// The properties that make the filters an orthonormal wavelet basis with N
// vanishing moments, checked in extended precision for every order.
TEST_F(WaveletFixture, FiltersOfEveryOrderAreOrthonormalWithNVanishingMoments) {
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    wl.SetOrder(n);
    const int taps = 2 * n;
    EXPECT_EQ(wl.LowPass(taps), 0.0L);
    EXPECT_NE(wl.LowPass(taps - 1), 0.0L);
    long double sum = 0;
    for (int j = 0; j < taps; ++j) {
      sum += wl.LowPass(j);
      ASSERT_EQ(wl.HighPass(j), (j % 2 == 0 ? 1 : -1) * wl.LowPass(taps - 1 - j));
    }
    EXPECT_NEAR(double(sum), std::sqrt(2.0), 1e-16);
    for (int shift = 0; shift < taps; shift += 2) {
      long double dot = 0;
      for (int j = 0; j + shift < taps; ++j)
        dot += wl.LowPass(j) * wl.LowPass(j + shift);
      EXPECT_NEAR(double(dot), shift == 0 ? 1.0 : 0.0, 1e-16) << "shift " << shift;
    }
    // sum_m g[m] (m - c)^p = 0 for p < N, relative to sum_m |g[m] (m - c)^p|,
    // about the centre c of the filter; the moment of order N does not vanish
    const long double c = (taps - 1) / 2.0L;
    for (int p = 0; p <= n; ++p) {
      long double moment = 0, scale = 0;
      for (int m = 0; m < taps; ++m) {
        const long double term = wl.HighPass(m) * std::pow((long double)m - c, p);
        moment += term;
        scale += std::fabs(term);
      }
      if (p < n)
        EXPECT_LT(double(std::fabs(moment) / scale), 1e-15) << "moment " << p;
      else
        EXPECT_GT(double(std::fabs(moment) / scale), 1e-12) << "moment " << p;
    }
  }
}

TEST_F(WaveletFixture, HaarStepSplitsIntoMeansAndDifferences) {
  wl.SetOrder(1);
  Fill({1, 3, 5, 7});
  wl.SingleStep(false);
  const double r = 1 / std::sqrt(2.0);
  const double want[] = {4 * r, 12 * r, -2 * r, -2 * r};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(wl.GetElem(i + 1), want[i], 1e-15) << i;
  wl.SingleStep(true);
  EXPECT_EQ(Values(), (std::vector<double>{1, 3, 5, 7}));
}

TEST_F(WaveletFixture, WrapReconstructsEveryOrderOnEverySize) {
  std::mt19937_64 rng(99);
  for (int order = 1; order <= 30; ++order) {
    wl.SetOrder(order);
    for (uint32_t n = 2; n <= 1024; n *= 2) {
      const std::vector<double> orig = RandomSignal(n, rng);
      Fill(orig);
      wl.TransformSteps(Log2(n), false);
      // orthonormal: the energy is kept
      long double e0 = 0, e1 = 0;
      for (uint32_t i = 0; i < n; ++i) {
        e0 += (long double)orig[i] * orig[i];
        e1 += (long double)wl.GetElem(int(i + 1)) * wl.GetElem(int(i + 1));
      }
      EXPECT_NEAR(double(e1 / e0), 1.0, 1e-15) << "order " << order << ", size " << n;
      wl.Reconstruct(Log2(n));
      double maxErr = 0;
      for (uint32_t i = 0; i < n; ++i)
        maxErr = std::max(maxErr, std::fabs(wl.GetElem(int(i + 1)) - orig[i]));
      ASSERT_LT(maxErr, 1e-13) << "order " << order << ", size " << n;
    }
  }
}

// Blocks shorter than the filter (order 30 on a block of 2) reach far before
// the start; wrap and mirror fold those positions back into the block, so a
// constant signal gives sqrt(2) times the constant and zero details at every
// level. The sanitizer build checks that no step reads or writes outside.
TEST_F(WaveletFixture, ExtensionsStayInsideTheBlockForEveryOrderAndSize) {
  std::mt19937_64 rng(5);
  for (TWLSigExtMode mode : {wseWrap, wseZeroPad, wseSymmetric}) {
    wl.SetSignalExtMode(mode);
    EXPECT_EQ(wl.SignalExtMode(), mode);
    for (int order = 1; order <= 30; ++order) {
      wl.SetOrder(order);
      for (uint32_t n = 2; n <= 1024; n *= 2) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << int(mode) << ", order " << order << ", size " << n);
        Fill(RandomSignal(n, rng));
        wl.TransformSteps(Log2(n), false);
        wl.Reconstruct(Log2(n));
        for (uint32_t i = 1; i <= n; ++i)
          ASSERT_TRUE(std::isfinite(wl.GetElem(int(i))));
        if (mode == wseZeroPad)
          continue;
        Fill(std::vector<double>(n, 1.0));
        wl.SingleStep(false);
        for (uint32_t k = 1; k <= n / 2; ++k) {
          ASSERT_NEAR(wl.GetElem(int(k)), std::sqrt(2.0), 1e-14) << k;
          ASSERT_NEAR(wl.GetElem(int(n / 2 + k)), 0.0, 1e-14) << k;
        }
      }
    }
  }
}

TEST_F(WaveletFixture, MirrorExtensionReflectsAboutTheStart) {
  // Order 2: output 0 reads positions -2..1, which mirror to 1, 0, 0, 1.
  wl.SetOrder(2);
  wl.SetSignalExtMode(wseSymmetric);
  Fill({1, 2, 3, 4, 5, 6, 7, 8});
  wl.SingleStep(false);
  const double want0 =
      double(wl.LowPass(0) * 2 + wl.LowPass(1) * 1 + wl.LowPass(2) * 1 + wl.LowPass(3) * 2);
  EXPECT_NEAR(wl.GetElem(1), want0, 1e-15);
  wl.SetSignalExtMode(wseZeroPad);
  Fill({1, 2, 3, 4, 5, 6, 7, 8});
  wl.SingleStep(false);
  EXPECT_NEAR(wl.GetElem(1), double(wl.LowPass(2) * 1 + wl.LowPass(3) * 2), 1e-15);
}

TEST_F(WaveletFixture, LaterStepsLeaveTheDetailsOfEarlierLevelsAlone) {
  std::mt19937_64 rng(3);
  wl.SetOrder(3);
  Fill(RandomSignal(16, rng));
  wl.TransformSteps(1, false);
  const std::vector<double> level1 = Values();
  wl.TransformSteps(2, false); // two more steps, over 16 again and then 8
  Fill(level1);
  wl.TransformSteps(0, false); // a count of 0 counts as 1
  const std::vector<double> again = Values();
  for (int i = 8; i < 16; ++i)
    EXPECT_NE(again[i], level1[i]); // a step over 16 again changes the details
  Fill(level1);
  TWavelet1D whole(nullptr);
  whole.SetOrder(3);
  whole.SetSize(16);
  for (int i = 0; i < 16; ++i)
    whole.SetElem(i + 1, level1[i]);
  // steps over 16 then 8: the second keeps values 9..16 of the first
  whole.TransformSteps(2, false);
  wl.SingleStep(false);
  for (int i = 9; i <= 16; ++i)
    EXPECT_EQ(whole.GetElem(i), wl.GetElem(i)) << i;
}

TEST_F(WaveletFixture, StepCountsAreLimitedByTheSize) {
  std::mt19937_64 rng(11);
  const std::vector<double> orig = RandomSignal(32, rng);
  Fill(orig);
  wl.TransformSteps(100, false); // 5 levels
  const std::vector<double> full = Values();
  Fill(orig);
  wl.TransformSteps(5, false);
  EXPECT_EQ(Values(), full);
  wl.Reconstruct(100);
  for (int i = 0; i < 32; ++i)
    EXPECT_NEAR(wl.GetElem(i + 1), orig[i], 1e-13);
  wl.SetSize(1);
  wl.SetElem(1, 3.0);
  wl.TransformSteps(3, false);
  wl.SingleStep(true);
  EXPECT_EQ(wl.GetElem(1), 3.0);
}

TEST_F(WaveletFixture, OneCoefficientReconstructsASingleWavelet) {
  wl.SetOrder(4);
  wl.ClearData();
  wl.SetElem(5, 1.0);
  wl.Reconstruct(8);
  const std::vector<double> w5 = Values();
  long double energy = 0, sum = 0;
  for (double v : w5) {
    energy += (long double)v * v;
    sum += v;
  }
  EXPECT_NEAR(double(energy), 1.0, 1e-14); // a unit basis vector
  EXPECT_NEAR(double(sum), 0.0, 1e-14);    // a detail wavelet has no mean
  // Coefficients 5..8 are the details of the level with blocks of 8: their
  // wavelets are the same one, 256 / 4 = 64 values apart (periodically).
  wl.ClearData();
  wl.SetElem(6, 1.0);
  wl.Reconstruct(8);
  for (int i = 0; i < 256; ++i)
    ASSERT_NEAR(wl.GetElem(i + 1), w5[(i + 256 - 64) % 256], 1e-15) << i;
}
