#pragma once
// The point record of geometric curves: 12 packed bytes that documents and
// streams store as they are (X and Y singles, a flag byte, the 16-bit code of
// a conic weight, a spare byte), and the weight code itself.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

// Flag bits of TCurvePt.Flags.
inline constexpr uint8_t kCurvePtControl = 1;  // off-curve control point of a conic
inline constexpr uint8_t kCurvePtSmooth = 2;   // on-curve point with matching tangents
inline constexpr uint8_t kCurvePtStart = 4;    // first point of a contour
inline constexpr uint8_t kCurvePtClosed = 8;   // the contour is closed (on its first point only)

// Weight code: 0..65535 stands for weights 0..10, four times finer below 2.
uint16_t EncodeConicWeight(float w);
float DecodeConicWeight(uint16_t code);

struct TCurvePt {
  float X = 0;
  float Y = 0;
  uint8_t Flags = 0;
  // The weight code, low byte first; it sits unaligned at offset 9.
  uint8_t Weight[2] = {0, 0};
  uint8_t Spare = 0;

  uint16_t GetWeightCode() const { return static_cast<uint16_t>(Weight[0] | Weight[1] << 8); }
  void SetWeightCode(uint16_t code) {
    Weight[0] = static_cast<uint8_t>(code);
    Weight[1] = static_cast<uint8_t>(code >> 8);
  }
  float GetWeight() const { return DecodeConicWeight(GetWeightCode()); }
  TPoint2D Pt() const { return {X, Y}; }
  void SetPt(const TPoint2D& p) {
    X = p.X;
    Y = p.Y;
  }
  bool IsControl() const { return (Flags & kCurvePtControl) != 0; }

  friend bool operator==(const TCurvePt&, const TCurvePt&) = default;
};

// Stored size and field offsets are part of the file formats.
inline constexpr size_t kCurvePtSize = 12;
static_assert(sizeof(TCurvePt) == kCurvePtSize && offsetof(TCurvePt, Flags) == 8 && offsetof(TCurvePt, Weight) == 9 &&
              offsetof(TCurvePt, Spare) == 11);

using TCurvePtArray = std::vector<TCurvePt>;

// The stored bytes of Count points (Count * 12, little-endian) and back.
void StoreCurvePoints(const TCurvePt* points, size_t count, uint8_t* bytes);
void LoadCurvePoints(const uint8_t* bytes, size_t count, TCurvePt* points);

}  // namespace zn
