// The split-radix composition, resolved entirely at compile time: an M-point
// transform is its combining pass plus transforms of M/2 points at 0 and of
// M/4 points at M/2 and 3M/4 (forward: pass first; inverse: pass last). Each
// level goes to the written-out kernel of its size where there is one.
#pragma once

#include <cstdint>

#include "runtime/fft/fft.h"
#include "runtime/fft/fft_kernels.h"

namespace fftcompose {

template <int32_t M>
void passForward(double* b) {
  if constexpr (M <= 512)
    fftPassForward(b, fftTwiddleTable(M), M / 8);
  else
    fftPassForwardOctant(b, fftTwiddleTable(M), M / 8);
}

template <int32_t M>
void passInverse(double* b) {
  if constexpr (M <= 512)
    fftPassInverse(b, fftTwiddleTable(M), M / 8);
  else
    fftPassInverseOctant(b, fftTwiddleTable(M), M / 8);
}

template <int32_t M>
void forward(double* b);
template <int32_t M>
void inverse(double* b);

// Offsets in floats: M/2 values start at float M, 3M/4 values at float 3M/2.
template <int32_t M>
void splitForward(double* b) {
  passForward<M>(b);
  forward<M / 4>(b + M);
  forward<M / 4>(b + 3 * M / 2);
  forward<M / 2>(b);
}

template <int32_t M>
void splitInverse(double* b) {
  inverse<M / 2>(b);
  inverse<M / 4>(b + M);
  inverse<M / 4>(b + 3 * M / 2);
  passInverse<M>(b);
}

template <int32_t M>
void forward(double* b) {
  if constexpr (M == 8) fftKernel8Forward(b);
  else if constexpr (M == 16) fftKernel16Forward(b);
  else if constexpr (M == 128) fftKernel128Forward(b);
  else if constexpr (M == 512) fftKernel512Forward(b);
  else if constexpr (M == 1024) fftKernel1024Forward(b);
  else if constexpr (M == 2048) fftKernel2048Forward(b);
  else if constexpr (M == 8192) fftKernel8192Forward(b);
  else splitForward<M>(b);
}

// There is no 2048-point inverse kernel: that level is always composed.
template <int32_t M>
void inverse(double* b) {
  if constexpr (M == 8) fftKernel8Inverse(b);
  else if constexpr (M == 16) fftKernel16Inverse(b);
  else if constexpr (M == 128) fftKernel128Inverse(b);
  else if constexpr (M == 512) fftKernel512Inverse(b);
  else if constexpr (M == 1024) fftKernel1024Inverse(b);
  else if constexpr (M == 8192) fftKernel8192Inverse(b);
  else splitInverse<M>(b);
}

}  // namespace fftcompose
