// Byte streams and counting: the ring buffer TFifo, the string counter
// TStringAccu and the run-length coder TRLEncoder.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ZYR_dstruct_error.h"
#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"

namespace zyr {

// A ring of Size bytes holding at most Size - 1 of them (255 by default).
class ZYRCORE_EXPORT TFifo : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, Size, 256)

public:
  explicit TFifo(TComponent *AOwner);
  ~TFifo() override;

  int32_t Size() const { return FLength; }
  // length > 0 and new: a ring of that many bytes. The queued bytes stay in
  // order; when more are queued than the new ring holds, the oldest go.
  void SetSize(int32_t length);

  // False when full.
  bool PutByte(uint8_t InByte);
  // Drops the oldest byte when full (result true), then puts the byte.
  bool ForceByte(uint8_t InByte);
  // False when empty; else takes the oldest byte.
  bool GetByte(uint8_t &OutByte);
  // The ix-th queued byte from the oldest (0), left in place; false for ix
  // outside 0..CountBytes - 1.
  bool SenseByte(int32_t ix, uint8_t &OutByte) const;
  // Puts a byte in front of the oldest one, so that GetByte returns it
  // next; false (nothing changed) when full.
  bool LoadBack(uint8_t InByte);
  int32_t CountBytes() const;
  void Clear();

private:
  int32_t FInPoi = 0;  // where the next byte is written (0-based)
  int32_t FOutPoi = 0; // the oldest queued byte
  int32_t FLength = 256;
  std::vector<uint8_t> FData;
};

// Distinct strings in the order of their first appearance, with their
// numbers of occurrences. Indices 1..Size.
class ZYRCORE_EXPORT TStringAccu : public TNonVisualComponent {
  Q_OBJECT

public:
  explicit TStringAccu(TComponent *AOwner);
  ~TStringAccu() override;

  int32_t Size() const { return FSize; }
  // Counts AString (compared exactly, case-sensitive).
  void Add(const std::string &AString);
  std::string Elem(int32_t ix) const { return GetString(ix); }
  // Empty outside 1..Size.
  std::string GetString(int32_t ix) const;
  int32_t Count(int32_t ix) const { return GetCount(ix); }
  // 0 outside 1..Size.
  int32_t GetCount(int32_t ix) const;
  void Clear();

private:
  int32_t FSize = 0;
  std::vector<std::string> FStrArray;
  std::vector<int32_t> FCntArray;
  std::unordered_map<std::string, int32_t> FIndex; // string -> 0-based index
};

enum TDecodeSt : uint8_t { rlData, rlLeadin, rlCnt };

// Run-length coding of a byte stream: the triple 165, n, b stands for n
// copies of b (n = 0 for nothing), every other byte for itself, so 165
// itself only ever appears inside triples. Output collects in a work buffer
// and is fetched in blocks of BufLeng bytes. One object encodes or decodes
// one stream at a time; Reset starts a new one.
class ZYRCORE_EXPORT TRLEncoder : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, BufLeng, 256)

public:
  explicit TRLEncoder(TComponent *AOwner);
  ~TRLEncoder() override;

  int32_t BufLeng() const { return FBufLeng; }
  // n > 0 and new: the block length. Bytes already buffered are kept.
  void SetBufLeng(int32_t n);

  // Encodes the first NumBytes bytes of InBuf (at most its length); true
  // when at least BufLeng bytes are ready for GetResult.
  bool Encode(const std::vector<uint8_t> &InBuf, int32_t NumBytes);
  bool Encode(const uint8_t *InBuf, int32_t NumBytes);
  // Decodes one input byte; true when at least BufLeng bytes are ready.
  bool Decode(uint8_t InByte);
  // When at least BufLeng bytes are ready: moves the first BufLeng of them
  // to OutBuf[0..BufLeng - 1] (OutBuf grows to BufLeng when shorter);
  // otherwise does nothing.
  void GetResult(std::vector<uint8_t> &OutBuf);
  // Ends an encoding: writes the pending run as a triple (165, 0, b when
  // none is pending), then moves up to BufLeng bytes to the front of OutBuf
  // (grown when shorter) and returns their number. Call it again while it
  // returns BufLeng: the further calls only hand out the rest, so the loop
  // ends for every BufLeng. After decoding, Finish adds no triple and hands
  // out the rest of the decoded bytes.
  int32_t Finish(std::vector<uint8_t> &OutBuf);
  void Reset();

private:
  void put(uint8_t b) { FBuffer.push_back(b); }
  void putTriple(uint8_t count, uint8_t b);
  void flushRun();
  void encodeByte(uint8_t b);
  // Moves n buffered bytes to the front of OutBuf.
  void take(std::vector<uint8_t> &OutBuf, size_t n);

  int32_t FBufLeng = 256;
  // Bytes ready for fetching.
  size_t ready() const { return FBuffer.size() - FRead; }

  // Output, fetched up to FRead. It grows as needed, so a caller that
  // fetches late never makes the coder write outside it; the fetched front
  // is dropped once it is at least half of it, so that fetching a large
  // output block by block costs linear time.
  std::vector<uint8_t> FBuffer;
  size_t FRead = 0;
  uint8_t FLeadInByte = 165;
  TDecodeSt FDecodeSt = rlData;
  uint8_t FCount = 0;     // encoder: length of the pending run; decoder: run count
  uint8_t FLastB = 0;     // encoder: the byte of the pending run
  bool FDecoding = false; // Decode was called since the last Reset
  bool FClosed = false;   // Finish wrote its triple; nothing encoded since
};

} // namespace zyr
