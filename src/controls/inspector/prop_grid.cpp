/*
 * Turns a list of published values into the rows of a two-column tree and keeps at most one editor
 * open, in the value cell of the current row. SetProperties filters the list, then either copies
 * changed values into the existing rows or rebuilds rows and items together. A new current row,
 * whether picked in the tree or set by the program, goes through SetCurrentProp, which closes the
 * old editor, moves the tree's current item and opens the next editor. Items carry raw pointers to
 * their rows, so both are replaced in one step, with inSync_ raised to hold back the handler of
 * current-item changes.
 */
#include "controls/inspector/prop_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <cstdlib>

#include "controls/core/tool_control_contract.h"
#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/text/translator_interface.h"
#include "framework/properties/prop_constants.h"
#include "framework/properties/prop_registry.h"
#include "framework/properties/themed_prop_editors.h"

namespace zn {
namespace {

constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kNodeHeight = 20;
const QColor kGridHighlightedBack(0xFF, 0xEC, 0xD9);
const QColor kGridPlainBack(0xFC, 0xFC, 0xFC);
const QColor kNoEditorText(0x40, 0x40, 0x40);
const QColor kValueText(16, 32, 100);
// Formatter state bit of a disabled grid.
constexpr int32_t kFormatDisabled = 8;

// Captions shared with menus carry accelerator marks: "&Rulers", "Fill && Pen".
QString WithoutAccelerator(const QString& caption) {
  // A mark is skipped and the character after it copied: "&Rulers" gives "Rulers", and "Fill &&
  // Pen" gives "Fill & Pen" because the second mark counts as plain text. A mark at the very end
  // is kept.
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

// The mixed mark is compared on its own: a value that turns from mixed to uniform may be equal
// otherwise, yet its row must be repainted because mixed values are grey.
bool Differs(const TData& shown, const TData& fresh) {
  const bool mixedShown = (shown.Flags & kDataFlagMixed) != 0;
  const bool mixedFresh = (fresh.Flags & kDataFlagMixed) != 0;
  return shown.Compare(&fresh) != 0 || mixedShown != mixedFresh;
}

// Draws the value column through the property's formatter. A property
// without one shows no value, as the headings that group other rows do:
// their value is only the placeholder the grid adds for them.
class TValueDelegate final : public QStyledItemDelegate {
 public:
  explicit TValueDelegate(TPropertyGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* row = static_cast<const TPublishedProp*>(index.siblingAtColumn(0).data(kRowRole).value<void*>());
    if (index.column() != 1 || !row) return QStyledItemDelegate::paint(painter, option, index);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    if (selected) painter->fillRect(option.rect, option.palette.highlight());
    const TRef<IPropFormatter> formatter = grid_.Registry().GetFormatter(row->Prop->FormatID);
    if (!formatter) return;
    // gpaMaster cancels the dimming: a property with both attributes is drawn in the normal value
    // colour.
    const bool noEditor = (row->Prop->Attributes & (gpaNoEditor | gpaMaster)) == gpaNoEditor;
    QColor color = kValueText;
    if (selected) color = option.palette.color(QPalette::HighlightedText);
    else if (IsMixed(row->Value)) color = Qt::gray;
    else if (noEditor) color = kNoEditorText;
    painter->save();
    painter->setPen(color);
    painter->setClipRect(option.rect);
    const TRect rect{option.rect.left() + 2, option.rect.top() + 1, option.rect.right(), option.rect.bottom() - 1};
    const int32_t state = (selected ? kPropStateSelected : 0) | (grid_.Enabled() ? 0 : kFormatDisabled);
    if (const std::string empty = grid_.EmptyText(*row); !empty.empty()) {
      painter->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
      DrawPropText(*painter, rect, empty, 0);
    } else {
      formatter->DrawValue(*painter, rect, row->Value, state, row->Prop);
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kNodeHeight);
    return size;
  }

 private:
  TPropertyGrid& grid_;
};

}  // namespace

std::string PropertyDescription(int32_t id) {
  std::string text = GetCategoryText(id, tcProperty, kHintTitleElement);
  const std::string body = GetCategoryText(id, tcProperty, kHintBodyElement);
  if (!text.empty() && !body.empty()) text += '\n';
  return text + body;
}

TPropertyGrid::TPropertyGrid(const TPropRegistry& registry, TPropRowOrder order, QWidget* parent)
    : QTreeWidget(parent), registry_(registry), order_(order) {
  setColumnCount(2);
  setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
  header()->resizeSection(0, 130);
  header()->setStretchLastSection(true);
  setIndentation(13);
  setItemDelegate(new TValueDelegate(*this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAllColumnsShowFocus(true);
  setUniformRowHeights(true);
  SetHighlighted(false);
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // SetCurrentProp and Rebuild move the current item themselves; without this test their own
    // changes would call SetCurrentProp again.
    if (inSync_) return;
    SetCurrentProp(RowOf(item));
  });
  // The fold state is kept in the property, not in the item, so AddItems can restore it after a
  // rebuild has destroyed the items.
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (TPublishedProp* row = RowOf(item)) row->Prop->Expanded = true;
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (TPublishedProp* row = RowOf(item)) row->Prop->Expanded = false;
  });
}

