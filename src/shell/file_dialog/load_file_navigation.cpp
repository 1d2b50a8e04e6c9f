// The open dialog's behaviour: the tree roots, moving between folders and
// through the history, listing, selecting, previews and "Open".
#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include "foundation/resources/sys_paths.h"
#include "resources/texture/texture_names.h"
#include "shell/file_dialog/file_list_model.h"
#include "shell/file_dialog/load_file_dialog.h"
#include "shell/file_dialog/preview_pane.h"
#include "shell/file_dialog/thumbnail_delegate.h"
#include "shell/file_dialog/thumbnail_loader.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

// Timer ticks between a new choice in the tree and the reading of its folder. TreeTick counts 4
// down to 3, 2 and 1 and navigates on the fourth tick, at 0.
constexpr int kTreeDelayTicks = 4;
// A list of 101 shown entries gets the wait cursor while it is filled; one of 100 does not.
constexpr int kBusyListSize = 100;

std::string StandardFolder(QStandardPaths::StandardLocation location) {
  return QStandardPaths::writableLocation(location).toStdString();
}

// Folder made absolute and clean, with a trailing '/'.
std::string NormalFolder(const std::string& folder) {
  // Empty stays empty, which NavigateTo takes as no folder. Other paths are tidied as text,
  // without looking at the disk: "/a/./b/../c" becomes "/a/c/". This one form lets folders be
  // compared as strings and file names be appended directly.
  if (folder.empty()) return folder;
  std::string clean = fs::path(folder).lexically_normal().string();
  return WithTrailingSlash(clean);
}

bool HasFolderPart(const std::string& name) { return name.find('/') != std::string::npos; }

int64_t Nanoseconds(TFileCache::TClock::time_point time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

}  // namespace

// ---- Roots and the tree ------------------------------------------------------

void TLoadFileFrm::SelectRoot(int32_t index) {
  // An index out of range, or the recent files when there are none, leaves the current root as it
  // is.
  if (index < lfrDesktop || index > lfrRecentFiles || (index == lfrRecentFiles && !hasRecentFiles_)) return;
  currentEntry_ = nullptr;
  root_ = index;
  rootBox_->setCurrentIndex(index);
  if (index == lfrRecentFiles) {
    tree_->hide();
    treeToggle_->setEnabled(false);
    // Before the dialog is visible only the choice is recorded; FirstShow does the listing.
    if (isVisible()) ShowRecentFiles();
    return;
  }
  std::string folder;
  switch (index) {
    // The whole file system stands in for the shell's desktop and drives.
    case lfrDesktop:
    case lfrComputer: folder = QDir::rootPath().toStdString(); break;
    case lfrDocuments: folder = StandardFolder(QStandardPaths::DocumentsLocation); break;
    case lfrPictures: folder = StandardFolder(QStandardPaths::PicturesLocation); break;
    case lfrDefault: {
      // The caller's root folder wins, then the program's own documents folder, then the user's.
      folder = rootFolder_.empty() ? SysPaths().GetBaseFolder(TBaseFolder::bfDocuments) : rootFolder_;
      if (folder.empty()) folder = StandardFolder(QStandardPaths::DocumentsLocation);
      break;
    }
  }
  treeToggle_->setEnabled(true);
  tree_->setVisible(treeToggle_->isChecked());
  const QModelIndex rootIndex = treeModel_->index(QString::fromStdString(folder));
  tree_->setRootIndex(rootIndex);
  // The root itself is listed through the tree-change path.
  tree_->setCurrentIndex(QModelIndex());
  // The desktop and computer roots are not listed here. SyncTree relies on this: it switches to
  // the desktop root in the middle of a navigation and must not start a second one.
  if (isVisible() && index != lfrDesktop && index != lfrComputer) NavigateTo(NormalFolder(folder));
  UpdateNavButtons();
}

