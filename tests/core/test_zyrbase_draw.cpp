// Frames, marks and the printer helpers, checked by reading pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Printers.h"
#include "platform/ZYP_Screen.h"

using namespace zyr;

namespace {

// Ink and Count treat exactly this value as untouched, so a pixel with any other value counts as
// drawn.
constexpr TColor kBack = 0x123456; // a background no mark or frame uses

// Reads a bitmap's pixels whatever its canvas's clip and origin.
struct Px {
  TCanvas k;
  // Reads and writes go through this separate canvas k, so the bitmap canvas's own clip and origin
  // do not shift the coordinates.
  explicit Px(TBitmap &b) { k.SetSurface(b.Canvas()->Surface()); }
  TColor operator()(int x, int y) { return k.Pixels(x, y); }
};

// Fills pixel by pixel through Px, so the bitmap canvas's pen and brush play no part, and the
// tests set them themselves before drawing. With the default kBack, every later Ink or Count sees
// the fill as background.
std::unique_ptr<TBitmap> Blank(int w, int h, TColor c = kBack) {
  auto b = std::make_unique<TBitmap>(w, h);
  Px px(*b);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.k.SetPixels(x, y, c);
  return b;
}

// Rows of the bitmap: '#' where the pixel is not the background.
std::string Ink(TBitmap &b, TColor background = kBack) {
  // The result has Height lines of Width characters, each ended by '\n', so a 9 x 9 bitmap gives
  // 90 characters. The tests compare whole strings, so a failure prints both shapes.
  Px px(b);
  std::string s;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x)
      s += px(x, y) == background ? '.' : '#';
    s += '\n';
  }
  return s;
}

// Only exact matches are counted, so 21 * 21 - Count(b, kBack) is the number of drawn pixels
// whatever their colour.
int Count(TBitmap &b, TColor c) {
  Px px(b);
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      n += px(x, y) == c;
  return n;
}

// Each row ends with '\n', the layout Ink returns, so the two compare directly.
std::string Rows(std::initializer_list<const char *> rows) {
  std::string s;
  for (const char *r : rows)
    s += std::string(r) + "\n";
  return s;
}

} // namespace

// ---- frames ----

TEST(DrawFrame, RaisedBwgFramePixelByPixel) {
  // A 12 x 12 bitmap holds a frame from 0,0 to 9,9. The two spare rows and columns show that the
  // right and bottom edges lie on 9 itself and nothing goes beyond.
  auto b = Blank(12, 12);
  DrawFrame(b->Canvas(), fsRaised, 0, 0, 9, 9, clWhite, clSilver, clGray, clBlack, clRed);
  // W white, S silver, G grey, K black, . untouched
  const char *expect[12] = {"WWWWWWWWWW..", "WSSSSSSSSK..", "WS......GK..", "WS......GK..",
                            "WS......GK..", "WS......GK..", "WS......GK..", "WS......GK..",
                            "WGGGGGGGGK..", "KKKKKKKKKK..", "............", "............"};
  // Any character not listed, such as '.', keeps want at kBack, so the interior and the margin
  // must stay untouched. The fifth colour, red, is expected nowhere for fsRaised.
  Px px(*b);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      TColor want = kBack;
      switch (expect[y][x]) {
      case 'W': want = clWhite; break;
      case 'S': want = clSilver; break;
      case 'G': want = clGray; break;
      case 'K': want = clBlack; break;
      }
      EXPECT_EQ(px(x, y), want) << "pixel " << x << "," << y;
    }
}

