/*
 * Runs the mouse editing of shapes described by a parameter block and draws the feedback for it.
 * BeginEdit picks a handle and clones the committed block, TrackEdit changes the clone and shows
 * it, and EndEdit hands the clone to the caller. The committed block stays as it was during the
 * drag, as the fixed start from which moves are measured. EditState exists only while an edit
 * runs, and other methods test it for that. Concrete shapes supply the handles, the curve and the
 * drags of their own parameters.
 */
#include "document/parametric/param_shape.h"

#include "document/parametric/shape_drags.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/layer_factories.h"

namespace zn {
namespace {

// Every handle index a shape may use.
constexpr int32_t kMaxHandles = 16;
// The feedback layers reach this far beyond what they draw.
constexpr int32_t kLayerMargin = 8;
// The outline of the committed shape and of its adjustment drags.
constexpr TColor32 kOutlineColor = 0xFF4080FF;
// The point of a handle a shape does not have.
constexpr float kNoHandlePoint = 2147483648.0f;
// The cursor kind of a handle under the pointer.
constexpr int16_t kHandleCursor = 4;

// Drawn from 10 to 20, a layer gets bounds from 2 to 28.
void GrowToDrawn(TLayerObject& layer, const TRect& drawn) {
  layer.Bounds = {drawn.Left - kLayerMargin, drawn.Top - kLayerMargin, drawn.Right + kLayerMargin,
                  drawn.Bottom + kLayerMargin};
}

}  // namespace

// Null for a block without a placement, which callers have to allow for.
TPlacedParamObj* TBlockShape::PlacedBlock() const { return dynamic_cast<TPlacedParamObj*>(&Block()); }

TPoint2D TBlockShape::GetCenter() const {
  const TPlacedParamObj* p = PlacedBlock();
  return p ? p->GetOrigin() : TPoint2D{0, 0};
}

// The shape gives the handle in its own coordinates and the placement takes it to the page. Check
// the result before using info, as a false return may leave it unset or from an earlier call.
bool TBlockShape::GetHandleInfo(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const auto* placed = dynamic_cast<const TPlacedParamObj*>(&block);
  if (!placed || !GetLocalHandle(index, block, info)) return false;
  TAffineMatrix m;
  placed->GetPlacement(m);
  info.Point = AffineTransformPt(m, info.Point);
  return true;
}

// Handles 1 and 2 for shapes built on the unit circle. At (1, 0) the radius handle follows the
// placement's turn and first scale without reading any parameter.
bool TBlockShape::UnitCircleHandle(int32_t index, THandleInfo& info) {
  if (index == 1)
    info = {{0, 0}, THandleMark::Cross, 3, "Center "};
  else if (index == 2)
    info = {{1, 0}, THandleMark::Square, 2, "Radius "};
  else
    return false;
  return true;
}

// A null block means the committed one. A missing handle gives a far-off point and no error, so
// use GetHandleInfo where the difference matters.
TPoint2D TBlockShape::GetHandlePoint(int32_t index, const TGeoParamObj* block) const {
  THandleInfo info;
  if (!GetHandleInfo(index, block ? *block : Block(), info)) return {kNoHandlePoint, kNoHandlePoint};
  return info.Point;
}

int32_t TBlockShape::NearestHandle(const TPoint2D& p, int32_t modeID, float scale, float pixels,
                                   std::initializer_list<int32_t> order) const {
  // In these two modes no handle can be taken.
  if (modeID == -2 || modeID == -4) return -1;
  // Squared distances are compared, which saves the roots. With 12 pixels and a scale of 0.5 the
  // reach is 6 units and the limit 36.
  float limit = (pixels * scale) * (pixels * scale);
  int32_t found = -1;
  THandleInfo info;
  for (int32_t index : order) {
    if (!HandleAt(index, info)) continue;
    const float d = PtDistSqr(p, info.Point);
    // The limit shrinks to the best distance so far. The comparison is strict, so of handles at
    // the same point the one earlier in the order wins.
    if (d < limit) {
      limit = d;
      found = index;
    }
  }
  return found;
}

// New shapes and centre moves are drawn with the handle pen, other drags with the outline colour.
void TBlockShape::SetFeedbackPen(TCanvasEx& canvas, bool create, bool centre) const {
  if (create || centre)
    SetHandlePen(canvas);
  else
    canvas.SetPenMode(pmNotXor, true, kOutlineColor);
}

TAffineMatrix TBlockShape::GetPlacement() const {
  TAffineMatrix m;
  if (const TPlacedParamObj* p = PlacedBlock()) p->GetPlacement(m);
  return m;
}

bool TBlockShape::HandlesProp(int32_t id) const {
  const TPlacedParamObj* p = PlacedBlock();
  return p && p->HandlesProp(id);
}

bool TBlockShape::ApplyProp(const TData& data) {
  TPlacedParamObj* p = PlacedBlock();
  return p && p->ApplyProp(data);
}

void TBlockShape::PublishProps(TDataList& list, bool onlyExisting) const {
  if (const TPlacedParamObj* p = PlacedBlock()) p->PublishProps(list, onlyExisting);
}

// The old geometry goes first, so a block that gives no curve leaves the shape without geometry
// and not with an outdated one.
void TBlockShape::BuildGeometry() {
  SetGeometry(nullptr);
  if (TGeoCurvePtr curve = MakeCurveFrom(Block())) SetGeometry(std::make_unique<TSharedGeo>(std::move(curve)));
}

// The curve is built anew from the edit copy at each call. Without a running edit, or without a
// curve, the bounds are empty.
TRect2D TBlockShape::GetEditBounds() const {
  const TGeoCurvePtr curve = EditParams ? MakeCurveFrom(*EditParams) : nullptr;
  return curve ? curve->GetBounds() : kEmptyCurveBounds;
}

// The cross mark is what makes a handle a centre: a shape that gives a handle this mark gets a
// move of the origin in DragHandle, and its DragLocal is not called.
bool TBlockShape::HandleMovesShape(int32_t index) const {
  THandleInfo info;
  return HandleAt(index, info) && info.Mark == THandleMark::Cross;
}

// The pointer is taken into the shape's coordinates by the committed placement. Using the edited
// one would feed each change back into the next move.
void TBlockShape::DragHandle(int32_t index, const TMouseData& mouse) {
  TPlacedParamObj* committed = PlacedBlock();
  auto* edit = dynamic_cast<TPlacedParamObj*>(EditParams.get());
  THandleInfo info;
  if (!committed || !edit || !HandleAt(index, info)) return;
  if (HandleMovesShape(index))
    DragOrigin(*edit, *committed, *EditState);
  else
    DragLocal(index, LocalDragPoint(*committed, info.Point, *EditState), mouse);
}

bool TBlockShape::BeginEdit(IEditMode* mode, uint8_t flags, const TMouseData& mouse, const TWorkSpace& units) {
  // What an earlier edit left is cleared before the handle search, so a press that misses also
  // leaves no edit running.
  EditState.reset();
  EditParams.reset();
  int32_t handle = -1;
  const bool create = (flags & kShapeEditCreate) != 0;
  if (!create) {
    handle = FindHandle({mouse.X, mouse.Y}, mode ? mode->GetModeID() : 0, mouse.Scale);
    if (handle < 0) return false;
  }
  // From here on the drag works on this copy; Block() keeps the values from before the press.
  EditParams = Block().CloneBlock();
  EditState = std::make_unique<TEditStateData>();
  EditState->BeginDrag(mode, mouse, create);
  EditState->Kind = create ? kShapeCreateDrag : kShapeHandleDrag;
  EditState->HandleIndex = handle;
  // Only the address is kept, so the workspace must outlive the edit.
  dragUnits_ = &units;
  return true;
}

// Does nothing without a running edit. Otherwise the drag state is updated first, because the
// shape's drag methods read the pointer from it.
uint8_t TBlockShape::TrackEdit(const TMouseData& mouse) {
  if (!EditState) return 0;
  EditState->Result = 0;
  const bool create = EditState->Kind == kShapeCreateDrag;
  // Creation snaps regardless of handle; in a handle drag the shape decides through HandleSnaps.
  EditState->UpdateDrag(mouse, create || HandleSnaps(EditState->HandleIndex));
  // Until the drag has really started the copy stays equal to the committed block, so a plain
  // click on a handle ends without a change.
  if (!EditState->DragStarted) return EditState->Result;
  if (create)
    DragCreate(mouse);
  else
    DragHandle(EditState->HandleIndex, mouse);
  ShowDragFeedback();
  return EditState->Result;
}

// Ends the edit and passes ownership of the new block to the caller; the committed block is not
// replaced here. newParams stays null when there is nothing to take over.
uint8_t TBlockShape::EndEdit(const TMouseData& /*mouse*/, std::unique_ptr<TGeoParamObj>& newParams) {
  newParams.reset();
  if (!EditState) return 0;
  // Both layers are removed whatever the outcome, or the drag outline would stay on screen.
  if (EditState->ViewLayer) {
    EditState->ViewLayer->SetLayer(kShapeFeedbackLayer, nullptr);
    EditState->ViewLayer->SetLayer(kShapeRepoLayer, nullptr);
  }
  uint8_t result = 0;
  // A creation hands over its block even if the pointer never moved.
  if (EditState->Kind == kShapeCreateDrag) {
    newParams = std::move(EditParams);
    result = kShapeEditNewObject | kShapeEditChanged;
  } else {
    uint32_t oldMask = 0, newMask = 0;
    // A handle drag counts only if a value differs, so dragging out and back to the start reports
    // no change.
    if (EditParams->CompareValues(Block().Slots, oldMask, newMask)) {
      newParams = std::move(EditParams);
      result = kShapeEditChanged;
    }
  }
  // The state goes last, since the lines above still read its kind and view layer.
  EditParams.reset();
  EditState.reset();
  return result;
}

// Needs a running edit, as it reads EditState and dragUnits_.
std::unique_ptr<TVectorLayer> TBlockShape::MakeOutlineLayer(const TGeoParamObj& block, const IMatrix& view,
                                                            uint8_t level) const {
  auto layer = std::make_unique<TVectorLayer>(kShapeFeedbackLayer, level);
  TCanvasEx& canvas = layer->BeginPaintEx({});
  const bool create = EditState->Kind == kShapeCreateDrag;
  const int32_t handle = EditState->HandleIndex;
  THandleInfo info;
  // Tells a centre move from other handle drags, which decides the pen.
  const bool centre = !create && HandleAt(handle, info) && info.Mark == THandleMark::Cross;
  // A new shape always shows its outline; in a handle drag the shape may turn it off through
  // DrawsDragOutline.
  if (TGeoCurvePtr curve = create || DrawsDragOutline() ? MakeCurveFrom(block) : nullptr) {
    SetFeedbackPen(canvas, create, centre);
    DrawShapeOutline(canvas, *curve, view);
  }
  if (create) {
    // A new shape shows where its centre will be.
    for (int32_t i = 0; i < kMaxHandles; ++i)
      if (GetHandleInfo(i, block, info) && info.Mark == THandleMark::Cross)
        DrawHandleMark(canvas, view, info.Point, info.Mark, false);
  } else {
    if (MarksDraggedHandle() && GetHandleInfo(handle, block, info))
      DrawHandleMark(canvas, view, info.Point, info.Mark, false);
    DrawDragExtras(canvas, view, block, handle, *dragUnits_);
  }
  // The drawn area is taken from the canvas while painting is still open, then widened into the
  // layer's bounds.
  const TRect drawn = canvas.DrawnArea();
  layer->EndPaintEx();
  GrowToDrawn(*layer, drawn);
  return layer;
}

// Without a view layer or a view matrix the drag still changes the copy; it just is not shown.
void TBlockShape::ShowDragFeedback() {
  if (!EditState->ViewLayer) return;
  const TRef<IMatrix> view = EditState->GetViewMatrix();
  if (!view) return;
  const bool create = EditState->Kind == kShapeCreateDrag;
  EditState->ViewLayer->SetLayer(kShapeFeedbackLayer,
                                 MakeOutlineLayer(*EditParams, *view, create ? CreationLevel() : kLayerInBase));
  // The second layer belongs to creation only, and EndEdit takes it away together with the
  // outline.
  if (create && ShowsRepoFeedback()) EditState->ViewLayer->SetLayer(kShapeRepoLayer, CreateRepoLayer(*dragUnits_));
}

// Kind 1 marks the object with one small square, kind 2 draws the marks the shape asks for. Other
// kinds draw nothing.
void TBlockShape::DrawHandles(uint8_t kind, TCanvasEx& canvas, const IMatrix& view) const {
  THandleInfo info;
  if (kind == 1) {
    // Handle 0 serves as the object's mark; a shape without it is marked at its centre.
    const TPoint2D p = HandleAt(0, info) ? info.Point : GetCenter();
    canvas.SetPenMode(pmNot, false, clBlue);
    canvas.DrawSquareF(view.TransformPt(p), -1);
    canvas.IncludePointF(view.TransformPt(p));
  } else if (kind == 2) {
    for (int32_t i = 0; i < kMaxHandles; ++i)
      if (HandleAt(i, info) && info.Mark != THandleMark::Cross && DrawsHandleMark(i, Block()))
        DrawHandleMark(canvas, view, info.Point, info.Mark, false);
  }
}

// Shows the committed shape, so it uses the stored geometry, where a drag builds a curve from the
// copy.
void TBlockShape::GetOverlayLayer(int32_t kind, const TEditLayerCallback& callback, const IMatrix& view) {
  if (kind != 3) return;
  EnsureGeometry();
  auto layer = std::make_unique<TVectorLayer>(kShapeFeedbackLayer, kLayerInBase);
  TCanvasEx& canvas = layer->BeginPaintEx({});
  if (const TGeoCurve* curve = Geometry ? Geometry->GetCurve() : nullptr) {
    canvas.SetPenMode(pmNotXor, true, kOutlineColor);
    DrawShapeOutline(canvas, *curve, view);
  }
  DrawHandles(2, canvas, view);
  THandleInfo info;
  // DrawHandles leaves out the crosses, so the centre is added here.
  for (int32_t i = 0; i < kMaxHandles; ++i)
    if (HandleAt(i, info) && info.Mark == THandleMark::Cross)
      DrawHandleMark(canvas, view, info.Point, info.Mark, false);
  const TRect drawn = canvas.DrawnArea();
  layer->EndPaintEx();
  GrowToDrawn(*layer, drawn);
  callback(kShapeFeedbackLayer, std::move(layer));
}

// Clears the same layer ID that GetOverlayLayer fills.
void TBlockShape::ClearOverlayLayer(const TEditLayerCallback& callback) { callback(kShapeFeedbackLayer, nullptr); }

std::unique_ptr<TFocusInfo> TBlockShape::GetFocusInfo(int32_t modeID, uint8_t /*shift*/, const TMouseData& mouse,
                                                      const IMatrix& view, const TWorkSpace& units) {
  // No highlight during an edit, where the drag feedback is shown instead.
  if (EditState) return nullptr;
  THandleInfo info;
  const int32_t handle = FindHandle({mouse.X, mouse.Y}, modeID, mouse.Scale);
  if (handle < 0 || !HandleAt(handle, info)) return nullptr;
  auto focus = std::make_unique<TFocusInfo>();
  focus->Cursor = kHandleCursor;
  focus->Kind = info.HitCode;
  focus->Hint = info.Caption;
  // A handle without highlight, such as the spiral's band width, still gets the cursor and the
  // caption.
  if (!info.Highlight) return focus;
  focus->Layer = std::make_unique<TVectorLayer>(kShapeHighlightLayer, kLayerInBase);
  TCanvasEx& canvas = focus->Layer->BeginPaintEx({});
  DrawHandleMark(canvas, view, info.Point, info.Mark, false);
  DrawHandleMark(canvas, view, info.Point, info.Mark, true);
  DrawFocusExtras(canvas, view, handle, units);
  const TRect drawn = canvas.DrawnArea();
  focus->Layer->EndPaintEx();
  GrowToDrawn(*focus->Layer, drawn);
  return focus;
}

// The balloon is placed at the handle and not at the pointer. A shape suppresses it by returning
// an empty text.
std::unique_ptr<TLayerObject> TBlockShape::CreateHandleHint(int32_t modeID, const TRect& r, const TMouseData& mouse,
                                                            const IMatrix& view, const TWorkSpace& units) {
  THandleInfo info;
  const int32_t handle = FindHandle({mouse.X, mouse.Y}, modeID, mouse.Scale);
  if (handle < 0 || !HandleAt(handle, info)) return nullptr;
  const std::string text = GetHandleHint(handle, units);
  if (text.empty()) return nullptr;
  return CreateHintBalloonLayer(kShapeHintLayer, view.TransformPtRounded(info.Point), r, kHintPreferRight, text);
}

}  // namespace zn
