// The form documents of the map calibration, box plot and banner programs:
// each reads into a plain form without error, holds every component its
// program takes by name, of the class the program expects, and reading it
// loads the form once. The programs' forms come out of their constructors
// loaded, their OnCreate work done.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/ZYR_core_register.h"
#include "charting/ZYR_boxplot.h"
#include "charting/ZYR_charting_register.h"
#include "control.h"
#include "geo/ZYR_geo_register.h"
#include "geo/ZYR_geomap.h"
#include "landcal/graticule.h"
#include "landcal/main.h"
#include "mainfrm.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_Timers.h"
#include "quartilex/mainfrm.h"
#include "quartilex/syselect.h"
#include "widgets/ZYR_marksel.h"
#include "widgets/ZYR_urllab_register.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr {
namespace {

using TNamed = std::pair<const char *, const QMetaObject *>;

// One parameter of the DemoDocument suite; the cases hold only string literals and meta-object
// pointers, so copying them stays valid.
struct TDocumentCase {
  // Used as the instance name by the lambda given to the suite's instantiation; googletest accepts
  // only non-empty names of letters, digits and underscores, unique within the suite.
  const char *Test;
  const char *Path;
  // Each entry is looked up on its own after the read, so order does not matter and a missing one
  // fails only its own expectation.
  std::vector<TNamed> Components;
};

// Failures name the document.
void PrintTo(const TDocumentCase &C, std::ostream *Os) { *Os << C.Path; }

// T must declare staticMetaObject, so a class without one is rejected when this file compiles, not
// when the test runs.
template <class T> TNamed named(const char *Name) { return {Name, &T::staticMetaObject}; }

// Each document with the components its form's binder takes.
std::vector<TDocumentCase> documentCases() {
  // Path values starting ":/" are Qt resource paths; each case's list is compared with what the
  // lookups find, never with the document's full contents, so extra components in a document pass.
  return {
      {"landcal_main",
       ":/landcal/main.ui",
       {named<TGeoMap>("GM"),
        named<TPanel>("PanRight"),
        named<TNumLab>("NLabLat"),
        named<TNumLab>("NLabLong"),
        named<TNumLab>("NLabX"),
        named<TNumLab>("NLabY"),
        named<TLabel>("LblMouseAct"),
        named<TComboBox>("CBoxMouseAct"),
        named<TButton>("BButClearMap"),
        named<TButton>("BButLoadMap"),
        named<TButton>("BButStoreMap"),
        named<TButton>("BButLoadMapImg"),
        named<TRadioGroup>("RGShowGrat"),
        named<TLabel>("LblCalibModel"),
        named<TComboBox>("CBoxCalibModel"),
        named<TSpeedButton>("SBAddCalib"),
        named<TSpeedButton>("SBRemoveCalib"),
        named<TSpeedButton>("SBMoveCalibPoint"),
        named<TSpeedButton>("SBOops"),
        named<TLabel>("LblMag"),
        named<TSpeedButton>("SBZoomOut"),
        named<TSpeedButton>("SBZoomIn"),
        named<TNumLab>("NLabMag"),
        named<TLabel>("LblLandmarks"),
        named<TSpeedButton>("SBAddLandmark"),
        named<TSpeedButton>("SBRemoveLM"),
        named<TButton>("BButLoadLM"),
        named<TButton>("BButSaveLM"),
        named<TNumLab>("NLabLMSize"),
        named<TScrollBar>("SBarSize"),
        named<TRadioGroup>("RGLMType"),
        named<TCheckBox>("CBoxTransp"),
        named<TNumLab>("NLabHeadSize"),
        named<TScrollBar>("SBarHead"),
        named<TNumLab>("NLabAngle"),
        named<TScrollBar>("SBarAngle"),
        named<TLabel>("LblForegnd"),
        named<TColSel>("CSelForegnd"),
        named<TLabel>("LblBackGnd"),
        named<TColSel>("CSelBackGnd"),
        named<TButton>("BButExit"),
        named<TOpenDialog>("OpenDialog1"),
        named<TSaveDialog>("SaveDialog1")}},
      {"landcal_graticule",
       ":/landcal/graticule.ui",
       {named<TRadioGroup>("RGGratType"), named<TLabel>("LblLatit"), named<TNumIO>("NIOLat"),
        named<TLabel>("LblLongLat"), named<TNumIO>("NIOVal"), named<TButton>("BButOK"),
        named<TButton>("BButCancel"), named<TLabel>("LblHint1"), named<TLabel>("LblHint2")}},
      {"quartilex_main",
       ":/quartilex/mainfrm.ui",
       {named<TPanel>("PanTop"),
        named<TButton>("BButExit"),
        named<TNumLab>("NLabCursor"),
        named<TUrlLab>("UrlLab1"),
        named<TNTabEd>("NTabEd1"),
        named<TBoxPlot>("BoxPlot1"),
        named<TRadioGroup>("RGOrient"),
        named<TRadioGroup>("RGGrid"),
        named<TCheckBox>("CBoxShortTicks"),
        named<TCheckBox>("CBoxLabels"),
        named<TLabel>("LblBoxWidth"),
        named<TScrollBar>("SBarBoxWid"),
        named<TGroupBox>("GBoxColors"),
        named<TLabel>("LblFrameColor"),
        named<TLabel>("LblBodyColor"),
        named<TLabel>("LblBkgColor"),
        named<TLabel>("LblGridColor"),
        named<TColSel>("CSelFrame"),
        named<TColSel>("CSelBody"),
        named<TColSel>("CSelBkg"),
        named<TColSel>("CSelGrid"),
        named<TCheckBox>("CBoxIndivColors"),
        named<TCheckBox>("CBoxPerc90"),
        named<TSpeedButton>("BButSymb90Perc"),
        named<TColSel>("CSel90Perc"),
        named<TCheckBox>("CboxMean"),
        named<TSpeedButton>("BButSymbMean"),
        named<TColSel>("CSelMean"),
        named<TCheckBox>("CBoxMedian"),
        named<TSpeedButton>("BButSymbMedian"),
        named<TColSel>("CSelMedian"),
        named<TCheckBox>("CBoxMinMax"),
        named<TSpeedButton>("BButSymbMinMax"),
        named<TColSel>("CSelMinMax"),
        named<TPopupMenu>("PopupMenu1"),
        named<TMenuItem>("Zoom111"),
        named<TMenuItem>("ZoomWindow1"),
        named<TMenuItem>("Pan1"),
        named<TMenuItem>("PanData1"),
        named<TMenuItem>("MoveCrosshair1"),
        named<TMenuItem>("MoveLabels1"),
        named<TMenuItem>("CopytoClipboard1")}},
      {"quartilex_symbols",
       ":/quartilex/syselect.ui",
       {named<TPanel>("Panel1"), named<TSpeedButton>("SBCancel"), named<TSpeedButton>("SBOK"),
        named<TMarkSel>("MarkSel1")}},
      {"dotbanner_banner",
       ":/dotbanner/mainfrm.ui",
       {named<TRasterLab>("RLab1"), named<TTimer>("Timer1")}},
      {"dotbanner_control",
       ":/dotbanner/control.ui",
       {named<TLabel>("LblText"), named<TEdit>("EdText"), named<TRadioGroup>("RGDotSize"),
        named<TRadioGroup>("RGDotSpacing"), named<TRadioGroup>("RGScroll"),
        named<TRadioGroup>("RGScrollSpeed"), named<TRadioGroup>("RGScrollStep"),
        named<TLabel>("LblDotFg"), named<TLabel>("LblDotBg"), named<TLabel>("LblBg"),
        named<TColSel>("CSelDotFg"), named<TColSel>("CSelDotBg"), named<TColSel>("CSelBg"),
        named<TCheckBox>("CBoxProportional"), named<TComboBox>("ComboBlockMode"),
        named<TRadioGroup>("RGPlaceHolder"), named<TRadioGroup>("RGFrameStyle"),
        named<TButton>("BButFont"), named<TButton>("BButDefaultFont"),
        named<TButton>("BButCloseUI"), named<TFontDialog>("FontDialog1")}},
  };
}

// The suite's registrations run once, before its first test, so every parameter instance reads its
// document with all component groups registered.
class DemoDocument : public ::testing::TestWithParam<TDocumentCase> {
protected:
  // The unparameterized test further down registers the widget group itself; that it may run after
  // this one means each register call must tolerate being made again.
  static void SetUpTestSuite() {
    RegisterCoreComponents();
    RegisterWidgetsComponents();
    RegisterUrlLabComponents();
    RegisterChartingComponents();
    RegisterGeoComponents();
  }
};

// The lambda handed to ReadFormResourceFile is the binder; the test counts its calls and records
// the form's state at the moment it runs.
TEST_P(DemoDocument, ReadsIntoAFormWithTheComponentsItsProgramTakes) {
  const TDocumentCase &c = GetParam();
  TForm form(nullptr);
  // created counts OnCreate runs and bound counts binder runs; both must end at exactly 1.
  int created = 0, bound = 0;
  bool loadingWhileBound = false;
  // Set before reading so that an OnCreate fired during the read is counted.
  form.OnCreate = [&](TObject *) { ++created; };
  ASSERT_NO_THROW(ReadFormResourceFile(&form, c.Path, [&] {
    ++bound;
    // True only if, during binding, the form is still flagged as loading and not yet Created.
    loadingWhileBound = form.ComponentState().Contains(csLoading) && !form.Created();
  })) << c.Path;
  EXPECT_EQ(bound, 1);
  EXPECT_TRUE(loadingWhileBound) << "the binder runs before Loaded";
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(form.Created());
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
  // The lookup throws on a missing name or, given the meta-object, a wrong class, so each failure
  // names the path and the component.
  for (const auto &[name, meta] : c.Components)
    EXPECT_NO_THROW(FormComponentNamed(&form, name, meta)) << c.Path << ": " << name;
  // Checks that loading ended for every owned component, not only for the form.
  for (int i = 0; i < form.ComponentCount(); ++i)
    EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading))
        << form.Components(i)->Name();
  // A second Loaded, as a program written for code-built forms makes,
  // does not run OnCreate again.
  form.Loaded();
  // Still 1 after the extra Loaded: OnCreate runs once per form.
  EXPECT_EQ(created, 1);
}

