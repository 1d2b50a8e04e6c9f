/*
 * Lays out the status bar's labels and pictures at fixed places and lets a status router write to
 * them. Each routed field is a TField, which wraps a label and perhaps a picture behind the
 * router's interface; the painter-jobs label is set directly. Places right of the memory field
 * shift by one growth value taken from the font, and the information field takes the room left
 * over up to the docked panel.
 */
#include "shell/main_status_bar.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include "shell/widget_hint.h"

namespace zn {
namespace {

constexpr int kBarHeight = 21;
constexpr int kPictureSize = 16;
constexpr int kInfoRightMargin = 8;
// Right-line bevels between the groups; the last two sit right of the
// memory field and move with its width.
constexpr int kBevelLines[] = {203, 396, 579};
constexpr int kMemoryLeft = 232;
constexpr int kMemoryDesignWidth = 153;
// The longest memory text a running program shows: a large working set, a
// large machine's free memory and busy tint caches.
constexpr char kWidestMemoryText[] = "99999.999,  [9,999,999.99 Mb],  > 9999/99999";

// How far the fields right of the memory field move so that the widest
// memory text fits in the bar's font.
int MemoryFieldGrowth(const QWidget& bar) {
  // Four pixels are kept spare. If the text measures 260 pixels, the growth is 260 + 4 - 153 =
  // 111, and the mouse label moves from 416 to 527. A narrower text gives 0, so fields never move
  // left of their designed places.
  return std::max(0, bar.fontMetrics().horizontalAdvance(kWidestMemoryText) + 4 - kMemoryDesignWidth);
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int width, const char* caption) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(name);
  label->setGeometry(left, 0, width, kBarHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QLabel* MakePicture(QWidget* parent, const char* name, int left, int top, QStyle::StandardPixmap picture) {
  auto* image = new QLabel(parent);
  image->setObjectName(name);
  image->setGeometry(left, top, kPictureSize, kPictureSize);
  image->setPixmap(QApplication::style()->standardIcon(picture).pixmap(kPictureSize, kPictureSize));
  // Starts hidden; a later call has to show it.
  image->hide();
  return image;
}

}  // namespace

// A label with an optional picture that shows while the label has text.
class TMainStatusBar::TField final : public IStatusField {
 public:
  // Picture may be null, as for the memory field. Both widgets belong to the status bar, not to
  // the field.
  TField(QLabel* label, QLabel* picture) : label_(label), picture_(picture) {}
  std::string Text() const override { return label_->text().toStdString(); }
  // Leaves the picture alone; its visibility changes only through SetImageVisible.
  void SetText(const std::string& text) override { label_->setText(QString::fromStdString(text)); }
  void SetHint(const std::string& hint) override { SetWidgetHint(*label_, hint); }
  void SetImageVisible(bool visible) override {
    if (picture_) picture_->setVisible(visible);
  }
  QLabel* Label() const { return label_; }
  QLabel* Picture() const { return picture_; }

 private:
  QLabel* label_;
  QLabel* picture_;
};

// The children are placed by setGeometry and not added through QStatusBar's own layout, which
// would arrange them itself.
TMainStatusBar::TMainStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName("Panel2");
  setFixedHeight(kBarHeight);
  setSizeGripEnabled(false);
  QLabel* documentImage = MakePicture(this, "ImgDoc", 4, 2, QStyle::SP_FileIcon);
  // From here on eventFilter can be called although document_ is not set yet, which is why the
  // filter tests it.
  documentImage->installEventFilter(this);
  lockImage_ = MakePicture(this, "imlock", 8, 5, QStyle::SP_MessageBoxWarning);
  document_ = std::make_unique<TField>(MakeLabel(this, "LabelDoc", 24, 169, kInitialDocumentCaption), documentImage);
  painterJobs_ = MakeLabel(this, "labelPJ", 208, 25, kInitialPainterJobsCaption);
  // Measured once; the memory label widens by it, and the mouse and information fields move right
  // by it.
  const int growth = MemoryFieldGrowth(*this);
  memory_ = std::make_unique<TField>(
      MakeLabel(this, "LabelMem", kMemoryLeft, kMemoryDesignWidth + growth, kInitialMemoryCaption), nullptr);
  memory_->SetHint(kMemoryFieldHint);
  mouse_ = std::make_unique<TField>(MakeLabel(this, "LabelMouse", 416 + growth, 153, kInitialMouseCaption),
                                    MakePicture(this, "ImgMouse", 398 + growth, 2, QStyle::SP_ArrowRight));
  info_ = std::make_unique<TField>(MakeLabel(this, "LabelInfo", 600 + growth, 241, kInitialInfoCaption),
                                   MakePicture(this, "ImgInfo", 582 + growth, 2, QStyle::SP_MessageBoxInformation));
  for (int x : kBevelLines) {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // With a growth of 111 the line at 203 stays, while those at 396 and 579 go to 507 and 690.
    line->setGeometry(x > kMemoryLeft ? x + growth : x, 2, 2, kBarHeight - 4);
  }
  // The router gets plain pointers to the fields. router_ is declared after them in the class, so
  // it is destroyed before them.
  router_ = std::make_unique<TStatusRouter>(
      std::array<IStatusField*, kStatusFieldCount>{info_.get(), mouse_.get(), document_.get(), memory_.get()},
      *this);
}

// Defined here because TField is complete only in this file, and freeing the unique_ptr members
// needs the complete type.
TMainStatusBar::~TMainStatusBar() = default;

void TMainStatusBar::ShowPainterJobs(const std::string& text) {
  const QString caption = QString::fromStdString(text);
  // Setting only a changed text spares needless work when the same text is reported repeatedly.
  if (painterJobs_->text() != caption) painterJobs_->setText(caption);
}

void TMainStatusBar::SetLockVisible(bool visible) { lockImage_->setVisible(visible); }

void TMainStatusBar::DockRight(QWidget* panel) {
  rightPanel_ = panel;
  if (!panel) return;
  // The bar becomes the panel's owner. setParent hides a widget, so show has to follow it.
  panel->setParent(this);
  panel->show();
  LayoutRightEnd();
}

// In a bar 1000 pixels wide with a 120 pixel panel and no growth, the panel starts at 880 and the
// information label gets 880 - 600 - 8 = 272 pixels. In a bar too narrow for that, the label
// shrinks to 0 instead of a negative width.
void TMainStatusBar::LayoutRightEnd() {
  int right = width();
  if (rightPanel_) {
    right -= rightPanel_->width();
    rightPanel_->setGeometry(right, 0, rightPanel_->width(), height());
  }
  QLabel* info = info_->Label();
  info->resize(std::max(0, right - info->x() - kInfoRightMargin), info->height());
}

void TMainStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  LayoutRightEnd();
}

bool TMainStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (document_ && watched == document_->Picture() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::RightButton && (press->modifiers() & Qt::ControlModifier) && OnRevealDeveloperStrip)
      OnRevealDeveloperStrip();
  }
  // The press is not consumed, even when it revealed the strip; the base class decides.
  return QStatusBar::eventFilter(watched, event);
}

}  // namespace zn
