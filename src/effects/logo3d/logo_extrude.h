#pragma once
// T3DLogo: the picture of a flat outline extruded in depth. The outline is
// normalised (its bounding box centred on the origin, the longer side from
// -1 to 1, y up), turned about the x and y axes and projected in perspective
// from an eye at z = -Eye (z points away from the viewer). The results are
// three compounds of filled, coloured polygons in screen space (y down),
// placed in the document by Placement: the visible side walls in back-to-
// front order, the front faces and an optional cast shadow, each face lit
// by a diffuse-plus-highlight model. The logo can also be bent around a
// vertical cylinder of radius 1 / Bend; the outline is then cut into one-
// degree slabs that are bent one by one.
//
// Nothing here is stored: the logo geometry rebuilds it from the stored
// outline and parameters. Builders do nothing without their inputs.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/logo3d/clip_poly.h"
#include "effects/logo3d/extruded_seg.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

// The colour of the cast shadow: half-transparent grey.
inline constexpr uint32_t kLogoShadowColour = 0x80808080;

class T3DLogo {
 public:
  T3DLogo();

  // Takes quadratic copies of Geo's curves as the source and fits the
  // normalised space onto Geo's bounds (Placement); clears everything built
  // from an earlier outline. Null only clears the polyline copies.
  void SetOutline(const TCompoundGeo* geo);
  // The polyline copies of the source in normalised space: one per source
  // curve (keeping its colour) and the union of all of them.
  void BuildOutlines();

  // Perspective at least 0.01; Eye := 3 / Perspective.
  void SetPerspective(float p);

  // The rotated point and its screen point.
  TSegVertex Project(float x, float y, float z) const;
  TPoint2D ProjectScreen(float x, float y, float z) const;
  // The point on the bending cylinder; unchanged for Bend 0.
  void BendPoint(float& x, float& z) const;
  TSegVertex ProjectBent(float x, float y, float z) const;

  void UpdateLight();
  // Diffuse plus highlight of a face with the unit normal N, in [0, 1].
  float Shade(const TVec3& n) const;
  // Colour lit by Factor (alpha 255), unchanged for ShadeMode 2 or more.
  uint32_t ShadeColor(uint32_t colour, float factor) const;

  void BuildStraightSides();
  void BuildSlabs();
  void BuildBentSides();
  void BuildSides();
  void BuildFront();
  void BuildShadow();

  // Every face curve takes M; Bounds := the front and side faces' screen
  // bounds.
  void SetPlacement(const TAffineMatrix& m);
  TRect2D GetFaceBounds() const;
  TRect2D GetFullBounds() const;

  // The rotation that turns the logo's axis tip towards the document point
  // P (the rotate handle).
  bool PointToRotation(const TPoint2D& p, float& angleX, float& angleY) const;
  // The light direction whose handle lies at the document point P.
  bool PointToLightVector(const TPoint2D& p, TVec3& v) const;

  TRef<TCompoundGeo> Source;
  TRef<TCompoundGeo> Polylines;
  TGeoCurvePtr Welded;
  std::unique_ptr<T3DSpanList> Spans;
  std::vector<std::unique_ptr<TClipPoly>> FrontSlabs;
  std::vector<std::unique_ptr<TClipPoly>> SideSlabs;
  // The colour of each Polylines contour, indexed by its front slab tag.
  std::vector<uint32_t> SlabColours;
  float AngleTolerance = 0.034906585f;
  float Eye = 6;
  float Depth = 0.1f;
  float Bend = 0;
  float Perspective = 0.5f;
  float RotationX = 0;
  float RotationY = 0;
  TAffineMatrix Placement;
  TVec3 Light;
  TVec3 EffectiveLight;
  float LightMix = 1;
  float ShadowDistance = 0;
  // 0 no shadow, 1 on a wall behind the logo, 2 on a floor under it.
  int32_t ShadowMode = 1;
  // 0 light from the viewer, 1 fixed light, 2 light turning with the logo.
  int32_t LightMode = 0;
  uint8_t Rebuilt = 0;
  TRect2D Bounds;
  TRef<TCompoundGeo> FrontGeo;
  TRef<TCompoundGeo> ShadowGeo;
  TRef<TCompoundGeo> SideGeo;
  // 0 smooth, 1 two steps, 2 or more no shading.
  int32_t ShadeMode = 0;
  float Brightness = 1;
  uint32_t SideColour = 0xFF0080FF;

 private:
  void BuildBentFront();
  // Calls Fn(P, Q) for every edge of every Welded contour, from the last
  // point round to it again, with the contour's index.
  template <class Fn>
  void ForEachWeldedEdge(Fn&& fn) const;
  // A side face from the projected corners; null when it faces away.
  static T3DSegPtr VisibleFace(const TSegVertex& fs, const TSegVertex& fe, const TSegVertex& be,
                               const TSegVertex& bs);
  TSegVertex ShadowPoint(const TPoint2D& p, float z) const;
  // The document point P in the rotated space's screen plane, y up.
  TPoint2D ScreenPlanePoint(const TPoint2D& p) const;
};

}  // namespace zn
