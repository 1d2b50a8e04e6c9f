// The dimension's edit decoration on the view's overlay: its extension and
// dimension lines dotted, and its handles (a cross marks a first point
// given in page coordinates).
#include <cmath>

#include "document/edit/edit_state_data.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/snapping/snap_logic.h"
#include "drawing/view/view_layer.h"
#include "effects/dimension/dim_obj.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// These two numbers are the slots under which the view keeps the object's overlay layers:
// RefreshOverlay and RefreshEditState address the same slots, so a layer replaces or clears the
// one drawn before it.
constexpr int32_t kEditDecorationLayer = 403;
constexpr int32_t kFocusLayer = 405;
constexpr int32_t kLayerLevel = 1;
// Pixels added on each side of the drawn area, so that marks which report only their centre, like
// the focus square, still lie inside the layer's bounds.
constexpr int32_t kLayerMargin = 8;
constexpr TColor32 kSilver = 0xFFC0C0C0;
constexpr TColor32 kCrossColor = 0xFF0080FF;
constexpr int32_t kSquareRadius = -2;
constexpr int32_t kCrossReach = 5;
constexpr int32_t kHighlightCrossReach = 7;
constexpr int32_t kHighlightSquareRadius = -3;
// The cursor kind and hit code of a handle under the pointer.
constexpr int16_t kHandleCursor = 4;
constexpr uint8_t kNodeHitCode = 2;
// The drag readout stands this far from the pointer, its lines this far apart.
constexpr int32_t kReadoutDX = -40;
constexpr int32_t kReadoutDY = 55;
constexpr int32_t kReadoutLine = 20;
constexpr TColor32 kSnappedColor = 0xFFFF0000;
constexpr TColor32 kReadoutColor = 0xFF0080FF;
// The dimension point each handle (1 to 4) stands on.
constexpr int32_t kHandlePoint[] = {5, 3, 2, 1};
// A guide without its label is drawn this far along the view.
constexpr float kGuideScreenReach = 2000;

// P is in view pixels. For a plain cross at (100, 100) the diagonals span (95, 95) to (106, 106),
// and both extremes are reported so that the layer's bounds include the arms.
void DrawCross(TCanvasEx& canvas, const TPoint2D& p, bool highlighted = false) {
  canvas.SetPenMode(pmNotXor, false, highlighted ? clBlack : kCrossColor);
  const float reach = highlighted ? kHighlightCrossReach : kCrossReach;
  const TPoint2D a{p.X - reach, p.Y - reach}, b{p.X + reach + 1, p.Y + reach + 1};
  canvas.LineF(a, b);
  canvas.LineF({a.X, b.Y}, {b.X, a.Y});
  canvas.IncludePointF(a);
  canvas.IncludePointF(b);
}

}  // namespace

// Points come from the preview state, so the decoration follows a running drag, and the result is
// null when there is nothing to show. Callers must allow for that.
std::unique_ptr<TLayerObject> TznDimObj::EditLayer(const IMatrix* matrix) {
  TDimPoints p;
  if (!matrix || !GetPoints(true, p)) return nullptr;
  // Taken before the loop below overwrites the points with view pixels, because the coordinate
  // text needs document units.
  const float guideAt = IsXKind() ? p[4].X : p[4].Y;
  for (TPoint2D& point : p) point = matrix->TransformPt(point);
  auto layer = std::make_unique<TVectorLayer>(kEditDecorationLayer, kLayerLevel);
  TCanvasEx& canvas = layer->BeginPaintEx({});
  const bool labelled = State->Params.GetBool(kDimShowLabel);
  // A guide without its label has no extension or dimension lines to show; DrawGuideLine draws it
  // instead.
  if (!IsGuide() || labelled) {
    canvas.SetPenMode(pmNotXor, true, kSilver);
    canvas.LineF(p[0], p[5]);
    canvas.LineF(p[2], p[1]);
    canvas.LineF(p[4], p[3]);
  }
  if (IsGuide()) DrawGuideLine(canvas, p, labelled);
  if (State->Params.Kind() != dkFree) {
    // The coordinate stands in for the label, so it is left out when the style already shows one.
    if (IsGuide() && !GetStyle().LabelShown) DrawGuideCoordinate(canvas, p, guideAt);
    if (IsFollowing()) {
      // The measured object's bounds.
      const TRect2D r = GetRefRect();
      canvas.SetPenMode(pmNotXor, true, kSilver);
      const TPoint2D corners[] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
      // Each corner is transformed on its own, so the outline stays right under a rotated view;
      // the remainder closes it, the last side running from corner 3 back to corner 0.
      for (int32_t i = 0; i < 4; ++i)
        canvas.LineF(matrix->TransformPt(corners[i]), matrix->TransformPt(corners[(i + 1) % 4]));
    }
  }
  if (labelled) {
    canvas.SetPenMode(pmNot, false, clBlue);
    // These are handles 3, 4 and 2, matching kHandlePoint. Handle 1 at p[5] comes separately,
    // since its mark depends on the first point being absolute.
    for (int32_t i : {2, 1, 3}) canvas.DrawSquareF(p[i], kSquareRadius);
    if (GetState(true).Params.GetBool(kDimFirstAbsolute))
      DrawCross(canvas, p[5]);
    else
      canvas.DrawSquareF(p[5], kSquareRadius);
  }
  for (int32_t i : {0, 4, 5, 3}) canvas.IncludePointF(p[i]);
  const TRect drawn = canvas.DrawnArea();
  layer->EndPaintEx();
  // An empty area has Left beyond Right. It must be caught before the margin is added: Left 1 and
  // Right 0 would grow to -7 and 8 and pass for a real area.
  if (drawn.Left > drawn.Right) return nullptr;
  layer->Bounds = {drawn.Left - kLayerMargin, drawn.Top - kLayerMargin, drawn.Right + kLayerMargin,
                   drawn.Bottom + kLayerMargin};
  return layer;
}

