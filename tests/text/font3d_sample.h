#pragma once
// A small 3-D font for the tests, written with the program's own writer:
// an outline grid of 150 units (100 units per em), glyphs "A", "B" and "o"
// as squares with a 2 x 2 face image and a 2 x 1 shading mask.
#include <string>
#include <vector>

#include "platform/font_face.h"
#include "support/temp_folder.h"
#include "text/font3d_writer.h"

namespace zn::test {

inline constexpr uint32_t kSampleFaceColour = 0xFF2040C0;

inline TFont3DHeader SampleHeader(bool shaded = true) {
  TFont3DHeader h;
  h.Ascent = 0.8f;
  h.Descent = 0.2f;
  h.BlankAdvance = 0.3f;
  h.OutlineWidth = 150;
  h.OutlineHeight = 150;
  h.ShadeWidth = shaded ? 10 : 0;
  h.ShadeHeight = shaded ? 10 : 0;
  // The whole glyph box: GridToEm gives (-0.25, -1) .. (1.25, 0.5).
  h.ShadeRect = {0, 0, 1, 1};
  h.FaceColour = kSampleFaceColour;
  return h;
}

// A square from grid (25 + 10 i, 35) to (85 + 10 i, 100): em x 0.1 i ..
// 0.6 + 0.1 i, y -0.65 .. 0 (baseline).
inline TFont3DGlyphData SampleGlyph(int32_t code, int32_t i) {
  TFont3DGlyphData g;
  g.CharCode = code;
  g.Advance = 0.7f;
  const float l = 25.0f + 10 * i, r = 85.0f + 10 * i;
  g.Bounds = {(l - 25) / 100, -0.65f, (r - 25) / 100, 0};
  g.Outline.Types = {kPathStart, kPathLine, kPathLine, uint8_t(kPathLine | kPathClose)};
  g.Outline.Points = {{l, 35}, {r, 35}, {r, 100}, {l, 100}};
  g.FaceImage.SetSize(2, 2);
  g.FaceImage.Clear(0xFF00FF00);
  g.FaceImage.SetPixel(1, 1, 0xFFFF0000);
  g.ImageX = 30;
  g.ImageY = 40;
  g.ShadeMask.SetSize(2, 1);
  g.ShadeMask.SetValue(0, 0, 255);
  g.ShadeMask.SetValue(1, 0, 100);
  g.MaskX = 2;
  g.MaskY = 3;
  return g;
}

inline std::vector<TFont3DGlyphData> SampleGlyphs() {
  std::vector<TFont3DGlyphData> glyphs;
  glyphs.push_back(SampleGlyph('A', 0));
  glyphs.push_back(SampleGlyph('B', 1));
  glyphs.push_back(SampleGlyph('o', 2));
  return glyphs;
}

inline std::string SampleFont3DBytes(bool shaded = true) { return BuildFont3DFile(SampleHeader(shaded), SampleGlyphs()); }

// The file "<Folder>/<Name>.F3D" with Bytes.
inline std::string WriteFont3D(const TTempFolder& folder, const std::string& name, const std::string& bytes) {
  const std::string file = folder / (name + ".F3D");
  WriteTextFile(file, bytes);
  return file;
}

}  // namespace zn::test
