// The platform's controls as widgets of a plain Qt program: painting with a
// Qt parent, one state for Qt code and the control's properties, size hints
// and policies, palette colours through StyleElements.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_StdCtrls.h"
#include "tests/support/qt_host.h"
#include "tests/support/qt_wheel.h"

using namespace zyr;
using namespace zyr::qt_host;

namespace {

// A self-drawn control as the libraries build them: its client colour and
// text colour follow StyleElements.
class TSample : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  TSample() : TCustomControl(nullptr) { SetBounds(0, 0, 120, 40); }
  int Paints = 0;
  int Created = 0;
  TColor Client() const { return StyledColor(seClient, scBase, clWhite); }
  TColor Ink() const { return StyledColor(seFont, scText, clBlack); }
  using TControl::SetMinimumDrawSize;
  using TControl::SetSizeKind;

protected:
  void Paint() override {
    ++Paints;
    TCanvas *c = Canvas();
    c->Brush()->SetColor(Client());
    c->FillRect(ClientRect());
    c->Font()->SetColor(Ink());
    c->TextOut(4, 4, "Sample");
  }
  void HandleCreated() override { ++Created; }
};

class TGraphicSample : public TGraphicControl {
public:
  TGraphicSample() : TGraphicControl(nullptr) { SetBounds(0, 0, 60, 30); }

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(ClientRect());
    Canvas()->TextOut(2, 2, "G");
  }
};

std::vector<Entry> PlatformTable() {
  return {
      {"TSample", [] { return new TSample(); }},
      {"TGraphicSample", [] { return new TGraphicSample(); }},
      {"TEdit",
       [] {
         auto *e = new TEdit(nullptr);
         e->SetText("12.5");
         return e;
       },
       false},
      {"TDrawGrid", [] { return new TDrawGrid(nullptr); }, false},
      {"TStringGrid",
       [] {
         auto *g = new TStringGrid(nullptr);
         g->SetCells(1, 1, "cell");
         return g;
       }},
      {"TTreeView", [] { return new TTreeView(nullptr); }, false},
  };
}

} // namespace

TEST(QtHost, PlatformControlsPaintWithAQtParent) { CheckPaintsWithAQtParent(PlatformTable()); }

TEST(QtHost, PlatformControlsShareTheirStateWithQt) { CheckStateBothWays(PlatformTable()); }

TEST(QtHost, WindowCreationIsReportedOnceWhateverTheParent) {
  TSample s;
  EXPECT_EQ(s.Created, 0);
  EXPECT_FALSE(s.HandleAllocated());
  QWidget host;
  auto *grid = new QGridLayout(&host);
  grid->addWidget(&s, 0, 0);
  EXPECT_EQ(s.Created, 1);
  host.show();
  ProcessPendingEvents();
  QWidget other;
  s.setParent(&other);
  EXPECT_EQ(s.Created, 1);
  s.setParent(nullptr);
}

TEST(QtHost, HiddenByQtMeansNotVisibleForAlignmentToo) {
  // A platform parent aligning its children leaves a control Qt hid out.
  TCustomControl parent(nullptr);
  parent.SetBounds(0, 0, 200, 100);
  TSample a, b;
  a.SetParent(&parent);
  b.SetParent(&parent);
  a.SetAlign(alLeft);
  b.SetAlign(alClient);
  ShowAndActivate(&parent);
  EXPECT_EQ(b.Left(), a.Width());
  a.hide();
  EXPECT_FALSE(a.Visible());
  EXPECT_EQ(b.Left(), 0);
  EXPECT_EQ(b.Width(), 200);
  a.show();
  EXPECT_TRUE(a.Visible());
  EXPECT_EQ(b.Left(), a.Width());
  a.SetParent(nullptr);
  b.SetParent(nullptr);
}

