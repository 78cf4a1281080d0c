// Every published whole-number, real and enumeration property of a set of
// component classes (settings objects followed: "Scale1X.RangeHigh"),
// written with values a setter may refuse (out of range, huge, not a
// number, infinite, negative, fractional, a text that names nothing)
// three ways: through the component's own setProperty (the typed pointer),
// through QObject::setProperty and through the form reader. Each write is
// either taken, without a warning, or refused: every published value as it
// was, one warning (or the reader's error) that names the value as given.
#pragma once

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <QMetaType>
#include <QVariant>
#include <QWidget>
#include <cmath>
#include <dlfcn.h>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_PublishedBase.h"
#include "tests/support/published_check.h"
#include "tests/support/published_paths.h"
#include "tests/support/published_refusals.h"
#include "tests/support/qt_warnings.h"

namespace zyr::published_check {

namespace sweep {

using TWarnings = zyr::testing::TWarnings;

enum TKind : uint8_t { pkWhole, pkReal, pkEnum };

struct TProperty {
  std::string Path;
  TKind Kind;
  QMetaProperty Prop;
};

// The writable whole-number, real and enumeration properties of an object
// and of its settings objects; of a settings class met again under another
// name ("Scale2X") only the first.
inline std::vector<TProperty> properties(QObject *O, int First) {
  std::vector<TProperty> r;
  std::set<std::string> seen;
  ForEachWritable(O->metaObject(), O, nullptr, First, "", 0, &seen,
                  [&r](const std::string &Path, const QMetaProperty &P) {
                    if (P.isEnumType()) {
                      if (!P.enumerator().isFlag())
                        r.push_back({Path, pkEnum, P});
                      return;
                    }
                    switch (P.metaType().id()) {
                    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
                    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
                      r.push_back({Path, pkWhole, P});
                      break;
                    case QMetaType::Double: case QMetaType::Float:
                      r.push_back({Path, pkReal, P});
                      break;
                    default: break;
                    }
                  });
  return r;
}

// A value to write: as Qt holds it, and as a form resource's element.
struct TValue {
  QVariant Value;
  std::string Element; // "number", "double", "string", "enum"
  std::string Text;    // the value as given: what a refusal names
};

inline TValue whole(qlonglong V) { return {QVariant(V), "number", std::to_string(V)}; }
inline TValue real(double V) {
  const QVariant v(V);
  return {v, "double", v.toString().toStdString()};
}

inline std::vector<TValue> valuesFor(TKind Kind) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const TValue text{QVariant(QStringLiteral("abc")), Kind == pkEnum ? "enum" : "string", "abc"};
  switch (Kind) {
  case pkWhole:
    return {whole(1099511627776), whole(2147483647), whole(-2147483647), whole(-1),
            real(12.5), real(nan), text};
  case pkReal:
    return {real(1e308), real(-1e308), real(nan), real(inf), real(-inf), real(-1), real(0.5),
            text};
  case pkEnum:
    return {whole(999), whole(-1), whole(1099511627776), real(1.5), real(nan), text};
  }
  return {};
}

inline QByteArray document(const std::string &Class, const std::string &Path, const TValue &V) {
  return DocumentWithComponent(Class, "   <property name=\"" + Path + "\"><" + V.Element + ">" +
                                          V.Text + "</" + V.Element + "></property>\n");
}

enum TRoute : uint8_t { rtTyped, rtQObject };

// Writes V to the path on C by one route; false when it is refused.
inline bool write(TComponent *C, const TProperty &P, const TValue &V, TRoute Route) {
  QObject *o = C->QtObject();
  return Route == rtQObject ? o->setProperty(P.Path.c_str(), V.Value)
                            : WriteAsTyped(o, P.Path, V.Value);
}

// The texts a refusal may name the value by: as given, or, through a
// QObject pointer to a whole number, as Qt converted it before the
// component saw it (1e12 arrives as -727379968).
inline std::vector<std::string> namings(const TProperty &P, const TValue &V, TRoute Route) {
  std::vector<std::string> r{V.Text};
  if (Route == rtQObject && P.Kind == pkWhole) {
    QVariant c = V.Value;
    if (c.convert(P.Prop.metaType()))
      r.push_back(c.toString().toStdString());
  }
  return r;
}

// Whether Qt itself turns the value down, before the component sees it:
// through a QObject pointer a text that is no number for a number (Qt
// answers false without a word; no code of the component runs).
inline bool qtTurnsDown(const TProperty &P, const TValue &V, TRoute Route) {
  QVariant c = V.Value;
  return Route == rtQObject && P.Kind != pkEnum && !c.convert(P.Prop.metaType());
}

inline bool namesOneOf(const std::string &Message, const std::vector<std::string> &Texts) {
  for (const std::string &t : Texts)
    if (Message.find(t) != std::string::npos)
      return true;
  return false;
}

} // namespace sweep

