// The report list's row editor: the dialog built from the column formats,
// driven through a call queued into its modal loop, and the date reader its
// date fields use.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_DateTimePicker.h"
#include "platform/ZYP_DateUtils.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

// ---- ParseDateTimeByFormat ----------------------------------------------------------------------

namespace {

struct ParseCase {
  const char *Text, *Format;
  int32_t Error;
  int Year, Month, Day, Hour, Minute, Second; // Year 0: the time alone
};

TDateTime expected(const ParseCase &c) {
  const TDateTime t = EncodeTime(uint16_t(c.Hour), uint16_t(c.Minute), uint16_t(c.Second), 0);
  return c.Year == 0 ? t : EncodeDate(uint16_t(c.Year), uint16_t(c.Month), uint16_t(c.Day)) + t;
}

} // namespace

TEST(ParseDateTimeByFormat, ReadsEveryTokenAndReportsItsErrors) {
  const ParseCase cases[] = {
      {"2024-03-05", "yyyy-MM-dd", 0, 2024, 3, 5, 0, 0, 0},
      {"07:30 PM", "hh:mm tt", 0, 0, 0, 0, 19, 30, 0},
      {"12:05 AM", "hh:mm tt", 0, 0, 0, 0, 0, 5, 0},
      {"12:05 pm", "hh:mm tt", 0, 0, 0, 0, 12, 5, 0},
      {"9:7:3 p", "h:m:s t", 0, 0, 0, 0, 21, 7, 3},
      {"14h", "HH'h'", 0, 0, 0, 0, 14, 0, 0},
      {"it's 14", "'it''s' HH", 0, 0, 0, 0, 14, 0, 0},
      {"5 march 2024", "d MMMM yyyy", 0, 2024, 3, 5, 0, 0, 0},
      {"05-SEP-2024", "dd-MMM-yyyy", 0, 2024, 9, 5, 0, 0, 0},
      {"Tue, 2024-03-05 23:59:58", "ddd, yyyy-MM-dd HH:mm:ss", 0, 2024, 3, 5, 23, 59, 58},
      {"Tuesday 5.3.2024", "dddd d.M.yyyy", 0, 2024, 3, 5, 0, 0, 0},
      // Errors give 0 and stop the reading.
      {"2024/03/05", "yyyy-MM-dd", -1, 0, 0, 0, 0, 0, 0},
      {"2024", "yyy", -2, 0, 0, 0, 0, 0, 0},
      {"Mon", "ddddd", -2, 0, 0, 0, 0, 0, 0},
      {"2024-ab-05", "yyyy-MM-dd", -3, 0, 0, 0, 0, 0, 0},
      {"5 Marsh", "d MMMM", -3, 0, 0, 0, 0, 0, 0},
      {"Someday", "dddd", -3, 0, 0, 0, 0, 0, 0},
      {"24-3-5", "yyyy-M-d", -3, 0, 0, 0, 0, 0, 0},
  };
  for (const ParseCase &c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " / " + c.Format);
    int32_t error = 99;
    const TDateTime got = ParseDateTimeByFormat(c.Text, c.Format, lgEnglish, error);
    EXPECT_EQ(error, c.Error);
    EXPECT_NEAR(got, c.Error == 0 ? expected(c) : 0.0, 1e-9);
  }
}

TEST(ParseDateTimeByFormat, DatesThatDoNotExistRaise) {
  int32_t error = 0;
  // A weekday and a day, but no month.
  EXPECT_THROW(ParseDateTimeByFormat("Friday, 05", "dddd, dd", lgEnglish, error), EConvertError);
  EXPECT_EQ(error, 0);
  EXPECT_THROW(ParseDateTimeByFormat("2023-02-29", "yyyy-MM-dd", lgEnglish, error), EConvertError);
  EXPECT_THROW(ParseDateTimeByFormat("24:00", "HH:mm", lgEnglish, error), EConvertError);
  EXPECT_THROW(ParseDateTimeByFormat("-3", "H", lgEnglish, error), EConvertError);
}

