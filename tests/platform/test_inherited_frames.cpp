// The frames, sizes and looks controls inherit: BorderStyle on edits, grids
// and tree views (frame there or gone, on light and dark palettes), the
// edit's AutoSize and HideSelection, the grid's row moving and edit mask,
// the tree view's connecting lines and buttons in the classic and the
// themed look, and its bevels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/qt_host.h"

using namespace zyr;

namespace {

// Writes what a test drew when ZYR_TEST_PNG_DIR names a folder (to look at).
void SavePicture(TBitmap &B, const std::string &Name) {
  if (const char *dir = std::getenv("ZYR_TEST_PNG_DIR"))
    B.SaveToFile(std::string(dir) + "/" + Name + ".png");
}

TColor QtRGB(const QColor &C) { return TColor(C.red() | (C.green() << 8) | (C.blue() << 16)); }

struct PaletteCase {
  const char *Name;
  bool Dark;
};
const PaletteCase kPalettes[] = {{"light", false}, {"dark", true}};

struct Host {
  qt_host::PaletteGuard Guard;
  std::unique_ptr<TForm> Form;
  explicit Host(bool Dark) {
    QApplication::setPalette(Dark ? qt_host::DarkPalette() : qt_host::LightPalette());
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 420, 320);
  }
};

// ---- BorderStyle: the frame stays or goes ------------------------------------------------

struct FramedControl {
  const char *Name;
  std::function<TControl *(TForm *)> Make;
  std::function<void(TControl *, TBorderStyle)> SetBorder;
};

const FramedControl kFramed[] = {
    {"Edit",
     [](TForm *F) {
       auto *e = new TEdit(F);
       e->SetParent(F);
       e->SetBounds(10, 10, 160, 40);
       return static_cast<TControl *>(e);
     },
     [](TControl *C, TBorderStyle S) { static_cast<TEdit *>(C)->SetBorderStyle(S); }},
    {"Grid",
     [](TForm *F) {
       auto *g = new TStringGrid(F);
       g->SetParent(F);
       g->SetBounds(10, 10, 160, 120);
       g->SetFixedCols(0);
       g->SetFixedRows(0);
       g->SetScrollBars(ssNone);
       return static_cast<TControl *>(g);
     },
     [](TControl *C, TBorderStyle S) { static_cast<TStringGrid *>(C)->SetBorderStyle(S); }},
    {"TreeView",
     [](TForm *F) {
       auto *t = new TTreeView(F);
       t->SetParent(F);
       t->SetBounds(10, 10, 160, 120);
       return static_cast<TControl *>(t);
     },
     [](TControl *C, TBorderStyle S) { static_cast<TTreeView *>(C)->SetBorderStyle(S); }},
};

struct FrameParam {
  FramedControl Control;
  PaletteCase Palette;
};

void PrintTo(const FrameParam &P, std::ostream *Os) {
  *Os << P.Control.Name << " " << P.Palette.Name;
}

class BorderStyleFrame : public ::testing::TestWithParam<FrameParam> {};

// How many pixels of the left and right edges, over the middle half of the
// height, differ from the pixel four pixels further in.
int FramePixels(TControl *C) {
  TBitmap b;
  GrabControl(C, b);
  const int h = C->Height();
  const int w = C->Width();
  int differ = 0;
  for (int y = h / 4; y < 3 * h / 4; ++y) {
    differ += b.Canvas()->Pixels(0, y) != b.Canvas()->Pixels(4, y);
    differ += b.Canvas()->Pixels(w - 1, y) != b.Canvas()->Pixels(w - 5, y);
  }
  return differ;
}

TEST_P(BorderStyleFrame, SingleKeepsTheFrameNoneTakesItAway) {
  const FrameParam &p = GetParam();
  Host host(p.Palette.Dark);
  TControl *c = p.Control.Make(host.Form.get());
  ShowAndActivate(host.Form.get());
  const int rows = c->Height() / 2;
  // Edits and trees start with their frame, the grid (as before) without.
  if (std::string(p.Control.Name) == "Grid") {
    EXPECT_EQ(FramePixels(c), 0);
    p.Control.SetBorder(c, bsSingle);
    FlushPaint(c);
  }
  EXPECT_GE(FramePixels(c), rows) << "the frame";
  p.Control.SetBorder(c, bsNone);
  FlushPaint(c);
  EXPECT_EQ(FramePixels(c), 0);
  TBitmap b;
  GrabControl(c, b);
  SavePicture(b, std::string("border_none_") + p.Control.Name + "_" + p.Palette.Name);
  p.Control.SetBorder(c, bsSingle);
  FlushPaint(c);
  EXPECT_GE(FramePixels(c), rows) << "the frame back";
}

