// The chart's paint pipeline: the control bitmap (frame pass), the
// chart-area bitmap (background, grid, item passes, labels, frame), the
// redraw of the chart area alone after ShowItems, and the duplicate-mark
// settings that repaint.
#include <algorithm>
#include <exception>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

namespace {

// Marks a paint as running for its lifetime; whatever happens, no paint is
// left running or pending afterwards.
struct PaintGuard {
  bool &Running, &Pending;
  PaintGuard(bool &ARunning, bool &APending) : Running(ARunning), Pending(APending) {
    Running = true;
    Pending = false;
  }
  ~PaintGuard() {
    Running = false;
    Pending = false;
  }
  PaintGuard(const PaintGuard &) = delete;
  PaintGuard &operator=(const PaintGuard &) = delete;
};

bool isTextKind(uint8_t Kind) { return Kind == kxi_Text || Kind == kxi_OffsetText; }

} // namespace

bool TCustomKartex::paintSkipped() const {
  const TComponentState state = ComponentState();
  return (!Visible() && !state.Contains(csDesigning)) || state.Contains(csLoading) ||
         FSuppressPaint;
}

void TCustomKartex::guardedPaint(const std::function<void()> &Body) {
  bool again = false;
  {
    PaintGuard g(FPainting, FPaintPending);
    Body();
    again = FPaintPending;
  }
  if (again) {
    PaintGuard g(FPainting, FPaintPending);
    paintOnce();
  }
}

void TCustomKartex::Paint() {
  // A control shown by the window system without a parent (say, in a Qt
  // layout) has its window now.
  if (!FWndCreated && HandleAllocated()) {
    FWndCreated = true;
    CreateWnd();
  }
  if (FPainting) {
    FPaintPending = true;
    return;
  }
  guardedPaint([this] { paintOnce(); });
}

void TCustomKartex::paintOnce() {
  FPaintDue = false;
  if (paintSkipped()) {
    // The last picture is shown again: the window system may have asked
    // for it after clearing the image.
    if (FCtrlBmp->Width() == Width() && FCtrlBmp->Height() == Height())
      ShowPicture(FCtrlBmp.get());
    return;
  }
  // Both bitmaps are drawn at the pixel ratio of the control's screen.
  ControlBitmap()->SetPixelRatio(PixelRatio());
  ChartAreaBitmap()->SetPixelRatio(PixelRatio());
  // The control shows the control bitmap's pixels without a copy of its
  // own (ShowPicture); it lets go of them before they are drawn over, and
  // takes the new picture's at the end.
  UnsharePicture(TRect(0, 0, Width(), Height()));
  const ShownOnError shownOnError(*this);
  TBitmap *area = FChartBmp.get();
  // Where no handler of the host runs during the paint, nobody sees the
  // bitmaps before the paint ends: the chart-area bitmap, which may borrow
  // the control bitmap's pixels since the last paint, gets memory of its
  // own back now, before the control bitmap is drawn over.
  const bool unseen = !hostSeesPaint();
  if (unseen)
    area->GiveBack();
  // The chart area's pixels of the control bitmap are all overwritten by
  // the area below: the frame pass leaves them unfilled. A handler of the
  // frame pass may move the margins; then the frame is drawn again in full.
  const TRect covered = Bounds(FMarginLeft, FMarginTop, ChartAreaWidth(), ChartAreaHeight());
  renderFrame(FCtrlBmp->Canvas(), covered);
  if (Bounds(FMarginLeft, FMarginTop, ChartAreaWidth(), ChartAreaHeight()) != covered)
    RenderFrame(FCtrlBmp->Canvas());
  sizeChartBitmap();
  if (unseen && !crossHairsShown() && area->Width() > 0 && area->Height() > 0 &&
      FMarginLeft >= 0 && FMarginTop >= 0 && FMarginLeft + area->Width() <= FCtrlBmp->Width() &&
      FMarginTop + area->Height() <= FCtrlBmp->Height()) {
    // The chart area drawn in place into the control bitmap; then the
    // chart-area bitmap borrows those pixels (whichever of the two is
    // drawn on later takes its own copy first): no copy between them.
    const TRect part = Bounds(FMarginLeft, FMarginTop, area->Width(), area->Height());
    struct InPlace {
      TBitmap &Area, &Whole;
      const TRect &Part;
      ~InPlace() {
        // Never left drawing into the control bitmap, whatever happened.
        try {
          Area.Borrow(&Whole, Part);
        } catch (const std::exception &) {
          Area.SetSize(0, 0);
        }
      }
    } inPlace{*area, *FCtrlBmp, part};
    area->DrawInto(FCtrlBmp.get(), part);
    renderChartArea(area);
  } else {
    renderChartArea(area);
    FCtrlBmp->Canvas()->Draw(FMarginLeft, FMarginTop, area);
    RenderCrossHairs(0, 0, FCtrlBmp.get());
  }
  ShowPicture(FCtrlBmp.get());
}

TCustomKartex::ShownOnError::ShownOnError(TCustomKartex &K, const bool *Alive)
    : FK(K), FAlive(Alive), FPending(std::uncaught_exceptions()) {}

