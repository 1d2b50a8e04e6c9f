#pragma once
// The generic stage painters of the background painter: one that draws any
// drawable object at one stage (lightening master-page content), one that
// draws the page (media) frame with its shadow; and the painter settings by
// drawing quality.
#include <cstdint>

#include "drawing/draw_types.h"
#include "drawing/drawable.h"
#include "drawing/paint_job.h"
#include "foundation/bitmap/color32.h"
#include "foundation/release_obj.h"
#include "geometry/vector2d.h"

class QPainter;

namespace zn {

// How much master-page content is lightened: 0 not at all, 1 (the initial
// value) by half, 2 by three quarters, any other value by seven eighths.
// Process-wide; painters read it on their threads.
int32_t FrostLevel();
void SetFrostLevel(int32_t level);

// Draws Drawable at its own stage and ignores the others. At psMasterPage on
// a 32-bit surface the whole bitmap is lightened afterwards by FrostLevel.
class TPainter_Generic_Drawable : public TInterfacedObj, public IStagePainter {
 public:
  TPainter_Generic_Drawable(TPaintStage stage, const TRef<IDrawable>& drawable)
      : Drawable(drawable), Stage(stage) {}

  void PaintStage(TDrawSurface& surface, TPaintStage stage) override;

  TRef<IDrawable> Drawable;
  TPaintStage Stage;
};

// Device pixels the page rectangle grows by before it is tested against the
// painted area: the outline's reach on the left and top, the shadow's on the
// right and bottom.
inline constexpr float kMediaFrameGrowLeftTop = 2.0f;
inline constexpr float kMediaFrameGrowRightBottom = 10.0f;

// Draws the page: its fill and shadow at FillStage, its outline at
// OutlineStage.
class TPainter_MediaFrame : public TInterfacedObj, public IStagePainter {
 public:
  // MediaRect is the page in document units; Color its ARGB colour.
  TPainter_MediaFrame(TPaintStage fillStage, TPaintStage outlineStage, const TRect2D& mediaRect,
                      TColor32 color)
      : MediaRect(mediaRect),
        FillStage(fillStage),
        OutlineStage(outlineStage),
        ShadowStage(fillStage),
        Color(color) {}

  // When the view keeps the page axis-aligned, a 32-bit surface gets the
  // page as a pixel rectangle with an 8-pixel soft shadow along its bottom
  // and right edges, its fill and a black outline; another surface the fill
  // and outline through its graphics. A rotated or skewed page is drawn as a
  // polygon through the surface's graphics, which exist only from dqDraft
  // up: below that it is the assertion "Cant use DS.Gr in Realtime".
  void PaintStage(TDrawSurface& surface, TPaintStage stage) override;

  TRect2D MediaRect;
  TPaintStage FillStage;
  TPaintStage OutlineStage;
  TPaintStage ShadowStage;
  TColor32 Color;
};

// Painter settings by drawing quality, numbered as the classic 2-D graphics
// interface numbers them. Shapes use the high settings at dqHighQuality and
// the normal ones at dqDraft and dqNormal; below dqDraft they set nothing.
struct TGraphicsQuality {
  uint8_t TextRenderingHint;   // 4 anti-aliased, 2 one bit per pixel
  uint8_t SmoothingMode;       // 2 high quality, 1 high speed
  uint8_t InterpolationMode;   // 4 bicubic, 5 nearest neighbour
  uint8_t PixelOffsetMode;     // 2 high quality
  uint8_t CompositingQuality;  // 3 gamma corrected
  friend bool operator==(const TGraphicsQuality&, const TGraphicsQuality&) = default;
};

TGraphicsQuality GraphicsQualityFor(bool high);
// Applies GraphicsQualityFor(High) to Graphics: antialiased shapes and text
// and smooth image scaling, or none of them. Pixel offset and compositing
// quality are the same in both and have no setting of their own here.
void SetGraphicsQuality(QPainter& graphics, bool high);

}  // namespace zn
