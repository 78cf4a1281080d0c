// Painting of TMeter: the picture is built in an off-screen bitmap of the
// control's size, step by step from the background to the frame, and copied
// onto the control's canvas in one piece.
#include "widgets/ZYR_Meter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/ZYR_stringl_numfmt.h"

namespace zyr {

namespace {

constexpr TColor kGrey = 0x808080, kWhite = 0xFFFFFF, kSilver = 0xC0C0C0, kBlack = 0x000000;

// Lines from the pen position through the points in one colour (the last
// point not drawn, as LineTo does).
void lineThrough(TCanvas *C, TColor Color, std::initializer_list<TPoint> Points) {
  C->Pen()->SetColor(Color);
  for (const TPoint &p : Points)
    C->LineTo(p.X, p.Y);
}

// Outline and fill in one colour, so the shape shows no separate border.
void penAndBrush(TCanvas *C, TColor Color) {
  C->Pen()->SetColor(Color);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
}

// Contrast ratio of two RGB colours by their relative luminance (sRGB), from
// 1 (the same) to 21 (black on white).
double contrastRatio(TColor A, TColor B) {
  // Each channel is linearised, then weighted: red in the lowest byte gets 0.2126, blue in the
  // third byte 0.0722.
  const auto luminance = [](TColor c) {
    const auto lin = [](uint32_t v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) +
           0.0722 * lin((c >> 16) & 0xFF);
  };
  const double a = luminance(ColorToRGB(A)), b = luminance(ColorToRGB(B));
  // The 0.05 on both sides bounds the ratio: black gives 0.05 and white 1.05, so black on white is
  // 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast lines and figures need against what they stand on.
constexpr double kLineContrast = 3.0;

} // namespace

// Only with styles active does the own colour get checked against the dial face. It falls back
// first to the style's text colour, then to black or white, whichever stands out more from the
// face.
TColor TMeter::lineColor(TColor Own) const {
  if (!StylesActive())
    return Own;
  const TColor face = dialColor();
  if (contrastRatio(Own, face) >= kLineContrast)
    return Own;
  const TColor text = StyleColor(scText);
  if (contrastRatio(text, face) >= kLineContrast)
    return text;
  return contrastRatio(kBlack, face) >= contrastRatio(kWhite, face) ? kBlack : kWhite;
}

// The order of the steps sets what covers what. Rims, anchor and lamps come after the needles so
// they hide needle parts that reach into them, and the frame comes last.
void TMeter::Paint() {
  TCanvas *screen = Canvas();
  // Nothing is drawn without a canvas, during a paint already running, or while hidden outside
  // design time.
  if (screen == nullptr || FPainting || !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  // Written as a negation so a radius that is not a number also stops the paint.
  if (!(FGeo.Layout.Radius > 0))
    return;
  // A handler that changes the meter while it is drawn gets the new picture
  // with the next paint, not a nested one.
  FPainting = true;
  // The destructor clears FPainting on every way out of Paint, exceptions included.
  struct Done {
    bool &Flag;
    ~Done() { Flag = false; }
  } done{FPainting};

  TBitmap bmp(Width(), Height(), PixelRatio());
  TCanvas *c = bmp.Canvas();
  paintBackground(c);
  if (FScaleBkVisible)
    paintBands(c);
  // The scale and caption steps start from a clear brush.
  c->Brush()->SetStyle(bsClear);
  if (FScaleVisible)
    paintScale(c);
  paintCaption(c);

  // The secondary needle goes first, so the main needle lies over it.
  if (FNeedleLayoutSec->Visible())
    paintNeedle(c, FGeo.Clamp(FValueSec), *FNeedleLayoutSec);
  bool needleDrawn = false;
  // The handler may paint its own needle and set needleDrawn to suppress the default one.
  if (OnBeforeDrawNeedle)
    OnBeforeDrawNeedle(this, c, needleDrawn);
  if (!needleDrawn)
    paintNeedle(c, FValue, *FNeedleLayout);

  paintRims(c);
  paintAnchor(c);
  paintLamps(c);
  if (OnMeterRendered)
    OnMeterRendered(this, c);
  paintFrame(c);

  screen->SetCopyMode(cmSrcCopy);
  screen->Draw(0, 0, &bmp);
}

void TMeter::paintBackground(TCanvas *C) {
  const int32_t W = Width(), H = Height();
  // Without an image the face is filled with the dial colour, and the font is set here as well.
  if (FBackGroundImg.empty()) {
    C->SetFont(Font());
    penAndBrush(C, dialColor());
    C->Rectangle(0, 0, W, H);
    return;
  }
  switch (FBkgndFillMode) {
  case bfSimple:
    // The bitmap canvas's own pen and brush: a black outline on white.
    C->Rectangle(0, 0, W, H);
    C->Draw(0, 0, &FBackGround);
    break;
  case bfStretch: C->StretchDraw(TRect(0, 0, W, H), &FBackGround); break;
  case bfTile: {
    const int32_t w = FBackGround.Width(), h = FBackGround.Height();
    if (w <= 0 || h <= 0)
      break;
    // Tile counts round up: W = 100 with w = 30 gives 99 / 30 + 1 = 4 tiles, the last one clipped.
    const int32_t nx = (W - 1) / w + 1, ny = (H - 1) / h + 1;
    for (int32_t i = 1; i <= nx; ++i)
      for (int32_t j = 1; j <= ny; ++j)
        C->Draw(w * (i - 1), h * (j - 1), &FBackGround);
    break;
  }
  }
}

// Three pies from the range ends and thresholds are drawn, then a dial-coloured disc covers their
// inner part. The result is a ring from R + 4 out to (100 - FScaleBkWidth) percent of R in: R =
// 100 and width 20 give Ri = 80, Ro = 104.
void TMeter::paintBands(TCanvas *C) {
  const double R = FGeo.Layout.Radius;
  const int32_t CX = FGeo.Layout.CX, CY = FGeo.Layout.CY;
  const int32_t Ro = int32_t(Round(R + 4));
  const int32_t Ri = int32_t(Round((100 - FScaleBkWidth) * R / 100));
  const struct {
    double From, To; // values at the clockwise and the counter-clockwise end
    TColor Color;
  } bands[] = {
      {FThresholdLow, FGeo.Min, FColorSclBkLow},
      {FThresholdHigh, FThresholdLow, FColorSclBkNorm},
      {FGeo.Max, FThresholdHigh, FColorSclBkHigh},
  };
  for (const auto &b : bands) {
    const double t2 = FGeo.Theta(b.From), t1 = FGeo.Theta(b.To);
    // Bands whose ends lie within 1e-6 radians of each other are skipped.
    if (std::fabs(t1 - t2) * M_PI / 180 <= 1e-6)
      continue;
    penAndBrush(C, b.Color);
    // The pie runs from the clockwise end p2 to the counter-clockwise end p1.
    const TPoint p2 = FGeo.ArcPoint(t2, R), p1 = FGeo.ArcPoint(t1, R);
    C->Pie(CX - Ro, CY - Ro, CX + Ro + 1, CY + Ro, p2.X, p2.Y, p1.X, p1.Y);
  }
  penAndBrush(C, dialColor());
  C->Ellipse(CX - Ri, CY - Ri, CX + Ri + 1, CY + Ri);
}

void TMeter::paintScale(TCanvas *C) {
  const double R = FGeo.Layout.Radius;
  const int32_t CX = FGeo.Layout.CX, CY = FGeo.Layout.CY;
  C->Pen()->SetColor(lineColor(FColorScale));
  if (FMeterScaleLine) {
    // A scale arc wider than the control lies outside it either way.
    const int32_t Rr = int32_t(Round(std::min(R, double(Width() + Height()))));
    // The arc runs from Max's end to Min's end.
    const TPoint from = FGeo.ArcPoint(FGeo.Theta(FGeo.Max), R);
    const TPoint to = FGeo.ArcPoint(FGeo.Theta(FGeo.Min), R);
    C->Arc(CX - Rr, CY - Rr, CX + Rr + 1, CY + Rr, from.X, from.Y, to.X, to.Y);
  }
  const TMeterTicks ticks = FGeo.Ticks(FMeterNrTicks);
  const auto radial = [&](double Value, double Inner) {
    const double th = FGeo.Theta(Value);
    const TPoint a = FGeo.Point(th, R), b = FGeo.Point(th, R - Inner);
    C->MoveTo(a.X, a.Y);
    C->LineTo(b.X, b.Y);
  };
  if (FMeterShortTicks)
    for (double v : ticks.Short)
      radial(v, 4);

  C->SetFont(Font());
  C->Font()->SetColor(textColor(Font()));
  const int32_t d = FMeterDecPlaces;
  // The formatted Max sets the label inset: half its width or height plus 15. A text 40 by 14
  // pixels gives dX = 35 and dY = 22, so labels centre at R - 35 across and R - 22 up and down.
  const std::string widest = strff(FGeo.Max, 1, d);
  const double dX = C->TextWidth(widest) / 2.0 + 15, dY = C->TextHeight(widest) / 2.0 + 15;
  for (const TMeterTick &t : ticks.Major) {
    radial(t.Value, 8);
    if (!t.Labelled)
      continue;
    const double th = FGeo.Theta(t.Value) * M_PI / 180;
    const int32_t x = int32_t(Round(CX + (R - dX) * std::cos(th)));
    const int32_t y = int32_t(Round(CY - (R - dY) * std::sin(th)));
    std::string text = strff(t.Value, 1, d);
    // The handler gets the position of the unchanged text and may rewrite or empty the text. The
    // text actually drawn is centred again by its new size, and an empty string draws no label.
    if (OnBeforeDrawScaleLabel)
      OnBeforeDrawScaleLabel(this, C, text, x - C->TextWidth(text) / 2,
                             y - C->TextHeight(text) / 2);
    if (!text.empty())
      C->TextOut(x - C->TextWidth(text) / 2, y - C->TextHeight(text) / 2, text);
  }
}

void TMeter::paintCaption(TCanvas *C) {
  C->SetFont(&FFontCaption);
  C->Font()->SetColor(textColor(&FFontCaption));
  const int32_t x = FGeo.Layout.CX - C->TextWidth(FCaption) / 2;
  // The caption is centred on CX, a third of R above the centre.
  const int32_t y =
      FGeo.Layout.CY - int32_t(Round(FGeo.Layout.Radius / 3)) - C->TextHeight(FCaption) / 2;
  C->TextOut(x, y, FCaption);
}

void TMeter::paintNeedle(TCanvas *C, double Val, const TNeedleLayout &N) {
  const TNeedlePolygon poly = FGeo.Needle(FGeo.Theta(Val), N.Shape());
  C->Brush()->SetStyle(bsSolid);
  // The shadow is drawn first, shifted by minus the shadow offsets. It is clamped in 64 bits so a
  // shift cannot leave the int32 range.
  if (N.ShadowDx() != 0 || N.ShadowDy() != 0) {
    TNeedlePolygon shadow = poly;
    for (TPoint &p : shadow) {
      p.X = int32_t(std::clamp<int64_t>(int64_t(p.X) - N.ShadowDx(), INT32_MIN, INT32_MAX));
      p.Y = int32_t(std::clamp<int64_t>(int64_t(p.Y) - N.ShadowDy(), INT32_MIN, INT32_MAX));
    }
    penAndBrush(C, N.ShadowColor());
    C->Polygon(shadow.data(), int(shadow.size()));
  }
  // Only the outline passes through lineColor; the body colour is used as given.
  C->Pen()->SetColor(lineColor(N.ColorOutline()));
  C->Brush()->SetColor(N.ColorBody());
  C->Polygon(poly.data(), int(poly.size()));
}

void TMeter::paintRims(TCanvas *C) {
  const int32_t W = Width(), H = Height();
  const int32_t SR = FRimSide, TR = FRimTop, BR = FRimBottom;
  // The four bands are filled in the cover colour. They leave the pen and brush set to it, and the
  // anchor's disc, pie and column below are filled with those.
  penAndBrush(C, FColorCover);
  C->Rectangle(0, 0, SR - 1, H);
  C->Rectangle(0, 0, W, TR);
  C->Rectangle(W - SR, 0, W, H);
  C->Rectangle(0, H - BR, W, H);
}

void TMeter::paintAnchor(TCanvas *C) {
  const int32_t W = Width(), H = Height();
  // A cap wider than the control covers all of it either way.
  const int32_t S = std::clamp(FAnchorSize, -(W + H), W + H);
  const int32_t SR = FRimSide, TR = FRimTop, BR = FRimBottom;
  const int32_t CX = FGeo.Layout.CX, CY = FGeo.Layout.CY;
  // The sunken line around the inner area.
  const auto innerFrame = [&] {
    C->MoveTo(SR - 1, H - BR);
    lineThrough(C, kWhite, {{W - SR, H - BR}, {W - SR, TR}});
    lineThrough(C, kGrey, {{SR - 1, TR}, {SR - 1, H - BR}});
  };
  if (!FAnchorCovered) {
    innerFrame();
    return;
  }
  if (!FAnchorImage.empty()) {
    innerFrame();
    const int32_t w = FAnchorBmp.Width(), h = FAnchorBmp.Height();
    const int32_t x = CX - w / 2, y = CY - h / 2;
    // Black pixels of the cover keep the picture beneath.
    C->SetCopyMode(cmSrcAnd);
    C->Draw(x, y, &FAnchorMask);
    C->SetCopyMode(cmSrcPaint);
    C->Draw(x, y, &FAnchorBmp);
    C->SetCopyMode(cmSrcCopy);
    return;
  }
  // Layouts whose centre lies inside the face get a full disc; the hanging ones get a half disc.
  if (FMeterLayout == mlCirc270 || FMeterLayout == mlCirc300 || FMeterLayout == mlCirc360) {
    // A raised disc on the centre.
    C->Ellipse(CX - S, CY - S, CX + S, CY + S);
    innerFrame();
    C->Pen()->SetColor(kWhite);
    // The white arc runs counter-clockwise from the upper right to the lower left, lighting the
    // upper-left half; the grey arc shades the other half.
    C->Arc(CX - S, CY - S, CX + S, CY + S, CX + S, CY - S, CX - S, CY + S);
    C->Pen()->SetColor(kGrey);
    C->Arc(CX - S, CY - S, CX + S, CY + S, CX - S, CY + S, CX + S, CY - S);
    return;
  }
  // A half disc on a column down to the bottom rim, the frame running
  // around both.
  C->Pie(CX - S, CY - S, CX + S, CY + S, W, CY, 0, CY);
  C->Rectangle(CX - S, CY, CX + S, H - BR);
  C->MoveTo(CX + S - 1, CY);
  lineThrough(C, kGrey, {{CX + S - 1, H - BR}});
  lineThrough(C, kWhite, {{W - SR, H - BR}, {W - SR, TR}});
  lineThrough(C, kGrey, {{SR - 1, TR}, {SR - 1, H - BR}});
  lineThrough(C, kWhite, {{CX - S, H - BR}, {CX - S, CY - 1}});
  C->Pen()->SetColor(kWhite);
  C->Arc(CX - S, CY - S, CX + S, CY + S, W, CY, 0, CY);
  C->Pen()->SetColor(kGrey);
  C->Arc(CX - S, CY - S, CX + S, CY + S, CX + S, CY, CX + S, CY - S);
}

// Lamps are 10 by 10 pixel boxes 8 pixels below the top rim: the high-limit lamp at the right
// side, the low-limit lamp at the left. The active colour shows while the matching overflow or
// underflow flag is set.
void TMeter::paintLamps(TCanvas *C) {
  const int32_t W = Width(), SR = FRimSide, TR = FRimTop;
  const int32_t y0 = TR + 8, y1 = TR + 18;
  const auto lamp = [&](int32_t x0, int32_t x1, bool Active) {
    C->Pen()->SetColor(kBlack);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Active ? FLimWatchActColor : FLimWatchPsvColor);
    C->Rectangle(x0, y0, x1, y1);
    C->MoveTo(x0 + 1, y1 - 1);
    lineThrough(C, kWhite, {{x1 - 1, y1 - 1}, {x1 - 1, y0}});
    C->MoveTo(x0 + 2, y1 - 2);
    lineThrough(C, kSilver, {{x1 - 2, y1 - 2}, {x1 - 2, y0 + 1}});
    C->MoveTo(x0 + 1, y1 - 2);
    lineThrough(C, kGrey, {{x0 + 1, y0 + 1}, {x1 - 1, y0 + 1}});
  };
  if (FLimWatchHighOn)
    lamp(W - SR - 18, W - SR - 8, FOverFlow);
  if (FLimWatchLowOn)
    lamp(SR + 8, SR + 18, FUnderFlow);
}

void TMeter::paintFrame(TCanvas *C) {
  const int32_t W = Width(), H = Height();
  const TColor G = FColGrayLine, Wt = FColWhiteLine;
  // The pen is reset to solid and one pixel wide, whatever earlier steps left.
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  switch (FFrameStyle) {
  case fsNone: break;
  case fsSimple:
    C->MoveTo(0, H - 1);
    lineThrough(C, dialColor(), {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
    break;
  // Lowered puts grey on the top and left edges and white on the bottom and right; raised swaps
  // them.
  case fsLowered:
  case fsRaised: {
    const bool lowered = FFrameStyle == fsLowered;
    C->MoveTo(0, H - 1);
    lineThrough(C, lowered ? G : Wt, {{0, 0}, {W - 1, 0}});
    lineThrough(C, lowered ? Wt : G, {{W - 1, H - 1}, {0, H - 1}});
    break;
  }
  // Two nested outlines in opposite colours give the ridge or groove.
  case fsEmbossed:
  case fsEngraved: {
    const bool embossed = FFrameStyle == fsEmbossed;
    C->MoveTo(0, 0);
    lineThrough(C, embossed ? Wt : G, {{W - 2, 0}, {W - 2, H - 2}, {0, H - 2}, {0, 0}});
    C->MoveTo(1, H - 3);
    lineThrough(C, embossed ? G : Wt, {{1, 1}, {W - 2, 1}});
    C->MoveTo(1, H - 1);
    lineThrough(C, embossed ? G : Wt, {{W - 1, H - 1}, {W - 1, 0}});
    break;
  }
  }
}

} // namespace zyr
