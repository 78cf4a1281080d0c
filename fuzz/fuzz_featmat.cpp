// The feature matrix's text file.
#include "base/ZYR_dstruct_featmat.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  // Static, so one scratch file is made once and reused by every run.
  static fuzz::ScratchFile file("featmat");
  TFeatureMatrix m(nullptr);
  (void)m.Load(file.Put(Data, Size));
  // Reads at most 20 features by 20 objects, with indices from 1 up to the loaded counts.
  for (int32_t fx = 1; fx <= std::min(m.NFeatures(), 20); ++fx)
    for (int32_t o = 1; o <= std::min(m.NObjects(), 20); ++o) {
      try {
        (void)m.FeatVal(fx, o);
      } catch (const EZYRError &) {
        // an undefined feature, as documented
      }
    }
  return 0;
}
