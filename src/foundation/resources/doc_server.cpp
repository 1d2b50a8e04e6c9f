/*
 * Keeps one document's local servers in a list sorted by ID and creates missing ones through the
 * process-wide registry. OnDeactivate is raised before the detaching and OnActivate after the
 * attaching, so handlers of both start with the servers attached.
 */
#include "foundation/resources/doc_server.h"

#include "foundation/resources/global_server_registry.h"
#include "foundation/ref_obj_list.h"

namespace zn {

TDocServer::~TDocServer() { ClearLocalServers(); }

TLocalServer* TDocServer::AddLocalServer(int32_t id) {
  if (TLocalServer* existing = FindLocalServer(id)) return existing;
  TGlobalServerRegistry* registry = GlobalServerRegistry();
  if (!registry) return nullptr;
  TRef<IGlobalServer> server = registry->FindServer(id);
  if (!server) return nullptr;
  TRef<TLocalServer> local = server->CreateLocalServer();
  if (!local) return nullptr;
  local->SetID(id);
  // This is TRef's Detach, not TLocalServer's: it hands the counted reference to the raw pointer
  // list, which gives it back in ClearLocalServers.
  TLocalServer* added = local.Detach();
  AddRefObjSorted(localServers_, added);
  return added;
}

TLocalServer* TDocServer::FindLocalServer(int32_t id) const { return FindRefObj(localServers_, id); }

TLocalServer* TDocServer::GetLocalServer(int32_t id, bool create) {
  TLocalServer* local = FindLocalServer(id);
  return local || !create ? local : AddLocalServer(id);
}

void TDocServer::ActivateAll() {
  for (TLocalServer* local : localServers_) local->Activate();
  if (OnActivate) OnActivate(this);
}

void TDocServer::DeactivateAll() {
  if (OnDeactivate) OnDeactivate(this);
  for (TLocalServer* local : localServers_) local->Detach();
}

void TDocServer::ClearLocalServers() {
  // The global server holds a reference to its attached local server, which would outlive the
  // list's release without this.
  for (TLocalServer* local : localServers_) local->Detach();
  ReleaseListItems(localServers_);
}

}  // namespace zn
