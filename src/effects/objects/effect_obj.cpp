// The effect object in the tree: its engine, placement, properties,
// preview, hit test, curves and output nodes.
#include "effects/objects/effect_obj.h"

#include "document/doc_resource_list.h"
#include "document/fill_ref_use.h"
#include "document/output_tree/cmf_node.h"
#include "document/shapes/app_draw_options.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "geometry/vector2d.h"
#include "drawing/shapes/preview_data.h"
#include "effects/engine/effect_record.h"
#include "effects/objects/effect_group.h"

namespace zn {
namespace {

constexpr int32_t kPropObjKindCode = 100176;
constexpr int32_t kPropIsEffect = 100379;
// Margin around the drawn bounds within which a hit is tested, in
// tolerances.
constexpr float kHitBoundsMargin = 5;
// The Boolean that names the effect's kind, by effect id.
constexpr std::pair<int32_t, int32_t> kKindProps[] = {{210, 100380}, {220, 100381}, {230, 100382}, {240, 100384},
                                                      {250, 100385}, {260, 100389}, {270, 100390}, {280, 100391},
                                                      {285, 100450}, {286, 100451}};

// What moving from one placement to another changes: a new linear part
// moves, places and reshapes the effect; a new offset moves and places it.
struct TPlacementChange {
  bool Moved = false, Placed = false, Reshaped = false;
};
// Differences within the tolerance of AlmostZero count as none. From the identity, a shift by (10,
// 0) leaves both linear rows equal and sets Moved and Placed; a doubled scale takes M11 from 1 to
// 2 and sets all three.
TPlacementChange ComparePlacements(const TAffineMatrix& a, const TAffineMatrix& b) {
  TPlacementChange change;
  if (!AlmostZero(DistSqrXY(a.M11, a.M12, b.M11, b.M12)) || !AlmostZero(DistSqrXY(a.M21, a.M22, b.M21, b.M22)))
    change = {true, true, true};
  if (!AlmostZero(DistSqrXY(a.DX, a.DY, b.DX, b.DY))) change.Moved = change.Placed = true;
  return change;
}

// Decides which property ids go to the engine instead of the base class. Both ends of each range
// belong to it.
bool IsEffectPropID(int32_t id) {
  return (id >= 20001 && id <= 20043) || (id >= 100146 && id <= 100157) || (id >= 100441 && id <= 100449) ||
         id == kPropFxInward;
}


}  // namespace

const TLinkClass TznEffectObj::LinkClass{"TznEffectObj", &TznEditableShape::LinkClass, NewLinkOf<TznEffectObj>};

// Data is filled from the start, and the methods here that replace it put in a new object, so
// Data->Placement is read without a null test.
TznEffectObj::TznEffectObj() : Data(MakeRef<TPlacementData>(TAffineMatrix{})) {
  StoredRecord.TypeCode = kTypeCodeEffectObj;
}

TRef<TznEffectObj> TznEffectObj::Create(int32_t kind, TRef<TCompoundGeo> source) {
  TRef<TGeoEffect> engine = CreateEffectEngine(kind, std::move(source));
  if (!engine) return nullptr;
  auto obj = MakeRef<TznEffectObj>();
  obj->SetEngine(std::move(engine));
  return obj;
}

// The old engine loses its link to this object before it is let go, since others may still hold
// it. The new engine's own Placement is not touched here; SetPlacement and GetCurves bring it in
// line with Data.
void TznEffectObj::SetEngine(TRef<TGeoEffect> engine) {
  if (Engine) Engine->Owner = nullptr;
  Engine = std::move(engine);
  if (Engine) Engine->Owner = this;
  MarkStreamStale();
}

bool TznEffectObj::IsActive() const {
  const auto* group = dynamic_cast<const TznEffectGroup*>(GetParentLink());
  return group && group->GetSourceCount() > 0;
}

void TznEffectObj::SetPlacement(const TAffineMatrix& m) {
  // A new object rather than a write into the old one: a painter that still holds the old
  // placement keeps it unchanged until it is done.
  Data = MakeRef<TPlacementData>(m);
  if (Engine) Engine->Placement = m;
  MarkStreamStale();
}

// ---- Tree --------------------------------------------------------------------

std::string TznEffectObj::GetDisplayName() const {
  return Engine ? Engine->GetEffectName() : TznEditableShape::GetDisplayName();
}

// State 1 becomes 3 while the object is inactive; other states pass through unchanged.
uint8_t TznEffectObj::GetStateIndex() const {
  const uint8_t index = TznEditableShape::GetStateIndex();
  return index == 1 && !IsActive() ? 3 : index;
}

int32_t TznEffectObj::GetObjKind() const {
  const int32_t id = Engine ? Engine->GetEffectID() : 0;
  return id > 0 ? id : 0;
}

void TznEffectObj::Assign(const TZnLink& source) {
  TznEditableShape::Assign(source);
  const auto* other = dynamic_cast<const TznEffectObj*>(&source);
  if (!other) return;
  // The engine is cloned, so later parameter changes on one object do not reach the other.
  SetEngine(other->Engine ? other->Engine->Clone() : nullptr);
  Data = MakeRef<TPlacementData>(other->Data->Placement);
  // Must follow SetEngine, which zeroes block 1 of the record; copied earlier, the source's block
  // entry would be lost.
  StoredRecord = other->StoredRecord;
  StandInSource = other->StandInSource;
  StoredBounds = other->StoredBounds;
}

void TznEffectObj::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  if (flag == lsDeleting && Engine) Engine->Invalidate();
  // The flag makes a repeated notification count once. With fills 4 and 7, adding reports (-1, 4)
  // and (-1, 7), and deleting reports (4, -1) and (7, -1).
  if (flag == lsAdded && !countsFillUse_) {
    // An effect from another document or a preset names library textures:
    // this document takes them in before it counts what the effect uses.
    if (Engine) Engine->AttachTextures();
    for (const int32_t ref : UsedFills()) UpdateFillRefUse(this, -1, ref);
    countsFillUse_ = true;
  } else if (flag == lsDeleting && countsFillUse_) {
    // The fills are asked for anew here. This balances the earlier counts because ChangeFills
    // moves them along with each change it runs.
    for (const int32_t ref : UsedFills()) UpdateFillRefUse(this, ref, -1);
    countsFillUse_ = false;
  }
}

