/*
 * Implements the header's UTF-8 text routines on top of a few private helpers: byte access,
 * character boundaries taken from Utf8CharAt, Latin-1 aware case mapping that keeps byte
 * positions, and a one-pass replace. Case-insensitive search and replace lower both the text and
 * the pattern with lowerL1, find matches in the lowered copy and copy bytes from the original,
 * which works only because lowering never changes lengths. The word routines share the writable
 * WordSeps table, and the set routines build a CharSet from the set text on each call. Both
 * Tokenize overloads run through one template splitter that takes a predicate deciding whether a
 * delimiter match splits. Returned positions are 1-based byte offsets, with 0 where nothing is
 * found.
 */
#include "base/ZYR_stringl_text.h"

#include <algorithm>

#include "platform/ZYP_SysUtils.h"
#include <cmath>

namespace zyr {

namespace {

// The string is built with an explicit length of 26 so that its leading NUL byte counts as a
// character instead of ending the literal.
std::bitset<256> initialWordSeps() {
  std::bitset<256> s;
  for (unsigned char c : std::string("\0\n\r \"#%'()*+,-./:;<=>[\\]{}", 26))
    s.set(c);
  return s;
}

// UTF-8 form of a character argument (see the header for the rules).
std::string charText(char32_t c) {
  // A negative char converted to char32_t is sign-extended into 0xFFFFFF80..0xFFFFFFFF, so only
  // those values take this path, and the mask recovers the original byte.
  if (c >= 0xFFFFFF80u) // a negative plain char: one byte of a UTF-8 text
    return std::string(1, char(c & 0xFF));
  return Utf8Encode(c);
}

// Reads the byte as unsigned so that comparisons with values such as 0xC3 hold whether plain char
// is signed or not.
inline unsigned char byteAt(const std::string &s, size_t i) { return (unsigned char)s[i]; }

// Byte offsets at which the characters of s start.
std::vector<size_t> charStarts(const std::string &s) {
  // Each step advances by what Utf8CharAt returns for the character at i, which gives
  // ReverseString and ExtractWordFromString boundaries that never split a character.
  std::vector<size_t> starts;
  char32_t cp;
  for (size_t i = 0; i < s.size(); i += Utf8CharAt(s, i, cp))
    starts.push_back(i);
  return starts;
}

// Counts characters, not bytes; the fill and cut routines measure widths with it.
size_t charCount(const std::string &s) {
  size_t n = 0;
  char32_t cp;
  for (size_t i = 0; i < s.size(); i += Utf8CharAt(s, i, cp))
    ++n;
  return n;
}

// The first n characters of s (all of s when it has fewer).
std::string firstChars(const std::string &s, size_t n) {
  size_t i = 0;
  char32_t cp;
  // The loop also stops at the end of s, so firstChars("abc", 5) gives "abc".
  for (size_t k = 0; k < n && i < s.size(); ++k)
    i += Utf8CharAt(s, i, cp);
  return s.substr(0, i);
}

// Case conversion of ASCII and Latin-1 letters. The Latin-1 letters are all
// two bytes in UTF-8 (C3 80..C3 BE), and upper and lower case differ only in
// the second byte, so the conversion keeps every byte position.
// t is the second byte of C3 xx, the Latin-1 character 0xC0 | (t & 0x3F).
bool isUpperL1Tail(unsigned char t) {
  // For example, tail 0x84 gives 0xC0 | 0x04 = 0xC4; the range test rejects bytes that cannot
  // follow 0xC3.
  const char32_t c = 0xC0 | (t & 0x3Fu);
  return t >= 0x80 && t <= 0xBF && LowerLatin1Char(c) != c;
}
bool isLowerL1Tail(unsigned char t) {
  const char32_t c = 0xC0 | (t & 0x3Fu);
  return t >= 0x80 && t <= 0xBF && UpperLatin1Char(c) != c;
}

// Only bytes 'A'..'Z' and the second byte of a C3 pair change, each by a fixed 32, so the result
// keeps the input's length and byte positions; NumberedPos, CountStringInString and
// ReplaceStringInString rely on this to map matches back to the original.
std::string lowerL1(std::string s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = byteAt(s, i);
    if (b >= 'A' && b <= 'Z')
      s[i] = char(b + 32);
    else if (b == 0xC3 && i + 1 < s.size() && isUpperL1Tail(byteAt(s, i + 1))) {
      // Adding 0x20 moves an upper tail to its lower partner; ++i skips the tail that was just
      // handled.
      s[i + 1] = char(byteAt(s, i + 1) + 0x20);
      ++i;
    }
  }
  return s;
}

// Mirror of lowerL1, with the same length and position guarantee.
std::string upperL1(std::string s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = byteAt(s, i);
    if (b >= 'a' && b <= 'z')
      s[i] = char(b - 32);
    else if (b == 0xC3 && i + 1 < s.size() && isLowerL1Tail(byteAt(s, i + 1))) {
      s[i + 1] = char(byteAt(s, i + 1) - 0x20);
      ++i;
    }
  }
  return s;
}

