// The box plot demonstration, driven through its forms' controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/ZYR_zyrbase_draw.h"
#include "demo_testing.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_Clipbrd.h"
#include "platform/ZYP_Desktop.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "quartilex/mainfrm.h"
#include "quartilex/syselect.h"

namespace zyr::quartilex {
namespace {

using demo_testing::CountPixels;

constexpr TColor DesignBody = 0xE9E9E9;

// Leaves the shared normal-deviate generator without a kept value, so that
// the next draws depend on RandSeed alone. From a fixed seed, the first
// draw is the first of a pair when nothing was kept and the kept value
// otherwise; a third draw from the same seed tells the two apart.
void dropKeptGaussValue() {
  constexpr uint32_t probe = 12345;
  RandSeed = probe;
  const double a = GaussRandom();
  RandSeed = probe;
  (void)GaussRandom();
  RandSeed = probe;
  if (GaussRandom() == a) // nothing was kept at first: a pair is half used now
    (void)GaussRandom();
}

// The pixels of two bitmaps agree.
bool SamePixels(TBitmap &A, TBitmap &B) {
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return false;
  for (int32_t y = 0; y < A.Height(); ++y)
    for (int32_t x = 0; x < A.Width(); ++x)
      if (A.Canvas()->Pixels(x, y) != B.Canvas()->Pixels(x, y))
        return false;
  return true;
}

bool GlyphShowsMark(TSpeedButton *Button, uint8_t Mark) {
  const std::unique_ptr<TBitmap> expected = CreateMarkAsBitmap(Mark, clBlack, clBtnFace, 1);
  return SamePixels(*Button->Glyph(), *expected);
}

class QuartilexTest : public ::testing::Test {
protected:
  void SetUp() override { Start(SnapshotSeed); }
  void TearDown() override { delete F; }
  void Start(std::optional<uint32_t> Seed) {
    delete F;
    dropKeptGaussValue();
    F = new TForm1(nullptr);
    F->FixedSeed = Seed;
    G = new TFrmSySelect(F);
    F->FrmSySelect = G;
    ShowAndActivate(F);
    P = F->BoxPlot1;
  }
  std::vector<TkxChartItem> Items() const {
    std::vector<TkxChartItem> v(size_t(P->ItemCount()));
    for (int32_t i = 0; i < P->ItemCount(); ++i)
      P->GetItem(i, v[size_t(i)]);
    return v;
  }
  std::vector<TkxChartItem> ItemsOfKind(uint8_t Kind) const {
    std::vector<TkxChartItem> v = Items();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto &it) { return it.Kind != Kind; }),
            v.end());
    return v;
  }
  // The body rectangles, one per drawn column in column order.
  std::vector<TkxChartItem> Bodies() const { return ItemsOfKind(kxi_Rect); }
  // Control pixels of the body of a box (world rectangle of its item),
  // shrunk by 2 pixels so that the frame is left out.
  TRect BodyPixels(const TkxChartItem &R) const {
    int32_t x1, y1, x2, y2;
    P->WorldToPixel(1, R.X1, R.Y1, x1, y1);
    P->WorldToPixel(1, R.X2, R.Y2, x2, y2);
    return TRect(std::min(x1, x2) + 2, std::min(y1, y2) + 2, std::max(x1, x2) - 1,
                 std::max(y1, y2) - 1);
  }
  void PickFromPopup(const std::string &Caption) {
    Dialogs.PickMenuItem({Caption});
    SendClick(P, 100, 100, mbRight);
    ASSERT_EQ(Dialogs.Pending(), 0) << Caption;
  }
  void ClickItem(TRadioGroup *Group, int32_t Index) {
    const TRect r = Group->ItemRect(Index);
    SendClick(Group, r.Left + 6, (r.Top + r.Bottom) / 2);
    ASSERT_EQ(Group->ItemIndex(), Index);
  }
  // Point of mark Mark in the dialog's selector (all marks shown).
  // The selector places its marks when it paints, as it does when the
  // dialog appears.
  TPoint MarkPoint(int32_t Mark) const {
    TMarkSel *m = G->MarkSel1;
    m->Repaint();
    const int32_t dh = (m->Width() - 4) / m->NrOfColumns(), dv = (m->Height() - 4) / m->NrOfRows();
    return TPoint(dh / 2 + dh * (Mark % m->NrOfColumns()) + 3,
                  dv / 2 + dv * (Mark / m->NrOfColumns()) + 3);
  }

  TForm1 *F = nullptr;
  TFrmSySelect *G = nullptr;
  TBoxPlot *P = nullptr;
  TScriptedDialogs Dialogs;
  TRecordingDesktopService Desktop;
};

