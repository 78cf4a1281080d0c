// The Designer plugin loaded as Designer loads it: the controls it offers,
// the widgets it makes and frees, the elements it gives Designer to drop,
// and a form Designer saved read back through the form-resource reader.
#include <gtest/gtest.h>

#include <QFile>
#include <QPluginLoader>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Containers.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Holders.h"
#include "platform/ZYP_Published.h"

// Classes a library might register, registered by this program before the
// plugin loads: a drawn control, a window control, and a component without
// a window, which the plugin must leave out.
namespace zyr::designer_test {

class TSampleGauge : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(INT, Position, 0)

public:
  explicit TSampleGauge(TComponent *AOwner) : TGraphicControl(AOwner) {
    if (FailConstruction)
      throw EInvalidOperation("no gauge today");
    SetBounds(0, 0, 120, 48);
  }
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t Value) { FPosition = Value; }
  static inline bool FailConstruction = false;

private:
  int32_t FPosition = 0;
};

class TSampleScale : public TCustomControl {
  Q_OBJECT
  ZYR_PROP_DEF(DOUBLE, Maximum, 100.0)

public:
  explicit TSampleScale(TComponent *AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 200, 30); }
  double Maximum() const { return FMaximum; }
  void SetMaximum(double Value) { FMaximum = Value; }

private:
  double FMaximum = 100.0;
};

class TSampleCounter : public TNonVisualComponent {
  Q_OBJECT

public:
  using TNonVisualComponent::TNonVisualComponent;
};

} // namespace zyr::designer_test

namespace {

using namespace zyr;
using designer_test::TSampleGauge;
using designer_test::TSampleScale;

const char *const GaugeClass = "zyr::designer_test::TSampleGauge";
const char *const ScaleClass = "zyr::designer_test::TSampleScale";

// The plugin's collection (loaded once per process, never unloaded, as
// Designer keeps it).
QDesignerCustomWidgetCollectionInterface *Plugin() {
  static QPluginLoader *loader = nullptr;
  static QDesignerCustomWidgetCollectionInterface *collection = [] {
    RegisterComponentClass<designer_test::TSampleGauge>();
    RegisterComponentClass<designer_test::TSampleScale>();
    RegisterComponentClass<designer_test::TSampleCounter>();
    loader = new QPluginLoader(QStringLiteral(ZYR_DESIGNER_PLUGIN));
    QObject *root = loader->instance();
    EXPECT_NE(root, nullptr) << loader->errorString().toStdString();
    return qobject_cast<QDesignerCustomWidgetCollectionInterface *>(root);
  }();
  return collection;
}

} // namespace

#ifdef ZYR_DESIGNER_EDITOR_TESTS
// Designer's form editor (test_designer_editor.cpp), which sets the
// plugin's entries up as Designer does.
QDesignerFormEditorInterface *ZyrDesignerCoreForTests();
#endif

