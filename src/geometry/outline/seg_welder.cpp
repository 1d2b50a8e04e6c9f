#include "geometry/outline/seg_welder.h"
#include "geometry/outline/grid_units.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/assertion.h"

namespace zn {
namespace {

// The corner from S to its successor N.
struct TCorner {
  int32_t Kind;
  float Turn = 0;
};

TCorner ClassifyCorner(const TQRSegment& s, const TQRSegment& n, float dist, float tol, float minAngle) {
  const float turn = VecAngleBetween(s.GetEndTangent(), n.GetStartTangent());
  return {TSegList::ClassifyJoint(turn, dist, tol, minAngle), turn};
}

// The segments of a list that have a direction. A segment that is a single
// point (repeated points of a curve, points that met in the grid) has no
// tangent, so no corner can be measured at it, and it has nothing to offset:
// the corner is measured between its neighbours instead.
using TSegmentRun = std::vector<const TQRSegment*>;

TSegmentRun SegmentsWithDirection(const TQRSegmentList& list) {
  TSegmentRun run;
  run.reserve(list.size());
  for (const TQRSegmentPtr& s : list)
    if (!PtIsZero(s->GetStartTangent()) && !PtIsZero(s->GetEndTangent())) run.push_back(s.get());
  return run;
}

// The corners of a run: entry i lies between segment i and its successor,
// the last one closing a closed run or ending an open one.
std::vector<TCorner> ClassifyCorners(const TSegmentRun& list, bool closed, float dist, float tol, float minAngle) {
  std::vector<TCorner> corners;
  corners.reserve(list.size());
  for (size_t i = 0; i + 1 < list.size(); ++i)
    corners.push_back(ClassifyCorner(*list[i], *list[i + 1], dist, tol, minAngle));
  corners.push_back(closed ? ClassifyCorner(*list.back(), *list.front(), dist, tol, minAngle)
                           : TCorner{kJointChainEnd});
  return corners;
}

// Hands the offset pieces of S without tiny ones to Sink, the first
// starting and the last ending with the given joint kinds. A line's offset
// is its one parallel line, made without a list.
template <class Sink>
void AddPiecesOf(const TQRSegment& s, bool forceSplit, float dist, float tol, int32_t before, int32_t after,
                 Sink&& sink) {
  if (s.IsLine) {
    TQRSegmentPtr line = s.Offset(dist, kGridTol);
    if (line->IsTiny) return;
    line->StartRef = before;
    line->EndRef = after;
    sink(std::move(line));
    return;
  }
  TQRSegmentList pieces = s.OffsetPieces(forceSplit, dist, tol, kGridTol);
  std::erase_if(pieces, [](const TQRSegmentPtr& p) { return !p || p->IsTiny; });
  if (!pieces.empty()) {
    pieces.front()->StartRef = before;
    pieces.back()->EndRef = after;
  }
  for (TQRSegmentPtr& p : pieces) sink(std::move(p));
}

// The pieces that fill the outer gap between the offsets of S and N, marked
// as join pieces. Tiny pieces (a full miter's two halves meeting within
// rounding of a sub-unit tolerance) are left out; the joint repair closes
// the gaps they leave. An offset thinner than one grid unit has no room for
// a join at all and fails (assertion): the stroke is too thin for the grid.
TQRSegmentList JoinPieces(const TQRSegment& s, const TQRSegment& n, const TCorner& corner, float dist, float tol,
                          float limit, float roundLimit, uint8_t kind, int32_t ref) {
  TQRSegmentList join =
      TSegList::BuildJoin(s.EndPt, s.OffsetPointAt(1, dist), n.OffsetPointAt(0, dist), s.GetEndTangent(),
                          n.GetStartTangent(), corner.Turn, dist, tol, limit, roundLimit, kind);
  auto tiny = [](const TQRSegmentPtr& p) { return p->IsTiny; };
  ZN_ASSERT(std::fabs(dist) >= kGridTol || std::none_of(join.begin(), join.end(), tiny));
  std::erase_if(join, tiny);
  for (const TQRSegmentPtr& p : join) p->Marker = 1;
  if (!join.empty()) {
    join.front()->StartRef = ref;
    join.back()->EndRef = ref;
  }
  return join;
}

void MoveToMidpoint(TQRSegment& s, TQRSegment& n) {
  const TPoint2D m = Mid(s.EndPt, n.StartPt);
  s.MoveEnd(m.X, m.Y, 0);
  n.MoveStart(m.X, m.Y, 0);
}

// Collapses S into the point At and takes it out of the chain; the next
// Purge frees it.
void Collapse(TQRSegment& s, const TPoint2D& at) {
  s.SetPoint(at);
  s.IsTiny = true;
  s.Unlink();
}

TQRSegmentList Clones(const TQRSegmentList& list) {
  TQRSegmentList result;
  result.reserve(list.size());
  for (const TQRSegmentPtr& s : list) result.push_back(s->Clone());
  return result;
}

// The segments of the working chain in chain order, taken out of L and
// handed over unlinked with no bookkeeping but Marker (Cleanup has reset the
// joint kinds). Every piece of the chain was last set up with the grid
// tolerance, so this is what copying each with that tolerance would give,
// without the copies.
TQRSegmentList TakeChain(TSegList& l) {
  TQRSegmentList result;
  if (l.Items.empty()) return result;
  std::vector<TQRSegment*> chain = TQRSegment::ChainToList(l.Items.front().get());
  for (TQRSegment* s : chain) s->UserInt1 = 1;
  for (TQRSegmentPtr& item : l.Items)
    if (item->UserInt1 == 1) (void)item.release();
  l.Items.clear();
  result.reserve(chain.size());
  for (TQRSegment* s : chain) {
    s->Next = s->Prev = nullptr;
    s->UserInt1 = 0;
    s->OverlapCount = 0;
    result.emplace_back(s);
  }
  return result;
}

// Chains the segments in list order with open ends.
void LinkInOrder(const TQRSegmentList& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    list[i]->Prev = i > 0 ? list[i - 1].get() : nullptr;
    list[i]->Next = i + 1 < list.size() ? list[i + 1].get() : nullptr;
  }
}

}  // namespace

