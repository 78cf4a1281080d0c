#include "ureplist.h"

#include "formbuild.h"

#include "base/ZYR_filesys_paths.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

const char *const SampleFirstNames[20] = {
    "Anna",   "Boris",  "Clara", "David",  "Elena",  "Felix", "Greta",
    "Hugo",   "Ingrid", "Jonas", "Karin",  "Lukas",  "Maria", "Niklas",
    "Olivia", "Paul",   "Rosa",  "Stefan", "Teresa", "Viktor"};
const char *const SampleLastNames[20] = {
    "Adler",   "Berger",   "Castello", "Dvorak",  "Eriksson", "Fischer", "Gruber",
    "Hartmann", "Ivanova", "Jansen",   "Kowalski", "Lindqvist", "Moreau",  "Novak",
    "Okafor",  "Petersen", "Quintero", "Rossi",   "Schneider", "Tanaka"};
const char *const SampleCities[20] = {
    "Vienna",    "Graz",         "Salzburg",   "Munich",     "Hamburg",
    "Zurich",    "Geneva",       "Lyon",       "Marseille",  "Milan",
    "Turin",     "Barcelona",    "Porto",      "Rotterdam",  "Copenhagen",
    "Gothenburg", "Krakow",      "Brno",       "Ljubljana",  "Thessaloniki"};
const char *const SampleCountries[20] = {
    "Austria", "Germany",  "Switzerland", "France",  "Italy",
    "Spain",   "Portugal", "Netherlands", "Denmark", "Sweden",
    "Poland",  "Czechia",  "Slovenia",    "Greece",  "Norway",
    "Finland", "Ireland",  "Belgium",     "Hungary", "Croatia"};

