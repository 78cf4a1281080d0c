// What the uic tests compare: every published value of a control, by
// path, and the picture of a form (also written as a PNG to look at).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <map>
#include <string>

#include "tests/support/form_values.h"

namespace {

using zyr::testing::ValuesOf;

// Every published value the reader gave the control Read, the control
// Made has too.
inline void ExpectValuesOf(QObject *Made, QObject *Read) {
  ASSERT_NE(Made, nullptr);
  ASSERT_NE(Read, nullptr);
  EXPECT_TRUE(Made->dynamicPropertyNames().isEmpty());
  ASSERT_GT(ValuesOf(Made).size(), 10u);
  for (const zyr::testing::TValueDifference &d : zyr::testing::ValueDifferences(Made, Read))
    ADD_FAILURE() << d.Path << ": " << d.Made << " (made), " << d.Read << " (reader)";
}

inline QImage Picture(QWidget *W, const QString &Name) {
  QImage img = W->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QDir().mkpath(QStringLiteral(ZYR_SNAPSHOT_DIR));
  img.save(QStringLiteral(ZYR_SNAPSHOT_DIR "/%1.png").arg(Name));
  return img;
}

} // namespace
