/*
 * Draws and controls an analog panel meter and the needle layouts it owns. Every TMeter setter
 * checks its input, stores it, recomputes the dial layout when size, layout kind or rims change,
 * and then calls Paint directly. The two TNeedleLayout objects report each stored change through
 * OnChange, which the meter routes to StyleChanged and so to Paint. While the component is
 * loading, range ends, thresholds and values are stored as given, and Loaded then clamps Value and
 * reloads both pictures. New values are judged against the threshold band, which sets the overflow
 * and underflow states and fires the matching events.
 */
#include "widgets/ZYR_Meter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/ZYR_zyrbase_draw.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// An existing plain file (not a folder, device or pipe, which reading could
// block on).
bool isPictureFile(const std::string &Name) {
  // An empty name gives false without asking the file system.
  if (Name.empty())
    return false;
  // The error_code overload turns a missing file or a refused lookup into false instead of an
  // exception.
  std::error_code ec;
  // The name is read as UTF-8; is_regular_file follows symbolic links, so a link to a plain file
  // counts.
  return std::filesystem::is_regular_file(std::filesystem::u8path(Name), ec);
}

// The mask of an anchor-cover picture: white where the picture is black,
// black elsewhere, for any pixel format of the picture.
void buildAnchorMask(const TBitmap &Cover, TBitmap &Mask) {
  // Working on a 32-bit copy makes every pixel four bytes, so the loop below can step by 4
  // whatever format the picture was loaded in.
  TBitmap rgb;
  rgb.Assign(&Cover);
  rgb.SetPixelFormat(pf32bit);
  const int32_t w = rgb.Width(), h = rgb.Height();
  TBitmap m(w, h);
  m.SetPixelFormat(pf32bit);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t *src = rgb.ScanLine(y);
    uint8_t *dst = m.ScanLine(y);
    for (int32_t x = 0; x < w; ++x, src += 4, dst += 4) {
      // Only the three colour bytes are tested and the fourth is ignored: (0,0,0) gives white
      // (0xFF), while (0,0,1) already gives black (0x00).
      const uint8_t v = (src[0] | src[1] | src[2]) == 0 ? 0xFF : 0x00;
      dst[0] = dst[1] = dst[2] = v;
      dst[3] = 0xFF;
    }
  }
  // Mask receives the finished picture in a single assignment.
  Mask.Assign(&m);
}

} // namespace

// ---- TNeedleLayout ----------------------------------------------------------------------

TNeedleLayout::TNeedleLayout(bool AVisible) : FVisible(AVisible), FDefaultVisible(AVisible) {}
TNeedleLayout::~TNeedleLayout() = default;

// Fires only when a handler is set; both store and Assign end here.
void TNeedleLayout::Changed() {
  if (OnChange)
    OnChange(this);
}

// An equal value returns early, so setting a needle property to its current value never repaints
// the meter.
template <typename T> void TNeedleLayout::store(T &Field, T Value) {
  if (Field == Value)
    return;
  Field = Value;
  Changed();
}

void TNeedleLayout::SetHeadSize(int32_t Value) {
  // The range check runs before store, so the stored field and OnChange are only reached with a
  // value inside ±MaxExtent.
  CheckPixels("HeadSize", Value, -TControl::MaxExtent, TControl::MaxExtent);
  store(FShape.HeadSize, Value);
}
void TNeedleLayout::SetHeadAngle(int32_t Value) {
  // The value is clamped before the comparison: setting 200 stores 180, and setting 200 again
  // while 180 is stored fires nothing.
  store(FShape.HeadAngle, std::clamp<int32_t>(Value, 0, 180));
}
void TNeedleLayout::SetHeadMidLeng(int32_t Value) {
  CheckPixels("HeadMidLeng", Value, -TControl::MaxExtent, TControl::MaxExtent);
  store(FShape.HeadMidLeng, Value);
}
void TNeedleLayout::SetThickness(int32_t Value) {
  CheckPixels("Thickness", Value, -TControl::MaxExtent, TControl::MaxExtent);
  store(FShape.Thickness, Value);
}
void TNeedleLayout::SetColorBody(TColor Value) { store(FColorBody, Value); }
void TNeedleLayout::SetColorOutline(TColor Value) { store(FColorOutline, Value); }
void TNeedleLayout::SetPercentNeedleLength(int32_t Value) {
  store(FShape.PercentLength, std::clamp<int32_t>(Value, 0, 100));
}
void TNeedleLayout::SetShadowDx(int32_t Value) {
  CheckPixels("ShadowDx", Value, -TControl::MaxExtent, TControl::MaxExtent);
  store(FShadowDx, Value);
}
void TNeedleLayout::SetShadowDy(int32_t Value) {
  CheckPixels("ShadowDy", Value, -TControl::MaxExtent, TControl::MaxExtent);
  store(FShadowDy, Value);
}
void TNeedleLayout::SetShadowColor(TColor Value) { store(FShadowColor, Value); }
// FDefaultVisible never changes after construction; neither this setter nor Assign touches it.
void TNeedleLayout::SetVisible(bool Value) { store(FVisible, Value); }

