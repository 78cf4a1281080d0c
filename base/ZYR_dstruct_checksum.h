// Integrity checks and text transport of binary data: CRC-16 (XMODEM and
// CCITT-FALSE), CRC-32, a base-85 encoding of streams (ASCII85 with a
// shortened final group) and SHA-1 digests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ZYR_dstruct_error.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"

namespace zyr {

// Initial CRC-16 value: 0 (CRC-16/XMODEM) or $FFFF (CRC-16/CCITT-FALSE).
enum TCRC16Mode : uint8_t { crcZModem, crcCCITT };

// The SHA-1 digest, most significant byte of the first state word first.
using TSHACode = std::array<uint8_t, 20>;

// One step of the CRC-16 with polynomial $1021, most significant bit first.
ZYRCORE_EXPORT uint16_t CalcNextCRC16(uint8_t b, uint16_t crc);
// CRC of Buffer[0..Leng - 1] (Leng is clamped to 0..the buffer's length),
// without a final exclusive or. "123456789": $31C3 (crcZModem), $29B1
// (crcCCITT).
ZYRCORE_EXPORT uint16_t CRC16ofBuffer(const std::vector<uint8_t> &Buffer, int32_t Leng,
                                      TCRC16Mode Mode);

// One step of the CRC-32 with the reflected polynomial $EDB88320.
ZYRCORE_EXPORT uint32_t CalcNextCRC32(uint8_t b, uint32_t crc);
// The standard CRC-32 of Buffer[0..Leng - 1] (Leng clamped as above), its
// bits as a signed integer. "123456789": $CBF43926.
ZYRCORE_EXPORT int32_t CRC32ofBuffer(const std::vector<uint8_t> &Buffer, int32_t Leng);
// The CRC-32 of a whole file, read in blocks. A file that cannot be opened
// or read, or is no regular file, raises EInOutError (0 is the CRC of an
// empty file).
ZYRCORE_EXPORT int32_t CalcCRC32ofFile(const std::string &FName);

// Encodes Source from its position to its end: four bytes become five
// characters "!".."u", four zero bytes "z", a final group of n = 1..3 bytes
// n + 1 characters; "~>" ends the text. No line breaks are written.
ZYRCORE_EXPORT void EncodeASCII85(TStream &Source, TStream &Target);
// Decodes up to "~>" or the end of Source, skipping CR and LF, into Target.
// 0: success; -1: a character outside "!".."u" was met; -2: a "z" inside a
// group; -3: a group whose value does not fit its bytes (more than 32 bits
// for a full group), of which nothing is written. The result is the last
// error met; decoding goes on after an error.
ZYRCORE_EXPORT int32_t DecodeASCII85(TStream &Source, TStream &Target);

// SHA-1 of the text's UTF-16 code units, each as two bytes, low byte first.
// A byte that is not part of valid UTF-8 counts as the Latin-1 character
// of its value.
ZYRCORE_EXPORT TSHACode SHA1FromString(const std::string &Text);
// SHA-1 of the bytes from the stream's position to its end.
ZYRCORE_EXPORT TSHACode SHA1FromStream(TStream &Stream);
// SHA-1 of a file; EFOpenError when it cannot be opened.
ZYRCORE_EXPORT TSHACode SHA1FromFile(const std::string &FName);
// 40 upper-case hexadecimal digits, byte 0 first.
ZYRCORE_EXPORT std::string SHA1DigestToHex(const TSHACode &Digest);

} // namespace zyr
