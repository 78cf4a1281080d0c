/*
 * Tests the canvas drawing layer. A fixture gives each test a 20 by 16 bitmap that is cleared
 * before the test runs. The tests draw through its canvas and then count or locate pixels with
 * CountColor, InkBounds and Picture from the shared helpers. They cover line end-point rules,
 * shape bounds, pen modes and dash patterns, clipping and origins, text placement, block copies
 * and stretches, flood fill, colours, fonts and tool assignment. Table-driven tests loop over
 * their cases and tag failures with SCOPED_TRACE. Tests that need another size call SetSize or
 * build their own bitmaps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ZYP_Graphics.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;
using namespace zyr::testing_graphics;

namespace {

// c is taken once from the bitmap, and later tests keep drawing through that same pointer after
// SetSize, so the canvas must follow its bitmap.
struct CanvasTest : ::testing::Test {
  TBitmap bmp{20, 16};
  TCanvas *c = bmp.Canvas();
  // Every test starts from the background Clear gives, which the assertions compare against
  // clWhite.
  void SetUp() override { Clear(bmp); }
};

} // namespace

TEST_F(CanvasTest, LineToLeavesOutItsEndPointAndKeepsThePenPosition) {
  c->MoveTo(0, 3);
  c->LineTo(9, 3);
  // From (0, 3) to (9, 3) the pixels x = 0..8 are drawn: nine pixels, with x = 9 left white.
  EXPECT_EQ(CountColor(bmp, clBlack), 9);
  EXPECT_EQ(c->Pixels(8, 3), clBlack);
  EXPECT_EQ(c->Pixels(9, 3), clWhite);
  EXPECT_EQ(c->PenPos(), TPoint(9, 3));
  // The next segment starts where the last ended: the corner is drawn once.
  c->LineTo(9, 10);
  // The second segment adds (9, 3)..(9, 9), seven pixels, so 9 + 7 = 16 in all.
  EXPECT_EQ(CountColor(bmp, clBlack), 16);
  EXPECT_EQ(c->Pixels(9, 3), clBlack);
  EXPECT_EQ(c->Pixels(9, 10), clWhite);
  // Diagonal: end point left out as well.
  Clear(bmp);
  c->MoveTo(2, 2);
  c->LineTo(7, 7);
  // Five diagonal steps give (2, 2) through (6, 6).
  EXPECT_EQ(CountColor(bmp, clBlack), 5);
  EXPECT_EQ(c->Pixels(6, 6), clBlack);
  EXPECT_EQ(c->Pixels(7, 7), clWhite);
}

TEST_F(CanvasTest, PolylineConnectsThePointsWithoutTheLastOne) {
  const TPoint pts[] = {{1, 1}, {6, 1}, {6, 5}};
  c->MoveTo(15, 15);
  c->Polyline(pts, 3);
  // The segment (1, 1)-(6, 1) gives 5 pixels and (6, 1)-(6, 5) gives 4, so 9 in all; the last
  // point itself stays white.
  EXPECT_EQ(CountColor(bmp, clBlack), 9);
  EXPECT_EQ(c->Pixels(6, 5), clWhite);
  // Polyline does not move the pen, which stays where MoveTo put it.
  EXPECT_EQ(c->PenPos(), TPoint(15, 15));
}

// Corners at int's ends: the shape covers the bitmap and no difference of
// coordinates leaves int's range (the sanitizer build checks the latter).
TEST_F(CanvasTest, ShapesWithCornersAtIntsEndsCoverTheBitmap) {
  // Right minus Left does not fit in int here, so Width is expected to saturate: INT32_MAX for
  // this rectangle and INT32_MIN for the reversed one next.
  EXPECT_EQ(TRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX).Width(), INT32_MAX);
  EXPECT_EQ(TRect(INT32_MAX, 0, INT32_MIN, 0).Width(), INT32_MIN);
  EXPECT_EQ(TRect(-3, -4, 5, 7).Height(), 11);
  c->Pen()->SetStyle(psClear);
  c->Brush()->SetColor(clRed);
  // Corners given in reverse order at both extremes still fill all 320 pixels when no pen is
  // drawn.
  c->Rectangle(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
  EXPECT_EQ(CountColor(bmp, clRed), 20 * 16);
  Clear(bmp);
  // A rectangle lying wholly left of the bitmap paints nothing.
  c->Rectangle(INT32_MIN, 3, INT32_MIN + 5, 9);
  EXPECT_EQ(CountColor(bmp, clRed), 0);
  c->Pen()->SetStyle(psSolid);
  // A pen of width INT32_MAX on a short line must still draw without overflowing and reach (10,
  // 10).
  c->Pen()->SetWidth(INT32_MAX);
  c->MoveTo(0, 0);
  c->LineTo(5, 5);
  EXPECT_EQ(c->Pixels(10, 10), clBlack);
}

TEST_F(CanvasTest, RectangleHasPenOutlineAndBrushInside) {
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetColor(clRed);
  c->Rectangle(2, 2, 7, 7);
  // The outline is the 5 by 5 ring from (2, 2) to (6, 6): 16 pixels, with 3 by 3 = 9 brush pixels
  // inside; InkBounds is right- and bottom-exclusive.
  EXPECT_EQ(CountColor(bmp, clBlack), 16);
  EXPECT_EQ(CountColor(bmp, clRed), 9);
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(2, 2, 7, 7));
  // Without a pen the fill is one pixel smaller to the right and bottom.
  Clear(bmp);
  c->Pen()->SetStyle(psClear);
  c->Rectangle(2, 2, 7, 7);
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(2, 2, 6, 6));
  // A clear brush leaves the inside alone.
  Clear(bmp);
  c->Pen()->SetStyle(psSolid);
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(2, 2, 7, 7);
  EXPECT_EQ(CountColor(bmp, clBlack), 16);
  // Only the 16 outline pixels change; the other 304 stay white.
  EXPECT_EQ(CountColor(bmp, clWhite), 20 * 16 - 16);
}

TEST_F(CanvasTest, ShapesStayInsideTheirBounds) {
  struct Case {
    const char *name;
    std::function<void(TCanvas *)> draw;
    bool touchesAllEdges;
  };
  const TPoint tri[] = {{3, 2}, {14, 6}, {5, 12}};
  // When touchesAllEdges is set, the ink must fill the bounds exactly; otherwise it only has to
  // lie within them.
  const Case cases[] = {
      {"FillRect", [](TCanvas *k) { k->FillRect(TRect(3, 2, 15, 13)); }, true},
      {"FrameRect", [](TCanvas *k) { k->FrameRect(TRect(3, 2, 15, 13)); }, true},
      {"Ellipse", [](TCanvas *k) { k->Ellipse(3, 2, 15, 13); }, true},
      {"RoundRect", [](TCanvas *k) { k->RoundRect(3, 2, 15, 13, 5, 5); }, true},
      {"Pie", [](TCanvas *k) { k->Pie(3, 2, 15, 13, 15, 7, 9, 2); }, false},
      {"Chord", [](TCanvas *k) { k->Chord(3, 2, 15, 13, 15, 7, 3, 7); }, false},
      {"Arc", [](TCanvas *k) { k->Arc(3, 2, 15, 13, 15, 7, 15, 7); }, true},
      {"Polygon", [&tri](TCanvas *k) { k->Polygon(tri, 3); }, false},
  };
  for (const Case &cs : cases) {
    SCOPED_TRACE(cs.name);
    Clear(bmp);
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlue);
    cs.draw(c);
    const TRect ink = InkBounds(bmp, clWhite);
    EXPECT_FALSE(ink.IsEmpty());
    // The triangle's vertices reach x = 14 and y = 12, so its ink bounds are exactly (3, 2, 15,
    // 13): the polygon includes its right and bottom vertices.
    if (std::string(cs.name) == "Polygon")
      EXPECT_EQ(ink, TRect(3, 2, 15, 13));
    else if (cs.touchesAllEdges)
      EXPECT_EQ(ink, TRect(3, 2, 15, 13));
    else
      EXPECT_TRUE(ink.Left >= 3 && ink.Top >= 2 && ink.Right <= 15 && ink.Bottom <= 13);
  }
}

TEST_F(CanvasTest, ArcRunsCounterClockwiseFromTheFirstRadialPoint) {
  // From the right (3 o'clock) to the top (12 o'clock): the upper right
  // quarter only.
  c->Arc(2, 2, 18, 14, 18, 8, 10, 0);
  const TRect ink = InkBounds(bmp, clWhite);
  // The upper right quarter stays at or right of the centre column and at or above row 8.
  EXPECT_GE(ink.Left, 9);
  EXPECT_LE(ink.Bottom, 9);
  // The other way round: three quarters, reaching the left and bottom.
  Clear(bmp);
  c->Arc(2, 2, 18, 14, 10, 0, 18, 8);
  const TRect ink2 = InkBounds(bmp, clWhite);
  // The three-quarter arc reaches the left side x = 2 and the exclusive bottom 14.
  EXPECT_EQ(ink2.Left, 2);
  EXPECT_EQ(ink2.Bottom, 14);
}

TEST_F(CanvasTest, PenModesCombineWithTheDestination) {
  struct Case {
    TPenMode mode;
    TColor expected; // pen $00F0F0 (yellowish) over destination $0F0FFF
  };
  // Worked examples: pen ^ dst = 0x0FFF0F and pen & dst = 0x0000F0; masking with 0xFFFFFF drops
  // the high byte that ~ sets.
  const TColor pen = 0x00F0F0, dst = 0x0F0FFF;
  const Case cases[] = {
      {pmCopy, pen},
      {pmXor, pen ^ dst},
      {pmNotXor, ~(pen ^ dst) & 0xFFFFFF},
      {pmMerge, pen | dst},
      {pmMask, pen & dst},
      {pmNot, ~dst & 0xFFFFFF},
      {pmNotCopy, ~pen & 0xFFFFFF},
      {pmMaskPenNot, pen & ~dst & 0xFFFFFF},
      {pmBlack, clBlack},
      {pmWhite, clWhite},
      {pmNop, dst},
  };
  for (const Case &cs : cases) {
    SCOPED_TRACE(int(cs.mode));
    Clear(bmp, dst);
    c->Pen()->SetColor(pen);
    c->Pen()->SetMode(cs.mode);
    c->MoveTo(0, 5);
    c->LineTo(10, 5);
    // (4, 5) lies on the line, while the row below must keep the destination.
    EXPECT_EQ(c->Pixels(4, 5), cs.expected);
    EXPECT_EQ(c->Pixels(4, 6), dst);
  }
}

TEST_F(CanvasTest, XorLineDrawnTwiceRestoresTheImage) {
  c->Brush()->SetColor(clTeal);
  c->Ellipse(0, 0, 20, 16);
  // The painter stays open until EndPaint, as a later test checks; it is closed here before the
  // copy is taken.
  bmp.Canvas()->EndPaint();
  TBitmap before;
  before.Assign(&bmp);
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);
  // Each line is drawn twice with white xor, so every pixel it touches is flipped twice and
  // returns to its first value.
  for (int round = 0; round < 2; ++round) {
    c->MoveTo(0, 0);
    c->LineTo(19, 13);
    c->MoveTo(0, 8);
    c->LineTo(19, 8);
  }
  EXPECT_EQ(CountColor(bmp, clTeal), CountColor(before, clTeal));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(c->Pixels(x, y), before.Canvas()->Pixels(x, y)) << x << "," << y;
}

TEST_F(CanvasTest, DashedPenUsesGdiLengthsAndFillsGapsWithASolidBrush) {
  c->Pen()->SetStyle(psDot);
  c->Brush()->SetColor(clYellow);
  c->MoveTo(0, 2);
  c->LineTo(12, 2);
  // Picture rows are 21 characters apart here, so 2 * 21 starts row 2; psDot gives 3 pixels on and
  // 3 off.
  EXPECT_EQ(Picture(bmp, clBlack).substr(2 * 21, 12), "###...###...");
  // The gaps x = 3..5 take the solid brush colour.
  for (int x = 3; x < 6; ++x)
    EXPECT_EQ(c->Pixels(x, 2), clYellow);
  // With a clear brush the gaps show what was there.
  c->Brush()->SetStyle(bsClear);
  c->MoveTo(0, 4);
  c->LineTo(12, 4);
  // With a clear brush, gap pixel x = 4 keeps its white, and x = 6 starts the next dot.
  EXPECT_EQ(c->Pixels(4, 4), clWhite);
  EXPECT_EQ(c->Pixels(6, 4), clBlack);
  // psDash: 18 on, 6 off.
  Clear(bmp);
  TBitmap wide(40, 4);
  Clear(wide);
  wide.Canvas()->Pen()->SetStyle(psDash);
  wide.Canvas()->MoveTo(0, 1);
  wide.Canvas()->LineTo(40, 1);
  // Row 1 starts at offset 41: 18 on, 6 off, then the next dash until x = 39.
  EXPECT_EQ(Picture(wide, clBlack).substr(41, 40), "##################......################");
}

TEST_F(CanvasTest, WidePenIsSolidAndThick) {
  c->Pen()->SetWidth(3);
  c->Pen()->SetStyle(psDash); // wide pens ignore the dash style
  c->MoveTo(4, 8);
  c->LineTo(14, 8);
  // Width 3 centred on row 8 covers rows 7..9; columns near the two ends are not checked.
  for (int x = 5; x < 13; ++x)
    for (int y = 7; y <= 9; ++y)
      EXPECT_EQ(c->Pixels(x, y), clBlack) << x << "," << y;
  EXPECT_EQ(c->Pixels(8, 6), clWhite);
  EXPECT_EQ(c->Pixels(8, 10), clWhite);
  // Inside frame keeps a wide outline inside the bounds.
  Clear(bmp);
  c->Pen()->SetStyle(psInsideFrame);
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(2, 2, 12, 12);
  // psInsideFrame keeps the width-3 outline within (2, 2, 12, 12), so x = 2..4 are inked and x = 5
  // is inside.
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(2, 2, 12, 12));
  EXPECT_EQ(c->Pixels(4, 6), clBlack);
  EXPECT_EQ(c->Pixels(5, 6), clWhite);
}

TEST_F(CanvasTest, PixelsReadAndWriteInsideTheImageOnly) {
  c->SetPixels(3, 4, clRed);
  EXPECT_EQ(c->Pixels(3, 4), clRed);
  c->SetPixels(3, 5, clBtnFace);
  // A system colour is stored as its resolved RGB value.
  EXPECT_EQ(c->Pixels(3, 5), ColorToRGB(clBtnFace));
  c->SetPixels(-1, 0, clRed);
  c->SetPixels(20, 0, clRed);
  // Writes outside the 20 by 16 image are ignored, so only (3, 4) is red.
  EXPECT_EQ(CountColor(bmp, clRed), 1);
  EXPECT_EQ(c->Pixels(-1, 0), CLR_INVALID);
  EXPECT_EQ(c->Pixels(0, 16), CLR_INVALID);
}

TEST_F(CanvasTest, ClipRectAndOriginLimitDrawing) {
  c->SetClipRect(TRect(5, 5, 10, 10));
  EXPECT_EQ(c->ClipRect(), TRect(5, 5, 10, 10));
  c->Brush()->SetColor(clGreen);
  c->FillRect(TRect(0, 0, 20, 16));
  c->SetPixels(2, 2, clRed);
  // The fill stops at the clip, and the write at (2, 2) outside the clip does nothing.
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(5, 5, 10, 10));
  // Reads outside the clip return CLR_INVALID as well.
  EXPECT_EQ(c->Pixels(2, 2), CLR_INVALID);
  c->ClearClipRect();
  Clear(bmp);
  // With origin (4, 3), canvas point (0, 0) lands at bitmap (4, 3); the origin is reset before
  // InkBounds reads.
  c->SetOrigin(4, 3);
  c->FillRect(TRect(0, 0, 2, 2));
  c->SetOrigin(0, 0);
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(4, 3, 6, 5));
}

// Two canvases on one surface (a child control drawing into its parent's
// image): each keeps its own origin, clip and tools between calls.
TEST_F(CanvasTest, CanvasesSharingASurfaceKeepTheirOwnState) {
  TCanvas child;
  child.SetSurface(c->Surface());
  child.SetOrigin(10, 4);
  // The device clip is in surface coordinates, while ClipRect reports it in canvas coordinates:
  // (0, 0, 6, 6) after subtracting the origin (10, 4).
  child.SetDeviceClip(TRect(10, 4, 16, 10));
  child.Pen()->SetColor(clRed);
  c->Pen()->SetColor(clBlue);
  for (int i = 0; i < 2; ++i) {
    child.MoveTo(0, i);
    child.LineTo(20, i); // clipped to 6 pixels
    c->MoveTo(0, 12 + i);
    c->LineTo(20, 12 + i);
  }
  // The child's rows land at surface y = 4 and 5, six pixels each (12); the parent draws two full
  // 20-pixel rows at y = 12 and 13 (40).
  EXPECT_EQ(CountColor(bmp, clRed), 12);
  EXPECT_EQ(CountColor(bmp, clBlue), 40);
  EXPECT_EQ(c->Pixels(10, 4), clRed);
  EXPECT_EQ(child.Pixels(0, 0), clRed);
  EXPECT_EQ(child.ClipRect(), TRect(0, 0, 6, 6));
}

TEST_F(CanvasTest, CanvasFollowsItsBitmapThroughResizing) {
  c->Brush()->SetColor(clRed);
  c->FillRect(TRect(0, 0, 4, 4));
  // SetSize keeps the old pixels, and the new area reads white.
  bmp.SetSize(30, 30);
  EXPECT_EQ(c->Pixels(2, 2), clRed);
  EXPECT_EQ(c->Pixels(25, 25), clWhite);
  c->FillRect(TRect(26, 26, 28, 28));
  EXPECT_EQ(c->Pixels(27, 27), clRed);
  // 16 pixels from the first fill plus 4 from the second.
  EXPECT_EQ(CountColor(bmp, clRed), 20);
}

TEST_F(CanvasTest, PainterIsKeptOpenUntilEndPaint) {
  c->MoveTo(0, 0);
  c->LineTo(5, 0);
  // Drawing leaves the painter open and the surface marked dirty until EndPaint.
  EXPECT_TRUE(c->Surface()->Active());
  EXPECT_TRUE(c->Surface()->Dirty());
  c->EndPaint();
  EXPECT_FALSE(c->Surface()->Active());
  int fired = 0;
  c->Surface()->ClearDirty();
  c->Surface()->OnDirty = [&] { ++fired; };
  c->LineTo(5, 5);
  c->LineTo(0, 5);
  // OnDirty fires once for the two LineTo calls, not once per call.
  EXPECT_EQ(fired, 1);
  // The three segments give (0..4, 0), (5, 0..4) and (5..1, 5): 5 + 5 + 5 = 15.
  EXPECT_EQ(CountColor(bmp, clBlack), 15);
}

TEST(Canvas, WithoutTargetRefusesToDraw) {
  TCanvas k;
  // A canvas with no surface throws, whereas a zero-size bitmap's canvas simply draws nothing.
  EXPECT_THROW(k.LineTo(1, 1), EInvalidGraphicOperation);
  EXPECT_THROW(k.Pixels(0, 0), EInvalidGraphicOperation);
  // An empty bitmap's canvas draws nothing and fails nothing.
  TBitmap empty;
  empty.Canvas()->LineTo(5, 5);
  EXPECT_EQ(empty.Canvas()->Pixels(0, 0), CLR_INVALID);
}

TEST_F(CanvasTest, TextOutPutsTheTopLeftOfTheCellAtThePoint) {
  c->Font()->SetColor(clBlack);
  c->Brush()->SetColor(clYellow);
  // The cell size is measured first so the opaque background can be checked against it.
  const int w = c->TextWidth("Hg"), h = c->TextHeight("Hg");
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  c->TextOut(3, 2, "Hg");
  // The opaque cell covers exactly (3, 2) .. (3 + w, 2 + h).
  EXPECT_EQ(c->Pixels(3, 2), clYellow);
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(3, 2, 3 + w, 2 + h));
  // TextOut leaves the pen at the right end of the text on the same row.
  EXPECT_EQ(c->PenPos(), TPoint(3 + w, 2));
  // Transparent text: the background stays; the ink lies in the cell and
  // starts near its top left.
  Clear(bmp);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(3, 2, "Hg");
  EXPECT_EQ(CountColor(bmp, clYellow), 0);
  const TRect ink = InkBounds(bmp, clWhite);
  EXPECT_GE(ink.Left, 3);
  EXPECT_LE(ink.Left, 5);
  EXPECT_GE(ink.Top, 2);
  EXPECT_LE(ink.Top, 2 + h / 3);
  EXPECT_LE(ink.Right, 3 + w);
  EXPECT_LE(ink.Bottom, 2 + h);
  // The glyph ink covers less than the whole cell, so more than 320 - w * h pixels stay white.
  EXPECT_GT(CountColor(bmp, clWhite), 20 * 16 - w * h);
}

TEST_F(CanvasTest, TextAlignmentMovesTheReferencePoint) {
  bmp.SetSize(60, 40);
  Clear(bmp);
  c->Brush()->SetColor(clYellow);
  const int w = c->TextWidth("Ab"), h = c->TextHeight("Ab");
  // With TA_RIGHT | TA_BOTTOM the point is the cell's bottom-right corner, so the cell is (50 - w,
  // 30 - h)..(50, 30).
  c->SetTextAlign(TA_RIGHT | TA_BOTTOM);
  c->TextOut(50, 30, "Ab");
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(50 - w, 30 - h, 50, 30));
  Clear(bmp);
  c->SetTextAlign(TA_CENTER | TA_TOP);
  c->TextOut(30, 5, "Ab");
  // TA_CENTER puts the left edge at 30 - w / 2 with integer division.
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(30 - w / 2, 5, 30 - w / 2 + w, 5 + h));
}

TEST_F(CanvasTest, RotatedFontDrawsUpward) {
  bmp.SetSize(60, 80);
  Clear(bmp);
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetSize(12);
  // Orientation is given in tenths of a degree, so 900 means 90 degrees.
  c->Font()->SetOrientation(900);
  c->TextOut(20, 70, "HHHH");
  const TRect ink = InkBounds(bmp, clWhite);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GT(ink.Height(), ink.Width()); // runs along y
  EXPECT_LE(ink.Bottom, 71);            // from the point upwards
  EXPECT_GE(ink.Left, 19);              // the cell lies right of x
}

TEST_F(CanvasTest, TextRectClipsAndFills) {
  bmp.SetSize(60, 30);
  Clear(bmp);
  c->Brush()->SetColor(clAqua);
  // Eight W's are wider than the rectangle; the ink is clipped to it while its whole area is
  // filled.
  c->TextRect(TRect(5, 5, 15, 20), 5, 5, "WWWWWWWW");
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(5, 5, 15, 20));
  EXPECT_EQ(c->Pixels(5, 19), clAqua);
}

TEST_F(CanvasTest, TextExtentFollowsTheFont) {
  c->Font()->SetSize(8);
  const TSize small = c->TextExtent("Hello");
  c->Font()->SetSize(16);
  const TSize big = c->TextExtent("Hello");
  // Doubling the point size must grow both extents by more than half.
  EXPECT_GT(big.cx, small.cx * 3 / 2);
  EXPECT_GT(big.cy, small.cy * 3 / 2);
  EXPECT_EQ(c->TextWidth(""), 0);
}

TEST_F(CanvasTest, CopyRectCombinesByCopyMode) {
  TBitmap src(4, 4);
  Clear(src, 0x00FF0F);
  Clear(bmp, 0x0F0FF0);
  c->SetCopyMode(cmSrcAnd);
  c->CopyRect(TRect(2, 2, 6, 6), src.Canvas(), TRect(0, 0, 4, 4));
  // 0x00FF0F & 0x0F0FF0 = 0x000F00; (6, 6) lies outside the right- and bottom-exclusive
  // destination.
  EXPECT_EQ(c->Pixels(3, 3), 0x00FF0F & 0x0F0FF0);
  EXPECT_EQ(c->Pixels(6, 6), 0x0F0FF0);
  c->SetCopyMode(cmSrcInvert);
  c->CopyRect(TRect(2, 2, 6, 6), src.Canvas(), TRect(0, 0, 4, 4));
  // cmSrcInvert xors the source onto it: 0x000F00 ^ 0x00FF0F = 0x00F00F.
  EXPECT_EQ(c->Pixels(3, 3), (0x00FF0F & 0x0F0FF0) ^ 0x00FF0F);
  c->SetCopyMode(cmSrcCopy);
  c->CopyRect(TRect(2, 2, 6, 6), src.Canvas(), TRect(0, 0, 4, 4));
  EXPECT_EQ(c->Pixels(3, 3), 0x00FF0F);
  // Only the destination rectangle differs from the background colour.
  EXPECT_EQ(InkBounds(bmp, 0x0F0FF0), TRect(2, 2, 6, 6));
}

TEST_F(CanvasTest, CopyRectWithinOneBitmapOverlapping) {
  c->Brush()->SetColor(clRed);
  c->FillRect(TRect(0, 0, 4, 4));
  // The source and destination overlap on one canvas; the result must be the red square moved as a
  // whole, covering (0, 0, 6, 6).
  c->CopyRect(TRect(2, 2, 6, 6), c, TRect(0, 0, 4, 4));
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(0, 0, 6, 6));
  EXPECT_EQ(c->Pixels(5, 5), clRed);
}

TEST_F(CanvasTest, StretchDrawPlainRepeatsPixels) {
  TBitmap src(2, 2);
  src.Canvas()->SetPixels(0, 0, clRed);
  src.Canvas()->SetPixels(1, 0, clGreen);
  src.Canvas()->SetPixels(0, 1, clBlue);
  src.Canvas()->SetPixels(1, 1, clBlack);
  // The 2 by 2 source is stretched to 4 by 4, so each source pixel becomes a 2 by 2 block.
  c->StretchDraw(TRect(4, 4, 8, 8), &src);
  EXPECT_EQ(CountColor(bmp, clRed), 4);
  EXPECT_EQ(c->Pixels(5, 5), clRed);
  EXPECT_EQ(c->Pixels(6, 5), clGreen);
  EXPECT_EQ(c->Pixels(5, 6), clBlue);
  EXPECT_EQ(c->Pixels(7, 7), clBlack);
  // Halftone mixes neighbours.
  c->SetStretchBltMode(HALFTONE);
  c->StretchDraw(TRect(0, 0, 20, 16), &src);
  int mixed = 0;
  for (int x = 0; x < 20; ++x) {
    const TColor p = c->Pixels(x, 0);
    mixed += p != clRed && p != clGreen;
  }
  EXPECT_GT(mixed, 0);
}

// A destination (or source) given right to left or bottom to top mirrors
// the picture; both reversed cancel out. Plain copy, a raster operation and
// a stretch alike.
TEST_F(CanvasTest, ReversedRectanglesMirrorCopyRectAndStretchDraw) {
  TBitmap src(2, 2);
  src.Canvas()->SetPixels(0, 0, clRed);
  src.Canvas()->SetPixels(1, 0, clLime);
  src.Canvas()->SetPixels(0, 1, clBlue);
  src.Canvas()->SetPixels(1, 1, clBlack);
  struct Case {
    const char *name;
    TRect dest, source;
    TCopyMode mode;
    bool stretch;
    TColor topLeft, topRight, bottomLeft; // of the 2 x 2 cells at (4, 4)
  };
  // For example, destination (6, 4, 4, 6) swaps the columns, so lime lands top left; reversing the
  // source as well undoes the swap.
  const Case cases[] = {
      {"plain", TRect(4, 4, 6, 6), TRect(0, 0, 2, 2), cmSrcCopy, false, clRed, clLime, clBlue},
      {"dest right to left", TRect(6, 4, 4, 6), TRect(0, 0, 2, 2), cmSrcCopy, false, clLime, clRed,
       clBlack},
      {"dest bottom to top", TRect(4, 6, 6, 4), TRect(0, 0, 2, 2), cmSrcCopy, false, clBlue,
       clBlack, clRed},
      {"dest both", TRect(6, 6, 4, 4), TRect(0, 0, 2, 2), cmSrcCopy, false, clBlack, clBlue,
       clLime},
      {"source reversed too", TRect(6, 4, 4, 6), TRect(2, 0, 0, 2), cmSrcCopy, false, clRed, clLime,
       clBlue},
      {"raster operation", TRect(6, 4, 4, 6), TRect(0, 0, 2, 2), cmSrcAnd, false, clLime, clRed,
       clBlack},
      {"stretch", TRect(8, 4, 4, 8), TRect(), cmSrcCopy, true, clLime, clRed, clBlack},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    Clear(bmp);
    c->SetCopyMode(k.mode);
    if (k.stretch)
      c->StretchDraw(k.dest, &src);
    else
      c->CopyRect(k.dest, src.Canvas(), k.source);
    // The stretch case maps 2 by 2 onto 4 by 4, so its cells are 2 pixels wide.
    const int cell = k.stretch ? 2 : 1;
    EXPECT_EQ(c->Pixels(4, 4), k.topLeft);
    EXPECT_EQ(c->Pixels(4 + cell, 4), k.topRight);
    EXPECT_EQ(c->Pixels(4, 4 + cell), k.bottomLeft);
    EXPECT_EQ(InkBounds(bmp, clWhite), TRect(4, 4, 4 + 2 * cell, 4 + 2 * cell));
  }
  c->SetCopyMode(cmSrcCopy);
}

TEST_F(CanvasTest, TransparentBitmapLeavesItsKeyColourOut) {
  TBitmap sprite(3, 3);
  Clear(sprite, clFuchsia);
  sprite.Canvas()->SetPixels(1, 1, clRed);
  sprite.SetTransparent(true);
  EXPECT_EQ(sprite.TransparentColor(), clFuchsia); // bottom-left pixel
  c->Draw(5, 5, &sprite);
  EXPECT_EQ(CountColor(bmp, clFuchsia), 0);
  EXPECT_EQ(c->Pixels(6, 6), clRed);
  sprite.SetTransparent(false);
  c->Draw(5, 5, &sprite);
  // With transparency off, all 9 pixels are drawn: 8 fuchsia around the red centre.
  EXPECT_EQ(CountColor(bmp, clFuchsia), 8);
}

TEST_F(CanvasTest, FloodFillSurfaceAndBorder) {
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(2, 2, 10, 10); // black frame, white inside
  c->Brush()->SetColor(clRed);
  // The frame's 8 by 8 square leaves a 6 by 6 = 36 pixel white inside for the surface fill.
  c->FloodFill(5, 5, clWhite, fsSurface);
  EXPECT_EQ(CountColor(bmp, clRed), 36);
  EXPECT_EQ(InkBounds(bmp, clWhite), TRect(2, 2, 10, 10));
  c->Brush()->SetColor(clBlue);
  c->FloodFill(0, 0, clBlack, fsBorder); // everything outside the frame
  // The border fill spreads from (0, 0) up to black: 320 - 64 = 256 pixels.
  EXPECT_EQ(CountColor(bmp, clBlue), 20 * 16 - 64);
  EXPECT_EQ(CountColor(bmp, clRed), 36);
}

TEST(Colors, SystemColoursComeFromThePalette) {
  // The high bit marks a palette colour rather than an RGB value.
  EXPECT_EQ(clBtnFace, int32_t(0x8000000F));
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite) << "the default palette's base colour";
  EXPECT_GE(ColorToRGB(clBtnFace), 0);
  EXPECT_NE(ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight));
  // RGB puts red in the low byte.
  EXPECT_EQ(RGB(1, 2, 3), 0x030201);
  EXPECT_EQ(GetBValue(0x030201), 3);
}

TEST(Fonts, SizeHeightAndResolution) {
  TFont f;
  f.SetSize(9);
  // 9 points give height -12, as 9 * 96 / 72; at 600 pixels per inch below, 12 points give -100,
  // as 12 * 600 / 72.
  EXPECT_EQ(f.Height(), -12);
  EXPECT_EQ(f.Size(), 9);
  f.SetHeight(-16);
  EXPECT_EQ(f.Size(), 12);
  int changes = 0;
  f.OnChange = [&](TObject *) { ++changes; };
  f.SetStyle({fsBold});
  f.SetOrientation(450);
  f.SetOrientation(450);
  // Setting the same orientation again fires nothing, so only the style and the first orientation
  // count.
  EXPECT_EQ(changes, 2);
  // A printer font keeps the point size of a screen font assigned to it.
  TFont printerFont;
  printerFont.SetPixelsPerInch(600);
  printerFont.Assign(&f);
  EXPECT_EQ(printerFont.Size(), 12);
  EXPECT_EQ(printerFont.Height(), -100);
  EXPECT_EQ(printerFont.PixelsPerInch(), 600);
  EXPECT_TRUE(printerFont.Style().Contains(fsBold));
  // MulDiv rounds halves away from zero (10.5 gives 11, -10.5 gives -11) and returns -1 for a zero
  // divisor.
  EXPECT_EQ(MulDiv(7, 3, 2), 11);
  EXPECT_EQ(MulDiv(-7, 3, 2), -11);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Fonts, PenAndBrushAssignAndNotify) {
  TPen a, b;
  a.SetColor(clRed);
  a.SetWidth(3);
  a.SetStyle(psDot);
  a.SetMode(pmXor);
  int changes = 0;
  b.OnChange = [&](TObject *) { ++changes; };
  b.Assign(&a);
  // Assign copies four properties but fires OnChange once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(b.Color(), clRed);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Style(), psDot);
  EXPECT_EQ(b.Mode(), pmXor);
  TBrush br;
  br.SetStyle(bsClear);
  br.SetColor(clRed); // a colour makes a clear brush solid
  EXPECT_EQ(br.Style(), bsSolid);
  // Assigning a brush to a pen throws EConvertError.
  EXPECT_THROW(b.Assign(&br), EConvertError);
}

// Every direction and slope: the start pixel is drawn, the end pixel is not,
// one pixel per step of the major axis, and the reversed line covers the
// same pixels but for its two ends.
TEST(CanvasLines, EveryDirectionLeavesOutTheEndPoint) {
  const TPoint c0{20, 20};
  const TPoint ends[] = {{30, 20}, {10, 20}, {20, 30}, {20, 10}, {28, 28}, {12, 12},
                         {28, 12}, {12, 28}, {29, 23}, {11, 17}, {23, 29}, {17, 11},
                         {29, 17}, {11, 23}, {26, 11}, {14, 29}, {21, 20}, {19, 20}};
  for (const TPoint &e : ends) {
    TBitmap fwd(41, 41), back(41, 41);
    Clear(fwd);
    Clear(back);
    fwd.Canvas()->MoveTo(c0.X, c0.Y);
    fwd.Canvas()->LineTo(e.X, e.Y);
    back.Canvas()->MoveTo(e.X, e.Y);
    back.Canvas()->LineTo(c0.X, c0.Y);
    // One pixel per step of the major axis, counting the start pixel and leaving out the end
    // pixel.
    const int steps = std::max(std::abs(e.X - c0.X), std::abs(e.Y - c0.Y));
    EXPECT_EQ(CountColor(fwd, clBlack), steps) << e.X << "," << e.Y;
    EXPECT_EQ(fwd.Canvas()->Pixels(c0.X, c0.Y), clBlack) << e.X << "," << e.Y;
    EXPECT_EQ(fwd.Canvas()->Pixels(e.X, e.Y), clWhite) << e.X << "," << e.Y;
    EXPECT_EQ(back.Canvas()->Pixels(e.X, e.Y), clBlack) << e.X << "," << e.Y;
    EXPECT_EQ(back.Canvas()->Pixels(c0.X, c0.Y), clWhite) << e.X << "," << e.Y;
    int differ = 0;
    for (int y = 0; y < 41; ++y)
      for (int x = 0; x < 41; ++x)
        differ += fwd.Canvas()->Pixels(x, y) != back.Canvas()->Pixels(x, y);
    // Forward and backward lines differ only at their two ends.
    EXPECT_EQ(differ, 2) << e.X << "," << e.Y;
  }
}

TEST(CanvasLines, XorPolylineDrawsEachVertexOnce) {
  TBitmap b(30, 30);
  Clear(b, clBlack);
  TCanvas *c = b.Canvas();
  c->Pen()->SetColor(clWhite);
  c->Pen()->SetMode(pmXor);
  // The segments give 20 + 20 + 20 + 19 pixels, and each shared vertex is drawn only by the
  // segment that starts there.
  const TPoint pts[] = {{25, 5}, {5, 5}, {5, 25}, {25, 25}, {25, 6}};
  c->Polyline(pts, 5);
  // A closed-looking square of 4 * 20 - 1 pixels; no vertex xor-ed twice.
  EXPECT_EQ(CountColor(b, clWhite), 79);
  EXPECT_EQ(c->Pixels(5, 5), clWhite);
  EXPECT_EQ(c->Pixels(25, 25), clWhite);
  EXPECT_EQ(c->Pixels(25, 6), clBlack);
}
