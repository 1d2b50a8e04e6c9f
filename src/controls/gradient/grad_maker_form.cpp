/*
 * Builds the dialog and passes control between its buttons, the picture view, the model and the
 * preview strip. While the line is dragged, the view's callbacks lead to LineChanged, which
 * samples it again; when the press ends, MakeGradient reduces the samples to result_. View and
 * strip hold references to the dialog's own model_, and the strip also to result_, so a change
 * there shows after a repaint. The accept button is enabled only while result_ holds a gradient,
 * so code that replaces result_ must set the button too.
 */
#include "controls/gradient/grad_maker_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "controls/core/form_buttons.h"
#include "controls/gradient/grad_maker_view.h"
#include "controls/gradient/grad_paint.h"
#include "images/native_image_data.h"
#include "platform/qt/announced_picture.h"

namespace zn {
namespace {

constexpr char kHelpKey[] = "znGradCopierFrm";

// A 32-bit picture of a Qt image (straight alpha); empty for a null image.
TBitmap32 BitmapOf(const QImage& source) {
  TBitmap32 bitmap;
  if (source.isNull()) return bitmap;
  // Format_ARGB32 stores a pixel as one 0xAARRGGBB word, the layout the sampling and painting code
  // reads, so rows can be copied as they are.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  bitmap.SetSize(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(image.constScanLine(y)), image.width(), bitmap.ScanLine(y));
  return bitmap;
}

// The samples along the strip, the gradient over their upper half and the
// node markers.
class TGradStrip final : public QWidget {
 public:
  TGradStrip(const TGradMakerModel& model, const TRef<TGradRange>& result, QWidget* parent)
      : QWidget(parent), model_(model), result_(result) {
    setFixedHeight(88);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect().adjusted(20, 20, -20, -20);
    p.fillRect(rect(), QColor(240, 240, 240));
    const std::vector<uint32_t>& samples = model_.Samples;
    if (samples.empty() || r.width() <= 0) {
      PaintChecker(p, rect());
      return;
    }
    const double n = static_cast<double>(samples.size());
    for (int x = r.left(); x <= r.right(); ++x) {
      // Spreads the samples over the columns so that the first column shows sample 0 and the last
      // one sample n - 1. With 101 samples and 201 columns, column 100 gives 100 * 100 / 200 =
      // sample 50. The max keeps a one-column strip from dividing by zero.
      const auto i = static_cast<size_t>(std::lround((n - 1) * (x - r.left()) / std::max(1, r.width() - 1)));
      p.setPen(QColor::fromRgba(samples[std::min(i, samples.size() - 1)] | 0xFF000000));
      p.drawLine(x, r.top(), x, r.bottom());
    }
    PaintSoftShadow(p, r);
    // Null after a paste. During a drag it is still the gradient of the last MakeGradient, painted
    // over samples that are already new.
    if (!result_) return;
    const QRect upper(r.left(), r.top(), r.width(), r.height() / 2);
    PaintGradientStrip(p, upper, *result_);
    p.setPen(QColor(230, 230, 230));
    p.drawLine(r.left(), upper.bottom() + 1, r.right(), upper.bottom() + 1);
    for (int32_t i = 0; i < result_->GetStopCount(); ++i) {
      const TGradColor* stop = result_->GetStop(i);
      const auto x = static_cast<int32_t>(std::lround(r.left() + (r.width() - 1) * double(stop->Position)));
      PaintNodeMarker(p, x, r.top() - 5, r.top() - 9, 3, stop->Color);
    }
  }

