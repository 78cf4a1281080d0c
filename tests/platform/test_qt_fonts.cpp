// Fonts of the platform's controls in a plain Qt program and under platform
// parents: Font reaching native controls' Qt widgets, Qt's font (a main
// window's, one set on the control) reaching Font and what is drawn, one-line
// controls' height following the font, and no loop between the two sides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_Memo.h"
#include "platform/ZYP_StdCtrls.h"
#include "tests/support/qt_host.h"

using namespace zyr;
using namespace zyr::qt_host;

namespace {

// A self-drawn control that writes one line of black text on white and
// counts its font changes.
class TTextSample : public TCustomControl {
public:
  TTextSample() : TCustomControl(nullptr) { SetBounds(0, 0, 200, 60); }
  int FontChanges = 0;
  int32_t LastTextHeight = 0;

protected:
  void Paint() override {
    TCanvas *c = Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(ClientRect());
    c->SetFont(Font());
    c->Font()->SetColor(clBlack);
    c->TextOut(4, 4, "HHHH");
    LastTextHeight = c->TextHeight("HHHH");
  }
  void FontChanged() override {
    ++FontChanges;
    TCustomControl::FontChanged();
  }
};

// The native controls and how a program makes them; Inner is the Qt widget
// that shows the control (its focus proxy).
struct Native {
  const char *Name;
  std::function<TWinControl *()> Make;
};

const Native kNatives[] = {
    {"TEdit",
     [] {
       auto *e = new TEdit(nullptr);
       e->SetText("HHHH");
       return e;
     }},
    {"TComboBox", [] { return new TComboBox(nullptr); }},
    {"TButton",
     [] {
       auto *b = new TButton(nullptr);
       b->SetText("HHHH");
       return b;
     }},
    {"TCheckBox",
     [] {
       auto *b = new TCheckBox(nullptr);
       b->SetText("HHHH");
       return b;
     }},
    {"TMemo", [] { return new TMemo(nullptr); }},
};

QWidget *Inner(TControl *C) { return C->focusProxy(); }

// The pixel height the inner widget draws its text at.
int InnerPixels(TControl *C) { return QFontInfo(Inner(C)->font()).pixelSize(); }

int Pixels(int32_t Points) { return MulDiv(Points, 96, 72); }

QFont PointFont(int Points) {
  QFont f = QApplication::font();
  f.setPointSize(Points);
  return f;
}

// Rows of Img (inside a margin of Inset) that hold a dark pixel: the height
// of the text drawn.
int InkRows(const QImage &Img, int Inset) {
  int first = -1, last = -1;
  for (int y = Inset; y < Img.height() - Inset; ++y)
    for (int x = Inset; x < Img.width() - Inset; ++x)
      if (qGray(Img.pixel(x, y)) < 100) {
        if (first < 0)
          first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

void SnapshotIfAsked(QWidget *W, const char *Name) {
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    Grab(W).save(QString::fromStdString(std::string(dir) + "/" + Name + ".png"));
}

// A shown QMainWindow whose central widget's grid holds the controls.
struct Window {
  QMainWindow Main;
  QWidget *Central = new QWidget;
  QGridLayout *Grid = new QGridLayout(Central);
  std::vector<std::unique_ptr<TControl>> Controls;
  Window() {
    Main.setCentralWidget(Central);
    Main.resize(900, 600);
  }
  template <class T> T *Add(T *C) {
    Controls.emplace_back(C);
    Grid->addWidget(C, int(Controls.size()) - 1, 0, Qt::AlignTop);
    return C;
  }
  void Show() {
    Main.show();
    ProcessPendingEvents();
  }
  ~Window() { Controls.clear(); }
};

} // namespace

// ---- Font set in code -------------------------------------------------------------------

TEST(QtFonts, FontSetInCodeReachesTheNativeWidget) {
  for (const Native &n : kNatives) {
    SCOPED_TRACE(n.Name);
    std::unique_ptr<TWinControl> c(n.Make());
    ASSERT_NE(Inner(c.get()), nullptr);
    EXPECT_EQ(InnerPixels(c.get()), -c->Font()->Height());
    c->Font()->SetSize(20);
    EXPECT_EQ(InnerPixels(c.get()), Pixels(20));
    c->Font()->SetStyle({fsBold});
    EXPECT_TRUE(Inner(c.get())->font().bold());
    EXPECT_FALSE(c->ParentFont());
  }
}

TEST(QtFonts, AnEditDrawsItsTextInItsFont) {
  QWidget host;
  auto *grid = new QGridLayout(&host);
  std::unique_ptr<TWinControl> e(kNatives[0].Make());
  grid->addWidget(e.get(), 0, 0);
  host.resize(300, 100);
  host.show();
  ProcessPendingEvents();
  // Black text on white: no focus, no selection.
  e->clearFocus();
  qobject_cast<QLineEdit *>(Inner(e.get()))->deselect();
  const int small = InkRows(Grab(e.get()), 3);
  e->Font()->SetSize(20);
  ProcessPendingEvents();
  const QImage big = Grab(e.get());
  SnapshotIfAsked(e.get(), "qt_fonts_edit20");
  EXPECT_GT(small, 4);
  EXPECT_GE(InkRows(big, 3), small * 3 / 2) << small;
  EXPECT_GT(e->Height(), 21);
  e->setParent(nullptr);
}

// ---- platform parents -------------------------------------------------------------------

TEST(QtFonts, AFormsFontReachesItsControlsThroughParentFont) {
  for (const Native &n : kNatives) {
    SCOPED_TRACE(n.Name);
    TForm form(nullptr);
    std::unique_ptr<TWinControl> follows(n.Make()), own(n.Make());
    follows->SetParent(&form);
    own->SetParent(&form);
    own->Font()->SetSize(8);
    form.Font()->SetSize(16);
    EXPECT_TRUE(follows->ParentFont());
    EXPECT_EQ(follows->Font()->Size(), 16);
    EXPECT_EQ(InnerPixels(follows.get()), Pixels(16));
    // A control's own Font stays when the parent's changes.
    EXPECT_FALSE(own->ParentFont());
    EXPECT_EQ(own->Font()->Size(), 8);
    EXPECT_EQ(InnerPixels(own.get()), Pixels(8));
    form.Font()->SetName("Serif");
    EXPECT_EQ(follows->Font()->Name(), "Serif");
    EXPECT_EQ(Inner(follows.get())->font().family().toStdString(), "Serif");
    own->SetParentFont(true);
    EXPECT_EQ(InnerPixels(own.get()), Pixels(16));
  }
}

// ---- Qt's font ------------------------------------------------------------------------------

// The window's font set before or after the controls are placed, before or
// after it is shown: the same result.
struct Order {
  const char *Name;
  bool FontFirst;
  bool ShowFirst;
};

class QtFontsOrder : public testing::TestWithParam<Order> {};

TEST_P(QtFontsOrder, AMainWindowsFontReachesEveryControl) {
  const Order o = GetParam();
  Window w;
  const int base = QFontInfo(QApplication::font()).pixelSize();
  if (o.FontFirst)
    w.Main.setFont(PointFont(16));
  if (o.ShowFirst)
    w.Show();
  std::vector<TWinControl *> natives;
  for (const Native &n : kNatives)
    natives.push_back(w.Add(n.Make()));
  auto *sample = w.Add(new TTextSample);
  auto *grid = w.Add(new TStringGrid(nullptr));
  grid->SetCells(1, 1, "HHHH");
  auto *own = w.Add(new TEdit(nullptr));
  own->Font()->SetSize(8);
  if (!o.FontFirst)
    w.Main.setFont(PointFont(16));
  w.Show();
  SnapshotIfAsked(&w.Main, "qt_fonts_main16");

  for (TControl *c : std::vector<TControl *>{natives[0], natives[1], natives[2], natives[3],
                                             natives[4], sample, grid}) {
    SCOPED_TRACE(c->metaObject()->className());
    EXPECT_TRUE(c->ParentFont());
    EXPECT_EQ(c->Font()->Size(), 16);
    if (Inner(c) != nullptr) {
      EXPECT_EQ(InnerPixels(c), Pixels(16));
    }
  }
  EXPECT_EQ(own->Font()->Size(), 8) << "a Font of the control's own stays";
  EXPECT_EQ(InnerPixels(own), Pixels(8));
  // One-line controls are as tall as their font needs.
  EXPECT_GT(natives[0]->Height(), 21);
  EXPECT_GT(natives[0]->sizeHint().height(), own->sizeHint().height());
  EXPECT_GT(natives[1]->Height(), 21);
  EXPECT_GE(natives[0]->Height(), Inner(natives[0])->sizeHint().height());
  // Self-drawn controls draw in the window's font.
  sample->Invalidate();
  const QImage big = Grab(sample);
  EXPECT_EQ(sample->LastTextHeight, sample->Canvas()->TextHeight("HHHH"));
  EXPECT_GT(sample->LastTextHeight, base + 4);
  const int bigInk = InkRows(big, 0);

  // Back to the application's font: everything follows again.
  w.Main.setFont(QApplication::font());
  ProcessPendingEvents();
  // The edit's own height rule gives 21 or 22 pixels at the application's
  // font, depending on whether its font was ever changed.
  EXPECT_NEAR(natives[0]->Height(), 21, 1);
  EXPECT_EQ(InnerPixels(natives[2]), base);
  EXPECT_EQ(InnerPixels(own), Pixels(8));
  sample->Invalidate();
  const int smallInk = InkRows(Grab(sample), 0);
  EXPECT_GT(smallInk, 4);
  EXPECT_GT(bigInk, smallInk + smallInk / 2) << smallInk;
}

INSTANTIATE_TEST_SUITE_P(, QtFontsOrder,
                         testing::Values(Order{"FontFirstShownFirst", true, true},
                                         Order{"FontFirstShownLast", true, false},
                                         Order{"FontLastShownFirst", false, true},
                                         Order{"FontLastShownLast", false, false}),
                         [](const testing::TestParamInfo<Order> &I) { return I.param.Name; });

TEST(QtFonts, AFontSetOnTheControlByQtCodeBecomesItsFont) {
  Window w;
  auto *list = w.Add(new TStringGrid(nullptr));
  auto *sample = w.Add(new TTextSample);
  w.Show();
  list->setFont(PointFont(20));
  EXPECT_EQ(list->Font()->Size(), 20);
  EXPECT_FALSE(list->ParentFont());
  EXPECT_EQ(list->font().pointSize(), 20) << "Qt code keeps the font it set";
  // The window's font no longer reaches it; ParentFont brings it back.
  w.Main.setFont(PointFont(14));
  ProcessPendingEvents();
  EXPECT_EQ(list->Font()->Size(), 20);
  EXPECT_EQ(sample->Font()->Size(), 14);
  list->SetParentFont(true);
  EXPECT_EQ(list->Font()->Size(), 14);
  EXPECT_FALSE(list->testAttribute(Qt::WA_SetFont));
  // Qt code's empty font on the control: it follows the window's again.
  sample->setFont(PointFont(18));
  EXPECT_EQ(sample->Font()->Size(), 18);
  EXPECT_FALSE(sample->ParentFont());
  sample->setFont(QFont());
  EXPECT_TRUE(sample->ParentFont());
  EXPECT_EQ(sample->Font()->Size(), 14);
  // ParentFont turned off in code keeps the font shown.
  sample->SetParentFont(false);
  w.Main.setFont(PointFont(10));
  ProcessPendingEvents();
  EXPECT_EQ(sample->Font()->Size(), 14);
  EXPECT_FALSE(sample->ParentFont());
  // What is drawn: the canvas's text is as tall as the font says.
  sample->setFont(PointFont(24));
  sample->Invalidate();
  Grab(sample);
  EXPECT_EQ(sample->LastTextHeight, sample->Canvas()->TextHeight("HHHH"));
  EXPECT_GE(sample->LastTextHeight, Pixels(24));
}

TEST(QtFonts, EachChangeIsAppliedOnce) {
  // Every change, from either side, reaches FontChanged once: no loop from
  // Font to the widget's font and back.
  Window w;
  auto *s = w.Add(new TTextSample);
  w.Show();
  struct Step {
    const char *Name;
    std::function<void()> Do;
  };
  const Step steps[] = {
      {"Font in code", [&] { s->Font()->SetSize(15); }},
      {"setFont on the control", [&] { s->setFont(PointFont(17)); }},
      {"ParentFont on", [&] { s->SetParentFont(true); }},
      {"the window's font", [&] { w.Main.setFont(PointFont(19)); }},
      {"Font in code again", [&] { s->Font()->SetStyle({fsItalic}); }},
  };
  for (const Step &st : steps) {
    SCOPED_TRACE(st.Name);
    const int before = s->FontChanges;
    st.Do();
    ProcessPendingEvents();
    EXPECT_EQ(s->FontChanges, before + 1);
  }
  EXPECT_FALSE(s->ParentFont());
  EXPECT_EQ(s->Font()->Size(), 19);
  EXPECT_TRUE(s->font().italic());
}

TEST(QtFonts, AControlMovedBetweenPlatformAndQtParentsTakesEachOnesFont) {
  TForm form(nullptr);
  form.Font()->SetSize(11);
  QWidget host;
  host.setFont(PointFont(18));
  TEdit e(nullptr);
  e.SetParent(&form);
  EXPECT_EQ(e.Font()->Size(), 11);
  e.setParent(&host);
  EXPECT_TRUE(e.ParentFont());
  EXPECT_EQ(e.Font()->Size(), 18);
  EXPECT_EQ(InnerPixels(&e), Pixels(18));
  e.SetParent(&form);
  EXPECT_EQ(e.Font()->Size(), 11);
  EXPECT_EQ(InnerPixels(&e), Pixels(11));
  // The form's font changing now reaches the edit, the Qt host's no more.
  host.setFont(PointFont(22));
  EXPECT_EQ(e.Font()->Size(), 11);
  form.Font()->SetSize(13);
  EXPECT_EQ(InnerPixels(&e), Pixels(13));
  e.SetParent(nullptr);
}
