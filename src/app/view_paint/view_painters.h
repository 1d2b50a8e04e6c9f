#pragma once
// The two painters a document window adds to every paint job of its view:
// the background, which clears the view to one colour, and the grid, drawn
// as dots or as lines with a darker line every tenth step. Both paint only
// at the stage they were made for and run on the background painter's
// worker thread, reading nothing but their own fields and the surface; the
// grid stops between rows and lines once the surface is asked to abort.
#include <cstdint>

#include "drawing/paint_job.h"
#include "foundation/bitmap/color32.h"
#include "geometry/vector2d.h"

namespace zn {

// Grid colours: dots, minor lines, and every tenth line.
inline constexpr TColor32 kGridDotColor = 0xFF0080FF;
inline constexpr TColor32 kGridLineColor = 0xFFE0E0E0;
inline constexpr TColor32 kGridMajorLineColor = 0xFFC8C8C8;
// Drawn marks are never closer than this many pixels.
inline constexpr float kGridMinMarkPixels = 8.0f;
// Every this many grid steps a line is drawn in the major colour.
inline constexpr int32_t kViewGridMajorEvery = 10;

class TPainter_Background32 : public TInterfacedObj, public IStagePainter {
 public:
  TPainter_Background32(TPaintStage stage, TColor32 colour) : Stage(stage), Colour(colour) {}

  // A 32-bit surface has its whole bitmap cleared; any other surface has
  // its document rectangle filled through its graphics (nothing without).
  void PaintStage(TDrawSurface& surface, TPaintStage stage) override;

  TPaintStage Stage;
  TColor32 Colour;
};

// How many grid steps lie between two drawn marks when one step measures
// Pixels on screen: 0 for a step of (almost exactly) zero length, else the
// least count that keeps marks kGridMinMarkPixels apart.
int32_t GridStepMultiplier(float spacing, float pixels);

class TPainter_Grid32 : public TInterfacedObj, public IStagePainter {
 public:
  TPainter_Grid32(TPaintStage stage, bool dots, const TPoint2D& spacing)
      : Stage(stage), Spacing(spacing), Dots(dots) {}

  // Only on a 32-bit surface that is not already aborted. Dots are set
  // pixel by pixel with clipping (none when either axis has no step); lines
  // are one pixel wide, vertical ones only with an X step, horizontal ones
  // only with a Y step.
  void PaintStage(TDrawSurface& surface, TPaintStage stage) override;

  TPaintStage Stage;
  TPoint2D Spacing;
  bool Dots;
};

}  // namespace zn
