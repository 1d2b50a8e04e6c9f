#include "text/gmf_path.h"

#include <QBrush>
#include <QPainterPath>
#include <QPainterPathStroker>

#include "drawing/qt_bridge.h"
#include "foundation/general_utils.h"
#include "geometry/curve/geo_contour.h"

namespace zn {
namespace {

// Em coordinates are small numbers; the fill test runs on a path scaled up
// so that the rasterising precision of the path code does not matter.
constexpr double kInsideTestScale = 1000.0;

QPainterPath ScaledCopy(const QPainterPath& path, double s) { return QTransform::fromScale(s, s).map(path); }

}  // namespace

TGMFPath::TGMFPath() : Bounds(kEmptyCurveBounds) {}

TGMFPath::~TGMFPath() = default;

void TGMFPath::SetPath(std::unique_ptr<QPainterPath> path) {
  if (path.get() == path_.get()) {
    path.release();  // already ours
    return;
  }
  path_ = std::move(path);
}

void TGMFPath::SetOwnBrush(std::unique_ptr<QBrush> brush) {
  if (brush.get() == ownBrush_.get()) {
    brush.release();
    return;
  }
  ownBrush_ = std::move(brush);
}

void TGMFPath::SetTextureBrush(std::unique_ptr<QBrush> brush) {
  if (brush.get() == textureBrush_.get()) {
    brush.release();
    return;
  }
  textureBrush_ = std::move(brush);
  textureBitmap_.reset();
}

void TGMFPath::SetTexture(std::unique_ptr<TBitmap32> bitmap, float offsetX, float offsetY, float scaleX,
                          float scaleY) {
  SetTextureBrush(nullptr);
  if (!bitmap) return;
  // The brush keeps its own copy of the pixels (as a texture brush made from
  // a wrapper does); the layer keeps the bitmap for whoever reads it back.
  auto brush = std::make_unique<QBrush>(WrapBitmap(*bitmap).copy());
  brush->setTransform(QTransform::fromScale(scaleX, scaleY) * QTransform::fromTranslate(offsetX, offsetY));
  textureBrush_ = std::move(brush);
  textureBitmap_ = std::move(bitmap);
}

bool TGMFPath::HitOutline(const TPoint2D& point, float tolerance) const {
  if (Kind == kImageLayer || !path_ || AlmostZero(tolerance)) return false;
  // Scaled by 1 / Tolerance, the band of width Tolerance becomes a stroke of
  // width 1, which keeps the stroker in comfortable number ranges.
  const double s = 1.0 / tolerance;
  QPainterPathStroker stroker;
  stroker.setWidth(1.0);
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setJoinStyle(Qt::MiterJoin);
  const QPainterPath band = stroker.createStroke(ScaledCopy(*path_, s));
  return band.contains(QPointF(point.X * s, point.Y * s));
}

bool TGMFPath::HitInside(const TPoint2D& point) const {
  if (Kind == kImageLayer || !path_) return false;
  return ScaledCopy(*path_, kInsideTestScale)
      .contains(QPointF(point.X * kInsideTestScale, point.Y * kInsideTestScale));
}

void TGMFPathList::Add(TRef<TGMFPath> path) {
  if (path) paths_.push_back(std::move(path));
}

TGMFPath* TGMFPathList::GetPath(int32_t index) const {
  return index >= 0 && index < GetCount() ? paths_[index].get() : nullptr;
}

bool TGMFPathList::HitOutline(const TPoint2D& point, float tolerance) const {
  for (const auto& p : paths_)
    if (p->HitOutline(point, tolerance)) return true;
  return false;
}

bool TGMFPathList::HitInside(const TPoint2D& point) const {
  for (const auto& p : paths_)
    if (p->HitInside(point)) return true;
  return false;
}

std::unique_ptr<QPainterPath> TGMFPathList::GetTransformedPath(const IMatrix* matrix) const {
  if (!matrix) return nullptr;
  for (const auto& p : paths_)
    if (p->Kind == kOutlineLayer && p->Path())
      return std::make_unique<QPainterPath>(ToQTransform(*matrix).map(*p->Path()));
  return nullptr;
}

}  // namespace zn
