#pragma once
// TBaseContour: one contour of an editable curve, the run First..Last of the
// curve's node records. Its pieces follow from the records (see
// base_curve.h): node i's corner piece, the conic from its slider-1 point
// over the node to its slider-2 point, and the straight piece from there to
// the next node's slider-1 point. Neighbours wrap around in a closed
// contour and end at the ends of an open one.
//
// Measurements (bounds, areas, lengths, centroid) are computed when first
// asked for after a change, under the curve's cache lock, so painter threads
// may read a curve together while nobody changes it. Unless a name says
// Local, results are in world coordinates (the curve's Matrix applied).
#include <cstdint>
#include <memory>
#include <optional>

#include "curves/control_pt.h"
#include "curves/curve_node.h"
#include "geometry/affine_matrix.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/segment/qr_segment.h"

namespace zn {

class TBaseCurve;
class TControlPtChange;

// One piece of a contour, its points mapped as asked. A straight piece, or a
// corner piece without an arc, is a line from P0 to P2.
struct TCurvePiece {
  // 2i for node i's corner piece, 2i + 1 for the straight piece after it.
  int32_t PosIndex = -1;
  bool IsLine = true;
  TPoint2D P0, P1, P2;
  float W = 0;

  bool IsCorner() const { return PosIndex % 2 == 0; }
  TPoint2D PointAt(float t) const;
  // The derivative vector (P2 - P0 along a line).
  TPoint2D DerivAt(float t) const;
  // (P' x P'') / |P'|^3; 0 for a line and where P' vanishes.
  double CurvatureAt(float t) const;
};

class TBaseContour {
 public:
  TBaseContour(TBaseCurve* curve, int32_t first, int32_t last);

  // ---- Structure ----

  int32_t GetNodeCount() const { return Last - First + 1; }
  // Clears the measurements and re-reads IsOpen from the first record.
  void ResetGeometry();
  // The neighbour within the contour, -1 past an end of an open contour.
  int32_t NextIndex(int32_t i) const;
  int32_t PrevIndex(int32_t i) const;
  bool HasNodeWithFlags(uint32_t mask) const;
  void SetNodeFlags(uint32_t mask, bool value);
  // First and Last grow by Delta.
  void ShiftIndexes(int32_t delta);
  // Selection by the world points in R (edges inclusive): Mode 0 deselects
  // every node, 1 selects those inside and deselects the others, 2 selects
  // those inside, 3 toggles those inside.
  void SelectInRect(const TRect2D& r, int32_t mode);

  // ---- Measurements ----

  TRect2D GetBounds() const;
  TRect2D GetControlBounds() const;
  TRect2D GetLocalBounds() const;
  TRect2D GetLocalControlBounds() const;
  // Signed, by orientation.
  float GetArea() const;
  float GetLocalArea() const;
  float GetLength() const;
  float GetLocalLength() const;
  // The length-weighted centre of the control polygon's edges, world.
  TPoint2D GetCentroid() const;

  // ---- Pieces (local, or mapped through M when given) ----

  // Start and end of node i's corner arc, its weight and its control point
  // (the node). All at the node, weight 0, for a sharp node; the weight is 0
  // when a neighbour or a slider on either side is missing. False for an
  // index outside the contour.
  bool GetNodeHandles(int32_t i, TPoint2D& start, float& weight, TPoint2D& end, TPoint2D& control) const;
  // False when the piece does not exist.
  bool GetCornerPiece(int32_t i, const TAffineMatrix* m, TCurvePiece& piece) const;
  bool GetStraightPiece(int32_t i, const TAffineMatrix* m, TCurvePiece& piece) const;
  // Calls Fn(const TCurvePiece&) for the pieces in order.
  template <class Fn>
  void ForEachPiece(const TAffineMatrix* m, Fn&& fn) const;
  // The piece of a position index (2i or 2i + 1).
  bool GetPieceAt(int32_t posIndex, const TAffineMatrix* m, TCurvePiece& piece) const;

  // Splines with Tag set to the position index; nullopt when the piece does
  // not exist. World maps the points through the curve's Matrix.
  std::optional<TQRSpline> GetCornerSpline(int32_t i, bool world) const;
  std::optional<TQRSpline> GetStraightSpline(int32_t i, bool world) const;
  TQRSplineList GetSplineList(bool world) const;
  // The pieces as segments (tolerance 0) tagged with PosTag, StartTag and
  // EndTag; null when the piece does not exist.
  TQRSegmentPtr GetCornerSegment(int32_t i, bool world) const;
  TQRSegmentPtr GetStraightSegment(int32_t i, bool world) const;
  // All segments linked in order, a ring for a closed contour; the first,
  // or null when there is none. The caller frees them (FreeChain).
  TQRSegment* GetSegmentChain(bool world) const;

  // ---- Hit tests (world) ----

