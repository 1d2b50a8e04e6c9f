/*
 * Shows a document's links as a tree under a strip of buttons and keeps the tree's selection and
 * the document's in step. SetDocument makes the root row, and ShowNode and AddChildren call each
 * other down the expanded links, passing over what the shared filter hides. User selection flows
 * out through a timer (ScheduleSync, SyncSelection, SetSelection); document selection flows in
 * through Reselect and Refresh. updateDepth_ above zero marks changes made by the code itself, so
 * that they are not sent back as the user's. Toggles, keys and drops only submit commands, run
 * actions or call services; the rows follow at a later refresh or rebuild.
 */
#include "controls/inspector/object_inspector.h"

#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "controls/core/form_buttons.h"
#include "controls/core/icon_resources.h"
#include "controls/core/image_list.h"
#include "controls/core/tool_control_contract.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"
#include "framework/builder/main_form_messages.h"
#include "framework/panels/vertical_splitter_frame.h"

namespace zn {
namespace {

// Also the pane height ShowPropertiesOnly sets, which leaves just the strip in view.
constexpr int32_t kStripHeight = 27;
// What ShowObjectsOnly leaves of the parent's height: a parent of 600 gives a pane of 580.
constexpr int32_t kObjectsOnlyMargin = 20;
const QColor kHighlightedBack(0xFF, 0xEC, 0xD9);
const QColor kPlainBack(0xFC, 0xFC, 0xFC);
const QColor kStripColor(0xF9, 0xF9, 0xF9);
// Node states of the links.
constexpr uint8_t kStateBold = 2;
constexpr uint8_t kStateGhosted = 3;
// A link in this state gets no row, and neither does anything below it.
constexpr uint8_t kStateUnlisted = 4;

// One node: the link it shows, counted while the node exists.
class TLinkItem final : public QTreeWidgetItem {
 public:
  // Every row of the tree must be of this class, because LinkOf and ForEachItem cast to it without
  // a check.
  explicit TLinkItem(TRef<IznTreeLink> link) : Link(std::move(link)) {}
  TRef<IznTreeLink> Link;
  // Set at the first AddChildren, so that a branch is filled once and only when it is opened.
  bool ChildrenAdded = false;
};

// The strip must have its layout before the first call, as the button is added to it here. Without
// a picture the button keeps its text. The height of 23 fills the strip's 27 less the row's
// margins of 2 above and below.
QToolButton* StripButton(QWidget* strip, const IIconResources* pictures, const char* picture, const QString& text,
                         const QString& hint, bool toggle) {
  QToolButton* button = HintedToolButton(text, hint, strip);
  button->setCheckable(toggle);
  button->setFixedHeight(kStripHeight - 4);
  if (const QImage image = pictures ? pictures->LoadIcon(picture, 16) : QImage(); !image.isNull()) {
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
  }
  strip->layout()->addWidget(button);
  return button;
}

// Visits parents before their children, collapsed branches included. Rows that visit adds below
// the current one are reached later in the same walk.
void ForEachItem(QTreeWidget& tree, const std::function<void(TLinkItem&)>& visit) {
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) visit(static_cast<TLinkItem&>(**it));
}

}  // namespace

// Dimensions and guides are decided first by their own flags, so turning ShowObjects off does not
// hide them. Other kinds up to kLastStructureKind are never hidden, which keeps the branches that
// lead to the objects.
bool TObjectFilter::Hides(int32_t kind) const {
  if (kind == kDimensionKind || kind == kDynDimensionKind) return !ShowDimensions;
  if (kind == kGuideKind) return !ShowGuides;
  return !ShowObjects && kind > kLastStructureKind;
}

// One filter for the whole program: it outlives the widgets, and every inspector reads and changes
// the same flags.
TObjectFilter& ObjectFilter() {
  static TObjectFilter filter;
  return filter;
}

// Null for a null item, so callers can pass the result of itemAt or currentItem straight in.
IznTreeLink* TDocObjectInspector::LinkOf(const QTreeWidgetItem* item) {
  return item ? static_cast<const TLinkItem*>(item)->Link.get() : nullptr;
}

