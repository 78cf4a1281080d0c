/*
 * Tests for the rotated label, read back from its rendered pixels. The fixture puts a 200x200
 * opaque label with black "HHHHHHHH" on white onto a form. Ink finds the box the text covers and
 * HalfTextWidth measures the caption in the label's font, so tests can predict where rotated text
 * lands around the reference point. Other tests check auto-centring against resizes and set
 * positions, the embossed look when disabled, and what Assign copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_RotLab.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Each test gets a fresh form that owns Lab; Lab is created with the form as owner, so the fixture
// never deletes it.
struct RotLabFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TRotLab *Lab = nullptr;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 260, 260);
    Lab = new TRotLab(Form.get());
    Lab->SetParent(Form.get());
    Lab->SetBounds(0, 0, 200, 200);
    Lab->SetTransparent(false);
    Lab->SetColor(0xFFFFFF);
    Lab->SetFrameStyle(fsNone);
    // With antialiasing off, the text pixels are separate from the white background, which Ink
    // relies on.
    Lab->SetAntiAlias(false);
    Lab->Font()->SetColor(0x000000);
    Lab->SetCaption("HHHHHHHH");
  }

  // Bounding box of the pixels that are not the background White.
  TRect Ink(TColor White = 0xFFFFFF) {
    TBitmap img;
    ControlImage(Lab, img);
    // The box starts inverted so the first ink pixel sets all four sides; with no ink, Left stays
    // above Right, which callers check.
    TRect r(10000, 10000, -1, -1);
    for (int y = 0; y < img.Height(); ++y)
      for (int x = 0; x < img.Width(); ++x)
        if (img.Canvas()->Pixels(x, y) != White) {
          r.Left = std::min(r.Left, x);
          r.Top = std::min(r.Top, y);
          // Right and Bottom are exclusive, so one ink pixel at x = 5 gives Left 5 and Right 6.
          r.Right = std::max(r.Right, x + 1);
          r.Bottom = std::max(r.Bottom, y + 1);
        }
    return r;
  }
  int32_t HalfTextWidth() {
    TBitmap b(1, 1);
    b.Canvas()->SetFont(Lab->Font());
    // The caption is measured in the label's own font on a scratch bitmap, so the expected offsets
    // match the rendered text.
    return b.Canvas()->TextWidth(Lab->Caption()) / 2;
  }
};

// The ink's centre lies at the reference point plus k half text widths
// along the base line (k: left +1, centre 0, right -1); the long side of the
// ink follows the angle.
TEST_F(RotLabFixture, AnglesAndAlignmentsAroundTheReferencePoint) {
  Lab->SetAutoCenter(false);
  Lab->SetPosX(100);
  Lab->SetPosY(100);
  const int32_t w2 = HalfTextWidth();
  ASSERT_GT(w2, 20);
  const struct {
    TAlignment A;
    int K;
  } aligns[] = {{taLeftJustify, 1}, {taCenter, 0}, {taRightJustify, -1}};
  for (int angle : {0, 90, 180, -45, 360}) {
    for (const auto &a : aligns) {
      Lab->SetTextAngle(angle);
      Lab->SetAlignment(a.A);
      const TRect r = Ink();
      const double t = angle * M_PI / 180;
      // Screen y grows downward, so sin is subtracted: at angle 90 with left alignment (K = 1)
      // this gives cx = 100 and cy = 100 - w2, above the reference point.
      const double cx = 100 + a.K * w2 * std::cos(t), cy = 100 - a.K * w2 * std::sin(t);
      SCOPED_TRACE(::testing::Message() << "angle " << angle << " align " << int(a.A));
      ASSERT_LT(r.Left, r.Right);
      EXPECT_NEAR((r.Left + r.Right) / 2.0, cx, 4);
      EXPECT_NEAR((r.Top + r.Bottom) / 2.0, cy, 4);
      // At -45 cos and sin are equal in size, so the width is taken as the long side.
      const double longSide = std::abs(std::cos(t)) >= std::abs(std::sin(t)) ? r.Width() : r.Height();
      EXPECT_GT(longSide, 1.5 * w2);
      // Only axis-aligned text gives a narrow box across the base line; a diagonal box is wide
      // both ways.
      if (angle % 90 == 0) {
        const int across = std::abs(std::cos(t)) > 0.5 ? r.Height() : r.Width();
        EXPECT_LT(across, w2);
      }
    }
  }
  Lab->SetTextAngle(-45);
  Lab->SetAlignment(taCenter);
  Lab->SetFrameStyle(fsLowered);
  Lab->SetAntiAlias(true);
  Lab->SetCaption("Rotated text");
  WriteSnapshot(Form.get(), "rotlab_minus45", 1);
  Lab->SetTextAngle(90);
  WriteSnapshot(Form.get(), "rotlab_90", 1);
}

TEST_F(RotLabFixture, AutoCenterFollowsResizesAndOverridesPositions) {
  // A label made without a parent keeps (10, 10).
  TRotLab fresh(nullptr);
  EXPECT_EQ(fresh.PosX(), 10);
  EXPECT_EQ(fresh.PosY(), 10);
  EXPECT_TRUE(fresh.AutoCenter());
  EXPECT_TRUE(fresh.Transparent());
  EXPECT_EQ(fresh.Alignment(), taCenter);

  Lab->SetBounds(0, 0, 151, 91);
  // Auto-centring halves with integer division: 151 / 2 = 75 and 91 / 2 = 45.
  EXPECT_EQ(Lab->PosX(), 75);
  EXPECT_EQ(Lab->PosY(), 45);
  Lab->SetPosX(3);
  Lab->SetPosY(4);
  // While AutoCenter is on, the position setters have no effect.
  EXPECT_EQ(Lab->PosX(), 75);
  EXPECT_EQ(Lab->PosY(), 45);
  Lab->SetAutoCenter(false);
  Lab->SetBounds(0, 0, 200, 200);
  // Turning AutoCenter off keeps the last centre, and resizes no longer move it.
  EXPECT_EQ(Lab->PosX(), 75);
  Lab->SetPosX(3);
  EXPECT_EQ(Lab->PosX(), 3);
  Lab->SetAutoCenter(true);
  // Turning it back on recomputes the centre from the current 200x200 bounds.
  EXPECT_EQ(Lab->PosX(), 100);
  EXPECT_EQ(Lab->PosY(), 100);
}

TEST_F(RotLabFixture, DisabledLabelIsEmbossed) {
  Lab->SetAutoCenter(false);
  Lab->SetPosX(100);
  Lab->SetPosY(100);
  Lab->SetColor(0x00FF00);
  Lab->SetEnabled(false);
  const TColor hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow);
  ASSERT_NE(hi, sh);
  TBitmap img;
  ControlImage(Lab, img);
  int shadow = 0, shifted = 0;
  // The loops stop at 199 so that the (x + 1, y + 1) lookup stays inside the 200x200 image.
  for (int y = 0; y < 199; ++y)
    for (int x = 0; x < 199; ++x)
      if (img.Canvas()->Pixels(x, y) == sh) {
        ++shadow;
        const TColor below = img.Canvas()->Pixels(x + 1, y + 1);
        // The pixel below may also be shadow where strokes overlap, so both colours count.
        shifted += below == hi || below == sh ? 1 : 0;
      }
  EXPECT_GT(shadow, 50);
  EXPECT_EQ(shifted, shadow); // the highlight copy lies under every shadow dot, offset (1, 1)
  int highlight = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      highlight += img.Canvas()->Pixels(x, y) == hi ? 1 : 0;
  EXPECT_GT(highlight, 10);
  WriteSnapshot(Form.get(), "rotlab_disabled", 2);
}

TEST_F(RotLabFixture, AssignCopiesGeometryOnly) {
  Lab->SetAutoCenter(false);
  Lab->SetTextAngle(33);
  Lab->SetPosX(7);
  Lab->SetAlignment(taRightJustify);
  TRotLab other(nullptr);
  other.Assign(Lab);
  EXPECT_EQ(other.TextAngle(), 33);
  EXPECT_EQ(other.PosX(), 7);
  EXPECT_FALSE(other.AutoCenter());
  EXPECT_FALSE(other.AntiAlias());
  // Alignment and Transparent keep their defaults, showing that Assign leaves them uncopied.
  EXPECT_EQ(other.Alignment(), taCenter);
  EXPECT_TRUE(other.Transparent());
}

} // namespace