// Names each instance after its case's Test, so a failure reads as
// Programs/DemoDocument.ReadsIntoAFormWithTheComponentsItsProgramTakes/landcal_main instead of a
// numeric index.
INSTANTIATE_TEST_SUITE_P(Programs, DemoDocument, ::testing::ValuesIn(documentCases()),
                         [](const auto &Info) { return std::string(Info.param.Test); });

// A document that lost a component its program takes is refused with the
// name of the component, and the form keeps nothing of it.
TEST(DemoDocumentBinding, AMissingComponentIsNamed) {
  // Registered here because this test is outside the DemoDocument suite and can run alone.
  RegisterWidgetsComponents();
  TForm form(nullptr);
  try {
    // The binder asks for a name the document does not hold; the throw inside the binder must come
    // out of the read as EFormResourceError.
    ReadFormResourceFile(&form, ":/landcal/graticule.ui",
                         [&] { FormComponent<TNumIO>(&form, "NIOLatitude"); });
    // Reached only when the read finished without throwing.
    FAIL() << "no error";
  } catch (const EFormResourceError &e) {
    EXPECT_NE(std::string(e.what()).find("NIOLatitude"), std::string::npos) << e.what();
  }
  // No component of the failed read stays on the form.
  EXPECT_EQ(form.ComponentCount(), 0);
}