// SetHighlighted comes last because it needs tree_. The strip's handlers use tree_ too, but they
// run only on a click, when it exists.
TDocObjectInspector::TDocObjectInspector(TObjectInspectorServices services, QWidget* parent)
    : QFrame(parent), services_(std::move(services)) {
  resize(261, 335);
  setFont(QFont(QStringLiteral("Arial"), 8));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  BuildStrip();
  column->addWidget(strip_);
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  tree_->setIndentation(13);
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->setIconSize(QSize(16, 16));
  tree_->setDragEnabled(true);
  tree_->setAcceptDrops(true);
  tree_->setDragDropMode(QAbstractItemView::DragDrop);
  // Makes a plain drag propose a move, which DragEvent reads to tell a move from a copy.
  tree_->setDefaultDropAction(Qt::MoveAction);
  // Keys arrive at the tree itself, mouse and drag events at its viewport, so both need the
  // filter.
  tree_->installEventFilter(this);
  tree_->viewport()->installEventFilter(this);
  column->addWidget(tree_, 1);
  syncTimer_ = new QTimer(this);
  // The timer repeats: SyncSelection lets ticks pass while the left button is down and stops the
  // timer itself once it is up.
  syncTimer_->setInterval(1);
  connect(syncTimer_, &QTimer::timeout, this, [this] { SyncSelection(); });
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (updateDepth_ <= 0) ScheduleSync();
  });
  // Rows below a node are made here, on its first opening. The expanded state is stored in the
  // link, not the row, so that a rebuild opens the same branches again.
  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    AddChildren(item);
    if (IznTreeLink* link = LinkOf(item)) link->SetExpanded(true);
  });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
    if (IznTreeLink* link = LinkOf(item)) link->SetExpanded(false);
  });
  SetHighlighted(false);
}

TDocObjectInspector::~TDocObjectInspector() { syncTimer_->stop(); }

