// The rotated and the numeric label under a palette of the host program (a
// dark theme): the face, the text and the frame take the palette's colours
// for the elements in StyleElements; under the style's own palette they
// keep their own. Pictures of both, light and dark, enabled and disabled,
// go to the snapshot folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include <memory>
#include <string>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "tests/support/qt_host.h"
#include "widgets/ZYR_NumLab.h"
#include "widgets/ZYR_RotLab.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

TColor fromQt(const QColor &c) { return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

// The dark palette of a Qt program, with a dimmed text for disabled widgets.
QPalette darkPalette() {
  QPalette p = qt_host::DarkPalette();
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 140, 140));
  return p;
}

TColor role(const TControl *C, QPalette::ColorRole R,
            QPalette::ColorGroup G = QPalette::Active) {
  return fromQt(C->palette().color(G, R));
}

// Pixels of colour c in columns [x0, x1) of the control.
int count(TControl *C, TColor c, int32_t x0, int32_t x1) {
  TBitmap img;
  ControlImage(C, img);
  int n = 0;
  for (int32_t y = 0; y < img.Height(); ++y)
    for (int32_t x = x0; x < x1 && x < img.Width(); ++x)
      n += img.Canvas()->Pixels(x, y) == c ? 1 : 0;
  return n;
}

// Bounding box of the pixels in columns [x0, x1) that are not Back.
TRect ink(TControl *C, TColor Back, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  TBitmap img;
  ControlImage(C, img);
  TRect r(10000, 10000, -1, -1);
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x)
      if (img.Canvas()->Pixels(x, y) != Back) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r;
}

struct StyledLabels : ::testing::Test {
  qt_host::PaletteGuard Guard;
  std::unique_ptr<TForm> Form;

  // Sets the application's palette and makes a fresh form under it.
  void UsePalette(bool Dark) {
    Form.reset();
    QApplication::setPalette(Dark ? darkPalette() : qt_host::LightPalette());
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 420, 260);
  }

  TRotLab *MakeRotLab() {
    auto *l = new TRotLab(Form.get());
    l->SetParent(Form.get());
    l->SetBounds(10, 10, 200, 120);
    l->SetTransparent(false);
    l->SetFrameStyle(fsRaised);
    l->SetAntiAlias(false);
    l->Font()->SetColor(0xFF0000); // its own blue text
    l->SetCaption("HHHH");
    l->ensurePolished(); // takes the application's palette now
    return l;
  }

  TNumLab *MakeNumLab() {
    auto *l = new TNumLab(Form.get());
    l->SetParent(Form.get());
    l->SetBounds(10, 150, 180, 28);
    l->SetLeftText("HH");
    l->SetLeftTextAlignment(taLeftJustify);
    l->SetRightText("mm");
    l->SetValue(42);
    l->ensurePolished();
    return l;
  }
};

// ---- the rotated label ---------------------------------------------------------------------

TEST_F(StyledLabels, RotLabTakesThePalettesFaceTextAndFrame) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    UsePalette(dark);
    TRotLab *l = MakeRotLab();
    const TColor face = dark ? role(l, QPalette::Window) : ColorToRGB(clBtnFace);
    EXPECT_EQ(ControlPixel(l, 8, 8), face);
    EXPECT_EQ(l->Color(), TColor(clBtnFace)); // the stored colour stays the program's
    // Raised: outer top and left lit, outer bottom and right darkest.
    const TColor outerLit = dark ? role(l, QPalette::Midlight) : TColor(0xFFFFFF);
    const TColor innerLit = dark ? role(l, QPalette::Light) : TColor(0xC0C0C0);
    const TColor innerDark = dark ? role(l, QPalette::Dark) : TColor(0x808080);
    const TColor outerDark = dark ? role(l, QPalette::Shadow) : TColor(0x000000);
    EXPECT_EQ(ControlPixel(l, 0, 60), outerLit);
    EXPECT_EQ(ControlPixel(l, 100, 0), outerLit);
    EXPECT_EQ(ControlPixel(l, 1, 60), innerLit);
    EXPECT_EQ(ControlPixel(l, 198, 60), innerDark);
    EXPECT_EQ(ControlPixel(l, 199, 60), outerDark);
    EXPECT_EQ(ControlPixel(l, 100, 119), outerDark);
    // The caption in the palette's text colour, none in the label's blue.
    const TColor text = dark ? role(l, QPalette::WindowText) : TColor(0xFF0000);
    EXPECT_GT(count(l, text, 2, 198), 20);
    if (dark) {
      EXPECT_EQ(count(l, 0xFF0000, 0, 200), 0);
    }
    // A simple frame is the palette's border colour.
    l->SetFrameStyle(fsSimple);
    EXPECT_EQ(ControlPixel(l, 0, 60), dark ? role(l, QPalette::Mid) : TColor(0x000000));
    l->SetFrameStyle(fsRaised);
    WriteSnapshot(Form.get(), std::string("rotlab_style_") + (dark ? "dark" : "light"), 2);
  }
}

