// TCurveChopper::SliceCurve: cutting contours along a knife line.
#include <algorithm>

#include "curves/edit/chopper_layout.h"
#include "curves/edit/curve_chopper.h"
#include "curves/edit/segment_chains.h"
#include "geometry/curve/geo_contour.h"

namespace zn {
namespace {

// Crossings closer than this in parameter (or to the segment's end) are one.
constexpr float kCrossingMergeParam = 1e-4f;

// A segment of the contour with the start of a new piece marked.
struct TCutPiece {
  TQRSegment* Seg;
  bool StartsChain;
};

// The crossing parameters on Seg of the knife, sorted, near repeats and
// crossings at the end dropped; intersected in the grid over Grid.
std::vector<float> Crossings(const TQRSegment& seg, const std::vector<TQRSegment*>& knife, const TRect2D& grid) {
  TQRSegmentPtr copy = seg.Clone();
  copy->SnapToGrid(grid);
  std::vector<float> ts;
  for (TQRSegment* k : knife) {
    if (k->IsTiny) continue;
    for (TIntersectionPt pt : copy->Intersect(*k, true)) {
      pt.OrientTo(copy.get());
      ts.push_back(pt.TA);
    }
  }
  std::sort(ts.begin(), ts.end());
  std::vector<float> kept;
  for (size_t i = 0; i < ts.size(); ++i) {
    const float next = i + 1 < ts.size() ? ts[i + 1] : 1.0f;
    if (next - ts[i] >= kCrossingMergeParam) kept.push_back(ts[i]);
  }
  return kept;
}

// The contour's segments cut at the knife crossings, as open chains; empty
// when the knife crosses nothing. Takes the chain.
std::vector<TSegmentChainPtr> CutContour(TQRSegment* chain, const std::vector<TQRSegment*>& knife,
                                         const TRect2D& grid) {
  TSegmentChainPtr owner(chain);
  std::vector<TCutPiece> pieces;
  std::vector<TQRSegmentPtr> cutUp;
  for (TQRSegment* seg : TQRSegment::ChainToList(chain)) {
    const std::vector<float> ts = Crossings(*seg, knife, grid);
    if (ts.empty()) {
      pieces.push_back({seg, false});
      continue;
    }
    float t0 = 0;
    for (size_t i = 0; i <= ts.size(); ++i) {
      const float t1 = i < ts.size() ? ts[i] : 1.0f;
      pieces.push_back({seg->MakeSubSegment(t0, t1, kSubSegmentTol).release(), i > 0});
      t0 = t1;
    }
    cutUp.emplace_back(seg);
  }
  std::vector<TSegmentChainPtr> chains;
  if (cutUp.empty()) return chains;
  // From here the pieces are relinked: the cut segments go, the others move
  // into the new chains.
  const bool ring = TQRSegment::IsClosedChain(chain);
  owner.release();
  for (TQRSegmentPtr& seg : cutUp) seg->Prev = seg->Next = nullptr;
  if (!ring) pieces.front().StartsChain = true;
  const auto firstStart =
      std::find_if(pieces.begin(), pieces.end(), [](const TCutPiece& p) { return p.StartsChain; });
  std::rotate(pieces.begin(), firstStart, pieces.end());
  std::vector<TQRSegment*> run;
  for (size_t i = 0; i <= pieces.size(); ++i) {
    if (i == pieces.size() || (pieces[i].StartsChain && !run.empty())) {
      chains.emplace_back(LinkSegments(run));
      run.clear();
    }
    if (i < pieces.size()) run.push_back(pieces[i].Seg);
  }
  return chains;
}

// The piece's middle (of its first segment that is not tiny) lies inside
// the polygon; a piece without such a segment counts as inside.
bool PieceInside(TQRSegment* piece, const TPoint2DArray& polygon) {
  for (TQRSegment* seg : TQRSegment::ChainToList(piece))
    if (!seg->IsTiny) {
      const TPoint2D mid = seg->PointAt(0.5f);
      return PtInPolygon(polygon, mid.X, mid.Y);
    }
  return true;
}

}  // namespace

std::unique_ptr<TCurveUndo> TCurveChopper::SliceCurve(TBaseCurve& curve, const TPoint2DArray& knife,
                                                      bool closedKnife, float tolerance) {
  if (knife.size() < 2) return nullptr;
  const TRef<IMatrix> matrix = curve.GetIMatrix();
  TPoint2DArray local;
  TRect2D knifeBounds = kEmptyCurveBounds;
  for (const TPoint2D& p : knife) {
    local.push_back(matrix->UntransformPt(p));
    knifeBounds = RectIncludePt(knifeBounds, local.back());
  }
  const float tol = tolerance * matrix->GetInvScale();
  const TSegmentChainPtr knifeChain(PolylineToSegments(local, closedKnife));
  const TRect2D grid = RectUnion(curve.GetLocalBounds(), knifeBounds);
  const std::vector<TQRSegment*> knifeSegs = TQRSegment::ChainToList(knifeChain.get());
  for (TQRSegment* k : knifeSegs) k->SnapToGrid(grid);

  // The pieces of every contour the knife cuts, by contour index; a
  // contour it does not cut is kept unchanged (when it cuts none, the
  // change keeps every record).
  std::vector<std::vector<TSegmentChainPtr>> cuts(static_cast<size_t>(curve.GetContourCount()));
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) {
    const TBaseContour& contour = *curve.GetContour(c);
    if (!RectsOverlap(contour.GetLocalBounds(), knifeBounds, tol)) continue;
    cuts[static_cast<size_t>(c)] = CutContour(contour.GetSegmentChain(false), knifeSegs, grid);
  }

  TChopperLayout layout(curve);
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) {
    const std::vector<TSegmentChainPtr>& pieces = cuts[static_cast<size_t>(c)];
    if (pieces.empty()) {
      layout.KeepContour(*curve.GetContour(c));
      continue;
    }
    for (const TSegmentChainPtr& piece : pieces) {
      if (closedKnife && PieceInside(piece.get(), local)) continue;
      TCurveNode* chain = SegmentsToNodeChain(piece.get(), true);
      curve.ReconcilePositionChain(chain);
      layout.AddChain(chain);
    }
  }
  return layout.Finish();
}

}  // namespace zn
