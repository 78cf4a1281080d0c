// A program that loads forms through QUiLoader (which loads the Designer
// plugin and, with it, the libraries the plugin offers) and reads its own
// form resources: one class registry and one meta-object per class, so
// both kinds of form give charts that the program's casts and look-ups find.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QWidget>
#include <QtUiTools/QUiLoader>
#include <memory>
#include <string>
#include <typeinfo>

#include "charting/ZYR_charting_register.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"

namespace {

using namespace zyr;

// The program's own document: a form holding a chart and a panel, written
// by the library's writer.
QByteArray OwnDocument() {
  TForm form(nullptr);
  form.SetName("OwnForm");
  auto *chart = new TKartex(&form);
  chart->SetName("Chart1");
  chart->SetParent(&form);
  chart->SetBounds(8, 8, 200, 150);
  auto *panel = new TPanel(&form);
  panel->SetName("Panel1");
  panel->SetParent(&form);
  panel->SetBounds(220, 8, 80, 150);
  return WriteFormResource(&form);
}

TEST(UiLoaderInProgram, PluginAndProgramShareOneRegistryAndOneMetaObjectPerClass) {
  RegisterChartingComponents();
  ASSERT_EQ(FindComponentClass("zyr::TKartex"), &TKartex::staticMetaObject);
  const QByteArray own = OwnDocument();

  // A form through QUiLoader, with the plugin this build made.
  QUiLoader loader;
  loader.clearPluginPaths();
  loader.addPluginPath(QStringLiteral(ZYR_DESIGNER_PLUGIN_DIR));
  ASSERT_TRUE(loader.availableWidgets().contains(QStringLiteral("zyr::TKartex")))
      << "the Designer plugin was not loaded from " ZYR_DESIGNER_PLUGIN_DIR;
  QFile file(QStringLiteral(ZYR_UIC_FORMS_DIR "/plainform.ui"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> loaded(loader.load(&file));
  ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();

  QWidget *made = loaded->findChild<QWidget *>(QStringLiteral("Chart1"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->metaObject(), &TKartex::staticMetaObject);
  auto *madeChart = qobject_cast<TKartex *>(made);
  EXPECT_NE(madeChart, nullptr);
  EXPECT_NE(dynamic_cast<TKartex *>(made), nullptr);
  EXPECT_EQ(loaded->findChildren<TKartex *>().size(), 1);
  EXPECT_EQ(loaded->findChildren<TPanel *>().size(), 1);
  // Made for a running program, not for Designer.
  for (TControl *c : loaded->findChildren<TControl *>())
    EXPECT_FALSE(c->ComponentState().Contains(csDesigning)) << c->Name();
  if (madeChart != nullptr) {
    EXPECT_EQ(madeChart->Name(), "Chart1");
    EXPECT_EQ(madeChart->BoundsRect(), Bounds(10, 10, 260, 200));
  }

  // The registry still holds the program's classes.
  EXPECT_EQ(FindComponentClass("zyr::TKartex"), &TKartex::staticMetaObject);
  EXPECT_EQ(FindComponentClass("zyr::TPanel"), &TPanel::staticMetaObject);

  // The program's own form, read after the plugin registered its classes.
  TForm form(nullptr);
  ASSERT_NO_THROW(ReadFormResource(&form, own, "own.ui"));
  TKartex *chart = nullptr;
  ASSERT_NO_THROW(chart = FormComponent<TKartex>(&form, "Chart1"));
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->metaObject(), &TKartex::staticMetaObject);
  EXPECT_EQ(typeid(*chart), typeid(TKartex));
  EXPECT_NE(qobject_cast<TKartex *>(static_cast<QWidget *>(chart)), nullptr);
  EXPECT_EQ(form.findChildren<TKartex *>().size(), 1);
  EXPECT_NE(FormComponent<TPanel>(&form, "Panel1"), nullptr);
  EXPECT_EQ(chart->BoundsRect(), Bounds(8, 8, 200, 150));
}

// A form Designer saved with changed settings (designedform.ui, compiled
// by uic in test_uic_designed.cpp) through QUiLoader: what it sets through
// Qt's setProperty on a QObject (plain values, colours, sets, texts, also
// under a settings object's path) is taken as the reader takes it.
TEST(UiLoaderInProgram, SettingsChangedInDesignerAreTakenUnderTheirPaths) {
  QUiLoader loader;
  loader.clearPluginPaths();
  loader.addPluginPath(QStringLiteral(ZYR_DESIGNER_PLUGIN_DIR));
  QFile file(QStringLiteral(ZYR_UIC_FORMS_DIR "/designedform.ui"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> loaded(loader.load(&file));
  ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();
  auto *chart = loaded->findChild<TKartex *>(QStringLiteral("Chart1"));
  auto *panel = loaded->findChild<TPanel *>(QStringLiteral("Panel1"));
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(chart->ChartColor(), clYellow);
  EXPECT_EQ(chart->LineWidth(), 3);
  EXPECT_EQ(chart->Scale1X()->Caption(), "time");
  EXPECT_EQ(chart->Scale1Y()->RangeHigh(), 42.5);
  EXPECT_EQ(chart->CrossHair1()->Color(), clRed);
  EXPECT_EQ(chart->Font()->Size(), 12);
  EXPECT_TRUE(chart->Font()->Style().Contains(fsBold));
  EXPECT_FALSE(chart->ParentFont());
  EXPECT_EQ(panel->Font()->Size(), 14);
  EXPECT_EQ(panel->Color(), clSkyBlue);
  EXPECT_TRUE(chart->dynamicPropertyNames().isEmpty());
  EXPECT_TRUE(panel->dynamicPropertyNames().isEmpty());
}

} // namespace