void TDocObjectInspector::BuildStrip() {
  strip_ = new QWidget(this);
  strip_->setFixedHeight(kStripHeight);
  strip_->setAutoFillBackground(true);
  QPalette colors = strip_->palette();
  colors.setColor(QPalette::Window, kStripColor);
  strip_->setPalette(colors);
  auto* row = new QHBoxLayout(strip_);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(1);
  const IIconResources* pictures = services_.Pictures;
  view_ = StripButton(strip_, pictures, "OI_View", QStringLiteral("Vis"),
                      QStringLiteral("Visible|Display/hide selected items"), true);
  lock_ = StripButton(strip_, pictures, "OI_Lock", QStringLiteral("Lock"),
                      QStringLiteral("Locked|Lock the selected items to prevent mouse editing"), true);
  cut_ = StripButton(strip_, pictures, "OI_Cut", QStringLiteral("Cut"),
                     QStringLiteral("Cuttable|Allow the selected items to be cut out"), true);
  connect(view_, &QToolButton::clicked, this, [this] { ToggleProperty(view_, kPropVisible); });
  connect(lock_, &QToolButton::clicked, this, [this] { ToggleProperty(lock_, kPropLocked); });
  connect(cut_, &QToolButton::clicked, this, [this] { ToggleProperty(cut_, kPropCuttable); });
  auto* objects = StripButton(strip_, pictures, "OI_ObjectsOnly", QStringLiteral("Obj"),
                              QStringLiteral("Display Objects Only|Show the Object Inspector."), false);
  auto* props = StripButton(strip_, pictures, "OI_PropertiesOnly", QStringLiteral("Prop"),
                            QStringLiteral("Display Properties only|Show the property Inspector."), false);
  auto* both = StripButton(strip_, pictures, "OI_Both", QStringLiteral("Both"),
                           QStringLiteral("Display Objects and Properties|Show both the Object Inspector and the "
                                          "Property Inspector."),
                           false);
  connect(objects, &QToolButton::clicked, this, [this] { ShowObjectsOnly(); });
  connect(props, &QToolButton::clicked, this, [this] { ShowPropertiesOnly(); });
  connect(both, &QToolButton::clicked, this, [this] { ShowBoth(); });
  auto* collapse = StripButton(strip_, pictures, "OI_Collapse", QStringLiteral("\u2212"),
                               QStringLiteral("Collapse|Collapse selected nodes in Object Manager"), false);
  auto* expand = StripButton(strip_, pictures, "OI_Expand", QStringLiteral("+"),
                             QStringLiteral("Expand|Expand selected nodes in Object Manager"), false);
  connect(collapse, &QToolButton::clicked, this, [this] { CollapseBranch(); });
  connect(expand, &QToolButton::clicked, this, [this] { ExpandBranch(); });
  auto* filter = StripButton(strip_, pictures, "OI_Filter", QStringLiteral("Filter"),
                             QStringLiteral("Filter|Select the type of items to display in the Object Manager"), false);
  filterMenu_ = new QMenu(this);
  QAction* all = filterMenu_->addAction(QStringLiteral("Show All"));
  filterMenu_->addSeparator();
  QAction* shapes = filterMenu_->addAction(QStringLiteral("Show Objects"));
  QAction* guides = filterMenu_->addAction(QStringLiteral("Show Guides"));
  QAction* dims = filterMenu_->addAction(QStringLiteral("Show Dimensions"));
  filterMenu_->addSeparator();
  QAction* page = filterMenu_->addAction(QStringLiteral("Current Page"));
  for (QAction* item : {all, shapes, guides, dims, page}) item->setCheckable(true);
  // Captured by value, since the copies held by the connections run long after BuildStrip has
  // returned. "Show All" has no flag of its own; its mark is derived from the three others.
  auto marks = [=] {
    const TObjectFilter& f = ObjectFilter();
    shapes->setChecked(f.ShowObjects);
    guides->setChecked(f.ShowGuides);
    dims->setChecked(f.ShowDimensions);
    all->setChecked(f.ShowObjects && f.ShowGuides && f.ShowDimensions);
    page->setChecked(f.CurrentPageOnly);
  };
  marks();
  // The filter is shared, so its flags may have changed since the menu was last open.
  connect(filterMenu_, &QMenu::aboutToShow, this, marks);
  // Flips the flag, not the menu entry, then sets all marks from the flags: a click on "Show
  // Guides" can also change the mark of "Show All".
  auto toggle = [this, marks](bool TObjectFilter::*flag) {
    ObjectFilter().*flag = !(ObjectFilter().*flag);
    marks();
    FilterChanged();
  };
  connect(all, &QAction::triggered, this, [this, marks] {
    TObjectFilter& f = ObjectFilter();
    // The opposite of the mark the entry had before it was clicked.
    const bool on = !(f.ShowObjects && f.ShowGuides && f.ShowDimensions);
    // With objects on and guides off, on is true and all three are shown; with all three on it is
    // false and all are hidden. CurrentPageOnly is left alone.
    f.ShowObjects = f.ShowGuides = f.ShowDimensions = on;
    marks();
    FilterChanged();
  });
  connect(shapes, &QAction::triggered, this, [toggle] { toggle(&TObjectFilter::ShowObjects); });
  connect(guides, &QAction::triggered, this, [toggle] { toggle(&TObjectFilter::ShowGuides); });
  connect(dims, &QAction::triggered, this, [toggle] { toggle(&TObjectFilter::ShowDimensions); });
  connect(page, &QAction::triggered, this, [toggle] { toggle(&TObjectFilter::CurrentPageOnly); });
  connect(filter, &QToolButton::clicked, this,
          [this, filter] { filterMenu_->popup(filter->mapToGlobal(QPoint(0, filter->height()))); });
  row->addStretch(1);
}

