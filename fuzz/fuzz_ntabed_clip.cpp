// Fuzz target: the table editor's reading of a clipboard text. The input is
// put on the clipboard; the block size is asked for and the numbers are
// extracted into a 4 x 5 table from its cell (2, 2). Every value stored must
// be finite, the block size at least 1 x 1 and the selection inside the
// table.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/ZYP_Clipbrd.h"
#include "widgets/ZYR_ntabed.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return zyr::fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  zyr::Clipboard()->SetAsText(std::string(reinterpret_cast<const char *>(Data), Size));
  zyr::TNTabEd e(nullptr);
  e.Redimension(4, 5);
  e.SetSelection(zyr::TGridRect{3, 2, 3, 2}); // table cell (2, 2)
  int32_t cols = 0, rows = 0;
  const bool any = e.GetClipMatrixSize(cols, rows);
  if (cols < 1 || rows < 1 || (!any && (cols != 1 || rows != 1)))
    std::abort();
  e.PopupMenuClickExtClip(nullptr);
  for (int32_t c = 1; c <= 4; ++c)
    for (int32_t r = 1; r <= 5; ++r)
      if (!std::isfinite(e.Elem(c, r)) || ((c < 2 || r < 2) && e.Elem(c, r) != 0))
        std::abort();
  const zyr::TGridRect s = e.Selection();
  if (s.Left != 3 || s.Top != 2 || s.Right >= e.ColCount() || s.Bottom >= e.RowCount())
    std::abort();
  return 0;
}
