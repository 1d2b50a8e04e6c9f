#pragma once
// The cut group of one colour: places the colour's curves in job space (the
// bounds start at the weed shift), divides them into tiles that fit the
// media, and carries the weed boxes and lines around them. Nesting moves the
// colour's objects by changing their curves' own matrices; ResetLayout puts
// them back.
//
// A group belongs to its manager and reads the job geometry through it; the
// group owns its tiles, and OutputTiles lists those that hold geometry.
// Invalid bounds (no curves, or coordinates so absurd that the tile grid
// would exceed kMaxCutTiles) leave the group without tiles.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "output/cutting/bounding_box.h"
#include "output/cutting/geo_cut_tile.h"

namespace zn {

class TCompoundGeo;
class TGeoGroupManager;
struct TCutGroupRec;

// More tiles than this come only from absurd geometry; such bounds are
// treated as invalid rather than laid out.
inline constexpr int64_t kMaxCutTiles = 10000;
// Nor is anything longer than a kilometre nested or packed: whole-millimetre
// sizes beyond it would overflow the packer's arithmetic.
inline constexpr float kMaxPackExtent = 1e6f;

class TGeoCutGroup {
 public:
  explicit TGeoCutGroup(TGeoGroupManager* Manager);
  ~TGeoCutGroup();

  TGeoGroupManager* Manager = nullptr;
  int32_t ColorIndex = 0;  // negative takes every curve
  std::vector<std::unique_ptr<TGeoCutTile>> Tiles;
  std::vector<TGeoCutTile*> OutputTiles;
  TRef<TCompoundGeo> WeedGeometry;
  TPoint2D Origin;
  float TileWidth = 0;
  float TileHeight = 0;
  TPoint2D Bleed;
  uint8_t TileToMedia = 0;
  TAffineMatrix OriginMatrix;
  int32_t TilesAcross = 0;
  int32_t TilesDown = 0;
  TRect2D Bounds;
  float LayoutWidth = 0;
  float LayoutHeight = 0;
  float JobWidth = 0;
  float JobHeight = 0;
  uint8_t AutoWeed = 0;
  TPoint2D WeedShift;
  int32_t Copies = 1;
  uint8_t Option25 = 1;  // dialog options, not read by the layout
  uint8_t Option27 = 1;
  uint8_t Option26 = 1;
  uint8_t Selected = 0;
  uint8_t Excluded = 0;
  uint8_t AutoRotate = 1;
  uint8_t WholePage = 0;
  uint8_t Changed = 0;
  uint8_t Built = 0;

  // ---- Layout ----
  void Setup(int32_t AColorIndex, TPoint2D Media, TPoint2D ABleed);
  void LayoutSingleTile();
  void LayoutTiles();
  bool UpdateTiles();
  bool EnsureBuilt();
  void Invalidate();
  void ClearTiles();
  void RebuildOutputTiles();
  void ResetLayout();
  void ResetOrigin();
  void SetCopies(int32_t N);

  // ---- Queries ----
  TCompoundGeo* Geometry() const;
  std::vector<TGeoCurve*> GetCurves() const;
  static std::vector<TGeoCurve*> CurvesInRect(const std::vector<TGeoCurve*>& List, const TRect2D& R);
  TRect2D GetBounds() const;
  TAffineMatrix GetJobMatrix() const;
  TRect2D GetJobBounds() const;
  int32_t TileCount() const { return static_cast<int32_t>(Tiles.size()); }
  TGeoCutTile* GetTile(int32_t Index) const;
  int32_t OutputTileCount() const { return static_cast<int32_t>(OutputTiles.size()); }
  TGeoCutTile* GetOutputTile(int32_t Index) const;

  // ---- Nesting: packs the colour's objects as tightly as the media allows;
  // nothing happens for bounds that are invalid or beyond kMaxPackExtent ----
  void Nest(int32_t Spacing);

  // ---- Weeding (all in page-job space) ----
  std::vector<TBoundingBox> GetCurveBoxes(bool Directional, float Margin) const;
  static void MergeOverlappingBoxes(std::vector<TBoundingBox>& Boxes);
  // A box with one line through its middle, broken at the objects. Null for
  // an invalid R.
  std::unique_ptr<TGeoCurve> MakeSpeedBox(const TRect2D& R, float Offset) const;
  // A box with (WithLines) lines through the gaps between rows or columns
  // of objects. Null for an invalid R.
  std::unique_ptr<TGeoCurve> MakeWeedBox(const TRect2D& R, bool WithLines, float Offset) const;
  void AddWeedLines(TGeoCurve& Box, TPoint2D P, bool Horizontal) const;
  // A copy of Box without the lines P touches, or with a new line through P
  // when it touches none. Null when Box has no valid bounds.
  std::unique_ptr<TGeoCurve> ToggleWeedLine(const TGeoCurve& Box, TPoint2D P, float Scale) const;
  void RebuildWeeding();

  std::unique_ptr<TGeoCutGroup> Clone(TGeoGroupManager* NewManager) const;

  // ---- Stored settings (cut manager files); tiles are not stored ----
  void SaveToRec(TCutGroupRec& Rec) const;
  void LoadFromRec(const TCutGroupRec& Rec);

 private:
  void ResetBounds();
  void StoreJobSize();
  // The one tile of an untiled layout, prepared and numbered.
  void AddSingleTile(const TRect2D& Cell);
  bool NewWeedCurve(std::unique_ptr<TGeoCurve>& Curve, const TRect2D& Box) const;
};

}  // namespace zn
