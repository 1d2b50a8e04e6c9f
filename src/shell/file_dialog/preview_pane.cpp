/*
 * Loads the selected file into a picture and paints it centred over a checkerboard. The panel
 * passes the path to its box, which reloads only when the path changes, and then reads the loaded
 * picture back to fill the labels. Clip art is rendered for the current box size and so again
 * after a resize, while an image is kept at its loaded size and scaled at each paint. A failed
 * load leaves a null picture, which paints as the bare checkerboard.
 */
#include "shell/file_dialog/preview_pane.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <QFormLayout>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/page_shadow.h"
#include "shell/file_dialog/clip_art_preview.h"
#include "shell/file_dialog/file_cache.h"
#include "shell/file_dialog/file_viewer.h"

namespace zn {

namespace {

constexpr int kMinPreviewSide = 50;
// Taken off the whole width and height, so a centred picture keeps 20 pixels free on each side.
constexpr int kPreviewMargin = 40;

// Picture centred in Rect at Size, with the soft shadow, drawn by Painter.
void DrawWithShadow(QPainter& painter, const QRect& rect, const QImage& picture, const QSize& size, bool smooth) {
  const QRect placed(rect.left() + (rect.width() - size.width()) / 2, rect.top() + (rect.height() - size.height()) / 2,
                     size.width(), size.height());
  // Eight pixels larger than the picture, as room for the shadow at the right and bottom.
  TBitmap32 shadow(placed.width() + 8, placed.height() + 8);
  // The layer works on the bitmap's own pixels: clearing it clears the bitmap, and the shadow
  // drawn next appears in it. The bitmap must therefore outlive the layer.
  QImage layer = WrapBitmap(shadow);
  layer.fill(Qt::transparent);
  DrawPageShadow({0, 0, placed.width(), placed.height()}, shadow, true);
  painter.drawImage(placed.topLeft(), layer);
  // At 4 pixels or less in either direction only the shadow is drawn.
  if (size.width() > 4 && size.height() > 4) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(placed, picture);
  }
}

}  // namespace

void PaintCheckerboard(QPainter& painter, const QRect& rect) {
  painter.fillRect(rect, Qt::white);
  const QColor grey(0xE0, 0xE0, 0xE0);
  // Every second row starts 8 pixels further right: from a corner at 0, row 0 has grey at 0, 16,
  // 32 and row 8 at 8, 24, 40. Squares are cut off at the edge.
  for (int y = rect.top(); y <= rect.bottom(); y += 8)
    for (int x = rect.left() + ((y - rect.top()) / 8 % 2) * 8; x <= rect.right(); x += 16)
      painter.fillRect(QRect(x, y, 8, 8).intersected(rect), grey);
}

TFilePreviewBox::TFilePreviewBox(TPreviewKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setMinimumSize(kMinPreviewSide, kMinPreviewSide);
}

void TFilePreviewBox::SetFile(const std::string& fullPath) {
  // The same path is not read again, even if the file has changed on disk.
  if (fullPath == file_) return;
  file_ = fullPath;
  Reload();
}

void TFilePreviewBox::resizeEvent(QResizeEvent*) {
  if (kind_ == TPreviewKind::ClipArt) Reload();
}

void TFilePreviewBox::Reload() {
  // Cleared first, so that any failure below leaves the box blank instead of showing the previous
  // file.
  picture_ = {};
  const int side = std::min(width(), height());
  std::error_code error;
  if (!file_.empty() && side >= kMinPreviewSide && std::filesystem::is_regular_file(file_, error)) {
    if (kind_ == TPreviewKind::Image) {
      picture_ = TStandardFileViewer::LoadImage(file_, 0);
    } else if (auto clip = RenderClipFile(file_, std::min(side - kPreviewMargin, kMaxClipPreviewSize), true)) {
      // The copy owns its pixels; the rendered bitmap is gone after this statement.
      picture_ = WrapBitmap(*clip).copy();
    }
  }
  update();
}

void TFilePreviewBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintCheckerboard(painter, rect());
  if (picture_.isNull()) return;
  if (kind_ == TPreviewKind::ClipArt) {
    DrawWithShadow(painter, rect(), picture_, picture_.size(), false);
    return;
  }
  // The tighter direction decides. In a box of 240 by 140 an image of 400 by 100 gets the smaller
  // of 0.5 and 1, and is drawn at 200 by 50.
  const double scale = std::min(double(width() - kPreviewMargin) / picture_.width(),
                                double(height() - kPreviewMargin) / picture_.height());
  if (scale <= 0) return;
  const QSize drawn(int(std::lround(picture_.width() * scale)), int(std::lround(picture_.height() * scale)));
  // Smoothed only when shrunk; an enlarged small image keeps its hard pixel edges.
  DrawWithShadow(painter, rect(), picture_, drawn, scale < 1);
}

TFilePreviewPanel::TFilePreviewPanel(TPreviewKind kind, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(kind == TPreviewKind::ClipArt ? "ZClip Preview:" : "Image Preview", this));
  box_ = new TFilePreviewBox(kind, this);
  layout->addWidget(box_, 1);
  if (kind == TPreviewKind::Image) {
    auto* group = new QGroupBox("Image Properties", this);
    auto* form = new QFormLayout(group);
    typeValue_ = new QLabel(group);
    sizeValue_ = new QLabel(group);
    form->addRow("Image Type:", typeValue_);
    form->addRow("Image Size:", sizeValue_);
    layout->addWidget(group);
  }
}

void TFilePreviewPanel::SetFile(const std::string& fullPath) {
  box_->SetFile(fullPath);
  // Only the image panel has these labels; for clip art they stay null.
  if (!typeValue_) return;
  typeValue_->clear();
  sizeValue_->clear();
  const QImage& picture = box_->Picture();
  if (picture.isNull()) return;
  sizeValue_->setText(QString::asprintf("%d x %d pixels", picture.width(), picture.height()));
  typeValue_->setText(QString::fromStdString(ExtensionWord(fullPath) + " Image"));
}

}  // namespace zn
