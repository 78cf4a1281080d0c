// grab() and render() of every control of the widgets library (and of the
// platform) placed on a form show what the form shows where it stands.
#include <gtest/gtest.h>

#include "tests/support/form_grab.h"
#include "widgets/ZYR_widgets_register.h"
#include "widgets/ZYR_urllab_register.h"

TEST(FormGrab, EveryWidgetGrabsWhatTheFormShows) {
  zyr::RegisterWidgetsComponents();
  zyr::RegisterUrlLabComponents();
  zyr::form_grab::CheckGrabEqualsForm("form_grab_diffs");
}
