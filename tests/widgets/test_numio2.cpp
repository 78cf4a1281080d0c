/*
 * Checks TNumIO2, a self-painted numeric field with a blinking caret, optional spin buttons, a
 * gauge bar and left and right texts. The fixture owns test timer and dialog services, a form, and
 * one field named "Field" placed at (10, 10), so the error messages and pixel coordinates in the
 * tests follow from that setup. Keys go in through SendKey and a parameterised table, mouse input
 * through SendClick and the mouse helpers, and painting is checked by reading single pixels or
 * counting pixels of one colour in a rectangle. Timers.Advance drives the caret blink, which also
 * decides whether caret pixels show in the painting tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ZYP_Clipbrd.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_NumIO.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

constexpr TColor kOutBG = 0x00C000;   // outside the box, distinct from every frame colour
constexpr TColor kWarnRGB = 0x88FFF0; // RGB part of the default warning fill

struct NumIO2Fixture : ::testing::Test {
  // The field's caret timer runs on this service, so tests move time only with Timers.Advance and
  // can make it refuse timers.
  TTestTimerService Timers;
  TScriptedDialogs Dialogs;
  std::unique_ptr<TForm> Form;
  TNumIO2 *F = nullptr;
  int Changes = 0;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 120);
    // The name appears in the field's error messages, as in "Component \"Field\": integer
    // overflow".
    F = new TNumIO2(Form.get());
    F->SetName("Field");
    F->SetParent(Form.get());
    F->SetLeft(10);
    F->SetTop(10);
    // A background colour distinct from every frame colour, so pixels outside the box can be told
    // apart.
    F->SetColorOutBG(kOutBG);
    // Counts OnChange calls; the tables compare this count after their keys.
    F->OnChange = [this](TObject *) { ++Changes; };
  }

  void Focus() {
    ShowAndActivate(Form.get());
    F->SetFocus();
    // Focus depends on the form being shown and active, so a failure here stops the test before
    // its key checks.
    ASSERT_TRUE(F->Focused());
  }

  int Beeps() const { return Dialogs.AskedCount(dkMessageBeep); }

  // Reads one pixel of the field's own painting, in field coordinates.
  TColor Px(int32_t x, int32_t y) { return ControlPixel(F, x, y); }

  // Pixels of colour c in the rectangle [x1, x2) x [y1, y2).
  int Count(TColor c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int n = 0;
    for (int32_t y = y1; y < y2; ++y)
      for (int32_t x = x1; x < x2; ++x)
        n += Px(x, y) == c;
    return n;
  }
};

// ---- keyboard ------------------------------------------------------------------------------

struct Key {
  uint16_t Vk;
  TShiftState Shift;
};
// Shift and Ctrl states for key events, written once for the tables below.
const TShiftState kShift{ssShift};
const TShiftState kCtrl{ssCtrl};

struct KeyCase {
  const char *Name;
  TInFormat Format;
  TDecPSep Sep;
  std::string Start;
  int32_t Caret; // placed with SelBegin
  std::vector<Key> Keys;
  // The text expected once all keys are sent.
  std::string Buffer;
  double Value;
  // How many OnChange calls the keys are expected to cause, counting only accepted edits.
  int Changes;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const KeyCase &k, std::ostream *os) { *os << k.Name; }

class KeyTable : public NumIO2Fixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, EditsAreKeptOrTakenBack) {
  const KeyCase &k = GetParam();
  F->SetInputFormat(k.Format);
  F->SetDecPlaceSep(k.Sep);
  F->SetText(k.Start);
  ASSERT_EQ(F->Text(), k.Start);
  // The start text is set first, so the caret position is placed within it.
  F->SetSelBegin(k.Caret);
  for (const Key &key : k.Keys) {
    // A VK_SHIFT entry is sent as a key-down only, so the following keys arrive with Shift held;
    // the DynShiftKey case turns '4' into '$' this way.
    if (key.Vk == VK_SHIFT)
      SendKeyDown(F, key.Vk, key.Shift); // held for the keys after it
    else
      SendKey(F, key.Vk, key.Shift);
  }
  EXPECT_EQ(F->Text(), k.Buffer);
  EXPECT_DOUBLE_EQ(F->Value(), k.Value);
  EXPECT_EQ(Changes, k.Changes);
}

// In ArrowsUpDown the Up keys bring the caret from 2 to 0, so '5' goes in front ("512", caret 1);
// Down moves it one place right, so '6' lands before the last digit, giving "5162".
// PadDecimalIsComma shows the keypad decimal key is refused in dot mode, and the Dyn cases show a
// lone prefix is refused while a prefix in front of digits is kept.
INSTANTIATE_TEST_SUITE_P(
    Formats, KeyTable,
    ::testing::Values(
        // Right onto the decimals selects the next one, so typing overwrites it.
        KeyCase{"FixOverwrite", itFixPoint, dsBoth, "12.50", 2, {{VK_RIGHT, {}}, {'7', {}}},
                "12.70", 12.7, 1},
        KeyCase{"FixThirdDecimal", itFixPoint, dsBoth, "12.50", 5, {{'3', {}}}, "12.50", 12.5, 0},
        KeyCase{"FixDeletion", itFixPoint, dsBoth, "12.50", 5, {{VK_BACK, {}}}, "12.50", 12.5, 0},
        KeyCase{"FixIntegerPart", itFixPoint, dsBoth, "12.50", 0, {{'3', {}}}, "312.50", 312.5, 1},
        KeyCase{"DynPrefixAlone", itDynamic, dsBoth, "", 0, {{'4', kShift}}, "", 0, 0},
        KeyCase{"DynTrailingLetter", itDynamic, dsBoth, "", 0, {{'1', {}}, {'F', {}}}, "1F", 1, 2},
        KeyCase{"DynHexPrefix", itDynamic, dsBoth, "1F", 2, {{VK_HOME, {}}, {'4', kShift}},
                "$1F", 31, 1},
        KeyCase{"DynBinPrefix", itDynamic, dsBoth, "101", 0, {{'5', kShift}}, "%101", 5, 1},
        KeyCase{"DynOctPrefix", itDynamic, dsBoth, "17", 0, {{'6', kShift}}, "&17", 15, 1},
        KeyCase{"DynShiftKey", itDynamic, dsBoth, "7F", 0,
                {{VK_SHIFT, {}}, {'4', {}}}, "$7F", 127, 1},
        KeyCase{"MinusAlone", itFloat, dsBoth, "", 0, {{VK_OEM_MINUS, {}}}, "-", 0, 1},
        KeyCase{"PlusAlone", itInt, dsBoth, "", 0, {{VK_ADD, {}}}, "+", 0, 1},
        KeyCase{"SignThenLetter", itFloat, dsBoth, "", 0, {{VK_SUBTRACT, {}}, {'A', {}}}, "-", 0,
                1},
        KeyCase{"BackspaceToEmpty", itFloat, dsBoth, "7", 1, {{VK_BACK, {}}}, "", 0, 1},
        KeyCase{"DeleteSeparator", itFloat, dsBoth, "1.2", 3,
                {{VK_LEFT, {}}, {VK_LEFT, {}}, {VK_DELETE, {}}}, "12", 12, 1},
        KeyCase{"ArrowsUpDown", itFloat, dsBoth, "12", 2,
                {{VK_UP, {}}, {VK_UP, {}}, {VK_UP, {}}, {'5', {}}, {VK_DOWN, {}}, {'6', {}}},
                "5162", 5162, 2},
        KeyCase{"EndAppends", itInt, dsBoth, "12", 0, {{VK_END, {}}, {VK_NUMPAD3, {}}}, "123",
                123, 1},
        KeyCase{"IntRejectsPoint", itInt, dsBoth, "42", 2, {{VK_OEM_PERIOD, {}}}, "42", 42, 0},
        KeyCase{"CommaKeys", itFloat, dsBoth, "1", 1, {{VK_OEM_COMMA, {}}, {'5', {}}}, "1,5",
                1.5, 2},
        KeyCase{"PadDecimalIsComma", itFloat, dsDot, "1", 1, {{VK_DECIMAL, {}}}, "1", 1, 0},
        KeyCase{"PeriodInDotMode", itFloat, dsDot, "1", 1, {{VK_OEM_PERIOD, {}}, {'5', {}}},
                "1.5", 1.5, 2},
        KeyCase{"PlusKeyInFront", itFloat, dsBoth, "12", 0, {{VK_OEM_PLUS, {}}}, "+12", 12, 1},
        KeyCase{"HexDigits", itHex, dsBoth, "", 0, {{'A', {}}, {'0', {}}, {'G', {}}}, "A0", 160,
                2},
        KeyCase{"OctDigits", itOct, dsBoth, "", 0, {{'7', {}}, {'8', {}}}, "7", 7, 1},
        KeyCase{"BinDigits", itBin, dsBoth, "", 0, {{'1', {}}, {'2', {}}, {VK_NUMPAD0, {}}},
                "10", 2, 2},
        KeyCase{"ExpForm", itExp, dsBoth, "", 0, {{'1', {}}, {'E', {}}, {'3', {}}}, "1E3", 1000,
                3},
        KeyCase{"CaretMovesOnly", itFloat, dsBoth, "12", 1, {{VK_HOME, {}}, {VK_END, {}}}, "12",
                12, 0}),
    [](const ::testing::TestParamInfo<KeyCase> &i) { return std::string(i.param.Name); });

// Deleting the whole float text leaves the format's zero, "0.00", and counts as one change.
TEST_F(NumIO2Fixture, SelectAllAndDeleteShowsTheFormatsZero) {
  F->SetInputFormat(itFloat);
  F->SetText("12.25");
  F->SetSelBegin(0);
  F->SetSelEnd(5);
  SendKey(F, VK_DELETE);
  EXPECT_EQ(F->Text(), "0.00");
  EXPECT_EQ(Changes, 1);
  // Typing over a selection replaces it.
  F->SetSelBegin(0);
  F->SetSelEnd(1);
  SendKey(F, '9');
  EXPECT_EQ(F->Text(), "9.00");
}

// Beeps come only with Beep on, for a refused key, a key the field does not handle and a Ctrl key
// with no command; the recorded type is 0xFFFF.
TEST_F(NumIO2Fixture, BeepsAreTheSimpleSystemBeepWhenOn) {
  F->SetInputFormat(itInt);
  F->SetText("5");
  F->SetSelBegin(1);
  SendKey(F, 'A'); // rejected, Beep off
  SendKey(F, VK_F1);
  EXPECT_EQ(Beeps(), 0);
  F->SetBeep(true);
  SendKey(F, 'A');    // rejected
  SendKey(F, VK_F1);  // not a key of the field
  SendKey(F, 'Q', kCtrl); // no Ctrl command
  ASSERT_EQ(Beeps(), 3);
  for (const auto &r : Dialogs.Asked())
    EXPECT_EQ(r.BeepType, 0xFFFFu);
  SendKey(F, '6');
  // An accepted key does not beep.
  EXPECT_EQ(Beeps(), 3);
  EXPECT_EQ(F->Text(), "56");
}

TEST_F(NumIO2Fixture, ClipboardCopyPasteCut) {
  F->SetText("123.5");
  F->SetSelBegin(1);
  F->SetSelEnd(3);
  // Ctrl+C copies the selection without touching the buffer or firing OnChange.
  SendKey(F, 'C', kCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "23");
  EXPECT_EQ(F->Text(), "123.5");
  EXPECT_EQ(Changes, 0);
  // Cut: the selection goes to the clipboard and out of the buffer.
  F->SetSelBegin(0);
  F->SetSelEnd(2);
  SendKey(F, 'X', kCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "12");
  EXPECT_EQ(F->Text(), "3.5");
  EXPECT_EQ(Changes, 1);
  // Paste at the caret (the selection stays in the buffer).
  Clipboard()->SetAsText("40");
  F->SetSelBegin(1);
  // Ctrl+V inserts at SelBegin and does not replace the selection: "3.5" with the caret at 1
  // becomes "340.5".
  SendKey(F, 'V', kCtrl);
  EXPECT_EQ(F->Text(), "340.5");
  EXPECT_EQ(Changes, 2);
  // A paste that makes the text invalid is taken back.
  Clipboard()->SetAsText("x");
  SendKey(F, 'V', kCtrl);
  EXPECT_EQ(F->Text(), "340.5");
  EXPECT_EQ(Changes, 2);
}

// Each hostile text is pasted into every format, starting from an empty buffer per format; the
// texts include a very long digit run, an embedded NUL, a non-ASCII character and lone prefixes or
// separators.
TEST_F(NumIO2Fixture, HostilePastesLeaveAValidBuffer) {
  const std::string texts[] = {
      std::string(20000, '9'), "1e99999", std::string("1\0" "2", 3), "\xC3\xA9", "$",
      "--1", "1.2.3", " 5", "0x1F", std::string(5000, '$'), "%2", "&9", "1E-", ",",
  };
  for (TInFormat fmt : {itExp, itFloat, itFixPoint, itInt, itHex, itOct, itBin, itDynamic}) {
    F->SetInputFormat(fmt);
    F->SetText("");
    for (const std::string &t : texts) {
      Clipboard()->SetAsText(t);
      SendKey(F, 'V', kCtrl);
      const std::string b = F->Text();
      // After any paste the buffer must be empty, a lone sign, or pass the field's own
      // CheckValidity; a paste that would break this is taken back.
      EXPECT_TRUE(b.empty() || b == "-" || b == "+" || F->CheckValidity(b)) << int(fmt);
      (void)F->Value();
      // Moving the caret to the end and flushing the paint draw each surviving buffer, so drawing
      // any of these texts is exercised too.
      SendKey(F, VK_END);
      FlushPaint(F);
    }
  }
}

TEST_F(NumIO2Fixture, ReadOnlyLetsOnlyCtrlCThrough) {
  F->SetText("42.5");
  F->SetReadOnly(true);
  F->SetSelBegin(0);
  F->SetSelEnd(2);
  Clipboard()->SetAsText("9");
  // Typing, deleting, paste and cut are all refused on a read-only field; only the later Ctrl+C
  // works.
  for (const Key &k : std::vector<Key>{{'7', {}}, {VK_BACK, {}}, {VK_DELETE, {}},
                                       {'V', kCtrl}, {'X', kCtrl}})
    SendKey(F, k.Vk, k.Shift);
  EXPECT_EQ(F->Text(), "42.5");
  EXPECT_EQ(Clipboard()->AsText(), "9");
  SendKey(F, 'C', kCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "42");
  EXPECT_EQ(Changes, 0);
}

TEST_F(NumIO2Fixture, TabMovesTheFocusOn) {
  auto *next = new TNumIO2(Form.get());
  next->SetParent(Form.get());
  next->SetTop(60);
  Focus();
  // Tab moves the focus to the next field in the tab order.
  SendKey(F, VK_TAB);
  EXPECT_TRUE(next->Focused());
  EXPECT_FALSE(F->Focused());
}

// Shift+Tab goes back through the tab order, also from a field inside a
// panel, and a read-only field lets Tab go as well.
TEST_F(NumIO2Fixture, ShiftTabMovesTheFocusBack) {
  auto *panel = new TPanel(Form.get());
  panel->SetParent(Form.get());
  panel->SetBounds(120, 0, 170, 110);
  auto *second = new TNumIO2(Form.get());
  second->SetParent(panel);
  second->SetTop(10);
  auto *third = new TNumIO2(Form.get());
  third->SetParent(panel);
  third->SetTop(60);
  Focus();
  second->SetFocus();
  ASSERT_TRUE(second->Focused());
  // Shift+Tab from the first field in the panel goes back to F, and from F it wraps to the last
  // field, third; plain Tab then wraps forward again.
  SendKey(second, VK_TAB, {ssShift});
  EXPECT_TRUE(F->Focused());
  SendKey(F, VK_TAB, {ssShift});
  EXPECT_TRUE(third->Focused());
  SendKey(third, VK_TAB);
  EXPECT_TRUE(F->Focused());
  SendKey(F, VK_TAB);
  EXPECT_TRUE(second->Focused());
  second->SetReadOnly(true);
  // A read-only field still passes Tab on.
  SendKey(second, VK_TAB);
  EXPECT_TRUE(third->Focused());
}

TEST_F(NumIO2Fixture, KeyPreviewFormSeesTheKeyFirst) {
  std::vector<std::string> log;
  Form->OnKeyDown = [&](TObject *, uint16_t &Key, TShiftState) {
    log.push_back("form " + std::to_string(Key));
    // Setting Key to 0 in the form's handler stops the key before the field sees it.
    if (Key == '9')
      Key = 0;
  };
  F->OnKeyDown = [&](TObject *, uint16_t &Key, TShiftState) {
    log.push_back("field " + std::to_string(Key));
  };
  SendKey(F, '1');
  Form->SetKeyPreview(true);
  SendKey(F, '2');
  SendKey(F, '9'); // stopped by the form
  // Codes 49, 50 and 57 are the characters '1', '2' and '9'. Without KeyPreview only the field
  // logs; with it the form logs first, and the '9' it stops never reaches the field or the text.
  EXPECT_EQ(log, (std::vector<std::string>{"field 49", "form 50", "field 50", "form 57"}));
  EXPECT_EQ(F->Text(), "12");
}

// ---- values and formats ---------------------------------------------------------------

TEST_F(NumIO2Fixture, FormatChangeKeepsTheValue) {
  F->SetInputFormat(itFloat);
  F->SetText("12.25");
  F->SetInputFormat(itHex);
  // Each switch rewrites the text from the value. 12.25 becomes 12, written as hex "0000000C", and
  // the fraction stays lost, so the fixed-point text later reads "12.00".
  EXPECT_EQ(F->Text(), "0000000C");
  F->SetInputFormat(itBin);
  EXPECT_EQ(F->Text(), std::string(28, '0') + "1100");
  F->SetInputFormat(itOct);
  EXPECT_EQ(F->Text(), "00000000014");
  F->SetInputFormat(itFixPoint);
  EXPECT_EQ(F->Text(), "12.00");
  F->SetFixPointDecPlaces(3);
  EXPECT_EQ(F->Text(), "12.000");
  F->SetFixPointDecPlaces(0); // ignored
  F->SetFixPointDecPlaces(40);
  // A value of 0 is ignored and 40 is clamped to 15, unlike TNumIO's 1..8 limit.
  EXPECT_EQ(F->FixPointDecPlaces(), 15);
  F->SetValue(-2.5);
  F->SetInputFormat(itInt);
  // -2.5 rounds to the even neighbour, -2, which is then the value read back in the exponent
  // format.
  EXPECT_EQ(F->Text(), "-2"); // halves to even
  F->SetInputFormat(itExp);
  EXPECT_DOUBLE_EQ(F->Value(), -2);
}

// Each text must be taken as it is and read back as the value; integer texts beyond 32 bits clamp
// to the int32 limits, and hex "FFFFFFFF" reads as -1.
TEST_F(NumIO2Fixture, ValueReadByFormat) {
  const struct {
    TInFormat Format;
    std::string Text;
    double Value;
  } cases[] = {
      {itInt, "2147483647", 2147483647.0},
      {itInt, "99999999999", 2147483647.0},
      {itInt, "-99999999999", -2147483648.0},
      {itInt, "-2147483648", -2147483648.0},
      {itHex, "FFFFFFFF", -1},
      {itHex, "7f", 127},
      {itOct, "17", 15},
      {itBin, "101", 5},
      {itDynamic, "$ff", 255},
      {itDynamic, "%101", 5},
      {itDynamic, "&17", 15},
      {itDynamic, "1.5e3", 1500},
      {itExp, "2E-3", 0.002},
      {itFloat, "12,5", 12.5},
  };
  for (const auto &c : cases) {
    F->SetInputFormat(c.Format);
    F->SetText(c.Text);
    EXPECT_EQ(F->Text(), c.Text) << c.Text;
    EXPECT_DOUBLE_EQ(F->Value(), c.Value) << c.Text;
  }
}

// IntegerValue rounds halves to the even neighbour (2.5 to 2, -3.5 to -4) and raises when the
// rounded value leaves the int32 range, even by a fraction as in 2147483647.4.
TEST_F(NumIO2Fixture, IntegerValueRaisesBeyond32Bits) {
  const struct {
    std::string Text;
    bool Raises;
    int32_t Value;
  } cases[] = {
      {"2147483647", false, 2147483647},
      {"2147483647.4", true, 0},
      {"-2147483648", false, -2147483647 - 1},
      {"-2147483648.5", true, 0},
      {"2.5", false, 2},
      {"-3.5", false, -4},
  };
  for (const auto &c : cases) {
    F->SetText(c.Text);
    ASSERT_EQ(F->Text(), c.Text);
    if (c.Raises) {
      try {
        (void)F->IntegerValue();
        ADD_FAILURE() << c.Text << " did not raise";
      } catch (const EZYRNumIO2Error &e) {
        // The message names the component by the name the fixture gave it.
        EXPECT_EQ(e.Message(), "Component \"Field\": integer overflow");
      }
    } else {
      EXPECT_EQ(F->IntegerValue(), c.Value) << c.Text;
    }
  }
}

TEST_F(NumIO2Fixture, WrittenValueUsesTheFieldsSeparatorAndStaysEditable) {
  F->SetDecPlaceSep(dsComma);
  F->SetInputFormat(itFixPoint);
  F->SetValue(12.5);
  // SetValue writes with the field's separator, here a comma.
  EXPECT_EQ(F->Text(), "12,50");
  F->SetSelBegin(2);
  // Right from the caret before the separator selects the first decimal, so '7' overwrites it.
  SendKey(F, VK_RIGHT);
  SendKey(F, '7');
  EXPECT_EQ(F->Text(), "12,70");
  EXPECT_EQ(Changes, 1);
  F->SetInputFormat(itFloat);
  F->SetValue(0.25);
  SendKey(F, VK_END);
  SendKey(F, '1');
  EXPECT_EQ(F->Text(), "0,251");
  // A dot setting writes dots.
  F->SetDecPlaceSep(dsDot);
  // Switching to dsDot rewrites the existing comma in the buffer.
  EXPECT_EQ(F->Text(), "0.251");
  F->SetValue(3);
  // In the float format a whole number is still written with two decimals.
  EXPECT_EQ(F->Text(), "3.00");
}

TEST_F(NumIO2Fixture, SeparatorSwitchRewritesTheBuffer) {
  F->SetText("1,5");
  // Going to dsDot or dsComma rewrites every separator in the buffer; going to dsBoth leaves the
  // buffer as it is.
  F->SetDecPlaceSep(dsDot); // from dsBoth: every separator
  EXPECT_EQ(F->Text(), "1.5");
  F->SetDecPlaceSep(dsComma);
  EXPECT_EQ(F->Text(), "1,5");
  F->SetDecPlaceSep(dsBoth); // no rewriting
  EXPECT_EQ(F->Text(), "1,5");
}

TEST_F(NumIO2Fixture, InvalidTextIsIgnored) {
  F->SetText("3.5");
  // SetText with a text that fails the checks is ignored, while an empty text is taken.
  F->SetText("abc");
  EXPECT_EQ(F->Text(), "3.5");
  F->SetText("");
  EXPECT_EQ(F->Text(), "");
}

TEST_F(NumIO2Fixture, RangeBoundsMoveEachOther) {
  F->SetRangeHigh(100);
  // Unlike TNumIO's swap, a bound that crosses the other pulls it along: Low 500 above High 100
  // sets both to 500, and High 50 below Low 100 sets both to 50.
  F->SetRangeLow(500);
  EXPECT_EQ(F->RangeLow(), 500);
  EXPECT_EQ(F->RangeHigh(), 500);
  F->SetRangeLow(100);
  F->SetRangeHigh(50);
  EXPECT_EQ(F->RangeLow(), 50);
  EXPECT_EQ(F->RangeHigh(), 50);
}

TEST_F(NumIO2Fixture, SizeLimits) {
  // Height has a minimum of 18, and ButHeight is lowered along with it.
  F->SetHeight(10);
  EXPECT_EQ(F->Height(), 18);
  EXPECT_EQ(F->ButHeight(), 18); // lowered with the height
  F->SetHeight(40);
  F->SetButHeight(100);
  // ButHeight is capped at the height, 40.
  EXPECT_EQ(F->ButHeight(), 40);
  F->SetButWidth(2);
  EXPECT_EQ(F->ButWidth(), 8);
  F->SetButSpace(90);
  EXPECT_EQ(F->ButSpace(), 50);
  F->SetGaugeHeight(100);
  // The gauge height is capped at the height less 3 and less 18: 40 - 3 - 18 = 19.
  EXPECT_EQ(F->GaugeHeight(), 40 - 3 - 18);
  F->SetGaugeWidth(500);
  // The gauge width is capped at the field width less LeftSpace: 160 - 35 = 125.
  EXPECT_EQ(F->GaugeWidth(), 160 - 35);
  F->SetLeftSpace(-4);
  // -4 ends at 35 and 999 is capped at the field width, 160.
  EXPECT_EQ(F->LeftSpace(), 35);
  F->SetLeftSpace(999);
  EXPECT_EQ(F->LeftSpace(), 160);
}

TEST_F(NumIO2Fixture, AssignCopiesTheFieldNotTheGauge) {
  auto *src = new TNumIO2(Form.get());
  src->SetInputFormat(itInt);
  src->SetText("77");
  src->SetRangeHigh(50);
  src->SetLeftText("U");
  src->SetGaugeVisible(true);
  src->SetButVisible(true);
  src->ButtonPivots = {1, 2};
  F->Assign(src);
  EXPECT_EQ(F->InputFormat(), itInt);
  EXPECT_EQ(F->Text(), "77");
  EXPECT_EQ(F->RangeHigh(), 50);
  EXPECT_EQ(F->LeftText(), "U");
  // The copied text 77 is above the copied high bound 50, so the copy reports out of range.
  EXPECT_TRUE(F->OutOfRange());
  EXPECT_FALSE(F->GaugeVisible());
  EXPECT_FALSE(F->ButVisible());
  // Gauge and button visibility and ButtonPivots stay as they were on the target.
  EXPECT_TRUE(F->ButtonPivots.empty());
}

// ---- spin buttons and gauge --------------------------------------------------------------

struct SpinCase {
  // With pivots a button steps to the next pivot above or below the value; without them it steps
  // to the next whole number.
  std::vector<double> Pivots;
  double Start;
  bool Up;
  double Result;
};

TEST_F(NumIO2Fixture, SpinButtons) {
  F->SetButVisible(true);
  const SpinCase cases[] = {
      {{0, 10, 20}, 10, true, 20},   {{0, 10, 20}, 10, false, 0},
      {{0, 10, 20}, 10.5, false, 10}, {{0, 10, 20}, 9.5, true, 10},
      {{0, 10, 20}, 20, true, 20},   {{0, 10, 20}, 0, false, 0},
      {{0, 10, 2000}, 10, true, 2000}, // pivots are not clamped to the range
      {{}, 5, true, 6},              {{}, 999.5, true, 1000},
      {{}, 0.5, false, 0},
  };
  // The buttons: x0 = LeftSpace + TextBoxWidth + ButSpace = 118, 18 wide,
  // halves of ButHeight 28.
  for (const auto &c : cases) {
    F->ButtonPivots = c.Pivots;
    F->SetValue(c.Start);
    const int before = Changes;
    // x 127 is the middle of the buttons; y 5 is in the upper half of the 28 rows and y 20 in the
    // lower half. Every click counts as one change, even when the value stays at an end pivot.
    SendClick(F, 127, c.Up ? 5 : 20);
    EXPECT_DOUBLE_EQ(F->Value(), c.Result) << c.Start << (c.Up ? " up" : " down");
    EXPECT_EQ(Changes, before + 1);
  }
  // Outside the buttons nothing steps.
  F->ButtonPivots.clear();
  F->SetValue(5);
  // Columns 118 and 136 are the left and right edges of the button area and do not step.
  SendClick(F, 118, 5);
  SendClick(F, 136, 5);
  EXPECT_DOUBLE_EQ(F->Value(), 5);
}

TEST_F(NumIO2Fixture, GaugePressDragRelease) {
  F->SetHeight(40);
  F->SetGaugeVisible(true);
  // Gauge rows: y > 40 - 12; columns 35..117 give 0..1000.
  std::vector<double> steps;
  F->OnGaugeChange = [&](TObject *, TShiftState, double v) { steps.push_back(v); };
  // 82 gauge columns map onto 0..1000, so column 35 + 41 gives 500; the press sets Value without
  // calling OnGaugeChange.
  SendMouseDown(F, mbLeft, {}, 35 + 41, 34);
  EXPECT_DOUBLE_EQ(F->Value(), 500);
  SendMouseMove(F, TShiftState{ssLeft}, 35 + 82, 34);
  // Column 118 is one past the bar, so the value is clamped to 1000 and reported again.
  SendMouseMove(F, TShiftState{ssLeft}, 35 + 83, 34); // one beyond: clamped
  // Column 119 lies outside the drag band and is not reported at all.
  SendMouseMove(F, TShiftState{ssLeft}, 35 + 84, 34); // beyond the drag band
  EXPECT_EQ(Changes, 0);
  SendMouseUp(F, mbLeft, {}, 35 + 84, 34);
  EXPECT_EQ(steps, (std::vector<double>{1000, 1000}));
  // OnChange fires once, at release, not during the drag.
  EXPECT_EQ(Changes, 1);
  EXPECT_DOUBLE_EQ(F->Value(), 1000);
  // With pivots the gauge snaps to the nearest.
  F->ButtonPivots = {0, 300, 800};
  // 500 is 200 from 300 and 300 from 800, so the gauge snaps to 300.
  SendClick(F, 35 + 41, 34);
  EXPECT_DOUBLE_EQ(F->Value(), 300);
  EXPECT_EQ(Changes, 2);
}

TEST_F(NumIO2Fixture, GaugeWithoutWidthReadsItsStart) {
  F->SetHeight(40);
  F->SetGaugeVisible(true);
  F->SetGaugeLeftMargin(1000);
  // The left margin is capped at 160 - 82 = 78.
  ASSERT_EQ(F->GaugeLeftMargin(), 160 - 82);
  F->SetWidth(78);
  F->SetGaugeWidth(1);
  ASSERT_EQ(F->GaugeWidth(), 0);
  F->SetRangeLow(-50);
  F->SetValue(500);
  // With no gauge width, any click on the gauge reads the start of the range, here the new low
  // bound -50.
  SendClick(F, 78, 34);
  EXPECT_DOUBLE_EQ(F->Value(), -50);
}

TEST_F(NumIO2Fixture, MouseSetsCaretSelectionAndArea) {
  F->SetAlignment(taLeftJustify);
  F->SetRangeHigh(1e6);
  F->SetText("12345");
  // A press puts the caret by the average character width: near the
  // character borders, 0 left of the text and the end right of it.
  const int32_t x2 = F->CharPosToXCoords(2), x3 = F->CharPosToXCoords(3);
  EXPECT_EQ(F->XCoordsToCharPos(x2), 2);
  EXPECT_EQ(F->XCoordsToCharPos(x3), 3);
  EXPECT_EQ(F->XCoordsToCharPos(0), 0);
  EXPECT_EQ(F->XCoordsToCharPos(1000), 5);
  SendMouseDown(F, mbLeft, {}, x3, 10);
  // Dragging leftwards moves the selection start, so the selection becomes 2..3 and the '9'
  // replaces the '3'.
  SendMouseMove(F, TShiftState{ssLeft}, x2, 10); // leftwards: the start moves
  SendMouseUp(F, mbLeft, {}, x2, 10);
  EXPECT_EQ(F->SelBegin(), 2);
  EXPECT_EQ(F->SelEnd(), 3);
  SendKey(F, '9');
  EXPECT_EQ(F->Text(), "12945");
  SendMouseDown(F, mbLeft, {}, 1000, 10); // past the text: the caret at its end
  SendMouseUp(F, mbLeft, {}, 1000, 10);
  SendKey(F, '7');
  EXPECT_EQ(F->Text(), "129457");
  // Hover area codes: 0 up to column 35, 1 over the box from 36 to 115, and 2 from 116.
  const int32_t areas[][2] = {{10, 0}, {35, 0}, {36, 1}, {115, 1}, {116, 2}};
  for (const auto &a : areas) {
    SendMouseMove(F, {}, a[0], 10);
    EXPECT_EQ(F->MouseAreaCode(), a[1]) << a[0];
  }
}

// ---- painting -------------------------------------------------------------------------

TEST_F(NumIO2Fixture, OutOfRangeIsDrawnInWarningColoursWithAFullGauge) {
  F->SetHeight(40);
  F->SetGaugeVisible(true);
  F->SetValue(500);
  Timers.Advance(500); // the caret hides without the focus
  // Box inside (38, 4); gauge rows 31..38, bar from column 35.
  EXPECT_EQ(Px(38, 4), TColor(0xFFFFFF));
  EXPECT_GT(Count(0x000000, 38, 2, 114, 26), 10); // the number
  EXPECT_EQ(Px(70, 35), TColor(0x800000));
  EXPECT_EQ(Px(80, 35), TColor(0xC0C0C0));
  F->SetValue(1500);
  // Above the range the box takes the warning fill, the number changes colour, and the bar is
  // drawn full to its last column.
  EXPECT_EQ(Px(38, 4), kWarnRGB);
  EXPECT_GT(Count(0x0000FF, 38, 2, 114, 26), 10);
  EXPECT_EQ(Count(0x000000, 38, 2, 114, 26), 0);
  EXPECT_EQ(Px(114, 35), TColor(0x800000));
  F->SetValue(-5);
  // Below the range the bar is empty.
  EXPECT_EQ(Count(0x800000, 35, 31, 117, 39), 0);
  F->SetRangeLow(7);
  F->SetRangeHigh(7);
  // With a zero-width range of 7..7, the bar is drawn full from its first to its last column.
  EXPECT_EQ(Px(114, 35), TColor(0x800000));
  EXPECT_EQ(Px(38, 35), TColor(0x800000));
}

TEST_F(NumIO2Fixture, FrameStylesOfTheBox) {
  // Columns: outline 35, inner 36, outer 117; rows: top 0 and 1, outer 27.
  const struct {
    TFrameStyle Style;
    TColor Outline, Inner, Outer;
  } cases[] = {
      {fsLowered, 0x808080, 0x000000, 0xFFFFFF}, {fsRaised, 0x808080, 0xFFFFFF, 0x000000},
      {fsEmbossed, 0xFFFFFF, 0x808080, 0x808080}, {fsEngraved, 0x808080, 0xFFFFFF, 0xFFFFFF},
      {fsSimple, 0x808080, 0xFFFFFF, kOutBG},     {fsNone, 0xFFFFFF, 0xFFFFFF, kOutBG},
  };
  for (const auto &c : cases) {
    F->SetFrameStyle(c.Style);
    EXPECT_EQ(Px(35, 10), c.Outline) << int(c.Style);
    EXPECT_EQ(Px(60, 0), c.Outline) << int(c.Style);
    EXPECT_EQ(Px(36, 10), c.Inner) << int(c.Style);
    EXPECT_EQ(Px(60, 1), c.Inner) << int(c.Style);
    EXPECT_EQ(Px(117, 10), c.Outer) << int(c.Style);
    // For fsNone and fsSimple the bottom row is drawn in the outline colour instead of the outer
    // one.
    EXPECT_EQ(Px(60, 27), c.Style == fsNone || c.Style == fsSimple ? c.Outline : c.Outer)
        << int(c.Style);
  }
  // The system scheme takes the frame lines from the system colours.
  F->SetFrameStyle(fsLowered);
  // Under the system scheme the frame lines come from clBtnShadow and clBtnHighlight.
  F->SetColorScheme(csSystem);
  EXPECT_EQ(Px(35, 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Px(117, 10), ColorToRGB(clBtnHighlight));
  // The scheme is switched back to csBWG so the warning check below compares against kWarnRGB.
  F->SetColorScheme(csBWG);
  // Out of range without a frame: the outline takes the warning fill.
  F->SetFrameStyle(fsNone);
  F->SetValue(2000);
  EXPECT_EQ(Px(35, 10), kWarnRGB);
  EXPECT_EQ(Px(116, 10), kWarnRGB);
}

TEST_F(NumIO2Fixture, GaugeFrameStyles) {
  F->SetHeight(40);
  F->SetGaugeVisible(true);
  F->SetValue(0);
  // Gauge 35..116 x 31..38: outline, inner line at 36/32, outer at 117/39.
  F->SetGaugeFrameStyle(fsNone);
  EXPECT_EQ(Px(35, 35), TColor(0xC0C0C0));
  EXPECT_EQ(Px(117, 35), kOutBG);
  F->SetGaugeFrameStyle(fsSimple);
  EXPECT_EQ(Px(35, 35), TColor(0x808080));
  EXPECT_EQ(Px(36, 35), TColor(0xC0C0C0));
  F->SetGaugeFrameStyle(fsLowered);
  EXPECT_EQ(Px(36, 35), TColor(0x000000));
  EXPECT_EQ(Px(117, 35), TColor(0xFFFFFF));
  EXPECT_EQ(Px(60, 39), TColor(0xFFFFFF));
}

TEST_F(NumIO2Fixture, SpinArrowsOnTheirRows) {
  F->SetButVisible(true);
  // x0 118, xc 127, hb 14: up rows 6..8, down rows 21..19.
  const struct {
    int32_t Row, From, To; // black columns From..To-1
  } rows[] = {{6, 127, 129}, {7, 126, 130}, {8, 125, 131},
              {21, 127, 129}, {20, 126, 130}, {19, 125, 131}};
  for (const auto &r : rows) {
    EXPECT_EQ(Px(r.From - 1, r.Row), TColor(0xC0C0C0)) << r.Row;
    for (int32_t x = r.From; x < r.To; ++x)
      EXPECT_EQ(Px(x, r.Row), TColor(0x000000)) << x << "," << r.Row;
    EXPECT_EQ(Px(r.To, r.Row), TColor(0xC0C0C0)) << r.Row;
  }
  // The 3D edges: white top and middle, black bottom and right, grey divider.
  EXPECT_EQ(Px(125, 1), TColor(0xFFFFFF));
  EXPECT_EQ(Px(125, 14), TColor(0xFFFFFF));
  EXPECT_EQ(Px(125, 13), TColor(0x808080));
  EXPECT_EQ(Px(125, 27), TColor(0x000000));
  EXPECT_EQ(Px(137, 10), TColor(0x000000));
  // The right text moves past the buttons.
  F->SetRightText("mm");
  // 35 + 80 + 21 + 7 = 143 is past the button column ending at 136, so the counted pixels belong
  // to the right text drawn after the buttons.
  EXPECT_GT(Count(0x000000, 35 + 80 + 21 + 7, 0, 160, 28), 5);
}

TEST_F(NumIO2Fixture, DisabledLook) {
  F->SetHeight(40);
  F->SetGaugeVisible(true);
  F->SetButVisible(true);
  F->SetLeftText("Ux");
  F->SetValue(900);
  Timers.Advance(500); // the caret hides without the focus
  // Disabling greys the box, number, arrows and bar and embosses the left text; enabling restores
  // the arrow and bar colours.
  F->SetEnabled(false);
  EXPECT_EQ(Px(38, 4), TColor(0xC0C0C0));
  EXPECT_GT(Count(0x808080, 38, 2, 114, 26), 10); // grey number
  EXPECT_EQ(Count(0x000000, 38, 2, 114, 26), 0);
  EXPECT_GT(Count(0xFFFFFF, 0, 0, 35, 28), 5); // embossed left text
  EXPECT_GT(Count(0x808080, 0, 0, 35, 28), 5);
  EXPECT_EQ(Px(127, 6), TColor(0x808080)); // arrow
  EXPECT_EQ(Px(60, 35), TColor(0x808080)); // bar
  F->SetEnabled(true);
  EXPECT_EQ(Px(127, 6), TColor(0x000000));
  EXPECT_EQ(Px(60, 35), TColor(0x800000));
}

TEST_F(NumIO2Fixture, CaretOnlyInsideTheBox) {
  F->SetFrameStyle(fsNone);
  F->SetText("88888");
  F->SetAlignment(taLeftJustify);
  // tw is the pixel width of the five characters, used to put the caret just inside or just
  // outside the box.
  const int32_t tw = F->CharPosToXCoords(5) - F->CharPosToXCoords(0);
  // Caret at the end of a left-aligned text: offset tw + 3.
  F->SetSelBegin(5);
  const struct {
    TAlignment Align;
    int32_t Caret, BoxWidth, Column;
    bool Drawn;
  } cases[] = {
      {taLeftJustify, 5, tw + 4, 35 + tw + 3, true},  // offset BoxWidth - 1
      {taLeftJustify, 5, tw + 3, 35 + tw + 3, false}, // offset = BoxWidth
      {taRightJustify, 0, tw + 4, 36, true},          // offset 1
      {taRightJustify, 0, tw + 3, 35, false},         // offset 0
  };
  for (const auto &c : cases) {
    F->SetAlignment(c.Align);
    F->SetTextBoxWidth(c.BoxWidth);
    if (c.Caret == 0)
      F->SetSelBegin(0);
    else
      F->SetSelBegin(c.Caret);
    // UpdateTimer starts a visible phase of the blink, so each case sees the caret if it is drawn
    // at all.
    F->UpdateTimer(); // visible phase
    // The caret is drawn only at offsets 1 to BoxWidth - 1: offset BoxWidth or offset 0 falls on
    // the box edge and is skipped.
    EXPECT_EQ(Px(c.Column, 3) == TColor(0x000000), c.Drawn) << c.BoxWidth << " " << c.Column;
  }
}

TEST_F(NumIO2Fixture, SelectionIsInverted) {
  F->SetAlignment(taLeftJustify);
  F->SetRangeHigh(1e6);
  F->SetText("12345");
  F->SetSelBegin(1);
  F->SetSelEnd(3);
  const int32_t x1 = F->CharPosToXCoords(1), x2 = F->CharPosToXCoords(3);
  // Hidden without the focus while HideSelection is on.
  EXPECT_EQ(Px(x1 + 1, 4), TColor(0xFFFFFF));
  F->SetHideSelection(false);
  EXPECT_EQ(Px(x1 + 1, 4), TColor(0x000000));
  EXPECT_EQ(Px(x1 - 1, 4), TColor(0xFFFFFF));
  EXPECT_EQ(Px(x2, 4), TColor(0xFFFFFF));
  F->SetHideSelection(true);
  Focus();
  // With the focus, the selection shows even while HideSelection is on.
  EXPECT_EQ(Px(x1 + 1, 4), TColor(0x000000));
}

TEST_F(NumIO2Fixture, AutoSizeFollowsTheFont) {
  TBitmap probe(1, 1);
  probe.Canvas()->SetFont(F->Font());
  F->Font()->SetSize(20);
  probe.Canvas()->Font()->SetSize(20);
  // The expected height is the height of "E0" in the new font plus 6.
  const int32_t want = probe.Canvas()->TextHeight("E0") + 6;
  ASSERT_NE(want, F->Height());
  F->SetAutoSize(true);
  FlushPaint(F);
  EXPECT_EQ(F->Height(), 28); // never inside the paint
  // The resize waits for pending events and is not made during the paint; a second paint and event
  // pass keep the same height.
  ProcessPendingEvents();
  EXPECT_EQ(F->Height(), want);
  FlushPaint(F);
  ProcessPendingEvents();
  EXPECT_EQ(F->Height(), want);
}

TEST_F(NumIO2Fixture, Snapshots) {
  auto *warn = new TNumIO2(Form.get());
  auto *off = new TNumIO2(Form.get());
  TNumIO2 *all[] = {F, warn, off};
  int32_t top = 4;
  for (TNumIO2 *f : all) {
    f->SetParent(Form.get());
    f->SetBounds(4, top, 240, 40);
    f->SetColorOutBG(clBtnFace);
    f->SetLeftText("Load");
    f->SetRightText("kN");
    f->SetButVisible(true);
    f->SetGaugeVisible(true);
    top += 42;
  }
  // The three fields show a normal value, a value above the range and a disabled field, stacked 42
  // pixels apart.
  F->SetValue(425.5);
  warn->SetValue(1500);
  off->SetValue(250);
  off->SetEnabled(false);
  Focus();
  F->SetSelBegin(1);
  F->SetSelEnd(3);
  // Two ticks: the focused caret blinks back on, the others are hidden.
  Timers.Advance(1000);
  Form->SetHeight(136);
  const std::string file = WriteSnapshot(Form.get(), "numio2_fields", 3);
  EXPECT_FALSE(file.empty());
}

// ---- caret timer ----------------------------------------------------------------------

TEST_F(NumIO2Fixture, CaretBlinksWhileFocused) {
  F->SetAlignment(taLeftJustify);
  F->SetText("5");
  Focus();
  const int32_t col = 35 + 3; // caret at 0: offset 3
  // A single caret timer runs with a 500 ms interval.
  ASSERT_EQ(Timers.Intervals(), (std::vector<uint32_t>{500}));
  EXPECT_EQ(Px(col, 10), TColor(0x000000));
  Timers.Advance(499);
  EXPECT_EQ(Px(col, 10), TColor(0x000000));
  Timers.Advance(1);
  // After 500 ms the caret hides, and after 500 more it shows again.
  EXPECT_EQ(Px(col, 10), TColor(0xFFFFFF));
  Timers.Advance(500);
  EXPECT_EQ(Px(col, 10), TColor(0x000000));
  // A key shows the caret again at once.
  Timers.Advance(500);
  SendKey(F, VK_HOME);
  // A key resets the blink so the caret shows at once, even at a point where it would be hidden.
  EXPECT_EQ(Px(col, 10), TColor(0x000000));
}

TEST_F(NumIO2Fixture, FirstTickWithoutFocusStopsTheTimer) {
  F->SetAlignment(taLeftJustify);
  F->SetText("5");
  const int32_t col = 35 + 3;
  EXPECT_EQ(Timers.ActiveCount(), 1);
  EXPECT_EQ(Px(col, 10), TColor(0x000000));
  Timers.Advance(500);
  // The first tick without focus stops the timer and leaves the caret hidden, so later time
  // changes nothing.
  EXPECT_EQ(Timers.ActiveCount(), 0);
  EXPECT_EQ(Px(col, 10), TColor(0xFFFFFF));
  Timers.Advance(2000);
  EXPECT_EQ(Px(col, 10), TColor(0xFFFFFF));
  Focus(); // the focus restarts it
  EXPECT_EQ(Timers.ActiveCount(), 1);
  EXPECT_EQ(Px(col, 10), TColor(0x000000));
  // Read-only: stopped and hidden; off again: running.
  F->SetReadOnly(true);
  // Read-only stops the timer and hides the caret; clearing it starts the timer again.
  EXPECT_EQ(Timers.ActiveCount(), 0);
  EXPECT_EQ(Px(col, 10), TColor(0xFFFFFF));
  F->SetReadOnly(false);
  EXPECT_EQ(Timers.ActiveCount(), 1);
}

// Fails its paints on request, to show where an error of a tick goes.
class TFailingField : public TNumIO2 {
public:
  using TNumIO2::TNumIO2;
  // Set by the test to make the next paint throw.
  bool Fail = false;

protected:
  void Paint() override {
    if (Fail)
      throw Exception("paint failed");
    TNumIO2::Paint();
  }
};

TEST_F(NumIO2Fixture, ErrorOfATickGoesToTheApplication) {
  auto *f = new TFailingField(Form.get());
  f->SetParent(Form.get());
  ShowAndActivate(Form.get());
  std::string seen;
  Application()->OnException = [&](TObject *Sender, const std::exception &E) {
    seen = std::string(E.what()) + (Sender == f ? " from the field" : "");
  };
  f->Fail = true;
  // The paint error thrown during a tick does not leave Advance; it reaches Application's
  // OnException with the field as Sender.
  EXPECT_NO_THROW(Timers.Advance(500));
  Application()->OnException = nullptr;
  f->Fail = false;
  EXPECT_EQ(seen, "paint failed from the field");
}

TEST_F(NumIO2Fixture, RefusedTimerRaises) {
  F->SetReadOnly(true);
  Timers.SetRefuse(true);
  try {
    // Clearing read-only restarts the timer, so a refusing timer service makes it raise.
    F->SetReadOnly(false);
    ADD_FAILURE() << "no error";
  } catch (const EZYRNumIO2Error &e) {
    EXPECT_EQ(e.Message(), "Component \"Field\": no timer available");
  }
  // The constructor also asks for a timer, so it raises while the service still refuses.
  EXPECT_THROW(new TNumIO2(nullptr), EZYRNumIO2Error);
}

} // namespace
