#pragma once
// TCurveWelder: the engine of the curve welder. It runs the pipelines on
// segment lists in the work square: the normalisation (crossings and
// overlaps of a list resolved into simple contours, outlines positive and
// holes negative), the weld (the union of all contours: its class-0
// contours are the outline) and the untangling (the loops of one
// self-crossing ring).
//
// Direct users build a list (AddLine, AddCurve, CloseContour per contour,
// then BuildContours and NumberSegments), call Prepare, then Normalize or
// Weld. Neither changes the list it is given; results are new lists, null
// for a null list or one without contours. A failed check inside a
// pipeline raises the assertion error ("Assertion failure" or one of the
// junction messages of curve_list.h); whatever the step had built is freed
// on the way out and the input stays as it was.
#include <cstdint>
#include <memory>

#include "curves/weld/curve_list.h"
#include "curves/weld/weld_random.h"

namespace zn::weld {

class TCurveWelder {
 public:
  // Offset defaults (read by the contour offset only).
  static constexpr float kDefaultJoinAngle = 0.4363323f;  // 25 degrees
  static constexpr float kDefaultMiterLimit = 2.0f;
  static constexpr float kDefaultCornerLimit = 3.0f;
  static constexpr float kDefaultAbsorbRatio = 0.5f;
  static constexpr uint8_t kDefaultJoinStyle = 1;

  // Seed: of the generator that picks the first segment of every traced
  // contour, so that a run repeats exactly.
  explicit TCurveWelder(uint32_t seed = TWeldRandom::kDefaultSeed);

  void SetDefaults();
  // Null ignored. Builds the contours when the list has none, numbers the
  // segments and clears their marks (Tag 0, SplitParam 1, junctions 0).
  static void Prepare(TCurveList* list);
  // The list with its own crossings and coincident edges resolved: simple
  // contours, outlines positive and holes negative (even-odd nesting). With
  // Cleanup, contours of area below 1 and both loops of a duplicate pair
  // are dropped; without, a duplicate comes out reversed.
  std::unique_ptr<TCurveList> Normalize(const TCurveList* list);
  // The contours welded with one another; the result's class-0 contours
  // bound the union. With Cleanup, coincident edges that run both ways are
  // cut out and deleted.
  std::unique_ptr<TCurveList> Weld(const TCurveList* list);
  // The loops of one contour, as a new list; null for a null contour or one
  // of fewer than two segments.
  std::unique_ptr<TCurveList> UntangleContour(const TCurveContour* contour);
  // Untangles the list (one ring) in place: its loops become the contours,
  // each classed by its nesting.
  void Untangle(TCurveList& list);

  bool Cleanup = false;
  float JoinAngle = kDefaultJoinAngle;
  float MiterLimit = kDefaultMiterLimit;
  float CornerLimit = kDefaultCornerLimit;
  float AbsorbRatio = kDefaultAbsorbRatio;
  uint8_t JoinStyle = kDefaultJoinStyle;

 private:
  // Each segment's class becomes the running sum of the winding changes
  // along the ring from the list's first segment.
  static void AccumulateRingClasses(TCurveList& list);

  TWeldRandom random_;
};

}  // namespace zn::weld
