/*
 * Turns a stored picture and an optional mask into a 32-bit bitmap, with crop, colour adjustments,
 * key colour and opacity. Compose puts the adjustments where the pixel format makes them cheap: in
 * a 256-entry palette for indexed and grey pictures, or in a 33-level colour table for RGB and
 * L*a*b*. It then passes each row through one scanline composer, colours first and alpha second.
 * BuildReducedCopies works from Result, so it has to be called again after each Compose to keep
 * the smaller copies in step.
 */
#include "images/bitmap_composer.h"

#include <algorithm>
#include <cmath>

#include "foundation/bitmap/bitmap_shrink.h"
#include "images/filters/lut_grid.h"
#include "images/scanline_composer.h"

namespace zn {
namespace {

// Lane 0 is blue, 1 green and 2 red, matching the 0xAARRGGBB layout built below.
int32_t Channel(TColor32 c, int lane) { return int32_t((c >> (8 * lane)) & 0xFF); }

// A cube above 6/29 and a straight line below it; both give about 0.008856 at the join, so there
// is no step.
double LabToLinear(double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); }
uint8_t LinearToSrgbByte(double v) {
  // L*a*b* can describe colours outside sRGB, whose channels fall below 0 or above 1; they are cut
  // to the range before the byte conversion. A linear 0.5 becomes 188.
  v = std::clamp(v, 0.0, 1.0);
  const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::lround(s * 255));
}

// The sRGB colour (D65) of a stored L*a*b* pixel: byte 0 L* (0..255 for
// 0..100), byte 1 b* and byte 2 a* as signed bytes.
TColor32 LabBytesToRgb(uint8_t l, uint8_t b, uint8_t a) {
  // An L* byte of 255 gives fy = 1; with a* and b* zero, fx and fz are 1 as well and the result is
  // white.
  const double fy = (l * 100.0 / 255 + 16) / 116;
  const double fx = fy + static_cast<int8_t>(a) / 500.0;
  const double fz = fy - static_cast<int8_t>(b) / 200.0;
  const double x = 0.95047 * LabToLinear(fx), y = LabToLinear(fy), z = 1.08883 * LabToLinear(fz);
  const double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
  const double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
  const double bl = 0.0557 * x - 0.2040 * y + 1.0570 * z;
  return 0xFF000000u | uint32_t{LinearToSrgbByte(r)} << 16 | uint32_t{LinearToSrgbByte(g)} << 8 | LinearToSrgbByte(bl);
}

}  // namespace

TRect TBitmapComposeData::GetSourceRect() const {
  const TNativeImageData* picture = Image ? Image.get() : Mask.get();
  if (!picture) return {};
  // The crops are margins from each side: a width of 100 with 10 off the left and 20 off the right
  // gives columns 10 to 80, 80 excluded. Margins that leave no pixels give the empty rectangle,
  // which Compose takes as nothing to draw.
  const TRect r{Settings.CropLeft, Settings.CropTop, picture->Width - Settings.CropRight,
                picture->Height - Settings.CropBottom};
  if (r.Right - r.Left <= 0 || r.Bottom - r.Top <= 0) return {};
  return r;
}

bool TBitmapComposeData::MaskTakesPart() const {
  // Compose reads the mask at the picture's own coordinates, one byte per pixel, so the mask must
  // cover the whole picture and have an 8-bit format. Otherwise the picture is composed as if it
  // had no mask.
  return Mask && Settings.UseMask && Image && Mask->Width >= Image->Width && Mask->Height >= Image->Height &&
         (Mask->Format == kImageGrey8 || Mask->Format == kImagePalette8);
}

TRef<TColorFilter> TBitmapComposeData::CreateStandardFilter() const {
  // Zero is neutral for all four settings, and null keeps the filter out of the chain, so that an
  // unadjusted picture can do without a colour table.
  if (Settings.Brightness == 0 && Settings.Contrast == 0 && Settings.Gamma == 0 && Settings.Saturation == 0)
    return nullptr;
  auto filter = MakeRef<TStandardFilter>();
  filter->Offset = Settings.Brightness;
  filter->Gain = Settings.Contrast + 1;
  // Squaring keeps 0 at exponent 1 while spreading the ends: 0.5 gives 2.25 and -0.5 gives 0.25.
  filter->GammaExponent = (Settings.Gamma + 1) * (Settings.Gamma + 1);
  filter->Saturation = Settings.Saturation + 1;
  return filter;
}

TRef<TColorFilter> TBitmapComposeData::CreateDuoToneFilter() const {
  if (!Settings.DuotoneOn) return nullptr;
  auto filter = MakeRef<TDuoToneFilter>();
  filter->SetColors(Settings.DuotoneDark, Settings.DuotoneLight);
  return filter;
}

