// The transform kernels for processors with AVX-512 (x86-64-v4), which the
// build compiles for them; the component calls them only on such a
// processor.
#if defined(ZYR_FFT_MULTI_ISA)
#define ZYR_FFT_ISA avx512
#include "numerics/ZYR_fourier_kernels_p.h"
#endif
