// Entity and URL decoding, and the other readers of HTML and URL texts.
#include "base/ZYR_htmlsupport.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const std::string text = fuzz::Text(Data, Size);
  (void)ResolveHTMLEntities(text);
  (void)HTMLEntityToAnsi(text);
  (void)URLDecode(text);
  (void)ExtractHTTPPath(text);
  bool inTag = false;
  (void)CountWordsHTML(text, true, inTag);
  return 0;
}
