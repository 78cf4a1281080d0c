// The banner program's set-up form, walked with Tab and Shift+Tab as the
// other programs' forms are (test_tab_order.cpp).
#include <gtest/gtest.h>

#include <memory>

#include "control.h"
#include "mainfrm.h"
#include "tab_order.h"

namespace zyr {
namespace {

TEST(DemoTabOrder, BannerSetUpFormVisitsEveryStopOnceInOrder) {
  std::unique_ptr<TFrmMain> banner(CreateBannerForms());
  ShowAndActivate(banner->Panel);
  demo_testing::CheckTabWalk(banner->Panel);
}

} // namespace
} // namespace zyr
