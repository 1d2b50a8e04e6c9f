#pragma once
// Field helpers shared by the cutting file formats: runs of zero bytes,
// points, rectangles and matrices as little-endian singles, and
// length-prefixed 8-bit strings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/stream/stream.h"
#include "geometry/affine_matrix.h"
#include "geometry/vector2d.h"

namespace zn {

void WriteZeros(TStream& stream, int64_t count);
void SkipBytes(TStream& stream, int64_t count);

void WritePoint(TStream& stream, const TPoint2D& p);
TPoint2D ReadPoint(TStream& stream);
// Left, top, right, bottom.
void WriteRect(TStream& stream, const TRect2D& r);
TRect2D ReadRect(TStream& stream);
// DX, DY, M11, M12, M21, M22.
void WriteMatrix(TStream& stream, const TAffineMatrix& m);
TAffineMatrix ReadMatrix(TStream& stream);

// A short string: Dest[0] is the length, then up to MaxLength Windows-1252
// characters ("?" for one the code page lacks); Dest holds MaxLength + 1
// bytes, the rest stays as it was.
void StoreShortString(std::u16string_view text, uint8_t* dest, size_t maxLength);
// The text of a short string, its length byte capped at MaxLength.
std::u16string LoadShortString(const uint8_t* source, size_t maxLength);

}  // namespace zn
