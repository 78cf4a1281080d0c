// Text, line, number and binary routines on streams.
#include "base/ZYR_streams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/ZYR_floatscan_p.h"
#include "base/ZYR_streams_p.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

constexpr unsigned char kLF = 10;
constexpr unsigned char kCR = 13;

} // namespace

// ---- text ---------------------------------------------------------------------

void WriteStringStream(TStream &Stream, const std::string &Text) { Stream.WriteText(Text); }

// CR LF is appended in every case; ReadLnStream reads such a line back in one call in modes 0 and
// 4, while mode 2 stops at the CR and leaves the LF for an extra empty line.
void WriteLnStream(TStream &Stream, const std::string &Text) { Stream.WriteText(Text + "\r\n"); }

// The line is collected as raw Latin-1 bytes and converted to UTF-8 only on return, so the mode
// tests and the stripping compare single bytes.
std::string ReadLnStream(TStream &Stream, bool &EndOfStream, int32_t Mode) {
  EndOfStream = false;
  std::string line; // Latin-1 bytes
  // The source reads ahead in blocks; when it is destroyed on return it seeks the stream back, so
  // the position ends just after the last byte taken.
  streamio::TStreamSource src(Stream);
  unsigned char c;
  for (;;) {
    // At the end of the stream the bytes gathered so far are returned without stripping, and
    // EndOfStream is set even when some bytes were read.
    if (!src.Next(c)) {
      EndOfStream = true;
      return Latin1ToUtf8(line);
    }
    // Both flags look at the byte before c, so they must be computed before c is appended.
    const bool afterLF = !line.empty() && (unsigned char)line.back() == kLF;
    const bool afterCR = !line.empty() && (unsigned char)line.back() == kCR;
    line += char(c);
    bool lineEnd;
    // Modes 3 and 4 need two bytes: in mode 4, "ab\r\n" ends at the LF because the CR came just
    // before it; in mode 3 only a CR that follows an LF ends the line.
    switch (Mode) {
    case 0: lineEnd = c == kLF; break;
    case 1: lineEnd = c == kCR; break;
    case 2: lineEnd = c == kLF || c == kCR; break;
    case 3: lineEnd = c == kCR && afterLF; break;
    case 4: lineEnd = c == kLF && afterCR; break;
    default: lineEnd = false; break;
    }
    if (lineEnd)
      break;
  }
  // At most two trailing CR or LF bytes are removed, whichever they are: mode 3 on "ab\r\n\r"
  // stops at the last CR and strips two bytes, leaving "ab\r".
  for (int k = 0; k < 2 && !line.empty(); ++k) {
    const unsigned char last = (unsigned char)line.back();
    if (last != kLF && last != kCR)
      break;
    line.pop_back();
  }
  return Latin1ToUtf8(line);
}

// Read returns 0 or less once nothing is left, which ends the loop; blocks of 4096 bytes keep the
// number of Read calls low.
std::string StreamAsString(TStream &Stream) {
  std::string all;
  char buf[4096];
  int64_t got;
  while ((got = Stream.Read(buf, sizeof buf)) > 0)
    all.append(buf, size_t(got));
  return Latin1ToUtf8(all);
}

std::string ReadStreamUntil(TStream &Stream, const std::string &Delimiter, int32_t &Status) {
  Status = -1;
  // start is kept to put the position just after the delimiter at the end, since bytes past it may
  // already have been read.
  const int64_t start = Stream.Position();
  // The delimiter and each block are lowered byte for byte, so lower has the length of raw and an
  // index found in lower is valid in raw.
  const std::string delim = streamio::LowerLatin1(Utf8ToLatin1(Delimiter));
  std::string raw, lower; // the bytes read, and the same in lower case
  size_t found = std::string::npos;
  size_t searchFrom = 0;
  // Looks for the delimiter in what was appended since the last search
  // (with the overlap a delimiter may need).
  auto search = [&] {
    if (delim.empty() || lower.size() < delim.size())
      return;
    found = lower.find(delim, searchFrom);
    // The next search starts where a delimiter could still begin across a block boundary: with a
    // 3-byte delimiter and 256 bytes read, searchFrom becomes 254, so a match over bytes 254 to
    // 256 is found and earlier bytes are not scanned again.
    searchFrom = lower.size() - delim.size() + 1;
  };
  char buf[256];
  for (;;) {
    const int64_t got = Stream.Read(buf, sizeof buf);
    if (got > 0) {
      raw.append(buf, size_t(got));
      lower += streamio::LowerLatin1(std::string(buf, size_t(got)));
    }
    // A short block means the stream has ended; the search over it is done after the loop.
    if (got < int64_t(sizeof buf))
      break;
    search();
    if (found != std::string::npos)
      break;
  }
  if (found == std::string::npos)
    search();
  if (found != std::string::npos) {
    Status = 0;
    // Bytes read past the delimiter are dropped and the stream moved back: start 0 with a 3-byte
    // delimiter found at 10 returns 13 bytes and leaves the position at 13.
    raw.resize(found + delim.size());
    Stream.SetPosition(start + int64_t(raw.size()));
  }
  return Latin1ToUtf8(raw);
}

