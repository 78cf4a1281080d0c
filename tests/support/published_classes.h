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

// One component class: its Qt class name and a Qt base class it has.
struct TClassRow {
  std::string QtName;
  std::string Base;
  TMake Make;
  std::function<bool(QObject *)> Casts;  // qobject_cast<T *> succeeds
  std::function<int(QObject *)> CountIn; // findChildren<T *>().size()
};

template <class T> TClassRow ClassRow(const char *QtName, const char *Base) {
  return {QtName, Base, &Place<T>, [](QObject *o) { return qobject_cast<T *>(o) != nullptr; },
          [](QObject *o) { return int(o->findChildren<T *>().size()); }};
}

// One of each class on a form: names, casts (to its own class only: the
// rows are siblings), findChildren, inherits; and the reader knows them.
inline void CheckClassTable(const std::vector<TClassRow> &Rows) {
  TForm form(nullptr);
  std::vector<QObject *> made;
  for (const TClassRow &r : Rows) {
    TComponent *c = r.Make(&form);
    ASSERT_NE(c->QtObject(), nullptr) << r.QtName;
    made.push_back(c->QtObject());
  }
  const std::vector<std::string> known = RegisteredComponentClasses();
  for (size_t i = 0; i < Rows.size(); ++i) {
    const TClassRow &r = Rows[i];
    SCOPED_TRACE(r.QtName);
    EXPECT_EQ(made[i]->metaObject()->className(), r.QtName);
    EXPECT_TRUE(made[i]->inherits(r.Base.c_str()));
    if (!made[i]->isWidgetType()) { // a component without a window: the owner's Qt child
      EXPECT_EQ(made[i]->parent(), static_cast<QObject *>(&form));
    }
    for (size_t j = 0; j < Rows.size(); ++j)
      EXPECT_EQ(r.Casts(made[j]), i == j) << "cast of " << Rows[j].QtName;
    EXPECT_EQ(r.CountIn(&form), 1);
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
