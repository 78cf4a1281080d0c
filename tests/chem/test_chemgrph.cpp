/*
 * Tests for TChemGraph, a control that draws a chemical structure from its TCTab. The drawing
 * tests build a structure with Build, set the atom coordinates with Place, and check pixels of the
 * control's image or of a raw drawing at positions worked out from the scale. They cover the
 * default settings, drawing into a box, frame styles, automatic scaling and the bond-length limit,
 * bond styles, atom label texts including charges read from a molfile, colours and display
 * attributes, clipping and held-back painting. The second fixture tests the point-based searches
 * for a chain or ring, the atom reported under the mouse, and the random shape relaxation, judged
 * by a score worked out in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chem/ZYR_ChemGrph.h"
#include "ctab_build.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::test;

namespace {

struct XY {
  float X, Y;
};

// Atom i+1 gets P[i] on axes 1 and 2. The third axis is not touched.
void Place(TCTab &T, const std::vector<XY> &P) {
  for (size_t i = 0; i < P.size(); ++i) {
    T.SetAtCoords(int32_t(i + 1), 1, P[i].X);
    T.SetAtCoords(int32_t(i + 1), 2, P[i].Y);
  }
}

// The pixels of Bmp inside R that differ from Bkg.
struct Ink {
  // The bounds start inverted so that the first ink pixel sets all four. With a Count of 0 the
  // bounds mean nothing.
  int32_t Count = 0, Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};
// Scans R as a half-open rectangle. Right and Bottom hold the last ink column and row, not one
// past them.
Ink InkIn(TBitmap &Bmp, const TRect &R, TColor Bkg) {
  Ink k;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x)
      if (Bmp.Canvas()->Pixels(x, y) != Bkg) {
        ++k.Count;
        k.Left = std::min(k.Left, x);
        k.Right = std::max(k.Right, x);
        k.Top = std::min(k.Top, y);
        k.Bottom = std::max(k.Bottom, y);
      }
  return k;
}
int32_t CountColor(TBitmap &Bmp, const TRect &R, TColor C) {
  int32_t n = 0;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x)
      n += Bmp.Canvas()->Pixels(x, y) == C;
  return n;
}

// Creates the snapshots directory if needed and returns it with a trailing slash.
std::string SnapshotDir() {
  const std::string dir = "snapshots";
  std::filesystem::create_directories(dir);
  return dir + "/";
}

struct ChemGraphFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TChemGraph *G = nullptr;
  TColor Bkg = 0;
  static constexpr TColor Mol = 0x000080;

  // The form is 400 by 300, and G is made with the form as owner. Bkg holds clBtnFace converted by
  // ColorToRGB, the form in which it is compared with pixel values.
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    G = new TChemGraph(Form.get());
    G->SetParent(Form.get());
    Bkg = ColorToRGB(clBtnFace);
  }
  std::unique_ptr<TBitmap> Shot() {
    auto b = std::make_unique<TBitmap>();
    ControlImage(G, *b);
    return b;
  }
  // Two atoms 100 apart along x, bonded with Type.
  void TwoAtoms(int32_t Type, const std::string &Symbols = "C C") {
    Build(*G->Structure(), Symbols, {{1, 2, Type}});
    Place(*G->Structure(), {{0, 0}, {100, 0}});
  }
};

TEST_F(ChemGraphFixture, Defaults) {
  EXPECT_EQ(G->Width(), 300);
  EXPECT_EQ(G->Height(), 200);
  EXPECT_EQ(G->ColorStructure(), 0x000080);
  EXPECT_EQ(G->ColorBkg(), clBtnFace);
  EXPECT_EQ(G->FrameStyle(), fsRaised);
  EXPECT_EQ(G->MaxBondLeng(), 30);
  EXPECT_EQ(G->DisplayMode(), dmSkeleton);
  EXPECT_FALSE(G->DrawUnscaled());
  EXPECT_FALSE(G->SuppressPaint());
  // Two of the default clip boundaries, right 800 and bottom 600.
  EXPECT_EQ(G->ClipBoundary(diRight), 800);
  EXPECT_EQ(G->ClipBoundary(diBottom), 600);
  EXPECT_EQ(G->Font()->Name(), "Courier New");
  EXPECT_EQ(G->Font()->Size(), 14);
  // The symbol font is monospaced, whatever font stands in for its name.
  TBitmap m(10, 10);
  m.Canvas()->SetFont(G->Font());
  // Equal widths for "iiii" and "MMMM" show a monospaced font.
  EXPECT_EQ(m.Canvas()->TextWidth("iiii"), m.Canvas()->TextWidth("MMMM"));
}

TEST_F(ChemGraphFixture, ShowMoleculeInABoxScalesIntoTheBox) {
  TwoAtoms(1, "C C");
  TBitmap b(400, 300);
  b.Canvas()->Brush()->SetColor(0xFFFFFF);
  b.Canvas()->FillRect(TRect(0, 0, 400, 300));
  // A marker pixel outside the box.
  b.Canvas()->SetPixels(5, 5, 0x123456);
  // Box 100..300 x 50..150, no bond limit: the bond spans the box width.
  G->ShowMoleculeInABox(b.Canvas(), dmSkeleton, 100, 50, 300, 150, 0);
  EXPECT_EQ(b.Canvas()->Pixels(99, 100), 0xFFFFFF);
  EXPECT_EQ(b.Canvas()->Pixels(100, 100), Mol);
  EXPECT_EQ(b.Canvas()->Pixels(299, 100), Mol);
  EXPECT_EQ(b.Canvas()->Pixels(200, 99), 0xFFFFFF);
  EXPECT_EQ(b.Canvas()->Pixels(5, 5), 0x123456); // nothing else cleared
  // A bond limit of 50 pixels: 175..225. (The drawing left the brush of
  // the control's own canvas on this one.)
  b.Canvas()->Brush()->SetColor(0xFFFFFF);
  b.Canvas()->Brush()->SetStyle(bsSolid);
  b.Canvas()->FillRect(TRect(0, 0, 400, 300));
  // A limit of 50 pixels gives a scale of 0.5, so the bond is 50 pixels long, centred on column
  // 200: 175 to 225.
  G->ShowMoleculeInABox(b.Canvas(), dmSkeleton, 100, 50, 300, 150, 50);
  EXPECT_EQ(b.Canvas()->Pixels(174, 100), 0xFFFFFF);
  EXPECT_EQ(b.Canvas()->Pixels(175, 100), Mol);
  EXPECT_EQ(b.Canvas()->Pixels(224, 100), Mol);
  EXPECT_EQ(b.Canvas()->Pixels(226, 100), 0xFFFFFF);
  EXPECT_EQ(b.Canvas()->Font()->Size(), 14); // 0.5 x 100 / 5 + 4
}

TEST_F(ChemGraphFixture, EmptyStructureShowsTextCentredInRaisedFrame) {
  auto b = Shot();
  const int32_t W = 300, H = 200;
  // Grey outline, white top-left edge, black bottom-right edge.
  EXPECT_EQ(b->Canvas()->Pixels(0, 50), 0x808080);
  EXPECT_EQ(b->Canvas()->Pixels(W - 2, 50), 0x808080);
  EXPECT_EQ(b->Canvas()->Pixels(1, 50), 0xFFFFFF);
  EXPECT_EQ(b->Canvas()->Pixels(50, 1), 0xFFFFFF);
  EXPECT_EQ(b->Canvas()->Pixels(W - 1, 50), 0x000000);
  EXPECT_EQ(b->Canvas()->Pixels(50, H - 1), 0x000000);
  EXPECT_EQ(b->Canvas()->Pixels(50, 50), Bkg);
  // The text: in the structure colour, within the box its size gives.
  TBitmap m(10, 10);
  m.Canvas()->SetFont(G->Font());
  const std::string text = "no structure loaded";
  const int32_t tw = m.Canvas()->TextWidth(text), th = m.Canvas()->TextHeight(text);
  // The text is expected horizontally centred plus 2 pixels, and vertically centred. All ink
  // inside the frame must fall within the text's box, starting no more than 3 pixels right of its
  // left edge.
  const int32_t tx = (W - tw) / 2 + 2, ty = (H - th) / 2;
  const Ink k = InkIn(*b, TRect(3, 3, W - 3, H - 3), Bkg);
  ASSERT_GT(k.Count, 50);
  EXPECT_GE(k.Left, tx);
  EXPECT_LE(k.Right, tx + tw);
  EXPECT_GE(k.Top, ty);
  EXPECT_LE(k.Bottom, ty + th);
  EXPECT_LE(k.Left - tx, 3);
  EXPECT_GT(CountColor(*b, TRect(tx, ty, tx + tw, ty + th), Mol), 30);
}

// Columns 0, 1 and 299 at row 50 hold the outer line, the top-left edge and the bottom-right edge.
// The table gives the three colours for each style.
TEST_F(ChemGraphFixture, FrameStyles) {
  const struct {
    TFrameStyle Style;
    TColor Outline, TopLeft, BottomRight;
  } cases[] = {{fsLowered, 0x808080, 0x000000, 0xFFFFFF},
               {fsRaised, 0x808080, 0xFFFFFF, 0x000000},
               {fsEmbossed, 0xFFFFFF, 0x808080, 0x808080},
               {fsEngraved, 0x808080, 0xFFFFFF, 0xFFFFFF}};
  for (const auto &c : cases) {
    G->SetFrameStyle(c.Style);
    auto b = Shot();
    EXPECT_EQ(b->Canvas()->Pixels(0, 50), c.Outline) << int(c.Style);
    EXPECT_EQ(b->Canvas()->Pixels(1, 50), c.TopLeft) << int(c.Style);
    EXPECT_EQ(b->Canvas()->Pixels(299, 50), c.BottomRight) << int(c.Style);
  }
  // fsSimple draws only a grey outline on both sides, and fsNone draws no frame at all.
  G->SetFrameStyle(fsSimple);
  auto b = Shot();
  EXPECT_EQ(b->Canvas()->Pixels(0, 50), 0x808080);
  EXPECT_EQ(b->Canvas()->Pixels(299, 50), 0x808080);
  EXPECT_EQ(b->Canvas()->Pixels(1, 50), Bkg);
  G->SetFrameStyle(fsNone);
  b = Shot();
  EXPECT_EQ(b->Canvas()->Pixels(0, 50), Bkg);
  EXPECT_EQ(b->Canvas()->Pixels(299, 50), Bkg);
}

TEST_F(ChemGraphFixture, AutomaticScaleAndBondLimit) {
  TwoAtoms(1);
  auto b = Shot();
  // Scale 0.3: a 30-pixel bond from 135 to 165 on the centre row.
  EXPECT_EQ(b->Canvas()->Pixels(134, 100), Bkg);
  EXPECT_EQ(b->Canvas()->Pixels(135, 100), Mol);
  EXPECT_EQ(b->Canvas()->Pixels(164, 100), Mol);
  EXPECT_EQ(b->Canvas()->Pixels(166, 100), Bkg);
  EXPECT_EQ(b->Canvas()->Pixels(150, 99), Bkg);
  // No limit: the width less 16 pixels, from 8 to 292.
  G->SetMaxBondLeng(0);
  b = Shot();
  EXPECT_EQ(b->Canvas()->Pixels(7, 100), Bkg);
  EXPECT_EQ(b->Canvas()->Pixels(8, 100), Mol);
  EXPECT_EQ(b->Canvas()->Pixels(291, 100), Mol);
  EXPECT_EQ(b->Canvas()->Pixels(293, 100), Bkg);
  // Unscaled: the coordinates are pixels (from (0, 0) to (100, 0)).
  G->SetMaxBondLeng(30);
  Place(*G->Structure(), {{20, 40}, {120, 40}});
  G->SetDrawUnscaled(true);
  b = Shot();
  EXPECT_EQ(b->Canvas()->Pixels(60, 40), Mol);
  EXPECT_EQ(b->Canvas()->Pixels(150, 100), Bkg);
}

TEST_F(ChemGraphFixture, SymbolFontFollowsScale) {
  // Scale 0.3 x bond 100 / 5 + 4 = font 10: half label height 6, so a
  // one-digit number label shortens each end of the bond by 6 pixels.
  TwoAtoms(1);
  G->SetDisplayMode(dmNumbers);
  auto b = Shot();
  const int32_t row = 100;
  EXPECT_EQ(b->Canvas()->Pixels(141, row), Mol);
  EXPECT_EQ(b->Canvas()->Pixels(158, row), Mol);
  int32_t lineLen = 0;
  for (int32_t x = 130; x <= 170; ++x)
    lineLen += b->Canvas()->Pixels(x, row) == Mol && b->Canvas()->Pixels(x, row - 4) == Bkg &&
               b->Canvas()->Pixels(x, row + 4) == Bkg;
  // Of the 30-pixel bond, 6 pixels at each end give way to a label, which leaves 18 pixels of bare
  // line. Requiring the rows 4 above and below to be clear leaves out the label pixels.
  EXPECT_EQ(lineLen, 18);
}

// The rows that must hold ink and the rows that must be clear at column 140, which lies on the
// bond at 135 to 165. Type 1 uses the centre row, type 2 rows 2 above and below it, and type 3 the
// centre and rows 3 above and below. Type 4 is on the centre row with gaps along it.
TEST_F(ChemGraphFixture, BondTypesAtTheirOffsets) {
  const struct {
    int32_t Type;
    std::vector<int32_t> Inked, Clear;
  } cases[] = {{1, {100}, {98, 102}},
               {2, {98, 102}, {100, 97, 103}},
               {3, {97, 100, 103}, {98, 102}},
               {4, {100}, {98, 102}}};
  for (const auto &c : cases) {
    TwoAtoms(c.Type);
    auto b = Shot();
    for (int32_t y : c.Inked)
      EXPECT_EQ(b->Canvas()->Pixels(140, y), Mol) << c.Type << " row " << y;
    for (int32_t y : c.Clear)
      EXPECT_EQ(b->Canvas()->Pixels(140, y), Bkg) << c.Type << " row " << y;
    int32_t gaps = 0;
    // Gaps are counted along the first inked row of each type.
    for (int32_t x = 136; x < 164; ++x)
      gaps += b->Canvas()->Pixels(x, c.Inked[0]) == Bkg;
    if (c.Type == 4)
      EXPECT_GT(gaps, 5) << "dashed";
    else
      EXPECT_EQ(gaps, 0) << c.Type;
  }
}

TEST_F(ChemGraphFixture, SymbolTexts) {
  const struct {
    std::string Symbols;
    std::vector<Bond> Bonds;
    int32_t Charged, Charge;
    std::string Text;
  } cases[] = {
      {"N C", {{1, 2, 1}}, 0, 0, "NH2"},
      {"N C", {{1, 2, 1}}, 1, 1, "NH3+"},
      {"O C C", {{1, 2, 1}, {1, 3, 1}}, 0, 0, "O"},
      {"O C", {{1, 2, 1}}, 0, 0, "OH"},
      {"O C", {{1, 2, 1}}, 1, -1, "O-"},
      {"Na", {}, 1, 1, "Na+"},
      {"Cl", {}, 1, -1, "Cl-"},
      {"C C", {{1, 2, 1}}, 0, 0, "C"},
      {"C", {}, 0, 0, "C"},
      // Pyridinium: aromatic bonds give 8, with the charge 18.
      {"N C C C C C", AromaticRing(), 1, 1, "N+"},
      {"N C C C C C", AromaticRing(), 0, 0, "N"},
  };
  for (const auto &c : cases) {
    Build(*G->Structure(), c.Symbols, c.Bonds);
    if (c.Charged > 0)
      G->Structure()->SetAtCharge(c.Charged, int8_t(c.Charge));
    std::string text;
    // ConstructElemSymb returns the length of the text it writes.
    EXPECT_EQ(G->ConstructElemSymb(1, text), int32_t(c.Text.size())) << c.Text;
    EXPECT_EQ(text, c.Text);
  }
}

// Molfiles RDKit wrote carry their charges only in "M  CHG" lines: the
// nitro oxygen is shown as an anion (not "OH"), the nitrogen and the
// quaternary ammonium nitrogen as cations.
TEST_F(ChemGraphFixture, ChargesOfPropertyLinesReachTheSymbols) {
  // The SDF file comes from the test data directory given by ZYR_CHEM_TEST_DATA.
  TextFile f(std::string(ZYR_CHEM_TEST_DATA) + "/mlines.sdf");
  f.Reset();
  TProps props;
  const struct {
    const char *Name;
    int32_t Atom;
    const char *Text;
  } cases[] = {{"nitromethane", 2, "N+"}, {"nitromethane", 3, "O"}, {"nitromethane", 4, "O-"},
               {"tetramethylammonium", 2, "N+"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " atom " + std::to_string(c.Atom));
    // Records are read forward until the name matches, so the cases must follow the file's order.
    // Several cases with the same name reuse the structure already loaded, and a failed read stops
    // the test.
    while (G->Structure()->StrucName() != c.Name)
      ASSERT_TRUE(G->Structure()->ReadFromMDLSDFile(f, props));
    std::string text;
    G->ConstructElemSymb(c.Atom, text);
    EXPECT_EQ(text, c.Text);
    if (c.Atom == 4) {
      G->SetDisplayMode(dmHeteroOnly);
      // The snapshot is saved once, for the fourth case.
      Shot()->SaveToFile(SnapshotDir() + "chemgraph_nitromethane.png");
    }
  }
}

// Draws the structure of G with DrawMolRaw at scale 1 into a fresh white
// bitmap whose font has size 10.
std::unique_ptr<TBitmap> RawDrawing(TChemGraph *G, TCGDispMode Mode, bool Clip) {
  auto b = std::make_unique<TBitmap>(300, 200);
  b->Canvas()->Brush()->SetColor(0xFFFFFF);
  b->Canvas()->FillRect(TRect(0, 0, 300, 200));
  b->Canvas()->Font()->SetName("Courier New");
  b->Canvas()->Font()->SetSize(10);
  // A scale of 1 with zero offsets makes the coordinates pixels. Clip decides whether the clip
  // boundaries apply.
  G->DrawMolRaw(Mode, 1.0, 0.0, 0.0, Clip, b->Canvas());
  return b;
}

TEST_F(ChemGraphFixture, NumberLabelsShortenBondsByTheirLength) {
  // Atoms 1..10 far outside; atom 11 at (20, 50), atom 12 at (120, 50).
  Build(*G->Structure(), Carbons(12), {{11, 12, 1}});
  // Atoms 1 to 10 are placed at (1000, 1000), well off the 300 by 200 bitmap.
  std::vector<XY> p(10, XY{1000, 1000});
  p.push_back({20, 50});
  p.push_back({120, 50});
  Place(*G->Structure(), p);
  auto b = RawDrawing(G, dmNumbers, false);
  // Two characters, unit 6: each end loses 12 pixels.
  for (int32_t x : {29, 30, 31, 108, 109})
    EXPECT_EQ(b->Canvas()->Pixels(x, 50), 0xFFFFFF) << x;
  // The bond from 20 to 120 loses 12 pixels at each end, which leaves ink from 32 to 108.
  for (int32_t x : {32, 70, 107})
    EXPECT_EQ(b->Canvas()->Pixels(x, 50), Mol) << x;
  // Both labels are drawn, "12" wider than one character.
  const Ink k = InkIn(*b, TRect(109, 30, 140, 70), 0xFFFFFF);
  EXPECT_GT(k.Count, 10);
  EXPECT_GT(k.Right - k.Left, 8);
  // The ink of the "12" label is centred within 2 pixels of atom 12's x.
  EXPECT_LE(std::abs((k.Left + k.Right) / 2 - 120), 2);
}

TEST_F(ChemGraphFixture, OwnColourAndVisibility) {
  // NH2-C with the nitrogen labelled at (135, 100); its bond starts at 153.
  TwoAtoms(1, "N C");
  G->SetDisplayMode(dmHeteroOnly);
  const TRect box(110, 85, 152, 115);
  // The atom's own colour wins over the structure colour: the nitrogen's box holds the atom colour
  // and none of the structure colour.
  G->SetAtColor(1, 0x0000FF);
  G->SetColorStructure(0x00FF00);
  EXPECT_EQ(G->AtColor(1), 0x0000FF);
  auto b = Shot();
  EXPECT_GT(CountColor(*b, box, 0x0000FF), 10);
  EXPECT_EQ(CountColor(*b, box, 0x00FF00), 0);
  // Inverted: a red box with the letters in the background colour.
  G->SetAtVisAttrib(1, 2);
  b = Shot();
  const int32_t plainRed = CountColor(*b, box, 0x0000FF);
  const Ink cell = InkIn(*b, box, Bkg);
  EXPECT_GT(plainRed, 100);
  // Letters inside the red cell, in the background colour.
  const int32_t lettersInv =
      CountColor(*b, TRect(cell.Left, cell.Top, cell.Right + 1, cell.Bottom + 1), Bkg);
  EXPECT_GT(lettersInv, 5);
  G->SetAtVisAttrib(1, 3);
  EXPECT_EQ(G->AtVisAttrib(1), 3);
  b = Shot();
  const Ink cellBold = InkIn(*b, box, Bkg);
  const int32_t lettersBold = CountColor(
      *b, TRect(cellBold.Left, cellBold.Top, cellBold.Right + 1, cellBold.Bottom + 1), Bkg);
  // Attribute 3 leaves more background-coloured letter pixels in the box than attribute 2.
  EXPECT_GT(lettersBold, lettersInv);
  // The colour survives a change of the attribute and the other way round.
  EXPECT_EQ(G->AtColor(1), 0x0000FF);
  G->SetAtVisAttrib(1, 11); // low three bits
  EXPECT_EQ(G->AtVisAttrib(1), 3);
  // The colour and the attribute are stored apart: setting one leaves the other as it was.
  G->SetAtColor(1, 0x123456);
  EXPECT_EQ(G->AtVisAttrib(1), 3);
  EXPECT_EQ(G->AtColor(1), 0x123456);
  // Invalid atoms read 0 and ignore writes.
  EXPECT_EQ(G->AtColor(5), 0);
  G->SetAtVisAttrib(5, 1);
  EXPECT_EQ(G->AtVisAttrib(5), 0);
}

TEST_F(ChemGraphFixture, ClippedLabelsKeepFortyPixelsInside) {
  Build(*G->Structure(), "N N", {});
  Place(*G->Structure(), {{40, 100}, {80, 100}});
  // With the left clip boundary at 10, the label at x = 40 lies 30 pixels inside it and the one at
  // x = 80 lies 70 pixels inside.
  G->SetClipBoundary(diLeft, 10);
  auto b = RawDrawing(G, dmAllAtoms, true);
  EXPECT_EQ(InkIn(*b, TRect(25, 85, 55, 115), 0xFFFFFF).Count, 0); // 30 px inside
  EXPECT_GT(InkIn(*b, TRect(65, 85, 95, 115), 0xFFFFFF).Count, 5); // 70 px inside
  // Without clipping, the first label is drawn too.
  b = RawDrawing(G, dmAllAtoms, false);
  EXPECT_GT(InkIn(*b, TRect(25, 85, 55, 115), 0xFFFFFF).Count, 5);
}

TEST_F(ChemGraphFixture, LoneAtomIsCentred) {
  Build(*G->Structure(), "Na", {});
  G->Structure()->SetAtCharge(1, 1);
  // The atom's coordinates are arbitrary. The label's ink must still be centred in the control
  // within 2 to 3 pixels.
  G->Structure()->SetAtCoords(1, 1, 37);
  G->Structure()->SetAtCoords(1, 2, -12);
  auto b = Shot();
  const Ink k = InkIn(*b, TRect(3, 3, 297, 197), Bkg);
  ASSERT_GT(k.Count, 10);
  EXPECT_LE(std::abs((k.Left + k.Right) / 2 - 150), 2);
  EXPECT_LE(std::abs((k.Top + k.Bottom) / 2 - 100), 3);
}

TEST_F(ChemGraphFixture, SuppressPaintHoldsBackDrawing) {
  auto before = Shot();
  G->SetSuppressPaint(true);
  // The structure is built while painting is held back, so the image must still match the empty
  // one taken before.
  TwoAtoms(1);
  auto b = Shot();
  EXPECT_EQ(b->Canvas()->Pixels(140, 100), before->Canvas()->Pixels(140, 100));
  G->SetSuppressPaint(false);
  // Releasing the hold shows the bond at its scaled position.
  b = Shot();
  EXPECT_EQ(b->Canvas()->Pixels(140, 100), Mol);
}

TEST_F(ChemGraphFixture, SnapshotOfStructures) {
  // Benzene, and pyridinium with an ammonium group, side by side.
  Form->SetBounds(0, 0, 620, 220);
  auto *G2 = new TChemGraph(Form.get());
  G2->SetParent(Form.get());
  G2->SetLeft(310);
  const double r = 50;
  std::vector<XY> hex;
  // A hexagon of radius 50 with its corners at 30 plus 60 times k degrees.
  for (int32_t k = 0; k < 6; ++k)
    hex.push_back({float(r * std::cos(M_PI / 3 * k + M_PI / 6)),
                   float(r * std::sin(M_PI / 3 * k + M_PI / 6))});
  Build(*G->Structure(), Carbons(6), AromaticRing());
  Place(*G->Structure(), hex);
  std::vector<XY> hex2 = hex;
  // Atom 7 lies at twice the radius in line with atom 1, and atom 8 in line with atom 4. They are
  // bonded to those atoms singly and doubly.
  hex2.push_back({float(r * 2 * std::cos(M_PI / 6)), float(r * 2 * std::sin(M_PI / 6))});
  Build(*G2->Structure(), "N C C C C C N O",
        AromaticRing() + std::vector<Bond>{{1, 7, 1}, {4, 8, 2}});
  hex2.push_back({float(-r * 2 * std::cos(M_PI / 6)), float(-r * 2 * std::sin(M_PI / 6))});
  Place(*G2->Structure(), hex2);
  G2->Structure()->SetAtCharge(1, 1);
  G2->Structure()->SetAtCharge(7, 1);
  G2->SetDisplayMode(dmHeteroOnly);
  G->SetMaxBondLeng(40);
  G2->SetMaxBondLeng(40);
  ShowAndActivate(Form.get());
  TBitmap snap;
  GrabControl(Form.get(), snap);
  snap.SaveToFile(SnapshotDir() + "chemgraph.png");
  EXPECT_GT(InkIn(snap, TRect(20, 20, 280, 180), Bkg).Count, 100);
}

} // namespace

namespace {

struct ChemGraphSearch : ChemGraphFixture {
  // Score of a layout as the relaxation defines it: bonds near IdealDist,
  // neighbours of neighbours near 1.732 IdealDist, other pairs far apart.
  double Score(const TCTab &T, double Ideal) {
    const auto d = [&T](int32_t a, int32_t b) {
      double s = 0;
      for (int32_t k = 1; k <= 3; ++k)
        s += std::pow(double(T.AtCoords(a, k)) - T.AtCoords(b, k), 2);
      return std::sqrt(s);
    };
    double s = 0;
    for (int32_t i = 1; i <= T.NAtoms(); ++i)
      for (int32_t j = i + 1; j <= T.NAtoms(); ++j) {
        if (T.CheckConnect(i, j) == 0) {
          s += d(i, j);
          continue;
        }
        s -= std::pow(d(i, j) - Ideal, 2) / 2;
        for (int32_t p = 1; p <= MaxConn; ++p) {
          const int32_t ki = T.AtConnTo(i, p), kj = T.AtConnTo(j, p);
          if (ki != 0 && ki != j)
            s -= std::pow(d(j, ki) - 1.732 * Ideal, 2) / 2;
          if (kj != 0 && kj != i)
            s -= std::pow(d(i, kj) - 1.732 * Ideal, 2) / 2;
        }
      }
    return s;
  }
  // x, y and z of each atom in order, for comparing layouts exactly.
  std::vector<float> Coords(const TCTab &T) {
    std::vector<float> c;
    for (int32_t i = 1; i <= T.NAtoms(); ++i)
      for (int32_t k = 1; k <= 3; ++k)
        c.push_back(T.AtCoords(i, k));
    return c;
  }
  // The first NrAtoms entries of the list, which counts from 1.
  std::vector<int32_t> List(const AtListType &L) {
    std::vector<int32_t> v;
    for (int32_t k = 1; k <= L.NrAtoms; ++k)
      v.push_back(L.AtList[k]);
    return v;
  }
  // The ring's atoms as a set, so the test does not depend on their order.
  std::set<int32_t> Atoms(const RingType &R) {
    std::set<int32_t> s;
    for (int32_t k = 1; k <= R.RingSize; ++k)
      s.insert(R.AtList[k]);
    return s;
  }
};

TEST_F(ChemGraphSearch, ChainOfHexaneFromItsLeftEnd) {
  // Atom i at x = (7 - i) * 10: atom 6 is the leftmost.
  Build(*G->Structure(), Carbons(6), {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}});
  Place(*G->Structure(), {{60, 0}, {50, 5}, {40, 0}, {30, 5}, {20, 0}, {10, 5}});
  AtListType L;
  // NrAtoms is preset to 99 to show that the call overwrites it.
  L.NrAtoms = 99;
  // The call returns the number of atoms in the chain, the same count it puts in L.
  EXPECT_EQ(G->FindChainNexttoCursor(41, 1, L), 6);
  EXPECT_EQ(List(L), (std::vector<int32_t>{6, 5, 4, 3, 2, 1}));
  // A branch ends the walk and is included: isobutyl-like 1-2(-3)-4.
  Build(*G->Structure(), Carbons(5), {{1, 2, 1}, {2, 3, 1}, {2, 4, 1}, {4, 5, 1}});
  Place(*G->Structure(), {{0, 0}, {10, 0}, {10, 10}, {20, 0}, {30, 0}});
  // The point (29, 0) lies next to atom 5. The walk from there gives 5, 4 and the branch atom 2,
  // which the list holds from the branch outward.
  EXPECT_EQ(G->FindChainNexttoCursor(29, 0, L), 3);
  EXPECT_EQ(List(L), (std::vector<int32_t>{2, 4, 5}));
}

TEST_F(ChemGraphSearch, ChainOnRingsAndWithoutCandidates) {
  // Cyclohexane: every atom has two neighbours; the walk ends at the start.
  Build(*G->Structure(), Carbons(6), CyclicBonds(6, {1}));
  Place(*G->Structure(), {{0, 0}, {10, 0}, {15, 8}, {10, 16}, {0, 16}, {-5, 8}});
  AtListType L;
  // On a ring, the walk visits every atom once. Only the set is checked, because any atom could
  // start the walk.
  EXPECT_EQ(G->FindChainNexttoCursor(0, 0, L), 6);
  EXPECT_EQ(std::set<int32_t>(L.AtList.FItems.begin(), L.AtList.FItems.begin() + 6),
            (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
  // Tetrahedrane-like K4: no atom with at most two neighbours.
  Build(*G->Structure(), Carbons(4), {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {2, 3, 1}, {2, 4, 1},
                                      {3, 4, 1}});
  L.NrAtoms = 5;
  EXPECT_EQ(G->FindChainNexttoCursor(0, 0, L), 0);
  // With no candidate the call returns 0 and also resets NrAtoms, which was preset to 5, to 0.
  EXPECT_EQ(L.NrAtoms, 0);
  G->Structure()->Clear();
  EXPECT_EQ(G->FindChainNexttoCursor(0, 0, L), 0);
}

TEST_F(ChemGraphSearch, RingUnderThePointInNaphthalene) {
  // Two hexagons sharing the bond 1-2 (vertical at x = 0).
  Build(*G->Structure(), Carbons(10),
        {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4},
         {2, 7, 4}, {7, 8, 4}, {8, 9, 4}, {9, 10, 4}, {10, 1, 4}});
  const float h = 8.66f;
  Place(*G->Structure(), {{0, -5}, {0, 5}, {h, 10}, {2 * h, 5}, {2 * h, -5}, {h, -10},
                          {-h, 10}, {-2 * h, 5}, {-2 * h, -5}, {-h, -10}});
  RingType R;
  // (h, 0) is the centre of the right-hand hexagon.
  G->FindRingNextToCursor(h, 0, R);
  EXPECT_EQ(Atoms(R), (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
  G->FindRingNextToCursor(-h, 0, R);
  EXPECT_EQ(Atoms(R), (std::set<int32_t>{1, 2, 7, 8, 9, 10}));
  // Next to a shared atom but over the left ring.
  G->FindRingNextToCursor(-1, 4, R);
  EXPECT_EQ(Atoms(R), (std::set<int32_t>{1, 2, 7, 8, 9, 10}));
  // FlagsClear checks that the ring search leaves the structure's flags cleared.
  EXPECT_TRUE(FlagsClear(*G->Structure()));
  // A chain has no ring; an empty structure neither.
  Build(*G->Structure(), Carbons(3), {{1, 2, 1}, {2, 3, 1}});
  G->FindRingNextToCursor(0, 0, R);
  EXPECT_EQ(R.RingSize, 0);
  G->Structure()->Clear();
  G->FindRingNextToCursor(0, 0, R);
  EXPECT_EQ(R.RingSize, 0);
}

TEST_F(ChemGraphSearch, MouseMoveReportsTheAtomUnderIt) {
  TwoAtoms(1);
  // Painting first sets the scale and offset, which the mouse position is mapped through.
  FlushPaint(G);
  int32_t calls = 0, atom = -1;
  double dist = -1, rx = 0, ry = 0;
  TShiftState shift;
  G->OnMoveOverStruct = [&](TObject *Sender, int32_t A, double D, TShiftState S, double X,
                            double Y) {
    EXPECT_EQ(Sender, G);
    ++calls;
    atom = A;
    dist = D;
    shift = S;
    rx = X;
    ry = Y;
  };
  int32_t plainMoves = 0;
  G->OnMouseMove = [&](TObject *, TShiftState, int32_t, int32_t) { ++plainMoves; };
  // At a scale of 0.3 with the bond on 135 to 165 at row 100, pixel (165, 103) maps to
  // ((165-135)/0.3, 3/0.3) = (100, 10). Atom 2 at (100, 0) lies 10 away.
  SendMouseMove(G, TShiftState{ssShift}, 165, 103); // (100, 10) in coordinates
  // The plain mouse-move handler runs too, once per move.
  EXPECT_EQ(plainMoves, 1);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(atom, 2);
  EXPECT_NEAR(rx, 100, 1e-9);
  EXPECT_NEAR(ry, 10, 1e-9);
  EXPECT_NEAR(dist, 10, 1e-6);
  EXPECT_TRUE(shift.Contains(ssShift));
  // Pixel 136 maps to x of about 3.3, nearest to atom 1.
  SendMouseMove(G, {}, 136, 100);
  EXPECT_EQ(atom, 1);
  G->Structure()->Clear();
  FlushPaint(G);
  SendMouseMove(G, {}, 136, 100);
  // With no atoms, the call reports atom 0.
  EXPECT_EQ(atom, 0);
}

TEST_F(ChemGraphSearch, RelaxationKeepsScoreAndRepeatsWithSeed) {
  const auto setUp = [&] {
    Build(*G->Structure(), Carbons(5), {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}});
    Place(*G->Structure(), {{0, 0}, {3, 1}, {5, 0}, {6, 2}, {30, 30}});
  };
  setUp();
  const std::vector<float> start = Coords(*G->Structure());
  // An argument of 0 or below leaves the coordinates as they were.
  G->OptimizeMolShape(0);
  EXPECT_EQ(Coords(*G->Structure()), start);
  G->OptimizeMolShape(-3);
  EXPECT_EQ(Coords(*G->Structure()), start);
  // The score uses an ideal distance of 20, the value passed to the relaxation.
  const double before = Score(*G->Structure(), 20);
  RandSeed = 1234;
  G->OptimizeMolShape(20);
  const std::vector<float> first = Coords(*G->Structure());
  EXPECT_NE(first, start);
  EXPECT_GE(Score(*G->Structure(), 20), before - 1e-6);
  EXPECT_GT(Score(*G->Structure(), 20), before);
  setUp();
  // Setting the same RandSeed before rebuilding the same start must give the same coordinates, so
  // the relaxation's random moves come from the global generator.
  RandSeed = 1234;
  G->OptimizeMolShape(20);
  EXPECT_EQ(Coords(*G->Structure()), first);
}

} // namespace