// The source's destructor leaves the position just after the matching byte, or at the end when
// none matches.
bool FindInStream(TStream &Stream, uint8_t Value) {
  streamio::TStreamSource src(Stream);
  unsigned char c;
  while (src.Next(c))
    if (c == Value)
      return true;
  return false;
}

// Only LF bytes are counted, so a last line without LF and lines ended by CR alone add nothing.
int64_t CountLinesInStream(TStream &Stream) {
  int64_t n = 0;
  char buf[4096];
  int64_t got;
  while ((got = Stream.Read(buf, sizeof buf)) > 0)
    n += std::count(buf, buf + got, char(kLF));
  return n;
}

// ---- numbers in text ---------------------------------------------------------------

int32_t ScanStreamDecimal(TStream &Stream) {
  // Only blanks, LF and CR are skipped; a tab stops the skip and, being no digit, gives 0.
  streamio::TStreamSource src(Stream);
  unsigned char c = 0;
  bool have = src.Next(c);
  while (have && (c == ' ' || c == kLF || c == kCR))
    have = src.Next(c);
  bool negative = false;
  if (have && (c == '-' || c == '+')) {
    negative = c == '-';
    have = src.Next(c);
  }
  uint32_t value = 0; // no overflow test: wraps in 32 bits
  while (have && c >= '0' && c <= '9') {
    value = value * 10u + uint32_t(c - '0');
    have = src.Next(c);
  }
  // Negation is done on the unsigned value so nothing overflows: "-2147483648" gives 0u minus
  // 2147483648u, which converts to the lowest int32_t, and "3000000000" wraps to -1294967296.
  return int32_t(negative ? 0u - value : value);
}

// Bytes are fed one by one until the machine reports the number is over; end then tells how it
// ended, and any end other than Done gives 0.0.
double ScanStreamFPNum(TStream &Stream, bool ExpAllowed, int32_t DecPMode) {
  floatscan::TMachine machine(ExpAllowed, DecPMode, /*StreamRules=*/true);
  floatscan::TScanEnd end = floatscan::TScanEnd::Done;
  streamio::TStreamSource src(Stream);
  unsigned char c;
  // The end of the stream reads as 'Z', which ends or breaks every number.
  while (!machine.Feed(src.Next(c) ? char(c) : 'Z', false, end)) {
  }
  return end == floatscan::TScanEnd::Done ? floatscan::Convert(machine.NumText()) : 0.0;
}

// ---- binary values ---------------------------------------------------------------

