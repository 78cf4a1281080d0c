// The chart control: construction and defaults, loading, copying, resizing,
// destruction and the property setters.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/ZYR_zyrcolors.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

// ---- life cycle ---------------------------------------------------------------------------

TCustomKartex::TCustomKartex(TComponent *AOwner) : TCustomControl(AOwner) {
  // Painting stays off while the parts are built. InitDefaults turns it on again, and only
  // TKartex::CreateWnd clears it for the published chart.
  FSuppressPaint = true;
  // The item store sits behind a shared pointer so that charts of one share can hold the same
  // store. Assign compares these pointers before copying.
  FData = std::make_shared<TKxItemStore>();
  for (auto &c : FCrossHairs)
    c = std::make_unique<TCrossHair>();
  for (auto &l : FTextLabels)
    l = std::make_unique<TTextLabel>();
  FBackGroundImg = std::make_unique<TBakGndImg>();
  FPictureBmp = std::make_unique<TBitmap>();
  FJointLayers = std::make_unique<TJointLayers>(this);
  FChartBmp = std::make_unique<TBitmap>();
  FCtrlBmp = std::make_unique<TBitmap>();
  FAspectBmp = std::make_unique<TBitmap>();
  // Each of the kxLayers layers gets an x and a y scale, held as raw pointers that the destructor
  // deletes, and their properties, held in unique pointers.
  for (int i = 0; i < kxLayers; ++i) {
    FScaleX[size_t(i)] = new TScale(this);
    FScalePropsX[size_t(i)] = std::make_unique<TScalePropsHoriz>();
    FScaleY[size_t(i)] = new TScale(this);
    FScalePropsY[size_t(i)] = std::make_unique<TScalePropsVert>();
  }
  // Default margins in pixels around the chart area. SetBounds raises any requested size to these
  // plus the shadow, plus 80 by 20 pixels.
  FMarginLeft = 50;
  FMarginRight = 10;
  FMarginTop = 16;
  FMarginBottom = 32;
  // The qualified call runs this class's SetBounds, which applies the size floor, lays out the
  // scales and computes the scale factors, for a default size of 280 x 200.
  TCustomKartex::SetBounds(Left(), Top(), 280, 200);
  SetSizeKind(skDrawing);
  SetMinimumDrawSize(160, 120);
  FMouseTrace.reserve(size_t(kxMouseTraceMax));
  FMouseTraceColor = 0xFFFFFF;
  FMouseTraceInvert = true;
  // The chart-area bitmap takes the size left inside the margins and shadow, and the control
  // bitmap the whole control. Both come after SetBounds so they follow the default size.
  sizeChartBitmap();
  FCtrlBmp->SetSize(Width(), Height());
  // The text font starts from the control's font. InitDefaults assigns it again.
  FTextFont = std::make_unique<TFont>();
  FTextFont->Assign(Font());
  // The chart answers for the arrow keys and Tab itself.
  SetWantKeys(DLGC_WANTARROWS | DLGC_WANTTAB);
  // Runs last because it configures the cross-hairs, labels, scales and bitmaps made above.
  InitDefaults();
}

TCustomKartex::~TCustomKartex() {
  // Cross-hairs and labels are released first. Then, per layer, the properties go before their
  // scale, and each raw scale pointer is deleted and nulled.
  for (auto &c : FCrossHairs)
    c.reset();
  for (auto &l : FTextLabels)
    l.reset();
  for (int i = 0; i < kxLayers; ++i) {
    FScalePropsX[size_t(i)].reset();
    delete FScaleX[size_t(i)];
    FScaleX[size_t(i)] = nullptr;
    FScalePropsY[size_t(i)].reset();
    delete FScaleY[size_t(i)];
    FScaleY[size_t(i)] = nullptr;
  }
  FTextFont.reset();
  FJointLayers.reset();
  FChartBmp.reset();
  FCtrlBmp.reset();
  FAspectBmp.reset();
  FBackGroundImg.reset();
  FPictureBmp.reset();
}

