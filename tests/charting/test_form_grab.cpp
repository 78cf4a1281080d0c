// grab() and render() of every control of the charting library (and of the
// platform) placed on a form show what the form shows where it stands.
#include <gtest/gtest.h>

#include "charting/ZYR_charting_register.h"
#include "tests/support/form_grab.h"

TEST(FormGrab, EveryControlGrabsWhatTheFormShows) {
  zyr::RegisterChartingComponents();
  zyr::form_grab::CheckGrabEqualsForm("form_grab_diffs");
}
