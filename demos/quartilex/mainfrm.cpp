/*
 * Builds the box-plot demo window from its form document and drives the plot from the controls.
 * The constructor reads the document, then takeComponents fills the fields and bindHandlers wires
 * the events, in that order, since binding dereferences the fields. FormShow fills the table
 * editor with seeded random values, hands the table to the plot and calls fitRange, which
 * autoscales and then widens the data axis so the column labels stay clear of the data. Setting
 * handlers pass each control's state straight to the plot, symbol buttons go through the symbol
 * dialog by chooseSymbol, and popup items switch the plot's mouse action.
 */
#include "mainfrm.h"

#include <algorithm>

#include "base/ZYR_zyrbase_draw.h"
#include "charting/ZYR_charting_register.h"
#include "formbuild.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_System.h"
#include "syselect.h"
#include "widgets/ZYR_urllab_register.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr::quartilex {

namespace {
// Margin of the fitted range, per cent of the data span.
constexpr double AutoScaleMargin = 10;
} // namespace

// Clamping into 1..5 keeps any index in bounds: column 0 or a negative one gets the first colour,
// column 7 the fifth.
TColor IndividualBodyColor(int32_t Column) {
  const int32_t ix = std::clamp<int32_t>(Column, 1, int32_t(IndividualBodyColors.size()));
  return IndividualBodyColors[size_t(ix - 1)];
}

// The component classes are registered before the document is read so that the reader can create
// them; the callback runs once reading is done.
TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  RegisterChartingComponents();
  RegisterUrlLabComponents();
  RegisterWidgetsComponents();
  ReadFormResourceFile(this, ":/quartilex/mainfrm.ui", [this] {
    takeComponents();
    bindHandlers();
  });
}

// Each string must match a component's name in the form document, and each template type its
// class.
void TForm1::takeComponents() {
  PanTop = FormComponent<TPanel>(this, "PanTop");
  BButExit = FormComponent<TButton>(this, "BButExit");
  NLabCursor = FormComponent<TNumLab>(this, "NLabCursor");
  UrlLab1 = FormComponent<TUrlLab>(this, "UrlLab1");
  NTabEd1 = FormComponent<TNTabEd>(this, "NTabEd1");
  BoxPlot1 = FormComponent<TBoxPlot>(this, "BoxPlot1");
  RGOrient = FormComponent<TRadioGroup>(this, "RGOrient");
  RGGrid = FormComponent<TRadioGroup>(this, "RGGrid");
  CBoxShortTicks = FormComponent<TCheckBox>(this, "CBoxShortTicks");
  CBoxLabels = FormComponent<TCheckBox>(this, "CBoxLabels");
  LblBoxWidth = FormComponent<TLabel>(this, "LblBoxWidth");
  SBarBoxWid = FormComponent<TScrollBar>(this, "SBarBoxWid");
  GBoxColors = FormComponent<TGroupBox>(this, "GBoxColors");
  LblFrameColor = FormComponent<TLabel>(this, "LblFrameColor");
  LblBodyColor = FormComponent<TLabel>(this, "LblBodyColor");
  LblBkgColor = FormComponent<TLabel>(this, "LblBkgColor");
  LblGridColor = FormComponent<TLabel>(this, "LblGridColor");
  CSelFrame = FormComponent<TColSel>(this, "CSelFrame");
  CSelBody = FormComponent<TColSel>(this, "CSelBody");
  CSelBkg = FormComponent<TColSel>(this, "CSelBkg");
  CSelGrid = FormComponent<TColSel>(this, "CSelGrid");
  CBoxIndivColors = FormComponent<TCheckBox>(this, "CBoxIndivColors");
  CBoxPerc90 = FormComponent<TCheckBox>(this, "CBoxPerc90");
  BButSymb90Perc = FormComponent<TSpeedButton>(this, "BButSymb90Perc");
  CSel90Perc = FormComponent<TColSel>(this, "CSel90Perc");
  CboxMean = FormComponent<TCheckBox>(this, "CboxMean");
  BButSymbMean = FormComponent<TSpeedButton>(this, "BButSymbMean");
  CSelMean = FormComponent<TColSel>(this, "CSelMean");
  CBoxMedian = FormComponent<TCheckBox>(this, "CBoxMedian");
  BButSymbMedian = FormComponent<TSpeedButton>(this, "BButSymbMedian");
  CSelMedian = FormComponent<TColSel>(this, "CSelMedian");
  CBoxMinMax = FormComponent<TCheckBox>(this, "CBoxMinMax");
  BButSymbMinMax = FormComponent<TSpeedButton>(this, "BButSymbMinMax");
  CSelMinMax = FormComponent<TColSel>(this, "CSelMinMax");
  PopupMenu1 = FormComponent<TPopupMenu>(this, "PopupMenu1");
  Zoom111 = FormComponent<TMenuItem>(this, "Zoom111");
  ZoomWindow1 = FormComponent<TMenuItem>(this, "ZoomWindow1");
  Pan1 = FormComponent<TMenuItem>(this, "Pan1");
  PanData1 = FormComponent<TMenuItem>(this, "PanData1");
  MoveCrosshair1 = FormComponent<TMenuItem>(this, "MoveCrosshair1");
  MoveLabels1 = FormComponent<TMenuItem>(this, "MoveLabels1");
  CopytoClipboard1 = FormComponent<TMenuItem>(this, "CopytoClipboard1");
}

