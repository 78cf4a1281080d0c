// The transform kernels for processors with AVX2 and fused multiply-add
// (x86-64-v3), which the build compiles for them; the component calls them
// only on such a processor.
#if defined(ZYR_FFT_MULTI_ISA)
#define ZYR_FFT_ISA avx2
#include "numerics/ZYR_fourier_kernels_p.h"
#endif
