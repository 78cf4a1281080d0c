/*
 * Customer table demonstration: the constructor binds the form's components by name from the form
 * resource, sets the column widths and wires each event to a handler. FormShow titles the six
 * columns and fills every existing row with random sample data, and the add button appends rows
 * the same way through FillSampleRow. The other handlers pass control state into the report list,
 * and loading a file reads column 1's check-box state back into its button.
 */
#include "ureplist.h"

#include <type_traits>

#include "base/ZYR_filesys_paths.h"
#include "widgets/ZYR_widgets_register.h"
#include "formbuild.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

// Four 20-entry tables that FillSampleRow picks from with Random(20), one draw per column.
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
  RegisterWidgetsComponents();
  ReadFormResourceFile(this, ":/rowsheet/ureplist.ui", [this] {
    using formbuild::Take;
    // Each Take stores the form's component of that name in the member; the column widths and
    // every event assignment below depend on these members being set.
    Take(this, Label1, "Label1");
    Take(this, RL1, "RL1");
    Take(this, BButAddRow, "BButAddRow");
    Take(this, BButUnsort, "BButUnsort");
    Take(this, SBCheckedCol1, "SBCheckedCol1");
    Take(this, LblText, "LblText");
    Take(this, CSText, "CSText");
    Take(this, LblBkg1, "LblBkg1");
    Take(this, CSBkg1, "CSBkg1");
    Take(this, SpeedButton1, "SpeedButton1");
    Take(this, LblBkg2, "LblBkg2");
    Take(this, CSBkg2, "CSBkg2");
    Take(this, SpeedButton2, "SpeedButton2");
    Take(this, LblRowPat, "LblRowPat");
    Take(this, SBarRowPat, "SBarRowPat");
    Take(this, CBVertLines, "CBVertLines");
    Take(this, CBHorzLines, "CBHorzLines");
    Take(this, BButLoadXML, "BButLoadXML");
    Take(this, ButStoreXML, "ButStoreXML");
    Take(this, BButExit, "BButExit");
    Take(this, ColorDialog1, "ColorDialog1");
    Take(this, OpenDialog1, "OpenDialog1");
    Take(this, SaveDialog1, "SaveDialog1");

    // The column widths are settings of the grid no property holds.
    const int32_t widths[6] = {56, 94, 95, 194, 100, 100};
    // Columns count from 1 while the array counts from 0: column 4, for example, gets widths[3] =
    // 194.
    for (int32_t c = 1; c <= 6; ++c)
      RL1->SetColWidths(c, widths[c - 1]);

    using formbuild::Notify;
    OnShow = Notify(this, &TForm1::FormShow);
    RL1->OnDblClick = Notify(this, &TForm1::RL1DblClick);
    BButAddRow->OnClick = Notify(this, &TForm1::BButAddRowClick);
    BButUnsort->OnClick = Notify(this, &TForm1::BButUnsortClick);
    SBCheckedCol1->OnClick = Notify(this, &TForm1::SBCheckedCol1Click);
    CSText->OnChange = Notify(this, &TForm1::CSTextChange);
    CSBkg1->OnChange = Notify(this, &TForm1::CSBkg1Change);
    SpeedButton1->OnClick = Notify(this, &TForm1::SpeedButton1Click);
    CSBkg2->OnChange = Notify(this, &TForm1::CSBkg2Change);
    SpeedButton2->OnClick = Notify(this, &TForm1::SpeedButton2Click);
    SBarRowPat->OnChange = Notify(this, &TForm1::SBarRowPatChange);
    CBVertLines->OnClick = Notify(this, &TForm1::CBVertLinesClick);
    CBHorzLines->OnClick = Notify(this, &TForm1::CBHorzLinesClick);
    BButLoadXML->OnClick = Notify(this, &TForm1::BButLoadXMLClick);
    ButStoreXML->OnClick = Notify(this, &TForm1::ButStoreXMLClick);
    BButExit->OnClick = Notify(this, &TForm1::BButExitClick);
  });
}

