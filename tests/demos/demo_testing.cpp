#include "demo_testing.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

#include "platform/ZYP_Containers.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestServices.h"
#include "widgets/ZYR_Colsel.h"

namespace zyr::demo_testing {

namespace {

// Installs a test timer service for each test: made before the fixture,
// freed after it (timers still alive then stop for good).
class TimersOfEachTest : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo &) override {
    FTimers = std::make_unique<TTestTimerService>();
  }
  void OnTestEnd(const ::testing::TestInfo &) override { FTimers.reset(); }

private:
  std::unique_ptr<TTestTimerService> FTimers;
};

// Registered before main runs the tests.
[[maybe_unused]] const bool gTimersOfEachTest = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TimersOfEachTest);
  return true;
}();

} // namespace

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
  // The frames of radio groups: their title starts where the style puts it.
  for (QGroupBox *g : Form->findChildren<QGroupBox *>()) {
    if (!g->isVisibleTo(Form) || g->title().isEmpty())
      continue;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                               QStyle::SC_GroupBoxLabel, g);
    const int need = g->fontMetrics().horizontalAdvance(g->title());
    const int has = visibleWidth(g, Form) - r.left();
    if (need > has)
      out.push_back(describe(g, g->title(), need, has));
  }
  // Drawn captions, measured as their Paint measures them.
  TBitmap bmp;
  const auto textWidth = [&bmp](TControl *C, const std::string &Text) {
    bmp.Canvas()->SetFont(C->Font());
    return bmp.Canvas()->TextWidth(Text);
  };
  // The controls are widgets without their own meta-object: found by their
  // C++ type.
  std::vector<TControl *> controls;
  for (QWidget *w : Form->findChildren<QWidget *>())
    if (auto *c = dynamic_cast<TControl *>(w); c != nullptr && c->isVisibleTo(Form))
      controls.push_back(c);
  const auto check = [&](TControl *C, int Need, int Room) {
    const int has = std::min(Room, visibleWidth(C, Form) - (C->Width() - Room));
    if (Need > has)
      out.push_back(describe(C, QString::fromStdString(C->Caption()), Need, has));
  };
  for (TControl *c : controls) {
    auto *b = dynamic_cast<TSpeedButton *>(c);
    if (b == nullptr || b->Caption().empty())
      continue;
    // Glyph beside or above the text; a one-pixel frame on each side.
    const int gw = b->Glyph()->Empty() ? 0 : b->Glyph()->Width() / std::max(1, b->NumGlyphs());
    const bool beside = b->Layout() == blGlyphLeft || b->Layout() == blGlyphRight;
    const int tw = textWidth(b, b->Caption());
    check(b, beside ? gw + (gw > 0 ? b->Spacing() : 0) + tw : std::max(gw, tw), b->Width() - 2);
  }
  for (TControl *c : controls)
    if (auto *g = dynamic_cast<TGroupBox *>(c); g != nullptr && !g->Caption().empty())
      // The title is written 8 pixels in, on a patch 2 pixels wider.
      check(g, textWidth(g, g->Caption()), g->Width() - 10);
  for (TControl *c : controls) {
    auto *p = dynamic_cast<TCustomPanel *>(c);
    if (p == nullptr || p->Caption().empty())
      continue;
    int inset = p->BorderWidth() + (p->BorderStyle() == bsSingle ? 1 : 0);
    if (p->BevelOuter() != bvNone)
      inset += p->BevelWidth();
    if (p->BevelInner() != bvNone)
      inset += p->BevelWidth();
    check(p, textWidth(p, p->Caption()), p->Width() - 2 * inset);
  }
  // Colour selectors: the name of the colour shown, beside its bar, in the
  // field of the closed box.
  for (QComboBox *cb : Form->findChildren<QComboBox *>()) {
    auto *sel = dynamic_cast<TColSel *>(cb->parentWidget());
    if (sel == nullptr || !sel->isVisibleTo(Form) || sel->ItemIndex() < 0)
      continue;
    QStyleOptionComboBox opt;
    opt.initFrom(cb);
    const QRect field =
        cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
    const std::string name = sel->ColorNames(sel->ItemIndex() + 1);
    const int need = textWidth(sel, name);
    const int has = field.width() - sel->ColorBarWidth() - 6;
    if (has > 0 && need > has) // with no room at all, the bar is all it shows
      out.push_back(describe(sel, QString::fromStdString(name), need, has));
  }
  for (TControl *c : controls) {
    auto *l = dynamic_cast<TCustomLabel *>(c);
    if (l == nullptr || l->WordWrap() || l->Text().empty())
      continue;
    check(l, textWidth(l, l->Text()), l->Width());
  }
  return out;
}

} // namespace zyr::demo_testing
