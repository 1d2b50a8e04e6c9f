// Property ids of the capabilities that drawing objects publish for the
// commands and tools; an object sets the ones that apply to it.
#pragma once

#include <cstdint>

namespace zn {

constexpr int32_t kPropCapA = 167;
constexpr int32_t kPropCapB = 168;  // not inside a warp group, not locked
constexpr int32_t kPropCapC = 170;
constexpr int32_t kPropCapD = 171;
constexpr int32_t kPropCapE = 172;
constexpr int32_t kPropCapF = 169;

}  // namespace zn
