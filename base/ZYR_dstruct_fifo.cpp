/*
 * Implements the three tools declared in the header. TFifo writes at FInPoi and reads at FOutPoi,
 * both wrapping at FLength, and always leaves one slot free so that equal pointers mean empty.
 * TStringAccu keeps parallel string and count vectors plus a hash map from each string to its
 * 0-based slot. TRLEncoder appends encoded or decoded bytes to FBuffer and hands them out from
 * FRead, in blocks of at most BufLeng. Failed allocations raise EZYRDStructError.
 */
#include "base/ZYR_dstruct_fifo.h"

#include <algorithm>
#include <new>

namespace zyr {

// ---- TFifo ------------------------------------------------------------------------

TFifo::TFifo(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  try {
    FData.assign(size_t(FLength), 0);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRDStructError>(this, "FIFO structure too large");
  }
}

TFifo::~TFifo() = default;

void TFifo::SetSize(int32_t length) {
  // Non-positive or unchanged lengths leave the ring untouched.
  if (length <= 0 || length == FLength)
    return;
  std::vector<uint8_t> ring;
  try {
    ring.assign(size_t(length), 0);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRDStructError>(this, "FIFO structure too large");
  }
  const int32_t count = CountBytes();
  // One slot stays free, so at most length - 1 bytes survive. For example, with 10 queued and a
  // new length of 4, keep is 3, and queue positions 7, 8 and 9 go to ring[0..2].
  const int32_t keep = std::min(count, length - 1);
  for (int32_t i = 0; i < keep; ++i) // the newest `keep` bytes, oldest first
    ring[size_t(i)] = FData[size_t((int64_t(FOutPoi) + count - keep + i) % FLength)];
  FData.swap(ring);
  FLength = length;
  // After the copy, the queue starts at 0 and the next write lands just after the kept bytes.
  FOutPoi = 0;
  FInPoi = keep;
}

int32_t TFifo::CountBytes() const {
  const int32_t d = FInPoi - FOutPoi;
  // For example, with FLength 256, FInPoi 3 and FOutPoi 250, d is -247, and adding 256 gives 9
  // queued bytes.
  return d >= 0 ? d : d + FLength;
}

bool TFifo::PutByte(uint8_t InByte) {
  // Moving FInPoi onto FOutPoi would make a full ring look empty, so that case counts as full.
  const int32_t next = FInPoi + 1 == FLength ? 0 : FInPoi + 1;
  if (next == FOutPoi)
    return false; // full (always, with a ring of 1)
  FData[size_t(FInPoi)] = InByte;
  FInPoi = next;
  return true;
}

bool TFifo::ForceByte(uint8_t InByte) {
  bool dropped = false;
  // A ring of 1 can hold no byte, so there is nothing to drop.
  if (CountBytes() == FLength - 1 && FLength > 1) {
    FOutPoi = FOutPoi + 1 == FLength ? 0 : FOutPoi + 1;
    dropped = true;
  }
  PutByte(InByte);
  return dropped;
}

bool TFifo::GetByte(uint8_t &OutByte) {
  if (FInPoi == FOutPoi)
    return false;
  OutByte = FData[size_t(FOutPoi)];
  FOutPoi = FOutPoi + 1 == FLength ? 0 : FOutPoi + 1;
  return true;
}

bool TFifo::SenseByte(int32_t ix, uint8_t &OutByte) const {
  if (ix < 0 || ix >= CountBytes())
    return false;
  OutByte = FData[size_t((int64_t(FOutPoi) + ix) % FLength)];
  return true;
}

bool TFifo::LoadBack(uint8_t InByte) {
  if (CountBytes() >= FLength - 1)
    return false;
  // Steps FOutPoi back, wrapping from 0 to FLength - 1. The free-slot check above keeps it from
  // reaching FInPoi.
  FOutPoi = FOutPoi == 0 ? FLength - 1 : FOutPoi - 1;
  FData[size_t(FOutPoi)] = InByte;
  return true;
}

void TFifo::Clear() {
  // The old bytes stay in FData, but no pointer reaches them any more.
  FInPoi = 0;
  FOutPoi = 0;
}

// ---- TStringAccu ------------------------------------------------------------------

TStringAccu::TStringAccu(TComponent *AOwner) : TNonVisualComponent(AOwner) {}

TStringAccu::~TStringAccu() = default;

void TStringAccu::Add(const std::string &AString) {
  const auto it = FIndex.find(AString);
  // A repeated string only raises its count, so FStrArray keeps the order of first appearance.
  if (it != FIndex.end()) {
    ++FCntArray[size_t(it->second)];
    return;
  }
  FStrArray.push_back(AString);
  FCntArray.push_back(1);
  // FSize, before the increment, is the new string's 0-based slot.
  FIndex.emplace(AString, FSize);
  ++FSize;
}

std::string TStringAccu::GetString(int32_t ix) const {
  return ix >= 1 && ix <= FSize ? FStrArray[size_t(ix - 1)] : std::string();
}

int32_t TStringAccu::GetCount(int32_t ix) const {
  return ix >= 1 && ix <= FSize ? FCntArray[size_t(ix - 1)] : 0;
}

void TStringAccu::Clear() {
  FSize = 0;
  FStrArray.clear();
  FCntArray.clear();
  FIndex.clear();
}

// ---- TRLEncoder -------------------------------------------------------------------

TRLEncoder::TRLEncoder(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  try {
    FBuffer.reserve(size_t(4) * size_t(FBufLeng));
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRDStructError>(this, "not enough memory on heap");
  }
}

TRLEncoder::~TRLEncoder() = default;

void TRLEncoder::SetBufLeng(int32_t n) {
  if (n <= 0 || n == FBufLeng)
    return;
  try {
    // A huge n can also make reserve throw length_error.
    FBuffer.reserve(size_t(4) * size_t(n));
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRDStructError>(this, "not enough memory on heap");
  } catch (const std::length_error &) {
    RaiseError<EZYRDStructError>(this, "not enough memory on heap");
  }
  FBufLeng = n;
}

void TRLEncoder::Reset() {
  FBuffer.clear();
  FRead = 0;
  FCount = 0;
  FLastB = 0;
  FDecodeSt = rlData;
  FDecoding = false;
  // A later Finish writes its closing triple again.
  FClosed = false;
}

void TRLEncoder::putTriple(uint8_t count, uint8_t b) {
  put(FLeadInByte);
  put(count);
  put(b);
}

void TRLEncoder::flushRun() {
  if (FCount == 0)
    return;
  // Runs of one or two ordinary bytes are shorter written literally; for example AA stays AA, but
  // AAA becomes 165, 3, A. Any run of 165 must be a triple, because a literal 165 would start one
  // when decoded.
  if (FLastB != FLeadInByte && FCount <= 2) {
    for (int i = 0; i < FCount; ++i)
      put(FLastB);
  } else {
    putTriple(FCount, FLastB);
  }
}

void TRLEncoder::encodeByte(uint8_t b) {
  FClosed = false;
  if (FCount == 0) {
    FCount = 1;
    FLastB = b;
  } else if (b == FLastB) {
    // The count is a single byte, so a run emits its triple at 255 and the next byte starts a new
    // run.
    if (++FCount == 255) {
      putTriple(255, b);
      FCount = 0;
    }
  } else {
    flushRun();
    FCount = 1;
    FLastB = b;
  }
}

bool TRLEncoder::Encode(const uint8_t *InBuf, int32_t NumBytes) {
  if (InBuf != nullptr)
    for (int32_t i = 0; i < NumBytes; ++i)
      encodeByte(InBuf[i]);
  return ready() >= size_t(FBufLeng);
}

bool TRLEncoder::Encode(const std::vector<uint8_t> &InBuf, int32_t NumBytes) {
  // Clamps NumBytes to 0..InBuf.size().
  const int32_t n = int32_t(std::min<int64_t>(std::max(NumBytes, 0), int64_t(InBuf.size())));
  return Encode(InBuf.data(), n);
}

bool TRLEncoder::Decode(uint8_t InByte) {
  FDecoding = true;
  switch (FDecodeSt) {
  case rlData:
    if (InByte == FLeadInByte)
      FDecodeSt = rlLeadin;
    else
      put(InByte);
    break;
  case rlLeadin:
    FCount = InByte;
    FDecodeSt = rlCnt;
    break;
  case rlCnt:
    // A count of 0 adds nothing, which is how the closing triple 165, 0, b decodes.
    FBuffer.insert(FBuffer.end(), FCount, InByte);
    FCount = 0;
    FDecodeSt = rlData;
    break;
  }
  return ready() >= size_t(FBufLeng);
}

void TRLEncoder::take(std::vector<uint8_t> &OutBuf, size_t n) {
  if (OutBuf.size() < n)
    OutBuf.resize(n);
  // Bytes of OutBuf past n are left as they were.
  std::copy_n(FBuffer.begin() + ptrdiff_t(FRead), n, OutBuf.begin());
  FRead += n;
  if (FRead == FBuffer.size()) {
    FBuffer.clear();
    FRead = 0;
  } else if (FRead >= FBuffer.size() / 2) {
    FBuffer.erase(FBuffer.begin(), FBuffer.begin() + ptrdiff_t(FRead));
    FRead = 0;
  }
}

void TRLEncoder::GetResult(std::vector<uint8_t> &OutBuf) {
  if (ready() >= size_t(FBufLeng))
    take(OutBuf, size_t(FBufLeng));
}

int32_t TRLEncoder::Finish(std::vector<uint8_t> &OutBuf) {
  // One closing triple per encoding: repeating it on every further call
  // would never let a BufLeng below 4 run dry, and decoded bytes get none.
  if (!FDecoding && !FClosed) {
    // A pending run of one or two bytes is written as a triple here too, so the stream is always
    // closed by a triple.
    putTriple(FCount, FLastB);
    FCount = 0;
    FClosed = true;
  }
  // For example, with 600 bytes ready and BufLeng 256, successive calls return 256, 256 and 88.
  const size_t n = std::min(ready(), size_t(FBufLeng));
  take(OutBuf, n);
  return int32_t(n);
}

} // namespace zyr
