/*
 * Draws a popup menu in the XP theme, taking over painting and width while Qt still lays out the
 * entries. The size hint reserves room for the image band, the shortcut texts and the sub-menu
 * mark. Painting fills the background first, then draws each visible entry that touches the update
 * area, using the same indent and margin.
 */
#include "controls/core/menus/xp_menu.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "controls/core/menus/xp_menu_theme.h"

namespace zn {
namespace {

// Captions start right of the band, shortcuts end before the sub-menu mark.
constexpr int32_t kCaptionIndent = TXPMenuTheme::kBandSize + 8;
constexpr int32_t kRightMargin = 18;

}  // namespace

TXPMenu::TXPMenu(QWidget* parent) : QMenu(parent) {}

QSize TXPMenu::sizeHint() const {
  QSize size = QMenu::sizeHint();
  int32_t shortCutWidth = 0;
  // The widest shortcut sets the column for the whole menu, and hidden entries count too.
  for (QAction* action : actions())
    if (const auto* entry = dynamic_cast<TXPMenuAction*>(action))
      shortCutWidth = std::max(shortCutWidth, fontMetrics().horizontalAdvance(entry->ShortCutText));
  // A widest shortcut of 40 pixels adds 40 + 18 = 58 on top of the indent and right margin.
  size.rwidth() += kCaptionIndent + kRightMargin + (shortCutWidth > 0 ? shortCutWidth + kRightMargin : 0);
  return size;
}

void TXPMenu::paintEvent(QPaintEvent* event) {
  QPainter canvas(this);
  canvas.fillRect(rect(), XPMenuTheme().MenuColor());
  for (QAction* action : actions())
    if (action->isVisible() && event->rect().intersects(actionGeometry(action))) PaintEntry(canvas, action);
}

void TXPMenu::PaintEntry(QPainter& canvas, QAction* action) {
  TXPMenuTheme& theme = XPMenuTheme();
  // Entries span the whole menu, which is wider than Qt lays them out by
  // the room the shortcut texts take.
  QRect itemRect = actionGeometry(action);
  itemRect.setRight(contentsRect().right());
  if (action->isSeparator()) {
    theme.DrawMenuSeparator(canvas, itemRect);
    return;
  }
  // Null for a plain QAction, which is then drawn with tag 0, image index -1 and no shortcut text.
  const auto* entry = dynamic_cast<TXPMenuAction*>(action);
  TXPMenuItemState state;
  state.Selected = activeAction() == action;
  state.Greyed = !action->isEnabled();
  state.Checked = action->isChecked();
  theme.DrawMenuItem(canvas, this, itemRect, entry ? entry->Tag : 0, entry ? entry->ImageIndex : -1, state);
  canvas.setPen(state.Greyed ? palette().color(QPalette::Disabled, QPalette::Text) : QColor(Qt::black));
  const QRect textRect = itemRect.adjusted(kCaptionIndent, 0, -kRightMargin, 0);
  canvas.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, action->text());
  if (entry && !entry->ShortCutText.isEmpty())
    canvas.drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, entry->ShortCutText);
  if (action->menu()) {
    // With a right edge at 200 the tip is at 192 and the triangle spans 189 to 193, clear of the
    // texts, which end at 182. It is filled with the text's pen colour, so it greys along with the
    // entry.
    const QPoint tip(itemRect.right() - 8, itemRect.center().y());
    canvas.setBrush(canvas.pen().color());
    canvas.drawPolygon(QPolygon({tip + QPoint(-3, -4), tip + QPoint(1, 0), tip + QPoint(-3, 4)}));
  }
}

}  // namespace zn
