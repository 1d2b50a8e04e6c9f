// TGeoContour: output into paths and canvases, the per-contour work of the
// curve's conversions, dashes, and forward-and-back outlines.
#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "geometry/conic/conic_flatten.h"
#include "geometry/conic/conic_utils.h"
#include "geometry/curve/geo_contour.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/curve/path_sink.h"

namespace zn {
namespace {

struct TConicPiece {
  TPoint2D P0, P1, P2;
  float W;
};

void SplitHalf(const TConicPiece& c, TConicPiece& a, TConicPiece& b) {
  ConicSplitHalf(c.P0, c.P1, c.P2, c.W, a.P0, a.P1, a.P2, b.P0, b.P1, b.P2, a.W, b.W);
}

TConicPiece PieceOf(const TContourSegment& seg) { return {seg.P0, seg.P1, seg.P2, seg.W}; }

// Map's elements, or null for no map.
const TAffineMatrix* MapMatrix(const IMatrix* map, TAffineMatrix& storage) {
  if (!map) return nullptr;
  storage = IMatrixToAffine(*map);
  return &storage;
}

// A closing line whose ends coincide adds nothing to copies.
bool IsEmptyClosingLine(const TContourSegment& seg) { return seg.IsClosingLine && seg.P0 == seg.P2; }

}  // namespace

// ---- Paths and canvases --------------------------------------------------------------

void TGeoContour::AddPathFigure(IPathSink& path, bool closeFigure, float flatness, const TRect2D* clip,
                                const IMatrix* map) const {
  if (LastIndex <= FirstIndex) return;
  const TAffineMatrix m = map ? AffineConcat(WorldMatrix(), IMatrixToAffine(*map)) : WorldMatrix();
  bool started = false;
  TPoint2D current;
  // The closing line is left to CloseFigure.
  ForEachSegment(&m, true, [&](const TContourSegment& seg) {
    if (seg.IsClosingLine) return;
    if (!started) {
      path.MoveTo(seg.P0);
      started = true;
    } else if (!(seg.P0 == current)) {
      path.LineTo(seg.P0);
    }
    current = seg.P2;
    if (!seg.IsConic || (clip && !RectsOverlap(ConicHullBounds(seg.P0, seg.P1, seg.P2), *clip, 0))) {
      path.LineTo(seg.P2);
      return;
    }
    FlattenConic(seg.P0, seg.P1, seg.P2, seg.W, flatness, [&path](const TCubicBezier& b) { path.CubicTo(b.P1, b.P2, b.P3); });
  });
  if (started && closeFigure) path.CloseFigure();
}

void TGeoContour::AddToGPPath(IPathSink& path, bool closeFigure, float flatness, const IMatrix* map) const {
  AddPathFigure(path, closeFigure, flatness, nullptr, map);
}

void TGeoContour::AddToGPPathClipped(IPathSink& path, bool closeFigure, float flatness, const TRect2D& clip,
                                     const IMatrix* map) const {
  AddPathFigure(path, closeFigure, flatness, &clip, map);
}

void TGeoContour::Draw(IPathSink& canvas, const TRect2D& clip, const IMatrix* map) const {
  // Squared deviation of a drawn cubic from its conic, in device pixels.
  constexpr float kCanvasFlatness = 0.25f;
  const TAffineMatrix m = map ? AffineConcat(WorldMatrix(), IMatrixToAffine(*map)) : WorldMatrix();
  auto rounded = [](const TPoint2D& p) { return PointToPoint2D(RoundPoint2D(p)); };
  bool penValid = false;
  TPoint2D pen;
  auto moveTo = [&](const TPoint2D& p) {
    if (!penValid || !(pen == p)) canvas.MoveTo(p);
  };
  ForEachSegment(&m, true, [&](const TContourSegment& seg) {
    if (!seg.IsConic) {
      moveTo(rounded(seg.P0));
      pen = rounded(seg.P2);
      canvas.LineTo(pen);
      penValid = true;
      return;
    }
    if (!RectsOverlap(ConicHullBounds(seg.P0, seg.P1, seg.P2), clip, 0)) {
      penValid = false;
      return;
    }
    FlattenConic(seg.P0, seg.P1, seg.P2, seg.W, kCanvasFlatness, [&](const TCubicBezier& b) {
      moveTo(rounded(b.P0));
      pen = rounded(b.P3);
      canvas.CubicTo(rounded(b.P1), rounded(b.P2), pen);
      penValid = true;
    });
  });
}

// ---- Conversions -----------------------------------------------------------------------

namespace {

void AddQuadraticConic(TGeoCurve& target, const TConicPiece& c, float tol, int32_t depth = 0) {
  if (c.W <= 0.01f || PtDistSqr(c.P0, c.P1) < 1e-6f || PtDistSqr(c.P1, c.P2) < 1e-6f) {
    target.AddPoint(c.P0);
    target.AddPoint(c.P2);
    return;
  }
  const bool departs =
      PtDistSqr(ConicMidPoint(c.P0, c.P1, c.P2, c.W), QuadBezierPoint(c.P0, c.P1, c.P2, 0.5f)) > tol * tol;
  if (AlmostEqual(c.W, 1) || !departs || depth >= kMaxConicHalvings) {
    target.AddConic(c.P0, c.P1, c.P2, 1);
    return;
  }
  if (c.W >= 1) {
    // Hyperbolic arcs bend most near their middle: thirds converge faster.
    constexpr float kThirds[4] = {0, 1.0f / 3, 2.0f / 3, 1};
    for (int i = 0; i < 3; ++i) {
      TConicPiece piece;
      ConicSubSegment(c.P0, c.P1, c.P2, kThirds[i], kThirds[i + 1], c.W, piece.P0, piece.P1, piece.P2, piece.W);
      // A cut into three counts as two halvings.
      AddQuadraticConic(target, piece, tol, depth + 2);
    }
    return;
  }
  TConicPiece first, second;
  SplitHalf(c, first, second);
  AddQuadraticConic(target, first, tol, depth + 1);
  AddQuadraticConic(target, second, tol, depth + 1);
}

void AddFlattenedConic(TGeoCurve& target, const TConicPiece& c, float bendLimit, int32_t depth = 0) {
  if (depth < kMaxConicHalvings && c.W > 0.01f && PtDistSqr(c.P0, c.P1) >= 1e-6f && PtDistSqr(c.P1, c.P2) >= 1e-6f &&
      std::fabs(VecAngleBetween(VecSub(c.P1, c.P0), VecSub(c.P2, c.P1))) >= bendLimit) {
    TConicPiece first, second;
    SplitHalf(c, first, second);
    AddFlattenedConic(target, first, bendLimit, depth + 1);
    AddFlattenedConic(target, second, bendLimit, depth + 1);
    return;
  }
  target.AddPoint(c.P0);
  target.AddPoint(c.P2);
}

// Bends one conic through a point function by fitting cubics to the mapped
// points, halving where the fit fails.
class TMappedConicFitter {
 public:
  TMappedConicFitter(TGeoCurve& target, float tol, const TPointMapFunc& func)
      : target_(target), tol_(tol), tol2_(std::max(tol * tol, 1e-6f)), func_(func) {}

