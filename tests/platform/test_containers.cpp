// Page control with tab sheets and the group box, driven by sent input.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ZYP_Containers.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr {
namespace {

class ContainersTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Pages = new TPageControl(Form.get());
    Pages->SetParent(Form.get());
    Pages->SetBounds(10, 10, 360, 260);
    for (const char *cap : {"First", "Second page", "Third"}) {
      auto *s = new TTabSheet(Form.get());
      s->SetCaption(cap);
      s->SetPageControl(Pages);
      Sheets.push_back(s);
    }
    ShowAndActivate(Form.get());
  }
  TPoint TabCentre(int32_t i) const {
    const TRect r = Pages->TabRect(i);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  std::unique_ptr<TForm> Form;
  TPageControl *Pages = nullptr;
  std::vector<TTabSheet *> Sheets;
};

TEST_F(ContainersTest, ClickOnTabShowsItsSheetAndFiresOnChange) {
  ASSERT_EQ(Pages->PageCount(), 3);
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  EXPECT_TRUE(Sheets[0]->Visible());
  EXPECT_FALSE(Sheets[1]->Visible());
  int changes = 0;
  Pages->OnChange = [&](TObject *S) {
    EXPECT_EQ(S, Pages);
    ++changes;
  };
  // Tabs lie side by side, the wider caption giving the wider tab.
  EXPECT_LE(Pages->TabRect(0).Right, Pages->TabRect(1).Left);
  EXPECT_GT(Pages->TabRect(1).Width(), Pages->TabRect(2).Width());
  const TPoint p = TabCentre(1);
  SendClick(Pages, p.X, p.Y);
  EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Sheets[1]->Visible());
  EXPECT_FALSE(Sheets[0]->Visible());
  // The active tab again, and a click beside the tabs: nothing.
  SendClick(Pages, p.X, p.Y);
  SendClick(Pages, 300, 5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Pages->ActivePageIndex(), 1);
  // In code: no event; out of range ignored.
  Pages->SetActivePageIndex(2);
  Pages->SetActivePageIndex(7);
  EXPECT_EQ(Pages->ActivePage(), Sheets[2]);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Pages->Pages(3), nullptr);
  EXPECT_EQ(Sheets[2]->PageIndex(), 2);
}

TEST_F(ContainersTest, SheetFillsThePageAreaBelowTheTabs) {
  const TRect b = Sheets[0]->BoundsRect();
  EXPECT_GE(b.Top, Pages->TabHeight());
  EXPECT_GT(b.Left, 0);
  EXPECT_LT(b.Right, Pages->Width());
  EXPECT_LT(b.Bottom, Pages->Height());
  EXPECT_GT(b.Width(), 340);
  EXPECT_GT(b.Height(), 220);
  // A child of the active sheet shows, one of a hidden sheet does not.
  auto *p0 = new TPanel(Form.get());
  p0->SetParent(Sheets[0]);
  p0->SetBounds(0, 0, 50, 50);
  auto *p1 = new TPanel(Form.get());
  p1->SetParent(Sheets[1]);
  EXPECT_TRUE(p0->Showing());
  EXPECT_FALSE(p1->Showing());
  Pages->SetFont(Form->Font());
  Pages->Font()->SetHeight(30);
  EXPECT_GE(Sheets[0]->Top(), Pages->TabHeight());
}

TEST_F(ContainersTest, RemovingTheActiveSheetShowsTheNextOne) {
  Pages->SetActivePageIndex(1);
  delete Sheets[1];
  ASSERT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Pages->ActivePage(), Sheets[2]);
  EXPECT_TRUE(Sheets[2]->Visible());
  Sheets[2]->SetPageControl(nullptr);
  EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
  EXPECT_EQ(Sheets[2]->PageIndex(), -1);
  // A sheet of no control cannot become active.
  Pages->SetActivePage(Sheets[2]);
  EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
}

TEST(GroupBoxTest, CaptionInTheFrameAndChildrenInside) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto *g = new TGroupBox(&form);
  g->SetParent(&form);
  g->SetBounds(10, 10, 200, 120);
  g->SetColor(clWhite);
  g->SetCaption("Colors");
  auto *inner = new TPanel(&form);
  inner->SetParent(g);
  inner->SetAlign(alClient);
  ShowAndActivate(&form);
  const TRect r = inner->BoundsRect();
  EXPECT_GT(r.Top, 8);
  EXPECT_GT(r.Left, 0);
  EXPECT_LT(r.Right, 200);
  EXPECT_LT(r.Bottom, 120);
  inner->SetVisible(false);
  // The caption's letters are drawn in the top edge; the frame's left line
  // runs below it.
  int dark = 0;
  for (int32_t x = 8; x < 60; ++x)
    for (int32_t y = 0; y < 14; ++y)
      if ((ControlPixel(g, x, y) & 0xFFFFFF) != 0xFFFFFF)
        ++dark;
  EXPECT_GT(dark, 20);
  EXPECT_NE(ControlPixel(g, 0, 60) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(ControlPixel(g, 100, 60) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
} // namespace zyr
