/*
 * Implements TNumLab, a read-only number display, and the DegreeString angle formatter its degree
 * formats use. Property setters go through setAndRepaint, which stores and repaints only on a
 * change. The shown text comes from valueText, which formats FLabValue by display type, then
 * finishedText, which swaps the decimal separator, adds a plus sign, lets OnBeforeDisplay rewrite
 * it and swaps in the overflow indicator when it is too wide; Paint and DisplayText both take that
 * path. Paint draws into an off-screen bitmap and copies it to the canvas, combined by AND when
 * Transparent is on.
 */
#include "widgets/ZYR_NumLab.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_zyrbase_draw.h"
#include "base/ZYR_stringl_numfmt.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_StyleColors.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_NumIO.h"

namespace zyr {

namespace {

const char *const kDegreeSign = "\xC2\xB0"; // the Latin-1 degree sign in UTF-8

// x rounded to Decimals decimals, halves upward.
double roundUp(double x, int32_t Decimals) {
  const double f = std::pow(10.0, Decimals);
  return std::floor(x * f + 0.5) / f;
}

// x, or the integer within 3e-12 of it.
double snap(double x) {
  const double r = std::round(x);
  return std::fabs(x - r) < 3e-12 ? r : x;
}

// The whole degrees of d, "-0" for a negative d above -1.
std::string wholeDegrees(double d) {
  const double t = std::trunc(d);
  return t == 0 && d < 0 ? std::string("-0") : strff(t, 1, 0);
}

// The last Count characters of the digits Full of a value. They stand for
// the value only when every dropped digit is 0 (or, for a negative value,
// the highest digit Top: "F", "1" or "7"; FirstTop for the first digit of a
// number whose top digit holds fewer bits, the "3" of 11 octal digits).
bool keepLastDigits(std::string &Full, int32_t Count, bool Negative, char Top, char FirstTop) {
  if (int32_t(Full.size()) <= Count)
    return true;
  const size_t drop = Full.size() - size_t(Count);
  for (size_t i = 0; i < drop; ++i) {
    const char expect = !Negative ? '0' : i == 0 ? FirstTop : Top;
    if (Full[i] != expect)
      return false;
  }
  Full.erase(0, drop);
  return true;
}

} // namespace

std::string DegreeString(int32_t Kind, int32_t Decimals, double x) {
  // Decimals outside 0..8 are clamped, so a Precision of 15 shows 8 decimals.
  const int32_t a = std::clamp<int32_t>(Decimals, 0, 8);
  if (Kind == 1) {
    // Rounding happens in minutes before the split, so a carry reaches the degrees: 12.99999 with
    // 2 decimals gives 780.00 minutes, then 13 degrees and 0.00 minutes.
    const double d = snap(roundUp(x * 60, a) / 60);
    return wholeDegrees(d) + kDegreeSign + " " +
           strff((std::fabs(d) - std::trunc(std::fabs(d))) * 60, a + 3, a) + "'";
  }
  if (Kind == 2) {
    const double d = snap(roundUp(x * 3600, a) / 3600);
    // l is the minutes of d, snapped so a value a hair below 30 truncates to 30 and not 29.
    const double l = snap((std::fabs(d) - std::trunc(std::fabs(d))) * 60);
    return wholeDegrees(d) + kDegreeSign + " " + strff(std::trunc(l), 2, 0) + "' " +
           strff((l - std::trunc(l)) * 60, a + 3, a) + "\"";
  }
  // Kind 0, and any Kind other than 1 or 2, gives plain degrees with a decimals.
  return strff(x, 1, a) + kDegreeSign;
}

// ---- TNumLab ----------------------------------------------------------------------

TNumLab::TNumLab(TComponent *AOwner) : TGraphicControl(AOwner) {
  EnableCanvas();
  SetBounds(Left(), Top(), 160, 28);
  SetSizeKind(skOneLine);
}

TNumLab::~TNumLab() = default;

// Unchanged values skip the repaint; a NaN never equals itself, so setting NaN always repaints.
template <typename T> void TNumLab::setAndRepaint(T &Field, const T &Value) {
  if (Field == Value)
    return;
  Field = Value;
  Repaint();
}

void TNumLab::SetAlignment(TAlignment Value) { setAndRepaint(FAlignment, Value); }
void TNumLab::SetColorLabBakG(TColor Value) { setAndRepaint(FColorLabBakG, Value); }
void TNumLab::SetColorLabText(TColor Value) { setAndRepaint(FColorLabText, Value); }
void TNumLab::SetColorOutBakG(TColor Value) { setAndRepaint(FColorOutBakG, Value); }
void TNumLab::SetColorOutText(TColor Value) { setAndRepaint(FColorOutText, Value); }
void TNumLab::SetComma(bool Value) { setAndRepaint(FComma, Value); }
void TNumLab::SetDisplayType(TDisplay Value) { setAndRepaint(FDisplayType, Value); }
void TNumLab::SetDTFormat(const std::string &Value) { setAndRepaint(FDtFormat, Value); }
void TNumLab::SetEmpty(bool Value) { setAndRepaint(FEmpty, Value); }
void TNumLab::SetForcePlusSign(bool Value) { setAndRepaint(FPlusSign, Value); }
void TNumLab::SetFrameStyle(TFrameStyle Value) { setAndRepaint(FFrameStyle, Value); }
void TNumLab::SetLabelWidth(int32_t Value) {
  CheckPixels("LabelWidth", Value, -MaxExtent, MaxExtent);
  setAndRepaint(FLabWidth, Value);
}
void TNumLab::SetLeftText(const std::string &Value) { setAndRepaint(FLeftText, Value); }
void TNumLab::SetLeftTextAlignment(TAlignment Value) { setAndRepaint(FLTAlignment, Value); }
void TNumLab::SetOverflowIndicator(const std::string &Value) {
  setAndRepaint(FOverFlowIndi, Value);
}
void TNumLab::SetRightText(const std::string &Value) { setAndRepaint(FRightText, Value); }
void TNumLab::SetRightTextAlignment(TAlignment Value) { setAndRepaint(FRTAlignment, Value); }
void TNumLab::SetStateText(const std::string &Value) { setAndRepaint(FStateText, Value); }
void TNumLab::SetValue(double Value) { setAndRepaint(FLabValue, Value); }

void TNumLab::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme)
    return;
  FColorScheme = Value;
  SchemeFrameColors(Value, FColGrayLine, FColWhiteLine);
  Repaint();
}

