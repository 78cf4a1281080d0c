/*
 * Computes CRC-16 and CRC-32 checksums from compile-time lookup tables, encodes and decodes
 * streams in a base-85 text form, and builds SHA-1 digests with a block hasher local to this file.
 * The CRC step functions serve both the buffer and the file routines; each routine starts from its
 * own initial value, and CRC-32 also complements the result. TSha1 gathers input into 64-byte
 * blocks through Update and must be finished once with Final, and the string, stream and file
 * digests all feed it. The base-85 routines read and write through TStream, staging data in local
 * buffers of a few KiB.
 */
#include "base/ZYR_dstruct_checksum.h"

#include "platform/ZYP_SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_FileCheck.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Each entry is the CRC-16 register after byte i, placed in the high byte, goes through eight
// most-significant-bit-first steps of the polynomial $1021.
constexpr std::array<uint16_t, 256> makeCRC16Table() {
  std::array<uint16_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i << 8;
    for (int k = 0; k < 8; ++k)
      c = (c & 0x8000u) != 0 ? (c << 1) ^ 0x1021u : c << 1;
    t[i] = uint16_t(c);
  }
  return t;
}

// Each entry is the register after eight least-significant-bit-first steps of byte i with the
// reflected polynomial.
constexpr std::array<uint32_t, 256> makeCRC32Table() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k)
      c = (c & 1u) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    t[i] = c;
  }
  return t;
}

constexpr std::array<uint16_t, 256> kCRC16Table = makeCRC16Table();
constexpr std::array<uint32_t, 256> kCRC32Table = makeCRC32Table();

// A Leng of zero or below reads nothing; a Leng beyond the buffer stops at its end.
size_t clampLeng(const std::vector<uint8_t> &Buffer, int32_t Leng) {
  return Leng <= 0 ? 0 : std::min(size_t(Leng), Buffer.size());
}

// ---- SHA-1 ------------------------------------------------------------------------

class TSha1 {
public:
  TSha1() { std::fill(FBlock.begin(), FBlock.end(), uint8_t(0)); }
  ~TSha1() {
    // The work areas may have held secrets.
    volatile uint8_t *b = FBlock.data();
    for (size_t i = 0; i < FBlock.size(); ++i)
      b[i] = 0;
    volatile uint32_t *h = FH.data();
    for (size_t i = 0; i < FH.size(); ++i)
      h[i] = 0;
  }

  void Update(const uint8_t *data, size_t n) {
    // Bits are counted before copying; the count is kept modulo 2^64 and written into the last
    // block by Final.
    FBits += uint64_t(n) * 8u;
    while (n > 0) {
      // Fills the current block up to 64 bytes. A full block is hashed at once and the block
      // restarts empty, so FUsed stays below 64 between calls.
      const size_t chunk = std::min(n, size_t(64) - FUsed);
      std::memcpy(FBlock.data() + FUsed, data, chunk);
      FUsed += chunk;
      data += chunk;
      n -= chunk;
      if (FUsed == 64) {
        transform();
        FUsed = 0;
      }
    }
  }

