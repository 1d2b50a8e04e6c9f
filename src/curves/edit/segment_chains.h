#pragma once
// Segment-chain helpers of the curve chopper: ownership, reversing with the
// curve tags, finding curve positions and cutting a range out of a chain.
#include <memory>
#include <vector>

#include "geometry/segment/qr_segment.h"

namespace zn {

// Owns a whole segment chain through one of its segments.
struct TSegmentChainFree {
  void operator()(TQRSegment* seg) const { TQRSegment::FreeChain(seg); }
};
using TSegmentChainPtr = std::unique_ptr<TQRSegment, TSegmentChainFree>;

// Sub-segments of range edits are made with this tolerance; pieces smaller
// in both extents count as tiny.
inline constexpr float kSubSegmentTol = 1e-6f;

// Links the segments in order into an open chain; the first, null for none.
TQRSegment* LinkSegments(const std::vector<TQRSegment*>& segs);
// Links open chain B behind the last segment of open chain A; the first of
// the result (either may be null).
TQRSegment* JoinChains(TQRSegment* a, TQRSegment* b);
// Every segment of the chain runs the other way, the links with it, and the
// start and end tags are exchanged.
void ReverseTaggedChain(TQRSegment* chain);

// Moves the segment's start (AtStart) or end onto Pt; a line keeps its
// other end, a conic its other end, control point and weight.
void MoveSegmentEnd(TQRSegment& seg, bool atStart, const TPoint2D& pt);
// Trims an open chain of tagged segments at curve position P, freeing what
// goes: KeepAfterPosition drops whole segments from the first on while
// P - PosTag >= 1 and cuts the first one with 0 < P - PosTag < 1 to its part
// after P; KeepBeforePosition drops them from the last on while
// P - PosTag <= 0 and cuts the first one with 0 < P - PosTag < 1 to its part
// before P. A segment of the remaining chain, null when nothing remains.
TQRSegment* KeepAfterPosition(TQRSegment* chain, float p);
TQRSegment* KeepBeforePosition(TQRSegment* chain, float p);

// A place on a segment chain: the segment and the parameter on it.
struct TChainPosition {
  TQRSegment* Seg = nullptr;
  float T = 0;
};
// Finds two curve positions on a chain tagged by the editable curve: a
// position P lies on a segment with PosTag t when 0 <= P - t <= 1, at
// parameter P - t. Walking from the chain's first segment each match
// replaces the earlier one, until both positions have one. False when
// either has none.
bool FindChainPositions(TQRSegment* chain, float fromPos, float toPos, TChainPosition& from, TChainPosition& to);
// True when walking forward from S reaches E (S itself included).
bool ChainReaches(TQRSegment* s, TQRSegment* e);

// Removes the part of the chain running forward from From to To and puts
// the open chain Connector (may be null) between the pieces kept before
// and after it. From after To on one segment keeps only the piece between
// them, closed by the connector. The removed segments are freed. Answers a
// segment of the result (the chain's old first one when it survives, else
// the piece kept after To), or null, with nothing changed, when To cannot
// be reached forward from From.
TQRSegment* SpliceRange(TQRSegment* chain, const TChainPosition& from, const TChainPosition& to,
                        TQRSegment* connector);

}  // namespace zn
