/*
 * Binds a checkable tool button to a property: DisplayData sets the check from a value, and a
 * click submits the payload built from the check.
 */
#include "controls/core/static_tool_btn.h"

#include "controls/core/playback_steps.h"

#include "foundation/text/translator_interface.h"

namespace zn {

TStaticToolBtn::TStaticToolBtn(const TControlServices& services, QWidget* parent)
    : QToolButton(parent), services_(services) {
  ActionType = aaToggle;
  setCheckable(true);
  connect(this, &QToolButton::clicked, this, [this] {
    if (!updating_) SubmitClick();
  });
}

std::unique_ptr<TData> TStaticToolBtn::GetPayload() {
  // Qt flips the check before it emits clicked, so the negation passes the state from before the
  // click: after a click that checks the button, false is passed.
  return ButtonPayload(ActionType, PropertyID, !isChecked(), DefaultValue);
}

void TStaticToolBtn::DisplayData(const TData* data) {
  setEnabled(data != nullptr);
  if (!data) return;
  updating_ = true;
  setChecked(DisplayedDown(ActionType, *data, DefaultValue, isChecked()));
  updating_ = false;
}

void TStaticToolBtn::SimulateCmd(IUserCmd*) {
  // Playback needs a window to paint in; setDown changes only the pressed look, not the check.
  if (!HasWindow(this)) return;
  SimulatePress(services_, [this](bool pressed) {
    setDown(pressed);
    repaint();
  });
}

void TStaticToolBtn::ToolTextChanged() {
  setText(QString::fromStdString(ToolText().Caption));
  setToolTip(QString::fromStdString(JoinTextWithBar(ToolText().Hint, ToolText().FullHint)));
}

}  // namespace zn
