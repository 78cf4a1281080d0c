// TGeoMap: painting the view (background, map image through the cache,
// graticule, UTM grid, calibration crosses, landmarks, mouse trace, frame)
// and the XOR drawings of the mouse modes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/ZYR_zyrbase_draw.h"
#include "geo/ZYR_geomap.h"
#include "geo/ZYR_sline.h"
#include "numerics/ZYR_math1.h"
#include "numerics/ZYR_math2.h"

namespace zyr {

namespace {

// Client coordinates are kept within this range: far outside any control,
// and small enough for the painter.
constexpr double kClientLimit = 1e6;

int32_t ClampCoord(double V) {
  if (!(V > -kClientLimit))
    return int32_t(-kClientLimit); // also NaN
  if (V > kClientLimit)
    return int32_t(kClientLimit);
  return int32_t(Round(V));
}

void Diamond(TCanvas *C, int32_t X, int32_t Y, int32_t R) {
  const TPoint pts[5] = {TPoint(X - R, Y), TPoint(X, Y - R), TPoint(X + R, Y), TPoint(X, Y + R),
                         TPoint(X - R, Y)};
  C->Polyline(pts, 5);
}

// The step of the calibration lines across Span degrees: Dist when it is
// above 0, else the largest of 1, 0.1, 0.01, ... not above the span. 0 when
// there is none (a span of 0 or not finite).
double LineStep(double Span, double Dist) {
  if (Dist > 0)
    return Dist;
  Span = std::fabs(Span);
  if (!(Span > 0) || !std::isfinite(Span))
    return 0;
  double s = 1;
  while (Span / s < 1 && s > 0)
    s /= 10;
  return s;
}

} // namespace

void TGeoMap::Paint() {
  if (FSuppressPaint)
    return;
  RenderMap();
  TCanvas *c = Canvas();
  const TRect r(0, 0, Width(), Height());
  c->SetCopyMode(cmSrcCopy);
  c->CopyRect(r, FWork->Canvas(), r);
}

TPoint TGeoMap::ClientOf(double X, double Y) const {
  // The image pixel first, as MapPixelToClientPos takes it.
  const double px = ClampCoord(X), py = ClampCoord(Y);
  return TPoint(ClampCoord((px - FPanX) * FMagnification),
                ClampCoord((py - FPanY) * FMagnification));
}

void TGeoMap::RenderMap() {
  const int32_t w = Width(), h = Height();
  // At the pixel ratio of the control's screen: marks and texts are drawn
  // at the device's resolution.
  FWork->SetPixelRatio(PixelRatio());
  if (FWork->Height() < h)
    FWork->SetHeight(h);
  if (FWork->Width() < w)
    FWork->SetWidth(w);
  TCanvas *c = FWork->Canvas();
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetMode(pmCopy);
  c->Pen()->SetWidth(1);
  if (ComponentState().Contains(csDesigning) || FImageFile.empty()) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColorBackGnd);
    c->Pen()->SetColor(FColorBackGnd);
    c->Rectangle(0, 0, w, h);
    c->Font()->SetColor(FColorFrame);
    c->TextOut(10, 10, FEmptyMsg);
  } else if (Visible()) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColorBackGnd);
    // The background shows only where the image does not cover the view:
    // the margins are filled, each reaching 2 pixels under the image (which
    // is drawn next) so that no rounding of its edges leaves a gap. (x0, y0)
    // - (x1, y1): the part of the view left to the image.
    const TPoint i0 = ClientOf(0, 0), i1 = ClientOf(FImageWidth, FImageHeight);
    const int32_t x0 = i0.X > 0 ? std::clamp(i0.X + 2, 0, w) : 0;
    const int32_t y0 = i0.Y > 0 ? std::clamp(i0.Y + 2, 0, h) : 0;
    const int32_t x1 = i1.X < w ? std::clamp(i1.X - 2, 0, w) : w;
    const int32_t y1 = i1.Y < h ? std::clamp(i1.Y - 2, 0, h) : h;
    if (x1 <= x0 || y1 <= y0) {
      c->FillRect(TRect(0, 0, w, h));
    } else {
      if (y0 > 0)
        c->FillRect(TRect(0, 0, w, y0));
      if (y1 < h)
        c->FillRect(TRect(0, y1, w, h));
      if (x0 > 0)
        c->FillRect(TRect(0, y0, x0, y1));
      if (x1 < w)
        c->FillRect(TRect(x1, y0, w, y1));
    }
    RenderImage(c);
    if (OnBeforeRenderData)
      OnBeforeRenderData(this, c);
    if (FShowGraticule != sgNone)
      DrawGraticule(c);
    DrawLandmarks(c);
    if (OnDataRendered)
      OnDataRendered(this, c);
    DrawEmphasizedLandmark(c);
  }
  DrawMouseTrace(c);
  DrawFrame(c, FFrameStyle, 0, 0, w - 1, h - 1, clWhite, 0xC0C0C0, 0x808080, 0, 0);
}

