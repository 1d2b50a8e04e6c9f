/*
 * Composes a row in two passes over the same destination: ColourRow writes 32-bit colours, then
 * AlphaRow sets their alpha and premultiplies them if asked. The Setup methods run beforehand;
 * they choose one ColourStep and one AlphaStep and prepare the tables these use. The row methods
 * are const and only read that state, so one setup serves all rows of an image.
 */
#include "images/scanline_composer.h"

#include <algorithm>
#include <cmath>

namespace zn {

// The alpha already in c is dropped, not multiplied in. For a channel of 200 and alpha 128, (25600
// + 127) / 255 gives 100.
TColor32 PremultiplyColour(TColor32 c, uint32_t alpha) {
  // Rounded division by 255, not a shift by 8: a fully covering mask or
  // opacity keeps the colour instead of darkening it one step.
  uint32_t out = alpha << 24;
  for (int lane = 0; lane < 3; ++lane) out |= ((((c >> (8 * lane)) & 0xFF) * alpha + 127) / 255) << (8 * lane);
  return out;
}

void TScanlineComposer32::BuildMonoTable() {
  MonoTable.resize(256 * 8);
  // The highest bit is the leftmost pixel: byte 0x80 gives SetColour once, then ClearColour seven
  // times.
  for (int32_t i = 0; i < 256; ++i)
    for (int32_t k = 0; k < 8; ++k) MonoTable[size_t(i * 8 + k)] = (i >> (7 - k)) & 1 ? SetColour : ClearColour;
}

void TScanlineComposer32::BuildRamp() {
  // Entry 0 is SetColour, entry 255 ClearColour, blended on all four bytes.
  for (int32_t i = 0; i < 256; ++i) {
    TColor32 c = 0;
    for (int lane = 0; lane < 4; ++lane) {
      const int32_t clear = (ClearColour >> (8 * lane)) & 0xFF, set = (SetColour >> (8 * lane)) & 0xFF;
      // Adding 127 rounds the division. With white as SetColour and black as ClearColour, entry 64
      // has channels of (255 * 191 + 127) / 255 = 191.
      c |= uint32_t((clear * i + set * (255 - i) + 127) / 255) << (8 * lane);
    }
    Ramp[size_t(i)] = c;
  }
}

void TScanlineComposer32::SetupMono(const TColor32* colours) {
  SetColour = colours ? colours[0] : 0xFFFFFFFF;
  ClearColour = colours ? colours[1] : 0xFF000000;
  BuildMonoTable();
  ColourStep = TColourStep::Mono;
}

void TScanlineComposer32::SetupPalette4(const TColor32* palette) {
  // The ramp uses SetColour and ClearColour as they stand now, so they must be set before this
  // call. A palette passed in is kept by pointer and has to outlive the ColourRow calls.
  if (!palette) BuildRamp();
  Palette = palette ? palette : Ramp.data();
  ColourStep = TColourStep::Nibbles;
}

void TScanlineComposer32::SetupPalette8(const TColor32* palette) {
  SetupPalette4(palette);
  // Must follow the call above, which has just chosen Nibbles.
  ColourStep = TColourStep::Bytes;
}

void TScanlineComposer32::SetupRGB24(const TImageLut33* lut) {
  // Only the pointer is kept, so the table must live as long as rows are composed.
  Lut = lut;
  ColourStep = lut ? TColourStep::LutRGB24 : TColourStep::RGB24;
}

void TScanlineComposer32::SetupRGB32(const TImageLut33* lut) {
  Lut = lut;
  ColourStep = lut ? TColourStep::LutRGB32 : TColourStep::RGB32;
}

void TScanlineComposer32::SetupCmyk(bool inverted, const TColor32* inks) {
  // Starting from a fresh preview keeps inks of an earlier setup from staying in force.
  Cmyk = TCmykPreview();
  if (inks) Cmyk.SetProcessInks({inks[0], inks[1], inks[2], inks[3]});
  ColourStep = inverted ? TColourStep::CmykInverted : TColourStep::Cmyk;
}

void TScanlineComposer32::SetupAlpha(bool useMask, bool premultiply, bool invertMask, int32_t opacity) {
  Opacity = std::clamp(opacity, 0, 255);
  if (useMask) {
    for (int32_t m = 0; m < 256; ++m) {
      // Opacity is folded into the table. With opacity 128 and an inverted mask, m = 200 gives
      // 100, stored at entry 55, so a mask byte of 55 yields alpha 100.
      const auto value = static_cast<uint8_t>(Opacity == 255 ? m : std::lround(Opacity * m / 255.0));
      MaskTable[size_t(invertMask ? 255 - m : m)] = value;
    }
    // Without inversion and at full opacity the table would map every value to itself, so the mask
    // byte is used directly.
    if (invertMask || Opacity < 255)
      AlphaStep = premultiply ? TAlphaStep::MaskTablePremultiply : TAlphaStep::MaskTableAlpha;
    else
      AlphaStep = premultiply ? TAlphaStep::MaskPremultiply : TAlphaStep::MaskAlpha;
  } else if (Opacity == 255) {
    AlphaStep = TAlphaStep::None;
  } else {
    AlphaStep = premultiply ? TAlphaStep::PremultiplyOpacity : TAlphaStep::SetOpacity;
  }
}

void TScanlineComposer32::ColourRow(const uint8_t* source, TColor32* dest, int32_t count) const {
  if (count <= 0 || !source || !dest) return;
  auto word = [source](int32_t at) {
    return uint32_t{source[at]} | uint32_t{source[at + 1]} << 8 | uint32_t{source[at + 2]} << 16 |
           uint32_t{source[at + 3]} << 24;
  };
  auto rgb = [source](int32_t at) {
    return 0xFF000000u | uint32_t{source[at + 2]} << 16 | uint32_t{source[at + 1]} << 8 | source[at];
  };
  switch (ColourStep) {
    case TColourStep::None: return;
    case TColourStep::Mono:
      // Covers a ColourStep set to Mono directly, without SetupMono having built the table.
      if (MonoTable.size() != 256 * 8) return;
      for (int32_t x = 0; x < count; ++x) dest[x] = MonoTable[size_t(source[x >> 3]) * 8 + size_t(x & 7)];
      return;
    case TColourStep::Nibbles:
      // The high nibble comes first: byte 0x3A gives palette entries 3 and 10.
      for (int32_t x = 0; x < count; ++x)
        dest[x] = Palette[(x & 1) ? source[x >> 1] & 0x0F : source[x >> 1] >> 4];
      return;
    case TColourStep::Bytes:
      for (int32_t x = 0; x < count; ++x) dest[x] = Palette[source[x]];
      return;
    case TColourStep::RGB24:
      for (int32_t x = 0; x < count; ++x) dest[x] = rgb(3 * x);
      return;
    case TColourStep::RGB32:
      for (int32_t x = 0; x < count; ++x) dest[x] = word(4 * x) | 0xFF000000;
      return;
    case TColourStep::LutRGB24:
    case TColourStep::LutRGB32: {
      const int32_t step = ColourStep == TColourStep::LutRGB24 ? 3 : 4;
      // For 32-bit rows the fourth source byte is skipped. The table is then applied in place over
      // dest.
      for (int32_t x = 0; x < count; ++x) dest[x] = rgb(step * x);
      Lut->ApplyToPixels(dest, dest, count);
      return;
    }
    case TColourStep::Cmyk:
    case TColourStep::CmykInverted: {
      const bool inverted = ColourStep == TColourStep::CmykInverted;
      uint32_t last = 0;
      TColor32 lastColour = 0;
      for (int32_t x = 0; x < count; ++x) {
        const uint32_t p = word(4 * x);
        // Runs of equal pixels reuse the last conversion. The x == 0 test is needed because a
        // first pixel of 0 would match the initial value of last before any colour was computed.
        if (x == 0 || p != last) lastColour = Cmyk.ToRgb(p, inverted);
        last = p;
        dest[x] = lastColour;
      }
      return;
    }
  }
}

void TScanlineComposer32::AlphaRow(const uint8_t* mask, TColor32* dest, int32_t count) const {
  if (count <= 0 || !dest) return;
  // Relies on the order of TAlphaStep: steps that read the mask stand from MaskTableAlpha onwards,
  // and a new step must keep to that.
  const bool needsMask = AlphaStep >= TAlphaStep::MaskTableAlpha;
  if (needsMask && !mask) return;
  for (int32_t x = 0; x < count; ++x) {
    TColor32& c = dest[x];
    switch (AlphaStep) {
      case TAlphaStep::None: return;
      case TAlphaStep::SetOpacity: c = (c & 0xFFFFFF) | uint32_t(Opacity) << 24; break;
      case TAlphaStep::PremultiplyOpacity: c = PremultiplyColour(c, uint32_t(Opacity)); break;
      case TAlphaStep::MaskTableAlpha: c = (c & 0xFFFFFF) | uint32_t{MaskTable[mask[x]]} << 24; break;
      case TAlphaStep::MaskAlpha: c = (c & 0xFFFFFF) | uint32_t{mask[x]} << 24; break;
      case TAlphaStep::MaskTablePremultiply: c = PremultiplyColour(c, MaskTable[mask[x]]); break;
      case TAlphaStep::MaskPremultiply: c = PremultiplyColour(c, mask[x]); break;
    }
  }
}

}  // namespace zn
