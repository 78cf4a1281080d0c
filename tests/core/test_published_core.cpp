// The base library's components as Qt objects: classes, form resource
// round trips and setProperty through the setters.
#include <gtest/gtest.h>

#include "base/ZYR_core_register.h"
#include "base/ZYR_dstruct_assoc.h"
#include "base/ZYR_dstruct_bits.h"
#include "base/ZYR_dstruct_featmat.h"
#include "base/ZYR_dstruct_fifo.h"
#include "base/ZYR_dstruct_strarray.h"
#include "base/ZYR_filesys_savedlg.h"
#include "base/ZYR_htmlsupport.h"
#include "base/ZYR_stringl_grep.h"
#include "base/ZYR_zyrcolors.h"
#include "tests/support/published_classes.h"

using namespace zyr;
using namespace zyr::published_check;

namespace {

class PublishedCore : public testing::Test {
protected:
  // Registration runs before each test, because the class lookups and placements below need the
  // components known by name.
  void SetUp() override { RegisterCoreComponents(); }
};

TEST_F(PublishedCore, EveryClassIsAQtClassOfItsOwnName) {
  // Each row pairs a class with its expected namespace-qualified class name and its kind.
  CheckClassTable({
      ClassRow<TAssocArray>("zyr::TAssocArray", NonVisual),
      ClassRow<TBitFld>("zyr::TBitFld", NonVisual),
      ClassRow<TByteMatrix>("zyr::TByteMatrix", NonVisual),
      ClassRow<TColorArray>("zyr::TColorArray", NonVisual),
      ClassRow<TFeatureMatrix>("zyr::TFeatureMatrix", NonVisual),
      ClassRow<TFifo>("zyr::TFifo", NonVisual),
      ClassRow<TGrep>("zyr::TGrep", NonVisual),
      ClassRow<THtmlProducer>("zyr::THtmlProducer", NonVisual),
      ClassRow<TRLEncoder>("zyr::TRLEncoder", NonVisual),
      ClassRow<TStringAccu>("zyr::TStringAccu", NonVisual),
      ClassRow<TStringArray>("zyr::TStringArray", NonVisual),
      ClassRow<TUnivSaveDialog>("zyr::TUnivSaveDialog", NonVisual),
  });
}

TEST_F(PublishedCore, FormResourceKeepsWhatDiffersFromTheDefaults) {
  // Each row gives a name, a factory, the properties set before the round trip and an optional
  // check run on the object read back.
  const std::vector<TRoundTripRow> rows = {
      {"AssocArray",
       &Place<TAssocArray>,
       {{"DataID", QString("ds-7")}, {"IgnoreCase", false}, {"Granularity", 16}},
       {},
       nullptr},
      {"BitFld",
       &Place<TBitFld>,
       {{"Size", 77}},
       {},
       [](TComponent *b) {
         // With Size 77 bit 77 can be set, while bit 78 reads false.
         As<TBitFld>(b)->SetBit(77, true);
         EXPECT_TRUE(As<TBitFld>(b)->Bit(77));
         EXPECT_FALSE(As<TBitFld>(b)->Bit(78));
       }},
      {"ByteMatrix",
       &Place<TByteMatrix>,
       {{"NrOfColumns", 5}, {"NrOfRows", 3}},
       {},
       [](TComponent *b) {
         // The matrix is 5 by 3 and cell (5, 3) holds a value, so both indices are 1-based.
         As<TByteMatrix>(b)->SetByte(5, 3, 9);
         EXPECT_EQ(As<TByteMatrix>(b)->Byte(5, 3), 9);
       }},
      {"ColorArray", &Place<TColorArray>, {{"Size", 64}}, {}, nullptr},
      {"UnivSaveDialog",
       &Place<TUnivSaveDialog>,
       {{"Parameters", QString("ext=.csv;dir=/tmp")}, {"UseStandardDialog", false}},
       {"Parameters"},
       nullptr},
      {"FeatureMatrix", &Place<TFeatureMatrix>, {{"NFeatures", 3}, {"NObjects", 4}}, {}, nullptr},
      {"Fifo",
       &Place<TFifo>,
       {{"Size", 16}},
       {},
       [](TComponent *b) {
         int taken = 0;
         // The loop stops at the first refused byte and is capped at 20 in case none is refused.
         while (taken < 20 && As<TFifo>(b)->PutByte(uint8_t(taken)))
           ++taken;
         // A Size of 16 accepts 15 bytes before PutByte refuses one.
         EXPECT_EQ(taken, 15);
       }},
      {"Grep",
       &Place<TGrep>,
       {{"RegExp", QString("b+c")}, {"IgnoreCase", true}, {"SearchStartPos", 2}},
       {"RegExp"},
       [](TComponent *b) { // read back compiled, without regard to case
         int32_t pos = 0;
         EXPECT_TRUE(As<TGrep>(b)->MatchString("BxBBC", pos));
         // Starting from position 2, "b+c" matches "BBC" without regard to case, and pos reports
         // 3, the match's start.
         EXPECT_EQ(pos, 3);
       }},
      {"GrepFaultyExpressionKept",
       &Place<TGrep>,
       {{"StopOnError", false}, {"RegExp", QString("*a")}},
       {"RegExp"},
       [](TComponent *b) { EXPECT_NE(As<TGrep>(b)->LastError(), 0); }},
      {"GrepAtDefaults", &Place<TGrep>, {}, {"RegExp"}, nullptr},
      {"HtmlProducer", &Place<THtmlProducer>, {}, {}, nullptr},
      {"RLEncoder", &Place<TRLEncoder>, {{"BufLeng", 8}}, {}, nullptr},
      {"StringAccu", &Place<TStringAccu>, {}, {}, nullptr},
      {"StringArray",
       &Place<TStringArray>,
       {{"NrOfColumns", 4}, {"NrOfRows", 25}, {"AllocRowsBy", 7}},
       {},
       [](TComponent *b) {
         As<TStringArray>(b)->SetString(4, 25, "last");
         EXPECT_EQ(As<TStringArray>(b)->GetString(4, 25), "last");
       }},
  };
  for (const TRoundTripRow &row : rows)
    CheckRoundTrip(row);
}

TEST_F(PublishedCore, SetPropertyGoesThroughTheSetter) {
  // Each row gives a property, the value passed to setProperty, the value expected back and the
  // error text expected. Values below the allowed range are clamped to 1, ignored in favour of the
  // default, or met with an error, depending on the class.
  const std::vector<TSetterRow> rows = {
      {"FeatureCountNegative", &Place<TFeatureMatrix>, "NFeatures", -1, {}, "Range check error"},
      {"ByteMatrixColumnsBelowOne", &Place<TByteMatrix>, "NrOfColumns", 0, 1, ""},
      {"ByteMatrixRowsBelowOne", &Place<TByteMatrix>, "NrOfRows", -4, 1, ""},
      {"BitFldSizeZeroIgnored", &Place<TBitFld>, "Size", 0, 1000, ""},
      {"FifoSizeNegativeIgnored", &Place<TFifo>, "Size", -1, 256, ""},
      {"BufLengZeroIgnored", &Place<TRLEncoder>, "BufLeng", 0, 256, ""},
      {"ColorArraySizeZeroIgnored", &Place<TColorArray>, "Size", 0, 1000, ""},
      {"StringArrayRowsZeroRefused", &Place<TStringArray>, "NrOfRows", 0, 1, ""},
      // The expression is kept, its error reported.
      {"FaultyExpression",
       &Place<TGrep>,
       "RegExp",
       QString("*a"),
       QString("*a"),
       "error in regular expression",
       nullptr,
       {},
       "",
       false,
       true},
  };
  for (const TSetterRow &row : rows)
    CheckSetter(row);
}

} // namespace
