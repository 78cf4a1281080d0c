/*
 * Builds the standard controls on Qt: an edit, a combo box, a label, a speed button, a scroll bar
 * and a panel. Windowed controls wrap an inner Qt widget and turn its signals into the virtual
 * Change, Click, Select and Scroll methods. Every handler that runs from a Qt signal catches
 * exceptions and passes them to Application()->HandleException, so none escape into Qt's dispatch.
 * The label, speed button and panel paint themselves on their canvas, with Frame3D drawing their
 * bevels. Owner-drawn combo boxes draw each item into an off-screen image through a canvas kept
 * for the purpose, both in the closed box and in the open list.
 */
#include "platform/ZYP_StdCtrls.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ZYP_Controls_p.h"
#include "platform/ZYP_Controls_inherited_p.h"
#include "platform/ZYP_Graphics_p.h"
#include "platform/ZYP_Published_p.h"

namespace zyr {

namespace {
QString qs(const std::string &s) { return QString::fromStdString(s); }
} // namespace

// ---- TCustomEdit --------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent *AOwner) : TWinControl(AOwner), FEdit(new QLineEdit()) {
  SetSizeKind(skOneLine);
  SetInnerWidget(FEdit);
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
  // textChanged also fires for text set by code, so FModified is set and Change runs on SetText as
  // well as on typing.
  QObject::connect(FEdit, &QLineEdit::textChanged, FEdit, [this](const QString &) {
    FModified = true;
    try {
      Change();
    } catch (...) {
      Application()->HandleException(this);
    }
  });
}

// The lambdas capture this; cutting the connections keeps signals the line edit emits later,
// during its own teardown, from reaching a destroyed control.
TCustomEdit::~TCustomEdit() { QObject::disconnect(FEdit, nullptr, FEdit, nullptr); }

std::string TCustomEdit::Text() const { return FEdit->text().toStdString(); }

void TCustomEdit::SetText(const std::string &Value) {
  // Returning early when the text is equal means no textChanged signal, so Change does not run and
  // FModified stays as it was.
  if (Value == Text())
    return;
  FEdit->setText(qs(Value));
}

// Negative values count as 0, and 0 means no limit, which Qt is given as its own maximum of 32767.
void TCustomEdit::SetMaxLength(int32_t Value) {
  FMaxLength = std::max(0, Value);
  FEdit->setMaxLength(FMaxLength == 0 ? 32767 : FMaxLength);
}

bool TCustomEdit::ReadOnly() const { return FEdit->isReadOnly(); }
void TCustomEdit::SetReadOnly(bool Value) { FEdit->setReadOnly(Value); }

// With text selected, SelStart is where the selection starts; otherwise it is the caret position.
int32_t TCustomEdit::SelStart() const {
  return FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition();
}

// Drops any selection and clamps the caret into 0..length; with text "abc", a Value of 10 puts it
// at 3.
void TCustomEdit::SetSelStart(int32_t Value) {
  FEdit->deselect();
  FEdit->setCursorPosition(std::clamp<int32_t>(Value, 0, int32_t(FEdit->text().size())));
}

int32_t TCustomEdit::SelLength() const { return int32_t(FEdit->selectedText().size()); }

// The selection starts at SelStart and is clamped to the text that follows it. With text "hello"
// and start 2, a Value of 10 selects 3 characters. A length of 0 only moves the caret.
void TCustomEdit::SetSelLength(int32_t Value) {
  const int start = SelStart();
  const int len = std::clamp<int32_t>(Value, 0, int32_t(FEdit->text().size()) - start);
  if (len == 0)
    FEdit->setCursorPosition(start);
  else
    FEdit->setSelection(start, len);
}

std::string TCustomEdit::SelText() const { return FEdit->selectedText().toStdString(); }

// QLineEdit::insert replaces the selected text, or inserts at the caret when nothing is selected.
void TCustomEdit::SetSelText(const std::string &Value) { FEdit->insert(qs(Value)); }

void TCustomEdit::SelectAll() { FEdit->selectAll(); }

void TCustomEdit::Change() {
  if (OnChange)
    OnChange(this);
}

TEdit::TEdit(TComponent *AOwner) : TCustomEdit(AOwner) {}
TEdit::~TEdit() = default;

// ---- TCustomComboBox -------------------------------------------------------------------------

