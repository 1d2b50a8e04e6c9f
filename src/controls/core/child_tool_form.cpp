/*
 * Turns Qt's window state changes into calls on the child manager and, unless activation is
 * silent, into a recorded selection command. A change of the active flag goes through
 * ActivationChanged, which updates the latch first, then the manager's current child, and submits
 * the command last. The destructor cuts the signal before it takes the window off the manager.
 */
#include "controls/core/child_tool_form.h"

#include "controls/core/mdi_child_manager.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"

namespace zn {

TChildToolForm::TChildToolForm(const TToolHostServices& services, TMDIChildManager* manager, QWidget* parent)
    : QMdiSubWindow(parent), TToolCtrlHost(this, services), manager_(manager) {
  activation_ = connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
    const bool wasActive = oldState.testFlag(Qt::WindowActive);
    const bool isActive = newState.testFlag(Qt::WindowActive);
    // Other state changes, such as minimizing, leave the active bit equal on both sides and are
    // ignored.
    if (wasActive != isActive) ActivationChanged(isActive);
  });
}

TChildToolForm::~TChildToolForm() {
  // The base class still reports the window's deactivation while it is
  // destroyed, when this part is gone.
  disconnect(activation_);
  if (manager_) manager_->RemoveChild(this);
}

void TChildToolForm::SetToolCaption(const std::u16string& text) {
  toolCaption_ = text;
  setWindowTitle(QString::fromStdU16String(text));
}

void TChildToolForm::RebindControls() {
  BindControls();
  SetupCustomEditors();
}

void TChildToolForm::ActivationChanged(bool activated) {
  SetWasActive(activated);
  if (!activated) {
    // Another child may already be current by now; clearing only this window's own entry keeps
    // that one.
    if (manager_ && manager_->GetActiveChild() == this) manager_->SetActiveChild(nullptr);
    return;
  }
  if (manager_) manager_->SetActiveChild(this);
  // A silent activation still moves the manager's current child; only the command is left out.
  if (SilentActivate()) return;
  auto payload = std::make_unique<TDataInt>(kCurrentWindowProp, WindowID);
  payload->Desc = toolCaption_;
  SubmitLiveCmd(MakeRef<TUserCmd>(kMdiChildOwnerID, std::move(payload), ToolID, -1, -1, 0, ctChildSelect,
                                  kCmdAllStages, kChildSelectCmdID)
                    .get());
}

}  // namespace zn