// Rebuilds the whole tree from root; null empties it. Rows hold their link by reference count, so
// the old links are released by clear() and by the change of root_.
void TDocObjectInspector::SetDocument(TRef<IznTreeLink> root) {
  if (root && isVisible() && parentWidget() && firstDocument_) {
    // The first document shown splits the docked column in half.
    firstDocument_ = false;
    ShowBoth();
  }
  // A sync still waiting belongs to the old rows and must not be submitted from the new ones.
  syncTimer_->stop();
  syncPending_ = false;
  const int scroll = tree_->verticalScrollBar() ? tree_->verticalScrollBar()->value() : 0;
  // Clearing and refilling change the tree's selection; the raised depth keeps these changes from
  // scheduling a sync.
  ++updateDepth_;
  tree_->clear();
  root_ = std::move(root);
  if (root_) {
    auto* item = new TLinkItem(root_);
    // The row joins the tree before ShowNode, because a row outside a tree can be neither selected
    // nor expanded.
    tree_->addTopLevelItem(item);
    // Set before ShowNode, which then makes the first level of rows at once.
    root_->SetExpanded(true);
    ShowNode(item);
  }
  --updateDepth_;
  if (tree_->verticalScrollBar()) tree_->verticalScrollBar()->setValue(scroll);
  // Swaps a document root for the active page by one more call of this method. That call ends the
  // recursion, because root_ is then the page itself or null; this relies on ActivePage giving the
  // same link object each time.
  if (ObjectFilter().CurrentPageOnly && root_ && services_.ActivePage) {
    TRef<IznTreeLink> page = services_.ActivePage();
    if (page.get() != root_.get()) SetDocument(std::move(page));
  }
}

// Brings one row up to date with its link; the item must already be in the tree and hold a link.
// Used both for new rows and, by Refresh, for existing ones, so each property is set in both
// directions, such as bold on and off.
void TDocObjectInspector::ShowNode(QTreeWidgetItem* item) {
  IznTreeLink* link = LinkOf(item);
  const uint8_t state = link->GetStateIndex();
  item->setText(0, QString::fromStdString(link->GetDisplayName()));
  const std::string hint = link->GetHint(services_.WorkSpace ? *services_.WorkSpace : MillimetreWorkSpace());
  item->setToolTip(0, hint.empty() ? QString() : QString::fromStdString(hint));
  QFont font = item->font(0);
  font.setBold(state == kStateBold);
  item->setFont(0, font);
  item->setForeground(0, state == kStateGhosted ? QColor(Qt::lightGray) : palette().color(QPalette::Text));
  if (services_.Icons && link->GetIconIndex() >= 0) {
    const QImage image = services_.Icons->Image(link->GetIconIndex());
    item->setIcon(0, QIcon(QPixmap::fromImage(image)));
  }
  // The count is taken before filtering and without making rows, so that a closed branch can show
  // its expander.
  item->setChildIndicatorPolicy(link->GetTreeChildCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                              : QTreeWidgetItem::DontShowIndicatorWhenChildless);
  item->setSelected(link->GetSelected());
  item->setFlags(link->CanDrag() ? item->flags() | Qt::ItemIsDragEnabled : item->flags() & ~Qt::ItemIsDragEnabled);
  // Only expanded links go deeper, so closed branches cost no rows until they are opened.
  if (link->GetExpanded()) {
    AddChildren(item);
    item->setExpanded(true);
  }
}

// Fills a row once. Later calls return at once, so children that a link gains or loses afterwards,
// or a changed filter, show only after SetDocument has rebuilt the tree.
void TDocObjectInspector::AddChildren(QTreeWidgetItem* item) {
  auto* node = static_cast<TLinkItem*>(item);
  if (node->ChildrenAdded) return;
  node->ChildrenAdded = true;
  ++updateDepth_;
  IznTreeLink* link = node->Link.get();
  const TObjectFilter& filter = ObjectFilter();
  for (int32_t i = 0; i < link->GetTreeChildCount(); ++i) {
    TRef<IznTreeLink> child;
    // A child that cannot be fetched is passed over; the rest are still listed.
    if (!link->GetTreeChild(i, child) || !child) continue;
    // Leaving a child out leaves out its whole branch, since its children are reached only through
    // its row.
    if (child->GetStateIndex() == kStateUnlisted || filter.Hides(child->GetObjKind())) continue;
    auto* childItem = new TLinkItem(child);
    node->addChild(childItem);
    ShowNode(childItem);
  }
  if (node->childCount() == 0) node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
  --updateDepth_;
}

