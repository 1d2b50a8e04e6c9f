/*
 * Shows up to four colour channels as a label, a slider and a number field each, and keeps slider
 * and field in step. The fields hold the actual values: Values reads them, and sliders only carry
 * the matching position. A user's change enters through SliderMoved or FieldCommitted, updates the
 * partner control and then calls OnChanged. Changes made by code raise updating_, which makes
 * those two handlers return early.
 */
#include "controls/colour/channel_rows.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "controls/colour/colour_slider.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/edits/static_spin.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/data/data.h"

namespace zn {

TChannelRows::TChannelRows(int decimals, QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  // All four rows exist from the start, and SetChannels only relabels, hides or shows them.
  for (int i = 0; i < 4; ++i) {
    labels_[i] = new QLabel(this);
    sliders_[i] = new TColorSlider(this);
    // Each field stands for its channel: the channel's index is its id.
    fields_[i] = CreateStaticSpin(i, decimals, {}, TCmdProc::Bind<&TChannelRows::FieldCommitted>(this));
    fields_[i]->setParent(this);
    fields_[i]->setMinimumWidth(82);
    sliders_[i]->Mode = 3;
    sliders_[i]->ChannelIndex = i;
    sliders_[i]->LinkedEdit = fields_[i];
    sliders_[i]->ColorFunction = [this, i](float position) { return TrackColor(i, position); };
    sliders_[i]->OnChange = [this, i] { SliderMoved(i); };
    // Each channel takes two grid rows, the label above its slider and field: channel 2 uses rows
    // 4 and 5.
    grid->addWidget(labels_[i], 2 * i, 0, 1, 2);
    grid->addWidget(sliders_[i], 2 * i + 1, 0);
    grid->addWidget(fields_[i], 2 * i + 1, 1);
  }
  SetChannels(ChannelRowsOf(chRGB));
}

void TChannelRows::SetChannels(const TChannelRowSet& rows) {
  // A counter and not a flag, so guarded sections may nest.
  ++updating_;
  for (int i = 0; i < 4; ++i) {
    const TChannelRow& row = rows[i];
    labels_[i]->setText(QString::fromStdString(row.Label));
    SetStaticSpin(fields_[i], QString::fromStdString(row.Hint), fields_[i]->Value(), row.Min, row.Max);
    for (QWidget* w :
         {static_cast<QWidget*>(labels_[i]), static_cast<QWidget*>(sliders_[i]), static_cast<QWidget*>(fields_[i])})
      w->setVisible(row.Shown);
  }
  --updating_;
}

void TChannelRows::ShowValues(const TChannelValues& values) {
  ++updating_;
  for (int i = 0; i < 4; ++i) {
    ShowInField(i, values[i]);
    // The position comes from the field and not from values, so the slider agrees with the rounded
    // number on show.
    sliders_[i]->SetValueSilent(
        SliderPosition(fields_[i]->Value(), fields_[i]->MinValue(), fields_[i]->MaxValue()));
  }
  --updating_;
  // Each track is coloured from the values of all channels, so a change in one alters the others
  // too.
  RepaintSliders();
}

TChannelValues TChannelRows::Values() const {
  TChannelValues values{};
  for (int i = 0; i < 4; ++i) values[i] = fields_[i]->Value();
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
  // Only this channel is swept along the track; the others stay at their current values.
  values[channel] = ChannelValueAt(position, fields_[channel]->MinValue(), fields_[channel]->MaxValue());
  return ColorOf(values);
}

void TChannelRows::SliderMoved(int channel) {
  if (updating_ > 0) return;
  TSpinEditCtrl* field = fields_[channel];
  ++updating_;
  ShowInField(channel, ChannelValueAt(sliders_[channel]->Value(), field->MinValue(), field->MaxValue()));
  // The guard ends before OnChanged, so it covers only the write to the field.
  --updating_;
  if (OnChanged) OnChanged();
}

void TChannelRows::ShowInField(int channel, double value) {
  // Held at the shown decimals, as the user reads and types it.
  const double scale = std::pow(10.0, std::max(0, fields_[channel]->Precision()));
  // With one decimal, 12.34 is scaled to 123.4, rounded to 123 and stored as 12.3. A negative
  // precision counts as none.
  fields_[channel]->SetValue(std::round(value * scale) / scale);
}

void TChannelRows::FieldCommitted(IUserCmd* cmd, TCmdContext) {
  const TData* payload = cmd ? cmd->GetPayload() : nullptr;
  // The payload's id is the channel index given when the field was created. Without a payload, -1
  // fails the range test below.
  const int channel = payload ? payload->ID : -1;
  if (updating_ > 0 || channel < 0 || channel >= 4) return;
  TSpinEditCtrl* field = fields_[channel];
  sliders_[channel]->SetValueSilent(SliderPosition(field->Value(), field->MinValue(), field->MaxValue()));
  if (OnChanged) OnChanged();
}

}  // namespace zn
