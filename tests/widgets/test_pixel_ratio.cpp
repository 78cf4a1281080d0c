// Every control of the widgets library (and of the platform) on a screen
// of the program's device pixel ratio (CTest runs this at 1, 1.5 and 2):
// grabs at the device size, detail of single device pixels at ratio 2, and
// the form's picture at each ratio in pixel_ratio_widgets/.
#include <gtest/gtest.h>

#include "tests/support/pixel_ratio.h"
#include "widgets/ZYR_urllab_register.h"
#include "widgets/ZYR_widgets_register.h"

TEST(PixelRatio, EveryWidget) {
  zyr::RegisterWidgetsComponents();
  zyr::RegisterUrlLabComponents();
  zyr::pixel_ratio::CheckEveryControlAtScreenRatio(
      "pixel_ratio_widgets",
      {{"zyr::TGradFill", "a gradient of whole pixel rows and columns: no text or line"}});
}
