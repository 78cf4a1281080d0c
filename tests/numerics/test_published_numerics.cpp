// The numerics library's components as Qt objects: classes, form resource
// round trips and setProperty through the setters.
#include <gtest/gtest.h>

#include "numerics/ZYR_datatable.h"
#include "numerics/ZYR_fourier.h"
#include "numerics/ZYR_math2.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_numerics_register.h"
#include "numerics/ZYR_vector.h"
#include "numerics/ZYR_wavelet.h"
#include "tests/support/published_classes.h"

using namespace zyr;
using namespace zyr::published_check;

namespace {

class PublishedNumerics : public testing::Test {
protected:
  // Each test runs after RegisterNumericsComponents.
  void SetUp() override { RegisterNumericsComponents(); }
};

TEST_F(PublishedNumerics, EveryClassIsAQtClassOfItsOwnName) {
  // Every row is NonVisual and gives the class's name qualified with the zyr namespace.
  CheckClassTable({
      ClassRow<TCurveFit>("zyr::TCurveFit", NonVisual),
      ClassRow<TDataTable>("zyr::TDataTable", NonVisual),
      ClassRow<TFastFourier>("zyr::TFastFourier", NonVisual),
      ClassRow<TIntMatrix>("zyr::TIntMatrix", NonVisual),
      ClassRow<TMatrix>("zyr::TMatrix", NonVisual),
      ClassRow<TVector>("zyr::TVector", NonVisual),
      ClassRow<TWavelet1D>("zyr::TWavelet1D", NonVisual),
  });
}

TEST_F(PublishedNumerics, FormResourceKeepsWhatDiffersFromTheDefaults) {
  // Each row gives a name, a placer, the properties to set and an optional check run on the
  // component. DataTable's resize names its new column 3 "C-3" and row 2 "R-2". FastFourier's
  // Hamming weights exist for indices 1..1024 and read 0 at 1025. The order-5 wavelet has ten
  // taps, so index 9 is nonzero and index 10 is zero.
  const std::vector<TRoundTripRow> rows = {
      {"Matrix",
       &Place<TMatrix>,
       {{"NrOfColumns", 3}, {"NrOfRows", 4}, {"DataID", QString("grid")}},
       {},
       [](TComponent *b) {
         // Column 3, row 4 is the last cell of the 3x4 matrix read back, since indices are
         // 1-based.
         As<TMatrix>(b)->SetVal(3, 4, 2.5);
         EXPECT_EQ(As<TMatrix>(b)->GetVal(3, 4), 2.5);
       }},
      {"MatrixEmptyColumns", &Place<TMatrix>, {{"NrOfColumns", 0}}, {}, nullptr},
      {"IntMatrix",
       &Place<TIntMatrix>,
       {{"NrOfColumns", 2}, {"NrOfRows", 6}, {"DataID", QString("holidays")}},
       {},
       [](TComponent *b) {
         As<TIntMatrix>(b)->SetVal(2, 6, -7);
         EXPECT_EQ(As<TIntMatrix>(b)->GetVal(2, 6), -7);
       }},
      {"Vector", &Place<TVector>, {{"NrOfElem", 9}}, {}, nullptr},
      {"DataTable",
       &Place<TDataTable>,
       {{"Comment", QString("run 12")}, {"NrOfColumns", 3}, {"NrOfRows", 2}},
       {},
       [](TComponent *b) { // new columns and rows named by the resize
         EXPECT_EQ(As<TDataTable>(b)->GetColName(3), "C-3");
         EXPECT_EQ(As<TDataTable>(b)->GetRowName(2), "R-2");
       }},
      {"FastFourier",
       &Place<TFastFourier>,
       {{"SpectrumSize", 1024}, {"WeightingWindow", QVariant::fromValue(fwHamming)}},
       {},
       [](TComponent *b) { // the window's weights computed for the size read
         EXPECT_LT(As<TFastFourier>(b)->Weight(1), 0.5);
         EXPECT_GT(As<TFastFourier>(b)->Weight(1024), 0.0);
         EXPECT_EQ(As<TFastFourier>(b)->Weight(1025), 0.0);
       }},
      {"Wavelet",
       &Place<TWavelet1D>,
       {{"Size", 64}, {"Order", 5}, {"SignalExtMode", QVariant::fromValue(wseSymmetric)}},
       {},
       [](TComponent *b) { // the filters of order 5: ten taps
         EXPECT_NE(As<TWavelet1D>(b)->LowPass(9), 0.0L);
         EXPECT_EQ(As<TWavelet1D>(b)->LowPass(10), 0.0L);
       }},
      {"CurveFit", &Place<TCurveFit>, {}, {}, nullptr},
  };
  // Each row is run through CheckRoundTrip in turn.
  for (const TRoundTripRow &row : rows)
    CheckRoundTrip(row);
}

TEST_F(PublishedNumerics, SetPropertyGoesThroughTheSetter) {
  // Each row gives the property, the value written, the value expected back and the error text.
  // Refused rows leave the value empty, and accepted rows leave the text empty. 1 << 24 is a power
  // of two yet is still refused with the same message. Order 30 is accepted while 0 and 31 are
  // refused. Negative counts read back as 0, a vector keeps its one element when asked for none,
  // and the tab and newline are stripped from the comment.
  const std::vector<TSetterRow> rows = {
      {"SpectrumNotPowerOfTwo",
       &Place<TFastFourier>,
       "SpectrumSize",
       100,
       {},
       "data length must be power of 2"},
      {"SpectrumZero",
       &Place<TFastFourier>,
       "SpectrumSize",
       0,
       {},
       "data length must be power of 2"},
      {"SpectrumTooLarge",
       &Place<TFastFourier>,
       "SpectrumSize",
       1 << 24,
       {},
       "data length must be power of 2"},
      {"WaveletSizeNotPowerOfTwo",
       &Place<TWavelet1D>,
       "Size",
       96,
       {},
       "data length must be power of 2"},
      {"WaveletOrderAbove30",
       &Place<TWavelet1D>,
       "Order",
       31,
       {},
       "invalid order of Daubechies wavelet family"},
      {"WaveletOrderZero",
       &Place<TWavelet1D>,
       "Order",
       0,
       {},
       "invalid order of Daubechies wavelet family"},
      {"WaveletOrder30", &Place<TWavelet1D>, "Order", 30, 30, ""},
      {"MatrixColumnsNegative", &Place<TMatrix>, "NrOfColumns", -3, 0, ""},
      {"IntMatrixRowsNegative", &Place<TIntMatrix>, "NrOfRows", -3, 0, ""},
      {"VectorEmptyRefused", &Place<TVector>, "NrOfElem", 0, 1, ""},
      {"DataTableRowsNegative", &Place<TDataTable>, "NrOfRows", -1, 0, ""},
      {"CommentWithoutControlCharacters", &Place<TDataTable>, "Comment", QString("a\tb\nc"),
       QString("abc"), ""},
  };
  // Each row is run through CheckSetter in turn.
  for (const TSetterRow &row : rows)
    CheckSetter(row);
}

} // namespace