TEST(ParseDateTimeByFormat, NamesOfTheLanguageAndTheCenturyWindow) {
  int32_t error = 0;
  // German month names, UTF-8 in and in any case.
  EXPECT_NEAR(ParseDateTimeByFormat("1. MÄRZ 2024", "d. MMMM yyyy", lgGerman, error),
              EncodeDate(2024, 3, 1), 1e-9);
  EXPECT_EQ(error, 0);
  EXPECT_NEAR(ParseDateTimeByFormat("1. märz 2024", "d. MMMM yyyy", lgGerman, error),
              EncodeDate(2024, 3, 1), 1e-9);
  // Two-digit years fall into the hundred years that begin Window years
  // before the current one. The clock is held at this moment, so that the
  // parser reads the year the test reads (a run across New Year would not).
  const TTestClock clock(Now());
  uint16_t now, m, d;
  DecodeDate(Now(), now, m, d);
  const uint16_t saved = FormatSettings.TwoDigitYearCenturyWindow;
  for (const uint16_t window : {uint16_t(50), uint16_t(10), uint16_t(0)}) {
    FormatSettings.TwoDigitYearCenturyWindow = window;
    for (int yy : {0, 25, 75, 99}) {
      const int start = now - window;
      int year = start / 100 * 100 + yy;
      if (window != 0 && year < start)
        year += 100;
      const std::string text = (yy < 10 ? "0" : "") + std::to_string(yy) + "-01-02";
      EXPECT_NEAR(ParseDateTimeByFormat(text, "yy-MM-dd", lgEnglish, error),
                  EncodeDate(uint16_t(year), 1, 2), 1e-9)
          << "window " << window << " yy " << yy;
      EXPECT_GE(year, window == 0 ? now / 100 * 100 : start);
      EXPECT_LT(year, window == 0 ? now / 100 * 100 + 100 : start + 100);
    }
  }
  FormatSettings.TwoDigitYearCenturyWindow = saved;
}

TEST(ParseDateTimeByFormat, ReadsBackWhatThePickerFormatterWrites) {
  const TDateTime when = EncodeDate(2031, 11, 9) + EncodeTime(15, 4, 5, 0);
  for (const char *fmt : {"yyyy-MM-dd HH:mm:ss", "dddd, d MMMM yyyy h:mm:ss tt",
                          "ddd dd-MMM-yyyy hh'h'mm:ss t", "d.M.yyyy H:m:s"}) {
    const std::string text = FormatPickerDateTime(fmt, when);
    int32_t error = 1;
    EXPECT_NEAR(ParseDateTimeByFormat(text, fmt, lgEnglish, error), when, 1e-8) << fmt << ": " << text;
    EXPECT_EQ(error, 0) << fmt;
  }
}

// ---- the dialog ----------------------------------------------------------------------------------

namespace {

struct RowEditorFixture : ::testing::Test {
  std::unique_ptr<TForm> Host;
  TReportListView *V = nullptr;

  void SetUp() override {
    Host = std::make_unique<TForm>(nullptr);
    Host->SetBounds(0, 0, 400, 200);
    V = new TReportListView(Host.get());
    V->SetParent(Host.get());
    V->SetBounds(0, 0, 380, 180);
  }

  void Columns(const std::vector<std::string> &Names) {
    V->SetNrOfColumns(int32_t(Names.size()));
    for (size_t c = 0; c < Names.size(); ++c)
      V->SetHeader(int32_t(c) + 1, Names[c]);
  }

  // The own dialog while it runs (a form owned by the view).
  TCustomForm *Dialog() const {
    for (int i = 0; i < V->ComponentCount(); ++i)
      if (auto *f = dynamic_cast<TCustomForm *>(V->Components(i)))
        return f;
    return nullptr;
  }