void TCustomKartex::InitDefaults() {
  FSuppressPaint = true;
  FDblClicked = false;
  FStandardLayout = kxl_X1Bottom_Y1Left;
  FClassDefault = 0;
  FAllocSize = 1000;
  FAvoidDuplicateMarks = false;
  FMinDupMarkDist = 1;
  // The chart leaves any share before it gets a fresh, empty item store of its own.
  leaveShare();
  FData = std::make_shared<TKxItemStore>();
  FAnnotations = TKxItemStore();

  FShadowWidth = 0;
  FShadowColor = clGrayText;
  FShadowBakColor = clBtnFace;
  FShadowStyle = ssFlying;

  // Only the entry at index 1 reacts to the mouse by default, and every layer is visible.
  FActiveLayer = 1;
  FMouseAffectsLayer.fill(false);
  FMouseAffectsLayer[1] = true;
  FLayerVisible.fill(true);

  FDataColor = clBlack;
  FPenStyle = psSolid;
  FChartFrameColor = clBlack;
  FFillColor = clSilver;
  FChartColor = clWhite;
  FWindColor = clBtnFace;
  FGridColor = clBlack;
  FLineWidth = 1;

  FPanGridDx = 1.0;
  FPanGridDy = 1.0;
  FPanGridOffsX = 0.0;
  FPanGridOffsY = 0.0;

  SetText(std::string());
  // SetCaptionTrim keeps this value at 0 or within 5..100.
  FCaptionTrim = 100;
  FCaptionPosX = 0;
  FCaptionPosY = -15;
  FCaptionAlignment = taRightJustify;
  FCaptionAnchorHoriz = cahChartRight;
  FCaptionAnchorVert = cavChartTop;

  // Cross-hair i goes on layer i + 1 and starts off. Every change to it reaches RepaintOnChange.
  for (int i = 0; i < 4; ++i) {
    TCrossHair &c = *FCrossHairs[size_t(i)];
    c.SetOwnerChange([this](TObject *Sender) { RepaintOnChange(Sender); });
    c.SetPosX(0);
    c.SetPosY(0);
    c.SetLayer(i + 1);
    c.SetColor(clRed);
    c.SetMode(chOff);
    c.SetLineType(psDashDotDot);
    c.SetLineWid(1);
  }
  // Every text label starts hidden and off, on layer 1, attached to data on both axes and in the
  // control's font. Changes repaint through RepaintOnChange.
  for (auto &lp : FTextLabels) {
    TTextLabel &l = *lp;
    l.SetOwnerChange([this](TObject *Sender) { RepaintOnChange(Sender); });
    l.SetPosX(0);
    l.SetPosY(0);
    l.SetLayer(1);
    l.SetAttachToData(tlamBoth);
    l.SetAlignment(taCenter);
    l.SetVerticalAlignment(vaBottom);
    l.SetColorBkg(clWhite);
    l.SetColorBorder(clBlack);
    l.SetShadowDx(3);
    l.SetShadowDy(3);
    l.SetColorShadow(0x808080);
    l.SetTransparent(false);
    l.SetCaption(std::string());
    l.SetFont(Font());
    l.SetVisible(false);
    l.SetMode(tlOff);
  }
  FLongTexts.fill(std::string());
  FAnnotationLongTexts.fill(std::string());
  FBackGroundImg->SetOwnerChange([this](TObject *Sender) { RepaintOnChange(Sender); });
  FBackGroundImg->FName.clear();
  FJointLayers->SetOwnerChange([this](TObject *Sender) { RepaintOnChange(Sender); });

  FItemTag = 0;
  FIsometric = false;
  FMouseCursorFixed = true;
  // AutoRedraw is held off here, so setters that go through RepaintRule do not paint outside
  // design time. It goes back on at the very end.
  FAutoRedraw = false;
  FTextFont->Assign(Font());
  FTextBkStyle = tbClear;
  FTextAlignment = taCenter;
  FDataClassVisible.fill(true);
  FAnnotationClassVisible.fill(true);
  FGridStyle = gsNone;
  FGridDx = 0.0;
  FGridDy = 0.0;

  RegisterKartexCursors();

  FChartBmp->SetPixelFormat(pf32bit);
  FAspectBmp->SetSize(10, 10);
  // The pixel aspect of the screen: square pixels.
  FAspectX = 36;
  FAspectY = 36;

  // One handler serves every scale property object and its date format. Any change calls
  // ScalePropsChanged.
  const TNotifyEvent changed = [this](TObject *Sender) { ScalePropsChanged(Sender); };
  // Per layer, both property objects are reset before the scales. Each scale is then reset, given
  // the chart's event forwarders, made transparent on the window colour and frameless, and sized
  // to the whole control.
  for (int i = 0; i < kxLayers; ++i) {
    TScale *scales[2] = {FScaleX[size_t(i)], FScaleY[size_t(i)]};
    TScaleProps *props[2] = {FScalePropsX[size_t(i)].get(), FScalePropsY[size_t(i)].get()};
    FScalePropsX[size_t(i)]->ResetToDefault();
    FScalePropsY[size_t(i)]->ResetToDefault();
    for (int a = 0; a < 2; ++a) {
      TScale *s = scales[a];
      s->ResetToDefault();
      installScaleEvents(s);
      props[a]->SetOwnerChange(changed);
      props[a]->DateFormat()->SetOwnerChange(changed);
      s->SetTransparent(true);
      s->SetColorBackGnd(FWindColor);
      s->SetFrameStyle(fsNone);
      s->SetBounds(s->Left(), s->Top(), Width(), Height());
    }
  }
  // Runs after the resets because it syncs each scale with its properties and sets the scale
  // margins from the chart's.
  layoutScales();

  const std::string digits = "0123456789";
  for (int i = 1; i <= kxLayers; ++i) {
    for (int a = 0; a < 2; ++a) {
      TScale *s = a == 0 ? FScaleX[size_t(i - 1)] : FScaleY[size_t(i - 1)];
      // The scales do not paint for themselves: embedded, they draw into the control bitmap's
      // canvas at 0,0. Each is named by axis and 1-based layer, for example "KX_FScale_Y_3" for
      // layer 3's y scale.
      s->SetSuppressPaint(true);
      s->SetEmbedded(true);
      s->SetRenderTarget(FCtrlBmp->Canvas(), 0, 0);
      s->SetName(std::string(a == 0 ? "KX_FScale_X_" : "KX_FScale_Y_") + std::to_string(i));
    }
    TScalePropsHoriz &x = *FScalePropsX[size_t(i - 1)];
    TScalePropsVert &y = *FScalePropsY[size_t(i - 1)];
    // Layer i takes PredefinedColors[i - 1] for both of its axes.
    x.FColorScale = PredefinedColors[size_t(i - 1)];
    y.FColorScale = PredefinedColors[size_t(i - 1)];
    // Odd layers: x axis below, y axis left of the chart area; even layers
    // above and right of it; pairs of layers step outwards.
    x.FScaleType = i % 2 == 1 ? sctXT : sctXB;
    y.FScaleType = i % 2 == 1 ? sctYR : sctYL;
    // (i - 1) / 2 pairs the layers: layers 1 and 2 sit at 0, layers 3 and 4 at 30 horizontally and
    // 50 vertically, layers 5 and 6 at 60 and 100.
    x.FPosHoriz = ((i - 1) / 2) * 30;
    y.FPosVert = ((i - 1) / 2) * 50;
  }

  FSuppressPaint = true;
  SetStandardLayout(kxl_X1Bottom_Y1Left);

  // The zoom history is cleared, the pan limits are zeroed, and the mouse, drag and zoom state are
  // set to idle.
  ResetZoomHistory();
  FPanLimits.fill(0);

  FMouseAction = maNone;
  FDragInProgress = false;
  FDragAction = maNone;
  FPanStart.fill(PanStart());
  FMouseX = 0;
  FMouseY = 0;
  FZoomState = zsNormal;
  FMouseBoxState = msNormal;

  // Automatic repainting starts only now that every default is in place.
  FAutoRedraw = true;
}

