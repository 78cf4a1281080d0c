#include "demo_testing.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"

namespace zyr::demo_testing {

std::string WriteSnapshot(TControl *Control, const std::string &Name) {
  const std::string path = std::string(ZYR_SNAPSHOT_DIR) + "/" + Name + ".png";
  SaveSnapshot(Control, path);
  return path;
}

namespace {

// How far right of W's left edge W can be seen inside Top: its own width,
// cut at the right edge of each parent up to Top.
int visibleWidth(const QWidget *W, const QWidget *Top) {
  int right = W->width();
  for (const QWidget *p = W->parentWidget(); p != nullptr; p = p->parentWidget()) {
    right = std::min(right, p->width() - W->mapTo(p, QPoint(0, 0)).x());
    if (p == Top)
      break;
  }
  return right;
}

std::string describe(const QWidget *W, const QString &Text, int Need, int Has) {
  std::string name;
  for (const QWidget *p = W; p != nullptr && name.empty(); p = p->parentWidget())
    if (const auto *c = dynamic_cast<const TControl *>(p))
      name = c->Name();
  return name + ": \"" + Text.toStdString() + "\" (needs " + std::to_string(Need) + ", has " +
         std::to_string(Has) + ")";
}

} // namespace

std::vector<std::string> ClippedCaptions(TControl *Form) {
  std::vector<std::string> out;
  for (QAbstractButton *b : Form->findChildren<QAbstractButton *>()) {
    if (!b->isVisibleTo(Form) || b->text().isEmpty())
      continue;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contents;
    if (qobject_cast<QCheckBox *>(b))
      contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(b))
      contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QPushButton *>(b))
      contents = QStyle::SE_PushButtonContents;
    else
      continue;
    const QRect r = b->style()->subElementRect(contents, &opt, b);
    const int need = b->fontMetrics().horizontalAdvance(b->text().remove('&'));
    // A push button centres its text; the others start it at the left of
    // their contents.
    const int has = contents == QStyle::SE_PushButtonContents
                        ? std::min(r.width(), visibleWidth(b, Form) - r.left())
                        : std::min(r.right() + 1, visibleWidth(b, Form)) - r.left();
    if (need > has)
      out.push_back(describe(b, b->text(), need, has));
  }
  for (TCustomLabel *l : Form->findChildren<TCustomLabel *>()) {
    TLabel *lab = dynamic_cast<TLabel *>(l);
    if (lab == nullptr || !l->isVisibleTo(Form) || lab->WordWrap() || lab->Text().empty())
      continue;
    TBitmap bmp;
    bmp.Canvas()->SetFont(lab->Font());
    const int need = bmp.Canvas()->TextWidth(lab->Text());
    const int has = visibleWidth(l, Form);
    if (need > has)
      out.push_back(describe(l, QString::fromStdString(lab->Text()), need, has));
  }
  return out;
}

} // namespace zyr::demo_testing
