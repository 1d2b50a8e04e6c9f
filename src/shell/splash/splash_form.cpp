/*
 * Shows the start window with its step text, file date and progress bar over a picture that blends
 * with the desktop. On each show the window is centred, the screen behind it is grabbed, and the
 * splash image or a painted grey panel is laid over that. Painting then just copies the finished
 * picture. The text and progress calls repaint at once, because the event loop may not be running
 * during the start.
 */
#include "shell/splash/splash_form.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <cmath>

#include "controls/gradient/grad_paint.h"
#include "foundation/stream/stream.h"
#include "images/native_image_data.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

// Splash images are pictures of the splash's size; anything much larger is
// no splash image.
constexpr int64_t kMaxSplashFileBytes = 32 * 1024 * 1024;
// The panel starts 20 pixels in, and its width and height are 60 less than the picture's, which
// leaves 40 pixels at the right and bottom for the shadow. A picture 400 wide gets a panel from 20
// to 360.
constexpr int kPanelInset = 20;
constexpr int kPanelShrink = 40;
// The window goes this far above the screen's middle.
constexpr int kAboveMiddle = 90;

// The parent owns the label. The size is adjusted last, as it depends on the font and the text.
QLabel* Label(QWidget* parent, const QPoint& at, int pixelHeight, const QColor& colour, const QString& text) {
  auto* label = new QLabel(text, parent);
  QFont font(QStringLiteral("Trebuchet MS"));
  font.setPixelSize(pixelHeight);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->move(at);
  label->adjustSize();
  return label;
}

// The splash image as 32-bit pixels; null when the file is missing, too
// large, damaged or not a 32-bit native image.
QImage LoadSplashImage(const std::string& file) {
  QFileInfo info(QString::fromStdString(file));
  std::string bytes;
  // The size is checked before the reading, so an oversized file is not brought into memory.
  if (!info.isFile() || info.size() > kMaxSplashFileBytes || !ReadFileBytes(file, bytes)) return {};
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end; without the rewind the loader would find nothing to
  // read.
  stream.SetPosition(0);
  const TRef<TNativeImageData> data = MakeRef<TNativeImageData>();
  // The pixels can be read by row only after Unpack, and the loop below relies on 4 bytes per
  // pixel.
  if (!data->LoadFromStream(stream) || !data->Unpack() || data->Format != kImageRGBA32) return {};
  QImage image(data->Width, data->Height, QImage::Format_ARGB32);
  for (int32_t y = 0; y < data->Height; ++y) {
    const uint8_t* row = data->GetUnpackedRow(y);
    if (!row) return {};
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int32_t x = 0; x < data->Width; ++x) {
      const uint8_t* p = row + 4 * x;
      // The source bytes are in the order blue, green, red, alpha: 10 20 30 FF in hex becomes red
      // 30, green 20, blue 10, opaque.
      out[x] = qRgba(p[2], p[1], p[0], p[3]);
    }
  }
  return image;
}

// The grey panel: half-transparent white, then rows of grey whose value
// runs from 240 to 205 over the top half and from 180 to 223 over the
// bottom half, a black frame and a soft shadow.
QImage PanelPicture(const QSize& size) {
  QImage panel(size, QImage::Format_ARGB32_Premultiplied);
  panel.fill(Qt::transparent);
  QPainter p(&panel);
  const QRect rect(kPanelInset, kPanelInset, size.width() - kPanelShrink - kPanelInset,
                   size.height() - kPanelShrink - kPanelInset);
  p.fillRect(rect, QColor(255, 255, 255, 0x80));
  const int h = rect.height();
  for (int a = 0; a < h; ++a) {
    // t runs from 0 to just under 2. With 100 rows, row 0 has grey 240 and row 49 has 206; row 50
    // (t = 1) jumps to 180 and row 99 reaches 222. The jump in the middle gives the panel its
    // glossy edge.
    double t = a * 2.0 / h;
    const int g = t < 1 ? static_cast<int>(std::lround(205 * t + 240 * (1 - t)))
                        : static_cast<int>(std::lround(223 * (t - 1) + 180 * (2 - t)));
    p.setPen(QColor(g, g, g, 0xD0));
    p.drawLine(rect.left(), rect.top() + a, rect.right(), rect.top() + a);
  }
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  // A one-pixel pen draws the right and bottom lines one pixel outside the given rectangle, so it
  // is made smaller by one to keep the frame on the panel.
  p.drawRect(rect.adjusted(0, 0, -1, -1));
  PaintSoftShadow(p, rect);
  return panel;
}

}  // namespace

