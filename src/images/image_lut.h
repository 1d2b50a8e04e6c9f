#pragma once
// TImageLut33: a 33 x 33 x 33 colour lookup table with tetrahedral
// interpolation, into which the image composer bakes an image's opacity and
// transparent key colour (and colour adjustments) so that each pixel costs
// one table mapping.
//
// Grid entry b * 1089 + g * 33 + r for grid coordinates 0..32 (red
// fastest); coordinate n stands for the channel value 8n, and 255 at 32.
// Entry 35937 is used for (255, 255, 255) alone. Colours are TColor32.
//
// The table holds no state shared between instances: mapping may run on
// any number of threads, each with its own table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/color32.h"

namespace zn {

inline constexpr int32_t kLut33Entries = 33 * 33 * 33;
inline constexpr int32_t kLut33WhiteEntry = kLut33Entries;

class TImageLut33 {
 public:
  // The identity table with alpha 255.
  TImageLut33() { Reset(); }
  void Reset();

  // The colour for C: from the table's alpha (LutAlpha) or keeping C's.
  TColor32 MapColor(TColor32 c) const;
  // Count colours mapped from Source to Dest (which may be the same).
  void ApplyToPixels(const TColor32* source, TColor32* dest, int32_t count) const;
  // Every pixel of Bitmap mapped in place.
  void ApplyToBitmap(TBitmap32& bitmap) const;
  // Source's pixels mapped into Dest at the same places; Dest must hold at
  // least as many (an assertion); a null Dest maps Source in place.
  void ApplyBitmapTo(TBitmap32& source, TBitmap32* dest) const;

  // The identity table, then every entry (the white one included) through
  // Func when given.
  void BuildFromColorFunc(const std::function<TColor32(TColor32 entry)>& func);
  // The identity table, then Func over all 35938 entries at once when given.
  void BuildFromTableFunc(const std::function<void(std::span<TColor32> table)>& func);

  // Every entry's alpha := Alpha.
  void SetAlpha(uint8_t alpha);
  // The grid entries within Tolerance (channel steps) of Colour's RGB become
  // transparent; the white entry too when the cube reaches the top corner.
  void ClearAlphaNear(TColor32 colour, int32_t tolerance);
  // Entries with alpha below 255 get R, G, B := value * alpha / 255.
  void Premultiply();

  TColor32& Entry(int32_t r, int32_t g, int32_t b) { return Table[size_t(b * 1089 + g * 33 + r)]; }
  static uint8_t GridValue(int32_t n) { return n >= 32 ? 255 : static_cast<uint8_t>(8 * n); }

  std::array<TColor32, kLut33Entries + 1> Table{};
  bool LutAlpha = false;
};

// The CMYK preview: a simple multiplicative model of four process inks
// that turns CMYK pixels (formats 7 and 8) into RGB for display.
class TCmykPreview {
 public:
  // The default inks: cyan 0xFF00ADEF, magenta 0xFFEC008C, yellow
  // 0xFFFFF200, black 0xFF231F20.
  TCmykPreview();
  // Inks: cyan, magenta, yellow, black as opaque colours.
  void SetProcessInks(const TColor32 (&inks)[4]);
  // Bytes 0 to 3 of Pixel are C, M, Y, K; Inverted: stored as 255 minus the
  // ink amount (format 7). Opaque result.
  TColor32 ToRgb(uint32_t pixel, bool inverted) const;

 private:
  // Absorption 0..128 of each ink (C, M, Y, K) in the B, G, R channels.
  uint8_t Absorb[4][3] = {};
};

}  // namespace zn
