// The renderers of the axis scale: ticks, labels, date lines, the messages
// of unusable date/time ranges and the caption, drawn on a canvas whose base
// line position across the axis is given.
#include <algorithm>

#include "base/ZYR_zyrbase_draw.h"
#include "charting/ZYR_Scale.h"

namespace zyr {

void TScale::RenderVertScale(TCanvas *Canvas, int32_t X) { renderTicks(Canvas, X); }

void TScale::RenderHorizScale(TCanvas *Canvas, int32_t Y) { renderTicks(Canvas, Y); }

void TScale::renderTicks(TCanvas *Canvas, int32_t Across) {
  if (Canvas == nullptr)
    return;
  // On paper the labels keep the point size they have on screen.
  if (Canvas->IsPrinterCanvas())
    SetCanvasFontSizeScaled(Canvas, Font()->Size());
  Canvas->Brush()->SetStyle(FTransparent ? bsClear : bsSolid);
  const uint32_t align = Canvas->TextAlign();
  Canvas->SetTextAlign(TA_LEFT | TA_TOP);
  FNumTicks = 0;
  FTickPos.assign(size_t(MaxRecordedTicks), 0.0);

  FDrawn = PlanTicks();
  if (FDrawn.Kind == tkMessage)
    drawMessage(Canvas, Across, FDrawn);
  else
    drawTicks(Canvas, Across, FDrawn);
  drawCaption(Canvas, Across);
  Canvas->SetTextAlign(align);
}

// Left edge of a horizontal label of width W centred on the tick at P, kept
// inside the control.
static int32_t horizLabelLeft(int32_t P, int32_t W, int32_t ControlWidth) {
  const int32_t half = W / 2;
  if (P + half < ControlWidth - 2)
    return P - std::min(P - 2, half);
  return ControlWidth - 2 * half - 2;
}

void TScale::drawTicks(TCanvas *Canvas, int32_t Across, TScaleTickPlan &Plan) {
  const bool vert = !horizontal();
  // Ticks point into the scale: right of a left axis, down from a top one.
  const int32_t dir = (FScaleType == sctYL || FScaleType == sctXT) ? 1 : -1;
  // Numeric and time labels of vertical scales share the height of "0".
  const int32_t h0 = vert && Plan.Kind != tkDateTime ? Canvas->TextHeight("0") : 0;
  // The tick event comes between the line and the label here, else after
  // the label.
  const bool eventFirst = Plan.Kind == tkLog || (vert && Plan.Kind == tkNumeric);
  const int32_t w = Width();

  for (TScaleTick &t : Plan.Ticks) {
    const int32_t px = vert ? Across : t.Pos, py = vert ? t.Pos : Across;
    Canvas->MoveTo(px, py);
    if (vert)
      Canvas->LineTo(px + dir * t.Length, py);
    else
      Canvas->LineTo(px, py + dir * t.Length);
    if (t.Recorded)
      record(t.Value);
    auto tickDrawn = [&] {
      if (OnScaleTickDrawn)
        OnScaleTickDrawn(this, Canvas, FScaleType, t.Value, px, py);
    };
    if (!t.Labelled) {
      tickDrawn();
      continue;
    }
    if (eventFirst)
      tickDrawn();

    if (OnBeforeTickLabel)
      OnBeforeTickLabel(this, FScaleType, t.Value, t.Text);
    const TSize ext = Canvas->TextExtent(t.Text);
    int32_t left, top;
    if (vert) {
      const int32_t lh = Plan.Kind == tkDateTime ? ext.cy : h0;
      top = t.Pos - lh / 2;
      left = FScaleType == sctYL ? Across + 8 : Across - 8 - ext.cx;
    } else {
      left = horizLabelLeft(t.Pos, ext.cx, w);
      top = FScaleType == sctXT ? Across + 7 : Across - ext.cy - 7;
    }
    if (!t.Text.empty())
      Canvas->TextOut(left, top, t.Text);

    if (t.HasDateLine) {
      if (OnBeforeTickLabel)
        OnBeforeTickLabel(this, FScaleType, t.Value, t.DateText);
      const TSize dext = Canvas->TextExtent(t.DateText);
      int32_t dl, dt;
      if (vert) {
        dl = FScaleType == sctYL ? Across + 8 : Across - 8 - dext.cx;
        dt = t.Pos - 3 * (dext.cy / 2);
      } else {
        dl = horizLabelLeft(t.Pos, dext.cx, w);
        dt = FScaleType == sctXT ? top + ext.cy : top - ext.cy;
      }
      if (!t.DateText.empty())
        Canvas->TextOut(dl, dt, t.DateText);
    }
    if (!eventFirst)
      tickDrawn();
  }
}

// The words that replace the ticks of an unusable date/time range, centred
// on the middle of the range.
void TScale::drawMessage(TCanvas *Canvas, int32_t Across, const TScaleTickPlan &Plan) {
  const int32_t p0 = Plan.MessagePos;
  if (horizontal()) {
    for (const std::string &line : Plan.Message)
      Canvas->TextOut(p0 - Canvas->TextWidth(line) / 2, Across + 7, line);
    return;
  }
  const int32_t h = Canvas->TextHeight("T");
  int32_t top = p0 - h;
  for (const std::string &line : Plan.Message) {
    const int32_t left = FScaleType == sctYL ? Across + 2 : Across - 2 - Canvas->TextWidth(line);
    Canvas->TextOut(left, top, line);
    top += h;
  }
}

void TScale::drawCaption(TCanvas *Canvas, int32_t Across) {
  const std::string caption = Text();
  if (caption.empty())
    return;
  const int32_t w = Width(), h = Height();
  int32_t x, y;
  if (horizontal()) {
    y = Across + FCaptionPosY;
    switch (FCaptionAnchor) {
    case uaSclCenter: x = FMarginLeft + (w - FMarginLeft - FMarginRight) / 2; break;
    case uaSclBotRgt: x = w - FMarginRight; break;
    default: x = FMarginLeft; break;
    }
    x += FCaptionPosX;
  } else {
    x = Across + FCaptionPosX;
    switch (FCaptionAnchor) {
    case uaSclCenter: y = FMarginTop + (h - FMarginTop - FMarginBottom) / 2; break;
    case uaSclBotRgt: y = h - FMarginBottom; break;
    default: y = FMarginTop; break;
    }
    y += FCaptionPosY;
  }
  const int32_t tw = Canvas->TextWidth(caption);
  if (FCaptionAlignment == taRightJustify)
    x -= tw;
  else if (FCaptionAlignment == taCenter)
    x -= tw / 2;
  Canvas->TextOut(x, y, caption);
}

} // namespace zyr