std::vector<int32_t> TznEffectObj::UsedFills() const {
  std::vector<int32_t> refs;
  if (Engine) Engine->EnumFills([&](int32_t ref) { refs.push_back(ref); });
  return refs;
}

// Changes to the engine's fills go through here while the object is in a document, or the usage
// counts drift from what the engine uses. An object outside a document has nothing counted, so the
// change simply runs.
void TznEffectObj::ChangeFills(const std::function<void()>& change) {
  if (!countsFillUse_) {
    change();
    return;
  }
  // Taken before the change, which may overwrite the old references.
  const std::vector<int32_t> before = UsedFills();
  change();
  // The engine takes in the library textures the change named.
  if (Engine) Engine->Update();
  // The new uses first, so that a texture kept in use never drops its
  // image in between.
  for (const int32_t ref : UsedFills()) UpdateFillRefUse(this, -1, ref);
  // Going from {4} to {4, 7}, fill 4 is counted up and then down again, and fill 7 ends one use
  // higher.
  for (const int32_t ref : before) UpdateFillRefUse(this, ref, -1);
}

// ---- Properties ----------------------------------------------------------------

std::unique_ptr<TData> TznEffectObj::GetPropData(int32_t id) {
  // An effect without a fill goes on to the base class.
  if (Engine && id == kPropEffectFill)
    if (int32_t ref = 0; Engine->GetFill(ref)) return std::make_unique<TDataInt>(id, ref);
  if (Engine && IsEffectPropID(id)) {
    TDataList list;
    Engine->GetPropList(list);
    // The list is local to this call, so the caller gets a copy of the item.
    if (const TData* item = list.Find(id)) return item->Clone();
  }
  return TznEditableShape::GetPropData(id);
}

