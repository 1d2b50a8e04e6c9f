#pragma once
// A dimension line drawn on a preview in screen pixels: the measured span
// from Start to End with arrowheads at both ends, extension lines from the
// measured edge (Base is where Start's extension line begins; End's begins
// as far from End), and the label centred on the line, turned to read along
// it from bottom to top when the line is vertical.
#include <string>

#include "foundation/bitmap/color32.h"
#include "geometry/vector2d.h"

class QPainter;

namespace zn {

inline constexpr TColor32 kPreviewDimLineColor = 0xFFA0A0A0;
inline constexpr TColor32 kPreviewDimTextColor = 0xFF000000;

struct TPreviewDimColors {
  TColor32 Line = kPreviewDimLineColor;
  TColor32 Text = kPreviewDimTextColor;
};

void DrawPreviewDimension(QPainter& painter, const TPoint2D& start, const TPoint2D& end, const TPoint2D& base,
                          const std::string& label, const TPreviewDimColors& colors = {});

}  // namespace zn
