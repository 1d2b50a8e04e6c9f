// TCurveChopper: edits of the selected nodes. Every node that changes
// becomes a new record and its old record goes.
#include "curves/edit/chopper_layout.h"
#include "curves/edit/curve_chopper.h"
#include "geometry/curve/geo_contour.h"

namespace zn {
namespace {

// Two rounded neighbours with this slider share their edge evenly: 0.5 + 0.5 is 1, so they just
// meet and neither has to give way.
constexpr float kRoundSlider = 0.5f;

bool IsSelected(const TCurveNode* node) { return node->HasFlags(kNodeSelected); }

void MakeNew(TCurveNode* node) { node->Flags |= kNodeInsert; }

bool HasSelection(const TBaseCurve& curve) { return !curve.NoNodeHasFlags(kNodeSelected); }

// Runs Edit(chain) on the node chain of every contour with a selected node
// (Edit answers the chain's start, or null when nothing of it is left) and
// keeps the other contours.
template <class Edit>
std::unique_ptr<TCurveUndo> EditSelectedContours(TBaseCurve& curve, Edit&& edit) {
  // The layout is told about each contour once and in index order, either kept as it is or as an
  // edited chain.
  TChopperLayout layout(curve);
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) {
    const TBaseContour& contour = *curve.GetContour(c);
    if (!contour.HasNodeWithFlags(kNodeSelected)) {
      layout.KeepContour(contour);
      continue;
    }
    // The chain holds copies of the records, so an edit may change or delete its nodes while the
    // curve stays as it was.
    layout.AddChain(edit(contour.GetNodeChain()));
  }
  return layout.Finish();
}

// Edit for every selected node: Change(node) sets its new values.
template <class Change>
std::unique_ptr<TCurveUndo> ChangeSelectedNodes(TBaseCurve& curve, Change&& change) {
  if (!HasSelection(curve)) return nullptr;
  return EditSelectedContours(curve, [&](TCurveNode* chain) {
    // The list visits each node once; following Next would not end on a closed contour, whose
    // chain is a ring.
    for (TCurveNode* node : chain->ToList())
      if (IsSelected(node)) {
        change(*node);
        MakeNew(node);
      }
    return chain;
  });
}

}  // namespace

std::unique_ptr<TCurveUndo> TCurveChopper::AlignNodes(TBaseCurve& curve, int32_t mode) {
  TRect2D r = kEmptyCurveBounds;
  for (const TControlPt& record : curve.GetNodes())
    if (record.Flags & kNodeSelected) r = RectIncludePt(r, curve.LocalToWorld(record.Pt()));
  // The bounds start out empty, so this also catches a curve without a selected node. Nodes that
  // all share one X or one Y give no valid bounds either.
  if (!RectIsValid(r)) return nullptr;
  // Bounds and alignment are in world space and only the result goes back to local, so nodes line
  // up on the world axes even when the curve is rotated. With selected nodes at world X 10 and 30,
  // mode 2 puts both at X 20 and keeps their Y.
  return ChangeSelectedNodes(curve, [&](TCurveNode& node) {
    TPoint2D p = curve.LocalToWorld(node.Pt());
    switch (mode) {
      case 1:
        p.X = r.Left;
        break;
      case 2:
        p.X = (r.Left + r.Right) / 2;
        break;
      case 3:
        p.X = r.Right;
        break;
      case 4:
        p.Y = r.Top;
        break;
      case 5:
        p.Y = (r.Top + r.Bottom) / 2;
        break;
      case 6:
        p.Y = r.Bottom;
        break;
      default:
        break;
    }
    node.SetPt(curve.WorldToLocal(p));
  });
}

std::unique_ptr<TCurveUndo> TCurveChopper::MoveSelectedNodes(TBaseCurve& curve, const TPoint2D& offset) {
  // An offset is a direction, not a point: subtracting the converted origin takes the translation
  // out. If local were world / 2 + 5, the offset (4, 0) would give (7, 5) - (5, 5) = (2, 0).
  const TPoint2D v = VecSub(curve.WorldToLocal(offset), curve.WorldToLocal({0, 0}));
  return ChangeSelectedNodes(curve, [&](TCurveNode& node) { node.SetPt(VecAdd(node.Pt(), v)); });
}

std::unique_ptr<TCurveUndo> TCurveChopper::MakeNodesSharp(TBaseCurve& curve) {
  return ChangeSelectedNodes(curve, [](TCurveNode& node) { node.Slider1 = node.Slider2 = node.Weight = 0; });
}

std::unique_ptr<TCurveUndo> TCurveChopper::MakeNodesRound(TBaseCurve& curve) {
  if (!HasSelection(curve)) return nullptr;
  return EditSelectedContours(curve, [](TCurveNode* chain) {
    const TCurveNodeRefs nodes = chain->ToList();
    // All selected nodes get their sliders before any other node is looked at, because the second
    // loop compares each node with the final sliders on both sides.
    for (TCurveNode* node : nodes)
      if (IsSelected(node)) {
        node->Slider1 = node->Slider2 = kRoundSlider;
        node->Weight = node->GetCornerWeight(kMinCornerWeight);
        MakeNew(node);
      }
    // The other nodes give way where their arcs now overlap a neighbour's.
    for (TCurveNode* node : nodes) {
      // A selected node keeps its 0.5; only unselected nodes are cut back.
      if (IsSelected(node)) continue;
      bool changed = false;
      // For example, Slider1 at 0.7 against a selected previous node at 0.5 sums to 1.2, so
      // Slider1 drops to 0.5. At the end of an open contour there is no neighbour to test.
      if (node->Prev && node->Slider1 + node->Prev->Slider2 > 1) {
        node->Slider1 = 1 - node->Prev->Slider2;
        changed = true;
      }
      if (node->Next && node->Slider2 + node->Next->Slider1 > 1) {
        node->Slider2 = 1 - node->Next->Slider1;
        changed = true;
      }
      if (!changed) continue;
      // A node with weight 0 stays sharp; only one that had a weight gets a new one for its
      // shorter sliders.
      if (node->Weight > 0) node->Weight = node->GetCornerWeight(kMinCornerWeight);
      MakeNew(node);
    }
    return chain;
  });
}

std::unique_ptr<TCurveUndo> TCurveChopper::DeleteSelectedNodes(TBaseCurve& curve) {
  if (!HasSelection(curve)) return nullptr;
  return EditSelectedContours(curve, [](TCurveNode* chain) -> TCurveNode* {
    // Flags and selection of the first node are read now, since the loop may delete that node.
    const uint32_t contourFlags = chain->Flags & kNodeContourFlags;
    const bool firstGoes = IsSelected(chain);
    TCurveNode* start = nullptr;
    // The list is taken before the first deletion, so unlinking and freeing nodes does not disturb
    // the walk.
    for (TCurveNode* node : chain->ToList()) {
      if (IsSelected(node)) {
        node->Unlink(true);
        delete node;
      } else if (!start) {
        start = node;
      }
    }
    if (start && firstGoes) {
      // The next survivor starts the contour now.
      start->Flags |= contourFlags;
      // The survivor's values are unchanged but its flags are not, so it needs a new record too.
      MakeNew(start);
    }
    // Still null when every node was selected, which tells the layout that nothing of the contour
    // is left.
    return start;
  });
}

}  // namespace zn
