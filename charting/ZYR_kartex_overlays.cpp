// What the chart draws over its items: the text labels, the crosshairs and
// the mouse trace; and the picture of the whole control put on the
// clipboard.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase_draw.h"
#include "charting/ZYR_kartex_p.h"
#include "platform/ZYP_Clipbrd.h"

namespace zyr {

namespace {

// Pen and brush values an overlay changes, put back when it ends.
struct PenBrushKeeper {
  // Only these pen values and the brush style are put back; the brush colour is not among them.
  TCanvas &c;
  TColor PenColor;
  int32_t PenWidth;
  TPenStyle PenStyle;
  TPenMode PenMode;
  TBrushStyle BrushStyle;
  explicit PenBrushKeeper(TCanvas &ACanvas)
      : c(ACanvas), PenColor(c.Pen()->Color()), PenWidth(c.Pen()->Width()),
        PenStyle(c.Pen()->Style()), PenMode(c.Pen()->Mode()), BrushStyle(c.Brush()->Style()) {}
  ~PenBrushKeeper() {
    c.Pen()->SetColor(PenColor);
    c.Pen()->SetWidth(PenWidth);
    c.Pen()->SetStyle(PenStyle);
    c.Pen()->SetMode(PenMode);
    c.Brush()->SetStyle(BrushStyle);
  }
};

// The caption's lines: the pieces between line feeds.
std::vector<std::string> captionLines(const std::string &s) {
  // Example: "a\nb\n" gives "a", "b" and "" (the trailing line feed adds an empty line). An empty
  // caption gives one empty line.
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t lf = s.find('\n', start);
    lines.push_back(s.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos)
      return lines;
    start = lf + 1;
  }
}

} // namespace

// Each coordinate attached to data is a world value in the label's layer. Any other coordinate is
// a control pixel, rounded. Example: with tlamXOnly, PosY=40 stays pixel row 40.
TPoint TCustomKartex::labelPixel(const TCustomTextLabel &L) const {
  int32_t wx = 0, wy = 0;
  const TTxtLblAttachMode m = L.AttachToData();
  if (m != tlamNone)
    WorldToPixel(TextLabelLayer(L), L.PosX(), L.PosY(), wx, wy);
  const int32_t rx = int32_t(Round(L.PosX())), ry = int32_t(Round(L.PosY()));
  switch (m) {
  case tlamXOnly: return TPoint(wx, ry);
  case tlamYOnly: return TPoint(rx, wy);
  case tlamBoth: return TPoint(wx, wy);
  default: return TPoint(rx, ry);
  }
}