void TSegWelder::Reset() {
  MinJoinAngle = kDefaultMinJoinAngle;
  Limit = kDefaultLimit;
  RoundLimit = kDefaultRoundLimit;
  JoinKind = kDefaultJoinKind;
}

TQRSegmentList TSegWelder::Offset(const TQRSegmentList& list, bool closed, float dist, float tol) const {
  if (list.empty()) return {};
  if (std::fabs(dist) < tol) return Clones(list);
  const TSegmentRun run = SegmentsWithDirection(list);
  if (run.empty()) return {};

  const std::vector<TCorner> corners = ClassifyCorners(run, closed, dist, tol, MinJoinAngle);
  // Two segments are split so that each half meets the other's offset.
  const bool forceSplit = run.size() == 2;
  TSegList work;
  work.Items.reserve(2 * run.size());
  int32_t before = closed ? corners.back().Kind : kJointChainStart;
  for (size_t i = 0; i < run.size(); ++i) {
    const TCorner& after = corners[i];
    AddPiecesOf(*run[i], forceSplit, dist, tol, before, after.Kind, [&work](TQRSegmentPtr p) { work.Append(std::move(p)); });
    if (after.Kind == kJointBuildJoin) {
      const TQRSegment& next = *run[(i + 1) % run.size()];
      for (TQRSegmentPtr& p :
           JoinPieces(*run[i], next, after, dist, tol, Limit, RoundLimit, JoinKind, kJointBuildJoin))
        work.Append(std::move(p));
    }
    before = after.Kind;
  }
  if (closed) work.CloseChain();
  ResolveJoints(work, tol);
  Cleanup(work);

  return TakeChain(work);
}

TQRSegmentList TSegWelder::OffsetAlt(const TQRSegmentList& list, bool closed, float dist, float tol) const {
  if (list.empty() || std::fabs(dist) < tol) return {};
  const TSegmentRun run = SegmentsWithDirection(list);
  if (run.empty()) return {};

  const std::vector<TCorner> corners = ClassifyCorners(run, closed, dist, tol, MinJoinAngle);
  TQRSegmentList result;
  result.reserve(2 * run.size());
  auto append = [&result](TQRSegmentList pieces) {
    for (TQRSegmentPtr& p : pieces) result.push_back(std::move(p));
  };
  int32_t before = closed ? corners.back().Kind : kJointChainStart;
  for (size_t i = 0; i < run.size(); ++i) {
    const TQRSegment& s = *run[i];
    const TQRSegment& next = *run[(i + 1) % run.size()];
    const TCorner& after = corners[i];
    AddPiecesOf(s, false, dist, tol, before, after.Kind, [&result](TQRSegmentPtr p) { result.push_back(std::move(p)); });
    switch (after.Kind) {
      case kJointSmallGap:
        append(JoinPieces(s, next, after, dist, tol, Limit, RoundLimit, kJoinClippedMiter, kJointSmallGap));
        break;
      case kJointBuildJoin:
        append(JoinPieces(s, next, after, dist, tol, Limit, RoundLimit, JoinKind, kJointBuildJoin));
        break;
      case kJointOverlap: {
        TQRSegmentPtr line = TQRSegment::CreateLine(s.OffsetPointAt(1, dist), next.OffsetPointAt(0, dist), 0);
        line->StartRef = line->EndRef = kJointSmallGap;
        result.push_back(std::move(line));
        break;
      }
      default:
        break;
    }
    before = after.Kind;
  }
  if (result.size() > 1) {
    for (size_t i = 1; i < result.size(); ++i)
      if (result[i - 1]->EndPt != result[i]->StartPt) MoveToMidpoint(*result[i - 1], *result[i]);
    if (closed && result.back()->EndPt != result.front()->StartPt) MoveToMidpoint(*result.back(), *result.front());
  }
  return result;
}

