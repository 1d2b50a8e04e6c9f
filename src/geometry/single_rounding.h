#pragma once

namespace zn {

// V rounded to single precision, where a double intermediate becomes a point
// or matrix element.
inline float RoundToSingle(double v) { return static_cast<float>(v); }

}  // namespace zn