// The frame spans 1,1 to 10,10, so the outer ring lies on 1 and 10 and the inner ring on 2 and 9.
// Each edge is sampled at its middle, 5, away from the corners. For fsLowered, the outer top and
// left get colour 3, the outer bottom and right colour 1, the inner top and left colour 4, and the
// inner bottom and right colour 2.
TEST(DrawFrame, BevelStylesPickTheirColours) {
  // colours 1..4 are distinct so that each edge shows which one it got
  const TColor c[5] = {0x000011, 0x000022, 0x000033, 0x000044, 0x000055};
  struct Case {
    TFrameStyle style;
    int outerTL, outerBR, innerTL, innerBR; // 1-based colour numbers
  } cases[] = {{fsLowered, 3, 1, 4, 2},
               {fsRaised, 1, 4, 2, 3},
               {fsEmbossed, 1, 3, 3, 1},
               {fsEngraved, 3, 1, 1, 3}};
  for (const Case &k : cases) {
    SCOPED_TRACE(int(k.style));
    auto b = Blank(12, 12);
    DrawFrame(b->Canvas(), k.style, 1, 1, 10, 10, c[0], c[1], c[2], c[3], c[4]);
    Px px(*b);
    EXPECT_EQ(px(1, 5), c[k.outerTL - 1]);
    EXPECT_EQ(px(5, 1), c[k.outerTL - 1]);
    EXPECT_EQ(px(10, 5), c[k.outerBR - 1]);
    EXPECT_EQ(px(5, 10), c[k.outerBR - 1]);
    EXPECT_EQ(px(2, 5), c[k.innerTL - 1]);
    EXPECT_EQ(px(5, 2), c[k.innerTL - 1]);
    EXPECT_EQ(px(9, 5), c[k.innerBR - 1]);
    EXPECT_EQ(px(5, 9), c[k.innerBR - 1]);
    // The centre and the corners outside the frame stay background, so these styles fill nothing
    // and stay within the given corners.
    EXPECT_EQ(px(5, 5), kBack);
    EXPECT_EQ(px(0, 0), kBack);
    EXPECT_EQ(px(11, 11), kBack);
  }
}

// fsNone leaves all 12 * 12 = 144 pixels, and even the pen colour, as they were.
TEST(DrawFrame, NoneDrawsNothingSimpleDrawsTheOutlineInColourFive) {
  auto b = Blank(12, 12);
  b->Canvas()->Pen()->SetColor(clLime);
  DrawFrame(b->Canvas(), fsNone, 0, 0, 9, 9, clWhite, clSilver, clGray, clBlack, clRed);
  EXPECT_EQ(Count(*b, kBack), 144);
  EXPECT_EQ(b->Canvas()->Pen()->Color(), clLime);

  // fsSimple draws only the outline, in the fifth colour: 4 * 10 - 4 = 36 pixels, with each corner
  // counted once.
  DrawFrame(b->Canvas(), fsSimple, 0, 0, 9, 9, clWhite, clSilver, clGray, clBlack, clRed);
  EXPECT_EQ(Count(*b, clRed), 36); // the whole border of 10 x 10 pixels
  Px px(*b);
  EXPECT_EQ(px(9, 9), clRed);
  EXPECT_EQ(px(0, 9), clRed);
  EXPECT_EQ(px(1, 1), kBack);
  // After the call the pen keeps colour five and stands at the frame's top-left corner, 0,0.
  EXPECT_EQ(b->Canvas()->Pen()->Color(), clRed);
  EXPECT_EQ(b->Canvas()->PenPos(), TPoint(0, 0));
}

// ---- marks ----