// The Qt combo box inside: runs DropDown before its list opens and lets the
// owner-drawn styles paint the closed box.
class TComboBoxWidget : public QComboBox {
public:
  explicit TComboBoxWidget(TCustomComboBox *Owner) : FOwner(Owner) {}
  // OnDropDown may destroy the combo box; the QPointer keeps the list from being opened on a dead
  // widget.
  void showPopup() override {
    QPointer<QComboBox> alive(this);
    FOwner->runDropDown();
    if (alive)
      QComboBox::showPopup();
  }

protected:
  // For owner-drawn styles, the frame and button are drawn through the style without text or icon.
  // The current item is then painted by the owner into the edit field.
  void paintEvent(QPaintEvent *e) override {
    if (!FOwner->ownerDrawn()) {
      QComboBox::paintEvent(e);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    QRect r =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // The item is drawn ItemHeight high, as in the list, centred in a taller
    // field whose rest takes the control's colour: drawings laid out from
    // the item's top and bottom keep their shape whatever the control's
    // height.
    const int h = FOwner->ItemHeight();
    if (r.height() > h) {
      const TColor back = ColorToRGB(FOwner->Color());
      painter.fillRect(r, QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
      r = QRect(r.left(), r.top() + (r.height() - h) / 2, r.width(), h);
    }
    // The closed box always carries odComboBoxEdit; focus marks it selected and focused, so it
    // takes highlight colours.
    TOwnerDrawState st{odComboBoxEdit};
    if (hasFocus())
      st += TOwnerDrawState{odSelected, odFocused};
    if (!isEnabled())
      st.Include(odDisabled);
    // TRect's right and bottom are exclusive while QRect's are inclusive, hence the +1.
    FOwner->paintOwnerItem(&painter, TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                           currentIndex(), st);
  }

private:
  TCustomComboBox *FOwner;
};

namespace {

// The rows of the open list of an owner-drawn combo box.
class OwnerDrawDelegate : public QAbstractItemDelegate {
public:
  OwnerDrawDelegate(TCustomComboBox *Owner, QObject *Parent,
                    std::function<void(QPainter *, const TRect &, int32_t, TOwnerDrawState)> Paint)
      : QAbstractItemDelegate(Parent), FOwner(Owner), FPaint(std::move(Paint)) {}
  // Turns the Qt row state into TOwnerDrawState and converts the inclusive QRect to an exclusive
  // TRect before calling the owner's painter.
  void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &idx) const override {
    TOwnerDrawState st;
    if (opt.state & QStyle::State_Selected)
      st.Include(odSelected);
    if (opt.state & QStyle::State_HasFocus)
      st.Include(odFocused);
    if (!(opt.state & QStyle::State_Enabled))
      st.Include(odDisabled);
    const QRect &r = opt.rect;
    FPaint(p, TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), idx.row(), st);
  }
  // Every row is ItemHeight high; SetItemHeight relays out the view so rows pick up the new hint.
  QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &) const override {
    return QSize(opt.rect.width(), FOwner->ItemHeight());
  }

private:
  TCustomComboBox *FOwner;
  std::function<void(QPainter *, const TRect &, int32_t, TOwnerDrawState)> FPaint;
};

} // namespace

TCustomComboBox::TCustomComboBox(TComponent *AOwner)
    : TWinControl(AOwner), FCombo(new TComboBoxWidget(this)),
      FCanvas(std::make_unique<TCanvas>()), FItems(std::make_unique<TStringList>()) {
  SetSizeKind(skOneLine);
  // Editable from the start, and NoInsert keeps Enter from adding the typed text to the Qt list,
  // which must mirror FItems.
  FCombo->setEditable(true);
  FCombo->setInsertPolicy(QComboBox::NoInsert);
  FCombo->setMaxVisibleItems(8); // the published default (Qt starts at 10)
  SetInnerWidget(FCombo);
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 145, 21);
  // Every change to FItems rebuilds the Qt list through syncItems.
  FItems->OnChange = [this](TObject *) { syncItems(); };
  QObject::connect(FCombo, QOverload<int>::of(&QComboBox::activated), FCombo, [this](int) {
    try {
      // Click may destroy the control, so Select runs only while the widget still exists.
      QPointer<QWidget> alive(this);
      Click();
      if (alive)
        Select();
    } catch (...) {
      Application()->HandleException(this);
    }
  });
  // textEdited fires only for typing, unlike textChanged, so text set by code does not call
  // Change. The line edit exists only when editable; SetStyle connects the new one.
  if (QLineEdit *le = FCombo->lineEdit())
    QObject::connect(le, &QLineEdit::textEdited, FCombo, [this](const QString &) {
      try {
        Change();
      } catch (...) {
        Application()->HandleException(this);
      }
    });
}

// Clearing OnChange keeps changes to FItems during teardown from calling syncItems on a
// half-destroyed control.
TCustomComboBox::~TCustomComboBox() {
  FItems->OnChange = nullptr;
  QObject::disconnect(FCombo, nullptr, FCombo, nullptr);
}

// Rebuilds the Qt list from FItems while signals are blocked, so neither OnSelect nor OnChange
// fires. A selected item is found again by its exact, case-sensitive text, taking the first match
// among duplicates. If the selected item has gone, the edit text is cleared; typed text that was
// no selection is kept. For example, with "b" selected and then removed, the index becomes -1 and
// the edit text is emptied.
void TCustomComboBox::syncItems() {
  const QString text = FCombo->currentText();
  const bool wasSelected = ItemIndex() >= 0;
  FSyncing = true;
  FCombo->blockSignals(true);
  FCombo->clear();
  for (int i = 0; i < FItems->Count(); ++i)
    FCombo->addItem(qs(FItems->Strings(i)));
  int idx = wasSelected ? FCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
  FCombo->setCurrentIndex(idx);
  if (FCombo->isEditable())
    FCombo->setEditText(idx >= 0 || !wasSelected ? text : QString());
  FCombo->blockSignals(false);
  FSyncing = false;
}

