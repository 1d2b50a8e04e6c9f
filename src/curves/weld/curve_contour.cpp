#include "curves/weld/curve_contour.h"

#include <algorithm>
#include <cmath>
#include <memory>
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

}  // namespace

void TCurveContour::Add(TQSegment* seg) {
  Segments.push_back(seg);
  seg->Group = Index;
  Invalidate();
}

void TCurveContour::Clear() {
  Segments.clear();
  JunctionSegs.clear();
  JunctionIndex.clear();
  SampleSeg = nullptr;
  Invalidate();
}

void TCurveContour::Renew(int32_t index) {
  std::vector<TQSegment*> segments = std::move(Segments), junctionSegs = std::move(JunctionSegs);
  std::vector<TSortedSkipEntry> junctionIndex = std::move(JunctionIndex);
  std::destroy_at(this);
  std::construct_at(this, index);
  segments.clear();
  junctionSegs.clear();
  junctionIndex.clear();
  Segments = std::move(segments);
  JunctionSegs = std::move(junctionSegs);
  JunctionIndex = std::move(junctionIndex);
}

TQSegment* TCurveContour::GetSegment(int32_t i) const {
  ZN_ASSERT(i >= 0);
  ZN_ASSERT(i < GetSegmentCount());
  return Segments[static_cast<size_t>(i)];
}

void TCurveContour::SetTags(int32_t value) {
  for (TQSegment* s : Segments) s->Tag = value;
}

void TCurveContour::UpdateCache() {
  if (CacheValid) return;
  Bounds = {};
  double area = 0;
  for (size_t i = 0; i < Segments.size(); ++i) {
    const TRect2D r = Segments[i]->PointBounds();
    Bounds = i == 0 ? r : UnionOf(Bounds, r);
    area += Segments[i]->AreaTerm();
  }
  Area = area;
  CacheValid = true;
}

TRect2D TCurveContour::GetBounds() {
  UpdateCache();
  return Bounds;
}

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
  const auto band = [&](double y, float height) {
    const auto k = ClampedToInt<int64_t>((y - bands_.Top) / height, 0, TIntRounding::Floor);
    return static_cast<size_t>(std::clamp<int64_t>(k, 0, count - 1));
  };
  // The segments looked at are those whose steps reach the reach bands
  // within Dist of P. Where rounding puts a segment at about Dist from P,
  // the bands decide the answer, so it must not depend on the index's own.
  const double low = static_cast<double>(p.Y) - dist, high = static_cast<double>(p.Y) + dist;
  const size_t from = band(low, bands_.ReachHeight), to = band(high, bands_.ReachHeight);
  const auto reachBand = [&](float y) {
    const auto k = static_cast<int64_t>((static_cast<double>(y) - bands_.Top) / bands_.ReachHeight);
    return static_cast<size_t>(std::clamp<int64_t>(k, 0, count - 1));
  };
  // A step reaching one of those bands lies within a reach band's height
  // of P's reach, so in the index's bands over that.
  const double widen = static_cast<double>(bands_.ReachHeight) + 1;
  const size_t last = band(high + widen, bands_.BandHeight);
  for (size_t k = band(low - widen, bands_.BandHeight); k <= last; ++k) {
    for (const int32_t i : bands_.Band(k)) {
      const TQSegment* s = Segments[static_cast<size_t>(i)];
      if (!PtInRect2D(p, s->Bounds, dist)) continue;
      const float y = StepStart(static_cast<size_t>(i)).Y;
      if (reachBand(std::min(y, s->Bounds.Top)) <= to && reachBand(std::max(y, s->Bounds.Bottom)) >= from &&
          s->NearSegment(p, dist))
        return true;
    }
  }
  return false;
}

void TCurveContour::BuildBands() {
  const TRect2D bounds = GetBounds();
  const size_t count = Segments.size();
  // About as many bands as steps, but none lower than the steps are high
  // on average: every step then lies in a band or two, where bands a
  // fraction of a step high would list each step many times over (a long
  // outline of short, steep pieces). Windings do not depend on the bands,
  // which only pick the steps that can reach P's height.
  double stepHeights = 0;
  for (size_t i = 0; i < count; ++i) {
    const float y = StepStart(i).Y;
    const TRect2D& r = Segments[i]->Bounds;
    stepHeights += static_cast<double>(std::max(y, r.Bottom)) - std::min(y, r.Top);
  }
  bands_.Top = bounds.Top;
  bands_.ReachHeight = std::max(RectHeight(bounds) / static_cast<float>(count), 1.0f);
  bands_.BandHeight = std::max(bands_.ReachHeight, static_cast<float>(stepHeights / static_cast<double>(count)));
  auto band = [&](float y) {
    const auto k = static_cast<int64_t>((static_cast<double>(y) - bands_.Top) / bands_.BandHeight);
    return static_cast<size_t>(std::clamp<int64_t>(k, 0, static_cast<int64_t>(count) - 1));
  };
  // The bands of each step, found once: counted, then filled in order.
  std::vector<std::pair<int32_t, int32_t>> spans(count);
  std::vector<int32_t>& start = bands_.Start;
  start.assign(count + 1, 0);
  for (size_t i = 0; i < count; ++i) {
    const float y = StepStart(i).Y;
    const TRect2D& r = Segments[i]->Bounds;
    const size_t first = band(std::min(y, r.Top)), last = band(std::max(y, r.Bottom));
    spans[i] = {static_cast<int32_t>(first), static_cast<int32_t>(last)};
    for (size_t k = first; k <= last; ++k) ++start[k + 1];
  }
  for (size_t k = 1; k <= count; ++k) start[k] += start[k - 1];
  bands_.Entries.resize(static_cast<size_t>(start[count]));
  std::vector<int32_t> fill(start.begin(), start.end() - 1);
  for (size_t i = 0; i < count; ++i)
    for (int32_t k = spans[i].first; k <= spans[i].second; ++k)
      bands_.Entries[static_cast<size_t>(fill[static_cast<size_t>(k)]++)] = static_cast<int32_t>(i);
  bands_.Valid = true;
}

int32_t TCurveContour::BandWinding(const TPoint2D& p) {
  if (!bands_.Valid) BuildBands();
  const double offset = (static_cast<double>(p.Y) - bands_.Top) / bands_.BandHeight;
  if (offset < 0) return 0;  // no step reaches down to P
  const auto k = std::min(static_cast<size_t>(offset), bands_.Count() - 1);
  int32_t passages = 0;
  for (const int32_t i : bands_.Band(k)) {
    const TQSegment* s = Segments[static_cast<size_t>(i)];
    const TPoint2D& from = StepStart(static_cast<size_t>(i));
    if (s->InBulge(p))
      passages += RightRayPassages(from, s->CtrlPt, p.X, p.Y) + RightRayPassages(s->CtrlPt, s->EndPt, p.X, p.Y);
    else
      passages += RightRayPassages(from, s->EndPt, p.X, p.Y);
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