TEST(Marks, PatternsOfTheSevenByFiveMarks) {
  // Each row of a case is 7 pixels wide and centred on the mark point. Mark 18 is a checkerboard
  // over the whole 7 x 7 box.
  struct Case {
    uint8_t mark;
    const char *rows[7];
  } cases[] = {
      {1, {".......", ".......", "...#...", "..###..", "...#...", ".......", "......."}},
      {2, {".......", "...#...", "...#...", ".#####.", "...#...", "...#...", "......."}},
      {3, {"...#...", "...#...", "...#...", "#######", "...#...", "...#...", "...#..."}},
      {4, {".......", ".......", "..#.#..", "...#...", "..#.#..", ".......", "......."}},
      {5, {".......", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "......."}},
      {6, {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"}},
      {18, {"#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#"}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(int(k.mark));
    // With the mark at 4,4, a 9 x 9 bitmap leaves a one-pixel ring around the 7 x 7 box, and that
    // ring must stay blank.
    auto b = Blank(9, 9);
    b->Canvas()->Pen()->SetColor(clMaroon);
    DrawMarkOnCanvas(b->Canvas(), k.mark, 4, 4);
    std::string want = ".........\n";
    for (const char *r : k.rows)
      want += "." + std::string(r) + ".\n";
    want += ".........\n";
    EXPECT_EQ(Ink(*b), want);
    // Ink only shows that a pixel differs from the background. This count shows that every '#' is
    // exactly the pen colour.
    EXPECT_EQ(Count(*b, clMaroon), int(std::count(want.begin(), want.end(), '#')));
  }
}

// No pen colour is set here, so the black counted is the canvas's default pen. On the screen, mark
// 1 is the five-pixel cross of the pattern test.
TEST(Marks, MarkOneIsFivePixelsOnScreenAndLinesOnThePrinter) {
  auto screen = Blank(9, 9);
  DrawMarkOnCanvas(screen->Canvas(), 1, 4, 4);
  EXPECT_EQ(Count(*screen, clBlack), 5);

  // A bitmap whose canvas reports itself as the printer's.
  auto printer = Blank(9, 9);
  // This flag alone sends DrawMarkOnCanvas down its printer path, with no print job.
  printer->Canvas()->SetIsPrinterCanvas(true);
  // Around 4,4 the horizontal arm covers x = 2..5 on row 4 and the vertical arm covers y = 2..5 in
  // column 4. The printed cross is therefore shifted towards the top left.
  DrawMarkOnCanvas(printer->Canvas(), 1, 4, 4);
  // (-2,0)-(2,0) and (0,-2)-(0,2), each without its end point
  EXPECT_EQ(Ink(*printer), Rows({".........", ".........", "....#....", "....#....", "..####...",
                                 "....#....", ".........", ".........", "........."}));
}

// Mark 25 on the screen reaches all four corners at ±3. On the printer only the top-left corner is
// inked, and 3,3 and 3,-3 stay blank.
TEST(Marks, MarkTwentyFiveDiffersBetweenScreenAndPrinter) {
  auto screen = Blank(11, 11);
  DrawMarkOnCanvas(screen->Canvas(), 25, 5, 5);
  auto printer = Blank(11, 11);
  printer->Canvas()->SetIsPrinterCanvas(true);
  DrawMarkOnCanvas(printer->Canvas(), 25, 5, 5);
  Px s(*screen), p(*printer);
  // The screen strokes reach all four corners of the 7 x 7 box.
  for (auto [dx, dy] : {std::pair{-3, -3}, {3, 3}, {-3, 3}, {3, -3}})
    EXPECT_EQ(s(5 + dx, 5 + dy), clBlack) << dx << "," << dy;
  EXPECT_EQ(p(5 - 3, 5 - 3), clBlack);
  EXPECT_EQ(p(5 + 3, 5 + 3), kBack);
  EXPECT_EQ(p(5 + 3, 5 - 3), kBack);
  EXPECT_NE(Ink(*screen), Ink(*printer));
}

// Each case lists offsets that must be inked and offsets that must stay blank. The count pins the
// total, so no stray pixel passes. Mark 22 inks 0,0, -1,-1, -2,-2, 1,-1 and 2,-2 but not -3,-3 or
// 3,-3: five pixels.
TEST(Marks, LinesLeaveOutTheirEndPointsInEveryDirection) {
  struct Case {
    uint8_t mark;
    std::vector<std::pair<int, int>> set, clear; // relative to the centre
    int count;
  } cases[] = {
      {22, {{0, 0}, {-1, -1}, {-2, -2}, {1, -1}, {2, -2}}, {{-3, -3}, {3, -3}}, 5},
      {20, {{0, 0}, {-2, 2}, {2, 2}}, {{-3, 3}, {3, 3}}, 5},
      {37, {{-3, 0}, {3, 0}, {0, -7}}, {{4, 0}, {0, -8}}, 14},
      {10, {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}}, {{0, 0}}, 8},
      {19, {{-3, 0}, {3, 0}, {0, 3}, {0, -3}}, {{0, 0}}, 12},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(int(k.mark));
    // With the mark at 10,10, there is room for marks reaching past 7 pixels from the centre, such
    // as mark 37 at 0,-7.
    auto b = Blank(21, 21);
    DrawMarkOnCanvas(b->Canvas(), k.mark, 10, 10);
    Px px(*b);
    for (auto [dx, dy] : k.set)
      EXPECT_EQ(px(10 + dx, 10 + dy), clBlack) << dx << "," << dy;
    for (auto [dx, dy] : k.clear)
      EXPECT_EQ(px(10 + dx, 10 + dy), kBack) << dx << "," << dy;
    EXPECT_EQ(Count(*b, clBlack), k.count);
  }
}

TEST(Marks, SymbolsStayInTheirBoxAndKeepTheBrushColour) {
  // Each mark from 0 to 51 gets its own bitmap. Every mark must draw something, leave the brush
  // colour and its solid style as they were, and ink only in the pen colour.
  for (int mark = 0; mark <= 51; ++mark) {
    SCOPED_TRACE(mark);
    auto b = Blank(21, 21);
    TCanvas *c = b->Canvas();
    c->Pen()->SetColor(clNavy);
    c->Brush()->SetColor(clYellow);
    DrawMarkOnCanvas(c, uint8_t(mark), 10, 10);
    EXPECT_EQ(c->Brush()->Color(), clYellow);
    EXPECT_EQ(c->Brush()->Style(), bsSolid);
    const int ink = 21 * 21 - Count(*b, kBack);
    EXPECT_GT(ink, 0);
    // Nothing but the pen colour, or the brush colour inside open shapes.
    EXPECT_EQ(Count(*b, clNavy), ink);
    // Every symbol fits into x-4..x+4, y-8..y+4.
    Px px(*b);
    // The box x-4..x+4, y-8..y+4 around 10,10 is columns 6..14 and rows 2..14.
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 21; ++x)
        if (px(x, y) != kBack) {
          EXPECT_LE(std::abs(x - 10), 4) << x << "," << y;
          EXPECT_TRUE(y >= 2 && y <= 14) << x << "," << y;
        }
  }
}

TEST(Marks, FilledAndOpenSymbols) {
  // mark 9 is a filled 7 x 7 square, 12 its outline, 24 a filled circle
  // and 17 an open one: the centre tells them apart.
  struct Case {
    uint8_t mark;
    bool centreSet;
    int minInk;
  } cases[] = {{9, true, 49}, {12, false, 24}, {24, true, 25}, {17, false, 12}, {13, true, 13}};
  for (const Case &k : cases) {
    SCOPED_TRACE(int(k.mark));
    auto b = Blank(11, 11);
    b->Canvas()->Pen()->SetColor(clRed);
    b->Canvas()->Brush()->SetColor(clWhite);
    DrawMarkOnCanvas(b->Canvas(), k.mark, 5, 5);
    Px px(*b);
    EXPECT_EQ(px(5, 5), k.centreSet ? clRed : kBack);
    EXPECT_GE(Count(*b, clRed), k.minInk);
    EXPECT_EQ(Count(*b, clWhite), 0);
  }
}

TEST(Marks, CharacterMarksAreCentredInThePenColour) {
  // Each case pairs a mark number with the text expected for it. Marks 65 and 52 show that
  // character marks are not limited to 200..209.
  struct Case {
    uint8_t mark;
    const char *text;
  } cases[] = {{200, "0"}, {209, "9"}, {65, "A"}, {199, "\xC3\x87"}, {52, "4"}, {255, "\xC3\xBF"}};
  for (const Case &k : cases) {
    SCOPED_TRACE(int(k.mark));
    auto got = Blank(40, 40);
    TCanvas *c = got->Canvas();
    c->Pen()->SetColor(clGreen);
    c->Brush()->SetColor(clYellow);
    DrawMarkOnCanvas(c, k.mark, 20, 20);
    // After the call the font carries the pen colour and the brush style stays bsClear, while the
    // brush colour is kept.
    EXPECT_EQ(c->Font()->Color(), clGreen);
    EXPECT_EQ(c->Brush()->Style(), bsClear);
    EXPECT_EQ(c->Brush()->Color(), clYellow);
    EXPECT_EQ(Count(*got, clYellow), 0); // no text background

    auto want = Blank(40, 40);
    TCanvas *w = want->Canvas();
    w->Font()->SetColor(clGreen);
    w->Brush()->SetStyle(bsClear);
    // The reference centres the text with integer halves: a text 7 wide drawn at x 20 starts at 20
    // - 3 = 17.
    const int tw = w->TextWidth(k.text), th = w->TextHeight(k.text);
    w->TextOut(20 - tw / 2, 20 - th / 2, k.text);
    EXPECT_EQ(Ink(*got), Ink(*want));
    EXPECT_GT(Count(*got, clGreen), 0);
  }
}

// The last argument n sets the side to 7 + 2 * n, with n clamped to 0..255. At n = 0, mark 9 fills
// all 7 * 7 = 49 pixels with the first colour.
TEST(Marks, CreateMarkAsBitmap) {
  auto b = CreateMarkAsBitmap(9, clRed, clWhite, 0);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Width(), 7);
  EXPECT_EQ(b->Height(), 7);
  EXPECT_EQ(Count(*b, clRed), 49);

  auto big = CreateMarkAsBitmap(9, clRed, clWhite, 300); // clamped to 255
  // 7 + 2 * 255 = 517.
  EXPECT_EQ(big->Width(), 517);
  EXPECT_EQ(big->Height(), 517);

  // n = 2 gives 7 + 4 = 11. Mark 1 stays a five-pixel cross at 5,5, and the other 121 - 5 pixels
  // take the second colour.
  auto plus = CreateMarkAsBitmap(1, clBlue, clWhite, 2);
  EXPECT_EQ(plus->Width(), 11);
  EXPECT_EQ(Count(*plus, clBlue), 5);
  EXPECT_EQ(Count(*plus, clWhite), 121 - 5);
  Px px(*plus);
  EXPECT_EQ(px(5, 5), clBlue);
  EXPECT_EQ(px(4, 5), clBlue);
  EXPECT_EQ(px(5, 6), clBlue);

  // A negative n counts as 0, so the side is 7; mark 0 is a single pixel.
  auto tiny = CreateMarkAsBitmap(0, clBlue, clWhite, -4);
  EXPECT_EQ(tiny->Width(), 7);
  EXPECT_EQ(Count(*tiny, clBlue), 1);
}

