// Linear least squares through a singular value decomposition, estimation
// of scattered data from their nearest neighbours, principal components,
// straight-line and parabola fits, and the great-circle distance.
//
// Matrices are addressed (column, row), 1-based: a system matrix A has
// n = NrOfColumns unknowns and m = NrOfRows equations. Vector elements
// beyond a vector's size are read as 0 and not written.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/ZYR_zyrbase.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"
#include "numerics/zyrnumerics_export.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class ZYRNUMERICS_EXPORT EZYRMath2Error : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRMath2Error() override;
};

// ---- name tables ---------------------------------------------------------------

// Commands of the text-script language.
inline constexpr std::array<const char *, 13> TextScriptCommands{
    "pos",    "inc",     "find",   "copy",      "emit",         "calc",  "makelc",
    "makeuc", "strcomp", "exiton", "copyuntil", "scandatetime", "assign"};
// Function names of the formula language.
inline constexpr std::array<const char *, 31> FormulaFuncNames{
    "sin",  "cos",  "tan",   "arcsin", "arccos",  "arctan", "abs", "sign",
    "sqrt", "sqr",  "round", "ndint",  "ndquant", "nddens", "sum", "mean",
    "var",  "pi",   "true",  "false",  "exp",     "ln",     "lg",  "gauss",
    "rand", "frac", "int",   "and",    "not",     "or",     "xor"};
// Linkage methods of hierarchical clustering.
inline constexpr std::array<const char *, 6> ClusterLinkageNames{
    "single linkage",  "complete linkage",  "Ward's method",
    "average linkage", "flexible strategy", "unweighted pair group"};

// ---- singular value decomposition and least squares --------------------------------

// Decomposes A (m x n) into U diag(W) V^T by Householder bidiagonalisation
// and implicitly shifted QR sweeps: A is overwritten by U (m x n), V (n x n)
// and W (n elements) receive the right singular vectors (as columns) and the
// singular values (not negative, not sorted). V and W should have these
// sizes; cells beyond them are not written.
//
// Four phases of n steps each; at the start of every step ProcStat grows by
// 1 and MathFeedBackProc, when assigned, is called with it, so a full
// decomposition advances ProcStat by 4n. When AbortMathProc is then true
// the routine stops, leaving A, V and W partly computed, and returns false.
// Also false when a singular value does not converge within 30 sweeps (the
// others are still computed), or when A, V or W is nullptr.
ZYRNUMERICS_EXPORT bool CalcSVD(TMatrix *A, TMatrix *V, TVector *W);

// X = V diag(1/W) U^T B, with 1/W(i) taken as 0 where W(i) is 0
// (n = U's NrOfColumns, m = U's NrOfRows). StdErr, when given, receives
// sqrt(sum over W(i) != 0 of V(i, j)^2 / W(i)^2) for j = 1..n. True, or
// false when U, V, W, B or X is nullptr. B and X may be the same vector.
ZYRNUMERICS_EXPORT bool SVDBackSubst(const TMatrix *U, const TMatrix *V, const TVector *W,
                                     const TVector *B, TVector *X, TVector *StdErr);

// Solves A X = B in the least-squares sense (n unknowns, m equations);
// where A is rank deficient, X is the minimiser of smallest norm. A is
// overwritten by U of its decomposition. Singular values below 1e-14 times
// the largest are taken as 0, and so are zero singular values; Singular
// tells whether that happened (a zero matrix is singular and gives X = 0).
// StdErr may be nullptr. False when CalcSVD fails (no convergence, abort)
// or A, B or X is nullptr; X is not written then.
ZYRNUMERICS_EXPORT bool LeastSquaresSVD(TMatrix *A, const TVector *B, TVector *X, TVector *StdErr,
                                        bool &Singular);

// ---- nearest neighbours ----------------------------------------------------------

// Distance of data row Row from the point of interest.
using TNNDistFunc = std::function<double(int32_t Row)>;

