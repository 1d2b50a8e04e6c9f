#pragma once
// TBaseCurve: the editable form of a free curve. Not a list of segments but a
// control polygon: an array of 24-byte node records (TControlPt), each vertex
// carrying two sliders and a conic weight that shape it into a rounded
// corner. Every contour is a run of consecutive records; the first record of
// a run carries kNodeContourStart (and kNodeClosed for a closed contour).
//
// Geometry of a contour, for node i with point P(i), previous node p and
// next node n (TBaseContour's neighbour rule):
// - corner piece of i, when Slider1 or Slider2 is not 0: the conic from
//   A = P(i) + (P(p) - P(i)) Slider1 (P(i) without p or slider) over P(i) to
//   B = P(i) + (P(n) - P(i)) Slider2 with the node's Weight; a straight line
//   when Weight, Slider1 or Slider2 is 0;
// - straight piece after i, when n exists, Slider2(i) < 1, Slider1(n) < 1
//   and its ends lie at least 1e-4 apart: from B to P(n) + (P(i) - P(n))
//   Slider1(n).
//
// A curve is filled by one build bracket (BeginUpdate ... EndUpdate) or by
// LoadFromStream, and changed afterwards through change records
// (control_pt_change.h, curve_undo.h), SetMatrix and flag operations.
// Bounds, areas, lengths and the node hash are computed when first asked for
// after a change, under a lock of the curve's own, so painter threads may
// read a curve together while nobody changes it; changes belong to one
// thread.
//
// Hit codes 8i + k name the handles of node i: k 0 the node point, 1 the
// start of its corner arc, 2 the end of its arc, 3 the end of its arc where
// the next node's arc starts (no straight piece between), 4 the midpoint of
// its arc. -1 is no handle.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "curves/base_contour.h"
#include "curves/control_pt.h"
#include "curves/curve_node.h"
#include "curves/curve_position.h"
#include "foundation/stream/data_stream.h"
#include "geometry/affine_matrix.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/curve/path_sink.h"
#include "geometry/matrix_obj.h"

namespace zn {

class TControlPtChange;
class TCurveUndo;

// The stored header of a curve: 76 bytes.
inline constexpr size_t kCurveHeaderSize = 76;
// Stored curves hold 1 to this many records.
inline constexpr int32_t kMaxStoredNodes = 10000000;

// Hit kinds of GetHitKind.
inline constexpr int32_t kHitKindNone = 0;
inline constexpr int32_t kHitNodePoint = 1;
inline constexpr int32_t kHitArcStart = 2;
inline constexpr int32_t kHitArcEnd = 3;
inline constexpr int32_t kHitSharedArcEnd = 4;
inline constexpr int32_t kHitCornerPiece = 5;
inline constexpr int32_t kHitStraightPiece = 6;
inline constexpr int32_t kHitArcMiddle = 7;

// The description of one node for the property panels. Cleared to zero
// before it is filled. HasSliders: both neighbours exist and Slider1,
// Slider2 and Weight are all non-zero; only then are JoinPrev (the previous
// node's arc ends where this one starts) and JoinNext computed.
struct TNodeInfo {
  int32_t Index = 0;
  int32_t PrevIndex = 0;
  int32_t NextIndex = 0;
  int32_t ContourIndex = 0;
  float Slider1 = 0;
  float Slider2 = 0;
  float Weight = 0;
  float PrevSlider2 = 0;
  float NextSlider1 = 0;
  bool HasSliders = false;
  bool JoinPrev = false;
  bool JoinNext = false;
  TPoint2D PrevPoint;
  TPoint2D Point;
  TPoint2D NextPoint;
};

class TBaseCurve {
 public:
  // ---- Construction and copies ----

  // Empty and Closed, with Matrix (null = identity) and its inverse, and a
  // new Stamp.
  explicit TBaseCurve(const TAffineMatrix* matrix = nullptr);
  virtual ~TBaseCurve();
  TBaseCurve(const TBaseCurve&) = delete;
  TBaseCurve& operator=(const TBaseCurve&) = delete;

  // Same matrices, records, MinDist, Closed, Stamp and NodeHash, contours
  // built; Color and LastPoint are not copied.
  std::unique_ptr<TBaseCurve> Clone() const;

  // ---- Build bracket (the Add operations assert an open bracket) ----

