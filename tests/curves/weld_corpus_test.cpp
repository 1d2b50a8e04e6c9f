// The geometric corpus of tests/data/weld_corpus.txt: every case is welded,
// untangled or normalised by the engine and its junctions, contours and
// areas checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "curves/weld/curve_welder.h"
#include "curves/weld/geo_welder.h"
#include "curves/weld_test_support.h"
#include "geometry/geo_curve_test_helpers.h"
#include "support/test_data_dir.h"

namespace zn::weld {
namespace {

// One case as read from the corpus. An expectation left empty was not stated by the case, and its
// check is skipped.
struct TCorpusCase {
  int32_t Number = 0;
  std::string Name;
  std::string Op;
  std::vector<std::string> Rings;
  std::optional<int32_t> Junctions, Loops, Contours;
  std::optional<double> Area;
  double AreaTol = 1e-6;
};

// Lines fill the current case until "end" stores it; "case" starts again from defaults, so nothing
// carries over from the case before.
std::vector<TCorpusCase> ReadCorpus(const std::string& fileName) {
  std::ifstream in(fileName);
  EXPECT_TRUE(in) << fileName;
  std::vector<TCorpusCase> cases;
  TCorpusCase current;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    // A blank line fails the extraction first, so key[0] is read only from a key that has a
    // character.
    if (!(words >> key) || key[0] == '#') continue;
    std::string rest;
    // The whole remainder is the value, which lets names and ring paths contain spaces.
    std::getline(words >> std::ws, rest);
    if (key == "case") {
      current = {};
      current.Number = static_cast<int32_t>(cases.size()) + 1;
      current.Name = rest;
    } else if (key == "op") {
      current.Op = rest;
    } else if (key == "ring") {
      current.Rings.push_back(rest);
    } else if (key == "junctions") {
      current.Junctions = std::stoi(rest);
    } else if (key == "loops") {
      current.Loops = std::stoi(rest);
    } else if (key == "contours") {
      current.Contours = std::stoi(rest);
    } else if (key == "area") {
      std::istringstream values(rest);
      double area;
      values >> area;
      current.Area = area;
      // The tolerance is optional. With a single number the stream is already at its end, so this
      // read fails without touching AreaTol and the default stays.
      values >> current.AreaTol;
    } else if (key == "end") {
      cases.push_back(current);
    } else {
      ADD_FAILURE() << "unknown corpus line: " << line;
    }
  }
  return cases;
}

TEST(WeldCorpus, EveryCaseGivesItsJunctionsContoursAndArea) {
  const std::vector<TCorpusCase> cases = ReadCorpus(zn::test::TestDataDir() + "/weld_corpus.txt");
  ASSERT_FALSE(cases.empty());
  for (const TCorpusCase& c : cases) {
    SCOPED_TRACE("case " + std::to_string(c.Number) + ": " + c.Name);
    std::unique_ptr<TCurveList> result;
    // Offset cases leave this empty, so a junction count stated for one would fail the comparison
    // below.
    std::optional<int32_t> junctions;
    // An exception fails only its own case; the loop goes on with the next.
    try {
      if (c.Op == "untangle") {
        ASSERT_EQ(c.Rings.size(), 1u);
        // Builds the ring anew on each call, so counting junctions does not depend on what
        // untangling did to its list.
        auto ring = [&] {
          auto list = std::make_unique<TCurveList>();
          test::AddRing(*list, c.Rings.front());
          return list;
        };
        result = test::Untangle(ring());
        junctions = test::SelfJunctions(ring());
      } else if (c.Op == "normalize" || c.Op == "normalize-keep") {
        TCurveWelder welder;
        welder.Cleanup = c.Op == "normalize";
        result = welder.Normalize(test::MakeList(c.Rings).get());
        // Junctions are counted on the source rings, not on the normalised result.
        junctions = test::SelfJunctions(test::MakeList(c.Rings)->Copy());
      } else if (c.Op.starts_with("offset")) {
        // The text after the six letters of "offset" holds distance and style: "offset 20 1" gives
        // 20 and 1.
        std::istringstream args(c.Op.substr(6));
        float distance = 0;
        // Read as an int because extraction into a uint8_t would take the character "1" as 49.
        int style = 0;
        ASSERT_TRUE(args >> distance >> style) << c.Op;
        TCurveWelder welder;
        welder.JoinStyle = static_cast<uint8_t>(style);
        auto source = test::MakeList(c.Rings);
        // Only the first contour is offset. The last argument follows the distance whatever its
        // sign: 20 or -20 gives 0.05.
        result = welder.OffsetContour(source->Contours.front().get(), false, distance, std::fabs(distance) / 400);
      } else {
        ASSERT_TRUE(c.Op == "weld" || c.Op == "weld-keep") << c.Op;
        result = test::Weld(*test::MakeList(c.Rings), c.Op == "weld");
        junctions = test::JunctionCount(test::ContourJunctions(c.Rings));
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsLinked());
    EXPECT_TRUE(result->CheckEnds());
    if (c.Junctions) {
      EXPECT_EQ(junctions, *c.Junctions);
    }
    // Contours without segments may remain in the list and are not counted as loops.
    const auto traced = std::count_if(result->Contours.begin(), result->Contours.end(),
                                      [](const auto& contour) { return contour->GetSegmentCount() > 0; });
    if (c.Loops) {
      EXPECT_EQ(traced, *c.Loops);
    }
    if (c.Contours) {
      EXPECT_EQ(test::OutlineCount(*result), *c.Contours);
    }
    if (c.Area) {
      // The tolerance is relative but never scales below an area of 1: at 1e-6, an area of 200
      // allows 0.0002 and an area of 0 still allows 0.000001.
      EXPECT_NEAR(test::OutlineArea(*result), *c.Area, c.AreaTol * std::max(std::fabs(*c.Area), 1.0));
    }
    // The curve made of the result measures its rings as they are added.
    if (const TGeoCurvePtr curve = TGeoWelder().ListToCurve(result.get(), 0))
      zn::test::ExpectSameCurve(*curve, *zn::test::RemeasuredCopy(*curve));
  }
}

}  // namespace
}  // namespace zn::weld