// Whether a form of the class's component alone reads (some need others
// beside them).
inline bool StandsAlone(const std::string &Class) {
  TForm plain(nullptr);
  try {
    ReadFormResource(&plain, DocumentWithComponent(Class, ""), "plain.ui");
  } catch (const EFormResourceError &) {
    return false;
  }
  return true;
}

// Sweeps the classes; returns how many writes were tried.
inline int CheckEveryValueTakenOrRefused(const std::vector<std::string> &Classes) {
  using namespace sweep;
  int tried = 0;
  TWarnings warnings;
  for (const std::string &cls : Classes) {
    SCOPED_TRACE(cls);
    if (!StandsAlone(cls))
      continue;
    TForm form(nullptr);
    TComponent *c = CreateComponent(cls, &form);
    c->SetName("C1");
    if (auto *control = dynamic_cast<TControl *>(c))
      control->SetParent(&form);
    QObject *o = c->QtObject();
    if (o == nullptr)
      continue;
    const std::vector<TProperty> props = properties(o, firstPublished(o));
    (void)warnings.Take();
    std::map<std::string, QVariant> before = PublishedValues(c);
    bool stale = false;
    for (const TProperty &p : props) {
      const bool nested = p.Path.find('.') != std::string::npos;
      for (const TValue &v : valuesFor(p.Kind)) {
        SCOPED_TRACE(p.Path + " = " + v.Text);
        for (const TRoute route : {rtTyped, rtQObject}) {
          // Through a QObject pointer a path is a dynamic property to Qt.
          if (route == rtQObject && nested)
            continue;
          SCOPED_TRACE(route == rtTyped ? "typed" : "QObject");
          if (stale) {
            before = PublishedValues(c);
            stale = false;
          }
          ++tried;
          const bool taken = write(c, p, v, route);
          const std::vector<std::string> said = warnings.Take();
          if (taken) {
            EXPECT_TRUE(said.empty()) << "taken with a warning: " << said[0];
            stale = true;
            continue;
          }
          const std::map<std::string, QVariant> after = PublishedValues(c);
          for (const auto &[path, was] : before) {
            const auto now = after.find(path);
            EXPECT_TRUE(now != after.end() && now->second == was)
                << "refused, and yet " << path << " changed from " << was.toString().toStdString()
                << (said.empty() ? std::string() : " (" + said[0] + ")");
          }
          if (qtTurnsDown(p, v, route)) {
            EXPECT_TRUE(said.empty()) << said[0];
            continue;
          }
          EXPECT_EQ(said.size(), 1u) << "warnings of one refusal";
          if (!said.empty()) {
            EXPECT_TRUE(namesOneOf(said[0], namings(p, v, route))) << said[0];
          }
        }
        // The form reader: a read fails whole, so nothing is left behind.
        ++tried;
        TForm read(nullptr);
        try {
          ReadFormResource(&read, document(cls, p.Path, v), "sweep.ui");
        } catch (const EFormResourceError &e) {
          EXPECT_NE(std::string(e.what()).find(v.Text), std::string::npos) << e.what();
          EXPECT_EQ(read.ComponentCount(), 0);
        }
        const std::vector<std::string> said = warnings.Take();
        EXPECT_TRUE(said.empty()) << "the reader warned: " << said[0];
      }
    }
  }
  return tried;
}

// The file of the shared library that holds Address; empty when unknown.
inline std::string LibraryFile(const void *Address) {
  Dl_info i{};
  return dladdr(Address, &i) != 0 && i.dli_fname != nullptr ? std::string(i.dli_fname)
                                                            : std::string();
}

// The registered classes the platform library holds (Platform) or the
// others: each library's tests sweep their own.
inline std::vector<std::string> RegisteredClasses(bool Platform) {
  const std::string platform = LibraryFile(&TForm::staticMetaObject);
  std::vector<std::string> r;
  for (const std::string &c : RegisteredComponentClasses())
    if ((LibraryFile(FindComponentClass(c)) == platform) == Platform)
      r.push_back(c);
  return r;
}

// The registered classes of the library that holds Address (any function
// or object of it: &TMeter::staticMetaObject).
inline std::vector<std::string> ClassesOfLibrary(const void *Address) {
  const std::string own = LibraryFile(Address);
  std::vector<std::string> r;
  for (const std::string &c : RegisteredComponentClasses())
    if (LibraryFile(FindComponentClass(c)) == own)
      r.push_back(c);
  return r;
}

} // namespace zyr::published_check
