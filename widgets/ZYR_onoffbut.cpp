/*
 * An on/off switch control that draws one of four glyphs, chosen by its state and enabled flag,
 * with up to four texts around it. Every glyph set is cut from a 2 x 2 sheet by ExtractGlyphs into
 * FButImg: a style's picture resource, or for oobsUser the cut kept in FUserImg. A state change
 * from SetOnOff or a counting mouse press reaches the buttons of the same group on the same parent
 * through UpdateExclusive and ButtonPressed; those that are on switch off, and all of them take
 * the sender's AllowAllOff. Paint builds an off-screen picture and a black-and-white mask (FMask).
 * In transparent mode it ANDs the mask onto the screen and then ORs the picture over it.
 */
#include "widgets/ZYR_onoffbut.h"

#include <algorithm>

#include "base/ZYR_zyrbase_draw.h"
#include "platform/ZYP_Resources.h"

namespace zyr {

// Indexed by TOnOffButStyle: 24 names for 24 values. Entry 0 is never read, because LoadGlyphs
// returns before the resource load for oobsUser. SetButtonStyle rejects values above oobsUser5,
// which keeps the index in range.
const char *const OnOffButResNames[24] = {
    "",           "CHECKBOX",   "RADIOBUT",   "SLIDETOPBOT", "SLIDELFTRGT", "COLSLIDETB",
    "COLSLIDELR", "LEDREDGREEN", "ARROWTR",   "ARROWUD",     "ARROWLR",     "TRAFFICLGT",
    "BEVELEDLED", "SMILEYS",    "SMILEYRG",   "BULB",        "BUTLAMP",     "HDLEFT",
    "HDRIGHT",    "USER1",      "USER2",      "USER3",       "USER4",       "USER5"};

namespace {

// The text whose height sets the line height of the texts.
const char *const kHeightSample = "(8g]}\xC3\x9C\xC3\x84\xC2\xA7";

// Pixel (x, y) of a 32-bit bitmap as $00BBGGRR (rows hold B, G, R, A).
TColor pixelAt(const uint8_t *Row, int32_t X) {
  const uint8_t *p = Row + 4 * X;
  // The alpha byte is ignored, so a pixel matches OnOffButKeyColor whatever its alpha. For
  // example, bytes B=$10, G=$20, R=$30 give $102030.
  return RGB(p[2], p[1], p[0]);
}

void setPixelAt(uint8_t *Row, int32_t X, TColor C) {
  uint8_t *p = Row + 4 * X;
  p[0] = GetBValue(C);
  p[1] = GetGValue(C);
  p[2] = GetRValue(C);
  // Written pixels are always fully opaque.
  p[3] = 0xFF;
}

} // namespace

// ---- construction ----------------------------------------------------------------------

TOnOffBut::TOnOffBut(TComponent *AOwner) : TGraphicControl(AOwner) {
  EnableCanvas();
  for (int on = 0; on < 2; ++on)
    for (int en = 0; en < 2; ++en) {
      FButImg[on][en] = std::make_unique<TBitmap>();
      // Blank 20 x 20 user glyphs keep the user glyph size non-zero before SetUserGlyph is ever
      // called.
      FUserImg[on][en] = std::make_unique<TBitmap>(20, 20);
    }
  FMask = std::make_unique<TBitmap>();
  // The user glyphs until the program sets its own: a cross for off, a
  // circle for on; the disabled ones stay blank.
  TCanvas *off = FUserImg[0][1]->Canvas();
  off->MoveTo(0, 0);
  off->LineTo(20, 20);
  off->MoveTo(0, 20);
  off->LineTo(20, 0);
  FUserImg[1][1]->Canvas()->Ellipse(5, 5, 15, 15);
  // Loads the default style's resource, so a missing resource makes the constructor throw.
  LoadGlyphs();
  SetBounds(Left(), Top(), 100, 50);
  SetSizeKind(skOneLine);
}

TOnOffBut::~TOnOffBut() = default;

// ---- glyphs ----------------------------------------------------------------------------

void TOnOffBut::ExtractGlyphs(TBitmap &Sheet, std::unique_ptr<TBitmap> (&Dest)[2][2],
                              int32_t &GlyphWidth, int32_t &GlyphHeight) {
  // Integer halves: a 41 x 21 sheet gives 20 x 10 glyphs, and the last column and row are dropped.
  const int32_t gw = Sheet.Width() / 2, gh = Sheet.Height() / 2;
  // Quadrants: on/enabled top left, off/enabled top right, on/disabled
  // bottom left, off/disabled bottom right.
  for (int on = 0; on < 2; ++on)
    for (int en = 0; en < 2; ++en) {
      TBitmap &g = *Dest[on][en];
      // 32-bit, so Paint can read every glyph row through pixelAt at 4 bytes per pixel.
      g.SetPixelFormat(pf32bit);
      g.SetSize(gw, gh);
      // On glyphs come from the left column, enabled ones from the top row. For example, on=0,
      // en=0 (off, disabled) starts at (gw, gh), the bottom right quadrant.
      const int32_t x = on ? 0 : gw, y = en ? 0 : gh;
      g.Canvas()->SetCopyMode(cmSrcCopy);
      g.Canvas()->CopyRect(TRect(0, 0, gw, gh), Sheet.Canvas(), TRect(x, y, x + gw, y + gh));
      g.Canvas()->EndPaint();
    }
  GlyphWidth = gw;
  GlyphHeight = gh;
}

void TOnOffBut::LoadGlyphs() {
  if (FButStyle == oobsUser) {
    for (int on = 0; on < 2; ++on)
      for (int en = 0; en < 2; ++en) {
        // User glyphs are copied, not moved, so FUserImg keeps them for later style switches.
        FButImg[on][en]->Assign(FUserImg[on][en].get());
        FButImg[on][en]->SetPixelFormat(pf32bit);
      }
    // The size comes from the on/enabled glyph. ExtractGlyphs and the constructor give all four
    // the same size.
    FGlyphWidth = FUserImg[1][1]->Width();
    FGlyphHeight = FUserImg[1][1]->Height();
    return;
  }
  TBitmap sheet;
  // A missing resource throws here, before ExtractGlyphs touches FButImg, so the current glyphs
  // stay intact.
  sheet.LoadFromResourceName(OnOffButResNames[FButStyle]);
  ExtractGlyphs(sheet, FButImg, FGlyphWidth, FGlyphHeight);
}

void TOnOffBut::SetUserGlyph(TBitmap *Img) {
  if (Img == nullptr)
    return;
  // At least 2 x 2, so each quadrant is at least 1 x 1 pixel.
  if (Img->Width() < 2 || Img->Height() < 2)
    throw EInvalidGraphic("Glyph picture smaller than 2 x 2 pixels");
  int32_t gw = 0, gh = 0;
  // FUserImg is always updated. The glyphs only show now if the style is oobsUser; otherwise they
  // wait until SetButtonStyle(oobsUser).
  ExtractGlyphs(*Img, FUserImg, gw, gh);
  if (FButStyle == oobsUser) {
    LoadGlyphs();
    if (FAutoCenter)
      AdjustAutoCenter();
  }
  Invalidate();
}

void TOnOffBut::LoadUserGlyph(const std::string &FName) {
  TBitmap picture;
  // If loading throws, SetUserGlyph is never reached.
  picture.LoadFromFile(FName);
  SetUserGlyph(&picture);
}

// ---- state and groups ------------------------------------------------------------------

void TOnOffBut::SetOnOff(bool Value) {
  // Ignores a repeated value, and ignores switching off a grouped button whose AllowAllOff is
  // false.
  if (Value == FOnOff || (FGroupIndex != 0 && !FAllowAllOff && !Value))
    return;
  FOnOff = Value;
  Repaint();
  // Only switching on tells the group; switching off leaves the others alone.
  if (FOnOff)
    UpdateExclusive();
}

void TOnOffBut::UpdateExclusive() {
  if (FGroupIndex == 0 || Parent() == nullptr)
    return;
  TWinControl *p = Parent();
  // Walks every control of the parent, this one included; ButtonPressed skips the sender itself.
  for (int32_t i = 0; i < p->ControlCount(); ++i)
    if (auto *b = dynamic_cast<TOnOffBut *>(p->Controls(i)))
      b->ButtonPressed(FGroupIndex, this);
}

void TOnOffBut::ButtonPressed(int32_t GroupIndex, TOnOffBut *Sender) {
  // A receiver with a negative index ignores the call, so buttons sharing a negative index do not
  // exclude each other.
  if (GroupIndex != FGroupIndex || FGroupIndex < 0 || Sender == this)
    return;
  // The receiver only goes off when the sender is on. Calls from SetGroupIndex or SetAllowAllOff
  // on a button that is off just pass on AllowAllOff.
  if (Sender->FOnOff && FOnOff) {
    FOnOff = false;
    Repaint();
  }
  // Set directly, not through SetAllowAllOff, so the receiver does not broadcast again.
  FAllowAllOff = Sender->FAllowAllOff;
}

void TOnOffBut::SetGroupIndex(int32_t Value) {
  if (Value == FGroupIndex)
    return;
  FGroupIndex = Value;
  // Joining a group while on switches off the members of the new group that are on, and they all
  // take this button's AllowAllOff.
  UpdateExclusive();
}

void TOnOffBut::SetAllowAllOff(bool Value) {
  if (Value == FAllowAllOff)
    return;
  FAllowAllOff = Value;
  // Spreads the new value to the whole group. If this button is on, the members that are on also
  // go off.
  UpdateExclusive();
}

// ---- settings ---------------------------------------------------------------------------

template <typename T> void TOnOffBut::setAndInvalidate(T &Field, const T &Value) {
  if (Field == Value)
    return;
  Field = Value;
  Invalidate();
}

template <typename T> void TOnOffBut::setAndRepaint(T &Field, const T &Value) {
  if (Field == Value)
    return;
  Field = Value;
  Repaint();
}

void TOnOffBut::refresh() {
  if (FTransParent)
    Invalidate();
  else
    Repaint();
}

void TOnOffBut::SetButtonStyle(TOnOffButStyle Value) {
  if (Value == FButStyle || Value > oobsUser5)
    return;
  const TOnOffButStyle old = FButStyle;
  FButStyle = Value;
  // On failure the old style is restored. Because the glyphs were left untouched, style and glyphs
  // still match.
  try {
    LoadGlyphs();
  } catch (...) {
    FButStyle = old;
    throw;
  }
  // Styles can have different glyph sizes, so the glyph is centred again.
  if (FAutoCenter)
    AdjustAutoCenter();
  Invalidate();
}

void TOnOffBut::SetMode(TOOButMode Value) {
  FMode = Value;
  // Goes through SetOnOff, so a grouped button that is on with AllowAllOff false stays on even in
  // speed mode.
  if (Value == oobmSpeedBut)
    SetOnOff(false);
  Invalidate();
}

// Only mouseCounts reads this, so nothing is redrawn.
void TOnOffBut::SetMouseAction(TOOButMouseAction Value) { FMouseAction = Value; }

void TOnOffBut::SetAutoCenter(bool Value) {
  if (Value == FAutoCenter)
    return;
  FAutoCenter = Value;
  // Turning AutoCenter off keeps the last centred spaces.
  if (Value)
    AdjustAutoCenter();
  refresh();
}

void TOnOffBut::SetLeftSpace(int32_t Value) {
  if (Value == FLeftSpace || Value < 0)
    return;
  // With AutoCenter on, Value is discarded and both spaces are recomputed from the size.
  if (FAutoCenter)
    AdjustAutoCenter();
  else
    FLeftSpace = std::min(Value, Width());
  Invalidate();
}

void TOnOffBut::SetTopSpace(int32_t Value) {
  if (Value == FTopSpace || Value < 0)
    return;
  if (FAutoCenter)
    AdjustAutoCenter();
  else
    FTopSpace = std::min(Value, Height());
  Invalidate();
}

void TOnOffBut::AdjustAutoCenter() {
  // Can be negative when the glyph is larger than the control: width 30 and glyph 41 give (30 -
  // 41) / 2 = -5. Paint skips pixels outside the control.
  FLeftSpace = (Width() - FGlyphWidth) / 2;
  FTopSpace = (Height() - FGlyphHeight) / 2;
}

void TOnOffBut::SetLeftText(const std::string &Value) { setAndInvalidate(FLeftText, Value); }
void TOnOffBut::SetTopText(const std::string &Value) { setAndInvalidate(FTopText, Value); }
void TOnOffBut::SetBottomText(const std::string &Value) { setAndInvalidate(FBottomText, Value); }
void TOnOffBut::SetRightText(const std::string &Value) { setAndInvalidate(FRightText, Value); }
void TOnOffBut::SetLeftTextAlignment(TAlignment Value) { setAndInvalidate(FLTAlignment, Value); }
void TOnOffBut::SetTopTextAlignment(TAlignment Value) { setAndInvalidate(FTTAlignment, Value); }
void TOnOffBut::SetBottomTextAlignment(TAlignment Value) {
  setAndInvalidate(FBTAlignment, Value);
}
void TOnOffBut::SetRightTextAlignment(TAlignment Value) { setAndInvalidate(FRTAlignment, Value); }
void TOnOffBut::SetColorBackgnd(TColor Value) { setAndRepaint(FColorBakG, Value); }
void TOnOffBut::SetColorText(TColor Value) { setAndRepaint(FColorTxt, Value); }
void TOnOffBut::SetFrameStyle(TFrameStyle Value) { setAndRepaint(FFrameStyle, Value); }

void TOnOffBut::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme)
    return;
  FColorScheme = Value;
  SchemeFrameColors(Value, FColGrayLine, FColWhiteLine);
  Invalidate();
}