TQRSegmentList TSegWelder::Reverse(const TQRSegmentList& list) {
  TQRSegmentList result;
  result.reserve(list.size());
  for (auto it = list.rbegin(); it != list.rend(); ++it) result.push_back((*it)->ReversedCopy());
  LinkInOrder(result);
  return result;
}

TQRSegmentList TSegWelder::Reverse(TQRSegmentList&& list) {
  TQRSegmentList result = std::move(list);
  std::reverse(result.begin(), result.end());
  for (const TQRSegmentPtr& s : result) s->Reverse();
  LinkInOrder(result);
  return result;
}

void TSegWelder::ResolveJoints(TSegList& l, float tol) const {
  std::vector<TQRSegment*> items;
  items.reserve(l.Items.size());
  for (const TQRSegmentPtr& s : l.Items) items.push_back(s.get());
  TQRSegmentList bridges;

  for (TQRSegment* s : items) {
    TQRSegment* n = s->Next;
    if (!n || n == s) continue;
    if (s->Marker == -1 && n->Marker == -1) {
      // Two bridging lines become one.
      n->SetLine(s->StartPt, n->EndPt, kGridTol);
      n->StartRef = s->StartRef;
      Collapse(*s, s->StartPt);
      continue;
    }
    const int32_t k = s->EndRef;
    if (k >= 1 && k == n->StartRef) {
      if (k == kJointSmallGap) {
        TSegList::CloseGap(*s, *n, 2 * tol);
        continue;
      }
      if (k == kJointOverlap) {
        const bool chainEnd = s->StartRef == kJointChainStart || n->EndRef == kJointChainEnd;
        if (chainEnd || !TSegList::TrimAtCrossing(*s, *n)) {
          TQRSegmentPtr bridge = TQRSegment::CreateLine(s->EndPt, n->StartPt, kGridTol);
          bridge->Marker = -1;
          bridge->StartRef = bridge->EndRef = kJointSmallGap;
          bridge->Prev = s;
          bridge->Next = n;
          s->Next = n->Prev = bridge.get();
          bridges.push_back(std::move(bridge));
        }
        s->EndRef = n->StartRef = kJointSmallGap;
        continue;
      }
      if (k != kJointBuildJoin) continue;
      // A straight join piece next to an offset conic is folded into it.
      if (s->Marker == 1 && s->IsLine && n->Marker == 0) {
        if (TSegList::MergeLineBefore(*s, *n, 2 * tol)) {
          n->StartRef = s->StartRef;
          Collapse(*s, s->StartPt);
          continue;
        }
      } else if (s->Marker == 0 && n->Marker == 1 && n->IsLine) {
        if (TSegList::MergeLineAfter(*s, *n, 2 * tol)) {
          Collapse(*n, n->EndPt);
          continue;
        }
      }
    }
    if (s->EndPt != n->StartPt) MoveToMidpoint(*s, *n);
  }
  for (TQRSegmentPtr& b : bridges) l.Adopt(std::move(b));
}

void TSegWelder::Cleanup(TSegList& l) {
  bool anyTiny = false;
  for (const TQRSegmentPtr& s : l.Items) {
    if (s->Marker > 0) s->Marker = 0;
    s->StartRef = s->EndRef = -1;
    s->UserInt1 = 0;
    anyTiny = anyTiny || s->IsTiny;
  }
  if (anyTiny) l.Purge();

  // Runs of bridging lines become one; a bridge between two pieces that
  // cross is not needed.
  bool changed = false;
  for (const TQRSegmentPtr& item : l.Items) {
    TQRSegment* s = item.get();
    if (s->Marker != -1 || s->IsTiny) continue;
    for (TQRSegment* p = s->Prev; p && p != s && p->Marker == -1; p = s->Prev) {
      s->MoveStart(p->StartPt.X, p->StartPt.Y, 0);
      Collapse(*p, p->StartPt);
      changed = true;
    }
    for (TQRSegment* n = s->Next; n && n != s && n->Marker == -1; n = s->Next) {
      s->MoveEnd(n->EndPt.X, n->EndPt.Y, 0);
      Collapse(*n, n->EndPt);
      changed = true;
    }
    TQRSegment* p = s->Prev;
    TQRSegment* n = s->Next;
    auto usable = [s](const TQRSegment* x) { return x && x != s && !x->IsTiny && x->Marker != -1; };
    if (usable(p) && usable(n) && p != n && p->Prev && n->Next && TSegList::TrimAtCrossing(*p, *n)) {
      Collapse(*s, s->StartPt);
      changed = true;
    }
  }
  if (changed) l.Purge();

  // Remaining gaps close at their midpoints until no piece collapses.
  for (;;) {
    bool madeTiny = false;
    for (const TQRSegmentPtr& item : l.Items) {
      TQRSegment* s = item.get();
      TQRSegment* n = s->Next;
      if (!n || s->EndPt == n->StartPt) continue;
      MoveToMidpoint(*s, *n);
      madeTiny = madeTiny || s->IsTiny || n->IsTiny;
    }
    if (!madeTiny) break;
    l.Purge();
  }
}

}  // namespace zn
