#pragma once
// The mask editor's shaped fills: the linear gradient (a ramp from its start
// point to its end point combined with the values before it by one of five
// methods) and the vignette (a square or round fade towards the picture's
// border). Both recompute from the values saved when the tool started.
#include <cstdint>

#include "geometry/vector2d.h"
#include "images/filters/alpha_map.h"

namespace zn {

// The gradient's two handles; not defined until the first press.
struct TLinGrad {
  TPoint2D Start, End;
  bool Defined = false;
  int32_t ActiveHandle = -1;  // 1 start, 2 end, -1 none

  void Reset() { *this = {}; }
  // 1 near the start (and nearer to it than to the end), 2 near the end,
  // -1 elsewhere or when not defined; "near" is 8 view pixels.
  int32_t HitTest(const TPoint2D& p, float invScale) const;
};

enum class TGradientMethod : int32_t { Replace, Min, Multiply, Subtract, Blend };
inline constexpr int32_t kGradientMethodCount = 5;
inline constexpr TGradientMethod kDefaultGradientMethod = TGradientMethod::Blend;
// The value a gradient of value F makes of a mask value A.
float CombineGradient(TGradientMethod method, float a, float f);

// Map := Base, then the gradient over it. A gradient that is not defined or
// whose handles lie less than sqrt(2) pixels apart only restores Base.
void ApplyLinearGradient(TAlphaMap& map, const TAlphaArray& base, const TLinGrad& grad, TGradientMethod method);

enum class TVignetteShape : int32_t { Square, Oval, Circle };
inline constexpr TVignetteShape kDefaultVignetteShape = TVignetteShape::Oval;
// Map := Base times the vignette of Feather (0 hard to 1 softest).
void ApplyVignette(TAlphaMap& map, const TAlphaArray& base, TVignetteShape shape, float feather);

}  // namespace zn
