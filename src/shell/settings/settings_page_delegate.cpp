/*
 * Paints the cells of the page list. paint turns an item's page id into a picture index through
 * TUserSettingsSession, adds one for the selected cell and gets the image from Picture, which
 * loads it by name and keeps it in a map. sizeHint fixes the cell height that the picture and name
 * offsets count on.
 */
#include "shell/settings/settings_page_delegate.h"

#include <QPainter>

#include "controls/core/icon_resources.h"
#include "controls/themed/pickers/item_highlight.h"
#include "shell/settings/user_settings_session.h"

namespace zn {

std::string SettingsPagePictureName(int32_t index) { return "SettingsPage" + std::to_string(index); }

TSettingsPageDelegate::TSettingsPageDelegate(const IIconResources* icons, QObject* parent)
    : QStyledItemDelegate(parent), icons_(icons) {}

const QImage& TSettingsPageDelegate::Picture(int32_t index) const {
  auto found = pictures_.find(index);
  // A failed load is stored too, as a null image, so a missing icon is looked up once and not at
  // every repaint. The returned reference stays valid because a std::map does not move its
  // elements on insertion.
  if (found == pictures_.end()) {
    QImage picture = icons_ ? icons_->LoadIcon(SettingsPagePictureName(index), kSettingsPagePictureSize) : QImage();
    found = pictures_.emplace(index, std::move(picture)).first;
  }
  return found->second;
}

void TSettingsPageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  // The chosen page is the selected item: the list selects one row at a
  // time and follows its current item.
  const bool focused = option.state.testFlag(QStyle::State_Selected);
  const QRect cell = option.rect;
  painter->save();
  painter->fillRect(cell, Qt::white);
  if (focused) DrawItemHighlight(*painter, cell);
  // The two pictures of a page have neighbouring indices: page 310012 draws SettingsPage2, or
  // SettingsPage3 when it is selected.
  const int32_t pictureIndex =
      TUserSettingsSession::PageImageIndex(index.data(kSettingsPageIDRole).toInt()) + (focused ? 1 : 0);
  if (const QImage& picture = Picture(pictureIndex); !picture.isNull())
    painter->drawImage(cell.left() + (cell.width() - picture.width()) / 2, cell.top() + kSettingsPagePictureTop,
                       picture);
  painter->setPen(option.palette.color(QPalette::Text));
  painter->setFont(option.font);
  const QRect nameRect(cell.left(), cell.top() + kSettingsPageNameTop, cell.width(),
                       cell.height() - kSettingsPageNameTop);
  painter->drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
  if (focused) {
    painter->setPen(QColor(0, 128, 255));
    // Outline only, over the finished cell. drawRect's pen reaches one pixel past the rectangle's
    // width and height, hence the extra -1 at the right and bottom.
    painter->setBrush(Qt::NoBrush);
    // Two 1-pixel frames, 2 and 3 pixels inside the cell.
    for (int inset : {2, 3}) painter->drawRect(cell.adjusted(inset, inset, -inset - 1, -inset - 1));
  }
  painter->restore();
}

QSize TSettingsPageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), kSettingsPageHeight};
}

}  // namespace zn
