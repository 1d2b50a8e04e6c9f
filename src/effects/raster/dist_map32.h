#pragma once
// TDistMap32: the geometric distance map of the shading. For every pixel
// near a shape's outline one 32-bit word holds the signed distance to the
// outline (low 16 bits, 32768 on the outline, positive on the inset side,
// 0 for "never reached") and the direction of the surface tilt there (high
// 16 bits, an angle in 65535ths of a full turn). Bands are drawn segment by
// segment from the flattened outline, with round fans at sharp corners and
// directions that turn smoothly along gently curved stretches; a pixel
// keeps whichever band lies nearest the outline.
#include <array>
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"

namespace zn {

inline constexpr uint32_t kDistOnOutline = 32768;
inline constexpr int32_t kDistNormalCount = 1024;

class TDistMap32 {
 public:
  TDistMap32(int32_t width, int32_t height) : words_(width, height) {}

  int32_t Width() const { return words_.Width(); }
  int32_t Height() const { return words_.Height(); }
  uint32_t Word(int32_t x, int32_t y) const { return words_.Pixel(x, y); }
  uint32_t DistCode(int32_t x, int32_t y) const { return Word(x, y) & 0xFFFF; }

  // The distance that maps to +-32767; 1 when asked for 0.
  void SetMaxDist(float d) { maxDist_ = d == 0 ? 1.0f : d; }
  float MaxDist() const { return maxDist_; }
  float InsetDist = 0;
  float OutlineDist = 0;
  // Entry k: (horizontal, vertical) surface normal of codes k 64 ... k 64 + 63.
  std::array<TPoint2D, kDistNormalCount> NormalTable{};

  // The band of the contour segment A-B out to the signed distance Dist,
  // with the corner fans its ends need (Mode 3; other modes draw no fans).
  // Turn is the contour's turning angle at a point, Dir the direction of
  // its miter offset; corners turning by less than AngleLimit are smooth.
  void DrawSegment(uint8_t mode, const TPoint2D& a, float dirA, float turnA, const TPoint2D& b, float dirB,
                   float turnB, float angleLimit, float dist);
  void FillBand(bool smooth, const TPoint2D& a, const TPoint2D& b, float dirA, float dirB, float dist);
  void FillCornerWedge(const TPoint2D& a, const TPoint2D& o, const TPoint2D& m, float normal, float dir, float dist);
  // Stores Code with the angle word when nearer the outline than what the
  // pixel holds; writes outside the map are ignored. True when written.
  bool WriteNearer(int32_t code, uint32_t angleWord, int32_t x, int32_t y);

 private:
  float Scale() const { return 32767.0f / maxDist_; }

  TBitmap32 words_;
  float maxDist_ = 1;
};

// An angle (radians) as the high word's value, wrapped to 16 bits.
uint32_t AngleWord(float angle);

}  // namespace zn
