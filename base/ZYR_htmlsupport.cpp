/*
 * Implements the HTML template producer and the HTML and URL text helpers. THtmlProducer keeps the
 * template in FTemplate, filled from a file, a stream or SetTemplate. Convert walks it and hands
 * each "<#name params>" tag to OnHTMLTag, storing the result in FConvertedHTML.
 * ConvertedHTMLAsStream and WriteConvertedHTMLToFile only expose that stored result, so they see
 * new output only after Convert has run again. The entity routines walk UTF-8 code points through
 * Utf8CharAt and map them to and from references; ResolveHTMLEntities checks each candidate with
 * HTMLEntityToAnsi. ConvertHTMLBodyToText cuts the body out with ExtractHTMLBody, gathers text
 * with "\n" breaks, and turns those into CR LF at the end.
 */
#include "base/ZYR_htmlsupport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "base/ZYR_streams.h"
#include "base/ZYR_stringl.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

namespace {

bool isBlankOrBreak(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Full escaping for element text and attribute values.
std::string escapeAll(const std::string &s) {
  std::string r;
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    const size_t len = Utf8CharAt(s, i, cp);
    // The quote and ampersand get named entities; "<", ">" and code points from 128 go through
    // MakeStringHTMLCompatible as one whole sequence, so "é" becomes "&#233;" and never
    // "&eacute;".
    if (cp == '&' || cp == '"')
      r += AnsiToHTMLEntity(cp);
    else if (cp == '<' || cp == '>' || cp >= 128)
      r += MakeStringHTMLCompatible(s.substr(i, len));
    else
      r += char(cp);
    i += len;
  }
  return r;
}

// Position of needle in s at or after from, compared without regard to ASCII
// case (needle in lower case); npos when none.
size_t findNoCase(const std::string &s, const std::string &needle, size_t from) {
  // An empty needle gives npos instead of matching at from.
  if (needle.empty() || s.size() < needle.size())
    return std::string::npos;
  for (size_t i = from; i + needle.size() <= s.size(); ++i) {
    size_t k = 0;
    // Only s is lowered, so the needle must already be lower case: "<body" finds "<BODY".
    while (k < needle.size() && std::tolower((unsigned char)s[i + k]) == needle[k])
      ++k;
    if (k == needle.size())
      return i;
  }
  return std::string::npos;
}

// The number of significant digits (after leading zeros) in s[from, to).
size_t significantDigits(const std::string &s, size_t from, size_t to) {
  size_t n = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) {
    if (!IsHexChar((unsigned char)s[i]))
      continue;
    // Leading zeros do not count, so "&#0000065;" has 2 significant digits and stays under the
    // limit of 7 in HTMLEntityToAnsi.
    if (n > 0 || s[i] != '0')
      ++n;
  }
  return n;
}

// Upper bound in bytes on an "&...;" candidate in ResolveHTMLEntities; longer spans are never
// handed to HTMLEntityToAnsi.
constexpr size_t kMaxEntityLength = 64;

} // namespace

// ---- THtmlProducer ----------------------------------------------------------------

THtmlProducer::THtmlProducer(TComponent *AOwner) : TNonVisualComponent(AOwner) {}

THtmlProducer::~THtmlProducer() = default;

void THtmlProducer::ReadTemplateFromFile(const std::string &FName) {
  TextFile f(FName);
  f.Reset();
  // Lines are gathered in a local text and assigned only after Close, so a read error leaves
  // FTemplate unchanged; the last line also gets CR LF.
  std::string t;
  while (!f.Eof())
    t += f.ReadLn() + "\r\n";
  f.Close();
  FTemplate = t;
}

void THtmlProducer::ReadTemplateFromStream(TStream &InStream) {
  // Rewinding first makes the whole stream the template, wherever its position was.
  InStream.SetPosition(0);
  FTemplate = StreamAsString(InStream);
}

