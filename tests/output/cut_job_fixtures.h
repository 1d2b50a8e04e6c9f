#pragma once
// Small cut jobs for the group, weeding, nesting and viewer tests: objects
// are axis-parallel rectangles tagged with their colour and object index.
#include <random>
#include <vector>

#include "geometry/curve/compound_geo.h"
#include "output/cutting/geo_group_manager.h"

namespace zn::test {

struct TJobRect {
  TRect2D R;
  int32_t Color = 0;
  int32_t Tag = 0;
};

inline TGeoCurvePtr MakeRectCurve(const TRect2D& R, int32_t Color, int32_t Tag) {
  auto Curve = TGeoCurve::Create();
  Curve->BeginUpdate(0.0001f);
  Curve->AddRect(R);
  Curve->EndUpdate();
  Curve->Color = static_cast<uint32_t>(Color);
  Curve->Tag = Tag;
  return Curve;
}

inline TRef<TCompoundGeo> MakeJobGeometry(const std::vector<TJobRect>& Rects) {
  auto Geo = TCompoundGeo::Create();
  for (const TJobRect& J : Rects) Geo->Add(MakeRectCurve(J.R, J.Color, J.Tag));
  return Geo;
}

// 1 to MaxCount objects of colour 0 placed and sized on a grid of Step mm
// (cells 0..MaxCell, sizes 1..MaxSize steps): they touch, overlap and repeat.
inline std::vector<TJobRect> RandomGridRects(std::mt19937& Rng, int32_t MinCount, int32_t MaxCount, float Step,
                                             int32_t MaxCell, int32_t MaxSize) {
  std::uniform_int_distribution<int32_t> Cell(0, MaxCell), Size(1, MaxSize), Count(MinCount, MaxCount);
  std::vector<TJobRect> Rects;
  const int32_t N = Count(Rng);
  for (int32_t I = 0; I < N; ++I) {
    const float X = Step * Cell(Rng), Y = Step * Cell(Rng);
    Rects.push_back({{X, Y, X + Step * Size(Rng), Y + Step * Size(Rng)}, 0, I});
  }
  return Rects;
}

// A manager on 585 mm media with the default bleed; groups are built unless
// Untiled asks for single tiles.
inline TRef<TGeoGroupManager> MakeJob(const std::vector<TJobRect>& Rects, int32_t ColorCount, bool Untiled = false,
                                      float MediaWidth = 585) {
  auto Manager = TGeoGroupManager::Create();
  Manager->MediaWidth = MediaWidth;
  Manager->NoAutoTile = Untiled ? 1 : 0;
  std::vector<int32_t> Colors;
  for (int32_t I = 0; I < ColorCount; ++I) Colors.push_back(0x100 + I);
  auto Geo = MakeJobGeometry(Rects);
  Manager->SetGeometry(Geo.get(), Colors, true);
  return Manager;
}

}  // namespace zn::test
