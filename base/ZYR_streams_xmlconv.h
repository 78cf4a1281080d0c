// The component XML convention: how the library's components write
// themselves into, and read themselves back from, a shared text file.
//
// Every component that stores itself as XML (text labels, charts, report
// lists, maps, string arrays, associative arrays) uses these two pieces, so
// that their elements can stand one after another in one file:
//
//   TXMLConvWriter w(F, Indent);            // F open for writing
//   w.BeginElement("custtextlbl", "TCustomTextLabel", ID, CreateHeader);
//   w.ChildEmpty("layer", {XMLConvAttr("val", IntToStr(FLayer))});
//   w.ChildText("caption", FCaption);
//   w.EndElement();
//
// writes (X = Indent blanks, clamped to 1..255; children carry two more):
//
//   X<?xml version="1.0"?>                       only with CreateHeader
//                                                 an empty line, no indent
//   X<!-- TCustomTextLabel / ZyrKitSet -->
//   X<custtextlbl sig="ZyrKitSet" vers="1.0" id="ID">
//   X  <layer val=1 />
//   X  <caption>text</caption>
//   X</custtextlbl>
//
// The writer appends to the open file and never opens, closes or rewinds it.
// Text values (the id, quoted attribute values, element text) have "&", "<",
// ">" and the double quote written as &amp; &lt; &gt; &quot; so that any
// text survives the round trip; other characters are written unchanged (the
// file itself is Latin-1: see ZYP_TextFile.h).
//
//   TXMLConvReader r(F, "custtextlbl", {"posxy", "caption", ...});
//   if (!r.FindElement(ID)) return false;        // F open for reading
//   while (r.NextChild())
//     switch (r.Index()) { case 0: x = r.Attrib("x"); ... }
//   return r.Closed();
//
// The reader does not parse the whole file. FindElement reads whole lines
// until one holds the opening tag and the signature (both without regard to
// case) and, for a non-empty ID, an id="..." attribute whose value (entities
// resolved, blanks around it dropped) equals ID without regard to case.
// Children are then read from the next line on, one tag at a time:
// - "<name attrs />": attributes, no content;
// - "<name attrs>text</name>": the content is read up to the next ">" and cut
//   at its first "</", so an element's content is plain text (no nested
//   elements);
// - "<!...>" (comments) are skipped;
// - the closing tag "</tag>" ends the element; the reader then consumes the
//   text up to the next ">" of the file, which in files written by the
//   library is the comment that introduces the next element.
// Malformed input never raises: the end of the file ends the element, with
// Closed() false. Errors of the file itself (not open, not open for input or
// output, a failed write) are raised by the platform as EInOutError.
//
// Both also work on a stream instead of a text file (Latin-1 bytes, lines
// written with CR LF, read up to each LF), from and to its current position.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_TextFile.h"
#include "platform/ZYP_Types.h"

namespace zyr {

// The library's signature and the format version in every element.
inline constexpr const char *XMLConvSignature = "ZyrKitSet";
inline constexpr const char *XMLConvVersion = "1.0";

// "&", "<", ">" and the double quote as character entities; everything else
// unchanged.
ZYRCORE_EXPORT std::string XMLConvEscape(const std::string &Text);
// Resolves &amp; &lt; &gt; &quot; &apos; and numeric references (&#65;,
// &#x41;) to UTF-8. Anything else, such as an unknown name, a missing ";" or
// a code that is not a character, is kept as written.
ZYRCORE_EXPORT std::string XMLConvUnescape(const std::string &Text);

// Pieces of child elements. Plain values (numbers, colours, enumeration
// texts) are written unquoted and unescaped; texts quoted and escaped.
// name=value
ZYRCORE_EXPORT std::string XMLConvAttr(const std::string &Name, const std::string &Value);
// name="escaped value"
ZYRCORE_EXPORT std::string XMLConvQuotedAttr(const std::string &Name, const std::string &Value);
// "$" and the six hexadecimal digits of the low three bytes ($00BBGGRR order,
// so a system colour keeps only its index).
ZYRCORE_EXPORT std::string XMLConvColor(TColor Color);

class ZYRCORE_EXPORT TXMLConvWriter {
public:
  // Indent is clamped to 1..255 blanks.
  TXMLConvWriter(TextFile &F, int32_t Indent);
  TXMLConvWriter(TStream &S, int32_t Indent);

  // The optional declaration, the empty line, the comment naming ClassName
  // and the library, and the opening tag with sig, vers and id (escaped).
  void BeginElement(const std::string &Tag, const std::string &ClassName, const std::string &ID,
                    bool CreateHeader);
  // The indent, two blanks per Level and Markup as given.
  void Line(const std::string &Markup, int32_t Level = 1);
  // <Name a b /> with the pieces of Attributes each after one blank.
  void ChildEmpty(const std::string &Name, std::initializer_list<std::string> Attributes,
                  int32_t Level = 1);
  // <Name>escaped Text</Name>
  void ChildText(const std::string &Name, const std::string &Text, int32_t Level = 1);
  // The closing tag of the element begun last.
  void EndElement();

  const std::string &IndentText() const { return FIndent; }

private:
  void writeLn(const std::string &Text);
  TextFile *FFile = nullptr; // exactly one of FFile and FStream is set
  TStream *FStream = nullptr;
  std::string FIndent;
  std::string FTag;
};

class ZYRCORE_EXPORT TXMLConvReader {
public:
  // Tag: the element's name; ChildTags: the names of the children the caller
  // knows. Names are compared without regard to case.
  TXMLConvReader(TextFile &F, const std::string &Tag, std::vector<std::string> ChildTags);
  TXMLConvReader(TStream &S, const std::string &Tag, std::vector<std::string> ChildTags);

  // Reads lines from the current position until the element's opening line
  // (see above). False at the end of the file.
  bool FindElement(const std::string &ID);
  // The opening line FindElement found, as read (empty before).
  const std::string &ElementLine() const { return FElementLine; }
  // True when FindElement passed an XML declaration naming UTF-8 as the
  // encoding on its way to the element (for the readers of files written in
  // UTF-8). Its texts then arrive read as Latin-1, one character per byte,
  // and an ID is compared with the file's bytes as UTF-8.
  bool DeclaredUtf8() const { return FDeclaredUtf8; }

  // Reads the next child. False when the closing tag has been read (Closed()
  // is then true) or the file has ended.
  bool NextChild();
  // Index of the child's name in ChildTags; -1 for a name not in the list.
  int32_t Index() const { return FIndex; }
  // The child's name in lower case, as written.
  const std::string &Name() const { return FName; }
  // The value of an attribute of the child (see ScanForXMLAttrib), entities
  // resolved; empty when it is missing.
  std::string Attrib(const std::string &AttrName) const;
  // The attribute text as written, and the content with entities resolved.
  const std::string &Attributes() const { return FAttributes; }
  std::string Text() const;
  bool Closed() const { return FClosed; }

private:
  TextFile *FFile = nullptr; // exactly one of FFile and FStream is set
  TStream *FStream = nullptr;
  std::string FTag; // lower case
  std::vector<std::string> FChildTags;
  int32_t FIndex = -1;
  std::string FName;
  std::string FAttributes;
  std::string FContent;
  std::string FElementLine;
  bool FClosed = false;
  bool FDeclaredUtf8 = false;
};

} // namespace zyr
