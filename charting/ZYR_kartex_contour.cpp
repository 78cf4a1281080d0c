// The contour plot: construction and defaults, copying, the setters, the
// re-render flag and who sets it, the paint and the estimation of the grid.
#include <algorithm>
#include <cmath>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Sets a flag for its lifetime and clears it at the end, unless the plot
// that holds the flag was freed meanwhile.
struct RunningFlag {
  std::shared_ptr<bool> Alive;
  bool &Flag;
  RunningFlag(std::shared_ptr<bool> AAlive, bool &AFlag) : Alive(std::move(AAlive)), Flag(AFlag) {
    Flag = true;
  }
  ~RunningFlag() {
    if (*Alive)
      Flag = false;
  }
  RunningFlag(const RunningFlag &) = delete;
  RunningFlag &operator=(const RunningFlag &) = delete;
};

// Holds an event back for its lifetime; puts it back unless the plot was
// freed or a handler assigned another one meanwhile.
struct HeldEvent {
  std::shared_ptr<bool> Alive;
  TCustomKartex::TRenderEvent &Slot;
  TCustomKartex::TRenderEvent Held;
  HeldEvent(std::shared_ptr<bool> AAlive, TCustomKartex::TRenderEvent &ASlot)
      : Alive(std::move(AAlive)), Slot(ASlot), Held(std::move(ASlot)) {
    Slot = nullptr;
  }
  ~HeldEvent() {
    if (*Alive && !Slot)
      Slot = std::move(Held);
  }
  HeldEvent(const HeldEvent &) = delete;
  HeldEvent &operator=(const HeldEvent &) = delete;
};

// The basic colours of mask values 2..17.
constexpr TColor kMaskBasicColors[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                         0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Value + Step, or the next representable value that way when Step is lost
// in Value's precision.
double beyond(double Value, double Step) {
  const double r = Value + Step;
  return r != Value ? r : std::nextafter(Value, Step > 0 ? HUGE_VAL : -HUGE_VAL);
}

// An iso end that must be finite and leave a finite other end beyond it
// (at the largest double there is none).
void checkIsoEnd(const char *Name, double Value, double Step) {
  CheckFinite(Name, Value);
  if (!std::isfinite(beyond(Value, Step)))
    throw ERangeError(std::string(Name) + " " + FloatToStr(Value) + " leaves no finite level " +
                      (Step > 0 ? "above" : "below") + " it");
}

} // namespace

// ---- life cycle ---------------------------------------------------------------------------

TContourPlot::TContourPlot(TComponent *AOwner) : TCustomKartex(AOwner) {
  FMaskColors = std::make_unique<TColorArray>(nullptr);
  FZGrid = std::make_unique<TMatrix>(nullptr);
  FMaskGrid = std::make_unique<TByteMatrix>(nullptr);
  FColorArray = std::make_unique<TColorArray>(nullptr);

  OnEstimateZVal = nullptr;
  OnProgress = nullptr;
  OnBeforeRenderChartItem = nullptr;
  OnDataRendered = nullptr;
  for (int32_t i = 1; i <= kxTextLabels; ++i)
    TextLabel(i)->SetOwnerChange([this](TObject *) {
      invalidateSurface();
      Paint();
    });
  FColorArray->OnChange = [this](TObject *) {
    updateAttachedScale();
    invalidateSurface();
    Paint();
  };
  // A pivot every 5 pixels of the chart area.
  FNumPivotsX = std::clamp((Width() - FMarginLeft - FMarginRight) / 5, 2, 1000);
  FNumPivotsY = std::clamp((Height() - FMarginTop - FMarginBottom) / 5, 2, 1000);
  FReRender = true;
  FAttachedColorScale = nullptr;
  FEnabled = true;
  FDataColor = clBlack;
  rebuildGrids();

  FMaskColors->SetSize(255);
  FMaskColors->FillByInterpolation(0, {0x000000, 0xFF0000, 0x008000, 0x0000FF, 0x00FFFF, 0xFFFFFF});
  for (int32_t k = 0; k < 16; ++k)
    FMaskColors->SetColorElem(k + 2, kMaskBasicColors[k]);

  FIsometric = false;
  FPlotMode = cpmColorSurface;
  FIsoLow = -1.0;
  FIsoHigh = 1.0;
  FIsoDist = 0.1;
  FGridStyle = gsPoints;
  FGridDx = 0;
  FGridDy = 0;
  FPanGridDx = 1.0;
  FPanGridDy = 1.0;
  FPanGridOffsX = 0;
  FPanGridOffsY = 0;
  TCustomKartex::SetRange(1, -5.2L, -5.2L, 5.2L, 5.2L);
  for (int32_t i = 1; i <= kxLayers; ++i) {
    LayerScalePropsX(i)->SetVisible(i == 1);
    LayerScalePropsY(i)->SetVisible(i == 1);
  }
  ResetZoomHistory();
}