  // Runs the editor with Act called inside its modal loop on the form
  // that holds the fields.
  int32_t Edit(int32_t Row, const std::function<void(TCustomForm *)> &Act) {
    QueueCall([this, Act] { Act(Dialog()); });
    return V->EditRowEntries(Row, 50, 60);
  }

  static TControl *Field(TCustomForm *F, const std::string &Name) {
    auto *c = dynamic_cast<TControl *>(F->FindComponent(Name));
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }

  // Names of the view's and the form's components that belong to an editor.
  static int EditorComponents(const TComponent *Owner) {
    int n = 0;
    for (int i = 0; i < Owner->ComponentCount(); ++i)
      n += Owner->Components(i)->Name().find("runtime_rlre_") != std::string::npos;
    return n;
  }
};

} // namespace

TEST_F(RowEditorFixture, PlainColumnsGiveEditFieldsInADialogOfTheirSize) {
  Columns({"Name", "Age of person", "Town"});
  V->SetNrOfRows(3);
  V->SetElem(1, 2, "Anna");
  V->SetElem(2, 2, "41");
  V->SetColumnFormat(3, "[#s]");
  V->SetElem(3, 2, "Graz");
  int32_t labelWidth = 0;
  const int32_t result = Edit(2, [&](TCustomForm *d) {
    ASSERT_NE(d, nullptr);
    labelWidth = d->Canvas()->TextWidth("Age of person") + 8;
    EXPECT_EQ(d->Caption(), "Editing Row 2");
    EXPECT_EQ(d->Width(), 200 + labelWidth + 28);
    EXPECT_EQ(d->Height(), 3 * 25 + 83);
    EXPECT_EQ(d->BorderStyle(), bsDialog);
    for (int c = 1; c <= 3; ++c) {
      TControl *e = Field(d, "runtime_rlre_Edit" + std::to_string(c));
      TControl *l = Field(d, "runtime_rlre_Label" + std::to_string(c));
      ASSERT_TRUE(e && l);
      EXPECT_EQ(e->Width(), 200);
      EXPECT_EQ(e->Left(), labelWidth + 12);
      EXPECT_EQ(e->Top(), 45 + (c - 1) * 25);
      EXPECT_EQ(e->Tag(), c);
      EXPECT_EQ(l->Left(), 8);
      EXPECT_EQ(l->Top(), 45 + (c - 1) * 25 + 3);
      EXPECT_EQ(l->Width(), labelWidth);
    }
    EXPECT_EQ(Field(d, "runtime_rlre_Label2")->Caption(), "Age of person:");
    EXPECT_EQ(Field(d, "runtime_rlre_Edit1")->Text(), "Anna");
    auto *ro = Field(d, "runtime_rlre_Edit3");
    EXPECT_FALSE(ro->Enabled());
    EXPECT_EQ(ro->Color(), TColor(0xE0E0E0));
    EXPECT_EQ(ro->Font()->Color(), TColor(0x808080));
    TControl *ok = Field(d, "runtime_rlre_OK");
    TControl *cancel = Field(d, "runtime_rlre_Cancel");
    EXPECT_EQ(ok->BoundsRect(), TRect(200 + labelWidth - 154, 4, 200 + labelWidth - 154 + 81, 33));
    EXPECT_EQ(cancel->BoundsRect(), TRect(200 + labelWidth - 69, 4, 200 + labelWidth + 12, 33));
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(cancel->Caption(), "Cancel");
    Field(d, "runtime_rlre_Edit1")->SetText("Berta");
    Field(d, "runtime_rlre_Edit2")->SetText("42");
    ro->SetText("Linz");
    ShowAndActivate(d);
    SendClick(ok, 40, 14);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(V->Elem(1, 2), "Berta");
  EXPECT_EQ(V->Elem(2, 2), "42");
  EXPECT_EQ(V->Elem(3, 2), "Linz"); // read-only fields are written back too
  EXPECT_EQ(EditorComponents(V), 0);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(RowEditorFixture, CancelClosingAndEnter) {
  Columns({"A", "B"});
  V->SetNrOfRows(2);
  V->SetElem(1, 1, "one");
  auto change = [](TCustomForm *d) { Field(d, "runtime_rlre_Edit1")->SetText("changed"); };
  // The Cancel button, and closing the dialog otherwise.
  EXPECT_EQ(Edit(1, [&](TCustomForm *d) {
              change(d);
              ShowAndActivate(d);
              SendClick(Field(d, "runtime_rlre_Cancel"), 40, 14);
            }),
            2);
  EXPECT_EQ(Edit(1, [&](TCustomForm *d) {
              change(d);
              d->Close();
            }),
            2);
  EXPECT_EQ(V->Elem(1, 1), "one");
  // Enter in an enabled field confirms.
  EXPECT_EQ(Edit(1, [&](TCustomForm *d) {
              change(d);
              auto *e = static_cast<TWinControl *>(Field(d, "runtime_rlre_Edit2"));
              ShowAndActivate(d);
              e->SetFocus();
              SendKey(e, 13);
            }),
            1);
  EXPECT_EQ(V->Elem(1, 1), "changed");
  // A row outside the table shows nothing.
  EXPECT_EQ(V->EditRowEntries(3, 0, 0), 0);
  EXPECT_EQ(V->EditRowEntries(0, 0, 0), 0);
}

TEST_F(RowEditorFixture, FormatsChooseTheFields) {
  Columns({"List", "Combo", "Count", "Pwd", "Number"});
  V->SetNrOfRows(2);
  V->SetColumnFormat(1, "[l:5]a|b|c");
  V->SetColumnFormat(2, "[c]x|y");
  V->SetColumnFormat(3, "[i][60]rix5");
  V->SetColumnFormat(4, "[s][80]$pwd$8");
  V->SetColumnFormat(5, "[f]");
  V->SetElem(1, 2, "b");
  V->SetElem(2, 2, "free text");
  V->SetElem(5, 2, "abc");
  std::vector<std::string> asked;
  V->OnRequestEditFormat = [&](TObject *, int32_t Col, int32_t Row, std::string &Format) {
    asked.push_back(std::to_string(Col) + ":" + std::to_string(Row));
    if (Col == 2)
      Format = "[c:3]" + Format.substr(3); // this dialog only
  };
  std::string password;
  const int32_t result = Edit(2, [&](TCustomForm *d) {
    auto *list = dynamic_cast<TComboBox *>(Field(d, "runtime_rlre_CBox1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Style(), csDropDownList);
    EXPECT_EQ(list->Items()->Count(), 3);
    EXPECT_EQ(list->DropDownCount(), 5);
    EXPECT_EQ(list->ItemIndex(), 1);
    auto *combo = dynamic_cast<TComboBox *>(Field(d, "runtime_rlre_CBox2"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Style(), csDropDown);
    EXPECT_EQ(combo->Text(), "free text");
    EXPECT_EQ(combo->DropDownCount(), 3);
    auto *count = dynamic_cast<TNumIO *>(Field(d, "runtime_rlre_NumIO3"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Text(), "00002");
    EXPECT_EQ(count->Width(), 60);
    EXPECT_EQ(count->InputFormat(), itInt);
    EXPECT_EQ(count->RangeLow(), -1.7e308);
    EXPECT_EQ(count->RangeHigh(), 1.7e308);
    password = Field(d, "runtime_rlre_Edit4")->Text();
    EXPECT_EQ(Field(d, "runtime_rlre_Edit4")->Width(), 80);
    auto *number = dynamic_cast<TNumIO *>(Field(d, "runtime_rlre_NumIO5"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->InputFormat(), itFloat);
    EXPECT_EQ(number->Text(), "abc");
    list->SetItemIndex(2);
    d->SetModalResult(1);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(asked, (std::vector<std::string>{"1:2", "2:2", "3:2", "4:2", "5:2"}));
  EXPECT_EQ(password.size(), 8u);
  EXPECT_EQ(V->Elem(1, 2), "c");
  EXPECT_EQ(V->Elem(2, 2), "free text");
  EXPECT_EQ(V->Elem(3, 2), "00002");
  EXPECT_EQ(V->Elem(4, 2), password);
  EXPECT_EQ(V->Elem(5, 2), "abc"); // a cell that is no number is kept
  EXPECT_EQ(V->ColumnFormat(2), "[c]x|y");
}

TEST_F(RowEditorFixture, ContainerFormHoldsTheFieldsAtTheOffset) {
  Columns({"Alpha", "Beta"});
  V->SetNrOfRows(1);
  V->SetElem(2, 1, "b1");
  TForm container(nullptr);
  container.SetCaption("host");
  container.SetBounds(0, 0, 50, 40);
  auto *keep = new TEdit(&container);
  keep->SetName("HostsOwnField");
  int32_t labelWidth = 0;
  QueueCall([&] {
    labelWidth = container.Canvas()->TextWidth("Alpha") + 8;
    TControl *e2 = Field(&container, "runtime_rlre_Edit2");
    ASSERT_NE(e2, nullptr);
    EXPECT_EQ(e2->Left(), 10 + labelWidth + 12);
    EXPECT_EQ(e2->Top(), 20 + 25);
    EXPECT_EQ(Field(&container, "runtime_rlre_Label1")->Left(), 18);
    EXPECT_EQ(Field(&container, "runtime_rlre_Label1")->Top(), 23);
    EXPECT_EQ(container.FindComponent("runtime_rlre_OK"), nullptr);
    EXPECT_EQ(container.FindComponent("runtime_rlre_Cancel"), nullptr);
    EXPECT_EQ(container.Caption(), "");
    EXPECT_EQ(container.Width(), 200 + labelWidth + 28);
    EXPECT_EQ(container.Height(), 2 * 25 + 83);
    e2->SetText("b2");
    container.SetModalResult(1);
  });
  EXPECT_EQ(V->EditRowEntries(1, &container, 10, 20), 1);
  EXPECT_EQ(V->Elem(2, 1), "b2");
  EXPECT_EQ(EditorComponents(&container), 0);
  EXPECT_EQ(container.ComponentCount(), 1); // the host's own field stays
  // A large form keeps its size.
  container.SetBounds(0, 0, 900, 700);
  QueueCall([&] { container.SetModalResult(2); });
  EXPECT_EQ(V->EditRowEntries(1, &container, 0, 0), 2);
  EXPECT_EQ(container.Width(), 900);
  EXPECT_EQ(container.Height(), 700);
}

TEST_F(RowEditorFixture, DateFieldsReadAndWriteTheirFormat) {
  Columns({"Day", "Note", "When"});
  V->SetNrOfRows(3);
  V->SetColumnFormat(1, "[dyyyy-MM-dd][120]");
  V->SetColumnFormat(3, "[ddd MMM yyyy HH:mm][150]2020-01-01");
  V->SetElem(1, 1, "2024-03-05");
  V->SetElem(1, 2, "someday"); // no date in this format
  V->SetElem(3, 3, "07 Aug 2023 14:30");
  // A readable cell is shown, and written back by the format.
  EXPECT_EQ(Edit(1, [&](TCustomForm *d) {
              auto *p = dynamic_cast<TDateTimePicker *>(Field(d, "runtime_rlre_DtPick1"));
              ASSERT_NE(p, nullptr);
              EXPECT_EQ(p->Format(), "yyyy-MM-dd");
              EXPECT_EQ(p->Width(), 120);
              EXPECT_NEAR(p->DateTime(), EncodeDate(2024, 3, 5), 1e-9);
              p->SetDateTime(EncodeDate(2024, 12, 24));
              d->SetModalResult(1);
            }),
            1);
  EXPECT_EQ(V->Elem(1, 1), "2024-12-24");
  // An unreadable cell confirmed untouched keeps its text; changed, it
  // takes the picker's date.
  EXPECT_EQ(Edit(2, [&](TCustomForm *d) { d->SetModalResult(1); }), 1);
  EXPECT_EQ(V->Elem(1, 2), "someday");
  EXPECT_EQ(Edit(2, [&](TCustomForm *d) {
              auto *p = static_cast<TDateTimePicker *>(Field(d, "runtime_rlre_DtPick1"));
              p->SetDateTime(EncodeDate(2025, 1, 2));
              d->SetModalResult(1);
            }),
            1);
  EXPECT_EQ(V->Elem(1, 2), "2025-01-02");
  // An empty cell takes a readable default; a cell is read by its format.
  EXPECT_EQ(Edit(3, [&](TCustomForm *d) {
              auto *p = static_cast<TDateTimePicker *>(Field(d, "runtime_rlre_DtPick3"));
              EXPECT_NEAR(p->DateTime(), EncodeDate(2023, 8, 7) + EncodeTime(14, 30, 0, 0), 1e-9);
              d->SetModalResult(1);
            }),
            1);
  EXPECT_EQ(V->Elem(3, 3), "07 Aug 2023 14:30");
  // The empty cell of row 1 in column 3 has a default that is no date
  // of its format: the cell stays empty.
  EXPECT_EQ(Edit(1, [&](TCustomForm *d) { d->SetModalResult(1); }), 1);
  EXPECT_EQ(V->Elem(3, 1), "");
}

TEST_F(RowEditorFixture, ARaisingBuildLeavesNothingBehind) {
  Columns({"Day", "Text"});
  V->SetNrOfRows(1);
  V->SetColumnFormat(1, "[dyyyy-MM-dd]");
  V->SetElem(1, 1, "2023-02-30"); // a date that does not exist
  EXPECT_THROW(V->EditRowEntries(1, 0, 0), EConvertError);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(EditorComponents(V), 0);
  TForm container(nullptr);
  EXPECT_THROW(V->EditRowEntries(1, &container, 0, 0), EConvertError);
  EXPECT_EQ(EditorComponents(&container), 0);
  // The editor runs again afterwards.
  V->SetElem(1, 1, "2023-02-28");
  EXPECT_EQ(Edit(1, [&](TCustomForm *d) { d->SetModalResult(2); }), 2);
}

TEST_F(RowEditorFixture, SnapshotOfEveryFieldType) {
  Columns({"Name", "Kind", "Delivered", "Amount", "Code"});
  V->SetNrOfRows(1);
  V->SetColumnFormat(2, "[l]alpha|beta|gamma");
  V->SetColumnFormat(3, "[dddd dd MMM yyyy][140]");
  V->SetColumnFormat(4, "[f][90]");
  V->SetColumnFormat(5, "[#s][60]");
  V->SetElem(1, 1, "Sample 17");
  V->SetElem(2, 1, "beta");
  V->SetElem(3, 1, "Tue 05 Mar 2024");
  V->SetElem(4, 1, "12.5");
  V->SetElem(5, 1, "X-17");
  Edit(1, [&](TCustomForm *d) {
    ShowAndActivate(d);
    FlushPaint(d);
    WriteSnapshot(d, "replist_rowedit");
    // The read-only field is grey inside.
    TControl *ro = Field(d, "runtime_rlre_Edit5");
    TBitmap img;
    GrabControl(d, img);
    EXPECT_EQ(img.Canvas()->Pixels(ro->Left() + ro->Width() - 6, ro->Top() + ro->Height() / 2),
              TColor(0xE0E0E0));
    d->SetModalResult(2);
  });
}

// A column format (which a file may bring) asking for a field wider than
// any screen gets a field of the largest width, not a picture of gigabytes.
TEST_F(RowEditorFixture, FieldWidthFromTheFormatIsCapped) {
  Columns({"Wide", "Narrow"});
  V->SetNrOfRows(1);
  V->SetColumnFormat(1, "[s][159581390]x");
  V->SetColumnFormat(2, "[s][120]y");
  TForm container(nullptr);
  QueueCall([&] {
    TControl *wide = Field(&container, "runtime_rlre_Edit1");
    TControl *narrow = Field(&container, "runtime_rlre_Edit2");
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(wide->Width(), TReportListView::MaxRowEditFieldWidth);
    EXPECT_EQ(narrow->Width(), 120);
    EXPECT_LT(container.Width(), TReportListView::MaxRowEditFieldWidth + 400);
    container.SetModalResult(2);
  });
  EXPECT_EQ(V->EditRowEntries(1, &container, 0, 0), 2);
}

namespace {

std::string Repeated(const std::string &Piece, int Times) {
  std::string s;
  for (int i = 0; i < Times; ++i)
    s += Piece;
  return s;
}

} // namespace

// OK without a change gives every cell back as it was: texts of two-byte
// characters whole, list cells whose text is none of the list's items (read
// only or not) kept; a list cell takes what the user picks.
TEST_F(RowEditorFixture, OkUnchangedKeepsEveryCell) {
  const std::string umlauts = Repeated("\xC3\xA4", 200); // 200 x a-umlaut, 400 bytes
  Columns({"Text", "Combo", "List", "Fixed", "Picked", "Known"});
  V->SetNrOfRows(10);
  V->SetColumnFormat(2, "[c]x|y");
  V->SetColumnFormat(3, "[l]a|b|c");
  V->SetColumnFormat(4, "[#l]a|b");
  V->SetColumnFormat(5, "[l]a|b|c");
  V->SetColumnFormat(6, "[l]a|b|c");
  const std::vector<std::string> before = {umlauts, umlauts, "zzz", "keep", "zzz", "b"};
  for (size_t c = 0; c < before.size(); ++c)
    V->SetElem(int32_t(c) + 1, 1, before[c]);
  ASSERT_EQ(V->Elem(1, 1), umlauts);
  const int32_t result = Edit(1, [&](TCustomForm *d) {
    auto *picked = dynamic_cast<TComboBox *>(Field(d, "runtime_rlre_CBox5"));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->ItemIndex(), -1);
    picked->SetItemIndex(0);
    d->SetModalResult(1);
  });
  EXPECT_EQ(result, 1);
  const std::vector<std::string> after = {umlauts, umlauts, "zzz", "keep", "a", "b"};
  for (size_t c = 0; c < after.size(); ++c)
    EXPECT_EQ(V->Elem(int32_t(c) + 1, 1), after[c]) << "column " << c + 1;
}

// Texts longer than a cell are cut after their 255th character, never
// inside one: what OnReadCell gives, and what the editor writes back.
TEST_F(RowEditorFixture, LongTextsAreCutByCharacters) {
  const std::string euro = "\xE2\x82\xAC"; // three bytes
  Columns({"Text"});
  V->SetNrOfRows(1);
  V->OnReadCell = [&](TObject *, int32_t, int32_t, std::string &Text) {
    Text = Repeated(euro, 300);
  };
  EXPECT_EQ(V->Elem(1, 1), Repeated(euro, 255));
  const int32_t result = Edit(1, [&](TCustomForm *d) {
    Field(d, "runtime_rlre_Edit1")->SetText("x" + Repeated(euro, 300));
    d->SetModalResult(1);
  });
  EXPECT_EQ(result, 1);
  V->OnReadCell = nullptr;
  EXPECT_EQ(V->Elem(1, 1), "x" + Repeated(euro, 254));
}
