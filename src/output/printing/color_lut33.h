#pragma once
// TColorLut33Obj: a colour lookup table over a 33 x 33 x 33 grid of RGB
// inputs, applied to 32-bit bitmaps with trilinear interpolation. The print
// preview tints its picture with one (grey, or a CMYK proof loaded from the
// CMYK lookup table file).
//
// Stored form (the table body, no header): 33^3 entries, red the slowest
// index and blue the fastest, each a 32-bit little-endian ARGB word of
// which only the RGB bytes count.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/stream/stream.h"

namespace zn {

inline constexpr int32_t kLutGridSize = 33;
inline constexpr int32_t kLutEntryCount = kLutGridSize * kLutGridSize * kLutGridSize;
inline constexpr int64_t kLutBodyBytes = int64_t{kLutEntryCount} * 4;

class TColorLut33Obj {
 public:
  // The identity table.
  TColorLut33Obj() { Reset(); }

  // Every entry the colour of its grid point: the table changes nothing.
  void Reset();
  // Reads the table body from the stream's position. On a short read the
  // table is the identity and the answer false.
  bool LoadFromStream(TStream& stream);
  // LoadFromStream on the file; false (identity) when it cannot be opened.
  bool LoadFromFile(const std::string& fileName);

  // Entry (R, G, B) of the grid, each 0..32; opaque.
  TColor32 Entry(int32_t r, int32_t g, int32_t b) const { return entries_[Index(r, g, b)]; }
  void SetEntry(int32_t r, int32_t g, int32_t b, TColor32 color) { entries_[Index(r, g, b)] = color | 0xFF000000; }
  // The channel value of grid level I (0 .. 32).
  static uint8_t GridLevel(int32_t i);

  // The table's colour for Color; alpha is kept.
  TColor32 Apply(TColor32 color) const;
  // Every pixel of Bitmap through the table, in place.
  void ApplyToBitmap(TBitmap32& bitmap) const;

 private:
  static int32_t Index(int32_t r, int32_t g, int32_t b) { return (r * kLutGridSize + g) * kLutGridSize + b; }

  std::array<TColor32, kLutEntryCount> entries_;
};

}  // namespace zn
