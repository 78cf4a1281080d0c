// The tag reader of the library's XML files and the attribute scanner.
#include <algorithm>

#include "base/ZYR_streams.h"
#include "base/ZYR_streams_p.h"
#include "base/ZYR_stringl.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace streamio {

// Eof is checked before each ReadChar, so the end of the file ends the input without reading past
// it, and c keeps its value.
bool TTextFileSource::Next(unsigned char &c) {
  if (FFile.Eof())
    return false;
  c = FFile.ReadChar();
  return true;
}

// FLen - FPos bytes were read ahead but never returned by Next; seeking back over them puts the
// stream just after the last byte taken: a fill of 128 bytes of which 5 were used seeks back 123.
TStreamSource::~TStreamSource() {
  if (FPos < FLen) {
    // Moving back over bytes just read does not fail on the platform's
    // streams; should a stream refuse, it keeps its position (no exception
    // may leave a destructor).
    try {
      FStream.Seek(-int64_t(FLen - FPos), soCurrent);
    } catch (const Exception &) {
    }
  }
}

// Called only when every buffered byte has been used. Block sizes run 128, 256 and so on up to
// 65536 and stay there; FPos is reset so the destructor counts only bytes of this block, and a
// Read of 0 or less gives FLen 0, so Next reports the end.
bool TStreamSource::fill() {
  FBuf.resize(FBlock);
  const int64_t got = FStream.Read(FBuf.data(), int64_t(FBlock));
  FPos = 0;
  FLen = got > 0 ? size_t(got) : 0;
  if (FBlock < 65536)
    FBlock *= 2;
  return FLen > 0;
}

namespace {
// One Latin-1 byte in lower case.
unsigned char lowerByte(unsigned char c) { return (unsigned char)LowerLatin1Char(c); }
} // namespace

// Each byte maps to one byte, so the length never changes; ReadStreamUntil relies on this to use
// indexes of the lowered text in the raw one.
std::string LowerLatin1(std::string Bytes) {
  for (char &c : Bytes)
    c = char(lowerByte((unsigned char)c));
  return Bytes;
}

// Only Bytes is lowered; LowerTail must already be lower case, or an upper-case letter in it can
// never match. An empty tail always matches.
bool EndsWithLower(const std::string &Bytes, const std::string &LowerTail) {
  if (Bytes.size() < LowerTail.size())
    return false;
  const size_t off = Bytes.size() - LowerTail.size();
  for (size_t i = 0; i < LowerTail.size(); ++i)
    if (lowerByte((unsigned char)Bytes[off + i]) != (unsigned char)LowerTail[i])
      return false;
  return true;
}

// The outer loop restarts after each tag text beginning with "!"; TagText holds the bytes after
// "<" through ">", so "<a x>" gives "a x>", and it holds at least ">" when TagText[0] is tested.
bool ReadTagText(TByteSource &Src, bool SkipBang, std::string &TagText) {
  unsigned char c;
  do {
    TagText.clear();
    do {
      if (!Src.Next(c))
        return false;
    } while (c != '<');
    do {
      if (!Src.Next(c)) {
        TagText.clear();
        return false;
      }
      TagText += char(c);
    } while (c != '>');
  } while (SkipBang && TagText[0] == '!');
  return true;
}

// Only the first " " and the first "/>" count, and tabs are no blanks here: "img src=x/>" gives
// Name "img" and Attributes "src=x"; "br/>" gives Name "br/>" and Attributes "br".
bool SplitTagText(const std::string &TagText, std::string &Name, std::string &Attributes) {
  const size_t blank = TagText.find(' ');
  const size_t slashGt = TagText.find("/>");
  if (slashGt != std::string::npos) {
    // Without a blank the attributes start at the beginning of the text.
    const size_t from = blank == std::string::npos || blank > slashGt ? 0 : blank + 1;
    Attributes = StripLTBlanks(TagText.substr(from, slashGt - from));
    Name = blank == std::string::npos ? TagText : TagText.substr(0, blank);
    return true;
  }
  // The tag text ends with its ">".
  const size_t gt = TagText.empty() || TagText.back() != '>' ? TagText.size() : TagText.size() - 1;
  if (blank != std::string::npos && blank < gt) {
    Attributes = StripLTBlanks(TagText.substr(blank + 1, gt - blank - 1));
    Name = TagText.substr(0, blank);
  } else {
    Attributes.clear();
    Name = TagText.substr(0, gt);
  }
  return false;
}

} // namespace streamio

namespace {

// Reads the next tag as ReadNextTagIn... describe. AtEnd tells whether the
// input ended before a complete tag text.
int32_t readNextTag(streamio::TByteSource &Src, const std::vector<std::string> &TagList,
                    std::string &Attributes, std::string &Content, bool &AtEnd) {
  Attributes.clear();
  Content.clear();
  const int32_t last = int32_t(TagList.size()) - 1;
  std::string tagText;
  // The outputs were cleared above, so the end of the input gives the dummy index with empty
  // Attributes and Content.
  AtEnd = !streamio::ReadTagText(Src, /*SkipBang=*/true, tagText);
  if (AtEnd)
    return last;
  std::string name, attributes;
  const bool emptyElement = streamio::SplitTagText(tagText, name, attributes);
  // Names are lowered here and compared exactly below, so TagList entries must be lower case to
  // match.
  name = streamio::LowerLatin1(name);
  std::string content;
  // A processing instruction ("<?xml ...?>") has no content: looking for
  // "</?xml>" would swallow the rest of the input.
  if (!emptyElement && !name.empty() && name[0] != '/' && name[0] != '?') {
    // Content is read for every opening tag, known or not, so an unknown element is skipped with
    // its whole content.
    const std::string closing = "</" + name + ">";
    unsigned char c;
    // If the input ends first, every byte read stays in content.
    while (Src.Next(c)) {
      content += char(c);
      // The first occurrence of the closing tag always ends at a ">".
      if (c == '>' && streamio::EndsWithLower(content, closing)) {
        // Only the closing tag is cut off; its case in the input does not matter because
        // EndsWithLower lowers the content bytes it compares.
        content.resize(content.size() - closing.size());
        break;
      }
    }
  }
  Attributes = Latin1ToUtf8(attributes);
  Content = Latin1ToUtf8(content);
  // The name goes back to UTF-8 because TagList holds UTF-8 texts.
  const auto it = std::find(TagList.begin(), TagList.end(), Latin1ToUtf8(name));
  return it == TagList.end() ? last : int32_t(it - TagList.begin());
}

} // namespace