namespace {

// The plugin as Designer has set it up: its controls are made as being
// designed. Without Designer's form editor in this build: nullptr.
QDesignerCustomWidgetCollectionInterface *PluginInDesigner() {
#ifdef ZYR_DESIGNER_EDITOR_TESTS
  if (ZyrDesignerCoreForTests() != nullptr)
    return Plugin();
#endif
  return nullptr;
}

QDesignerCustomWidgetInterface *Offered(const std::string &QtClassName) {
  for (QDesignerCustomWidgetInterface *w : Plugin()->customWidgets())
    if (w->name().toStdString() == QtClassName)
      return w;
  return nullptr;
}

// The holder class an entry makes, for the entries of components without
// a window (under the holder's name and under the component's); empty for
// a control's.
std::string HolderOf(const std::string &Entry) {
  for (const THolderClass &h : RegisteredHolderClasses())
    if (Entry == h.Holder->className() || Entry == h.Held->className())
      return h.Holder->className();
  return std::string();
}

bool IsControlClass(const std::string &QtClassName) {
  const QMetaObject *m = FindComponentClass(QtClassName);
  return m != nullptr && m->inherits(&TControl::staticMetaObject);
}

TEST(DesignerPlugin, OffersExactlyTheRegisteredControlsInItsGroup) {
  ASSERT_NE(Plugin(), nullptr);
  std::vector<std::string> offered;
  std::vector<std::string> holders;
  for (QDesignerCustomWidgetInterface *w : Plugin()->customWidgets()) {
    EXPECT_EQ(w->group(), QStringLiteral("ZyrKit")) << w->name().toStdString();
    // Components without a window: made, never in the widget box.
    if (!HolderOf(w->name().toStdString()).empty()) {
      EXPECT_TRUE(w->domXml().isEmpty()) << w->name().toStdString();
      holders.push_back(w->name().toStdString());
      continue;
    }
    offered.push_back(w->name().toStdString());
  }
  std::vector<std::string> expectedHolders;
  for (const THolderClass &h : RegisteredHolderClasses())
    expectedHolders.insert(expectedHolders.end(), {h.Holder->className(), h.Held->className()});
  std::sort(holders.begin(), holders.end());
  std::sort(expectedHolders.begin(), expectedHolders.end());
  EXPECT_EQ(holders, expectedHolders);
  for (const char *c : {"zyr::TTimer", "zyr::TTimerHolder", "zyr::TPopupMenu", "zyr::TMenuItem",
                        "zyr::TOpenDialog", "zyr::TFastFourierHolder", "zyr::TWavelet1D"})
    EXPECT_NE(std::find(holders.begin(), holders.end(), c), holders.end()) << c;
  std::sort(offered.begin(), offered.end());
  // Every control class a program places; the bases they are made from
  // are not offered.
  std::vector<std::string> controls;
  for (const std::string &c : RegisteredComponentClasses()) {
    const std::string shortName = c.substr(c.rfind(':') + 1);
    const bool base = shortName.rfind("TCustom", 0) == 0 || shortName == "TControl" ||
                      shortName == "TWinControl" || shortName == "TGraphicControl";
    if (IsControlClass(c) && !base)
      controls.push_back(c);
  }
  EXPECT_EQ(offered, controls);
  for (const char *c : {"zyr::TCustomEdit", "zyr::TCustomGrid", "zyr::TCustomPanel"})
    EXPECT_EQ(std::find(offered.begin(), offered.end(), c), offered.end()) << c;
  // The registry holds the component without a window; it is not offered.
  const std::vector<std::string> all = RegisteredComponentClasses();
  EXPECT_NE(std::find(all.begin(), all.end(), "zyr::designer_test::TSampleCounter"), all.end());
  for (const char *c : {"zyr::TForm", GaugeClass, ScaleClass})
    EXPECT_NE(std::find(offered.begin(), offered.end(), c), offered.end()) << c;
}

// Every offered class made as Designer makes it, in a plain Qt widget and
// in a form, and freed by Qt as Designer frees it.
TEST(DesignerPlugin, CreatesEveryControlAsDesignedAndFreesItCleanly) {
  if (PluginInDesigner() == nullptr)
    GTEST_SKIP() << "no Designer form editor in this build";
  for (QDesignerCustomWidgetInterface *w : Plugin()->customWidgets()) {
    const std::string cls = w->name().toStdString();
    SCOPED_TRACE(cls);
    if (!HolderOf(cls).empty())
      continue; // ComponentHolderEntries
    auto host = std::make_unique<QWidget>();
    QPointer<QWidget> made = w->createWidget(host.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::string(made->metaObject()->className()), cls);
    auto *control = qobject_cast<TControl *>(made.data());
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(made->inherits(cls.c_str()));
    EXPECT_EQ(made->parentWidget(), host.get());
    EXPECT_EQ(control->Owner(), nullptr);
    EXPECT_TRUE(control->ComponentState().Contains(csDesigning));
    delete made.data(); // Designer deleting the widget
    EXPECT_TRUE(made.isNull());
    EXPECT_TRUE(host->findChildren<QWidget *>().isEmpty());

    // Dropped onto a form: the form's child control, freed with it.
    auto form = std::make_unique<TForm>(nullptr);
    made = w->createWidget(form.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(qobject_cast<TControl *>(made.data())->Parent(), form.get());
    EXPECT_EQ(form->ControlCount(), 1);
    form.reset();
    EXPECT_TRUE(made.isNull());

    // Deleted from the form alone: the form no longer lists it.
    form = std::make_unique<TForm>(nullptr);
    made = w->createWidget(form.get());
    ASSERT_NE(made, nullptr);
    delete made.data();
    EXPECT_EQ(form->ControlCount(), 0);

    // Without a parent (Designer's previews): no window of its own.
    made = w->createWidget(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parentWidget(), nullptr);
    EXPECT_FALSE(made->isVisible());
    delete made.data();
  }
}

// The entries of components without a window, as Designer uses them:
// each makes its holder, which stands for the component (Designer asks),
// is shown as a box to pick, and holds a component owned by no form.
// (QUiLoader's holders, hidden, their components owned by the form: the
// uic tests.)
TEST(DesignerPlugin, ComponentHolderEntriesMakeTheHolderAndItsComponent) {
  if (PluginInDesigner() == nullptr)
    GTEST_SKIP() << "no Designer form editor in this build";
  int entries = 0;
  for (const THolderClass &h : RegisteredHolderClasses()) {
    for (const char *name : {h.Holder->className(), h.Held->className()}) {
      SCOPED_TRACE(name);
      QDesignerCustomWidgetInterface *w = Offered(name);
      ASSERT_NE(w, nullptr);
      ++entries;
      EXPECT_EQ(w->isContainer(), h.Container);
      TForm form(nullptr);
      QPointer<QWidget> made = w->createWidget(&form);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->metaObject(), h.Holder);
      EXPECT_TRUE(made->inherits(name));
      auto *holder = qobject_cast<TComponentHolder *>(made.data());
      ASSERT_NE(holder, nullptr);
      ASSERT_NE(holder->HeldObject(), nullptr);
      EXPECT_EQ(holder->HeldObject()->metaObject(), h.Held);
      EXPECT_EQ(holder->HeldComponent()->Owner(), nullptr);
      EXPECT_TRUE(holder->HeldComponent()->ComponentState().Contains(csDesigning));
      form.show();
      EXPECT_TRUE(made->isVisible());
    }
  }
  EXPECT_GE(entries, 2 * 9);
}

// A numeric field placed in Designer takes any number until its range is
// set there, as one placed in code takes none.
TEST(DesignerPlugin, NumericFieldMadeForDesignerHasTheDesignersRange) {
  if (PluginInDesigner() == nullptr)
    GTEST_SKIP() << "no Designer form editor in this build";
  QDesignerCustomWidgetInterface *field = Offered("zyr::TNumIO");
  ASSERT_NE(field, nullptr);
  QWidget host;
  QWidget *made = field->createWidget(&host);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->property("RangeLow").toDouble(), -1.7e308);
  EXPECT_EQ(made->property("RangeHigh").toDouble(), 1.7e308);
  EXPECT_EQ(qobject_cast<TControl *>(made)->Owner(), nullptr);
  // Saved by Designer without a range: read at run time with it.
  TForm form(nullptr);
  std::unique_ptr<TComponent> placed(CreateComponent("zyr::TNumIO", &form));
  EXPECT_EQ(dynamic_cast<QObject *>(placed.get())->property("RangeHigh").toDouble(), 0.0);
}

