#pragma once
// What the raster effects ask of the object that holds their engine: to
// paint the other objects of its effect group onto a surface, so that a
// shadow follows the painted content (strokes, images, vector effects)
// rather than the bare outlines, and a reflection mirrors all of it.
#include "geometry/vector2d.h"

namespace zn {

class TDrawSurface;

class IEffectContentPainter {
 public:
  // The group's sources and vector effects (no raster effects).
  virtual void PaintSources(TDrawSurface& surface) = 0;
  // Every other child of the group.
  virtual void PaintSiblings(TDrawSurface& surface) = 0;
  // The local bounds of what PaintSources paints: the sources' outline
  // with the vector effects around it.
  virtual TRect2D ContentBounds() const = 0;

 protected:
  ~IEffectContentPainter() = default;
};

}  // namespace zn