bool TznEffectObj::ExecutePropAction(int32_t id) {
  return id == kPropEffectFill || IsEffectPropID(id) || TznEditableShape::ExecutePropAction(id);
}

bool TznEffectObj::SetPropData(const TData* data) {
  if (!data) return false;
  if (data->ID == kPropEffectFill && Engine) {
    int32_t ref = 0;
    // A value that is not an integer is refused outright, without asking the base class.
    if (!data->GetInt(ref)) return false;
    bool taken = false;
    ChangeFills([&] { taken = Engine->SetFill(ref); });
    if (taken) {
      MarkStreamStale();
      return true;
    }
  }
  // An effect property counts as handled even when the engine refuses it or there is no engine, so
  // the base class never sees these ids here.
  if (IsEffectPropID(data->ID)) {
    bool taken = false;
    if (Engine) ChangeFills([&] { taken = Engine->SetPropData(*data); });
    if (taken) {
      MarkStreamStale();
      // The placement has not moved, so without this mark PreviewUpdated would find no change to
      // report.
      if (InPreview) previewOverride_ = true;
      RefreshGroupEffects();
    }
    return true;
  }
  return TznEditableShape::SetPropData(data);
}

void TznEffectObj::GetPropList(TDataList& list, uint8_t flags) {
  TznEditableShape::GetPropList(list, flags);
  if (!Engine) return;
  Engine->GetPropList(list);
  const TZnLink* parent = GetParentLink();
  // Without a parent, or when the parent itself is selected, the list ends with the engine's own
  // properties; fill and kind are left out.
  if (!parent || parent->HasStatus(sfSelected, false)) return;
  if (int32_t ref = 0; Engine->GetFill(ref)) list.SetInt(kPropEffectFill, ref, false);
  const int32_t id = Engine->GetEffectID();
  if (id <= 0) return;
  list.SetInt(kPropObjKindCode, id, false);
  list.SetBool(kPropIsEffect, true, false);
  // For effect id 250 this sets property 100385; an id missing from the table sets none.
  for (const auto& [effectID, prop] : kKindProps)
    if (effectID == id) list.SetBool(prop, true, false);
  if (const auto* group = dynamic_cast<const TznEffectGroup*>(parent)) PublishKindMask(list, group->GetKindMask());
}

// ---- Preview -------------------------------------------------------------------

void TznEffectObj::BeginPreview() {
  TznEditableShape::BeginPreview();
  previewOverride_ = false;
  // Starts equal to the committed placement, so PreviewUpdated sees no change until a transform or
  // a parameter change arrives.
  PreviewData = MakeRef<TPlacementData>(Data->Placement);
  if (Engine) Engine->BeginParamPreview();
}

// Drops the preview placement without writing it back. A preview that is to be kept must go
// through CommitPreview first.
void TznEffectObj::EndPreview() {
  TznEditableShape::EndPreview();
  if (Engine) Engine->EndParamPreview();
  PreviewData.Reset();
  previewOverride_ = false;
}

void TznEffectObj::ApplyPreviewData(TPreviewData* data, bool redo) {
  TznEditableShape::ApplyPreviewData(data, redo);
  const auto* params = dynamic_cast<TPreviewData_ParamChanges*>(data);
  if (!params || !params->Changes || !Engine) return;
  // The whole list runs inside one ChangeFills call, so usage counts move once, from the state
  // before the first item to that after the last.
  ChangeFills([&] {
    for (int32_t i = 0; i < params->Changes->GetCount(); ++i)
      Engine->ApplyParamChanges(params->Changes->GetItem(i), redo);
  });
  if (InPreview) previewOverride_ = true;
  RefreshGroupEffects();
  MarkStreamStale();
}

