#pragma once
// Places on an editable curve. A curve position (Single) is 2i + h + t: i a
// node index, h 0 for node i's corner piece and 1 for the straight piece
// after it, t in [0, 1) the parameter on that piece. A hit code (Integer) is
// 8i + k for handle k of node i (see base_curve.h). A hit is a pair of both:
// a handle (position -1) or a position (code -1).
#include <cmath>
#include <cstdint>

namespace zn {

// A position fraction at or above this counts as the end of its piece.
inline constexpr float kPieceEndParam = 0.9999f;

struct TCurvePosition {
  int32_t Node = -1;
  // 0 corner piece, 1 straight piece.
  int32_t Half = 0;
  float T = 0;
};

// Only for positions >= 0.
inline TCurvePosition DecodeCurvePosition(float position) {
  const auto whole = static_cast<int32_t>(std::trunc(position));
  float t = position - static_cast<float>(whole);
  if (t >= kPieceEndParam) t = 1;
  return {whole / 2, whole % 2, t};
}

// Handle kinds k of a hit code 8i + k.
inline constexpr int32_t kHandleNode = 0;       // the node point
inline constexpr int32_t kHandleArcStart = 1;   // the slider-1 point
inline constexpr int32_t kHandleArcEnd = 2;     // the slider-2 point
inline constexpr int32_t kHandleSharedEnd = 3;  // the arc end where the next node's arc starts
inline constexpr int32_t kHandleArcMiddle = 4;  // the conic at t = 1/2

struct THitPair {
  int32_t Code = -1;
  float Position = -1.0f;
  friend bool operator==(const THitPair&, const THitPair&) = default;
};

}  // namespace zn