void TGeoMap::RenderImage(TCanvas *C) {
  const int32_t w = Width(), h = Height();
  const double m = FMagnification;
  const int32_t stretch = FAntiAlias ? HALFTONE : COLORONCOLOR;
  C->SetCopyMode(cmSrcCopy);
  // The cache is kept at the work bitmap's pixel ratio, so that a screen of
  // more device pixels shows the image's own detail; it pays while it is
  // smaller than the image, so the limit holds for the magnification in
  // device pixels (at ratio 2 a view at 0.5 shows every image pixel).
  const double ratio = FWork->PixelRatio();
  const bool cached = m * ratio < FCacheMagLimit;
  if ((FCacheMag != m || FCacheAntiAlias != FAntiAlias || FCache->PixelRatio() != ratio) &&
      cached) {
    // The whole image once at this magnification, in 15 bits per pixel.
    FCache->SetPixelRatio(ratio);
    FCache->SetPixelFormat(pf15bit);
    FCache->SetSize(std::max<int32_t>(1, int32_t(Round(FImageWidth * m))),
                    std::max<int32_t>(1, int32_t(Round(FImageHeight * m))));
    TCanvas *cc = FCache->Canvas();
    cc->SetStretchBltMode(stretch);
    cc->SetCopyMode(cmSrcCopy);
    cc->CopyRect(TRect(0, 0, FCache->Width(), FCache->Height()), FImage->Canvas(),
                 TRect(0, 0, FImageWidth, FImageHeight));
    // Those colours are then held at 32 bits per pixel, as the work bitmap:
    // every paint copies from the cache, and a copy between equal formats
    // is a block copy, where one from 15 bits converts each pixel (about
    // ten times as long).
    FCache->SetPixelFormat(pf32bit);
    FCacheMag = m;
    FCacheAntiAlias = FAntiAlias;
  }
  if (!cached || FCacheMag != m || FCache->PixelRatio() != ratio) {
    // Only the part of the image in view, clipped to the image, stretched
    // to where it lands.
    const int32_t sx0 = std::max(FPanX, 0), sy0 = std::max(FPanY, 0);
    const int32_t sx1 = std::min<int64_t>(FImageWidth, FPanX + int64_t(std::ceil(w / m)));
    const int32_t sy1 = std::min<int64_t>(FImageHeight, FPanY + int64_t(std::ceil(h / m)));
    if (sx1 > sx0 && sy1 > sy0) {
      const TPoint d0 = ClientOf(sx0, sy0), d1 = ClientOf(sx1, sy1);
      C->SetStretchBltMode(stretch);
      C->CopyRect(TRect(d0.X, d0.Y, d1.X, d1.Y), FImage->Canvas(), TRect(sx0, sy0, sx1, sy1));
    }
  } else {
    // A plain copy of the cache's part in view (clipped to the cache).
    const int32_t ox = int32_t(Round(m * FPanX)), oy = int32_t(Round(m * FPanY));
    const int32_t sx0 = std::max(ox, 0), sy0 = std::max(oy, 0);
    const int32_t sx1 = std::min(FCache->Width(), ox + w), sy1 = std::min(FCache->Height(), oy + h);
    if (sx1 > sx0 && sy1 > sy0) {
      C->SetStretchBltMode(COLORONCOLOR);
      C->CopyRect(TRect(sx0 - ox, sy0 - oy, sx1 - ox, sy1 - oy), FCache->Canvas(),
                  TRect(sx0, sy0, sx1, sy1));
    }
  }
}

