/*
 * Links border fragments into a graph and gathers them into outlines per colour. BuildGraph joins
 * fragment ends at junctions, TraceColor walks these for each colour, Order chains and directs the
 * collected fragments, CountEnclosures measures nesting, and OrientContours makes holes run the
 * opposite way. The owning list's Finished vector holds the fragments; junctions and contours only
 * point to them. Direction is a flag kept per colour, so one fragment can serve the outlines on
 * both its sides. Claimed and Depth are reused by several passes, which reset them first.
 */
#include "images/trace/frag_graph.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>

#include "images/trace/raster_tracer.h"

namespace zn {

// ---- Junctions ---------------------------------------------------------------

void TFragJunction::Attach(TFragment* f) {
  // Both ends are tested, so a fragment that starts and ends here takes two slots. BuildGraph
  // attaches such a loop twice, which only repeats the same writes.
  const TLatticePt here{X, Y};
  if (f->FirstPoint() == here) {
    SlotFor(f->StartDirection()) = f;
    f->StartJunction = this;
  }
  if (f->LastPoint() == here) {
    SlotFor(f->EndDirection()) = f;
    f->EndJunction = this;
  }
}

TFragment*& TFragJunction::SlotFor(uint8_t dir) { return DirectionSlot(*this, dir); }

TFragment* TFragJunction::SlotOf(uint8_t dir) const {
  return dir == kDirNone ? nullptr : const_cast<TFragJunction*>(this)->SlotFor(dir);
}

// ---- Contours ----------------------------------------------------------------

void TFragContour::Add(TFragment* f) {
  Fragments.push_back(f);
  // Colours share bits modulo 32, since the shift must stay below the word size: 3 and 0 set
  // 0b1001, and colour 32 falls on bit 0.
  ColorMask |= (1u << (f->RightColor() & 31)) | (1u << (f->LeftColor() & 31));
}

int32_t TFragContour::GetArea() {
  // Zero doubles as the mark for not yet summed, so a contour of area 0 is summed on every call.
  // The cached sum depends on the direction flags: Order sets them without touching Area and so
  // has to run before the first call.
  if (Area != 0) return Area;
  int32_t sum = 0;
  for (const TFragment* f : Fragments) sum += f->SideReversed(Color) ? -f->GetArea() : f->GetArea();
  Area = sum;
  return Area;
}

TRect TFragContour::GetBounds() {
  if (BoundsValid) return Bounds;
  // The inverted start box lets the first fragment's box take over. It stays inverted for a
  // contour without fragments, so Winding2Below turns every point away.
  TRect r{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
  for (const TFragment* f : Fragments) {
    const TRect b = f->GetBounds();
    r.Left = std::min(r.Left, b.Left);
    r.Top = std::min(r.Top, b.Top);
    r.Right = std::max(r.Right, b.Right);
    r.Bottom = std::max(r.Bottom, b.Bottom);
  }
  Bounds = r;
  BoundsValid = true;
  return Bounds;
}

TLatticePt TFragContour::FirstPoint() const {
  return Fragments.empty() ? TLatticePt{-1, -1} : Fragments.front()->StartOf(Color);
}

TLatticePt TFragContour::StepPoint() const {
  // Gives the upper end of the first vertical step, for instance (5,6) for a step between (5,7)
  // and (5,6). The winding tests include a step's top row and exclude its bottom row, so the
  // returned point's row does meet that step.
  for (const TFragment* f : Fragments)
    for (int32_t i = 1; i < f->PointCount(); ++i) {
      const TLatticePt a = f->GetPoint(i - 1), b = f->GetPoint(i);
      if (a.X == b.X) return {a.X, std::min(a.Y, b.Y)};
    }
  return FirstPoint();
}

int32_t TFragContour::Winding2Below(const TLatticePt& p) {
  const TRect b = GetBounds();
  if (p.X < b.Left || p.X > b.Right || p.Y < b.Top || p.Y >= b.Bottom) return 0;
  int32_t w = 0;
  for (const TFragment* f : Fragments) {
    if (f->PointCount() < 2) continue;
    const int32_t part = f->Winding2Below(p, 0, std::size_t(f->PointCount()) - 1);
    w += f->SideReversed(Color) ? -part : part;
  }
  return w;
}

uint32_t TFragContour::GetColorMask() {
  // Zero means out of date. Recolor leaves it in the neighbours so that their next query gathers
  // the colours again.
  if (ColorMask == 0) {
    ColorMask = 1u << (Color & 31);
    for (const TFragment* f : Fragments) ColorMask |= (1u << (f->RightColor() & 31)) | (1u << (f->LeftColor() & 31));
  }
  return ColorMask;
}

bool TFragContour::IsTwoColored() { return std::popcount(GetColorMask()) == 2; }

bool TFragContour::Contains(TFragContour& q) {
  if (q.Color != Color || q.GetBounds().Left > GetBounds().Right) return false;
  if (std::abs(q.GetArea()) > std::abs(GetArea())) return false;
  int32_t w = Winding2Below(q.StepPoint());
  if (GetArea() < 0) w = -w;
  // The sign was turned for an outline of negative area, so enclosure counts as positive. Values 1
  // and 2 then mean inside, 3 and 4 outside again: (2+1)/2 = 1 is odd, (4+1)/2 = 2 is even.
  return ((w + 1) / 2) % 2 != 0;
}

void TFragContour::Order() {
  const int32_t c = Color;
  // Clearing the flags makes StartOf and EndOf follow the stored direction. The first fragment
  // keeps it and so sets the direction of the whole chain.
  for (TFragment* f : Fragments) f->SetSideReversed(c, false);
  if (Fragments.size() < 2) return;
  // The region stays on one side of the walk. Where two of its pixels touch
  // at a corner only (with two other colours in the other two), the border
  // straight on would put it on the other side, and of the two turns that
  // keep it, the one away from it goes on round the other pixel: the walk
  // takes that one, so it passes every border of the contour before it
  // closes.
  const auto keepsSide = [c](const TFragment* f, bool reversed, bool onRight) {
    if (f->RightColor() == f->LeftColor()) return true;
    return (reversed ? f->LeftColor() == c : f->RightColor() == c) == onRight;
  };
  std::vector<TFragment*> pool(Fragments.begin() + 1, Fragments.end());
  std::vector<TFragment*> chain{Fragments.front()};
  const bool onRight = Fragments.front()->RightColor() == c;
  for (;;) {
    const TFragment* p = chain.back();
    const TLatticePt e = p->EndOf(c);
    // End directions point from the end back into the fragment, so the opposite is the heading at
    // arrival, and going straight on scores 0.
    const uint8_t arrival = OppositeDir(p->EndDirOf(c));
    std::size_t best = pool.size();
    int32_t bestScore = INT_MAX;
    for (std::size_t i = 0; i < pool.size(); ++i) {
      const TFragment* q = pool[i];
      const bool startsHere = q->StartOf(c) == e, endsHere = q->EndOf(c) == e;
      // A loop from this point back to it is taken at once: it returns the walk to the same place,
      // and leaving it for later could close the chain without it.
      if (startsHere && endsHere) {
        best = i;
        break;
      }
      int32_t score = INT_MAX;
      // Clockwise quarter turns, or counter-clockwise ones with the region
      // on the right: straight on first, then the turn away from the region.
      auto turn = [&](uint8_t dir) { return onRight ? (4 - TurnSteps(arrival, dir)) & 3 : TurnSteps(arrival, dir); };
      if (startsHere && keepsSide(q, false, onRight)) score = turn(q->StartDirOf(c));
      else if (endsHere && keepsSide(q, true, onRight)) score = turn(q->EndDirOf(c));
      if (score < bestScore) {
        bestScore = score;
        best = i;
      }
    }
    // Nothing left continues the walk. Fragments still in the pool drop out of the contour when
    // the chain replaces the list.
    if (best == pool.size()) break;
    TFragment* q = pool[best];
    pool.erase(pool.begin() + std::ptrdiff_t(best));
    // The flag has to be set before the next round, because EndOf reads it to find where the chain
    // now ends.
    const bool firstHere = q->FirstPoint() == e, lastHere = q->LastPoint() == e;
    // A loop through the point is walked the way that keeps the region's side.
    if (firstHere && lastHere && q->RightColor() != q->LeftColor())
      q->SetSideReversed(c, !keepsSide(q, false, onRight));
    else if (firstHere && lastHere)
      q->SetSideReversed(c, TurnSteps(arrival, q->EndDirOf(c)) < TurnSteps(arrival, q->StartDirOf(c)));
    else
      q->SetSideReversed(c, lastHere);
    chain.push_back(q);
  }
  Fragments = std::move(chain);
}

void TFragContour::Reverse() {
  // Negating the cached area keeps it in step with the flags. Only the flags for this colour flip
  // and the points stay as they are, so a contour of another colour across the border keeps its
  // direction.
  Area = -Area;
  std::reverse(Fragments.begin(), Fragments.end());
  for (TFragment* f : Fragments) f->SetSideReversed(Color, !f->SideReversed(Color));
}

void TFragContour::AssignFragments() {
  // Each side of a fragment goes to the largest contour of its colour; on equal areas the earlier
  // claim stands. A side held at area 40 passes to a contour of area 100. Callers clear the links
  // first, otherwise owners from an earlier pass would compete.
  const int32_t myArea = std::abs(GetArea());
  auto claim = [&](TFragContour*& owner) {
    if (!owner || owner == this || std::abs(owner->GetArea()) < myArea) owner = this;
  };
  for (TFragment* f : Fragments) {
    if (f->RightColor() == Color) claim(f->RightContour);
    if (f->LeftColor() == Color) claim(f->LeftContour);
  }
}

TFragContour* TFragContour::UniqueNeighbour() const {
  TFragContour* found = nullptr;
  bool sawNil = false;
  for (const TFragment* f : Fragments) {
    for (TFragContour* owner : {f->RightContour, f->LeftContour}) {
      if (!owner) {
        sawNil = true;
        continue;
      }
      if (owner == this) continue;
      if (found && found != owner) return nullptr;
      found = owner;
    }
  }
  // A single neighbour wins over sides without an owner. With ownerless sides alone the contour
  // returns itself, which Simplify accepts as having nobody else to consult.
  if (found) return found;
  return sawNil ? const_cast<TFragContour*>(this) : nullptr;
}

void TFragContour::Recolor(int32_t c) {
  Claimed = true;
  for (TFragment* f : Fragments) {
    if (TFragContour* o = f->RightContour) {
      if (o == this) f->SetRightColor(uint8_t(c));
      o->Claimed = true;
      o->ColorMask = 0;
    }
    if (TFragContour* o = f->LeftContour) {
      if (o == this) f->SetLeftColor(uint8_t(c));
      o->Claimed = true;
      o->ColorMask = 0;
    }
  }
  // Set after the loop, which can zero this contour's own mask through its links. With all bits
  // set, IsTwoColored is false and GetColorMask does not gather again.
  Color = c;
  ColorMask = ~0u;
}

bool ContourLess(TFragContour* a, TFragContour* b) {
  if (a->Color != b->Color) return a->Color < b->Color;
  const int32_t la = a->GetBounds().Left, lb = b->GetBounds().Left;
  if (la != lb) return la < lb;
  // At the same left edge the larger outline comes first, so an outline precedes those it
  // encloses; ClaimInside, which looks only at later entries, relies on this.
  return std::abs(a->GetArea()) > std::abs(b->GetArea());
}

// ---- Graph -------------------------------------------------------------------

void TFragGraph::Clear() {
  // The fragments' links name the contours that go now.
  for (const auto& f : Owner->Finished) f->RightContour = f->LeftContour = nullptr;
  // Groups point into the contours and so go before them. Junctions stay, because BuildContours
  // walks them right after this.
  Groups.clear();
  Contours.clear();
}

TFragJunction* TFragGraph::FindOrAddJunction(const TLatticePt& p) {
  // Junctions are kept sorted by row, then column, with one per point. Inserting shifts positions
  // but not the junctions themselves, so pointers held by fragments stay good.
  auto it = std::lower_bound(Junctions.begin(), Junctions.end(), p, [](const auto& j, const TLatticePt& q) {
    return j->Y != q.Y ? j->Y < q.Y : j->X < q.X;
  });
  if (it != Junctions.end() && (*it)->X == p.X && (*it)->Y == p.Y) return it->get();
  auto j = std::make_unique<TFragJunction>();
  j->X = p.X;
  j->Y = p.Y;
  return Junctions.insert(it, std::move(j))->get();
}

void TFragGraph::TraceColor(int32_t c) {
  constexpr uint32_t kAllDirs = kDirEast | kDirSouth | kDirWest | kDirNorth;
  // A set bit means the slot has not been walked for this colour. A walk clears the slot it leaves
  // by and the one it arrives at, so no fragment is taken twice and the walk must end.
  for (const auto& j : Junctions) j->FreeDirs = kAllDirs;
  auto qualifies = [c](const TFragJunction& j, uint8_t dir) {
    const TFragment* f = j.SlotOf(dir);
    return (j.FreeDirs & dir) && f && f->HasColor(c);
  };
  static constexpr uint8_t kStartOrder[4] = {kDirWest, kDirNorth, kDirEast, kDirSouth};
  static constexpr uint8_t kTurnOrder[4] = {kDirWest, kDirSouth, kDirEast, kDirNorth};
  for (const auto& start : Junctions) {
    TFragJunction* j = start.get();
    uint8_t dir = kDirNone;
    for (uint8_t d : kStartOrder)
      if (qualifies(*j, d)) {
        dir = d;
        break;
      }
    if (dir == kDirNone) {
      j->FreeDirs = 0;
      continue;
    }
    auto contour = std::make_unique<TFragContour>();
    contour->Color = c;
    TFragment* f = j->SlotOf(dir);
    contour->Add(f);
    j->FreeDirs &= ~uint32_t(dir);
    TFragJunction* at = j;
    uint8_t leaving = dir;
    for (;;) {
      // A fragment that leaves and comes back to one junction is in two of
      // its slots: the walk arrives through the other end's.
      const bool forward = f->FirstPoint() == TLatticePt{at->X, at->Y} && f->StartDirection() == leaving;
      TFragJunction* k = forward ? f->EndJunction : f->StartJunction;
      if (!k) break;
      const uint8_t arrival = forward ? f->EndDirection() : f->StartDirection();
      k->FreeDirs &= ~uint32_t(arrival);
      if (k == j) break;
      const int32_t from = DirIndex(arrival);
      uint8_t next = kDirNone;
      // Tries all four entries once, beginning after the arrival's index: from 2 the entries are
      // 3, 0, 1 and 2.
      for (int32_t s = 1; s <= 4 && next == kDirNone; ++s) {
        const uint8_t d = kTurnOrder[(from + s) & 3];
        if (qualifies(*k, d)) next = d;
      }
      if (next == kDirNone) break;
      f = k->SlotOf(next);
      contour->Add(f);
      k->FreeDirs &= ~uint32_t(next);
      at = k;
      leaving = next;
    }
    Contours.push_back(std::move(contour));
  }
}

void TFragGraph::OrderContours() {
  for (const auto& c : Contours) c->Order();
}

void TFragGraph::SortContours() {
  std::stable_sort(Contours.begin(), Contours.end(),
                   [](const auto& a, const auto& b) { return ContourLess(a.get(), b.get()); });
}

namespace {

// Steps of an outline's fragments are looked at in runs of this many.
constexpr std::size_t kWindingRun = 64;

// Boxes that share no point: a point of either lies outside the other,
// where the other's winding is 0.
bool BoxesApart(const TRect& a, const TRect& b) {
  return a.Right < b.Left || b.Right < a.Left || a.Bottom < b.Top || b.Bottom < a.Top;
}

// TFragContour::Winding2Below for many points: the steps of the outline in
// runs, each with the rows and the leftmost column it covers, so that a
// point skips every run its row or its left side misses.
class TContourWinding {
 public:
  // The direction flags are copied into the runs, so the object is valid only until the contour is
  // reversed or ordered anew.
  explicit TContourWinding(TFragContour& c) : bounds_(c.GetBounds()) {
    for (int32_t i = 0; i < c.FragmentCount(); ++i) {
      const TFragment* f = c.GetFragment(i);
      const std::size_t n = std::size_t(f->PointCount());
      // Neighbouring runs share an end point so that no step falls between them: 130 points give 0
      // to 64, 64 to 128 and 128 to 129. Fewer than two points give no run.
      for (std::size_t first = 0; first + 1 < n; first += kWindingRun) {
        TRun run{f, first, std::min(first + kWindingRun, n - 1), INT32_MAX, INT32_MIN, INT32_MAX,
                 f->SideReversed(c.Color)};
        for (std::size_t k = run.First; k <= run.Last; ++k) {
          const TLatticePt q = f->GetPoint(int32_t(k));
          run.Top = std::min(run.Top, int32_t(q.Y));
          run.Bottom = std::max(run.Bottom, int32_t(q.Y));
          run.Left = std::min(run.Left, int32_t(q.X));
        }
        runs_.push_back(run);
      }
    }
  }

  int32_t Winding2Below(const TLatticePt& p) const {
    if (p.X < bounds_.Left || p.X > bounds_.Right || p.Y < bounds_.Top || p.Y >= bounds_.Bottom) return 0;
    int32_t w = 0;
    for (const TRun& run : runs_) {
      // A step counts only when P's row meets it and its end lies left of P.
      if (p.Y < run.Top || p.Y >= run.Bottom || run.Left >= p.X) continue;
      const int32_t part = run.Fragment->Winding2Below(p, run.First, run.Last);
      w += run.Reversed ? -part : part;
    }
    return w;
  }

 private:
  struct TRun {
    const TFragment* Fragment;
    std::size_t First, Last;
    int32_t Top, Bottom, Left;
    bool Reversed;
  };
  TRect bounds_;
  std::vector<TRun> runs_;
};

}  // namespace

void TFragGraph::CountEnclosures() {
  for (const auto& c : Contours) c->Depth = 0;
  // The windings below are indexed by position, so the sort must come first. Its order also lets
  // the inner loop stop at the first box that starts beyond p's right edge.
  SortContours();
  // Made for a contour when it first encloses another.
  std::vector<std::unique_ptr<TContourWinding>> windings(Contours.size());
  for (std::size_t i = 0; i < Contours.size(); ++i) {
    TFragContour* p = Contours[i].get();
    for (std::size_t k = i + 1; k < Contours.size(); ++k) {
      TFragContour* q = Contours[k].get();
      if (q->Color != p->Color || q->GetBounds().Left > p->GetBounds().Right) break;
      if (BoxesApart(p->GetBounds(), q->GetBounds())) continue;
      // An outline can only lie in one at least as large, so one test per pair is enough; on equal
      // areas p counts as the inner one.
      const bool pInner = std::abs(p->GetArea()) <= std::abs(q->GetArea());
      TFragContour* inner = pInner ? p : q;
      TFragContour* outer = pInner ? q : p;
      std::unique_ptr<TContourWinding>& winding = windings[pInner ? k : i];
      if (!winding) winding = std::make_unique<TContourWinding>(*outer);
      const int32_t w = winding->Winding2Below(inner->StepPoint());
      inner->Depth += outer->GetArea() < 0 ? -w : w;
    }
  }
}

void TFragGraph::OrientContours() {
  for (const auto& c : Contours) {
    // Depth still holds CountEnclosures' sum here, where 1 and 2 mean one enclosing outline and 3
    // and 4 mean two; BuildContourTree overwrites it with plain levels. An odd number makes a
    // hole, which gets a negative area, the others a positive one.
    const bool hole = ((c->Depth + 1) / 2) % 2 != 0;
    const int32_t area = c->GetArea();
    if ((hole && area > 0) || (!hole && area < 0)) c->Reverse();
  }
}

// Every unclaimed later contour of the same colour that a contour contains
// becomes its child.
void TFragGraph::ClaimInside(std::vector<TFragContour*>& list) {
  // The list has to be in ContourLess order, both for the early break and so that containers come
  // first. The first container takes what lies inside it, nested outlines included; RefineSubtree
  // then sorts out the levels.
  for (std::size_t i = 0; i < list.size(); ++i) {
    TFragContour* p = list[i];
    for (std::size_t k = i + 1; k < list.size(); ++k) {
      TFragContour* q = list[k];
      if (q->Color != p->Color || q->GetBounds().Left > p->GetBounds().Right) break;
      if (!q->Claimed && p->Contains(*q)) {
        q->Claimed = true;
        p->AddChild(q);
      }
    }
  }
}

void TFragGraph::RefineSubtree(TFragContour* c) {
  if (c->Children.size() >= 2) {
    std::stable_sort(c->Children.begin(), c->Children.end(), ContourLess);
    for (TFragContour* k : c->Children) {
      k->Claimed = false;
      k->Parent = nullptr;
    }
    // Children may enclose one another. If A holds B and C, and C lies in B, this pass gives C to
    // B and the next line takes it off A's list.
    ClaimInside(c->Children);
    std::erase_if(c->Children, [](TFragContour* k) { return k->Claimed; });
  }
  for (TFragContour* k : c->Children) {
    k->Parent = c;
    k->Depth = c->Depth + 1;
    RefineSubtree(k);
  }
}

void TFragGraph::BuildContourTree() {
  SortContours();
  std::vector<TFragContour*> list;
  for (std::size_t i = 0; i < Contours.size(); ++i) {
    TFragContour* c = Contours[i].get();
    c->Index = int32_t(i);
    c->Children.clear();
    c->Claimed = false;
    c->Depth = 0;
    c->Parent = nullptr;
    list.push_back(c);
  }
  ClaimInside(list);
  std::vector<TFragContour*> top;
  for (TFragContour* c : list)
    if (!c->Claimed) top.push_back(c);
  for (TFragContour* c : top) RefineSubtree(c);
  BuildGroups();
}

void TFragGraph::OfferToGroup(TFragContour* c) {
  // Even depth is an outer border and odd depth a hole: a contour at depth 0 takes its children at
  // depth 1 as holes, while one at depth 2 heads a group of its own.
  if (c->Claimed || c->Depth % 2 != 0) return;
  c->Claimed = true;
  auto group = std::make_unique<TFragGroup>();
  group->Outer = c;
  for (TFragContour* k : c->Children)
    if (k->Depth % 2 != 0) group->AddHole(k);
  Groups.push_back(std::move(group));
  for (TFragContour* k : c->Children) OfferToGroup(k);
}

void TFragGraph::BuildGroups() {
  Groups.clear();
  // The tree pass left its own marks in Claimed.
  for (const auto& c : Contours) c->Claimed = false;
  for (const auto& c : Contours) OfferToGroup(c.get());
}

void TFragGraph::DeleteContoursOfColors(uint32_t mask) {
  auto doomed = [mask](const TFragContour& c) { return (mask & (1u << (c.Color & 31))) != 0; };
  // Fragments and groups must not keep links to the contours that go.
  for (const auto& f : Owner->Finished) {
    if (f->RightContour && doomed(*f->RightContour)) f->RightContour = nullptr;
    if (f->LeftContour && doomed(*f->LeftContour)) f->LeftContour = nullptr;
  }
  Groups.clear();
  std::erase_if(Contours, [&](const auto& c) { return doomed(*c); });
  for (const auto& c : Contours) {
    std::erase_if(c->Children, [&](TFragContour* k) { return doomed(*k); });
    if (c->Parent && doomed(*c->Parent)) c->Parent = nullptr;
  }
}

void TFragGraph::PrepareRecolor() {
  for (const auto& f : Owner->Finished) f->RightContour = f->LeftContour = nullptr;
  for (const auto& c : Contours) {
    c->AssignFragments();
    c->Claimed = false;
  }
  // Waits until the contours have all made their claims, since an owner may still be replaced by a
  // larger one.
  for (const auto& f : Owner->Finished) {
    if (f->RightContour) f->SetRightColor(uint8_t(f->RightContour->Color));
    if (f->LeftContour) f->SetLeftColor(uint8_t(f->LeftContour->Color));
  }
}

void TFragGraph::Simplify() {
  for (const auto& f : Owner->Finished) {
    f->Flags = 0;
    f->RightContour = f->LeftContour = nullptr;
  }
  for (const auto& c : Contours) c->AssignFragments();
  for (const auto& ca : Contours) {
    TFragContour* a = ca.get();
    TFragContour* n = a->UniqueNeighbour();
    // Goes on only when the two contours are each other's sole neighbour, or when a borders
    // nothing but ownerless sides.
    if (!n || (n != a && n->UniqueNeighbour() != a)) continue;
    a->ColorMask = 0;
    if (std::popcount(a->GetColorMask()) <= 2 && a->Fragments.size() >= 2) {
      TFragment* f = a->Fragments.front();
      TFragContour* o = f->RightContour != a ? f->RightContour : (f->LeftContour != a ? f->LeftContour : nullptr);
      const int32_t color = a->Color;
      // The first fragment's points are turned into walking order, then the others are appended in
      // the chain order that Order arranged.
      if (f->SideReversed(color)) f->Reverse();
      for (std::size_t i = 1; i < a->Fragments.size(); ++i) {
        TFragment* g = a->Fragments[i];
        if (g->SideReversed(color)) f->AppendReversed(*g);
        else f->AppendFragment(*g);
        // Emptied fragments stay in the owner's list for now; DropEmptyFragments removes them
        // after the loop over the contours.
        g->ClearPoints();
        g->Colors = 0;
        g->RightContour = g->LeftContour = nullptr;
      }
      a->Fragments = {f};
      // The contour across the border must also be cut down to the merged fragment, or it would go
      // on listing the emptied ones.
      if (o && o != a) o->Fragments = {f};
    }
    if (a->IsTwoColored())
      for (TFragment* f : a->Fragments) f->SetFlag(kFragClosed, true);
  }
  Owner->DropEmptyFragments();
}

// ---- The fragment list's graph stage ----------------------------------------------

void TFragList::BuildGraph() {
  graph_ = std::make_unique<TFragGraph>(this);
  for (std::size_t i = 0; i < Finished.size(); ++i) {
    TFragment* f = Finished[i].get();
    f->Index = int32_t(i);
    f->StartJunction = f->EndJunction = nullptr;
    graph_->FindOrAddJunction(f->FirstPoint())->Attach(f);
    graph_->FindOrAddJunction(f->LastPoint())->Attach(f);
  }
  // Numbered last, since an insertion shifts the junctions after it.
  for (std::size_t i = 0; i < graph_->Junctions.size(); ++i) graph_->Junctions[i]->Index = int32_t(i);
  BuildContours();
  // Areas depend on the directions set here, nesting on the areas, and orientation on the nesting.
  // Another order would work from outdated cached areas.
  graph_->OrderContours();
  graph_->CountEnclosures();
  graph_->OrientContours();
}

void TFragList::BuildContours() {
  graph_->Clear();
  // A colour that no fragment carries finds no starting slot and adds no contour.
  for (int32_t c = 0; c <= 32; ++c) graph_->TraceColor(c);
}

// Uses graph_ unchecked, so BuildGraph has to come first; the same holds for Simplify.
void TFragList::DeleteContoursOfColors(uint32_t mask) { graph_->DeleteContoursOfColors(mask); }

void TFragList::Simplify() { graph_->Simplify(); }

}  // namespace zn