// Forwards a scale's tick events to the chart's own handlers, with the chart as sender, and only
// when a handler is set. Assign calls it again after copying each scale so the forwarders capture
// this chart.
void TCustomKartex::installScaleEvents(TScale *Scale) {
  Scale->OnScaleTickDrawn = [this](TObject *, TCanvas *Canvas, TScaleType ScaleType,
                                   double CurrentTickPos, int32_t ChartX, int32_t ChartY) {
    if (OnScaleTickDrawn)
      OnScaleTickDrawn(this, Canvas, ScaleType, CurrentTickPos, ChartX, ChartY);
  };
  Scale->OnBeforeTickLabel = [this](TObject *, TScaleType ScaleType, double CurrentTickPos,
                                    std::string &TickLabel) {
    if (OnBeforeTickLabel)
      OnBeforeTickLabel(this, ScaleType, CurrentTickPos, TickLabel);
  };
}

// Order after streaming: each scale is synced with its properties, then every property object ends
// loading, then the factors are computed, and only then does the first paint happen.
void TCustomKartex::Loaded() {
  TCustomControl::Loaded();
  for (int i = 0; i < kxLayers; ++i) {
    SyncScale(FScaleX[size_t(i)], FScalePropsX[size_t(i)].get());
    SyncScale(FScaleY[size_t(i)], FScalePropsY[size_t(i)].get());
  }
  for (int i = 0; i < kxLayers; ++i) {
    FScalePropsX[size_t(i)]->EndLoading();
    FScalePropsY[size_t(i)]->EndLoading();
  }
  CalcScaleFactors();
  Paint();
}

