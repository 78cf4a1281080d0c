/*
 * Checks the numeric entry field TNumIO and the free routines beside it: the digit scanners, digit
 * testers, digit-string writers and the fixed-point syntax check, then the field's keystroke
 * filter, OnChange reporting, fixed-point reformatting, defaults, loading, Value reading and
 * writing, Assign and a snapshot. Field tests build their fields through NumIOFixture::MakeField
 * on a fresh form, so each accepted edit is appended to Changes and each beep is counted by the
 * scripted dialog service. Tests that change the global FormatSettings save and restore them, so
 * later tests see the original decimal separator.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_NumIO.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// ---- unit routines ------------------------------------------------------------------

TEST(NumIORoutines, ScannersStopAtTheFirstForeignCharacterAndWrap) {
  // Start is the 1-based position where scanning begins and End is where the scanner leaves pos.
  // For example, "0110" from position 2 reads "110" = 6 and stops at 5, one past the last
  // character, while "37777777777" is 2^32 - 1 in octal and comes back as -1 in 32 bits.
  const struct {
    bool Octal;
    const char *Text;
    int32_t Start, Value, End;
  } cases[] = {
      {false, "101", 1, 5, 4},    {false, "  101x", 1, 5, 6}, {false, "1021", 1, 2, 3},
      {false, "x1", 1, 0, 1},     {false, "0110", 2, 6, 5},   {false, "", 1, 0, 1},
      {true, "17", 1, 15, 3},     {true, " 778", 1, 63, 4},   {true, "9", 1, 0, 1},
      {true, "37777777777", 1, -1, 12},
      // 33 binary ones: the top one is shifted out of 32 bits.
      {false, "111111111111111111111111111111111", 1, -1, 34},
  };
  // " 101x" style cases show leading blanks are skipped and pos stops on the first foreign
  // character; "x1" and "" return 0 with pos left at Start.
  for (const auto &c : cases) {
    int32_t pos = c.Start;
    // Both scanners advance pos in place through the reference, which is why each case starts from
    // a fresh copy of Start.
    const int32_t v = c.Octal ? ScanOctDigits(c.Text, pos) : ScanBinDigits(c.Text, pos);
    EXPECT_EQ(v, c.Value) << c.Text;
    EXPECT_EQ(pos, c.End) << c.Text;
  }
}

// A string passes only when it is non-empty and every character is a digit of that base; the
// prefixes "0x" and "$" count as foreign characters.
TEST(NumIORoutines, DigitTests) {
  EXPECT_TRUE(IsBinString("0101"));
  EXPECT_FALSE(IsBinString("012"));
  EXPECT_FALSE(IsBinString(""));
  EXPECT_TRUE(IsOctString("01234567"));
  EXPECT_FALSE(IsOctString("18"));
  EXPECT_FALSE(IsOctString(""));
  EXPECT_TRUE(IsHexString("09afAF"));
  EXPECT_FALSE(IsHexString("0x1"));
  EXPECT_FALSE(IsHexString("$ff"));
  EXPECT_FALSE(IsHexString(""));
}

// Mode picks the accepted separator: 1 takes '.', 2 takes ',', 3 takes either, and 0 follows
// FormatSettings.DecimalSeparator. Partial inputs such as "-", "." and "1." pass so typing can go
// through them; blanks, exponents and misplaced signs do not.
TEST(NumIORoutines, FixPointStringStates) {
  const struct {
    const char *Text;
    int32_t Mode;
    bool Valid;
  } cases[] = {
      {"-", 1, true},     {".", 1, true},     {"1.", 1, true},    {"+1.25", 1, true},
      {"12", 1, true},    {"", 1, false},     {"1,5", 1, false},  {"1,5", 2, true},
      {"1.5", 2, false},  {"1.5", 3, true},   {"1,5", 3, true},   {"1.5.", 1, false},
      {"+-1", 1, false},  {"1-", 1, false},   {"1e3", 1, false},  {" 1", 1, false},
      {"1.5", 0, true},   {"1,5", 0, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IsValidFixPointString(c.Text, c.Mode), c.Valid) << c.Text << " mode " << c.Mode;
  // FormatSettings is global, so the saved copy is put back before the test ends; mode 0 is then
  // checked against ',' to show it reads the setting at call time.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  EXPECT_TRUE(IsValidFixPointString("1,5", 0));
  EXPECT_FALSE(IsValidFixPointString("1.5", 0));
  FormatSettings = saved;
}

TEST(NumIORoutines, DigitStrings) {
  // The digit count is clamped: octal to 1..11 and binary to 1..32, and the lowest digits are
  // kept. For example, 511 is 777 in octal and with 0 digits asked gives "7"; 6 is 110 in binary
  // and with 2 digits gives "10".
  EXPECT_EQ(OctDigitString(8, 12), "00000000010"); // at most 11 digits
  EXPECT_EQ(OctDigitString(8, 1), "0");
  EXPECT_EQ(OctDigitString(0xFFFFFFFFu, 11), "37777777777");
  EXPECT_EQ(OctDigitString(511, 0), "7");
  EXPECT_EQ(BinDigitString(5, 8), "00000101");
  EXPECT_EQ(BinDigitString(6, 2), "10");
  EXPECT_EQ(BinDigitString(0x80000001u, 40), "10000000000000000000000000000001");
  EXPECT_EQ(BinDigitString(3, -4), "1");
}

// ---- the field ------------------------------------------------------------------------

struct NumIOFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TNumIO *Field = nullptr;
  TScriptedDialogs Dialogs; // records the beeps
  // Texts seen by OnChange, in order, for every field made by MakeField.
  std::vector<std::string> Changes;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 240, 80);
    // The default field accepts the widest range, so only syntax decides what it takes.
    Field = MakeField(itDynamic, -1.7e308, 1.7e308);
  }

  TNumIO *MakeField(TInFormat Format, double Low, double High) {
    auto *f = new TNumIO(Form.get());
    f->SetParent(Form.get());
    f->SetBounds(10, 10, 150, 24);
    // High is set before Low because the range setters swap bounds that cross. With the built-in
    // 0..0 range, setting Low to 5 first would swap to 0..5 and then High 10 would give 0..10
    // instead of 5..10.
    f->SetRangeHigh(High);
    f->SetRangeLow(Low);
    f->SetInputFormat(Format);
    // f is captured by value so each field reports its own text even when several exist on the
    // form.
    f->OnChange = [this, f](TObject *) { Changes.push_back(f->Text()); };
    return f;
  }

  // Counts the beep requests recorded by the scripted dialog service.
  int Beeps() const { return Dialogs.AskedCount(dkMessageBeep); }
};

// Each case types its keys into an empty field, one key event per
// character, and checks the text after every key.
struct KeyCase {
  const char *Name;
  TInFormat Format;
  double Low, High;
  // After each key the whole text is compared, so a rejected key must leave the previous text
  // exactly.
  std::vector<std::pair<char, const char *>> Keys; // key, text after it
  double Value;                                    // Value at the end
};

using NumIOKeys = NumIOFixture;

TEST_F(NumIOKeys, KeystrokeTable) {
  const double big = 1.7e308;
  // The hex cases show 32-bit wrapping: eight f's give -1, and "100000000" has its top digit
  // shifted out, giving 0.
  const KeyCase cases[] = {
      {"int 5..10 accepts 7", itInt, 5, 10, {{'7', "7"}}, 7},
      {"int 5..10 cannot type 12", itInt, 5, 10, {{'1', ""}, {'2', ""}}, 0},
      {"int 5..10 accepts 0", itInt, 5, 10, {{'0', "0"}}, 0},
      {"int 5..10 accepts -", itInt, 5, 10, {{'-', "-"}}, 0},
      {"int 5..10 then 70 is out", itInt, 5, 10, {{'7', "7"}, {'0', "7"}}, 7},
      {"int -10..-5", itInt, -10, -5, {{'-', "-"}, {'7', "-7"}}, -7},
      {"int rejects letters", itInt, -big, big, {{'4', "4"}, {'a', "4"}, {'2', "42"}}, 42},
      {"int rejects blank", itInt, -big, big, {{'4', "4"}, {' ', "4"}}, 4},
      {"dynamic hex", itDynamic, -big, big, {{'$', "$"}, {'f', "$f"}, {'f', "$ff"}}, 255},
      {"dynamic hex rejects g", itDynamic, -big, big, {{'$', "$"}, {'f', "$f"}, {'g', "$f"}}, 15},
      {"dynamic binary", itDynamic, -big, big, {{'%', "%"}, {'1', "%1"}, {'0', "%10"}, {'1', "%101"}},
       5},
      {"dynamic binary rejects 2", itDynamic, -big, big, {{'%', "%"}, {'1', "%1"}, {'2', "%1"}}, 1},
      {"dynamic octal", itDynamic, -big, big, {{'&', "&"}, {'1', "&1"}, {'7', "&17"}}, 15},
      {"dynamic octal rejects 8", itDynamic, -big, big, {{'&', "&"}, {'8', "&"}}, 0},
      {"dynamic exponent",
       itDynamic,
       -big,
       big,
       {{'1', "1"}, {'.', "1."}, {'5', "1.5"}, {'e', "1.5e"}, {'3', "1.5e3"}},
       1500},
      {"hex wraps to -1",
       itHex,
       -big,
       big,
       {{'$', "$"}, {'f', "$f"}, {'f', "$ff"}, {'f', "$fff"}, {'f', "$ffff"}, {'f', "$fffff"},
        {'f', "$ffffff"}, {'f', "$fffffff"}, {'f', "$ffffffff"}},
       -1},
      {"hex 100000000 is 0",
       itHex,
       -big,
       big,
       {{'1', "1"}, {'0', "10"}, {'0', "100"}, {'0', "1000"}, {'0', "10000"}, {'0', "100000"},
        {'0', "1000000"}, {'0', "10000000"}, {'0', "100000000"}},
       0},
      {"exp 2e-3", itExp, -big, big, {{'2', "2"}, {'e', "2e"}, {'-', "2e-"}, {'3', "2e-3"}}, 0.002},
      {"float rejects exponent", itFloat, -big, big, {{'2', "2"}, {'e', "2"}}, 2},
      {"float rejects second point", itFloat, -big, big, {{'1', "1"}, {'.', "1."}, {'.', "1."}}, 1},
      {"binary format", itBin, -big, big, {{'1', "1"}, {'1', "11"}, {'2', "11"}}, 3},
      {"octal format", itOct, -big, big, {{'7', "7"}, {'8', "7"}, {'1', "71"}}, 57},
  };
  for (const KeyCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TNumIO *f = MakeField(c.Format, c.Low, c.High);
    // One key event per character; the expected text after each proves whether that single key was
    // taken or refused.
    for (const auto &[key, after] : c.Keys) {
      SendKeyPress(f, key);
      EXPECT_EQ(f->Text(), after) << "after '" << key << "'";
    }
    EXPECT_DOUBLE_EQ(f->Value(), c.Value);
    // Each case deletes its field so the next starts from an empty one on the same form.
    delete f;
  }
}

TEST_F(NumIOKeys, RejectionRestoresTextAndCaretAndBeepsOnlyWithBeep) {
  TNumIO *f = MakeField(itInt, 5, 10);
  SendKeyPress(f, '7');
  ASSERT_EQ(f->Text(), "7");
  for (bool beep : {false, true}) {
    SCOPED_TRACE(beep ? "Beep on" : "Beep off");
    f->SetBeep(beep);
    const int beepsBefore = Beeps();
    const size_t changesBefore = Changes.size();
    // With the caret at 0 the '1' goes in front of the "7", giving "17", which is outside 5..10.
    f->SetSelStart(0);
    SendKeyPress(f, '1'); // "17": out of range
    EXPECT_EQ(f->Text(), "7");
    // The caret is put back where it was before the refused key, not moved past it.
    EXPECT_EQ(f->SelStart(), 0);
    EXPECT_EQ(Beeps() - beepsBefore, beep ? 1 : 0);
    // A refused key never reaches OnChange, with or without the beep.
    EXPECT_EQ(Changes.size(), changesBefore);
  }
  ASSERT_EQ(Beeps(), 1);
  // Only the beep-on pass beeps, and its recorded type is 0.
  EXPECT_EQ(Dialogs.Last(dkMessageBeep).BeepType, 0u);
}

TEST_F(NumIOKeys, OnChangeSeesEveryAcceptedTextOnly) {
  TNumIO *f = MakeField(itInt, -100, 100);
  SendText(f, "1x2");
  EXPECT_EQ(f->Text(), "12");
  EXPECT_EQ(Changes, (std::vector<std::string>{"1", "12"}));
  // The first backspace leaves "1"; the second would leave an empty text, which is refused.
  SendKey(f, VK_BACK);
  SendKey(f, VK_BACK);
  // The empty text does not convert: the last accepted text comes back.
  EXPECT_EQ(f->Text(), "1");
  EXPECT_EQ(Changes, (std::vector<std::string>{"1", "12", "1"}));
}

TEST_F(NumIOKeys, LeadingBlanksPassInnerAndTrailingOnesDoNot) {
  TNumIO *f = MakeField(itFloat, -100, 100);
  // A leading blank is accepted and ignored by Value; a blank after the digits or between them is
  // refused.
  SendText(f, " 5");
  EXPECT_EQ(f->Text(), " 5");
  EXPECT_DOUBLE_EQ(f->Value(), 5);
  SendText(f, " ");
  EXPECT_EQ(f->Text(), " 5");
  f->SetSelStart(2);
  SendText(f, " 1");
  EXPECT_EQ(f->Text(), " 51");
}

// ---- fixed point -------------------------------------------------------------------------

using NumIOFixPoint = NumIOFixture;

// A paste: the selection replaced by a text in one change.
void Paste(TNumIO *f, const std::string &Text) {
  // SelectAll then SetSelText replaces the whole text in one change, so the field validates the
  // pasted text once rather than key by key.
  f->SelectAll();
  f->SetSelText(Text);
}

// The field shows the text rounded to its decimals, while OnChange and a rejected edit see the
// text as typed.
TEST_F(NumIOFixPoint, ShowsTwoDecimalsWhileOnChangeSeesTheTypedText) {
  TNumIO *f = MakeField(itFixPoint, -1000, 1000);
  Paste(f, "1.234");
  EXPECT_EQ(f->Text(), "1.23");
  EXPECT_EQ(Changes, (std::vector<std::string>{"1.234"}));
  // A rejected edit brings back the text as it was typed.
  f->SetSelStart(4);
  SendKeyPress(f, 'x');
  EXPECT_EQ(f->Text(), "1.234");
  Paste(f, "12");
  EXPECT_EQ(f->Text(), "12.00");
  Paste(f, "12.5");
  EXPECT_EQ(f->Text(), "12.50");
  f->SetSelStart(5);
  SendKeyPress(f, '.'); // "12.50.": two points do not convert
  // The refused second point brings back "12.5", the typed text, not the shown "12.50".
  EXPECT_EQ(f->Text(), "12.5");
  EXPECT_EQ(Changes, (std::vector<std::string>{"1.234", "12", "12.5"}));
}

// Typing a number key by key into an empty fixed-point field gives that
// number, whatever the decimals the field shows (0 means 1).
TEST_F(NumIOFixPoint, TypingANumberKeyByKeyGivesThatNumber) {
  const struct {
    int32_t Decimals;
    const char *Typed;
    const char *Shown;
    double Value;
  } cases[] = {
      {0, "1.234", "1.2", 1.2},     {2, "1.234", "1.23", 1.23},  {4, "1.234", "1.2340", 1.234},
      {0, "-0.5", "-0.5", -0.5},    {2, "-0.5", "-0.50", -0.5},  {4, "-0.5", "-0.5000", -0.5},
      {2, "12.05", "12.05", 12.05}, {2, "-3", "-3.00", -3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + " into " + std::to_string(c.Decimals) + " decimals");
    TNumIO *f = MakeField(itFixPoint, -1000, 1000);
    // A value of 0 is clamped to 1, so the first three cases show one decimal.
    f->SetFixPointDecPlaces(c.Decimals);
    f->SetFocus();
    SendText(f, c.Typed);
    EXPECT_EQ(f->Text(), c.Shown);
    EXPECT_DOUBLE_EQ(f->Value(), c.Value);
    delete f;
  }
}

// The caret stays among the digits the user typed: a digit typed in front
// of the separator or after it lands there, and a "." typed beside the
// field's own one steps over it.
TEST_F(NumIOFixPoint, CaretKeepsItsPlaceAcrossTheReformat) {
  TNumIO *f = MakeField(itFixPoint, -1000, 1000);
  f->SetFocus();
  SendText(f, "1");
  EXPECT_EQ(f->Text(), "1.00");
  // "1" becomes "1.00" with the caret after the 1; the first "." steps over the field's separator
  // to 2 and a second "." stays there.
  EXPECT_EQ(f->SelStart(), 1);
  SendText(f, ".");
  EXPECT_EQ(f->Text(), "1.00");
  EXPECT_EQ(f->SelStart(), 2);
  SendText(f, ".");
  EXPECT_EQ(f->Text(), "1.00");
  EXPECT_EQ(f->SelStart(), 2);
  SendText(f, "7");
  // "7" replaces the first decimal, giving "1.70" with the caret at 3; then a "2" typed at 1 lands
  // in front of the separator as "12.70".
  EXPECT_EQ(f->Text(), "1.70");
  EXPECT_EQ(f->SelStart(), 3);
  f->SetSelStart(1);
  SendText(f, "2");
  EXPECT_EQ(f->Text(), "12.70");
  EXPECT_EQ(f->SelStart(), 2);
}

// Decimal places are clamped to 1..8, and the change takes effect only at the next accepted text,
// as the paste of "2" shows.
TEST_F(NumIOFixPoint, FixPointDecPlacesAreClampedAndDoNotReformat) {
  TNumIO *f = MakeField(itFixPoint, -1000, 1000);
  Paste(f, "1.5");
  ASSERT_EQ(f->Text(), "1.50");
  f->SetFixPointDecPlaces(0);
  EXPECT_EQ(f->FixPointDecPlaces(), 1);
  EXPECT_EQ(f->Text(), "1.50");
  f->SetFixPointDecPlaces(12);
  EXPECT_EQ(f->FixPointDecPlaces(), 8);
  Paste(f, "2");
  EXPECT_EQ(f->Text(), "2.00000000");
}

TEST_F(NumIOFixPoint, SwitchingToIntegerEmptiesAFractionalText) {
  TNumIO *f = MakeField(itFloat, -1000, 1000);
  Paste(f, "1.5");
  ASSERT_EQ(f->Text(), "1.5");
  // An integer format cannot show "1.5", so the text is emptied rather than rounded.
  f->SetInputFormat(itInt);
  EXPECT_EQ(f->Text(), "");
  // A range change also forgets the last accepted text.
  Paste(f, "7");
  f->SetRangeLow(8);
  EXPECT_EQ(f->Text(), "");
}

// The internal-change flag covers exactly the change it announced.
TEST_F(NumIOFixPoint, InvalidKeyAfterANoOpReplacementIsRejected) {
  TNumIO *f = MakeField(itFixPoint, -1000, 1000);
  Paste(f, "12.50"); // reformatted to the same text: no change follows
  ASSERT_EQ(f->Text(), "12.50");
  f->SetSelStart(5);
  SendKeyPress(f, 'x');
  EXPECT_EQ(f->Text(), "12.50");
  EXPECT_EQ(Changes, (std::vector<std::string>{"12.50"}));
}

// A field made outside the fixture keeps the built-in defaults: range 0..0, dynamic format, 2
// decimals, no beep and the system separator.
TEST_F(NumIOFixture, FieldBuiltInCodeValidatesItsFirstKey) {
  auto *f = new TNumIO(Form.get());
  f->SetParent(Form.get());
  f->OnChange = [this](TObject *) { Changes.push_back("change"); };
  EXPECT_EQ(f->RangeLow(), 0);
  EXPECT_EQ(f->RangeHigh(), 0);
  EXPECT_EQ(f->InputFormat(), itDynamic);
  EXPECT_EQ(f->FixPointDecPlaces(), 2);
  EXPECT_FALSE(f->Beep());
  EXPECT_EQ(f->DecPlaceSep(), dsSystem);
  SendKeyPress(f, 'x');
  EXPECT_EQ(f->Text(), "");
  // Range 0..0: only texts of value 0 pass.
  SendKeyPress(f, '3');
  EXPECT_EQ(f->Text(), "");
  SendKeyPress(f, '0');
  EXPECT_EQ(f->Text(), "0");
  // Only the "0" reached OnChange; the refused "x" and "3" did not.
  EXPECT_EQ(Changes.size(), 1u);
}

// A field created on a form in design mode starts with the widest range instead of 0..0.
TEST_F(NumIOFixture, DesignedFieldTakesTheWidestRange) {
  TForm designed(nullptr);
  designed.SetDesigning(true);
  TNumIO f(&designed);
  EXPECT_EQ(f.RangeLow(), -1.7e308);
  EXPECT_EQ(f.RangeHigh(), 1.7e308);
}

TEST_F(NumIOFixture, TextSetWhileLoadingIsTakenAsItIs) {
  auto *f = new TNumIO(Form.get());
  f->SetParent(Form.get());
  f->OnChange = [this](TObject *) { Changes.push_back("change"); };
  f->SetLoading(true);
  f->SetRangeHigh(10);
  f->SetInputFormat(itInt);
  // While loading, text is stored without checks and without OnChange, even though "abc" is not a
  // number.
  f->SetText("abc");
  f->Loaded();
  EXPECT_EQ(f->Text(), "abc");
  EXPECT_TRUE(Changes.empty());
  // Loaded: the next edit is checked again; the loaded text was never
  // accepted, so a rejection empties the field.
  SendKeyPress(f, 'x');
  // A refused edit falls back to the last accepted text; the loaded "abc" never was one, so the
  // field ends up empty.
  EXPECT_EQ(f->Text(), "");
  SendKeyPress(f, '9');
  EXPECT_EQ(f->Text(), "9");
  EXPECT_EQ(Changes.size(), 1u);
}

// ---- Value ---------------------------------------------------------------------------------

TEST_F(NumIOFixture, ValueWrittenByFormat) {
  const struct {
    TInFormat Format;
    double X;
    const char *Text;
  } cases[] = {
      {itHex, 255, "000000FF"},
      {itHex, -1, "FFFFFFFF"},
      // The low 32 bits of any value, never an error.
      {itHex, 4294967296.0 + 255, "000000FF"},
      {itHex, -3 * 4294967296.0 - 1, "FFFFFFFF"},
      {itHex, 1e300, "00000000"},
      {itHex, std::numeric_limits<double>::quiet_NaN(), "00000000"},
      {itBin, 255, "11111111"},
      {itBin, 256, "100000000"},
      {itBin, 2.5, "00000010"}, // halves to the even neighbour
      {itOct, 8, "00000010"},
      {itOct, 4294967295.0, "37777777777"},
      {itInt, 41.5, "42"},
      {itFixPoint, 2.5, "2.50"},
      {itFloat, 0.125, "0.12500000"},
      {itExp, 12345, " 1.23450E+04"}, // the blank is the sign's place
      {itDynamic, -0.5, "-5.00000E-01"},
  };
  for (const auto &c : cases) {
    Field->SetInputFormat(c.Format);
    Changes.clear();
    // SetValue rewrites the text without firing OnChange, so Changes stays empty for each case.
    Field->SetValue(c.X);
    EXPECT_EQ(Field->Text(), c.Text) << c.X;
    EXPECT_TRUE(Changes.empty());
  }
}

TEST_F(NumIOFixture, ValueReadTable) {
  const struct {
    TInFormat Format;
    TDecPSep Sep;
    const char *Text;
    double Value;
  } cases[] = {
      {itFloat, dsComma, "12,5", 12.5}, {itFloat, dsBoth, "12,5", 12.5},
      {itFloat, dsDot, "12,5", 12.5},   {itFloat, dsDot, "12.", 12},
      {itFloat, dsDot, "abc", 0},       {itExp, dsDot, "2e-", 2},
      {itHex, dsDot, "$$1f", 31},       {itHex, dsDot, "000000ff", 255},
      {itDynamic, dsDot, "$", 0},       {itDynamic, dsDot, "1.5e3", 1500},
      {itInt, dsDot, "-", 0},           {itFloat, dsDot, "", 0},
      {itFloat, dsDot, "1 2", 0},
  };
  for (const auto &c : cases) {
    Field->SetInputFormat(c.Format);
    Field->SetDecPlaceSep(c.Sep);
    // SetEditText places texts that typing would refuse, such as "abc" or "1 2", so these cases
    // test Value's own parsing, which reads either separator and returns 0 for text it cannot
    // read.
    Field->SetEditText(c.Text);
    EXPECT_DOUBLE_EQ(Field->Value(), c.Value) << c.Text;
  }
}

TEST_F(NumIOFixture, ConvertNumStringKeepsTheSeparatorSetting) {
  double v = 99;
  // An empty text fails and leaves the output untouched, while a blank-only text succeeds with 0.
  EXPECT_FALSE(Field->ConvertNumString("", v));
  EXPECT_EQ(v, 99); // untouched
  Field->SetInputFormat(itFloat);
  Field->SetDecPlaceSep(dsComma);
  EXPECT_TRUE(Field->ConvertNumString("1,5", v));
  EXPECT_DOUBLE_EQ(v, 1.5);
  // With the comma setting, "1.5" fails in ConvertNumString even though Value accepts either
  // separator.
  EXPECT_FALSE(Field->ConvertNumString("1.5", v));
  EXPECT_TRUE(Field->ConvertNumString("   ", v));
  EXPECT_EQ(v, 0);
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  // dsSystem follows FormatSettings at the moment of the call, so the same text fails again once
  // the setting is restored.
  Field->SetDecPlaceSep(dsSystem);
  EXPECT_TRUE(Field->ConvertNumString("1,5", v));
  FormatSettings = saved;
  EXPECT_FALSE(Field->ConvertNumString("1,5", v));
}

TEST_F(NumIOFixture, RangeSettersSwap) {
  TNumIO *f = MakeField(itInt, 0, 0);
  ASSERT_EQ(f->RangeLow(), 0);
  // Setting High below Low swaps the two, so 0..-5 becomes -5..0, and Low 20 above High 10 becomes
  // 10..20.
  f->SetRangeHigh(-5);
  EXPECT_EQ(f->RangeLow(), -5);
  EXPECT_EQ(f->RangeHigh(), 0);
  f->SetRangeHigh(10);
  f->SetRangeLow(20);
  EXPECT_EQ(f->RangeLow(), 10);
  EXPECT_EQ(f->RangeHigh(), 20);
}

TEST_F(NumIOFixture, AssignCopiesFormatBeepRangeAndSeparator) {
  TNumIO *src = MakeField(itHex, -3, 30);
  src->SetBeep(true);
  src->SetDecPlaceSep(dsBoth);
  src->SetFixPointDecPlaces(5);
  src->SetEditText("1f");
  TNumIO *dst = MakeField(itInt, 5, 10);
  dst->Assign(src);
  EXPECT_EQ(dst->InputFormat(), itHex);
  EXPECT_TRUE(dst->Beep());
  EXPECT_EQ(dst->RangeLow(), -3);
  EXPECT_EQ(dst->RangeHigh(), 30);
  EXPECT_EQ(dst->DecPlaceSep(), dsBoth);
  // Decimal places are not copied and stay at the target's 2; the text is emptied, not copied.
  EXPECT_EQ(dst->FixPointDecPlaces(), 2);
  EXPECT_EQ(dst->Text(), "");
  TEdit plain(nullptr);
  // Assign from a plain TEdit raises EConvertError.
  EXPECT_THROW(dst->Assign(&plain), EConvertError);
}

TEST_F(NumIOFixture, Snapshot) {
  TNumIO *f = MakeField(itFixPoint, -1000, 1000);
  Paste(f, "3.14159");
  // The snapshot is written before the check, so it shows the two-decimal text "3.14" of the
  // pasted "3.14159".
  WriteSnapshot(Form.get(), "numio_fixpoint");
  EXPECT_EQ(f->Text(), "3.14");
}

} // namespace
