#pragma once
// TContourOffset: the outline of one closed contour at a signed distance,
// up to the point where the untangling takes over.
//
// Every segment is replaced by pieces running parallel to it (a straight
// bridge stands in where a curve's offset folds over a cusp), every corner
// is closed by the kind of its turn: smooth and slightly outward corners by
// making the neighbours meet, sharp outward corners by a join shape of
// JoinStyle, inward corners by trimming the neighbours at their crossing.
// The repairs leave one ring whose pieces meet exactly; the loops it makes
// where it folds over itself are for the untangling to resolve, after which
// only the loops of the contour's own level are kept (OffsetLevel). The
// engine, TCurveWelder, runs the whole sequence (OffsetContour).
//
// While offsetting, a piece's StartJunction and EndJunction hold the join
// codes of its corners (kJoinSmooth .. kJoinInward) and its Tag says what it
// is (kOffsetSourcePiece, kOffsetJoinPiece, kOffsetBridge). All values are
// in work-square units; a positive distance offsets towards the normal
// (T.Y, -T.X) of the direction of travel T, outwards for a contour of
// positive area.
#include <cstdint>
#include <memory>

#include "curves/weld/curve_list.h"

namespace zn::weld {

// Loops of the untangled offset smaller than this (square work units) are
// dropped.
inline constexpr float kMinOffsetArea = 100.0f;

class TContourOffset {
 public:
  static constexpr float kDefaultJoinAngle = 0.4363323f;  // 25 degrees
  static constexpr float kDefaultMiterLimit = 2.0f;
  static constexpr float kDefaultCornerLimit = 3.0f;
  static constexpr float kDefaultAbsorbRatio = 0.5f;
  static constexpr uint8_t kDefaultJoinStyle = 1;

  // Smallest turn of an outer corner that gets a join shape.
  float JoinAngle = kDefaultJoinAngle;
  // First and second extension factors of the join shapes.
  float MiterLimit = kDefaultMiterLimit;
  float CornerLimit = kDefaultCornerLimit;
  // Largest length ratio of a short join line to a curved neighbour that
  // takes it in.
  float AbsorbRatio = kDefaultAbsorbRatio;
  // Corner style: 2 three lines, 3 round, 4 miter cut at MiterLimit, 5
  // straight legs with a rounded tip, any other a miter that gets a rounded
  // tip where it would reach too far.
  uint8_t JoinStyle = kDefaultJoinStyle;

  // The raw offset ring of Contour, pieces in ring order with their join
  // codes and join pieces after the source pieces of their corner. Null for
  // a null contour, one with fewer than two non-degenerate segments, or
  // |Distance| below Tolerance. Degenerate offset and join pieces are left
  // out. Raises the assertion error for a contour segment whose Tag is not 0.
  std::unique_ptr<TCurveList> BuildOffset(TCurveContour* contour, float distance, float tolerance) const;
  // Makes every piece meet its successor (JoinPieces). Bridges made on the
  // way are appended to the list; collapsed pieces stay in it, unlinked and
  // degenerate, for CleanOffset.
  void JoinOffsetPieces(TCurveList& list, float tolerance) const;
  // Joins P's end to the start of its successor N by their join codes.
  void JoinPieces(TCurveList& list, TQSegment* p, TQSegment* n, float tolerance) const;
  // Resets the marks (bridges stay -1), deletes the degenerate pieces,
  // merges runs of bridges and trims away bridges whose neighbours cross,
  // then moves every end that still misses its successor's start to their
  // midpoint until no piece collapses.
  static void CleanOffset(TCurveList& list);
  // BuildOffset, then (with two or more pieces) the joins and repairs, the
  // pieces numbered: a ring ready for the untangling. Raises the assertion
  // error when the repaired ring is broken.
  std::unique_ptr<TCurveList> BuildOffsetRing(TCurveContour* contour, float distance, float tolerance) const;
  // The class of the untangled loops to keep: 0 for an open outline's
  // contour or one of positive area, -2 for a hole.
  static int32_t OffsetLevel(TCurveContour& contour, bool openOutline);
};

}  // namespace zn::weld
