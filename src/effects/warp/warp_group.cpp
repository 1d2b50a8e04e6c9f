#include "effects/warp/warp_group.h"

#include "document/doc_resource_list.h"
#include "document/group/child_preview.h"
#include "document/fill_ref_use.h"
#include "document/persist/link_factory.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/fill_style.h"

namespace zn {
namespace {

// The group's availability switches for the user interface.
constexpr int32_t kPropWarpSwitchA = 167, kPropWarpTop = 168, kPropWarpSwitchC = 170;
// The fill kind that takes the parent's fill.
constexpr int32_t kPropFillKind = 10209;
constexpr int32_t kInheritParentFill = 7;

template <class I, class F>
void ForEachChild(const TZnLink& link, F&& f) {
  for (int32_t i = 0; i < link.GetChildCount(); ++i)
    if (const TRef<I> child = Supports<I>(link.GetChildObj(i))) f(*child);
}

}  // namespace

const TLinkClass TznWarpGroup::LinkClass{"TznWarpGroup", &TznEditableShape::LinkClass, NewLinkOf<TznWarpGroup>};

TznWarpGroup::TznWarpGroup() : State(MakeRef<TWarpGroupData>()) {
  DataRec.TypeCode = kTypeCodeWarpGroup;
  ChangeStatus({sfWarpGroup}, true, true);
}

TWarpGroupData& TznWarpGroup::GetState(bool preview) const {
  return preview && PreviewState ? *PreviewState : *State;
}

// ---- Tree ----------------------------------------------------------------------

int32_t TznWarpGroup::GetObjKind() const { return State->Warp ? State->Warp->GetKindCode() : 0; }

void TznWarpGroup::Assign(const TZnLink& source) {
  TznEditableShape::Assign(source);
  const auto* group = dynamic_cast<const TznWarpGroup*>(&source);
  if (!group) return;
  State = group->State->Clone();
  DataRec = group->DataRec;
}

void TznWarpGroup::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  if (flag == lsDeleting) {
    UpdateFillRefUse(this, State->Fill.GetFillRef(), -1);
  } else if (flag == lsAdded) {
    UpdateFillRefUse(this, -1, State->Fill.GetFillRef());
    ChangeStatus({sfWarpGroup}, true, true);
    // The document marks warp children before a change; children that
    // arrive with this group are bent from the first drawing on.
    MarkWarpChildren(*this);
  } else {
    return;
  }
  InvalidateChildWarps();
}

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
  if (auto item = GetState(InPreview).Fill.GetDataItem(id)) return item;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IPropAccess> child = Supports<IPropAccess>(GetChildObj(i)))
      if (auto item = child->GetPropData(id)) return item;
  return nullptr;
}

bool TznWarpGroup::ExecutePropAction(int32_t id) {
  const TWarpShape* warp = GetWarp();
  if ((warp && warp->HandlesProp(id)) || TGroupFillStyle::HandlesDataID(id) || TGeoParamGeneric::HandlesProp(id))
    return true;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IPropHost> child = Supports<IPropHost>(GetChildObj(i)); child && child->ExecutePropAction(id))
      return true;
  return false;
}

bool TznWarpGroup::SetPropData(const TData* data) {
  if (!data) return false;
  TWarpGroupData& current = GetState(InPreview);
  const int32_t oldRef = current.Fill.GetFillRef();
  int32_t ref = oldRef;
  if (TFillStyle::ApplyFillData(data, ref)) {
    current.Fill.SetParam(kFillRefSlot, ref);
    TAffineMatrix m;
    if (ref != oldRef && !FillRefsCompatible(this, oldRef, ref) && GetFillRefTransform(this, m, ref))
      current.Fill.SetFillMatrix(m);
    // The children show the group's fill from now on.
    const TDataInt inherit(kPropFillKind, kInheritParentFill);
    ForEachChild<IPropAccess>(*this, [&](IPropAccess& child) { child.SetPropData(&inherit); });
    return true;
  }
  if ((current.Warp && current.Warp->ApplyProp(*data)) || current.Fill.ApplyDataItem(data) ||
      current.Generic.ApplyProp(*data)) {
    MarkStreamStale();
    return true;
  }
  bool taken = false;
  ForEachChild<IPropAccess>(*this, [&](IPropAccess& child) { taken = child.SetPropData(data) || taken; });
  return taken;
}

void TznWarpGroup::GetPropList(TDataList& list, uint8_t flags) {
  const bool onlyExisting = (flags & 1) != 0;
  const TWarpGroupData& current = GetState(InPreview);
  list.SetBool(kPropWarpSwitchA, true, false);
  list.SetBool(kPropWarpSwitchC, true, false);
  if (!HasStatus(sfWarpChild, false)) list.SetBool(kPropWarpTop, true, false);
  if (current.Warp) current.Warp->PublishProps(list, onlyExisting);
  if (current.Fill.GetFillKind() != 0) current.Fill.PublishData(list, onlyExisting);
  current.Generic.PublishProps(list, onlyExisting);
}

// ---- Preview ---------------------------------------------------------------------

