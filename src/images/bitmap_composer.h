#pragma once
// TBitmapComposeData: turns an image object's native picture and optional
// 8-bit mask into the 32-bit display bitmap (premultiplied unless straight
// alpha is asked for) with the transparent key colour, the opacity and the
// mask applied, plus half and quarter-size copies for drawing at small zoom.
//
// Palette pictures (formats 0 to 3) compose through a 256-colour display
// palette; 24 and 32-bit pictures through a colour lookup table when the key
// colour or the L*a*b* conversion needs one, else by copying; CMYK pictures
// through the CMYK preview. The alpha channel of a format-6 picture is not
// used: transparency comes from the mask.
//
// Brightness, contrast, gamma and saturation become one standard colour
// filter, the duotone a duotone filter; with the extra filters they form the
// chain that is baked into the display palette or the lookup table.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "images/filters/color_filter.h"
#include "images/image_lut.h"
#include "images/native_image_data.h"

namespace zn {

struct TComposeSettings {
  float Brightness = 0;
  float Contrast = 0;
  float Gamma = 0;
  float Saturation = 0;
  TColor32 DuotoneLight = 0xFFFFFFFF;
  TColor32 DuotoneDark = 0xFF000000;
  bool DuotoneOn = false;
  TColor32 KeyColour = 0xFFFFFFFF;
  int32_t KeyTolerance = 0;  // 0: no key colour
  bool UseMask = false;
  bool InvertMask = false;
  int32_t Opacity = 255;  // 0 counts as 255
  int32_t CropLeft = 0, CropTop = 0, CropRight = 0, CropBottom = 0;
  bool StraightAlpha = false;
  // The process inks CMYK pictures are shown with: cyan, magenta, yellow,
  // black; unset, the standard inks.
  std::optional<std::array<TColor32, 4>> Inks;
};

// Pictures whose larger side reaches this get reduced copies.
inline constexpr int32_t kReducedCopySide = 513;

class TBitmapComposeData final : public TRefObj {
 public:
  void SetImage(TRef<TNativeImageData> image) { Image = std::move(image); }
  void SetMask(TRef<TNativeImageData> mask) { Mask = std::move(mask); }

  // Builds Result; none for an empty source rectangle or no picture. A row
  // that cannot be decoded stays transparent.
  void Compose();
  // The source pixels used: the picture's (else the mask's) rectangle less
  // the crops; empty when not positive.
  TRect GetSourceRect() const;
  // Result's half and quarter copies (each side halved, rounded down, each
  // pixel the mean of a 2 x 2 block) when its larger side reaches 513.
  void BuildReducedCopies();
  std::unique_ptr<TBitmap32> TakeResult() { return std::move(Result); }

  // The filters of Settings: none while the four adjustments are 0 (or the
  // duotone is off).
  TRef<TColorFilter> CreateStandardFilter() const;
  TRef<TColorFilter> CreateDuoToneFilter() const;

  TComposeSettings Settings;
  // Applied after the standard filter and before the duotone.
  TColorFilterList ExtraFilters;
  TRef<TNativeImageData> Image;
  TRef<TNativeImageData> Mask;
  std::unique_ptr<TBitmap32> Result;
  std::unique_ptr<TBitmap32> HalfBitmap;
  std::unique_ptr<TBitmap32> QuarterBitmap;

 private:
  bool MaskTakesPart() const;
  int32_t EffectiveOpacity() const { return Settings.Opacity == 0 ? 255 : Settings.Opacity; }
  // The standard filter, the extra filters and the duotone filter, each
  // when present, after Head when given.
  TColorFilterList BuildFilterChain(TRef<TColorFilter> head) const;
  std::vector<TColor32> BuildDisplayPalette() const;
  // Null when the picture composes without a table.
  std::unique_ptr<TImageLut33> BuildLut() const;
};

// Every byte of every pixel shifted right by Level (0 to 3).
std::unique_ptr<TBitmap32> DimBitmap(const TBitmap32& source, int32_t level);

}  // namespace zn