TCustomKartex::ShownOnError::~ShownOnError() {
  if (std::uncaught_exceptions() > FPending && (FAlive == nullptr || *FAlive))
    try {
      FK.ShowPicture(FK.FCtrlBmp.get());
    } catch (const std::exception &) {
    }
}

void TCustomKartex::renderChartArea(TBitmap *Area) {
  RenderBackground(Area->Canvas(), 0, 0, Area->Width(), Area->Height());
  RenderDataToBitmap(Area, 0, 0, false, false);
  RenderMouseTrace(0, 0, Area);
}

bool TCustomKartex::hostSeesPaint() const {
  return OnScalesRendered || OnScaleTickDrawn || OnBeforeTickLabel || OnBeforeRenderData ||
         OnDataRendered || OnBeforeRenderChartItem || OnBeforeRenderText;
}

bool TCustomKartex::PaintCoversImage() const {
  // The frame pass and the chart area cover the control bitmap, which
  // covers the control; a skipped or nested paint may draw nothing.
  return !FPainting && !paintSkipped();
}

void TCustomKartex::showChartArea() {
  if (FPainting) {
    FPaintPending = true;
    return;
  }
  if (paintSkipped())
    return;
  // Without a full picture of the control's present size the margins would
  // show stale pixels: the whole control is painted instead.
  if (FCtrlBmp->Width() != Width() || FCtrlBmp->Height() != Height() ||
      FCtrlBmp->PixelRatio() != PixelRatio()) {
    Paint();
    return;
  }
  guardedPaint([this] {
    sizeChartBitmap();
    TBitmap *area = FChartBmp.get();
    // Pixels borrowed from the control bitmap are all drawn anew, and no
    // handler runs before the background covers them.
    area->GiveBack();
    RenderBackground(area->Canvas(), 0, 0, area->Width(), area->Height());
    RenderDataToBitmap(area, 0, 0, false, false);
    // The control bitmap keeps the last full picture: the control stops
    // sharing its pixels, and takes the chart area anew where it is drawn
    // whole.
    TBitmap *shown = area, copy;
    if (KeepsChartArea()) {
      // Crosshairs drawn into a kept area would stay there after they moved.
      copy.Assign(area);
      shown = &copy;
    }
    UnsharePicture(Canvas()->DrawCopiesAll(FMarginLeft, FMarginTop, shown)
                       ? Bounds(FMarginLeft + Canvas()->Origin().X,
                                FMarginTop + Canvas()->Origin().Y, shown->Width(), shown->Height())
                       : TRect());
    ShowBitmap(FMarginLeft, FMarginTop, shown, Canvas());
  });
}

void TCustomKartex::ShowBitmap(int32_t DX, int32_t DY, TBitmap *Bitmap, TCanvas *ACanvas) {
  RenderCrossHairs(DX, DY, Bitmap);
  ACanvas->Draw(DX, DY, Bitmap);
}

void TCustomKartex::RenderDataToBitmap(TBitmap *Bitmap, int32_t Left, int32_t Top, bool BlackWhite,
                                       bool NoGrid) {
  struct Target {
    TBitmap *&Slot;
    TBitmap *Saved;
    Target(TBitmap *&ASlot, TBitmap *B) : Slot(ASlot), Saved(ASlot) { Slot = B; }
    ~Target() { Slot = Saved; }
  } target(FDraw.Bitmap, Bitmap);
  RenderData(Bitmap->Canvas(), Left, Top, BlackWhite, NoGrid);
}

void TCustomKartex::RenderData(TCanvas *ACanvas, int32_t Left, int32_t Top, bool BlackWhite,
                               bool NoGrid) {
  TCanvas &c = *ACanvas;
  {
    // The handler may draw what it likes; the colours (and the brush style,
    // which setting a brush colour would change) are put back.
    const TColor brush = c.Brush()->Color(), pen = c.Pen()->Color();
    const TBrushStyle brushStyle = c.Brush()->Style();
    if (OnBeforeRenderData)
      OnBeforeRenderData(this, ACanvas, FMarginTop - Top, FMarginLeft - Left);
    c.Brush()->SetColor(brush);
    c.Brush()->SetStyle(brushStyle);
    c.Pen()->SetColor(pen);
  }
  if (FGridStyle != gsNone && !NoGrid)
    RenderGrid(ACanvas, Left, Top);

  // The item drawing state: everything in ChartColor, the current point at
  // the chart area's origin.
  ResetDrawingState(Left, Top);
  c.Pen()->SetWidth(FLineWidth);
  c.MoveTo(Left, Top);
  c.Pen()->SetColor(FChartColor);
  c.Brush()->SetColor(FChartColor);
  c.Font()->SetColor(FChartColor);
  c.Pen()->SetStyle(psSolid);
  c.SetTextAlign(TA_LEFT | TA_TOP);
  TKxDrawState &d = FDraw;
  d.Canvas = ACanvas;
  d.KnownPenColor = d.KnownBrushColor = d.KnownFontColor = d.KnownPenStyle = d.KnownPenWidth = true;
  d.PenColor = d.BrushColor = d.FontColor = FChartColor;
  d.PenStyle = psSolid;
  d.PenWidth = FLineWidth;

  if (!DataOnTop)
    renderPass(ACanvas, false, 0, BlackWhite, Left, Top);
  if (ShowAnnotations) {
    if (AnnotationTextsOnTop) {
      renderPass(ACanvas, true, 1, BlackWhite, Left, Top);
      renderPass(ACanvas, true, 2, BlackWhite, Left, Top);
    } else {
      renderPass(ACanvas, true, 0, BlackWhite, Left, Top);
    }
  }
  if (DataOnTop)
    renderPass(ACanvas, false, 0, BlackWhite, Left, Top);

  FDraw.Canvas = nullptr;
  c.Pen()->SetWidth(1);
  RenderTextLabels(ACanvas, Left, Top);

  if (OnDataRendered)
    OnDataRendered(this, ACanvas, FMarginTop - Top, FMarginLeft - Left);

  const int32_t R = Left + Width() - FMarginLeft - FMarginRight - FShadowWidth;
  const int32_t B = Top + Height() - FMarginTop - FMarginBottom - FShadowWidth;
  c.Pen()->SetColor(FChartFrameColor);
  c.Pen()->SetStyle(psSolid);
  c.Pen()->SetMode(pmCopy);
  c.MoveTo(Left, Top);
  c.LineTo(R, Top);
  c.LineTo(R, B);
  c.LineTo(Left, B);
  c.LineTo(Left, Top);
}

