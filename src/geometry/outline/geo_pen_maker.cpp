#include "geometry/outline/geo_pen_maker.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <numbers>
#include <string>

#include "foundation/general_utils.h"
#include "foundation/undo/debug_log.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

constexpr std::string_view kLogCategory = "Outline";
// The offsetting tolerance is at least this fraction of the half width.
constexpr float kWidthTolDivisor = 400;
// Open strokes are offset with at least this tolerance in grid units.
constexpr float kMinOpenGridTol = 128;
// Dashes are stretched so that this much of one more pattern overhangs the
// end, keeping a sliver of a dash off the end.
constexpr float kDashOverhang = 0.01f;
// Cap shapes are scaled by this fraction of the half width.
constexpr float kCapScale = 0.75f;
// Where along the last segment the end cap sits.
constexpr float kEndCapFraction = 0.999f;

bool IsFinitePt(const TPoint2D& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

void AddSegment(TGeoCurve& result, const TQRSegment& s, bool reversed) {
  const TPoint2D& from = reversed ? s.EndPt : s.StartPt;
  const TPoint2D& to = reversed ? s.StartPt : s.EndPt;
  // Nearly straight conics go in as lines, as AddWorldSegmentList does.
  if (s.IsLine || s.Weight < 0.01f) {
    result.AddWorldPoint(from);
    result.AddWorldPoint(to);
  } else {
    result.AddWorldConic(from, s.CtrlPt, to, s.Weight);
  }
}

// A run of world segments of an outline, taken forwards or backwards.
struct TOutlineRun {
  const TQRSegmentList* Segs;
  bool Reversed;
};

// Adds the runs one after the other to Result as one closed contour.
void AddContour(TGeoCurve& result, std::initializer_list<TOutlineRun> runs) {
  // The straight lines between the runs, and from the last back to the
  // first, come from the contour's ends meeting and its closing.
  result.EndContour(false);
  for (const TOutlineRun& run : runs) {
    if (run.Reversed)
      for (auto it = run.Segs->rbegin(); it != run.Segs->rend(); ++it) AddSegment(result, **it, true);
    else
      for (const TQRSegmentPtr& s : *run.Segs) AddSegment(result, *s, false);
  }
  result.EndContour(true);
}

}  // namespace

void InitPenParams(TPenParams& p) {
  p = {};
  p.Join = kJoinMiter;
}

TGeoCurvePtr TGeoPenMaker::MakeOutline(const TGeoContour& c, const TPenParams& pen, float tol) {
  Pen = pen;
  Tolerance = tol;
  const TRect2D hull = c.GetHullBounds();
  const float extent = std::max(RectWidth(hull), RectHeight(hull));
  if (AlmostZero(extent)) return nullptr;
  GridRect = RectInflate(hull, extent);

  TGeoCurvePtr result = TGeoCurve::Create();
  result->BeginUpdate(tol);
  const bool thin = extent * MinRelWidth >= Pen.HalfWidth;
  const std::vector<float> pattern = thin || Pen.DashCount < 1 ? std::vector<float>{} : DashPattern(c);
  if (!pattern.empty()) {
    auto dashes = TGeoCurve::Create();
    dashes->Closed = false;
    dashes->BeginUpdate(0.0001f);
    c.SplitByLengths(*dashes, pattern, tol);
    dashes->EndUpdate();
    for (int32_t i = 0; i < dashes->GetContourCount(); ++i) OutlineOpen(*dashes->GetContour(i), *result);
  } else if (c.IsClosed()) {
    OutlineClosed(c, *result, Pen.Align);
  } else {
    OutlineOpen(c, *result);
  }
  result->EndUpdate();
  return result;
}