void TNeedleLayout::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TNeedleLayout *>(Source);
  if (s == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // The fields are copied directly rather than through store, so Changed runs exactly once at the
  // end, even when every setting was already equal.
  FShape = s->FShape;
  FColorBody = s->FColorBody;
  FColorOutline = s->FColorOutline;
  FShadowDx = s->FShadowDx;
  FShadowDy = s->FShadowDy;
  FShadowColor = s->FShadowColor;
  FVisible = s->FVisible;
  Changed();
}

// Another needle layout is filled by its own Assign; any other target is left to the base class.
void TNeedleLayout::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TNeedleLayout *>(Dest))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}

// ---- TMeter: life ---------------------------------------------------------------------------

TMeter::TMeter(TComponent *AOwner)
    : TGraphicControl(AOwner), FBackGround(10, 10), FAnchorBmp(10, 10), FAnchorMask(10, 10) {
  // The caption font takes the control font's settings at construction.
  FFontCaption.Assign(Font());
  // Caption font changes only invalidate the control; every other setting calls Paint at once.
  FFontCaption.OnChange = [this](TObject *) { Invalidate(); };
  FNeedleLayout = std::make_unique<TNeedleLayout>();
  // The second needle starts hidden, and because hidden is its creation value, a form resource
  // stores its Visible only when it is true.
  FNeedleLayoutSec = std::make_unique<TNeedleLayout>(false);
  FNeedleLayout->OnChange = [this](TObject *Sender) { StyleChanged(Sender); };
  FNeedleLayoutSec->OnChange = [this](TObject *Sender) { StyleChanged(Sender); };
  // The virtual SetBounds called here is TMeter's own, so the layout is already computed once for
  // 297 x 209.
  SetBounds(Left(), Top(), 297, 209);
  SetSizeKind(skDrawing);
  SetMinimumDrawSize(200, 140); // the scale labels stay apart
  // Computes the layout again, now with the minimum draw size set.
  CalcMeterLayoutParams();
}

TMeter::~TMeter() {
  // Handlers must not reach a half-destroyed meter.
  FNeedleLayout->OnChange = nullptr;
  FNeedleLayoutSec->OnChange = nullptr;
  FFontCaption.OnChange = nullptr;
}

void TMeter::Loaded() {
  TGraphicControl::Loaded();
  // Loading stored Value unclamped; only the main value is clamped here, and no threshold event
  // fires.
  FValue = FGeo.Clamp(FValue);
  if (!FBackGroundImg.empty()) {
    try {
      // Only std::exception is caught; a picture that fails to load clears the name and keeps the
      // previous bitmap.
      FBackGround.LoadFromFile(FBackGroundImg);
    } catch (const std::exception &) {
      FBackGroundImg.clear();
    }
  }
  if (!FAnchorImage.empty() && !loadAnchorImage())
    FAnchorImage.clear();
  // One synchronous paint once every loaded property is in place.
  Paint();
}

void TMeter::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  CalcMeterLayoutParams();
}

void TMeter::CalcMeterLayoutParams() {
  // The layout depends on the layout kind, the size and all three rims, so each setter of these
  // calls this.
  FGeo.Layout = MeterLayoutParams(FMeterLayout, Width(), Height(), FRimTop, FRimBottom, FRimSide);
}

int TMeter::heightForWidth(int AWidth) const {
  const int32_t h = MeterHeightForWidth(FMeterLayout, AWidth, FRimTop, FRimBottom, FRimSide);
  // For example, a width whose scale would need only 100 pixels still gets the minimum hint's
  // height.
  return std::max<int32_t>(h, minimumSizeHint().height());
}

template <typename T> void TMeter::setAndPaint(T &Field, const T &Value) {
  if (Field == Value)
    return;
  Field = Value;
  Paint();
}

