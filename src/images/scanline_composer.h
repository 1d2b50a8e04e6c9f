#pragma once
// TScanlineComposer32: turns one decoded row of a native image into one row
// of 32-bit pixels in two steps chosen once per image: a colour step (1, 4
// and 8-bit palette lookup, 24 and 32-bit copy or lookup-table mapping, CMYK
// preview) and an alpha step (opacity and an optional 8-bit mask row,
// premultiplied or straight).
//
// Every table lives in the composer, so images compose on any thread.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/bitmap/color32.h"
#include "images/image_lut.h"

namespace zn {

class TScanlineComposer32 {
 public:
  enum class TColourStep : uint8_t { None, Mono, Nibbles, Bytes, RGB24, RGB32, LutRGB24, LutRGB32, Cmyk, CmykInverted };
  enum class TAlphaStep : uint8_t {
    None,
    SetOpacity,
    PremultiplyOpacity,
    MaskTableAlpha,
    MaskAlpha,
    MaskTablePremultiply,
    MaskPremultiply
  };

  // Colours[0] shows a set bit, Colours[1] a clear one; null: white on black.
  void SetupMono(const TColor32* colours);
  // Sixteen or 256 colours; null: the ramp from SetColour to ClearColour.
  void SetupPalette4(const TColor32* palette);
  void SetupPalette8(const TColor32* palette);
  // With a table the colours are mapped through it (alpha from the table).
  void SetupRGB24(const TImageLut33* lut);
  void SetupRGB32(const TImageLut33* lut);
  // Inks: cyan, magenta, yellow and black (four colours); null: the
  // standard inks.
  void SetupCmyk(bool inverted, const TColor32* inks = nullptr);
  void SetupAlpha(bool useMask, bool premultiply, bool invertMask, int32_t opacity);

  // Count pixels of Source into Dest; nothing for Count <= 0 or null rows.
  void ColourRow(const uint8_t* source, TColor32* dest, int32_t count) const;
  // Count pixels of Dest given alpha, from the mask row when one is used.
  void AlphaRow(const uint8_t* mask, TColor32* dest, int32_t count) const;

  TColourStep ColourStep = TColourStep::None;
  TAlphaStep AlphaStep = TAlphaStep::None;
  int32_t Opacity = 255;
  TColor32 SetColour = 0xFFFFFFFF;
  TColor32 ClearColour = 0xFF000000;

 private:
  void BuildMonoTable();
  void BuildRamp();

  std::vector<TColor32> MonoTable;  // 256 x 8 colours, the pixels of each byte
  std::array<TColor32, 256> Ramp{};
  const TColor32* Palette = nullptr;
  const TImageLut33* Lut = nullptr;
  TCmykPreview Cmyk;
  std::array<uint8_t, 256> MaskTable{};
};

// R, G, B := value * Alpha / 255 rounded, alpha := Alpha.
TColor32 PremultiplyColour(TColor32 c, uint32_t alpha);

}  // namespace zn
