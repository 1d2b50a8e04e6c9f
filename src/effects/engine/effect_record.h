#pragma once
// The engine record: the stored form of one effect in documents, effect
// group texts and preset files. Little-endian: int32 kind, byte relative
// units, single size reference, then the kind's parameter slots (4 bytes
// each, no block header).
#include <cstdint>

#include "effects/engine/geo_effect.h"
#include "foundation/stream/data_stream.h"

namespace zn {

// A new engine of Kind on Source with default parameters; null for a kind
// that is no effect (1 to 10).
TRef<TGeoEffect> CreateEffectEngine(int32_t kind, TRef<TCompoundGeo> source);

// With Params (null: the engine's own) as the record's slots.
bool WriteEffectRecord(TDataStream& stream, const TGeoEffect& engine, const TParamObj* params = nullptr);
// The engine the record describes, on Source; null when a value is missing,
// the kind is unknown or the size reference is not a positive finite
// number. Never raises.
TRef<TGeoEffect> ReadEffectRecord(TDataStream& stream, TRef<TCompoundGeo> source);

}  // namespace zn
