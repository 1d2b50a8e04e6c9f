#pragma once
// TToolPathBuilder turns the closed outlines of a cut job into the paths of
// an engraving tool: inward offsets of the outline (a flange, the border of
// a hatch), a hatch of parallel lines (single lines or one zig-zag line per
// run) or a contour fill of repeated inward offsets; it orders the paths
// for cutting and appends them to a cut job.
//
// All lists hold the welder's segments in its integer work square: a
// document point p lies at (p - WorkBox origin) x Scale. The job is not
// owned; every list result is the builder's. Every step accepts a missing
// input by doing nothing, an empty result is null, and a welder failure
// inside a step leaves the result of that step absent (nothing is thrown).
// Distances and spacings are in document units; negative ones go inward.
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/weld/curve_list.h"
#include "geometry/affine_matrix.h"
#include "output/cutting/cut_contour.h"
#include "output/render/scan_span.h"

namespace zn {

// Hatch directions: the way the hatch lines run.
enum : int32_t {
  kHatchHorizontal = 0,
  kHatchDiagonal45 = 1,
  kHatchVertical = 2,
  kHatchDiagonal135 = 3,
};

class TToolPathBuilder {
 public:
  // A chain of spans, one per hatch row, cut as one boustrophedon run.
  using TSpanChain = std::vector<TScanSpan>;

  // Work-box tolerance factor of the offsets: 0.025 document units.
  static constexpr double kOffsetTolerance = 0.025;
  // The smallest hatch pitch; finer ones are raised to it.
  static constexpr float kMinHatchSpacing = 0.025f;
  // The contour fill stops after this many rings.
  static constexpr int32_t kMaxContourRings = 16000;

  TToolPathBuilder() { Clear(); }
  TToolPathBuilder(const TToolPathBuilder&) = delete;
  TToolPathBuilder& operator=(const TToolPathBuilder&) = delete;

  void Clear();
  // Clear, then keep Job (not owned) and take its bounds.
  void SetJob(const TCutJob* job);
  // Source, WorkBox, Scale and the bounds from the job's closed paths.
  void BuildSource();
  // Resolves the source's crossings and overlaps (outlines positive, holes
  // negative); the source stays as it was when the welder fails.
  void NormalizeSource();

  void BuildFlange(float distance);
  void BuildHatchBoundary(float distance);
  void BuildContourFill(const weld::TCurveList* list, float distance);
  void BuildHatchFill(const weld::TCurveList* list, bool zigzag, float spacing, int32_t direction);
  void ClearFlange() { Flange.reset(); }
  void ClearFill() { Fill.reset(); }
  void ClearHatchBoundary() { HatchBoundary.reset(); }

  // The contours of List in cutting order, each one path of Job.
  void AddContoursToJob(TCutJob* job, const weld::TCurveList* list) const;
  // Every segment of List in cutting order, each a path of two points.
  void AddSegmentsToJob(TCutJob* job, const weld::TCurveList* list) const;

  // ---- Steps, public for the tests ----

  // The contours of List (work-box units) offset one by one by Distance
  // within Tolerance and welded; null when nothing remains.
  static std::unique_ptr<weld::TCurveList> OffsetList(weld::TCurveList* list, float tolerance, float distance);
  // HatchSpacing and HatchMatrix for hatching Rect (work-box units).
  void SetupHatch(const TRect2D& rect, int32_t direction, float spacing);
  // The spans of every hatch row that has some, in row order; false when
  // the scan fails.
  bool ScanRows(const weld::TCurveList& list, std::vector<TSpanList>& rows) const;
  static std::vector<TSpanChain> ChainSpans(std::vector<TSpanList> rows);
  std::unique_ptr<weld::TCurveList> SpansToPaths(const std::vector<TSpanChain>& chains, bool zigzag) const;
  // Sites in cutting order (the work-box origin first, id -1), each the
  // index of a contour of List; reversed sites travel the contour backwards.
  static std::vector<std::pair<int32_t, bool>> OrderSites(const weld::TCurveList& list);

  const TCutJob* Job = nullptr;
  std::unique_ptr<weld::TCurveList> Flange;
  std::unique_ptr<weld::TCurveList> Fill;
  std::unique_ptr<weld::TCurveList> Source;
  std::unique_ptr<weld::TCurveList> HatchBoundary;
  // Work-box units per document unit.
  double Scale = 1.0;
  TRect2D SourceBounds;
  TRect2D WorkBox;
  TRect2D MappedBounds;
  TAffineMatrix HatchMatrix;
  float HatchSpacing = 1.0f;

 private:
  std::unique_ptr<weld::TCurveList> Offset(float distance) const;
  // A copy of Seg's points back in document units.
  std::unique_ptr<weld::TQSegment> Unmapped(const weld::TQSegment& seg) const;
};

// The segments of one cut path: quadratic pieces around control points,
// lines between points on the path (tolerance 2^-24, document units).
void AddCutPathSegments(weld::TCurveList& list, const TCutContour& path);

}  // namespace zn
