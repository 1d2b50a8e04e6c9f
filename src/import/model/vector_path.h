#pragma once
// TVectorPath: a recorded vector path of figures made of lines and cubic
// Beziers, the form in which readers hand outlines to the intermediate
// model. It is both a path sink (readers and curves draw into it) and a path
// source (the converter reads it into a geometric curve). Arcs and ellipses
// are added as cubic Beziers of at most a quarter turn each.
#include <cstdint>
#include <vector>

#include "geometry/affine_matrix.h"
#include "geometry/curve/path_sink.h"

namespace zn {

class TVectorPath final : public IPathSink, public IPathSource {
 public:
  enum class TOpKind : uint8_t { Move, Line, Cubic, Close };
  struct TOp {
    TOpKind Kind = TOpKind::Move;
    TPoint2D P[3];  // Move, Line: P[0]; Cubic: controls P[0], P[1], end P[2]
  };

  void SetFillMode(TPathFillMode mode) override { fillMode_ = mode; }
  void MoveTo(const TPoint2D& p) override;
  void LineTo(const TPoint2D& p) override;
  void CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) override;
  void CloseFigure() override;
  // Joins P to the open figure by a line unless the figure ends there;
  // starts a figure at P when none is open.
  void ContinueTo(const TPoint2D& p);

  // A new figure through Points joined by lines; nothing for none.
  void AddPolyline(const std::vector<TPoint2D>& points, bool closed);
  // Part of the ellipse around Centre with the radii RX, RY, from the angle
  // Start through Sweep (radians, y pointing down: a positive sweep turns
  // clockwise on screen), as a new open figure. A sweep beyond a full turn
  // goes round once; a start that is not finite or a sweep that is not a
  // number adds nothing.
  void AddArc(const TPoint2D& centre, float rx, float ry, double start, double sweep);
  // The whole ellipse as a closed figure.
  void AddEllipse(const TPoint2D& centre, float rx, float ry);

  // Bounds of every point, control points included; the empty rectangle
  // (Left and Top 2147483648, Right and Bottom -2147483648) for no point.
  TRect2D GetPathBounds() const override;
  void ReadPath(IPathSink& sink) const override;

  // A copy with every point mapped by M (lines and Beziers map exactly).
  TVectorPath Transformed(const TAffineMatrix& m) const;

  TPathFillMode FillMode() const { return fillMode_; }
  const std::vector<TOp>& Ops() const { return ops_; }
  bool Empty() const { return ops_.empty(); }
  int32_t FigureCount() const;
  // Every point is finite and within kMaxImportCoordinate of the origin,
  // so that the curve code can square and cube it in single precision.
  bool IsSane() const;

 private:
  void AddArcPieces(const TPoint2D& centre, float rx, float ry, double start, double sweep);

  std::vector<TOp> ops_;
  TPathFillMode fillMode_ = TPathFillMode::Alternate;
  TPoint2D current_;
  bool open_ = false;  // a figure is started and not closed
};

// The largest coordinate an imported outline may hold.
inline constexpr float kMaxImportCoordinate = 1e12f;

// The rectangle that any union replaces.
inline constexpr TRect2D kEmptyImportRect{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};

}  // namespace zn
