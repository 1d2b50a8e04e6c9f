/*
 * Implements a group that bends its children with the warp shape held in its state, next to a fill
 * and a generic block. Property calls try the group's own blocks first and go on to the children
 * only if none of them takes the item. Reads and writes go through GetState(InPreview), which
 * picks the state to work on. Changes that affect the bending end in InvalidateChildWarps, which
 * marks the children's warped geometry as outdated.
 */
#include "effects/warp/warp_group.h"

#include "document/persist/link_factory.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/fill_style.h"

namespace zn {
namespace {

// The group's availability switches for the user interface.
constexpr int32_t kPropWarpSwitchA = 167, kPropWarpTop = 168, kPropWarpSwitchC = 170;

}  // namespace

const TLinkClass TznWarpGroup::LinkClass{"TznWarpGroup", &TznEditableShape::LinkClass, NewLinkOf<TznWarpGroup>};

TznWarpGroup::TznWarpGroup() : TStateGroup(kTypeCodeWarpGroup) {
  ChangeStatus({sfWarpGroup}, true, true);
}

// ---- Tree ----------------------------------------------------------------------

int32_t TznWarpGroup::GetObjKind() const { return State->Warp ? State->Warp->GetKindCode() : 0; }

void TznWarpGroup::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  TrackFillRefUse(flag);
  // Fill use is tracked for every flag, but the rest concerns only arrival and removal. Both
  // change whether the children are bent, so both end by invalidating their geometry.
  if (flag != lsAdded && flag != lsDeleting) return;
  if (flag == lsAdded) {
    ChangeStatus({sfWarpGroup}, true, true);
    // The document marks warp children before a change; children that
    // arrive with this group are bent from the first drawing on.
    MarkWarpChildren(*this);
  }
  InvalidateChildWarps();
}

// Recurses through the whole subtree, so objects inside nested groups are marked too. The link
// passed in is not marked itself.
void TznWarpGroup::MarkWarpChildren(TZnLink& link) {
  for (int32_t i = 0; i < link.GetChildCount(); ++i) {
    TZnLink* child = link.GetChildObj(i);
    child->ChangeStatus({sfWarpChild}, true, true);
    MarkWarpChildren(*child);
  }
}

void TznWarpGroup::InvalidateChildWarps() { ModifyChildrenStatus({lsInvalidWarpGeo}, true, true, true); }

// ---- Properties ------------------------------------------------------------------

std::unique_ptr<TData> TznWarpGroup::GetPropData(int32_t id) {
  // The group's own fill answers first, then the first child that has the item; later children are
  // not asked, even if their values differ.
  if (auto item = GetState(InPreview).Fill.GetDataItem(id)) return item;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IPropAccess> child = Supports<IPropAccess>(GetChildObj(i)))
      if (auto item = child->GetPropData(id)) return item;
  return nullptr;
}

bool TznWarpGroup::ExecutePropAction(int32_t id) {
  const TWarpShape* warp = GetWarp();
  // Ids that belong to the group's warp, fill or generic block are claimed here and do not reach
  // the children.
  if ((warp && warp->HandlesProp(id)) || TGroupFillStyle::HandlesDataID(id) || TGeoParamGeneric::HandlesProp(id))
    return true;
  // Stops at the first child that accepts the action, unlike SetPropData, which offers its item to
  // every child with property access.
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IPropHost> child = Supports<IPropHost>(GetChildObj(i)); child && child->ExecutePropAction(id))
      return true;
  return false;
}

bool TznWarpGroup::SetPropData(const TData* data) {
  if (!data) return false;
  TWarpGroupData& current = GetState(InPreview);
  if (ApplyFillChoice(*data, current)) return true;
  // The blocks are tried in order and the first that accepts ends the search, so an item is
  // applied to one block at most.
  if ((current.Warp && current.Warp->ApplyProp(*data)) || current.Fill.ApplyDataItem(data) ||
      current.Generic.ApplyProp(*data)) {
    MarkStreamStale();
    return true;
  }
  bool taken = false;
  // The call must stand to the left of the ||; with taken first, the children after the first
  // success would be skipped.
  ForEachChildWith<IPropAccess>(*this, [&](IPropAccess& child) { taken = child.SetPropData(data) || taken; });
  return taken;
}

void TznWarpGroup::GetPropList(TDataList& list, uint8_t flags) {
  const bool onlyExisting = (flags & 1) != 0;
  const TWarpGroupData& current = GetState(InPreview);
  list.SetBool(kPropWarpSwitchA, true, false);
  list.SetBool(kPropWarpSwitchC, true, false);
  // Offered only by a warp group that is not itself marked as the child of another warp.
  if (!HasStatus(sfWarpChild, false)) list.SetBool(kPropWarpTop, true, false);
  if (current.Warp) current.Warp->PublishProps(list, onlyExisting);
  if (current.Fill.GetFillKind() != 0) current.Fill.PublishData(list, onlyExisting);
  current.Generic.PublishProps(list, onlyExisting);
}