// In an editable box, text typed away from the current item's text counts as no selection.
int32_t TCustomComboBox::ItemIndex() const {
  const int i = FCombo->currentIndex();
  if (i < 0)
    return -1;
  if (FCombo->isEditable() && FCombo->currentText() != FCombo->itemText(i))
    return -1;
  return i;
}

// Out-of-range values mean no selection, which in an editable box also clears the text. Signals
// are blocked, so setting the index by code raises no events.
void TCustomComboBox::SetItemIndex(int32_t Value) {
  if (Value < 0 || Value >= FCombo->count())
    Value = -1;
  FCombo->blockSignals(true);
  FCombo->setCurrentIndex(Value);
  if (Value < 0 && FCombo->isEditable())
    FCombo->setEditText(QString());
  FCombo->blockSignals(false);
}

std::string TCustomComboBox::Text() const { return FCombo->currentText().toStdString(); }

// An editable box always shows Value, selecting a matching item when there is one. Without a
// match, ItemIndex then reports -1 because the text differs from the current item. A non-editable
// box can only select: text without a match clears the selection.
void TCustomComboBox::SetText(const std::string &Value) {
  FCombo->blockSignals(true);
  if (FCombo->isEditable()) {
    const int i = FCombo->findText(qs(Value), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
      FCombo->setCurrentIndex(i);
    FCombo->setEditText(qs(Value));
  } else {
    FCombo->setCurrentIndex(FCombo->findText(qs(Value), Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
  FCombo->blockSignals(false);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle)
    return;
  // The index is read before setEditable, which can change the current text, and is put back
  // afterwards.
  const int idx = ItemIndex();
  FStyle = Value;
  const bool editable = Value == csDropDown || Value == csSimple;
  FCombo->blockSignals(true);
  FCombo->setEditable(editable);
  FCombo->setCurrentIndex(idx);
  FCombo->blockSignals(false);
  applyOwnerDraw();
  if (editable) {
    // Making the box editable gives it a line edit, which needs NoInsert and its own textEdited
    // connection.
    FCombo->setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit *le = FCombo->lineEdit())
      QObject::connect(le, &QLineEdit::textEdited, FCombo, [this](const QString &) {
        try {
          Change();
        } catch (...) {
          Application()->HandleException(this);
        }
      });
  }
}

// The dynamic_cast check installs our delegate only once, however often the style switches between
// owner-drawn kinds.
void TCustomComboBox::applyOwnerDraw() {
  if (ownerDrawn()) {
    if (dynamic_cast<OwnerDrawDelegate *>(FCombo->itemDelegate()) == nullptr)
      FCombo->setItemDelegate(new OwnerDrawDelegate(
          this, FCombo, [this](QPainter *p, const TRect &r, int32_t i, TOwnerDrawState st) {
            paintOwnerItem(p, r, i, st);
          }));
  } else if (auto *d = dynamic_cast<OwnerDrawDelegate *>(FCombo->itemDelegate())) {
    // The combo box does not own delegates: a plain one replaces ours.
    FCombo->setItemDelegate(new QStyledItemDelegate(FCombo));
    delete d;
  }
  FCombo->update();
}

void TCustomComboBox::SetItemHeight(int32_t Value) {
  // Heights below 1 are ignored.
  if (Value < 1 || Value == FItemHeight)
    return;
  FItemHeight = Value;
  FCombo->view()->doItemsLayout();
  FCombo->update();
}

// Also repaints the Qt combo box and the viewport of its list, where owner-drawn items are
// painted.
void TCustomComboBox::Invalidate() {
  TWinControl::Invalidate();
  FCombo->update();
  FCombo->view()->viewport()->update();
}

bool TCustomComboBox::DroppedDown() const { return FCombo->view()->isVisible(); }

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (Value == DroppedDown())
    return;
  // showPopup goes through TComboBoxWidget::showPopup, so DropDown runs first, just as when the
  // user opens the list.
  if (Value)
    FCombo->showPopup();
  else
    FCombo->hidePopup();
}

void TCustomComboBox::runDropDown() {
  try {
    DropDown();
  } catch (...) {
    Application()->HandleException(this);
  }
}

void TCustomComboBox::DropDown() {
  if (OnDropDown)
    OnDropDown(this);
}

// Draws into an image of Rect's size, filled with the control's colour, and shifts the canvas
// origin by -Rect.Left and -Rect.Top so DrawItem can draw at Rect as given. For example, Rect
// (10,20,110,36) gives a 100×16 image in which point (10,20) lands at (0,0). Brush, font and pen
// are reset for each item, so one item's drawing does not leak into the next.
void TCustomComboBox::paintOwnerItem(QPainter *Painter, const TRect &Rect, int32_t Index,
                                     TOwnerDrawState State) {
  if (Rect.Width() <= 0 || Rect.Height() <= 0)
    return;
  QImage img(Rect.Width(), Rect.Height(), QImage::Format_RGB32);
  const TColor back = ColorToRGB(Color());
  img.fill(QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
  TPaintSurface surface(&img);
  TCanvas *c = FCanvas.get();
  c->SetSurface(&surface);
  c->SetOrigin(-Rect.Left, -Rect.Top);
  c->ClearClipRect();
  c->SetFont(Font());
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  if (State.Contains(odSelected)) {
    c->Brush()->SetColor(clHighlight);
    c->Font()->SetColor(clHighlightText);
  }
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetWidth(1);
  c->Pen()->SetMode(pmCopy);
  try {
    // Indices outside the list, such as -1 for a closed box with nothing selected, just get the
    // background.
    if (Index >= 0 && Index < FCombo->count())
      DrawItem(Index, Rect, State);
    else
      c->FillRect(Rect);
  } catch (...) {
    Application()->HandleException(this);
  }
  // Painting ends and the surface is detached before the image is used, so the canvas holds no
  // pointer to the local surface once this returns.
  c->EndPaint();
  c->SetSurface(nullptr);
  Painter->drawImage(Rect.Left, Rect.Top, img);
}

// Default drawing: the background, then the item's text 2 pixels in from the left and centred
// vertically.
void TCustomComboBox::DrawItem(int32_t Index, const TRect &Rect, TOwnerDrawState) {
  TCanvas *c = Canvas();
  c->FillRect(Rect);
  const std::string text = Index >= 0 && Index < FItems->Count() ? FItems->Strings(Index) : "";
  c->TextOut(Rect.Left + 2, Rect.Top + (Rect.Height() - c->TextHeight(text)) / 2, text);
}

// Copies the open list's popup window into Dest. A null or closed combo box leaves Dest untouched.
void GrabDroppedList(TCustomComboBox *Combo, TBitmap &Dest) {
  if (Combo == nullptr || !Combo->DroppedDown())
    return;
  Dest.SetImage(Combo->FCombo->view()->window()->grab().toImage());
}

int32_t TCustomComboBox::DropDownCount() const { return FCombo->maxVisibleItems(); }
void TCustomComboBox::SetDropDownCount(int32_t Value) {
  // At least one row.
  FCombo->setMaxVisibleItems(std::max(1, Value));
}

void TCustomComboBox::Change() {
  if (OnChange)
    OnChange(this);
}

// Without an OnSelect handler, a choice from the list reports a change instead.
void TCustomComboBox::Select() {
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

TComboBox::TComboBox(TComponent *AOwner) : TCustomComboBox(AOwner) {}
TComboBox::~TComboBox() = default;

// ---- TCustomLabel -----------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent *AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

TCustomLabel::~TCustomLabel() = default;

void TCustomLabel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  FLayout = Value;
  Invalidate();
}

// Turning AutoSize off undoes a sizing written through Qt while the window is hidden, but only if
// the bounds are still the sized ones; then the earlier bounds come back.
void TCustomLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  if (!Value && FSizedThroughQt && published::WritingThroughQt() && !window()->isVisible() &&
      BoundsRect() == FSized)
    SetBoundsRect(FUnsized);
  FSizedThroughQt = false;
  AdjustBounds();
}

void TCustomLabel::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::TextChanged() {
  AdjustBounds();
  TGraphicControl::TextChanged();
}

void TCustomLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

// Splits the caption at line feeds, dropping a trailing carriage return. With WordWrap, a
// paragraph wider than the control is wrapped greedily at spaces. A word wider than the control
// still gets a line of its own. For example, with a 50-pixel width and words of 20 pixels plus
// 5-pixel spaces, "aa bb cc" gives "aa bb" (45) and "cc".
std::vector<std::string> TCustomLabel::TextLines() const {
  const QFontMetrics fm(MakeQFont(*Font()));
  std::vector<std::string> lines;
  const QStringList paragraphs = qs(Text()).split(QLatin1Char('\n'));
  for (QString p : paragraphs) {
    if (p.endsWith(QLatin1Char('\r')))
      p.chop(1);
    if (!FWordWrap || fm.horizontalAdvance(p) <= Width()) {
      lines.push_back(p.toStdString());
      continue;
    }
    QString line;
    for (const QString &w : p.split(QLatin1Char(' '))) {
      const QString tryLine = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
      if (!line.isEmpty() && fm.horizontalAdvance(tryLine) > Width()) {
        lines.push_back(line.toStdString());
        line = w;
      } else {
        line = tryLine;
      }
    }
    lines.push_back(line.toStdString());
  }
  return lines;
}

void TCustomLabel::AdjustBounds() {
  // Nothing happens while loading, so autosizing waits until all properties are set.
  if (!FAutoSize || ComponentState().Contains(csLoading))
    return;
  const QFontMetrics fm(MakeQFont(*Font()));
  const auto lines = TextLines();
  int w = 0;
  for (const auto &l : lines)
    w = std::max(w, int(fm.horizontalAdvance(qs(l))));
  // With WordWrap, the width stays and only the height follows the lines; otherwise the width
  // becomes that of the widest line.
  const int h = int(lines.size()) * fm.height();
  const TRect before = BoundsRect();
  if (FWordWrap)
    SetBounds(Left(), Top(), Width(), h);
  else
    SetBounds(Left(), Top(), w, h);
  if (!published::WritingThroughQt() || window()->isVisible()) {
    FSizedThroughQt = false;
    return;
  }
  // The first sizing of a run of them keeps the bounds given before.
  if (!FSizedThroughQt || before != FSized)
    FUnsized = before;
  FSizedThroughQt = true;
  // FSized lets SetAutoSize(false) tell whether the bounds were changed after this sizing.
  FSized = BoundsRect();
}

// The line height comes from "Ag", so every line gets the same height whatever its letters. With
// tlCenter or tlBottom and more lines than fit, y starts above 0 and the top lines are clipped.
void TCustomLabel::Paint() {
  TCanvas *k = Canvas();
  const TRect r = ClientRect();
  if (!FTransparent) {
    k->Brush()->SetStyle(bsSolid);
    k->Brush()->SetColor(Color());
    k->FillRect(r);
  }
  k->Brush()->SetStyle(bsClear);
  k->SetFont(Font());
  if (!Enabled())
    k->Font()->SetColor(clGrayText);
  const auto lines = TextLines();
  const int lh = k->TextHeight("Ag");
  const int total = lh * int(lines.size());
  int y = FLayout == tlTop      ? 0
          : FLayout == tlCenter ? (r.Height() - total) / 2
                                : r.Height() - total;
  for (const auto &l : lines) {
    const int w = k->TextWidth(l);
    const TAlignment a = DrawAlignment(FAlignment);
    const int x = a == taLeftJustify ? 0 : a == taCenter ? (r.Width() - w) / 2 : r.Width() - w;
    k->TextOut(x, y, l);
    y += lh;
  }
}

TLabel::TLabel(TComponent *AOwner) : TCustomLabel(AOwner) {}
TLabel::~TLabel() = default;

// ---- Frame3D ------------------------------------------------------------------------------------

void Frame3D(TCanvas *Canvas, TRect &Rect, TColor TopColor, TColor BottomColor, int32_t Width) {
  // A null canvas draws nothing and leaves Rect unchanged.
  if (Canvas == nullptr)
    return;
  TBrush *br = Canvas->Brush();
  const TColor oldColor = br->Color();
  const TBrushStyle oldStyle = br->Style();
  // Each ring is one pixel wide and shrinks Rect by one on every side, so Rect ends as the area
  // inside the frame. For example, (0,0,10,10) with Width 2 becomes (2,2,8,8). The loop stops
  // early once Rect is empty.
  for (int i = 0; i < Width && !Rect.IsEmpty(); ++i) {
    const int l = Rect.Left, t = Rect.Top, r = Rect.Right - 1, b = Rect.Bottom - 1;
    // Top row and left column up to the far corners; the bottom and right
    // lines take both far corners.
    br->SetColor(TopColor);
    Canvas->FillRect(TRect(l, t, r, t + 1));
    Canvas->FillRect(TRect(l, t, l + 1, b));
    br->SetColor(BottomColor);
    Canvas->FillRect(TRect(r, t, r + 1, b + 1));
    Canvas->FillRect(TRect(l, b, r + 1, b + 1));
    Rect = TRect(Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1);
  }
  // The brush is put back, so callers keep the colour they had set.
  br->SetColor(oldColor);
  br->SetStyle(oldStyle);
}

// ---- TSpeedButton
// ---------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent *AOwner) : TGraphicControl(AOwner) {
  SetClickEvents(false);
  SetBounds(0, 0, 23, 22);
  // Any change to the glyph bitmap repaints the button; the destructor clears this handler again.
  FGlyph.OnChange = [this](TObject *) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() { FGlyph.OnChange = nullptr; }

void TSpeedButton::SetGlyph(const TBitmap *Value) {
  if (Value == nullptr)
    FGlyph.Assign(nullptr);
  else
    FGlyph.Assign(Value);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int32_t Value) {
  // Values outside 1..4 are ignored.
  if (Value < 1 || Value > 4)
    return;
  FNumGlyphs = Value;
  Invalidate();
}

// A button without a group is never down. A down button goes up only when AllowAllUp allows it.
// Going down releases the others of its group.
void TSpeedButton::SetDown(bool Value) {
  if (FGroupIndex == 0)
    Value = false;
  if (Value == FDown)
    return;
  if (FDown && !FAllowAllUp)
    return;
  FDown = Value;
  FState = Value ? bsExclusive : bsUp;
  Invalidate();
  if (Value)
    updateExclusive();
}

// Walks the siblings in the same parent with the same group index. Their fields are set directly
// rather than through SetDown, which would refuse to raise a down button when AllowAllUp is off.
// AllowAllUp is copied to the whole group.
void TSpeedButton::updateExclusive() {
  if (FGroupIndex == 0 || Parent() == nullptr)
    return;
  for (int32_t i = 0; i < Parent()->ControlCount(); ++i) {
    auto *b = dynamic_cast<TSpeedButton *>(Parent()->Controls(i));
    if (b == nullptr || b == this || b->FGroupIndex != FGroupIndex)
      continue;
    if (b->FDown && FDown) {
      b->FDown = false;
      b->FState = bsUp;
      b->Invalidate();
    }
    b->FAllowAllUp = FAllowAllUp;
  }
}

void TSpeedButton::SetGroupIndex(int32_t Value) {
  FGroupIndex = Value;
  // Leaving all groups releases a down button.
  if (Value == 0 && FDown) {
    FDown = false;
    FState = bsUp;
    Invalidate();
  }
  updateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  FAllowAllUp = Value;
  updateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetSpacing(int32_t Value) {
  FSpacing = Value;
  Invalidate();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft && Enabled()) {
    // A button already down keeps its exclusive look while pressed; FDragging records that a left
    // press began here.
    if (!FDown) {
      FState = bsDown;
      Invalidate();
    }
    FDragging = true;
  }
}

void TSpeedButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging)
    return;
  const bool inside = ClientRect().Contains(TPoint(X, Y));
  // While the button is held, the pressed look follows the pointer in and out of the button. A
  // down button stays exclusive.
  const TButtonState s = FDown ? bsExclusive : inside ? bsDown : bsUp;
  if (s != FState) {
    FState = s;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // The base MouseUp may run handlers that destroy the button; nothing here touches it afterwards
  // if that happened.
  QPointer<QWidget> alive(this);
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (!alive || !FDragging || Button != mbLeft)
    return;
  FDragging = false;
  // Only a release over the button counts as a click.
  const bool doClick = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
  // An ungrouped button just springs back. A grouped one toggles through SetDown, which may
  // refuse. A release outside the button restores the exclusive look of a down one.
  if (FGroupIndex == 0) {
    FState = bsUp;
    FMouseInControl = false;
    Invalidate();
  } else if (doClick) {
    SetDown(!FDown);
    if (FDown)
      Invalidate();
  } else {
    if (FDown)
      FState = bsExclusive;
    Invalidate();
  }
  if (doClick)
    Click();
}

