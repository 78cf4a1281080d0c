// A form Designer saved after ZyrKit values of every kind were changed in
// its property editor (plain values, colours, enumerations, sets, settings
// under their path, a reference), compiled by uic (AUTOUIC): the form
// setupUi makes holds the same values as the form the form-resource reader
// reads from the same document, and looks the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QVariant>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_charting_register.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_contour.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "ui_designedform.h"
#include "uic_values.h"

namespace {

using namespace zyr;

TEST(UicDesignedForm, ValuesChangedInDesignerAreTheReadersValuesAtRunTime) {
  TForm compiled(nullptr);
  Ui::DesignedForm ui;
  ui.setupUi(&compiled);

  QFile file(QStringLiteral(ZYR_UIC_FORMS_DIR "/designedform.ui"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  RegisterChartingComponents();
  TForm read(nullptr);
  ASSERT_NO_THROW(ReadFormResource(&read, file.readAll(), "designedform.ui"));

  // The values Designer changed, one of each kind.
  EXPECT_EQ(ui.Chart1->ChartColor(), clYellow);
  EXPECT_EQ(ui.Chart1->LineWidth(), 3);
  EXPECT_EQ(ui.Chart1->MouseAction(), TMouseActMode(2));
  EXPECT_TRUE(ui.Chart1->TextFontStyle().Contains(fsItalic));
  EXPECT_EQ(ui.Chart1->Scale1X()->LabelType(), TFigType(3));
  EXPECT_EQ(ui.Chart1->Scale1X()->Caption(), "time");
  EXPECT_EQ(ui.Chart1->Scale1Y()->RangeHigh(), 42.5);
  EXPECT_EQ(ui.Chart1->CrossHair1()->Color(), clRed);
  EXPECT_EQ(ui.Chart1->CrossHair1()->Mode(), TCrossHMode(3));
  EXPECT_EQ(ui.Chart1->Font()->Size(), 12);
  EXPECT_TRUE(ui.Chart1->Font()->Style().Contains(fsBold));
  EXPECT_FALSE(ui.Chart1->ParentFont());
  EXPECT_EQ(ui.CP1->AttachedColorScale(), ui.ColScl);
  EXPECT_EQ(ui.Panel1->Caption(), "Panel");
  EXPECT_EQ(ui.Panel1->Color(), clSkyBlue);
  EXPECT_EQ(ui.Panel1->Font()->Size(), 14);
  EXPECT_EQ(ui.Button1->Font()->Size(), 9);
  EXPECT_EQ(ui.Button1->Font()->Color(), clBlue);
  EXPECT_TRUE(compiled.dynamicPropertyNames().isEmpty());

  // Every published value of every control: what the reader gives.
  for (const char *name : {"Chart1", "ColScl", "CP1", "Panel1", "Button1"}) {
    SCOPED_TRACE(name);
    ExpectValuesOf(compiled.findChild<QObject *>(QLatin1String(name)),
                   read.findChild<QObject *>(QLatin1String(name)));
  }

  // The same pictures.
  compiled.show();
  read.show();
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  const QImage a = Picture(&compiled, QStringLiteral("uic_designed"));
  const QImage b = Picture(&read, QStringLiteral("uic_designed_read"));
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a, b);
}

} // namespace