bool startsWith(const std::string &s, const std::string &p) {
  return s.size() >= p.size() && s.compare(0, p.size(), p) == 0;
}

bool endsWith(const std::string &s, const std::string &p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// Non-overlapping left-to-right replacement, in one pass: every occurrence of
// from found in lookup (s itself, or a form of s with the same byte
// positions) is replaced in s by to; the other bytes are copied from s.
std::string replaceFound(const std::string &s, const std::string &lookup, const std::string &from,
                         const std::string &to) {
  // An empty pattern would match at every position without advancing, so the text is returned
  // unchanged.
  if (from.empty())
    return s;
  std::string r;
  r.reserve(s.size());
  size_t p = 0;
  // Each search resumes after the previous match in lookup, so matches never overlap and text from
  // to, which exists only in r, is never searched; replaceAll("aXbX", "X", "yy") gives "ayybyy".
  for (size_t q; (q = lookup.find(from, p)) != std::string::npos; p = q + from.size()) {
    r.append(s, p, q - p);
    r += to;
  }
  // Copies whatever follows the last match, or all of s when nothing matched.
  r.append(s, p, std::string::npos);
  return r;
}

std::string replaceAll(const std::string &s, const std::string &from, const std::string &to) {
  return replaceFound(s, s, from, to);
}

// Codes above 255 are never separators, so only the table is consulted.
bool isWordSep(char32_t cp) { return cp < 256 && WordSeps.test(cp); }

// Set text of StringContains with its abbreviations expanded, as a table of
// the codes 0..255 and a list of the characters above 255.
struct CharSet {
  std::bitset<256> low;
  std::vector<char32_t> high;
  // A code below 256 takes one bit test; higher codes are searched linearly in high, which may
  // hold duplicates.
  bool contains(char32_t c) const {
    return c < 256 ? low.test(c) : std::find(high.begin(), high.end(), c) != high.end();
  }
};

// A fresh set is built on every call from StringContains or StringContainsOtherThan.
CharSet makeCharSet(std::string set) {
  std::string ctl, up;
  for (int c = 0; c < 32; ++c)
    ctl += char(c);
  for (int c = 128; c < 256; ++c)
    up += charText(char32_t(c));
  const std::pair<const char *, std::string> abbrevs[] = {{"//dig", "0123456789"},
                                                          {"//lc", "abcdefghijklmnopqrstuvwxyz"},
                                                          {"//uc", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                          {"//31dwn", ctl},
                                                          {"//128up", up}};
  // No expansion contains a "/", so each pass removes abbreviations for good.
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto &a : abbrevs) {
      if (set.find(a.first) != std::string::npos) {
        set = replaceAll(set, a.first, a.second);
        changed = true;
      }
    }
  }
  CharSet cs;
  char32_t cp;
  for (size_t i = 0; i < set.size(); i += Utf8CharAt(set, i, cp)) {
    // The for-increment runs only after the body, so the body decodes the character at i itself to
    // obtain cp.
    Utf8CharAt(set, i, cp);
    if (cp < 256)
      cs.low.set(cp);
    else
      cs.high.push_back(cp);
  }
  return cs;
}

// Zero-pads to two digits; longer numbers are not cut, so 65535 hours shows in full.
std::string twoDigits(unsigned v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Blank-pads to two places instead of zero-padding.
std::string width2(unsigned v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? " " + s : s;
}

} // namespace

// Set once during static initialization; callers may change bits later, which changes CountWords
// and ExtractWordFromString.
std::bitset<256> WordSeps = initialWordSeps();

// ---- trimming and filling ---------------------------------------------------

