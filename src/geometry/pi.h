/*
 * Half and full turns in radians as compile-time double constants.
 */
#pragma once
#include <numbers>

namespace zn {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace zn
