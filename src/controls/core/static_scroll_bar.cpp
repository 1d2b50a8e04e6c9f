/*
 * Turns scroll bar movements into commands and shows values without echoing them back. Both
 * signals lead to Submit, and showing_ marks the moves made by ShowPosition.
 */
#include "controls/core/static_scroll_bar.h"

#include "foundation/data/data_values.h"

namespace zn {

TStaticScrollBar::TStaticScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  connect(this, &QScrollBar::sliderReleased, this, [this] { Submit(); });
  // During a drag the value changes many times, so those changes are skipped and sliderReleased
  // submits the final position.
  connect(this, &QScrollBar::valueChanged, this, [this] {
    if (!showing_ && !isSliderDown()) Submit();
  });
}

void TStaticScrollBar::ShowPosition(int position) {
  // setValue emits valueChanged before it returns, so the flag must be set around the call.
  showing_ = true;
  setValue(position);
  showing_ = false;
}

std::unique_ptr<TData> TStaticScrollBar::GetPayload() { return std::make_unique<TDataInt>(info_.PropertyID, value()); }

void TStaticScrollBar::DisplayData(const TData* data) {
  setEnabled(data != nullptr);
  int32_t position = 0;
  if (data && data->GetInt(position)) ShowPosition(position);
}

void TStaticScrollBar::SimulateCmd(IUserCmd* cmd) {
  const TData* payload = cmd ? cmd->GetPayload() : nullptr;
  int32_t position = 0;
  if (payload && payload->GetInt(position)) ShowPosition(position);
}

void TStaticScrollBar::Submit() { SubmitControlCmd(OnSetData, info_, GetPayload(), ctScroll); }

}  // namespace zn
