// The building blocks of fftComplex: the combining passes, the fixed small
// transforms and the composed kernels of 128 to 8192 points. Each works in
// place on the interleaved floats of its region and allocates nothing.
#pragma once

#include <cstdint>

// One combining pass over N = 8n points with the twiddle table of N:
// quarter tables for N = 32 .. 512, octant tables for N = 1024 .. 32768.
void fftPassForward(double* buffer, const double* table, int32_t n);
void fftPassInverse(double* buffer, const double* table, int32_t n);
void fftPassForwardOctant(double* buffer, const double* table, int32_t n);
void fftPassInverseOctant(double* buffer, const double* table, int32_t n);

// 2 points (the same both ways) and 4 points.
void fftTransform2(double* buffer);
void fftTransform4Forward(double* buffer);
void fftTransform4Inverse(double* buffer);

void fftKernel8Forward(double* buffer);
void fftKernel8Inverse(double* buffer);
void fftKernel16Forward(double* buffer);
void fftKernel16Inverse(double* buffer);

void fftKernel128Forward(double* buffer);
void fftKernel128Inverse(double* buffer);
void fftKernel512Forward(double* buffer);
void fftKernel512Inverse(double* buffer);
void fftKernel1024Forward(double* buffer);
void fftKernel1024Inverse(double* buffer);
void fftKernel2048Forward(double* buffer);
void fftKernel8192Forward(double* buffer);
void fftKernel8192Inverse(double* buffer);
