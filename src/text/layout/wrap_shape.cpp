/*
 * Cuts outlines into runs that keep one vertical direction and finds the free stretches of a
 * horizontal band from them. While building, points grow current_, finished runs collect in
 * contour_, and closing or flushing moves them to segments_. A query picks the runs near the band,
 * reduces each to one x and a direction, and sweeps these from left to right with a winding count.
 * It depends on segments_ being sorted by top and on bounds_ being up to date, so both must be
 * renewed after a change to the runs.
 */
#include "text/layout/wrap_shape.h"

#include <algorithm>

#include "foundation/assertion.h"

namespace zn {

namespace {

// Start values of the extreme x of a run: beyond any coordinate a band can
// have, so a run that reports one of them limits nothing inside Left..Right.
constexpr float kFarLeft = -2147483648.0f;
constexpr float kFarRight = 2147483648.0f;

// Where the edge P-Q crosses the line at Y. A horizontal edge has no
// crossing of its own: it gives its start for the lower line (Bottom) and
// its end for the upper one (Top).
float CrossingX(const TWrapPt& p, const TWrapPt& q, float y, bool atBottom) {
  // This also keeps the division below from dividing by zero.
  if (p.Y == q.Y) return atBottom ? p.X : q.X;
  return p.X + (y - p.Y) * (q.X - p.X) / (q.Y - p.Y);
}

// The x of one end of an edge after clipping the edge to the band.
float ClippedEndX(const TWrapPt& end, const TWrapPt& p, const TWrapPt& q, float bottom, float top) {
  // Valid just for edges that meet the band, since others would be extended beyond their ends;
  // XInBand skips those first. The edge (0,0)-(10,10) in the band 2..6 gives 2 for its start and 6
  // for its end.
  if (end.Y > bottom) return CrossingX(p, q, bottom, true);
  if (end.Y < top) return CrossingX(p, q, top, false);
  return end.X;
}

}  // namespace

// ---- TWrapSegment ----------------------------------------------------------

void TWrapSegment::AddPoint(const TWrapPt& p) {
  Points.push_back(p);
  Extent = Points.back().Y - Points.front().Y;
}

void TWrapSegment::UpdateBounds() {
  if (Points.empty()) {
    Bounds = {};
    return;
  }
  // Starts from the first point, because an empty rectangle would pull the origin into the bounds.
  Bounds = {Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
  for (const TWrapPt& p : Points) Bounds = RectIncludePt(Bounds, {p.X, p.Y});
}

int32_t TWrapSegment::Direction() const {
  if (Extent > 0) return 1;
  if (Extent < 0) return -1;
  return 0;
}

float TWrapSegment::XInBand(float bottom, float top) const {
  const int32_t dir = Direction();
  if (dir == 0 || Points.size() < 2) return 0;
  float extreme = dir > 0 ? kFarLeft : kFarRight;
  for (size_t i = 1; i < Points.size(); ++i) {
    const TWrapPt& p = Points[i - 1];
    const TWrapPt& q = Points[i];
    // Edges that merely touch the top or bottom of the band still count.
    if (std::max(p.Y, q.Y) < top || std::min(p.Y, q.Y) > bottom) continue;
    const float x1 = ClippedEndX(p, p, q, bottom, top);
    const float x2 = ClippedEndX(q, p, q, bottom, top);
    extreme = dir > 0 ? std::max({extreme, x1, x2}) : std::min({extreme, x1, x2});
  }
  return extreme;
}

// ---- TWrapShape: building --------------------------------------------------

void TWrapShape::ClearBuildState() {
  contour_.clear();
  current_ = TWrapSegment{};
  hasCurrent_ = false;
}

void TWrapShape::BeginBuild() {
  if (depth_ == 0) ClearBuildState();
  ++depth_;
}

void TWrapShape::CompleteCurrent() {
  // Sorting and the band search read these bounds, so a run must have them before it leaves
  // current_.
  current_.UpdateBounds();
  contour_.push_back(std::move(current_));
  current_ = TWrapSegment{};
  hasCurrent_ = false;
}

void TWrapShape::FlushContour() {
  for (TWrapSegment& s : contour_) segments_.push_back(std::move(s));
  contour_.clear();
}

void TWrapShape::AddPoint(const TWrapPt& p) {
  if (!hasCurrent_) {
    current_ = TWrapSegment{};
    current_.AddPoint(p);
    hasCurrent_ = true;
    return;
  }
  ZN_ASSERT(!current_.Points.empty());
  if (current_.Extent != 0) {
    const TWrapPt last = current_.Points.back();
    // A negative product means the new step goes against the run; a horizontal step gives 0 and
    // stays in it. For a run from y 0 to 10 and a next point at 6, 10 * (6 - 10) is negative, so
    // the run ends at 10 and a new one goes from 10 to 6. A run that is still flat accepts a step
    // either way.
    if (current_.Extent * (p.Y - last.Y) < 0) {
      CompleteCurrent();
      // The turning point belongs to both runs, so no height is lost between them.
      current_.AddPoint(last);
      hasCurrent_ = true;
    }
  }
  current_.AddPoint(p);
}

void TWrapShape::CloseContour() {
  if (hasCurrent_) CompleteCurrent();
  if (contour_.size() == 1) {
    // Never turned: no region to wrap around.
    contour_.clear();
  } else if (contour_.size() > 1 && contour_.front().Extent * contour_.back().Extent >= 0) {
    // The contour started inside a run: its two halves become one run.
    TWrapSegment& first = contour_.front();
    TWrapSegment& last = contour_.back();
    const float headToTail = PtDistSqr({first.Points.front().X, first.Points.front().Y},
                                       {last.Points.back().X, last.Points.back().Y});
    const float tailToHead = PtDistSqr({first.Points.back().X, first.Points.back().Y},
                                       {last.Points.front().X, last.Points.front().Y});
    // The shorter distance tells which ends meet, and the points are appended in that order.
    // Points at y 5, 10, 0, 5 give the runs 5..10, 10..0 and 0..5; the last ends where the first
    // starts, so it is kept, takes over the first one's points and becomes 0..10.
    TWrapSegment& kept = headToTail > tailToHead ? first : last;
    const TWrapSegment& joined = headToTail > tailToHead ? last : first;
    kept.Points.insert(kept.Points.end(), joined.Points.begin(), joined.Points.end());
    kept.Extent = kept.Points.back().Y - kept.Points.front().Y;
    kept.UpdateBounds();
    if (headToTail > tailToHead)
      contour_.pop_back();
    else
      contour_.erase(contour_.begin());
  }
  FlushContour();
  ClearBuildState();
}

void TWrapShape::EndBuild(bool close) {
  if (depth_ > 0) --depth_;
  // Inner levels just count down; closing, sorting and bounds wait for the outermost one.
  if (depth_ > 0) return;
  // Without closing, the completed runs stay and the one in progress goes.
  if (close && !contour_.empty())
    CloseContour();
  else
    FlushContour();
  ClearBuildState();
  Sort();
  UpdateBounds();
}

void TWrapShape::AddLine(const TWrapPt& p1, const TWrapPt& p2) {
  TWrapSegment s;
  s.AddPoint(p1);
  s.AddPoint(p2);
  s.UpdateBounds();
  segments_.push_back(std::move(s));
  Sort();
  UpdateBounds();
}

void TWrapShape::AddSegments(std::vector<TWrapSegment>& list) {
  for (TWrapSegment& s : list) segments_.push_back(std::move(s));
  list.clear();
  UpdateBounds();
}

void TWrapShape::KeepDirection(int32_t sign) {
  // A flat run has extent 0 and is removed for either sign.
  std::erase_if(segments_, [sign](const TWrapSegment& s) { return !(s.Extent * static_cast<float>(sign) > 0); });
  Sort();
  UpdateBounds();
}

void TWrapShape::Sort() {
  std::stable_sort(segments_.begin(), segments_.end(),
                   [](const TWrapSegment& a, const TWrapSegment& b) { return a.Bounds.Top < b.Bounds.Top; });
}

void TWrapShape::UpdateBounds() {
  bounds_ = {};
  for (size_t i = 0; i < segments_.size(); ++i)
    bounds_ = i == 0 ? segments_[i].Bounds : RectUnion(bounds_, segments_[i].Bounds);
}

// ---- TWrapShape: queries ---------------------------------------------------

std::vector<const TWrapSegment*> TWrapShape::SegmentsInBand(int32_t& start, float bottom, float top) const {
  std::vector<const TWrapSegment*> found;
  int32_t firstFound = -1;
  for (int32_t i = std::max(start, 0); i < static_cast<int32_t>(segments_.size()); ++i) {
    const TWrapSegment& s = segments_[i];
    // The sort by top allows stopping here: later runs start at least as low. A run whose top
    // equals the band's bottom is still returned, while one that ends exactly at the band's top is
    // not.
    if (s.Bounds.Top > bottom) break;
    if (s.Bounds.Bottom > top) {
      if (firstFound < 0) firstFound = i;
      found.push_back(&s);
    }
  }
  if (firstFound >= 0) start = firstFound;
  return found;
}

std::vector<TWrapSpan> TWrapShape::GetFreeSpans(float right, float left, float bandBottom, float bandTop) const {
  // A band that only touches the bounds counts as outside.
  if (bandTop >= bounds_.Bottom || bandBottom <= bounds_.Top) return {{left, right}};

  std::vector<TWrapX> crossings;
  int32_t start = 0;
  for (const TWrapSegment* s : SegmentsInBand(start, bandBottom, bandTop)) {
    // A flat run covers no height, so it neither opens nor closes a region.
    if (s->Direction() == 0) continue;
    crossings.push_back({s->XInBand(bandBottom, bandTop), s->Direction()});
  }
  // The runs arrive ordered by top, but the sweep needs them from left to right.
  std::stable_sort(crossings.begin(), crossings.end(), [](const TWrapX& a, const TWrapX& b) { return a.X < b.X; });

  std::vector<TWrapSpan> spans;
  // The min keeps the lower limit from exceeding the upper one, which std::clamp requires. If
  // right is less than left, both ends collapse to right and no span is added.
  const auto limit = [left, right](float x) { return std::clamp(x, std::min(left, right), right); };
  const auto addFree = [&spans, &limit](float from, float to) {
    const float l = limit(from);
    const float r = limit(to);
    if (r - l > 0) spans.push_back({l, r});
  };
  // Space is free while the count is 0. Between 0 and 100, an upward run at 20 and a downward run
  // at 60 take the count to -1 and back to 0, leaving 0..20 and 60..100. Overlapping outlines of
  // the same direction stay occupied until the last one is left.
  int32_t winding = 0;
  float c = left;
  for (const TWrapX& x : crossings) {
    if (winding == 0) addFree(c, x.X);
    c = x.X;
    winding += x.Direction;
  }
  if (winding == 0) addFree(c, right);
  return spans;
}

// Right comes before left and bottom before top, unlike in Rect2D; swapped arguments would still
// compile.
TWrapSpanList TWrapShape::GetSpans(float right, float left, float bandBottom, float bandTop) const {
  return TWrapSpanList(GetFreeSpans(right, left, bandBottom, bandTop), Rect2D(left, bandTop, right, bandBottom));
}

}  // namespace zn