  // The derivative at a curve position; the piece must exist (asserted).
  TPoint2D GetTangentAt(bool world, float position) const;
  // The position index of the first piece within Tol of Pt, -1 when none or
  // when Pt lies outside the bounds grown by Tol.
  int32_t FindPieceAt(const TPoint2D& pt, float tol) const;
  // 0 outside the bounds grown by Max(Tolerance * Scale, Scale), 3 on a
  // piece (Tolerance > 0), 1 when the curve is not Closed, else 2 inside
  // and 1 outside by a ray towards the nearest side of the bounds.
  int32_t HitTest(const TPoint2D& pt, float tolerance, float scale) const;
  // The ray test alone: Pt lies inside by the crossings of the pieces (an
  // open contour counts the line that closes its fill).
  bool ContainsPoint(const TPoint2D& pt, float scale) const;

  // ---- Change building ----

  // Every record of the contour that no chain node names (by an Index, not
  // marked delete) as a copy marked delete, in index order, spliced in
  // front of Chain; Chain, or that run when Chain is nil.
  TCurveNode* AddUnlistedAsDeleted(TCurveNode* chain);

  // ---- Node chains and node changes (edit/contour_chains.cpp,
  // edit/contour_node_changes.cpp, edit/contour_cut.cpp) ----

  // Copies of the contour's records (Index set) linked in order, a ring for
  // a closed contour; the copy of the first record.
  TCurveNode* GetNodeChain() const;
  // A copy of record I linked between copies of its neighbours (those that
  // exist; one shared copy, making a ring, when both are the same record).
  // The copy of record I; null for an index outside the contour.
  TCurveNode* GetNodeWithNeighbours(int32_t i) const;
  // Adds a copy of the previous node of the open chain's first node
  // (Side <= 0) and of the next node of its last node (Side >= 0); with
  // CloseRing a neighbour that is already the chain's other end closes the
  // ring instead. Chain is any node of it and becomes its first node. The
  // chain must be open (asserted).
  void ExtendChain(TCurveNode*& chain, int32_t side, bool closeRing) const;
  // The node of hit code HitCode with two neighbours on each side, ring
  // aware; the node's copy, null for a negative code or a node outside the
  // contour.
  TCurveNode* ChainAroundNode(int32_t hitCode) const;
  // Node changes of record I (of Position), each a TControlPtChange for
  // this contour, null when the edit changes nothing.
  // Null for a contour of two nodes or fewer, which DeleteContour removes.
  std::unique_ptr<TControlPtChange> DeleteNodeChange(int32_t i) const;
  std::unique_ptr<TControlPtChange> MergeWithNextChange(int32_t i) const;
  std::unique_ptr<TControlPtChange> RoundNodeChange(int32_t i) const;
  // Null for Mode 0.
  std::unique_ptr<TControlPtChange> SplitSliderChange(int32_t i, int32_t mode) const;
  // A node at Position (its fraction inside 0.001..0.999): on a straight
  // piece a sharp node, on a corner piece its split (Keep: the halves meet
  // at a sharp node).
  std::unique_ptr<TControlPtChange> InsertNodeChange(bool keep, float position) const;
  // Opens a closed contour at Position into one open contour that starts
  // and ends there, or splits an open one in two; null when the position is
  // an end of an open contour already.
  std::unique_ptr<TControlPtChange> CutAt(float position) const;
  // The world point of the last node and the world vector from the node
  // before it; False for a contour of one node.
  bool GetEndDirection(TPoint2D& pt, TPoint2D& dir) const;

  TBaseCurve* Curve;
  int32_t First;
  int32_t Last;
  // The first record lacks kNodeClosed.
  bool IsOpen = true;
  // Position in the curve's contour list.
  int32_t Index = -1;

 private:
  friend class TBaseCurve;

  const TControlPt& Node(int32_t i) const;
  const TAffineMatrix& WorldMatrix() const;
  // The three steps below run under the curve's cache lock.
  void CalcBounds() const;
  void CalcArea() const;
  void CalcLength() const;
  void EnsureBounds() const;
  // One of the bounds rectangles, computed first when needed.
  TRect2D LockedBounds(TRect2D TBaseContour::*field) const;
  // The straight piece's ends, local; False when it does not exist.
  bool StraightEnds(int32_t i, TPoint2D& a, TPoint2D& b) const;

  mutable bool boundsValid_ = false;
  mutable TRect2D localBounds_;
  mutable TRect2D localControlBounds_;
  mutable TRect2D bounds_;
  mutable TRect2D controlBounds_;
  // 0 = not computed.
  mutable float localArea_ = 0;
  mutable float area_ = 0;
  // -1 = not computed.
  mutable float localLength_ = -1;
  mutable float length_ = -1;
  mutable TPoint2D centroid_;
};

template <class Fn>
void TBaseContour::ForEachPiece(const TAffineMatrix* m, Fn&& fn) const {
  TCurvePiece piece;
  for (int32_t i = First; i <= Last; ++i) {
    if (GetCornerPiece(i, m, piece)) fn(piece);
    if (GetStraightPiece(i, m, piece)) fn(piece);
  }
}

}  // namespace zn
