// The chart's background: the background settings object and the drawing
// of a picture or of coloured areas behind the grid and the items.
#include <algorithm>
#include <exception>

#include "base/ZYR_filesys_paths.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

// ---- settings ---------------------------------------------------------------------------------

TBakGndImg::TBakGndImg() = default;
TBakGndImg::~TBakGndImg() = default;

// Copies every setting field by field from another TBakGndImg; it calls neither Changed nor
// OnChange. Any other source type is passed to the TPersistent base.
void TBakGndImg::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TBakGndImg *>(Source);
  if (s == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  FName = s->FName;
  FIncludePath = s->FIncludePath;
  FFillMode = s->FFillMode;
  FAreaMode = s->FAreaMode;
  FAreaColor = s->FAreaColor;
  FAreaLeft = s->FAreaLeft;
  FAreaRight = s->FAreaRight;
  FAreaTop = s->FAreaTop;
  FAreaBottom = s->FAreaBottom;
}

// Mirrors Assign: a TBakGndImg target pulls the settings through its own Assign, and any other
// target goes to the base.
void TBakGndImg::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TBakGndImg *>(Dest))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}

// The owner's callback runs before the public OnChange, so the owner reacts first.
void TBakGndImg::Changed() {
  if (FOwnerChange)
    FOwnerChange(this);
  if (OnChange)
    OnChange(this);
}

// Notifies even when Value equals the stored value, so each setter call leads to Changed.
template <typename T> void TBakGndImg::store(T &Field, T Value) {
  Field = Value;
  Changed();
}

// While paths are excluded, only the stripped name is kept.
void TBakGndImg::SetName(const std::string &Value) {
  store(FName, FIncludePath ? Value : StripPath(Value));
}

// Turning paths off strips the name that is already stored. Turning them back on cannot restore
// the removed path.
void TBakGndImg::SetIncludePath(bool Value) {
  FIncludePath = Value;
  if (!Value)
    FName = StripPath(FName);
  Changed();
}

void TBakGndImg::SetFillMode(TBkgFill Value) { store(FFillMode, Value); }
void TBakGndImg::SetAreaMode(TBGAreaMode Value) { store(FAreaMode, Value); }
void TBakGndImg::SetAreaColor(TColor Value) { store(FAreaColor, Value); }
void TBakGndImg::SetAreaLeft(double Value) { store(FAreaLeft, Value); }
void TBakGndImg::SetAreaRight(double Value) { store(FAreaRight, Value); }
void TBakGndImg::SetAreaTop(double Value) { store(FAreaTop, Value); }
void TBakGndImg::SetAreaBottom(double Value) { store(FAreaBottom, Value); }

// ---- the chart ----------------------------------------------------------------------------------

void TCustomKartex::SetBackGroundImg(const TBakGndImg *Value) {
  // A null Value, or the chart's own settings object, leaves the settings as they are. A repaint
  // is asked for in every case.
  if (Value != nullptr && Value != FBackGroundImg.get())
    FBackGroundImg->Assign(Value);
  RepaintRule();
}

TPoint TCustomKartex::worldToCanvas(double WX, double WY, int32_t Left, int32_t Top) const {
  int32_t px = 0, py = 0;
  WorldToPixel(FActiveLayer, WX, WY, px, py);
  // The offset is added in 64 bits before the result is narrowed to int32_t.
  return TPoint(int32_t(int64_t(px) - FMarginLeft + Left), int32_t(int64_t(py) - FMarginTop + Top));
}

