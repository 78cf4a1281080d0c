#include "ureplist.h"

#include <type_traits>

#include "base/ZYR_filesys_paths.h"
#include "widgets/ZYR_widgets_register.h"
#include "platform/ZYP_FormResource.h"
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

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  static const bool registered = (RegisterWidgetsComponents(), true);
  (void)registered;
  ReadFormResourceFile(this, ":/rowsheet/ureplist.ui", [this] {
    auto take = [this](auto *&Field, const char *Name) {
      Field = FormComponent<std::remove_reference_t<decltype(*Field)>>(this, Name);
    };
    take(Label1, "Label1");
    take(RL1, "RL1");
    take(BButAddRow, "BButAddRow");
    take(BButUnsort, "BButUnsort");
    take(SBCheckedCol1, "SBCheckedCol1");
    take(LblText, "LblText");
    take(CSText, "CSText");
    take(LblBkg1, "LblBkg1");
    take(CSBkg1, "CSBkg1");
    take(SpeedButton1, "SpeedButton1");
    take(LblBkg2, "LblBkg2");
    take(CSBkg2, "CSBkg2");
    take(SpeedButton2, "SpeedButton2");
    take(LblRowPat, "LblRowPat");
    take(SBarRowPat, "SBarRowPat");
    take(CBVertLines, "CBVertLines");
    take(CBHorzLines, "CBHorzLines");
    take(BButLoadXML, "BButLoadXML");
    take(ButStoreXML, "ButStoreXML");
    take(BButExit, "BButExit");
    take(ColorDialog1, "ColorDialog1");
    take(OpenDialog1, "OpenDialog1");
    take(SaveDialog1, "SaveDialog1");

    // The column widths are settings of the grid no property holds.
    const int32_t widths[6] = {56, 94, 95, 194, 100, 100};
    for (int32_t c = 1; c <= 6; ++c)
      RL1->SetColWidths(c, widths[c - 1]);

    auto notify = [this](void (TForm1::*Handler)(TObject *)) {
      return [this, Handler](TObject *S) { (this->*Handler)(S); };
    };
    OnShow = notify(&TForm1::FormShow);
    RL1->OnDblClick = notify(&TForm1::RL1DblClick);
    BButAddRow->OnClick = notify(&TForm1::BButAddRowClick);
    BButUnsort->OnClick = notify(&TForm1::BButUnsortClick);
    SBCheckedCol1->OnClick = notify(&TForm1::SBCheckedCol1Click);
    CSText->OnChange = notify(&TForm1::CSTextChange);
    CSBkg1->OnChange = notify(&TForm1::CSBkg1Change);
    SpeedButton1->OnClick = notify(&TForm1::SpeedButton1Click);
    CSBkg2->OnChange = notify(&TForm1::CSBkg2Change);
    SpeedButton2->OnClick = notify(&TForm1::SpeedButton2Click);
    SBarRowPat->OnChange = notify(&TForm1::SBarRowPatChange);
    CBVertLines->OnClick = notify(&TForm1::CBVertLinesClick);
    CBHorzLines->OnClick = notify(&TForm1::CBHorzLinesClick);
    BButLoadXML->OnClick = notify(&TForm1::BButLoadXMLClick);
    ButStoreXML->OnClick = notify(&TForm1::ButStoreXMLClick);
    BButExit->OnClick = notify(&TForm1::BButExitClick);
  });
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
