/*
 * Builds polygon, star and chaos star with one loop that places inner and outer corners in turn on
 * the unit circle, then rounds them and sets the placement as the curve's matrix. The mode only
 * changes how far out the corners lie. Drags write to the edit block and read the committed one,
 * while Transform changes the committed block directly and drops the built curve.
 */
#include "document/parametric/geo_star.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/parametric/shape_drags.h"
#include "document/parametric/shape_hints.h"
#include "document/parametric/shape_icons.h"
#include "document/parametric/shape_maker.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

using StarParams = TGeoParamStar;
constexpr float kStarHandlePixels = 12;
constexpr int32_t kModePolygon = 0, kModeStar = 1, kModeChaos = 2;
// The most points a stored block builds: a damaged count must not ask for
// billions of corners.
constexpr int32_t kMaxPoints = 4096;
// The chaos amount moves outer points in by at most this share of the
// distance between the inner and the outer radius.
constexpr double kChaosReach = 0.7;
constexpr float kMinDraggedRatio = 0.1f;
constexpr float kNoLength = 0.000001f;

// Slots 2 and 3 are the two radii; their combined length gives one size for uneven scales too.
// Radii 3 and 4 give 5, and doubling both gives 10.
float RadiusScale(const StarParams& p) { return std::hypot(p.GetFloat(2), p.GetFloat(3)); }

}  // namespace

int32_t TGeoStar::GetShapeKind() const {
  const int32_t mode = Params->GetInt(StarParams::kMode);
  return mode >= kModePolygon && mode <= kModeChaos ? 30 + 10 * mode : 0;
}

int32_t TGeoStar::GetIconIndex() const {
  const TShapeIcons& icons = ShapeIcons();
  // A positive chaos amount settles the icon before the mode is looked at.
  if (Params->GetFloat(StarParams::kChaosAmount) > 0) return icons.Chaos;
  switch (Params->GetInt(StarParams::kMode)) {
    case kModePolygon:
      return Params->GetInt(StarParams::kPoints) == 3 ? icons.Triangle : icons.Polygon;
    case kModeStar:
      return icons.Star;
    case kModeChaos:
      return icons.Chaos;
    default:
      return 0;
  }
}

void TGeoStar::Transform(const IMatrix& m, bool plain) {
  // This must be measured before TransformPlacement overwrites the radii.
  const float before = RadiusScale(*Params);
  TransformPlacement(*Params, ViewAffine(m));
  const float after = RadiusScale(*Params);
  // Corner radii are relative to the unit circle, so they shrink as the star grows: when both
  // radii double, 0.2 becomes 0.1. A star scaled to almost nothing keeps its relative corners,
  // which avoids a division by zero.
  if (!plain && !Params->GetBool(StarParams::kScaleCorners) && !AlmostZero(after)) {
    for (int32_t slot : {StarParams::kOuterCornerRadius, StarParams::kInnerCornerRadius})
      Params->SetFloat(slot, Params->GetFloat(slot) * before / after);
  }
  FreeGeometry();
}

