// Building, copying and checking weld lists, and their contours.
#include "curves/weld/curve_list.h"

#include <algorithm>

#include "curves/weld/work_grid.h"
#include "foundation/assertion.h"
#include "foundation/text/float_text.h"
#include "foundation/undo/debug_log.h"

namespace zn::weld {
namespace {

// Digits of the coordinates in the CheckEnds diagnostics.
constexpr int kLogPrecision = 15;

TQSegment* AddPieceCopy(TCurveList& list, const TQSegment& s, float tol) {
  return s.IsLine ? list.AddLine(s.StartPt, s.EndPt, tol) : list.AddCurve(s.StartPt, s.CtrlPt, s.EndPt, tol);
}

// Adds the ring through First to Contour, up to the first segment already
// taken (the start again, for an intact ring), marking the segments taken.
// One walk: the segments of a large ring lie spread over memory, and a walk
// to measure the ring first would fetch every one of them twice.
void CollectRing(TQSegment* first, TCurveContour& contour) {
  contour.Segments.reserve(std::max(contour.Segments.size(), kTypicalRing));
  for (TQSegment* s = first; s && !s->Visited; s = s->Next) {
    s->Visited = true;
    contour.Add(s);
  }
}

// Contours that freed lists leave to the next lists of their thread: a weld
// makes a contour for every ring of its input, by the ten thousand in a long
// text, and each would take its memory and its ring's list from the heap
// afresh, weld after weld. Up to this many are kept...
constexpr size_t kKeptContours = 16384;
// ...and only those whose ring list stayed this short.
constexpr size_t kKeptRingCapacity = 256;
// How many contours ahead NewContour fetches a kept contour's record and its
// segment list.
constexpr size_t kRecordFetchedAhead = 4;
constexpr size_t kListFetchedAhead = 2;

std::vector<std::unique_ptr<TCurveContour>>& KeptContours() {
  thread_local std::vector<std::unique_ptr<TCurveContour>> kept;
  return kept;
}

}  // namespace

TCurveList::~TCurveList() {
  std::vector<std::unique_ptr<TCurveContour>>& kept = KeptContours();
  for (auto* contours : {&Contours, &spareContours_}) {
    for (std::unique_ptr<TCurveContour>& contour : *contours) {
      if (kept.size() >= kKeptContours) return;
      if (contour->Segments.capacity() <= kKeptRingCapacity) kept.push_back(std::move(contour));
    }
  }
}

// ---- Building and copying ----

TQSegment* TCurveList::AddLine(const TPoint2D& start, const TPoint2D& end, float tol) {
  TQSegmentPtr s = TQSegment::CreateLine(start, tol, end);
  return s->Degenerate ? nullptr : Append(std::move(s));
}

TQSegment* TCurveList::AddCurve(const TPoint2D& start, const TPoint2D& ctrl, const TPoint2D& end, float tol) {
  TQSegmentPtr s = TQSegment::CreateCurve(start, tol, ctrl, end);
  return s->Degenerate ? nullptr : Append(std::move(s));
}

TQSegment* TCurveList::AddLineInBox(const TPoint2D& start, const TPoint2D& end, float tol, const TWorkGrid& grid) {
  TQSegmentPtr s = TQSegment::CreateLineInBox(start, tol, end, grid);
  return s ? Append(std::move(s)) : nullptr;
}

bool TCurveList::AddWorkLineRing(const std::vector<TLineEnds>& lines) {
  if (lines.empty()) return true;
  TCurveContour& ring = NewContour();
  ring.Segments.reserve(std::max(ring.Segments.size(), kTypicalRing));
  bool solid = lines.size() != 1;
  for (const TLineEnds& line : lines) {
    TQSegment* s = Append(TQSegment::CreateWorkLine(line.Start, line.End));
    s->Index = static_cast<int32_t>(Segments.size()) - 1;
    s->Visited = true;
    ring.Add(s);
    solid = solid && !s->Degenerate;
  }
  CloseContour();
  return solid;
}

int32_t TCurveList::AddSegment(TQSegmentPtr seg) {
  ZN_ASSERT(seg && !seg->Degenerate);
  Append(std::move(seg));
  return static_cast<int32_t>(Segments.size()) - 1;
}

void TCurveList::CloseContour() {
  if (!ChainFirst) return;
  ChainLast->Next = ChainFirst;
  ChainFirst->Prev = ChainLast;
  ChainFirst = ChainLast = nullptr;
}

void TCurveList::CloseRing() {
  TQSegment* first = ChainFirst;
  CloseContour();
  if (first) CollectRing(first, NewContour());
}

TCurveContour& TCurveList::NewContour() {
  const auto index = static_cast<int32_t>(Contours.size());
  std::vector<std::unique_ptr<TCurveContour>>& spares = spareContours_.empty() ? KeptContours() : spareContours_;
  if (spares.empty()) {
    Contours.push_back(std::make_unique<TCurveContour>(index));
  } else {
    Contours.push_back(std::move(spares.back()));
    spares.pop_back();
    // The kept contours lie spread over the heap, long out of the cache,
    // and each ring gathered or traced into one is short: the record that
    // Renew writes is fetched a few contours ahead, and its list of
    // segments, whose address the record holds, once it has come.
    const size_t left = spares.size();
    if (left > kRecordFetchedAhead) spares[left - 1 - kRecordFetchedAhead]->FetchRenewedAhead();
    if (left > kListFetchedAhead) __builtin_prefetch(spares[left - 1 - kListFetchedAhead]->Segments.data(), 1);
    Contours.back()->Renew(index);
  }
  return *Contours.back();
}

TCurveContour& TCurveList::NewRingOf(size_t count) {
  const size_t needed = Segments.size() + count;
  if (Segments.capacity() < needed) Segments.reserve(std::max(needed, 2 * Segments.capacity()));
  TCurveContour& ring = NewContour();
  ring.Segments.reserve(count);
  return ring;
}

void TCurveList::AppendContour(const TCurveContour& contour) {
  if (contour.GetSegmentCount() < 2) return;
  TCurveContour& added = NewContour();
  for (const TQSegment* s : contour.Segments) {
    const int32_t index = AddSegment(s->Copy());
    TQSegment* copy = Segments[static_cast<size_t>(index)].get();
    copy->Index = index;
    added.Add(copy);
  }
}

std::unique_ptr<TCurveList> TCurveList::Copy() const {
  if (Segments.empty()) return nullptr;
  auto copy = std::make_unique<TCurveList>();
  copy->Segments.reserve(Segments.size());
  auto copyRing = [&](TQSegment* first, bool withMarks) {
    TQSegment* s = first;
    do {
      ZN_ASSERT(TQSegment::IsLinkedPair(s, s->Next));
      if (!s->Degenerate) {
        TQSegment* c = AddPieceCopy(*copy, *s, kDrawingTol);
        if (c && withMarks) {
          c->Tag = s->Tag;
          c->StartJunction = s->StartJunction;
          c->EndJunction = s->EndJunction;
        }
      }
      s = s->Next;
    } while (s != first);
    copy->CloseContour();
  };
  if (Contours.empty()) {
    copyRing(Segments.front().get(), true);
  } else {
    for (const auto& contour : Contours)
      if (contour->GetSegmentCount() > 1) copyRing(contour->Segments.front(), false);
  }
  ZN_ASSERT(IsLinked());
  return copy;
}

std::unique_ptr<TCurveList> TCurveList::CopyOf(std::unique_ptr<TCurveList> list) {
  if (!list || list->Segments.empty()) return nullptr;
  // The rings a copy takes, checked as Copy checks them; a segment that two
  // contours name, or a list without contours, is copied.
  if (list->Contours.empty()) return list->Copy();
  for (size_t i = 0; i < list->Segments.size(); ++i) {
    list->Segments[i]->Visited = false;
    list->Segments[i]->Index = static_cast<int32_t>(i);
  }
  std::vector<TQSegment*> taken;
  taken.reserve(list->Segments.size());
  for (const auto& contour : list->Contours) {
    if (contour->GetSegmentCount() <= 1) continue;
    TQSegment* first = contour->Segments.front();
    TQSegment* s = first;
    do {
      ZN_ASSERT(TQSegment::IsLinkedPair(s, s->Next));
      if (s->Visited) return list->Copy();
      s->Visited = true;
      taken.push_back(s);
      s = s->Next;
    } while (s != first);
    taken.push_back(nullptr);  // the ring closes here
  }
  // The rings just walked checked the links of their segments (each at
  // most once); only a list with segments outside them needs the walk over
  // all.
  const auto rings = static_cast<size_t>(std::count(taken.begin(), taken.end(), nullptr));
  ZN_ASSERT(taken.size() - rings == list->Segments.size() || list->IsLinked());

  std::vector<TQSegmentPtr> own(list->Segments.size());
  for (auto& seg : list->Segments) own[static_cast<size_t>(seg->Index)].swap(seg);
  auto renewed = std::make_unique<TCurveList>();
  list->ClearContours();
  renewed->spareContours_ = std::move(list->spareContours_);
  renewed->Segments.reserve(taken.size());
  for (TQSegment* s : taken) {
    if (!s) {
      renewed->CloseRing();
    } else if (!s->Degenerate) {
      TQSegmentPtr seg = std::move(own[static_cast<size_t>(s->Index)]);
      seg->Renew(kDrawingTol);
      if (!seg->Degenerate) renewed->Append(std::move(seg));
    }
  }
  return renewed;  // the segments left in Own are freed
}

std::unique_ptr<TCurveList> TCurveList::FreshCopyOf(std::unique_ptr<TCurveList> list) {
  if (!list || list->Segments.empty()) return nullptr;
  return list->ComesBackFresh() ? std::move(list) : CopyOf(std::move(list));
}

bool TCurveList::ComesBackFresh() const {
  // Marks would be cleared: a list prepared for another step is renewed.
  return !Segments.empty() && !Contours.empty() &&
         std::all_of(Contours.begin(), Contours.end(), [](const auto& c) { return c->GetSegmentCount() > 1; }) &&
         std::none_of(Segments.begin(), Segments.end(), [](const TQSegmentPtr& s) {
           return s->Degenerate || s->Tag != 0 || s->StartJunction >= 0 || s->EndJunction >= 0;
         });
}

void TCurveList::NumberSegments() {
  for (size_t i = 0; i < Segments.size(); ++i) Segments[i]->Index = static_cast<int32_t>(i);
}

double TCurveList::MapToBox(const TRect2D& box) {
  const double side = TWorkGrid::Side(box);
  if (side == 0) return 0;
  for (auto& s : Segments) s->MapToBox(box);
  return kWorkSquare / side;
}

void TCurveList::GetBounds(TRect2D& r) const {
  r = {};
  for (size_t i = 0; i < Segments.size(); ++i) r = i == 0 ? Segments[i]->Bounds : RectUnion(r, Segments[i]->Bounds);
}

void TCurveList::ClearContours() {
  spareContours_.reserve(spareContours_.size() + Contours.size());
  for (auto& contour : Contours) spareContours_.push_back(std::move(contour));
  Contours.clear();
}

std::vector<TQSegment*> TCurveList::InCreationOrder() const {
  std::vector<TQSegment*> order;
  order.reserve(Segments.size());
  for (const auto& s : Segments) order.push_back(s.get());
  SortInCreationOrder(order);
  return order;
}

void TCurveList::BuildContours() {
  ClearContours();
  for (auto& s : Segments) {
    s->Group = -1;
    s->Visited = false;
  }
  for (TQSegment* s : InCreationOrder())
    if (!s->Visited) CollectRing(s, NewContour());
  ZN_ASSERT(IsLinked());
}

void TCurveList::RebuildContours() {
  for (auto& contour : Contours) contour->Clear();
  for (auto& s : Segments) s->Visited = false;
  for (TQSegment* s : InCreationOrder()) {
    if (s->Visited) continue;
    ZN_ASSERT(s->Group >= 0 && s->Group < static_cast<int32_t>(Contours.size()));
    TCurveContour& contour = *Contours[static_cast<size_t>(s->Group)];
    CollectRing(s, contour);
    // While the ring's segments are at hand, what the steps after ask of
    // it: its junction index, its bounds and, for a long ring, the runs its
    // windings and nearness go by (as the classification would gather them).
    contour.IndexJunctions();
    contour.TakeBoundsAndRuns();
  }
}

void TCurveList::IndexJunctionSegments() {
  ForEachContourFetchedAhead(Contours, [](TCurveContour& contour) { contour.IndexJunctions(); });
}

void TCurveList::ChainByDistance() {
  ClearContours();
  TQSegment* prev = nullptr;
  TCurveContour* contour = nullptr;
  for (auto& seg : Segments) {
    TQSegment* s = seg.get();
    if (prev && PtDistSqr(prev->EndPt, s->StartPt) < kNearDistSqr) {
      prev->Next = s;
      s->Prev = prev;
    } else {
      if (prev) prev->Next = nullptr;
      s->Prev = nullptr;
      contour = &NewContour();
    }
    contour->Add(s);
    prev = s;
  }
  if (prev) prev->Next = nullptr;
}

template <class Pred>
void TCurveList::DeleteSegments(Pred gone) {
  for (auto& contour : Contours) contour->Forget(gone);
  // One walk unlinks and removes: an unlinked segment is nobody's neighbour
  // any more, so freeing it on the way leaves the later unlinks sound.
  std::erase_if(Segments, [&](const TQSegmentPtr& s) {
    if (!gone(s.get())) return false;
    s->Unlink();
    return true;
  });
}

void TCurveList::DeleteDegenerate() {
  DeleteSegments([](const TQSegment* s) { return s->Degenerate; });
  ZN_ASSERT(IsLinked());
}

void TCurveList::DeleteMarked(int32_t value) {
  DeleteSegments([value](const TQSegment* s) { return s->Group == value; });
}

// ---- Checks ----

bool TCurveList::IsLinked() const {
  return std::all_of(Segments.begin(), Segments.end(), [](const TQSegmentPtr& s) { return s->Next && s->Prev; });
}

bool TCurveList::CheckEnds() const {
  for (const auto& s : Segments) CheckEnd(s.get());
  return true;
}

void TCurveList::FailEnds(const TQSegment* s) {
  const TQSegment* n = s->Next;
  if (s->EndPt.X != n->StartPt.X)
    DebugLog(kWeldLogCategory, "x<> " + FloatToGeneralText(s->EndPt.X, kLogPrecision) + " vs " +
                                   FloatToGeneralText(n->StartPt.X, kLogPrecision));
  if (s->EndPt.Y != n->StartPt.Y)
    DebugLog(kWeldLogCategory, "y<> " + FloatToGeneralText(s->EndPt.Y, kLogPrecision) + " vs " +
                                   FloatToGeneralText(n->StartPt.Y, kLogPrecision));
  ZN_ASSERT(false);
}

bool TCurveList::NoneDegenerate() const {
  return std::none_of(Segments.begin(), Segments.end(), [](const TQSegmentPtr& s) { return s->Degenerate; });
}

bool TCurveList::AllClassZero() const {
  return std::all_of(Segments.begin(), Segments.end(), [](const TQSegmentPtr& s) { return s->WindingClass == 0; });
}

bool TCurveList::JunctionPtsSorted(const TJunctionPtList& pts) {
  return std::is_sorted(pts.begin(), pts.end(),
                        [](const TJunctionPt& a, const TJunctionPt& b) { return a.Group < b.Group; });
}

TJunctionPositions::TJunctionPositions(const TJunctionPtList& pts) {
  int32_t largest = -1;
  for (const TJunctionPt& p : pts) largest = std::max(largest, p.Group);
  byId_.assign(static_cast<size_t>(largest + 1), nullptr);
  for (const TJunctionPt& p : pts)
    if (p.Group >= 0 && !byId_[static_cast<size_t>(p.Group)]) byId_[static_cast<size_t>(p.Group)] = &p;
}

bool TCurveList::SegsAtJunctions(const TJunctionPtList& pts) const {
  const TJunctionPositions at(pts);
  return std::all_of(Segments.begin(), Segments.end(), [&at](const TQSegmentPtr& s) { return at.EndsOn(*s); });
}

bool TCurveList::PairsValid(const TJunctionPtList& pts, const TCrossingPairList& pairs) {
  return std::all_of(pts.begin(), pts.end(), [&](const TJunctionPt& p) {
    return p.Index >= 0 && p.Index < static_cast<int32_t>(pairs.size());
  });
}

}  // namespace zn::weld
