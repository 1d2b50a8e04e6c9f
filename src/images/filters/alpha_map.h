#pragma once
// TAlphaMap: an opacity value for every pixel of a 32-bit bitmap (1.0 kept,
// 0.0 removed) with the selection and painting operations of the mask
// editor: magic-wand flood fill, colour selection, a soft brush and a
// recursive Gaussian blur, and the transfer of the values into the bitmap's
// alpha channel. A dirty rectangle collects what changed since the values
// were last written into the bitmap.
//
// Colour distance throughout: the squared difference of the R, G and B
// bytes of two colours (alpha ignored).
#include <climits>
#include <cstdint>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"

namespace zn {

using TAlphaArray = std::vector<float>;

// The empty dirty rectangle: any rectangle added replaces it.
inline constexpr TRect kNoDirtyRect{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};

class TAlphaMap {
 public:
  // A map of Bitmap's size (the bitmap stays the caller's), every value 1,
  // all of it dirty. Null gives an empty map.
  explicit TAlphaMap(TBitmap32* bitmap);

  // Negative sizes count as 0. False when the size is unchanged.
  bool SetSize(int32_t width, int32_t height);
  // Marks the whole map dirty and sets every value.
  void Fill(float value);
  // Unchecked: (X, Y) must lie inside the map.
  float* PixelPtr(int32_t x, int32_t y) { return &Alpha[size_t(y) * size_t(Width) + size_t(x)]; }
  float GetAlpha(int32_t x, int32_t y) const { return Alpha[size_t(y) * size_t(Width) + size_t(x)]; }
  void SetAlpha(int32_t x, int32_t y, float value) { *PixelPtr(x, y) = value; }
  void AddDirtyRect(const TRect& r);

  void SaveToArray(TAlphaArray& values) const { values = Alpha; }
  // Copies as many values as both hold (an array saved from a map of this
  // size restores it completely).
  void LoadFromArray(const TAlphaArray& values);

  // Magic wand from the seed (X, Y): the connected pixels near Color take
  // part, fully within Tolerance and fading out over Softness more. Adds
  // (screen union) or subtracts, and writes the values and the bitmap's
  // alpha bytes (Opacity times the value); the dirty rectangle is left
  // alone. A seed outside the map does nothing.
  void FloodSelect(bool subtract, int32_t x, int32_t y, TColor32 color, int32_t tolerance, int32_t softness,
                   int32_t opacity);
  // The same test on every pixel, connected or not; every alpha byte is
  // rewritten from its value.
  void ColorSelect(bool subtract, TColor32 color, int32_t tolerance, int32_t softness, int32_t opacity);
  // Young and van Vliet's recursive Gaussian of the values (the history of
  // each forward row starts at Init); maps of fewer than 4 rows stay.
  void GaussianBlur(float sigma, float init);
  // One soft dab around Center, inside Clip and the map. Mode bit 0 raises
  // the values (paint in), bit 1 lowers them (paint out); the brush weight
  // falls off as exp(-Falloff * distance^2) (flat for 0) and with the colour
  // distance of the pixel to Color against ColorTolerance. Values lie on a
  // grid of 1/32767 afterwards. Marks the dab's box grown by 3 dirty.
  void PaintBrush(const TPoint2D& center, uint8_t mode, float radius, float falloff, float colorTolerance,
                  float strength, TColor32 color, const TRect& clip);
  // Every value from the bitmap's alpha byte.
  void LoadFromBitmapAlpha();
  // R := the dirty rectangle within Bitmap; when it is not empty, writes it
  // (ApplyToBitmap) and empties it.
  void ApplyDirty(TBitmap32& bitmap, int32_t opacity, TRect& r);
  // The alpha bytes of R within the map from the values, scaled so that
  // Opacity 255 writes the values and 0 makes the pixels opaque. A bitmap of
  // another size fails the assertion.
  void ApplyToBitmap(TBitmap32& bitmap, const TRect& r, int32_t opacity) const;

  TAlphaArray Alpha;
  int32_t Height = 0;
  int32_t Width = 0;
  TRect DirtyRect = kNoDirtyRect;
  TBitmap32* Bitmap = nullptr;

 private:
  // The soft colour test: false outside; otherwise T, 0 fully inside and
  // rising to 1 at the outer edge of the soft band.
  struct TColorTest {
    TColorTest(TColor32 color, int32_t tolerance, int32_t softness);
    bool Passes(TColor32 pixel, float& t) const;
    TColor32 Color;
    float Inner, Outer, Inv = 0;
  };
  // Value A blended by the test's T, written with its alpha byte.
  void Blend(int32_t x, int32_t y, bool subtract, float t, int32_t opacity);
};

int32_t ColorDistance2(TColor32 a, TColor32 b);

}  // namespace zn
