// Tracing result contours through the junctions: class by class, a walk
// from a randomly drawn segment takes at every junction the rightmost way
// not yet used, until it is back at its start.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <unordered_map>

#include "curves/weld/curve_list.h"
#include "foundation/assertion.h"
#include "foundation/undo/debug_log.h"

namespace zn::weld {
namespace {

// The counts of N held segments per span of Span.
std::vector<int32_t> HeldCounts(size_t n, size_t span) {
  std::vector<int32_t> counts((n + span - 1) / span, static_cast<int32_t>(span));
  if (n % span != 0) counts.back() = static_cast<int32_t>(n % span);
  return counts;
}

void LogDeadEnd(std::string_view what, const TQSegment* cur) {
  DebugLog(kWeldLogCategory, std::string(what) + "  " + std::to_string(cur->Index) + ", " + std::to_string(cur->Group));
}

}  // namespace

// ---- TClassBuckets ----

TClassBuckets::~TClassBuckets() {
  for (int32_t i = 0; i < Count(); ++i) delete buckets_.GetValue(i);
}

TClassBuckets::TBucket& TClassBuckets::BucketOf(int32_t key) {
  // Segments of one ring mostly share a class: the bucket found last serves
  // most of them.
  if (!found_ || foundKey_ != key) {
    found_ = buckets_.Find(key);
    foundKey_ = key;
  }
  if (!found_) {
    found_ = new TBucket;
    buckets_.Add(key, found_);
  }
  return *found_;
}

void TClassBuckets::Add(int32_t key, TQSegment* seg) {
  TBucket& bucket = BucketOf(key);
  bucket.Segments.push_back(seg);
  bucket.Serials.push_back(seg->Serial());
}

void TClassBuckets::AddRing(int32_t key, const TCurveContour& ring) {
  ZN_ASSERT(ring.BlockSerial != kNoBlockSerial);
  BucketOf(key).Rings.push_back(&ring);
}

void TClassBuckets::Sort() {
  for (int32_t i = 0; i < Count(); ++i) {
    ZN_ASSERT(i == 0 || KeyAt(i - 1) < KeyAt(i));
    TBucket& bucket = *buckets_.GetValue(i);
    if (bucket.Serials.size() == bucket.Segments.size())
      SortInCreationOrder(bucket.Segments, bucket.Serials);
    else
      SortInCreationOrder(bucket.Segments);
    bucket.Serials = {};
    if (bucket.Rings.empty()) {
      for (size_t k = 0; k < bucket.Segments.size(); ++k) bucket.Segments[k]->BucketPos = static_cast<int32_t>(k);
    } else {
      MergeRings(bucket);
    }
    const size_t n = bucket.Segments.size();
    bucket.Held.assign((n + 63) / 64, ~uint64_t{0});
    if (n % 64 != 0) bucket.Held.back() = (uint64_t{1} << (n % 64)) - 1;
    bucket.BlockHeld = HeldCounts(n, kBlockBits);
    bucket.SuperHeld = HeldCounts(n, kSuperBits);
    bucket.HeldCount = static_cast<int32_t>(n);
  }
}

int32_t TClassBuckets::PositionOf(const TQSegment* seg, TBucket*& bucket) const {
  if (!found_ || foundKey_ != seg->WindingClass) {
    found_ = buckets_.Find(seg->WindingClass);
    foundKey_ = seg->WindingClass;
  }
  bucket = found_;
  if (!bucket) return -1;
  const int32_t pos = seg->BucketPos;
  const bool there = pos >= 0 && static_cast<size_t>(pos) < bucket->Segments.size() &&
                     bucket->Segments[static_cast<size_t>(pos)] == seg;
  return there ? pos : -1;
}

void TClassBuckets::Release(TBucket& bucket, size_t k) {
  uint64_t& word = bucket.Held[k / 64];
  const uint64_t bit = uint64_t{1} << (k % 64);
  if (!(word & bit)) return;
  word &= ~bit;
  --bucket.BlockHeld[k / kBlockBits];
  --bucket.SuperHeld[k / kSuperBits];
  --bucket.HeldCount;
}

void TClassBuckets::ReleaseHeldRun(TBucket& bucket, size_t start, size_t count) {
  // Word by word: no word spans two blocks of counts.
  for (size_t k = start, end = start + count; k < end;) {
    const size_t stop = std::min(end, (k / 64 + 1) * 64);
    const auto gone = static_cast<int32_t>(stop - k);
    bucket.Held[k / 64] &= ~(gone == 64 ? ~uint64_t{0} : ((uint64_t{1} << gone) - 1) << (k % 64));
    bucket.BlockHeld[k / kBlockBits] -= gone;
    bucket.SuperHeld[k / kSuperBits] -= gone;
    bucket.HeldCount -= gone;
    k = stop;
  }
}

void TClassBuckets::Leave(const TQSegment* seg) {
  TBucket* bucket;
  const int32_t pos = PositionOf(seg, bucket);
  if (pos >= 0) Release(*bucket, static_cast<size_t>(pos));
}

bool TClassBuckets::Holds(const TQSegment* seg) const {
  TBucket* bucket;
  const int32_t pos = PositionOf(seg, bucket);
  return pos >= 0 && (bucket->Held[static_cast<size_t>(pos) / 64] >> (pos % 64) & 1);
}

TClassBuckets::TDraw TClassBuckets::DrawLowest(TLcgRandom& random) {
  while (Count() > 0) {
    TBucket* bucket = buckets_.GetValue(0);
    if (bucket->HeldCount > 0) {
      // The held segment with Rank held ones before it: its super block,
      // block, word, then its bit.
      int32_t rank = random.Random(bucket->HeldCount);
      size_t super = 0;
      while (rank >= bucket->SuperHeld[super]) rank -= bucket->SuperHeld[super++];
      size_t block = super * (kSuperBits / kBlockBits);
      while (rank >= bucket->BlockHeld[block]) rank -= bucket->BlockHeld[block++];
      size_t w = block * (kBlockBits / 64);
      while (rank >= std::popcount(bucket->Held[w])) rank -= std::popcount(bucket->Held[w++]);
      uint64_t word = bucket->Held[w];
      for (; rank > 0; --rank) word &= word - 1;
      const size_t pos = w * 64 + static_cast<size_t>(std::countr_zero(word));
      TDraw drawn{bucket->Segments[pos]};
      if (!bucket->BlockAt.empty() && bucket->BlockAt[pos] >= 0) {
        const TRingBlock& block = bucket->Blocks[static_cast<size_t>(bucket->BlockAt[pos])];
        drawn.Ring = block.Ring;
        drawn.Offset = pos - block.Start;
        ReleaseHeldRun(*bucket, block.Start, block.Size);
      }
      return drawn;
    }
    if (bucket == found_) found_ = nullptr;
    delete bucket;
    buckets_.Remove(KeyAt(0));
  }
  return {};
}

void TClassBuckets::MergeRings(TBucket& bucket) {
  // The serials of a ring's segments run on by one from its BlockSerial:
  // no other segment's serial falls among them, and the ring stands in a
  // row where its first segment's serial puts it.
  std::vector<const TCurveContour*>& rings = bucket.Rings;
  const auto earlier = [](const TCurveContour* a, const TCurveContour* b) { return a->BlockSerial < b->BlockSerial; };
  if (!std::is_sorted(rings.begin(), rings.end(), earlier)) std::sort(rings.begin(), rings.end(), earlier);
  size_t total = bucket.Segments.size();
  for (const TCurveContour* ring : rings) total += ring->Segments.size();
  std::vector<TQSegment*> merged;
  merged.reserve(total);
  bucket.Blocks.reserve(rings.size());
  // A single segment's serial shares its cache line with its position.
  bucket.BlockAt.reserve(total);
  auto takeSingle = [&](TQSegment* s) {
    s->BucketPos = static_cast<int32_t>(merged.size());
    merged.push_back(s);
    bucket.BlockAt.push_back(-1);
  };
  size_t single = 0;
  for (const TCurveContour* ring : rings) {
    for (; single < bucket.Segments.size() && bucket.Segments[single]->Serial() < ring->BlockSerial; ++single)
      takeSingle(bucket.Segments[single]);
    bucket.BlockAt.insert(bucket.BlockAt.end(), ring->Segments.size(), static_cast<int32_t>(bucket.Blocks.size()));
    bucket.Blocks.push_back({merged.size(), ring->Segments.size(), ring});
    merged.insert(merged.end(), ring->Segments.begin(), ring->Segments.end());
  }
  for (; single < bucket.Segments.size(); ++single) takeSingle(bucket.Segments[single]);
  bucket.Segments = std::move(merged);
  bucket.Rings = {};
}

// ---- Tracing ----

std::unique_ptr<TClassBuckets> TCurveList::BucketByClass(bool reset, const TCurveList* quiet) {
  auto buckets = std::make_unique<TClassBuckets>();
  int32_t number = 0;
  auto add = [&](TQSegment* s) {
    s->Index = number++;
    if (s->Group == kMarkedForDeletion) return;
    if (reset) s->Group = -1;
    if (s->OverlapCount > 0) s->WindingClass = kOverlapClass;
    buckets->Add(s->WindingClass, s);
  };
  for (const TQSegmentPtr& s : Segments) add(s.get());
  if (quiet) {
    for (const std::unique_ptr<TCurveContour>& ring : quiet->Contours) {
      if (ring->BlockSerial != kNoBlockSerial)
        buckets->AddRing(ring->Level, *ring);
      else
        for (TQSegment* s : ring->Segments) add(s);
    }
  }
  buckets->Sort();
  return buckets;
}

TQSegment* TCurveList::NextAtJunction(TQSegment* cur, int32_t walkClass, const TJunctionPtList& junctionPts,
                                      const TCrossingPairList& pairs) {
  const auto [from, to] =
      std::equal_range(junctionPts.begin(), junctionPts.end(), TJunctionPt{0, 0, 0, cur->EndJunction},
                       [](const TJunctionPt& a, const TJunctionPt& b) { return a.Group < b.Group; });
  // Reused from call to call: a trace meets a junction at every crossing.
  thread_local std::vector<TQSegment*> candidates;
  candidates.clear();
  for (auto it = from; it != to; ++it) {
    const TCrossingPair& pair = pairs[static_cast<size_t>(it->Index)];
    for (const TQSegment* piece : {pair.SegA, pair.SegB})
      if (piece && piece->Next && std::find(candidates.begin(), candidates.end(), piece->Next) == candidates.end())
        candidates.push_back(piece->Next);
  }
  if (candidates.empty()) return cur->Next;
  // The rightmost way on follows the boundary of one class, except where
  // the boundary turns back in a cusp (rings touching tangentially there):
  // the rightmost candidate then belongs to another class. So a way of
  // another class than the walk's comes last; an overlapped way's class
  // tells nothing, and the walk keeps the class it had before one.
  auto conflicts = [walkClass](const TQSegment* c) {
    return walkClass != kOverlapClass && c->WindingClass != kOverlapClass && c->WindingClass != walkClass;
  };
  TSortedSeg best;
  bool bestConflicts = false;
  for (TQSegment* c : candidates) {
    if (c->Group >= 0) continue;
    const TSortedSeg entry{c, c->TurnAngle(cur, 0)};
    const bool conflict = conflicts(c);
    if (!best.Segment || (bestConflicts && !conflict) ||
        (conflict == bestConflicts && SortedSegPrecedes(entry, best))) {
      best = entry;
      bestConflicts = conflict;
    }
  }
  return best.Segment;
}

void TCurveList::TraceWhole(const TCurveContour& ring, size_t drawn) {
  // What the walk from the drawn segment takes along a ring without
  // junctions: the segments after it, round to the drawn one last.
  TCurveContour& contour = NewContour();
  const size_t n = ring.Segments.size();
  contour.Segments.reserve(std::max(n, kTypicalRing));
  for (size_t k = drawn + 1; k < n; ++k) contour.Add(ring.Segments[k]);
  for (size_t k = 0; k <= drawn; ++k) contour.Add(ring.Segments[k]);
  contour.TakeTracedMarks();
}

void TCurveList::Trace(TClassBuckets& buckets, const TJunctionPtList& junctionPts, const TCrossingPairList& pairs,
                       TLcgRandom& random) {
  for (;;) {
    const TClassBuckets::TDraw drawn = buckets.DrawLowest(random);
    TQSegment* first = drawn.Segment;
    if (!first) break;
    if (drawn.Ring) {
      TraceWhole(*drawn.Ring, drawn.Offset);
      continue;
    }
    TCurveContour& contour = NewContour();
    contour.Segments.reserve(kTypicalRing);
    first->Group = -1;
    auto close = [&](TQSegment* cur) {
      TQSegment::SwapNext(cur, first->Prev);
      buckets.Leave(first);
      contour.Add(first);
    };
    TQSegment* cur = first;
    // The class of the last segment on the walk that is not overlapped.
    int32_t walkClass = first->WindingClass;
    for (;;) {
      TQSegment* next;
      if (cur->EndJunction < 0) {
        next = cur->Next;
        ZN_ASSERT(next);
        if (next->Group >= 0) {
          LogDeadEnd("Err1 ", cur);
          break;
        }
      } else {
        next = NextAtJunction(cur, walkClass, junctionPts, pairs);
        if (!next) {
          if (PtDistSqr(cur->EndPt, first->StartPt) < 1) {
            close(cur);
            break;
          }
          next = cur->Next;
          ZN_ASSERT(next);
          if (next->Group >= 0) {
            LogDeadEnd("No Options, Next used: ", cur);
            break;
          }
        }
      }
      if (next == first || !TQSegment::Differs(next, first)) {
        close(cur);
        break;
      }
      if (next != cur->Next) TQSegment::SwapNext(cur, next->Prev);
      buckets.Leave(next);
      contour.Add(next);
      cur = next;
      if (cur->WindingClass != kOverlapClass) walkClass = cur->WindingClass;
    }
    // A walk that stopped without closing leaves First outside the contour.
    // Every segment the contour took has left its bucket on the way.
    ZN_ASSERT(contour.Index == first->Group);
    auto traced = [&](const TQSegment* s) {
      return s->Group == contour.Index && TQSegment::IsLinkedPair(s->Prev, s) && TQSegment::IsLinkedPair(s, s->Next);
    };
    ZN_ASSERT(traced(first) && traced(first->Prev) && traced(first->Next));
    ZN_ASSERT(std::all_of(contour.Segments.begin(), contour.Segments.end(), traced));
    contour.TakeTracedMarks();
  }
  // No walk over every segment once more: each drawn segment was checked
  // linked in its contour, and the walks relink only by exchanging
  // successors, which leaves every segment, the ones cut out for deletion
  // included, with both links.
}

// ---- Loops of rings that touch themselves ----

bool TCurveList::CutPinchedLoops(TQSegment* first) {
  // Most rings pass each junction once: a sorted list of the ids tells.
  // Reused from ring to ring.
  thread_local std::vector<int32_t> ids;
  ids.clear();
  TQSegment* s = first;
  do {
    if (s->StartJunction >= 0) ids.push_back(s->StartJunction);
    s = s->Next;
  } while (s != first);
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) == ids.end()) return false;

  std::unordered_map<int32_t, TQSegment*> leaving;  // junction -> the segment leaving it
  bool cut = false;
  s = first;
  do {
    if (s->StartJunction >= 0) {
      const auto [it, fresh] = leaving.try_emplace(s->StartJunction, s);
      if (!fresh) {
        TQSegment* loopStart = it->second;
        for (TQSegment* x = loopStart->Next; x != s; x = x->Next)
          if (x->StartJunction >= 0) leaving.erase(x->StartJunction);
        // The loop's last segment goes on with its first; the segment
        // before the loop with S. The walk began at or before the loop.
        TQSegment::SwapNext(loopStart->Prev, s->Prev);
        it->second = s;
        if (loopStart == first) first = s;
        cut = true;
      }
    }
    s = s->Next;
  } while (s != first);
  return cut;
}

void TCurveList::SplitPinchedContours() {
  const size_t count = Contours.size();
  for (size_t i = 0; i < count; ++i) {
    TCurveContour* contour = Contours[i].get();
    // A traced ring's links stay as they were when it closed: a later
    // walk only relinks segments it has not taken.
    if (contour->Segments.empty() || !contour->RepeatsJunction || !CutPinchedLoops(contour->Segments.front()))
      continue;
    // The segments' Visited marks tell the ones a loop has taken.
    thread_local std::vector<TQSegment*> segs;
    segs = contour->Segments;
    contour->Clear();
    for (TQSegment* s : segs) s->Visited = false;
    for (TQSegment* s : segs) {
      if (s->Visited) continue;
      TCurveContour& dest = contour->Segments.empty() ? *contour : NewContour();
      TQSegment* x = s;
      do {
        x->Visited = true;
        dest.Add(x);
        x = x->Next;
      } while (x != s);
      dest.TakeTracedMarks();
    }
  }
}

}  // namespace zn::weld