std::string StripLTBlanks(const std::string &text) {
  // For "  ab  ", a is 2 and b is 3, giving "ab".
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos)
    return std::string();
  const size_t b = text.find_last_not_of(' ');
  return text.substr(a, b - a + 1);
}

std::string StripLeadingBlanks(const std::string &text) {
  size_t a = 0;
  // The bound a + 1 < size stops at the last character, so "   " keeps " " and the empty text
  // stays empty.
  while (a + 1 < text.size() && text[a] == ' ')
    ++a;
  return text.substr(a);
}

std::string StripTrailingBlanks(const std::string &text) {
  size_t n = text.size();
  // n > 1 keeps at least one character.
  while (n > 1 && text[n - 1] == ' ')
    --n;
  return text.substr(0, n);
}

std::string StripLeadingChars(char32_t c, const std::string &text) {
  const std::string seq = charText(c);
  size_t a = 0;
  // At the end of text, compare sees an empty remainder, which differs from seq, so the loop stops
  // there.
  while (text.compare(a, seq.size(), seq) == 0)
    a += seq.size();
  return text.substr(a);
}

std::string StripTrailingChars(char32_t c, const std::string &text) {
  const std::string seq = charText(c);
  std::string s = text;
  // The first character stays: at least one character is left before it.
  while (s.size() > seq.size() && endsWith(s, seq))
    s.resize(s.size() - seq.size());
  return s;
}

std::string EnsureLeadingChar(char32_t c, const std::string &text) {
  const std::string seq = charText(c);
  if (text.empty() || startsWith(text, seq))
    return text;
  return seq + text;
}

std::string EnsureTrailingChar(char32_t c, const std::string &text) {
  const std::string seq = charText(c);
  if (text.empty() || endsWith(text, seq))
    return text;
  return text + seq;
}

std::string EnsureTrailingBkSlash(const std::string &text) {
  return EnsureTrailingChar('\\', text);
}

std::string LeftString(const std::string &text, int width) {
  // A negative width becomes 0, and since n >= 0 the result is then firstChars(text, 0), the empty
  // text.
  const size_t w = size_t(std::clamp(width, 0, 255));
  const size_t n = charCount(text);
  // Cutting counts characters, so a multi-byte character is never split.
  if (n >= w)
    return firstChars(text, w);
  return text + std::string(w - n, ' ');
}

std::string RightString(const std::string &text, int width) {
  const size_t w = size_t(std::clamp(width, 0, 255));
  const size_t n = charCount(text);
  if (n >= w)
    return firstChars(text, w);
  return std::string(w - n, ' ') + text;
}

std::string CenterString(const std::string &text, int width) {
  const size_t w = size_t(std::clamp(width, 0, 255));
  const size_t n = charCount(text);
  if (n >= w)
    return firstChars(text, w);
  // "ab" in width 5 gives front = 3 / 2 = 1 and 2 blanks behind, so " ab  ".
  const size_t front = (w - n) / 2;
  return std::string(front, ' ') + text + std::string(w - n - front, ' ');
}

std::string SortableNumericString(const std::string &text, char32_t c, int column) {
  // "12.5" with '.' and column 5: q is 2, p is 3, and two blanks give "  12.5" with the point at
  // byte 5. An absent c puts column blanks in front.
  const std::string s = StripLTBlanks(text);
  const size_t q = s.find(charText(c));
  const long long p = q == std::string::npos ? 0 : (long long)q + 1;
  if (p < column)
    return std::string(size_t(column - p), ' ') + s;
  return s;
}

std::string AbbrevString(const std::string &text, int length) {
  // "abcdef" with length 5 gives "abc.."; a negative length, or a length of 0..2 with a longer
  // text, gives "..".
  if (length < 0 || charCount(text) > size_t(length))
    return firstChars(text, size_t(std::max(length - 2, 0))) + "..";
  return text;
}

std::string MultiChar(char32_t c, int count) {
  const std::string seq = charText(c);
  std::string s;
  // A count below 1 still gives one copy, so MultiChar('-', 0) is "-".
  for (int k = std::clamp(count, 1, 255); k > 0; --k)
    s += seq;
  return s;
}

// ---- searching and counting -------------------------------------------------

