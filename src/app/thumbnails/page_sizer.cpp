/*
 * Lets the user drag the page's bottom-right corner to a new size. Mouse positions, Corner and
 * NewSize share page units with the origin at the page's top left, so the pointer's position is
 * itself the new size; the view's matrix turns it into screen pixels for drawing. MouseDown starts
 * a drag, HandleMouse passes each move to DragStep, and the release goes through Apply, which has
 * ResizePageStep build the undo step and hands it to HandUndo. During the drag only NewSize, the
 * cursor and an overlay layer change, not the page.
 */
#include "app/thumbnails/page_sizer.h"

#include "document/document_work_space.h"
#include "document/undo/preview_undo.h"
#include "drawing/overlay/canvas.h"
#include "drawing/overlay/layer_factories.h"
#include "drawing/shapes/shape_interfaces.h"
#include "drawing/snapping/snap_manager.h"
#include "drawing/zn_link.h"
#include "document/pages/page_obj.h"

namespace zn {
namespace {

constexpr TColor32 kGuideColour = 0xFF0000FF;
constexpr TColor32 kSnappedGuideColour = 0xFFFF0000;
constexpr TColor32 kNewEdgeColour = 0xFF0080FF;  // RGB(0, 128, 255)
constexpr int32_t kSizeTextOffset = 20;
constexpr int32_t kCornerMarkHalf = 8;
constexpr int32_t kCornerSquareHalf = 3;

constexpr TShiftState kButtons = ShiftBit(ssLeft) | ShiftBit(ssRight) | ShiftBit(ssMiddle);

// In the units of Page's document.
std::string SizeText(TZnLink* page, const TPoint2D& size) {
  return DocumentWorkSpace(page).FormatSize(size.X, size.Y, kFormatAddSuffix);
}

}  // namespace

TRef<TznUndo_PreviewChanges> ResizePageStep(TZnLink* page, const TPoint2D& newSize) {
  auto* pageObj = dynamic_cast<TznPageObj*>(page);
  const TRef<IPreviewState> state = Supports<IPreviewState>(page);
  // The comparisons are negated so that a NaN size is refused as well; a side of exactly 10
  // passes.
  if (!pageObj || !state || !(newSize.X >= kPageMinSize) || !(newSize.Y >= kPageMinSize)) return nullptr;
  // The new size is written while the preview is open, and the preview data is taken before
  // EndPreview closes it, so this order must stay.
  state->BeginPreview();
  pageObj->GetPageData().SetWidth(newSize.X);
  pageObj->GetPageData().SetHeight(newSize.Y);
  TRef<TPreviewData> data = state->CreatePreviewData();
  state->EndPreview();
  if (!data) return nullptr;
  TReleaseList<TPreviewData> items;
  // Detach hands the reference over to the list, so data no longer releases it when the function
  // ends.
  items.Add(data.Detach());
  return MakeRef<TznUndo_PreviewChanges>(kPageSizeUndoCaption, -1, std::move(items));
}

bool TPageSizer::HitsCorner(const TMouseData& mouse) const {
  if (Corner.X == 0 && Corner.Y == 0) return false;
  const float dx = mouse.X - Corner.X, dy = mouse.Y - Corner.Y;
  // Scale is page units per pixel, which keeps the reach at 6 pixels on screen at every zoom: a
  // Scale of 0.5 gives 3 units. Comparing squares avoids the root.
  const float reach = kPageSizerReachPixels * mouse.Scale;
  return dx * dx + dy * dy <= reach * reach;
}

bool TPageSizer::MouseDown(const TMouseData& mouse) {
  if (!(mouse.Shift & ShiftBit(ssLeft)) || !HitsCorner(mouse)) return false;
  DownMouse = mouse;
  // Starting from Corner makes a release before the first move keep the page's present size.
  NewSize = Corner;
  return true;
}

void TPageSizer::HandleMouse(const TMouseData& mouse) {
  // A mouse event without the left button ends the drag just as a release does, so a missed
  // mouse-up cannot leave it running. The size applied is the one from the last DragStep; the
  // position of this event is not used.
  if (!(mouse.Shift & ShiftBit(ssLeft)) || mouse.Event == meMouseUp) {
    if (View) View->SetLayer(kPageSizerDragLayer, nullptr);
    if (MouseWindow) MouseWindow->SetCapture(nullptr);
    Apply();
    return;
  }
  DragStep(mouse);
}

void TPageSizer::DragStep(const TMouseData& mouse) {
  NewSize = {mouse.X, mouse.Y};
  bool snappedX = false, snappedY = false;
  if (const TRef<ISnapManager> snap = Supports<ISnapManager>(MouseWindow)) {
    // The snap result of the previous step is cleared first, so that it cannot pass for one of
    // this step.
    snap->ClearSnap();
    // SnapPoint gets pixels per unit, the inverse of Scale: 0.5 becomes 2. A Scale of 0 or less
    // falls back to 1 instead of dividing by it.
    snap->SnapPoint(NewSize, mouse.Scale > 0 ? 1.0f / mouse.Scale : 1.0f);
    if (const TSnapData* data = snap->GetSnapData()) {
      // Each axis snaps on its own: with a target in X only, NewSize.Y stays at the pointer.
      snappedX = data->XTargetEdge != seNone;
      snappedY = data->YTargetEdge != seNone;
      if (snappedX) NewSize.X = data->SnapX;
      if (snappedY) NewSize.Y = data->SnapY;
    }
  }
  ShowDragLayer(snappedX, snappedY);
  if (View) View->SetCursor(kPageSizerCursor);
}

// Draws two guide lines across the whole view through the new corner, which also mark the page's
// new right and bottom edges, then the top and left edges from the page origin. Each step builds a
// new layer under the same key, and HandleMouse removes it by setting null.
void TPageSizer::ShowDragLayer(bool snappedX, bool snappedY) {
  const TRef<IMatrix> m = View ? View->GetMatrix() : nullptr;
  if (!m) return;
  const TRect view = View->GetClientRect();
  const TPoint corner = m->TransformXYRounded(NewSize.X, NewSize.Y);
  const TPoint origin = m->TransformXYRounded(0, 0);
  auto layer = std::make_unique<TVectorLayer>(kPageSizerDragLayer, kLayerOnScreen);
  TCanvas& canvas = layer->BeginPaint(view);
  canvas.Pen.Color = snappedX ? kSnappedGuideColour : kGuideColour;
  canvas.MoveTo(corner.X, view.Top);
  canvas.LineTo(corner.X, view.Bottom);
  canvas.Pen.Color = snappedY ? kSnappedGuideColour : kGuideColour;
  canvas.MoveTo(view.Left, corner.Y);
  canvas.LineTo(view.Right, corner.Y);
  canvas.Pen.Color = kNewEdgeColour;
  canvas.MoveTo(origin.X, origin.Y);
  canvas.LineTo(corner.X, origin.Y);
  canvas.MoveTo(origin.X, origin.Y);
  canvas.LineTo(origin.X, corner.Y);
  canvas.FontColor = kNewEdgeColour;
  canvas.CopyMode = cmSrcInvert;
  canvas.TextOut(corner.X + kSizeTextOffset, corner.Y + kSizeTextOffset, SizeText(CurrentPage(), NewSize));
  layer->EndPaint();
  View->SetLayer(kPageSizerDragLayer, std::move(layer));
}

void TPageSizer::Apply() {
  TZnLink* page = CurrentPage();
  if (!page || !HandUndo) return;
  // A size below the minimum yields no step, so such a drag ends without changing the page.
  if (TRef<TznUndo_PreviewChanges> step = ResizePageStep(page, NewSize)) HandUndo(TRef<TZnUndo>(step.get()));
}

std::unique_ptr<TFocusInfo> TPageSizer::GetFocusInfo(const TMouseData& mouse) {
  if (!HitsCorner(mouse)) return nullptr;
  auto info = std::make_unique<TFocusInfo>();
  info->Cursor = kPageSizerCursor;
  info->Hint = kPageSizerFocusHint;
  return info;
}

std::unique_ptr<TLayerObject> TPageSizer::GetHintLayer(const TMouseData& mouse) {
  // With a button held there is no hint, which keeps the balloon out of the way of a drag.
  if (!MouseWindow || !View || (mouse.Shift & kButtons) != 0 || !HitsCorner(mouse)) return nullptr;
  const TRef<IMatrix> m = View->GetMatrix();
  if (!m) return nullptr;
  const TPoint p = m->TransformXYRounded(Corner.X, Corner.Y);
  return CreateHintBalloonLayer(kPageSizerHintLayer, p, View->GetClientRect(), kHintPreferRight,
                                std::string(kPageSizerHintTitle) + SizeText(CurrentPage(), Corner));
}

void TPageSizer::UpdateOverlay() {
  if (!View || Corner.X == 0 || Corner.Y == 0) return;
  // A view not laid out yet has no matrix: the mark comes with its first
  // layer rebuild.
  const TRef<IMatrix> m = View->GetMatrix();
  if (!m) return;
  // The mark is laid out in screen pixels around the transformed corner, so it stays a 6 x 6
  // square inside a 16 x 16 layer whatever the zoom.
  const TPoint c = m->TransformXYRounded(Corner.X, Corner.Y);
  auto layer = std::make_unique<TVectorLayer>(kPageSizerCornerLayer, kLayerOnScreen);
  TCanvas& canvas = layer->BeginPaint(
      {c.X - kCornerMarkHalf, c.Y - kCornerMarkHalf, c.X + kCornerMarkHalf, c.Y + kCornerMarkHalf});
  canvas.Brush.Color = kSnappedGuideColour;
  canvas.FillRect({c.X - kCornerSquareHalf, c.Y - kCornerSquareHalf, c.X + kCornerSquareHalf, c.Y + kCornerSquareHalf});
  layer->EndPaint();
  View->SetLayer(kPageSizerCornerLayer, std::move(layer));
}

}  // namespace zn