std::string TLoadFileFrm::TreeFolder() const {
  const QModelIndex current = tree_->currentIndex();
  if (!current.isValid()) return {};
  return NormalFolder(treeModel_->filePath(current).toStdString());
}

void TLoadFileFrm::SyncTree(const std::string& folder) {
  // While the depth is above zero TreeChanged ignores the tree, so moving its selection from code
  // does not empty the list and start the delay.
  ++navigationDepth_;
  // Climbs from the index through its parents until it meets the tree's root. A tree without a
  // valid root index shows the whole model, so then everything counts as inside.
  auto underRoot = [this](QModelIndex index) {
    for (; index.isValid(); index = index.parent())
      if (index == tree_->rootIndex()) return true;
    return !tree_->rootIndex().isValid();
  };
  QString path = QString::fromStdString(folder);
  // The trailing slash goes before the model is asked, but "/" itself must stay.
  if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  QModelIndex index = treeModel_->index(path);
  // The root's own parent lies above the root, hence the separate comparison. With the tree rooted
  // at "/home/u/Pictures", "/home/u/Pictures/a" keeps the root, while "/etc" switches to the
  // desktop root and is looked up again.
  if (!underRoot(index.parent()) && index != tree_->rootIndex()) {
    SelectRoot(lfrDesktop);
    index = treeModel_->index(path);
  }
  tree_->setCurrentIndex(index);
  if (index.isValid()) tree_->scrollTo(index);
  --navigationDepth_;
}

void TLoadFileFrm::TreeChanged() {
  // Only a choice made in the tree of a visible dialog counts, not one made by SyncTree.
  if (navigationDepth_ > 0 || !isVisible() || !tree_->currentIndex().isValid()) return;
  model_->BeginRefill();
  list_.Clear();
  rowOfPath_.clear();
  model_->EndRefill();
  // Each further change sets the count back to its start, so moving quickly through the tree reads
  // only the folder where the selection comes to rest.
  treeDelay_ = kTreeDelayTicks;
  treeTimer_.start();
}

void TLoadFileFrm::TreeTick() {
  if (--treeDelay_ >= 1) return;
  treeTimer_.stop();
  NavigateTo(TreeFolder());
}

// ---- Moving between folders ------------------------------------------------

void TLoadFileFrm::FirstShow() {
  // A root folder takes precedence over a start folder, and both over the recent files.
  if (!rootFolder_.empty()) {
    SelectRoot(lfrDefault);
  } else if (!startFolder_.empty()) {
    // GoToFolder leaves the history alone, so the first folder is entered by hand. Without it Back
    // could not return here after the first move.
    backList_.push_back(NormalFolder(startFolder_));
    GoToFolder(startFolder_);
  } else if (root_ == lfrRecentFiles) {
    ShowRecentFiles();
  } else {
    // Without any folder the user's documents are a better start than nothing.
    NavigateTo(StandardFolder(QStandardPaths::DocumentsLocation));
  }
  UpdateNavButtons();
}

void TLoadFileFrm::NavigateTo(const std::string& folder) {
  const std::string target = NormalFolder(folder);
  // Going to the folder already listed adds nothing to the history and keeps the forward list.
  if (target.empty() || target == currentFolder_) return;
  // A new move ends the forward branch. The last item of backList_ is the folder being shown,
  // which Back and Next count on.
  forwardList_.clear();
  backList_.push_back(target);
  SyncTree(target);
  ShowFolder(target);
  UpdateNavButtons();
}

// Lists a folder without recording it, for callers that manage the history themselves. Unlike
// NavigateTo it reads the current folder again when asked for it.
void TLoadFileFrm::GoToFolder(const std::string& folder) {
  const std::string target = NormalFolder(folder);
  SyncTree(target);
  ShowFolder(target);
}

void TLoadFileFrm::Back() {
  // The last item is the current folder, so a step back needs two. From A, B, C the back list
  // becomes A, B, the forward list receives C, and B is shown; Next reverses this.
  if (backList_.size() > 1) {
    forwardList_.push_back(backList_.back());
    backList_.pop_back();
    GoToFolder(backList_.back());
  }
  UpdateNavButtons();
}

