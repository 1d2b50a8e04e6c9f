#pragma once
// Light directions and edge profiles packed into 32-bit parameter slots.
// A light: azimuth in the low word (0 ... 2 pi), elevation in the high word
// (0 ... pi / 2). A profile: its control points as bytes of 232 steps per
// unit, P1.X, P1.Y, P2.X, P2.Y in the first slot and P3.X, P3.Y, P0.Y, P4.X
// in the second (P0.X is 0 and P4.Y is 1).
#include <cstdint>

#include "effects/raster/edge_profile.h"

namespace zn {

struct TLightDir {
  float Azimuth = 0;
  float Elevation = 0;
};

int32_t PackLightDir(float azimuth, float elevation);
TLightDir UnpackLightDir(int32_t packed);
// A point of the unit disc as a light: the centre is straight above, the
// rim and beyond lie in the picture plane.
TLightDir PointToLightDir(float x, float y);
// The light's point of the unit disc (where its handle and marker stand):
// its direction seen from straight above.
TPoint2D LightDirToPoint(float azimuth, float elevation);

void PackEdgeProfile(const TEdgeProfilePoints& points, int32_t& a, int32_t& b);
TEdgeProfilePoints UnpackEdgeProfile(int32_t a, int32_t b);

}  // namespace zn
