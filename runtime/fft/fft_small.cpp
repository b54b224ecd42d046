// The 2-, 4-, 8- and 16-point transforms, written out: the same operations
// as the split-radix recursion, with the pi/8 and pi/4 factors as constants.
#include "runtime/fft/fft_butterfly.h"
#include "runtime/fft/fft_kernels.h"

using fftstep::Cx;
using fftstep::load;
using fftstep::store;

void fftTransform2(double* buffer) {
  const Cx a0 = load(buffer, 0), a1 = load(buffer, 1);
  store(buffer, 0, a0.re + a1.re, a0.im + a1.im);
  store(buffer, 1, a0.re - a1.re, a0.im - a1.im);
}

void fftTransform4Forward(double* buffer) {
  fftstep::forwardPlain(buffer, 0, 1);
  fftTransform2(buffer);
}

void fftTransform4Inverse(double* buffer) {
  fftTransform2(buffer);
  fftstep::inversePlain(buffer, 0, 1);
}

void fftKernel8Forward(double* buffer) {
  fftstep::forwardPlain(buffer, 0, 2);
  fftstep::forwardHalf(buffer, 1, 2);
  fftTransform4Forward(buffer);
  fftTransform2(buffer + 8);
  fftTransform2(buffer + 12);
}

void fftKernel8Inverse(double* buffer) {
  fftTransform4Inverse(buffer);
  fftTransform2(buffer + 8);
  fftTransform2(buffer + 12);
  fftstep::inversePlain(buffer, 0, 2);
  fftstep::inverseHalf(buffer, 1, 2);
}

// j = 3 takes the pi/8 pair with its parts exchanged, not cos(3pi/8).
void fftKernel16Forward(double* buffer) {
  fftstep::forwardPlain(buffer, 0, 4);
  fftstep::forward(buffer, 1, 4, kFftCos8, kFftSin8);
  fftstep::forwardHalf(buffer, 2, 4);
  fftstep::forward(buffer, 3, 4, kFftSin8, kFftCos8);
  fftTransform4Forward(buffer + 16);
  fftTransform4Forward(buffer + 24);
  fftKernel8Forward(buffer);
}

void fftKernel16Inverse(double* buffer) {
  fftKernel8Inverse(buffer);
  fftTransform4Inverse(buffer + 16);
  fftTransform4Inverse(buffer + 24);
  fftstep::inversePlain(buffer, 0, 4);
  fftstep::inverse(buffer, 1, 4, kFftCos8, kFftSin8);
  fftstep::inverseHalf(buffer, 2, 4);
  fftstep::inverse(buffer, 3, 4, kFftSin8, kFftCos8);
}