// Handlers are bound once the document's settings stand.
void TForm1::bindHandlers() {
  using formbuild::Notify;
  OnShow = Notify(this, &TForm1::FormShow);
  BButExit->OnClick = Notify(this, &TForm1::BButExitClick);
  // The lambda forwards the plot's per-box colour event to the member handler, which changes only
  // the body colour.
  BoxPlot1->OnBeforeBoxDraw = [this](TObject *S, int32_t Col, TColor &Lines, TColor &Body,
                                     TColor &MinMax, TColor &P90, TColor &Mean, TColor &Median) {
    BoxPlot1BeforeBoxDraw(S, Col, Lines, Body, MinMax, P90, Mean, Median);
  };
  BoxPlot1->OnMouseMoveInChart = [this](TObject *S, bool In, TShiftState Sh, double X,
                                        double Y) { BoxPlot1MouseMoveInChart(S, In, Sh, X, Y); };
  // Right clicks on the plot open PopupMenu1, whose items are wired below.
  formbuild::PopupOnRightButton(BoxPlot1, PopupMenu1);
  Zoom111->OnClick = Notify(this, &TForm1::Zoom111Click);
  ZoomWindow1->OnClick = Notify(this, &TForm1::ZoomWindow1Click);
  Pan1->OnClick = Notify(this, &TForm1::Pan1Click);
  PanData1->OnClick = Notify(this, &TForm1::PanData1Click);
  MoveCrosshair1->OnClick = Notify(this, &TForm1::MoveCrosshair1Click);
  MoveLabels1->OnClick = Notify(this, &TForm1::MoveLabels1Click);
  CopytoClipboard1->OnClick = Notify(this, &TForm1::CopytoClipboard1Click);
  RGOrient->OnClick = Notify(this, &TForm1::RGOrientClick);
  RGGrid->OnClick = Notify(this, &TForm1::RGGridClick);
  SBarBoxWid->OnChange = Notify(this, &TForm1::SBarBoxWidChange);
  CBoxShortTicks->OnClick = Notify(this, &TForm1::CBoxShortTicksClick);
  CBoxLabels->OnClick = Notify(this, &TForm1::CBoxLabelsClick);
  CBoxIndivColors->OnClick = Notify(this, &TForm1::CBoxIndivColorsClick);
  CBoxPerc90->OnClick = Notify(this, &TForm1::CBoxPerc90Click);
  CboxMean->OnClick = Notify(this, &TForm1::CboxMeanClick);
  CBoxMedian->OnClick = Notify(this, &TForm1::CBoxMedianClick);
  CBoxMinMax->OnClick = Notify(this, &TForm1::CBoxMinMaxClick);
  CSel90Perc->OnChange = Notify(this, &TForm1::CSel90PercChange);
  CSelMean->OnChange = Notify(this, &TForm1::CSelMeanChange);
  CSelMedian->OnChange = Notify(this, &TForm1::CSelMedianChange);
  CSelMinMax->OnChange = Notify(this, &TForm1::CSelMinMaxChange);
  CSelBody->OnChange = Notify(this, &TForm1::CSelBodyChange);
  CSelFrame->OnChange = Notify(this, &TForm1::CSelFrameChange);
  CSelBkg->OnChange = Notify(this, &TForm1::CSelBkgChange);
  CSelGrid->OnChange = Notify(this, &TForm1::CSelGridChange);
  BButSymb90Perc->OnClick = Notify(this, &TForm1::BButSymb90PercClick);
  BButSymbMean->OnClick = Notify(this, &TForm1::BButSymbMeanClick);
  BButSymbMedian->OnClick = Notify(this, &TForm1::BButSymbMedianClick);
  BButSymbMinMax->OnClick = Notify(this, &TForm1::BButSymbMinMaxClick);
}