void TCustomKartex::SetParent(TWinControl *AParent) {
  TCustomControl::SetParent(AParent);
  // FWndCreated ensures CreateWnd runs once, on the first non-null parent. Later reparenting does
  // not repeat it.
  if (!FWndCreated && AParent != nullptr) {
    FWndCreated = true;
    CreateWnd();
  }
}

// Does nothing here; TKartex overrides it to switch painting on.
void TCustomKartex::CreateWnd() {}

// ---- copying --------------------------------------------------------------------------------

void TCustomKartex::AssignTo(TPersistent *Dest) const {
  // Copying into another chart goes through the destination's Assign. Any other target falls back
  // to the base class.
  if (auto *d = dynamic_cast<TCustomKartex *>(Dest))
    d->Assign(this);
  else
    TCustomControl::AssignTo(Dest);
}

void TCustomKartex::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TCustomKartex *>(Source);
  if (s == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  // Assigning a chart to itself changes nothing.
  if (s == this)
    return;
  SetTag(s->Tag());
  FAllocSize = s->FAllocSize;
  // Interaction state is copied along with the look: drag, mouse position and box, zoom state.
  FDragInProgress = s->FDragInProgress;
  FDragAction = s->FDragAction;
  FDragAt = s->FDragAt;
  FItemTag = s->FItemTag;
  FGridStyle = s->FGridStyle;
  FGridColor = s->FGridColor;
  FGridDx = s->FGridDx;
  FGridDy = s->FGridDy;
  FMarginLeft = s->FMarginLeft;
  FMarginRight = s->FMarginRight;
  FMarginTop = s->FMarginTop;
  FMarginBottom = s->FMarginBottom;
  FShadowWidth = s->FShadowWidth;
  FShadowStyle = s->FShadowStyle;
  FShadowColor = s->FShadowColor;
  FShadowBakColor = s->FShadowBakColor;
  FMouseAction = s->FMouseAction;
  FDataColor = s->FDataColor;
  FFillColor = s->FFillColor;
  FPenStyle = s->FPenStyle;
  FChartFrameColor = s->FChartFrameColor;
  FChartColor = s->FChartColor;
  FWindColor = s->FWindColor;
  FZoomState = s->FZoomState;
  FStandardLayout = s->FStandardLayout;
  FMouseBoxState = s->FMouseBoxState;
  FMouseX = s->FMouseX;
  FMouseY = s->FMouseY;
  FMouseBox = s->FMouseBox;
  FDragStartX = s->FDragStartX;
  FDragStartY = s->FDragStartY;
  FDragCurX = s->FDragCurX;
  FDragCurY = s->FDragCurY;
  FLineWidth = s->FLineWidth;
  // The caption goes through the base setter, and only when it differs.
  if (Text() != s->Text())
    TControl::SetText(s->Text());
  FCaptionPosX = s->FCaptionPosX;
  FCaptionPosY = s->FCaptionPosY;
  FCaptionAlignment = s->FCaptionAlignment;
  FCaptionAnchorHoriz = s->FCaptionAnchorHoriz;
  FCaptionAnchorVert = s->FCaptionAnchorVert;
  FCaptionTrim = s->FCaptionTrim;
  FClassDefault = s->FClassDefault;
  FActiveLayer = s->FActiveLayer;
  FMouseWorldX = s->FMouseWorldX;
  FMouseWorldY = s->FMouseWorldY;
  FMouseCursorFixed = s->FMouseCursorFixed;
  FAvoidDuplicateMarks = s->FAvoidDuplicateMarks;
  FMinDupMarkDist = s->FMinDupMarkDist;
  FSelectedCrossHair = s->FSelectedCrossHair;
  FSelectedLabel = s->FSelectedLabel;
  FAutoRedraw = s->FAutoRedraw;
  FTextBkStyle = s->FTextBkStyle;
  FTextAlignment = s->FTextAlignment;
  FAspectX = s->FAspectX;
  FAspectY = s->FAspectY;
  FIsometric = s->FIsometric;

  // Items: copied, not the sharing links. A destination using an owner
  // leaves it first; an owning destination's users show the copied items.
  // The lists get whole AllocSize blocks beyond their counts.
  leaveOwner(false);
  if (FData != s->FData) // charts of one share hold the same items already
    FData->CopyFrom(*s->FData, FAllocSize);
  // FAllocSize was taken from the source above, so both lists grow in the source's block size.
  FAnnotations.CopyFrom(s->FAnnotations, FAllocSize);
  FLongTexts = s->FLongTexts;
  FAnnotationLongTexts = s->FAnnotationLongTexts;
  FSuppressPaint = s->FSuppressPaint;
  FAnnotationMode = s->FAnnotationMode;
  FRectTransparent = s->FRectTransparent;
  FDataClassVisible = s->FDataClassVisible;
  FAnnotationClassVisible = s->FAnnotationClassVisible;

  // Each scale is assigned from the source's scale, then pointed at this chart's own control
  // bitmap and given this chart's event forwarders.
  for (int i = 0; i < kxLayers; ++i) {
    const size_t k = size_t(i);
    for (int a = 0; a < 2; ++a) {
      TScale *d = a == 0 ? FScaleX[k] : FScaleY[k];
      d->Assign(a == 0 ? s->FScaleX[k] : s->FScaleY[k]);
      d->SetRenderTarget(FCtrlBmp->Canvas(), 0, 0);
      installScaleEvents(d);
    }
    FScalePropsX[k]->Assign(s->FScalePropsX[k].get());
    FScalePropsY[k]->Assign(s->FScalePropsY[k].get());
  }
  FLayerVisible = s->FLayerVisible;
  FMouseAffectsLayer = s->FMouseAffectsLayer;
  // The copied factors, offsets and anchors are recomputed by CalcScaleFactors at the end.
  FScaleFactX = s->FScaleFactX;
  FOffsetX = s->FOffsetX;
  FAnchorX = s->FAnchorX;
  FScaleFactY = s->FScaleFactY;
  FOffsetY = s->FOffsetY;
  FAnchorY = s->FAnchorY;
  FZoomHistory = s->FZoomHistory;
  FZoomHistoryIndex = s->FZoomHistoryIndex;
  FZoomHistoryValid = s->FZoomHistoryValid;
  FPanLimits = s->FPanLimits;

  // Cross-hairs and labels are matched by index. Both charts have arrays of the same size.
  for (size_t i = 0; i < FCrossHairs.size(); ++i)
    FCrossHairs[i]->Assign(s->FCrossHairs[i].get());
  for (size_t i = 0; i < FTextLabels.size(); ++i)
    FTextLabels[i]->Assign(s->FTextLabels[i].get());
  FTextFont->Assign(s->FTextFont.get());
  FJointLayers->Assign(s->FJointLayers.get());
  FBackGroundImg->Assign(s->FBackGroundImg.get());

  // The same handler callables are copied, so both charts call the same functions.
  OnMouseMoveInChart = s->OnMouseMoveInChart;
  OnMouseEnter = s->OnMouseEnter;
  OnMouseLeave = s->OnMouseLeave;
  OnZoomPan = s->OnZoomPan;
  OnSelectRect = s->OnSelectRect;
  OnRubberBand = s->OnRubberBand;
  OnCrossHairMove = s->OnCrossHairMove;
  OnBeforeCrossHairMove = s->OnBeforeCrossHairMove;
  OnTextLabelMove = s->OnTextLabelMove;
  OnScaleTickDrawn = s->OnScaleTickDrawn;
  OnBeforeTickLabel = s->OnBeforeTickLabel;
  OnBeforeRenderData = s->OnBeforeRenderData;
  OnDataRendered = s->OnDataRendered;
  OnScalesRendered = s->OnScalesRendered;
  OnBeforeRenderChartItem = s->OnBeforeRenderChartItem;
  OnBeforeRenderText = s->OnBeforeRenderText;

  // Rebuilds from the copied properties before painting.
  ScalePropsChanged(this);
  CalcScaleFactors();
  Paint();
}

