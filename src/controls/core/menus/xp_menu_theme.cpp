/*
 * Paints pop-up entries and separators in one set of colours and records where the tracked entry
 * lies on the screen. TrackItem names the entry, the next DrawMenuItem with that tag stores its
 * rectangle and window, and SetTrackHighlight can then repaint that window. Both painters lay the
 * cached band over a plain face.
 */
#include "controls/core/menus/xp_menu_theme.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "controls/core/global_images.h"

namespace zn {

void TXPMenuTheme::SetMenuColor(QColor color) {
  menuColor_ = color;
  band_ = QImage();
}

// The old rectangle and window are dropped at once, so that the previous item's place is not read
// as the new one's. The highlight flag stays as it was.
void TXPMenuTheme::TrackItem(int32_t itemID) {
  trackID_ = itemID;
  trackedRect_ = TRect{};
  trackedWindow_ = nullptr;
}

void TXPMenuTheme::SetTrackHighlight(bool value) {
  if (value == trackHighlight_) return;
  trackHighlight_ = value;
  // Null until the item has been painted, and again once its window is destroyed, since a QPointer
  // clears itself.
  if (trackedWindow_) trackedWindow_->repaint();
}

const QImage& TXPMenuTheme::BandBitmap() {
  if (band_.isNull()) {
    band_ = QImage(kBandSize, kBandSize, QImage::Format_RGB32);
    band_.fill(menuColor_);
    for (int32_t y = 0; y < kBandSize; ++y) {
      band_.setPixel(kBandSize - 2, y, kBandLine);
      band_.setPixel(kBandSize - 1, y, qRgb(255, 255, 255));
    }
  }
  return band_;
}

void TXPMenuTheme::DrawMenuSeparator(QPainter& canvas, const QRect& rect) {
  canvas.fillRect(rect, menuColor_);
  canvas.drawImage(rect.topLeft(), BandBitmap());
  const int32_t middle = rect.top() + rect.height() / 2;
  canvas.setPen(QColor(kBandLine));
  canvas.drawLine(rect.left() + kSeparatorIndent, middle, rect.right(), middle);
  canvas.setPen(Qt::white);
  canvas.drawLine(rect.left() + kSeparatorIndent, middle + 1, rect.right(), middle + 1);
}

void TXPMenuTheme::DrawMenuItem(QPainter& canvas, QWidget* window, const QRect& rect, int32_t tag,
                                int32_t iconHandle, const TXPMenuItemState& state) {
  // A menu entry's Tag is 0 by default, so a tracked id of 0 or less matches nothing.
  const bool tracked = tag == trackID_ && trackID_ > 0;
  if (tracked && window) {
    const QPoint topLeft = window->mapToGlobal(rect.topLeft());
    // Right and bottom lie one past the last pixel here, unlike QRect's: left 10 and width 200
    // give 210.
    trackedRect_ = TRect{topLeft.x(), topLeft.y(), topLeft.x() + rect.width(), topLeft.y() + rect.height()};
    trackedWindow_ = window;
  }
  const bool highlighted = tracked && trackHighlight_;
  canvas.fillRect(rect, menuColor_);
  canvas.drawImage(rect.topLeft(), BandBitmap());
  // QRect's right and bottom are inclusive: the selection ends one pixel
  // above the item's bottom edge.
  const QRect selection = rect.adjusted(0, 0, -1, -2);
  const QRect iconBox(rect.left() + 1, rect.top() + 1, kIconBox, kIconBox);
  if (state.Selected) {
    canvas.setPen(highlighted ? QColor(Qt::red) : SelectionFrame);
    canvas.setBrush(highlighted ? QColor(kTrackedFill) : SelectionFill);
    canvas.drawRect(selection);
  }
  if (state.Checked) {
    QColor fill = CheckFill;
    if (highlighted && state.Selected) fill = QColor(kTrackedCheckFill);
    const QRect box = state.Selected ? iconBox.adjusted(-1, -1, 1, 1) : iconBox;
    canvas.setPen(highlighted ? QColor(Qt::red) : SelectionFrame);
    canvas.setBrush(fill);
    canvas.drawRect(box.adjusted(0, 0, -1, -1));
  }
  // A handle of -1 has all its bits set and would pass the flag test alone, hence the test of the
  // sign. With an icon, the check shows only as the box behind it.
  if (iconHandle >= 0 && (iconHandle & kIconSetHandleFlag) != 0) {
    if (Images)
      Images->DrawGlobalIcon(canvas, iconHandle, iconBox.left() + 2, iconBox.top() + 2, 16, state.Selected,
                             state.Greyed, state.Checked);
  } else if (state.Checked) {
    // The check mark, one pixel right and down of the box's centre.
    const QPoint c = iconBox.center() + QPoint(1, 1);
    canvas.setPen(QPen(window ? window->palette().color(QPalette::ButtonText) : QColor(Qt::black), 2));
    canvas.drawPolyline(QList<QPoint>{c + QPoint(-4, 0), c + QPoint(-1, 3), c + QPoint(4, -3)});
  }
  if (highlighted) {
    canvas.setPen(QPen(Qt::red, 2));
    // A brush left from the selection or the check box would fill the frame and cover the icon.
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(selection.adjusted(-1, -1, 1, 1));
  }
  canvas.setPen(Qt::black);
  canvas.setBrush(Qt::black);
}

TXPMenuTheme& XPMenuTheme() {
  static TXPMenuTheme theme;
  return theme;
}

}  // namespace zn