TContourPlot::~TContourPlot() {
  // A pass running further up the stack (a handler freed the plot) sees
  // this and ends without touching the plot.
  *FAlive = false;
  if (FAttachedColorScale != nullptr)
    RemoveFreeNotification(FAttachedColorScale);
  FColorArray.reset();
  FZGrid.reset();
  FMaskGrid.reset();
  FMaskColors.reset();
}

void TContourPlot::CreateWnd() {
  TCustomKartex::CreateWnd();
  FSuppressPaint = false;
  invalidateSurface();
}

void TContourPlot::Notification(TComponent *AComponent, TOperation Operation) {
  TCustomKartex::Notification(AComponent, Operation);
  if (Operation == opRemove && FAttachedColorScale != nullptr &&
      AComponent == static_cast<TComponent *>(FAttachedColorScale))
    FAttachedColorScale = nullptr;
}

// ---- copying ---------------------------------------------------------------------------------

void TContourPlot::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TContourPlot *>(Dest))
    d->Assign(this);
  else
    TCustomKartex::AssignTo(Dest);
}

void TContourPlot::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TContourPlot *>(Source);
  if (s == nullptr || s == this) {
    TCustomKartex::Assign(Source);
    return;
  }
  FPlotMode = s->FPlotMode;
  FZGrid->Assign(s->FZGrid.get());
  FMaskGrid->Assign(s->FMaskGrid.get());
  FColorArray->Assign(s->FColorArray.get());
  FNumPivotsX = s->FNumPivotsX;
  FNumPivotsY = s->FNumPivotsY;
  FIsoLow = s->FIsoLow;
  FIsoHigh = s->FIsoHigh > s->FIsoLow ? s->FIsoHigh : beyond(s->FIsoLow, 1);
  FIsoDist = s->FIsoDist;
  FReRender = s->FReRender;
  ++FReRenderRequests;
  OnEstimateZVal = s->OnEstimateZVal;
  OnProgress = s->OnProgress;
  FMaskColors->Assign(s->FMaskColors.get());
  const std::shared_ptr<bool> alive = FAlive;
  TCustomKartex::Assign(Source);
  if (*alive)
    Paint();
}

// ---- the grid ---------------------------------------------------------------------------------

void TContourPlot::rebuildGrids() {
  FZGrid->Resize(FNumPivotsX, FNumPivotsY);
  FZGrid->Fill(0.0);
  FMaskGrid->Resize(FNumPivotsX, FNumPivotsY);
  FMaskGrid->Fill(0);
}

void TContourPlot::SetNumPivotsX(int32_t Value) {
  FNumPivotsX = std::clamp(Value, 2, 1000);
  rebuildGrids();
  invalidateSurface();
  Paint();
}

void TContourPlot::SetNumPivotsY(int32_t Value) {
  FNumPivotsY = std::clamp(Value, 2, 1000);
  rebuildGrids();
  invalidateSurface();
  Paint();
}

int32_t TContourPlot::PivotResolution() const { return 5 * std::max(FNumPivotsX, FNumPivotsY); }

void TContourPlot::SetPivotResolution(int32_t Value) {
  const int32_t R = std::clamp(Value, 10, 5000);
  const int32_t w = Width() - FMarginLeft - FMarginRight;
  const int32_t h = Height() - FMarginTop - FMarginBottom;
  // R div 5 + 1 pivots along the longer side, proportionally fewer across;
  // an area without extent gets R div 5 + 1 both ways.
  const int32_t along = R / 5 + 1;
  int32_t nx = along, ny = along;
  if (w < h) {
    if (h > 0)
      nx = int32_t(Round(R / 5.0 * w / h)) + 1;
  } else if (w > 0) {
    ny = int32_t(Round(R / 5.0 * h / w)) + 1;
  }
  FNumPivotsX = std::clamp(nx, 2, 1000);
  FNumPivotsY = std::clamp(ny, 2, 1000);
  rebuildGrids();
  invalidateSurface();
  Paint();
}

