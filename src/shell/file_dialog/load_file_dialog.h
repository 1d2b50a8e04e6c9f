#pragma once
// TLoadFileFrm: the program's own open and save dialog with thumbnails, used
// where the files are documents, logos, older-version files, clip art or
// images, and for the recent documents. A folder tree on the left, the
// folder's files in the centre as thumbnails, icons, a list or details, an
// optional clip-art or image preview on the right, and the file name, the
// filter and the buttons at the bottom.
//
// ExecuteLoadFileDialog is the one way to show it: it runs the dialog
// modally and answers the chosen file's full path.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include <QDialog>
#include <QImage>
#include <QTimer>

#include "shell/file_dialog/file_list_man.h"

class QAbstractItemDelegate;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QTreeView;

namespace zn {

class TFileListModel;
class TFilePreviewPanel;
class TThumbnailDelegate;
class TThumbnailLoader;
class TThumbnailStore;

// The dialog's modes: what the caller lists.
enum TLoadFileMode : int32_t {
  lfmDocuments = 3,  // documents and logos; the recent documents
  lfmOlder = 4,      // older-version files
  lfmClipArt = 5,    // clip art, with its preview
  lfmImages = 6,     // images, with their preview
};

// The list's views, in the order of the view box.
enum TLoadFileView : int32_t { lfvThumbnails = 0, lfvIcons = 1, lfvList = 2, lfvDetails = 3 };

// The roots of the folder tree, in the order of the root box.
enum TLoadFileRoot : int32_t {
  lfrDesktop = 0,
  lfrComputer = 1,
  lfrDocuments = 2,
  lfrPictures = 3,
  lfrDefault = 4,
  lfrRecentFiles = 5,
};

// The filter the dialog shows when the caller gives none.
inline constexpr char kLoadFileDefaultFilter[] =
    "ZNX Files|*.zDoc;*.zLogo|ZDocs (*.zDoc)|*.zDoc|ZClips (*.zClip)|*.zClip|ZLogos (*.zLogo)|*.zLogo|"
    "Zantrel 2x Files|*.ZJB;*.ZNP;*.ZNO;*.ZCF|Backup Docs (*.~zDoc)|*.~zDoc|Images|*.jpg;*.bmp;*.png;*.tif|"
    "All files (*.*)|*.*";
inline constexpr char kOverwritePrompt[] = "The file already exists, do you with to Overwrite it?\r\r";

class TLoadFileFrm final : public QDialog {
 public:
  // Store holds the thumbnails kept between runs (may be shared).
  TLoadFileFrm(std::shared_ptr<TThumbnailStore> store, QWidget* parent = nullptr);
  ~TLoadFileFrm() override;

  // The caller's choices, before the dialog shows. SetMode answers false for
  // a mode outside 3..6.
  void SetFilter(const std::string& filter);
  [[nodiscard]] bool SetMode(int32_t mode);
  void SetSaveMode(bool save);
  void SetRecentFiles(const std::vector<std::string>& files);
  void SetFolders(const std::string& startFolder, const std::string& rootFolder);

  // Navigation as the buttons and the tree do it.
  void SelectRoot(int32_t index);
  void NavigateTo(const std::string& folder);
  void GoToFolder(const std::string& folder);
  void Back();
  void Next();
  void UpOneLevel();
  void SetView(int32_t view);
  void SetFilterIndex(int index);
  void SortByColumn(int32_t column);
  void ShowPreview(bool show);
  // "Open" (the button, Enter in the name box, a double click on a file).
  void OpenClicked();
  // Asks whether an existing file may be replaced (a message box unless
  // replaced, as the tests do).
  using TConfirmOverwrite = std::function<bool(const std::string& name)>;
  void SetConfirmOverwrite(TConfirmOverwrite confirm) { confirmOverwrite_ = std::move(confirm); }

  const std::string& ResultFile() const { return resultFile_; }
  const std::string& CurrentFolder() const { return currentFolder_; }
  const std::vector<std::string>& BackList() const { return backList_; }
  const std::vector<std::string>& ForwardList() const { return forwardList_; }
  // The names the list shows, in view order.
  std::vector<std::string> ShownNames() const;
  TFileCache* CurrentEntry() const { return currentEntry_; }
  int32_t View() const { return view_; }

