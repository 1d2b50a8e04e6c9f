// The clone's properties, its fill and its live preview: the state block
// carries them; matrix and circle clones also take their tile counts, gaps,
// radius and gap angle, which become base sizes.
#include <cmath>
#include <numbers>

#include "document/fill_ref_use.h"
#include "document/parametric/placement_props.h"
#include "effects/clone/clone_obj.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// The ids from kPropRows to kPropGapAngle are tested as one range in ExecutePropAction, so a
// renumbered id must stay inside it. The range also takes in 100228 and 100229, which have no name
// here. kPropColumns lies outside and is tested by itself.
enum : int32_t {
  kClonePropSwitchA = 167,
  kClonePropSwitchB = 168,
  kClonePropObjKind = 100176,
  kPropRows = 100223,
  kPropCopyCount = 100224,
  kPropGapX = 100225,
  kPropGapY = 100226,
  kPropRadius = 100227,
  kPropGapAngle = 100230,
  kPropColumns = 100233,
  kPropIsClone = 100353,
  kPropIsMatrix = 100354,
  kPropIsCircle = 100355,
  kPropCloneShown = 100356,
  kPropFillKind = 10209,
  kPropFillRef = 10210,
};

}  // namespace

// The fill is asked first; other ids are answered by building the whole list and searching it. The
// list is local, so the caller gets a clone of the item, or null for an id that the clone does not
// publish.
std::unique_ptr<TData> TZnCloneObj::GetPropData(int32_t id) {
  if (id == kClonePropObjKind) return std::make_unique<TDataInt>(kClonePropObjKind, GetObjKind());
  if (auto fill = CloneData->GetFillDataItem(id)) return fill;
  // Every value the clone publishes answers, so that a value typed for its
  // position, size or switches reaches the clone as any object's would.
  TDataList list;
  GetPropList(list, 0);
  const TData* item = list.Find(id);
  return item ? item->Clone() : nullptr;
}

bool TZnCloneObj::ExecutePropAction(int32_t id) {
  return CloneData->HandlesProp(id) || (id >= kPropRows && id <= kPropGapAngle) || id == kPropColumns;
}

void TZnCloneObj::GetPropList(TDataList& list, uint8_t flags) {
  const bool only = (flags & 1) != 0;
  list.SetBool(kClonePropSwitchA, true, false);
  if (!HasStatus(sfWarpChild, false)) list.SetBool(kClonePropSwitchB, true, false);
  CloneData->PublishProps(list, only);
  list.SetBool(kPropCloneShown, true, only);
  list.SetInt(kClonePropObjKind, GetObjKind(), only);
  TCloneFrame frame;
  TCloneLayout layout;
  switch (CloneKind) {
    case kCloneMatrix:
      list.SetBool(kPropIsMatrix, true, only);
      // The layout values describe the committed state, not the preview. Without a layout, for
      // instance while the source is missing, only the kind flag and the common values are
      // published.
      if (ComputeLayout(false, frame, layout)) {
        list.SetInt(kPropColumns, layout.Columns, only);
        list.SetInt(kPropRows, layout.Rows, only);
        list.SetInt(kPropCopyCount, layout.Columns * layout.Rows, only);
        list.SetFloat(kPropGapX, layout.GapX, only);
        list.SetFloat(kPropGapY, layout.GapY, only);
      }
      break;
    case kCloneCircle:
      list.SetBool(kPropIsCircle, true, only);
      if (ComputeLayout(false, frame, layout)) {
        // The size block published its radius and gap angle as the base
        // sizes; the ring's own width and height replace them.
        TAffineParams scales;
        AffineDecompose(CloneData->GetPlacement(), scales);
        list.RemoveID(kPropWidth);
        list.RemoveID(kPropHeight);
        // The layout is measured before the placement, so its extent is multiplied by the
        // placement's scale: a ring 80 wide at a ScaleX of 1.5 is published as 120.
        list.SetFloat(kPropWidth, static_cast<float>((layout.Local.Right - layout.Local.Left) * scales.ScaleX), only);
        list.SetFloat(kPropHeight, static_cast<float>((layout.Local.Bottom - layout.Local.Top) * scales.ScaleY), only);
        list.SetInt(kPropCopyCount, static_cast<int32_t>(layout.Copies.size()), only);
        list.SetFloat(kPropRadius, CloneData->Base(0), only);
        list.SetFloat(kPropGapAngle, CloneData->Base(1), only);
      }
      break;
    default:
      list.SetBool(kPropIsClone, true, only);
      break;
  }
}