 private:
  const TGradMakerModel& model_;
  const TRef<TGradRange>& result_;
};

QToolButton* ToolButton(const QString& caption, const QString& hint, QSize size, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setToolTip(hint);
  b->setFixedSize(size);
  return b;
}

}  // namespace

TFrmCopyGrad::TFrmCopyGrad(IHelpDesk* help, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Gradient Maker");
  resize(618, 625);
  auto* layout = new QVBoxLayout(this);

  auto* toolBar = new QHBoxLayout;
  const QSize big(64, 48);
  auto* load = ToolButton("Load", "Load Image", big, this);
  auto* paste = ToolButton("Paste", "Paste Image from Clipboard", big, this);
  auto* zoomAll = ToolButton("Zoom All", "Zoom to All", big, this);
  auto* zoomIn = ToolButton("Zoom In", "Zoom In", big, this);
  auto* zoomOut = ToolButton("Zoom Out", "Zoom Out", big, this);
  toolBar->addWidget(load);
  toolBar->addWidget(paste);
  toolBar->addSpacing(12);
  toolBar->addWidget(zoomAll);
  toolBar->addWidget(zoomIn);
  toolBar->addWidget(zoomOut);
  toolBar->addStretch();
  layout->addLayout(toolBar);

  auto* middle = new QHBoxLayout;
  auto* tools = new QVBoxLayout;
  auto* group = new QButtonGroup(this);
  const char* captions[] = {"Paint", "Zoom", "Pan", "New"};
  const char* hints[] = {"Picker tool", "Zoom Mode", "Pan Mode", "Create New Gradient"};
  for (int i = 0; i < 4; ++i) {
    toolButtons_[i] = ToolButton(captions[i], hints[i], QSize(34, 34), this);
    toolButtons_[i]->setCheckable(true);
    group->addButton(toolButtons_[i], i);
    tools->addWidget(toolButtons_[i]);
    if (i == 2) tools->addSpacing(8);
  }
  toolButtons_[3]->setChecked(true);
  tools->addStretch();
  middle->addLayout(tools);
  view_ = new TGradMakerView(model_, this);
  middle->addWidget(view_, 1);
  layout->addLayout(middle, 1);

  auto* limitRow = new QHBoxLayout;
  limit_ = new QSlider(Qt::Horizontal, this);
  limit_->setRange(0, 20);
  // Set before valueChanged is connected, so no gradient is made yet. The slider counts the nodes
  // between the two ends, hence the label's 6 + 2 = 8.
  limit_->setValue(6);
  limit_->setTickInterval(1);
  limit_->setTickPosition(QSlider::TicksBelow);
  limitLabel_ = new QLabel("8", this);
  limitRow->addWidget(new QLabel("Max Node Points:", this));
  limitRow->addWidget(limit_, 1);
  limitRow->addWidget(limitLabel_);
  layout->addLayout(limitRow);
  strip_ = new TGradStrip(model_, result_, this);
  layout->addWidget(strip_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  accept_ = AddCloseButtons(*this, *buttons, {.HelpLink = kHelpKey, .Help = help, .Parent = this}).Accept;
  accept_->setEnabled(false);
  layout->addLayout(buttons);

  connect(load, &QToolButton::clicked, this, [this] { ChooseFile(); });
  connect(paste, &QToolButton::clicked, this, [this] { PastePicture(); });
  connect(zoomAll, &QToolButton::clicked, this, [this] { view_->ZoomAll(); });
  connect(zoomIn, &QToolButton::clicked, this, [this] { view_->ZoomBy(1.1); });
  connect(zoomOut, &QToolButton::clicked, this, [this] { view_->ZoomBy(1 / 1.1); });
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    // Ids 0 and 3 both select gtLine. New differs in resetting LineState, which makes the next
    // press start a line instead of grabbing the old one.
    SetTool(id == 1 ? gtZoom : id == 2 ? gtPan : gtLine);
    if (id == 3) model_.LineState = 0;
  });
  connect(limit_, &QSlider::valueChanged, this, [this](int v) {
    limitLabel_->setText(QString::number(v + 2));
    MakeGradient();
  });
  view_->OnLineChanged = [this] { LineChanged(); };
  view_->OnLineDone = [this] { MakeGradient(); };
  view_->OnToolChanged = [this](int32_t tool, bool newGradientUp) {
    SetTool(static_cast<TGradMakerTool>(tool));
    // SetTool leaves a pressed New button down, so Paint is checked here once the first line has
    // begun, and the exclusive group releases New.
    if (newGradientUp) toolButtons_[0]->setChecked(true);
  };
}

TFrmCopyGrad::~TFrmCopyGrad() = default;

void TFrmCopyGrad::SetTool(TGradMakerTool tool) {
  view_->Tool = tool;
  // Tool values equal the ids of the first three buttons. Checking Paint for gtLine would release
  // New in the exclusive group, so that is skipped while New is down.
  if (tool != gtLine || !toolButtons_[3]->isChecked()) toolButtons_[tool]->setChecked(true);
}

bool TFrmCopyGrad::LoadPicture(const std::string& fileName) {
  QImageReader reader(QString::fromStdString(fileName));
  reader.setAutoTransform(true);
  // Tested before read(), so a picture that does not fit is not decoded. The model stays untouched
  // until the size tests have passed.
  if (!ReadAnnouncedPicture(reader).Fits(kMaxImagePixels)) return false;
  const TBitmap32 picture = BitmapOf(reader.read());
  if (picture.Width() <= 0 || picture.Height() <= 0) return false;
  model_.SetLoadedPicture(picture);
  // SetLoadedPicture has already placed and sampled a line; this is needed for the repaints, and
  // sampling again gives the same colours.
  LineChanged();
  MakeGradient();
  view_->ZoomAll();
  return true;
}

void TFrmCopyGrad::ChooseFile() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) patterns << "*." + QString(format);
  const QString file =
      QFileDialog::getOpenFileName(this, "Load Image", QString(), "Pictures (" + patterns.join(' ') + ")");
  if (!file.isEmpty()) LoadPicture(file.toStdString());
}

void TFrmCopyGrad::PastePicture() {
  const QImage image = QApplication::clipboard()->image();
  if (image.isNull()) {
    QMessageBox::information(this, windowTitle(), "No Image on Clipboard!");
    return;
  }
  model_.SetPastedPicture(BitmapOf(image));
  // A pasted picture has no line and hence no samples, so the old gradient is dropped at once and
  // the strip falls back to its checker.
  result_ = nullptr;
  accept_->setEnabled(false);
  strip_->update();
  view_->ZoomAll();
}

void TFrmCopyGrad::LineChanged() {
  // The strip paints from Samples, so they are renewed before its repaint. The gradient is left
  // alone, which spares the node search on each move of a drag.
  model_.SampleLine();
  strip_->update();
  view_->update();
}

void TFrmCopyGrad::MakeGradient() {
  accept_->setEnabled(false);
  // Null with fewer than three samples, and then the button stays disabled. The slider value goes
  // in without the label's 2, because the model adds the end nodes itself.
  result_ = model_.MakeGradient(limit_->value());
  accept_->setEnabled(result_ != nullptr);
  strip_->update();
}

}  // namespace zn
