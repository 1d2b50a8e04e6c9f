/*
 * Shows a document's pages as a Qt list and turns clicks, drags and menu choices into calls on
 * IPageTreeCommands or OnProperty. The model supplies just the row count, tooltips and drag flags;
 * the delegate reaches the pages through it and paints each cell from the page itself. A drop or a
 * menu choice leaves the rows alone: the command changes the document, and Refresh then brings the
 * list in line. The shown page is not stored here but asked for through ShownPage each time it is
 * needed.
 */
#include "app/thumbnails/page_thumb_panel.h"

#include <QAbstractListModel>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/thumbnails/frost_level.h"
#include "app/thumbnails/page_node_painter.h"
#include "app/thumbnails/page_tree_commands.h"
#include "document/pages/page_list.h"
#include "document/zn_document.h"
#include "drawing/qt_bridge.h"

namespace zn {

// One row per page of the bound document; the hint of a page is its
// tooltip (the program's "short|long" form shown as two lines).
class TPageThumbModel final : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // Null without a document or page list, so callers check it. The document is borrowed: it has to
  // stay alive until SetDocument replaces it.
  TznPagelist* Pages() const { return doc_ && doc_->PageList ? doc_->PageList.get() : nullptr; }
  void SetDocument(TZnDocument* doc) {
    beginResetModel();
    doc_ = doc;
    endResetModel();
  }
  // Rows are counted live from the document, so the view learns of added or removed pages only
  // through a reset. A reset also drops the current row, which Refresh sets again.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    // A valid parent is a page row, and page rows have no children.
    return parent.isValid() || !Pages() ? 0 : Pages()->GetPageCount();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::ToolTipRole || !Pages()) return {};
    QString hint = QString::fromStdString(PageNodeHint(*Pages(), index.row()));
    // The hint "Page 3|\"Front\"\r210 x 297 mm" becomes three lines.
    return hint.replace('|', '\n').replace('\r', '\n');
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // Without the drop flag on the item, Qt would report a drop on the middle of a page as above
    // or below it, and DropMode could not return OnPage.
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  }
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

 private:
  TZnDocument* doc_ = nullptr;
};

namespace {

class TPageThumbDelegate final : public QStyledItemDelegate {
 public:
  TPageThumbDelegate(TPageThumbModel& model, std::function<int32_t()> shown, QObject* parent)
      : QStyledItemDelegate(parent), model_(model), shown_(std::move(shown)) {}

  // The base class paint is not called, so the style draws no selection or focus; the frame from
  // PaintPageNode is what marks the shown page.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    TznPagelist* pages = model_.Pages();
    if (!pages || option.rect.isEmpty()) return;
    const int32_t row = index.row();
    const auto cell = PaintPageNode(*pages, row, row == shown_(), option.rect.width(), option.rect.height());
    painter->drawImage(option.rect.topLeft(), WrapBitmap(*cell));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // The height is the same for every row, as setUniformItemSizes in the view requires. The width
    // is kept at 1 or more for a view that has no width yet.
    return {std::max(option.rect.width(), 1), kThumbNodeHeight};
  }

 private:
  TPageThumbModel& model_;
  std::function<int32_t()> shown_;
};

struct TPanelButton {
  int32_t PropID;
  const char* Caption;
};
constexpr TPanelButton kPanelButtons[] = {
    {kPropShowMasterPage, "Show Master Page"}, {kPropSetMasterPage, "Set Master Page"},
    {kPropFrostMasterPage, "Frost Master Page"}, {kPropDeletePage, "Delete Page"},
    {kPropNewPage, "New Page"}, {kPropPageSettings, "Page Settings"},
};

}  // namespace

TPageListView::TPageListView(QWidget* parent) : QListView(parent) {
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectRows);
  setDragEnabled(true);
  setAcceptDrops(true);
  // DropMode depends on this: Qt works out the drop position only while the indicator is enabled,
  // and reports OnViewport otherwise.
  setDropIndicatorShown(true);
  setDragDropMode(DragDrop);
  setDefaultDropAction(Qt::MoveAction);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUniformItemSizes(true);
  setMouseTracking(true);
}

TPageDropMode TPageListView::DropMode() const {
  switch (dropIndicatorPosition()) {
    case AboveItem:
      return TPageDropMode::Above;
    case BelowItem:
      return TPageDropMode::Below;
    case OnItem:
      return TPageDropMode::OnPage;
    case OnViewport:
      break;
  }
  return TPageDropMode::Nowhere;
}

void TPageListView::dragMoveEvent(QDragMoveEvent* event) {
  // The base handler runs first because it updates the indicator position that DropMode reads.
  QListView::dragMoveEvent(event);
  const bool fromList = event->source() == this;
  // Only Accepted matters while the pointer moves, so 0 stands in for both page indexes.
  if (!DecidePageDrop(fromList, DropMode(), 0, 0).Accepted) event->ignore();
}

void TPageListView::dropEvent(QDropEvent* event) {
  // The indicator of the last move tells where the page goes; the model
  // rows stay as they are until the page command has moved the page.
  const bool fromList = event->source() == this;
  const TPageDropMode mode = DropMode();
  if (!DecidePageDrop(fromList, mode, 0, 0).Accepted) {
    event->ignore();
    return;
  }
  // The drop is reported as IgnoreAction so that the view where the drag began does not take it
  // for a finished move and try to remove the dragged row itself.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  if (OnDrop) OnDrop(mode, indexAt(event->position().toPoint()).row());
}

void TPageListView::contextMenuEvent(QContextMenuEvent* event) {
  // Off the rows indexAt is invalid and its row is -1, which is the menu's value for no page.
  if (OnContextMenu) OnContextMenu(indexAt(event->pos()).row(), event->globalPos());
}