TGeoCurvePtr TGeoStar::MakeCurve(const StarParams& p) {
  TAffineMatrix placement;
  p.GetPlacement(placement);
  TCornerRounder rounder;
  rounder.FixedCut = true;
  // The generator starts from the stored seed at each build, so redrawing or moving a chaos star
  // does not reshuffle its points.
  TLcgRandom random(static_cast<uint32_t>(p.GetInt(StarParams::kChaosSeed)));
  const int32_t mode = p.GetInt(StarParams::kMode);
  // Each point of the star takes two corners, an inner and an outer one.
  const int32_t m = 2 * std::clamp(p.GetInt(StarParams::kPoints), 1, kMaxPoints);
  // The angle between neighbouring corners. A triangle has 6 corners 60 degrees apart, and cos 60
  // = 0.5 puts its inner corners at the middle of the edges.
  const double b = 2 * std::numbers::pi / m;
  // A polygon's inner points lie on the straight edges between its outer
  // points.
  const double inner = mode != kModePolygon ? p.GetFloat(StarParams::kInnerRatio) : std::cos(b);
  // With amount 1 and an inner ratio of 0.5 the reach is 0.35; outside chaos mode it is 0 and the
  // outer points stay on the circle.
  const double reach = mode == kModeChaos ? p.GetFloat(StarParams::kChaosAmount) * (1 - inner) * kChaosReach : 0;
  const float innerCorner = p.GetFloat(StarParams::kInnerCornerRadius), outerCorner = p.GetFloat(StarParams::kOuterCornerRadius);
  for (int32_t e = 0; e < m; ++e) {
    // Corner 0 is an inner one, so in the star modes the contour starts at (0, inner ratio), where
    // handles 0 and 3 sit.
    const bool isInner = e % 2 == 0;
    // Every outer point draws a value, whatever the mode.
    const double g = isInner ? inner : 1 - reach * random.Fraction();
    // Sine for X and cosine for Y measure the angle from the Y axis.
    const TPoint2D pt{static_cast<float>(g * std::sin(b * e)), static_cast<float>(g * std::cos(b * e))};
    rounder.AddPoint(pt, isInner ? innerCorner : outerCorner);
  }
  rounder.Close();
  rounder.Calculate();
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  TGeoShapeMaker::AddRoundedCorners(*curve, rounder);
  curve->EndContour(true);
  curve->EndUpdate();
  curve->SetMatrix(placement);
  return curve;
}

bool TGeoStar::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const float c = static_cast<const StarParams&>(block).GetFloat(StarParams::kInnerRatio);
  switch (index) {
    case 0:
      info = {{0, c}, THandleMark::Square, 0, ""};
      break;
    case 3:
      info = {{0, c}, THandleMark::Square, 2, "Inner Border "};
      break;
    default:
      return UnitCircleHandle(index, info);
  }
  return true;
}

// A polygon takes its inner corners from the angle and ignores the stored ratio, so its ratio
// handle gets no mark.
bool TGeoStar::DrawsHandleMark(int32_t index, const TGeoParamObj& block) const {
  if (index == 3) return static_cast<const StarParams&>(block).GetInt(StarParams::kMode) >= kModeStar;
  return index == 2;
}

int32_t TGeoStar::FindHandle(const TPoint2D& p, int32_t modeID, float scale) const {
  return NearestHandle(p, modeID, scale, kStarHandlePixels, {3, 2, 1});
}

std::string TGeoStar::GetHandleHint(int32_t index, const TWorkSpace& units) const {
  if (index == 3) return PercentHint("Inner Border", Params->GetFloat(StarParams::kInnerRatio));
  return PlacedHandleHint(index, *Params, units);
}

void TGeoStar::DragLocal(int32_t index, const TPoint2D& local, const TMouseData& /*mouse*/) {
  StarParams& edit = *EditBlock();
  if (index == 3) {
    // Only the local Y counts, as the handle lies on that axis: 0.05 stores 0.1 and 1.4 stores 1.
    edit.SetFloat(StarParams::kInnerRatio, std::clamp(local.Y, kMinDraggedRatio, 1.0f));
  } else if (index == 2) {
    // The star becomes regular and turns with the pointer.
    const TPoint2D v = DraggedFromOrigin(*Params, GetHandlePoint(2), *EditState);
    const float length = VecLength(v);
    // Dragged onto the centre, the star takes radius 1 instead of collapsing to a size of zero.
    const float r = length <= kNoLength ? 1 : length;
    edit.SetFloat(0, std::atan2(v.Y, v.X));
    edit.SetFloat(2, r);
    edit.SetFloat(3, r);
  }
}

void TGeoStar::DragCreate(const TMouseData& /*mouse*/) { DragCreateRadial(*EditBlock(), *EditState); }

}  // namespace zn
