#include "controls/core/static_check_box.h"

#include <QPainter>

#include "foundation/text/translator_interface.h"

namespace zn {

TStaticCheckBox::TStaticCheckBox(const TControlServices& services, QWidget* parent)
    : QCheckBox(parent), services_(services) {
  ActionType = aaToggle;
  connect(this, &QCheckBox::clicked, this, [this] { Clicked(); });
}

std::unique_ptr<TData> TStaticCheckBox::GetPayload() {
  // The check box submits its new state where a button submits the state
  // its click should bring.
  std::unique_ptr<TData> payload = ButtonPayload(ActionType, PropertyID, !isChecked(), DefaultValue);
  if (mixed_) payload->Flags |= kDataFlagMixed;
  return payload;
}

void TStaticCheckBox::Clicked() {
  if (simulating_ || updating_) return;
  SubmitClick();
}

void TStaticCheckBox::DisplayData(const TData* data) {
  if (!data) {
    setEnabled(false);
    return;
  }
  setEnabled(true);
  updating_ = true;
  setChecked(DisplayedDown(ActionType, *data, DefaultValue, isChecked()));
  updating_ = false;
  SetMixed(IsMixed(data));
}

void TStaticCheckBox::SetMixed(bool value) {
  mixed_ = value;
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, value ? QColor(Qt::blue) : QPalette().color(QPalette::WindowText));
  setPalette(colours);
}

void TStaticCheckBox::SimulateCmd(IUserCmd* cmd) {
  if (!HasWindow(this)) return;
  simulating_ = true;
  const bool remembered = isChecked();
  // Start from the opposite of the played value, so that the press shows
  // the change to it.
  bool target = false;
  if (cmd && cmd->GetPayload() && cmd->GetPayload()->GetBool(target)) setChecked(!target);
  setDown(true);
  repaint();
  services_.Play(gsClick, false);
  setDown(false);
  setChecked(!isChecked());
  repaint();
  services_.Wait(150);
  setChecked(remembered);
  simulating_ = false;
}

void TStaticCheckBox::ToolTextChanged() {
  setText(QString::fromStdString(ToolText().Caption));
  setToolTip(QString::fromStdString(JoinTextWithBar(ToolText().Hint, ToolText().FullHint)));
}

void TStaticCheckBox::paintEvent(QPaintEvent* event) {
  // The drawer paints the parent's background where the theme asks for it;
  // the box itself is the platform's either way.
  if (IBtnDrawer* drawer = services_.BtnDrawer()) {
    QPainter background(this);
    drawer->PaintBackground(this, background);
  }
  QCheckBox::paintEvent(event);
}

}  // namespace zn