TEST_F(StyledLabels, RotLabElementsLeftOutKeepTheirOwnColours) {
  UsePalette(true);
  TRotLab *l = MakeRotLab();
  l->SetStyleElements({});
  EXPECT_EQ(ControlPixel(l, 8, 8), ColorToRGB(clBtnFace));
  EXPECT_EQ(ControlPixel(l, 0, 60), 0xFFFFFF);
  EXPECT_GT(count(l, 0xFF0000, 2, 198), 20);
}

TEST_F(StyledLabels, DisabledRotLabUnderAPaletteStaysLegible) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    UsePalette(dark);
    TRotLab *l = MakeRotLab();
    l->SetEnabled(false);
    const TColor text = dark ? role(l, QPalette::WindowText, QPalette::Disabled)
                             : ColorToRGB(clBtnShadow);
    const TColor raised = dark ? role(l, QPalette::Light) : ColorToRGB(clBtnHighlight);
    EXPECT_GT(count(l, text, 2, 198), 20);
    EXPECT_GT(count(l, raised, 2, 198), 5);
    EXPECT_EQ(count(l, 0xFF0000, 0, 200), 0);
    if (dark) { // the disabled text reads on the face
      EXPECT_GT(qt_host::ContrastRatio(text, role(l, QPalette::Window)), 3.0);
    }
    WriteSnapshot(Form.get(), std::string("rotlab_style_disabled_") + (dark ? "dark" : "light"),
                  2);
  }
}

// ---- the numeric label ---------------------------------------------------------------------

TEST_F(StyledLabels, NumLabFrameTakesThePalettesEdges) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    UsePalette(dark);
    TNumLab *l = MakeNumLab();
    // The lowered box (36, 0) .. (115, 26): outer shadow above and left,
    // outer light below and right; inner darkest above, lit below.
    const TColor outerDark = dark ? role(l, QPalette::Dark) : TColor(0x808080);
    const TColor outerLit = dark ? role(l, QPalette::Midlight) : TColor(0xFFFFFF);
    const TColor innerDark = dark ? role(l, QPalette::Shadow) : TColor(0x000000);
    const TColor innerLit = dark ? role(l, QPalette::Light) : TColor(0xC0C0C0);
    EXPECT_EQ(ControlPixel(l, 60, 0), outerDark);
    EXPECT_EQ(ControlPixel(l, 36, 10), outerDark);
    EXPECT_EQ(ControlPixel(l, 60, 26), outerLit);
    EXPECT_EQ(ControlPixel(l, 115, 10), outerLit);
    EXPECT_EQ(ControlPixel(l, 60, 1), innerDark);
    EXPECT_EQ(ControlPixel(l, 60, 25), innerLit);
    EXPECT_EQ(ControlPixel(l, 114, 10), innerLit);
    // Left out of StyleElements, the client keeps the label's own frame.
    l->SetStyleElements({seFont, seBorder});
    EXPECT_EQ(ControlPixel(l, 60, 0), 0x808080);
    EXPECT_EQ(ControlPixel(l, 60, 26), 0xFFFFFF);
  }
}

TEST_F(StyledLabels, NumLabDisabledSideTextsOnceInThePalettesDisabledColour) {
  UsePalette(true);
  TNumLab *l = MakeNumLab();
  const TColor back = role(l, QPalette::Window);
  const TColor text = role(l, QPalette::WindowText);
  const TColor dimmed = role(l, QPalette::WindowText, QPalette::Disabled);
  ASSERT_NE(text, dimmed);
  const int32_t H = l->Height();
  const TRect enabledInk = ink(l, back, 0, 35, 0, H);
  EXPECT_GT(count(l, text, 0, 35), 0);
  WriteSnapshot(Form.get(), "numlab_style_dark", 3);
  l->SetEnabled(false);
  // One copy, one pixel right and down, in the dimmed colour: no white
  // copy and no grey one.
  EXPECT_GT(count(l, dimmed, 0, 35), 0);
  EXPECT_GT(count(l, dimmed, 120, l->Width()), 0);
  EXPECT_EQ(count(l, 0xFFFFFF, 0, 35), 0);
  EXPECT_EQ(count(l, 0x808080, 0, 35), 0);
  EXPECT_EQ(count(l, text, 0, 35), 0);
  // The value in the palette's dimmed text colour, on its box.
  EXPECT_GT(count(l, role(l, QPalette::Text, QPalette::Disabled), 38, 113), 0);
  const TRect disabledInk = ink(l, back, 0, 35, 0, H);
  EXPECT_EQ(disabledInk.Left, enabledInk.Left + 1);
  EXPECT_EQ(disabledInk.Top, enabledInk.Top + 1);
  EXPECT_EQ(disabledInk.Width(), enabledInk.Width());
  EXPECT_EQ(disabledInk.Height(), enabledInk.Height());
  WriteSnapshot(Form.get(), "numlab_style_dark_disabled", 3);
  // Under the style's own palette the emboss stays.
  QApplication::setPalette(qt_host::LightPalette());
  ProcessPendingEvents();
  l->ensurePolished();
  EXPECT_GT(count(l, 0xFFFFFF, 0, 35), 0);
  EXPECT_GT(count(l, 0x808080, 0, 35), 0);
  WriteSnapshot(Form.get(), "numlab_style_light_disabled", 3);
  l->SetEnabled(true);
  WriteSnapshot(Form.get(), "numlab_style_light", 3);
}

} // namespace
