/*
 * Zooms the document view from mouse presses and answers the application's questions about layer,
 * selection and editable objects. Initialize binds the window before it gathers the editables,
 * reduces the selection and checks it, as each of these steps reads the bound window or selection.
 * A press records its position and sets the drag state to 1, moves beyond a small distance open a
 * band, and the release resets the mouse state and then zooms by what the press and the moves left
 * behind.
 */
#include "editing/zoom_edit_mode.h"

#include "drawing/overlay/layer_factories.h"
#include "editing/edit_window_queries.h"
#include "editing/generic_edit_mode.h"
#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/text/work_space.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

constexpr uint8_t kFocusCursorKind = 4;
// The workspace's formatting with the unit suffix.
constexpr int32_t kWithUnit = 1;
constexpr TColor32 kBandColour = 0xFF0000FF;

bool ShiftDown(const TMouseData& mouse) { return (mouse.Shift & ShiftBit(ssShift)) != 0; }
bool CtrlDown(const TMouseData& mouse) { return (mouse.Shift & ShiftBit(ssCtrl)) != 0; }

// Whether Link lies below Ancestor in the link tree.
bool LiesBelow(IznLinkObj* link, IznLinkObj* ancestor) {
  TRef<IznLinkObj> parent;
  // The walk begins at the parent, so an object does not lie below itself, and it ends where no
  // parent is given.
  for (IznLinkObj* at = link; at && at->GetParent(parent) && parent; at = parent.get())
    if (parent.get() == ancestor) return true;
  return false;
}

}  // namespace

TZoomEditMode::TZoomEditMode(const TEditModeServices& services) : services_(services) {}

// An exception that left the destructor would end the program, so a failure to unbind is
// swallowed.
TZoomEditMode::~TZoomEditMode() {
  try {
    SetContext(nullptr);
  } catch (...) {
  }
}

bool TZoomEditMode::PanSubMode() const {
  return services_.ZoomSubMode && services_.ZoomSubMode() == kZoomSubModePan;
}

// The refresh still goes to the old view. The old window is unbound before the new one is bound,
// since both use the same members.
void TZoomEditMode::SetContext(std::unique_ptr<TEditModeInfo> info) {
  RefreshOverlay();
  Unbind(this);
  Bind(std::move(info), this);
}

void TZoomEditMode::Initialize(std::unique_ptr<TEditModeInfo> info) {
  SetContext(std::move(info));
  // SetCursor skips a value equal to cursor_; the reset makes it pass the resting cursor to the
  // newly bound view even if the mode used that cursor before.
  cursor_ = 0;
  SetCursor(RestingCursor());
  RebuildEditables();
  ReduceSelection();
  CheckSelection();
}

void TZoomEditMode::Finalize() {
  RefreshOverlay();
  editables_.clear();
  // EndMouse needs the mouse window and the view, so it runs before the context is dropped.
  EndMouse();
  SetContext(nullptr);
}

TRef<IznLinkObj> TZoomEditMode::GetLayerLink() {
  return IsValid() ? WindowLayerLink(info_->EditWindow.get()) : nullptr;
}

int32_t TZoomEditMode::GetDocID() { return IsValid() ? WindowDocID(info_->EditWindow.get()) : -1; }

void TZoomEditMode::HandleObjectChange(IInterface*, TZnUndo*, int32_t flags) {
  // Only changes with the bit of value 4 count: flags of 6 pass, flags of 3 are ignored.
  if ((flags & 4) == 0) return;
  RefreshOverlay();
  if (services_.Oracle) services_.Oracle->Invalidate();
}

bool TZoomEditMode::AcceptsLayer(IEditableLayer* layer) {
  // The mask leaves the required bits that the layer lacks. With 6 required, caps of 7 leave 0 and
  // pass, while caps of 2 leave 4 and fail.
  return layer && (GetRequiredCaps() & ~layer->GetLayerCaps()) == 0;
}

bool TZoomEditMode::AcceptsItems(const TInterfaceList& items) {
  if (items.empty()) return false;
  for (const auto& item : items)
    if (!Supports<IEditable>(item)) return false;
  return true;
}

TInterfaceList TZoomEditMode::FilterItems(const TInterfaceList& items) {
  TInterfaceList result;
  for (const auto& item : items)
    if (Supports<IEditable>(item)) result.push_back(item);
  return result;
}

// Takes only the direct children of the layer; objects deeper in the tree are not listed.
void TZoomEditMode::RebuildEditables() {
  editables_.clear();
  TRef<IznLinkObj> layer = GetLayerLink();
  if (!layer) return;
  for (int32_t i = 0; i < layer->GetCount(); ++i) {
    TRef<IznLinkObj> child;
    if (layer->GetChild(i, child) && Supports<IEditable>(child)) editables_.emplace_back(child);
  }
}

// If a child C and then its group G are selected, C is passed over because it lies below G, G is
// kept, and the loop stops. With no editable object selected, the selection becomes empty.
void TZoomEditMode::ReduceSelection() {
  if (!IsValid()) return;
  const TInterfaceList gathered = FilterItems(selection_->GetList());
  TInterfaceList kept;
  for (const auto& item : gathered) {
    TRef<IznLinkObj> link = Supports<IznLinkObj>(item);
    bool inside = false;
    for (const auto& other : gathered)
      if (other != item && LiesBelow(link.get(), Supports<IznLinkObj>(other).get())) inside = true;
    if (!inside) {
      kept.push_back(item);
      break;
    }
  }
  selection_->SetList(kept);
}

