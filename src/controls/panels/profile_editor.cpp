#include "controls/panels/profile_editor.h"

#include <algorithm>

#include "effects/raster/light_dir.h"

namespace zn {
namespace {

constexpr double kSide = kProfileEditorSize;
constexpr double kHitDistance2 = 64;

}  // namespace

void TProfileEditModel::SetProfile(const TEdgeProfilePoints& points) {
  for (size_t i = 0; i < points.size(); ++i) points_[i] = QPointF(points[i].X * kSide, (1 - points[i].Y) * kSide);
}

void TProfileEditModel::SetPacked(const TPackedProfile& packed) { SetProfile(UnpackEdgeProfile(packed.A, packed.B)); }

TEdgeProfilePoints TProfileEditModel::Normalised() const {
  TEdgeProfilePoints result{};
  for (size_t i = 0; i < points_.size(); ++i)
    result[i] = TPoint2D{float(points_[i].x() / kSide), float(1 - points_[i].y() / kSide)};
  return result;
}

TPackedProfile TProfileEditModel::Packed() const {
  TPackedProfile packed;
  PackEdgeProfile(Normalised(), packed.A, packed.B);
  return packed;
}

int32_t TProfileEditModel::PointAt(double x, double y) const {
  int32_t best = -1;
  double bestDistance = kHitDistance2;
  for (int32_t i = 0; i < int32_t(points_.size()); ++i) {
    const double dx = points_[size_t(i)].x() - x;
    const double dy = points_[size_t(i)].y() - y;
    if (dx * dx + dy * dy < bestDistance) {
      bestDistance = dx * dx + dy * dy;
      best = i;
    }
  }
  return best;
}

bool TProfileEditModel::DragTo(double x, double y) {
  if (dragIndex_ < 0) return false;
  QPointF& p = points_[size_t(dragIndex_)];
  p = QPointF(std::clamp(x, 0.0, kSide), std::clamp(y, 0.0, kSide));
  points_[0].setX(0);
  points_[4].setY(0);
  for (size_t i = 3; i < points_.size(); ++i) points_[i].setX(std::max(points_[i].x(), points_[i - 1].x()));
  return true;
}

std::optional<std::pair<int32_t, int32_t>> TProfileEditModel::Release() {
  const int32_t index = dragIndex_;
  dragIndex_ = -1;
  if (index < 0) return std::nullopt;
  const TPackedProfile packed = Packed();
  if (index == 1 || index == 2) return std::make_pair(kProfileWordAProp, packed.A);
  return std::make_pair(kProfileWordBProp, packed.B);
}

}  // namespace zn
