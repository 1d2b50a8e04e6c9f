/*
 * Nests the objects of a colour group on the media by moving the curves themselves. BuildJobs
 * gathers curves with the same Tag into jobs, PackAll gives the packer one rectangle for each job,
 * and Run evolves a population of layouts and reads the result back into the jobs. ApplyPlacement
 * then turns the whole-number positions into curve matrices. Bleed has to be set before Setup,
 * which derives the pack size from it, and TGeoCutGroup::Nest runs the whole chain and lays out
 * the tiles again.
 */
#include "output/cutting/geo_job_list.h"

#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"
#include "geometry/curve/compound_geo.h"
#include "output/cutting/cut_round.h"
#include "output/cutting/cut_seg_contour.h"
#include "output/cutting/geo_cut_group.h"
#include "output/cutting/geo_group_manager.h"

namespace zn {

namespace {

constexpr int32_t kNestPopulation = 20;
constexpr int32_t kNestGenerations = 15;
constexpr float kNestMutationRate = 0.01f;
constexpr float kNestEliteShare = 0.3f;
constexpr int32_t kMaxNestPanel = 1000;

}  // namespace

// Also resets rotation, position and the fixed state, so anything set on a job by hand must come
// after this call.
void TGeoJob::CalcSize() {
  Bounds = kEmptyCutBounds;
  for (const TGeoCurve* Curve : Curves) Bounds = RectUnion(Bounds, Curve->GetBounds());
  Width = CutRound(RectWidth(Bounds));
  Height = CutRound(RectHeight(Bounds));
  Rotated = Fixed = AvoidSpans = 0;
  X = Y = -1;
}

// Width and Height stay those of the unturned job and are swapped here. A job of 120 x 40 at (10,
// 5) gives 10, 5, 50, 125 when rotated.
TRect TGeoJob::GetRect() const {
  const int32_t W = Rotated ? Height : Width;
  const int32_t H = Rotated ? Width : Height;
  return {X, Y, X + W, Y + H};
}

// The packer's item has a size but no turn is read from it, so the turn is the one whose size fits
// better. For a job of 120 x 40 and an item of 40 x 120 the turned error is 0 against 12800, so it
// is rotated; a tie leaves it unturned.
void TGeoJob::TakePlacement(const TPackItem& Item) {
  const int64_t Iw = static_cast<int64_t>(Item.Right) - Item.Left;
  const int64_t Ih = static_cast<int64_t>(Item.Bottom) - Item.Top;
  auto Sq = [](int64_t V) { return V * V; };
  Rotated = Sq(Width - Ih) + Sq(Height - Iw) < Sq(Width - Iw) + Sq(Height - Ih) ? 1 : 0;
  X = Item.Left;
  Y = Item.Top;
}

// Bounds is not updated after the move, so this may run once for each CalcSize; a second run would
// start from the wrong place.
void TGeoJob::PlaceCurves(TPoint2D Offset) {
  const TPoint2D P{X - Offset.X, Y - Offset.Y};
  const float W = RectWidth(Bounds);
  const float H = RectHeight(Bounds);
  const TTriPoints Src = RectToTriPoints(Bounds);
  // When rotated, the top left corner goes to the lower end and the top right corner to P, so the
  // width runs along y. The exact sizes are used, not the rounded ones, so the curves are not
  // scaled.
  const TTriPoints Dst = Rotated ? TTriPoints{{P.X, P.Y + W}, {P.X, P.Y}, {P.X + H, P.Y + W}}
                                 : TTriPoints{{P.X, P.Y}, {P.X + W, P.Y}, {P.X, P.Y + H}};
  TAffineMatrix Map;
  AffineMapTriPoints(Src, Dst, Map);
  for (TGeoCurve* Curve : Curves) Curve->SetMatrix(AffineConcat(Curve->GetMatrix(), Map));
}

TGeoJobList::TGeoJobList() = default;
TGeoJobList::~TGeoJobList() = default;

void TGeoJobList::Setup(TRef<TCompoundGeo> Geo, int32_t AColorIndex, float ASpacingX, float ASpacingY,
                        float ATileHeight, float ATileWidth) {
  Geometry = std::move(Geo);
  ColorIndex = AColorIndex;
  TileWidth = ATileWidth;
  TileHeight = AlmostZero(ATileHeight) ? 10000 : ATileHeight;
  // The pack needs room for at least one millimetre either way.
  PackWidth = std::max(CutTrunc(static_cast<double>(TileWidth) - 2.0 * BleedX), 1);
  // Both sizes are cut down, not rounded, so the pack does not exceed the media. A tile width of
  // 570 with a BleedX of 10 leaves a pack width of 550.
  PackLength = std::max(CutTrunc(static_cast<double>(TileHeight) - BleedY), 1);
  SpacingX = CutRound(ASpacingX);
  SpacingY = CutRound(ASpacingY);
}

// The pack's items hold plain pointers to the jobs, so both are emptied together.
void TGeoJobList::ClearJobs() {
  Jobs.clear();
  Pack.Clear();
}

void TGeoJobList::BuildJobs() {
  ClearJobs();
  if (!Geometry) return;
  std::vector<TGeoCurve*> Curves;
  for (int32_t I = 0; I < Geometry->GetCount(); ++I) {
    TGeoCurve* Curve = Geometry->GetCurve(I);
    if (ColorIndex < 0 || static_cast<int32_t>(Curve->Color) == ColorIndex) Curves.push_back(Curve);
  }
  // Grouping below compares with the last job alone, so equal tags must be adjacent: tags 2, 1, 2
  // give one job for 1 and one with two curves for 2. The stable sort keeps the geometry's order
  // within an object.
  std::stable_sort(Curves.begin(), Curves.end(), [](const TGeoCurve* A, const TGeoCurve* B) { return A->Tag < B->Tag; });
  for (TGeoCurve* Curve : Curves) {
    if (Jobs.empty() || Jobs.back()->Tag != Curve->Tag) {
      Jobs.push_back(std::make_unique<TGeoJob>());
      Jobs.back()->Tag = Curve->Tag;
    }
    Jobs.back()->Curves.push_back(Curve);
  }
  for (const auto& Job : Jobs) Job->CalcSize();
}

void TGeoJobList::ApplyToJobs() {
  Pack.RebuildSpans();
  for (const TPackItem& Item : Pack.Items) {
    auto* Job = static_cast<TGeoJob*>(Item.Data);
    if (Job == nullptr) continue;
    Job->Panel = Item.Panel;
    Job->TakePlacement(Item);
  }
}

void TGeoJobList::PackAll() {
  Pack.Clear();
  Pack.StartY = StartY;
  Pack.MediaWidth = PackWidth;
  Pack.PanelLength = PackLength;
  auto AddJobs = [&](bool FixedOnes) {
    int32_t Added = 0;
    for (const auto& Job : Jobs) {
      if ((Job->Fixed != 0) != FixedOnes) continue;
      Pack.NewItem(Job->GetRect(), Job.get(), -1, Job->Priority, Job->AvoidSpans, Job->Fixed);
      ++Added;
    }
    return Added;
  };
  // Fixed jobs have to be added first, since FixedCount is a plain count of them with no list of
  // which items they are.
  Pack.FixedCount = AddJobs(true);
  AddJobs(false);
  Pack.Pack();
  Pack.Compact();
  ApplyToJobs();
}

TPackPopulation TGeoJobList::MakePopulation(int32_t N, TLcgRandom& Rng) {
  PackAll();
  return Pack.MakePopulation(N, Rng);
}

// The margins are set before the population is made, because that already packs once. The jobs
// then hold the starting layout, so they are read back again after the last generation.
void TGeoJobList::Run(bool ATiled) {
  Tiled = ATiled ? 1 : 0;
  Pack.MarginX = SpacingX;
  Pack.MarginY = SpacingY;
  TLcgRandom Rng;
  TPackPopulation Population = MakePopulation(kNestPopulation, Rng);
  for (int32_t G = 0; G < kNestGenerations; ++G)
    TPackList::Evolve(Population, Pack, kNestMutationRate, kNestEliteShare, Rng);
  ApplyToJobs();
}

void TGeoJobList::ApplyPlacement() {
  int32_t Last = -1;
  for (const auto& Job : Jobs) Last = std::max(Last, Job->Panel);
  // No job was given a panel, so the curves keep their places.
  if (Last < 0) return;
  // Limits the number of boxes; jobs on later panels are counted in with the last one.
  Last = std::min(Last, kMaxNestPanel);
  auto PanelOf = [&](const TGeoJob& Job) { return std::clamp(Job.Panel, 0, Last); };

  constexpr int32_t kFar = 2147483647;
  // Inverted boxes, so the first job on a panel sets all four edges. A panel without jobs keeps
  // its huge left and top and does not affect the minimum below.
  std::vector<TRect> Boxes(Last + 1, TRect{kFar, kFar, -kFar, -kFar});
  for (const auto& Job : Jobs) {
    TRect& Box = Boxes[PanelOf(*Job)];
    const TRect R = Job->GetRect();
    Box = {std::min(Box.Left, R.Left), std::min(Box.Top, R.Top), std::max(Box.Right, R.Right),
           std::max(Box.Bottom, R.Bottom)};
  }
  TPoint2D O{static_cast<float>(kFar), static_cast<float>(kFar)};
  for (const TRect& Box : Boxes) {
    O.X = std::min(O.X, static_cast<float>(Box.Left));
    O.Y = std::min(O.Y, static_cast<float>(Box.Top));
  }
  for (const auto& Job : Jobs) {
    if (!Tiled) {
      Job->PlaceCurves(O);
      continue;
    }
    // Panel p starts its own tile column at p x (TileWidth - BleedX) + BleedX.
    const int32_t P = PanelOf(*Job);
    const TRect& Box = Boxes[P];
    // With a tile width of 570 and a BleedX of 10, panel 2 starts at 2 x 560 + 10 = 1130, while
    // panel 0 starts at 0 without the bleed. In y every panel starts at 0.
    Job->PlaceCurves({Box.Left - P * (TileWidth - BleedX) - (P > 0 ? BleedX : 0.0f), static_cast<float>(Box.Top)});
  }
  if (Geometry) Geometry->InvalidateBounds();
}

void TGeoCutGroup::Nest(int32_t Spacing) {
  const TRect2D Extent = GetBounds();
  // Written as a negated comparison so that a NaN size is refused too. The group is then left as
  // it was.
  if (!RectIsValid(Extent) || !(RectWidth(Extent) <= kMaxPackExtent && RectHeight(Extent) <= kMaxPackExtent)) return;
  const float Tw = TileWidth;
  const float Th = TileHeight < 1 ? kDefaultMediaLength : TileHeight;
  TGeoJobList List;
  if (TileToMedia) {
    List.BleedX = Bleed.X;
    List.BleedY = Bleed.Y;
  }
  List.Setup(TRef<TCompoundGeo>(Geometry()), ColorIndex, Spacing, Spacing, Th, Tw);
  List.BuildJobs();
  List.Run(TileToMedia);
  List.ApplyPlacement();
  // The new positions are now in the curves' own matrices, so the group's earlier origin is
  // cleared before the layout.
  Origin = {};
  OriginMatrix = {};
  if (TileToMedia)
    LayoutTiles();
  else
    LayoutSingleTile();
  // The weed boxes follow the bounds of the curves, which have just moved.
  RebuildWeeding();
}

}  // namespace zn
