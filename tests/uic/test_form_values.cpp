// The comparison the uic tests make (tests/support/form_values.h): values
// of every type Qt's tools set are compared by what they hold, and a value
// of a type it cannot write as text is a difference, never taken as equal.
#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "tests/support/form_values.h"

namespace {

using namespace zyr;
using zyr::testing::ValueDifferences;
using zyr::testing::ValueText;

// Keeps only the Path of each difference ValueDifferences reports, so a test can ask whether one
// property differs without looking at the values.
std::vector<std::string> DifferingPaths(QObject *A, QObject *B) {
  std::vector<std::string> r;
  for (const auto &d : ValueDifferences(A, B))
    r.push_back(d.Path);
  return r;
}

TEST(FormValues, ListsAreComparedLineByLine) {
  // Lists that careless joining or quoting would confuse: {"a,b"} against {"a", "b"}, {""} against
  // {}, a trailing empty item. All 81 ordered pairs are compared, each list against itself too, so
  // "Items" must differ exactly when the lists differ.
  const QStringList lists[] = {{},         {""},    {"a"},          {"b"},           {"a", "b"},
                               {"b", "a"}, {"a,b"}, {"a", "b", ""}, {"\"a\", \"b\""}};
  for (const QStringList &a : lists)
    for (const QStringList &b : lists) {
      // Two fresh groups for each pair, so no value set for an earlier pair carries over.
      TForm form(nullptr);
      auto *ga = new TRadioGroup(&form);
      auto *gb = new TRadioGroup(&form);
      // setProperty returns true only for a declared property that took the value, so a misspelt
      // name stops the test instead of adding a dynamic property.
      ASSERT_TRUE(ga->setProperty("Items", a));
      ASSERT_TRUE(gb->setProperty("Items", b));
      const std::vector<std::string> paths = DifferingPaths(ga, gb);
      const bool differ = std::find(paths.begin(), paths.end(), "Items") != paths.end();
      EXPECT_EQ(differ, a != b) << a.join('|').toStdString() << " against "
                                << b.join('|').toStdString();
    }
}

TEST(FormValues, ValuesOfEachKindAreWrittenAsWhatTheyHold) {
  const struct {
    QVariant Value;
    const char *Text;
  } cases[] = {
      {true, "true"},
      {42, "42"},
      {-1.5, "-1.5"},
      {QStringLiteral("clRed"), "clRed"},
      {QStringList{"a", "b\"c"}, "[\"a\", \"b\\\"c\"]"},
      {QStringList{}, "[]"},
      {QRect(4, 5, 17, 130), "(4, 5 17x130)"},
      {QSize(17, 130), "17x130"},
      {QPoint(-3, 7), "(-3, 7)"},
      {QColor(255, 0, 0), "#ffff0000"},
      {QVariantList{1, QStringLiteral("x")}, "[1, x]"},
  };
  // SCOPED_TRACE names a failing case by its expected text.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Text);
    const auto t = ValueText(c.Value);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, c.Text);
  }
  // For a font only a change of text is required when a setting changes; its exact text is not
  // pinned.
  QFont f(QStringLiteral("DejaVu Sans"), 11);
  const auto a = ValueText(f);
  f.setBold(true);
  const auto b = ValueText(f);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  // An empty QVariant and a QIcon have no text, so ValueText gives no value.
  EXPECT_FALSE(ValueText(QVariant()).has_value());
  EXPECT_FALSE(ValueText(QVariant::fromValue(QIcon())).has_value());
}

// QAction publishes values of types with no text here (its icon): each is
// a difference even against itself.
TEST(FormValues, AValueWithoutTextIsADifference) {
  QAction action(QStringLiteral("Open"));
  const std::vector<std::string> paths = DifferingPaths(&action, &action);
  EXPECT_NE(std::find(paths.begin(), paths.end(), "icon"), paths.end());
  EXPECT_EQ(std::find(paths.begin(), paths.end(), "text"), paths.end());
  for (const auto &d : ValueDifferences(&action, &action)) {
    // The side made from the compared object carries the text naming the type that could not be
    // written.
    if (d.Path == "icon") {
      EXPECT_EQ(d.Made, "(no text for a value of type QIcon)");
    }
  }
}

} // namespace
