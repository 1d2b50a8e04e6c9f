// The build bracket: merging, the commit's clean-up of redundant nodes, and
// curves taken from geometric curves and other editable curves.
#include <gtest/gtest.h>

#include "curve_test_support.h"
#include "curves/base_curve.h"
#include "foundation/assertion.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/matrix_obj.h"
#include "support/curve_points.h"

namespace zn {
namespace {

using test::ExpectPtNear;
using test::PointsOf;

std::unique_ptr<TBaseCurve> Built(std::initializer_list<TPoint2D> pts, bool closed) {
  auto c = std::make_unique<TBaseCurve>();
  c->BeginUpdate(1e-6f);
  for (const TPoint2D& p : pts) c->AddPoint(p);
  c->EndContour(closed);
  c->EndUpdate();
  return c;
}

TEST(CurveBuild, CommitDropsNodesWithinOneDegreeOfTheirNeighboursLine) {
  struct {
    TPoint2D Middle;
    std::vector<TPoint2D> Expected;  // a closed ring starts at the last built node
  } const cases[] = {
      {{5, 0}, {{10, 10}, {0, 0}, {10, 0}}},
      {{5, 0.2f}, {{10, 10}, {0, 0}, {5, 0.2f}, {10, 0}}},  // a turn of 4.6 degrees stays
  };
  for (const auto& c : cases) {
    auto curve = Built({{0, 0}, c.Middle, {10, 0}, {10, 10}}, true);
    EXPECT_EQ(PointsOf(*curve), c.Expected) << c.Middle.Y;
    EXPECT_EQ(curve->GetNodes()[0].Flags, kNodeContourStart | kNodeClosed);
    ASSERT_EQ(curve->GetContourCount(), 1);
    EXPECT_FALSE(curve->GetContour(0)->IsOpen);
  }
}

TEST(CurveBuild, OpenContourKeepsItsEndsAndLosesItsStraightMiddles) {
  auto curve = Built({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}}, false);
  EXPECT_EQ(PointsOf(*curve), (std::vector<TPoint2D>{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(curve->GetNodes()[0].Flags, kNodeContourStart);
  EXPECT_TRUE(curve->GetContour(0)->IsOpen);
}

TEST(CurveBuild, RemovedNodeRefitsTheSliderOfItsNeighbour) {
  // The arc of the control point starts at (5, 0) over the node that goes;
  // after the clean-up it must still start there.
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1e-6f);
  curve->AddPoint({0, 0});
  curve->AddPoint({5, 0});
  curve->AddPoint({10, 0}, 1);
  curve->AddPoint({10, 10});
  curve->EndUpdate();
  ASSERT_EQ(curve->GetControlPtCount(), 3);
  EXPECT_FLOAT_EQ(curve->GetNodes()[1].Slider1, 0.5f);
  TPoint2D start, end, control;
  float w;
  ASSERT_TRUE(curve->GetContour(0)->GetNodeHandles(1, start, w, end, control));
  ExpectPtNear(start, {5, 0});
  ExpectPtNear(end, {10, 10});
}

TEST(CurveBuild, PointsWithinTheMergeDistanceGiveOneNodePerContour) {
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1);
  curve->AddPoint({0, 0});
  curve->AddPoint({0.5f, 0});
  curve->AddPoint({0.2f, 0.3f});
  curve->EndContour(false);
  curve->AddPoint({5, 5});
  curve->AddPoint({5.5f, 5});
  curve->EndUpdate();
  EXPECT_EQ(PointsOf(*curve), (std::vector<TPoint2D>{{0, 0}, {5, 5}}));
  // Each lone record is a contour of its own.
  ASSERT_EQ(curve->GetContourCount(), 2);
  EXPECT_EQ(curve->GetContour(0)->Last, 0);
  EXPECT_EQ(curve->GetContour(1)->First, 1);

  auto single = Built({{3, 3}}, false);
  EXPECT_EQ(single->GetControlPtCount(), 1);
  EXPECT_EQ(single->GetContourCount(), 0);
}

TEST(CurveBuild, TrailingLoneRecordIsNotJoinedToTheContourBeforeIt) {
  using namespace test;
  auto curve = CurveOf(Concat({Square(0, 0, 10), {Start(Sharp(50, 50), false)}}));
  ASSERT_EQ(curve->GetContourCount(), 2);
  EXPECT_EQ(curve->GetContour(0)->Last, 3);
  EXPECT_EQ(curve->GetContour(1)->First, 4);
  EXPECT_EQ(curve->GetContour(1)->Last, 4);
  // The square keeps its own four pieces: its last node still closes to its
  // first, not to the lone point.
  EXPECT_EQ(curve->GetContour(0)->GetSplineList(false).size(), 4u);
  test::ExpectPtNear(curve->GetContour(0)->GetStraightSpline(3, false)->EndPt, {0, 0});
}

TEST(CurveBuild, ConicsAndControlPointsGetTheirSliders) {
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1e-6f);
  curve->AddConic({0, 0}, {10, 0}, 0.5f, {10, 10});
  curve->AddConic({10, 10}, {0, 10}, 0, {0, 20});  // weight 0: no control point
  curve->EndUpdate();
  const TControlPtArray& r = curve->GetNodes();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[1], (TControlPt{10, 0, 0.5f, 1, 1, 0}));
  EXPECT_EQ(r[2], (TControlPt{10, 10, 0, 0, 0, 0}));
  EXPECT_EQ(r[3].Pt(), (TPoint2D{0, 20}));
}