  void Add(const TConicPiece& c) {
    splitsLeft_ = kMaxMappedSplits;
    AddPiece(c, 0);
  }

 private:
  // Halvings of one segment: a map that fits nowhere (one read from a file
  // may tear the plane at every scale) would otherwise halve every piece to
  // the depth limit, tens of thousands of pieces a segment.
  static constexpr int32_t kMaxMappedSplits = 2048;

  void AddPiece(const TConicPiece& c, int32_t depth) {
    if (TryFit(c)) return;
    if (depth >= kMaxConicHalvings || splitsLeft_ == 0) {
      // A map that tears the plane apart never fits; the pieces left at
      // this depth are bridged by straight lines.
      target_.AddPoint(Map(c.P0));
      target_.AddPoint(Map(c.P2));
      return;
    }
    --splitsLeft_;
    TConicPiece first, second;
    SplitHalf(c, first, second);
    AddPiece(first, depth + 1);
    AddPiece(second, depth + 1);
  }

  TPoint2D Map(const TPoint2D& p) const {
    TPoint2D q;
    func_(p, q);
    return q;
  }

  bool TryFit(const TConicPiece& c) {
    TCubicBezier b;
    ConicToCubic(c.P0, c.P1, c.P2, c.W, b);
    if (ConicCubicDeviation(c.P0, c.P1, c.P2, c.W, b) > tol2_) return false;
    const TPoint2D q0 = Map(b.P0), q1 = Map(BezierPointAt(b, 1.0f / 3)), q2 = Map(BezierPointAt(b, 2.0f / 3)),
                   q3 = Map(b.P3);
    TCubicBezier fit;
    BezierThroughPoints(fit, q0.X, q0.Y, q1.X, q1.Y, q2.X, q2.Y, q3.X, q3.Y);
    for (int i = 1; i <= 9; ++i) {
      const float t = static_cast<float>(i) / 10;
      if (PtDistSqr(BezierPointAt(fit, t), Map(BezierPointAt(b, t))) > tol2_) return false;
    }
    target_.AddCubicBezier(fit, tol_);
    return true;
  }