// The widgets, the model and the delegate are children of the panel or its list and are deleted
// with them. The handlers test OnProperty and commands_ when they fire, so the panel can be built
// before Bind is called and before its callbacks are set.
TPageThumbPanel::TPageThumbPanel(QWidget* parent)
    : QWidget(parent), model_(new TPageThumbModel(this)), list_(new TPageListView(this)), caption_(new QLabel(this)) {
  setObjectName("panelRight");
  setFixedWidth(kThumbPanelWidth);
  auto* header = new QHBoxLayout;
  header->addWidget(caption_, 1);
  auto* toggle = new QToolButton(this);
  toggle->setText("Pages");
  toggle->setToolTip("Hide the page thumbnails");
  connect(toggle, &QToolButton::clicked, this, [this] {
    if (OnProperty) OnProperty(kPropThumbnailsHidden);
  });
  header->addWidget(toggle);

  list_->setObjectName("PageTree");
  list_->setModel(model_);
  list_->setItemDelegate(new TPageThumbDelegate(*model_, [this] { return ShownPage(); }, list_));
  list_->OnDrop = [this](TPageDropMode mode, int32_t target) { DropPage(mode, target); };
  list_->OnContextMenu = [this](int32_t row, const QPoint& pos) { ShowMenu(row, pos); };
  // This has to follow setModel, which gives the list a new selection model; a connection made
  // earlier would stay with the old one.
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { CurrentChanged(current); });
  connect(list_, &QListView::doubleClicked, this, [this] {
    if (commands_) commands_->EditPageSetup(0);
  });

  auto* bar = new QHBoxLayout;
  for (const TPanelButton& b : kPanelButtons) {
    auto* button = new QToolButton(this);
    button->setToolTip(b.Caption);
    button->setText(QString(b.Caption).left(1));
    button->setProperty("znPropID", b.PropID);
    connect(button, &QToolButton::clicked, this, [this, id = b.PropID] {
      if (OnProperty) OnProperty(id);
    });
    bar->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(header);
  layout->addWidget(list_, 1);
  layout->addLayout(bar);
}

TPageThumbPanel::~TPageThumbPanel() = default;

void TPageThumbPanel::Bind(TZnDocument* doc, std::function<int32_t()> shownPage, IPageTreeCommands* commands) {
  // The new owner's callback and commands are in place before the model is reset, so anything the
  // reset sets off already asks the new owner.
  shownPage_ = std::move(shownPage);
  commands_ = commands;
  model_->SetDocument(doc);
  Refresh();
}

void TPageThumbPanel::Refresh() {
  model_->Reset();
  const int32_t shown = ShownPage();
  // With -1 or an index past the last page the list is left without a current row.
  if (shown >= 0 && shown < model_->rowCount({})) {
    // Setting the row here is no choice of the user, so the selection model's signals are held
    // back and CurrentChanged does not run. The view misses the change too, which is why the
    // viewport is updated by hand below.
    const QSignalBlocker block(list_->selectionModel());
    list_->setCurrentIndex(model_->index(shown));
  }
  list_->viewport()->update();
}

void TPageThumbPanel::SetCaption(const std::string& caption) {
  // Only the last extension goes: "plan.v2.abc" is shown as "plan.v2".
  caption_->setText(QString::fromStdString(std::filesystem::path(caption).replace_extension().string()));
}

std::string TPageThumbPanel::Caption() const { return caption_->text().toStdString(); }

void TPageThumbPanel::CurrentChanged(const QModelIndex& current) {
  // If the window already shows the row's page there is nothing to ask for; this also keeps a
  // selection that merely follows the window from calling GoToPage again.
  if (!current.isValid() || current.row() == ShownPage() || !commands_) return;
  commands_->GoToPage(current.row());
}

void TPageThumbPanel::DropPage(TPageDropMode mode, int32_t target) {
  // The dragged page is taken to be the current row, since pressing a row to drag it makes it
  // current. Accepting a drop and moving a page are separate answers, so Moves is checked here
  // even though dropEvent has checked Accepted.
  const TPageDrop drop = DecidePageDrop(true, mode, list_->currentIndex().row(), target);
  if (drop.Moves && commands_) commands_->MovePage(drop.From, drop.To, drop.After);
}

TPageMenu TPageThumbPanel::MenuFor(int32_t row) const { return BuildPageMenu(row, ShownPage(), FrostShown()); }

void TPageThumbPanel::RunMenuItem(const TPageMenu& menu, TPageMenuItem item) {
  // The order of the tests matters: the item runs before OnFrostChanged is looked at, so it also
  // works when no handler is set.
  if (commands_ && RunPageMenuItem(menu, item, *commands_) && OnFrostChanged) OnFrostChanged();
}

void TPageThumbPanel::ShowMenu(int32_t row, const QPoint& globalPos) {
  const TPageMenu menu = MenuFor(row);
  QMenu popup(this);
  for (const TPageMenuEntry& e : menu.Entries) {
    QAction* action = popup.addAction(QString::fromStdString(e.Caption));
    action->setVisible(e.Visible);
    // Only the frost item can carry a check mark; Checked has no visible effect on the others.
    action->setCheckable(e.Item == TPageMenuItem::FrostBackground);
    action->setChecked(e.Checked);
    // The lambda holds its own copy of the menu, so the item acts on the page that was under the
    // pointer when the menu opened.
    connect(action, &QAction::triggered, this, [this, menu, item = e.Item] { RunMenuItem(menu, item); });
    if (e.SeparatorAfter) popup.addSeparator();
  }
  // exec returns once the menu has closed, so popup and its actions can live on the stack.
  popup.exec(globalPos);
}

}  // namespace zn
