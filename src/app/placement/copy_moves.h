#pragma once
// Moving a fresh copy that is not in the document yet: the change goes
// through the object's preview (begin, transform, commit, end), as the
// object's own editing would, so the copy enters the document placed.
#include "drawing/zn_link.h"
#include "geometry/matrix_obj.h"

namespace zn {

// Nothing for an object without preview state or bounds.
void TransformFreshCopy(TZnLink& copy, const IMatrix& matrix);

}  // namespace zn