// A tab sheet Designer makes on a page control (dropped there, or read
// from a document) is one of its pages, as the reader makes it.
TEST(DesignerPlugin, TabSheetMadeOnAPageControlIsOneOfItsPages) {
  QDesignerCustomWidgetInterface *pages = Offered("zyr::TPageControl");
  QDesignerCustomWidgetInterface *sheet = Offered("zyr::TTabSheet");
  ASSERT_NE(pages, nullptr);
  ASSERT_NE(sheet, nullptr);
  TForm form(nullptr);
  auto *control = qobject_cast<TPageControl *>(pages->createWidget(&form));
  ASSERT_NE(control, nullptr);
  auto *first = qobject_cast<TTabSheet *>(sheet->createWidget(control));
  auto *second = qobject_cast<TTabSheet *>(sheet->createWidget(control));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(control->PageCount(), 2);
  EXPECT_EQ(first->PageControl(), control);
  EXPECT_EQ(second->PageIndex(), 1);
  EXPECT_EQ(control->ActivePage(), first);
}

TEST(DesignerPlugin, ControlThatCannotBeMadeGivesDesignerNoWidget) {
  QDesignerCustomWidgetInterface *gauge = Offered(GaugeClass);
  ASSERT_NE(gauge, nullptr);
  QWidget host;
  TSampleGauge::FailConstruction = true;
  QWidget *made = gauge->createWidget(&host);
  TSampleGauge::FailConstruction = false;
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(host.findChildren<QWidget *>().isEmpty());
}