void TZoomEditMode::CheckSelection() {
  // Set first, so that the early returns leave it false. An empty selection passes the loop and
  // counts as editable.
  canEdit_ = false;
  if (!IsValid()) return;
  for (const auto& item : selection_->GetList())
    if (!Supports<IEditable>(item)) {
      DebugAddDetail("Non-Editable Selection");
      RefreshOverlay();
      return;
    }
  DebugAddDetail("Can Edit Selection");
  canEdit_ = true;
  RefreshOverlay();
}

void TZoomEditMode::SetCursor(int16_t cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  if (view_) view_->SetCursor(cursor);
}

void TZoomEditMode::RefreshOverlay() {
  if (!view_) return;
  view_->BeginUpdate();
  view_->EndUpdate();
}

bool TZoomEditMode::MouseDown(const TMouseData& mouse) {
  if (!IsValid()) return false;
  if (services_.FocusStatusEdit) services_.FocusStatusEdit();
  mouseActive_ = true;
  downMouse_ = mouse;
  dragStarted_ = false;
  dragState_ = 1;
  mouseWindow_->SetAutoScroll(1);
  return true;
}

void TZoomEditMode::HandleMouse(const TMouseData& mouse) {
  switch (mouse.Event) {
    case meMouseDown: MouseDown(mouse); break;
    case meMouseMove: OnMouseMove(mouse); break;
    case meMouseUp: OnMouseUp(mouse); break;
    // Clicks are to be filtered out before they get here; a click does its zoom through the
    // release.
    case meMouseClick: throw EEditModeError("MouseClick not filtered");
    case meDblClick: throw EEditModeError("MouseDblClick not filtered");
    default: break;
  }
}

void TZoomEditMode::OnMouseMove(const TMouseData& mouse) {
  mouseActive_ = true;
  if (!dragStarted_) {
    // The pointer must travel 2 pixels before a press becomes a band: at a scale of 0.5 the zone
    // is 1 document unit. Squares are compared to spare the root. Once the band is open, moving
    // back into the zone does not cancel it.
    const float zone = 2 * mouse.Scale;
    if (PtDistSqr({downMouse_.X, downMouse_.Y}, {mouse.X, mouse.Y}) < zone * zone) return;
    dragStarted_ = true;
  }
  if (dragState_ != 1) return;
  ZN_ASSERT(mouseWindow_ && view_);
  SetCursor(ShiftDown(mouse) ? kCursorZoomOut : kCursorZoomIn);
  const TRect2D r = RectFromPts({downMouse_.X, downMouse_.Y}, {mouse.X, mouse.Y});
  view_->SetLayer(kZoomBandLayer, CreateScreenRectLayer(kZoomBandLayer, r, *view_->GetMatrix(), kBandColour));
  if (services_.WorkSpace)
    view_->SetStatusText("Zooming: " + services_.WorkSpace->FormatLength(kWithUnit, RectWidth(r)) + " , " +
                             services_.WorkSpace->FormatLength(kWithUnit, RectHeight(r)),
                         1);
}

// Clears the drag state even without a window, but leaves dragStarted_ and downMouse_ alone,
// because ZoomAtRelease reads them afterwards.
void TZoomEditMode::EndMouse() {
  dragState_ = 0;
  if (!mouseWindow_) return;
  mouseWindow_->SetAutoScroll(0);
  mouseWindow_->SetCapture(nullptr);
  if (view_) view_->SetStatusText("", 1);
  SetCursor(RestingCursor());
}

void TZoomEditMode::OnMouseUp(const TMouseData& mouse) {
  // EndMouse zeroes the state, so it is saved first; a release without a press then zooms nothing.
  const int32_t state = dragState_;
  EndMouse();
  if (state == 1) ZoomAtRelease(mouse);
}

void TZoomEditMode::ZoomAtRelease(const TMouseData& mouse) {
  if (!IsValid()) return;
  view_->SetLayer(kZoomBandLayer, nullptr);
  if (dragStarted_) {
    view_->ZoomToDocRect(RectFromPts({downMouse_.X, downMouse_.Y}, {mouse.X, mouse.Y}));
    return;
  }
  // A smaller rectangle means a closer view. From a visible width of 110 a plain click asks for
  // 100, Shift for 121, and Ctrl alone keeps 110. Shift is tested first, so it also wins when both
  // keys are down.
  const TRect2D visible = view_->GetVisibleRect();
  float w = RectWidth(visible), h = RectHeight(visible);
  if (ShiftDown(mouse)) {
    w *= kZoomClickFactor;
    h *= kZoomClickFactor;
  } else if (!CtrlDown(mouse)) {
    w /= kZoomClickFactor;
    h /= kZoomClickFactor;
  }
  view_->ZoomToDocRect({mouse.X - w / 2, mouse.Y - h / 2, mouse.X + w / 2, mouse.Y + h / 2});
}

std::unique_ptr<TFocusInfo> TZoomEditMode::GetFocusInfo(const TMouseData& mouse) {
  auto info = std::make_unique<TFocusInfo>();
  info->Kind = kFocusCursorKind;
  if (PanSubMode()) {
    info->Cursor = kCursorPan;
    info->Hint = "Pan mode";
    return info;
  }
  info->Cursor = ShiftDown(mouse) ? kCursorZoomOut : kCursorZoomIn;
  const std::string where = services_.WorkSpace ? services_.WorkSpace->FormatPoint(mouse.X, mouse.Y, kWithUnit) : "";
  info->Hint = "Zoom " + where;
  return info;
}

}  // namespace zn
