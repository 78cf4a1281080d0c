// The holders of the numerics library's components (platform/ZYP_Holders.h):
// what Qt Designer saves for them, uic compiles and QUiLoader makes.
#pragma once

#include "numerics/ZYR_datatable.h"
#include "numerics/ZYR_fourier.h"
#include "numerics/ZYR_math2.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"
#include "numerics/ZYR_wavelet.h"
#include "numerics/zyrnumerics_export.h"
#include "platform/ZYP_Holders.h"

namespace zyr {

// Q_OBJECT gives each holder in this header a meta-object and class name of its own, which the
// template THolder<T> cannot declare itself. The using-declaration takes over every constructor of
// THolder unchanged, and no member is added.
class ZYRNUMERICS_EXPORT TCurveFitHolder : public THolder<TCurveFit> {
  Q_OBJECT
public:
  using THolder::THolder;
};
// RegisterNumericsComponents registers this holder and each other holder declared here, one
// RegisterHolderClass call per class.
class ZYRNUMERICS_EXPORT TDataTableHolder : public THolder<TDataTable> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRNUMERICS_EXPORT TFastFourierHolder : public THolder<TFastFourier> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRNUMERICS_EXPORT TIntMatrixHolder : public THolder<TIntMatrix> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRNUMERICS_EXPORT TMatrixHolder : public THolder<TMatrix> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRNUMERICS_EXPORT TVectorHolder : public THolder<TVector> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRNUMERICS_EXPORT TWavelet1DHolder : public THolder<TWavelet1D> {
  Q_OBJECT
public:
  using THolder::THolder;
};

} // namespace zyr
