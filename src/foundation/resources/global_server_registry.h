#pragma once
// TGlobalServerRegistry: knows every global resource server by its server ID
// and which document's server set is current. Switching the current set
// switches every global server to that document's active lists in one step.
//
// One registry per process, created by start-up before any server registers
// (tests create their own) and reached through GlobalServerRegistry().
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/data/data.h"
#include "foundation/resources/doc_server.h"
#include "foundation/resources/global_server.h"

namespace zn {

class TGlobalServerRegistry : public TRefObj {
 public:
  TGlobalServerRegistry() = default;
  // Makes no set current and clears every server.
  ~TGlobalServerRegistry() override;

  // Appends Server; a second server with an ID already registered is kept
  // too, but lookups find the first.
  void AddServer(TRef<IGlobalServer> server);
  // The first registered server with that ID, or null.
  TRef<IGlobalServer> FindServer(int32_t id) const;
  // Makes DocServer (null allowed) the current set: the old set is
  // deactivated and released, the new one referenced and activated. Nothing
  // when it already is current.
  void SetDocServer(TDocServer* docServer);
  TDocServer* GetDocServer() const { return docServer_.get(); }
  // ClearServer on every server in registration order, then forgets them.
  void ClearServers();
  // The first translation of Data by the current local servers, asked in
  // registration order; null when none translates it. The caller owns it.
  std::unique_ptr<TData> QueryLocalData(const TData& data) const;

  const std::vector<TRef<IGlobalServer>>& Servers() const { return servers_; }

 private:
  std::vector<TRef<IGlobalServer>> servers_;
  TRef<TDocServer> docServer_;
};

// The process-wide registry (borrowed), or null while none exists.
TGlobalServerRegistry* GlobalServerRegistry();
// Creates the process-wide registry; an assertion failure when one exists.
TGlobalServerRegistry& CreateGlobalServerRegistry();
// Clears its servers and releases it, as the program does at its end;
// nothing when there is none.
void FreeGlobalServerRegistry();

}  // namespace zn
