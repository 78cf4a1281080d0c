// Byte sources and the pieces of the tag reader, shared inside zyrcore by the
// stream routines, ReadNextTagIn... and the readers of the settings objects'
// XML elements. They work on Latin-1 bytes as read from the file or stream.
// Not installed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_TextFile.h"

namespace zyr::streamio {

// The input of a tag reader, one Latin-1 byte at a time.
class TByteSource {
public:
  virtual ~TByteSource() = default;
  // False at the end of the input (c is then unchanged).
  virtual bool Next(unsigned char &c) = 0;
};

// Reads a text file open for reading from its current position.
class TTextFileSource final : public TByteSource {
public:
  explicit TTextFileSource(TextFile &F) : FFile(F) {}
  bool Next(unsigned char &c) override;

private:
  TextFile &FFile;
};

// Reads a stream from its current position. Reads ahead in blocks (128
// bytes at first, doubling up to 64 KB) instead of one byte per Read, which on
// a file stream would be one system call per byte; the destructor seeks back
// over what was read ahead, so the stream ends just after the last byte that
// Next returned.
class TStreamSource final : public TByteSource {
public:
  explicit TStreamSource(TStream &S) : FStream(S) {}
  ~TStreamSource() override;
  TStreamSource(const TStreamSource &) = delete;
  TStreamSource &operator=(const TStreamSource &) = delete;
  bool Next(unsigned char &c) override {
    if (FPos == FLen && !fill())
      return false;
    c = FBuf[FPos++];
    return true;
  }

private:
  bool fill();
  TStream &FStream;
  std::vector<unsigned char> FBuf;
  size_t FPos = 0;
  size_t FLen = 0;
  size_t FBlock = 128;
};

// Lower case of the ASCII and Latin-1 letters of a Latin-1 text.
std::string LowerLatin1(std::string Bytes);

// True when Bytes ends with LowerTail when Bytes is taken in lower case.
bool EndsWithLower(const std::string &Bytes, const std::string &LowerTail);

// Skips up to and including the next "<" and collects the tag text: the
// bytes after it up to and including the next ">". With SkipBang, tag texts
// that begin with "!" (comments, declarations) are skipped. False when the
// input ends before a complete tag text; TagText is then empty.
bool ReadTagText(TByteSource &Src, bool SkipBang, std::string &TagText);

// Splits a tag text (ending with ">") into the name as written and the
// attribute text without surrounding blanks. Returns true for an empty
// element ("/>"); without a blank its name is then the whole tag text and its
// attributes the text before the "/>".
bool SplitTagText(const std::string &TagText, std::string &Name, std::string &Attributes);

// Reads one name=value token of an attribute text from Pos on and leaves Pos
// after it. Returns 0 for a complete token, 1 for a quote in the name, 2 for
// "=" right after "=", 3 for "=" in an unquoted value, 4 when no text is
// left at Pos.
int ScanXMLAttribToken(const std::string &Text, size_t &Pos, std::string &Name, std::string &Value);

} // namespace zyr::streamio
