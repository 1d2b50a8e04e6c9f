/*
 * Keeps a GUI host, an application manager and a list of tool dialogs in step with one started_
 * flag. StartGui wires the borrowed services to the host's command processor and to the message
 * hooks; StopGui undoes that wiring, and the destructor runs it first. Idle work enters through
 * RebuildGui and ProcessIdle, which return at once unless CanIdle holds. The host must not be
 * null, while the manager and the services are tested before use.
 */
#include "framework/app/gui_application.h"

#include <algorithm>

#include "foundation/text/work_space.h"
#include "framework/commands/cmd_processor.h"

namespace zn {

TGuiApplication::TGuiApplication(TGuiAppServices services, const TAppManagerFactory& appManager,
                                 std::unique_ptr<IGuiHost> host)
    : services_(std::move(services)), appMan_(appManager ? appManager() : nullptr), host_(std::move(host)) {
  if (TWorkSpace* workSpace = services_.WorkSpace) {
    workSpace->SetScaleNumerator(kGuiWorkSpaceScale);
    workSpace->SetScaleDenominator(kGuiWorkSpaceScale);
    workSpace->SetUnitType(kUnitMillimeters);
  }
}

TGuiApplication::~TGuiApplication() {
  Finish();
  // StopGui returns early when the GUI is not started, so dialogs registered without a start are
  // freed here, before the host goes.
  toolDialogs_.clear();
  host_.reset();
  if (appMan_) appMan_->ShutDown();
}

void TGuiApplication::Log(const char* text) const {
  if (services_.Log) services_.Log("Val", text);
}

void TGuiApplication::LoadGui(const std::string& fileName) {
  host_->LoadGui(fileName);
  StartGui();
}

void TGuiApplication::StartGui() {
  if (started_) return;
  // Set before the steps below, so that StopGui still takes back the execute stage and the hook
  // when LoadUserSettings throws.
  started_ = true;
  IToolBuilder* builder = host_->Builder();
  if (ICmdProcessor* processor = builder ? builder->Processor() : nullptr) {
    processor->SetFlags(kGuiStartFlags, 0);
    if (appMan_ && services_.Executor) {
      services_.Executor->Install(*processor);
      executorTarget_ = processor;
    }
  }
  if (services_.Hooks) {
    // The lambda holds this, so the hook must be removed before the object dies. Without a manager
    // the answer is kEditWindowNotClosed.
    closeHook_ = services_.Hooks->AddHook(kCloseEditWindowMessage, [this](intptr_t wParam, intptr_t& result) {
      const bool closed = appMan_ && appMan_->CloseEditWindow(static_cast<int32_t>(wParam));
      result = closed ? kEditWindowClosed : kEditWindowNotClosed;
      return true;
    });
    hooked_ = true;
  }
  if (appMan_) appMan_->LoadUserSettings();
}

void TGuiApplication::StopGui() {
  if (!started_) return;
  started_ = false;
  FreeToolDialogs();
  // The processor was reached through the host's builder, so the stage comes off it before
  // FreeGui.
  if (executorTarget_ && services_.Executor) services_.Executor->RemoveFrom(*executorTarget_);
  executorTarget_ = nullptr;
  host_->FreeGui();
  if (hooked_) services_.Hooks->RemoveHook(closeHook_);
  hooked_ = false;
}

void TGuiApplication::CloseGui() {
  if (services_.Oracle) services_.Oracle->PublishEmptyProps();
  if (services_.Inspector) services_.Inspector->ShowDocumentTree(false);
  if (services_.UpdateAllTools) services_.UpdateAllTools();
  if (IToolBuilder* builder = host_->Builder()) builder->ClearTools();
  if (appMan_) appMan_->ShutDown();
}

ITool* TGuiApplication::GetTool(int32_t toolID) {
  IToolBuilder* builder = host_->Builder();
  return builder ? builder->GetTool(toolID) : nullptr;
}

void TGuiApplication::RebuildGui() {
  if (!CanIdle() || !services_.Oracle) return;
  const uint16_t changes = appMan_->ChangeFlags();
  if (changes != 0) services_.Oracle->SetInvalid(true);
  // The oracle may be invalid while changes is 0; properties, actions and tools are then redone,
  // but none of the inspector masks below match.
  if (!services_.Oracle->Invalid()) return;
  Log("Validate State");
  Log("Publish Props / Actions");
  appMan_->PublishProps();
  if (services_.EvaluateContexts) services_.EvaluateContexts();
  appMan_->PublishActions();
  Log("Rebuild Tools");
  if (IToolBuilder* builder = host_->Builder()) builder->RebuildTools();
  Log("After Rebuild");
  RefreshToolDialogs();
  if (IObjectInspector* inspector = services_.Inspector) {
    // The masks overlap: 0x0020 reselects and then refreshes, 0x0002 only reselects, and 0x0008
    // only rebuilds the tree.
    if (changes & kInspectorRebuildFlags) {
      Log("Rebuild Obj Inspector");
      inspector->ShowDocumentTree(appMan_->ActiveDocument() != nullptr);
    }
    if (changes & kInspectorReselectFlags) {
      Log("Resel Obj Inspector");
      inspector->ReselectDocument();
    }
    if (changes & kInspectorRefreshFlags) {
      Log("Refresh ObjInspector");
      inspector->Refresh();
    }
  }
  // Reached only when every step above succeeded; a throwing step leaves this reset undone.
  appMan_->ClearChangeFlags();
  services_.Oracle->SetInvalid(false);
}

void TGuiApplication::ProcessIdle() {
  if (!CanIdle()) return;
  IIdleDocument* document = appMan_->ActiveDocument();
  if (!document) return;
  auto rebuildChildStatus = [document] {
    if (document->NeedsChildStatus()) document->RebuildChildStatus();
  };
  rebuildChildStatus();
  if (document->NeedsAreaUpdate()) {
    if (services_.Status) services_.Status->SetFlags(kUpdateRegionsTaskFlag);
    document->ClearRedrawAreas();
  }
  document->ClearInvalidSourceLinks();
  // Asked again because the steps in between may have made the child status due once more.
  rebuildChildStatus();
}

void TGuiApplication::RegisterToolDialog(IToolDialog* dialog) {
  if (!dialog) return;
  const bool known =
      std::any_of(toolDialogs_.begin(), toolDialogs_.end(), [&](const auto& item) { return item.get() == dialog; });
  // The list owns through unique_ptr, so a second entry for the same pointer would delete the
  // dialog twice.
  if (!known) toolDialogs_.emplace_back(dialog);
}

void TGuiApplication::UnregisterToolDialog(IToolDialog* dialog) {
  std::erase_if(toolDialogs_, [dialog](const auto& item) { return item.get() == dialog; });
}

void TGuiApplication::RefreshToolDialogs() {
  // Indexing with a fresh size check stays valid if a refresh registers another dialog and the
  // vector reallocates.
  for (size_t i = 0; i < toolDialogs_.size(); ++i) toolDialogs_[i]->RefreshIfShowing();
}

void TGuiApplication::FreeToolDialogs() {
  while (!toolDialogs_.empty()) {
    // Dialogs go last to first, and each leaves the list before it is destroyed, so a destructor
    // that unregisters itself finds no entry.
    std::unique_ptr<IToolDialog> last = std::move(toolDialogs_.back());
    toolDialogs_.pop_back();
  }
}

}  // namespace zn
