#pragma once
// Pi for tests, in single and double precision.
#include <numbers>

namespace zn::test {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr double kPiD = std::numbers::pi;

}  // namespace zn::test
