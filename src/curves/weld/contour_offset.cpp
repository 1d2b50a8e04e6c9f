// The contour offset's ring: building the pieces, joining them corner by
// corner and repairing the ring until every end meets the next start.
#include "curves/weld/contour_offset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/assertion.h"

namespace zn::weld {
namespace {

// Class of the loops of a hole's offset.
constexpr int32_t kHoleLevel = -2;

// The turn from E into F. A piece that runs straight back (the tip of an
// outline traced forward and back) turns by half a circle either way; it
// counts as an outer corner, so that the offset goes round the tip instead
// of cutting straight across it through the source.
float CornerTurn(const TQSegment* e, const TQSegment* f, float distance) {
  const TPoint2D in = e->EndTangent();
  const TPoint2D out = f->StartTangent();
  if (VecCross(in, out) == 0 && VecDot(in, out) < 0) return std::copysign(std::numbers::pi_v<float>, distance);
  return VecAngleBetween(in, out);
}

void MeetAtMidpoint(TQSegment* p, TQSegment* n) {
  const TPoint2D m = VecMix(p->EndPt, n->StartPt, 0.5f);
  p->SetEnd(m.X, m.Y, 0);
  n->SetStart(m.X, m.Y, 0);
}

// A piece leaves the ring as a point at P.
void Collapse(TQSegment* s, const TPoint2D& p) {
  s->CollapseToPoint(p);
  s->Unlink();
}

// Pieces under a unit on both axes have no offset worth keeping; the joins
// of the ring close the sub-unit gaps they leave.
void DropDegenerate(std::vector<TQSegmentPtr>& pieces) {
  std::erase_if(pieces, [](const TQSegmentPtr& p) { return p->Degenerate; });
}

void Append(TCurveList& list, std::vector<TQSegmentPtr>& pieces) {
  for (TQSegmentPtr& piece : pieces) list.AddSegment(std::move(piece));
}

}  // namespace

std::unique_ptr<TCurveList> TContourOffset::BuildOffset(TCurveContour* contour, float distance, float tolerance) const {
  if (!contour || std::fabs(distance) < tolerance) return nullptr;
  const std::vector<TQSegment*>& ring = contour->Segments;
  if (std::count_if(ring.begin(), ring.end(), [](const TQSegment* s) { return !s->Degenerate; }) < 2) return nullptr;

  auto list = std::make_unique<TCurveList>();
  TQSegment* first = ring.front();
  int32_t before =
      TCurveList::JoinCode(CornerTurn(TQSegment::SolidBackward(first->Prev), TQSegment::SolidForward(first), distance),
                           distance, tolerance, JoinAngle);
  for (TQSegment* s : ring) {
    ZN_ASSERT(s->Tag == kOffsetSourcePiece);
    // A degenerate piece has no offset; its corner is the one after the
    // solid piece before it.
    if (s->Degenerate) continue;
    TQSegment* f = TQSegment::SolidForward(s->Next);
    const float turn = CornerTurn(s, f, distance);
    const int32_t after = TCurveList::JoinCode(turn, distance, tolerance, JoinAngle);

    std::vector<TQSegmentPtr> pieces = s->OffsetPieces(tolerance, distance);
    DropDegenerate(pieces);
    if (!pieces.empty()) {
      pieces.front()->StartJunction = before;
      pieces.back()->EndJunction = after;
    }
    Append(*list, pieces);

    if (after == kJoinShaped) {
      std::vector<TQSegmentPtr> join =
          TCurveList::MakeJoin(s->EndPt, s->OffsetPoint(1, distance), f->OffsetPoint(0, distance), s->EndTangent(),
                               f->StartTangent(), turn, distance, tolerance, JoinStyle, MiterLimit, CornerLimit);
      // A tight corner's join points may lie under a unit apart (exact miter
      // points rounded apart, legs shorter than a unit).
      DropDegenerate(join);
      for (TQSegmentPtr& piece : join) piece->Tag = kOffsetJoinPiece;
      if (!join.empty()) {
        join.front()->StartJunction = kJoinShaped;
        join.back()->EndJunction = kJoinShaped;
      }
      Append(*list, join);
    }
    before = after;
  }
  list->CloseContour();
  ZN_ASSERT(list->IsLinked());
  return list;
}

void TContourOffset::JoinOffsetPieces(TCurveList& list, float tolerance) const {
  // By index: joining may append bridges, which are joined in turn.
  for (size_t i = 0; i < list.Segments.size(); ++i) {
    TQSegment* p = list.Segments[i].get();
    if (p->Next && p->Next != p) JoinPieces(list, p, p->Next, tolerance);
  }
}

void TContourOffset::JoinPieces(TCurveList& list, TQSegment* p, TQSegment* n, float tolerance) const {
  if (p->Tag == kOffsetBridge && n->Tag == kOffsetBridge) {
    n->SetLine(p->StartPt, n->EndPt, 1);
    n->StartJunction = p->StartJunction;
    Collapse(p, p->StartPt);
    return;
  }
  const int32_t code = p->EndJunction;
  if (code == n->StartJunction) {
    switch (code) {
      case kJoinSlight:
        TCurveList::ExtendToMeet(p, n);
        return;
      case kJoinInward:
        if (!TCurveList::TrimCrossing(p, n)) {
          // The untangling cuts away the loop this bridge closes.
          TQSegmentPtr bridge = TQSegment::CreateLine(p->EndPt, 1, n->StartPt);
          bridge->Tag = kOffsetBridge;
          bridge->StartJunction = kJoinSlight;
          bridge->EndJunction = kJoinSlight;
          bridge->Prev = p;
          bridge->Next = n;
          p->Next = bridge.get();
          n->Prev = bridge.get();
          list.Segments.push_back(std::move(bridge));
        }
        p->EndJunction = kJoinSlight;
        n->StartJunction = kJoinSlight;
        return;
      case kJoinShaped:
        if (p->Tag == kOffsetJoinPiece && p->IsLine && n->Tag == kOffsetSourcePiece) {
          if (TCurveList::AbsorbBackward(p, n, 2 * tolerance, AbsorbRatio)) {
            n->StartJunction = p->StartJunction;
            Collapse(p, p->StartPt);
            return;
          }
        } else if (p->Tag == kOffsetSourcePiece && n->Tag == kOffsetJoinPiece && n->IsLine) {
          if (TCurveList::AbsorbForward(p, n, 2 * tolerance, AbsorbRatio)) {
            Collapse(n, n->EndPt);
            return;
          }
        }
        break;
      default:
        break;
    }
  }
  MeetAtMidpoint(p, n);
}

void TContourOffset::CleanOffset(TCurveList& list) {
  bool anyDegenerate = false;
  for (auto& s : list.Segments) {
    if (s->Tag > 0) s->Tag = kOffsetSourcePiece;
    s->StartJunction = -1;
    s->EndJunction = -1;
    s->WindingDelta = 0;
    anyDegenerate = anyDegenerate || s->Degenerate;
  }
  if (anyDegenerate) list.DeleteDegenerate();

  // Runs of bridges become one bridge; a bridge whose neighbours cross is
  // not needed.
  bool removed = false;
  auto isBridge = [](const TQSegment* s) { return s->Tag == kOffsetBridge; };
  for (size_t i = 0; i < list.Segments.size(); ++i) {
    TQSegment* s = list.Segments[i].get();
    if (!isBridge(s) || s->Degenerate || !s->Next) continue;
    for (TQSegment* b = s->Prev; b != s && isBridge(b); b = s->Prev) {
      s->SetStart(b->StartPt.X, b->StartPt.Y, 0);
      Collapse(b, b->StartPt);
      removed = true;
    }
    for (TQSegment* b = s->Next; b != s && isBridge(b); b = s->Next) {
      s->SetEnd(b->EndPt.X, b->EndPt.Y, 0);
      Collapse(b, b->StartPt);
      removed = true;
    }
    TQSegment* before = s->Prev;
    TQSegment* after = s->Next;
    if (before == s || before == after || before->Degenerate || after->Degenerate || isBridge(before) ||
        isBridge(after))
      continue;
    if (TCurveList::TrimCrossing(before, after)) {
      Collapse(s, s->StartPt);
      removed = true;
    }
  }
  if (removed) list.DeleteDegenerate();

  for (;;) {
    bool collapsed = false;
    for (auto& seg : list.Segments) {
      TQSegment* s = seg.get();
      TQSegment* n = s->Next;
      if (s->EndPt == n->StartPt) continue;
      MeetAtMidpoint(s, n);
      collapsed = collapsed || s->Degenerate || n->Degenerate;
    }
    if (!collapsed) break;
    list.DeleteDegenerate();
  }
}

std::unique_ptr<TCurveList> TContourOffset::BuildOffsetRing(TCurveContour* contour, float distance,
                                                            float tolerance) const {
  std::unique_ptr<TCurveList> ring = BuildOffset(contour, distance, tolerance);
  if (!ring || ring->Segments.size() < 2) return ring;
  JoinOffsetPieces(*ring, tolerance);
  CleanOffset(*ring);
  ring->NumberSegments();
  ZN_ASSERT(ring->IsLinked());
  ZN_ASSERT(ring->NoneDegenerate());
  ring->CheckEnds();
  return ring;
}

int32_t TContourOffset::OffsetLevel(TCurveContour& contour, bool openOutline) {
  return openOutline || contour.GetArea() > 0 ? 0 : kHoleLevel;
}

}  // namespace zn::weld
