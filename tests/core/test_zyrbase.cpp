#include <gtest/gtest.h>

#include "base/ZYR_zyrbase.h"

using namespace zyr;

namespace {
class TGauge : public TComponent {
public:
  using TComponent::TComponent;
};
class TTable : public TPersistent {};
} // namespace

TEST(ErrorConvention, ComponentClassAndPlainMessages) {
  TGauge g(nullptr);
  g.SetName("Gauge1");
  TTable t;
  struct Case {
    const TObject *sender;
    const char *expect;
  } cases[] = {
      {&g, "Component \"Gauge1\": no timer available"},
      {&t, "Class TTable: no timer available"},
      {nullptr, "no timer available"},
  };
  for (const Case &c : cases) {
    try {
      RaiseError<EZYRError>(c.sender, "no timer available");
      FAIL();
    } catch (const Exception &e) { // caught as the platform's base class
      EXPECT_EQ(e.Message(), c.expect);
    }
  }
}