// ---- graticule ------------------------------------------------------------------

void TGeoMap::DrawCalibCross(TCanvas *C, TPoint P) {
  const int32_t x = P.X, y = P.Y;
  TPen *pen = C->Pen();
  pen->SetColor(FColorCalibPoints);
  C->MoveTo(x - 8, y);
  C->LineTo(x + 8, y);
  C->MoveTo(x, y - 8);
  C->LineTo(x, y + 8);
  Diamond(C, x, y, 8);
  pen->SetColor(clWhite);
  Diamond(C, x, y, 9);
  pen->SetColor(FColorCalibPoints);
  Diamond(C, x, y, 10);
}

void TGeoMap::DrawGraticule(TCanvas *C) {
  const TCalibData &d = FCalibData;
  const bool lines = FShowGraticule == sgLines || FShowGraticule == sgPointsAndLines;
  const bool utmGrid = FCalibModel == cmUTM &&
                       (FShowGraticule == sgUTMGrid || FShowGraticule == sgPointsAndUTMGrid);
  const bool points = FShowGraticule == sgPoints || FShowGraticule == sgPointsAndLines ||
                      (FCalibModel == cmUTM && FShowGraticule == sgPointsAndUTMGrid);
  C->Pen()->SetColor(FColorGraticule);
  C->Brush()->SetStyle(bsClear);
  if (FCalibModel == cmParabolicIp) {
    std::vector<TPoint> pts;
    for (int32_t l = 0; l < d.NumGratLines; ++l) {
      const TGratLine &line = d.GratLines[size_t(l)];
      if (lines && line.NumPoints >= 3) {
        // A parallel is y over x, a meridian x over y; one vertex per image
        // column (row) in view.
        const bool parallel = line.LineType == 1;
        TCurveFit fit(nullptr);
        for (int32_t i = 0; i < line.NumPoints; ++i) {
          const TPoint &p = line.Points[size_t(i)];
          fit.AddPoint(parallel ? p.X : p.Y, parallel ? p.Y : p.X);
        }
        double k0 = 0, k1 = 0, k2 = 0, quality;
        try {
          fit.CalcParabolFit(k0, k1, k2, quality);
        } catch (const EZYRError &) {
          continue; // no parabola through these points
        }
        const int32_t from = parallel ? FPanX : FPanY;
        const double limit = (parallel ? Width() : Height()) / FMagnification + from;
        pts.clear();
        for (int64_t t = from;; ++t) {
          const double v = k0 + k1 * double(t) + k2 * double(t) * double(t);
          pts.push_back(parallel ? ClientOf(double(t), v) : ClientOf(v, double(t)));
          if (double(t) >= limit)
            break;
        }
        C->Pen()->SetColor(FColorGraticule);
        C->Polyline(pts.data(), int(pts.size()));
      }
      if (points)
        for (int32_t i = 0; i < line.NumPoints; ++i)
          DrawCalibCross(C, MapPixelToClientPos(line.Points[size_t(i)]));
    }
    return;
  }
  if (FCalibModel == cmUndefined)
    return;
  const int32_t needed = FCalibModel == cmBiquadraticPn ? 6 : 3;
  if (lines && d.NumCalibPoints >= needed)
    DrawCalibLines(C);
  if (utmGrid && d.NumCalibPoints >= 3)
    DrawUTMGrid(C);
  if (points)
    for (int32_t i = 0; i < d.NumCalibPoints; ++i)
      DrawCalibCross(C, MapPixelToClientPos(
                            TPoint(d.CalibPoints[size_t(i)].X, d.CalibPoints[size_t(i)].Y)));
}

