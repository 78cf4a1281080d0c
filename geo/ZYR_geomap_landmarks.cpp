// TGeoMap: the landmark list, its display state and the drawing of
// landmark symbols and captions.
#include <algorithm>
#include <cmath>

#include "geo/ZYR_geomap.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_System.h"

namespace zyr {

const char *const LandmarkKindNames[NumLandmarkKinds] = {
    "Plus", "Square", "Triangle", "Circle", "ArrowFrom",
    "ArrowTo", "CrossBox", "Spade", "Cross", "User-Defined"};

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr size_t kListStep = 1000; // the list grows by this many entries
constexpr size_t kMaxIDLength = 15;

int32_t RoundI(double v) { return int32_t(Round(v)); }

// Positions beyond this many pixels from the origin are drawn there: with
// lengths within MaxLandmarkPixels every sum below stays inside int32.
constexpr int32_t kMaxCoord = 1 << 30;

int32_t ClampI(int64_t V, int64_t Limit) { return int32_t(std::clamp<int64_t>(V, -Limit, Limit)); }

// A double rounded to the nearest integer and kept within +-Limit (NaN: 0).
int32_t ClampRound(double V, int64_t Limit) {
  if (!(V == V))
    return 0;
  return int32_t(Round(std::clamp(V, -double(Limit), double(Limit))));
}

void SetPen(TCanvas *C, TColor Color) {
  TPen *p = C->Pen();
  p->SetColor(Color);
  p->SetStyle(psSolid);
  p->SetMode(pmCopy);
  p->SetWidth(1);
}

void SetFill(TCanvas *C, TColor Color, bool Filled) {
  C->Brush()->SetColor(Color);
  C->Brush()->SetStyle(Filled ? bsSolid : bsClear);
}

void Line(TCanvas *C, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

// The outline of the square of radius R as a closed polyline.
void SquareOutline(TCanvas *C, int32_t X, int32_t Y, int32_t R) {
  const TPoint pts[5] = {TPoint(X - R, Y - R), TPoint(X - R, Y + R), TPoint(X + R, Y + R),
                         TPoint(X + R, Y - R), TPoint(X - R, Y - R)};
  C->Polyline(pts, 5);
}

// Transparent shapes are closed outlines in the pen, the others polygons
// filled with ColorBg.
void Shape(TCanvas *C, TPoint *Pts, int N, bool Transp, TColor ColorBg, TColor ColorFg) {
  SetPen(C, ColorFg);
  if (Transp) {
    Pts[N] = Pts[0];
    C->Polyline(Pts, N + 1);
  } else {
    SetFill(C, ColorBg, true);
    C->Polygon(Pts, N);
  }
}

// The head of an arrow: Tip and the two points at Sign * R from Base in the
// directions T + 20 and T - 20 degrees (Sign -1 from the tip backwards).
void ArrowHead(TCanvas *C, TPoint Tip, double T, int32_t R, int32_t Sign, bool Transp,
               TColor ColorBg, TColor ColorFg) {
  TPoint pts[4];
  pts[0] = Tip;
  const double a[2] = {T + 20 * kDegToRad, T - 20 * kDegToRad};
  for (int i = 0; i < 2; ++i)
    pts[i + 1] = TPoint(Tip.X + Sign * RoundI(R * std::sin(a[i])),
                        Tip.Y - Sign * RoundI(R * std::cos(a[i])));
  if (Transp) {
    SetPen(C, ColorFg);
    Line(C, Tip.X, Tip.Y, pts[1].X, pts[1].Y);
    Line(C, Tip.X, Tip.Y, pts[2].X, pts[2].Y);
  } else {
    Shape(C, pts, 3, false, ColorBg, ColorFg);
  }
}

} // namespace

void DrawLandmarkSymbol(TCanvas *Canvas, int32_t X, int32_t Y, bool Transp, int32_t Leng,
                        int32_t Dir, int32_t Size, TColor ColorBg, TColor ColorFg,
                        uint8_t Element) {
  TCanvas *c = Canvas;
  // Any int32 arguments: the position and the lengths are kept where the
  // sums below cannot overflow.
  const int32_t x = ClampI(X, kMaxCoord), y = ClampI(Y, kMaxCoord);
  const int32_t r = ClampI(Size, MaxLandmarkPixels);
  Leng = ClampI(Leng, MaxLandmarkPixels);
  const double t = (Dir % 360) * kDegToRad;
  switch (Element) {
  case 0: { // plus, with a 3-pixel halo in ColorBg
    auto plus = [c, r](int32_t px, int32_t py) {
      Line(c, px, py - r, px, py + r + 1);
      Line(c, px - r, py, px + r + 1, py);
    };
    if (!Transp) {
      SetPen(c, ColorBg);
      for (int32_t s = -1; s <= 1; ++s)
        for (int32_t u = -1; u <= 1; ++u)
          plus(x + s, y + u);
    }
    SetPen(c, ColorFg);
    plus(x, y);
    break;
  }
  case 1: // square
    SetPen(c, Transp ? ColorFg : ColorBg);
    SquareOutline(c, x, y, r);
    if (!Transp) {
      SetPen(c, ColorFg);
      SetFill(c, ColorBg, true);
      c->Rectangle(x - r + 1, y - r + 1, x + r, y + r);
    }
    break;
  case 2: { // triangle, a vertex in direction Dir
    TPoint pts[4];
    const double a[3] = {t, t + 120 * kDegToRad, t - 120 * kDegToRad};
    for (int i = 0; i < 3; ++i)
      pts[i] = TPoint(RoundI(x + r * std::sin(a[i])), RoundI(y - r * std::cos(a[i])));
    Shape(c, pts, 3, Transp, ColorBg, ColorFg);
    break;
  }
  case 3: // circle
    SetPen(c, ColorFg);
    SetFill(c, ColorBg, !Transp);
    c->Ellipse(x - r, y - r, x + r, y + r);
    break;
  case 4:   // arrow from the position to its tip
  case 5: { // arrow from its tail to the position
    const TPoint b(RoundI(x + Leng * std::sin(t)), RoundI(y - Leng * std::cos(t)));
    SetPen(c, ColorFg);
    if (Element == 4) {
      Line(c, x, y, b.X, b.Y);
      ArrowHead(c, b, t, r, -1, Transp, ColorBg, ColorFg);
    } else {
      Line(c, b.X, b.Y, x, y);
      ArrowHead(c, TPoint(x, y), t, r, 1, Transp, ColorBg, ColorFg);
    }
    break;
  }
  case 6: // square with its diagonals
    SetPen(c, Transp ? ColorFg : ColorBg);
    SquareOutline(c, x, y, r);
    if (Transp) {
      Line(c, x - r, y - r, x + r, y + r);
      Line(c, x - r, y + r, x + r, y - r);
    } else {
      SetPen(c, ColorFg);
      SetFill(c, ColorBg, true);
      c->Rectangle(x - r + 1, y - r + 1, x + r, y + r);
      Line(c, x - r + 1, y + r - 1, x + r, y - r);
      Line(c, x + r - 1, y + r - 1, x - r, y - r);
    }
    break;
  case 7: { // spade: a diamond
    TPoint pts[5] = {TPoint(x + r, y), TPoint(x, y + r), TPoint(x - r, y), TPoint(x, y - r)};
    if (Transp) // drawn from the top corner, as the outline of the other kinds
      std::rotate(pts, pts + 3, pts + 4);
    Shape(c, pts, 4, Transp, ColorBg, ColorFg);
    break;
  }
  case 8: { // an X, with a 3-pixel halo in ColorBg
    if (!Transp) {
      SetPen(c, ColorBg);
      for (int32_t s = -1; s <= 1; ++s)
        for (int32_t u = -1; u <= 1; ++u) {
          Line(c, x + r + s, y - r + u, x - r + s - 1, y + r + u + 1);
          Line(c, x - r + s, y - r + u, x + r + s + 1, y + r + u + 1);
        }
    }
    SetPen(c, ColorFg);
    Line(c, x - r, y - r, x + r + 1, y + r + 1);
    Line(c, x - r, y + r, x + r + 1, y - r - 1);
    break;
  }
  case 9: // drawn by the host through OnDrawLandmark
    break;
  default:
    SetPen(c, ColorFg);
    Line(c, x - 4, y, x + 5, y);
    Line(c, x, y - 4, x, y + 5);
    break;
  }
}

void DrawLandmarkCaption(TCanvas *Canvas, TPoint P, const TLMTextProperties &Props) {
  if (Props.CapText.empty() || Props.CapHAlign > 2 || Props.CapVAlign > 2)
    return;
  TCanvas *c = Canvas;
  c->Brush()->SetColor(Props.CapBgColor);
  TFont *f = c->Font();
  f->SetColor(Props.CapFgColor);
  f->SetSize(ClampI(Props.CapSize, MaxCaptionSize));
  f->SetStyle(Props.CapFontStyle);
  f->SetName(Props.CapFontName);
  c->Brush()->SetStyle(Props.CapTransp ? bsClear : bsSolid);
  // Every caption sets the angle, so an upright one after a rotated one
  // stays upright.
  const int32_t dir = Props.CapDir % 360; // the same angle, in tenths within int32
  f->SetOrientation(dir * 10);
  f->SetQuality(dir != 0 ? fqAntialiased : fqDefault);
  const TSize ext = c->TextExtent(Props.CapText);
  const int32_t tw = ext.cx / 2, th = ext.cy / 2;
  const double a = dir * kDegToRad;
  static constexpr int32_t kx[3] = {0, 2, 1};
  const int32_t hx = kx[Props.CapHAlign], ky = Props.CapVAlign;
  // In doubles: position and offset may be any int32 values.
  const int32_t x = ClampRound(
      double(P.X) + Props.CapDx + Round(-hx * tw * std::cos(a) - ky * th * std::sin(a)), kMaxCoord);
  const int32_t y = ClampRound(
      double(P.Y) + Props.CapDy + Round(hx * tw * std::sin(a) - ky * th * std::cos(a)), kMaxCoord);
  c->TextOut(x, y, Props.CapText);
}

bool PointInQuadrilateral(const TLatLong &C1, const TLatLong &C2, const TLatLong &C3,
                          const TLatLong &C4, const TLatLong &P) {
  const TLatLong *c[4] = {&C1, &C2, &C3, &C4};
  // Cross product of edge k (corner k to corner k+1) with the vector from
  // the edge's end to P; latitude as the first coordinate.
  auto cross = [&](int k) {
    const TLatLong &a = *c[k], &b = *c[(k + 1) % 4];
    return (b.Lat - a.Lat) * (P.Long - b.Long) - (b.Long - a.Long) * (P.Lat - b.Lat);
  };
  const double ref = cross(3);
  if (!(ref != 0)) // zero or NaN
    return false;
  for (int k = 0; k < 3; ++k) {
    const double v = cross(k);
    if (!(v != 0) || (v > 0) != (ref > 0))
      return false;
  }
  return true;
}

// ---- the list ---------------------------------------------------------------

void TGeoMap::AppendLandmark(std::vector<TLandMark> &List, const TLandMark &L) const {
  const size_t n = List.size() + 1;
  // Grown before the landmark is counted, so a failure leaves the list as
  // it was; to twice its room (in whole steps), so that appending n
  // landmarks copies O(n) of them, not O(n^2 / step).
  if (n > List.capacity())
    ReserveLandMarks(List,
                     (std::max(n, 2 * List.capacity()) + kListStep - 1) / kListStep * kListStep);
  try {
    List.push_back(L);
  } catch (const std::bad_alloc &) {
    throw EZYRGeoMapError(ComponentErrorText(*this, "insufficient memory"));
  }
}

void TGeoMap::AddLandmark(uint8_t Element, uint8_t Class, double Lat, double Long, double Alti,
                          const std::string &ID, double Date, int32_t UserTag, TColor ColorFg,
                          TColor ColorBg, int32_t Size, bool Transp, int32_t Dir, int32_t Leng) {
  TLandMark l;
  l.Lat = Lat;
  l.Long = Long;
  l.Alti = Alti;
  l.Class = Class;
  l.UserTag = UserTag;
  l.Element = Element;
  l.Size = Size;
  l.ColorFg = ColorFg;
  l.ColorBg = ColorBg;
  l.Transp = Transp;
  l.Dir = Dir;
  l.Leng = Leng;
  l.TextProps = FDefaultCaption;
  l.ID = ID.substr(0, kMaxIDLength);
  l.Date = Date;
  bool allowed = true;
  if (OnLandMarkAction)
    OnLandMarkAction(this, allowed, 0, l);
  if (!allowed)
    return;
  AppendLandmark(FLandMarks, l);
  Changed();
}

void TGeoMap::RemoveLandmark(int32_t Class, double Lat, double Long) {
  if (FLandMarks.empty())
    return;
  FEmphasized = 0;
  if (Class < -1 || Class > 255)
    Class = -1;
  double best = 1e10;
  int64_t found = -1;
  for (size_t i = 0; i < FLandMarks.size(); ++i) {
    const TLandMark &l = FLandMarks[i];
    if (Class != -1 && l.Class != Class)
      continue;
    const double d = (l.Lat - Lat) * (l.Lat - Lat) + (l.Long - Long) * (l.Long - Long);
    if (d < best) {
      best = d;
      found = int64_t(i);
    }
  }
  if (found >= 0) {
    bool allowed = true;
    if (OnLandMarkAction) {
      const TLandMark copy = FLandMarks[size_t(found)]; // the handler's view stays valid
      OnLandMarkAction(this, allowed, 1, copy);
    }
    if (allowed && size_t(found) < FLandMarks.size()) {
      FLandMarks[size_t(found)] = std::move(FLandMarks.back());
      FLandMarks.pop_back();
      if (FLandMarks.empty()) {
        std::vector<TLandMark>().swap(FLandMarks);
        ReserveLandMarks(kListStep);
      }
    }
  }
  Changed();
}

bool TGeoMap::LandmarkClassVisible(int32_t Class) const {
  return Class >= 0 && Class <= 255 && FClassVisible[size_t(Class)];
}

void TGeoMap::SetLandmarkClassVisible(int32_t Class, bool Value) {
  if (Class >= 0 && Class <= 255)
    FClassVisible[size_t(Class)] = Value;
}

// ---- drawing ----------------------------------------------------------------

bool TGeoMap::LandmarkClientPos(const TLandMark &L, TPoint &P) const {
  int32_t x = 0, y = 0;
  if (!LatLongToPixel(L.Lat, L.Long, x, y))
    return false;
  P = MapPixelToClientPos(TPoint(x, y));
  return true;
}

bool TGeoMap::InClient(TPoint P) const {
  return P.X > 0 && P.X < Width() && P.Y > 0 && P.Y < Height();
}

void TGeoMap::DrawLandmarks(TCanvas *Canvas) {
  const int32_t w = Width(), h = Height();
  // The share of landmarks drawn when more than the limit lie in view.
  double p = 1;
  if (int64_t(FLandMarks.size()) > FThinningLimit) {
    TLatLong q[4];
    const TPoint corners[4] = {TPoint(0, 0), TPoint(0, h), TPoint(w, h), TPoint(w, 0)};
    for (int i = 0; i < 4; ++i) {
      const TPoint px = ClientPosToMapPixel(corners[i]);
      bool valid; // ignored: the model's formulas still give a position
      q[i].Lat = PixelToLatitude(px, valid);
      q[i].Long = PixelToLongitude(px, valid);
    }
    int64_t inView = 0;
    for (const TLandMark &l : FLandMarks)
      if (FClassVisible[l.Class] &&
          PointInQuadrilateral(q[0], q[1], q[2], q[3], TLatLong{l.Lat, l.Long}))
        ++inView;
    if (inView > FThinningLimit)
      p = double(FThinningLimit) / double(inView);
  }
  // Captions change the font; the rest of the view is drawn in the one it had.
  TFont font;
  font.Assign(Canvas->Font());
  // By index: a handler may change the list while it is drawn.
  for (size_t i = 0; i < FLandMarks.size(); ++i) {
    const TLandMark &l = FLandMarks[i];
    if (!FClassVisible[l.Class] || (p < 1 && !RandomBoolean(p)))
      continue;
    TPoint pos;
    if (!LandmarkClientPos(l, pos))
      continue;
    bool handled = false;
    if (OnDrawLandmark) {
      const TLandMark copy = l; // the handler's view stays valid
      OnDrawLandmark(this, handled, Canvas, pos, copy);
      if (i >= FLandMarks.size())
        break;
    }
    const TLandMark &m = FLandMarks[i];
    if (handled || !InClient(pos))
      continue;
    DrawLandmarkSymbol(Canvas, pos.X, pos.Y, m.Transp, m.Leng, m.Dir, m.Size, m.ColorBg,
                       m.ColorFg, m.Element);
    DrawLandmarkCaption(Canvas, pos, m.TextProps);
  }
  Canvas->SetFont(&font);
  Canvas->Brush()->SetStyle(bsSolid);
}

void TGeoMap::DrawEmphasizedLandmark(TCanvas *Canvas) {
  if (FEmphasized < 1 || FEmphasized > NumLandmarks())
    return;
  const TLandMark l = FLandMarks[size_t(FEmphasized - 1)];
  TPoint pos;
  if (!FClassVisible[l.Class] || !LandmarkClientPos(l, pos))
    return;
  bool handled = false;
  if (OnDrawLandmark)
    OnDrawLandmark(this, handled, Canvas, pos, l);
  if (!handled && InClient(pos))
    DrawLandmarkSymbol(Canvas, pos.X, pos.Y, FEmphTransp, l.Leng, l.Dir, l.Size, FEmphColorBg,
                       FEmphColorFg, l.Element);
}

} // namespace zyr