std::vector<FrameParam> frameParams() {
  std::vector<FrameParam> v;
  for (const FramedControl &c : kFramed)
    for (const PaletteCase &p : kPalettes)
      v.push_back({c, p});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Controls, BorderStyleFrame, ::testing::ValuesIn(frameParams()),
                         [](const ::testing::TestParamInfo<FrameParam> &I) {
                           return std::string(I.param.Control.Name) + "_" + I.param.Palette.Name;
                         });

// The grid's frame is outside the client rectangle: the cells move in by
// one pixel and the mouse finds them there.
TEST(GridBorder, CellsAndMouseLieInsideTheFrame) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto *g = new TStringGrid(&form);
  g->SetParent(&form);
  g->SetBounds(0, 0, 200, 150);
  g->SetScrollBars(ssNone);
  EXPECT_EQ(g->BorderStyle(), bsNone);
  EXPECT_EQ(g->CellRect(0, 0).Left, 0);
  EXPECT_EQ(g->ClientRect(), TRect(0, 0, 200, 150));
  g->SetBorderStyle(bsSingle);
  EXPECT_EQ(g->ClientRect(), TRect(1, 1, 199, 149));
  EXPECT_EQ(g->CellRect(0, 0), TRect(1, 1, 65, 25));
  EXPECT_EQ(g->CellRect(1, 1).Left, 1 + 64 + 1);
  EXPECT_EQ(g->MouseCoord(0, 0), (TGridCoord{-1, -1}));
  EXPECT_EQ(g->MouseCoord(1, 1), (TGridCoord{0, 0}));
  EXPECT_EQ(g->MouseCoord(65, 25), (TGridCoord{0, 0})) << "the grid line";
  EXPECT_EQ(g->MouseCoord(66, 26), (TGridCoord{1, 1}));
}

// ---- edits: AutoSize and HideSelection -----------------------------------------------------

TEST(EditAutoSize, HeightFollowsTheFontOnlyWhileOn) {
  TForm form(nullptr);
  auto *e = new TEdit(&form);
  e->SetParent(&form);
  EXPECT_TRUE(e->AutoSize());
  e->Font()->SetSize(8);
  const int32_t small = e->Height();
  e->Font()->SetSize(20);
  const int32_t big = e->Height();
  EXPECT_GT(big, small + 10);
  e->Font()->SetSize(8);
  EXPECT_EQ(e->Height(), small);

  e->SetAutoSize(false);
  e->SetHeight(50);
  e->Font()->SetSize(20);
  EXPECT_EQ(e->Height(), 50);
  e->SetAutoSize(true); // at once
  EXPECT_EQ(e->Height(), big);
  // Without the frame the line needs less height.
  e->SetBorderStyle(bsNone);
  EXPECT_LT(e->Height(), big);
}

struct HideSelectionCase {
  const char *Name;
  bool Hide;
  bool ByTab; // the focus leaves by Tab, else by a click on the other edit
};

void PrintTo(const HideSelectionCase &P, std::ostream *Os) { *Os << P.Name; }

class EditHideSelection : public ::testing::TestWithParam<HideSelectionCase> {};

