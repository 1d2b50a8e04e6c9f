/*
 * Runs a modal colour mixer around one TRgbColourState. The field and the strip write into that
 * state by reference and then report; the ring, the standard colours and the screen pick come in
 * through SetColor32, and the channel rows through ApplyChannelValues. These routes all end in
 * UpdateChannels, which copies the state back out to the rows, ring, preview and labels. updating_
 * and pickerReported_ keep that copying from being taken for new input. BuildLayout has to run
 * before SetColorModel, which uses the combo box and the rows.
 */
#include "controls/colour/rgb_colour_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/colour/channel_rows.h"
#include "controls/colour/colour_slider.h"
#include "controls/colour/hue_picker_box.h"
#include "controls/colour/rgb_colour_fields.h"
#include "controls/core/form_buttons.h"

namespace zn {
namespace {

constexpr QRgb kSwatchBackground = 0xFFF0F0F0;

// The standard colours: two rows of sixteen swatches.
QPixmap SystemColoursPicture() {
  static constexpr QRgb kColours[32] = {
      0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
      0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
      0xFFFF8000, 0xFF804000, 0xFF80FF00, 0xFF004040, 0xFF0080FF, 0xFF8000FF, 0xFFFF0080, 0xFF404040,
      0xFFFFC0C0, 0xFFC0FFC0, 0xFFC0C0FF, 0xFFFFFFC0, 0xFFFFE0A0, 0xFFA0E0FF, 0xFFE0A0FF, 0xFF606060};
  QImage picture(266, 50, QImage::Format_RGB32);
  picture.fill(kSwatchBackground);
  QPainter p(&picture);
  p.setPen(QColor(128, 128, 128));
  for (int i = 0; i < 32; ++i) {
    // Swatches sit 16 pixels apart across and 24 down: swatch 17 is column 1 of row 1, at x 18 and
    // y 26. The offset of 2 leaves pixel (0, 0) as background, which PickSystemColour relies on.
    const QRect swatch(2 + (i % 16) * 16, 2 + (i / 16) * 24, 13, 21);
    p.fillRect(swatch, QColor::fromRgb(kColours[i]));
    // A one pixel pen draws one pixel beyond the rectangle's width and height, so the frame is
    // shrunk to stay on the swatch.
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
  }
  return QPixmap::fromImage(picture);
}

}  // namespace

TRgbColourDialog::TRgbColourDialog(IHelpDesk* help, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Select Color");
  BuildLayout(help);
  // model_ starts at -1, so this first call passes the "same model" test and fills the rows.
  SetColorModel(chHSV);
}

void TRgbColourDialog::BuildLayout(IHelpDesk* help) {
  auto* channels = new QGroupBox("Color Channels", this);
  auto* channelLayout = new QVBoxLayout(channels);
  auto* modelRow = new QHBoxLayout;
  modelRow->addWidget(new QLabel("Color Model", channels));
  combo_ = new QComboBox(channels);
  combo_->addItems({"RGB", "HSV", "CMY", "CMYK", "LAB"});
  modelRow->addWidget(combo_);
  channelLayout->addLayout(modelRow);
  rows_ = new TChannelRows(0, channels);
  // Reads model_ at call time, so it follows a change of model, and works out a trial colour
  // without touching state_.
  rows_->ColorOf = [this](const TChannelValues& values) {
    return TRgbColourState::ColorAtChannelValues(static_cast<TChannelModel>(model_), values);
  };
  rows_->OnChanged = [this] { ChannelsEdited(); };
  channelLayout->addWidget(rows_);
  // activated fires only for a choice by the user, so setCurrentIndex in SetColorModel does not
  // come back here.
  connect(combo_, &QComboBox::activated, this, [this](int index) { SetColorModel(index); });

  picker_ = new THuePickerBox(this);
  picker_->OnChange = [this] { PickerChanged(); };

  systemColours_ = new QLabel(this);
  systemColours_->setPixmap(SystemColoursPicture());
  systemColours_->setToolTip("System Colors");
  systemColours_->installEventFilter(this);

  preview_ = new QFrame(this);
  preview_->setFrameShape(QFrame::Panel);
  preview_->setFrameShadow(QFrame::Sunken);
  preview_->setFixedSize(108, 50);
  // Without this the Window colour that UpdateChannels puts in the palette would not be painted.
  preview_->setAutoFillBackground(true);
  preview_->setToolTip("Display the currently selected color swatch.");
  auto* labels = new QVBoxLayout;
  for (QLabel*& label : rgbLabels_) {
    label = new QLabel(this);
    labels->addWidget(label);
  }
  screenPick_ = new QPushButton("Select", this);
  screenPick_->setToolTip(
      "Select Color with Mouse Pointer (Hold button down and move to location)\n"
      "Picks up any color under the mouse pointer as the current color");
  screenPick_->installEventFilter(this);

  // Both fields hold a reference to state_, so their reports carry no value: the state has already
  // changed when OnPick runs.
  field_ = new THueLevelField(state_, this);
  field_->OnPick = [this] { RefreshStrip(); };
  strip_ = new TSaturationStrip(state_, this);
  // A strip pick changes only the saturation, which the field neither shows nor marks, so the
  // field needs no repaint.
  strip_->OnPick = [this] { UpdateChannels(); };

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  AddCloseButtons(*this, *buttons,
                  {.AcceptCaption = "Apply", .HelpLink = kRgbColourHelpLink, .Help = help, .Parent = this})
      .Accept->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(channels, 0, 0);
  grid->addWidget(picker_, 0, 1, Qt::AlignTop);
  grid->addWidget(systemColours_, 1, 0);
  auto* previewRow = new QHBoxLayout;
  previewRow->addWidget(preview_);
  previewRow->addLayout(labels);
  previewRow->addWidget(screenPick_);
  grid->addLayout(previewRow, 1, 1);
  auto* fieldRow = new QHBoxLayout;
  fieldRow->addWidget(field_);
  fieldRow->addWidget(strip_);
  grid->addLayout(fieldRow, 2, 0, 1, 2);
  grid->addLayout(buttons, 3, 0, 1, 2);
}

bool TRgbColourDialog::Execute(uint32_t& color) {
  SetColor32(color & 0xFFFFFF);
  // After a cancel state_ still holds the last mixed colour; only the caller's value is left
  // alone.
  if (exec() != QDialog::Accepted) return false;
  color = state_.Color32();
  return true;
}

void TRgbColourDialog::SetColor32(uint32_t color) {
  state_.SetColor32(color);
  RefreshStrip();
}

void TRgbColourDialog::SetColorModel(int model) {
  // The range check protects the casts to TChannelModel, and the numbers must match the order of
  // the combo box items.
  if (model == model_ || model < chRGB || model > chLAB) return;
  // Set before the rows are rebuilt, so that a ColorOf call made meanwhile uses the new model.
  // updating_ makes ChannelsEdited ignore any report from half-changed rows.
  model_ = model;
  ++updating_;
  combo_->setCurrentIndex(model);
  rows_->SetChannels(ChannelRowsOf(static_cast<TChannelModel>(model)));
  --updating_;
  UpdateChannels();
}

// For changes that may move hue or level, where the field's marker must be redrawn as well.
void TRgbColourDialog::RefreshStrip() {
  field_->update();
  strip_->update();
  UpdateChannels();
}

void TRgbColourDialog::UpdateChannels() {
  ++updating_;
  rows_->ShowValues(state_.ChannelValues(static_cast<TChannelModel>(model_)));
  // While the ring is the source it keeps its own parameters; setting them here would replace them
  // with ones recomputed from the colour it reported.
  if (!pickerReported_) {
    float minimum = 0, chroma = 0;
    TRgbColourState::MinChroma(state_.Level, state_.Saturation, minimum, chroma);
    picker_->SetColorParams(state_.Hue, chroma, minimum);
  }
  const uint32_t color = state_.Color32();
  QPalette pal = preview_->palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(color));
  preview_->setPalette(pal);
  // The shift binds tighter than the mask: 0xFF804000 gives 128, 64 and 0.
  rgbLabels_[0]->setText(QString("Red:   %1").arg(color >> 16 & 0xFF));
  rgbLabels_[1]->setText(QString("Green: %1").arg(color >> 8 & 0xFF));
  rgbLabels_[2]->setText(QString("Blue:  %1").arg(color & 0xFF));
  strip_->update();
  --updating_;
}

