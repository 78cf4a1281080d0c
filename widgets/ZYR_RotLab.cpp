/*
 * Draws a label's caption rotated by TextAngle degrees around a reference point (FTextPosX,
 * FTextPosY), over a filled background unless Transparent, inside a frame. Each setter returns
 * early on an unchanged value, stores the new one and calls repaintLabel, which invalidates a
 * transparent label so the parent paints beneath it and repaints an opaque one at once. Under
 * AutoCenter the reference point is the client centre: it is recomputed when AutoCenter is
 * switched on, when a position is set, and on each resize once a handle exists. Paint fills the
 * background first, then drawText, then the frame.
 */
#include "widgets/ZYR_RotLab.h"

#include <cmath>

#include "base/ZYR_zyrbase_draw.h"
#include "platform/ZYP_StyleColors.h"

namespace zyr {

TRotLab::TRotLab(TComponent *AOwner) : TCustomLabel(AOwner) {
  SetAutoSize(false);
  // This goes through the inherited setter, so FTransparentSet stays false and the default is not
  // stored; TControl::SetColor then gives the inherited colour the value of FBgColor.
  TCustomLabel::SetTransparent(true);
  TControl::SetColor(FBgColor);
  Font()->SetName("Arial");
  Font()->SetSize(11);
  SetBounds(Left(), Top(), 200, 200);
}

TRotLab::~TRotLab() = default;

std::string TRotLab::ClassName() const { return "TRotLab"; }

// Invalidate when transparent (the parent repaints beneath), else paint now.
void TRotLab::repaintLabel() {
  if (FTransparent)
    Invalidate();
  else
    Repaint();
}

void TRotLab::SetAlignment(TAlignment Value) {
  if (Value == FAlignment)
    return;
  FAlignment = Value;
  repaintLabel();
}

void TRotLab::SetAntiAlias(bool Value) {
  if (Value == FAntiAlias)
    return;
  FAntiAlias = Value;
  repaintLabel();
}

void TRotLab::SetAutoCenter(bool Value) {
  if (Value == FAutoCenter)
    return;
  FAutoCenter = Value;
  // Switching on centres the point at once; switching off leaves it where it was.
  if (FAutoCenter)
    AdjustAutoCenter();
  repaintLabel();
}

void TRotLab::SetColor(TColor Value) {
  if (Value == FBgColor)
    return;
  FBgColor = Value;
  // The inherited colour follows, so TControl sees the same background.
  TControl::SetColor(Value);
  repaintLabel();
}

void TRotLab::SetFrameStyle(TFrameStyle Value) {
  if (Value == FFrameStyle)
    return;
  FFrameStyle = Value;
  repaintLabel();
}

void TRotLab::SetPosX(int32_t Value) {
  // The range check runs before anything else, even under AutoCenter.
  CheckPixels("PosX", Value, -MaxExtent, MaxExtent);
  if (Value == FTextPosX)
    return;
  // Under AutoCenter the value is dropped and the point re-centred: on a 200 x 120 label it
  // becomes (100, 60).
  if (FAutoCenter)
    AdjustAutoCenter();
  else
    FTextPosX = Value;
  repaintLabel();
}

void TRotLab::SetPosY(int32_t Value) {
  CheckPixels("PosY", Value, -MaxExtent, MaxExtent);
  if (Value == FTextPosY)
    return;
  if (FAutoCenter)
    AdjustAutoCenter();
  else
    FTextPosY = Value;
  repaintLabel();
}

void TRotLab::SetTextAngle(int32_t Value) {
  if (Value == FTextAngle)
    return;
  FTextAngle = Value;
  repaintLabel();
}

void TRotLab::SetTransparent(bool Value) {
  if (Value == FTransparent)
    return;
  FTransparent = Value;
  // Marks Transparent for storing through qtStoredTransparent.
  FTransparentSet = true;
  TCustomLabel::SetTransparent(Value);
  repaintLabel();
}

void TRotLab::AdjustAutoCenter() {
  // Integer halves: a width of 201 gives 100.
  FTextPosX = Width() / 2;
  FTextPosY = Height() / 2;
}

void TRotLab::Resize() {
  TCustomLabel::Resize();
  ProcessResize();
}

void TRotLab::ProcessResize() {
  // Any parent counts, a plain Qt widget too.
  if (!HandleAllocated() || !FAutoCenter)
    return;
  AdjustAutoCenter();
  repaintLabel();
}

void TRotLab::drawText(TCanvas *C) {
  C->SetFont(Font());
  TFont *f = C->Font();
  // Tenths of a degree; only the remainder of a full turn matters.
  f->SetOrientation(int32_t((int64_t(FTextAngle) % 360) * 10));
  f->SetQuality(FAntiAlias ? fqAntialiased : fqDefault);
  C->Brush()->SetStyle(bsClear);
  const std::string text = Caption();
  // w2 and h2 are half the caption's width and height in the canvas font.
  const int32_t w2 = C->TextWidth(text) / 2;
  const int32_t h2 = C->TextHeight(text) / 2;
  const double t = double(FTextAngle % 360) * M_PI / 180.0;
  const double s = std::sin(t), c = std::cos(t);
  // (dx, dy) leads from the reference point to the text origin: the baseline runs along (c, -s)
  // and the letters point down along (s, c), with y growing downward. Centred text steps back half
  // the width and half the height, left-justified text only half the height, right-justified text
  // the full width. At 90 degrees centred, s = 1 and c = 0, so the offset is (-h2, w2).
  double dx = 0, dy = 0;
  switch (FAlignment) {
  case taLeftJustify:
    dx = -h2 * s;
    dy = -h2 * c;
    break;
  case taRightJustify:
    dx = -2.0 * w2 * c - h2 * s;
    dy = 2.0 * w2 * s - h2 * c;
    break;
  default:
    dx = -w2 * c - h2 * s;
    dy = w2 * s - h2 * c;
    break;
  }
  // Rounded to the nearest pixel.
  const int32_t x = FTextPosX + int32_t(std::nearbyint(dx));
  const int32_t y = FTextPosY + int32_t(std::nearbyint(dy));
  // A disabled caption is embossed: a copy one pixel right and down, then the caption over it.
  if (!Enabled()) {
    // Under a style the raised copy takes its highlight and the caption
    // its disabled text colour, which reads on its window colour.
    const bool styled = StyleElements().Contains(seFont) && StylesActive();
    f->SetColor(styled ? StyleSystemColor(this, clBtnHighlight) : clBtnHighlight);
    C->TextOut(x + 1, y + 1, text);
    f->SetColor(styled ? DisabledStyleColor(this, scWindowText) : clBtnShadow);
  } else {
    f->SetColor(StyledColor(seFont, scWindowText, f->Color()));
  }
  C->TextOut(x, y, text);
}

void TRotLab::Paint() {
  TCanvas *k = Canvas();
  // Without a canvas, or while hidden outside design time, nothing is drawn.
  if (k == nullptr || !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  if (!FTransparent) {
    k->Brush()->SetStyle(bsSolid);
    k->Brush()->SetColor(StyledColor(seClient, scWindow, FBgColor));
    k->FillRect(ClientRect());
  }
  drawText(k);
  // Under a style the frame takes its 3-D edge colours and its border colour.
  const bool styled = StyleElements().Contains(seBorder) && StylesActive();
  const auto edge = [&](TColor System, TColor Own) {
    return styled ? StyleSystemColor(this, System) : Own;
  };
  // The frame is drawn last, over any letters that reach the edge; its right and bottom
  // coordinates are inclusive.
  DrawFrame(k, FFrameStyle, 0, 0, Width() - 1, Height() - 1, edge(cl3DLight, 0xFFFFFF),
            edge(clBtnHighlight, 0xC0C0C0), edge(clBtnShadow, 0x808080),
            edge(cl3DDkShadow, 0x000000), styled ? StyleColor(scBorder) : TColor(0x000000));
}

void TRotLab::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TRotLab *>(Source);
  if (s == nullptr) {
    TCustomLabel::Assign(Source);
    return;
  }
  FAutoCenter = s->FAutoCenter;
  FFrameStyle = s->FFrameStyle;
  FTextAngle = s->FTextAngle;
  FTextPosX = s->FTextPosX;
  FTextPosY = s->FTextPosY;
  FAntiAlias = s->FAntiAlias;
  // Only these six fields are copied; Invalidate is used whatever Transparent is.
  Invalidate();
}

void TRotLab::AssignTo(TPersistent *Dest) const {
  // Copying into another TRotLab runs that label's Assign, so both directions use one field list.
  if (auto *d = dynamic_cast<TRotLab *>(Dest))
    d->Assign(this);
  else
    TCustomLabel::AssignTo(Dest);
}

} // namespace zyr
