#pragma once
// TRulerObj: one ruler of a view or a print preview. It shows document
// coordinates relative to a movable origin, with ticks and labels whose
// spacing follows the zoom: on screen rendered into a bitmap that becomes an
// overlay layer of the view, on paper drawn through a TRulerDrawer.
//
// A ruler is laid out as a horizontal strip: Along runs over its Length,
// Across over its thickness with the ticks standing on the far edge. A
// vertical ruler's values grow downwards and its ticks stand at its right.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/rulers/ruler_drawer.h"
#include "drawing/rulers/ruler_step.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/color32.h"
#include "platform/point_rect.h"

namespace zn {

// The ruler font: the desktop's sans serif face.
inline constexpr char kRulerFontName[] = "Sans";
inline constexpr int32_t kRulerAlpha = 220;
inline constexpr int32_t kRulerFontSize = 7;
inline constexpr TColor32 kRulerBackColor = 0xFFDCDCDC;
inline constexpr double kRulerMaxSpan = 1e8;
inline constexpr double kRulerMinSpan = 1e-8;

class TRulerObj {
 public:
  // StepProc is the built-in step; LabelProc stays unassigned (the built-in
  // label is used then).
  TRulerObj();

  // Height of "A" in the ruler font, in pixels.
  int32_t TextHeight() const;
  // TextHeight + 8; measured on every call.
  int32_t GetThickness() const;
  // (0, 0, Length, Thickness), or (0, 0, Thickness, Length) when vertical.
  TRect GetBounds() const;
  // The part by which the ruler is dragged, in its own pixels: at the far
  // end of a horizontal ruler, the bottom end of a vertical one.
  TRect GetGripRect() const;

  // The screen ruler: a new bitmap for the caller, or nullptr when there is
  // nothing to show (see DrawScale). Ticks and labels are opaque on a
  // translucent grey gradient, with grip dots at the far end; a vertical
  // ruler comes out Thickness wide and Length high. Sets Alpha and BackColor
  // to the values the bitmap was made with.
  std::unique_ptr<TBitmap32> Render(double first, double last, double origin);

  // The screen ruler's marks through Drawer, in the positions of the
  // horizontal strip it is rendered into (a vertical ruler's positions
  // mirrored, to come out right once the strip is turned): the rows along
  // both edges, then the out-of-range text, or the unit text, ticks and
  // labels. First and Last are the document coordinates at the ruler's two
  // ends, labels count from Origin. False when there is nothing to show:
  // Length below 2, or no usable step.
  bool DrawScale(TRulerDrawer& drawer, double first, double last, double origin) const;
  // The printable ruler through Drawer, which gives the length, thickness
  // and tick unit. Nothing when its length is 0.
  void Draw(TRulerDrawer& drawer, double first, double last, double origin) const;

  std::string FontName = kRulerFontName;
  bool Vertical = false;
  // Pixels along the ruler.
  int32_t Length = 0;
  int32_t Alpha = kRulerAlpha;
  int32_t FontSize = kRulerFontSize;
  TColor32 BackColor = kRulerBackColor;
  // The unit's name as shown at the ruler's end.
  std::string UnitText;
  // Shown in place of the ticks when the span is outside [MinSpan, MaxSpan].
  std::string TooLargeText;
  std::string TooSmallText;
  TRulerStepProc StepProc;
  TRulerLabelProc LabelProc;
  // The spans (document units across the ruler) that get ticks.
  double MaxSpan = kRulerMaxSpan;
  double MinSpan = kRulerMinSpan;
};

}  // namespace zn