std::unique_ptr<TFocusInfo> TznDimObj::GetFocusInfo(int32_t /*mode*/, uint8_t /*shift*/, const TMouseData& mouse,
                                                     const TRect& /*r*/, const IMatrix* matrix) {
  // Without a drag the handle is looked up under the pointer; during one it stays the dragged
  // handle wherever the pointer goes. A creation counts as handle 2, which stands on p[3].
  int32_t handle = 0;
  if (!EditState)
    handle = HitHandle({mouse.X, mouse.Y}, mouse.Scale);
  else
    handle = EditState->Kind == kDimDragCreate ? 2 : EditState->HandleIndex;
  // Covers both the -1 of a missed hit test and a drag that has no handle.
  if (handle <= 0) return nullptr;
  auto focus = std::make_unique<TFocusInfo>();
  focus->Cursor = kHandleCursor;
  focus->Kind = kNodeHitCode;
  focus->Hint = "Node " + std::to_string(handle);
  focus->Layer = FocusLayer(mouse, matrix, handle);
  return focus;
}

std::unique_ptr<TVectorLayer> TznDimObj::FocusLayer(const TMouseData& mouse, const IMatrix* matrix, int32_t handle) {
  TDimPoints p;
  if (!matrix || handle <= 0 || !GetPoints(false, p)) return nullptr;
  auto layer = std::make_unique<TVectorLayer>(kFocusLayer, kLayerLevel);
  TCanvasEx& canvas = layer->BeginPaintEx({});
  // Handles 5 to 7 have no entry in kHandlePoint, so they get no mark here. Handle 2, for example,
  // reads entry 1 and stands on p[3].
  if (handle <= 4) {
    const TPoint2D at = matrix->TransformPt(p[kHandlePoint[handle - 1]]);
    const bool cross = handle == 1 && State->Params.GetBool(kDimFirstAbsolute);
    // The pens invert what is below them, so repeating the plain mark over an identical one
    // cancels it, and the larger mark then takes its place.
    for (bool highlighted : {false, true}) {
      if (cross) {
        DrawCross(canvas, at, highlighted);
      } else {
        canvas.SetPenMode(pmNot, false, clBlue);
        canvas.DrawSquareF(at, highlighted ? kHighlightSquareRadius : kSquareRadius);
        canvas.IncludePointF(at);
      }
    }
  }
  const bool snapped = EditState && EditState->SnapData && !EditState->SnapData->SnappedEdges.Empty();
  if (EditState && (snapped || EditState->Kind == kDimDragCreate)) {
    // Where the pointer is and how long the dimension becomes.
    const TPoint at = matrix->TransformPtRounded({mouse.X, mouse.Y});
    const TColor32 color = snapped ? kSnappedColor : kReadoutColor;
    const std::string position = LabelWorkSpace().FormatSize(mouse.X, mouse.Y, kFormatAddSuffix);
    // The offsets are view pixels: with the pointer at (300, 200) the position is written at (260,
    // 255) and the length at (260, 275).
    canvas.XorTextOut(at.X + kReadoutDX, at.Y + kReadoutDY, position, color);
    canvas.XorTextOut(at.X + kReadoutDX, at.Y + kReadoutDY + kReadoutLine, "Length: " + GetLabelText(true), color);
  }
  const TRect drawn = canvas.DrawnArea();
  layer->EndPaintEx();
  layer->Bounds = {drawn.Left - kLayerMargin, drawn.Top - kLayerMargin, drawn.Right + kLayerMargin,
                   drawn.Bottom + kLayerMargin};
  return layer;
}

