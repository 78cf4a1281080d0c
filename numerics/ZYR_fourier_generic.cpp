// The transform kernels for any processor the library is built for.
#define ZYR_FFT_ISA generic
#include "numerics/ZYR_fourier_kernels_p.h"
