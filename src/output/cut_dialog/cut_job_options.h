#pragma once
// The colour group and tile options of a cut job as the cut file manager's
// controls edit them (copies, tiling, tile size, bleed, weeding, trims,
// rotation, position), the colour commands (delete, merge, display
// colour), and the cutter choice that sets the media size.
//
// Group settings apply to the current colour, to the colours selected in
// the colour list (the groups' Selected flags, which the list keeps), or to
// every colour when the model's ApplyToAll says so. Each set is one undo
// step.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/data.h"

namespace zn {

class TCutDialogModel;
class TCutGroupViewer;
class TGeoCutGroup;
class TGeoCutTile;
class TPlotterManager;

inline constexpr int32_t kMaxCopies = 1000;  // counts from here on are ignored
inline constexpr char kGenericPlotterName[] = "Generic Plotter";
inline constexpr char kCurrentPlotterKey[] = "CurrentPlotter";
// What a chosen display colour's fill reference is made of.
inline constexpr int32_t kDisplayColorFillBase = 0x10000000;

class TCutJobOptions {
 public:
  explicit TCutJobOptions(TCutDialogModel& model) : Model(model) {}

  TCutDialogModel& Model;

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
  // Gives the colour at Index a fill reference of its own that shows as Rgb
  // (0xRRGGBB, the way the display colours of such fills read it).
  bool SetDisplayColor(int32_t index, uint32_t rgb);

  // ---- Cutters ----
  // Takes the cutter Index of Plotters (its media width and length) as the
  // job's media; false for an index outside the list.
  bool ChooseCutter(const TPlotterManager& plotters, int32_t index);

 private:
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