// ---- levels, colours, switches ------------------------------------------------------------

void TContourPlot::SetIsoLow(double Value) {
  checkIsoEnd("IsoLow", Value, 1);
  if (Value == FIsoLow)
    return;
  FIsoLow = Value;
  if (!(FIsoHigh > Value))
    FIsoHigh = beyond(Value, 1);
  invalidateSurface();
  updateAttachedScale();
  Paint();
}

void TContourPlot::SetIsoHigh(double Value) {
  checkIsoEnd("IsoHigh", Value, -1);
  if (Value == FIsoHigh)
    return;
  FIsoHigh = Value;
  if (!(Value > FIsoLow))
    FIsoLow = beyond(Value, -1);
  invalidateSurface();
  updateAttachedScale();
  Paint();
}

void TContourPlot::SetIsoDist(double Value) {
  CheckFinite("IsoDist", Value);
  if (Value == FIsoDist)
    return;
  FIsoDist = Value;
  invalidateSurface();
  Paint();
}

void TContourPlot::SetPlotMode(TContourPlotMode Value) {
  if (Value > cpmColorSurfNoIpTransp || Value == FPlotMode)
    return;
  FPlotMode = Value;
  invalidateSurface();
  Paint();
}

void TContourPlot::SetEnabled(bool Value) {
  if (Value == FEnabled)
    return;
  FEnabled = Value;
  Paint();
}

void TContourPlot::SetChartColor(TColor Value) {
  if (Value == FChartColor)
    return;
  FChartColor = Value;
  invalidateSurface();
  Paint();
}

void TContourPlot::SetChartFrameColor(TColor Value) {
  if (Value == FChartFrameColor)
    return;
  FChartFrameColor = Value;
  invalidateSurface();
  Paint();
}

void TContourPlot::SetMarginLeft(int32_t Value) {
  if (Value == FMarginLeft)
    return;
  invalidateSurface();
  TCustomKartex::SetMarginLeft(Value);
}

void TContourPlot::SetMarginRight(int32_t Value) {
  if (Value == FMarginRight)
    return;
  invalidateSurface();
  TCustomKartex::SetMarginRight(Value);
}

void TContourPlot::SetMarginTop(int32_t Value) {
  if (Value == FMarginTop)
    return;
  invalidateSurface();
  TCustomKartex::SetMarginTop(Value);
}

void TContourPlot::SetMarginBottom(int32_t Value) {
  if (Value == FMarginBottom)
    return;
  invalidateSurface();
  TCustomKartex::SetMarginBottom(Value);
}

void TContourPlot::SetShadowWidth(int32_t Value) {
  if (Value == FShadowWidth)
    return;
  invalidateSurface();
  TCustomKartex::SetShadowWidth(Value);
}

void TContourPlot::SetAttachedColorScale(TColorScale *Value) {
  if (Value == FAttachedColorScale)
    return;
  if (FAttachedColorScale != nullptr)
    RemoveFreeNotification(FAttachedColorScale);
  FAttachedColorScale = Value;
  if (Value != nullptr)
    FreeNotification(Value);
}

void TContourPlot::updateAttachedScale() {
  if (FAttachedColorScale == nullptr)
    return;
  // The legend's table takes the plot's length first: a longer one would
  // keep its old colours past the copied ones and map values to them.
  TColorArray &dest = *FAttachedColorScale->ColorArray();
  if (dest.Size() != FColorArray->Size())
    dest.SetSize(FColorArray->Size());
  dest.CopyFrom(FColorArray.get(), 1, FColorArray->Size(), 1);
  FAttachedColorScale->SetRange(FIsoLow, FIsoHigh);
}

// ---- re-render flag -----------------------------------------------------------------------

void TContourPlot::invalidateSurface() {
  FReRender = true;
  ++FReRenderRequests;
}