void TNumLab::SetLeftSpace(int32_t Value) {
  if (Value < 0)
    return;
  // Clamped to the width at the time of the call; a later widening does not restore a larger
  // value.
  setAndRepaint(FLeftSpace, std::min(Value, Width()));
}

void TNumLab::SetPrecision(int32_t Value) {
  if (Value < 0)
    return;
  setAndRepaint(FDecP, std::min<int32_t>(Value, 15));
}

void TNumLab::SetTransparent(bool Value) {
  if (Value == FTransParent)
    return;
  FTransParent = Value;
  // Switched on, the parent repaints below; switched off, the label covers it.
  if (Value)
    Invalidate();
  else
    Repaint();
}

void TNumLab::EnabledChanged() {
  // FEnabled caches Enabled for painting and is refreshed only by this notification.
  FEnabled = Enabled();
  Repaint();
}

void TNumLab::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // With LeftSpace 35 and LabelWidth 80, X up to 35 gives 0, 36..115 gives 1, 116 and beyond 2.
  FMouseAreaCode = X > FLeftSpace + FLabWidth ? 2 : X > FLeftSpace ? 1 : 0;
  TGraphicControl::MouseMove(Shift, X, Y);
}

// ---- the value as text ----------------------------------------------------------

std::string TNumLab::valueText() const {
  const double v = FLabValue;
  const int32_t P = FDecP;
  // -2^31..2^32-1 admits both signed and unsigned 32-bit values for the hexadecimal, binary and
  // octal formats.
  const bool in32 = v >= -2147483648.0 && v <= 4294967295.0; // false for NaN
  // dtInt has no range of its own; beyond 64 bits it has no digits to show.
  const bool in64 = v > -9223372036854775808.0 && v < 9223372036854775808.0;
  // Hexadecimal, binary and octal show the last n digits: none for n = 0.
  const bool noDigits = P == 0 && (FDisplayType == dtHex || FDisplayType == dtBin ||
                                   FDisplayType == dtOct);
  // In range with Precision 0 these formats show an empty box; out of range they fall through to
  // the overflow indicator.
  if (noDigits && in32)
    return std::string();
  // r is rounded only inside 64-bit range, else 0; each format that uses r checks its range first.
  const int64_t r = in64 ? Round(v) : 0;
  switch (FDisplayType) {
  case dtFloat:
    return Format("%*.*g", {1, P, v});
  case dtFixP:
    return Format("%*.*f", {1, P, v});
  case dtExp:
    return Format("%*.*e", {1, P, v});
  case dtHex: {
    if (!in32)
      return FOverFlowIndi;
    // Hexadecimal keeps at most 8 digits; 256 with Precision 2 gives "100", whose dropped '1'
    // makes it overflow.
    const int32_t n = std::min<int32_t>(P, 8);
    std::string s = Format("%*.*x", {1, n, r});
    return keepLastDigits(s, n, r < 0, 'F', 'F') ? s : FOverFlowIndi;
  }
  case dtZeroInt:
    // dtZeroInt takes signed 32-bit values only; Precision pads with zeros, so 42 with Precision 5
    // gives "00042".
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
      return FOverFlowIndi;
    return Format("%*.*d", {1, P, r});
  case dtInt:
    return in64 ? Format("%*.*d", {1, 0, r}) : FOverFlowIndi;
  case dtDateTime:
    return FormatDateTime(FDtFormat, v);
  case dtState:
    return FStateText;
  case dtBin: {
    if (!in32)
      return FOverFlowIndi;
    const int32_t n = std::min<int32_t>(P, 32);
    // The conversion to uint32_t gives a negative value its two's complement bits, so -2 is 31
    // ones and a 0; with Precision 4 the dropped ones pass and "1110" is shown.
    std::string s = BinDigitString(uint32_t(int64_t(r)), 32);
    return keepLastDigits(s, n, r < 0, '1', '1') ? s : FOverFlowIndi;
  }
  case dtOct: {
    if (!in32)
      return FOverFlowIndi;
    const int32_t n = std::min<int32_t>(P, 12);
    // 11 octal digits cover 32 bits, so -1 gives "37777777777" and Precision 3 keeps "777".
    std::string s = OctDigitString(uint32_t(int64_t(r)), 11);
    return keepLastDigits(s, n, r < 0, '7', '3') ? s : FOverFlowIndi;
  }
  case dtDeg:
  case dtDegMin:
  case dtDegMinSec:
  case dtEEng:
  case dtEEngNoDP: {
    // The degree kinds map to DegreeString's Kind by their offset from dtDeg, which relies on
    // dtDeg, dtDegMin and dtDegMinSec staying in that order.
    const std::string s = FDisplayType == dtEEng       ? SIPrefixStr(v, P)
                          : FDisplayType == dtEEngNoDP ? SIPrefixStr(v, -P)
                                                       : DegreeString(FDisplayType - dtDeg, P, v);
    return s.empty() ? FOverFlowIndi : s;
  }
  }
  return std::string();
}

