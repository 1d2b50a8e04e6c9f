/*
 * Measures and paints one item of the picture views. The size hint reserves the square box and two
 * caption lines, and painting divides the item's rectangle in the same way. The entry comes from
 * the model through a data role; a file without a thumbnail is reported through the callback and
 * its box stays empty until a later repaint.
 */
#include "shell/file_dialog/thumbnail_delegate.h"

#include <QPainter>

#include "shell/file_dialog/file_list_model.h"

namespace zn {

namespace {

constexpr int kCaptionLines = 2;
constexpr int kMargin = 4;
const QColor kFileFrame(220, 220, 220);
const QColor kSelectedFrame(0, 128, 255);

}  // namespace

QSize TThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // At box size 128 and a font 15 pixels high an item is 144 wide and 170 high.
  return {boxSize_ + 2 * kMargin + 8, boxSize_ + 2 * kMargin + kCaptionLines * option.fontMetrics.height() + 4};
}

void TThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  auto* entry = static_cast<TFileCache*>(index.data(TFileListModel::kEntryRole).value<void*>());
  const QRect bounds = option.rect;
  if (suspended_ || !entry || bounds.width() <= 1 || bounds.height() <= 1) return;
  painter->save();
  const QRect box(bounds.left() + (bounds.width() - boxSize_) / 2, bounds.top() + kMargin, boxSize_, boxSize_);
  if (!entry->IsFolder) {
    painter->setPen(kFileFrame);
    // An outline covers one pixel more than its rectangle's width and height, so this shift puts
    // it just outside the box, where the picture does not cover it.
    painter->drawRect(box.adjusted(-1, -1, 0, 0));
  }
  // A thumbnail takes precedence for folders too; the folder picture and the icon are substitutes.
  if (entry->HasThumbnail()) {
    painter->drawImage(box, entry->Thumbnail());
  } else if (entry->IsFolder && useFolderPicture_) {
    painter->drawImage(box.topLeft() + QPoint(8, 8), folderPicture_);
  } else if (entry->IsFolder) {
    entry->ShellIcon().paint(painter, box);
  } else {
    needThumbnail_(*entry);
  }
  const QRect caption(bounds.left() + 2, box.bottom() + kMargin, bounds.width() - 4,
                      bounds.bottom() - box.bottom() - kMargin);
  const QString name = index.data(Qt::DisplayRole).toString();
  QString shown;
  // Word-wrapped, with an ellipsis where the caption runs out of lines.
  const QFontMetrics metrics(option.font);
  QString rest = name;
  for (int line = 0; line < kCaptionLines && !rest.isEmpty(); ++line) {
    int fit = rest.size();
    while (fit > 1 && metrics.horizontalAdvance(rest.left(fit)) > caption.width()) --fit;
    // The last line is shortened from all the remaining text, so the ellipsis stands for what is
    // left out.
    if (line == kCaptionLines - 1 && fit < rest.size())
      shown += metrics.elidedText(rest, Qt::ElideRight, caption.width());
    else
      shown += rest.left(fit) + (fit < rest.size() ? QStringLiteral("\n") : QString());
    rest = rest.mid(fit);
  }
  painter->setFont(option.font);
  painter->setPen(option.palette.color(QPalette::Text));
  painter->drawText(caption, Qt::AlignHCenter | Qt::AlignTop, shown);
  if (option.state & QStyle::State_Selected) {
    painter->setPen(QPen(kSelectedFrame, 2));
    painter->setBrush(Qt::NoBrush);
    // Moved in by a pixel so that the 2-pixel pen stays within the item.
    painter->drawRect(bounds.adjusted(1, 1, -1, -1));
  }
  painter->restore();
}

}  // namespace zn
