#pragma once
// Optical kerning as the text stream asks for it: the distance from one
// glyph's origin to the next one's that looks evenly spaced, measured on the
// glyph outlines. The font signature module provides it and installs it at
// start-up; without one, optical kerning modes fall back to the fonts' pair
// kerning.
#include <cstdint>

namespace zn {

class TGMFPathList;

// Kerning modes of a text stream: 0 none, 1 the fonts' pair kerning, 2..8
// optical kerning of growing strength.
enum : int32_t { kKerningNone = 0, kKerningPairs = 1, kKerningOpticalFirst = 2 };

class IOpticalKerner {
 public:
  virtual ~IOpticalKerner() = default;
  // Distance in em from A's origin to B's origin; 0 or less when it cannot
  // be measured. Scale is the raster resolution per em.
  virtual float OpticalKerning(const TGMFPathList& a, const TGMFPathList& b, int32_t scale, float tightness) = 0;
};

// The tightness of an optical kerning mode (2..8); -1 for other modes.
float KerningTightness(int32_t mode);

// The installed kerner (borrowed), or null.
IOpticalKerner* OpticalKerner();
// Installs (or with null removes) the kerner; the caller keeps it alive.
void SetOpticalKerner(IOpticalKerner* kerner);

}  // namespace zn