int NumberedPos(const std::string &sub, const std::string &text, int start, bool ignoreCase,
                int n) {
  if (sub.empty() || n < 1)
    return 0;
  // Lower case keeps every byte position (see lowerL1).
  const std::string s = ignoreCase ? lowerL1(sub) : sub;
  const std::string t = ignoreCase ? lowerL1(text) : text;
  // Converts start to a 0-based offset, with 0 and negative starts treated as 1.
  size_t p = size_t(std::max(start, 1) - 1);
  if (p >= t.size())
    return 0;
  for (int k = 1;; ++k) {
    const size_t q = t.find(s, p);
    if (q == std::string::npos)
      return 0;
    // "ab" in "abab" from 1 with n = 2: the first match is at 0, p moves to 2, the second match is
    // at 2, and the result is 3.
    if (k == n)
      return int(q + 1);
    p = q + s.size();
  }
}

int PosLast(const std::string &sub, const std::string &text) {
  if (sub.empty())
    return 0;
  int last = 0;
  // The search is non-overlapping from the left: "aa" in "aaa" matches only at 1, so the result is
  // 1, not 2.
  for (size_t q, p = 0; (q = text.find(sub, p)) != std::string::npos; p = q + sub.size())
    last = int(q + 1);
  return last;
}

int CountStringInString(const std::string &sub, const std::string &text, bool caseSensitive) {
  if (sub.empty())
    return 0;
  const std::string s = caseSensitive ? sub : lowerL1(sub);
  const std::string t = caseSensitive ? text : lowerL1(text);
  int n = 0;
  // p jumps past each match, so "aa" in "aaaa" counts 2.
  for (size_t q, p = 0; (q = t.find(s, p)) != std::string::npos; p = q + s.size())
    ++n;
  return n;
}

int CountCharInString(char32_t c, const std::string &text, bool caseSensitive) {
  const std::string seq = charText(c);
  // Both sides are folded with upperL1; either direction keeps byte positions, so the count is the
  // same.
  const std::string s = caseSensitive ? seq : upperL1(seq);
  const std::string t = caseSensitive ? text : upperL1(text);
  int n = 0;
  for (size_t q, p = 0; (q = t.find(s, p)) != std::string::npos; p = q + s.size())
    ++n;
  return n;
}

int CountWords(const std::string &text) {
  int words = 0, run = 0;
  char32_t cp;
  // run counts characters since the last separator. "ab cd." gives 2, but "ab cd" gives 1 because
  // its last run has no separator after it.
  for (size_t i = 0; i < text.size(); i += Utf8CharAt(text, i, cp)) {
    Utf8CharAt(text, i, cp);
    if (isWordSep(cp)) {
      if (run >= 2)
        ++words;
      run = 0;
    } else {
      ++run;
    }
  }
  return words;
}

bool StringContains(const std::string &text, const std::string &set) {
  // Returns true at the first character in the set; an empty text gives false.
  const CharSet cs = makeCharSet(set);
  char32_t cp;
  for (size_t i = 0; i < text.size(); i += Utf8CharAt(text, i, cp)) {
    Utf8CharAt(text, i, cp);
    if (cs.contains(cp))
      return true;
  }
  return false;
}

bool StringContainsOtherThan(const std::string &text, const std::string &set) {
  // Returns true at the first character outside the set; an empty text gives false.
  const CharSet cs = makeCharSet(set);
  char32_t cp;
  for (size_t i = 0; i < text.size(); i += Utf8CharAt(text, i, cp)) {
    Utf8CharAt(text, i, cp);
    if (!cs.contains(cp))
      return true;
  }
  return false;
}

bool TestAllChar(const std::string &text, char32_t c) {
  const std::string seq = charText(c);
  // A text whose size is not a multiple of c's byte form fails at once; otherwise each seq-sized
  // chunk from byte 0 must equal seq.
  if (text.empty() || text.size() % seq.size() != 0)
    return false;
  for (size_t i = 0; i < text.size(); i += seq.size())
    if (text.compare(i, seq.size(), seq) != 0)
      return false;
  return true;
}

int FindFirstNonBlank(const std::string &text) {
  const size_t p = text.find_first_not_of(' ');
  // Turns the 0-based find result into a 1-based position.
  return p == std::string::npos ? 0 : int(p + 1);
}

int FindFirstDigit(const std::string &text) {
  const size_t p = text.find_first_of("0123456789");
  return p == std::string::npos ? 0 : int(p + 1);
}

