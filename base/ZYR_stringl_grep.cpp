#include "base/ZYR_stringl_grep.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/ZYR_stringl_numfmt.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

EZYRStringlError::~EZYRStringlError() = default;

namespace {

const char *const kGrepMessages[] = {"no errors",
                                     "reg.exp. must not start with $, *, ?, or +",
                                     "circumflex not allowed here",
                                     "no character allowed after end of line",
                                     "empty set",
                                     "circumflex has to be quoted in set",
                                     "mismatch of set brackets",
                                     "minus not allowed here",
                                     "mismatch of group brackets",
                                     "*, ?, + have to be applied to groups or sets only",
                                     "reg.exp. has more than 64 tokens",
                                     "literal string has more than 255 characters",
                                     "set member with a code above 255"};
constexpr int32_t kLastErrorCode = 12;

std::string grepMessage(int32_t code) {
  return code >= 0 && code <= kLastErrorCode ? kGrepMessages[code] : "";
}

// The code points of a UTF-8 text; a byte that starts no valid sequence is the
// Latin-1 character of its value. starts (when given) receives the byte offset
// of every character and, last, the length of the text.
std::u32string decodeText(const std::string &s, std::vector<int32_t> *starts) {
  std::u32string r;
  r.reserve(s.size());
  if (starts) {
    starts->clear();
    starts->reserve(s.size() + 1);
  }
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp = (unsigned char)s[i];
    const size_t len = cp < 0x80 ? 1 : Utf8CharAt(s, i, cp);
    if (starts)
      starts->push_back(int32_t(i));
    r.push_back(cp);
    i += len;
  }
  if (starts)
    starts->push_back(int32_t(s.size()));
  return r;
}

std::string encodeText(const std::u32string &s) {
  std::string r;
  for (char32_t c : s)
    r += Utf8Encode(c);
  return r;
}

// Replaces every "\#hh" whose backslash is not itself preceded by a backslash
// with the character of code hh.
void expandHexEscapes(std::u32string &e) {
  size_t i = 0;
  for (;;) {
    size_t j = i;
    while (j + 1 < e.size() && !(e[j] == '\\' && e[j + 1] == '#'))
      ++j;
    if (j + 1 >= e.size())
      return;
    if (j > 0 && e[j - 1] == '\\') {
      i = j + 2;
      continue;
    }
    const size_t digits = std::min<size_t>(2, e.size() - (j + 2));
    int pos = 1;
    const uint32_t code = ScanHexInString(encodeText(e.substr(j + 2, digits)), pos) & 0xFF;
    e.replace(j, 2 + digits, 1, char32_t(code));
    i = j + 1;
  }
}

// The parser of an expression into tokens (a state machine, one character at
// a time, stopping at the first error).
class TGrepCompiler {
public:
  TGrepCompiler(TRegExp &Tokens, int32_t &Count) : FTok(Tokens), FCount(Count) {}
  int32_t Run(const std::u32string &e);

private:
  enum TState { S0, S1, S2, S3, S4, S5, S6, S7 };
  TGrepToken &cur() { return FTok[size_t(FCount - 1)]; }
  bool newToken(TGrepTokenAct a, int32_t n);
  void newString(char32_t c) {
    if (newToken(taNormal, 0))
      rawAppend(c);
  }
  void newSet();
  // Appends c to the current token, whatever its kind.
  void rawAppend(char32_t c);
  // Appends c to the current string token, or starts one.
  void append(char32_t c) {
    if (cur().Action != taNormal && !newToken(taNormal, 0))
      return;
    rawAppend(c);
  }
  void member(char32_t c);
  void quantify(TState s, TGrepTokenAct k);
  char32_t escaped() {
    // A backslash at the very end stands for itself.
    return FPos < FExpr->size() ? (*FExpr)[FPos++] : char32_t('\\');
  }
  void outside(TState &s, char32_t c);
  void inSet(TState &s, char32_t c);

  TRegExp &FTok;
  int32_t &FCount;
  const std::u32string *FExpr = nullptr;
  size_t FPos = 0;
  int32_t FErr = 0;
  bool FNegated = false;
  bool FHavePrev = false;
  char32_t FPrev = 0;
};

bool TGrepCompiler::newToken(TGrepTokenAct a, int32_t n) {
  if (FCount >= MaxGrepTokens) {
    FErr = 10;
    return false;
  }
  ++FCount;
  TGrepToken &t = cur();
  t = TGrepToken();
  t.Action = a;
  t.NumChars = n;
  return true;
}

