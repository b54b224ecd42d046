// pi as the script uses it (M_PI is not available under every strict toolchain).
#pragma once

constexpr double kPi = 3.14159265358979323846;
