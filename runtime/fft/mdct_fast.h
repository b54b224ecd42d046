// The fast MDCT path; the plan must hold both tables (n above 32).
#pragma once

#include "runtime/fft/mdct.h"

void mdctForwardFast(const MdctPlan* plan, const double* input, double* output, double* work);
void mdctBackwardFast(const MdctPlan* plan, const double* input, double* output);
