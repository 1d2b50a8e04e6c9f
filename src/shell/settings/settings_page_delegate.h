#pragma once
// The cells of the user settings dialog's page list: each page as its
// picture over its name in a cell 90 pixels high. The chosen page shows the
// item highlight, its own (coloured) picture and a blue double frame.
#include <QImage>
#include <QStyledItemDelegate>
#include <map>
#include <string>

namespace zn {

class IIconResources;

inline constexpr int kSettingsPageHeight = 90;
inline constexpr int kSettingsPagePictureSize = 48;
// Offsets from the top of a cell.
inline constexpr int kSettingsPagePictureTop = 12;
inline constexpr int kSettingsPageNameTop = 68;
// The page id of an item of the page list.
inline constexpr int kSettingsPageIDRole = Qt::UserRole;

// The icon of page picture Index: "SettingsPage" + Index.
std::string SettingsPagePictureName(int32_t index);

class TSettingsPageDelegate final : public QStyledItemDelegate {
 public:
  // Icons may be null: the pages show their names only.
  TSettingsPageDelegate(const IIconResources* icons, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // The picture of Index, loaded on first use; a null image when missing.
  const QImage& Picture(int32_t index) const;

  const IIconResources* icons_;
  mutable std::map<int32_t, QImage> pictures_;
};

}  // namespace zn
