// Designer's own form editor, run without a window as Qt's Designer does
// it, with the plugin found on Qt's plugin path: every demonstration
// document opened and saved unchanged reads back through the form-resource
// reader with the same published values and the same picture; settings
// objects and references are properties Designer shows, sets and keeps; a
// value a setter refuses leaves Designer running and the control as it was.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerWidgetBoxInterface>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Holders.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/qt_warnings.h"

// The plugin as the other Designer tests load it (test_designer.cpp).
QDesignerCustomWidgetCollectionInterface *ZyrDesignerPluginForTests();

namespace {

using namespace zyr;

using zyr::testing::TWarnings;

// One form editor for the process, as Designer keeps one: its plugin
// manager finds the plugin in the build's Qt plugin folder.
QDesignerFormEditorInterface *Core() {
  static QDesignerFormEditorInterface *core = [] {
    ZyrDesignerPluginForTests(); // the plugin's collection, with the test's classes
    QCoreApplication::addLibraryPath(QStringLiteral(ZYR_QT_PLUGINS));
    QDesignerComponents::initializeResources();
    QDesignerFormEditorInterface *c = QDesignerComponents::createFormEditor(nullptr);
    QDesignerComponents::initializePlugins(c);
    c->setWidgetBox(QDesignerComponents::createWidgetBox(c, nullptr));
    c->setPropertyEditor(QDesignerComponents::createPropertyEditor(c, nullptr));
    c->setObjectInspector(QDesignerComponents::createObjectInspector(c, nullptr));
    new QDesignerIntegration(c, c);
    return c;
  }();
  return core;
}

// A form window holding the document, as File > Open makes it.
QDesignerFormWindowInterface *Open(const QByteArray &Document, QString *Error) {
  QDesignerFormWindowInterface *fw = Core()->formWindowManager()->createFormWindow(nullptr);
  Core()->formWindowManager()->setActiveFormWindow(fw);
  QBuffer b;
  b.setData(Document);
  b.open(QIODevice::ReadOnly);
  if (!fw->setContents(&b, Error))
    return nullptr;
  return fw;
}

void Close(QDesignerFormWindowInterface *Fw) {
  Core()->formWindowManager()->removeFormWindow(Fw);
  delete Fw;
}

QByteArray ReadFile(const QString &Path) {
  QFile f(Path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Path.toStdString();
  return f.readAll();
}

// A form read from the document, its document as our writer writes it,
// and its picture.
struct TReadForm {
  std::unique_ptr<TForm> Form;
  QByteArray Written;
  QImage Picture;
};

TReadForm ReadBack(const QByteArray &Document, const std::string &Name) {
  TReadForm r;
  r.Form = std::make_unique<TForm>(nullptr);
  try {
    ReadFormResource(r.Form.get(), Document, Name);
  } catch (const std::exception &e) {
    ADD_FAILURE() << Name << ": " << e.what();
    return r;
  }
  r.Written = WriteFormResource(r.Form.get());
  TBitmap bmp;
  ControlImage(r.Form.get(), bmp);
  r.Picture = bmp.Image()->convertToFormat(QImage::Format_RGB32);
  return r;
}

// The first line where two documents differ, for the failure message.
std::string FirstDifference(const QByteArray &A, const QByteArray &B) {
  const QList<QByteArray> a = A.split('\n'), b = B.split('\n');
  for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QByteArray la = i < a.size() ? a[i] : QByteArray("<end>");
    const QByteArray lb = i < b.size() ? b[i] : QByteArray("<end>");
    if (la != lb)
      return "line " + std::to_string(i + 1) + ": " + la.toStdString() + " | " + lb.toStdString();
  }
  return "none";
}

// A document given as Designer saved it is what Designer saves: else the
// saved one is written to OutName for a look.
void ExpectSavedAsGiven(const QByteArray &Given, const QByteArray &Saved, const char *OutName) {
  EXPECT_TRUE(Given == Saved) << OutName << ": " << FirstDifference(Given, Saved);
  if (Given != Saved) {
    QFile out(QString::fromLatin1(OutName));
    if (out.open(QIODevice::WriteOnly))
      out.write(Saved);
  }
}

std::vector<std::string> DemoDocuments() {
  std::vector<std::string> r;
  const QDir demos(QStringLiteral(ZYR_SOURCE_DIR "/demos"));
  for (const QString &d : demos.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    for (const QString &f : QDir(demos.filePath(d)).entryList({QStringLiteral("*.ui")}, QDir::Files,
                                                               QDir::Name))
      r.push_back((d + QLatin1Char('/') + f).toStdString());
  return r;
}

// "dotbanner/mainfrm.ui" -> "dotbanner_mainfrm_ui".
std::string DocumentTestName(const ::testing::TestParamInfo<std::string> &I) {
  std::string n = I.param;
  for (char &c : n)
    if (!isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return n;
}

class DesignerRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(DesignerRoundTrip, SavedUnchangedReadsBackWithEveryValueAndThePicture) {
  const QString path = QStringLiteral(ZYR_SOURCE_DIR "/demos/") + QString::fromStdString(GetParam());
  const QByteArray original = ReadFile(path);
  ASSERT_NE(Core(), nullptr);
  QString saved;
  {
    TWarnings w;
    QString error;
    QDesignerFormWindowInterface *fw = Open(original, &error);
    ASSERT_NE(fw, nullptr) << error.toStdString();
    saved = fw->contents();
    Close(fw);
    EXPECT_TRUE(w.List.isEmpty()) << w.Text();
  }
  // The forms read back start their timers (the banner's); none ticks
  // between the reads and pictures compared here.
  TTestTimerService timers;
  const TReadForm before = ReadBack(original, GetParam());
  const TReadForm after = ReadBack(saved.toUtf8(), GetParam() + " (saved by Designer)");
  ASSERT_FALSE(before.Written.isEmpty());
  EXPECT_EQ(before.Written, after.Written) << FirstDifference(before.Written, after.Written);
  EXPECT_FALSE(before.Picture.isNull());
  EXPECT_EQ(before.Picture, after.Picture);
  if (before.Picture != after.Picture || before.Written != after.Written) {
    const std::string name = QFileInfo(path).dir().dirName().toStdString() + "_" +
                              QFileInfo(path).completeBaseName().toStdString();
    QFile out(QString::fromStdString("designer_saved_" + name + ".ui"));
    if (out.open(QIODevice::WriteOnly))
      out.write(saved.toUtf8());
    before.Picture.save(QString::fromStdString("designer_before_" + name + ".png"));
    after.Picture.save(QString::fromStdString("designer_after_" + name + ".png"));
  }
  // What our writer writes reads back and writes the same.
  EXPECT_EQ(ReadBack(before.Written, GetParam() + " (written)").Written, before.Written);
  // Saved again from what it saved: the same document.
  QString error;
  QDesignerFormWindowInterface *fw = Open(saved.toUtf8(), &error);
  ASSERT_NE(fw, nullptr) << error.toStdString();
  EXPECT_EQ(fw->contents(), saved);
  Close(fw);
}

INSTANTIATE_TEST_SUITE_P(Demos, DesignerRoundTrip, ::testing::ValuesIn(DemoDocuments()),
                         DocumentTestName);

// A chart and a contour plot with a colour scale, as a Qt developer drops
// them: the form Designer shows for them.
const char *const ChartDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form1</class>
 <widget class="zyr::TForm" name="Form1">
  <property name="geometry"><rect><x>0</x><y>0</y><width>500</width><height>400</height></rect></property>
  <property name="Visible"><bool>false</bool></property>
  <widget class="zyr::TKartex" name="Chart1">
   <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
   <property name="ChartColor"><string>clYellow</string></property>
   <property name="Scale1X.LabelType"><enum>ftTime</enum></property>
  </widget>
  <widget class="zyr::TColorScale" name="ColScl">
   <property name="geometry"><rect><x>310</x><y>0</y><width>60</width><height>200</height></rect></property>
   <property name="Visible"><bool>false</bool></property>
  </widget>
  <widget class="zyr::TContourPlot" name="CP1">
   <property name="geometry"><rect><x>0</x><y>210</y><width>300</width><height>180</height></rect></property>
   <property name="AttachedColorScale"><cstring>ColScl</cstring></property>
  </widget>
 </widget>
</ui>
)";

QDesignerPropertySheetExtension *SheetOf(QObject *O) {
  return qt_extension<QDesignerPropertySheetExtension *>(Core()->extensionManager(), O);
}

// The published property paths of an object's settings objects ("Font.Size"),
// found through Qt's meta-objects as the form-resource writer finds them.
void SettingsPaths(const QMetaObject *Meta, const QString &Prefix, int First, QStringList &Paths) {
  for (int i = First; i < Meta->propertyCount(); ++i) {
    const QMetaProperty p = Meta->property(i);
    const QString path = Prefix + QLatin1String(p.name());
    if (!p.isWritable() && p.metaType().flags().testFlag(QMetaType::PointerToGadget)) {
      SettingsPaths(p.metaType().metaObject(), path + QLatin1Char('.'), 0, Paths);
      continue;
    }
    if (!Prefix.isEmpty() && p.isWritable())
      Paths << path;
  }
}

// The value at a path of a component read back by the form-resource reader.
QVariant ValueAt(QObject *Object, const QString &Path) {
  const QStringList parts = Path.split(QLatin1Char('.'));
  const QMetaObject *meta = Object->metaObject();
  void *gadget = nullptr;
  for (int i = 0; i < parts.size(); ++i) {
    const QMetaProperty p = meta->property(meta->indexOfProperty(parts[i].toLatin1().constData()));
    const QVariant v = gadget == nullptr ? p.read(Object) : p.readOnGadget(gadget);
    if (i + 1 == parts.size())
      return v;
    gadget = *reinterpret_cast<void *const *>(v.constData());
    meta = p.metaType().metaObject();
  }
  return QVariant();
}

TEST(DesignerPropertySheet, ShowsEverySettingAndReferenceOfAChartAsAPropertyOfItsKind) {
  QString error;
  QDesignerFormWindowInterface *fw = Open(ChartDocument, &error);
  ASSERT_NE(fw, nullptr) << error.toStdString();
  QWidget *chart = fw->mainContainer()->findChild<QWidget *>(QStringLiteral("Chart1"));
  QWidget *plot = fw->mainContainer()->findChild<QWidget *>(QStringLiteral("CP1"));
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(plot, nullptr);
  QDesignerPropertySheetExtension *sheet = SheetOf(chart);
  ASSERT_NE(sheet, nullptr);
  QStringList paths;
  SettingsPaths(chart->metaObject(), QString(), QWidget::staticMetaObject.propertyCount(), paths);
  for (const char *p : {"Font.Size", "Scale1X.LabelType", "Scale4Y.RangeHigh", "CrossHair4.Color",
                        "BackGroundImg.FillMode"})
    EXPECT_TRUE(paths.contains(QLatin1String(p))) << p;
  ASSERT_GT(paths.size(), 50);
  for (const QString &p : paths) {
    const int i = sheet->indexOf(p);
    ASSERT_GE(i, 0) << p.toStdString();
    EXPECT_TRUE(sheet->isVisible(i)) << p.toStdString();
    EXPECT_TRUE(sheet->property(i).isValid()) << p.toStdString();
  }
  // An enumeration is Designer's enumeration value, as for its own properties.
  const int enumType = QMetaType::fromName("qdesigner_internal::PropertySheetEnumValue").id();
  EXPECT_EQ(sheet->property(sheet->indexOf(QStringLiteral("Scale1X.LabelType"))).userType(),
            enumType);
  EXPECT_TRUE(sheet->isChanged(sheet->indexOf(QStringLiteral("Scale1X.LabelType"))));
  // The settings objects themselves are no values.
  EXPECT_FALSE(sheet->isVisible(sheet->indexOf(QStringLiteral("Scale1X"))));

  // A reference is the component's name.
  QDesignerPropertySheetExtension *plotSheet = SheetOf(plot);
  const int ref = plotSheet->indexOf(QStringLiteral("AttachedColorScale"));
  ASSERT_GE(ref, 0);
  EXPECT_TRUE(plotSheet->isVisible(ref));
  EXPECT_EQ(plotSheet->property(ref).toString(), QStringLiteral("ColScl"));
  QObject *attached = qvariant_cast<QObject *>(plot->property("AttachedColorScale"));
  EXPECT_EQ(attached, fw->mainContainer()->findChild<QObject *>(QStringLiteral("ColScl")));

  // A control hidden at run time stays shown while it is designed.
  QWidget *scale = fw->mainContainer()->findChild<QWidget *>(QStringLiteral("ColScl"));
  ASSERT_NE(scale, nullptr);
  EXPECT_TRUE(scale->isVisibleTo(fw->mainContainer()));
  EXPECT_FALSE(SheetOf(scale)->property(SheetOf(scale)->indexOf(QStringLiteral("Visible"))).toBool());

  // Set as the property editor sets them; the document keeps them.
  fw->cursor()->setWidgetProperty(chart, QStringLiteral("Scale2Y.RangeHigh"), 42.5);
  fw->cursor()->setWidgetProperty(chart, QStringLiteral("CrossHair1.Color"), QStringLiteral("clRed"));
  fw->cursor()->setWidgetProperty(chart, QStringLiteral("Scale1X.LabelType"), 3);
  fw->cursor()->setWidgetProperty(plot, QStringLiteral("AttachedColorScale"), QString());
  EXPECT_EQ(qvariant_cast<QObject *>(plot->property("AttachedColorScale")), nullptr);
  const QByteArray saved = fw->contents().toUtf8();
  Close(fw);
  TForm form(nullptr);
  ASSERT_NO_THROW(ReadFormResource(&form, saved, "saved.ui")) << saved.toStdString();
  QObject *read = form.findChild<QObject *>(QStringLiteral("Chart1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ValueAt(read, QStringLiteral("Scale2Y.RangeHigh")).toDouble(), 42.5);
  EXPECT_EQ(ValueAt(read, QStringLiteral("CrossHair1.Color")).toString(), QStringLiteral("clRed"));
  EXPECT_EQ(ValueAt(read, QStringLiteral("Scale1X.LabelType")).toInt(), 3);
  EXPECT_EQ(ValueAt(read, QStringLiteral("ChartColor")).toString(), QStringLiteral("clYellow"));
  EXPECT_EQ(qvariant_cast<QObject *>(form.findChild<QObject *>(QStringLiteral("CP1"))->property(
                "AttachedColorScale")),
            nullptr);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.findChild<TControl *>(QStringLiteral("ColScl"))->Visible());
}

// Values the setters refuse, typed into the property editor: Designer goes
// on, the control keeps its value, a warning names the refusal.
TEST(DesignerPropertySheet, RefusedValuesLeaveDesignerAndTheControlAsTheyWere) {
  QString error;
  QDesignerFormWindowInterface *fw = Open(ChartDocument, &error);
  ASSERT_NE(fw, nullptr) << error.toStdString();
  QWidget *chart = fw->mainContainer()->findChild<QWidget *>(QStringLiteral("Chart1"));
  ASSERT_NE(chart, nullptr);
  fw->clearSelection(false);
  fw->selectWidget(chart, true);
  Core()->propertyEditor()->setObject(chart);
  struct TRefused {
    const char *Name;
    QVariant Value;
  };
  const TRefused refused[] = {{"ChartColor", QStringLiteral("notacolor")},
                              {"ChartColor", QStringLiteral("#12345")},
                              {"LineWidth", 100000},
                              {"Scale1X.ColorScale", QStringLiteral("notacolor")}};
  for (const TRefused &r : refused) {
    SCOPED_TRACE(r.Name);
    const QString name = QString::fromLatin1(r.Name);
    const QVariant before = ValueAt(chart, name);
    TWarnings w;
    // As the property editor reports an edit.
    QMetaObject::invokeMethod(Core()->propertyEditor(), "propertyChanged", Qt::DirectConnection,
                              Q_ARG(QString, name), Q_ARG(QVariant, r.Value));
    // As a command of the form's cursor.
    fw->cursor()->setWidgetProperty(chart, name, r.Value);
    EXPECT_EQ(ValueAt(chart, name), before);
    EXPECT_FALSE(w.List.isEmpty());
  }
  EXPECT_EQ(ValueAt(chart, QStringLiteral("ChartColor")).toString(), QStringLiteral("clYellow"));
  // Designer still works: the form saves and reads back.
  TForm form(nullptr);
  EXPECT_NO_THROW(ReadFormResource(&form, fw->contents().toUtf8(), "after.ui"));
  Close(fw);
}

} // namespace

namespace {

// A form as a Qt developer starts one: controls dropped, nothing changed.
const char *const DroppedDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>DesignedForm</class>
 <widget class="zyr::TForm" name="DesignedForm">
  <property name="geometry"><rect><x>0</x><y>0</y><width>460</width><height>330</height></rect></property>
  <widget class="zyr::TKartex" name="Chart1">
   <property name="geometry"><rect><x>8</x><y>8</y><width>300</width><height>200</height></rect></property>
  </widget>
  <widget class="zyr::TColorScale" name="ColScl">
   <property name="geometry"><rect><x>390</x><y>8</y><width>60</width><height>310</height></rect></property>
  </widget>
  <widget class="zyr::TContourPlot" name="CP1">
   <property name="geometry"><rect><x>8</x><y>216</y><width>200</width><height>106</height></rect></property>
  </widget>
  <widget class="zyr::TPanel" name="Panel1">
   <property name="geometry"><rect><x>316</x><y>8</y><width>66</width><height>200</height></rect></property>
   <widget class="zyr::TButton" name="Button1">
    <property name="geometry"><rect><x>4</x><y>8</y><width>58</width><height>28</height></rect></property>
   </widget>
  </widget>
 </widget>
</ui>
)";

// Values of every kind changed as the property editor changes them (the
// form window's cursor on the selected control): the document Designer
// saves holds each, with what else the change changed (a Font member
// clears ParentFont; Font.Size is stored as Font.Height), written so that
// uic compiles it (every ZyrKit property through setProperty, stdset="0";
// enumerations qualified by their namespace), and reads back with the
// values Designer showed. It is the document the uic test compiles.
TEST(DesignerPropertySheet, ValuesChangedInTheEditorAreSavedAsReaderAndUicTakeThem) {
  QString error;
  QDesignerFormWindowInterface *fw = Open(DroppedDocument, &error);
  ASSERT_NE(fw, nullptr) << error.toStdString();
  const auto widget = [&](const char *Name) {
    return fw->mainContainer()->findChild<QWidget *>(QLatin1String(Name));
  };
  QWidget *chart = widget("Chart1"), *plot = widget("CP1"), *panel = widget("Panel1"),
          *button = widget("Button1");
  ASSERT_TRUE(chart != nullptr && plot != nullptr && panel != nullptr && button != nullptr);
  const auto set = [&](QWidget *W, const char *Name, const QVariant &V) {
    fw->clearSelection(false);
    fw->selectWidget(W, true);
    fw->cursor()->setProperty(QString::fromLatin1(Name), V);
  };
  set(chart, "ChartColor", QStringLiteral("clYellow"));
  set(chart, "LineWidth", 3);
  set(chart, "MouseAction", 2);
  set(chart, "TextFontStyle", QStringLiteral("[fsBold,fsItalic]"));
  set(chart, "Scale1X.LabelType", 3);
  set(chart, "Scale1X.Caption", QStringLiteral("time"));
  set(chart, "Scale1Y.RangeHigh", 42.5);
  set(chart, "CrossHair1.Color", QStringLiteral("clRed"));
  set(chart, "CrossHair1.Mode", 3);
  set(chart, "Font.Size", 12);
  set(chart, "Font.Style", QStringLiteral("[fsBold]"));
  set(plot, "AttachedColorScale", QStringLiteral("ColScl"));
  set(panel, "Caption", QStringLiteral("Panel"));
  set(panel, "Color", QStringLiteral("clSkyBlue"));
  set(panel, "Font.Size", 14);
  set(button, "Caption", QStringLiteral("Go"));
  set(button, "Font.Size", 9);
  set(button, "Font.Color", QStringLiteral("clBlue"));
  // A changed setting is saved as a dynamic property, but it stays the
  // control's own: Designer cannot remove it.
  auto *dynamic = qt_extension<QDesignerDynamicPropertySheetExtension *>(
      Core()->extensionManager(), chart);
  ASSERT_NE(dynamic, nullptr);
  const int labelType = SheetOf(chart)->indexOf(QStringLiteral("Scale1X.LabelType"));
  EXPECT_TRUE(dynamic->isDynamicProperty(labelType));
  EXPECT_FALSE(dynamic->isDynamicProperty(SheetOf(chart)->indexOf(QStringLiteral("Scale2X.Caption"))));
  EXPECT_FALSE(dynamic->removeDynamicProperty(labelType));
  EXPECT_TRUE(SheetOf(chart)->isVisible(labelType));
  // A path that is no setting of the chart (its scales have no margins):
  // Designer declines it ("Unable to set property") and nothing changes.
  const QString before = fw->contents();
  set(chart, "Scale1Y.MarginTop", 7);
  EXPECT_EQ(fw->contents(), before);
  const QByteArray saved = fw->contents().toUtf8();
  Close(fw);

  // How it is written.
  QXmlStreamReader x(saved);
  QString widgetClass;
  int properties = 0;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (x.name() == QLatin1String("widget"))
      widgetClass = x.attributes().value(QLatin1String("class")).toString();
    if (x.name() == QLatin1String("enum")) {
      const QString e = x.readElementText();
      EXPECT_TRUE(e.startsWith(QLatin1String("zyr::"))) << e.toStdString();
    }
    if (x.name() != QLatin1String("property"))
      continue;
    const QString name = x.attributes().value(QLatin1String("name")).toString();
    if (name == QLatin1String("geometry"))
      continue;
    ++properties;
    EXPECT_EQ(x.attributes().value(QLatin1String("stdset")), QLatin1String("0"))
        << widgetClass.toStdString() << " " << name.toStdString();
  }
  EXPECT_GT(properties, 20);
  // Each value as it is saved: "element text", "notr" added for a text
  // not translated. An enumeration of a settings object is its value's
  // name (QUiLoader passes a text on, no enumeration of an unknown
  // property); colours and sets are not translated, texts for people are.
  std::map<QString, QString> written;
  QXmlStreamReader y(saved);
  QString widgetName;
  while (!y.atEnd()) {
    if (y.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (y.name() == QLatin1String("widget"))
      widgetName = y.attributes().value(QLatin1String("name")).toString();
    if (y.name() != QLatin1String("property"))
      continue;
    const QString name =
        widgetName + QLatin1Char('.') + y.attributes().value(QLatin1String("name")).toString();
    if (!y.readNextStartElement())
      continue;
    QString kind = y.name().toString();
    if (y.attributes().value(QLatin1String("notr")) == QLatin1String("true"))
      kind += QLatin1String(" notr");
    written[name] =
        kind + QLatin1Char(' ') + y.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  const std::pair<const char *, const char *> expected[] = {
      {"Chart1.Scale1X.LabelType", "string notr ftDateTime"},
      {"Chart1.CrossHair1.Mode", "string notr chBoth"},
      {"Chart1.MouseAction", "enum zyr::zyrbase_enums::maPanHoriz"},
      {"Chart1.ChartColor", "string notr clYellow"},
      {"Chart1.CrossHair1.Color", "string notr clRed"},
      {"Chart1.TextFontStyle", "string notr [fsBold,fsItalic]"},
      {"Chart1.Font.Style", "string notr [fsBold]"},
      {"Chart1.Scale1X.Caption", "string time"},
      {"Panel1.Caption", "string Panel"},
      {"Panel1.Color", "string notr clSkyBlue"},
      {"Button1.Font.Color", "string notr clBlue"},
  };
  for (const auto &[name, value] : expected)
    EXPECT_EQ(written[QLatin1String(name)].toStdString(), value) << name;

  // What it holds.
  TForm form(nullptr);
  ASSERT_NO_THROW(ReadFormResource(&form, saved, "designed.ui")) << saved.toStdString();
  QObject *readChart = form.findChild<QObject *>(QStringLiteral("Chart1"));
  QObject *readPanel = form.findChild<QObject *>(QStringLiteral("Panel1"));
  QObject *readButton = form.findChild<QObject *>(QStringLiteral("Button1"));
  ASSERT_TRUE(readChart != nullptr && readPanel != nullptr && readButton != nullptr);
  EXPECT_EQ(ValueAt(readChart, QStringLiteral("Font.Size")).toInt(), 12);
  EXPECT_FALSE(readChart->property("ParentFont").toBool());
  EXPECT_EQ(ValueAt(readChart, QStringLiteral("Scale1X.LabelType")).toInt(), 3);
  EXPECT_EQ(ValueAt(readChart, QStringLiteral("CrossHair1.Mode")).toInt(), 3);
  EXPECT_EQ(ValueAt(readChart, QStringLiteral("Scale1Y.RangeHigh")).toDouble(), 42.5);
  EXPECT_EQ(ValueAt(readChart, QStringLiteral("MouseAction")).toInt(), 2);
  EXPECT_EQ(ValueAt(readPanel, QStringLiteral("Font.Size")).toInt(), 14);
  EXPECT_EQ(ValueAt(readButton, QStringLiteral("Font.Size")).toInt(), 9);
  EXPECT_EQ(ValueAt(readButton, QStringLiteral("Font.Color")).toString(), QStringLiteral("clBlue"));
  EXPECT_EQ(qvariant_cast<QObject *>(
                form.findChild<QObject *>(QStringLiteral("CP1"))->property("AttachedColorScale")),
            form.findChild<QObject *>(QStringLiteral("ColScl")));

  // Opened again and saved unchanged: the same document.
  QDesignerFormWindowInterface *again = Open(saved, &error);
  ASSERT_NE(again, nullptr) << error.toStdString();
  EXPECT_EQ(again->contents().toUtf8(), saved);
  Close(again);

  // The uic test's document is this one.
  ExpectSavedAsGiven(ReadFile(QStringLiteral(ZYR_SOURCE_DIR "/tests/uic/forms/designedform.ui")),
                     saved, "designedform.ui");
}

// The README's form document, which its examples read, compile with uic
// and load with QUiLoader, is as Designer saves it: uic needs the header of
// each control and the properties Designer marks as not Qt's own.
TEST(DesignerRoundTrip, TheReadmeFormIsAsDesignerSavesIt) {
  const QByteArray readme = ReadFile(QStringLiteral(ZYR_SOURCE_DIR "/README.md"));
  const qsizetype tag = readme.indexOf("<!-- example: mainform.ui");
  ASSERT_GE(tag, 0) << "README.md has no example mainform.ui";
  const qsizetype begin = readme.indexOf("```xml\n", tag) + 7;
  const qsizetype end = readme.indexOf("```", begin);
  ASSERT_TRUE(begin >= 7 && end > begin);
  const QByteArray given = readme.mid(begin, end - begin);
  QString error;
  QDesignerFormWindowInterface *fw = Open(given, &error);
  ASSERT_NE(fw, nullptr) << error.toStdString();
  const QByteArray saved = fw->contents().toUtf8();
  Close(fw);
  ExpectSavedAsGiven(given, saved, "readme_mainform.ui");
}

} // namespace

namespace {

// Every demonstration document as Designer saves it is committed for the
// uic test program (tests/uic/designed/<demo>_<document>.ui), which
// compiles and loads those: saving it again gives exactly that file. A
// document that changed is written beside the test for a look.
class DesignerSavedDemo : public ::testing::TestWithParam<std::string> {};

TEST_P(DesignerSavedDemo, SavesTheDocumentTheUicTestCompiles) {
  const QString path = QStringLiteral(ZYR_SOURCE_DIR "/demos/") + QString::fromStdString(GetParam());
  const QFileInfo info(path);
  const QString name = info.dir().dirName() + QLatin1Char('_') + info.completeBaseName();
  ASSERT_NE(Core(), nullptr);
  QByteArray saved;
  {
    TWarnings w;
    QString error;
    QDesignerFormWindowInterface *fw = Open(ReadFile(path), &error);
    ASSERT_NE(fw, nullptr) << error.toStdString();
    saved = fw->contents().toUtf8();
    Close(fw);
    EXPECT_TRUE(w.List.isEmpty()) << w.Text();
  }
  // Components without a window are saved as their holders, with a real
  // header; no placeholder widget.
  EXPECT_FALSE(saved.contains("native=\"true\"")) << GetParam();
  EXPECT_FALSE(saved.contains("<header>zyr::")) << GetParam();
  const QByteArray committed =
      ReadFile(QStringLiteral(ZYR_SOURCE_DIR "/tests/uic/designed/") + name + QStringLiteral(".ui"));
  EXPECT_TRUE(committed == saved) << FirstDifference(committed, saved);
  if (committed != saved) {
    QFile out(name + QStringLiteral(".ui"));
    if (out.open(QIODevice::WriteOnly))
      out.write(saved);
  }
}

INSTANTIATE_TEST_SUITE_P(Demos, DesignerSavedDemo, ::testing::ValuesIn(DemoDocuments()),
                         DocumentTestName);

} // namespace

namespace {

// A timer and a menu with an item, as a hand-written document holds them.
const char *const ComponentsDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form1</class>
 <widget class="zyr::TForm" name="Form1">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
  <widget class="zyr::TTimer" name="Timer1">
   <property name="Interval"><number>500</number></property>
  </widget>
  <widget class="zyr::TPopupMenu" name="Menu1">
   <widget class="zyr::TMenuItem" name="Item1">
    <property name="Caption"><string>One</string></property>
   </widget>
  </widget>
 </widget>
</ui>
)";

// In Designer a component without a window is its holder: shown as a box
// to pick, its component owned by no form, its published values in the
// property editor; set there, they are saved on the holder for uic and
// read back by the reader.
TEST(DesignerComponentHolder, ShowsSetsAndSavesTheComponentsValues) {
  QString error;
  QDesignerFormWindowInterface *fw = Open(ComponentsDocument, &error);
  ASSERT_NE(fw, nullptr) << error.toStdString();
  auto *timer = fw->mainContainer()->findChild<TTimerHolder *>(QStringLiteral("Timer1"));
  auto *item = fw->mainContainer()->findChild<TMenuItemHolder *>(QStringLiteral("Item1"));
  ASSERT_NE(timer, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(timer->isVisibleTo(fw->mainContainer()));
  EXPECT_EQ(timer->Component()->Owner(), nullptr);
  EXPECT_EQ(timer->Component()->Interval(), 500u);
  auto *menu = qobject_cast<TPopupMenuHolder *>(item->parentWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(item->Component()->Parent(), menu->Component()->Items());
  QDesignerPropertySheetExtension *sheet = SheetOf(timer);
  ASSERT_NE(sheet, nullptr);
  const int interval = sheet->indexOf(QStringLiteral("Interval"));
  ASSERT_GE(interval, 0);
  EXPECT_TRUE(sheet->isVisible(interval));
  EXPECT_EQ(sheet->property(interval).toLongLong(), 500);
  EXPECT_FALSE(sheet->isVisible(sheet->indexOf(QStringLiteral("font"))));
  fw->cursor()->setWidgetProperty(timer, QStringLiteral("Interval"), 250);
  fw->cursor()->setWidgetProperty(item, QStringLiteral("Caption"), QStringLiteral("First"));
  EXPECT_EQ(timer->Component()->Interval(), 250u);
  const QByteArray saved = fw->contents().toUtf8();
  Close(fw);
  EXPECT_TRUE(saved.contains("<widget class=\"zyr::TTimerHolder\" name=\"Timer1\">"));
  EXPECT_TRUE(saved.contains("<header>platform/ZYP_Holders.h</header>"));
  EXPECT_TRUE(saved.contains("<property name=\"Interval\" stdset=\"0\">"));
  TForm form(nullptr);
  ASSERT_NO_THROW(ReadFormResource(&form, saved, "holders.ui")) << saved.toStdString();
  EXPECT_EQ(FormComponent<TTimer>(&form, "Timer1")->Interval(), 250u);
  EXPECT_EQ(FormComponent<TMenuItem>(&form, "Item1")->Caption(), "First");
  EXPECT_EQ(FormComponent<TMenuItem>(&form, "Item1")->Parent(),
            FormComponent<TPopupMenu>(&form, "Menu1")->Items());
}

} // namespace

namespace {

// The element Designer's widget box drops for a class: the plugin's own.
QString DroppedElement(const QString &Class) {
  for (QDesignerCustomWidgetInterface *w : ZyrDesignerPluginForTests()->customWidgets())
    if (w->name() == Class) {
      QString xml = w->domXml();
      const int from = xml.indexOf(QLatin1String("<widget"));
      const int to = xml.lastIndexOf(QLatin1String("</widget>"));
      return from < 0 || to < 0 ? QString() : xml.mid(from, to + 9 - from);
    }
  return QString();
}

// Values whose meaning depends on another value, as the library's writer
// writes them (a label's Color with ParentColor, a radio group's Items
// with ItemIndex, a vertical scroll bar's size with Kind), and a numeric
// field as Designer drops it.
QByteArray OrderDocument() {
  QString nio = DroppedElement(QStringLiteral("zyr::TNumIO"));
  nio.replace(QLatin1String("name=\"NumIO1\""), QLatin1String("name=\"NIO1\""));
  nio.replace(QLatin1String("<x>0</x>"), QLatin1String("<x>200</x>"));
  nio.replace(QLatin1String("<y>0</y>"), QLatin1String("<y>8</y>"));
  return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>OrderForm</class>
 <widget class="zyr::TForm" name="OrderForm">
  <property name="geometry"><rect><x>0</x><y>0</y><width>360</width><height>220</height></rect></property>
  <widget class="zyr::TPanel" name="Panel1">
   <property name="geometry"><rect><x>8</x><y>8</y><width>120</width><height>60</height></rect></property>
   <property name="Color"><string>clSkyBlue</string></property>
   <widget class="zyr::TLabel" name="Label1">
    <property name="geometry"><rect><x>8</x><y>8</y><width>32</width><height>14</height></rect></property>
    <property name="Caption"><string>Label</string></property>
    <property name="Color"><string>clSkyBlue</string></property>
    <property name="ParentColor"><bool>true</bool></property>
   </widget>
  </widget>
  <widget class="zyr::TRadioGroup" name="RG1">
   <property name="geometry"><rect><x>8</x><y>76</y><width>120</width><height>100</height></rect></property>
   <property name="Caption"><string>Choice</string></property>
   <property name="Items"><stringlist><string>one</string><string>two</string><string>three</string></stringlist></property>
   <property name="ItemIndex"><number>1</number></property>
  </widget>
  <widget class="zyr::TScrollBar" name="SB1">
   <property name="geometry"><rect><x>140</x><y>8</y><width>17</width><height>130</height></rect></property>
   <property name="Kind"><enum>sbVertical</enum></property>
  </widget>
  %1
 </widget>
</ui>
)")
      .arg(nio)
      .toUtf8();
}

// What Designer saves of a form whose values depend on one another, with
// a numeric field dropped from the widget box and its Text typed into the
// property editor: every value the reader gives for the document, saved
// so that uic and QUiLoader give them too (tests/uic compiles it).
TEST(DesignerSavedOrder, ValuesSavedHoldWhateverOrderQtsToolsSetThemIn) {
  const QByteArray start = OrderDocument();
  ASSERT_TRUE(start.contains("RangeHigh")) << "the dropped field carries no range: " << start.toStdString();
  QString error;
  QDesignerFormWindowInterface *fw = Open(start, &error);
  ASSERT_NE(fw, nullptr) << error.toStdString();
  QWidget *nio = fw->mainContainer()->findChild<QWidget *>(QStringLiteral("NIO1"));
  ASSERT_NE(nio, nullptr);
  fw->clearSelection(false);
  fw->selectWidget(nio, true);
  fw->cursor()->setProperty(QStringLiteral("Text"), QStringLiteral("12.5"));
  const QByteArray saved = fw->contents().toUtf8();
  Close(fw);

  // The reader's form of what Designer saved.
  TForm form(nullptr);
  ASSERT_NO_THROW(ReadFormResource(&form, saved, "order.ui")) << saved.toStdString();
  struct TCase {
    const char *Control, *Path;
    QVariant Value;
  };
  const TCase cases[] = {
      {"NIO1", "RangeLow", -1.7e308}, {"NIO1", "RangeHigh", 1.7e308}, {"NIO1", "Text", "12.5"},
      {"RG1", "ItemIndex", 1},        {"Label1", "ParentColor", true}, {"Label1", "Color", "clSkyBlue"},
      {"SB1", "Width", 17},           {"SB1", "Height", 130},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::string(c.Control) + "." + c.Path);
    QObject *o = form.findChild<QObject *>(QLatin1String(c.Control));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(ValueAt(o, QLatin1String(c.Path)).toString(), c.Value.toString());
  }

  // Texts for people are translated; colours, sets and file names are not.
  struct TText {
    const char *Property;
    bool Translated;
  };
  const TText texts[] = {{"Caption", true}, {"Color", false}, {"Text", false}};
  for (const TText &t : texts) {
    SCOPED_TRACE(t.Property);
    const QByteArray element = "<property name=\"" + QByteArray(t.Property) + "\" stdset=\"0\">\n    <string";
    const int at = saved.indexOf(element);
    ASSERT_GE(at, 0) << saved.toStdString();
    EXPECT_EQ(saved.mid(at + element.size(), 12) == " notr=\"true\"", !t.Translated);
  }

  // The uic test's document is this one.
  const QByteArray compiled = ReadFile(QStringLiteral(ZYR_SOURCE_DIR "/tests/uic/forms/orderform.ui"));
  EXPECT_TRUE(compiled == saved) << FirstDifference(compiled, saved);
  if (compiled != saved) {
    QFile out(QStringLiteral("orderform.ui"));
    if (out.open(QIODevice::WriteOnly))
      out.write(saved);
  }
  // Opened again and saved unchanged: the same document.
  QDesignerFormWindowInterface *again = Open(saved, &error);
  ASSERT_NE(again, nullptr) << error.toStdString();
  EXPECT_EQ(again->contents().toUtf8(), saved);
  Close(again);
}

// A numeric field in Designer shows the range the document gives it: the
// designer's range when it is dropped from the widget box (its element
// brings the range, so the document keeps it), the program's 0 for a bound
// a document does not hold.
TEST(DesignerSavedOrder, NumericFieldShowsTheRangeTheReaderGives) {
  struct TCase {
    const char *What;
    QString Element;
    double Low, High;
  };
  const QString plain = QStringLiteral(
      "<widget class=\"zyr::TNumIO\" name=\"NumIO1\"><property name=\"geometry\"><rect><x>0</x>"
      "<y>0</y><width>121</width><height>21</height></rect></property>%1</widget>");
  const TCase cases[] = {
      {"dropped", DroppedElement(QStringLiteral("zyr::TNumIO")), -1.7e308, 1.7e308},
      {"no range saved", plain.arg(QString()), 0, 0},
      {"upper bound saved",
       plain.arg(QStringLiteral("<property name=\"RangeHigh\"><double>1000</double></property>")), 0,
       1000},
      {"both saved",
       plain.arg(QStringLiteral("<property name=\"RangeHigh\"><double>250</double></property>"
                                "<property name=\"RangeLow\"><double>1</double></property>")),
       1, 250},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    const QByteArray doc = QStringLiteral("<ui version=\"4.0\"><class>F</class><widget class=\"zyr::TForm\" "
                                          "name=\"F\">%1</widget></ui>")
                               .arg(c.Element)
                               .toUtf8();
    QString error;
    QDesignerFormWindowInterface *fw = Open(doc, &error);
    ASSERT_NE(fw, nullptr) << error.toStdString();
    QWidget *field = fw->mainContainer()->findChild<QWidget *>(QStringLiteral("NumIO1"));
    ASSERT_NE(field, nullptr);
    QDesignerPropertySheetExtension *sheet = SheetOf(field);
    EXPECT_EQ(sheet->property(sheet->indexOf(QStringLiteral("RangeLow"))).toDouble(), c.Low);
    EXPECT_EQ(sheet->property(sheet->indexOf(QStringLiteral("RangeHigh"))).toDouble(), c.High);
    const QByteArray saved = fw->contents().toUtf8();
    Close(fw);
    TForm form(nullptr);
    ASSERT_NO_THROW(ReadFormResource(&form, saved, "field.ui")) << saved.toStdString();
    QObject *read = form.findChild<QObject *>(QStringLiteral("NumIO1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->property("RangeLow").toDouble(), c.Low);
    EXPECT_EQ(read->property("RangeHigh").toDouble(), c.High);
  }
}

// A reference typed into the property editor that names no component of
// its class on the form is refused with a warning, as every refused value
// is; the control stays bound as it was, and the document keeps the name
// it had.
TEST(DesignerPropertySheet, ReferencesThatNameNoComponentOfTheirClassAreRefused) {
  QString error;
  QDesignerFormWindowInterface *fw = Open(ChartDocument, &error);
  ASSERT_NE(fw, nullptr) << error.toStdString();
  QWidget *plot = fw->mainContainer()->findChild<QWidget *>(QStringLiteral("CP1"));
  QObject *scale = fw->mainContainer()->findChild<QObject *>(QStringLiteral("ColScl"));
  ASSERT_TRUE(plot != nullptr && scale != nullptr);
  QDesignerPropertySheetExtension *sheet = SheetOf(plot);
  const int ref = sheet->indexOf(QStringLiteral("AttachedColorScale"));
  ASSERT_GE(ref, 0);
  struct TRefused {
    const char *Name, *Reason;
  };
  const TRefused refused[] = {{"ColSc", "no component \"ColSc\" on the form"},
                              {"Chart1", "\"Chart1\" is no zyr::TColorScale"},
                              {"Form1", "\"Form1\" is no zyr::TColorScale"}};
  for (const TRefused &r : refused) {
    SCOPED_TRACE(r.Name);
    TWarnings w;
    fw->clearSelection(false);
    fw->selectWidget(plot, true);
    fw->cursor()->setProperty(QStringLiteral("AttachedColorScale"), QString::fromLatin1(r.Name));
    EXPECT_EQ(qvariant_cast<QObject *>(plot->property("AttachedColorScale")), scale);
    EXPECT_EQ(sheet->property(ref).toString(), QStringLiteral("ColScl"));
    ASSERT_EQ(w.List.size(), 1) << w.Text();
    EXPECT_TRUE(w.List[0].contains(QLatin1String(r.Reason))) << w.Text();
    EXPECT_TRUE(w.List[0].contains(QLatin1String("CP1.AttachedColorScale"))) << w.Text();
  }
  TForm form(nullptr);
  EXPECT_NO_THROW(ReadFormResource(&form, fw->contents().toUtf8(), "refused.ui"));
  EXPECT_EQ(qvariant_cast<QObject *>(
                form.findChild<QObject *>(QStringLiteral("CP1"))->property("AttachedColorScale")),
            form.findChild<QObject *>(QStringLiteral("ColScl")));
  Close(fw);
}

} // namespace

// The form editor, which sets the plugin up as Designer does, for the
// plugin tests of test_designer.cpp.
QDesignerFormEditorInterface *ZyrDesignerCoreForTests() { return Core(); }
