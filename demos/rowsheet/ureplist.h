// The report list demonstration: a customer table of random sample rows,
// column formats, sorting and unsorting, the row editor, colours, the
// background pattern, grid lines, a check-box column and XML files.
#pragma once

#include <string>

#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_replist.h"

namespace zyr {

class TForm1 : public TForm {
public:
  explicit TForm1(TComponent *AOwner);

  TLabel *Label1;
  TReportListView *RL1;
  TButton *BButAddRow;
  TButton *BButUnsort;
  TSpeedButton *SBCheckedCol1;
  TButton *BButLoadXML;
  TButton *ButStoreXML;
  TButton *BButExit;
  TLabel *LblText, *LblBkg1, *LblBkg2, *LblRowPat;
  TColSel *CSText;
  TColSel *CSBkg1;
  TColSel *CSBkg2;
  TSpeedButton *SpeedButton1;
  TSpeedButton *SpeedButton2;
  TScrollBar *SBarRowPat;
  TCheckBox *CBVertLines;
  TCheckBox *CBHorzLines;
  TColorDialog *ColorDialog1;
  TOpenDialog *OpenDialog1;
  TSaveDialog *SaveDialog1;

  void FormShow(TObject *Sender);
  void BButAddRowClick(TObject *Sender);
  void RL1DblClick(TObject *Sender);
  void ButStoreXMLClick(TObject *Sender);
  void BButLoadXMLClick(TObject *Sender);
  void SBCheckedCol1Click(TObject *Sender);
  void BButUnsortClick(TObject *Sender);
  void CSTextChange(TObject *Sender);
  void CSBkg1Change(TObject *Sender);
  void CSBkg2Change(TObject *Sender);
  void SpeedButton1Click(TObject *Sender);
  void SpeedButton2Click(TObject *Sender);
  void SBarRowPatChange(TObject *Sender);
  void CBVertLinesClick(TObject *Sender);
  void CBHorzLinesClick(TObject *Sender);
  void BButExitClick(TObject *Sender);

  // Fills row Row of the list as a sample customer numbered Row.
  void FillSampleRow(int32_t Row);

private:
  void setGridOption(TGridOption Option, bool On);
};

// The four sample tables (20 entries each).
extern const char *const SampleFirstNames[20];
extern const char *const SampleLastNames[20];
extern const char *const SampleCities[20];
extern const char *const SampleCountries[20];

} // namespace zyr
