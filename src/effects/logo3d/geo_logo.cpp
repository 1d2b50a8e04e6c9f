// TGeoLogo: parameters, rebuilding, bounds, hits, colours and properties.
#include "effects/logo3d/geo_logo.h"

#include "document/edit/edit_state_data.h"
#include "document/fill_ref_names.h"
#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/general_utils.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// Built-in RGB fill references.
constexpr int32_t kRgbRefFirst = 0x10000000, kRgbRefLast = 0x10FFFFFF;

// Tolerant, so that rounding noise in a slot does not trigger a rebuild in Apply.
bool Differs(float slot, float current) { return !AlmostEqual(slot, current); }

bool SameVector(const TVec3& a, const TVec3& b) {
  return AlmostEqual(a.X, b.X) && AlmostEqual(a.Y, b.Y) && AlmostEqual(a.Z, b.Z);
}

// Integer slots by property id, then Single slots.
struct TPropSlot {
  int32_t Prop;
  int32_t Slot;
};
// ApplyProp finds the slot for a property id here and in kFloatProps. A new property needs a row
// in one of them, an id that HandlesProp accepts, and a line in PublishProps.
constexpr TPropSlot kIntProps[] = {{kPropLogoShadowMode, kLogoShadowMode},
                                   {kPropLogoLightMode, kLogoLightMode},
                                   {kPropLogoShadeMode, kLogoShadeMode},
                                   {kPropLogoSideColour, kLogoSideFill},
                                   {kPropLogoFrontColour, kLogoFrontColour}};
constexpr TPropSlot kFloatProps[] = {{kPropLogoDepth, kLogoDepth},
                                     {kPropLogoBend, kLogoBend},
                                     {kPropLogoShadowDistance, kLogoShadowDistance},
                                     {kPropLogoPerspective, kLogoPerspective},
                                     {kPropLogoRotationX, kLogoRotationX},
                                     {kPropLogoRotationY, kLogoRotationY},
                                     {kPropLogoLightAzimuth, kLogoLightAzimuth},
                                     {kPropLogoLightElevation, kLogoLightElevation},
                                     {kPropLogoLightMix, kLogoLightMix},
                                     {kPropLogoBrightness, kLogoBrightness}};

}  // namespace

TGeoLogo::TGeoLogo() : Logo(std::make_unique<T3DLogo>()), Params(std::make_unique<TGeoLogo3DParam>()) {
  ResetParams();
}

// Defined here, where TEditStateData is complete: the header only forward-declares it, and the
// unique_ptr in Drag needs the full type to delete it.
TGeoLogo::~TGeoLogo() = default;

void TGeoLogo::SetOutline(const TCompoundGeo* geo) {
  std::lock_guard lock(guard_);
  placed_ = false;
  Logo->SetOutline(geo);
  // Apply writes Matrix back into Logo->Placement, so without this copy the next Apply would place
  // the new outline by the previous matrix.
  Matrix = Logo->Placement;
  Logo->BuildOutlines();
  Logo->Rebuilt = 0;
}

