#pragma once
// TArcTextPacker: text on an arc. Every paragraph is one line set along a
// circle around the origin: above the circle (reading clockwise over the
// top when StartAngle is -pi/2), below it (reading counter-clockwise,
// upright), or the first half of the paragraphs above and the rest below.
// Each proxy gets the position of its baseline origin and the angle of its
// baseline; its advance is centred on its angle along the circle.
#include <cstdint>

#include "text/layout/text_packer.h"

namespace zn {

// How paragraphs stack on the arc; other values are taken as both sides.
enum : int32_t { kArcBothSides = 0, kArcAbove = 1, kArcBelow = 2 };

class TArcTextPacker : public TTextPacker {
 public:
  // Radians; where the text is centred (or starts, or ends, by alignment).
  float StartAngle = 0;
  float Radius = 0;
  int32_t ArcMode = kArcBothSides;

  void Pack() override;

  // Sets the paragraph on the circle of Radius + Offset.
  void PlaceLineAbove(TProxyLine& line, float offset) const;
  void PlaceLineBelow(TProxyLine& line, float offset) const;

 private:
  void PackBothSides();
};

}  // namespace zn
