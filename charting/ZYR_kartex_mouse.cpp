// What the chart does with the mouse: pan and zoom of the layers the mouse
// affects, rubber band, zoom window and selection rectangle, crosshair and
// label drags, the freehand mouse trace, the host-armed mouse box and the
// screen cursor of each mode.
//
// Figures that follow the mouse (rectangles, the rubber band, trace
// segments) are drawn into the control's retained image in xor and removed
// by drawing them again; the next paint replaces the image anyway.
#include <cmath>

#include "charting/ZYR_kartex_p.h"
#include "platform/ZYP_Screen.h"

namespace zyr {

namespace {

bool isFigureMode(TMouseActMode m) {
  return m == maRubberBand || m == maZoomWind || m == maZoomWindPos || m == maSelectRect;
}

bool isPanMode(TMouseActMode m) {
  return m == maPan || m == maPanHoriz || m == maPanVert || m == maPanGrid;
}

// Cursors registered for the chart (see ZYR_kartex_cursors.cpp).
constexpr TCursor CursorHand = 1, CursorZoomWindow = 2, CursorZoomDrag = 3, CursorZoomAt = 4;

// Snaps a value down to the pan grid (towards zero); a step <= 0 leaves it.
double snapToGrid(double v, double Step, double Offset) {
  return Step > 0 ? std::trunc(v / Step) * Step + Offset : v;
}

} // namespace

// ---- geometry and xor figures ------------------------------------------------------------

TRect TCustomKartex::chartAreaBounds() const {
  return TRect(FMarginLeft, FMarginTop, Width() - FMarginRight - FShadowWidth,
               Height() - FMarginBottom - FShadowWidth);
}

bool TCustomKartex::inChartArea(int32_t X, int32_t Y) const {
  const TRect r = chartAreaBounds();
  return X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
}

void TCustomKartex::clampToChartArea(int32_t &X, int32_t &Y) const {
  const TRect r = chartAreaBounds();
  X = std::max(r.Left, std::min(X, r.Right));
  Y = std::max(r.Top, std::min(Y, r.Bottom));
}

// Draws in xor with a white pen, so drawing the same figure a second time restores the pixels
// underneath. Every move handler relies on this: it draws the old position again to erase it, then
// draws the new one. Afterwards the pen mode goes to copy and the brush style to solid, whatever
// they were before.
void TCustomKartex::xorFigure(bool Line, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  TCanvas &c = *Canvas();
  c.Pen()->SetMode(pmXor);
  c.Pen()->SetColor(0xFFFFFF);
  c.Pen()->SetStyle(psSolid);
  c.Pen()->SetWidth(1);
  c.Brush()->SetStyle(bsClear);
  if (Line) {
    c.MoveTo(X1, Y1);
    c.LineTo(X2, Y2);
  } else {
    // The corners are ordered, so a drag in any direction gives the same rectangle.
    c.Rectangle(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2));
  }
  c.Pen()->SetMode(pmCopy);
  c.Brush()->SetStyle(bsSolid);
}

// Snapshots the press point and the X and Y range of every layer. FPanStart runs from 1 to
// kxLayers, while the scale property arrays start at 0. Pan, zoom-drag and crosshair steps compute
// from this snapshot rather than from the previous step.
void TCustomKartex::recordPanStart(int32_t X, int32_t Y) {
  for (int32_t i = 1; i <= kxLayers; ++i) {
    PanStart &p = FPanStart[size_t(i)];
    p.X = X;
    p.Y = Y;
    p.LoX = FScalePropsX[size_t(i - 1)]->RangeLow();
    p.HiX = FScalePropsX[size_t(i - 1)]->RangeHigh();
    p.LoY = FScalePropsY[size_t(i - 1)]->RangeLow();
    p.HiY = FScalePropsY[size_t(i - 1)]->RangeHigh();
  }
}

// ---- platform handlers ---------------------------------------------------------------------

void TCustomKartex::DblClick() {
  // Whichever of MouseDown or MouseUp comes next clears this flag and does nothing else.
  FDblClicked = true;
  TCustomControl::DblClick();
}