// ---- start -------------------------------------------------------------------------------------

void TForm1::FormShow(TObject *) {
  // With FixedSeed set the same seed gives the same table on each start; otherwise Randomize picks
  // the seed.
  if (FixedSeed)
    RandSeed = *FixedSeed;
  else
    Randomize();
  // Column c scatters around c - u with unit standard deviation.
  TDataTable *data = NTabEd1->Data;
  // u is drawn once per column, before its rows, so all rows of one column share one offset: with
  // u = 0.3, column 2 centres on 1.7.
  for (int32_t c = 1; c <= NTabEd1->NrOfColumns(); ++c) {
    const double u = Random();
    for (int32_t r = 1; r <= NTabEd1->NrOfRows(); ++r)
      data->SetElem(c, r, GaussRandom() + c - u);
  }
  // The plot gets the table only after it is filled, so fitRange sizes the range for these values.
  BoxPlot1->UseDataTable(data);
  fitRange();
  // The buttons start out showing the plot's current symbols; the min/max button shows the max
  // symbol.
  setSymbolGlyph(BButSymb90Perc, BoxPlot1->Symbol90Perc());
  setSymbolGlyph(BButSymbMean, BoxPlot1->SymbolMean());
  setSymbolGlyph(BButSymbMedian, BoxPlot1->SymbolMedian());
  setSymbolGlyph(BButSymbMinMax, BoxPlot1->SymbolMax());
}

void TForm1::BButExitClick(TObject *) { Close(); }

