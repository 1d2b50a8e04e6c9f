/*
 * Keeps at most one filled object as the edit target and lets the pointer drag a gizmo laid over
 * that object's gradient or texture. Initialize binds the window, lists the objects a press can
 * pick, trims the selection and ends in CheckSelection, which decides canEdit_ and has the fill
 * item and gizmo built. A press either starts a gizmo drag or picks another object; moves change
 * the gizmo alone, and the release hands it to CommitGizmo, which writes the object. The overlays
 * are drawn from the same gizmo and fill item, so both must be current before RefreshOverlays
 * runs.
 */
#include "editing/fill/fill_edit_mode.h"

#include <QFont>
#include <algorithm>

#include "document/fill_source.h"
#include "document/parametric/geo_shape.h"
#include "document/shapes/geo_source.h"
#include "drawing/overlay/layer_factories.h"
#include "drawing/view/debug_drawing.h"
#include "editing/edit_selection_rules.h"
#include "editing/edit_window_queries.h"
#include "editing/generic_edit_mode.h"
#include "editing/overlay_layers.h"
#include "foundation/commands/property_orical.h"
#include "foundation/undo/debug_log.h"
#include "geometry/fill/base_fill_style.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/transformed_bounds.h"
#include "resources/gradient/grad_range.h"

namespace zn {
namespace {

constexpr uint8_t kFocusCursorKind = 4;
constexpr int32_t kLayerMargin = 8;
// The drag state while the gizmo follows the pointer.
constexpr int32_t kGizmoDrag = 4;
constexpr int16_t kStartCursor = 1;
constexpr TColor32 kSilver = 0xFFC0C0C0;
constexpr TColor32 kDiagnosticText = 0xFF000000;
constexpr TColor32 kDiagnosticEditable = 0xFF008000;
constexpr TColor32 kDiagnosticGrey = 0xFF808080;
constexpr TColor32 kDiagnosticBounds = 0xFFFF0000;

// Answers "-1" both for a null link and for a link without a class, so the diagnostic text has
// something to print in either case.
std::string LinkClassName(IznLinkObj* link) {
  const TLinkClass* linkClass = link ? link->GetLinkClass() : nullptr;
  return linkClass ? std::string(linkClass->ClassName) : std::string("-1");
}

// The test is for the interface, not for the current fill: an object whose fill is neither
// gradient nor texture passes too, and CreateGizmo later gives it no gizmo.
bool IsFilled(const TRef<IInterface>& item) { return Supports<IFilledObj>(item) != nullptr; }

// The result counts only while known comes back true. A conical gradient maps to two gizmo kinds,
// picked by FullCircle; a kind outside the four makes CreateGizmo stop without a gizmo.
uint8_t GizmoKindOf(const TGradRange& gradient, bool& known) {
  known = true;
  switch (gradient.Kind) {
    case kGradLinear: return kGizmoLinear;
    case kGradRadial: return kGizmoRadial;
    case kGradSquare: return kGizmoSquare;
    case kGradConical: return gradient.FullCircle ? kGizmoConicalFull : kGizmoConicalHalf;
    default: known = false; return 0;
  }
}

}  // namespace

TFillEditMode::TFillEditMode(const TEditModeServices& services) : services_(services) {}

// Clearing the context takes the undo listener, which is bound to this object, off the application
// status. An exception leaving a destructor would end the program, so it is swallowed here.
TFillEditMode::~TFillEditMode() {
  try {
    SetContext(nullptr);
  } catch (...) {
  }
}

// ---- Context -----------------------------------------------------------------

void TFillEditMode::SetContext(std::unique_ptr<TEditModeInfo> info) {
  SetEditItem(nullptr);
  // The layers have to go while the old view is still bound, since RefreshOverlays does nothing
  // without a view.
  RefreshOverlays(false);
  Unbind(this);
  RegisterListeners(false);
  if (Bind(std::move(info), this)) RegisterListeners(true);
}

void TFillEditMode::RegisterListeners(bool add) {
  // listening_ makes repeated calls harmless: adding twice registers one handler, and removing
  // without a registration does nothing.
  if (!services_.Status || listening_ == add) return;
  const auto after = TAppStatus::TTaskEvents::THandler::Bind<&TFillEditMode::UndoAfterChange>(this);
  if (add)
    services_.Status->AddListener(afUndoAfterChange, after);
  else
    services_.Status->RemoveListener(afUndoAfterChange, after);
  listening_ = add;
}

// After an undo or redo the fill may sit elsewhere even when the object did
// not move: the gizmo is built again from the object so that it never shows
// a stale frame or stale stops.
void TFillEditMode::UndoAfterChange(TAppStatus*) {
  // During a drag the gizmo holds the state of that drag, and CreateGizmo would replace it under
  // the pointer.
  if (!IsValid() || !canEdit_ || dragState_ == kGizmoDrag) return;
  constexpr TznStatusFlags kMoved{lsChangingGeo, lsChangingPos, lsChangedGeo, lsChangedPos};
  // The loop only feeds the debug log; the gizmo is rebuilt below whether or not an item has
  // moved.
  for (const auto& item : selection_->GetList())
    if (TRef<IznLinkObj> link = Supports<IznLinkObj>(item); link && link->HasAnyStatus(kMoved, false)) {
      DebugAddDetail("Selection has Changed size/pos");
      break;
    }
  CreateGizmo();
  RefreshOverlays(true);
}

void TFillEditMode::Initialize(std::unique_ptr<TEditModeInfo> info) {
  SetContext(std::move(info));
  // SetCursor drops a value equal to cursor_. Without the reset, a mode whose stored cursor is
  // already 1 would not send it to the newly bound view.
  cursor_ = 0;
  SetCursor(kStartCursor);
  RebuildEditables();
  // Reducing comes before checking: CheckSelection refuses more than one item, so a larger
  // selection has to be cut down first.
  ReduceSelection();
  CheckSelection();
}

void TFillEditMode::Finalize() {
  RefreshOverlays(false);
  editables_.clear();
  // EndMouse needs the bound window and view to switch off auto-scroll, the capture and the status
  // text, so it runs before the context is dropped.
  EndMouse();
  SetContext(nullptr);
}

TRef<IznLinkObj> TFillEditMode::GetLayerLink() {
  return IsValid() ? WindowLayerLink(info_->EditWindow.get()) : nullptr;
}

int32_t TFillEditMode::GetDocID() { return IsValid() ? WindowDocID(info_->EditWindow.get()) : -1; }

TPointSnapper TFillEditMode::GetPointSnapper() {
  return [](TPoint2D&) { return false; };
}

void TFillEditMode::HandleObjectChange(IInterface*, TZnUndo* undo, int32_t flags) {
  if (undo) {
    // The mode takes a reference of its own; the caller releases its own.
    if (IsValid() && document_->UndoMan)
      document_->UndoMan->AddUndo(TRef<TZnUndo>(undo).Detach(), (flags & kObjectChangeNoExecute) == 0);
    // A step that is added without being executed ends here, so kObjectChangeRefresh in the same
    // flags has no effect for it.
    if ((flags & kObjectChangeNoExecute) == 0) return;
  }
  if (flags & kObjectChangeRefresh) {
    RefreshOverlays(true);
    if (services_.Oracle) services_.Oracle->Invalidate();
  }
}

// ---- Selection ---------------------------------------------------------------

bool TFillEditMode::AcceptsLayer(IEditableLayer* layer) {
  return layer && LayerCapsAccept(GetRequiredCaps(), layer->GetLayerCaps());
}

bool TFillEditMode::AcceptsItems(const TInterfaceList& items) {
  // all_of is true for an empty list, so that case is refused on its own.
  if (items.empty()) return false;
  return std::all_of(items.begin(), items.end(), IsFilled);
}

TInterfaceList TFillEditMode::FilterItems(const TInterfaceList& items) {
  TInterfaceList result;
  result.reserve(items.size());
  for (const auto& item : items)
    if (TRef<IFilledObj> filled = Supports<IFilledObj>(item)) result.emplace_back(filled);
  return result;
}

void TFillEditMode::RebuildEditables() {
  editables_.clear();
  TRef<IznLinkObj> layer = GetLayerLink();
  if (!layer) return;
  // A negative count turned into size_t would become a huge number and make reserve throw, hence
  // the floor of 0.
  editables_.reserve(static_cast<size_t>(std::max(layer->GetCount(), 0)));
  for (int32_t i = 0; i < layer->GetCount(); ++i) {
    TRef<IznLinkObj> child;
    if (layer->GetChild(i, child) && IsFilled(child)) editables_.emplace_back(child);
  }
}

void TFillEditMode::ReduceSelection() {
  if (!IsValid()) return;
  TInterfaceList items;
  for (const auto& item : selection_->GetList())
    if (IsFilled(item)) items.push_back(item);
  // Nested items go before the cut to one, so the survivor is picked from what is left. With three
  // items remaining, the first stays selected.
  RemoveNestedItems(items);
  if (items.size() > 1) items.resize(1);
  selection_->SetList(items);
}

void TFillEditMode::CheckSelection() {
  // Stays false on the early returns below; only a selection that passes both tests sets it to
  // true.
  canEdit_ = false;
  if (!IsValid()) return;
  const TInterfaceList selected = selection_->GetList();
  const char* detail = nullptr;
  if (!std::all_of(selected.begin(), selected.end(), IsFilled))
    detail = "Non-Editable Selection";
  else if (selected.size() > 1)
    detail = "Non-Editable Selection (too many)";
  if (detail) {
    DebugAddDetail(detail);
    SetEditItem(nullptr);
    RefreshOverlays(true);
    return;
  }
  DebugAddDetail("Can Edit Selection");
  canEdit_ = true;
  // An empty selection also passes the tests: canEdit_ is then true, but there is no fill item and
  // no gizmo, and a press can still pick an object.
  SetEditItem(selected.size() == 1 ? selected.front().get() : nullptr);
  RefreshOverlays(true);
}

// The fill edited is that of the item or, when it inherits its fill, of the
// ancestor it inherits from.
void TFillEditMode::SetEditItem(IInterface* item) {
  fillItem_ = nullptr;
  gizmo_ = nullptr;
  if (TRef<IznLinkObj> link = Supports<IznLinkObj>(item)) fillItem_ = Supports<IFilledObj>(FindFillSource(link.get()));
  CreateGizmo();
}

// Rebuilds the gizmo from the object's present fill. gizmo_ stays null without a fill item, for a
// gradient that cannot be found or has an unknown kind, and for fills other than gradient and
// texture; callers therefore test it before use.
void TFillEditMode::CreateGizmo() {
  gizmo_ = nullptr;
  if (!fillItem_) return;
  TFillPosInfo info;
  fillItem_->GetFillPosInfo(false, info);
  const TTriPoints fillPoints = FillMatrixToTriPoints(info.FillMatrix);
  switch (GetFillKind(info.FillRef)) {
    case fkGradient: {
      const TRef<TGradRange> gradient = GetGradient();
      if (!gradient) return;
      bool known = false;
      const uint8_t kind = GizmoKindOf(*gradient, known);
      if (!known) return;
      // The gizmo shows the gradient turned by its angle.
      gizmo_ = MakeRef<TFillPosGizmo>(info.Bounds, TurnedFillPoints(fillPoints, gradient->Angle), info.ObjectMatrix,
                                      kind, gradient->GetPositions());
      break;
    }
    case fkTexture:
      // A texture is placed within TextureBounds instead of Bounds, and it has neither an angle to
      // add nor colour stops to show.
      gizmo_ = MakeRef<TFillPosGizmo>(info.TextureBounds, fillPoints, info.ObjectMatrix, kGizmoTexture,
                                      std::vector<float>{});
      break;
    default:
      break;
  }
  // Keeps the current stop inside the new gizmo's stops: with 3 stops, 5 becomes 2. The size is
  // cast to a signed type before 1 is taken off, so no stops gives max(-1, 0) = 0 rather than a
  // wrapped value.
  currentStop_ = gizmo_ ? std::clamp(currentStop_, 0, std::max(static_cast<int32_t>(gizmo_->Stops().size()) - 1, 0))
                        : 0;
}

// ---- Overlays ----------------------------------------------------------------

void TFillEditMode::SetCursor(int16_t cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  if (view_) view_->SetCursor(cursor);
}

void TFillEditMode::RefreshOverlays(bool show) {
  if (!view_) return;
  view_->BeginUpdate();
  // A null layer is passed on purpose when there is nothing to show, so that what was set under
  // the same id before does not stay. The diagnostic layer follows the same rule once debug
  // drawing is off.
  view_->SetLayer(kLayerSelectionDecoration, show ? MakeGizmoLayer() : nullptr);
  view_->SetLayer(kLayerFillDiagnostics, show && ViewDrawsDebug(view_.get()) ? MakeDiagnosticLayer() : nullptr);
  view_->EndUpdate();
}

std::unique_ptr<TLayerObject> TFillEditMode::MakeGizmoLayer() {
  if (!IsValid() || !canEdit_ || selection_->GetList().empty() || !fillItem_) return nullptr;
  TFillPosInfo info;
  fillItem_->GetFillPosInfo(false, info);
  const TRef<IMatrix> matrix = view_->GetMatrix();
  if (!matrix) return nullptr;
  // The callback captures info and matrix by reference, so it has to run before this method
  // returns and must not be kept for later.
  return DrawVectorLayer(kLayerSelectionDecoration, kLayerInBase, view_->GetClientRect(), kLayerMargin,
                         [&](TCanvasEx& canvas) {
                           canvas.SetPenMode(pmNotXor, true, kGizmoAccent);
                           // The outline is that of fillItem_, which is an ancestor of the
                           // selected object when the fill is inherited.
                           if (TRef<IGeoSource> source = Supports<IGeoSource>(fillItem_))
                             for (const TGeoCurvePtr& curve : source->GetCurves())
                               if (curve) DrawShapeOutline(canvas, *curve, *matrix);
                           if (gizmo_) {
                             gizmo_->Draw(canvas, *matrix);
                             return;
                           }
                           // Without a gizmo: the fill's box, its first corner marked.
                           canvas.SetPenMode(pmNotXor, true, kSilver);
                           const TTransformedBounds box = AffineTransformRect(info.ObjectMatrix, info.Bounds);
                           // The last edge runs from box[3] to box[4], so the bounds need five
                           // entries, not four.
                           for (int i = 0; i < 4; ++i) {
                             canvas.LineF(matrix->TransformPt(box[i]), matrix->TransformPt(box[i + 1]));
                             canvas.IncludePointF(matrix->TransformPt(box[i]));
                           }
                           canvas.DrawCircleF(matrix->TransformPt(box[0]), -2);
                         });
}

std::unique_ptr<TLayerObject> TFillEditMode::MakeDiagnosticLayer() {
  if (!IsValid()) return nullptr;
  // A missing matrix does not stop this layer: the text stands at fixed view positions, and only
  // the box at the end needs the matrix.
  const TRef<IMatrix> matrix = view_->GetMatrix();
  const TRect client = view_->GetClientRect();
  return DrawVectorLayer(kLayerFillDiagnostics, kLayerInBase, client, 0, [&](TCanvasEx& canvas) {
    QFont& font = canvas.Canvas().Font();
    font.setPointSize(28);
    canvas.XorTextOut(40, 10, "EditMode: " + std::to_string(GetModeID()), kDiagnosticText);
    font.setPointSize(9);
    const std::string lines[] = {"EditWindowID: " + std::to_string(info_->EditWindow->GetWindowID()),
                                 "EditDocID: " + std::to_string(GetDocID()),
                                 "EditSrcID: " + LinkClassName(document_.get()),
                                 "ActLayerID: " + LinkClassName(GetLayerLink().get())};
    int32_t y = 60;
    for (const std::string& line : lines) {
      canvas.XorTextOut(40, y, line, kDiagnosticText);
      y += 20;
    }
    y = 160;
    for (const auto& item : selection_->GetList()) {
      canvas.XorTextOut(50, y, "Selected LinkID: " + LinkClassName(Supports<IznLinkObj>(item).get()),
                        canEdit_ ? kDiagnosticEditable : kDiagnosticGrey);
      y += 20;
    }
    if (!fillItem_) return;
    TFillPosInfo info;
    fillItem_->GetFillPosInfo(false, info);
    // Unsigned, so that shifting a reference with its top bit set does not drag the sign along.
    // The text shows the whole number, then the upper 4 and the lower 28 bits: 0x10000005 reads
    // "268435461  1/5".
    const uint32_t ref = static_cast<uint32_t>(info.FillRef);
    canvas.XorTextOut(40, y, "FillNo: " + std::to_string(info.FillRef) + "  " + std::to_string(ref >> 28) + "/" +
                                 std::to_string(ref & 0x0FFFFFFF),
                      kDiagnosticText);
    if (gizmo_ || !matrix) return;
    // The fill's box two pixels wide.
    canvas.SetPenMode(pmCopy, false, kDiagnosticBounds);
    const TTransformedBounds box = AffineTransformRect(info.ObjectMatrix, info.Bounds);
    // The shift is added after the transform, so the second pass lies one view pixel off at any
    // zoom.
    for (const TPoint2D shift : {TPoint2D{0, 0}, TPoint2D{1, 1}})
      for (int i = 0; i < 4; ++i)
        canvas.LineF(VecAdd(matrix->TransformPt(box[i]), shift), VecAdd(matrix->TransformPt(box[i + 1]), shift));
  });
}

bool TFillEditMode::HitInfo(const TMouseData& mouse, int32_t& hit, int16_t& cursor, std::string& caption) const {
  if (!gizmo_) return false;
  // hit is written even when the result is false, so callers may use it only after true. A
  // negative code is a miss, and GetHandleInfo is not asked about it.
  hit = gizmo_->HitTest(mouse);
  int32_t stop = -1;
  return hit >= 0 && gizmo_->GetHandleInfo(hit, cursor, stop, caption);
}

std::unique_ptr<TFocusInfo> TFillEditMode::GetFocusInfo(const TMouseData& mouse) {
  int32_t hit = kGizmoNoHit;
  int16_t cursor = 0;
  std::string caption;
  if (!view_ || !HitInfo(mouse, hit, cursor, caption)) return nullptr;
  auto info = std::make_unique<TFocusInfo>();
  // Without a matrix the focus information still carries the cursor and the caption, just no
  // highlight.
  if (const TRef<IMatrix> matrix = view_->GetMatrix())
    info->Layer = DrawVectorLayer(kLayerFocusHighlight, kLayerInBase, view_->GetClientRect(), kLayerMargin,
                                  [&](TCanvasEx& canvas) { gizmo_->DrawHighlight(hit, canvas, *matrix); });
  info->Cursor = cursor;
  info->Hint = caption;
  info->Kind = kFocusCursorKind;
  return info;
}

std::unique_ptr<TLayerObject> TFillEditMode::GetHintLayer(const TMouseData& mouse) {
  int32_t hit = kGizmoNoHit;
  int16_t cursor = 0;
  std::string caption;
  if (!IsValid() || !HitInfo(mouse, hit, cursor, caption) || caption.empty()) return nullptr;
  const TRef<IMatrix> matrix = view_->GetMatrix();
  if (!matrix) return nullptr;
  // The mouse position is in document coordinates while the balloon is placed in the view, hence
  // the transform.
  return CreateHintBalloonLayer(kLayerHintBalloon, matrix->TransformXYRounded(mouse.X, mouse.Y),
                                view_->GetClientRect(), kHintPreferRight, "Fill Node: | " + caption);
}

// ---- Mouse -------------------------------------------------------------------

bool TFillEditMode::MouseDown(const TMouseData& mouse) {
  if (!IsValid()) return false;
  if (services_.FocusStatusEdit) services_.FocusStatusEdit();
  OnMouseDown(mouse);
  // True only when the press caught the gizmo; a press that merely picked an object answers false.
  return dragState_ == kGizmoDrag;
}

void TFillEditMode::OnMouseDown(const TMouseData& mouse) {
  downMouse_ = mouse;
  dragStarted_ = false;
  dragState_ = 0;
  if (gizmo_) {
    // The first stop counts as current until the release, when CommitGizmo takes the stop the
    // gizmo reports as active.
    currentStop_ = 0;
    if (gizmo_->BeginDrag(mouse)) {
      dragState_ = kGizmoDrag;
      mouseWindow_->SetAutoScroll(kAutoScrollOn);
      RefreshOverlays(true);
      return;
    }
  }
  PickObject(mouse);
}

// A press off the gizmo selects the filled object under the pointer.
void TFillEditMode::PickObject(const TMouseData& mouse) {
  uint8_t best = 0;
  TRef<IInterface> winner;
  // Runs from the last editable to the first, and a later candidate needs a strictly higher
  // priority, so a tie goes to the one further back in the list. Priorities 2, 3, 3 pick the
  // third. A priority of 0 is a miss, and with no hit the selection stays as it was.
  for (size_t i = editables_.size(); i-- > 0;) {
    TRef<IEditable> editable = Supports<IEditable>(editables_[i]);
    if (!editable || !editable->SupportsEditMode(kModeFill)) continue;
    const uint8_t priority = editable->HitTest(0, {mouse.X, mouse.Y}, mouse.Scale);
    if (priority > best && IsFilled(editables_[i])) {
      best = priority;
      winner = editables_[i];
    }
  }
  if (winner) selection_->SetList({winner});
}

void TFillEditMode::HandleMouse(const TMouseData& mouse) {
  switch (mouse.Event) {
    case meMouseDown: OnMouseDown(mouse); break;
    case meMouseMove: OnMouseMove(mouse); break;
    case meMouseUp: OnMouseUp(mouse); break;
    // Clicks and double clicks have to be filtered out by the caller; one arriving here is treated
    // as an error.
    case meMouseClick: throw EEditModeError("MouseClick not filtered");
    case meDblClick: throw EEditModeError("MouseDblClick not filtered");
    default: break;
  }
}

void TFillEditMode::OnMouseMove(const TMouseData& mouse) {
  if (!dragStarted_) {
    // The dead zone is compared as squares in the coordinates of the mouse data. At a Scale of 0.5
    // the zone is 1 unit, so a move of 0.9 (0.81 < 1) is ignored. Once left, it no longer applies
    // until the next press.
    const float zone = 2 * mouse.Scale;
    if (PtDistSqr({downMouse_.X, downMouse_.Y}, {mouse.X, mouse.Y}) < zone * zone) return;
    dragStarted_ = true;
  }
  if (dragState_ == kGizmoDrag && gizmo_ && gizmo_->DragTo(mouse)) RefreshOverlays(true);
}

void TFillEditMode::EndMouse() {
  dragState_ = 0;
  if (mouseWindow_) {
    mouseWindow_->SetAutoScroll(kAutoScrollOff);
    mouseWindow_->SetCapture(nullptr);
  }
  if (view_) view_->SetStatusText("", 1);
  SetCursor(0);
}

void TFillEditMode::OnMouseUp(const TMouseData& mouse) {
  // EndMouse sets dragState_ to 0, so the state is saved first. The commit then runs with the drag
  // over, and UndoAfterChange no longer skips its rebuild. A press that never left the dead zone
  // is committed too; the result of EndDrag decides whether anything is written.
  const int32_t state = dragState_;
  EndMouse();
  if (state == kGizmoDrag && gizmo_) CommitGizmo(mouse);
}

}  // namespace zn
