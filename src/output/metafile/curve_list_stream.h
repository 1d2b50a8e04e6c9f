#pragma once
// The curve list stream: a small self-contained run of geometric curves
// that the cut manager file embeds. A 16-byte header (magic 0x2F339B0D,
// version 1, curve count, zero), then per curve its 76-byte stored header
// and its 12-byte points. No tag, no trailer.
#include <cstdint>
#include <vector>

#include "foundation/stream/stream.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

inline constexpr uint32_t kCurveListMagic = 0x2F339B0D;
inline constexpr int32_t kCurveListHeaderSize = 16;
// A point count above this is damage: reading stops there.
inline constexpr int32_t kCurveListMaxPoints = 1000000;

// Writes the curves; nothing at all for an empty list. A curve without
// points is written as a header with point count 0. Throws EWriteError on a
// short write.
void WriteCurveListStream(TStream& stream, const std::vector<const TGeoCurve*>& curves);

// New curves read from the position of Stream; empty for a wrong magic or
// when no curve was read. Records with a point count of 0 or less give no
// curve and consume no point bytes; reading stops at the first record cut
// short or claiming more than kCurveListMaxPoints points, keeping the curves
// before it. Never throws for damaged bytes.
std::vector<TGeoCurvePtr> ReadCurveListStream(TStream& stream);

}  // namespace zn
