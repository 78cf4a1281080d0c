// Every control of the widget library in a plain Qt program: a QMainWindow
// whose QGridLayout and QSplitter hold them, no platform form or panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

#include "tests/support/qt_host.h"
#include "tests/support/qt_wheel.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_FolderTree.h"
#include "widgets/ZYR_Meter.h"
#include "widgets/ZYR_MiniCal.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_NumLab.h"
#include "widgets/ZYR_ProgBar.h"
#include "widgets/ZYR_RasterLab.h"
#include "widgets/ZYR_RotLab.h"
#include "widgets/ZYR_Thumbnails.h"
#include "widgets/ZYR_gradfl.h"
#include "widgets/ZYR_marksel.h"
#include "widgets/ZYR_ntabed.h"
#include "widgets/ZYR_onoffbut.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_sevenseg.h"

#ifndef ZYR_SNAPSHOT_DIR
// A build that leaves the snapshot directory undefined still compiles, and ZYR_QT_HOST_TESTS
// receives an empty path.
#define ZYR_SNAPSHOT_DIR ""
#endif

using namespace zyr;
using namespace zyr::qt_host;

namespace {

// The list has three columns with headers Sample, Depth and Note; rows are numbered from 1, so row
// 2 holds "S2", "6" and "even". The list has no owner, and the caller frees it.
TReportListView *MakeReportList(int32_t Rows) {
  auto *v = new TReportListView(nullptr);
  v->SetNrOfColumns(3);
  v->SetNrOfRows(Rows);
  v->SetHeader(1, "Sample");
  v->SetHeader(2, "Depth");
  v->SetHeader(3, "Note");
  for (int32_t r = 1; r <= Rows; ++r) {
    v->SetElem(1, r, "S" + std::to_string(r));
    v->SetElem(2, r, std::to_string(r * 3));
    v->SetElem(3, r, r % 2 ? "odd" : "even");
  }
  return v;
}

// Each entry names a control and a factory that builds it without an owner; some entries add flags
// and a predicate on the colours a text is drawn in.
std::vector<Entry> WidgetTable() {
  return {
      {"TReportListView", [] { return MakeReportList(1000); }},
      {"TMeter",
       [] {
         auto *m = new TMeter(nullptr);
         m->SetValue(40);
         m->SetCaption("Pressure");
         return m;
       }},
      {"TSevenSeg", [] { return new TSevenSeg(nullptr); }, false, false},
      {"TNumIO",
       [] {
         auto *n = new TNumIO(nullptr);
         n->SetValue(12.5);
         return n;
       },
       false}, // a native edit: Qt draws its text
      {"TNumIO2",
       [] {
         auto *n = new TNumIO2(nullptr);
         n->SetValue(3.25);
         n->SetLeftText("Gain");
         return n;
       }},
      {"TProgBar",
       [] {
         auto *p = new TProgBar(nullptr);
         p->SetValue(40);
         return p;
       },
       true, true,
       // The value over the bar: the bar's own colour under the text.
       [](const TControl *c, TColor, TColor Background) {
         // This is true when the text's background is neither the styled client colour nor the
         // styled margin colour, so only text drawn over the bar's own colour counts.
         auto *p = static_cast<const TProgBar *>(c);
         return Background != p->StyledColor(seClient, scBase, ColorToRGB(p->ColorBackGnd())) &&
                Background != p->StyledColor(seClient, scWindow, ColorToRGB(p->ColorMargin()));
       }},
      {"TMiniCal", [] { return new TMiniCal(nullptr); }, true, true,
       // The grey days of the neighbouring months and the selected day in
       // its own colours are the calendar's look, palette or not.
       [](const TControl *c, TColor Color, TColor Background) {
         // This is true for text in the inactive-month colour or on the selected-day background.
         auto *m = static_cast<const TMiniCal *>(c);
         return Color == ColorToRGB(m->ColorInactiveMonth()) ||
                Background == ColorToRGB(m->ColorSelectedBg());
       }},
      {"TOnOffBut",
       [] {
         auto *b = new TOnOffBut(nullptr);
         b->SetLeftText("Pump");
         return b;
       }},
      {"TColSel", [] { return new TColSel(nullptr); }, false},
      {"TFolderTree", [] { return new TFolderTree(nullptr); }, false},
      {"TMarkSel", [] { return new TMarkSel(nullptr); }, false},
      {"TNumLab",
       [] {
         auto *l = new TNumLab(nullptr);
         l->SetLeftText("Flow");
         l->SetValue(7.5);
         return l;
       }},
      {"TRasterLab",
       [] {
         auto *l = new TRasterLab(nullptr);
         l->SetText("READY");
         return l;
       },
       false, false}, // a raster font of its own, drawn dot by dot
      {"TRotLab",
       [] {
         auto *l = new TRotLab(nullptr);
         l->SetCaption("Rotated");
         return l;
       }},
      {"TGradFill", [] { return new TGradFill(nullptr); }, false, false},
      {"TThumbnails", [] { return new TThumbnails(nullptr); }, false},
      {"TNTabEd",
       [] {
         // The editor gets 4 columns and 30 rows, with column 1 holding r times 1.5, so row 30
         // holds 45.
         auto *e = new TNTabEd(nullptr);
         e->Redimension(4, 30);
         for (int32_t r = 1; r <= 30; ++r)
           e->SetElem(1, r, r * 1.5);
         return e;
       }},
  };
}

} // namespace

