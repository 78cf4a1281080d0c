#include "base/ZYR_streams.h"

#include "base/ZYR_streams_p.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

std::string restOfStream(TStream &s) {
  const int64_t left = s.Size() - s.Position();
  std::string b(size_t(left > 0 ? left : 0), '\0');
  if (!b.empty())
    b.resize(size_t(s.Read(&b[0], int64_t(b.size()))));
  return b;
}

bool nameChar(char c) { return c != '>' && c != '/' && static_cast<unsigned char>(c) > ' '; }

// Tag name at b[i] (i just after '<'), lower-cased Latin-1.
std::string tagNameAt(const std::string &b, size_t i) {
  size_t j = i;
  while (j < b.size() && nameChar(b[j]))
    ++j;
  return streamio::LowerLatin1(b.substr(i, j - i));
}

// Index just past the '>' of the tag that starts at b[lt]; npos if none.
size_t tagEnd(const std::string &b, size_t lt) {
  const size_t gt = b.find('>', lt);
  return gt == std::string::npos ? gt : gt + 1;
}

// Finds Needle in Hay from pos; Needle already lower-cased when ignoreCase.
size_t findMark(const std::string &hay, const std::string &lowHay, const std::string &needle,
                bool ignoreCase, size_t pos) {
  return ignoreCase ? lowHay.find(needle, pos) : hay.find(needle, pos);
}

} // namespace

int32_t ExtractFromStream(TStream &Source, TMemoryStream &Dest, const TStringList &Names) {
  std::vector<std::string> wanted;
  for (int i = 0; i < Names.Count(); ++i)
    wanted.push_back(streamio::LowerLatin1(Utf8ToLatin1(Names[i])));
  const std::string b = restOfStream(Source);
  int32_t copied = 0;
  size_t i = 0;
  while ((i = b.find('<', i)) != std::string::npos) {
    const std::string name = tagNameAt(b, i + 1);
    const size_t end = tagEnd(b, i);
    if (end == std::string::npos)
      break;
    bool listed = false;
    for (const std::string &w : wanted)
      listed = listed || (!w.empty() && w == name);
    if (!listed) {
      i = i + 1;
      continue;
    }
    size_t stop = std::string::npos;
    if (b[end - 2] == '/') {
      stop = end; // an empty element
    } else {
      int depth = 1;
      size_t k = end;
      while (depth > 0 && (k = b.find('<', k)) != std::string::npos) {
        const bool closing = k + 1 < b.size() && b[k + 1] == '/';
        const size_t kEnd = tagEnd(b, k);
        if (kEnd == std::string::npos)
          break;
        if (tagNameAt(b, k + (closing ? 2 : 1)) == name && b[kEnd - 2] != '/')
          depth += closing ? -1 : 1;
        k = kEnd;
      }
      if (depth == 0)
        stop = k;
    }
    if (stop == std::string::npos) {
      i = end;
      continue;
    }
    Dest.WriteBuffer(b.data() + i, int64_t(stop - i));
    ++copied;
    i = stop;
  }
  return copied;
}

void SearchAndReplace(TMemoryStream &Source, TMemoryStream &Dest, const std::string &StartMark,
                      const std::string &EndMark, bool IgnoreCase, int32_t MaxCount,
                      int32_t &NumReplaced, const std::string &DefaultText,
                      const TReplaceTextProc &Proc) {
  NumReplaced = 0;
  Source.SetPosition(0);
  const std::string b = restOfStream(Source);
  const std::string low = IgnoreCase ? streamio::LowerLatin1(b) : std::string();
  auto mark = [&](const std::string &m) {
    const std::string l = Utf8ToLatin1(m);
    return IgnoreCase ? streamio::LowerLatin1(l) : l;
  };
  const std::string start = mark(StartMark), stop = mark(EndMark);
  std::string out;
  out.reserve(b.size());
  size_t i = 0;
  while (!start.empty() && (MaxCount <= 0 || NumReplaced < MaxCount)) {
    const size_t s = findMark(b, low, start, IgnoreCase, i);
    if (s == std::string::npos)
      break;
    const size_t inner = s + start.size();
    size_t e = inner, after = inner;
    if (!stop.empty()) {
      e = findMark(b, low, stop, IgnoreCase, inner);
      if (e == std::string::npos)
        break; // an open region stays as it is
      after = e + stop.size();
    }
    std::string repl = DefaultText;
    if (Proc)
      Proc(Latin1ToUtf8(b.substr(inner, e - inner)), repl);
    out.append(b, i, s - i);
    out += Utf8ToLatin1(repl);
    ++NumReplaced;
    i = after;
  }
  out.append(b, i, std::string::npos);
  Dest.Clear();
  Dest.WriteBuffer(out.data(), int64_t(out.size()));
  Dest.SetPosition(0);
}

} // namespace zyr
