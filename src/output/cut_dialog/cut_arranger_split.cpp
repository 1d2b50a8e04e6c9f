// Splitting the selection into two panels that overlap by the bleed, with
// edge lines that close the cut pieces along the split and chevron marks
// that line the panels up again.
#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"
#include "geometry/curve/compound_geo.h"
#include "output/cut_dialog/cut_arranger.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cutting/cut_group_viewer.h"
#include "output/cutting/cut_seg_contour.h"

namespace zn {

namespace {

// An end point within this distance of the cut edge is on it.
constexpr float kEdgeSnap = 1;

// The contours of Curve as cut contours mapped through Map; contours without
// segments are dropped.
TCutSegContourList CurveToCutContours(const TGeoCurve& curve, const TAffineMatrix& map) {
  TCutSegContourList contours;
  auto at = [&](TPoint2D p) { return AffineTransformPt(map, p); };
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) {
    const TGeoContour& contour = *curve.GetContour(k);
    auto cut = std::make_unique<TCutSegContour>();
    cut->ContourNumber = k;
    cut->ColorIndex = static_cast<int32_t>(curve.Color);
    cut->ObjectIndex = curve.Tag;
    cut->CurveClosed = curve.Closed ? 1 : 0;
    cut->Closed = contour.IsClosed() ? 1 : 0;
    for (const TQRSpline& s : contour.GetSplineList())
      cut->AddSegment(s.IsLine ? TCutSeg::CreateLine(at(s.StartPt), at(s.EndPt))
                               : TCutSeg::CreateCurve(at(s.StartPt), at(s.EndPt), at(s.CtrlPt)));
    if (cut->SegCount() > 0) contours.push_back(std::move(cut));
  }
  return contours;
}

// One curve of Contours mapped through Map. A contour starts anew wherever a
// segment does not begin at the end of the one before; null for none.
TGeoCurvePtr CutContoursToCurve(const TCutSegContourList& contours, const TAffineMatrix& map) {
  if (contours.empty()) return nullptr;
  auto at = [&](TPoint2D p) { return AffineTransformPt(map, p); };
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(kArrangeMergeTol);
  for (const auto& contour : contours) {
    bool started = false;
    TPoint2D last;
    for (const TCutSeg& seg : contour->Segments()) {
      if (started && !CutPointsMeet(seg.StartPt, last)) {
        curve->EndContour(false);
        started = false;
      }
      if (!started) curve->AddPoint(at(seg.StartPt));
      if (!seg.IsLine) curve->AddControlPoint(at(seg.CtrlPt), 1);
      curve->AddPoint(at(seg.EndPt));
      last = seg.EndPt;
      started = true;
    }
    curve->EndContour(contour->Closed != 0);
  }
  curve->EndUpdate();
  curve->Color = static_cast<uint32_t>(contours.front()->ColorIndex);
  curve->Tag = contours.front()->ObjectIndex;
  curve->Closed = contours.front()->Closed != 0;
  return curve;
}

// The end points of Curve's contours within kEdgeSnap of the line at Q,
// as their coordinate along the line, sorted.
std::vector<float> EdgePoints(const TGeoCurve& curve, bool vertical, float q) {
  std::vector<float> along;
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) {
    const TGeoContour& contour = *curve.GetContour(k);
    const TQRSplineList splines = contour.GetSplineList();
    if (splines.empty()) continue;
    for (const TPoint2D& p : {splines.front().StartPt, splines.back().EndPt}) {
      const float across = vertical ? p.X : p.Y;
      if (std::fabs(across - q) <= kEdgeSnap) along.push_back(vertical ? p.Y : p.X);
    }
  }
  std::sort(along.begin(), along.end());
  return along;
}

// Pairs of edge points: (1, 2), (3, 4) ... for an even count, every
// neighbouring pair for an odd one.
std::vector<std::pair<float, float>> PairEdgePoints(const std::vector<float>& along) {
  std::vector<std::pair<float, float>> pairs;
  const size_t step = along.size() % 2 == 0 ? 2 : 1;
  for (size_t i = 0; i + 1 < along.size(); i += step) pairs.emplace_back(along[i], along[i + 1]);
  return pairs;
}

}  // namespace

