/*
 * Keeps three numberings in step: the position of a group, the entry in Colors and the Color value
 * of the curves. Deleting or merging colours first builds a table from old to new index, then
 * shrinks Groups and Colors, and at last applies the table to the curves and renumbers the groups.
 * Changes to options merely invalidate groups; Refresh does the rebuilding and then corrects the
 * selection, which may point beyond the new tiles. MakeTileCutfile turns the contours of a
 * laid-out tile into spool data.
 */
#include "output/cutting/geo_group_manager.h"

#include <chrono>

#include "foundation/general_utils.h"
#include "foundation/text/utf_text.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

TRef<TGeoGroupManager> TGeoGroupManager::Create() { return MakeRef<TGeoGroupManager>(); }

TGeoGroupManager::~TGeoGroupManager() = default;

TPoint2D TGeoGroupManager::MediaSize() const {
  return {MediaWidth, AlmostZero(MediaLength) ? kDefaultMediaLength : MediaLength};
}

// Colours are rewritten in place on the curves later on, so the clone keeps the caller's geometry
// unchanged.
void TGeoGroupManager::SetGeometry(const TCompoundGeo* Geo, const std::vector<int32_t>& AColors, bool Build) {
  Geometry = Geo != nullptr ? Geo->Clone() : nullptr;
  Colors = AColors;
  if (Build) CreateGroups();
}

// Shares the object instead of cloning it, and leaves colours and existing groups as they are.
void TGeoGroupManager::SetGeometryObject(TRef<TCompoundGeo> Geo) { Geometry = std::move(Geo); }

// Groups receive a plain pointer to this manager and must not outlive it. Each is first laid out
// as a single tile and then, unless NoAutoTile is set, divided over the media.
void TGeoGroupManager::CreateGroups() {
  ReleaseGroups();
  const TPoint2D Media = MediaSize();
  for (int32_t I = 0; I < static_cast<int32_t>(Colors.size()); ++I) {
    auto Group = std::make_unique<TGeoCutGroup>(this);
    Group->Setup(I, Media, Bleed);
    Group->LayoutSingleTile();
    if (!NoAutoTile) {
      Group->TileToMedia = 1;
      Group->LayoutTiles();
    }
    Groups.push_back(std::move(Group));
  }
}

void TGeoGroupManager::BuildPageGroups() {
  ReleaseGroups();
  const TPoint2D Media = MediaSize();
  for (int32_t I = 0; I < static_cast<int32_t>(Colors.size()); ++I) {
    auto Group = std::make_unique<TGeoCutGroup>(this);
    Group->TileToMedia = 0;
    Group->AutoRotate = 0;
    // Makes UpdateContentRect take the whole cell as content whatever the curves cover. The
    // options are set ahead of Setup and the layout, and a bleed of zero is passed.
    Group->WholePage = 1;
    Group->Setup(I, Media, {0, 0});
    Group->LayoutSingleTile();
    Groups.push_back(std::move(Group));
  }
}

TGeoCutGroup* TGeoGroupManager::GetGroup(int32_t Index) const {
  return Index >= 0 && Index < GroupCount() ? Groups[Index].get() : nullptr;
}

void TGeoGroupManager::Refresh() {
  bool Rebuilt = false;
  // EnsureBuilt stands on the left of the || on purpose: the other way round, the first rebuilt
  // group would keep the rest from being built.
  for (const auto& Group : Groups) Rebuilt = Group->EnsureBuilt() || Rebuilt;
  if (Rebuilt) TilesChanged = 1;
  ValidateSelection();
}

// Only marks the work; the group is built again at the next Refresh.
void TGeoGroupManager::RebuildColor(int32_t Index) {
  TilesChanged = 1;
  ColorChanged = 1;
  InvalidateColor(Index);
}

