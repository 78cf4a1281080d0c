#include "base/ZYR_streams.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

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

// The names looked for, each with a number; names are lower-cased Latin-1.
class TNameTable {
public:
  explicit TNameTable(const TStringList &Names) {
    for (int i = 0; i < Names.Count(); ++i) {
      const std::string w = streamio::LowerLatin1(Utf8ToLatin1(Names[i]));
      if (!w.empty() && FIds.emplace(w, int32_t(FIds.size())).second)
        FLongest = std::max(FLongest, w.size());
    }
  }
  int32_t Count() const { return int32_t(FIds.size()); }
  // The number of the tag name at b[i] (i just after "<" or "</"); -1 when
  // it is none of them. At most one byte more than the longest name is
  // looked at, so a long run of name bytes costs nothing per tag.
  int32_t IdAt(const std::string &b, size_t i) const {
    size_t j = i;
    while (j < b.size() && j - i <= FLongest && nameChar(b[j]))
      ++j;
    const auto it = FIds.find(streamio::LowerLatin1(b.substr(i, j - i)));
    return it == FIds.end() ? -1 : it->second;
  }

private:
  std::unordered_map<std::string, int32_t> FIds;
  size_t FLongest = 0;
};

// The matching closing tag of each listed element, found in one pass.
//
// From the end of any tag, the search for a closing tag steps from tag to
// tag: the next "<", then past its ">". Whatever tag it starts from, after
// one step it is on the chain of tags that this stepping makes from the
// start of the text (a "<" inside another tag's text shares that tag's
// ">"). Along the chain, each listed name is a sequence of opening (+1) and
// closing (-1) tags; the closing tag of an element is the first point where
// the running count drops below its start, found for every position of the
// sequence from right to left.
class TElementMatcher {
public:
  TElementMatcher(const std::string &b, const TNameTable &Names) : FEvents(size_t(Names.Count())) {
    size_t k = 0;
    while ((k = b.find('<', k)) != std::string::npos) {
      const size_t gt = b.find('>', k);
      if (gt == std::string::npos)
        break; // the search for a closing tag ends here too
      const bool closing = k + 1 < b.size() && b[k + 1] == '/';
      const int32_t id = Names.IdAt(b, k + (closing ? 2 : 1));
      if (id >= 0 && b[gt - 1] != '/')
        FEvents[size_t(id)].push_back({FChain.size(), closing});
      FChain.push_back({k, gt + 1});
      k = gt + 1;
    }
    for (auto &events : FEvents) {
      // drop[e]: the first event t >= e at which the count, 1 before e,
      // reaches 0; none when it never does.
      std::vector<size_t> &drop = FDrop.emplace_back(events.size(), kNone);
      for (size_t e = events.size(); e-- > 0;) {
        if (events[e].closing) {
          drop[e] = e;
        } else if (e + 1 < events.size() && drop[e + 1] != kNone && drop[e + 1] + 1 < events.size()) {
          drop[e] = drop[drop[e + 1] + 1];
        }
      }
    }
  }

  // Where the element of name Id whose opening tag ends at OpenEnd ends:
  // just past its closing tag; npos when it is not closed.
  size_t ElementEnd(int32_t Id, size_t OpenEnd) const {
    const auto first = std::lower_bound(FChain.begin(), FChain.end(), OpenEnd,
                                        [](const Tag &t, size_t pos) { return t.lt < pos; });
    const size_t j0 = size_t(first - FChain.begin());
    const std::vector<Event> &events = FEvents[size_t(Id)];
    const auto e0 = std::lower_bound(events.begin(), events.end(), j0,
                                     [](const Event &e, size_t j) { return e.chainIx < j; });
    if (e0 == events.end())
      return std::string::npos;
    const size_t t = FDrop[size_t(Id)][size_t(e0 - events.begin())];
    return t == kNone ? std::string::npos : FChain[events[t].chainIx].end;
  }

private:
  static constexpr size_t kNone = size_t(-1);
  struct Tag {
    size_t lt, end; // the "<" and just past the ">"
  };
  struct Event {
    size_t chainIx;
    bool closing;
  };
  std::vector<Tag> FChain;
  std::vector<std::vector<Event>> FEvents; // per name, in chain order
  std::vector<std::vector<size_t>> FDrop;  // per name, parallel to FEvents
};

// Finds Needle in Hay from pos; Needle already lower-cased when ignoreCase.
size_t findMark(const std::string &hay, const std::string &lowHay, const std::string &needle,
                bool ignoreCase, size_t pos) {
  return ignoreCase ? lowHay.find(needle, pos) : hay.find(needle, pos);
}

} // namespace

int32_t ExtractFromStream(TStream &Source, TMemoryStream &Dest, const TStringList &Names) {
  const TNameTable names(Names);
  const std::string b = restOfStream(Source);
  const TElementMatcher matcher(b, names);
  int32_t copied = 0;
  size_t i = 0;
  size_t gt = std::string::npos; // the first ">" at or after i, once looked for
  while ((i = b.find('<', i)) != std::string::npos) {
    if (gt == std::string::npos || gt < i)
      gt = b.find('>', i);
    if (gt == std::string::npos)
      break;
    const size_t end = gt + 1;
    const int32_t id = names.IdAt(b, i + 1);
    if (id < 0) {
      i = i + 1;
      continue;
    }
    const size_t stop = b[end - 2] == '/' ? end // an empty element
                                          : matcher.ElementEnd(id, end);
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
