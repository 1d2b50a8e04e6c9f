/*
 * Builds up and smooths a height field and tilts normals by its slopes. Adding a texture first
 * works out one table of fixed-point map positions for the columns and one for the rows, then
 * blends four texels for each height from them. The blur runs a recursive filter over the same
 * heights twice, down and then back up, each row relying on neighbours already filtered in that
 * pass.
 */
#include "effects/raster/bump_surface.h"

#include <cmath>

namespace zn {
namespace {

// Per surface column (or row), the texture position in 16.16 fixed point:
// the tile it falls in, mirrored every other tile with Mirror.
bool BuildSampleTable(int32_t count, int32_t first, int32_t last, int32_t maxIndex, bool mirror,
                      std::vector<uint32_t>& table) {
  if (last - first < 1) return false;
  table.resize(static_cast<size_t>(count));
  const float span = static_cast<float>(last - first);
  for (int32_t i = 0; i < count; ++i) {
    const float u = static_cast<float>(i - first) / span;
    const int32_t k = FastRound(u - 0.5f);
    // K is the number of the tile and f the position within it, 0 to 1. With a tile from 10 to 20,
    // i = 23 gives u = 1.3, k = 1 and f = 0.3, which mirroring turns into 0.7. The even 100000
    // leaves the parity of k as it is.
    float f = u - static_cast<float>(k);
    if (mirror && ((k + 100000) & 1)) f = 1 - f;
    table[static_cast<size_t>(i)] = static_cast<uint32_t>(FastRound(static_cast<float>(maxIndex) * f * 65535));
  }
  return true;
}

struct TSample {
  int32_t I0, I1;
  float F;
};

TSample SampleAt(uint32_t entry, int32_t maxIndex) {
  const auto i0 = std::min(static_cast<int32_t>(entry >> 16), maxIndex);
  // At the last texel both indices are the same, so the blend never reads past the map's edge.
  return {i0, i0 < maxIndex ? i0 + 1 : i0, static_cast<float>(entry & 0xFFFF) / 65535};
}

// The filter coefficients B, b1, b2, b3 for Sigma.
struct TGaussCoeffs {
  float B, B1, B2, B3;
};

TGaussCoeffs GaussCoeffs(float sigma) {
  float q;
  if (sigma >= 2.5f) {
    q = 0.98711f * sigma - 0.96330f;
  } else {
    sigma = std::max(sigma, 0.5f);
    q = 3.97156f - 4.14554f * std::sqrt(1 - 0.26891f * sigma);
  }
  const float q2 = q * q, q3 = q2 * q;
  const float b0 = 1.57825f + 2.44413f * q + 1.4281f * q2 + 0.422205f * q3;
  const float b1 = 2.44413f * q + 2.85619f * q2 + 1.26661f * q3;
  const float b2 = -(1.4281f * q2 + 1.26661f * q3);
  const float b3 = 0.422205f * q3;
  // B is what the other three leave of 1, so the four weights add up to 1 and a level surface
  // keeps its height.
  return {1 - (b1 + b2 + b3) / b0, b1 / b0, b2 / b0, b3 / b0};
}

}  // namespace

void TBumpSurface::AddTexture(const TByteMap& map, const TRect& tile, float scale, bool mirror) {
  if (map.Empty() || Empty()) return;
  const int32_t maxX = map.Width() - 1, maxY = map.Height() - 1;
  std::vector<uint32_t> cols, rows;
  if (!BuildSampleTable(Width(), tile.Left, tile.Right, maxX, mirror, cols) ||
      !BuildSampleTable(Height(), tile.Top, tile.Bottom, maxY, mirror, rows))
    return;
  // A texel of 255 thus adds exactly scale.
  const float k = scale / 255;
  for (int32_t y = 0; y < Height(); ++y) {
    const TSample sy = SampleAt(rows[static_cast<size_t>(y)], maxY);
    const uint8_t* r0 = map.ScanLine(sy.I0);
    const uint8_t* r1 = map.ScanLine(sy.I1);
    float* out = ScanLine(y);
    for (int32_t x = 0; x < Width(); ++x) {
      const TSample sx = SampleAt(cols[static_cast<size_t>(x)], maxX);
      const float top = (1 - sx.F) * r0[sx.I0] + sx.F * r0[sx.I1];
      const float bottom = (1 - sx.F) * r1[sx.I0] + sx.F * r1[sx.I1];
      out[x] += ((1 - sy.F) * top + sy.F * bottom) * k;
    }
  }
}

void TBumpSurface::GaussianBlur(float sigma, float border) {
  // The vertical part looks three rows back, so at least four rows are needed. The first three
  // rows are changed by the backward pass only, the last three by the forward pass only.
  if (sigma == 0 || !std::isfinite(sigma) || Height() < 4 || Width() < 1) return;
  const TGaussCoeffs c = GaussCoeffs(sigma);
  const int32_t w = Width(), h = Height();
  // Forward: each row filtered left to right, then against the three rows
  // above.
  for (int32_t y = 3; y < h; ++y) {
    float w1 = border, w2 = border, w3 = border;
    float* row = ScanLine(y);
    const float *up1 = ScanLine(y - 1), *up2 = ScanLine(y - 2), *up3 = ScanLine(y - 3);
    for (int32_t x = 0; x < w; ++x) {
      const float v = c.B * row[x] + c.B1 * w1 + c.B2 * w2 + c.B3 * w3;
      // The history along the row keeps v, the value before the vertical step. Taking row[x]
      // instead would feed the rows above into the horizontal filter a second time.
      w3 = w2;
      w2 = w1;
      w1 = v;
      row[x] = c.B * v + c.B1 * up1[x] + c.B2 * up2[x] + c.B3 * up3[x];
    }
  }
  // Backward: right to left, against the three rows below.
  for (int32_t y = h - 4; y >= 0; --y) {
    float w1 = border, w2 = border, w3 = border;
    float* row = ScanLine(y);
    const float *dn1 = ScanLine(y + 1), *dn2 = ScanLine(y + 2), *dn3 = ScanLine(y + 3);
    for (int32_t x = w - 1; x >= 0; --x) {
      const float v = c.B * row[x] + c.B1 * w1 + c.B2 * w2 + c.B3 * w3;
      w3 = w2;
      w2 = w1;
      w1 = v;
      row[x] = c.B * v + c.B1 * dn1[x] + c.B2 * dn2[x] + c.B3 * dn3[x];
    }
  }
}

TVec3 TBumpSurface::PerturbNormal(const TVec3& n, float sx, float sy) {
  const float x = n.X, y = n.Y, z = n.Z;
  return Vec3Normalize({x - sy * x * y + sx * (z * z - y * y), y - sy * (x * x + z * z) - sx * x * y,
                        z + sy * y * z - sx * x * z});
}

}  // namespace zn
