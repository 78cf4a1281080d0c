#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_marksel.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// With the default size (236 x 178) and grid (8 x 6) the places are 29
// pixels apart, the first at (14, 14); mark k of the shown ones lies at
// place k.
constexpr int32_t kDist = 29, kMargin = 14;
TPoint place(int32_t k) { return TPoint(kMargin + kDist * (k % 8), kMargin + kDist * (k / 8)); }

struct MarkSelFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TMarkSel *Sel = nullptr;
  std::vector<int32_t> Clicked;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 220);
    Sel = new TMarkSel(Form.get());
    Sel->SetParent(Form.get());
    Sel->SetLeft(10);
    Sel->SetTop(10);
    Sel->OnMarkClick = [this](TObject *Sender, int32_t, int32_t, int32_t Mark) {
      EXPECT_EQ(Sender, Sel);
      Clicked.push_back(Mark);
    };
    ShowAndActivate(Form.get());
    FlushPaint(Sel);
  }
  TColor Px(int32_t X, int32_t Y) { return ControlPixel(Sel, X, Y); }
  // Pixels of Color in the 11 x 11 square around the symbol of place k.
  int CountAround(int32_t k, TColor Color) {
    const TPoint p = place(k);
    int n = 0;
    for (int y = p.Y - 3; y <= p.Y + 7; ++y)
      for (int x = p.X - 3; x <= p.X + 7; ++x)
        n += Px(x, y) == Color;
    return n;
  }
  void Click(int32_t X, int32_t Y) {
    SendClick(Sel, X, Y);
    FlushPaint(Sel);
  }
};

TEST_F(MarkSelFixture, PropertiesIgnoreValuesOutsideTheirRanges) {
  EXPECT_EQ(Sel->Width(), 236);
  EXPECT_EQ(Sel->Height(), 178);
  for (int32_t bad : {0, 52, -1}) {
    Sel->SetNrOfColumns(bad);
    Sel->SetNrOfRows(bad);
  }
  EXPECT_EQ(Sel->NrOfColumns(), 8);
  EXPECT_EQ(Sel->NrOfRows(), 6);
  Sel->SetNrOfColumns(51);
  EXPECT_EQ(Sel->NrOfColumns(), 51);
  EXPECT_EQ(Sel->Selected(), -1);
  Sel->SetSelected(51);
  Sel->SetSelected(52);
  Sel->SetSelected(-2);
  EXPECT_EQ(Sel->Selected(), 51);
  Sel->SetSelected(-1);
  EXPECT_EQ(Sel->Selected(), -1);

  Sel->SetMarkVisible(0, false);
  EXPECT_TRUE(Sel->MarkVisible(0));
  Sel->SetMarkVisible(7, false);
  EXPECT_FALSE(Sel->MarkVisible(7));
  Sel->SetMarkVisible(52, false);
  EXPECT_TRUE(Sel->MarkVisible(99));
  EXPECT_TRUE(Sel->MarkVisible(-1));
  Sel->ShowAllMarks();
  EXPECT_TRUE(Sel->MarkVisible(7));
}

TEST_F(MarkSelFixture, ClicksSelectTheNearestReachableMark) {
  const struct {
    int32_t X, Y, Mark;
  } cases[] = {
      {place(9).X, place(9).Y, 9},
      {60, 24, 2}, // between places 1, 2, 9 and 10, nearest to 2
      {0, 0, 0},
      {235, 0, 7},
      {235, 177, 47},
      // Below the last visible row the next places (marks 48..51) lie
      // outside the control: the last row's marks are picked instead.
      {place(0).X, 177, 40},
      {place(3).X, 177, 43},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    Clicked.clear();
    Click(c.X, c.Y);
    EXPECT_EQ(Sel->Selected(), c.Mark);
    EXPECT_EQ(Clicked, std::vector<int32_t>{c.Mark});
  }
}