  // MinDist: a point within this distance of the previous one is dropped.
  // Callers pass 1e-6 for curves taken from other geometry.
  void BeginUpdate(float minDist);
  // Weight 0 adds an on-curve point, Weight > 0 a conic control point (both
  // sliders 1). The first point of a contour must be on the curve ("Cant have
  // floating curve cp for first").
  void AddPoint(const TPoint2D& pt, float weight = 0);
  // Start, the control point when Weight > 0, End.
  void AddConic(const TPoint2D& start, const TPoint2D& control, float weight, const TPoint2D& end);
  // Ends the open contour, closing it when Close.
  void EndContour(bool close);
  // Lines (and pieces of weight below 0.01) add their two ends, conics
  // AddConic. With NewContour the pieces form a contour of their own.
  void AddSplineList(const TQRSplineList& list, bool newContour, bool closed);
  void AddSegmentList(const TQRSegmentList& list, bool newContour, bool closed);
  // Every contour of Geo as a contour (World: its world points).
  void AddGeoCurve(const TGeoCurve& geo, bool world);
  // Contour's records (of this or another curve) as a new contour, the
  // points mapped through Matrix when given, without the merge distance.
  void AppendContour(const TBaseContour& contour, const IMatrix* matrix);
  void AppendCurve(const TBaseCurve& curve, const IMatrix* matrix);
  // As above with Matrix acting in world space on contours expressed in this
  // curve's local space.
  void AppendContourMapped(const TBaseContour& contour, const IMatrix* matrix);
  void AppendCurveMapped(const TBaseCurve& curve, const IMatrix* matrix);
  // The outermost call commits the built contours: redundant nodes are
  // removed and the records appended.
  void EndUpdate();
  bool IsUpdating() const { return updateDepth_ > 0; }

  // ---- Node records ----

  int32_t GetControlPtCount() const { return static_cast<int32_t>(nodes_.size()); }
  // Null for an index out of range. A caller that changes a record directly
  // calls Rebuild afterwards.
  TControlPt* GetControlPt(int32_t index);
  const TControlPt* GetControlPt(int32_t index) const;
  const TControlPtArray& GetNodes() const { return nodes_; }
  // Count records opened at Index (0..count); they hold copies of the
  // records moved up until the caller writes them.
  void InsertNodes(int32_t index, int32_t count);
  // Count is cut to the records that exist from Index on.
  void DeleteNodes(int32_t index, int32_t count);
  // Moves the run From..From+Count-1 to To (an index after the run is taken
  // out). The record at To loses its contour flags and the run's first
  // record takes them along with its own. No record may carry kNodeDelete.
  void MoveNodes(int32_t from, int32_t count, int32_t to);
  void SetNodeFlags(uint32_t mask, bool value);
  bool NoNodeHasFlags(uint32_t mask) const;
  // A copy of record Index (Index set), null out of range.
  std::unique_ptr<TCurveNode> NewNodeAt(int32_t index) const;
  // Copies of every record with a bit of Mask.
  TCurveNodeList GetNodesWithFlags(uint32_t mask) const;
  // The selection bit of every record into its scratch bit.
  void SaveSelection();
  // Counts the records with the scratch and with the selection bit; True
  // when some record's two bits differ.
  bool SelectionChanged(int32_t& savedCount, int32_t& selectedCount) const;
  // Selection by world points in R of one contour (ContourIndex >= 0) or
  // all (TBaseContour::SelectInRect); True when any selection bit changed.
  bool SelectInRect(const TRect2D& r, int32_t mode, int32_t contourIndex);

  // ---- Contours and caches ----

  int32_t GetContourCount() const { return static_cast<int32_t>(contours_.size()); }
  // Null for an index out of range.
  TBaseContour* GetContour(int32_t index);
  const TBaseContour* GetContour(int32_t index) const;
  // The first contour holding the record, -1 when none.
  int32_t FindContourOfNode(int32_t nodeIndex) const;
  // The contour of node Trunc(Position) div 2, -1 for a negative position.
  int32_t FindContourOfPosition(float position) const;
  bool HasOpenContour() const;
  // Contours from the contour-start flags: every record with
  // kNodeContourStart starts one (a lone last record too); a single record
  // makes none.
  void BuildContours();
  // Unites the contours' rectangles, widening a rectangle without width (or
  // height) by 0.1 on both sides of that axis.
  void UpdateBounds();
  // Contours, bounds and node hash from the records.
  void Rebuild();

  // ---- Matrix ----

  const TAffineMatrix& GetMatrix() const { return matrix_; }
  const TAffineMatrix& GetInvMatrix() const { return invMatrix_; }
  // Nothing when M is the matrix; else stores it with its inverse (identity
  // for a singular M) and calls MatrixChanged.
  void SetMatrix(const TAffineMatrix& m);
  // Bounds and contour measurements are recomputed when next asked for.
  virtual void MatrixChanged();
  TRef<IMatrix> GetIMatrix() const;
  TPoint2D LocalToWorld(const TPoint2D& p) const;
  TPoint2D WorldToLocal(const TPoint2D& p) const;

  // ---- Bounds and identity ----

