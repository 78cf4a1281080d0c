// The caption check the demos' tests use, on a plain form: every kind of
// control it walks is reported when too narrow for its caption and left
// alone when wide enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "demo_testing.h"
#include "platform/ZYP_Containers.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr {
namespace {

const std::string Long = "A caption of some length";

template <class T> T *add(TWinControl *Parent, const std::string &Name, int32_t Width) {
  auto *c = new T(Parent);
  c->SetParent(Parent);
  c->SetName(Name);
  if constexpr (std::is_same_v<T, TLabel>)
    c->SetAutoSize(false);
  c->SetCaption(Long);
  c->SetBounds(10, 10, Width, 40);
  return c;
}

// A form with one control of each kind, all Width wide (the radio group's
// item gets the same room as a check box's caption).
std::unique_ptr<TForm> formWith(int32_t Width) {
  std::unique_ptr<TForm> f(new TForm(nullptr));
  f->SetBounds(0, 0, 900, 700);
  TPanel *host = add<TPanel>(f.get(), "Host", 880);
  host->SetCaption("");
  host->SetBounds(0, 0, 880, 680);
  int32_t top = 0;
  const auto below = [&top](TControl *C) { C->SetTop(top += 50); };
  below(add<TCheckBox>(host, "Check", Width));
  below(add<TButton>(host, "Push", Width));
  below(add<TSpeedButton>(host, "Speed", Width));
  below(add<TLabel>(host, "Label", Width));
  below(add<TGroupBox>(host, "Group", Width));
  below(add<TPanel>(host, "Panel", Width));
  TRadioGroup *rg = add<TRadioGroup>(host, "Radio", Width + 16);
  rg->SetHeight(70);
  rg->Items()->Add(Long);
  below(rg);
  ShowAndActivate(f.get());
  return f;
}

// Names of the controls the check reports.
std::vector<std::string> reported(TForm *F) {
  std::vector<std::string> names;
  for (const std::string &s : demo_testing::ClippedCaptions(F))
    names.push_back(s.substr(0, s.find(':')));
  return names;
}

TEST(ClippedCaptions, NarrowControlsOfEveryKindReportedWideOnesNot) {
  EXPECT_EQ(reported(formWith(400).get()), std::vector<std::string>());
  const std::vector<std::string> all = reported(formWith(60).get());
  for (const char *name : {"Check", "Push", "Speed", "Label", "Group", "Panel", "Radio"})
    EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
}

// A control wide enough itself but cut off by its parent's right edge.
TEST(ClippedCaptions, ParentsRightEdgeCountsAsTheEnd) {
  std::unique_ptr<TForm> f = formWith(400);
  TControl *label = nullptr;
  for (QWidget *w : f->findChildren<QWidget *>())
    if (auto *c = dynamic_cast<TLabel *>(w))
      label = c;
  ASSERT_NE(label, nullptr);
  label->SetLeft(880 - 60);
  EXPECT_EQ(reported(f.get()), std::vector<std::string>{"Label"});
}

} // namespace
} // namespace zyr
