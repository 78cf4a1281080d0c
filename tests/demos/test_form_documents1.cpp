// The report list, 3D interpolation and single-wavelet programs read their
// forms from the documents compiled into them: each document reads on its
// own, holds every component the program takes into its form's fields (by
// name and class), and the program's form comes out loaded.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charting/ZYR_charting_register.h"
#include "demo_testing.h"
#include "meshview/mainfrm.h"
#include "numerics/ZYR_numerics_register.h"
#include "platform/ZYP_FormResource.h"
#include "scaledecomp/mainfrm.h"
#include "ureplist.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr {
namespace {

// A program's form, built as the program builds it, and the components it
// holds in its fields.
struct TBuiltForm {
  std::unique_ptr<TForm> Form;
  std::vector<TComponent *> Fields;
};

template <class TFormClass>
TBuiltForm build(const std::function<std::vector<TComponent *>(TFormClass *)> &Fields) {
  auto *f = new TFormClass(nullptr);
  return {std::unique_ptr<TForm>(f), Fields(f)};
}

struct TDocumentCase {
  const char *Demo;
  const char *Resource;
  std::function<TBuiltForm()> Build;
};

const TDocumentCase DocumentCases[] = {
    {"rowsheet", ":/rowsheet/ureplist.ui",
     [] {
       return build<TForm1>([](TForm1 *F) -> std::vector<TComponent *> {
         return {F->Label1,      F->RL1,          F->BButAddRow,   F->BButUnsort,
                 F->SBCheckedCol1, F->LblText,    F->CSText,       F->LblBkg1,
                 F->CSBkg1,      F->SpeedButton1, F->LblBkg2,      F->CSBkg2,
                 F->SpeedButton2, F->LblRowPat,   F->SBarRowPat,   F->CBVertLines,
                 F->CBHorzLines, F->BButLoadXML,  F->ButStoreXML,  F->BButExit,
                 F->ColorDialog1, F->OpenDialog1, F->SaveDialog1};
       });
     }},
    {"meshview", ":/meshview/mainfrm.ui",
     [] {
       return build<TFrmDataVis>([](TFrmDataVis *F) -> std::vector<TComponent *> {
         return {F->PanTop,         F->BButExit,         F->BButExecute,
                 F->CBoxAutoCalc,   F->PanLeft,          F->GBoxColors,
                 F->LblHigh,        F->LblMid,           F->LblLow,
                 F->CSHigh,         F->CSMid,            F->CSLow,
                 F->SpeedButton1,   F->SpeedButton2,     F->SpeedButton3,
                 F->SBLoadUsercolor, F->SBSaveUserColor, F->SBGrayScale,
                 F->SBStandardColors, F->RGColorScale,   F->RGWeighting,
                 F->LblResol,       F->LblNumNb,         F->LblSmooth,
                 F->NIOResol,       F->NIONumNb,         F->NIOSmooth,
                 F->PageControl1,   F->TSDataInput,      F->TSColorMap,
                 F->TS3DPlot,       F->TEData,           F->PopupEdit,
                 F->BButLoadData,   F->CBoxEditDataAllowed, F->LblRecalcMap,
                 F->KXCPlot,        F->PanMapRight,      F->LblXAxis,
                 F->LblYAxis,       F->LblZAxis,         F->NLXCoord,
                 F->NLYCoord,       F->NLZCoord,         F->CBoxShowData,
                 F->LblRecalc3D,    F->Plot3D1,          F->PopupPlot,
                 F->Rotate1,        F->Pan1,             F->Zoom1,
                 F->RotateandZoom1, F->RotXOnly1,        F->RotZOnly1,
                 F->PanPlotRight,   F->NLabZ,            F->ScrBarAngleZ,
                 F->NLabX,          F->ScrBarAngleX,     F->NLabMag,
                 F->ScrBarMagnif,   F->NLabZScale,       F->ScrBarSclZ,
                 F->LblMeshColor,   F->CSelGrid,         F->CBoxMesh,
                 F->SBReset,        F->PanBottom,        F->KXColCode,
                 F->ColorDialog1,   F->ODiag};
       });
     }},
    {"scaledecomp", ":/scaledecomp/mainfrm.ui",
     [] {
       return build<scaledecomp::TForm1>([](scaledecomp::TForm1 *F) -> std::vector<TComponent *> {
         return {F->Panel1,    F->Label1,    F->SBarOrder, F->NLabOrder, F->Label2,
                 F->SBarCoeff, F->NLabCoeff, F->BButExit,  F->KX1,       F->DWT1};
       });
     }},
};

class FormDocuments1Test : public ::testing::TestWithParam<TDocumentCase> {
protected:
  static void SetUpTestSuite() {
    RegisterWidgetsComponents();
    RegisterChartingComponents();
    RegisterNumericsComponents();
  }
};

TEST_P(FormDocuments1Test, DocumentHoldsEveryComponentTheProgramTakes) {
  const TDocumentCase &c = GetParam();
  TBuiltForm built = c.Build();
  ASSERT_FALSE(built.Fields.empty());

  // The document alone, read into a plain form.
  TForm plain(nullptr);
  ReadFormResourceFile(&plain, c.Resource);
  EXPECT_EQ(plain.Name(), built.Form->Name());
  for (TComponent *field : built.Fields) {
    ASSERT_NE(field, nullptr);
    SCOPED_TRACE(field->Name());
    EXPECT_EQ(field->Owner(), built.Form.get());
    EXPECT_NE(plain.FindComponent(field->Name()), nullptr);
    ASSERT_NE(field->QtObject(), nullptr);
    const QMetaObject *meta = field->QtObject()->metaObject();
    EXPECT_EQ(FormComponentNamed(&plain, field->Name(), meta)->QtObject()->metaObject(), meta);
  }
}

TEST_P(FormDocuments1Test, FormComesOutLoaded) {
  TBuiltForm built = GetParam().Build();
  // Loaded ran (the form fired its creation) and nothing is left loading;
  // the form has not been shown yet.
  EXPECT_TRUE(built.Form->Created());
  EXPECT_FALSE(built.Form->ComponentState().Contains(csLoading));
  for (int i = 0; i < built.Form->ComponentCount(); ++i)
    EXPECT_FALSE(built.Form->Components(i)->ComponentState().Contains(csLoading))
        << built.Form->Components(i)->Name();
  EXPECT_FALSE(built.Form->Visible());
}

// The form as read writes back the document it was read from: no property
// the component sets up differently from its stream default is lost.
TEST_P(FormDocuments1Test, ReadFormWritesItsDocumentBack) {
  const TDocumentCase &c = GetParam();
  TBuiltForm built = c.Build();
  QFile doc(QString::fromLatin1(c.Resource));
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  const QByteArray expected = doc.readAll();
  const QByteArray written = WriteFormResource(built.Form.get());
  // Line by line, so that a difference names its place.
  const QList<QByteArray> a = written.split('\n'), b = expected.split('\n');
  int32_t differences = 0;
  for (qsizetype i = 0; i < std::max(a.size(), b.size()) && differences < 10; ++i) {
    const QByteArray x = i < a.size() ? a[i] : QByteArray(), y = i < b.size() ? b[i] : QByteArray();
    if (x != y) {
      ++differences;
      ADD_FAILURE() << "line " << i + 1 << ": written \"" << x.toStdString() << "\", read \""
                    << y.toStdString() << "\"";
    }
  }
  EXPECT_EQ(a.size(), b.size());
}

INSTANTIATE_TEST_SUITE_P(Demos, FormDocuments1Test, ::testing::ValuesIn(DocumentCases),
                         [](const ::testing::TestParamInfo<TDocumentCase> &I) {
                           return std::string(I.param.Demo);
                         });

} // namespace
} // namespace zyr
