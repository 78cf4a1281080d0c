// The ASC header reader, from a stream and from a file.
#include "base/ZYR_filesys_asc.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static fuzz::ScratchFile file("asc_header");
  std::string comment;
  int32_t nc = 0, nr = 0;
  bool f1, f2, f3, f4;
  auto s = fuzz::MemoryStream(Data, Size);
  (void)ReadHeaderOfASC(*s, comment, nc, nr, f1, f2, f3, f4);
  (void)ReadHeaderOfASC(file.Put(Data, Size), comment, nc, nr, f1, f2, f3, f4);
  return 0;
}
