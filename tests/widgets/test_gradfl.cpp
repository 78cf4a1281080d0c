/*
 * Tests the gradient fill control on a fresh form. They cover its defaults, the clamping of the
 * band count, band colours and borders computed with MulDiv, colour flipping, grid lines, the
 * frame, drawing into a caller's bitmap, OnPaint, and a snapshot of four looks. Each check reads
 * pixels through ControlPixel, so expected positions rely on the default 121 by 121 size unless a
 * test sets its own bounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_gradfl.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// The form is owned by the unique_ptr; Fill is a raw pointer to a control created with the form as
// its owner and parent.
struct GradFillFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TGradFill *Fill = nullptr;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 300);
    Fill = new TGradFill(Form.get());
    Fill->SetParent(Form.get());
    Fill->SetLeft(10);
    Fill->SetTop(10);
  }

  // The colour in the middle of band k of N along the fill direction.
  TColor bandColor(int32_t k, int32_t N, bool Horiz) {
    // Horizontal types stack bands down the height and vertical types stack them across the width,
    // so the band count divides that side.
    const int32_t size = Horiz ? Fill->Height() : Fill->Width();
    // Sampling the middle of the band keeps away from border rows. For example, k 1 of N 4 on 121
    // pixels gives MulDiv 30 and 61, so pos is (30 + 61) / 2 = 45.
    const int32_t pos = (MulDiv(k, size, N) + MulDiv(k + 1, size, N)) / 2;
    return Horiz ? ControlPixel(Fill, Fill->Width() / 2, pos)
                 : ControlPixel(Fill, pos, Fill->Height() / 2);
  }
};

TEST_F(GradFillFixture, Defaults) {
  EXPECT_EQ(Fill->Width(), 121);
  EXPECT_EQ(Fill->Height(), 121);
  EXPECT_EQ(Fill->NrColors(), 16);
  EXPECT_EQ(Fill->FillType(), gtHoriz);
  EXPECT_EQ(Fill->ColorFirst(), 0x000080);
  EXPECT_EQ(Fill->ColorLast(), 0x00FFFF);
  EXPECT_FALSE(Fill->ColorFlipped());
  EXPECT_EQ(Fill->FrameStyle(), fsNone);
  EXPECT_EQ(Fill->GridMode(), gmNone);
  EXPECT_EQ(Fill->GridColor(), 0x800000);
}

TEST_F(GradFillFixture, NrColorsClamped) {
  const struct {
    int32_t In, Stored;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {255, 255}, {256, 255}, {1000, 255}, {7, 7}};
  for (const auto &c : cases) {
    Fill->SetNrColors(c.In);
    EXPECT_EQ(Fill->NrColors(), c.Stored) << c.In;
  }
}

TEST_F(GradFillFixture, OneBandIsColorFirstForEveryType) {
  Fill->SetColorFirst(0x204060);
  Fill->SetColorLast(0xF0E0D0);
  Fill->SetNrColors(1);
  for (TGradType t : {gtHoriz, gtVert, gtMidBandHoriz, gtMidBandVert}) {
    Fill->SetFillType(t);
    // Points 0, 60 and 120 on both diagonals reach the corners, the centre and the last row and
    // column, so a single band must fill the whole control.
    for (int32_t p : {0, 60, 120}) {
      EXPECT_EQ(ControlPixel(Fill, p, p), 0x204060) << int(t) << " at " << p;
      EXPECT_EQ(ControlPixel(Fill, 120 - p, p), 0x204060) << int(t) << " at " << p;
    }
  }
}

// Colours are RGB bytes: first (R 0, G 0, B 0), last (R 200, G 100, B 40).
TEST_F(GradFillFixture, BandColoursTable) {
  const TColor first = RGB(0, 0, 0), last = RGB(200, 100, 40);
  const TColor half = RGB(100, 50, 20);
  const struct {
    TGradType Type;
    int32_t N;
    std::vector<TColor> Bands;
  } cases[] = {
      {gtMidBandHoriz, 3, {first, last, first}},
      {gtMidBandVert, 3, {first, last, first}},
      {gtMidBandHoriz, 4, {first, half, last, first}},
      {gtMidBandVert, 4, {first, half, last, first}},
      // One step short of the last colour: 3/4 of the way.
      {gtHoriz, 4, {first, RGB(50, 25, 10), half, RGB(150, 75, 30)}},
      {gtVert, 4, {first, RGB(50, 25, 10), half, RGB(150, 75, 30)}},
      // MulDiv rounds halves away from zero: 100/3 = 33.3, 200/3 = 66.7.
      {gtHoriz, 3, {first, RGB(67, 33, 13), RGB(133, 67, 27)}},
      {gtMidBandHoriz, 5, {first, half, last, half, first}},
  };
  Fill->SetColorFirst(first);
  Fill->SetColorLast(last);
  for (const auto &c : cases) {
    Fill->SetFillType(c.Type);
    Fill->SetNrColors(c.N);
    // The mid-band types follow the same direction rule as the plain ones when choosing which side
    // bandColor divides.
    const bool horiz = c.Type == gtHoriz || c.Type == gtMidBandHoriz;
    for (int32_t k = 0; k < c.N; ++k)
      EXPECT_EQ(bandColor(k, c.N, horiz), c.Bands[size_t(k)])
          << "type " << int(c.Type) << " N " << c.N << " band " << k;
  }
}

TEST_F(GradFillFixture, BandBordersFollowMulDiv) {
  // 121 rows in 4 bands: 0..29, 30..60, 61..90, 91..120.
  Fill->SetColorFirst(RGB(0, 0, 0));
  // Band k is k * 200 / 4 = 50k, so the last band is 150 and not 200, the same one-step-short rule
  // as the table above.
  Fill->SetColorLast(RGB(200, 0, 0));
  Fill->SetNrColors(4);
  const struct {
    int32_t Y;
    TColor Color;
  } rows[] = {{29, RGB(0, 0, 0)},   {30, RGB(50, 0, 0)},  {60, RGB(50, 0, 0)},
              {61, RGB(100, 0, 0)}, {90, RGB(100, 0, 0)}, {91, RGB(150, 0, 0)},
              {120, RGB(150, 0, 0)}};
  // The borders are MulDiv(1, 121, 4) = 30, MulDiv(2, 121, 4) = 61 (60.5 rounded up) and MulDiv(3,
  // 121, 4) = 91, so each pair of rows checks both sides of a border.
  for (const auto &r : rows)
    EXPECT_EQ(ControlPixel(Fill, 5, r.Y), r.Color) << r.Y;
}

TEST_F(GradFillFixture, FlipKeepsTheStoredColours) {
  Fill->SetColorFirst(0x111111);
  Fill->SetColorLast(0x222222);
  // Flipping swaps what the accessors report without any new colour being set.
  Fill->SetColorFlipped(true);
  EXPECT_EQ(Fill->ColorFirst(), 0x222222);
  EXPECT_EQ(Fill->ColorLast(), 0x111111);
  EXPECT_EQ(ControlPixel(Fill, 60, 1), 0x222222);
  Fill->SetColorFlipped(false);
  EXPECT_EQ(Fill->ColorFirst(), 0x111111);
  EXPECT_EQ(Fill->ColorLast(), 0x222222);

  // Set while flipped: the first colour in effect is the stored last one.
  Fill->SetColorFlipped(true);
  Fill->SetColorFirst(0x333333);
  EXPECT_EQ(Fill->ColorFirst(), 0x333333);
  // While flipped, this write goes to the slot that reads back as ColorFirst once unflipped, so
  // 0x444444 becomes the first colour.
  Fill->SetColorLast(0x444444);
  Fill->SetColorFlipped(false);
  EXPECT_EQ(Fill->ColorFirst(), 0x444444);
  EXPECT_EQ(Fill->ColorLast(), 0x333333);
  EXPECT_EQ(ControlPixel(Fill, 60, 1), 0x444444);
}

TEST_F(GradFillFixture, BandsThinnerThanAPixelDrawNothing) {
  Fill->SetBounds(10, 10, 40, 3);
  Fill->SetColorFirst(RGB(0, 0, 0));
  Fill->SetColorLast(RGB(250, 0, 0));
  Fill->SetNrColors(5);
  // Rows: band k covers MulDiv(k, 3, 5) .. MulDiv(k + 1, 3, 5) - 1:
  // bands 0 (0..0), 1 (1..0, empty), 2 (1..1), 3 (2..1, empty), 4 (2..2).
  EXPECT_EQ(ControlPixel(Fill, 20, 0), RGB(0, 0, 0));
  // Band colours are k * 250 / 5 = 50k, so the visible rows show bands 0, 2 and 4 as 0, 100 and
  // 200 red, and the empty bands 1 and 3 leave no trace.
  EXPECT_EQ(ControlPixel(Fill, 20, 1), RGB(100, 0, 0));
  EXPECT_EQ(ControlPixel(Fill, 20, 2), RGB(200, 0, 0));
}

TEST_F(GradFillFixture, GridLinesOnBandBordersAndEqualDivisions) {
  Fill->SetColorFirst(0xFFFFFF);
  Fill->SetColorLast(0xFFFFFF);
  Fill->SetGridColor(0x0000FF);
  Fill->SetNrColors(4);
  // 121 pixels in 4 parts: borders at 30, 61, 91.
  const int32_t lines[] = {30, 61, 91};
  const struct {
    TGridMode Mode;
    bool Horiz, Vert;
  } cases[] = {
      {gmNone, false, false}, {gmHoriz, true, false}, {gmVert, false, true}, {gmBoth, true, true}};
  for (TGradType t : {gtHoriz, gtVert}) {
    Fill->SetFillType(t);
    for (const auto &c : cases) {
      Fill->SetGridMode(c.Mode);
      for (int32_t p : lines) {
        EXPECT_EQ(ControlPixel(Fill, 5, p) == 0x0000FF, c.Horiz) << int(c.Mode) << " y " << p;
        EXPECT_EQ(ControlPixel(Fill, p, 5) == 0x0000FF, c.Vert) << int(c.Mode) << " x " << p;
        // The pixels next to a line stay white, so each grid line is exactly one pixel wide.
        EXPECT_EQ(ControlPixel(Fill, 5, p - 1), 0xFFFFFF);
        EXPECT_EQ(ControlPixel(Fill, p + 1, 5), 0xFFFFFF);
      }
      // No line on the outer edges.
      EXPECT_EQ(ControlPixel(Fill, 5, 0), 0xFFFFFF);
      EXPECT_EQ(ControlPixel(Fill, 0, 5), 0xFFFFFF);
    }
  }
}

TEST_F(GradFillFixture, FrameDrawnOverGridAndBands) {
  Fill->SetColorFirst(0x00FF00);
  Fill->SetColorLast(0x00FF00);
  Fill->SetGridMode(gmBoth);
  Fill->SetFrameStyle(fsSimple);
  Fill->SetNrColors(2);
  // fsSimple: the outline in the fifth colour (black) on the control's edge.
  EXPECT_EQ(ControlPixel(Fill, 0, 60), 0x000000);
  EXPECT_EQ(ControlPixel(Fill, 120, 60), 0x000000);
  EXPECT_EQ(ControlPixel(Fill, 60, 0), 0x000000);
  EXPECT_EQ(ControlPixel(Fill, 20, 20), 0x00FF00);
  // The grid colour is never set here, so the default 0x800000 shows; 61 is MulDiv(1, 121, 2),
  // with 60.5 rounded up.
  EXPECT_EQ(ControlPixel(Fill, 61, 20), 0x800000); // the grid line between the two bands
}

TEST_F(GradFillFixture, DrawGradientIntoCallersBitmapAndOnPaint) {
  int paints = 0;
  Fill->OnPaint = [&](TObject *Sender) {
    EXPECT_EQ(Sender, Fill);
    ++paints;
  };
  Fill->SetColorFirst(RGB(10, 20, 30));
  Fill->SetNrColors(3);
  FlushPaint(Fill);
  EXPECT_GE(paints, 1);

  // The bitmap matches the control's default size, so the pixel at (60, 10) falls in the first
  // band.
  TBitmap bmp(121, 121);
  Fill->DrawGradient(&bmp);
  EXPECT_EQ(bmp.Canvas()->Pixels(60, 10), RGB(10, 20, 30));
  // A null bitmap is only required to return without effect.
  Fill->DrawGradient(nullptr); // nothing happens
}

TEST_F(GradFillFixture, Snapshot) {
  Form->SetBounds(0, 0, 540, 150);
  const struct {
    TGradType Type;
    TGridMode Grid;
    TFrameStyle Frame;
    int32_t N;
    bool Flip;
  } looks[] = {{gtHoriz, gmNone, fsNone, 16, false},
               {gtVert, gmNone, fsRaised, 16, false},
               {gtMidBandHoriz, gmVert, fsLowered, 9, false},
               {gtMidBandVert, gmBoth, fsEmbossed, 12, true}};
  // The fixture's fill is removed so the snapshot shows only the four controls built below, and it
  // is set to null afterwards so nothing touches the freed pointer.
  delete Fill;
  int32_t x = 5;
  for (const auto &l : looks) {
    auto *g = new TGradFill(Form.get());
    g->SetParent(Form.get());
    g->SetLeft(x);
    g->SetTop(10);
    g->SetFillType(l.Type);
    g->SetGridMode(l.Grid);
    g->SetFrameStyle(l.Frame);
    g->SetNrColors(l.N);
    g->SetColorFlipped(l.Flip);
    // The step of 131 is the 121-pixel width plus a 10-pixel gap, so the last control ends at 5 +
    // 3 * 131 + 121 = 519, inside the 540-wide form.
    x += 131;
  }
  Fill = nullptr;
  EXPECT_FALSE(WriteSnapshot(Form.get(), "gradfill").empty());
}

} // namespace