bool EqualAnsiStrings(const std::string &a, const std::string &b) {
  // The size check is only a shortcut: lowerL1 keeps lengths, so texts of different sizes could
  // not compare equal anyway.
  return a.size() == b.size() && lowerL1(a) == lowerL1(b);
}

// ---- replacing and converting -----------------------------------------------

std::string ReplaceCharInString(const std::string &text, char32_t oldChar, char32_t newChar) {
  // Characters are matched by their UTF-8 byte forms, so a multi-byte character is replaced as a
  // whole.
  return replaceAll(text, charText(oldChar), charText(newChar));
}

std::string ReplaceStringInString(const std::string &text, const std::string &oldSub,
                                  const std::string &newSub, bool ignoreCase) {
  // The search resumes after each occurrence, so inserted text is never
  // searched again; lower case keeps every byte position (see lowerL1).
  if (!ignoreCase)
    return replaceFound(text, text, oldSub, newSub);
  // Matches come from the lowered copy but bytes are copied from text, so unmatched parts keep
  // their case and newSub goes in as given.
  return replaceFound(text, lowerL1(text), lowerL1(oldSub), newSub);
}

std::string RemoveCharInString(const std::string &text, char32_t c) {
  return replaceAll(text, charText(c), std::string());
}

std::string RemoveMultiChars(const std::string &text, char32_t c) {
  const std::string seq = charText(c);
  std::string r;
  size_t i = 0;
  while (i < text.size()) {
    // A run of c is written once and then skipped entirely; other bytes are copied one at a time,
    // so "a--b-" with '-' gives "a-b-".
    if (text.compare(i, seq.size(), seq) == 0) {
      r += seq;
      while (text.compare(i, seq.size(), seq) == 0)
        i += seq.size();
    } else {
      r += text[i++];
    }
  }
  return r;
}

std::string RemoveControlChars(const std::string &text) {
  std::string r;
  // Every byte of a UTF-8 multi-byte sequence is 0x80 or above, so those characters pass through
  // intact.
  for (char c : text)
    if ((unsigned char)c >= 32)
      r += c;
  return r;
}

std::string ReduceStringToAZ09(const std::string &text) {
  std::string r;
  char32_t cp;
  for (size_t i = 0; i < text.size(); i += Utf8CharAt(text, i, cp)) {
    Utf8CharAt(text, i, cp);
    // Writes one '_' per character however many bytes it has; char(cp) is only used for ASCII
    // digits and letters.
    r += IsDigitLetter(cp) ? char(cp) : '_';
  }
  return r;
}

std::string ReduceStringToFN83CompliantChars(const std::string &text) {
  static const std::string extra = "!#$%&'()-.@^_`{}~";
  std::string r;
  char32_t cp;
  for (size_t i = 0; i < text.size(); i += Utf8CharAt(text, i, cp)) {
    Utf8CharAt(text, i, cp);
    // extra is only consulted below 128, so char(cp) never truncates a larger code into a false
    // match.
    const bool ok = IsDigitLetter(cp) || (cp < 128 && extra.find(char(cp)) != std::string::npos);
    r += ok ? char(cp) : '_';
  }
  return r;
}

std::string ReverseString(const std::string &text) {
  const std::vector<size_t> starts = charStarts(text);
  std::string r;
  r.reserve(text.size());
  // Walks the character starts backwards and copies whole characters, so "abc" gives "cba" and
  // multi-byte sequences keep their byte order.
  for (size_t k = starts.size(); k-- > 0;) {
    const size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    r.append(text, starts[k], end - starts[k]);
  }
  return r;
}