  // The controls, for the tests.
  QComboBox* NameBox() const { return nameBox_; }
  QComboBox* FilterBox() const { return filterBox_; }
  QComboBox* RootBox() const { return rootBox_; }
  QListView* IconList() const { return iconList_; }
  QTreeView* DetailsList() const { return detailsList_; }
  QTreeView* FolderTree() const { return tree_; }
  QLabel* CountLabel() const { return countLabel_; }
  QToolButton* BackButton() const { return backBtn_; }
  QToolButton* NextButton() const { return nextBtn_; }
  QWidget* PreviewArea() const;
  TFilePreviewPanel* ImagePreview() const { return imagePreview_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTopBar(QWidget* bar);
  void BuildBottomBar(QWidget* bar);
  void BuildCentre();
  void FirstShow();

  void SyncTree(const std::string& folder);
  void ShowFolder(const std::string& folder);
  void ShowRecentFiles();
  void RefreshList();
  void FillList();
  void UpdateNavButtons();
  void TreeChanged();
  void TreeTick();
  void OpenFolderInShell();
  void EntryActivated(const QModelIndex& index);
  void SelectionChanged();
  void UpdatePreview();
  void RequestThumbnail(TFileCache& entry);
  void ThumbnailArrived(const std::string& path, const QImage& thumbnail);
  void DropThumbnails();
  bool ConfirmOverwrite(const std::string& name);
  std::string TreeFolder() const;
  std::string ListedFolder() const;
  std::string CurrentMasks() const;

  int32_t mode_ = lfmDocuments;
  bool saveMode_ = false;
  std::string startFolder_, rootFolder_;
  std::vector<std::string> recentFiles_;
  bool hasRecentFiles_ = false;
  std::string resultFile_;
  std::string currentFolder_;
  TFileCache* currentEntry_ = nullptr;
  std::vector<std::string> backList_, forwardList_;
  int32_t sortColumn_ = fscName;
  bool sortDescending_ = false;
  int32_t navigationDepth_ = 0;
  int32_t treeDelay_ = 0;
  int32_t view_ = lfvThumbnails;
  int32_t root_ = lfrDesktop;
  bool firstShowDone_ = false;
  std::string filterText_;
  TConfirmOverwrite confirmOverwrite_;
  std::unordered_map<std::string, int> rowOfPath_;

  TFileListMan list_;
  std::shared_ptr<TThumbnailStore> store_;
  std::unique_ptr<TThumbnailLoader> loader_;
  QImage folderPicture_;
  QTimer treeTimer_;

  QComboBox* rootBox_ = nullptr;
  QComboBox* viewBox_ = nullptr;
  QToolButton* treeToggle_ = nullptr;
  QToolButton* backBtn_ = nullptr;
  QToolButton* nextBtn_ = nullptr;
  QToolButton* upBtn_ = nullptr;
  QToolButton* previewToggle_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QFileSystemModel* treeModel_ = nullptr;
  QTreeView* tree_ = nullptr;
  TFileListModel* model_ = nullptr;
  TThumbnailDelegate* delegate_ = nullptr;
  QAbstractItemDelegate* plainDelegate_ = nullptr;  // the List view's
  QStackedWidget* listStack_ = nullptr;
  QListView* iconList_ = nullptr;
  QTreeView* detailsList_ = nullptr;
  QStackedWidget* previewStack_ = nullptr;
  TFilePreviewPanel* clipPreview_ = nullptr;
  TFilePreviewPanel* imagePreview_ = nullptr;
  QLabel* entryIcon_ = nullptr;
  QComboBox* nameBox_ = nullptr;
  QComboBox* filterBox_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QLabel* pathLabel_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

// Shows the dialog modally. Filter: "caption|masks|..." (empty for the
// default filter); RecentFiles (may be null) opens it on the recent files
// when no folder is given. Mode outside 3..6: false at once, FileName
// untouched. Otherwise FileName becomes the chosen full path (empty after
// Cancel) and the answer is whether one was chosen. Reserved is unused.
bool ExecuteLoadFileDialog(const std::string& startFolder, const std::string& rootFolder, const std::string& filter,
                           std::string& fileName, const std::vector<std::string>* recentFiles, int32_t reserved,
                           int32_t mode, bool save, bool ignoreStartFolder);

// The thumbnail cache every dialog of this run shares, loaded from the
// user's cache file on first use.
std::shared_ptr<TThumbnailStore> SharedThumbnailStore();
// Writes the shared cache back when it changed.
void SaveSharedThumbnailStore();

}  // namespace zn
