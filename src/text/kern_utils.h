#pragma once
// Optical kerning and the optical centre: glyph outlines (em units, y
// downward, baseline at 0) rasterised into polygon masks of Scale pixels per
// em over the band x -1..2 em, one em above the baseline, and measured row by
// row. TOpticalKernerImpl serves the text stream's optical kerning modes.
#include <cstdint>
#include <memory>

#include "text/optical_kerner.h"
#include "text/poly_mask.h"

class QPainterPath;

namespace zn {

class TGMFPathList;

// A copy of the path of the first outline layer that has one; null when none.
std::unique_ptr<QPainterPath> CopyFirstPath(const TGMFPathList* outline);
// Adds the path's figures to Mask (each figure closed back to its start);
// cubic pieces are flattened with tolerance 1 pixel.
void OutlineToMask(const QPainterPath& path, TPolyMask& mask);
// The first outline path scaled by Scale and moved by (Scale, Scale) into a
// new 3 Scale x Scale mask; null without path or for a Scale outside
// 1..kMaxMaskScale.
std::unique_ptr<TPolyMask> OutlineMask(const TGMFPathList* outline, int32_t scale);
inline constexpr int32_t kMaxMaskScale = 1000;

// The distance in em from A's origin to B's origin at which the pair looks
// evenly spaced: with Tightness 0 just clear of A in every row, else spaced
// by OpticalSpacing with Amount Tightness x Scale. 0 for a negative
// Tightness or when a mask cannot be made.
float OpticalKerning(const TGMFPathList* a, const TGMFPathList* b, int32_t scale, float tightness);
// The horizontal area centroid of the outline's band above the baseline, in
// em; 0 when it has no inside there.
float OpticalCentre(const TGMFPathList* outline, int32_t scale);

// The kerner start-up installs for the text stream.
class TOpticalKernerImpl final : public IOpticalKerner {
 public:
  float OpticalKerning(const TGMFPathList& a, const TGMFPathList& b, int32_t scale, float tightness) override {
    return zn::OpticalKerning(&a, &b, scale, tightness);
  }
};

}  // namespace zn
