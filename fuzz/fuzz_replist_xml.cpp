// Fuzz target: the report list's XML reader (string and stream variants)
// and the element test on arbitrary bytes; whatever was read is written
// again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_replist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  // Every input reaches the reader, size claims included: a claim beyond
  // TStringArray::MaxXMLClaimCells must be borne out by the cells of the
  // element, and the fuzzer's memory limit bounds what it takes.
  const std::string bytes(reinterpret_cast<const char *>(Data), Size);

  {
    zyr::TMemoryStream stream;
    if (Size > 0)
      stream.WriteBuffer(Data, int64_t(Size));
    stream.SetPosition(0);
    zyr::TRLData list(nullptr);
    (void)list.ReadFromXMLStream(stream, "fuzz");
    stream.SetPosition(0);
    (void)zyr::CheckIfValidReplist(stream, "");
  }
  zyr::TRLData list(nullptr);
  // The string variant takes Latin-1 characters, one per byte.
  (void)list.ReadFromXMLString(zyr::Latin1ToUtf8(bytes), "");
  // Whatever was read is written and read again (small tables only: the
  // writer visits every cell).
  if (int64_t(list.NrOfRows()) * list.NrOfColumns() <= 100000) {
    zyr::TMemoryStream out;
    list.WriteToXMLStream(out, true, "again");
    out.SetPosition(0);
    zyr::TRLData back(nullptr);
    (void)back.ReadFromXMLStream(out, "again");
  }
  return 0;
}