void TSpeedButton::MouseEnter() {
  TGraphicControl::MouseEnter();
  FMouseInControl = true;
  // Flat buttons draw their frame only while hovered, so entering and leaving repaints them.
  if (FFlat)
    Invalidate();
}

void TSpeedButton::MouseLeave() {
  TGraphicControl::MouseLeave();
  FMouseInControl = false;
  if (FFlat)
    Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas *k = Canvas();
  TRect r = ClientRect();
  const TButtonState state = !Enabled() ? bsDisabled : FState;
  const bool pressed = state == bsDown || state == bsExclusive;
  k->Brush()->SetStyle(bsSolid);
  // A pressed flat button is filled with the highlight colour. Its frame appears only when it is
  // not flat, is hovered or is pressed.
  k->Brush()->SetColor(pressed && FFlat ? clBtnHighlight : Color());
  k->FillRect(r);
  if (!FFlat || FMouseInControl || pressed) {
    if (pressed)
      Frame3D(k, r, clBtnShadow, clBtnHighlight, 1);
    else
      Frame3D(k, r, clBtnHighlight, clBtnShadow, 1);
  }
  // The glyph of the state (the up image when the strip has no other).
  int gw = 0, gh = 0;
  TBitmap piece;
  if (!FGlyph.Empty()) {
    // The glyph is a strip of NumGlyphs equal pieces: up, disabled, down, exclusive. A state
    // without a piece uses the first. For example, a strip 64 pixels wide with NumGlyphs 4 has
    // 16-pixel pieces, and the exclusive state copies x 48..64; with NumGlyphs 2, the down state
    // falls back to piece 0.
    gw = FGlyph.Width() / FNumGlyphs;
    gh = FGlyph.Height();
    int idx = state == bsDisabled ? 1 : state == bsDown ? 2 : state == bsExclusive ? 3 : 0;
    if (idx >= FNumGlyphs)
      idx = 0;
    piece.SetSize(gw, gh);
    piece.Canvas()->CopyRect(Rect(0, 0, gw, gh), FGlyph.Canvas(),
                             Rect(idx * gw, 0, idx * gw + gw, gh));
    piece.SetTransparent(true);
  }
  const std::string cap = Caption();
  k->SetFont(Font());
  if (state == bsDisabled)
    k->Font()->SetColor(clGrayText);
  const int tw = cap.empty() ? 0 : k->TextWidth(cap);
  const int th = cap.empty() ? 0 : k->TextHeight(cap);
  // Spacing only applies when there are both a glyph and text. The whole block is centred and,
  // when pressed, moved one pixel right and down.
  const int sp = gw > 0 && tw > 0 ? FSpacing : 0;
  const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
  const int totalW = horizontal ? gw + sp + tw : std::max(gw, tw);
  const int totalH = horizontal ? std::max(gh, th) : gh + sp + th;
  const int off = pressed ? 1 : 0;
  int x = (Width() - totalW) / 2 + off;
  int y = (Height() - totalH) / 2 + off;
  int gx, gy, tx, ty;
  switch (FLayout) {
  case blGlyphRight:
    tx = x, ty = y + (totalH - th) / 2, gx = x + tw + sp, gy = y + (totalH - gh) / 2;
    break;
  case blGlyphTop:
    gx = x + (totalW - gw) / 2, gy = y, tx = x + (totalW - tw) / 2, ty = y + gh + sp;
    break;
  case blGlyphBottom:
    tx = x + (totalW - tw) / 2, ty = y, gx = x + (totalW - gw) / 2, gy = y + th + sp;
    break;
  default: gx = x, gy = y + (totalH - gh) / 2, tx = x + gw + sp, ty = y + (totalH - th) / 2; break;
  }
  if (gw > 0)
    k->Draw(gx, gy, &piece);
  if (tw > 0) {
    k->Brush()->SetStyle(bsClear);
    k->TextOut(tx, ty, cap);
  }
}

