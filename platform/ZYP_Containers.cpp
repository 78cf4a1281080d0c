/*
 * Manages a page control with its tab sheets, plus a group box. A sheet joins a control through
 * SetPageControl, which reparents it and calls insertPage; removal runs through removePage, from
 * SetPageControl or the sheet's destructor. The control holds the sheets in FPages and the shown
 * one in FActivePage, and showActive keeps exactly that sheet visible. TabRect lays out the tabs
 * by measuring captions on a scratch bitmap, and both Paint and MouseDown rely on it. Each side
 * clears or removes its link to the other when destroyed, so neither keeps a dangling pointer.
 */
#include "platform/ZYP_Containers.h"

#include <algorithm>

#include "platform/ZYP_StdCtrls.h"

namespace zyr {

namespace {
// Pixels between a tab's caption and its sides, and the rise of the active
// tab above the others.
constexpr int32_t kTabPadding = 8;
// The active tab is drawn kTabRise wider on each side and starts at y 0, so it stands above the
// others.
constexpr int32_t kTabRise = 2;

// An etched line frame: a shadow rectangle with a highlight one a pixel to
// the lower right, as group frames are drawn.
void etchedFrame(TCanvas *C, const TRect &R) {
  // A clear brush makes Rectangle draw only outlines; the brush is set back to solid for the fills
  // that follow.
  C->Brush()->SetStyle(bsClear);
  C->Pen()->SetColor(clBtnHighlight);
  C->Rectangle(R.Left + 1, R.Top + 1, R.Right, R.Bottom);
  C->Pen()->SetColor(clBtnShadow);
  C->Rectangle(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
  C->Brush()->SetStyle(bsSolid);
}
} // namespace

// ---- TTabSheet ----------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent *AOwner) : TCustomControl(AOwner) {}

// The page control drops the sheet and chooses another active page.
TTabSheet::~TTabSheet() {
  if (FPageControl != nullptr)
    FPageControl->removePage(this);
}

void TTabSheet::SetParentComponent(TComponent *Value) {
  // A page control takes the sheet as a page; any other parent is handled the ordinary way.
  if (auto *pages = dynamic_cast<TPageControl *>(Value))
    SetPageControl(pages);
  else
    TCustomControl::SetParentComponent(Value);
}

void TTabSheet::SetPageControl(TPageControl *Value) {
  if (Value == FPageControl)
    return;
  // The sheet leaves its old control first, which may pick another active page there.
  if (FPageControl != nullptr)
    FPageControl->removePage(this);
  FPageControl = Value;
  if (Value == nullptr) {
    SetParent(nullptr);
    return;
  }
  // The parent is set before insertPage, because showActive's SetVisible only shows a control that
  // has a parent widget.
  SetParent(Value);
  SetAlign(alClient);
  Value->insertPage(this);
}

int32_t TTabSheet::PageIndex() const {
  if (FPageControl == nullptr)
    return -1;
  const auto &p = FPageControl->FPages;
  return int32_t(std::find(p.begin(), p.end(), this) - p.begin());
}

void TTabSheet::Paint() {
  TCanvas *k = Canvas();
  k->Brush()->SetStyle(bsSolid);
  k->Brush()->SetColor(Color());
  k->FillRect(ClientRect());
}

void TTabSheet::TextChanged() {
  TCustomControl::TextChanged();
  if (FPageControl != nullptr)
    FPageControl->Invalidate();
}

// ---- TPageControl ----------------------------------------------------------------------------

TPageControl::TPageControl(TComponent *AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
  // Only the back-pointers are cleared, so the sheets' destructors skip removePage on a control
  // that is being destroyed.
  for (TTabSheet *s : FPages)
    s->FPageControl = nullptr;
}

TTabSheet *TPageControl::Pages(int32_t Index) const {
  return Index >= 0 && Index < PageCount() ? FPages[size_t(Index)] : nullptr;
}

void TPageControl::insertPage(TTabSheet *Sheet) {
  FPages.push_back(Sheet);
  if (FActivePage == nullptr)
    FActivePage = Sheet;
  showActive();
}

void TPageControl::removePage(TTabSheet *Sheet) {
  const auto it = std::find(FPages.begin(), FPages.end(), Sheet);
  if (it == FPages.end())
    return;
  // The position is kept from before the erase. With pages A, B, C: if B is active and removed, C
  // becomes active (index 1); if C is active and removed, min(2, 1) gives B.
  const size_t at = size_t(it - FPages.begin());
  FPages.erase(it);
  if (FActivePage == Sheet)
    FActivePage = FPages.empty() ? nullptr : FPages[std::min(at, FPages.size() - 1)];
  showActive();
}

void TPageControl::showActive() {
  // The new page shows before the old one hides, so that nothing flickers.
  if (FActivePage != nullptr)
    FActivePage->SetVisible(true);
  for (TTabSheet *s : FPages)
    if (s != FActivePage)
      s->SetVisible(false);
  Invalidate();
}

void TPageControl::SetActivePage(TTabSheet *Value) {
  // Sheets belonging to another control are ignored.
  if (Value != nullptr && Value->FPageControl != this)
    return;
  if (Value == FActivePage)
    return;
  FActivePage = Value;
  showActive();
}

int32_t TPageControl::ActivePageIndex() const {
  return FActivePage == nullptr ? -1 : FActivePage->PageIndex();
}

void TPageControl::SetActivePageIndex(int32_t Value) {
  if (Value >= 0 && Value < PageCount())
    SetActivePage(FPages[size_t(Value)]);
}

int32_t TPageControl::TabHeight() const {
  TBitmap b;
  b.Canvas()->SetFont(Font());
  // The row height is the text height of "Ag" plus 8, measured on a scratch bitmap so that it also
  // works outside Paint.
  return b.Canvas()->TextHeight("Ag") + 8;
}

TRect TPageControl::TabRect(int32_t Index) const {
  if (Index < 0 || Index >= PageCount())
    return TRect(0, 0, 0, 0);
  TBitmap b;
  b.Canvas()->SetFont(Font());
  // Tabs begin kTabRise in from the left, so a widened active tab stays inside the control. Each
  // width is the caption width plus 2 × 8. With captions 40 and 60 wide, tab 0 spans x 2..58 and
  // tab 1 spans x 58..134.
  int32_t x = kTabRise;
  for (int32_t i = 0;; ++i) {
    const int32_t w = b.Canvas()->TextWidth(FPages[size_t(i)]->Caption()) + 2 * kTabPadding;
    if (i == Index)
      return TRect(x, kTabRise, x + w, TabHeight());
    x += w;
  }
}

void TPageControl::AdjustClientRect(TRect &Rect) {
  // The rectangle is inset by 4 pixels, and also by the tab row at the top; it is then clamped so
  // it never gets a negative width or height.
  Rect = TRect(Rect.Left + 4, Rect.Top + TabHeight() + 4, Rect.Right - 4, Rect.Bottom - 4);
  if (Rect.Right < Rect.Left)
    Rect.Right = Rect.Left;
  if (Rect.Bottom < Rect.Top)
    Rect.Bottom = Rect.Top;
}

void TPageControl::Paint() {
  TCanvas *k = Canvas();
  k->Brush()->SetStyle(bsSolid);
  k->Brush()->SetColor(Color());
  k->FillRect(ClientRect());
  const int32_t th = TabHeight();
  TRect page(0, th, Width(), Height());
  Frame3D(k, page, clBtnHighlight, clBtnShadow, 1);
  k->SetFont(Font());
  for (int32_t i = 0; i < PageCount(); ++i) {
    TRect r = TabRect(i);
    const bool active = FPages[size_t(i)] == FActivePage;
    // The active tab reaches one pixel below the tab row, over the page frame's top line.
    if (active)
      r = TRect(r.Left - kTabRise, 0, r.Right + kTabRise, th + 1);
    // Left, top and right edges; the active tab opens into the page.
    k->Pen()->SetColor(clBtnHighlight);
    k->MoveTo(r.Left, r.Bottom - 1);
    k->LineTo(r.Left, r.Top);
    k->LineTo(r.Right - 1, r.Top);
    k->Pen()->SetColor(clBtnShadow);
    k->MoveTo(r.Right - 1, r.Top + 1);
    k->LineTo(r.Right - 1, r.Bottom);
    if (active) {
      k->Brush()->SetColor(Color());
      // This fill covers the frame line under the tab, so the tab opens into the page.
      k->FillRect(TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom));
    }
    k->Brush()->SetStyle(bsClear);
    const std::string cap = FPages[size_t(i)]->Caption();
    k->TextOut(r.Left + (r.Width() - k->TextWidth(cap)) / 2,
               r.Top + (r.Height() - k->TextHeight(cap)) / 2, cap);
    k->Brush()->SetStyle(bsSolid);
  }
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  for (int32_t i = 0; i < PageCount(); ++i)
    if (TabRect(i).Contains(TPoint(X, Y))) {
      // OnChange fires only when a click actually changes the page.
      if (FPages[size_t(i)] != FActivePage) {
        SetActivePage(FPages[size_t(i)]);
        if (OnChange)
          OnChange(this);
      }
      return;
    }
}

void TPageControl::FontChanged() {
  TCustomControl::FontChanged();
  // The tab height follows the font, so the sheets need a new client rectangle.
  Realign();
  Invalidate();
}

// ---- TGroupBox ---------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent *AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 185, 105); }

TGroupBox::~TGroupBox() = default;

void TGroupBox::AdjustClientRect(TRect &Rect) {
  TBitmap b;
  b.Canvas()->SetFont(Font());
  const int32_t th = b.Canvas()->TextHeight("Ag");
  Rect = TRect(Rect.Left + 4, Rect.Top + th + 2, std::max(Rect.Left + 4, Rect.Right - 4),
               std::max(Rect.Top + th + 2, Rect.Bottom - 4));
}

void TGroupBox::Paint() {
  TCanvas *k = Canvas();
  k->Brush()->SetStyle(bsSolid);
  k->Brush()->SetColor(Color());
  k->FillRect(ClientRect());
  k->SetFont(Font());
  const std::string cap = Caption();
  const int32_t th = k->TextHeight("Ag");
  // The frame starts at half the text height, so the caption sits across its top edge.
  etchedFrame(k, TRect(0, th / 2, Width(), Height()));
  if (cap.empty())
    return;
  const int32_t tw = k->TextWidth(cap);
  // This erases the frame behind the caption, leaving 2 pixels on each side of the text drawn at x
  // 8.
  k->FillRect(TRect(6, 0, 10 + tw, th));
  k->Brush()->SetStyle(bsClear);
  k->TextOut(8, 0, cap);
  k->Brush()->SetStyle(bsSolid);
}

} // namespace zyr
