#include "document/group/zn_group_obj.h"

#include "document/parametric/placement_props.h"
#include "document/persist/link_factory.h"
#include "drawing/link_tree_utils.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/text/utf_text.h"
#include "geometry/fill/fill_style.h"

namespace zn {
namespace {

// The child changes that can move or reshape the group's contents.
constexpr TznStatusFlags kContentChangeFlags{lsBoundsChanged, lsChangingGeo, lsChangingPos, lsDeleting,
                                             lsChangingLink, lsChangedDrw,  lsChangedGeo,  lsChangedPos,
                                             lsAdded,        lsChangedLink};
// The group's own property: it is a group.
constexpr int32_t kPropIsGroup = 100377;
// The guide's object kind: guides never go into groups.
constexpr int32_t kGuideObjKind = 112;
// The fill-placement actions the state answers besides the fill's own ids.
constexpr int32_t kStateActionIds[] = {100110, 100111, 100128, 100129, 100273, 100274, 100276, kPropClipMode};

}  // namespace

bool IsMaskFillRef(int32_t ref) { return static_cast<uint32_t>(ref) + 0x40000000u < 0x10000000u; }

const TLinkClass TZnGroupObj::LinkClass{"TZnGroupObj", &TznEditableShape::LinkClass, NewLinkOf<TZnGroupObj>};

TZnGroupObj::TZnGroupObj() : TStateGroup(kTypeCodeGroup) {}

// ---- Tree --------------------------------------------------------------------

std::string TZnGroupObj::GetDisplayName() const {
  const std::string name = TznEditableShape::GetDisplayName();
  const std::u16string own = State->Name.GetText();
  return own.empty() ? name : name + " (" + Utf16ToUtf8(own) + ")";
}

uint8_t TZnGroupObj::GetStateIndex() const {
  const uint8_t index = TznEditableShape::GetStateIndex();
  const TGeoParamGeneric& generic = State->Generic;
  if (index == 1 && (generic.GetBool(kGenericLocked) || !generic.GetBool(kGenericShown))) return 3;
  return index;
}

bool TZnGroupObj::CanDrop(const TInterfaceList& items, uint8_t mode, bool isMove) const {
  if (mode != 2) return TznEditableShape::CanDrop(items, mode, isMove);
  const int32_t kind = GetFirstLinkKind(items);
  auto* self = const_cast<TZnGroupObj*>(this);
  return kind > 3 && kind != kGuideObjKind && !ListHoldsAncestorOf(items, static_cast<IznLinkObj*>(self));
}

// ---- Status ------------------------------------------------------------------

void TZnGroupObj::DoStatusSet(TznStatusFlags flags) {
  TznEditableShape::DoStatusSet(flags);
  for (TznStatusFlag flag : {lsDeleting, lsAdded}) {
    if (!flags.Contains(flag)) continue;
    // Each child's own hooks pass the flag on to its children.
    for (int32_t i = 0; i < GetChildCount(); ++i) GetChildObj(i)->ChangeStatus({flag}, true, false);
  }
}

void TZnGroupObj::DoChildStatusSet(TznStatusFlags flags) {
  TznEditableShape::DoChildStatusSet(flags);
  if (flags.Intersects(kContentChangeFlags)) ChangeStatus({lsBoundsChanged}, true, true);
}

void TZnGroupObj::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  TrackFillRefUse(flag);
}

// ---- Properties ----------------------------------------------------------------

std::unique_ptr<TData> TZnGroupObj::GetPropData(int32_t id) {
  if (auto item = GetState(InPreview).Fill.GetDataItem(id)) return item;
  // A group has no placement of its own: a member's would place each
  // member alone (the selection's position and size place the whole).
  if (IsPlacementPropId(id)) return nullptr;
  // The first child that answers: an effect before the source answers
  // none of the source's properties.
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IPropAccess> child = Supports<IPropAccess>(GetChildObj(i)))
      if (auto item = child->GetPropData(id)) return item;
  return nullptr;
}

bool TZnGroupObj::ExecutePropAction(int32_t id) {
  const bool own = TGroupFillStyle::HandlesDataID(id) || TGeoParamGeneric::HandlesProp(id) || id == kPropName ||
                   std::find(std::begin(kStateActionIds), std::end(kStateActionIds), id) != std::end(kStateActionIds);
  if (own) return true;
  if (IsPlacementPropId(id)) return false;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IPropHost> child = Supports<IPropHost>(GetChildObj(i)); child && child->ExecutePropAction(id))
      return true;
  return false;
}

