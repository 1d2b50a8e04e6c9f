// The generic edit mode as snap provider: the targets around a dragged
// point or rectangle (the edit window's own snapping, the page, guides and
// dimension lines, other objects), the snappers handed to the transform
// frame and to the curve editors, and the snap lines of layer 61.
#include <cmath>

#include "document/pages/page_obj.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/shapes/shape_interfaces.h"
#include "editing/generic_edit_mode.h"

namespace zn {
namespace {

// Object kinds of dimension lines and guides.
constexpr int32_t kKindDimension = 110;
constexpr int32_t kKindDynamicDimension = 111;
constexpr int32_t kKindGuide = 112;

constexpr TColor32 kSnapLineColour = 0xFF008000;
constexpr TColor32 kSnapLabelColour = 0xFF404080;
// Where the labels sit beside their lines, in pixels.
constexpr int32_t kLabelGap = 10;
constexpr int32_t kLabelHeight = 16;
constexpr int32_t kLabelIndent = 12;

// Guides count as dimensions here, so a guide is marked as both in the sorting below.
bool IsDimension(int32_t kind) { return kind == kKindDimension || kind == kKindDynamicDimension || kind == kKindGuide; }

// Fails for objects that cannot give shape bounds; they are then left out as targets. The
// description becomes the target's hint.
bool TargetOf(IznLinkObj* link, TSnapObject& target) {
  TRef<IShapeBoundsInfo> info = Supports<IShapeBoundsInfo>(link);
  if (!info || !info->GetShapeBounds(false, target.Rect, nullptr)) return false;
  target.Hint = info->GetDescription();
  return true;
}

}  // namespace

// Collects the scene anew for every snap, so moved or newly selected objects are seen without any
// cache to refresh. An invalid mode gives an empty scene.
TSnapScene TGenericEditMode::SnapSceneFor(bool forRect) {
  TSnapScene scene;
  if (!IsValid()) return scene;
  // Null when the mouse window offers no snapping of its own.
  scene.Window = dynamic_cast<ISnapManager*>(mouseWindow_.get());
  if (services_.SnapSwitches) scene.Switches = services_.SnapSwitches();
  if (services_.PageSize) {
    const TPoint2D size = services_.PageSize();
    scene.Page = {0, 0, size.X, size.Y};
  }
  scene.Paused = dragPaused_;
  scene.HandleTransform = dragState_ == edsHandle;
  TRef<IznLinkObj> layer = GetLayerLink();
  const int32_t count = layer ? layer->GetCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    TRef<IznLinkObj> child;
    if (!layer->GetChild(i, child) || !child) continue;
    const TRef<IznTreeLink> tree = Supports<IznTreeLink>(child);
    // A child without a tree link gets kind 0 and is treated as an ordinary object.
    const int32_t kind = tree ? tree->GetObjKind() : 0;
    TSnapObject target;
    // Selected children are marked, not skipped here; AddSnapTarget gets the mark together with
    // the kind and forRect.
    const TSnapChild sort{.Dimension = IsDimension(kind), .Guide = kind == kKindGuide, .Selected = child->IsSelected()};
    if (TargetOf(child.get(), target)) AddSnapTarget(scene, sort, forRect, target);
  }
  // Rectangles also snap to the guides and dimensions of the master page
  // the page shows, selected or not.
  if (const auto* page = dynamic_cast<const TznPageObj*>(layer.get()); forRect && page)
    if (const TznPageObj* master = page->GetMasterPage())
      for (int32_t i = 0; i < master->GetChildCount(); ++i) {
        TRef<IznLinkObj> child;
        master->GetChild(i, child);
        const TRef<IznTreeLink> tree = Supports<IznTreeLink>(child);
        TSnapObject target;
        // Only dimensions and guides of the master page are taken; its other objects are no
        // targets. They go straight to the guides, without the sorting used for the layer's own
        // children.
        if (tree && IsDimension(tree->GetObjKind()) && TargetOf(child.get(), target))
          scene.Guides.push_back(std::move(target));
      }
  return scene;
}

// Leaves its result in snapData_, which the snappers read right afterwards and PaintSnapLines
// reads later. The data is reset first, so an invalid mode leaves no result from an earlier snap.
void TGenericEditMode::SnapRect(const TRect2D& r, TSnapEdges edges, float scale) {
  InitSnapData(snapData_);
  if (IsValid()) SnapRectInScene(SnapSceneFor(true), r, edges, scale, snapData_);
}

