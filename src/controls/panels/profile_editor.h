#pragma once
// TProfileEditModel: the five control points of an edge profile as the
// curve editors of the shading panel and the shading editor hold them, in
// pixels of a square editor (y grows downward), with the rules of dragging
// them: point 0 stays on the left edge, point 4 on the top edge, and points
// 3 and 4 never lie left of the point before them. Point 2 may pass point
// 1. PaintProfileEditor draws an editor in the look each window gives.
#include <QColor>
#include <QPointF>
#include <array>
#include <cstdint>
#include <optional>

#include "effects/raster/edge_profile.h"

class QPainter;

namespace zn {

inline constexpr int32_t kProfileEditorSize = 232;
// The published words of the packed profile.
inline constexpr int32_t kProfileWordAProp = 100146;
inline constexpr int32_t kProfileWordBProp = 100147;

struct TPackedProfile {
  int32_t A = 0;
  int32_t B = 0;
  friend bool operator==(const TPackedProfile&, const TPackedProfile&) = default;
};

class TProfileEditModel {
 public:
  explicit TProfileEditModel(int32_t side = kProfileEditorSize) : side_(side) {}
  int32_t Side() const { return side_; }
  // Pixels of the points of normalised Points (y upward).
  void SetProfile(const TEdgeProfilePoints& points);
  void SetPacked(const TPackedProfile& packed);
  TEdgeProfilePoints Normalised() const;
  TPackedProfile Packed() const;
  const std::array<QPointF, 5>& Points() const { return points_; }

  // The point within 8 pixels of (X, Y) nearest to it, or -1.
  int32_t PointAt(double x, double y) const;
  // A press: the point under it becomes the dragged one (-1 for none).
  void Press(double x, double y) { dragIndex_ = PointAt(x, y); }
  // Moves the dragged point to (X, Y) clamped to the editor; false when no
  // point is dragged.
  bool DragTo(double x, double y);
  // Ends a drag: the property of the word that holds the dragged point and
  // that word; nothing when no point was dragged.
  std::optional<std::pair<int32_t, int32_t>> Release();
  int32_t DragIndex() const { return dragIndex_; }
  void CancelDrag() { dragIndex_ = -1; }

 private:
  int32_t side_;
  std::array<QPointF, 5> points_{};
  int32_t dragIndex_ = -1;
};

// How an editor looks: its background, its grid of tenths, the polygon of
// the control points and the profile curve (points are black circles).
struct TProfileEditorLook {
  QColor Background = Qt::white;
  QColor Grid = Qt::lightGray;
  Qt::PenStyle GridStyle = Qt::DotLine;
  QColor Polygon = Qt::lightGray;
  QColor Curve = Qt::blue;
};

void PaintProfileEditor(QPainter& painter, const TProfileEditModel& model, const TProfileEditorLook& look);

}  // namespace zn
