// Molecular formulas given as text: read with groups (ScanMolFormula), without
// (ReadFromString) and part by part (ScanNextFormPart). What was read must
// be written by AsString(1) as a text that reads back to the same parts,
// and a small mass search over the parts read must end.
#include <algorithm>
#include <cstdlib>

#include "chem/ZYR_cform.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

namespace {

bool sameParts(const TMolForm &A, const TMolForm &B) {
  if (A.NumAtoms() != B.NumAtoms())
    return false;
  for (int32_t i = 1; i <= A.NumAtoms(); ++i)
    if (A.AtNum(i) != B.AtNum(i) || A.AtWgt(i) != B.AtWgt(i) || A.AtCnt(i) != B.AtCnt(i))
      return false;
  return true;
}

void checkRead(TMolForm &F, TMolForm &G) {
  if (F.NumAtoms() < 0 || F.NumAtoms() > MaxFormulaParts)
    std::abort();
  bool counted = true;
  for (int32_t i = 1; i <= F.NumAtoms(); ++i) {
    if (F.AtNum(i) < 1 || F.AtNum(i) > 103)
      std::abort();
    counted = counted && F.AtCnt(i) > 0;
  }
  // Parts of count 0 (a group times 0) write no text.
  if (!counted)
    return;
  G.ScanMolFormula(F.AsString(1));
  if (!sameParts(F, G))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const std::string text = fuzz::Text(Data, Size);
  TMolForm f(nullptr), g(nullptr);
  f.ReadFromString(text);
  checkRead(f, g);
  f.SetMolFormula(text);
  checkRead(f, g);

  // Part by part through the whole text: every call moves on or stops.
  const int32_t len = int32_t(std::min<size_t>(text.size(), 1 << 30));
  for (int32_t pos = 1; pos <= len;) {
    const int32_t from = pos;
    int32_t nr = 0, wt = 0, cnt = 0;
    if (f.ScanNextFormPart(text, pos, nr, wt, cnt) && (nr < 1 || nr > 103 || cnt < 1))
      std::abort();
    pos = std::max(pos, from + 1);
  }

  // A mass search over at most 5 of the parts with counts up to 3 (at most
  // 4^5 combinations per round), run to its end twice.
  TFormulaRec high;
  high.FLeng = std::min(f.NumAtoms(), 5);
  for (int32_t i = 1; i <= high.FLeng; ++i) {
    high.AtNum[i] = uint8_t(f.AtNum(i));
    high.AtWgt[i] = uint8_t(f.AtWgt(i));
    high.AtCnt[i] = uint8_t(std::min(f.AtCnt(i), 3));
  }
  f.InitFindFormula(double(Size % 97), 0.5, TFormulaRec{}, high);
  for (int round = 0; round < 2; ++round) {
    int found = 0;
    while (f.FindFormulaNominalMass(Size % 2 == 0))
      if (++found > 1024)
        std::abort();
    while (f.FindFormulaExactMass(false))
      if (++found > 2048)
        std::abort();
  }
  return 0;
}
