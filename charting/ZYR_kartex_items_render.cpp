// Drawing of single chart items onto a canvas, kind by kind (the general
// way every item can take), and the drawing state a pass starts from and
// takes the layers' transforms into. The fast ways of long point series
// are in ZYR_kartex_runs.cpp.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "base/ZYR_zyrbase_draw.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_draw_p.h"
#include "charting/ZYR_kartex_p.h"
#include "charting/ZYR_kartex_pixels_p.h"

namespace zyr {

namespace {

// Angles in this file are radians: the 3D bar's depth angle arrives in degrees and is converted,
// and arrow barbs spread by kxPi / 9 on each side of the shaft.
constexpr double kxPi = 3.14159265358979323846;

// Of the two values the larger grows by 1 (the first when equal), so that a
// shape excluding its right and bottom edge covers both end pixels.
void widen(int32_t &a, int32_t &b) {
  // Example: a = 5, b = 2 gives a = 6, so a rectangle from 2 to 6 that leaves out its right edge
  // still covers pixels 2 to 5.
  if (b > a)
    ++b;
  else
    ++a;
}

// Whether x and y of point 1 (First) or point 2 are pixel values under a
// coordinate mode; undefined modes are world coordinates.
void pixelAxes(uint8_t Mode, bool First, bool &XPix, bool &YPix) {
  switch (Mode) {
  case 1: XPix = YPix = true; break;
  // Mode 2 reads point 1 as world values and point 2 as pixels, and mode 3 the other way round;
  // modes 4 and 5 are the same for both points.
  case 2: XPix = YPix = !First; break;
  case 3: XPix = YPix = First; break;
  case 4:
    XPix = true;
    YPix = false;
    break;
  case 5:
    XPix = false;
    YPix = true;
    break;
  default: XPix = YPix = false; break;
  }
}

// Closed intervals, with [a, b] taken in either order: lo = 5, hi = 8 against a = 10, b = 2
// overlaps, and a touching end also counts.
bool overlaps(double lo, double hi, double a, double b) {
  return hi >= std::min(a, b) && lo <= std::max(a, b);
}

// Set runs only when the value is unknown or differs, and the value is then recorded; any other
// write to the same canvas setting must clear Known, or a later call would wrongly skip the write.
template <typename T, typename F> void applyOnce(bool &Known, T &Applied, T Value, F Set) {
  if (!Known || Applied != Value) {
    Set();
    Applied = Value;
    Known = true;
  }
}

} // namespace

// A pass starts with no canvas known, so the first renderItem call drops every cached pen, brush
// and font fact. The current point is the drawing origin. When duplicate marks are avoided, a grid
// sized to the control plus DupDist on each side records which mark type covers each pixel.
void TCustomKartex::ResetDrawingState(int32_t Left, int32_t Top) {
  TKxDrawState &d = FDraw;
  d.Canvas = nullptr;
  d.KnownPenColor = d.KnownPenStyle = d.KnownBrushColor = d.KnownFontColor = d.KnownPenWidth =
      false;
  d.Cur = TPoint(Left, Top);
  d.PolyCount = 0;
  d.RunLen = 0;
  d.LineBroken = false;
  forgetPassFacts();
  if (FAvoidDuplicateMarks) {
    // Example: FMinDupMarkDist 5 on a 200 x 100 control gives DupDist 3, and a 206 x 106 grid.
    d.DupDist = std::clamp(FMinDupMarkDist, 1, 3);
    d.DupCols = std::max(0, Width()) + 2 * d.DupDist;
    d.DupRows = std::max(0, Height()) + 2 * d.DupDist;
    // -1 marks a cell that no mark covers yet.
    d.DupGrid.assign(size_t(d.DupCols) * size_t(d.DupRows), -1);
  }
}

// Clears every Known flag that takeLayerFacts sets, along with the stamp bounds, so cached
// transforms are taken again before their next use.
void TCustomKartex::forgetPassFacts() {
  FDraw.StampBoundsKnown = false;
  for (TKxDrawState::TLayerFacts &f : FDraw.Layers)
    f.Known = false;
}

// Copies one layer's scale factor, offset and anchor into doubles, and orders its x and y range
// ends so reversed axes test the same way. The layer is clamped to 1..kxLayers; the scale property
// arrays are indexed from 0 (k - 1), the factor arrays by layer number (k).
const TCustomKartex::TKxDrawState::TLayerFacts &TCustomKartex::takeLayerFacts(int32_t Layer) {
  const size_t k = size_t(std::clamp(Layer, 1, int32_t(kxLayers)));
  TKxDrawState::TLayerFacts &f = FDraw.Layers[k];
  const TScaleProps &xs = *FScalePropsX[k - 1];
  const TScaleProps &ys = *FScalePropsY[k - 1];
  f.LinearX = !xs.Logarithmic();
  f.LinearY = !ys.Logarithmic();
  f.FactX = double(FScaleFactX[k]);
  f.OffsetX = double(FOffsetX[k]);
  f.AnchorX = double(FAnchorX[k]);
  f.FactY = double(FScaleFactY[k]);
  f.OffsetY = double(FOffsetY[k]);
  f.AnchorY = double(FAnchorY[k]);
  kxPixelSlack(f.FactX, f.OffsetX, f.AnchorX, f.SlackX0, f.SlackX1);
  kxPixelSlack(f.FactY, f.OffsetY, f.AnchorY, f.SlackY0, f.SlackY1);
  f.LoX = std::min(xs.RangeLow(), xs.RangeHigh());
  f.HiX = std::max(xs.RangeLow(), xs.RangeHigh());
  f.LoY = std::min(ys.RangeLow(), ys.RangeHigh());
  f.HiY = std::max(ys.RangeLow(), ys.RangeHigh());
  f.Known = true;
  return f;
}

// Lines are split at each '\n', and an empty piece still counts: "ab\n" gives 2 lines, and ""
// gives 1. Every line shares one height, taken from the whole text plus 1 pixel.
void TCustomKartex::MeasureText(const std::string &Text, TCanvas *ACanvas, int32_t &NLines,
                                int32_t &LineHeight, int32_t &TotalHeight, int32_t &MaxWidth) {
  NLines = 0;
  MaxWidth = 0;
  size_t start = 0;
  for (;;) {
    const size_t lf = Text.find('\n', start);
    const size_t end = lf == std::string::npos ? Text.size() : lf;
    ++NLines;
    MaxWidth = std::max(MaxWidth, ACanvas->TextWidth(Text.substr(start, end - start)));
    if (lf == std::string::npos)
      break;
    start = lf + 1;
  }
  LineHeight = ACanvas->TextHeight(Text) + 1;
  TotalHeight = NLines * LineHeight;
  // When every line measures 0 wide, the width of the whole text is used instead.
  if (MaxWidth == 0)
    MaxWidth = ACanvas->TextWidth(Text);
}

void TCustomKartex::RenderItem(TCanvas *ACanvas, TkxChartItem &Item, int32_t Index,
                               bool IsAnnotation, const TLongTextArray &LongTexts, bool BlackWhite,
                               int32_t Left, int32_t Top) {
  // The public entry point; it only forwards, taking the item as const.
  renderItem(ACanvas, Item, Index, IsAnnotation, LongTexts, BlackWhite, Left, Top);
}

void TCustomKartex::renderItem(TCanvas *ACanvas, const TkxChartItem &Item, int32_t Index,
                               bool IsAnnotation, const TLongTextArray &LongTexts, bool BlackWhite,
                               int32_t Left, int32_t Top) {
  TKxDrawState &d = FDraw;
  TCanvas &c = *ACanvas;
  if (d.Canvas != ACanvas) {
    // Another canvas: nothing of it is known.
    d.Canvas = ACanvas;
    d.KnownPenColor = d.KnownPenStyle = d.KnownBrushColor = d.KnownFontColor = d.KnownPenWidth =
        false;
    d.PolyCount = 0;
    d.RunLen = 0;
    d.LineBroken = false;
    forgetPassFacts();
  }
  const uint8_t kind = Item.Kind;
  // Text kinds ignore the pen width because their LineWidth selects a long text (see below). This
  // check runs before the kind filter, so even kinds that draw nothing set the width. Pending
  // polyline points are completed before the width changes.
  if (kind != kxi_Text && kind != kxi_OffsetText &&
      (!d.KnownPenWidth || d.PenWidth != Item.LineWidth)) {
    CompletePolyline(ACanvas);
    c.Pen()->SetWidth(Item.LineWidth);
    d.PenWidth = Item.LineWidth;
    d.KnownPenWidth = true;
  }
  // Kind 0, the two wildcard kinds and every kind past kxi_HorizLine draw nothing.
  if (kind == 0 || kind == kxi_AnyKind || kind == kxi_AnyButMoveTo || kind > kxi_HorizLine)
    return;
  // Only LineTo and LineRel extend the open polyline; every other kind completes it first.
  if (kind != kxi_LineTo && kind != kxi_LineRel)
    CompletePolyline(ACanvas);
  if (kxItemLeftOut(Item))
    return;

  // Black-and-white mode swaps the item colours for fixed ones. F is the text background and B the
  // fill of shapes, and both are FillColor in colour mode.
  const TColor P = BlackWhite ? TColor(0x000000) : Item.Color;
  const TColor F = BlackWhite ? TColor(0xFFFFFF) : Item.FillColor;
  const TColor B = BlackWhite ? TColor(0xC0C0C0) : Item.FillColor;
  const int32_t layer = std::clamp(Item.Layer, 1, int32_t(kxLayers));

  // Each setting goes to the canvas only when it differs from the applied
  // one (or that is unknown).
  auto penColor = [&](TColor v) {
    applyOnce(d.KnownPenColor, d.PenColor, v, [&] { c.Pen()->SetColor(v); });
  };
  auto penStyle = [&](TPenStyle v) {
    applyOnce(d.KnownPenStyle, d.PenStyle, v, [&] { c.Pen()->SetStyle(v); });
  };
  auto brushColor = [&](TColor v) {
    applyOnce(d.KnownBrushColor, d.BrushColor, v, [&] { c.Brush()->SetColor(v); });
  };
  auto fontColor = [&](TColor v) {
    applyOnce(d.KnownFontColor, d.FontColor, v, [&] { c.Font()->SetColor(v); });
  };
  // The brush style is not cached: it is written on every call.
  auto fill = [&](bool Clear) { c.Brush()->SetStyle(Clear ? bsClear : bsSolid); };
  // Canvas position of a value pair, unclamped; pixel values are relative
  // to the chart area's origin.
  auto canvasPt = [&](double X, double Y, bool XPix, bool YPix, int64_t &OX, int64_t &OY) {
    int32_t px = 0, py = 0;
    if (!XPix || !YPix)
      passWorldToPixel(layer, passLayer(layer), X, Y, px, py);
    OX = XPix ? int64_t(Left) + kxToPixel(X) : int64_t(px) - FMarginLeft + Left;
    OY = YPix ? int64_t(Top) + kxToPixel(Y) : int64_t(py) - FMarginTop + Top;
  };
  auto point = [&](double X, double Y, uint8_t Mode, bool First) {
    bool xp, yp;
    pixelAxes(Mode, First, xp, yp);
    int64_t x, y;
    canvasPt(X, Y, xp, yp, x, y);
    return TPoint(kxClampPixel(x), kxClampPixel(y));
  };
  // Mode 0: both axes are read as world values.
  auto world = [&](double X, double Y) { return point(X, Y, 0, true); };
  // The single pixel of a shape whose two points coincide.
  auto degenerate = [&](const TPoint &a, const TPoint &b, TColor Color) {
    if (a.X != b.X || a.Y != b.Y)
      return false;
    c.SetPixels(a.X, a.Y, Color);
    return true;
  };
  auto line = [&](const TPoint &a, const TPoint &b) {
    c.MoveTo(a.X, a.Y);
    c.LineTo(b.X, b.Y);
  };
  // Takes its points by value, so widening does not change the caller's corners.
  auto rect = [&](TPoint a, TPoint b) {
    widen(a.X, b.X);
    widen(a.Y, b.Y);
    c.Rectangle(a.X, a.Y, b.X, b.Y);
  };
  // Only mark types above 51 on a printer canvas take a scaled font size, from ParamA.
  auto markFont = [&]() {
    if (Item.MarkType > 51 && c.IsPrinterCanvas())
      SetCanvasFontSizeScaled(&c, Item.ParamA);
  };
  auto afterMark = [&]() {
    // The symbol sets the font colour and brush style itself.
    d.KnownFontColor = false;
  };
  // Modes 4 and 5 are not defined for kinds of two points read by mode
  // alone: read as world coordinates.
  const uint8_t mode = Item.CoordMode;
  // Example: mode 4 on a line or rectangle is read as 0, so both points are world values.
  const uint8_t mode03 = mode <= 3 ? mode : 0;

  switch (kind) {
  case kxi_Mark: {
    // Any nonzero mode puts the mark in pixels relative to the chart area.
    const bool pix = mode != 0;
    if (pix) {
      // Pixel marks outside the chart area and world marks outside the layer's ordered range are
      // dropped; both tests include their edges.
      if (!(Item.X1 >= 0 && Item.X1 <= Width() - FMarginRight - FMarginLeft && Item.Y1 >= 0 &&
            Item.Y1 <= Height() - FMarginBottom - FMarginTop))
        return;
    } else {
      const TKxDrawState::TLayerFacts &f = passLayer(layer);
      if (!(Item.X1 >= f.LoX && Item.X1 <= f.HiX && Item.Y1 >= f.LoY && Item.Y1 <= f.HiY))
        return;
    }
    penColor(P);
    penStyle(Item.PenStyle);
    const TPoint m = point(Item.X1, Item.Y1, pix ? 1 : 0, true);
    if (FAvoidDuplicateMarks && !d.DupGrid.empty()) {
      const int32_t dd = d.DupDist;
      // Only marks whose whole neighbourhood lies in the grid are tested.
      if (m.X >= 0 && m.Y >= 0 && m.X + 2 * dd < d.DupCols && m.Y + 2 * dd < d.DupRows) {
        const int32_t mt = Item.MarkType;
        auto cell = [&](int32_t cx, int32_t cy) -> int32_t & {
          return d.DupGrid[size_t(cy) * size_t(d.DupCols) + size_t(cx)];
        };
        // A mark of the same type already drawn within dd pixels has claimed this centre cell, so
        // this mark is skipped. A mark of a different type draws, and takes over the cells.
        if (cell(m.X + dd, m.Y + dd) == mt)
          return;
        for (int32_t j = -dd; j <= dd; ++j)
          for (int32_t i = -dd; i <= dd; ++i)
            cell(m.X + dd + i, m.Y + dd + j) = mt;
      }
    }
    markFont();
    // The stamped form is tried first; DrawMarkOnCanvas draws the mark when stampMark returns
    // false.
    if (!stampMark(&c, uint8_t(Item.MarkType), m.X, m.Y))
      DrawMarkOnCanvas(&c, uint8_t(Item.MarkType), m.X, m.Y);
    afterMark();
    break;
  }
  case kxi_Line:
  case kxi_OffsetLine: {
    penColor(P);
    penStyle(Item.PenStyle);
    brushColor(Item.FillColor);
    TPoint a, b;
    if (kind == kxi_Line) {
      a = point(Item.X1, Item.Y1, mode03, true);
      b = point(Item.X2, Item.Y2, mode03, false);
    } else {
      int64_t x, y;
      canvasPt(Item.X1, Item.Y1, false, false, x, y);
      // Both ends are world points, shifted by ParamA and ParamB pixels before clamping.
      a = TPoint(kxClampPixel(x + Item.ParamA), kxClampPixel(y + Item.ParamB));
      canvasPt(Item.X2, Item.Y2, false, false, x, y);
      b = TPoint(kxClampPixel(x + Item.ParamA), kxClampPixel(y + Item.ParamB));
    }
    // Coincident ends draw one pixel in the pen colour instead of a line.
    if (!degenerate(a, b, P))
      line(a, b);
    break;
  }
  case kxi_LineTo:
  case kxi_LineRel: {
    if (!std::isfinite(Item.X1) || !std::isfinite(Item.Y1)) {
      breakLine(ACanvas);
      break;
    }
    // A change of pen colour, pen style or brush colour completes the polyline before the new
    // values are applied, so the points gathered so far are finished first. When nothing differs,
    // the point is only appended.
    if (!d.KnownPenColor || d.PenColor != P || !d.KnownPenStyle || d.PenStyle != Item.PenStyle ||
        !d.KnownBrushColor || d.BrushColor != Item.FillColor) {
      CompletePolyline(ACanvas);
      penColor(P);
      penStyle(Item.PenStyle);
      brushColor(Item.FillColor);
    }
    if (kind == kxi_LineTo) {
      const TPoint p = point(Item.X1, Item.Y1, mode, true);
      AddPolylinePoint(p.X, p.Y, ACanvas);
    } else {
      // LineRel offsets the current point by X1 and Y1 in pixels, without clamping.
      AddPolylinePoint(d.Cur.X + kxToPixel(Item.X1), d.Cur.Y + kxToPixel(Item.Y1), ACanvas);
    }
    break;
  }
  case kxi_MoveTo:
  case kxi_MoveRel: {
    if (!std::isfinite(Item.X1) || !std::isfinite(Item.Y1)) {
      breakLine(ACanvas);
      break;
    }
    // A move clears the broken-line state and moves both the stored current point and the canvas
    // position.
    d.LineBroken = false;
    d.Cur = kind == kxi_MoveTo ? point(Item.X1, Item.Y1, mode, true)
                               : TPoint(d.Cur.X + kxToPixel(Item.X1), d.Cur.Y + kxToPixel(Item.Y1));
    c.MoveTo(d.Cur.X, d.Cur.Y);
    break;
  }
  case kxi_Rect:
  case kxi_Ellipse:
  case kxi_PixelBox: {
    penColor(P);
    brushColor(B);
    penStyle(Item.PenStyle);
    // A transparent item gets a clear brush, so only its outline is drawn.
    fill(Item.Transparent);
    TPoint a, b;
    if (kind == kxi_Rect) {
      a = point(Item.X1, Item.Y1, mode03, true);
      b = point(Item.X2, Item.Y2, mode03, false);
    } else if (kind == kxi_Ellipse) {
      // X1, Y1 are the centre and X2, Y2 the half-axes in world units. Example: centre (5, 5) with
      // half-axes (2, 1) spans world(3, 6) to world(7, 4).
      a = world(Item.X1 - Item.X2, Item.Y1 + Item.Y2);
      b = world(Item.X1 + Item.X2, Item.Y1 - Item.Y2);
    } else {
      int64_t x, y;
      canvasPt(Item.X1, Item.Y1, false, false, x, y);
      // The centre is a world point, and ParamA and ParamB are half-sizes in pixels. Example:
      // ParamA = 3 spans x - 3 to x + 3, which is 7 pixels after widening.
      a = TPoint(kxClampPixel(x - Item.ParamA), kxClampPixel(y - Item.ParamB));
      b = TPoint(kxClampPixel(x + Item.ParamA), kxClampPixel(y + Item.ParamB));
    }
    if (degenerate(a, b, P))
      break;
    if (kind == kxi_Ellipse) {
      widen(a.X, b.X);
      widen(a.Y, b.Y);
      c.Ellipse(a.X, a.Y, b.X, b.Y);
    } else {
      rect(a, b);
    }
    break;
  }
  case kxi_FramedRect: {
    // The frame fills with B and is outlined in B, over a solid brush; the bevel lines then go on
    // top.
    const TColor C = B;
    penStyle(Item.PenStyle);
    penColor(C);
    brushColor(C);
    fill(false);
    const TPoint a = point(Item.X1, Item.Y1, mode03, true);
    const TPoint b = point(Item.X2, Item.Y2, mode03, false);
    if (degenerate(a, b, C))
      break;
    // x1 left, y1 bottom.
    const int32_t x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
    const int32_t y1 = std::max(a.Y, b.Y), y2 = std::min(a.Y, b.Y);
    // No widening here: the bevel lines run along these exact corners.
    c.Rectangle(x1, y1, x2, y2);
    const TFrameStyle fs = Item.FrameStyle;
    // Raised puts the light colour on the left and top edges and the dark colour on the right and
    // bottom; lowered swaps the two. Each path starts at the bottom-left corner.
    if (fs == fsRaised || fs == fsLowered) {
      const bool raised = fs == fsRaised;
      penColor(raised ? Item.FrameLightColor : Item.FrameDarkColor);
      c.MoveTo(x1, y1);
      c.LineTo(x1, y2);
      c.LineTo(x2, y2);
      penColor(raised ? Item.FrameDarkColor : Item.FrameLightColor);
      c.LineTo(x2, y1);
      c.LineTo(x1, y1);
    } else if (fs == fsEmbossed || fs == fsEngraved) {
      const bool embossed = fs == fsEmbossed;
      penColor(embossed ? Item.FrameDarkColor : Item.FrameLightColor);
      c.MoveTo(x1 + 1, y1);
      c.LineTo(x1 + 1, y2 + 1);
      c.LineTo(x2, y2 + 1);
      c.LineTo(x2, y1);
      c.LineTo(x1 + 1, y1);
      penColor(embossed ? Item.FrameLightColor : Item.FrameDarkColor);
      c.MoveTo(x1, y1 - 1);
      c.LineTo(x1, y2);
      c.LineTo(x2 - 1, y2);
      c.LineTo(x2 - 1, y1 - 1);
      c.LineTo(x1, y1 - 1);
    }
    break;
  }
  case kxi_Bar3D: {
    penColor(P);
    brushColor(B);
    fill(false);
    penStyle(Item.PenStyle);
    const TPoint a = world(Item.X1, Item.Y1), b = world(Item.X2, Item.Y2);
    // x1 left, y1 top.
    int32_t x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
    int32_t y1 = std::min(a.Y, b.Y), y2 = std::max(a.Y, b.Y);
    // ParamA is the depth angle in degrees and ParamB the depth length in pixels. dy is negated
    // because canvas y grows downward. Example: 45 degrees with length 10 gives about +7 right and
    // 7 up.
    const double ang = Item.ParamA * kxPi / 180.0;
    const int32_t dx = int32_t(kxToPixel(std::cos(ang) * Item.ParamB));
    const int32_t dy = -int32_t(kxToPixel(std::sin(ang) * Item.ParamB));
    // Above 90 degrees dx is negative, and swapping the x ends moves the side face to the left
    // edge.
    if (Item.ParamA > 90)
      std::swap(x1, x2); // the side face goes to the left
    const TPoint top[4] = {{x1, y1}, {x1 + dx, y1 + dy}, {x2 + dx, y1 + dy}, {x2, y1}};
    const TPoint side[4] = {{x2 + dx, y1 + dy}, {x2, y1}, {x2, y2}, {x2 + dx, y2 + dy}};
    c.Polygon(top, 4);
    c.Polygon(side, 4);
    // The front face goes last, over the edges of the top and side faces.
    rect(TPoint(x1, y1), TPoint(x2, y2));
    break;
  }
  case kxi_Text:
  case kxi_OffsetText: {
    fontColor(P);
    c.Font()->SetName(FTextFont->Name());
    c.Font()->SetStyle(FTextFont->Style());
    if (c.IsPrinterCanvas())
      SetCanvasFontSizeScaled(&c, Item.ParamA);
    else
      c.Font()->SetSize(Item.ParamA);
    brushColor(F);
    // ParamB = 0 leaves the text background clear; any other value paints it in F.
    fill(Item.ParamB == 0);
    TPoint at;
    if (kind == kxi_Text) {
      at = point(Item.X1, Item.Y1, mode, true);
    } else {
      int64_t x, y;
      canvasPt(Item.X1, Item.Y1, false, false, x, y);
      // A world anchor, moved by X2 and Y2 in pixels.
      at = TPoint(kxClampPixel(x + kxToPixel(Item.X2)), kxClampPixel(y + kxToPixel(Item.Y2)));
    }
    // LineWidth 1..kxLongTexts picks a 1-based entry of LongTexts in place of the item's own text.
    std::string text = Item.LineWidth >= 1 && Item.LineWidth <= kxLongTexts
                           ? LongTexts[size_t(Item.LineWidth - 1)]
                           : Item.Text.Str();
    // The handler may rewrite the text. Cached layer facts are dropped after it runs, so later
    // items take them anew.
    if (OnBeforeRenderText) {
      OnBeforeRenderText(this, text, Index, IsAnnotation);
      forgetPassFacts();
    }
    int32_t n, lh, th, wmax;
    MeasureText(text, &c, n, lh, th, wmax);
    // The first line is centred vertically on the anchor, and further lines go down from there.
    // Example: lh = 15 puts y at at.Y - 7.
    int32_t x = at.X, y = at.Y - lh / 2;
    // MarkType serves as alignment: 1 ends the block at the anchor, 2 centres it on the anchor,
    // and anything else starts it there.
    const int32_t align = Item.MarkType;
    if (align == 1)
      x -= wmax;
    else if (align == 2)
      x -= wmax / 2;
    c.SetTextAlign(TA_LEFT | TA_TOP);
    if (n == 1) {
      c.TextOut(x, y, text);
      break;
    }
    // The multi-line background has 4 pixels of padding left and right and 2 above and below.
    // Example: x = 100, wmax = 60, y = 50, 3 lines of 15 give (96, 48)-(164, 97).
    if (Item.ParamB != 0) {
      penColor(F);
      c.Rectangle(x - 4, y - 2, x + wmax + 4, y + n * lh + 2);
    }
    size_t start = 0;
    for (int32_t k = 0; k < n; ++k) {
      const size_t lf = text.find('\n', start);
      const size_t end = lf == std::string::npos ? text.size() : lf;
      const std::string piece = text.substr(start, end - start);
      int32_t dk = 0;
      if (align == 1 || align == 2) {
        const int32_t wk = c.TextWidth(piece);
        // Each line is aligned within the block's widest width.
        dk = align == 1 ? wmax - wk : (wmax - wk) / 2;
      }
      c.TextOut(x + dk, y + k * lh, piece);
      start = end + 1;
    }
    break;
  }
  case kxi_Arrow:
  case kxi_DoubleArrow: {
    penColor(P);
    brushColor(B);
    penStyle(Item.PenStyle);
    fill(Item.Transparent);
    // The mode is used as it stands here, so modes 4 and 5 apply to arrows.
    const TPoint a = point(Item.X1, Item.Y1, mode, true);
    const TPoint b = point(Item.X2, Item.Y2, mode, false);
    if (degenerate(a, b, P))
      break;
    line(a, b);
    // ParamA is the head length in pixels; 0 or less leaves a plain line.
    const int32_t h = Item.ParamA;
    if (h <= 0)
      break;
    double phi;
    // phi is chosen so that the barbs trail behind the tip. Example: a rightward horizontal arrow
    // gives phi = kxPi / 2, and with h = 10 its barbs sit about 9.4 pixels left of the tip and 3.4
    // above and below.
    if (a.X == b.X)
      phi = b.Y > a.Y ? kxPi : 2 * kxPi;
    else
      phi =
          std::atan(double(b.Y - a.Y) / double(b.X - a.X)) + (b.X < a.X ? 3 * kxPi / 2 : kxPi / 2);
    // Sign -1: the head at point 2, +1: at point 1 (pointing back).
    auto head = [&](const TPoint &tip, int32_t sign) {
      TPoint pts[3] = {tip, {}, {}};
      const double barb[2] = {phi + kxPi / 9, phi - kxPi / 9};
      for (int k = 0; k < 2; ++k) {
        pts[k + 1] = TPoint(tip.X + sign * int32_t(kxToPixel(std::sin(barb[k]) * h)),
                            tip.Y - sign * int32_t(kxToPixel(std::cos(barb[k]) * h)));
      }
      // A transparent arrow draws its head as two strokes; otherwise the head is a filled
      // triangle.
      if (Item.Transparent) {
        line(tip, pts[1]);
        line(tip, pts[2]);
      } else {
        c.Polygon(pts, 3);
      }
    };
    if (kind == kxi_DoubleArrow)
      head(a, +1);
    head(b, -1);
    break;
  }
  case kxi_ErrorBar: {
    // X2 is the lower length and Y2 the upper, both taken as positive. The item is dropped unless
    // both its x and y spans meet the layer's range, with the range ends in either order.
    const double lo = std::fabs(Item.X2), hi = std::fabs(Item.Y2);
    const TScaleProps *sx = LayerScalePropsX(layer);
    const TScaleProps *sy = LayerScalePropsY(layer);
    if (!overlaps(Item.X1 - lo, Item.X1 + hi, sx->RangeLow(), sx->RangeHigh()) ||
        !overlaps(Item.Y1 - lo, Item.Y1 + hi, sy->RangeLow(), sy->RangeHigh()))
      return;
    penColor(P);
    penStyle(Item.PenStyle);
    brushColor(Item.FillColor);
    const TPoint ctr = world(Item.X1, Item.Y1);
    markFont();
    // ParamA = 0 draws vertical bars; any other value draws horizontal ones.
    const bool vertical = Item.ParamA == 0;
    const TPoint ends[2] = {vertical ? world(Item.X1, Item.Y1 - lo) : world(Item.X1 - lo, Item.Y1),
                            vertical ? world(Item.X1, Item.Y1 + hi) : world(Item.X1 + hi, Item.Y1)};
    for (const TPoint &e : ends) {
      line(ctr, e);
      if (vertical)
        line(TPoint(e.X - 3, e.Y), TPoint(e.X + 4, e.Y));
      else
        line(TPoint(e.X, e.Y - 3), TPoint(e.X, e.Y + 4));
    }
    // The mark is drawn last, over the centre of the bars.
    DrawMarkOnCanvas(&c, uint8_t(Item.MarkType), ctr.X, ctr.Y);
    afterMark();
    break;
  }
  case kxi_Arc: {
    penColor(P);
    penStyle(Item.PenStyle);
    // X1, Y1 are the centre and X2, Y2 the radii; a and b are the corners of the bounding box.
    TPoint a = world(Item.X1 - Item.X2, Item.Y1 - Item.Y2);
    TPoint b = world(Item.X1 + Item.X2, Item.Y1 + Item.Y2);
    const TPoint ctr = world(Item.X1, Item.Y1);
    if (degenerate(a, b, P))
      break;
    widen(a.X, b.X);
    widen(a.Y, b.Y);
    // The radial points lie far out so that the angle keeps its precision;
    // they are not clamped.
    const double a1 = Item.ParamA * 1e-8, a2 = Item.ParamB * 1e-8;
    c.Arc(a.X, a.Y, b.X, b.Y, ctr.X + int32_t(kxToPixel(std::cos(a1) * 1e8)),
          ctr.Y + int32_t(kxToPixel(-std::sin(a1) * 1e8)),
          ctr.X + int32_t(kxToPixel(std::cos(a2) * 1e8)),
          ctr.Y + int32_t(kxToPixel(-std::sin(a2) * 1e8)));
    break;
  }
  case kxi_PixelVector: {
    penColor(P);
    penStyle(Item.PenStyle);
    brushColor(Item.FillColor);
    // The start is a world point, and X2, Y2 give the end as a pixel offset from it.
    const TPoint s = world(Item.X1, Item.Y1);
    const TPoint e(s.X + kxToPixel(Item.X2), s.Y + kxToPixel(Item.Y2));
    if (degenerate(s, e, P))
      break;
    // The vector goes through the same polyline path that LineTo uses, from a current point moved
    // to its start.
    d.Cur = s;
    d.LineBroken = false;
    AddPolylinePoint(e.X, e.Y, ACanvas);
    break;
  }
  case kxi_VertLine:
  case kxi_HorizLine: {
    penColor(P);
    penStyle(Item.PenStyle);
    brushColor(Item.FillColor);
    // Only modes 1 and 3 read the position in pixels; every other mode reads it as a world value.
    const uint8_t m = mode == 1 || mode == 3 ? 1 : 0;
    if (kind == kxi_VertLine) {
      const int32_t x = point(Item.X1, 0, m, true).X;
      // Spans the chart area's full height, whatever the item's other values.
      line(TPoint(x, Top), TPoint(x, Top + Height() - FMarginBottom - FMarginTop));
    } else {
      const int32_t y = point(0, Item.Y1, m, true).Y;
      line(TPoint(Left, y), TPoint(Left + Width() - FMarginLeft - FMarginRight, y));
    }
    break;
  }
  default: break;
  }
}

} // namespace zyr
