#pragma once
// Field helpers shared by the cutting file formats: runs of zero bytes and
// length-prefixed 8-bit strings (points, rectangles and matrices come from
// the geometry's stream form).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/stream/stream.h"
#include "geometry/geometry_stream_io.h"

namespace zn {

void WriteZeros(TStream& stream, int64_t count);
void SkipBytes(TStream& stream, int64_t count);

// A short string: Dest[0] is the length, then up to MaxLength Windows-1252
// characters ("?" for one the code page lacks); Dest holds MaxLength + 1
// bytes, the rest stays as it was.
void StoreShortString(std::u16string_view text, uint8_t* dest, size_t maxLength);
// The text of a short string, its length byte capped at MaxLength.
std::u16string LoadShortString(const uint8_t* source, size_t maxLength);

}  // namespace zn
