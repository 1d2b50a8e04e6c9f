// Welding a large curve in batches: the contours of a long text form many
// groups far apart (words, glyphs), and groups that no weld step can link
// weld alike together or apart. Batches of whole groups weld on the helper
// threads, each in its own segment pool, and their results are joined.
#include <algorithm>
#include <memory>
#include <vector>

#include "curves/weld/bounds_pairs.h"
#include "curves/weld/curve_welder.h"
#include "curves/weld/geo_welder.h"
#include "curves/weld/segment_pool.h"
#include "foundation/parallel_jobs.h"

namespace zn::weld {
namespace {

// Points a batch should hold at least: a smaller one costs more in its
// fixed steps than sharing it out saves.
constexpr size_t kMinBatchPoints = 2048;
// Batches at most, so that each stays large however many the machine could
// run at once.
constexpr size_t kMaxBatches = 16;

// R (drawing units) in the work square of Welder.
TRect2D WorkRect(const TGeoWelder& welder, const TRect2D& r) {
  auto work = [&welder](float v, float origin) {
    return static_cast<float>((static_cast<double>(v) - origin) * welder.Scale);
  };
  const TRect2D& box = welder.WorkBox;
  return {work(r.Left, box.Left), work(r.Top, box.Top), work(r.Right, box.Left), work(r.Bottom, box.Top)};
}

}  // namespace

std::vector<std::vector<int32_t>> TGeoWelder::WeldBatches(const TGeoCurve& curve) const {
  // The closed contours (the only ones a weld takes) by their hulls in
  // work units, which hold their pieces once mapped.
  std::vector<int32_t> closed;
  std::vector<TRect2D> bounds;
  std::vector<size_t> points;
  size_t total = 0;
  for (int32_t i = 0; i < curve.GetContourCount(); ++i) {
    const TGeoContour* contour = curve.GetContour(i);
    if (!contour->IsClosed()) continue;
    closed.push_back(i);
    bounds.push_back(WorkRect(*this, contour->GetHullBounds()));
    points.push_back(static_cast<size_t>(contour->LastIndex - contour->FirstIndex + 1));
    total += points.back();
  }
  const size_t wanted = std::min(kMaxBatches, total / kMinBatchPoints);
  if (wanted < 2) return {};

  // Groups in the order of their first contours, each filling the current
  // batch until it holds its share of the points.
  const std::vector<int32_t> group = NearGroups(bounds, kApartMargin);
  std::vector<int32_t> batchOfGroup(closed.size(), -1);
  std::vector<std::vector<int32_t>> batches(1);
  const size_t share = (total + wanted - 1) / wanted;
  size_t filled = 0;
  for (size_t k = 0; k < closed.size(); ++k) {
    int32_t& batch = batchOfGroup[static_cast<size_t>(group[k])];
    if (batch < 0) {
      if (filled >= share) {
        batches.emplace_back();
        filled = 0;
      }
      batch = static_cast<int32_t>(batches.size()) - 1;
    }
    batches[static_cast<size_t>(batch)].push_back(closed[k]);
    // A group's points count in the batch it joined, not in the newest one:
    // a group that spans the text would otherwise leave batches empty.
    if (batch == static_cast<int32_t>(batches.size()) - 1) filled += points[k];
  }
  if (batches.size() < 2) return {};
  return batches;
}

TGeoCurvePtr TGeoWelder::WeldCurveInBatches(const TGeoCurve& curve) const {
  const std::vector<std::vector<int32_t>> batches = WeldBatches(curve);
  if (batches.empty()) return nullptr;
  std::vector<TGeoCurvePtr> parts(batches.size());
  RunParallel(batches.size(), [&](size_t b) {
    const TSegmentPool::TScope pool;
    std::unique_ptr<TCurveList> list = CurveToList(curve, false, &batches[b]);
    if (!list) return;
    TCurveWelder welder = CleanupWelder();
    parts[b] = ListToCurve(welder.WeldInPlace(std::move(list)).get(), 0);
  });
  if (std::any_of(parts.begin(), parts.end(), [](const TGeoCurvePtr& part) { return !part; })) return nullptr;

  // The junctions may move the ends of crossed pieces far where crossings
  // crowd over a long stretch; results of two batches that came near each
  // other that way could have been classed against each other in one weld.
  std::vector<TRect2D> bounds;
  std::vector<int32_t> batchOf;
  for (size_t b = 0; b < parts.size(); ++b) {
    for (int32_t i = 0; i < parts[b]->GetContourCount(); ++i) {
      bounds.push_back(WorkRect(*this, parts[b]->GetContour(i)->GetHullBounds()));
      batchOf.push_back(static_cast<int32_t>(b));
    }
  }
  const float margin = kApartMargin / 2;
  for (const auto& [i, j] : CandidatePairs(bounds, margin, 0, &batchOf))
    if (RectsOverlap(bounds[static_cast<size_t>(i)], bounds[static_cast<size_t>(j)], margin)) return nullptr;

  auto welded = std::make_unique<TGeoCurve>();
  for (const TGeoCurvePtr& part : parts) welded->AppendMeasured(*part);
  return welded;
}

}  // namespace zn::weld
