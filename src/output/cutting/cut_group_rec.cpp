// The stored settings of colour groups: the bridge between TGeoCutGroup and
// the cut manager file's group records.
#include "output/cutting/cut_job_records.h"
#include "output/cutting/geo_cut_group.h"
#include "output/cutting/geo_group_manager.h"

namespace zn {

namespace {

// The stored settings, copied field by field in either direction.
template <class To, class From>
void CopyGroupSettings(To& to, const From& from) {
  to.ColorIndex = from.ColorIndex;
  to.Origin = from.Origin;
  to.TileWidth = from.TileWidth;
  to.TileHeight = from.TileHeight;
  to.Bleed = from.Bleed;
  to.TileToMedia = from.TileToMedia;
  to.OriginMatrix = from.OriginMatrix;
  to.TilesAcross = from.TilesAcross;
  to.TilesDown = from.TilesDown;
  to.Bounds = from.Bounds;
  to.LayoutWidth = from.LayoutWidth;
  to.LayoutHeight = from.LayoutHeight;
  to.JobWidth = from.JobWidth;
  to.JobHeight = from.JobHeight;
  to.AutoWeed = from.AutoWeed;
  to.WeedShift = from.WeedShift;
  to.Copies = from.Copies;
  to.Option25 = from.Option25;
  to.Option27 = from.Option27;
  to.Option26 = from.Option26;
  to.Selected = from.Selected;
  to.Excluded = from.Excluded;
  to.AutoRotate = from.AutoRotate;
  to.WholePage = from.WholePage;
}

}  // namespace

void TGeoCutGroup::SaveToRec(TCutGroupRec& Rec) const {
  Rec = {};
  CopyGroupSettings(Rec, *this);
}

void TGeoCutGroup::LoadFromRec(const TCutGroupRec& Rec) { CopyGroupSettings(*this, Rec); }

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
