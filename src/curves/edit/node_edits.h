#pragma once
// Node edits on short chains: the node editors take a node with the
// neighbours it needs as a TCurveNode chain, change it with these routines
// and turn the chain into a TControlPtChange. Each routine saves a node's
// backup before changing it and marks it replaced, marks new nodes insert
// (carrying their anchor's Index) and removed nodes delete, and answers
// whether it changed anything. Coordinates are those of the chain.
//
// Routines that take the node by reference may free neighbours that end up
// unchanged; they leave Node on a node of the chain (or null when none
// survives), from which the caller finds the chain again.
#include <memory>

#include "curves/curve_node.h"

namespace zn {

// A sharp node where the node's corner arc meets a straight piece. Mode 1:
// at the arc start on the previous edge (the node's Slider1 becomes 1, the
// previous node's Slider2 is rescaled to the shorter edge); 2: at the arc
// end on the next edge (mirrored); 3: at the middle of the straight piece
// after the node (the node's Slider2 and the next node's Slider1 become 1).
// Nothing unless the slider concerned (Slider2 for mode 3) lies strictly
// between 1e-4 and 0.9999 and the neighbour exists.
bool SplitAtSlider(TCurveNode*& node, int32_t mode);
// Rounds a sharp corner (sliders at least 0.5, or the free parts of the
// edges), or makes a round one sharp; neighbours' overlapping sliders are
// cut back and every changed node gets its corner weight. The chain is
// pruned of untouched nodes. False, chain untouched, without both
// neighbours or when the corner already fills the free parts of both edges.
bool RoundCorner(TCurveNode*& node);
// Marks the node deleted and moves its neighbours' arc ends onto the edge
// that replaces it at their old distances; the next node takes the node's
// contour-start and closed bits. Unchanged neighbours leave the chain.
bool DeleteNodeKeepShape(TCurveNode*& node);
// Replaces the corner arcs of the node and its next node (both rounded)
// by one conic; the node that carries the contour flags (else the next one)
// stays as the new control point, the other is deleted, the outer
// neighbours' sliders are fitted. False when the arcs turn too far for one
// conic, or a node or an outer neighbour (other than the two) is missing.
bool MergeWithNext(TCurveNode*& node);

// Sliders and weights that let the node's arc join its neighbours' arcs
// smoothly, for the node editor to apply; the chain is not changed. False
// without both neighbours, and when the node lacks a slider, in which case
// the neighbours' weights are refreshed in the chain instead.
struct TSmoothJoin {
  float PrevWeight = 0;
  float PrevSlider2 = 0;
  float Slider1 = 0;
  float Slider2 = 0;
  float Weight = 0;
  float NextSlider1 = 0;
  float NextWeight = 0;
};
bool ComputeSmoothJoin(TCurveNode*& node, TSmoothJoin& join);
// Where the arcs of the node and its next node should meet on their common
// edge for matching curvature, and their weights (at least 0.5). False
// unless both have both sliders and the node's previous node, its next node
// and that one's next node exist.
bool SplitConicWeights(TCurveNode*& node, float& weight, float& nextSlider1, float& slider2, float& nextWeight);
// Splits the node's corner piece at parameter T (0.001..0.999) keeping the
// shape: a line piece gets a sharp node on it; a conic is split into two
// conics, which with Keep meet at a new sharp node and without Keep meet
// directly. Neighbours' sliders are rescaled to the new edges. Nothing for
// a sharp node or a two-node ring.
bool SplitCornerAt(bool keep, TCurveNode*& node, float t);
// A sharp node at parameter T (0.001..0.999) of the straight piece after the
// node; the sliders beside it are rescaled. Nothing without that piece.
bool InsertOnStraight(TCurveNode*& node, float t);

// The curved extension of an open contour ending in Q, P, L (Q and P may be
// null) by NewPt: new values for P and L and the new end node. NewP is null
// without P.
struct TCurvedExtension {
  std::unique_ptr<TCurveNode> NewNode;
  std::unique_ptr<TCurveNode> NewP;
  std::unique_ptr<TCurveNode> NewL;
};
TCurvedExtension ExtendCurved(const TCurveNode* q, const TCurveNode* p, const TCurveNode& l, const TPoint2D& newPt);

}  // namespace zn