bool TZnGroupObj::SetPropData(const TData* data) {
  if (!data) return false;
  TGroupData& current = GetState(InPreview);
  if (TFillStyle::IsTextureDataID(data->ID)) {
    TGroupAttrs attrs;
    GetGroupAttrs(InPreview, attrs);
    TAffineMatrix m;
    if (TFillStyle::ApplyTextureData(attrs, data, m)) current.Fill.SetFillMatrix(m);
    return true;
  }
  if (ApplyFillChoice(*data, current)) return true;
  if (data->ID == kPropClipMode) {
    int32_t mode = 0;
    if (data->GetInt(mode)) current.SetClipMode(mode);
    return true;
  }
  if (current.Fill.ApplyDataItem(data) || current.Generic.ApplyProp(*data) || current.Name.AssignFromData(data))
    return true;
  if (IsPlacementPropId(data->ID)) return false;
  bool taken = false;
  ForEachChildWith<IPropAccess>(*this, [&](IPropAccess& child) { taken = child.SetPropData(data) || taken; });
  return taken;
}

void TZnGroupObj::GetPropList(TDataList& list, uint8_t flags) {
  const bool onlyExisting = (flags & 1) != 0;
  const TGroupData& current = GetState(InPreview);
  list.SetBool(kPropIsGroup, true, onlyExisting);
  if (current.Fill.GetFillKind() != 0) {
    current.Fill.PublishData(list, onlyExisting);
    TGroupAttrs attrs;
    GetGroupAttrs(InPreview, attrs);
    TFillStyle::PublishTextureData(attrs, list, onlyExisting);
  }
  list.SetInt(kPropClipMode, current.GetClipMode(), onlyExisting);
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    if (const TRef<IPropHost> child = Supports<IPropHost>(GetChildObj(i))) {
      child->GetPropList(list, flags);
      break;
    }
  }
  // The group's own name and flags replace what the child gave, and the
  // child's placement is not the group's.
  for (int32_t id : {kPropWidth, kPropHeight, kPropPosX, kPropPosY, kPropAngle, kPropSkew}) list.RemoveID(id);
  list.RemoveID(kPropName);
  for (int32_t id : {kPropShown, kPropSecondFlag, kPropLocked, kPropWrapMode, kPropWrapDistance})
    list.RemoveID(id);
  current.Name.AddToDataList(list, onlyExisting ? 1 : 0);
  current.Generic.PublishProps(list, onlyExisting);
}

// ---- Preview -------------------------------------------------------------------

void TZnGroupObj::PreviewUpdated(bool invalidate) {
  TznEditableShape::PreviewUpdated(invalidate);
  ChangeStatus({lsNewSelFlag}, true, true);
  if (!PreviewState) return;
  const int32_t oldRef = State->Fill.GetFillRef(), newRef = PreviewState->Fill.GetFillRef();
  const bool changed = oldRef != newRef ||
                       State->Generic.GetBool(kGenericShown) != PreviewState->Generic.GetBool(kGenericShown) ||
                       State->Fill.ChangeMask != 0 || PreviewState->Fill.ChangeMask != 0;
  if (invalidate && changed) {
    UpdateFillRefUse(this, oldRef, newRef);
    AddRedrawArea(GetDrawBounds(nullptr, 0));
  }
  ForEachChildWith<IPreviewState>(*this, [invalidate](IPreviewState& child) { child.PreviewUpdated(invalidate); });
}

void TZnGroupObj::ApplyPreviewData(TPreviewData* data, bool redo) {
  if (auto* params = dynamic_cast<TPreviewData_ParamChanges*>(data)) {
    GetState(true).ApplyChanges(params->Changes.get(), redo);
    MarkStreamStale();
    return;
  }
  if (auto* children = dynamic_cast<TPreviewData_ChildData*>(data)) {
    ApplyChildPreviewData(*children, redo);
    return;
  }
  TznEditableShape::ApplyPreviewData(data, redo);
}

// ---- Persistence -----------------------------------------------------------------

TRef<TZnLink> TZnGroupObj::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  return LoadLinkByProtocol<TZnGroupObj>(rec, server, kTypeCodeGroup, StreamKinds({1}));
}

void RegisterGroupLinkClass() { RegisterLinkClass<TZnGroupObj>(kTypeCodeGroup); }

}  // namespace zn