std::vector<float> TGeoPenMaker::DashPattern(const TGeoContour& c) {
  const int32_t count = std::min(Pen.DashCount, TPenParams::kMaxDashes);
  std::vector<float> pattern;
  pattern.reserve(static_cast<size_t>(2 * count));
  for (int32_t i = 0; i < count; ++i) {
    const TDashPair& pair = Pen.Dashes[static_cast<size_t>(i)];
    pattern.push_back(pair.Dash * Pen.HalfWidth);
    pattern.push_back(pair.Gap * Pen.HalfWidth);
  }
  if (!std::all_of(pattern.begin(), pattern.end(), [](float v) { return std::isfinite(v) && v >= 0; })) {
    ReportFailure("Invalid dash pattern, stroked solid", "");
    return {};
  }
  double total = 0;
  for (float v : pattern) total += v;
  if (!(total > 0)) return {};
  const double length = c.GetLength();
  const double n = std::nearbyint(length / total);
  if (n > 0) {
    // A whole number of patterns and a little more cover the contour.
    const double k = (length + total * kDashOverhang) / (total * n);
    for (float& v : pattern) v = static_cast<float>(v * k);
  }
  return pattern;
}

void TGeoPenMaker::OutlineClosed(const TGeoContour& c, TGeoCurve& result, int32_t align) {
  TQRSegmentList segs = c.GetSegmentList();
  align = std::clamp(align, -1, 1);
  bool hasExtent = false;
  const float scale = SnapToGrid(segs, hasExtent);
  if (!hasExtent) return;
  const float h = Pen.HalfWidth;
  const float gridTol = scale * std::max(std::fabs(h) / kWidthTolDivisor, Tolerance);
  // The two offsets that bound the ring.
  const float a = (1.0f + static_cast<float>(align)) * h * scale;
  const float b = (-1.0f + static_cast<float>(align)) * h * scale;

  const TSegWelder welder = MakeWelder();
  TQRSegmentList outer, inner;
  try {
    outer = OffsetBy(welder, segs, true, a, gridTol);
    inner = OffsetBy(welder, segs, true, b, gridTol);
  } catch (const std::exception& e) {
    ReportFailure("Offsetting a closed contour failed", e.what());
    return;
  }
  if (outer.empty() && inner.empty()) {
    ReportFailure("Offsetting a closed contour gave no outline", "");
    return;
  }
  if (!SnapFromGrid(outer) || !SnapFromGrid(inner)) {
    ReportFailure("Offsetting a closed contour gave points that are not finite", "");
    return;
  }
  AddContour(result, {{&outer, false}});
  AddContour(result, {{&inner, true}});
}

void TGeoPenMaker::OutlineOpen(const TGeoContour& c, TGeoCurve& result) {
  if (!OutlinePolyline(c, result)) OutlineSegments(c.GetSegmentList(), result);
}

TGeoPenMaker::TOpenOffsets TGeoPenMaker::OpenOffsets(float scale) const {
  float h = Pen.HalfWidth;
  const float minTol = std::max(std::fabs(h) / kWidthTolDivisor, Tolerance);
  // Strokes thinner than the tolerance come out twice the tolerance wide.
  if (h * 0.5f <= minTol) h = 2 * minTol;
  return {h * scale, std::max(kMinOpenGridTol, minTol * scale)};
}

bool TGeoPenMaker::OutlinePolyline(const TGeoContour& c, TGeoCurve& result) {
  // Sketched input has its own quicker offset; joins other than round ones
  // are the welder's.
  const TSegWelder welder = MakeWelder();
  if (OffsetMode || welder.JoinKind != kJoinRound || !polyline_.Load(c, GridRect)) return false;
  if (!polyline_.HasExtent()) return true;
  const TOpenOffsets offsets = OpenOffsets(polyline_.GetScale());
  try {
    return polyline_.Stroke(offsets.Dist, offsets.Tol, welder) && polyline_.AddTo(result);
  } catch (const std::exception&) {
    // The welder strokes it again and reports what fails.
    return false;
  }
}

