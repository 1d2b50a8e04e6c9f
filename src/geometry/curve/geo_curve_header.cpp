/*
 * Packs a curve header into 76 fixed little-endian bytes and back, and moves header plus points
 * through a stream. Writing checks the count, then sends the header bytes followed by the packed
 * points. Reading runs the other way: the header is decoded first because its PointCount sizes the
 * point buffer, then everything is checked for finite numbers. The caller's header and points are
 * assigned only after the last check.
 */
#include "geometry/curve/geo_curve_header.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/stream/byte_order.h"
#include "foundation/stream/data_stream.h"
#include "geometry/finite.h"

namespace zn {
namespace {

void StoreSingle(uint8_t* p, float v) { StoreLE32(p, std::bit_cast<uint32_t>(v)); }
float LoadSingle(const uint8_t* p) { return std::bit_cast<float>(LoadLE32(p)); }

}  // namespace

// Each field goes to a fixed offset, so struct padding and host byte order never reach the stored
// form. Reserved 0x1234, for example, is stored as 34 then 12. FromBytes must mirror every offset.
TGeoCurveHeader::TStoredBytes TGeoCurveHeader::ToBytes() const {
  TStoredBytes b{};
  b[0] = Filled;
  b[1] = Closed;
  b[2] = static_cast<uint8_t>(Reserved);
  b[3] = static_cast<uint8_t>(Reserved >> 8);
  StoreLE32(&b[4], Color);
  StoreLE32(&b[8], static_cast<uint32_t>(Tag));
  StoreLE32(&b[12], static_cast<uint32_t>(Tag2));
  // Translation comes first, then the four matrix terms, at offsets 16 to 36. FromBytes lists its
  // loads in the same order.
  const float m[6] = {Matrix.DX, Matrix.DY, Matrix.M11, Matrix.M12, Matrix.M21, Matrix.M22};
  for (int i = 0; i < 6; ++i) StoreSingle(&b[16 + 4 * i], m[i]);
  StoreLE32(&b[40], static_cast<uint32_t>(PointCount));
  std::memcpy(&b[44], Reserved2.data(), Reserved2.size());
  return b;
}

TGeoCurveHeader TGeoCurveHeader::FromBytes(const TStoredBytes& b) {
  TGeoCurveHeader h;
  h.Filled = b[0];
  h.Closed = b[1];
  h.Reserved = static_cast<uint16_t>(b[2] | b[3] << 8);
  h.Color = LoadLE32(&b[4]);
  h.Tag = static_cast<int32_t>(LoadLE32(&b[8]));
  h.Tag2 = static_cast<int32_t>(LoadLE32(&b[12]));
  h.Matrix = {LoadSingle(&b[16]), LoadSingle(&b[20]), LoadSingle(&b[24]),
              LoadSingle(&b[28]), LoadSingle(&b[32]), LoadSingle(&b[36])};
  h.PointCount = static_cast<int32_t>(LoadLE32(&b[40]));
  std::memcpy(h.Reserved2.data(), &b[44], h.Reserved2.size());
  return h;
}

bool CurveDataIsFinite(const TGeoCurveHeader& header, const TCurvePtArray& points) {
  auto finite = [](const TCurvePt& p) { return std::isfinite(p.X) && std::isfinite(p.Y); };
  return AffineIsFinite(header.Matrix) && std::all_of(points.begin(), points.end(), finite);
}

bool WriteGeoCurveData(TDataStream& stream, const TGeoCurveHeader& header, const TCurvePtArray& points) {
  // Checked before anything is written, so a refused call leaves the stream as it was. Points
  // beyond PointCount are not written.
  if (header.PointCount < 0 || static_cast<size_t>(header.PointCount) > points.size()) return false;
  const auto head = header.ToBytes();
  std::vector<uint8_t> bytes(static_cast<size_t>(header.PointCount) * kCurvePtSize);
  StoreCurvePoints(points.data(), static_cast<size_t>(header.PointCount), bytes.data());
  return stream.WriteBuffer(head.data(), head.size()) && stream.WriteBuffer(bytes.data(), bytes.size());
}

bool ReadGeoCurveData(TDataStream& stream, TGeoCurveHeader& header, TCurvePtArray& points) {
  TGeoCurveHeader::TStoredBytes head;
  if (!stream.ReadBuffer(head.data(), head.size())) return false;
  const TGeoCurveHeader h = TGeoCurveHeader::FromBytes(head);
  const int64_t left = stream.GetSize() - stream.GetPosition();
  // Compared before allocating, so a damaged count cannot ask for a huge buffer. The product is
  // taken in 64 bits because a large 32-bit count times the point size would overflow. With
  // 12-byte points, a count of 3 needs 36 bytes left.
  if (h.PointCount < 0 || static_cast<int64_t>(h.PointCount) * static_cast<int64_t>(kCurvePtSize) > left) {
    stream.LastOK = false;
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(h.PointCount) * kCurvePtSize);
  if (!stream.ReadBuffer(bytes.data(), bytes.size())) return false;
  TCurvePtArray pts(static_cast<size_t>(h.PointCount));
  LoadCurvePoints(bytes.data(), pts.size(), pts.data());
  if (!CurveDataIsFinite(h, pts)) {
    stream.LastOK = false;
    return false;
  }
  header = h;
  points = std::move(pts);
  return true;
}

}  // namespace zn
