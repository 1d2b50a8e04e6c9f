#pragma once
// TEnvironmentMap: turns the surface normal at a pixel of a shaded area
// into the position of the reflected sample in a square reflection image,
// so that a picture is seen mirrored on a curved surface: strongly bent
// near the rims, undistorted where the surface faces the viewer.
//
// A pixel maps linearly onto a centred window of the image 1 / Spread of
// its size; the normal's tilt then moves the sample outward by a
// deflection looked up from a table indexed by the normal's Z.
#include <cstdint>
#include <vector>

namespace zn {

class TEnvironmentMap {
 public:
  // Stores the settings and recomputes the derived values; BuildTable must
  // follow. Offset is added to a pixel position before it is normalised
  // (minus the area's left and top edges).
  void Setup(float objectWidth, float objectHeight, float offsetX, float offsetY, float mapWidth, float mapHeight,
             float maxAngle, float viewDistance);
  // The deflection table of Count + 1 entries and the mapping constants.
  void BuildTable(int32_t count);
  // Pixel (X, Y) with unit normal N to its position in the image.
  void MapPoint(float& x, float& y, float nx, float ny, float nz) const;

  int32_t Count() const { return count_; }
  const std::vector<float>& DeflectionTable() const { return table_; }

 private:
  void Update();

  float objectWidth_ = 1, objectHeight_ = 1;
  float offsetX_ = 0, offsetY_ = 0;
  float mapWidth_ = 0, mapHeight_ = 0;
  float maxAngle_ = 0, viewDistance_ = 1;
  float invSpread_ = 1;
  float halfMapWidth_ = 0, halfMapHeight_ = 0;
  float curveA_ = 1, curveB_ = -2;
  float scaleX_ = 0, scaleY_ = 0, biasX_ = 0, biasY_ = 0;
  float kx_ = 0, cx_ = 0, ky_ = 0, cy_ = 0;
  int32_t count_ = 0;
  std::vector<float> table_;
};

}  // namespace zn