void TGrepCompiler::newSet() {
  if (!newToken(taSet, -1))
    return;
  cur().Params.fill(' ');
  FNegated = false;
  FHavePrev = false;
}

void TGrepCompiler::rawAppend(char32_t c) {
  TGrepToken &t = cur();
  if (t.NumChars >= MaxGrepLiteral) {
    FErr = 11;
    return;
  }
  t.Params[size_t(++t.NumChars)] = c;
}

void TGrepCompiler::member(char32_t c) {
  if (c > 255) {
    FErr = 12;
    return;
  }
  cur().Params[c] = '*';
  FPrev = c;
  FHavePrev = true;
}

void TGrepCompiler::quantify(TState s, TGrepTokenAct k) {
  TGrepToken &t = cur();
  if (s == S4) { // a closed set
    if (t.Action == taSet)
      t.Action = k;
    else
      FErr = 9;
  } else if (s == S6) { // a group; quantifying "()" leaves the empty string
    if (t.Action != taNormal)
      FErr = 9;
    else if (t.NumChars > 0)
      t.Action = k;
  } else if (t.Action == taNormal) {
    if (t.NumChars > 1) { // only the last character repeats: "ab*"
      const char32_t last = t.Params[size_t(t.NumChars)];
      --t.NumChars;
      if (newToken(k, 1))
        cur().Params[1] = last;
    } else if (t.NumChars == 1) {
      t.Action = k;
    }
  } else if (t.Action == taAnyByte) {
    t.Action = k;
    t.NumChars = 0;
  } else if (t.Action == taSet) {
    t.Action = k;
    t.NumChars = -1;
  } else {
    FErr = 9;
  }
}

// States S0, S1, S4, S6 and S7.
void TGrepCompiler::outside(TState &s, char32_t c) {
  if (s == S7) {
    FErr = 3;
    return;
  }
  switch (c) {
  case '$':
    if (s == S0)
      FErr = 1;
    else if (newToken(taEol, 0))
      s = S7;
    break;
  case '(':
    if (s == S6 || newToken(taNormal, 0)) // a group after a group continues it
      s = S5;
    break;
  case ')': FErr = 8; break;
  case '*':
  case '+':
  case '?':
    if (s == S0)
      FErr = 1;
    else
      quantify(s, c == '*' ? taMult0 : c == '+' ? taMult1 : taOpti);
    break;
  case '.':
    newToken(taAnyByte, 0);
    s = S1;
    break;
  case '[':
    newSet();
    s = S2;
    break;
  case '\\':
    if (s == S1) {
      append(escaped());
    } else {
      newString(escaped());
      s = S1;
    }
    break;
  case ']': FErr = 6; break;
  case '^':
    if (s == S0) {
      newToken(taBol, 0);
      s = S1;
    } else {
      FErr = 2;
    }
    break;
  default:
    if (c == '-' && s == S4) {
      FErr = 7;
    } else if (s == S1) {
      append(c);
    } else {
      newString(c);
      s = S1;
    }
  }
}

// States S2 and S3.
void TGrepCompiler::inSet(TState &s, char32_t c) {
  const bool first = s == S2;
  s = S3;
  if (c == '\\') {
    member(escaped());
  } else if (c == '-') {
    if (first) {
      FErr = 7;
      return;
    }
    if (FPos >= FExpr->size()) // the expression ends inside the set
      return;
    if (!FHavePrev) { // "[^-x]": no member to start the range from
      FErr = 7;
      return;
    }
    const char32_t to = (*FExpr)[FPos++];
    const char32_t lo = std::min(FPrev, to), hi = std::max(FPrev, to);
    if (hi > 255) {
      FErr = 12;
      return;
    }
    for (char32_t m = lo; m <= hi; ++m)
      cur().Params[m] = '*';
    FPrev = to;
  } else if (c == ']') {
    if (first) {
      FErr = 4;
      return;
    }
    if (FNegated) {
      TGrepToken &t = cur();
      for (char32_t &p : t.Params)
        p = p == '*' ? ' ' : '*';
      t.MembersAbove255 = true;
    }
    s = S4;
  } else if (c == '^') {
    if (first)
      FNegated = true;
    else
      FErr = 5;
  } else {
    member(c);
  }
}

