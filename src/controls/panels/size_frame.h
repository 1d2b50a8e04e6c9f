#pragma once
// TSizeFrame: the anchor picker beside the position and size fields. It
// shows which of the nine reference points of the selection (corners, edge
// centres, centre) positioning, resizing and the shown coordinates work
// from, and sets it with a click. The anchor is column + 3 x row of the
// 3 x 3 grid (0 top left ... 8 bottom right) and lives in the published
// property kAnchorPropID; the picker only shows and submits it.
#include <cstdint>

#include "controls/panels/panel_services.h"
#include "controls/panels/tool_bar_frame.h"
#include "controls/panels/side_panel_factory.h"

namespace zn {

class TStaticPreviewBox;

inline constexpr int32_t kAnchorPropID = 11004;
inline constexpr int32_t kAnchorBoxCtrlID = 1008;
// The command's control id (not the box's).
inline constexpr int32_t kAnchorCmdCtrlID = 1;
// Pitch of the picker's cells in the box, in pixels.
inline constexpr int32_t kAnchorCellPitch = 11;
inline constexpr int32_t kSizeFrameWidth = 42;

// The anchor a press at (X, Y) of the picker box asks for; -1 outside the
// 3 x 3 cells.
int32_t AnchorAt(int32_t x, int32_t y);
// The cell of Anchor inside the box (the outline the picker draws).
QRect AnchorCellRect(int32_t anchor);

class TSizeFrame final : public TToolBarFrame {
 public:
  TSizeFrame(const TSidePanelServices& services, ITool* tool);

  TStaticPreviewBox* AnchorBox() const { return anchorBox_; }
  // The anchor last shown to the picker; -1 when it holds none.
  int32_t ShownAnchor() const;
  // A press at (X, Y) of the picker box (any button).
  void AnchorPressed(int32_t x, int32_t y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintAnchor(QPainter& canvas);

  TStaticPreviewBox* anchorBox_;
};

class TznSizeFrameControlFactory final : public TSidePanelFactory {
 public:
  explicit TznSizeFrameControlFactory(TSidePanelServices services, IToolUsage* tools = nullptr)
      : TSidePanelFactory(std::move(services), tools) {}
  TEditCtrlFrame* CreateFrame(ITool* tool) override;
};

}  // namespace zn