void TznDimObj::DrawGuideLine(TCanvasEx& canvas, const TDimPoints& p, bool labelled) const {
  // With the label the guide ends at its label row, so it needs only the points themselves.
  if (labelled) {
    canvas.SetPenMode(pmNotXor, true, kSilver);
    canvas.LineF(p[4], p[3]);
    canvas.SetPenMode(pmNotXor, false, clBlack);
    canvas.LineF(p[1], p[3]);
    return;
  }
  // Without its label the guide runs across the whole view.
  TPoint2D s = p[1], t = p[3];
  (IsXKind() ? s.Y : s.X) = 0;
  (IsXKind() ? t.Y : t.X) = kGuideScreenReach;
  // For an X guide at pixel 150 the line runs from (150, 0) to (150, 2000).
  canvas.SetPenMode(pmNotXor, false, clBlack);
  canvas.LineF(s, t);
  canvas.IncludePointF(s);
  canvas.IncludePointF(t);
}

void TznDimObj::DrawGuideCoordinate(TCanvasEx& canvas, const TDimPoints& p, float guideAt) {
  const TWorkSpace& space = LabelWorkSpace();
  const std::string text =
      IsXKind() ? space.FormatPosX(kFormatAddSuffix, guideAt) : space.FormatPosY(kFormatAddSuffix, guideAt);
  // The text size is needed first, because the placement below centres or offsets the text by it.
  const TTextExtent extent = canvas.Canvas().TextExtent(text);
  const int32_t cx = extent.Width, cy = extent.Height;
  const bool snapped = EditState && EditState->SnapData && !EditState->SnapData->SnappedEdges.Empty();
  const TColor32 color = snapped ? kSnappedColor : kReadoutColor;
  const bool labelled = State->Params.GetBool(kDimShowLabel);
  const bool drawnLabelled = GetState(true).Params.GetBool(kDimShowLabel);
  const auto rnd = [](float v) { return static_cast<int32_t>(std::lround(v)); };
  const std::string label = drawnLabelled ? "(" + GetLabelText(true) + ")" : std::string();
  int32_t x = 0, y = 0;
  if (IsXKind()) {
    x = labelled ? rnd(p[4].X) - cx / 2 : rnd(p[4].X) + 20;
    // The text goes on the side of p[4] away from p[3]. With a text height of 16 and p[4].Y at
    // 100, the upper case starts at 64: two rows of 16 end at 96, a quarter row short of the
    // point. The lower case starts a quarter row below it.
    y = p[4].Y >= p[3].Y ? rnd(p[4].Y) + rnd(0.25f * cy) : rnd(p[4].Y) - rnd(2.25f * cy);
    if (!labelled) y = 24;
    canvas.XorTextOut(x, y, text, color);
    if (!label.empty())
      canvas.XorTextOut(rnd(p[4].X) - canvas.Canvas().TextExtent(label).Width / 2, y + cy, label, color);
  } else {
    // To the left, the text's own width is subtracted too, so the gap to the point is one text
    // height on either side.
    x = p[4].X >= p[3].X ? rnd(p[4].X) + cy : rnd(p[4].X) - cx - cy;
    // One row up, so the coordinate sits above the guide and the label row below it.
    y = rnd(p[4].Y - cy);
    if (!drawnLabelled) {
      y = rnd(p[4].Y + 10);
      x = 32;
    }
    canvas.XorTextOut(x, y, text, color);
    if (!label.empty()) canvas.XorTextOut(x, y + cy, label, color);
  }
}

void TznDimObj::RefreshOverlay() {
  const TRef<IViewLayer> view = EditState ? EditState->ViewLayer : nullptr;
  const TRef<IMatrix> matrix = view ? view->GetMatrix() : nullptr;
  if (!matrix) return;
  // Both slots change within one update. The focus mark is dropped because it may no longer match
  // the redrawn handles. The early return above comes before this call, so begin and end stay
  // paired.
  view->BeginUpdate();
  view->SetLayer(kEditDecorationLayer, EditLayer(matrix.get()));
  view->SetLayer(kFocusLayer, nullptr);
  view->EndUpdate();
}

void TznDimObj::ExecuteEditCommand(int32_t /*mode*/, int32_t /*param*/, IInterface* context, int32_t /*value*/,
                                   const TEditLayerCallback& callback) {
  const TRef<IMatrix> view = EditModeViewMatrix(context);
  // Ownership of the layer passes to the callback, which is not called when there is no matrix or
  // nothing to draw.
  if (std::unique_ptr<TLayerObject> layer = EditLayer(view.get())) callback(kEditDecorationLayer, std::move(layer));
}

// Handing over null for both slots withdraws the decoration and the focus mark together.
void TznDimObj::RefreshEditState(const TEditLayerCallback& callback, IInterface* /*context*/) {
  callback(kEditDecorationLayer, nullptr);
  callback(kFocusLayer, nullptr);
}

}  // namespace zn
