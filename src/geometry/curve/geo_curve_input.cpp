// TGeoCurve: adding pieces, lists, contours, shapes, cubics and paths inside
// a build bracket.
#include <algorithm>
#include <cmath>

#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "geometry/conic/qr_reducer.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

// ---- Pieces and lists ------------------------------------------------------------

void TGeoCurve::AddSplinePiece(const TQRSpline& s, const TAffineMatrix* m, bool lineBelowMinWeight) {
  // Maps a point through m, or passes it unchanged when m is null.
  auto at = [m](const TPoint2D& p) { return m ? AffineTransformPt(*m, p) : p; };
  // A conic whose middle weight nears zero flattens onto its chord, so with lineBelowMinWeight set
  // it is added as a plain line and its control point is dropped.
  if (s.IsLine || (lineBelowMinWeight && s.Weight < 0.01f)) {
    AddPoint(at(s.StartPt));
    AddPoint(at(s.EndPt));
  } else {
    AddConic(at(s.StartPt), at(s.CtrlPt), at(s.EndPt), s.Weight);
  }
}

void TGeoCurve::AddSpline(const TQRSpline* s) {
  if (s) AddSplinePiece(*s, nullptr, false);
}

// World input goes through invMatrix_, since the curve stores local coordinates.
void TGeoCurve::AddWorldSpline(const TQRSpline* s) {
  if (s) AddSplinePiece(*s, &invMatrix_, false);
}

void TGeoCurve::AddSplines(const TQRSplineList& list, const TAffineMatrix* m, bool asContour, bool closed) {
  // Ends whatever contour is under way, so the list does not join onto it. Without asContour the
  // pieces continue the current contour and it stays open for more.
  if (asContour) EndContour(false);
  for (const TQRSpline& s : list) AddSplinePiece(s, m, true);
  if (asContour) EndContour(closed);
}

void TGeoCurve::AddSplineList(const TQRSplineList& list, bool asContour, bool closed) {
  AddSplines(list, nullptr, asContour, closed);
}

void TGeoCurve::AddWorldSplineList(const TQRSplineList& list, bool asContour, bool closed) {
  AddSplines(list, &invMatrix_, asContour, closed);
}

void TGeoCurve::AddWorldSegmentList(const TQRSegmentList& list, bool asContour, bool closed) {
  if (asContour) EndContour(false);
  for (const TQRSegmentPtr& s : list) {
    if (s->IsLine || s->Weight < 0.01f) {
      AddWorldPoint(s->StartPt);
      AddWorldPoint(s->EndPt);
    } else {
      AddWorldConic(s->StartPt, s->CtrlPt, s->EndPt, s->Weight);
    }
  }
  if (asContour) EndContour(closed);
}

// ---- Contours and curves -----------------------------------------------------------

void TGeoCurve::AddMappedContour(const TGeoContour& c, const TAffineMatrix* m) {
  // Needs an open build bracket, because the points go straight into pending_.
  ZN_ASSERT(updates_ > 0);
  EndContour(false);
  // Reads from points_ and appends to pending_, so a contour of this same curve can be the source:
  // growing pending_ does not move src.
  const TCurvePt* src = c.Curve->points_.data();
  pending_.reserve(pending_.size() + static_cast<size_t>(c.LastIndex - c.FirstIndex + 1));
  curStart_ = static_cast<int32_t>(pending_.size());
  for (int32_t k = c.FirstIndex; k <= c.LastIndex; ++k) {
    TCurvePt pt = src[k];
    // Only the position is mapped; whatever else the point carries is kept from the copy.
    if (m) pt.SetPt(AffineTransformPt(*m, pt.Pt()));
    pending_.push_back(pt);
  }
  // The points were pushed without AddPoint, so lastPoint_ is brought up to date by hand. The
  // contour must hold at least one point for back() to be valid.
  lastPoint_ = pending_.back().Pt();
  EndContour(c.IsClosed());
}

void TGeoCurve::AddContour(const TGeoContour& c, const IMatrix* map) {
  if (!map) {
    AddMappedContour(c, nullptr);
    return;
  }
  const TAffineMatrix m = IMatrixToAffine(*map);
  AddMappedContour(c, &m);
}

void TGeoCurve::AddCurve(const TGeoCurve* other, const IMatrix* map) {
  if (!other) return;
  // Index access: Other may be this curve, whose contours stay put until
  // the commit.
  for (int32_t i = 0; i < other->GetContourCount(); ++i) AddContour(*other->GetContour(i), map);
}

void TGeoCurve::AddContourMapped(const TGeoContour& c, const IMatrix* m) {
  if (!m) {
    AddMappedContour(c, nullptr);
    return;
  }
  // The map applies in world space: local to world, then m, then back to local. If matrix_ scales
  // by 2 and m moves by 10, a local x becomes (2x + 10) / 2, a local move of 5.
  const TAffineMatrix both = AffineConcat(AffineConcat(matrix_, IMatrixToAffine(*m)), invMatrix_);
  AddMappedContour(c, &both);
}

void TGeoCurve::AddCurveMapped(const TGeoCurve* other, const IMatrix* m) {
  if (!other) return;
  for (int32_t i = 0; i < other->GetContourCount(); ++i) AddContourMapped(*other->GetContour(i), m);
}

