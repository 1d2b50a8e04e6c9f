/*
 * Runs a modal dialog in which the user chooses pages from a list and an operation for them. The
 * list widget holds the live row selection, and TakeSelection copies it into the model, which then
 * says whether the accept button is enabled. A user's change of rows is submitted as text, and
 * SetData turns such text back into selected rows. Moving the current row is separate from
 * choosing: it changes the shown item, its label and the preview. Accepting copies the selection
 * once more before the model gets the operation index.
 */
#include "shell/dialogs/page_selection_form.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "controls/themed/pickers/combo_box_ctrl.h"
#include "document/pages/page_obj.h"
#include "foundation/data/data_values.h"
#include "output/print_dialogs/dialog_preview.h"
#include "shell/dialogs/preview_box.h"

namespace zn {
namespace {

constexpr TColor32 kPreviewBack = 0xFFF8F8F8;
constexpr int32_t kItemHeight = 26;

// Cells of the page list: the page icon 6 pixels from the left and 4 from
// the top, the name at 28, the size in grey right-aligned 20 pixels before
// the right edge (never left of max(right - 165, left + 117)), a light line
// along the bottom; the current page's text green.
class TPageItemDelegate final : public QStyledItemDelegate {
 public:
  // The model is held by reference and asked for the item's details at each paint, so it must
  // outlive the painting of the list.
  explicit TPageItemDelegate(const TSelectPageModel& model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {240, kItemHeight}; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The view's row is used as the model's item index, which holds because the form adds its rows
    // in model order. The text stored in the list item is not painted. Without item details the
    // row shows just its white ground, bottom line and selection frame.
    const std::optional<TPageItemInfo> info = model_.GetItemInfo(index.row());
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(r, Qt::white);
    if (info) {
      const QRect icon(r.left() + 6, r.top() + 4, 14, 18);
      painter->setPen(Qt::black);
      painter->setBrush(info->IsNewPage ? QColor(255, 255, 255) : info->IsMaster ? QColor(200, 200, 255) : Qt::white);
      painter->drawRect(icon);
      if (info->IsNewPage) painter->drawText(icon, Qt::AlignCenter, "+");
      painter->setPen(info->IsCurrent && !selected ? QColor(0, 128, 0) : QColor(Qt::black));
      painter->drawText(QRect(r.left() + 28, r.top(), r.width() - 28, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                        QString::fromStdString(info->Name));
      // In a row 300 wide from left 0, right is 299, so the size starts at max(134, 117) = 134 and
      // has 145 pixels. At 240 wide it starts at max(74, 117) = 117 and has 102. A very narrow row
      // gets width 0 instead of a negative one.
      const int sizeLeft = std::max(r.right() - 165, r.left() + 117);
      painter->setPen(QColor(128, 128, 128));
      painter->drawText(QRect(sizeLeft, r.top(), std::max(0, r.right() - 20 - sizeLeft), r.height()),
                        Qt::AlignVCenter | Qt::AlignRight, QString::fromStdString(info->SizeText));
    }
    painter->setPen(QColor(230, 230, 230));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // The ground stays white for selected rows too, so this frame marks the selection. The inset
    // of one pixel keeps the two-pixel pen inside the row.
    if (selected) {
      painter->setPen(QPen(option.palette.highlight().color(), 2));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(r.adjusted(1, 1, -1, -1));
    }
    painter->restore();
  }

 private:
  const TSelectPageModel& model_;
};

}  // namespace

TPageSelectionForm::TPageSelectionForm(TRef<TZnDocument> document, int32_t operation, int32_t currentPage,
                                       const std::vector<int32_t>& preselected, QWidget* parent)
    : TModalDlgToolForm(kPageSelectionOwnerID, nullptr, LiveDialogHostServices(), parent),
      model_(std::move(document), operation, currentPage, preselected) {
  setWindowTitle(kPageSelectionCaption);
  const TPageOperationView& view = model_.View();

  list_ = new QListWidget(this);
  list_->setItemDelegate(new TPageItemDelegate(model_, list_));
  list_->setSelectionMode(view.MultiSelect ? QAbstractItemView::ExtendedSelection
                                           : QAbstractItemView::SingleSelection);
  list_->setMinimumWidth(300);
  for (int32_t i = 0; i < model_.ItemCount(); ++i) list_->addItem(QString::fromStdString(model_.ListText(i)));

  auto* operationLabel = new QLabel("Operation", this);
  QStringList operations;
  for (const std::string& item : view.ComboItems) operations << QString::fromStdString(item);
  combo_ = ListControl(kPageSelOperationDataID, operations);
  // The combo works with offsets from the view's first operation code: if FirstCode is 5,
  // operation 7 is index 2. Without operations the index is -1 and stays so, because SetData
  // accepts no index for an empty combo.
  operationIndex_ = view.ComboItems.empty() ? -1 : operation - view.FirstCode;
  operationLabel->setVisible(!view.ComboItems.empty());
  combo_->setVisible(!view.ComboItems.empty());

  preview_ = new TPreviewBox(this);
  preview_->setMinimumSize(260, 260);
  // The preview matrix depends on the picture's size, so a resize needs a full redraw.
  preview_->OnResized = [this] { RefreshPreview(); };
  pageLabel_ = new QLabel(this);

  accept_ = new QPushButton(QString::fromStdString(view.AcceptCaption), this);
  accept_->setDefault(true);
  auto* selectAll = new QPushButton("Select All", this);
  selectAll->setVisible(view.SelectAll);
  auto* cancel = new QPushButton("Cancel", this);

  auto* side = new QVBoxLayout;
  auto* operationRow = new QHBoxLayout;
  operationRow->addWidget(operationLabel);
  operationRow->addWidget(combo_, 1);
  side->addLayout(operationRow);
  side->addWidget(preview_, 1);
  side->addWidget(pageLabel_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(selectAll);
  buttons->addStretch(1);
  buttons->addWidget(accept_);
  buttons->addWidget(cancel);
  side->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(side, 1);

  // Done before the signals are connected, so the preselected rows do not go out as a user's
  // command.
  for (int32_t index : model_.InitialSelection())
    if (QListWidgetItem* item = list_->item(index)) item->setSelected(true);
  accept_->setEnabled(view.SelectAll);

  // The user's choice of rows goes as a command.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    // Rows 0, 2 and 5 go out as "0,2,5"; an empty selection goes out as empty text, which SetData
    // reads as no rows.
    QStringList rows;
    for (int32_t row : SelectedRows()) rows << QString::number(row);
    SubmitOwnData(std::make_unique<TDataString>(kPageSelRowsDataID, rows.join(',').toStdU16String()));
  });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ShowItem(row); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { AcceptChoice(); });
  connect(accept_, &QPushButton::clicked, this, [this] { AcceptChoice(); });
  connect(selectAll, &QPushButton::clicked, this, [this] { SelectAll(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CancelChoice(); });

  const int32_t first = model_.FirstShownItem();
  if (first >= 0) {
    // NoUpdate moves the current row and leaves the preselected rows as they are. ShowItem is also
    // called directly, because currentRowChanged is silent when that row is already the current
    // one.
    list_->setCurrentRow(first, QItemSelectionModel::NoUpdate);
    ShowItem(first);
  }
  Start();
  UpdateControls();
}

// Answers for the operation only, and with null when the view has none. The chosen rows can be set
// through SetData but are not read back here.
std::unique_ptr<TData> TPageSelectionForm::GetData(int32_t id) {
  if (id == kPageSelOperationDataID)
    return model_.View().ComboItems.empty() ? nullptr : std::make_unique<TDataInt>(id, operationIndex_);
  return nullptr;
}

// Returns false for a null value, an unknown ID, a value of the wrong type or an index out of
// range, and in those cases leaves the dialog unchanged.
bool TPageSelectionForm::SetData(const TData* value) {
  if (!value) return false;
  int32_t index = 0;
  std::u16string text;
  if (value->ID == kPageSelOperationDataID && value->GetInt(index)) {
    if (index < 0 || index >= combo_->count()) return false;
    operationIndex_ = index;
    UpdateControls();
    return true;
  }
  if (value->ID != kPageSelRowsDataID || !value->GetString(text)) return false;
  std::vector<int32_t> rows;
  // The whole text is checked before a row is touched, so one bad number rejects it all. Empty
  // parts are skipped: "1,,3" gives rows 1 and 3.
  for (const QString& part : QString::fromStdU16String(text).split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int row = part.toInt(&ok);
    if (!ok || row < 0 || row >= list_->count()) return false;
    rows.push_back(row);
  }
  SelectRows(rows);
  return true;
}

std::vector<int32_t> TPageSelectionForm::SelectedRows() const {
  std::vector<int32_t> rows;
  for (int32_t i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) rows.push_back(i);
  return rows;
}

// Rows not named are deselected. The list's signals are blocked meanwhile, as itemSelectionChanged
// would submit the rows again as a new command; TakeSelection then brings the model and the accept
// button in line.
void TPageSelectionForm::SelectRows(const std::vector<int32_t>& rows) {
  {
    const QSignalBlocker quiet(list_);
    for (int32_t i = 0; i < list_->count(); ++i)
      list_->item(i)->setSelected(std::find(rows.begin(), rows.end(), i) != rows.end());
  }
  list_->viewport()->update();
  TakeSelection();
}

void TPageSelectionForm::TakeSelection() {
  // The model must have the new rows before it is asked whether they can be accepted.
  model_.SetSelection(SelectedRows());
  accept_->setEnabled(model_.AcceptEnabled());
}

void TPageSelectionForm::ShowItem(int32_t item) {
  model_.ShowItem(item);
  accept_->setEnabled(model_.AcceptEnabled());
  pageLabel_->setText(QString::fromStdString(model_.ShownLabel()));
  RefreshPreview();
}

void TPageSelectionForm::RefreshPreview() {
  TBitmap32& picture = preview_->Picture();
  if (picture.Empty()) return;
  picture.Clear(kPreviewBack);
  TznPageObj* page = model_.ItemPage(model_.ShownItem);
  // An item with no page of its own is previewed with the current page's size and content.
  if (!page) page = model_.ItemPage(model_.CurrentPage);
  const std::optional<TAffineMatrix> matrix = model_.PreviewMatrix(picture.Width(), picture.Height());
  if (page && matrix && model_.GetItemInfo(model_.ShownItem)) {
    const TAffineMatrix& m = *matrix;
    // Uses the matrix's offsets and scales only: with DX 10 and M11 0.5, a page 400 wide runs from
    // 10 to 210. The casts cut off fractions.
    const TRect r{static_cast<int32_t>(m.DX), static_cast<int32_t>(m.DY),
                  static_cast<int32_t>(m.DX + m.M11 * page->GetPageWidth()),
                  static_cast<int32_t>(m.DY + m.M22 * page->GetPageHeight())};
    // The black fill, then a white one that is a pixel smaller on each side, leaves a border one
    // pixel wide.
    picture.FillRect(r, 0xFF000000);
    picture.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, 0xFFFFFFFF);
    DrawPagePreview(picture, m, *page, page->GetMasterPage(), true);
  }
  preview_->update();
}

// A double click on a row also comes here, even while the button is disabled, so the state is
// checked again. The selection is taken before Accept so that the model works on the rows the list
// shows now.
void TPageSelectionForm::AcceptChoice() {
  if (!accept_->isEnabled()) return;
  TakeSelection();
  model_.Accept(operationIndex_);
  accept();
}

void TPageSelectionForm::SelectAll() {
  // The change of selection also submits the rows through the connected signal; TakeSelection then
  // updates the model from the list directly.
  list_->selectAll();
  TakeSelection();
}

void TPageSelectionForm::CancelChoice() {
  model_.Cancel();
  reject();
}

void TPageSelectionForm::keyPressEvent(QKeyEvent* event) {
  // Enter is consumed even when the accept button is disabled, so it goes no further. Escape goes
  // through CancelChoice, so that the model is cancelled before the dialog closes.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (accept_->isEnabled()) AcceptChoice();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    CancelChoice();
    event->accept();
    return;
  }
  TModalDlgToolForm::keyPressEvent(event);
}

}  // namespace zn
