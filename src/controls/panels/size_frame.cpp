/*
 * Draws a 3 x 3 anchor grid in a preview box and turns presses on it into commands. Hit testing
 * and drawing use the same cell pitch, so they agree on where a cell lies. A press passes from the
 * event filter to AnchorPressed, which submits the anchor but does not touch the display; painting
 * marks whatever value the box holds at that moment.
 */
#include "controls/panels/size_frame.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/core/static_preview_box.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int32_t kAnchorBoxLeft = 5;
constexpr int32_t kAnchorBoxTop = 4;
constexpr int32_t kAnchorBoxSize = 32;
// The frame's design size (the factory narrows it to kSizeFrameWidth).
constexpr int32_t kSizePanelWidth = 115;
constexpr int32_t kSizePanelHeight = 42;
constexpr int32_t kCellSide = 5;
const QColor kChosenPen(0, 128, 255);
const QColor kCellBrush(230, 230, 230);

}  // namespace

// Negative input is refused before the division, because -5 / 11 truncates to 0 and would count as
// the first column. For example (25, 12) gives column 2, row 1 and so anchor 5, while x = 33 gives
// column 3 and -1.
int32_t AnchorAt(int32_t x, int32_t y) {
  if (x < 0 || y < 0) return -1;
  const int32_t column = x / kAnchorCellPitch;
  const int32_t row = y / kAnchorCellPitch;
  if (column > 2 || row > 2) return -1;
  return column + 3 * row;
}

// Does not check the range of its argument. Anchor 5 is column 2, row 1, so its cell starts at
// (24, 13).
QRect AnchorCellRect(int32_t anchor) {
  const int32_t left = kAnchorCellPitch * (anchor % 3) + 2;
  const int32_t top = kAnchorCellPitch * (anchor / 3) + 2;
  return QRect(left, top, kCellSide, kCellSide);
}

TSizeFrame::TSizeFrame(const TSidePanelServices& services, ITool* tool)
    : TToolBarFrame(services.Host, tool), anchorBox_(new TStaticPreviewBox(this)) {
  resize(kSizePanelWidth, kSizePanelHeight);
  anchorBox_->setGeometry(kAnchorBoxLeft, kAnchorBoxTop, kAnchorBoxSize, kAnchorBoxSize);
  anchorBox_->setCursor(Qt::PointingHandCursor);
  anchorBox_->setToolTip(
      "<b>Anchor Point</b><br>Change the Anchor point for positioning and resizing operations and display.");
  anchorBox_->CtrlID = kAnchorBoxCtrlID;
  anchorBox_->OwnerID = 0;
  anchorBox_->PropertyID = kAnchorPropID;
  anchorBox_->OnPaintPreview = [this](QPainter& canvas, const QRect&, const TData*) { PaintAnchor(canvas); };
  anchorBox_->installEventFilter(this);
}

int32_t TSizeFrame::ShownAnchor() const {
  int32_t anchor = -1;
  // A missing or non-integer value gives -1, which matches no cell, so PaintAnchor then marks
  // none.
  if (const TData* value = anchorBox_->Value(); !value || !value->GetInt(anchor)) return -1;
  return anchor;
}

void TSizeFrame::PaintAnchor(QPainter& canvas) {
  canvas.setPen(QColor(Qt::lightGray));
  canvas.setBrush(Qt::NoBrush);
  // Drawn before the cells, whose fill covers the line where they overlap it.
  canvas.drawRect(QRect(QPoint(4, 4), QPoint(26, 26)));
  const int32_t shown = ShownAnchor();
  for (int32_t anchor = 0; anchor < 9; ++anchor) {
    const bool chosen = anchor == shown;
    canvas.setPen(chosen ? kChosenPen : QColor(Qt::gray));
    canvas.setBrush(chosen ? QColor(Qt::white) : kCellBrush);
    canvas.drawRect(AnchorCellRect(anchor));
  }
}

void TSizeFrame::AnchorPressed(int32_t x, int32_t y) {
  const int32_t anchor = AnchorAt(x, y);
  if (anchor < 0) return;
  SubmitControlCmd(LiveSubmitProc(), TCtrlInfo{0, kAnchorPropID, ToolID(), kAnchorCmdCtrlID},
                   std::make_unique<TDataInt>(kAnchorPropID, anchor), ctMouseClick);
}

bool TSizeFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == anchorBox_ && event->type() == QEvent::MouseButtonPress) {
    const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
    AnchorPressed(p.x(), p.y());
    // Consumes the press, so the box does not handle it as well.
    return true;
  }
  return TToolBarFrame::eventFilter(watched, event);
}

TEditCtrlFrame* TznSizeFrameControlFactory::CreateFrame(ITool* tool) {
  auto* frame = TEditCtrlFrame::Create<TSizeFrame>(Services(), tool);
  // Changes only the width; the height set in the constructor stays.
  frame->SetWidth(kSizeFrameWidth);
  frame->UpdateControls();
  return frame;
}

}  // namespace zn