// The k rows of FirstRow..LastRow nearest to Point, nearest first: row
// number in column 1 and distance in column 2 of NNList rows 1..k (NNList
// needs 2 columns and k rows; cells beyond it are not written). k is lowered
// to 100 and to Data's NrOfRows. The distance is DistFunc(row) when DistFunc
// is assigned, else the Euclidean distance over the columns
// 1..Point->NrOfElem(); in that case rows outside Data are skipped. A row at
// the same distance as an earlier row comes before it. When fewer than k
// rows qualify, the remaining entries hold row 0 and distance 1.7e38.
// Nothing happens for a nullptr Data or NNList, or a nullptr Point without
// DistFunc.
ZYRNUMERICS_EXPORT void FindNearestNeighbors(int32_t k, const TMatrix *Data, int32_t FirstRow,
                                             int32_t LastRow, const TVector *Point, TMatrix *NNList,
                                             const TNNDistFunc &DistFunc);

// Estimates the quantity Values(r), known at the data rows r of Data
// (coordinates in columns 1..Point->NrOfElem()), at Point from its k nearest
// rows (k lowered to Data's NrOfRows). MeanDist receives the mean distance
// md of the k neighbours; the weights use 0.001 in its place when it is 0.
// Weighting:
//   0  Gaussian: weights exp(-(Smoothing d / md)^2)
//   1  mean of the neighbours' values
//   2  median of the neighbours' values
//   3  linear: weights 1 - d / md / Smoothing, only positive ones counting
//      (0 when none counts)
//   4  local quadratic: a least-squares fit of 1, x(1)..x(q), x(1)^2..x(q)^2
//      and x(a) x(b) for a < b in the order (1,2), (1,3), .., (2,3), ..
//      (q = Data's NrOfColumns) to the neighbours, evaluated at Point; 0 when
//      the fit fails
// Any other Weighting leaves Estimate alone. EZYRMath2Error when Data,
// Values or Point is nullptr, Data has no row or k is below 1.
ZYRNUMERICS_EXPORT void NearestNeighborEstimate(const TMatrix *Data, const TVector *Values,
                                                int32_t k, uint8_t Weighting, double Smoothing,
                                                const TVector *Point, double &Estimate,
                                                double &MeanDist);

// ---- principal components --------------------------------------------------------

// Principal components of the columns LowCol..HighCol over the rows
// LowRow..HighRow of Data (each range normalised like a region: both bounds
// 0 mean all). Mode 1 analyses the covariance matrix (the columns centred),
// mode 2 the correlation matrix (centred and scaled to unit variance; a
// column without variance is only centred). Data is not changed. The result
// is kept for GetEigenResult until the next call. False, with the previous
// result dropped, for a nullptr Data, another mode, fewer than two rows or
// no convergence.
ZYRNUMERICS_EXPORT bool CalcPrincComp(const TMatrix *Data, int32_t LowCol, int32_t HighCol,
                                      int32_t LowRow, int32_t HighRow, int32_t Mode);

// Component Variable (1..p, the analysed columns in order) of principal axis
// Axis (1..p, by falling variance) of the last successful CalcPrincComp.
// Each axis is a unit vector whose largest component is positive, except
// that the last axis with a variance above 0 (beyond rounding) is negated
// where needed so
// that the axes form a rotation (determinant +1): projecting the rows onto
// them turns the data without mirroring it, also for planar data given with
// a zero third column. Variable 0 gives the variance along the axis (the
// eigenvalue). 0 for indices outside these ranges or without a result.
ZYRNUMERICS_EXPORT double GetEigenResult(int32_t Axis, int32_t Variable);

// ---- curve fitting -------------------------------------------------------------------

