#pragma once
// The light-source sphere of the shading editor: a shaded ball on a
// checkerboard, lit from a light direction, with the light's shadow cast
// on the ground and markers where the lights stand, as large as the docked
// panel's (kLightSphereSize). Pixels relate to
// directions through the sphere's centre (116, 116) and radius 80: the
// centre is light from straight above, the rim light from the horizon.
#include <QImage>
#include <QPoint>
#include <optional>

#include "controls/panels/shade_previews.h"
#include "effects/raster/light_dir.h"

namespace zn {

// The sphere lit by Light; only the checkerboard (cells of CellSize pixels)
// without one.
QImage RenderLightSphere(const std::optional<TLightDir>& light, int cellSize);
// Where the marker of Dir stands.
QPoint LightMarkerAt(const TLightDir& dir);
// The direction a pixel of the sphere stands for (beyond the rim: on the
// horizon).
TLightDir LightDirAtPixel(QPoint pixel);
// A cross of half-size Size at P.
void DrawLightCross(QImage& image, QPoint p, int size, QColor colour);

}  // namespace zn
