/*
 * Builds the four buttons from one table and turns their clicks into changes of two application
 * settings. A click does not set the buttons directly: the handler executes the data change, then
 * SyncButtons reads the settings back and shows them. The state is fetched anew at each call, and
 * without one the click has no effect on the settings.
 */
#include "shell/gui_view/view_mode_panel.h"

#include "app/app_state.h"
#include "controls/core/icon_resources.h"
#include "controls/core/static_hot_btn.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr QSize kPanelSize(111, 21);
constexpr int32_t kButtonSize = 20;
constexpr int32_t kIconSize = 14;

struct TViewModeLook {
  const char* Name;
  int32_t Left;
  const char* Hint;
  const char* FullHint;
};
// The rows are indexed by TViewModeButton, so their order must match the enum and the handler
// array in the constructor.
constexpr TViewModeLook kLooks[] = {
    {"stWF0", 5, "Solid View", "Solid View mode"},
    {"stWF1", 30, "Color Wireframe", "Draw items in Wireframe, showing their cut color"},
    {"stWF2", 53, "Wireframe", "Show all items in wireframe, rendered in black."},
    {"stWF3", 75, "Cut Wireframe", "Show in wireframe only the items marked as \"Cutable\""},
};

}  // namespace

TViewModePanel::TViewModePanel(const TControlServices& controls, const IIconResources* icons,
                               std::function<TAppState*()> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  setObjectName(kViewModePanelName);
  setFixedSize(kPanelSize);
  const TCmdProc handlers[] = {TCmdProc::Bind<&TViewModePanel::SolidSubmitted>(this),
                               TCmdProc::Bind<&TViewModePanel::ColourSubmitted>(this),
                               TCmdProc::Bind<&TViewModePanel::BlackSubmitted>(this),
                               TCmdProc::Bind<&TViewModePanel::CutSubmitted>(this)};
  // The index i picks the look, the handler and the slot in buttons_ together, which is why all
  // three share the enum's order.
  for (int32_t i = vmSolid; i <= vmCutWireframe; ++i) {
    const TViewModeLook& look = kLooks[i];
    auto* button = new TStaticHotBtn(controls, this);
    button->setObjectName(look.Name);
    button->setGeometry(look.Left, 0, kButtonSize, kButtonSize);
    button->GroupIndex = kViewModeGroupIndex;
    button->ActionType = aaExecute;
    TToolText text;
    text.Name = look.Name;
    text.Hint = look.Hint;
    text.FullHint = look.FullHint;
    button->SetToolText(text);
    if (icons) button->ToolIcon.SetPicture(isNormal, TIconPicture::FromIcon(icons->LoadIcon(look.Name, kIconSize)));
    button->OnSubmitData = handlers[i];
    buttons_[i] = button;
  }
  // The state is not asked during construction; solid view is shown as a default until the first
  // SyncButtons.
  buttons_[vmSolid]->SetDown(true);
}

void TViewModePanel::SyncButtons() {
  const TAppState* state = state_ ? state_() : nullptr;
  if (!state) return;
  const bool wireframe = state->Settings.Bool(kPropWireframeOn);
  const int32_t kind = state->Settings.Int(kPropWireframeKind);
  buttons_[vmSolid]->SetDown(!wireframe);
  // Kinds count from 0 but their buttons from 1, so kind 1 presses button 2, black wireframe. A
  // kind outside 0 to 2 presses none while wireframe is on.
  for (int32_t i = vmColourWireframe; i <= vmCutWireframe; ++i) buttons_[i]->SetDown(wireframe && kind == i - 1);
}

void TViewModePanel::SolidSubmitted(IUserCmd*, TCmdContext) {
  TAppState* state = state_ ? state_() : nullptr;
  if (!state) return;
  // This is a toggle, not a plain "solid on": pressed while solid view is active, it turns
  // wireframe on with the kind last stored.
  state->ExecuteAppData(TDataBool(kPropWireframeOn, !state->Settings.Bool(kPropWireframeOn)));
  SyncButtons();
}

void TViewModePanel::PickKind(int32_t kind) {
  TAppState* state = state_ ? state_() : nullptr;
  if (!state) return;
  state->ExecuteAppData(TDataInt(kPropWireframeKind, kind));
  // The kind is stored before wireframe goes on, so the switch already finds the new kind.
  // SolidSubmitted toggles, so it may be called only while wireframe is off; otherwise picking
  // another kind would end wireframe.
  if (!state->Settings.Bool(kPropWireframeOn)) SolidSubmitted(nullptr, 0);
  SyncButtons();
}

}  // namespace zn