void TMeter::StyleChanged(TObject *) { Paint(); }

// ---- range and values ------------------------------------------------------------------------

bool TMeter::acceptSetting(const char *Name, double &Field, double Value, bool FiniteOnly) {
  // The checks run in a fixed order: the number check raises first, then the logarithmic floor,
  // then loading, then equality.
  if (FiniteOnly)
    CheckFinite(Name, Value);
  else if (std::isnan(Value))
    throw ERangeError(std::string(Name) + " nan is not a number");
  // On a logarithmic scale, zero, negatives and anything below 1e-100 are dropped silently, even
  // while loading.
  if (FGeo.Logarithmic && Value < 1e-100)
    return false;
  if (loading()) {
    Field = Value;
    // While loading the caller gets false, so none of its adjustments to the other end or to the
    // values happen.
    return false;
  }
  return Value != Field;
}

void TMeter::SetMeterMinValue(double Value) {
  if (!acceptSetting("MeterMinValue", FGeo.Min, Value, true))
    return;
  // For example, Min 5 with Max 1 moves Max to 6.
  double max = FGeo.Max;
  if (Value >= max) {
    // Beyond 2^53 adding 1 changes nothing: the next number up keeps the
    // range from collapsing.
    max = Value + 1 > Value ? Value + 1 : std::nextafter(Value, HUGE_VAL);
    // Only the largest finite doubles get here, where the next number up is infinity.
    if (!std::isfinite(max))
      throw ERangeError("MeterMinValue " + FloatToStr(Value) +
                        " leaves no finite MeterMaxValue above it");
  }
  FGeo.Min = Value;
  FGeo.Max = max;
  // Raised values fire no threshold event, and the overflow and underflow states keep their
  // current values.
  for (double *v : {&FValue, &FValueSec, &FThresholdLow, &FThresholdHigh})
    *v = std::max(*v, Value);
  Paint();
}

void TMeter::SetMeterMaxValue(double Value) {
  if (!acceptSetting("MeterMaxValue", FGeo.Max, Value, true))
    return;
  double min = FGeo.Min;
  if (Value <= min) {
    // On a logarithmic scale, for example, Max 0.5 with Min 1 gives Value - 1 = -0.5, which is not
    // above 0, so Min becomes 0.05.
    min = Value - 1 < Value ? Value - 1 : std::nextafter(Value, -HUGE_VAL);
    if (FGeo.Logarithmic && !(min > 0))
      min = Value / 10;
    if (!std::isfinite(min))
      throw ERangeError("MeterMaxValue " + FloatToStr(Value) +
                        " leaves no finite MeterMinValue below it");
  }
  FGeo.Min = min;
  FGeo.Max = Value;
  for (double *v : {&FValue, &FValueSec, &FThresholdLow, &FThresholdHigh})
    *v = std::min(*v, Value);
  Paint();
}

void TMeter::SetLogarithmic(bool Value) {
  if (loading()) {
    // Stored without the 1e-100 test; Loaded does not check it either.
    FGeo.Logarithmic = Value;
    return;
  }
  if (Value == FGeo.Logarithmic)
    return;
  // For example, with Min 0, asking for true leaves the scale linear, yet the meter still
  // repaints.
  FGeo.Logarithmic = Value && FGeo.Min > 1e-100 && FGeo.Max > 1e-100;
  Paint();
}

void TMeter::judge(double Value) {
  // The high test comes first, so a value equal to both thresholds when they coincide sets only
  // the overflow state.
  if (Value >= FThresholdHigh) {
    FOverFlow = true;
    DoOverFlowEvent();
  } else if (Value <= FThresholdLow) {
    FUnderFlow = true;
    DoUnderFlowEvent();
  } else {
    DoNormalRangeEvent();
  }
}

bool TMeter::acceptValue(double &Field, double Value) {
  if (loading()) {
    Field = Value;
    return false;
  }
  // The comparison uses the new value before it is clamped.
  if (Value == Field)
    return false;
  Field = FGeo.Clamp(Value);
  // Both states are cleared for every accepted value, before judge can set one of them again.
  FOverFlow = FUnderFlow = false;
  return true;
}

void TMeter::SetValue(double Value) {
  if (!acceptValue(FValue, Value))
    return;
  // The main value is judged only while its needle layout is visible, but it is painted in either
  // case.
  if (FNeedleLayout->Visible())
    judge(FValue);
  Paint();
}

