/*
 * Draws the owned connection table as a structure diagram. Paint renders into an off-screen bitmap
 * in order: the background, a frame chosen by FrameStyle, then one of three things. These are a
 * message for an empty structure, the raw coordinates, or the structure scaled and centred by
 * fitStructure; the bitmap is then copied to the control. DrawMolRaw draws all bonds through
 * DrawConnections, whose ends are cut back around the labels that labelLength predicts, and then
 * draws the labels through DispElemSymb, whose text ConstructElemSymb builds. The scale and
 * offsets of the last drawing stay in FTransForm for MouseMove, and setters and structure changes
 * redraw through drawNow, which FSuppressPaint blocks.
 */
#include "chem/ZYR_ChemGrph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/ZYR_zyrbase_draw.h"
#include "chem/ZYR_CData.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Writing a colour through this mask never reaches bits 28-31; bits 26 and 27 belong to neither
// mask.
constexpr uint32_t kColorBits = 0x03FFFFFFu; // bits 0-25: the atom's colour
constexpr uint32_t kVisBits = 0x70000000u;   // bits 28-30: bold, inverted, italic
// Bit 31: when set, DispElemSymb draws the symbol in FMolColor instead of the stored colour.
constexpr uint32_t kNoOwnColor = 0x80000000u;

struct TScreenPt {
  int32_t X, Y;
};

// Axis 1 is x and axis 2 is y; e.g. x 2.5 with Scale 20 and XOff 150 lands on pixel 200.
TScreenPt toScreen(const TCTab &T, int32_t AtIx, double Scale, double XOff, double YOff) {
  return {int32_t(Round(T.AtCoords(AtIx, 1) * Scale + XOff)),
          int32_t(Round(T.AtCoords(AtIx, 2) * Scale + YOff))};
}

// Moves the end P of the line P-Q to where the line leaves the box of half
// width HW and half height HH centred on P (no box when HW is 0).
void cutAtLabel(TScreenPt &P, const TScreenPt &Q, int32_t HW, int32_t HH) {
  if (HW <= 0)
    return;
  const int32_t dx = Q.X - P.X, dy = Q.Y - P.Y;
  // Axis-parallel lines move by a plain half width or half height, avoiding the division below;
  // coincident points fall into this branch and move HW to the left.
  if (dy == 0) {
    P.X += dx > 0 ? HW : -HW;
  } else if (dx == 0) {
    P.Y += dy > 0 ? HH : -HH;
  } else {
    // t is where the line first crosses a box edge: HW 16, HH 8, dx 40 and dy 40 give min(0.4,
    // 0.2) = 0.2, moving P by (8, 8).
    const double t = std::min(double(HW) / std::abs(dx), double(HH) / std::abs(dy));
    P.X += int32_t(Round(t * dx));
    P.Y += int32_t(Round(t * dy));
  }
}

void line(TCanvas *C, TScreenPt A, TScreenPt B, int32_t OX, int32_t OY) {
  C->MoveTo(A.X + OX, A.Y + OY);
  C->LineTo(B.X + OX, B.Y + OY);
}

} // namespace

TChemGraph::TChemGraph(TComponent *AOwner)
    : TGraphicControl(AOwner), FStructure(std::make_unique<TCTab>(nullptr)) {
  EnableCanvas();
  SetBounds(Left(), Top(), 300, 200);
  SetSizeKind(skDrawing);
  Font()->SetName("Courier New");
  Font()->SetPitch(fpFixed); // any installed monospaced font stands in
  Font()->SetSize(14);
  Font()->SetStyle({});
  // Every change the structure reports repaints through drawNow.
  FStructure->OnChange = [this](TObject *Sender) { structureChanged(Sender); };
  // FSuppressPaint starts true, so nothing above draws; drawing is enabled only once the structure
  // and its hook exist.
  FSuppressPaint = false;
}

TChemGraph::~TChemGraph() {
  // Drawing is blocked and the hook cleared before FStructure, a member, is destroyed after this
  // body, so no change report reaches the control during teardown.
  FSuppressPaint = true;
  FStructure->OnChange = nullptr;
}

std::string TChemGraph::ClassName() const { return "TChemGraph"; }