void TGeoPenMaker::OutlineSegments(TQRSegmentList segs, TGeoCurve& result) {
  bool hasExtent = false;
  const float scale = SnapToGrid(segs, hasExtent);
  if (!hasExtent) return;
  const TOpenOffsets offsets = OpenOffsets(scale);

  const TSegWelder welder = MakeWelder();
  TQRSegmentList left, right;
  try {
    left = OffsetBy(welder, segs, false, offsets.Dist, offsets.Tol);
    right = OffsetBy(welder, segs, false, -offsets.Dist, offsets.Tol);
  } catch (const std::exception& e) {
    ReportFailure("Offsetting an open contour failed", e.what());
    return;
  }
  segs.clear();
  if (left.empty() || right.empty()) {
    ReportFailure("Offsetting an open contour gave no outline", "");
    return;
  }
  if (!SnapFromGrid(left) || !SnapFromGrid(right)) {
    ReportFailure("Offsetting an open contour gave points that are not finite", "");
    return;
  }
  // One ring: along the left side, straight across the end (a butt end),
  // back along the right side and straight across the start.
  AddContour(result, {{&left, false}, {&right, true}});
}

void TGeoPenMaker::AddEndCaps(const TGeoContour& c, TGeoCurve& result, const TGeoCurve* startCap,
                              const TGeoCurve* endCap, const TPenParams& pen, float tol) {
  Pen = pen;
  Tolerance = tol;
  const float capScale = kCapScale * Pen.HalfWidth;
  auto place = [&](const TGeoCurve& cap, float param, float turn) {
    TPoint2D p, t;
    c.GetPointAt(param, p, t);
    TRef<TMatrixObj> m = TMatrixObj::CreateScaleOffset(capScale, capScale, 0, 0);
    m->Rotate(std::atan2(t.Y, t.X) + turn);
    m->SetOffset(p.X, p.Y);
    TMatrixElements e;
    m->GetElements(e);
    const TAffineMatrix map = ElementsToAffine(e);
    result.AppendPoints(cap, &map);
  };
  result.BeginUpdate(0.0001f);
  if (startCap) {
    const int32_t k = c.GetFirstSegmentIndex();
    if (k >= 0) place(*startCap, static_cast<float>(k), std::numbers::pi_v<float>);
  }
  if (endCap) {
    const int32_t k = c.GetLastSegmentIndex();
    if (k >= 0) place(*endCap, static_cast<float>(k) + kEndCapFraction, 0);
  }
  result.EndUpdate();
}

TSegWelder TGeoPenMaker::MakeWelder() const {
  TSegWelder welder;
  welder.JoinKind = static_cast<uint8_t>(Pen.Join & 0xFF);
  return welder;
}

TQRSegmentList TGeoPenMaker::OffsetBy(const TSegWelder& welder, const TQRSegmentList& segs, bool closed, float dist,
                                      float tol) const {
  // OffsetAlt gives nothing for an offset below the tolerance, where the
  // path itself is the offset (the ring side of an aligned pen); Offset
  // gives the path then.
  const bool alt = OffsetMode && std::fabs(dist) >= tol;
  return alt ? welder.OffsetAlt(segs, closed, dist, tol) : welder.Offset(segs, closed, dist, tol);
}

float TGeoPenMaker::SnapToGrid(TQRSegmentList& segs, bool& hasExtent) const {
  const float scale = TQRSegment::SnapListToGrid(segs, GridRect);
  hasExtent = std::any_of(segs.begin(), segs.end(), [](const TQRSegmentPtr& s) { return !s->IsTiny; });
  return scale;
}

bool TGeoPenMaker::SnapFromGrid(TQRSegmentList& segs) const {
  bool finite = true;
  for (TQRSegmentPtr& s : segs) {
    s->SnapFromGrid(GridRect);
    finite = finite && IsFinitePt(s->StartPt) && IsFinitePt(s->EndPt) && IsFinitePt(s->CtrlPt) &&
             std::isfinite(s->Weight);
  }
  return finite;
}

void TGeoPenMaker::ReportFailure(std::string_view what, std::string_view detail) {
  ++failures_;
  DebugLog(kLogCategory, what, detail);
}

}  // namespace zn
