/*
 * Measures the curves of one colour, moves them to a job origin and divides the job area into
 * tiles. Setup fixes the origin from the curve bounds; the layout methods then derive the job size
 * and build either one tile or an overlapping grid. Tiles owns the tile objects, while OutputTiles
 * holds plain pointers to those with content, so both must change together. EnsureBuilt creates
 * the tiles on demand, and Invalidate discards them so that the next call lays them out again.
 */
#include "output/cutting/geo_cut_group.h"

#include <cmath>

#include "geometry/curve/compound_geo.h"
#include "output/cutting/geo_group_manager.h"

namespace zn {

namespace {

float MediaOr2000(float Size) { return Size < 1 ? kDefaultMediaLength : Size; }

}  // namespace

TGeoCutGroup::TGeoCutGroup(TGeoGroupManager* AManager) : Manager(AManager) { ResetBounds(); }

TGeoCutGroup::~TGeoCutGroup() = default;

TCompoundGeo* TGeoCutGroup::Geometry() const {
  return Manager != nullptr ? Manager->Geometry.get() : nullptr;
}

void TGeoCutGroup::ResetBounds() {
  Bounds = kEmptyCutBounds;
  Origin = {};
  OriginMatrix = {};
  LayoutWidth = LayoutHeight = JobWidth = JobHeight = 0;
}

// Bounds and OriginMatrix must be current, because GetJobBounds computes from both. The far edges
// count from job zero, so the weed margins are part of the size.
void TGeoCutGroup::StoreJobSize() {
  const TRect2D J = GetJobBounds();
  JobWidth = std::fmax(J.Right, 0.0f);
  JobHeight = std::fmax(J.Bottom, 0.0f);
}

void TGeoCutGroup::Setup(int32_t AColorIndex, TPoint2D Media, TPoint2D ABleed) {
  ClearTiles();
  ResetBounds();
  ColorIndex = AColorIndex;
  TileWidth = Media.X;
  TileHeight = Media.Y;
  Bleed = ABleed;
  Bounds = GetBounds();
  if (!RectIsValid(Bounds)) return;
  Origin = {Bounds.Left, Bounds.Top};
  // A pure translation that brings the top left corner of Bounds to zero: bounds starting at (30,
  // 20) are moved by (-30, -20). It has to be set before StoreJobSize, which measures through it.
  OriginMatrix = {-Origin.X, -Origin.Y, 1, 0, 0, 1};
  StoreJobSize();
  LayoutWidth = JobWidth;
  LayoutHeight = JobHeight;
  TileToMedia = 0;
  AddSingleTile({0, 0, JobWidth, JobHeight});
}

void TGeoCutGroup::AddSingleTile(const TRect2D& Cell) {
  auto Tile = std::make_unique<TGeoCutTile>(this, Cell, 0);
  Tile->UpdateContentRect();
  Tile->UpdateCutRect();
  Tile->Relayout(AutoRotate);
  Tile->Index = TileCount();
  Tiles.push_back(std::move(Tile));
  TilesAcross = TilesDown = 1;
  RebuildOutputTiles();
}

// Unlike Setup, this leaves OriginMatrix alone, so curves that have moved since keep their new
// place relative to the old origin. The tile spans the media width rather than the job width.
void TGeoCutGroup::LayoutSingleTile() {
  ClearTiles();
  Bounds = GetBounds();
  if (!RectIsValid(Bounds)) return;
  StoreJobSize();
  LayoutWidth = TileWidth;
  LayoutHeight = JobHeight;
  TileToMedia = 0;
  if (WholePage) {
    JobWidth = LayoutWidth = TileWidth;
    JobHeight = LayoutHeight = TileHeight;
    Origin = {};
  }
  AddSingleTile({0, 0, LayoutWidth, LayoutHeight});
}

void TGeoCutGroup::LayoutTiles() {
  ClearTiles();
  Bounds = GetBounds();
  if (!RectIsValid(Bounds)) return;
  StoreJobSize();
  const float Mw = MediaOr2000(TileWidth);
  const float Mh = MediaOr2000(TileHeight);
  // A negative overlap would open gaps between the tiles.
  const float Bx = std::fmin(std::fmax(Bleed.X, 0.0f), Mw / 2);
  // Capping the overlap at half the media keeps the steps Sx and Sy at half a tile or more, so the
  // divisions below cannot meet zero.
  const float By = std::fmin(std::fmax(Bleed.Y, 0.0f), Mh / 2);
  const float Sx = Mw - Bx;
  const float Sy = Mh - By;
  // Tiles advance by the media size less the overlap. With media 585, overlap 5 and job width 1200
  // the step is 580, 1195 / 580 truncates to 2, and one more makes 3 tiles; LayoutWidth then
  // becomes 5 + 3 * 580 = 1745.
  const double Across = std::trunc((static_cast<double>(JobWidth) - Bx) / Sx) + 1;
  const double Down = std::trunc((static_cast<double>(JobHeight) - By) / Sy) + 1;
  // Absurd bounds would ask for millions of tiles; they count as invalid.
  if (!std::isfinite(Across) || !std::isfinite(Down) || Across < 1 || Down < 1 ||
      Across * Down > static_cast<double>(kMaxCutTiles))
    return;
  // The cast comes after the range check because converting a double that does not fit int32_t is
  // undefined.
  TilesAcross = static_cast<int32_t>(Across);
  TilesDown = static_cast<int32_t>(Down);
  LayoutWidth = Bx + TilesAcross * Sx;
  LayoutHeight = By + TilesDown * Sy;
  TileToMedia = 1;
  for (int32_t I = 0; I < TilesDown; ++I) {
    for (int32_t J = 0; J < TilesAcross; ++J) {
      // Each cell has the full media size, so neighbours share the overlap: at step 580 the first
      // two run from 0 to 585 and from 580 to 1165.
      const TRect2D Cell{J * Sx, I * Sy, J * Sx + Mw, I * Sy + Mh};
      auto Tile = std::make_unique<TGeoCutTile>(this, Cell, 0);
      Tile->Index = TileCount();
      // One bit for each side that has a neighbour; the first tile of a 3 by 1 grid gets only the
      // right one.
      Tile->Neighbours = (J > 0 ? kTileLeftNeighbour : 0) | (J < TilesAcross - 1 ? kTileRightNeighbour : 0) |
                         (I > 0 ? kTileUpperNeighbour : 0) | (I < TilesDown - 1 ? kTileLowerNeighbour : 0);
      Tile->UpdateContentRect();
      Tile->UpdateCutRect();
      Tile->Relayout(false);  // grid tiles never turn by themselves
      Tiles.push_back(std::move(Tile));
    }
  }
  RebuildOutputTiles();
}

// Index counts all tiles, whereas Number counts only those with content and stays -1 for the rest.
// If the middle one of three tiles is empty, the numbers are 0, -1 and 1.
void TGeoCutGroup::RebuildOutputTiles() {
  OutputTiles.clear();
  for (const auto& Tile : Tiles) {
    Tile->Number = -1;
    if (!Tile->HasContent()) continue;
    Tile->Number = OutputTileCount();
    OutputTiles.push_back(Tile.get());
  }
}

// Existing tiles are kept, so a caller that wants a new layout must clear them first. True means
// that a layout was attempted; invalid bounds may still have left no tiles.
bool TGeoCutGroup::UpdateTiles() {
  if (!Tiles.empty()) return false;
  if (TileToMedia)
    LayoutTiles();
  else
    LayoutSingleTile();
  RebuildWeeding();
  return true;
}

bool TGeoCutGroup::EnsureBuilt() {
  // A group whose bounds are invalid stays without tiles, so each call tries the layout again.
  if (Built && !Tiles.empty()) {
    for (const auto& Tile : Tiles) Tile->Refresh();
    return false;
  }
  Built = 1;
  Changed = 1;
  ClearTiles();
  UpdateTiles();
  return true;
}

void TGeoCutGroup::Invalidate() {
  Built = 0;
  Changed = 1;
  ClearTiles();
}

void TGeoCutGroup::ClearTiles() {
  // The plain pointers go first, before the tiles they point to are destroyed.
  OutputTiles.clear();
  Tiles.clear();
  TilesAcross = TilesDown = 0;
}

void TGeoCutGroup::ResetOrigin() {
  // Setup resets TileToMedia to 0 and adds a single tile. The mode is therefore saved here and
  // restored afterwards, and that tile is cleared so that UpdateTiles does its work.
  const uint8_t Tiled = TileToMedia;
  Setup(ColorIndex, {TileWidth, TileHeight}, Bleed);
  ClearTiles();
  TileToMedia = Tiled;
  UpdateTiles();
}

void TGeoCutGroup::ResetLayout() {
  // Nesting moved the objects through their own matrices only.
  for (TGeoCurve* Curve : GetCurves()) Curve->SetMatrix(TAffineMatrix{});
  if (TCompoundGeo* Geo = Geometry()) Geo->InvalidateBounds();
  ResetOrigin();
}

// CopiesPack is dropped in every tile so that nothing prepared for the former count remains.
void TGeoCutGroup::SetCopies(int32_t N) {
  Copies = N;
  for (const auto& Tile : Tiles) Tile->CopiesPack.reset();
}

std::vector<TGeoCurve*> TGeoCutGroup::GetCurves() const {
  std::vector<TGeoCurve*> Curves;
  const TCompoundGeo* Geo = Geometry();
  if (Geo == nullptr) return Curves;
  for (int32_t I = 0; I < Geo->GetCount(); ++I) {
    TGeoCurve* Curve = Geo->GetCurve(I);
    if (ColorIndex < 0 || static_cast<int32_t>(Curve->Color) == ColorIndex) Curves.push_back(Curve);
  }
  return Curves;
}

std::vector<TGeoCurve*> TGeoCutGroup::CurvesInRect(const std::vector<TGeoCurve*>& List, const TRect2D& R) {
  std::vector<TGeoCurve*> Inside;
  for (TGeoCurve* Curve : List)
    if (RectWithin(Curve->GetBounds(), R, 0)) Inside.push_back(Curve);
  return Inside;
}

// Without a matching curve the result stays kEmptyCutBounds; with WholePage the curves are not
// consulted at all.
TRect2D TGeoCutGroup::GetBounds() const {
  if (WholePage) return {0, 0, TileWidth, TileHeight};
  TRect2D R = kEmptyCutBounds;
  for (const TGeoCurve* Curve : GetCurves()) R = RectUnion(R, Curve->GetBounds());
  return R;
}

TAffineMatrix TGeoCutGroup::GetJobMatrix() const {
  TAffineMatrix M = OriginMatrix;
  M.DX += WeedShift.X;
  M.DY += WeedShift.Y;
  return M;
}

TRect2D TGeoCutGroup::GetJobBounds() const {
  if (!RectIsValid(Bounds)) return kEmptyCutBounds;
  const TAffineMatrix M = GetJobMatrix();
  const TPoint2D TopLeft = AffineTransformPt(M, {Bounds.Left, Bounds.Top});
  // The weed shift counts twice at the far corner, once in the matrix and once here, which leaves
  // a margin on both sides. Bounds 100 wide with the origin at their left edge and a shift of 10
  // run from 10 to 120.
  const TPoint2D BottomRight = PtAdd(AffineTransformPt(M, {Bounds.Right, Bounds.Bottom}), WeedShift);
  return {TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
}

TGeoCutTile* TGeoCutGroup::GetTile(int32_t Index) const {
  return Index >= 0 && Index < TileCount() ? Tiles[Index].get() : nullptr;
}

TGeoCutTile* TGeoCutGroup::GetOutputTile(int32_t Index) const {
  return Index >= 0 && Index < OutputTileCount() ? OutputTiles[Index] : nullptr;
}

std::unique_ptr<TGeoCutGroup> TGeoCutGroup::Clone(TGeoGroupManager* NewManager) const {
  auto Copy = std::make_unique<TGeoCutGroup>(NewManager);
  Copy->ColorIndex = ColorIndex;
  for (const auto& Tile : Tiles) Copy->Tiles.push_back(Tile->Clone(Copy.get()));
  // The source's pointers refer to its own tiles, so the copy looks up its counterparts by Index,
  // which must equal the position in Tiles.
  for (const TGeoCutTile* Tile : OutputTiles)
    if (Tile->Index >= 0 && Tile->Index < Copy->TileCount()) Copy->OutputTiles.push_back(Copy->GetTile(Tile->Index));
  if (WeedGeometry) Copy->WeedGeometry = WeedGeometry->Clone();
  Copy->Origin = Origin;
  Copy->TileWidth = TileWidth;
  Copy->TileHeight = TileHeight;
  Copy->Bleed = Bleed;
  Copy->TileToMedia = TileToMedia;
  Copy->OriginMatrix = OriginMatrix;
  Copy->TilesAcross = TilesAcross;
  Copy->TilesDown = TilesDown;
  Copy->Bounds = Bounds;
  Copy->LayoutWidth = LayoutWidth;
  Copy->LayoutHeight = LayoutHeight;
  Copy->JobWidth = JobWidth;
  Copy->JobHeight = JobHeight;
  Copy->AutoWeed = AutoWeed;
  Copy->WeedShift = WeedShift;
  Copy->Copies = Copies;
  Copy->Option25 = Option25;
  Copy->Option27 = Option27;
  Copy->Option26 = Option26;
  Copy->Selected = Selected;
  Copy->Excluded = Excluded;
  Copy->AutoRotate = AutoRotate;
  Copy->WholePage = WholePage;
  // Built and Changed are not carried over, so the first EnsureBuilt on the copy lays it out
  // afresh.
  return Copy;
}

}  // namespace zn
