#pragma once
// TCurveChopper: the structural edits of an editable curve. Every edit
// answers a new TCurveUndo that the caller applies and hands to the undo
// machinery, or null when the edit does not apply; the curve itself is left
// as it was, apart from scratch bits on its records, which every edit
// clears again before it returns.
//
// Node edits work on the records themselves: every changed node becomes a
// new record and its old record is removed. Geometric edits take a contour
// as a chain of segments (local coordinates, tagged with the curve
// positions they came from), cut, trim, reverse or splice it, and turn the
// result back into nodes, keeping every record that survives unchanged.
//
// Segment chains passed in are consumed (freed, or taken into the result);
// chains handed out belong to the caller (TQRSegment::FreeChain).
#include <cstdint>
#include <memory>

#include "curves/base_curve.h"
#include "curves/curve_undo.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/segment/qr_segment.h"

namespace zn {

class TCurveChopper {
 public:
  // ---- Selected nodes (flag kNodeSelected) ----

  // Aligns the selected nodes on the world bounds of their points: Mode 1
  // left, 2 horizontal centre, 3 right, 4 top, 5 vertical centre, 6 bottom.
  // Null unless those bounds have a positive width and height.
  static std::unique_ptr<TCurveUndo> AlignNodes(TBaseCurve& curve, int32_t mode);
  // Offset in world units. Null without a selected node.
  static std::unique_ptr<TCurveUndo> MoveSelectedNodes(TBaseCurve& curve, const TPoint2D& offset);
  static std::unique_ptr<TCurveUndo> MakeNodesSharp(TBaseCurve& curve);
  // Sliders 0.5 and the corner weight; neighbours whose arcs would overlap
  // are cut back.
  static std::unique_ptr<TCurveUndo> MakeNodesRound(TBaseCurve& curve);
  // The selected nodes go; the others keep their values. A contour's start
  // flags pass to its next surviving node; a contour left with fewer than
  // two nodes goes whole.
  static std::unique_ptr<TCurveUndo> DeleteSelectedNodes(TBaseCurve& curve);

  // ---- Contours ----

  static std::unique_ptr<TCurveUndo> MoveContour(TBaseContour* contour, const TPoint2D& offset);
  // The same shape running the other way; every record replaced.
  static std::unique_ptr<TCurveUndo> ReverseContour(TBaseContour* contour);
  // Null for a closed contour.
  static std::unique_ptr<TCurveUndo> CloseContour(TBaseContour* contour);
  // Closes an open contour with a smooth curve from its end back to its
  // start; null when it is closed, has no pieces or no curve results
  // (callers then fall back to CloseContour).
  static std::unique_ptr<TCurveUndo> AutoCloseContour(TBaseContour* contour);
  static std::unique_ptr<TCurveUndo> DeleteContour(TBaseContour* contour);
  // A sharp node at the world point Pt after the contour's last node; a
  // closed contour is left as it is.
  static std::unique_ptr<TCurveUndo> AppendLineNode(TBaseContour* contour, const TPoint2D& pt);
  // The contour's end bent towards the world point Pt (ExtendCurved); null
  // for a closed contour.
  static std::unique_ptr<TCurveUndo> AppendCurveNode(TBaseContour* contour, const TPoint2D& pt);

  // ---- Ranges (curve positions; null when a position lies on no piece) ----

  // Removes the part running forward from FromPos to ToPos: a closed
  // contour becomes one open contour, an open one two.
  static std::unique_ptr<TCurveUndo> DeleteRange(TBaseContour* contour, float fromPos, float toPos);
  // Replaces that part by Bridge (running from the point at FromPos to the
  // point at ToPos); a closed contour stays closed. Bridge is consumed once
  // the positions are found (null on return).
  static std::unique_ptr<TCurveUndo> ReplaceRange(TBaseContour* contour, TQRSegment*& bridge, float fromPos,
                                                  float toPos);
  // The part of Chain running forward from FromPos to ToPos (around a
  // closed chain) as a new chain, tiny pieces dropped. Chain is consumed.
  static TQRSegment* ExtractRange(TQRSegment* chain, float fromPos, float toPos);

  // ---- Joins ----

  // Joins two end nodes of open contours, NodeA moved onto NodeB; two ends
  // of one contour close it. Null unless both are ends of open contours.
  static std::unique_ptr<TCurveUndo> JoinEnds(TBaseCurve& curve, int32_t nodeA, int32_t nodeB);
  // Contour A up to PosA (with ReverseA: from PosA on, reversed), then
  // Bridge when given (consumed), then contour B from PosB on (with
  // ReverseB: up to PosB, reversed), as one contour. Null for a contour
  // without pieces or a closed one.
  static std::unique_ptr<TCurveUndo> JoinContours(TBaseContour* contourA, TBaseContour* contourB,
                                                  TQRSegment*& bridge, bool reverseA, bool reverseB, float posA,
                                                  float posB);

  // ---- Knife ----

  // Cuts every contour where the knife (world points, a polygon when
  // ClosedKnife) crosses it; with a closed knife the pieces inside it go.
  // Tolerance in world units (callers pass 0.01). Null for fewer than two
  // knife points or when nothing is cut.
  static std::unique_ptr<TCurveUndo> SliceCurve(TBaseCurve& curve, const TPoint2DArray& knife, bool closedKnife,
                                                float tolerance);

  // ---- Chain conversions ----

  // Linked segments (tolerance 0) of the pieces in list order; null for an
  // empty list.
  static TQRSegment* SplinesToSegments(const TQRSplineList& list);
  // Lines between consecutive points, with Closed a ring (a closing line
  // added when the ends differ); null for fewer than two points.
  static TQRSegment* PolylineToSegments(const TPoint2DArray& points, bool closed);
  // Nodes of a segment chain (tiny segments skipped), their Index the
  // position index of the curve record they came from (-1 or -2 for none):
  // coinciding ends merged, a ring of segments a ring of nodes. With Clean
  // redundant nodes go and the first node gets the contour flags. A node
  // of the chain (the first one), null when none remains.
  static TCurveNode* SegmentsToNodeChain(TQRSegment* chain, bool clean);
};

}  // namespace zn
