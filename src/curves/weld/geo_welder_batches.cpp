// Welding a large curve in batches: the contours of a long text form many
// groups far apart (words, glyphs), and groups that no weld step can link
// weld alike together or apart. Batches of whole groups weld on the helper
// threads, each in its own segment pool (WeldContours, WeldMembers), and
// their results are joined.
#include <algorithm>
#include <memory>
#include <vector>

#include "curves/weld/bounds_pairs.h"
#include "curves/weld/geo_welder.h"
#include "foundation/parallel_jobs.h"

namespace zn::weld {
namespace {

// Points a batch should hold at least: a smaller one costs more in its
// fixed steps than sharing it out saves.
constexpr size_t kMinBatchPoints = 1024;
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
  // The closed contours, the only ones a weld takes.
  std::vector<int32_t> closed;
  std::vector<TRect2D> hulls;
  std::vector<size_t> points;
  for (int32_t i = 0; i < curve.GetContourCount(); ++i) {
    const TGeoContour* contour = curve.GetContour(i);
    if (!contour->IsClosed()) continue;
    closed.push_back(i);
    hulls.push_back(contour->GetHullBounds());
    points.push_back(static_cast<size_t>(contour->LastIndex - contour->FirstIndex + 1));
  }
  std::vector<std::vector<int32_t>> batches = BatchesOf(hulls, points);
  for (std::vector<int32_t>& batch : batches)
    for (int32_t& k : batch) k = closed[static_cast<size_t>(k)];
  return batches;
}

std::vector<std::vector<int32_t>> TGeoWelder::MemberBatches(const TCompoundGeo& group) const {
  std::vector<TRect2D> hulls;
  std::vector<size_t> points;
  for (int32_t i = 0; i < group.GetCount(); ++i) {
    hulls.push_back(group.GetCurve(i)->GetHullBounds());
    points.push_back(static_cast<size_t>(group.GetCurve(i)->GetPointCount()));
  }
  return BatchesOf(hulls, points);
}

std::vector<std::vector<int32_t>> TGeoWelder::BatchesOf(const std::vector<TRect2D>& hulls,
                                                        const std::vector<size_t>& points) const {
  size_t total = 0;
  for (const size_t n : points) total += n;
  const size_t wanted = std::min(kMaxBatches, total / kMinBatchPoints);
  if (wanted < 2) return {};

  // Groups in the order of their first units, each filling the current
  // batch until it holds its share of the points.
  std::vector<TRect2D> bounds;
  bounds.reserve(hulls.size());
  for (const TRect2D& hull : hulls) bounds.push_back(WorkRect(*this, hull));
  const std::vector<int32_t> group = NearGroups(bounds, kApartMargin);
  std::vector<int32_t> batchOfGroup(hulls.size(), -1);
  std::vector<std::vector<int32_t>> batches(1);
  const size_t share = (total + wanted - 1) / wanted;
  size_t filled = 0;
  for (size_t k = 0; k < hulls.size(); ++k) {
    int32_t& batch = batchOfGroup[static_cast<size_t>(group[k])];
    if (batch < 0) {
      if (filled >= share) {
        batches.emplace_back();
        filled = 0;
      }
      batch = static_cast<int32_t>(batches.size()) - 1;
    }
    batches[static_cast<size_t>(batch)].push_back(static_cast<int32_t>(k));
    // A group's points count in the batch it joined, not in the newest one:
    // a group that spans the text would otherwise leave batches empty.
    if (batch == static_cast<int32_t>(batches.size()) - 1) filled += points[k];
  }
  if (batches.size() < 2) return {};
  return batches;
}

TGeoCurvePtr TGeoWelder::WeldInParts(size_t count, const std::function<TGeoCurvePtr(size_t)>& weldBatch) const {
  if (count < 2) return nullptr;
  std::vector<TGeoCurvePtr> parts(count);
  RunParallel(count, [&](size_t b) { parts[b] = weldBatch(b); });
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