struct TDropElement {
  QString Class, Name;
  QRect Geometry;
  int Widgets = 0;
};

// The <widget> elements of a domXml and the first one's geometry.
TDropElement ParseDomXml(const QString &Xml) {
  TDropElement r;
  QXmlStreamReader x(Xml);
  bool inGeometry = false;
  QString field;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      const QString n = x.name().toString();
      if (n == QLatin1String("widget") && ++r.Widgets == 1) {
        r.Class = x.attributes().value(QLatin1String("class")).toString();
        r.Name = x.attributes().value(QLatin1String("name")).toString();
      } else if (n == QLatin1String("property")) {
        inGeometry = x.attributes().value(QLatin1String("name")) == QLatin1String("geometry");
      } else if (inGeometry) {
        field = n;
      }
    } else if (x.isCharacters() && inGeometry && !x.isWhitespace()) {
      const int v = x.text().toInt();
      if (field == QLatin1String("x"))
        r.Geometry.moveLeft(v);
      else if (field == QLatin1String("y"))
        r.Geometry.moveTop(v);
      else if (field == QLatin1String("width"))
        r.Geometry.setWidth(v);
      else if (field == QLatin1String("height"))
        r.Geometry.setHeight(v);
    }
  }
  EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
  return r;
}

TEST(DesignerPlugin, DropElementNamesTheClassAtItsDesignSize) {
  ASSERT_NE(Plugin(), nullptr);
  for (QDesignerCustomWidgetInterface *w : Plugin()->customWidgets()) {
    const std::string cls = w->name().toStdString();
    SCOPED_TRACE(cls);
    if (!HolderOf(cls).empty())
      continue; // not dropped from the widget box
    const TDropElement e = ParseDomXml(w->domXml());
    EXPECT_EQ(e.Widgets, 1);
    EXPECT_EQ(e.Class, w->name());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"))
                    .match(e.Name)
                    .hasMatch())
        << e.Name.toStdString();
    EXPECT_FALSE(e.Geometry.isEmpty());
    std::unique_ptr<TComponent> c(CreateComponent(cls, nullptr));
    const QSize design = dynamic_cast<TControl *>(c.get())->sizeHint();
    if (design.isValid() && !design.isEmpty()) {
      EXPECT_EQ(e.Geometry.size(), design);
    }
  }
  const TDropElement gauge = ParseDomXml(Offered(GaugeClass)->domXml());
  EXPECT_EQ(gauge.Geometry, QRect(0, 0, 120, 48));
  EXPECT_EQ(gauge.Name, QStringLiteral("SampleGauge1"));
  EXPECT_EQ(ParseDomXml(Offered(ScaleClass)->domXml()).Geometry, QRect(0, 0, 200, 30));
}

