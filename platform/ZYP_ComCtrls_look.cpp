// The tree view's look: the branch area (connecting lines and plus/minus
// buttons in the classic look, the style's arrows in the themed one), the
// frame (BorderStyle) and the bevels inside it.
#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_ComCtrls_p.h"
#include "platform/ZYP_Controls_inherited_p.h"

namespace zyr {

// ---- the tree view's properties --------------------------------------------------------

void TCustomTreeView::SetShowButtons(bool Value) {
  if (Value == FShowButtons)
    return;
  FShowButtons = Value;
  FTree->viewport()->update();
}

void TCustomTreeView::SetShowLines(bool Value) {
  if (Value == FShowLines)
    return;
  FShowLines = Value;
  FTree->viewport()->update();
}

void TCustomTreeView::SetClassicLook(bool Value) {
  if (Value == FClassicLook)
    return;
  FClassicLook = Value;
  FTree->viewport()->update();
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
  CheckControlBorderStyle(Value, "a tree view");
  SetNativeFrame(Value != bsNone);
}

void TCustomTreeView::SetBevelInner(TBevelCut Value) {
  FBevelInner = Value;
  applyLook();
}

void TCustomTreeView::SetBevelOuter(TBevelCut Value) {
  FBevelOuter = Value;
  applyLook();
}

void TCustomTreeView::SetBevelWidth(int32_t Value) {
  CheckPixels("BevelWidth", Value, INT32_MIN, TControl::MaxExtent);
  FBevelWidth = std::max(1, Value);
  applyLook();
}

void TCustomTreeView::SetBorderWidth(int32_t Value) {
  CheckPixels("BorderWidth", Value, INT32_MIN, TControl::MaxExtent);
  FBorderWidth = std::max(0, Value);
  applyLook();
}

void TCustomTreeView::FrameChanged() { applyLook(); }

void TCustomTreeView::applyLook() {
  int32_t bevels = 0;
  if (BevelKind() != bkNone)
    bevels = ((FBevelOuter != bvNone) + (FBevelInner != bvNone)) * FBevelWidth;
  static_cast<TTreeViewWidget *>(FTree)->setMargins(bevels + FBorderWidth);
  FTree->update();
  FTree->viewport()->update();
}

// ---- the Qt widget ---------------------------------------------------------------------

namespace {

// One pixel in two along a line (at x At from y From to To, or at y At
// from x From to To), on the even coordinates so that the lines of
// neighbouring rows meet without a gap; only the part within Clip (the
// view's visible area) is walked.
void dotted(QPainter *P, const QRect &Clip, bool Vertical, int At, int From, int To) {
  const int lo = Vertical ? Clip.top() : Clip.left(), hi = Vertical ? Clip.bottom() : Clip.right();
  const int acrossLo = Vertical ? Clip.left() : Clip.top();
  const int acrossHi = Vertical ? Clip.right() : Clip.bottom();
  if (At < acrossLo || At > acrossHi)
    return;
  const int64_t from = std::max<int64_t>(From, lo), to = std::min<int64_t>(To, hi);
  for (int64_t i = from + (from & 1); i <= to; i += 2)
    P->drawPoint(Vertical ? At : int(i), Vertical ? int(i) : At);
}

// A ring of Width pixels inside R: top and left in TopLeft, bottom and right
// in BottomRight; R shrinks by it.
void bevelRing(QPainter *P, QRect &R, int Width, const QColor &TopLeft, const QColor &BottomRight) {
  for (int i = 0; i < Width && R.width() > 1 && R.height() > 1; ++i) {
    P->fillRect(QRect(R.left(), R.top(), R.width(), 1), TopLeft);
    P->fillRect(QRect(R.left(), R.top(), 1, R.height()), TopLeft);
    P->fillRect(QRect(R.left(), R.bottom(), R.width(), 1), BottomRight);
    P->fillRect(QRect(R.right(), R.top(), 1, R.height()), BottomRight);
    R.adjust(1, 1, -1, -1);
  }
}

// Halfway between the text and the background: the lines and button boxes
// show on light and dark palettes alike.
QColor lineColor(const QPalette &P) {
  const QColor t = P.color(QPalette::Text);
  const QColor b = P.color(QPalette::Base);
  return QColor((t.red() + b.red()) / 2, (t.green() + b.green()) / 2, (t.blue() + b.blue()) / 2);
}

} // namespace

void TTreeViewWidget::setMargins(int Pixels) {
  FMargins = Pixels;
  updateGeometries();
}

void TTreeViewWidget::updateGeometries() {
  // Setting the margins resizes the viewport, which comes back here.
  if (FSettingMargins)
    return;
  QTreeWidget::updateGeometries();
  FSettingMargins = true;
  setViewportMargins(FMargins, FMargins, FMargins, FMargins);
  FSettingMargins = false;
}

bool TTreeViewWidget::event(QEvent *e) {
  const bool result = QTreeWidget::event(e);
  if (e->type() == QEvent::Paint)
    drawBevels();
  return result;
}

void TTreeViewWidget::drawBevels() {
  // The ring between the frame and the viewport.
  QRect r = contentsRect();
  const QRect inner = viewport()->geometry();
  if (inner == r)
    return;
  QPainter p(this);
  p.fillRect(r, palette().color(QPalette::Base));
  if (FView->BevelKind() == bkNone)
    return;
  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  for (TBevelCut cut : {FView->FBevelOuter, FView->FBevelInner}) {
    if (cut == bvNone)
      continue;
    if (cut == bvSpace)
      bevelRing(&p, r, FView->FBevelWidth, palette().color(QPalette::Button),
                palette().color(QPalette::Button));
    else if (cut == bvRaised)
      bevelRing(&p, r, FView->FBevelWidth, light, dark);
    else
      bevelRing(&p, r, FView->FBevelWidth, dark, light);
  }
}

void TTreeViewWidget::drawBranches(QPainter *Painter, const QRect &Rect,
                                   const QModelIndex &Index) const {
  if (FView->FClassicLook) {
    drawClassicBranches(Painter, Rect, Index);
    return;
  }
  // Themed: the style's arrow in the node's own cell, no lines.
  const QTreeWidgetItem *item = itemFromIndex(Index);
  const bool children =
      item != nullptr && (item->childCount() > 0 ||
                          item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
  const int indent = indentation();
  if (!FView->FShowButtons || !children || Rect.width() < indent)
    return;
  QStyleOption opt;
  opt.initFrom(this);
  opt.rect = QRect(Rect.right() + 1 - indent, Rect.top(), indent, Rect.height());
  opt.state = QStyle::State_Children | QStyle::State_Enabled;
  if (isExpanded(Index))
    opt.state |= QStyle::State_Open;
  style()->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, Painter, this);
}

// Classic: each level a cell Indent pixels wide. The node's own cell (the
// last) joins it to its parent's line and holds the button; an ancestor's
// cell carries the line down to that ancestor's next sibling.
void TTreeViewWidget::drawClassicBranches(QPainter *Painter, const QRect &Rect,
                                          const QModelIndex &Index) const {
  const int indent = indentation();
  if (indent <= 0 || Rect.width() < indent)
    return;
  const QTreeWidgetItem *item = itemFromIndex(Index);
  const bool children =
      item != nullptr && (item->childCount() > 0 ||
                          item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
  const int top = Rect.top();
  const int bottom = Rect.bottom();
  const int midY = top + Rect.height() / 2;
  Painter->save();
  const QColor line = lineColor(palette());
  Painter->setPen(line);
  int cellRight = Rect.right() + 1;
  int cellX = cellRight - indent;
  const int midX0 = cellX + indent / 2;
  if (FView->FShowLines) {
    const bool first = !Index.parent().isValid() && Index.row() == 0;
    const bool next = Index.sibling(Index.row() + 1, 0).isValid();
    const QRect visible = viewport()->rect();
    dotted(Painter, visible, true, midX0, first ? midY : top, next ? bottom : midY);
    dotted(Painter, visible, false, midY, midX0, cellRight - 2);
    // The ancestors' lines towards their next siblings.
    int x = cellX;
    for (QModelIndex a = Index.parent(); a.isValid() && x - indent >= Rect.left(); a = a.parent()) {
      x -= indent;
      if (a.sibling(a.row() + 1, 0).isValid())
        dotted(Painter, visible, true, x + indent / 2, top, bottom);
    }
  }
  if (FView->FShowButtons && children) {
    // A 9-pixel box with a minus, and a plus while collapsed.
    const QRect box(midX0 - 4, midY - 4, 9, 9);
    Painter->fillRect(box, palette().color(QPalette::Base));
    Painter->setPen(line);
    Painter->drawRect(box.adjusted(0, 0, -1, -1));
    Painter->setPen(palette().color(QPalette::Text));
    Painter->drawLine(midX0 - 2, midY, midX0 + 2, midY);
    if (!isExpanded(Index))
      Painter->drawLine(midX0, midY - 2, midX0, midY + 2);
  }
  Painter->restore();
}

} // namespace zyr
