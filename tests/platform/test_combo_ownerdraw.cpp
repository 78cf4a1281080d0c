// Owner-drawn combo boxes (rows and the closed box painted through DrawItem
// on a canvas), the hook before the list opens, and colour names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

// Paints each item as a solid block of its colour from Colors, one pixel in
// from the rectangle's edges, and records what it was asked to paint.
class BlockCombo : public TCustomComboBox {
public:
  using TCustomComboBox::TCustomComboBox;
  std::vector<TColor> Colors;
  struct Call {
    int32_t Index;
    TRect Rect;
    TOwnerDrawState State;
  };
  std::vector<Call> Calls;
  int DropDowns = 0;
  int ItemsWhenDropping = -1;

protected:
  void DrawItem(int32_t Index, const TRect &Rect, TOwnerDrawState State) override {
    Calls.push_back({Index, Rect, State});
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(Rect);
    Canvas()->Brush()->SetColor(Colors.at(size_t(Index)));
    Canvas()->FillRect(TRect(Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1));
  }
  void DropDown() override {
    ++DropDowns;
    ItemsWhenDropping = Items()->Count();
    TCustomComboBox::DropDown();
  }
};

struct OwnerDrawFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  BlockCombo *Combo = nullptr;
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Combo = new BlockCombo(Form.get());
    Combo->SetParent(Form.get());
    Combo->SetBounds(10, 10, 150, 24);
    Combo->SetStyle(csOwnerDrawFixed);
    Combo->Colors = {clRed, clLime, clBlue};
    Combo->Items()->SetCommaText("r,g,b");
    ShowAndActivate(Form.get());
  }
  void TearDown() override {
    if (Combo->DroppedDown())
      Combo->SetDroppedDown(false);
  }
};

TEST_F(OwnerDrawFixture, ClosedBoxShowsTheSelectedItemDrawnOnTheCanvas) {
  Combo->SetItemIndex(2);
  Combo->Calls.clear();
  TBitmap shot;
  GrabControl(Combo, shot);
  ASSERT_FALSE(Combo->Calls.empty());
  const auto &call = Combo->Calls.back();
  EXPECT_EQ(call.Index, 2);
  EXPECT_TRUE(call.State.Contains(odComboBoxEdit));
  const TRect &r = call.Rect;
  ASSERT_GT(r.Width(), 4);
  ASSERT_GT(r.Height(), 4);
  // The rectangle is in the control's coordinates: the block shows there.
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  EXPECT_EQ(shot.Canvas()->Pixels(cx, cy), clBlue);
  EXPECT_EQ(shot.Canvas()->Pixels(r.Left, cy), clWhite);
  // A different item, a different block.
  Combo->SetItemIndex(0);
  GrabControl(Combo, shot);
  EXPECT_EQ(shot.Canvas()->Pixels(cx, cy), clRed);
}

// The closed box draws its item as high as a row of the list, centred in
// the edit field; a field lower than that gives its own height.
TEST_F(OwnerDrawFixture, ClosedBoxItemIsItemHeightHigh) {
  Combo->SetItemIndex(1);
  const TColor back = ColorToRGB(Combo->Color());
  const struct {
    int32_t ItemHeight, ControlHeight;
    bool Fits; // the item fits into the edit field
  } cases[] = {{16, 24, true}, {12, 24, true}, {16, 40, true}, {40, 24, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.ItemHeight) + " in " + std::to_string(c.ControlHeight));
    Combo->SetItemHeight(c.ItemHeight);
    Combo->SetHeight(c.ControlHeight);
    Combo->Calls.clear();
    TBitmap shot;
    GrabControl(Combo, shot);
    ASSERT_FALSE(Combo->Calls.empty());
    const TRect r = Combo->Calls.back().Rect;
    if (!c.Fits) {
      EXPECT_LT(r.Height(), c.ItemHeight);
      continue;
    }
    EXPECT_EQ(r.Height(), c.ItemHeight);
    // Centred: the control's frame leaves as much above as below.
    EXPECT_LE(std::abs(r.Top - (c.ControlHeight - r.Bottom)), 1);
    // The block's white edge lies on the item's edge; the field around it
    // takes the control's colour.
    const int cx = (r.Left + r.Right) / 2;
    EXPECT_EQ(shot.Canvas()->Pixels(cx, r.Top), clWhite);
    EXPECT_EQ(shot.Canvas()->Pixels(cx, r.Top + 1), clLime);
    EXPECT_EQ(shot.Canvas()->Pixels(cx, r.Bottom - 1), clWhite);
    if (c.ControlHeight - c.ItemHeight >= 10) {
      EXPECT_EQ(shot.Canvas()->Pixels(cx, r.Top - 1), back);
      EXPECT_EQ(shot.Canvas()->Pixels(cx, r.Bottom), back);
    }
  }
}

