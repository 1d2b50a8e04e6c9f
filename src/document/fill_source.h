#pragma once
// Where a link's fill comes from. An object whose fill reference lies in
// $D0000000..$DFFFFFFF takes the fill of the nearest ancestor that has a
// fill of its own; these routines find that ancestor and what it paints.
// Links inside envelope warps get the chain of warps around them.
#include <cstdint>

#include "drawing/link_interfaces.h"
#include "foundation/release_obj.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/warp/warp_chain.h"

namespace zn {

// What an object reports for painting and output: fill reference, fill
// flags, transparency, fill matrix, bounds, reference square, placement.
using TGroupAttrs = TFillPosInfo;

// Fill flag bits of TGroupAttrs.FillFlags.
inline constexpr int32_t kFillFlagTiled = 1 << 0;
inline constexpr int32_t kFillFlagMirrorShift = 1;  // bits 1-2: 0 none, 1 x, 2 y, 3 both
inline constexpr int32_t kFillFlagMirrorMask = 3 << kFillFlagMirrorShift;
inline constexpr int32_t kFillFlagPaleWash = 1 << 5;

// True for the references that inherit the parent's fill.
bool IsInheritedFillRef(int32_t ref);

// Link or its nearest ancestor that has a fill (IFilledObj) whose own
// reference does not inherit; null when none.
TRef<IznLinkObj> FindFillSource(IznLinkObj* link);
// For Ref = $D0000000 exactly, the reference of Link's fill source; Ref
// itself otherwise or when there is no source.
int32_t ResolveInheritedFill(IznLinkObj* link, int32_t ref);
// The painting attributes of Link's fill source (Preview chooses the
// source's preview state); false when there is no source.
bool GetEffectiveFill(IznLinkObj* link, bool preview, TGroupAttrs& attrs);
// The angle of the gradient that Link effectively shows when its document
// holds it; else 0.
float GetLinkGradientTypeValue(IznLinkObj* link);
// The warps around a link that has sfWarpChild: walking up from its parent
// while the link below has sfWarpChild, each ancestor with sfWarpGroup that
// is a warp, innermost first. Null when Link is no warp child or no warp
// was found.
TRef<TWarpChain> BuildWarpChain(IznLinkObj* link);

}  // namespace zn
