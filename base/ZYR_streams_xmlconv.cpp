// The component XML convention: the element writer and reader shared by the
// components that store themselves in the library's XML files.
#include "base/ZYR_streams_xmlconv.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/ZYR_streams.h"
#include "base/ZYR_streams_p.h"
#include "base/ZYR_stringl_text.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// The UTF-8 form of a code point (1..0x10FFFF, no surrogate).
void appendUtf8(std::string &Out, uint32_t cp) {
  // The four ranges take one, two, three or four bytes; for example 0xE9 gives 0xC3 (0xC0 | 0xE9
  // >> 6) and then 0xA9 (0x80 | 0x29).
  if (cp < 0x80) {
    Out += char(cp);
  } else if (cp < 0x800) {
    Out += char(0xC0 | (cp >> 6));
    Out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    Out += char(0xE0 | (cp >> 12));
    Out += char(0x80 | ((cp >> 6) & 0x3F));
    Out += char(0x80 | (cp & 0x3F));
  } else {
    Out += char(0xF0 | (cp >> 18));
    Out += char(0x80 | ((cp >> 12) & 0x3F));
    Out += char(0x80 | ((cp >> 6) & 0x3F));
    Out += char(0x80 | (cp & 0x3F));
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The character of a numeric reference "#65" or "#x41" (without "&" and
// ";"); false when it is malformed or names no character.
bool numericReference(const std::string &Ent, uint32_t &cp) {
  // An "x" or "X" right after the "#" selects hexadecimal digits from index 2; otherwise decimal
  // digits start at index 1. "#" or "#x" alone has no digits and fails.
  const bool hex = Ent.size() > 1 && (Ent[1] == 'x' || Ent[1] == 'X');
  const size_t from = hex ? 2 : 1;
  if (Ent.size() <= from)
    return false;
  cp = 0;
  for (size_t i = from; i < Ent.size(); ++i) {
    const int d = hex ? hexDigit(Ent[i]) : (Ent[i] >= '0' && Ent[i] <= '9' ? Ent[i] - '0' : -1);
    if (d < 0)
      return false;
    cp = cp * (hex ? 16 : 10) + uint32_t(d);
    // Checking after every digit keeps cp from overflowing on a long run of digits, because no
    // value above 0x10FFFF is ever multiplied again.
    if (cp > 0x10FFFF)
      return false;
  }
  // Zero and the surrogates 0xD800..0xDFFF name no character, so appendUtf8 is only handed code
  // points it can encode.
  return cp != 0 && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// Where the id attribute's value begins in a lower-cased line: after the
// first id=" that follows a blank or tab; npos when there is none.
size_t idValueStart(const std::string &Lower) {
  size_t p = 0;
  // The blank or tab required before the match keeps attributes such as xid=" or sid=" from being
  // taken for id.
  while ((p = Lower.find("id=\"", p)) != std::string::npos) {
    if (p > 0 && (Lower[p - 1] == ' ' || Lower[p - 1] == '\t'))
      return p + 4;
    ++p;
  }
  return std::string::npos;
}

// The round trip through Latin-1 lets LowerLatin1 work on one byte per character.
std::string lowerText(const std::string &Utf8) {
  return Latin1ToUtf8(streamio::LowerLatin1(Utf8ToLatin1(Utf8)));
}

} // namespace

// The apostrophe is left as it is, since every quoted value the writer produces uses double
// quotes.
std::string XMLConvEscape(const std::string &Text) {
  std::string out;
  out.reserve(Text.size());
  for (const char c : Text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
    }
  }
  return out;
}

std::string XMLConvUnescape(const std::string &Text) {
  // Longest reference worth looking at: "#x" or "#" with a few leading
  // zeros and up to seven digits.
  constexpr size_t maxEntity = 12;
  std::string out;
  out.reserve(Text.size());
  size_t i = 0;
  while (i < Text.size()) {
    if (Text[i] != '&') {
      out += Text[i++];
      continue;
    }
    // Only the next few bytes can close a reference worth looking at, so
    // the search stays short however many "&" the text holds.
    const size_t window = std::min(Text.size(), i + 2 + maxEntity);
    const auto semiIt = std::find(Text.begin() + ptrdiff_t(i + 1), Text.begin() + ptrdiff_t(window), ';');
    const size_t semi = semiIt == Text.begin() + ptrdiff_t(window) ? std::string::npos
                                                                     : size_t(semiIt - Text.begin());
    if (semi != std::string::npos) {
      const std::string ent = Text.substr(i + 1, semi - i - 1);
      uint32_t cp = 0;
      bool known = true;
      if (ent == "amp")
        out += '&';
      else if (ent == "lt")
        out += '<';
      else if (ent == "gt")
        out += '>';
      else if (ent == "quot")
        out += '"';
      else if (ent == "apos")
        out += '\'';
      else if (!ent.empty() && ent[0] == '#' && numericReference(ent, cp))
        appendUtf8(out, cp);
      else
        known = false;
      if (known) {
        i = semi + 1;
        continue;
      }
    }
    // With no ";" in the window or an unknown name, only the "&" is copied and scanning resumes at
    // the next byte, so "&&amp;" becomes "&&".
    out += Text[i++];
  }
  return out;
}

std::string XMLConvAttr(const std::string &Name, const std::string &Value) {
  return Name + "=" + Value;
}

std::string XMLConvQuotedAttr(const std::string &Name, const std::string &Value) {
  return Name + "=\"" + XMLConvEscape(Value) + "\"";
}

std::string XMLConvColor(TColor Color) { return "$" + FormatHexDigits(uint32_t(Color), 6); }

// ---- writer ---------------------------------------------------------------------

TXMLConvWriter::TXMLConvWriter(TextFile &F, int32_t Indent)
    : FFile(&F), FIndent(size_t(std::clamp(Indent, 1, 255)), ' ') {}

// The clamp turns an Indent of 0 or less into one blank and anything above 255 into 255 blanks.
TXMLConvWriter::TXMLConvWriter(TStream &S, int32_t Indent)
    : FStream(&S), FIndent(size_t(std::clamp(Indent, 1, 255)), ' ') {}

// Each constructor sets exactly one of the two targets, so the stream branch never sees a null
// FStream.
void TXMLConvWriter::writeLn(const std::string &Text) {
  if (FFile != nullptr)
    FFile->WriteLn(Text);
  else
    WriteLnStream(*FStream, Text);
}

void TXMLConvWriter::BeginElement(const std::string &Tag, const std::string &ClassName,
                                  const std::string &ID, bool CreateHeader) {
  // The tag is remembered for EndElement; a second BeginElement before EndElement replaces it, so
  // elements written this way do not nest.
  FTag = Tag;
  if (CreateHeader)
    writeLn(FIndent + "<?xml version=\"1.0\"?>");
  writeLn(std::string());
  writeLn(FIndent + "<!-- " + ClassName + " / " + XMLConvSignature + " -->");
  writeLn(FIndent + "<" + Tag + " " + XMLConvQuotedAttr("sig", XMLConvSignature) + " " +
          XMLConvQuotedAttr("vers", XMLConvVersion) + " " + XMLConvQuotedAttr("id", ID) + ">");
}

void TXMLConvWriter::Line(const std::string &Markup, int32_t Level) {
  // Level is clamped to 0..127, so at most 254 blanks follow the indent; Level 1 gives the indent
  // plus two blanks.
  writeLn(FIndent + std::string(size_t(std::clamp(Level, 0, 127)) * 2, ' ') + Markup);
}

void TXMLConvWriter::ChildEmpty(const std::string &Name,
                                std::initializer_list<std::string> Attributes, int32_t Level) {
  std::string m = "<" + Name;
  for (const std::string &a : Attributes)
    m += " " + a;
  Line(m + " />", Level);
}

void TXMLConvWriter::ChildText(const std::string &Name, const std::string &Text, int32_t Level) {
  Line("<" + Name + ">" + XMLConvEscape(Text) + "</" + Name + ">", Level);
}

void TXMLConvWriter::EndElement() { writeLn(FIndent + "</" + FTag + ">"); }

// ---- reader ---------------------------------------------------------------------

TXMLConvReader::TXMLConvReader(TextFile &F, const std::string &Tag,
                               std::vector<std::string> ChildTags)
    : FFile(&F), FTag(lowerText(Tag)), FChildTags(std::move(ChildTags)) {
  // Lower-casing the child tags once lets NextChild compare them with its lower-cased name by
  // plain equality.
  for (std::string &t : FChildTags)
    t = lowerText(t);
}

TXMLConvReader::TXMLConvReader(TStream &S, const std::string &Tag,
                               std::vector<std::string> ChildTags)
    : FStream(&S), FTag(lowerText(Tag)), FChildTags(std::move(ChildTags)) {
  for (std::string &t : FChildTags)
    t = lowerText(t);
}

namespace {

// An XML declaration (Lower in lower case) whose encoding is UTF-8.
bool declaresUtf8(const std::string &Lower) {
  // Only blanks or tabs may come before "<?xml". The value may be quoted with either kind of
  // quote, and a missing closing quote leaves the value empty, so the result is false.
  const size_t start = Lower.find_first_not_of(" \t");
  if (start == std::string::npos || Lower.compare(start, 5, "<?xml") != 0)
    return false;
  size_t pos = Lower.find("encoding", start);
  if (pos == std::string::npos)
    return false;
  pos = Lower.find_first_not_of(" \t", pos + 8);
  if (pos == std::string::npos || Lower[pos] != '=')
    return false;
  pos = Lower.find_first_not_of(" \t", pos + 1);
  if (pos == std::string::npos || (Lower[pos] != '"' && Lower[pos] != '\''))
    return false;
  const size_t end = Lower.find(Lower[pos], pos + 1);
  const std::string value = Lower.substr(pos + 1, end == std::string::npos ? 0 : end - pos - 1);
  return value == "utf-8" || value == "utf8";
}

} // namespace

bool TXMLConvReader::FindElement(const std::string &ID) {
  if (FFile != nullptr && FFile->Mode() != tfmInput)
    (void)FFile->ReadChar(); // raises the platform's "File not open for input"
  // Resetting these lets one reader search again for another element. FDeclaredUtf8 is kept, so a
  // declaration seen in an earlier search still governs the ID comparison.
  FClosed = false;
  FIndex = -1;
  // Compared as Latin-1 bytes, which is how the file holds them.
  const std::string opening = "<" + Utf8ToLatin1(FTag);
  const std::string signature = streamio::LowerLatin1(XMLConvSignature);
  std::string wanted = streamio::LowerLatin1(Utf8ToLatin1(StripLTBlanks(ID)));
  bool atEnd = false;
  while (!atEnd) {
    std::string utf8;
    if (FFile != nullptr) {
      if (FFile->Eof())
        break;
      utf8 = FFile->ReadLn();
    } else {
      // ReadLnStream reports the end through atEnd, but the line read with it is still examined
      // before the loop stops.
      utf8 = ReadLnStream(*FStream, atEnd, 0);
    }
    const std::string line = Utf8ToLatin1(utf8);
    const std::string lower = streamio::LowerLatin1(line);
    // The declaration line itself is never taken as the element, and only the first declaration
    // switches the comparison.
    if (!FDeclaredUtf8 && declaresUtf8(lower)) {
      FDeclaredUtf8 = true;
      wanted = streamio::LowerLatin1(StripLTBlanks(ID)); // its UTF-8 bytes
      continue;
    }
    if (lower.find(opening) == std::string::npos || lower.find(signature) == std::string::npos)
      continue;
    // A blank or empty ID accepts the first line that holds the tag and the signature.
    if (wanted.empty()) {
      FElementLine = utf8;
      return true;
    }
    // Positions found in lower are used in line, which relies on lowering keeping every byte in
    // its place.
    const size_t from = idValueStart(lower);
    if (from == std::string::npos)
      continue;
    // Without a closing quote, the rest of the line is taken as the value. The detour through
    // UTF-8 lets XMLConvUnescape turn numeric references into characters before the value returns
    // to Latin-1.
    const size_t to = line.find('"', from);
    const std::string id = Utf8ToLatin1(XMLConvUnescape(
        Latin1ToUtf8(line.substr(from, to == std::string::npos ? std::string::npos : to - from))));
    if (streamio::LowerLatin1(StripLTBlanks(id)) == wanted) {
      FElementLine = utf8;
      return true;
    }
  }
  return false;
}

bool TXMLConvReader::NextChild() {
  // Clearing first means a false return from the end of input leaves every child field empty.
  FIndex = -1;
  FName.clear();
  FAttributes.clear();
  FContent.clear();
  // Once the closing tag has been read, further calls return false at once without reading.
  if (FClosed || (FFile != nullptr && FFile->Mode() != tfmInput))
    return false;
  std::unique_ptr<streamio::TByteSource> source;
  if (FFile != nullptr)
    source = std::make_unique<streamio::TTextFileSource>(*FFile);
  else
    source = std::make_unique<streamio::TStreamSource>(*FStream);
  streamio::TByteSource &src = *source;
  std::string tagText;
  // Hitting the end of input here returns false with Closed() still false.
  if (!streamio::ReadTagText(src, /*SkipBang=*/true, tagText))
    return false;
  std::string name, attributes;
  if (!streamio::SplitTagText(tagText, name, attributes)) {
    // Content: up to and including the next ">", cut at its first "</".
    // After the element's own closing tag this consumes what follows up to
    // the next ">".
    std::string content;
    unsigned char c;
    // Bytes are collected until a ">" or the end of input; without a ">" the whole remainder
    // becomes the content.
    while (src.Next(c)) {
      content += char(c);
      if (c == '>')
        break;
    }
    // For example, "text</caption>" is cut to "text".
    const size_t cut = content.find("</");
    if (cut != std::string::npos)
      content.resize(cut);
    FContent = Latin1ToUtf8(content);
  }
  // The name is lowered while still Latin-1, matching how FTag and FChildTags were lowered.
  FName = Latin1ToUtf8(streamio::LowerLatin1(name));
  FAttributes = Latin1ToUtf8(attributes);
  if (FName == "/" + FTag) {
    FClosed = true;
    return false;
  }
  // If a name appears twice in ChildTags, the first entry wins. An unknown name still returns true
  // with Index -1, so the caller can skip that child.
  const auto it = std::find(FChildTags.begin(), FChildTags.end(), FName);
  FIndex = it == FChildTags.end() ? -1 : int32_t(it - FChildTags.begin());
  return true;
}

std::string TXMLConvReader::Attrib(const std::string &AttrName) const {
  return XMLConvUnescape(ScanForXMLAttrib(FAttributes, AttrName));
}

// Entities are resolved on each call; FContent keeps the text as read.
std::string TXMLConvReader::Text() const { return XMLConvUnescape(FContent); }

} // namespace zyr
