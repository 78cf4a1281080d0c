#include "base/ZYR_filesys_text.h"

#include <array>
#include <cerrno>

#include "base/ZYR_stringl_text.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// Opens F for appending, or creates it when there is no such file. Any
// other failure is reported: a file that cannot be appended to is never
// replaced by the new lines alone.
void openForAppend(TextFile &F) {
  try {
    F.Append();
  } catch (const EInOutError &e) {
    if (e.ErrorCode != ENOENT)
      throw;
    F.Rewrite();
  }
}

constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;

// Number of file bytes behind the first End bytes of a line read from a text
// file: each of its characters is one Latin-1 byte of the file, so the
// characters are counted (every byte that does not continue a UTF-8 sequence).
int64_t fileBytesOf(const std::string &Line, size_t End) {
  int64_t n = 0;
  for (size_t i = 0; i < End; ++i)
    n += (static_cast<unsigned char>(Line[i]) & 0xC0) != 0x80;
  return n;
}

} // namespace

void AppendToTextFile(const std::string &FileName, const std::string &Line) {
  TextFile f(FileName);
  openForAppend(f);
  f.WriteLn(Line);
  f.Close();
}

void AppendToTextFile(const std::string &FileName, const TStringList &Lines) {
  TextFile f(FileName);
  openForAppend(f);
  for (int i = 0; i < Lines.Count(); ++i)
    f.WriteLn(Lines[i]);
  f.Close();
}

TStrArray ReadLastNLinesOfTextFile(TextFile &F, int32_t n, int32_t &LinesRead) {
  LinesRead = 0;
  F.Reset();
  if (n <= 0) {
    // Still count the lines, as the caller asked for them.
    while (!F.Eof()) {
      (void)F.ReadLn();
      ++LinesRead;
    }
    F.Reset();
    return TStrArray();
  }
  TStrArray ring(static_cast<size_t>(n));
  size_t next = 0; // the slot written next, which holds the oldest line
  while (!F.Eof()) {
    ring[next] = F.ReadLn();
    next = (next + 1) % ring.size();
    ++LinesRead;
  }
  F.Reset();
  TStrArray result;
  result.reserve(ring.size());
  for (size_t k = 0; k < ring.size(); ++k)
    result.push_back(std::move(ring[(next + k) % ring.size()]));
  return result;
}

TStrArray ReadLastNLinesOfTextFile(const std::string &FileName, int32_t n, int32_t &LinesRead) {
  TextFile f(FileName);
  TStrArray result = ReadLastNLinesOfTextFile(f, n, LinesRead);
  f.Close();
  return result;
}

int64_t CountLinesInTextFile(TextFile &F, TFeedbackProc Progress) {
  F.Reset();
  int64_t count = 0;
  while (!F.Eof()) {
    (void)F.ReadLn();
    ++count;
    if (count % 1000 == 0 && Progress != nullptr)
      Progress(nullptr, double(count), 0.0);
  }
  F.Reset();
  return count;
}

int64_t CountLinesInTextFile(const std::string &FileName, TFeedbackProc Progress) {
  TextFile f(FileName);
  const int64_t count = CountLinesInTextFile(f, Progress);
  f.Close();
  return count;
}

void EnsureCRLFInFile(const std::string &SourceName, const std::string &DestName) {
  TextFile src(SourceName);
  src.Reset();
  TextFile dst(DestName);
  dst.Rewrite();
  // Bytes are gathered as Latin-1 and written in blocks.
  std::string out;
  auto flush = [&]() {
    dst.Write(Latin1ToUtf8(out));
    out.clear();
  };
  bool afterCR = false;
  while (!src.Eof()) {
    const unsigned char c = src.ReadChar();
    if (afterCR && c != kLF)
      out += char(kLF);
    out += char(c);
    afterCR = c == kCR;
    if (out.size() >= 65536)
      flush();
  }
  if (afterCR)
    out += char(kLF);
  flush();
  src.Close();
  dst.Close();
}

std::string ReadNextWordInTextFile(TextFile &F) {
  std::string word; // Latin-1
  while (!F.Eof()) {
    const unsigned char c = F.ReadChar();
    if (c > 32) {
      word += char(c);
      break;
    }
  }
  if (word.empty())
    return word;
  while (!F.Eof()) {
    const unsigned char c = F.ReadChar();
    if (c <= 32)
      break;
    word += char(c);
  }
  return Latin1ToUtf8(word);
}

int64_t DetectStringInFile(const std::string &FileName, const std::string &SubStr, bool IgnoreCase,
                           int64_t MaxOffset) {
  TextFile f(FileName);
  f.Reset();
  int64_t offset = 0;
  bool found = false;
  while (!f.Eof() && !found && offset < MaxOffset) {
    const std::string line = f.ReadLn();
    const int p = NumberedPos(SubStr, line, 1, IgnoreCase, 1);
    if (p > 0) {
      offset += fileBytesOf(line, size_t(p - 1)) + 1;
      found = true;
    } else {
      offset += fileBytesOf(line, line.size());
    }
  }
  f.Close();
  return found && offset <= MaxOffset ? offset : 0;
}

int32_t FindFirstMatchInTextFile(const std::string &FileName, const std::string &SubStr,
                                 bool IgnoreCase, std::string &Line) {
  TextFile f(FileName);
  f.Reset();
  int32_t pos = 0;
  while (!f.Eof()) {
    std::string line = f.ReadLn();
    pos = NumberedPos(SubStr, line, 1, IgnoreCase, 1);
    if (pos > 0) {
      Line = std::move(line);
      break;
    }
  }
  f.Close();
  return pos;
}

TTextfileType CheckTextFileType(const std::string &FileName) {
  TextFile f(FileName);
  f.Reset();
  std::array<unsigned char, 4> b{0, 0, 0, 0};
  for (unsigned char &c : b) {
    if (f.Eof())
      break;
    c = f.ReadChar();
  }
  f.Close();
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    return tftUTF8;
  if (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
    return tftUnicode4_le;
  if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
    return tftUnicode4_be;
  if (b[0] == 0xFF && b[1] == 0xFE)
    return tftUnicode_le;
  if (b[0] == 0xFE && b[1] == 0xFF)
    return tftUnicode_be;
  if (b[0] == '{' && b[1] == '\\' && b[2] == 'r')
    return tftRTF;
  return tftUnknown;
}

} // namespace zyr
