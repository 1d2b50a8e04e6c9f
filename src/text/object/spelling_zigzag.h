#pragma once
// The red zigzag under misspelled words, in view pixels: the underline
// segments of neighbouring misspelled characters joined into runs, and the
// points of the zigzag drawn along each run.
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

struct TUnderlineRun {
  TPoint2D Start;
  TPoint2D End;
};

// Joins consecutive segments that continue one another: a segment extends
// the pending run when it starts where the run ends and the run's start
// lies on its line (both within a squared distance of 0.5); otherwise the
// run is finished and the segment starts the next one.
std::vector<TUnderlineRun> JoinUnderlineRuns(const std::vector<TUnderlineRun>& segments);

// The zigzag along Run: steps of 2 pixels, every other point 2 pixels to
// one side of the run, the last step shortened to end with the run. Empty
// for a run shorter than 1 pixel.
std::vector<TPoint2D> ZigzagPoints(const TUnderlineRun& run);

}  // namespace zn
