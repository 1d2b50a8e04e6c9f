#pragma once
// The cut job of one page: the collected geometry (curves tagged with their
// colour index in Color and their object index in Tag), the fill reference
// of every colour, and one cut group per colour. The viewer and the cut
// dialog change group and tile options and then Refresh, which rebuilds
// what became invalid.
//
// The manager owns a clone of the geometry and its groups; groups point back
// without owning. Lookups out of range give null.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/release_obj.h"
#include "output/cutting/cut_spool_file.h"
#include "output/cutting/geo_cut_group.h"

namespace zn {

class TCompoundGeo;

inline constexpr float kDefaultMediaLength = 2000;

class TGeoGroupManager : public TRefObj {
 public:
  static TRef<TGeoGroupManager> Create();

  TRef<TCompoundGeo> Geometry;
  std::vector<int32_t> Colors;  // fill reference per colour index
  std::vector<std::unique_ptr<TGeoCutGroup>> Groups;
  TPoint2D Bleed{10, 0};
  float MediaWidth = 570;
  float MediaLength = 0;  // 0 counts as kDefaultMediaLength
  float WeedOffset = 5;
  uint8_t DialogFlag = 1;  // dialog option, not read by the layout
  int32_t TileIndex = 0;
  int32_t ColorIndex = 0;
  uint8_t SelectionValid = 0;
  uint8_t TilesChanged = 0;
  uint8_t ColorChanged = 0;
  uint8_t GroupsChanged = 0;
  uint8_t NoAutoTile = 0;

  // Keeps a clone of Geo (null keeps none) and a copy of the colours.
  void SetGeometry(const TCompoundGeo* Geo, const std::vector<int32_t>& AColors, bool Build);
  void SetGeometryObject(TRef<TCompoundGeo> Geo);
  // One group per colour, tiled to the media unless NoAutoTile.
  void CreateGroups();
  // One untiled group per colour covering the whole media (contour cut).
  void BuildPageGroups();
  void ReleaseGroups() { Groups.clear(); }
  // Replaces the groups by one per record, settings from the record and
  // tiles laid out again at the next Refresh.
  void LoadGroups(const std::vector<TCutGroupRec>& Recs);
  int32_t GroupCount() const { return static_cast<int32_t>(Groups.size()); }
  TGeoCutGroup* GetGroup(int32_t Index) const;

  void Refresh();
  void RebuildColor(int32_t Index);
  // Index < 0 invalidates every group.
  void InvalidateColor(int32_t Index);
  void ValidateSelection();
  void ClearChangeFlags() { TilesChanged = ColorChanged = GroupsChanged = 0; }
  void DeleteSelectedColors();
  void MergeSelectedColors();

  TRef<TGeoGroupManager> Clone() const;
  // The spool file of one tile; null for a null tile or one without
  // contours.
  std::unique_ptr<TCutfileData> MakeTileCutfile(const TGeoCutTile* Tile) const;

  // Media width and length, the length defaulted.
  TPoint2D MediaSize() const;

 protected:
  ~TGeoGroupManager() override;

 private:
  // Gives every curve with a colour index of 0 or more NewIndex[index];
  // drops curves whose new index is negative or whose index is out of range.
  void RemapCurveColors(const std::vector<int32_t>& NewIndex);
  void RenumberGroups();
};

}  // namespace zn
