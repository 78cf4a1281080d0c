#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>
#if defined(__x86_64__)
#include <x86intrin.h>
#endif

#include "base/ZYR_cpuid.h"
#include "platform/ZYP_MathErrors.h"

using namespace zyr;

namespace {
// A processor given by its answers; leaves it does not know answer zeros.
class FakeProcessor : public ::testing::Test {
protected:
  std::map<uint32_t, TCPUIDRegisters> leaves;
  int calls = 0;

  void SetUp() override {
    leaves[0] = {3, 0, 0, 0};
    leaves[0x80000000u] = {0x80000004u, 0, 0, 0};
    SetCPUIDQuery([this](uint32_t leaf) {
      ++calls;
      auto it = leaves.find(leaf);
      return it == leaves.end() ? TCPUIDRegisters{} : it->second;
    });
  }
  void TearDown() override { SetCPUIDQuery(nullptr); }

  static uint32_t reg(const char *four) {
    uint32_t r = 0;
    std::memcpy(&r, four, 4); // low byte first
    return r;
  }
  // Brand text of 48 bytes spread over the three leaves.
  void setBrand(const std::string &text) {
    std::string t = text;
    t.resize(48, '\0');
    for (uint32_t i = 0; i < 3; ++i) {
      const char *p = t.data() + 16 * i;
      leaves[0x80000002u + i] = {reg(p), reg(p + 4), reg(p + 8), reg(p + 12)};
    }
  }
};
} // namespace

TEST_F(FakeProcessor, DecodesTheSignature) {
  const struct {
    uint32_t sig;
    uint8_t stepping, model, family, type, exModel, exFamily;
    bool overDrive;
  } cases[] = {
      {0x000906EA, 10, 14, 6, 0, 9, 0, false},
      {0x00A20F12, 2, 1, 15, 0, 2, 10, false}, // extended family 10
      {0x00001532, 2, 3, 5, 1, 0, 0, true},    // type 1: overdrive
      {0x0FF03000, 0, 0, 0, 3, 0, 0xFF, false},
      {0, 0, 0, 0, 0, 0, 0, false},
  };
  for (const auto &c : cases) {
    leaves[1] = {c.sig, 0x12345678, 0, 0};
    EXPECT_EQ(CPU_Signature(), c.sig);
    EXPECT_EQ(CPU_Stepping(), c.stepping) << std::hex << c.sig;
    EXPECT_EQ(CPU_Model(), c.model) << std::hex << c.sig;
    EXPECT_EQ(CPU_Family(), c.family) << std::hex << c.sig;
    EXPECT_EQ(CPU_Type(), c.type) << std::hex << c.sig;
    EXPECT_EQ(CPU_ExModel(), c.exModel) << std::hex << c.sig;
    EXPECT_EQ(CPU_ExFamily(), c.exFamily) << std::hex << c.sig;
    EXPECT_EQ(CPU_OverDrive(), c.overDrive) << std::hex << c.sig;
    EXPECT_EQ(CPU_BrandID(), 0x78);
  }
}

TEST_F(FakeProcessor, VendorFeaturesAndSerialNumber) {
  leaves[0] = {3, reg("Genu"), reg("ntel"), reg("ineI")};
  EXPECT_EQ(CPU_VendorString(), "GenuineIntel");

  leaves[1] = {0x000906EA, 0, 0, (1u << cpuft_fpu) | (1u << cpuft_tsc) | (1u << cpuft_simd2)};
  const TCPUFeatureSet f = CPU_FeatureSet();
  EXPECT_TRUE(f.Contains(cpuft_fpu));
  EXPECT_TRUE(f.Contains(cpuft_tsc));
  EXPECT_TRUE(f.Contains(cpuft_simd2));
  EXPECT_FALSE(f.Contains(cpuft_mmx));
  EXPECT_EQ(f.Bits(), leaves[1].EDX);

  leaves[0x80000001u] = {0, 0, 0, 0x80000800u};
  EXPECT_EQ(CPU_ExtendedFeatureSet(), TCPUFeatureSet({cpuft_sep, cpuft_3dnow}));

  leaves[3] = {0, 0, 0x0000ABCD, 0x12345678};
  EXPECT_EQ(CPU_SerialNumber(), "000906EA123456780000ABCD");
}

TEST_F(FakeProcessor, MarketName) {
  setBrand("       Intel(R) Core(TM) i7-9750H CPU @ 2.60GHz");
  EXPECT_EQ(CPU_MarketName(), "Intel(R) Core(TM) i7-9750H CPU @ 2.60GHz");
  setBrand("  Name\x01with control  ");
  EXPECT_EQ(CPU_MarketName(), "unknown");
  setBrand("");
  EXPECT_EQ(CPU_MarketName(), "");
}