// The programs' forms are loaded by their constructors: OnCreate's work is
// done without a call of Loaded.
TEST(DemoForms, ComeOutOfTheirConstructorsLoaded) {
  {
    // Both constructor arguments are null here; the unique_ptr frees the form at the end of the
    // block.
    std::unique_ptr<landcal::TFrmMap> map(new landcal::TFrmMap(nullptr, nullptr));
    // The test never deletes this form; the Owner() check below ties it to map.
    auto *grat = new landcal::TFrmGratPoint(map.get());
    EXPECT_TRUE(map->Created());
    EXPECT_TRUE(grat->Created());
    // The document leaves the size label at 0; OnCreate shows the bar's 20.
    EXPECT_EQ(map->NLabLMSize->Value(), 20);
    // The angle label mirrors the angle bar's position right after construction.
    EXPECT_EQ(map->NLabAngle->Value(), map->SBarAngle->Position());
    EXPECT_FALSE(map->SBarHead->Enabled()); // a cross has no arrow head
    EXPECT_EQ(grat->Owner(), map.get());
  }
  {
    std::unique_ptr<quartilex::TForm1> box(new quartilex::TForm1(nullptr));
    // Owned by the box plot form, which the unique_ptr frees at the end of the block.
    auto *symbols = new quartilex::TFrmSySelect(box.get());
    EXPECT_TRUE(box->Created());
    EXPECT_TRUE(symbols->Created());
    // The OK button's glyph is filled by construction alone.
    EXPECT_FALSE(symbols->SBOK->Glyph()->Empty());
  }
  {
    std::unique_ptr<TFrmMain> banner(CreateBannerForms());
    // ASSERT stops the test here, so the lines below never dereference a null Panel.
    ASSERT_NE(banner->Panel, nullptr);
    EXPECT_TRUE(banner->Created());
    EXPECT_TRUE(banner->Panel->Created());
    // The control form points back at the main banner form and is owned by it, so freeing banner
    // at the end of the block also accounts for the control form.
    EXPECT_EQ(banner->Panel->Banner, banner.get());
    EXPECT_EQ(banner->Panel->Owner(), banner.get());
  }
}

} // namespace
} // namespace zyr