TSplashForm::TSplashForm(const std::string& splashImageFile, const std::string& programFile, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      splashImageFile_(splashImageFile) {
  setObjectName(kSplashFormName);
  // Closing the splash before another window is open must not end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(kSplashClientSize);
  step_ = Label(this, {137, 332}, 16, Qt::black, QStringLiteral("Splash form"));
  const QFileInfo program(QString::fromStdString(programFile));
  // The date shown is the program file's last modification; a missing file gives an invalid date
  // and the text "0".
  const QDateTime built = program.exists() ? program.lastModified() : QDateTime();
  date_ = Label(this, {137, 356}, 11, QColor(0, 128, 255),
                built.isValid() ? QLocale().toString(built, QLocale::ShortFormat) : QStringLiteral("0"));
  progressText_ = Label(this, {137, 375}, 11, Qt::black, QStringLiteral("Setting up..."));
  progressText_->hide();
  progress_ = new QProgressBar(this);
  progress_->setGeometry(136, 400, 201, 12);
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);
}

void TSplashForm::SetStepText(const std::string& text) {
  step_->setText(QString::fromStdString(text));
  step_->adjustSize();
  // Draws now instead of queuing an update, which would wait for the event loop.
  step_->repaint();
}

// Kind 0 begins a phase with a text and an empty bar, 1 moves the bar, and 2 hides both. Other
// kinds are ignored.
void TSplashForm::ShowProgress(int32_t kind, int32_t position, const std::string& text) {
  switch (kind) {
    case 0:
      progressText_->setText(QString::fromStdString(text));
      progressText_->adjustSize();
      progressText_->show();
      progress_->setValue(0);
      progress_->show();
      progressText_->repaint();
      progress_->repaint();
      break;
    case 1:
      // Positions outside the range are cut to it, so 130 shows as 100. An empty text keeps the
      // previous one.
      progress_->setValue(std::clamp(position, 0, 100));
      if (!text.empty()) {
        progressText_->setText(QString::fromStdString(text));
        progressText_->adjustSize();
        progressText_->repaint();
      }
      progress_->repaint();
      break;
    case 2:
      progressText_->hide();
      progress_->hide();
      break;
    default:
      break;
  }
}

// The copy in premultiplied format lets the transparent parts of the splash or panel blend with
// the background. The background passed in is not changed.
QImage TSplashForm::ComposePicture(const QImage& background, const std::string& file) {
  QImage picture = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&picture);
  const QImage splash = LoadSplashImage(file);
  p.drawImage(0, 0, splash.isNull() ? PanelPicture(picture.size()) : splash);
  return picture;
}

void TSplashForm::showEvent(QShowEvent* event) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // The move comes before the grab below, which reads the window's position. On a screen of 1920
    // x 1080, a window 400 high would get y = 340 - 90 = 250.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2 - kAboveMiddle);
  }
  // What lies behind the window, so that the picture's transparent parts
  // show it.
  QImage background(kSplashPictureSize, QImage::Format_ARGB32);
  background.fill(Qt::white);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QImage grabbed = screen->grabWindow(0, x(), y(), kSplashPictureSize.width(), kSplashPictureSize.height())
                               .toImage();
    // A grab that fails or comes back in another size is dropped, and the white background stays.
    if (grabbed.size() == kSplashPictureSize) background = grabbed;
  }
  picture_ = ComposePicture(background, splashImageFile_);
  QWidget::showEvent(event);
}

void TSplashForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

}  // namespace zn