void TCustomKartex::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (FDblClicked) {
    // The press that completes a double click starts nothing.
    FDblClicked = false;
    return;
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // A press starts afresh: whatever an earlier press left (its release
  // never came, or another button came between) ends here.
  dropFigure();
  // This must come after dropFigure, which reads FDragAction to choose between a line and a
  // rectangle; endDrag clears FDragAction.
  endDrag();
  // The host arms the mouse box. A right press cancels it. Any other press records the first
  // corner and starts the rectangle, and that press still goes on to the mode handling below.
  if (FMouseBoxState == msFirstCorner) {
    if (Button == mbRight) {
      FMouseBoxState = msNormal;
    } else {
      FMouseBox.Left = X;
      FMouseBox.Top = Y;
      FDragCurX = X;
      FDragCurY = Y;
      FMouseBoxState = msRectDraw;
    }
  }
  if (Button != mbLeft)
    return;
  // The mode at the press is remembered, so a move or release under a different MouseAction can
  // tell that this press did not start its figure.
  FDragAction = FMouseAction;
  switch (FMouseAction) {
  case maPan:
  case maPanHoriz:
  case maPanVert:
  case maPanGrid:
  case maZoomDrag:
    // Every move computes from here, so the first one already moves.
    recordPanStart(X, Y);
    FDragAt = TPoint(X, Y);
    FDragInProgress = true;
    break;
  case maDragCrossH:
    // A press outside the area chooses nothing. FDragInProgress stays false, so crossHairDragStep
    // tries the choice again once a held move enters the area.
    if (inChartArea(X, Y))
      chooseCrossHair(X, Y);
    break;
  case maDragLabel: chooseLabel(X, Y); break;
  case maRubberBand:
  case maZoomWind:
  case maZoomWindPos:
  case maSelectRect:
    // A press outside the area leaves FZoomState as it was, so no figure follows.
    if (inChartArea(X, Y)) {
      FZoomState = zsDrawWin;
      FDragStartX = FDragCurX = X;
      FDragStartY = FDragCurY = Y;
    }
    break;
  case maDrawMTrace:
    // A stroke whose release was missed ends before the new one.
    if (!FMouseTrace.empty())
      FMouseTrace.back().Flags |= 1;
    break;
  default: break;
  }
}

void TCustomKartex::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // A move that arrives while one is handled (a host handler pumping
  // events) is dropped.
  if (FInMouseMoveMsg)
    return;
  FInMouseMoveMsg = true;
  // The guard clears the flag on every exit from this method, including one caused by an exception
  // from a handler.
  struct Guard {
    bool &Flag;
    ~Guard() { Flag = false; }
  } guard{FInMouseMoveMsg};
  mouseMoveSteps(Shift, X, Y);
  if (OnMouseMoveInChart) {
    double wx = 0, wy = 0;
    // These world coordinates come from the raw X and Y, so they are reported even outside the
    // chart area, with the inside test passed along.
    PixelToWorld(FActiveLayer, X, Y, wx, wy);
    OnMouseMoveInChart(this, inChartArea(X, Y), Shift, wx, wy);
  }
}