  TRect2D GetBounds() const;
  TRect2D GetControlBounds() const;
  TRect2D GetLocalBounds() const;
  TRect2D GetLocalControlBounds() const;
  // The pieces under M (under Matrix, then M, with Combine).
  TRect2D GetTransformedBounds(const TAffineMatrix& m, bool combine) const;
  // 32-bit FNV-1a over the stored bytes of the records in order.
  uint32_t GetNodeHash() const;
  uint32_t CalcNodeHash() const;
  // Renewed by construction and by every applied or reverted change.
  uint32_t GetStamp() const { return stamp_; }

  // A geometric curve of the pieces (local, tolerance 0.0001) with Closed,
  // Color and Matrix.
  TGeoCurvePtr CreateGeoCurve() const;

  // ---- Storage ----

  // The 76-byte header: Matrix, InvMatrix, NodeCount, LastPoint, MinDist,
  // MinDistSq, Closed, Color.
  void GetHeader(uint8_t (&header)[kCurveHeaderSize]) const;
  // The header, then the records; False when a write falls short.
  bool SaveToStream(TDataStream& stream) const;
  // False, leaving the curve as it was, for a short read, a node count
  // outside 1..10,000,000 or a matrix or node value that is not a finite
  // number. The inverse matrix is computed from the stored
  // matrix, not taken as stored. The Stamp stays.
  bool LoadFromStream(TDataStream& stream);

  // ---- Change records (control_pt_change.h, curve_undo.h) ----

  // Redo and undo; nothing for null or an empty change. Each ends with no
  // change marks, a new Stamp and the node hash cleared.
  void ApplyControlPtChange(const TControlPtChange* change);
  void RevertControlPtChange(const TControlPtChange* change);
  void ApplyCurveUndo(const TCurveUndo* undo);
  void RevertCurveUndo(const TCurveUndo* undo);
  // A TCurveUndo for the contour the marked chain replaces (-1: the chain
  // holds the whole curve); frees the chain and sets it to null. Null for a
  // null chain.
  std::unique_ptr<TCurveUndo> CreateUndoFromChain(TCurveNode*& chain, int32_t contourIndex);
  // Prepare a chain whose nodes were built from geometry: nodes that name a
  // record (by index, or by an even position index) and match it keep the
  // index and clear the record's scratch bit; the others become new (Index
  // -1, marked insert) unless marked delete. True when a named record did
  // not match.
  bool ReconcileNodeChain(TCurveNode* chain);
  bool ReconcilePositionChain(TCurveNode* chain);

  // ---- Positions and handles (curve_hits.cpp) ----

  int32_t GetHitKind(const THitPair& hit) const;
  // A position at a handle (within 0.001 of a piece's start, middle or end)
  // as that handle's code.
  THitPair PositionToHitCode(const THitPair& hit) const;
  // A slider or arc handle as its position; node points and positions stay.
  THitPair HitCodeToPosition(const THitPair& hit) const;
  // False (Pt (0, 0)) for an index out of range.
  bool GetNodePoint(int32_t i, bool world, TPoint2D& pt) const;
  // False when the handle does not exist.
  bool GetHandlePoint(int32_t code, TPoint2D& pt, bool world) const;
  // World; a missing neighbour stands for the node itself, a node without an
  // arc weight for its arc midpoint. False ((0, 0)) for a negative code.
  bool GetHitCodePoint(int32_t code, TPoint2D& pt) const;
  // The point of the position's piece, the node point when the piece does
  // not exist; False ((0, 0)) for a negative position or a node outside
  // every contour.
  bool GetPointAt(bool world, float position, TPoint2D& pt) const;
  // Point, derivative and curvature ((P' x P'') / |P'|^3) of the position's
  // piece; False when there is no piece.
  bool GetPointAndTangentAt(TPoint2D& pt, TPoint2D& tangent, bool world, double& curvature, float position) const;
  // Moves a position near a handle (Tol, world) onto the nearest piece start,
  // middle or end; False when it is negative or no handle is near.
  bool SnapPosition(float& position, float tol) const;

  // ---- Searches in world units (curve_search.cpp) ----

  // The nearest handle within Tol: node points first (with NodesOnly all of
  // them, else the nodes with a zero slider), then slider points, then arc
  // midpoints, each stage ending the search when it finds one.
  int32_t FindHandleAt(const TPoint2D& pt, bool nodesOnly, float tol) const;
  // The nearest slider handle, or node point of a node missing one.
  int32_t FindNearestHandle(const TPoint2D& pt, float tol) const;
  // The nearest curve position within Tol, -1 when none; with FirstHit the
  // first contour that has one decides.
  float FindPositionAt(const TPoint2D& pt, bool firstHit, float tol) const;
  float FindPositionOnOpenContours(const TPoint2D& pt, float tol) const;
  // The nearest position on contour ContourIndex within Tol, -1 when none.
  float FindPositionOnContour(const TPoint2D& pt, int32_t contourIndex, float tol) const;
  // A handle, else a position.
  THitPair FindHit(const TPoint2D& pt, bool nodesOnly, float tol) const;
  // FindHit with slider and arc handles as positions, and node points as
  // position 2i + 1 unless NodesOnly.
  THitPair FindHitPosition(const TPoint2D& pt, bool nodesOnly, float tol) const;
  // The first or last node of an open contour strictly nearest to Pt within
  // Tol, skipping the node Exclude; -1 when none.
  int32_t FindNearestOpenEnd(int32_t exclude, const TPoint2D& pt, float tol) const;
  // 0 outside the bounds grown by Max(Tolerance * Scale, Scale), 3 on a
  // piece (Tolerance > 0), 1 when Closed is clear, else 2 when an odd number
  // of contours hold Pt, else 1.
  int32_t HitTest(const TPoint2D& pt, float tolerance, float scale) const;

