/*
 * Builds one 1000-point curve with adjustable noise in Kartex1, and Kartex2 and Kartex3 show that
 * same data, each over the x span between one pair of Kartex1's crosshairs. FormShow must link the
 * detail charts to Kartex1 before NewData fills it. Moving a crosshair sets a detail chart's x
 * range, and zooming or panning a detail chart moves its pair of crosshairs back.
 */
#include "ushared.h"

#include <cmath>

#include "charting/ZYR_charting_register.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_System.h"

namespace zyr {

// A slow wave plus two peaks, height 5 near point 350 and height 7 near point 700. At I = 350, a
// is 0 and b² is about 54, so the result is the wave plus 5. Point 1 takes the wave plus 0.001 in
// place of the peak terms.
double SmoothCurve(int32_t I) {
  const double i = I;
  const double wave = std::cos(0.081 * i) * std::sin(0.06 * i);
  if (I == 1)
    return wave + 0.001;
  const double a = 0.01 * (i - 350), b = 0.021 * (i - 700);
  return wave + 5 * std::exp(-a * a) + 7 * std::exp(-b * b);
}

TFrmShared::TFrmShared(TComponent *AOwner) : TForm(AOwner) {
  RegisterChartingComponents();
  ReadFormResourceFile(this, ":/linkedcharts/ushared.ui", [this] {
    Panel1 = FormComponent<TPanel>(this, "Panel1");
    Exit = FormComponent<TButton>(this, "Exit");
    Label1 = FormComponent<TLabel>(this, "Label1");
    SBNoise = FormComponent<TScrollBar>(this, "SBNoise");
    Kartex1 = FormComponent<TKartex>(this, "Kartex1");
    Kartex2 = FormComponent<TKartex>(this, "Kartex2");
    Splitter1 = FormComponent<TSplitter>(this, "Splitter1");
    Kartex3 = FormComponent<TKartex>(this, "Kartex3");

    OnShow = [this](TObject *S) { FormShow(S); };
    Exit->OnClick = [this](TObject *S) { ExitClick(S); };
    SBNoise->OnChange = [this](TObject *S) { SBNoiseChange(S); };
    Kartex1->OnCrossHairMove = [this](TObject *S, TCrossHair *C) { Kartex1CrossHairMove(S, C); };
    Kartex2->OnZoomPan = [this](TObject *S) { Kartex2ZoomPan(S); };
    Kartex3->OnZoomPan = [this](TObject *S) { Kartex3ZoomPan(S); };
  });
}

void TFrmShared::FormShow(TObject *) {
  // x from 0 to 1000 and y from -2 to 10, in the argument order that Kartex1CrossHairMove uses.
  Kartex1->SetRange(1, 0, -2, 1000, 10);
  Kartex2->SetUseDataOf(Kartex1);
  Kartex3->SetUseDataOf(Kartex1);
  NewData();
  // The handler reads all four crosshairs itself, so this one call sets both detail ranges for the
  // first display.
  Kartex1CrossHairMove(Kartex1, Kartex1->CrossHair1());
}

void TFrmShared::NewData() {
  const int32_t noise = SBNoise->Position();
  Kartex1->ClearItems();
  // Random() is drawn for every point, also at noise 0, so that the
  // sequence does not depend on the level.
  Kartex1->AddMoveToItem(int32_t(1), SmoothCurve(1) + Random() * 0.02 * noise);
  // At noise 50 each point adds Random() times 1.0.
  for (int32_t i = 2; i <= 1000; ++i)
    Kartex1->AddLineToItem(i, SmoothCurve(i) + Random() * 0.02 * noise);
  Kartex1->ShowItems();
}

void TFrmShared::SBNoiseChange(TObject *) { NewData(); }

void TFrmShared::Kartex1CrossHairMove(TObject *, TCrossHair *) {
  const TScalePropsVert *y2 = Kartex2->Scale1Y();
  // Only the x range follows the crosshairs; each detail chart keeps its current y range.
  Kartex2->SetRange(1, Kartex1->CrossHair1()->PosX(), y2->RangeLow(),
                    Kartex1->CrossHair2()->PosX(), y2->RangeHigh());
  const TScalePropsVert *y3 = Kartex3->Scale1Y();
  Kartex3->SetRange(1, Kartex1->CrossHair3()->PosX(), y3->RangeLow(),
                    Kartex1->CrossHair4()->PosX(), y3->RangeHigh());
}

void TFrmShared::Kartex2ZoomPan(TObject *) {
  Kartex1->CrossHair1()->SetPosX(Kartex2->Scale1X()->RangeLow());
  Kartex1->CrossHair2()->SetPosX(Kartex2->Scale1X()->RangeHigh());
}

void TFrmShared::Kartex3ZoomPan(TObject *) {
  Kartex1->CrossHair3()->SetPosX(Kartex3->Scale1X()->RangeLow());
  Kartex1->CrossHair4()->SetPosX(Kartex3->Scale1X()->RangeHigh());
}

void TFrmShared::ExitClick(TObject *) { Close(); }

} // namespace zyr
