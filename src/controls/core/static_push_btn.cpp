/*
 * Submits a command on each real click and shows a press during playback, with simulating_ keeping
 * the two apart.
 */
#include "controls/core/static_push_btn.h"

#include "controls/core/playback_steps.h"

#include "foundation/data/data_values.h"
#include "foundation/text/translator_interface.h"

namespace zn {

TStaticPushBtn::TStaticPushBtn(const TControlServices& services, QWidget* parent)
    : QPushButton(parent), services_(services) {
  connect(this, &QPushButton::clicked, this, [this] {
    if (!simulating_) SubmitClick();
  });
}

std::unique_ptr<TData> TStaticPushBtn::GetPayload() { return std::make_unique<TDataInt>(PropertyID, -1); }

void TStaticPushBtn::SimulateCmd(IUserCmd*) {
  if (!HasWindow(this)) return;
  // Clicks that arrive while SimulatePress runs are dropped by the handler in the constructor.
  // setDown changes only the look and emits no clicked signal.
  simulating_ = true;
  SimulatePress(services_, [this](bool pressed) {
    setDown(pressed);
    repaint();
  });
  simulating_ = false;
}

void TStaticPushBtn::ToolTextChanged() {
  setText(QString::fromStdString(ToolText().Caption));
  setToolTip(QString::fromStdString(JoinTextWithBar(ToolText().Hint, ToolText().FullHint)));
}

}  // namespace zn