namespace {

// Lowest byte first: 0x01020304 is written as 04 03 02 01.
template <size_t N> void writeLE(TStream &Stream, uint64_t bits) {
  unsigned char b[N];
  for (size_t i = 0; i < N; ++i)
    b[i] = (unsigned char)(bits >> (8 * i));
  Stream.WriteBuffer(b, N);
}

// Reads up to N bytes; the missing ones count as zero.
template <size_t N> uint64_t readLE(TStream &Stream, bool &Failed, unsigned char (&b)[N]) {
  // Zeroing first makes the bytes a short read leaves out count as zero: 01 02 followed by the end
  // of the stream reads as 0x0201 (513) with Failed set.
  std::memset(b, 0, N);
  const int64_t got = Stream.Read(b, N);
  Failed = got < int64_t(N);
  uint64_t bits = 0;
  // Only the first 8 bytes fit in the result; for N = 10 the caller decodes the array itself.
  for (size_t i = 0; i < N && i < 8; ++i)
    bits |= uint64_t(b[i]) << (8 * i);
  return bits;
}

// The 80-bit extended format, built from the value's parts so that it does
// not depend on how the compiler stores long double.
constexpr int kExtBias = 16383;
// The all-ones exponent marks infinity and NaN.
constexpr int kExtMaxExp = 0x7FFF;

// The mantissa keeps its leading bit explicitly as bit 63; bytes 0 to 7 hold it little-endian,
// bytes 8 and 9 the 15-bit exponent with the sign in bit 15. Zero keeps exponent and mantissa 0
// and only its sign.
void encodeExtended(long double x, unsigned char (&b)[10]) {
  uint64_t mant = 0;
  int exp = 0;
  const bool negative = std::signbit(x);
  if (std::isnan(x)) {
    exp = kExtMaxExp;
    // A NaN is written as a quiet NaN that keeps only its sign.
    mant = 0xC000000000000000ull;
  } else if (std::isinf(x)) {
    exp = kExtMaxExp;
    mant = 0x8000000000000000ull;
  } else if (x != 0) {
    int e = 0;
    const long double m = std::frexp(std::fabs(x), &e); // |x| = m * 2^e, m in [0.5, 1)
    // Worked: x = 1.0 gives m = 0.5, e = 1, exp = 16383 and, below, mant = 0.5 * 2^64 =
    // 0x8000000000000000.
    exp = e - 1 + kExtBias;
    if (exp >= kExtMaxExp) { // beyond the format: infinity
      exp = kExtMaxExp;
      mant = 0x8000000000000000ull;
    } else if (exp <= 0) { // denormal: mant * 2^(1 - bias - 63)
      // Below the smallest normal exponent the value is stored as mant * 2^-16445 with exponent 0,
      // so mant is |x| scaled by 2^16445 and rounded in the current rounding mode.
      long double t = std::nearbyint(std::ldexp(std::fabs(x), kExtBias - 1 + 63));
      mant = uint64_t(t);
      exp = 0;
    } else {
      // m in [0.5, 1) scaled by 2^64 fills all 64 bits with bit 63 set; when long double holds
      // more bits, rounding can reach 2^64, and the mantissa then restarts at 2^63 one exponent
      // higher.
      long double t = std::nearbyint(std::ldexp(m, 64));
      if (t >= std::ldexp(1.0L, 64)) { // rounded up to the next power of two
        t = std::ldexp(1.0L, 63);
        ++exp;
      }
      mant = uint64_t(t);
    }
  }
  for (int i = 0; i < 8; ++i)
    b[i] = (unsigned char)(mant >> (8 * i));
  const unsigned se = unsigned(exp) | (negative ? 0x8000u : 0u);
  b[8] = (unsigned char)se;
  b[9] = (unsigned char)(se >> 8);
}

long double decodeExtended(const unsigned char (&b)[10]) {
  uint64_t mant = 0;
  for (int i = 0; i < 8; ++i)
    mant |= uint64_t(b[i]) << (8 * i);
  const unsigned se = unsigned(b[8]) | (unsigned(b[9]) << 8);
  const bool negative = (se & 0x8000u) != 0;
  const int exp = int(se & 0x7FFFu);
  // Shifting out bit 63 ignores the explicit leading bit, so at the top exponent a mantissa of 0
  // or 0x8000000000000000 reads as infinity and anything else as NaN; other values are mant *
  // 2^(exp - 16383 - 63), exponent 0 taken as 1, so mant 2^63 with exp 16383 gives 1.0.
  long double v;
  if (exp == kExtMaxExp)
    v = (mant << 1) == 0 ? std::numeric_limits<long double>::infinity()
                         : std::numeric_limits<long double>::quiet_NaN();
  else
    v = std::ldexp((long double)mant, (exp == 0 ? 1 : exp) - kExtBias - 63);
  // The sign is applied last, to NaN and infinity as well.
  return negative ? -v : v;
}

} // namespace

// The int32_t is written as its two's-complement bits: -1 becomes FF FF FF FF.
void WriteLongintToStream(TStream &Stream, int32_t Value) { writeLE<4>(Stream, uint32_t(Value)); }

void WriteSingleToStream(TStream &Stream, float Value) {
  uint32_t bits;
  // The float's bit pattern is written, not a converted number.
  std::memcpy(&bits, &Value, 4);
  writeLE<4>(Stream, bits);
}

void WriteDoubleToStream(TStream &Stream, double Value) {
  uint64_t bits;
  std::memcpy(&bits, &Value, 8);
  writeLE<8>(Stream, bits);
}

void WriteExtendedToStream(TStream &Stream, long double Value) {
  unsigned char b[10];
  encodeExtended(Value, b);
  Stream.WriteBuffer(b, 10);
}

int32_t ReadLongintFromStream(TStream &Stream, bool &Failed) {
  unsigned char b[4];
  // Converted back through uint32_t so the bits give the same int32_t that was written.
  return int32_t(uint32_t(readLE<4>(Stream, Failed, b)));
}

float ReadSingleFromStream(TStream &Stream, bool &Failed) {
  unsigned char b[4];
  const uint32_t bits = uint32_t(readLE<4>(Stream, Failed, b));
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

double ReadDoubleFromStream(TStream &Stream, bool &Failed) {
  unsigned char b[8];
  const uint64_t bits = readLE<8>(Stream, Failed, b);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

long double ReadExtendedFromStream(TStream &Stream, bool &Failed) {
  unsigned char b[10];
  // The returned 64 bits are ignored; decodeExtended reads all 10 bytes of b, with zeros after a
  // short read.
  readLE<10>(Stream, Failed, b);
  return decodeExtended(b);
}

} // namespace zyr