// ---- TScrollBar
// ------------------------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent *AOwner) : TWinControl(AOwner), FBar(new QScrollBar()) {
  FBar->setOrientation(Qt::Horizontal);
  FBar->setRange(FMin, FMax);
  FBar->setSingleStep(FSmallChange);
  FBar->setPageStep(FLargeChange);
  SetInnerWidget(FBar);
  SetTabStop(true);
  SetBounds(0, 0, 121, 17);
  // Maps Qt's slider actions to scroll codes; other actions are ignored. OnScroll sees the
  // position the slider is about to take and may change it. The result is clamped into Min..Max
  // and written back to the slider.
  QObject::connect(FBar, &QScrollBar::actionTriggered, FBar, [this](int action) {
    TScrollCode code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = scLineDown; break;
    case QAbstractSlider::SliderSingleStepSub: code = scLineUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = scPageDown; break;
    case QAbstractSlider::SliderPageStepSub: code = scPageUp; break;
    case QAbstractSlider::SliderToMinimum: code = scTop; break;
    case QAbstractSlider::SliderToMaximum: code = scBottom; break;
    case QAbstractSlider::SliderMove: code = scTrack; break;
    default: return;
    }
    try {
      int32_t pos = FBar->sliderPosition();
      Scroll(code, pos);
      pos = std::clamp(pos, FMin, FMax);
      if (pos != FBar->sliderPosition())
        FBar->setSliderPosition(pos);
    } catch (...) {
      Application()->HandleException(this);
    }
  });
  // On release, OnScroll gets scPosition and may change the position. The clamped result becomes
  // Position and is reported again with scEndScroll.
  QObject::connect(FBar, &QScrollBar::sliderReleased, FBar, [this] {
    try {
      int32_t pos = FBar->value();
      Scroll(scPosition, pos);
      int32_t end = std::clamp(pos, FMin, FMax);
      if (end != FBar->value())
        SetPosition(end);
      Scroll(scEndScroll, end);
    } catch (...) {
      Application()->HandleException(this);
    }
  });
  QObject::connect(FBar, &QScrollBar::valueChanged, FBar, [this](int v) {
    // FSetting silences the echo of SetParams, and positions already recorded are ignored, so
    // Change runs once for each real move.
    if (FSetting || v == FPosition)
      return;
    FPosition = v;
    try {
      Change();
    } catch (...) {
      Application()->HandleException(this);
    }
  });
}

