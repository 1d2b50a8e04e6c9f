/*
 * Turns each inner pixel of a distance map into a surface normal, lights it and writes one
 * premultiplied grey pixel. Light directions, half vectors and the highlight exponent are worked
 * out once before the loop. Within a pixel the bump must tilt the normal first, because the
 * reflection, the diffuse part and the highlight all read the tilted one. Darkness and shine are
 * added up separately and merged only at the end.
 */
#include "effects/raster/tint_shader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/raster/raster_abort.h"
#include "foundation/checked_int.h"
#include "foundation/general_utils.h"

namespace zn {

bool TTintMapShader::Shade(const TDistMap32& map, const TByteMap& mask, const TBumpSurface* bump,
                           const TReflectionMap* refl, TBitmap32& dest, const std::atomic<uint8_t>* abort) const {
  const int32_t w = map.Width(), h = map.Height();
  if (w <= 2 || h <= 2 || dest.Width() != w || dest.Height() != h || mask.Width() != w || mask.Height() != h)
    return false;
  if (bump && (bump->Width() != w || bump->Height() != h)) return false;
  // No light lies flatter than 45 degrees above the picture plane.
  std::array<TVec3, 2> l{}, half{};
  for (int32_t i = 0; i < 2; ++i) {
    TVec3 d = Lights[i].Dir;
    d.Z = std::max(d.Z, 1.0f);
    l[i] = Vec3Normalize(d);
    half[i] = Vec3Half({0, 0, 1}, l[i]);
  }
  // Trunc(e^x) + 1 = Trunc(e^x + 1): one conversion that cannot overflow.
  const int32_t n = ClampedToInt(std::exp(7.0 * Gloss) + 1, 1);
  const float g = std::max(Gloss, 0.001f);
  const float k = 2 * g * g * Specular;
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  for (int32_t y = 1; y < h - 1; ++y) {
    // A stop still ends in true, so a caller that needs a complete layer must check the flag
    // itself.
    if (RasterAborted(abort)) break;
    for (int32_t x = 1; x < w - 1; ++x) {
      const uint32_t word = map.Word(x, y);
      const uint32_t c = word & 0xFFFF;
      const bool inside = mask.Value(x, y) != 0;
      // Outside the mask a zero distance means nothing to shade, and the pixel in dest keeps its
      // old value.
      if (!inside && c == 0) continue;
      TVec3 normal{0, 0, 1};
      // The outline band outside the shape, the inset band inside it.
      if (inside ? c >= kDistOnOutline : c < kDistOnOutline) {
        // The high word spans a full turn over 0 to 65535; the added half turn reverses the
        // direction.
        const float a = static_cast<float>(word >> 16) * kTwoPi / 65535 + std::numbers::pi_v<float>;
        const TPoint2D& t = map.NormalTable[c >> 6];
        normal = {std::cos(a) * t.X, std::sin(a) * t.X, t.Y};
      }
      if (bump) {
        float sx = 0, sy = 0;
        bump->GetSlope(x, y, sx, sy);
        normal = TBumpSurface::PerturbNormal(normal, sx, sy);
      }
      float lit = Ambient, shine = 0;
      if (refl) {
        float value = 0, weight = 0;
        refl->GetReflection(normal, value, static_cast<float>(x), static_cast<float>(y), weight);
        const float b = ReflectStrength * value * weight;
        lit += b / 2;
        shine += b / 2;
      }
      lit += Diffuse * (std::max(Vec3Dot(normal, l[0]), 0.0f) * Lights[0].Intensity +
                        std::max(Vec3Dot(normal, l[1]), 0.0f) * Lights[1].Intensity);
      shine += k * static_cast<float>(IntPowerSingle(n, std::max(Vec3Dot(normal, half[0]), 0.001f)) * Lights[0].Intensity +
                                      IntPowerSingle(n, std::max(Vec3Dot(normal, half[1]), 0.001f)) * Lights[1].Intensity);
      // Lit 0.6 and shine 0.2 give dark 0.4 and alpha 0.4 + 0.2 - 0.08 = 0.52, stored as 133 with
      // a grey of 51. Alpha is never below shine, as premultiplied colour requires.
      const float dark = 1 - std::min(lit, 1.0f);
      shine = std::min(shine, 1.0f);
      const float alpha = dark + shine - dark * shine;
      const float grey = alpha > 0 ? shine / alpha : 0.0f;
      const auto g8 = static_cast<uint8_t>(std::lround(255 * grey * alpha));
      dest.SetPixel(x, y, Color32(g8, g8, g8, static_cast<uint8_t>(std::lround(255 * alpha))));
    }
  }
  return true;
}

}  // namespace zn
