#include "foundation/resources/base_global_server.h"

#include "foundation/assertion.h"

namespace zn {

TBaseGlobalServer::TBaseGlobalServer(int32_t serverID, TRef<TChoiceList> choices)
    : TBaseGlobalDynamicServer(std::move(choices)) {
  SetID(serverID);
}

void TBaseGlobalServer::ClearServer() {
  DetachLocal(GetCurrentLocal());
  SetActiveList(nullptr);
  ClearChoices();
}

TRef<TLocalServer> TBaseGlobalServer::CreateLocalServer() { return nullptr; }

void TBaseGlobalServer::AttachLocal(TLocalServer* local) {
  if (local == GetCurrentLocal()) return;
  DetachLocal(GetCurrentLocal());
  ZN_ASSERT(GetCurrentLocal() == nullptr);
  currentLocal_ = TRef<TLocalServer>(local);
  SetActiveList(local ? local->GetActiveList() : nullptr);
}

void TBaseGlobalServer::DetachLocal(TLocalServer* local) {
  if (!local || local != GetCurrentLocal()) return;
  SetActiveList(nullptr);
  // Cleared before the release, which may destroy Local, whose destructor
  // detaches again and must find it detached already.
  TRef<TLocalServer> detached = std::move(currentLocal_);
}

}  // namespace zn