// Builds the QtHostWidgets test suite from WidgetTable and the snapshot directory.
ZYR_QT_HOST_TESTS(QtHostWidgets, WidgetTable, ZYR_SNAPSHOT_DIR)

TEST(QtHostWidgets, ReportListWithAQtParentPaintsHeaderAndRows) {
  // The host on the stack holds the list in its grid layout; the unique_ptr frees the list.
  QWidget host;
  auto *grid = new QGridLayout(&host);
  std::unique_ptr<TReportListView> v(MakeReportList(1000));
  grid->addWidget(v.get(), 0, 0);
  host.resize(400, 300);
  host.show();
  // Pending events are processed so the layout and show take effect before anything is checked.
  ProcessPendingEvents();
  // Placed under a Qt parent and shown, the list does not suppress painting.
  EXPECT_FALSE(v->SuppressPaint());
  // rec collects the texts drawn during the grab below, and drew searches them.
  TextRecorder rec;
  v->Invalidate();
  Grab(v.get());
  auto drew = [&](const std::string &t) {
    return std::any_of(rec.Texts.begin(), rec.Texts.end(),
                       [&](const DrawnText &d) { return d.Text == t; });
  };
  // Both the column headers and the first two data rows were drawn.
  EXPECT_TRUE(drew("Sample"));
  EXPECT_TRUE(drew("Depth"));
  EXPECT_TRUE(drew("S1"));
  EXPECT_TRUE(drew("S2"));
  // Detaching the list leaves the unique_ptr as its only owner.
  v->setParent(nullptr);
}

namespace {

// A report list of 1000 rows beside a table editor of EditorRows rows in
// the Qt layout of a host shown 700 x Height.
struct ListAndEditorInQt {
  // The host is declared first, so it is built before the two grids and destroyed after them.
  QWidget host;
  std::unique_ptr<TReportListView> v{MakeReportList(1000)};
  std::unique_ptr<TNTabEd> e{new TNTabEd(nullptr)};
  // The editor has 3 columns and EditorRows rows and sits beside the list in a 700-pixel-wide
  // host.
  ListAndEditorInQt(int32_t EditorRows, int Height) {
    auto *grid = new QGridLayout(&host);
    e->Redimension(3, EditorRows);
    grid->addWidget(v.get(), 0, 0);
    grid->addWidget(e.get(), 0, 1);
    host.resize(700, Height);
    host.show();
    ProcessPendingEvents();
  }
  // Both grids are detached so only their unique_ptrs own them.
  ~ListAndEditorInQt() {
    v->setParent(nullptr);
    e->setParent(nullptr);
  }
};

} // namespace

// A 200-row editor in a 300-pixel-high host leaves room for 40 notches of scrolling.
TEST(QtHostWidgets, WheelScrollsTheGridsByRows) {
  ListAndEditorInQt in(200, 300);
  std::unique_ptr<TReportListView> &v = in.v;
  std::unique_ptr<TNTabEd> &e = in.e;
  // The number of rows one notch should scroll, taken from Qt's setting.
  const int lines = QApplication::wheelScrollLines();

  // The report list: rows scroll, the current row stays.
  const int32_t top = v->TopRow(), row = v->Row();
  // A delta of -120 is one notch scrolling down. With 3 lines per notch, three notches down and
  // one up leave TopRow at top + 6.
  EXPECT_TRUE(SendMouseWheel(v.get(), -120, {}, 60, 60));
  EXPECT_EQ(v->TopRow(), top + lines);
  EXPECT_TRUE(SendMouseWheel(v.get(), -120, {}, 60, 60));
  EXPECT_TRUE(SendMouseWheel(v.get(), -120, {}, 60, 60));
  EXPECT_EQ(v->TopRow(), top + 3 * lines);
  EXPECT_EQ(v->Row(), row);
  EXPECT_TRUE(SendMouseWheel(v.get(), 120, {}, 60, 60));
  EXPECT_EQ(v->TopRow(), top + 2 * lines);
  TextRecorder rec;
  v->Invalidate();
  Grab(v.get());
  // TopRow counts the head rows, so the first data row shown is TopRow - CountHeadRows + 1; with
  // TopRow 7 and one head row that gives "S7".
  const std::string first = "S" + std::to_string(top + 2 * lines - v->CountHeadRows() + 1);
  EXPECT_TRUE(std::any_of(rec.Texts.begin(), rec.Texts.end(),
                          [&](const DrawnText &d) { return d.Text == first; }))
      << first << " not shown";

  // The table editor: the same, rows scroll and the current row stays.
  const int32_t etop = e->TopRow(), erow = e->Row();
  // The return value of each wheel event is not checked here; only the final TopRow and Row are.
  for (int k = 0; k < 40; ++k)
    SendMouseWheel(e.get(), -120, {}, 60, 60);
  EXPECT_EQ(e->TopRow(), etop + 40 * lines);
  EXPECT_EQ(e->Row(), erow);
  v->setParent(nullptr);
  e->setParent(nullptr);
}

