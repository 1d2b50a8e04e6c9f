#pragma once
// Small records of the junction finding, classification and tracing steps
// of the curve welder. Junction points themselves are TJunctionPt records of
// the junction snapper: X, Y the junction's whole-number position, Index the
// crossing pair's index, Group the junction id.
#include <cmath>
#include <cstdint>
#include <vector>

#include "curves/weld/q_segment.h"
#include "geometry/junction_snapper.h"

namespace zn::weld {

// One end of a crossing: Segment crosses at Param; Intersection is the index
// of the crossing record it came from.
struct TCrossingPt {
  TQSegment* Segment = nullptr;
  float Param = 0;
  int32_t Intersection = 0;
  TPoint2D Point;
};

// The two pieces that end at one crossing (SegA the earlier made) and the
// junction id they were linked at, -1 until then. Both pieces are null once
// the pair was cleared during linking.
struct TCrossingPair {
  TQSegment* SegA = nullptr;
  TQSegment* SegB = nullptr;
  int32_t Junction = -1;
};

// A segment running between two junctions: Low and High the smaller and the
// larger id; Backward when it runs from High to Low; Order the segment's
// Index.
struct TJunctionSeg {
  int32_t Low = 0;
  int32_t High = 0;
  TQSegment* Segment = nullptr;
  bool Backward = false;
  int32_t Order = 0;
};

// A candidate leaving a junction and its turn from the arriving piece.
struct TSortedSeg {
  TQSegment* Segment = nullptr;
  float Angle = 0;
};

// Turns closer than this (5 degrees) count as one turn.
inline constexpr float kSameTurn = 0.0872665f;

// X comes before Y among the candidates at a junction: the smaller turn
// first, and of nearly equal turns the piece lying right.
inline bool SortedSegPrecedes(const TSortedSeg& x, const TSortedSeg& y) {
  if (std::fabs(x.Angle - y.Angle) < kSameTurn) return TQSegment::RightOf(x.Segment, y.Segment) == x.Segment;
  return x.Angle < y.Angle;
}

// A contour's segment that starts at a junction, keyed by the junction id;
// Position is its index in the contour's JunctionSegs.
struct TSortedSkipEntry {
  int32_t Junction = 0;
  int32_t Position = 0;
  TQSegment* Segment = nullptr;
};

using TCrossingPairList = std::vector<TCrossingPair>;
using TJunctionPtList = std::vector<TJunctionPt>;

}  // namespace zn::weld
