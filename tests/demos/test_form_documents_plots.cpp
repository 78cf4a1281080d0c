// The forms of the chart and plot demonstrations (harmonix, linkedcharts,
// hueramp, twinpane, isoline) come from their compiled-in form documents:
// each document reads on its own, holds the components its program binds
// under their names and classes, and the reader loads the form once; the
// program's form takes exactly those components into its fields.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ZYR_core_register.h"
#include "charting/ZYR_charting_register.h"
#include "harmonix/umainfrm.h"
#include "hueramp/mainfrm.h"
#include "isoline/mainfrm.h"
#include "numerics/ZYR_numerics_register.h"
#include "platform/ZYP_FormResource.h"
#include "twinpane/mainfrm.h"
#include "ushared.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr {
namespace {

using TFields = std::vector<std::pair<std::string, TComponent *>>;

// One demonstration: its name becomes the test's suffix, Document is the path of its compiled-in
// form document, and Make returns a new form that the tests hold in a unique_ptr.
struct DemoForm {
  const char *Demo;
  const char *Document;
  std::function<TForm *()> Make;
  // The components the program keeps in the form's fields, by name.
  std::function<TFields(TForm *)> Fields;
};

// An unchecked static_cast. It is valid only because each table entry pairs a Fields function with
// a Make that builds that same form class.
template <class F> F *as(TForm *Form) { return static_cast<F *>(Form); }

// Nine named components, then ScrollBar1 to ScrollBar16 with bar 9 skipped: 24 entries in all.
TFields harmonixFields(TForm *Form) {
  auto *f = as<harmonix::TForm1>(Form);
  TFields v{{"Label1", f->Label1},           {"Kartex1", f->Kartex1},
            {"BButSquare", f->BButSquare},   {"BButSaw", f->BButSaw},
            {"BButHalfSine", f->BButHalfSine}, {"BButTriangle", f->BButTriangle},
            {"BButReset", f->BButReset},     {"BButExit", f->BButExit},
            {"FastFourier1", f->FastFourier1}};
  // Each bar is keyed by the name "ScrollBar" followed by its number, for example "ScrollBar12"
  // for n = 12.
  for (int32_t n = 1; n <= 16; ++n)
    if (n != 9)
      v.emplace_back("ScrollBar" + std::to_string(n), f->ScrollBar(n));
  return v;
}

TFields linkedchartsFields(TForm *Form) {
  auto *f = as<TFrmShared>(Form);
  return {{"Panel1", f->Panel1},   {"Exit", f->Exit},         {"Label1", f->Label1},
          {"SBNoise", f->SBNoise}, {"Kartex1", f->Kartex1},   {"Kartex2", f->Kartex2},
          {"Splitter1", f->Splitter1}, {"Kartex3", f->Kartex3}};
}

TFields huerampFields(TForm *Form) {
  auto *f = as<hueramp::TForm1>(Form);
  return {{"CS1", f->CS1},
          {"Panel1", f->Panel1},
          {"Label1", f->Label1},
          {"Image1", f->Image1},
          {"SButExit", f->SButExit},
          {"LblColorLow", f->LblColorLow},
          {"LblColorHigh", f->LblColorHigh},
          {"LblHighRange", f->LblHighRange},
          {"LblLowRange", f->LblLowRange},
          {"LblMargins", f->LblMargins},
          {"LblLeftM", f->LblLeftM},
          {"LblRM", f->LblRM},
          {"LblTM", f->LblTM},
          {"LblBM", f->LblBM},
          {"SBarColorLow", f->SBarColorLow},
          {"SBarHighcolor", f->SBarHighcolor},
          {"SBarHighRange", f->SBarHighRange},
          {"SBarLowRange", f->SBarLowRange},
          {"SBarLeftM", f->SBarLeftM},
          {"SBarRM", f->SBarRM},
          {"SBarTM", f->SBarTM},
          {"SBarBM", f->SBarBM},
          {"RGOrientation", f->RGOrientation},
          {"RGFrame", f->RGFrame},
          {"CBoxFramedColors", f->CBoxFramedColors},
          {"CboxExtendColors", f->CboxExtendColors},
          {"ButChangeColors", f->ButChangeColors}};
}

TFields twinpaneFields(TForm *Form) {
  auto *f = as<twinpane::TForm1>(Form);
  return {{"KX1", f->KX1},
          {"BButExit", f->BButExit},
          {"BButZoom11", f->BButZoom11},
          {"CBoxMouseAffectsLayer1", f->CBoxMouseAffectsLayer1},
          {"CBoxMouseAffectsLayer2", f->CBoxMouseAffectsLayer2},
          {"RGLayout", f->RGLayout},
          {"RGMouseAction", f->RGMouseAction},
          {"RGGrid", f->RGGrid}};
}

TFields isolineFields(TForm *Form) {
  auto *f = as<isoline::TForm1>(Form);
  return {{"Panel1", f->Panel1},           {"RGMouseAction", f->RGMouseAction},
          {"SpeedButton1", f->SpeedButton1}, {"RadioGroup1", f->RadioGroup1},
          {"RGPivotNum", f->RGPivotNum},   {"RGColorMap", f->RGColorMap},
          {"RGFunction", f->RGFunction},   {"PBar1", f->PBar1},
          {"NLabIsoDist", f->NLabIsoDist}, {"SBarIsoDist", f->SBarIsoDist},
          {"Panel2", f->Panel2},           {"NLabHighCol", f->NLabHighCol},
          {"SBarIsoHigh", f->SBarIsoHigh}, {"ColScl", f->ColScl},
          {"NLabLowCol", f->NLabLowCol},   {"SBarIsoStart", f->SBarIsoStart},
          {"CP1", f->CP1}};
}

// Each entry's Make and Fields refer to the same form class, as the cast in as() requires.
const DemoForm DemoForms[] = {
    {"harmonix", ":/harmonix/umainfrm.ui", [] { return new harmonix::TForm1(nullptr); },
     harmonixFields},
    {"linkedcharts", ":/linkedcharts/ushared.ui", [] { return new TFrmShared(nullptr); },
     linkedchartsFields},
    {"hueramp", ":/hueramp/mainfrm.ui", [] { return new hueramp::TForm1(nullptr); },
     huerampFields},
    {"twinpane", ":/twinpane/mainfrm.ui", [] { return new twinpane::TForm1(nullptr); },
     twinpaneFields},
    {"isoline", ":/isoline/mainfrm.ui", [] { return new isoline::TForm1(nullptr); },
     isolineFields},
};

// Registers the core, numerics, charting and widgets component classes once, before any test of
// the suite runs.
class PlotDemoDocument : public ::testing::TestWithParam<DemoForm> {
protected:
  static void SetUpTestSuite() {
    RegisterCoreComponents();
    RegisterNumericsComponents();
    RegisterChartingComponents();
    RegisterWidgetsComponents();
  }
};

// The program's form: every field holds the component of its name, the
// reader loaded everything and the form was created.
TEST_P(PlotDemoDocument, ProgramFormHoldsTheComponentsOfTheDocument) {
  // The program's form, read from its document as the program reads it.
  std::unique_ptr<TForm> form(GetParam().Make());
  EXPECT_TRUE(form->Created());
  EXPECT_FALSE(form->ComponentState().Contains(csLoading));
  // For each field: the component is not null, carries its key as its name, is the very object
  // FindComponent returns for that name, and is not still loading.
  for (const auto &[name, component] : GetParam().Fields(form.get())) {
    ASSERT_NE(component, nullptr) << name;
    EXPECT_EQ(component->Name(), name);
    EXPECT_EQ(form->FindComponent(name), component) << name;
    EXPECT_FALSE(component->ComponentState().Contains(csLoading)) << name;
  }
}

// The document alone, read into a plain form: it holds each of those
// components with the class the program expects, and the form is created
// once (its OnCreate, bound while reading, fires once).
TEST_P(PlotDemoDocument, DocumentReadsAloneAndLoadsOnce) {
  // The program's form is built only to get the expected classes and the expected component count.
  std::unique_ptr<TForm> program(GetParam().Make());
  const TFields fields = GetParam().Fields(program.get());

  TForm form(nullptr);
  int32_t creates = 0, binds = 0;
  // The callback runs during reading and binds OnCreate. binds == 1 shows it ran once, and creates
  // == 1 shows the creation event fired once.
  ReadFormResourceFile(&form, GetParam().Document, [&] {
    ++binds;
    form.OnCreate = [&](TObject *) { ++creates; };
  });
  EXPECT_EQ(binds, 1);
  EXPECT_EQ(creates, 1);
  EXPECT_TRUE(form.Created());
  for (const auto &[name, component] : fields) {
    TComponent *read = form.FindComponent(name);
    ASSERT_NE(read, nullptr) << name;
    ASSERT_NE(read->QtObject(), nullptr) << name;
    // The class names are compared as strings, with the program's component as the reference.
    EXPECT_STREQ(read->QtObject()->metaObject()->className(),
                 component->QtObject()->metaObject()->className())
        << name;
    EXPECT_FALSE(read->ComponentState().Contains(csLoading)) << name;
  }
  // The plain read creates exactly as many components as the program's form holds.
  EXPECT_EQ(form.ComponentCount(), program->ComponentCount());
}

// Each demonstration runs as its own test, named after its Demo string.
INSTANTIATE_TEST_SUITE_P(Demos, PlotDemoDocument, ::testing::ValuesIn(DemoForms),
                         [](const ::testing::TestParamInfo<DemoForm> &I) {
                           return std::string(I.param.Demo);
                         });

} // namespace
} // namespace zyr
