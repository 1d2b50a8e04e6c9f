/*
 * Holds what the effect engines share: the source curves, the parameters, and a result built on
 * demand and cached. GetResult calls Update, which builds through BuildResult only when no result
 * is cached; painting, hit tests, bounds and geometry export all go through it. Changes to the
 * source or to the shape parameters call Invalidate, which drops the cache for the next request to
 * rebuild. The cached result is reached under resultLock_. Distances are kept in absolute units
 * and converted with SizeRef, a measure of the source's size.
 */
#include "effects/engine/geo_effect.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

#include "document/edit/edit_state_data.h"
#include "document/fill_ref_names.h"
#include "drawing/qt_path.h"
#include "foundation/general_utils.h"
#include "geometry/curve/geo_stamp.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

struct TKindInfo {
  int32_t EffectID;
  const char* Name;
};

// Kinds 1 to 10. The multi-outline's name is spelt as documents and
// presets store it.
constexpr std::array<TKindInfo, 10> kKinds = {{{210, "fxOutline"},
                                               {220, "fxBlockShadow"},
                                               {230, "fxDropShadow"},
                                               {240, "fxMutliOutline"},
                                               {250, "fxMultiInline"},
                                               {260, "fxSoftShadow"},
                                               {270, "fxGlow"},
                                               {280, "fxShading"},
                                               {285, "fxFire"},
                                               {286, "fxReflect"}}};

// How finely curves are flattened for the screen, in device units.
constexpr float kPaintFlatness = 0.25f;
// Radius of a hit on the result, in view pixels.
constexpr float kHitRadius = 5.0f;
// The colour a fill reference keeps when it is no plain RGB value and there is no owner to look it
// up in.
constexpr uint32_t kNoOwnerColor = 0xFF7F7F7F;


// Moves the curves of From (mapped through Map) to the end of Into.
void AppendMapped(TCompoundGeo& into, const TCompoundGeo& from, const IMatrix* map) {
  // Works on a transformed copy, so From keeps its curves; the loop empties the copy from the
  // front, which preserves their order.
  const TRef<TCompoundGeo> mapped = from.MakeTransformedCopy(map, true);
  while (mapped->GetCount() > 0) into.Add(mapped->Extract(0));
}

}  // namespace

// The upright box around the four mapped corners, so a rotated rectangle gives a larger one.
TRect2D PlacedBounds(const TRect2D& r, const TAffineMatrix& m) {
  return RectIsValid(r) ? BoundsRect(AffineTransformRect(m, r)) : kEmptyCurveBounds;
}

// Kinds count from 1 and the table from 0: kind 3 reads kKinds[2] and gives 230.
int32_t EffectIdOfKind(int32_t kind) { return kind >= 1 && kind <= 10 ? kKinds[kind - 1].EffectID : -1; }

std::string EffectNameOfKind(int32_t kind) { return kind >= 1 && kind <= 10 ? kKinds[kind - 1].Name : "Effect"; }

// The height counts in full and the width by a tenth: 400 by 30 gives 40, while 80 by 30 gives 30.
// The floor of 1 keeps later divisions by it away from zero.
float ComputeSizeRef(const TRect2D& r) {
  if (!RectIsValid(r)) return 1.0f;
  return std::max({RectWidth(r) / 10.0f, RectHeight(r), 1.0f});
}

uint8_t JoinToWeldJoin(int32_t join) {
  switch (join) {
    case 1: return 5;
    case 2: return 4;
    case 3: return 3;
    case 4: return 2;
    default: return 1;
  }
}

// NaN, infinity and magnitudes from 1e7 up fail the check; an empty slot list passes.
bool SlotsFinite(const TParamObj& params, std::initializer_list<int32_t> slots) {
  constexpr float kLimit = 1e7f;
  return std::all_of(slots.begin(), slots.end(), [&](int32_t slot) {
    const float v = params.GetFloat(slot);
    return std::isfinite(v) && std::fabs(v) < kLimit;
  });
}

void ScaleSlots(TParamObj& params, float factor, std::initializer_list<int32_t> slots) {
  // Only the size of the factor counts, so each slot keeps its sign: -4 scaled by -2 gives -8.
  for (const int32_t slot : slots) params.SetFloat(slot, params.GetFloat(slot) * std::fabs(factor));
}

TGeoEffect::TGeoEffect(std::unique_ptr<TParamObj> params, TRef<TCompoundGeo> source)
    : Source(std::move(source)), Params(std::move(params)) {
  if (Source) {
    SizeRef = ComputeSizeRef(Source->GetBounds());
    SourceStamp = Source->Stamp;
  }
}

// The parameters are cloned, so later edits do not cross between the engines. The source, the
// cached result and a pending preview of the other engine are left as they are.
void TGeoEffect::CopyInto(TGeoEffect& other) const {
  other.Params = Params->Clone();
  other.Placement = Placement;
  other.SourceStamp = SourceStamp;
  other.RelativeUnits = RelativeUnits;
  other.SizeRef = SizeRef;
}

