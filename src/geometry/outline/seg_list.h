#pragma once
// TSegList: the working chain of an outline offset. It owns the offset
// pieces, join pieces and bridging lines of one offset run, links them into
// a chain through Next and Prev, and holds the corner operations that repair
// the chain: joint classification, join construction, trimming at a
// crossing, gap closing and merging a short line into a neighbouring conic.
//
// Coordinates are units of the 2^24 grid of TQRSegment::SnapToGrid, so every
// tolerance here is in grid units and every segment made here is set up
// with tolerance 1.
//
// Bookkeeping on the segments while an offset runs: Marker 0 offset piece,
// 1 join piece, -1 bridging line or a piece absorbed into a neighbour;
// StartRef and EndRef the joint kind at each end (kJoint...).
#include <cstdint>

#include "geometry/segment/qr_segment.h"

namespace zn {

// Joint kinds between a segment and its successor.
inline constexpr int32_t kJointStraight = 0;    // ends meet at their midpoint
inline constexpr int32_t kJointSmallGap = 1;    // outer side, tangents extended (CloseGap)
inline constexpr int32_t kJointBuildJoin = 2;   // outer side, join pieces built (BuildJoin)
inline constexpr int32_t kJointOverlap = 3;     // inner side, trimmed at the crossing
inline constexpr int32_t kJointChainStart = 5;  // start of an open chain
inline constexpr int32_t kJointChainEnd = 6;    // end of an open chain

// Join constructions of BuildJoin (any other value builds a miter join).
inline constexpr uint8_t kJoinMiter = 1;
inline constexpr uint8_t kJoinFacet = 2;
inline constexpr uint8_t kJoinRound = 3;
inline constexpr uint8_t kJoinClippedMiter = 4;
inline constexpr uint8_t kJoinRounded = 5;

class TSegList {
 public:
  TSegList() = default;
  TSegList(const TSegList&) = delete;
  TSegList& operator=(const TSegList&) = delete;

  // Links S after Last (or makes it First), takes it into Items and makes it
  // Last. S must not be tiny (assertion).
  void Append(TQRSegmentPtr s);
  // Links Last back to First; afterwards no chain is being built.
  void CloseChain();
  // Unlinks and frees every tiny segment.
  void Purge();
  // Takes a segment that is linked into the chain elsewhere (a bridging
  // line) into Items.
  void Adopt(TQRSegmentPtr s) { Items.push_back(std::move(s)); }

  // The kind (kJointStraight .. kJointOverlap) of a corner turning by Turn
  // (radians, signed as VecAngleBetween) when offsetting by Dist.
  static int32_t ClassifyJoint(float turn, float dist, float tol, float minAngle);
  // The join pieces (tolerance 1) that fill the outer gap at Corner between
  // P1 (end of the incoming offset, direction T1) and P2 (start of the
  // outgoing one, direction T2), built by Kind (kJoin...); Tol is the merge
  // distance of the miter builders.
  static TQRSegmentList BuildJoin(const TPoint2D& corner, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& t1,
                                  const TPoint2D& t2, float turn, float dist, float tol, float limit, float roundLimit,
                                  uint8_t kind);
  // Cuts S after and N before their first crossing along S, both ends moved
  // to the crossing; a piece that becomes tiny is marked -1 and its
  // neighbour takes over its far end. False when they do not cross.
  static bool TrimAtCrossing(TQRSegment& s, TQRSegment& n);
  // Extends S and N along their tangents to where the tangents meet (or
  // moves a bridging line's end onto its neighbour); an extended conic
  // stays within Tol of its old course or moves its end only.
  static void CloseGap(TQRSegment& s, TQRSegment& n, float tol);
  // Where CloseGap lets two pieces meet: S's end tangent runs from Base
  // through End, N's start tangent from Start towards Target.
  static TPoint2D GapMeetingPoint(const TPoint2D& base, const TPoint2D& end, const TPoint2D& start,
                                  const TPoint2D& target);
  // Replaces the conic S and the line L after it by one conic within Tol of
  // S. True when L is no longer needed; False when L is not a line or no
  // single conic fits (then S may end earlier and L be a conic that covers
  // the rest of S and L).
  static bool MergeLineAfter(TQRSegment& s, TQRSegment& l, float tol);
  // The mirror: the line L before the conic N.
  static bool MergeLineBefore(TQRSegment& l, TQRSegment& n, float tol);

  // Owned segments in the order they were added.
  TQRSegmentList Items;
  // Ends of the chain being built; null once it is closed.
  TQRSegment* First = nullptr;
  TQRSegment* Last = nullptr;
};

}  // namespace zn
