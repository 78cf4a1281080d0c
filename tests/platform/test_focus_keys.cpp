// A form with KeyPreview sees the keys of its controls before them; a
// control hears of every gain of the focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

// Child sits in Panel, while Edit sits on the form itself. The form's handlers log, and they zero
// the key for 'X' on key down and for 'y' on key press; the controls' handlers only log. Down and
// up entries carry the key code, press entries the character.
struct KeyPreview : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TPanel *Panel = nullptr;
  TCustomControl *Child = nullptr;
  TEdit *Edit = nullptr;
  std::vector<std::string> Log;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 200, 120);
    // A control inside a panel: the form is not its direct parent.
    Panel = new TPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(0, 0, 150, 60);
    Child = new TCustomControl(Form.get());
    Child->SetParent(Panel);
    Child->SetBounds(5, 5, 50, 20);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(0, 70, 100, 24);
    // Zeroing Key in a form handler keeps the key from the control; 'X' has code 88.
    Form->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) {
      Log.push_back("form down " + std::to_string(Key));
      if (Key == 'X')
        Key = 0;
    };
    Form->OnKeyPress = [this](TObject *, char &Key) {
      Log.push_back(std::string("form press ") + Key);
      if (Key == 'y')
        Key = 0;
    };
    Form->OnKeyUp = [this](TObject *, uint16_t &Key, TShiftState) {
      Log.push_back("form up " + std::to_string(Key));
    };
    // Panel gets no handlers, so only Child and Edit log as controls.
    for (TWinControl *c : {static_cast<TWinControl *>(Child), static_cast<TWinControl *>(Edit)}) {
      c->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) {
        Log.push_back("control down " + std::to_string(Key));
      };
      c->OnKeyPress = [this](TObject *, char &Key) {
        Log.push_back(std::string("control press ") + Key);
      };
      c->OnKeyUp = [this](TObject *, uint16_t &Key, TShiftState) {
        Log.push_back("control up " + std::to_string(Key));
      };
    }
  }
};

TEST_F(KeyPreview, OffByDefaultTheFormSeesNothing) {
  EXPECT_FALSE(Form->KeyPreview());
  SendKey(Child, 'A');
  EXPECT_EQ(Log, (std::vector<std::string>{"control down 65", "control press a",
                                           "control up 65"}));
}

// For each of down, press and up, the form's entry comes before the control's.
TEST_F(KeyPreview, OnTheFormComesFirstAndCanStopTheKey) {
  Form->SetKeyPreview(true);
  SendKey(Child, 'A');
  EXPECT_EQ(Log, (std::vector<std::string>{"form down 65", "control down 65", "form press a",
                                           "control press a", "form up 65",
                                           "control up 65"}));
  Log.clear();
  SendKeyDown(Child, 'X'); // stopped at the form: no character either
  EXPECT_EQ(Log, (std::vector<std::string>{"form down 88"}));
  Log.clear();
  // 'Y' reaches the control on key down, but the form zeroes its character y, so no control press
  // follows. With SendKeyDown no key up is logged.
  SendKeyDown(Child, 'Y'); // the character stopped at the form
  EXPECT_EQ(Log, (std::vector<std::string>{"form down 89", "control down 89", "form press y"}));
}

TEST_F(KeyPreview, NativeControlsToo) {
  Form->SetKeyPreview(true);
  SendKey(Edit, 'B');
  // 'B' types b, while 'Y' is stopped at the form's press, so the text stays b rather than by.
  SendKeyDown(Edit, 'Y');
  EXPECT_EQ(Edit->Text(), "b");
  EXPECT_EQ(Log.front(), "form down 66");
  // Keys sent to the form itself are not seen twice.
  Log.clear();
  // C gives code 67 and character c, and no key up is logged.
  SendKeyDown(Form.get(), 'C');
  EXPECT_EQ(Log, (std::vector<std::string>{"form down 67", "form press c"}));
}

// Counts the focus gains and the entries.
class TFocusCounter : public TCustomControl {
public:
  // A tab stop lets the control take the focus.
  explicit TFocusCounter(TComponent *AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
  int Gains = 0, Enters = 0;

protected:
  // FocusGained counts every gain of the focus, DoEnter only the entries. DoEnter calls the base
  // so its usual handling still runs.
  void FocusGained() override { ++Gains; }
  void DoEnter() override {
    ++Enters;
    TCustomControl::DoEnter();
  }
};

TEST(FocusGained, EveryGainIncludingTheWindowsActivation) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto *a = new TFocusCounter(&form);
  a->SetParent(&form);
  auto *b = new TFocusCounter(&form);
  b->SetParent(&form);
  b->SetTop(40);
  ShowAndActivate(&form);
  // Pending events are processed before Focused is checked.
  a->SetFocus();
  ProcessPendingEvents();
  ASSERT_TRUE(a->Focused());
  const int gains = a->Gains;
  // Activating the form may already have given a the focus, so gains is at least one but not a
  // fixed count.
  EXPECT_GE(gains, 1);
  EXPECT_LE(a->Enters, gains); // activation gives the focus without an entry
  // Moving to b and back to a adds exactly one gain to a, and gives b one gain with one entry.
  b->SetFocus();
  a->SetFocus();
  EXPECT_EQ(a->Gains, gains + 1);
  EXPECT_EQ(b->Gains, 1);
  EXPECT_EQ(b->Enters, 1);
}

} // namespace
