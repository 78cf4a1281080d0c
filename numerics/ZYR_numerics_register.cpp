/*
 * Registers the seven numerics component classes, then the seven holder classes from
 * ZYR_numerics_holders.h, with one template call per class. A new component needs a line in each
 * group.
 */
#include "numerics/ZYR_numerics_register.h"

#include "numerics/ZYR_datatable.h"
#include "numerics/ZYR_fourier.h"
#include "numerics/ZYR_math2.h"
#include "numerics/ZYR_numerics_holders.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"
#include "numerics/ZYR_wavelet.h"
#include "platform/ZYP_FormResource.h"

namespace zyr {

void RegisterNumericsComponents() {
  RegisterComponentClass<TCurveFit>();
  RegisterComponentClass<TDataTable>();
  RegisterComponentClass<TFastFourier>();
  RegisterComponentClass<TIntMatrix>();
  RegisterComponentClass<TMatrix>();
  RegisterComponentClass<TVector>();
  RegisterComponentClass<TWavelet1D>();
  // Each holder wraps the component of the same name that is registered above.
  RegisterHolderClass<TCurveFitHolder>();
  RegisterHolderClass<TDataTableHolder>();
  RegisterHolderClass<TFastFourierHolder>();
  RegisterHolderClass<TIntMatrixHolder>();
  RegisterHolderClass<TMatrixHolder>();
  RegisterHolderClass<TVectorHolder>();
  RegisterHolderClass<TWavelet1DHolder>();
}

} // namespace zyr