  TSHACode Final() {
    const uint64_t bits = FBits;
    // The $80 marker always fits, because FUsed is below 64 here.
    FBlock[FUsed++] = 0x80;
    if (FUsed > 56) { // no room for the bit count: one more block
      std::fill(FBlock.begin() + ptrdiff_t(FUsed), FBlock.end(), uint8_t(0));
      transform();
      FUsed = 0;
    }
    // With 55 bytes in the block, the marker brings FUsed to 56 and the count fits in the same
    // block; with 56 bytes the marker gives 57, so the padding spills into a second block.
    std::fill(FBlock.begin() + ptrdiff_t(FUsed), FBlock.begin() + 56, uint8_t(0));
    // The 64-bit bit count is stored big-endian in bytes 56..63.
    for (int i = 0; i < 8; ++i)
      FBlock[size_t(56 + i)] = uint8_t(bits >> (56 - 8 * i));
    transform();
    TSHACode d{};
    // Each state word is written big-endian, FH[0] first.
    for (size_t i = 0; i < 5; ++i)
      for (size_t k = 0; k < 4; ++k)
        d[i * 4 + k] = uint8_t(FH[i] >> (24 - 8 * k));
    return d;
  }

private:
  // Rotates left; the only callers pass n = 1, 5 and 30, never 0 or 32.
  static uint32_t rol(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

  void transform() {
    uint32_t w[80];
    // Takes the block's 16 big-endian words, then expands them to 80 words.
    for (size_t i = 0; i < 16; ++i)
      w[i] = uint32_t(FBlock[i * 4]) << 24 | uint32_t(FBlock[i * 4 + 1]) << 16 |
             uint32_t(FBlock[i * 4 + 2]) << 8 | uint32_t(FBlock[i * 4 + 3]);
    for (size_t i = 16; i < 80; ++i)
      w[i] = rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = FH[0], b = FH[1], c = FH[2], d = FH[3], e = FH[4];
    // Four groups of 20 rounds, each group with its own mixing function and constant.
    for (size_t i = 0; i < 80; ++i) {
      uint32_t f, k;
      if (i < 20) {
        f = (b & c) | (~b & d);
        k = 0x5A827999u;
      } else if (i < 40) {
        f = b ^ c ^ d;
        k = 0x6ED9EBA1u;
      } else if (i < 60) {
        f = (b & c) | (b & d) | (c & d);
        k = 0x8F1BBCDCu;
      } else {
        f = b ^ c ^ d;
        k = 0xCA62C1D6u;
      }
      const uint32_t t = rol(a, 5) + f + e + k + w[i];
      e = d;
      d = c;
      c = rol(b, 30);
      b = a;
      a = t;
    }
    // The rounds' result is added to the state, so each block builds on all the earlier ones.
    FH[0] += a;
    FH[1] += b;
    FH[2] += c;
    FH[3] += d;
    FH[4] += e;
    // Volatile writes keep the wipe of the word schedule from being dropped as a dead store.
    volatile uint32_t *vw = w;
    for (size_t i = 0; i < 80; ++i)
      vw[i] = 0;
  }

  std::array<uint32_t, 5> FH{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
  std::array<uint8_t, 64> FBlock;
  // FUsed counts the bytes of FBlock filled so far; FBits counts all input bits.
  size_t FUsed = 0;
  uint64_t FBits = 0;
};

} // namespace

uint16_t CalcNextCRC16(uint8_t b, uint16_t crc) {
  // The register's top byte, xored with b, picks the table entry, and the register's low byte
  // moves up.
  return uint16_t(kCRC16Table[((crc >> 8) ^ b) & 0xFFu] ^ (crc << 8));
}

uint16_t CRC16ofBuffer(const std::vector<uint8_t> &Buffer, int32_t Leng, TCRC16Mode Mode) {
  // crcCCITT starts from $FFFF; crcZModem, or any other mode, starts from 0.
  uint16_t c = Mode == crcCCITT ? 0xFFFF : 0;
  const size_t n = clampLeng(Buffer, Leng);
  for (size_t i = 0; i < n; ++i)
    c = CalcNextCRC16(Buffer[i], c);
  return c;
}

uint32_t CalcNextCRC32(uint8_t b, uint32_t crc) {
  return kCRC32Table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
}

int32_t CRC32ofBuffer(const std::vector<uint8_t> &Buffer, int32_t Leng) {
  // Starts from all ones and complements at the end; an empty buffer gives ~$FFFFFFFF = 0.
  uint32_t c = 0xFFFFFFFFu;
  const size_t n = clampLeng(Buffer, Leng);
  for (size_t i = 0; i < n; ++i)
    c = CalcNextCRC32(Buffer[i], c);
  // The unsigned result's bits are returned as int32_t, so $CBF43926 reads as a negative number.
  return int32_t(~c);
}

int32_t CalcCRC32ofFile(const std::string &FName) {
  int e = 0;
  // The platform helper reports its error code in e, which ReadOpenErrorText turns into the
  // message.
  const int fd = OpenRegularFileForReading(FName, e);
  if (fd < 0)
    throw EInOutError("Cannot open file \"" + FName + "\": " + ReadOpenErrorText(e), e);
  uint8_t buf[4096];
  uint32_t c = 0xFFFFFFFFu;
  for (;;) {
    const ssize_t r = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal is retried rather than treated as an error.
    if (r < 0 && errno == EINTR)
      continue;
    if (r < 0) {
      // errno is saved before close, which may change it.
      const int e = errno;
      ::close(fd);
      throw EInOutError("Cannot read file \"" + FName + "\": " + std::strerror(e), e);
    }
    if (r == 0)
      break;
    for (ssize_t i = 0; i < r; ++i)
      c = CalcNextCRC32(buf[i], c);
  }
  ::close(fd);
  return int32_t(~c);
}

// ---- ASCII85 ----------------------------------------------------------------------

void EncodeASCII85(TStream &Source, TStream &Target) {
  // Output is collected and written in pieces of at least 5 KiB, apart from the final flush.
  std::string out;
  out.reserve(5 * 1024 + 8);
  const auto flush = [&] {
    Target.WriteBuffer(out.data(), int64_t(out.size()));
    out.clear();
  };
  uint8_t in[4096];
  size_t have = 0, at = 0; // bytes [at, have) of `in` are not encoded yet
  bool ended = false;
  for (;;) {
    // Refills only when fewer than four bytes wait and Source has not ended, so a full group never
    // straddles a refill.
    if (!ended && have - at < 4) {
      // Keep the partial group, then refill: streams may return less than
      // asked before their end.
      std::memmove(in, in + at, have - at);
      have -= at;
      at = 0;
      while (have < sizeof in) {
        const int64_t r = Source.Read(in + have, int64_t(sizeof in - have));
        if (r <= 0) {
          ended = true;
          break;
        }
        have += size_t(r);
      }
    }
    // n is 4 except at the end of Source, where the 1..3 remaining bytes form the last group.
    const size_t n = std::min<size_t>(4, have - at);
    if (n == 0)
      break;
    uint32_t v = 0;
    // The group's bytes form v, most significant first and without padding; a final group of the
    // single byte $41 gives v = 65.
    for (size_t k = 0; k < n; ++k)
      v = v << 8 | in[at + k];
    at += n;
    // Only a full group of zeros becomes "z"; a short zero group is written as digits, so one zero
    // byte becomes "!!".
    if (n == 4 && v == 0) {
      out += 'z';
    } else {
      char digits[5];
      // n + 1 base-85 digits, most significant first, are enough, since 85^(n+1) exceeds 2^(8n)
      // for n = 1..4; v = 65 gives the digits 0 and 65, that is "!b".
      for (size_t k = n + 1; k-- > 0;) {
        digits[k] = char(v % 85 + 33);
        v /= 85;
      }
      out.append(digits, n + 1);
    }
    if (out.size() >= 5 * 1024)
      flush();
    // A short group means Source has ended.
    if (n < 4)
      break;
  }
  out += "~>";
  flush();
}

int32_t DecodeASCII85(TStream &Source, TStream &Target) {
  uint8_t in[4096];
  size_t have = 0, at = 0;
  // The next character that is not CR or LF; false at the end of Source.
  const auto next = [&](char &c) {
    for (;;) {
      // The buffer is refilled whole once used up; a read of 0 or less ends the input.
      if (at == have) {
        const int64_t r = Source.Read(in, int64_t(sizeof in));
        if (r <= 0)
          return false;
        have = size_t(r);
        at = 0;
      }
      c = char(in[at++]);
      if (c != '\r' && c != '\n')
        return true;
    }
  };
  std::string out;
  int32_t result = 0;
  bool stop = false;
  while (!stop) {
    char group[5];
    int m = 0;
    if (!next(group[0]))
      break;
    // A "z" counts only at the start of a group and yields four zero bytes.
    if (group[0] == 'z') {
      out.append(4, '\0');
    } else {
      // A "~" ends decoding whether or not ">" follows; nothing after it is decoded.
      if (group[0] == '~') {
        stop = true;
      } else {
        m = 1;
        // Collects up to five characters. A "~" inside the group stops decoding, but the
        // characters before it are still decoded as a short group.
        while (m < 5 && next(group[m])) {
          if (group[m] == '~') {
            stop = true;
            break;
          }
          ++m;
        }
      }
      // A single leftover character carries no whole byte and is dropped; m characters give m - 1
      // bytes.
      if (m >= 2) {
        uint64_t v = 0;
        bool badChar = false;
        for (int k = 0; k < m; ++k) {
          const unsigned char c = static_cast<unsigned char>(group[k]);
          // A character outside the range sets the result, but the group is still decoded; a later
          // error overwrites the code of an earlier one.
          if (c < '!' || c > 'u') {
            result = c == 'z' ? -2 : -1;
            badChar = true;
          }
          v = v * 85 + uint64_t(c) - 33; // wraps for characters below "!"
        }
        const int nBytes = m - 1;
        if (badChar) {
          v &= 0xFFFFFFFFu; // written as the 32-bit value, as before the error
        } else if (v >> (8 * nBytes) != 0) {
          result = -3; // does not fit: nothing of the group is written
          // continue skips the flush check; the check of the next group catches up.
          continue;
        }
        // Bytes go out most significant first, matching the encoder.
        for (int k = nBytes - 1; k >= 0; --k)
          out += char(uint8_t(v >> (8 * k)));
      }
    }
    if (out.size() >= 4096) {
      Target.WriteBuffer(out.data(), int64_t(out.size()));
      out.clear();
    }
  }
  if (!out.empty())
    Target.WriteBuffer(out.data(), int64_t(out.size()));
  return result;
}

// ---- SHA-1 ------------------------------------------------------------------------

TSHACode SHA1FromString(const std::string &Text) {
  TSha1 sha;
  uint8_t buf[1024];
  size_t used = 0;
  // UTF-16 code units are gathered two bytes each in a 1 KiB buffer, which goes to the hasher when
  // the next unit would not fit.
  const auto unit = [&](uint16_t u) {
    if (used + 2 > sizeof buf) {
      sha.Update(buf, used);
      used = 0;
    }
    buf[used++] = uint8_t(u & 0xFF);
    buf[used++] = uint8_t(u >> 8);
  };
  for (size_t i = 0; i < Text.size();) {
    char32_t cp;
    // i advances by the value Utf8CharAt returns, and cp receives the character.
    i += Utf8CharAt(Text, i, cp);
    // A character above the 16-bit range becomes a surrogate pair: U+1F600 gives v = $F600 and the
    // units $D83D and $DE00.
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      unit(uint16_t(0xD800 + (v >> 10)));
      unit(uint16_t(0xDC00 + (v & 0x3FF)));
    } else {
      unit(uint16_t(cp));
    }
  }
  // The partial buffer is hashed last; an empty text hashes no bytes at all.
  sha.Update(buf, used);
  return sha.Final();
}

TSHACode SHA1FromStream(TStream &Stream) {
  TSha1 sha;
  uint8_t buf[1024];
  for (;;) {
    // A Read of 0 or less ends the input, and Final then pads whatever was given.
    const int64_t r = Stream.Read(buf, int64_t(sizeof buf));
    if (r <= 0)
      break;
    sha.Update(buf, size_t(r));
  }
  return sha.Final();
}

TSHACode SHA1FromFile(const std::string &FName) {
  TFileStream fs(FName, fmOpenRead | fmShareDenyWrite);
  return SHA1FromStream(fs);
}

std::string SHA1DigestToHex(const TSHACode &Digest) {
  std::string s;
  s.reserve(40);
  // Each byte gives two hexadecimal digits, so 20 bytes make 40 characters.
  for (uint8_t b : Digest)
    s += FormatHexDigits(b, 2);
  return s;
}

} // namespace zyr