TPropertyGrid::~TPropertyGrid() {
  // The editor reads the rows while it goes; it goes first.
  CloseEditor();
}

TPublishedProp* TPropertyGrid::RowOf(const QTreeWidgetItem* item) const {
  return item ? static_cast<TPublishedProp*>(item->data(0, kRowRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* TPropertyGrid::ItemOf(const TPublishedProp* row) const {
  if (!row) return nullptr;
  for (QTreeWidgetItemIterator it(const_cast<TPropertyGrid*>(this)); *it; ++it)
    if (RowOf(*it) == row) return *it;
  return nullptr;
}

TPublishedProp* TPropertyGrid::FindPublishedProp(int32_t id) const {
  if (TPropertyOrical::IsActionID(id)) {
    for (const auto& [propID, row] : rows_.Index)
      if (row->Prop->ActionID == id) return row;
    return nullptr;
  }
  const auto it = rows_.Index.find(id);
  return it != rows_.Index.end() ? it->second : nullptr;
}

void TPropertyGrid::SetProperties(const TDataList* list) {
  // A rebuild destroys the current row, so its property is remembered by id and looked up again
  // among the new rows.
  const int32_t currentID = current_ ? current_->Prop->ID : 0;
  std::unique_ptr<TDataList> fresh = FilterShownProps(list, registry_, advanced_);
  // A changed order forces a rebuild, since updating in place would leave the rows where they are.
  // SamePropSet refuses a null list, so emptying the grid also goes through Rebuild.
  if (!rebuildDue_ && fresh && SamePropSet(values_.get(), fresh.get()) && UpdateInPlace(*fresh)) return;
  rebuildDue_ = false;
  Rebuild(std::move(fresh), currentID);
}

bool TPropertyGrid::UpdateInPlace(const TDataList& fresh) {
  for (const auto& [id, row] : rows_.Index) {
    const TData* item = fresh.Find(id);
    ZN_ASSERT(item != nullptr);
    // Skipping equal values also leaves the text of the open editor alone when a publication
    // brings nothing new for it.
    if (!row->Value || !Differs(*row->Value, *item)) continue;
    row->Value->Flags = item->Flags;
    row->Value->AssignFrom(item);
    if (QTreeWidgetItem* treeItem = ItemOf(row)) viewport()->update(visualItemRect(treeItem));
    if (row == current_)
      if (auto* link = dynamic_cast<IToolCtrl*>(editor_)) link->DisplayData(row->Value);
  }
  return true;
}

void TPropertyGrid::Rebuild(std::unique_ptr<TDataList> fresh, int32_t currentID) {
  // Focus is read before CloseEditor clears editor_. The reopened editor gets it back at the end,
  // if the property is still shown and can be edited.
  const bool editorFocused = editor_ && editor_->hasFocus();
  const int scroll = verticalScrollBar()->value();
  CloseEditor();
  // This must be null before the rows go: a new row could be allocated at the old address, and
  // SetCurrentProp would then take it for the current one and open no editor.
  current_ = nullptr;
  inSync_ = true;
  setUpdatesEnabled(false);
  clear();
  // The rows were built from the items of values_, so they are dropped before that list is
  // replaced.
  rows_ = TPropRows{};
  values_ = std::move(fresh);
  if (values_) {
    rows_ = BuildPropRows(*values_, registry_, order_);
    for (int32_t i = 0; i < rows_.Root->Count(); ++i) AddItems(nullptr, *rows_.Root->Child(i));
  }
  setUpdatesEnabled(true);
  verticalScrollBar()->setValue(scroll);
  inSync_ = false;
  const auto it = rows_.Index.find(currentID);
  SetCurrentProp(it != rows_.Index.end() ? it->second : nullptr);
  if (editorFocused && editor_) editor_->setFocus();
}

void TPropertyGrid::AddItems(QTreeWidgetItem* parent, const TPublishedProp& row) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setData(0, kRowRole, QVariant::fromValue(static_cast<void*>(const_cast<TPublishedProp*>(&row))));
  item->setText(0, WithoutAccelerator(QString::fromStdString(row.Prop->Caption)));
  // The property's Hint is its format text, not for users.
  if (const std::string hint = PropertyDescription(row.Prop->ID); !hint.empty())
    item->setToolTip(0, QString::fromStdString(hint));
  item->setForeground(0, NameColor(row));
  for (int32_t i = 0; i < row.Count(); ++i) AddItems(item, *row.Child(i));
  item->setExpanded(row.Prop->Expanded);
}

QColor TPropertyGrid::NameColor(const TPublishedProp& row) const {
  if (!enabled_) return palette().color(QPalette::Disabled, QPalette::Text);
  if ((row.Prop->Attributes & (gpaNoEditor | gpaMaster)) == gpaNoEditor) return kNoEditorText;
  return palette().color(QPalette::Text);
}

bool TPropertyGrid::CanEdit(const TPublishedProp* row) const {
  // gpaMaster makes no difference here: a master property marked gpaNoEditor has normal colours
  // but still opens no editor.
  return row && !locked_ && enabled_ && (row->Prop->Attributes & gpaNoEditor) == 0 && row->Prop->EditorID > 0;
}

void TPropertyGrid::SetCurrentProp(TPublishedProp* row) {
  // Setting the same row again keeps its editor and what is typed there. Null passes even when
  // nothing is current, so that a rebuild without a current row still clears the selection and
  // calls OnCurrentChanged.
  if (row && row == current_) return;
  current_ = row;
  CloseEditor();
  inSync_ = true;
  QTreeWidgetItem* item = ItemOf(row);
  // Folded ancestors are opened to make the row visible. The expand handler does not test inSync_,
  // so their properties record this as well.
  for (QTreeWidgetItem* parent = item ? item->parent() : nullptr; parent; parent = parent->parent())
    parent->setExpanded(true);
  setCurrentItem(item);
  if (!item) clearSelection();
  inSync_ = false;
  OpenEditor();
  if (OnCurrentChanged) OnCurrentChanged(row);
}

std::string TPropertyGrid::EmptyText(const TPublishedProp& row) const {
  std::u16string text;
  if (!EmptyMeaning || !row.Prop || !row.Value || !row.Value->GetString(text) || !text.empty()) return {};
  return EmptyMeaning(row.Prop->ID);
}

void TPropertyGrid::OpenEditor() {
  if (!CanEdit(current_)) return;
  auto* maker = dynamic_cast<IPropCtrlEditor*>(registry_.GetPropEditor(current_->Prop->ID).get());
  if (!maker) return;
  const int32_t id = current_->Prop->ID;
  // The last id is the property id made negative whatever its sign: 10018 and -10018 both give
  // -10018.
  QWidget* control = maker->CreateCtrl({OwnerID, id, ToolID, -std::abs(id)}, *current_->Prop, current_->Value);
  if (!control) return;
  editor_ = control;
  if (auto* line = qobject_cast<QLineEdit*>(control); line && EmptyMeaning)
    line->setPlaceholderText(QString::fromStdString(EmptyMeaning(id)));
  control->setAutoFillBackground(true);
  control->installEventFilter(this);
  setItemWidget(ItemOf(current_), 1, control);
}

void TPropertyGrid::CloseEditor() {
  // editor_ is cleared first, so a call arriving while the widget is being removed finds no open
  // editor.
  QWidget* editor = std::exchange(editor_, nullptr);
  if (!editor) return;
  editor->removeEventFilter(this);
  // The cell widget may be in the middle of its own event: it goes later.
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (itemWidget(*it, 1) == editor) return removeItemWidget(*it, 1);
  editor->deleteLater();
}

void TPropertyGrid::MoveCurrent(int32_t step) {
  QTreeWidgetItem* item = currentItem();
  if (!item) return;
  // The neighbours are those on display, so children of a folded group are passed over. On the
  // first or last row there is no neighbour and the current row stays.
  QTreeWidgetItem* next = step < 0 ? itemAbove(item) : itemBelow(item);
  if (next) SetCurrentProp(RowOf(next));
  if (editor_) editor_->setFocus();
}

void TPropertyGrid::SimulateCmd(IUserCmd* cmd) {
  if (auto* simulate = dynamic_cast<ISimulateCtrl*>(editor_)) simulate->SimulateCmd(cmd);
}

bool TPropertyGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && OnEditorFocus)
    OnEditorFocus(event->type() == QEvent::FocusIn);
  if (watched == editor_ && event->type() == QEvent::KeyPress && !locked_) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* combo = qobject_cast<QComboBox*>(editor_);
    // While a combo box shows its list, Up and Down belong to the list. With Shift held they are
    // left to the editor in either case.
    const bool listOpen = combo && combo->view() && combo->view()->isVisible();
    QTreeWidgetItem* item = currentItem();
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !(key->modifiers() & Qt::ShiftModifier) &&
        !listOpen) {
      MoveCurrent(key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
    // On a row without children Left and Right pass on to the editor.
    if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && item && item->childCount() > 0) {
      item->setExpanded(key->key() == Qt::Key_Right);
      return true;
    }
  }
  return QTreeWidget::eventFilter(watched, event);
}

