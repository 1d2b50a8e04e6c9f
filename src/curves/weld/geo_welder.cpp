// The welder front end's work box, its conversions between curves and
// segment lists, and the combination of lists.
#include "curves/weld/geo_welder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "curves/weld/curve_welder.h"
#include "curves/weld/work_grid.h"
#include "foundation/assertion.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/finite.h"

namespace zn::weld {
namespace {

// Segments from Contour's first onwards along Next (along Prev with
// Backwards), once round the ring; a ring that does not close raises the
// assertion error.
template <class Fn>
void WalkRing(const TCurveContour& contour, bool backwards, Fn&& fn) {
  TQSegment* first = contour.Segments.front();
  TQSegment* s = first;
  for (int32_t steps = 0;; ++steps) {
    ZN_ASSERT(s && steps < contour.GetSegmentCount());
    fn(s);
    s = backwards ? s->Prev : s->Next;
    if (s == first) return;
  }
}

// Segments a walk along a ring fetches ahead of the one it is at.
constexpr size_t kRingFetchAhead = 8;

bool UsableContour(const TCurveContour& contour, int32_t level) {
  return contour.GetSegmentCount() > 0 && contour.GetClass() == level;
}

}  // namespace

// ---- Work box ----

void TGeoWelder::FitBounds(const TRect2D& r) {
  const float grow = RectWidth(r) + RectHeight(r);
  SetBounds(RectInflate(r, grow));
}

void TGeoWelder::SetBounds(const TRect2D& box) {
  WorkBox = box;
  Scale = std::max(static_cast<double>(box.Bottom) - box.Top, static_cast<double>(box.Right) - box.Left);
  if (Scale != 0) Scale = kWorkSquare / Scale;
}

bool TGeoWelder::FitTo(const TRect2D& r) {
  const bool finite =
      std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Right) && std::isfinite(r.Bottom);
  if (!finite || r.Right < r.Left || r.Bottom < r.Top) return false;  // no points
  if (r.Right == r.Left && r.Bottom == r.Top) return false;           // one point
  if (Scale != 1.0 && RectWithin(r, WorkBox, 0)) return true;
  const TRect2D previousBox = WorkBox;
  const double previousScale = Scale;
  FitBounds(r);
  // Input tiny against its distance from the origin can leave a box of no
  // size at single precision: nothing can be welded then.
  if (Scale > 0 && std::isfinite(Scale) && RectWithin(r, WorkBox, 0)) return true;
  WorkBox = previousBox;
  Scale = previousScale;
  return false;
}

TRect2D TGeoWelder::Grown(const TRect2D& r, float reach) {
  if (!(reach > 0) || r.Right < r.Left || r.Bottom < r.Top) return r;
  return RectInflate(r, reach);
}

TPoint2D TGeoWelder::UnmapPoint(const TPoint2D& p) const {
  return {static_cast<float>(p.X / Scale + WorkBox.Left), static_cast<float>(p.Y / Scale + WorkBox.Top)};
}

// ---- Conversions ----

