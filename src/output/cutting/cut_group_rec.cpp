// The stored settings of colour groups: the bridge between TGeoCutGroup and
// the cut manager file's group records.
#include "output/cutting/cut_job_records.h"
#include "output/cutting/geo_cut_group.h"
#include "output/cutting/geo_group_manager.h"

namespace zn {

void TGeoCutGroup::SaveToRec(TCutGroupRec& Rec) const {
  Rec = {};
  Rec.ColorIndex = ColorIndex;
  Rec.Origin = Origin;
  Rec.TileWidth = TileWidth;
  Rec.TileHeight = TileHeight;
  Rec.Bleed = Bleed;
  Rec.TileToMedia = TileToMedia;
  Rec.OriginMatrix = OriginMatrix;
  Rec.TilesAcross = TilesAcross;
  Rec.TilesDown = TilesDown;
  Rec.Bounds = Bounds;
  Rec.LayoutWidth = LayoutWidth;
  Rec.LayoutHeight = LayoutHeight;
  Rec.JobWidth = JobWidth;
  Rec.JobHeight = JobHeight;
  Rec.AutoWeed = AutoWeed;
  Rec.WeedShift = WeedShift;
  Rec.Copies = Copies;
  Rec.Option25 = Option25;
  Rec.Option27 = Option27;
  Rec.Option26 = Option26;
  Rec.Selected = Selected;
  Rec.Excluded = Excluded;
  Rec.AutoRotate = AutoRotate;
  Rec.WholePage = WholePage;
}

void TGeoCutGroup::LoadFromRec(const TCutGroupRec& Rec) {
  ColorIndex = Rec.ColorIndex;
  Origin = Rec.Origin;
  TileWidth = Rec.TileWidth;
  TileHeight = Rec.TileHeight;
  Bleed = Rec.Bleed;
  TileToMedia = Rec.TileToMedia;
  OriginMatrix = Rec.OriginMatrix;
  TilesAcross = Rec.TilesAcross;
  TilesDown = Rec.TilesDown;
  Bounds = Rec.Bounds;
  LayoutWidth = Rec.LayoutWidth;
  LayoutHeight = Rec.LayoutHeight;
  JobWidth = Rec.JobWidth;
  JobHeight = Rec.JobHeight;
  AutoWeed = Rec.AutoWeed;
  WeedShift = Rec.WeedShift;
  Copies = Rec.Copies;
  Option25 = Rec.Option25;
  Option27 = Rec.Option27;
  Option26 = Rec.Option26;
  Selected = Rec.Selected;
  Excluded = Rec.Excluded;
  AutoRotate = Rec.AutoRotate;
  WholePage = Rec.WholePage;
}

void TGeoGroupManager::LoadGroups(const std::vector<TCutGroupRec>& Recs) {
  ReleaseGroups();
  for (const TCutGroupRec& Rec : Recs) {
    auto Group = std::make_unique<TGeoCutGroup>(this);
    // A new group has no tiles yet; its stored tile counts stay until the
    // next Refresh lays the tiles out again.
    Group->LoadFromRec(Rec);
    Groups.push_back(std::move(Group));
  }
  GroupsChanged = 1;
}

}  // namespace zn
