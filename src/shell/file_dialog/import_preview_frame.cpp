/*
 * Shows the name, size, information and preview picture of the file selected in a Qt file dialog.
 * ShowFile fills the labels at once and restarts a countdown; its last tick runs LoadPreview,
 * which calls the supplied preview maker and gives it SetInfo and SetProgress to report through.
 * preview_ holds the picture on view, and a finished bitmap is drawn over a fresh checkerboard in
 * it. AddImportPreview puts the frame into a dialog and connects it to the selection.
 */
#include "shell/file_dialog/import_preview_frame.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

#include <exception>

#include "drawing/qt_bridge.h"
#include "shell/file_dialog/preview_pane.h"

namespace zn {
namespace {

constexpr int kFrameWidth = 220;
constexpr int kPreviewSide = 200;
constexpr int kDialogWidth = 790;
constexpr int kDialogHeight = 430;

QLabel* AddRow(QVBoxLayout& layout, const char* caption) {
  // The second and third information lines pass null and so stand directly under the first,
  // without a caption.
  if (caption) layout.addWidget(new QLabel(QString::fromUtf8(caption)));
  auto* value = new QLabel;
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout.addWidget(value);
  return value;
}

}  // namespace

QString ImportFileSizeText(uint64_t bytes) {
  // One Mb is 1024 x 1024 bytes here: 5000000 bytes give "4.77 Mb (5000000 bytes)".
  const double megabytes = static_cast<double>(bytes) / 1024 / 1024;
  return QString::number(megabytes, 'f', 2) + QStringLiteral(" Mb (") + QString::number(bytes) +
         QStringLiteral(" bytes)");
}

TImportFileFrame::TImportFileFrame(TImportPreview preview, QWidget* parent)
    : QFrame(parent), makePreview_(std::move(preview)) {
  setFixedWidth(kFrameWidth);
  auto* layout = new QVBoxLayout(this);
  name_ = AddRow(*layout, "Filename:");
  size_ = AddRow(*layout, "File size:");
  info_[0] = AddRow(*layout, "Info:");
  info_[1] = AddRow(*layout, nullptr);
  info_[2] = AddRow(*layout, nullptr);
  picture_ = new QLabel;
  picture_->setFixedSize(kPreviewSide, kPreviewSide);
  layout->addWidget(picture_);
  showPreview_ = new QCheckBox(QStringLiteral("Show Preview"));
  // Checked before toggled is connected below, so building the frame starts no load.
  showPreview_->setChecked(true);
  layout->addWidget(showPreview_);
  progress_ = new QProgressBar;
  progress_->setRange(0, 100);
  progress_->hide();
  layout->addWidget(progress_);
  layout->addStretch();
  timer_.setInterval(kImportPreviewTickMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  QObject::connect(showPreview_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) LoadPreview(); else ShowCheckerboard();
  });
  ShowCheckerboard();
}

QString TImportFileFrame::NameText() const { return name_->text(); }
QString TImportFileFrame::SizeText() const { return size_->text(); }
QString TImportFileFrame::InfoText(int line) const { return info_[line]->text(); }

void TImportFileFrame::ShowFile(const QString& fileName) {
  // The same name again neither restarts the countdown nor loads the preview a second time.
  if (fileName == currentFile_) return;
  currentFile_ = fileName;
  const QFileInfo file(fileName);
  if (file.isFile()) {
    name_->setText(file.fileName());
    size_->setText(ImportFileSizeText(static_cast<uint64_t>(file.size())));
    info_[0]->setText(QStringLiteral("Loading preview.."));
    info_[1]->clear();
    info_[2]->clear();
  } else {
    // LoadPreview tests for an empty name label, so for a folder or a missing file the countdown
    // below ends in the checkerboard.
    for (QLabel* label : {name_, size_, info_[0], info_[1], info_[2]}) label->clear();
    ShowCheckerboard();
  }
  // Each new file gets the full count back, and start() also restarts a running interval, so the
  // load comes about 4 x 60 = 240 ms after the last change.
  countdown_ = kImportPreviewTicks;
  timer_.start();
}

void TImportFileFrame::Tick() {
  // The count goes 4, 3, 2, 1, 0, and the fourth tick goes on to load.
  if (--countdown_ > 0) return;
  timer_.stop();
  LoadPreview();
}

void TImportFileFrame::LoadPreview() {
  if (currentFile_.isEmpty() || name_->text().isEmpty() || !makePreview_ || !showPreview_->isChecked()) {
    ShowCheckerboard();
    return;
  }
  progress_->setValue(0);
  progress_->hide();
  // SetProgress measures its delay from here, so the clock must start before the preview maker is
  // called.
  loadClock_.start();
  std::unique_ptr<TBitmap32> bitmap;
  TPreviewRequest request;
  request.FileName = currentFile_.toStdString();
  request.Width = picture_->width();
  request.Height = picture_->height();
  // Both callbacks capture this frame and may be called only while it lives.
  request.Info = [this](const std::string& a, const std::string& b, const std::string& c) { SetInfo(a, b, c); };
  request.Progress = [this](int32_t percent) { SetProgress(percent); };
  try {
    bitmap = makePreview_(request);
  } catch (const std::exception&) {
    // A preview that fails shows the checkerboard, never an error.
    bitmap = nullptr;
  }
  progress_->hide();
  if (!bitmap) {
    ShowCheckerboard();
    return;
  }
  // Wipes the previous preview, so that whatever the new bitmap leaves uncovered shows the
  // checkerboard and not the last file.
  ShowCheckerboard();
  QPainter(&preview_).drawImage(0, 0, WrapBitmap(std::as_const(*bitmap)));
  ShowPreviewImage();
}

void TImportFileFrame::SetInfo(const std::string& first, const std::string& second, const std::string& third) {
  info_[0]->setText(QString::fromStdString(first));
  info_[1]->setText(QString::fromStdString(second));
  info_[2]->setText(QString::fromStdString(third));
}

// A report of 30 after 300 ms brings the bar up, one of 60 does not. Once up, it stays until
// LoadPreview hides it, even past 50.
void TImportFileFrame::SetProgress(int32_t percent) {
  // Only a load that will take a while shows its progress.
  if (progress_->isHidden() && loadClock_.isValid() && loadClock_.elapsed() > kImportProgressDelayMs && percent < 50)
    progress_->show();
  progress_->setValue(percent);
}

void TImportFileFrame::ShowCheckerboard() {
  // A new QImage has undefined pixels, so the whole rectangle has to be painted before it is
  // shown.
  preview_ = QImage(picture_->size(), QImage::Format_ARGB32);
  QPainter painter(&preview_);
  PaintCheckerboard(painter, preview_.rect());
  painter.end();
  ShowPreviewImage();
}

void TImportFileFrame::ShowPreviewImage() { picture_->setPixmap(QPixmap::fromImage(preview_)); }

void AddImportPreview(QFileDialog& dialog, TImportPreview preview) {
  // The preview goes into the dialog's own layout, which only Qt's own
  // (not the desktop's) file dialog has.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  // Without a grid layout the dialog stays usable, only without a preview.
  if (!grid) return;
  auto* frame = new TImportFileFrame(std::move(preview), &dialog);
  // columnCount() is one past the last column in use, so the frame gets a new column at the right,
  // spanning all rows.
  grid->addWidget(frame, 0, grid->columnCount(), grid->rowCount(), 1);
  dialog.resize(kDialogWidth, kDialogHeight);
  QObject::connect(&dialog, &QFileDialog::currentChanged, frame, [frame](const QString& file) { frame->ShowFile(file); });
}

}  // namespace zn
