// grab() and render() of every platform control placed on a form show what
// the form shows where it stands.
#include <gtest/gtest.h>

#include "tests/support/form_grab.h"

TEST(FormGrab, EveryPlatformControlGrabsWhatTheFormShows) {
  zyr::form_grab::CheckGrabEqualsForm("form_grab_diffs");
}