// Column 1 gets the row's own number as text, so row 7 reads "7"; the date column gets the drawn
// day, month and year formatted by FormatDateTime, so year 1995, month 3 and day 14 give
// "1995-03-14".
void TForm1::FillSampleRow(int32_t Row) {
  RL1->SetElem(1, Row, std::to_string(Row));
  // The draws keep this order: the tables, then day, month and year.
  RL1->SetElem(2, Row, SampleFirstNames[Random(20)]);
  RL1->SetElem(3, Row, SampleLastNames[Random(20)]);
  RL1->SetElem(4, Row, SampleCities[Random(20)]);
  RL1->SetElem(5, Row, SampleCountries[Random(20)]);
  // Days stop at 28 so that the date exists in every month, February included; years count from
  // 1990 upward.
  const auto day = uint16_t(1 + Random(28));
  const auto month = uint16_t(1 + Random(12));
  const auto year = uint16_t(1990 + Random(20));
  RL1->SetElem(6, Row, FormatDateTime("yyyy-mm-dd", EncodeDate(year, month, day)));
}

// Painting is suppressed while headers and rows are written, and only the rows that already exist
// (1 to NrOfRows) are filled; none are added here.
void TForm1::FormShow(TObject *) {
  RL1->SetSuppressPaint(true);
  const char *heads[6] = {"Cust.No.", "First Name", "Last Name",
                          "City",     "Country",    "Expiration Date"};
  for (int32_t c = 1; c <= 6; ++c)
    RL1->SetHeader(c, heads[c - 1]);
  for (int32_t r = 1; r <= RL1->NrOfRows(); ++r)
    FillSampleRow(r);
  RL1->SetSuppressPaint(false);
  // The colour selectors start from the grid's current colours, so they show what is drawn before
  // any change.
  CSText->SetSelColor(RL1->ColorText());
  CSBkg1->SetSelColor(RL1->ColorBkgdNormal());
  CSBkg2->SetSelColor(RL1->ColorBkgdShaded());
  RL1->SetColumnFormat(1, "[i][60]0001");
  RL1->SetColumnFormat(5, "[l][200]$request$");
  RL1->SetColumnFormat(6, "[dyyyy-MM-dd][120]");
}

// Each AddRow result is the row number handed to FillSampleRow, so 100 new rows are numbered and
// filled before painting resumes.
void TForm1::BButAddRowClick(TObject *) {
  RL1->SetSuppressPaint(true);
  for (int i = 0; i < 100; ++i)
    FillSampleRow(RL1->AddRow());
  RL1->SetSuppressPaint(false);
}

void TForm1::RL1DblClick(TObject *) {
  // The selection is in grid rows, which count the header rows too.
  const int32_t gridRow = RL1->Selection().Top;
  // With one header row, grid row 5 becomes row 5; with two, it becomes row 4. The editor's
  // vertical place comes from column 2's cell in the grid row, not the list row.
  const int32_t row = gridRow - RL1->CountHeadRows() + 1;
  RL1->EditRowEntries(row, Left() + 100, Top() + RL1->CellRect(2, gridRow).Top + 70);
}

void TForm1::ButStoreXMLClick(TObject *) {
  // The file always ends in ".xml": StripExtension drops the chosen name's extension before ".xml"
  // is appended.
  SaveDialog1->SetFilter("XML Files|*.xml");
  if (SaveDialog1->Execute())
    RL1->SaveAsXMLFile(StripExtension(SaveDialog1->FileName()) + ".xml", "TestRepList");
}

void TForm1::BButLoadXMLClick(TObject *) {
  OpenDialog1->SetFilter("XML Files|*.xml");
  // A cancelled dialog loads nothing and a failed load shows an error, yet in both cases the
  // check-box button is then set from column 1.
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

// Each selector's change is pushed straight into the matching grid colour.
void TForm1::CSTextChange(TObject *) { RL1->SetColorText(CSText->SelColor()); }
void TForm1::CSBkg1Change(TObject *) { RL1->SetColorBkgdNormal(CSBkg1->SelColor()); }
void TForm1::CSBkg2Change(TObject *) { RL1->SetColorBkgdShaded(CSBkg2->SelColor()); }

// A cancelled colour dialog changes nothing; an accepted one sets both the selector and the grid,
// so the two show the same colour.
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

// Reads the current option set, adds or removes just this one option and writes the set back, so
// the other grid options stay as they were.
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
