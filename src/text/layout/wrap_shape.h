#pragma once
// TWrapShape: the outlines box text flows around, cut into runs whose y never
// changes direction, answering one question per text line: which horizontal
// spans of a band between a left and a right edge are free of the shape?
//
// Building: BeginBuild, then per contour AddPoint for every point and
// CloseContour, then EndBuild. Runs are sorted by their top and the bounds
// updated at the end of every build step that changes the list. A run's sign
// is its direction (y grows downwards): positive runs downwards, negative
// upwards.
//
// Queries use a winding scan over the runs that meet the band: a downward
// run reports the largest x its edges reach inside the band and an upward run
// the smallest, so a shape occupies a band over the widest extent its
// outline reaches anywhere inside it. Spans are left to right, limited to
// Left..Right, and never of zero width. Queries only read the shape, so any
// thread may ask while nobody builds.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/vector2d.h"

namespace zn {

struct TWrapPt {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TWrapPt&, const TWrapPt&) = default;
};

// A run of outline points that is monotone in y.
class TWrapSegment {
 public:
  std::vector<TWrapPt> Points;
  TRect2D Bounds{};
  // Last y minus first y; 0 while the run is flat.
  float Extent = 0;

  // Appends P; the extent follows the first and last point.
  void AddPoint(const TWrapPt& p);
  void UpdateBounds();
  // +1 downwards, -1 upwards, 0 flat.
  int32_t Direction() const;
  // The x at which this run bounds the band Top..Bottom: the largest x of a
  // downward run's edges clipped to the band, the smallest of an upward
  // run's; 0 for a flat run or one with fewer than two points. A run none of
  // whose edges meets the band gives -2^31 (downward) or 2^31 (upward).
  float XInBand(float bottom, float top) const;
};

// A crossing of a band by one run.
struct TWrapX {
  float X = 0;
  int32_t Direction = 0;
};

struct TWrapSpan {
  float Left = 0;
  float Right = 0;
  friend bool operator==(const TWrapSpan&, const TWrapSpan&) = default;
};

// The free spans of one band, left to right, and the band rectangle.
class TWrapSpanList {
 public:
  TWrapSpanList(std::vector<TWrapSpan> spans, const TRect2D& band) : Spans(std::move(spans)), Band(band) {}
  // One span from Left to Right.
  TWrapSpanList(float left, float right, const TRect2D& band) : Spans{{left, right}}, Band(band) {}

  std::vector<TWrapSpan> Spans;
  TRect2D Band{};
};

class TWrapShape : public TRefObj {
 public:
  // ---- Building ----

  // Nested builds are counted; the outermost one starts a fresh contour
  // state (the runs already built stay).
  void BeginBuild();
  // Adds the next point of the current contour; a turn in y completes the
  // run in progress and starts a new one at its last point.
  void AddPoint(const TWrapPt& p);
  void AddPoint(float x, float y) { AddPoint(TWrapPt{x, y}); }
  // Completes the run in progress and joins the contour's first and last runs
  // when they run the same way (the contour started inside a run). A contour
  // that never turned is dropped.
  void CloseContour();
  // Ends one build level; the outermost closes the contour when Close is set
  // (else drops the run in progress), sorts and updates the bounds.
  void EndBuild(bool close);
  // A two-point run from P1 to P2.
  void AddLine(const TWrapPt& p1, const TWrapPt& p2);
  // Moves the runs of List into the shape (List is left empty) and widens
  // the bounds; the caller sorts when it is done adding.
  void AddSegments(std::vector<TWrapSegment>& list);
  // Keeps only the runs whose direction is Sign (+1 downward, -1 upward).
  void KeepDirection(int32_t sign);
  // By top, stable.
  void Sort();
  void UpdateBounds();

  // ---- Queries (band from Top down to Bottom) ----

  // The runs that meet the band, walking the sorted list from Start; Start
  // becomes the index of the first one found (unchanged when none).
  std::vector<const TWrapSegment*> SegmentsInBand(int32_t& start, float bottom, float top) const;
  std::vector<TWrapSpan> GetFreeSpans(float right, float left, float bandBottom, float bandTop) const;
  TWrapSpanList GetSpans(float right, float left, float bandBottom, float bandTop) const;

  const std::vector<TWrapSegment>& Segments() const { return segments_; }
  std::vector<TWrapSegment>& Segments() { return segments_; }
  const TRect2D& Bounds() const { return bounds_; }

 private:
  // Gives the run in progress its bounds and appends it to the contour's
  // completed runs.
  void CompleteCurrent();
  // Moves the contour's completed runs into the shape.
  void FlushContour();
  void ClearBuildState();

  std::vector<TWrapSegment> segments_;
  TRect2D bounds_{};
  // Build state: the current contour's completed runs (kept apart until the
  // contour is closed, so that sorting or adding lines meanwhile cannot
  // mix them up), the run in progress and the nesting depth.
  std::vector<TWrapSegment> contour_;
  TWrapSegment current_;
  bool hasCurrent_ = false;
  int32_t depth_ = 0;
};

}  // namespace zn