// ---- Source ----------------------------------------------------------------

void TGeoEffect::SetSource(TRef<TCompoundGeo> source, bool keepRelative) {
  Source = std::move(source);
  if (keepRelative) {
    if (Source) {
      const float old = SizeRef;
      const float now = ComputeSizeRef(Source->GetBounds());
      if (!AlmostEqual(old, now) && !AlmostZero(now)) {
        // The distances follow the size of the source: from a reference of 20 to one of 50 the
        // factor is 2.5. A nearly equal size skips the scaling and keeps the old reference.
        ScaleBy(now / old);
        SizeRef = now;
      }
      SourceStamp = Source->Stamp;
    } else if (!AlmostZero(SizeRef)) {
      ScaleBy(1.0f / SizeRef);
    }
  } else {
    // Here the stored distances keep their absolute values and only the reference is measured
    // anew.
    SizeRef = 1.0f;
    if (Source) {
      SourceStamp = Source->Stamp;
      SizeRef = ComputeSizeRef(Source->GetBounds());
    }
  }
  Invalidate();
}

// ---- Parameters --------------------------------------------------------------

float TGeoEffect::ToRelative(float x) const { return SafeDivide(x, SizeRef); }

// Starts a preview on a copy: GetPendingChanges compares it with Params, and CommitParams makes it
// current.
void TGeoEffect::BeginParamPreview() {
  PendingParams = Params->Clone();
  PendingParams->ChangeMask = 0;
}

std::unique_ptr<TParamChanges> TGeoEffect::GetPendingChanges() const {
  return PendingParams ? PendingParams->CreateChanges(Params->Slots) : nullptr;
}

void TGeoEffect::CommitParams() {
  if (!PendingParams) return;
  uint32_t oldMask = 0, newMask = 0;
  // Compared before the move below, after which the old values are gone.
  const bool changed = PendingParams->CompareValues(Params->Slots, oldMask, newMask);
  Params = std::move(PendingParams);
  if (!changed) return;
  // Only a changed slot that affects the shape forces a rebuild. Other changes keep the built
  // curves and just give them the new colour.
  if ((newMask & kWholeBlockMask) != 0 || (newMask & ReshapeMask()) != 0) {
    Invalidate();
    return;
  }
  std::lock_guard lock(resultLock_);
  if (!result_) return;
  for (int32_t i = 0; i < result_->GetCount(); ++i) result_->GetCurve(i)->Color = ResultColor();
}

void TGeoEffect::ApplyParamChanges(const TParamChanges* changes, bool redo) {
  if (!changes) return;
  GetEditParams().ApplyChanges(changes, redo);
  Invalidate();
}

// One distance goes out under one of two numbers. With a size reference of 20, a slot value of 60
// is published as 3 under RelId, or as 60 under AbsId.
void TGeoEffect::PublishDistance(TDataList& list, int32_t relId, int32_t absId, int32_t slot) const {
  if (RelativeUnits)
    list.SetFloat(relId, ToRelative(GetFloat(slot)), false);
  else
    list.SetFloat(absId, GetFloat(slot), false);
}

bool TGeoEffect::TakeDistance(const TData& data, int32_t relId, int32_t absId, int32_t slot, bool nonNegative) {
  if (data.ID != relId && data.ID != absId) return false;
  float value = 0;
  // True means the number belongs to this distance, even if the data holds no usable value; the
  // slot is then unchanged.
  if (!data.GetFloat(value)) return true;
  if (data.ID == relId) value = FromRelative(value);
  SetFloat(slot, nonNegative ? std::max(value, 0.0f) : value);
  return true;
}

bool TGeoEffect::GetFill(int32_t& fillRef) const {
  if (FillSlot() < 0) return false;
  fillRef = GetInt(FillSlot());
  return true;
}

bool TGeoEffect::SetFill(int32_t fillRef) {
  if (FillSlot() < 0) return false;
  // A mapped fill is not stored, yet the call returns true, which says only that this effect has a
  // fill slot.
  if (!IsMappedFill(fillRef)) SetInt(FillSlot(), fillRef);
  return true;
}

void TGeoEffect::EnumFills(const std::function<void(int32_t)>& report) const {
  if (int32_t ref = 0; report && GetFill(ref)) report(ref);
}

void TGeoEffect::ReplaceFill(const std::function<int32_t(int32_t)>& map) {
  // Goes through SetFill, so a mapped fill returned by Map leaves the old reference in place.
  if (int32_t ref = 0; map && GetFill(ref)) SetFill(map(ref));
}

uint32_t TGeoEffect::GetFillColor(uint32_t fillRef) const {
  uint32_t color = kNoOwnerColor;
  if (IsRgbFillRef(fillRef))
    color = fillRef;
  else if (Owner)
    LinkFillRefToColor(Owner, static_cast<int32_t>(fillRef), color);
  return OpaqueColor(color);
}