// ---- Preview ---------------------------------------------------------------------

void TznWarpGroup::BeginPreview() {
  // The flag is cleared at both ends of a preview, so a value set during one preview cannot hold
  // back child updates in the next.
  keepChildWarp_ = false;
  TStateGroup::BeginPreview();
}

void TznWarpGroup::EndPreview() {
  keepChildWarp_ = false;
  TStateGroup::EndPreview();
}

// Runs in two phases: with invalidate it announces the change, without it reports the change as
// done. Both phases pass the call on to the children.
void TznWarpGroup::PreviewUpdated(bool invalidate) {
  TznEditableShape::PreviewUpdated(invalidate);
  if (!InPreview || !PreviewState) return;
  const uint8_t update = PreviewState->GetUpdateFlags();
  TznStatusFlags flags{lsNewSelFlag};
  if (invalidate) {
    // Bit 1 stands for drawing, 4 for position and 2 for geometry. An update value of 5 therefore
    // sets lsChangingDrw and lsChangingPos in the first phase and their lsChanged counterparts in
    // the second.
    if (update & 1) flags += TznStatusFlags{lsChangingDrw};
    if (update & 4) flags += TznStatusFlags{lsChangingPos};
    if (update & 2) flags += TznStatusFlags{lsChangingGeo};
    const int32_t oldRef = State->Fill.GetFillRef(), newRef = PreviewState->Fill.GetFillRef();
    // The use of the fill reference moves over in the announcing phase only, so it is not switched
    // twice for one update.
    if (oldRef != newRef) UpdateFillRefUse(this, oldRef, newRef);
  } else {
    if (update & 1) flags += TznStatusFlags{lsChangedDrw};
    if (update & 4) flags += TznStatusFlags{lsChangedPos};
    if (update & 2) flags += TznStatusFlags{lsChangedGeo};
  }
  ChangeStatus(flags, true, true);
  ForEachChildWith<IPreviewState>(*this, [invalidate](IPreviewState& child) { child.PreviewUpdated(invalidate); });
  // A change of drawing alone, such as a new colour, leaves the bent geometry valid; position and
  // geometry changes do not, unless keepChildWarp_ holds the children's warps.
  if (flags.Intersects({lsChangingGeo, lsChangingPos, lsChangedGeo, lsChangedPos}) && !keepChildWarp_)
    InvalidateChildWarps();
  // The first phase adds the area of the old drawing, the second that of the preview, so both
  // places are repainted.
  if (update & 1) AddRedrawArea(invalidate ? GetDrawBounds(nullptr, 0) : GetPreviewDrawBounds(nullptr, 0));
}

void TznWarpGroup::ApplyPreviewData(TPreviewData* data, bool redo) {
  // Parameter changes are applied to the preview state in the direction given by redo, and child
  // data goes to the children's handler. Anything else is left to the base class.
  if (auto* params = dynamic_cast<TPreviewData_ParamChanges*>(data)) {
    MarkStreamStale();
    GetState(true).ApplyChanges(params->Changes.get(), redo);
    InvalidateChildWarps();
    ChangeStatus({lsChangedGeo, lsChangedDrw}, true, true);
    return;
  }
  if (auto* children = dynamic_cast<TPreviewData_ChildData*>(data)) {
    ApplyChildPreviewData(*children, redo);
    return;
  }
  TznEditableShape::ApplyPreviewData(data, redo);
  MarkStreamStale();
}

// ---- Persistence -----------------------------------------------------------------

TRef<TZnLink> TznWarpGroup::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  return LoadLinkByProtocol<TznWarpGroup>(rec, server, kTypeCodeWarpGroup, StreamKinds({1}));
}

void RegisterWarpGroupLinkClass() { RegisterLinkClass<TznWarpGroup>(kTypeCodeWarpGroup); }

// ---- Resources and fill ----------------------------------------------------------

void TznWarpGroup::GetFillPosInfo(bool preview, TFillPosInfo& info) {
  const TWarpGroupData& state = GetState(preview);
  // Starts from a fresh record, so nothing the caller left in it survives in fields not set below.
  info = TFillPosInfo{};
  info.FillRef = state.Fill.GetFillRef();
  info.FillFlags = state.Fill.GetFillFlags();
  info.Transparency = state.Fill.GetTransparency();
  info.FillMatrix = state.Fill.GetFillMatrix();
  // The bounds are local, and the placement is handed over separately as the object matrix.
  info.Bounds = GetLocalBounds();
  info.TextureBounds = info.Bounds;
  info.ObjectMatrix = GetPlacement();
}

}  // namespace zn