void TMeter::SetValueSec(double Value) {
  if (!acceptValue(FValueSec, Value))
    return;
  // With the second needle hidden, the states were already cleared and the meter is not repainted.
  if (FNeedleLayoutSec->Visible()) {
    judge(FValueSec);
    Paint();
  }
}

void TMeter::SetThresholdLow(double Value) {
  if (!acceptSetting("ThresholdLow", FThresholdLow, Value, false))
    return;
  // The other threshold is pushed along: Low 0.8 with High 0.5 moves High to 0.8.
  FThresholdLow = FGeo.Clamp(Value);
  FThresholdHigh = std::max(FThresholdHigh, FThresholdLow);
  // Only the main value is tested, and the overflow state is left as it was.
  FUnderFlow = FThresholdLow >= FValue;
  if (FUnderFlow)
    DoUnderFlowEvent();
  Paint();
}

void TMeter::SetThresholdHigh(double Value) {
  if (!acceptSetting("ThresholdHigh", FThresholdHigh, Value, false))
    return;
  FThresholdHigh = FGeo.Clamp(Value);
  FThresholdLow = std::min(FThresholdLow, FThresholdHigh);
  // Mirrors SetThresholdLow; the underflow state is left as it was.
  FOverFlow = FThresholdHigh <= FValue;
  if (FOverFlow)
    DoOverFlowEvent();
  Paint();
}

// All three event helpers do nothing when no handler is assigned.
void TMeter::DoOverFlowEvent() {
  if (OnOverFlow)
    OnOverFlow(this);
}

void TMeter::DoUnderFlowEvent() {
  if (OnUnderFlow)
    OnUnderFlow(this);
}

void TMeter::DoNormalRangeEvent() {
  if (OnNormalRange)
    OnNormalRange(this);
}

// ---- scale -------------------------------------------------------------------------------------

void TMeter::SetMeterLayout(TMeterLayout Value) {
  if (Value == FMeterLayout)
    return;
  FMeterLayout = Value;
  CalcMeterLayoutParams();
  // Must follow CalcMeterLayoutParams so the layout's new height query sees the new geometry.
  updateGeometry(); // a Qt layout asks heightForWidth again
  Paint();
}

void TMeter::SetMeterDecPlaces(int32_t Value) {
  // The comparison happens before clamping, so 10 while 4 is stored clamps back to 4 and still
  // repaints.
  if (Value == FMeterDecPlaces)
    return;
  FMeterDecPlaces = std::clamp<int32_t>(Value, 0, 4);
  Paint();
}

void TMeter::SetMeterNrTicks(int32_t Value) {
  if (Value == FMeterNrTicks)
    return;
  // For example, 1 becomes 2 and 30 becomes 21.
  FMeterNrTicks = std::clamp<int32_t>(Value, 2, 21);
  Paint();
}

void TMeter::SetMeterShortTicks(bool Value) { setAndPaint(FMeterShortTicks, Value); }
void TMeter::SetMeterScaleLine(bool Value) { setAndPaint(FMeterScaleLine, Value); }

void TMeter::SetScaleVisible(bool Value) {
  // There is no equality check here; every call repaints.
  FScaleVisible = Value;
  Paint();
}

void TMeter::SetScaleBkVisible(bool Value) {
  FScaleBkVisible = Value;
  Paint();
}

void TMeter::SetScaleBkWidth(double Value) {
  // std::clamp would pass a NaN through unchanged, so a NaN is mapped to 0 explicitly.
  FScaleBkWidth = std::isnan(Value) ? 0.0 : std::clamp(Value, 0.0, 100.0);
  Paint();
}

// A rim past the largest control either way leaves no dial: refused.
void TMeter::setRim(const char *Name, int32_t &Field, int32_t Value) {
  // The range check comes before the equality test, so an out-of-range value is refused even when
  // it matches nothing stored.
  CheckPixels(Name, Value, -MaxExtent, MaxExtent);
  if (Value == Field)
    return;
  Field = Value;
  CalcMeterLayoutParams();
  updateGeometry(); // a Qt layout asks heightForWidth again
  Paint();
}

void TMeter::SetRimTop(int32_t Value) { setRim("RimTop", FRimTop, Value); }
void TMeter::SetRimBottom(int32_t Value) { setRim("RimBottom", FRimBottom, Value); }
void TMeter::SetRimSide(int32_t Value) { setRim("RimSide", FRimSide, Value); }

// ---- look --------------------------------------------------------------------------------------

