// Constant start lists of the reordering cycles: for each size 2^L the
// smallest index of every cycle of two or more entries of its permutation,
// zero-terminated (0 is a fixed point of every size).
#include "runtime/fft/fft.h"

namespace {

const uint32_t kStarts4[] = {1, 0};
const uint32_t kStarts8[] = {1, 0};
const uint32_t kStarts16[] = {1, 3, 0};
const uint32_t kStarts32[] = {1, 0};
const uint32_t kStarts64[] = {1, 3, 9, 0};
const uint32_t kStarts128[] = {1, 3, 4, 9, 14, 0};
const uint32_t kStarts256[] = {1, 3, 6, 12, 13, 14, 19, 0};
const uint32_t kStarts512[] = {1, 4, 7, 9, 18, 50, 115, 0};
const uint32_t kStarts1024[] = {1, 3, 4, 25, 26, 77, 79, 0};
const uint32_t kStarts2048[] = {1, 58, 59, 106, 135, 206, 210, 212, 0};
const uint32_t kStarts4096[] = {1, 3, 12, 25, 54, 221, 313, 431, 453, 0};
const uint32_t kStarts8192[] = {1,   12,  18,  26,  30,  100,  101,  106, 113, 144,
                                150, 237, 244, 247, 386, 468, 513, 1210, 4839, 0};
const uint32_t kStarts16384[] = {1, 3, 6, 24, 1219, 0};
const uint32_t kStarts32768[] = {1,   3,   4,   7,   13,  18,   31,   64,   113,  145,
                                 203, 246, 594, 956, 1871, 2439, 4959, 19175, 0};

const uint32_t* const kStarts[] = {kStarts4,    kStarts8,    kStarts16,   kStarts32,   kStarts64,
                                   kStarts128,  kStarts256,  kStarts512,  kStarts1024, kStarts2048,
                                   kStarts4096, kStarts8192, kStarts16384, kStarts32768};

}  // namespace

const uint32_t* fftCycleStarts(uint32_t L) { return L >= 2 && L <= 15 ? kStarts[L - 2] : nullptr; }
