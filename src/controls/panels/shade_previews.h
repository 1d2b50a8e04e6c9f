#pragma once
// The two pictures of the shading panel: the light-source sphere on which
// the user drags a light's direction, and the shaded disc that previews the
// bevel of an edge profile. Both lie on a checkerboard framed by a sunken
// bevel.
#include <QImage>
#include <optional>

#include "effects/raster/edge_profile.h"
#include "effects/raster/light_dir.h"

namespace zn {

inline constexpr int kLightSphereSize = 232;
inline constexpr int kLightSphereCentre = 116;
inline constexpr int kLightSphereRadius = 80;
inline constexpr int kProfilePreviewSize = 177;

// The sphere lit from Light; without a light (no shading effect selected)
// only the checkerboard and bevel.
QImage RenderLightSphere(const std::optional<TLightDir>& light);
// The light a press at (X, Y) of the sphere's box asks for: the centre is
// straight above, the rim and beyond on the horizon.
TLightDir LightDirAtPoint(int x, int y);
// The bevel preview of a profile (points normalised, y upward).
QImage RenderProfilePreview(const TEdgeProfilePoints& points, int size = kProfilePreviewSize);

}  // namespace zn
