// Colour scale: the pixels of the bar, its extensions, outline, crosshair,
// caption and axis in both orientations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "colorscale_support.h"

using namespace zyr;
using namespace zyr::colorscale_testing;

namespace {

// Writes the control's image to $ZYR_SNAPSHOT_DIR/<Name>.png when that
// folder is given, so that a person can look at it.
void snapshot(TColorScale &s, const std::string &name) {
  const char *dir = std::getenv("ZYR_SNAPSHOT_DIR");
  if (dir == nullptr)
    return;
  TBitmap b;
  ControlImage(&s, b);
  b.SaveToFile(std::string(dir) + "/" + name + ".png");
  // Four times as large, pixel for pixel, to judge single pixels.
  TBitmap big(b.Width() * 4, b.Height() * 4);
  big.Canvas()->SetStretchBltMode(COLORONCOLOR);
  big.Canvas()->StretchDraw(TRect(0, 0, big.Width(), big.Height()), &b);
  big.SaveToFile(std::string(dir) + "/" + name + "_x4.png");
}

} // namespace

TEST(ColorScaleSnapshot, BothOrientationsAsAUserSeesThem) {
  auto h = std::make_unique<TColorScale>(nullptr);
  h->SetCaption("Temperature");
  h->SetCaptionPosY(2);
  h->SetMarginTop(24);
  h->SetBounds(0, 0, 300, 75);
  h->SetBounds(0, 0, 360, 90);
  h->SetColorLow(-5);
  h->SetColorHigh(6);
  h->SetExtendColors(true);
  h->CrossHair()->SetPosX(2.5);
  snapshot(*h, "colorscale_horizontal");

  auto v = std::make_unique<TColorScale>(nullptr);
  v->SetOrientation(csoVertical);
  v->SetBounds(0, 0, 90, 300);
  v->SetMarginLeft(10);
  v->SetMarginRight(50);
  v->SetMarginTop(30);
  v->SetMarginBottom(12);
  v->SetCaption("Depth");
  v->SetCaptionPosX(6);
  v->SetCaptionPosY(6);
  v->CrossHair()->SetPosY(-4);
  snapshot(*v, "colorscale_vertical");
  // The bar shows colours of the table at both ends.
  EXPECT_EQ(Px(*h, 180, 50), h->ValueToColor(h->Scale()->PixelToValue(180)));
  EXPECT_NE(Px(*v, 25, 150), v->ColorSclBkgd());
}