  TGeoCurve& target_;
  float tol_;
  float tol2_;
  const TPointMapFunc& func_;
  int32_t splitsLeft_ = 0;
};

}  // namespace

// Conversions end the copy's contour closed whenever this one is closed: a
// closed contour that ends with a conic has no closing line, yet its copy
// must stay closed.
void TGeoContour::AddQuadratic(TGeoCurve& target, const IMatrix* map, float tol) const {
  TAffineMatrix storage;
  ForEachSegment(MapMatrix(map, storage), true, [&](const TContourSegment& seg) {
    if (seg.IsConic) {
      AddQuadraticConic(target, PieceOf(seg), tol);
    } else {
      target.AddPoint(seg.P0);
      target.AddPoint(seg.P2);
    }
  });
  target.EndContour(IsClosed());
}

void TGeoContour::AddFlattened(TGeoCurve& target, const IMatrix* map, float bendLimit) const {
  TAffineMatrix storage;
  ForEachSegment(MapMatrix(map, storage), true, [&](const TContourSegment& seg) {
    if (seg.IsConic) {
      AddFlattenedConic(target, PieceOf(seg), bendLimit);
    } else if (!IsEmptyClosingLine(seg)) {
      target.AddPoint(seg.P0);
      target.AddPoint(seg.P2);
    }
  });
  target.EndContour(IsClosed());
}

void TGeoContour::AddMapped(TGeoCurve& target, const IMatrix* map, float tol, const TPointMapFunc& func) const {
  TAffineMatrix storage;
  TMappedConicFitter fitter(target, tol, func);
  ForEachSegment(MapMatrix(map, storage), true, [&](const TContourSegment& seg) {
    if (IsEmptyClosingLine(seg)) return;
    // A line bends like a parabola with its control point on the chord.
    fitter.Add(seg.IsConic ? PieceOf(seg) : TConicPiece{seg.P0, seg.P1, seg.P2, 1});
  });
  target.EndContour(IsClosed());
}

// ---- Dashes and doubled outlines --------------------------------------------------------

void TGeoContour::SplitByLengths(TGeoCurve& target, std::span<const float> pattern, float tol) const {
  // Negative entries would step backwards, and without a positive one the
  // walk would never advance along the contour.
  ZN_ASSERT_MSG(std::all_of(pattern.begin(), pattern.end(), [](float v) { return v >= 0; }) &&
                    std::any_of(pattern.begin(), pattern.end(), [](float v) { return v > 0; }),
                "Invalid dash pattern");
  target.BeginUpdate(Curve->WorldToLocalLength(tol));
  size_t index = 0;
  float remaining = pattern[0];
  bool inDash = true;
  // Entries below the resolution of the coordinates cut nothing off; once a
  // whole pattern has passed that way the walk would never advance, so the
  // rest of the piece is taken as it is.
  size_t stalled = 0;
  for (const TQRSpline& spline : GetSplineList()) {
    std::optional<TQRSpline> piece = spline;
    while (piece) {
      if (stalled >= pattern.size()) {
        if (inDash) target.AddWorldSpline(&*piece);
        stalled = 0;
        break;
      }
      std::optional<TQRSpline> first, second;
      const float missing = piece->SplitAtLength(first, second, remaining, tol);
      if (!second && missing > 0) {
        // The piece ends inside the current entry.
        remaining = missing;
        if (inDash) target.AddWorldSpline(&*first);
        break;
      }
      if (inDash) target.AddWorldSpline(&*first);
      target.EndContour(false);
      inDash = !inDash;
      index = (index + 1) % pattern.size();
      remaining = pattern[index];
      stalled = second && second->StartPt == piece->StartPt ? stalled + 1 : 0;
      piece = std::move(second);
    }
  }
  target.EndUpdate();
}

void TGeoContour::AddForwardAndBack(TGeoCurve* target, const IMatrix* map) const {
  if (!target) return;
  target->BeginUpdate(0.0001f);
  TQRSplineList splines = GetLocalSplineList();
  if (map)
    for (TQRSpline& s : splines) s.Transform(*map);
  for (const TQRSpline& s : splines) {
    if (s.IsLine) {
      target->AddPoint(s.StartPt);
      target->AddPoint(s.EndPt);
    } else {
      target->AddConic(s.StartPt, s.CtrlPt, s.EndPt, s.Weight);
    }
  }
  if (Closed) target->EndContour(true);
  for (auto s = splines.rbegin(); s != splines.rend(); ++s) {
    if (s->IsLine) {
      target->AddPoint(s->EndPt);
      target->AddPoint(s->StartPt);
    } else {
      target->AddConic(s->EndPt, s->CtrlPt, s->StartPt, s->Weight);
    }
  }
  target->EndContour(true);
  target->EndUpdate();
}

}  // namespace zn
