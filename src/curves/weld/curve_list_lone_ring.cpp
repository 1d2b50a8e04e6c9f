// A list that is one ring never coming near itself, such as a flattened
// circle or a letter's outline: the junction search would find nothing on
// it, and the proof of that here walks the ring once, in ring order, rather
// than sorting its segments by their left edges and sweeping them. The same
// walk gathers what the ring's emission needs (its area, its pieces in ring
// order), so that a member ring moving into a weld is walked once.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "curves/weld/curve_list.h"
#include "curves/weld/span_list.h"
#include "curves/weld/weld_bounds.h"

namespace zn::weld {
namespace {

// Segments per run along the ring: runs are paired by their bounds first,
// and only the pieces of runs that come near each other are compared.
constexpr size_t kRunLength = 8;
// Shorter rings are left to the search: a run must not hold both
// neighbours of a piece but through the piece.
constexpr size_t kShortestRing = 2 * kRunLength + 1;

// The key of the search's left-edge order: zeros of either sign alike.
float LeftKey(const TQSegment* s) { return s->Bounds.Left + 0.0f; }

// The bounds of a run of pieces: all of them, all but the last (Head) and
// all but the first (Tail).
struct TRun {
  TRect2D All, Head, Tail;
};

bool Near(const TRect2D& a, const TRect2D& b) { return NearBounds(a, b, kNearDist); }

// The bits of a float (not a NaN) turned so that they order as whole
// numbers as the floats do, a zero's two signs next to each other.
uint32_t OrderedBits(float v) {
  const auto bits = std::bit_cast<uint32_t>(v);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

// No two pieces of the ring (Bounds in ring order, their sides in order)
// but neighbours come within kNearDist. Pieces within a run are compared
// through the bounds of the pieces past their neighbour, runs through
// their bounds, and runs following each other through the bounds of all
// but the pieces where they join; pieces are compared one by one only
// where those bounds come near.
bool PiecesApart(const std::vector<TRect2D>& bounds) {
  const size_t count = bounds.size();
  const auto apart = [&](size_t i, size_t j) {  // i < j
    return j - i == 1 || j - i == count - 1 || !Near(bounds[i], bounds[j]);
  };
  const auto piecesApart = [&](size_t fromA, size_t toA, size_t fromB, size_t toB) {
    for (size_t i = fromA; i < toA; ++i)
      for (size_t j = std::max(fromB, i + 1); j < toB; ++j)
        if (!apart(i, j)) return false;
    return true;
  };
  // Sides in order hold no NaN: plain unions.
  std::vector<TRun> runs((count + kRunLength - 1) / kRunLength);
  std::array<TRect2D, kRunLength> past;
  for (size_t from = 0; from < count; from += kRunLength) {
    const size_t to = std::min(count, from + kRunLength);
    // Past[k]: the pieces from from + k on.
    past[to - 1 - from] = bounds[to - 1];
    for (size_t i = to - 1; i-- > from;) past[i - from] = UnionOfSound(past[i + 1 - from], bounds[i]);
    for (size_t i = from; i + 2 < to; ++i)
      if (Near(bounds[i], past[i + 2 - from]) && !piecesApart(i, i + 1, i + 2, to)) return false;
    // A run of one piece stands for itself in both, which only compares
    // more.
    TRect2D head = bounds[from];
    for (size_t i = from + 1; i + 1 < to; ++i) head = UnionOfSound(head, bounds[i]);
    runs[from / kRunLength] = {past[0], head, to - from > 1 ? past[1] : past[0]};
  }
  const auto runsApart = [&](size_t a, size_t b) {  // a < b
    const size_t fromA = a * kRunLength, toA = std::min(count, fromA + kRunLength);
    const size_t fromB = b * kRunLength, toB = std::min(count, fromB + kRunLength);
    if (b == a + 1 && !Near(runs[a].Head, runs[b].All) && !Near(bounds[toA - 1], runs[b].Tail)) return true;
    return piecesApart(fromA, toA, fromB, toB);
  };
  // The runs in the order of their left sides, swept along X: a run's
  // partners start no further right than its own right side and the margin.
  // Sorted as whole numbers, each left side's bits above the run's index.
  std::vector<uint64_t> byLeft(runs.size());
  for (size_t r = 0; r < runs.size(); ++r) byLeft[r] = uint64_t{OrderedBits(runs[r].All.Left)} << 32 | r;
  std::sort(byLeft.begin(), byLeft.end());
  const auto runAt = [&](size_t k) { return static_cast<size_t>(byLeft[k] & 0xffffffffu); };
  for (size_t k = 0; k < byLeft.size(); ++k) {
    const size_t p = runAt(k);
    const TRect2D& a = runs[p].All;
    for (size_t n = k + 1; n < byLeft.size(); ++n) {
      const size_t q = runAt(n);
      if (runs[q].All.Left > a.Right + kNearDist) break;
      if (Near(a, runs[q].All) && !runsApart(std::min(p, q), std::max(p, q))) return false;
    }
  }
  return true;
}

// What the proof and the emission ask of a ring's pieces, in ring order:
// their bounds and area terms, and the first place of the smallest left
// edge.
struct TRingShape {
  std::vector<TRect2D> Bounds;
  std::vector<double> Areas;
  size_t Leftmost = 0;

  void Begin(size_t count) {
    Bounds.resize(count);
    Areas.resize(count);
    Leftmost = 0;
  }
  void Take(size_t k, const TRect2D& bounds, double area) {
    Bounds[k] = bounds;
    if (bounds.Left + 0.0f < Bounds[Leftmost].Left + 0.0f) Leftmost = k;
    Areas[k] = area;
  }
};

// The ring through the first listed segment as a walk along it finds it:
// its segments in ring order and their shape; whether it lists them in the
// list's own order; whether one of them overlaps nothing.
struct TWalkedRing {
  std::vector<TQSegment*> Ring;
  TRingShape Shape;
  bool InListOrder = true;
  bool OverlapsNone = false;
};

// A line A followed by a line B folds back when B, reversed, runs A's way
// (TQSegment::FoldsBack); a joint turning by a right angle or less cannot,
// which their product in doubles tells for most joints of a ring.
bool LinesFoldBack(const TLineEnds& a, const TLineEnds& b) {
  const TPoint2D along = VecFromTo(a.Start, a.End), back = VecFromTo(b.End, b.Start);
  const double dot = static_cast<double>(along.X) * back.X + static_cast<double>(along.Y) * back.Y;
  return dot > 0 && VecSameDirection(along, back, kSameDirCosSqr);
}

bool JointFoldsBack(const TQSegment* first, const TQSegment* second) {
  if (first->IsLine && second->IsLine)
    return LinesFoldBack({first->StartPt, first->EndPt}, {second->StartPt, second->EndPt});
  return TQSegment::FoldsBack(first, second);
}

// Walks the ring from the first listed segment: every segment once, solid,
// without junction marks (and untagged when Fresh), linked both ways, its
// bounds in order, none folding back over the one before it. The search
// tests neighbours for that alone, and every other pair for bounds within
// kNearDist (PiecesApart). False for any other list.
bool WalkRing(const std::vector<TQSegmentPtr>& segments, bool fresh, TWalkedRing& walked) {
  const size_t count = segments.size();
  if (count < kShortestRing) return false;
  walked.Ring.resize(count);
  walked.Shape.Begin(count);
  TQSegment* first = segments.front().get();
  TQSegment* s = first;
  size_t k = 0;
  do {
    TQSegment* next = s->Next;
    if (k == count || !next || next->Prev != s || s->Degenerate || s->StartJunction >= 0 || s->EndJunction >= 0 ||
        (fresh && s->Tag != 0) || !SidesInOrder(s->Bounds) || JointFoldsBack(s, next))
      return false;
    walked.Ring[k] = s;
    walked.Shape.Take(k, s->Bounds, s->AreaTerm());
    walked.InListOrder = walked.InListOrder && segments[k].get() == s;
    walked.OverlapsNone = walked.OverlapsNone || s->OverlapCount == 0;
    ++k;
    s = next;
  } while (s != first);
  return k == count;
}

// What WalkRing finds of the fresh list a ring of lines would be read into
// (TGeoWelder::CurveToList), from the lines' ends: every line solid at
// tolerance 1 (the list's are built at it), its bounds in order, none
// folding back over the one before it. Such a list lists its ring in ring
// order, and no segment of it overlaps anything yet.
bool WalkLines(const std::vector<TLineEnds>& lines, TRingShape& shape) {
  const size_t count = lines.size();
  if (count < kShortestRing) return false;
  shape.Begin(count);
  for (size_t k = 0; k < count; ++k) {
    const TLineEnds& line = lines[k];
    const TRect2D bounds = TQSegment::LineBounds(line.Start, line.End);
    if ((RectWidth(bounds) < 1 && RectHeight(bounds) < 1) || !SidesInOrder(bounds) ||
        LinesFoldBack(line, lines[k + 1 == count ? 0 : k + 1]))
      return false;
    shape.Take(k, bounds, TQSegment::ChordArea(line.Start, line.End));
  }
  return true;
}

// The place along the walked ring of the segment that the search's stable
// left-edge sort lists first: the one with the smallest left edge that the
// list holds first. The ring's length when that one is not on the ring, a
// list holding more than its ring.
size_t LeftmostPlace(const std::vector<TQSegmentPtr>& segments, const TWalkedRing& walked) {
  if (walked.InListOrder) return walked.Shape.Leftmost;
  const TQSegment* leftmost = segments.front().get();
  for (const auto& seg : segments)
    if (LeftKey(seg.get()) < LeftKey(leftmost)) leftmost = seg.get();
  return static_cast<size_t>(std::find(walked.Ring.begin(), walked.Ring.end(), leftmost) - walked.Ring.begin());
}

// Whether a ring of this shape that a walk found whole is emitted from
// Start on, as SimpleRingEmission emits it: when no two of its pieces come
// near each other and, with Cleanup, it is large enough to keep. Reverse
// tells whether it turns negative, its area summed along the ring from
// Start.
bool EmittedFrom(const TRingShape& shape, size_t start, bool cleanup, bool& reverse) {
  if (!PiecesApart(shape.Bounds)) return false;
  double area = 0;
  for (size_t k = start; k < shape.Areas.size(); ++k) area += shape.Areas[k];
  for (size_t k = 0; k < start; ++k) area += shape.Areas[k];
  if (cleanup && std::fabs(area) < kMinSpanContourArea) return false;
  reverse = area < 0;
  return true;
}

}  // namespace

TQSegment* TCurveList::LoneRingStart() const {
  TWalkedRing walked;
  if (!WalkRing(Segments, false, walked) || !PiecesApart(walked.Shape.Bounds)) return nullptr;
  const size_t start = LeftmostPlace(Segments, walked);
  return start < walked.Ring.size() ? walked.Ring[start] : nullptr;
}

std::vector<TQSegment*> TCurveList::FreshLoneRingEmission(bool cleanup, bool& reverse) const {
  // What ComesBackFresh asks of the contours; the walk asks the rest of
  // every segment.
  if (Contours.empty() || std::any_of(Contours.begin(), Contours.end(),
                                      [](const auto& c) { return c->GetSegmentCount() <= 1; }))
    return {};
  TWalkedRing walked;
  if (!WalkRing(Segments, true, walked) || !walked.OverlapsNone) return {};
  const size_t start = LeftmostPlace(Segments, walked);
  if (start == walked.Ring.size() || !EmittedFrom(walked.Shape, start, cleanup, reverse)) return {};
  std::vector<TQSegment*> emitted = std::move(walked.Ring);
  std::rotate(emitted.begin(), emitted.begin() + static_cast<std::ptrdiff_t>(start), emitted.end());
  if (reverse) std::reverse(emitted.begin(), emitted.end());
  return emitted;
}

bool TCurveList::MoveLoneLines(TCurveList& dest, const std::vector<TLineEnds>& lines, bool cleanup) {
  TRingShape shape;
  bool reverse = false;
  if (!WalkLines(lines, shape) || !EmittedFrom(shape, shape.Leftmost, cleanup, reverse)) return false;
  // The emission runs from the leftmost line on, or back from the line
  // before it when reversed, and the move appends it from its second line
  // on and its first last (MoveLoneRing): once round the ring from the line
  // after the leftmost, or back from the second line before it. Each line
  // as its renewed copy: its ends exchanged when reversed, else through the
  // sums of the copy, which turn a zero's sign (TQSegment::TakeCopyPoints).
  const size_t count = lines.size();
  const TPoint2D none{0, 0};
  TCurveContour& ring = dest.NewRingOf(count);
  size_t place = reverse ? (shape.Leftmost + count - 2) % count : (shape.Leftmost + 1) % count;
  for (size_t k = 0; k < count; ++k) {
    const TLineEnds& line = lines[place];
    if (reverse)
      place = place == 0 ? count - 1 : place - 1;
    else
      place = place + 1 == count ? 0 : place + 1;
    TQSegmentPtr s = reverse ? TQSegment::CreateWorkLine(line.End, line.Start)
                             : TQSegment::CreateWorkLine(VecAdd(line.Start, none), VecAdd(line.End, none));
    s->Visited = true;
    ring.Add(s.get());
    dest.Append(std::move(s));
  }
  dest.CloseContour();
  return true;
}

}  // namespace zn::weld
