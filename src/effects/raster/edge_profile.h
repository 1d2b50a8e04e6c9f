#pragma once
// TEdgeProfile: the cross-section of a bevel, two quadratic Bezier pieces
// P0-P1-P2 and P2-P3-P4 from the rim (x 0, height 0) to the raised top
// (x 1, height 1), and the tables of surface normals and heights it gives at
// 1025 positions across the band (position i stands for x = i / 1024).
//
// A rising profile has a normal that leans outward where it is steep and
// points up where it is flat; the shading reads the tables through the
// distance map, the profile previews through GetNormal.
#include <array>
#include <cstdint>
#include <vector>

#include "effects/raster/vec3.h"
#include "geometry/vector2d.h"

namespace zn {

enum : uint8_t { kProfileRound = 1, kProfileLinear = 2, kProfileSigmoid = 3 };

using TEdgeProfilePoints = std::array<TPoint2D, 5>;

class TEdgeProfile {
 public:
  static constexpr int32_t kSteps = 1024;

  // The round preset, tables built, no band (width and offset 0).
  TEdgeProfile();

  // The five points of a preset code (any unknown code: linear), tables
  // rebuilt.
  void SetPreset(uint8_t code);
  static TEdgeProfilePoints PresetPoints(uint8_t code);
  uint8_t GetPreset() const { return preset_; }
  const TPoint2D& GetPoint(int32_t index) const { return points_.at(index); }
  // Replaces a point; the tables stay as they are until BuildTables.
  void SetPoint(int32_t index, const TPoint2D& p);
  void SetPoints(const TEdgeProfilePoints& points);
  bool TablesValid() const { return tablesValid_; }
  // Every point's height is multiplied by it when the tables are built.
  float HeightScale = 1.0f;
  void BuildTables();

  // The band: its width (negative: rising away from the centre) and its
  // distance from the centre.
  void SetWidth(float width);
  void SetOffset(float offset);
  // The unit surface normal of a round bevelled disc at (DX, DY) from its
  // centre.
  TVec3 GetNormal(float dx, float dy) const;

  const std::vector<float>& NormalX() const { return normalX_; }
  const std::vector<float>& NormalZ() const { return normalZ_; }
  const std::vector<float>& Height() const { return height_; }

 private:
  TEdgeProfilePoints points_{};
  std::vector<float> normalX_;
  std::vector<float> normalZ_;
  std::vector<float> height_;
  uint8_t preset_ = 0;
  bool tablesValid_ = false;
  float width_ = 0;
  float offset_ = 0;
  float invWidth_ = 0;
  bool inward_ = false;
  float innerDist_ = 0;
  float outerDist_ = 0;
};

}  // namespace zn
