#pragma once
// Small cut jobs for the group, weeding, nesting and viewer tests: objects
// are axis-parallel rectangles tagged with their colour and object index.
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