void TChemGraph::structureChanged(TObject *) { drawNow(); }

void TChemGraph::drawNow() {
  if (!FSuppressPaint)
    Repaint();
}

// ---- properties ------------------------------------------------------------

namespace {
// Returns true only for a changed value, so setters redraw only on real changes.
template <typename T> bool store(T &Field, T Value) {
  if (Field == Value)
    return false;
  Field = Value;
  return true;
}
} // namespace

void TChemGraph::SetColorBkg(TColor Value) {
  if (store(FColorBakG, Value))
    drawNow();
}

void TChemGraph::SetColorStructure(TColor Value) {
  if (store(FMolColor, Value))
    drawNow();
}

void TChemGraph::SetColorScheme(TColorScheme Value) {
  if (!store(FColorScheme, Value))
    return;
  SchemeFrameColors(Value, FColGrayLine, FColWhiteLine);
  drawNow();
}

void TChemGraph::SetDisplayMode(TCGDispMode Value) {
  if (store(FDispMode, Value))
    drawNow();
}

void TChemGraph::SetFrameStyle(TFrameStyle Value) {
  if (store(FFrameStyle, Value))
    drawNow();
}

void TChemGraph::SetMaxBondLeng(int32_t Value) {
  if (store(FMaxBondLeng, Value))
    drawNow();
}

void TChemGraph::SetSuppressPaint(bool Value) {
  // No change check: setting false always draws at once, and while true drawNow does nothing.
  FSuppressPaint = Value;
  drawNow();
}

void TChemGraph::SetDrawUnscaled(bool Value) {
  if (store(FDrawAsIs, Value))
    drawNow();
}

TColor TChemGraph::AtColor(int32_t AtIx) const {
  return TColor(uint32_t(FStructure->AtomEntries(AtIx).AtDispAtb) & kColorBits);
}

void TChemGraph::SetAtColor(int32_t AtIx, TColor Value) {
  if (AtIx < 1 || AtIx > FStructure->NAtoms())
    return;
  CTElem e = FStructure->AtomEntries(AtIx);
  // Only bits 28-30 of the old value survive, so bit 31 is cleared and the symbol is drawn in
  // Value from now on.
  e.AtDispAtb = int32_t((uint32_t(e.AtDispAtb) & kVisBits) | (uint32_t(Value) & kColorBits));
  FStructure->SetAtomEntries(AtIx, e); // draws through OnChange
}

uint8_t TChemGraph::AtVisAttrib(int32_t AtIx) const {
  return uint8_t((uint32_t(FStructure->AtomEntries(AtIx).AtDispAtb) & kVisBits) >> 28);
}

void TChemGraph::SetAtVisAttrib(int32_t AtIx, uint8_t Value) {
  if (AtIx < 1 || AtIx > FStructure->NAtoms())
    return;
  CTElem e = FStructure->AtomEntries(AtIx);
  e.AtDispAtb =
      int32_t((uint32_t(e.AtDispAtb) & ~kVisBits) | ((uint32_t(Value) & 7u) << 28));
  FStructure->SetAtomEntries(AtIx, e);
}

// ---- painting --------------------------------------------------------------

TChemGraph::TFit TChemGraph::fitStructure(int32_t W, int32_t H, int32_t Margin, double CX,
                                          double CY, int32_t MaxBond) const {
  double MinX, MinY, MaxX, MaxY, MeanX, MeanY;
  // Returns the mean bond length, used for the bond cap and the font size.
  double meanBond = FStructure->CalcMolExtents(MinX, MinY, MaxX, MaxY, MeanX, MeanY);
  if (FStructure->NAtoms() == 1) {
    // A lone atom is centred (the extents of fewer than two atoms are a
    // fixed default area, which would put it into a corner).
    MinX = MaxX = FStructure->AtCoords(1, 1);
    MinY = MaxY = FStructure->AtCoords(1, 2);
    meanBond = 0;
  }
  const double cx = (MinX + MaxX) / 2, cy = (MinY + MaxY) / 2;
  // A zero extent on an axis lets the other axis decide. Example: 10 x 5 units in 300 x 200 with
  // margin 16 give sx 28.4 and sy 36.8, so scale 28.4.
  const double sx = MaxX == MinX ? double(W - Margin) : (W - Margin) / (MaxX - MinX);
  const double sy = MaxY == MinY ? double(H - Margin) : (H - Margin) / (MaxY - MinY);
  double scale = std::min(sx, sy);
  if (MaxBond > 0)
    scale = std::min(scale, meanBond > 0 ? MaxBond / meanBond : double(MaxBond));
  TFit f;
  f.Scale = scale;
  f.XOff = CX - scale * cx;
  f.YOff = CY - scale * cy;
  // 20 x 1.5 / 5 = 6, plus 4 gives font size 10, held within 8..20.
  f.FontSize = std::clamp(int32_t(Round(scale * meanBond / 5)) + 4, 8, 20);
  return f;
}