void TForm1::fitRange() {
  BoxPlot1->AutoScale(AutoScaleMargin);
  const TBoxPlotLabel &labels = *BoxPlot1->Labels();
  // With the labels hidden, nothing can cover the data and AutoScale's range stays.
  if (!labels.Visible())
    return;
  // The labels stand Position pixels inside the plot area, at its bottom
  // (vertical boxes) or right (horizontal ones) edge; a negative Position
  // puts them at the other edge.
  const bool vertical = BoxPlot1->Orientation() == bpltVertical;
  const int32_t position = labels.Position();
  // Vertical boxes with Position >= 0 put the labels at the bottom, the low end of y; horizontal
  // boxes with Position >= 0 put them at the right, the high end of x, so the comparison flips
  // with the orientation.
  const bool atLowEnd = vertical == (position >= 0);
  TBitmap measure;
  measure.Canvas()->Font()->Assign(labels.Font());
  int32_t depth = 0; // of a label box across the data axis, with its shadow
  if (vertical) {
    // For vertical boxes the band is one text line high ("Xg" spans ascender and descender) plus 4
    // pixels and the vertical shadow offset.
    depth = measure.Canvas()->TextHeight("Xg") + 4 + std::abs(labels.ShadowDy());
  } else {
    // Horizontal boxes need the widest caption, over at most the first 30 columns, plus 8 pixels
    // and the horizontal shadow offset.
    for (int32_t i = 1; i <= std::min(NTabEd1->NrOfColumns(), 30); ++i)
      depth = std::max(depth, measure.Canvas()->TextWidth(BoxPlot1->TextLabel(i)->Caption()));
    depth += 8 + std::abs(labels.ShadowDx());
  }
  const int32_t clearance = 6; // half a min/max mark and a gap
  // band is the pixels the labels take from the data axis, counted inward from the plot edge:
  // Position 5, depth 20 and clearance 6 give 31.
  const int32_t band = std::abs(position) + depth + clearance;
  const int32_t extent = vertical
                             ? BoxPlot1->Height() - BoxPlot1->MarginTop() - BoxPlot1->MarginBottom()
                             : BoxPlot1->Width() - BoxPlot1->MarginLeft() - BoxPlot1->MarginRight();
  // k is the fraction of the plot's extent the band takes; a zero or negative extent gives 1,
  // which the next test rejects.
  const double k = extent > 0 ? double(band) / extent : 1;
  // Stopping at 0.5 also keeps 1 - k well away from zero in the divisions below.
  if (k >= 0.5)
    return; // the plot is too small to keep the labels off the data
  TScaleProps *axis = vertical ? static_cast<TScaleProps *>(BoxPlot1->Scale1Y())
                               : static_cast<TScaleProps *>(BoxPlot1->Scale1X());
  const double lo = axis->RangeLow(), hi = axis->RangeHigh();
  // The fitted range is the data's span widened by the margin at each end.
  const double span = (hi - lo) / (1 + 2 * AutoScaleMargin / 100);
  const double dataLo = lo + span * AutoScaleMargin / 100;
  const double dataHi = hi - span * AutoScaleMargin / 100;
  double newLo = lo, newHi = hi;
  // newLo solves (dataLo - newLo) / (hi - newLo) = k, putting the lowest data value at the band's
  // inner edge: lo 0, hi 12, dataLo 1 and k 0.25 give newLo = (1 - 3) / 0.75 ≈ -2.67. The min and
  // max only widen the range, never shrink it.
  if (atLowEnd)
    newLo = std::min(lo, (dataLo - k * hi) / (1 - k));
  else
    newHi = std::max(hi, (dataHi - k * lo) / (1 - k));
  // The other axis keeps its range; SetRange takes x low, y low, x high, y high, as both calls
  // show.
  const TScaleProps *other = vertical ? static_cast<TScaleProps *>(BoxPlot1->Scale1X())
                                      : static_cast<TScaleProps *>(BoxPlot1->Scale1Y());
  if (vertical)
    BoxPlot1->SetRange(other->RangeLow(), newLo, other->RangeHigh(), newHi);
  else
    BoxPlot1->SetRange(newLo, other->RangeLow(), newHi, other->RangeHigh());
}

// ---- the plot ------------------------------------------------------------------------------------

void TForm1::BoxPlot1BeforeBoxDraw(TObject *, int32_t Column, TColor &, TColor &ColorBody,
                                   TColor &, TColor &, TColor &, TColor &) {
  // Only the body colour changes, per column, and only while the box is ticked; the other colours
  // stay as the plot passes them in.
  if (CBoxIndivColors->Checked())
    ColorBody = IndividualBodyColor(Column);
}

void TForm1::BoxPlot1MouseMoveInChart(TObject *, bool, TShiftState, double rMousePosX,
                                      double rMousePosY) {
  // The cursor label shows the coordinate along the data axis: x for horizontal boxes, y for
  // vertical ones.
  NLabCursor->SetValue(BoxPlot1->Orientation() == bpltHorizontal ? rMousePosX : rMousePosY);
}

TMouseActMode TForm1::dataPanAction() const {
  return BoxPlot1->Orientation() == bpltHorizontal ? maPanHoriz : maPanVert;
}

// The crosshair mode is set together with the action, so every action but crosshair dragging turns
// the crosshair off.
void TForm1::setMouseAction(TMouseActMode Action, TCrossHMode CrossHair) {
  BoxPlot1->SetMouseAction(Action);
  BoxPlot1->CrossHair1()->SetMode(CrossHair);
}

