// Every demonstration document as Designer saves it (tests/uic/designed,
// kept equal to Designer's output by the Designer tests) made three ways:
// compiled by uic into this program, loaded by QUiLoader through the
// plugin, and read by the form-resource reader. Every component the reader
// makes (components without a window too) is there in the other two with
// every published value equal, also after retranslateUi(), and the
// pictures are equal; nothing warns. A difference is printed with the
// document, the component, the property and both values. No timer of the
// forms ticks meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtUiTools/QUiLoader>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_core_register.h"
#include "charting/ZYR_charting_register.h"
#include "geo/ZYR_geo_register.h"
#include "numerics/ZYR_numerics_register.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestServices.h"
#include "tests/support/form_values.h"
#include "tests/support/qt_warnings.h"
#include "tests/uic/demos/uic_demo_forms.h"
#include "tests/uic/uic_values.h"
#include "widgets/ZYR_urllab_register.h"
#include "widgets/ZYR_widgets_register.h"

namespace {

using namespace zyr;
using zyr::testing::TWarnings;

void RegisterEverything() {
  RegisterCoreComponents();
  RegisterNumericsComponents();
  RegisterChartingComponents();
  RegisterWidgetsComponents();
  RegisterUrlLabComponents();
  RegisterGeoComponents();
}

QByteArray Document(const std::string &Name) {
  QFile f(QStringLiteral(ZYR_UIC_DESIGNED_DIR "/%1.ui").arg(QString::fromStdString(Name)));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Name;
  return f.readAll();
}

// The object of the same name and class as Read under Top (a component
// without a window is a Qt child of its form, beside its holder).
QObject *Counterpart(QObject *Top, QObject *Read) {
  if (Top->objectName() == Read->objectName() && Top->metaObject() == Read->metaObject())
    return Top;
  for (QObject *o : Top->findChildren<QObject *>(Read->objectName()))
    if (o->metaObject() == Read->metaObject())
      return o;
  return nullptr;
}

// Every component the reader made (and the form) against its counterpart
// in Made: one line per difference.
std::vector<std::string> Differences(const std::string &Way, TForm *Read, QObject *Made) {
  std::vector<std::string> r;
  std::vector<QObject *> read{Read};
  for (int i = 0; i < Read->ComponentCount(); ++i)
    if (QObject *o = Read->Components(i)->QtObject())
      read.push_back(o);
  for (QObject *b : read) {
    QObject *a = Counterpart(Made, b);
    const std::string what = Way + ": " + b->metaObject()->className() + " \"" +
                             b->objectName().toStdString() + "\"";
    if (a == nullptr) {
      r.push_back(what + ": missing");
      continue;
    }
    for (const zyr::testing::TValueDifference &d : zyr::testing::ValueDifferences(a, b))
      r.push_back(what + ", " + d.Path + ": " + d.Made + " (" + Way + "), " + d.Read + " (reader)");
  }
  return r;
}

// The picture of a form shown alone once its paints ran; hidden again.
QImage ShownPicture(QWidget *W, const std::string &Name) {
  W->show();
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  const QImage r = Picture(W, QString::fromStdString(Name));
  W->hide();
  QApplication::processEvents();
  return r;
}

std::string PictureDifference(const QImage &A, const QImage &B) {
  if (A.size() != B.size())
    return "size " + std::to_string(A.width()) + "x" + std::to_string(A.height()) + " against " +
           std::to_string(B.width()) + "x" + std::to_string(B.height());
  int n = 0;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x)
      n += A.pixel(x, y) != B.pixel(x, y) ? 1 : 0;
  return n == 0 ? std::string() : std::to_string(n) + " pixels differ";
}

std::vector<std::string> DocumentNames() {
  std::vector<std::string> r;
  for (const auto &f : zyr::testing::CompiledForms())
    r.push_back(f.first);
  return r;
}

class UicDemoDocument : public ::testing::TestWithParam<std::string> {};

TEST_P(UicDemoDocument, UicAndQUiLoaderGiveTheReadersFormAndPicture) {
  RegisterEverything();
  const std::string name = GetParam();
  const QByteArray doc = Document(name);
  TWarnings warnings;
  // The forms' timers (the banner's TTimer, its label's scroll) tick only
  // when the test says so, which it never does: the three pictures are
  // taken one after the other, and a timer running by the clock would move
  // the banner's text between them.
  TTestTimerService timers;

  // A control that draws sample data of its own (a box plot) draws from
  // the shared generator: each form starts from the same seed.
  constexpr uint32_t Seed = 4711;
  RandSeed = Seed;
  TForm read(nullptr);
  ASSERT_NO_THROW(ReadFormResource(&read, doc, name + ".ui"));

  RandSeed = Seed;
  TForm compiled(nullptr);
  const zyr::testing::TCompiledForm &ui = zyr::testing::CompiledForms().at(name);
  ui.SetupUi(&compiled);

  QUiLoader loader;
  loader.clearPluginPaths();
  loader.addPluginPath(QStringLiteral(ZYR_DESIGNER_PLUGIN_DIR));
  RandSeed = Seed;
  QBuffer buffer;
  buffer.setData(doc);
  buffer.open(QIODevice::ReadOnly);
  std::unique_ptr<QWidget> loaded(loader.load(&buffer));
  ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();

  std::vector<std::string> diffs = Differences("uic", &read, &compiled);
  ui.RetranslateUi(&compiled);
  for (const std::string &d : Differences("uic after retranslateUi", &read, &compiled))
    diffs.push_back(d);
  for (const std::string &d : Differences("QUiLoader", &read, loaded.get()))
    diffs.push_back(d);
  // Pictures of shown forms, as a program shows them: each the only one
  // shown (the window shown gets the focus).
  const QImage pr = ShownPicture(&read, "demo_" + name + "_read");
  const QImage pc = ShownPicture(&compiled, "demo_" + name + "_uic");
  const QImage pl = ShownPicture(loaded.get(), "demo_" + name + "_quiloader");
  if (const std::string d = PictureDifference(pc, pr); !d.empty())
    diffs.push_back("uic picture: " + d);
  if (const std::string d = PictureDifference(pl, pr); !d.empty())
    diffs.push_back("QUiLoader picture: " + d);

  std::string text;
  for (const std::string &d : diffs)
    text += name + ": " + d + "\n";
  EXPECT_EQ(diffs.size(), 0u) << text;
  EXPECT_TRUE(warnings.List.isEmpty()) << warnings.List.size() << " warnings:\n" << warnings.Text();
}

INSTANTIATE_TEST_SUITE_P(Demos, UicDemoDocument, ::testing::ValuesIn(DocumentNames()),
                         [](const ::testing::TestParamInfo<std::string> &I) { return I.param; });

// The document list is the folder's: no document left out.
TEST(UicDemoDocuments, EveryDesignedDocumentIsCompiled) {
  const QStringList files =
      QDir(QStringLiteral(ZYR_UIC_DESIGNED_DIR)).entryList({QStringLiteral("*.ui")}, QDir::Files);
  EXPECT_EQ(files.size(), 14);
  EXPECT_EQ(size_t(files.size()), zyr::testing::CompiledForms().size());
}

} // namespace
