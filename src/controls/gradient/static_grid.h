#pragma once
// TStaticGrid: an always-visible pick grid of a resource server's catalogue,
// drawn by the server's list painter. It marks the item that is the current
// value, follows the pointer with its selection, and submits the clicked
// item (its item ID as a TDataInt of PropertyID, command type ctDynList)
// through OnSubmitData. Without a painter it shows nothing selectable and
// submits nothing.
//
// List positions run row by row; the painter maps a catalogue position
// (with kChoiceRefFlag) to its server index.
//
// Command playback shows where the grid is (DisplayCtrl), frames it in red
// while it is about to be used (HighlightCtrl) and walks the selection to
// the played item over the three positions before it, with the click
// sounds and pauses of Services.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "controls/core/control_services.h"
#include "controls/core/highlight_frame.h"
#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_ctrl_host.h"

class QScrollBar;

namespace zn {

class TStaticGrid : public QWidget,
                    public TFormOwnedInterface,
                    public IToolCtrl,
                    public IPainterClient,
                    public IToolTextCtrl,
                    public IDisplayCtrl,
                    public ISimulateCtrl {
 public:
  explicit TStaticGrid(QWidget* parent = nullptr);
  ~TStaticGrid() override;

  int32_t ToolID = -1;
  int32_t CtrlID = -1;
  int32_t OwnerID = -1;
  int32_t PropertyID = -1;
  int32_t ContentID = 0;
  TToolText ToolText;
  TCmdProc OnSubmitData;
  // A double click on a valid position (after its submission).
  std::function<void()> OnDoubleClick;
  // The width of the grid line between cells (0: none).
  int32_t GridLineWidth = 0;
  // Sounds and pauses of command playback; unset: silent, without pauses.
  TControlServices Services;

  // IPainterClient: the cells take the painter's item size.
  int32_t GetContentID() override { return ContentID; }
  TRef<IDynamicPainter> GetPainter() override { return painter_; }
  void SetPainter(TRef<IDynamicPainter> painter) override;

  TCtrlInfo GetCtrlInfo() override { return TCtrlInfo{OwnerID, PropertyID, ToolID, CtrlID}; }
  void SetCtrlInfo(const TCtrlInfo& info) override;
  // Null without a painter or while the current value is below 0.
  std::unique_ptr<TData> GetPayload() override;
  // Stores the integer as the current value and selects its cell.
  void DisplayData(const TData* data) override;
  const TToolText& GetToolText() override { return ToolText; }
  // Walks the selection to the command's item without submitting anything.
  void SimulateCmd(IUserCmd* cmd) override;
  // The cells' area on the screen (without the scroll bar); not shown while
  // the parent has no window.
  TShowCtrlRes DisplayCtrl(const TData* payload) override;
  void UnDisplayCtrl() override { HighlightCtrl(false); }
  // Highlighted: a light orange ground and the red frame around the grid.
  void HighlightCtrl(bool isHighlighted) override;
  bool Highlighted() const { return highlighted_; }

  int32_t Columns() const { return columns_; }
  int32_t RowCount() const { return rows_; }
  int32_t TopRow() const { return topRow_; }
  int32_t Selection() const { return selection_; }
  int32_t CurrentValue() const { return current_; }
  // Re-reads the catalogue when the painter saw it change (after a
  // category switch, say); selects position 0 then.
  void RefreshFromPainter();
  // The list position of an item ID in the catalogue, or -1.
  int32_t PositionOfValue(int32_t id) const;
  // The valid list position under a point of the grid, or -1.
  int32_t PositionAt(QPoint p) const;
  void SelectPosition(int32_t p);
  void SubmitPosition(int32_t p);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool ValidPosition(int32_t p) const;
  int32_t CatalogueCount() const;
  int32_t VisibleRows() const;
  void FitColumns();
  void SetItemCount(int32_t n);
  void ScrollTo(int32_t topRow);
  void ScrollBarMoved(int32_t value);
  void EnsureVisible(int32_t p);
  // Selects P and shows it at once.
  void ShowPosition(int32_t p);

  TRef<IDynamicPainter> painter_;
  QScrollBar* scrollBar_ = nullptr;
  int32_t current_ = -1;
  int32_t selection_ = -1;
  int32_t seenChanges_ = -1;
  int32_t columns_ = 1;
  int32_t rows_ = 0;
  int32_t topRow_ = 0;
  int32_t cellWidth_ = 80;
  int32_t cellHeight_ = 80;
  int32_t updating_ = 0;
  bool hover_ = false;
  bool pressed_ = false;
  bool highlighted_ = false;
  std::unique_ptr<THighlightFrame> frame_;
};

}  // namespace zn
