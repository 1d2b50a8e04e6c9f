// ctest-label: geometry
// The stored form of a geometric curve: a 76-byte header and 12-byte points.
// What reads writes back the bytes it was read from, and the curve made of
// it answers bounds, area, paths and hits whatever its points hold.
#include <algorithm>

#include "fuzz/fuzz_check.h"
#include "fuzz/path_counter.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/curve/geo_curve_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  TGeoCurveHeader header;
  TCurvePtArray points;
  if (!ReadGeoCurveData(stream, header, points)) {
    ZN_FUZZ_CHECK(header == TGeoCurveHeader{} && points.empty());
    return 0;
  }
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(WriteGeoCurveData(*writer, header, points));
  const std::vector<uint8_t>& written = fuzz::WrittenBytes(*writer);
  ZN_FUZZ_CHECK(written.size() == static_cast<size_t>(stream.GetPosition()));
  ZN_FUZZ_CHECK(std::equal(written.begin(), written.end(), data));

  const TGeoCurvePtr curve = TGeoCurve::CreateFromHeader(header, points);
  const TRect2D bounds = curve->GetBounds();
  (void)curve->GetArea();
  fuzz::TPathCounter path;
  curve->MakePath(path, nullptr, fuzz::ViewFlatness(bounds));
  bool allClosed;
  curve->MakeFillPath(path, allClosed, nullptr, fuzz::ViewFlatness(bounds));
  const TPoint2D probe{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
  (void)curve->HitTest(probe, 1.0f, 0.5f);
  float xMin, xMax;
  (void)curve->GetXRangeAtY(probe.Y, xMin, xMax);

  // The curve keeps its points bit for bit (compared as bytes: NaN is not
  // equal to itself).
  TGeoCurveHeader savedHeader;
  TCurvePtArray savedPoints;
  curve->SaveHeader(savedHeader, savedPoints);
  auto rewriter = fuzz::NewWriter();
  ZN_FUZZ_CHECK(WriteGeoCurveData(*rewriter, savedHeader, savedPoints));
  const std::vector<uint8_t>& rewritten = fuzz::WrittenBytes(*rewriter);
  ZN_FUZZ_CHECK(rewritten.size() == written.size());
  ZN_FUZZ_CHECK(std::equal(rewritten.begin() + TGeoCurveHeader::kStoredSize, rewritten.end(),
                           written.begin() + TGeoCurveHeader::kStoredSize));
  return 0;
}
