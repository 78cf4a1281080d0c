// Table-driven checks of a library's component classes as Qt objects: class
// names, casts, finding them among a form's children, and setProperty
// going through the setters (the form resource round trip of each is
// published_paths.h's).
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "tests/support/published_check.h"
#include "tests/support/published_paths.h"

namespace zyr::published_check {

using TMake = std::function<TComponent *(TComponent *Owner)>;

// A component on Owner; a control also gets Owner as its parent.
template <class T> TComponent *Place(TComponent *Owner) {
  T *c = new T(Owner);
  if constexpr (std::is_base_of_v<TControl, T>)
    c->SetParent(dynamic_cast<TWinControl *>(Owner));
  return c;
}

// C as its class; a failure when it is not one.
template <class T> T *As(TComponent *C) {
  auto *t = dynamic_cast<T *>(C);
  EXPECT_NE(t, nullptr);
  return t;
}

// The Qt base of every component without a window.
constexpr const char *NonVisual = "zyr::TNonVisualComponent";

// One component class: its Qt class name and Qt base classes it has.
struct TClassRow {
  std::string QtName;
  std::vector<std::string> Bases;
  TMake Make;
  std::function<bool(QObject *)> Casts;  // qobject_cast<T *> succeeds
  std::function<bool(TComponent *)> IsA; // dynamic_cast<T *> succeeds
  std::function<int(QObject *)> CountIn; // findChildren<T *>().size()
};

template <class T>
TClassRow ClassRow(const std::string &QtName, const std::string &Base,
                   std::vector<std::string> MoreBases = {}) {
  MoreBases.insert(MoreBases.begin(), Base);
  return {QtName,
          std::move(MoreBases),
          &Place<T>,
          [](QObject *o) { return qobject_cast<T *>(o) != nullptr; },
          [](TComponent *c) { return dynamic_cast<T *>(c) != nullptr; },
          [](QObject *o) { return int(o->findChildren<T *>().size()); }};
}

// Whether a table's classes may derive from one another.
enum TClassKin : uint8_t {
  ckSiblings, // none derives from another: each casts to its own class only
  ckAnyKin,   // a class and its descendants both stand in the table
};

// One of each class on a form: names, bases, casts (qobject_cast takes
// exactly what the C++ cast takes: the class and its descendants, never
// a sibling or a base), findChildren (as many as the C++ cast takes);
// a component without a window is its owner's Qt child; and the reader
// knows them.
inline void CheckClassTable(const std::vector<TClassRow> &Rows, TClassKin Kin = ckSiblings) {
  TForm form(nullptr);
  std::vector<TComponent *> made;
  for (const TClassRow &r : Rows) {
    TComponent *c = r.Make(&form);
    ASSERT_NE(c->QtObject(), nullptr) << r.QtName;
    made.push_back(c);
  }
  const std::vector<std::string> known = RegisteredComponentClasses();
  for (size_t i = 0; i < Rows.size(); ++i) {
    const TClassRow &r = Rows[i];
    SCOPED_TRACE(r.QtName);
    QObject *o = made[i]->QtObject();
    EXPECT_EQ(o->metaObject()->className(), r.QtName);
    for (const std::string &base : r.Bases)
      EXPECT_TRUE(o->inherits(base.c_str())) << base;
    if (!o->isWidgetType()) { // a component without a window: the owner's Qt child
      EXPECT_EQ(o->parent(), static_cast<QObject *>(&form));
    }
    EXPECT_TRUE(r.IsA(made[i]));
    int taken = 0;
    for (size_t j = 0; j < Rows.size(); ++j) {
      const bool isA = r.IsA(made[j]);
      EXPECT_EQ(r.Casts(made[j]->QtObject()), isA) << "cast of " << Rows[j].QtName;
      if (Kin == ckSiblings) {
        EXPECT_EQ(isA, i == j) << "C++ cast of " << Rows[j].QtName;
      }
      taken += isA ? 1 : 0;
    }
    EXPECT_EQ(r.CountIn(&form), taken);
    EXPECT_TRUE(std::find(known.begin(), known.end(), r.QtName) != known.end()) << "not registered";
  }
}

// A refusal of the kind E (for TSetterRow::Raises).
template <class E> bool RaisedAs(const std::exception &Error) {
  return dynamic_cast<const E *>(&Error) != nullptr;
}

// A published value set by its path on a fresh component, as the
// form-resource reader sets it.
struct TSetterRow {
  std::string Label;
  TMake Make;
  std::string Path;
  QVariant Value;
  // What Path (or Shows) then reads, compared as PublishedText gives it
  // (an enumeration by its name). Invalid: the setter refuses the value:
  // no exception crosses Qt's meta-call, a component's write gives false,
  // the refusal (published::TakeRefusalError) has ErrorPart in its
  // message, and every published value stays as it was.
  QVariant Expected{};
  std::string ErrorPart{};
  // The kind of the refusal (empty: any exception).
  std::function<bool(const std::exception &)> Raises{};
  // Set first, in this order.
  TPublishedValues Before{};
  // Where the effect shows (Path when empty).
  std::string Shows{};
  // The value is taken without a word and without effect: every
  // published value stays as it was (Expected unused).
  bool Kept = false;
  // The setter takes the value (Path then reads Expected) and reports it
  // all the same: a refusal as above, with ErrorPart in its message.
  bool Reported = false;
};

inline void CheckSetter(const TSetterRow &Row) {
  SCOPED_TRACE(Row.Label);
  TForm form(nullptr);
  TComponent *c = Row.Make(&form);
  ASSERT_NE(c, nullptr);
  QObject *o = c->QtObject();
  ASSERT_NE(o, nullptr);
  for (const auto &[path, value] : Row.Before)
    ASSERT_TRUE(SetPublished(o, path, value)) << path;
  const std::string shows = Row.Shows.empty() ? Row.Path : Row.Shows;
  ASSERT_TRUE(Resolve(o, Row.Path).Prop.isValid()) << Row.Path;
  ASSERT_TRUE(Resolve(o, shows).Prop.isValid()) << shows;
  const std::map<std::string, QVariant> before = PublishedValues(c);
  const bool refused = !Row.Expected.isValid() && !Row.Kept;
  if (refused || Row.Reported) {
    bool raised = false;
    std::string message;
    (void)published::TakeRefusalError();
    bool written = true;
    EXPECT_NO_THROW(written = SetPublished(o, Row.Path, Row.Value))
        << "an exception crossed Qt's meta-call";
    // A settings object's property ("Font.Size") is written by Qt as done.
    if (Resolve(o, Row.Path).Object != nullptr) {
      EXPECT_FALSE(written) << "a refused write gave true";
    }
    if (std::exception_ptr error = published::TakeRefusalError()) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception &e) {
        raised = true;
        message = e.what();
        if (Row.Raises) {
          EXPECT_TRUE(Row.Raises(e)) << "raised as a " << typeid(e).name() << ": " << message;
        }
      }
    }
    EXPECT_TRUE(raised) << "no refusal";
    EXPECT_NE(message.find(Row.ErrorPart), std::string::npos) << "message \"" << message << "\"";
    if (refused) {
      EXPECT_TRUE(before == PublishedValues(c)) << "a refused value changed a published value";
      return;
    }
  } else {
    EXPECT_TRUE(SetPublished(o, Row.Path, Row.Value));
  }
  if (Row.Kept) {
    EXPECT_TRUE(before == PublishedValues(c)) << "a value without effect changed a published value";
    return;
  }
  EXPECT_EQ(PublishedText(o, shows), Row.Expected.toString().toStdString());
}

} // namespace zyr::published_check
