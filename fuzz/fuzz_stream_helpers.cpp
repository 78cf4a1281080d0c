// The stream helpers that read text: lines in every line-end mode,
// reading up to a delimiter or a list of tags, the search for one tag, and
// extracting and replacing elements. The first byte picks the reader (its
// value modulo 8: the six line-end modes count as one), the rest of the
// first line holds the names and marks they look for (blank-separated),
// and the rest is the stream. One reader per input keeps a run fast enough
// for millions of inputs under the sanitizers.
#include "base/ZYR_streams.h"
#include "fuzz/fuzz_support.h"
#include "platform/ZYP_SysUtils.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size == 0)
    return 0;
  const int reader = Data[0] % 8;
  const auto parts = fuzz::SplitLines(Data + 1, Size - 1, 2);
  std::vector<std::string> words;
  for (size_t from = 0; from < parts[0].size() && words.size() < 4;) {
    const size_t blank = std::min(parts[0].find(' ', from), parts[0].size());
    words.push_back(parts[0].substr(from, blank - from));
    from = blank + 1;
  }
  words.resize(4);
  const std::string &body = parts[1];
  const auto *bytes = reinterpret_cast<const uint8_t *>(body.data());

  switch (reader) {
  case 0:
    for (int32_t mode = 0; mode <= 5; ++mode) {
      auto s = fuzz::MemoryStream(bytes, body.size());
      bool atEnd = false;
      while (!atEnd)
        (void)ReadLnStream(*s, atEnd, mode);
    }
    break;
  case 1: {
    auto s = fuzz::MemoryStream(bytes, body.size());
    int32_t status = 0;
    do
      (void)ReadStreamUntil(*s, words[0], status);
    while (status == 0 && !words[0].empty());
    break;
  }
  case 2: {
    auto s = fuzz::MemoryStream(bytes, body.size());
    int32_t index = 0;
    do
      (void)ReadStreamUntilTagList(*s, {words[0], words[1], std::string()}, index);
    while (index >= 0);
    break;
  }
  case 3: {
    auto s = fuzz::MemoryStream(bytes, body.size());
    std::string attributes, content;
    while (ScanStreamForXMLTag(*s, words[0], attributes, content)) {
    }
    break;
  }
  case 4: {
    auto s = fuzz::MemoryStream(bytes, body.size());
    TMemoryStream dest;
    TStringList names;
    names.Add(words[0]);
    names.Add(words[1]);
    (void)ExtractFromStream(*s, dest, names);
    break;
  }
  case 5: {
    auto s = fuzz::MemoryStream(bytes, body.size());
    TMemoryStream dest;
    int32_t n = 0;
    SearchAndReplace(*s, dest, words[2], words[3], true, 0, n, "x",
                     [](const std::string &found, std::string &repl) { repl = found + found; });
    break;
  }
  case 6: {
    auto s = fuzz::MemoryStream(bytes, body.size());
    TMemoryStream dest;
    int32_t n = 0;
    SearchAndReplace(*s, dest, words[2], words[3], false, 3, n, "y", nullptr);
    break;
  }
  default: {
    auto s = fuzz::MemoryStream(bytes, body.size());
    (void)CountLinesInStream(*s);
    s->SetPosition(0);
    (void)StreamAsString(*s);
    break;
  }
  }
  return 0;
}
