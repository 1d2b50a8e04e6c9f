// The welder front end's operations: normalising, welding, punching out,
// removing overlaps and untangling curves and groups.
#include <numeric>
#include <vector>

#include "curves/weld/curve_welder.h"
#include "curves/weld/geo_welder.h"
#include "curves/weld/segment_pool.h"

namespace zn::weld {
namespace {

TGeoCurvePtr WithColor(TGeoCurvePtr curve, uint32_t color) {
  if (curve) curve->Color = color;
  return curve;
}

}  // namespace

std::unique_ptr<TCurveList> TGeoWelder::PreparedList(const TGeoCurve* curve, float reach) {
  if (!curve || !FitToCurve(*curve, reach)) return nullptr;
  std::unique_ptr<TCurveList> list = CurveToList(*curve, false);
  TCurveWelder::Prepare(list.get());
  return list;
}

TGeoCurvePtr TGeoWelder::NormalizeCurve(const TGeoCurve* curve) {
  const TSegmentPool::TScope pool;
  if (!curve || !FitToCurve(*curve)) return nullptr;
  TCurveWelder welder = CleanupWelder();
  return WithColor(ListToCurve(welder.NormalizeFresh(CurveToList(*curve, false)).get(), 0), curve->Color);
}

TGeoCurvePtr TGeoWelder::WeldCurve(const TGeoCurve* curve) {
  if (!curve || !FitToCurve(*curve, 0)) return nullptr;
  if (WeldInBatches) {
    const std::vector<std::vector<int32_t>> batches = WeldBatches(*curve);
    if (TGeoCurvePtr welded =
            WeldInParts(batches.size(), [&](size_t b) { return WeldContours(*curve, &batches[b]); }))
      return WithColor(std::move(welded), curve->Color);
  }
  return WithColor(WeldContours(*curve, nullptr), curve->Color);
}

TGeoCurvePtr TGeoWelder::WeldContours(const TGeoCurve& curve, const std::vector<int32_t>* contours) const {
  TSegmentPool::TScope pool;
  // Not prepared: every segment is new and unmarked.
  bool fresh = false;
  std::unique_ptr<TCurveList> list = CurveToList(curve, false, contours, &fresh);
  if (!list) return nullptr;
  TCurveWelder welder = CleanupWelder();
  const std::unique_ptr<TCurveList> welded =
      fresh ? welder.WeldKnownFresh(std::move(list)) : welder.WeldFresh(std::move(list));
  TGeoCurvePtr result = ListToCurve(welded.get(), 0);
  if (welded) pool.Discard(welded->Segments);
  return result;
}

TGeoCurvePtr TGeoWelder::WeldGroup(const TCompoundGeo* group, int32_t level) {
  if (!group || group->GetCount() == 0 || !FitTo(group->GetBounds())) return nullptr;
  const uint32_t color = group->GetCurve(0)->Color;
  if (WeldInBatches) {
    const std::vector<std::vector<int32_t>> batches = MemberBatches(*group);
    if (TGeoCurvePtr welded =
            WeldInParts(batches.size(), [&](size_t b) { return WeldMembers(*group, batches[b], level); }))
      return WithColor(std::move(welded), color);
  }
  std::vector<int32_t> members(static_cast<size_t>(group->GetCount()));
  std::iota(members.begin(), members.end(), 0);
  return WithColor(WeldMembers(*group, members, level), color);
}

TGeoCurvePtr TGeoWelder::WeldMembers(const TCompoundGeo& group, const std::vector<int32_t>& members,
                                     int32_t level) const {
  TSegmentPool::TScope pool;
  auto all = std::make_unique<TCurveList>();
  std::vector<TLineEnds> lines;
  // Whether every member went in straight from its lines' ends: the list
  // then comes back fresh (its rings long, its lines solid and unmarked),
  // and the weld need not read every segment to prove it.
  bool allStraight = true;
  for (const int32_t i : members) {
    const TGeoCurve& curve = *group.GetCurve(i);
    TCurveWelder normaliser = CleanupWelder();
    // A flattened outline that never comes near itself goes into the weld
    // straight from its lines' ends, each segment made once in its place.
    if (LoneContourLines(curve, lines) && normaliser.NormalizeLoneLinesInto(*all, lines)) continue;
    allStraight = false;
    std::unique_ptr<TCurveList> member = CurveToList(curve, false);
    if (!member) continue;
    // The move renews every segment: the normalisation leaves a simple
    // outline's to it.
    if (!normaliser.NormalizeLoneRingInto(*all, *member))
      MoveContours(*all, normaliser.NormalizeFreshToRenew(std::move(member)));
  }
  TCurveWelder welder = CleanupWelder();
  const std::unique_ptr<TCurveList> welded =
      allStraight ? welder.WeldKnownFresh(std::move(all)) : welder.WeldFresh(std::move(all));
  TGeoCurvePtr result = ListToCurve(welded.get(), level);
  if (welded) pool.Discard(welded->Segments);
  return result;
}

TRef<TCompoundGeo> TGeoWelder::CombineWithGroup(const TGeoCurve* curve, const TCompoundGeo* group, bool reverse) {
  const TSegmentPool::TScope pool;
  if (!curve || !group) return nullptr;
  TRef<TCompoundGeo> result = TCompoundGeo::Create();
  if (group->GetCount() == 0 || !FitTo(RectUnion(curve->GetBounds(), group->GetBounds()))) return result;
  // The cutter's area is filled even-odd whatever the direction of its
  // contours, as a member's is: normalised, its outer contours run one way
  // and its holes the other, so that reversed it takes away all its area.
  std::unique_ptr<TCurveList> cutter = CurveToList(*curve, false);
  NormalizeList(cutter);
  for (int32_t i = 0; i < group->GetCount(); ++i) {
    const TGeoCurve& source = *group->GetCurve(i);
    std::unique_ptr<TCurveList> member = CurveToList(source, false);
    NormalizeList(member);
    TGeoCurvePtr c = ListToCurve(CombineLists(member.get(), cutter.get(), reverse).get(), 0);
    if (!c) continue;
    c->Color = source.Color;
    c->FillStyle = source.FillStyle;
    result->Add(std::move(c));
  }
  return result;
}

TRef<TCompoundGeo> TGeoWelder::RemoveOverlaps(const TCompoundGeo* group) {
  const TSegmentPool::TScope pool;
  if (!group) return nullptr;
  TRef<TCompoundGeo> result = TCompoundGeo::Create();
  if (group->GetCount() == 0 || !FitTo(group->GetBounds())) return result;
  std::vector<std::unique_ptr<TCurveList>> lists;
  for (int32_t i = 0; i < group->GetCount(); ++i) {
    lists.push_back(CurveToList(*group->GetCurve(i), false));
    NormalizeList(lists.back());
  }
  for (size_t j = lists.size(); j-- > 1;)
    for (size_t i = j; i-- > 0;) lists[i] = CombineLists(lists[i].get(), lists[j].get(), true);
  for (size_t i = 0; i < lists.size(); ++i) {
    TGeoCurvePtr c = ListToCurve(lists[i].get(), 0);
    if (c) result->Add(WithColor(std::move(c), group->GetCurve(static_cast<int32_t>(i))->Color));
  }
  return result;
}

TGeoCurvePtr TGeoWelder::UntangleCurve(const TGeoCurve* curve) {
  const TSegmentPool::TScope pool;
  const std::unique_ptr<TCurveList> list = PreparedList(curve);
  if (!list) return nullptr;
  TCurveWelder welder = CleanupWelder();
  TGeoCurvePtr result;
  for (const auto& contour : list->Contours) {
    TGeoCurvePtr loops = ListToCurve(welder.UntangleContour(contour.get()).get(), 0);
    if (!loops) continue;
    if (!result) {
      result = std::make_unique<TGeoCurve>();
      result->Color = curve->Color;
      result->BeginUpdate(kMergeTol);
    }
    result->AppendPoints(*loops, nullptr);
  }
  if (result) result->EndUpdate();
  return result;
}

TGeoCurvePtr TGeoWelder::UntangleAndWeld(const TGeoCurve* curve) {
  const TSegmentPool::TScope pool;
  const std::unique_ptr<TCurveList> list = PreparedList(curve);
  if (!list) return nullptr;
  TCurveWelder welder = CleanupWelder();
  TCurveList loops;
  for (const auto& contour : list->Contours) AppendLoops(loops, welder.UntangleContour(contour.get()).get());
  loops.BuildContours();
  loops.NumberSegments();
  const TGeoCurvePtr welded = ListToCurve(welder.Weld(&loops).get(), 0);
  return welded ? CopyResult(*welded, curve->Color) : nullptr;
}

}  // namespace zn::weld
