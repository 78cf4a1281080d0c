// ASC data files loaded into a data table.
#include "fuzz/fuzz_support.h"
#include "numerics/ZYR_datatable.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static fuzz::ScratchFile file("asc_data");
  TDataTable t(nullptr);
  try {
    (void)t.ReadFromASCFile(file.Put(Data, Size));
  } catch (const EConvertError &) {
    // a malformed variable-type line, as documented
  }
  for (int32_t r = 1; r <= std::min(t.NrOfRows(), 20); ++r)
    (void)t.GetRowName(r);
  return 0;
}
