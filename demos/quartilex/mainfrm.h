// Box-and-whisker plots of the columns of a table editor: the editor holds
// 5 columns of 20 random values, the plot shows one box per column and
// follows every edit. Radio groups, check boxes, a scroll bar and colour
// selectors set the plot's looks; "Symbol" buttons pick mark symbols in the
// symbol dialog; the plot's popup menu zooms, pans, moves the crosshair or
// the labels and copies the plot; a hyperlink label opens a page on box
// plots.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "charting/ZYR_boxplot.h"
#include "platform/ZYP_Containers.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_NumLab.h"
#include "widgets/ZYR_ntabed.h"
#include "widgets/ZYR_urllab.h"

namespace zyr::quartilex {

class TFrmSySelect;

// The page the hyperlink label opens.
inline constexpr const char *BoxPlotInfoURL = "https://en.wikipedia.org/wiki/Box_plot";
// The seed of the random data in snapshots.
inline constexpr uint32_t SnapshotSeed = 20260713;
// Body colours of columns 1..5 with "Use Individual Body Colors"; later
// columns take the last one.
inline constexpr std::array<TColor, 5> IndividualBodyColors{0x0000FF, 0x55EEEE, 0x00FF00,
                                                            0x00FFFF, 0x55EEDD};
// The individual body colour of a column (1-based; held to 1..5).
TColor IndividualBodyColor(int32_t Column);

class TForm1 : public TForm {
public:
  // Reads the form from its document (":/quartilex/mainfrm.ui").
  explicit TForm1(TComponent *AOwner);

  // The symbol dialog (created beside the form by the program).
  TFrmSySelect *FrmSySelect = nullptr;
  // Seeds the random data on show instead of the clock when set.
  std::optional<uint32_t> FixedSeed;

  TPanel *PanTop;
  TButton *BButExit;
  TNumLab *NLabCursor;
  TUrlLab *UrlLab1;
  TNTabEd *NTabEd1;
  TBoxPlot *BoxPlot1;
  TRadioGroup *RGOrient;
  TRadioGroup *RGGrid;
  TCheckBox *CBoxShortTicks;
  TCheckBox *CBoxLabels;
  TLabel *LblBoxWidth;
  TScrollBar *SBarBoxWid;
  TGroupBox *GBoxColors;
  TLabel *LblFrameColor, *LblBodyColor, *LblBkgColor, *LblGridColor;
  TColSel *CSelFrame;
  TColSel *CSelBody;
  TColSel *CSelBkg;
  TColSel *CSelGrid;
  TCheckBox *CBoxIndivColors;
  TCheckBox *CBoxPerc90;
  TSpeedButton *BButSymb90Perc;
  TColSel *CSel90Perc;
  TCheckBox *CboxMean;
  TSpeedButton *BButSymbMean;
  TColSel *CSelMean;
  TCheckBox *CBoxMedian;
  TSpeedButton *BButSymbMedian;
  TColSel *CSelMedian;
  TCheckBox *CBoxMinMax;
  TSpeedButton *BButSymbMinMax;
  TColSel *CSelMinMax;
  TPopupMenu *PopupMenu1;
  TMenuItem *Zoom111, *ZoomWindow1, *Pan1, *PanData1, *MoveCrosshair1, *MoveLabels1,
      *CopytoClipboard1;

  void FormShow(TObject *Sender);
  void BButExitClick(TObject *Sender);
  void BoxPlot1BeforeBoxDraw(TObject *Sender, int32_t Column, TColor &ColorLines,
                             TColor &ColorBody, TColor &ColorMinMax, TColor &Color90Perc,
                             TColor &ColorMean, TColor &ColorMedian);
  void BoxPlot1MouseMoveInChart(TObject *Sender, bool InChart, TShiftState Shift, double rMousePosX,
                                double rMousePosY);
  void RGOrientClick(TObject *Sender);
  void RGGridClick(TObject *Sender);
  void SBarBoxWidChange(TObject *Sender);
  void CBoxShortTicksClick(TObject *Sender);
  void CBoxLabelsClick(TObject *Sender);
  void CBoxIndivColorsClick(TObject *Sender);
  void CBoxPerc90Click(TObject *Sender);
  void CboxMeanClick(TObject *Sender);
  void CBoxMedianClick(TObject *Sender);
  void CBoxMinMaxClick(TObject *Sender);
  void CSel90PercChange(TObject *Sender);
  void CSelMeanChange(TObject *Sender);
  void CSelMedianChange(TObject *Sender);
  void CSelMinMaxChange(TObject *Sender);
  void CSelBodyChange(TObject *Sender);
  void CSelFrameChange(TObject *Sender);
  void CSelBkgChange(TObject *Sender);
  void CSelGridChange(TObject *Sender);
  void BButSymb90PercClick(TObject *Sender);
  void BButSymbMeanClick(TObject *Sender);
  void BButSymbMedianClick(TObject *Sender);
  void BButSymbMinMaxClick(TObject *Sender);
  void Zoom111Click(TObject *Sender);
  void ZoomWindow1Click(TObject *Sender);
  void Pan1Click(TObject *Sender);
  void PanData1Click(TObject *Sender);
  void MoveCrosshair1Click(TObject *Sender);
  void MoveLabels1Click(TObject *Sender);
  void CopytoClipboard1Click(TObject *Sender);

private:
  // Takes the document's components into the fields.
  void takeComponents();
  void bindHandlers();
  // The button's glyph: the mark black on the button face.
  static void setSymbolGlyph(TSpeedButton *Button, uint8_t Mark);
  // Opens the symbol dialog on Current; when it closes with OK, the picked
  // mark becomes Button's glyph and goes to the plot through each setter.
  void chooseSymbol(TSpeedButton *Button, uint8_t Current,
                    std::initializer_list<void (TBoxPlot::*)(uint8_t)> Setters);
  // Fits the value range to the data with the margin (AutoScale), then
  // widens it on the labels' side so that no box, whisker or mark lies
  // under a column label.
  void fitRange();
  // The mouse action that pans along the data axis for the orientation.
  TMouseActMode dataPanAction() const;
  void setMouseAction(TMouseActMode Action, TCrossHMode CrossHair);
};

} // namespace zyr::quartilex
