#pragma once
// The dimension lines of the output previews (the print preview, the page
// setup's page picture and the cut dialog's media view): a span measured
// in screen pixels and labelled with its length, drawn the way the
// document's dimension objects look. The drawing belongs to the dimension
// objects, above this library: the program hands a drawer in with the
// output services.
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

// The dimension line runs from Start to End; the extension lines begin at
// Base (Start's) and as far from End (End's). Value is the length the
// label shows, in document units.
struct TPreviewDimension {
  TPoint2D Start;
  TPoint2D End;
  TPoint2D Base;
  float Value = 0;
  TPreviewDimColors Colors;
};

class IPreviewDimensionDrawer {
 public:
  virtual ~IPreviewDimensionDrawer() = default;
  virtual void DrawPreviewDimension(QPainter& painter, const TPreviewDimension& dimension) = 0;
};

}  // namespace zn