TRef<TPreviewData> TznEffectObj::CreatePreviewData() {
  if (!InPreview || !Engine) return nullptr;
  std::unique_ptr<TParamChanges> changes = Engine->GetPendingChanges();
  // No pending changes means there is nothing for an undo step to hold.
  if (!changes) return nullptr;
  auto list = std::make_unique<TParamListChanges>();
  list->Add(std::move(changes));
  MarkStreamStale();
  return MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj*>(this), std::move(list));
}

void TznEffectObj::CommitPreview() {
  TznEditableShape::CommitPreview();
  if (!PreviewData) return;
  if (Engine) ChangeFills([&] { Engine->CommitParams(); });
  RefreshGroupEffects();
  // Set after the group's refresh, so that a placement the group gives the effect while rebuilding
  // does not replace the one from the preview. The redraw area below then uses the committed
  // result.
  SetPlacement(PreviewData->Placement);
  AddRedrawArea(GetDrawBounds(nullptr, 0));
}

void TznEffectObj::PreviewUpdated(bool invalidate) {
  TznEditableShape::PreviewUpdated(invalidate);
  if (!InPreview || !PreviewData) return;
  // Changed parameters count as a full change, since comparing the placements would not show them.
  const TPlacementChange change =
      previewOverride_ ? TPlacementChange{true, true, true} : ComparePlacements(Data->Placement, PreviewData->Placement);
  // Whatever else changed, the object stays selected after the step: the
  // selection is rebuilt from the objects a step marks.
  TznStatusFlags flags{lsNewSelFlag};
  // The same change is announced before the step with the "Changing" flags and after it with the
  // "Changed" flags. A pure shift reports drawing and position but not geometry.
  if (invalidate) {
    if (change.Moved) flags += {lsChangingDrw};
    if (change.Placed) flags += {lsChangingPos};
    if (change.Reshaped) flags += {lsChangingGeo};
  } else {
    if (change.Moved) flags += {lsChangedDrw};
    if (change.Placed) flags += {lsChangedPos};
    if (change.Reshaped) flags += {lsChangedGeo};
  }
  ChangeStatus(flags, true, true);
  // Before the step the old place is redrawn, after it the new one, so no trace of the effect
  // stays behind.
  if (change.Moved) AddRedrawArea(invalidate ? GetDrawBounds(nullptr, 0) : GetPreviewDrawBounds(nullptr, 0));
}

// ---- Bounds and transforms -------------------------------------------------------

TRect2D TznEffectObj::GetLocalBounds() const { return Engine ? Engine->GetLocalBounds() : kEmptyShapeRect; }

TRect2D TznEffectObj::DrawBoundsAt(const TAffineMatrix& placement, const IMatrix* matrix, float inflate) const {
  if (!Engine) return kEmptyShapeRect;
  TAffineMatrix m = placement;
  if (matrix) m = AffineConcat(m, IMatrixToAffine(*matrix));
  const TRect2D r = PlacedBounds(Engine->GetLocalBounds(), m);
  // An invalid rectangle is returned as it is, because growing it could make it pass as a valid
  // one.
  return RectIsValid(r) ? RectInflate(r, inflate) : r;
}

TRect2D TznEffectObj::GetDrawBounds(const IMatrix* matrix, float inflate) const {
  return DrawBoundsAt(Data->Placement, matrix, inflate);
}

TRect2D TznEffectObj::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  return DrawBoundsAt(GetPreviewPlacement(), matrix, inflate);
}

TAffineMatrix TznEffectObj::GetPreviewPlacement() const {
  return InPreview && PreviewData ? PreviewData->Placement : Data->Placement;
}

