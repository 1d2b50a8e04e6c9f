#pragma once
// The stored header of a geometric curve (76 bytes, little-endian), which the
// document and output writers store followed by PointCount 12-byte points,
// and the stream form of header and points together.
#include <array>
#include <cstddef>
#include <cstdint>

#include "geometry/affine_matrix.h"
#include "geometry/curve/curve_point.h"

namespace zn {

class TDataStream;

struct TGeoCurveHeader {
  uint8_t Filled = 0;
  uint8_t Closed = 0;
  uint16_t Reserved = 0;
  uint32_t Color = 0;
  int32_t Tag = 0;
  int32_t Tag2 = 0;
  TAffineMatrix Matrix;
  int32_t PointCount = 0;
  std::array<uint8_t, 32> Reserved2{};

  static constexpr size_t kStoredSize = 76;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;

  TStoredBytes ToBytes() const;
  static TGeoCurveHeader FromBytes(const TStoredBytes& bytes);

  friend bool operator==(const TGeoCurveHeader&, const TGeoCurveHeader&) = default;
};
static_assert(TGeoCurveHeader::kStoredSize == 1 + 1 + 2 + 4 + 4 + 4 + sizeof(TAffineMatrix) + 4 + 32);

// The matrix and every point finite: a curve read from outside bytes with a
// NaN or infinite number in it is damaged, and is refused before its
// coordinates reach any arithmetic.
bool CurveDataIsFinite(const TGeoCurveHeader& header, const TCurvePtArray& points);

// Header, then Header.PointCount points. Points must hold that many.
bool WriteGeoCurveData(TDataStream& stream, const TGeoCurveHeader& header, const TCurvePtArray& points);
// False, with Header and Points untouched, when the header or the points are
// cut short, PointCount is negative or larger than the rest of the stream, or
// a number is not finite.
bool ReadGeoCurveData(TDataStream& stream, TGeoCurveHeader& header, TCurvePtArray& points);

}  // namespace zn
