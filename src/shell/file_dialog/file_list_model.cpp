/*
 * Presents the list manager's shown entries to Qt as a flat table of four columns. A row is a
 * position in the manager's shown list, and EntryAt turns an index into the entry there, so a row
 * number holds only until that list changes. BeginRefill and EndRefill must bracket such a change,
 * or views go on using stale indexes.
 */
#include "shell/file_dialog/file_list_model.h"

namespace zn {

void TFileListModel::EntryChanged(int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); }

TFileCache* TFileListModel::EntryAt(const QModelIndex& index) const {
  return index.isValid() ? list_.GetShown(index.row()) : nullptr;
}

// A valid parent is itself a row, and rows have no children: the 0 keeps the tree view from
// looking below them.
int TFileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.ShownCount(); }

int TFileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant TFileListModel::data(const QModelIndex& index, int role) const {
  TFileCache* entry = EntryAt(index);
  if (!entry) return {};
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case fscName: return QString::fromStdString(entry->FileName);
        case fscSize: return QString::fromStdString(entry->GetSizeText());
        case fscType: return QString::fromStdString(entry->GetTypeText());
        case fscModified: return QString::fromStdString(entry->GetModifiedText());
      }
      return {};
    case Qt::DecorationRole:
      if (index.column() == fscName) return entry->ShellIcon();
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == fscSize) return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    // The pointer travels as void*, so a receiver must take it out as void* and cast it back.
    case kEntryRole: return QVariant::fromValue(static_cast<void*>(entry));
  }
  return {};
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kCaptions[] = {"Name", "Size", "Type", "Date Modified"};
  return section >= 0 && section < 4 ? QString::fromLatin1(kCaptions[section]) : QVariant();
}

}  // namespace zn