// Distance of two positions on a sphere of the given radius; angles in
// degrees, the result in the unit of Radius. Computed in the haversine form,
// which equals the spherical law of cosines but keeps short distances exact
// (equal positions give 0).
ZYRNUMERICS_EXPORT double GreatCircleDistance(double Lat1, double Long1, double Lat2, double Long2,
                                              double Radius);

// Running sums over the points added since the last Init, in extended
// precision. A reciprocal of a value of magnitude at most 1e-30 is taken as
// 1.7e38; the logarithmic sums skip values outside their domain.
struct TCurveFitSums {
  long double X = 0, Y = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
  long double XY = 0, X2Y = 0, XY2 = 0, XmY = 0, XmY2 = 0; // XmY: x - y
  long double InvX = 0, InvX2 = 0, YdX = 0, InvY = 0, InvY2 = 0, XdY = 0, InvXY = 0;
  // Logarithms of x (x > 0); LnXdY only for y != 0, LnXLnY only for y > 0.
  long double LnX = 0, LnX2 = 0, YLnX = 0, XLnX = 0, Y2LnX = 0, LnXdY = 0, LnXLnY = 0;
  // Logarithms of y (y > 0); LnYdX only for x != 0.
  long double LnY = 0, LnY2 = 0, YLnY = 0, XLnY = 0, X2LnY = 0, LnYdX = 0;
};

// Bits of TCurveFit::DomainFlags.
enum : uint8_t {
  cfXNotPositive = 1, // some x <= 0: its logarithms were skipped
  cfYNotPositive = 2, // some y <= 0
  cfXNearZero = 4,    // some |x| <= 1e-30
  cfYNearZero = 8     // some |y| <= 1e-30, or a logarithmic quotient was skipped
};

// Accumulates (x, y) points and fits a straight line or a parabola to them
// by least squares on the points centred on their means.
class ZYRNUMERICS_EXPORT TCurveFit : public TNonVisualComponent {
  Q_OBJECT

public:
  // The data matrix starts with 2 columns and 1000 rows.
  explicit TCurveFit(TComponent *AOwner);
  ~TCurveFit() override;

  // Forgets the points: count, sums and flags 0, the extremes 1.7e308 and
  // -1.7e308, the data matrix filled with 0 (its size stays).
  void Init();
  // Stores the point in row count + 1 (x in column 1, y in column 2; the
  // matrix grows by 1000 rows when full) and returns the new count.
  int32_t AddPoint(double X, double Y);

  // y = K x + D. FitQuality is the coefficient of determination (1.0 when
  // all y are equal). EZYRMath2Error "CalcLinFit: not enough data points"
  // below 2 points, "CalcLinFit: slope is infinite" when all x are equal;
  // the outputs are 0 then.
  void CalcLinFit(double &K, double &D, double &FitQuality) const;
  // y = K0 + K1 x + K2 x^2. Coefficients that the points do not determine
  // (fewer than three distinct x) are 0; all x equal give K0 = mean of y.
  // EZYRMath2Error "CalcParabolFit: not enough data points" below 3 points,
  // the outputs 0.
  void CalcParabolFit(double &K0, double &K1, double &K2, double &FitQuality) const;

  int32_t NumData() const { return FNumData; }
  // The points in rows 1..NumData; rows beyond hold 0.
  const TMatrix *Data() const { return FData.get(); }
  double MinX() const { return FMinX; }
  double MaxX() const { return FMaxX; }
  double MinY() const { return FMinY; }
  double MaxY() const { return FMaxY; }
  const TCurveFitSums &Sums() const { return FSums; }
  uint8_t DomainFlags() const { return FDomainFlags; }

private:
  // Means of the stored x and y and the centred sums shared by both fits.
  struct Centred;
  Centred centred() const;

  std::unique_ptr<TMatrix> FData;
  int32_t FNumData = 0;
  double FMinX = 0, FMaxX = 0, FMinY = 0, FMaxY = 0;
  TCurveFitSums FSums;
  uint8_t FDomainFlags = 0;
};

} // namespace zyr