void TMeter::SetAnchorSize(int32_t Value) {
  CheckPixels("AnchorSize", Value, -MaxExtent, MaxExtent);
  setAndPaint(FAnchorSize, Value);
}
void TMeter::SetAnchorCovered(bool Value) { setAndPaint(FAnchorCovered, Value); }

// Both bitmaps are built in locals and assigned only after the load and the mask both succeed; on
// failure the previous pictures stay.
bool TMeter::loadAnchorImage() {
  try {
    TBitmap cover;
    cover.LoadFromFile(FAnchorImage);
    TBitmap mask;
    buildAnchorMask(cover, mask);
    FAnchorBmp.Assign(&cover);
    FAnchorMask.Assign(&mask);
    return true;
  } catch (const std::exception &) {
    return false;
  }
}

void TMeter::SetAnchorImage(const std::string &Value) {
  // A name that is not an existing plain file is cleared without any read.
  if (isPictureFile(Value)) {
    FAnchorImage = Value;
    if (!loadAnchorImage())
      FAnchorImage.clear();
  } else {
    FAnchorImage.clear();
  }
  Paint();
}

void TMeter::SetBackGroundImg(const std::string &Value) {
  if (isPictureFile(Value)) {
    FBackGroundImg = Value;
    // A picture that cannot be read reaches the caller, the name stored.
    FBackGround.LoadFromFile(Value);
  } else {
    FBackGroundImg.clear();
  }
  Paint();
}

void TMeter::SetBkgndFillMode(TBkgFill Value) {
  // BkgndFillMode and Caption have no equality check; each call repaints.
  FBkgndFillMode = Value;
  Paint();
}

void TMeter::SetCaption(const std::string &Value) {
  FCaption = Value;
  Paint();
}

void TMeter::SetColorBakG(TColor Value) { setAndPaint(FColorBakG, Value); }
void TMeter::SetColorCover(TColor Value) { setAndPaint(FColorCover, Value); }
void TMeter::SetColorScale(TColor Value) { setAndPaint(FColorScale, Value); }
void TMeter::SetColorSclBkLow(TColor Value) { setAndPaint(FColorSclBkLow, Value); }
void TMeter::SetColorSclBkNorm(TColor Value) { setAndPaint(FColorSclBkNorm, Value); }
void TMeter::SetColorSclBkHigh(TColor Value) { setAndPaint(FColorSclBkHigh, Value); }
void TMeter::SetFrameStyle(TFrameStyle Value) { setAndPaint(FFrameStyle, Value); }
void TMeter::SetLimWatchHighOn(bool Value) { setAndPaint(FLimWatchHighOn, Value); }
void TMeter::SetLimWatchLowOn(bool Value) { setAndPaint(FLimWatchLowOn, Value); }
void TMeter::SetLimWatchActColor(TColor Value) { setAndPaint(FLimWatchActColor, Value); }
void TMeter::SetLimWatchPsvColor(TColor Value) { setAndPaint(FLimWatchPsvColor, Value); }

void TMeter::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme)
    return;
  FColorScheme = Value;
  // Sets the frame's grey and white line colours for the new scheme.
  SchemeFrameColors(Value, FColGrayLine, FColWhiteLine);
  Paint();
}

void TMeter::SetFontCaption(const TFont *Value) {
  // Passing nullptr or the meter's own font copies nothing and only repaints.
  if (Value != nullptr && Value != &FFontCaption)
    FFontCaption.Assign(Value);
  Paint();
}

void TMeter::copyNeedleLayout(TNeedleLayout &Own, const TNeedleLayout *Value) {
  // Assign fires the layout's OnChange, which repaints.
  if (Value != nullptr && Value != &Own)
    Own.Assign(Value);
  else
    Paint();
}

void TMeter::SetNeedleLayout(const TNeedleLayout *Value) {
  copyNeedleLayout(*FNeedleLayout, Value);
}
void TMeter::SetNeedleLayoutSec(const TNeedleLayout *Value) {
  copyNeedleLayout(*FNeedleLayoutSec, Value);
}

// ---- mouse
// ---------------------------------------------------------------------------------------

void TMeter::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // OnMouseMove fires first; v starts at 0, so OnMouseMoveInMeter gets 0 for a point whose
  // conversion leaves v unwritten.
  TGraphicControl::MouseMove(Shift, X, Y);
  double v = 0;
  const bool within = ConvertPixelToValue(X, Y, v);
  if (OnMouseMoveInMeter)
    OnMouseMoveInMeter(this, within, Shift, v);
}

} // namespace zyr
