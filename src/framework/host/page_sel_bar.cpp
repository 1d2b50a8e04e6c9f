/*
 * Draws the strip that shows a page host's current page and passes left clicks on to the host's
 * OpenMenu. Apart from over_ it keeps no state of its own: each paint reads caption, icon,
 * highlight and menu state straight from the host, so a change there becomes visible only with the
 * next repaint.
 */
#include "framework/host/page_sel_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/core/btn_drawer.h"
#include "controls/core/gui_server.h"
#include "framework/host/page_host.h"

namespace zn {

TPageSelBar::TPageSelBar(TPageHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  setMouseTracking(true);
}

int32_t TPageSelBar::PaintFlags() const {
  int32_t flags = 0;
  // An open menu outranks the pointer: the bar is then pressed, not hot. Disabled is added to
  // either.
  if (host_.menuShowing_) flags |= kStateDown;
  else if (over_ && TPageHost::InteractionAllowed()) flags |= kStateHot;
  if (!isEnabled() || (host_.panelTop_ && !host_.panelTop_->isEnabled())) flags |= kStateDisabled;
  return flags;
}

void TPageSelBar::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  TRect rect{0, 0, width(), height()};
  if (host_.highlighted_) {
    TGUI_Server::DrawHighlightFrame(canvas, rect);
    rect = TRect{2, 2, width() - 2, height() - 2};
  }
  const QString caption = QString::fromStdString(host_.caption_);
  if (TGUI_Server* theme = host_.pageServices_.Theme) {
    theme->DrawLinkButton(canvas, caption, rect, PaintFlags(), 16, host_.iconIndex_);
    return;
  }
  canvas.fillRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top, palette().button());
  canvas.setPen(PaintFlags() & kStateDisabled ? palette().color(QPalette::Disabled, QPalette::ButtonText)
                                              : palette().color(QPalette::ButtonText));
  // The text starts 6 px in and ends 16 px before the right edge: in a 200 px bar it runs from 6
  // to 184.
  canvas.drawText(QRect(rect.Left + 6, rect.Top, rect.Right - rect.Left - 22, rect.Bottom - rect.Top),
                  Qt::AlignLeft | Qt::AlignVCenter, caption + QStringLiteral("  \u25BE"));
}

void TPageSelBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) host_.OpenMenu();
}

void TPageSelBar::enterEvent(QEnterEvent*) {
  // Set even while interaction is barred, so that a later repaint can show the bar hot without a
  // new enter event.
  over_ = true;
  if (!TPageHost::InteractionAllowed()) return;
  update();
  setCursor(Qt::PointingHandCursor);
}

void TPageSelBar::leaveEvent(QEvent*) {
  over_ = false;
  update();
  unsetCursor();
}

}  // namespace zn
