#pragma once
// Composes a whole ".F3D" file from glyph data: header, glyph table and the
// three blocks of each glyph, with the table's offsets filled in. The sample
// font generator, the fuzz seeds and the tests write their fonts with it.
#include <cstdint>
#include <string>
#include <vector>

#include "text/font3d_file.h"

namespace zn {

struct TFont3DGlyphData {
  int32_t CharCode = 0;
  TRect2D Bounds;  // em units
  float Advance = 0;
  TGlyphPath Outline;  // outline grid units, y downward; empty: none
  TBitmap32 FaceImage;  // empty: none
  int32_t ImageX = 0;
  int32_t ImageY = 0;
  TByteMap ShadeMask;  // empty: none
  int32_t MaskX = 0;
  int32_t MaskY = 0;
};

// The file's bytes; Header's glyph count becomes the number of glyphs.
std::string BuildFont3DFile(TFont3DHeader header, const std::vector<TFont3DGlyphData>& glyphs);

}  // namespace zn
