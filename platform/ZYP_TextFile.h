// Text files as the library's file routines use them: Latin-1 on disk,
// UTF-8 in memory, lines written with CR LF; LF and CR LF both end a line on
// reading (a lone CR is an ordinary character of the line).
// Every failure raises EInOutError (ErrorCode: errno, or 103 "File not open",
// 104 "File not open for input", 105 "File not open for output",
// 106 "Invalid numeric format").
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/ZYP_SafeSave.h"
#include "platform/ZYP_System.h"

namespace zyr {

enum TTextFileMode : uint8_t { tfmClosed, tfmInput, tfmOutput };

class ZYRPLATFORM_EXPORT TextFile {
public:
  TextFile();
  explicit TextFile(const std::string &FileName);
  TextFile(const TextFile &) = delete;
  TextFile &operator=(const TextFile &) = delete;
  // Closes without raising; a file opened by Rewrite is put in place only
  // when no write failed and no exception is on its way (else the earlier
  // file stays).
  ~TextFile();

  void Assign(const std::string &FileName);
  const std::string &FileName() const { return FFileName; }
  TTextFileMode Mode() const { return FMode; }

  // Open for reading from the start (closes first if open). Only a regular
  // file is taken: a pipe, device or socket raises EInOutError "Cannot open
  // file "name": not a regular file (...)" before it is opened.
  void Reset();
  // Opens for writing a new content of the file, which replaces the earlier
  // one at Close (see TSafeSave: until then, and after any failure, the
  // earlier file stays as it was).
  void Rewrite();
  void Append(); // open for writing at the end; the file must exist
  // Flushes; raises when buffered data cannot be written or the new file
  // cannot be put in place.
  void Close();

  bool Eof();
  bool Eoln(); // at CR LF, LF or the end
  // Skip blanks, tabs and (SeekEof only) line ends, then Eof / Eoln.
  bool SeekEof();
  bool SeekEoln();

  // The rest of the current line without its line end; moves past the end.
  std::string ReadLn();
  // Up to Count bytes from the current position on (line ends included, at
  // most 64 KB, fewer at the end of the file) as Latin-1 bytes, without
  // moving on: a reader can look at a line before it decides to take it.
  std::string PeekChars(size_t Count);
  // The rest of the line up to (not past) its line end.
  std::string ReadString();
  // One character as its Latin-1 code (CR and LF are characters here);
  // at the end of the file 0x1A (Ctrl-Z) is returned.
  unsigned char ReadChar();
  // Skip blanks, tabs and line ends, then read one number; at the end of
  // the file the value is 0. A malformed number raises code 106.
  int32_t ReadInteger();
  double ReadReal();

  void Write(const std::string &utf8);
  void WriteLn(const std::string &utf8 = std::string());
  void Flush();

private:
  int peek(size_t ahead = 0); // byte `ahead` places on, or EOF
  int get();
  bool fill(size_t need);
  void needInput();
  void needOutput();
  std::string readToken();
  std::string FFileName;
  [[noreturn]] void writeFailed(int err);
  std::FILE *FFile = nullptr;
  TTextFileMode FMode = tfmClosed;
  // The new content while Rewrite's file is open, with the first write
  // error and the exceptions under way when it was opened.
  TSafeSave FSave;
  int FWriteError = 0;
  int FUncaught = 0;
  // Read buffer: bytes [FBufPos, FBufLen) of FBuf are not consumed yet.
  std::string FBuf;
  size_t FBufPos = 0;
  size_t FBufLen = 0;
};

// The same operations as free functions taking the file first, under the
// names the library's code calls them by.
inline void AssignFile(TextFile &f, const std::string &name) { f.Assign(name); }
inline void Reset(TextFile &f) { f.Reset(); }
inline void Rewrite(TextFile &f) { f.Rewrite(); }
inline void Append(TextFile &f) { f.Append(); }
inline void CloseFile(TextFile &f) { f.Close(); }
inline bool Eof(TextFile &f) { return f.Eof(); }
inline bool Eoln(TextFile &f) { return f.Eoln(); }
inline void ReadLn(TextFile &f, std::string &s) { s = f.ReadLn(); }
inline void ReadLn(TextFile &f) { (void)f.ReadLn(); }
inline void Read(TextFile &f, char &c) { c = char(f.ReadChar()); }
inline void Read(TextFile &f, int32_t &v) { v = f.ReadInteger(); }
inline void Read(TextFile &f, double &v) { v = f.ReadReal(); }
inline void Write(TextFile &f, const std::string &s) { f.Write(s); }
inline void WriteLn(TextFile &f, const std::string &s) { f.WriteLn(s); }
inline void WriteLn(TextFile &f) { f.WriteLn(); }

} // namespace zyr