// ---- printer helpers ----

TEST(PrinterHelpers, FontSizeScaledKeepsTheScreenPixelHeight) {
  // 9 pt at 96 pixels per inch gives 9 * 96 / 72 = 12 pixels, stored as the negative height -12,
  // while Size still reads 9.
  TBitmap b(4, 4);
  TFont *f = b.Canvas()->Font();
  SetCanvasFontSizeScaled(b.Canvas(), 9);
  EXPECT_EQ(f->Height(), -12);
  EXPECT_EQ(f->Size(), 9);

  // Even at 600 pixels per inch the height is worked out at 96: 18 * 96 / 72 = 24. The font keeps
  // its 600.
  f->SetPixelsPerInch(600); // as on the printer
  SetCanvasFontSizeScaled(b.Canvas(), 18);
  EXPECT_EQ(f->PixelsPerInch(), 600);
  EXPECT_EQ(f->Height(), -24); // 18 pt at 96 pixels per inch
}

TEST(PrinterHelpers, FontIsTrueType) {
  EXPECT_TRUE(FontIsTrueType("DejaVu Sans"));
  EXPECT_TRUE(FontIsTrueType("dejavu sans"));
  // Names match regardless of case. An unknown name throws EZYRError with the name in its message,
  // and FAIL catches a call that returns instead.
  try {
    FontIsTrueType("No Such Font 4711");
    FAIL() << "no exception";
  } catch (const EZYRError &e) {
    EXPECT_NE(e.Message().find("No Such Font 4711"), std::string::npos);
  }
}