// Takes the selection from the links into the tree, the opposite way to SyncSelection, and drops
// any user change not yet sent. Only rows already made take part. The first selected one in tree
// order is scrolled into view.
void TDocObjectInspector::Reselect() {
  syncTimer_->stop();
  syncPending_ = false;
  ++updateDepth_;
  tree_->clearSelection();
  QTreeWidgetItem* first = nullptr;
  ForEachItem(*tree_, [&](TLinkItem& item) {
    const bool selected = item.Link->GetSelected();
    item.setSelected(selected);
    if (selected && !first) first = &item;
  });
  --updateDepth_;
  if (first) tree_->scrollToItem(first);
}

// Updates the existing rows in place and then the strip's toggles. It adds rows only under links
// that have become expanded and were not filled before.
void TDocObjectInspector::Refresh() {
  syncTimer_->stop();
  if (ObjectFilter().CurrentPageOnly && root_ && root_->GetObjKind() == 3 && services_.ActivePage) {
    TRef<IznTreeLink> page = services_.ActivePage();
    if (page.get() != root_.get()) SetDocument(std::move(page));
  }
  ++updateDepth_;
  ForEachItem(*tree_, [this](TLinkItem& item) { ShowNode(&item); });
  --updateDepth_;
  const std::pair<QToolButton*, int32_t> toggles[] = {{view_, kPropVisible}, {cut_, kPropCuttable}, {lock_, kPropLocked}};
  for (const auto& [button, propID] : toggles) {
    const TData* value = services_.PublishedValue ? services_.PublishedValue(propID) : nullptr;
    bool on = false;
    // No published value, or one that yields no bool, leaves the button unchecked and disabled.
    // setChecked does not emit clicked, so this submits no command.
    const bool known = value && value->GetBool(on);
    button->setChecked(known && on);
    button->setEnabled(known);
  }
}

// Restarting the timer gathers a burst of selection changes into one sync.
void TDocObjectInspector::ScheduleSync() {
  syncTimer_->stop();
  syncPending_ = true;
  syncTimer_->start();
}

// Runs at each tick. While the left button is held it returns with the timer still running, so a
// selection drawn with the mouse is submitted once, after the release.
void TDocObjectInspector::SyncSelection() {
  const bool leftDown = services_.LeftButtonDown ? services_.LeftButtonDown()
                                                 : (QApplication::mouseButtons() & Qt::LeftButton) != 0;
  if (leftDown) return;
  syncTimer_->stop();
  // A mouse press clears the flag without always stopping the timer; such a tick ends here with
  // nothing sent.
  if (!syncPending_) return;
  syncPending_ = false;
  if (services_.SetSelection) services_.SetSelection(SelectedLinks());
}

TInterfaceList TDocObjectInspector::SelectedLinks() const {
  TInterfaceList links;
  // Selected rows whose link is no IznLinkObj are left out, so the list can be shorter than the
  // selection, or empty.
  for (QTreeWidgetItem* item : tree_->selectedItems())
    if (auto object = Supports<IznLinkObj>(LinkOf(item))) links.push_back(TRef<IInterface>(object.get()));
  return links;
}

// Asks CanDrop itself before passing the links on. False means that nothing was dropped: no
// target, no usable links or a refusal.
bool TDocObjectInspector::DropOn(QTreeWidgetItem* target, uint8_t mode, bool isMove) {
  IznTreeLink* link = LinkOf(target);
  const TInterfaceList links = SelectedLinks();
  if (!link || links.empty() || !link->CanDrop(links, mode, isMove)) return false;
  if (services_.DropLinks) services_.DropLinks(link, links, mode, isMove);
  return true;
}