void TCustomKartex::mouseMoveSteps(TShiftState Shift, int32_t X, int32_t Y) {
  // The raw position is stored before any clamping below.
  FMouseX = X;
  FMouseY = Y;
  TCustomControl::MouseMove(Shift, X, Y);
  // The host's box follows the clamped mouse: the rectangle at the last corner is erased and one
  // is drawn at the new corner.
  if (FMouseBoxState == msRectDraw) {
    clampToChartArea(X, Y);
    xorFigure(false, FMouseBox.Left, FMouseBox.Top, FDragCurX, FDragCurY);
    xorFigure(false, FMouseBox.Left, FMouseBox.Top, X, Y);
    FDragCurX = X;
    FDragCurY = Y;
  }

  const bool left = Shift.Contains(ssLeft);
  // A move without the button ends what a press left whose release was
  // missed (so a figure still drawn always belongs to the held press).
  if (!left) {
    dropFigure();
    endDrag();
  }
  switch (FMouseAction) {
  case maPan:
  case maPanHoriz:
  case maPanVert:
  case maPanGrid:
  case maZoomDrag: dragRangeStep(left, X, Y); break;
  case maRubberBand:
    // Only a figure whose press was made under the rubber band mode is moved; the band is a line
    // from the press point.
    if (FZoomState == zsDrawWin && FDragAction == maRubberBand) {
      clampToChartArea(X, Y);
      xorFigure(true, FDragStartX, FDragStartY, FDragCurX, FDragCurY);
      xorFigure(true, FDragStartX, FDragStartY, X, Y);
      FDragCurX = X;
      FDragCurY = Y;
    }
    break;
  case maZoomWind:
  case maZoomWindPos:
  case maSelectRect:
    if (FZoomState == zsDrawWin && FDragAction == FMouseAction) {
      const TRect r = chartAreaBounds();
      // X is clamped first, because the isometric square takes its side from X.
      X = std::max(r.Left, std::min(X, r.Right));
      if (FMouseAction != maSelectRect && FIsometric) {
        // A square in pixels.
        const int32_t dx = X - FDragStartX;
        // Y is put as far from the start as X is, on the side where the mouse is. For example,
        // with a start of (100,100) and X=130, dx=30: Y=90 gives a negative product, so Y=70;
        // Y=120 gives Y=130. The product is computed in 64 bits.
        Y = int64_t(Y - FDragStartY) * dx > 0 ? FDragStartY + dx : FDragStartY - dx;
      }
      Y = std::max(r.Top, std::min(Y, r.Bottom));
      xorFigure(false, FDragStartX, FDragStartY, FDragCurX, FDragCurY);
      xorFigure(false, FDragStartX, FDragStartY, X, Y);
      FDragCurX = X;
      FDragCurY = Y;
    }
    break;
  case maDragCrossH: crossHairDragStep(left, X, Y); break;
  case maDragLabel: labelDragStep(left, X, Y); break;
  case maDrawMTrace:
    // In trace mode, points are added only while no figure is being drawn.
    if (FZoomState == zsNormal && dragHeld(left))
      traceStep(X, Y);
    break;
  default: break;
  }

  // X and Y may have been clamped by a case above. FMouseWorldX/Y keep the last position inside
  // the area.
  double wx = 0, wy = 0;
  PixelToWorld(FActiveLayer, X, Y, wx, wy);
  if (inChartArea(X, Y)) {
    FMouseWorldX = wx;
    FMouseWorldY = wy;
  }
  showModeCursor(X, Y);
}

void TCustomKartex::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (FDblClicked) {
    FDblClicked = false;
    return;
  }
  // The stored second corner is the raw release point. The xor below erases the last rectangle
  // drawn, whether the box finishes or is cancelled.
  if (FMouseBoxState == msRectDraw) {
    if (Button == mbRight) {
      FMouseBoxState = msNormal;
    } else {
      FMouseBox.Right = X;
      FMouseBox.Bottom = Y;
      FMouseBoxState = msFinished;
    }
    xorFigure(false, FMouseBox.Left, FMouseBox.Top, FDragCurX, FDragCurY);
  }
  if (FMouseAction == maDrawMTrace && !FMouseTrace.empty())
    FMouseTrace.back().Flags |= 1;
  if (FZoomState == zsDrawWin) {
    // A figure started under another MouseAction only goes away.
    if (isFigureMode(FMouseAction) && FDragAction == FMouseAction)
      releaseFigure(Button);
    else
      dropFigure();
  }
  // In pan and zoom-drag modes, every release of any button pushes the zoom history, whether or
  // not the ranges moved.
  if (isPanMode(FMouseAction) || FMouseAction == maZoomDrag)
    PushZoomHistory();
  // The drag belongs to the left button.
  if (Button == mbLeft)
    endDrag();
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomKartex::endDrag() {
  FDragInProgress = false;
  FDragAction = maNone;
}

// Does nothing unless a figure is drawn, so it can be called at any time.
void TCustomKartex::dropFigure() {
  if (FZoomState != zsDrawWin)
    return;
  FZoomState = zsNormal;
  xorFigure(FDragAction == maRubberBand, FDragStartX, FDragStartY, FDragCurX, FDragCurY);
}

// ---- pan and zoom drag ------------------------------------------------------------------