bool TZnCloneObj::SetPropData(const TData* data) {
  if (!data) return false;
  TCloneData& target = GetState(IsInPreview());
  // This must come before ApplyProp: the size block keeps a circle clone's radius and gap angle as
  // its base sizes, and would take a new width or height for one of them.
  if (CloneKind == kCloneCircle && (data->ID == kPropWidth || data->ID == kPropHeight))
    return SetRingSize(*data, target);
  bool handled = false;
  if (target.ApplyProp(*data)) {
    if (data->ID == kPropFillKind || data->ID == kPropFillRef) {
      TAffineMatrix m;
      // A new fill gets a matrix fitted to this object. When no transform can be found, the former
      // matrix stays and the property still counts as handled.
      if (GetFillRefTransform(this, m, target.Style.GetFillRef())) target.Style.SetFillMatrix(m);
      return true;
    }
    handled = true;
  }
  // An array clone's layout values come on top of the position, size and
  // switches that every clone takes.
  if (CloneKind == kCloneMatrix || CloneKind == kCloneCircle) return SetLayoutProp(*data, target) || handled;
  return handled;
}

// Columns, rows and gaps are not stored. Each is turned into the base size that yields it, using
// the present layout for the values that stay the same. The layout must come from the same state
// as target, so both callers' choice and this one depend on IsInPreview.
bool TZnCloneObj::SetLayoutProp(const TData& data, TCloneData& target) {
  TCloneFrame frame;
  TCloneLayout layout;
  if (!ComputeLayout(IsInPreview(), frame, layout)) return false;
  int32_t v = 0;
  float f = 0;
  data.GetInt(v);
  data.GetFloat(f);
  const float w = frame.Width;
  const float h = frame.Height;
  if (CloneKind == kCloneMatrix) {
    switch (data.ID) {
      case kPropColumns:
        // The width is that of the copies and the gaps between them, plus one unit: 3 columns of
        // width 20 with gaps of 5 give 60 + 1 + 10 = 71.
        target.SetBase(0, v * w + 1 + (v - 1) * layout.GapX);
        return true;
      case kPropRows:
        target.SetBase(1, v * h + 1 + (v - 1) * layout.GapY);
        return true;
      case kPropGapX:
        // Here the column count is kept and the gap is new: 4 columns of width 20 with a gap of 5
        // give 80 + 1 + 15 = 96.
        target.SetBase(0, layout.Columns * w + 1 + (layout.Columns - 1) * f);
        return true;
      case kPropGapY:
        target.SetBase(1, layout.Rows * h + 1 + (layout.Rows - 1) * f);
        return true;
      default:
        return false;
    }
  }
  switch (data.ID) {
    case kPropCopyCount:
      if (v < 1) return false;
      // This is the distance from the centre to a side of a regular polygon with v sides of length
      // w, plus 0.1. Four copies of width 20 give 20 / (2 * 1) + 0.1 = 10.1. The gap angle is then
      // reset to 0, so a former gap does not survive a new count.
      target.SetBase(0, static_cast<float>(SafeDivide(w, 2 * std::tan(std::numbers::pi / v)) + 0.1));
      target.SetBase(1, 0);
      return true;
    case kPropRadius:
      target.SetBase(0, f);
      return true;
    case kPropGapAngle:
      target.SetBase(1, f);
      return true;
    default:
      return false;
  }
}

// The edit goes into the placement, with the ring's unscaled extent as the size, and the radius
// and gap angle stay untouched. True means the property was dealt with, even when nothing changed;
// false means there was no layout to measure.
bool TZnCloneObj::SetRingSize(const TData& data, TCloneData& target) {
  TCloneFrame frame;
  TCloneLayout layout;
  if (!ComputeLayout(IsInPreview(), frame, layout)) return false;
  TAffineMatrix m = target.GetPlacement();
  float w = layout.Local.Right - layout.Local.Left, h = layout.Local.Bottom - layout.Local.Top;
  bool changed = false;
  ApplyPlacementPropEdit(data, m, w, h, false, changed);
  if (changed) target.SetPlacement(m);
  return true;
}

// ---- Fill ---------------------------------------------------------------------------

int32_t TZnCloneObj::GetFillRef(bool alt) { return GetState(alt).Style.GetFillRef(); }