void TznEffectObj::ApplyTransform(const IMatrix* matrix, int32_t /*flags*/) {
  if (!matrix) return;
  MarkStreamStale();
  // During a preview only the preview copy moves; Data and the engine keep the committed placement
  // until CommitPreview.
  TRef<TPlacementData>& target = InPreview && PreviewData ? PreviewData : Data;
  // The matrix acts after the existing placement. With a placement that doubles and a matrix that
  // shifts by (10, 0), the local point (3, 0) goes to (6, 0) and then (16, 0); the other order
  // would give (26, 0).
  target = MakeRef<TPlacementData>(AffineConcat(target->Placement, IMatrixToAffine(*matrix)));
  // Compares the objects, not their values, so this holds just when the committed placement was
  // the one replaced.
  if (target == Data && Engine) Engine->Placement = Data->Placement;
}

uint8_t TznEffectObj::HitTest(uint8_t /*flags*/, const TPoint2D& p, float tolerance) {
  if (!Engine || !IsActive() || !EffectsPickable(GetAppDrawOptions())) return 0;
  // The bounds are a quick rejection before the engine's exact test. A tolerance of 2 grows them
  // by 10.
  const TRect2D r = GetDrawBounds(nullptr, kHitBoundsMargin * tolerance);
  if (!RectIsValid(r) || p.X < r.Left || p.X > r.Right || p.Y < r.Top || p.Y > r.Bottom) return 0;
  return Engine->HitTest(Data->Placement, p, tolerance) ? 1 : 0;
}

// ---- Curves, resources and output ------------------------------------------------------

TGeoCurveList TznEffectObj::GetCurves() {
  TGeoCurveList curves;
  if (!Engine || !Engine->IsVectorKind()) return curves;
  // BuildGeometry is given no placement, so the engine's own must match Data first.
  Engine->Placement = Data->Placement;
  // Extract(0) takes the first curve out each time, which keeps the order and ends the loop once
  // the geometry is empty. A null geometry gives an empty list.
  const TRef<TCompoundGeo> geometry = Engine->BuildGeometry(nullptr, false);
  while (geometry && geometry->GetCount() > 0) curves.push_back(geometry->Extract(0));
  return curves;
}

// Every bit asked for must be offered. With caps 7, mask 5 passes, while mask 9 leaves 1 and
// yields no curves.
TGeoCurveList TznEffectObj::GetCurvesIf(uint32_t mask) {
  return (GetCurveCaps() & mask) == mask ? GetCurves() : TGeoCurveList{};
}

uint32_t TznEffectObj::GetCurveCaps() { return Engine && Engine->IsVectorKind() ? 7 : 0; }

void TznEffectObj::CollectResources(TDocResourceList& list) {
  for (const int32_t ref : UsedFills()) list.AddFillRef(ref);
}

void TznEffectObj::TranslateResources(const TDocResourceList& list) {
  if (!Engine) return;
  bool moved = false;
  ChangeFills([&] {
    Engine->ReplaceFill([&](int32_t ref) {
      const int32_t to = list.TranslateFillRef(ref);
      // Stays true once one reference has changed; if none did, the stored block remains valid and
      // is not marked stale.
      moved = moved || to != ref;
      return to;
    });
  });
  if (moved) MarkStreamStale();
}

void TznEffectObj::BuildOutputNode(TcmfGeneric& parent, float /*precision: vector curves stay exact*/) {
  if (!IsActive()) return;
  // A raster effect has no curves to give, so it adds its picture here and skips the loop below.
  if (Engine && Engine->IsRasterKind()) {
    AddRasterNode(parent);
    return;
  }
  for (TGeoCurvePtr& curve : GetCurves()) {
    auto node = MakeRef<TcmfGeo>();
    // The curve's Color carries the fill reference of the node.
    node->Attrs.FillRef = static_cast<int32_t>(curve->Color);
    // Read before the next statement moves the curve into the node, after which it can no longer
    // be asked here.
    node->Attrs.Bounds = curve->GetBounds();
    node->SetFillPath(std::move(curve));
    parent.AddChild(node);
  }
}

}  // namespace zn
