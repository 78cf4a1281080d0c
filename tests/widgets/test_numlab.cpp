/*
 * Tests for the free function DegreeString and the TNumLab widget. The text tests drive one
 * fixture label through display type, precision, value, comma and plus-sign setters and compare
 * DisplayText with expected strings. The painting tests read single pixels with ControlPixel to
 * check frame lines, text placement, disabled embossing and transparency. A snapshot test writes
 * images through WriteSnapshot. Each test builds its own green 360x200 form holding one label at
 * (10, 10).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_NumLab.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Byte sequence that every degree format writes after the whole degrees; the expected strings
// below are built from it.
const std::string kDeg = "\xC2\xB0";

// Kind 0 gives decimal degrees, kind 1 degrees and minutes, kind 2 degrees, minutes and seconds.
// The sign stays on the degree field even when the whole degrees are 0, as in -0.5 giving -0°
// 30.00'. For 1.2625 the fraction is 0.2625 * 60 = 15.75', which splits into 15' and 45". The last
// field follows a single space and is right-aligned to 3 + Decimals characters, so 45 at Decimals
// 0 becomes " 45". Decimals 12 in kind 1 still yields only eight minute decimals.
TEST(DegreeString, KindsTable) {
  const struct {
    int32_t Kind, Decimals;
    double X;
    std::string Text;
  } cases[] = {
      {0, 2, 12.5, "12.50" + kDeg},
      {0, 0, -3.7, "-4" + kDeg},
      {1, 2, 12.5, "12" + kDeg + " 30.00'"},
      {1, 2, -0.5, "-0" + kDeg + " 30.00'"},
      {1, 2, -12.5, "-12" + kDeg + " 30.00'"},
      {1, 0, 1.75, "1" + kDeg + "  45'"}, // minutes padded to 3
      {1, 1, 0.99999, "1" + kDeg + "  0.0'"}, // 59.9994' rounds to a whole degree
      {1, 12, 1.5, "1" + kDeg + " 30.00000000'"},
      {2, 1, 1.2625, "1" + kDeg + " 15' 45.0\""},
      {2, 0, -0.0125, "-0" + kDeg + "  0'  45\""},
      {2, 2, 10.5, "10" + kDeg + " 30'  0.00\""},
  };
  // Kind and X are streamed so that a failing row can be identified.
  for (const auto &c : cases)
    EXPECT_EQ(DegreeString(c.Kind, c.Decimals, c.X), c.Text) << c.Kind << " " << c.X;
}

// Only the form is held by the unique_ptr. Labels are created with new and given the form in their
// constructor.
struct NumLabFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TNumLab *Lab = nullptr;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 360, 200);
    // The green parent colour is what the transparency test expects to show through.
    Form->SetColor(0x00FF00);
    Lab = new TNumLab(Form.get());
    Lab->SetParent(Form.get());
    Lab->SetLeft(10);
    Lab->SetTop(10);
  }
};

// ---- texts ---------------------------------------------------------------------------------

struct TextCase {
  TDisplay Type;
  int32_t P;
  double V;
  std::string Text;
  // Comma and Plus default to false, so most rows list only four fields.
  bool Comma = false;
  bool Plus = false;
};

using NumLabText = NumLabFixture;

// The default overflow text is nine asterisks; it stands for values a format cannot express. Hex,
// binary and octal print negative numbers in two's complement cut to Precision digits. -65537
// would need FFFEFFFF, which does not fit in four hex digits, so it overflows. Octal shows at most
// 11 digits, and at Precision 11 -1 gives 37777777777. A plus sign is added to octal but not to
// hex or binary. 3e9 overflows dtZeroInt yet prints in full as dtInt.
TEST_F(NumLabText, FormatsTable) {
  const std::string ovf = "*********";
  const TextCase cases[] = {
      {dtFixP, 2, 2.5, "2.50"},
      {dtFixP, 2, 2.5, "2,50", true},
      {dtFixP, 2, 2.5, "+2.50", false, true},
      {dtFixP, 2, -2.5, "-2.50", false, true},
      {dtFixP, 0, 0, "0", false, true}, // only values above 0 get "+"
      {dtFloat, 4, 1234.56, "1235"},
      {dtFloat, 4, 1e20, "1E20"},
      {dtFloat, 3, 0.5, "0,5", true},
      {dtExp, 3, 12345, "1.23E+004"},
      {dtExp, 3, 12345, "+1,23E+004", true, true},
      {dtHex, 4, 255, "00FF", true, true}, // no comma, no plus sign
      {dtHex, 4, -1, "FFFF"},
      {dtHex, 8, -2, "FFFFFFFE"},
      {dtHex, 4, 5000000000.0, ovf},
      {dtHex, 2, 4096, ovf},  // digits that do not fit
      {dtHex, 4, -65537, ovf}, // FFFEFFFF
      {dtHex, 0, 255, ""},
      {dtZeroInt, 5, 42, "00042"},
      {dtZeroInt, 5, -42, "-00042"},
      {dtZeroInt, 5, 3000000000.0, ovf},
      {dtInt, 5, 3000000000.0, "3000000000"},
      {dtInt, 2, 2.5, "2"},
      {dtInt, 0, 1e300, ovf}, // beyond 64 bits: no digits, no error
      {dtInt, 0, std::numeric_limits<double>::quiet_NaN(), ovf},
      {dtZeroInt, 5, std::numeric_limits<double>::quiet_NaN(), ovf},
      {dtHex, 4, std::numeric_limits<double>::infinity(), ovf},
      {dtBin, 8, 5, "00000101", false, true},
      {dtBin, 8, 256, ovf},
      {dtBin, 4, -1, "1111"},
      {dtOct, 12, 8, "00000000010"},
      {dtOct, 3, 8, "+010", false, true},
      {dtOct, 2, 64, ovf},
      {dtOct, 4, -1, "7777"},
      {dtOct, 11, -1, "37777777777"},
      {dtDeg, 1, 12.25, "12,3" + kDeg, true},
      {dtDegMin, 2, 12.5, "12" + kDeg + " 30.00'"},
      {dtDegMin, 2, -0.5, "-0" + kDeg + " 30.00'"},
      {dtDegMin, 2, 12.5, "+12" + kDeg + " 30,00'", true, true},
      {dtDegMinSec, 1, 1.2625, "1" + kDeg + " 15' 45.0\""},
      {dtEEng, 3, 4700, "4.70k"},
      {dtEEngNoDP, 2, 4700, "4k7"},
      {dtEEng, 3, 0.00047, "470u"},
      {dtEEng, 3, 4700, "4,70k", true},
      {dtState, 2, 5, "undefined", true, true},
  };
  // A width of 300 keeps the width check from firing, so any asterisks in this table come only
  // from the format itself.
  Lab->SetLabelWidth(300);
  // The setters keep their values between rows, so every row sets all five of them and no setting
  // carries over.
  for (const TextCase &c : cases) {
    Lab->SetDisplayType(c.Type);
    Lab->SetPrecision(c.P);
    Lab->SetValue(c.V);
    Lab->SetComma(c.Comma);
    Lab->SetForcePlusSign(c.Plus);
    EXPECT_EQ(Lab->DisplayText(), c.Text) << int(c.Type) << " P" << c.P << " " << c.V;
  }
}

// DTFormat alone decides the text. In d.m.yyyy its dots survive Comma, and ForcePlusSign adds no
// sign.
TEST_F(NumLabText, DateTimeKeepsItsPointsAndTakesNoSign) {
  Lab->SetLabelWidth(200);
  Lab->SetDisplayType(dtDateTime);
  Lab->SetValue(EncodeDate(2024, 3, 5));
  EXPECT_EQ(Lab->DisplayText(), "Mar-05, 2024");
  Lab->SetDTFormat("d.m.yyyy");
  Lab->SetComma(true);
  Lab->SetForcePlusSign(true);
  EXPECT_EQ(Lab->DisplayText(), "5.3.2024");
}

// A text fits when its width in the label's font is at most LabelWidth - 6. Otherwise
// OverflowIndicator replaces it, except for dtState.
TEST_F(NumLabText, OverflowIndicatorForWideTextsExceptState) {
  Lab->SetLabelWidth(50);
  Lab->SetPrecision(2);
  Lab->SetValue(123456789.25);
  EXPECT_EQ(Lab->DisplayText(), "*********");
  Lab->SetOverflowIndicator("#");
  EXPECT_EQ(Lab->DisplayText(), "#");
  Lab->SetValue(1.25);
  EXPECT_EQ(Lab->DisplayText(), "1.25");
  Lab->SetDisplayType(dtState);
  Lab->SetStateText("a state text far too wide for the box");
  EXPECT_EQ(Lab->DisplayText(), "a state text far too wide for the box");
  // The limit is LabelWidth - 6 in the label's font.
  Lab->SetDisplayType(dtFixP);
  Lab->SetValue(1234.5);
  // The 1x1 bitmap serves only as a canvas for measuring text in the label's font.
  TBitmap measure(1, 1);
  measure.Canvas()->SetFont(Lab->Font());
  const int32_t w = measure.Canvas()->TextWidth("1234.50");
  // At w + 6 the limit equals the text width and the text is shown; at w + 5 it is one pixel
  // short.
  Lab->SetLabelWidth(w + 6);
  EXPECT_EQ(Lab->DisplayText(), "1234.50");
  Lab->SetLabelWidth(w + 5);
  EXPECT_EQ(Lab->DisplayText(), "#");
}

// The handler receives the formatted text by reference before the width check. Its rewrite is
// therefore measured and can overflow: 60 W's exceed the default width of 80.
TEST_F(NumLabText, OnBeforeDisplayRewritesBeforeTheWidthTest) {
  std::string seen;
  Lab->OnBeforeDisplay = [&seen](TObject *, std::string &Text) {
    seen = Text;
    Text = "<" + Text + ">";
  };
  Lab->SetValue(2.5);
  EXPECT_EQ(Lab->DisplayText(), "<2.50>");
  EXPECT_EQ(seen, "2.50");
  Lab->OnBeforeDisplay = [](TObject *, std::string &Text) { Text = std::string(60, 'W'); };
  EXPECT_EQ(Lab->DisplayText(), "*********");
  // With Empty set the text is empty even while the handler is installed.
  Lab->SetEmpty(true);
  EXPECT_EQ(Lab->DisplayText(), "");
}

TEST_F(NumLabText, DefaultsAndSetterLimits) {
  EXPECT_EQ(Lab->Width(), 160);
  EXPECT_EQ(Lab->Height(), 28);
  EXPECT_EQ(Lab->DisplayType(), dtFixP);
  EXPECT_EQ(Lab->Precision(), 2);
  EXPECT_EQ(Lab->LabelWidth(), 80);
  EXPECT_EQ(Lab->LeftSpace(), 35);
  EXPECT_EQ(Lab->Alignment(), taCenter);
  EXPECT_EQ(Lab->LeftTextAlignment(), taRightJustify);
  EXPECT_EQ(Lab->RightTextAlignment(), taLeftJustify);
  EXPECT_EQ(Lab->FrameStyle(), fsLowered);
  EXPECT_EQ(Lab->ColorLabBakG(), clBtnFace);
  EXPECT_EQ(Lab->StateText(), "undefined");
  EXPECT_EQ(Lab->DTFormat(), "mmm-dd, yyyy");
  // Precision rejects negative values and keeps its previous 2. Values above 15 are clamped to 15.
  Lab->SetPrecision(-1);
  EXPECT_EQ(Lab->Precision(), 2);
  Lab->SetPrecision(20);
  EXPECT_EQ(Lab->Precision(), 15);
  // LeftSpace ignores negative values. Values that are too large are clamped to 160, which is the
  // control width here.
  Lab->SetLeftSpace(-3);
  EXPECT_EQ(Lab->LeftSpace(), 35);
  Lab->SetLeftSpace(500);
  EXPECT_EQ(Lab->LeftSpace(), 160);
  Lab->SetLabelWidth(-10); // no limits
  EXPECT_EQ(Lab->LabelWidth(), -10);
}

// Comma, ForcePlusSign and DTFormat are not copied, so the target keeps its defaults for them. The
// other settings below, including Value and DisplayType, are copied.
TEST_F(NumLabText, AssignCopiesTheListedSettingsOnly) {
  auto *src = new TNumLab(Form.get());
  src->SetLeftSpace(20);
  src->SetLabelWidth(90);
  src->SetPrecision(4);
  src->SetLeftText("L");
  src->SetRightText("R");
  src->SetFrameStyle(fsRaised);
  src->SetAlignment(taLeftJustify);
  src->SetOverflowIndicator("!");
  src->SetValue(7.5);
  src->SetStateText("s");
  src->SetTransparent(true);
  src->SetColorLabBakG(0x123456);
  src->SetColorScheme(csSystem);
  src->SetDisplayType(dtExp);
  src->SetComma(true);
  src->SetForcePlusSign(true);
  src->SetDTFormat("yyyy");
  Lab->Assign(src);
  EXPECT_EQ(Lab->LeftSpace(), 20);
  EXPECT_EQ(Lab->LabelWidth(), 90);
  EXPECT_EQ(Lab->Precision(), 4);
  EXPECT_EQ(Lab->LeftText(), "L");
  EXPECT_EQ(Lab->RightText(), "R");
  EXPECT_EQ(Lab->FrameStyle(), fsRaised);
  EXPECT_EQ(Lab->Alignment(), taLeftJustify);
  EXPECT_EQ(Lab->OverflowIndicator(), "!");
  EXPECT_EQ(Lab->Value(), 7.5);
  EXPECT_EQ(Lab->StateText(), "s");
  EXPECT_TRUE(Lab->Transparent());
  EXPECT_EQ(Lab->ColorLabBakG(), 0x123456);
  EXPECT_EQ(Lab->ColorScheme(), csSystem);
  EXPECT_EQ(Lab->DisplayType(), dtExp);
  EXPECT_FALSE(Lab->Comma());
  EXPECT_FALSE(Lab->ForcePlusSign());
  EXPECT_EQ(Lab->DTFormat(), "mmm-dd, yyyy");
}

TEST_F(NumLabText, MouseAreaCodeFollowsTheMouse) {
  const struct {
    int32_t X, Code;
  } cases[] = {{0, 0}, {35, 0}, {36, 1}, {115, 1}, {116, 2}, {159, 2}};
  for (const auto &c : cases) {
    SendMouseMove(Lab, {}, c.X, 5);
    EXPECT_EQ(Lab->MouseAreaCode(), c.Code) << c.X;
  }
}

// ---- painting ------------------------------------------------------------------------------

using NumLabPaint = NumLabFixture;

// The box spans x 36..115 and y 0..26 of the 28-pixel height, so row 27 and columns 35 and 116
// show ColorOutBakG.
TEST_F(NumLabPaint, FrameLinesOfTheLoweredBox) {
  Lab->SetColorOutBakG(0x0000FF);
  Lab->SetEmpty(true);
  // Box (36, 0) .. (115, 26): outer grey/white, inner black/light grey.
  const struct {
    int32_t X, Y;
    TColor Color;
  } cases[] = {
      {60, 0, 0x808080},  {36, 10, 0x808080}, {60, 26, 0xFFFFFF}, {115, 10, 0xFFFFFF},
      {60, 1, 0x000000},  {37, 10, 0x000000}, {60, 25, 0xC0C0C0}, {114, 10, 0xC0C0C0},
      {60, 27, 0x0000FF}, {35, 10, 0x0000FF}, {116, 10, 0x0000FF},
      {60, 12, 0x0000FF}, // Empty: the inside keeps the outer background
  };
  for (const auto &c : cases)
    EXPECT_EQ(ControlPixel(Lab, c.X, c.Y), c.Color) << c.X << "," << c.Y;
  // Once Empty is cleared, the inside is filled with ColorLabBakG.
  Lab->SetEmpty(false);
  Lab->SetColorLabBakG(0xFFFF00);
  EXPECT_EQ(ControlPixel(Lab, 40, 3), 0xFFFF00);
}

// A left-justified text far wider than the box must leave ink inside the frame and none in the
// right-hand area.
TEST_F(NumLabPaint, StateTextIsClippedAtTheBox) {
  Lab->SetColorOutBakG(0x0000FF);
  Lab->SetColorLabBakG(0xFFFFFF);
  Lab->SetDisplayType(dtState);
  Lab->SetAlignment(taLeftJustify);
  Lab->SetStateText("WWWWWWWWWWWWWWWWWWWWWWWW");
  int inkInside = 0, inkRight = 0;
  for (int32_t y = 0; y < Lab->Height(); ++y) {
    for (int32_t x = 38; x < 113; ++x)
      inkInside += ControlPixel(Lab, x, y) != 0xFFFFFF ? 1 : 0;
    for (int32_t x = 116; x < Lab->Width(); ++x)
      inkRight += ControlPixel(Lab, x, y) != 0x0000FF ? 1 : 0;
  }
  EXPECT_GT(inkInside, 0);
  EXPECT_EQ(inkRight, 0);
  // The inner frame lines are not written over either.
  EXPECT_EQ(ControlPixel(Lab, 114, 12), 0xC0C0C0);
}

// Leftmost and rightmost columns inside the box's frame that differ from
// the box colour.
std::pair<int32_t, int32_t> InkColumns(TNumLab *Lab, TColor Box) {
  // The scan covers x from LeftSpace + 3 to LeftSpace + LabelWidth - 2 and rows 2 to Height - 4,
  // skipping the frame. The first differing pixel marks a column, and break moves on to the next
  // column. lo is the first marked column and hi the last; both stay -1 when nothing differs.
  int32_t lo = -1, hi = -1;
  for (int32_t x = Lab->LeftSpace() + 3; x < Lab->LeftSpace() + Lab->LabelWidth() - 1; ++x)
    for (int32_t y = 2; y < Lab->Height() - 3; ++y)
      if (ControlPixel(Lab, x, y) != Box) {
        if (lo < 0)
          lo = x;
        hi = x;
        break;
      }
  return {lo, hi};
}

TEST_F(NumLabPaint, ValuePositionPerAlignment) {
  Lab->SetColorLabBakG(0xFFFFFF);
  Lab->SetColorLabText(0x000000);
  Lab->Font()->SetColor(0x000000);
  Lab->SetValue(88.25);
  TBitmap measure(1, 1);
  measure.Canvas()->SetFont(Lab->Font());
  const int32_t tw = measure.Canvas()->TextWidth("88.25");
  const int32_t LS = Lab->LeftSpace(), LW = Lab->LabelWidth();
  const struct {
    TAlignment Align;
    int32_t X; // left of the text cell
  } cases[] = {
      {taLeftJustify, LS + 4},
      {taRightJustify, LS + LW - tw - 2},
      {taCenter, LS + (LW - tw) / 2 + 2},
  };
  for (const auto &c : cases) {
    Lab->SetAlignment(c.Align);
    const auto [lo, hi] = InkColumns(Lab, 0xFFFFFF);
    SCOPED_TRACE(int(c.Align));
    // Glyph ink need not touch the cell edges, so lo may lie up to 2 px right of X. hi may end up
    // to 3 px before X + tw.
    EXPECT_GE(lo, c.X);
    EXPECT_LE(lo, c.X + 2);
    EXPECT_LT(hi, c.X + tw);
    EXPECT_GE(hi, c.X + tw - 3);
  }
}

TEST_F(NumLabPaint, DisabledTextsAreEmbossed) {
  // Both backgrounds are red, so black, grey or white pixels can only come from text.
  Lab->SetColorOutBakG(0x0000FF);
  Lab->SetColorLabBakG(0x0000FF);
  Lab->SetLeftText("HH");
  Lab->SetLeftTextAlignment(taLeftJustify);
  Lab->SetValue(88);
  const auto count = [this](TColor c, int32_t x0, int32_t x1) {
    int n = 0;
    for (int32_t x = x0; x < x1; ++x)
      for (int32_t y = 0; y < Lab->Height(); ++y)
        n += ControlPixel(Lab, x, y) == c ? 1 : 0;
    return n;
  };
  EXPECT_GT(count(0x000000, 0, 35), 0);
  EXPECT_EQ(count(0x808080, 0, 35), 0);
  // When disabled, the left text turns from black to grey, with a white copy drawn as well.
  Lab->SetEnabled(false);
  EXPECT_EQ(count(0x000000, 0, 35), 0);
  EXPECT_GT(count(0xFFFFFF, 0, 35), 0);
  EXPECT_GT(count(0x808080, 0, 35), 0);
  // The white copy lies one pixel right and down of the grey text.
  int32_t greyRight = -1, whiteRight = -1;
  for (int32_t x = 0; x < 35; ++x)
    for (int32_t y = 0; y < Lab->Height(); ++y) {
      if (ControlPixel(Lab, x, y) == 0x808080)
        greyRight = x;
      if (ControlPixel(Lab, x, y) == 0xFFFFFF)
        whiteRight = x;
    }
  EXPECT_EQ(whiteRight, greyRight + 1);
  // The value in the button-shadow colour.
  EXPECT_GT(count(ColorToRGB(clBtnShadow), 38, 113), 0);
  // The last argument of WriteSnapshot is kept as the tests pass it.
  WriteSnapshot(Form.get(), "numlab_disabled", 4);
}

// Transparent lets the parent show outside the box and ANDs the frame colour with it: 0x808080 &
// 0x00FF00 = 0x008000. The inside of the box stays ColorLabBakG.
TEST_F(NumLabPaint, TransparentCombinesWithTheParentByAnd) {
  Lab->SetColorOutBakG(0x0000FF);
  Lab->SetColorLabBakG(0xFFFFFF);
  Lab->SetEmpty(true);
  EXPECT_EQ(ControlPixel(Lab, 10, 10), 0x0000FF);
  Lab->SetTransparent(true);
  FlushPaint(Lab);
  // Outside the box the parent's green shows; the frame's grey is ANDed
  // with it; the box's inside stays the box colour.
  EXPECT_EQ(ControlPixel(Lab, 10, 10), 0x00FF00);
  EXPECT_EQ(ControlPixel(Lab, 60, 0), 0x808080 & 0x00FF00);
  EXPECT_EQ(ControlPixel(Lab, 60, 12), 0xFFFFFF);
  Lab->SetEmpty(false);
  Lab->SetLeftText("HH");
  Lab->SetLeftTextAlignment(taLeftJustify);
  int dark = 0;
  for (int32_t x = 0; x < 35; ++x)
    for (int32_t y = 0; y < Lab->Height(); ++y)
      dark += ControlPixel(Lab, x, y) == 0x000000 ? 1 : 0;
  EXPECT_GT(dark, 0);
  // Clearing Transparent brings back ColorOutBakG outside the box.
  Lab->SetTransparent(false);
  EXPECT_EQ(ControlPixel(Lab, 10, 10), 0x0000FF);
}

// Five extra labels are stacked 30 px apart from y = 40 below the fixture label. Each one pairs a
// format with a frame style and an alignment. The last row's 123456789.5 exceeds the default label
// width and so shows the overflow indicator.
TEST_F(NumLabPaint, SnapshotOfTheFormats) {
  Form->SetColor(clBtnFace);
  Lab->SetLeftText("U");
  Lab->SetRightText("volt");
  Lab->SetValue(12.5);
  const struct {
    TDisplay Type;
    int32_t P;
    double V;
    const char *Left;
    TFrameStyle Frame;
    TAlignment Align;
  } rows[] = {
      {dtExp, 3, 12345, "exp", fsRaised, taLeftJustify},
      {dtHex, 4, 255, "hex", fsSimple, taRightJustify},
      {dtDegMinSec, 1, 1.2625, "lat", fsEmbossed, taCenter},
      {dtEEng, 3, 4700, "R", fsEngraved, taCenter},
      {dtFixP, 2, 123456789.5, "ovf", fsLowered, taCenter},
  };
  int32_t top = 40;
  for (const auto &r : rows) {
    auto *l = new TNumLab(Form.get());
    l->SetParent(Form.get());
    l->SetBounds(10, top, 200, 28);
    l->SetDisplayType(r.Type);
    l->SetPrecision(r.P);
    l->SetValue(r.V);
    l->SetLeftText(r.Left);
    l->SetRightText("unit");
    l->SetFrameStyle(r.Frame);
    l->SetAlignment(r.Align);
    l->SetColorLabBakG(0xFFFFFF);
    top += 30;
  }
  // WriteSnapshot returns the written file's path. Reloading it checks that the image spans the
  // whole form.
  const std::string file = WriteSnapshot(Form.get(), "numlab_formats", 3);
  TBitmap b;
  b.LoadFromFile(file);
  EXPECT_EQ(b.Width(), Form->Width());
}

} // namespace