// Returns true when the event is used up and the view must not see it. Drags from elsewhere return
// false and go on to the view.
bool TDocObjectInspector::DragEvent(QDropEvent* event, bool drop) {
  if (event->source() != tree_) return false;
  const QPoint at = event->position().toPoint();
  QTreeWidgetItem* target = tree_->itemAt(at);
  // The upper and lower quarters of a row put the nodes beside it.
  uint8_t mode = 2;
  if (target) {
    // For a row with top 100 and height 20, bottom() is 119 and a quarter is 5: y up to 104 gives
    // mode 1, from 114 on mode 3, and 105 to 113 stays mode 2.
    const QRect row = tree_->visualItemRect(target);
    if (at.y() < row.top() + row.height() / 4) mode = 1;
    else if (at.y() >= row.bottom() - row.height() / 4) mode = 3;
  }
  const bool isMove = event->proposedAction() != Qt::CopyAction;
  const TInterfaceList links = SelectedLinks();
  const bool takes = target && !links.empty() && LinkOf(target)->CanDrop(links, mode, isMove);
  tree_->setToolTip(takes ? QStringLiteral("Dragging") : QString());
  // Ignored but still used up, so that the view does not apply its own drop rules to a target the
  // link refused.
  if (!takes) {
    event->ignore();
    return true;
  }
  if (drop) {
    DropOn(target, mode, isMove);
    // The tree follows the document at its next rebuild: the view must not
    // move or remove the dragged rows itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
  }
  event->acceptProposedAction();
  return true;
}

void TDocObjectInspector::ExpandBranch() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item) return;
  // Parents before children, so that every level has its nodes made.
  std::function<void(QTreeWidgetItem*)> open = [&](QTreeWidgetItem* node) {
    // Emits itemExpanded, whose handler adds the children before this call returns; the loop below
    // therefore already counts the new rows.
    node->setExpanded(true);
    for (int i = 0; i < node->childCount(); ++i) open(node->child(i));
  };
  open(item);
  item->setExpanded(true);
}

void TDocObjectInspector::CollapseBranch() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item) return;
  // Children before parents: the branch opens again as it was closed.
  std::function<void(QTreeWidgetItem*)> close = [&](QTreeWidgetItem* node) {
    for (int i = 0; i < node->childCount(); ++i) close(node->child(i));
    // The itemCollapsed handler also clears the state in each link, so a rebuild keeps the branch
    // closed.
    node->setExpanded(false);
  };
  close(item);
}

// Submits the display command first, then posts the point ahead of the popup request. The point is
// in viewport coordinates and is moved by 10 pixels each way: (30, 40) becomes (40, 50) before
// mapping to the screen.
void TDocObjectInspector::PopupContextFlyout(QPoint point) {
  SubmitControlCmd(services_.Submit, TCtrlInfo{kObjectInspectorProviderID, kContextFlyoutProp, ToolID, 0},
                   std::make_unique<TDataInt>(kContextFlyoutProp, 1), ctDisplayFlyout);
  const QPoint screen = tree_->viewport()->mapToGlobal(point + QPoint(10, 10));
  if (TMainFormMessages* messages = TMainFormMessages::Of(tree_)) {
    messages->Post(kFlyoutPopupPointMsg, screen.x(), screen.y());
    messages->Post(kFlyoutPopupMsg, kContextFlyoutToolID, 0);
  }
}

// Called from clicked, when the button has already flipped, so isChecked() is the new value
// wanted. The next Refresh sets the button to what was really published.
void TDocObjectInspector::ToggleProperty(QToolButton* button, int32_t propID) {
  SubmitControlCmd(services_.Submit, TCtrlInfo{0, propID, -1, -1},
                   std::make_unique<TDataBool>(propID, button->isChecked()), ctBtn);
}

