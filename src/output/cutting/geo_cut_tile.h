#pragma once
// One tile of a colour group: the piece of media the plotter cuts in one go.
// Its cell is a rectangle of the group's job space; the tile finds the
// geometry inside the cell, trims the cut rectangle, turns and positions it
// on the media (the tile matrix) and delivers the clipped cut contours a
// spool file is made of. Copies of a tile can be packed side by side on the
// media.
//
// A tile belongs to its group and points to it without owning it; every
// query of a tile without group answers as for an empty tile.
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/affine_matrix.h"
#include "output/cutting/cut_seg_contour.h"
#include "output/cutting/pack_list.h"

namespace zn {

class TGeoCurve;
class TGeoCutGroup;

// Neighbours bits.
inline constexpr int32_t kTileLeftNeighbour = 1;
inline constexpr int32_t kTileUpperNeighbour = 2;
inline constexpr int32_t kTileRightNeighbour = 4;
inline constexpr int32_t kTileLowerNeighbour = 8;

class TGeoCutTile {
 public:
  TGeoCutTile(TGeoCutGroup* Group, const TRect2D& Cell, int32_t Index);

  TGeoCutGroup* Group = nullptr;
  int32_t Index = 0;
  // The cut rectangle reaches the cell edge at the smallest x, largest x,
  // largest y and smallest y of job space.
  uint8_t TrimLeft = 0;
  uint8_t TrimRight = 0;
  uint8_t TrimTop = 0;
  uint8_t TrimBase = 0;
  // Quarter turns; bit 0 is the turn chosen automatically.
  int32_t Rotation = 0;
  float PositionX = 0;
  float PositionY = 0;
  TAffineMatrix TileMatrix;  // job space to media space
  TRect2D TileRect;          // on the media
  TRect2D CutRect;           // job space
  TRect2D CellRect;          // job space
  TRect2D ContentRect;       // job space, grown by the weed shift
  int32_t Neighbours = 0;
  int32_t Number = -1;  // position among the group's output tiles
  uint8_t TileBox = 0;  // dialog option, not read by the layout
  std::unique_ptr<TPackList> CopiesPack;
  uint8_t Changed = 0;
  uint8_t Refreshed = 0;

  void UpdateContentRect();
  void UpdateCutRect();
  void Relayout(bool AutoRotate);
  // The group's curves that reach into the cell (all of them when the
  // group is not tiled).
  std::vector<TGeoCurve*> GetCurvesInTile() const;
  // The tile's curves and the group's weed geometry in media space; with
  // Clip cut to the tile rectangle. Empty when nothing remains.
  TCutSegContourList GetCutContours(bool Clip) const;

  bool HasContent() const { return RectIsValid(ContentRect); }
  bool IsTiledToMedia() const;
  int32_t CopyCount() const;
  int32_t GetColorIndex() const;

  void PackCopies();
  void EnsurePacked();
  TRect2D GetCopiesBounds() const;

  void MarkChanged();
  // False when nothing was to be done since the last MarkChanged.
  bool Refresh();
  std::unique_ptr<TGeoCutTile> Clone(TGeoCutGroup* NewGroup) const;

 private:
  bool HasGeometry() const;
};

}  // namespace zn