namespace {

// What a pass over a contour's points finds: whether all are finite, and
// whether all are corners, without a control point.
struct TContourPoints {
  bool Finite = true;
  bool Corners = true;
};

TContourPoints ScanContour(const TGeoCurve& curve, const TGeoContour& contour) {
  TContourPoints found;
  const TCurvePtArray& points = curve.GetPoints();
  for (int32_t k = contour.FirstIndex; k <= contour.LastIndex; ++k) {
    const TCurvePt& p = points[static_cast<size_t>(k)];
    if (!PtIsFinite(p.Pt())) return {false, false};
    found.Corners = found.Corners && !p.IsControl();
  }
  return found;
}

// The curve's matrix, null when it is exactly the identity (a translation
// of +0, the unit scale): finite points then map onto themselves but for a
// zero of either sign, which comes out +0 (see SameAsIdentity).
const TAffineMatrix* MatrixUnlessIdentity(const TGeoCurve& curve) {
  static constexpr TAffineMatrix kIdentity;
  const TAffineMatrix& m = curve.GetMatrix();
  return std::memcmp(&m, &kIdentity, sizeof m) == 0 ? nullptr : &m;
}

// What the identity makes of a finite point: itself, a zero of either sign
// as +0.
TPoint2D SameAsIdentity(const TPoint2D& p) { return {p.X + 0.0f, p.Y + 0.0f}; }

// A piece of a contour's spline list, taken straight from its walk: only
// its points and kind are needed.
struct TPiece {
  TPoint2D Start, Ctrl, End;
  bool IsLine;
};

// The pieces of Contour (mapped by Matrix, null for the identity) in
// drawing coordinates, its closing line unless it closes on its start.
template <class Fn>
void ForEachPiece(const TGeoContour& contour, const TAffineMatrix* matrix, Fn&& fn) {
  contour.ForEachSegment(matrix, true, [&](const TContourSegment& mapped) {
    if (mapped.IsClosingLine && mapped.P0 == mapped.P2) return;
    TContourSegment seg = mapped;
    if (!matrix) {
      seg.P0 = SameAsIdentity(seg.P0);
      seg.P1 = SameAsIdentity(seg.P1);
      seg.P2 = SameAsIdentity(seg.P2);
    }
    fn(TPiece{seg.P0, seg.P1, seg.P2, TQRSpline::MakesLine(seg.P0, seg.P1, seg.P2, seg.W)});
  });
}

// The pieces of a closed contour of corner points alone (ScanContour), as
// ForEachPiece gives them, read straight from its points without the
// spline walk: the lines from each point to the next and from the last
// back to the first unless it lies there, each starting where the one
// before it ended. Fn takes each line's ends and what Map makes of them,
// each point mapped once for the two lines it ends.
template <class Map, class Fn>
void ForEachCornerLine(const TGeoCurve& curve, const TGeoContour& contour, const TAffineMatrix* matrix, Map&& map,
                       Fn&& fn) {
  const TCurvePtArray& points = curve.GetPoints();
  const auto at = [&](int32_t k) {
    const TPoint2D p = points[static_cast<size_t>(k)].Pt();
    return matrix ? AffineTransformPt(*matrix, p) : SameAsIdentity(p);
  };
  const TPoint2D first = at(contour.FirstIndex);
  const auto firstMapped = map(first);
  TPoint2D from = first;
  auto fromMapped = firstMapped;
  for (int32_t k = contour.FirstIndex + 1; k <= contour.LastIndex; ++k) {
    const TPoint2D to = at(k);
    const auto toMapped = map(to);
    fn(from, to, fromMapped, toMapped);
    from = to;
    fromMapped = toMapped;
  }
  if (!(from == first)) fn(from, first, fromMapped, firstMapped);
}

// The lines of a corner contour of finite points that CurveToList keeps
// (those solid in drawing coordinates), into Lines with their ends in the
// work square of Grid. A line left out may still have its ends rounded to
// two points of the work square (in a small box): the line after it then
// starts where the one before it ended, round the ring, so that the ring
// stays closed.
void MappedCornerLines(const TGeoCurve& curve, const TGeoContour& contour, const TAffineMatrix* matrix,
                       const TWorkGrid& grid, std::vector<TLineEnds>& lines) {
  lines.clear();
  bool skipped = false;
  ForEachCornerLine(
      curve, contour, matrix, [&](const TPoint2D& p) { return grid.Round(p); },
      [&](const TPoint2D& from, const TPoint2D& to, const TPoint2D& fromMapped,
          const TPoint2D& toMapped) __attribute__((always_inline)) {
        if (TQSegment::BelowTol(TQSegment::FiniteLineBounds(from, to), kDrawingTol))
          skipped = true;
        else
          lines.push_back({fromMapped, toMapped});
      });
  if (!skipped) return;
  for (size_t k = 0; k < lines.size(); ++k) lines[k].Start = lines[(k == 0 ? lines.size() : k) - 1].End;
}

}  // namespace