void TCustomKartex::dragRangeStep(bool LeftHeld, int32_t X, int32_t Y) {
  // A move to the same pixel as the last handled one is ignored.
  if (!dragHeld(LeftHeld) || !FDragInProgress || !inChartArea(X, Y) || FDragAt == TPoint(X, Y))
    return;
  FDragAt = TPoint(X, Y);
  // These are the width and height of chartAreaBounds. The pixel scale of a pan is taken from
  // them.
  const int32_t w = Width() - FMarginLeft - FMarginRight - FShadowWidth;
  const int32_t h = Height() - FMarginTop - FMarginBottom - FShadowWidth;
  // An empty chart area has no pixel scale to move by.
  if (w <= 0 || h <= 0)
    return;
  WithPaintSuppressed(true, [&] {
    for (int32_t i = 1; i <= kxLayers; ++i) {
      if (!FMouseAffectsLayer[size_t(i)])
        continue;
      const PanStart &s = FPanStart[size_t(i)];
      const TScaleProps &px = *FScalePropsX[size_t(i - 1)], &py = *FScalePropsY[size_t(i - 1)];
      if (FMouseAction == maZoomDrag) {
        // Dragging right shrinks the range about its centre, and dragging down grows the Y range.
        // Example: with Width 500, 100 px to the right gives fx=0.8, so the range becomes 80% of
        // the start range. With Height 400, 50 px down gives fy=1.125. This uses the whole control
        // size, not the chart area.
        const double fx = 1.0 - double(X - s.X) / Width();
        const double fy = FIsometric ? fx : 1.0 + double(Y - s.Y) / Height();
        const double cx = (s.LoX + s.HiX) / 2, cy = (s.LoY + s.HiY) / 2;
        const double rx = (s.HiX - s.LoX) * fx / 2, ry = (s.HiY - s.LoY) * fy / 2;
        SetLayerRange(i, false, cx - rx, cy - ry, cx + rx, cy + ry, true);
        continue;
      }
      double loX, hiX, loY, hiY, sx = 0, sy = 0;
      if (px.Logarithmic()) {
        // A log axis pans by a factor, which keeps hi/lo. So the current ratio equals the start
        // ratio. Example: range 1..100 with w=200, dragged 100 px right: f=exp(ln100*(-0.5))=0.1,
        // giving 0.1..10.
        const double f = std::exp(std::log(px.RangeHigh() / px.RangeLow()) * (s.X - X) / w);
        loX = s.LoX * f;
        hiX = s.HiX * f;
      } else {
        // A linear pan keeps the range width. Example: range 0..10 with w=200, dragged 40 px
        // right: sx=2, giving -2..8.
        sx = (px.RangeHigh() - px.RangeLow()) * (X - s.X) / w;
        loX = s.LoX - sx;
        hiX = s.HiX - sx;
      }
      if (py.Logarithmic()) {
        const double f = std::exp(std::log(py.RangeHigh() / py.RangeLow()) * (Y - s.Y) / h);
        loY = s.LoY * f;
        hiY = s.HiY * f;
      } else {
        // Y is added rather than subtracted because pixel Y grows downward.
        sy = (py.RangeHigh() - py.RangeLow()) * (Y - s.Y) / h;
        loY = s.LoY + sy;
        hiY = s.HiY + sy;
      }
      switch (FMouseAction) {
      case maPanHoriz:
        // Horizontal pan keeps the current Y range; vertical pan keeps the current X range.
        SetLayerRange(i, false, loX, py.RangeLow(), hiX, py.RangeHigh(), true);
        break;
      case maPanVert: SetLayerRange(i, false, px.RangeLow(), loY, px.RangeHigh(), hiY, true); break;
      case maPanGrid: {
        // Only a layer with both axes linear moves on the grid.
        if (px.Logarithmic() || py.Logarithmic())
          break;
        // The low corner is snapped and the start width is kept. Example: start 0..10, sx=-3.7,
        // grid step 1, offset 0: 3.7 snaps to 3, giving 3..13.
        const double gx = snapToGrid(s.LoX - sx, FPanGridDx, FPanGridOffsX);
        const double gy = snapToGrid(s.LoY + sy, FPanGridDy, FPanGridOffsY);
        SetLayerRange(i, false, gx, gy, s.HiX - (s.LoX - gx), s.HiY - (s.LoY - gy), true);
        break;
      }
      default: SetLayerRange(i, false, loX, loY, hiX, hiY, true); break;
      }
    }
  });
  if (OnZoomPan)
    OnZoomPan(this);
}

// ---- rubber band, zoom window, selection -------------------------------------------------

