// Fast Fourier transform of a complex spectrum held by a component.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "numerics/zyrnumerics_export.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class ZYRNUMERICS_EXPORT EZYRFourierError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRFourierError() override;
};

inline namespace fourier_enums {
Q_NAMESPACE_EXPORT(ZYRNUMERICS_EXPORT)

// Weighting windows over the SpectrumSize points; fwUserDef holds weights
// given one by one with SetWeight.
enum TFastFourierWgtWin : uint8_t {
  fwRectangle,
  fwTriangle,
  fwCos2,
  fwGauss,
  fwHamming,
  fwBlackman,
  fwBlkmHarris,
  fwBlkmNuttall,
  fwUserDef
};
Q_ENUM_NS(TFastFourierWgtWin)

} // namespace fourier_enums

// Holds SpectrumSize complex points (a power of 2 from 1 to 2^23) and
// transforms them in place:
//   X[k] = sum_j x[j] exp(+2 pi i s j k / N),  s = +1 forward, -1 inverse,
// the inverse divided by N, so that forward then inverse restores the data.
// Points are numbered 1..SpectrumSize.
class ZYRNUMERICS_EXPORT TFastFourier : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, SpectrumSize, 256u)
  ZYR_PROP_ENUM_DEF(WeightingWindow, zyr::fourier_enums::TFastFourierWgtWin, fwRectangle)

public:
  explicit TFastFourier(TComponent *AOwner);
  ~TFastFourier() override;

  uint32_t SpectrumSize() const { return FSpectrumSize; }
  // Raises EZYRFourierError unless the size is a power of 2 below 2^24;
  // otherwise reallocates and clears the data (also for the same size).
  void SetSpectrumSize(uint32_t size);

  TFastFourierWgtWin WeightingWindow() const { return FWeightingWindow; }
  // A standard window recomputes the weights; fwUserDef keeps the current
  // weights as the starting point for SetWeight.
  void SetWeightingWindow(TFastFourierWgtWin window);

  // 0 for an index outside 1..SpectrumSize; setters ignore such indices.
  double GetReal(int32_t ix) const;
  double GetImag(int32_t ix) const;
  void SetReal(int32_t ix, double value);
  void SetImag(int32_t ix, double value);
  // Magnitude sqrt(re^2 + im^2) of point ix; 0 outside the range.
  double GetMagnitude(int32_t ix) const;

  // Weight of point ix under the current window (0 outside the range).
  double Weight(int32_t ix) const;
  // Stores the weight of point ix and makes the window fwUserDef.
  void SetWeight(int32_t ix, double value);
  // Multiplies the real and imaginary part of every point by its weight.
  // The transform itself applies no window.
  void ApplyWeightingWindow();

  void ClearData();
  // direction > 0: forward (+i), < 0: inverse (-i, divided by N); 0 counts
  // as forward.
  void Transform(int32_t direction);
  void InverseTransform() { Transform(-1); }

private:
  void computeWeights();
  void ensureTwiddles();

  // Allocates on 64-byte boundaries (a cache line, one vector of eight
  // doubles), so that the transform's vector loads and stores of the data
  // and its work arrays never straddle two lines, wherever the heap places
  // them; unaligned, large transforms run up to a fifth slower.
  template <class T> struct TLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlign{64};
    TLineAllocator() = default;
    template <class U> TLineAllocator(const TLineAllocator<U> &) {}
    T *allocate(size_t count) {
      return static_cast<T *>(::operator new(count * sizeof(T), kAlign));
    }
    void deallocate(T *p, size_t) { ::operator delete(p, kAlign); }
    template <class U> bool operator==(const TLineAllocator<U> &) const { return true; }
    template <class U> bool operator!=(const TLineAllocator<U> &) const { return false; }
  };
  using TLineVector = std::vector<double, TLineAllocator<double>>;

  uint32_t FSpectrumSize = 0;
  TFastFourierWgtWin FWeightingWindow = fwRectangle;
  std::vector<double> FWeights;
  // Interleaved: point k (1-based) at 2k-2 (real) and 2k-1 (imaginary).
  TLineVector FData;
  // Built at the first transform of a size: the twiddle factors
  // exp(+2 pi i k / 2L) of every stage half-length L (1, 2, ..., N/2) for
  // k < L at index L + k, real parts then imaginary parts, followed by the
  // split real and imaginary work arrays (4 N values in all); from 16 to
  // 512 points a second pair of work arrays and the twiddle rows of the
  // self-sorting passes follow (8 N values in all); from 1024 points the
  // work arrays, buffers and tables of the four-step form (about 4.3 N
  // values in all).
  TLineVector FTwiddles;
};

} // namespace zyr