// Cuts the connections whose lambdas capture this, as in the edit.
TScrollBar::~TScrollBar() { QObject::disconnect(FBar, nullptr, FBar, nullptr); }

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (Value == FKind)
    return;
  FKind = Value;
  FBar->setOrientation(Value == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  // The classic swap of the default proportions, for a bar that has the
  // old kind's shape; a form resource gives the size the bar had with its
  // kind, and so does a size given before the kind (uic and QUiLoader set
  // the geometry first).
  const bool shaped = Value == sbVertical ? Height() > Width() : Width() > Height();
  // Going from the default 121×17 horizontal bar to vertical gives 17×121. While loading, the size
  // is never swapped.
  if (!ComponentState().Contains(csLoading) && !shaped)
    SetBounds(Left(), Top(), Height(), Width());
}

void TScrollBar::SetParams(int32_t APosition, int32_t AMin, int32_t AMax) {
  // A reversed range throws before anything changes.
  if (AMax < AMin)
    throw EInvalidOperation("Scroll bar property out of range");
  // The position is clamped into the new range; for example, position 50 with range 0..20 becomes
  // 20. FSetting keeps the Qt signal quiet, so Change runs here only, and only if the position
  // moved.
  APosition = std::clamp(APosition, AMin, AMax);
  const bool moved = APosition != FPosition;
  FMin = AMin;
  FMax = AMax;
  FPosition = APosition;
  FSetting = true;
  FBar->setRange(AMin, AMax);
  FBar->setValue(APosition);
  FSetting = false;
  if (moved)
    Change();
}