void TCustomKartex::releaseFigure(TMouseButton Button) {
  // A right release erases the figure and cancels it. Only a left release over a figure with
  // non-zero width and height goes on.
  FZoomState = zsNormal;
  if (Button == mbRight) {
    xorFigure(FMouseAction == maRubberBand, FDragStartX, FDragStartY, FDragCurX, FDragCurY);
    return;
  }
  if (Button != mbLeft || FDragStartX == FDragCurX || FDragStartY == FDragCurY)
    return;
  WithPaintSuppressed(true, [&] {
    for (int32_t i = 1; i <= kxLayers; ++i) {
      if (!FMouseAffectsLayer[size_t(i)])
        continue;
      double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
      PixelToWorld(i, FDragStartX, FDragStartY, wx1, wy1);
      PixelToWorld(i, FDragCurX, FDragCurY, wx2, wy2);
      // The window-at-position and selection modes report each pair in the direction of its axis.
      // The other modes keep the corners in drag order.
      if (FMouseAction == maZoomWindPos || FMouseAction == maSelectRect) {
        // Each pair in the order of its axis.
        auto order = [](const TScaleProps &p, double &a, double &b) {
          // On an ascending axis (low < high) this gives a <= b; on a descending axis it gives a
          // >= b.
          if (p.RangeLow() < p.RangeHigh() ? b < a : b > a)
            std::swap(a, b);
        };
        order(*FScalePropsX[size_t(i - 1)], wx1, wx2);
        order(*FScalePropsY[size_t(i - 1)], wy1, wy2);
      }
      switch (FMouseAction) {
      case maRubberBand:
        if (OnRubberBand)
          OnRubberBand(this, i, wx1, wy1, wx2, wy2);
        break;
      case maSelectRect:
        if (OnSelectRect)
          OnSelectRect(this, i, wx1, wy1, wx2, wy2);
        break;
      // The zoom window modes set the range to the rectangle.
      default: SetLayerRange(i, true, wx1, wy1, wx2, wy2, false); break;
      }
    }
    if (OnZoomPan)
      OnZoomPan(this);
  });
}

// ---- crosshair and label drags --------------------------------------------------------

bool TCustomKartex::chooseCrossHair(int32_t X, int32_t Y) {
  // Picks the crosshair whose shown line is nearest: a vertical line is compared by x distance and
  // a horizontal one by y distance. Example: a line at px 100 with the mouse at X 103 gives d=9.
  // If no crosshair shows a line, crosshair 1 stays chosen, with its own pixel position.
  FSelectedCrossHair = 1;
  double best = 1.7e308;
  int32_t bestPX = 0, bestPY = 0;
  for (int32_t i = 1; i <= 4; ++i) {
    const TCrossHair &ch = *FCrossHairs[size_t(i - 1)];
    int32_t px = 0, py = 0;
    WorldToPixel(ch.Layer(), ch.PosX(), ch.PosY(), px, py);
    if (i == 1) {
      bestPX = px;
      bestPY = py;
    }
    const TCrossHMode m = ch.Mode();
    // The box modes count as both a vertical and a horizontal line.
    const bool vertical = m == chVert || m == chBoth || m == chCrossBox || m == chBox;
    const bool horizontal = m == chHoriz || m == chBoth || m == chCrossBox || m == chBox;
    for (int axis = 0; axis < 2; ++axis) {
      if (axis == 0 ? !vertical : !horizontal)
        continue;
      const double d = axis == 0 ? double(px - X) * (px - X) : double(py - Y) * (py - Y);
      if (d < best) {
        best = d;
        FSelectedCrossHair = i;
        bestPX = px;
        bestPY = py;
      }
    }
  }
  bool allowMove = true;
  // The host may refuse the move. It receives the press's offset from the chosen crosshair's pixel
  // position.
  if (OnBeforeCrossHairMove)
    OnBeforeCrossHairMove(this, FCrossHairs[size_t(FSelectedCrossHair - 1)].get(), X - bestPX,
                          Y - bestPY, allowMove);
  if (allowMove) {
    recordPanStart(X, Y);
    FDragAt = TPoint(X, Y);
    FDragInProgress = true;
  }
  return allowMove;
}

// With no drag in progress (press outside the area, or refused), each held move inside the area
// chooses again and asks the host again.
void TCustomKartex::crossHairDragStep(bool LeftHeld, int32_t X, int32_t Y) {
  if (!dragHeld(LeftHeld) || !inChartArea(X, Y))
    return;
  if (FDragInProgress) {
    if (FDragAt == TPoint(X, Y))
      return;
    FDragAt = TPoint(X, Y);
  } else if (!chooseCrossHair(X, Y)) {
    return; // refused again; allowed, it moves here and now
  }
  TCrossHair &ch = *FCrossHairs[size_t(FSelectedCrossHair - 1)];
  double wx = 0, wy = 0;
  PixelToWorld(ch.Layer(), X, Y, wx, wy);
  // Both coordinates, then one paint (not one for each).
  WithPaintSuppressed(false, [&] {
    ch.SetPosX(wx);
    ch.SetPosY(wy);
  });
  Paint();
  if (OnCrossHairMove)
    OnCrossHairMove(this, &ch);
}

