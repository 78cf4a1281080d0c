#include "mainfrm.h"

#include <algorithm>

#include "base/ZYR_zyrbase_draw.h"
#include "formbuild.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_System.h"
#include "syselect.h"

namespace zyr::quartilex {

namespace {
using formbuild::Label;
using formbuild::Place;

// Client width of the table editor on the right; the plot and its
// settings take the rest.
constexpr int32_t EditorWidth = 440;
// Margin of the fitted range, per cent of the data span.
constexpr double AutoScaleMargin = 10;
} // namespace

TColor IndividualBodyColor(int32_t Column) {
  const int32_t ix = std::clamp<int32_t>(Column, 1, int32_t(IndividualBodyColors.size()));
  return IndividualBodyColors[size_t(ix - 1)];
}

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption("Box and Whisker Plot");
  SetBorderStyle(bsDialog);
  SetClientWidth(881);
  SetClientHeight(666);
  SetPosition(poScreenCenter);

  buildTopPanel();
  NTabEd1 = Place<TNTabEd>(this, 881 - EditorWidth, 41, EditorWidth, 625);
  NTabEd1->SetName("NTabEd1");
  NTabEd1->SetAlign(alRight);
  NTabEd1->SetNrOfColumns(5);
  NTabEd1->SetNrOfRows(20);
  NTabEd1->SetAttribRowVisible(false);
  NTabEd1->SetAttribColVisible(false);
  NTabEd1->SetDataReadOnly(false);
  NTabEd1->SetColorSelected(clRed);
  buildPlot();
  buildSettings();
  buildColorGroup();
  buildPopupMenu();
  bindHandlers();
}

void TForm1::buildTopPanel() {
  PanTop = Place<TPanel>(this, 0, 0, 881, 41);
  PanTop->SetName("PanTop");
  PanTop->SetAlign(alTop);
  BButExit = formbuild::Button(PanTop, "BButExit", "Exit", 8, 8, 75);
  NLabCursor = Place<TNumLab>(PanTop, 100, 7, 140, 28);
  NLabCursor->SetName("NLabCursor");
  NLabCursor->SetLeftSpace(48);
  NLabCursor->SetLeftText("Cursor");
  NLabCursor->SetDisplayType(dtFixP);
  NLabCursor->SetPrecision(2);
  UrlLab1 = new TUrlLab(PanTop);
  UrlLab1->SetParent(PanTop);
  UrlLab1->SetName("UrlLab1");
  UrlLab1->SetLeft(290);
  UrlLab1->SetTop(13);
  UrlLab1->SetCaption("background information on box plots");
  UrlLab1->FontActive()->SetColor(clBlue);
  UrlLab1->FontActive()->SetStyle(TFontStyles{fsBold, fsUnderline});
  UrlLab1->SetURL(BoxPlotInfoURL);
}

void TForm1::buildPlot() {
  BoxPlot1 = Place<TBoxPlot>(this, 8, 49, 425, 289);
  BoxPlot1->SetName("BoxPlot1");
  BoxPlot1->SetCaption("Box Plots of Data Matrix Columns");
  BoxPlot1->SetOrientation(bpltVertical);
  BoxPlot1->SetColorBody(0xE9E9E9);
  BoxPlot1->SetColorLines(clBlack);
  BoxPlot1->SetColorMedian(clBlack);
  BoxPlot1->SetColorMean(clBlue);
  BoxPlot1->SetColor90Perc(clBlue);
  BoxPlot1->SetColorMinMax(clBlack);
  BoxPlot1->SetShowMean(true);
  BoxPlot1->SetShowMedian(true);
  BoxPlot1->SetShowMinMax(true);
  BoxPlot1->SetShow90Perc(false);
  BoxPlot1->SetBoxWidth(0.4);
  BoxPlot1->SetGridColor(0xE3E3E3);
  BoxPlot1->SetGridStyle(bpgsDotLines);
  BoxPlot1->SetMarginLeft(35);
  BoxPlot1->SetMarginRight(20);
  BoxPlot1->SetMarginTop(20);
  BoxPlot1->SetMarginBottom(24);
  BoxPlot1->SetSymbolMin(26);
  BoxPlot1->SetSymbolMax(26);
  BoxPlot1->SetSymbolMean(5);
  BoxPlot1->SetSymbolMedian(0);
  BoxPlot1->SetSymbol90Perc(0);
  BoxPlot1->SetMouseAction(maDragLabel);
  TCrossHair *ch = BoxPlot1->CrossHair1();
  ch->SetColor(clMaroon);
  ch->SetLineType(psDash);
  ch->SetMode(chOff);
  BoxPlot1->Scale1X()->SetVisible(false);
  BoxPlot1->Scale1Y()->SetRangeLow(-5);
  BoxPlot1->Scale1Y()->SetRangeHigh(5);
  TBoxPlotLabel *labels = BoxPlot1->Labels();
  labels->SetMode(tlShadow);
  labels->SetPosition(10);
  labels->SetVisible(true);
}

