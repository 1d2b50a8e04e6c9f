#pragma once
// A small clip-art library for tests of the vector palette server's users:
// category 1 lists palettes "Arrows" ($64, two squares) and "Stars" ($65,
// three squares), category 2 palette "Badges" ($66, one square). The
// squares grow with their position, so every shape differs.
#include <string>
#include <vector>

#include "resources/vector_palette/vec_pal_file.h"
#include "resources/vector_palette/vec_pal_server.h"
#include "support/temp_folder.h"

namespace zn::test {

inline std::string SquaresPalette(int32_t id, int32_t count) {
  std::vector<std::vector<TClipDot>> curves;
  for (int32_t i = 0; i < count; ++i) {
    const float s = 0.3f + 0.2f * static_cast<float>(i);
    curves.push_back({{0.1f, 0.1f, kClipDotMove}, {s, 0.1f, kClipDotLine}, {s, s, kClipDotLine}, {0.1f, s, kClipDotLine}});
  }
  return EncodeVecPalFile(id, u"Squares", EncodeClipPaletteBody(curves));
}

// Writes the library into Folder and loads it into Server.
inline void LoadSampleClipArt(TGlobalVecPalServer& server, const TTempFolder& folder) {
  WriteTextFile(folder / "Clipart/Arrows.vecpal", SquaresPalette(0x64, 2));
  WriteTextFile(folder / "Clipart/Stars.vecpal", SquaresPalette(0x65, 3));
  WriteTextFile(folder / "Clipart/Badges.vecpal", SquaresPalette(0x66, 1));
  WriteTextFile(folder / "vecpals.txt", "+All\n+Clip Art\n$64\n$65\n.Logos\n$66\n");
  server.LoadCatalogue(folder / "Clipart", folder / "vecpals.txt");
}

}  // namespace zn::test