void TGeoGroupManager::InvalidateColor(int32_t Index) {
  TilesChanged = 1;
  if (Index < 0) {
    // An index past the last group touches no group, though TilesChanged is set all the same.
    for (const auto& Group : Groups) Group->Invalidate();
  } else if (TGeoCutGroup* Group = GetGroup(Index)) {
    Group->Invalidate();
  }
}

// SelectionValid drops to 0 whenever the selection had to be corrected, even though the corrected
// one can be used. With 3 groups a ColorIndex of 5 becomes 2 and TileIndex 0. Without groups or a
// chosen colour TileIndex becomes -1.
void TGeoGroupManager::ValidateSelection() {
  SelectionValid = 1;
  if (ColorIndex < 0 || Groups.empty()) {
    TileIndex = -1;
    SelectionValid = 0;
    return;
  }
  if (ColorIndex >= GroupCount()) {
    ColorIndex = GroupCount() - 1;
    TileIndex = 0;
    SelectionValid = 0;
  }
  // The tests above have brought ColorIndex into range, so GetGroup does not give null here.
  if (TileIndex >= GetGroup(ColorIndex)->OutputTileCount()) {
    TileIndex = 0;
    SelectionValid = 0;
  }
}

void TGeoGroupManager::RemapCurveColors(const std::vector<int32_t>& NewIndex) {
  if (!Geometry) return;
  const int32_t Former = static_cast<int32_t>(NewIndex.size());
  auto Kept = TCompoundGeo::Create();
  bool Dropped = false;
  for (int32_t I = 0; I < Geometry->GetCount(); ++I) {
    TGeoCurve* Curve = Geometry->GetCurve(I);
    // The signed reading makes large unsigned values negative; such curves belong to no colour and
    // are kept as they are.
    const int32_t Old = static_cast<int32_t>(Curve->Color);
    if (Old >= 0) {
      // With a table of 0, -2, 1 a curve of colour 1 is dropped and one of colour 2 becomes colour
      // 1.
      const int32_t New = Old < Former ? NewIndex[Old] : -1;
      if (New < 0) {
        Dropped = true;
        continue;
      }
      Curve->Color = static_cast<uint32_t>(New);
    }
    Kept->Add(Curve->Clone());
  }
  // The curves were recoloured in place, so the object is replaced by the cloned rest only when
  // something was dropped; otherwise holders of the geometry keep the same object.
  if (Dropped) Geometry = Kept;
}

void TGeoGroupManager::RenumberGroups() {
  for (int32_t I = 0; I < GroupCount(); ++I) Groups[I]->ColorIndex = I;
}

void TGeoGroupManager::DeleteSelectedColors() {
  GroupsChanged = 1;
  // The table is built while the groups are still complete, since the Selected flags are lost with
  // the erased groups. Entries left at -2 mark colours whose curves go too.
  std::vector<int32_t> NewIndex(Groups.size(), -2);
  int32_t Next = 0;
  for (size_t I = 0; I < Groups.size(); ++I)
    if (!Groups[I]->Selected) NewIndex[I] = Next++;
  // Going backwards keeps the lower indexes valid after each erase. Colors may be shorter than
  // Groups, hence the check before its erase.
  for (int32_t I = GroupCount() - 1; I >= 0; --I) {
    if (!Groups[I]->Selected) continue;
    Groups.erase(Groups.begin() + I);
    if (I < static_cast<int32_t>(Colors.size())) Colors.erase(Colors.begin() + I);
  }
  RemapCurveColors(NewIndex);
  RenumberGroups();
}

