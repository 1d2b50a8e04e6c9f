#include "curves/weld/curve_contour.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <utility>

#include "curves/weld/weld_bounds.h"
#include "foundation/assertion.h"
#include "foundation/checked_int.h"

namespace zn::weld {
namespace {

// The sample beside a fully overlapped contour lies this far to its left
// when it turns positive, so on its inner side.
constexpr float kSampleOffset = -10.0f;
// Points this far outside the bounds are outside the contour.
constexpr float kWindingMargin = 2.0f;
// Contours of this many segments count windings through their band index.
constexpr size_t kMinIndexedSegments = 32;
// The index lists such a contour's segments in runs of this many along the
// ring.
constexpr size_t kSegmentsPerRun = 8;

// The area of a ring's segments, their bounds as Bounds and, for a long
// ring, the bounds of its runs (each from the end of the segment before).
// Numbers: the unions left without their NaN tests, which give the bounds
// the tests give wherever no end has a NaN coordinate; then the area, which
// takes every end coordinate, is a number.
// Runs: Runs is not empty (a long ring); short rings, most of them, walk
// without its tests.
template <bool Numbers, bool Runs>
double GatherRing(const std::vector<TQSegment*>& segments, std::span<TRect2D> runs, TRect2D& bounds) {
  const auto unite = [](const TRect2D& a, const TRect2D& b) { return Numbers ? UnionOfNumbers(a, b) : UnionOf(a, b); };
  const auto box = [](const TQSegment& s) {
    if constexpr (!Numbers) return s.PointBounds();
    const TRect2D ends = TQSegment::FiniteLineBounds(s.StartPt, s.EndPt);
    return s.IsLine ? ends : RectIncludePt(ends, s.CtrlPt);
  };
  // Gathered in locals, which no segment's fields can alias, and stored
  // once.
  TRect2D all{}, run{};
  double area = 0;
  // The end of the segment before, where the step into the next starts.
  TPoint2D before = Runs ? segments.back()->EndPt : TPoint2D{};
  for (size_t i = 0; i < segments.size(); ++i) {
    const TQSegment& s = *segments[i];
    const TRect2D r = box(s);
    all = i == 0 ? r : unite(all, r);
    area += s.AreaTerm();
    if constexpr (!Runs) continue;
    if (i % kSegmentsPerRun == 0) {
      if (i > 0) runs[i / kSegmentsPerRun - 1] = run;
      run = {before.X, before.Y, before.X, before.Y};
    }
    run = unite(run, r);
    before = s.EndPt;
  }
  if constexpr (Runs) runs.back() = run;
  bounds = all;
  return area;
}

template <bool Numbers>
double GatherRing(const std::vector<TQSegment*>& segments, std::span<TRect2D> runs, TRect2D& bounds) {
  return runs.empty() ? GatherRing<Numbers, false>(segments, runs, bounds)
                      : GatherRing<Numbers, true>(segments, runs, bounds);
}

}  // namespace

void TCurveContour::Clear() {
  Segments.clear();
  JunctionSegs.clear();
  JunctionIndex.clear();
  SampleSeg = nullptr;
  Invalidate();
}

void TCurveContour::Renew(int32_t index) {
  Clear();
  Index = index;
  Bounds = {};
  Area = 0;
  Level = 0;
  AllRemovable = false;
  RepeatsJunction = false;
}

void TCurveContour::RenewTurned(int32_t index, size_t first) {
  std::vector<TQSegment*> segments = std::move(Segments);
  Renew(index);
  std::rotate(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(first), segments.end());
  for (TQSegment* s : segments) s->Group = index;
  Segments = std::move(segments);
}

TQSegment* TCurveContour::GetSegment(int32_t i) const {
  ZN_ASSERT(i >= 0);
  ZN_ASSERT(i < GetSegmentCount());
  return Segments[static_cast<size_t>(i)];
}

void TCurveContour::SetTags(int32_t value) {
  for (TQSegment* s : Segments) s->Tag = value;
}

void TCurveContour::UpdateCache(bool runs) {
  if (CacheValid) return;
  // A segment's bounds are the box of its points.
  runs = runs && Segments.size() >= kMinIndexedSegments;
  if (runs) runs_.resize((Segments.size() + kSegmentsPerRun - 1) / kSegmentsPerRun);
  const std::span<TRect2D> runBounds = runs ? std::span<TRect2D>(runs_) : std::span<TRect2D>();
  TRect2D bounds{};
  double area = GatherRing<true>(Segments, runBounds, bounds);
  if (std::isnan(area)) area = GatherRing<false>(Segments, runBounds, bounds);
  Bounds = bounds;
  Area = area;
  CacheValid = true;
  bands_.RunsValid = runs;
}

void TCurveContour::TakeTracedMarks() {
  // Reused from contour to contour; most pass each junction once.
  thread_local std::vector<int32_t> ids;
  ids.clear();
  bool removable = true;
  for (const TQSegment* s : Segments) {
    removable = removable && s->Tag == -1;
    if (s->StartJunction >= 0) ids.push_back(s->StartJunction);
  }
  AllRemovable = removable;
  std::sort(ids.begin(), ids.end());
  RepeatsJunction = std::adjacent_find(ids.begin(), ids.end()) != ids.end();
  UpdateCache(true);
}

TRect2D TCurveContour::GetBounds() {
  UpdateCache();
  return Bounds;
}

void TCurveContour::TakeBoundsAndRuns() { UpdateCache(true); }

double TCurveContour::GetArea() {
  UpdateCache();
  return Area;
}

int32_t TCurveContour::GetClass() const { return Segments.empty() ? 0 : Segments.front()->WindingClass; }

std::span<const TSortedSkipEntry> TCurveContour::SegmentsAtJunction(int32_t id) const {
  const auto [first, last] =
      std::equal_range(JunctionIndex.begin(), JunctionIndex.end(), TSortedSkipEntry{id, 0, nullptr},
                       [](const TSortedSkipEntry& a, const TSortedSkipEntry& b) { return a.Junction < b.Junction; });
  return {first, last};
}

TPoint2D TCurveContour::SamplePoint() {
  if (Segments.empty()) return {};
  if (SampleSeg && SampleSeg->OverlapCount > 0) SampleSeg = nullptr;
  if (!SampleSeg) {
    const auto it =
        std::find_if(Segments.begin(), Segments.end(), [](const TQSegment* s) { return s->OverlapCount == 0; });
    // A hole's inner side is on its right.
    if (it == Segments.end())
      return Segments.front()->OffsetPoint(0.5f, GetArea() < 0 ? -kSampleOffset : kSampleOffset);
    SampleSeg = *it;
  }
  return SampleSeg->PointAt(0.5f);
}

int32_t TCurveContour::Winding(const TPoint2D& p) {
  if (Segments.size() < 2 || !PtInRect2D(p, GetBounds(), kWindingMargin)) return 0;
  if (Segments.size() >= kMinIndexedSegments) return BandWinding(p);
  // Reused from call to call: classification asks for windings by the
  // thousand.
  thread_local std::vector<TPoint2D> polygon;
  polygon.clear();
  for (const TQSegment* s : Segments) {
    if (s->InBulge(p)) polygon.push_back(s->CtrlPt);
    polygon.push_back(s->EndPt);
  }
  return PolygonQuarterTurns(polygon, p.X, p.Y);
}

bool TCurveContour::NearOutline(const TPoint2D& p, float dist) {
  if (Segments.empty() || !PtInRect2D(p, GetBounds(), dist)) return false;
  auto near = [&](const TQSegment* s) { return PtInRect2D(p, s->Bounds, dist) && s->NearSegment(p, dist); };
  if (Segments.size() < kMinIndexedSegments) return std::any_of(Segments.begin(), Segments.end(), near);
  if (!bands_.Valid) BuildBands();
  const auto count = static_cast<int64_t>(Segments.size());
  // The segments looked at are those whose steps reach the reach bands
  // within Dist of P. Where rounding puts a segment at about Dist from P,
  // the reach bands decide the answer, so it must not depend on the index.
  const auto reachBand = [&](double y) {
    const auto k = ClampedToInt<int64_t>((y - bands_.Top) / bands_.ReachHeight, 0, TIntRounding::Floor);
    return std::clamp<int64_t>(k, 0, count - 1);
  };
  const double low = static_cast<double>(p.Y) - dist, high = static_cast<double>(p.Y) + dist;
  const int64_t from = reachBand(low), to = reachBand(high);
  // A segment within Dist of P by its bounds lies in a run that is; such a
  // run reaches the heights within Dist of P, give or take the rounding of
  // P's coordinate plus Dist to a single.
  const double slack = 1 + (std::fabs(static_cast<double>(p.Y)) + dist) * 0x1p-20;
  const size_t last = bands_.Of(high + slack);
  for (size_t k = bands_.Of(low - slack); k <= last; ++k) {
    for (const int32_t r : bands_.Band(k)) {
      if (!PtInRect2D(p, runs_[static_cast<size_t>(r)], dist)) continue;
      const size_t end = std::min(Segments.size(), (static_cast<size_t>(r) + 1) * kSegmentsPerRun);
      for (size_t i = static_cast<size_t>(r) * kSegmentsPerRun; i < end; ++i) {
        const TQSegment* s = Segments[i];
        if (!PtInRect2D(p, s->Bounds, dist)) continue;
        const float y = StepStart(i).Y;
        if (reachBand(std::min(y, s->Bounds.Top)) <= to && reachBand(std::max(y, s->Bounds.Bottom)) >= from &&
            s->NearSegment(p, dist))
          return true;
      }
    }
  }
  return false;
}

void TCurveContour::BuildBands() {
  const TRect2D bounds = GetBounds();
  // The runs, each with the start of the step into its first segment (the
  // end of the segment before).
  const size_t count = Segments.size();
  const size_t runs = (count + kSegmentsPerRun - 1) / kSegmentsPerRun;
  if (!bands_.RunsValid) {
    runs_.resize(runs);
    for (size_t r = 0; r < runs; ++r) {
      const size_t first = r * kSegmentsPerRun, end = std::min(count, first + kSegmentsPerRun);
      const TPoint2D& from = StepStart(first);
      TRect2D run{from.X, from.Y, from.X, from.Y};
      for (size_t i = first; i < end; ++i) run = UnionOf(run, Segments[i]->Bounds);
      runs_[r] = run;
    }
    bands_.RunsValid = true;
  }
  double runHeights = 0;
  for (const TRect2D& run : runs_) runHeights += static_cast<double>(run.Bottom) - run.Top;
  // About as many bands as runs, but none lower than the runs are high on
  // average: every run then lies in a band or two, where bands a fraction
  // of a run high would list each run many times over (a long outline of
  // steep pieces). Windings do not depend on the bands, which only pick the
  // runs that can reach P's height.
  bands_.Top = bounds.Top;
  bands_.ReachHeight = std::max(RectHeight(bounds) / static_cast<float>(count), 1.0f);
  bands_.BandHeight = std::max(std::max(RectHeight(bounds) / static_cast<float>(runs), 1.0f),
                               static_cast<float>(runHeights / static_cast<double>(runs)));
  // The bands of each run, found once: counted, then filled in order.
  std::vector<std::pair<int32_t, int32_t>> spans(runs);
  std::vector<int32_t>& start = bands_.Start;
  start.assign(runs + 1, 0);
  for (size_t r = 0; r < runs; ++r) {
    const size_t first = bands_.Of(runs_[r].Top), last = bands_.Of(runs_[r].Bottom);
    spans[r] = {static_cast<int32_t>(first), static_cast<int32_t>(last)};
    for (size_t k = first; k <= last; ++k) ++start[k + 1];
  }
  for (size_t k = 1; k <= runs; ++k) start[k] += start[k - 1];
  bands_.Entries.resize(static_cast<size_t>(start[runs]));
  std::vector<int32_t> fill(start.begin(), start.end() - 1);
  for (size_t r = 0; r < runs; ++r)
    for (int32_t k = spans[r].first; k <= spans[r].second; ++k)
      bands_.Entries[static_cast<size_t>(fill[static_cast<size_t>(k)]++)] = static_cast<int32_t>(r);
  bands_.Valid = true;
}

int32_t TCurveContour::BandWinding(const TPoint2D& p) {
  if (!bands_.Valid) BuildBands();
  if (static_cast<double>(p.Y) < bands_.Top) return 0;  // no step reaches down to P
  // Only steps across P's height pass the line right of P; every such step
  // lies in a run across it, and the run in P's band.
  int32_t passages = 0;
  for (const int32_t r : bands_.Band(bands_.Of(p.Y))) {
    const TRect2D& run = runs_[static_cast<size_t>(r)];
    if (p.Y < run.Top || p.Y > run.Bottom) continue;
    const size_t end = std::min(Segments.size(), (static_cast<size_t>(r) + 1) * kSegmentsPerRun);
    for (size_t i = static_cast<size_t>(r) * kSegmentsPerRun; i < end; ++i) {
      const TQSegment* s = Segments[i];
      const TPoint2D& from = StepStart(i);
      if (s->InBulge(p))
        passages += RightRayPassages(from, s->CtrlPt, p.X, p.Y) + RightRayPassages(s->CtrlPt, s->EndPt, p.X, p.Y);
      else
        passages += RightRayPassages(from, s->EndPt, p.X, p.Y);
    }
  }
  return 4 * passages;
}

void TCurveContour::AccumulateDeltas() {
  int32_t sum = 0;
  for (TQSegment* s : JunctionSegs) {
    sum += s->WindingDelta;
    s->WindingClass += sum;
    s->Tag = sum;
  }
}

void TCurveContour::IndexJunctions() {
  JunctionSegs.clear();
  JunctionIndex.clear();
  for (TQSegment* s : Segments) {
    s->Group = Index;
    if (s->StartJunction < 0) continue;
    JunctionIndex.push_back({s->StartJunction, static_cast<int32_t>(JunctionSegs.size()), s});
    JunctionSegs.push_back(s);
  }
  // By junction, and in ring order at one junction: the positions rise
  // along the ring, so a plain sort on both keeps the ring order without
  // the buffer of a stable one.
  std::sort(JunctionIndex.begin(), JunctionIndex.end(), [](const TSortedSkipEntry& a, const TSortedSkipEntry& b) {
    return a.Junction != b.Junction ? a.Junction < b.Junction : a.Position < b.Position;
  });
}

}  // namespace zn::weld
