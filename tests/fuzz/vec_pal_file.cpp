// ctest-label: resources
// Vector palette files: whatever the bytes, the reader gives a palette that
// keeps the body's rules or none, within bounded memory; the input also goes
// in as a palette body of its own. A palette read back from its own writer
// gives the same shapes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "resources/vector_palette/vec_pal_file.h"

namespace {

using namespace zn;

// Counts what an outline plays, so that every shape is walked.
class TCountingSink final : public IPathSink {
 public:
  void SetFillMode(TPathFillMode) override {}
  void MoveTo(const TPoint2D&) override { ++Count; }
  void LineTo(const TPoint2D&) override { ++Count; }
  void CubicTo(const TPoint2D&, const TPoint2D&, const TPoint2D&) override { ++Count; }
  void CloseFigure() override { ++Count; }
  size_t Count = 0;
};

constexpr int32_t kCheckedCurves = 64;

TRef<TVecPalRes> Read(std::string_view bytes) {
  TDataStream stream = fuzz::DataStreamOf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return TVecPalRes::LoadFromStream(stream);
}

// The shapes of the first curves, checked against the body's rules.
std::vector<std::vector<TClipDot>> CheckedShapes(TVecPalRes& res) {
  ZN_FUZZ_CHECK(res.GetCurveCount() >= 1 && res.GetCurveCount() <= kMaxClipCurves);
  ZN_FUZZ_CHECK(res.CurveCount == res.GetCurveCount());
  const TClipPalette& body = *res.Palette;
  ZN_FUZZ_CHECK(body.CurveEnds.back() == static_cast<int32_t>(body.Kinds.size()));
  ZN_FUZZ_CHECK(body.Xs.size() == body.Kinds.size() && body.Ys.size() == body.Kinds.size());
  std::vector<std::vector<TClipDot>> shapes;
  for (int32_t i = 0; i < res.GetCurveCount() && i < kCheckedCurves; ++i) {
    const TRef<TClipCrv> shape = res.GetCurve(i);
    ZN_FUZZ_CHECK(shape);
    TCountingSink sink;
    shape->BuildPath(sink);
    shapes.emplace_back();
    for (int32_t n = 0; n < shape->GetNodeCount(); ++n) {
      const TClipDot& d = *shape->GetNode(n);
      ZN_FUZZ_CHECK(d.X >= 0 && d.X <= 1 && d.Y >= 0 && d.Y <= 1);
      shapes.back().push_back(d);
    }
  }
  return shapes;
}

void CheckRoundTrip(const std::vector<std::vector<TClipDot>>& shapes) {
  const TRef<TVecPalRes> again = Read(EncodeVecPalFile(1, u"again", EncodeClipPaletteBody(shapes)));
  ZN_FUZZ_CHECK(again && again->GetCurveCount() == static_cast<int32_t>(shapes.size()));
  for (size_t i = 0; i < shapes.size(); ++i) {
    const TRef<TClipCrv> shape = again->GetCurve(static_cast<int32_t>(i));
    ZN_FUZZ_CHECK(shape->GetNodeCount() == static_cast<int32_t>(shapes[i].size()));
    for (size_t n = 0; n < shapes[i].size(); ++n) {
      const TClipDot& d = *shape->GetNode(static_cast<int32_t>(n));
      ZN_FUZZ_CHECK(d.X == shapes[i][n].X && d.Y == shapes[i][n].Y && d.Kind == shapes[i][n].Kind);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const TRef<TVecPalRes> res = Read(bytes)) {
    const auto shapes = CheckedShapes(*res);
    // Palettes whose every curve was checked must survive their writer.
    if (res->GetCurveCount() <= kCheckedCurves) CheckRoundTrip(shapes);
  }
  if (const TRef<TVecPalRes> res = Read(EncodeVecPalFile(2, u"body", bytes))) CheckedShapes(*res);
  return 0;
}
