// The effect group's children and keeping its effects up to date.
#include "effects/objects/effect_group.h"

#include <cmath>
#include <functional>

#include "document/persist/link_factory.h"
#include "document/shapes/geo_source.h"
#include "drawing/shapes/editing_interfaces.h"
#include "effects/objects/effect_obj.h"
#include "effects/objects/effect_source_prep.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "foundation/stream/checksum.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// Accuracy of the quadratic copy of the sources.
constexpr float kSourceTolerance = 0.5f;

// True when flags holds at least one of the wanted flags, not all of them; an empty list gives
// false.
bool Meets(TznStatusFlags flags, std::initializer_list<TznStatusFlag> wanted) {
  for (const TznStatusFlag flag : wanted)
    if (flags.Contains(flag)) return true;
  return false;
}

}  // namespace

TznEffectObj* AsEffectObj(TZnLink* link) { return dynamic_cast<TznEffectObj*>(link); }

const TLinkClass TznEffectGroup::LinkClass{"TznEffectGroup", &TZnGroupObj::LinkClass, NewLinkOf<TznEffectGroup>};

TznEffectGroup::TznEffectGroup() { DataRec.TypeCode = kTypeCodeEffectGroup; }

// A zero checksum means nothing has been built yet. The copy starts with both at zero, so its
// first update builds its effects anew instead of taking the old checksums as proof that they fit.
void TznEffectGroup::Assign(const TZnLink& source) {
  TZnGroupObj::Assign(source);
  sourceCRC_ = 0;
  effectCRC_ = 0;
}

TRef<TZnLink> TznEffectGroup::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  return LoadLinkByProtocol<TznEffectGroup>(rec, server, kTypeCodeEffectGroup, StreamKinds({1}));
}

// ---- Properties -----------------------------------------------------------------

void PublishKindMask(TDataList& list, int32_t mask) {
  constexpr int32_t kPropKindMask = 100136;
  // Bit 0 (a source) and kinds 1 to 8, then fire and reflection.
  constexpr int32_t kBitProps[] = {100137, 100138, 100139, 100140, 100141, 100142,
                                   100143, 100144, 100145, 100452, 100453};
  list.SetFloat(kPropKindMask, static_cast<float>(mask), false);
  // Only set bits are published, as true; a clear bit adds no entry. Mask 5 (bits 0 and 2) sets
  // 100137 and 100139. The loop bound must match the length of the table.
  for (int32_t bit = 0; bit < 11; ++bit)
    if ((mask & (1 << bit)) != 0) list.SetBool(kBitProps[bit], true, false);
}

// Reads the committed state, unlike the property methods below, which follow the preview. While
// the switch is only being previewed, the effects are therefore still built the committed way;
// CommitPreview reacts to the change.
bool TznEffectGroup::CleansSources() const { return GetState(false).Fill.GetGroupOption8(); }

std::unique_ptr<TData> TznEffectGroup::GetPropData(int32_t id) {
  if (id == kPropCleanUpSources) return std::make_unique<TDataBool>(id, GetState(InPreview).Fill.GetGroupOption8());
  return TZnGroupObj::GetPropData(id);
}

bool TznEffectGroup::ExecutePropAction(int32_t id) {
  return id == kPropCleanUpSources || TZnGroupObj::ExecutePropAction(id);
}

bool TznEffectGroup::SetPropData(const TData* data) {
  bool on = false;
  if (!data || data->ID != kPropCleanUpSources) return TZnGroupObj::SetPropData(data);
  // A value that cannot be read as a Boolean leaves the switch as it was, yet the property still
  // counts as handled.
  if (data->GetBool(on)) GetState(InPreview).Fill.SetGroupOption8(on);
  return true;
}

