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
#include <memory>
#include <set>
#include <string>
#include <type_traits>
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

// setProperty on a fresh component: the property then reads Expected, or,
// when Expected is invalid, the setter's exception reaches the caller with
// ErrorPart in its message.
struct TSetterRow {
  std::string Label;
  TMake Make;
  const char *Property;
  QVariant Value;
  QVariant Expected;
  std::string ErrorPart;
};

inline void CheckSetter(const TSetterRow &Row) {
  SCOPED_TRACE(Row.Label);
  TForm form(nullptr);
  QObject *o = Row.Make(&form)->QtObject();
  ASSERT_NE(o, nullptr);
  const QVariant before = o->property(Row.Property);
  ASSERT_TRUE(before.isValid()) << Row.Property;
  if (!Row.Expected.isValid()) {
    bool raised = false;
    std::string message;
    try {
      o->setProperty(Row.Property, Row.Value);
    } catch (const std::exception &e) {
      raised = true;
      message = e.what();
    }
    EXPECT_TRUE(raised);
    EXPECT_NE(message.find(Row.ErrorPart), std::string::npos) << "message \"" << message << "\"";
    return;
  }
  EXPECT_TRUE(o->setProperty(Row.Property, Row.Value));
  EXPECT_EQ(o->property(Row.Property), Row.Expected);
}

} // namespace zyr::published_check
