// The number scanners: in texts (decimal, floating point, hexadecimal, the
// validity tests) and on streams.
#include "base/ZYR_dstruct.h"
#include "base/ZYR_streams.h"
#include "base/ZYR_stringl_numfmt.h"
#include "base/ZYR_zyrbase.h"
#include "fuzz/fuzz_support.h"
#include "platform/ZYP_SysUtils.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const std::string text = fuzz::Text(Data, Size);
  // The length is capped at 2^30 so it fits the int32_t positions, which count from 1; each text
  // loop runs while pos <= len.
  const int32_t len = int32_t(std::min<size_t>(text.size(), 1 << 30));
  // Each scan moves on, so walking the whole text ends.
  for (int32_t pos = 1; pos <= len;) {
    const int32_t from = pos;
    (void)ScanDecimalInString(text, pos);
    // A scan that finds nothing may leave pos where it was, so the max forces a step of one byte,
    // while a scan that moved further is kept; from 5 with pos still 5 the loop goes on at 6.
    pos = std::max(pos, from + 1);
  }
  for (int32_t mode = 0; mode <= 3; ++mode)
    for (int32_t pos = 1; pos <= len;) {
      const int32_t from = pos;
      (void)ScanFloatInString(text, mode % 2 == 0, mode, pos);
      pos = std::max(pos, from + 1);
    }
  for (int pos = 1; pos <= len;) {
    const int from = pos;
    (void)ScanHexInString(text, pos);
    pos = std::max(pos, from + 1);
  }
  (void)IsDecimalIntString(text);
  for (uint8_t sep = 0; sep <= 2; ++sep)
    (void)IsValidFPString(text, sep != 1, sep);
  (void)StrToTriState(text);
  double d;
  int code;
  Val(text, d, code);
  auto s = fuzz::MemoryStream(Data, Size);
  // Unlike the text loops, this one has no forced step, so it ends only because each scan moves
  // the position forward.
  while (s->Position() < s->Size())
    (void)ScanStreamDecimal(*s);
  for (int32_t mode = 0; mode <= 2; ++mode) {
    s->SetPosition(0);
    while (s->Position() < s->Size())
      (void)ScanStreamFPNum(*s, mode != 1, mode);
  }
  return 0;
}
