/*
 * Lets the user pick a texture by category and shows the choice in a large preview. Choosing a
 * category switches the server and makes the grid re-read its catalogue; picking a cell sends an
 * item ID back as a command, which is turned into a flagged catalogue index and stored. The
 * preview holds references to the dialog's painter and selection, so it draws whatever they hold
 * at the time of painting.
 */
#include "controls/gradient/texture_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/core/form_buttons.h"
#include "controls/core/library_header.h"
#include "controls/gradient/static_grid.h"
#include "foundation/resources/item_reference.h"
#include "resources/category_server.h"
#include "resources/texture/texture_painter.h"

namespace zn {
namespace {

// The preview: the painter's big picture of the selection.
class TTexturePreview final : public QWidget {
 public:
  // Both references are to members of the dialog. They are bound before the dialog's constructor
  // creates the painter, so a copy taken here would stay null.
  TTexturePreview(const TRef<IDynamicPainter>& painter, const int32_t& selection, QWidget* parent)
      : QWidget(parent), painter_(painter), selection_(selection) {
    setFixedSize(297, 375);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!painter_ || selection_ < 0) return;
    QPainter p(this);
    painter_->DrawPreview(selection_, p, TRect{0, 0, width(), height()});
  }

 private:
  const TRef<IDynamicPainter>& painter_;
  const int32_t& selection_;
};

ICategoryServer* CategoriesOf(IGlobalServer* server) { return dynamic_cast<ICategoryServer*>(server); }

}  // namespace

TText32DlgFrm::TText32DlgFrm(TRef<IGlobalServer> server, QWidget* parent)
    : QDialog(parent), server_(std::move(server)) {
  setWindowTitle("Texture Library");
  resize(994, 606);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  auto* header = new TLibraryHeader("Image Texture Library",
                                    "Select the Image Texture you wish to apply as  a fill pattern...", Qt::black, this);
  header->TextIndent = 48;
  layout->addWidget(header);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(8, 8, 8, 0);
  categories_ = new QListWidget(this);
  categories_->setFixedSize(137, 510);
  grid_ = new TStaticGrid(this);
  grid_->setFixedSize(501, 508);
  grid_->OnSubmitData = TCmdProc::Bind<&TText32DlgFrm::GridPicked>(this);
  grid_->OnDoubleClick = [this] { accept(); };
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* frameLayout = new QVBoxLayout(frame);
  preview_ = new TTexturePreview(painter_, selection_, frame);
  frameLayout->addWidget(preview_);
  body->addWidget(categories_);
  body->addWidget(grid_);
  body->addWidget(frame, 0, Qt::AlignTop);
  layout->addLayout(body);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  AddCloseButtons(*this, *buttons, {.Parent = this});
  buttons->setContentsMargins(8, 0, 8, 0);
  layout->addLayout(buttons);

  if (ICategoryServer* cats = CategoriesOf(server_.get())) {
    for (int32_t i = 0; i < cats->GetCategoryCount(); ++i)
      categories_->addItem(QString::fromStdString(cats->GetCategoryName(i)));
    // The row is set before the signal is connected, so opening the dialog neither switches the
    // server's category nor refreshes a grid that has no painter yet.
    categories_->setCurrentRow(cats->GetCategoryIndex());
    connect(categories_, &QListWidget::currentRowChanged, this, [this](int r) { CategoryChosen(r); });
  }
  if (server_) {
    painter_ = TRef<IDynamicPainter>(new TTexture32Painter(server_, 4, 4, 0));
    grid_->SetPainter(painter_);
  }
}

TText32DlgFrm::~TText32DlgFrm() = default;

void TText32DlgFrm::SetSelection(int32_t value) {
  selection_ = value;
  // A hidden dialog needs no repaint, as its next paint reads the new selection through the
  // reference.
  if (isVisible()) preview_->repaint();
}

void TText32DlgFrm::CategoryChosen(int row) {
  ICategoryServer* cats = CategoriesOf(server_.get());
  if (!cats || row < 0) return;
  // The server must switch first, because the grid re-reads the catalogue right after.
  cats->SetCategoryIndex(row);
  grid_->RefreshFromPainter();
}

// A command without an integer payload, or an ID for which the server gives no index, leaves the
// previous selection standing.
void TText32DlgFrm::GridPicked(IUserCmd* cmd, int32_t) {
  auto* server = dynamic_cast<IDynamicServer*>(server_.get());
  int32_t id = 0;
  if (!server || !cmd || !cmd->GetPayload() || !cmd->GetPayload()->GetInt(id)) return;
  const int32_t index = server->IndexOfChoiceID(id);
  if (index < 0 || index == kNoItemRef) return;
  SetSelection(index | kChoiceRefFlag);
}

}  // namespace zn
