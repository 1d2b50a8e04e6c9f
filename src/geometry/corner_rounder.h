#pragma once
// Corner rounding for the outlines of parametric shapes (box, arrow, star).
// For each polygon corner the rounder finds where an arc of the requested
// radius touches both edges (the cut distance from the corner) and the conic
// weight that makes the arc circular. The shape then draws, for a corner with
// a positive cut, a conic from the cut point toward the previous point, with
// the corner as control point and SinFactor as weight, to the cut point
// toward the next point; a corner with cut 0 stays a plain point.
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

class TRoundPt {
 public:
  TRoundPt(const TPoint2D& pt, float radius) : Cut(radius), Radius(radius), Pt(pt) {}

  // Half the signed angle between the two edges; 0 at an open end.
  void CalcHalfAngle();
  // Distance from the corner to where a circle of Radius touches both edges;
  // Radius itself for an almost straight corner, 0 for a very sharp spike.
  void CalcCut();
  // sin |HalfAngle| for a cut corner with both neighbours, else 0.
  void CalcSinFactor();
  // The touching point on the edge toward Prev (toward Next); the corner
  // itself when there is no cut, no neighbour or the neighbour coincides.
  TPoint2D GetCutPointPrev() const;
  TPoint2D GetCutPointNext() const;

  float HalfAngle = 0;
  float SinFactor = 0;
  float Cut;
  float Radius;
  TPoint2D Pt;
  // Nil at the ends of an open polygon.
  TRoundPt* Next = nullptr;
  TRoundPt* Prev = nullptr;
};

class TCornerRounder {
 public:
  TCornerRounder() = default;
  TCornerRounder(const TCornerRounder&) = delete;
  TCornerRounder& operator=(const TCornerRounder&) = delete;

  // Appends a corner linked after the last one.
  void AddPoint(const TPoint2D& pt, float radius);
  // Links the last corner back to the first; nothing for an empty rounder.
  void Close();
  // Half angles, cuts (limited to half of each edge) and weights of every corner.
  void Calculate();
  int32_t GetCount() const { return static_cast<int32_t>(points_.size()); }
  TRoundPt& GetPoint(int32_t index) { return *points_.at(index); }
  const TRoundPt& GetPoint(int32_t index) const { return *points_.at(index); }
  TRoundPt* First() const { return first_; }
  TRoundPt* Last() const { return last_; }

  // Keeps the two arcs on the edge A-B from overlapping: each cut is at most
  // half the edge; both become 0 on an edge of no length (reported as no
  // reduction). True when a cut was reduced; false when A or B is nil.
  static bool LimitEdgeCuts(TRoundPt* a, TRoundPt* b);
  // LimitEdgeCuts on every corner and its successor; true when any cut shrank.
  bool LimitCuts();

  // Takes the radii as cut distances as they are, without the angle rule.
  bool FixedCut = false;

 private:
  TRoundPt* first_ = nullptr;
  TRoundPt* last_ = nullptr;
  std::vector<std::unique_ptr<TRoundPt>> points_;
};

}  // namespace zn
