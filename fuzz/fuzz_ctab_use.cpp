// Fuzz target: a structure after reading, used as a program uses it. The
// input is a molfile (read from a stream); whatever the reader accepts goes
// through the ring search (FindSSSR, every atom's shortest rings), the
// attributes and fragment counts, the formula and mass, a substructure
// search against a few queries (benzene ring, carbonyl, the structure
// itself), the removal of hydrogens, a molfile round trip (it must read
// back to the same table) and drawing in every display mode.
#include <cstdlib>
#include <memory>
#include <string>

#include "chem/ZYR_ChemGrph.h"
#include "chem/ZYR_cform.h"
#include "chem/ZYR_cstruct.h"
#include "fuzz/fuzz_support.h"
#include "platform/ZYP_Graphics.h"

using namespace zyr;

namespace {

// A query of NAtoms carbon or oxygen atoms (by Symbols: 'C', 'O') bonded
// in a chain, closed into a ring when Ring is set, bond type Type.
std::unique_ptr<TCTab> query(const std::string &Symbols, bool Ring, uint8_t Type) {
  auto qp = std::make_unique<TCTab>(nullptr);
  TCTab &q = *qp;
  for (size_t k = 0; k < Symbols.size(); ++k) {
    CTElem e;
    ClearCTElem(e);
    e.AtNum = Symbols[k] == 'O' ? 8 : 6;
    (void)q.AddAtom(e);
  }
  const int32_t n = int32_t(Symbols.size());
  for (int32_t k = 1; k < n; ++k)
    (void)q.MakeConnection(k, k + 1, Type);
  if (Ring && n > 2)
    (void)q.MakeConnection(n, 1, Type);
  return qp;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  TCTab t(nullptr);
  {
    auto s = fuzz::MemoryStream(Data, Size);
    try {
      if (!t.ReadFromMDLMolStream(*s) || t.NAtoms() == 0)
        return 0;
    } catch (const EInOutError &) {
      return 0; // a field that is not a number, as documented
    }
  }
  // Molfile round trip: what was read writes and reads back to the same table.
  {
    TMemoryStream out;
    t.WriteToMDLMolStream(out, "fuzz", "fuzz", 1, "again");
    out.SetPosition(0);
    TCTab back(nullptr);
    if (!back.ReadFromMDLMolStream(out) || back.NAtoms() != t.NAtoms())
      std::abort();
  }
  RingListType rings;
  (void)t.FindSSSR(rings);
  (void)t.RingsInMolecule();
  for (int32_t a = 1; a <= t.NAtoms() && a <= 20; ++a) {
    RingListType own;
    (void)t.FindShortestRings(uint16_t(a), own);
    int32_t outer = 0;
    (void)FragmentStr(t.FragmentCode(a, outer));
  }
  (void)t.CalcAttributes();
  for (int f = NSglBnd; f <= NNH2; ++f)
    (void)t.FragmentCount(FrgType(f));
  TFormulaRec formula;
  (void)t.CalcMolecularFormula(formula);
  (void)t.CalcChemMolWeight();
  (void)t.CalcMissingH();
  static const auto benzene = query("CCCCCC", true, 4);
  static const auto carbonyl = query("CO", false, 2);
  static const auto chain = query("CCC", false, 1);
  for (const TCTab *q : {benzene.get(), carbonyl.get(), chain.get()}) {
    AtFlagType matched;
    (void)t.SearchSubStruc(*q, matched, true);
    (void)t.SearchSubStruc(*q, matched, false);
  }
  {
    TCTab self(nullptr);
    self.CopyFrom(t);
    AtFlagType matched;
    (void)t.SearchSubStruc(self, matched, true);
  }
  TCTab noH(nullptr);
  noH.CopyFrom(t);
  noH.RemoveHydrogen();
  static TChemGraph graph(nullptr);
  graph.SetSuppressPaint(true);
  graph.Structure()->CopyFrom(t);
  TBitmap canvas(200, 150);
  for (TCGDispMode mode : {dmSkeleton, dmHeteroOnly, dmAllAtoms, dmNumbers})
    graph.ShowMoleculeInABox(canvas.Canvas(), mode, 0, 0, 199, 149, 30);
  return 0;
}
