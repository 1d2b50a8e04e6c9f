#include "document/parametric/shape_maker.h"

#include <cmath>
#include <numbers>

#include "geometry/conic/conic_utils.h"

namespace zn {
namespace {

// Points closer than this (squared) are one point.
constexpr float kSamePointSqr = 0.0001f;
// Above this ratio the corner conic would need an unbounded weight.
constexpr double kMaxArcRatio = 0.99;

// The corner arc of the first quadrant: from P2 on the top edge to P3 on
// the right edge, bending away from the corner K, through the point of the
// corner circle on the bisector.
struct TCornerArc {
  TPoint2D P1, P2, C, P3, P4;
  float Weight = 0;
};

TCornerArc FirstQuadrant(bool chamfer, float hw, float hh, float inset, float r) {
  TCornerArc a;
  const double r2 = static_cast<double>(r) * r;
  const float v = std::max(static_cast<float>(std::sqrt(std::max(r2 - double(inset) * inset, 0.0))), inset);
  const float ax = hw - std::min(v, hw);
  const float ay = hh - std::min(v, hh);
  if (ax > 0) {
    a.P1 = {0, hh - inset};
    a.P2 = {ax, hh - inset};
  } else {
    a.P1 = a.P2 = {0, hh - static_cast<float>(std::sqrt(std::max(r2 - double(hw) * hw, 0.0)))};
  }
  if (ay > 0) {
    a.P4 = {hw - inset, 0};
    a.P3 = {hw - inset, ay};
  } else {
    a.P3 = a.P4 = {hw - static_cast<float>(std::sqrt(std::max(r2 - double(hh) * hh, 0.0))), 0};
  }
  a.C = a.P2;
  if (PtDistSqr(a.P2, a.P3) <= kSamePointSqr) return a;
  const TPoint2D k{hw, hh};
  const double g = VecAngleBetween(VecFromTo(k, a.P2), VecFromTo(k, a.P3)) / 2;
  const TPoint2D mid = VecLerp(a.P2, a.P3, 0.5f);
  const TPoint2D toMid = VecFromTo(k, mid);
  const double len = VecLength(toMid);
  if (len <= 0) return a;
  const auto along = [&](double l) {
    const double f = l / len;
    return TPoint2D{static_cast<float>(k.X + toMid.X * f), static_cast<float>(k.Y + toMid.Y * f)};
  };
  a.C = along(r / std::cos(g));
  if (chamfer) return a;
  const TPoint2D s = along(r);
  const double qc = PtDistSqr(mid, a.C);
  if (qc == 0) return a;
  const double ratio = std::sqrt(PtDistSqr(mid, s) / qc);
  if (ratio < kMaxArcRatio) a.Weight = static_cast<float>(ratio / (1 - ratio));
  return a;
}

}  // namespace

TGeoCurvePtr TGeoShapeMaker::MakeCornerBox(bool chamfer, bool keep, float halfW, float halfH, float inset,
                                           float radius) {
  const float r = std::fabs(radius), hw = std::fabs(halfW), hh = std::fabs(halfH);
  if (inset >= hw || inset >= hh || hw * hw + hh * hh <= r * r) return nullptr;
  const TCornerArc a = FirstQuadrant(chamfer, hw, hh, inset, r);
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  // Each quadrant mirrors the first; every other one runs backwards so the
  // outline goes round once.
  const struct {
    float sx, sy;
    bool forward;
  } quadrants[] = {{1, 1, true}, {1, -1, false}, {-1, -1, true}, {-1, 1, false}};
  for (const auto& q : quadrants) {
    const auto add = [&](const TPoint2D& p) { curve->AddPoint(ScalePoint(p, q.sx, q.sy)); };
    add(q.forward ? a.P1 : a.P4);
    add(q.forward ? a.P2 : a.P3);
    if (a.Weight > 0) curve->AddControlPoint(ScalePoint(a.C, q.sx, q.sy), a.Weight);
    add(q.forward ? a.P3 : a.P2);
    add(q.forward ? a.P4 : a.P1);
  }
  curve->EndContour(true);
  curve->EndUpdate();
  curve->Closed = true;
  return keep ? std::move(curve) : curve->MakeReversedCopy();
}

void TGeoShapeMaker::AddRoundedCorners(TGeoCurve& curve, const TCornerRounder& rounder) {
  for (int32_t i = 0; i < rounder.GetCount(); ++i) {
    const TRoundPt& p = rounder.GetPoint(i);
    if (p.Cut > 0)
      curve.AddConic(p.GetCutPointPrev(), p.Pt, p.GetCutPointNext(), p.SinFactor);
    else
      curve.AddPoint(p.Pt);
  }
}

namespace {

// A spiral by its radius r(t) and its tangent direction at angle t.
struct TSpiralForm {
  bool Logarithmic = false;
  double Inner = 0, Rate = 0;  // q or p