void TznEffectGroup::GetPropList(TDataList& list, uint8_t flags) {
  constexpr int32_t kPropIsEffectGroup = 100378;
  bool noSourceYet = true;
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TZnLink* child = GetChildObj(i);
    const bool effect = AsEffectObj(child) != nullptr;
    // Effects pass wherever they stand, but once one source has been seen the later sources are
    // skipped, so a single source speaks for all of them.
    if (!effect && !noSourceYet) continue;
    noSourceYet = noSourceYet && effect;
    if (const TRef<IPropHost> host = Supports<IPropHost>(child)) host->GetPropList(list, flags);
  }
  // The group's own values come last and win.
  TZnGroupObj::GetPropList(list, flags);
  list.SetBool(kPropIsEffectGroup, true, false);
  list.SetBool(kPropCleanUpSources, GetState(InPreview).Fill.GetGroupOption8(), false);
  PublishKindMask(list, kindMask_);
}

// ---- Status --------------------------------------------------------------------

void TznEffectGroup::DoStatusSet(TznStatusFlags flags) {
  TZnGroupObj::DoStatusSet(flags);
  // Joining, leaving or relinking drops both checksums, so the next update rebuilds even when the
  // geometry adds up to the same value. The status change leads to UpdateEffects by way of
  // StatusNotify.
  if (Meets(flags, {lsDeleting, lsAdded, lsChangedLink})) {
    sourceCRC_ = 0;
    effectCRC_ = 0;
    ChangeStatus({lsInvalidGizmos}, true, true);
  }
}

void TznEffectGroup::DoChildStatusSet(TznStatusFlags flags) {
  // A change of a child's shape or position only asks for an update and keeps the checksums;
  // UpdateVectorEffects then compares them and skips the build if the geometry is really the same.
  if (Meets(flags, {lsDeleting, lsChangedGeo, lsChangedPos, lsAdded, lsChangedLink, lsInvalidWarpGeo}))
    ChangeStatus({lsInvalidGizmos}, true, true);
  if (Meets(flags, {lsDeleting, lsAdded, lsChangedLink})) {
    sourceCRC_ = 0;
    effectCRC_ = 0;
  }
  TZnGroupObj::DoChildStatusSet(flags);
}

void TznEffectGroup::StatusNotify(TznStatusFlag flag) {
  TZnGroupObj::StatusNotify(flag);
  if (flag == lsAdded || flag == lsInvalidGizmos || flag == lsInvalidWarpGeo) UpdateEffects();
}

// ---- Preview and transforms -------------------------------------------------------

void TznEffectGroup::BeginPreview() {
  // Cleared at both ends of a preview, so that a transform kept in one preview cannot make the
  // next commit skip a rebuild it needs.
  keepEffects_ = false;
  TZnGroupObj::BeginPreview();
}

void TznEffectGroup::EndPreview() {
  keepEffects_ = false;
  TZnGroupObj::EndPreview();
}

void TznEffectGroup::CommitPreview() {
  // Must be read before the inherited commit, which can change the committed state that
  // CleansSources looks at.
  const bool cleaned = CleansSources();
  TZnGroupObj::CommitPreview();
  if (CleansSources() != cleaned) {
    // The effects are rebuilt on the sources, cleaned or as they are.
    sourceCRC_ = 0;
    effectCRC_ = 0;
    ChangeStatus({lsInvalidGizmos}, true, true);
    return;
  }
  // A kept transform moved the effects with the sources: nothing to build.
  if (keepEffects_ && sourceCRC_ != 0) {
    // Both checksums are brought up to the moved geometry, so the next update finds nothing
    // changed. The source checksum comes first because ComputeEffectCRC mixes it in. A group with
    // a zero source checksum stays out of this, since it still waits for its first build.
    sourceCRC_ = ComputeSourceCRC();
    effectCRC_ = ComputeEffectCRC();
  }
}

// Only decides whether the built effects may be kept; CommitPreview acts on that. Each call with a
// matrix replaces the earlier decision, and a null matrix leaves it alone.
void TznEffectGroup::ApplyTransform(const IMatrix* matrix, int32_t flags) {
  if (matrix) {
    TAffineParams p;
    // A scale of 2 by 2 without rotation or skew counts as uniform. A scale of 2 by 1.5 does not:
    // the difference of 0.5 is far above the allowed 0.000002.
    AffineDecompose(IMatrixToAffine(*matrix), p);
    // Rotations, skews, mirrors and unequal scales change the outline's
    // shape relative to the effect: those rebuild.
    const bool uniform = std::fabs(p.Angle) < 1e-6 && std::fabs(p.Skew) < 1e-6 &&
                         std::fabs(p.ScaleX - p.ScaleY) < 1e-6 * std::fabs(p.ScaleX) && p.ScaleY > 0;
    keepEffects_ = uniform && (flags == 0 || std::fabs(p.ScaleY + 1) > 1e-6);
  }
  TZnGroupObj::ApplyTransform(matrix, flags);
}