void TScrollBar::qtSetMax(int Value) {
  published::Guard("Max", [&] {
    // While loading, a Max below the current Min, written before Min, sets the range to
    // Value..Value instead of failing. For example, with Min 10, a Max of 5 gives 5..5, and the
    // Min written later widens it again.
    if (ComponentState().Contains(csLoading) && Value < FMin)
      SetParams(FPosition, Value, Value);
    else
      SetMax(Value);
  });
}

void TScrollBar::qtSetMin(int Value) {
  published::Guard("Min", [&] {
    // The same for a Min above the current Max while loading.
    if (ComponentState().Contains(csLoading) && Value > FMax)
      SetParams(FPosition, Value, Value);
    else
      SetMin(Value);
  });
}

void TScrollBar::SetSmallChange(int32_t Value) {
  // At least 1; Qt's steps follow.
  FSmallChange = std::max(1, Value);
  FBar->setSingleStep(FSmallChange);
}

void TScrollBar::SetLargeChange(int32_t Value) {
  FLargeChange = std::max(1, Value);
  FBar->setPageStep(FLargeChange);
}

void TScrollBar::KeyDown(uint16_t &Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  // Left and up go towards Min, right and down towards Max (Qt's scroll
  // bars turn the horizontal arrows round).
  if (Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) {
    const bool add = Key == VK_RIGHT || Key == VK_DOWN;
    // The key is zeroed so it counts as handled, and the step is made through Qt's action, which
    // runs the actionTriggered handler and so OnScroll.
    Key = 0;
    FBar->triggerAction(add ? QAbstractSlider::SliderSingleStepAdd
                            : QAbstractSlider::SliderSingleStepSub);
  }
}