void TGeoMap::DrawCalibLines(TCanvas *C) {
  const std::array<TLatLong, 4> &k = FCalibData.Corners; // TL, BL, BR, TR
  const double latMin = std::min(k[1].Lat, k[2].Lat), latMax = std::max(k[0].Lat, k[3].Lat);
  const double longMin = std::min(k[0].Long, k[1].Long),
               longMax = std::max(k[2].Long, k[3].Long);
  const int32_t n = FCalibModel == cmEquiRect || FCalibModel == cmUTM ? 10 : 100;
  C->Pen()->SetColor(FColorGraticule);
  std::vector<TPoint> pts;
  // Lines of constant value v from v0 in steps of s while below vMax, each
  // a polyline of Steps equal steps of the other coordinate from oMin to
  // oMax; none when more lines than MaxLines would be needed.
  auto family = [&](bool parallels, double vMin, double vMax, double oMin, double oMax,
                    int32_t Steps, int32_t MaxLines) {
    const double s = LineStep(vMax - vMin, FGratLineDist);
    if (!(s > 0))
      return;
    const double v0 = std::trunc(vMin / s) * s;
    const double count = (vMax - v0) / s;
    if (!std::isfinite(count) || count > MaxLines || !std::isfinite(oMax - oMin))
      return;
    for (int64_t j = 0; v0 + double(j) * s < vMax; ++j) {
      const double v = v0 + double(j) * s;
      pts.clear();
      for (int32_t i = 0; i <= Steps; ++i) {
        const double o = oMin + (oMax - oMin) * i / Steps;
        int32_t x = 0, y = 0;
        if (LatLongToPixel(parallels ? v : o, parallels ? o : v, x, y))
          pts.push_back(MapPixelToClientPos(TPoint(x, y)));
      }
      if (pts.size() >= 2)
        C->Polyline(pts.data(), int(pts.size()));
    }
  };
  family(true, latMin, latMax, longMin, longMax, n, Height());
  family(false, longMin, longMax, latMin, latMax, FCalibModel == cmConicConformal ? 1 : n,
         Width());
}

