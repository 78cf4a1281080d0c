// The matrix's XML element, read from a text file.
#include "fuzz/fuzz_support.h"
#include "numerics/ZYR_matrix.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static fuzz::ScratchFile file("matrix_xml");
  fuzz::WithTextFile(file, Data, Size, [](TextFile &f) {
    TMatrix m(nullptr);
    while (m.ReadFromOpenXMLFile(f, "")) {
    }
  });
  return 0;
}
