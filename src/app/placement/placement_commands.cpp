/*
 * Computes the affine steps that align, fit, mirror and distribute the selection. Each command
 * first reduces the selection to the objects that report bounds and measures or transforms only
 * those. Aligning and distributing yield one matrix per object, which AffineListStep wraps, while
 * fitting and mirroring map the common bounds to a target rectangle with a single matrix.
 * Neighbour alignment adds a walk over the page's link tree to find the edges to move to. The
 * functions return the step without running it.
 */
#include "app/placement/placement_commands.h"

#include <algorithm>
#include <set>

#include "app/align/align_utils.h"
#include "document/undo/preview_undo.h"
#include "document/undo/undo_builders.h"
#include "drawing/shapes/shape_interfaces.h"
#include "drawing/zn_link.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

constexpr char kPlacementLogCategory[] = "ED";
constexpr float kFarEdge = 2147483648.0f;  // 2^31: no neighbour on that side yet
// Targets this close to the start values mean "no neighbour": the page edge.
constexpr float kNoNeighbourLimit = 2147483637.0f;
constexpr float kMinFitSize = 1;

// A step of the matrices when any object moves; null otherwise.
TRef<TZnUndo> AffineListStep(const std::string& caption, int32_t editMode, const TInterfaceList& objects,
                             TAlignMatrices matrices) {
  // A null matrix stands for an object that stays where it is. One that moves is enough for a
  // step, and the list is then passed on whole so that matrices and objects keep matching
  // positions. An empty list gives null as well.
  if (std::none_of(matrices.begin(), matrices.end(), [](const TRef<IMatrix>& m) { return m != nullptr; }))
    return nullptr;
  return MakeRef<TznUndo_AffineList>(caption, editMode, objects, std::move(matrices), 0);
}

// True when Link or a link below it is selected; every unselected link
// outside the selection's subtrees with bounds tightens Edges.
bool WalkNeighbours(const TZnLink& link, const std::set<const IInterface*>& selected, const TRect2D& b,
                    TRect2D& edges) {
  // Membership is tested by address, so the link is converted through IznLinkObj to reach one
  // definite IInterface base.
  bool containsSelected = selected.contains(static_cast<const IznLinkObj*>(&link));
  // The recursive call stands left of the || on purpose: the other way round, the first selected
  // child would short-circuit the walk and the edges of its later siblings would be missed.
  for (int32_t i = 0; i < link.GetChildCount(); ++i)
    containsSelected = WalkNeighbours(*link.GetChildObj(i), selected, b, edges) || containsSelected;
  // Leaves out the ancestors of selected objects too, such as the page itself or an enclosing
  // group, whose own edges are no neighbours.
  if (containsSelected) return true;
  const TRef<ISizeable> sizeable = Supports<ISizeable>(const_cast<TZnLink*>(&link));
  if (!sizeable) return false;
  const TRect2D r = sizeable->GetBounds(nullptr);
  if (!(r.Right >= r.Left && r.Bottom >= r.Top)) return false;
  // Both edges count on either side, and the nearer one wins: for bounds starting at x = 50, an
  // object from 10 to 40 gives a left edge of 40, and one from 30 to 60 gives 30. The comparisons
  // are strict, so an edge exactly at 50 is passed over. The axes are tested separately, so an
  // object far above still supplies x edges.
  for (const float x : {r.Left, r.Right}) {
    if (x < b.Left && x > edges.Left) edges.Left = x;
    if (x > b.Right && x < edges.Right) edges.Right = x;
  }
  for (const float y : {r.Top, r.Bottom}) {
    if (y < b.Top && y > edges.Top) edges.Top = y;
    if (y > b.Bottom && y < edges.Bottom) edges.Bottom = y;
  }
  return false;
}

// A neighbour edge or, without one, the page edge on that side.
float NeighbourTarget(float edge, float pageExtent) {
  // Floats just below 2^31 lie 128 apart, so the limit itself rounds to 2^31; the comparison must
  // include equality to recognise an untouched start value.
  if (edge <= -kNoNeighbourLimit) return 0;
  if (edge >= kNoNeighbourLimit) return pageExtent;
  return edge;
}

}  // namespace

uint8_t PageAlignRelMode(size_t selectedCount) { return selectedCount < 2 ? kAlignRefPage : kAlignRefUnion; }

TRef<TZnUndo> AlignToPage(const TPlacementScene& scene, uint8_t relMode, uint8_t hMode, uint8_t vMode,
                          const std::string& caption) {
  DebugLog(kPlacementLogCategory, caption);
  const TInterfaceList objects = FilterSizeable(scene.Selection);
  if (objects.empty()) return nullptr;
  // The matrices are computed for the filtered list, so the step must get that same list and not
  // the raw selection.
  return AffineListStep(caption, scene.EditModeID, objects,
                        AlignSelection(objects, scene.PageRect(), relMode, hMode, vMode));
}