void TLoadFileFrm::Next() {
  if (!forwardList_.empty()) {
    backList_.push_back(forwardList_.back());
    forwardList_.pop_back();
    GoToFolder(backList_.back());
  }
  UpdateNavButtons();
}

void TLoadFileFrm::UpOneLevel() {
  const std::string folder = currentFolder_.empty() ? TreeFolder() : currentFolder_;
  if (folder.empty() || folder == "/") return;
  // The folder ends in a slash, so the first parent_path only removes that: "/a/b/" gives "/a/b",
  // then "/a".
  NavigateTo(fs::path(folder).parent_path().parent_path().string());
}

void TLoadFileFrm::OpenFolderInShell() {
  std::string folder = currentFolder_.empty() ? TreeFolder() : currentFolder_;
  // A selected folder is opened itself; for a selected file it is the folder holding it, which
  // among the recent files can differ from row to row.
  if (currentEntry_) folder = currentEntry_->IsFolder ? currentEntry_->GetFullPath() : currentEntry_->Folder;
  if (!folder.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(WithTrailingSlash(folder))));
}

void TLoadFileFrm::UpdateNavButtons() {
  backBtn_->setEnabled(backList_.size() > 1);
  nextBtn_->setEnabled(!forwardList_.empty());
  upBtn_->setEnabled(root_ != lfrRecentFiles && !(currentFolder_.empty() && TreeFolder().empty()));
}

// ---- Listing -----------------------------------------------------------------

void TLoadFileFrm::ShowFolder(const std::string& folder) {
  // The selected entry belongs to the old listing, so it is forgotten before the list is read
  // again.
  currentEntry_ = nullptr;
  currentFolder_ = folder;
  loader_->CancelPending();
  list_.ReadFolder(folder);
  RefreshList();
}

void TLoadFileFrm::RefreshList() {
  // SetView filters by the same test; the two must agree, or a refresh would list other entries
  // than a change of view.
  list_.Filter(view_ != lfvThumbnails);
  list_.Sort(sortColumn_, sortDescending_);
  FillList();
  pathLabel_->setText(QString::fromStdString(currentFolder_));
}

void TLoadFileFrm::ShowRecentFiles() {
  currentEntry_ = nullptr;
  loader_->CancelPending();
  list_.ReadFileList(recentFiles_);
  // No column has this number, so the files are shown without a sort here and the next click on a
  // column sorts it ascending instead of reversing it.
  sortColumn_ = -1;
  list_.Filter(false);
  FillList();
  pathLabel_->setText(QString());
  UpdateNavButtons();
}

void TLoadFileFrm::FillList() {
  const bool busy = list_.ShownCount() > kBusyListSize;
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  model_->BeginRefill();
  rowOfPath_.clear();
  // Thumbnails come back by path, and this map finds their row. It holds positions in the shown
  // order, so it must be rebuilt after each filter or sort. Of two equal paths the later row wins.
  for (int32_t row = 0; row < list_.ShownCount(); ++row) rowOfPath_[list_.GetShown(row)->GetFullPath()] = row;
  model_->EndRefill();
  if (busy) QApplication::restoreOverrideCursor();
  countLabel_->setText(QStringLiteral("File Count: %1").arg(list_.ShownCount()));
  // Brings the current entry, the name box and the preview in line with the refilled list.
  SelectionChanged();
}

std::vector<std::string> TLoadFileFrm::ShownNames() const {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list_.ShownCount(); ++i) names.push_back(list_.GetShown(i)->FileName);
  return names;
}

