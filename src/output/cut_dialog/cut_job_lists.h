#pragma once
// What the cut file manager's lists show of a cut job: the colour list (one
// row per colour group), the tile list (one item per output tile of every
// colour that is cut), the tile choice of the current colour and the media
// size choices. Widgets fill themselves from these; tests read them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zn {

class TCutMaker;
class TGeoCutGroup;
class TWorkSpace;

struct TCutColorRow {
  int32_t Index = 0;
  std::string Copies;  // "Qty"
  std::string Name;    // "Color": the colour's name
  std::string Tiling;  // output tile count when tiled to media, else " "
  std::string Media;   // tile width and height without unit
  bool Included = true;  // the check box
  uint32_t Swatch = 0;   // dimmed display colour, ARGB
};

struct TCutTileItem {
  int32_t ColorIndex = 0;
  int32_t TileIndex = 0;  // the tile's Index within its group
  std::string Text;       // "n/m", or "c: 0/0" for a colour without tiles
  int32_t Code() const { return ColorIndex * 65536 + TileIndex; }
};

// The colour's name from the cut maker's colour information; "Color n"
// for an index outside the colour list.
std::string CutColorName(const TCutMaker& maker, int32_t index);
// The display colour of the colour at Index (the contour-cut colour for an
// index outside the list), dimmed on request.
uint32_t CutDisplayColor(const TCutMaker& maker, int32_t index, bool dim);

std::vector<TCutColorRow> CutColorRows(const TCutMaker& maker, const TWorkSpace& workSpace);
std::vector<TCutTileItem> CutTileItems(const TCutMaker& maker);
// The item of Color and Tile, else the first of Color, else -1.
int32_t FindTileItem(const std::vector<TCutTileItem>& items, int32_t color, int32_t tile);
// The caption of a tile list item: the colour number, and the tile number
// when it is not the first; and whether it is written in black on Fill.
std::string TileItemCaption(const TCutTileItem& item);
bool TileCaptionIsBlack(uint32_t fill);
// "Tile: n / m" for each tile of Group.
std::vector<std::string> TileChoices(const TGeoCutGroup* group);

// The media widths offered for the tile width: the common roll widths, an
// empty item, then every whole inch from 6 to 100.
std::vector<std::string> MediaSizeItems();
// The millimetres before "mm" of a media size item; none without.
std::optional<float> MediaSizeOfItem(const std::string& item);

}  // namespace zn