namespace {
using formbuild::Label;
using formbuild::Place;

TButton *button(TForm1 *F, const char *Name, const char *Caption, int32_t Top) {
  return formbuild::Button(F, Name, Caption, 684, Top, 146);
}

TColSel *colorSelector(TForm1 *F, const char *Name, int32_t Top, int32_t Width, TColor Color) {
  return formbuild::ColorSelector(F, Name, Color, 684, Top, Width);
}
} // namespace

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption("Report List View");
  SetBorderStyle(bsDialog);
  SetClientWidth(838);
  SetClientHeight(503);
  SetPosition(poScreenCenter);

  Label1 = Label(this, "Double click to edit an entry", 8, 4);

  RL1 = Place<TReportListView>(this, 8, 22, 665, 473);
  RL1->SetName("RL1");
  // 8 points: the headers "Cust.No." and "Expiration Date" fit their
  // columns of 56 and 100 pixels.
  RL1->Font()->SetSize(8);
  RL1->SetNrOfColumns(6);
  RL1->SetNrOfRows(25);
  RL1->SetAutoAdvance(true);
  RL1->SetColor(clWhite);
  RL1->SetColorText(clBlack);
  RL1->SetColorBkgdNormal(clWhite);
  RL1->SetColorBkgdShaded(TColor(0xEAECE3));
  RL1->SetColorHigh(TColor(0xCC9966));
  RL1->SetColorHighText(clWhite);
  RL1->SetHighLightBold(true);
  RL1->SetColorSelectedRow(TColor(0x94BAED));
  RL1->SetColorSelectedRowText(clNavy);
  RL1->SetColorSelectedCol(TColor(0xD1DDF1));
  RL1->SetColorSelectedColText(clMaroon);
  RL1->SetColorSelectedBoth(TColor(0x9AB5E0));
  RL1->SetColorSelectedBothText(clPurple);
  RL1->SetDefaultRowHeight(18);
  RL1->SetInterRowIndicatorColor(clRed);
  RL1->SetInterRowIndicatorWidth(3);
  RL1->SetRowSelectMode(2);
  RL1->SetRowColPattern(1);
  RL1->SetSortEnabled(true);
  const int32_t widths[6] = {56, 94, 95, 194, 100, 100};
  for (int32_t c = 1; c <= 6; ++c)
    RL1->SetColWidths(c, widths[c - 1]);
  RL1->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goDrawFocusSelected,
                               goColSizing, goRowSelect, goThumbTracking});
  RL1->OnDblClick = [this](TObject *S) { RL1DblClick(S); };

  BButAddRow = button(this, "BButAddRow", "Add 100 customers", 22);
  BButAddRow->OnClick = [this](TObject *S) { BButAddRowClick(S); };
  BButUnsort = button(this, "BButUnsort", "Unsort", 52);
  BButUnsort->OnClick = [this](TObject *S) { BButUnsortClick(S); };
  SBCheckedCol1 = Place<TSpeedButton>(this, 684, 82, 146, 25);
  SBCheckedCol1->SetName("SBCheckedCol1");
  SBCheckedCol1->SetCaption("Checked Column 1");
  SBCheckedCol1->SetGroupIndex(1);
  SBCheckedCol1->SetAllowAllUp(true);
  SBCheckedCol1->OnClick = [this](TObject *S) { SBCheckedCol1Click(S); };

  LblText = Label(this, "Text Color", 684, 118);
  CSText = colorSelector(this, "CSText", 134, 146, clNavy);
  CSText->OnChange = [this](TObject *S) { CSTextChange(S); };
  LblBkg1 = Label(this, "Background Color 1", 684, 162);
  CSBkg1 = colorSelector(this, "CSBkg1", 178, 120, clWhite);
  CSBkg1->OnChange = [this](TObject *S) { CSBkg1Change(S); };
  SpeedButton1 = Place<TSpeedButton>(this, 808, 178, 22, 22);
  SpeedButton1->SetName("SpeedButton1");
  SpeedButton1->SetCaption("...");
  SpeedButton1->OnClick = [this](TObject *S) { SpeedButton1Click(S); };
  LblBkg2 = Label(this, "Background Color 2", 684, 206);
  CSBkg2 = colorSelector(this, "CSBkg2", 222, 120, TColor(0xEAECE3));
  CSBkg2->OnChange = [this](TObject *S) { CSBkg2Change(S); };
  SpeedButton2 = Place<TSpeedButton>(this, 808, 222, 22, 22);
  SpeedButton2->SetName("SpeedButton2");
  SpeedButton2->SetCaption("...");
  SpeedButton2->OnClick = [this](TObject *S) { SpeedButton2Click(S); };

  LblRowPat = Label(this, "Background Pattern", 684, 252);
  SBarRowPat = Place<TScrollBar>(this, 684, 268, 146, 17);
  SBarRowPat->SetName("SBarRowPat");
  SBarRowPat->SetParams(1, 0, 10);
  SBarRowPat->OnChange = [this](TObject *S) { SBarRowPatChange(S); };

  CBVertLines = Place<TCheckBox>(this, 684, 296, 146, 19);
  CBVertLines->SetName("CBVertLines");
  CBVertLines->SetCaption("Vertical Lines");
  CBVertLines->OnClick = [this](TObject *S) { CBVertLinesClick(S); };
  CBHorzLines = Place<TCheckBox>(this, 684, 318, 146, 19);
  CBHorzLines->SetName("CBHorzLines");
  CBHorzLines->SetCaption("Horizontal Lines");
  CBHorzLines->OnClick = [this](TObject *S) { CBHorzLinesClick(S); };

  BButLoadXML = button(this, "BButLoadXML", "Load XML", 400);
  BButLoadXML->OnClick = [this](TObject *S) { BButLoadXMLClick(S); };
  ButStoreXML = button(this, "ButStoreXML", "Save XML", 430);
  ButStoreXML->OnClick = [this](TObject *S) { ButStoreXMLClick(S); };
  BButExit = button(this, "BButExit", "Exit", 470);
  BButExit->OnClick = [this](TObject *S) { BButExitClick(S); };

  ColorDialog1 = new TColorDialog(this);
  OpenDialog1 = new TOpenDialog(this);
  SaveDialog1 = new TSaveDialog(this);

  OnShow = [this](TObject *S) { FormShow(S); };
}

void TForm1::FillSampleRow(int32_t Row) {
  RL1->SetElem(1, Row, std::to_string(Row));
  // The draws keep this order: the tables, then day, month and year.
  RL1->SetElem(2, Row, SampleFirstNames[Random(20)]);
  RL1->SetElem(3, Row, SampleLastNames[Random(20)]);
  RL1->SetElem(4, Row, SampleCities[Random(20)]);
  RL1->SetElem(5, Row, SampleCountries[Random(20)]);
  const auto day = uint16_t(1 + Random(28));
  const auto month = uint16_t(1 + Random(12));
  const auto year = uint16_t(1990 + Random(20));
  RL1->SetElem(6, Row, FormatDateTime("yyyy-mm-dd", EncodeDate(year, month, day)));
}