// Does nothing when the value is unpublished, is not an action or holds no function.
void TDocObjectInspector::RunAction(int32_t actionID) {
  TData* value = services_.PublishedValue ? services_.PublishedValue(actionID) : nullptr;
  if (auto* action = dynamic_cast<TDataAction*>(value); action && action->Action) action->Action(nullptr);
}

bool TDocObjectInspector::eventFilter(QObject* watched, QEvent* event) {
  // Drag-move events derive from QDropEvent, so one cast serves both types.
  if (watched == tree_->viewport() && (event->type() == QEvent::DragMove || event->type() == QEvent::Drop))
    return DragEvent(static_cast<QDropEvent*>(event), event->type() == QEvent::Drop);
  if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonPress) {
    // The filter sees the press before the tree does. An older waiting sync is dropped, and if the
    // press changes the selection, that change schedules a new one.
    syncPending_ = false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      QTreeWidgetItem* item = tree_->itemAt(mouse->position().toPoint());
      if (item && !item->isSelected()) syncTimer_->stop();
    }
  }
  if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // After the tree has taken the click: the fly-out acts on the selection.
    const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Queued on this object, so the call is discarded if the inspector is destroyed first.
    QMetaObject::invokeMethod(this, [this, point] { PopupContextFlyout(point); }, Qt::QueuedConnection);
  }
  if (watched == tree_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    const bool keypad = (key->modifiers() & Qt::KeypadModifier) != 0;
    int32_t action = 0;
    if (key->key() == Qt::Key_Delete) action = kActionDelete;
    else if (key->key() == Qt::Key_Plus && keypad) action = kActionDuplicate;
    else if (key->key() == Qt::Key_Down && ctrl) action = kActionForward;
    else if (key->key() == Qt::Key_Up && ctrl) action = kActionBackward;
    const TData* published = action && services_.PublishedValue ? services_.PublishedValue(action) : nullptr;
    // The key is used up only if its action is published; otherwise it keeps its usual effect in
    // the tree, such as Ctrl+Down moving the current row.
    if (dynamic_cast<const TDataAction*>(published)) {
      RunAction(action);
      return true;
    }
    const bool paging = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown ||
                        key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
    // The tree has not handled the key yet; the timer fires after it has, so the sync reads the
    // extended selection.
    if (paging && (key->modifiers() & Qt::ShiftModifier)) ScheduleSync();
  }
  return QFrame::eventFilter(watched, event);
}

// Rows are filtered only when they are made, so a changed flag needs a full rebuild.
void TDocObjectInspector::FilterChanged() {
  if (services_.Invalidate) services_.Invalidate();
  TRef<IznTreeLink> root;
  if (ObjectFilter().CurrentPageOnly && services_.ActivePage) root = services_.ActivePage();
  if (!root && services_.ActiveDocument) root = services_.ActiveDocument();
  SetDocument(std::move(root));
}

void TDocObjectInspector::SetHighlighted(bool value) {
  highlighted_ = value;
  QPalette colors = tree_->palette();
  colors.setColor(QPalette::Base, value ? kHighlightedBack : kPlainBack);
  tree_->setPalette(colors);
  tree_->viewport()->update();
}

// Only the tree is disabled; the strip's buttons keep their own state.
void TDocObjectInspector::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  tree_->setEnabled(value);
}

// Inside a splitter frame the frame must set the height, as it lays out its panes; anywhere else
// the widget resizes itself.
void TDocObjectInspector::SetPanelHeight(int32_t height) {
  if (auto* frame = dynamic_cast<TVerticalSplitterFrame*>(parentWidget())) frame->SetPaneHeight(this, height);
  else resize(width(), height);
}

void TDocObjectInspector::ShowObjectsOnly() {
  if (parentWidget()) SetPanelHeight(parentWidget()->height() - kObjectsOnlyMargin);
}

void TDocObjectInspector::ShowPropertiesOnly() { SetPanelHeight(kStripHeight); }

void TDocObjectInspector::ShowBoth() {
  if (parentWidget()) SetPanelHeight(parentWidget()->height() / 2);
}

}  // namespace zn