std::string TNumLab::finishedText(TCanvas *Measure) {
  std::string s = valueText();
  // With Comma every '.' becomes ','; without it every ',' becomes '.'.
  if (FDisplayType != dtHex && FDisplayType != dtDateTime && FDisplayType != dtState &&
      FDisplayType != dtBin) {
    std::replace(s.begin(), s.end(), FComma ? '.' : ',', FComma ? ',' : '.');
    // The plus sign goes only before values above 0, not before 0 or NaN.
    if (FPlusSign && FLabValue > 0)
      s.insert(0, "+");
  }
  if (OnBeforeDisplay)
    OnBeforeDisplay(this, s);
  // The width test comes after OnBeforeDisplay so the event's text is what is measured; LabelWidth
  // 80 leaves 74 pixels, and dtState text is never replaced.
  if (FDisplayType != dtState && Measure->TextWidth(s) > FLabWidth - 6)
    s = FOverFlowIndi;
  return s;
}

std::string TNumLab::DisplayText() {
  if (FEmpty)
    return std::string();
  // A 1x1 bitmap gives a canvas with the label's font just for measuring.
  TBitmap measure(1, 1);
  measure.Canvas()->SetFont(Font());
  return finishedText(measure.Canvas());
}

// ---- painting ------------------------------------------------------------------------