void TRgbColourDialog::ChannelsEdited() {
  if (updating_ > 0) return;
  state_.ApplyChannelValues(static_cast<TChannelModel>(model_), rows_->Values());
  // Also hands the rows the values as stored, so an HSV hue of 360 goes back as 0.
  RefreshStrip();
}

void TRgbColourDialog::PickerChanged() {
  if (updating_ > 0) return;
  // SetColor32 runs UpdateChannels before it returns, so the flag has to be up around the whole
  // call.
  pickerReported_ = true;
  SetColor32(picker_->GetColor());
  pickerReported_ = false;
}

void TRgbColourDialog::PickSystemColour(QPoint at) {
  const QImage picture = systemColours_->pixmap().toImage();
  if (!picture.valid(at)) return;
  const QRgb pixel = picture.pixel(at);
  // The corner pixel stands for the background. No swatch has that colour, so no swatch is
  // refused.
  if (pixel == picture.pixel(0, 0)) return;
  SetColor32(pixel & 0xFFFFFF);
}

void TRgbColourDialog::PickScreen(QPoint global) {
  // Points over the dialog are skipped, so dragging from the button to the edge does not pick up
  // the dialog's own colours.
  if (rect().contains(mapFromGlobal(global))) return;
  QScreen* screen = QGuiApplication::screenAt(global);
  if (!screen) return;
  // grabWindow counts from the screen's corner: with a screen starting at (1920, 0), global (2000,
  // 50) becomes (80, 50).
  const QPoint local = global - screen->geometry().topLeft();
  const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
  // A failed grab gives a null image and leaves the colour as it was.
  if (!pixel.isNull()) SetColor32(pixel.pixel(0, 0) & 0xFFFFFF);
}

bool TRgbColourDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return QDialog::eventFilter(watched, event);
  if (watched == systemColours_ && event->type() == QEvent::MouseButtonPress) {
    PickSystemColour(mouse->position().toPoint());
    return true;
  }
  // These events are passed on, not consumed, so the button still handles its own press and
  // release. Qt keeps sending moves to the pressed button even when the pointer is outside the
  // dialog.
  if (watched == screenPick_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        break;
      case QEvent::MouseMove:
        if (mouse->buttons() & Qt::LeftButton) PickScreen(mouse->globalPosition().toPoint());
        break;
      case QEvent::MouseButtonRelease:
        QGuiApplication::restoreOverrideCursor();
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zn