void TznWarpGroup::BeginPreview() {
  keepChildWarp_ = false;
  TznEditableShape::BeginPreview();
  PreviewState = State->Clone();
  PreviewState->ClearChangeMasks();
  ForEachChild<IPreviewState>(*this, [](IPreviewState& child) { child.BeginPreview(); });
}

void TznWarpGroup::EndPreview() {
  keepChildWarp_ = false;
  TznEditableShape::EndPreview();
  PreviewState.Reset();
  ForEachChild<IPreviewState>(*this, [](IPreviewState& child) { child.EndPreview(); });
}

void TznWarpGroup::PreviewUpdated(bool invalidate) {
  TznEditableShape::PreviewUpdated(invalidate);
  if (!InPreview || !PreviewState) return;
  const uint8_t update = PreviewState->GetUpdateFlags();
  TznStatusFlags flags{lsNewSelFlag};
  if (invalidate) {
    if (update & 1) flags += TznStatusFlags{lsChangingDrw};
    if (update & 4) flags += TznStatusFlags{lsChangingPos};
    if (update & 2) flags += TznStatusFlags{lsChangingGeo};
    const int32_t oldRef = State->Fill.GetFillRef(), newRef = PreviewState->Fill.GetFillRef();
    if (oldRef != newRef) UpdateFillRefUse(this, oldRef, newRef);
  } else {
    if (update & 1) flags += TznStatusFlags{lsChangedDrw};
    if (update & 4) flags += TznStatusFlags{lsChangedPos};
    if (update & 2) flags += TznStatusFlags{lsChangedGeo};
  }
  ChangeStatus(flags, true, true);
  ForEachChild<IPreviewState>(*this, [invalidate](IPreviewState& child) { child.PreviewUpdated(invalidate); });
  if (flags.Intersects({lsChangingGeo, lsChangingPos, lsChangedGeo, lsChangedPos}) && !keepChildWarp_)
    InvalidateChildWarps();
  if (update & 1) AddRedrawArea(invalidate ? GetDrawBounds(nullptr, 0) : GetPreviewDrawBounds(nullptr, 0));
}

void TznWarpGroup::ApplyPreviewData(TPreviewData* data, bool redo) {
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

TRef<TPreviewData> TznWarpGroup::CreatePreviewData() {
  std::unique_ptr<TParamListChanges> own = PreviewState ? PreviewState->MakeChanges(*State) : nullptr;
  if (own) MarkStreamStale();
  return CollectChildPreviewData(*this, std::move(own));
}

void TznWarpGroup::CommitPreview() {
  TznEditableShape::CommitPreview();
  if (PreviewState) PreviewState->CommitInto(State);
  ForEachChild<IPreviewState>(*this, [](IPreviewState& child) { child.CommitPreview(); });
}

// ---- Persistence -----------------------------------------------------------------

bool TznWarpGroup::SaveStream(TDataStream& stream, int32_t kind) {
  return kind == 1 && State->SaveCounted(stream) > 0;
}

bool TznWarpGroup::LoadStream(TDataStream& stream, int32_t kind) { return kind == 1 && State->LoadFromStream(stream); }

TRef<TZnLink> TznWarpGroup::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  return LoadLinkByProtocol<TznWarpGroup>(rec, server, kTypeCodeWarpGroup, StreamKinds({1}));
}

void RegisterWarpGroupLinkClass() { RegisterLinkClass<TznWarpGroup>(kTypeCodeWarpGroup); }

// ---- Resources and fill ----------------------------------------------------------

void TznWarpGroup::CollectResources(TDocResourceList& list) { list.AddFillRef(State->Fill.GetFillRef()); }

void TznWarpGroup::TranslateResources(const TDocResourceList& list) {
  State->Fill.SetParam(kFillRefSlot, list.TranslateFillRef(State->Fill.GetFillRef()));
}

int32_t TznWarpGroup::GetFillRef(bool preview) { return GetState(preview).Fill.GetFillRef(); }

TRef<ISharedObj> TznWarpGroup::GetSharedStyle(bool preview) { return GetState(preview).Fill.MakeSharedCopy(); }

void TznWarpGroup::GetFillPosInfo(bool preview, TFillPosInfo& info) {
  const TWarpGroupData& state = GetState(preview);
  info = TFillPosInfo{};
  info.FillRef = state.Fill.GetFillRef();
  info.FillFlags = state.Fill.GetFillFlags();
  info.Transparency = state.Fill.GetTransparency();
  info.FillMatrix = state.Fill.GetFillMatrix();
  info.Bounds = GetLocalBounds();
  info.TextureBounds = info.Bounds;
  info.ObjectMatrix = GetPlacement();
}

bool TznWarpGroup::SetFillMatrix(const TAffineMatrix& m, bool preview) {
  GetState(preview).Fill.SetFillMatrix(m);
  return true;
}

bool TznWarpGroup::SetFillRef(int32_t ref, bool preview) {
  GetState(preview).Fill.SetParam(kFillRefSlot, ref);
  return true;
}

}  // namespace zn
