#include "base/ZYR_cpuid.h"

#include <cerrno>
#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "platform/ZYP_MathErrors.h"
#include "platform/ZYP_SysUtils.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define ZYR_HAVE_CPUID 1
#else
#define ZYR_HAVE_CPUID 0
#endif

namespace zyr {

EZYRCpuIdError::~EZYRCpuIdError() = default;

const std::array<const char *, 32> CPUFeatureNames{
    "Floating Point Unit",
    "V86 Mode Extensions",
    "Debug Extensions - I/O breakpoints supported",
    "Page Size Extensions (4 MB pages supported)",
    "Time Stamp Counter and RDTSC instruction are available",
    "Model Specific Registers",
    "Physical Address Extensions (36-bit address, 2MB pages)",
    "Machine Check Exception supported",
    "Compare Exchange Eight Byte instruction available",
    "Local APIC present (multiprocessor operation support)",
    "Fast system calls (AMD only)",
    "Fast system calls",
    "Memory Type Range Registers",
    "Page Global Enable",
    "Machine Check Architecture",
    "Conditional MOVe instructions",
    "Page Attribute Table",
    "36 bit Page Size Extensions",
    "Processor Serial Number",
    "Cache Flush",
    "reserved",
    "Debug Trace Store",
    "ACPI support",
    "MultiMedia Extensions",
    "FXSAVE and FXRSTOR instructions",
    "SSE instructions",
    "SSE2 (WNI) instructions",
    "self snoop",
    "reserved",
    "Automatic clock control",
    "IA64 instructions",
    "3DNow! instructions available"};

namespace {

TCPUIDQuery &installedQuery() {
  static TCPUIDQuery q;
  return q;
}

TCPUIDRegisters executeLeaf(uint32_t Leaf) {
  if (installedQuery())
    return installedQuery()(Leaf);
  TCPUIDRegisters r;
#if ZYR_HAVE_CPUID
  __cpuid_count(Leaf, 0, r.EAX, r.EBX, r.ECX, r.EDX);
#else
  (void)Leaf;
#endif
  return r;
}

// One leaf after checking that the processor offers it. A standard leaf
// must not exceed the highest standard leaf, an extended one ($80000000 and
// above) the highest extended leaf: processors answer an unsupported leaf
// with the registers of another one, which would pass for data.
TCPUIDRegisters queryLeaf(uint32_t Leaf) {
  if (!CPU_IDSupport())
    throw EZYRCpuIdError("Cannot acquire CPU information (CPUID not supported)");
  constexpr uint32_t ExtendedBase = 0x80000000u;
  bool ok;
  if (Leaf >= ExtendedBase) {
    const uint32_t maxExt = executeLeaf(ExtendedBase).EAX;
    ok = maxExt >= ExtendedBase && Leaf <= maxExt;
  } else {
    ok = Leaf <= executeLeaf(0).EAX;
  }
  if (!ok)
    throw EZYRCpuIdError("CPUID: execution level not supported");
  return executeLeaf(Leaf);
}

// Four characters of a register, low byte first.
void appendChars(std::string &s, uint32_t reg) {
  for (int i = 0; i < 4; ++i)
    s += char((reg >> (8 * i)) & 0xFF);
}

uint8_t signatureBits(int shift, uint32_t mask) {
  return uint8_t((CPU_Signature() >> shift) & mask);
}

} // namespace

void SetCPUIDQuery(TCPUIDQuery Query) { installedQuery() = std::move(Query); }

bool CPU_IDSupport() {
  if (installedQuery())
    return true;
#if defined(__x86_64__)
  return true; // every x86-64 processor has CPUID
#elif defined(__i386__)
  return __get_cpuid_max(0, nullptr) != 0; // toggles the ID bit of EFLAGS
#else
  return false;
#endif
}

int32_t CPU_Count() {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? int32_t(n) : 1;
}

std::string CPU_VendorString() {
  const auto r = queryLeaf(0);
  std::string s;
  appendChars(s, r.EBX);
  appendChars(s, r.EDX);
  appendChars(s, r.ECX);
  return Latin1ToUtf8(s);
}

uint32_t CPU_Signature() { return queryLeaf(1).EAX; }

TCPUFeatureSet CPU_FeatureSet() { return TCPUFeatureSet::FromBits(queryLeaf(1).EDX); }

TCPUFeatureSet CPU_ExtendedFeatureSet() {
  return TCPUFeatureSet::FromBits(queryLeaf(0x80000001u).EDX);
}

uint8_t CPU_BrandID() { return uint8_t(queryLeaf(1).EBX & 0xFF); }
uint8_t CPU_Stepping() { return signatureBits(0, 0xF); }
uint8_t CPU_Model() { return signatureBits(4, 0xF); }
uint8_t CPU_Family() { return signatureBits(8, 0xF); }
uint8_t CPU_Type() { return signatureBits(12, 0x3); }
bool CPU_OverDrive() { return CPU_Type() == 1; }
uint8_t CPU_ExModel() { return signatureBits(16, 0xF); }
uint8_t CPU_ExFamily() { return signatureBits(20, 0xFF); }

std::string CPU_SerialNumber() {
  const uint32_t sig = queryLeaf(1).EAX;
  const auto r3 = queryLeaf(3);
  return FormatHexDigits(sig, 8) + FormatHexDigits(r3.EDX, 8) + FormatHexDigits(r3.ECX, 8);
}

std::string CPU_MarketName() {
  std::string s;
  for (uint32_t leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf) {
    const auto r = queryLeaf(leaf);
    appendChars(s, r.EAX);
    appendChars(s, r.EBX);
    appendChars(s, r.ECX);
    appendChars(s, r.EDX);
  }
  size_t b = 0, e = s.size();
  while (b < e && uint8_t(s[b]) <= 32)
    ++b;
  while (e > b && uint8_t(s[e - 1]) <= 32)
    --e;
  s = s.substr(b, e - b);
  for (char c : s)
    if (uint8_t(c) < 32)
      return "unknown";
  return Latin1ToUtf8(s);
}

bool CPU_FDIVBugPresent() {
  // volatile: computed by the processor at run time, not by the compiler.
  volatile double x = 4195835.0;
  volatile double y = 3145727.0;
  const double q = x / y;
  volatile double r = q * y;
  return r - x != 0.0;
}

namespace {

// Raises the calling thread to the highest priority the system grants while
// it lives: real-time (first in, first out, the top priority) where that is
// allowed, else the most favourable nice value, else nothing. Restores
// what was there on leaving. Without the privilege every change fails and
// nothing is reported: the measurement then runs at normal priority.
class TopPriority {
public:
  TopPriority() {
    const pthread_t self = pthread_self();
    FSavedSched = pthread_getschedparam(self, &FPolicy, &FParam) == 0;
    if (FSavedSched) {
      sched_param top{};
      top.sched_priority = sched_get_priority_max(SCHED_FIFO);
      if (pthread_setschedparam(self, SCHED_FIFO, &top) == 0) {
        FRaisedSched = true;
        return;
      }
    }
    // setpriority with a thread id acts on that thread alone on Linux.
    FTid = id_t(gettid());
    errno = 0;
    FNice = getpriority(PRIO_PROCESS, FTid);
    if (errno == 0 && FNice > -20)
      FRaisedNice = setpriority(PRIO_PROCESS, FTid, -20) == 0;
  }
  ~TopPriority() {
    if (FRaisedSched)
      pthread_setschedparam(pthread_self(), FPolicy, &FParam);
    if (FRaisedNice)
      setpriority(PRIO_PROCESS, FTid, FNice);
  }
  TopPriority(const TopPriority &) = delete;
  TopPriority &operator=(const TopPriority &) = delete;

private:
  int FPolicy = SCHED_OTHER;
  sched_param FParam{};
  bool FSavedSched = false, FRaisedSched = false, FRaisedNice = false;
  id_t FTid = 0;
  int FNice = 0;
};

} // namespace

float CPU_Speed(uint32_t Interval) {
  // Counts per microsecond over Interval milliseconds: no interval, no rate.
  if (Interval == 0)
    throw EZeroDivide("Floating point division by zero");
#if ZYR_HAVE_CPUID
  using Clock = std::chrono::steady_clock;
  TopPriority raised;
  // From the start of a millisecond tick, busy-waiting, to the tick
  // Interval milliseconds later. The time is read beside the counter at
  // both ends, so a thread that the system interrupts between the two
  // reads (at normal priority it may be) still divides by the time that
  // passed, not by the time it meant to wait.
  const auto tick = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
  };
  const auto first = tick();
  while (tick() == first) {
  }
  const auto t0 = Clock::now();
  const uint64_t c0 = __rdtsc();
  const auto end = t0 + std::chrono::milliseconds(Interval);
  while (Clock::now() < end) {
  }
  const uint64_t c1 = __rdtsc();
  const auto t1 = Clock::now();
  const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
  return float(double(c1 - c0) / us);
#else
  return 0.0f;
#endif
}

} // namespace zyr