TEST_F(OwnerDrawFixture, OpenListDrawsEveryRowAtItemHeightAfterTheHook) {
  Combo->SetItemHeight(20);
  int hookRuns = 0;
  Combo->OnDropDown = [&](TObject *Sender) {
    EXPECT_EQ(Sender, Combo);
    ++hookRuns;
  };
  Combo->Calls.clear();
  SendClick(Combo, 40, 12);
  ASSERT_TRUE(Combo->DroppedDown());
  EXPECT_EQ(Combo->DropDowns, 1);
  EXPECT_EQ(hookRuns, 1);
  EXPECT_EQ(Combo->ItemsWhenDropping, 3);
  TBitmap list;
  GrabDroppedList(Combo, list);
  ProcessPendingEvents();
  std::vector<TRect> rows(3);
  for (const auto &c : Combo->Calls)
    if (!c.State.Contains(odComboBoxEdit))
      rows.at(size_t(c.Index)) = c.Rect;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[size_t(i)].Height(), 20);
    if (i > 0) {
      EXPECT_EQ(rows[size_t(i)].Top, rows[size_t(i - 1)].Bottom);
    }
  }
  // The rows' blocks show in the list's image, one below the other.
  ASSERT_GT(list.Height(), 40);
  const int x = list.Width() / 2;
  std::vector<TColor> seen;
  for (int y = 0; y < list.Height(); ++y) {
    const TColor c = list.Canvas()->Pixels(x, y);
    if ((c == clRed || c == clLime || c == clBlue) && (seen.empty() || seen.back() != c))
      seen.push_back(c);
  }
  EXPECT_EQ(seen, (std::vector<TColor>{clRed, clLime, clBlue}));
  Combo->SetDroppedDown(false);
  EXPECT_FALSE(Combo->DroppedDown());
  // Opening in code runs the hook as well.
  Combo->SetDroppedDown(true);
  EXPECT_EQ(Combo->DropDowns, 2);
}

TEST_F(OwnerDrawFixture, PlainStylesDoNotCallDrawItem) {
  Combo->SetStyle(csDropDownList);
  Combo->SetItemIndex(1);
  Combo->Calls.clear();
  TBitmap shot;
  GrabControl(Combo, shot);
  Combo->SetDroppedDown(true);
  GrabDroppedList(Combo, shot);
  EXPECT_TRUE(Combo->Calls.empty());
  EXPECT_EQ(Combo->DropDowns, 1); // the hook runs for every style
}

TEST_F(OwnerDrawFixture, DefaultDrawingWritesTheTextAndHighlightsTheSelectedRow) {
  auto *plain = new TComboBox(Form.get());
  plain->SetParent(Form.get());
  plain->SetBounds(10, 60, 150, 24);
  plain->SetStyle(csOwnerDrawFixed);
  plain->SetItemHeight(18);
  plain->Items()->SetCommaText("alpha,beta,gamma");
  plain->SetItemIndex(1);
  plain->SetDroppedDown(true);
  TBitmap list;
  GrabDroppedList(plain, list);
  plain->SetDroppedDown(false);
  ASSERT_GE(list.Height(), 3 * 18);
  // Rows of text: dark pixels in the first and third rows, the highlight
  // (with its text colour) only where the selected row is.
  const TColor high = ColorToRGB(clHighlight);
  int highRows = 0, inkRows = 0;
  for (int y = 0; y < list.Height(); ++y) {
    bool high_ = false, ink = false;
    for (int x = 0; x < list.Width() / 2; ++x) {
      const TColor c = list.Canvas()->Pixels(x, y);
      high_ |= c == high;
      ink |= c == clBlack || c == ColorToRGB(clWindowText);
    }
    highRows += high_;
    inkRows += ink;
  }
  EXPECT_GE(highRows, 16);
  EXPECT_LE(highRows, 20);
  EXPECT_GT(inkRows, 10);
}

TEST(ColorNames, ToStringAndBack) {
  const struct {
    TColor Color;
    std::string Text;
  } cases[] = {
      {clBlack, "clBlack"},
      {clRed, "clRed"},
      {clWhite, "clWhite"},
      {clSilver, "clSilver"}, // clLtGray is the same value
      {clGray, "clGray"},
      {clMedGray, "clMedGray"},
      {clBtnFace, "clBtnFace"},
      {clWindowText, "clWindowText"},
      {clNone, "clNone"},
      {clDefault, "clDefault"},
      {0x123456, "$00123456"},
      {0x00ABCDEF, "$00ABCDEF"},
      {SystemColor(25), "$80000019"}, // a system colour without a name
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ColorToString(c.Color), c.Text);
    EXPECT_EQ(StringToColor(c.Text), c.Color);
  }
}

TEST(ColorNames, StringToColorReadsAnyCaseAndNumbersAndRejectsTheRest) {
  EXPECT_EQ(StringToColor("CLRED"), clRed);
  EXPECT_EQ(StringToColor("clbtnface"), clBtnFace);
  EXPECT_EQ(StringToColor("255"), 255);
  EXPECT_EQ(StringToColor("0xFF0000"), clBlue);
  EXPECT_EQ(StringToColor("$FFFFFFFF"), TColor(-1));
  for (const std::string bad : {"", "clRedd", "red", "$", "$1FFFFFFFF", "12abc"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(StringToColor(bad), EConvertError);
  }
}

} // namespace