// ---- Children -------------------------------------------------------------------

int32_t TznEffectGroup::FirstFrontIndex() const {
  int32_t n = 0;
  // Stops at the first source, at an effect without an engine or at one that does not lie behind.
  // Two shadows behind a source give 2, an empty group gives 0. Objects moved into the group are
  // inserted from this index on, which keeps child order equal to paint order.
  for (; n < GetChildCount(); ++n) {
    const TznEffectObj* effect = AsEffectObj(GetChildObj(n));
    if (!effect || !effect->GetEngine() || effect->GetEngine()->GetStackSide() >= 0) break;
  }
  return n;
}

int32_t TznEffectGroup::IndexOfEffectKind(int32_t kind) const {
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (TznEffectObj* effect = AsEffectObj(GetChildObj(i)); effect && effect->GetEffectKind() == kind) return i;
  return -1;
}

int32_t TznEffectGroup::MemberAt(int32_t mode, const TPoint2D& p, float scale) {
  return ChildAt(p, scale, [mode](IEditable& child) { return child.SupportsEditMode(mode); });
}

int32_t TznEffectGroup::HitTestChildren(const TPoint2D& p, float scale) const {
  return ChildAt(p, scale, [](IEditable&) { return true; });
}

int32_t TznEffectGroup::ChildAt(const TPoint2D& p, float scale, const std::function<bool(IEditable&)>& takes) const {
  constexpr int32_t kLeastSourceHit = 2;
  // The two best values are never compared with each other. If a source at index 1 is hit with
  // value 3 and an effect at index 2 with priority 1, the answer is 2, because the effect comes
  // later and only has to match bestEffect.
  int32_t bestSource = kLeastSourceHit, bestEffect = 0, answer = -1;
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TZnLink* child = GetChildObj(i);
    const TRef<IEditable> editable = Supports<IEditable>(child);
    if (!editable || !takes(*editable)) continue;
    // The effect object's own hit test answers 0 while effects are hidden
    // or locked.
    if (TznEffectObj* effect = AsEffectObj(child)) {
      if (!effect->GetEngine() || editable->HitTest(0, p, scale) == 0) continue;
      const int32_t priority = effect->GetEngine()->GetHitPriority();
      if (priority >= bestEffect) {
        bestEffect = priority;
        answer = i;
      }
    } else if (const int32_t value = editable->HitTest(0, p, scale); value >= bestSource) {
      bestSource = value;
      answer = i;
    }
  }
  return answer;
}

int32_t TznEffectGroup::EffectKindAt(int32_t index) const {
  // The -1 of a hit test that found nothing can be passed in directly and comes back as -1, the
  // same answer as for a source.
  if (index < 0 || index >= GetChildCount()) return -1;
  TznEffectObj* effect = AsEffectObj(GetChildObj(index));
  return effect ? effect->GetEffectKind() : -1;
}

void TznEffectGroup::RecountChildren() {
  sourceCount_ = 0;
  kindMask_ = 0;
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TznEffectObj* effect = AsEffectObj(GetChildObj(i));
    if (!effect) {
      ++sourceCount_;
      continue;
    }
    const int32_t kind = effect->GetEffectKind();
    // Kinds outside 1 to 10 leave no bit, in step with the table in PublishKindMask. Two sources
    // with effects of kinds 2 and 10 give 1 + 4 + 1024 = 1029.
    if (kind > 0 && kind <= 10) kindMask_ |= 1 << kind;
  }
  if (sourceCount_ > 0) kindMask_ |= 1;
}

