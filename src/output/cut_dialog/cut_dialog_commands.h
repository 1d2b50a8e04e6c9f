#pragma once
// The commands of the cut file manager's buttons and menu entries: arrange
// commands, colour and tile commands, job files, spool output and zooming
// the view. The dialog shows a control for each; a command runs what is
// bound to it, and its control is enabled only while something is bound.
// The values 1 to 8 are those the selection command property (2) carries.
#include <array>
#include <cstdint>
#include <functional>

namespace zn {

enum class TCutCommand : int32_t {
  None = 0,
  Duplicate = 1,
  Delete = 2,
  AddWeedBox = 3,
  AlignMarkTool = 4,
  Group = 5,
  Ungroup = 6,
  BreakContours = 7,
  CombineContours = 8,
  SpeedBoxButton,  // break the selection, then a speed box around it
  AddSpeedBox,
  DeleteWeedBoxes,
  FlattenWeedBoxes,
  AddAlignMarks,
  AutoNest,
  AutoGroup,
  ResetOrigin,
  RotateLeft5,
  RotateRight5,
  Rotate90,
  RotateAll,
  FitToMedia,
  ResetTiles,
  ResetLayout,
  DeleteColor,
  MergeColors,
  ChangeDisplayColor,
  LoadJob,
  SaveJob,
  SpoolTile,
  LaunchSpooler,
  UsageReport,
  HelpTopics,
  CutAll,
  CutTile,
  ResetToJob,
  RevertEdits,
  // The view's.
  ZoomIn,
  ZoomOut,
  ZoomToSelected,
  ZoomToAll,
  Count_,
};

class TCutCommandTable {
 public:
  using THandler = std::function<void()>;

  // Replaces what was bound to Command; an empty handler unbinds it.
  void Bind(TCutCommand command, THandler handler) { handlers_[Slot(command)] = std::move(handler); }
  bool IsBound(TCutCommand command) const { return static_cast<bool>(handlers_[Slot(command)]); }
  // False when nothing is bound.
  bool Run(TCutCommand command) const {
    const THandler& handler = handlers_[Slot(command)];
    if (!handler) return false;
    handler();
    return true;
  }

 private:
  static size_t Slot(TCutCommand command) {
    const auto index = static_cast<size_t>(command);
    return index < kCount ? index : 0;
  }
  static constexpr size_t kCount = static_cast<size_t>(TCutCommand::Count_);
  std::array<THandler, kCount> handlers_{};
};

}  // namespace zn
