// A bitmap holding a part of another bitmap's pixels: drawn into in place
// (DrawInto), borrowed without a copy (Borrow) and given back (GiveBack).
// Whatever is drawn on either bitmap afterwards, through the canvas or
// scan lines, changes that one alone; scan lines and their length agree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ZYP_Graphics.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;
using namespace zyr::testing_graphics;

namespace {

constexpr int SW = 70, SH = 50;
const TRect Part(12, 9, 52, 39); // 40 x 30

std::vector<TColor> partOf(const std::vector<TColor> &Px, int W, const TRect &R) {
  std::vector<TColor> v;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x)
      v.push_back(Px[size_t(y * W + x)]);
  return v;
}

void fillPattern(TBitmap &B, int Seed) {
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      B.Canvas()->SetPixels(x, y, TColor(0x030201 * ((x * 3 + y * 5 + Seed) % 60)));
}

// A line across the whole bitmap (past a part's edges) and a block.
void scribble(TCanvas &C, int N) {
  C.Pen()->SetMode(pmCopy);
  C.Pen()->SetStyle(psSolid);
  C.Pen()->SetWidth(1);
  C.Pen()->SetColor(N % 2 ? 0xFF00FF : 0x00C0C0);
  C.MoveTo(-20, 3 + N);
  C.LineTo(SW + 20, SH - 3 - N);
  C.Brush()->SetStyle(bsSolid);
  C.Brush()->SetColor(0x102030 * (N + 1));
  C.FillRect(TRect(2 + N, 2, 20 + N, 8));
}

std::vector<TColor> scribbled(const std::vector<TColor> &Px, int W, int H, int N) {
  return DrawnOver(Px, W, H, [N](TCanvas &C) { scribble(C, N); });
}

// Bytes B, G, R of every other pixel of row 4 through ScanLine, after
// checking that ScanLine and BytesPerLine agree.
std::vector<TColor> poked(TBitmap &B, std::vector<TColor> Px) {
  const int32_t bpl = B.BytesPerLine();
  EXPECT_EQ(B.ScanLine(1) - B.ScanLine(0), bpl);
  uint8_t *row = B.ScanLine(0) + 4 * size_t(bpl);
  for (int x = 0; x < B.Width(); x += 2) {
    row[4 * x] = 0x33;
    row[4 * x + 1] = 0x22;
    row[4 * x + 2] = 0x11;
    Px[size_t(4 * B.Width() + x)] = 0x332211;
  }
  return Px;
}

} // namespace

// After Borrow the two bitmaps keep their own pixels in every order of
// drawing on them.
TEST(BitmapParts, BorrowedPixelsStayApartFromTheSource) {
  enum Op { DrawSource, PokeSource, DrawPart, PokePart };
  const std::vector<std::vector<Op>> orders = {
      {DrawSource, DrawPart, PokeSource, PokePart}, {PokePart, DrawSource, DrawPart},
      {DrawPart, PokeSource, DrawSource},           {PokeSource, PokePart, DrawPart},
  };
  for (size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE("order " + std::to_string(i));
    TBitmap source(SW, SH), part(5, 5);
    fillPattern(source, 1);
    std::vector<TColor> s = Pixels(source);
    part.Borrow(&source, Part);
    ASSERT_EQ(part.Width(), Part.Width());
    ASSERT_EQ(part.Height(), Part.Height());
    std::vector<TColor> p = partOf(s, SW, Part);
    ASSERT_EQ(Pixels(part), p);
    int n = 0;
    for (Op op : orders[i]) {
      SCOPED_TRACE("step " + std::to_string(n));
      switch (op) {
      case DrawSource:
        scribble(*source.Canvas(), n);
        s = scribbled(s, SW, SH, n);
        break;
      case PokeSource: s = poked(source, s); break;
      case DrawPart:
        scribble(*part.Canvas(), n);
        p = scribbled(p, Part.Width(), Part.Height(), n);
        break;
      case PokePart: p = poked(part, p); break;
      }
      ASSERT_EQ(Pixels(source), s);
      ASSERT_EQ(Pixels(part), p);
      ++n;
    }
  }
}

