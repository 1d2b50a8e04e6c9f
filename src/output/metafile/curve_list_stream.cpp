/*
 * Converts lists of curves to a flat byte stream and back. Each record is a stored header followed
 * by its points, and the point count in that header is what tells the reader where the next record
 * begins. The reader compares the bytes remaining with each size it is about to read, so a stream
 * that was cut short ends the loop and keeps the curves already built.
 */
#include "output/metafile/curve_list_stream.h"

#include "geometry/curve/geo_curve_header.h"
#include "output/cutting/cut_stream_io.h"

namespace zn {

void WriteCurveListStream(TStream& stream, const std::vector<const TGeoCurve*>& curves) {
  if (curves.empty()) return;
  WriteLE(stream, kCurveListMagic);
  WriteLE(stream, int32_t{1});
  WriteLE(stream, static_cast<int32_t>(curves.size()));
  WriteZeros(stream, 4);
  for (const TGeoCurve* curve : curves) {
    TGeoCurveHeader header;
    TCurvePtArray points;
    if (curve != nullptr) curve->SaveHeader(header, points);
    // The count is taken from the array, whatever SaveHeader put there, so it matches the bytes
    // that follow. A null curve leaves the array empty and is stored with 0.
    header.PointCount = static_cast<int32_t>(points.size());
    const auto head = header.ToBytes();
    stream.WriteBuffer(head.data(), head.size());
    std::vector<uint8_t> bytes(points.size() * kCurvePtSize);
    StoreCurvePoints(points.data(), points.size(), bytes.data());
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
}

std::vector<TGeoCurvePtr> ReadCurveListStream(TStream& stream) {
  std::vector<TGeoCurvePtr> curves;
  if (stream.Remaining() < kCurveListHeaderSize) return curves;
  const uint32_t magic = ReadLE<uint32_t>(stream);
  SkipBytes(stream, 4);  // version: not checked
  const int32_t count = ReadLE<int32_t>(stream);
  SkipBytes(stream, 4);
  // Tested only after the whole header is consumed, so a wrong magic leaves the stream 16 bytes
  // further on, while a stream too short for the header is not moved.
  if (magic != kCurveListMagic) return curves;
  // A negative count runs no iteration and gives an empty list.
  for (int32_t k = 0; k < count; ++k) {
    TGeoCurveHeader::TStoredBytes head;
    if (stream.Remaining() < static_cast<int64_t>(head.size())) break;
    stream.ReadBuffer(head.data(), head.size());
    const TGeoCurveHeader header = TGeoCurveHeader::FromBytes(head);
    // A count past the limit is damage: its point bytes cannot be skipped
    // safely, so the curves before it are all that can be trusted.
    if (header.PointCount > kCurveListMaxPoints) break;
    if (header.PointCount <= 0) continue;
    // Widened to 64 bits before multiplying; at the limit this is 1000000 * 12 = 12000000 bytes.
    const int64_t size = int64_t{header.PointCount} * static_cast<int64_t>(kCurvePtSize);
    if (stream.Remaining() < size) break;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    stream.ReadBuffer(bytes.data(), size);
    TCurvePtArray points(static_cast<size_t>(header.PointCount));
    LoadCurvePoints(bytes.data(), points.size(), points.data());
    // A record failing this check ends the list although its bytes were read in full.
    if (!CurveDataIsFinite(header, points)) break;
    curves.push_back(TGeoCurve::CreateFromHeader(header, std::move(points)));
  }
  return curves;
}

}  // namespace zn
