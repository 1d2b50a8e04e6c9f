#pragma once
// Which installed font file stands for a family name: the host's font
// matching (fontconfig) picks the best installed face, which may be a
// substitute (a metric-compatible family where the host has one). The font
// layer opens the file it names.
#include <cstdint>
#include <string>

namespace zn {

struct TInstalledFace {
  std::string FilePath;
  // Face within a collection file.
  int32_t FaceIndex = 0;
  // The family actually found.
  std::string Family;
};

// The face for Family in Style (bit 0 bold, bit 1 italic). False, with Face
// unchanged, when no scalable font file is installed at all.
[[nodiscard]] bool MatchInstalledFace(const std::string& family, int32_t style, TInstalledFace& face);

}  // namespace zn