std::unique_ptr<TCurveList> TGeoWelder::CurveToList(const TGeoCurve& curve, bool reverse,
                                                    const std::vector<int32_t>* contours, bool* fresh) const {
  std::vector<TPiece> pieces;
  std::vector<TLineEnds> lines;
  auto list = std::make_unique<TCurveList>();
  const TWorkGrid grid(WorkBox);
  const auto count = static_cast<int32_t>(contours ? contours->size() : curve.GetContourCount());
  auto contourAt = [&](int32_t k) { return curve.GetContour(contours ? (*contours)[static_cast<size_t>(k)] : k); };
  // A contour gives a piece per point at most, and its closing line: the
  // list is sized once, not grown piece by piece.
  size_t most = 0;
  for (int32_t k = 0; k < count; ++k) most += static_cast<size_t>(contourAt(k)->LastIndex - contourAt(k)->FirstIndex) + 2;
  list->Segments.reserve(most);
  const TAffineMatrix* matrix = MatrixUnlessIdentity(curve);
  // Every piece is made fresh and unmarked: only a degenerate one or a ring
  // of one piece keeps the list from coming back fresh.
  bool solid = true;
  for (int32_t k = 0; k < count; ++k) {
    const TGeoContour* contour = contourAt(k);
    // A point that is not finite (left by arithmetic on a damaged
    // document's extremes) hides from every bounds: its contour is left out
    // like an open one.
    const TContourPoints points = ScanContour(curve, *contour);
    if (!contour->IsClosed() || !points.Finite) continue;
    // A ring of corners in the work square is read in one pass along its
    // points, each mapped once.
    if (points.Corners && !reverse && grid.Maps()) {
      MappedCornerLines(curve, *contour, matrix, grid, lines);
      solid = list->AddWorkLineRing(lines) && solid;
      continue;
    }
    // Each piece goes into the work square as it is made: a curve is made
    // in drawing coordinates first, where its straightening is decided. It
    // is numbered while at hand: a pass numbering the list afterwards would
    // fetch every segment of a large one once more.
    // A piece left out may leave the ends of its neighbours apart in the
    // work square: the piece after it then starts where the one before it
    // ended, and the first where the last ends (see MappedCornerLines).
    TQSegment* first = nullptr;
    TQSegment* last = nullptr;
    auto add = [&](const TPiece& s) {
      const TPoint2D& from = reverse ? s.End : s.Start;
      const TPoint2D& to = reverse ? s.Start : s.End;
      TQSegment* made = s.IsLine ? list->AddLineInBox(from, to, kDrawingTol, grid)
                                 : list->AddCurve(from, s.Ctrl, to, kDrawingTol);
      if (!made) return;
      if (!s.IsLine && grid.Maps()) made->MapToBox(WorkBox);
      if (last && made->StartPt != last->EndPt) made->SetStart(last->EndPt.X, last->EndPt.Y, 0);
      made->Index = static_cast<int32_t>(list->Segments.size()) - 1;
      solid = solid && !made->Degenerate;
      first = first ? first : made;
      last = made;
    };
    // Reversed, the pieces are gathered first and added last to first.
    pieces.clear();
    const size_t before = list->Segments.size();
    const auto take = [&](const TPiece& piece) {
      if (reverse)
        pieces.push_back(piece);
      else
        add(piece);
    };
    if (points.Corners)
      ForEachCornerLine(curve, *contour, matrix, std::identity{},
                        [&](const TPoint2D& from, const TPoint2D& to, const TPoint2D&, const TPoint2D&) {
                          take({from, from, to, true});
                        });
    else
      ForEachPiece(*contour, matrix, take);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) add(*it);
    if (first && first->StartPt != last->EndPt) {
      first->SetStart(last->EndPt.X, last->EndPt.Y, 0);
      solid = solid && !first->Degenerate;
    }
    solid = solid && list->Segments.size() - before != 1;
    list->CloseRing();
  }
  if (list->Segments.empty()) return nullptr;
  if (fresh) *fresh = solid;
  return list;
}

bool TGeoWelder::LoneContourLines(const TGeoCurve& curve, std::vector<TLineEnds>& lines) const {
  lines.clear();
  const TWorkGrid grid(WorkBox);
  if (!grid.Maps() || curve.GetContourCount() != 1) return false;
  const TGeoContour& contour = *curve.GetContour(0);
  const TContourPoints points = ScanContour(curve, contour);
  if (!contour.IsClosed() || !points.Finite || !points.Corners) return false;
  lines.reserve(static_cast<size_t>(contour.LastIndex - contour.FirstIndex) + 1);
  MappedCornerLines(curve, contour, MatrixUnlessIdentity(curve), grid, lines);
  return true;
}