TEST_P(EditHideSelection, SelectionKeptAndShownOnlyWithoutHideSelection) {
  const HideSelectionCase &p = GetParam();
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 120);
  auto *e = new TEdit(&form);
  e->SetParent(&form);
  e->SetBounds(10, 10, 200, 24);
  e->SetText("Selected words");
  auto *other = new TEdit(&form);
  other->SetParent(&form);
  other->SetBounds(10, 60, 200, 24);
  e->SetHideSelection(p.Hide);
  ShowAndActivate(&form);
  e->SetFocus();
  e->SetSelStart(0);
  e->SetSelLength(8);
  if (p.ByTab)
    SendKey(e, VK_TAB);
  else
    SendClick(other, 20, 10);
  ProcessPendingEvents();
  ASSERT_TRUE(other->Focused());
  EXPECT_EQ(e->SelLength(), p.Hide ? 0 : 8);
  // The highlight colour in the edit's picture.
  TBitmap b;
  GrabControl(e, b);
  const QPalette pal = e->focusProxy()->palette();
  const TColor active = QtRGB(pal.color(QPalette::Active, QPalette::Highlight));
  const TColor inactive = QtRGB(pal.color(QPalette::Inactive, QPalette::Highlight));
  int lit = 0;
  for (int y = 0; y < e->Height(); ++y)
    for (int x = 0; x < e->Width(); ++x) {
      const TColor c = b.Canvas()->Pixels(x, y);
      lit += c == active || c == inactive;
    }
  if (p.Hide)
    EXPECT_EQ(lit, 0);
  else
    EXPECT_GT(lit, 50);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditHideSelection,
                         ::testing::Values(HideSelectionCase{"HideByTab", true, true},
                                           HideSelectionCase{"HideByClick", true, false},
                                           HideSelectionCase{"ShowByTab", false, true},
                                           HideSelectionCase{"ShowByClick", false, false}),
                         [](const ::testing::TestParamInfo<HideSelectionCase> &I) {
                           return std::string(I.param.Name);
                         });

// ---- grids: row moving and the edit mask ---------------------------------------------------

struct RowMoveCase {
  const char *Name;
  bool Moving;       // goRowMoving on
  bool Framed;       // BorderStyle bsSingle
  int PressCol;      // 0: the fixed column
  int PressRow;
  int ReleaseRow;    // -1: below the last row
  int From, To;      // the move reported (-1: none)
  const char *Order; // the texts of column 1 afterwards
};

const RowMoveCase kRowMoves[] = {
    {"Down", true, false, 0, 1, 3, 1, 3, "r2 r3 r1 r4"},
    {"Up", true, false, 0, 4, 2, 4, 2, "r1 r4 r2 r3"},
    {"Framed", true, true, 0, 2, 4, 2, 4, "r1 r3 r4 r2"},
    {"BelowTheRows", true, false, 0, 1, -1, 1, 4, "r2 r3 r4 r1"},
    {"SameRow", true, false, 0, 2, 2, -1, -1, "r1 r2 r3 r4"},
    {"FromAScrollingCell", true, false, 1, 1, 3, -1, -1, "r1 r2 r3 r4"},
    {"WithoutRowMoving", false, false, 0, 1, 3, -1, -1, "r1 r2 r3 r4"},
};

void PrintTo(const RowMoveCase &P, std::ostream *Os) { *Os << P.Name; }

class GridRowMoving : public ::testing::TestWithParam<RowMoveCase> {};

TEST_P(GridRowMoving, DraggingAFixedCellMovesTheRow) {
  const RowMoveCase &p = GetParam();
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto *g = new TStringGrid(&form);
  g->SetParent(&form);
  g->SetBounds(0, 0, 300, 200);
  g->SetColCount(2);
  g->SetRowCount(5);
  g->SetScrollBars(ssNone);
  g->SetBorderStyle(p.Framed ? bsSingle : bsNone);
  for (int r = 1; r < 5; ++r)
    g->SetCells(1, r, "r" + std::to_string(r));
  g->SetRowHeights(1, 30); // the height moves with its row
  TGridOptions o = g->Options();
  if (p.Moving)
    o.Include(goRowMoving);
  g->SetOptions(o);
  std::vector<std::pair<int, int>> moved;
  g->OnRowMoved = [&](TObject *S, int32_t F, int32_t T) {
    EXPECT_EQ(S, g);
    moved.push_back({F, T});
  };
  ShowAndActivate(&form);
  auto mid = [&](int c, int r) {
    const TRect R = g->CellRect(c, r);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  };
  const TPoint down = mid(p.PressCol, p.PressRow);
  const TPoint up = p.ReleaseRow < 0 ? TPoint(down.X, g->Height() - 5)
                                     : mid(p.PressCol, p.ReleaseRow);
  SendMouseDown(g, mbLeft, {ssLeft}, down.X, down.Y);
  SendMouseMove(g, {ssLeft}, down.X, (down.Y + up.Y) / 2);
  SendMouseMove(g, {ssLeft}, up.X, up.Y);
  SendMouseUp(g, mbLeft, {}, up.X, up.Y);
  std::string order;
  for (int r = 1; r < 5; ++r)
    order += (r > 1 ? " " : "") + g->Cells(1, r);
  EXPECT_EQ(order, p.Order);
  if (p.From < 0) {
    EXPECT_TRUE(moved.empty());
  } else {
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(p.From, p.To));
    EXPECT_EQ(g->RowHeights(p.To), p.From == 1 ? 30 : 24);
  }
  // A later move of the mouse moves nothing.
  SendMouseMove(g, {}, down.X, down.Y);
  EXPECT_EQ(moved.size(), p.From < 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Gestures, GridRowMoving, ::testing::ValuesIn(kRowMoves),
                         [](const ::testing::TestParamInfo<RowMoveCase> &I) {
                           return std::string(I.param.Name);
                         });

