// The 3D interpolation demonstration: scattered (x, y, z) points in the
// rows of a table editor are estimated onto a regular n x n grid by their
// nearest neighbours and shown twice, as a colour map (a chart of coloured
// rectangles above a colour-code bar) and as a 3D surface that the user
// turns, pans and zooms. The three colours of the coding come from
// selectors and from ".cpc" colour files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_plot3d.h"
#include "platform/ZYP_Containers.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_NumLab.h"
#include "widgets/ZYR_ntabed.h"

namespace zyr {

// The built-in sample: 40 points, x, y and z of each.
constexpr int32_t SampleRows = 40;
extern const double SampleData[SampleRows][3];
inline const char *const SampleColNames[3] = {"X", "Y", "Z"};

// Reads a colour file: three lines, each starting with a decimal colour
// value ($00BBGGRR as a signed number; the rest of the line is ignored),
// for the low, middle and high colour. Take gets each colour (index 0, 1,
// 2) as soon as it is read, so the colours before a failure stay taken.
// EInOutError when the file cannot be opened or read, when a line does not
// start with a number, or when the file ends before the third colour.
void ReadColorFile(const std::string &FileName,
                   const std::function<void(int32_t Index, TColor Color)> &Take);
// Rewrites the file with the three colours, one per line.
void WriteColorFile(const std::string &FileName, TColor Low, TColor Mid, TColor High);

class TFrmDataVis : public TForm {
public:
  explicit TFrmDataVis(TComponent *AOwner);

  // ---- top panel ----
  TPanel *PanTop;
  TButton *BButExit;
  TButton *BButExecute;
  TCheckBox *CBoxAutoCalc;
  // ---- left panel ----
  TPanel *PanLeft;
  TGroupBox *GBoxColors;
  TLabel *LblHigh, *LblMid, *LblLow;
  TColSel *CSHigh;
  TColSel *CSMid;
  TColSel *CSLow;
  TSpeedButton *SpeedButton1; // high
  TSpeedButton *SpeedButton2; // middle
  TSpeedButton *SpeedButton3; // low
  TButton *SBLoadUsercolor;
  TButton *SBSaveUserColor;
  TButton *SBGrayScale;
  TButton *SBStandardColors;
  TRadioGroup *RGColorScale;
  TRadioGroup *RGWeighting;
  TLabel *LblResol, *LblNumNb, *LblSmooth;
  TNumIO *NIOResol;
  TNumIO *NIONumNb;
  TNumIO *NIOSmooth;
  // ---- pages ----
  TPageControl *PageControl1;
  TTabSheet *TSDataInput;
  TTabSheet *TSColorMap;
  TTabSheet *TS3DPlot;
  // "Data Input"
  TNTabEd *TEData;
  TPopupMenu *PopupEdit; // empty: the editor's own menus stay closed
  TButton *BButLoadData;
  TCheckBox *CBoxEditDataAllowed;
  // "Color Map"
  TLabel *LblRecalcMap;
  TKartex *KXCPlot;
  TPanel *PanMapRight;
  TLabel *LblXAxis, *LblYAxis, *LblZAxis;
  TNumLab *NLXCoord;
  TNumLab *NLYCoord;
  TNumLab *NLZCoord;
  TCheckBox *CBoxShowData;
  // "3D Plot"
  TLabel *LblRecalc3D;
  TPlot3D *Plot3D1;
  TPopupMenu *PopupPlot;
  TMenuItem *Rotate1, *Pan1, *Zoom1, *RotateandZoom1, *RotXOnly1, *RotZOnly1;
  TPanel *PanPlotRight;
  TNumLab *NLabZ;
  TScrollBar *ScrBarAngleZ;
  TNumLab *NLabX;
  TScrollBar *ScrBarAngleX;
  TNumLab *NLabMag;
  TScrollBar *ScrBarMagnif;
  TNumLab *NLabZScale;
  TScrollBar *ScrBarSclZ;
  TLabel *LblMeshColor;
  TColSel *CSelGrid;
  TCheckBox *CBoxMesh;
  TButton *SBReset;
  // ---- bottom panel ----
  TPanel *PanBottom;
  TKartex *KXColCode;
  // ---- dialogs ----
  TColorDialog *ColorDialog1;
  TOpenDialog *ODiag;

