/*
 * Turns the closed contours of a cutting job into tool paths: offset outlines, nested rings or
 * hatch strokes. SetJob comes first, then BuildSource, which maps the contours into a work box and
 * sets Scale; NormalizeSource may follow. The other Build methods take distances in document
 * units, apply Scale and leave their result in Flange, HatchBoundary or Fill, where null means
 * none. AddContoursToJob and AddSegmentsToJob order the contours and map segments back through
 * WorkBox, so the list and the box must stem from the same BuildSource call.
 */
#include "editing/engrave/tool_path_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "curves/weld/curve_welder.h"
#include "geometry/transformed_bounds.h"
#include "output/cutting/site_list.h"
#include "output/render/scan_buffer.h"

namespace zn {

using weld::TCurveContour;
using weld::TCurveList;
using weld::TCurveWelder;
using weld::TQSegment;

namespace {

// Segments built in document units keep every piece a point apart.
constexpr float kPathTol = 5.9604645e-8f;  // 2^-24
// Offsets that fail at the full distance are tried once more at this share.
constexpr float kRetryShare = 0.95f;
// More rows than this would take the scan buffer gigabytes: the scan fails.
constexpr double kMaxHatchRows = 4.0e6;
// Time limit (ms) and exchange window of the improvement of the path order.
constexpr int32_t kOrderTimeLimit = 1000;
constexpr int32_t kOrderWindow = 100;

bool IsControl(const TCutPt& p) { return (p.Flags & 7) == 1; }

// P mapped back through M in double precision: the hatch matrix scales by
// about one over the work units of a pitch, so its determinant lies far
// below what the single-precision inversion takes for singular.
TPoint2D Untransform(const TAffineMatrix& m, const TPoint2D& p) {
  const double det = double(m.M11) * m.M22 - double(m.M12) * m.M21;
  const double x = double(p.X) - m.DX, y = double(p.Y) - m.DY;
  return {static_cast<float>((x * m.M22 - y * m.M21) / det), static_cast<float>((y * m.M11 - x * m.M12) / det)};
}
TPoint2D AsPoint(const TCutPt& p) { return {p.X, p.Y}; }
TPoint2D Mid(const TPoint2D& a, const TPoint2D& b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

// The welder raises its assertion error when a check fails; the step that
// called it then has no result.
template <class Fn>
auto Guarded(Fn&& fn) -> decltype(fn()) {
  // The default value of the result type has to mean failure: null for the lists, false for the
  // check in OffsetList.
  try {
    return fn();
  } catch (const std::exception&) {
    return {};
  }
}

// A welder as the tool paths run it: coincident opposite edges cut out.
TCurveWelder PathWelder() {
  TCurveWelder welder;
  welder.Cleanup = true;
  welder.JoinStyle = 3;
  return welder;
}

// A new list of copies of List's contours for which Keep holds, prepared
// for the welder; null when none is kept.
template <class Pred>
std::unique_ptr<TCurveList> KeepContours(TCurveList& list, Pred keep) {
  auto kept = std::make_unique<TCurveList>();
  for (const auto& contour : list.Contours) {
    if (!keep(*contour)) continue;
    kept->AppendContour(*contour);
    kept->CloseContour();
  }
  if (kept->Segments.empty()) return nullptr;
  kept->BuildContours();
  kept->NumberSegments();
  TCurveWelder::Prepare(kept.get());
  return kept->Contours.empty() ? nullptr : std::move(kept);
}

}  // namespace

// Each control point yields one quadratic curve, and two control points in a row meet at their
// midpoint. For (0,0), controls (2,4) and (6,4), then (8,0), the first curve runs from (0,0) to
// (4,4) and the second from (4,4) to (8,0). Fewer than two points add nothing.
void AddCutPathSegments(TCurveList& list, const TCutContour& path) {
  const std::vector<TCutPt>& pts = path.Points();
  if (pts.size() < 2) return;
  TCutPt q = pts[0];
  for (size_t i = 1; i < pts.size(); ++i) {
    const TCutPt& r = pts[i];
    if (IsControl(r)) {
      // A control point at the end has nothing to shape.
      if (i + 1 < pts.size()) {
        const TCutPt& s = pts[i + 1];
        const TPoint2D start = IsControl(q) ? Mid(AsPoint(q), AsPoint(r)) : AsPoint(q);
        const TPoint2D end = IsControl(s) ? Mid(AsPoint(s), AsPoint(r)) : AsPoint(s);
        list.AddCurve(start, AsPoint(r), end, kPathTol);
      }
    } else if (!IsControl(q)) {
      // Lines arise only between two points that are not controls; after a control point the curve
      // has already ended here.
      list.AddLine(AsPoint(q), AsPoint(r), kPathTol);
    }
    q = r;
  }
}

void TToolPathBuilder::Clear() {
  Flange.reset();
  Fill.reset();
  Source.reset();
  HatchBoundary.reset();
  Scale = 1.0;
  SourceBounds = {};
  WorkBox = {};
  MappedBounds = {};
  HatchMatrix = {};
  HatchSpacing = 1.0f;
}

void TToolPathBuilder::SetJob(const TCutJob* job) {
  Clear();
  Job = job;
  if (job) SourceBounds = job->GetBounds();
}

void TToolPathBuilder::BuildSource() {
  Source.reset();
  if (!Job) return;
  auto list = std::make_unique<TCurveList>();
  for (int32_t i = 0; i < Job->GetContourCount(); ++i) {
    const TCutContour* path = Job->GetContour(i);
    if (path->IsOpen()) continue;
    const size_t first = list->Segments.size();
    AddCutPathSegments(*list, *path);
    // A path that yields no segment must be left before the lines below, since Segments[first]
    // would not exist.
    if (list->Segments.size() == first) continue;
    // A closed path may stop short of its start (up to a unit away); the
    // ring must meet itself exactly.
    const TPoint2D start = list->Segments[first]->StartPt;
    const TPoint2D end = list->Segments.back()->EndPt;
    if (start.X != end.X || start.Y != end.Y) list->AddLine(end, start, kPathTol);
    list->CloseContour();
  }
  if (list->Segments.empty()) return;
  list->BuildContours();
  list->NumberSegments();
  list->GetBounds(SourceBounds);
  // The margin is width plus height: a source of 30 by 20 is inflated by 50. SourceBounds stays in
  // document units, while MappedBounds is taken after the mapping.
  WorkBox = RectInflate(SourceBounds, RectWidth(SourceBounds) + RectHeight(SourceBounds));
  Scale = list->MapToBox(WorkBox);
  // Source stays null here, which makes NormalizeSource and Offset do nothing.
  if (Scale <= 0) return;
  list->GetBounds(MappedBounds);
  Source = std::move(list);
}

void TToolPathBuilder::NormalizeSource() {
  if (!Source) return;
  std::unique_ptr<TCurveList> normal = Guarded([&]() -> std::unique_ptr<TCurveList> {
    TCurveWelder welder = PathWelder();
    TCurveWelder::Prepare(Source.get());
    std::unique_ptr<TCurveList> result = welder.Normalize(Source.get());
    if (result) TCurveWelder::Prepare(result.get());
    return result;
  });
  // A failed or empty result leaves the earlier Source in use.
  if (normal && !normal->Contours.empty()) Source = std::move(normal);
}

// Contours are offset one by one, so a failing one is skipped without losing the others; the
// resulting loops are then welded together and filtered. Tolerance and distance are in work units.
std::unique_ptr<TCurveList> TToolPathBuilder::OffsetList(TCurveList* list, float tolerance, float distance) {
  if (!list || list->Segments.empty()) return nullptr;
  TCurveWelder welder = PathWelder();
  if (!Guarded([&] {
        TCurveWelder::Prepare(list);
        return true;
      }))
    return nullptr;
  TCurveList collected;
  for (const auto& contour : list->Contours) {
    std::unique_ptr<TCurveList> offset =
        Guarded([&] { return welder.OffsetContour(contour.get(), false, distance, tolerance); });
    if (!offset)
      offset = Guarded([&] { return welder.OffsetContour(contour.get(), false, distance * kRetryShare, tolerance); });
    if (!offset) continue;
    offset->BuildContours();
    for (const auto& loop : offset->Contours) {
      if (loop->GetArea() == 0) continue;
      collected.AppendContour(*loop);
      collected.CloseContour();
    }
  }
  collected.BuildContours();
  collected.NumberSegments();
  if (collected.Contours.empty()) return nullptr;
  std::unique_ptr<TCurveList> welded = Guarded([&] {
    TCurveWelder::Prepare(&collected);
    return welder.Weld(&collected);
  });
  // If welding fails, the unwelded loops are used. Either way result refers to a list local to
  // this call, so KeepContours has to copy what is returned.
  TCurveList& result = welded ? *welded : collected;
  if (welded) welded->BuildContours();
  return Guarded([&] {
    return KeepContours(result, [](TCurveContour& c) { return c.GetArea() != 0 && c.GetClass() >= 0; });
  });
}

std::unique_ptr<TCurveList> TToolPathBuilder::Offset(float distance) const {
  if (!Source) return nullptr;
  return OffsetList(Source.get(), static_cast<float>(Scale * kOffsetTolerance), static_cast<float>(Scale * distance));
}

void TToolPathBuilder::BuildFlange(float distance) { Flange = Offset(distance); }

void TToolPathBuilder::BuildHatchBoundary(float distance) { HatchBoundary = Offset(distance); }

void TToolPathBuilder::BuildContourFill(const TCurveList* list, float distance) {
  Fill.reset();
  if (!list) return;
  auto fill = std::make_unique<TCurveList>();
  // The first offset is made of a copy, so that List itself is never
  // prepared or changed.
  std::unique_ptr<TCurveList> current = list->Copy();
  const auto tolerance = static_cast<float>(Scale * kOffsetTolerance);
  const auto step = static_cast<float>(Scale * distance);
  // Each ring is offset from the one before it, so the steps add up, and List itself is not part
  // of Fill. The loop ends when an offset leaves nothing; the ring limit ends it when offsets keep
  // succeeding.
  for (int32_t ring = 0; ring < kMaxContourRings && current && !current->Segments.empty(); ++ring) {
    std::unique_ptr<TCurveList> next = OffsetList(current.get(), tolerance, step);
    if (!next) break;
    for (const auto& contour : next->Contours) {
      fill->AppendContour(*contour);
      fill->CloseContour();
    }
    current = std::move(next);
  }
  if (fill->Segments.empty()) return;
  fill->BuildContours();
  fill->NumberSegments();
  Fill = std::move(fill);
}

void TToolPathBuilder::SetupHatch(const TRect2D& rect, int32_t direction, float spacing) {
  // A negative spacing counts by its size, and the lower limit keeps zero from reaching the
  // division below.
  HatchSpacing = std::max(std::fabs(spacing), kMinHatchSpacing);
  // One pitch becomes one unit in hatch space, hence one row: with Scale 4 and spacing 0.5, k is
  // 0.5 and 2 work units make a row.
  const auto k = static_cast<float>(1.0 / (Scale * HatchSpacing));
  // The diagonal directions use g in both axes, and sqrt(g*g + g*g) is k, so they keep the same
  // pitch as the straight ones.
  const auto g = static_cast<float>(std::sqrt(0.5) * k);
  TAffineMatrix t;
  switch (direction) {
    case kHatchDiagonal45: t = {0, 0, g, -g, g, g}; break;
    case kHatchVertical: t = {0, 0, 0, -k, k, 0}; break;
    case kHatchDiagonal135: t = {0, 0, g, g, -g, g}; break;
    default: t = {0, 0, k, 0, 0, k}; break;
  }
  const TRect2D b = TriPointsBoundingRect(AffineTransformTriPoints(t, RectToTriPoints(rect)));
  // The shift moves the corner of the transformed box to the origin, so row numbers start at 0.
  t.DX = -b.Left;
  t.DY = -b.Top;
  HatchMatrix = t;
}

bool TToolPathBuilder::ScanRows(const TCurveList& list, std::vector<TSpanList>& rows) const {
  rows.clear();
  TRect2D bounds;
  list.GetBounds(bounds);
  const TRect2D h = TriPointsBoundingRect(AffineTransformTriPoints(HatchMatrix, RectToTriPoints(bounds)));
  const double height = RectHeight(h);
  // This is checked before the cast, because a height that is not finite or does not fit int32_t
  // has no defined conversion. A height of 2.4 gives 3 rows.
  if (!std::isfinite(height) || height < 0 || height + 1 > kMaxHatchRows) return false;
  TScanBuffer buffer(static_cast<int32_t>(height) + 1);
  // Measured in rows, one row being one pitch: spacing 0.5 gives 0.05 rows, which is 0.025
  // document units. The value thus stays at 1/40 of a document unit for any spacing.
  const float flatness = 1.0f / (HatchSpacing * 40.0f);
  for (const auto& seg : list.Segments) {
    if (seg->Degenerate) continue;
    const TPoint2D p = AffineTransformPt(HatchMatrix, seg->StartPt);
    const TPoint2D q = AffineTransformPt(HatchMatrix, seg->EndPt);
    if (seg->IsLine)
      buffer.AddEdge(p, q);
    else
      buffer.AddCurve(p, AffineTransformPt(HatchMatrix, seg->CtrlPt), q, flatness, 1.0f);
  }
  buffer.SortRows();
  for (int32_t row = 0; row < buffer.RowCount(); ++row) {
    TSpanList spans = buffer.GetRowSpans(row);
    // ChainSpans relies on empty rows being left out, as it uses the first span taken from a row
    // unchecked.
    if (!spans.Empty()) rows.push_back(std::move(spans));
  }
  return true;
}

// Rows come by value because spans are taken out until none remain; each pass removes at least
// one, so the loop ends. With three rows of two spans each, overlapping in two columns, two passes
// give two chains of three.
std::vector<TToolPathBuilder::TSpanChain> TToolPathBuilder::ChainSpans(std::vector<TSpanList> rows) {
  std::vector<TSpanChain> chains;
  std::optional<TScanSpan> last;
  while (!rows.empty()) {
    // One pass, from the last row to the first: the first row met starts a
    // chain at the span nearest to where the previous chain ended, and each
    // following row gives it the overlapping span nearest to its end, until
    // a row has none.
    TSpanChain* chain = nullptr;
    for (size_t i = rows.size(); i-- > 0;) {
      TSpanList& row = rows[i];
      std::optional<TScanSpan> span;
      if (chain) {
        span = TakeNextOverlappingSpan(row, chain->back());
        if (!span) break;
        span->OrientFrom(&chain->back());
        chain->push_back(*span);
      } else {
        span = TakeNearestSpan(row, last ? &*last : nullptr);
        span->OrientFrom(last ? &*last : nullptr);
        // The pointer stays valid because no further chain is added during this pass.
        chain = &chains.emplace_back(TSpanChain{*span});
      }
      // As the loop runs downwards, an erase shifts only rows already visited.
      if (row.Empty()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
      last = span;
    }
    // The next pass starts at the end of the rows nearer to the chain's end.
    if (rows.empty() || !last ||
        std::abs(rows.front().GetFirstStart() - last->Row) < std::abs(rows.back().GetFirstStart() - last->Row))
      std::reverse(rows.begin(), rows.end());
  }
  return chains;
}

std::unique_ptr<TCurveList> TToolPathBuilder::SpansToPaths(const std::vector<TSpanChain>& chains, bool zigzag) const {
  auto paths = std::make_unique<TCurveList>();
  for (const TSpanChain& chain : chains) {
    TPoint2D previousExit;
    for (size_t k = 0; k < chain.size(); ++k) {
      const TScanSpan& span = chain[k];
      const float y = static_cast<float>(span.Row) + 0.5f;
      const TPoint2D p = Untransform(HatchMatrix, {span.X2, y});
      const TPoint2D q = Untransform(HatchMatrix, {span.X1, y});
      // The link joins the end of the previous stroke to the start of this one: a chain of three
      // spans gives five lines with zigzag and three without.
      if (zigzag && k > 0) paths->AddLine(previousExit, p, kPathTol);
      paths->AddLine(p, q, kPathTol);
      previousExit = q;
    }
    paths->CloseContour();
  }
  if (paths->Segments.empty()) return nullptr;
  paths->ChainByDistance();
  paths->NumberSegments();
  return paths;
}

void TToolPathBuilder::BuildHatchFill(const TCurveList* list, bool zigzag, float spacing, int32_t direction) {
  Fill.reset();
  if (!list) return;
  TRect2D bounds;
  list->GetBounds(bounds);
  // HatchMatrix and HatchSpacing are set here; ScanRows reads both and SpansToPaths inverts the
  // matrix, so they must not change in between.
  SetupHatch(bounds, direction, spacing);
  std::vector<TSpanList> rows;
  if (!ScanRows(*list, rows)) return;
  Fill = SpansToPaths(ChainSpans(std::move(rows)), zigzag);
}

std::vector<std::pair<int32_t, bool>> TToolPathBuilder::OrderSites(const TCurveList& list) {
  std::vector<std::pair<int32_t, bool>> order;
  if (list.Contours.empty()) return order;
  TSiteList sites;
  // The extra site at the origin takes part in the ordering; its ID of -1 keeps it out of the
  // result.
  sites.AddSite({0, 0}, {0, 0}, -1);
  for (size_t i = 0; i < list.Contours.size(); ++i) {
    const TCurveContour& contour = *list.Contours[i];
    if (contour.Segments.empty()) continue;
    sites.AddSite(contour.Segments.front()->StartPt, contour.Segments.back()->EndPt, static_cast<int32_t>(i));
  }
  sites.OrderSitesGreedy();
  sites.ImproveOrder(kOrderTimeLimit, kOrderWindow);
  for (const TSiteNode& site : sites.Sites)
    if (site.ID >= 0) order.emplace_back(site.ID, (site.Reversed & 1) != 0);
  return order;
}

std::unique_ptr<TQSegment> TToolPathBuilder::Unmapped(const TQSegment& seg) const {
  // Working on a copy leaves the list in work units, so it can still be offset or written out
  // again.
  std::unique_ptr<TQSegment> copy = seg.Copy();
  copy->UnmapFromBox(WorkBox);
  return copy;
}

void TToolPathBuilder::AddContoursToJob(TCutJob* job, const TCurveList* list) const {
  if (!job || !list) return;
  for (const auto& [id, reversed] : OrderSites(*list)) {
    auto path = std::make_unique<TCutContour>();
    bool first = true;
    for (const TQSegment* seg : list->Contours[static_cast<size_t>(id)]->Segments) {
      if (seg->Degenerate) continue;
      const std::unique_ptr<TQSegment> s = Unmapped(*seg);
      // Only the first start point is written, since later segments begin where the previous one
      // ended. A line followed by a curve gives points flagged 0, 0, 1, 0.
      if (first) path->AddPoint(s->StartPt, 0);
      first = false;
      if (!s->IsLine) path->AddPoint(s->CtrlPt, 1);
      path->AddPoint(s->EndPt, 0);
    }
    if (!first) job->AddContour(std::move(path));
  }
}

void TToolPathBuilder::AddSegmentsToJob(TCutJob* job, const TCurveList* list) const {
  if (!job || !list) return;
  for (const auto& [id, reversed] : OrderSites(*list)) {
    std::vector<TQSegment*> segs = list->Contours[static_cast<size_t>(id)]->Segments;
    // Order and ends are turned together: A to B, B to C becomes C to B, B to A. Only the copied
    // vector of pointers is reversed, not the list.
    if (reversed) std::reverse(segs.begin(), segs.end());
    for (const TQSegment* seg : segs) {
      if (seg->Degenerate) continue;
      const std::unique_ptr<TQSegment> s = Unmapped(*seg);
      // Each segment becomes a path of its own from its two end points, which suits the straight
      // strokes that SpansToPaths makes.
      auto path = std::make_unique<TCutContour>();
      path->AddPoint(reversed ? s->EndPt : s->StartPt, 0);
      path->AddPoint(reversed ? s->StartPt : s->EndPt, 0);
      job->AddContour(std::move(path));
    }
  }
}

}  // namespace zn