// The header that defines the class, as a program includes it.
TEST(DesignerPlugin, IncludeFileIsTheHeaderThatDefinesTheClass) {
  ASSERT_NE(Plugin(), nullptr);
  for (QDesignerCustomWidgetInterface *w : Plugin()->customWidgets()) {
    const std::string cls = w->name().toStdString();
    SCOPED_TRACE(cls);
    const QString include = w->includeFile();
    if (cls.rfind("zyr::designer_test::", 0) == 0) {
      EXPECT_TRUE(include.isEmpty()); // no public header defines them
      continue;
    }
    ASSERT_FALSE(include.isEmpty());
    QFile f(QStringLiteral(ZYR_SOURCE_DIR "/") + include);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << include.toStdString();
    // A component without a window: its holder's header.
    const std::string holder = HolderOf(cls);
    const QString shortName =
        QString::fromStdString(holder.empty() ? cls : holder).section(QStringLiteral("::"), -1);
    const QRegularExpression definition(
        QStringLiteral("^class\\s+(\\w+_EXPORT\\s+)?%1\\b[^;]*$").arg(shortName),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(definition.match(QString::fromUtf8(f.readAll())).hasMatch()) << include.toStdString();
  }
  EXPECT_EQ(Offered("zyr::TForm")->includeFile(), QStringLiteral("platform/ZYP_Forms.h"));
}

TEST(DesignerPlugin, FormsAndPanelsHoldControlsOtherControlsDoNot) {
  ASSERT_NE(Plugin(), nullptr);
  const std::map<std::string, bool> holds = {
      {"zyr::TForm", true},      {"zyr::TPanel", true},  {"zyr::TGroupBox", true},
      {"zyr::TPageControl", true}, {"zyr::TTabSheet", true},
      {"zyr::TButton", false},   {GaugeClass, false},    {ScaleClass, false}};
  for (const auto &[cls, expected] : holds) {
    QDesignerCustomWidgetInterface *w = Offered(cls);
    ASSERT_NE(w, nullptr) << cls;
    EXPECT_EQ(w->isContainer(), expected) << cls;
  }
}

// A form as Designer saves it: the form made from the plugin's form class,
// two of its controls with a property changed, Designer's own records.
const char *const DesignerDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="zyr::TForm" name="Form">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>400</width>
    <height>300</height>
   </rect>
  </property>
  <property name="windowTitle">
   <string>Form</string>
  </property>
  <widget class="zyr::designer_test::TSampleGauge" name="SampleGauge1">
   <property name="geometry">
    <rect>
     <x>10</x>
     <y>20</y>
     <width>120</width>
     <height>48</height>
    </rect>
   </property>
   <property name="Position">
    <number>7</number>
   </property>
  </widget>
  <widget class="zyr::designer_test::TSampleScale" name="SampleScale1">
   <property name="geometry">
    <rect>
     <x>150</x>
     <y>20</y>
     <width>200</width>
     <height>30</height>
    </rect>
   </property>
   <property name="Maximum">
    <double>2.500000000000000</double>
   </property>
  </widget>
 </widget>
 <customwidgets>
  <customwidget>
   <class>zyr::TForm</class>
   <extends>QWidget</extends>
   <header>platform/ZYP_Forms.h</header>
   <container>1</container>
  </customwidget>
  <customwidget>
   <class>zyr::designer_test::TSampleGauge</class>
   <extends>QWidget</extends>
   <header>zyr/designer_test/tsamplegauge.h</header>
  </customwidget>
  <customwidget>
   <class>zyr::designer_test::TSampleScale</class>
   <extends>QWidget</extends>
   <header>zyr/designer_test/tsamplescale.h</header>
  </customwidget>
 </customwidgets>
 <resources/>
 <connections/>
</ui>
)";

TEST(DesignerPlugin, FormSavedByDesignerReadsIntoAForm) {
  ASSERT_NE(Plugin(), nullptr);
  for (const char *c : {"zyr::TForm", GaugeClass, ScaleClass})
    ASSERT_NE(Offered(c), nullptr) << c;
  TForm form(nullptr);
  ReadFormResource(&form, QByteArray(DesignerDocument), "form.ui");
  EXPECT_EQ(form.Name(), "Form");
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.ClientHeight(), 300);
  ASSERT_EQ(form.ControlCount(), 2);
  auto *gauge = dynamic_cast<TSampleGauge *>(form.FindComponent("SampleGauge1"));
  auto *scale = dynamic_cast<TSampleScale *>(form.FindComponent("SampleScale1"));
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(gauge->Parent(), &form);
  EXPECT_EQ(gauge->BoundsRect(), TRect(10, 20, 130, 68));
  EXPECT_EQ(gauge->Position(), 7);
  EXPECT_EQ(scale->BoundsRect(), TRect(150, 20, 350, 50));
  EXPECT_EQ(scale->Maximum(), 2.5);
  for (TComponent *c : {static_cast<TComponent *>(&form), static_cast<TComponent *>(gauge),
                        static_cast<TComponent *>(scale)})
    EXPECT_FALSE(c->ComponentState().Contains(csLoading)) << c->Name();
}

} // namespace

QDesignerCustomWidgetCollectionInterface *ZyrDesignerPluginForTests() { return Plugin(); }

#include "test_designer.moc"
