#pragma once
// The object kinds the selection and conversion commands tell apart, by the
// kind code a link answers (GetObjKind).
#include <cstdint>

#include "drawing/link_interfaces.h"

namespace zn {

// The kind code of Link; 0 for null or an object without one.
int32_t ObjKindOf(const IInterface* link);

inline bool IsCloneKind(int32_t kind) { return kind >= 100 && kind <= 103; }
// Dimensions, dynamic dimensions and guides.
inline bool IsDimensionKind(int32_t kind) { return kind >= 110 && kind <= 112; }
inline bool IsEffectGroupKind(int32_t kind) { return kind == 200; }
inline bool IsEffectObjKind(int32_t kind) { return kind >= 210 && kind <= 286; }
inline bool IsCurveObjKind(int32_t kind) { return kind == 300; }
inline bool IsImageObjKind(int32_t kind) { return kind == 400; }

}  // namespace zn
