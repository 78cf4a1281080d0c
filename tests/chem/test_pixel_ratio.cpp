// Every control of the chemistry library (and of the platform) on a screen
// of the program's device pixel ratio (CTest runs this at 1, 1.5 and 2):
// grabs at the device size, detail of single device pixels at ratio 2, and
// the form's picture at each ratio in pixel_ratio_chem/.
#include <gtest/gtest.h>

#include "chem/ZYR_molecule_register.h"
#include "tests/support/pixel_ratio.h"

TEST(PixelRatio, EveryChemistryControl) {
  zyr::RegisterMoleculeComponents();
  zyr::pixel_ratio::CheckEveryControlAtScreenRatio("pixel_ratio_chem", {});
}