TRect2D FindNeighbourEdges(const TZnLink& page, const TInterfaceList& selection, const TRect2D& bounds) {
  std::set<const IInterface*> selected;
  for (const TRef<IInterface>& item : selection) selected.insert(item.get());
  TRect2D edges{-kFarEdge, -kFarEdge, kFarEdge, kFarEdge};
  WalkNeighbours(page, selected, bounds, edges);
  return edges;
}

TRef<TZnUndo> AlignToNeighbour(const TPlacementScene& scene, uint8_t hMode, uint8_t vMode,
                               const std::string& caption) {
  DebugLog(kPlacementLogCategory, caption);
  const TInterfaceList objects = FilterSizeable(scene.Selection);
  const TRect2D b = GetUnionBounds(objects);
  if (objects.empty() || !scene.Page) return nullptr;
  const TRect2D n = FindNeighbourEdges(*scene.Page, scene.Selection, b);
  if (SameRect(n, b, 1e-6f)) return nullptr;
  // Mode 3 looks to the right or bottom neighbour; other modes read the left or top one, whose
  // target has no effect on an axis with mode 0.
  const float x = NeighbourTarget(hMode == kAlignPosEnd ? n.Right : n.Left, scene.PageSize.X);
  const float y = NeighbourTarget(vMode == kAlignPosEnd ? n.Bottom : n.Top, scene.PageSize.Y);
  return AffineListStep(caption, scene.EditModeID, objects, AlignToPoint(objects, hMode, vMode, x, y));
}

TRef<TZnUndo> FitToPage(const TPlacementScene& scene, int32_t mode) {
  const TInterfaceList objects = FilterSizeable(scene.Selection);
  const TRect2D b = GetUnionBounds(objects);
  const float w = RectWidth(b), h = RectHeight(b);
  const float pw = scene.PageSize.X, ph = scene.PageSize.Y;
  // The negated form also rejects sizes that are not numbers, and it keeps the divisions below
  // away from zero.
  if (objects.empty() || !(w >= kMinFitSize && h >= kMinFitSize && pw >= kMinFitSize && ph >= kMinFitSize))
    return nullptr;
  TRect2D target = scene.PageRect();
  if (mode != kFitStretch) {
    // A 100 x 50 selection on a 210 x 297 page gets k = min(2.1, 5.94) = 2.1 and becomes 210 x 105
    // with top 96. Fitted to the height, k is 5.94 and the width 594, so left is -192 and the
    // result sticks out on both sides.
    const double k = mode == kFitWidth    ? double(pw) / w
                     : mode == kFitHeight ? double(ph) / h
                                          : std::min(double(pw) / w, double(ph) / h);
    const double tw = w * k, th = h * k;
    const double left = (pw - tw) / 2, top = (ph - th) / 2;
    target = {float(left), float(top), float(left + tw), float(top + th)};
  }
  TAffineMatrix m;
  AffineRectToRect(b, target, m);
  return MakeAffineUndo(objects, AffineToIMatrix(m).get(), 0);
}

TRef<TZnUndo> MirrorSelection(const TPlacementScene& scene, bool horizontal) {
  const TInterfaceList objects = FilterSizeable(scene.Selection);
  const TRect2D b = GetUnionBounds(objects);
  if (!RectIsValid(b)) return nullptr;
  // Swapping two opposite edges makes the scale negative on that axis: with bounds from 10 to 30,
  // x = 10 maps to 30 and x = 15 to 25, and the bounds stay in place.
  const TRect2D flipped =
      horizontal ? TRect2D{b.Right, b.Top, b.Left, b.Bottom} : TRect2D{b.Left, b.Bottom, b.Right, b.Top};
  TAffineMatrix m;
  AffineRectToRect(b, flipped, m);
  return MakeRef<TznUndo_Affine>(horizontal ? "Mirror x" : "Mirror y", scene.EditModeID, objects,
                                 AffineToIMatrix(m), 0);
}

TRef<TZnUndo> DistributeSelection(const TPlacementScene& scene, bool pack, bool horizontal,
                                  const std::string& caption, float span) {
  DebugLog(kPlacementLogCategory, caption);
  const TInterfaceList objects = FilterSizeable(scene.Selection);
  TDistributeParams params;
  // For packing, Distance is the fixed gap, and RunDistribute passes 0 to put objects edge to
  // edge. Otherwise it is the whole extent: widths 10, 20 and 10 over 100 leave two gaps of 30.
  params.FixedStep = pack;
  params.Horizontal = horizontal;
  params.Mode = kDistSpaces;
  params.Distance = span;
  return AffineListStep(caption, scene.EditModeID, objects, Distribute(objects, params));
}

}  // namespace zn
