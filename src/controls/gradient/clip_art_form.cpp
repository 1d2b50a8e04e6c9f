/*
 * Lays out the dialog, then connects the server through whichever interfaces it supports: as an
 * IDynamicServer it gets a painter for the grid and preview, as an ICategoryServer it fills the
 * list. A chosen row becomes the server's category and the grid refreshes from the painter. A pick
 * in the grid arrives as a command carrying an item ID, which is stored and looked up again as a
 * catalogue position whenever the preview paints.
 */
#include "controls/gradient/clip_art_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

#include "controls/core/form_buttons.h"
#include "controls/core/library_header.h"
#include "controls/gradient/static_grid.h"
#include "foundation/resources/dynamic_server.h"
#include "foundation/resources/item_reference.h"
#include "resources/category_server.h"
#include "resources/vector_palette/vec_pal_painter.h"

namespace zn {
namespace {

constexpr int kClientWidth = 1035;
constexpr int kClientHeight = 552;
constexpr int kCategoryWidth = 137;
constexpr int kCellSize = 90;
constexpr int kGridColumns = 5;
constexpr int kChoiceRows = 5;
constexpr int kPreviewWidth = 384;
constexpr int kPreviewHeight = 388;
constexpr QColor kFormColour(240, 240, 240);
constexpr QColor kTitleColour(0, 100, 200);

// Paints what its owner says into its whole client area.
class TPaintBox final : public QWidget {
 public:
  TPaintBox(std::function<void(QPainter&)> paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

}  // namespace

TClipArtFrm::TClipArtFrm(TRef<IGlobalServer> server, int32_t category, QWidget* parent)
    : QDialog(parent), server_(std::move(server)) {
  setWindowTitle("Clipart Library");
  setFixedSize(kClientWidth, kClientHeight);
  setFont(QFont("Trebuchet MS"));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kFormColour);
  setPalette(colours);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(new TLibraryHeader("Vector Clipart Library", "Select the vector clipart you wish to insert...",
                                       kTitleColour, this));

  auto* body = new QHBoxLayout;
  body->setContentsMargins(8, 8, 8, 0);
  categories_ = new QListWidget(this);
  categories_->setFixedWidth(kCategoryWidth);
  grid_ = new TStaticGrid(this);
  // Cells take 5 x 90 = 450 pixels; the scroll bar's preferred width is added so that a vertical
  // bar does not cut into the fifth column.
  grid_->setFixedWidth(kGridColumns * kCellSize + QScrollBar(Qt::Vertical).sizeHint().width());
  grid_->OnSubmitData = TCmdProc::Bind<&TClipArtFrm::GridPicked>(this);
  // The double click passes no ID of its own; the dialog closes with whatever GridPicked stored
  // last.
  grid_->OnDoubleClick = [this] { accept(); };
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(2, 2, 2, 2);
  preview_ = new TPaintBox([this](QPainter& p) { PaintPreview(p); }, frame);
  preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
  frameLayout->addWidget(preview_);
  body->addWidget(categories_);
  body->addWidget(grid_);
  body->addWidget(frame, 0, Qt::AlignTop);
  body->addStretch();
  layout->addLayout(body);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const TCloseButtons close = AddCloseButtons(*this, *buttons, {.Parent = this});
  // A focused auto-default button would take Enter for itself, so Accept gives that up and Enter
  // stays with Cancel.
  close.Accept->setAutoDefault(false);
  close.Cancel->setDefault(true);
  buttons->setContentsMargins(8, 0, 8, 0);
  layout->addLayout(buttons);

  // The widgets exist by now, so the accessors that dereference them work without a server too.
  if (!server_) return;
  // The painter makes its category the server's current one, so the list
  // below shows that category's palettes.
  if (dynamic_cast<IDynamicServer*>(server_.get())) {
    // One painter serves both the grid's cells and the large preview, which is why the dialog
    // keeps a reference after handing it to the grid.
    painter_ = MakeRef<TVecPalPainter>(server_, category, kChoiceRows, kGridColumns, kCellSize, kCellSize,
                                       kPreviewWidth, kPreviewHeight);
    painter_->Refresh(-1);
    grid_->SetPainter(TRef<IDynamicPainter>(painter_.get()));
  }
  if (auto* categories = dynamic_cast<ICategoryServer*>(server_.get())) {
    const QSignalBlocker quiet(categories_);
    for (int32_t i = 0; i < categories->GetCategoryCount(); ++i)
      categories_->addItem(QString::fromStdString(categories->GetCategoryName(i)));
    // The row is set before the connection below exists, so showing the server's current category
    // does not send it back through CategoryChosen.
    categories_->setCurrentRow(categories->GetCategoryIndex());
    connect(categories_, &QListWidget::currentRowChanged, this, [this](int row) { CategoryChosen(row); });
  }
}

TClipArtFrm::~TClipArtFrm() = default;

void TClipArtFrm::SetSelectedItem(int32_t id) {
  selectedItem_ = id;
  // A hidden dialog just keeps the ID, since showing it paints the preview anyway; a visible one
  // repaints at once instead of queueing.
  if (isVisible()) preview_->repaint();
}

int32_t TClipArtFrm::PreviewPosition() const {
  const auto* server = dynamic_cast<IDynamicServer*>(server_.get());
  if (!server || !painter_ || selectedItem_ < 0) return -1;
  const int32_t index = server->IndexOfChoiceID(selectedItem_);
  // An item that is not found and an index that reaches kNoItemRef both become -1, so callers need
  // a single test for "nothing to show".
  return index < 0 || index >= kNoItemRef ? -1 : MakeChoiceRef(index);
}

void TClipArtFrm::PaintPreview(QPainter& canvas) const {
  const int32_t position = PreviewPosition();
  // This test also protects the painter call below: PreviewPosition returns -1 while painter_ is
  // null.
  if (position < 0) return;
  painter_->DrawPreview(position, canvas, TRect{0, 0, preview_->width(), preview_->height()});
}

void TClipArtFrm::CategoryChosen(int row) {
  auto* categories = dynamic_cast<ICategoryServer*>(server_.get());
  // Qt reports row -1 when no row is current, and that must not reach the server as an index. The
  // category is switched before the grid refreshes, so that the refresh can pick up the new one.
  if (!categories || row < 0) return;
  categories->SetCategoryIndex(row);
  grid_->RefreshFromPainter();
}

void TClipArtFrm::GridPicked(IUserCmd* cmd, int32_t) {
  int32_t id = 0;
  // A command without a payload, or with one that yields no integer, leaves the earlier choice and
  // its preview in place.
  if (cmd && cmd->GetPayload() && cmd->GetPayload()->GetInt(id)) SetSelectedItem(id);
}

}  // namespace zn
