/*
 * Keeps the control points of an edge profile in editor pixels, converts them to and from
 * normalised and packed form, and paints them. A drag runs as Press, then DragTo for each move,
 * then Release, with the dragged index as the state between the calls.
 */
#include "controls/panels/profile_editor.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "effects/raster/light_dir.h"

namespace zn {
namespace {

// In squared pixels, so the reach is 8 pixels; a distance of exactly 8 no longer hits.
constexpr double kHitDistance2 = 64;
constexpr int kGridSteps = 10;

}  // namespace

// The y axis flips here: with a side of 232, the normalised point (0.5, 0.75) lands on pixel (116,
// 58).
void TProfileEditModel::SetProfile(const TEdgeProfilePoints& points) {
  const double side = side_;
  for (size_t i = 0; i < points.size(); ++i) points_[i] = QPointF(points[i].X * side, (1 - points[i].Y) * side);
}

void TProfileEditModel::SetPacked(const TPackedProfile& packed) { SetProfile(UnpackEdgeProfile(packed.A, packed.B)); }

TEdgeProfilePoints TProfileEditModel::Normalised() const {
  TEdgeProfilePoints result{};
  const double side = side_;
  for (size_t i = 0; i < points_.size(); ++i)
    result[i] = TPoint2D{float(points_[i].x() / side), float(1 - points_[i].y() / side)};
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
    // Strictly less, so of two points equally far away the lower index wins.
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
  p = QPointF(std::clamp(x, 0.0, double(side_)), std::clamp(y, 0.0, double(side_)));
  points_[0].setX(0);
  points_[4].setY(0);
  // Runs from left to right, so a push carries on: with points 3 and 4 at x = 150 and 180,
  // dragging point 2 to 200 moves both to 200.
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

void PaintProfileEditor(QPainter& painter, const TProfileEditModel& model, const TProfileEditorLook& look) {
  const int side = model.Side();
  painter.fillRect(0, 0, side, side, look.Background);
  painter.setPen(QPen(look.Grid, 0, look.GridStyle));
  for (int i = 1; i < kGridSteps; ++i) {
    painter.drawLine(i * side / kGridSteps, 0, i * side / kGridSteps, side);
    painter.drawLine(0, i * side / kGridSteps, side, i * side / kGridSteps);
  }
  const auto& p = model.Points();
  painter.setPen(look.Polygon);
  painter.drawPolyline(p.data(), int(p.size()));
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  for (const QPointF& point : p) painter.drawEllipse(point, 4, 4);
  // The two quadratic pieces, sampled once per pixel of width.
  QPainterPath curve(p[0]);
  // Piece 0 runs over points 0 to 2 and piece 1 over points 2 to 4; they share point 2, so the
  // curve has no gap.
  for (int piece = 0; piece < 2; ++piece) {
    const QPointF &a = p[size_t(2 * piece)], &c = p[size_t(2 * piece + 1)], &b = p[size_t(2 * piece + 2)];
    for (int k = 0; k <= side; ++k) {
      const double t = double(k) / side;
      curve.lineTo(a * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + b * (t * t));
    }
  }
  painter.setPen(look.Curve);
  painter.drawPath(curve);
}

}  // namespace zn
