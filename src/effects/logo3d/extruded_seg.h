#pragma once
// The side walls of an extruded 3-D logo: quadrilateral faces, one per
// outline edge (or clipped edge piece of a bent logo), grouped into spans of
// faces that follow each other along a contour, and ordered back to front
// so that they can be filled one after another without a depth buffer.
//
// Coordinates: x to the right, y up, z away from the viewer; the eye sits at
// z = -E. The occlusion test projects the stored 3-D positions itself, as
// (E2 x / (E1 + z), E2 y / (E1 + z)).
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/raster/vec3.h"
#include "geometry/vector2d.h"

namespace zn {

class TClipPoly;

// A rotated 3-D position and its screen projection.
struct TSegVertex {
  float X = 0, Y = 0, Z = 0;
  float SX = 0, SY = 0;
  TVec3 Pos() const { return {X, Y, Z}; }
  TPoint2D Screen() const { return {SX, SY}; }
};

// One face: the quadrilateral FrontStart -> FrontEnd -> BackEnd -> BackStart.
struct T3DSeg {
  // Shading factor in [0, 1], set when the face is lit.
  float Factor = 0;
  TSegVertex FrontStart, BackStart, FrontEnd, BackEnd;
  TVec3 Normal;
  // FrontStart's screen point.
  TPoint2D Anchor;
  // Not owned: the closed pieces of a bent front slab while it is emitted.
  const TClipPoly* Clip = nullptr;
};

using T3DSegPtr = std::unique_ptr<T3DSeg>;

// Twice the signed area of the face's screen quadrilateral.
float ScreenArea(const T3DSeg& face);
// Normal := unit (BackStart - FrontStart) x unit (FrontEnd - FrontStart),
// normalised; Anchor := FrontStart's screen point.
void SetNormal(T3DSeg& face);
// The same with T in place of FrontEnd - FrontStart.
void SetNormalAlong(T3DSeg& face, const TVec3& t);
TVec3 GetNormal(const T3DSeg& face);
TRect2D FaceScreenBounds(const T3DSeg& face);

// The faces of one run, owned.
class T3DSpan {
 public:
  std::vector<T3DSegPtr> Faces;
  // Union of the faces' screen bounds.
  TRect2D GetBounds() const;
};

// The spans of a logo in painting order.
class T3DSpanList {
 public:
  // Splits Faces into spans (a face joins the previous one's span when its
  // FrontStart meets that face's FrontEnd on screen) and orders the spans
  // so that those behind come first; spans that hide each other in a cycle
  // come out together. Faces is emptied; the spans own the faces.
  void Build(std::vector<T3DSegPtr>& faces, float e1, float e2);

  // Null for an invalid index.
  const T3DSpan* GetSpan(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(Spans.size()); }

  std::vector<std::unique_ptr<T3DSpan>> Spans;
};

// -1 when B lies behind A, +1 when B lies in front of A, 0 when they do not
// cover each other on screen.
int32_t CompareFaces(const T3DSeg& a, const T3DSeg& b, float e1, float e2);
int32_t CompareSpans(const T3DSpan& a, const T3DSpan& b, float e1, float e2);

}  // namespace zn
