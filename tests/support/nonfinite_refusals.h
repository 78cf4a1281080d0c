// Real-valued settings that take finite numbers only (or numbers only):
// not a number and both infinities (or not a number alone) are refused
// from code (ERangeError naming the setting and the value) and through Qt
// (false and one warning naming both), and every published value of the
// component stays as it was.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QVariant>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ZYP_System.h"
#include "tests/support/published_check.h"
#include "tests/support/qt_warnings.h"

namespace zyr::testing {

struct TFiniteSetting {
  const char *Property; // the published name, a path for nested settings ("Scale1X.RangeLow")
  std::function<void(double)> Set;
};

inline std::string NonFiniteText(double V) {
  return std::isnan(V) ? "nan" : V > 0 ? "inf" : "-inf";
}

inline const std::vector<double> &NonFiniteValues() {
  static const std::vector<double> v{std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity()};
  return v;
}

// Each write through Qt goes through the component's own setProperty, as
// uic's code writes, and a property of the component itself also through a
// QObject pointer, as Designer and QUiLoader write. Values: those refused
// (all three by default). Returns the number of cases tried.
template <class TComp>
int ExpectNonFiniteRefused(TComp *C, const std::vector<TFiniteSetting> &Settings,
                           const std::vector<double> &Values = NonFiniteValues()) {
  int tried = 0;
  for (const TFiniteSetting &s : Settings) {
    const std::string path = s.Property;
    for (const double v : Values) {
      SCOPED_TRACE(path + " " + NonFiniteText(v));
      ++tried;
      const std::string named = path.substr(path.rfind('.') + 1) + " " + NonFiniteText(v);
      const auto before = published_check::PublishedValues(C);
      try {
        s.Set(v);
        ADD_FAILURE() << "taken from code";
      } catch (const ERangeError &e) {
        EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
      }
      EXPECT_TRUE(before == published_check::PublishedValues(C));

      const auto throughQt = [&](auto *Target) {
        TWarnings warnings;
        bool written = true;
        EXPECT_NO_THROW(written = Target->setProperty(s.Property, QVariant(v)));
        EXPECT_FALSE(written);
        ASSERT_EQ(warnings.List.size(), 1) << warnings.Text();
        EXPECT_NE(warnings.Text().find(named), std::string::npos) << warnings.Text();
        EXPECT_TRUE(before == published_check::PublishedValues(C));
      };
      throughQt(C);
      if (path.find('.') == std::string::npos)
        throughQt(static_cast<QObject *>(C));
    }
  }
  return tried;
}

} // namespace zyr::testing