TColorFilterList TBitmapComposeData::BuildFilterChain(TRef<TColorFilter> head) const {
  // The order matters, since each filter works on the previous one's colours: head, standard
  // adjustments, extra filters, and duotone last so that its two colours are not adjusted again.
  TColorFilterList chain;
  for (TRef<TColorFilter> filter : {std::move(head), CreateStandardFilter()})
    if (filter) chain.push_back(std::move(filter));
  chain.insert(chain.end(), ExtraFilters.begin(), ExtraFilters.end());
  if (TRef<TColorFilter> duotone = CreateDuoToneFilter()) chain.push_back(std::move(duotone));
  return chain;
}

std::vector<TColor32> TBitmapComposeData::BuildDisplayPalette() const {
  std::vector<TColor32> source(256);
  // The grey ramp serves grey pictures and fills the entries a short palette lacks, so every byte
  // value has a colour.
  for (uint32_t i = 0; i < 256; ++i) source[i] = 0xFF000000u | i << 16 | i << 8 | i;
  std::copy_n(Image->Palette.begin(), std::min<size_t>(256, Image->Palette.size()), source.begin());
  std::vector<TColor32> palette = source;
  if (const TColorFilterList chain = BuildFilterChain(nullptr); !chain.empty()) FilterColours32(chain, palette);
  const auto alpha = static_cast<uint32_t>(EffectiveOpacity());
  // The key colour is matched against the colours before filtering.
  for (size_t i = 0; i < palette.size(); ++i) {
    // An entry is keyed only if all three channels lie within the tolerance: with key value 200
    // and tolerance 10, a channel passes from 190 to 210. A keyed entry gets alpha 0, the others
    // the opacity.
    bool keyed = false;
    if (Settings.KeyTolerance > 0) {
      keyed = true;
      for (int lane = 0; lane < 3; ++lane)
        if (std::abs(Channel(source[i], lane) - Channel(Settings.KeyColour, lane)) > Settings.KeyTolerance)
          keyed = false;
    }
    palette[i] = (palette[i] & 0xFFFFFF) | (keyed ? 0 : alpha << 24);
  }
  return palette;
}

std::unique_ptr<TImageLut33> TBitmapComposeData::BuildLut() const {
  const bool lab = Image->Format == kImageLab24;
  const TColorFilterList chain = BuildFilterChain(nullptr);
  // Null means the pixels need no table, and Compose then leaves opacity to the composer. L*a*b*
  // always gets a table, because the table is what converts it to RGB.
  if (!lab && chain.empty() && Settings.KeyTolerance <= 0) return nullptr;
  auto lut = std::make_unique<TImageLut33>();
  if (!chain.empty()) {
    // A stored L*a*b* picture enters the chain through a pass-through head
    // that turns the grid's L*a*b* samples into RGB.
    BuildLutFromGrid17(*lut, BuildFilterGrid(lab ? BuildFilterChain(MakeRef<TRGBFilter>()) : chain, lab));
  } else if (lab) {
    // Without adjustments the full 33-level grid is converted directly.
    for (int32_t b = 0; b <= 32; ++b)
      for (int32_t g = 0; g <= 32; ++g)
        for (int32_t r = 0; r <= 32; ++r)
          lut->Entry(r, g, b) = LabBytesToRgb(TImageLut33::GridValue(b), TImageLut33::GridValue(g),
                                              TImageLut33::GridValue(r));
    lut->Table[kLut33WhiteEntry] = LabBytesToRgb(255, 255, 255);
  }
  // Opacity goes in before the key colour is cleared; the other way round it would be written over
  // the cleared entries.
  lut->SetAlpha(static_cast<uint8_t>(EffectiveOpacity()));
  lut->LutAlpha = true;
  if (Settings.KeyTolerance > 0) lut->ClearAlphaNear(Settings.KeyColour, Settings.KeyTolerance);
  return lut;
}

