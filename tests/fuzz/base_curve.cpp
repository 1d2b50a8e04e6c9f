// ctest-label: curves
// The editable curve's stored form: a 76-byte header and 24-byte node
// records. A curve either loads or stays as it was; a loaded curve answers
// bounds, paths, hits and its geometric curve whatever its records hold, and
// saves bytes that load to a curve saving the same bytes.
#include <algorithm>

#include "curves/base_curve.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/path_counter.h"

namespace zn {
namespace {

std::vector<uint8_t> Saved(const TBaseCurve& curve) {
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(curve.SaveToStream(*writer));
  return fuzz::WrittenBytes(*writer);
}

void UseLoadedCurve(const TBaseCurve& curve) {
  const TRect2D bounds = curve.GetBounds();
  (void)curve.GetControlBounds();
  (void)curve.GetNodeHash();
  fuzz::TPathCounter path;
  curve.GetPath(path, true, nullptr, fuzz::ViewFlatness(bounds));
  bool allClosed;
  curve.GetFillPath(path, allClosed, false, nullptr, fuzz::ViewFlatness(bounds));
  const TPoint2D probe{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
  (void)curve.HitTest(probe, 0.5f, 1.0f);
  (void)curve.FindHit(probe, false, 0.5f);
  if (const TGeoCurvePtr geo = curve.CreateGeoCurve()) (void)geo->GetArea();
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  TBaseCurve curve;
  const std::vector<uint8_t> empty = Saved(curve);
  if (!curve.LoadFromStream(stream)) {
    ZN_FUZZ_CHECK(Saved(curve) == empty);
    return 0;
  }
  UseLoadedCurve(curve);
  const std::vector<uint8_t> saved = Saved(curve);
  TDataStream reader = fuzz::DataStreamOf(saved.data(), saved.size());
  TBaseCurve again;
  ZN_FUZZ_CHECK(again.LoadFromStream(reader));
  ZN_FUZZ_CHECK(Saved(again) == saved);
  // A copy keeps the records bit for bit (the header's colour and last point
  // stay behind).
  const std::vector<uint8_t> copied = Saved(*curve.Clone());
  ZN_FUZZ_CHECK(std::equal(copied.begin() + kCurveHeaderSize, copied.end(), saved.begin() + kCurveHeaderSize,
                           saved.end()));
  return 0;
}