void TOnOffBut::SetTransparent(bool Value) {
  FTransParent = Value;
  Invalidate();
}

void TOnOffBut::EnabledChanged() {
  // Cached because Paint uses it as the second index of FButImg and to choose the engraved text
  // style.
  FEnabled = Enabled();
  Invalidate();
}

void TOnOffBut::Resize() {
  // The spaces are recentred before the base class's resize handling runs.
  ProcessResize();
  TGraphicControl::Resize();
}

void TOnOffBut::ProcessResize() {
  // Any parent counts, a plain Qt widget too.
  if (!HandleAllocated() || !FAutoCenter)
    return;
  AdjustAutoCenter();
  refresh();
}

// ---- mouse -------------------------------------------------------------------------------

void TOnOffBut::Click() {}

bool TOnOffBut::mouseCounts(TMouseButton Button, int32_t X, int32_t Y) const {
  // Only the left button counts.
  if (Button != mbLeft || FMouseAction == oomaNone)
    return false;
  if (FMouseAction == oomaPlain)
    return true;
  // Strict bounds: with LeftSpace 30 and glyph width 40, X from 31 to 69 counts.
  return X > FLeftSpace && X < FLeftSpace + FGlyphWidth && Y > FTopSpace &&
         Y < FTopSpace + FGlyphHeight;
}