void TForm1::FormShow(TObject *) {
  RL1->SetSuppressPaint(true);
  const char *heads[6] = {"Cust.No.", "First Name", "Last Name",
                          "City",     "Country",    "Expiration Date"};
  for (int32_t c = 1; c <= 6; ++c)
    RL1->SetHeader(c, heads[c - 1]);
  for (int32_t r = 1; r <= RL1->NrOfRows(); ++r)
    FillSampleRow(r);
  RL1->SetSuppressPaint(false);
  CSText->SetSelColor(RL1->ColorText());
  CSBkg1->SetSelColor(RL1->ColorBkgdNormal());
  CSBkg2->SetSelColor(RL1->ColorBkgdShaded());
  RL1->SetColumnFormat(1, "[i][60]0001");
  RL1->SetColumnFormat(5, "[l][200]$request$");
  RL1->SetColumnFormat(6, "[dyyyy-MM-dd][120]");
}

void TForm1::BButAddRowClick(TObject *) {
  RL1->SetSuppressPaint(true);
  for (int i = 0; i < 100; ++i)
    FillSampleRow(RL1->AddRow());
  RL1->SetSuppressPaint(false);
}

void TForm1::RL1DblClick(TObject *) {
  // The selection is in grid rows, which count the header rows too.
  const int32_t gridRow = RL1->Selection().Top;
  const int32_t row = gridRow - RL1->CountHeadRows() + 1;
  RL1->EditRowEntries(row, Left() + 100, Top() + RL1->CellRect(2, gridRow).Top + 70);
}

void TForm1::ButStoreXMLClick(TObject *) {
  SaveDialog1->SetFilter("XML Files|*.xml");
  if (SaveDialog1->Execute())
    RL1->SaveAsXMLFile(StripExtension(SaveDialog1->FileName()) + ".xml", "TestRepList");
}

void TForm1::BButLoadXMLClick(TObject *) {
  OpenDialog1->SetFilter("XML Files|*.xml");
  if (OpenDialog1->Execute()) {
    if (!RL1->LoadFromXMLFile(OpenDialog1->FileName(), ""))
      MessageDlg("could not read report list from selected file", mtError, TMsgDlgButtons{mbOK},
                 0);
  }
  SBCheckedCol1->SetDown(RL1->IsCheckedColumn(1));
}

void TForm1::SBCheckedCol1Click(TObject *) {
  RL1->SetIsCheckedColumn(1, SBCheckedCol1->Down());
}

void TForm1::BButUnsortClick(TObject *) { RL1->UnSort(); }

void TForm1::CSTextChange(TObject *) { RL1->SetColorText(CSText->SelColor()); }
void TForm1::CSBkg1Change(TObject *) { RL1->SetColorBkgdNormal(CSBkg1->SelColor()); }
void TForm1::CSBkg2Change(TObject *) { RL1->SetColorBkgdShaded(CSBkg2->SelColor()); }

void TForm1::SpeedButton1Click(TObject *) {
  if (ColorDialog1->Execute()) {
    CSBkg1->SetSelColor(ColorDialog1->Color());
    RL1->SetColorBkgdNormal(ColorDialog1->Color());
  }
}

void TForm1::SpeedButton2Click(TObject *) {
  if (ColorDialog1->Execute()) {
    CSBkg2->SetSelColor(ColorDialog1->Color());
    RL1->SetColorBkgdShaded(ColorDialog1->Color());
  }
}

void TForm1::SBarRowPatChange(TObject *) { RL1->SetRowColPattern(SBarRowPat->Position()); }

void TForm1::setGridOption(TGridOption Option, bool On) {
  TGridOptions o = RL1->Options();
  if (On)
    o.Include(Option);
  else
    o.Exclude(Option);
  RL1->SetOptions(o);
}

void TForm1::CBVertLinesClick(TObject *) { setGridOption(goVertLine, CBVertLines->Checked()); }
void TForm1::CBHorzLinesClick(TObject *) { setGridOption(goHorzLine, CBHorzLines->Checked()); }

void TForm1::BButExitClick(TObject *) { Close(); }

} // namespace zyr
