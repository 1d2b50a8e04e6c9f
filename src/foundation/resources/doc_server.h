#pragma once
// TDocServer: one document's set of local servers, one per resource kind
// that keeps per-document items, sorted by server ID. Making the set current
// (TGlobalServerRegistry::SetDocServer) attaches all of them at once.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/delegate.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/local_server.h"

namespace zn {

class TDocServer;
using TDocServerEvent = TDelegate<void(TDocServer* sender)>;

// The local servers a new document creates, in this order.
inline constexpr std::array<int32_t, 5> kDocumentLocalServerIDs = {
    kColorServerID, kFontServerID, kTextureServerID, kGradientServerID, kPaperSizeServerID};

class TDocServer : public TRefObj {
 public:
  TDocServer() = default;
  ~TDocServer() override;

  // Raised before the local servers are detached.
  TDocServerEvent OnDeactivate;
  // Raised after the local servers are attached.
  TDocServerEvent OnActivate;

  // The local server with that ID (borrowed), creating it through the
  // registered global server of that ID when there is none; null when the
  // registry or that server does not exist or the server creates no local
  // servers.
  TLocalServer* AddLocalServer(int32_t id);
  // The local server with that ID (borrowed), or null.
  TLocalServer* FindLocalServer(int32_t id) const;
  // FindLocalServer, or AddLocalServer when none exists and Create is set.
  TLocalServer* GetLocalServer(int32_t id, bool create);
  // Activate on every local server in ID order, then OnActivate.
  void ActivateAll();
  // OnDeactivate, then Detach on every local server in ID order.
  void DeactivateAll();
  // Detaches and releases every local server.
  void ClearLocalServers();

  const std::vector<TLocalServer*>& LocalServers() const { return localServers_; }

 private:
  std::vector<TLocalServer*> localServers_;  // one counted reference each
};

}  // namespace zn
