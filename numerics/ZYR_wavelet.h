// Discrete wavelet transform of the Daubechies family on a signal held by
// a component.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "numerics/zyrnumerics_export.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class ZYRNUMERICS_EXPORT EZYRWaveletError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRWaveletError() override;
};

inline namespace wavelet_enums {
Q_NAMESPACE_EXPORT(ZYRNUMERICS_EXPORT)

// How the signal is continued before its start: periodically, by zeros, or
// mirrored about the start (x[-1] = x[0], x[-2] = x[1], ...).
enum TWLSigExtMode : uint8_t { wseWrap, wseZeroPad, wseSymmetric };
Q_ENUM_NS(TWLSigExtMode)

enum TWaveletFamily : uint8_t { wlfDaubechies };
Q_ENUM_NS(TWaveletFamily)

} // namespace wavelet_enums

// Holds Size values (a power of 2 from 1 to 2^23), numbered 1..Size, in
// extended precision, and applies the Daubechies wavelet transform of order
// Order (1..30: Order vanishing moments, 2 Order filter taps) in place.
// A forward step over a leading block of n values puts the n/2 approximation
// values into its first half and the n/2 detail values into its second half.
class ZYRNUMERICS_EXPORT TWavelet1D : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, Size, 256u)
  ZYR_PROP_DEF(INT, Order, 2)
  ZYR_PROP_ENUM_DEF(SignalExtMode, zyr::wavelet_enums::TWLSigExtMode, wseWrap)
  ZYR_PROP_ENUM_DEF(WaveletFamily, zyr::wavelet_enums::TWaveletFamily, wlfDaubechies)

public:
  explicit TWavelet1D(TComponent *AOwner);
  ~TWavelet1D() override;

  uint32_t Size() const { return FSize; }
  // Raises EZYRWaveletError unless the size is a power of 2 below 2^24;
  // otherwise reallocates and clears the data (also for the same size).
  void SetSize(uint32_t size);

  int32_t Order() const { return FOrder; }
  // Raises EZYRWaveletError outside 1..30.
  void SetOrder(int32_t order);

  TWLSigExtMode SignalExtMode() const { return FSignalExtMode; }
  void SetSignalExtMode(TWLSigExtMode mode);
  TWaveletFamily WaveletFamily() const { return FWaveletFamily; }
  void SetWaveletFamily(TWaveletFamily family);

  // The filters of the current order, h[0..2N-1] and g[m] = (-1)^m h[2N-1-m]
  // (0-based); 0 outside the range.
  long double LowPass(int32_t j) const;
  long double HighPass(int32_t j) const;

  // 0 outside 1..Size; SetElem ignores such indices.
  double GetElem(int32_t ix) const;
  void SetElem(int32_t ix, double value);
  void ClearData();

  // One step over the whole signal (block length Size).
  void SingleStep(bool inverse);
  // Forward: up to count steps from block length Size down to 2.
  // Inverse: up to count steps from block length 2 up to Size.
  // A count of 0 or less counts as 1.
  void TransformSteps(int32_t count, bool inverse);
  void Reconstruct(int32_t count) { TransformSteps(count, true); }

private:
  void step(size_t n, bool inverse);

  uint32_t FSize = 0;
  std::vector<long double> FData;
  std::vector<long double> FWork;
  int32_t FOrder = 0;
  std::vector<long double> FLowPass;
  std::vector<long double> FHighPass;
  TWLSigExtMode FSignalExtMode = wseWrap;
  TWaveletFamily FWaveletFamily = wlfDaubechies;
};

} // namespace zyr