void TForm1::buildSettings() {
  constexpr int32_t L = 8, W = 150;
  RGOrient = formbuild::RadioGroup(this, "RGOrient", " Orientation ", {"horizontal", "vertical"},
                                   1, 1, L, 346, W, 62);
  RGGrid = formbuild::RadioGroup(this, "RGGrid", " Grid Type ", {"None", "Lines", "Dotted Lines"},
                                 1, 2, L, 414, W, 82);
  // Reaches up to the colours' group box: the caption needs the room.
  CBoxShortTicks =
      formbuild::CheckBox(this, "CBoxShortTicks", "Show Short Tickmarks", true, L, 504, W + 6);
  CBoxLabels = formbuild::CheckBox(this, "CBoxLabels", "Show Labels", true, L, 526, W);
  LblBoxWidth = Label(this, "Box Width", L, 556);
  LblBoxWidth->SetName("LblBoxWidth");
  SBarBoxWid = formbuild::ScrollBar(this, "SBarBoxWid", 0, 100, 40, L, 574, W);
}

void TForm1::symbolRow(int32_t Top, const char *CheckName, const char *CheckCaption, bool Checked,
                       TCheckBox *&Check, const char *ButtonName, TSpeedButton *&Button,
                       const char *SelName, TColor Color, TColSel *&Sel) {
  Check = formbuild::CheckBox(GBoxColors, CheckName, CheckCaption, Checked, 6, Top + 4, 142);
  Button = Place<TSpeedButton>(GBoxColors, 148, Top, 62, 27);
  Button->SetName(ButtonName);
  Button->SetCaption("Symbol");
  Sel = formbuild::ColorSelector(GBoxColors, SelName, Color, 212, Top + 2, 54);
}

void TForm1::buildColorGroup() {
  GBoxColors = Place<TGroupBox>(this, 164, 346, 271, 306);
  GBoxColors->SetName("GBoxColors");
  GBoxColors->SetCaption(" Box Plot Colors & Symbols ");
  constexpr int32_t C1 = 8, C2 = 140, W = 124;
  LblFrameColor = Label(GBoxColors, "Box Frame", C1, 20);
  CSelFrame = formbuild::ColorSelector(GBoxColors, "CSelFrame", clBlack, C1, 36, W);
  LblBodyColor = Label(GBoxColors, "Box Body", C2, 20);
  LblBodyColor->SetName("LblBodyColor");
  CSelBody = formbuild::ColorSelector(GBoxColors, "CSelBody", 0xE9E9E9, C2, 36, W);
  LblBkgColor = Label(GBoxColors, "Backgnd", C1, 66);
  CSelBkg = formbuild::ColorSelector(GBoxColors, "CSelBkg", clWhite, C1, 82, W);
  LblGridColor = Label(GBoxColors, "Grid", C2, 66);
  CSelGrid = formbuild::ColorSelector(GBoxColors, "CSelGrid", 0xE3E3E3, C2, 82, W);
  CBoxIndivColors = formbuild::CheckBox(GBoxColors, "CBoxIndivColors",
                                        "Use Individual Body Colors", false, C1, 114, 250);
  symbolRow(146, "CBoxPerc90", "show 90-percentiles", false, CBoxPerc90, "BButSymb90Perc",
            BButSymb90Perc, "CSel90Perc", clBlue, CSel90Perc);
  symbolRow(184, "CboxMean", "show mean", true, CboxMean, "BButSymbMean", BButSymbMean,
            "CSelMean", clBlue, CSelMean);
  symbolRow(222, "CBoxMedian", "show median", true, CBoxMedian, "BButSymbMedian", BButSymbMedian,
            "CSelMedian", clBlack, CSelMedian);
  symbolRow(260, "CBoxMinMax", "show min/max", true, CBoxMinMax, "BButSymbMinMax", BButSymbMinMax,
            "CSelMinMax", clBlack, CSelMinMax);
}