void TCustomKartex::renderPass(TCanvas *ACanvas, bool Annotations, int Texts, bool BlackWhite,
                               int32_t Left, int32_t Top) {
  // Held for the pass: a handler may take the chart out of its share or
  // clear the list; the count and storage are read afresh for every item.
  const std::shared_ptr<TKxItemStore> data = FData;
  const TKxItemStore &list = Annotations ? FAnnotations : *data;
  const std::array<bool, 256> &classes = Annotations ? FAnnotationClassVisible : FDataClassVisible;
  const TLongTextArray &texts = Annotations ? FAnnotationLongTexts : FLongTexts;
  int32_t i = 0;
  while (i < list.Count()) {
    const TKxItemBlock &block = list.Blocks()[list.BlockOf(i)];
    const int32_t k = i - block.Start, end = block.Start + block.Count();
    if (block.Compact) {
      // Line-to items or marks alike but for their points: filtered once.
      const TkxChartItem &shape = block.Shape;
      if (Texts == 2 || !classes[shape.ItemClass] || !LayerVisible(shape.Layer)) {
        i = end;
        continue;
      }
      if (!OnBeforeRenderChartItem) {
        // Read straight from the points where the canvas is set up for
        // them; the general way sets it up with one item.
        int32_t next = renderCompact(ACanvas, block, k, classes, BlackWhite, Left, Top);
        if (next == k) {
          renderItem(ACanvas, block.Item(k), i, Annotations, texts, BlackWhite, Left, Top);
          next = renderCompact(ACanvas, block, k + 1, classes, BlackWhite, Left, Top);
        }
        i = block.Start + next;
        continue;
      }
    } else {
      const TkxChartItem &stored = block.Records[size_t(k)];
      if ((Texts != 0 && (Texts == 2) != isTextKind(stored.Kind)) || !classes[stored.ItemClass] ||
          !LayerVisible(stored.Layer)) {
        ++i;
        continue;
      }
      // The host may change what is drawn, never what is stored; while no
      // handler of the host runs for the item, the list cannot change under
      // it and the stored item is drawn as it is.
      if (!OnBeforeRenderChartItem && !(OnBeforeRenderText && isTextKind(stored.Kind))) {
        renderItem(ACanvas, stored, i, Annotations, texts, BlackWhite, Left, Top);
        // The records after it that need no set-up of their own; no handler
        // runs for them either.
        ++i;
        if (Texts != 2)
          i = block.Start + renderRun(ACanvas, block.Records.data(), k + 1, block.Count(),
                                      stored.Layer, classes, BlackWhite, Left, Top);
        continue;
      }
    }
    // A handler runs: it sees a copy, and may change the list (the next
    // item is looked up afresh).
    TkxChartItem copy = block.Item(k);
    if (OnBeforeRenderChartItem) {
      OnBeforeRenderChartItem(this, copy, i, Annotations);
      forgetPassFacts(); // the handler may have clipped the canvas or changed a range
    }
    renderItem(ACanvas, copy, i, Annotations, texts, BlackWhite, Left, Top);
    ++i;
  }
  CompletePolyline(ACanvas);
}

void TCustomKartex::SetAvoidDuplicateMarks(bool Value) {
  if (Value == FAvoidDuplicateMarks)
    return;
  FAvoidDuplicateMarks = Value;
  Paint();
}

void TCustomKartex::SetMinDupMarkDist(int32_t Value) {
  if (Value == FMinDupMarkDist)
    return;
  FMinDupMarkDist = std::clamp(Value, 1, 3);
  Paint();
}

} // namespace zyr