  // ---- calculation ----
  // Runs the recalculation when automatic recalculation is checked;
  // otherwise marks the display outdated (plots hidden, "Recalculation"
  // enabled).
  void RecalcNeeded();
  // The colour of z on the colour-code bar's x range (clamped), blended
  // from the low over the middle to the high selector's colour.
  TColor ColorOfValue(double z) const;
  // The estimation onto the grid (colour map, colour-code progress and the
  // 3D plot's matrix); the table must hold three columns and a row.
  void CalcInterpolation();
  // The colour-code bar: 500 lines from the low over the middle to the
  // high colour across its x range.
  void DrawColorCode();
  // True while a recalculation runs.
  bool Calculating() const { return FCalculating; }
  // Extremes of the x, y and z columns found by the last calculation
  // (after widening a constant column).
  double XMin() const { return FMin[0]; }
  double XMax() const { return FMax[0]; }
  double YMin() const { return FMin[1]; }
  double YMax() const { return FMax[1]; }
  double ZMin() const { return FMin[2]; }
  double ZMax() const { return FMax[2]; }

  // ---- handlers ----
  void FormShow(TObject *Sender);
  void FormResize(TObject *Sender);
  void NewCalcNeededAfterClick(TObject *Sender);
  void BButExecuteClick(TObject *Sender);
  void BButExitClick(TObject *Sender);
  void SpeedButton1Click(TObject *Sender);
  void SpeedButton2Click(TObject *Sender);
  void SpeedButton3Click(TObject *Sender);
  void SBStandardColorsClick(TObject *Sender);
  void SBGrayScaleClick(TObject *Sender);
  void SBSaveUserColorClick(TObject *Sender);
  void SBLoadUsercolorClick(TObject *Sender);
  void BButLoadDataClick(TObject *Sender);
  void TEDataChange(TObject *Sender);
  void CBoxEditDataAllowedClick(TObject *Sender);
  void RGWeightingClick(TObject *Sender);
  void CBoxShowDataClick(TObject *Sender);
  void KXCPlotMouseMoveInChart(TObject *Sender, bool InChart, TShiftState Shift, double X,
                               double Y);
  void ScrBarAngleXChange(TObject *Sender);
  void ScrBarAngleZChange(TObject *Sender);
  void ScrBarMagnifChange(TObject *Sender);
  void ScrBarSclZChange(TObject *Sender);
  void CSelGridChange(TObject *Sender);
  void CBoxMeshClick(TObject *Sender);
  void Rotate1Click(TObject *Sender);
  void Pan1Click(TObject *Sender);
  void Zoom1Click(TObject *Sender);
  void RotateandZoom1Click(TObject *Sender);
  void RotXOnly1Click(TObject *Sender);
  void RotZOnly1Click(TObject *Sender);
  void Plot3D1MouseAction(TObject *Sender, int32_t &CenterX, int32_t &CenterY, double &RotXAngle,
                          double &RotZAngle, double &Magnification, TShiftState Shift);
  void Plot3D1MouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                      int32_t Y);
  void Plot3D1BeforeRenderPolygon(TObject *Sender, TCanvas *Canvas, bool &Handled, int32_t CellX,
                                  int32_t CellY, const TQuad &Quad, TColor &Color);
  void Plot3D1BeforeDrawScaleLabel(TObject *Sender, TCanvas *Canvas, TP3ScaleKind ScaleType,
                                   std::string &CurrentTickLabel, int32_t ChartX, int32_t ChartY);
  void SBResetClick(TObject *Sender);

private:
  // The form's components into its fields.
  void takeComponents();
  void bindHandlers();
  // The data marks (class 99) of the table's rows on the colour map.
  void addDataMarks();
  // The plots shown and "Recalculation" disabled, or the reverse.
  void showResult(bool Current);
  void colorFromDialog(TColSel *Selector);

  // The columns that hold x, y and z.
  std::array<int32_t, 3> FCol{1, 2, 3};
  std::array<double, 3> FMin{0, 0, 0};
  std::array<double, 3> FMax{1, 1, 1};
  bool FCalculating = false;
  bool FRecalcPending = false;
  bool FOutdatedMeanwhile = false;
};

} // namespace zyr