TGeoCurvePtr TGeoWelder::ListToCurve(const TCurveList* list, int32_t level) const {
  if (!list || list->Contours.empty()) return nullptr;
  auto curve = std::make_unique<TGeoCurve>();
  // Each ring adds its start, each piece its end and a curve its control
  // point besides: room for all but the control points, which only curves
  // make grow it. Counting them would fetch every piece of a large result
  // once more. Each ring is measured as it ends, while its points are in
  // cache.
  curve->BeginMeasuredUpdate(kMergeTol, list->Contours.size() + list->Segments.size(), list->Contours.size());
  ForEachContourFetchedAhead(list->Contours, [&](const TCurveContour& contour) {
    if (!UsableContour(contour, level)) return;
    // The end of the piece before, when one was added: a line starting
    // there would only add a point that the curve drops as a repeat.
    const TPoint2D* lastEnd = nullptr;
    // The ring's segments lie in its list in ring order: each is fetched
    // a few steps before the walk along the links reaches it (the first
    // ones came with the contour).
    const std::vector<TQSegment*>& ring = contour.Segments;
    size_t ahead = kRingFetchAhead;
    WalkRing(contour, false, [&](const TQSegment* s) {
      if (ahead < ring.size()) __builtin_prefetch(ring[ahead++]);
      if (s->Degenerate) return;
      if (s->IsLine) {
        if (!lastEnd || s->StartPt != *lastEnd) curve->AddPoint(UnmapPoint(s->StartPt));
        curve->AddPoint(UnmapPoint(s->EndPt));
      } else {
        curve->AddConic(UnmapPoint(s->StartPt), UnmapPoint(s->CtrlPt), UnmapPoint(s->EndPt), 1);
      }
      lastEnd = &s->EndPt;
    });
    curve->EndContour(true);
  });
  curve->EndUpdate();
  curve->Closed = true;
  curve->Filled = true;
  return curve;
}

void TGeoWelder::AddContours(TCurveList& dest, const TCurveList* source, bool reverse) {
  if (!source) return;
  for (const auto& contour : source->Contours) {
    if (!UsableContour(*contour, 0)) continue;
    WalkRing(*contour, reverse, [&](const TQSegment* s) {
      // A piece shorter than a work unit adds nothing to the outline; its
      // neighbours meet at the grid point it collapsed onto.
      TQSegmentPtr copy = reverse ? s->Reversed() : s->Copy();
      if (!copy->Degenerate) dest.AddSegment(std::move(copy));
    });
    dest.CloseContour();
  }
}

void TGeoWelder::MoveContours(TCurveList& dest, std::unique_ptr<TCurveList> source) {
  if (!source) return;
  source->NumberSegments();
  // A ring is walked whole before its segments move: renewing one clears
  // its links.
  std::vector<TQSegment*> ring;
  for (const auto& contour : source->Contours) {
    if (!UsableContour(*contour, 0)) continue;
    ring.clear();
    WalkRing(*contour, false, [&](TQSegment* s) { ring.push_back(s); });
    for (TQSegment* s : ring) {
      TQSegmentPtr own = std::move(source->Segments[static_cast<size_t>(s->Index)]);
      ZN_ASSERT(own);  // in one ring only
      // Renewed as Copy makes a copy: at a tolerance of one work unit, its
      // tag kept.
      const int32_t tag = own->Tag;
      own->Renew(1);
      own->Tag = tag;
      if (!own->Degenerate) dest.AddSegment(std::move(own));
    }
    dest.CloseRing();
  }
}

TCurveWelder TGeoWelder::CleanupWelder() {
  TCurveWelder welder;
  welder.Cleanup = true;
  return welder;
}

void TGeoWelder::NormalizeList(std::unique_ptr<TCurveList>& list) {
  list = CleanupWelder().NormalizeFresh(std::move(list));
}

std::unique_ptr<TCurveList> TGeoWelder::CombineLists(const TCurveList* a, const TCurveList* b, bool reverse) {
  auto combined = std::make_unique<TCurveList>();
  AddContours(*combined, a, false);
  AddContours(*combined, b, reverse);
  combined->BuildContours();
  combined->NumberSegments();
  TCurveWelder::Prepare(combined.get());
  return CleanupWelder().WeldInPlace(std::move(combined));
}

void TGeoWelder::AppendLoops(TCurveList& loops, const TCurveList* source) {
  if (!source) return;
  const size_t first = loops.Segments.size();
  for (const auto& loop : source->Contours) {
    loops.AppendContour(*loop);
    loops.CloseContour();
  }
  for (size_t i = first; i < loops.Segments.size(); ++i) loops.Segments[i]->Tag = 0;
}

TGeoCurvePtr TGeoWelder::CopyResult(const TGeoCurve& source, uint32_t color) {
  auto result = std::make_unique<TGeoCurve>();
  result->Color = color;
  result->BeginUpdate(kMergeTol);
  result->AppendPoints(source, nullptr);
  result->EndUpdate();
  return result;
}

}  // namespace zn::weld
