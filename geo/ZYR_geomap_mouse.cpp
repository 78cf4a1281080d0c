// TGeoMap: the mouse modes (pan, zoom window, zoom drag, selection
// rectangle, rubber band) and the mouse trace.
#include <algorithm>
#include <cstdlib>

#include "geo/ZYR_geomap.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Keeps a magnification within 0.1 to 10; anything not above 0.1, NaN included, becomes 0.1. For
// example, 25 gives 10, and 0.05 or 0 gives 0.1.
double ClampMagnification(double m) { return m > 0.1 ? std::min(m, 10.0) : 0.1; }

} // namespace

// Both bounds are inclusive, so a point at X == Width() or Y == Height() (one past the last pixel)
// still counts as inside.
bool TGeoMap::Inside(int32_t X, int32_t Y) const {
  return X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
}

// FMouseDownPos is stored in image pixels for every button, before any event handler reads it.
// Only the left button changes a mode's state, and the inherited handler runs last.
void TGeoMap::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  FMouseDownPos = ClientPosToMapPixel(TPoint(X, Y));
  const TPoint p(X, Y);
  if (Button == mbLeft) {
    switch (FMouseAction) {
    case maZoomWind:
      // While a zoom window is already open, a further left press is ignored. A window opens only
      // from a press inside the control.
      if (!FZoomWindOpen && Inside(X, Y)) {
        FZoomWindOpen = true;
        FRectA = FRectB = p;
      }
      break;
    case maSelectRect:
      FRectA = FRectB = p;
      FSelecting = true;
      if (OnBeginRubberBand)
        OnBeginRubberBand(this, FMouseDownPos);
      break;
    case maRubberBand:
      // There are three cases. Ctrl with an active band continues it from the pressed point. A
      // plain press with an active band erases the XOR line and ends the band. A press with no
      // band active starts one.
      if (Shift.Contains(ssCtrl) && FRubberActive) {
        if (OnContinueRubberBand)
          OnContinueRubberBand(this, FMouseDownPos);
        FLineA = FLineB = p;
      } else if (FRubberActive) {
        XorLine(FLineA, FLineB);
        FRubberActive = false;
        if (OnEndRubberBand)
          OnEndRubberBand(this, FMouseDownPos);
      } else {
        FRubberActive = true;
        if (OnBeginRubberBand)
          OnBeginRubberBand(this, FMouseDownPos);
        FLineA = FLineB = p;
      }
      break;
    default:
      break;
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// The pan and zoom-drag modes act only while the left button is held. On the first move with it
// held, they only record the start, and each later move works from that start.
void TGeoMap::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  const bool left = Shift.Contains(ssLeft);
  const int32_t w = Width(), h = Height();
  switch (FMouseAction) {
  case maPan:
  case maPanHoriz:
  case maPanVert:
  case maZoomDrag:
    if (!left) {
      FDragging = false;
      break;
    }
    if (!FDragging) {
      FDragStart = TPoint(X, Y);
      FDragPanX = FPanX;
      FDragPanY = FPanY;
    } else if (Inside(X, Y)) {
      if (FMouseAction == maZoomDrag) {
        // The factor grows as the mouse goes up (fully) or right (at a
        // twentieth), counted from the drag start and applied to the
        // current magnification on every move.
        const double m = FMagnification;
        // For example, with h = 300 and the start at (200, 150), a move to (200, 120) gives f = 1
        // + 30/300 = 1.1.
        const double f = 1 - 0.05 * (FDragStart.X - X) / w + double(FDragStart.Y - Y) / h;
        FMagnification = ClampMagnification(m * f);
        // This keeps the image pixel at the view's centre in place. At w = 400 that centre is
        // FPanX + 200 at magnification 1; at 2 the half-width is 100, so FPanX grows by 100.
        FPanX = int32_t(Round(w / m / 2)) + FPanX - int32_t(Round(w / FMagnification / 2));
        FPanY = int32_t(Round(h / m / 2)) + FPanY - int32_t(Round(h / FMagnification / 2));
      } else {
        if (FMouseAction != maPanVert)
          FPanX = FDragPanX + int32_t(Round((FDragStart.X - X) / FMagnification));
        if (FMouseAction != maPanHoriz)
          FPanY = FDragPanY + int32_t(Round((FDragStart.Y - Y) / FMagnification));
        if (FConfinePan)
          ConfinePan();
      }
      Changed();
      FireZoomPan();
    }
    FDragging = true;
    break;
  case maRubberBand:
    if (FRubberActive) {
      // Drawing the same XOR line a second time erases it, so the old line is removed before the
      // new one is drawn.
      XorLine(FLineA, FLineB);
      FLineB = TPoint(X, Y);
      XorLine(FLineA, FLineB);
    }
    break;
  case maZoomWind:
    if (FZoomWindOpen) {
      XorRect(FRectA, FRectB, false);
      FRectB = TPoint(std::clamp(X, 0, w), std::clamp(Y, 0, h));
      XorRect(FRectA, FRectB, false);
    }
    break;
  case maSelectRect:
    if (FSelecting && left) {
      XorRect(FRectA, FRectB, true);
      FRectB = TPoint(std::clamp(X, 0, w), std::clamp(Y, 0, h));
      XorRect(FRectA, FRectB, true);
    }
    break;
  case maDrawMTrace:
    // The trace records only while the left button is held and no zoom window is open. Once
    // MaxMouseTracePoints is reached, further moves are dropped. Flag bit 2 marks a point drawn in
    // XOR.
    if (!FZoomWindOpen && left) {
      const TPoint c(std::clamp(X, 0, w), std::clamp(Y, 0, h));
      if (int32_t(FTrace.size()) < MaxMouseTracePoints) {
        const TPoint m = ClientPosToMapPixel(c);
        TColoredPoint pt;
        pt.X = m.X;
        pt.Y = m.Y;
        pt.Flag = FMouseTraceInvert ? 2 : 0;
        pt.Color = FMouseTraceColor;
        FTrace.push_back(pt);
        // If the previous point has bit 1 set, it ended a stroke (set in MouseUp), so nothing
        // joins it to the new point, just as in DrawMouseTrace.
        if (FTrace.size() >= 2 && (FTrace[FTrace.size() - 2].Flag & 1) == 0) {
          const TColoredPoint &q = FTrace[FTrace.size() - 2];
          TCanvas *cv = Canvas();
          cv->Pen()->SetMode(FMouseTraceInvert ? pmXor : pmCopy);
          cv->Pen()->SetColor(FMouseTraceColor);
          cv->Pen()->SetStyle(psSolid);
          const TPoint a = MapPixelToClientPos(TPoint(int32_t(q.X), int32_t(q.Y)));
          cv->MoveTo(a.X, a.Y);
          cv->LineTo(c.X, c.Y);
          cv->Pen()->SetMode(pmCopy);
        }
      }
    }
    break;
  default:
    break;
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

// The inherited handler runs first, before any mode reacts to the release.
void TGeoMap::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  const int32_t w = Width(), h = Height();
  switch (FMouseAction) {
  case maSelectRect:
    if (Button == mbLeft && FSelecting) {
      FSelecting = false;
      XorRect(FRectA, FRectB, true);
      // The start comes from the clamped press point, while the end comes from the release
      // position as given.
      const TPoint s = ClientPosToMapPixel(FRectA);
      const TPoint e = ClientPosToMapPixel(TPoint(X, Y));
      // Each conversion is tried only while the earlier ones succeeded. OnSelectRect gets 1 with
      // longitude/latitude pairs, or 0 with the image pixels of both corners.
      bool valid = true;
      double v[4] = {0, 0, 0, 0};
      v[0] = PixelToLongitude(s, valid);
      if (valid)
        v[1] = PixelToLatitude(s, valid);
      if (valid)
        v[2] = PixelToLongitude(e, valid);
      if (valid)
        v[3] = PixelToLatitude(e, valid);
      if (OnSelectRect) {
        if (valid)
          OnSelectRect(this, 1, v[0], v[1], v[2], v[3]);
        else
          OnSelectRect(this, 0, s.X, s.Y, e.X, e.Y);
      }
    }
    break;
  case maZoomWind:
    if (!FZoomWindOpen)
      break;
    if (Button == mbRight) {
      XorRect(FRectA, FRectB, false);
      FZoomWindOpen = false;
    } else if (Button == mbLeft) {
      XorRect(FRectA, FRectB, false);
      // A rectangle with zero width or height closes the window without zooming.
      if (FRectA.X != FRectB.X && FRectA.Y != FRectB.Y) {
        const TPoint a = ClientPosToMapPixel(
            TPoint(std::min(FRectA.X, FRectB.X), std::min(FRectA.Y, FRectB.Y)));
        const TPoint b = ClientPosToMapPixel(
            TPoint(std::max(FRectA.X, FRectB.X), std::max(FRectA.Y, FRectB.Y)));
        const int32_t dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
        if (dx != 0 && dy != 0) {
          // For example, with w = 400, h = 300, dx = 200 and dy = 100: since dy < dx, m = 400/200
          // = 2, and the box height of 200 client pixels fits within 300.
          FMagnification = ClampMagnification(dy < dx ? double(w) / dx : double(h) / dy);
          // This centres the box. With a.X = 50, b.X = 250, w = 400 and m = 2, the result is 50 +
          // (200 − 200)/2 = 50.
          FPanX = a.X + int32_t(Round((b.X - a.X - w / FMagnification) / 2));
          FPanY = a.Y + int32_t(Round((b.Y - a.Y - h / FMagnification) / 2));
          Changed();
          FireZoomPan();
        }
      }
      FZoomWindOpen = false;
    }
    break;
  case maPan:
  case maPanHoriz:
  case maPanVert:
  case maZoomDrag:
    // The release ends the drag, so that a press that follows without a
    // move in between starts a new one instead of continuing from the
    // earlier start point.
    FDragging = false;
    // The view is recorded once per finished drag, not on every move.
    PushViewHistory();
    break;
  case maDrawMTrace:
    // Marks the last point as the end of its stroke (bit 1), so the next stroke starts unjoined.
    if (!FTrace.empty())
      FTrace.back().Flag |= 1;
    break;
  default:
    break;
  }
}

} // namespace zyr
