#include "output/cut_dialog/cut_job_lists.h"

#include <charconv>
#include <cmath>

#include "foundation/text/utf_text.h"
#include "foundation/text/work_space.h"
#include "output/cutting/cut_maker.h"

namespace zn {

namespace {

constexpr uint32_t kBlackTextAbove = 192;
constexpr int32_t kFirstInch = 6;
constexpr int32_t kLastInch = 100;

bool HasColor(const TCutMaker& maker, int32_t index) {
  const TGeoGroupManager* manager = maker.Manager();
  return manager != nullptr && index >= 0 && index < static_cast<int32_t>(manager->Colors.size());
}

}  // namespace

std::string CutColorName(const TCutMaker& maker, int32_t index) {
  if (!HasColor(maker, index)) return "Color " + std::to_string(index);
  TVinylColorInfo info;
  maker.GetColorInfo(maker.Manager()->Colors[static_cast<size_t>(index)], info);
  return Utf16ToUtf8(CutfileNameText(info.Name));
}

uint32_t CutDisplayColor(const TCutMaker& maker, int32_t index, bool dim) {
  const int32_t fill = HasColor(maker, index) ? maker.Manager()->Colors[static_cast<size_t>(index)] : kContourCutFill;
  return maker.GetCutColor(fill, dim);
}

std::vector<TCutColorRow> CutColorRows(const TCutMaker& maker, const TWorkSpace& workSpace) {
  std::vector<TCutColorRow> rows;
  const TGeoGroupManager* manager = maker.Manager();
  if (manager == nullptr) return rows;
  for (int32_t i = 0; i < manager->GroupCount(); ++i) {
    const TGeoCutGroup& group = *manager->GetGroup(i);
    TCutColorRow row;
    row.Index = i;
    row.Copies = std::to_string(group.Copies);
    row.Name = CutColorName(maker, i);
    row.Tiling = group.TileToMedia ? std::to_string(group.OutputTileCount()) : " ";
    row.Media = workSpace.FormatSize(workSpace.FromMM(group.TileWidth), workSpace.FromMM(group.TileHeight), 0);
    row.Included = !group.Excluded;
    row.Swatch = CutDisplayColor(maker, i, true);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<TCutTileItem> CutTileItems(const TCutMaker& maker) {
  std::vector<TCutTileItem> items;
  const TGeoGroupManager* manager = maker.Manager();
  if (manager == nullptr) return items;
  for (int32_t i = 0; i < manager->GroupCount(); ++i) {
    const TGeoCutGroup& group = *manager->GetGroup(i);
    if (group.Excluded) continue;
    const int32_t count = group.OutputTileCount();
    if (count == 0) items.push_back({i, 0, std::to_string(i) + ": 0/0"});
    for (int32_t n = 0; n < count; ++n)
      items.push_back({i, group.OutputTiles[static_cast<size_t>(n)]->Index,
                       std::to_string(n + 1) + "/" + std::to_string(count)});
  }
  return items;
}

int32_t FindTileItem(const std::vector<TCutTileItem>& items, int32_t color, int32_t tile) {
  int32_t sameColor = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].ColorIndex != color) continue;
    if (items[i].TileIndex == tile) return static_cast<int32_t>(i);
    if (sameColor < 0) sameColor = static_cast<int32_t>(i);
  }
  return sameColor;
}

std::string TileItemCaption(const TCutTileItem& item) {
  std::string caption = std::to_string(item.ColorIndex + 1);
  if (item.TileIndex != 0) caption += " (" + std::to_string(item.TileIndex + 1) + ")";
  return caption;
}

bool TileCaptionIsBlack(uint32_t fill) {
  return ((fill >> 16) & 0xFF) > kBlackTextAbove || ((fill >> 8) & 0xFF) > kBlackTextAbove ||
         (fill & 0xFF) > kBlackTextAbove;
}

std::vector<std::string> TileChoices(const TGeoCutGroup* group) {
  std::vector<std::string> choices;
  if (group == nullptr) return choices;
  for (const auto& tile : group->Tiles)
    choices.push_back("Tile: " + std::to_string(tile->Index + 1) + " / " + std::to_string(group->TileCount()));
  return choices;
}

std::vector<std::string> MediaSizeItems() {
  std::vector<std::string> items{"381mm (15 inch)", "508mm (20 inch)", "584mm (23 inch)", "610mm (24 inch)", ""};
  for (int32_t inch = kFirstInch; inch <= kLastInch; ++inch)
    items.push_back(std::to_string(static_cast<int32_t>(std::lround(inch * 25.4))) + "mm (" + std::to_string(inch) +
                    " inch)");
  return items;
}

std::optional<float> MediaSizeOfItem(const std::string& item) {
  const size_t mm = item.find("mm");
  if (mm == std::string::npos || mm == 0) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + mm, value);
  if (error != std::errc() || end != item.data() + mm || !(value > 0)) return std::nullopt;
  return value;
}

}  // namespace zn
