/*
 * Builds a tool button whose menu holds a grid of colour cells and one custom entry. Each cell
 * ends in SetColor with notification, which stores the colour, redraws the swatch and then calls
 * OnChange. The custom entry only calls OnCustom, so its handler has to call SetColor itself for
 * the colour to change.
 */
#include "controls/themed/pickers/colour_picker_button.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace zn {
namespace {

constexpr uint32_t kGridColours[40] = {0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
                                       0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
                                       0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
                                       0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
                                       0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF};

}  // namespace

QIcon ColourSwatchIcon(uint32_t color, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(QColor::fromRgb(color));
  QPainter p(&pixmap);
  p.setPen(QColor(128, 128, 128));
  // The outline from drawRect reaches one pixel past the right and bottom of its rectangle, so the
  // frame is shrunk to stay inside the pixmap.
  p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return QIcon(pixmap);
}

TColourPickerButton::TColourPickerButton(const QString& customText, QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  setPopupMode(QToolButton::InstantPopup);
  setIconSize(QSize(40, 14));
  auto* menu = new QMenu(this);
  auto* grid = new QWidget(menu);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  for (int i = 0; i < 40; ++i) {
    auto* cell = new QToolButton(grid);
    cell->setAutoRaise(true);
    cell->setIcon(ColourSwatchIcon(kGridColours[i], QSize(14, 14)));
    connect(cell, &QToolButton::clicked, this, [this, menu, i] {
      // A click on a widget inside the menu does not close the menu, so this is done before
      // OnChange runs.
      menu->close();
      SetColor(kGridColours[i], true);
    });
    // Eight cells make a row: index 19 lands in row 2, column 3, counted from 0.
    layout->addWidget(cell, i / 8, i % 8);
  }
  auto* gridAction = new QWidgetAction(menu);
  gridAction->setDefaultWidget(grid);
  menu->addAction(gridAction);
  menu->addSeparator();
  connect(menu->addAction(customText), &QAction::triggered, this, [this] {
    if (OnCustom) OnCustom();
  });
  setMenu(menu);
  ShowSwatch();
}

void TColourPickerButton::SetColor(uint32_t color, bool notify) {
  color_ = color & 0xFFFFFF;
  ShowSwatch();
  if (notify && OnChange) OnChange(color_);
}

void TColourPickerButton::ShowSwatch() { setIcon(ColourSwatchIcon(color_, iconSize())); }

}  // namespace zn