TEST(QtHost, AControlDisabledThroughItsQtParentStaysEnabledButTakesNoInput) {
  QWidget host;
  auto *grid = new QGridLayout(&host);
  TSample s;
  grid->addWidget(&s, 0, 0);
  host.show();
  ProcessPendingEvents();
  int downs = 0;
  s.OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int32_t, int32_t) { ++downs; };
  host.setEnabled(false);
  EXPECT_TRUE(s.Enabled()); // its own flag
  SendMouseDown(&s, mbLeft, {}, 3, 3);
  SendMouseUp(&s, mbLeft, {}, 3, 3);
  bool wheel = false;
  s.OnMouseWheel = [&](TObject *, TShiftState, int32_t, TPoint, bool &Handled) {
    wheel = Handled = true;
  };
  SendMouseWheel(&s, -120, {}, 3, 3);
  EXPECT_EQ(downs, 0);
  EXPECT_FALSE(wheel);
  host.setEnabled(true);
  SendMouseDown(&s, mbLeft, {}, 3, 3);
  SendMouseUp(&s, mbLeft, {}, 3, 3);
  EXPECT_EQ(downs, 1);
  s.setParent(nullptr);
}

TEST(QtHost, AnObjectNameThatIsNoComponentNameStaysWithQt) {
  TComponent owner(nullptr);
  auto *a = new TSample(&owner);
  auto *b = new TSample(&owner);
  a->SetName("First");
  b->setObjectName(QStringLiteral("not a name"));
  EXPECT_EQ(b->Name(), "");
  b->setObjectName(QStringLiteral("First")); // taken by a
  EXPECT_EQ(b->Name(), "");
  b->setObjectName(QStringLiteral("Second"));
  EXPECT_EQ(b->Name(), "Second");
}