TEST_F(QuartilexTest, StartShowsFiveBoxesOverTheSeededColumns) {
  EXPECT_EQ(F->Caption(), "Box and Whisker Plot");
  EXPECT_EQ(F->ClientWidth(), 881);
  EXPECT_EQ(F->ClientHeight(), 666);
  EXPECT_EQ(G->Caption(), "Select a Symbol");
  EXPECT_EQ(G->ClientWidth(), 261);
  EXPECT_EQ(G->ClientHeight(), 234);
  EXPECT_EQ(F->NTabEd1->Width(), 440);
  EXPECT_EQ(P->Width(), 425);
  EXPECT_EQ(P->Height(), 289);
  EXPECT_EQ(P->DataTable(), F->NTabEd1->Data);

  // The table holds, column by column, the column's uniform draw u and then
  // 20 normal deviates shifted by c - u, all from the fixed seed.
  dropKeptGaussValue();
  RandSeed = SnapshotSeed;
  TDataTable *d = F->NTabEd1->Data;
  ASSERT_EQ(d->NrOfColumns(), 5);
  ASSERT_EQ(d->NrOfRows(), 20);
  double sum = 0, sum2 = 0;
  for (int32_t c = 1; c <= 5; ++c) {
    const double u = Random();
    for (int32_t r = 1; r <= 20; ++r) {
      const double g = GaussRandom();
      ASSERT_DOUBLE_EQ(d->GetElem(c, r), g + c - u) << c << ", " << r;
      sum += g;
      sum2 += g * g;
    }
    // The median lies near c - u.
    EXPECT_NEAR(P->Quartiles()->GetVal(c, 2), c - u, 0.9) << c;
  }
  // Unit scatter around c - u.
  const double mean = sum / 100, sd = std::sqrt(sum2 / 100 - mean * mean);
  EXPECT_NEAR(mean, 0, 0.4);
  EXPECT_NEAR(sd, 1, 0.3);

  // The range fits the values with a margin; five grey boxes stand at
  // x = 1..5, nothing between them.
  double lo = 1e300, hi = -1e300;
  for (int32_t c = 1; c <= 5; ++c) {
    lo = std::min(lo, P->ColMinima()->GetVal(c));
    hi = std::max(hi, P->ColMaxima()->GetVal(c));
  }
  // (The low end leaves room for the column labels as well: see
  // ColumnLabelsHideNoBoxWhiskerOrMark.)
  EXPECT_LE(P->Scale1Y()->RangeLow(), lo - 0.1 * (hi - lo) + 1e-9);
  EXPECT_GE(P->Scale1Y()->RangeLow(), lo - 0.5 * (hi - lo));
  EXPECT_NEAR(P->Scale1Y()->RangeHigh(), hi + 0.1 * (hi - lo), 1e-9);
  EXPECT_DOUBLE_EQ(P->Scale1X()->RangeLow(), 0);
  EXPECT_DOUBLE_EQ(P->Scale1X()->RangeHigh(), 6);
  const std::vector<TkxChartItem> bodies = Bodies();
  ASSERT_EQ(bodies.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_DOUBLE_EQ((bodies[i].X1 + bodies[i].X2) / 2, double(i + 1));
    EXPECT_NEAR(bodies[i].X2 - bodies[i].X1, 0.4, 1e-12);
    const TRect r = BodyPixels(bodies[i]);
    ASSERT_GT(r.Width() * r.Height(), 50);
    EXPECT_GT(CountPixels(P, DesignBody, r), r.Width() * r.Height() * 6 / 10);
    // Between this box and the next: no body colour.
    const TRect gap(r.Right + 8, r.Top, r.Right + 20, r.Bottom);
    EXPECT_EQ(CountPixels(P, DesignBody, gap), 0);
  }
  // The symbol buttons show the plot's symbols.
  EXPECT_TRUE(GlyphShowsMark(F->BButSymb90Perc, 0));
  EXPECT_TRUE(GlyphShowsMark(F->BButSymbMean, 5));
  EXPECT_TRUE(GlyphShowsMark(F->BButSymbMedian, 0));
  EXPECT_TRUE(GlyphShowsMark(F->BButSymbMinMax, 26));
  demo_testing::WriteSnapshot(F, "quartilex_start");
}