// Takes the geometry checksums of the sources in child order. The flag any separates a group
// without source geometry, which gives 0, from a checksum that happens to be 0, which is turned
// into 1.
uint32_t TznEffectGroup::ComputeSourceCRC() const {
  uint32_t crc = 0;
  bool any = false;
  CrcInit(crc);
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TZnLink* child = GetChildObj(i);
    if (AsEffectObj(child)) continue;
    if (const TRef<IGeoSource> source = Supports<IGeoSource>(child)) {
      CrcAddInteger(static_cast<int32_t>(source->GetGeometryCRC()), crc);
      any = true;
    }
  }
  // 0 is kept for "build needed".
  return any ? (crc == 0 ? 1 : crc) : 0;
}

// Uses the stored sourceCRC_ rather than computing it afresh, so UpdateVectorEffects or
// CommitPreview must have set it first. The engines' stamps make a rebuilt vector effect count as
// a change even when the sources stayed the same.
uint32_t TznEffectGroup::ComputeEffectCRC() const {
  uint32_t crc = 0;
  bool any = sourceCRC_ != 0;
  CrcInit(crc);
  if (any) CrcAddInteger(static_cast<int32_t>(sourceCRC_), crc);
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    const TznEffectObj* effect = AsEffectObj(GetChildObj(i));
    const TGeoEffect* engine = effect ? effect->GetEngine() : nullptr;
    if (!engine || !engine->IsVectorKind()) continue;
    CrcAddInteger(engine->SourceStamp, crc);
    any = true;
  }
  return any ? (crc == 0 ? 1 : crc) : 0;
}

TRef<TCompoundGeo> TznEffectGroup::BuildSource() const {
  auto gathered = TCompoundGeo::Create();
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TZnLink* child = GetChildObj(i);
    if (AsEffectObj(child)) continue;
    if (const TRef<IGeoSource> source = Supports<IGeoSource>(child))
      for (TGeoCurvePtr& curve : source->GetCurves()) gathered->Add(std::move(curve));
  }
  // Sources without curves give null, which callers must expect even when the source checksum is
  // not zero.
  if (gathered->GetCount() == 0) return nullptr;
  return gathered->MakeQuadraticCopy(true, kSourceTolerance);
}

TRef<TCompoundGeo> TznEffectGroup::BuildVectorSource() const {
  TRef<TCompoundGeo> source = BuildSource();
  // When the preparation returns nothing, the uncleaned outline is used, so the effects still have
  // a source.
  if (source && CleansSources())
    if (TRef<TCompoundGeo> prepared = PrepareSource(*source)) source = std::move(prepared);
  return source;
}

TRef<TCompoundGeo> TznEffectGroup::BuildEffectSource() const {
  // The first vector effect brings the sources it was built on along with
  // its own curves, placed as it is; the others add their curves.
  auto gathered = TCompoundGeo::Create();
  // Set once the sources are in, so that a second vector effect adds only its own curves and the
  // sources are not doubled. An effect without combined geometry leaves it false, and the next one
  // gets the chance.
  bool sourcesIn = false;
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TznEffectObj* effect = AsEffectObj(GetChildObj(i));
    TGeoEffect* engine = effect ? effect->GetEngine() : nullptr;
    if (!engine || !engine->IsVectorKind()) continue;
    if (const TRef<TCompoundGeo> combined = sourcesIn ? nullptr : engine->GetCombinedGeometry()) {
      combined->Transform(effect->GetCommittedPlacement());
      while (combined->GetCount() > 0) gathered->Add(combined->Extract(0));
      sourcesIn = true;
      continue;
    }
    for (TGeoCurvePtr& curve : effect->GetCurves()) gathered->Add(std::move(curve));
  }
  // Reached with sourcesIn false when, for example, the group holds only a shadow: no vector
  // effect brought the sources, so they are gathered directly.
  if (!sourcesIn)
    if (const TRef<TCompoundGeo> source = BuildVectorSource())
      while (source->GetCount() > 0) gathered->Add(source->Extract(0));
  if (gathered->GetCount() == 0) return nullptr;
  return gathered->MakeQuadraticCopy(true, kSourceTolerance);
}

void TznEffectGroup::UpdateEffects() {
  // The order of the two updates matters: the raster checksum and outline are made from what the
  // vector update leaves behind.
  RecountChildren();
  UpdateVectorEffects();
  UpdateRasterEffects();
}