  void GetNodeInfo(const TCurveNode* node, TNodeInfo& info) const;
  // World points.
  void GetNodeInfoAt(int32_t i, TNodeInfo& info) const;

  // ---- Paths (curve_paths.cpp) ----

  // The matrix contours are drawn with: Matrix then M (UseCurveMatrix), or M
  // alone; a null M is the identity.
  TAffineMatrix GetDrawMatrix(bool useCurveMatrix, const IMatrix* matrix) const;
  // One figure per contour of two or more nodes, conics as cubics within
  // Flatness (a squared distance); figures closed when Closed is set.
  void GetPath(IPathSink& path, bool useCurveMatrix, const IMatrix* matrix, float flatness) const;
  // GetPath when Closed is set; else only the closed contours as closed
  // figures, AllClosed False when an open one was left out.
  void GetFillPath(IPathSink& path, bool& allClosed, bool useCurveMatrix, const IMatrix* matrix, float flatness) const;
  // As GetPath (only closed contours with ClosedOnly), conics whose mapped
  // control triangle misses Rect as their control polygon.
  void GetPathInRect(IPathSink& path, const TRect2D& r, bool closedOnly, const IMatrix* matrix, bool useCurveMatrix,
                     float flatness) const;

  // Treated as closed: paths close every figure and HitTest tells inside
  // from outside.
  bool Closed = true;
  // Fill reference handed to CreateGeoCurve; set by the curve object.
  int32_t Color = 0;
  // While set, the node-only handle search looks at contour HitContour only.
  bool RestrictHits = false;
  int32_t HitContour = 0;

 private:
  friend class TBaseContour;

  using TBuildList = std::vector<std::unique_ptr<TCurveNode>>;

  TCurveNode* NewBuildNode(const TPoint2D& pt, float weight, float slider, uint32_t flags);
  void AppendMappedContour(const TBaseContour& contour, const TAffineMatrix* m);
  void FinishUpdate();
  // The nodes of one built contour, BuildList[from, to), as records.
  void CommitContour(size_t from, size_t to);
  void UpdateBoundsLocked() const;
  void EnsureBounds() const;
  TRect2D LockedBounds(TRect2D TBaseCurve::*field) const;
  // Apply and revert: a new Stamp, node hash 0, selection cleared.
  void BeginChange();
  // Contour bookkeeping after a change of the record count by Delta inside
  // contour ContourIndex (all contours rebuilt when it names none).
  void FinishChange(int32_t contourIndex, int32_t delta);
  void RunCurveUndo(const TCurveUndo& undo, bool redo);
  bool ReconcileChain(TCurveNode* chain, bool positions);
  void AddPiecesToPath(IPathSink& path, const TBaseContour& contour, const TAffineMatrix& m, float flatness,
                       const TRect2D* rect, bool closeFigure) const;

  TAffineMatrix matrix_;
  TAffineMatrix invMatrix_;
  TControlPtArray nodes_;
  std::vector<std::unique_ptr<TBaseContour>> contours_;
  TBuildList buildList_;
  int32_t updateDepth_ = 0;
  TPoint2D lastPoint_;
  float minDist_ = 0;
  float minDistSq_ = 0;
  int32_t buildContourIndex_ = -1;
  bool contoursValid_ = false;
  uint32_t stamp_ = 0;

  // Filled on demand under cacheLock_.
  mutable std::mutex cacheLock_;
  mutable bool boundsValid_ = false;
  mutable TRect2D localBounds_;
  mutable TRect2D bounds_;
  mutable TRect2D localControlBounds_;
  mutable TRect2D controlBounds_;
  // 0 = not computed.
  mutable uint32_t nodeHash_ = 0;
};

// Adds the conic (P0, control P1, P2, weight W) to Path as cubics within
// Flatness; the path's current point is P0.
void AddConicToPath(IPathSink& path, const TPoint2D& p0, float flatness, float weight, const TPoint2D& p1,
                    const TPoint2D& p2);

}  // namespace zn
