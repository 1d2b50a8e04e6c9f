#include "controls/colour/channel_rows.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>

#include "controls/colour/colour_slider.h"

namespace zn {

TChannelRows::TChannelRows(int decimals, QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    labels_[i] = new QLabel(this);
    sliders_[i] = new TColorSlider(this);
    fields_[i] = new QDoubleSpinBox(this);
    fields_[i]->setDecimals(decimals);
    fields_[i]->setKeyboardTracking(false);
    fields_[i]->setMinimumWidth(82);
    sliders_[i]->Mode = 3;
    sliders_[i]->ChannelIndex = i;
    sliders_[i]->LinkedEdit = fields_[i];
    sliders_[i]->ColorFunction = [this, i](float position) { return TrackColor(i, position); };
    sliders_[i]->OnChange = [this, i] { SliderMoved(i); };
    QObject::connect(fields_[i], &QDoubleSpinBox::valueChanged, this, [this] { FieldChanged(); });
    grid->addWidget(labels_[i], 2 * i, 0, 1, 2);
    grid->addWidget(sliders_[i], 2 * i + 1, 0);
    grid->addWidget(fields_[i], 2 * i + 1, 1);
  }
  SetChannels(ChannelRowsOf(chRGB));
}

void TChannelRows::SetChannels(const TChannelRowSet& rows) {
  ++updating_;
  for (int i = 0; i < 4; ++i) {
    const TChannelRow& row = rows[i];
    labels_[i]->setText(QString::fromStdString(row.Label));
    fields_[i]->setRange(row.Min, row.Max);
    fields_[i]->setToolTip(QString::fromStdString(row.Hint));
    for (QWidget* w :
         {static_cast<QWidget*>(labels_[i]), static_cast<QWidget*>(sliders_[i]), static_cast<QWidget*>(fields_[i])})
      w->setVisible(row.Shown);
  }
  --updating_;
}

void TChannelRows::ShowValues(const TChannelValues& values) {
  ++updating_;
  for (int i = 0; i < 4; ++i) {
    fields_[i]->setValue(values[i]);
    sliders_[i]->SetValueSilent(SliderPosition(fields_[i]->value(), fields_[i]->minimum(), fields_[i]->maximum()));
  }
  --updating_;
  RepaintSliders();
}

TChannelValues TChannelRows::Values() const {
  TChannelValues values{};
  for (int i = 0; i < 4; ++i) values[i] = fields_[i]->value();
  return values;
}

void TChannelRows::SetChannelsEnabled(bool enabled) {
  for (int i = 0; i < 4; ++i) {
    fields_[i]->setEnabled(enabled);
    sliders_[i]->setEnabled(enabled);
  }
}

void TChannelRows::RepaintSliders() {
  for (TColorSlider* slider : sliders_) slider->update();
}

uint32_t TChannelRows::TrackColor(int channel, float position) const {
  if (!ColorOf) return 0xFF000000;
  TChannelValues values = Values();
  values[channel] = ChannelValueAt(position, fields_[channel]->minimum(), fields_[channel]->maximum());
  return ColorOf(values);
}

void TChannelRows::SliderMoved(int channel) {
  if (updating_ > 0) return;
  QDoubleSpinBox* field = fields_[channel];
  ++updating_;
  field->setValue(ChannelValueAt(sliders_[channel]->Value(), field->minimum(), field->maximum()));
  --updating_;
  if (OnChanged) OnChanged();
}

void TChannelRows::FieldChanged() {
  if (updating_ > 0) return;
  if (OnChanged) OnChanged();
}

}  // namespace zn
