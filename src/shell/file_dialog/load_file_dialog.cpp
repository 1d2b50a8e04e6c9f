/*
 * Builds and runs the dialog that picks a file to open or save. The constructor makes the top bar,
 * then the centre with tree, list and preview, then the bottom bar, and only after that sets the
 * filter, view and root, which work on those widgets. Both list views share one model over list_
 * and one selection model, so a selection made in one holds in the other. ExecuteLoadFileDialog
 * runs a dialog on the process-wide thumbnail store and saves that store afterwards if it changed.
 */
#include "shell/file_dialog/load_file_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "controls/core/gray_icon.h"
#include "drawing/thumbnails/thumbnail_store.h"
#include "shell/file_dialog/file_list_model.h"
#include "shell/file_dialog/preview_pane.h"
#include "shell/file_dialog/thumbnail_delegate.h"
#include "shell/file_dialog/thumbnail_loader.h"

namespace zn {

namespace {

constexpr int kTreeWidth = 249;
constexpr int kPreviewWidth = 313;

// The top bar's themed band.
class TBandBar final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The gradient spans the current height, so it is made anew for each paint.
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(250, 250, 252));
    band.setColorAt(1, QColor(214, 221, 232));
    painter.fillRect(rect(), band);
  }
};

QToolButton* ToolButton(QWidget* parent, QStyle::StandardPixmap icon, const char* text, const char* hint, int iconSize) {
  auto* button = new QToolButton(parent);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setIconSize(QSize(iconSize, iconSize));
  button->setText(QString::fromLatin1(text));
  button->setToolTip(QString::fromLatin1(hint));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

TLoadFileFrm::TLoadFileFrm(std::shared_ptr<TThumbnailStore> store, QWidget* parent)
    : QDialog(parent), store_(std::move(store)) {
  setWindowTitle("Select file to Open...");
  resize(999, 617);
  QFont font(QStringLiteral("Trebuchet MS"));
  font.setPixelSize(11);
  setFont(font);
  folderPicture_ = QFileIconProvider().icon(QFileIconProvider::Folder).pixmap(48, 48).toImage();
  // The callback captures this dialog, which is why the destructor drops the loader before
  // anything else.
  loader_ = std::make_unique<TThumbnailLoader>(
      store_, [this](const std::string& path, const QImage& thumbnail) { ThumbnailArrived(path, thumbnail); });
  treeTimer_.setInterval(50);
  connect(&treeTimer_, &QTimer::timeout, this, [this] { TreeTick(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* top = new TBandBar(this);
  top->setFixedHeight(44);
  BuildTopBar(top);
  layout->addWidget(top);
  BuildCentre();
  layout->addWidget(splitter_, 1);
  auto* bottom = new QWidget(this);
  bottom->setFixedHeight(83);
  BuildBottomBar(bottom);
  layout->addWidget(bottom);
  // Disabled buttons show the program's grey pictures.
  MakeGrayIcons(this);

  // An empty filter selects kLoadFileDefaultFilter. The call has to wait until here because it
  // fills filterBox_, which BuildBottomBar makes.
  SetFilter({});
  SetView(lfvThumbnails);
  SelectRoot(lfrDesktop);
  UpdateNavButtons();
}

TLoadFileFrm::~TLoadFileFrm() {
  loader_.reset();  // no thumbnail may arrive into a half-destroyed dialog
  // The model and the views are child objects, deleted by the base class after this body, so they
  // are still alive here. Clearing the list inside a reset makes them drop their rows before the
  // entries go.
  model_->BeginRefill();
  list_.Clear();
  model_->EndRefill();
}

void TLoadFileFrm::BuildTopBar(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 4, 6, 4);
  treeToggle_ = ToolButton(bar, QStyle::SP_DirOpenIcon, "Tree View",
                           "Show/Hide the explorer tree (used to select directories)", 16);
  treeToggle_->setCheckable(true);
  // Must stay ahead of the connect below: the handler uses tree_, which BuildCentre makes only
  // later.
  treeToggle_->setChecked(true);
  connect(treeToggle_, &QToolButton::toggled, this, [this](bool on) { tree_->setVisible(on); });
  rootBox_ = new QComboBox(bar);
  // The chosen index goes straight to SelectRoot, so the order of these captions must match the
  // lfr values. SetRecentFiles appends its entry behind them, as index 5.
  rootBox_->addItems({"Desktop", "Computer", "My Documents", "My Pictures", "Default"});
  // activated is sent only for a choice by the user, so setting the box from code does not come
  // back into SelectRoot.
  connect(rootBox_, &QComboBox::activated, this, [this](int index) { SelectRoot(index); });
  backBtn_ = ToolButton(bar, QStyle::SP_ArrowBack, "Back", "Go back to previous directory.", 24);
  nextBtn_ = ToolButton(bar, QStyle::SP_ArrowForward, "Next", "Go to next directory.", 24);
  upBtn_ = ToolButton(bar, QStyle::SP_FileDialogToParent, "Up One Level", "Navigate to the parent of the current folder", 24);
  connect(backBtn_, &QToolButton::clicked, this, [this] { Back(); });
  connect(nextBtn_, &QToolButton::clicked, this, [this] { Next(); });
  connect(upBtn_, &QToolButton::clicked, this, [this] { UpOneLevel(); });
  viewBox_ = new QComboBox(bar);
  // Here too the index is the value handed on, so the order must match the lfv views that SetView
  // takes.
  viewBox_->addItems({"Thumbnails", "Icons", "List View", "Details"});
  connect(viewBox_, &QComboBox::activated, this, [this](int index) { SetView(index); });
  auto* openFolder = ToolButton(bar, QStyle::SP_DirLinkIcon, "Open Folder", "Open the current folder in Windows Explorer", 24);
  connect(openFolder, &QToolButton::clicked, this, [this] { OpenFolderInShell(); });
  previewToggle_ = ToolButton(bar, QStyle::SP_FileDialogContentsView, "Show Preview", "Show/Hide the preview panel", 24);
  previewToggle_->setCheckable(true);
  connect(previewToggle_, &QToolButton::toggled, this, [this](bool on) { ShowPreview(on); });
  for (QWidget* widget : std::initializer_list<QWidget*>{treeToggle_, rootBox_, backBtn_, nextBtn_, upBtn_, viewBox_, openFolder})
    row->addWidget(widget);
  row->addStretch(1);
  row->addWidget(previewToggle_);
}

void TLoadFileFrm::BuildCentre() {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  // Stand-in for the shell's folder tree: the file system's folders only.
  treeModel_ = new QFileSystemModel(this);
  treeModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  treeModel_->setReadOnly(true);
  // Set ahead of the root path so that it holds from the first folder read. The tree does not
  // follow later changes on disk by itself.
  treeModel_->setOption(QFileSystemModel::DontWatchForChanges, true);
  treeModel_->setRootPath(QDir::rootPath());
  tree_ = new QTreeView(splitter_);
  tree_->setModel(treeModel_);
  // Column 0 is the name; the file system model's other columns are hidden, which works only once
  // the model is set.
  for (int column = 1; column < treeModel_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->setHeaderHidden(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // setModel gives the view a new selection model, so this connection has to come after it.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { TreeChanged(); });

  model_ = new TFileListModel(list_, this);
  delegate_ = new TThumbnailDelegate([this](TFileCache& entry) { RequestThumbnail(entry); }, this);
  plainDelegate_ = new QStyledItemDelegate(this);
  listStack_ = new QStackedWidget(splitter_);
  iconList_ = new QListView(listStack_);
  iconList_->setModel(model_);
  iconList_->setMovement(QListView::Static);
  iconList_->setResizeMode(QListView::Adjust);
  // Lets the view measure one item and use that size for the rest, which keeps large folders
  // quick. It holds only as long as all items of a view have the same size.
  iconList_->setUniformItemSizes(true);
  iconList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  detailsList_ = new QTreeView(listStack_);
  detailsList_->setModel(model_);
  // Replaces the selection model that setModel has just made, so it must follow that call. Sharing
  // is possible only because both views show the same model.
  detailsList_->setSelectionModel(iconList_->selectionModel());
  detailsList_->setRootIsDecorated(false);
  detailsList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  detailsList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  detailsList_->header()->setSectionsClickable(true);
  detailsList_->header()->resizeSection(0, 150);
  detailsList_->header()->resizeSection(1, 100);
  detailsList_->header()->resizeSection(2, 80);
  detailsList_->header()->setStretchLastSection(true);
  // The model has no sorting of its own; a click on a header goes to SortByColumn instead of Qt's
  // built-in sorting.
  connect(detailsList_->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
  listStack_->addWidget(iconList_);
  listStack_->addWidget(detailsList_);
  // Double clicks belong to each view, unlike the selection, so both views are connected.
  for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{iconList_, detailsList_})
    connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { EntryActivated(index); });
  // One connection serves both views, since they share this selection model.
  connect(iconList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });

  previewStack_ = new QStackedWidget(splitter_);
  clipPreview_ = new TFilePreviewPanel(TPreviewKind::ClipArt, previewStack_);
  imagePreview_ = new TFilePreviewPanel(TPreviewKind::Image, previewStack_);
  previewStack_->addWidget(clipPreview_);
  previewStack_->addWidget(imagePreview_);
  // Hidden until ShowPreview shows it; SetMode decides which of the two panels is in front.
  previewStack_->hide();
  // Index 1 is the list, which takes up the extra width when the dialog grows.
  splitter_->setStretchFactor(1, 1);
  // With the preview hidden, the first two sizes, 249 and 750, fill the starting width of 999.
  splitter_->setSizes({kTreeWidth, 999 - kTreeWidth, kPreviewWidth});
}

void TLoadFileFrm::BuildBottomBar(QWidget* bar) {
  auto* grid = new QVBoxLayout(bar);
  auto* row = new QHBoxLayout;
  entryIcon_ = new QLabel(bar);
  entryIcon_->setFixedSize(32, 32);
  entryIcon_->hide();
  nameBox_ = new QComboBox(bar);
  nameBox_->setEditable(true);
  // A typed name is used as it is and does not become an entry of the drop-down list.
  nameBox_->setInsertPolicy(QComboBox::NoInsert);
  // Stand-in for the shell's auto-completion: the file system's names.
  auto* completionModel = new QFileSystemModel(this);
  completionModel->setOption(QFileSystemModel::DontWatchForChanges, true);
  completionModel->setRootPath(QDir::rootPath());
  auto* completer = new QCompleter(completionModel, this);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  nameBox_->setCompleter(completer);
  // Enter is taken here: the combo box would hand it to its edit a second time.
  nameBox_->lineEdit()->installEventFilter(this);
  filterBox_ = new QComboBox(bar);
  connect(filterBox_, &QComboBox::activated, this, [this](int index) { SetFilterIndex(index); });
  auto* open = new QPushButton("Open", bar);
  auto* cancel = new QPushButton("Cancel", bar);
  // Enter belongs to the name box; the buttons act only when clicked.
  for (QPushButton* button : {open, cancel}) button->setAutoDefault(false);
  connect(open, &QPushButton::clicked, this, [this] { OpenClicked(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  row->addWidget(entryIcon_);
  row->addWidget(new QLabel("Filename:", bar));
  row->addWidget(nameBox_, 3);
  row->addWidget(filterBox_, 2);
  row->addWidget(open);
  row->addWidget(cancel);
  grid->addLayout(row);
  auto* labels = new QHBoxLayout;
  countLabel_ = new QLabel("File Count: 0", bar);
  pathLabel_ = new QLabel("Path:", bar);
  for (QLabel* label : {countLabel_, pathLabel_}) label->setStyleSheet("color: rgb(100, 100, 100)");
  labels->addWidget(countLabel_);
  labels->addWidget(pathLabel_, 1);
  grid->addLayout(labels);
}

QWidget* TLoadFileFrm::PreviewArea() const { return previewStack_; }

void TLoadFileFrm::SetFilter(const std::string& filter) {
  filterText_ = filter.empty() ? kLoadFileDefaultFilter : filter;
  const QStringList parts = QString::fromStdString(filterText_).split(QLatin1Char('|'));
  filterBox_->clear();
  // The filter is a run of caption and mask pairs: "Images|*.png|All|*.*" splits into four parts
  // and gives two entries, with the masks as item data. A last caption without a mask is left out.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filterBox_->addItem(parts[i], parts[i + 1]);
  filterBox_->setCurrentIndex(0);
  // Comes after the box has its new entries and the first is chosen. setCurrentIndex sends no
  // activated signal, so SetFilterIndex does not run here and only the mask is stored.
  list_.Mask = CurrentMasks();
}

bool TLoadFileFrm::SetMode(int32_t mode) {
  // A mode out of range is refused before anything has changed. The test relies on lfmDocuments
  // being the lowest value and lfmImages the highest.
  if (mode < lfmDocuments || mode > lfmImages) return false;
  mode_ = mode;
  const bool preview = mode == lfmClipArt || mode == lfmImages;
  // ShowPreview asks whether this button is visible, so it must be set before any call to it.
  previewToggle_->setVisible(preview);
  if (preview) previewStack_->setCurrentWidget(mode == lfmClipArt ? clipPreview_ : imagePreview_);
  else ShowPreview(false);
  return true;
}

void TLoadFileFrm::SetSaveMode(bool save) {
  saveMode_ = save;
  setWindowTitle(save ? "Save File.." : "Select file to Open...");
}

void TLoadFileFrm::SetRecentFiles(const std::vector<std::string>& files) {
  recentFiles_ = files;
  // The flag keeps a second call from adding the entry twice; the new file names replace the old
  // ones either way.
  if (!hasRecentFiles_) rootBox_->addItem("Recent Files");
  hasRecentFiles_ = true;
  SelectRoot(lfrRecentFiles);
}

void TLoadFileFrm::SetFolders(const std::string& startFolder, const std::string& rootFolder) {
  startFolder_ = startFolder;
  rootFolder_ = rootFolder;
}

void TLoadFileFrm::ShowPreview(bool show) {
  // The preview opens only when its button is available too. isVisibleTo(this) answers as if the
  // dialog were on screen, whereas isVisible() would be false until it is shown.
  previewStack_->setVisible(show && previewToggle_->isVisibleTo(this));
  // Without the blocker, setChecked would send toggled and call this method again. The button is
  // then set to what really happened, so a refused request leaves it unchecked.
  const QSignalBlocker quiet(previewToggle_);
  previewToggle_->setChecked(previewStack_->isVisibleTo(this));
  UpdatePreview();
}

bool TLoadFileFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == nameBox_->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QCompleter* completer = nameBox_->completer();
    // While the completion list is open, Enter is left to it, to take the marked name. Otherwise
    // both the main and the keypad key act as Open, and the true below keeps the key from the
    // edit.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(completer && completer->popup()->isVisible())) {
      OpenClicked();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TLoadFileFrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Show events can come more than once in a dialog's life, but FirstShow runs only for the first.
  // The flag is set before the call, so a show event arising inside it does not start it again. By
  // then the caller has had time to set mode, filter and folders.
  if (firstShowDone_) return;
  firstShowDone_ = true;
  FirstShow();
}

std::shared_ptr<TThumbnailStore> SharedThumbnailStore() {
  // The first call loads the store from its file and later calls return the same one. The static
  // initialiser runs once even when several threads arrive together, and the static pointer keeps
  // the store for the life of the process.
  static std::shared_ptr<TThumbnailStore> store = [] {
    auto loaded = std::make_shared<TThumbnailStore>();
    loaded->Load(ThumbnailStoreFileName());
    return loaded;
  }();
  return store;
}

void SaveSharedThumbnailStore() {
  const std::shared_ptr<TThumbnailStore> store = SharedThumbnailStore();
  // An unchanged store is not written. If nobody has used the store yet, the call above loads it
  // first.
  if (store->Changed()) store->Save(ThumbnailStoreFileName());
}

bool ExecuteLoadFileDialog(const std::string& startFolder, const std::string& rootFolder, const std::string& filter,
                           std::string& fileName, const std::vector<std::string>* recentFiles, int32_t /*reserved*/,
                           int32_t mode, bool save, bool ignoreStartFolder) {
  // This early return leaves fileName as it was, unlike a cancelled dialog, which empties it.
  if (mode < lfmDocuments || mode > lfmImages) return false;
  std::string result;
  {
    // The block ends the dialog, and with it the thumbnail loader, before the store is saved
    // below.
    TLoadFileFrm dialog(SharedThumbnailStore(), QApplication::activeWindow());
    dialog.SetSaveMode(save);
    // An empty filter keeps the default one set by the constructor.
    if (!filter.empty()) dialog.SetFilter(filter);
    (void)dialog.SetMode(mode);
    // A null list leaves the box without its recent files entry; a list that is given, even an
    // empty one, also makes it the current root.
    if (recentFiles) dialog.SetRecentFiles(*recentFiles);
    dialog.SetFolders(ignoreStartFolder ? std::string() : startFolder, rootFolder);
    if (dialog.exec() == QDialog::Accepted) result = dialog.ResultFile();
  }
  SaveSharedThumbnailStore();
  // After Cancel result is still empty, so the caller's string is cleared and the answer is false.
  fileName = result;
  return !fileName.empty();
}

}  // namespace zn
