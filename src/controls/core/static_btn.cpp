/*
 * A push button that leaves its looks to the drawer from the control services. Clicks go on to
 * SubmitClick, DisplayData turns the property's value into the down state, and the highlight,
 * simulated press and layout flags are kept here until DrawItem gathers them into one look.
 */
#include "controls/core/static_btn.h"

#include "controls/core/playback_steps.h"

#include <QPainter>

#include "foundation/text/translator_interface.h"

namespace zn {

TStaticBtn::TStaticBtn(const TControlServices& services, QWidget* parent)
    : TBitBtnEx(parent), services_(services), live_(services.Counter) {
  resize(75, 25);
  SetTransparent(true);
  connect(this, &QPushButton::clicked, this, [this] { SubmitClick(); });
}

void TStaticBtn::SetVertical(bool value) {
  vertical_ = value;
  update();
}

std::unique_ptr<TData> TStaticBtn::GetPayload() { return ButtonPayload(ActionType, PropertyID, Checked(), DefaultValue); }

void TStaticBtn::DisplayData(const TData* data) {
  // Without data the button is only disabled; its down state stays as last shown.
  if (!data) {
    setEnabled(false);
    return;
  }
  setEnabled(true);
  SetChecked(DisplayedDown(ActionType, *data, DefaultValue, Checked()));
}

void TStaticBtn::HighlightCtrl(bool isHighlighted) {
  highlighted_ = isHighlighted;
  repaint();
}

void TStaticBtn::SimulateCmd(IUserCmd*) {
  if (!HasWindow(parentWidget())) return;
  // Only the look changes: the press is a flag that DrawItem reads, and no clicked signal is
  // emitted by it.
  SimulatePress(services_, [this](bool pressed) {
    simulatedPress_ = pressed;
    repaint();
  });
}

void TStaticBtn::DrawItem(QPainter& canvas) {
  IBtnDrawer* drawer = services_.BtnDrawer();
  if (!drawer) return;
  // The drawer is asked for a background only when the button is transparent; if it paints none,
  // the plain button colour is filled in.
  if (!Transparent() || !drawer->PaintBackground(this, canvas))
    canvas.fillRect(rect(), palette().color(QPalette::Button));
  TButtonLook look;
  look.Hot = Hot();
  look.Pressed = simulatedPress_ || MousePressed() || isDown();
  look.Disabled = !isEnabled();
  look.Focused = hasFocus();
  look.Default = isDefault();
  look.Down = Checked();
  look.Highlight = highlighted_;
  look.Flat = Flat;
  look.Vertical = vertical_;
  drawer->DrawButton(canvas, TRect{0, 0, width(), height()}, QString::fromStdString(ToolText().Caption), &ToolIcon,
                     IconGap, look);
}

void TStaticBtn::ToolTextChanged() {
  setText(QString::fromStdString(ToolText().Caption));
  setToolTip(QString::fromStdString(JoinTextWithBar(ToolText().Hint, ToolText().FullHint)));
}

}  // namespace zn
