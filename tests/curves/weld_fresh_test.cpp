// A list read afresh for the weld is welded as it is, without renewing its
// segments: the result must be the weld of its renewal, contour for contour
// and point for point, also where a degenerate piece, a ring of one piece or
// marks left by another step make the weld renew it after all.
#include <gtest/gtest.h>

#include "curves/weld_test_support.h"

namespace zn::weld {
namespace {

using test::AddRing;
using test::Box;
using test::DescribeContours;

// The rings as the welder's front end reads them from a curve: pieces
// rebuilt in the work square with tolerance 1, each ring a contour, no marks.
std::unique_ptr<TCurveList> FreshWeldList(const std::vector<std::string>& rings) {
  auto list = std::make_unique<TCurveList>();
  for (const std::string& ring : rings) AddRing(*list, ring);
  list->BuildContours();
  list->MapToBox({0, 0, kWorkSquare, kWorkSquare});
  return list;
}

std::string FreshWeldOutline(std::unique_ptr<TCurveList> list, bool fresh) {
  TCurveWelder welder;
  welder.Cleanup = true;
  const auto result = fresh ? welder.WeldFresh(std::move(list)) : welder.WeldInPlace(std::move(list));
  return result ? DescribeContours(*result) : "none";
}

TEST(WeldFreshList, WeldsAsItsRenewalWelds) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Rings;
    bool Marked;
  };
  const std::string crossing = Box(5000, 5000, 15000, 15000);
  const TCase cases[] = {
      {"crossing boxes", {Box(0, 0, 10000, 10000), crossing}, false},
      {"a curved ring across a box", {"M 0 0 Q 8000 -6000 16000 0 L 16000 9000 L 0 9000", crossing}, false},
      {"a piece under a work unit", {"M 0 0 L 10000 0 L 10000 0.4 L 10000 10000 L 0 10000", crossing}, false},
      {"a ring of a single piece", {"M 6000 6000 Q 9000 20000 6000 6000", crossing}, false},
      {"pieces marked by another step", {Box(0, 0, 10000, 10000), crossing}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto fresh = FreshWeldList(c.Rings);
    if (c.Marked)
      for (auto& s : fresh->Segments) s->StartJunction = s->EndJunction = 0;
    EXPECT_EQ(FreshWeldOutline(std::move(fresh), true), FreshWeldOutline(FreshWeldList(c.Rings), false));
  }
}

}  // namespace
}  // namespace zn::weld
