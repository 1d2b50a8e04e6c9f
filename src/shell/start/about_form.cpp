/*
 * Collects what the about box shows and runs the box, including the slide of a second picture over
 * the first. ProgramAboutInfo fills the record that the constructor copies its images and texts
 * from. Typed keys pass through NextAboutKeyState, and they or the small button reach StartSlide,
 * which sets the frame counters and starts the timer; each tick then runs StepSlide until the
 * counters meet. The finished frame becomes picture_, so a later slide starts from that result and
 * not from the first picture.
 */
#include "shell/start/about_form.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/resources/sys_paths.h"

namespace zn {
namespace {

constexpr QSize kClientSize(513, 494);
constexpr QSize kPictureSize(500, 300);
constexpr int32_t kSlideLeft = 100;
// The slide shows a picture of at least this height minus one, one frame a
// pixel.
constexpr int32_t kSlideHeightOffset = 104;
constexpr int kSlideFrameMs = 10;
const QColor kProductColor(0, 0, 128);
const QColor kValueColor(0, 92, 185);
constexpr char kProductName[] = "Zantrel";

// The palette and the font are copied, changed and set back, because the label hands out its own
// ones as read-only.
QLabel* Value(const std::string& text, const QColor& color, bool bold) {
  auto* label = new QLabel(QString::fromStdString(text));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

// Without auto-default, Enter in the dialog does not press the button.
QPushButton* Button(const char* caption) {
  auto* button = new QPushButton(caption);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TAboutInfo ProgramAboutInfo(const TSysPaths& paths) {
  TAboutInfo info;
  info.Product = kProductName;
  info.Version = ZN_PROGRAM_VERSION;
  const QFileInfo program(QCoreApplication::applicationFilePath());
  info.Updated = program.exists()
                     ? QLocale().toString(program.lastModified().toLocalTime(), QLocale::ShortFormat).toStdString()
                     : "0";
  // Any picture format Qt reads; a missing or unreadable file leaves the
  // picture empty.
  const QString picture = QString::fromStdString(paths.GetSysPath(kAboutPicturePath));
  // Without a path there is no folder to look in for the second picture either, so both images
  // stay null.
  if (!picture.isEmpty()) {
    info.Picture.load(picture);
    info.SecondPicture.load(QFileInfo(picture).dir().filePath(kSecondAboutPicture));
  }
  return info;
}

// Any wrong key before state 2 goes back to 0, also a second "m": "m", "m", "a" ends in 0. State 2
// is never left, which lets each later "d" start the slide again. Capitals do not count.
int32_t NextAboutKeyState(int32_t state, char key, bool& start) {
  start = state == 2 && key == 'd';
  if (state == 0) return key == 'm' ? 1 : 0;
  if (state == 1) return key == 'a' ? 2 : 0;
  return 2;
}

// A height of 404 gives 300 frames, about three seconds at 10 ms each; 104 or less gives 0, and
// StartSlide then does nothing.
int32_t AboutSlideFrames(int32_t height) { return height > kSlideHeightOffset ? height - kSlideHeightOffset : 0; }

TAboutForm::TAboutForm(const TAboutInfo& info, std::function<void(const std::string& topic)> showHelp,
                       QWidget* parent)
    : QDialog(parent), picture_(info.Picture), second_(info.SecondPicture) {
  setObjectName("TAboutForm");
  setWindowTitle("About...");
  setFixedSize(kClientSize);

  // Must exist before ShowPicture, which writes to it. It is made without a parent, like the other
  // widgets here; the layouts below hand them to the dialog, which then deletes them.
  pictureBox_ = new QLabel;
  pictureBox_->setObjectName("PaintBox1");
  pictureBox_->setFixedSize(kPictureSize);
  pictureBox_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ShowPicture(picture_);
  auto* flat = new QPushButton;
  flat->setObjectName("SpeedButton1");
  flat->setFlat(true);
  flat->setFixedSize(9, 9);
  flat->setFocusPolicy(Qt::NoFocus);
  connect(flat, &QPushButton::clicked, this, &TAboutForm::StartSlide);

  auto* group = new QGroupBox("Information");
  auto* fields = new QFormLayout(group);
  fields->addRow("Product:", Value(info.Product, kProductColor, true));
  fields->addRow("Version:", Value(info.Version, kValueColor, false));
  fields->addRow("Updated:", Value(info.Updated, kValueColor, false));

  auto* eula = Button("EULA");
  auto* report = Button("Report");
  report->setEnabled(false);
  auto* close = Button("Close");
  // The callback is moved into the lambda, so showHelp must not be used in the constructor after
  // this.
  connect(eula, &QPushButton::clicked, this, [showHelp = std::move(showHelp)] {
    if (showHelp) showHelp(kEulaTopic);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(eula);
  buttons->addWidget(report);
  buttons->addStretch(1);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  // The 500-pixel picture fills the 513-pixel box but for thin edges.
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(pictureBox_);
  layout->addWidget(flat);
  layout->addWidget(group);
  layout->addStretch(1);
  layout->addLayout(buttons);

  slideTimer_ = new QTimer(this);
  slideTimer_->setInterval(kSlideFrameMs);
  connect(slideTimer_, &QTimer::timeout, this, &TAboutForm::StepSlide);
}

void TAboutForm::ShowPicture(const QImage& image) {
  pictureBox_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void TAboutForm::StartSlide() {
  const int32_t frames = second_.isNull() ? 0 : AboutSlideFrames(second_.height());
  if (frames == 0) return;
  // The slide needs a base to draw on, so a missing first picture becomes a transparent one of the
  // box's size. A start during a running slide begins again from the same base, since picture_
  // changes only at the last frame.
  start_ = picture_.isNull() ? QImage(kPictureSize, QImage::Format_ARGB32_Premultiplied) : picture_;
  if (picture_.isNull()) start_.fill(Qt::transparent);
  frame_ = 0;
  frames_ = frames;
  slideTimer_->start();
}

void TAboutForm::StepSlide() {
  if (!SlideRunning()) return;
  QImage work(start_.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the pictures may have transparent parts, so the
  // ground is filled first.
  work.fill(palette().color(QPalette::Button));
  {
    // The block ends the painter before the image is shown and copied.
    QPainter painter(&work);
    painter.drawImage(0, 0, start_);
    // With a base 300 high and 300 frames, the top edge goes from y = 300, just out of sight, to y
    // = 1 in frame 299.
    painter.drawImage(kSlideLeft, start_.height() - frame_, second_);
  }
  ShowPicture(work);
  if (++frame_ < frames_) return;
  slideTimer_->stop();
  picture_ = work;
}

void TAboutForm::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Keys without text, such as Shift, leave the sequence as it is.
  if (text.size() == 1 && text[0].unicode() < 128) {
    bool start = false;
    keyState_ = NextAboutKeyState(keyState_, static_cast<char>(text[0].unicode()), start);
    if (start) StartSlide();
  }
  // The dialog still gets every key, so Escape closes it.
  QDialog::keyPressEvent(event);
}

}  // namespace zn
