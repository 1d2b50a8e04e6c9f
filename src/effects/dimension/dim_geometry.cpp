/*
 * Converts between the stored parameters of a dimension and its points on the page.
 * ComputeDimPoints and ComputeDimFrame resolve the parameters against a reference rectangle, or
 * through the placement for a free dimension. DimSpanOf reduces the points to a span, which can be
 * moved and then written back by StoreDimSpan. Both directions must read the absolute and relative
 * flags alike, or a stored dimension would jump.
 */
#include "effects/dimension/dim_geometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"

namespace zn {
namespace {

// The first point (m, t) and the line coordinate o of kinds 1 to 4.
struct TRefCoords {
  float W, H, M, T, O;
};

// Relative values are fractions of the rectangle: 0.25 in one from 100 to 300 gives 0.25 * 200 +
// 100 = 150. The line is placed by height for x kinds and by width for y kinds, and its offset
// counts only when the line is not absolute.
TRefCoords RefCoords(const TDimParamObj& p, const TRect2D& r) {
  TRefCoords c{r.Right - r.Left, r.Bottom - r.Top, 0, 0, 0};
  if (p.GetBool(kDimFirstAbsolute)) {
    c.M = p.GetFloat(kDimFirstX);
    c.T = p.GetFloat(kDimFirstY);
  } else {
    c.M = p.GetFloat(kDimFirstX) * c.W + r.Left;
    c.T = p.GetFloat(kDimFirstY) * c.H + r.Top;
  }
  const float pos = p.GetFloat(kDimLinePos);
  if (p.GetBool(kDimLineAbsolute))
    c.O = pos;
  else if (p.IsXKind())
    c.O = pos * c.H + r.Top + p.GetFloat(kDimLineOffset);
  else
    c.O = pos * c.W + r.Left + p.GetFloat(kDimLineOffset);
  return c;
}

// The second point's coordinate along the measured axis (l for x kinds, u
// for y kinds) and across it.
TPoint2D SecondPoint(const TDimParamObj& p, const TRect2D& r, const TRefCoords& c) {
  const float sx = p.GetFloat(kDimSecondX), sy = p.GetFloat(kDimSecondY);
  // The flag touches only the measured axis, where the value becomes a distance from the first
  // point: 50 from 150 gives 200. The other coordinate is a fraction of the rectangle in both
  // cases.
  const bool relative = p.GetBool(kDimSecondRelative);
  if (p.IsXKind()) return {relative ? sx + c.M : sx * c.W + r.Left, sy * c.H + r.Top};
  return {sx * c.W + r.Left, relative ? sy + c.T : sy * c.H + r.Top};
}

// The end of an extension line: Gap short of the line at O, on the side
// of the measured coordinate V.
float ExtensionEnd(float v, float o, float gap) { return v >= o ? o - gap : o + gap; }

// Keeps a frame axis from collapsing to a point when two coordinates coincide.
float OneIfZero(float v) { return AlmostZero(v) ? 1.0f : v; }

}  // namespace

bool ComputeDimPoints(const TDimData& state, const TRect2D& ref, float gap, TDimPoints& points) {
  const TDimParamObj& p = state.Params;
  if (p.Kind() == dkFree) {
    const TAffineMatrix m = state.GetPlacement();
    const float w = state.Size.GetFloat(0), h = state.Size.GetFloat(1);
    const auto at = [&](float x, float y) { return AffineTransformPt(m, {x, y}); };
    const TPoint2D origin = at(0, 0), up = at(0, -1);
    // The page length of one local unit across the line. Dividing by it keeps the gap in page
    // units: at a placement scale of 2, a gap of 3 becomes -1.5 locally. An almost-zero length is
    // not divided by.
    const float e = std::hypot(up.X - origin.X, up.Y - origin.Y);
    const float g = AlmostZero(e) ? e : SafeDivide(-gap, e);
    points = {at(0, g), at(w, 0), origin, at(w, p.GetFloat(kDimSecondY) * h), at(w, g),
              at(0, p.GetFloat(kDimFirstY) * h)};
    return true;
  }
  if (!RectIsValid(ref)) return false;
  const TRefCoords c = RefCoords(p, ref);
  const TPoint2D second = SecondPoint(p, ref, c);
  if (p.IsXKind()) {
    // With the first point at 0, the line at -10 and a gap of 2, the first extension line ends at
    // -12.
    const float l = second.X, u = second.Y;
    points = {TPoint2D{c.M, ExtensionEnd(c.T, c.O, gap)}, TPoint2D{l, c.O}, TPoint2D{c.M, c.O}, TPoint2D{l, u},
              TPoint2D{l, ExtensionEnd(u, c.O, gap)}, TPoint2D{c.M, c.T}};
  } else {
    const float l = second.X, u = second.Y;
    points = {TPoint2D{ExtensionEnd(c.M, c.O, gap), c.T}, TPoint2D{c.O, u}, TPoint2D{c.O, c.T}, TPoint2D{l, u},
              TPoint2D{ExtensionEnd(l, c.O, gap), u}, TPoint2D{c.M, c.T}};
  }
  return true;
}

TTriPoints ComputeDimFrame(const TDimData& state, const TRect2D& ref) {
  const TDimParamObj& p = state.Params;
  if (p.Kind() == dkFree || !RectIsValid(ref)) {
    const TAffineMatrix m = state.GetPlacement();
    const float w = state.Size.GetFloat(0), h = state.Size.GetFloat(1);
    return {AffineTransformPt(m, {0, 0}), AffineTransformPt(m, {w, 0}), AffineTransformPt(m, {0, h})};
  }
  const TRefCoords c = RefCoords(p, ref);
  const TPoint2D second = SecondPoint(p, ref, c);
  if (p.IsXKind()) {
    // The differences keep their sign, so the axes point to the second point and to the first
    // point's side even when those lie left of or above the start.
    const float r = OneIfZero(second.X - c.M), v = OneIfZero(c.T - c.O);
    return {{c.M, c.O}, {c.M + r, c.O}, {c.M, c.O + v}};
  }
  const float v = OneIfZero(second.Y - c.T), r = OneIfZero(c.M - c.O);
  return {{c.O, c.T}, {c.O, c.T + v}, {c.O + r, c.T}};
}

TDimSpan DimSpanOf(const TDimPoints& points, bool xKind) {
  // Index 2 lies on the dimension line, so its cross coordinate is the line's.
  return {points[5], points[3], xKind ? points[2].Y : points[2].X};
}

TRect2D DimSpanExtent(const TDimSpan& span, bool xKind) {
  // Drops a measured point onto the line. First (0,0), second (50,5) and a line at -10 cover 0 to
  // 50 across and -10 to 5 down.
  const auto lineEnd = [&](const TPoint2D& q) { return xKind ? TPoint2D{q.X, span.Line} : TPoint2D{span.Line, q.Y}; };
  TRect2D r{span.First.X, span.First.Y, span.First.X, span.First.Y};
  for (const TPoint2D& q : {span.Second, lineEnd(span.First), lineEnd(span.Second)}) {
    r.Left = std::min(r.Left, q.X);
    r.Top = std::min(r.Top, q.Y);
    r.Right = std::max(r.Right, q.X);
    r.Bottom = std::max(r.Bottom, q.Y);
  }
  return r;
}

// Width and height are divisors for the relative forms, so the rectangle must not be flat. The
// form flags are only read.
void StoreDimSpan(TDimParamObj& p, const TRect2D& ref, const TDimSpan& span) {
  const float w = ref.Right - ref.Left, h = ref.Bottom - ref.Top;
  const auto relativeX = [&](float x) { return (x - ref.Left) / w; };
  const auto relativeY = [&](float y) { return (y - ref.Top) / h; };
  const bool absoluteFirst = p.GetBool(kDimFirstAbsolute);
  p.SetFloat(kDimFirstX, absoluteFirst ? span.First.X : relativeX(span.First.X));
  p.SetFloat(kDimFirstY, absoluteFirst ? span.First.Y : relativeY(span.First.Y));
  const bool relativeSecond = p.GetBool(kDimSecondRelative);
  const bool x = p.IsXKind();
  if (x) {
    // Measured from the new first point, so moving both points alike leaves this value as it is.
    p.SetFloat(kDimSecondX, relativeSecond ? span.Second.X - span.First.X : relativeX(span.Second.X));
    p.SetFloat(kDimSecondY, relativeY(span.Second.Y));
  } else {
    p.SetFloat(kDimSecondX, relativeX(span.Second.X));
    p.SetFloat(kDimSecondY, relativeSecond ? span.Second.Y - span.First.Y : relativeY(span.Second.Y));
  }
  // A relative line keeps its fraction and takes the rest as offset: fraction 0.5 of height 200
  // from top 0 is 100, so a line at 110 stores 10.
  if (p.GetBool(kDimLineAbsolute))
    p.SetFloat(kDimLinePos, span.Line);
  else
    p.SetFloat(kDimLineOffset, span.Line - (p.GetFloat(kDimLinePos) * (x ? h : w) + (x ? ref.Top : ref.Left)));
}

}  // namespace zn
