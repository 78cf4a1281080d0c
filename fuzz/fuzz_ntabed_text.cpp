// Fuzz target: the table editor's reading of a typed cell text. The first
// line is typed into a numeric column, the second into a Nominal column
// with identifiers; a number read makes the cell a plain number, anything
// else marks it "not a number" and keeps the value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "widgets/ZYR_ntabed.h"

namespace {

class Editor : public zyr::TNTabEd {
public:
  using TNTabEd::TNTabEd;
  // Types Text into table cell (c, 1) as the in-place editor stores it.
  void Type(int32_t c, const std::string &Text) {
    SetEditText(c + (AttribRowVisible() ? 1 : 0), 1 + (AttribColVisible() ? 1 : 0), Text);
  }
};

void check(const Editor &E, int32_t c, double Before) {
  const uint8_t s = E.CellState(c, 1);
  const double v = E.Elem(c, 1);
  if (s == 0 ? !std::isfinite(v) : (s != zyr::dtsNaN || v != Before))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return zyr::fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const std::vector<std::string> lines = zyr::fuzz::SplitLines(Data, Size, 2);
  Editor e(nullptr);
  e.Data->SetMScaleType(2, zyr::mstNominal);
  e.Data->SetNominalID(2, 1, "red");
  e.Data->SetNominalID(2, 3, "Green");
  e.SetElem(1, 1, 4.25);
  e.SetElem(2, 1, 3);
  e.SetCellState(1, 1, zyr::dtsMarkA);
  e.Type(1, lines[0]);
  check(e, 1, 4.25);
  e.Type(2, lines[1]);
  check(e, 2, 3);
  return 0;
}