// The shared style is borrowed from the source, unlike the fill reference and matrix, which are
// the clone's own. It is null when the source is unusable or carries no fill.
TRef<ISharedObj> TZnCloneObj::GetSharedStyle(bool alt) {
  auto* filled = dynamic_cast<IFilledObj*>(UsableSource());
  return filled ? filled->GetSharedStyle(alt) : nullptr;
}

void TZnCloneObj::GetFillPosInfo(bool alt, TFillPosInfo& info) {
  const TCloneData& state = GetState(alt);
  const TAffineMatrix p = state.GetPlacement();
  info = TFillPosInfo{};
  info.FillRef = state.Style.GetFillRef();
  info.FillFlags = state.Style.GetFillFlags();
  info.Transparency = state.Style.GetTransparency();
  info.FillMatrix = state.Style.GetFillMatrix();
  // The bounds in the clone's own coordinates.
  const TRect2D placed = alt ? GetPreviewBounds(nullptr) : GetBounds(nullptr);
  if (RectIsValid(placed)) {
    // The placed bounds are taken back through the inverse placement. Under a rotation this is a
    // box around a turned box, so it can be larger than the copies themselves. Invalid bounds
    // leave the default ones in info.
    const TAffineMatrix back = AffineInvert(p);
    TTriPoints corners = RectToTriPoints(placed);
    for (TPoint2D* c : {&corners.P0, &corners.P1, &corners.P2}) *c = AffineTransformPt(back, *c);
    info.Bounds = TriPointsBoundingRect(corners);
  }
  info.TextureBounds = SquareRect(info.Bounds);
  info.ObjectMatrix = p;
}

bool TZnCloneObj::SetFillMatrix(const TAffineMatrix& m, bool alt) {
  GetState(alt).Style.SetFillMatrix(m);
  return true;
}

bool TZnCloneObj::SetFillRef(int32_t ref, bool alt) {
  // Only the reference changes here; the fill matrix is not refitted as it is in SetPropData.
  GetState(alt).Style.SetParam(kFillRefSlot, ref);
  return true;
}

// ---- Preview ------------------------------------------------------------------------

void TZnCloneObj::BeginPreview() {
  TznEditableShape::BeginPreview();
  PreviewData = CloneData->Clone();
  // With the masks cleared, a set bit means a change made since the preview began, which
  // PreviewUpdated relies on.
  PreviewData->ClearChangeMasks();
}

void TZnCloneObj::EndPreview() {
  TznEditableShape::EndPreview();
  // From here on GetState(true) falls back to CloneData.
  PreviewData.Reset();
}

void TZnCloneObj::PreviewUpdated(bool invalidate) {
  TznEditableShape::PreviewUpdated(invalidate);
  if (!IsInPreview() || !PreviewData) return;
  // A redraw area is added here only for a changed size block or a changed first generic switch.
  // The committed area is used when invalidate is set, else the preview area; the selection flag
  // is raised in both cases.
  if (PreviewData->Size.ChangeMask != 0 || PreviewData->Generic.GetBool(0) != CloneData->Generic.GetBool(0))
    AddRedrawArea(invalidate ? GetDrawBounds(nullptr, 0) : GetPreviewDrawBounds(nullptr, 0));
  ChangeStatus({lsNewSelFlag}, true, true);
}

// Undo and redo arrive here as well as preview steps, so the changes go to the preview state while
// there is one, else to the committed one. Records of another type are ignored.
void TZnCloneObj::ApplyPreviewData(TPreviewData* data, bool redo) {
  auto* params = dynamic_cast<TPreviewData_ParamChanges*>(data);
  if (!params) return;
  MarkStreamStale();
  (PreviewData ? *PreviewData : *CloneData).ApplyChanges(params->Changes.get(), redo);
}

TRef<TPreviewData> TZnCloneObj::CreatePreviewData() {
  if (!PreviewData) return nullptr;
  // The changes are the difference from CloneData, so the record has to be made while CloneData
  // still holds the old state, before CommitPreview. No preview or no difference gives null.
  std::unique_ptr<TParamListChanges> changes = PreviewData->MakeChanges(*CloneData);
  if (!changes) return nullptr;
  MarkStreamStale();
  return MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj*>(this), std::move(changes));
}

void TZnCloneObj::CommitPreview() {
  TznEditableShape::CommitPreview();
  // PreviewData itself is kept until EndPreview drops it.
  if (PreviewData) PreviewData->CommitInto(CloneData);
}

}  // namespace zn