void TBitmapComposeData::Compose() {
  const TRect source = GetSourceRect();
  const int32_t width = source.Right - source.Left, height = source.Bottom - source.Top;
  if (width <= 0 || height <= 0) {
    Result.reset();
    HalfBitmap.reset();
    QuarterBitmap.reset();
    return;
  }
  // A bitmap of the right size is kept and drawn over, which saves an allocation on repeated
  // calls.
  if (!Result || Result->Width() != width || Result->Height() != height)
    Result = std::make_unique<TBitmap32>(width, height);
  if (!Image) return;
  const TNativeImageData& image = *Image;
  const bool useMask = MaskTakesPart();
  const bool premultiply = !Settings.StraightAlpha;
  TScanlineComposer32 composer;
  std::vector<TColor32> palette;
  std::unique_ptr<TImageLut33> lut;
  int32_t pixelBytes = 0;  // 0: the palette formats, entered whole bytes in
  switch (image.Format) {
    case kImageMono:
    case kImageNibble:
    case kImagePalette8:
    case kImageGrey8: {
      palette = BuildDisplayPalette();
      int32_t alpha = EffectiveOpacity();
      // Without a mask the palette's alpha is final, so premultiplying at most 256 entries here
      // replaces work on every pixel, and 255 stops opacity from being applied twice. With a mask
      // the alpha varies by pixel, so the palette stays straight and the composer gets the
      // opacity.
      if (!useMask) {
        alpha = 255;
        if (premultiply)
          for (TColor32& c : palette)
            if ((c >> 24) < 255) c = PremultiplyColour(c, c >> 24);
      }
      if (image.Format == kImageMono) composer.SetupMono(palette.data());
      else if (image.Format == kImageNibble) composer.SetupPalette4(palette.data());
      else composer.SetupPalette8(palette.data());
      composer.SetupAlpha(useMask, premultiply, Settings.InvertMask, alpha);
      break;
    }
    case kImageRGB24:
    case kImageLab24:
    case kImageRGBA32: {
      lut = BuildLut();
      int32_t alpha = EffectiveOpacity();
      // The same split as for palettes; without a table the composer receives the opacity even
      // when there is no mask.
      if (lut && !useMask) {
        if (premultiply) lut->Premultiply();
        alpha = 255;  // the table carries opacity and key transparency
      }
      if (image.Format == kImageRGBA32) composer.SetupRGB32(lut.get());
      else composer.SetupRGB24(lut.get());
      composer.SetupAlpha(useMask, premultiply, Settings.InvertMask, alpha);
      pixelBytes = image.Format == kImageRGBA32 ? 4 : 3;
      break;
    }
    case kImageCmykInverted:
    case kImageCmyk:
      // CMYK gets no palette or colour table here, so its opacity is passed to the composer with
      // or without a mask.
      composer.SetupCmyk(image.Format == kImageCmykInverted, Settings.Inks ? Settings.Inks->data() : nullptr);
      composer.SetupAlpha(useMask, premultiply, Settings.InvertMask, EffectiveOpacity());
      pixelBytes = 4;
      break;
    default: return;
  }
  // Palette formats below 8 bits start at a whole byte: image objects never
  // crop, so their left edge is always pixel 0.
  const int32_t skip = pixelBytes ? source.Left * pixelBytes
                                  : (image.Format >= kImagePalette8 ? source.Left
                                                                    : source.Left * TNativeImageData::BitsPerPixelOf(image.Format) / 8);
  TImageRow rowScratch, maskScratch;
  for (int32_t y = source.Top; y < source.Bottom; ++y) {
    TColor32* dest = Result->ScanLine(y - source.Top);
    if (const uint8_t* row = image.DecodeRow(y, rowScratch)) {
      composer.ColourRow(row + skip, dest, width);
    } else {
      // A row that cannot be decoded becomes fully transparent, and skipping the alpha step keeps
      // it so.
      std::fill_n(dest, width, TColor32{0});
      continue;
    }
    if (useMask) {
      if (const uint8_t* maskRow = Mask->DecodeRow(y, maskScratch))
        composer.AlphaRow(maskRow + source.Left, dest, width);
    } else {
      composer.AlphaRow(nullptr, dest, width);
    }
  }
}

void TBitmapComposeData::BuildReducedCopies() {
  // Old copies are dropped first, so that a missing or small Result does not leave copies of an
  // earlier picture behind.
  HalfBitmap.reset();
  QuarterBitmap.reset();
  if (!Result || std::max(Result->Width(), Result->Height()) < kReducedCopySide) return;
  HalfBitmap = std::make_unique<TBitmap32>(ShrinkBy2(*Result));
  // The quarter copy is made from the half copy, which has fewer pixels to read than Result.
  QuarterBitmap = std::make_unique<TBitmap32>(ShrinkBy2(*HalfBitmap));
}

std::unique_ptr<TBitmap32> DimBitmap(const TBitmap32& source, int32_t level) {
  level = std::clamp(level, 0, 3);
  auto dimmed = std::make_unique<TBitmap32>(source.Width(), source.Height());
  // The shift moves all four channels at once, alpha included, and the mask removes the bits that
  // slip into the channel below. At level 1, 0x80FF4020 shifts to 0x407FA010 and is masked with
  // 0x7F7F7F7F to 0x407F2010, half of each channel.
  const uint32_t keep = (0xFFu >> level) * 0x01010101u;
  const TColor32* in = source.Bits();
  TColor32* out = dimmed->Bits();
  for (size_t i = 0, n = size_t(source.Width()) * size_t(source.Height()); i < n; ++i) out[i] = (in[i] >> level) & keep;
  return dimmed;
}

}  // namespace zn
