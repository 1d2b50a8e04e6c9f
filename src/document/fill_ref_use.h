#pragma once
// Fill references and the resources they use: the usage counts of the
// document's servers when an object's reference changes, the default fill
// transform of a gradient or texture, and whether an object keeps its fill
// transform across a change of reference.
#include <cstdint>

#include "drawing/link_interfaces.h"
#include "geometry/affine_matrix.h"

namespace zn {

// Keeps the usage counts of Link's document in step when an object's
// reference changes from OldRef to NewRef (-1 for none): RGB colours in the
// colour server's list of direct colours, gradients and textures in their
// local servers, document colours through the colour server; textures no
// longer used drop their images. Objects call it with (current, -1) when
// deleted, (-1, current) when added and (old, new) when their fill changes.
void UpdateFillRefUse(IznLinkObj* link, int32_t oldRef, int32_t newRef);
// The default fill transform of a gradient (its kind's default frame, or
// the identity when the document lacks it) or of a known texture of
// non-zero height ((0, 0, width / height, 0, 0, 1), so the texture keeps
// its aspect in the reference square). False, M untouched, otherwise.
bool GetFillRefTransform(IznLinkObj* link, TAffineMatrix& m, int32_t ref);
// Whether an object keeps its fill transform when its reference changes
// from OldRef to NewRef: equal references, and pairs of the same kind among
// document colours, RGB colours, logos, masks, and gradients of the same
// gradient kind held by the document.
bool FillRefsCompatible(IznLinkObj* link, int32_t oldRef, int32_t newRef);

}  // namespace zn
