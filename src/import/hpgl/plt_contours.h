#pragma once
// The pen track of a plotter file and its contours. TPltList follows the
// pen through the command blocks (plt_tokenizer.h) into one track of points
// in plotter units, flipped so that the drawing's top lies at y = 0 and y
// runs down; SplitContours cuts the track at every pen-up move. A contour
// is then cut at its corners (turns sharper than an angle) and each stretch
// between corners is smoothed and fitted with conic pieces (MakePieces).
#include <cstdint>
#include <string_view>
#include <vector>

#include "geometry/conic/qr_spline.h"
#include "geometry/vector2d.h"

namespace zn {

// The pen stays within this distance of the origin: a move beyond is dropped.
inline constexpr float kPltMaxCoordinate = 1e9f;

// Flags of a track point.
enum : uint8_t {
  kPltPenDown = 1,  // the move to this point draws
  kPltCorner = 2,
};

struct TPltPt {
  float X = 0;
  float Y = 0;
  uint8_t Flags = 0;
  TPoint2D Pt() const { return {X, Y}; }
};

class TPltContour {
 public:
  // Skips a point closer than 1e-3 to the last one when both have the same
  // pen-down flag.
  void AddPoint(const TPoint2D& p, bool penDown);
  void Append(const TPltPt& p) { points_.push_back(p); }
  // Every y becomes Bottom - y, Bottom the largest y of the points.
  void FlipY();
  // At least 3 points and the last within 1 of the first.
  bool IsClosed() const;
  // Ends and sharp turns (absolute turning angle above Angle) become
  // corners; a contour of one or two points is all corners.
  void MarkCorners(float angle);
  // The conic pieces of the contour: straight between two points, smoothed
  // (Smoothing) and reduced (Tolerance) along longer runs between corners.
  TQRSplineList MakePieces(float tolerance, float smoothing) const;
  // Box of all points; the empty import rectangle for none.
  TRect2D GetBounds() const;

  const std::vector<TPltPt>& Points() const { return points_; }
  int32_t Count() const { return static_cast<int32_t>(points_.size()); }

 private:
  std::vector<TPltPt> points_;
};

class TPltList {
 public:
  // Follows the pen through Text; false when no point was added.
  bool LoadFromText(std::string_view text);
  // One contour per pen-down run; contours of fewer than 2 points go.
  void SplitContours();
  void MarkCorners(float angle);
  TRect2D GetBounds() const;

  std::vector<TPltContour> Contours;
};

}  // namespace zn
