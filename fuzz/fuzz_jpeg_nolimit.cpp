// JPEG images loaded through the platform with no pixel limit (MaxPixels
// 0), as a program that trusts its images loads them: the decoder must
// still take no more memory than the file bears out, and refuse what it
// cannot decode. The target of fuzz_jpeg.cpp without its limit.
#define ZYR_FUZZ_JPEG_MAX_PIXELS 0
#include "fuzz/fuzz_jpeg.cpp"