TEST(QtHost, SizeHintsAndPoliciesFollowTheKindOfControl) {
  TSample s;
  EXPECT_EQ(s.sizeHint(), QSize(120, 40));
  s.SetSizeKind(skOneLine);
  EXPECT_EQ(s.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(s.minimumSizeHint(), QSize(40, 40));
  s.SetSizeKind(skDrawing);
  EXPECT_EQ(s.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(s.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(s.minimumSizeHint(), QSize(80, 40)); // never above the design size
  s.SetMinimumDrawSize(50, 20);
  EXPECT_EQ(s.minimumSizeHint(), QSize(50, 20));
  s.SetBounds(0, 0, 300, 90); // the program's size is the new hint
  EXPECT_EQ(s.sizeHint(), QSize(300, 90));
  // The native bases: an edit keeps its height beside a QLineEdit, a grid
  // grows.
  TEdit e(nullptr);
  EXPECT_EQ(e.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(e.sizeHint(), QSize(121, 21));
  TDrawGrid g(nullptr);
  EXPECT_EQ(g.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  EXPECT_GT(g.minimumSizeHint().height(), 0);

  // In a tall, wide window beside a QLineEdit: the edit keeps its height,
  // the grid takes the rest.
  QWidget host;
  auto *grid = new QGridLayout(&host);
  auto *line = new QLineEdit;
  grid->addWidget(line, 0, 0);
  grid->addWidget(&e, 0, 1);
  grid->addWidget(&g, 1, 0, 1, 2);
  host.resize(1600, 1000);
  host.show();
  ProcessPendingEvents();
  EXPECT_EQ(e.Height(), 21);
  EXPECT_GT(g.Height(), 800);
  e.setParent(nullptr);
  g.setParent(nullptr);
}

TEST(QtHost, StyledColoursComeFromThePaletteOnlyWhenTheHostSetsOne) {
  PaletteGuard guard;
  QApplication::setPalette(LightPalette());
  ProcessPendingEvents();
  TSample s;
  EXPECT_FALSE(s.StylesActive());
  EXPECT_EQ(s.Client(), clWhite);
  EXPECT_EQ(s.Ink(), clBlack);
  QApplication::setPalette(DarkPalette());
  ProcessPendingEvents();
  EXPECT_TRUE(s.StylesActive());
  EXPECT_EQ(s.Client(), TColor(RGB(35, 35, 35)));
  EXPECT_EQ(s.Ink(), TColor(RGB(230, 230, 230)));
  // Elements left out of StyleElements keep the control's own colours.
  s.SetStyleElements({seFont});
  EXPECT_EQ(s.Client(), clWhite);
  EXPECT_EQ(s.Ink(), TColor(RGB(230, 230, 230)));
  s.SetStyleElements({});
  EXPECT_EQ(s.Ink(), clBlack);
  // A palette set on a parent widget counts as well.
  QApplication::setPalette(LightPalette());
  ProcessPendingEvents();
  s.SetStyleElements({seFont, seClient, seBorder});
  QWidget host;
  host.setPalette(DarkPalette());
  s.setParent(&host);
  EXPECT_TRUE(s.StylesActive());
  EXPECT_EQ(s.Client(), TColor(RGB(35, 35, 35)));
  s.setParent(nullptr);
}

TEST(QtHost, APaletteChangeRepaintsAtOnce) {
  PaletteGuard guard;
  QApplication::setPalette(LightPalette());
  QWidget host;
  auto *grid = new QGridLayout(&host);
  TSample s;
  grid->addWidget(&s, 0, 0);
  host.show();
  ProcessPendingEvents();
  QImage before = Grab(&s);
  EXPECT_EQ(before.pixel(60, 30) & 0xFFFFFF, 0xFFFFFFu);
  const int paints = s.Paints;
  QApplication::setPalette(DarkPalette());
  ProcessPendingEvents();
  EXPECT_GT(s.Paints, paints);
  const QImage after = Grab(&s);
  EXPECT_EQ(after.pixel(60, 30) & 0xFFFFFF, 0x232323u);
  s.setParent(nullptr);
}

TEST(QtHost, PlatformControlTextsAreLegibleUnderLightAndDarkPalettes) {
  CheckContrastUnderPalettes({{"TSample", [] { return new TSample(); }}});
}

namespace {

// A string grid that scrolls on the wheel, as the library's grids do.
struct WheelGrid : TStringGrid {
  WheelGrid() : TStringGrid(nullptr) {}
  using TCustomGrid::ScrollByWheel;
  bool DoMouseWheelDown(TShiftState, TPoint) override { return ScrollByWheel(1); }
  bool DoMouseWheelUp(TShiftState, TPoint) override { return ScrollByWheel(-1); }
};

// G with Rows rows, alone in the Qt layout of Host, Host shown W x H.
void ShowInHost(QWidget &Host, WheelGrid &G, int32_t Rows, int W, int H) {
  auto *layout = new QGridLayout(&Host);
  G.SetRowCount(Rows);
  layout->addWidget(&G, 0, 0);
  Host.resize(W, H);
  Host.show();
  ProcessPendingEvents();
}

} // namespace

TEST(QtHost, GridWheelScrollsTheViewByRowsInAQtLayout) {
  QWidget host;
  WheelGrid g;
  ShowInHost(host, g, 200, 300, 300);
  const int32_t top = g.TopRow();
  EXPECT_TRUE(g.ScrollByWheel(2));
  EXPECT_EQ(g.TopRow(), top + 2 * QApplication::wheelScrollLines());
  EXPECT_TRUE(g.ScrollByWheel(-100));
  EXPECT_EQ(g.TopRow(), top);
  EXPECT_FALSE(g.ScrollByWheel(-1)); // at the top the wheel goes on to the parent
  g.setParent(nullptr);
}

// A grid that scrolls on the wheel (ScrollByWheel in its wheel handlers)
// scrolls the rows a QTableWidget showing as many rows scrolls for the
// same wheel events.
class GridWheelLikeQt : public ::testing::TestWithParam<size_t> {};

TEST_P(GridWheelLikeQt, ScrollsTheRowsOfAQtTable) {
  const qt_wheel::TWheelRun &run = qt_wheel::WheelRuns()[GetParam()];
  QWidget host;
  WheelGrid g;
  ShowInHost(host, g, 1000, 300, 200);
  g.SetTopRow(500);
  const int32_t top = g.TopRow();
  const int page = g.VisibleRowCount();
  ASSERT_GE(page, 2);
  ASSERT_LT(page, 3 * QApplication::wheelScrollLines()); // the page bound shows
  for (int d : run.Deltas)
    EXPECT_TRUE(SendMouseWheel(&g, d, {}, 60, 60));
  EXPECT_EQ(g.TopRow() - top, qt_wheel::QtTableWheelRows(run.Deltas, page));
  g.setParent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Runs, GridWheelLikeQt,
                         ::testing::Range<size_t>(0, qt_wheel::WheelRuns().size()),
                         [](const ::testing::TestParamInfo<size_t> &i) {
                           return std::string(qt_wheel::WheelRuns()[i.param].Name);
                         });
