// Moving a grid's current cell with and without scrolling it into view.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Grids.h"

using namespace zyr;

namespace {

class MovingGrid : public TDrawGrid {
public:
  using TDrawGrid::TDrawGrid;
  using TDrawGrid::MoveColRow;
};

} // namespace

TEST(GridMoveColRow, ShowDecidesWhetherTheCellScrollsIntoView) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(0, 0, 400, 300);
  auto *g = new MovingGrid(form.get());
  g->SetParent(form.get());
  g->SetScrollBars(ssNone);
  g->SetColCount(10);
  g->SetRowCount(30);
  g->SetBounds(0, 0, 200, 120); // a few rows and columns in view
  ASSERT_EQ(g->TopRow(), 1);
  ASSERT_EQ(g->LeftCol(), 1);

  g->MoveColRow(8, 20, true, false);
  EXPECT_EQ(g->Col(), 8);
  EXPECT_EQ(g->Row(), 20);
  EXPECT_EQ(g->TopRow(), 1);
  EXPECT_EQ(g->LeftCol(), 1);
  const TGridRect one{8, 20, 8, 20};
  EXPECT_EQ(g->Selection(), one);

  g->MoveColRow(8, 21, true); // shown by default
  EXPECT_EQ(g->Row(), 21);
  EXPECT_GT(g->TopRow(), 1);
  EXPECT_GT(g->LeftCol(), 1);
}
