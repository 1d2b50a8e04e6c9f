// The welder's results on the benchmark inputs, bit for bit: the work that
// makes the welder faster must leave every point of its results where it
// was. The digests were taken from the welder as it stood when these inputs
// were first timed; a change meant to alter the results must say so here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "curves/weld/geo_welder.h"
#include "geometry/geo_curve_test_helpers.h"
#include "weld_inputs.h"

namespace zn::weld {
namespace {

using bench::Circle;
using bench::kRadius;

// The flattening of the benchmark's flat circles.
constexpr float kDigestFlatness = 0.01f;

struct TDigestCase {
  std::string Input;
  int Count;
  uint64_t Digest;
};

// The text welded in one piece (not in batches), as the benchmark's digest
// takes it, so that the core weld is what is held.
TGeoCurvePtr WeldDigestText(int glyphs) {
  const bench::TText text = bench::TextOutlines(glyphs);
  TGeoWelder welder;
  welder.WeldInBatches = false;
  return welder.WeldCurve(text.Curve.get());
}

TGeoCurvePtr WeldDigestCircles(int count, bool flat) {
  TRef<TCompoundGeo> group = TCompoundGeo::Create();
  for (const TPoint2D& c : bench::JitteredGrid(count).Centres)
    group->Add(flat ? Circle(c, kRadius)->MakePolylineCopy(nullptr, kDigestFlatness) : Circle(c, kRadius));
  TGeoWelder welder;
  return welder.WeldGroup(group.get(), 0);
}

TEST(WeldDigest, BenchmarkInputsWeldToTheirRecordedResults) {
  const TDigestCase cases[] = {
      {"glyphs", 100, 0x1a1f2397c2a2c4ceull},
      {"glyphs", 1000, 0x499d1b52b027bc9dull},
      {"glyphs", 10000, 0x69603760c58bb09dull},
      {"circles", 100, 0xb247a7c3d84cdad7ull},
      {"flat", 100, 0x21c658741f1b54c0ull},
      {"circles", 1000, 0xb05f446f5515c845ull},
  };
  for (const TDigestCase& c : cases) {
    SCOPED_TRACE(c.Input + std::to_string(c.Count));
    const TGeoCurvePtr result =
        c.Input == "glyphs" ? WeldDigestText(c.Count) : WeldDigestCircles(c.Count, c.Input == "flat");
    ASSERT_TRUE(result);
    EXPECT_EQ(bench::ResultDigest(*result), c.Digest);
  }
}

// The result curves are measured as their rings are added: every
// contour's measurements and smooth flags are those its points give.
TEST(WeldDigest, BenchmarkResultsMeasureAsTheirPointsDo) {
  const struct {
    std::string Input;
    int Count;
  } cases[] = {{"glyphs", 1000}, {"circles", 100}, {"flat", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Input + std::to_string(c.Count));
    const TGeoCurvePtr result =
        c.Input == "glyphs" ? WeldDigestText(c.Count) : WeldDigestCircles(c.Count, c.Input == "flat");
    ASSERT_TRUE(result);
    zn::test::ExpectSameCurve(*result, *zn::test::RemeasuredCopy(*result));
  }
}

}  // namespace
}  // namespace zn::weld
