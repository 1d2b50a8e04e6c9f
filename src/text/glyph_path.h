#pragma once
// A glyph outline as the font layer records it, in font units with y upward
// from the baseline: points and their types (start, line, cubic Bezier, with
// the close mark on a figure's last point). The glyph cache keeps and stores
// this form; the helpers turn it into the em-unit outline layers text draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/vector2d.h"
#include "text/gmf_path.h"

namespace zn {

struct TGlyphPath {
  std::vector<uint8_t> Types;
  std::vector<TPoint2D> Points;

  bool Empty() const { return Points.empty(); }
  // True when every type is a start, line or Bezier point, with or without
  // the close mark, and the path starts with a start point.
  bool TypesValid() const;
};

// The synthetic italic leans the top of a glyph right by this share of its height.
inline constexpr float kObliqueShear = 0.25f;

// The recorded figures as a painter path mapped by Map (odd-even fill); a
// Bezier run cut short is finished with lines.
std::unique_ptr<QPainterPath> GlyphPathToPainterPath(const TGlyphPath& path, const TAffineMatrix& map);

// One outline layer in em units (y downward, baseline at 0): x = (x + s y) / Em,
// y = -y / Em with s = kObliqueShear when Sheared, else 0. Null for an empty path.
TRef<TGMFPathList> MakeEmOutline(const TGlyphPath& path, bool sheared, float emSize);

// The outline turned for vertical text: rotated by 90 degrees, scaled like
// MakeEmOutline, then moved so that its left edge is at x = 0 and its
// vertical middle at y = 0.
TRef<TGMFPathList> MakeVerticalEmOutline(const TGlyphPath& path, float emSize);

}  // namespace zn
