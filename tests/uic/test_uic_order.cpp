// Values whose meaning depends on another value (a radio group's ItemIndex
// on its Items, a label's ParentColor on its Color, a scroll bar's shape on
// its Kind, a numeric field's Text on its range) in a form Designer saved
// (orderform.ui; the Designer tests make it), compiled by uic and loaded by
// QUiLoader: each tool sets them in its own order (uic sets texts in
// retranslateUi(), after everything else), and each gives what the form
// reader gives for the same document, also after ui.retranslateUi(), which
// sets again no value that is not text for people.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <QtUiTools/QUiLoader>
#include <QRect>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "charting/ZYR_charting_register.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "tests/support/qt_warnings.h"
#include "ui_designedform.h"
#include "ui_orderform.h"
#include "uic_values.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_widgets_register.h"

namespace {

using namespace zyr;
using zyr::testing::TWarnings;

QByteArray Document(const char *Name) {
  QFile f(QStringLiteral(ZYR_UIC_FORMS_DIR "/") + QLatin1String(Name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Name;
  return f.readAll();
}

std::unique_ptr<TForm> ReadForm(const char *Name) {
  RegisterChartingComponents();
  RegisterWidgetsComponents();
  auto form = std::make_unique<TForm>(nullptr);
  EXPECT_NO_THROW(ReadFormResource(form.get(), Document(Name), Name));
  return form;
}

std::unique_ptr<QWidget> LoadDocument(const QByteArray &doc) {
  QUiLoader loader;
  loader.clearPluginPaths();
  loader.addPluginPath(QStringLiteral(ZYR_DESIGNER_PLUGIN_DIR));
  QBuffer b;
  b.setData(doc);
  b.open(QIODevice::ReadOnly);
  std::unique_ptr<QWidget> w(loader.load(&b));
  EXPECT_NE(w, nullptr) << loader.errorString().toStdString();
  return w;
}

std::unique_ptr<QWidget> Load(const char *Name) { return LoadDocument(Document(Name)); }

std::string ValueAt(QWidget *Form, const char *Control, const char *Path) {
  QObject *o = Form->findChild<QObject *>(QLatin1String(Control));
  if (o == nullptr)
    return "(no " + std::string(Control) + ")";
  const auto values = ValuesOf(o);
  const auto it = values.find(Path);
  return it == values.end() ? "(no " + std::string(Path) + ")" : it->second;
}

struct TCase {
  const char *Control, *Path, *Value;
};
// The reader's values (an enumeration as its number); QUiLoader and uic
// must give them too.
const TCase OrderCases[] = {
    {"RG1", "ItemIndex", "1"},
    {"Label1", "ParentColor", "true"},
    {"Label1", "Color", "clSkyBlue"},
    {"SB1", "Kind", "1"},
    {"SB1", "Width", "17"},
    {"SB1", "Height", "130"},
    {"NIO1", "RangeLow", "-1.7e+308"},
    {"NIO1", "RangeHigh", "1.7e+308"},
    {"NIO1", "Text", "12.5"},
};
const char *const OrderControls[] = {"Panel1", "Label1", "RG1", "SB1", "NIO1"};

TEST(UicOrder, ValuesThatDependOnOthersAreTheReadersInEveryToolsOrder) {
  const std::unique_ptr<TForm> read = ReadForm("orderform.ui");
  TForm compiled(nullptr);
  Ui::OrderForm ui;
  ui.setupUi(&compiled);
  std::unique_ptr<QWidget> loaded;
  {
    TWarnings w;
    loaded = Load("orderform.ui");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(w.List.isEmpty()) << w.Text();
  }
  const auto check = [&](const char *Tool, QWidget *Made) {
    SCOPED_TRACE(Tool);
    for (const TCase &c : OrderCases) {
      SCOPED_TRACE(std::string(c.Control) + "." + c.Path);
      EXPECT_EQ(ValueAt(read.get(), c.Control, c.Path), c.Value);
      EXPECT_EQ(ValueAt(Made, c.Control, c.Path), c.Value);
    }
    for (const char *name : OrderControls) {
      SCOPED_TRACE(name);
      ExpectValuesOf(Made->findChild<QObject *>(QLatin1String(name)),
                     read->findChild<QObject *>(QLatin1String(name)));
    }
  };
  check("uic", &compiled);
  check("QUiLoader", loaded.get());
  ui.retranslateUi(&compiled);
  check("uic, after retranslateUi()", &compiled);

  // The same pictures.
  compiled.show();
  read->show();
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  const QImage a = Picture(&compiled, QStringLiteral("uic_order"));
  const QImage b = Picture(read.get(), QStringLiteral("uic_order_read"));
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a, b);
}

// Writes whose meaning depends on one another (a label's bounds on its
// AutoSize as well), given to a new control
// through Qt in every order (as uic, QUiLoader and hand-written Qt code may
// give them), and the document holding them read by the form reader: the
// same values every time.
TEST(UicOrder, EveryOrderOfDependentWritesGivesTheReadersValues) {
  struct TWrite {
    const char *Name;
    QVariant Value;
    const char *Xml; // the value as a document holds it
  };
  struct TOrderCase {
    const char *Class;
    std::vector<TWrite> Writes;
    std::vector<std::pair<const char *, const char *>> Expected;
  };
  const TOrderCase cases[] = {
      {"zyr::TLabel",
       {{"Color", QStringLiteral("clSkyBlue"), "<string>clSkyBlue</string>"},
        {"ParentColor", true, "<bool>true</bool>"}},
       {{"ParentColor", "true"}, {"Color", "clSkyBlue"}}},
      {"zyr::TRotLab",
       {{"Color", QStringLiteral("clSkyBlue"), "<string>clSkyBlue</string>"},
        {"ParentColor", true, "<bool>true</bool>"}},
       {{"ParentColor", "true"}, {"Color", "clSkyBlue"}}},
      {"zyr::TRadioGroup",
       {{"Items", QStringList{"a", "b", "c"},
         "<stringlist><string>a</string><string>b</string><string>c</string></stringlist>"},
        {"ItemIndex", 2, "<number>2</number>"}},
       {{"ItemIndex", "2"}}},
      {"zyr::TScrollBar",
       {{"geometry", QRect(4, 4, 17, 130),
         "<rect><x>4</x><y>4</y><width>17</width><height>130</height></rect>"},
        {"Kind", QStringLiteral("sbVertical"), "<enum>sbVertical</enum>"}},
       {{"Kind", "1"}, {"Width", "17"}, {"Height", "130"}}},
      {"zyr::TLabel",
       {{"geometry", QRect(6, 4, 92, 17),
         "<rect><x>6</x><y>4</y><width>92</width><height>17</height></rect>"},
        {"Caption", QStringLiteral("Resolution"), "<string>Resolution</string>"},
        {"AutoSize", false, "<bool>false</bool>"}},
       {{"AutoSize", "false"}, {"Width", "92"}, {"Height", "17"}}},
  };
  RegisterWidgetsComponents();
  for (const TOrderCase &c : cases) {
    SCOPED_TRACE(c.Class);
    std::vector<size_t> order(c.Writes.size());
    for (size_t i = 0; i < order.size(); ++i)
      order[i] = i;
    const auto expect = [&](QWidget *Form, const std::string &How) {
      for (const auto &[path, value] : c.Expected)
        EXPECT_EQ(ValueAt(Form, "C1", path), value) << How << ": " << path;
    };
    // The reader, in the first order.
    QString doc = QStringLiteral(
        "<ui version=\"4.0\"><widget class=\"zyr::TForm\" name=\"F\">"
        "<widget class=\"zyr::TPanel\" name=\"P\"><property name=\"geometry\"><rect><x>0</x>"
        "<y>0</y><width>200</width><height>200</height></rect></property>"
        "<property name=\"Color\"><string>clSkyBlue</string></property>"
        "<widget class=\"%1\" name=\"C1\">")
                      .arg(QLatin1String(c.Class));
    for (const TWrite &w : c.Writes)
      doc += QStringLiteral("<property name=\"%1\">%2</property>")
                 .arg(QLatin1String(w.Name), QLatin1String(w.Xml));
    doc += QStringLiteral("</widget></widget></widget></ui>");
    TForm read(nullptr);
    ASSERT_NO_THROW(ReadFormResource(&read, doc.toUtf8(), "order.ui")) << doc.toStdString();
    expect(&read, "read");
    // Through Qt, in every order, on a control made and named as uic makes it.
    do {
      std::string how = "through Qt:";
      TForm form(nullptr);
      auto *panel = new TPanel(&form);
      panel->setObjectName(QStringLiteral("P"));
      panel->setGeometry(0, 0, 200, 200);
      panel->setProperty("Color", QStringLiteral("clSkyBlue"));
      std::unique_ptr<TComponent> made(CreateComponent(c.Class, panel));
      auto *control = dynamic_cast<QWidget *>(made.release());
      ASSERT_NE(control, nullptr);
      control->setObjectName(QStringLiteral("C1"));
      for (size_t i : order) {
        how += std::string(" ") + c.Writes[i].Name;
        control->setProperty(c.Writes[i].Name, c.Writes[i].Value);
      }
      expect(&form, how);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// Values that are not text for people, set by the program after setupUi:
// ui.retranslateUi() (the usual answer to a change of language) sets only
// texts for people again, so they stay.
TEST(UicOrder, RetranslateUiKeepsTheValuesAProgramSetThatAreNoTextForPeople) {
  TForm compiled(nullptr);
  Ui::DesignedForm ui;
  ui.setupUi(&compiled);
  struct TSet {
    QObject *Control;
    const char *Path;
    const char *Value;
  };
  const TSet set[] = {
      {ui.Chart1, "ChartColor", "clRed"},
      {ui.Chart1, "TextFontStyle", "[fsUnderline]"},
      {ui.Chart1, "CrossHair1.Color", "clLime"},
      {ui.Chart1, "Font.Style", "[fsItalic]"},
      {ui.Panel1, "Color", "clMoneyGreen"},
      {ui.Button1, "Font.Color", "clMaroon"},
  };
  for (const TSet &s : set) {
    s.Control->setProperty(s.Path, QString::fromLatin1(s.Value)); // a path answers false
    ASSERT_EQ(ValuesOf(s.Control)[s.Path], s.Value);
  }
  ui.retranslateUi(&compiled);
  for (const TSet &s : set) {
    SCOPED_TRACE(s.Path);
    EXPECT_EQ(ValuesOf(s.Control)[s.Path], s.Value);
  }
  // Texts for people are set again.
  EXPECT_EQ(ui.Chart1->Scale1X()->Caption(), "time");
}

// Enumerations of settings objects through QUiLoader, which reads no
// enumeration of a property the class does not declare: Designer saves a
// changed one as its value's name, which the control takes.
TEST(UicOrder, QUiLoaderGivesTheNestedEnumerationsDesignerSaved) {
  const std::unique_ptr<TForm> read = ReadForm("designedform.ui");
  TWarnings w;
  std::unique_ptr<QWidget> loaded = Load("designedform.ui");
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(w.List.isEmpty()) << w.Text();
  const TCase nested[] = {{"Chart1", "Scale1X.LabelType", "3"}, {"Chart1", "CrossHair1.Mode", "3"}};
  for (const TCase &c : nested) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(ValueAt(read.get(), c.Control, c.Path), c.Value);
    EXPECT_EQ(ValueAt(loaded.get(), c.Control, c.Path), c.Value);
  }
  for (const char *name : {"Chart1", "ColScl", "Panel1", "Button1"}) {
    SCOPED_TRACE(name);
    ExpectValuesOf(loaded->findChild<QObject *>(QLatin1String(name)),
                   read->findChild<QObject *>(QLatin1String(name)));
  }
}

// References as Designer saves them (the referred component's name),
// loaded by QUiLoader, which sets each widget's values before it makes the
// widgets after it: a name of a component made later is bound once that
// component is made, without a warning; a name that never comes is
// refused with one warning when the form is about to be shown; a component
// of the wrong class at once.
TEST(UicOrder, QUiLoaderBindsAReferenceToAComponentMadeAfterIt) {
  struct TRefCase {
    const char *Control, *Path, *Name;
    const char *Expected;       // the name ValuesOf gives, or "(none)"
    const char *LoadWarning;    // "" for none, else a part of the one warning
    const char *ShownWarning;   // the same, while the form is shown
  };
  const TRefCase cases[] = {
      {"PC", "ActivePage", "TS2", "TS2", "", ""},   // a page made after its page control
      {"P1", "PopupMenu", "Pop1", "Pop1", "", ""},  // a menu made after the control
      {"P2", "PopupMenu", "Pop1", "Pop1", "", ""},  // one made before
      {"P1", "PopupMenu", "Nowhere", "(none)", "", "no component \"Nowhere\""},
      {"P2", "PopupMenu", "PC", "(none)", "\"PC\" is no zyr::TPopupMenu", ""},
  };
  const char *const documentText =
      "<ui version=\"4.0\"><class>F</class><widget class=\"zyr::TForm\" name=\"F\">"
      "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>300</width><height>200</height>"
      "</rect></property>"
      "<widget class=\"zyr::TPanel\" name=\"P1\">%P1%</widget>"
      "<widget class=\"zyr::TPageControl\" name=\"PC\">%PC%"
      "<property name=\"geometry\"><rect><x>0</x><y>40</y><width>200</width><height>100</height>"
      "</rect></property>"
      "<widget class=\"zyr::TTabSheet\" name=\"TS1\"/><widget class=\"zyr::TTabSheet\" "
      "name=\"TS2\"/></widget>"
      "<widget class=\"zyr::TPopupMenuHolder\" name=\"Pop1\"/>"
      "<widget class=\"zyr::TPanel\" name=\"P2\">%P2%</widget>"
      "</widget></ui>";
  RegisterWidgetsComponents();
  for (const TRefCase &c : cases) {
    SCOPED_TRACE(std::string(c.Control) + "." + c.Path + " = " + c.Name);
    QString doc = QString::fromLatin1(documentText);
    for (const char *slot : {"P1", "PC", "P2"})
      doc.replace(QStringLiteral("%%1%").arg(QLatin1String(slot)),
                  std::string(slot) == c.Control
                      ? QStringLiteral("<property name=\"%1\" stdset=\"0\"><string>%2</string>"
                                       "</property>")
                            .arg(QLatin1String(c.Path), QLatin1String(c.Name))
                      : QString());
    const auto expectWarning = [](const TWarnings &w, const char *Part) {
      if (*Part == '\0') {
        EXPECT_TRUE(w.List.isEmpty()) << w.Text();
        return;
      }
      ASSERT_EQ(w.List.size(), 1) << w.Text();
      EXPECT_TRUE(w.List.first().contains(QLatin1String(Part))) << w.Text();
    };
    std::unique_ptr<QWidget> loaded;
    {
      TWarnings w;
      loaded = LoadDocument(doc.toUtf8());
      ASSERT_NE(loaded, nullptr);
      expectWarning(w, c.LoadWarning);
    }
    EXPECT_EQ(ValueAt(loaded.get(), c.Control, c.Path), c.Expected);
    {
      TWarnings w;
      loaded->show();
      QApplication::processEvents();
      expectWarning(w, c.ShownWarning);
    }
    EXPECT_EQ(ValueAt(loaded.get(), c.Control, c.Path), c.Expected);
  }
}

} // namespace