// ---- settings ------------------------------------------------------------------------------------

void TForm1::RGOrientClick(TObject *) {
  // Indices outside the orientation enum, such as -1 with no item selected, are ignored.
  const int32_t ix = RGOrient->ItemIndex();
  if (ix < bpltHorizontal || ix > bpltVertical)
    return;
  BoxPlot1->SetOrientation(TBoxPlotOrientation(ix));
  // An active data pan is switched to the pan along the new data axis, so panning keeps moving the
  // values, not the columns; other actions stay.
  const TMouseActMode a = BoxPlot1->MouseAction();
  if (a == maPanHoriz || a == maPanVert)
    BoxPlot1->SetMouseAction(dataPanAction());
}

void TForm1::RGGridClick(TObject *) {
  const int32_t ix = RGGrid->ItemIndex();
  // Indices outside the grid style enum leave the grid unchanged.
  if (ix >= bpgsNone && ix <= bpgsDotLines)
    BoxPlot1->SetGridStyle(TBoxPlotGridStyle(ix));
}

// The scroll position is passed divided by 100: position 60 gives 0.6.
void TForm1::SBarBoxWidChange(TObject *) { BoxPlot1->SetBoxWidth(SBarBoxWid->Position() / 100.0); }

void TForm1::CBoxShortTicksClick(TObject *) {
  const bool on = CBoxShortTicks->Checked();
  // Both axes take the same tick setting.
  BoxPlot1->Scale1X()->SetShortTicks(on);
  BoxPlot1->Scale1Y()->SetShortTicks(on);
}

void TForm1::CBoxLabelsClick(TObject *) { BoxPlot1->Labels()->SetVisible(CBoxLabels->Checked()); }

void TForm1::CBoxIndivColorsClick(TObject *) {
  // While individual colours are on, the common body selector and its label are disabled;
  // ShowBoxes redraws so the colour event applies the new choice.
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
  // The bitmap is released when the function returns.
  const std::unique_ptr<TBitmap> glyph = CreateMarkAsBitmap(Mark, clBlack, clBtnFace, 1);
  Button->SetGlyph(glyph.get());
}

void TForm1::chooseSymbol(TSpeedButton *Button, uint8_t Current,
                          std::initializer_list<void (TBoxPlot::*)(uint8_t)> Setters) {
  // The dialog opens on the current symbol; any result other than OK, Cancel included, leaves
  // glyph and plot unchanged.
  FrmSySelect->MarkSel1->SetSelected(Current);
  if (FrmSySelect->ShowModal() != mrOk)
    return;
  // The selector started on a valid symbol, so a mark is selected.
  const uint8_t m = uint8_t(FrmSySelect->MarkSel1->Selected());
  setSymbolGlyph(Button, m);
  // Each setter gets the same mark, so one pick can set several symbols, as min and max do below.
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
  // Min and max share one button: the dialog starts on the min symbol and both setters receive the
  // pick.
  chooseSymbol(BButSymbMinMax, BoxPlot1->SymbolMin(),
               {&TBoxPlot::SetSymbolMin, &TBoxPlot::SetSymbolMax});
}

// ---- popup menu ----------------------------------------------------------------------------------

void TForm1::Zoom111Click(TObject *) { fitRange(); }
// Zooming a window, panning and dragging labels all hide the crosshair through setMouseAction.
void TForm1::ZoomWindow1Click(TObject *) { setMouseAction(maZoomWindPos, chOff); }
void TForm1::Pan1Click(TObject *) { setMouseAction(maPan, chOff); }
// The data pan follows the current orientation through dataPanAction.
void TForm1::PanData1Click(TObject *) { setMouseAction(dataPanAction(), chOff); }
void TForm1::MoveCrosshair1Click(TObject *) { setMouseAction(maDragCrossH, chBoth); }
void TForm1::MoveLabels1Click(TObject *) { setMouseAction(maDragLabel, chOff); }
void TForm1::CopytoClipboard1Click(TObject *) { BoxPlot1->CopyToClipboard(false); }

} // namespace zyr::quartilex
