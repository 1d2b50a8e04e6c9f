#pragma once
// The fire effect's raster: flames that rise from the top and side edges of
// a grey coverage mask, simulated row by row from the bottom up with sparks,
// damping and a drifting wind, and coloured by black-body radiation.
// Deterministic: the same mask and parameters give the same flames.
#include <atomic>
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"
#include "text/single_map.h"

namespace zn {

struct TFireParams {
  float ColumnWidth = 16;   // pixels per wind column, at least 2 used
  float FlameHeight = 50;   // percent
  float SparkDensity = 1;   // sparks per 100 pixels
  int32_t Seed = 1;
  float BlurRadius = 0;     // of the spark noise
};

// The seeded generator of the fire: a 32-bit linear congruential sequence.
// Replaces a grey mask (red channel) by white marks on its top and side
// edges; bottom edges are not marked.
void MarkFireEdges(TBitmap32& bitmap);
// The flame intensities (0 ... 1) over the marked bitmap; stops early
// (leaving the rest unburnt) once *Abort turns non-zero.
TSingleMap SimulateFire(const TBitmap32& marks, const TFireParams& params, const std::atomic<uint8_t>* abort);
// Paints the intensities in glowing colours, fading in over the upper half.
void PaintFire(const TSingleMap& flames, TBitmap32& bitmap);

// The three steps on a grey mask; false when aborted.
bool BuildFireRaster(TBitmap32& bitmap, const TFireParams& params, const std::atomic<uint8_t>* abort);

}  // namespace zn