void TForm1::buildPopupMenu() {
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  auto item = [this](const char *Name, const char *Caption, void (TForm1::*Handler)(TObject *)) {
    return formbuild::MenuItem(PopupMenu1, Name, Caption, this, Handler);
  };
  Zoom111 = item("Zoom111", "Zoom 1:1", &TForm1::Zoom111Click);
  ZoomWindow1 = item("ZoomWindow1", "Zoom Window", &TForm1::ZoomWindow1Click);
  Pan1 = item("Pan1", "Pan", &TForm1::Pan1Click);
  PanData1 = item("PanData1", "Pan Data Axis", &TForm1::PanData1Click);
  MoveCrosshair1 = item("MoveCrosshair1", "Move Crosshair", &TForm1::MoveCrosshair1Click);
  MoveLabels1 = item("MoveLabels1", "Move Labels", &TForm1::MoveLabels1Click);
  CopytoClipboard1 = item("CopytoClipboard1", "Copy to Clipboard", &TForm1::CopytoClipboard1Click);
}

// Handlers are bound once the design-time settings stand.
void TForm1::bindHandlers() {
  auto notify = [this](void (TForm1::*Handler)(TObject *)) {
    return [this, Handler](TObject *S) { (this->*Handler)(S); };
  };
  OnShow = notify(&TForm1::FormShow);
  BButExit->OnClick = notify(&TForm1::BButExitClick);
  BoxPlot1->OnBeforeBoxDraw = [this](TObject *S, int32_t Col, TColor &Lines, TColor &Body,
                                     TColor &MinMax, TColor &P90, TColor &Mean, TColor &Median) {
    BoxPlot1BeforeBoxDraw(S, Col, Lines, Body, MinMax, P90, Mean, Median);
  };
  BoxPlot1->OnMouseMoveInChart = [this](TObject *S, bool In, TShiftState Sh, double X,
                                        double Y) { BoxPlot1MouseMoveInChart(S, In, Sh, X, Y); };
  formbuild::PopupOnRightButton(BoxPlot1, PopupMenu1);
  RGOrient->OnClick = notify(&TForm1::RGOrientClick);
  RGGrid->OnClick = notify(&TForm1::RGGridClick);
  SBarBoxWid->OnChange = notify(&TForm1::SBarBoxWidChange);
  CBoxShortTicks->OnClick = notify(&TForm1::CBoxShortTicksClick);
  CBoxLabels->OnClick = notify(&TForm1::CBoxLabelsClick);
  CBoxIndivColors->OnClick = notify(&TForm1::CBoxIndivColorsClick);
  CBoxPerc90->OnClick = notify(&TForm1::CBoxPerc90Click);
  CboxMean->OnClick = notify(&TForm1::CboxMeanClick);
  CBoxMedian->OnClick = notify(&TForm1::CBoxMedianClick);
  CBoxMinMax->OnClick = notify(&TForm1::CBoxMinMaxClick);
  CSel90Perc->OnChange = notify(&TForm1::CSel90PercChange);
  CSelMean->OnChange = notify(&TForm1::CSelMeanChange);
  CSelMedian->OnChange = notify(&TForm1::CSelMedianChange);
  CSelMinMax->OnChange = notify(&TForm1::CSelMinMaxChange);
  CSelBody->OnChange = notify(&TForm1::CSelBodyChange);
  CSelFrame->OnChange = notify(&TForm1::CSelFrameChange);
  CSelBkg->OnChange = notify(&TForm1::CSelBkgChange);
  CSelGrid->OnChange = notify(&TForm1::CSelGridChange);
  BButSymb90Perc->OnClick = notify(&TForm1::BButSymb90PercClick);
  BButSymbMean->OnClick = notify(&TForm1::BButSymbMeanClick);
  BButSymbMedian->OnClick = notify(&TForm1::BButSymbMedianClick);
  BButSymbMinMax->OnClick = notify(&TForm1::BButSymbMinMaxClick);
}