// ---- Shapes --------------------------------------------------------------------------

void TGeoCurve::AddRect(const TRect2D& r) {
  // No EndContour comes first, so any earlier contour should already be ended. The closing side
  // comes from the closed flag, not from a repeated first corner.
  AddPoint({r.Left, r.Top});
  AddPoint({r.Right, r.Top});
  AddPoint({r.Right, r.Bottom});
  AddPoint({r.Left, r.Bottom});
  EndContour(true);
}

void TGeoCurve::AddWorldRect(const TRect2D& r) {
  AddWorldPoint({r.Left, r.Top});
  AddWorldPoint({r.Right, r.Top});
  AddWorldPoint({r.Right, r.Bottom});
  AddWorldPoint({r.Left, r.Bottom});
  EndContour(true);
}

void TGeoCurve::AddCircle(const TPoint2D& centre, float radius) {
  // Returns before EndContour too, so a zero radius leaves the current contour untouched.
  if (AlmostZero(radius)) return;
  // Cos 45 degrees: each conic is an exact quarter circle.
  constexpr float kQuarterWeight = 0.70710677f;
  const float cx = centre.X, cy = centre.Y, r = radius;
  // Each control point is the corner of the bounding square between two axis points. For centre
  // (0, 0) and radius 10, the first arc runs from (0, -10) by (10, -10) to (10, 0), passing about
  // (7.07, -7.07).
  AddConic({cx, cy - r}, {cx + r, cy - r}, {cx + r, cy}, kQuarterWeight);
  AddConic({cx + r, cy}, {cx + r, cy + r}, {cx, cy + r}, kQuarterWeight);
  AddConic({cx, cy + r}, {cx - r, cy + r}, {cx - r, cy}, kQuarterWeight);
  AddConic({cx - r, cy}, {cx - r, cy - r}, {cx, cy - r}, kQuarterWeight);
  EndContour(true);
}

// ---- Cubics and paths -------------------------------------------------------------------

void TGeoCurve::AddCubicBezier(const TCubicBezier& b, float tol) {
  // The reducer turns the cubic into lines and conics within tol, which are then appended to the
  // current contour in local coordinates.
  ZN_ASSERT(updates_ > 0);
  TQRSplineList pieces;
  TQRReducer().AddCubicBezier(b, pieces, tol, tol);
  for (const TQRSpline& s : pieces) AddSplinePiece(s, nullptr, false);
}

namespace {

// Reads a path's figures into a curve's open bracket.
class TPathReader final : public IPathSink {
 public:
  TPathReader(TGeoCurve& curve, float tol) : curve_(curve), tol_(tol) {}

  // The path's fill mode is dropped; this reader passes on outlines only.
  void SetFillMode(TPathFillMode) override {}
  void MoveTo(const TPoint2D& p) override {
    // A new figure ends the previous one as open. The first MoveTo has no earlier figure of its
    // own to end.
    if (started_) curve_.EndContour(false);
    started_ = true;
    LineTo(p);
  }
  void LineTo(const TPoint2D& p) override {
    curve_.AddPoint(p);
    current_ = p;
  }
  void CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) override {
    // Within 1e-4: the cubic is a degree-raised parabola.
    constexpr float kRaisedSqr = 1e-4f * 1e-4f;
    const TPoint2D p0 = current_;
    // Solves for the one control point a degree-raised parabola would have, averaging the
    // estimates from both ends. For (0,0), (1,2), (2,2), (3,0) it gives q = (1.5, 3).
    const TPoint2D q{(3 * c1.X - p0.X + 3 * c2.X - p.X) / 4, (3 * c1.Y - p0.Y + 3 * c2.Y - p.Y) / 4};
    const TPoint2D e1 = VecLerp(p0, q, 2.0f / 3);
    const TPoint2D e2 = VecLerp(p, q, 2.0f / 3);
    // Raising q again must give back both controls; if so, one conic of weight 1 replaces the
    // cubic exactly enough. In the example above e1 is (1, 2) and e2 is (2, 2), so it passes.
    if (PtDistSqr(c1, e1) <= kRaisedSqr && PtDistSqr(c2, e2) <= kRaisedSqr) {
      curve_.AddConic(p0, q, p, 1);
    } else {
      TCubicBezier b;
      b.P0 = p0;
      b.P1 = c1;
      b.P2 = c2;
      b.P3 = p;
      // The coefficients derive from the four points, so this follows their assignment.
      BezierCalcCoeffs(b);
      curve_.AddCubicBezier(b, tol_);
    }
    current_ = p;
  }
  void CloseFigure() override { curve_.EndContour(true); }

 private:
  TGeoCurve& curve_;
  float tol_;
  bool started_ = false;
  TPoint2D current_;
};

}  // namespace

void TGeoCurve::AddGPPath(const IPathSource* path) {
  if (!path) return;
  const TRect2D r = path->GetPathBounds();
  // A thousandth of the bounds' diagonal, so accuracy scales with the path: 300 by 400 gives 0.5.
  // The floor keeps the tolerance above zero for an empty or tiny path.
  const float tol = std::max(static_cast<float>(std::hypot(RectWidth(r), RectHeight(r)) / 1000), 1e-5f);
  TPathReader reader(*this, tol);
  path->ReadPath(reader);
}

}  // namespace zn
