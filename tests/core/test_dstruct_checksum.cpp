/*
 * Tests the CRC16/CRC32 helpers, the ASCII85 stream encoder and decoder, and the SHA-1 digest
 * functions against fixed expected values. Bytes reach the stream-based functions through
 * TMemoryStream. Each helper writes first, then rewinds, because the functions read from the
 * current position. File tests write under the gtest temp directory with the process id in the
 * name. They remove the file afterwards, and reuse that name to check the error for a missing
 * file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/ZYR_dstruct.h"
#include "platform/ZYP_Classes.h"

using namespace zyr;

namespace {
std::vector<uint8_t> bytesOf(const std::string &s) { return {s.begin(), s.end()}; }

std::string tempName(const std::string &tag) {
  return testing::TempDir() + "zyr_checksum_" + tag + "_" + std::to_string(::getpid());
}

// ASSERT_NE in a void helper returns only from the helper, so the calling test goes on.
void writeFile(const std::string &name, const std::string &content) {
  std::FILE *f = std::fopen(name.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

std::string encode85(const std::string &bytes) {
  TMemoryStream src, dst;
  src.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  src.SetPosition(0);
  EncodeASCII85(src, dst);
  // The encoded text is Size bytes copied from the destination stream's memory.
  return std::string(reinterpret_cast<const char *>(dst.Memory()), size_t(dst.Size()));
}

int32_t decode85(const std::string &text, std::string &bytes) {
  TMemoryStream src, dst;
  src.WriteBuffer(text.data(), int64_t(text.size()));
  src.SetPosition(0);
  // Returns the decoder's status, 0 on success. The bytes written are copied out whatever the
  // status.
  const int32_t r = DecodeASCII85(src, dst);
  bytes.assign(reinterpret_cast<const char *>(dst.Memory()), size_t(dst.Size()));
  return r;
}
} // namespace

TEST(CRC, CheckValuesOfTheCatalogue) {
  const std::vector<uint8_t> digits = bytesOf("123456789");
  // "123456789" is the common check input. The two CRC16 kinds differ in their start value: empty
  // input returns it unchanged, 0 for crcZModem and 0xFFFF for crcCCITT.
  EXPECT_EQ(CRC16ofBuffer(digits, 9, crcZModem), 0x31C3);
  EXPECT_EQ(CRC16ofBuffer(digits, 9, crcCCITT), 0x29B1);
  EXPECT_EQ(uint32_t(CRC32ofBuffer(digits, 9)), 0xCBF43926u);
  // CRC32 comes back as int32, so values above 0x7FFFFFFF are negative.
  EXPECT_EQ(CRC32ofBuffer(digits, 9), int32_t(0xCBF43926u)); // same bits, signed

  const std::vector<uint8_t> none;
  EXPECT_EQ(CRC16ofBuffer(none, 0, crcZModem), 0);
  EXPECT_EQ(CRC16ofBuffer(none, 0, crcCCITT), 0xFFFF);
  EXPECT_EQ(CRC32ofBuffer(none, 0), 0);
}

TEST(CRC, LengthCountsAndNeverReadsBeyondTheBuffer) {
  const std::vector<uint8_t> digits = bytesOf("123456789");
  const std::vector<uint8_t> head = bytesOf("1234");
  EXPECT_EQ(CRC16ofBuffer(digits, 4, crcCCITT), CRC16ofBuffer(head, 4, crcCCITT));
  EXPECT_EQ(CRC32ofBuffer(digits, 4), CRC32ofBuffer(head, 4));
  // Beyond the buffer: its whole length; negative: nothing.
  EXPECT_EQ(CRC32ofBuffer(digits, 1000), int32_t(0xCBF43926u));
  EXPECT_EQ(CRC16ofBuffer(digits, 1000, crcZModem), 0x31C3);
  EXPECT_EQ(CRC32ofBuffer(digits, -5), 0);
}

TEST(CRC, StepFunctionsChainToTheBufferResult) {
  const std::vector<uint8_t> data = bytesOf("The quick brown fox");
  uint16_t c16 = 0xFFFF;
  uint32_t c32 = 0xFFFFFFFFu;
  for (uint8_t b : data) {
    // CRC16 starts from 0xFFFF and ends at the crcCCITT result. CRC32 starts from 0xFFFFFFFF, and
    // the buffer result is its bitwise complement.
    c16 = CalcNextCRC16(b, c16);
    c32 = CalcNextCRC32(b, c32);
  }
  EXPECT_EQ(c16, CRC16ofBuffer(data, int32_t(data.size()), crcCCITT));
  EXPECT_EQ(int32_t(~c32), CRC32ofBuffer(data, int32_t(data.size())));
  EXPECT_EQ(uint32_t(CRC32ofBuffer(data, int32_t(data.size()))), 0xB74574DEu);
}

TEST(CRC, FileCrcMatchesBufferAndMissingFileRaises) {
  // Larger than one read block, so the blocks must chain.
  std::string content;
  for (int i = 0; i < 10000; ++i)
    content += char(i * 7 + i / 13);
  const std::string name = tempName("crc");
  writeFile(name, content);
  EXPECT_EQ(CalcCRC32ofFile(name), CRC32ofBuffer(bytesOf(content), int32_t(content.size())));
  writeFile(name, "");
  // An empty file gives 0, as an empty buffer does.
  EXPECT_EQ(CalcCRC32ofFile(name), 0);
  std::remove(name.c_str());

  // The file was just removed, so this and a directory both throw EInOutError.
  EXPECT_THROW(CalcCRC32ofFile(name), EInOutError);               // missing
  EXPECT_THROW(CalcCRC32ofFile(testing::TempDir()), EInOutError); // a directory
}

TEST(ASCII85, EncodesTheDocumentedCases) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"", "~>"},
      {std::string(4, '\0'), "z~>"},
      {std::string(5, '\0'), "z!!~>"},
      {"A", "!b~>"},
      {"Man ", "9jqo^~>"}, // a full group as in the published encoding
      {"sure.", "F*2M7!O~>"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(encode85(c.bytes), c.text) << c.text;
    std::string back;
    EXPECT_EQ(decode85(c.text, back), 0) << c.text;
    EXPECT_EQ(back, c.bytes) << c.text;
  }
}

TEST(ASCII85, RandomDataRoundTrips) {
  RandSeed = 12345;
  // The lengths cover every remainder modulo 4, so each partial group size appears.
  for (int len : {1, 2, 3, 4, 5, 7, 8, 100, 1023, 5000}) {
    std::string data;
    for (int i = 0; i < len; ++i)
      data += char(Random(256));
    if (len >= 8)
      data.replace(4, 4, std::string(4, '\0')); // a "z" group among the others
    const std::string text = encode85(data);
    EXPECT_EQ(text.substr(text.size() - 2), "~>");
    // Only '!'..'u', 'z' and the end marker may appear.
    EXPECT_EQ(text.find_first_not_of("!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTU"
                                     "VWXYZ[\\]^_`abcdefghijklmnopqrstuz~>"),
              std::string::npos);
    std::string back;
    EXPECT_EQ(decode85(text, back), 0);
    EXPECT_EQ(back, data) << "length " << len;
  }
}

TEST(ASCII85, DecodingSkipsLineBreaksAndStopsAtTheEndMarker) {
  std::string back;
  // Line breaks inside and between groups are skipped.
  EXPECT_EQ(decode85("9jq\r\no^F*2\nM7!O~>", back), 0);
  EXPECT_EQ(back, "Man sure.");
  EXPECT_EQ(decode85("9jqo^~>F*2M7!O", back), 0); // after "~" nothing is read
  EXPECT_EQ(back, "Man ");
}

TEST(ASCII85, InvalidInputIsReported) {
  struct Case {
    std::string text;
    int32_t result;
    std::string bytes; // what is still written
  } cases[] = {
      {"9jqov~>", -1, ""},                // "v" is beyond "u": written from the wrapped value
      {"9j qo^~>", -1, ""},               // a blank is no digit
      {"9jzo^~>", -2, ""},                // "z" inside a group
      {"s8W-\"~>", -3, ""},               // 2^32 does not fit four bytes
      {"uu~>", -3, ""},                   // 7224 does not fit one byte
      {"s8W-\"9jqo^~>", -3, "Man "},      // decoding goes on after the bad group
      {"s8W-!~>", 0, "\xFF\xFF\xFF\xFF"}, // the largest group still fits
  };
  for (const Case &c : cases) {
    std::string back;
    EXPECT_EQ(decode85(c.text, back), c.result) << c.text;
    // For -1 and -2 the written bytes come from a wrapped value, so only their count is checked.
    if (c.result != -1 && c.result != -2)
      EXPECT_EQ(back, c.bytes) << c.text;
    else
      EXPECT_EQ(back.size(), 4u) << c.text; // the group is still written
  }
}

TEST(SHA1, StandardDigests) {
  struct Case {
    std::string bytes, hex;
  } cases[] = {
      {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
      {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
  };
  for (const Case &c : cases) {
    TMemoryStream s;
    s.WriteBuffer(c.bytes.data(), int64_t(c.bytes.size()));
    s.SetPosition(0);
    EXPECT_EQ(SHA1DigestToHex(SHA1FromStream(s)), c.hex) << c.bytes.size();
  }
}

TEST(SHA1, PaddingAtBlockBoundaries) {
  // 55 bytes fit the bit count in the same block, 56 need one more.
  struct Case {
    size_t n;
    const char *hex;
  } cases[] = {{55, "C1C8BBDC22796E28C0E15163D20899B65621D65A"},
               {56, "C2DB330F6083854C99D4B5BFB6E8F29F201BE699"},
               {64, "0098BA824B5C16427BD7A1122A5A442A25EC644D"}};
  for (const Case &c : cases) {
    TMemoryStream s;
    const std::string a(c.n, 'a');
    s.WriteBuffer(a.data(), int64_t(a.size()));
    s.SetPosition(0);
    EXPECT_EQ(SHA1DigestToHex(SHA1FromStream(s)), c.hex) << c.n;
  }
}

TEST(SHA1, StringsHashTheirUtf16Units) {
  // Text is hashed as UTF-16LE code units, not as its UTF-8 bytes.
  EXPECT_EQ(SHA1DigestToHex(SHA1FromString("")), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  // "abc" as UTF-16LE: 61 00 62 00 63 00.
  const auto bytesHash = [](const std::string &b) {
    TMemoryStream s;
    s.WriteBuffer(b.data(), int64_t(b.size()));
    s.SetPosition(0);
    return SHA1FromStream(s);
  };
  EXPECT_EQ(SHA1FromString("abc"), bytesHash(std::string("a\0b\0c\0", 6)));
  EXPECT_EQ(SHA1FromString("a"), bytesHash(std::string("a\0", 2)));
  // "ä€" (U+00E4, U+20AC) and U+1F600 as a surrogate pair.
  EXPECT_EQ(SHA1FromString("\xC3\xA4\xE2\x82\xAC"), bytesHash(std::string("\xE4\x00\xAC\x20", 4)));
  EXPECT_EQ(SHA1FromString("\xF0\x9F\x98\x80"), bytesHash(std::string("\x3D\xD8\x00\xDE", 4)));
  // A stray byte counts as the Latin-1 character of its value.
  EXPECT_EQ(SHA1FromString("\xE4x"), bytesHash(std::string("\xE4\x00x\x00", 4)));
}

TEST(SHA1, StreamFromItsPositionAndFiles) {
  TMemoryStream s;
  s.WriteBuffer("xyzabc", 6);
  s.SetPosition(3);
  // Hashing starts at the stream's position, so from position 3 only "abc" is read.
  EXPECT_EQ(SHA1DigestToHex(SHA1FromStream(s)), "A9993E364706816ABA3E25717850C26C9CD0D89D");

  const std::string name = tempName("sha");
  writeFile(name, "abc");
  EXPECT_EQ(SHA1DigestToHex(SHA1FromFile(name)), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  std::remove(name.c_str());
  // A missing file throws EFOpenError here, not the EInOutError of the CRC file function.
  EXPECT_THROW(SHA1FromFile(name), EFOpenError);
}

TEST(SHA1, HexTextHasFortyUpperCaseDigits) {
  TSHACode d{};
  for (size_t i = 0; i < d.size(); ++i)
    d[i] = uint8_t(i * 13 + 10);
  const std::string hex = SHA1DigestToHex(d);
  ASSERT_EQ(hex.size(), 40u);
  // Bytes 10, 23 and 36 print as 0A, 17 and 24. Twenty bytes give forty digits.
  EXPECT_EQ(hex.substr(0, 6), "0A1724");
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}