TEST(GridEditMask, AskedForEachCellBeforeTheEditOpens) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto *g = new TStringGrid(&form);
  g->SetParent(&form);
  g->SetBounds(0, 0, 300, 200);
  TGridOptions o = g->Options();
  o.Include(goEditing);
  g->SetOptions(o);
  std::vector<std::string> log;
  g->OnGetEditMask = [&](TObject *, int32_t C, int32_t R, std::string &V) {
    log.push_back("mask " + std::to_string(C) + "," + std::to_string(R));
    V = C == 1 ? "!99/99/0000;1;_" : "";
  };
  g->OnGetEditText = [&](TObject *, int32_t C, int32_t R, std::string &) {
    log.push_back("text " + std::to_string(C) + "," + std::to_string(R));
  };
  ShowAndActivate(&form);
  g->SetFocus();
  SendKey(g, VK_F2);
  ASSERT_NE(g->InplaceEditor(), nullptr);
  EXPECT_EQ(g->InplaceEditor()->EditMask(), "!99/99/0000;1;_");
  SendKey(g->InplaceEditor(), VK_RETURN);
  g->SetCol(2);
  g->ShowEditor();
  EXPECT_EQ(g->InplaceEditor()->EditMask(), "");
  const std::vector<std::string> want = {"mask 1,1", "text 1,1", "mask 2,1", "text 2,1"};
  EXPECT_EQ(log, want);
}

// ---- tree view: lines, buttons and bevels -----------------------------------------------------

struct TreeLookCase {
  const char *Name;
  bool Classic;
  bool Lines;
  bool Buttons;
};

struct TreeLookParam {
  TreeLookCase Look;
  PaletteCase Palette;
};

// A tree view that can switch to the themed look (as its descendants do).
class TLookTree : public TTreeView {
public:
  using TTreeView::TTreeView;
  using TCustomTreeView::SetClassicLook;
};

void PrintTo(const TreeLookParam &P, std::ostream *Os) {
  *Os << P.Look.Name << " " << P.Palette.Name;
}

class TreeViewLook : public ::testing::TestWithParam<TreeLookParam> {};

// Pixels in a rectangle of the grab that differ from the tree's background.
int Marks(TBitmap &B, const TRect &R, TColor Background) {
  int n = 0;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = std::max(0, R.Left); x < R.Right; ++x)
      n += B.Canvas()->Pixels(x, y) != Background;
  return n;
}

