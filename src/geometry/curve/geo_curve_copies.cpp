// TGeoCurve: copies that change the points (world, reversed, quadratic,
// polyline, mapped, reduced).
#include "foundation/general_utils.h"
#include "geometry/curve/geo_curve.h"

namespace zn {
namespace {

// The build tolerance of copies made from geometry that is already clean.
constexpr float kCopyTolerance = 0.0001f;

}  // namespace

TGeoCurvePtr TGeoCurve::MakeEmptyCopy(const TAffineMatrix* matrix) const {
  auto copy = Create(matrix);
  copy->Filled = Filled;
  copy->Closed = Closed;
  return copy;
}

namespace {

// Empty copy of Source's flags, colour, fill style and Tag (Tag2 with
// WithTag2).
TGeoCurvePtr StyledCopy(TGeoCurvePtr copy, const TGeoCurve& source, bool withTag2) {
  copy->Color = source.Color;
  copy->FillStyle = source.FillStyle;
  copy->Tag = source.Tag;
  if (withTag2) copy->Tag2 = source.Tag2;
  return copy;
}

// Fills Copy contour by contour in one bracket: AddContour(Copy, C).
template <class AddContour>
TGeoCurvePtr BuildCopy(TGeoCurvePtr copy, const TGeoCurve& source, float tol, AddContour&& addContour) {
  copy->BeginUpdate(tol);
  for (int32_t i = 0; i < source.GetContourCount(); ++i) addContour(*copy, *source.GetContour(i));
  copy->EndUpdate();
  return copy;
}

}  // namespace

TGeoCurvePtr TGeoCurve::MakeWorldCopy() const {
  auto copy = MakeEmptyCopy(nullptr);
  copy->points_ = points_;
  for (TCurvePt& pt : copy->points_) pt.SetPt(LocalToWorld(pt.Pt()));
  copy->Rebuild(false);
  return copy;
}

TGeoCurvePtr TGeoCurve::MakeReversedCopy() const {
  return BuildCopy(StyledCopy(MakeEmptyCopy(&matrix_), *this, false), *this, kCopyTolerance,
                   [](TGeoCurve& copy, const TGeoContour& c) {
                     const TQRSplineList splines = c.GetLocalSplineList();
                     for (auto s = splines.rbegin(); s != splines.rend(); ++s) {
                       if (s->IsLine) {
                         copy.AddPoint(s->EndPt);
                         copy.AddPoint(s->StartPt);
                       } else {
                         copy.AddConic(s->EndPt, s->CtrlPt, s->StartPt, s->Weight);
                       }
                     }
                     copy.EndContour(c.IsClosed());
                   });
}

TGeoCurvePtr TGeoCurve::MakeQuadraticCopy(const IMatrix* map, float tol) const {
  return BuildCopy(StyledCopy(MakeEmptyCopy(nullptr), *this, false), *this, kCopyTolerance,
                   [&](TGeoCurve& copy, const TGeoContour& c) { c.AddQuadratic(copy, map, tol); });
}

TGeoCurvePtr TGeoCurve::MakePolylineCopy(const IMatrix* map, float bendLimit) const {
  return BuildCopy(StyledCopy(MakeEmptyCopy(nullptr), *this, true), *this, kCopyTolerance,
                   [&](TGeoCurve& copy, const TGeoContour& c) { c.AddFlattened(copy, map, bendLimit); });
}

TGeoCurvePtr TGeoCurve::MakeMappedCopy(const IMatrix* map, float tol, const TPointMapFunc& func) const {
  auto copy = StyledCopy(MakeEmptyCopy(nullptr), *this, true);
  copy->Filled = true;
  return BuildCopy(std::move(copy), *this, kCopyTolerance,
                   [&](TGeoCurve& target, const TGeoContour& c) { c.AddMapped(target, map, tol, func); });
}

// Reduced copies keep each contour's own closed flag, so open contours stay
// open even in a curve that treats every contour as closed.
TGeoCurvePtr TGeoCurve::MakeReducedCopy(float tol) const {
  return BuildCopy(MakeEmptyCopy(&matrix_), *this, WorldToLocalLength(tol), [&](TGeoCurve& copy, const TGeoContour& c) {
    copy.AddWorldSplineList(c.GetReducedSplineList(tol), true, c.Closed);
  });
}

TGeoCurvePtr TGeoCurve::MakeReducedCopyRel(bool mode, float relTol) const {
  return BuildCopy(MakeEmptyCopy(&matrix_), *this, kCopyTolerance, [&](TGeoCurve& copy, const TGeoContour& c) {
    copy.AddSplineList(c.GetReducedLocalSplineList(mode, relTol * RectDiagonal(c.GetLocalBounds())), true, c.Closed);
  });
}

}  // namespace zn
