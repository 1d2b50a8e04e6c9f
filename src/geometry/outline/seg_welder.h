#pragma once
// TSegWelder: offsets a chain of segments by a signed distance and repairs
// the corners, giving the parallel curve that pen outlines are made of.
//
// The segments are in the 2^24 grid of TQRSegment::SnapToGrid (the caller
// maps them in and back), so Dist and Tol are grid units. Positive Dist
// moves to the side of (P'.Y, -P'.X). The input list is never changed;
// every list returned is new, its segments unlinked unless said otherwise.
#include <cstdint>

#include "geometry/outline/seg_list.h"

namespace zn {

class TSegWelder {
 public:
  // 25 degrees.
  static constexpr float kDefaultMinJoinAngle = 0.43633232f;
  static constexpr float kDefaultLimit = 2.0f;
  static constexpr float kDefaultRoundLimit = 3.0f;
  static constexpr uint8_t kDefaultJoinKind = kJoinMiter;

  TSegWelder() { Reset(); }

  // The defaults above.
  void Reset();

  // The offset chain: offset pieces of every segment, join pieces at the
  // outer corners, overlaps trimmed at the inner ones, then cleaned up.
  // Segments that are single points are passed over (the corner is measured
  // between their neighbours). Clones of the segments when |Dist| < Tol;
  // empty for a list without a segment of some length.
  TQRSegmentList Offset(const TQRSegmentList& list, bool closed, float dist, float tol) const;
  // The quicker offset of sketched input: the same pieces and joins (small
  // outer gaps get clipped miters, inner corners a straight line between
  // the pieces) with only their ends matched up; single points passed over
  // as by Offset. Empty for a list without a segment of some length and
  // when |Dist| < Tol.
  TQRSegmentList OffsetAlt(const TQRSegmentList& list, bool closed, float dist, float tol) const;
  // Reversed copies of the segments, last first, chained through Next and
  // Prev in the new order with open ends.
  static TQRSegmentList Reverse(const TQRSegmentList& list);
  // The same reversal done on the segments of a list that is handed over.
  static TQRSegmentList Reverse(TQRSegmentList&& list);

  // Repairs every joint of the working chain by the joint kinds stored in
  // StartRef and EndRef.
  void ResolveJoints(TSegList& l, float tol) const;
  // Removes bridging lines that trimming can replace, then closes the
  // remaining gaps at their midpoints, dropping pieces that become tiny.
  static void Cleanup(TSegList& l);

  // Corners turning less than this get no join pieces.
  float MinJoinAngle;
  // Miter limit of the join builders.
  float Limit;
  // Round limit of the miter join.
  float RoundLimit;
  // Join construction at outer corners (kJoin...).
  uint8_t JoinKind;
};

}  // namespace zn