// ---- start -------------------------------------------------------------------------------------

void TForm1::FormShow(TObject *) {
  if (FixedSeed)
    RandSeed = *FixedSeed;
  else
    Randomize();
  // Column c scatters around c - u with unit standard deviation.
  TDataTable *data = NTabEd1->Data;
  for (int32_t c = 1; c <= NTabEd1->NrOfColumns(); ++c) {
    const double u = Random();
    for (int32_t r = 1; r <= NTabEd1->NrOfRows(); ++r)
      data->SetElem(c, r, GaussRandom() + c - u);
  }
  BoxPlot1->UseDataTable(data);
  BoxPlot1->AutoScale(AutoScaleMargin);
  setSymbolGlyph(BButSymb90Perc, BoxPlot1->Symbol90Perc());
  setSymbolGlyph(BButSymbMean, BoxPlot1->SymbolMean());
  setSymbolGlyph(BButSymbMedian, BoxPlot1->SymbolMedian());
  setSymbolGlyph(BButSymbMinMax, BoxPlot1->SymbolMax());
}

void TForm1::BButExitClick(TObject *) { Close(); }

// ---- the plot ------------------------------------------------------------------------------------

void TForm1::BoxPlot1BeforeBoxDraw(TObject *, int32_t Column, TColor &, TColor &ColorBody,
                                   TColor &, TColor &, TColor &, TColor &) {
  if (CBoxIndivColors->Checked())
    ColorBody = IndividualBodyColor(Column);
}

void TForm1::BoxPlot1MouseMoveInChart(TObject *, bool, TShiftState, double rMousePosX,
                                      double rMousePosY) {
  NLabCursor->SetValue(BoxPlot1->Orientation() == bpltHorizontal ? rMousePosX : rMousePosY);
}

TMouseActMode TForm1::dataPanAction() const {
  return BoxPlot1->Orientation() == bpltHorizontal ? maPanHoriz : maPanVert;
}

void TForm1::setMouseAction(TMouseActMode Action, TCrossHMode CrossHair) {
  BoxPlot1->SetMouseAction(Action);
  BoxPlot1->CrossHair1()->SetMode(CrossHair);
}

// ---- settings ------------------------------------------------------------------------------------

void TForm1::RGOrientClick(TObject *) {
  const int32_t ix = RGOrient->ItemIndex();
  if (ix < bpltHorizontal || ix > bpltVertical)
    return;
  BoxPlot1->SetOrientation(TBoxPlotOrientation(ix));
  const TMouseActMode a = BoxPlot1->MouseAction();
  if (a == maPanHoriz || a == maPanVert)
    BoxPlot1->SetMouseAction(dataPanAction());
}

void TForm1::RGGridClick(TObject *) {
  const int32_t ix = RGGrid->ItemIndex();
  if (ix >= bpgsNone && ix <= bpgsDotLines)
    BoxPlot1->SetGridStyle(TBoxPlotGridStyle(ix));
}

void TForm1::SBarBoxWidChange(TObject *) { BoxPlot1->SetBoxWidth(SBarBoxWid->Position() / 100.0); }

void TForm1::CBoxShortTicksClick(TObject *) {
  const bool on = CBoxShortTicks->Checked();
  BoxPlot1->Scale1X()->SetShortTicks(on);
  BoxPlot1->Scale1Y()->SetShortTicks(on);
}

void TForm1::CBoxLabelsClick(TObject *) { BoxPlot1->Labels()->SetVisible(CBoxLabels->Checked()); }

void TForm1::CBoxIndivColorsClick(TObject *) {
  const bool common = !CBoxIndivColors->Checked();
  CSelBody->SetEnabled(common);
  LblBodyColor->SetEnabled(common);
  BoxPlot1->ShowBoxes();
}

