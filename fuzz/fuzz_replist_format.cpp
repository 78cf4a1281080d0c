// Fuzz target: the report list's column formats and filters. Line 1 and 2
// are the formats of columns 1 and 2, line 3 the filter text, the lines
// after it the cells (row by row, two per row, at most 8 rows); the first
// byte of line 3 also picks the filter mode, the case and the sort column.
// The formats are parsed (ParseColumnFormat, items, default values), the
// rows filtered and sorted (FilterAndSort, simple and boolean), and the
// row editor is built from the formats on a container form (text, number
// and date fields) and closed with OK, writing every field back.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/ZYP_Forms.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static TForm form(nullptr);
  const std::vector<std::string> parts = fuzz::SplitLines(Data, Size, 20);
  for (int k = 0; k < 2; ++k) {
    const TRLColumnFormat f = ParseColumnFormat(parts[size_t(k)]);
    (void)f.Items();
    (void)f.DropDownCount();
    for (int32_t row : {1, 2, 255})
      (void)ColumnFormatDefaultValue(parts[size_t(k)], row);
  }
  TReportListView view(&form);
  view.SetParent(&form);
  view.SetBounds(0, 0, 300, 180);
  // Filled as a program fills a list: without painting after every cell.
  view.SetSuppressPaint(true);
  view.SetNrOfColumns(2);
  view.SetColumnFormat(1, parts[0]);
  view.SetColumnFormat(2, parts[1]);
  int32_t rows = 0;
  for (size_t k = 3; k + 1 < parts.size() && rows < 8; k += 2) {
    if (parts[k].empty() && parts[k + 1].empty())
      break;
    ++rows;
    view.SetNrOfRows(rows);
    view.SetElem(1, rows, parts[k]);
    view.SetElem(2, rows, parts[k + 1]);
  }
  view.SetSuppressPaint(false); // painted once
  const std::string &filter = parts[2];
  const uint8_t how = filter.empty() ? 0 : uint8_t(filter[0]);
  const TFilterMode mode = (how & 1) != 0 ? fmBoolean : fmSimple;
  const int32_t shown = view.FilterAndSort(filter, {}, (how & 2) != 0, mode, (how >> 2) % 4,
                                           (how & 16) != 0);
  if (shown < 0 || shown > view.NrOfRows())
    std::abort();
  if (rows > 0) {
    // One container for every input: a call queued for an editor that was
    // refused before its loop ran finds it still there.
    static TForm container(nullptr);
    container.SetModalResult(0);
    QueueCall([] { container.SetModalResult(1); });
    try {
      (void)view.EditRowEntries(1, &container, 0, 0);
    } catch (const EConvertError &) {
      // a cell date the format cannot hold, as documented
    }
  }
  return 0;
}
