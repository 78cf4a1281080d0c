// The stream helpers that read text: lines in every line-end mode,
// reading up to a delimiter or a list of tags, the search for one tag, and
// extracting and replacing elements. The first line holds the names and
// marks they look for (blank-separated), the rest is the stream.
#include "base/ZYR_streams.h"
#include "fuzz/fuzz_support.h"
#include "platform/ZYP_SysUtils.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const auto parts = fuzz::SplitLines(Data, Size, 2);
  std::vector<std::string> words;
  for (size_t from = 0; from < parts[0].size() && words.size() < 4;) {
    const size_t blank = std::min(parts[0].find(' ', from), parts[0].size());
    words.push_back(parts[0].substr(from, blank - from));
    from = blank + 1;
  }
  words.resize(4);
  const std::string &body = parts[1];
  const auto *bytes = reinterpret_cast<const uint8_t *>(body.data());

  for (int32_t mode = 0; mode <= 5; ++mode) {
    auto s = fuzz::MemoryStream(bytes, body.size());
    bool atEnd = false;
    while (!atEnd)
      (void)ReadLnStream(*s, atEnd, mode);
  }
  {
    auto s = fuzz::MemoryStream(bytes, body.size());
    int32_t status = 0;
    do
      (void)ReadStreamUntil(*s, words[0], status);
    while (status == 0 && !words[0].empty());
  }
  {
    auto s = fuzz::MemoryStream(bytes, body.size());
    int32_t index = 0;
    do
      (void)ReadStreamUntilTagList(*s, {words[0], words[1], std::string()}, index);
    while (index >= 0);
  }
  {
    auto s = fuzz::MemoryStream(bytes, body.size());
    std::string attributes, content;
    while (ScanStreamForXMLTag(*s, words[0], attributes, content)) {
    }
  }
  {
    auto s = fuzz::MemoryStream(bytes, body.size());
    TMemoryStream dest;
    TStringList names;
    names.Add(words[0]);
    names.Add(words[1]);
    (void)ExtractFromStream(*s, dest, names);
  }
  {
    auto s = fuzz::MemoryStream(bytes, body.size());
    TMemoryStream dest;
    int32_t n = 0;
    SearchAndReplace(*s, dest, words[2], words[3], true, 0, n, "x",
                     [](const std::string &found, std::string &repl) { repl = found + found; });
    auto s2 = fuzz::MemoryStream(bytes, body.size());
    SearchAndReplace(*s2, dest, words[2], words[3], false, 3, n, "y", nullptr);
  }
  {
    auto s = fuzz::MemoryStream(bytes, body.size());
    (void)CountLinesInStream(*s);
    s->SetPosition(0);
    (void)StreamAsString(*s);
  }
  return 0;
}
