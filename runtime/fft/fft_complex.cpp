// fftComplex: the dispatch by size; sizes without a case do nothing.
#include "runtime/fft/fft_compose.h"

namespace {

// M has to be a compile-time constant because fftcompose picks its kernels and splits with if
// constexpr. Any nonzero inverse selects the inverse.
template <int32_t M>
void transform(double* buffer, int32_t inverse) {
  if (inverse != 0)
    fftcompose::inverse<M>(buffer);
  else
    fftcompose::forward<M>(buffer);
}

}  // namespace

void fftComplex(double* buffer, int32_t N, int32_t inverse) {
  switch (N) {
    // Sizes 2 and 4 bypass fftcompose, which has no kernel for them and would go on splitting
    // below one point.
    case 2: fftTransform2(buffer); break;
    case 4: inverse != 0 ? fftTransform4Inverse(buffer) : fftTransform4Forward(buffer); break;
    case 8: transform<8>(buffer, inverse); break;
    case 16: transform<16>(buffer, inverse); break;
    case 32: transform<32>(buffer, inverse); break;
    // 64 has no kernel, so forward runs its pass, then 16 points at floats 64 and 96, then 32
    // points at 0.
    case 64: transform<64>(buffer, inverse); break;
    case 128: transform<128>(buffer, inverse); break;
    case 256: transform<256>(buffer, inverse); break;
    case 512: transform<512>(buffer, inverse); break;
    case 1024: transform<1024>(buffer, inverse); break;
    case 2048: transform<2048>(buffer, inverse); break;
    case 4096: transform<4096>(buffer, inverse); break;
    case 8192: transform<8192>(buffer, inverse); break;
    case 16384: transform<16384>(buffer, inverse); break;
    case 32768: transform<32768>(buffer, inverse); break;
    default: break;
  }
}
