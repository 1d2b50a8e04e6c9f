#pragma once
// TCurveNode: one node while a change of an editable curve is built. Nodes
// link into open chains (nil at both ends) or rings (a closed contour)
// through Next and Prev; the links own nothing, so chains are freed with
// FreeChain. Each node may own a Backup, its state before the edit.
//
// Change marks on chain nodes: kNodeDelete deletes record Index,
// kNodeReplace replaces record Index by the node's values, kNodeInsert is a
// new record inserted behind the nearest preceding chain node that is not
// new (its anchor); a new node carries its anchor's Index for sorting and
// reverting.
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/control_pt.h"
#include "geometry/matrix_obj.h"

namespace zn {

// The least weight the node edits give a corner arc (GetCornerWeight).
inline constexpr float kMinCornerWeight = 0.5f;

class TCurveNode;
// Nodes owned by the list.
using TCurveNodeList = std::vector<std::unique_ptr<TCurveNode>>;
// Nodes of a chain, owned by the chain.
using TCurveNodeRefs = std::vector<TCurveNode*>;

class TCurveNode {
 public:
  TCurveNode(const TPoint2D& pt, float weight);
  TCurveNode(const TControlPt& record, int32_t index);
  TCurveNode(const TCurveNode&) = delete;
  TCurveNode& operator=(const TCurveNode&) = delete;

  // Same Index, point, weight, sliders and flags; no links, no Backup.
  std::unique_ptr<TCurveNode> Clone() const;
  // Point, weight, sliders and flags.
  void CopyValues(const TCurveNode& src);
  TControlPt ToRecord() const;
  TPoint2D Pt() const { return {X, Y}; }
  void SetPt(const TPoint2D& p) {
    X = p.X;
    Y = p.Y;
  }

  // Backup := Clone unless there is one.
  void SaveBackup();
  void SaveBackupChain();
  // Index, point, weight, sliders and flags back from Backup (nothing
  // without one).
  void RestoreBackup();
  void RestoreChain();
  void FreeBackup() { Backup.reset(); }

  void SetFlags(uint32_t mask, bool value);
  void ClearChangeMarks() { Flags &= ~kNodeChangeMarks; }
  void ClearContourFlags() { Flags &= ~kNodeContourFlags; }
  bool HasFlags(uint32_t mask) const { return (Flags & mask) != 0; }

  // ---- Chain walking ----

  // The head of an open chain; in a ring the node itself.
  TCurveNode* GetFirst();
  // Nil for a ring.
  TCurveNode* GetFirstOfOpenChain();
  TCurveNode* GetLastOfOpenChain();
  // The nearest node in that direction with none of Mask's bits; nil when
  // the walk ends or comes back to this node.
  TCurveNode* FindNextWithoutFlags(uint32_t mask);
  TCurveNode* FindPrevWithoutFlags(uint32_t mask);
  // The chain's nodes from GetFirst in Next order, each once.
  TCurveNodeRefs ToList();
  static bool IsRing(TCurveNode* node);

  // ---- Linking ----

  // Node.Next := this, Prev := Node (nothing for nil).
  void LinkAfter(TCurveNode* node);
  // Links Node between this node and Next; Node must not have a Next.
  void InsertAfter(TCurveNode* node);
  // Takes the node out; with Join its neighbours are linked to each other,
  // without it their links to the node are cleared.
  void Unlink(bool join);

  // ---- Slider geometry on the chain's neighbours (edit/node_sliders.cpp) ----

  // The node's own slider on its previous (next) edge moved onto the edge to
  // NewOther at the same distance (RescaleSlider); False when it stays the
  // same.
  bool RescaleSlider1(const TPoint2D& oldOther, const TPoint2D& newOther);
  bool RescaleSlider2(const TPoint2D& oldOther, const TPoint2D& newOther);
  // Length of the edge to Prev (Next), 0 without one.
  float DistToPrev() const;
  float DistToNext() const;
  // Len as a fraction of that edge: 1 when Len reaches its length, 0 for an
  // edge of (almost) no length.
  float SliderForLengthToPrev(float len) const;
  float SliderForLengthToNext(float len) const;
  // The part of the edge that the neighbour's arc leaves free:
  // 1 - Prev.Slider2 (1 - Next.Slider1); 0 without the neighbour.
  float FreePrevFraction() const;
  float FreeNextFraction() const;
  // Both sliders non-zero and both neighbours present.
  bool HasBothSliders() const;
  // The conic weight of the triangle (arc start, node, arc end), at least
  // MinWeight; 0 when a neighbour or a slider is missing.
  float GetCornerWeight(float minWeight) const;
  // The node's corner piece between its nearest neighbours not marked
  // delete; a slider counts only when its neighbour exists. Both: arc start,
  // node, weight, arc end. Only Slider1: the line from the arc start to the
  // node (control and end at the node, weight 0); only Slider2: the line
  // from the node to the arc end. False when no slider counts.
  bool GetCornerHandles(TPoint2D& start, TPoint2D& control, float& weight, TPoint2D& end) const;
  // The straight piece to the next node not marked delete; False without
  // one or when the two arcs meet (Slider2 + Next.Slider1 >= 1).
  bool GetStraightEnds(TPoint2D& a, TPoint2D& b) const;

  // Every point of the chain and of the backups through Matrix (or its
  // inverse).
  void TransformChain(const IMatrix& matrix, bool inverse);
  // Frees the whole chain holding Node (a ring is cut first); nil accepted.
  static void FreeChain(TCurveNode* node);
  static void CountMarks(TCurveNode* chain, int32_t& inserted, int32_t& deleted);

  // For a node with a Backup: kNodeReplace is cleared, then set unless the
  // node is marked delete or insert or equals its Backup.
  void MarkIfChanged();
  // Within 1e-4 in position, sliders within 1e-4, weights within 0.01, same
  // contour flags; False for nil.
  bool SameAsRecord(const TControlPt* record) const;
  // Walking from the last node to the first (MarkIfChanged first with
  // MarkChanged), frees every node without change marks that anchors no new
  // node. The first surviving node in chain order, nil when none survives.
  static TCurveNode* PruneUnchanged(TCurveNode* chain, bool markChanged);
  // Frees the nodes marked delete; the first survivor, or nil.
  static TCurveNode* FreeDeleted(TCurveNode* chain);

  int32_t Index = -1;
  float X = 0;
  float Y = 0;
  float Weight = 0;
  float Slider1 = 0;
  float Slider2 = 0;
  uint32_t Flags = 0;
  TCurveNode* Next = nullptr;
  TCurveNode* Prev = nullptr;
  std::unique_ptr<TCurveNode> Backup;

 private:
  // Same Index, exactly the same point, sliders and weight, same contour
  // flags.
  bool SameNode(const TCurveNode& other) const;
};

// Owns a whole chain through one of its nodes (FreeChain on release of
// the owner); hand the chain on with release().
struct TCurveNodeChainFree {
  void operator()(TCurveNode* node) const { TCurveNode::FreeChain(node); }
};
using TCurveNodeChainPtr = std::unique_ptr<TCurveNode, TCurveNodeChainFree>;

}  // namespace zn
