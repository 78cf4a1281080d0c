// The regular-expression search: the first line is the expression, the
// rest the text searched, from every start position with a match.
#include "base/ZYR_stringl_grep.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const auto parts = fuzz::SplitLines(Data, Size, 2);
  TGrep g(nullptr);
  g.SetStopOnError(false);
  for (const bool ignoreCase : {false, true}) {
    g.SetIgnoreCase(ignoreCase);
    g.SetRegExp(parts[0]);
    int32_t pos = 0;
    g.SetSearchStartPos(1);
    for (int k = 0; k < 8 && g.MatchString(parts[1], pos); ++k)
      g.SetSearchStartPos(std::max(g.MatchEndPos(), pos) + 1);
  }
  return 0;
}
