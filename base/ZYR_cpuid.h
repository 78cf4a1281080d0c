// Processor identification: what the processor reports through CPUID
// (vendor, signature fields, feature bits, brand text, serial number), the
// number of processors, the historic division-flaw test and the clock rate
// measured with the time-stamp counter.
//
// On processors other than x86 there is no CPUID: CPU_IDSupport is false and
// the routines that query a leaf raise EZYRCpuIdError, unless a query has
// been installed with SetCPUIDQuery.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_System.h"

namespace zyr {

class ZYRCORE_EXPORT EZYRCpuIdError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRCpuIdError() override;
};

// The 32 bits of the feature word (EDX of leaf 1), bit 0 first.
enum TCPUFeatures : uint8_t {
  cpuft_fpu,
  cpuft_vme,
  cpuft_de,
  cpuft_pse,
  cpuft_tsc,
  cpuft_msr,
  cpuft_pae,
  cpuft_mce,
  cpuft_cx8,
  cpuft_apic,
  cpuft_sepamd,
  cpuft_sep,
  cpuft_mtrr,
  cpuft_pge,
  cpuft_mca,
  cpuft_cmov,
  cpuft_pat,
  cpuft_pse36,
  cpuft_serial,
  cpuft_clflush,
  cpuft_reserved1,
  cpuft_dts,
  cpuft_acpi,
  cpuft_mmx,
  cpuft_xsr,
  cpuft_simd,
  cpuft_simd2,
  cpuft_ss,
  cpuft_reserved2,
  cpuft_tm,
  cpuft_ia64,
  cpuft_3dnow
};
using TCPUFeatureSet = TSet<TCPUFeatures>;

// Descriptions of the feature bits, indexed by TCPUFeatures.
ZYRCORE_EXPORT extern const std::array<const char *, 32> CPUFeatureNames;

// The registers of one CPUID leaf, in the order EAX, EBX, ECX, EDX.
struct TCPUIDRegisters {
  uint32_t EAX = 0;
  uint32_t EBX = 0;
  uint32_t ECX = 0;
  uint32_t EDX = 0;
};
// Answers one leaf (sub-leaf 0) as the instruction would.
using TCPUIDQuery = std::function<TCPUIDRegisters(uint32_t Leaf)>;
// Replaces the instruction by Query for every later call, so that the
// decoding can be checked against the answers of any processor; an empty
// Query restores the instruction.
ZYRCORE_EXPORT void SetCPUIDQuery(TCPUIDQuery Query);

// True when CPUID can be executed (always on x86-64) or a query is installed.
ZYRCORE_EXPORT bool CPU_IDSupport();
// Processors online, as the operating system reports them.
ZYRCORE_EXPORT int32_t CPU_Count();
// The 12 characters of EBX, EDX and ECX of leaf 0.
ZYRCORE_EXPORT std::string CPU_VendorString();
ZYRCORE_EXPORT uint32_t CPU_Signature();
ZYRCORE_EXPORT TCPUFeatureSet CPU_FeatureSet();
// EDX of leaf $80000001 in the same bit positions.
ZYRCORE_EXPORT TCPUFeatureSet CPU_ExtendedFeatureSet();
ZYRCORE_EXPORT uint8_t CPU_BrandID();
// Fields of the signature: stepping bits 0..3, model 4..7, family 8..11,
// type 12..13, extended model 16..19, extended family 20..27.
ZYRCORE_EXPORT uint8_t CPU_Stepping();
ZYRCORE_EXPORT uint8_t CPU_Model();
ZYRCORE_EXPORT uint8_t CPU_Family();
ZYRCORE_EXPORT uint8_t CPU_Type();
ZYRCORE_EXPORT bool CPU_OverDrive();
ZYRCORE_EXPORT uint8_t CPU_ExModel();
ZYRCORE_EXPORT uint8_t CPU_ExFamily();
// 24 upper-case hexadecimal digits: EAX of leaf 1, EDX and ECX of leaf 3.
ZYRCORE_EXPORT std::string CPU_SerialNumber();
// The brand text of leaves $80000002..$80000004 without leading and trailing
// characters of codes up to 32; "unknown" when a control character remains.
ZYRCORE_EXPORT std::string CPU_MarketName();
// True when 4195835 / 3145727 * 3145727 - 4195835 is not exactly 0 in
// double precision.
ZYRCORE_EXPORT bool CPU_FDIVBugPresent();
// Clock rate of the time-stamp counter in MHz, measured by busy-waiting
// over Interval milliseconds with the calling thread at the highest
// priority the system grants (restored afterwards); 0 without a time-stamp
// counter. Interval 0 raises EZeroDivide.
ZYRCORE_EXPORT float CPU_Speed(uint32_t Interval);

} // namespace zyr