void TLoadFileFrm::SetView(int32_t view) {
  if (view < lfvThumbnails || view > lfvDetails) return;
  view_ = view;
  viewBox_->setCurrentIndex(view);
  const bool pictures = view == lfvThumbnails || view == lfvIcons;
  delegate_->SetBoxSize(view == lfvThumbnails ? 128 : 64);
  delegate_->SetFolderPicture(folderPicture_, view == lfvIcons);
  iconList_->setItemDelegate(pictures ? static_cast<QAbstractItemDelegate*>(delegate_) : plainDelegate_);
  iconList_->setViewMode(pictures ? QListView::IconMode : QListView::ListMode);
  iconList_->setWrapping(pictures);
  listStack_->setCurrentWidget(view == lfvDetails ? static_cast<QWidget*>(detailsList_) : iconList_);
  // What is shown depends on the view, so a filled list is filtered and sorted again; an empty one
  // needs nothing.
  if (list_.Count() > 0) {
    list_.Filter(view != lfvThumbnails);
    list_.Sort(sortColumn_, sortDescending_);
    FillList();
  }
}

void TLoadFileFrm::SortByColumn(int32_t column) {
  // A second click on the same column reverses the order; another column starts ascending.
  if (column == sortColumn_) {
    sortDescending_ = !sortDescending_;
  } else {
    sortColumn_ = column;
    sortDescending_ = false;
  }
  list_.Sort(sortColumn_, sortDescending_);
  FillList();
}

std::string TLoadFileFrm::CurrentMasks() const { return filterBox_->currentData().toString().toStdString(); }

void TLoadFileFrm::SetFilterIndex(int index) {
  if (index < 0 || index >= filterBox_->count()) return;
  filterBox_->setCurrentIndex(index);
  // The mask must be set before the list is read again below.
  list_.Mask = CurrentMasks();
  if (root_ == lfrRecentFiles) {
    ShowRecentFiles();
  } else if (!currentFolder_.empty()) {
    list_.ReadFolder(currentFolder_);
    currentEntry_ = nullptr;
    RefreshList();
  }
}

// ---- Selection, previews and thumbnails --------------------------------------

void TLoadFileFrm::SelectionChanged() {
  const QModelIndexList selected = iconList_->selectionModel()->selectedIndexes();
  TFileCache* entry = selected.isEmpty() ? nullptr : model_->EntryAt(selected.first());
  // The same entry again changes nothing, which keeps a name typed since. A null entry goes on, so
  // that the controls are cleared.
  if (entry == currentEntry_ && entry) return;
  currentEntry_ = entry;
  if (!entry) {
    // Selecting a folder, by contrast, leaves the name box alone, so a name typed for saving
    // survives.
    if (selected.isEmpty()) nameBox_->setEditText(QString());
    entryIcon_->hide();
  } else if (!entry->IsFolder) {
    nameBox_->setEditText(QString::fromStdString(entry->FileName));
    entryIcon_->setPixmap(entry->ShellIcon().pixmap(32, 32));
    entryIcon_->show();
  } else {
    entryIcon_->hide();
  }
  UpdatePreview();
}

void TLoadFileFrm::UpdatePreview() {
  // A hidden preview loads no file.
  if (!previewStack_->isVisibleTo(this)) return;
  const std::string file = currentEntry_ && !currentEntry_->IsFolder ? currentEntry_->GetFullPath() : std::string();
  (mode_ == lfmClipArt ? clipPreview_ : imagePreview_)->SetFile(file);
}

void TLoadFileFrm::EntryActivated(const QModelIndex& index) {
  TFileCache* entry = model_->EntryAt(index);
  if (!entry) return;
  if (entry->IsFolder) {
    NavigateTo(entry->IsShortcut ? ResolveShortcut(entry->GetFullPath()) : entry->GetFullPath());
    return;
  }
  // With the entry current and its name in the box, OpenClicked takes its first branch and uses
  // the entry's own path. A recent file needs this, as its folder is not the listed one.
  currentEntry_ = entry;
  nameBox_->setEditText(QString::fromStdString(entry->FileName));
  OpenClicked();
}

