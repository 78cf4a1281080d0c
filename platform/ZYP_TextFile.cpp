/*
 * Reads and writes text files through a stdio stream whose mode (closed, input or output) gates
 * every call through needInput and needOutput. Reading goes through an own byte buffer: fill tops
 * it up, peek and get look at and consume bytes, and the line, character and token readers are
 * built on those two. Writing converts UTF-8 to Latin-1 and writes through the stream. Rewrite's
 * content goes to a TSafeSave that Close or the destructor commits or discards, while Append
 * writes straight into the existing file. Every failure ends in ioError, which throws EInOutError.
 */
#include "platform/ZYP_TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ZYP_FileCheck.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {
// Only codes 1..99 get the strerror text, so the library's codes 103 to 106 show just the message
// and the quoted name.
[[noreturn]] void ioError(const std::string &what, const std::string &name, int code) {
  std::string msg = what;
  if (!name.empty())
    msg += " \"" + name + "\"";
  if (code > 0 && code < 100)
    msg += ": " + std::string(std::strerror(code));
  throw EInOutError(msg, code);
}

// A failed stat gives false, so a missing name goes on to fopen, which reports its own errno.
bool isDirectory(const std::string &name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

TextFile::TextFile() = default;
TextFile::TextFile(const std::string &FileName) : FFileName(FileName) {}

// Never throws. ferror has to be read before fclose frees the stream. The new content is committed
// only when the close worked, no stream or write error was seen, and no exception started since
// Rewrite; otherwise Discard leaves the earlier file as it was.
TextFile::~TextFile() {
  if (FFile == nullptr)
    return;
  const bool failed = std::ferror(FFile) != 0;
  const bool closed = std::fclose(FFile) == 0;
  if (!FSave.IsOpen())
    return;
  if (closed && !failed && FWriteError == 0 && std::uncaught_exceptions() <= FUncaught)
    (void)FSave.Commit();
  else
    FSave.Discard();
}

// Close can throw on a failed output close; the name then stays unchanged.
void TextFile::Assign(const std::string &FileName) {
  if (FMode != tfmClosed)
    Close();
  FFileName = FileName;
}

void TextFile::Reset() {
  if (FFile != nullptr)
    Close();
  int e = 0;
  const int fd = OpenRegularFileForReading(FFileName, e);
  // When fdopen fails, the descriptor is closed here and its errno is reported.
  if (fd >= 0 && (FFile = ::fdopen(fd, "rb")) == nullptr) {
    e = errno;
    ::close(fd);
  }
  if (FFile == nullptr)
    throw EInOutError("Cannot open file \"" + FFileName + "\": " + ReadOpenErrorText(e), e);
  FMode = tfmInput;
  // Emptying the buffer keeps bytes left over from an earlier file from being read.
  FBufPos = FBufLen = 0;
}

void TextFile::Rewrite() {
  if (FFile != nullptr)
    Close();
  const int rc = FSave.Open(FFileName);
  if (rc != 0)
    ioError("Cannot create file", FFileName, rc);
  // The stream writes through a handle of its own, so that it can be closed
  // before the new file is flushed and renamed.
  const int fd = fcntl(FSave.Handle(), F_DUPFD_CLOEXEC, 0);
  FFile = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (FFile == nullptr) {
    // fdopen may leave errno at 0; EMFILE is then reported so the code is never 0.
    const int e = errno ? errno : EMFILE;
    if (fd >= 0)
      ::close(fd);
    FSave.Discard();
    ioError("Cannot create file", FFileName, e);
  }
  FWriteError = 0;
  // Remembered so that the destructor can tell exceptions thrown after the open from ones already
  // under way.
  FUncaught = std::uncaught_exceptions();
  FMode = tfmOutput;
}

void TextFile::Append() {
  if (FFile != nullptr)
    Close();
  if (isDirectory(FFileName))
    ioError("Cannot open file", FFileName, EISDIR);
  // "r+" first so that a missing file is an error, as for Reset.
  FFile = std::fopen(FFileName.c_str(), "r+be");
  if (FFile == nullptr)
    ioError("Cannot open file", FFileName, errno);
  // On a failed seek the stream is closed and FFile cleared, so the object stays closed.
  if (std::fseek(FFile, 0, SEEK_END) != 0) {
    const int e = errno;
    std::fclose(FFile);
    FFile = nullptr;
    ioError("Cannot open file", FFileName, e);
  }
  FWriteError = 0;
  FMode = tfmOutput;
}

// The stream and mode are cleared before anything is raised, so the object ends closed even when
// Close throws. Closing an input file ignores errors. For output, the first write error wins, then
// a stream error (EIO), then the fclose error; any of them discards Rewrite's content, and
// otherwise Commit's result decides.
void TextFile::Close() {
  if (FFile == nullptr) {
    FMode = tfmClosed;
    ioError("File not open", FFileName, 103);
  }
  const bool failed = std::ferror(FFile) != 0;
  errno = 0;
  const int rc = std::fclose(FFile);
  int e = rc != 0 ? (errno ? errno : EIO) : 0;
  FFile = nullptr;
  FBufPos = FBufLen = 0;
  const bool wasOutput = FMode == tfmOutput;
  FMode = tfmClosed;
  if (!wasOutput)
    return;
  if (FWriteError != 0)
    e = FWriteError;
  else if (failed && e == 0)
    e = EIO;
  if (FSave.IsOpen()) {
    if (e != 0)
      FSave.Discard();
    else
      e = FSave.Commit();
  }
  if (e != 0)
    ioError("Cannot write file", FFileName, e);
}

// Keeps the first error, so later failures raise that same code; 0 becomes EIO.
void TextFile::writeFailed(int err) {
  if (FWriteError == 0)
    FWriteError = err != 0 ? err : EIO;
  ioError("Cannot write file", FFileName, FWriteError);
}

void TextFile::needInput() {
  if (FMode == tfmClosed)
    ioError("File not open", FFileName, 103);
  if (FMode != tfmInput)
    ioError("File not open for input", FFileName, 104);
}

void TextFile::needOutput() {
  if (FMode == tfmClosed)
    ioError("File not open", FFileName, 103);
  if (FMode != tfmOutput)
    ioError("File not open for output", FFileName, 105);
}

// Moves the unread tail to the front and reads behind it. Example: pos 65530, len 65536, need 10:
// six bytes move to 0..5, len is 6, and fread fills up to 65536. Returns false at the end with
// fewer than need bytes, which are still left readable.
bool TextFile::fill(size_t need) {
  if (FBufLen - FBufPos >= need)
    return true;
  if (FBuf.size() < 65536)
    FBuf.resize(65536);
  // Keep the unread tail, then read behind it.
  const size_t left = FBufLen - FBufPos;
  if (left > 0 && FBufPos > 0)
    std::memmove(&FBuf[0], &FBuf[FBufPos], left);
  FBufPos = 0;
  FBufLen = left;
  while (FBufLen < need) {
    const size_t n = std::fread(&FBuf[FBufLen], 1, FBuf.size() - FBufLen, FFile);
    if (n == 0) {
      if (std::ferror(FFile))
        ioError("Cannot read file", FFileName, errno ? errno : EIO);
      return false;
    }
    FBufLen += n;
  }
  return true;
}

// EOF when fewer than ahead+1 bytes remain.
int TextFile::peek(size_t ahead) {
  if (!fill(ahead + 1))
    return EOF;
  return static_cast<unsigned char>(FBuf[FBufPos + ahead]);
}

int TextFile::get() {
  if (!fill(1))
    return EOF;
  return static_cast<unsigned char>(FBuf[FBufPos++]);
}

bool TextFile::Eof() {
  if (FMode == tfmOutput)
    return true;
  needInput();
  return peek() == EOF;
}

// A lone CR does not end the line; CR LF does only when the LF follows.
bool TextFile::Eoln() {
  needInput();
  const int c = peek();
  if (c == EOF || c == '\n')
    return true;
  return c == '\r' && peek(1) == '\n';
}

bool TextFile::SeekEof() {
  needInput();
  int c;
  while ((c = peek()) != EOF && (c == ' ' || c == '\t' || c == '\r' || c == '\n'))
    get();
  return c == EOF;
}

bool TextFile::SeekEoln() {
  needInput();
  int c;
  while ((c = peek()) == ' ' || c == '\t')
    get();
  return Eoln();
}

// Trace on "ab\r\n": the LF is at 3, take drops the CR to 2 and "ab" is appended. The position
// stops at the CR, and peek(1) sees the LF, so the loop breaks there.
std::string TextFile::ReadString() {
  needInput();
  std::string line;
  // Whole runs of the buffer up to the next LF; a CR right before the LF
  // (also across a refill) is the line end's, a lone CR the line's.
  while (fill(1)) {
    const char *b = &FBuf[FBufPos];
    const size_t avail = FBufLen - FBufPos;
    const char *lf = static_cast<const char *>(std::memchr(b, '\n', avail));
    size_t take = lf != nullptr ? size_t(lf - b) : avail;
    if (take > 0 && b[take - 1] == '\r')
      --take;
    line.append(b, take);
    FBufPos += take;
    if (lf != nullptr && b + take == lf)
      break;
    if (lf == nullptr && take == avail)
      continue;
    // At a CR: the line ends when an LF follows it.
    if (peek(1) == '\n')
      break;
    line += char(get());
  }
  // Pure ASCII is the same in Latin-1 and UTF-8, so it is converted only when a byte is 0x80 or
  // above.
  for (unsigned char c : line)
    if (c >= 0x80)
      return Latin1ToUtf8(line);
  return line;
}

std::string TextFile::ReadLn() {
  std::string s = ReadString();
  if (get() == '\r')
    get(); // the LF after it (ReadString stops at CR only before LF)
  return s;
}

// The bytes are returned raw, without conversion. The 64 KB cap matches the buffer size that fill
// uses.
std::string TextFile::PeekChars(size_t Count) {
  needInput();
  Count = std::min<size_t>(Count, 65536);
  (void)fill(Count); // false at the end of the file: what is there is taken
  return FBuf.substr(FBufPos, std::min(Count, FBufLen - FBufPos));
}

unsigned char TextFile::ReadChar() {
  needInput();
  const int c = get();
  return c == EOF ? 0x1A : static_cast<unsigned char>(c);
}

// Any byte at or below space counts as a separator, control bytes included; the separator that
// ends the token is left unread.
std::string TextFile::readToken() {
  needInput();
  int c;
  while ((c = peek()) != EOF && static_cast<unsigned char>(c) <= ' ')
    get();
  std::string tok;
  while ((c = peek()) != EOF && static_cast<unsigned char>(c) > ' ')
    tok += char(get());
  return tok;
}

int32_t TextFile::ReadInteger() {
  const std::string tok = readToken();
  if (tok.empty())
    return 0;
  int32_t v;
  if (!TryStrToInt(tok, v))
    ioError("Invalid numeric format", FFileName, 106);
  return v;
}

double TextFile::ReadReal() {
  const std::string tok = readToken();
  if (tok.empty())
    return 0;
  double v;
  int code;
  Val(tok, v, code);
  if (code != 0)
    ioError("Invalid numeric format", FFileName, 106);
  return v;
}

// errno is zeroed so that an fwrite failure which sets no errno reaches writeFailed as 0, which
// becomes EIO.
void TextFile::Write(const std::string &utf8) {
  needOutput();
  const std::string b = Utf8ToLatin1(utf8);
  errno = 0;
  if (!b.empty() && std::fwrite(b.data(), 1, b.size(), FFile) != b.size())
    writeFailed(errno);
}

// Write checks the mode first, so FFile is open when the CR LF is written.
void TextFile::WriteLn(const std::string &utf8) {
  Write(utf8);
  errno = 0;
  if (std::fwrite("\r\n", 1, 2, FFile) != 2)
    writeFailed(errno);
}

void TextFile::Flush() {
  needOutput();
  errno = 0;
  if (std::fflush(FFile) != 0)
    writeFailed(errno);
}

} // namespace zyr
