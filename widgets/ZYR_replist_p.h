// Text helpers shared by the sources of the report list. Not installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zyr::replist {

// Byte length of the first UTF-8 character of s (a stray byte counts as one
// character); 0 for the empty text.
size_t FirstCharLen(const std::string &s);
// The first n characters of s.
std::string CutToChars(const std::string &s, size_t n);
// Number of characters of s.
size_t CharCount(const std::string &s);
// "&" as "&amp;", then "<", ">" and every character from code 128 on as
// character references (by code point), so that the result is ASCII.
std::string EscapeText(const std::string &s);

// Where the XML writer's lines go (each ended by CR LF) and where the
// reader's lines and tags come from.
class TLineSink {
public:
  virtual ~TLineSink() = default;
  virtual void Line(const std::string &Text) = 0;
};

class TXmlSource {
public:
  virtual ~TXmlSource() = default;
  // The next line without its line end; false when nothing is left.
  virtual bool NextLine(std::string &Line) = 0;
  // The next tag of the element's list (ReadNextTagIn...).
  virtual int32_t NextTag(std::string &Attributes, std::string &Content) = 0;
};

} // namespace zyr::replist
