#pragma once
// The effects built into the program: seventeen numbered effects with
// their parameters (shadows, glows, bevels, outlines, fire, reflection)
// and six effect groups made of them, which the effect command applies as
// kinds 20 to 25. Distances are relative to each effect's stored size
// reference, so an effect fits whatever it is given.
#include <cstdint>

#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"

namespace zn {

inline constexpr int32_t kFirstBuiltinGroupKind = 20;
inline constexpr int32_t kLastBuiltinGroupKind = 25;

// Built-in effect Number (1 to 17) on Source (null: none yet); null for
// another number.
TRef<TznEffectObj> CreateBuiltinEffect(int32_t number, TRef<TCompoundGeo> source);

// A template group of the built-in effect group of Kind (20 to 25), the
// effects behind the sources first; null for another kind.
TRef<TznEffectGroup> CreateBuiltinEffectGroup(int32_t kind);

}  // namespace zn