int32_t TGrepCompiler::Run(const std::u32string &e) {
  FExpr = &e;
  FPos = 0;
  FErr = 0;
  TState s = S0;
  while (FPos < e.size() && FErr == 0) {
    const char32_t c = e[FPos++];
    switch (s) {
    case S2:
    case S3: inSet(s, c); break;
    case S5:
      if (c == ')')
        s = S6;
      else if (c == '\\')
        rawAppend(escaped());
      else if (c == '^')
        FErr = 2;
      else
        rawAppend(c);
      break;
    default: outside(s, c);
    }
  }
  return FErr;
}

// The search: M(p, k) tells whether tokens k..n match from character position
// p (1..L+1). Repetitions try the shortest choice first. Every branching
// state that failed is remembered, so no state is explored twice and the
// work stays polynomial however the expression nests its repetitions.
// C is the character type of the text: char32_t, or unsigned char for a text
// of ASCII characters only, which is searched in place.
template <typename C> class TGrepMatcher {
public:
  TGrepMatcher(const TRegExp &Tokens, int32_t Count, const C *Text, int32_t Length)
      : FTok(Tokens), FN(Count), FS(Text), FL(Length), FValid(size_t(Count) + 1, 0),
        FFailed(size_t(Count) + 1) {}
  bool Match(int32_t p, int32_t k);
  int32_t ValidFrom(int32_t k) const { return FValid[size_t(k)]; }
  int32_t EndPos() const { return FEnd; }

private:
  const TGrepToken &tok(int32_t k) const { return FTok[size_t(k - 1)]; }
  // Whether the string of t (possibly empty) occurs at p.
  bool stringAt(const TGrepToken &t, int32_t p) const;
  // Length of the unit of repetition k at p (1 for a character, n for a
  // string), or -1 when it does not occur there.
  int32_t occurs(int32_t k, int32_t p) const;
  bool member(const TGrepToken &t, char32_t c) const {
    return c < 256 ? t.Params[c] == '*' : t.MembersAbove255;
  }
  // The chain of a repetition: M(q, k + 1) for q = p and each end of the
  // repeated units that follow on from p.
  bool chain(int32_t p, int32_t k);
  bool failed(int32_t k, int32_t p) const {
    const auto &b = FFailed[size_t(k)];
    return !b.empty() && (b[size_t(p) >> 6] >> (p & 63) & 1u);
  }
  void setFailed(int32_t k, int32_t p) {
    auto &b = FFailed[size_t(k)];
    if (b.empty())
      b.assign((size_t(FL) + 2 + 63) / 64, 0);
    b[size_t(p) >> 6] |= uint64_t(1) << (p & 63);
  }
  // End of the last whole occurrence of token k's unit from p on (p - 1 when
  // none).
  int32_t lastOccurrenceEnd(int32_t k, int32_t p) const;

  const TRegExp &FTok;
  int32_t FN;
  const C *FS;
  int32_t FL;
  std::vector<int32_t> FValid;
  std::vector<std::vector<uint64_t>> FFailed; // per token, bit p: known to fail
  int32_t FEnd = 0;
};

template <typename C> bool TGrepMatcher<C>::stringAt(const TGrepToken &t, int32_t p) const {
  const int32_t n = t.NumChars;
  if (p + n - 1 > FL)
    return false;
  for (int32_t i = 0; i < n; ++i)
    if (FS[size_t(p - 1 + i)] != t.Params[size_t(i + 1)])
      return false;
  return true;
}

template <typename C> int32_t TGrepMatcher<C>::occurs(int32_t k, int32_t p) const {
  const TGrepToken &t = tok(k);
  if (t.NumChars > 0)
    return stringAt(t, p) ? t.NumChars : -1;
  if (p > FL)
    return -1;
  return t.NumChars == 0 || member(t, FS[size_t(p - 1)]) ? 1 : -1;
}

template <typename C> int32_t TGrepMatcher<C>::lastOccurrenceEnd(int32_t k, int32_t p) const {
  if (tok(k).NumChars == 0)
    return FL;
  int32_t len;
  while ((len = occurs(k, p)) > 0)
    p += len;
  return p - 1;
}

template <typename C> bool TGrepMatcher<C>::chain(int32_t p, int32_t k) {
  int32_t q = p, len;
  while (!failed(k, q)) {
    if (Match(q, k + 1))
      return true;
    if ((len = occurs(k, q)) < 0)
      break;
    q += len;
  }
  // Every state of the chain from p to q fails.
  const int32_t unit = std::max(tok(k).NumChars, 1);
  for (int32_t r = p; r <= q; r += unit)
    setFailed(k, r);
  return false;
}

