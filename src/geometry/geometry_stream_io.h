#pragma once
// Points, rectangles and matrices as little-endian singles, the form every
// stored record of the program uses for them.
#include "foundation/stream/stream.h"
#include "geometry/affine_matrix.h"
#include "geometry/vector2d.h"

namespace zn {

void WritePoint(TStream& stream, const TPoint2D& p);
TPoint2D ReadPoint(TStream& stream);
// Left, top, right, bottom.
void WriteRect(TStream& stream, const TRect2D& r);
TRect2D ReadRect(TStream& stream);
// DX, DY, M11, M12, M21, M22.
void WriteMatrix(TStream& stream, const TAffineMatrix& m);
TAffineMatrix ReadMatrix(TStream& stream);

}  // namespace zn