void TLoadFileFrm::RequestThumbnail(TFileCache& entry) {
  // The delegate asks at each repaint of an entry without a picture; the flag lets only the first
  // request through.
  if (entry.ThumbnailAsked) return;
  entry.ThumbnailAsked = true;
  loader_->Request({entry.GetFullPath(), entry.Size, Nanoseconds(entry.Modified)});
}

void TLoadFileFrm::ThumbnailArrived(const std::string& path, const QImage& thumbnail) {
  const auto row = rowOfPath_.find(path);
  // A picture may arrive after the list has changed; its path is then no longer found and it is
  // dropped.
  if (row == rowOfPath_.end() || thumbnail.isNull()) return;
  if (TFileCache* entry = list_.GetShown(row->second)) {
    entry->SetThumbnail(thumbnail);
    model_->EntryChanged(row->second);
  }
}

// ---- Open ----------------------------------------------------------------------

bool TLoadFileFrm::ConfirmOverwrite(const std::string& name) {
  if (confirmOverwrite_) return confirmOverwrite_(name);
  // The prompt ends in two carriage returns, which become line feeds and put the name below a
  // blank line.
  const QString text = QString::fromStdString(kOverwritePrompt + name).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TLoadFileFrm::OpenClicked() {
  std::string name = nameBox_->currentText().toStdString();
  if (name.empty()) return;
  // The name still matches the selected file, so its path is known and no folder has to be worked
  // out.
  if (currentEntry_ && !currentEntry_->IsFolder && currentEntry_->FileName == name) {
    if (saveMode_ && !ConfirmOverwrite(name)) return;
    resultFile_ = currentEntry_->GetFullPath();
    accept();
    return;
  }
  // A name is taken in the listed folder unless it is absolute.
  auto inListed = [this](const std::string& typed) {
    // Both folders end in a slash, so "x.zDoc" in "/a/b/" gives "/a/b/x.zDoc".
    return fs::path(typed).is_absolute() ? typed : (currentFolder_.empty() ? TreeFolder() : currentFolder_) + typed;
  };
  std::error_code error;
  // A name without an extension that is a folder is entered, and the dialog stays open. The error
  // code makes a failed check answer false instead of throwing.
  if (UpperExtension(name).empty() && fs::is_directory(inListed(name), error)) {
    GoToFolder(inListed(name));
    return;
  }
  if (saveMode_) {
    // The first mask of the chosen filter sets the extension: "*.zDoc;*.zLogo" gives ".zDoc", so
    // "plan.txt" is saved as "plan.zDoc".
    std::string ext = SplitMasks(CurrentMasks()).empty() ? std::string() : SplitMasks(CurrentMasks()).front();
    ext.erase(std::remove(ext.begin(), ext.end(), '*'), ext.end());
    // "*.*" leaves only a dot, which would otherwise end up at the end of the name.
    if (ext == ".") ext.clear();
    name = fs::path(name).replace_extension(ext).string();
    // A bare name goes to the folder selected in the tree first, then to the listed one. A
    // relative name with a folder part is completed by inListed.
    if (!HasFolderPart(name)) name = (TreeFolder().empty() ? currentFolder_ : TreeFolder()) + name;
    name = inListed(name);
    if (fs::exists(name, error) && !ConfirmOverwrite(name)) return;
    resultFile_ = name;
    accept();
    return;
  }
  const std::string full = inListed(name);
  // "*.*" in the filter admits every extension ("All files" could open
  // nothing otherwise).
  const std::string filter = UpperAscii(filterText_), wanted = "*" + UpperExtension(full);
  // A name without an extension gives just "*" and is refused. When a name is refused or is no
  // regular file, nothing happens and the dialog stays open.
  const bool admitted = wanted.size() > 1 && (filter.find(wanted) != std::string::npos || filter.find("*.*") != std::string::npos);
  if (admitted && fs::is_regular_file(full, error)) {
    resultFile_ = full;
    accept();
  }
}

}  // namespace zn