TEST_F(FakeProcessor, LeavesBeyondTheProcessorsRangeAreRefused) {
  leaves[0] = {1, 0, 0, 0};
  try {
    CPU_SerialNumber(); // leaf 3
    FAIL() << "leaf 3 accepted";
  } catch (const EZYRCpuIdError &e) {
    EXPECT_EQ(e.Message(), "CPUID: execution level not supported");
  }
  // Only the highest extended leaf counts for extended leaves.
  leaves[0x80000000u] = {0x80000001u, 0, 0, 0};
  EXPECT_NO_THROW(CPU_ExtendedFeatureSet());
  EXPECT_THROW(CPU_MarketName(), EZYRCpuIdError);
  leaves[0x80000000u] = {0, 0, 0, 0}; // no extended leaves at all
  EXPECT_THROW(CPU_ExtendedFeatureSet(), EZYRCpuIdError);
  EXPECT_NO_THROW(CPU_Signature());
}

TEST(CPUFeatureNames, TableAndEnumerationAgree) {
  EXPECT_EQ(CPUFeatureNames.size(), 32u);
  EXPECT_STREQ(CPUFeatureNames[cpuft_fpu], "Floating Point Unit");
  EXPECT_STREQ(CPUFeatureNames[cpuft_sepamd], "Fast system calls (AMD only)");
  EXPECT_STREQ(CPUFeatureNames[cpuft_reserved2], "reserved");
  EXPECT_STREQ(CPUFeatureNames[cpuft_3dnow], "3DNow! instructions available");
  EXPECT_EQ(int(cpuft_3dnow), 31);
}

TEST(CPUHost, ReportsTheRunningProcessor) {
  EXPECT_GE(CPU_Count(), 1);
  EXPECT_FALSE(CPU_FDIVBugPresent());
  // No interval: the rate divides by zero.
  EXPECT_THROW(CPU_Speed(0), EZeroDivide);
  try {
    CPU_Speed(0);
  } catch (const EMathError &e) {
    EXPECT_EQ(e.Message(), "Floating point division by zero");
  }
#if defined(__x86_64__)
  ASSERT_TRUE(CPU_IDSupport());
  EXPECT_EQ(CPU_VendorString().size(), 12u);
  EXPECT_TRUE(CPU_FeatureSet().Contains(cpuft_tsc));
  EXPECT_GT(CPU_Speed(5), 0.0f);
#else
  if (!CPU_IDSupport()) {
    try {
      CPU_Signature();
      FAIL() << "no CPUID, yet a signature";
    } catch (const EZYRCpuIdError &e) {
      EXPECT_EQ(e.Message(), "Cannot acquire CPU information (CPUID not supported)");
    }
  }
#endif
}

#if defined(__x86_64__)
// The rate agrees with the counter read around a sleep of the test's own,
// and the calling thread leaves with the scheduling and nice value it came
// with (whether or not the system let the measurement raise them).
TEST(CPUHost, SpeedMeasuresTheCounterAndRestoresThePriority) {
  float speed = 0, reference = 0;
  int policyBefore = -1, policyAfter = -1, niceBefore = 0, niceAfter = 0;
  sched_param paramBefore{}, paramAfter{};
  // In a thread of its own, with a nice value the test can set back.
  std::thread([&] {
    const id_t tid = id_t(gettid());
    setpriority(PRIO_PROCESS, tid, 5);
    niceBefore = getpriority(PRIO_PROCESS, tid);
    pthread_getschedparam(pthread_self(), &policyBefore, &paramBefore);
    speed = CPU_Speed(20);
    pthread_getschedparam(pthread_self(), &policyAfter, &paramAfter);
    niceAfter = getpriority(PRIO_PROCESS, tid);
    // The counter read between two reads of the time, taken again when the
    // system interrupted the thread in between (a busy machine may, for
    // milliseconds): the narrowest of at most 1000 tries, which ends at the
    // first within a few microseconds, so each end is known that closely
    // however long the thread waits for a processor.
    using Clock = std::chrono::steady_clock;
    const auto together = [] {
      std::pair<Clock::time_point, uint64_t> best;
      Clock::duration narrowest = Clock::duration::max();
      for (int i = 0; i < 1000 && narrowest >= std::chrono::microseconds(5); ++i) {
        const auto a = Clock::now();
        const uint64_t c = __rdtsc();
        const auto b = Clock::now();
        if (b - a < narrowest) {
          narrowest = b - a;
          best = {a + (b - a) / 2, c};
        }
      }
      return best;
    };
    const auto [t0, c0] = together();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto [t1, c1] = together();
    reference =
        float(double(c1 - c0) / std::chrono::duration<double, std::micro>(t1 - t0).count());
  }).join();
  EXPECT_EQ(niceBefore, 5);
  EXPECT_EQ(policyAfter, policyBefore);
  EXPECT_EQ(paramAfter.sched_priority, paramBefore.sched_priority);
  EXPECT_EQ(niceAfter, niceBefore);
  EXPECT_GT(reference, 0.0f);
  EXPECT_NEAR(speed, reference, 0.1 * reference);
}
#endif
