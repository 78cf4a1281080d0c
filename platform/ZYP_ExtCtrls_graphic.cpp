/*
 * Implements an image control that paints its picture at the top left or stretched over its client
 * rectangle and lends out its picture's bitmap canvas, and a splitter that resizes a neighbouring
 * aligned control by mouse. Picture changes reach the screen through the OnChange handler set in
 * the constructor. A splitter drag runs in three steps: MouseDown finds the control and notes
 * where it started, MouseMove clamps and applies each new size, and MouseUp ends the drag.
 */
#include "platform/ZYP_ExtCtrls_graphic.h"

#include <algorithm>

#include "platform/ZYP_Screen.h"

namespace zyr {

// ---- image --------------------------------------------------------------------------

TImage::TImage(TComponent *AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 105, 105);
  // The handler captures this; the destructor clears it so a change during the picture's own
  // teardown no longer reaches the image.
  FPicture.OnChange = [this](TObject *) { Invalidate(); };
}

TImage::~TImage() { FPicture.OnChange = nullptr; }

TCanvas *TImage::Canvas() {
  TGraphic *g = FPicture.Graphic();
  // The kind is taken from the graphic held on entry, before Bitmap() is asked for.
  const bool bitmap = dynamic_cast<TBitmap *>(g) != nullptr;
  TBitmap *b = FPicture.Bitmap();
  // Only a missing graphic or an empty bitmap is sized to the control (105 by 105 for a fresh
  // image); a bitmap with content keeps its size.
  if (g == nullptr || (bitmap && b->Empty()))
    b->SetSize(Width(), Height());
  // Whatever the caller draws now shows at the next paint.
  Invalidate();
  return b->Canvas();
}

void TImage::SetStretch(bool Value) {
  if (Value == FStretch)
    return;
  FStretch = Value;
  Invalidate();
}

void TImage::Paint() {
  TGraphic *g = FPicture.Graphic();
  if (g == nullptr || g->Empty())
    return;
  // The control's own canvas, not TImage::Canvas, which would hand out the picture's bitmap.
  TCanvas *k = TGraphicControl::Canvas();
  if (FStretch)
    k->StretchDraw(ClientRect(), g);
  else
    k->Draw(0, 0, g);
}

// ---- splitter -------------------------------------------------------------------------

TSplitter::TSplitter(TComponent *AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 3, 100);
  SetAlign(alLeft);
  SetCursor(crHSplit);
}

TSplitter::~TSplitter() = default;

void TSplitter::Paint() {
  TCanvas *k = TGraphicControl::Canvas();
  k->Brush()->SetStyle(bsSolid);
  k->Brush()->SetColor(Color());
  k->FillRect(ClientRect());
}

namespace {
bool horizontalAxis(TAlign A) { return A == alLeft || A == alRight; }
} // namespace

int32_t TSplitter::extent(const TControl *C) const {
  return horizontalAxis(Align()) ? C->Width() : C->Height();
}

TControl *TSplitter::findControl() const {
  TWinControl *p = Parent();
  const TAlign a = Align();
  if (p == nullptr || a == alNone || a == alClient)
    return nullptr;
  for (int32_t i = 0; i < p->ControlCount(); ++i) {
    TControl *c = p->Controls(i);
    if (c == this || !c->Visible() || c->Align() != a)
      continue;
    // The control's far edge must meet the splitter's near edge: an alLeft control at Left 0 and
    // Width 120 touches a splitter at Left 120. The first such control in the parent's order wins.
    const bool touches = a == alLeft    ? c->Left() + c->Width() == Left()
                         : a == alRight ? c->Left() == Left() + Width()
                         : a == alTop   ? c->Top() + c->Height() == Top()
                                        : c->Top() == Top() + Height();
    if (touches)
      return c;
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  // Looked up anew at each press, so layout changes since the last drag count. With no match the
  // drag does not start.
  FControl = findControl();
  if (FControl == nullptr)
    return;
  FDragging = true;
  // X and Y are the splitter's own coordinates; adding Left or Top gives the parent's, which stay
  // comparable while the splitter moves with the resized control.
  FDownPos = horizontalAxis(Align()) ? Left() + X : Top() + Y;
  FDownSize = extent(FControl);
}

void TSplitter::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging || FControl == nullptr || Parent() == nullptr)
    return;
  const TAlign a = Align();
  const bool horiz = horizontalAxis(a);
  const int32_t pos = horiz ? Left() + X : Top() + Y;
  // Moving away from the aligned side grows the control. For alRight, a press at 400 moved to 380
  // gives a delta of 20, so the control grows by 20.
  const int32_t delta = a == alLeft || a == alTop ? pos - FDownPos : FDownPos - pos;
  // The space the parent leaves for the resized control and the rest: its
  // client extent less every other control aligned along this axis.
  TWinControl *p = Parent();
  int32_t room = horiz ? p->ClientWidth() : p->ClientHeight();
  for (int32_t i = 0; i < p->ControlCount(); ++i) {
    TControl *c = p->Controls(i);
    if (c == FControl || !c->Visible())
      continue;
    const TAlign ca = c->Align();
    if (horiz ? (ca == alLeft || ca == alRight) : (ca == alTop || ca == alBottom))
      room -= extent(c);
  }
  // Parent client width 500, a 3-pixel splitter and MinSize 30 give a room of 497. The size is
  // capped at 467 so the rest keeps 30, and is never below 30; max wins when the room is too small
  // for both.
  int32_t size = std::min(FDownSize + delta, room - FMinSize);
  size = std::max(size, FMinSize);
  // An unchanged size sets nothing and fires no OnMoved.
  if (size == extent(FControl))
    return;
  if (horiz)
    FControl->SetWidth(size);
  else
    FControl->SetHeight(size);
  if (OnMoved)
    OnMoved(this);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // FControl is kept after the drag, so Resized still reports it.
  if (Button == mbLeft)
    FDragging = false;
}

} // namespace zyr