TContourPlot::TGeometry TContourPlot::currentGeometry() const {
  TGeometry g;
  g.FX = FScaleFactX[1];
  g.OX = FOffsetX[1];
  g.AX = FAnchorX[1];
  g.FY = FScaleFactY[1];
  g.OY = FOffsetY[1];
  g.AY = FAnchorY[1];
  g.LogX = LayerScalePropsX(1)->Logarithmic();
  g.LogY = LayerScalePropsY(1)->Logarithmic();
  g.W = ChartAreaWidth();
  g.H = ChartAreaHeight();
  return g;
}

void TContourPlot::CalcScaleFactors() {
  TCustomKartex::CalcScaleFactors();
  // Zoom, pan, a range or a size change: the surface no longer fits.
  if (currentGeometry() != FPassGeometry)
    invalidateSurface();
}

void TContourPlot::Resize() {
  invalidateSurface();
  TCustomKartex::Resize();
}

void TContourPlot::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint)
    return;
  FSuppressPaint = Value;
  if (!Value) {
    invalidateSurface();
    Paint();
  }
}

void TContourPlot::SetRange(long double LoX, long double LoY, long double HiX, long double HiY) {
  invalidateSurface();
  TCustomKartex::SetRange(1, LoX, LoY, HiX, HiY);
}

void TContourPlot::Recalculate() {
  invalidateSurface();
  Paint();
}

void TContourPlot::ShowItems() {
  invalidateSurface();
  if (FPainting || FBusy) {
    FPaintPending = true;
    return;
  }
  TCustomKartex::ShowItems();
}

// ---- paint ----------------------------------------------------------------------------------

void TContourPlot::showLastPicture() {
  if (FCtrlBmp->Width() == Width() && FCtrlBmp->Height() == Height())
    ShowPicture(FCtrlBmp.get());
}

bool TContourPlot::PaintCoversImage() const {
  // A paint while another runs, or a skipped one, shows the last picture,
  // which may be of another size.
  return !FPainting && !FBusy && TCustomKartex::PaintCoversImage();
}

void TContourPlot::Paint() {
  if (!FWndCreated && HandleAllocated()) {
    FWndCreated = true;
    CreateWnd();
  }
  if (FPainting || FBusy) {
    // No second pass over the grid: the running one shows its result, and
    // the paint runs once more after it.
    FPaintPending = true;
    showLastPicture();
    return;
  }
  const std::shared_ptr<bool> alive = FAlive;
  for (int round = 0; round < 2; ++round) {
    bool again = false;
    {
      RunningFlag running(alive, FPainting);
      FPaintPending = false;
      if (!paintOnce())
        return;
      again = FPaintPending;
    }
    if (!again)
      break;
  }
  FPaintPending = false;
}

bool TContourPlot::paintOnce() {
  FPaintDue = false;
  const TComponentState state = ComponentState();
  if ((!Visible() && !state.Contains(csDesigning)) || state.Contains(csLoading) || FSuppressPaint) {
    showLastPicture();
    return true;
  }
  const std::shared_ptr<bool> alive = FAlive;
  // Both bitmaps are drawn at the pixel ratio of the control's screen.
  const bool newRatio = FChartBmp->PixelRatio() != PixelRatio();
  FCtrlBmp->SetPixelRatio(PixelRatio());
  FChartBmp->SetPixelRatio(PixelRatio());
  // The control lets go of the control bitmap's pixels it shows (see
  // TCustomKartex::paintOnce) before they are drawn over.
  UnsharePicture(TRect(0, 0, Width(), Height()));
  const ShownOnError shownOnError(*this, alive.get());
  RenderFrame(FCtrlBmp->Canvas());
  if (!*alive)
    return false;
  TBitmap *area = FChartBmp.get();
  if (FReRender || newRatio) {
    area->SetSize(ChartAreaWidth(), ChartAreaHeight());
    RenderBackground(area->Canvas(), 0, 0, area->Width(), area->Height());
  }
  RenderDataToBitmap(area, 0, 0, false, false);
  if (!*alive)
    return false;
  FCtrlBmp->Canvas()->Draw(FMarginLeft, FMarginTop, area);
  RenderCrossHairs(0, 0, FCtrlBmp.get());
  ShowPicture(FCtrlBmp.get());
  return true;
}

