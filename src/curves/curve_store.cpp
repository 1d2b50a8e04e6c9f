// TBaseCurve: the stored form, a 76-byte header and the records.
//   0 Matrix (DX, DY, M11, M12, M21, M22 as singles)   24 InvMatrix
//  48 NodeCount (Int32)   52 LastPoint (two singles)   60 MinDist
//  64 MinDistSq   68 Closed (byte 0 or 1)   69 three zero bytes   72 Color
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "curves/base_curve.h"
#include "foundation/stream/byte_order.h"
#include "geometry/finite.h"

namespace zn {
namespace {

void StoreSingle(uint8_t* p, float v) { StoreLE32(p, std::bit_cast<uint32_t>(v)); }
float LoadSingle(const uint8_t* p) { return std::bit_cast<float>(LoadLE32(p)); }

void StoreMatrix(uint8_t* p, const TAffineMatrix& m) {
  const float values[6] = {m.DX, m.DY, m.M11, m.M12, m.M21, m.M22};
  for (int k = 0; k < 6; ++k) StoreSingle(p + 4 * k, values[k]);
}

TAffineMatrix LoadMatrix(const uint8_t* p) {
  return {LoadSingle(p),      LoadSingle(p + 4),  LoadSingle(p + 8),
          LoadSingle(p + 12), LoadSingle(p + 16), LoadSingle(p + 20)};
}

bool NodeIsFinite(const TControlPt& node) {
  return std::isfinite(node.X) && std::isfinite(node.Y) && std::isfinite(node.Weight) && std::isfinite(node.Slider1) &&
         std::isfinite(node.Slider2);
}

}  // namespace

void TBaseCurve::GetHeader(uint8_t (&header)[kCurveHeaderSize]) const {
  std::memset(header, 0, sizeof header);
  StoreMatrix(header, matrix_);
  StoreMatrix(header + 24, invMatrix_);
  StoreLE32(header + 48, static_cast<uint32_t>(GetControlPtCount()));
  StoreSingle(header + 52, lastPoint_.X);
  StoreSingle(header + 56, lastPoint_.Y);
  StoreSingle(header + 60, minDist_);
  StoreSingle(header + 64, minDistSq_);
  header[68] = Closed ? 1 : 0;
  StoreLE32(header + 72, static_cast<uint32_t>(Color));
}

bool TBaseCurve::SaveToStream(TDataStream& stream) const {
  uint8_t header[kCurveHeaderSize];
  GetHeader(header);
  std::vector<uint8_t> records(nodes_.size() * kControlPtSize);
  StoreControlPts(nodes_.data(), nodes_.size(), records.data());
  const bool headerOK = stream.WriteBuffer(header, sizeof header);
  return stream.WriteBuffer(records.data(), records.size()) && headerOK;
}

bool TBaseCurve::LoadFromStream(TDataStream& stream) {
  uint8_t header[kCurveHeaderSize];
  if (!stream.ReadBuffer(header, sizeof header)) return false;
  const auto count = static_cast<int32_t>(LoadLE32(header + 48));
  if (count < 1 || count > kMaxStoredNodes) return false;
  const size_t size = static_cast<size_t>(count) * kControlPtSize;
  // A damaged count must not make us allocate what the stream cannot hold.
  if (stream.GetSize() - stream.GetPosition() < static_cast<int64_t>(size)) return false;
  std::vector<uint8_t> bytes(size);
  if (!stream.ReadBuffer(bytes.data(), size)) return false;
  TControlPtArray records(static_cast<size_t>(count));
  LoadControlPts(bytes.data(), records.size(), records.data());
  // A NaN or an infinity makes no geometry: refused before the curve's
  // bounds, an effect's offset or a cut path meets it.
  const TAffineMatrix matrix = LoadMatrix(header);
  if (!AffineIsFinite(matrix) || !std::all_of(records.begin(), records.end(), NodeIsFinite)) return false;

  matrix_ = matrix;
  // The stored inverse is not trusted: SetMatrix would keep a wrong one
  // for good, since it skips a matrix equal to the present one.
  invMatrix_ = AffineInvert(matrix_);
  lastPoint_ = {LoadSingle(header + 52), LoadSingle(header + 56)};
  minDist_ = LoadSingle(header + 60);
  minDistSq_ = LoadSingle(header + 64);
  Closed = header[68] != 0;
  Color = static_cast<int32_t>(LoadLE32(header + 72));
  nodes_ = std::move(records);
  Rebuild();
  return true;
}

}  // namespace zn