void TNumLab::Paint() {
  TCanvas *screen = Canvas();
  if (screen == nullptr || !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  const int32_t W = Width(), H = Height();
  const int32_t LS = FLeftSpace, LW = FLabWidth;
  TBitmap bmp(W, H, PixelRatio());
  TCanvas *c = bmp.Canvas();
  c->SetFont(Font());
  const int32_t ty = (H - c->TextHeight("(8g]}\xC3\x9C\xC3\x84\xC2\xA7")) / 2;
  c->Brush()->SetStyle(bsSolid);
  // With Transparent the background is white, which the AND copy turns into the parent's own
  // pixels.
  c->Brush()->SetColor(FTransParent ? TColor(0xFFFFFF)
                                     : StyledColor(seClient, scWindow, FColorOutBakG));
  c->FillRect(TRect(0, 0, W, H));

  // The side texts; disabled ones embossed: white one pixel off, grey on
  // top; under a style once, one pixel off, in its disabled text colour.
  c->Brush()->SetStyle(bsClear);
  const bool styledFont = StyleElements().Contains(seFont) && StylesActive();
  const auto sideText = [&](int32_t x, int32_t whiteX, const std::string &text) {
    if (text.empty())
      return;
    if (FEnabled) {
      c->Font()->SetColor(StyledColor(seFont, scWindowText, FColorOutText));
    } else if (styledFont) {
      c->Font()->SetColor(DisabledStyleColor(this, scWindowText));
      c->TextOut(whiteX, ty + 1, text);
      return;
    } else {
      c->Font()->SetColor(0xFFFFFF);
      c->TextOut(whiteX, ty + 1, text);
      c->Font()->SetColor(0x808080);
    }
    c->TextOut(x, ty, text);
  };
  const int32_t lw = c->TextWidth(FLeftText);
  const int32_t lx = FLTAlignment == taLeftJustify    ? 7
                     : FLTAlignment == taRightJustify ? LS - lw - 5
                                                      : (LS - lw) / 2;
  sideText(lx, lx + 1, FLeftText);
  const int32_t rw = c->TextWidth(FRightText);
  const int32_t rx = FRTAlignment == taLeftJustify    ? LS + LW + 7
                     : FRTAlignment == taRightJustify ? W - rw - 6
                                                      : (W - (LS + LW + rw)) / 2 + LS + LW + 1;
  // For right-justified right text the offset copy goes one pixel left instead of right, staying
  // within the 6-pixel right margin.
  sideText(rx, FRTAlignment == taRightJustify ? W - rw - 7 : rx + 1, FRightText);

  const TColor labBG = StyledColor(seClient, scBase, FColorLabBakG);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(labBG);
  // Under a style the frame takes its 3-D edge colours.
  const bool styledClient = StyleElements().Contains(seClient) && StylesActive();
  const auto edge = [&](TColor System, TColor Own) {
    return styledClient ? StyleSystemColor(this, System) : Own;
  };
  DrawFrame(c, FFrameStyle, LS + 1, 0, LS + LW, H - 2, edge(cl3DLight, 0xFFFFFF),
            edge(clBtnHighlight, 0xC0C0C0), edge(clBtnShadow, 0x808080),
            edge(cl3DDkShadow, 0x000000), 0x000000);
  if (!FEmpty) {
    // The text is measured on the bitmap's canvas, which holds the label's font, as in
    // DisplayText.
    const std::string text = finishedText(c);
    // Disabled under a style: its dimmed text, which reads on its box.
    c->Font()->SetColor(FEnabled      ? StyledColor(seFont, scText, FColorLabText)
                        : styledFont ? DisabledStyleColor(this, scText)
                                     : TColor(clBtnShadow));
    const int32_t tw = c->TextWidth(text);
    const int32_t x = FAlignment == taLeftJustify    ? LS + 4
                      : FAlignment == taRightJustify ? LS + LW - tw - 2
                                                     : LS + (LW - tw) / 2 + 2;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(labBG);
    c->TextRect(TRect(LS + 3, 2, LS + LW - 1, H - 3), x, ty, text);
  }

  if (FTransParent) {
    // The box's inside is laid down first so that the AND leaves it opaque.
    screen->Brush()->SetStyle(bsSolid);
    screen->Brush()->SetColor(ColorToRGB(FColorLabText) != 0 ? TColor(0xFFFFFF) : FColorLabBakG);
    screen->FillRect(TRect(LS + 2, 2, LS + LW, H - 2));
    screen->SetCopyMode(cmSrcAnd);
  } else {
    screen->SetCopyMode(cmSrcCopy);
  }
  screen->Draw(0, 0, &bmp);
  // The screen's copy mode is set back after an AND copy so other drawing on it copies normally.
  screen->SetCopyMode(cmSrcCopy);
}

// ---- copying ---------------------------------------------------------------------------

void TNumLab::Assign(const TPersistent *Source) {
  // A source that is not a TNumLab goes to the base class; otherwise fields are copied directly,
  // bypassing the setters' clamping and checks, with one repaint at the end.
  const auto *s = dynamic_cast<const TNumLab *>(Source);
  if (s == nullptr) {
    TGraphicControl::Assign(Source);
    return;
  }
  FLeftSpace = s->FLeftSpace;
  FEmpty = s->FEmpty;
  FLabWidth = s->FLabWidth;
  FDecP = s->FDecP;
  FLeftText = s->FLeftText;
  FRightText = s->FRightText;
  FFrameStyle = s->FFrameStyle;
  FAlignment = s->FAlignment;
  FLTAlignment = s->FLTAlignment;
  FRTAlignment = s->FRTAlignment;
  FOverFlowIndi = s->FOverFlowIndi;
  FLabValue = s->FLabValue;
  FStateText = s->FStateText;
  FTransParent = s->FTransParent;
  FColorLabBakG = s->FColorLabBakG;
  FColorLabText = s->FColorLabText;
  FColorOutBakG = s->FColorOutBakG;
  FColorOutText = s->FColorOutText;
  FColBlackLine = s->FColBlackLine;
  FColGrayLine = s->FColGrayLine;
  FColWhiteLine = s->FColWhiteLine;
  FColorScheme = s->FColorScheme;
  FDisplayType = s->FDisplayType;
  Repaint();
}

void TNumLab::AssignTo(TPersistent *Dest) const {
  // Another TNumLab takes the copy through its own Assign; any other destination goes to the base
  // class.
  if (auto *d = dynamic_cast<TNumLab *>(Dest))
    d->Assign(this);
  else
    TGraphicControl::AssignTo(Dest);
}

} // namespace zyr
