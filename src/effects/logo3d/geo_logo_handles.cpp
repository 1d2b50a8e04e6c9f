// The two handles of a 3-D logo in the node-edit mode: the rotate handle at
// the tip of the logo's axis one unit in front of its centre, and the light
// handle at twice the light direction. A drag edits a copy of the
// parameters; its end hands the change to the caller's undo record.
#include <cmath>

#include "document/edit/edit_state_data.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/shapes/editing_interfaces.h"
#include "drawing/view/view_layer.h"
#include "effects/logo3d/geo_logo.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr int32_t kNodeEditMode = 3;
constexpr float kHandleReach = 8;

// Shows Layer under ID in the drag's view (null removes it).
void SetViewLayer(const TEditStateData& drag, int32_t id, std::unique_ptr<TLayerObject> layer) {
  if (drag.ViewLayer) drag.ViewLayer->SetLayer(id, std::move(layer));
}

// Turns (a, b) from a towards b: a quarter turn takes (1, 0) to (0, 1). Both results are computed
// before either is stored, as the second still needs the old a.
void RotatePair(float& a, float& b, float angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double na = a * c - b * s, nb = a * s + b * c;
  a = static_cast<float>(na);
  b = static_cast<float>(nb);
}

}  // namespace

TVec3 TGeoLogo::LightVector(bool preview) const { return ParamsFor(preview).LightVector(); }

TPoint2D TGeoLogo::ProjectParam(bool preview, float x, float y, float z) const {
  const TGeoLogo3DParam& p = ParamsFor(preview);
  // The turn about y comes before the turn about x; swapping them gives other positions. With
  // RotationY a quarter turn and RotationX 0, the tip (0, 0, -1) becomes (1, 0, 0) and lands at
  // (1, 0) before Matrix is applied.
  RotatePair(x, z, p.GetFloat(kLogoRotationY));
  RotatePair(z, y, p.GetFloat(kLogoRotationX));
  const float e = Logo->Eye;
  // y points up in logo space and down on the page, hence the minus.
  return AffineTransformPt(Matrix, {SafeDivide(e * x, e + z), SafeDivide(-e * y, e + z)});
}

TPoint2D TGeoLogo::HandlePos(int32_t kind, bool preview) const {
  if (kind == kLogoRotateHandle) return ProjectParam(preview, 0, 0, -1);
  if (kind == kLogoLightHandle) {
    const TVec3 v = LightVector(preview);
    return ProjectParam(preview, 2 * v.X, 2 * v.Y, 2 * v.Z);
  }
  return {0, 0};
}

int32_t TGeoLogo::HitHandle(const TPoint2D& p, float tolerance) const {
  // Distances are compared squared: a tolerance of 0.5 gives a reach of 4 and a start value of 16.
  // A handle exactly at the reach is not hit.
  float best = (kHandleReach * tolerance) * (kHandleReach * tolerance);
  int32_t hit = -1;
  for (int32_t kind : {kLogoRotateHandle, kLogoLightHandle}) {
    if (kind == kLogoLightHandle && Logo->LightMode != 2) continue;
    const float d = PtDistSqr(p, HandlePos(kind, false));
    if (d < best) {
      best = d;
      hit = kind;
    }
  }
  return hit;
}

bool TGeoLogo::LightAngles(const TVec3& v, float& azimuth, float& elevation) {
  const TVec3 n = Vec3Normalize(v);
  // Inverts y = sin(elevation) and x = sin(azimuth) cos(elevation). Straight up or down the
  // azimuth has no meaning and becomes 0. Rounding can push n.X / c past 1, where asin gives NaN;
  // the call then fails and leaves both outputs untouched.
  const float e = std::asin(n.Y);
  const float c = std::cos(e);
  const float a = std::fabs(c) >= 1e-6f ? std::asin(n.X / c) : 0.0f;
  if (!std::isfinite(a) || !std::isfinite(e)) return false;
  azimuth = a;
  elevation = e;
  return true;
}

bool TGeoLogo::BeginDrag(IEditMode* mode, const TMouseData& mouse) {
  Drag.reset();
  if (!mode || mode->GetModeID() != kNodeEditMode) return false;
  const int32_t handle = HitHandle({mouse.X, mouse.Y}, mouse.Scale);
  if (handle <= 0) return false;
  // DragTo changes no parameter without this copy.
  BeginParamsCopy();
  Drag = std::make_unique<TEditStateData>();
  Drag->BeginDrag(mode, mouse, false);
  Drag->HandleIndex = handle;
  SetViewLayer(*Drag, kLogoHandleLayer, nullptr);
  return true;
}

void TGeoLogo::DragTo(const TMouseData& mouse) {
  if (!Drag) return;
  Drag->UpdateDrag(mouse, false);
  // A press that has not yet become a drag leaves the copy equal to Params, so a plain click
  // yields no change record.
  if (!Drag->DragStarted || !DragParams) return;
  if (Drag->HandleIndex == kLogoRotateHandle) {
    float ax = 0, ay = 0;
    // Offsets the committed handle position; the previewed one already contains the drag, so using
    // it would add the movement again on every call.
    if (Logo->PointToRotation(Drag->OffsetPoint(HandlePos(kLogoRotateHandle, false)), ax, ay)) {
      DragParams->SetFloat(kLogoRotationX, ax);
      DragParams->SetFloat(kLogoRotationY, ay);
    }
  } else if (Drag->HandleIndex == kLogoLightHandle) {
    TVec3 v;
    float azimuth = 0, elevation = 0;
    if (Logo->PointToLightVector({mouse.X, mouse.Y}, v) && LightAngles(v, azimuth, elevation)) {
      DragParams->SetFloat(kLogoLightAzimuth, azimuth);
      DragParams->SetFloat(kLogoLightElevation, elevation);
    }
  }
  if (const TRef<IMatrix> view = Drag->GetViewMatrix()) SetViewLayer(*Drag, kLogoOverlayLayer, EditOverlay(*view, true));
}

uint8_t TGeoLogo::EndDrag(const TMouseData& mouse, std::unique_ptr<TParamChanges>& changes) {
  changes.reset();
  if (!Drag) return 0;
  // Takes in the final pointer position before the changes are collected.
  DragTo(mouse);
  SetViewLayer(*Drag, kLogoDragLayer, nullptr);
  // Needs both parameter blocks, so it runs before the copy is dropped. With the copy gone, the
  // caller's ApplyParamChanges writes to Params.
  changes = CreateParamChanges();
  Drag.reset();
  DragParams.reset();
  return changes ? kLogoDragChanged : 0;
}

}  // namespace zn
