#pragma once
// TClipBufferFrame: the program's clipboard as a 3 x 3 grid of thumbnails
// of its bundles, newest first, shown in a fly-out. Moving over a cell
// highlights it and describes its bundle; a click closes the fly-out and
// pastes that bundle into the active page as one "Paste" step. The frame
// keeps no copy of the clipboard: it asks for the bundles at every paint.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "controls/panels/cell_grid.h"
#include "controls/panels/panel_paint_box.h"
#include "controls/panels/panel_services.h"
#include "controls/panels/tool_bar_frame.h"
#include "document/file/clipboard_object.h"
#include "controls/panels/side_panel_factory.h"

class QLabel;
class QToolButton;

namespace zn {

class TAppState;

// Only the first nine bundles of the clipboard have a cell.
inline constexpr TCellGrid kClipBufferGrid{3, 3, 120};
// The undo id of the paste step.
inline constexpr int32_t kClipBufferPasteUndoID = 1;

// What the panel reads: the clipboard's bundles (newest first) and the
// application state whose active page takes a paste (null: none).
struct TClipBufferSource {
  std::function<const std::vector<TRef<TClipboardObject>>*()> Bundles;
  std::function<TAppState*()> State;
};

// Pastes Bundle into the active page of State as one "Paste" step; false
// (nothing done) without state, active document or bundle.
bool PasteBundleIntoActivePage(TAppState* state, TClipboardObject* bundle);

class TClipBufferFrame final : public TToolBarFrame {
 public:
  TClipBufferFrame(const TSidePanelServices& services, TClipBufferSource source, ITool* tool);

  TPanelPaintBox* Grid() const { return grid_; }
  QLabel* InfoLabel() const { return info_; }
  QToolButton* CloseButton() const { return close_; }
  int32_t HotIndex() const { return hotIndex_; }

  // The mouse over the grid at (X, Y), and leaving it.
  void GridMouseMove(int32_t x, int32_t y);
  void GridMouseLeave() { SetHotIndex(-1); }
  // A release at (X, Y) of the grid (any button).
  void GridMouseUp(int32_t x, int32_t y);
  void PaintGrid(QPainter& painter);

 private:
  std::vector<TRef<TClipboardObject>> Shown() const;
  void SetHotIndex(int32_t index);
  void DrawCell(QPainter& painter, const std::vector<TRef<TClipboardObject>>& bundles, int32_t index, bool hot);

  TSidePanelServices services_;
  TClipBufferSource source_;
  int32_t hotIndex_ = 0;
  TPanelPaintBox* grid_;
  QLabel* info_;
  QToolButton* close_ = nullptr;
};

class TznClipBufferFrameControlFactory final : public TSidePanelFactory {
 public:
  TznClipBufferFrameControlFactory(TSidePanelServices services, TClipBufferSource source, IToolUsage* tools = nullptr)
      : TSidePanelFactory(std::move(services), tools), source_(std::move(source)) {}
  TEditCtrlFrame* CreateFrame(ITool* tool) override;

 private:
  TClipBufferSource source_;
};

}  // namespace zn