std::string THtmlProducer::Convert() {
  // A copy: the handler may change the template while it runs.
  const std::string tpl = FTemplate;
  const size_t n = tpl.size();
  std::string result;
  size_t i = 0;
  while (i < n) {
    // FSPos holds the 1-based position of the character being handled, and n + 1 once the scan
    // ends.
    FSPos = int32_t(i + 1);
    if (tpl[i] != '<' || i + 1 >= n || tpl[i + 1] != '#') {
      result += tpl[i++];
      continue;
    }
    // Without a later ">" the tag runs to the end. For "<#name a b>" at 0: close 10, end 11, blank
    // 6, giving name "name" and params "a b".
    size_t close = tpl.find('>', i + 2);
    const size_t end = close == std::string::npos ? n : close + 1; // past the tag
    const size_t inner = close == std::string::npos ? n : close;   // at ">" or the end
    const std::string tagText = tpl.substr(i, end - i);
    const size_t blank = tpl.find(' ', i + 2);
    std::string name, params;
    // Requiring blank < inner keeps a blank after ">" out of the tag: "<#x>y z" gives name "x" and
    // no params.
    if (blank != std::string::npos && blank < inner) {
      name = tpl.substr(i + 2, blank - (i + 2));
      params = StripLTBlanks(tpl.substr(blank + 1, inner - (blank + 1)));
    } else {
      name = tpl.substr(i + 2, inner - (i + 2));
    }
    // The tag text is the default, so without a handler, or when the handler leaves it alone, the
    // tag is copied verbatim.
    std::string replacement = tagText;
    if (OnHTMLTag)
      OnHTMLTag(this, LowerCase(name), params, replacement);
    result += replacement;
    // The replacement goes into result, not the template, so it is never scanned for tags.
    i = end;
  }
  FSPos = int32_t(n + 1);
  FConvertedHTML = result;
  return FConvertedHTML;
}

TStringStream *THtmlProducer::ConvertedHTMLAsStream() {
  // The previous stream is freed here; any pointer a caller kept from an earlier call is dangling
  // after this.
  FStrStream.reset();
  FStrStream = std::make_unique<TStringStream>(FConvertedHTML);
  FStrStream->SetPosition(0);
  return FStrStream.get();
}

void THtmlProducer::WriteConvertedHTMLToFile(const std::string &FName) const {
  TextFile f(FName);
  f.Rewrite();
  // Write adds no line end, so the file ends exactly as FConvertedHTML does.
  f.Write(FConvertedHTML);
  f.Close();
}

// ---- entities -------------------------------------------------------------------

std::string MakeStringHTMLCompatible(const std::string &Text) {
  std::string r;
  r.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    char32_t cp;
    const size_t len = Utf8CharAt(Text, i, cp);
    if (cp == '<')
      r += "&lt;";
    else if (cp == '>')
      r += "&gt;";
    else if (cp >= 128)
      r += "&#" + std::to_string(uint32_t(cp)) + ";";
    else
      r += char(cp);
    i += len;
  }
  // The output is ASCII without "<" or ">", so a second pass leaves it unchanged.
  return r;
}

