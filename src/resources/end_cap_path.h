#pragma once
// The outline of a line-end cap as the end-cap list stores it: points with
// one type byte each, in the point-type convention of classic 2-D graphics
// paths. The low three bits give the kind of point: 0 starts a figure, 1
// draws a line to it, 3 is one of three points of a cubic Bezier; the flag
// 0x80 closes the figure after the point and 0x20 marks it (ignored here).
// The path fills with the winding rule.
#include <cstdint>
#include <vector>

#include "geometry/curve/path_sink.h"
#include "geometry/vector2d.h"

class QPainterPath;

namespace zn {

inline constexpr uint8_t kPathPointStart = 0;
inline constexpr uint8_t kPathPointLine = 1;
inline constexpr uint8_t kPathPointBezier = 3;
inline constexpr uint8_t kPathPointKindMask = 7;
inline constexpr uint8_t kPathPointMarker = 0x20;
inline constexpr uint8_t kPathPointClose = 0x80;

class TCapPath final : public IPathSource {
 public:
  // One type per point; a longer list is cut to the shorter one.
  TCapPath(std::vector<uint8_t> types, std::vector<TPoint2D> points);

  const std::vector<uint8_t>& Types() const { return types_; }
  const std::vector<TPoint2D>& Points() const { return points_; }

  // Tight bounds of the outline (curves included); an empty rectangle at
  // the origin for a path without points.
  TRect2D GetPathBounds() const override { return bounds_; }
  // A point of a kind other than 0 and 3, or a Bezier point without the two
  // that complete it, is taken as a line point; a figure's first point
  // starts it whatever its kind.
  void ReadPath(IPathSink& sink) const override;
  QPainterPath ToPainterPath() const;

 private:
  std::vector<uint8_t> types_;
  std::vector<TPoint2D> points_;
  TRect2D bounds_;
};

}  // namespace zn
