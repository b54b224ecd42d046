// The 2-, 4-, 8- and 16-point transforms, written out: the same operations
// as the split-radix recursion, with the pi/8 and pi/4 factors as constants.
#include "runtime/fft/fft_butterfly.h"
#include "runtime/fft/fft_kernels.h"

void fftTransform2(double* buffer) { fftstep::two(buffer, 0); }
void fftTransform4Forward(double* buffer) { fftstep::fourForward(buffer); }
void fftTransform4Inverse(double* buffer) { fftstep::fourInverse(buffer); }

void fftKernel8Forward(double* buffer) {
  fftstep::forwardPlain(buffer, 0, 2);
  fftstep::forwardHalf(buffer, 1, 2);
  fftstep::fourForward(buffer);
  fftstep::two(buffer, 4);
  fftstep::two(buffer, 6);
}

void fftKernel8Inverse(double* buffer) {
  fftstep::fourInverse(buffer);
  fftstep::two(buffer, 4);
  fftstep::two(buffer, 6);
  fftstep::inversePlain(buffer, 0, 2);
  fftstep::inverseHalf(buffer, 1, 2);
}

// j = 3 takes the pi/8 pair with its parts exchanged, not cos(3pi/8).
void fftKernel16Forward(double* buffer) {
  fftstep::forwardPlain(buffer, 0, 4);
  fftstep::forward(buffer, 1, 4, kFftCos8, kFftSin8);
  fftstep::forwardHalf(buffer, 2, 4);
  fftstep::forward(buffer, 3, 4, kFftSin8, kFftCos8);
  fftstep::fourForward(buffer + 16);
  fftstep::fourForward(buffer + 24);
  fftKernel8Forward(buffer);
}

void fftKernel16Inverse(double* buffer) {
  fftKernel8Inverse(buffer);
  fftstep::fourInverse(buffer + 16);
  fftstep::fourInverse(buffer + 24);
  fftstep::inversePlain(buffer, 0, 4);
  fftstep::inverse(buffer, 1, 4, kFftCos8, kFftSin8);
  fftstep::inverseHalf(buffer, 2, 4);
  fftstep::inverse(buffer, 3, 4, kFftSin8, kFftCos8);
}
