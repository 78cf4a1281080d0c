#include "ushared.h"

#include <cmath>

#include "formbuild.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {
using formbuild::Place;

// A chart aligned on the form, painting only once the form is built.
TKartex *chart(TFrmShared *F, const char *Name, TAlign Align, int32_t Left, int32_t Top,
               int32_t Width, int32_t Height) {
  auto *k = Place<TKartex>(F, Left, Top, Width, Height);
  k->SetName(Name);
  k->SetAlign(Align);
  return k;
}

void crossHair(TCrossHair *C, TPenStyle Style, TColor Color, double X) {
  C->SetMode(chVert);
  C->SetLineType(Style);
  C->SetColor(Color);
  C->SetLayer(1);
  C->SetPosX(X);
}

// The look the two detail charts share.
void detailChart(TKartex *K, TColor ChartColor) {
  K->SetMouseAction(maPanHoriz);
  K->SetGridStyle(gsHorizDotLines);
  K->SetGridColor(clSilver);
  K->SetChartColor(ChartColor);
  K->Scale1Y()->SetRangeLow(-2);
  K->Scale1Y()->SetRangeHigh(10);
}
} // namespace

double SmoothCurve(int32_t I) {
  const double i = I;
  const double wave = std::cos(0.081 * i) * std::sin(0.06 * i);
  if (I == 1)
    return wave + 0.001;
  const double a = 0.01 * (i - 350), b = 0.021 * (i - 700);
  return wave + 5 * std::exp(-a * a) + 7 * std::exp(-b * b);
}

TFrmShared::TFrmShared(TComponent *AOwner) : TForm(AOwner) {
  SetName("FrmShared");
  SetCaption("Demo showing the data sharing capabilities of Kartex");
  SetClientWidth(749);
  SetClientHeight(640);

  Panel1 = Place<TPanel>(this, 0, 0, 749, 41);
  Panel1->SetName("Panel1");
  Panel1->SetAlign(alTop);
  Exit = formbuild::Button(Panel1, "Exit", "Exit", 8, 8, 75);
  Label1 = formbuild::Label(Panel1, "Noise Level", 120, 13);
  SBNoise = Place<TScrollBar>(Panel1, 200, 12, 240, 17);
  SBNoise->SetName("SBNoise");
  SBNoise->SetParams(100, 0, 300);

  Kartex1 = chart(this, "Kartex1", alTop, 0, 41, 749, 222);
  Kartex1->SetCaption("Move the cross hairs by dragging with the mouse");
  Kartex1->SetMouseAction(maDragCrossH);
  Kartex1->SetMarginLeft(20);
  Kartex1->SetShadowWidth(10);
  Kartex1->Scale1X()->SetRangeLow(0);
  Kartex1->Scale1X()->SetRangeHigh(1000);
  Kartex1->Scale1Y()->SetRangeHigh(10);
  Kartex1->Scale1Y()->SetVisible(false);
  crossHair(Kartex1->CrossHair1(), psDot, TColor(0x4456BF), 200);
  crossHair(Kartex1->CrossHair2(), psDot, TColor(0x4456BF), 400);
  crossHair(Kartex1->CrossHair3(), psDashDot, TColor(0x5F7B44), 650);
  crossHair(Kartex1->CrossHair4(), psDashDot, TColor(0x5F7B44), 800);

  Kartex2 = chart(this, "Kartex2", alLeft, 0, 263, 372, 377);
  detailChart(Kartex2, TColor(0xDFE2F4));
  Kartex2->SetMarginLeft(20);
  Kartex2->SetMarginRight(0);
  Kartex2->Scale1Y()->SetVisible(false);

  Splitter1 = Place<TSplitter>(this, 372, 263, 4, 377);
  Splitter1->SetName("Splitter1");

  Kartex3 = chart(this, "Kartex3", alClient, 376, 263, 373, 377);
  Kartex3->SetCaption("Pan the view by dragging with the mouse");
  detailChart(Kartex3, TColor(0xDEE8D5));
  // The chart area meets the splitter; the y axis labels its right side.
  Kartex3->SetMarginLeft(-1);
  Kartex3->SetMarginRight(40);
  Kartex3->Scale1Y()->SetScaleLocation(slRight);
  Kartex3->Scale1Y()->SetVisible(true);

  // Handlers are bound once the design-time settings stand.
  OnShow = [this](TObject *S) { FormShow(S); };
  Exit->OnClick = [this](TObject *S) { ExitClick(S); };
  SBNoise->OnChange = [this](TObject *S) { SBNoiseChange(S); };
  Kartex1->OnCrossHairMove = [this](TObject *S, TCrossHair *C) { Kartex1CrossHairMove(S, C); };
  Kartex2->OnZoomPan = [this](TObject *S) { Kartex2ZoomPan(S); };
  Kartex3->OnZoomPan = [this](TObject *S) { Kartex3ZoomPan(S); };
}

void TFrmShared::FormShow(TObject *) {
  Kartex1->SetRange(1, 0, -2, 1000, 10);
  Kartex2->SetUseDataOf(Kartex1);
  Kartex3->SetUseDataOf(Kartex1);
  NewData();
  Kartex1CrossHairMove(Kartex1, Kartex1->CrossHair1());
}

void TFrmShared::NewData() {
  const int32_t noise = SBNoise->Position();
  Kartex1->ClearItems();
  // Random() is drawn for every point, also at noise 0, so that the
  // sequence does not depend on the level.
  Kartex1->AddMoveToItem(int32_t(1), SmoothCurve(1) + Random() * 0.02 * noise);
  for (int32_t i = 2; i <= 1000; ++i)
    Kartex1->AddLineToItem(i, SmoothCurve(i) + Random() * 0.02 * noise);
  Kartex1->ShowItems();
}

void TFrmShared::SBNoiseChange(TObject *) { NewData(); }

void TFrmShared::Kartex1CrossHairMove(TObject *, TCrossHair *) {
  const TScalePropsVert *y2 = Kartex2->Scale1Y();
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