// Picks the nearest label that is not off and is visible, by squared pixel distance. If there is
// none, label 1 stays chosen. There is no veto, and the drag starts even when the press is outside
// the chart area.
void TCustomKartex::chooseLabel(int32_t X, int32_t Y) {
  recordPanStart(X, Y);
  FSelectedLabel = 1;
  double best = 1.7e308;
  for (int32_t i = 1; i <= kxTextLabels; ++i) {
    const TTextLabel &l = *FTextLabels[size_t(i - 1)];
    if (l.Mode() == tlOff || !l.Visible())
      continue;
    const TPoint p = labelPixel(l);
    const double d = double(p.X - X) * (p.X - X) + double(p.Y - Y) * (p.Y - Y);
    if (d < best) {
      best = d;
      FSelectedLabel = i;
    }
  }
  FDragAt = TPoint(X, Y);
  FDragInProgress = true;
}

void TCustomKartex::labelDragStep(bool LeftHeld, int32_t X, int32_t Y) {
  if (!dragHeld(LeftHeld) || !FDragInProgress || FDragAt == TPoint(X, Y))
    return;
  FDragAt = TPoint(X, Y);
  TTextLabel &l = *FTextLabels[size_t(FSelectedLabel - 1)];
  double wx = 0, wy = 0;
  PixelToWorld(TextLabelLayer(l), X, Y, wx, wy);
  const TTxtLblAttachMode m = l.AttachToData();
  // An axis attached to data takes the world value; an unattached one takes the pixel value as a
  // double.
  l.SetPosX(m == tlamXOnly || m == tlamBoth ? wx : double(X));
  l.SetPosY(m == tlamYOnly || m == tlamBoth ? wy : double(Y));
  Paint();
  if (OnTextLabelMove)
    OnTextLabelMove(this, &l);
}

// ---- mouse trace and cursor ----------------------------------------------------------------

void TCustomKartex::traceStep(int32_t X, int32_t Y) {
  clampToChartArea(X, Y);
  // Once kxMouseTraceMax points are stored, further moves add nothing.
  if (int32_t(FMouseTrace.size()) >= kxMouseTraceMax)
    return;
  TkxTracePoint p;
  PixelToWorld(FActiveLayer, X, Y, p.X, p.Y);
  // Bit 2 asks for xor drawing when the trace is painted again.
  p.Flags = FMouseTraceInvert ? 2 : 0;
  p.Color = FMouseTraceColor;
  FMouseTrace.push_back(p);
  if (FMouseTrace.size() < 2)
    return;
  const TkxTracePoint &prev = FMouseTrace[FMouseTrace.size() - 2];
  if ((prev.Flags & 1) != 0)
    return;
  int32_t px = 0, py = 0;
  // The previous point is converted back from its world coordinates, and the new end uses the
  // clamped pixel directly.
  WorldToPixel(FActiveLayer, prev.X, prev.Y, px, py);
  TCanvas &c = *Canvas();
  c.Pen()->SetColor(FMouseTraceColor);
  c.Pen()->SetStyle(psSolid);
  c.Pen()->SetWidth(1);
  c.Pen()->SetMode(FMouseTraceInvert ? pmXor : pmCopy);
  c.MoveTo(px, py);
  c.LineTo(X, Y);
  c.Pen()->SetMode(pmCopy);
}

void TCustomKartex::showModeCursor(int32_t X, int32_t Y) {
  // A fixed cursor, or a mouse outside the chart area, gets the default cursor.
  if (!inChartArea(X, Y) || FMouseCursorFixed) {
    Screen()->SetCursor(crDefault);
    return;
  }
  switch (FMouseAction) {
  case maNone: Screen()->SetCursor(crCross); break;
  case maPan:
  case maPanHoriz:
  case maPanVert:
  case maPanGrid: Screen()->SetCursor(CursorHand); break;
  case maZoomWind: Screen()->SetCursor(CursorZoomWindow); break;
  case maZoomDrag: Screen()->SetCursor(CursorZoomDrag); break;
  case maZoomWindPos: Screen()->SetCursor(CursorZoomAt); break;
  case maRubberBand:
  case maDragCrossH:
  case maDragLabel:
  case maSelectRect: Screen()->SetCursor(crDefault); break;
  default: break;
  }
}

} // namespace zyr
