#pragma once
// TChannelRows: the four channel rows of the colour dialogs, each a label,
// a colour slider whose track shows the colours the channel runs through,
// and a number field (a static spin edit with arrows and track bar). A
// slider move sets its field to the value at the thumb; a typed number
// counts when the user presses Enter or leaves the field, and numbers
// outside the channel's range are refused with the reason.
#include <QWidget>
#include <array>
#include <functional>

#include "controls/colour/channel_models.h"
#include "controls/core/tool_control_contract.h"

class QLabel;

namespace zn {

class IUserCmd;
class TColorSlider;
class TSpinEditCtrl;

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

  TSpinEditCtrl* Field(int channel) const { return fields_[channel]; }
  TColorSlider* Slider(int channel) const { return sliders_[channel]; }
  QLabel* Label(int channel) const { return labels_[channel]; }

 private:
  void SliderMoved(int channel);
  // Shows Value in the channel's field, rounded to its decimals.
  void ShowInField(int channel, double value);
  void FieldCommitted(IUserCmd* cmd, TCmdContext context);
  uint32_t TrackColor(int channel, float position) const;

  std::array<QLabel*, 4> labels_{};
  std::array<TColorSlider*, 4> sliders_{};
  std::array<TSpinEditCtrl*, 4> fields_{};
  int updating_ = 0;
};

}  // namespace zn