void TOnOffBut::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  // Cleared on every press, so only a press that switched the state marks a release to come.
  FPressed = false;
  // A button locked on in its group ignores presses entirely.
  if (!mouseCounts(Button, X, Y) || lockedOn())
    return;
  FPressed = true;
  // Toggled directly rather than through SetOnOff; lockedOn has already ruled out the case
  // SetOnOff would refuse.
  FOnOff = !FOnOff;
  Repaint();
  if (FOnOff)
    UpdateExclusive();
}

void TOnOffBut::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // Judged at the release position, not the press position.
  const bool counts = mouseCounts(Button, X, Y);
  // A speed button goes off when the press that switched it on ends, also
  // when the mouse left the glyph meanwhile (else it would stay on).
  const bool pressEnds = Button == mbLeft && FPressed;
  if (Button == mbLeft)
    FPressed = false;
  // In normal mode a release never changes the state.
  if (FMode == oobmSpeedBut && (counts || pressEnds) && FOnOff) {
    FOnOff = false;
    Repaint();
  }
  // Depends only on the release, so it fires even when the press did not switch the state.
  if (counts && OnClick)
    OnClick(this);
}

// ---- painting ------------------------------------------------------------------------------

void TOnOffBut::Paint() {
  TCanvas *screen = Canvas();
  // Hidden controls are only drawn at design time.
  if (screen == nullptr || !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  const int32_t W = Width(), H = Height();
  if (W <= 0 || H <= 0)
    return;
  const int32_t L = FLeftSpace, T = FTopSpace, gw = FGlyphWidth, gh = FGlyphHeight;
  // Black when transparent: ORing black onto the masked screen leaves the parent's pixels
  // unchanged.
  const TColor back =
      FTransParent ? TColor(0x000000) : ColorToRGB(StyledColor(seClient, scWindow, FColorBakG));

  // Both at the control's pixel ratio: the texts and the frame drawn at
  // the screen's resolution.
  const double ratio = PixelRatio();
  TBitmap bmp;
  bmp.SetPixelRatio(ratio);
  bmp.SetSize(W, H);
  bmp.SetPixelFormat(pf32bit);
  TCanvas *c = bmp.Canvas();
  c->SetFont(Font());
  // FMask is reused and resized on every paint.
  FMask->SetPixelFormat(pf32bit);
  FMask->SetPixelRatio(ratio);
  FMask->SetSize(W, H);
  TCanvas *m = FMask->Canvas();
  m->SetFont(Font());
  m->Brush()->SetStyle(bsSolid);
  m->Brush()->SetColor(0xFFFFFF);
  // An all-white mask starts out keeping every pixel of the parent.
  m->FillRect(TRect(0, 0, W, H));
  m->Font()->SetColor(0x000000);
  // One line height for all four texts, measured on a sample with tall and deep characters.
  const int32_t h = c->TextHeight(kHeightSample);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(back);
  c->FillRect(TRect(0, 0, W, H));

  // Texts: into the picture and, in black, into the mask; disabled ones
  // engraved (white one pixel off, grey on top).
  c->Brush()->SetStyle(bsClear);
  m->Brush()->SetStyle(bsClear);
  // Disabled text goes to the mask twice, at both offsets, so the white shadow is opaque too.
  const auto text = [&](int32_t x, int32_t y, const std::string &s) {
    if (s.empty())
      return;
    if (FEnabled) {
      c->Font()->SetColor(StyledColor(seFont, scWindowText, FColorTxt));
    } else {
      c->Font()->SetColor(0xFFFFFF);
      c->TextOut(x + 1, y + 1, s);
      m->TextOut(x + 1, y + 1, s);
      c->Font()->SetColor(0x808080);
    }
    c->TextOut(x, y, s);
    m->TextOut(x, y, s);
  };
  const auto across = [&](TAlignment a, int32_t tw) {
    // Top and bottom texts use a 4 pixel margin at the edges, or are centred over the glyph: L=30,
    // gw=40, tw=20 gives x=40.
    return a == taLeftJustify ? 4 : a == taRightJustify ? W - tw - 4 : L + (gw - tw) / 2;
  };
  // Centres the text line on the glyph: T=10, gh=30, h=16 gives y=17.
  const int32_t sideY = T + (gh - h) / 2;
  if (!FLeftText.empty()) {
    const int32_t tw = c->TextWidth(FLeftText);
    // Right-justified left text ends 3 pixels before the glyph; centred left text sits in the span
    // 0..L.
    text(FLTAlignment == taLeftJustify    ? 4
         : FLTAlignment == taRightJustify ? L - tw - 3
                                          : (L - tw) / 2,
         sideY, FLeftText);
  }
  if (!FRightText.empty()) {
    const int32_t tw = c->TextWidth(FRightText);
    // Left-justified right text starts 4 pixels past the glyph; centred right text sits in the
    // span from L+gw to W.
    text(FRTAlignment == taLeftJustify    ? L + gw + 4
         : FRTAlignment == taRightJustify ? W - tw - 4
                                          : (W - tw - L - gw) / 2 + L + gw + 1,
         sideY, FRightText);
  }
  if (!FTopText.empty())
    text(across(FTTAlignment, c->TextWidth(FTopText)), T - h - 4, FTopText);
  if (!FBottomText.empty())
    text(across(FBTAlignment, c->TextWidth(FBottomText)), T + gh + 4, FBottomText);

  // The glyph: key-colour pixels become the background and stay white in
  // the mask, all others are black in the mask.
  m->Brush()->SetStyle(bsSolid);
  // The brush is still white, so this clears any text in the mask's glyph area; the loop then
  // blackens only non-key pixels.
  m->FillRect(TRect(L + 1, T + 1, L + 1 + gw, T + 1 + gh));
  c->EndPaint();
  m->EndPaint();
  // The bools index as 0 or 1.
  TBitmap *glyph = FButImg[FOnOff][FEnabled].get();
  glyph->Canvas()->EndPaint();
  // Bounded by the bitmap too, in case it is smaller than the recorded glyph size.
  for (int32_t y = 0; y < std::min(gh, glyph->Height()); ++y) {
    const int32_t ty = T + 1 + y;
    // Rows outside the control, from negative spaces or a large glyph, are skipped.
    if (ty < 0 || ty >= H)
      continue;
    const uint8_t *src = glyph->ScanLine(y);
    if (ratio != 1) {
      // The glyph's pixels as whole blocks of device pixels.
      for (int32_t x = 0; x < std::min(gw, glyph->Width()); ++x) {
        const int32_t tx = L + 1 + x;
        if (tx < 0 || tx >= W)
          continue;
        const TColor p = pixelAt(src, x);
        c->SetPixels(tx, ty, p == OnOffButKeyColor ? back : p);
        if (p != OnOffButKeyColor)
          m->SetPixels(tx, ty, 0x000000);
      }
      continue;
    }
    // At ratio 1, logical and device pixels coincide, so rows are written directly.
    uint8_t *dst = bmp.ScanLine(ty);
    uint8_t *mask = FMask->ScanLine(ty);
    for (int32_t x = 0; x < std::min(gw, glyph->Width()); ++x) {
      const int32_t tx = L + 1 + x;
      if (tx < 0 || tx >= W)
        continue;
      const TColor p = pixelAt(src, x);
      if (p == OnOffButKeyColor) {
        setPixelAt(dst, tx, back);
      } else {
        setPixelAt(dst, tx, p);
        setPixelAt(mask, tx, 0x000000);
      }
    }
  }

  // Drawn after the glyph, so the frame lies over it; the mask's frame is black and stays opaque.
  DrawFrame(c, FFrameStyle, 0, 0, W - 1, H - 1, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000,
            0x000000);
  DrawFrame(m, FFrameStyle, 0, 0, W - 1, H - 1, 0x000000, 0x000000, 0x000000, 0x000000,
            0x000000);

  if (FTransParent) {
    // White in the mask keeps the parent's pixels; the picture is black there.
    screen->SetCopyMode(cmSrcAnd);
    screen->Draw(0, 0, FMask.get());
    screen->SetCopyMode(cmSrcPaint);
    screen->Draw(0, 0, &bmp);
  } else {
    screen->SetCopyMode(cmSrcCopy);
    screen->Draw(0, 0, &bmp);
  }
  // Left in plain copy mode for later drawing on the same canvas.
  screen->SetCopyMode(cmSrcCopy);
}

// ---- copying ---------------------------------------------------------------------------

void TOnOffBut::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TOnOffBut *>(Source);
  // Sources of any other type go to the base class.
  if (s == nullptr) {
    TGraphicControl::Assign(Source);
    return;
  }
  FLeftSpace = s->FLeftSpace;
  FTopSpace = s->FTopSpace;
  FAutoCenter = s->FAutoCenter;
  FLeftText = s->FLeftText;
  FTopText = s->FTopText;
  FBottomText = s->FBottomText;
  FRightText = s->FRightText;
  FLTAlignment = s->FLTAlignment;
  FTTAlignment = s->FTTAlignment;
  FBTAlignment = s->FBTAlignment;
  FRTAlignment = s->FRTAlignment;
  FFrameStyle = s->FFrameStyle;
  FColorBakG = s->FColorBakG;
  FColorScheme = s->FColorScheme;
  FColBlackLine = s->FColBlackLine;
  FColGrayLine = s->FColGrayLine;
  FColWhiteLine = s->FColWhiteLine;
  // Set directly: no group notification and no AllowAllOff check.
  FOnOff = s->FOnOff;
  for (int on = 0; on < 2; ++on)
    for (int en = 0; en < 2; ++en) {
      FButImg[on][en]->Assign(s->FButImg[on][en].get());
      FUserImg[on][en]->Assign(s->FUserImg[on][en].get());
    }
  FButStyle = s->FButStyle;
  FMouseAction = s->FMouseAction;
  FColorTxt = s->FColorTxt;
  // Copied with the glyphs; the spaces are copied rather than recentred.
  FGlyphWidth = s->FGlyphWidth;
  FGlyphHeight = s->FGlyphHeight;
  FTransParent = s->FTransParent;
  SetEnabled(s->Enabled());
  // Set explicitly from the resulting state after SetEnabled.
  FEnabled = Enabled();
  Invalidate();
}

void TOnOffBut::AssignTo(TPersistent *Dest) const {
  // Lets a TOnOffBut destination copy through its own Assign.
  if (auto *d = dynamic_cast<TOnOffBut *>(Dest))
    d->Assign(this);
  else
    TGraphicControl::AssignTo(Dest);
}

} // namespace zyr
