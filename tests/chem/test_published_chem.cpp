// The chemistry library's components as Qt objects: classes, form resource
// round trips and setProperty through the setters.
#include <gtest/gtest.h>

#include "chem/ZYR_ChemGrph.h"
#include "chem/ZYR_cform.h"
#include "chem/ZYR_cstruct.h"
#include "chem/ZYR_molecule_register.h"
#include "tests/support/published_classes.h"
#include "tests/support/published_sweep.h"

using namespace zyr;
using namespace zyr::published_check;

namespace {

// Every test here first calls RegisterMoleculeComponents, so the class table, the round trips and
// the value sweep all run against the same registered set.
class PublishedChem : public ::testing::Test {
protected:
  void SetUp() override { RegisterMoleculeComponents(); }
};

// Every published number and enumeration of the structure drawing, by
// every route: taken, or refused whole with one warning naming the value
// as given.
TEST_F(PublishedChem, EveryValueIsTakenOrRefusedWholeByEveryRoute) {
  // The count returned must exceed 100, so a sweep that finds almost nothing to check fails
  // instead of passing with nothing tried.
  EXPECT_GT(published_check::CheckEveryValueTakenOrRefused(
                published_check::RegisteredClasses(false)),
            100);
}

TEST_F(PublishedChem, EveryClassIsAQtClassOfItsOwnName) {
  // Each row gives the expected qualified class name and either the expected base class name or
  // NonVisual, which is what TCTab gets.
  CheckClassTable({
      ClassRow<TChemGraph>("zyr::TChemGraph", "zyr::TGraphicControl"),
      ClassRow<TCTab>("zyr::TCTab", NonVisual),
      ClassRow<TMolForm>("zyr::TMolForm", "zyr::TGraphicControl"),
  });
}

TEST_F(PublishedChem, FormResourceKeepsWhatDiffersFromTheDefaults) {
  // Each row has a name, a placing function, the properties to set, a fourth list left empty in
  // every row, and a check run on the component (nullptr for none). The AtDefaults rows set
  // nothing, so a component left at its defaults must come back unchanged too.
  const std::vector<TRoundTripRow> rows = {
      {"CTab",
       &Place<TCTab>,
       {{"CASNr", QString("7732-18-5")}, {"StrucName", QString("water")}},
       {},
       [](TComponent *b) { EXPECT_EQ(As<TCTab>(b)->BinCASNr(), 7732185); }},
      {"CTabAtDefaults", &Place<TCTab>, {}, {}, nullptr},
      {"MolForm",
       &Place<TMolForm>,
       {{"Alignment", QVariant::fromValue(taLeftJustify)},
        {"ColorBkg", QString("clWhite")},
        {"ColorTxt", QString("$000000FF")},
        {"IsotopeVis", QVariant::fromValue(ivAlways)},
        {"MolFormula", QString("C6H12O6")},
        {"ShowAsText", true},
        {"Transparent", true},
        {"UseDeuterium", false}},
       {},
       [](TComponent *b) {
         // NumAtoms is 3 for C6H12O6, the number of distinct elements. The nominal weight is 6×12
         // + 12×1 + 6×16 = 72 + 12 + 96 = 180.
         EXPECT_EQ(As<TMolForm>(b)->NumAtoms(), 3);
         EXPECT_EQ(As<TMolForm>(b)->NominalMolWgt(), 180);
       }},
      {"MolFormAtDefaults",
       &Place<TMolForm>,
       {},
       {},
       [](TComponent *b) { EXPECT_EQ(As<TMolForm>(b)->NominalMolWgt(), 18); }},
      {"ChemGraph",
       &Place<TChemGraph>,
       {{"ColorBkg", QString("clYellow")},
        {"ColorStructure", QString("clRed")},
        {"ColorScheme", QVariant::fromValue(csSystem)},
        {"DisplayMode", QVariant::fromValue(dmAllAtoms)},
        {"FrameStyle", QVariant::fromValue(fsLowered)},
        {"MaxBondLeng", 0}},
       {},
       nullptr},
      {"ChemGraphAtDefaults", &Place<TChemGraph>, {}, {}, nullptr},
  };
  for (const TRoundTripRow &row : rows)
    CheckRoundTrip(row);
}

TEST_F(PublishedChem, SetPropertyGoesThroughTheSetter) {
  // Each row gives the property, the value written and the value expected on read-back. The check
  // digit of 7732-18 is (8×1 + 1×2 + 2×3 + 3×4 + 7×5 + 7×6) mod 10 = 105 mod 10 = 5, so the number
  // ending in 4 is refused and reads back as 0-00-0. The formula reads back with each element
  // prefixed by its nominal mass and followed by a space.
  const std::vector<TSetterRow> rows = {
      {"CASNrWithWrongCheckDigit", &Place<TCTab>, "CASNr", QString("7732-18-4"), QString("0-00-0"),
       ""},
      {"CASNrTrimmed", &Place<TCTab>, "CASNr", QString(" 64-17-5 "), QString("64-17-5"), ""},
      {"FormulaReadsBackWithWeights", &Place<TMolForm>, "MolFormula", QString("C6H12O6"),
       QString("12C6 1H12 16O6 "), ""},
      {"ColorByQtName", &Place<TChemGraph>, "ColorStructure", QString("#ff0000"), QString("clRed"),
       ""},
  };
  for (const TSetterRow &row : rows)
    CheckSetter(row);
}

} // namespace