void TChemGraph::Paint() {
  TCanvas *screen = Canvas();
  // Skips drawing while suppressed, without a canvas, or when hidden outside design time.
  if (FSuppressPaint || screen == nullptr ||
      !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  const int32_t W = Width(), H = Height();
  // On screen, with visual styles, the structure takes the style's window
  // text colour on its window colour; drawing on other canvases (a
  // printer's page) keeps ColorStructure and ColorBkg.
  struct Restore {
    TColor &Field;
    TColor Saved;
    ~Restore() { Field = Saved; }
  } restoreMol{FMolColor, FMolColor}, restoreBkg{FColorBakG, FColorBakG};
  // Overwritten only for this call: the Restore objects above put the saved values back when Paint
  // returns, while DrawMolRaw and DispElemSymb read the styled ones meanwhile.
  FMolColor = StyledColor(seFont, scWindowText, FMolColor);
  FColorBakG = StyledColor(seClient, scWindow, FColorBakG);
  // Drawn off screen and copied to the control in one Draw at the end.
  TBitmap bmp(W, H, PixelRatio());
  TCanvas *c = bmp.Canvas();
  c->SetFont(Font());
  c->Font()->SetColor(FMolColor);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(FColorBakG);
  c->Pen()->SetColor(FColorBakG);
  c->FillRect(TRect(0, 0, W, H));

  // Frame.
  c->Pen()->SetColor(FFrameStyle == fsNone       ? FColorBakG
                     : FFrameStyle == fsEmbossed ? FColWhiteLine
                                                 : FColGrayLine);
  // fsNone and fsSimple draw one full-size rectangle, invisible for fsNone; the other styles draw
  // one a pixel smaller, then a two-colour bevel on the top-left and bottom-right edges, grey on
  // both for fsEmbossed.
  if (FFrameStyle == fsNone || FFrameStyle == fsSimple) {
    c->Rectangle(0, 0, W, H);
  } else {
    c->Rectangle(0, 0, W - 1, H - 1);
    TColor topLeft = FColGrayLine, bottomRight = FColGrayLine;
    switch (FFrameStyle) {
    case fsLowered:
      topLeft = FColBlackLine;
      bottomRight = FColWhiteLine;
      break;
    case fsRaised:
      topLeft = FColWhiteLine;
      bottomRight = FColBlackLine;
      break;
    case fsEngraved:
      topLeft = bottomRight = FColWhiteLine;
      break;
    default:
      break;
    }
    c->Pen()->SetColor(topLeft);
    c->MoveTo(1, H - 3);
    c->LineTo(1, 1);
    c->LineTo(W - 2, 1);
    c->Pen()->SetColor(bottomRight);
    c->MoveTo(1, H - 1);
    c->LineTo(W - 1, H - 1);
    c->LineTo(W - 1, 0);
  }

  if (FStructure->NAtoms() == 0) {
    const std::string text = "no structure loaded";
    c->TextOut((W - c->TextWidth(text)) / 2 + 2, (H - c->TextHeight(text)) / 2, text);
  } else if (FDrawAsIs) {
    DrawMolRaw(FDispMode, 1.0, 0.0, 0.0, false, c);
  } else {
    // 16 pixels of margin per axis, centred on the control's middle.
    const TFit f = fitStructure(W, H, 16, W / 2, H / 2, FMaxBondLeng);
    c->Font()->SetSize(f.FontSize);
    DrawMolRaw(FDispMode, f.Scale, f.XOff, f.YOff, false, c);
  }
  screen->Draw(0, 0, &bmp);
}

void TChemGraph::ShowMoleculeInABox(TCanvas *Canvas, TCGDispMode DispMode, int32_t llx,
                                    int32_t lly, int32_t urx, int32_t ury, int32_t MaxBondLeng) {
  if (Canvas == nullptr)
    return;
  // No margin here. DrawMolRaw stores this box's scale and offsets in FTransForm, so MouseMove
  // maps through them until the next drawing.
  const TFit f = fitStructure(urx - llx, ury - lly, 0, (urx + llx) / 2, (ury + lly) / 2,
                              MaxBondLeng);
  Canvas->Font()->SetName("Courier New");
  Canvas->Font()->SetPitch(fpFixed);
  Canvas->Font()->SetSize(f.FontSize);
  DrawMolRaw(DispMode, f.Scale, f.XOff, f.YOff, false, Canvas);
}

void TChemGraph::DrawMolRaw(TCGDispMode DispMode, double Scale, double XOffset, double YOffset,
                            bool Clip, TCanvas *C) {
  if (C == nullptr)
    return;
  FTransForm = {Scale, XOffset, YOffset};
  C->Pen()->SetColor(FMolColor);
  C->Pen()->SetMode(pmCopy);
  C->Font()->SetColor(FMolColor);
  C->Brush()->SetStyle(bsClear);
  const TCTab &T = *FStructure;
  const int32_t n = T.NAtoms();
  // Atoms whose symbol shows in every mode.
  const auto alwaysLabelled = [&T](int32_t i) { return T.NBonds(i) == 0 || T.AtCharge(i) != 0; };
  for (int32_t i = 1; i <= n; ++i) {
    TCGDispMode rule = DispMode;
    // In dmSkeleton the bonds of such an atom are cut as in dmHeteroOnly, so they stop short of
    // the label the second loop draws.
    if (DispMode == dmSkeleton && alwaysLabelled(i))
      rule = dmHeteroOnly;
    DrawConnections(i, true, rule, Scale, XOffset, YOffset, Clip, C);
  }
  // Labels come after every bond, so no later line is drawn over one.
  for (int32_t i = 1; i <= n; ++i) {
    switch (DispMode) {
    case dmSkeleton:
    case dmHeteroOnly:
      // A charged or unbonded carbon is labelled as every other atom is.
      if (alwaysLabelled(i))
        DispElemSymb(i, dmAllAtoms, Scale, XOffset, YOffset, Clip, C);
      else if (DispMode == dmHeteroOnly)
        DispElemSymb(i, dmHeteroOnly, Scale, XOffset, YOffset, Clip, C);
      break;
    default:
      DispElemSymb(i, DispMode, Scale, XOffset, YOffset, Clip, C);
    }
  }
  // On another canvas, C is left with the control canvas's brush, pen colour and mode, and font
  // colour.
  if (TCanvas *own = Canvas(); own != nullptr && own != C) {
    // Colour before style: a colour set on a clear brush makes it solid.
    C->Brush()->SetColor(own->Brush()->Color());
    C->Brush()->SetStyle(own->Brush()->Style());
    C->Pen()->SetColor(own->Pen()->Color());
    C->Font()->SetColor(own->Font()->Color());
    C->Pen()->SetMode(own->Pen()->Mode());
  }
}

// 0 means no label and no cutting; DrawConnections multiplies the count by its half-character
// width.
int32_t TChemGraph::labelLength(int32_t AtIx, TCGDispMode LabelMode) const {
  std::string text;
  switch (LabelMode) {
  case dmSkeleton:
    return FStructure->AtCharge(AtIx) != 0 ? ConstructElemSymb(AtIx, text) : 0;
  case dmHeteroOnly:
    return FStructure->AtNum(AtIx) != 6 || FStructure->AtCharge(AtIx) != 0
               ? ConstructElemSymb(AtIx, text)
               : 0;
  case dmAllAtoms:
    return ConstructElemSymb(AtIx, text);
  case dmNumbers:
    return AtIx < 10 ? 1 : 2;
  }
  return 0;
}

void TChemGraph::DrawConnections(int32_t AtIx, bool Once, TCGDispMode LabelMode, double Scale,
                                 double XOffset, double YOffset, bool Clip, TCanvas *C) {
  const TCTab &T = *FStructure;
  if (C == nullptr || AtIx < 1 || AtIx > T.NAtoms())
    return;
  // Half a character in pixels: font 14 gives 8, so "NH2" cuts a box of half width 24 and half
  // height 8.
  const int32_t u = C->Font()->Size() / 2 + 1;
  for (int32_t p = 1; p <= MaxConn; ++p) {
    const int32_t nb = T.AtConnTo(AtIx, p);
    // With Once the lower-numbered atom draws the bond, so each bond is drawn once over all atoms.
    if (nb == 0 || nb > T.NAtoms() || (Once && nb < AtIx))
      continue;
    TScreenPt a = toScreen(T, AtIx, Scale, XOffset, YOffset);
    TScreenPt b = toScreen(T, nb, Scale, XOffset, YOffset);
    if (a.X != b.X || a.Y != b.Y) {
      // b is cut toward a's uncut position.
      const TScreenPt a0 = a;
      cutAtLabel(a, b, labelLength(AtIx, LabelMode) * u, u);
      cutAtLabel(b, a0, labelLength(nb, LabelMode) * u, u);
    }
    if (Clip) {
      for (TScreenPt *q : {&a, &b}) {
        // 4 pixels inside the bounds; std::max keeps the upper limit no lower than the lower one,
        // as std::clamp requires, when the bounds lie under 8 pixels apart.
        q->X = std::clamp(q->X, FClipBounds[diLeft] + 4, std::max(FClipBounds[diLeft] + 4,
                                                                   FClipBounds[diRight] - 4));
        q->Y = std::clamp(q->Y, FClipBounds[diTop] + 4, std::max(FClipBounds[diTop] + 4,
                                                                  FClipBounds[diBottom] - 4));
      }
    }
    // Unit normal of the line, for the side lines of multiple bonds.
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double len = std::hypot(dx, dy);
    const double nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
    const auto shifted = [&](double d) {
      const int32_t ox = int32_t(Round(d * nx)), oy = int32_t(Round(d * ny));
      line(C, a, b, ox, oy);
    };
    switch (T.AtTypConn(AtIx, p)) {
    case 1:
      line(C, a, b, 0, 0);
      break;
    case 2:
      shifted(1.65);
      shifted(-1.65);
      break;
    case 3:
      line(C, a, b, 0, 0);
      shifted(3);
      shifted(-3);
      break;
    case 4:
      C->Pen()->SetStyle(psDash);
      C->Pen()->SetWidth(1);
      line(C, a, b, 0, 0);
      C->Pen()->SetStyle(psSolid);
      break;
    default:
      break;
    }
  }
}

void TChemGraph::DispElemSymb(int32_t AtIx, TCGDispMode DispMode, double Scale, double XOffset,
                              double YOffset, bool Clip, TCanvas *C) {
  const TCTab &T = *FStructure;
  if (C == nullptr || AtIx < 1 || AtIx > T.NAtoms())
    return;
  // dmSkeleton labels nothing here (DrawMolRaw passes dmAllAtoms for the atoms it wants), and
  // dmHeteroOnly labels only non-carbon atoms.
  if (!(DispMode == dmAllAtoms || DispMode == dmNumbers ||
        (DispMode == dmHeteroOnly && T.AtNum(AtIx) != 6)))
    return;
  const TScreenPt p = toScreen(T, AtIx, Scale, XOffset, YOffset);
  // With Clip a label needs its centre more than 40 pixels inside each bound.
  if (Clip && !(p.X > FClipBounds[diLeft] + 40 && p.X < FClipBounds[diRight] - 40 &&
                p.Y > FClipBounds[diTop] + 40 && p.Y < FClipBounds[diBottom] - 40))
    return;
  std::string text;
  if (DispMode == dmNumbers)
    text = std::to_string(AtIx);
  else
    ConstructElemSymb(AtIx, text);
  const uint32_t atb = uint32_t(T.AtomEntries(AtIx).AtDispAtb);
  const TColor color = (atb & kNoOwnColor) != 0 ? FMolColor : TColor(atb & kColorBits);
  const uint32_t vis = (atb & kVisBits) >> 28;
  // Font and brush are saved and restored after the text, so each label starts from the caller's
  // canvas state.
  const TFontStyles oldStyle = C->Font()->Style();
  const TColor oldFontColor = C->Font()->Color();
  const TBrushStyle oldBrushStyle = C->Brush()->Style();
  const TColor oldBrushColor = C->Brush()->Color();
  TFontStyles style;
  if (vis & 1)
    style.Include(fsBold);
  if (vis & 4)
    style.Include(fsItalic);
  C->Font()->SetStyle(style);
  // Inverted: a box in the atom's colour with the text in the background colour.
  if (vis & 2) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(color);
    C->Font()->SetColor(FColorBakG);
  } else {
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(color);
  }
  C->TextOut(p.X - C->TextWidth(text) / 2, p.Y - C->TextHeight(text) / 2, text);
  C->Font()->SetStyle(oldStyle);
  C->Font()->SetColor(oldFontColor);
  C->Brush()->SetColor(oldBrushColor);
  C->Brush()->SetStyle(oldBrushStyle);
}