// ---- size, margins, shadow -----------------------------------------------------------------

int32_t TCustomKartex::ChartAreaWidth() const {
  // Example: at the default 280 pixels with margins 50 and 10 and no shadow, 280 - 50 - 10 - 0 + 1
  // = 221. The result is never below 0.
  return std::max(0, Width() - FMarginLeft - FMarginRight - FShadowWidth + 1);
}

// Example: 200 - 16 - 32 - 0 + 1 = 153 at the defaults.
int32_t TCustomKartex::ChartAreaHeight() const {
  return std::max(0, Height() - FMarginTop - FMarginBottom - FShadowWidth + 1);
}

void TCustomKartex::sizeChartBitmap() { FChartBmp->SetSize(ChartAreaWidth(), ChartAreaHeight()); }

// Each scale spans the whole control, and its bounds are reset only when the size differs. The
// right and bottom scale margins add the shadow less one, so a right margin of 10 with no shadow
// gives 9.
void TCustomKartex::layoutScales() {
  for (int i = 0; i < kxLayers; ++i) {
    TScale *x = FScaleX[size_t(i)];
    SyncScale(x, FScalePropsX[size_t(i)].get());
    if (x->Width() != Width() || x->Height() != Height())
      x->SetBounds(x->Left(), x->Top(), Width(), Height());
    x->SetMarginLeft(FMarginLeft);
    x->SetMarginRight(FMarginRight + FShadowWidth - 1);
    TScale *y = FScaleY[size_t(i)];
    SyncScale(y, FScalePropsY[size_t(i)].get());
    if (y->Width() != Width() || y->Height() != Height())
      y->SetBounds(y->Left(), y->Top(), Width(), Height());
    y->SetMarginTop(FMarginTop);
    y->SetMarginBottom(FMarginBottom + FShadowWidth - 1);
  }
}