template <typename C> bool TGrepMatcher<C>::Match(int32_t p, int32_t k) {
  const TGrepToken &t = tok(k);
  const bool last = k == FN;
  int32_t len = 0;
  switch (t.Action) {
  case taNormal:
  case taAnyByte:
  case taSet:
    len = t.Action == taNormal ? t.NumChars : 1;
    if (t.Action == taNormal ? !stringAt(t, p)
                             : p > FL || (t.Action == taSet && !member(t, FS[size_t(p - 1)])))
      return false;
    FValid[size_t(k)] = p;
    if (last) {
      FEnd = p + len - 1;
      return true;
    }
    return Match(p + len, k + 1);
  case taEol:
    if (p != FL + 1 || !last)
      return false;
    FValid[size_t(k)] = p;
    FEnd = FL;
    return true;
  case taBol:
    if (p != 1)
      return false;
    FValid[size_t(k)] = p;
    if (last) {
      FEnd = 1;
      return true;
    }
    return Match(1, k + 1);
  case taMult0:
  case taMult1:
    if (t.Action == taMult1 && (len = occurs(k, p)) < 0)
      return false;
    FValid[size_t(k)] = p;
    if (last) {
      FEnd = lastOccurrenceEnd(k, p);
      return true;
    }
    return chain(p + len, k);
  case taOpti:
    len = occurs(k, p);
    FValid[size_t(k)] = p;
    if (last) {
      FEnd = len > 0 ? p + len - 1 : p - 1;
      return true;
    }
    if (failed(k, p))
      return false;
    if (Match(p, k + 1) || (len >= 0 && Match(p + len, k + 1)))
      return true;
    setFailed(k, p);
    return false;
  }
  return false;
}

struct TGrepResult {
  bool Found = false;
  std::vector<int32_t> ValidFrom; // per token, character positions
  int32_t End = 0;
};

// Tries M(p, 1) from the character position First on (only there when the
// expression starts with "^"), the last try being at L.
template <typename C>
TGrepResult searchText(const TRegExp &Tokens, int32_t Count, const C *Text, int32_t L,
                       int32_t First) {
  TGrepMatcher<C> m(Tokens, Count, Text, L);
  const TGrepToken &t1 = Tokens[0];
  const bool anchored = t1.Action == taBol;
  // A first literal can only match where its first character stands.
  const bool skip = t1.Action == taNormal && t1.NumChars > 0;
  TGrepResult r;
  int32_t p = First;
  do {
    if (skip) {
      while (p <= L && char32_t(Text[p - 1]) != t1.Params[1])
        ++p;
      if (p > L)
        break;
    }
    r.Found = m.Match(p, 1);
    ++p;
  } while (!r.Found && !anchored && p <= L);
  if (r.Found) {
    for (int32_t k = 0; k <= Count; ++k)
      r.ValidFrom.push_back(m.ValidFrom(k));
    r.End = m.EndPos();
  }
  return r;
}

} // namespace

TGrep::TGrep(TComponent *AOwner) : TNonVisualComponent(AOwner) {}

TGrep::~TGrep() = default;

void TGrep::SetRegExp(const std::string &Value) {
  FRegExpStr = Value;
  CompileRegExp(Value);
  if (FStopOnError && FError > 0)
    RaiseError<EZYRStringlError>(this, "error in regular expression - " + grepMessage(FError));
}

void TGrep::SetIgnoreCase(bool Value) {
  FIgnoreCase = Value;
  CompileRegExp(FRegExpStr);
}

TGrepToken TGrep::GetRegExpToken(int32_t regix) const {
  regix = std::clamp(regix, 1, std::max(FLengRegExp, 1));
  return FregExp[size_t(regix - 1)];
}

int32_t TGrep::CompileRegExp(const std::string &Expression) {
  FError = 0;
  std::u32string e = decodeText(Expression, nullptr);
  if (FIgnoreCase)
    for (char32_t &c : e)
      c = LowerLatin1Char(c);
  expandHexEscapes(e);
  FLengRegExp = 0;
  for (TGrepToken &t : FregExp)
    t = TGrepToken();
  FError = TGrepCompiler(FregExp, FLengRegExp).Run(e);
  return FError;
}