// DrawInto draws into the part of the source alone (a line past the part's
// edges stops at them); Borrow after it keeps the two apart again.
TEST(BitmapParts, DrawingIntoAPartChangesThatPartOnly) {
  TBitmap source(SW, SH), part;
  fillPattern(source, 2);
  const std::vector<TColor> before = Pixels(source);
  part.DrawInto(&source, Part);
  scribble(*part.Canvas(), 0);
  const std::vector<TColor> p = scribbled(partOf(before, SW, Part), Part.Width(), Part.Height(), 0);
  EXPECT_EQ(Pixels(part), p);
  std::vector<TColor> want = before;
  for (int y = 0; y < Part.Height(); ++y)
    for (int x = 0; x < Part.Width(); ++x)
      want[size_t((Part.Top + y) * SW + Part.Left + x)] = p[size_t(y * Part.Width() + x)];
  EXPECT_EQ(Pixels(source), want);
  // Rows of the source's length while drawing in place.
  EXPECT_EQ(part.ScanLine(1) - part.ScanLine(0), part.BytesPerLine());

  part.Borrow(&source, Part);
  scribble(*source.Canvas(), 1);
  EXPECT_EQ(Pixels(part), p);
  EXPECT_EQ(Pixels(source), scribbled(want, SW, SH, 1));
}

// GiveBack: pixels of its own again (to be drawn anew), apart from the
// source; after the bitmap was given other pixels (a new size, Assign) it
// keeps those.
TEST(BitmapParts, GivingBackAndReplacingThePixels) {
  struct Case {
    const char *Name;
    std::function<void(TBitmap &, TBitmap &)> Then;
    bool Kept; // the part's pixels stay those of the source's part
  };
  TBitmap other(Part.Width(), Part.Height());
  fillPattern(other, 9);
  const std::vector<Case> cases = {
      {"given back", [](TBitmap &P, TBitmap &) { P.GiveBack(); }, false},
      {"given back twice",
       [](TBitmap &P, TBitmap &) {
         P.GiveBack();
         P.GiveBack();
       },
       false},
      {"larger", [](TBitmap &P, TBitmap &) { P.SetSize(Part.Width() + 4, Part.Height()); }, true},
      {"larger, given back",
       [](TBitmap &P, TBitmap &) {
         P.SetSize(Part.Width() + 4, Part.Height());
         P.GiveBack();
       },
       true},
      {"assigned, given back",
       [&other](TBitmap &P, TBitmap &) {
         P.Assign(&other);
         P.GiveBack();
       },
       true},
      {"source resized", [](TBitmap &, TBitmap &S) { S.SetSize(SW / 2, SH / 2); }, true},
  };
  for (bool inPlace : {false, true})
    for (const Case &k : cases) {
      // Drawing in place forbids changing the source meanwhile.
      if (inPlace && std::string(k.Name) == "source resized")
        continue;
      SCOPED_TRACE(std::string(k.Name) + (inPlace ? ", drawn into" : ", borrowed"));
      TBitmap source(SW, SH), part;
      fillPattern(source, 3);
      const std::vector<TColor> p = partOf(Pixels(source), SW, Part);
      if (inPlace)
        part.DrawInto(&source, Part);
      else
        part.Borrow(&source, Part);
      k.Then(part, source);
      const std::vector<TColor> now = Pixels(part);
      if (k.Kept && std::string(k.Name).find("assigned") != std::string::npos) {
        EXPECT_EQ(now, Pixels(other));
      } else if (k.Kept && part.Width() == Part.Width()) {
        EXPECT_EQ(now, p);
      } else if (k.Kept) {
        EXPECT_EQ(partOf(now, part.Width(), TRect(0, 0, Part.Width(), Part.Height())), p);
      }
      EXPECT_EQ(part.ScanLine(1) - part.ScanLine(0), part.BytesPerLine());
      // Apart from the source either way.
      const std::vector<TColor> s = Pixels(source);
      scribble(*part.Canvas(), 2);
      EXPECT_EQ(Pixels(source), s);
      const std::vector<TColor> q = Pixels(part);
      scribble(*source.Canvas(), 3);
      EXPECT_EQ(Pixels(part), q);
    }
}

TEST(BitmapParts, PartsThatAreNoneAreRefused) {
  TBitmap source(SW, SH), p24(SW, SH), part;
  p24.SetPixelFormat(pf24bit);
  const std::vector<std::pair<TBitmap *, TRect>> bad = {
      {&source, TRect(-1, 0, 10, 10)}, {&source, TRect(60, 40, SW + 1, SH)},
      {&source, TRect(5, 5, 5, 9)},    {&p24, TRect(0, 0, 10, 10)},
      {&part, TRect(0, 0, 1, 1)},      {nullptr, TRect(0, 0, 1, 1)}};
  for (const auto &b : bad) {
    EXPECT_THROW(part.Borrow(b.first, b.second), EInvalidGraphicOperation);
    EXPECT_THROW(part.DrawInto(b.first, b.second), EInvalidGraphicOperation);
    EXPECT_EQ(part.Width(), 0);
  }
}
