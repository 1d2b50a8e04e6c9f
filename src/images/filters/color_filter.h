#pragma once
// Colour filters: per-colour functions on float colours. A chain of them
// describes an image object's colour adjustment. The bitmap composer never
// runs a chain per pixel: it samples the chain on a 17 x 17 x 17 grid of
// colours (BuildFilterGrid) for a colour lookup table, or on the 256 colours
// of a palette (FilterColours32).
//
// Each filter works in a colour space of its own (the codes of
// ConvertColorSpace); a chain converts between spaces as needed and always
// ends in RGB, where every channel runs from 0.0 to 1.0.
#include <cstdint>
#include <vector>

#include "foundation/bitmap/color32.h"
#include "foundation/release_obj.h"
#include "resources/colour/real_colors.h"

namespace zn {

class TColorFilter : public TRefObj {
 public:
  virtual TColorSpaceCode GetOutputSpace() const { return csRGB; }
  virtual TColorSpaceCode GetInputSpace() const { return csRGB; }
  virtual TRGBFloat FilterColor(const TRGBFloat& in) const = 0;
  // Converts Colours from Space to the filter's input space, then filters
  // every colour.
  void FilterArray(TRealColorArray& colours, TColorSpaceCode space) const;
};

// Offset, gain and gamma on the square of each channel, then saturation
// around the channel mean. The defaults return the input.
class TStandardFilter final : public TColorFilter {
 public:
  TRGBFloat FilterColor(const TRGBFloat& in) const override;

  float Offset = 0.0f;
  float GammaExponent = 1.0f;
  float Gain = 1.0f;
  float Saturation = 1.0f;
};

// The channel mean blends from Dark (black) to Light (white).
class TDuoToneFilter final : public TColorFilter {
 public:
  // Both from 32-bit RGB colours; alpha is ignored.
  void SetColors(TColor32 darkColour, TColor32 lightColour);
  TRGBFloat FilterColor(const TRGBFloat& in) const override;

  TRGBFloat Light{1.0f, 1.0f, 1.0f};
  TRGBFloat Dark{0.0f, 0.0f, 0.0f};
};

// Passes colours through: at the head of a chain it converts colours that
// start in another space to RGB.
class TRGBFilter final : public TColorFilter {
 public:
  TRGBFloat FilterColor(const TRGBFloat& in) const override { return in; }
};

using TColorFilterList = std::vector<TRef<TColorFilter>>;

// Runs the filters in order over Colours, which are in colour space Space;
// the array ends in RGB.
void ApplyFilterChain(const TColorFilterList& filters, TRealColorArray& colours, TColorSpaceCode space);
// The chain over 32-bit colours in place, from RGB; every result has alpha 0.
void FilterColours32(const TColorFilterList& filters, std::vector<TColor32>& colours);

inline constexpr int32_t kFilterGridSide = 17;
inline constexpr int32_t kFilterGridEntries = kFilterGridSide * kFilterGridSide * kFilterGridSide + 1;

// Grid level N of 17 as a channel value 0..1: 16N / 255, and 1 at N = 16.
float FilterGridLevel(int32_t n);
// The chain's results on the 17 x 17 x 17 sample colours (index
// b * 289 + g * 17 + r) and on white (last entry), as 32-bit colours with
// alpha 0. LabInput: the samples are L*a*b* pixels as stored in 24 bits (L*
// in the blue position scaled 0..255 to 0..100, a* in the red position and
// b* in the green one as signed bytes), and the chain starts from L*a*b*.
std::vector<TColor32> BuildFilterGrid(const TColorFilterList& filters, bool labInput);

}  // namespace zn
