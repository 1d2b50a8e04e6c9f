/*
 * Maps an integer slider to a number range and back. Value and ShowValue are inverses up to
 * rounding; GetPayload submits the first, DisplayData and SimulateCmd go through the second.
 */
#include "controls/core/static_slider.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int kSliderSteps = 1000;

}  // namespace

TStaticSlider::TStaticSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setRange(0, kSliderSteps);
  // Without tracking, valueChanged comes once at the end of a drag, not at every step.
  setTracking(false);
  connect(this, &QSlider::valueChanged, this, [this] {
    if (!showing_) SubmitControlCmd(OnSetData, info_, GetPayload(), ctNumEdit);
  });
}

double TStaticSlider::Value() const {
  const double unit = double(value()) / maximum();
  // With SquareLaw and a range of 0 to 200, position 500 gives 0.5, squared 0.25, so the value is
  // 50.
  return Minimum + (Maximum - Minimum) * (SquareLaw ? unit * unit : unit);
}

void TStaticSlider::ShowValue(double value) {
  const double span = Maximum - Minimum;
  // An empty range gives position 0 instead of a division by zero. Clamping comes before the
  // square root, which must not get a negative number; 50 of 200 gives 0.25, root 0.5, position
  // 500.
  double unit = span != 0 ? std::clamp((value - Minimum) / span, 0.0, 1.0) : 0;
  if (SquareLaw) unit = std::sqrt(unit);
  showing_ = true;
  setValue(int(std::lround(unit * maximum())));
  showing_ = false;
}

std::unique_ptr<TData> TStaticSlider::GetPayload() {
  if (IntegerData) return std::make_unique<TDataInt>(info_.PropertyID, int32_t(std::lround(Value())));
  return std::make_unique<TDataFloat>(info_.PropertyID, float(Value()));
}

void TStaticSlider::DisplayData(const TData* data) {
  if (!data) return;
  float number = 0;
  int32_t whole = 0;
  if (data->GetFloat(number))
    ShowValue(number);
  else if (data->GetInt(whole))
    ShowValue(whole);
}

void TStaticSlider::SimulateCmd(IUserCmd* cmd) { DisplayData(cmd ? cmd->GetPayload() : nullptr); }

}  // namespace zn
