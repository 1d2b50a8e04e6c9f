/*
 * Shows the clip buffer's bundles as a grid of thumbnails and pastes the clicked one into the
 * active page. Mouse moves set the hot index and request a repaint; the painting then draws the
 * highlight and writes the caption below the grid. The bundle list is fetched anew through source_
 * for each paint and click, so the frame keeps only the hot index between events.
 */
#include "controls/panels/clip_buffer_frame.h"

#include <QLabel>
#include <QPainter>

#include "app/app_state.h"
#include "app/clipboard/clipboard_commands.h"
#include "controls/panels/flyout_parts.h"
#include "controls/themed/pickers/item_highlight.h"
#include "document/zn_document.h"
#include "drawing/qt_bridge.h"

namespace zn {
namespace {

constexpr int32_t kGridLeft = 4;
constexpr int32_t kGridSide = 360;

}  // namespace

// Pastes the bundle and records it as one undo step; false when there is nothing to paste, no
// document, or the paste made no step.
bool PasteBundleIntoActivePage(TAppState* state, TClipboardObject* bundle) {
  if (!state || !bundle) return false;
  TZnDocument* doc = state->GetActiveDocument();
  // Tested before pasting, so that the document is not changed when there is no undo manager to
  // take the step.
  if (!doc || !doc->UndoMan) return false;
  TRef<TZnUndo> step = PasteClipboardObject(PasteTargetOf(*state), bundle);
  if (!step) return false;
  step->UndoID = kClipBufferPasteUndoID;
  // Detach gives up the reference held here and hands it to the undo manager.
  doc->UndoMan->AddUndo(step.Detach(), true);
  return true;
}

TClipBufferFrame::TClipBufferFrame(const TSidePanelServices& services, TClipBufferSource source, ITool* tool)
    : TToolBarFrame(services.Host, tool),
      services_(services),
      source_(std::move(source)),
      grid_(new TPanelPaintBox(this)),
      info_(new QLabel(this)) {
  resize(366, 390);
  AddBevel(this, QRect(2, 2, 364, 364), false);
  grid_->setGeometry(kGridLeft, kGridLeft, kGridSide, kGridSide);
  WireGridBox(*grid_, this);
  AddBevel(this, QRect(6, 369, 331, 19), true);
  info_->setGeometry(12, 372, 317, 13);
  close_ = AddCloseButton(this, QRect(339, 368, 23, 22), [this] { services_.CancelFlyouts(); });
}

// The bundles that fit the grid, as a copy of the references: the bundles stay alive while the
// caller works, even if the buffer's own list changes. Empty without a source or a list.
std::vector<TRef<TClipboardObject>> TClipBufferFrame::Shown() const {
  const std::vector<TRef<TClipboardObject>>* all = source_.Bundles ? source_.Bundles() : nullptr;
  if (!all) return {};
  const size_t count = std::min<size_t>(all->size(), size_t(kClipBufferGrid.Count()));
  return {all->begin(), all->begin() + count};
}

void TClipBufferFrame::DrawCell(QPainter& painter, const std::vector<TRef<TClipboardObject>>& bundles,
                                int32_t index, bool hot) {
  if (index < 0) return;
  // Cleared first, so that a hot cell without a bundle leaves the caption blank; a filled one sets
  // it at the end.
  if (hot) info_->clear();
  const QRect cell = kClipBufferGrid.CellRect(index);
  if (index >= int32_t(bundles.size())) {
    painter.fillRect(cell, Qt::white);
    return;
  }
  const TClipboardObject& bundle = *bundles[size_t(index)];
  if (bundle.Thumbnail) painter.drawImage(cell.topLeft(), WrapBitmap(static_cast<const TBitmap32&>(*bundle.Thumbnail)));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(hot ? QColor(Qt::white) : QColor(Qt::lightGray));
  // One pixel smaller each way, because the outline extends past the given size and would touch
  // the neighbouring cells.
  painter.drawRect(cell.adjusted(0, 0, -1, -1));
  if (!hot) return;
  DrawItemHighlight(painter, cell);
  info_->setText(QString::fromStdString(bundle.Caption));
}

void TClipBufferFrame::PaintGrid(QPainter& painter) {
  const std::vector<TRef<TClipboardObject>> bundles = Shown();
  for (int32_t i = 0; i < int32_t(bundles.size()); ++i) DrawCell(painter, bundles, i, i == hotIndex_);
  // The hot cell beyond the bundles is drawn too: it turns white as the
  // pointer passes, so the empty cells show they hold nothing.
  if (hotIndex_ >= int32_t(bundles.size())) DrawCell(painter, bundles, hotIndex_, true);
}

void TClipBufferFrame::SetHotIndex(int32_t index) {
  // Moves within one cell end here and cause no repaint.
  if (index == hotIndex_) return;
  hotIndex_ = index;
  // With no hot cell the painting never touches the caption, so the old text has to be removed
  // here.
  if (index < 0) info_->clear();
  grid_->update();
}

void TClipBufferFrame::GridMouseMove(int32_t x, int32_t y) { SetHotIndex(kClipBufferGrid.IndexAt(x, y)); }

void TClipBufferFrame::GridMouseUp(int32_t x, int32_t y) {
  // A release outside the grid gives -1. The flyouts are closed in that case too, and after a
  // click on an empty cell; only the paste is skipped.
  const int32_t index = kClipBufferGrid.IndexAt(x, y);
  services_.CancelFlyouts();
  const std::vector<TRef<TClipboardObject>> bundles = Shown();
  if (index < 0 || index >= int32_t(bundles.size())) return;
  PasteBundleIntoActivePage(source_.State ? source_.State() : nullptr, bundles[size_t(index)].get());
}

TEditCtrlFrame* TznClipBufferFrameControlFactory::CreateFrame(ITool* tool) {
  auto* frame = TEditCtrlFrame::Create<TClipBufferFrame>(Services(), source_, tool);
  frame->UpdateControls();
  return frame;
}

}  // namespace zn
