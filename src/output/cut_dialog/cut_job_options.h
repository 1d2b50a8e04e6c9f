#pragma once
// The colour group and tile options of a cut job as the cut file manager's
// controls edit them (copies, tiling, tile size, bleed, weeding, trims,
// rotation, position), the colour commands (delete, merge, display
// colour), and the cutter choice that sets the media size.
//
// Group settings apply to the current colour, to the colours selected in
// the colour list (the groups' Selected flags, which the list keeps), or to
// every colour when ApplyToAll says so. Each set is one undo step of the
// viewer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/data.h"

namespace zn {

class TCutMaker;
class TCutGroupViewer;
class TGeoCutGroup;
class TGeoCutTile;
class TPlotterManager;

// Property ids of the colour group and tile controls.
inline constexpr int32_t kPropAutoWeed = 21;
inline constexpr int32_t kPropTileToMedia = 22;
inline constexpr int32_t kPropRotate90 = 23;
inline constexpr int32_t kPropTileBox = 24;
inline constexpr int32_t kPropOption25 = 25;
inline constexpr int32_t kPropOption26 = 26;
inline constexpr int32_t kPropOption27 = 27;
inline constexpr int32_t kPropTrimLeft = 28;
inline constexpr int32_t kPropTrimBase = 29;
inline constexpr int32_t kPropTrimRight = 30;
inline constexpr int32_t kPropTrimTop = 31;
inline constexpr int32_t kPropIncluded = 32;
inline constexpr int32_t kPropTileWidth = 1092;
inline constexpr int32_t kPropTileHeight = 1093;
inline constexpr int32_t kPropPositionX = 2005;
inline constexpr int32_t kPropPositionY = 2006;
inline constexpr int32_t kPropRoomRight = 10055;
inline constexpr int32_t kPropRoomBelow = 10056;
inline constexpr int32_t kPropBleedX = 100225;
inline constexpr int32_t kPropBleedY = 100226;
inline constexpr int32_t kPropCopies = 100286;

inline constexpr int32_t kMaxCopies = 1000;  // counts from here on are ignored
inline constexpr char kGenericPlotterName[] = "Generic Plotter";
inline constexpr char kCurrentPlotterKey[] = "CurrentPlotter";
// What a chosen display colour's fill reference is made of.
inline constexpr int32_t kDisplayColorFillBase = 0x10000000;

class TCutJobOptions {
 public:
  explicit TCutJobOptions(TCutMaker& maker) : Maker(maker) {}

  TCutMaker& Maker;
  bool ApplyToAll = true;
  // The cut maker's media size (the chosen cutter's, or the spooler's).
  float JobMediaWidth = 0;
  float JobMediaLength = 0;

  TCutGroupViewer* Viewer() const;
  TGeoCutGroup* CurrentGroup() const;
  TGeoCutTile* CurrentTile() const;

  // ---- Property levels: null (control disabled) or false when this level
  // does not know the id or has no current group or tile ----
  std::unique_ptr<TData> GetGroupData(int32_t id) const;
  bool SetGroupData(const TData& data);
  std::unique_ptr<TData> GetTileData(int32_t id) const;
  bool SetTileData(const TData& data);

  // ---- Group settings (inside the caller's undo step) ----
  void SetAutoWeed(bool value);
  void SetTileToMedia(bool value);
  // 0 stands for the media width, for the height as well.
  void SetTileSize(bool height, float value);
  void SetCopies(int32_t n);
  // "Reset Tiles": every colour's tile width back to the cutter's media
  // width. One undo step.
  void ResetTiles();
  // "Reset": the current colour's curves back where the page had them; no
  // undo step.
  void ResetLayout();

  // ---- Colour commands, on the colours selected in the list ----
  bool DeleteSelectedColors();
  bool MergeSelectedColors();
  // The first selected colour, or -1.
  int32_t FirstSelectedColor() const;
  // Gives the colour at Index the display colour Rgb (red in the low byte).
  bool SetDisplayColor(int32_t index, uint32_t rgb);

  // ---- Cutters ----
  // Takes the cutter Index of Plotters (its media width and length) as the
  // job's media; false for an index outside the list.
  bool ChooseCutter(const TPlotterManager& plotters, int32_t index);
  // Takes the cut maker's media size as the job's.
  void UpdateMediaSize();

 private:
  bool IsArrangeMode() const;
  template <typename Fn>
  void ForGroups(bool all, Fn fn) const;
};

// The cutter names for the cutter list: the known cutters in load order,
// or "Generic Plotter" alone when there is none.
std::vector<std::string> CutterNames(const TPlotterManager& plotters);
// The index among Names of the cutter the cut spooler last used (key
// "CurrentPlotter" of its settings file, compared without regard to case);
// -1 when the file, the key or the name is missing.
int32_t ReadCurrentPlotter(const std::string& cutInfoFile, const std::vector<std::string>& names);

}  // namespace zn
