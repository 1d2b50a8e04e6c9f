#pragma once
// Operator codes that Type 1 and Type 2 (CFF) charstrings share; two-byte
// operators (12 x) are numbered 3072 + x.
#include <cstdint>

namespace zn {

inline constexpr int32_t kCharStringEscape = 3072;

enum : int32_t {
  kCsHStem = 1,
  kCsVStem = 3,
  kCsVMoveTo = 4,
  kCsRLineTo = 5,
  kCsHLineTo = 6,
  kCsVLineTo = 7,
  kCsRRCurveTo = 8,
  kCsCallSubr = 10,
  kCsReturn = 11,
  kCsEndChar = 14,
  kCsRMoveTo = 21,
  kCsHMoveTo = 22,
  kCsVHCurveTo = 30,
  kCsHVCurveTo = 31,
};

}  // namespace zn
