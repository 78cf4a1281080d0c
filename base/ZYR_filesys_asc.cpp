/*
 * Reads the four-line ASC header from either a text file or a stream, through one template,
 * readHeader, that works with two small input adapters. Each adapter supplies ReadLine, ReadCount
 * and a TabsSeparate constant. The file adapter relies on the text file's own integer reader. The
 * stream adapter collects one blank-delimited token itself and converts it. readHeader reads the
 * comment, column count, row count and flag line in that order and returns the result code of the
 * first item that fails.
 */
#include "base/ZYR_filesys_asc.h"

#include "base/ZYR_streams.h"
#include "base/ZYR_streams_p.h"
#include "base/ZYR_stringl_text.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

namespace {

// Line and integer input on a text file.
class TFileHeaderInput {
public:
  explicit TFileHeaderInput(TextFile &F) : FFile(F) {}
  std::string ReadLine() { return FFile.ReadLn(); }
  // The next blank-separated integer and the rest of its line; false when
  // it is malformed.
  bool ReadCount(int32_t &Value) {
    bool ok = true;
    try {
      Value = FFile.ReadInteger();
    } catch (const EInOutError &e) {
      // Only error code 106 from the integer reader turns into a false result; every other input
      // error propagates to the caller.
      if (e.ErrorCode != 106)
        throw;
      ok = false;
    }
    (void)FFile.ReadLn();
    return ok;
  }
  static constexpr bool TabsSeparate = true;

private:
  TextFile &FFile;
};

// The same on a stream, reading an integer as the text file does.
class TStreamHeaderInput {
public:
  explicit TStreamHeaderInput(TStream &S) : FStream(S) {}
  std::string ReadLine() {
    bool eos;
    return ReadLnStream(FStream, eos, 0);
  }
  bool ReadCount(int32_t &Value) {
    streamio::TStreamSource src(FStream); // gives back what it read ahead
    unsigned char c = 0;
    bool have = src.Next(c);
    while (have && c <= ' ')
      have = src.Next(c);
    std::string token;
    while (have && c > ' ') {
      token += char(c);
      have = src.Next(c);
    }
    while (have && c != '\n') // the rest of the line
      have = src.Next(c);
    // If no characters remain before the end of input, the count is 0 and the read succeeds,
    // matching the text-file reader.
    if (token.empty()) {
      Value = 0;
      return true;
    }
    return TryStrToInt(Latin1ToUtf8(token), Value);
  }
  static constexpr bool TabsSeparate = false;

private:
  TStream &FStream;
};

bool startsWith(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }

template <typename Input>
int32_t readHeader(Input &In, std::string &Comment, int32_t &NrOfColumns, int32_t &NrOfRows,
                   bool &Flag1, bool &Flag2, bool &Flag3, bool &Flag4) {
  Comment = In.ReadLine();
  // A comment holding a line feed sets the error code, but the column count is still read and
  // stored before that code is returned.
  int32_t code = Comment.find('\n') != std::string::npos ? ascLFInComment : ascHeaderOK;
  int32_t n = 0;
  if (In.ReadCount(n))
    NrOfColumns = n;
  else
    code = ascNoColumnCount;
  if (code != ascHeaderOK)
    return code;
  if (!In.ReadCount(n))
    return ascNoRowCount;
  NrOfRows = n;

  Flag1 = Flag2 = Flag3 = Flag4 = false;
  std::string line = In.ReadLine();
  if (Input::TabsSeparate)
    line = ReplaceCharInString(line, '\t', ' ');
  line = StripLTBlanks(UpperCase(line));
  // For example, "true  False x" becomes "TRUE  FALSE X": Flag1 is true, Flag2 is false, and the
  // remaining "X" returns ascBadFlag.
  bool *flags[3] = {&Flag1, &Flag2, &Flag3};
  for (bool *flag : flags) {
    if (startsWith(line, "TRUE")) {
      *flag = true;
      line.erase(0, 4);
    } else if (startsWith(line, "FALSE")) {
      *flag = false;
      line.erase(0, 5);
    } else {
      return ascBadFlag;
    }
    line = StripLTBlanks(line);
  }
  // Only a leading TRUE sets Flag4; other text, or none, leaves it false.
  Flag4 = startsWith(line, "TRUE");
  return ascHeaderOK;
}

} // namespace

int32_t ReadHeaderOfASC(const std::string &FileName, std::string &Comment, int32_t &NrOfColumns,
                        int32_t &NrOfRows, bool &Flag1, bool &Flag2, bool &Flag3, bool &Flag4) {
  TextFile f(FileName);
  f.Reset();
  TFileHeaderInput in(f);
  const int32_t code = readHeader(in, Comment, NrOfColumns, NrOfRows, Flag1, Flag2, Flag3, Flag4);
  f.Close();
  return code;
}

int32_t ReadHeaderOfASC(TStream &Stream, std::string &Comment, int32_t &NrOfColumns,
                        int32_t &NrOfRows, bool &Flag1, bool &Flag2, bool &Flag3, bool &Flag4) {
  TStreamHeaderInput in(Stream);
  return readHeader(in, Comment, NrOfColumns, NrOfRows, Flag1, Flag2, Flag3, Flag4);
}

} // namespace zyr