int32_t TChemGraph::ConstructElemSymb(int32_t AtIx, std::string &Text) const {
  const TCTab &T = *FStructure;
  const int32_t z = T.AtNum(AtIx);
  const int32_t charge = T.AtCharge(AtIx);
  // k = 10 x charge + bond types. Nitrogen with one single bond gives 1, hence "NH2"; four single
  // bonds and charge +1 give 14, hence "N+"; charge -1 and one bond give -9, hence "NH-".
  int32_t k = charge * 10;
  for (int32_t p = 1; p <= MaxConn; ++p)
    if (T.AtConnTo(AtIx, p) != 0)
      k += T.AtTypConn(AtIx, p);
  struct Suffix {
    int32_t K;
    const char *Text;
  };
  static const Suffix nitrogen[] = {{0, "H3"},    {1, "H2"},   {2, "H"},    {3, ""},
                                    {10, "H4+"},  {11, "H3+"}, {12, "H2+"}, {13, "H+"},
                                    {14, "+"},    {-9, "H-"},  {-8, "-"},   {-7, "-"}};
  static const Suffix oxygen[] = {{1, "H"},    {2, ""},    {11, "H2+"},
                                  {12, "H+"}, {-9, "-"}, {-8, "-"}};
  const Suffix *table = nullptr;
  size_t count = 0;
  // Phosphorus uses nitrogen's table and sulfur uses oxygen's.
  if (z == 7 || z == 15) {
    table = nitrogen;
    count = std::size(nitrogen);
  } else if (z == 8 || z == 16) {
    table = oxygen;
    count = std::size(oxygen);
  }
  Text = z > 0 ? CElemSymb(z) : std::string();
  // Other elements search an empty range, so only a charge of exactly +1 or -1 adds a sign: "Na+",
  // but plain "Fe" for charge 2.
  const Suffix *hit = std::find_if(table, table + count, [k](const Suffix &s) { return s.K == k; });
  if (hit != table + count)
    Text += hit->Text;
  else if (charge == 1) // also a charged N, P, O or S of an unlisted bonding
    Text += "+";
  else if (charge == -1)
    Text += "-";
  return int32_t(Text.size());
}

// ---- mouse -----------------------------------------------------------------

void TChemGraph::MoveOverStruct(int32_t ClosestAtom, double Dist, TShiftState Shift, double x,
                                double y) {
  if (OnMoveOverStruct)
    OnMoveOverStruct(this, ClosestAtom, Dist, Shift, x, y);
}

void TChemGraph::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // Inverts the last DrawMolRaw mapping; a zero scale sends every pixel to the origin.
  const double scale = FTransForm[0];
  const double rx = scale != 0 ? (X - FTransForm[1]) / scale : 0.0;
  const double ry = scale != 0 ? (Y - FTransForm[2]) / scale : 0.0;
  int32_t atom = 0;
  double dist = 0;
  FStructure->FindClosestAtom(rx, ry, 0.0, atom, dist);
  // An empty structure reports atom 0.
  MoveOverStruct(FStructure->NAtoms() > 0 ? atom : 0, dist, Shift, rx, ry);
}

} // namespace zyr
