// Fuzz target: the report list's text imports. The first byte picks the
// delimiter (bits 0-2, csvUnknown..csvTab), the header line (bit 3), the
// data or the view (bit 4) and the column of LoadLinesFromFile (bits 5-6);
// the rest is the file. ImportCSV and LoadLinesFromFile run on it; a
// refused file must leave the list as it was.
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/ZYP_Forms.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;

namespace {

std::string shape(const TRLData &d) {
  return std::to_string(d.NrOfColumns()) + "x" + std::to_string(d.NrOfRows()) + d.GetElem(1, 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size == 0)
    return 0;
  static fuzz::ScratchFile file("replist_csv", ".csv");
  static TForm form(nullptr);
  const uint8_t how = Data[0];
  const std::string &name = file.Put(Data + 1, Size - 1);
  const auto delim = TCSVDelimiters(how % 5);
  const bool header = (how & 8) != 0;
  std::unique_ptr<TReportListView> view;
  TRLData own(nullptr);
  TRLData *d = &own;
  if ((how & 16) != 0) {
    view = std::make_unique<TReportListView>(&form);
    view->SetParent(&form);
    d = view->Data();
  }
  if (view)
    view->SetSuppressPaint(true); // filled as a program fills it, painted once
  d->SetNrCols(2);
  d->SetNrRows(2);
  d->SetElem(1, 1, "before");
  if (view)
    view->SetSuppressPaint(false);
  const std::string before = shape(*d);
  try {
    if (view)
      (void)view->ImportCSV(name, delim, header);
    else
      (void)d->ImportCSV(name, delim, header);
  } catch (const EZYRRLDataError &) {
    if (shape(*d) != before)
      std::abort(); // a refused file changes nothing
  }
  try {
    const int32_t col = (how >> 5) & 3;
    if (view)
      (void)view->LoadLinesFromFile(col, 2, name);
    else
      (void)d->LoadLinesFromFile(col, 2, name);
  } catch (const EZYRRLDataError &) {
  }
  return 0;
}