TEST_P(TreeViewLook, LinesAndButtonsDrawnAsSet) {
  const TreeLookParam &p = GetParam();
  Host host(p.Palette.Dark);
  auto *t = new TLookTree(host.Form.get());
  t->SetParent(host.Form.get());
  t->SetBounds(10, 10, 240, 200);
  TTreeNodes *it = t->Items();
  TTreeNode *a = it->Add(nullptr, "alpha");
  it->AddChild(a, "one");
  TTreeNode *two = it->AddChild(a, "two"); // a leaf: only lines beside it
  TTreeNode *b = it->Add(nullptr, "beta");
  it->AddChild(b, "three"); // b stays collapsed: a plus button
  a->Expand(false);
  t->SetClassicLook(p.Look.Classic);
  t->SetShowLines(p.Look.Lines);
  t->SetShowButtons(p.Look.Buttons);
  ShowAndActivate(host.Form.get());
  t->SetSelected(nullptr);
  FlushPaint(t);
  TBitmap g;
  GrabControl(t, g);
  SavePicture(g, std::string("tree_") + p.Look.Name + "_" + p.Palette.Name);
  const TRect tr = two->DisplayRect(true);
  const TRect br = b->DisplayRect(true);
  ASSERT_FALSE(tr.IsEmpty());
  const TColor bg = g.Canvas()->Pixels(t->Width() - 6, t->Height() - 6);
  const int indent = t->Indent();
  // Beside the leaf: its parent's line and its own joint.
  const int lines = Marks(g, TRect(tr.Left - 2 * indent, tr.Top, tr.Left - 1, tr.Bottom), bg);
  // The middle of the collapsed node's own cell: the button (a line passes
  // through it only on its edges).
  const int cx = br.Left - indent + indent / 2;
  const int cy = (br.Top + br.Bottom) / 2;
  const int button = Marks(g, TRect(cx - 3, cy - 3, cx + 4, cy + 4), bg);
  if (p.Look.Classic && p.Look.Lines)
    EXPECT_GE(lines, tr.Height() / 2 + indent / 4);
  else
    EXPECT_EQ(lines, 0);
  if (p.Look.Buttons) {
    EXPECT_GE(button, 5);
  } else {
    // Without a button, only a line may pass the middle of the cell.
    EXPECT_LE(button, p.Look.Classic && p.Look.Lines ? 7 : 0);
  }
  if (p.Look.Classic && p.Look.Buttons) {
    // A plus: the vertical stroke over the middle, in the text colour.
    const TColor text = QtRGB(t->focusProxy()->palette().color(QPalette::Text));
    EXPECT_EQ(g.Canvas()->Pixels(cx, cy - 2), text);
    b->Expand(false);
    FlushPaint(t);
    GrabControl(t, g);
    EXPECT_NE(g.Canvas()->Pixels(cx, cy - 2), text) << "a minus once expanded";
    EXPECT_EQ(g.Canvas()->Pixels(cx - 2, cy), text);
  }
}

std::vector<TreeLookParam> treeLookParams() {
  const TreeLookCase looks[] = {
      {"ClassicLinesButtons", true, true, true}, {"ClassicLines", true, true, false},
      {"ClassicButtons", true, false, true},     {"ClassicBare", true, false, false},
      {"ThemedLinesButtons", false, true, true}, {"ThemedBare", false, true, false},
  };
  std::vector<TreeLookParam> v;
  for (const TreeLookCase &l : looks)
    for (const PaletteCase &p : kPalettes)
      v.push_back({l, p});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Looks, TreeViewLook, ::testing::ValuesIn(treeLookParams()),
                         [](const ::testing::TestParamInfo<TreeLookParam> &I) {
                           return std::string(I.param.Look.Name) + "_" + I.param.Palette.Name;
                         });

// Bevels (with a bevel kind) and the border width move the nodes inwards;
// the outer bevel raised shows the light colour at its top.
TEST(TreeViewBevels, BevelsAndBorderWidthInsideTheFrame) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 250);
  auto *t = new TTreeView(&form);
  t->SetParent(&form);
  t->SetBounds(10, 10, 200, 150);
  TTreeNode *n = t->Items()->Add(nullptr, "node");
  ShowAndActivate(&form);
  const int32_t left0 = n->DisplayRect(true).Left;
  const int32_t top0 = n->DisplayRect(true).Top;
  t->SetBorderWidth(4);
  EXPECT_EQ(n->DisplayRect(true).Left, left0 + 4);
  EXPECT_EQ(n->DisplayRect(true).Top, top0 + 4);
  // Bevels count only with a bevel kind.
  t->SetBevelOuter(bvRaised);
  t->SetBevelInner(bvLowered);
  t->SetBevelWidth(2);
  EXPECT_EQ(n->DisplayRect(true).Left, left0 + 4);
  t->SetBevelKind(bkFlat);
  const int32_t left1 = n->DisplayRect(true).Left;
  EXPECT_GE(left1, left0 + 4 + 4);
  t->SetBevelInner(bvNone);
  EXPECT_EQ(n->DisplayRect(true).Left, left1 - 2);
  t->SetBorderStyle(bsNone);
  EXPECT_LT(n->DisplayRect(true).Left, left1 - 2);
  // The raised outer bevel: light at the top edge, dark at the bottom.
  t->SetBorderWidth(0);
  FlushPaint(t);
  TBitmap g;
  GrabControl(t, g);
  SavePicture(g, "tree_bevels");
  const QPalette pal = t->focusProxy()->palette();
  EXPECT_EQ(g.Canvas()->Pixels(t->Width() / 2, 1), QtRGB(pal.color(QPalette::Light)));
  EXPECT_EQ(g.Canvas()->Pixels(t->Width() / 2, t->Height() - 2), QtRGB(pal.color(QPalette::Dark)));
}

} // namespace
