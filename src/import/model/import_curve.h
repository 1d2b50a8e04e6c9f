#pragma once
// The editable curve of an imported outline already placed in document
// millimetres: a geometric curve (points merged within 0.0001) turned into
// a base curve. Null when the outline holds no contour or a point that is
// not sane (vector_path.h).
#include <memory>

#include "curves/base_curve.h"
#include "import/model/vector_path.h"

namespace zn {

// GeoClosed closes every contour of the geometric curve; Closed marks the
// editable curve closed.
std::unique_ptr<TBaseCurve> MakeImportCurve(const TVectorPath& placed, bool geoClosed, bool closed);

}  // namespace zn