char32_t HTMLEntityToAnsi(const std::string &Entity) {
  // The shortest recognised entity, "&lt;", has 4 bytes; shorter texts give 0, and the check keeps
  // Entity[2] in range.
  if (Entity.size() < 4)
    return 0;
  if (Entity[1] == '#') {
    const bool hex = Entity[2] == 'x';
    // Positions are 1-based: decimal digits of "&#65;" start at position 3, hex digits of "&#x41;"
    // at 4.
    int32_t pos = hex ? 4 : 3;
    const int32_t from = pos;
    int64_t value;
    if (hex) {
      int p = pos;
      value = ScanHexInString(Entity, p);
      pos = p;
    } else {
      value = ScanDecimalInString(Entity, pos);
    }
    // The scanners wrap around on long numbers: such a number is no character.
    if (significantDigits(Entity, size_t(from - 1), size_t(pos - 1)) > 7 || value <= 0 ||
        value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return 0;
    return char32_t(value);
  }
  // The basic table is checked first, so "&nbsp;" gives a plain blank (32) here and not 160 from
  // the Latin-1 table.
  static const struct {
    const char *name;
    char32_t ch;
  } basic[] = {{"&quot;", '"'}, {"&nbsp;", ' '}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
  for (const auto &b : basic)
    if (Entity == b.name)
      return b.ch;
  for (int c = 160; c <= 255; ++c)
    if (Entity == HTMLLat1Entities[c])
      return char32_t(c);
  return 0;
}

std::string AnsiToHTMLEntity(char32_t Ch) {
  switch (Ch) {
  case '"': return "&quot;";
  case '&': return "&amp;";
  case '<': return "&lt;";
  case '>': return "&gt;";
  default: break;
  }
  // Example: 233 gives its named entity "&eacute;".
  if (Ch >= 160 && Ch <= 255)
    return HTMLLat1Entities[int(Ch)];
  if (Ch >= 128) {
    // Surrogates and values above U+10FFFF are written as 65533, the replacement character.
    if (Ch > 0x10FFFF || (Ch >= 0xD800 && Ch <= 0xDFFF))
      Ch = 0xFFFD;
    return "&#" + std::to_string(uint32_t(Ch)) + ";";
  }
  return std::string(1, char(Ch));
}

std::string ResolveHTMLEntities(const std::string &Text) {
  std::string r;
  r.reserve(Text.size());
  // The cache is refreshed only when it lies at or before the current "&". In "&a&lt;" the ";" at
  // 5 is found once and reused for the "&" at 2. Once npos, no later ";" exists.
  size_t semi = 0; // the next ";" at or after the current "&" (cached: it only moves on)
  for (size_t i = 0; i < Text.size();) {
    if (Text[i] != '&') {
      r += Text[i++];
      continue;
    }
    if (semi != std::string::npos && semi <= i)
      semi = Text.find(';', i + 1);
    // semi - i + 1 is the candidate length, "&" and ";" included.
    if (semi != std::string::npos && semi - i + 1 <= kMaxEntityLength) {
      const char32_t c = HTMLEntityToAnsi(Text.substr(i, semi - i + 1));
      if (c != 0) {
        // The character is encoded as UTF-8 ("&eacute;" gives two bytes) and goes to r, so
        // "&amp;lt;" yields "&lt;", not "<".
        r += Utf8Encode(c);
        i = semi + 1;
        continue;
      }
    }
    r += '&';
    ++i;
  }
  return r;
}

// ---- words and URLs -----------------------------------------------------------

int32_t CountWordsHTML(const std::string &Text, bool IgnoreNumbers, bool &InTag) {
  static const char seps[] = "\"#%'()*+,-./:;<=>[\\]{}";
  auto isSep = [](char32_t c) {
    return c == 0 || c == 10 || c == 13 || c == 32 ||
           (c < 128 && std::strchr(seps, int(c)) != nullptr);
  };
  int32_t count = 0;
  int32_t wordLen = 0;
  char32_t firstChar = 0;
  for (size_t i = 0; i < Text.size();) {
    char32_t cp;
    // "<" and ">" are tested before InTag: in "ab<i>cd " the ">" clears InTag and then acts as a
    // separator, so "ab" is counted when the tag closes.
    i += Utf8CharAt(Text, i, cp);
    if (cp == '<')
      InTag = true;
    else if (cp == '>')
      InTag = false;
    if (InTag)
      continue;
    if (isSep(cp)) {
      // wordLen counts code points; counting happens only at a separator, so a trailing word is
      // dropped.
      if (wordLen >= 2 && !(IgnoreNumbers && IsDigit(firstChar)))
        ++count;
      wordLen = 0;
    } else {
      if (wordLen == 0)
        firstChar = cp;
      ++wordLen;
    }
  }
  return count;
}

std::string ExtractHTTPPath(const std::string &URL) {
  std::string u = URL;
  // LowerCase is used only to find the scheme. Erasing from u keeps the case of the rest and drops
  // anything before the scheme.
  const size_t scheme = LowerCase(u).find("http://");
  if (scheme != std::string::npos)
    u.erase(0, scheme + 7);
  const size_t slash = u.rfind('/');
  if (slash != std::string::npos)
    return u.substr(0, slash + 1);
  return scheme != std::string::npos && !u.empty() ? u + "/" : std::string();
}

std::string URLEncode(const std::string &Text) {
  static const char reserved[] = "!*'();:@&=+$,/?%#[] ";
  static const char hex[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(Text.size());
  for (char c : Text) {
    // strchr would match the terminator for a NUL byte, hence the c != 0 guard. "%" is in the set
    // so that decoding restores it.
    if (c != 0 && std::strchr(reserved, c) != nullptr) {
      r += '%';
      // Example: the blank, 0x20, becomes "%20".
      r += hex[(unsigned char)c >> 4];
      r += hex[(unsigned char)c & 15];
    } else {
      r += c;
    }
  }
  return r;
}

namespace {

std::string urlDecodePass(const std::string &s) {
  // c | 0x20 lowers a letter; the lambda is called only after IsHexChar has approved the
  // character.
  auto hexValue = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // i + 2 < s.size() requires both digits, so a "%4" at the end is copied.
    if (s[i] == '%' && i + 2 < s.size() && IsHexChar((unsigned char)s[i + 1]) &&
        IsHexChar((unsigned char)s[i + 2])) {
      r += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

} // namespace

// A "%25" followed by two hex digits is decoded twice; "%2541" becomes "%41" and then "A".
std::string URLDecode(const std::string &Text) { return urlDecodePass(urlDecodePass(Text)); }

// ---- pages ------------------------------------------------------------------------

std::string DefaultHTMLHead(const std::string &Title, const std::string &Author,
                            const std::string &Keywords, const std::string &Description,
                            bool OpenBody) {
  // escapeAll turns all non-ASCII into numeric references, so the head is ASCII under the declared
  // Latin-1 charset.
  std::string r = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
                  "<meta charset=\"ISO-8859-1\">\r\n"
                  "<title>" +
                  escapeAll(Title) + "</title>\r\n";
  const std::pair<const char *, const std::string *> metas[] = {
      {"author", &Author}, {"keywords", &Keywords}, {"description", &Description}};
  for (const auto &m : metas)
    if (!m.second->empty())
      r += std::string("<meta name=\"") + m.first + "\" content=\"" + escapeAll(*m.second) +
           "\">\r\n";
  r += "</head>\r\n";
  if (OpenBody)
    r += "<body>\r\n";
  return r;
}

std::string DefaultHTMLFoot(bool CloseBody) {
  return CloseBody ? "</body>\r\n</html>\r\n" : "</html>\r\n";
}

std::string ExtractHTMLBody(const std::string &HTMLText) {
  size_t start = 0;
  for (;;) {
    start = findNoCase(HTMLText, "<body", start);
    if (start == std::string::npos)
      return HTMLText;
    const size_t after = start + 5;
    // "<body" at the very end counts as a tag, but no ">" follows, so the result is "".
    if (after >= HTMLText.size() || HTMLText[after] == '>' || HTMLText[after] == '/' ||
        isBlankOrBreak(HTMLText[after]))
      break;
    start = after; // "<bodyx" is another element
  }
  const size_t open = HTMLText.find('>', start);
  if (open == std::string::npos)
    return std::string();
  // Without a closing tag, everything after the start tag is returned.
  const size_t close = findNoCase(HTMLText, "</body", open + 1);
  return HTMLText.substr(open + 1,
                         close == std::string::npos ? std::string::npos : close - (open + 1));
}

std::string ConvertHTMLBodyToText(const std::string &HTMLText, bool LineBreaks) {
  static const char *const blocks[] = {
      "p",  "div", "h1", "h2", "h3",    "h4",         "h5",  "h6", "li",      "ul",    "ol",
      "dl", "dt",  "dd", "tr", "table", "blockquote", "pre", "hr", "address", "center"};
  const std::string body = ExtractHTMLBody(HTMLText);
  std::string out; // line breaks as "\n" until the end
  auto trimEnd = [&] {
    while (!out.empty() && out.back() == ' ')
      out.pop_back();
  };
  auto blank = [&] {
    // At most one blank in a row, and none at the start or right after a line break.
    if (!out.empty() && out.back() != ' ' && out.back() != '\n')
      out += ' ';
  };
  auto newLine = [&](bool always) {
    if (!LineBreaks) {
      blank();
      return;
    }
    trimEnd();
    // "<br>" always adds a break, so "<br><br>" leaves an empty line; block tags add one only when
    // the line is not already ended.
    if (always || (!out.empty() && out.back() != '\n'))
      out += '\n';
  };
  auto addText = [&](const std::string &raw) {
    // Entities are resolved before blanks are merged, so "&nbsp;" (blank 32) merges with blanks
    // around it.
    for (char c : ResolveHTMLEntities(raw)) {
      if (isBlankOrBreak(c))
        blank();
      else
        out += c;
    }
  };

  const size_t n = body.size();
  size_t i = 0, runStart = 0;
  while (i < n) {
    const char next = i + 1 < n ? body[i + 1] : '\0';
    // "<" opens a tag only before a letter, "/", "!" or "?"; "a < b" stays text.
    if (body[i] != '<' ||
        !(std::isalpha((unsigned char)next) || next == '/' || next == '!' || next == '?')) {
      ++i;
      continue;
    }
    addText(body.substr(runStart, i - runStart));
    if (body.compare(i, 4, "<!--") == 0) { // a comment
      const size_t e = body.find("-->", i + 4);
      i = runStart = e == std::string::npos ? n : e + 3;
      continue;
    }
    const size_t close = body.find('>', i);
    const size_t tagEnd = close == std::string::npos ? n : close + 1;
    size_t k = i + 1;
    const bool closing = k < n && body[k] == '/';
    if (closing)
      ++k;
    std::string name;
    // The name is the run of letters and digits, lowered: "<H1 class=x>" gives "h1".
    while (k < n && std::isalnum((unsigned char)body[k]))
      name += char(std::tolower((unsigned char)body[k++]));
    i = runStart = tagEnd;
    if (!closing && (name == "script" || name == "style")) {
      // Script and style contents are skipped up to their closing tag, found in any case; without
      // one, the rest of the body is dropped.
      const size_t e = findNoCase(body, "</" + name, tagEnd);
      const size_t gt = e == std::string::npos ? std::string::npos : body.find('>', e);
      i = runStart = gt == std::string::npos ? n : gt + 1;
    } else if (name == "br") {
      newLine(true);
    } else if (name == "td" || name == "th") {
      // A closing "</td>" also calls blank, which never doubles a blank.
      blank();
    } else if (std::find_if(std::begin(blocks), std::end(blocks),
                            [&](const char *b) { return name == b; }) != std::end(blocks)) {
      // Opening and closing block tags both break, yet "<p>a</p><p>b</p>" gives just "a" and "b"
      // on two lines, since newLine(false) skips a break after a break.
      newLine(false);
    }
  }
  addText(body.substr(runStart));

  // Blanks and breaks at the ends go; lines end in CR LF.
  trimEnd();
  while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
    out.pop_back();
  // Leading blanks and breaks go too, so the result never starts with an empty line.
  size_t first = out.find_first_not_of(" \n");
  out.erase(0, first == std::string::npos ? out.size() : first);
  std::string r;
  for (size_t p = 0; p < out.size(); ++p) {
    if (out[p] == '\n') {
      r += "\r\n";
      while (p + 1 < out.size() && out[p + 1] == ' ') // no blank starts a line
        ++p;
    } else {
      r += out[p];
    }
  }
  return r;
}

} // namespace zyr
