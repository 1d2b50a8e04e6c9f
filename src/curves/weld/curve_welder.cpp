#include "curves/weld/curve_welder.h"

#include "curves/weld/span_list.h"
#include "foundation/assertion.h"

namespace zn::weld {

TCurveWelder::TCurveWelder(uint32_t seed) : random_(seed) { SetDefaults(); }

void TCurveWelder::SetDefaults() {
  JoinAngle = kDefaultJoinAngle;
  MiterLimit = kDefaultMiterLimit;
  CornerLimit = kDefaultCornerLimit;
  AbsorbRatio = kDefaultAbsorbRatio;
  JoinStyle = kDefaultJoinStyle;
}

void TCurveWelder::Prepare(TCurveList* list) {
  if (!list) return;
  if (list->Contours.empty()) list->BuildContours();
  list->NumberSegments();
  for (auto& s : list->Segments) {
    s->Tag = 0;
    s->SplitParam = 1.0f;
    s->StartJunction = 0;
    s->EndJunction = 0;
  }
}

std::unique_ptr<TCurveList> TCurveWelder::Normalize(const TCurveList* list) {
  if (!list || list->Contours.empty()) return nullptr;
  return NormalizeWork(list->Copy());
}

std::unique_ptr<TCurveList> TCurveWelder::NormalizeFresh(std::unique_ptr<TCurveList> list) {
  return NormalizeFreshWork(std::move(list), true);
}

std::unique_ptr<TCurveList> TCurveWelder::NormalizeFreshToRenew(std::unique_ptr<TCurveList> list) {
  return NormalizeFreshWork(std::move(list), false);
}

bool TCurveWelder::NormalizeLoneRingInto(TCurveList& dest, TCurveList& list) {
  // As NormalizeFreshWork takes a list that comes back fresh: itself, not
  // a copy.
  bool reverse = false;
  const std::vector<TQSegment*> emitted = list.FreshLoneRingEmission(Cleanup, reverse);
  // The move takes only rings of class 0, which its first segment tells.
  if (emitted.empty() || emitted[1 % emitted.size()]->WindingClass != 0) return false;
  list.MoveLoneRing(dest, emitted, reverse);
  return true;
}

std::unique_ptr<TCurveList> TCurveWelder::NormalizeFreshWork(std::unique_ptr<TCurveList> list, bool renew) {
  if (!list || list->Contours.empty()) return nullptr;
  std::unique_ptr<TCurveList> work = TCurveList::FreshCopyOf(std::move(list));
  // A copy comes without contours; the spans make the result's own.
  if (work) work->ClearContours();
  return NormalizeWork(std::move(work), renew);
}

std::unique_ptr<TCurveList> TCurveWelder::NormalizeWork(std::unique_ptr<TCurveList> work, bool renew) {
  if (!work) return nullptr;
  // A simple outline comes out as itself, renewed in place: copying it
  // would make the same segments. Met by no junction, it needs no span
  // table to tell where its output starts and which way it runs.
  const auto outputLoneRing = [&](TQSegment* first) {
    bool reverse = false;
    const std::vector<TQSegment*> emitted = work->SimpleRingEmission(Cleanup, reverse, first);
    if (!emitted.empty()) work->OutputLoneRing(emitted, reverse, renew);
    return !emitted.empty();
  };
  // A ring that never comes near itself needs no junction search either,
  // which would only sort its segments.
  if (TQSegment* first = work->LoneRingStart(); first && outputLoneRing(first)) return work;
  TCrossingPairList pairs;
  TJunctionPtList junctionPts;
  work->FindJunctions(pairs, junctionPts);
  if (pairs.empty() && junctionPts.empty() && outputLoneRing(nullptr)) return work;
  TSpanList spans(work->Segments, pairs, junctionPts);
  spans.BuildSpans();
  spans.Cleanup = Cleanup;
  // The passes link spans, never segments: the segments' links are checked
  // once after them (a check is a walk over every segment).
  for (void (TSpanList::*pass)() : {&TSpanList::JunctionTable, &TSpanList::PairCoincident, &TSpanList::ChainSpans,
                                    &TSpanList::LoneRings, &TSpanList::BuildSpanContours, &TSpanList::Nest})
    (spans.*pass)();
  ZN_ASSERT(spans.IsLinked());

  if (spans.KeepsOneLoneRing()) {
    std::vector<TQSegment*> emitted;
    bool reverse = false;
    spans.Contours.front()->ForEachEmitted([&](TQSegment* s, bool reversed) {
      emitted.push_back(s);
      reverse = reversed;
    });
    work->OutputLoneRing(emitted, reverse, renew);
    return work;
  }
  std::vector<TQSegmentPtr> output = spans.OutputSegments();
  work->ClearContours();
  work->Segments = std::move(output);  // frees the old segments
  work->BuildContoursFromSpans(spans);
  return work;
}

std::unique_ptr<TCurveList> TCurveWelder::Weld(const TCurveList* list) {
  if (!list || list->Contours.empty()) return nullptr;
  return WeldWork(list->Copy());
}

std::unique_ptr<TCurveList> TCurveWelder::WeldInPlace(std::unique_ptr<TCurveList> list) {
  if (!list || list->Contours.empty()) return nullptr;
  return WeldWork(TCurveList::CopyOf(std::move(list)));
}

std::unique_ptr<TCurveList> TCurveWelder::WeldFresh(std::unique_ptr<TCurveList> list) {
  if (!list || list->Contours.empty()) return nullptr;
  return WeldWork(TCurveList::FreshCopyOf(std::move(list)));
}

std::unique_ptr<TCurveList> TCurveWelder::WeldKnownFresh(std::unique_ptr<TCurveList> list) {
  if (!list || list->Contours.empty()) return nullptr;
  return WeldWork(std::move(list));
}

std::unique_ptr<TCurveList> TCurveWelder::WeldWork(std::unique_ptr<TCurveList> work) {
  if (!work) return nullptr;
  // A renewed list comes with its rings as contours; checking and closing
  // gaps moves ends, never links, so the rings are gathered first and each
  // is checked and closed whole.
  if (work->Contours.empty()) work->BuildContours();
  TSettledRings rings;
  const bool settled = work->SettleRings(&rings);
  // Rings that meet no other ring skip the junction steps, which would find
  // nothing on them; they are classed on their own, as no other ring comes
  // near enough to change their classes, and rejoin the list for the
  // tracing, whose random draws take every segment in creation order.
  TIndexPairs nearRings;
  const std::vector<char> take = SkipQuietRings && settled ? work->QuietRings(rings, &nearRings)
                                                           : std::vector<char>(work->Contours.size(), 0);
  // No quiet ring comes near another: their copies lie within one ring,
  // and are counted as they are taken, and so are their classes taken,
  // among the pairs of rings the search for them found near one another.
  const TIndexPairs quietNear = TCurveList::TakenPairs(nearRings, take);
  bool quietClassified = false;
  std::unique_ptr<TCurveList> quiet = work->TakeRings(take, &rings, &quietNear, &quietClassified);
  TCrossingPairList pairs;
  TJunctionPtList junctionPts;
  if (!work->Segments.empty()) {
    work->FindContourJunctions(pairs, junctionPts);
    work->CheckEnds();
    work->RebuildContours();
    work->RejoinWhenMoved(*quiet, take, rings.Bounds);
  }
  work->CountOverlaps();
  work->Classify();
  if (!quietClassified) quiet->Classify(quiet->Contours.empty() ? nullptr : &quietNear);
  work->ClearContours();
  // The ends were checked after the junctions moved them; cutting out a
  // pair of opposite edges between two junctions joins ends that meet at
  // those junctions, so no walk over every segment checks them again.
  const bool cut = Cleanup && work->RemoveOppositeEdges();
  // The quiet rings keep their contours for the tracing, which takes most
  // of them whole while they are at hand, and join the list after it.
  work->Trace(*work->BucketByClass(true, quiet.get()), junctionPts, pairs, random_);
  work->Absorb(*quiet);
  work->SplitPinchedContours();
  work->ClassifyResult();
  // Only the opposite edges were marked for deletion.
  if (cut) work->DeleteMarked(kMarkedForDeletion);
  return work;
}

std::unique_ptr<TCurveList> TCurveWelder::UntangleContour(const TCurveContour* contour) {
  if (!contour || contour->GetSegmentCount() < 2) return nullptr;
  auto list = std::make_unique<TCurveList>();
  for (const TQSegment* s : contour->Segments) {
    if (s->Degenerate) continue;
    if (s->IsLine)
      list->AddLine(s->StartPt, s->EndPt, kDrawingTol);
    else
      list->AddCurve(s->StartPt, s->CtrlPt, s->EndPt, kDrawingTol);
  }
  list->CloseContour();
  ZN_ASSERT(list->IsLinked());
  if (list->Segments.size() > 1) Untangle(*list);
  return list;
}

void TCurveWelder::AccumulateRingClasses(TCurveList& list) {
  ZN_ASSERT(list.AllClassZero());
  TQSegment* first = list.Segments.front().get();
  int32_t running = first->WindingClass;
  TQSegment* s = first;
  do {
    ZN_ASSERT(TQSegment::IsLinkedPair(s, s->Next));
    running += s->WindingDelta;
    s->WindingClass = running;
    s = s->Next;
  } while (s != first);
}

void TCurveWelder::Untangle(TCurveList& list) {
  list.CloseGaps();
  TCrossingPairList pairs;
  TJunctionPtList junctionPts;
  list.FindJunctions(pairs, junctionPts);
  const bool crossed = !pairs.empty() && list.CrossingDeltas(pairs, junctionPts);
  ZN_ASSERT(list.IsLinked());
  if (crossed && !list.Segments.empty()) AccumulateRingClasses(list);
  list.CountOverlaps();
  list.RemoveOppositeEdges();
  list.RemoveSpikes();
  auto buckets = list.BucketByClass(true);
  list.ClearContours();
  list.Trace(*buckets, junctionPts, pairs, random_);
  list.ClassifyResult();
  list.DeleteMarked(kMarkedForDeletion);
}

}  // namespace zn::weld