void TForm1::CBoxPerc90Click(TObject *) { BoxPlot1->SetShow90Perc(CBoxPerc90->Checked()); }
void TForm1::CboxMeanClick(TObject *) { BoxPlot1->SetShowMean(CboxMean->Checked()); }
void TForm1::CBoxMedianClick(TObject *) { BoxPlot1->SetShowMedian(CBoxMedian->Checked()); }
void TForm1::CBoxMinMaxClick(TObject *) { BoxPlot1->SetShowMinMax(CBoxMinMax->Checked()); }

void TForm1::CSel90PercChange(TObject *) { BoxPlot1->SetColor90Perc(CSel90Perc->SelColor()); }
void TForm1::CSelMeanChange(TObject *) { BoxPlot1->SetColorMean(CSelMean->SelColor()); }
void TForm1::CSelMedianChange(TObject *) { BoxPlot1->SetColorMedian(CSelMedian->SelColor()); }
void TForm1::CSelMinMaxChange(TObject *) { BoxPlot1->SetColorMinMax(CSelMinMax->SelColor()); }
void TForm1::CSelBodyChange(TObject *) { BoxPlot1->SetColorBody(CSelBody->SelColor()); }
void TForm1::CSelFrameChange(TObject *) { BoxPlot1->SetColorLines(CSelFrame->SelColor()); }
void TForm1::CSelBkgChange(TObject *) { BoxPlot1->SetChartColor(CSelBkg->SelColor()); }
void TForm1::CSelGridChange(TObject *) { BoxPlot1->SetGridColor(CSelGrid->SelColor()); }

// ---- symbols -------------------------------------------------------------------------------------

void TForm1::setSymbolGlyph(TSpeedButton *Button, uint8_t Mark) {
  const std::unique_ptr<TBitmap> glyph = CreateMarkAsBitmap(Mark, clBlack, clBtnFace, 1);
  Button->SetGlyph(glyph.get());
}

void TForm1::chooseSymbol(TSpeedButton *Button, uint8_t Current,
                          std::initializer_list<void (TBoxPlot::*)(uint8_t)> Setters) {
  FrmSySelect->MarkSel1->SetSelected(Current);
  if (FrmSySelect->ShowModal() != mrOk)
    return;
  // The selector started on a valid symbol, so a mark is selected.
  const uint8_t m = uint8_t(FrmSySelect->MarkSel1->Selected());
  setSymbolGlyph(Button, m);
  for (auto set : Setters)
    (BoxPlot1->*set)(m);
}

void TForm1::BButSymb90PercClick(TObject *) {
  chooseSymbol(BButSymb90Perc, BoxPlot1->Symbol90Perc(), {&TBoxPlot::SetSymbol90Perc});
}

void TForm1::BButSymbMeanClick(TObject *) {
  chooseSymbol(BButSymbMean, BoxPlot1->SymbolMean(), {&TBoxPlot::SetSymbolMean});
}

void TForm1::BButSymbMedianClick(TObject *) {
  chooseSymbol(BButSymbMedian, BoxPlot1->SymbolMedian(), {&TBoxPlot::SetSymbolMedian});
}

void TForm1::BButSymbMinMaxClick(TObject *) {
  chooseSymbol(BButSymbMinMax, BoxPlot1->SymbolMin(),
               {&TBoxPlot::SetSymbolMin, &TBoxPlot::SetSymbolMax});
}

// ---- popup menu ----------------------------------------------------------------------------------

void TForm1::Zoom111Click(TObject *) { BoxPlot1->AutoScale(AutoScaleMargin); }
void TForm1::ZoomWindow1Click(TObject *) { setMouseAction(maZoomWindPos, chOff); }
void TForm1::Pan1Click(TObject *) { setMouseAction(maPan, chOff); }
void TForm1::PanData1Click(TObject *) { setMouseAction(dataPanAction(), chOff); }
void TForm1::MoveCrosshair1Click(TObject *) { setMouseAction(maDragCrossH, chBoth); }
void TForm1::MoveLabels1Click(TObject *) { setMouseAction(maDragLabel, chOff); }
void TForm1::CopytoClipboard1Click(TObject *) { BoxPlot1->CopyToClipboard(false); }

} // namespace zyr::quartilex