// Reads Params only, so values in a drag copy do not reach the faces until they are committed. The
// parameters are compared with those the logo holds and copied over, and a difference rebuilds the
// faces; then missing compounds are built and the result is placed. guard_ is not recursive, so
// neither this nor SetOutline may be called with it held.
bool TGeoLogo::Apply() {
  std::lock_guard lock(guard_);
  const TGeoLogo3DParam& p = *Params;
  T3DLogo& l = *Logo;
  // Resolved anew on each call and compared as a colour, since the same reference can give another
  // colour once Link or the document behind it changes.
  const uint32_t sideColour = ResolveColour(p.GetInt(kLogoSideFill));
  const TVec3 light = p.LightVector();
  // A new outline builds its faces whatever the parameters.
  const bool changed =
      l.Rebuilt == 0 || Differs(p.GetFloat(kLogoPerspective), l.Perspective) || Differs(p.GetFloat(kLogoRotationX), l.RotationX) ||
      Differs(p.GetFloat(kLogoRotationY), l.RotationY) || Differs(p.GetFloat(kLogoDepth), l.Depth) ||
      Differs(p.GetFloat(kLogoShadowDistance), l.ShadowDistance) || Differs(p.GetFloat(kLogoBend), l.Bend) ||
      Differs(p.GetFloat(kLogoLightMix), l.LightMix) || Differs(p.GetFloat(kLogoBrightness), l.Brightness) ||
      p.GetInt(kLogoLightMode) != l.LightMode || p.GetInt(kLogoShadowMode) != l.ShadowMode ||
      sideColour != l.SideColour || p.GetInt(kLogoShadeMode) != l.ShadeMode || !SameVector(light, l.Light);
  // The comparison above must come before these assignments, which would hide the differences. The
  // front colour is in neither, so changing it alone rebuilds no faces.
  l.Placement = Matrix;
  l.SetPerspective(p.GetFloat(kLogoPerspective));
  l.RotationX = p.GetFloat(kLogoRotationX);
  l.RotationY = p.GetFloat(kLogoRotationY);
  l.Bend = p.GetFloat(kLogoBend);
  l.Depth = p.GetFloat(kLogoDepth);
  l.ShadowDistance = p.GetFloat(kLogoShadowDistance);
  l.ShadowMode = p.GetInt(kLogoShadowMode);
  l.LightMix = p.GetFloat(kLogoLightMix);
  l.Light = light;
  l.LightMode = p.GetInt(kLogoLightMode);
  l.Brightness = p.GetFloat(kLogoBrightness);
  l.SideColour = sideColour;
  l.ShadeMode = p.GetInt(kLogoShadeMode);
  if (changed) {
    if (AlmostZero(l.Bend)) {
      l.BuildStraightSides();
    } else {
      l.BuildSlabs();
      l.BuildBentSides();
    }
    l.ShadowGeo.Reset();
    l.SideGeo.Reset();
    l.FrontGeo.Reset();
    l.Rebuilt = 1;
  }
  // Taken after the resets, so a rebuilt logo starts from nulls. If only ShadowGeo is missing,
  // before[0] is null; once BuildShadow fills it, built becomes true and the new compound gets
  // placed.
  const TCompoundGeo* before[] = {l.ShadowGeo.get(), l.SideGeo.get(), l.FrontGeo.get()};
  if (!l.ShadowGeo) l.BuildShadow();
  if (!l.SideGeo) l.BuildSides();
  if (!l.FrontGeo) l.BuildFront();
  const bool built = before[0] != l.ShadowGeo.get() || before[1] != l.SideGeo.get() || before[2] != l.FrontGeo.get();
  // Painters apply before every drawing: a logo that is built and placed
  // already keeps its faces as they are, so that they only read them.
  if (changed || built || !placed_ || !(placedMatrix_ == Matrix)) {
    l.SetPlacement(Matrix);
    placedMatrix_ = Matrix;
    placed_ = true;
  }
  return true;
}

// ---- Parameters -------------------------------------------------------------------

void TGeoLogo::SetParams(std::unique_ptr<TGeoLogo3DParam> params) {
  // A null block is ignored, because GetInt, GetFloat and Apply use Params without a check.
  if (params) Params = std::move(params);
}

void TGeoLogo::ResetParams() { EditParams().ResetToDefaults(); }

void TGeoLogo::BeginParamsCopy() {
  // From here the setters write to the copy and Params stays as it was, which gives
  // CreateParamChanges its starting point. An earlier copy is discarded.
  DragParams = Params->CloneParams();
  DragParams->ChangeMask = 0;
}

void TGeoLogo::CommitParamsCopy() {
  if (!DragParams) return;
  // The move leaves DragParams null, so later setters write to Params again.
  Params = std::move(DragParams);
  Apply();
}

std::unique_ptr<TParamChanges> TGeoLogo::CreateParamChanges() const {
  return DragParams ? DragParams->CreateChanges(Params->Slots) : nullptr;
}

void TGeoLogo::ApplyParamChanges(const TParamChanges* changes, bool redo) {
  // Changes the slots only, in the drag copy if one is open; the faces follow at the next Apply.
  if (changes) EditParams().ApplyChanges(changes, redo);
}

// ---- Colours ------------------------------------------------------------------------

uint32_t TGeoLogo::ResolveColour(int32_t ref) const {
  // For example, 0x10FF8000 becomes 0xFFFF8000: the alpha byte covers the leading byte of the
  // reference.
  if (ref >= kRgbRefFirst && ref <= kRgbRefLast) return static_cast<uint32_t>(ref) | 0xFF000000u;
  uint32_t colour = 0;
  if (Link && ref >= 0 && LinkFillRefToColor(Link, ref, colour)) return colour;
  return 0;
}