void TContourPlot::drawAreaFrame(TCanvas &C, int32_t Left, int32_t Top) {
  const int32_t R = Left + Width() - FMarginLeft - FMarginRight - FShadowWidth;
  const int32_t B = Top + Height() - FMarginTop - FMarginBottom - FShadowWidth;
  C.Pen()->SetColor(FChartFrameColor);
  C.Pen()->SetStyle(psSolid);
  C.Pen()->SetMode(pmCopy);
  const TPoint outline[5] = {{Left, Top}, {R, Top}, {R, B}, {Left, B}, {Left, Top}};
  C.Polyline(outline, 5);
}

void TContourPlot::RenderDataToBitmap(TBitmap *Bitmap, int32_t Left, int32_t Top, bool BlackWhite,
                                      bool NoGrid) {
  (void)NoGrid; // the chart's grid is never drawn under the surface
  if (Bitmap == nullptr || !FZGrid)
    return;
  TCanvas &c = *Bitmap->Canvas();
  // Only the chart-area bitmap keeps the surface of the last pass; any
  // other target (a copy) gets a whole pass.
  const bool onArea = Bitmap == FChartBmp.get();
  const std::shared_ptr<bool> alive = FAlive;
  if ((FReRender || !onArea) && !FBusy) {
    const uint64_t requests = FReRenderRequests;
    bool complete = false;
    {
      RunningFlag busy(alive, FBusy);
      if (onArea)
        FPassGeometry = currentGeometry();
      {
        const TColor brush = c.Brush()->Color(), pen = c.Pen()->Color();
        if (OnBeforeRenderData) {
          OnBeforeRenderData(this, &c, FMarginTop - Top, FMarginLeft - Left);
          if (!*alive)
            return;
        }
        c.Brush()->SetColor(brush);
        c.Pen()->SetColor(pen);
      }
      if (EstimateGrid()) {
        if (!RenderSurface(Bitmap, Left, Top))
          return;
        // The chart's item passes, text labels, OnDataRendered and frame;
        // its OnBeforeRenderData has fired above.
        HeldEvent held(alive, OnBeforeRenderData);
        TCustomKartex::RenderDataToBitmap(Bitmap, Left, Top, BlackWhite, true);
        complete = true;
      }
      if (!*alive)
        return;
    }
    if (complete) {
      if (onArea && requests == FReRenderRequests)
        FReRender = false;
      return;
    }
    // The pivot counts changed while the message loop ran: this pass ends
    // without a surface and the flag stays set.
  }
  if (OnDataRendered) {
    OnDataRendered(this, &c, FMarginTop - Top, FMarginLeft - Left);
    if (!*alive)
      return;
  }
  drawAreaFrame(c, Left, Top);
}

// ---- estimation -----------------------------------------------------------------------------

bool TContourPlot::showEstimateProgress(int32_t PercentDone) {
  const std::shared_ptr<bool> alive = FAlive;
  if (OnProgress) {
    OnProgress(this, PercentDone);
    if (!*alive)
      return false;
  }
  Application()->ProcessMessages();
  return *alive;
}

bool TContourPlot::EstimateGrid() {
  const std::shared_ptr<bool> alive = FAlive;
  const int32_t nx = FNumPivotsX, ny = FNumPivotsY;
  const int32_t step = std::max(1, nx / 100);
  const TScaleProps &sx = *LayerScalePropsX(1), &sy = *LayerScalePropsY(1);
  const double xL = sx.RangeLow(), xH = sx.RangeHigh(), yL = sy.RangeLow(), yH = sy.RangeHigh();
  const auto countsKept = [&] { return nx == FNumPivotsX && ny == FNumPivotsY; };
  for (int32_t ix = 1; ix <= nx; ++ix) {
    if (ix % step == 0) {
      if (!showEstimateProgress(int32_t(Round(100.0 * ix / nx))) || !countsKept())
        return false;
    }
    const double x = xL + (xH - xL) * (ix - 1) / (nx - 1);
    for (int32_t iy = 1; iy <= ny; ++iy) {
      const double y = yL + (yH - yL) * (iy - 1) / (ny - 1);
      double z = 0.0;
      const uint8_t stored = FMaskGrid->GetByte(ix, iy);
      uint8_t mask = stored;
      if (OnEstimateZVal && FEnabled) {
        OnEstimateZVal(this, x, y, ix, iy, z, mask);
        if (!*alive || !countsKept())
          return false;
      }
      FZGrid->SetVal(ix, iy, z);
      if (mask != stored)
        FMaskGrid->SetByte(ix, iy, mask);
    }
  }
  return true;
}

} // namespace zyr