std::string ExpandDiphthongs(const std::string &text) {
  std::string r;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char b = byteAt(text, i);
    // t is 0 at the end of the text and matches no case, so a trailing lead byte is copied as it
    // is.
    const unsigned char t = i + 1 < n ? byteAt(text, i + 1) : 0;
    if (b == 0xC2 && t == 0xB5) { // micro sign
      r += 'u';
      ++i;
      continue;
    }
    if (b == 0xC3) {
      const char *lower = nullptr;
      char upper = 0;
      switch (t) {
      case 0xA4: lower = "ae"; break;
      case 0xB6: lower = "oe"; break;
      case 0xBC: lower = "ue"; break;
      case 0x9F: lower = "ss"; break;
      case 0x84: upper = 'A'; break;
      case 0x96: upper = 'O'; break;
      case 0x9C: upper = 'U'; break;
      default: break;
      }
      if (lower) {
        r += lower;
        ++i;
        continue;
      }
      if (upper) {
        // The byte after the pair chooses the case of the added letter: an upper umlaut before a
        // lower-case ASCII letter gives a form like "Ae", and before anything else, including the
        // end of the text, it gives "AE".
        const unsigned char next = i + 2 < n ? byteAt(text, i + 2) : 0;
        r += upper;
        r += (next >= 'a' && next <= 'z') ? 'e' : 'E';
        ++i;
        continue;
      }
    }
    r += char(b);
  }
  return r;
}

std::string CapitalizeString(const std::string &text) {
  std::string r = text;
  bool boundary = true;
  for (char &ch : r) {
    const unsigned char b = (unsigned char)ch;
    // Bytes above 127 count as letters, so the bytes of a multi-byte letter never open a new word;
    // only ASCII a-z is raised. In "3rd", '3' clears boundary, so 'r' stays lower case.
    const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b > 127;
    if (letter && boundary && b >= 'a' && b <= 'z')
      ch = char(b - 32);
    boundary = !(letter || (b >= '0' && b <= '9'));
  }
  return r;
}

std::string ChangeCase(const std::string &text) {
  std::string s = text;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = byteAt(s, i);
    if (b >= 'a' && b <= 'z') {
      s[i] = char(b - 32);
    } else if (b >= 'A' && b <= 'Z') {
      s[i] = char(b + 32);
    } else if (b == 0xC3 && i + 1 < s.size()) {
      // Both tests are needed because a tail may be neither upper nor lower case; s[++i] also
      // skips the tail that was handled.
      const unsigned char t = byteAt(s, i + 1);
      if (isUpperL1Tail(t))
        s[++i] = char(t + 0x20);
      else if (isLowerL1Tail(t))
        s[++i] = char(t - 0x20);
    }
  }
  return s;
}

// ---- character tests --------------------------------------------------------

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool IsLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDigitLetter(char32_t c) { return IsDigit(c) || IsLetter(c); }

