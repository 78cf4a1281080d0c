// The box plot's items and the placement of its column labels.
#include "charting/ZYR_boxplot.h"

#include <algorithm>

namespace zyr {

// Vertical plots attach labels to x (column i) and place y in pixels. Example: height 200,
// MarginBottom 24, Position 8 gives y = 200 - 8 - 24 = 168, bottom-aligned; Position -5 with
// MarginTop 20 gives y = 25, top-aligned. Horizontal plots do the same along x, using Width,
// MarginRight and MarginLeft.
void TBoxPlot::placeLabels() {
  const int32_t p = FLabels->Position();
  for (int32_t i = 1; i <= kxTextLabels; ++i) {
    TTextLabel *L = TextLabel(i);
    if (FOrientation == bpltVertical) {
      L->SetPosX(i);
      L->SetAttachToData(tlamXOnly);
      L->SetAlignment(taCenter);
      if (p < 0) {
        L->SetPosY(double(FMarginTop) - p);
        L->SetVerticalAlignment(vaTop);
      } else {
        L->SetPosY(double(Height()) - p - FMarginBottom);
        L->SetVerticalAlignment(vaBottom);
      }
    } else {
      L->SetPosY(i);
      L->SetAttachToData(tlamYOnly);
      L->SetVerticalAlignment(vaCenter);
      if (p < 0) {
        L->SetPosX(double(FMarginLeft) - p);
        L->SetAlignment(taLeftJustify);
      } else {
        L->SetPosX(double(Width()) - p - FMarginRight);
        L->SetAlignment(taRightJustify);
      }
    }
  }
}

void TBoxPlot::BuildBoxItems() {
  const bool saved = FSuppressPaint;
  // Uses the chart's writer, not the override, so setting the flag does not start TableChanged.
  // The restore at the end paints once if painting was on.
  TCustomKartex::SetSuppressPaint(true);
  try {
    // Empties the whole data list, so items added any other way are dropped too.
    ClearItems();
    const bool vert = FOrientation == bpltVertical;
    // Grid lines run across the value axis: horizontal lines for a vertical plot.
    switch (FBoxGridStyle) {
    case bpgsLines: TCustomKartex::SetGridStyle(vert ? gsHorizLines : gsVertLines); break;
    case bpgsDotLines: TCustomKartex::SetGridStyle(vert ? gsHorizDotLines : gsVertDotLines); break;
    default: TCustomKartex::SetGridStyle(gsNone); break;
    }
    // Coordinates as (column axis, value axis), turned into (x, y).
    auto line = [&](double c1, double v1, double c2, double v2) {
      if (vert)
        AddLineItem(c1, v1, c2, v2);
      else
        AddLineItem(v1, c1, v2, c2);
    };
    auto mark = [&](uint8_t type, double c, double v) {
      if (vert)
        AddMarkItem(type, c, v);
      else
        AddMarkItem(type, v, c);
    };
    const double w = FBoxWidth;
    const int32_t n = columnCount();
    const int32_t rows = FTable != nullptr ? FTable->NrOfRows() : 0;
    for (int32_t i = 1; i <= n; ++i) {
      // A column without numbers gets no box, but its label is still shown.
      if (FTable->CountNumData(i, 1, i, rows) <= 0)
        continue;
      TColor cLines = FColorLines, cBody = FColorBody, cMinMax = FColorMinMax, c90 = FColor90Perc,
             cMean = FColorMean, cMedian = FColorMedian;
      // The handler gets copies of the colours; what it changes applies to this column only.
      if (OnBeforeBoxDraw)
        OnBeforeBoxDraw(this, i, cLines, cBody, cMinMax, c90, cMean, cMedian);
      const double c = i;
      // The statistics are read as CalcStatistics left them; nothing here recomputes them.
      const double lo = FMinima->GetVal(i), hi = FMaxima->GetVal(i);
      const double q1 = FQuartiles->GetVal(i, 1), med = FQuartiles->GetVal(i, 2),
                   q3 = FQuartiles->GetVal(i, 3);
      SetDataColor(cMinMax);
      // Whiskers are always drawn; ShowMinMax only adds the end marks.
      line(c, q1, c, lo);
      line(c, q3, c, hi);
      if (FShowMinMax) {
        mark(FSymbolMin, c, lo);
        mark(FSymbolMax, c, hi);
      }
      SetFillColor(cBody);
      SetDataColor(cLines);
      // The box spans half a width on each side. Example: BoxWidth 0.5 at column 2 gives 1.75 ..
      // 2.25 across, and Q1 .. Q3 along the value axis.
      if (vert)
        AddRectItem(c - w / 2, q1, c + w / 2, q3);
      else
        AddRectItem(q1, c - w / 2, q3, c + w / 2);
      if (FShow90Perc) {
        SetDataColor(c90);
        for (int32_t k = 1; k <= 2; ++k) {
          const double p = FPercentiles->GetVal(i, k);
          // Symbol 0 draws a line half the box width: with w = 0.5 it runs from c - 0.125 to c +
          // 0.125.
          if (FSymbol90Perc == 0)
            line(c - w / 4, p, c + w / 4, p);
          else
            mark(FSymbol90Perc, c, p);
        }
      }
      // The median and the mean are added after the box, as a full-width line for symbol 0 or as a
      // mark.
      auto level = [&](bool show, TColor color, uint8_t symbol, double v) {
        if (!show)
          return;
        SetDataColor(color);
        if (symbol == 0)
          line(c - w / 2, v, c + w / 2, v);
        else
          mark(symbol, c, v);
      };
      level(FShowMedian, cMedian, FSymbolMedian, med);
      level(FShowMean, cMean, FSymbolMean, FMeans->GetVal(i));
    }
    placeLabels();
    // Labels past the column count are hidden; the others take the template's looks.
    const int32_t shown = std::min(n, kxTextLabels);
    for (int32_t i = 1; i <= kxTextLabels; ++i) {
      TTextLabel *L = TextLabel(i);
      if (i > shown) {
        L->SetVisible(false);
        continue;
      }
      L->SetVisible(FLabels->Visible());
      L->SetTransparent(FLabels->Transparent());
      L->SetShadowDx(FLabels->ShadowDx());
      L->SetShadowDy(FLabels->ShadowDy());
      L->SetMode(FLabels->Mode());
      L->SetFont(FLabels->Font());
      L->SetColorBkg(FLabels->ColorBkg());
      L->SetColorBorder(FLabels->ColorBorder());
      L->SetColorShadow(FLabels->ColorShadow());
    }
  } catch (...) {
    FSuppressPaint = saved; // no paint on the way out of a failure
    throw;
  }
  // Restores the flag through the chart's writer, which paints once if painting was on before.
  TCustomKartex::SetSuppressPaint(saved);
}

} // namespace zyr
