/*
 * Routes properties, control requests and simulated commands to MDI child forms, which it finds by
 * window id in a window list. It tracks the current child together with its id, and separately the
 * active child. Selecting a window through property data goes through the activation method, which
 * updates the current child first and then raises the window. The forms belong to others, so a
 * form that goes away has to be taken out through the removal method to keep the stored id in
 * step.
 */
#include "controls/core/mdi_child_manager.h"

#include <QMdiArea>

#include "foundation/commands/property_orical.h"
#include "foundation/commands/tool_interface.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr uint8_t kPlaybackMode = 3;

bool InPlayback() {
  // Without a submitter there is no playback.
  ILiveCmdSubmitter* submitter = GlobalLiveCmdSubmitter();
  return submitter && submitter->GetMode() == kPlaybackMode;
}

}  // namespace

TMdiAreaWindowList::TMdiAreaWindowList(QMdiArea* area) : area_(area) {}

std::vector<TChildToolForm*> TMdiAreaWindowList::ChildForms() {
  std::vector<TChildToolForm*> forms;
  // The guarded pointer turns null once the area is destroyed, and the list is then empty.
  if (!area_) return forms;
  for (QMdiSubWindow* window : area_->subWindowList())
    if (auto* form = dynamic_cast<TChildToolForm*>(window)) forms.push_back(form);
  return forms;
}

void TMdiAreaWindowList::BringToFront(TChildToolForm* form) {
  if (area_) area_->setActiveSubWindow(form);
}

TMDIChildManager::TMDIChildManager(int32_t ownerID, IChildWindowList& windows)
    : windows_(windows), ownerID_(ownerID) {
  // An owner id of 0 or less leaves the manager unregistered but otherwise usable; the flag makes
  // the destructor undo only a registration that was made.
  if (ownerID_ <= 0) return;
  PropertyOrical().RegisterProvider(ownerID_, this);
  registered_ = true;
}

TMDIChildManager::~TMDIChildManager() {
  if (registered_) PropertyOrical().UnregisterProvider(ownerID_);
}

// If two forms share an id, the first in the window list's order wins.
TChildToolForm* TMDIChildManager::FindChild(int32_t windowID) const {
  for (TChildToolForm* form : windows_.ChildForms())
    if (form->WindowID == windowID) return form;
  return nullptr;
}

bool TMDIChildManager::ActivateChild(int32_t windowID, bool restore) {
  TChildToolForm* form = FindChild(windowID);
  if (!form && windowID >= 0) return false;
  // A negative id means no window, even if some form carries that id. The call then clears the
  // current child and still returns true.
  if (windowID < 0) form = nullptr;
  // This comes before raising the window, so the form is already set to silent when its activation
  // happens.
  SetCurrentChild(form);
  if (form) {
    windows_.BringToFront(form);
    if (restore && form->isMinimized()) form->showNormal();
  }
  return true;
}

void TMDIChildManager::SetCurrentChild(TChildToolForm* form) {
  if (form == currentChild_) return;
  // Only the current child is kept silent, so the previous one gets its normal activation back.
  if (currentChild_) currentChild_->SetSilentActivate(false);
  currentChild_ = form;
  currentWindowID_ = form ? form->WindowID : -1;
  if (form) form->SetSilentActivate(true);
}

void TMDIChildManager::SetActiveChild(TChildToolForm* form) { activeChild_ = form; }

void TMDIChildManager::RemoveChild(TChildToolForm* form) {
  if (!form) return;
  // The guarded pointer would clear itself when the form is destroyed, but the stored id would
  // not, so both are reset here.
  if (currentChild_ == form) {
    currentChild_ = nullptr;
    currentWindowID_ = -1;
  }
  if (activeChild_ == form) activeChild_ = nullptr;
}

void TMDIChildManager::BringChildToFront(TChildToolForm* form) {
  if (!form) return;
  windows_.BringToFront(form);
  if (form->isMinimized()) form->showNormal();
}

void TMDIChildManager::UpdateAllChildren() {
  for (TChildToolForm* form : windows_.ChildForms()) form->UpdateControls();
}

std::unique_ptr<TData> TMDIChildManager::GetData(int32_t propertyID) {
  if (propertyID == kCurrentWindowProp)
    return currentChild_ ? std::make_unique<TDataInt>(kCurrentWindowProp, currentWindowID_) : nullptr;
  return currentChild_ ? currentChild_->GetData(propertyID) : nullptr;
}

bool TMDIChildManager::SetData(const TData* data) {
  if (!data) return false;
  if (data->ID != kCurrentWindowProp) return currentChild_ ? currentChild_->SetData(data) : false;
  int32_t windowID = 0;
  bool handled = false;
  // With window 4 current, id 4 does nothing here and gives false, while -1 deselects it and gives
  // true. A minimised window is not restored by this call.
  if (data->GetInt(windowID) && windowID != currentWindowID_) handled = ActivateChild(windowID, false);
  // A played-back selection shows its window even when it is current already.
  if (InPlayback()) BringChildToFront(currentChild_);
  return handled;
}

void TMDIChildManager::SetDataList(const TDataList* list) { TPropertyOrical::ApplyDataList(this, list); }

TShowCtrlRes TMDIChildManager::DisplayCtrl(int32_t windowID, int32_t ctrlID, const TData* payload) {
  TChildToolForm* form = FindChild(windowID);
  return form ? form->DisplayCtrl(ctrlID, payload) : TShowCtrlRes{};
}

void TMDIChildManager::UnDisplayCtrl(int32_t windowID, int32_t ctrlID) {
  if (TChildToolForm* form = FindChild(windowID)) form->UnDisplayCtrl(ctrlID);
}

void TMDIChildManager::HighlightCtrl(int32_t windowID, int32_t ctrlID, bool isHighlighted) {
  if (TChildToolForm* form = FindChild(windowID)) form->HighlightCtrl(ctrlID, isHighlighted);
}

void TMDIChildManager::SimulateCmd(IUserCmd* cmd) {
  if (!cmd) return;
  // Index 0 still looks for a window with id 0; only negative values pick the current child.
  // Taking the raw pointer gives both branches the same type.
  TChildToolForm* form = cmd->GetIndex() < 0 ? currentChild_.data() : FindChild(cmd->GetIndex());
  if (form) form->SimulateCmd(cmd);
}

}  // namespace zn