  double Radius(double t) const { return Logarithmic ? Inner * std::exp(Rate * t) : Rate * t + Inner; }
  TPoint2D Point(double t) const {
    const double r = Radius(t);
    return {static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t))};
  }
  TPoint2D Tangent(double t) const {
    const double c = std::cos(t), s = std::sin(t);
    if (Logarithmic) return {static_cast<float>(c * Rate - s), static_cast<float>(s * Rate + c)};
    const double r = Radius(t);
    return {static_cast<float>(Rate * c - s * r), static_cast<float>(c * r + Rate * s)};
  }
};

TGeoCurvePtr MakeSpiralCurve(bool logarithmic, int32_t turns, float inner, float outer, float offset) {
  if (turns <= 0 || !(outer > 0)) return nullptr;
  TSpiralForm form;
  form.Logarithmic = logarithmic;
  form.Inner = std::max(static_cast<double>(inner), 0.001 * outer);
  const double sweep = 2 * std::numbers::pi * turns;
  form.Rate = logarithmic ? std::log(outer / form.Inner) / sweep : (outer - form.Inner) / sweep;
  const float quarterWeight = static_cast<float>(std::sin(std::numbers::pi / 4));
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  for (int64_t g = 0; g < 4 * static_cast<int64_t>(turns); ++g) {
    const double t0 = g * std::numbers::pi / 2, t1 = t0 + std::numbers::pi / 2;
    TPoint2D p0 = form.Point(t0), p1 = form.Point(t1);
    const TPoint2D d0 = form.Tangent(t0), d1 = VecScale(form.Tangent(t1), -1);
    const double tm = (2 * t0 + t1) / 3;
    TPoint2D shoulder = form.Point(tm);
    if (offset > 0) {
      // The reversed end tangent takes the opposite offset: all three points
      // move to the same side.
      p0 = PtOffsetSide(p0, d0, offset);
      p1 = PtOffsetSide(p1, d1, -offset);
      shoulder = PtOffsetSide(shoulder, form.Tangent(tm), offset);
    }
    TPoint2D c;
    if (!RaysIntersect(p0, d0, p1, d1, c)) continue;
    float w = quarterWeight;
    if (!logarithmic) {
      w = ConicWeightThrough(p0, c, p1, shoulder);
      if (!(w > 0)) {
        // No conic of this triangle passes the shoulder: a straight piece.
        curve->AddPoint(p0);
        curve->AddPoint(p1);
        continue;
      }
    }
    curve->AddConic(p0, c, p1, w);
  }
  curve->EndContour(false);
  curve->EndUpdate();
  curve->Closed = false;
  return curve;
}

}  // namespace

TGeoCurvePtr TGeoShapeMaker::MakeSpiral(int32_t turns, float inner, float outer, float offset) {
  return MakeSpiralCurve(false, turns, inner, outer, offset);
}

TGeoCurvePtr TGeoShapeMaker::MakeLogSpiral(int32_t turns, float inner, float outer, float offset) {
  return MakeSpiralCurve(true, turns, inner, outer, offset);
}

}  // namespace zn
