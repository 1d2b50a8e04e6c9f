/*
 * Checks how the group manager splits a job's colours into groups and each group into media-sized
 * tiles. Geometry goes into the manager, which lays out overlapping cells. Every cell then gets a
 * cut rectangle, a rotation and a matrix onto the media, from which contours, packed copies and
 * spool files are made. Changed settings take effect only after the matching rebuild, refresh or
 * update call, so the tests make those calls explicitly. The rest covers deleting, merging,
 * validating and cloning, where indexes and back pointers must stay consistent.
 */
#include <gtest/gtest.h>

#include <random>

#include "cut_job_fixtures.h"

namespace zn {
namespace {

using test::MakeJob;

std::vector<TRect2D> Cells(const TGeoCutGroup& Group) {
  std::vector<TRect2D> Result;
  for (const auto& Tile : Group.Tiles) Result.push_back(Tile->CellRect);
  return Result;
}

TEST(CutGroup, TilesAWideGroupAcrossTheMediaWithOverlap) {
  auto Job = MakeJob({{{0, 0, 1200, 300}}}, 1);
  const TGeoCutGroup& Group = *Job->GetGroup(0);
  EXPECT_EQ(Group.TilesAcross, 3);
  EXPECT_EQ(Group.TilesDown, 1);
  // Cells are 585 wide and overlap by 10, so they start 575 apart. Two would end at 1160, short of
  // 1200, so a third is needed and the row ends at 1735.
  EXPECT_EQ(Cells(Group), (std::vector<TRect2D>{{0, 0, 585, 2000}, {575, 0, 1160, 2000}, {1150, 0, 1735, 2000}}));
  std::vector<int32_t> Neighbours;
  for (const auto& Tile : Group.Tiles) Neighbours.push_back(Tile->Neighbours);
  // Bit 1 marks a neighbour on the left and bit 4 one on the right, so the middle tile has 5.
  EXPECT_EQ(Neighbours, (std::vector<int32_t>{4, 5, 1}));
  EXPECT_EQ(Group.OutputTileCount(), 3);
  EXPECT_FLOAT_EQ(Group.LayoutWidth, 10 + 3 * 575);
}

TEST(CutGroup, ColumnCountAtTheMediaWidthAndTheBleedLimit) {
  struct Case {
    float Width, BleedX;
    int32_t Across;
    float Step;
  };
  // A width equal to the media already needs a second column, while 584.9 fits in one. The overlap
  // is held between zero and half the media: 400 becomes 292.5, so the step is 585 - 292.5 =
  // 292.5, and -50 counts as 0.
  for (const Case& C : {Case{585, 10, 2, 575}, Case{584.9f, 10, 1, 575}, Case{100, 10, 1, 575},
                        Case{1200, 400, 4, 292.5f}, Case{1200, -50, 3, 585}}) {
    auto Manager = TGeoGroupManager::Create();
    Manager->MediaWidth = 585;
    // Media size and overlap have to be in place before the geometry is set, because that call
    // with true lays out the tiles.
    Manager->Bleed = {C.BleedX, 0};
    auto Geo = test::MakeJobGeometry({{{0, 0, C.Width, 100}}});
    Manager->SetGeometry(Geo.get(), {1}, true);
    const TGeoCutGroup& Group = *Manager->GetGroup(0);
    EXPECT_EQ(Group.TilesAcross, C.Across) << C.Width << " bleed " << C.BleedX;
    // With a single column there is no second cell to measure, so the step listed for those rows
    // is not compared.
    if (Group.TileCount() > 1) {
      EXPECT_FLOAT_EQ(Group.GetTile(1)->CellRect.Left, C.Step);
    }
  }
}

TEST(CutGroup, TilesCoverTheArtworkWithTheOverlapAndNoGaps) {
  // The fixed seed gives the same generator sequence on every run, so a failing case can be
  // repeated by its number.
  std::mt19937 Rng(7);
  for (int32_t Seed = 0; Seed < 300; ++Seed) {
    const bool Grid = Seed % 2 == 0;
    auto Draw = [&](float Max) {
      // Even rounds use multiples of a sixth of the maximum, which makes artwork edges fall
      // exactly on cell edges. Odd rounds draw arbitrary sizes.
      return Grid ? static_cast<float>(std::uniform_int_distribution<int32_t>(1, 6)(Rng)) * Max / 6
                  : std::uniform_real_distribution<float>(1, Max)(Rng);
    };
    const TRect2D Art{0, 0, Draw(3000), Draw(6000)};
    auto Manager = TGeoGroupManager::Create();
    Manager->MediaWidth = Grid ? 500 : 50 + Draw(850);
    Manager->MediaLength = Grid ? 1000 : 50 + Draw(2450);
    Manager->Bleed = {Grid ? 100.0f : Draw(300), Grid ? 50.0f : Draw(300)};
    auto Geo = test::MakeJobGeometry({{Art}});
    Manager->SetGeometry(Geo.get(), {1}, true);
    const TGeoCutGroup& G = *Manager->GetGroup(0);
    ASSERT_GT(G.TileCount(), 0) << "seed " << Seed;
    // The overlap that takes effect is at most half the media, so the expected value is limited in
    // the same way before comparing.
    const float Bx = std::fmin(Manager->Bleed.X, Manager->MediaWidth / 2);
    const float By = std::fmin(Manager->Bleed.Y, Manager->MediaLength / 2);
    for (int32_t I = 0; I < G.TilesDown; ++I)
      for (int32_t J = 0; J < G.TilesAcross; ++J) {
        // Tiles are stored row by row, so the left neighbour is one index back and the one in the
        // row before is TilesAcross back.
        const TRect2D& Cell = G.GetTile(I * G.TilesAcross + J)->CellRect;
        if (J > 0) {
          EXPECT_NEAR(G.GetTile(I * G.TilesAcross + J - 1)->CellRect.Right - Cell.Left, Bx, 1e-3) << "seed " << Seed;
        }
        if (I > 0) {
          EXPECT_NEAR(G.GetTile((I - 1) * G.TilesAcross + J)->CellRect.Bottom - Cell.Top, By, 1e-3) << "seed " << Seed;
        }
      }
    const TRect2D& First = G.GetTile(0)->CellRect;
    const TRect2D& Last = G.GetTile(G.TileCount() - 1)->CellRect;
    EXPECT_EQ(First.Left, 0);
    EXPECT_EQ(First.Top, 0);
    EXPECT_GE(Last.Right, RectWidth(Art)) << "seed " << Seed;
    EXPECT_GE(Last.Bottom, RectHeight(Art)) << "seed " << Seed;
    EXPECT_EQ(G.OutputTileCount(), G.TileCount()) << "seed " << Seed;
  }
}

TEST(CutGroup, AbsurdBoundsAreRefusedNotLoopedOver) {
  // A width of 3e7 would need some 52,000 columns at a step of 575, and the width of the last
  // rectangle, 6e38, overflows a float to infinity. Such groups stay without tiles, and a spool
  // file request for their first tile gives null.
  for (const TRect2D& R : {TRect2D{0, 0, 1e9f, 1e9f}, TRect2D{0, 0, 3e7f, 10}, TRect2D{-3e38f, 0, 3e38f, 10}}) {
    auto Job = MakeJob({{R}}, 1);
    const TGeoCutGroup& Group = *Job->GetGroup(0);
    EXPECT_EQ(Group.TileCount(), 0) << R.Right;
    EXPECT_EQ(Group.OutputTileCount(), 0);
    EXPECT_EQ(Job->MakeTileCutfile(Group.GetTile(0)), nullptr);
  }
}

TEST(CutTile, TurnsAutomaticallyOnlyWhereItSavesMedia) {
  struct Case {
    float W, H;
    bool Turned;
  };
  // Turning 700 x 100 makes it fit the 585 media, and turning 100 x 400 cuts the length used from
  // 400 to 100. 400 x 100 already lies the short way along the media, and 100 x 700 would be too
  // wide once turned.
  for (const Case& C : {Case{400, 100, false}, Case{700, 100, true}, Case{100, 400, true}, Case{100, 700, false}}) {
    auto Job = MakeJob({{{50, 50, 50 + C.W, 50 + C.H}}}, 1, true);
    const TGeoCutTile& Tile = *Job->GetGroup(0)->GetTile(0);
    EXPECT_EQ(Tile.Rotation & 1, C.Turned ? 1 : 0) << C.W << "x" << C.H;
    const float W = C.Turned ? C.H : C.W;
    const float H = C.Turned ? C.W : C.H;
    EXPECT_EQ(Tile.TileRect, (TRect2D{0, 0, W, H})) << C.W << "x" << C.H;
    // The tile matrix takes the cut rectangle exactly onto the tile.
    const TPoint2D A = AffineTransformPt(Tile.TileMatrix, {Tile.CutRect.Left, Tile.CutRect.Top});
    const TPoint2D B = AffineTransformPt(Tile.TileMatrix, {Tile.CutRect.Right, Tile.CutRect.Bottom});
    // A turn exchanges the corners, so the mapped rectangle is normalised before the comparison.
    EXPECT_EQ(RectNormalize({A.X, A.Y, B.X, B.Y}), Tile.TileRect);
  }
}

TEST(CutTile, AnEmptyCellHasNoNumberAndNoSpoolFile) {
  // The shapes lie in the first and third cells, and the middle one, from 575 to 1160, stays
  // empty. Numbers count only the filled tiles, so they run 0, -1, 1 and differ from the tile
  // index.
  auto Job = MakeJob({{{0, 0, 100, 100}}, {{1500, 0, 1600, 100}}}, 1);
  const TGeoCutGroup& Group = *Job->GetGroup(0);
  ASSERT_EQ(Group.TileCount(), 3);
  EXPECT_EQ(Group.GetTile(0)->Number, 0);
  EXPECT_EQ(Group.GetTile(1)->Number, -1);
  EXPECT_EQ(Group.GetTile(2)->Number, 1);
  EXPECT_EQ(Job->MakeTileCutfile(Group.GetTile(1)), nullptr);
  EXPECT_EQ(Job->MakeTileCutfile(nullptr), nullptr);
  EXPECT_NE(Job->MakeTileCutfile(Group.GetTile(2)), nullptr);
}

TEST(CutTile, TrimFlagsWidenTheCutRectangleToTheCell) {
  auto Job = MakeJob({{{100, 100, 300, 200}}}, 1);
  TGeoCutTile& Tile = *Job->GetGroup(0)->GetTile(0);
  EXPECT_EQ(Tile.CutRect, (TRect2D{0, 0, 200, 100}));
  Tile.TrimLeft = Tile.TrimRight = Tile.TrimTop = Tile.TrimBase = 1;
  // The flags alone change nothing until the rectangle is computed again.
  Tile.UpdateCutRect();
  EXPECT_EQ(Tile.CutRect, Tile.CellRect);
  Tile.TrimLeft = Tile.TrimTop = 0;
  Tile.UpdateCutRect();
  // With only right and base left on, the right edge stays at the cell's 585 while Bottom returns
  // from 2000 to the artwork's 100. So TrimTop governs the rectangle's Bottom, the larger Y value.
  EXPECT_EQ(Tile.CutRect, (TRect2D{0, 0, 585, 100}));
}

TEST(CutTile, SpoolFileCarriesTheTileAndColour) {
  auto Job = MakeJob({{{10, 20, 110, 70}}}, 1, true);
  Job->Colors = {0xABCD};
  TGeoCutGroup& Group = *Job->GetGroup(0);
  Group.SetCopies(2);
  auto File = Job->MakeTileCutfile(Group.GetTile(0));
  ASSERT_NE(File, nullptr);
  const TCutfileHeader& H = File->Header;
  EXPECT_EQ(H.FillRef, 0xABCD);
  EXPECT_EQ(H.JobID, 0);
  // Copies travel as a number in the header; the file still holds the outline just once.
  EXPECT_EQ(H.Copies, 2);
  EXPECT_EQ(H.Color, 0xFF000000u);
  // A colour without a name is written as a dollar sign and its reference in eight hex digits.
  EXPECT_EQ(CutfileNameText(H.ColorName), u"$0000ABCD");
  EXPECT_EQ(CutfileNameText(H.SourceName), u"Untitled");
  EXPECT_EQ(H.TileRect, Group.GetTile(0)->TileRect);
  // The artwork sat at (10, 20) on the page, but the path in the file starts at zero.
  EXPECT_EQ(H.PathBounds, (TRect2D{0, 0, 100, 50}));
  ASSERT_EQ(File->Contours().size(), 1u);
  EXPECT_EQ(File->Contours()[0]->SegCount(), 4);
}

TEST(CutTile, CutContoursAreClippedToTheirTileOnTheMedia) {
  auto Job = MakeJob({{{0, 0, 1200, 300}, 0, 4}}, 1);
  TGeoCutGroup& Group = *Job->GetGroup(0);
  for (const auto& Tile : Group.Tiles) {
    // True asks for contours clipped to the tile, which may break the outline into several pieces.
    // False returns the one whole outline for every tile, even the parts that lie outside it.
    const TCutSegContourList Contours = Tile->GetCutContours(true);
    ASSERT_FALSE(Contours.empty()) << Tile->Index;
    for (const auto& C : Contours) {
      EXPECT_EQ(C->ObjectIndex, 4);
      // The negative margin allows for rounding where a clipped line ends exactly on the tile
      // edge.
      EXPECT_TRUE(RectWithin(C->GetBounds(), Tile->TileRect, -1e-3f)) << Tile->Index;
    }
    EXPECT_EQ(Tile->GetCutContours(false).size(), 1u);
  }
  // The middle tile holds only the top and bottom edges.
  EXPECT_EQ(Group.GetTile(1)->GetCutContours(true).size(), 2u);
  EXPECT_EQ(Group.GetTile(1)->TileRect, (TRect2D{0, 0, 585, 300}));
}

TEST(CutTile, TurnedTileMapsTheGeometryOntoTheMedia) {
  auto Job = MakeJob({{{0, 0, 100, 400}, 0, 1}}, 1, true);
  TGeoCutGroup& Group = *Job->GetGroup(0);
  Group.AutoWeed = 1;
  // The second layout makes room for the weed border the first one set.
  for (int32_t Pass = 0; Pass < 2; ++Pass) {
    Job->RebuildColor(0);
    Job->Refresh();
  }
  const TGeoCutTile& Tile = *Group.GetTile(0);
  ASSERT_EQ(Tile.Rotation & 1, 1);
  const TCutSegContourList Contours = Tile.GetCutContours(false);
  // The object, the weed box and its line above and below the object.
  ASSERT_EQ(Contours.size(), 4u);
  // Weed contours follow the object and are told apart by the object index -1. The border is
  // closed, and the last line is open.
  EXPECT_EQ(Contours[1]->ObjectIndex, -1);
  EXPECT_EQ(Contours[1]->ContourNumber, 1);
  EXPECT_EQ(Contours[1]->Closed, 1);
  EXPECT_EQ(Contours[3]->ContourNumber, 3);
  EXPECT_EQ(Contours[3]->Closed, 0);
  // The 100 x 400 object lies turned on the media, so its bounds come out as 400 x 100.
  const TRect2D Object = Contours[0]->GetBounds();
  EXPECT_NEAR(RectWidth(Object), 400, 1e-3);
  EXPECT_NEAR(RectHeight(Object), 100, 1e-3);
  EXPECT_TRUE(RectWithin(Contours[1]->GetBounds(), Tile.TileRect, -1e-3f));
}

TEST(CutTile, CopiesArePackedOnTheMedia) {
  auto Job = MakeJob({{{0, 0, 200, 100}}}, 1, true);
  TGeoCutGroup& Group = *Job->GetGroup(0);
  TGeoCutTile& Tile = *Group.GetTile(0);
  // A single copy needs no packing, so the bounds are those of the tile itself.
  EXPECT_EQ(Tile.GetCopiesBounds(), Tile.TileRect);
  Group.SetCopies(4);
  Tile.EnsurePacked();
  ASSERT_NE(Tile.CopiesPack, nullptr);
  EXPECT_EQ(Tile.CopiesPack->Count(), 4);
  const TRect2D B = Tile.GetCopiesBounds();
  EXPECT_LE(B.Right, 585);
  // Four copies of 200 x 100 need an area of at least 80000. A smaller result would mean that
  // copies overlap.
  EXPECT_GE(RectWidth(B) * RectHeight(B), 4 * 200 * 100);
}

TEST(CutTile, CopiesOnNarrowMediaStillPack) {
  // Media without width leaves the single tile without a cell, so nothing
  // to pack.
  for (const auto& [Media, Packed] : {std::pair{0.3f, true}, std::pair{0.0f, false}, std::pair{50.0f, true}}) {
    auto Job = MakeJob({{{0, 0, 200, 100}}}, 1, true, Media);
    TGeoCutGroup& Group = *Job->GetGroup(0);
    Group.SetCopies(3);
    Group.GetTile(0)->EnsurePacked();
    ASSERT_EQ(Group.GetTile(0)->CopiesPack != nullptr, Packed) << Media;
    if (Packed) {
      EXPECT_EQ(Group.GetTile(0)->CopiesPack->Count(), 3);
    }
  }
}

TEST(GroupManager, DeletingAColourRenumbersGroupsAndCurves) {
  auto Job = MakeJob({{{0, 0, 10, 10}, 0, 0}, {{20, 0, 30, 10}, 1, 1}, {{40, 0, 50, 10}, 2, 2}}, 3);
  Job->GetGroup(1)->Selected = 1;
  Job->DeleteSelectedColors();
  // Removing colour 1 moves colour 2 down to 1, and its curve's Color has to follow so that the
  // group still finds its curve. The curve's Tag stays 2.
  ASSERT_EQ(Job->GroupCount(), 2);
  EXPECT_EQ(Job->Colors, (std::vector<int32_t>{0x100, 0x102}));
  EXPECT_EQ(Job->GroupsChanged, 1);
  ASSERT_EQ(Job->Geometry->GetCount(), 2);
  EXPECT_EQ(Job->Geometry->GetCurve(0)->Color, 0u);
  EXPECT_EQ(Job->Geometry->GetCurve(1)->Color, 1u);
  EXPECT_EQ(Job->Geometry->GetCurve(1)->Tag, 2);
  EXPECT_EQ(Job->GetGroup(1)->ColorIndex, 1);
  EXPECT_EQ(Job->GetGroup(1)->GetCurves().size(), 1u);
}

TEST(GroupManager, MergingColoursKeepsOneGroupForThem) {
  auto Job = MakeJob({{{0, 0, 10, 10}, 0, 0}, {{20, 0, 30, 10}, 1, 1}, {{40, 0, 50, 10}, 2, 2}}, 3);
  Job->GetGroup(0)->Selected = 1;
  Job->GetGroup(2)->Selected = 1;
  Job->MergeSelectedColors();
  ASSERT_EQ(Job->GroupCount(), 2);
  // Groups 0 and 2 join under the first one's reference, and the curve colours change from 0, 1, 2
  // to 0, 1, 0. The merged group reaches from 0 to 50, hence its new width.
  EXPECT_EQ(Job->Colors, (std::vector<int32_t>{0x100, 0x101}));
  std::vector<uint32_t> Colors;
  for (int32_t I = 0; I < Job->Geometry->GetCount(); ++I) Colors.push_back(Job->Geometry->GetCurve(I)->Color);
  EXPECT_EQ(Colors, (std::vector<uint32_t>{0, 1, 0}));
  EXPECT_EQ(Job->GetGroup(0)->GetCurves().size(), 2u);
  EXPECT_EQ(Job->GetGroup(0)->JobWidth, 50);

  auto Unselected = MakeJob({{{0, 0, 10, 10}}}, 1);
  // With no colour selected the merge must leave the job as it was.
  Unselected->MergeSelectedColors();
  EXPECT_EQ(Unselected->GroupCount(), 1);
}

TEST(GroupManager, ValidateSelectionCorrectsOutOfRangeIndexes) {
  struct Case {
    int32_t Color, Tile, WantColor, WantTile;
    uint8_t Valid;
  };
  auto Job = MakeJob({{{0, 0, 10, 10}, 0, 0}, {{0, 0, 1200, 10}, 1, 1}}, 2);
  // Colour 5 is brought back to the last group with tile 0, while colour -1 also sets the tile to
  // -1. Tile 2 exists only in the wide second group. The valid flag is 1 only for the pair that
  // needed no correction.
  for (const Case& C : {Case{5, 2, 1, 0, 0}, Case{1, 2, 1, 2, 1}, Case{1, 3, 1, 0, 0}, Case{-1, 2, -1, -1, 0},
                        Case{0, 1, 0, 0, 0}}) {
    Job->ColorIndex = C.Color;
    Job->TileIndex = C.Tile;
    Job->ValidateSelection();
    EXPECT_EQ(Job->ColorIndex, C.WantColor) << C.Color << "/" << C.Tile;
    EXPECT_EQ(Job->TileIndex, C.WantTile) << C.Color << "/" << C.Tile;
    EXPECT_EQ(Job->SelectionValid, C.Valid) << C.Color << "/" << C.Tile;
  }
}

TEST(GroupManager, RefreshRebuildsOnlyInvalidatedGroups) {
  auto Job = MakeJob({{{0, 0, 10, 10}, 0, 0}, {{0, 0, 20, 10}, 1, 1}}, 2);
  Job->Refresh();
  Job->ClearChangeFlags();
  Job->Refresh();
  EXPECT_EQ(Job->TilesChanged, 0);
  Job->GetGroup(1)->AutoWeed = 1;
  Job->RebuildColor(1);
  // Rebuilding a colour merely drops its tiles; the refresh lays them out again and raises
  // TilesChanged. Code that runs between the two calls must expect a group without tiles.
  EXPECT_EQ(Job->GetGroup(1)->TileCount(), 0);
  Job->Refresh();
  EXPECT_EQ(Job->TilesChanged, 1);
  // The weed shift moves the geometry inside the job.
  EXPECT_EQ(Job->GetGroup(1)->WeedShift, (TPoint2D{5, 5}));
  EXPECT_NE(Job->GetGroup(1)->WeedGeometry, nullptr);
  // The layout uses the shift of the previous weeding pass; the next
  // rebuild places the geometry inside the weed border.
  EXPECT_EQ(Job->GetGroup(1)->GetTile(0)->ContentRect, (TRect2D{0, 0, 20, 10}));
  Job->RebuildColor(1);
  Job->Refresh();
  // The shift of 5 on every side turns the 20 x 10 content into 30 x 20.
  EXPECT_EQ(Job->GetGroup(1)->GetTile(0)->ContentRect, (TRect2D{0, 0, 30, 20}));
}

TEST(GroupManager, PageGroupsCoverTheWholeMedia) {
  auto Manager = TGeoGroupManager::Create();
  Manager->MediaWidth = 585;
  auto Geo = test::MakeJobGeometry({{{100, 100, 120, 120}}});
  Manager->SetGeometry(Geo.get(), {1}, false);
  Manager->BuildPageGroups();
  const TGeoCutGroup& Group = *Manager->GetGroup(0);
  EXPECT_EQ(Group.TileCount(), 1);
  // The cell takes the full media width and length and the tile is not turned, although the
  // artwork measures just 20 x 20.
  EXPECT_EQ(Group.GetTile(0)->CellRect, (TRect2D{0, 0, 585, 2000}));
  EXPECT_EQ(Group.GetTile(0)->Rotation, 0);
}

TEST(GroupManager, CloneIsIndependentAndRebuildsItsGroups) {
  auto Job = MakeJob({{{0, 0, 1200, 10}}}, 1);
  Job->GetGroup(0)->GetTile(1)->TrimLeft = 1;
  auto Copy = Job->Clone();
  ASSERT_EQ(Copy->GroupCount(), 1);
  const TGeoCutGroup& Group = *Copy->GetGroup(0);
  // The copied groups must point to the new manager, otherwise a change to the clone would act on
  // the source job.
  EXPECT_EQ(Group.Manager, Copy.get());
  EXPECT_EQ(Group.TileCount(), 3);
  EXPECT_EQ(Group.OutputTileCount(), 3);
  // The output list has to refer to the clone's own tiles, not to those it was copied from.
  EXPECT_EQ(Group.GetOutputTile(2), Group.GetTile(2));
  EXPECT_EQ(Group.GetTile(1)->TrimLeft, 1);
  // Tile settings such as the trim flag come across, yet the group counts as not built, so that
  // its derived data is made again from the cloned geometry.
  EXPECT_EQ(Group.Built, 0);
  EXPECT_NE(Copy->Geometry.get(), Job->Geometry.get());
  Copy->Geometry->GetCurve(0)->Color = 9;
  EXPECT_EQ(Job->Geometry->GetCurve(0)->Color, 0u);
}

}  // namespace
}  // namespace zn
