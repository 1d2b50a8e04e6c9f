/*
 * Checks how the objects of a cut group are packed onto the media, from a single job's placement
 * up to whole groups spread over tiles. Nest moves and turns the curves themselves, so most tests
 * compare the bounds from ObjectBounds before and after it. Exact positions are tested only for
 * simple layouts; random ones are held to general rules such as spacing, area and media width.
 */
#include <gtest/gtest.h>

#include <limits>

#include "cut_job_fixtures.h"
#include "output/cutting/geo_job_list.h"

namespace zn {
namespace {

using test::MakeJob;

// World bounds of each object (curves sharing a Tag), by Tag.
std::vector<TRect2D> ObjectBounds(const TGeoGroupManager& Job) {
  std::vector<TRect2D> Bounds;
  for (int32_t I = 0; I < Job.Geometry->GetCount(); ++I) {
    const TGeoCurve& C = *Job.Geometry->GetCurve(I);
    // Tags may come in any order, and the gaps are filled with empty bounds, so the union with the
    // first curve gives just that curve. Tags must not be negative.
    if (C.Tag >= static_cast<int32_t>(Bounds.size())) Bounds.resize(C.Tag + 1, kEmptyCutBounds);
    Bounds[C.Tag] = RectUnion(Bounds[C.Tag], C.GetBounds());
  }
  return Bounds;
}

void ExpectRectNear(const TRect2D& A, const TRect2D& B) {
  EXPECT_NEAR(A.Left, B.Left, 1e-3);
  EXPECT_NEAR(A.Top, B.Top, 1e-3);
  EXPECT_NEAR(A.Right, B.Right, 1e-3);
  EXPECT_NEAR(A.Bottom, B.Bottom, 1e-3);
}

TEST(GeoJob, TakesTheTurnThatMatchesThePackedItem) {
  struct Case {
    int32_t W, H;
    TPackItem Item;
    uint8_t Rotated;
  };
  // The size of the packed item decides the turn: 100 by 50 placed as 50 by 100 counts as rotated,
  // while a square fits either way and stays unturned.
  for (const Case& C : {Case{100, 50, {10, 20, 110, 70}, 0}, Case{100, 50, {10, 20, 60, 120}, 1},
                        Case{50, 50, {0, 0, 50, 50}, 0}}) {
    TGeoJob Job;
    Job.Width = C.W;
    Job.Height = C.H;
    Job.TakePlacement(C.Item);
    EXPECT_EQ(Job.Rotated, C.Rotated) << C.Item.Right;
    EXPECT_EQ(Job.GetRect(), (TRect{C.Item.Left, C.Item.Top, C.Item.Right, C.Item.Bottom}));
  }
}

TEST(GeoJobList, BuildsOneJobPerObjectOfTheColour) {
  auto Geo = test::MakeJobGeometry({{{0, 0, 10, 10}, 0, 3},
                                    {{50, 0, 60, 10.6f}, 0, 1},
                                    {{20, 0, 30, 10}, 0, 3},
                                    {{0, 0, 99, 99}, 1, 2}});
  TGeoJobList List;
  List.BleedX = 10;
  List.BleedY = 4;
  List.Setup(Geo, 0, 2.5f, 3.5f, 0, 585);
  // The width loses the bleed on both sides, 585 - 2 * 10, but the length loses it once, 10000 -
  // 4.
  EXPECT_EQ(List.PackWidth, 565);
  EXPECT_EQ(List.PackLength, 9996);
  EXPECT_EQ(List.TileHeight, 10000);
  // Halves round to the even number, so 2.5 becomes 2 while 3.5 becomes 4.
  EXPECT_EQ(List.SpacingX, 2);
  EXPECT_EQ(List.SpacingY, 4);
  List.BuildJobs();
  ASSERT_EQ(List.Jobs.size(), 2u);
  // Jobs are ordered by tag, although tag 3 came first in the geometry. Tag 2 has another colour
  // and gets no job.
  EXPECT_EQ(List.Jobs[0]->Tag, 1);
  // A height of 10.6 becomes 11 whole units.
  EXPECT_EQ(List.Jobs[0]->Height, 11);
  EXPECT_EQ(List.Jobs[1]->Tag, 3);
  EXPECT_EQ(List.Jobs[1]->Curves.size(), 2u);
  // The two curves with tag 3 span 0 to 30 together, including the space between them.
  EXPECT_EQ(List.Jobs[1]->Width, 30);
  // Not placed yet.
  EXPECT_EQ(List.Jobs[1]->X, -1);
}

TEST(Nesting, SingleObjectMovesToTheOrigin) {
  auto Job = MakeJob({{{100, 100, 200, 150}}}, 1, true);
  Job->GetGroup(0)->Nest(5);
  ExpectRectNear(ObjectBounds(*Job)[0], {0, 0, 100, 50});
  EXPECT_EQ(Job->GetGroup(0)->GetTile(0)->CutRect, (TRect2D{0, 0, 100, 50}));
}

TEST(Nesting, NeighboursKeepTwiceTheSpacingPlusOne) {
  for (int32_t Spacing : {2, 5}) {
    auto Job = MakeJob({{{0, 0, 100, 50}, 0, 0}, {{300, 300, 400, 350}, 0, 1}}, 1, true);
    Job->GetGroup(0)->Nest(Spacing);
    const auto B = ObjectBounds(*Job);
    const TRect2D& Lo = B[0].Left <= B[1].Left ? B[0] : B[1];
    const TRect2D& Hi = B[0].Left <= B[1].Left ? B[1] : B[0];
    // The objects may end up side by side or one above the other. The distance is negative on an
    // axis where they overlap, so the largest value is the real gap.
    const float Gap = std::fmax(Hi.Left - Lo.Right, std::fmax(Hi.Top - Lo.Bottom, Lo.Top - Hi.Bottom));
    // Each object keeps the spacing on its own side and one unit is added: a spacing of 5 gives
    // 11.
    EXPECT_NEAR(Gap, 2 * Spacing + 1, 1e-3) << "spacing " << Spacing;
  }
}

TEST(Nesting, AnObjectLongerThanTheMediaWidthIsTurned) {
  auto Job = MakeJob({{{0, 0, 700, 100}}}, 1, true);
  Job->GetGroup(0)->Nest(5);
  ExpectRectNear(ObjectBounds(*Job)[0], {0, 0, 100, 700});
  const TAffineMatrix& M = Job->Geometry->GetCurve(0)->GetMatrix();
  // A quarter turn in either direction makes this matrix entry 1 or -1.
  EXPECT_NEAR(std::fabs(M.M12), 1, 1e-6);
}

TEST(Nesting, IsRepeatableAndResetLayoutRestoresTheObjects) {
  std::vector<test::TJobRect> Rects;
  for (int32_t I = 0; I < 9; ++I)
    Rects.push_back({{I * 70.0f, I * 13.0f, I * 70.0f + 40 + 7 * I, I * 13.0f + 90 - 5 * I}, 0, I});
  auto Job = MakeJob(Rects, 1, true);
  const auto Before = ObjectBounds(*Job);
  TGeoCutGroup& Group = *Job->GetGroup(0);
  Group.Nest(3);
  const auto First = ObjectBounds(*Job);
  Group.ResetLayout();
  const auto Reset = ObjectBounds(*Job);
  // Compared exactly: the reset has to bring back the old positions without rounding drift, or the
  // second nesting could differ from the first.
  for (size_t I = 0; I < Before.size(); ++I) EXPECT_EQ(Reset[I], Before[I]) << I;
  EXPECT_EQ(Group.Origin, (TPoint2D{0, 0}));
  Group.Nest(3);
  EXPECT_EQ(ObjectBounds(*Job), First);
}

TEST(Nesting, ObjectsOnAGridEndApartAndOnTheMedia) {
  // A fixed seed makes each run use the same layouts; the loop counter only names the round and
  // picks a spacing from 0 to 3.
  std::mt19937 Rng(11);
  for (int32_t Seed = 0; Seed < 40; ++Seed) {
    const std::vector<test::TJobRect> Rects = test::RandomGridRects(Rng, 2, 9, 25, 8, 6);
    const int32_t N = static_cast<int32_t>(Rects.size());
    auto Job = MakeJob(Rects, 1, true);
    const int32_t Spacing = Seed % 4;
    Job->GetGroup(0)->Nest(Spacing);
    const auto B = ObjectBounds(*Job);
    for (int32_t I = 0; I < N; ++I) {
      // Turning swaps width and height but keeps the area, so this holds for turned objects too.
      EXPECT_NEAR(RectWidth(B[I]) * RectHeight(B[I]), RectWidth(Rects[I].R) * RectHeight(Rects[I].R), 1e-2)
          << "seed " << Seed;
      EXPECT_GE(B[I].Left, -1e-3) << "seed " << Seed;
      EXPECT_LE(B[I].Right, 585 + 1e-3) << "seed " << Seed;
      for (int32_t J = 0; J < I; ++J) {
        // Both objects grow by the spacing, so they may not overlap unless they are closer than
        // twice that. The small reduction keeps objects at exactly that distance from failing.
        const TRect2D Common = RectIntersect(RectInflate(B[I], Spacing - 1e-3f), RectInflate(B[J], Spacing - 1e-3f));
        EXPECT_FALSE(RectIsValid(Common)) << "seed " << Seed << " objects " << I << ", " << J;
      }
    }
  }
}

TEST(Nesting, AbsurdExtentsAreLeftAlone) {
  const float Inf = std::numeric_limits<float>::infinity();
  // The first width is beyond the range of a 32-bit integer, and infinite bounds have no usable
  // size at all.
  for (const TRect2D& R : {TRect2D{0, 0, 3e9f, 10}, TRect2D{0, 0, 10, 2e6f}, TRect2D{-Inf, 0, Inf, 10}}) {
    auto Job = MakeJob({{{0, 0, 10, 10}, 0, 0}, {R, 0, 1}}, 1, true);
    Job->GetGroup(0)->Nest(5);
    EXPECT_EQ(ObjectBounds(*Job)[1], R);
    Job->GetGroup(0)->SetCopies(3);
    Job->GetGroup(0)->GetTile(0)->EnsurePacked();
    // The copies are not packed either, even when packing is asked for directly.
    EXPECT_EQ(Job->GetGroup(0)->GetTile(0)->CopiesPack, nullptr);
  }
}

TEST(Nesting, TiledPanelsBecomeTileColumns) {
  auto Manager = TGeoGroupManager::Create();
  Manager->MediaWidth = 585;
  Manager->MediaLength = 300;
  // Each panel is 500 by 200. Two of them need a length of 400, more than the 300 of the media, so
  // they cannot share a column.
  auto Geo = test::MakeJobGeometry({{{0, 0, 500, 200}, 0, 0}, {{0, 300, 500, 500}, 0, 1}});
  Manager->SetGeometry(Geo.get(), {1}, true);
  TGeoCutGroup& Group = *Manager->GetGroup(0);
  ASSERT_TRUE(Group.TileToMedia);
  Group.Nest(2);
  auto B = ObjectBounds(*Manager);
  // Either panel may be packed first, so they are sorted from left to right before the columns are
  // checked.
  std::sort(B.begin(), B.end(), [](auto& L, auto& R) { return L.Left < R.Left; });
  EXPECT_LT(B[0].Right, 575);
  EXPECT_GE(B[1].Left, 585);
  EXPECT_EQ(Group.TilesAcross, 2);
  EXPECT_EQ(Group.OutputTileCount(), 2);
}

}  // namespace
}  // namespace zn