void TCustomKartex::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // The floor leaves a chart area of at least 81 by 21 pixels. The base bounds are set before the
  // isometric refit and scale layout so these see the new size, and set again with the same values
  // after them.
  WithPaintSuppressed(false, [&] {
    AHeight = std::max(AHeight, FMarginTop + FMarginBottom + FShadowWidth + 20);
    AWidth = std::max(AWidth, FMarginLeft + FMarginRight + FShadowWidth + 80);
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FIsometric)
      isometricRefit();
    layoutScales();
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    CalcScaleFactors();
  });
}

namespace {
// Whether margins (left, right, top, bottom; negative ones widen the chart
// area past the control) and a shadow keep the size a chart of Width x
// Height raises itself to (SetBounds: the margins and the shadow plus 80 by
// plus 20 pixels), and its chart area's bitmap, within what a control may
// take.
bool sizeFloorFits(int64_t L, int64_t R, int64_t T, int64_t B, int64_t S, int64_t Width,
                   int64_t Height) {
  // Repeats the floor of SetBounds and the area formula of ChartAreaWidth. At the defaults, w =
  // max(140, 280) = 280 and aw = 221. Both the control and its chart-area bitmap must stay within
  // MaxExtent per side and MaxPixels in area.
  const int64_t w = std::max(L + R + S + 80, Width), h = std::max(T + B + S + 20, Height);
  const int64_t aw = std::max<int64_t>(0, w - L - R - S + 1);
  const int64_t ah = std::max<int64_t>(0, h - T - B - S + 1);
  const auto within = [](int64_t X, int64_t Y) {
    return X <= TControl::MaxExtent && Y <= TControl::MaxExtent && X * Y <= TControl::MaxPixels;
  };
  return within(w, h) && within(aw, ah);
}
} // namespace

