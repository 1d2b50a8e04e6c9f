// The fill edit mode writing into the object: the gizmo's new frame as the
// fill's points, its stop changes and the published gradient properties as
// a changed gradient stored in the document. Each change is one undo step.
#include <algorithm>
#include <cmath>

#include "document/link_document.h"
#include "document/undo/preview_undo.h"
#include "editing/fill/fill_edit_mode.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "geometry/fill/base_fill_style.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/transformed_bounds.h"
#include "resources/gradient/gradient_local_server.h"

namespace zn {
namespace {

// A stop colour published as an RGB fill reference.
constexpr int32_t kRgbFillRefFlag = 0x10000000;
constexpr uint32_t kRgbMask = 0xFFFFFF;
// The last local index a fill reference can carry.
constexpr int32_t kLastLocalIndex = 0xFFFFFE;

// Relies on the property ids being consecutive, from the current stop to the gradient kind; a new
// id has to lie between these two to be recognised.
bool IsGradientProp(int32_t id) { return id >= kPropFillCurrentStop && id <= kPropFillGradientKind; }

// The plain pointer is valid only as long as holder keeps its reference, so the caller must let
// holder live while using it.
TLocalGradientServer* GradientServerOf(IFilledObj* item, TRef<TLocalGradientServer>& holder) {
  holder = GetLinkGradientServer(Supports<IznLinkObj>(item).get());
  return holder.get();
}

}  // namespace

TTriPoints TurnedFillPoints(const TTriPoints& points, float angle) {
  // The points are relative to the fill's box, where (0.5, 0.5) is the centre: half a turn takes
  // (1, 0.5) to (0, 0.5). CreateGizmo turns by the angle and CommitGizmo by its negative, so the
  // stored points stay unturned.
  return AlmostZero(angle) ? points : TriPointsRotate(points, {0.5f, 0.5f}, angle);
}

TRef<TGradRange> TFillEditMode::GetGradient() const {
  if (!fillItem_) return nullptr;
  const int32_t ref = fillItem_->GetFillRef(false);
  if (GetFillKind(ref) != fkGradient) return nullptr;
  TRef<TLocalGradientServer> server;
  if (!GradientServerOf(fillItem_.get(), server)) return nullptr;
  // This is the gradient held by the document, not a copy. Equal gradients are shared between
  // fills, so callers clone it before changing anything.
  const TStoredGradient* stored = server->GetGradient(ref & kFillIndexMask);
  return stored && stored->Gradient() ? TRef<TGradRange>(stored->Gradient()) : nullptr;
}

// The difference is taken while the change is in place, so CreatePreviewData has to come before
// EndPreview. Without a preview state, a bound window or an undo manager the change is not run at
// all, and without a difference no undo step is added.
template <class TChange>
void TFillEditMode::CommitPreviewChange(TChange&& change) {
  const TRef<IPreviewState> state = Supports<IPreviewState>(fillItem_);
  if (!state || !IsValid() || !document_->UndoMan) return;
  state->BeginPreview();
  change();
  TRef<TPreviewData> data = state->CreatePreviewData();
  state->EndPreview();
  if (!data) return;
  TReleaseList<TPreviewData> items;
  items.Add(data.Detach());
  // The last argument asks for the step to be executed as it is added, so the object gets its new
  // fill through the undo step.
  document_->UndoMan->AddUndo(MakeRef<TznUndo_PreviewChanges>(kFillGizmoCaption, -1, std::move(items)).Detach(),
                              true);
}

void TFillEditMode::StoreGradient(TGradRange& gradient) {
  TRef<TLocalGradientServer> server;
  const TRef<IPropAccess> props = Supports<IPropAccess>(fillItem_);
  if (!GradientServerOf(fillItem_.get(), server) || !props) return;
  TActiveList* list = server->GetActiveList();
  // Read before Activate, so that a different count afterwards shows that the gradient was really
  // added; only then is the list reported as changed.
  const int32_t count = list->GetCount();
  // An equal gradient already in the document is used again.
  const int32_t index = list->Activate(MakeRef<TStoredGradient>(TRef<TGradRange>(&gradient)).get());
  if (list->GetCount() != count) list->Changed();
  if (index < 0 || index > kLastLocalIndex) return;
  // The reference joins the list index in the low bits with the gradient flag: index 5 gives 5 |
  // kGradientFillRef.
  const TDataInt fillRef(kFillRefPropertyID, (index & kFillIndexMask) | kGradientFillRef);
  CommitPreviewChange([&] { props->SetPropData(&fillRef); });
  // The gizmo follows the stored gradient, whose stops are in order again.
  CreateGizmo();
}

void TFillEditMode::CommitGizmo(const TMouseData& mouse) {
  // Needs a gizmo, which OnMouseUp has checked. The active stop and handle are read before EndDrag
  // finishes the drag; a stop outside the range falls back to 0, and the right handle stands for
  // the last stop, 3 of 0 to 3.
  const int32_t lastStop = static_cast<int32_t>(gizmo_->Stops().size()) - 1;
  const int32_t active = gizmo_->ActiveStop();
  currentStop_ = active < 0 || active > lastStop ? 0 : active;
  if (gizmo_->ActiveHandle() == kGizmoRight) currentStop_ = std::max(lastStop, 0);

  const uint8_t result = gizmo_->EndDrag(mouse);
  TTriPoints points = gizmo_->FillPoints();
  const TRef<TGradRange> gradient = GetGradient();
  // The gizmo was built from points turned by the gradient's angle, so the turn is taken back
  // before they are written. A texture has no gradient and keeps its points.
  if (gradient) points = TurnedFillPoints(points, -gradient->Angle);
  if (services_.Oracle) services_.Oracle->Invalidate();

  if (result == kGizmoFrameChanged) {
    CommitPreviewChange([&] { fillItem_->SetFillMatrix(TriPointsToFillMatrix(points), true); });
    return;
  }
  if (result != kGizmoStopsAddedOrDeleted && result != kGizmoStopMoved) return;
  const int32_t i = gizmo_->ActiveStop();
  const std::vector<float> stops = gizmo_->Stops();
  // The first stop is fixed: index 0 can be neither moved nor deleted here.
  if (!gradient || i <= 0 || i >= static_cast<int32_t>(stops.size())) return;
  const TRef<TGradRange> changed = gradient->Clone();
  if (result == kGizmoStopsAddedOrDeleted) {
    // A deleted stop carries a negative position; an index beyond the
    // gradient's stops inserts a new stop at its position.
    currentStop_ = std::max(changed->MoveStop(i, stops[i]), 0);
  } else {
    // The last stop is fixed as well, both by the gizmo's count and by the gradient's own: with 4
    // stops only 1 and 2 can move.
    if (i + 1 >= static_cast<int32_t>(stops.size()) || i >= changed->GetStopCount() - 1) return;
    changed->MoveStop(i, stops[i]);
  }
  StoreGradient(*changed);
}

// ---- Published properties --------------------------------------------------

void TFillEditMode::GetPropList(TDataList& list, uint8_t flags) {
  const bool onlyExisting = flags != 0;
  if (!fillItem_ || GetFillKind(fillItem_->GetFillRef(false)) != fkGradient) return;
  const TRef<TGradRange> gradient = GetGradient();
  if (gizmo_) list.SetInt(kPropFillCurrentStop, currentStop_, onlyExisting);
  if (!gradient) return;
  // Stop properties need a gizmo, because the current stop is an index into the stops it shows.
  if (const TGradColor* stop = gizmo_ ? gradient->GetStop(currentStop_) : nullptr) {
    // Splits the colour in two: 0x40FF8000 is published as the reference 0x10FF8000 and, from its
    // top byte, the transparency 64.
    list.SetInt(kPropFillStopColor, static_cast<int32_t>(stop->Color & kRgbMask) | kRgbFillRefFlag, onlyExisting);
    list.SetFloat(kPropFillStopPosition, stop->Position, onlyExisting);
    list.SetInt(kPropFillStopTransparency, static_cast<int32_t>(stop->Color >> 24), onlyExisting);
  }
  list.SetBool(kPropFillGradientGamma, gradient->Gamma, onlyExisting);
  list.SetBool(kPropFillGradientFullCircle, gradient->FullCircle, onlyExisting);
  list.SetFloat(kPropFillGradientAngle, gradient->Angle, onlyExisting);
  list.SetInt(kPropFillGradientKind, gradient->Kind, onlyExisting);
}

// Runs nothing; true only tells that the id is one of this mode's.
bool TFillEditMode::ExecutePropAction(int32_t id) { return IsGradientProp(id); }

void TFillEditMode::SetPropList(const TDataList& list) {
  // Items are applied one by one in list order, so a current stop has to come before the colour or
  // position meant for it, and several gradient settings make several undo steps.
  for (int32_t i = 0; i < list.GetCount(); ++i) SetPropData(list.GetItem(i));
}

bool TFillEditMode::SetPropData(const TData* data) {
  // The result says whether the id belongs to this mode, not whether the value was taken: an
  // unusable value still answers true.
  if (!data || !IsGradientProp(data->ID)) return false;
  if (!IsValid()) return true;
  if (data->ID == kPropFillCurrentStop) {
    int32_t value = 0;
    if (!gizmo_ || !data->GetInt(value)) return true;
    // Choosing a stop changes only the mode and the gizmo, never the object, so no undo step is
    // made.
    currentStop_ = std::clamp(value, 0, std::max(static_cast<int32_t>(gizmo_->Stops().size()) - 1, 0));
    gizmo_->SetActive(kGizmoStopBase + currentStop_, currentStop_);
    if (services_.Oracle) services_.Oracle->Invalidate();
    return true;
  }
  SetGradientProp(*data);
  return true;
}

bool TFillEditMode::SetGradientProp(const TData& data) {
  const TRef<TGradRange> gradient = GetGradient();
  if (!gradient) return false;
  const TRef<TGradRange> changed = gradient->Clone();
  const int32_t index = std::clamp(currentStop_, 0, std::max(changed->GetStopCount() - 1, 0));
  const TGradColor* stop = changed->GetStop(index);
  int32_t intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
  switch (data.ID) {
    case kPropFillStopColor:
      if (!stop || !data.GetInt(intValue)) return false;
      // Only the low 24 bits come from the value, which also strips the reference flag; the
      // transparency in the top byte is kept.
      changed->SetStopColor(index, (stop->Color & ~kRgbMask) | (static_cast<uint32_t>(intValue) & kRgbMask));
      break;
    case kPropFillStopPosition:
      // NaN and infinity are refused first; finite values are clamped, so 1.7 becomes 1.
      if (!stop || !data.GetFloat(floatValue) || !std::isfinite(floatValue)) return false;
      changed->MoveStop(index, ClampSingle(floatValue, 0, 1));
      break;
    case kPropFillStopTransparency:
      if (!stop || !data.GetInt(intValue)) return false;
      changed->SetStopColor(index, (stop->Color & kRgbMask) | (static_cast<uint32_t>(ClampInt(intValue, 0, 255)) << 24));
      break;
    case kPropFillGradientGamma:
      if (!data.GetBool(boolValue)) return false;
      changed->Gamma = boolValue;
      break;
    case kPropFillGradientFullCircle:
      if (!data.GetBool(boolValue)) return false;
      changed->FullCircle = boolValue;
      break;
    case kPropFillGradientAngle:
      if (!data.GetFloat(floatValue) || !std::isfinite(floatValue)) return false;
      changed->Angle = floatValue;
      break;
    case kPropFillGradientKind:
      if (!data.GetInt(intValue)) return false;
      changed->Kind = static_cast<uint8_t>(intValue);
      break;
    default:
      return false;
  }
  // Reached only when a case has accepted its value, so a refused one leaves the document
  // untouched.
  StoreGradient(*changed);
  return true;
}

}  // namespace zn
