// The nine composed kernels: each one size, fully unrolled at compile time
// down to the passes and the 8- and 16-point kernels.
#include "runtime/fft/fft_compose.h"

void fftKernel128Forward(double* buffer) { fftcompose::splitForward<128>(buffer); }
void fftKernel128Inverse(double* buffer) { fftcompose::splitInverse<128>(buffer); }
void fftKernel512Forward(double* buffer) { fftcompose::splitForward<512>(buffer); }
void fftKernel512Inverse(double* buffer) { fftcompose::splitInverse<512>(buffer); }
void fftKernel1024Forward(double* buffer) { fftcompose::splitForward<1024>(buffer); }
void fftKernel1024Inverse(double* buffer) { fftcompose::splitInverse<1024>(buffer); }
void fftKernel2048Forward(double* buffer) { fftcompose::splitForward<2048>(buffer); }
void fftKernel8192Forward(double* buffer) { fftcompose::splitForward<8192>(buffer); }
void fftKernel8192Inverse(double* buffer) { fftcompose::splitInverse<8192>(buffer); }
