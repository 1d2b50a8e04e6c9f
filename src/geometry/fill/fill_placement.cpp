#include "geometry/fill/fill_placement.h"

#include <algorithm>
#include <bit>

#include "foundation/general_utils.h"
#include "foundation/stream/checksum.h"
#include "geometry/fill/base_fill_style.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// A side that is zero counts as 1 when dividing by it.
float Divisor(float side) { return AlmostZero(side) ? 1.0f : side; }

constexpr TPoint2D kFillCentre{0.5f, 0.5f};

}  // namespace

uint32_t CalcMatrixHash(const TAffineMatrix& m) {
  uint32_t hash = kFnvOffsetBasis;
  for (float value : {m.DX, m.DY, m.M11, m.M12, m.M21, m.M22}) FnvAddInteger(hash, std::bit_cast<int32_t>(value));
  return hash;
}

TRect2D SquareRect(const TRect2D& r) {
  const float width = RectWidth(r);
  const float height = RectHeight(r);
  const float side = std::max(std::min(width, height), std::max(width, height) / 20.0f);
  return {r.Left, r.Top, r.Left + side, r.Top + side};
}

TTriPoints MapPointsToRect(const TRect2D& r, const TTriPoints& t) {
  const float width = RectWidth(r);
  const float height = RectHeight(r);
  const auto map = [&](const TPoint2D& p) { return TPoint2D{r.Left + p.X * width, r.Top + p.Y * height}; };
  return {map(t.P0), map(t.P1), map(t.P2)};
}

TTriPoints MapPointsFromRect(const TRect2D& r, const TTriPoints& t) {
  const float width = Divisor(RectWidth(r));
  const float height = Divisor(RectHeight(r));
  const auto map = [&](const TPoint2D& p) { return TPoint2D{(p.X - r.Left) / width, (p.Y - r.Top) / height}; };
  return {map(t.P0), map(t.P1), map(t.P2)};
}

TAffineMatrix MapFillMatrix(const TRect2D& fromRect, const TRect2D& toRect, const TAffineMatrix& fill,
                            const TAffineMatrix& fromMatrix, const TAffineMatrix& toMatrix, float angle) {
  const bool turned = !AlmostZero(angle);
  TTriPoints pts = FillMatrixToTriPoints(fill);
  if (turned) pts = TriPointsRotate(pts, kFillCentre, angle);
  pts = AffineTransformTriPoints(fromMatrix, MapPointsToRect(fromRect, pts));
  pts = MapPointsFromRect(toRect, AffineTransformTriPoints(AffineInvert(toMatrix), pts));
  if (turned) pts = TriPointsRotate(pts, kFillCentre, -angle);
  return TriPointsToFillMatrix(pts);
}

void MatchFillPlacement(IFilledObj* source, IFilledObj* target) {
  if (!source || !target) return;
  TFillPosInfo from, to;
  source->GetFillPosInfo(false, from);
  target->GetFillPosInfo(false, to);
  switch (GetFillKind(from.FillRef)) {
    case fkGradient:
      target->SetFillMatrix(
          MapFillMatrix(from.Bounds, to.Bounds, from.FillMatrix, from.ObjectMatrix, to.ObjectMatrix, 0), false);
      break;
    case fkTexture:
      target->SetFillMatrix(MapFillMatrix(from.TextureBounds, to.TextureBounds, from.FillMatrix, from.ObjectMatrix,
                                          to.ObjectMatrix, 0),
                            false);
      break;
    default:
      break;
  }
}

}  // namespace zn
