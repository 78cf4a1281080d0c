// Chemical identifiers given as text: CAS registry numbers (the whole input
// and each line) and compressed chemical names, both ways. A CAS number
// read must be written back as a text that reads to the same number, and a
// name without characters of code 128 or more must come back from
// compression in its lower-case form.
#include <algorithm>
#include <cstdlib>

#include "chem/ZYR_CData.h"
#include "fuzz/fuzz_support.h"
#include "platform/ZYP_SysUtils.h"

using namespace zyr;

namespace {

void casNumber(const std::string &Text) {
  int32_t nr = -1;
  if (!ConvertStrToCASNr(Text, nr))
    return;
  int32_t back = -1;
  if (!CheckCASNr(nr) || !ConvertStrToCASNr(FormatCASNr(nr), back) || back != nr)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const std::string text = fuzz::Text(Data, Size);
  casNumber(text);
  for (size_t from = 0; from <= text.size();) {
    const size_t lf = std::min(text.find('\n', from), text.size());
    casNumber(text.substr(from, lf - from));
    from = lf + 1;
  }
  const std::string packed = CompressChemName(text);
  (void)DeCompressChemName(text);
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
  if (plain && DeCompressChemName(packed) != LowerCase(text))
    std::abort();
  if (packed.size() > text.size())
    std::abort();
  return 0;
}
