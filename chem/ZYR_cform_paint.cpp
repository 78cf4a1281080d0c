// TMolForm: drawing of the formula.
#include <algorithm>
#include <string>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_CData_p.h"
#include "chem/ZYR_cform.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Font size (points) of isotope masses and counts.
int32_t smallSize(int32_t Size) { return int32_t(Round(0.8 * Size)) + 1; }

} // namespace

void TMolForm::FontChanged() {
  TGraphicControl::FontChanged();
  updateHeight();
}

void TMolForm::updateHeight() {
  TBitmap probe(1, 1);
  probe.Canvas()->SetFont(Font());
  probe.Canvas()->Font()->SetSize(smallSize(Font()->Size()));
  const int32_t h = 2 * probe.Canvas()->TextHeight("M");
  if (h != Height())
    SetHeight(h);
}

void TMolForm::Paint() {
  TCanvas *screen = Canvas();
  if (screen == nullptr || !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  const int32_t W = Width(), H = Height();
  const int32_t normal = Font()->Size(), small = smallSize(normal);
  const double ratio = PixelRatio();
  TBitmap pic(W, H, ratio), text(2 * W, H, ratio), mask(2 * W, H, ratio);
  // With visual styles: the style's window and window text colours.
  const TColor bkg = FTransparent ? clBlack : StyledColor(seClient, scWindow, FColorBkg);
  for (TBitmap *b : {&pic, &text, &mask}) {
    TCanvas *c = b->Canvas();
    c->SetFont(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(b == &mask ? TColor(0xFFFFFF) : bkg);
    c->Pen()->SetColor(c->Brush()->Color());
    c->FillRect(TRect(0, 0, b->Width(), b->Height()));
    c->Brush()->SetStyle(bsClear);
  }
  text.Canvas()->Font()->SetColor(StyledColor(seFont, scWindowText, FColorTxt));
  mask.Canvas()->Font()->SetColor(clBlack);

  // Every text goes to the same place of the text picture and the mask.
  int32_t x = 1;
  const auto out = [&](const std::string &Text, int32_t Y, int32_t Size) {
    for (TBitmap *b : {&text, &mask}) {
      b->Canvas()->Font()->SetSize(Size);
      b->Canvas()->TextOut(x, Y, Text);
    }
    x += text.Canvas()->TextWidth(Text);
  };
  if (FShowAsText) {
    out(FFormulStr, H / 5, normal);
  } else {
    for (int32_t i = 1; i <= FBFLeng; ++i) {
      const int32_t z = FAtNum[i], wgt = FAtWgt[i], cnt = FAtCnt[i];
      if (cnt == 0 || z < 1 || z > cdata::NrOfElements)
        continue;
      const bool deuterium = z == 1 && wgt == 2 && FUseDeuterium;
      if (!deuterium &&
          (FIsotVis == ivAlways || (FIsotVis == ivSpecial && wgt != IntAtWeight(z))))
        out(std::to_string(wgt), 0, small);
      out(deuterium ? std::string("D") : CElemSymb(z), H / 5, normal);
      if (cnt > 1)
        out(std::to_string(cnt), H / 4 + small, small);
    }
  }

  // The used strip, columns 1..x-1, placed by the alignment; source and
  // destination keep the same width so that nothing is stretched.
  TRect src(1, 1, x, H), dst(1, 1, x, H);
  if (FAlignment == taRightJustify) {
    if (x > W) {
      src.Left = x - W;
      x = W;
    }
    dst = TRect(W - (src.Right - src.Left), 1, W, H);
  } else if (FAlignment == taCenter) {
    if (x > W) {
      src.Left = (x - W) / 2;
      src.Right = W + src.Left;
      x = W;
    }
    const int32_t left = (W - x) / 2;
    dst = TRect(left, 1, left + (src.Right - src.Left), H);
  }
  pic.Canvas()->SetCopyMode(cmSrcCopy);
  pic.Canvas()->CopyRect(dst, text.Canvas(), src);

  const TRect all(0, 0, W, H);
  if (FTransparent) {
    // Black letters on white AND the background behind, then the letters
    // on black OR into the holes.
    screen->SetCopyMode(cmSrcAnd);
    screen->CopyRect(dst, mask.Canvas(), src);
    screen->SetCopyMode(cmSrcPaint);
    screen->CopyRect(all, pic.Canvas(), all);
  }
  screen->SetCopyMode(cmSrcCopy);
  if (!FTransparent)
    screen->CopyRect(all, pic.Canvas(), all);
}

} // namespace zyr