// A margin or shadow the chart's size could not follow is refused before
// anything changes; one whose bitmap or scale factors cannot be made
// after all is taken back.
void TCustomKartex::setMargin(const char *Property, int32_t &Field, int32_t Value, bool Refit) {
  // Tests a value by writing it into the field and restoring the old value, so the field is
  // unchanged on return.
  const auto fits = [&](int32_t V) {
    const int32_t old = std::exchange(Field, V);
    const bool r = sizeFloorFits(FMarginLeft, FMarginRight, FMarginTop, FMarginBottom, FShadowWidth,
                                 Width(), Height());
    Field = old;
    return r;
  };
  // Values past ±MaxExtent are refused before any fit test.
  if (Value < -MaxExtent || Value > MaxExtent || !fits(Value)) {
    // The values that fit lie between lo and hi, around the value held now.
    std::string range;
    // A range is reported only when the current value fits. Two binary searches find the lowest
    // fitting value in -MaxExtent..Field and the highest in Field..MaxExtent.
    if (fits(Field)) {
      int32_t lo = -MaxExtent, hi = Field;
      while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (fits(mid))
          hi = mid;
        else
          lo = mid + 1;
      }
      const int32_t low = lo;
      lo = Field;
      hi = MaxExtent;
      while (lo < hi) {
        // Rounding mid up lets lo = mid make progress. With lo 5 and hi 6, mid is 6; rounding down
        // would give 5 and loop forever.
        const int32_t mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
          lo = mid;
        else
          hi = mid - 1;
      }
      range = " (" + std::to_string(low) + ".." + std::to_string(lo) + " pixels)";
    }
    // Example message: Component "Chart1": MarginLeft 99999 is out of range (-120..180 pixels).
    // The bracket is omitted when the current value does not fit.
    throw ERangeError("Component \"" + Name() + "\": " + Property + " " + std::to_string(Value) +
                      " is out of range" + range);
  }
  const int32_t old = Field;
  // Only margins take the isometric refit.
  const auto apply = [&] {
    sizeChartBitmap();
    if (Refit && FIsometric)
      isometricRefit();
    layoutScales();
    CalcScaleFactors();
  };
  // On failure the old value is restored and recomputed, and the first exception is rethrown. An
  // error from the recomputation is swallowed.
  WithPaintSuppressed(false, [&] {
    Field = Value;
    try {
      apply();
    } catch (...) {
      Field = old;
      try {
        apply();
      } catch (...) {
        // The old value's own refusal (a logarithmic axis over a negative
        // range) stays as it was before this call.
      }
      throw;
    }
  });
  // Repaints only after the new value is fully applied.
  RepaintRule();
}

void TCustomKartex::SetMarginLeft(int32_t Value) {
  setMargin("MarginLeft", FMarginLeft, Value, true);
}
void TCustomKartex::SetMarginRight(int32_t Value) {
  setMargin("MarginRight", FMarginRight, Value, true);
}
void TCustomKartex::SetMarginTop(int32_t Value) { setMargin("MarginTop", FMarginTop, Value, true); }
void TCustomKartex::SetMarginBottom(int32_t Value) {
  setMargin("MarginBottom", FMarginBottom, Value, true);
}

// The shadow takes no isometric fit.
void TCustomKartex::SetShadowWidth(int32_t Value) {
  // Clamped before the fit check, so 50 becomes 32 and -4 becomes 0.
  setMargin("ShadowWidth", FShadowWidth, std::clamp(Value, 0, 32), false);
}

// ---- setters -----------------------------------------------------------------------------------

void TCustomKartex::RepaintRule() {
  // Paints when AutoRedraw is on, or at design time in every case.
  if (FAutoRedraw || ComponentState().Contains(csDesigning))
    Paint();
}

void TCustomKartex::RepaintOnChange(TObject *) { RepaintRule(); }

void TCustomKartex::TextChanged() { RepaintRule(); }

void TCustomKartex::SetSuppressPaint(bool Value) {
  // An unchanged value does nothing. Setting false paints at once; setting true does not paint.
  if (Value == FSuppressPaint)
    return;
  FSuppressPaint = Value;
  if (!Value)
    Paint();
}

// No equality check, so storing the same value still repaints.
template <typename T> void TCustomKartex::setLook(T &Field, T Value) {
  Field = Value;
  RepaintRule();
}