// ---- Result ------------------------------------------------------------------

bool TGeoEffect::IsValid() const {
  std::lock_guard lock(resultLock_);
  return result_ != nullptr;
}

void TGeoEffect::Invalidate() {
  std::lock_guard lock(resultLock_);
  result_.Reset();
}

bool TGeoEffect::Update() {
  // A library texture the parameters name joins the owner's document
  // before anything is built with it.
  AttachTextures();
  std::lock_guard lock(resultLock_);
  // False means that nothing new was built, either because a result is already there or because
  // building gave none; callers look at the result itself to tell the two apart.
  if (result_) return false;
  result_ = BuildResult();
  if (!result_) return false;
  // A newly built result gets a new stamp, so it can be told from the one before.
  SourceStamp = NewGeoStamp();
  return true;
}

// Returns its own reference, taken under the lock, so the curves outlive an Invalidate that
// happens while the caller uses them.
TRef<TCompoundGeo> TGeoEffect::GetResult() {
  Update();
  std::lock_guard lock(resultLock_);
  return result_;
}

TRef<TCompoundGeo> TGeoEffect::BuildGeometry(const IMatrix* matrix, bool withSource) {
  const TRef<TCompoundGeo> result = GetResult();
  // Null only when there is neither a result nor a source that was asked for; a missing result
  // alone still exports the source.
  if (!result && !(withSource && Source)) return nullptr;
  TAffineMatrix draw = Placement;
  if (matrix) draw = AffineConcat(draw, IMatrixToAffine(*matrix));
  const TRef<IMatrix> map = AffineToIMatrix(draw);
  auto out = TCompoundGeo::Create();
  if (result) AppendMapped(*out, *result, map.get());
  if (withSource && Source) AppendMapped(*out, *Source, map.get());
  return out;
}

// Curves are cloned in the order asked for and stay in local coordinates, since Placement is not
// applied. A missing source or result adds nothing.
TRef<TCompoundGeo> TGeoEffect::CombineWithSource(bool sourceFirst) {
  const TRef<TCompoundGeo> result = GetResult();
  auto combined = TCompoundGeo::Create();
  const auto append = [&](const TCompoundGeo* from) {
    for (int32_t i = 0; from && i < from->GetCount(); ++i) combined->Add(from->GetCurve(i)->Clone());
  };
  append(sourceFirst ? Source.get() : result.get());
  append(sourceFirst ? result.get() : Source.get());
  return combined;
}

TRect2D TGeoEffect::GetLocalBounds() {
  // A result without curves counts as none, and the bounds of the source stand in for it.
  if (const TRef<TCompoundGeo> result = GetResult(); result && result->GetCount() > 0) return result->GetBounds();
  return Source ? Source->GetBounds() : kEmptyCurveBounds;
}

bool TGeoEffect::HitTest(const TAffineMatrix& at, const TPoint2D& p, float scale) {
  const TRef<TCompoundGeo> result = GetResult();
  if (!result) return false;
  // The point is taken back through At into the result's coordinates, because the result is stored
  // unplaced. Only hit codes 2 and 3 count below.
  const int32_t hit = result->HitTest(AffineUntransformPt(at, p), scale, kHitRadius);
  return hit == 2 || hit == 3;
}

void TGeoEffect::Paint(QPainter& painter, const TAffineMatrix& at, const IMatrix* matrix, bool wireframe,
                       const std::atomic<uint8_t>* /*abort: curves are built whole*/, bool /*useCache*/) {
  const TRef<TCompoundGeo> result = GetResult();
  if (!result) return;
  TAffineMatrix draw = at;
  if (matrix) draw = AffineConcat(draw, IMatrixToAffine(*matrix));
  // The map is applied to the curves, not to the painter, so they are flattened after scaling and
  // kPaintFlatness holds at any zoom.
  const TRef<IMatrix> map = AffineToIMatrix(draw);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (int32_t i = 0; i < result->GetCount(); ++i) {
    const TGeoCurve* curve = result->GetCurve(i);
    const QColor color = QColor::fromRgba(GetFillColor(curve->Color));
    QPainterPath path;
    TQtPathSink sink(path);
    if (!wireframe && curve->Filled) {
      bool allClosed = true;
      curve->MakeFillPath(sink, allClosed, map.get(), kPaintFlatness);
      // Under the winding rule overlapping contours of the same direction fill as one area; the
      // odd-even default of QPainterPath would leave holes there.
      path.setFillRule(Qt::WindingFill);
      painter.fillPath(path, color);
    } else {
      curve->MakePath(sink, map.get(), kPaintFlatness);
      // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the scale.
      painter.strokePath(path, QPen(color, 0));
    }
  }
  painter.restore();
}

}  // namespace zn
