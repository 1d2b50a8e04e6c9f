#pragma once
// What the fly-out panels (clip buffer, font symbols) are built of besides
// their own controls: the frame around the grid, the sunken info line, the
// close button, and the grid box wired to its owner's handlers.
#include <QRect>
#include <cstdint>
#include <functional>

#include "controls/panels/panel_paint_box.h"

class QToolButton;

namespace zn {

// A plain box frame, or the sunken frame of an info line, under the
// controls it frames and transparent to the pointer.
void AddBevel(QWidget* parent, const QRect& place, bool sunken);
// The flat button that closes the open fly-outs.
QToolButton* AddCloseButton(QWidget* parent, const QRect& place, std::function<void()> onClick);

// Hands Grid's painting and mouse to Owner's PaintGrid, GridMouseMove,
// GridMouseLeave and GridMouseUp; moves without a button held are tracked
// too, for the hot cell.
template <class TOwner>
void WireGridBox(TPanelPaintBox& grid, TOwner* owner) {
  grid.setMouseTracking(true);
  grid.OnPaint = [owner](QPainter& painter) { owner->PaintGrid(painter); };
  grid.OnMouseMove = [owner](int32_t x, int32_t y, Qt::MouseButtons) { owner->GridMouseMove(x, y); };
  grid.OnMouseLeave = [owner] { owner->GridMouseLeave(); };
  grid.OnMouseUp = [owner](int32_t x, int32_t y, Qt::MouseButtons) { owner->GridMouseUp(x, y); };
}

}  // namespace zn
