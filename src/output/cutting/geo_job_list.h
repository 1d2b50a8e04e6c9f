#pragma once
// Nesting of the objects of one colour: every object (the curves that share
// an object index in Tag) becomes a job with its whole-millimetre size; the
// pack list nests the jobs' rectangles, and each object is then moved (and
// turned a quarter where the pack turned it) by changing its curves' own
// matrices. The search starts from seed 0, so nesting is repeatable.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/vector2d.h"
#include "output/cutting/pack_list.h"

namespace zn {

class TCompoundGeo;
class TGeoCurve;

struct TGeoJob {
  int32_t Tag = -1;
  std::vector<TGeoCurve*> Curves;  // not owned
  TRect2D Bounds;
  int32_t X = -1;
  int32_t Y = -1;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t Rotated = 0;
  uint8_t Fixed = 0;
  uint8_t AvoidSpans = 0;
  int32_t Priority = 0;
  int32_t Panel = 0;

  void CalcSize();
  // (X, Y, X + w, Y + h), w and h swapped when Rotated.
  TRect GetRect() const;
  // Position and orientation from a packed item: turned when the item's
  // size matches the turned job better.
  void TakePlacement(const TPackItem& Item);
  // Maps the curves so that the bounds land at the placed position minus
  // Offset.
  void PlaceCurves(TPoint2D Offset);
};

class TGeoJobList {
 public:
  TGeoJobList();
  ~TGeoJobList();

  int32_t ColorIndex = 0;
  int32_t PackLength = 0;
  int32_t PackWidth = 0;
  int32_t SpacingX = 0;
  int32_t SpacingY = 0;
  int32_t StartY = 0;
  TRef<TCompoundGeo> Geometry;
  TPackList Pack{600, 2000};
  std::vector<std::unique_ptr<TGeoJob>> Jobs;
  float TileWidth = 0;
  float TileHeight = 0;
  uint8_t Tiled = 0;
  float OffsetX = 0;
  float OffsetY = 0;
  float BleedX = 0;  // set only for a group tiled to the media
  float BleedY = 0;

  void Setup(TRef<TCompoundGeo> Geo, int32_t AColorIndex, float ASpacingX, float ASpacingY, float ATileHeight,
             float ATileWidth);
  void BuildJobs();
  void PackAll();
  TPackPopulation MakePopulation(int32_t N, TLcgRandom& Rng);
  void Run(bool ATiled);
  // Moves every object to its place; panels become side-by-side tile
  // columns when tiled.
  void ApplyPlacement();
  void ClearJobs();

 private:
  void ApplyToJobs();
};

}  // namespace zn