TEST(CurveBuild, MisuseFailsItsAssertions) {
  TBaseCurve curve;
  EXPECT_THROW(curve.AddPoint({0, 0}), EAssertionFailed);
  curve.BeginUpdate(0);
  try {
    curve.AddPoint({0, 0}, 0.5f);
    FAIL() << "a control point began a contour";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Cant have floating curve cp for first");
  }
  curve.EndUpdate();
  curve.EndUpdate();  // nothing at depth 0
  EXPECT_FALSE(curve.IsUpdating());
}

TEST(CurveBuild, ClosedGeoContourKeepsItsStartNode) {
  auto geo = TGeoCurve::Create();
  geo->Closed = false;  // only the rectangle's own flag closes it
  geo->BeginUpdate(0.0001f);
  geo->AddRect({0, 0, 10, 20});
  geo->AddConic({30, 0}, {40, 0}, {40, 10}, 0.5f);
  geo->EndContour(false);
  geo->EndUpdate();
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1e-6f);
  curve->AddGeoCurve(*geo, false);
  curve->EndUpdate();
  EXPECT_EQ(PointsOf(*curve), (std::vector<TPoint2D>{{0, 0}, {10, 0}, {10, 20}, {0, 20}, {30, 0}, {40, 0}, {40, 10}}));
  ASSERT_EQ(curve->GetContourCount(), 2);
  EXPECT_FALSE(curve->GetContour(0)->IsOpen);
  EXPECT_TRUE(curve->GetContour(1)->IsOpen);
  EXPECT_NEAR(curve->GetNodes()[5].Weight, 0.5f, 1e-4f);  // weights pass through the stored code
}

TEST(CurveBuild, AppendedClosedContourStartsWithTheSourcesLastNode) {
  auto source = test::CurveOf(test::Square(0, 0, 10));
  source->SetNodeFlags(kNodeSelected, true);
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1e-6f);
  curve->AppendCurve(*source, nullptr);
  curve->EndUpdate();
  EXPECT_EQ(PointsOf(*curve), (std::vector<TPoint2D>{{0, 10}, {0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(curve->GetNodes()[0].Flags, kNodeContourStart | kNodeClosed | kNodeSelected);
  EXPECT_EQ(curve->GetNodes()[1].Flags, kNodeSelected);
}

TEST(CurveBuild, AppendMappedMovesInWorldSpace) {
  const TAffineMatrix scale{0, 0, 2, 0, 0, 2};
  auto source = test::CurveOf({test::Start(test::Sharp(1, 1), false), test::Sharp(3, 1)});
  auto curve = std::make_unique<TBaseCurve>(&scale);
  const TRef<IMatrix> shift = AffineToIMatrix({10, 0, 1, 0, 0, 1});
  curve->BeginUpdate(1e-6f);
  curve->AppendContour(*source->GetContour(0), shift.get());
  curve->AppendContourMapped(*source->GetContour(0), shift.get());
  curve->EndUpdate();
  // Plain: the points shifted as they are; mapped: shifted by 10 world
  // units, which are 5 local ones.
  EXPECT_EQ(PointsOf(*curve), (std::vector<TPoint2D>{{11, 1}, {13, 1}, {6, 1}, {8, 1}}));
  EXPECT_EQ(curve->GetContourCount(), 2);
}

}  // namespace
}  // namespace zn
