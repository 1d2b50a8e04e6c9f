#pragma once
// The Qt model over the entries the list manager shows, in view order, with
// the columns "Name", "Size", "Type" and "Date Modified". The list, icon and
// details views of the open dialog all show this one model.
#include <QAbstractTableModel>

#include "shell/file_dialog/file_list_man.h"

namespace zn {

class TFileListModel final : public QAbstractTableModel {
 public:
  // The entry of a row (a TFileCache*), under this role.
  static constexpr int kEntryRole = Qt::UserRole + 1;

  explicit TFileListModel(TFileListMan& list, QObject* parent = nullptr) : QAbstractTableModel(parent), list_(list) {}

  // Call around every change of the manager's Shown list.
  void BeginRefill() { beginResetModel(); }
  void EndRefill() { endResetModel(); }
  // The row of Entry changed its picture.
  void EntryChanged(int row);

  TFileCache* EntryAt(const QModelIndex& index) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  TFileListMan& list_;
};

}  // namespace zn