void TPropertyGrid::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // OpenEditor asks CanEdit, so enabling a locked grid opens nothing.
  if (!enabled_) CloseEditor();
  else if (!editor_) OpenEditor();
  // Name colours are stored in the items and must be set anew; value colours are worked out while
  // painting, so the repaint below is enough for them.
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (const TPublishedProp* row = RowOf(*it)) (*it)->setForeground(0, NameColor(*row));
  viewport()->update();
}

// Unlocking opens no editor by itself; that waits for the next change of row, rebuild or enabling.
void TPropertyGrid::SetLocked(bool value) {
  locked_ = value;
  if (locked_) CloseEditor();
}

void TPropertyGrid::SetHighlighted(bool value) {
  highlighted_ = value;
  QPalette colors = palette();
  colors.setColor(QPalette::Base, value ? kGridHighlightedBack : kGridPlainBack);
  setPalette(colors);
  viewport()->update();
}

void TPropertyGrid::paintEvent(QPaintEvent* event) {
  QTreeWidget::paintEvent(event);
  if (!highlighted_) return;
  QPainter canvas(viewport());
  canvas.setPen(Qt::red);
  // A one-pixel outline reaches one pixel beyond the rectangle's width: in a viewport 200 wide the
  // unadjusted right edge would fall on x = 200, outside it; shrunk by one, it falls on 199.
  canvas.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

}  // namespace zn
