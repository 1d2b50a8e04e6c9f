#pragma once
// Draws the items of the open dialog's Thumbnails and Icons views: a square
// picture box of the view's icon size (files framed in light grey) holding
// the entry's thumbnail, a folder picture or the shell icon, the caption
// centred and word-wrapped below it, and a blue frame around the selected
// item. Entries without a thumbnail ask for one through NeedThumbnail; the
// picture is drawn when it arrives.
#include <functional>

#include <QImage>
#include <QStyledItemDelegate>

#include "shell/file_dialog/file_cache.h"

namespace zn {

class TThumbnailDelegate final : public QStyledItemDelegate {
 public:
  using TNeedThumbnail = std::function<void(TFileCache& entry)>;

  TThumbnailDelegate(TNeedThumbnail needThumbnail, QObject* parent = nullptr)
      : QStyledItemDelegate(parent), needThumbnail_(std::move(needThumbnail)) {}

  // 128 in the Thumbnails view, 64 in the Icons view.
  void SetBoxSize(int size) { boxSize_ = size; }
  int BoxSize() const { return boxSize_; }
  // True in the Icons view: folders show FolderPicture.
  void SetFolderPicture(const QImage& picture, bool use) { folderPicture_ = picture, useFolderPicture_ = use; }
  // Nothing is drawn while the dialog moves its own views.
  void SetSuspended(bool suspended) { suspended_ = suspended; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TNeedThumbnail needThumbnail_;
  QImage folderPicture_;
  bool useFolderPicture_ = false;
  bool suspended_ = false;
  int boxSize_ = 128;
};

}  // namespace zn