bool TGrep::MatchString(const std::string &Instring, int32_t &MatchPos) {
  MatchPos = 0;
  FMatchStartPos = 0;
  FMatchEndPos = 0;
  for (TGrepToken &t : FregExp)
    t.ValidFrom = 0;
  // Positions are 32-bit: longer texts cannot be searched.
  if (FLengRegExp == 0 || FError != 0 || Instring.size() > size_t(INT32_MAX) - 2)
    return false;
  const int32_t byteLen = int32_t(Instring.size());
  if (FLengRegExp == 1 && FregExp[0].Action == taMult0) {
    if (byteLen > 0 && byteLen < FSrcStartPos)
      return false;
    MatchPos = FMatchStartPos = FregExp[0].ValidFrom = 1;
    FMatchEndPos = byteLen;
    return true;
  }

  const int32_t from = std::max(FSrcStartPos, 1);
  if (from > byteLen + 1)
    return false;
  const bool ascii =
      std::all_of(Instring.begin(), Instring.end(), [](char c) { return (unsigned char)c < 0x80; });
  TGrepResult r;
  std::vector<int32_t> starts; // byte offset of each character, then the length
  int32_t L = byteLen;
  if (ascii) { // character positions are byte positions
    std::string lowered;
    if (FIgnoreCase) {
      lowered = Instring;
      for (char &c : lowered)
        c = char(LowerLatin1Char((unsigned char)c));
    }
    const std::string &text = FIgnoreCase ? lowered : Instring;
    r = searchText(FregExp, FLengRegExp, reinterpret_cast<const unsigned char *>(text.data()), L,
                   from);
  } else {
    std::u32string text = decodeText(Instring, &starts);
    if (FIgnoreCase)
      for (char32_t &c : text)
        c = LowerLatin1Char(c);
    L = int32_t(text.size());
    // The first character that starts at or after the byte SearchStartPos.
    const int32_t first =
        int32_t(std::lower_bound(starts.begin(), starts.end(), from - 1) - starts.begin()) + 1;
    r = searchText(FregExp, FLengRegExp, text.data(), L, first);
  }
  if (!r.Found)
    return false;

  // Character positions to byte positions.
  auto startByte = [&](int32_t cp) { return ascii ? cp : starts[size_t(cp - 1)] + 1; };
  auto endByte = [&](int32_t cp) {
    cp = std::clamp(cp, 0, L);
    return ascii ? cp : starts[size_t(cp)];
  };
  for (int32_t k = 1; k <= FLengRegExp; ++k)
    FregExp[size_t(k - 1)].ValidFrom = startByte(r.ValidFrom[size_t(k)]);
  MatchPos = FMatchStartPos = FregExp[0].ValidFrom;
  FMatchEndPos = endByte(r.End);
  return true;
}

void TGrep::PrintRegExp(const std::string &FName) const {
  static const char *const kNames[] = {"taNormal", "taAnyByte", "taEol",   "taBol",
                                       "taSet",    "taMult0",   "taMult1", "taOpti"};
  auto members = [](const TGrepToken &t) {
    std::string r;
    for (unsigned c = 0; c < 256; ++c)
      if (t.Params[c] == '*')
        r += Latin1CharToUtf8((unsigned char)c);
    return r;
  };
  auto chars = [](const TGrepToken &t) {
    std::string r;
    for (int32_t i = 1; i <= t.NumChars; ++i)
      r += Utf8Encode(t.Params[size_t(i)]);
    return r;
  };
  TextFile f(FName);
  f.Rewrite();
  for (int32_t k = 0; k < FLengRegExp; ++k) {
    const TGrepToken &t = FregExp[size_t(k)];
    std::string label = std::string(kNames[t.Action]) + ": ";
    std::string line = std::string(11 - std::min<size_t>(11, label.size()), ' ') + label;
    switch (t.Action) {
    case taNormal: line += chars(t); break;
    case taSet: line += members(t); break;
    case taMult0:
    case taMult1:
    case taOpti:
      if (t.NumChars < 0)
        line += "(set) " + members(t);
      else if (t.NumChars > 0)
        line += "(string) " + chars(t);
      else
        line += "(anychar) ";
      break;
    default: break;
    }
    f.WriteLn(line);
  }
  f.WriteLn(grepMessage(FError));
  f.Close();
}

} // namespace zyr