TEST_F(QuartilexTest, EveryStartWithoutAFixedSeedDrawsNewData) {
  Start(std::nullopt);
  const double first = F->NTabEd1->Data->GetElem(1, 1);
  Start(std::nullopt);
  EXPECT_NE(F->NTabEd1->Data->GetElem(1, 1), first);
  EXPECT_EQ(Bodies().size(), 5u);
}

// ---- symbol dialog -------------------------------------------------------------------------------

struct SymbolCase {
  const char *Name;
  TSpeedButton *TForm1::*Button;
  uint8_t (TBoxPlot::*Get)() const;
  void (TBoxPlot::*Set)(uint8_t);
};
const SymbolCase SymbolCases[] = {
    {"90perc", &TForm1::BButSymb90Perc, &TBoxPlot::Symbol90Perc, &TBoxPlot::SetSymbol90Perc},
    {"mean", &TForm1::BButSymbMean, &TBoxPlot::SymbolMean, &TBoxPlot::SetSymbolMean},
    {"median", &TForm1::BButSymbMedian, &TBoxPlot::SymbolMedian, &TBoxPlot::SetSymbolMedian},
    {"minmax", &TForm1::BButSymbMinMax, &TBoxPlot::SymbolMin, &TBoxPlot::SetSymbolMin},
};

TEST_F(QuartilexTest, CancelledSymbolDialogChangesNothing) {
  for (const SymbolCase &c : SymbolCases) {
    SCOPED_TRACE(c.Name);
    TSpeedButton *b = F->*c.Button;
    const uint8_t before = (P->*c.Get)();
    const uint8_t maxBefore = P->SymbolMax();
    int shown = 0;
    QueueCall([&] {
      ++shown;
      // The dialog opens on the symbol in use; a click selects another
      // mark, then Cancel.
      EXPECT_EQ(G->MarkSel1->Selected(), before);
      const TPoint p = MarkPoint(17);
      SendClick(G->MarkSel1, p.X, p.Y);
      EXPECT_EQ(G->MarkSel1->Selected(), 17);
      G->SBCancel->Click();
    });
    SendClick(b, 10, 10);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(G->ModalResult(), mrCancel);
    EXPECT_EQ((P->*c.Get)(), before);
    EXPECT_EQ(P->SymbolMax(), maxBefore);
    EXPECT_TRUE(GlyphShowsMark(b, before));
  }
}

TEST_F(QuartilexTest, DoubleClickOnAMarkClosesWithOkAndSetsSymbolAndGlyph) {
  // Different minimum and maximum symbols: the dialog opens on the minimum.
  P->SetSymbolMin(3);
  P->SetSymbolMax(9);
  uint8_t mark = 30;
  for (const SymbolCase &c : SymbolCases) {
    SCOPED_TRACE(c.Name);
    TSpeedButton *b = F->*c.Button;
    const uint8_t before = (P->*c.Get)();
    ++mark;
    QueueCall([&] {
      EXPECT_EQ(G->MarkSel1->Selected(), before);
      const TPoint p = MarkPoint(mark);
      SendDblClick(G->MarkSel1, p.X, p.Y);
    });
    SendClick(b, 10, 10);
    EXPECT_EQ(G->ModalResult(), mrOk);
    EXPECT_FALSE(G->Visible());
    EXPECT_EQ((P->*c.Get)(), mark);
    EXPECT_TRUE(GlyphShowsMark(b, mark));
  }
  // The min/max button set both ends; the plot draws them with the mark.
  EXPECT_EQ(P->SymbolMin(), 34);
  EXPECT_EQ(P->SymbolMax(), 34);
  int marks34 = 0;
  for (const TkxChartItem &it : ItemsOfKind(kxi_Mark))
    marks34 += it.MarkType == 34;
  EXPECT_EQ(marks34, 10); // minimum and maximum of 5 columns
}

TEST_F(QuartilexTest, OkButtonTakesTheClickedMark) {
  QueueCall([&] {
    const TPoint p = MarkPoint(12);
    SendClick(G->MarkSel1, p.X, p.Y);
    demo_testing::WriteSnapshot(G, "quartilex_symbols");
    SendClick(G->SBOK, 10, 10);
  });
  SendClick(F->BButSymbMean, 10, 10);
  EXPECT_EQ(P->SymbolMean(), 12);
  EXPECT_TRUE(GlyphShowsMark(F->BButSymbMean, 12));
}

// ---- colours, orientation, editing ---------------------------------------------------------------