void TCustomKartex::SetShadowStyle(TShadowStyle Value) { setLook(FShadowStyle, Value); }
void TCustomKartex::SetShadowColor(TColor Value) { setLook(FShadowColor, Value); }
void TCustomKartex::SetShadowBakColor(TColor Value) { setLook(FShadowBakColor, Value); }
// The caption's offset from its anchor: at most the largest control either way.
void TCustomKartex::SetCaptionPosX(int32_t Value) {
  // CheckPixels refuses the value before anything is stored.
  CheckPixels("CaptionPosX", Value, -MaxExtent, MaxExtent);
  setLook(FCaptionPosX, Value);
}
void TCustomKartex::SetCaptionPosY(int32_t Value) {
  CheckPixels("CaptionPosY", Value, -MaxExtent, MaxExtent);
  setLook(FCaptionPosY, Value);
}
void TCustomKartex::SetCaptionAlignment(TAlignment Value) { setLook(FCaptionAlignment, Value); }
void TCustomKartex::SetCaptionAnchorHoriz(TCaptionAnchorHoriz Value) {
  setLook(FCaptionAnchorHoriz, Value);
}
void TCustomKartex::SetCaptionAnchorVert(TCaptionAnchorVert Value) {
  setLook(FCaptionAnchorVert, Value);
}
void TCustomKartex::SetChartFrameColor(TColor Value) { setLook(FChartFrameColor, Value); }
void TCustomKartex::SetChartColor(TColor Value) { setLook(FChartColor, Value); }
void TCustomKartex::SetWindColor(TColor Value) { setLook(FWindColor, Value); }
void TCustomKartex::SetGridColor(TColor Value) { setLook(FGridColor, Value); }
void TCustomKartex::SetGridStyle(GridStyleType Value) { setLook(FGridStyle, Value); }
void TCustomKartex::SetTextAlignment(TAlignment Value) { setLook(FTextAlignment, Value); }

void TCustomKartex::SetCaptionTrim(int32_t Value) {
  // 0 stays 0. Other values are clamped, so 3 and -7 become 5 and 250 becomes 100.
  setLook(FCaptionTrim, Value == 0 ? 0 : std::clamp(Value, 5, 100));
}

// Spacings below -3 have no meaning for the grid and are ignored.
void TCustomKartex::SetGridDx(double Value) {
  // -3 itself is accepted. NaN fails the comparison and is ignored too.
  if (Value >= -3)
    setLook(FGridDx, Value);
}

void TCustomKartex::SetGridDy(double Value) {
  if (Value >= -3)
    setLook(FGridDy, Value);
}

void TCustomKartex::SetClassDefault(uint8_t Value) {
  // 255 is refused and the old default kept.
  if (Value != 255)
    FClassDefault = Value;
}

void TCustomKartex::SetAllocSize(int32_t Value) {
  // Values outside 1..1000000 are dropped silently, without an error.
  if (Value >= 1 && Value <= 1000000)
    FAllocSize = Value;
}

void TCustomKartex::SetTextFont(const TFont *Value) {
  // A null font or the chart's own font is ignored. No repaint follows.
  if (Value != nullptr && Value != FTextFont.get())
    FTextFont->Assign(Value);
}

void TCustomKartex::setCrossHair(int Index, const TCrossHair *Value) {
  // The existing cross-hair is overwritten in place, so its pointer stays valid. The repaint
  // follows even when nothing was copied.
  if (Value != nullptr && Value != FCrossHairs[size_t(Index)].get())
    FCrossHairs[size_t(Index)]->Assign(Value);
  RepaintRule();
}

TTextLabel *TCustomKartex::TextLabel(int32_t Index) const {
  // Indices are 1-based, 1..kxTextLabels, and the chart keeps ownership of the returned label.
  if (Index < 1 || Index > kxTextLabels)
    RaiseError<EZYRKartexError>(this, "invalid index into TextLabel array");
  return FTextLabels[size_t(Index - 1)].get();
}

// ---- the published chart -------------------------------------------------------------------

TKartex::TKartex(TComponent *AOwner) : TCustomKartex(AOwner) {}
TKartex::~TKartex() = default;

void TKartex::CreateWnd() {
  TCustomKartex::CreateWnd();
  // The field is set directly, so turning painting on here does not itself paint, as
  // SetSuppressPaint(false) would.
  FSuppressPaint = false;
}

} // namespace zyr
