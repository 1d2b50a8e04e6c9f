/*
 * Makes effect engines by kind and moves them to and from their stored record. Writing and reading
 * keep one order: kind, unit flag, size reference, parameter slots. The kind has to come first,
 * because it decides which engine, and so which slots, the rest is read into.
 */
#include "effects/engine/effect_record.h"

#include <cmath>

#include "effects/raster/shading_effect.h"
#include "effects/raster/soft_shadow_effect.h"
#include "effects/vector/block_shadow_effect.h"
#include "effects/vector/multi_outline_effect.h"
#include "effects/vector/outline_effect.h"
#include "foundation/assertion.h"
#include "foundation/read_error.h"

namespace zn {

// Several kinds share an engine class and differ only in the flag or raster kind passed to it. A
// kind added here also needs its entry in the kind table of geo_effect.cpp.
TRef<TGeoEffect> CreateEffectEngine(int32_t kind, TRef<TCompoundGeo> source) {
  switch (kind) {
    case kEffectOutline: return MakeRef<TGeoOutlineEffect>(std::move(source));
    case kEffectBlockShadow: return MakeRef<TGeoBlockShadowEffect>(std::move(source), false);
    case kEffectDropShadow: return MakeRef<TGeoBlockShadowEffect>(std::move(source), true);
    case kEffectMultiOutline: return MakeRef<TGeoMultiOutlineEffect>(std::move(source), false);
    case kEffectMultiInline: return MakeRef<TGeoMultiOutlineEffect>(std::move(source), true);
    case kEffectSoftShadow: return MakeRef<TGeoSoftShadowEffect>(TRasterKind::SoftShadow, std::move(source));
    case kEffectGlow: return MakeRef<TGeoSoftShadowEffect>(TRasterKind::Glow, std::move(source));
    case kEffectShading: return MakeRef<TGeoTintMapEffect>(std::move(source));
    case kEffectFire: return MakeRef<TGeoSoftShadowEffect>(TRasterKind::Fire, std::move(source));
    case kEffectReflection: return MakeRef<TGeoSoftShadowEffect>(TRasterKind::Reflection, std::move(source));
    default: return nullptr;
  }
}

bool WriteEffectRecord(TDataStream& stream, const TGeoEffect& engine, const TParamObj* params) {
  // The chain stops at the first write that fails, so a false result can leave part of a record in
  // the stream.
  return stream.WriteInteger(engine.GetEffectKind()) && stream.WriteByte(engine.RelativeUnits ? 1 : 0) &&
         stream.WriteSingle(engine.SizeRef) && (params ? *params : engine.GetParams()).SaveToStream(stream, false);
}

TRef<TGeoEffect> ReadEffectRecord(TDataStream& stream, TRef<TCompoundGeo> source) {
  // Read and assertion errors raised by damaged data end as null, the same answer as a short
  // record.
  try {
    int32_t kind = 0;
    uint8_t relative = 0;
    float sizeRef = 0;
    if (!stream.ReadInteger(kind) || !stream.ReadByte(relative) || !stream.ReadSingle(sizeRef)) return nullptr;
    // The size reference divides every relative distance. The program
    // measures none below 1 (ComputeSizeRef); a smaller one from damaged
    // bytes would scale the distances to infinity, and on to NaN, when the
    // effect takes its source.
    if (!std::isfinite(sizeRef) || sizeRef < 1) return nullptr;
    TRef<TGeoEffect> engine = CreateEffectEngine(kind, std::move(source));
    if (!engine) return nullptr;
    engine->RelativeUnits = relative != 0;
    engine->SizeRef = sizeRef;
    TParamObj& params = engine->GetEditParams();
    // The slots load straight into the new engine, which is returned only once its own range check
    // accepts them.
    if (!params.LoadFromStream(stream, false) || !engine->ParamsInRange()) return nullptr;
    // Loaded values are the starting state, not edits, so no slot stays marked as changed.
    params.ChangeMask = 0;
    return engine;
  } catch (const EReadError&) {
    return nullptr;
  } catch (const EAssertionFailed&) {
    return nullptr;
  }
}

}  // namespace zn