void TCustomKartex::RenderTextLabels(TCanvas *ACanvas, int32_t Left, int32_t Top) {
  TCanvas &c = *ACanvas;
  // Labels are drawn from last to first, so label 1 ends up on top.
  for (int32_t i = kxTextLabels; i >= 1; --i) {
    const TTextLabel &L = *FTextLabels[size_t(i - 1)];
    if (L.Mode() == tlOff || !LayerVisible(L.Layer()) || !L.Visible())
      continue;
    const TPoint at = labelPixel(L);
    // Far off the chart a label's place stays at the end of int's range.
    int32_t x = int32_t(std::clamp<int64_t>(int64_t(at.X) - FMarginLeft + Left, INT32_MIN / 2,
                                            INT32_MAX / 2));
    int32_t y = int32_t(std::clamp<int64_t>(int64_t(at.Y) - FMarginTop + Top, INT32_MIN / 2,
                                            INT32_MAX / 2));

    c.Font()->Assign(L.Font());
    // On a printer canvas the font size goes through the scaling helper.
    if (c.IsPrinterCanvas())
      SetCanvasFontSizeScaled(&c, L.Font()->Size());
    c.Pen()->SetColor(L.ColorBorder());
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetMode(pmCopy);
    c.Brush()->SetColor(L.ColorBkg());
    c.Brush()->SetStyle(L.Transparent() ? bsClear : bsSolid);

    const std::vector<std::string> lines = captionLines(L.Caption());
    const int32_t n = int32_t(lines.size());
    std::vector<int32_t> widths;
    int32_t wmax = 0;
    for (const auto &s : lines) {
      widths.push_back(c.TextWidth(s));
      wmax = std::max(wmax, widths.back());
    }
    // When every line measures 0, the width of the whole caption is used instead.
    if (wmax == 0)
      wmax = c.TextWidth(L.Caption());
    // The whole caption is measured once, and that height is used for each line.
    const int32_t h = c.TextHeight(L.Caption());

    // y is the bottom of the text block, so the bottom alignment leaves it as it is. Example: n=2
    // and h=12 with vaTop gives y+=24, so the given point is the top of the block; vaCenter gives
    // y+=12.
    switch (L.VerticalAlignment()) {
    case vaTop: y += n * h; break;
    case vaCenter: y += (n * h) / 2; break;
    default: break;
    }
    if (L.Alignment() == taRightJustify)
      x -= wmax;
    else if (L.Alignment() == taCenter)
      x -= wmax / 2;

    // The box extends 4 px beyond the text on each side and 2 px above and below it.
    const TRect R(x - 4, y - n * h - 2, x + wmax + 4, y + 2);
    // The pen takes the background colour, so the box shows no border. A transparent label draws
    // no box at all.
    auto filledBox = [&] {
      if (L.Transparent())
        return;
      c.Pen()->SetColor(L.ColorBkg());
      c.Rectangle(R);
    };
    switch (L.Mode()) {
    case tlsimple: filledBox(); break;
    // This mode draws the border colour, with a solid or clear brush as set above.
    case tlBox: c.Rectangle(R); break;
    case tlUnderline:
      filledBox();
      c.Pen()->SetColor(L.ColorBorder());
      c.MoveTo(x, y);
      c.LineTo(x + wmax, y);
      break;
    // The shadow rectangle is drawn first and offset by ShadowDx/Dy; the bordered box is drawn
    // over it.
    case tlShadow: {
      c.Pen()->SetColor(L.ColorShadow());
      c.Brush()->SetColor(L.ColorShadow());
      c.Rectangle(R.Left + L.ShadowDx(), R.Top + L.ShadowDy(), R.Right + L.ShadowDx(),
                  R.Bottom + L.ShadowDy());
      c.Pen()->SetColor(L.ColorBorder());
      c.Brush()->SetColor(L.ColorBkg());
      c.Rectangle(R);
      break;
    }
    default: break;
    }

    // The text keeps the brush of the box: clear over a transparent label.
    if (n == 1) {
      c.TextOut(x, y - h, lines[0]);
    } else {
      for (int32_t k = 0; k < n; ++k) {
        int32_t dk = 0;
        if (L.Alignment() == taRightJustify)
          dk = wmax - widths[size_t(k)];
        else if (L.Alignment() == taCenter)
          dk = (wmax - widths[size_t(k)]) / 2;
        // Line k starts k*h below the top of the block. dk aligns it inside wmax; for example,
        // wmax 80, a width of 50 and centring give dk=15.
        c.TextOut(x + dk, y - n * h + k * h, lines[size_t(k)]);
      }
    }
  }
}

bool TCustomKartex::crossHairsShown() const {
  for (const auto &ch : FCrossHairs)
    if (ch->Mode() != chOff)
      return true;
  return false;
}