// Works like SnapRect on the same shared data, but its scene leaves out the master page's guides.
void TGenericEditMode::SnapPoint(const TPoint2D& p, float scale) {
  InitSnapData(snapData_);
  if (IsValid()) SnapPointInScene(SnapSceneFor(false), p, scale, snapData_);
}

// Hands the frame the edges that snapped, the shift to apply and the place of the snap lines. The
// rectangle itself is not moved here; that is left to the caller.
uint8_t TGenericEditMode::RepoSnapRect(const TRect2D& r, uint8_t edges, float radius, TPoint2D& shift,
                                       TPoint2D& guide) {
  SnapRect(r, TSnapEdges::FromBits(edges), radius);
  shift = {snapData_.OffsetX, snapData_.OffsetY};
  guide = {snapData_.SnapX, snapData_.SnapY};
  return snapData_.SnappedEdges.Bits();
}

uint8_t TGenericEditMode::RepoSnapPoint(const TPoint2D& p, float radius, TPoint2D& shift, TPoint2D& guide) {
  SnapPoint(p, radius);
  shift = {snapData_.OffsetX, snapData_.OffsetY};
  guide = {snapData_.SnapX, snapData_.SnapY};
  return snapData_.SnappedEdges.Bits();
}

// The returned function holds a plain pointer to this mode, so it must not be called after the
// mode is gone. It changes the point only when it returns true.
TPointSnapper TGenericEditMode::GetPointSnapper() {
  return [this](TPoint2D& p) {
    TRef<IMatrix> view = view_ ? view_->GetMatrix() : nullptr;
    // Without a view, or at scale 0, there is no snapping, and snapData_ keeps its earlier
    // content.
    if (!view || view->GetScale() == 0) return false;
    SnapPoint(p, view->GetScale());
    if (snapData_.SnappedEdges.Empty()) return false;
    p = {p.X + snapData_.OffsetX, p.Y + snapData_.OffsetY};
    return true;
  };
}

TRectSnapper TGenericEditMode::GetRectSnapper() {
  return [this](TRect2D& r) {
    TRef<IMatrix> view = view_ ? view_->GetMatrix() : nullptr;
    if (!view || view->GetScale() == 0) return false;
    SnapRect(r, TSnapEdges::FromBits(0x7E), view->GetScale());
    if (snapData_.SnappedEdges.Empty()) return false;
    // Opposite sides get the same offset, so the rectangle moves without changing size: 10 to 30
    // with an offset of 2 becomes 12 to 32.
    r = {r.Left + snapData_.OffsetX, r.Top + snapData_.OffsetY, r.Right + snapData_.OffsetX,
         r.Bottom + snapData_.OffsetY};
    return true;
  };
}

// Draws from what the last snap left in snapData_, so it must run after SnapRect or SnapPoint.
// With no target edge on either axis it draws nothing.
void TGenericEditMode::PaintSnapLines(TCanvasEx& canvas) {
  if (!IsValid() || (snapData_.XTargetEdge == seNone && snapData_.YTargetEdge == seNone)) return;
  TRef<IMatrix> view = view_->GetMatrix();
  if (!view) return;
  const TRect client = view_->GetClientRect();
  TCanvas& c = canvas.Canvas();
  SetNotXorPenStyle(c, kSnapLineColour, true);
  // Both coordinates are transformed together even if just one axis has a candidate, so very large
  // values are capped first. The tests below use the uncapped ones.
  const TPoint2D at = view->TransformXY(std::min(snapData_.SnapX, 1e9f), std::min(snapData_.SnapY, 1e9f));
  const auto x = static_cast<int32_t>(std::lround(at.X));
  const auto y = static_cast<int32_t>(std::lround(at.Y));
  // The axes are independent: a snap in X alone gives just the vertical line and its label.
  if (snapData_.SnapX < kSnapNoCandidate) {
    canvas.Line(x, client.Top, x, client.Bottom);
    // The label stands right of the line near the bottom edge: with the line at 100 and the client
    // bottom at 600 it is placed at (110, 574).
    canvas.XorTextOut(x + kLabelGap, client.Bottom - kLabelGap - kLabelHeight,
                      snapData_.XHint + " " + SnapEdgeWord(snapData_.XTargetEdge), kSnapLabelColour);
  }
  if (snapData_.SnapY < kSnapNoCandidate) {
    canvas.Line(client.Left, y, client.Right, y);
    // This label sits 10 pixels below its line and 10 + 12 = 22 pixels in from the left edge.
    canvas.XorTextOut(client.Left + kLabelGap + kLabelIndent, y + kLabelGap,
                      snapData_.YHint + " " + SnapEdgeWord(snapData_.YTargetEdge), kSnapLabelColour);
  }
}

}  // namespace zn