void TScrollBar::Change() {
  if (OnChange)
    OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int32_t &ScrollPos) {
  // OnScroll may change ScrollPos; callers clamp and apply it.
  if (OnScroll)
    OnScroll(this, ScrollCode, ScrollPos);
}

// ---- TCustomPanel
// -------------------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent *AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 185, 41);
}

TCustomPanel::~TCustomPanel() = default;

// Border and bevel settings change the client rectangle, so child controls are realigned as well
// as repainted.
void TCustomPanel::changed() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
  FBevelInner = Value;
  changed();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
  FBevelOuter = Value;
  changed();
}

// Frame widths past the largest control would frame nothing: refused.
void TCustomPanel::SetBevelWidth(int32_t Value) {
  CheckPixels("BevelWidth", Value, INT32_MIN, TControl::MaxExtent);
  // A negative width becomes 1.
  FBevelWidth = std::max(1, Value);
  changed();
}

void TCustomPanel::SetBorderWidth(int32_t Value) {
  CheckPixels("BorderWidth", Value, INT32_MIN, TControl::MaxExtent);
  // A negative width becomes 0.
  FBorderWidth = std::max(0, Value);
  changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  CheckControlBorderStyle(Value, "a panel");
  FBorderStyle = Value;
  changed();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

// Must match the rings Paint draws. For example, BorderWidth 2 with bsSingle and both bevels of
// width 1 gives an inset of 2+1+1+1 = 5.
void TCustomPanel::AdjustClientRect(TRect &Rect) {
  int inset = FBorderWidth;
  if (FBorderStyle == bsSingle)
    ++inset;
  if (FBevelOuter != bvNone)
    inset += FBevelWidth;
  if (FBevelInner != bvNone)
    inset += FBevelWidth;
  Rect = TRect(Rect.Left + inset, Rect.Top + inset, Rect.Right - inset, Rect.Bottom - inset);
}

void TCustomPanel::Paint() {
  TCanvas *k = Canvas();
  TRect r = ClientRect();
  // The rings go outside in: the single border, the outer bevel, BorderWidth in the panel's
  // colour, then the inner bevel. Each Frame3D call shrinks r, and the caption is centred
  // vertically in what remains.
  if (FBorderStyle == bsSingle)
    Frame3D(k, r, clWindowFrame, clWindowFrame, 1);
  auto bevel = [&](TPanelBevel b) {
    if (b == bvNone)
      return;
    if (b == bvLowered)
      Frame3D(k, r, clBtnShadow, clBtnHighlight, FBevelWidth);
    else if (b == bvRaised)
      Frame3D(k, r, clBtnHighlight, clBtnShadow, FBevelWidth);
    else
      Frame3D(k, r, Color(), Color(), FBevelWidth);
  };
  bevel(FBevelOuter);
  Frame3D(k, r, Color(), Color(), FBorderWidth);
  bevel(FBevelInner);
  k->Brush()->SetStyle(bsSolid);
  k->Brush()->SetColor(Color());
  k->FillRect(r);
  const std::string cap = Caption();
  if (cap.empty())
    return;
  k->Brush()->SetStyle(bsClear);
  k->SetFont(Font());
  const int tw = k->TextWidth(cap);
  const int th = k->TextHeight(cap);
  const TAlignment a = DrawAlignment(FAlignment);
  const int x = a == taLeftJustify ? r.Left
                : a == taCenter    ? r.Left + (r.Width() - tw) / 2
                                   : r.Right - tw;
  k->TextOut(x, r.Top + (r.Height() - th) / 2, cap);
}

TPanel::TPanel(TComponent *AOwner) : TCustomPanel(AOwner) {}
TPanel::~TPanel() = default;

} // namespace zyr