// Crosshairs are drawn from 4 to 1, so crosshair 1 ends up on top. DX/DY move control pixels to
// the bitmap's origin.
void TCustomKartex::RenderCrossHairs(int32_t DX, int32_t DY, TBitmap *Bitmap) {
  if (!crossHairsShown())
    return;
  TCanvas &c = *Bitmap->Canvas();
  PenBrushKeeper keep(c);
  const int32_t W = Width(), H = Height(), SW = FShadowWidth;
  auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    c.MoveTo(x1 - DX, y1 - DY);
    c.LineTo(x2 - DX, y2 - DY);
  };
  auto rect = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
    c.Rectangle(l - DX, t - DY, r - DX, b - DY);
  };
  for (int i = 3; i >= 0; --i) {
    const TCrossHair &ch = *FCrossHairs[size_t(i)];
    const TCrossHMode m = ch.Mode();
    if (m == chOff)
      continue;
    int32_t px = 0, py = 0;
    WorldToPixel(ch.Layer(), ch.PosX(), ch.PosY(), px, py);
    c.Pen()->SetColor(ch.Color());
    c.Pen()->SetWidth(ch.LineWid());
    c.Pen()->SetStyle(ch.LineType());
    c.Pen()->SetMode(pmCopy);
    c.Brush()->SetColor(FChartColor);
    // Half the line width keeps a thick line inside the chart area. A line is drawn only when its
    // position lies strictly inside.
    const int32_t hw = ch.LineWid() / 2;
    const int32_t right = W - FMarginRight - SW - hw, bottom = H - FMarginBottom - SW - hw;
    const bool inX = FMarginLeft + hw < px && px < right;
    const bool inY = FMarginTop + hw < py && py < bottom;
    if ((m == chHoriz || m == chBoth) && inY)
      line(FMarginLeft + hw + 1, py, right, py);
    if ((m == chVert || m == chBoth) && inX)
      line(px, FMarginTop + hw + 1, px, bottom);
    if (m == chCrossBox && inX && inY) {
      // The cross is 27 px across, and a white square with a black square inside marks its centre.
      line(px - 13, py, px + 14, py);
      line(px, py - 13, px, py + 14);
      c.Brush()->SetStyle(bsClear);
      c.Pen()->SetStyle(psSolid);
      c.Pen()->SetColor(clWhite);
      rect(px - 3, py - 3, px + 4, py + 4);
      c.Pen()->SetColor(clBlack);
      rect(px - 2, py - 2, px + 3, py + 3);
    }
    if (m == chBox && inX && inY) {
      c.Brush()->SetStyle(bsClear);
      rect(px - 4, py - 4, px + 5, py + 5);
    }
  }
}

void TCustomKartex::RenderMouseTrace(int32_t Left, int32_t Top, TBitmap *Bitmap) {
  if (FMouseTrace.empty())
    return;
  TCanvas &c = *Bitmap->Canvas();
  PenBrushKeeper keep(c);
  c.Pen()->SetWidth(1);
  c.Pen()->SetStyle(psSolid);
  for (size_t k = 1; k < FMouseTrace.size(); ++k) {
    const TkxTracePoint &a = FMouseTrace[k - 1], &b = FMouseTrace[k];
    // No segment leaves a point that ends a stroke. Each segment takes the colour and xor flag of
    // its end point.
    if ((a.Flags & 1) != 0)
      continue;
    c.Pen()->SetColor(b.Color);
    c.Pen()->SetMode((b.Flags & 2) != 0 ? pmXor : pmCopy);
    const TPoint p = worldToCanvas(a.X, a.Y, Left, Top), q = worldToCanvas(b.X, b.Y, Left, Top);
    c.MoveTo(p.X, p.Y);
    c.LineTo(q.X, q.Y);
    c.Pen()->SetMode(pmCopy);
  }
}

// ---- clipboard --------------------------------------------------------------------------

void TCustomKartex::saveColorStore(TKxColorStore &S) const {
  S.Wind = FWindColor;
  S.ChartFrame = FChartFrameColor;
  S.Chart = FChartColor;
  S.Font = Font()->Color();
  S.Shadow = FShadowColor;
  S.ShadowBak = FShadowBakColor;
  for (int i = 0; i < kxLayers; ++i) {
    // The whole ScaleX/ScaleY and FontX/FontY arrays are overwritten when this store is loaded
    // back.
    S.ScaleX[size_t(i)] = FScalePropsX[size_t(i)]->FColorScale;
    S.FontX[size_t(i)] = FScalePropsX[size_t(i)]->FFont->Color();
    S.ScaleY[size_t(i)] = FScalePropsY[size_t(i)]->FColorScale;
    S.FontY[size_t(i)] = FScalePropsY[size_t(i)]->FFont->Color();
  }
}

