#pragma once
// The point-based cut contour and cut job the engraving tool paths use: a
// point flagged as a control point (Flags and 7 = 1) shapes the quadratic
// piece between its neighbours, the others lie on the path.
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

struct TCutPt {
  float X = 0;
  float Y = 0;
  int32_t Flags = 0;
};

class TCutContour {
 public:
  // A point closer than sqrt(0.1) to the last one is merged into it, and the
  // last point can then no longer be a control point.
  void AddPoint(TPoint2D P, int32_t Flags);
  const std::vector<TCutPt>& Points() const { return FPoints; }
  TRect2D GetBounds() const;
  bool IsOpen() const;

 private:
  std::vector<TCutPt> FPoints;
  mutable bool FBoundsValid = false;
  mutable TRect2D FBounds;
};

class TCutJob {
 public:
  void AddContour(std::unique_ptr<TCutContour> Contour);
  int32_t GetContourCount() const { return static_cast<int32_t>(FContours.size()); }
  const TCutContour* GetContour(int32_t Index) const;
  TRect2D GetBounds() const;

 private:
  std::vector<std::unique_ptr<TCutContour>> FContours;
  mutable bool FBoundsValid = false;
  mutable TRect2D FBounds;
};

}  // namespace zn