void TGeoLogo::SetFillRef(int32_t ref) {
  if (!IsMappedFill(ref)) SetInt(kLogoSideFill, ref);
}

// ---- Bounds and hits --------------------------------------------------------------------

TRect2D TGeoLogo::GetLocalBounds() const {
  if (RectIsValid(Logo->Bounds)) return Logo->Bounds;
  return Logo->Source ? Logo->Source->GetBounds() : kEmptyCurveBounds;
}

TRect2D TGeoLogo::GetBounds() const {
  const TRect2D faces = Logo->GetFaceBounds();
  if (RectIsValid(faces)) return faces;
  // Without faces, the local box is mapped through Matrix and the upright box around the result is
  // taken, so under a rotation it can be larger than the logo.
  const TRect2D local = GetLocalBounds();
  if (!RectIsValid(local)) return kEmptyCurveBounds;
  return BoundsRect(AffineTransformRect(Matrix, local));
}

uint8_t TGeoLogo::HitTest(const TPoint2D& p) const {
  if (!RectIsValid(Logo->Bounds)) return 0;
  // The bounds are kept as they were before placement, so P goes through the inverse of Matrix.
  // Only the box is tested: a point in a gap of the outline also gives 2, as does one on the
  // border.
  const TPoint2D q = AffineUntransformPt(Matrix, p);
  const TRect2D& b = Logo->Bounds;
  return q.X >= b.Left && q.X <= b.Right && q.Y >= b.Top && q.Y <= b.Bottom ? 2 : 0;
}

// ---- Properties -------------------------------------------------------------------------

void TGeoLogo::PublishProps(TDataList& list) const {
  const TGeoLogo3DParam& p = *Params;
  list.SetInt(kPropLogoSideFillRef, p.GetInt(kLogoSideFill), false);
  for (int32_t prop : {kPropLogoDepth, kPropLogoBend, kPropLogoPerspective, kPropLogoRotationX, kPropLogoRotationY,
                       kPropLogoLightAzimuth, kPropLogoLightElevation})
    for (const TPropSlot& s : kFloatProps)
      if (s.Prop == prop) list.SetFloat(prop, p.GetFloat(s.Slot), false);
  list.SetInt(kPropLogoLightMode, p.GetInt(kLogoLightMode), false);
  // The shadow belongs to a lit, unbent logo.
  if (p.GetInt(kLogoLightMode) != 0 && !(p.GetFloat(kLogoBend) > 0)) {
    // With light mode 1, bend 0 and shadow mode 0 only the mode is published; the distance joins
    // it once the mode is above 0.
    list.SetInt(kPropLogoShadowMode, p.GetInt(kLogoShadowMode), false);
    if (p.GetInt(kLogoShadowMode) > 0) list.SetFloat(kPropLogoShadowDistance, p.GetFloat(kLogoShadowDistance), false);
  }
  list.SetFloat(kPropLogoLightMix, p.GetFloat(kLogoLightMix), false);
  list.SetFloat(kPropLogoBrightness, p.GetFloat(kLogoBrightness), false);
  list.SetInt(kPropLogoShadeMode, p.GetInt(kLogoShadeMode), false);
  list.SetInt(kPropLogoSideColour, p.GetInt(kLogoSideFill), false);
  list.SetInt(kPropLogoFrontColour, p.GetInt(kLogoFrontColour), false);
}

bool TGeoLogo::HandlesProp(int32_t id) {
  return id == kPropLogoSideFillRef || (id >= kPropLogoDepth && id <= kPropLogoFrontColour);
}

bool TGeoLogo::ApplyProp(const TData& data) {
  // Both start at zero so that each has a defined value whichever kind Data carries.
  int32_t i = 0;
  float f = 0;
  data.GetInt(i);
  data.GetFloat(f);
  if (data.ID == kPropLogoSideFillRef) {
    // This id is in neither table because it has to pass through SetFillRef. It counts as handled
    // even when the reference is refused.
    SetFillRef(i);
    return true;
  }
  for (const TPropSlot& s : kIntProps)
    if (s.Prop == data.ID) {
      SetInt(s.Slot, i);
      return true;
    }
  for (const TPropSlot& s : kFloatProps)
    if (s.Prop == data.ID) {
      SetFloat(s.Slot, f);
      return true;
    }
  return false;
}

}  // namespace zn
