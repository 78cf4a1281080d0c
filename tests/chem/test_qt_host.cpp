// The chemistry controls in a plain Qt program: a QMainWindow whose
// QGridLayout and QSplitter hold them, no platform form or panel.
#include <gtest/gtest.h>

#include "chem/ZYR_ChemGrph.h"
#include "chem/ZYR_cform.h"
#include "ctab_build.h"
#include "tests/support/qt_host.h"

using namespace zyr;
using namespace zyr::qt_host;

namespace {

std::vector<Entry> ChemTable() {
  return {
      {"TChemGraph",
       [] {
         auto *g = new TChemGraph(nullptr);
         g->SetDisplayMode(dmAllAtoms);
         test::Build(*g->Structure(), "C C O", {{1, 2, 1}, {2, 3, 1}});
         g->Structure()->SetAtCoords(1, 1, 0);
         g->Structure()->SetAtCoords(1, 2, 0);
         g->Structure()->SetAtCoords(2, 1, 100);
         g->Structure()->SetAtCoords(2, 2, 50);
         g->Structure()->SetAtCoords(3, 1, 200);
         g->Structure()->SetAtCoords(3, 2, 0);
         return g;
       }},
      {"TMolForm",
       [] {
         auto *f = new TMolForm(nullptr);
         f->ReadFromString("C2H6O");
         return f;
       }},
  };
}

} // namespace

ZYR_QT_HOST_TESTS(QtHostChem, ChemTable, "")
