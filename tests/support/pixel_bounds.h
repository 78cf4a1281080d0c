// Sizes and places in pixels that a component bounds before any arithmetic
// on them: each end of the range is taken, and a window holding the
// component draws at each (under the sanitizers any int overflow in the
// drawing fails the test); one past an end, or int's end, is refused: the
// write answers false, the refusal names the property, the value and the
// range, and every published value stays as it was.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Published.h"
#include "tests/support/published_check.h"
#include "tests/support/published_paths.h"

namespace zyr::testing {

struct TPixelBound {
  const char *Class; // the registered Qt class name, "zyr::TPanel"
  const char *Path;  // "BorderWidth", "Scale1X.ScalePos"
  int32_t Low;       // INT32_MIN: nothing below is refused
  int32_t High;
};

inline void CheckPixelBounds(const std::vector<TPixelBound> &Rows) {
  for (const TPixelBound &r : Rows) {
    SCOPED_TRACE(std::string(r.Class) + "." + r.Path);
    TForm form(nullptr);
    form.SetBounds(0, 0, 320, 240);
    TComponent *c = CreateComponent(r.Class, &form);
    ASSERT_NE(c, nullptr);
    c->SetName("C1");
    if (auto *control = dynamic_cast<TControl *>(c)) {
      control->SetParent(&form);
      control->SetBounds(10, 10, 280, 200);
    }
    QObject *o = c->QtObject();
    const int32_t ends[] = {r.Low == INT32_MIN ? -TControl::MaxExtent : r.Low, r.High};
    for (const int32_t v : ends) {
      SCOPED_TRACE(v);
      (void)published::TakeRefusal();
      EXPECT_TRUE(published_check::WriteAsTyped(o, r.Path, QVariant(v)))
          << published::TakeRefusal();
      EXPECT_FALSE(form.grab().toImage().isNull());
    }
    const std::string range = " is out of range (" +
                              (r.Low == INT32_MIN ? "at most " : std::to_string(r.Low) + "..") +
                              std::to_string(r.High) + " pixels)";
    std::vector<int64_t> outside{int64_t(r.High) + 1, INT32_MAX};
    if (r.Low != INT32_MIN)
      outside.insert(outside.end(), {int64_t(r.Low) - 1, INT32_MIN});
    for (const int64_t v : outside) {
      SCOPED_TRACE(v);
      const auto before = published_check::PublishedValues(c);
      (void)published::TakeRefusal();
      EXPECT_FALSE(published_check::WriteAsTyped(o, r.Path, QVariant(int32_t(v))));
      const std::string said = published::TakeRefusal();
      const std::string leaf = std::string(r.Path).substr(std::string(r.Path).rfind('.') + 1);
      EXPECT_NE(said.find(leaf + " " + std::to_string(v) + range), std::string::npos) << said;
      EXPECT_TRUE(before == published_check::PublishedValues(c));
    }
  }
}

} // namespace zyr::testing