TEST_F(QuartilexTest, IndividualColoursGiveLaterColumnsTheFifthColour) {
  TDataTable *d = F->NTabEd1->Data;
  F->NTabEd1->SetNrOfColumns(6);
  for (int32_t r = 1; r <= 20; ++r)
    d->SetElem(6, r, 4 + r / 5.0);
  PickFromPopup("Zoom 1:1");
  EXPECT_DOUBLE_EQ(P->Scale1X()->RangeHigh(), 7);
  ASSERT_EQ(Bodies().size(), 6u);

  SendClick(F->CBoxIndivColors, 5, 9);
  ASSERT_TRUE(F->CBoxIndivColors->Checked());
  EXPECT_FALSE(F->CSelBody->Enabled());
  EXPECT_FALSE(F->LblBodyColor->Enabled());
  const TColor expected[] = {0x0000FF, 0x55EEEE, 0x00FF00, 0x00FFFF, 0x55EEDD, 0x55EEDD};
  std::vector<TkxChartItem> bodies = Bodies();
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(bodies[i].FillColor, expected[i]);
    EXPECT_EQ(bodies[i].Color, clBlack); // frames keep their colour
    const TRect r = BodyPixels(bodies[i]);
    EXPECT_GT(CountPixels(P, expected[i], r), r.Width() * r.Height() / 2);
  }
  EXPECT_EQ(IndividualBodyColor(0), 0x0000FF);
  EXPECT_EQ(IndividualBodyColor(99), 0x55EEDD);
  demo_testing::WriteSnapshot(P, "quartilex_individual");

  // Unchecked: every body in the selector's colour again.
  SendClick(F->CBoxIndivColors, 5, 9);
  EXPECT_TRUE(F->CSelBody->Enabled());
  for (const TkxChartItem &b : Bodies())
    EXPECT_EQ(b.FillColor, DesignBody);
}

TEST_F(QuartilexTest, OrientationKeepsPanningAlongTheDataAxis) {
  EXPECT_EQ(P->MouseAction(), maDragLabel);
  struct Step {
    const char *Menu;      // picked from the popup first (nullptr: none)
    int32_t Orientation;   // then this item of RGOrient
    TMouseActMode Action;  // the mouse action afterwards
    TCrossHMode CrossHair; // crosshair 1's mode afterwards
  } steps[] = {
      {"Pan Data Axis", 1, maPanVert, chOff},
      {nullptr, 0, maPanHoriz, chOff},
      {nullptr, 1, maPanVert, chOff},
      {"Pan Data Axis", 0, maPanHoriz, chOff},
      {"Pan", 1, maPan, chOff},
      {"Move Crosshair", 0, maDragCrossH, chBoth},
      {"Zoom Window", 1, maZoomWindPos, chOff},
      {"Move Labels", 0, maDragLabel, chOff},
      {"Pan Data Axis", 0, maPanHoriz, chOff},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(std::string(s.Menu ? s.Menu : "-") + " " + std::to_string(s.Orientation));
    if (s.Menu != nullptr)
      PickFromPopup(s.Menu);
    ClickItem(F->RGOrient, s.Orientation);
    EXPECT_EQ(P->Orientation(), TBoxPlotOrientation(s.Orientation));
    EXPECT_EQ(P->MouseAction(), s.Action);
    EXPECT_EQ(P->CrossHair1()->Mode(), s.CrossHair);
  }
  // Horizontal boxes: a drag moves the value axis (x) only.
  const double xLo = P->Scale1X()->RangeLow(), yLo = P->Scale1Y()->RangeLow();
  SendMouseDown(P, mbLeft, {}, 200, 140);
  for (int32_t x = 200; x >= 140; x -= 20)
    SendMouseMove(P, TShiftState{ssLeft}, x, 160);
  SendMouseUp(P, mbLeft, {}, 140, 160);
  EXPECT_GT(P->Scale1X()->RangeLow(), xLo + 0.1);
  EXPECT_DOUBLE_EQ(P->Scale1Y()->RangeLow(), yLo);
  demo_testing::WriteSnapshot(F, "quartilex_horizontal");
}