namespace streamio {

// Blanks before a name are collected into it and stripped at the end, which is how pairs are
// separated: on a="x y" b=2 the first call gives a and x y, the second b and 2, the third returns
// 4.
int ScanXMLAttribToken(const std::string &Text, size_t &Pos, std::string &Name,
                       std::string &Value) {
  Name.clear();
  Value.clear();
  if (Pos >= Text.size())
    return 4;
  enum { stName, stAfterEq, stQuoted, stUnquoted } state = stName;
  while (Pos < Text.size()) {
    const char c = Text[Pos++];
    if (state == stName) {
      if (c == '"')
        return 1;
      if (c == '=')
        state = stAfterEq;
      else
        Name += c;
    } else if (state == stAfterEq) {
      // Blanks between "=" and the value are skipped; an opening quote starts a value that may
      // hold blanks and "=".
      if (c == '"')
        state = stQuoted;
      else if (c == '=')
        return 2;
      else if (c != ' ') {
        state = stUnquoted;
        Value += c;
      }
    } else if (state == stQuoted) {
      if (c == '"')
        break;
      Value += c;
    } else {
      // An unquoted value ends at a blank or a quote, which is consumed.
      if (c == ' ' || c == '"')
        break;
      if (c == '=')
        return 3;
      Value += c;
    }
  }
  // Text that ends before any "=" still returns 0, with the stripped text as the name and an empty
  // value.
  Name = StripLTBlanks(Name);
  return 0;
}

} // namespace streamio

int32_t ReadNextTagInTextFile(TextFile &F, const std::vector<std::string> &TagList,
                              std::string &Attributes, std::string &Content) {
  if (F.Mode() != tfmInput)
    (void)F.ReadChar(); // raises the platform's "File not open for input"
  // Reads byte by byte from the file, so the file is left just after the last byte the reader
  // took.
  streamio::TTextFileSource src(F);
  bool atEnd;
  return readNextTag(src, TagList, Attributes, Content, atEnd);
}

int32_t ReadNextTagInStream(TStream &Stream, const std::vector<std::string> &TagList,
                            std::string &Attributes, std::string &Content) {
  // The source is destroyed on return, seeking the stream back over bytes read ahead.
  streamio::TStreamSource src(Stream);
  bool atEnd;
  return readNextTag(src, TagList, Attributes, Content, atEnd);
}

// The first pair whose name matches wins; any result other than 0 ends the scan.
std::string ScanForXMLAttrib(const std::string &Attributes, const std::string &Name) {
  size_t pos = 0;
  std::string name, value;
  while (streamio::ScanXMLAttribToken(Attributes, pos, name, value) == 0)
    if (EqualAnsiStrings(name, Name))
      return value;
  return std::string();
}

std::vector<std::pair<std::string, std::string>> ScanXMLAttribs(const std::string &Attributes) {
  std::vector<std::pair<std::string, std::string>> all;
  size_t pos = 0;
  std::string name, value;
  while (streamio::ScanXMLAttribToken(Attributes, pos, name, value) == 0)
    all.emplace_back(name, value);
  return all;
}

bool ScanStreamForXMLTag(TStream &Stream, const std::string &TagName, std::string &Attributes,
                         std::string &Content) {
  // TagName is lowered in Latin-1 and turned back into UTF-8, the form readNextTag compares with;
  // the empty second entry is the dummy that misses map to.
  const std::vector<std::string> tagList{Latin1ToUtf8(streamio::LowerLatin1(Utf8ToLatin1(TagName))),
                                         std::string()};
  // One source serves every tag read, so read-ahead carries from tag to tag and the stream is
  // seeked back only once, at return.
  streamio::TStreamSource src(Stream);
  bool atEnd = false;
  // atEnd is set only when no complete tag text was left, so a matching tag whose content was cut
  // short still returns true.
  while (!atEnd)
    if (readNextTag(src, tagList, Attributes, Content, atEnd) == 0 && !atEnd)
      return true;
  return false;
}

std::string ReadStreamUntilTagList(TStream &Stream, const std::vector<std::string> &TagList,
                                   int32_t &Index) {
  Index = -1;
  std::vector<std::string> tags;
  tags.reserve(TagList.size());
  // Lowered once here, so each byte needs only EndsWithLower per entry.
  for (const std::string &t : TagList)
    tags.push_back(streamio::LowerLatin1(Utf8ToLatin1(t)));
  std::string raw;
  streamio::TStreamSource src(Stream);
  unsigned char c;
  while (src.Next(c)) {
    raw += char(c);
    // All entries are tested after every byte, so the entry whose end comes first wins and, at the
    // same byte, the lowest index.
    for (size_t i = 0; i < tags.size(); ++i)
      if (!tags[i].empty() && streamio::EndsWithLower(raw, tags[i])) {
        Index = int32_t(i);
        // The source's destructor moves the stream back to just after the matched text.
        return Latin1ToUtf8(raw);
      }
  }
  return Latin1ToUtf8(raw);
}

} // namespace zyr