void TGeoMap::DrawUTMGrid(TCanvas *C) {
  const TCalibData &d = FCalibData;
  const std::array<TLatLong, 4> &k = d.Corners; // TL, BL, BR, TR
  double eTL, nTL, eBL, nBL, eBR, nBR;
  LatLongToUTMInZone(d.Ellipsoid, k[0].Lat, k[0].Long, d.UTMZone, d.UTMSouth, eTL, nTL);
  LatLongToUTMInZone(d.Ellipsoid, k[1].Lat, k[1].Long, d.UTMZone, d.UTMSouth, eBL, nBL);
  LatLongToUTMInZone(d.Ellipsoid, k[2].Lat, k[2].Long, d.UTMZone, d.UTMSouth, eBR, nBR);
  double g = FUTMGridDist;
  if (g < 1)
    g = std::max(1.0, RoundToNiceNumber(std::fabs(nTL - nBL) / 10));
  const double a11 = FFit.A1[0], a12 = FFit.A1[1], a13 = FFit.A1[2];
  const double a21 = FFit.A2[0], a22 = FFit.A2[1], a23 = FFit.A2[2];
  const double iw = FImageWidth, ih = FImageHeight, m = FMagnification;
  TSLine line(nullptr);
  C->Pen()->SetColor(FColorGraticule);
  // The segment between two image pixels, clipped to the image's extent at
  // this magnification.
  auto segment = [&](double x1, double y1, double x2, double y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
      return;
    const TPoint p = ClientOf(x1, y1), q = ClientOf(x2, y2);
    double cx1, cy1, cx2, cy2;
    if (line.SetFromTwoPoints(p.X, p.Y, q.X, q.Y) &&
        line.ClipToRect(0, 0, iw * m, ih * m, cx1, cy1, cx2, cy2)) {
      C->MoveTo(int32_t(Round(cx1)), int32_t(Round(cy1)));
      C->LineTo(int32_t(Round(cx2)), int32_t(Round(cy2)));
    }
  };
  // Lines of constant northing cross the left and right edges of the image.
  const double n0 = std::trunc(nBL / g) * g;
  if (a13 != 0 && std::isfinite((nTL + g - n0) / g) && (nTL + g - n0) / g <= Height())
    for (int64_t j = 0; n0 + double(j) * g < nTL + g; ++j) {
      const double nn = n0 + double(j) * g;
      auto rowAt = [&](double x) {
        const double e = (x - a11 - a12 * nn) / a13;
        return double(Round(a21 + a22 * nn + a23 * e));
      };
      segment(0, rowAt(0), iw, rowAt(iw));
    }
  // Lines of constant easting cross the top and bottom edges.
  const double e0 = std::trunc(eBL / g) * g;
  if (a22 != 0 && std::isfinite((eBR - e0) / g) && (eBR - e0) / g <= Width())
    for (int64_t j = 0; e0 + double(j) * g < eBR; ++j) {
      const double ee = e0 + double(j) * g;
      auto columnAt = [&](double y) {
        const double nn = (y - a21 - a23 * ee) / a22;
        return double(Round(a11 + a12 * nn + a13 * ee));
      };
      segment(columnAt(0), 0, columnAt(ih), ih);
    }
}

// ---- mouse trace ---------------------------------------------------------------

void TGeoMap::DrawMouseTrace(TCanvas *C) {
  if (FTrace.size() < 2)
    return;
  TPen *pen = C->Pen();
  const TColor colour = pen->Color();
  const int32_t width = pen->Width();
  const TPenStyle style = pen->Style();
  const TBrushStyle brush = C->Brush()->Style();
  pen->SetWidth(1);
  pen->SetStyle(psSolid);
  for (size_t k = 1; k < FTrace.size(); ++k) {
    const TColoredPoint &a = FTrace[k - 1], &b = FTrace[k];
    if ((a.Flag & 1) != 0)
      continue; // the stroke ended at a
    pen->SetColor(b.Color);
    pen->SetMode((b.Flag & 2) != 0 ? pmXor : pmCopy);
    const TPoint p = ClientOf(a.X, a.Y), q = ClientOf(b.X, b.Y);
    C->MoveTo(p.X, p.Y);
    C->LineTo(q.X, q.Y);
    pen->SetMode(pmCopy);
  }
  pen->SetColor(colour);
  pen->SetWidth(width);
  pen->SetStyle(style);
  C->Brush()->SetStyle(brush);
}

// ---- XOR drawings on the control ------------------------------------------------

void TGeoMap::XorLine(TPoint A, TPoint B) {
  TCanvas *c = Canvas();
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);
  c->Pen()->SetStyle(psSolid);
  c->MoveTo(A.X, A.Y);
  c->LineTo(B.X, B.Y);
  c->Pen()->SetMode(pmCopy);
}

void TGeoMap::XorRect(TPoint A, TPoint B, bool Dotted) {
  TCanvas *c = Canvas();
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);
  c->Pen()->SetStyle(Dotted ? psDot : psSolid);
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X) + 1,
               std::max(A.Y, B.Y) + 1);
  c->Pen()->SetMode(pmCopy);
  c->Pen()->SetStyle(psSolid);
  c->Brush()->SetStyle(bsSolid);
}

} // namespace zyr