TEST_F(QuartilexTest, AnEditInTheTableMovesTheBoxOfItsColumn) {
  const std::vector<TkxChartItem> bodiesBefore = Bodies();
  TNTabEd *E = F->NTabEd1;
  // Column 3 gets 40 in every other row: its upper quartile jumps up.
  for (int32_t r = 1; r <= 20; r += 2) {
    const TRect cell = E->CellRect(3, r);
    SendClick(E, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    SendText(E, "40");
    ASSERT_NE(E->InplaceEditor(), nullptr);
    SendKey(E->InplaceEditor(), VK_RETURN);
    ASSERT_DOUBLE_EQ(E->Data->GetElem(3, r), 40) << r;
  }
  EXPECT_DOUBLE_EQ(P->ColMaxima()->GetVal(3), 40);
  const std::vector<TkxChartItem> bodies = Bodies();
  ASSERT_EQ(bodies.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    const double top = std::max(bodies[i].Y1, bodies[i].Y2);
    const double topBefore = std::max(bodiesBefore[i].Y1, bodiesBefore[i].Y2);
    if (i == 2)
      EXPECT_DOUBLE_EQ(top, 40);
    else
      EXPECT_DOUBLE_EQ(top, topBefore);
  }
  // The plot shows it once zoomed out: grey body at 30 above column 3.
  PickFromPopup("Zoom 1:1");
  int32_t x, y;
  P->WorldToPixel(1, 3.1, 30, x, y);
  EXPECT_EQ(ControlPixel(P, x, y), DesignBody);
  P->WorldToPixel(1, 2.1, 30, x, y);
  EXPECT_NE(ControlPixel(P, x, y), DesignBody);
}

// ---- the other controls ---------------------------------------------------------------------------

TEST_F(QuartilexTest, SettingsReachThePlot) {
  ClickItem(F->RGGrid, 0);
  EXPECT_EQ(P->GridStyle(), bpgsNone);
  ClickItem(F->RGGrid, 1);
  EXPECT_EQ(P->GridStyle(), bpgsLines);
  SendKey(F->SBarBoxWid, VK_RIGHT);
  EXPECT_DOUBLE_EQ(P->BoxWidth(), 0.41);
  SendKey(F->SBarBoxWid, VK_END);
  EXPECT_DOUBLE_EQ(P->BoxWidth(), 1);
  SendClick(F->CBoxShortTicks, 5, 9);
  EXPECT_FALSE(P->Scale1X()->ShortTicks());
  EXPECT_FALSE(P->Scale1Y()->ShortTicks());
  SendClick(F->CBoxLabels, 5, 9);
  EXPECT_FALSE(P->Labels()->Visible());
  EXPECT_FALSE(P->TextLabel(1)->Visible());

  struct Check {
    TCheckBox *Box;
    bool (TBoxPlot::*Get)() const;
  } checks[] = {{F->CBoxPerc90, &TBoxPlot::Show90Perc},
                {F->CboxMean, &TBoxPlot::ShowMean},
                {F->CBoxMedian, &TBoxPlot::ShowMedian},
                {F->CBoxMinMax, &TBoxPlot::ShowMinMax}};
  for (const Check &c : checks) {
    SCOPED_TRACE(c.Box->Name());
    const bool was = c.Box->Checked();
    EXPECT_EQ((P->*c.Get)(), was);
    SendClick(c.Box, 5, 9);
    EXPECT_EQ((P->*c.Get)(), !was);
  }

  struct Sel {
    TColSel *Sel;
    void (TForm1::*Handler)(TObject *);
    TColor (TBoxPlot::*Get)() const;
  } sels[] = {{F->CSel90Perc, &TForm1::CSel90PercChange, &TBoxPlot::Color90Perc},
              {F->CSelMean, &TForm1::CSelMeanChange, &TBoxPlot::ColorMean},
              {F->CSelMedian, &TForm1::CSelMedianChange, &TBoxPlot::ColorMedian},
              {F->CSelMinMax, &TForm1::CSelMinMaxChange, &TBoxPlot::ColorMinMax},
              {F->CSelBody, &TForm1::CSelBodyChange, &TBoxPlot::ColorBody},
              {F->CSelFrame, &TForm1::CSelFrameChange, &TBoxPlot::ColorLines},
              {F->CSelBkg, &TForm1::CSelBkgChange, &TBoxPlot::ChartColor},
              {F->CSelGrid, &TForm1::CSelGridChange, &TBoxPlot::GridColor}};
  for (const Sel &s : sels) {
    SCOPED_TRACE(s.Sel->Name());
    s.Sel->SetSelColor(clTeal);
    (F->*s.Handler)(s.Sel);
    EXPECT_EQ((P->*s.Get)(), clTeal);
  }
}

TEST_F(QuartilexTest, CursorLabelShowsTheDataAxisPosition) {
  double wx, wy;
  P->PixelToWorld(1, 150, 120, wx, wy);
  SendMouseMove(P, {}, 150, 120);
  EXPECT_NEAR(F->NLabCursor->Value(), wy, 1e-9);
  ClickItem(F->RGOrient, 0);
  P->PixelToWorld(1, 150, 120, wx, wy);
  SendMouseMove(P, {}, 151, 120);
  SendMouseMove(P, {}, 150, 120);
  EXPECT_NEAR(F->NLabCursor->Value(), wx, 1e-9);
}

TEST_F(QuartilexTest, CopyHyperlinkAndExit) {
  // The copy keeps the plot's own colours.
  F->CSelBkg->SetSelColor(clYellow);
  F->CSelBkgChange(F->CSelBkg);
  Clipboard()->Clear();
  PickFromPopup("Copy to Clipboard");
  ASSERT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  TBitmap copy;
  copy.Assign(Clipboard());
  int32_t yellow = 0, body = 0;
  for (int32_t y = 0; y < copy.Height(); ++y)
    for (int32_t x = 0; x < copy.Width(); ++x) {
      const TColor c = copy.Canvas()->Pixels(x, y);
      yellow += c == clYellow;
      body += c == DesignBody;
    }
  EXPECT_GT(yellow, 1000);
  EXPECT_GT(body, 100);

  // The hyperlink goes to the desktop's opener, never to a browser here.
  SendClick(F->UrlLab1, 5, 5);
  ASSERT_EQ(Desktop.Opened.size(), 1u);
  EXPECT_EQ(Desktop.Opened[0], BoxPlotInfoURL);
  EXPECT_EQ(F->UrlLab1->Caption(), "background information on box plots");

  SendClick(F->BButExit, 10, 10);
  EXPECT_FALSE(F->Visible());
}

// The column labels stand inside the plot area at its bottom (vertical
// boxes) or right edge (horizontal ones); the fitted range keeps every
// whisker end and min/max mark clear of them, in both orientations, at
// the start and after "Zoom 1:1".
TEST_F(QuartilexTest, ColumnLabelsHideNoBoxWhiskerOrMark) {
  const TColor labelColours[] = {clSilver, clGray};
  const auto check = [&](const char *When) {
    SCOPED_TRACE(When);
    const bool vertical = P->Orientation() == bpltVertical;
    for (int32_t c = 1; c <= 5; ++c) {
      for (const double v : {P->ColMinima()->GetVal(c), P->ColMaxima()->GetVal(c)}) {
        SCOPED_TRACE(c);
        SCOPED_TRACE(v);
        int32_t x, y;
        if (vertical)
          P->WorldToPixel(1, c, v, x, y);
        else
          P->WorldToPixel(1, v, c, x, y);
        // The mark (symbol 26) and a pixel round it.
        const TRect around(x - 4, y - 4, x + 5, y + 5);
        for (const TColor colour : labelColours)
          EXPECT_EQ(CountPixels(P, colour, around), 0) << "a label box covers the mark";
      }
    }
  };
  ASSERT_TRUE(P->Labels()->Visible());
  ASSERT_EQ(P->Labels()->Position(), 10);
  check("start, vertical");
  ClickItem(F->RGOrient, 0);
  PickFromPopup("Zoom 1:1");
  check("horizontal, Zoom 1:1");
  demo_testing::WriteSnapshot(F, "quartilex_labels_horizontal");
  ClickItem(F->RGOrient, 1);
  PickFromPopup("Zoom 1:1");
  check("vertical, Zoom 1:1");
}

// The hyperlink label: a bold navy font, and while the mouse is over it a
// bold, underlined blue one.
TEST_F(QuartilexTest, HyperlinkLabelIsBoldNavyAndActiveBoldUnderlinedBlue) {
  TUrlLab *u = F->UrlLab1;
  EXPECT_EQ(u->Font()->Color(), clNavy);
  EXPECT_EQ(u->Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(u->FontActive()->Color(), clBlue);
  EXPECT_EQ(u->FontActive()->Style(), (TFontStyles{fsBold, fsUnderline}));
  EXPECT_GT(CountPixels(u, clNavy), 20);
  EXPECT_EQ(CountPixels(u, clBlack), 0);
}

// Every caption shows whole in the desktop's smoothed font.
TEST_F(QuartilexTest, CaptionsFitTheirControls) {
  EXPECT_EQ(demo_testing::ClippedCaptions(F), std::vector<std::string>());
}

} // namespace
} // namespace zyr::quartilex