TEST_F(MarkSelFixture, ReleaseAtMinusOneIsIgnored) {
  Sel->SetSelected(5);
  SendMouseUp(Sel, mbLeft, {}, -1, -1);
  EXPECT_EQ(Sel->Selected(), 5);
  EXPECT_TRUE(Clicked.empty());
  SendMouseUp(Sel, mbLeft, {}, -1, 0); // only both -1 are ignored
  EXPECT_EQ(Sel->Selected(), 0);
  SendMouseUp(Sel, mbRight, {}, place(9).X, place(9).Y); // the left button only
  EXPECT_EQ(Sel->Selected(), 0);
}

TEST_F(MarkSelFixture, EqualDistancesPickTheLowerIndex) {
  // 244 x 184: places 30 apart from (15, 15).
  Sel->SetBounds(10, 10, 244, 184);
  FlushPaint(Sel);
  for (const auto &c : std::vector<std::pair<TPoint, int32_t>>{
           {{30, 15}, 0}, {{60, 15}, 1}, {{15, 30}, 0}, {{60, 60}, 9}}) {
    Click(c.first.X, c.first.Y);
    EXPECT_EQ(Sel->Selected(), c.second) << c.first.X << "," << c.first.Y;
  }
}

TEST_F(MarkSelFixture, HiddenMarksMoveTheLaterOnesUp) {
  Sel->SetMarkVisible(1, false);
  Sel->SetMarkVisible(3, false);
  FlushPaint(Sel);
  const struct {
    int32_t Place, Mark;
  } cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {45, 47}, {46, 48}, {47, 49}};
  for (const auto &c : cases) {
    Click(place(c.Place).X, place(c.Place).Y);
    EXPECT_EQ(Sel->Selected(), c.Mark) << "place " << c.Place;
  }
  // Only the grid's places are reachable: marks 50 and 51 are not.
  Click(place(0).X, 177);
  EXPECT_EQ(Sel->Selected(), 42);

  Sel->HideAllMarks();
  FlushPaint(Sel);
  for (const TPoint &p : {TPoint(0, 0), place(9), TPoint(235, 177), TPoint(120, 170)}) {
    Click(p.X, p.Y);
    EXPECT_EQ(Sel->Selected(), 0) << p.X << "," << p.Y;
  }
  // Only the cross of mark 0 is drawn, selected.
  Sel->Repaint();
  FlushPaint(Sel);
  EXPECT_EQ(Px(10, 10), 0x800000);
  EXPECT_EQ(CountAround(1, clBlack), 0);
  EXPECT_EQ(CountAround(9, clBlack), 0);
}

TEST_F(MarkSelFixture, DoubleClickPicksAndFiresItsOwnEvent) {
  std::vector<int32_t> dbl;
  Sel->OnMarkDblClick = [&](TObject *, int32_t X, int32_t Y, int32_t Mark) {
    EXPECT_EQ(X, place(12).X);
    EXPECT_EQ(Y, place(12).Y);
    dbl.push_back(Mark);
  };
  SendDblClick(Sel, place(12).X, place(12).Y);
  EXPECT_EQ(dbl, std::vector<int32_t>{12});
  EXPECT_EQ(Sel->Selected(), 12);
}

TEST_F(MarkSelFixture, SelectionRectangleAndSymbolInTheSelectionColours) {
  const TColor bg = ColorToRGB(clBtnFace);
  Sel->SetSelected(9);
  FlushPaint(Sel);
  // The rectangle covers (32, 32) .. (59, 59): navy outline, white inside.
  for (const TPoint &p : {TPoint(32, 40), TPoint(59, 40), TPoint(40, 32), TPoint(40, 59)})
    EXPECT_EQ(Px(p.X, p.Y), 0x800000) << p.X << "," << p.Y;
  EXPECT_EQ(Px(34, 34), clWhite);
  EXPECT_EQ(Px(31, 40), bg);
  EXPECT_EQ(Px(60, 40), bg);
  EXPECT_GT(CountAround(9, 0x800000), 4);
  EXPECT_EQ(CountAround(9, clBlack), 0);
  // Other marks: black on the background, no rectangle.
  EXPECT_GT(CountAround(10, clBlack), 4);
  EXPECT_EQ(Px(place(10).X - 10, place(10).Y - 10), bg);
  // The engraved frame: grey outer line, white inner line.
  EXPECT_EQ(Px(0, 80), 0x808080);
  EXPECT_EQ(Px(1, 80), clWhite);
}