TEST(PrinterHelpers, PrintBitmapPutsTheImageOnThePage) {
  auto bmp = Blank(23, 17, clRed);
  TPrinter *p = Printer();
  EXPECT_ANY_THROW(PrintBitmap(bmp.get(), 100, 100)); // no print job

  // The process id keeps concurrent test runs from writing the same file.
  const std::string name = "/tmp/zyr_printbitmap_" + std::to_string(getpid()) + ".pdf";
  p->SetFileName(name);
  // A copy mode other than cmSrcCopy is set first, so the check after PrintBitmap shows that it
  // puts back the mode it found.
  p->Canvas()->SetCopyMode(cmSrcInvert);
  p->BeginDoc();
  TFont *font = p->Canvas()->Font();
  EXPECT_EQ(font->PixelsPerInch(), 600);
  SetCanvasFontSizeScaled(p->Canvas(), 9);
  EXPECT_EQ(font->Height(), -12);
  EXPECT_EQ(font->PixelsPerInch(), 600);
  PrintBitmap(bmp.get(), 300, 400);
  EXPECT_EQ(p->Canvas()->CopyMode(), cmSrcInvert); // restored
  p->EndDoc();
  p->Canvas()->SetCopyMode(cmSrcCopy);
  p->SetFileName("");

  // The file is read whole and removed before any check, so it is gone whatever the checks find.
  std::ifstream in(name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string pdf = ss.str();
  std::remove(name.c_str());
  // The header, plus an image of the bitmap's own 23 x 17 size, shows that the bitmap reached the
  // page.
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
  EXPECT_NE(pdf.find("/Width 23"), std::string::npos);
  EXPECT_NE(pdf.find("/Height 17"), std::string::npos);
}