bool IsHexChar(char32_t c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsUmlaut(char32_t c) {
  // Compares Latin-1 code points, not UTF-8 bytes.
  switch (c) {
  case 0xE4:
  case 0xF6:
  case 0xFC:
  case 0xC4:
  case 0xD6:
  case 0xDC:
  case 0xDF: return true;
  default: return false;
  }
}

bool IsAbbreviation(const std::string &text) {
  // "ABcd" gives longest 2 and lowerOrDigit 2, hence false; any other byte, including those above
  // 127, only ends a run.
  int lowerOrDigit = 0, run = 0, longest = 0;
  for (char ch : text) {
    const unsigned char b = (unsigned char)ch;
    if (b >= 'A' && b <= 'Z') {
      longest = std::max(longest, ++run);
      continue;
    }
    run = 0;
    if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9'))
      ++lowerOrDigit;
  }
  return longest > 1 && lowerOrDigit < longest;
}

// ---- extraction and splitting -----------------------------------------------

std::string ExtractWordFromString(const std::string &text, int pos) {
  int start, end;
  return ExtractWordFromString(text, pos, start, end);
}

std::string ExtractWordFromString(const std::string &text, int pos, int &start, int &end) {
  start = end = 0;
  // pos is checked against the byte length; a pos inside a multi-byte character selects that whole
  // character.
  if (pos < 1 || size_t(pos) > text.size())
    return std::string();
  const std::vector<size_t> starts = charStarts(text);
  std::vector<char32_t> codes(starts.size());
  for (size_t k = 0; k < starts.size(); ++k)
    Utf8CharAt(text, starts[k], codes[k]);
  // Character that holds the byte at pos.
  size_t k =
      size_t(std::upper_bound(starts.begin(), starts.end(), size_t(pos - 1)) - starts.begin()) - 1;
  size_t first = k, last = k;
  // "foo, bar" with pos 6 spreads from 'b' to "bar", with start 6 and end 8; a separator at pos
  // leaves first == last, giving that one character.
  if (!isWordSep(codes[k])) {
    while (first > 0 && !isWordSep(codes[first - 1]))
      --first;
    while (last + 1 < codes.size() && !isWordSep(codes[last + 1]))
      ++last;
  }
  const size_t a = starts[first];
  // b is the exclusive 0-based end and therefore also the 1-based position of the last byte, which
  // is why end takes it unchanged.
  const size_t b = last + 1 < starts.size() ? starts[last + 1] : text.size();
  start = int(a + 1);
  end = int(b);
  return text.substr(a, b - a);
}

std::string ExtractSubString(const std::string &text, int index, const std::string &delimiter) {
  // With "a;b;c" and ";", index 1 gives "b", 2 gives "c" and 3 gives ""; an empty delimiter makes
  // the whole text field 0.
  if (index < 0)
    return std::string();
  if (delimiter.empty())
    return index == 0 ? text : std::string();
  size_t p = 0;
  for (int k = 0; k < index; ++k) {
    const size_t q = text.find(delimiter, p);
    if (q == std::string::npos)
      return std::string();
    p = q + delimiter.size();
  }
  const size_t q = text.find(delimiter, p);
  return text.substr(p, q == std::string::npos ? std::string::npos : q - p);
}

namespace {

// The splitter stops after 999 splits, so with the final push there are at most 1000 tokens, the
// last holding the remainder.
const int kMaxTokens = 1000;

// Splits at the delimiter; skip(q, tokenStart) says whether the delimiter
// found at byte q is no split point.
template <typename Skip>
int splitTokens(const std::string &text, const std::string &delimiter, TOpenStringArray &tokens,
                Skip skip) {
  tokens.clear();
  size_t p = 0, from = 0;
  // An empty delimiter skips the loop, so the whole text becomes the only token.
  while (!delimiter.empty() && int(tokens.size()) < kMaxTokens - 1) {
    const size_t q = text.find(delimiter, from);
    if (q == std::string::npos)
      break;
    if (skip(q, p)) {
      // After a delimiter that does not split, the search resumes one byte later while p keeps the
      // token start.
      from = q + 1;
      continue;
    }
    tokens.push_back(text.substr(p, q - p));
    p = from = q + delimiter.size();
  }
  tokens.push_back(text.substr(p));
  return int(tokens.size());
}

} // namespace

int Tokenize(const std::string &text, const std::string &delimiter, TOpenStringArray &tokens) {
  // A plain split: "a;;b" with ";" gives "a", "" and "b".
  return splitTokens(text, delimiter, tokens, [](size_t, size_t) { return false; });
}

int Tokenize(const std::string &text, const std::string &delimiter, char32_t escape,
             TOpenStringArray &tokens) {
  const std::string esc = charText(escape);
  // A delimiter is escaped by an odd number of escape characters before it;
  // an even number are escaped escape characters, so "a\\;b" splits into
  // "a\" and "b".
  const int n = splitTokens(text, delimiter, tokens, [&](size_t q, size_t tokenStart) {
    size_t escapes = 0;
    // Counts adjacent escapes right before q but none before tokenStart, so an escape that belongs
    // to the previous token is not counted.
    while (q >= tokenStart + esc.size() * (escapes + 1) &&
           text.compare(q - esc.size() * (escapes + 1), esc.size(), esc) == 0)
      ++escapes;
    return escapes % 2 == 1;
  });
  // "a\;b" with ';' and '\' has one escape, so it does not split; the doubled escapes collapse
  // first, then esc + delimiter becomes ';', giving the single token "a;b".
  for (std::string &t : tokens) {
    t = replaceAll(t, esc + esc, esc);
    if (!delimiter.empty())
      t = replaceAll(t, esc + delimiter, delimiter);
  }
  return n;
}

std::string ReadLnString(const std::string &text, int &pos, bool &endOfText, int mode) {
  endOfText = false;
  std::string line;
  // A pos below 1 is moved to the first byte.
  if (pos < 1)
    pos = 1;
  for (;;) {
    if (size_t(pos) > text.size()) {
      endOfText = true;
      // A last line without a terminator comes back together with endOfText true; a text that ends
      // right after a terminator gives one more call returning "" with endOfText true.
      return line;
    }
    // Reads bytes, not characters; every byte of a multi-byte sequence is 32 or above, so such
    // characters are kept whole.
    const unsigned char c = byteAt(text, size_t(pos - 1));
    // prev is the byte before c in the text, even if an earlier call consumed it.
    const unsigned char prev = pos > 1 ? byteAt(text, size_t(pos - 2)) : 0;
    ++pos;
    if (c >= 32) {
      line += char(c);
      continue;
    }
    bool ends;
    switch (mode) {
    case 0: ends = c == '\n'; break;
    case 1: ends = c == '\r'; break;
    case 2: ends = c == '\r' || c == '\n'; break;
    case 3: ends = c == '\r' && prev == '\n'; break;
    // Mode 4 on "ab\r\ncd" from pos 1: the CR does not follow a CR and is dropped, the LF after it
    // ends the line, so the result is "ab" and pos becomes 5.
    case 4: ends = c == '\n' && prev == '\r'; break;
    default: ends = false; break;
    }
    if (ends)
      return line;
  }
}

bool ParseQuotedName(char32_t input, char32_t quote, std::string &name, TQuotedStrState &state) {
  // Only an input of 32 or below can complete a name, since no other input leads to vsEnd, so
  // callers must feed one after the last character. Feeding '"', 'a', ' ', 'b', '"', ' ' gives
  // false five times and then true with name "a b".
  const bool blankOrLess = input <= 32;
  const bool isQuote = input == quote;
  TQuotedStrState next = state;
  switch (state) {
  case vsStart:
    if (blankOrLess) {
      next = vsStart;
    } else if (isQuote) {
      next = vs1stQuote;
    } else {
      name += charText(input);
      next = vsNormal;
    }
    break;
  case vs1stQuote:
    if (input < 32) {
      next = vsEnd;
    } else {
      name += charText(input); // a doubled quote stands for the quote itself
      next = isQuote ? vsNormal : vsQuote;
    }
    break;
  case vsQuote:
    if (isQuote && !blankOrLess) {
      next = vsNormal;
    } else {
      name += charText(input);
      next = vsQuote;
    }
    break;
  case vsNormal:
    if (blankOrLess) {
      next = vsEnd;
    } else if (isQuote) {
      next = vs1stQuote;
    } else {
      name += charText(input);
      next = vsNormal;
    }
    break;
  default: // vsEnd and any value outside the enumeration
    // A state left at vsEnd by the caller uses up one input without appending and returns false.
    next = vsStart;
    break;
  }
  if (next == vsEnd) {
    state = vsStart;
    return true;
  }
  state = next;
  return false;
}

std::string TimeString(double seconds, int format) {
  // 65536 hours is the first count that 16 bits cannot hold, so any larger time shows the maximum.
  const double maxSeconds = 65536.0 * 3600.0; // hours are a 16-bit count
  unsigned h, m, s, c;
  if (!(seconds > 0)) { // negative and NaN
    h = m = s = c = 0;
  } else if (seconds >= maxSeconds) {
    h = 65535;
    m = s = 59;
    c = 99;
  } else {
    const double whole = std::floor(seconds);
    // Below maxSeconds, about 2.4e8, the whole seconds fit in unsigned long.
    const auto total = static_cast<unsigned long>(whole);
    h = unsigned(total / 3600);
    m = unsigned(total % 3600 / 60);
    s = unsigned(total % 60);
    // The fraction is cut to hundredths and capped at 99. For 3725.5: h 1, m 2, s 5, c 50, so
    // format 0 gives "01:02:05.50" and format 2 gives " 1h02".
    c = std::min(99u, unsigned((seconds - whole) * 100));
  }
  switch (format) {
  case 0: return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s) + "." + twoDigits(c);
  case 1: return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
  case 2: return width2(h) + "h" + twoDigits(m);
  case 3: return width2(h) + "h" + twoDigits(m) + "'" + twoDigits(s) + "\"";
  case 4: return twoDigits(h) + ":" + twoDigits(m);
  case 5: {
    // Hour 0 shows as 12 with "a", 12 stays 12 with "p", and 13..23 drop 12, so h 13 and m 2 give
    // " 1:02p"; hours above 23 are shown as they are, with "p".
    unsigned h12 = h;
    if (h == 0)
      h12 = 12;
    else if (h >= 13 && h <= 23)
      h12 = h - 12;
    return width2(h12) + ":" + twoDigits(m) + (h <= 11 ? "a" : "p");
  }
  default: return std::string();
  }
}

} // namespace zyr