void TCustomKartex::RenderBackground(TCanvas *ACanvas, int32_t Left, int32_t Top, int32_t Width,
                                     int32_t Height) {
  // Every path first fills the whole rectangle in the chart colour with the frame colour, except
  // stretch and tile. The rest of the drawing depends on whether a picture name is set.
  TCanvas &c = *ACanvas;
  const TBakGndImg &b = *FBackGroundImg;
  c.Pen()->SetStyle(psSolid);
  c.Pen()->SetMode(pmCopy);
  c.Pen()->SetWidth(1);
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(FChartColor);
  c.Pen()->SetColor(FChartFrameColor);
  // The settings applied by the item renderer are no longer known.
  FDraw.Canvas = nullptr;
  // R and B are the right and bottom edges of the target. For example, Left 10 and Width 200 give
  // R 210.
  const int32_t R = Left + Width, B = Top + Height;

  if (b.Name().empty()) {
    c.Rectangle(Left, Top, R, B);
    if (b.AreaMode() == bamNone)
      return;
    c.Brush()->SetColor(b.AreaColor());
    c.Pen()->SetColor(b.AreaColor());
    // Edges far outside the area are held to +-30000 pixels (before the
    // shift to the canvas).
    const auto held = [](int32_t v) { return std::clamp(v, -30000, 30000); };
    int32_t pxl = 0, pyt = 0, pxr = 0, pyb = 0;
    WorldToPixel(FActiveLayer, b.AreaLeft(), b.AreaTop(), pxl, pyt);
    WorldToPixel(FActiveLayer, b.AreaRight(), b.AreaBottom(), pxr, pyb);
    // For example, a left edge at 40000 pixels is held to 30000. With FMarginLeft 20 and Left 5,
    // xl becomes 29985.
    const int32_t xl = held(pxl) - FMarginLeft + Left, xr = held(pxr) - FMarginLeft + Left;
    const int32_t yt = held(pyt) - FMarginTop + Top, yb = held(pyb) - FMarginTop + Top;
    switch (b.AreaMode()) {
    case bamNone: break;
    case bamLeft: c.Rectangle(Left, Top, xl, B); break;
    case bamRight: c.Rectangle(xr, Top, R, B); break;
    case bamTop: c.Rectangle(Left, Top, R, yt); break;
    case bamBottom: c.Rectangle(Left, yb, R, B); break;
    case bamVStripe: c.Rectangle(xl, Top, xr, B); break;
    case bamHStripe: c.Rectangle(Left, yt, R, yb); break;
    case bamRect: c.Rectangle(xl, yt, xr, yb); break;
    // The outside of the area is covered by four bands: above, below, left and right. Their
    // corners overlap in the same colour.
    case bamRectInv:
      c.Rectangle(Left, Top, R, yt);
      c.Rectangle(Left, yb, R, B);
      c.Rectangle(Left, Top, xl, B);
      c.Rectangle(xr, Top, R, B);
      break;
    case bamVStripeInv:
      c.Rectangle(Left, Top, xl, B);
      c.Rectangle(xr, Top, R, B);
      break;
    case bamHStripeInv:
      c.Rectangle(Left, Top, R, yt);
      c.Rectangle(Left, yb, R, B);
      break;
    }
    return;
  }

  // The file is read at every call, so a changed file shows at the next
  // paint.
  bool loaded = false;
  try {
    FPictureBmp->LoadFromFile(b.Name());
    // A file that loads but gives an empty bitmap counts as a failure, the same as a thrown
    // exception.
    loaded = !FPictureBmp->Empty();
  } catch (const std::exception &) {
    loaded = false;
  }
  if (!loaded) {
    c.Rectangle(Left, Top, R, B);
    // Hosts see the failure by the empty Name; its OnChange may ask for a
    // paint, which runs after the running one.
    FBackGroundImg->SetName(std::string());
    return;
  }
  TBitmap *pic = FPictureBmp.get();
  const int32_t w = pic->Width(), h = pic->Height();
  switch (b.FillMode()) {
  // The picture is drawn once at the top-left corner. Any part it does not cover keeps the chart
  // colour.
  case bfSimple:
    c.Rectangle(Left, Top, R, B);
    c.Draw(Left, Top, pic);
    break;
  // The picture is scaled to fill the whole rectangle, without the frame fill first.
  case bfStretch: c.StretchDraw(TRect(Left, Top, R, B), pic); break;
  case bfTile: {
    // Ceiling division gives the tile counts. For example, Width 250 and w 100 give (249)/100+1 =
    // 3 columns, so the last column extends 50 pixels past R.
    const int32_t nx = (Width - 1) / w + 1, ny = (Height - 1) / h + 1;
    for (int32_t j = 0; j < ny; ++j)
      for (int32_t i = 0; i < nx; ++i)
        c.Draw(Left + w * i, Top + h * j, pic);
    break;
  }
  }
}

} // namespace zyr
