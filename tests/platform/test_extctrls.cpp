// Push button, check box, radio group, stay-on-top forms and the font
// dialog, driven by sent input.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr {
namespace {

// Each test gets a fresh 400 by 300 form, shown and activated in SetUp before any input is sent.
class ExtCtrlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    ShowAndActivate(Form.get());
  }
  // The form is both owner and parent of the new control; tests keep the raw pointer and never
  // delete it. The top is named T0 because T already names the type parameter.
  template <class T> T *Add(int32_t L, int32_t T0, int32_t W, int32_t H) {
    auto *c = new T(Form.get());
    c->SetParent(Form.get());
    c->SetBounds(L, T0, W, H);
    return c;
  }
  std::unique_ptr<TForm> Form;
};

TEST_F(ExtCtrlsTest, ButtonFiresOnClickOncePerClick) {
  auto *b = Add<TButton>(10, 10, 90, 25);
  b->SetCaption("Press");
  int clicks = 0;
  b->OnClick = [&](TObject *S) {
    EXPECT_EQ(S, b);
    ++clicks;
  };
  SendClick(b, 20, 10);
  EXPECT_EQ(clicks, 1);
  // The space key on the button counts as a second click; once the button is disabled, a click
  // adds nothing.
  SendKey(b, VK_SPACE);
  EXPECT_EQ(clicks, 2);
  b->SetEnabled(false);
  SendClick(b, 20, 10);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(b->Caption(), "Press");
}

TEST_F(ExtCtrlsTest, CheckBoxTogglesAndReportsEveryChange) {
  auto *c = Add<TCheckBox>(10, 50, 120, 19);
  c->SetCaption("Lines");
  std::vector<bool> seen;
  c->OnClick = [&](TObject *) { seen.push_back(c->Checked()); };
  SendClick(c, 6, 9);
  EXPECT_TRUE(c->Checked());
  SendClick(c, 6, 9);
  EXPECT_FALSE(c->Checked());
  // Setting Checked from code fires OnClick too, giving the third true. The handler reads Checked
  // after the change, so the first two entries are true, then false.
  c->SetChecked(true);
  c->SetChecked(true); // no change, no event
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(ExtCtrlsTest, RadioGroupChoosesByIndexAndByClick) {
  auto *g = Add<TRadioGroup>(10, 80, 200, 120);
  g->SetCaption(" Mode ");
  g->SetColumns(2);
  for (const char *s : {"Off", "Left", "Right", "Down", "Up"})
    g->Items()->Add(s);
  std::vector<int32_t> seen;
  g->OnClick = [&](TObject *) { seen.push_back(g->ItemIndex()); };
  EXPECT_EQ(g->ItemIndex(), -1);
  // The repeated 2 reports only once, and the out-of-range 9 clears the choice and reports -1.
  // That is why seen ends as 2, -1, 3.
  g->SetItemIndex(2);
  g->SetItemIndex(2);
  g->SetItemIndex(9); // out of range: none
  EXPECT_EQ(g->ItemIndex(), -1);
  // Columns are filled first: items 0..2 left, 3..4 right.
  const TRect r0 = g->ItemRect(0), r3 = g->ItemRect(3);
  EXPECT_EQ(r0.Left, g->ItemRect(2).Left);
  EXPECT_GT(r3.Left, r0.Left + 50);
  EXPECT_EQ(r3.Top, r0.Top);
  // Index 5 is past the five items and gives an empty rectangle.
  EXPECT_EQ(g->ItemRect(5).Width(), 0);
  // The click lands 6 pixels into item 3, halfway down its row.
  SendClick(g, r3.Left + 6, (r3.Top + r3.Bottom) / 2);
  EXPECT_EQ(g->ItemIndex(), 3);
  EXPECT_EQ(seen, (std::vector<int32_t>{2, -1, 3}));
  // A shorter list drops a choice beyond its end.
  g->Items()->Delete(4);
  EXPECT_EQ(g->ItemIndex(), 3);
  g->Items()->Delete(3);
  EXPECT_EQ(g->ItemIndex(), -1);
}

TEST_F(ExtCtrlsTest, StayOnTopSurvivesShowing) {
  EXPECT_EQ(FormStyle(Form.get()), fsNormal);
  SetFormStyle(Form.get(), fsStayOnTop);
  EXPECT_EQ(FormStyle(Form.get()), fsStayOnTop);
  EXPECT_TRUE(Form->Visible());
  SetFormStyle(Form.get(), fsNormal);
  EXPECT_EQ(FormStyle(Form.get()), fsNormal);
  EXPECT_TRUE(Form->Visible());
}

TEST_F(ExtCtrlsTest, FontDialogAnswersThroughItsHook) {
  TFontDialog d(nullptr);
  d.Font()->SetName("DejaVu Sans");
  // No display and no hook: refused, as the other dialogs are.
  EXPECT_THROW(d.Execute(), EDialogError);
  // Answer is static. It sees the preset font, sets the size to 20, and its return value becomes
  // the result of Execute. It is cleared at the end so later tests find no hook.
  TFontDialog::Answer = [](TFontDialog &D) {
    EXPECT_EQ(D.Font()->Name(), "DejaVu Sans");
    D.Font()->SetSize(20);
    return true;
  };
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.Font()->Size(), 20);
  TFontDialog::Answer = nullptr;
}

} // namespace
} // namespace zyr
