#pragma once
// TCurveWelder: the engine of the curve welder. It runs the pipelines on
// segment lists in the work square: the normalisation (crossings and
// overlaps of a list resolved into simple contours, outlines positive and
// holes negative), the weld (the union of all contours: its class-0
// contours are the outline), the untangling (the loops of one
// self-crossing ring) and the contour offset (the outline of one contour at
// a distance; the steps and settings come from TContourOffset).
//
// Direct users build a list (AddLine, AddCurve, CloseContour per contour,
// then BuildContours and NumberSegments), call Prepare, then Normalize,
// Weld or OffsetContour per contour; they may set JoinStyle. None changes
// the list it is given; results are new lists, null
// for a null list or one without contours. A failed check inside a
// pipeline raises the assertion error ("Assertion failure" or one of the
// junction messages of curve_list.h); whatever the step had built is freed
// on the way out and the input stays as it was.
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/weld/contour_offset.h"
#include "curves/weld/curve_list.h"
#include "curves/weld/weld_random.h"

namespace zn::weld {

class TCurveWelder : public TContourOffset {
 public:
  // Seed: of the generator that picks the first segment of every traced
  // contour, so that a run repeats exactly.
  explicit TCurveWelder(uint32_t seed = kWeldSeed);

  void SetDefaults();
  // Null ignored. Builds the contours when the list has none, numbers the
  // segments and clears their marks (Tag 0, SplitParam 1, junctions 0).
  static void Prepare(TCurveList* list);
  // The list with its own crossings and coincident edges resolved: simple
  // contours, outlines positive and holes negative (even-odd nesting). With
  // Cleanup, contours of area below 1 and both loops of a duplicate pair
  // are dropped; without, a duplicate comes out reversed.
  std::unique_ptr<TCurveList> Normalize(const TCurveList* list);
  // Normalize of a list made afresh for it (see TCurveList::FreshCopyOf):
  // the same result, built from the list's own segments.
  std::unique_ptr<TCurveList> NormalizeFresh(std::unique_ptr<TCurveList> list);
  // NormalizeFresh for a caller that renews every segment of the result at
  // tolerance 1, in ring order, before anything else reads them (as
  // TGeoWelder::MoveContours does): a simple outline comes out of its own
  // segments in ring order, not renewed, which that renewal makes the same.
  std::unique_ptr<TCurveList> NormalizeFreshToRenew(std::unique_ptr<TCurveList> list);
  // NormalizeFreshToRenew and the move of the result into Dest
  // (TGeoWelder::MoveContours), for a list that is one ring never coming
  // near itself (TCurveList::LoneRingStart), which goes into Dest straight
  // from List; every line must have been set up from its ends (as
  // TGeoWelder::CurveToList sets them up). False, both lists left as they
  // were, for any other list.
  bool NormalizeLoneRingInto(TCurveList& dest, TCurveList& list);
  // NormalizeLoneRingInto of the list a curve's one ring of lines would be
  // read into (TGeoWelder::LoneContourLines), without that list: the
  // segments are made straight into Dest from the lines' ends. False, Dest
  // left as it was, where that list would not go straight into Dest.
  bool NormalizeLoneLinesInto(TCurveList& dest, const std::vector<TLineEnds>& lines) const {
    return TCurveList::MoveLoneLines(dest, lines, Cleanup);
  }
  // The contours welded with one another; the result's class-0 contours
  // bound the union. With Cleanup, coincident edges that run both ways are
  // cut out and deleted.
  std::unique_ptr<TCurveList> Weld(const TCurveList* list);
  // Weld of a list the caller is done with: the same result, built from the
  // list's own segments instead of copies of them.
  std::unique_ptr<TCurveList> WeldInPlace(std::unique_ptr<TCurveList> list);
  // WeldInPlace of a list made afresh for the weld (see
  // TCurveList::FreshCopyOf): the same result, mostly without renewing its
  // segments.
  std::unique_ptr<TCurveList> WeldFresh(std::unique_ptr<TCurveList> list);
  // WeldFresh of a list its maker knows to come back fresh, as
  // TGeoWelder::CurveToList tells: the list itself is welded, without a
  // pass over a large list's segments, long out of the cache, to prove it.
  std::unique_ptr<TCurveList> WeldKnownFresh(std::unique_ptr<TCurveList> list);
  // The loops of one contour, as a new list; null for a null contour or one
  // of fewer than two segments.
  std::unique_ptr<TCurveList> UntangleContour(const TCurveContour* contour);
  // Untangles the list (one ring) in place: its loops become the contours,
  // each classed by its nesting.
  void Untangle(TCurveList& list);
  // The outline of Contour at Distance (positive towards the normal
  // (T.Y, -T.X) of the direction of travel T) within Tolerance, as a new
  // list of the loops of the contour's own class: 0 for an open outline's
  // contour (OpenOutline) or one of positive area, -2 for a hole; loops
  // below kMinOffsetArea are dropped. Null when no offset can be built
  // (see BuildOffset); a raw ring of fewer than two pieces comes back as it
  // is. Implemented in curve_welder_offset.cpp.
  std::unique_ptr<TCurveList> OffsetContour(TCurveContour* contour, bool openOutline, float distance, float tolerance);

  bool Cleanup = false;
  // The weld takes the rings that meet no other ring past its junction
  // steps (TCurveList::QuietRings). Off, every ring goes through them: the
  // same result, slower; for comparing the two ways.
  bool SkipQuietRings = true;

 private:
  // Each segment's class becomes the running sum of the winding changes
  // along the ring from the list's first segment.
  static void AccumulateRingClasses(TCurveList& list);
  // The normalisation's and the weld's steps on their own copy of the
  // input; a simple outline's segments renewed with Renew (see
  // NormalizeFreshToRenew).
  std::unique_ptr<TCurveList> NormalizeWork(std::unique_ptr<TCurveList> work, bool renew = true);
  std::unique_ptr<TCurveList> NormalizeFreshWork(std::unique_ptr<TCurveList> list, bool renew);
  std::unique_ptr<TCurveList> WeldWork(std::unique_ptr<TCurveList> work);

  TLcgRandom random_;
};

}  // namespace zn::weld