// The table editor and the report list scroll the rows a QTableWidget
// showing as many rows scrolls for the same wheel events: touchpad steps
// add up, a turn of several notches scrolls at most a page.
class WheelLikeQtTable : public ::testing::TestWithParam<size_t> {};

// The host is 170 pixels high, so the page is short, and 1000 editor rows leave room to scroll
// both ways from row 500.
TEST_P(WheelLikeQtTable, TableEditorAndReportList) {
  const qt_wheel::TWheelRun &run = qt_wheel::WheelRuns()[GetParam()];
  ListAndEditorInQt in(1000, 170);
  for (TCustomGrid *g :
       {static_cast<TCustomGrid *>(in.v.get()), static_cast<TCustomGrid *>(in.e.get())}) {
    SCOPED_TRACE(g->metaObject()->className());
    g->SetTopRow(500);
    const int32_t top = g->TopRow(), row = g->Row();
    const int page = g->VisibleRowCount();
    ASSERT_GE(page, 2);
    // A page under three notches' worth of lines lets a turn of several notches hit the page
    // limit.
    ASSERT_LT(page, 3 * QApplication::wheelScrollLines()); // the page bound shows
    for (int d : run.Deltas)
      EXPECT_TRUE(SendMouseWheel(g, d, {}, g->Width() / 2, g->Height() / 2));
    // The expected scroll is worked out by QtTableWheelRows from the same deltas and page.
    EXPECT_EQ(g->TopRow() - top, qt_wheel::QtTableWheelRows(run.Deltas, page));
    EXPECT_EQ(g->Row(), row);
  }
}

// Each run is named by its Name field.
INSTANTIATE_TEST_SUITE_P(Runs, WheelLikeQtTable,
                         ::testing::Range<size_t>(0, qt_wheel::WheelRuns().size()),
                         [](const ::testing::TestParamInfo<size_t> &i) {
                           return std::string(qt_wheel::WheelRuns()[i.param].Name);
                         });

// The tree has an empty directory until it is added to a layout, and then lists "/".
TEST(QtHostWidgets, FolderTreeInAQtLayoutListsTheRoot) {
  QWidget host;
  auto *grid = new QGridLayout(&host);
  TFolderTree t(nullptr);
  EXPECT_EQ(t.Directory(), "");
  grid->addWidget(&t, 0, 0);
  EXPECT_EQ(t.Directory(), "/");
  t.setParent(nullptr);
}

// The pixel at 1, 1 counts as background; every other pixel in from a 2-pixel border adds to the
// ink rectangle, whose centre must lie within 3 pixels of the image centre.
TEST(QtHostWidgets, RotatedLabelInAQtLayoutIsCentred) {
  QWidget host;
  auto *grid = new QGridLayout(&host);
  // With zero margins, the label fills the host's layout.
  grid->setContentsMargins(0, 0, 0, 0);
  std::unique_ptr<TRotLab> l(new TRotLab(nullptr));
  l->SetCaption("Rotated");
  grid->addWidget(l.get(), 0, 0);
  host.resize(300, 120);
  host.show();
  ProcessPendingEvents();
  ASSERT_TRUE(l->AutoCenter());
  l->Invalidate();
  const QImage img = Grab(l.get());
  const QRgb back = img.pixel(1, 1);
  QRect ink;
  for (int y = 2; y < img.height() - 2; ++y)
    for (int x = 2; x < img.width() - 2; ++x)
      if (img.pixel(x, y) != back)
        ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.center().x(), img.width() / 2, 3);
  EXPECT_NEAR(ink.center().y(), img.height() / 2, 3);
  l->setParent(nullptr);
}

// The line edit comes after the numeric field in the layout, so Tab in the field must hand focus
// to it through Qt's focus chain.
TEST(QtHostWidgets, TabInANumericFieldMovesOnAlongQtsFocusChain) {
  QWidget host;
  auto *grid = new QGridLayout(&host);
  std::unique_ptr<TNumIO2> n(new TNumIO2(nullptr));
  n->SetTabStop(true);
  auto *next = new QLineEdit;
  grid->addWidget(n.get(), 0, 0);
  grid->addWidget(next, 0, 1);
  // The window is shown and activated so the field can actually take focus.
  ShowAndActivate(n.get());
  n->SetFocus();
  ProcessPendingEvents();
  ASSERT_TRUE(n->Focused());
  SendKey(n.get(), VK_TAB);
  ProcessPendingEvents();
  EXPECT_TRUE(next->hasFocus());
  n->setParent(nullptr);
}
