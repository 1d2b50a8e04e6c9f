/*
 * Shows a property value on a hot button, submits the button's action on a click and plays back a
 * press. DisplayData turns the value into the down state, Click sends the command after the base
 * class has handled the click, and PaintState translates the flags into a TButtonLook for the
 * button drawer. Without a drawer nothing is painted.
 */
#include "controls/core/static_hot_btn.h"

#include "controls/core/playback_steps.h"

#include <QPainter>

#include "foundation/text/translator_interface.h"

namespace zn {

TStaticHotBtn::TStaticHotBtn(const TControlServices& services, QWidget* parent)
    : ThotButton(services, parent), live_(services.Counter) {
  resize(25, 25);
  SetTransparent(true);
}

std::unique_ptr<TData> TStaticHotBtn::GetPayload() { return ButtonPayload(ActionType, PropertyID, Down(), DefaultValue); }

void TStaticHotBtn::DisplayData(const TData* data) {
  if (!data) {
    setEnabled(false);
    return;
  }
  setEnabled(true);
  SetDown(DisplayedDown(ActionType, *data, DefaultValue, Down()));
}

void TStaticHotBtn::SimulateCmd(IUserCmd*) {
  if (!HasWindow(parentWidget())) return;
  // repaint() paints before it returns, unlike update(), so button and parent show each look
  // before the playback goes on.
  SimulatePress(Services(), [this](bool pressed) {
    SetPressedLook(pressed);
    repaint();
    parentWidget()->repaint();
  });
}

void TStaticHotBtn::PaintState(QPainter& canvas, bool down, bool hot, bool pressed, bool enabled) {
  IBtnDrawer* drawer = Services().BtnDrawer();
  if (!drawer) return;
  canvas.setFont(font());
  // Hot, Pressed and Disabled are read back from the combined word, so StateWord decides how the
  // flags mix.
  const int32_t state = StateWord(down, hot, pressed, enabled);
  TButtonLook look;
  look.Hot = (state & kStateHot) != 0;
  look.Pressed = (state & kStatePressed) != 0;
  look.Disabled = (state & kStateDisabled) != 0;
  look.Down = Down();
  look.Highlight = Highlighted();
  look.Flat = true;
  look.CentreIcon = Layout() == blGlyphOnly || Layout() == blGlyphTop;
  // Glyph-on-top sets CentreIcon too; the stock drawer tests Vertical first.
  look.Vertical = Layout() == blGlyphTop;
  look.NoDownLook = CtrlID == kNoDownFrameCtrlID;
  drawer->DrawButton(canvas, TRect{0, 0, width(), height()}, QString::fromStdString(ToolText().Caption), &ToolIcon,
                     Gap(), look);
}

void TStaticHotBtn::Click() {
  ThotButton::Click();
  SubmitClick();
}

void TStaticHotBtn::ToolTextChanged() {
  setToolTip(QString::fromStdString(JoinTextWithBar(ToolText().Hint, ToolText().FullHint)));
  update();
}

}  // namespace zn