bool TCutArranger::SplitSelection(bool vertical, float p) {
  TCompoundGeo* geo = Model.JobGeometry();
  const TGeoCutGroup* group = Model.CurrentGroup();
  if (geo == nullptr || group == nullptr || !HasSelection()) return false;
  const float h = group->Bleed.X / 2;
  const TRect2D b = SelectionInJob();
  if (vertical ? !(b.Left < p && p < b.Right) : !(b.Top < p && p < b.Bottom)) return false;
  const std::vector<TGeoCurve*> sources = Model.SelectedCurves();
  const TAffineMatrix toJob = JobMatrix();
  const TAffineMatrix toPage = AffineInvert(toJob);
  auto lineInPage = [&](float jobPos) {
    const TPoint2D onLine = AffineTransformPt(toPage, vertical ? TPoint2D{jobPos, 0} : TPoint2D{0, jobPos});
    return vertical ? onLine.X : onLine.Y;
  };
  auto at = [&](float along, float across) { return vertical ? TPoint2D{across, along} : TPoint2D{along, across}; };
  return Bracket(false, [&] {
    // Panel 0 keeps what lies before p + h, panel 1 what lies after p - h.
    TCutSegContourList sides[2];
    for (int32_t i = static_cast<int32_t>(sources.size()) - 1; i >= 0; --i) {
      const TGeoCurve* source = sources[static_cast<size_t>(i)];
      for (const auto& contour : CurveToCutContours(*source, AffineConcat(source->GetMatrix(), toJob))) {
        if (auto part = vertical ? contour->ClipMaxX(p + h) : contour->ClipMaxY(p + h))
          sides[0].push_back(std::move(part));
        if (auto part = vertical ? contour->ClipMinX(p - h) : contour->ClipMinY(p - h))
          sides[1].push_back(std::move(part));
      }
      for (int32_t k = geo->GetCount() - 1; k >= 0; --k)
        if (geo->GetCurve(k) == source) geo->Extract(k);
    }
    const float q = lineInPage(p);
    const float edges[2] = {lineInPage(p + h), lineInPage(p - h)};
    const int32_t lineTags[2] = {kTagWeedLine, kTagWeedBox};
    const int32_t markTags[2] = {kTagAlignMark, kTagAlignSelected};
    const int32_t firstID = Model.MaxGroupID() + 1;
    const uint32_t color = static_cast<uint32_t>(group->ColorIndex);
    TGeoCurvePtr panels[2];
    TRect2D bounds = kEmptyCutBounds;
    for (int32_t s = 0; s < 2; ++s) {
      panels[s] = CutContoursToCurve(sides[s], toPage);
      if (!panels[s]) continue;
      panels[s]->Tag = firstID + s;
      bounds = RectUnion(bounds, panels[s]->GetBounds());
      for (const auto& [a, z] : PairEdgePoints(EdgePoints(*panels[s], vertical, edges[s]))) {
        TGeoCurvePtr line = TGeoCurve::Create();
        line->BeginUpdate(kArrangeMergeTol);
        line->AddPoint(at(a, edges[s]));
        line->AddPoint(at(z, edges[s]));
        line->EndContour(false);
        line->EndUpdate();
        line->Closed = false;
        line->Color = color;
        line->Tag = firstID + s;
        line->Tag2 = lineTags[s];
        geo->Add(std::move(line));
      }
    }
    const float ends[2] = {vertical ? bounds.Top - kMarkDistance : bounds.Left - kMarkDistance,
                           vertical ? bounds.Bottom + kMarkDistance : bounds.Right + kMarkDistance};
    for (int32_t s = 0; s < 2; ++s) {
      if (!panels[s]) continue;
      for (const float along : ends) {
        const float d = s == 0 ? -1.0f : 1.0f;
        TGeoCurvePtr mark = vertical ? MakeChevronH(at(along, q), d) : MakeChevronV(at(along, q), d);
        mark->Color = color;
        mark->Tag = firstID + s;
        mark->Tag2 = markTags[s];
        geo->Add(std::move(mark));
      }
      geo->Add(std::move(panels[s]));
    }
    Viewer().RebuildCurrentColor();
    return !sources.empty();
  });
}

}  // namespace zn