TEST_F(MarkSelFixture, HoverEmphasisesTheMarkAndRestoresThePreviousOne) {
  const TColor bg = ColorToRGB(clBtnFace);
  Sel->SetSelected(9);
  FlushPaint(Sel);
  int paints = 0;
  Sel->OnPaint = [&](TObject *) { ++paints; };
  // Place 10 is (72, 43): its emphasis covers (62, 33) .. (87, 58).
  SendMouseMove(Sel, {}, 73, 44);
  EXPECT_EQ(Px(62, 33), clRed);
  EXPECT_EQ(Px(87, 58), clRed);
  EXPECT_EQ(Px(61, 40), bg);
  EXPECT_EQ(Px(88, 40), bg);
  EXPECT_GT(CountAround(10, clWhite), 4);
  EXPECT_EQ(CountAround(10, clBlack), 0);
  // Onto the selected mark: place 10 is restored, 9 emphasised.
  SendMouseMove(Sel, {}, 44, 44);
  EXPECT_EQ(Px(62, 33), bg);
  EXPECT_EQ(CountAround(10, clRed), 0);
  EXPECT_GT(CountAround(10, clBlack), 4);
  EXPECT_EQ(Px(34, 34), clRed);
  // And off again: the selection comes back as painted.
  SendMouseMove(Sel, {}, place(20).X, place(20).Y);
  EXPECT_EQ(Px(32, 40), 0x800000);
  EXPECT_EQ(Px(34, 34), clWhite);
  EXPECT_GT(CountAround(9, 0x800000), 4);
  EXPECT_EQ(paints, 0); // emphasis is drawn without painting
  WriteSnapshot(Form.get(), "marksel_hover", 3);
  // The next paint replaces the emphasis.
  Sel->Repaint();
  FlushPaint(Sel);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(CountAround(20, clRed), 0);
}

TEST_F(MarkSelFixture, DisabledPaintsInGreysAndKeepsTheSelection) {
  Sel->SetSelected(9);
  Sel->SetEnabled(false);
  FlushPaint(Sel);
  EXPECT_EQ(Sel->Selected(), 9);
  EXPECT_EQ(Px(30, 30), 0xC0C0C0);
  EXPECT_EQ(Px(32, 40), 0x808080);
  EXPECT_EQ(Px(34, 34), 0xDEDEDE);
  EXPECT_GT(CountAround(10, 0x808080), 4);
  EXPECT_EQ(CountAround(10, clBlack), 0);
  WriteSnapshot(Form.get(), "marksel_disabled");
  Sel->SetEnabled(true);
  FlushPaint(Sel);
  EXPECT_EQ(Px(34, 34), clWhite);
}

TEST_F(MarkSelFixture, MarkZeroIsACrossOverItsPlaceOrASinglePixel) {
  // Lines (4, 4)-(30, 30) and (4, 29)-(30, 3), end points left out.
  for (const TPoint &p : {TPoint(4, 4), TPoint(10, 10), TPoint(29, 29), TPoint(4, 29),
                          TPoint(10, 23), TPoint(29, 4)})
    EXPECT_EQ(Px(p.X, p.Y), clBlack) << p.X << "," << p.Y;
  EXPECT_NE(Px(30, 30), clBlack);
  Sel->SetShowZeroAsCross(false);
  FlushPaint(Sel);
  EXPECT_EQ(Px(10, 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(Px(16, 16), clBlack); // the pixel at its place (14 + 2, 14 + 2)
  WriteSnapshot(Form.get(), "marksel_plain");
}

} // namespace
