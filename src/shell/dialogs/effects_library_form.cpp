/*
 * Fills a category list and a thumbnail grid through a painter made over the preset server, and
 * answers with the id of the preset picked. A new category row goes through ChooseCategory to the
 * painter and then rebuilds the grid; a new grid row goes through PickPreset, which updates the
 * id, the hint and the large preview. Without a server there is no painter, and the methods that
 * draw or look up presets return early.
 */
#include "shell/dialogs/effects_library_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "controls/core/form_buttons.h"
#include "controls/core/library_header.h"
#include "foundation/resources/item_reference.h"
#include "resources/effect_presets/effect_painter.h"

namespace zn {
namespace {

constexpr int kGridColumns = 2;
constexpr int kGridRows = 3;
constexpr int kCellWidth = 160;
constexpr int kCellHeight = 155;
constexpr int kPreviewWidth = 470;
constexpr int kPreviewHeight = 320;

}  // namespace

TEffectDlgFrm::TEffectDlgFrm(TRef<IGlobalServer> server, QWidget* parent) : QDialog(parent), server_(std::move(server)) {
  setWindowTitle("Effects Library");
  categories_ = new QListWidget;
  categories_->setFixedWidth(137);
  grid_ = new QListWidget;
  grid_->setViewMode(QListView::IconMode);
  grid_->setIconSize(QSize(kCellWidth, kCellHeight));
  grid_->setGridSize(QSize(kCellWidth + 8, kCellHeight + 8));
  grid_->setMovement(QListView::Static);
  grid_->setResizeMode(QListView::Adjust);
  // Two columns of 168 pixels plus 24 spare make the grid 360 wide; three rows of 163 give it a
  // height of at least 489.
  grid_->setFixedWidth(kGridColumns * (kCellWidth + 8) + 24);
  grid_->setMinimumHeight(kGridRows * (kCellHeight + 8));
  preview_ = new QLabel;
  preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
  preview_->setFrameShape(QFrame::StyledPanel);
  preview_->setAlignment(Qt::AlignCenter);
  info_ = new QLabel("Select effect then click Accept");
  info_->setWordWrap(true);
  // Qt reports row -1 when a list loses its current row, which is no choice of a category.
  connect(categories_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ChooseCategory(row);
  });
  connect(grid_, &QListWidget::currentRowChanged, this, &TEffectDlgFrm::PickPreset);
  // The first click of the pair has already made the item current, so PickPreset has run by the
  // time the dialog closes.
  connect(grid_, &QListWidget::itemDoubleClicked, this, [this] { QDialog::accept(); });

  auto* right = new QVBoxLayout;
  right->addWidget(preview_);
  right->addWidget(info_);
  right->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  AddCloseButtons(*this, *buttons).Accept->setDefault(true);
  right->addLayout(buttons);
  auto* middle = new QHBoxLayout;
  middle->addWidget(categories_);
  middle->addWidget(grid_);
  middle->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 6, 6);
  layout->addWidget(
      new TLibraryHeader("Preset Effects Library", "Select the preset Effect you wish to apply...", Qt::black));
  layout->addLayout(middle);

  if (!server_) return;
  painter_ = MakeRef<TEffectPainter>(server_, kGridRows, kGridColumns);
  // Selecting the painter's own category must not call ChooseCategory; the grid is filled once, by
  // the explicit call below.
  const QSignalBlocker quiet(categories_);
  for (int32_t i = 0; i < painter_->GetCategoryCount(); ++i)
    categories_->addItem(QString::fromStdString(painter_->GetCategoryName(i)));
  categories_->setCurrentRow(painter_->GetCategoryIndex());
  FillGrid();
}

TEffectDlgFrm::~TEffectDlgFrm() = default;

// The id, hint and preview of the last pick stay together when the category changes, since
// FillGrid touches none of them.
std::optional<int32_t> TEffectDlgFrm::Execute() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  return pickedID_;
}

void TEffectDlgFrm::ChooseCategory(int32_t index) {
  if (!painter_ || index < 0 || index >= painter_->GetCategoryCount()) return;
  painter_->SetCategoryIndex(index);
  FillGrid();
}

void TEffectDlgFrm::FillGrid() {
  // Clearing and refilling would otherwise report current row changes to PickPreset while the rows
  // are incomplete.
  const QSignalBlocker quiet(grid_);
  grid_->clear();
  if (!painter_) return;
  painter_->Refresh(-1);
  for (int32_t i = 0; i < painter_->GetChoiceCount(); ++i) {
    QPixmap cell(kCellWidth, kCellHeight);
    cell.fill(Qt::white);
    QPainter p(&cell);
    // Grid row and choice number are equal, so PickPreset can rebuild this flagged reference from
    // the row alone.
    painter_->DrawItem(i | kChoiceRefFlag, p, TRect{0, 0, kCellWidth, kCellHeight}, false, false, false);
    p.end();
    auto* item = new QListWidgetItem(QIcon(cell), QString());
    item->setToolTip(QString::fromStdString(painter_->GetItemName(i | kChoiceRefFlag)));
    grid_->addItem(item);
  }
}

void TEffectDlgFrm::PickPreset(int32_t row) {
  if (!painter_ || row < 0) return;
  const int32_t pos = row | kChoiceRefFlag;
  const int32_t index = painter_->ListToServerIndex(pos);
  // A position with no server index leaves the earlier pick as it was.
  if (index < 0) return;
  pickedID_ = painter_->GetItemID(index);
  pickedPos_ = pos;
  info_->setText(QString::fromStdString(painter_->GetItemHint(pos)));
  QPixmap big(kPreviewWidth, kPreviewHeight);
  big.fill(Qt::white);
  QPainter p(&big);
  painter_->DrawPreview(pos, p, TRect{0, 0, kPreviewWidth, kPreviewHeight});
  p.end();
  preview_->setPixmap(big);
}

// A null image until a first preset has been picked.
QImage TEffectDlgFrm::PreviewImage() const { return preview_->pixmap().toImage(); }

}  // namespace zn