void TGeoGroupManager::MergeSelectedColors() {
  GroupsChanged = 1;
  int32_t Target = -1;
  for (int32_t I = 0; I < GroupCount() && Target < 0; ++I)
    if (Groups[I]->Selected) Target = I;
  if (Target < 0 || Colors.empty()) return;
  // Stays valid through the erasing below, because the vector holds pointers to the groups and the
  // target itself is not erased.
  TGeoCutGroup* TargetGroup = Groups[Target].get();

  // The selected colours become the target's; the others close ranks.
  std::vector<int32_t> NewIndex(Groups.size());
  int32_t Next = 0;
  for (int32_t I = 0; I < GroupCount(); ++I)
    if (!Groups[I]->Selected || I == Target) NewIndex[I] = Next++;
  for (int32_t I = 0; I < GroupCount(); ++I)
    if (Groups[I]->Selected) NewIndex[I] = NewIndex[Target];
  // With groups 1 and 3 of four selected the table is 0, 1, 2, 1: the curves of 3 join group 1.
  // Stopping above Target keeps the group that takes them over.
  for (int32_t I = GroupCount() - 1; I > Target; --I) {
    if (!Groups[I]->Selected) continue;
    Groups.erase(Groups.begin() + I);
    if (I < static_cast<int32_t>(Colors.size())) Colors.erase(Colors.begin() + I);
  }
  RemapCurveColors(NewIndex);
  RenumberGroups();
  // The target has gained curves, so its old layout and tiles no longer fit and are made again at
  // once. This has to follow the remapping, which gives it those curves.
  TargetGroup->ResetLayout();
  TargetGroup->ResetOrigin();
  TargetGroup->ClearTiles();
  TargetGroup->UpdateTiles();
}

// Change flags and SelectionValid are not taken over and start at 0. Each cloned group is given
// the copy as its manager, so it does not point back to this one.
TRef<TGeoGroupManager> TGeoGroupManager::Clone() const {
  TRef<TGeoGroupManager> Copy = Create();
  if (Geometry) Copy->Geometry = Geometry->Clone();
  Copy->Colors = Colors;
  Copy->Bleed = Bleed;
  Copy->MediaWidth = MediaWidth;
  Copy->MediaLength = MediaLength;
  Copy->WeedOffset = WeedOffset;
  Copy->DialogFlag = DialogFlag;
  Copy->TileIndex = TileIndex;
  Copy->ColorIndex = ColorIndex;
  // Kept too, so that groups created again after an undo stay untiled.
  Copy->NoAutoTile = NoAutoTile;
  for (const auto& Group : Groups) Copy->Groups.push_back(Group->Clone(Copy.get()));
  return Copy;
}

std::unique_ptr<TCutfileData> TGeoGroupManager::MakeTileCutfile(const TGeoCutTile* Tile) const {
  if (Tile == nullptr) return nullptr;
  TCutSegContourList Contours = Tile->GetCutContours(true);
  if (Contours.empty()) return nullptr;
  int32_t Color = Tile->GetColorIndex();
  // A colour without an entry in Colors is treated like no colour, which gives a fill reference of
  // 0 instead of reading past the end.
  if (Color >= static_cast<int32_t>(Colors.size())) Color = -1;
  const int32_t FillRef = Color >= 0 ? Colors[Color] : 0;

  auto Data = std::make_unique<TCutfileData>();
  TCutfileHeader& H = Data->Header;
  H.FillRef = FillRef;
  H.JobID = 0;
  H.Copies = Tile->CopyCount();
  H.Created = CutfileDateTime(std::chrono::system_clock::now());
  H.TileRect = Tile->TileRect;
  // The cell is kept in job space, so its corners go through the tile matrix to stand in the same
  // media space as TileRect.
  const TPoint2D TopLeft = AffineTransformPt(Tile->TileMatrix, {Tile->CellRect.Left, Tile->CellRect.Top});
  const TPoint2D BottomRight = AffineTransformPt(Tile->TileMatrix, {Tile->CellRect.Right, Tile->CellRect.Bottom});
  H.CellRect = {TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
  H.Color = 0xFF000000u;
  H.ColorName = MakeCutfileName(Utf8ToUtf16(DollarHex8(static_cast<uint32_t>(FillRef))));
  H.SourceName = MakeCutfileName(u"Untitled");
  H.PathBounds = kEmptyCutBounds;
  for (auto& Contour : Contours) Data->AddContour(std::move(Contour));
  return Data;
}

}  // namespace zn
