/*
 * Runs a frame's life from registration to release. Open registers the frame with the property
 * oracle before it binds the controls and sets up custom editors. Destroy calls DoneFrame while
 * the derived object is still whole, then closes and deletes the frame; a direct delete reaches
 * CloseFrame through the destructor. Two flags keep the closing steps and the destroy trace from
 * running twice.
 */
#include "controls/core/edit_ctrl_frame.h"

#include "foundation/commands/property_orical.h"

namespace zn {

bool IsEditCtrlFrame(const QObject* object) { return dynamic_cast<const TEditCtrlFrame*>(object) != nullptr; }

TEditCtrlFrame::TEditCtrlFrame(const TToolHostServices& services, int32_t ownerID, TRef<ITool> tool,
                               IDebugOutput& output)
    : TToolCtrlHost(this, services, &IsEditCtrlFrame), output_(output), ownerID_(ownerID), tool_(std::move(tool)) {
  output_.WriteLine("dlg create");
  resize(kDesignWidth, kDesignHeight);
}

void TEditCtrlFrame::Open() {
  PrepareFrame();
  RegisterPropQuery();
  BindControls();
  SetupCustomEditors();
  // Qt widgets paint double-buffered already.
  InitFrame();
}

void TEditCtrlFrame::Destroy() {
  DoneFrame();
  output_.WriteLine("Dlg destroy");
  destroyTraced_ = true;
  CloseFrame();
  // The frame must have come from new, and nothing may touch it after this.
  delete this;
}

TEditCtrlFrame::~TEditCtrlFrame() {
  if (!destroyTraced_) output_.WriteLine("Dlg destroy");
  CloseFrame();
}

void TEditCtrlFrame::CloseFrame() {
  if (closed_) return;
  closed_ = true;
  UnregisterPropQuery();
  tool_.Reset();
  hide();
}

void TEditCtrlFrame::RegisterPropQuery() {
  // Registering again retires the old link first; an owner id of 0 or less then leaves the frame
  // without one.
  if (link_) link_->ClearLink();
  link_.Reset();
  if (ownerID_ <= 0) return;
  link_ = MakeRef<TPropQueryLink>(static_cast<IPropQuery*>(this));
  PropertyOrical().RegisterProvider(ownerID_, link_.get());
}

void TEditCtrlFrame::UnregisterPropQuery() {
  // Only a frame that registered asks the oracle, so that a frame freed
  // after the oracle (at exit) does not touch it.
  if (!link_) return;
  PropertyOrical().UnregisterProvider(ownerID_);
  link_->ClearLink();
  link_.Reset();
}

// CloseFrame releases the tool, so binding after it would pass tool id 0.
void TEditCtrlFrame::BindControls() { BindTo(ownerID_, tool_ ? tool_->GetToolID() : 0, true); }

}  // namespace zn
