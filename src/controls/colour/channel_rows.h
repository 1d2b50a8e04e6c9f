#pragma once
// TChannelRows: the four channel rows of the colour dialogs, each a label,
// a colour slider whose track shows the colours the channel runs through,
// and a number field. A slider move sets its field to the value at the
// thumb; a typed number counts when the user presses Enter or leaves the
// field, and numbers outside the channel's range are held to it.
#include <QWidget>
#include <array>
#include <functional>

#include "controls/colour/channel_models.h"

class QDoubleSpinBox;
class QLabel;

namespace zn {

class TColorSlider;

class TChannelRows final : public QWidget {
 public:
  // Decimals: of every number field.
  explicit TChannelRows(int decimals, QWidget* parent = nullptr);

  // Labels, hints, ranges and which rows show; the values are kept (held
  // to the new ranges).
  void SetChannels(const TChannelRowSet& rows);
  // Shows Values in the fields and moves the sliders, reporting nothing.
  void ShowValues(const TChannelValues& values);
  TChannelValues Values() const;
  // Enables or disables fields and sliders.
  void SetChannelsEnabled(bool enabled);
  // Repaints the slider tracks (after the colour changed).
  void RepaintSliders();

  // The colour (opaque ARGB) of channel values; a slider's track shows it
  // for the current values with its own channel running through its range.
  std::function<uint32_t(const TChannelValues& values)> ColorOf;
  // Called after the user changed a value.
  std::function<void()> OnChanged;

  QDoubleSpinBox* Field(int channel) const { return fields_[channel]; }
  TColorSlider* Slider(int channel) const { return sliders_[channel]; }
  QLabel* Label(int channel) const { return labels_[channel]; }

 private:
  void SliderMoved(int channel);
  void FieldChanged();
  uint32_t TrackColor(int channel, float position) const;

  std::array<QLabel*, 4> labels_{};
  std::array<TColorSlider*, 4> sliders_{};
  std::array<QDoubleSpinBox*, 4> fields_{};
  int updating_ = 0;
};

}  // namespace zn
