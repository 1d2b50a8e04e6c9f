#pragma once
// TBaseGlobalServer: the part of IGlobalServer that every global server
// shares: which local server is attached, and lending its active list to the
// catalogue server. A concrete kind adds its catalogue loading, its own
// resources (overriding ClearServer and calling this one) and, when its
// documents keep items of that kind, CreateLocalServer.
#include <cstdint>

#include "foundation/resources/base_dynamic_server.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/local_server.h"

namespace zn {

class TBaseGlobalServer : public TBaseGlobalDynamicServer, public virtual IGlobalServer {
 public:
  // The server ID becomes the object's ID.
  explicit TBaseGlobalServer(int32_t serverID, TRef<TChoiceList> choices = nullptr);

  // Detaches the current local server and empties the catalogue.
  void ClearServer() override;
  TLocalServer* GetCurrentLocal() const override { return currentLocal_.get(); }
  // None: the kind keeps no per-document items unless it says otherwise.
  TRef<TLocalServer> CreateLocalServer() override;
  int32_t GetServerID() const override { return GetID(); }
  void AttachLocal(TLocalServer* local) override;
  void DetachLocal(TLocalServer* local) override;

 private:
  TRef<TLocalServer> currentLocal_;
};

}  // namespace zn