// The effect must have an engine. Its placement goes back to identity because the new source is
// already where the group now stands; keeping the old placement would apply the move twice. It is
// read first, since its scale is needed below.
void TznEffectGroup::HandSource(TznEffectObj& effect, const TRef<TCompoundGeo>& source) {
  TGeoEffect& engine = *effect.GetEngine();
  const TAffineMatrix old = effect.GetCommittedPlacement();
  effect.SetPlacement(TAffineMatrix{});
  // A new engine, or one loaded with a stand-in source, keeps its
  // distances relative to the source it gets now.
  const bool keepRelative = !engine.GetSource() || effect.StandInSource;
  effect.StandInSource = false;
  engine.SetSource(source, keepRelative);
  if (keepRelative) return;
  // A scale of the group that was kept so far goes into the distances.
  TAffineParams p;
  // After a kept scale of 2 the new source is already twice as large, so the engine's distances
  // are scaled by 2 as well. ScaleY alone is enough because ApplyTransform keeps effects only
  // under uniform scales.
  AffineDecompose(old, p);
  if (std::fabs(p.ScaleY - 1) > 1e-6) engine.ScaleBy(static_cast<float>(p.ScaleY));
}

void TznEffectGroup::UpdateVectorEffects() {
  const uint32_t crc = ComputeSourceCRC();
  // Without source geometry nothing is built and the effects keep what they have; the zero makes
  // sure that geometry appearing later is built.
  if (crc == 0) sourceCRC_ = 0;
  if (crc == 0 || crc == sourceCRC_) return;
  // The redraw area is added before and after the build, because the effects may cover different
  // areas then and the old one must be repainted too.
  AddRedrawArea(GetDrawBounds(nullptr, 0));
  TRef<TCompoundGeo> source = BuildVectorSource();
  sourceCRC_ = crc;
  if (source) source->Stamp = static_cast<int32_t>(crc);
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    TznEffectObj* effect = AsEffectObj(GetChildObj(i));
    if (!effect || !effect->GetEngine() || !effect->GetEngine()->IsVectorKind()) continue;
    HandSource(*effect, source);
    effect->GetEngine()->Update();
  }
  AddRedrawArea(GetDrawBounds(nullptr, 0));
}

void TznEffectGroup::UpdateRasterEffects() {
  // A vector effect whose parameters changed builds anew here, with a new
  // stamp that the checksum sees.
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (TznEffectObj* effect = AsEffectObj(GetChildObj(i)); effect && effect->GetEngine() &&
                                                             effect->GetEngine()->IsVectorKind())
      effect->GetEngine()->Update();
  const uint32_t crc = ComputeEffectCRC();
  // As with the vector effects, zero means there is nothing to build on and forces a build once
  // there is.
  if (crc == 0) effectCRC_ = 0;
  if (crc == 0 || crc == effectCRC_) return;
  AddRedrawArea(GetDrawBounds(nullptr, 0));
  const TRef<TCompoundGeo> source = BuildEffectSource();
  effectCRC_ = crc;
  if (source) source->Stamp = static_cast<int32_t>(crc);
  // Reflections last: they mirror the other rasters too.
  for (const bool reflections : {false, true})
    for (int32_t i = 0; i < GetChildCount(); ++i) {
      // Each pass takes just the raster effects whose kind matches it, so no effect is handed the
      // source twice.
      TznEffectObj* effect = AsEffectObj(GetChildObj(i));
      const TGeoEffect* engine = effect ? effect->GetEngine() : nullptr;
      if (!engine || engine->IsVectorKind() || (engine->GetEffectKind() == kEffectReflection) != reflections)
        continue;
      // Rasters are built by the painters, off the GUI thread.
      HandSource(*effect, source);
    }
  AddRedrawArea(GetDrawBounds(nullptr, 0));
}

// ---- Registration ----------------------------------------------------------------

void RegisterEffectLinkClasses() {
  // Ties each class to its type code; the group's constructor and LoadLinkObj use the same
  // constant, so they must stay in agreement.
  RegisterLinkClass<TznEffectObj>(kTypeCodeEffectObj);
  RegisterLinkClass<TznEffectGroup>(kTypeCodeEffectGroup);
}

}  // namespace zn
