#include "text/object/text_wrap_utils.h"

#include <algorithm>
#include <numbers>

#include "document/shapes/geo_utils.h"
#include "document/shapes/text_wrap_source.h"
#include "drawing/zn_link.h"
#include "foundation/stream/checksum.h"

namespace zn {
namespace {

// Conics become straight pieces until each bends by less than 5 degrees.
constexpr float kWrapBendLimit = std::numbers::pi_v<float> / 36.0f;

// Calls Visit(link) for Root and its descendants, each before its children.
template <class Visit>
void WalkTree(TZnLink* link, Visit&& visit) {
  if (!link) return;
  visit(*link);
  for (int32_t i = 0; i < link->GetChildCount(); ++i) WalkTree(link->GetChildObj(i), visit);
}

struct TWrapInfo {
  TRect2D Bounds{};
  float Distance = 0;
  int32_t Key = 0;
  int32_t Mode = 0;
};

// The link's wrap source with its answers; null when it has none or does
// not wrap.
TRef<ITextWrapSource> WrapSourceOf(TZnLink& link, TWrapInfo& info) {
  TRef<ITextWrapSource> source = Supports<ITextWrapSource>(&link);
  if (!source || !source->GetWrapInfo(info.Bounds, info.Distance, info.Key, info.Mode)) return nullptr;
  return source;
}

TWrapPt ToFrame(const TWrapContext& context, float x, float y) {
  const TPoint2D p = AffineTransformPt(context.Inverse, {x, y});
  return {p.X, p.Y};
}

// Moves Part's runs into Shape; Part is spent.
void MoveInto(TWrapShape& shape, TWrapShape& part) { shape.AddSegments(part.Segments()); }

void AddOutlineObstacle(TWrapShape& shape, const TCompoundGeo& welded, int32_t mode, float distance,
                        const TWrapContext& context) {
  const bool keepOutline = mode != wmOutlineWelded && mode != wmOutlineRight;
  const TGeoCurvePtr contour = MakeContourCurve(&welded, keepOutline, true, distance);
  if (!contour) return;
  const TGeoCurvePtr poly = contour->MakePolylineCopy(nullptr, kWrapBendLimit);
  if (!poly) return;

  auto part = MakeRef<TWrapShape>();
  part->BeginBuild();
  for (int32_t c = 0; c < poly->GetContourCount(); ++c) {
    const TGeoContour& contourRef = *poly->GetContour(c);
    if (contourRef.LastIndex < contourRef.FirstIndex) continue;
    // The last point first, so that the closing edge is part of the runs.
    const TPoint2D last = poly->GetWorldPoint(contourRef.LastIndex);
    part->AddPoint(ToFrame(context, last.X, last.Y));
    for (int32_t k = contourRef.FirstIndex; k <= contourRef.LastIndex; ++k) {
      const TPoint2D p = poly->GetWorldPoint(k);
      part->AddPoint(ToFrame(context, p.X, p.Y));
    }
    part->CloseContour();
  }
  part->EndBuild(true);

  switch (mode) {
    case wmOutlineLeft:
      // Only the upward runs stay: the area from them to the right edge is blocked.
      part->KeepDirection(-1);
      break;
    case wmOutlineRight: {
      // Only the downward runs stay, closed by an upward edge just left of
      // the frame: the area from the left edge to them is blocked.
      part->KeepDirection(+1);
      const TRect2D b = part->Bounds();
      part->AddLine({-1.0f, b.Bottom}, {-1.0f, b.Top});
      break;
    }
    case wmInside: {
      // A downward edge left of the text over its height blocks everything
      // right of it, except where the outline brings the winding back to 0.
      const TRect2D& r = context.TextRect;
      part->AddLine(ToFrame(context, r.Left - 1, r.Top + 1), ToFrame(context, r.Left - 1, r.Bottom - 1));
      break;
    }
    default:
      break;
  }
  MoveInto(shape, *part);
}

void AddBoxObstacle(TWrapShape& shape, const TCompoundGeo& welded, int32_t mode, float distance,
                    const TWrapContext& context) {
  TRect2D r = welded.GetBounds();
  if (!RectIsValid(r)) return;
  r = RectInflate(r, distance);
  const float fullLeft = std::min(context.TextRect.Left - 1, r.Left);
  const float fullRight = std::max(context.TextRect.Right + 1, r.Right);
  if (mode == wmBoxLeft || mode == wmBoxAboveBelow) r.Right = fullRight;
  if (mode == wmBoxRight || mode == wmBoxAboveBelow) r.Left = fullLeft;

  auto part = MakeRef<TWrapShape>();
  part->BeginBuild();
  for (const TPoint2D& p : {TPoint2D{r.Left, r.Top}, TPoint2D{r.Right, r.Top}, TPoint2D{r.Right, r.Bottom},
                            TPoint2D{r.Left, r.Bottom}, TPoint2D{r.Left, r.Top}})
    part->AddPoint(ToFrame(context, p.X, p.Y));
  part->CloseContour();
  part->EndBuild(true);
  MoveInto(shape, *part);
}

}  // namespace

void AddWrapObstacle(TWrapShape& shape, ITextWrapSource& obj, int32_t mode, float distance,
                     const TWrapContext& context) {
  if (mode < wmOutline || mode > wmInside) return;
  const TRef<TCompoundGeo> outline = obj.GetWrapOutline();
  if (!outline) return;
  const TRef<TCompoundGeo> welded = WeldCompoundGeo(outline.get());
  if (!welded || welded->GetCount() == 0) return;
  distance = std::max(distance, kMinWrapDistance);
  if (mode >= wmBoxLeft && mode <= wmBoxAboveBelow)
    AddBoxObstacle(shape, *welded, mode, distance, context);
  else
    AddOutlineObstacle(shape, *welded, mode, distance, context);
}

TRef<TWrapShape> BuildWrapShape(TZnLink* root, const TRect2D& textRect, const TAffineMatrix& matrix) {
  auto shape = MakeRef<TWrapShape>();
  const TWrapContext context{textRect, matrix, AffineInvert(matrix)};
  WalkTree(root, [&](TZnLink& link) {
    TWrapInfo info;
    const TRef<ITextWrapSource> source = WrapSourceOf(link, info);
    // The object's own bounds must meet the text; its distance does not count here.
    if (source && info.Mode > 0 && RectsOverlap(info.Bounds, textRect, 0))
      AddWrapObstacle(*shape, *source, info.Mode, info.Distance, context);
  });
  shape->Sort();
  return shape;
}

uint32_t WrapChecksum(TZnLink* root, const TRect2D& textRect) {
  uint32_t crc;
  CrcInit(crc);
  WalkTree(root, [&](TZnLink& link) {
    TWrapInfo info;
    if (!WrapSourceOf(link, info) || !RectIsValid(info.Bounds)) return;
    if (info.Mode > 0 && RectsOverlap(RectInflate(info.Bounds, info.Distance), textRect, 0))
      CrcAddInteger(info.Key, crc);
  });
  return crc;
}

}  // namespace zn
