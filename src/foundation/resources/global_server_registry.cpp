/*
 * Holds the global servers in registration order together with the current document set, and owns
 * the process-wide instance. A switch of set runs through TDocServer, whose local servers attach
 * to or detach from their global servers.
 */
#include "foundation/resources/global_server_registry.h"

#include "foundation/assertion.h"
#include "foundation/resources/local_server.h"

namespace zn {

namespace {

TRef<TGlobalServerRegistry>& GlobalInstance() {
  static TRef<TGlobalServerRegistry> instance;
  return instance;
}

}  // namespace

TGlobalServerRegistry::~TGlobalServerRegistry() {
  SetDocServer(nullptr);
  ClearServers();
}

void TGlobalServerRegistry::AddServer(TRef<IGlobalServer> server) { servers_.push_back(std::move(server)); }

TRef<IGlobalServer> TGlobalServerRegistry::FindServer(int32_t id) const {
  for (const TRef<IGlobalServer>& server : servers_)
    if (server->GetServerID() == id) return server;
  return nullptr;
}

void TGlobalServerRegistry::SetDocServer(TDocServer* docServer) {
  // Without this test, passing the current set again could destroy it: the Reset below may drop
  // its last reference before the new one is taken.
  if (docServer == docServer_.get()) return;
  if (docServer_) {
    docServer_->DeactivateAll();
    docServer_.Reset();
  }
  // Stored before activation, so that OnActivate handlers already get the new set from
  // GetDocServer.
  docServer_ = TRef<TDocServer>(docServer);
  if (docServer_) docServer_->ActivateAll();
}

void TGlobalServerRegistry::ClearServers() {
  for (const TRef<IGlobalServer>& server : servers_) server->ClearServer();
  servers_.clear();
}

std::unique_ptr<TData> TGlobalServerRegistry::QueryLocalData(const TData& data) const {
  // Servers with no local server attached are skipped.
  for (const TRef<IGlobalServer>& server : servers_) {
    if (TLocalServer* local = server->GetCurrentLocal())
      if (std::unique_ptr<TData> translated = local->TranslateData(data)) return translated;
  }
  return nullptr;
}

TGlobalServerRegistry* GlobalServerRegistry() { return GlobalInstance().get(); }

TGlobalServerRegistry& CreateGlobalServerRegistry() {
  ZN_ASSERT(GlobalInstance() == nullptr);
  GlobalInstance() = MakeRef<TGlobalServerRegistry>();
  return *GlobalInstance();
}

void FreeGlobalServerRegistry() {
  // Emptying the global first makes GlobalServerRegistry answer null while the servers are
  // cleared. If the destructor then runs, its own ClearServers finds an empty list.
  TRef<TGlobalServerRegistry> registry = std::move(GlobalInstance());
  if (registry) registry->ClearServers();
}

}  // namespace zn