void TCustomKartex::loadColorStore(const TKxColorStore &S) {
  FWindColor = S.Wind;
  FChartFrameColor = S.ChartFrame;
  FChartColor = S.Chart;
  {
    // The control's font notifies the control; the colour is stored
    // without a repaint.
    const bool saved = FSuppressPaint;
    FSuppressPaint = true;
    struct Back {
      bool &f;
      bool v;
      ~Back() { f = v; }
    } back{FSuppressPaint, saved};
    Font()->SetColor(S.Font);
  }
  FShadowColor = S.Shadow;
  FShadowBakColor = S.ShadowBak;
  for (int i = 0; i < kxLayers; ++i) {
    auto setAxis = [](TScaleProps &P, TColor Scale, TColor FontColor) {
      P.FColorScale = Scale;
      // The axis font notifies its settings, which would repaint: the
      // handler is held off while the colour is stored.
      TNotifyEvent held = std::move(P.FFont->OnChange);
      P.FFont->OnChange = nullptr;
      P.FFont->SetColor(FontColor);
      P.FFont->OnChange = std::move(held);
    };
    // The colours are stored with the font notification held off, then SyncScale brings each
    // layer's scale up to date.
    setAxis(*FScalePropsX[size_t(i)], S.ScaleX[size_t(i)], S.FontX[size_t(i)]);
    setAxis(*FScalePropsY[size_t(i)], S.ScaleY[size_t(i)], S.FontY[size_t(i)]);
    SyncScale(FScaleX[size_t(i)], FScalePropsX[size_t(i)].get());
    SyncScale(FScaleY[size_t(i)], FScalePropsY[size_t(i)].get());
  }
}

void TCustomKartex::CopyToClipboard(bool BlackOnWhite, bool WithCrossHairs) {
  TKxColorStore saved;
  saveColorStore(saved);
  // Paints are held off for the whole copy. Restore's destructor runs after backCtrl's, so the
  // control picture is put back before the colours and SuppressPaint.
  const bool savedSuppress = FSuppressPaint;
  FSuppressPaint = true;
  // Colours and SuppressPaint go back as they were on every exit, a host
  // handler that raises included.
  struct Restore {
    TCustomKartex &k;
    const TKxColorStore &colors;
    bool blackOnWhite, suppress;
    ~Restore() {
      if (blackOnWhite)
        k.loadColorStore(colors);
      k.FSuppressPaint = suppress;
    }
  } restore{*this, saved, BlackOnWhite, savedSuppress};

  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(pf32bit);
  if (BlackOnWhite) {
    // The black-on-white set starts from the saved colours and overrides every colour the store
    // holds.
    TKxColorStore bw = saved;
    bw.Wind = 0xFFFFFF;
    bw.Chart = 0xFFFFFF;
    bw.ChartFrame = 0x000000;
    bw.Font = 0x000000;
    bw.Shadow = 0xC0C0C0;
    bw.ShadowBak = 0xFFFFFF;
    bw.ScaleX.fill(0);
    bw.ScaleY.fill(0);
    bw.FontX.fill(0);
    bw.FontY.fill(0);
    loadColorStore(bw);
  }
  // The control bitmap is what a skipped paint shows again: its picture
  // is kept and put back once the copy is on the clipboard.
  TBitmap shown;
  shown.SetPixelFormat(pf32bit);
  shown.SetSize(FCtrlBmp->Width(), FCtrlBmp->Height());
  shown.Canvas()->Draw(0, 0, FCtrlBmp.get());
  struct BackCtrl {
    TBitmap &ctrl, &shown;
    ~BackCtrl() {
      // The picture is put back only if the control bitmap still has the size it had when the
      // picture was saved.
      if (ctrl.Width() == shown.Width() && ctrl.Height() == shown.Height())
        ctrl.Canvas()->Draw(0, 0, &shown);
    }
  } backCtrl{*FCtrlBmp, shown};
  // The frame is drawn into the control bitmap and the chart into B, which is sized like the chart
  // bitmap. The margins are passed as offsets so the crosshairs land in B. B is then drawn into
  // the control bitmap at the margins, and the whole control bitmap goes to the clipboard.
  RenderFrame(FCtrlBmp->Canvas());
  sizeChartBitmap();
  B->SetSize(FChartBmp->Width(), FChartBmp->Height());
  RenderBackground(B->Canvas(), 0, 0, B->Width(), B->Height());
  RenderDataToBitmap(B.get(), 0, 0, BlackOnWhite, false);
  if (WithCrossHairs)
    RenderCrossHairs(FMarginLeft, FMarginTop, B.get());
  FCtrlBmp->Canvas()->Draw(FMarginLeft, FMarginTop, B.get());
  Clipboard()->Assign(FCtrlBmp.get());
}

} // namespace zyr
