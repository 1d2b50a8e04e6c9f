#include "document/parametric/shape_maker.h"

#include <cmath>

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

}  // namespace zn
