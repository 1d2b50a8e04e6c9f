// The welder front end's offsets: every contour of a curve at a distance,
// and the outline of a whole group at a distance.
#include <algorithm>
#include <cmath>

#include "curves/weld/curve_welder.h"
#include "curves/weld/geo_welder.h"
#include "curves/weld/segment_pool.h"

namespace zn::weld {
namespace {

// An offset is accurate to at least this share of its distance.
constexpr float kDistanceShare = 400.0f;

}  // namespace

TGeoCurvePtr TGeoWelder::OffsetCurve(const TGeoCurve* curve, uint8_t joinStyle, float distance, float tolerance) {
  const TSegmentPool::TScope pool;
  // The box takes in how far an outward offset reaches, so that the result
  // keeps to whole work units too.
  const std::unique_ptr<TCurveList> list = PreparedList(curve, distance);
  return list ? OffsetContours(*list, *curve, joinStyle, distance, tolerance) : nullptr;
}

TGeoCurvePtr TGeoWelder::OffsetContours(const TCurveList& list, const TGeoCurve& source, uint8_t joinStyle,
                                        float distance, float tolerance) const {
  const float tol = std::max(std::fabs(distance) / kDistanceShare, tolerance);
  TCurveWelder welder = CleanupWelder();
  welder.JoinStyle = joinStyle;
  const auto scale = static_cast<float>(Scale);
  TCurveList loops;
  for (const auto& contour : list.Contours) {
    const std::unique_ptr<TCurveList> offset =
        welder.OffsetContour(contour.get(), source.DoubledBack, distance * scale, tol * scale);
    if (!offset) continue;
    offset->BuildContours();
    AppendLoops(loops, offset.get());
  }
  // The offsets of separate contours are not welded with one another.
  loops.BuildContours();
  loops.NumberSegments();
  const TGeoCurvePtr outline = ListToCurve(&loops, 0);
  return outline ? CopyResult(*outline, source.Color) : nullptr;
}

TGeoCurvePtr TGeoWelder::OffsetFilled(const TGeoCurve* member, uint8_t joinStyle, float distance, float tolerance) {
  const TSegmentPool::TScope pool;
  if (!member || !FitToCurve(*member, distance)) return nullptr;
  std::unique_ptr<TCurveList> list = CurveToList(*member, false);
  // Outlines traced forward and back enclose nothing and are offset as
  // they run; every other member is filled even-odd whatever the direction
  // of its contours, as the weld counts it, so its own crossings are
  // resolved first: outer contours then grow and holes shrink.
  if (!member->DoubledBack) NormalizeList(list);
  if (!list) return nullptr;
  TCurveWelder::Prepare(list.get());
  return OffsetContours(*list, *member, joinStyle, distance, tolerance);
}

TGeoCurvePtr TGeoWelder::OffsetGroup(const TCompoundGeo* group, uint8_t joinStyle, float distance, float tolerance) {
  const TSegmentPool::TScope pool;
  if (!group || group->GetCount() == 0) return nullptr;
  // The box is fitted afresh around all that the outline may reach.
  const TRect2D previousBox = WorkBox;
  const double previousScale = Scale;
  Scale = 1.0;
  if (!FitTo(Grown(group->GetBounds(), distance))) {
    WorkBox = previousBox;
    Scale = previousScale;
    return nullptr;
  }
  TGeoCurvePtr result;
  if (std::fabs(distance) < tolerance) {
    result = WeldGroup(group, 0);
  } else {
    TRef<TCompoundGeo> outlines = TCompoundGeo::Create();
    for (int32_t i = 0; i < group->GetCount(); ++i) {
      const TGeoCurvePtr offset = OffsetFilled(group->GetCurve(i), joinStyle, distance, tolerance);
      outlines->Add(UntangleAndWeld(offset.get()));
    }
    result = WeldGroup(outlines.get(), 0);
  }
  if (result) result->Color = group->GetCurve(0)->Color;
  return result;
}

}  // namespace zn::weld
