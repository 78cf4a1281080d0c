/*
 * Pixel tests for how TMolForm paints, with the control on a form using a fixed font, colours and
 * left alignment. Expected builds the image the control should paint by writing the formula's
 * pieces one after another, and InkDiff counts the pixels where the control's ink and the expected
 * ink differ. The pieces follow the layout the tests expect: symbols at full size with their top
 * at Height/5, counts in the small size at Height/4 plus the small size, and isotope masses in the
 * small size at the top. The remaining tests check the height, deuterium and isotope display, text
 * mode, alignment, transparency and a saved snapshot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chem/ZYR_cform.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

// One text of the drawn strip: its text, its top and whether it is small.
struct Piece {
  std::string Text;
  int32_t Y;
  bool Small;
};

// The form is held by unique_ptr. F is made with the form as owner and is not deleted by the
// fixture.
struct MolFormPaint : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TMolForm *F = nullptr;
  // A form colour that differs from the control's white background, so that showing through in
  // transparent mode can be detected.
  static constexpr TColor Parent = 0x00C000;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 200);
    Form->SetColor(Parent);
    F = new TMolForm(Form.get());
    F->SetParent(Form.get());
    F->SetLeft(10);
    F->SetTop(10);
    F->SetWidth(200);
    F->Font()->SetName("DejaVu Sans");
    F->Font()->SetSize(12);
    F->SetColorBkg(0xFFFFFF);
    F->SetColorTxt(0x000000);
    F->SetAlignment(taLeftJustify);
  }
  // The small font size: 0.8 times the font size, rounded, plus 1. At size 12 this is Round(9.6) +
  // 1 = 11.
  int32_t SmallSize() const { return int32_t(Round(0.8 * F->Font()->Size())) + 1; }

  // Black ink of the pieces written one after the other from x = 1 on a
  // white bitmap of the control's size; Right receives the end of the strip.
  std::unique_ptr<TBitmap> Expected(const std::vector<Piece> &P, int32_t &Right) {
    auto b = std::make_unique<TBitmap>(F->Width(), F->Height());
    TCanvas *c = b->Canvas();
    c->Brush()->SetColor(0xFFFFFF);
    c->FillRect(TRect(0, 0, b->Width(), b->Height()));
    c->Brush()->SetStyle(bsClear);
    c->SetFont(F->Font());
    c->Font()->SetColor(0x000000);
    // Drawing starts at x = 1, which left alignment must match with a shift of 0.
    int32_t x = 1;
    for (const Piece &p : P) {
      c->Font()->SetSize(p.Small ? SmallSize() : F->Font()->Size());
      c->TextOut(x, p.Y, p.Text);
      x += c->TextWidth(p.Text);
    }
    // Right receives the x after the last piece, one past the end of the strip.
    Right = x;
    return b;
  }
  // Differences between the control's ink and the expected ink over rows
  // 1..H-1 of columns 0..W-1, the expected strip shifted right by Shift.
  int32_t InkDiff(const TBitmap &E, int32_t Shift, TColor Bkg) {
    int32_t diff = 0;
    // Pixels is read through a non-const canvas, hence the const_cast.
    TBitmap &ex = const_cast<TBitmap &>(E);
    for (int32_t y = 1; y < F->Height(); ++y)
      for (int32_t x = 0; x < F->Width(); ++x) {
        // An expected column moved outside the bitmap counts as no ink.
        const int32_t ex0 = x - Shift;
        const bool want =
            ex0 >= 0 && ex0 < F->Width() && ex.Canvas()->Pixels(ex0, y) != 0xFFFFFF;
        const bool got = ControlPixel(F, x, y) != Bkg;
        // A pixel counts when exactly one of the expected image and the control has ink there. Row
        // 0 is not compared.
        diff += want != got;
      }
    return diff;
  }
};

TEST_F(MolFormPaint, HeightFollowsFontNotPaint) {
  TBitmap probe(1, 1);
  probe.Canvas()->SetFont(F->Font());
  probe.Canvas()->Font()->SetSize(SmallSize());
  // The height is twice the height of "M" in the small font, and it grows with the font size.
  EXPECT_EQ(F->Height(), 2 * probe.Canvas()->TextHeight("M"));
  const int32_t before = F->Height();
  F->Font()->SetSize(24);
  EXPECT_GT(F->Height(), before);
  // Painting leaves a height given from outside alone.
  F->SetHeight(70);
  FlushPaint(F);
  EXPECT_EQ(F->Height(), 70);
}

TEST_F(MolFormPaint, DeuteriumAndIsotopeMasses) {
  const int32_t H = F->Height(), s = SmallSize();
  F->SetMolFormula("D2O");
  int32_t right = 0;
  // Deuterium is written as the symbol D, with no mass above it.
  auto e = Expected({{"D", H / 5, false}, {"2", H / 4 + s, true}, {"O", H / 5, false}}, right);
  EXPECT_EQ(InkDiff(*e, 0, 0xFFFFFF), 0);
  // Without deuterium: the mass 2 above, "H", the count 2 below.
  F->SetUseDeuterium(false);
  e = Expected({{"2", 0, true}, {"H", H / 5, false}, {"2", H / 4 + s, true}, {"O", H / 5, false}},
               right);
  EXPECT_EQ(InkDiff(*e, 0, 0xFFFFFF), 0);
  // ivNone: no mass; ivAlways: also the 16 of oxygen.
  F->SetIsotopeVis(ivNone);
  e = Expected({{"H", H / 5, false}, {"2", H / 4 + s, true}, {"O", H / 5, false}}, right);
  EXPECT_EQ(InkDiff(*e, 0, 0xFFFFFF), 0);
  F->SetIsotopeVis(ivAlways);
  e = Expected({{"2", 0, true}, {"H", H / 5, false}, {"2", H / 4 + s, true}, {"16", 0, true},
                {"O", H / 5, false}},
               right);
  EXPECT_EQ(InkDiff(*e, 0, 0xFFFFFF), 0);
}

TEST_F(MolFormPaint, ShowAsTextDrawsTheTextAsGiven) {
  // In text mode the formula text is drawn as given, in a single run at full size, with no lowered
  // counts.
  F->SetMolFormula("C6H12O6");
  F->SetShowAsText(true);
  int32_t right = 0;
  auto e = Expected({{"C6H12O6", F->Height() / 5, false}}, right);
  EXPECT_EQ(InkDiff(*e, 0, 0xFFFFFF), 0);
}

TEST_F(MolFormPaint, AlignmentPlacesTheStrip) {
  const int32_t H = F->Height(), s = SmallSize(), W = F->Width();
  F->SetMolFormula("C2 H6 O");
  int32_t x = 0;
  auto e = Expected({{"C", H / 5, false},
                     {"2", H / 4 + s, true},
                     {"H", H / 5, false},
                     {"6", H / 4 + s, true},
                     {"O", H / 5, false}},
                    x);
  // The strip's width: Expected started at 1 and returned one past the end.
  const int32_t strip = x - 1;
  const struct {
    TAlignment A;
    int32_t Shift;
  } cases[] = {{taLeftJustify, 0}, {taRightJustify, W - strip - 1}, {taCenter, (W - x) / 2 - 1}};
  for (const auto &c : cases) {
    F->SetAlignment(c.A);
    EXPECT_EQ(InkDiff(*e, c.Shift, 0xFFFFFF), 0) << int(c.A);
    // Moving the expected image 2 more pixels must give more than 20 differences, so a match of
    // zero cannot come from a blank image.
    EXPECT_GT(InkDiff(*e, c.Shift + 2, 0xFFFFFF), 20) << int(c.A);
  }
}

TEST_F(MolFormPaint, TransparentLeavesTheParentBetweenGlyphs) {
  F->SetMolFormula("H2O");
  F->SetTransparent(true);
  // The whole form is painted so that its colour lies under the transparent control.
  FlushPaint(Form.get());
  int32_t right = 0, ink = 0, parent = 0, other = 0;
  const int32_t H = F->Height(), s = SmallSize();
  auto e = Expected({{"H", H / 5, false}, {"2", H / 4 + s, true}, {"O", H / 5, false}}, right);
  // Where the expected image is pure black, the control must have black ink. Where it is pure
  // white, the control must show the form colour and nothing else. Pixels of other colours in the
  // expected image, such as smoothed glyph edges, are not checked.
  for (int32_t y = 1; y < H; ++y)
    for (int32_t x = 0; x < F->Width(); ++x) {
      const TColor c = ControlPixel(F, x, y);
      if (e->Canvas()->Pixels(x, y) == 0x000000)
        ink += c == 0x000000;
      else if (e->Canvas()->Pixels(x, y) == 0xFFFFFF)
        c == Parent ? ++parent : ++other;
    }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(other, 0);
  EXPECT_GT(parent, 1000);
  // Opaque again: the background colour between the glyphs.
  F->SetTransparent(false);
  // A pixel near the right edge at half height, clear of the left-aligned strip, shows the white
  // background again.
  EXPECT_EQ(ControlPixel(F, F->Width() - 3, H / 2), 0xFFFFFF);
}

TEST_F(MolFormPaint, Snapshot) {
  Form->SetBounds(0, 0, 400, 240);
  const char *formulas[] = {"D2O", "C6H12O6", "13C O2", "Ca(O H)2"};
  int32_t y = 50;
  // Four more controls are stacked down the form. Those placed below y = 120 are transparent, so
  // the snapshot shows both modes.
  for (const char *f : formulas) {
    auto *m = new TMolForm(Form.get());
    m->SetParent(Form.get());
    m->SetBounds(10, y, 180, 28);
    m->Font()->SetSize(14);
    m->SetMolFormula(f);
    m->SetTransparent(y > 120);
    y += m->Height() + 4;
  }
  F->SetMolFormula("D2O");
  F->SetUseDeuterium(false);
  ShowAndActivate(Form.get());
  TBitmap b;
  GrabControl(Form.get(), b);
  std::filesystem::create_directories("snapshots");
  // The image is saved to snapshots/molform.png. The test only checks that an image was grabbed.
  b.SaveToFile("snapshots/molform.png");
  EXPECT_GT(b.Width(), 0);
}

} // namespace
